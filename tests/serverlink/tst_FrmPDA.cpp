// The remote-order monitor: its tray icon, and polling cycles over queued terminal rows
// and remote ticket requests, as a main station runs them; tickets read through the
// capture printers.

#include <QtTest>

#include "../orders/FixtureComandas.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "controls/clsSystray.h"
#include <QSystemTrayIcon>
#include "foundation/NewVB.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "orders/DAO_Acompanamientos.h"
#include "printing/imprimir.h"
#include "serverlink/FrmPDA.h"

namespace {

// Queues one terminal order row for FrmPDA's cycle to pick up. The bound values go in column
// order, Funcion first, then Campo1 (table) and Campo2 (product), which differs from the parameter
// order. Campo4 is fixed at '41', the idTercero of the employee that init() inserts, which is why
// the tickets can name a waiter.
void Encolar(const QString& mesa, const QString& producto, const QString& funcion = QStringLiteral("A"))
{
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado, Campo1, "
                       "Campo2, Campo3, Campo4, Campo5, Campo6, Campo7) VALUES (2, 23, '0', '0', ?, 0, ?, ?, '1', "
                       "'41', '0', '', '')"),
        {funcion, mesa, producto});
}

// Reads a single value as a number. Text that isn't numeric becomes 0, so a test that expects 0
// relies on its query being a COUNT.
int Contar(const QString& sql, const QVariantList& valores = {})
{
    return Valor(sql, valores).toInt();
}

// Reduces a captured ticket to its table heading. Lines are kept only if they start with one of
// the two prefixes, so a ticket without a heading gives an empty list instead of failing here.
QStringList lineasDeMesa(const impresion::Documento& d)
{
    QStringList r;
    for (const QString& l : d.textos())
        if (l.startsWith(QLatin1String("MESA")) || l.startsWith(QLatin1String("Domicilio")))
            r << l;
    return r;
}

}  // namespace

// Each test puts rows into a fresh database, calls the form's timer slots directly and then looks
// at tables and captured tickets. Calling the slots by hand makes a cycle finish before the next
// check, without waiting on the event loop. The form itself is a shared instance, so cleanup() has
// to unload it between tests.
class TestFrmPDA : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Declared after the database so that it is also destroyed before it, the same order cleanup()
    // follows.
    std::unique_ptr<EntornoPedidos> entorno;
    QStringList mensajes;
    // Runs inside the message handler, while the code that raised the message is still on the
    // stack. That gives a test a way to act in the middle of a cycle.
    std::function<void()> alMostrar;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        entorno = std::make_unique<EntornoPedidos>();
        DAO_Acompanamientos::RegistrarServicios();
        ImpresionCruda::IniciarCaptura({QStringLiteral("BAR"), QStringLiteral("CAJA"), QStringLiteral("COCINA")},
                                       QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gNumeroDeComandas = 1;
        gImprimirCopiaComandaRespaldo = false;
        fixtura::categoria(*db, QStringLiteral("1"), QStringLiteral("PLATOS"));
        fixtura::categoria(*db, QStringLiteral("2"), QStringLiteral("BEBIDAS"));
        // The last argument decides where the dish is printed: product 101 goes to COCINA and 201
        // to BAR. The expected tickets in pedidosRemotos() follow from this split, not from the
        // category, which is the same for both.
        fixtura::producto(*db, QStringLiteral("101"), QStringLiteral("Sopa"), 9000, 1, QStringLiteral("PLATOS"), QStringLiteral("COCINA"));
        fixtura::producto(*db, QStringLiteral("201"), QStringLiteral("Limonada"), 6000, 1, QStringLiteral("PLATOS"), QStringLiteral("BAR"));
        db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick) VALUES "
                                "(101, 41, 'LUIS PEREZ', 'LUIS')"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES "
                                "('IMPRIME COCINA', 'COCINA', 'Ninguna'), ('IMPRIME BAR', 'BAR', 'Ninguna')"));
        // Has to come after the XX0100 rows above are inserted, since the area printers are read
        // here once and kept in a global.
        gImpresorasArea = imprimir().getImpresorasArea();
        mensajes.clear();
        alMostrar = nullptr;
        // The handler captures this test object and replaces the usual one, so no message box
        // waits for a user. cleanup() must put the other handler back before the object goes away.
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString&) {
            mensajes << texto;
            if (alMostrar)
                alMostrar();
        });
    }
    // The form is unloaded first, so its timers are stopped before the printers, the environment
    // and finally the database are taken down. A tick after that point would work on things
    // already released.
    void cleanup()
    {
        FrmPDA::instance()->Form_Unload();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gImpresorasArea.clear();
        entorno.reset();
        db.reset();
    }

    void bandeja()
    {
        FrmPDA* f = FrmPDA::instance();
        f->Form_Load();
        QVERIFY(!f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("CONTROL DE PDA"));
        QVERIFY(f->SysTray());
        QVERIFY(f->SysTray()->Icono());
        QCOMPARE(f->SysTray()->Icono()->toolTip(), QStringLiteral("Conectando"));
        QCOMPARE(f->Timer2.interval(), 25);
        QVERIFY(f->Timer2.isActive() && f->TmrIcono.isActive());
        // Called by hand because no event loop runs here. One tick is enough to move the tooltip
        // from "Conectando" to "Conectado".
        f->TmrIcono_Timer();
        QCOMPARE(f->SysTray()->Icono()->toolTip(), QStringLiteral("Conectado"));
        f->Form_Unload();
        QVERIFY(!f->Timer2.isActive());
    }

    // Covers a whole cycle over four queued rows: two for table 8, one for table 2002 placed
    // between them, and one with function "X" that must not be handled.
    void pedidosRemotos()
    {
        Encolar(QStringLiteral("8"), QStringLiteral("101"));
        Encolar(QStringLiteral("2002"), QStringLiteral("201"));
        Encolar(QStringLiteral("8"), QStringLiteral("201"));
        Encolar(QStringLiteral("9"), QStringLiteral("101"), QStringLiteral("X"));
        FrmPDA::instance()->Timer2_Timer();
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '8' AND Concepto = 'Ventas'")),
                 2);
        QCOMPARE(
            Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '2002' AND Concepto = 'Ventas'")), 1);
        // Handled rows are gone; an "X" row stays untouched.
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")), 1);
        // The count alone would not tell which row survived; table 9 identifies it as the "X" one.
        QCOMPARE(Valor(QStringLiteral("SELECT Campo1 FROM COMUNICACIONES WHERE Tabla = 23")).toString(),
                 QStringLiteral("9"));
        // Tickets: table 8 (bar, then kitchen), then 2002; every line printed once.
        QStringList mesas;
        // Each document becomes "printer heading", so a single list comparison checks printer,
        // table and order together.
        for (const auto& d : ImpresionCruda::DocumentosCapturados())
            mesas << d.impresora + QLatin1Char(' ') + lineasDeMesa(d).join(QString());
        // The kitchen dish was queued first and 2002 came before the second row of table 8, yet
        // table 8's tickets come out together with the bar in front. Table 2002 is printed as
        // delivery number 2.
        QCOMPARE(mesas, (QStringList{"BAR MESA Nº: 8", "COCINA MESA Nº: 8", "BAR Domicilio Nº:  2 "}));
        QVERIFY(ImpresionCruda::DocumentosCapturados().first().textos().contains(QStringLiteral("Atiende: LUIS PEREZ")));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'")), 0);
        // Nothing queued: a cycle prints nothing and changes nothing.
        ImpresionCruda::LimpiarCapturados();
        FrmPDA::instance()->Timer2_Timer();
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")), 1);
    }

    // A line already stored in COMANDAS with mark "C" is printed by the next cycle, with no row in
    // the queue. Afterwards its mark is a single space, not an empty string.
    void comandasPedidasDesdeTableta()
    {
        LineaFixture l;
        l.mesa = QStringLiteral("12");
        l.imprM = QStringLiteral("C");
        l.minuto = int(NewVB::MinutosDia()) - 30;  // whatever its age
        const qint32 id = InsertarLinea(l);
        FrmPDA::instance()->Timer2_Timer();
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QCOMPARE(docs.size(), 1);
        // The whole printed line must match, so this expects the short name "LUIS", while a queued
        // order prints "LUIS PEREZ".
        QVERIFY(docs[0].textos().contains(QStringLiteral("Atiende: LUIS")));
        QCOMPARE(Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdComanda = ?"), {id}).toString(),
                 QStringLiteral(" "));
    }

    void cuentasDeDomicilioYBorrados()
    {
        // A delivery table's bill request prints two pre-bills; another table's waits.
        for (const char* mesa : {"2500", "1500"})
            db->exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Concepto, ImprM) "
                                    "VALUES (?, 'Impresion Cuenta', 'Impresion', 'X')"),
                     {QString::fromUtf8(mesa)});
        LineaFixture l;
        l.imprM = QStringLiteral("E");
        const qint32 a = InsertarLinea(l);
        const qint32 b = InsertarLinea(l);
        FrmPDA::instance()->Timer2_Timer();
        // Pre-bills are recorded by the test environment instead of reaching the capture printers,
        // which is why the last check of this test can still find no documents.
        QCOMPARE(entorno->preFacturas, (QStringList{"2500", "2500"}));
        QCOMPARE(Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdMesa = '1500'")).toString(),
                 QStringLiteral("X"));
        // Lines marked "E" are removed from COMANDAS, and each one leaves its own entry in
        // CORRECCIONES: two lines, two entries.
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda IN (?, ?)"), {a, b}), 0);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE Concepto = 'Comanda Borrada' "
                                       "AND Detalle = 'Remoto'")),
                 2);
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
    }

    void cicloFallidoNoDetieneElSiguiente()
    {
        Encolar(QStringLiteral("8"), QStringLiteral("101"));
        // ABORT in SQLite undoes only the failing DELETE, not earlier statements of a transaction.
        // The zero count of order lines checked below is therefore up to the cycle itself.
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON COMUNICACIONES "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        FrmPDA* f = FrmPDA::instance();
        // The warning is required, not just tolerated: Qt Test fails the test if the announced
        // message never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("disco lleno")));
        f->Timer2_Timer();
        // A busy flag left set after the failure would turn every later tick into a no-op.
        QVERIFY(!f->Ocupado());
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '8'")), 0);
        db->exec(QStringLiteral("DROP TRIGGER falla"));
        f->Timer2_Timer();
        // Exactly one line: the queued row survived the failed cycle and is handled once, without
        // a duplicate from the first attempt.
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '8'")), 1);
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
    }

    void unTicDuranteElCicloNoHaceNada()
    {
        // The kitchen printers fail: the alert comes while the cycle runs, and a tick
        // then must not start a second cycle.
        for (const char* p : {"COCINA", "BAR", "CAJA"})
            ImpresionCruda::FallarImpresora(QString::fromUtf8(p));
        Encolar(QStringLiteral("8"), QStringLiteral("101"));
        Encolar(QStringLiteral("9"), QStringLiteral("101"));
        FrmPDA* f = FrmPDA::instance();
        QList<bool> ocupado;
        // Fires from within the alert. It records that the cycle is marked busy and then ticks
        // again; if that tick ran a cycle, further alerts would lengthen the list. It refers to
        // local variables, so it is valid only during this test, and init() clears it.
        alMostrar = [&] {
            ocupado << f->Ocupado();
            f->Timer2_Timer();
        };
        f->Timer2_Timer();
        QCOMPARE(ocupado, (QList<bool>{true, true}));  // one alert per table's ticket
        QVERIFY(!f->Ocupado());
        // The lines keep their marks for the next ticket.
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'")), 2);
    }
};

TEBRIN_TEST(TestFrmPDA)
#include "tst_FrmPDA.moc"
