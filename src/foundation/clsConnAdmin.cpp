/*
 * Runs the program's SQL through an ado connection, turning loosely typed parameters into an
 * ordered list of engine values. SqlParam sorts a QVariant into a kind, valoresDe decides from
 * that kind and the calling member what is bound, and the member hands the list to the connection.
 * The members that take a QVariantList skip this step and bind their values as given. Statements
 * need an open connection: without one, vb::Error ErrObjectNotSet is raised before anything runs.
 * The two free functions at the end reach and close the shared gConexion.
 */
#include "clsConnAdmin.h"

#include <algorithm>
#include <limits>

#include "EsquemaBD.h"
#include "Variables.h"
#include "platform/vb/VB.h"

namespace {

// Which member binds: each accepts its own set of value types.
enum class Miembro { Query, QueryProgres, Comando };

// A text the regional settings read as a date becomes that date value (a time alone stays
// a time of day; a day without time is a QDate, so that it matches DATE columns): Query
// hands dates to the engine as dates, never as loose text.
QVariant fechaDeTexto(const QString& texto)
{
    if (!vb::IsDate(QVariant(texto))) return texto;
    const QDateTime fecha = vb::CDate(QVariant(texto));
    if (fecha.date() == QDate(1899, 12, 30))  // VB's day zero: the text held only a time
        return fecha.time();
    // Midnight alone does not prove a day without time, so the colon decides: a date typed with
    // "00:00" stays a QDateTime, the same date typed alone becomes a QDate.
    if (fecha.time() == QTime(0, 0) && !texto.contains(QLatin1Char(':'))) return fecha.date();
    return fecha;
}

// Whether a "name::value" text names a marker the statement holds (":name" or "@name").
bool esParNombrado(const QString& texto, const QStringList& marcadores)
{
    const qsizetype corte = texto.indexOf(QLatin1String("::"));
    // Covers both no separator (-1) and an empty name (0), so "::5" is not a pair.
    if (corte <= 0) return false;
    const QStringView nombre = QStringView(texto).left(corte);
    for (const QString& m : marcadores) {
        // The extra character is the marker's prefix: "id" matches ":ID", 3 characters against 2 +
        // 1. The size test comes first, so m[0] is not read on an empty marker.
        if (m.size() == nombre.size() + 1 && (m[0] == QLatin1Char(':') || m[0] == QLatin1Char('@')) &&
            QStringView(m).mid(1).compare(nombre, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Values keep the order of the parameters, because markers are filled by position. A kind the
// member does not accept adds nothing, so later values move up: for Comando, a Field followed by a
// Long 3 gives just the 3.
QVariantList valoresDe(ado::Connection& conn, const QString& sql, const SqlParams& parametros,
                       Miembro miembro)
{
    QVariantList valores;
    valores.reserve(parametros.size());
    bool marcadoresLeidos = false;
    QStringList marcadores;
    for (const SqlParam& p : parametros) {
        switch (p.kind()) {
            case SqlParam::Kind::String: {
                const QString texto = p.value().toString();
                if (texto.contains(QLatin1String("::"))) {
                    // The statement is searched for markers at most once, and only when some text
                    // holds "::".
                    if (!marcadoresLeidos) {
                        marcadores = conn.markerNames(sql);
                        marcadoresLeidos = true;
                    }
                    if (esParNombrado(texto, marcadores)) {
                        // name::value: the name plays no part in matching markers (values go
                        // in order); the value is everything after the first "::".
                        const QString valor = texto.mid(texto.indexOf(QLatin1String("::")) + 2);
                        // With a marker :desde, "desde::" plus a date text binds a date under
                        // Query and the plain text under the other members.
                        valores << (miembro == Miembro::Query ? fechaDeTexto(valor) : QVariant(valor));
                        break;
                    }
                }
                // Text that is no pair is bound whole and stays text, even under Query and even if
                // it looks like a date.
                valores << QVariant(texto);
                break;
            }
            case SqlParam::Kind::Field:
                if (miembro != Miembro::Comando) valores << p.value();
                break;
            case SqlParam::Kind::Single:
                if (miembro == Miembro::Comando) valores << p.value();
                break;
            case SqlParam::Kind::Null:
                valores << QVariant();
                break;
            case SqlParam::Kind::Double:
            case SqlParam::Kind::Integer:
            case SqlParam::Kind::Long:
            case SqlParam::Kind::Date:
            case SqlParam::Kind::Boolean:
            case SqlParam::Kind::Blob:
                valores << p.value();
                break;
            case SqlParam::Kind::Other:
                break;  // no parameter: the statement then lacks a value and fails
        }
    }
    return valores;
}

[[noreturn]] void sinConexion()
{
    throw vb::Error(vb::ErrObjectNotSet, vb::ErrorDescription(vb::ErrObjectNotSet),
                    QStringLiteral("clsConnAdmin"));
}

}  // namespace

// The kind starts as Other, so a type the switch does not list ends up adding no value in
// valoresDe.
SqlParam::SqlParam(const QVariant& v) : m_kind(Kind::Other), m_value(v)
{
    if (!v.isValid() || v.isNull()) {  // Empty and Null bind NULL
        m_kind = Kind::Null;
        m_value = QVariant();
        return;
    }
    switch (v.typeId()) {
        case QMetaType::QString:
            m_kind = Kind::String;
            break;
        case QMetaType::Double:
            m_kind = Kind::Double;
            break;
        case QMetaType::Float:
            m_kind = Kind::Single;
            break;
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::SChar:
        case QMetaType::Char:
            m_kind = Kind::Integer;
            // Small integers and characters are widened to int, so they bind as numbers: a char
            // 'A' becomes 65.
            m_value = v.toInt();
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            m_kind = Kind::Long;
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
        case QMetaType::QTime:
            m_kind = Kind::Date;
            break;
        case QMetaType::Bool:
            m_kind = Kind::Boolean;
            break;
        case QMetaType::QByteArray:
            m_kind = Kind::Blob;
            break;
        default:
            break;
    }
}

// Reads gRutaBaseDatos at the moment of the call, so start-up must have set it before.
clsConnAdmin::clsConnAdmin() : clsConnAdmin(gRutaBaseDatos) {}

clsConnAdmin::clsConnAdmin(const QString& rutaBaseDatos)
{
    if (rutaBaseDatos.trimmed().isEmpty())
        throw vb::Error(vb::ErrDatabase, QStringLiteral("No se ha indicado el archivo de la base de datos."),
                        QStringLiteral("clsConnAdmin"));
    m_conn = ado::Connection::open(rutaBaseDatos, [](ado::Connection& c) { EsquemaBD::Verificar(c); });
}

ado::Connection& clsConnAdmin::connection()
{
    if (!m_conn) sinConexion();
    return *m_conn;
}

// The connection() call is there for its check: without a connection this raises like its
// neighbours.
void clsConnAdmin::setMaxlocksperfile(double)
{
    // The engine has no lock limit to set; the member stays for its callers.
    connection();
}

ado::Recordset clsConnAdmin::Query(const QString& sSql, const SqlParams& Parametros)
{
    ado::Connection& c = connection();
    return c.query(sSql, valoresDe(c, sSql, Parametros, Miembro::Query), false);
}

// Takes no parameters, so values must already be in the text; ValidarSql prepares quoted ones.
ado::Recordset clsConnAdmin::QueryUpdate(const QString& sSql)
{
    return connection().query(sSql, {}, true);
}

void clsConnAdmin::QueryProgres(const QString& sSql, ado::Recordset& Resultados, const SqlParams& Parametros)
{
    ado::Connection& c = connection();
    // Assigned only after the query returns: if it raises, the caller's recordset keeps its
    // earlier content.
    Resultados = c.query(sSql, valoresDe(c, sSql, Parametros, Miembro::QueryProgres), false);
}

qint32 clsConnAdmin::comando(const QString& sSql, const SqlParams& Parametros)
{
    ado::Connection& c = connection();
    const qint64 filas = c.execute(sSql, valoresDe(c, sSql, Parametros, Miembro::Comando));
    // Caps the count instead of letting it wrap: 3000000000 rows are reported as 2147483647.
    return qint32(std::min<qint64>(filas, std::numeric_limits<qint32>::max()));
}

qint32 clsConnAdmin::Insert(const QString& sSql, const SqlParams& Parametros)
{
    comando(sSql, Parametros);
    // Must directly follow the statement on the same connection, since another insert in between
    // would change the id.
    return qint32(connection().lastInsertId());
}

QString clsConnAdmin::ValidarSql(const QVariant& valor)
{
    connection();
    if (vb::IsNull(valor))
        throw vb::Error(vb::ErrInvalidNull, vb::ErrorDescription(vb::ErrInvalidNull),
                        QStringLiteral("clsConnAdmin"));
    // Doubles single quotes, D'Angelo becoming D''Angelo; the enclosing quotes are left to the
    // caller.
    return vb::CStr(valor).replace(QLatin1Char('\''), QStringLiteral("''"));
}

bool clsConnAdmin::TableExists(const QString& TableName)
{
    ado::Connection& c = connection();
    try {
        return c.tableExists(TableName);
    } catch (const vb::Error&) {
        // A failed lookup counts as "no such table", except when the link is lost: an outage must
        // not pass for a missing table.
        if (c.linkLost()) throw;
        return false;
    }
}

bool clsConnAdmin::ConexionPerdida()
{
    return connection().linkLost();
}

bool clsConnAdmin::TransaccionAbierta() const
{
    // Answers false instead of raising when there is no connection; each test protects the one
    // after it.
    return m_conn && m_conn->isOpen() && m_conn->transactionDepth() > 0;
}

void clsConnAdmin::Cerrar()
{
    connection().close();
    // Reached only if close() did not raise; from here on connection() raises ErrObjectNotSet.
    m_conn.reset();
}

void clsConnAdmin::BeginTrans()
{
    connection().beginTransaction();
}

void clsConnAdmin::CommitTrans()
{
    connection().commit();
}

void clsConnAdmin::RollbackTrans()
{
    connection().rollback();
}

ado::Recordset clsConnAdmin::Consultar(const QString& sql, const QVariantList& valores)
{
    return connection().query(sql, valores, false);
}

ado::Recordset clsConnAdmin::QueryUpdate(const QString& sql, const QVariantList& valores)
{
    return connection().query(sql, valores, true);
}

qint64 clsConnAdmin::Ejecutar(const QString& sql, const QVariantList& valores)
{
    return connection().execute(sql, valores);
}

qint64 clsConnAdmin::Insertar(const QString& sql, const QVariantList& valores)
{
    ado::Connection& c = connection();
    c.execute(sql, valores);
    return c.lastInsertId();
}

// The reference is valid only until CerrarConexion destroys the object, so callers should not keep
// it.
clsConnAdmin& Conexion()
{
    if (!gConexion) sinConexion();
    return *gConexion;
}

void CerrarConexion() noexcept
{
    if (!gConexion) return;
    try {
        // After an earlier Cerrar, connection() raises here and the catch absorbs it, so the reset
        // below still runs and a second call returns at once.
        if (gConexion->connection().isOpen()) gConexion->Cerrar();
    } catch (const vb::Error&) {
        // already closed by its owner
    }
    gConexion.reset();
}
