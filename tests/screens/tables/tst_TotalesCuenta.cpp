// The bill totals as the order screen computes them from its lines: discount, tax groups,
// withholdings, tip and delivery charge.
#include <QTest>

#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "screens/tables/TotalesCuenta.h"

using TotalesCuenta::Entrada;
using TotalesCuenta::Linea;
using TotalesCuenta::Resultado;

// QtTest keeps the columns of a data table by meta type, so addColumn() and QFETCH need these
// types declared. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<TotalesCuenta::Linea>)
Q_DECLARE_METATYPE(TotalesCuenta::Entrada)

namespace {

// Labels in row order, so that comparing the lists checks which rows exist and also their
// sequence.
QStringList etiquetas(const Resultado& r)
{
    QStringList l;
    for (const auto& f : r.filas)
        l << f.etiqueta;
    return l;
}

// The first row with the label counts. NaN for a missing label keeps an absent row apart from a
// row worth 0.
double valor(const Resultado& r, const QString& etiqueta)
{
    for (const auto& f : r.filas)
        if (f.etiqueta == etiqueta)
            return f.valor;
    return qQNaN();
}

// Amounts are compared as whole pesos so that floating-point residue cannot fail a test.
qint64 pesos(double v)
{
    return qRound64(v);
}

}  // namespace

// Calcular() is a plain function of the lines and an Entrada, so no database or form is needed. A
// Linea is written as value with tax included, tax, and tax name: {1190, 190, "IVA"} has a base of
// 1000.
class TestTotalesCuenta : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each row of a data table, so the amounts do not depend on
    // settings left by another test.
    void init()
    {
        gFacturacionDecimales = false;
        gRedondearValores = false;
    }

    void filas_data()
    {
        QTest::addColumn<QList<Linea>>("lineas");
        QTest::addColumn<Entrada>("entrada");
        QTest::addColumn<QStringList>("esperadas");

        // The last IVA line is apart from the other two and must still join their group. INC comes
        // first in the result although it comes later in the list, because groups are sorted by
        // name.
        const QList<Linea> dosImpuestos{{1190, 190, "IVA"}, {2380, 380, "IVA"}, {1080, 80, "INC"}, {1190, 190, "IVA"}};
        QTest::newRow("groups by name, base then tax")
            << dosImpuestos << Entrada{}
            << QStringList{"Base INC", "INC", "Base IVA", "IVA", "Total Cuenta"};
        QTest::newRow("a group without tax shows only its base")
            << QList<Linea>{{1000, 0, "EXENTO"}, {1190, 190, "IVA"}} << Entrada{}
            << QStringList{"Base EXENTO", "Base IVA", "IVA", "Total Cuenta"};
        QTest::newRow("a line without tax name hides every base")
            << QList<Linea>{{1190, 190, "IVA"}, {500, 0, ""}} << Entrada{} << QStringList{"Total Cuenta"};
        // Sorting ignores case, grouping does not: the order of equal names is kept.
        QTest::newRow("groups split on case")
            << QList<Linea>{{1190, 190, "IVA"}, {1190, 190, "iva"}} << Entrada{}
            << QStringList{"Base IVA", "IVA", "Base iva", "iva", "Total Cuenta"};

        // Propina is left at its default, which lets Calcular() work out the tip from Servicio, a
        // whole percentage.
        Entrada propina;
        propina.PropinaActiva = true;
        propina.Servicio = 10;
        QTest::newRow("tip rows") << QList<Linea>{{10000, 0, ""}} << propina
                                  << QStringList{"Total Cuenta", "Valor Propina", "Valor Cuenta mas Propina"};
        // Each variant starts as a copy of the one before and changes one field. A row stores its
        // own copy of the Entrada, so changing mostrador later does not touch the row already
        // added.
        Entrada mostrador = propina;
        mostrador.Mostrador = true;
        QTest::newRow("counter sale hides the tip") << QList<Linea>{{10000, 0, ""}} << mostrador
                                                    << QStringList{"Total Cuenta"};
        mostrador.PropinaMostrador = true;
        QTest::newRow("counter sale with tips shown")
            << QList<Linea>{{10000, 0, ""}} << mostrador
            << QStringList{"Total Cuenta", "Valor Propina", "Valor Cuenta mas Propina"};
        // A tip of 0 is a given tip, unlike the default, and so replaces the 10 % of Servicio.
        Entrada cero = propina;
        cero.Propina = 0;
        QTest::newRow("tip of 0 shows no tip") << QList<Linea>{{10000, 0, ""}} << cero << QStringList{"Total Cuenta"};
        Entrada domicilio;
        domicilio.Domicilio = true;
        domicilio.ValorDomicilio = 3000;
        QTest::newRow("delivery without tips")
            << QList<Linea>{{10000, 0, ""}} << domicilio
            << QStringList{"Total Cuenta", "Valor Domiciio", "Valor Cuenta mas Domicilio"};
    }
    void filas()
    {
        QFETCH(QList<Linea>, lineas);
        QFETCH(Entrada, entrada);
        QFETCH(QStringList, esperadas);
        QCOMPARE(etiquetas(TotalesCuenta::Calcular(lineas, entrada)), esperadas);
    }

    // IVA base is 1000 + 2000 = 3000 and its tax 190 + 380 = 570. The total is the plain sum of
    // the lines, 1190 + 2380 + 1080 = 4650, as their values already include tax.
    void basesYTotal()
    {
        const Resultado r = TotalesCuenta::Calcular({{1190, 190, "IVA"}, {2380, 380, "IVA"}, {1080, 80, "INC"}}, {});
        QCOMPARE(pesos(valor(r, "Base IVA")), 3000);
        QCOMPARE(pesos(valor(r, "IVA")), 570);
        QCOMPARE(pesos(valor(r, "Base INC")), 1000);
        QCOMPARE(pesos(r.ValorCuenta), 4650);
    }

    void descuento()
    {
        Entrada e;
        // A whole percentage, unlike the withholding rates, which are fractions. 10 % of 8000 +
        // 4000 is 1200, leaving 10800.
        e.PorcentajeDescuento = 10;
        const Resultado r = TotalesCuenta::Calcular({{8000, 0, ""}, {4000, 0, ""}}, e);
        QCOMPARE(r.filas.first().etiqueta, QStringLiteral("Descuento 10%"));
        QCOMPARE(pesos(r.filas.first().valor), 1200);
        QCOMPARE(pesos(r.ValorDescuento), 1200);
        QCOMPARE(pesos(r.ValorCuenta), 10800);
    }

    // The limit is inclusive: 803330 is not withheld and 803331 is. The third row is above the
    // limit, so only its regime can prevent the withholding.
    void retenciones_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<bool>("retiene");
        QTest::newRow("below the limit") << 803330.0 << "Comun" << false;
        QTest::newRow("at the limit") << 803331.0 << "Comun" << true;
        QTest::newRow("simplified regime") << 900000.0 << "Simplificado" << false;
    }
    void retenciones()
    {
        QFETCH(double, base);
        QFETCH(QString, regimen);
        QFETCH(bool, retiene);
        // The line has no tax, so its value is also the base held against the limit.
        Entrada e;
        e.regimen = regimen;
        e.PorcentajeRteFte = 0.025;
        const Resultado r = TotalesCuenta::Calcular({{base, 0, ""}}, e);
        QCOMPARE(etiquetas(r).contains("Rte. Fuente"), retiene);
    }

    void icaSobreBaseReducida()
    {
        Entrada e;
        // Written in capitals here and as "Comun" in retenciones(): both must withhold, so case
        // does not count.
        e.regimen = "COMUN";
        e.PorcentajeRteFte = 0.025;
        e.PorcentajeIca = 0.01;
        // Base 1 000 000 (1 190 000 with 190 000 of tax): 25 000 withheld, then ICA on
        // 1 165 000 - 190 000 = 975 000.
        const Resultado r = TotalesCuenta::Calcular({{1190000, 190000, "IVA"}}, e);
        // Withholdings are rows with negative values and lower the total. ICA on the full base of
        // 1 000 000 would be 10 000, so the 9750 shows that the 25 000 is taken off first.
        QCOMPARE(pesos(valor(r, "Rte. Fuente")), -25000);
        QCOMPARE(pesos(valor(r, "Rte. ICA")), -9750);
        QCOMPARE(pesos(r.ValorCuenta), 1190000 - 25000 - 9750);
    }

    void propina()
    {
        Entrada e;
        e.PropinaActiva = true;
        e.Servicio = 10;
        // 10 % of the base less taxes, rounded to whole pesos.
        Resultado r = TotalesCuenta::Calcular({{11905, 1905, "IVA"}}, e);
        // The base is 11905 - 1905 = 10000, so the tip is 1000; it is added to the total with tax,
        // giving 12905.
        QCOMPARE(pesos(r.ValorPropina), 1000);
        QCOMPARE(pesos(valor(r, "Valor Cuenta mas Propina")), 12905);
        // A given tip is taken as it is.
        e.Propina = 1234.5;
        r = TotalesCuenta::Calcular({{11905, 1905, "IVA"}}, e);
        // Compared without pesos() to show that the half peso survives: rounding applies to a
        // computed tip, not to a given one.
        QCOMPARE(r.ValorPropina, 1234.5);
        // A counter sale without tips at the counter charges none; with them, the tip.
        e.Propina = -1;
        e.Mostrador = true;
        r = TotalesCuenta::Calcular({{11905, 1905, "IVA"}}, e);
        QVERIFY(!etiquetas(r).contains("Valor Propina"));
        QCOMPARE(pesos(r.ValorPropina), 0);
        e.PropinaMostrador = true;
        r = TotalesCuenta::Calcular({{11905, 1905, "IVA"}}, e);
        QCOMPARE(pesos(r.ValorPropina), 1000);
        e.PropinaMostrador = false;
        // A delivery carries its charge whatever the tip setting says.
        Entrada d;
        // A fresh Entrada, with no tip setting turned on. The charge comes back in ValorPropina,
        // the field that otherwise carries the tip, and 10000 + 3500 gives 13500.
        d.Domicilio = true;
        d.ValorDomicilio = 3500;
        r = TotalesCuenta::Calcular({{10000, 0, ""}}, d);
        QCOMPARE(r.ValorPropina, 3500.0);
        QCOMPARE(pesos(valor(r, "Valor Cuenta mas Domicilio")), 13500);
    }

    // Without lines there are no rows at all, not even "Total Cuenta", and the total is exactly 0.
    void sinLineas()
    {
        const Resultado r = TotalesCuenta::Calcular({}, {});
        QVERIFY(r.filas.isEmpty());
        QCOMPARE(r.ValorCuenta, 0.0);
    }
};

TEBRIN_TEST(TestTotalesCuenta)
#include "tst_TotalesCuenta.moc"
