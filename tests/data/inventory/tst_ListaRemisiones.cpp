// The lists of remission and receipt documents: one row per document with the latest time
// of its lines, the open day's documents whenever the range holds the business date (at
// either end), dates handed back as "yyyy/mm/dd", and the history list's filters by
// concept, third party and branch.

#include <QtTest>

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_MovInv.h"

namespace {

// Fixed rather than the system date, because the lines are dated relative to it while the expected
// texts spell the results out: addDays(-3) is 2026-03-12 and addDays(-10) is 2026-03-05. Moving it
// means rewriting the rows in historico_data and the ranges in listaDocumentos.
const QDate kHoy(2026, 3, 15);

void Linea(TestDb& db, const QString& tabla, const QString& concepto, const QString& numero, const QDate& fecha,
           const QString& hora, const QString& tercero, const QString& sya, const QString& control = QString())
{
    // The table name goes in through arg because SQL cannot bind an identifier; the rest is bound.
    // The bound list follows the column list, so numero comes after sya, unlike in the parameters.
    db.exec(QStringLiteral("INSERT INTO %1 (Codigo, Nombre, Concepto, Fecha, Hora, Cantidad, Detalle, IdTercero, SyA, "
                           "NumeroRR, Control) VALUES ('1001', 'ARROZ', ?, ?, ?, 1, 'SUR', ?, ?, ?, ?)")
                .arg(tabla),
            {concepto, fecha, hora, tercero, sya, numero, control});
}

// Each row as "concepto|hora|fecha|documento".
QStringList Documentos(Recordset rs)
{
    // Reads from the current row to the end, so the caller's recordset must still be at its start.
    // The date is rewritten as ISO text, which keeps the comparison free of the form the database
    // returns.
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        r << QStringList{rs.Value(QStringLiteral("CONCEPTO")).toString(), rs.Value(QStringLiteral("HORA")).toString(),
                         rs.Value(QStringLiteral("FECHA")).toDate().toString(Qt::ISODate),
                         rs.Value(QStringLiteral("Documento")).toString()}
                 .join(u'|');
    return r;
}

}  // namespace

// Qt Test runs init and cleanup around each test function and around each data row, so a case
// starts from the same six lines whatever ran before it.
class TestListaRemisiones : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        db = std::make_unique<TestDb>();
        // History: a two-line remission three days ago, a receipt ten days ago, and a
        // purchase that is no document.
        Linea(*db, QStringLiteral("movinv"), QStringLiteral("Remision"), QStringLiteral("7"), kHoy.addDays(-3),
              QStringLiteral("10:00:00"), QStringLiteral("900123"), QStringLiteral("1100100001"), QStringLiteral("7"));
        Linea(*db, QStringLiteral("movinv"), QStringLiteral("Remision"), QStringLiteral("7"), kHoy.addDays(-3),
              QStringLiteral("11:30:00"), QStringLiteral("900123"), QStringLiteral("1100100001"), QStringLiteral("7"));
        // Number 31 and control 4 differ on purpose: listaDocumentos expects them in separate
        // columns, which the remission with 7 in both could not tell apart.
        Linea(*db, QStringLiteral("movinv"), QStringLiteral("Recibo"), QStringLiteral("31"), kHoy.addDays(-10),
              QStringLiteral("09:00:00"), QStringLiteral("800555"), QStringLiteral("0"), QStringLiteral("4"));
        // Same day and third party as the remission, so its concept is what must keep it out of
        // the lists.
        Linea(*db, QStringLiteral("movinv"), QStringLiteral("Compra"), QStringLiteral("0"), kHoy.addDays(-3),
              QStringLiteral("12:00:00"), QStringLiteral("900123"), QStringLiteral("0"));
        // The open day: a receipt of two lines.
        Linea(*db, QStringLiteral("movinvhoy"), QStringLiteral("Recibo"), QStringLiteral("55"), kHoy,
              QStringLiteral("08:00:00"), QStringLiteral("900123"), QStringLiteral("1100100001"));
        Linea(*db, QStringLiteral("movinvhoy"), QStringLiteral("Recibo"), QStringLiteral("55"), kHoy,
              QStringLiteral("08:05:00"), QStringLiteral("900123"), QStringLiteral("1100100001"));
    }
    // Without this the next init would build its new database while the old one was still open,
    // since the assignment destroys the old object last.
    void cleanup() { db.reset(); }

    void historico_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("documentos");
        // The remission's two lines become one row carrying 11:30:00, the later hour, and the open
        // receipt likewise shows 08:05:00.
        const QString rem = QStringLiteral("Remision|11:30:00|2026-03-12|7");
        const QString hoy = QStringLiteral("Recibo|08:05:00|2026-03-15|55");
        const QString viejo = QStringLiteral("Recibo|09:00:00|2026-03-05|31");
        // Starting on the 10th leaves out the receipt of the 5th. The expected lists are compared
        // in order, oldest document first.
        QTest::newRow("ends on the business date") << "10/03/2026" << "15/03/2026" << QStringList{rem, hoy};
        QTest::newRow("starts on the business date") << "15/03/2026" << "20/03/2026" << QStringList{hoy};
        QTest::newRow("holds it inside") << "01/03/2026" << "31/03/2026" << QStringList{viejo, rem, hoy};
        // Ends one day before kHoy, so the lines in movinvhoy must not be added.
        QTest::newRow("history only") << "01/03/2026" << "14/03/2026" << QStringList{viejo, rem};
        QTest::newRow("no date") << "ayer" << "15/03/2026" << QStringList{};
    }
    void historico()
    {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, documentos);
        // The call overwrites both dates, so the text given is kept to work out the expected one.
        const QString hastaDado = hasta;
        Recordset rs = DAO_MovInv().getHistoricoRemisionesRs(desde, hasta);
        QStringList columnas;
        for (int i = 0; i < rs.FieldCount(); ++i) columnas << rs.Fields(i).Name();
        // Checked before the rows and for the undated case too: a range that cannot be read still
        // gives a recordset with its seven columns, just without rows.
        QCOMPARE(columnas, QStringList({"CONCEPTO", "HORA", "FECHA", "Documento", "DETALLE", "idTercero", "SyA"}));
        QCOMPARE(Documentos(rs), documentos);
        // The dates come back in the form the statement used.
        QCOMPARE(hasta, QDate::fromString(hastaDado, QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("yyyy/MM/dd")));
        // A start that is no date comes back empty, while the end is still converted: "ayer"
        // becomes "" and "15/03/2026" becomes "2026/03/15".
        if (documentos.isEmpty()) QCOMPARE(desde, QString());
    }

    void listaDocumentos()
    {
        db->exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES ('900123', 'DISTRIBUIDORA SUR'), "
                                "('800555', 'LACTEOS NORTE')"));
        // The list filters by the internal id, while the movement lines carry the document number.
        // The id is assigned on insert, so it is looked up instead of assumed.
        const qint32 sur = qint32(Cuenta(QStringLiteral("SELECT idTercero FROM TERCEROS WHERE IdDocumento = '900123'")));
        auto lista = [](const QString& concepto, qint32 tercero, const QString& sya) {
            // New variables on each call, so dates rewritten by one call cannot reach the next.
            // Ending on the 14th keeps the open receipt 55 out of the results.
            QString desde = QStringLiteral("01/03/2026"), hasta = QStringLiteral("14/03/2026");
            Recordset rs = DAO_MovInv().ListaDocumentosRs(desde, hasta, concepto, tercero, sya);
            QStringList r;
            for (; !rs.Eof(); rs.MoveNext())
                r << rs.Value(QStringLiteral("CONCEPTO")).toString() + u'|' + rs.Value(QStringLiteral("nDocumento")).toString() +
                         u'|' + rs.Value(QStringLiteral("nRemision")).toString() + u'|' +
                         rs.Value(QStringLiteral("Tercero")).toString();
            return r;
        };
        const QString rem = QStringLiteral("Remision|7|7|DISTRIBUIDORA SUR");
        const QString rec = QStringLiteral("Recibo|31|4|LACTEOS NORTE");
        // "Todos" lists receipts as well as remissions (stored as "Recibo").
        QCOMPARE(lista(QStringLiteral("Todos"), 0, QString()), QStringList({rec, rem}));
        QCOMPARE(lista(QStringLiteral("Recibo"), 0, QString()), QStringList{rec});
        // Receipt 31 belongs to the other third party, so one row remains. An id of 0 and an empty
        // branch, as used above, leave those filters off.
        QCOMPARE(lista(QStringLiteral("Todos"), sur, QString()), QStringList{rem});
        QCOMPARE(lista(QStringLiteral("Todos"), sur, QStringLiteral("1100100001")), QStringList{rem});
        // The remission is stored under branch 1100100001, so a neighbouring code must find
        // nothing.
        QCOMPARE(lista(QStringLiteral("Todos"), sur, QStringLiteral("1100100002")), QStringList{});
        // A quote in the concept is a value, not SQL.
        QCOMPARE(lista(QStringLiteral("x' OR '1'='1"), 0, QString()), QStringList{});
    }
};

TEBRIN_TEST(TestListaRemisiones)
#include "tst_ListaRemisiones.moc"
