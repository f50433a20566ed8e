// The open day's statistics: products per waiter, receipts per cashier and per zone, the
// payments list, kitchen times, waiter performance over a range and the tip sharing.

#include "FilasComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/vb/VB.h"

#include <QtTest>

namespace {

// Inserting one map into another replaces equal keys, so the fields set here win over the same
// ones in extra. Mesero and Nick get the same name, so a report may group by either. The line is
// settled and on table 4.
void Venta(TestDb& db, qint32 factura, const QString& mesero, const QString& negocio, double valor,
           QVariantMap extra = {})
{
    extra.insert({{QStringLiteral("IdFactura"), factura},
                  {QStringLiteral("Mesero"), mesero},
                  {QStringLiteral("Nick"), mesero},
                  {QStringLiteral("Negocio"), negocio},
                  {QStringLiteral("Estado"), QStringLiteral("Cancelado")}});
    Linea(db, QStringLiteral("4"), valor, extra);
}

// Receipts are stored as negative amounts, and callers pass them that way. Nombre tells sales from
// tips, and Ok carries the number of the payment method: "1" for cash and "2" for anything else.
void Pago(TestDb& db, qint32 factura, const QString& nombre, double valor, const QString& mesa = QStringLiteral("4"),
          const QString& medio = QStringLiteral("Efectivo"), const QString& cajero = QStringLiteral("CAJA"))
{
    Linea(db, mesa, valor,
          {{QStringLiteral("IdFactura"), factura},
           {QStringLiteral("NombreProducto"), nombre},
           {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")},
           {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
           {QStringLiteral("Mesero"), cajero},
           {QStringLiteral("Detalle"), medio},
           {QStringLiteral("Ok"), medio == QLatin1String("Efectivo") ? QStringLiteral("1") : QStringLiteral("2")}});
}

// The row set as text: one line per row, cells joined by "|" (Null as "-").
QStringList Filas(Recordset rs)
{
    QStringList filas;
    // Reads from the current row to the end, so the recordset has to arrive at its first row.
    // Columnas only looks at the field names and can be called before it.
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList celdas;
        for (int c = 0; c < rs.FieldCount(); ++c) {
            const QVariant v = rs.Fields(c).Value();
            // Null gets its own sign so that a pivot cell without data can be told from a real 0.
            // CStr writes a decimal comma, as in "12,5".
            celdas << (v.isNull() ? QStringLiteral("-") : vb::CStr(v));
        }
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

QStringList Columnas(const Recordset& rs)
{
    QStringList c;
    for (int i = 0; i < rs.FieldCount(); ++i)
        c << rs.Fields(i).Name();
    return c;
}

// Expected amounts go through the same formatter as the reports. The tip test also compares one of
// them with a literal, so a change of format does not pass unseen.
QString Moneda(double v)
{
    return vb::Format(v, QStringLiteral("currency"));
}

}  // namespace

class TestEstadisticasVentas : public QObject {
    Q_OBJECT
private slots:
    // The work date is kept both as a date and as text, and the two are cleared together so that
    // they do not disagree in the next test.
    void cleanup()
    {
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
    }

    // Each invoice's tips are shared in proportion to what each waiter sold on it. Invoice 7 has
    // sales of 80000 and tips of 6000 + 2000 = 8000, so PEDRO's 45000 earn 4500, and SOFIA's 15000
    // and 20000 earn 1500 and 2000.
    void propinasRepartidas()
    {
        TestDb db;
        Venta(db, 7, QStringLiteral("PEDRO"), QStringLiteral("PARRILLA"), 45000);
        Venta(db, 7, QStringLiteral("SOFIA"), QStringLiteral("PARRILLA"), 15000);
        Venta(db, 7, QStringLiteral("SOFIA"), QStringLiteral("CAFETERIA"), 20000);
        Pago(db, 7, QStringLiteral("Valor recibido propinas"), -6000);
        Pago(db, 7, QStringLiteral("Valor recibido propinas"), -2000);
        // Invoice 8 is a return: its sales add up to 0, its tip has nothing to be split by.
        Venta(db, 8, QStringLiteral("PEDRO"), QStringLiteral("CAFETERIA"), 5000);
        Venta(db, 8, QStringLiteral("PEDRO"), QStringLiteral("CAFETERIA"), -5000);
        Pago(db, 8, QStringLiteral("Valor recibido propinas"), -1000);
        // A waiter who sold nothing on a tipped invoice gets nothing of its tip.
        Venta(db, 9, QStringLiteral("ANA"), QStringLiteral("PARRILLA"), 10000);

        Recordset rs = DAO_Comandas().getPropinasMeseros();
        // The businesses found in the data become columns, in alphabetical order after the two
        // fixed ones, so the shape of the result depends on the sales.
        QCOMPARE(Columnas(rs), (QStringList{"MESERO", "TOTAL PROPINA", "CAFETERIA", "PARRILLA"}));
        // PEDRO sold in CAFETERIA only on the returned invoice, so that cell is Null and not zero.
        // ANA's invoice has no tip, so she has no row at all.
        QCOMPARE(Filas(rs), (QStringList{QStringLiteral("PEDRO|%1|-|%1").arg(Moneda(4500)),
                                         QStringLiteral("SOFIA|%1|%2|%3").arg(Moneda(3500), Moneda(2000), Moneda(1500))}));
        QCOMPARE(Moneda(4500), QStringLiteral("$ 4.500,00"));
        // No work table is left behind.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('AUX', 'AUX2', 'AUX3')")), 0);
    }

    void sinPropinas()
    {
        TestDb db;
        Venta(db, 7, QStringLiteral("PEDRO"), QStringLiteral("PARRILLA"), 45000);
        // Without tips there are no shares to turn into columns, and the call must still return a
        // usable, empty row set.
        QVERIFY(Filas(DAO_Comandas().getPropinasMeseros()).isEmpty());
    }

    void productosPorMesero()
    {
        TestDb db;
        // Only the quantity matters to this report, so the invoice and the value are fixed.
        // Quantities sold are negative, as they are stored, and the report keeps the sign.
        auto plato = [&](const QString& nombre, const QString& nick, const QString& negocio, double cantidad) {
            Venta(db, 0, nick, negocio, 1000,
                  {{QStringLiteral("NombreProducto"), nombre}, {QStringLiteral("Cantidad"), cantidad}});
        };
        plato(QStringLiteral("SOPA"), QStringLiteral("ANA"), QStringLiteral("COCINA"), -2);
        plato(QStringLiteral("SOPA"), QStringLiteral("LUIS"), QStringLiteral("COCINA"), -1);
        plato(QStringLiteral("SOPA"), QStringLiteral("ANA"), QStringLiteral("COCINA"), -1);
        plato(QStringLiteral("CERVEZA"), QStringLiteral("LUIS"), QStringLiteral("BAR"), -3);
        // A payment line lives in the same table as the products but must not show up as one.
        Pago(db, 0, QStringLiteral("Valor recibido ventas"), -5000);

        Recordset todos = DAO_Comandas().ProductosMeseros(QString());
        QCOMPARE(Columnas(todos), (QStringList{"NOMBREPRODUCTO", "TOTAL", "ANA", "LUIS"}));
        // SOPA adds up ANA's two lines, -2 and -1, to -3, and with LUIS's -1 the total is -4. ANA
        // sold no CERVEZA, so her cell is Null.
        QCOMPARE(Filas(todos), (QStringList{"CERVEZA|-3|-|-3", "SOPA|-4|-3|-1"}));
        // An empty business means all of them. With BAR only LUIS has sales, so ANA's column
        // disappears and the row ends after the total and his figure.
        QCOMPARE(Filas(DAO_Comandas().ProductosMeseros(QStringLiteral("BAR"))), (QStringList{"CERVEZA|-3|-3"}));
    }

    void recaudosPorCajeroYZona()
    {
        TestDb db;
        db.exec(QStringLiteral("INSERT INTO ZONAS (id, Nombre) VALUES ('1', 'SALON'), ('2', 'TERRAZA')"));
        db.exec(QStringLiteral("INSERT INTO MESAS (idmesa, Zona) VALUES ('4', 1), ('6', 2)"));
        Pago(db, 1, QStringLiteral("Valor recibido ventas"), -20000, QStringLiteral("4"));
        Pago(db, 2, QStringLiteral("Valor recibido ventas"), -5000, QStringLiteral("4"), QStringLiteral("Tarjeta"));
        Pago(db, 3, QStringLiteral("Valor recibido ventas"), -7000, QStringLiteral("6"), QStringLiteral("Efectivo"),
             QStringLiteral("ROSA"));
        Pago(db, 3, QStringLiteral("Valor recibido propinas"), 0, QStringLiteral("6"));  // 0 is no receipt
        // A counter sale: not on the floor plan, so in no zone.
        Pago(db, 4, QStringLiteral("Valor recibido ventas"), -9000, QStringLiteral("1005"));

        Recordset cajero = DAO_Comandas().getVentaCajeroRs();
        QCOMPARE(Columnas(cajero), (QStringList{"nombreProducto", "mesero", "Efectivo", "Tarjeta"}));
        // The stored amounts are negative and come out positive. The zero tip would have made a
        // row of its own, and there is none.
        QCOMPARE(Filas(cajero), (QStringList{"Valor recibido ventas|CAJA|29000|5000", "Valor recibido ventas|ROSA|7000|-"}));

        // Here each payment method is a row instead of a column, and the amounts are already
        // currency text.
        QCOMPARE(Filas(DAO_Comandas().getVentaAreaRs()),
                 (QStringList{QStringLiteral("SALON|Valor recibido ventas|Efectivo|%1").arg(Moneda(20000)),
                              QStringLiteral("SALON|Valor recibido ventas|Tarjeta|%1").arg(Moneda(5000)),
                              QStringLiteral("TERRAZA|Valor recibido ventas|Efectivo|%1").arg(Moneda(7000))}));
    }

    void listaMediosDePago()
    {
        TestDb db;
        // Clears the payment methods the database already holds, so that the only numbers to match
        // are the ones inserted next.
        db.exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Medios de Pago%'"));
        // The unrelated setting shares the value '2' with the card. A match on Vr alone would list
        // the card payment twice.
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Vr) VALUES ('Medios de Pago Efectivo', '1'), "
                               "('Medios de Pago Tarjeta', '2'), ('Otro ajuste', '2')"));
        // The payments go in against the expected order, so the result has to be sorted by method
        // and then by invoice.
        Pago(db, 5, QStringLiteral("Valor recibido ventas"), -1000, QStringLiteral("4"), QStringLiteral("Tarjeta"));
        Pago(db, 2, QStringLiteral("Valor recibido ventas"), -3000);
        Pago(db, 1, QStringLiteral("Valor recibido ventas"), -2000);
        Recordset rs = DAO_Comandas().getListaMediosPagoRs();
        QStringList orden;
        for (; !rs.Eof(); rs.MoveNext())
            orden << rs.Value(QStringLiteral("Detalle")).toString() + QLatin1Char(':') + vb::CStr(rs.Value(QStringLiteral("IdFactura")));
        QCOMPARE(orden, (QStringList{"Efectivo:1", "Efectivo:2", "Tarjeta:5"}));
    }

    void tiemposDeServicio()
    {
        TestDb db;
        auto linea = [&](const QString& nombre, int tdc) {
            Venta(db, 0, QStringLiteral("ANA"), QStringLiteral("COCINA"), 1000,
                  {{QStringLiteral("NombreProducto"), nombre}, {QStringLiteral("Tdc"), tdc}});
        };
        linea(QStringLiteral("SOPA"), 10);
        linea(QStringLiteral("SOPA"), 15);
        linea(QStringLiteral("SOPA"), 0);  // not yet dispatched: does not count
        // A product whose only line has no time yet gets no row, rather than a row of zeros.
        linea(QStringLiteral("ARROZ"), 0);
        Recordset rs = DAO_Comandas().getTiemposServicioRs();
        QCOMPARE(Columnas(rs), (QStringList{"NOMBREPRODUCTO", "'TIEMPO MAXIMO'", "'TIEMPO MINIMO'", "PROMEDIO", "DATOS"}));
        // From 10 and 15 come the maximum, the minimum, the average of 12.5 and the count of 2.
        // Had the 0 counted, the minimum would be 0 and the count 3.
        QCOMPARE(Filas(rs), (QStringList{"SOPA|15|10|12,5|2"}));
    }

    // The report draws on two sources: CONGEN for past days and COMANDAS for the open day. The
    // work date set here decides which day is the open one.
    void rendimientoPorRango()
    {
        TestDb db;
        FijarFechaTrabajo(QDate(2026, 12, 12));
        auto historia = [&](const QString& fecha, const QString& mesero, const QString& especie, double valor) {
            db.exec(QStringLiteral("INSERT INTO CONGEN (fecha, mesero, NombreProducto, cantidad, Especie, BImp, ImpVr, "
                                   "concepto) VALUES (?, ?, 'CORTE', -1, ?, ?, 0, 'Ventas')"),
                    {fecha, mesero, especie, valor});
        };
        historia(QStringLiteral("2026-12-10"), QStringLiteral("ROSA"), QStringLiteral("Efectivo"), 20000);
        historia(QStringLiteral("2026-12-11"), QStringLiteral("ANA"), QStringLiteral("Tarjeta"), 30000);
        historia(QStringLiteral("2026-12-01"), QStringLiteral("ANA"), QStringLiteral("Efectivo"), 99000);  // outside
        Venta(db, 0, QStringLiteral("BETO"), QStringLiteral("SALON"), 15000,
              {{QStringLiteral("Especie"), QStringLiteral("Efectivo")}, {QStringLiteral("NombreProducto"), QStringLiteral("TINTE")}});
        // The newest id is that of the sale just inserted, and the side items need it to hang from
        // that line.
        const qint64 conTinte = Cuenta(QStringLiteral("SELECT MAX(IdComanda) FROM COMANDAS"));
        // Two side items on one line: their costs add up to 1500, and the sale must still count
        // once. A plain join would double it to 30000.
        db.exec(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, COSTO) VALUES (?, 1200), (?, 300)"),
                {conTinte, conTinte});

        // The range ends on the open day: its lines come in, with their side items' cost.
        QStringList filas;
        // The range is given as day/month/year, while the history rows store year-month-day, so
        // the two forms have to be matched inside the call.
        Recordset rs = DAO_Comandas().getRendimientoEstilistaRs(QStringLiteral("10/12/2026"), QStringLiteral("12/12/2026"));
        for (; !rs.Eof(); rs.MoveNext())
            filas << QStringList{rs.Value(QStringLiteral("MESERO")).toString(), vb::CStr(rs.Value(QStringLiteral("EFECTIVO"))),
                                 vb::CStr(rs.Value(QStringLiteral("TARJETA"))), vb::CStr(rs.Value(QStringLiteral("DESCUENTO")))}
                         .join(QLatin1Char('|'));
        // A method without sales gives 0 here, not Null as in the pivot reports. Waiters come in
        // alphabetical order, whichever source their lines come from.
        QCOMPARE(filas, (QStringList{"ANA|0|30000|0", "BETO|15000|0|1500", "ROSA|20000|0|0"}));
        // A range of past days only leaves the open day out.
        QCOMPARE(DAO_Comandas().getRendimientoEstilistaRs(QStringLiteral("10/12/2026"), QStringLiteral("11/12/2026")).RecordCount(),
                 2);
    }
};

TEBRIN_TEST(TestEstadisticasVentas)
#include "tst_EstadisticasVentas.moc"
