// A credit sale settled in cash and a customer given to a past invoice, killed at every
// statement: the settlement (account row, till row, their outbox rows) stands whole or
// not at all, and the customer is on every ledger row of the invoice, with its outbox
// rows, or on none.

#include <QtTest>

#include "Choque.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/purchasing/DAO_CxPg.h"

namespace {

// The work that gets killed: settle the credit, then set the customer, in that order, which
// Verificar relies on. Each qFatal stops a run that found nothing to do, so it cannot pass for a
// complete one.
void LiquidarYAsignar(const QString&)
{
    // The fixture inserts the credit without an IdComanda, so the id is read back by invoice
    // number.
    const qint32 id = qint32(Cuenta(QStringLiteral("SELECT IdComanda FROM CXPG WHERE IdFactura = '99'")));
    if (!DAO_CxPg().setCerrarRegistro(id, QStringLiteral("Efectivo"))) qFatal("nothing settled");
    // The 3 is the number of ledger rows the fixture gives invoice 99: two sales and one payment.
    if (Dao_ConGen().setClienteFactura(7, 99, QStringLiteral("14/03/2026")) != 3) qFatal("customer not set");
}
TEBRIN_TRABAJO_CHOQUE(liquidarCredito, LiquidarYAsignar);

}  // namespace

// One complete run of the job gives the number of statements; the job is then killed at chosen
// steps, and Verificar reduces the database left behind to a state of 0, 1 or 2. A mixed state
// ends the test through qFatal.
class TestCreditoChoque : public QObject {
    Q_OBJECT

    QString m_original;
    QString m_ruta;

    // 0: nothing written; 1: settled; 2: settled and the customer set.
    int Verificar()
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        if (Uno(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok")) qFatal("damaged database");
        const qint64 cancelada = Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE Estado = 'Cancelado'"));
        const qint64 caja = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE Concepto = 'Pago Proveedores'"));
        const qint64 salidaCxPg = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = ?"),
                                         {int(DAO_Comunicaciones::TablaCxPg)});
        const qint64 salidaCaja = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = ?"),
                                         {int(DAO_Comunicaciones::TablaComanCyG)});
        const qint64 cliente = Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN WHERE Tercero = '7'"));
        const qint64 salidaLibro = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = ?"),
                                          {int(DAO_Comunicaciones::TablaConGen)});
        // Closed before the verdict, so that no connection of this check stays open when the next
        // run starts.
        gConexion->Cerrar();
        gConexion.reset();
        // The four counts must agree and be 0 or 1. Counts of 1, 1, 1 and 0, a till row without
        // its outbox row, stop here.
        if (cancelada != caja || cancelada != salidaCxPg || cancelada != salidaCaja || cancelada > 1)
            qFatal("half a settlement: %lld paid, %lld till, %lld + %lld outbox", cancelada, caja, salidaCxPg, salidaCaja);
        if ((cliente != 0 && cliente != 3) || salidaLibro != cliente)
            qFatal("customer on %lld ledger rows, %lld outbox rows", cliente, salidaLibro);
        if (cliente == 3 && cancelada == 0) qFatal("customer set before the settlement");
        // Settled with the customer on 3 rows gives 1 + 1 = 2; settled alone gives 1 + 0 = 1.
        return int(cancelada + (cliente == 3 ? 1 : 0));
    }

private slots:
    void muereEnCualquierMomento()
    {
        {
            // The inner block ends the fixture's life before the global work date is cleared.
            TestDb db;
            FijarFechaTrabajo(QDate(2026, 3, 15));
            const QDate ayer(2026, 3, 14);
            for (const char* concepto : {"Ventas", "Ventas", "Caja Recibido"})
                db.exec(QStringLiteral("INSERT INTO CONGEN (concepto, idfactura, NombreProducto, Valor, fecha, idmesa) "
                                       "VALUES (?, '99', 'SOPA', 10000, ?, '4')"),
                        {QString::fromLatin1(concepto), ayer});
            db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, Valor, Fecha, Nombre, Estado, IdFactura, Concepto) "
                                   "VALUES (7, 20000, ?, 'LUCIA MENDEZ', 'Pendiente', '99', 'Consumo Factura N° 99')"),
                    {ayer});
            m_ruta = db.ruta();
            // Kept before the first run of the job, because that run changes the database.
            m_original = Choque::GuardarOriginal(db);

            const int sentencias = Choque::ContarSentencias(QStringLiteral("liquidarCredito"), m_ruta);
            // The server's engine does not count the BEGIN and COMMIT it sends itself.
            QVERIFY2(sentencias > (TestDb::EnServidor() ? 3 : 6), qPrintable(QString::number(sentencias)));
            // The counting run was not killed, so both operations must be there.
            QCOMPARE(Verificar(), 2);
            const QSet<int> vistas = Choque::MatarEnPasos(QStringLiteral("liquidarCredito"), m_ruta, m_original,
                                                          Choque::Pasos(sentencias), [this] { return Verificar(); });
            // Kills must have landed before the settlement and between the two operations;
            // otherwise the steps proved nothing about either boundary.
            QVERIFY(vistas.contains(0) && vistas.contains(1));
            // Verificar leaves gConexion empty, so a connection is put back.
            gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
        }
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
    }
};

TEBRIN_TEST(TestCreditoChoque)
#include "tst_CreditoChoque.moc"
