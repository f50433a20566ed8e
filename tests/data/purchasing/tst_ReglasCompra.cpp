// The rules of a purchase document's lines: base, total and unit value from the tax,
// the quantity checks, the tax pick, the summary and the proposed Ret. Fuente.

#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/purchasing/ReglasCompra.h"

#include <QtTest>

using namespace ReglasCompra;

namespace {
// Checks the rules of a purchase line by playing the edits a user would make: pick an item, type a
// quantity, pick a tax, type an amount. Each step changes the same Linea and names the column to
// go to next, so the order of the calls matters and the returned column is checked as well as the
// figures. The line keeps its amounts as text; this helper turns them into numbers and gives -1
// for text that is not one. The last tests cover the summary by tax and the proposed withholding.
double N(const QString& t)
{
    return Numero(t).value_or(-1);
}
}  // namespace

class TestReglasCompra : public QObject {
    Q_OBJECT

private slots:
    // Each tax is tried from the base and, for the first two, also from the total; both ways must
    // end in the same three figures.
    void lineas_data()
    {
        QTest::addColumn<QString>("impuesto");
        QTest::addColumn<double>("tasa");
        QTest::addColumn<QString>("vrImp");  // typed when the tax has no rate
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("unitario");
        // 72000 x 1.08 = 77760, and the unit value comes from the base: 72000 / 3 = 24000. The
        // next row goes back with 77760 / 1.08.
        QTest::newRow("tasa 8, base") << "IVA 8" << 8.0 << "" << "3" << "Base Impuesto" << "72000" << 72000.0
                                      << 77760.0 << 24000.0;
        QTest::newRow("tasa 8, total") << "IVA 8" << 8.0 << "" << "3" << "Total" << "77760" << 72000.0 << 77760.0
                                       << 24000.0;
        // A fixed tax counts once for the line, not per unit: 10000 + 500 = 10500. The unit value
        // leaves it out: 10000 / 2 = 5000.
        QTest::newRow("valor fijo, base") << "Consumo" << 0.0 << "500" << "2" << "Base Impuesto" << "10000"
                                          << 10000.0 << 10500.0 << 5000.0;
        QTest::newRow("valor fijo, total") << "Consumo" << 0.0 << "500" << "2" << "Total" << "10500" << 10000.0
                                           << 10500.0 << 5000.0;
        QTest::newRow("excento") << "Excento" << 0.0 << "" << "4" << "Base Impuesto" << "8000" << 8000.0 << 8000.0
                                 << 2000.0;
    }
    void lineas()
    {
        QFETCH(QString, impuesto);
        QFETCH(double, tasa);
        QFETCH(QString, vrImp);
        QFETCH(QString, cantidad);
        QFETCH(QString, columna);
        QFETCH(QString, valor);
        Linea l;
        QCOMPARE(ElegirInsumo(l, "0", "PAPEL", "519530001", "Unidad", "Comun"), QStringLiteral("Cantidad"));
        QCOMPARE(ConfirmarCelda(l, "Cantidad", cantidad, "Comun", false).siguiente, QStringLiteral("Impuesto"));
        // A zero rate alone does not decide the next column: "Consumo" asks for the tax amount
        // first, while "Excento" goes straight to the base.
        const QString siguiente = ElegirImpuesto(l, impuesto, tasa);
        if (!vrImp.isEmpty()) {
            QCOMPARE(siguiente, QStringLiteral("Vr Imp"));
            QCOMPARE(ConfirmarCelda(l, "Vr Imp", vrImp, "Comun", false).siguiente, QStringLiteral("Base Impuesto"));
        } else {
            QCOMPARE(siguiente, QStringLiteral("Base Impuesto"));
        }
        const Edicion e = ConfirmarCelda(l, columna, valor, "Comun", false);
        QVERIFY(e.mensaje.isEmpty());
        QVERIFY(e.confirmada);
        // QTEST compares with the data column of that name. A text that was not a number would
        // arrive as -1 and fail.
        QTEST(N(l.Base), "base");
        QTEST(N(l.Total), "total");
        QTEST(N(l.VrUnitario), "unitario");
    }

    // Under "Simplificado" choosing the item already sets the tax to exempt, so the tax and base
    // columns are skipped and the base equals the typed total.
    void simplificadoVaDeCantidadATotal()
    {
        Linea l;
        ElegirInsumo(l, "1001", "ARROZ", "143010001", "Kilo", "Simplificado");
        QCOMPARE(l.Impuesto, QStringLiteral("Excento"));
        QCOMPARE(l.ImpX, QStringLiteral("True"));
        QCOMPARE(ConfirmarCelda(l, "Cantidad", "2", "Simplificado", false).siguiente, QStringLiteral("Total"));
        QVERIFY(ConfirmarCelda(l, "Total", "5000", "Simplificado", false).confirmada);
        QCOMPARE(N(l.Base), 5000.0);
    }

    void valoresRechazados_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("valor");
        QTest::newRow("cantidad 0") << "" << "Cantidad" << "0";
        QTest::newRow("cantidad vacia") << "" << "Cantidad" << "";
        QTest::newRow("cantidad coma") << "" << "Cantidad" << ",";
        // The quantity is valid here, so the refusal comes from the tax amount itself.
        QTest::newRow("Vr Imp no numerico") << "2" << "Vr Imp" << ",";
        // The unit value is the base divided by the quantity, so an amount cannot be accepted
        // before there is a quantity.
        QTest::newRow("base sin cantidad") << "" << "Base Impuesto" << "1000";
        QTest::newRow("total sin cantidad") << "" << "Total" << "1000";
    }
    void valoresRechazados()
    {
        QFETCH(QString, cantidad);
        QFETCH(QString, columna);
        QFETCH(QString, valor);
        Linea l;
        l.Nombre = QStringLiteral("PAPEL");
        l.Cantidad = cantidad;
        ElegirImpuesto(l, QStringLiteral("Consumo"), 0);
        // A copy from before the edit, to show that a refused value leaves the quantity and the
        // total as they were.
        const Linea antes = l;
        const Edicion e = ConfirmarCelda(l, columna, valor, "Comun", false);
        QCOMPARE(e.mensaje, QStringLiteral("Valor no valido"));
        QVERIFY(!e.confirmada);
        // The next column is the same one, which keeps the user in the cell that was refused.
        QCOMPARE(e.siguiente, columna);
        QCOMPARE(l.Cantidad, antes.Cantidad);
        QCOMPARE(l.Total, antes.Total);
    }

    // A fixed tax left blank is accepted and adds nothing: 1000 + 0 = 1000. Text that is not a
    // number is refused instead, as the rows above show.
    void vrImpVacioCuentaCero()
    {
        Linea l;
        l.Cantidad = QStringLiteral("1");
        ElegirImpuesto(l, QStringLiteral("Consumo"), 0);
        QVERIFY(l.VrImp.isEmpty());
        QVERIFY(ConfirmarCelda(l, "Base Impuesto", "1000", "Comun", false).confirmada);
        QCOMPARE(N(l.Total), 1000.0);
    }

    void resumenSaltaLineasSinNombre()
    {
        Linea a, vacia, b, c;
        a.Nombre = "A";
        a.Impuesto = "IVA 19";
        a.Base = "100";
        a.Total = "119";
        b = a;
        b.Nombre = "B";
        c = a;
        c.Nombre = "C";
        c.Impuesto = "iva 19";  // another name: case counts
        const Resumen r = ResumenImpuestos({a, vacia, b, c});
        // A and B share "IVA 19" and add up to base 200 and tax 2 x (119 - 100) = 38. C forms the
        // second entry, and the unnamed line adds none.
        QCOMPARE(r.entradas.size(), 2);
        QCOMPARE(r.entradas[0].base, 200.0);
        QCOMPARE(r.entradas[0].impuesto, 38.0);
        // The totals run across the entries: 3 x 119 = 357, with a base of 3 x 100 = 300.
        QCOMPARE(r.total, 357.0);
        QCOMPARE(r.baseGravable, 300.0);
        const Resumen vacio = ResumenImpuestos({});
        // Even without lines the summary has one entry, so a caller can read the first without
        // checking.
        QCOMPARE(vacio.entradas.size(), 1);
        QCOMPARE(vacio.total, 0.0);
    }

    void reteFuente()
    {
        // A rate typed 2,5 is kept as 0.025.
        QCOMPARE(ReteFuentePropuesta("Comun", "COMUN", 803331, 0.025), std::optional<double>(20083));
        // One cent less and nothing is proposed, so the limit itself is included. Just above,
        // 803331 x 0.025 = 20083.275 is rounded to 20083.
        QCOMPARE(ReteFuentePropuesta("Comun", "COMUN", 803330.99, 0.025), std::nullopt);
        // Both regimes have to be "Comun", compared without regard to case; either one being
        // "Simplificado" means no proposal.
        QCOMPARE(ReteFuentePropuesta("Comun", "Simplificado", 900000, 0.025), std::nullopt);
        QCOMPARE(ReteFuentePropuesta("Simplificado", "Comun", 900000, 0.025), std::nullopt);
        QCOMPARE(CuentaRetencion(0.035), QStringLiteral("236540001"));
        QCOMPARE(CuentaRetencion(3.5 / 100), QStringLiteral("236540001"));
        QCOMPARE(CuentaRetencion(0.015), QStringLiteral("236540002"));
        // 0.035 and 0.015 have accounts of their own; other rates, here 0.02 and 0, fall to the
        // third.
        QCOMPARE(CuentaRetencion(0.02), QStringLiteral("236540003"));
        QCOMPARE(CuentaRetencion(0), QStringLiteral("236540003"));
    }
};

TEBRIN_TEST(TestReglasCompra)
#include "tst_ReglasCompra.moc"
