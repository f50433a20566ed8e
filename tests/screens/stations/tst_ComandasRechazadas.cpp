// Kitchen tickets that the printers refuse, as a main station lives it: the queues of a
// private CUPS server stop taking jobs for a while (cupsreject, cupsdisable), orders keep
// coming from a terminal and from this station's order screen, and the printers that the
// test plays on the queues' ports count what reaches them. Once the queues take jobs
// again the owed tickets print once, however old their lines have grown meanwhile.

#include <QtTest>

#include "FixtureComandas.h"
#include "CupsPrueba.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/NewVB.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"
#include "screens/stations/FrmPDA.h"

namespace {

// The backup (CAJA) last: queues take jobs again one by one, and a retry that ran between
// them would find an area still refusing and its backup taking the ticket.
const QStringList kColas{QStringLiteral("BAR"), QStringLiteral("COCINA"), QStringLiteral("CAJA")};

void Encolar(const QString& mesa, const QString& producto)
{
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado, Campo1, "
                       "Campo2, Campo3, Campo4, Campo5, Campo6, Campo7) VALUES (2, 23, '0', '0', 'A', 0, ?, ?, '1', "
                       "'41', '0', '', '')"),
        {mesa, producto});
}

// The lines of a table, as old as the given minutes: the time an outage lasted.
void Envejecer(const QString& mesa, int minutos)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET IdProducto = IdProducto - ? WHERE IdMesa = ?"),
                        {minutos, mesa});
}

int NumeroComandas()
{
    return Valor(QStringLiteral("SELECT Cantidad FROM COMANDAS WHERE NombreProducto = 'Registro de Control'")).toInt();
}

}  // namespace

class TestComandasRechazadas : public QObject {
    Q_OBJECT

    ServidorCups cups;
    QMap<QString, ImpresoraRed*> impresoras;
    std::unique_ptr<TestDb> db;
    std::unique_ptr<EntornoPedidos> entorno;
    QStringList mensajes;

    // The queues stop taking jobs (refusing them, or stopped), or take them again.
    void rechazar(const QStringList& colas, const QString& como) { QVERIFY(ServidorCups::Rechazar(colas, como)); }
    void aceptar() { QVERIFY(ServidorCups::Aceptar(kColas)); }
    // One polling cycle of the monitor once its retry is due.
    static void cicloDeReintento()
    {
        QTest::qWait(FrmPDA::kPeriodoReintento + 50);
        FrmPDA::instance()->Timer2_Timer();
    }
    QMap<QString, int> trabajos() { return ServidorCups::Trabajos(impresoras); }

private slots:
    void initTestCase()
    {
        if (!ServidorCups::Disponible())
            QSKIP("needs root and the cups packages");
        const QString fallo = cups.IniciarConImpresoras(kColas, impresoras);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    }
    void cleanupTestCase()
    {
        cups.Detener();
        qDeleteAll(impresoras);
        Printer::Reiniciar();
        gImpresorasArea.clear();
    }

    void init()
    {
        db = std::make_unique<TestDb>();
        entorno = std::make_unique<EntornoPedidos>();
        // The station prints its own tickets, as a main station does.
        ImpresionComandas::comandaFactura = [](const QString& m, const QString& w, qint32 f, bool r) {
            imprimir().ComandaFactura(m, w, f, r);
        };
        DAO_Acompanamientos::RegistrarServicios();
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gNumeroDeComandas = 1;
        gImprimirCopiaComandaRespaldo = false;
        gImprimirTurno = false;
        gFacturacionLocalizador = false;
        fixtura::categoria(*db, QStringLiteral("1"), QStringLiteral("PLATOS"));
        fixtura::producto(*db, QStringLiteral("101"), QStringLiteral("Sopa"), 9000, 1, QStringLiteral("PLATOS"),
                          QStringLiteral("COCINA"));
        fixtura::producto(*db, QStringLiteral("201"), QStringLiteral("Limonada"), 6000, 1, QStringLiteral("PLATOS"),
                          QStringLiteral("BAR"));
        db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick) VALUES "
                                "(101, 41, 'LUIS PEREZ', 'LUIS')"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES "
                                "('IMPRIME COCINA', 'COCINA', 'CAJA'), ('IMPRIME BAR', 'BAR', 'CAJA')"));
        gImpresorasArea = imprimir().getImpresorasArea();
        mensajes.clear();
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { mensajes << texto; });
        aceptar();
        ServidorCups::Vaciar(impresoras);
    }
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        Printer::Reiniciar();
        gImpresorasArea.clear();
        entorno.reset();
        db.reset();
    }

    // A terminal's order comes in while every queue refuses: the monitor stores it and
    // its ticket does not go out. While the queues refuse, the monitor's tries print
    // nothing, alert no one and draw no number. The queues come back when the line is 10
    // minutes old: the next cycle prints it, once.
    void pedidoDeTerminalSaleUnaVez_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("queues refuse jobs") << QStringLiteral("cupsreject");
        QTest::newRow("queues stopped") << QStringLiteral("cupsdisable");
    }
    void pedidoDeTerminalSaleUnaVez()
    {
        QFETCH(QString, como);
        rechazar(kColas, como);
        Encolar(QStringLiteral("8"), QStringLiteral("101"));
        FrmPDA* f = FrmPDA::instance();
        f->Timer2_Timer();
        const QString marca = QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdMesa = '8' AND Concepto = 'Ventas'");
        QCOMPARE(Valor(marca).toString(), QStringLiteral("X"));
        QCOMPARE(mensajes, QStringList{"Error al imprimir, La impresora no esta disponible"});
        const int numero = NumeroComandas();
        cicloDeReintento();
        cicloDeReintento();
        QCOMPARE(mensajes.size(), 1);
        QCOMPARE(NumeroComandas(), numero);

        Envejecer(QStringLiteral("8"), 10);
        aceptar();
        cicloDeReintento();
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[QStringLiteral("COCINA")]->trabajos, 1, 20000);
        QCOMPARE(Valor(marca).toString(), QStringLiteral(" "));
        for (int i = 0; i < 3; ++i)
            cicloDeReintento();
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", 1}}));
        QCOMPARE(impresoras[QStringLiteral("COCINA")]->veces("1 SOPA\n"), 1);
        QCOMPARE(impresoras[QStringLiteral("COCINA")]->veces("MESA N\xa7: 8\n"), 1);
        QCOMPARE(mensajes.size(), 1);
    }

    // An order saved on this station's order screen while the queues refuse: its lines
    // print with the account's next ticket, or with the monitor's retry, whatever their
    // age; each line once.
    void pedidoDeLaPantallaSaleUnaVez_data()
    {
        QTest::addColumn<bool>("otroPedido");
        QTest::newRow("with the next order of the table") << true;
        QTest::newRow("with the monitor's retry") << false;
    }
    void pedidoDeLaPantallaSaleUnaVez()
    {
        QFETCH(bool, otroPedido);
        auto grabar = [](const QString& codigo, const QString& nombre) {
            clsComandas l = Linea(codigo, nombre, 1, 9000, 1);
            l.IdProducto = qint32(NewVB::MinutosDia());
            AcompanamientosPedido ninguno;
            DAO_Comandas().setCuentaMesa({l}, QStringLiteral("5"), ninguno, 0, 0, 0, false);
        };
        rechazar(kColas, QStringLiteral("cupsreject"));
        grabar(QStringLiteral("101"), QStringLiteral("Sopa"));
        QCOMPARE(mensajes, QStringList{"Error al imprimir, La impresora no esta disponible"});
        Envejecer(QStringLiteral("5"), 10);
        aceptar();
        if (otroPedido)
            grabar(QStringLiteral("201"), QStringLiteral("Limonada"));
        else
            cicloDeReintento();
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[QStringLiteral("COCINA")]->trabajos, 1, 20000);
        for (int i = 0; i < 2; ++i)
            cicloDeReintento();
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", otroPedido ? 1 : 0}, {"CAJA", 0}, {"COCINA", 1}}));
        QCOMPARE(impresoras[QStringLiteral("COCINA")]->veces("1 SOPA\n"), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'X'")).toInt(), 0);
    }

    // A dish of the kitchen with a side item of the bar: when one of the two tickets is
    // refused, only that one prints later; the other is not printed a second time.
    void acompanamientoSinEnviar_data()
    {
        QTest::addColumn<QString>("rechaza");
        QTest::addColumn<QString>("otra");
        QTest::newRow("side-item ticket refused") << QStringLiteral("BAR") << QStringLiteral("COCINA");
        QTest::newRow("dish ticket refused") << QStringLiteral("COCINA") << QStringLiteral("BAR");
    }
    void acompanamientoSinEnviar()
    {
        QFETCH(QString, rechaza);
        QFETCH(QString, otra);
        LineaFixture l;
        l.mesa = QStringLiteral("3");
        l.minuto = int(NewVB::MinutosDia());
        const qint32 plato = InsertarLinea(l);
        db->exec(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CANTIDAD) "
                                "VALUES (?, 'Sopa', 'Limonada', 1)"),
                 {plato});
        // The backup and invoice printer refuses too, or the refused ticket would go there.
        rechazar({rechaza, QStringLiteral("CAJA")}, QStringLiteral("cupsreject"));
        imprimir().ComandaFactura(QStringLiteral("3"), QStringLiteral("LUIS"), 0, false);
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[otra]->trabajos, 1, 20000);
        Envejecer(QStringLiteral("3"), 10);
        aceptar();
        cicloDeReintento();
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[rechaza]->trabajos, 1, 20000);
        cicloDeReintento();
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 1}, {"CAJA", 0}, {"COCINA", 1}}));
        QCOMPARE(impresoras[QStringLiteral("BAR")]->veces("1 LIMONADA\n"), 1);
        QCOMPARE(impresoras[QStringLiteral("BAR")]->veces("Acompa"), 1);
        QCOMPARE(impresoras[QStringLiteral("COCINA")]->veces("1 SOPA\n"), 1);
    }

    // A dish of an area the printer table has no entry for ("no se imprimen sus comandas"),
    // with a side item of the bar: the bar's side-item ticket goes out once, with the order;
    // the dish owes nothing, and the retries try nothing for it.
    void acompanamientoDeAreaSinImpresora()
    {
        fixtura::producto(*db, QStringLiteral("401"), QStringLiteral("Parrillada"), 40000, 1,
                          QStringLiteral("PLATOS"), QStringLiteral("PARRILLA"));
        fixtura::insumo(*db, QStringLiteral("201"), QStringLiteral("Limonada"));
        clsComandas l = Linea(QStringLiteral("401"), QStringLiteral("Parrillada"), 1, 40000, 1);
        l.Negocio = QStringLiteral("PARRILLA");
        l.IdProducto = qint32(NewVB::MinutosDia());
        AcompanamientosPedido items{Acompanamiento(401, 201, 1)};
        DAO_Comandas().setCuentaMesa({l}, QStringLiteral("4"), items, 0, 0, 0, false);
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[QStringLiteral("BAR")]->trabajos, 1, 20000);
        QCOMPARE(Valor(QStringLiteral("SELECT ImprCoc FROM COMANDAS WHERE IdMesa = '4'")).toString(),
                 QStringLiteral(" "));
        QCOMPARE(Valor(QStringLiteral("SELECT ImprCoc FROM ACOMPANAMIENTOS")).toString(),
                 DAO_Comandas::kAcompanamientoImpreso);
        const qint64 preguntas = ImpresionCruda::Contadores().preguntas;
        for (int i = 0; i < 3; ++i)
            cicloDeReintento();
        QCOMPARE(ImpresionCruda::Contadores().preguntas, preguntas);
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 1}, {"CAJA", 0}, {"COCINA", 0}}));
        QCOMPARE(impresoras[QStringLiteral("BAR")]->veces("Acompa"), 1);
        QVERIFY(mensajes.isEmpty());
    }

    // A ticket went out but its mark could not be written (the database refused it, as a
    // server stopped right after the hand-over does): its lines are not given back as owed
    // and are not printed again; once the database takes writes the mark is written.
    void marcaSinEscribirNoSeRepite()
    {
        if (TestDb::EnServidor()) {
            db->exec(QStringLiteral("CREATE FUNCTION sin_marca() RETURNS trigger LANGUAGE plpgsql AS "
                                    "'BEGIN RAISE EXCEPTION ''sin marca''; END'"));
            db->exec(QStringLiteral("CREATE TRIGGER sin_marca BEFORE UPDATE ON COMANDAS FOR EACH ROW "
                                    "WHEN (NEW.ImprM = ' ') EXECUTE FUNCTION sin_marca()"));
        } else {
            db->exec(QStringLiteral("CREATE TRIGGER sin_marca BEFORE UPDATE ON COMANDAS WHEN NEW.ImprM = ' ' "
                                    "BEGIN SELECT RAISE(ABORT, 'sin marca'); END"));
        }
        clsComandas l = Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1);
        l.IdProducto = qint32(NewVB::MinutosDia());
        AcompanamientosPedido ninguno;
        DAO_Comandas().setCuentaMesa({l}, QStringLiteral("5"), ninguno, 0, 0, 0, false);
        QTRY_COMPARE_WITH_TIMEOUT(impresoras[QStringLiteral("COCINA")]->trabajos, 1, 20000);
        const QString estado = QStringLiteral("SELECT ImprM || ImprCoc FROM COMANDAS WHERE IdMesa = '5'");
        QVERIFY2(Valor(estado).toString().startsWith(QStringLiteral("XR")), qPrintable(Valor(estado).toString()));
        cicloDeReintento();
        cicloDeReintento();
        QVERIFY2(Valor(estado).toString().startsWith(QStringLiteral("XR")), qPrintable(Valor(estado).toString()));
        db->exec(QStringLiteral("DROP TRIGGER sin_marca") +
                 (TestDb::EnServidor() ? QStringLiteral(" ON COMANDAS") : QString()));
        cicloDeReintento();
        QCOMPARE(Valor(estado).toString(), QStringLiteral("  "));
        cicloDeReintento();
        QCOMPARE(trabajos(), (QMap<QString, int>{{"BAR", 0}, {"CAJA", 0}, {"COCINA", 1}}));
    }
};

TEBRIN_TEST(TestComandasRechazadas)
#include "tst_ComandasRechazadas.moc"
