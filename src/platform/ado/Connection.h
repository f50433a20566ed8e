#pragma once
// The database connection under clsConnAdmin: one SQLite database opened through Qt SQL
// (QSQLITE), with the pragmas a shared station database needs (WAL, synchronous=FULL,
// a busy timeout) and the SQL functions the program's statements rely on registered on
// the driver's sqlite3 handle: Unicode-aware upper/lower/like, and isnumeric, cint, clng,
// cdbl, val, mid, left, right, len, ucase, lcase, nz, format-free helpers of the dialect.
//
// Statements are prepared and stepped on the sqlite3 handle: a value list is bound in
// order to the statement's markers ("?", ":name", "@name"; a repeated name is one
// marker, numbered by its first appearance). Results come back whole as a Recordset.

#include "platform/ado/Recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct sqlite3;

namespace ado {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Opens (creating when missing) the SQLite file. Raises vb::Error (ErrDatabase) when
    // the file cannot be opened.
    static std::shared_ptr<Connection> open(const QString& path);
    ~Connection();

    bool isOpen() const;
    void close();
    QString path() const;
    sqlite3* handle() const;

    // Values bound to the statement's markers in order. A null QVariant binds NULL.
    // QDate binds "yyyy-MM-dd", QDateTime "yyyy-MM-dd HH:mm:ss", QTime "HH:mm:ss",
    // bool 1/0, QByteArray a blob. Raises vb::Error(ErrDatabase) with the engine's
    // message on failure, and when the count of values differs from the count of markers.
    Recordset query(const QString& sql, const QVariantList& values = {}, bool updatable = false);
    // Runs one statement; the number of rows it changed.
    qint64 execute(const QString& sql, const QVariantList& values = {});
    // Runs several statements separated by ";" (schema files).
    void executeScript(const QString& sql);
    qint64 lastInsertId() const;
    int markerCount(const QString& sql);  // distinct markers of a statement

    // Nested transactions: the outer level is BEGIN IMMEDIATE/COMMIT, inner levels
    // are savepoints.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const;

    bool tableExists(const QString& name);
    // Declared column types of a table, by column name without case (for updatable row sets).
    QStringList primaryKey(const QString& table);

private:
    Connection() = default;
    struct Private;
    std::unique_ptr<Private> p;
};

// Dates and date texts as the database stores them: "yyyy-MM-dd" and
// "yyyy-MM-dd HH:mm:ss". A text in the forms "dd/mm/yyyy" or "yyyy/mm/dd" (with an
// optional time) is a date handed over by the program and is stored in ISO form; any
// other value is returned unchanged.
QVariant toStorage(const QVariant& v);

}  // namespace ado
