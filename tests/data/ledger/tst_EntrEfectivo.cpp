// Cash hand-over records: the sixteen-row summary block against the cash the till should
// hold, the count rows, the outbox and e-mail rows, the reading back by date, and the
// whole hand-over in one transaction with its refusals.

#include <QtTest>

#include "ErrorOf.h"
#include "FixturaCierre.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/FechaTrabajo.h"
#include "data/ledger/DAO_EntrEfectivo.h"
#include "data/orders/DAO_Comandas.h"
#include "data/purchasing/ServiciosCompras.h"

using namespace cierre;

namespace {

// Sets the opening cash by rewriting Valor on the control row of COMANDAS. It is an UPDATE, so the
// row must already be in the test database; with no such row nothing changes and no error is
// raised. DAO_Comandas::saldoInicial() and the "Saldo Inicial" row of the block read this figure
// back.
void saldoInicial(TestDb& db, double valor)
{
    db.exec(QStringLiteral("UPDATE COMANDAS SET Valor = ? WHERE NombreProducto = 'Registro de Control'"),
            {valor});
}

// A payment row of the open day (money received is stored negative).
void recibo(TestDb& db, const QString& nombre, const QString& especie, double valor,
            const QString& hora = QStringLiteral("12:00:00"))
{
    // Callers pass a positive amount and the sign is turned here, so recibo(..., 150000) stores
    // -150000. Estado and Concepto are fixed, which leaves nombre and especie to decide which
    // summary figure the payment falls into.
    db.exec(
        QStringLiteral("INSERT INTO COMANDAS (NombreProducto, Valor, Fecha, Hora, Estado, Concepto, Especie, "
                       "Detalle) VALUES (?, ?, ?, ?, 'Cancelado', 'Caja Recibido', ?, '')"),
        {nombre, -valor, kDia, hora, especie});
}

// The summary block as "Concepto|Valor|Aprueba" lines, in write order.
QStringList bloque()
{
    // Cantidad '0' tells the summary rows from the count rows. A count row entered with a quantity
    // of "0" would match as well, as the "50" line of entregaCompleta() does, so use this where no
    // count rows were written.
    return filas(
        QStringLiteral("SELECT Concepto, Valor, Aprueba FROM ENTREFECTIVO WHERE Cantidad = '0' ORDER BY Id"));
}

double valor(const QString& concepto)
{
    return Uno(QStringLiteral("SELECT Valor FROM ENTREFECTIVO WHERE Concepto = ? ORDER BY Id DESC"),
               {concepto})
        .toDouble();
}

// The text of the vb::Error a call raises, empty when it raises none.
template <typename F>
QString mensajeDe(F&& f)
{
    // Catches vb::Error alone; any other exception leaves the helper and fails the test. An error
    // raised with an empty description looks the same as no error, so compare the result with a
    // text that is not empty.
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Description();
    }
    return {};
}

}  // namespace

// Tests of DAO_EntrEfectivo against a real test database. QtTest calls init() and cleanup() around
// each test function, and around each data row of filaDeConteo(), so no test sees the rows of
// another. Expected figures are written out by hand, apart from a few read back from the database
// or from DAO_Comandas.
class TestEntrEfectivo : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<Dia> m_dia;

private slots:
    // The working date is fixed to kDia because the expected rows spell it out as 2026-03-15, and
    // the purchase services are registered before a test asks for a balance. The e-mail switch is
    // a global, so it starts off here whatever ran before.
    void init()
    {
        m_dia = std::make_unique<Dia>();
        m_db = std::make_unique<TestDb>();
        FijarFechaTrabajo(kDia);
        ServiciosCompras::RegistrarServiciosCaja();
        gEmailEntregaDeCaja = false;
    }
    void cleanup()
    {
        // Released in the reverse order of init(). Without these resets the next init() would
        // build its new objects while the old ones were still alive, since assigning to a
        // unique_ptr destroys the old object after the new one is made.
        m_db.reset();
        m_dia.reset();
        gEmailEntregaDeCaja = false;
    }

    // A day with nothing: every figure 0 but the opening cash; the remarks trimmed and
    // cut; one outbox row per table row carrying the stored columns; no e-mail.
    void diaSinMovimientos()
    {
        saldoInicial(*m_db, 50000);
        // Two blanks and 200 characters that start with "abc". Trimming first and cutting to 149
        // leaves "abc" and 146 x; cutting first would leave just 147 characters once the blanks
        // were gone, so the text checks the order of the two steps as well.
        const QString nota =
            QStringLiteral("  ") + QString(200, QLatin1Char('x')).replace(0, 3, QStringLiteral("abc"));
        double total = 30000;
        QString aprueba = QStringLiteral("SUPERVISOR");
        QString observaciones = nota;
        DAO_EntrEfectivo().registrarEntregaTotal(total, aprueba, observaciones);

        // Safe to read by position: no count rows exist in this test, so the block is all that
        // bloque() returns.
        const QStringList b = bloque();
        QCOMPARE(b.size(), 16);
        QCOMPARE(b.first(), QStringLiteral("Saldo Inicial|50000|SUPERVISOR"));
        // Rows 1 to 11 are the movement figures between the opening cash and the registered cash.
        // section(1, 1) takes the middle field, the value, and the whole row is printed when the
        // check fails.
        for (int i = 1; i <= 11; ++i)
            QVERIFY2(b[i].section(QLatin1Char('|'), 1, 1) == QLatin1String("0"), qPrintable(b[i]));
        QCOMPARE(b[12], QStringLiteral("Saldo Registrado|30000|SUPERVISOR"));
        QCOMPARE(b[13], QStringLiteral("Saldo actual|50000|SUPERVISOR"));
        // The difference is the cash handed over less the cash expected, 30000 - 50000 = -20000,
        // so a shortage is negative.
        QCOMPARE(b[14], QStringLiteral("Diferencia|-20000|SUPERVISOR"));
        // The last row carries the remarks in Aprueba, where the other rows have the approver, and
        // its value is 0.
        QCOMPARE(b[15], QStringLiteral("Observaciones|0|") + nota.trimmed().left(149));

        // Servicio 2 marks the copies of table rows and Servicio 4 the e-mail. Sixteen rows in the
        // block must give sixteen copies, and with the switch off no e-mail row.
        QCOMPARE(
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Servicio = 2 AND Tabla = 18 AND "
                                  "Funcion = 'A' AND Destino = '000000000000000'")),
            16);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Servicio = 4")), 0);
        // The outbox row of the remarks carries the row as stored, Id first.
        const QStringList fila =
            filas(QStringLiteral("SELECT Campo1, Campo2, Campo3, Campo4, Campo5, Campo7, Campo8 FROM "
                                 "COMUNICACIONES ORDER BY id DESC LIMIT 1"));
        // The remarks are written last, so the newest outbox row must hold the highest
        // ENTREFECTIVO Id. Campo6 is left out of the select, and the trimmed and cut text shows
        // that the copy holds what was stored and not what was passed in.
        QCOMPARE(fila.value(0), QStringLiteral("%1|Observaciones|0|0|2026-03-15|CAJERA|%2")
                                    .arg(Cuenta(QStringLiteral("SELECT MAX(Id) FROM ENTREFECTIVO")))
                                    .arg(nota.trimmed().left(149)));
        // Stored times have the shape 09:30.05, a colon and then a dot. UltimaHora() and
        // saldoHora() work with texts of this same shape, so a change of format would break the
        // lookup of earlier hand-overs.
        const QString hora = Uno(QStringLiteral("SELECT Hora FROM ENTREFECTIVO ORDER BY Id")).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d\\.\\d\\d$")).match(hora).hasMatch(),
                 qPrintable(hora));
    }

    // The balance is the cash screen's "Saldo Actual" (deliveries included); a receipt of
    // the first minute after midnight counts; the e-mail leaves the cash tips out.
    void saldoDelDia()
    {
        // Must be set before registrarEntregaTotal() runs, as the e-mail row is queued by that
        // call. cleanup() switches it off again.
        gEmailEntregaDeCaja = true;
        saldoInicial(*m_db, 50000);
        recibo(*m_db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), 150000);
        // Thirty seconds after midnight, a receipt that a range starting one minute into the day
        // would lose. The cash sales figure would then be 150000 instead of 200000.
        recibo(*m_db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), 50000,
               QStringLiteral("00:00:30"));
        recibo(*m_db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), 70000);
        recibo(*m_db, QStringLiteral("Valor recibido propinas"), QStringLiteral("Efectivo"), 10000);
        recibo(*m_db, QStringLiteral("Valor recibido domicilio"), QStringLiteral("Efectivo"), 5000);
        caja(*m_db, QStringLiteral("Compras y Gastos"), QStringLiteral("Hielo"), QStringLiteral("Efectivo"),
             30000);
        caja(*m_db, QStringLiteral("Traslado Efectivo"), QStringLiteral("RECIBIR EFECTIVO"),
             QStringLiteral("Efectivo"), 20000);
        caja(*m_db, QStringLiteral("Pago Proveedores"), QStringLiteral("Pago"), QStringLiteral("Efectivo"),
             -15000);

        const double esperado = DAO_Comandas().saldoActual();
        // 50000 opening + 200000 cash sales + 10000 tips + 5000 deliveries - 30000 purchases +
        // 20000 transfer - 15000 supplier payment = 240000. The 70000 paid by card is not cash and
        // stays out.
        QCOMPARE(esperado, 240000.0);
        double total = 245000;
        QString aprueba = QStringLiteral("SUPERVISOR"), observaciones = QStringLiteral(" falta \"nada\" ");
        DAO_EntrEfectivo().registrarEntregaTotal(total, aprueba, observaciones);

        QCOMPARE(valor(QStringLiteral("Total Ventas Efectivo")), 200000.0);
        QCOMPARE(valor(QStringLiteral("Total Ventas Tarjeta")), 70000.0);
        QCOMPARE(valor(QStringLiteral("Propinas Efectivo")), 10000.0);
        QCOMPARE(valor(QStringLiteral("Compras y Gastos Efectivo")), 30000.0);
        QCOMPARE(valor(QStringLiteral("Total Traslados")), 20000.0);
        // Stored with its sign: the payment keeps its -15000 in the block, while the purchases
        // above appear as a positive 30000 although they too lower the balance.
        QCOMPARE(valor(QStringLiteral("Pago Proveedores Efectivo")), -15000.0);
        QCOMPARE(valor(QStringLiteral("Saldo actual")), esperado);
        // 245000 handed over - 240000 expected. A surplus is positive.
        QCOMPARE(valor(QStringLiteral("Diferencia")), 5000.0);

        // The e-mail works from the balance without cash tips: 240000 - 10000 = 230000, and its
        // difference is 245000 - 230000 = 15000, not the 5000 of the block. The remarks go out
        // with their outer blanks and quotes as typed.
        QCOMPARE(
            filas(QStringLiteral("SELECT Tabla, Campo1, Campo2, Campo3, Campo4, Campo5 FROM COMUNICACIONES "
                                 "WHERE Servicio = 4")),
            QStringList{QStringLiteral("18|230000|245000|15000| falta \"nada\" |CAJERA")});
    }

    // Count rows: the value becomes a whole number, halves to even; a value that is no
    // number writes nothing.
    void filaDeConteo_data()
    {
        // texto is what the cashier typed, with a comma for decimals and dots for thousands. An
        // empty guardado means that the row must be refused.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("dos y medio") << QStringLiteral("2,5") << QStringLiteral("2");
        // Paired with the row before it: 2,5 goes down to 2 and 3,5 goes up to 4. Rounding halves
        // upwards would give 3 in the first case, and cutting the decimals would give 3 in the
        // second.
        QTest::newRow("tres y medio") << QStringLiteral("3,5") << QStringLiteral("4");
        QTest::newRow("separadores") << QStringLiteral("100.000") << QStringLiteral("100000");
        // An empty value is accepted and stored as 0, unlike the "x" below, which raises an error.
        // The empty lines of a count depend on this.
        QTest::newRow("vacio") << QString() << QStringLiteral("0");
        QTest::newRow("no es numero") << QStringLiteral("x") << QString();
    }
    void filaDeConteo()
    {
        QFETCH(QString, texto);
        QFETCH(QString, guardado);
        QString concepto = QStringLiteral("50.000"), cantidad = QStringLiteral("2"),
                aprueba = QStringLiteral("ANA");
        DAO_EntrEfectivo dao;
        // The refused case has to leave both tables empty, so the value must be converted before
        // either the count row or its outbox copy is written.
        if (guardado.isEmpty()) {
            QCOMPARE(errorOf([&] { dao.registrarEntrega(concepto, cantidad, texto, aprueba); }),
                     int(vb::ErrTypeMismatch));
            QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ENTREFECTIVO")), 0);
            QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
            return;
        }
        dao.registrarEntrega(concepto, cantidad, texto, aprueba);
        // Concepto keeps its text "50.000" with the dot; just the value is converted to a number.
        // Date and cashier come from the working day, not from the arguments.
        QCOMPARE(filas(QStringLiteral(
                     "SELECT Concepto, Cantidad, Valor, Fecha, Responsable, Aprueba FROM ENTREFECTIVO")),
                 QStringList{QStringLiteral("50.000|2|%1|2026-03-15|CAJERA|ANA").arg(guardado)});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 18")), 1);
    }

    // Reading back by date, the latest hand-over's time and the count at a time.
    void lectura()
    {
        saldoInicial(*m_db, 7000);
        DAO_EntrEfectivo dao;
        // With no hand-over on the day the readers fall back: the time is a fixed zero text, the
        // balance is the opening cash of 7000, and the delivered amount is 0.
        QCOMPARE(dao.UltimaHora(), QStringLiteral("00:00:00"));
        QCOMPARE(dao.saldoHora(QStringLiteral("10:00.00")), 7000.0);
        QCOMPARE(dao.saldoEntrega(), 0.0);
        // Two rows at one time, a later one on the same day, and one at 23:00.00 of the day
        // before. That last row would win as the latest time if the lookup did not keep to the
        // working date.
        m_db->exec(QStringLiteral("INSERT INTO ENTREFECTIVO (Concepto, Cantidad, Valor, Fecha, Hora, "
                                  "Responsable, Aprueba) VALUES "
                                  "('Saldo Inicial', '0', 1, ?, '08:00.00', 'A', ''), ('Saldo Registrado', "
                                  "'0', 900, ?, '08:00.00', 'A', ''), "
                                  "('Saldo Inicial', '0', 2, ?, '09:30.05', 'A', ''), ('Saldo Inicial', '0', "
                                  "3, ?, '23:00.00', 'A', '')"),
                   {kDia, kDia, kDia, kDia.addDays(-1)});
        QCOMPARE(dao.UltimaHora(), QStringLiteral("09:30.05"));
        // Two rows share 08:00.00. The answer must come from "Saldo Registrado" (900) and not from
        // "Saldo Inicial" (1).
        QCOMPARE(dao.saldoHora(QStringLiteral("08:00.00")), 900.0);
        Recordset rs = dao.historialEntregas(QStringLiteral("15/03/2026"));
        QStringList leidas;
        for (; !rs.Eof(); rs.MoveNext())
            leidas << rs.Fields(0).Value().toString() + QLatin1Char('@') + rs.Fields(2).Value().toString();
        // Field 0 is the concept and field 2 the time. The rows come in the order they were
        // written, without the one of the day before.
        QCOMPARE(leidas, (QStringList{QStringLiteral("Saldo Inicial@08:00.00"),
                                      QStringLiteral("Saldo Registrado@08:00.00"),
                                      QStringLiteral("Saldo Inicial@09:30.05")}));
        // A date without rows gives an empty recordset and no error, whereas a text that is no
        // date raises a type mismatch.
        QVERIFY(dao.historialEntregas(QStringLiteral("16/03/2026")).Eof());
        QCOMPARE(errorOf([&] { dao.historialEntregas(QStringLiteral("ayer")); }),
                 int(vb::ErrTypeMismatch));
    }

    // The whole hand-over: count rows before the block, the opening cash replaced after
    // it, and the figures of the printout as the block recorded them.
    void entregaCompleta()
    {
        saldoInicial(*m_db, 50000);
        recibo(*m_db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), 10000);
        EntregaCaja e;
        // Each line is concept, quantity and value as typed. Three notes of 50.000 make 150.000,
        // the same as e.total below; the second line has an empty value, which is stored as 0.
        e.lineas = {{QStringLiteral("50.000"), QStringLiteral("3"), QStringLiteral("150.000")},
                    {QStringLiteral("50"), QStringLiteral("0"), QString()}};
        e.total = 150000;
        e.fecha = kDia;
        e.apertura = true;
        e.fijarSaldo = true;
        e.observaciones = QStringLiteral("apertura");
        const CifrasCierreParcial c = DAO_EntrEfectivo().Registrar(e);
        // The returned opening cash is the one the block recorded, 50000, although the control row
        // already holds the new 150000 when the call returns. Reading it after the replacement
        // would print the wrong opening figure.
        QCOMPARE(c.saldoInicial, 50000.0);
        QCOMPARE(c.ventasEfectivo, 10000.0);
        QCOMPARE(c.saldoActual, 60000.0);
        // Ids follow the order of writing, so the first three rows show both count rows ahead of
        // the first row of the block.
        QCOMPARE(filas(QStringLiteral("SELECT Concepto, Valor FROM ENTREFECTIVO ORDER BY Id LIMIT 3")),
                 (QStringList{QStringLiteral("50.000|150000"), QStringLiteral("50|0"),
                              QStringLiteral("Saldo Inicial|50000")}));
        // 150000 counted - 60000 expected, which is 50000 opening + 10000 sales.
        QCOMPARE(valor(QStringLiteral("Diferencia")), 90000.0);
        // fijarSaldo makes the counted total the new opening cash.
        QCOMPARE(DAO_Comandas().saldoInicial(), 150000.0);
        // Two count rows and the sixteen of the block, one outbox copy for each.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 18")), 18);
    }

    // Refusals inside the transaction write nothing at all.
    void rechazos()
    {
        saldoInicial(*m_db, 50000);
        EntregaCaja e;
        e.lineas = {{QStringLiteral("1.000"), QStringLiteral("2"), QStringLiteral("2.000")}};
        e.total = 2000;
        e.apertura = true;
        e.fijarSaldo = true;

        // Another station closed the day since the cashier started.
        e.fecha = kDia.addDays(-1);
        // The hand-over carries yesterday's date while the working date is kDia, and that mismatch
        // alone must stop it.
        QCOMPARE(mensajeDe([&] { DAO_EntrEfectivo().Registrar(e); }), DAO_EntrEfectivo::kFechaCambiada);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ENTREFECTIVO")), 0);

        // Another station registered the opening count meanwhile.
        e.fecha = kDia;
        // This one is accepted. It leaves an opening count on record and an opening cash of 2000,
        // the state that the next two refusals are measured against.
        DAO_EntrEfectivo().Registrar(e);
        // From here to the end of the function this name hides the helper filas(), so queries
        // below must go through Cuenta().
        const qint64 filas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM ENTREFECTIVO"));
        const qint64 salida = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
        // A total unlike the first one, so that a refused call which still replaced the opening
        // cash would show 9000 instead of 2000.
        e.total = 9000;
        QCOMPARE(mensajeDe([&] { DAO_EntrEfectivo().Registrar(e); }), DAO_EntrEfectivo::kAperturaRegistrada);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ENTREFECTIVO")), filas);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), salida);
        QCOMPARE(DAO_Comandas().saldoInicial(), 2000.0);

        // A count value that is no number stops the hand-over before any row.
        e.apertura = false;
        // apertura is off here, otherwise the refusal for a registered opening would come first
        // and the bad value "x" would not be reached.
        e.lineas = {{QStringLiteral("1.000"), QStringLiteral(","), QStringLiteral("x")}};
        QCOMPARE(errorOf([&] { DAO_EntrEfectivo().Registrar(e); }), int(vb::ErrTypeMismatch));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ENTREFECTIVO")), filas);
    }
};

// The .moc include that follows has to stay: the Q_OBJECT class is defined in a .cpp, and without
// its generated meta-object code the test does not link.
TEBRIN_TEST(TestEntrEfectivo)
#include "tst_EntrEfectivo.moc"
