// Two stations on one database at the same time, each its own process: a terminal queues
// orders and settles bills; the main station posts orders, takes the terminal's queue in
// and settles every table it received. Afterwards every line is stored once, every table
// carries one invoice, the invoice numbers are unique and without gaps, and neither
// station was shown an error.

#include <QElapsedTimer>
#include <QtTest>

#include "Choque.h"
#include "FilasComandas.h"
#include "FixturaCatalogo.h"
#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/vb/VB.h"
#include "data/purchasing/ServiciosCompras.h"

namespace {

constexpr int kRondas = 50;
constexpr int kLineas = 2;
constexpr int kFacturaInicial = 900;
constexpr double kPrecio = 9000;

// Tables: the main station's own orders 101.., the terminal's orders 201.., the bills
// already open that the terminal settles 301...
QString Mesa(int serie, int i)
{
    return QString::number(serie * 100 + i);
}

// What a station process holds after sign-in. Every message a station would show is
// kept: a station that saw one fails.
QStringList& Vistos()
{
    static QStringList v;
    return v;
}

void Estacion(const QString& tipo)
{
    gTipoTerminal = tipo;
    gModoFuncionamiento = 0;
    gFechaTrabajo = QDate(2026, 12, 12);
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    gLongitudPrefijoInv = 1;
    gRegimen = QStringLiteral("Simplificado");
    gServicio = 0;
    gNumeracionCuentasAbiertas = false;
    gAgruparProductosCuenta = false;
    gUsuario = clsUsuario();
    gUsuario.setNombre(QStringLiteral("LUIS PEREZ"));
    gUsuario.setId(41);
    ServiciosCompras::RegistrarServiciosCaja();
    Utilidades::EstablecerManejadorMensaje(
        [](const QString& texto, int, const QString& titulo) { Vistos() << titulo + QLatin1Char('|') + texto; });
}

void SinMensajes()
{
    if (!Vistos().isEmpty())
        throw vb::Error(vb::ErrInvalidCall, Vistos().join(QLatin1Char('\n')), QStringLiteral("estación"));
}

void Postear(const QString& mesa)
{
    PedidoMesa pedido;
    for (int i = 1; i <= kLineas; ++i) pedido.append(Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, kPrecio, i));
    AcompanamientosPedido items;
    DAO_Comandas().setCuentaMesa(pedido, mesa, items, 0, 2, 0, true);
    SinMensajes();
}

// The whole bill paid in cash.
void Cobrar(const QString& mesa)
{
    qint32 n = 0;
    QString t = mesa;
    TipoFactura f = DAO_Comandas().getDatosFactura(n, t, 0);
    if (f.valorCuenta <= 0)
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("La mesa %1 no tiene cuenta").arg(mesa), QStringLiteral("estación"));
    TipoPagoFactura pago;
    pago.nom = QStringLiteral("Efectivo");
    pago.medioPago = 0;
    pago.val = f.valorCuenta;
    f.pagos = {pago};
    QString autoriza;
    if (DAO_Comandas().CancelarCuenta(f, autoriza) <= 0)
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("La mesa %1 no se cobró").arg(mesa), QStringLiteral("estación"));
    SinMensajes();
}

// Takes the queue in and settles each table that received lines.
int Recibir()
{
    const QStringList mesas = DAO_Comandas().getComandasRemotas();
    SinMensajes();
    for (const QString& mesa : mesas) Cobrar(mesa);
    return int(mesas.size());
}

}  // namespace

TEBRIN_TRABAJO_CHOQUE(estacionTerminal, [](const QString&) {
    Estacion(QStringLiteral("TERMINAL"));
    for (int i = 1; i <= kRondas; ++i) {
        Postear(Mesa(2, i));
        Cobrar(Mesa(3, i));
    }
    Conexion().Ejecutar(QStringLiteral("INSERT INTO estaciones_fin (estacion) VALUES ('TERMINAL')"));
});

TEBRIN_TRABAJO_CHOQUE(estacionMaestro, [](const QString&) {
    Estacion(QStringLiteral("MAESTRO"));
    int recibidas = 0;
    for (int i = 1; i <= kRondas; ++i) {
        Postear(Mesa(1, i));
        Cobrar(Mesa(1, i));
        recibidas += Recibir();
    }
    // The rest of the terminal's orders as they come, until it says it is done.
    QElapsedTimer reloj;
    reloj.start();
    bool fin = false;
    while (!fin) {
        fin = Cuenta(QStringLiteral("SELECT COUNT(*) FROM estaciones_fin")) > 0;
        recibidas += Recibir();
        if (reloj.elapsed() > 300000)
            throw vb::Error(vb::ErrInvalidCall, QStringLiteral("la terminal no terminó"), QStringLiteral("estación"));
    }
    if (recibidas != kRondas)
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("mesas recibidas: %1").arg(recibidas), QStringLiteral("estación"));
});

class TestDosEstaciones : public QObject {
    Q_OBJECT

private slots:
    void pedidosYCobrosALaVez()
    {
        TestDb db;
        FijarFechaTrabajo(QDate(2026, 12, 12));
        fixtura::categoria(db, QStringLiteral("1"), QStringLiteral("PLATOS"));
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("Sopa"), kPrecio, 1, QStringLiteral("PLATOS"),
                          QStringLiteral("COCINA"));
        fixtura::insumo(db, QStringLiteral("101"), QStringLiteral("SOPA"), 1, 0);
        db.exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick) VALUES (101, 41, 'LUIS PEREZ', 'LUIS')"));
        db.exec(QStringLiteral("CREATE TABLE estaciones_fin (estacion TEXT)"));
        db.exec(QStringLiteral("UPDATE COMANDAS SET IdFactura = ? WHERE NombreProducto = 'Registro de Control'"),
                {kFacturaInicial});
        for (int i = 1; i <= kRondas; ++i)
            Linea(db, Mesa(3, i), kPrecio,
                  {{QStringLiteral("CodigoAB"), QStringLiteral("101")}, {QStringLiteral("NombreProducto"), QStringLiteral("Sopa")},
                   {QStringLiteral("Mesero"), QStringLiteral("LUIS PEREZ")}, {QStringLiteral("Fecha"), QDate(2026, 12, 12)}});
        const QString ruta = db.ruta();
        gConexion->Cerrar();
        gConexion.reset();
        {
            Choque::Estacion terminal(QStringLiteral("estacionTerminal"), ruta);
            Choque::Estacion maestro(QStringLiteral("estacionMaestro"), ruta);
            QVERIFY(terminal.Terminar());
            QVERIFY(maestro.Terminar());
        }
        gConexion = std::make_unique<clsConnAdmin>(ruta);

        // Every order line once: each table holds exactly its lines, none left queued.
        const QString ventas = QStringLiteral("FROM COMANDAS WHERE Concepto = 'Ventas'");
        for (const auto& [serie, lineas] : {std::pair{1, kLineas}, std::pair{2, kLineas}, std::pair{3, 1}}) {
            const QString mesas = QStringLiteral(" AND IdMesa LIKE '%1__'").arg(serie);
            QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) ") + ventas + mesas), qint64(kRondas * lineas));
            QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(DISTINCT IdMesa) ") + ventas + mesas), qint64(kRondas));
        }
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM (SELECT IdMesa ") + ventas +
                        QStringLiteral(" GROUP BY IdMesa HAVING COUNT(*) > ?) AS X"),
                        {kLineas}),
                 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")), 0);
        // Every bill settled under one invoice of its own; the numbers run without gaps.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) ") + ventas + QStringLiteral(" AND Estado <> 'Cancelado'")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM (SELECT IdMesa ") + ventas +
                        QStringLiteral(" GROUP BY IdMesa HAVING COUNT(DISTINCT IdFactura) <> 1) AS X")),
                 0);
        const qint64 facturas = 3 * kRondas;
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(DISTINCT IdFactura) ") + ventas), facturas);
        QCOMPARE(Cuenta(QStringLiteral("SELECT MIN(IdFactura) ") + ventas), qint64(kFacturaInicial));
        QCOMPARE(Cuenta(QStringLiteral("SELECT MAX(IdFactura) ") + ventas), kFacturaInicial + facturas - 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE NombreProducto = 'Registro de Control'")),
                 kFacturaInicial + facturas);
        // The money: each settled table's receipt is its bill.
        QCOMPARE(Cuenta(QStringLiteral("SELECT -SUM(Valor) FROM COMANDAS WHERE Concepto = 'Caja Recibido'")),
                 Cuenta(QStringLiteral("SELECT SUM(Valor) ") + ventas));
    }
};

TEBRIN_TEST(TestDosEstaciones)
#include "tst_DosEstaciones.moc"
