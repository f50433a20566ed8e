// A customer's consumption: the open day's sales and the closed days' sales not yet
// reset, one summed row per product, signed total, visits by distinct invoice.

#include <QtTest>

#include "TestDb.h"
#include "TestRegistry.h"
#include "data/parties/DAO_Terceros.h"

// Checks what DAO_Terceros reports as a customer's consumption, invoiced total and visits, before
// and after a reset. hoy writes sales of the open day into COMANDAS and historia writes those of
// closed days into CONGEN, both straight into the tables, so the DAO only reads and resets. filas
// turns each result into text lines that can be compared in one step. Each test gets its own
// database, because the expected sums depend on every row present.
class TestConsumoCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;

    void hoy(const QString& tercero, const QString& producto, double cantidad, double valor, int factura,
             const QString& concepto = QStringLiteral("Ventas"))
    {
        db->exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Concepto, IdFactura, "
                                "Tercero, Estado) VALUES ('5', ?, ?, ?, ?, ?, ?, 'Cancelado')"),
                 {producto, cantidad, valor, concepto, factura, tercero});
    }
    void historia(const QString& tercero, const QString& producto, double cantidad, double valor, const QString& factura,
                  const QVariant& usuario = QVariant())
    {
        db->exec(QStringLiteral("INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, concepto, idfactura, "
                                "Tercero, usuario) VALUES ('5', ?, ?, ?, 'Ventas', ?, ?, ?)"),
                 {producto, cantidad, valor, factura, tercero, usuario});
    }
    // Joins the first three columns as "product|value|quantity". The value is compared as
    // formatted text, so 4000 must arrive as "4.000".
    static QStringList filas(Recordset rs)
    {
        QStringList r;
        while (!rs.Eof()) {
            r << QStringLiteral("%1|%2|%3").arg(rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString(),
                                                rs.Fields(2).Value().toString());
            rs.MoveNext();
        }
        return r;
    }

private slots:
    void init() { db = std::make_unique<TestDb>(); }
    void cleanup() { db.reset(); }

    void consumoVisitasYTotal()
    {
        hoy(QStringLiteral("7"), QStringLiteral("Sopa"), -2, 10000, 31);
        hoy(QStringLiteral("7"), QStringLiteral("Cerveza"), -1, 4000, 31);
        hoy(QStringLiteral("7"), QStringLiteral("Sopa"), 1, -5000, 31);  // a return
        // Money received is not a sale: counted in, it would raise today's signed total from 9000
        // to 18000.
        hoy(QStringLiteral("7"), QStringLiteral("Valor recibido ventas"), 0, 9000, 31, QStringLiteral("Caja Recibido"));
        hoy(QStringLiteral("8"), QStringLiteral("Sopa"), -1, 5000, 32);  // another customer
        historia(QStringLiteral("7"), QStringLiteral("Sopa"), -2, 10000, QStringLiteral("12"));
        historia(QStringLiteral("7"), QStringLiteral("Sopa"), -2, 10000, QStringLiteral("31"));  // same number as today's
        // The mark "Z" in usuario keeps this row out of the list, the total and the visits, so
        // Arepa is expected nowhere.
        historia(QStringLiteral("7"), QStringLiteral("Arepa"), -1, 3000, QStringLiteral("9"), QStringLiteral("Z"));

        DAO_Terceros t;
        // One row per product across both tables; equal rows are not merged away.
        QCOMPARE(filas(t.getConsumoClienteRs(7)),
                 (QStringList{QStringLiteral("Cerveza|4.000|1"), QStringLiteral("Sopa|35.000|7")}));
        // The total keeps signs: today gives 10000 + 4000 - 5000 = 9000, and the closed days 2 x
        // 10000. The list above adds magnitudes instead: Sopa is 10000 + 5000 + 10000 + 10000 =
        // 35000, with quantity 2 + 1 + 2 + 2 = 7.
        QCOMPARE(t.getTotalFacturadoCliente(7), 9000.0 + 20000.0);
        // Invoice 31 stands as a number in COMANDAS and as text in CONGEN, yet counts once.
        QCOMPARE(t.getTotalVisitasCliente(7), 2);  // invoices 31 and 12
        QCOMPARE(t.getTotalVisitasCliente(99), 0);
        QCOMPARE(t.getTotalFacturadoCliente(99), 0.0);

        // A reset covers the closed days only.
        t.setReiniciarConsumoCliente(7);
        // Sopa keeps only today's two rows: 10000 + 5000 and 2 + 1.
        QCOMPARE(filas(t.getConsumoClienteRs(7)),
                 (QStringList{QStringLiteral("Cerveza|4.000|1"), QStringLiteral("Sopa|15.000|3")}));
        QCOMPARE(t.getTotalFacturadoCliente(7), 9000.0);
        QCOMPARE(t.getTotalVisitasCliente(7), 1);
    }
};

TEBRIN_TEST(TestConsumoCliente)
#include "tst_consumo.moc"
