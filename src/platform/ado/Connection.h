#pragma once
// The database connection under clsConnAdmin: one SQLite database opened through Qt SQL
// (QSQLITE), with the pragmas a shared station database needs (WAL, synchronous=FULL,
// a busy timeout) and the SQL functions the program's statements rely on registered on
// the driver's sqlite3 handle: Unicode-aware upper/lower/like, and the dialect helpers
// ucase, lcase, isnumeric, cint, clng, cdbl, val, mid, len, nz (see registerFunctions in
// Connection.cpp; LEFT and RIGHT are join keywords in SQLite and cannot be functions:
// use substr).
//
// Statements are prepared and stepped on the sqlite3 handle: a value list is bound in
// order to the statement's markers ("?", ":name", "@name"; a repeated name is one
// marker, numbered by its first appearance). Results come back whole as a Recordset.
//
// Binding: texts pass through toStorage (regional dates become ISO); QDate binds
// "yyyy-MM-dd"; QDateTime binds "yyyy-MM-dd HH:mm:ss", except a date-time at exactly
// midnight, which is a date alone (as VB shows it) and binds "yyyy-MM-dd" so that it
// compares equal to the DATE columns; QTime binds "HH:mm:ss"; bool 1/0; integers as
// integers; double and float as reals; QByteArray a blob; a null QVariant NULL.
//
// Reading: values are typed by the column's declared type: INTEGER -> int (qint64 out of
// range), REAL/DOUBLE/FLOAT/NUMERIC/MONEY -> double, BOOLEAN/YESNO -> bool, DATE -> QDate
// (QDateTime when a stored value carries a time), DATETIME/TIMESTAMP -> QDateTime,
// TIME and TEXT -> QString, BLOB -> QByteArray. Expressions without a declared type take
// the storage class of the value. NULL reads as a null QVariant of the column's type.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "platform/ado/Recordset.h"

struct sqlite3;

namespace ado {

struct RecordsetData;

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

    // Values bound to the statement's markers in order (see Binding above). Raises
    // vb::Error(ErrDatabase) with the engine's message on failure, and when the count of
    // values differs from the count of markers. `sql` may also be a bare table or view
    // name (the whole table). An updatable row set of a single-table SELECT (or a table
    // name) writes AddNew/Update/Delete back to that table, keyed on its primary key or
    // its rowid; other statements give row sets whose writes raise an error.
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
    // Primary key columns of a table in key order (empty when it has none).
    QStringList primaryKey(const QString& table);

    // Writing back a row of an updatable row set (used by Recordset::Update/Delete).
    void insertRow(RecordsetData& d, int row);
    void updateRow(RecordsetData& d, int row);
    void deleteRow(RecordsetData& d, int row);

    struct Private;  // the engine's side, defined in Connection.cpp

private:
    Connection() = default;
    std::unique_ptr<Private> p;
};

// Dates and date texts as the database stores them: "yyyy-MM-dd" and
// "yyyy-MM-dd HH:mm:ss". A text of exactly the form "dd/mm/yyyy" or "yyyy/mm/dd" (with
// an optional " HH:mm" or " HH:mm:ss") that names a real date is a date handed over by
// the program and is stored in ISO form. QDate gives "yyyy-MM-dd", QDateTime
// "yyyy-MM-dd HH:mm:ss" ("yyyy-MM-dd" at exactly midnight), QTime "HH:mm:ss"; any other
// value is returned unchanged.
QVariant toStorage(const QVariant& v);

}  // namespace ado
