// The reservation store: numbering, creation with its deposit rows, modification (added
// or replaced deposit) with its audit row, loading with the deposit by means, fulfilment
// and its reversal, all-or-nothing writes; and the lists the screens read.
#include <QtTest>
#include <memory>

#include "ErrorOf.h"
#include "FilaUnida.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/reservations/DAO_Reservas.h"
#include "platform/ado/Connection.h"
#include "data/session/Sesion.h"

namespace {

// The business day of these tests. Expected texts such as 05/03/2026 and 2026-03-05 spell it out,
// so moving it means changing them as well.
const QDate D(2026, 3, 5);

// Sets just the name and the first telephone; the remaining fields, the key among them, keep the
// defaults of TipoTercero.
TipoTercero Cliente(const QString& nombre, const QString& telefono = QStringLiteral("3001234567"))
{
    TipoTercero t;
    t.Nombre = nombre;
    t.Telefono1 = telefono;
    return t;
}

// The day/month/year form used for the global date text, 05/03/2026 for D.
QString Corta(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// Runs DAO_Reservas on a new database per test. Reservations come from two sources: the DAO's own
// calls, which also write the deposit rows in CXPG and COMANCYG, and fila(), which inserts a bare
// RESERVAS row. Results are read back by SQL or through the DAO. The tests share the global
// business date, the signed-in user and the date notice, which init() and cleanup() set and clear
// around each one.
class TestReservas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

    // Inserts past the DAO, so a deposit given here has no ledger or till row behind it; some
    // tests rely on exactly that. The time is stored as written, with or without seconds, and any
    // state or registration day can be set. The bound values follow the column order, not the
    // parameter order.
    void fila(qint32 id, const QDate& registro, const QDate& dia, const QString& hora, const QString& estado,
              double abono = 0, const QString& nombre = QStringLiteral("Cliente"))
    {
        db->exec(QStringLiteral("INSERT INTO RESERVAS (IdCodigo, Fecha, Nombre, Telefono, \"Fecha Reserva\", Hora, "
                                "Personas, Mesa, Abono, Detalles, Especie, Estado, IdTercero) "
                                "VALUES (?, ?, ?, '300', ?, ?, 2, '1', ?, 'nota', 'Ninguno', ?, 0)"),
                 {id, registro, nombre, dia, hora, abono, estado});
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        gFechaTrabajo = D;
        gFechaTrabajoTexto = Corta(D);
        FijarFechaTrabajo(gFechaTrabajo);
        // This name is expected later as Responsable in the audit row.
        gUsuario.setNombre(QStringLiteral("Ana Ruiz"));
    }
    void cleanup()
    {
        // The notice may hold a lambda that refers to a local variable of a finished test.
        // Clearing it here, where Qt Test also arrives after a failed check, keeps a later date
        // change from calling it.
        FechaTrabajo::aviso() = {};
        gUsuario.setNombre(QString());
        db.reset();
    }

    void crearYAbonar()
    {
        // Number 6 is taken beforehand so that the new reservation has to be 7, one above the
        // highest.
        fila(6, D, D, QStringLiteral("20:00"), QStringLiteral("Pendiente"));
        DAO_Reservas r;
        // The last three arguments are cash, card and consignment, in that order; here 40.000 goes
        // on the card.
        const qint32 n = r.setNuevaReserva(Cliente(QStringLiteral("  luisa prada "), QStringLiteral(" 3105551234 ")),
                                           D.addDays(1), QStringLiteral("21:15"), 3, QStringLiteral("B2"),
                                           QStringLiteral("cumpleaños"), 0, 40000, 0);
        QCOMPARE(n, 7);
        // Name and telephone are trimmed but, unlike a delivery customer's, the name keeps its
        // lower case.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Nombre, Telefono, Hora, Abono, Especie, "
                                          "Estado, Fecha FROM RESERVAS WHERE IdCodigo = 7")),
                 QStringLiteral("luisa prada|3105551234|21:15|40000.0|Tarjeta|Pendiente|2026-03-05"));
        // The ledger holds the deposit as a negative value, with the means in IdProducto. The
        // concept names the day reserved for, 6 March, not the day of payment.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Valor, IdProducto, Concepto, Estado FROM CXPG "
                                          "WHERE IdEmpleado = 1 AND IdFactura = '7'")),
                 QStringLiteral("-40000.0|Tarjeta|Abono Reserva 06/03/2026|Pendiente"));
        // The till row carries the same amount with a positive sign, and a card deposit gets one
        // too.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Valor, Mesero FROM COMANCYG WHERE IdFactura = '7'")),
                 QStringLiteral("40000.0|CENTRAL RESERVAS 1"));

        // Adding 10.000 cash from the consultation tab.
        r.setModificarReserva(7, Cliente(QStringLiteral("luisa prada")), D.addDays(1), QStringLiteral("21:15:00"), 3,
                              QStringLiteral("B2"), QStringLiteral("cumpleaños"), true, 10000, 0, 0);
        // With the flag true the amount is added: 40.000 + 10.000 = 50.000. Card followed by cash
        // turns the label into Mixto, and the time is stored in the form it was passed.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Abono, Especie, Hora, IdTercero FROM RESERVAS "
                                          "WHERE IdCodigo = 7")),
                 QStringLiteral("50000.0|Mixto|21:15:00|1"));
        // The audit row keeps the values from before the change: 40.000, Tarjeta and 21:15 without
        // seconds.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT NombreProducto, Valor, Concepto, Estado, "
                                          "IdGenerado, Hora, Especie, Responsable FROM CORRECCIONES")),
                 QStringLiteral("luisa prada - 7|40000.0|Cambio Reserva - 06/03/2026|Cambio Reserva - 06/03/2026|7|"
                                "21:15|Tarjeta|Ana Ruiz"));
        const clsReserva leida = r.getReserva(7);
        // The label Mixto cannot tell how much came by each means, so the split loaded here has to
        // come from the deposit rows.
        QCOMPARE(leida.AbonoEfectivo(), 10000.0);
        QCOMPARE(leida.AbonoTarjeta(), 40000.0);
        QCOMPARE(leida.AbonoConsignacion(), 0.0);
        QCOMPARE(leida.Fecha(), D);
        QCOMPARE(leida.FechaReserva(), D.addDays(1));
        QCOMPARE(leida.Personas(), qint16(3));
    }

    // The table ties amounts to the label and to the number of till rows. Consignment alone gives
    // no till row, and 0.004 is too small to count as a deposit.
    void especie_data()
    {
        QTest::addColumn<double>("efectivo");
        QTest::addColumn<double>("tarjeta");
        QTest::addColumn<double>("consignacion");
        QTest::addColumn<QString>("especie");
        QTest::addColumn<int>("filasCaja");
        QTest::newRow("ninguno") << 0.0 << 0.0 << 0.0 << "Ninguno" << 0;
        QTest::newRow("efectivo") << 10000.0 << 0.0 << 0.0 << "Efectivo" << 1;
        QTest::newRow("consignacion") << 0.0 << 0.0 << 5000.0 << "Consignacion" << 0;
        QTest::newRow("efectivo y consignacion") << 10000.0 << 0.0 << 5000.0 << "Mixto" << 1;
        QTest::newRow("centavos") << 0.0 << 0.004 << 0.0 << "Ninguno" << 0;
    }
    void especie()
    {
        QFETCH(double, efectivo);
        QFETCH(double, tarjeta);
        QFETCH(double, consignacion);
        QFETCH(QString, especie);
        QFETCH(int, filasCaja);
        const qint32 n = DAO_Reservas().setNuevaReserva(Cliente(QStringLiteral("Ana")), D, QStringLiteral("20:00"), 2,
                                                        QStringLiteral("1"), QString(), efectivo, tarjeta, consignacion);
        QCOMPARE(n, 1);  // the first of an empty table
        QCOMPARE(Uno(QStringLiteral("SELECT Especie FROM RESERVAS")).toString(), especie);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = '1'")), qint64(filasCaja));
        // Each means of at least 0.01 adds one ledger row, as each comparison counts 0 or 1. Cash
        // 10000 with consignment 5000 gives 1 + 0 + 1 = 2 ledger rows against a single till row.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG")),
                 qint64((efectivo >= 0.01) + (tarjeta >= 0.01) + (consignacion >= 0.01)));
    }

    // How the label moves when a deposit is added: another means gives Mixto, the same means keeps
    // the label, Ninguno takes the new means, and adding nothing leaves it alone.
    void sumarAbonoEspecie_data()
    {
        QTest::addColumn<double>("efectivo");
        QTest::addColumn<double>("tarjeta");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("despues");
        QTest::newRow("tarjeta sobre efectivo") << 0.0 << 5000.0 << "Efectivo" << "Mixto";
        QTest::newRow("efectivo sobre efectivo") << 5000.0 << 0.0 << "Efectivo" << "Efectivo";
        QTest::newRow("sobre ninguno") << 0.0 << 5000.0 << "Ninguno" << "Tarjeta";
        QTest::newRow("nada queda") << 0.0 << 0.0 << "Efectivo" << "Efectivo";
    }
    void sumarAbonoEspecie()
    {
        QFETCH(double, efectivo);
        QFETCH(double, tarjeta);
        QFETCH(QString, antes);
        QFETCH(QString, despues);
        // A starting deposit of 1000 is put in directly; its label is then overwritten with the
        // one under test.
        fila(3, D, D, QStringLiteral("20:00"), QStringLiteral("Pendiente"), 1000);
        db->exec(QStringLiteral("UPDATE RESERVAS SET Especie = ?"), {antes});
        DAO_Reservas().setModificarReserva(3, Cliente(QStringLiteral("Ana")), D, QStringLiteral("20:00:00"), 2,
                                           QStringLiteral("1"), QString(), true, efectivo, tarjeta, 0);
        QCOMPARE(Uno(QStringLiteral("SELECT Especie FROM RESERVAS")).toString(), despues);
        // The total grows by what was added: 1000 + 5000 = 6000, or still 1000 when nothing was.
        QCOMPARE(Uno(QStringLiteral("SELECT Abono FROM RESERVAS")).toDouble(), 1000 + efectivo + tarjeta);
    }

    // Replacing a deposit undoes what was booked on the current business day and leaves earlier
    // days alone. The set-up therefore needs a payment from yesterday, one from today, another
    // customer's payment and an unrelated till row.
    void reemplazarAbonoBorraSoloLoDeHoy()
    {
        DAO_Reservas r;
        // Moves the business date back one day so that the first 7.000 is booked as yesterday's.
        FijarFechaTrabajo(D.addDays(-1));
        const qint32 a = r.setNuevaReserva(Cliente(QStringLiteral("Ana")), D.addDays(3), QStringLiteral("20:00"), 2,
                                           QStringLiteral("1"), QString(), 7000, 0, 0);
        FijarFechaTrabajo(D);
        // Adds 20.000 on the current day, so reservation a now has deposit rows on two dates.
        r.setModificarReserva(a, Cliente(QStringLiteral("Ana")), D.addDays(3), QStringLiteral("20:00:00"), 2,
                              QStringLiteral("1"), QString(), true, 20000, 0, 0);
        // A second reservation paid on the same day: its rows must outlive the replacement made on
        // a.
        const qint32 b = r.setNuevaReserva(Cliente(QStringLiteral("Beto")), D.addDays(3), QStringLiteral("21:00"), 2,
                                           QStringLiteral("2"), QString(), 9000, 0, 0);
        // A till row of the same number that is not a deposit stays.
        db->exec(QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Valor, Fecha, Mesero, IdFactura) "
                                "VALUES ('Compra', 500, ?, 'ANA RUIZ 2', ?)"),
                 {D, QString::number(a)});
        // Taken just before the replacement, because the steps above may already have put rows in
        // the outbox.
        const qint64 salidaAntes = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Funcion = 'E'"));

        // The false flag asks for replacement instead of addition: 5.000 by card takes the place
        // of today's cash.
        r.setModificarReserva(a, Cliente(QStringLiteral("Ana")), D.addDays(3), QStringLiteral("20:00:00"), 2,
                              QStringLiteral("1"), QString(), false, 0, 5000, 0);
        const QString na = QString::number(a);
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Abono, Especie FROM RESERVAS WHERE IdCodigo = ?"), {a}),
                 QStringLiteral("5000.0|Tarjeta"));
        // The 20.000 of today went with its till row; yesterday's 7.000 stays.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE IdFactura = ? AND Valor = -20000"), {na}), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE IdFactura = ? AND Valor = -7000"), {na}), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = ? AND Valor = 20000"), {na}), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = ? AND Valor = 7000"), {na}), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = ? AND NombreProducto = 'Compra'"),
                        {na}),
                 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE IdFactura = ?"), {QString::number(b)}), 1);
        // Two outbox rows marked E, as many as the rows removed: the -20.000 in the ledger and the
        // 20.000 in the till.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Funcion = 'E'")) - salidaAntes, 2);
        const clsReserva leida = r.getReserva(a);
        // Loading reads the deposit rows that remain, so yesterday's 7.000 in cash shows beside
        // the new 5.000, while Abono in the reservation row is 5.000.
        QCOMPARE(leida.AbonoEfectivo(), 7000.0);
        QCOMPARE(leida.AbonoTarjeta(), 5000.0);

        // Replaced by nothing: deposit 0, the label stays.
        r.setModificarReserva(a, Cliente(QStringLiteral("Ana")), D.addDays(3), QStringLiteral("20:00:00"), 2,
                              QStringLiteral("1"), QString(), false, 0, 0, 0);
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Abono, Especie FROM RESERVAS WHERE IdCodigo = ?"), {a}),
                 QStringLiteral("0.0|Tarjeta"));
    }

    // Follows one reservation with a deposit and one without through fulfilment, then undoes the
    // first by its invoice number.
    void cumplir()
    {
        DAO_Reservas r;
        const qint32 tarjeta = r.setNuevaReserva(Cliente(QStringLiteral("Ana")), D, QStringLiteral("20:00"), 2,
                                                 QStringLiteral("1"), QString(), 0, 30000, 0);
        const qint32 sinAbono = r.setNuevaReserva(Cliente(QStringLiteral("Beto")), D, QStringLiteral("21:00"), 2,
                                                  QStringLiteral("2"), QString(), 0, 0, 0);
        // 55 is the invoice number, not a reservation number; it ends up in Detalle of the till
        // row.
        r.Cumplir(tarjeta, 55);
        QCOMPARE(r.getReserva(tarjeta).estado(), QStringLiteral("Cumplida"));
        // Fulfilment settles the ledger row in place: it becomes Cancelado and takes the business
        // date as FechaPago.
        QCOMPARE(Uno(QStringLiteral("SELECT Estado || '|' || Especie || '|' || FechaPago FROM CXPG WHERE IdFactura = ?"),
                     {QString::number(tarjeta)})
                     .toString(),
                 QStringLiteral("Cancelado|Tarjeta|2026-03-05"));
        // The new till row of -30.000 offsets the 30.000 entered with the deposit, so the two add
        // up to zero.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT IdMesa, Valor, Mesero, Detalle, Especie, "
                                          "Concepto FROM COMANCYG WHERE NombreProducto = 'Pago Proveedores'")),
                 QStringLiteral("88|-30000.0|CENTRAL RESERVAS 1|55|Tarjeta|Pago Proveedores"));

        const qint64 caja = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG"));
        // Without a deposit there is nothing to settle: the state changes and the till count stays
        // as it was.
        r.Cumplir(sinAbono, 0);
        QCOMPARE(r.getReserva(sinAbono).estado(), QStringLiteral("Cumplida"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG")), caja);

        // The fulfilment booked with invoice 55 undone; another number changes nothing.
        r.ReversarReserva(999);
        QCOMPARE(r.getReserva(tarjeta).estado(), QStringLiteral("Cumplida"));
        // Reversal finds the reservation by invoice. It removes the settling till row and puts
        // both reservation and ledger back to Pendiente.
        r.ReversarReserva(55);
        QCOMPARE(r.getReserva(tarjeta).estado(), QStringLiteral("Pendiente"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE NombreProducto = 'Pago Proveedores'")), 0);
        // FechaPago goes through CASE because joining a NULL with || would blank the whole text.
        // One ledger row exists, since the reservation without a deposit made none.
        QCOMPARE(Uno(QStringLiteral("SELECT Estado || '|' || CASE WHEN FechaPago IS NULL THEN 'nulo' ELSE 'con fecha' END FROM CXPG")).toString(),
                 QStringLiteral("Pendiente|nulo"));
        // This one was fulfilled with invoice 0, so undoing 55 leaves it fulfilled.
        QCOMPARE(r.getReserva(sinAbono).estado(), QStringLiteral("Cumplida"));
    }

    void fallosNoDejanNada()
    {
        DAO_Reservas r;
        // A deposit whose ledger rows are gone: refused, still pending.
        fila(4, D, D, QStringLiteral("20:00"), QStringLiteral("Pendiente"), 15000);
        // fila() wrote the 15.000 without a ledger row, so there is nothing to settle and the call
        // has to raise an error instead of marking the reservation fulfilled.
        QCOMPARE(errorOf([&] { r.Cumplir(4, 0); }), 3021);
        QCOMPARE(r.getReserva(4).estado(), QStringLiteral("Pendiente"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = '4'")), 0);
        // Numbers without a row.
        QCOMPARE(errorOf([&] { r.getReserva(99); }), 3021);
        // A number that does not exist must fail before an audit row remains, which the count
        // below confirms.
        QCOMPARE(errorOf([&] {
                     r.setModificarReserva(99, Cliente(QStringLiteral("x")), D, QStringLiteral("20:00:00"), 1,
                                           QStringLiteral("1"), QString(), true, 0, 0, 0);
                 }),
                 3021);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 0);

        // The second deposit row fails: neither the reservation nor the first deposit row
        // nor any outbox row stays.
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON CXPG WHEN NEW.IdProducto = 'Consignacion' "
                                "BEGIN SELECT RAISE(ABORT, 'falla'); END"));
        const qint64 salida = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
        QVERIFY(errorOf([&] {
                    r.setNuevaReserva(Cliente(QStringLiteral("Ana")), D, QStringLiteral("20:00"), 2, QStringLiteral("1"),
                                      QString(), 10000, 0, 5000);
                }) != 0);
        // The row left is number 4, inserted by fila(); the ledger is empty because that row came
        // without deposit rows.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RESERVAS")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), salida);
        // The same inside a modification: the audit row goes with it.
        QVERIFY(errorOf([&] {
                    r.setModificarReserva(4, Cliente(QStringLiteral("x")), D, QStringLiteral("20:00:00"), 1,
                                          QStringLiteral("1"), QString(), true, 0, 0, 5000);
                }) != 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 0);
        // Still 15.000: the 5.000 that was to be added did not survive the failure either.
        QCOMPARE(Uno(QStringLiteral("SELECT Abono FROM RESERVAS WHERE IdCodigo = 4")).toDouble(), 15000.0);
    }

    // Each write reads the business date under its own write lock, so another station's
    // close cannot slip in between: a station still on yesterday learns of the new day
    // while the write's transaction is open, and stamps the new day.
    void fechaLeidaDentroDeLaTransaccion_data()
    {
        // The number picks the branch in the test body: 0 creates, 1 replaces the deposit, 2
        // fulfils. The text is the query that reads the date the write has stamped.
        QTest::addColumn<int>("operacion");
        QTest::addColumn<QString>("sello");
        QTest::newRow("crear") << 0 << "SELECT MAX(Fecha) FROM RESERVAS";
        QTest::newRow("reemplazar abono") << 1 << "SELECT Fecha FROM CORRECCIONES";
        QTest::newRow("cumplir") << 2 << "SELECT MAX(FechaPago) FROM CXPG";
    }
    void fechaLeidaDentroDeLaTransaccion()
    {
        QFETCH(int, operacion);
        QFETCH(QString, sello);
        DAO_Reservas r;
        // Made while the date is still right, so that replacing and fulfilling have a reservation
        // with a deposit to work on.
        const qint32 n =
            r.setNuevaReserva(Cliente(QStringLiteral("Ana")), D.addDays(2), QStringLiteral("20:00"), 2,
                              QStringLiteral("1"), QString(), 0, 30000, 0);
        // Changes just the value in memory; the date set through FijarFechaTrabajo in init()
        // remains D, and the write has to discover the difference.
        gFechaTrabajo = D.addDays(-1);  // this station has not seen the close yet
        // -1 means the notice has not been called. The lambda records the transaction depth at the
        // first call and ignores later ones, so the first notice decides.
        int nivel = -1;
        FechaTrabajo::aviso() = [&](const QString&) {
            if (nivel < 0) nivel = Conexion().connection().transactionDepth();
        };
        if (operacion == 0)
            r.setNuevaReserva(Cliente(QStringLiteral("Beto")), D.addDays(2), QStringLiteral("21:00"), 2,
                              QStringLiteral("2"), QString(), 0, 0, 0);
        else if (operacion == 1)
            r.setModificarReserva(n, Cliente(QStringLiteral("Ana")), D.addDays(2), QStringLiteral("20:00:00"),
                                  2, QStringLiteral("1"), QString(), false, 0, 20000, 0);
        else
            r.Cumplir(n, 5);
        // Fails in two cases: depth 0, with no transaction open, and -1, when no notice arrived.
        QVERIFY2(nivel >= 1, "the business date was read outside the write's transaction");
        QCOMPARE(gFechaTrabajo, D);
        QCOMPARE(Utilidades::FechaValor(Uno(sello)), D);
    }

    void numeracion()
    {
        DAO_Reservas r;
        QCOMPARE(r.NuevoIdReserva(), 1);
        // The highest value a qint32 can hold. The next number would not fit, so the call must
        // raise an error instead of wrapping round to a negative one.
        fila(2147483647, D, D, QStringLiteral("20:00"), QStringLiteral("Pendiente"));
        QCOMPARE(errorOf([&] { r.NuevoIdReserva(); }), 6);
    }

    // ---- lists ----

    void detalleHoy()
    {
        DAO_Reservas r;
        // On a day without reservations the heading still comes back, ending in its line break.
        QCOMPARE(r.getDetalleHoy(), QStringLiteral("Las Reservas para hoy son :\r\n"));
        r.setNuevaReserva(Cliente(QStringLiteral("MARIA FERNANDA LOPEZ")), D, QStringLiteral("19:00"), 6,
                          QStringLiteral("4"), QStringLiteral("terraza"), 0, 0, 0);
        fila(9, D, D.addDays(1), QStringLiteral("20:00"), QStringLiteral("Pendiente"));  // tomorrow: not listed
        fila(10, D.addDays(-3), D, QStringLiteral("21:30:00"), QStringLiteral("Cumplida"), 0, QStringLiteral("Pedro"));
        // Names are cut to ten characters, MARIA FERN, and shorter ones are not padded. Times
        // appear as stored, with or without seconds. Each entry starts with its own line break,
        // hence the empty line after the heading. The fulfilled reservation is listed too, though
        // it was registered three days earlier.
        QCOMPARE(r.getDetalleHoy(), QStringLiteral("Las Reservas para hoy son :\r\n\r\n19:00   MARIA FERN     6 Personas  "
                                                   "terraza\r\n21:30:00   Pedro     2 Personas  nota"));
    }

    void consultasDelDia()
    {
        DAO_Reservas r;
        fila(1, D, D, QStringLiteral("20:00"), QStringLiteral("Pendiente"), 50000, QStringLiteral("Ana"));
        fila(2, D, D, QStringLiteral("13:00"), QStringLiteral("Cumplida"), 0, QStringLiteral("Beto"));
        Recordset todas = r.ConsultarDia(QStringLiteral("05/03/2026"), false);
        QCOMPARE(todas.RecordCount(), 2);
        // Number 2 comes first because 13:00 precedes 20:00: the order is by time, not by number.
        QCOMPARE(todas.Fields(QStringLiteral("Estado")).Value().toString(), QStringLiteral("Cumplida"));
        QCOMPARE(todas.FieldCount(), 10);
        // The day may also be written year first. The true flag leaves out the fulfilled
        // reservation.
        Recordset abiertas = r.ConsultarDia(QStringLiteral("2026/03/05"), true);
        QCOMPARE(abiertas.RecordCount(), 1);
        QCOMPARE(abiertas.Fields(QStringLiteral("Nombre")).Value().toString(), QStringLiteral("Ana"));
        // Pago is text already formatted as currency, so the expectation uses the same formatter
        // instead of a fixed string.
        QCOMPARE(abiertas.Fields(QStringLiteral("Pago")).Value().toString(), vb::FormatCurrency(50000));
        QVERIFY(!abiertas.Fields(QStringLiteral("Fecha Registro")).Value().isNull());
        // One, not two: the counter agrees with the open list and not with the full one.
        QCOMPARE(r.ContadorReservasDia(QStringLiteral("05/03/2026")), qint16(1));
        QCOMPARE(r.ContadorReservasDia(QStringLiteral("06/03/2026")), qint16(0));
        // Text that is no date raises an error; it does not give an empty list.
        QVERIFY(errorOf([&] { r.ConsultarDia(QStringLiteral("no es fecha"), false); }) != 0);
    }

    void diasDelMes()
    {
        DAO_Reservas r;
        // A month without reservations gives a list with one empty string, so isEmpty() on the
        // list does not detect it.
        QCOMPARE(r.ListaResevas(3, 2026), QStringList{QString()});
        fila(1, D, QDate(2026, 3, 31), QStringLiteral("20:00"), QStringLiteral("Pendiente"));
        fila(2, D, QDate(2026, 3, 7), QStringLiteral("20:00"), QStringLiteral("Cumplida"));
        fila(3, D, QDate(2026, 3, 7), QStringLiteral("21:00"), QStringLiteral("Pendiente"));
        fila(4, D, QDate(2026, 4, 1), QStringLiteral("21:00"), QStringLiteral("Pendiente"));
        // The 7th has two reservations and appears once, days come in ascending order whatever the
        // order of insertion, and 1 April stays out.
        QCOMPARE(r.ListaResevas(3, 2026), (QStringList{"2026/03/07", "2026/03/31"}));
    }

    void registroDiaYSinCumplir()
    {
        DAO_Reservas r;
        fila(1, D, D.addDays(7), QStringLiteral("20:00"), QStringLiteral("Pendiente"));
        // The reserved day is already past, yet RegistroDia still lists it because it goes by the
        // day of registration.
        fila(2, D, D.addDays(-1), QStringLiteral("20:00"), QStringLiteral("Pendiente"));  // registered today
        // Seventeen open ones registered earlier: 15 latest, and the ties of the fifteenth.
        for (int i = 0; i < 17; ++i)
            fila(10 + i, D.addDays(-1 - qMin(i, 14)), D, QStringLiteral("20:00"), QStringLiteral("Pendiente"));
        fila(40, D.addDays(-2), D, QStringLiteral("20:00"), QStringLiteral("Cumplida"));
        // A NULL table must load as an empty string. Row 10 is chosen because it is the latest of
        // the old ones and so comes first in the list.
        db->exec(QStringLiteral("UPDATE RESERVAS SET Mesa = NULL WHERE IdCodigo = 10"));

        const QList<clsReserva> hoy = r.RegistroDia(QStringLiteral("05/03/2026"));
        QCOMPARE(hoy.size(), 2);
        QCOMPARE(hoy[0].idCodigo(), 1);
        QCOMPARE(hoy[0].FechaReserva(), D.addDays(7));
        QCOMPARE(hoy[0].Fecha(), QDate());  // lists leave the registration day and the parts empty

        const QList<clsReserva> viejas = r.SinCumplir();
        // Rows 10 to 24 were registered on fifteen different days, D-1 to D-15, and rows 25 and 26
        // share D-15 with the fifteenth: 15 + 2 = 17. Rows 1 and 2, registered today, and the
        // fulfilled row 40 stay out.
        QCOMPARE(viejas.size(), 17);
        QCOMPARE(viejas.first().idCodigo(), 10);
        QCOMPARE(viejas.first().Mesa(), QString());
        for (const clsReserva& v : viejas) QCOMPARE(v.estado(), QStringLiteral("Pendiente"));
        db->exec(QStringLiteral("UPDATE RESERVAS SET Fecha = ? WHERE IdCodigo = 26"), {D.addDays(-30)});
        // Row 26 no longer shares the fifteenth day, which leaves 24 and 25 tied on it: 16 rows.
        QCOMPARE(r.SinCumplir().size(), 16);
        // Fewer than fifteen open ones: every one of them, the latest first.
        db->exec(QStringLiteral("UPDATE RESERVAS SET Estado = 'Cumplida' WHERE IdCodigo BETWEEN 12 AND 25"));
        const QList<clsReserva> pocas = r.SinCumplir();
        QCOMPARE(pocas.size(), 3);
        QCOMPARE(pocas[0].idCodigo(), 10);
        QCOMPARE(pocas[1].idCodigo(), 11);
        // Closing rows 12 to 25 leaves 10, 11 and 26, registered one, two and thirty days ago, in
        // that order.
        QCOMPARE(pocas[2].idCodigo(), 26);
    }

    void reservasDesdeAhora()
    {
        const QTime ahora = QTime::currentTime();
        // The count depends on the real clock. 00:01 must already be past and 23:59 still to come
        // while the test runs, so it is skipped near midnight.
        if (ahora < QTime(0, 2) || ahora > QTime(23, 57)) QSKIP("too close to midnight");
        fila(1, D, D, QStringLiteral("00:01"), QStringLiteral("Pendiente"));     // past
        fila(2, D, D, QStringLiteral("00:01:00"), QStringLiteral("Cumplida"));  // past
        fila(3, D, D, QStringLiteral("23:59"), QStringLiteral("Pendiente"));
        fila(4, D, D, QStringLiteral("23:59:00"), QStringLiteral("Cumplida"));
        fila(5, D, D.addDays(1), QStringLiteral("23:59"), QStringLiteral("Pendiente"));
        // Rows 3 and 4 count: same day, still to come, with or without seconds, and whether
        // pending or fulfilled. Row 5 has the same time but belongs to tomorrow.
        QCOMPARE(DAO_Reservas().getNumReservasHoy(), qint16(2));
    }
};

// The generated moc file is included after the class because the Q_OBJECT class is defined in this
// .cpp; its slots could not be found by name otherwise.
TEBRIN_TEST(TestReservas)
#include "tst_reservas.moc"
