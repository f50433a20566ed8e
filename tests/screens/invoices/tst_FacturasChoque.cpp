// The day's voids killed at any statement: a credit invoice with a discount reversed, an
// invoice voided as a staff expense and a return registered, in turn. Each stands whole
// or is absent.

#include "Choque.h"
#include "FixturaFacturas.h"
#include "TestRegistry.h"
#include "screens/invoices/RegistroDevolucion.h"
#include "screens/invoices/ReversionFactura.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Runs three voids in a separate process that is killed at chosen points, while the test process
// checks the database left behind. Anular is the child's whole job, so it sets the session globals
// itself before writing. Its order matters: reversal of 90, staff expense of 91, then the return,
// which makes the number of finished writes tell where the kill fell. Verificar returns that
// number, or aborts on a write that is only partly there.
void Anular(const QString&)
{
    AjustesFacturas();
    ReversionFactura::Reversar(90, 40, true, QStringLiteral("Error de digitacion"));
    ReversionFactura::GastoPersonal(91);
    RegistroDevolucion::Registrar(QStringLiteral("  Sopa"), 1, 8000, QStringLiteral("91"));
}
TEBRIN_TRABAJO_CHOQUE(anular, Anular);

}  // namespace

class TestFacturasChoque : public QObject {
    Q_OBJECT

    QString m_original;
    // Verificar opens this path, so it must be set before the first check.
    QString m_ruta;

    // The three writes done so far (0 to 3), each checked whole.
    int Verificar()
    {
        // Opens the file afresh, as a program starting after the crash would, and closes it again
        // below so that the next child run does not find it held here.
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        if (Uno("PRAGMA integrity_check").toString() != QLatin1String("ok"))
            qFatal("integrity_check failed");
        int hechas = 0;
        const qint64 pendientes = Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 90 AND Estado = 'Pendiente'");
        const qint64 renombradas = Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 90 AND NombreProducto LIKE 'Valor recibido ventas..%'");
        const qint64 auditoria = Cuenta("SELECT COUNT(*) FROM CORRECCIONES WHERE IdFactura = 90");
        const qint64 deuda = Cuenta("SELECT COUNT(*) FROM CXPG WHERE IdFactura = '90'");
        const qint64 descuento = Cuenta("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = '90'");
        const qint64 correo = Cuenta("SELECT COUNT(*) FROM COMUNICACIONES WHERE Campo8 = '90' AND Campo1 = 'Factura Reversada'");
        // Done means both sale lines reopened, the payment renamed, and four audit rows: three
        // changed rows plus the reason. Not started means all of that absent, with debt and
        // discount still there. Any other mix is a broken transaction.
        if (pendientes == 2 && renombradas == 1 && auditoria == 4 && deuda == 0 && descuento == 0 && correo == 1)
            ++hechas;
        else if (!(pendientes == 0 && renombradas == 0 && auditoria == 0 && deuda == 1 && descuento == 1 && correo == 0))
            qFatal("reversal half done: %lld %lld %lld %lld %lld %lld", pendientes, renombradas, auditoria, deuda, descuento,
                   correo);
        const qint64 filas91 = Cuenta("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 91");
        const qint64 rvent = Cuenta("SELECT COUNT(*) FROM RVENT WHERE Concepto = 'Gasto Personal'");
        const qint64 cortesia = Cuenta("SELECT COUNT(*) FROM CORRECCIONES WHERE Estado = 'Enviado Cortesia'");
        // Invoice 91 has two rows, a sale and a payment, but only the sale leaves a row in RVENT
        // and an audit row, so 2 / 0 / 0 must turn into 0 / 1 / 1.
        if (filas91 == 0 && rvent == 1 && cortesia == 1)
            ++hechas;
        else if (!(filas91 == 2 && rvent == 0 && cortesia == 0))
            qFatal("staff expense half done: %lld %lld %lld", filas91, rvent, cortesia);
        const qint64 movimiento = Cuenta("SELECT COUNT(*) FROM movinvhoy WHERE Concepto = 'Devolucion'");
        const qint64 bono = Cuenta("SELECT COUNT(*) FROM CORRECCIONES WHERE Estado = 'Devoluciones'");
        if (movimiento != bono)
            qFatal("return half done: %lld movements, %lld vouchers", movimiento, bono);
        // The two counts are equal here, 0 or 1, so either one adds the return to the total.
        hechas += int(bono);
        gConexion->Cerrar();
        gConexion.reset();
        return hechas;
    }

private slots:
    void muereEnCualquierMomento()
    {
        TestDb db;
        AjustesFacturas();
        db.exec("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto) VALUES ('101', 'Sopa')");
        LineaPagada(90, "7", 10000);
        LineaPagada(90, "7", 5000, "Jugo", "102");
        // Sales of 15000 less the discount of 1000 give the 14000 paid and owed.
        FilaPago(90, "7", -14000, "Valor recibido ventas");
        db.exec("INSERT INTO COMANCYG (NombreProducto, Concepto, Valor, IdFactura, Estado) "
                "VALUES ('Descuentos en Ventas', 'Descuentos en Ventas', 1000, '90', 'Cancelado')");
        db.exec("INSERT INTO CXPG (IdEmpleado, Concepto, Valor, IdFactura, Estado, IdProducto) "
                "VALUES (40, 'Consumo Factura N° 90', 14000, '90', 'Pendiente', 'ND')");
        LineaPagada(91, "8", 8000);
        FilaPago(91, "8", -8000);
        m_ruta = db.ruta();
        // Saved before the counting run, because that run carries out the whole job on m_ruta, as
        // the check for 3 shows.
        m_original = Choque::GuardarOriginal(db);

        const int sentencias = Choque::ContarSentencias(QStringLiteral("anular"), m_ruta);
        QVERIFY(sentencias > 10);
        QCOMPARE(Verificar(), 3);
        // Killed before statements spread over the whole job (each kill restarts a
        // sanitized child: every statement would take too long on a busy machine).
        const int salto = std::max(1, sentencias / 40);
        QList<int> pasos;
        for (int paso = 1; paso <= sentencias; paso += salto) pasos << paso;
        const auto verificar = [this] { return Verificar(); };
        const QSet<int> vistas = Choque::MatarEnPasos(QStringLiteral("anular"), m_ruta, m_original, pasos, verificar);
        // Proves that kills landed before the first write was complete and between the writes;
        // otherwise the checks could pass without having met a partial job.
        QVERIFY(vistas.contains(0) && vistas.contains(1) && vistas.contains(2));
        // The fixed seed gives the same random sequence on each run.
        QRandomGenerator azar(36);
        Choque::MatarAlAzar(QStringLiteral("anular"), m_ruta, m_original, 6, 20000, 300000, verificar, &azar);
        // Verificar leaves gConexion empty.
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
    }
};

TEBRIN_TEST(TestFacturasChoque)
#include "tst_FacturasChoque.moc"
