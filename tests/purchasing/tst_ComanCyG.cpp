// Till-ledger readers: discount and withholding of an invoice, purchases, supplier
// payments and cash transfers by kind with the business-day time filter, failures shown
// and read as 0; the due date of an invoice charged to an account.

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "purchasing/DAO_ComanCyG.h"
#include "purchasing/DAO_CxPg.h"

#include <QtTest>

namespace {
// Adds one ledger row, always at table 87. Passing {} for hora gives a null string, not the noon
// default, which applies only when the argument is left out.
void Fila(TestDb& db, const QString& concepto, const QString& nombre, const QString& especie, double valor,
          const QString& hora = QStringLiteral("12:00:00"), const QString& factura = QStringLiteral("0"))
{
    db.exec(QStringLiteral("INSERT INTO COMANCYG (Concepto, NombreProducto, Especie, Valor, Hora, IdFactura, IdMesa) "
                           "VALUES (?, ?, ?, ?, ?, ?, '87')"),
            {concepto, nombre, especie, valor, hora, factura});
}
}  // namespace

class TestComanCyG : public QObject {
    Q_OBJECT

    QStringList m_mensajes;

private slots:
    // Runs before each test function, so message counts start from zero. Messages are kept as
    // "title|text", which lets a test check the title by its prefix up to the bar.
    void init()
    {
        m_mensajes.clear();
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString& titulo) {
            m_mensajes << titulo + QLatin1Char('|') + texto;
        });
    }
    // The handler captures this object, so it is removed before the object can go away.
    void cleanup() { Utilidades::EstablecerManejadorMensaje({}); }

    void descuentoYRetencionDeFactura()
    {
        TestDb db;
        DAO_ComanCyG c;
        // With no rows both readers give 0, and the check of m_mensajes further down proves that
        // this is not reported as an error.
        QCOMPARE(c.getDescuentoFactura(12), 0.0);
        QCOMPARE(c.getRteFteFactura(12), 0.0);
        // This row and the next share concept and invoice and differ only in NombreProducto. A
        // discount summed by concept alone would give 35412 instead of 6000.
        Fila(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), 6000, {}, QStringLiteral("12"));
        Fila(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Retencion Fuente"), QStringLiteral("Efectivo"), 29412, {}, QStringLiteral("12"));
        // Invoice 13 has a discount but no withholding, so its 999 must show up neither in the
        // totals of 12 nor as a withholding of 13.
        Fila(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), 999, {}, QStringLiteral("13"));
        QCOMPARE(c.getDescuentoFactura(12), 6000.0);
        QCOMPARE(c.getRteFteFactura(12), 29412.0);
        QCOMPARE(c.getRteFteFactura(13), 0.0);
        // A purchase withholding whose supplier invoice shares the number is not the sale's.
        Fila(db, QStringLiteral("Compras y Gastos"), QStringLiteral("RETENCION FUENTE"), QStringLiteral("Efectivo"), -300, {}, QStringLiteral("13"));
        QCOMPARE(c.getRteFteFactura(13), 0.0);
        QVERIFY(m_mensajes.isEmpty());

        // With the table renamed each query fails: both readers return 0 and each shows one
        // message, hence the two expected below, in call order.
        db.exec(QStringLiteral("ALTER TABLE COMANCYG RENAME TO COMANCYG_X"));
        QCOMPARE(c.getDescuentoFactura(12), 0.0);
        QCOMPARE(c.getRteFteFactura(12), 0.0);
        QCOMPARE(m_mensajes.size(), 2);
        QVERIFY(m_mensajes[0].startsWith(QStringLiteral("Error DescuentoFactura Compras y Gastos|")));
        QVERIFY2(m_mensajes[1].contains(QStringLiteral("in procedure getRteFteFactura of Módulo de clase DAO_ComanCyG")),
                 qPrintable(m_mensajes[1]));
    }

    // Purchases are split by payment kind, and a kind without rows reads 0. Both the concept and
    // the product name decide whether a row counts.
    void comprasPorEspecie()
    {
        TestDb db;
        DAO_ComanCyG c;
        TotalesEspecie t = c.getComprasGastosEspecie();
        QCOMPARE(t.Efectivo + t.Tarjeta + t.Credito, 0.0);
        const QString cyg = QStringLiteral("Compras y Gastos");
        Fila(db, cyg, QStringLiteral("Papa"), QStringLiteral("Efectivo"), 10000);
        t = c.getComprasGastosEspecie();
        QCOMPARE(t.Efectivo, 10000.0);
        QCOMPARE(t.Tarjeta + t.Credito, 0.0);
        Fila(db, cyg, QStringLiteral("Gas"), QStringLiteral("Tarjeta"), 5000);
        Fila(db, cyg, QStringLiteral("Carne"), QStringLiteral("Crédito"), 7000);
        Fila(db, cyg, QStringLiteral("RETENCION FUENTE"), QStringLiteral("Efectivo"), -300);
        Fila(db, cyg, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), 2000);
        Fila(db, QStringLiteral("Pago Proveedores"), QStringLiteral("Pago Proveedores"), QStringLiteral("Efectivo"), -4000);
        t = c.getComprasGastosEspecie();
        // 10000 for Papa less the 300 withheld. The 2000 named "Descuentos en Ventas" is left out
        // although its concept is a purchase, and the supplier payment of -4000 is left out by its
        // concept.
        QCOMPARE(t.Efectivo, 9700.0);
        QCOMPARE(t.Tarjeta, 5000.0);
        QCOMPARE(t.Credito, 7000.0);
    }

    // The time filter follows the business day: hours after midnight belong to the end of the day,
    // not to its start.
    void trasladosYPagosConHora()
    {
        TestDb db;
        DAO_ComanCyG c;
        QCOMPARE(c.totalTraslados(QString()), 0.0);
        const QString tr = QStringLiteral("Traslado Efectivo");
        Fila(db, tr, QStringLiteral("ENTREGAR EFECTIVO"), QStringLiteral("Efectivo"), -10000, QStringLiteral("16:10:59"));
        Fila(db, tr, QStringLiteral("RECIBIR EFECTIVO"), QStringLiteral("Efectivo"), 3000, QStringLiteral("16:11:00"));
        Fila(db, tr, QStringLiteral("RECIBIR EFECTIVO"), QStringLiteral("Efectivo"), 1000.25, QStringLiteral("00:00:30"));
        // An empty time applies no filter: -10000 + 3000 + 1000.25 = -5999.75.
        QCOMPARE(c.totalTraslados(QString()), -5999.75);
        QCOMPARE(c.totalTraslados(QStringLiteral("00:00:00")), -5999.75);  // the whole day
        // The filter works by whole minutes: the row at 16:10:59 is dropped although it is later
        // than 16:10:30. What remains is 3000 + 1000.25.
        QCOMPARE(c.totalTraslados(QStringLiteral("16:10:30")), 4000.25);   // 16:11 and after midnight

        const QString pp = QStringLiteral("Pago Proveedores");
        Fila(db, pp, pp, QStringLiteral("Efectivo"), -5000, QStringLiteral("09:00:00"));
        Fila(db, pp, pp, QStringLiteral("Tarjeta"), -8000, QStringLiteral("20:00:00"));
        Fila(db, pp, pp, QStringLiteral("Efectivo"), 1000, QStringLiteral("01:30:00"));
        TotalesEspecie p = c.getPagoProveedoresEspecie(QString());
        // Cash adds up to -5000 + 1000; the card payment stays in its own total.
        QCOMPARE(p.Efectivo, -4000.0);
        QCOMPARE(p.Tarjeta, -8000.0);
        QCOMPARE(p.Credito, 0.0);
        // From 19:00 the payment of 09:00 drops out, while those of 20:00 and 01:30 remain, the
        // latter as after midnight.
        p = c.getPagoProveedoresEspecie(QStringLiteral("19:00:00"));
        QCOMPARE(p.Efectivo, 1000.0);
        QCOMPARE(p.Tarjeta, -8000.0);

        // Done last, since nothing in this function can read the ledger after the rename.
        db.exec(QStringLiteral("ALTER TABLE COMANCYG RENAME TO COMANCYG_X"));
        QCOMPARE(c.totalTraslados(QString()), 0.0);
        QCOMPARE(m_mensajes.size(), 1);
        QVERIFY(m_mensajes[0].startsWith(QStringLiteral("Error Total Traslados|")));
    }

    // A due date comes back only if invoice, date and concept match and the row has a FechaPago;
    // each of the last three calls breaks one of these conditions.
    void fechaLimitePago()
    {
        TestDb db;
        DAO_CxPg cxpg;
        // pago is a QVariant so that an invalid one can be stored as NULL, an account with no due
        // date.
        auto fila = [&](const QString& factura, const QString& concepto, const QDate& fecha, const QVariant& pago) {
            db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, IdFactura, Concepto, Fecha, FechaPago, Estado) "
                                   "VALUES (44, ?, ?, ?, ?, 'Pendiente')"),
                    {factura, concepto, fecha, pago});
        };
        fila(QStringLiteral("12"), QStringLiteral("Consumo Factura N° 12"), QDate(2026, 12, 12), QDate(2027, 1, 11));
        fila(QStringLiteral("13"), QStringLiteral("Consumo Factura N° 13"), QDate(2026, 12, 12), QVariant());
        // Same dates as invoice 12, so only the concept can explain the different result.
        fila(QStringLiteral("14"), QStringLiteral("Cortesia Factura N° 14"), QDate(2026, 12, 12), QDate(2027, 1, 11));
        // Dates go in and come out as day/month/year text: January 11 returns as 11/01/2027.
        QCOMPARE(cxpg.getFechaLimitePago(12, QStringLiteral("12/12/2026")), QStringLiteral("11/01/2027"));
        // Invoice 12 exists, but its Fecha is the 12th, not the 13th. QCOMPARE treats null and
        // empty strings as equal, so either would pass.
        QCOMPARE(cxpg.getFechaLimitePago(12, QStringLiteral("13/12/2026")), QString());
        QCOMPARE(cxpg.getFechaLimitePago(13, QStringLiteral("12/12/2026")), QString());
        QCOMPARE(cxpg.getFechaLimitePago(14, QStringLiteral("12/12/2026")), QString());
    }
};

TEBRIN_TEST(TestComanCyG)
#include "tst_ComanCyG.moc"
