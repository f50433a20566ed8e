// The documents of the accounts of third parties, read line by line through the capture
// backend: the settlement receipt of a service supplier (concepts cut at 25 characters,
// the total with its sign reversed, nothing at all for an account without pending rows)
// and the payables list (long names wrapped in capitals, zero accounts left out, the
// decimals setting, the empty list, the invoice printer chosen first).

#include <QtTest>

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/purchasing/DAO_CxPg.h"
#include "data/session/Sesion.h"

namespace {

QStringList Lineas(int documento = 0)
{
    return ImpresionCruda::DocumentosCapturados().value(documento).textos();
}

// The line that starts with the text, or "" when none does.
QString LineaQueEmpieza(const QStringList& lineas, const QString& inicio)
{
    for (const QString& l : lineas)
        if (l.startsWith(inicio)) return l;
    return QString();
}

void Pendiente(TestDb& db, qint32 id, const QString& nombre, double valor, const QString& concepto,
               const QString& fecha = QStringLiteral("2026-03-10"))
{
    db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, NombreProducto, Valor, Fecha, Nombre, Estado, Concepto) "
                           "VALUES (?, 'Cuenta Por Pagar', ?, ?, ?, 'Pendiente', ?)"),
            {id, valor, fecha, nombre, concepto});
}

void Tercero(TestDb& db, qint32 id, const QString& nombre)
{
    db.exec(QStringLiteral("INSERT INTO TERCEROS (IdTercero, IdDocumento, Nombre, proveedor) VALUES (?, ?, ?, 1)"),
            {id, QString::number(9000 + id), nombre});
}

}  // namespace

class TestCuentasTerceros : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        ImpresionCruda::IniciarCaptura({QStringLiteral("COCINA"), QStringLiteral("CAJA")}, QStringLiteral("COCINA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gFechaTrabajoTexto = QStringLiteral("15/03/2026");
        gFacturacionDecimales = false;
        imprimir::cuentaTerceroRs = [](qint32 id, const QString& fecha) { return DAO_CxPg().CuentaTercero(id, fecha); };
        imprimir::deudasTerceros = [] {
            QList<imprimir::DeudaTercero> lista;
            DAO_CxPg cxpg;
            ado::Recordset rs = cxpg.ListaDeudas(false, false, false, false);
            for (; !rs.Eof(); rs.MoveNext())
                if (rs.Value(QStringLiteral("i")).toInt() == 0)
                    lista << imprimir::DeudaTercero{rs.Value(QStringLiteral("NOMBRE")).toString(),
                                                    cxpg.getSaldoTercero(rs.Value(QStringLiteral("IDEMPLEADO")).toInt())};
            return lista;
        };
    }
    void cleanup()
    {
        imprimir::cuentaTerceroRs = nullptr;
        imprimir::deudasTerceros = nullptr;
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gFacturacionDecimales = false;
        gFechaTrabajoTexto.clear();
        db.reset();
    }

    void reciboCuentaTercero()
    {
        const QString de25 = QStringLiteral("Mantenimiento de neveras");  // 24 + "X" below
        Pendiente(*db, 7, QStringLiteral("FRIO SAS"), -12000, de25 + QStringLiteral("X"));
        Pendiente(*db, 7, QStringLiteral("FRIO SAS"), -3000, de25 + QStringLiteral("XY"), QStringLiteral("2026-03-11"));
        Pendiente(*db, 7, QStringLiteral("FRIO SAS"), -500, QStringLiteral("Posterior"), QStringLiteral("2026-03-20"));
        imprimir().CuentaTercero(7, QStringLiteral("FRIO SAS"), QStringLiteral("15/03/2026"));
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
        QCOMPARE(ImpresionCruda::DocumentosCapturados()[0].impresora, QStringLiteral("CAJA"));
        const QStringList l = Lineas();
        QVERIFY2(l.contains(QStringLiteral("Proveedor---> FRIO SAS")), qPrintable(l.join('|')));
        QVERIFY(l.contains(QStringLiteral(" Recibo Cancelacion de Servicios")));
        // 25 characters fit on the row's line; the 26th goes alone to column 7 below.
        // (The currency text does not fit after a full concept: it ends at column 39 below.)
        const int p = int(l.indexOf(LineaQueEmpieza(l, QStringLiteral("10/03 "))));
        QCOMPARE(l.value(p), QStringLiteral("10/03 ") + de25 + QStringLiteral("X"));
        QCOMPARE(l.value(p + 1), vb::FormatCurrency(-12000).rightJustified(39));
        const int i = int(l.indexOf(LineaQueEmpieza(l, QStringLiteral("11/03 "))));
        QCOMPARE(l.value(i), QStringLiteral("11/03 ") + de25 + QStringLiteral("X"));
        QCOMPARE(l.value(i + 2), QStringLiteral("      Y"));
        // The row after the limit date is not listed; the total prints with its sign reversed.
        QVERIFY(LineaQueEmpieza(l, QStringLiteral("20/03")).isEmpty());
        const int t = int(l.indexOf(LineaQueEmpieza(l, QStringLiteral(" Total Cuenta"))));
        QVERIFY2(t >= 0, qPrintable(l.join('|')));
        QCOMPARE(l.value(t + 1), vb::FormatCurrency(15000));
        QVERIFY(l.contains(QStringLiteral("VALOR PAGADO A PROVEEDOR DE SERVICIOS").rightJustified(38)));
    }

    // An account without pending rows prints nothing and leaves no document open.
    void cuentaSinPendientesNoImprime()
    {
        Pendiente(*db, 7, QStringLiteral("FRIO SAS"), -500, QStringLiteral("Posterior"), QStringLiteral("2026-03-20"));
        imprimir().CuentaTercero(7, QStringLiteral("FRIO SAS"), QStringLiteral("15/03/2026"));
        imprimir().CuentaTercero(8, QStringLiteral("NADIE"), QString());
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        QVERIFY(!Printer::DocumentoAbierto());
    }

    void listaCuentasPorPagar()
    {
        Tercero(*db, 11, QStringLiteral("Distribuidora de carnes del Llano"));
        Tercero(*db, 12, QStringLiteral("Abastos"));
        Tercero(*db, 13, QStringLiteral("Cero Pendiente"));
        Tercero(*db, 14, QStringLiteral("Comercializadoraprincipal Ltda"));
        Pendiente(*db, 11, QStringLiteral("x"), -150000, QStringLiteral("Compras y Gastos"));
        Pendiente(*db, 12, QStringLiteral("x"), 20000, QStringLiteral("Prestamo"));
        Pendiente(*db, 13, QStringLiteral("x"), -5000, QStringLiteral("Compras y Gastos"));
        Pendiente(*db, 13, QStringLiteral("x"), 5000, QStringLiteral("Abono compra "));
        Pendiente(*db, 14, QStringLiteral("x"), -1000, QStringLiteral("Compras y Gastos"));
        // The previous document left the kitchen printer and another font in force.
        Printer::setFontSize(18);
        imprimir().listaCxPg();
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
        QCOMPARE(ImpresionCruda::DocumentosCapturados()[0].impresora, QStringLiteral("CAJA"));
        QCOMPARE(Printer::FontSize(), 10.0);
        QCOMPARE(Printer::FontName(), QStringLiteral("Courier 14 CPI"));
        const QStringList l = Lineas();
        const int titulo = int(l.indexOf(QStringLiteral("CUENTAS POR PAGAR").rightJustified(28)));
        QVERIFY2(titulo > 0, qPrintable(l.join('|')));
        QCOMPARE(l.value(titulo + 3), QStringLiteral("PROVEEDOR                    VALOR"));
        // Leading whole words below column 20 on the amount line, the rest wrapped in capitals.
        const QString a = QStringLiteral("Abastos");
        QCOMPARE(LineaQueEmpieza(l, a), a + QString(39 - 6 - a.size(), QLatin1Char(' ')) + QStringLiteral("20.000"));
        const int d = int(l.indexOf(LineaQueEmpieza(l, QStringLiteral("Distribuidora de "))));
        QCOMPARE(l.value(d), QStringLiteral("Distribuidora de").leftJustified(31) + QStringLiteral("-150.000"));
        QCOMPARE(l.value(d + 1), QStringLiteral("CARNES DEL LLANO"));
        // A first word of 20 characters or more: the amount line starts with the amount.
        const int c = int(l.indexOf(QString(33, QLatin1Char(' ')) + QStringLiteral("-1.000")));
        QVERIFY2(c > 0, qPrintable(l.join('|')));
        QCOMPARE(l.value(c + 1), QStringLiteral("COMERCIALIZADORAPRINCIPAL LTDA"));
        QVERIFY(LineaQueEmpieza(l, QStringLiteral("Cero")).isEmpty());
        QCOMPARE(LineaQueEmpieza(l, QStringLiteral("TOTAL")), QStringLiteral("TOTAL") + QString(26, QLatin1Char(' ')) + QStringLiteral("-131.000"));
        QCOMPARE(l.filter(QStringLiteral("TOTAL")).size(), 1);
    }

    void listaConDecimalesYVacia()
    {
        gFacturacionDecimales = true;
        Tercero(*db, 12, QStringLiteral("Abastos"));
        Pendiente(*db, 12, QStringLiteral("x"), 20000.5, QStringLiteral("Prestamo"));
        imprimir().listaCxPg();
        QVERIFY(LineaQueEmpieza(Lineas(), QStringLiteral("Abastos")).endsWith(QStringLiteral("20.000,50")));
        QVERIFY(LineaQueEmpieza(Lineas(), QStringLiteral("TOTAL")).endsWith(QStringLiteral("20.000,50")));

        ImpresionCruda::LimpiarCapturados();
        gFacturacionDecimales = false;
        db->exec(QStringLiteral("DELETE FROM CXPG"));
        imprimir().listaCxPg();
        const QStringList l = Lineas();
        QVERIFY(l.contains(QStringLiteral("PROVEEDOR                    VALOR")));
        QCOMPARE(LineaQueEmpieza(l, QStringLiteral("TOTAL")), QStringLiteral("TOTAL") + QString(33, QLatin1Char(' ')) + QStringLiteral("0"));
    }
};

TEBRIN_TEST(TestCuentasTerceros)
#include "tst_CuentasTerceros.moc"
