// Sales history: the consolidations the daily close writes (by area, category, hour,
// table, supplier), discounts counted once per line, bases that are not numbers left out,
// single rows, the cost of the day's sales, the month's sums written once, and the close
// summary's groups with its settings on and off.

#include <QtTest>

#include "FixturaCatalogo.h"
#include "FixturaCierre.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/ledger/DAO_Rvent.h"
#include "platform/vb/VB.h"

using namespace cierre;

namespace {

// The selected columns come back as one text per row, joined by "|" in the order of the SELECT.
// Names sort as text, so among the hour rows "12" comes before "9", and expected lists have to
// follow that order.
QStringList Historia(const QString& concepto)
{
    return filas(QStringLiteral("SELECT NombreProducto, Cantidad, Valor, SubTotal, Fecha, Item FROM RVENT "
                                "WHERE Concepto = ? ORDER BY NombreProducto"),
                 {concepto});
}

// Pointers to the global settings, so that one loop can write them. A setting missing from this
// table would be neither switched on by Ajustes(true) nor put back by cleanup, and its value would
// carry over into the next test.
bool* const kAjustes[] = {
    &gImprimirConsolidadoCierreProductos,
    &gImprimirConsolidadoCierreMesa,
    &gImprimirConsolidadoCierreCategorias,
    &gImprimirConsolidadoCierreCategoriasImpuestos,
    &gImprimirConsolidadoCierreCategoriasDescuentos,
    &gImprimirConsolidadoCierreNegocio,
    &gImprimirConsolidadoCierreNegocioImpuestos,
    &gImprimirConsolidadoCierreNegocioDescuentos,
    &gImprimirConsolidadoCierreCompras,
    &gImprimirConsolidadoComprasProveedores,
    &gImprimirConsolidadoCierreTerceros,
    &gImprimirConsolidadoCierreMedios,
    &gImprimirConsolidadoCierreTraslados,
};

void Ajustes(bool valor)
{
    for (bool* a : kAjustes) *a = valor;
}

// Reads from the cursor's current row to the end. Collecting into a set drops repeats and order,
// so a caller learns which groups are present but not how many rows each one has;
// resumenFilasDeLosGrupos compares the rows themselves.
QSet<int> Grupos(Recordset rs)
{
    QSet<int> g;
    for (; !rs.Eof(); rs.MoveNext()) g << rs.Value(QStringLiteral("identificador")).toInt();
    return g;
}

// A closed day with a row of every kind the summary lists.
void HistoriaCompleta(TestDb& db, const QDate& d = kDia)
{
    // The amounts below are tied together: the tax rows split the sale of 27000 into a base of
    // 22689 and a tax of 4311. The summary tests quote these figures, so changing one here means
    // changing their expected lists.
    rvent(db, QStringLiteral("Anulacion"), QStringLiteral("SOPA"), 1, 9000, d);
    // A courtesy is stored with Valor 0 and its price, 9000, in SubTotal. The code has to be
    // spelled out here to reach that last argument. The summary is expected to show the 9000.
    rvent(db, QStringLiteral("Cortesia - Juan"), QStringLiteral("SOPA"), 1, 0, d, QStringLiteral("101"),
          9000);
    rvent(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 3, 27000, d);
    rvent(db, QStringLiteral("Clasificacion Ventas"), QStringLiteral("Mesas"), 2, 27000, d);
    rvent(db, QStringLiteral("Ventas por Categoria"), QStringLiteral("PLATOS"), 3, 27000, d);
    rvent(db, QStringLiteral("Impuesto por Categoria Iva 19"), QStringLiteral("PLATOS"), 3, 4311, d, {},
          22689);
    rvent(db, QStringLiteral("Descuento por Categoria"), QStringLiteral("PLATOS"), 1, 1000, d);
    rvent(db, QStringLiteral("Ventas por Area de Preparacion"), QStringLiteral("COCINA"), 3, 27000, d);
    rvent(db, QStringLiteral("Impuestos por Area Iva 19"), QStringLiteral("COCINA"), 3, 4311, d, {}, 22689);
    rvent(db, QStringLiteral("Descuento por Area"), QStringLiteral("COCINA"), 1, 1000, d);
    rvent(db, QStringLiteral("Compras y Gastos"), QStringLiteral("PAPA"), 5, 10000, d,
          QStringLiteral("20010001"));
    rvent(db, QStringLiteral("Egresos Terceros"), QStringLiteral("Factura 9"), 1, 10000, d);
    // Money handed over is stored negative here, and so is the "Valor recibido ventas" row further
    // down.
    rvent(db, QStringLiteral("ENTREGAR EFECTIVO"), QStringLiteral("Banco"), 1, -50000, d);
    // Two rows share this concept: one named after the means of payment, the other named like the
    // concept itself. Both carry 1000, and the summary's group 7 is expected to list just the
    // first.
    rvent(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Efectivo"), 1, 1000, d);
    rvent(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"), 1, 1000, d);
    rvent(db, QStringLiteral("Pago Proveedores"), QStringLiteral("Proveedor Uno"), 1, 20000, d);
    rvent(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), 1, -27000, d);
    rvent(db, QStringLiteral("Impuestos Recibidos"), QStringLiteral("Iva 19"), 3, 4311, d);
    // Opening balance plus income gives the closing balance: 100000 + 27000 = 127000.
    // resumenDeUnRango opens the following day with that same 127000.
    rvent(db, QStringLiteral("Efectivo"), QStringLiteral("Saldo Inicial"), 1, 100000, d, {});
    rvent(db, QStringLiteral("Efectivo"), QStringLiteral("Ingresos Efectivo"), 1, 27000, d, {});
    rvent(db, QStringLiteral("Ocupacion"), QStringLiteral("Comensales Hoy"), 4, 0, d, {});
    rvent(db, QStringLiteral("Efectivo"), QStringLiteral("Nuevo Saldo"), 1, 127000, d, {});
}

}  // namespace

// QtTest runs the private slots as separate tests, apart from cleanup. Neither the DAO nor filas
// takes a database argument, so a test declares its TestDb and Dia before it uses them. Expected
// lists are compared whole, so an extra row fails a test just as a missing one does.
class TestDAO_Rvent : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each test function, including one that a failed QCOMPARE left early.
    // That is why the reset sits here and not at the end of the tests that switch settings on: the
    // settings are globals and outlive the test.
    void cleanup() { Ajustes(false); }

    void consolidacionesDelDia()
    {
        TestDb db;
        Dia dia;
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("SOPA"), 10000, 1,
                          QStringLiteral("PLATOS"));
        // JUGO has neither category nor area. Its sale must still be consolidated, under a row
        // whose name reads NULL, rather than drop out of the totals.
        fixtura::producto(db, QStringLiteral("102"), QStringLiteral("JUGO"), 5000, 1, QString(), QString());
        // Invoice 7 has two discount rows; its second line's base is not a number.
        venta(db, QStringLiteral("101"), QStringLiteral("12:10:00"), QStringLiteral("15"), 10000, 2,
              QStringLiteral("COCINA"), 7563.0, 1437, 7);
        // The base is text with a thousands point and a decimal comma, so it does not count as a
        // number. The line still adds its 5000 to the sales by area, category, hour and table, but
        // its tax of 798 must not reach the tax rows.
        venta(db, QStringLiteral("102"), QStringLiteral("12:40:00"), QStringLiteral("15"), 5000, 1, QString(),
              QStringLiteral("4.201,68"), 798, 7);
        venta(db, QStringLiteral("101"), QStringLiteral("9:05:00"), QStringLiteral("20"), 6000, 1,
              QStringLiteral("COCINA"), 5042.0, 958, 8);
        // A payment row, not a sale: -21000 offsets the three sales of 10000, 5000 and 6000. If
        // its concept were not filtered out, it would pull COCINA, hour 9 and table 20 below zero.
        venta(db, QStringLiteral("101"), QStringLiteral("9:20:00"), QStringLiteral("20"), -21000, 1,
              QStringLiteral("COCINA"), 0.0, 0, 8, QStringLiteral("Iva 19"), QStringLiteral("Caja Recibido"));
        caja(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"),
             QStringLiteral("Efectivo"), 1000, QStringLiteral("7"));
        // The second discount row of invoice 7. A plain join of sale lines with discount rows
        // would now return the SOPA line twice and double its figures.
        caja(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Retencion Fuente"),
             QStringLiteral("Efectivo"), 300, QStringLiteral("7"));
        // A purchase that shares invoice 8's number is no discount of it.
        caja(db, QStringLiteral("Compras y Gastos"), QStringLiteral("PAPA"), QStringLiteral("Efectivo"),
             11900, QStringLiteral("8"), QStringLiteral("Factura 99"), 1900, QStringLiteral("5"));
        caja(db, QStringLiteral("Compras y Gastos"), QStringLiteral("CEBOLLA"), QStringLiteral("Tarjeta"),
             1000, QStringLiteral("8"), QStringLiteral("Factura 99"), 0, QStringLiteral("5"));

        // These calls read the sales and till rows inserted above, so they have to come after
        // them. No call is named after the tables; the "Ventas Mesa" rows checked below are
        // written by one of these five.
        DAO_Rvent r;
        r.setVentasAreaCategoria();
        r.setDescuentosAreaCategoria();
        r.setImpuestosAreaCategoria();
        r.setVentasHora();
        r.setComprasProveedor();

        const QString f = QStringLiteral("2026-03-15");
        // COCINA adds the two SOPA lines: quantity 2 + 1 = 3 and value 10000 + 6000 = 16000.
        QCOMPARE(Historia(QStringLiteral("Ventas por Area de Preparacion")),
                 QStringList({"COCINA|3|16000||" + f + "|202", "NULL|1|5000||" + f + "|202"}));
        QCOMPARE(Historia(QStringLiteral("Ventas por Categoria")),
                 QStringList({"NULL|1|5000||" + f + "|203", "PLATOS|3|16000||" + f + "|203"}));
        // One line of invoice 7 with a numeric base, counted once despite two discount rows.
        QCOMPARE(Historia(QStringLiteral("Descuento por Area")),
                 QStringList({"COCINA|1|1000|9000|" + f + "|67"}));
        // The figures agree with the line's own amounts: base 7563 + tax 1437 = 9000, which is
        // 1000 less than the 10000 sold. Invoice 8 has no discount row, and its 5042 + 958 already
        // equals its 6000, so it adds nothing.
        QCOMPARE(Historia(QStringLiteral("Descuento por Categoria")),
                 QStringList({"PLATOS|1|1000|9000|" + f + "|68"}));
        // Here the quantity counts lines, not units: 2, although three portions were sold. Tax is
        // 1437 + 958 = 2395 and base is 7563 + 5042 = 12605. The tax name is part of the concept,
        // so another tax would be looked up under another concept.
        QCOMPARE(Historia(QStringLiteral("Impuestos por Area Iva 19")),
                 QStringList({"COCINA|2|2395|12605|" + f + "|67"}));
        QCOMPARE(Historia(QStringLiteral("Impuesto por Categoria Iva 19")),
                 QStringList({"PLATOS|2|2395|12605|" + f + "|68"}));
        // The hour is taken without padding, so "9:05:00" gives "9". Hour 12 joins both lines of
        // invoice 7: 10000 + 5000 = 15000.
        QCOMPARE(Historia(QStringLiteral("Ventas Hora")),
                 QStringList({"12||15000||" + f + "|200", "9||6000||" + f + "|200"}));
        QCOMPARE(Historia(QStringLiteral("Ventas Mesa")),
                 QStringList({"15||15000||" + f + "|201", "20||6000||" + f + "|201"}));
        // Purchases stay one row per till row, even with the same invoice and supplier. SubTotal
        // is the amount less its tax: 11900 - 1900 = 10000, and 1000 - 0 = 1000. Both rows have
        // the same name, so Valor is what gives them a fixed order.
        QCOMPARE(
            filas(QStringLiteral("SELECT NombreProducto, Cantidad, Valor, SubTotal, Tercero, Item FROM RVENT "
                                 "WHERE Concepto = 'Egresos Terceros' ORDER BY Valor")),
            QStringList({"Factura 99|1|1000|1000|5|201", "Factura 99|1|11900|10000|5|201"}));
    }

    void unaFilaYCostoDeVentas()
    {
        TestDb db;
        Dia dia;
        DAO_Rvent r;
        TipoRvent t;
        t.Concepto = QStringLiteral("Clasificacion Ventas");
        t.cantidad = 3;
        t.valor = 45000.5;
        t.SubTotal = 37815;
        t.Fecha = QDate(2020, 1, 1);  // not the row's date: the business date is
        t.Codigo = QStringLiteral("X1");
        // The second argument ends up in Item. The product name was not set in t and is expected
        // back as a single space.
        r.RegistrarRvent(t, 47.2);
        // Hora depends on when the test runs, so just its length is compared; 8 characters fit
        // hh:mm:ss.
        QCOMPARE(
            filas(QStringLiteral("SELECT NombreProducto, Cantidad, Valor, SubTotal, Fecha, Item, Codigo, "
                                 "length(Hora) FROM RVENT")),
            QStringList({" |3|45000.5|37815|2026-03-15|47.2|X1|8"}));

        fixtura::insumo(db, QStringLiteral("101"), QStringLiteral("SOPA"), 1, 2500);
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 2, 20000);
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 2, 20000, kDia.addDays(-1));
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("SIN INSUMO"), 1, 1000, kDia,
              QStringLiteral("999"));
        // The cost stored is the unit cost 2500, not 2500 times the 2 sold. Yesterday's row and
        // the code without a stock item must keep 0, which shows that the update is limited to the
        // business date and to codes it can match.
        r.ActualizarCostoVentas();
        QCOMPARE(
            filas(QStringLiteral(
                "SELECT Codigo, Fecha, Costo FROM RVENT WHERE Concepto = 'Ventas' ORDER BY Fecha, Codigo")),
            QStringList({"101|2026-03-14|0", "101|2026-03-15|2500", "999|2026-03-15|0"}));
    }

    void cierreDelMesUnaVez()
    {
        TestDb db;
        Dia dia;
        // The February rows sit on the first and last day of the month, and the next one on March
        // 1st, so a limit that is off by one day changes the sums.
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 2, 20000, QDate(2026, 2, 1));
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 1, 10000, QDate(2026, 2, 28));
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 5, 50000, QDate(2026, 3, 1));
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 7, 70000, QDate(2025, 12, 31));
        DAO_Rvent r;
        // Month 0 of year 0 must write nothing and raise no error.
        r.setCierreMes(0, 0);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM RVMES")), 0);
        // A partial and a final close of the 1st both close February: it stands once.
        r.setCierreMes(2, 2026);
        r.setCierreMes(2, 2026);
        r.setCierreMes(12, 2025);
        // February adds 2 + 1 = 3 units and 20000 + 10000 = 30000, dated on the last day of the
        // month. A second write would show as a repeated row or as doubled sums.
        QCOMPARE(
            filas(QStringLiteral(
                "SELECT CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CODIGO FROM RVMES ORDER BY FECHA")),
            QStringList({"Ventas|SOPA|7|70000|2025-12-31|101", "Ventas|SOPA|3|30000|2026-02-28|101"}));
    }

    void resumenSinAjustesSoloGruposFijos()
    {
        TestDb db;
        Dia dia;
        HistoriaCompleta(db);
        DAO_Rvent r;
        // DatosCierre takes both texts by reference and rewrites them as yyyy/MM/dd. An empty
        // second date becomes the first, which asks for a single day.
        QString f1 = QStringLiteral("15/03/2026"), f2;
        Ajustes(false);
        QCOMPARE(Grupos(r.DatosCierre(f1, f2)), QSet<int>({-1, 0, 7, 10, 11, 12, 13}));
        QCOMPARE(f1, QStringLiteral("2026/03/15"));
        QCOMPARE(f2, QStringLiteral("2026/03/15"));

        Ajustes(true);
        // f1 now holds the rewritten form, so this run also covers that format as input. f2 is
        // emptied again to repeat the single-day case.
        f2.clear();
        QCOMPARE(Grupos(r.DatosCierre(f1, f2)),
                 QSet<int>({-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    }

    void resumenFilasDeLosGrupos()
    {
        TestDb db;
        Dia dia;
        HistoriaCompleta(db);
        DAO_Rvent r;
        QString f1 = QStringLiteral("2026/03/15"), f2 = f1;
        QStringList todas;
        for (Recordset rs = r.DatosCierre(f1, f2); !rs.Eof(); rs.MoveNext())
            todas << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(texto(rs.Fields(0).Value()), texto(rs.Value(QStringLiteral("CANT"))),
                              texto(rs.Value(QStringLiteral("Concepto"))),
                              texto(rs.Value(QStringLiteral("VAL"))),
                              texto(rs.Value(QStringLiteral("identificador"))));
        // The list is not sorted first, so the order of the rows is checked too. Stored rows
        // change on the way: the courtesy keeps just the text after the dash, "Comensales Hoy"
        // moves from Ocupacion to Efectivo, and "Nuevo Saldo" becomes "Saldo al Cierre".
        QCOMPARE(todas, QStringList(
                            {"SOPA|1|Anulacion|9000|-1", "SOPA|1| Juan|9000|0",
                             "Efectivo|1|Descuentos en Ventas|1000|7", "Iva 19|3|Impuestos Recibidos|4311|10",
                             "Comensales Hoy|4|Efectivo|0|11", "Ingresos Efectivo|1|Efectivo|27000|11",
                             "Saldo Inicial|1|Efectivo|100000|12", "Saldo al Cierre|1|Efectivo|127000|13"}));

        // Category in its tax and discount form: no sales rows of the category.
        gImprimirConsolidadoCierreCategorias = true;
        gImprimirConsolidadoCierreCategoriasImpuestos = true;
        gImprimirConsolidadoCierreCategoriasDescuentos = true;
        QStringList grupo3;
        for (Recordset rs = r.DatosCierre(f1, f2); !rs.Eof(); rs.MoveNext())
            if (rs.Value(QStringLiteral("identificador")).toInt() == 3)
                grupo3 << rs.Fields(0).Value().toString() + QLatin1Char('|') +
                              rs.Value(QStringLiteral("Concepto")).toString() + QLatin1Char('|') +
                              texto(rs.Value(QStringLiteral("VAL")));
        grupo3.sort();
        // The one stored tax row gives two lines, its SubTotal as base and its Valor as tax. The
        // category's sales row of 27000 must be absent, since 22689 + 4311 already adds up to it.
        QCOMPARE(grupo3, QStringList({"-BASE Iva 19|PLATOS|22689", "-VALOR Iva 19|PLATOS|4311",
                                      "Descuento|PLATOS|1000"}));
    }

    void resumenDeUnRango()
    {
        TestDb db;
        Dia dia;
        HistoriaCompleta(db, kDia);
        rvent(db, QStringLiteral("Efectivo"), QStringLiteral("Saldo Inicial"), 1, 127000, kDia.addDays(1),
              {});
        rvent(db, QStringLiteral("Efectivo"), QStringLiteral("Ingresos Efectivo"), 1, 3000, kDia.addDays(1),
              {});
        rvent(db, QStringLiteral("Efectivo"), QStringLiteral("Nuevo Saldo"), 1, 130000, kDia.addDays(1), {});
        DAO_Rvent r;
        QString f1 = QStringLiteral("15/03/2026"), f2 = QStringLiteral("16/03/2026");
        QStringList caja;
        for (Recordset rs = r.DatosCierre(f1, f2); !rs.Eof(); rs.MoveNext())
            if (rs.Value(QStringLiteral("identificador")).toInt() >= 11)
                caja << texto(rs.Fields(0).Value()) + QLatin1Char('|') +
                            texto(rs.Value(QStringLiteral("VAL")));
        // Over a range the income is summed, 27000 + 3000 = 30000, but balances are not: the
        // opening one comes from the first day and the closing one from the last. They still
        // agree: 100000 + 30000 = 130000.
        QCOMPARE(caja, QStringList({"Comensales Hoy|0", "Ingresos Efectivo|30000", "Saldo Inicial|100000",
                                    "Saldo al Cierre|130000"}));

        QString malo = QStringLiteral("no es fecha"), vacio;
        try {
            // If the call returns, QFAIL ends the test as failed. Number 13 is Visual Basic's type
            // mismatch, which callers can tell apart by its number.
            r.DatosCierre(malo, vacio);
            QFAIL("a text that is not a date must raise");
        } catch (const vb::Error& e) {
            QCOMPARE(e.Number(), 13);
        }
    }
};

// Q_OBJECT is used inside a .cpp, so the moc output has to be included here, after the class it
// refers to.
TEBRIN_TEST(TestDAO_Rvent)
#include "tst_DAO_Rvent.moc"
