// A day's cash registrations killed at every statement and at random moments: the opening
// count that sets the opening cash, an approved hand-over of ten count lines and a cash
// transfer each stand whole (rows, outbox rows, e-mail requests, opening cash) or not at all.

#include <QRandomGenerator>
#include <QtTest>

#include "Choque.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/till/FrmEntregaDCaja.h"
#include "screens/till/TrasladoEfectivo.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/Variables.h"
#include "data/ledger/DAO_EntrEfectivo.h"
#include "platform/vb/VB.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"

namespace {

// The three registrations run in a fixed order, and Verificar relies on it: each state it accepts
// is a prefix of this sequence, so reordering or adding a step means changing its expected counts
// too.
void Registros(const QString&)
{
    gUsuario = clsUsuario();
    gUsuario.setNombre(QStringLiteral("CAJERA"));
    gEmailEntregaDeCaja = true;
    ServiciosCompras::RegistrarServiciosCaja();
    const QDate fecha = FechaTrabajo::Leer();

    // Two notes of 50.000 make 100.000, given as text in the line and as a number in the total.
    // With fijarSaldo set, the opening cash moves from the seeded 50000 to 100000, which is how
    // state 1 differs from state 0 in the balance.
    EntregaCaja apertura;
    apertura.lineas = {{QStringLiteral("50.000"), QStringLiteral("2"), QStringLiteral("100.000")}};
    apertura.total = 100000;
    apertura.fecha = fecha;
    apertura.apertura = true;
    apertura.fijarSaldo = true;
    DAO_EntrEfectivo().Registrar(apertura);

    // One unit of each of the ten denominations, so a line's amount equals its denomination and
    // the total is their plain sum. fijarSaldo is not set here, and the opening cash is expected
    // to stay at 100000.
    EntregaCaja entrega;
    for (int i = 0; i < 10; ++i) {
        const qint32 d = FrmEntregaDCaja::Denominacion(i);
        entrega.lineas << LineaConteo{vb::Format(d, QStringLiteral("###,###,###")), QStringLiteral("1"),
                                      vb::Format(d, QStringLiteral("###,###,###"))};
        entrega.total += d;
    }
    entrega.aprueba = QStringLiteral("LUIS");
    entrega.fecha = fecha;
    DAO_EntrEfectivo().Registrar(entrega);

    // A refused transfer comes back as false; throwing keeps the job from ending as if all three
    // steps had been done.
    if (!TrasladoEfectivo::Registrar(QStringLiteral("RECIBIR EFECTIVO"), 20000, QStringLiteral("20.000"),
                                     QStringLiteral("Cambio")))
        throw vb::Error(vb::ErrDatabase, QStringLiteral("traslado no registrado"));
}
// The name registered here must match the "entregas" string passed to the Choque calls below.
TEBRIN_TRABAJO_CHOQUE(entregas, Registros);

}  // namespace

// The test counts the job's statements, kills it at chosen steps and then at random moments, and
// has Verificar reduce whatever the database holds to a state from 0 to 3.
class TestEntregaChoque : public QObject {
    Q_OBJECT

    QString m_original;
    QString m_ruta;

    void Abrir()
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        Recordset ic = Conexion().Consultar(QStringLiteral("PRAGMA integrity_check"));
        if (ic.Fields(0).toString() != QLatin1String("ok"))
            qFatal("integrity_check: %s", qPrintable(ic.Fields(0).toString()));
    }
    void Cerrar()
    {
        gConexion->Cerrar();
        gConexion.reset();
    }

    // 0: nothing; 1: the opening count; 2: and the hand-over; 3: and the transfer.
    int Verificar()
    {
        Abrir();
        const qint64 filas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM ENTREFECTIVO"));
        const qint64 salida =
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Servicio = 2 AND Tabla = 18"));
        const qint64 correos =
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Servicio = 4 AND Tabla = 18"));
        const qint64 saldo =
            Cuenta(QStringLiteral("SELECT Valor FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        const qint64 traslados =
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE Concepto = 'Traslado Efectivo'"));
        const qint64 salida9 = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 9"));
        // The opening count writes 17 rows and the hand-over 26 more, each with its own outbox row
        // (17 + 26 = 43), plus one e-mail request per registration. Any other mix leaves -1.
        int estado = -1;
        if (filas == 0 && salida == 0 && correos == 0 && saldo == 50000)
            estado = 0;
        else if (filas == 17 && salida == 17 && correos == 1 && saldo == 100000)
            estado = 1;
        else if (filas == 17 + 26 && salida == 43 && correos == 2 && saldo == 100000)
            estado = 2;
        // qFatal ends the run at once; QVERIFY returns without a value and cannot be used in a
        // function returning int.
        if (estado < 0)
            qFatal("half a hand-over: %lld rows, %lld outbox rows, %lld e-mails, opening cash %lld", filas,
                   salida, correos, saldo);
        // A transfer is one row with two outbox rows. The remainder is tested separately because
        // integer division would hide a lone outbox row: 1 / 2 gives 0, matching zero transfers.
        if (traslados != salida9 / 2 || salida9 % 2 != 0 || traslados > 1 || (traslados == 1 && estado != 2))
            qFatal("half a transfer: %lld rows, %lld outbox rows", traslados, salida9);
        Cerrar();
        return estado + int(traslados);
    }

private slots:
    void entregas()
    {
        TestDb db;
        FijarFechaTrabajo(QDate(2026, 3, 14));
        db.exec(
            QStringLiteral("UPDATE COMANDAS SET Valor = 50000 WHERE NombreProducto = 'Registro de Control'"));
        m_ruta = db.ruta();
        // Copied after the update above, so the original already holds the 50000 that state 0
        // requires.
        m_original = Choque::GuardarOriginal(db);

        const int sentencias = Choque::ContarSentencias(QStringLiteral("entregas"), m_ruta);
        QVERIFY(sentencias > 10);
        QCOMPARE(Verificar(), 3);
        // Every statement of the transfer at the end, a sample of the hand-overs before it
        // (a kill anywhere inside a hand-over leaves the state before it).
        const int salto = qMax(1, (sentencias - 24) / 30);
        QList<int> pasos;
        for (int paso = 1; paso <= sentencias; paso += paso < sentencias - 24 ? salto : 1) pasos << paso;
        const auto verificar = [this] { return Verificar(); };
        const QSet<int> vistos = Choque::MatarEnPasos(QStringLiteral("entregas"), m_ruta, m_original, pasos, verificar);
        // The sampled kills must have produced each unfinished state, otherwise the stride skipped
        // a whole registration; state 3 is not demanded.
        for (int e = 0; e < 3; ++e) QVERIFY(vistos.contains(e));
        // The fixed seed draws the same numbers on each run.
        QRandomGenerator azar(38);
        Choque::MatarAlAzar(QStringLiteral("entregas"), m_ruta, m_original, 4, 20000, 400000, verificar, &azar);
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
    }
};

TEBRIN_TEST(TestEntregaChoque)
#include "tst_EntregaChoque.moc"
