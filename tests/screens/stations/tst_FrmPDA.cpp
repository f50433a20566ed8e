// The remote-order monitor: its tray icon, and polling cycles over queued terminal rows
// and remote ticket requests, as a main station runs them; tickets read through the
// capture printers.

#include <QDateTime>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <unistd.h>
#include <algorithm>

#include "FixtureComandas.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/clsSystray.h"
#include <QSystemTrayIcon>
#include "foundation/MensajesSinEspera.h"
#include "foundation/NewVB.h"
#include "foundation/Registro.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "documents/printing/imprimir.h"
#include "data/purchasing/ServiciosCompras.h"
#include "screens/stations/FrmPDA.h"

namespace {

void Encolar(const QString& mesa, const QString& producto, const QString& funcion = QStringLiteral("A"))
{
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado, Campo1, "
                       "Campo2, Campo3, Campo4, Campo5, Campo6, Campo7) VALUES (2, 23, '0', '0', ?, 0, ?, ?, '1', "
                       "'41', '0', '', '')"),
        {funcion, mesa, producto});
}

int Contar(const QString& sql, const QVariantList& valores = {})
{
    return Valor(sql, valores).toInt();
}

// Counts the warnings that reach the log while it lives.
struct Avisos {
    inline static QStringList* vistos = nullptr;
    QStringList textos;
    QtMessageHandler previo;
    Avisos()
    {
        vistos = &textos;
        previo = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
            if (tipo == QtWarningMsg && vistos)
                vistos->append(texto);
        });
    }
    ~Avisos()
    {
        qInstallMessageHandler(previo);
        vistos = nullptr;
    }
    int contar(const QString& parte) const
    {
        return int(std::count_if(textos.begin(), textos.end(), [&](const QString& t) { return t.contains(parte); }));
    }
};

// The printers that received a ticket of the given table, in order.
QStringList impresorasDeMesa(const QString& linea)
{
    QStringList r;
    for (const auto& d : ImpresionCruda::DocumentosCapturados())
        if (d.textos().contains(linea))
            r << d.impresora;
    return r;
}

QStringList lineasDeMesa(const impresion::Documento& d)
{
    QStringList r;
    for (const QString& l : d.textos())
        if (l.startsWith(QLatin1String("MESA")) || l.startsWith(QLatin1String("Domicilio")))
            r << l;
    return r;
}

// The message boxes on screen now, by their text.
QList<QMessageBox*> cajasVisibles(const QString& texto)
{
    QList<QMessageBox*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible() && caja->text() == texto)
            r << caja;
    return r;
}

}  // namespace

class TestFrmPDA : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    std::unique_ptr<EntornoPedidos> entorno;
    QStringList mensajes;
    std::function<void()> alMostrar;
    int terminado = 0;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        entorno = std::make_unique<EntornoPedidos>();
        DAO_Acompanamientos::RegistrarServicios();
        // The pre-bill reads the bill's discount from the till ledger.
        ServiciosCompras::RegistrarServiciosCaja();
        ImpresionCruda::IniciarCaptura({QStringLiteral("BAR"), QStringLiteral("CAJA"), QStringLiteral("COCINA")},
                                       QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gNumeroDeComandas = 1;
        gImprimirCopiaComandaRespaldo = false;
        fixtura::categoria(*db, QStringLiteral("1"), QStringLiteral("PLATOS"));
        fixtura::categoria(*db, QStringLiteral("2"), QStringLiteral("BEBIDAS"));
        fixtura::producto(*db, QStringLiteral("101"), QStringLiteral("Sopa"), 9000, 1, QStringLiteral("PLATOS"), QStringLiteral("COCINA"));
        fixtura::producto(*db, QStringLiteral("201"), QStringLiteral("Limonada"), 6000, 1, QStringLiteral("PLATOS"), QStringLiteral("BAR"));
        db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick) VALUES "
                                "(101, 41, 'LUIS PEREZ', 'LUIS')"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES "
                                "('IMPRIME COCINA', 'COCINA', 'Ninguna'), ('IMPRIME BAR', 'BAR', 'Ninguna')"));
        gImpresorasArea = imprimir().getImpresorasArea();
        mensajes.clear();
        alMostrar = nullptr;
        terminado = 0;
        FrmPDA::TerminarPrograma = [this] { ++terminado; };
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString&) {
            mensajes << texto;
            if (alMostrar)
                alMostrar();
        });
    }
    void cleanup()
    {
        FrmPDA::instance()->Form_Unload();
        FrmPDA::TerminarPrograma = nullptr;
        DAO_Comandas::VigenciaReclamo = 90;
        DAO_Comandas::EsperaDebida = 5;
        ImpresionComandas::preFactura = nullptr;
        gImprimirComanda.clear();
        gImprimirComandaMostrador = false;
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
        f->TmrIcono_Timer();
        QCOMPARE(f->SysTray()->Icono()->toolTip(), QStringLiteral("Conectado"));
        f->Form_Unload();
        QVERIFY(!f->Timer2.isActive());
        QCOMPARE(terminado, 1);  // the program ends with the form
    }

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
        QCOMPARE(Valor(QStringLiteral("SELECT Campo1 FROM COMUNICACIONES WHERE Tabla = 23")).toString(),
                 QStringLiteral("9"));
        // Tickets: table 8 (bar, then kitchen), then 2002; every line printed once.
        QStringList mesas;
        for (const auto& d : ImpresionCruda::DocumentosCapturados())
            mesas << d.impresora + QLatin1Char(' ') + lineasDeMesa(d).join(QString());
        QCOMPARE(mesas, (QStringList{"BAR MESA Nº: 8", "COCINA MESA Nº: 8", "BAR Domicilio Nº:  2 "}));
        QVERIFY(ImpresionCruda::DocumentosCapturados().first().textos().contains(QStringLiteral("Atiende: LUIS PEREZ")));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'")), 0);
        // Nothing queued: a cycle prints nothing and changes nothing.
        ImpresionCruda::LimpiarCapturados();
        FrmPDA::instance()->Timer2_Timer();
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")), 1);
    }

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
        QCOMPARE(entorno->preFacturas, (QStringList{"2500", "2500"}));
        QCOMPARE(Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdMesa = '1500'")).toString(),
                 QStringLiteral("X"));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda IN (?, ?)"), {a, b}), 0);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE Concepto = 'Comanda Borrada' "
                                       "AND Detalle = 'Remoto'")),
                 2);
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
    }

    void cicloFallidoNoDetieneElSiguiente()
    {
        Encolar(QStringLiteral("8"), QStringLiteral("101"));
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON COMUNICACIONES "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        FrmPDA* f = FrmPDA::instance();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("disco lleno")));
        f->Timer2_Timer();
        QVERIFY(!f->Ocupado());
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '8'")), 0);
        db->exec(QStringLiteral("DROP TRIGGER falla"));
        f->Timer2_Timer();
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '8'")), 1);
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
    }

    // A pre-bill request whose print fails, queued before two remote orders: both kitchen
    // tickets print, the request waits for a later cycle and nothing records it as printed.
    void preCuentaFallidaNoDetieneLasComandas()
    {
        ImpresionComandas::preFactura = [](const QString& m, const OpcionesPreFactura& o) { imprimir().PreFactura(m, o); };
        LineaFixture abierta;
        abierta.mesa = QStringLiteral("4");
        abierta.minuto = int(NewVB::MinutosDia()) - 30;  // an old line: no ticket of its own
        abierta.imprM = QStringLiteral(" ");
        InsertarLinea(abierta);
        Encolar(QStringLiteral("4"), QStringLiteral("Impresion Cuenta"));
        Encolar(QStringLiteral("8"), QStringLiteral("101"));
        Encolar(QStringLiteral("9"), QStringLiteral("201"));
        ImpresionCruda::FallarImpresora(QStringLiteral("CAJA"));
        FrmPDA::instance()->Timer2_Timer();
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 8")), QStringList{QStringLiteral("COCINA")});
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 9")), QStringList{QStringLiteral("BAR")});
        QCOMPARE(Valor(QStringLiteral("SELECT Campo2 FROM COMUNICACIONES WHERE Tabla = 23")).toString(),
                 QStringLiteral("Impresion Cuenta"));
        const QString impresiones = QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Impresion Cuenta'");
        QCOMPARE(Contar(impresiones), 0);
        QCOMPARE(Valor(QStringLiteral("SELECT Ok FROM COMANDAS WHERE IdMesa = '4'")).toString(), QStringLiteral("0"));

        // The printer is back: the next cycle prints the request and removes it.
        ImpresionCruda::FallarImpresora(QStringLiteral("CAJA"), false);
        ImpresionCruda::LimpiarCapturados();
        FrmPDA::instance()->Timer2_Timer();
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
        QCOMPARE(ImpresionCruda::DocumentosCapturados().first().impresora, QStringLiteral("CAJA"));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")), 0);
        QCOMPARE(Contar(impresiones), 1);
    }

    // A kitchen ticket that fails (its counter is locked) is tried again by the retry, once
    // a second, until it prints; the other table's ticket is not held up.
    void comandaFallidaSeReintenta()
    {
        Encolar(QStringLiteral("8"), QStringLiteral("101"));
        db->exec(QStringLiteral("CREATE TRIGGER bloqueo BEFORE UPDATE ON COMANDAS WHEN OLD.NombreProducto = "
                                "'Registro de Control' BEGIN SELECT RAISE(ABORT, 'contador bloqueado'); END"));
        FrmPDA* f = FrmPDA::instance();
        {
            Avisos avisos;
            f->Timer2_Timer();
            f->Timer2_Timer();
            QCOMPARE(avisos.contar(QStringLiteral("Comanda de la mesa 8 sin imprimir")), 1);
        }
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '8' AND ImprM = 'X'")), 1);
        db->exec(QStringLiteral("DROP TRIGGER bloqueo"));
        QTest::qWait(FrmPDA::kPeriodoReintento + 50);
        f->Timer2_Timer();
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 8")), QStringList{QStringLiteral("COCINA")});
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'")), 0);
    }

    // A failure that comes back on every 25 ms cycle is logged once per distinct error
    // per minute.
    void fallaRepetidaSeRegistraUnaVezPorMinuto()
    {
        Encolar(QStringLiteral("8"), QStringLiteral("101"));
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON COMUNICACIONES "
                                "BEGIN SELECT RAISE(ABORT, 'cola dañada'); END"));
        FrmPDA* f = FrmPDA::instance();
        Avisos avisos;
        for (int i = 0; i < 5; ++i)
            f->Timer2_Timer();
        QCOMPARE(avisos.contar(QStringLiteral("cola dañada")), 1);
        db->exec(QStringLiteral("DROP TRIGGER falla"));
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON COMUNICACIONES "
                                "BEGIN SELECT RAISE(ABORT, 'cola llena'); END"));
        for (int i = 0; i < 5; ++i)
            f->Timer2_Timer();
        QCOMPARE(avisos.contar(QStringLiteral("cola llena")), 1);
        // The minute, on a clock of its own.
        const QString texto = QStringLiteral("aviso de prueba %1").arg(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(Registro::Toca(texto, 60000, 1000));
        QVERIFY(!Registro::Toca(texto, 60000, 60999));
        QVERIFY(Registro::Toca(texto, 60000, 61000));
    }

    // A side-item code that is no whole number leaves that item out; the line is posted.
    void acompanamientoQueNoEsCodigo()
    {
        Conexion().Ejecutar(
            QStringLiteral("INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado, Campo1, "
                           "Campo2, Campo3, Campo4, Campo5, Campo6, Campo7, Campo8) VALUES (2, 23, '0', '0', 'A', 0, "
                           "'8', '101', '1', '41', '0', '', '', 'papas')"));
        Avisos avisos;
        FrmPDA::instance()->Timer2_Timer();
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '8' AND Concepto = 'Ventas'")), 1);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS")), 0);
        QCOMPARE(avisos.contar(QStringLiteral("acompañamiento 'papas' omitido")), 1);
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 8")), QStringList{QStringLiteral("COCINA")});
    }

    // The start-up print takes the lines stored as owed, whatever their age and whatever
    // the settings say now; a line no ticket was asked for stays as it is, also once the
    // setting would print it. Claims: this station's own, left by a stop,
    // are owed again; another station's holds at the start, whatever time it says (it is
    // taken only once seen unchanged for the lease: reclamoAjenoVenceAlVerlo).
    void pendientesAlArrancar_data()
    {
        // "ESTACION" stands for this station, which the test's data folder names.
        const QString propio = QStringLiteral("R%1 ESTACION 999999999.1");
        const QString ajeno = QStringLiteral("R%1 0123456789ab 1.1");
        const QString ahora = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString viejo =
            QDateTime::currentDateTimeUtc().addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("imprimirComanda");
        QTest::addColumn<bool>("mostrador");
        QTest::addColumn<int>("minutos");
        QTest::addColumn<QString>("imprCoc");
        QTest::addColumn<bool>("imprime");
        QTest::newRow("owed, table") << "12" << "Impresora" << false << 0 << "P" << true;
        QTest::newRow("owed, 40 minutes old, setting now screen") << "12" << "Pantalla" << false << 40 << "P" << true;
        QTest::newRow("owed, counter, tickets now off") << "1003" << "Impresora" << false << 40 << "P" << true;
        QTest::newRow("never asked, table, setting now printer") << "12" << "Impresora" << false << 40 << " " << false;
        QTest::newRow("never asked, counter, tickets now on") << "1003" << "Impresora" << true << 40 << " " << false;
        QTest::newRow("never asked, delivery") << "2005" << "Impresora" << false << 40 << QString() << false;
        QTest::newRow("own claim left by a stop") << "12" << "Pantalla" << false << 40 << propio.arg(ahora) << true;
        // Another program of this station that still runs (or a machine cloned from this
        // one, same host name and folder) keeps what it prints.
        QTest::newRow("own station's claim of a live process")
            << "12" << "Impresora" << false << 40
            << QStringLiteral("R%1 ESTACION %2.1").arg(ahora).arg(qint64(::getppid())) << false;
        QTest::newRow("other station's claim") << "12" << "Impresora" << false << 40 << ajeno.arg(ahora) << false;
        QTest::newRow("other station's claim stamped an hour ago") << "12" << "Impresora" << false << 40
                                                                   << ajeno.arg(viejo) << false;
    }
    void pendientesAlArrancar()
    {
        QFETCH(QString, mesa);
        QFETCH(QString, imprimirComanda);
        QFETCH(bool, mostrador);
        QFETCH(int, minutos);
        QFETCH(QString, imprCoc);
        QFETCH(bool, imprime);
        gImprimirComanda = imprimirComanda;
        gImprimirComandaMostrador = mostrador;
        LineaFixture l;
        l.mesa = mesa;
        l.minuto = int(NewVB::MinutosDia()) - minutos;
        imprCoc.replace(QStringLiteral("ESTACION"), DAO_Comandas::EstacionReclamo());
        l.imprCoc = imprCoc;
        InsertarLinea(l);
        FrmPDA::ImprimirPendientes();
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), imprime ? 1 : 0);
        QCOMPARE(Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdMesa = ?"), {mesa}).toString(),
                 imprime ? QStringLiteral(" ") : QStringLiteral("X"));
        // A line printed owes nothing more; one left alone keeps what it had.
        QCOMPARE(Valor(QStringLiteral("SELECT ImprCoc FROM COMANDAS WHERE IdMesa = ?"), {mesa}).toString(),
                 imprime ? QStringLiteral(" ") : imprCoc);
    }

    // Claims of other stations: one is taken by the retry once this station has seen it
    // unchanged for the lease, and not before; one its station renews meanwhile (a long
    // print) is fresh again and stays with it.
    void reclamoAjenoVenceAlVerlo()
    {
        DAO_Comandas::VigenciaReclamo = 1;
        const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QString vivo = QStringLiteral("R%1 0123456789ab 1.2").arg(stamp);
        LineaFixture l;
        l.minuto = int(NewVB::MinutosDia()) - 40;
        l.mesa = QStringLiteral("12");
        l.imprCoc = QStringLiteral("R%1 0123456789ab 1.1").arg(stamp);
        InsertarLinea(l);
        l.mesa = QStringLiteral("13");
        l.imprCoc = vivo;
        InsertarLinea(l);
        FrmPDA::ImprimirPendientes();
        FrmPDA* f = FrmPDA::instance();
        f->Timer2_Timer();
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        QTest::qWait(600);
        QCOMPARE(DAO_Comandas().RenovarReclamo(vivo).lineas.size(), 1);
        QTest::qWait(FrmPDA::kPeriodoReintento);
        f->Timer2_Timer();
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 12")), QStringList{QStringLiteral("COCINA")});
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 13")), QStringList());
        QCOMPARE(Valor(QStringLiteral("SELECT ImprCoc FROM COMANDAS WHERE IdMesa = '13'")).toString(), vivo);
    }

    // The program restarts while the printers refuse a ticket owed for ten minutes, with a
    // side item the bar prepares: the start prints nothing and alerts no one; once the
    // printers take jobs again the first retry prints both tickets, once.
    void comandaDebidaTrasReiniciar()
    {
        const QStringList todas{"COCINA", "BAR", "CAJA"};
        for (const QString& p : todas)
            ImpresionCruda::FallarImpresora(p);
        gImprimirComanda = QStringLiteral("Impresora");
        LineaFixture l;
        l.mesa = QStringLiteral("12");
        l.minuto = int(NewVB::MinutosDia()) - 10;
        l.imprCoc = DAO_Comandas::kComandaDebida;
        const qint32 plato = InsertarLinea(l);
        db->exec(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CANTIDAD, ImprCoc) "
                                "VALUES (?, 'Sopa', 'Limonada', 1, 'P')"),
                 {plato});
        FrmPDA::ImprimirPendientes();
        FrmPDA* f = FrmPDA::instance();
        QTest::qWait(FrmPDA::kPeriodoReintento + 50);
        f->Timer2_Timer();
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        QVERIFY(mensajes.isEmpty());

        for (const QString& p : todas)
            ImpresionCruda::FallarImpresora(p, false);
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(FrmPDA::kPeriodoReintento + 50);
            f->Timer2_Timer();
        }
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 12")), (QStringList{"BAR", "COCINA"}));
        QCOMPARE(Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdComanda = ?"), {plato}).toString(),
                 QStringLiteral(" "));
        QVERIFY(mensajes.isEmpty());
    }

    // The kitchen printers refuse a terminal's order, with no one at the station: the
    // alert stays on screen, and the monitor, left to its own timer, goes on. Once the
    // printers take jobs again the ticket prints while the alert is still open; the same
    // failure then makes no second box, neither while it is open nor just after it closed.
    void avisoEnPantallaNoDetieneElCiclo()
    {
        const QString alerta = QStringLiteral("Error al imprimir, La impresora no esta disponible");
        Utilidades::EstablecerManejadorMensaje({});  // the seam's own box, as the program shows it
        // A box that waits for the user would hold the test inside the cycle: this records
        // it and closes it.
        bool modal = false;
        QTimer vigia;
        vigia.setInterval(100);
        connect(&vigia, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                modal = true;
                w->close();
            }
        });
        vigia.start();
        const QStringList todas{"COCINA", "BAR", "CAJA"};
        auto fallar = [&](bool falla) {
            for (const QString& p : todas)
                ImpresionCruda::FallarImpresora(p, falla);
        };
        const QString marcadas = QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = ? AND ImprM = 'X'");

        fallar(true);
        Encolar(QStringLiteral("8"), QStringLiteral("101"));
        FrmPDA* f = FrmPDA::instance();
        f->Form_Load();
        QTRY_COMPARE(cajasVisibles(alerta).size(), 1);
        QCOMPARE(Contar(marcadas, {QStringLiteral("8")}), 1);

        fallar(false);
        QTRY_COMPARE_WITH_TIMEOUT(impresorasDeMesa(QStringLiteral("MESA Nº: 8")), QStringList{"COCINA"}, 10000);
        QCOMPARE(Contar(marcadas, {QStringLiteral("8")}), 0);
        QCOMPARE(cajasVisibles(alerta).size(), 1);

        // The same failure on later cycles, the box still open, then just closed.
        fallar(true);
        Encolar(QStringLiteral("9"), QStringLiteral("101"));
        QTRY_COMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '9'")), 1);
        QTest::qWait(300);
        const QList<QMessageBox*> cajas = cajasVisibles(alerta);
        QCOMPARE(cajas.size(), 1);
        QTest::mouseClick(cajas.first()->buttons().first(), Qt::LeftButton);
        QTRY_COMPARE(Utilidades::MensajesSinEspera::Abiertos(), 0);
        Encolar(QStringLiteral("10"), QStringLiteral("101"));
        QTRY_COMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '10'")), 1);
        QTest::qWait(300);
        QVERIFY(cajasVisibles(alerta).isEmpty());
        QVERIFY(!modal);

        // Nothing was lost: the printers back, both tickets print.
        fallar(false);
        QTRY_COMPARE_WITH_TIMEOUT(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'")), 0, 10000);
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 9")), QStringList{"COCINA"});
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 10")), QStringList{"COCINA"});
        f->Form_Unload();
    }

    // Area printers are found by name at print time: a queue added or removed while the
    // program runs never sends a ticket to another printer.
    void impresoraDeAreaPorNombre_data()
    {
        QTest::addColumn<QStringList>("instaladas");
        QTest::addColumn<QString>("producto");
        QTest::addColumn<QString>("destino");
        QTest::newRow("queue added before") << QStringList{"AAA", "BAR", "CAJA", "COCINA"} << "101" << "COCINA";
        QTest::newRow("own queue removed: as a missing printer") << QStringList{"BAR", "CAJA"} << "101" << "BAR";
    }
    void impresoraDeAreaPorNombre()
    {
        QFETCH(QStringList, instaladas);
        QFETCH(QString, producto);
        QFETCH(QString, destino);
        ImpresionCruda::IniciarCaptura(instaladas, QStringLiteral("CAJA"));
        Encolar(QStringLiteral("8"), producto);
        FrmPDA::instance()->Timer2_Timer();
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 8")), QStringList{destino});
    }

    // The members nothing calls, on the two grids.
    void miembrosSinLlamador()
    {
        FrmPDA* f = FrmPDA::instance();
        QCOMPARE(f->LabelMesa->text(), QStringLiteral("Mesa"));
        QCOMPARE(f->LabelMesa->font().family(), QStringLiteral("Arial"));
        gServicio = 10;
        f->Form_Load();
        gServicio = 0;
        FlexGrid* g2 = f->MSFlexGrid2;
        g2->setCols(5);
        g2->setRows(5);
        g2->setRowHeight(-1, 500);
        const QStringList primeras{"x", "2", "0", "-1", "3"};
        for (int r = 0; r < 5; ++r) {
            g2->setTextMatrix(r, 0, primeras[r]);
            for (int c = 1; c < 5; ++c)
                g2->setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
        }
        f->CalculoPropinaSug();
        QCOMPARE(g2->RowHeight(1), 240);
        QCOMPARE(g2->RowHeight(4), 240);
        QVERIFY(g2->RowHeight(2) != 240);
        QCOMPARE(g2->height(), ui::Px(240 * 2 + 480));

        // The account's pre-bill: the lists take all rows but the last two (tips off).
        LineaFixture l;
        l.mesa = QStringLiteral("8");
        l.imprM = QStringLiteral(" ");
        InsertarLinea(l);
        gPropina = false;
        f->MSFlexGrid1->setRows(2);
        FrmPDA::MesaActual = QStringLiteral("8");
        f->ImprimirCuenta();
        QCOMPARE(gContador, qint16(3));
        QCOMPARE(FrmPDA::ListasCuenta[0], (QStringList{"0.4", "1.4", "2.4"}));
        QCOMPARE(FrmPDA::ListasCuenta[1], (QStringList{"0.1", "1.1", "2.1"}));
        QCOMPARE(FrmPDA::ListasCuenta[2], (QStringList{"0.2", "1.2", "2.2"}));
        QCOMPARE(f->MSFlexGrid1->BackColor(), quint32(0xFFFF));
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
        QCOMPARE(ImpresionCruda::DocumentosCapturados().first().impresora, QStringLiteral("CAJA"));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Impresion Cuenta' "
                                       "AND IdMesa = '8'")),
                 2);

        // Tables with lines waiting for their ticket; their marks are then cleared.
        l.imprM = QStringLiteral("X");
        l.mesa = QStringLiteral("9");
        InsertarLinea(l);
        l.mesa = QStringLiteral("5");
        InsertarLinea(l);
        QCOMPARE(FrmPDA::PendienteImprimirCuenta(), (QStringList{"5", "9"}));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'")), 0);
        QCOMPARE(FrmPDA::PendienteImprimirCuenta(), QStringList{QString()});
    }

    // A box shown inside a transaction of this station runs the timers: no cycle runs
    // until the transaction has ended, so nothing the monitor takes in or claims joins it
    // (rolled back with it, a terminal's order would be taken in and printed again). Once
    // it has ended the order and the owed ticket print, once each.
    void cicloEsperaElFinDeLaTransaccion()
    {
        FrmPDA* f = FrmPDA::instance();
        f->Form_Load();
        Encolar(QStringLiteral("8"), QStringLiteral("101"));
        LineaFixture l;
        l.mesa = QStringLiteral("12");
        l.minuto = int(NewVB::MinutosDia()) - 40;
        l.imprCoc = DAO_Comandas::kComandaDebida;
        InsertarLinea(l);
        DAO_Comandas::EsperaDebida = 0;
        const QString cola = QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23");
        Conexion().BeginTrans();
        QTimer::singleShot(2 * FrmPDA::kPeriodoReintento, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        QMessageBox caja(QMessageBox::Information, QStringLiteral("Prueba"), QStringLiteral("Un momento"));
        caja.exec();
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        QCOMPARE(Contar(cola), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT ImprCoc FROM COMANDAS WHERE IdMesa = '12'")).toString(),
                 DAO_Comandas::kComandaDebida);
        Conexion().RollbackTrans();
        QTRY_COMPARE_WITH_TIMEOUT(impresorasDeMesa(QStringLiteral("MESA Nº: 12")), QStringList{"COCINA"}, 5000);
        QTRY_COMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 8")), QStringList{"COCINA"});
        QCOMPARE(Contar(cola), 0);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '8' AND Concepto = 'Ventas'")), 1);
        QTest::qWait(FrmPDA::kPeriodoReintento + 100);
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 8")), QStringList{"COCINA"});
        QCOMPARE(impresorasDeMesa(QStringLiteral("MESA Nº: 12")), QStringList{"COCINA"});
        f->Form_Unload();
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
