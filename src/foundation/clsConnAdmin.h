#pragma once
// The program's only door to its database. One instance, gConexion, lives from start-up
// until the program ends (CerrarConexion, before main returns); data code reaches it
// through Conexion(), which raises vb::Error 91 when there is no open connection.
//
// ---- The path for new data code: exact binding ----
//   Conexion().Consultar(sql, {v1, v2})     read-only row set
//   Conexion().QueryUpdate(sql, {v1, v2})   updatable row set (AddNew/Update/Delete)
//   Conexion().Ejecutar(sql, {v1, v2})      one statement; rows changed
//   Conexion().Insertar(sql, {v1, v2})      one INSERT; the new autonumber
// Values are bound in order to the statement's markers exactly as given: a QString is
// stored as that text (never split at "::", never read as a date), a null or invalid
// QVariant binds NULL, a QByteArray a BLOB, integers and bool INTEGER, double REAL.
// Dates travel as date values, never as texts, and are stored as the column's declared
// type asks: DATE "yyyy-MM-dd", DATETIME always "yyyy-MM-dd HH:mm:ss" (midnight included;
// how a marker's column is found: platform/ado/Connection.h). Turn a date text of the
// screens or settings into a date value at the call with Utilidades::FechaValor. One statement per call: a
// text with a second statement raises. A write of several statements that must stand or fall together runs in
// EnTransaccion.
//
// ---- The older members: Query, QueryProgres, comando, Insert ----
// Kept for the callers written against them. Parameters are bound in order to the
// markers ("?", ":fecha", "@NOMBRE"; a repeated name counts once). A text "name::value"
// is a named pair only when the statement holds a marker of that name (":name" or
// "@name", without case): then its value (all that follows the first "::") is bound, and
// Query binds a value that reads as a date as that date. Any other text is bound as
// given, "::" and all. Null and Empty bind NULL, a QByteArray a BLOB. Other values are
// typed by their runtime type; a type a member does not accept adds no parameter (the
// statement then fails for the missing value):
//
//   C++ type            VB type   Query/QueryProgres  comando
//   QString/const char* String    yes                 yes
//   ado::Field          Field     yes (its value)     no
//   double              Double    yes                 yes
//   float               Single    no                  yes
//   short (qint16)      Integer   yes                 yes
//   int, long, qint64   Long      yes                 yes
//   QDate/QDateTime     Date      yes                 yes
//   bool                Boolean   yes                 yes
//   Null/Empty QVariant           NULL                NULL
//   QByteArray                    BLOB                BLOB

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <type_traits>

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

// One statement parameter with the VB type it would have had.
class SqlParam {
public:
    enum class Kind { String, Field, Double, Single, Integer, Long, Date, Boolean, Null, Blob, Other };
    SqlParam(const QString& v) : m_kind(Kind::String), m_value(v) {}
    SqlParam(const char* v) : m_kind(Kind::String), m_value(QString::fromUtf8(v)) {}
    SqlParam(const ado::Field& f) : m_kind(Kind::Field), m_value(f.Value()) {}
    SqlParam(double v) : m_kind(Kind::Double), m_value(v) {}
    SqlParam(float v) : m_kind(Kind::Single), m_value(v) {}
    SqlParam(short v) : m_kind(Kind::Integer), m_value(int(v)) {}
    SqlParam(int v) : m_kind(Kind::Long), m_value(v) {}
    SqlParam(long v) : m_kind(Kind::Long), m_value(qint64(v)) {}
    SqlParam(long long v) : m_kind(Kind::Long), m_value(qint64(v)) {}
    SqlParam(bool v) : m_kind(Kind::Boolean), m_value(v) {}
    SqlParam(const QDate& v) : m_kind(Kind::Date), m_value(v) {}
    SqlParam(const QDateTime& v) : m_kind(Kind::Date), m_value(v) {}
    SqlParam(const QByteArray& v) : m_kind(Kind::Blob), m_value(v) {}
    // A Variant: typed by what it holds (Null and Empty bind NULL).
    SqlParam(const QVariant& v);

    Kind kind() const { return m_kind; }
    const QVariant& value() const { return m_value; }

private:
    Kind m_kind;
    QVariant m_value;
};
using SqlParams = QList<SqlParam>;

class clsConnAdmin {
public:
    // Opens gRutaBaseDatos (created when missing). Raises vb::Error(ErrDatabase) when the
    // file cannot be opened, and refuses (unchanged) a file that is not this program's
    // database or is of a newer schema (see EsquemaBD::Verificar).
    clsConnAdmin();
    // Opens the given file (tests, tools).
    explicit clsConnAdmin(const QString& rutaBaseDatos);

    // After Cerrar every member raises vb::ErrObjectNotSet.
    void setMaxlocksperfile(double sizeeBuffeer);  // the engine has no such limit: no effect
    // Query: a text value of "name::value" that reads as a date is bound as that date.
    // A bare table name reads the whole table.
    ado::Recordset Query(const QString& sSql, const SqlParams& Parametros = {});
    ado::Recordset QueryUpdate(const QString& sSql);  // without parameters
    void QueryProgres(const QString& sSql, ado::Recordset& Resultados, const SqlParams& Parametros = {});
    qint32 comando(const QString& sSql, const SqlParams& Parametros = {});
    // Runs the INSERT with its parameters bound (as comando) and returns the connection's
    // last autonumber (the rowid of the last row inserted).
    qint32 Insert(const QString& sSql, const SqlParams& Parametros = {});
    // The value as text with every ' doubled; Null raises vb::ErrInvalidNull.
    QString ValidarSql(const QVariant& valor);
    // True when the database holds a table of that name; a failed lookup answers False,
    // except a lost server, which raises its error (a table cannot be said missing from a
    // database that could not be read).
    bool TableExists(const QString& TableName);
    // True while the link to the database server is down (see ado::Connection::linkLost).
    bool ConexionPerdida();
    void Cerrar();
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    // Whether a transaction (BeginTrans, EnTransaccion) is open now: a timer's chore that
    // finds one open runs inside a dialog its owner shows, and would write inside it.
    bool TransaccionAbierta() const;

    // ---- Exact binding: the path for all new data code ----
    // Values are bound in order to the statement's markers exactly as given: a QString
    // stays that text (never split at "::", never read as a date), a null or invalid
    // QVariant binds NULL, a QByteArray a BLOB, integers and bool INTEGER, double REAL,
    // QDate "yyyy-MM-dd", QDateTime "yyyy-MM-dd HH:mm:ss". One statement per call.
    ado::Recordset Consultar(const QString& sql, const QVariantList& valores = {});
    // Updatable row set (AddNew/Update/Delete write the base table) with bound values.
    ado::Recordset QueryUpdate(const QString& sql, const QVariantList& valores);
    // Runs one statement; the number of rows it changed.
    qint64 Ejecutar(const QString& sql, const QVariantList& valores = {});
    // Runs one INSERT; the new row's autonumber (rowid).
    qint64 Insertar(const QString& sql, const QVariantList& valores = {});

    // The connection underneath, for the foundation's own helpers (schema, compaction).
    ado::Connection& connection();

private:
    std::shared_ptr<ado::Connection> m_conn;
};

// Closes and drops gConexion when there is one (never raises): the end of the program.
void CerrarConexion() noexcept;

// Runs `work` inside one transaction of gConexion: commits when it returns, rolls back
// and rethrows when it throws.
template <typename F>
auto EnTransaccion(clsConnAdmin& conn, F&& work) -> decltype(work())
{
    conn.BeginTrans();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            conn.CommitTrans();
        } else {
            auto result = work();
            conn.CommitTrans();
            return result;
        }
    } catch (...) {
        conn.RollbackTrans();
        throw;
    }
}
