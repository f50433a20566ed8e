// The receipts of accounts of third parties, read through the capture backend: the voucher
// of a ledger row (its kind of payment named, the row's own title and responsible), the
// voucher from given values, and the paid-off credit sale of a past day (the bill's subtotal
// and customer, the number refused before anything prints when it is not a number).

#include <QtTest>

#include "ErrorOf.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"
#include "data/session/Sesion.h"

namespace {

// Trimmed lines of the first captured document, so that a check can look for an exact text
// whatever its centring. With nothing captured the list is empty.
QStringList Lineas()
{
    QStringList l;
    for (const QString& t : ImpresionCruda::DocumentosCapturados().value(0).textos()) l << t.trimmed();
    return l;
}

}  // namespace

// The vouchers take their data from two places: ReciboCxPg from a CXPG row in the test's database,
// and ReciboVentaCredito from a bill supplied through a replaceable function.
class TestRecibosCuentas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gFechaTrabajoTexto = QStringLiteral("15/03/2026");
        gFacturacionDecimales = false;
        gUsuario.setNombre(QStringLiteral("Ana Ruiz"));
    }
    void cleanup()
    {
        // The function set by the credit sale test refers to locals of that test, so it has to be
        // removed before another one runs.
        imprimir::facturaHistorica = nullptr;
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gUsuario.setNombre(QString());
        gFechaTrabajoTexto.clear();
        db.reset();
    }

    void reciboDeRegistro_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("especie");
        // The codes NC and ND are printed as words; other kinds, such as "Efectivo", go out as
        // they are stored.
        QTest::newRow("nota credito") << "NC" << "ESPECIE: Nota Credito";
        QTest::newRow("nota debito") << "ND" << "ESPECIE: Nota Debito";
        QTest::newRow("medio") << "Efectivo" << "ESPECIE: Efectivo";
    }
    void reciboDeRegistro()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, especie);
        // IdProducto carries the kind of payment in this table, and Supervisor the person
        // responsible.
        db->exec(QStringLiteral("INSERT INTO CXPG (IdComanda, NombreProducto, Valor, Fecha, Nombre, Concepto, IdProducto, "
                                "Supervisor) VALUES (40, 'Abono cuenta', -15000, '2026-03-10', 'CARNES SAS', 'Abono factura 9', "
                                "?, 'pedro')"),
                 {tipo});
        imprimir().ReciboCxPg(40, QString());
        const QStringList l = Lineas();
        QVERIFY2(l.contains(QStringLiteral("ABONO CUENTA")), qPrintable(l.join('|')));
        QVERIFY(l.contains(especie));
        // The sign of the ledger row is kept on this voucher.
        QVERIFY(l.contains(QStringLiteral("VALOR: -15.000")));
        // The row's Supervisor is printed in capitals, not the signed-in user, who is Ana Ruiz.
        QCOMPARE(l.value(l.indexOf(QStringLiteral("RESPONSABLE:")) + 1), QStringLiteral("PEDRO"));
        // Emptied so that the check below speaks only of the call with the missing row 41.
        ImpresionCruda::LimpiarCapturados();
        imprimir().ReciboCxPg(41, QString());  // no such row
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
    }

    void ventaCreditoPagada()
    {
        TipoFactura f;
        f.idmesa = QStringLiteral("4");
        f.lineas = {TipoComanda{}, TipoComanda{}};
        f.valorCuenta = 37000;
        f.cliente.Nombre = QStringLiteral("Lucia Mendez");
        QString pedida;
        // Hands back the prepared bill and notes what was asked for. The expected "99/14/03/2026"
        // is the number 99, a slash and the date, which shows that the text "99" arrived as a
        // number and the date unchanged.
        imprimir::facturaHistorica = [&](qint32 n, const QString&, const QString& fecha) {
            pedida = QString::number(n) + QLatin1Char('/') + fecha;
            return f;
        };
        // The name given here is "OTRO", but the bill has a customer of its own and that one,
        // LUCIA MENDEZ, is expected.
        imprimir().ReciboVentaCredito(QStringLiteral("99"), QStringLiteral("14/03/2026"), QStringLiteral("OTRO"));
        QCOMPARE(pedida, QStringLiteral("99/14/03/2026"));
        const QStringList l = Lineas();
        const int i = l.indexOf(QStringLiteral("CANCELACION DE CUENTA"));
        QVERIFY2(i > 0, qPrintable(l.join('|')));
        // The comparison starts two lines below the title, at the ruler. The 37.000 is the bill's
        // valorCuenta; its two lines are blank and add nothing.
        QCOMPARE(l.mid(i + 2, 6), (QStringList{QString(35, '='), "FACTURA No. 99", "FECHA FACTURA 14/03/2026",
                                               "Valor: 37.000", "A NOMBRE DE:", "LUCIA MENDEZ"}));
        ImpresionCruda::LimpiarCapturados();
        // 99999999999 consists of digits but exceeds 2147483647, the largest 32-bit number, so the
        // conversion fails before a document is begun.
        QCOMPARE(errorOf([] { imprimir().ReciboVentaCredito(QStringLiteral("99999999999"), QStringLiteral("14/03/2026"),
                                                             QString()); }),
                 int(vb::ErrTypeMismatch));
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
    }
};

TEBRIN_TEST(TestRecibosCuentas)
#include "tst_RecibosCuentas.moc"
