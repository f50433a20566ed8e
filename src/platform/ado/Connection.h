#pragma once
// The database connection under clsConnAdmin: one SQLite database opened by this layer
// through the engine's C API (sqlite3_open_v2), or a PostgreSQL database on a server
// (libpq) when the path is a connection URI "postgresql://..." (see ConnectionPg.cpp for
// how the same statements run there). For SQLite: the pragmas a shared station
// database needs (WAL, synchronous=FULL, a long wait for another station's write lock) and the SQL functions the
// program's statements rely on: Unicode-aware upper/lower/like, and the dialect helpers
// ucase, lcase, isnumeric, cint, clng, cdbl, val, mid, len, nz (see registerFunctions in
// Connection.cpp; LEFT and RIGHT are join keywords in SQLite and cannot be functions:
// use substr). The engine's own types stay inside Connection.cpp, so that a second engine
// can later stand behind this same interface.
//
// Statements are prepared and stepped one at a time: a value list is bound in order to
// the statement's markers ("?", ":name", "@name"; a repeated name is one marker,
// numbered by its first appearance). A text holding a second statement after the first
// (anything but blanks, ";" or comments) is refused whole: nothing of it runs. Results
// come back whole as a Recordset.
//
// Binding, exactly as given: a QString is stored as that text, less any NUL character
// (a server text cannot hold one, so neither engine keeps it); a null or invalid QVariant
// binds NULL; a QByteArray a BLOB (an empty one a zero-length BLOB); bool 1/0; integers
// as integers; double and float as reals; a QTime "HH:mm:ss". Dates travel as date
// values and take the form of the column's declared type: DATE "yyyy-MM-dd", DATETIME
// always "yyyy-MM-dd HH:mm:ss" (midnight included), so that stored values and the values
// they are compared with sort and compare as text. The column of a marker is read from
// the statement's text once per prepared statement (INSERT column lists, `col op ?`,
// `SET col = ?`, `col BETWEEN ? AND ?`; see StatementShape.h). Where no column is plain to
// see, a QDate binds "yyyy-MM-dd" and a QDateTime "yyyy-MM-dd HH:mm:ss". A date-time
// with a time other than midnight keeps it in a DATE column too (nothing is dropped).
//
// Reading: values are typed by the column's declared type: INTEGER -> int (qint64 out of
// range), REAL/DOUBLE/FLOAT/NUMERIC/MONEY -> double, BOOLEAN/YESNO -> bool, DATE -> QDate
// (QDateTime when a stored value carries a time other than midnight), DATETIME/TIMESTAMP
// -> QDateTime, TIME and TEXT -> QString, BLOB -> QByteArray. Expressions without a
// declared type take the storage class of the value. NULL reads as a null QVariant of the
// column's type.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

#include "Recordset.h"

namespace ado {

struct RecordsetData;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Opens (creating when missing) the SQLite file, or connects to the server a
    // "postgresql://" URI names (the password comes from libpq's password file or
    // environment, never from the URI's caller). `accept`, when given, looks at the
    // database before anything is written to it (the journal mode is set after it) and
    // raises vb::Error to refuse it; the file is then closed as it was found. Raises
    // vb::Error (ErrDatabase) when the file cannot be opened.
    static std::shared_ptr<Connection> open(const QString& path,
                                            const std::function<void(Connection&)>& accept = {});
    ~Connection();

    bool isOpen() const;
    // True while the link to the database server is down: the last statement found it gone
    // (or the transaction it ended is not rolled back yet) and it could not be made again.
    // The next statement tries again. A file is never lost.
    bool linkLost() const;
    void close();
    QString path() const;

    // Values bound to the statement's markers in order (see Binding above). Raises
    // vb::Error(ErrDatabase) with the engine's message on failure, and when the count of
    // values differs from the count of markers. On a server, a lost connection raises a
    // Spanish text ("Se perdió la conexión con el servidor de base de datos ...") for the
    // statement that found it and for every statement and commit of the same transaction
    // until it is rolled back; it tells that what was being saved was not saved only when a
    // write was under way (a transaction, a writing statement), and the client library's own
    // text goes to the log (qWarning), not into it. The first statement after that (after the
    // rollback, inside a transaction) connects again before it runs, however the link fell
    // (a server stopped in order or dying at once, a network cut); none is sent twice.
    // `sql` may also be a bare table or view name (the whole table). An updatable row set of
    // a single-table SELECT (or a table name) writes AddNew/Update/Delete back to that table,
    // keyed on its primary key or its rowid; other statements give row sets whose writes
    // raise an error.
    Recordset query(const QString& sql, const QVariantList& values = {}, bool updatable = false);
    // Runs one statement; the number of rows it changed. On a server the key of a new row
    // comes back only from an INSERT of one row (VALUES of one row, or DEFAULT VALUES);
    // after a set of rows (INSERT ... SELECT, several VALUES rows) lastInsertId keeps the
    // last one-row insert's key there, where a file gives the set's last row.
    qint64 execute(const QString& sql, const QVariantList& values = {});
    // Appends rows to `table` (a set of rows to write where no one statement can compute
    // them): `values` holds the rows one after another, a value for each of `columns` in
    // order, Null binding NULL. The rows go as INSERT statements of many rows each, bound as
    // execute binds; on a server a larger set (50 rows or more) goes as one copy stream
    // (COPY ... FROM STDIN), each value in its text form read by its column's type, which
    // the server takes several times faster than the same rows as statement values.
    // `table` and `columns` are the program's own names, never outside text. The number of
    // rows added.
    qint64 insertRows(const QString& table, const QStringList& columns, const QVariantList& values);
    // The same for rows made set by set (a large set read and turned into rows as it goes):
    // each add() takes the next rows, as insertRows does. Inside a transaction on a server,
    // a set begun with 50 rows or more goes as one copy stream kept open from the first
    // add() to finish(), so that the server writes rows while the next ones are made; on a
    // file, or outside a transaction, each add() is an insertRows. Until finish() nothing
    // else may run on the connection; a stream dropped unfinished (an error on the way) is
    // cancelled, which fails the transaction open around it. finish() gives the rows added
    // and throws what the server refused.
    class RowStream {
    public:
        RowStream(RowStream&& o) noexcept;
        RowStream& operator=(RowStream&&) = delete;
        RowStream(const RowStream&) = delete;
        ~RowStream();
        void add(const QVariantList& values);
        qint64 finish();

    private:
        friend class Connection;
        RowStream(Connection& c, const QString& table, const QStringList& columns);
        Connection* m_c;
        QString m_table;
        QStringList m_columns;
        bool m_copying = false;
        qint64 m_rows = 0;
    };
    RowStream insertRowStream(const QString& table, const QStringList& columns);
    // After a statement that filled `table` with thousands of rows, inside the transaction:
    // on a server, the planner's figures of the table (its size, the values of `columns`)
    // taken again when it has more than doubled since they were, so that the statements that
    // read those rows back are not planned for the handful of rows it held then (such a plan
    // sorts tens of thousands of rows on disk where it could walk the key). A file's engine
    // plans without figures: nothing is done there. `table` and `columns` are the program's
    // own names, never outside text.
    void refreshStatistics(const QString& table, const QStringList& columns);
    // Runs several statements separated by ";" (schema files), without values.
    void executeScript(const QString& sql);
    qint64 lastInsertId() const;
    int markerCount(const QString& sql);  // distinct markers of a statement
    // The markers of a statement in binding order, as written (":fecha", "@NOMBRE"); ""
    // for a bare "?".
    QStringList markerNames(const QString& sql);

    // Nested transactions: the outer level is BEGIN IMMEDIATE/COMMIT, inner levels
    // are savepoints.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const;
    // Runs `work` once the transaction open now is committed for good (at once when none is
    // open); a rollback of that transaction, or of the savepoint it was asked in, drops it.
    // What must follow a write and never precede it (a printed ticket) goes here.
    void afterCommit(std::function<void()> work);

    // Calls `observer` with the statement's text, its values in place, as the engine starts
    // each statement (an empty one removes it). Crash tests count and interrupt writes
    // with it; benchmarks replay what a step ran.
    void setStatementObserver(std::function<void(const QByteArray& sql)> observer);

    // Waiting for the write lock. A statement that finds another connection (another
    // station) writing waits for it, up to ten minutes, so that postings and payments wait
    // for a daily close instead of failing; past that it fails with a Spanish text that
    // names the busy database before the engine's own. After the first second of a wait,
    // and every second after it, `observer` is called with the time waited so far (in
    // ms), in the waiting thread and inside the engine: it may paint a notice, it must not
    // process events or touch the database. One observer for the whole process. A chore that
    // runs by itself waits less and reports nothing (ado::espera::Limite, EsperaEscritura.h).
    static void setWaitObserver(std::function<void(qint64 ms)> observer);

    bool tableExists(const QString& name);
    // Primary key columns of a table in key order (empty when it has none).
    QStringList primaryKey(const QString& table);

    // True when `path` names a database server rather than a file.
    static bool isServerUri(const QString& path);
    // `text` with the password of every connection URI or connection string in it hidden,
    // as messages and the log show them: "postgresql://tebrin:secreta@host/db" becomes
    // "postgresql://tebrin@host/db" (percent-encoded or not, "/" and "@" in the password
    // as they are included: the address runs to a blank, its password to its last "@"),
    // "?password=secreta" and "password=secreta" become "password=***" (a stop or colon
    // right after the value is left to the sentence). Any other text comes back unchanged.
    static QString withoutPassword(const QString& text);
    // The same for `address` alone, a database file's path or a server URI as the station
    // file gives it: the whole text is the address, so every password in it is hidden to
    // its last character, whatever follows it.
    static QString addressWithoutPassword(const QString& address);

    struct Private;  // the engine's side, defined in Connection.cpp
    struct PgLink;   // the server's side, defined in ConnectionPg.cpp

private:
    friend class Recordset;
    Connection() = default;
    // ---- the server engine (ConnectionPg.cpp) ----
    static std::shared_ptr<Connection> blank();  // a connection to no engine yet
    static std::shared_ptr<Connection> openPg(const QString& uri, const std::function<void(Connection&)>& accept);
    Recordset pgQuery(const QString& sql, const QVariantList& values, bool updatable);
    qint64 pgExecute(const QString& sql, const QVariantList& values);
    void pgScript(const QString& sql);
    qint64 pgInsertRows(const QString& table, const QStringList& columns, const QVariantList& values);
    void pgCopyBegin(const QString& table, const QStringList& columns);
    void pgCopyData(int columns, const QVariantList& values);
    qint64 pgCopyEnd();
    void pgCopyCancel();
    void pgRefreshStatistics(const QString& table, const QStringList& columns);
    void pgBegin();
    void pgCommit();
    void pgRollback();
    void pgClose();
    void pgInsertRow(RecordsetData& d, int row);
    void pgRefreshRow(RecordsetData& d, int row, const QString& where, const QVariantList& binds);
    bool pgTableExists(const QString& name);
    QStringList pgPrimaryKey(const QString& table);
    bool pgIsOpen() const;
    bool pgLinkLost() const;
    QString pgPath() const;
    qint64 pgLastInsertId() const;
    QStringList pgMarkerNames(const QString& sql);
    int pgDepth() const;
    void pgAfterCommit(std::function<void()> work);
    void pgObserver(std::function<void(const QByteArray&)> observer);
    std::shared_ptr<PgLink> pg;

    // Writing back a row of an updatable row set (Recordset::Update/Delete).
    void insertRow(RecordsetData& d, int row);
    void updateRow(RecordsetData& d, int row);
    void deleteRow(RecordsetData& d, int row);

    std::unique_ptr<Private> p;
};

// A date value as the database stores it: QDate "yyyy-MM-dd", QDateTime
// "yyyy-MM-dd HH:mm:ss", QTime "HH:mm:ss". Any other value, texts included, is returned
// unchanged.
QVariant toStorage(const QVariant& v);

}  // namespace ado
