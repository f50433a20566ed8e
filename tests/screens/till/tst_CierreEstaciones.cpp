// One business day shared by several stations on one database file: the test's own
// process is station A, a child process (the crash harness's child) is station B.
// Two closes at once record the day once; a station running across another's close stamps
// the new date and is told so once; a close refuses while a table is open; a posting and a
// payment wait for a long close instead of failing. On a server, a station whose session
// the server ends in the middle of a posting, a payment or a close is told so in Spanish
// and keeps nothing of that write.

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <QtTest>

#include "Choque.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/audit/DAO_Correcciones.h"
#include "screens/till/CierreDiario.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/ado/Connection.h"
#include "platform/vb/VB.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"
#include "tst_CierreFixtura.h"

using namespace fixtura_cierre;

namespace {

const QDate kDia(2026, 12, 11);

// The folder where the stations of a test meet (their messages, their signals): the
// database file's own, or, on the server, the test's folder handed down in
// TEBRIN_ESTACION_CARPETA.
QString Carpeta(const QString& ruta)
{
    if (ado::Connection::isServerUri(ruta)) return qEnvironmentVariable("TEBRIN_ESTACION_CARPETA");
    return QFileInfo(ruta).absolutePath();
}

// The messages of the stations of one database.
QString Avisos(const QString& ruta)
{
    const QString nombre =
        ado::Connection::isServerUri(ruta) ? QUrl(ruta).path().mid(1) : QFileInfo(ruta).fileName();
    return Carpeta(ruta) + QLatin1Char('/') + nombre + QStringLiteral(".avisos");
}

// What a station showed, one message a line (several processes append to one file).
QStringList Leidos(const QString& ruta)
{
    QFile f(Avisos(ruta));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& l : lineas) l.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return lineas;
}

void Anotar(const QString& ruta, const QString& mensaje)
{
    QFile f(Avisos(ruta));
    if (!f.open(QIODevice::Append)) qFatal("cannot write the messages file");
    QString linea = mensaje;
    f.write(linea.replace(QLatin1Char('\n'), QStringLiteral("\\n")).toUtf8() + '\n');
}

// Station B: starts (reads its business date), presses a close and answers yes. Every
// message it shows goes to <database>.avisos. Environment:
//   TEBRIN_ESTACION_PARCIAL=1     the partial close instead of the final one
//   TEBRIN_ESTACION_BARRERA=n     after the question, waits until n stations have answered
//   TEBRIN_ESTACION_SIGUE=name    after the question, waits for the file `name` beside the database
//   TEBRIN_ESTACION_PAUSA=ms      holds its transaction that much longer, at its first step
//                                 inside, once it has created the file "encierre"
void CerrarEstacion(const QString& ruta)
{
    ServiciosCompras::RegistrarServiciosCaja();
    gUsuario.setNombre(QStringLiteral("CAJERO"));
    gRegimen = QStringLiteral("Comun");
    FechaTrabajo::aviso() = [ruta](const QString& m) { Anotar(ruta, m); };
    gFechaTrabajo = FechaTrabajo::Leer();
    const QString carpeta = Carpeta(ruta);
    const bool parcial = qEnvironmentVariableIntValue("TEBRIN_ESTACION_PARCIAL") == 1;
    const int barrera = qEnvironmentVariableIntValue("TEBRIN_ESTACION_BARRERA");
    const QString sigue = qEnvironmentVariable("TEBRIN_ESTACION_SIGUE");
    const int pausa = qEnvironmentVariableIntValue("TEBRIN_ESTACION_PAUSA");
    bool dentro = false;
    InterfazCierre ui{[&](const QString& paso) {
                          if (dentro || paso != QLatin1String("Trasladando datos al historial comandas")) return;
                          dentro = true;
                          if (pausa > 0) {
                              Choque::Senal(carpeta + QStringLiteral("/encierre"));
                              QThread::msleep(pausa);
                          }
                      },
                      [&](const QString&) {
                          if (barrera > 0) {
                              Choque::Senal(carpeta + QStringLiteral("/pregunta.") +
                                            QString::number(::getpid()));
                              if (!Choque::EsperarArchivos(carpeta, QStringLiteral("pregunta."), barrera))
                                  throw vb::Error(5, QStringLiteral("the other station never answered"));
                          }
                          if (!sigue.isEmpty() && !Choque::EsperarArchivos(carpeta, sigue, 1))
                              throw vb::Error(5, QStringLiteral("the test never said go on"));
                          return true;
                      },
                      [ruta](const QString& m) { Anotar(ruta, m); }};
    // A close that went through is told by the screen's farewell label; the station notes it.
    if (EjecutarCierreDiario(parcial, QStringLiteral("Si"), ui))
        Anotar(ruta, CierreDiario::kDespedida);
}
TEBRIN_TRABAJO_CHOQUE(estacion_cierre, CerrarEstacion);

// `lineas` sale lines of one day, paid in cash three to an invoice from invoice 10 on, over
// twenty tables; written in bulk.
void DiaGrande(TestDb& db, const QDate& d, int lineas)
{
    db.exec(QStringLiteral(
                "INSERT INTO COMANDAS (IdMesa, NombreProducto, CodigoAB, Cantidad, Valor, BImp, ImpVr, Impx, "
                "Fecha, Hora, Mesero, Estado, Concepto, Especie, IdFactura, Negocio, Tercero) WITH RECURSIVE "
                "n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) SELECT CAST(1 + (i / 3) % 20 "
                "AS TEXT), CASE i % 3 WHEN 0 THEN 'Bandeja' WHEN 1 THEN 'Limonada' ELSE 'Postre' END, CASE i % 3 "
                "WHEN 0 THEN 'P1' WHEN 1 THEN 'P2' ELSE 'P3' END, -1, 10800, 10000, 800, 'IMPOCONSUMO', ?, "
                "'20:15:00', 'ANA', 'Cancelado', 'Ventas', 'Efectivo', 10 + i / 3, 'COCINA', '0' FROM n"),
            {lineas, d});
    db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Estado, "
                           "Concepto, Especie, Detalle, IdFactura, Tercero) WITH RECURSIVE n(i) AS (SELECT 0 "
                           "UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) SELECT '0', 'Valor recibido ventas', "
                           "1, -32400, ?, '21:00:00', 'Cancelado', 'Caja Recibido', 'Efectivo', 'Efectivo', 10 + "
                           "i, '0' FROM n"),
            {lineas / 3, d});
    db.exec(QStringLiteral("UPDATE COMANDAS SET IdFactura = ? WHERE NombreProducto = 'Registro de Control'"),
            {10 + lineas / 3});
}

// Station A's order: `lineas` dishes on the table, no kitchen ticket.
void Pedir(const QString& mesa, int lineas)
{
    PedidoMesa pedido;
    for (int i = 1; i <= lineas; ++i) {
        clsComandas l;
        l.CodigoAB = QStringLiteral("P1");
        l.NombreProducto = QStringLiteral("Bandeja");
        l.cantidad = -1;
        l.valor = 27000;
        l.ImpX = QStringLiteral("1");
        l.ImpVr = 2000;
        l.BImp = 25000;
        l.Mesero = QStringLiteral("ANA");
        l.nick = QStringLiteral("ANA");
        l.Negocio = QStringLiteral("COCINA");
        l.idComandServer = i;
        pedido << l;
    }
    AcompanamientosPedido ninguno;
    DAO_Comandas().setCuentaMesa(pedido, mesa, ninguno, 0, 2, 0, true);
}

// Station A settles the table in cash; the invoice number, 0 when refused.
qint32 Pagar(const QString& mesa)
{
    DAO_Comandas dao;
    qint32 n = 0;
    QString t = mesa;
    TipoFactura f = dao.getDatosFactura(n, t, 0);
    TipoPagoFactura efectivo;
    efectivo.nom = QStringLiteral("Efectivo");
    efectivo.val = f.valorCuenta;
    f.pagos = {efectivo};
    QString autoriza;
    return dao.CancelarCuenta(f, autoriza);
}

// What a close leaves in the history, the journal and the outbox.
struct Foto {
    QDate fecha;
    qint64 congen, congenValor, rvent, rventValor, konta, kontaDebito, salida;
    bool operator==(const Foto&) const = default;
};

Foto Tomar(const QString& ruta)
{
    auto c = ado::Connection::open(ruta);
    auto n = [&](const char* sql) { return qRound64(c->query(QString::fromLatin1(sql)).Fields(0).Value().toDouble()); };
    Foto f;
    f.fecha = c->query(QStringLiteral("SELECT Fecha FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"))
                  .Fields(0)
                  .Value()
                  .toDate();
    f.congen = n("SELECT COUNT(*) FROM CONGEN");
    f.congenValor = n("SELECT COALESCE(SUM(Valor), 0) FROM CONGEN");
    f.rvent = n("SELECT COUNT(*) FROM RVENT");
    f.rventValor = n("SELECT COALESCE(SUM(Valor), 0) FROM RVENT");
    f.konta = n("SELECT COUNT(*) FROM KONTA");
    f.kontaDebito = n("SELECT COALESCE(SUM(Debito), 0) FROM KONTA");
    f.salida = n("SELECT COUNT(*) FROM COMUNICACIONES");
    c->close();
    return f;
}

QByteArray Texto(const Foto& f)
{
    return QStringLiteral("fecha %1 congen %2/%3 rvent %4/%5 konta %6/%7 salida %8")
        .arg(f.fecha.toString(Qt::ISODate))
        .arg(f.congen)
        .arg(f.congenValor)
        .arg(f.rvent)
        .arg(f.rventValor)
        .arg(f.konta)
        .arg(f.kontaDebito)
        .arg(f.salida)
        .toUtf8();
}

// What a write may leave anywhere, read through a connection of its own.
QString Huella(const QString& ruta)
{
    auto c = ado::Connection::open(ruta);
    QStringList partes{QString::fromUtf8(Texto(Tomar(ruta)))};
    for (const char* sql :
         {"SELECT COUNT(*) FROM COMANDAS", "SELECT COALESCE(SUM(Valor), 0) FROM COMANDAS",
          "SELECT COUNT(*) FROM COMANDAS WHERE Estado = 'Pendiente'", "SELECT COUNT(*) FROM COMANCYG",
          "SELECT COUNT(*) FROM CORRECCIONES", "SELECT COUNT(*) FROM ACOMPANAMIENTOS",
          "SELECT IdFactura FROM COMANDAS WHERE NombreProducto = 'Registro de Control'",
          "SELECT Cantidad FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"})
        partes << QString::number(qRound64(c->query(QString::fromLatin1(sql)).Fields(0).Value().toDouble()));
    c->close();
    return partes.join(QLatin1Char(' '));
}

const QString kPerdida = QStringLiteral("Se perdió la conexión con el servidor de base de datos");

void LimpiarEntorno()
{
    for (const char* v : {"TEBRIN_ESTACION_PARCIAL", "TEBRIN_ESTACION_BARRERA", "TEBRIN_ESTACION_SIGUE",
                          "TEBRIN_ESTACION_PAUSA"})
        qunsetenv(v);
}

}  // namespace

class TestCierreEstaciones : public QObject {
    Q_OBJECT

    QStringList m_avisosA;    // date-change notices station A was given
    QStringList m_mensajesA;  // message boxes station A showed

    // Station A: the test's own process on a fresh day.
    std::unique_ptr<TestDb> Abrir()
    {
        auto db = std::make_unique<TestDb>();
        qputenv("TEBRIN_ESTACION_CARPETA", db->carpeta().toUtf8());
        Preparar(*db, kDia);
        Dia(*db, kDia);
        ServiciosCompras::RegistrarServiciosCaja();
        gUsuario.setNombre(QStringLiteral("CAJERO"));
        gServicio = 0;
        return db;
    }

private slots:
    void init()
    {
        LimpiarEntorno();
        m_avisosA.clear();
        m_mensajesA.clear();
        FechaTrabajo::aviso() = [this](const QString& m) { m_avisosA << m; };
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { m_mensajesA << texto; });
    }
    void cleanup()
    {
        LimpiarEntorno();
        qunsetenv("TEBRIN_ESTACION_CARPETA");
        gHoraFelizDescuento = 0;
        gHoraFelizDesde = gHoraFelizHasta = QString();
        FechaTrabajo::aviso() = {};
        ado::Connection::setWaitObserver({});
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
    }

    // Two stations press the same close at the same moment: the day is recorded once, as
    // one close records it, and the later one says why it wrote nothing.
    void dosCierresALaVez_data()
    {
        QTest::addColumn<bool>("parcial");
        QTest::addColumn<QString>("rechazo");
        QTest::newRow("final") << false << CierreDiario::kYaCerrado;
        QTest::newRow("parcial") << true << CierreDiario::kOtroCierre;
    }
    void dosCierresALaVez()
    {
        QFETCH(bool, parcial);
        QFETCH(QString, rechazo);
        auto db = Abrir();
        DiaGrande(*db, kDia, 3000);
        const QString ruta = db->ruta();
        const QString referencia = db->Copia();
        if (parcial) qputenv("TEBRIN_ESTACION_PARCIAL", "1");

        // What one close leaves.
        QVERIFY(Choque::Estacion(QStringLiteral("estacion_cierre"), referencia).Terminar());
        const Foto una = Tomar(referencia);
        QCOMPARE(una.fecha, parcial ? kDia : kDia.addDays(1));
        // The journal is written by the final close only.
        QVERIFY(una.congen > 4000 && (parcial || una.konta > 0));

        qputenv("TEBRIN_ESTACION_BARRERA", "2");
        QCOMPARE(Choque::EnParalelo(QStringLiteral("estacion_cierre"), ruta, 2), 2);
        const Foto dos = Tomar(ruta);
        QVERIFY2(dos == una, (Texto(dos) + "\n one close: " + Texto(una)).constData());
        const QStringList avisos = Leidos(ruta);
        QCOMPARE(avisos.count(CierreDiario::kDespedida), 1);
        QCOMPARE(avisos.count(rechazo), 1);
    }

    // Station A keeps running while B closes the day: A's order and payment carry the new
    // date, A is told once, and A's own close files them under that date.
    void estacionQueSiguio()
    {
        auto db = Abrir();
        QVERIFY(Choque::Estacion(QStringLiteral("estacion_cierre"), db->ruta()).Terminar());
        QCOMPARE(FechaControl(), kDia.addDays(1));
        QCOMPARE(gFechaTrabajo, kDia);  // A has not written since

        Pedir(QStringLiteral("7"), 2);
        const qint32 n = Pagar(QStringLiteral("7"));
        QVERIFY(n > 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = ?"), {n}), 3);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = ? AND Fecha <> ?"),
                        {n, kDia.addDays(1)}),
                 0);
        QCOMPARE(m_avisosA.size(), 1);
        QVERIFY(m_avisosA.first().startsWith(QStringLiteral("La fecha de trabajo cambió: ")));
        QVERIFY(m_avisosA.first().contains(kDia.addDays(1).toString(QStringLiteral("dd/MM/yyyy"))));
        QCOMPARE(gFechaTrabajo, kDia.addDays(1));
        QCOMPARE(m_mensajesA, QStringList());

        // A's close: the new day, with A's sales by product and day.
        Interfaz ui;
        QVERIFY(EjecutarCierreDiario(false, QStringLiteral("Si"), ui.ui()));
        QCOMPARE(FechaControl(), kDia.addDays(2));
        QCOMPARE(Cuenta(QStringLiteral("SELECT SUM(Valor) FROM RVENT WHERE Concepto = 'Ventas' AND NombreProducto "
                                       "= 'Bandeja' AND Fecha = ?"),
                        {kDia.addDays(1)}),
                 54000);
        // The history keeps invoice numbers as texts.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN WHERE IdFactura = ? AND Fecha = ?"),
                        {QString::number(n), kDia.addDays(1)}),
                 3);
        QCOMPARE(m_avisosA.size(), 1);
    }

    // B closes the day while A shows it and has not written since: A's next press of a
    // close ends with the notice of the new date, asks nothing and writes nothing; the
    // press after it asks for the new day and closes that one.
    void pulsacionTrasCierreAjeno_data()
    {
        QTest::addColumn<bool>("parcial");
        QTest::newRow("final") << false;
        QTest::newRow("parcial") << true;
    }
    void pulsacionTrasCierreAjeno()
    {
        QFETCH(bool, parcial);
        auto db = Abrir();
        QVERIFY(Choque::Estacion(QStringLiteral("estacion_cierre"), db->ruta()).Terminar());
        const QDate nueva = kDia.addDays(1);
        const Foto trasB = Tomar(db->ruta());
        QCOMPARE(trasB.fecha, nueva);
        QCOMPARE(gFechaTrabajo, kDia);

        Interfaz ui;
        QVERIFY(!EjecutarCierreDiario(parcial, QStringLiteral("Si"), ui.ui()));
        QCOMPARE(ui.preguntas, QStringList());
        QCOMPARE(ui.avisos, QStringList());
        QCOMPARE(ui.pasos, QStringList());
        QCOMPARE(m_avisosA, QStringList{FechaTrabajo::MensajeCambio(kDia, nueva)});
        QCOMPARE(gFechaTrabajo, nueva);
        QVERIFY2(Tomar(db->ruta()) == trasB, Texto(Tomar(db->ruta())).constData());

        Interfaz otra;
        QVERIFY(EjecutarCierreDiario(parcial, QStringLiteral("Si"), otra.ui()));
        QCOMPARE(otra.preguntas, QStringList{CierreDiario::Pregunta(parcial, nueva)});
        QCOMPARE(FechaControl(), parcial ? nueva : nueva.addDays(1));
        QCOMPARE(m_avisosA.size(), 1);
        QCOMPARE(m_mensajesA, QStringList());
    }

    // B closes the day while A's sign-in screen is up. A's menu refreshes the date label at
    // every option: the first refresh after B's close tells A of the new date, once; the
    // close A then presses asks about the new day, and no later reading tells it again.
    void refrescoDelMenuTrasCierreAjeno()
    {
        auto db = Abrir();
        QVERIFY(Choque::Estacion(QStringLiteral("estacion_cierre"), db->ruta()).Terminar());
        const QDate nueva = kDia.addDays(1);
        const Foto trasB = Tomar(db->ruta());
        QCOMPARE(trasB.fecha, nueva);
        QCOMPARE(gFechaTrabajo, kDia);

        QCOMPARE(DAO_XX0100().RefrescarFechaSistema(), nueva.toString(vb::ShortDateFormat()));
        QCOMPARE(m_avisosA, QStringList{FechaTrabajo::MensajeCambio(kDia, nueva)});
        QCOMPARE(gFechaTrabajo, nueva);
        QCOMPARE(DAO_XX0100().RefrescarFechaSistema(), nueva.toString(vb::ShortDateFormat()));

        Interfaz ui;
        ui.respuesta = false;
        QVERIFY(!EjecutarCierreDiario(false, QStringLiteral("Si"), ui.ui()));
        QCOMPARE(ui.preguntas, QStringList{CierreDiario::Pregunta(false, nueva)});
        QCOMPARE(m_avisosA.size(), 1);
        QCOMPARE(m_mensajesA, QStringList());
        QVERIFY2(Tomar(db->ruta()) == trasB, Texto(Tomar(db->ruta())).constData());
    }

    // The other writes that stamp the day follow the control row as well: a stock movement
    // and an audit row written by A after B's close carry the new date, A is told once, and
    // its happy hour becomes the new weekday's.
    void otrasEscriturasTrasCierreAjeno()
    {
        auto db = Abrir();
        // The new day's weekday has a happy hour of its own; the closed day had none.
        const QDate nueva = kDia.addDays(1);
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES (?, '18**22', '15', 0)"),
                 {QStringLiteral("Hora Feliz Dia ") + QString::number(vb::Weekday(nueva))});
        QVERIFY(Choque::Estacion(QStringLiteral("estacion_cierre"), db->ruta()).Terminar());
        QCOMPARE(gFechaTrabajo, kDia);
        gHoraFelizDescuento = 0;

        TipoMovimiento m;
        m.Codigo = 4321;
        m.Nombre = QStringLiteral("SAL MARINA");
        m.Concepto = QStringLiteral("Compra");
        m.Cantidad = 2;
        QVERIFY(DAO_MovInv().RegistrarMovimiento(m, 1, QString()));
        DAO_Correcciones().registrar(QStringLiteral("SAL MARINA"), QStringLiteral("Anulacion"),
                                     QStringLiteral("Hecho"), 1, QStringLiteral("0"), QStringLiteral("7"));

        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy WHERE Nombre = 'SAL MARINA' AND Fecha = ?"),
                        {nueva}),
                 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE NombreProducto = 'SAL MARINA' "
                                       "AND Fecha = ?"),
                        {nueva}),
                 1);
        QCOMPARE(m_avisosA.size(), 1);
        QCOMPARE(gFechaTrabajo, nueva);
        QCOMPARE(gHoraFelizDescuento, 15.0);
        QCOMPARE(gHoraFelizDesde, QStringLiteral("18:00:00"));
    }

    // B's final close, confirmed before A opened table 15, refuses inside its transaction
    // and writes nothing; once A has paid, B's next close runs.
    void mesaAbiertaEnOtraEstacion()
    {
        auto db = Abrir();
        qputenv("TEBRIN_ESTACION_BARRERA", "1");
        qputenv("TEBRIN_ESTACION_SIGUE", "sigue");
        Foto antes;
        {
            Choque::Estacion b(QStringLiteral("estacion_cierre"), db->ruta());
            QVERIFY(Choque::EsperarArchivos(db->carpeta(), QStringLiteral("pregunta."), 1));
            Pedir(QStringLiteral("15"), 3);
            antes = Tomar(db->ruta());
            Choque::Senal(db->carpeta() + QStringLiteral("/sigue"));
            QVERIFY(b.Terminar());
        }
        QCOMPARE(Leidos(db->ruta()), QStringList{CierreDiario::kMesasAbiertas});
        QVERIFY2(Tomar(db->ruta()) == antes, Texto(Tomar(db->ruta())).constData());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '15' AND Estado = 'Pendiente'")),
                 3);

        const qint32 n = Pagar(QStringLiteral("15"));
        QVERIFY(n > 0);
        QCOMPARE(m_mensajesA, QStringList());
        LimpiarEntorno();
        QVERIFY(Choque::Estacion(QStringLiteral("estacion_cierre"), db->ruta()).Terminar());
        QCOMPARE(FechaControl(), kDia.addDays(1));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN WHERE IdFactura = ? AND Concepto = 'Ventas' "
                                       "AND Estado = 'Cancelado' AND Fecha = ?"),
                        {QString::number(n), kDia}),
                 3);

        // The same refusal before the question, on the station that has the table open.
        Pedir(QStringLiteral("16"), 1);
        Interfaz ui;
        QVERIFY(!EjecutarCierreDiario(false, QStringLiteral("Si"), ui.ui()));
        QCOMPARE(ui.avisos, QStringList{CierreDiario::kMesasAbiertas});
        QVERIFY(ui.preguntas.isEmpty());
    }

    // The server ends this station's session while a write is under way (a restart, a
    // network fault): the posting, the payment and the close each tell it in the program's
    // Spanish sentence, wherever the cut falls (before the first write, inside the
    // transaction, at its COMMIT); nothing of the write stays, and the same write then
    // goes through on a new session.
    void servidorPerdidoAlEscribir_data()
    {
        QTest::addColumn<QString>("escritura");
        QTest::addColumn<int>("antes");  // writes sent before the cut; -1: the cut comes at the COMMIT
        for (const char* escritura : {"pedido", "pago", "cierre"}) {
            QTest::addRow("%s, primera escritura", escritura) << QString::fromLatin1(escritura) << 0;
            // An order of lines without side items is two writes, its lines and their
            // outbox rows: the cut between them.
            QTest::addRow("%s, dentro", escritura)
                << QString::fromLatin1(escritura) << (qstrcmp(escritura, "pedido") == 0 ? 1 : 2);
            QTest::addRow("%s, COMMIT", escritura) << QString::fromLatin1(escritura) << -1;
        }
    }
    void servidorPerdidoAlEscribir()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
        QFETCH(QString, escritura);
        QFETCH(int, antes);
        auto db = Abrir();
        if (escritura == QLatin1String("pago")) Pedir(QStringLiteral("7"), 2);
        const QString antesDelCorte = Huella(db->ruta());

        // The cut: the server ends the session (and waits until it is gone) just before the
        // chosen statement of this station starts.
        ado::Connection& c = Conexion().connection();
        const qint64 pid = Cuenta(QStringLiteral("SELECT pg_backend_pid()"));
        auto otra = ado::Connection::open(db->ruta());
        static const QRegularExpression escribe(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        int escritos = 0;
        bool cortada = false, terminada = false;
        c.setStatementObserver([&](const QByteArray& sql) {
            if (cortada) return;
            if (antes >= 0 ? !escribe.match(QString::fromUtf8(sql)).hasMatch() || escritos++ < antes
                           : sql != "COMMIT")
                return;
            cortada = true;
            terminada =
                otra->query(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).Fields(0).Value().toBool();
        });

        Interfaz ui;
        if (escritura == QLatin1String("pedido")) {
            QString mostrado;
            try {
                Pedir(QStringLiteral("9"), 2);
            } catch (const vb::Error& e) {
                mostrado = e.Description();
            }
            QVERIFY2(mostrado.startsWith(kPerdida), qPrintable(mostrado));
        } else if (escritura == QLatin1String("pago")) {
            // The payment shows its own alert; the reason goes to the log.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cancelacion de la cuenta 7: ") + kPerdida));
            QCOMPARE(Pagar(QStringLiteral("7")), 0);
            QCOMPARE(m_mensajesA.size(), 1);
            QVERIFY(m_mensajesA.first().startsWith(
                QStringLiteral("Hubo un error en el procedimiento de cancelación de la cuenta")));
        } else {
            QVERIFY(!EjecutarCierreDiario(false, QStringLiteral("Si"), ui.ui()));
            const QString mostrado = ui.avisos.value(0);
            QVERIFY2(mostrado.startsWith(QStringLiteral("Error ")) && mostrado.contains(QStringLiteral("(") + kPerdida),
                     qPrintable(mostrado));
        }
        c.setStatementObserver({});
        otra->close();
        QVERIFY(cortada && terminada);
        QCOMPARE(c.transactionDepth(), 0);
        const QString tras = Huella(db->ruta());
        QVERIFY2(tras == antesDelCorte, qPrintable(tras + QStringLiteral("\n before: ") + antesDelCorte));

        // The station goes on: the same write, on a new session.
        if (escritura == QLatin1String("pedido")) {
            Pedir(QStringLiteral("9"), 2);
            QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '9'")), 2);
        } else if (escritura == QLatin1String("pago")) {
            QVERIFY(Pagar(QStringLiteral("7")) > 0);
        } else {
            Interfaz otraVez;
            QVERIFY(EjecutarCierreDiario(false, QStringLiteral("Si"), otraVez.ui()));
            QCOMPARE(FechaControl(), kDia.addDays(1));
        }
    }

    // While B closes a long day (its transaction held well past the engine's old five
    // seconds), A posts and pays: both wait and succeed, A is shown no engine text, and
    // the wait is reported so that the screen can say so.
    void pedidoDuranteCierreLargo()
    {
        auto db = Abrir();
        DiaGrande(*db, kDia, 30000);
        QList<qint64> esperas;
        ado::Connection::setWaitObserver([&](qint64 ms) { esperas << ms; });
        qputenv("TEBRIN_ESTACION_PAUSA", "6000");
        Choque::Estacion b(QStringLiteral("estacion_cierre"), db->ruta());
        QVERIFY(Choque::EsperarArchivos(db->carpeta(), QStringLiteral("encierre"), 1));

        Pedir(QStringLiteral("9"), 1);
        const qint32 n = Pagar(QStringLiteral("9"));
        QVERIFY(b.Terminar());
        QVERIFY(n > 0);
        QCOMPARE(m_mensajesA, QStringList());
        QVERIFY(!esperas.isEmpty());
        // Written after B's commit, under the date B left.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = ? AND Fecha = ?"),
                        {n, kDia.addDays(1)}),
                 2);
        QCOMPARE(FechaControl(), kDia.addDays(1));
        QVERIFY(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN WHERE Fecha = ?"), {kDia}) > 40000);
        QCOMPARE(Leidos(db->ruta()), QStringList{CierreDiario::kDespedida});
    }
};

TEBRIN_TEST(TestCierreEstaciones)
#include "tst_CierreEstaciones.moc"
