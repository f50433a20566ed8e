// The partial close ticket of a cash hand-over: its lines byte for byte, the amounts
// ending at column 39 whatever their length, and the count lines only for a count above 0.

#include <QtTest>

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"

namespace {

// The figures of the worked day: the cash account gives 235.000.
CifrasCierreParcial Dia()
{
    CifrasCierreParcial c;
    c.ventas = {{2, QStringLiteral("Hamburguesa doble especial"), 60000}, {1, QStringLiteral("Agua"), 0}};
    c.compras = {{1, QStringLiteral("Hielo"), 30000}};
    c.saldoInicial = 50000;
    c.ventasEfectivo = 200000;
    c.propinaEfectivo = 10000;
    c.comprasEfectivo = 30000;
    c.traslados = 20000;
    c.pagoProveedoresEfectivo = -15000;
    c.saldoActual = 235000;
    return c;
}

// The label and the amount as the ticket lays them out: the amount ends at column 39.
QString Renglon(const QString& etiqueta, double valor)
{
    const QString t = vb::FormatCurrency(valor);
    return etiqueta.leftJustified(39 - t.size(), QLatin1Char(' ')) + t;
}

}  // namespace

class TestCierreParcial : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
    }
    void cleanup()
    {
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        m_db.reset();
    }

    void conConteo()
    {
        imprimir().CierreParcial(Dia(), 240000);
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QCOMPARE(docs.size(), 1);
        const QStringList l = docs[0].textos();
        QCOMPARE(l.value(0), QStringLiteral("               Cierre Parcial "));
        QVERIFY2(l.value(1).mid(21).startsWith(QStringLiteral("Fecha ")), qPrintable(l.value(1)));
        QCOMPARE(l.value(2), QString(35, QLatin1Char('=')));
        // Names cut to 15; a zero amount shows nothing.
        QCOMPARE(l.value(3),
                 QStringLiteral(" 2  Hamburguesa dob").leftJustified(31) + QStringLiteral("60.000"));
        QCOMPARE(l.value(4).trimmed(), QStringLiteral("1  Agua"));
        QCOMPARE(l.value(6), Renglon(QStringLiteral("TOTAL VENTAS "), 60000));
        const int saldo = int(l.indexOf(Renglon(QStringLiteral("Saldo Incial"), 50000)));
        QVERIFY2(saldo > 0, qPrintable(l.join('\n')));
        QCOMPARE(l.mid(saldo + 1, 7),
                 (QStringList{" ", Renglon("Ventas Efectivo", 200000), Renglon("Ventas Tarjeta", 0),
                              Renglon("Ventas por Facturar", 0), Renglon("Propina Efectivo", 10000),
                              Renglon("Propina Tarjeta", 0), " "}));
        const int actual = int(l.indexOf(Renglon(QStringLiteral("Saldo Actual"), 235000)));
        QVERIFY(actual > saldo);
        QCOMPARE(l.value(actual - 2), Renglon(QStringLiteral("Pago Proveedores Tarjeta"), 0));
        QCOMPARE(l.mid(actual + 1, 3), (QStringList{Renglon("Saldo Registrado", 240000),
                                                    Renglon("Diferencia", 5000), QString(45, '.') + ' '}));
        QCOMPARE(l.value(actual + 5), QString(25, ' ') + QStringLiteral("...."));
    }

    // Without a count the ticket goes from "Saldo Actual" to the dots; a long negative
    // amount still ends at column 39.
    void sinConteo()
    {
        CifrasCierreParcial c = Dia();
        c.saldoActual = -123456789;
        imprimir().CierreParcial(c, 0);
        const QStringList l = ImpresionCruda::DocumentosCapturados().value(0).textos();
        const int actual = int(l.indexOf(Renglon(QStringLiteral("Saldo Actual"), -123456789)));
        QVERIFY2(actual > 0, qPrintable(l.join('\n')));
        QCOMPARE(l.value(actual + 1), QString(45, '.') + ' ');
    }
};

TEBRIN_TEST(TestCierreParcial)
#include "tst_CierreParcial.moc"
