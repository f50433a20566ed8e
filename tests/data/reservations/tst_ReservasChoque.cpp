// Reservations killed at any moment: a creation paid in cash, card and consignment, the
// replacement of its deposit and the fulfilment of another reservation each stand whole
// (reservation, ledger rows, till rows, audit row, outbox rows) or not at all.
#include <QtTest>
#include <memory>

#include "Choque.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/reservations/DAO_Reservas.h"
#include "data/session/Sesion.h"

namespace {

// Runs one job of three reservation operations, kills it at many points and checks the database
// left behind. Reservar does the work, Choque does the killing, and Verificar reopens the file and
// says how many operations stand whole. initTestCase creates reservation 1, keeps a copy of the
// database and runs the job once to count its statements, so it must come before the killing
// slots. Those add the states they saw to one set, which the last of them checks.
const QDate kHoy(2026, 3, 5);

TipoTercero Cliente(const QString& nombre)
{
    TipoTercero t;
    t.Nombre = nombre;
    t.Telefono1 = QStringLiteral("3001234567");
    return t;
}

// Sets the work date and the user that the operations read from globals. Both the job and
// initTestCase call it, so the two work under the same session.
void Preparar()
{
    gFechaTrabajo = kHoy;
    gFechaTrabajoTexto = QStringLiteral("05/03/2026");
    FijarFechaTrabajo(gFechaTrabajo);
    gUsuario.setNombre(QStringLiteral("Ana Ruiz"));
}

// Reservation 1 must already exist, as the last step fulfils it. The new one then gets number 2,
// which is the number Verificar looks for.
void Reservar(const QString&)
{
    Preparar();
    DAO_Reservas r;
    // The three deposits, 10000 + 20000 + 5000 = 35000, give the sum expected after the first
    // operation.
    const qint32 n = r.setNuevaReserva(Cliente(QStringLiteral("luisa prada")), kHoy.addDays(1), QStringLiteral("21:15"),
                                       3, QStringLiteral("B2"), QString(), 10000, 20000, 5000);
    // Replaces the deposit with 8000 in one payment form, so the three ledger rows and two till
    // rows shrink to one of each.
    r.setModificarReserva(n, Cliente(QStringLiteral("luisa prada")), kHoy.addDays(1), QStringLiteral("21:15:00"), 3,
                          QStringLiteral("B2"), QString(), false, 8000, 0, 0);
    r.Cumplir(1, 0);
}
// The name given here is the one passed as text to the Choque calls below; the two must agree.
TEBRIN_TRABAJO_CHOQUE(reservar, Reservar);

}  // namespace

class TestReservasChoque : public QObject {
    Q_OBJECT

    QString m_original;
    QString m_ruta;
    // Outbox rows already there before the job, left by creating reservation 1. They are
    // subtracted so that the counts start at 0.
    qint64 m_salidaBase = 0;

    // How many of the three operations stand whole (0 to 3); a half-written one is fatal.
    int Verificar()
    {
        // Opens its own connection on the file and closes it before judging, so the file is free
        // for the next run.
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        const qint64 reservas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM RESERVAS WHERE IdCodigo = 2"));
        const double abono = Uno(QStringLiteral("SELECT COALESCE(SUM(Abono), 0) FROM RESERVAS WHERE IdCodigo = 2")).toDouble();
        const qint64 cxpg = Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE IdFactura = '2'"));
        const qint64 caja = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = '2'"));
        const qint64 auditoria = Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE IdGenerado = 2"));
        // The expected figures are 0 before the job, 5 after the creation and 12 after the
        // replacement. The fulfilment does not change the count.
        const qint64 salida = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")) - m_salidaBase;
        const QString estado1 = Uno(QStringLiteral("SELECT Estado FROM RESERVAS WHERE IdCodigo = 1")).toString();
        const qint64 cancelados =
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE IdFactura = '1' AND Estado = 'Cancelado'"));
        const qint64 pagos = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = '1' "
                                                   "AND NombreProducto = 'Pago Proveedores'"));
        // SQLite answers a single row "ok" when the file is sound, so a damaged file fails even if
        // the counts happen to fit.
        Recordset integridad = gConexion->Consultar(QStringLiteral("PRAGMA integrity_check"));
        const bool sana = integridad.Fields(0).Value().toString() == QLatin1String("ok");
        gConexion->Cerrar();
        gConexion.reset();

        // Fulfilled means three things at once: the state, the settled ledger row and the till
        // payment. A mix matches neither this nor the next condition and is reported as
        // half-written.
        const bool cumplida = estado1 == QLatin1String("Cumplida") && cancelados == 1 && pagos == 1;
        const bool sinCumplir = estado1 == QLatin1String("Pendiente") && cancelados == 0 && pagos == 0;
        // Stays at -1 unless the counts fit one of the whole states. The operations run in order,
        // so a fulfilment beside an unfinished replacement is rejected too.
        int paso = -1;
        if (reservas == 0 && cxpg == 0 && caja == 0 && auditoria == 0 && salida == 0 && sinCumplir)
            paso = 0;
        else if (reservas == 1 && qRound(abono) == 35000 && cxpg == 3 && caja == 2 && auditoria == 0 && salida == 5 &&
                 sinCumplir)
            paso = 1;
        else if (reservas == 1 && qRound(abono) == 8000 && cxpg == 1 && caja == 1 && auditoria == 1 && salida == 12)
            paso = cumplida ? 3 : (sinCumplir ? 2 : -1);
        // qFatal ends the test program at once, so callers only ever receive 0 to 3.
        if (!sana || paso < 0)
            qFatal("half-written reservation: row %lld abono %.0f cxpg %lld caja %lld audit %lld outbox %lld "
                   "fulfilment %s/%lld/%lld",
                   reservas, abono, cxpg, caja, auditoria, salida, qPrintable(estado1), cancelados, pagos);
        return paso;
    }

    std::unique_ptr<TestDb> m_db;
    int m_sentencias = 0;
    // Gathered across the killing slots. Qt runs them in the order declared, so the last one can
    // judge what they saw together.
    QSet<int> m_vistos;

    // Takes a half-open range of the kill points, from desde up to but not including hasta.
    void Matar(qsizetype desde, qsizetype hasta)
    {
        m_vistos += Choque::MatarEnPasos(QStringLiteral("reservar"), m_ruta, m_original,
                                         Choque::Pasos(m_sentencias).mid(desde, hasta - desde),
                                         [this] { return Verificar(); });
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        m_ruta = m_db->ruta();
        Preparar();
        // Reservation 1, paid by card, waits to be fulfilled.
        QCOMPARE(DAO_Reservas().setNuevaReserva(Cliente(QStringLiteral("Beto")), kHoy, QStringLiteral("20:00"), 2,
                                                QStringLiteral("1"), QString(), 0, 30000, 0),
                 1);
        // Must be read after reservation 1 is written and before the job runs; otherwise its own
        // rows would be counted against the job.
        m_salidaBase = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
        // The copy is taken before the counting run changes the file, so each kill can start from
        // the state with reservation 1 still pending.
        m_original = Choque::GuardarOriginal(*m_db);
        m_sentencias = Choque::ContarSentencias(QStringLiteral("reservar"), m_ruta);
        QVERIFY(m_sentencias > 20);
        // The counting run was not killed, so the three operations must stand. This also proves
        // that Verificar recognises the finished state.
        QCOMPARE(Verificar(), 3);
    }

    // Killed just before and just after each commit, and inside the transactions (in two
    // halves, each within the test time limit).
    void muereEntreSentenciasPrimeraMitad() { Matar(0, Choque::Pasos(m_sentencias).size() / 2); }
    void muereEntreSentenciasSegundaMitad()
    {
        const qsizetype n = Choque::Pasos(m_sentencias).size();
        // Starts where the first half stopped. With 41 points the halves are 0 to 19 and 20 to 40,
        // with no gap or overlap.
        Matar(n / 2, n);
    }

    void muereEnMomentosAlAzar()
    {
        m_vistos += Choque::MatarEnMomentos(QStringLiteral("reservar"), m_ruta, m_original, {3000, 10000, 17000, 24000},
                                            [this] { return Verificar(); });
        // Killed before its last statement the job never ends whole; whole it gave 3 above.
        QVERIFY(m_vistos.contains(0) && m_vistos.contains(1) && m_vistos.contains(2));
    }

    void cleanupTestCase()
    {
        // Verificar leaves the global connection empty, so one has to be put back before the
        // fixture is destroyed.
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
        m_db.reset();
    }
};

TEBRIN_TEST(TestReservasChoque)
#include "tst_ReservasChoque.moc"
