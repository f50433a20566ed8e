// Crash safety of posting, numbering and the terminal-order intake: a child process
// does these writes and is killed (SIGKILL) before each of its statements (on the server a
// spread subset of them) and at random moments; after each kill the database holds whole
// writes only.

#include <QtTest>

#include "Choque.h"
#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/DAO_Comandas.h"

namespace {

const QStringList kMesasPedido{QStringLiteral("51"), QStringLiteral("52")};
const QStringList kMesasRemotas{QStringLiteral("91"), QStringLiteral("92"), QStringLiteral("93")};
constexpr int kLineas = 10;
constexpr int kNumeros = 3;
constexpr int kFacturaInicial = 700;

void Preparar(TestDb& db)
{
    fixtura::categoria(db, QStringLiteral("1"), QStringLiteral("PLATOS"));
    fixtura::producto(db, QStringLiteral("101"), QStringLiteral("Sopa"), 9000, 1, QStringLiteral("PLATOS"),
                      QStringLiteral("COCINA"));
    fixtura::insumo(db, QStringLiteral("101"), QStringLiteral("SOPA"), 1, 0);
    fixtura::insumo(db, QStringLiteral("501"), QStringLiteral("PAPAS"), 1, 600);
    fixtura::linea(db, QStringLiteral("101"), QStringLiteral("501"), 0.5, QStringLiteral("VARIABLE 1"));
    Conexion().Ejecutar(QStringLiteral("CREATE TABLE numeros (n INTEGER)"));
    Conexion().Ejecutar(
        QStringLiteral("UPDATE COMANDAS SET IdFactura = ? WHERE NombreProducto = 'Registro de Control'"),
        {kFacturaInicial});
    for (const QString& mesa : kMesasRemotas)
        Conexion().Ejecutar(
            QStringLiteral("INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, "
                           "Enviado, Campo1, Campo2, Campo3, Campo4, Campo5, Campo6, Campo7, Campo8) "
                           "VALUES (2, 23, '0', '0', 'A', 0, ?, '101', '1', '0', '0', '', '', '501')"),
            {mesa});
}

}  // namespace

TEBRIN_TRABAJO_CHOQUE(pedidos, [](const QString&) {
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    gLongitudPrefijoInv = 1;
    DAO_Comandas dao;
    for (const QString& mesa : kMesasPedido) {
        PedidoMesa pedido;
        for (int i = 1; i <= kLineas; ++i)
            pedido.append(Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, i));
        AcompanamientosPedido items{Acompanamiento(101, 501, 1), Acompanamiento(101, 501, 2)};
        dao.setCuentaMesa(pedido, mesa, items, 0, 2, 0, false);
    }
    // A number handed out is one the caller keeps: both in one transaction.
    for (int i = 0; i < kNumeros; ++i)
        EnTransaccion(Conexion(), [&] {
            Conexion().Ejecutar(QStringLiteral("INSERT INTO numeros (n) VALUES (?)"), {dao.TomarIdFactura()});
        });
    dao.getComandasRemotas();
});

class TestChoquePedidos : public QObject {
    Q_OBJECT

    QString m_original;

    // The database after a kill holds whole writes only.
    void Verificar(const QString& ruta, const QString& caso)
    {
        gConexion = std::make_unique<clsConnAdmin>(ruta);
        const QString contexto = QStringLiteral(" (%1)").arg(caso);
        QVERIFY2(Valor(QStringLiteral("PRAGMA integrity_check")).toString() == QStringLiteral("ok"),
                 qPrintable(contexto));
        for (const QString& mesa : kMesasPedido) {
            const int lineas =
                fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = ?"), {mesa});
            QVERIFY2(lineas == 0 || lineas == kLineas, qPrintable(mesa + contexto));
            const int filas6 =
                fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND "
                                               "Campo2 = ? AND Campo1 IN (SELECT CAST(IdComanda AS TEXT) "
                                               "FROM COMANDAS)"),
                                {mesa});
            const int todas6 = fixtura::cuenta(
                QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Campo2 = ?"), {mesa});
            QVERIFY2(filas6 == lineas && todas6 == lineas, qPrintable(mesa + contexto));
            const int acompanamientos =
                fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS A INNER JOIN COMANDAS C "
                                               "ON C.IdComanda = A.IDCOMANDA "
                                               "WHERE C.IdMesa = ?"),
                                {mesa});
            QVERIFY2(acompanamientos == (lineas ? 2 : 0), qPrintable(mesa + contexto));
        }
        QVERIFY2(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS")) ==
                     fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 10")),
                 qPrintable(contexto));
        const int tomados = fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM numeros"));
        QVERIFY2(fixtura::cuenta(QStringLiteral("SELECT COUNT(DISTINCT n) FROM numeros")) == tomados,
                 qPrintable(contexto));
        const int siguiente = fixtura::cuenta(
            QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        QVERIFY2(siguiente == kFacturaInicial + tomados, qPrintable(contexto));
        if (tomados > 0)
            QVERIFY2(fixtura::cuenta(QStringLiteral("SELECT MAX(n) FROM numeros")) == siguiente - 1,
                     qPrintable(contexto));
        for (const QString& mesa : kMesasRemotas) {
            const int enCola = fixtura::cuenta(
                QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23 AND Campo1 = ?"),
                {mesa});
            const int posteadas =
                fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = ?"), {mesa});
            QVERIFY2(enCola + posteadas == 1, qPrintable(mesa + contexto));
        }
        gConexion->Cerrar();
        gConexion.reset();
    }

private slots:
    void muerteEnCadaSentencia()
    {
        TestDb db;
        Preparar(db);
        const QString ruta = db.ruta();
        m_original = Choque::GuardarOriginal(db);

        const int sentencias = Choque::ContarSentencias(QStringLiteral("pedidos"), ruta);
        // At least every write the job cannot do without (the server counts just these): per
        // posting its lines, their outbox rows, its side items, theirs and the COMMIT; per
        // number the counter, the row that keeps it and the COMMIT; per queued line the queue
        // row taken, the four writes of its posting and the COMMIT.
        const int minimo = 5 * int(kMesasPedido.size()) + 3 * kNumeros + 6 * int(kMesasRemotas.size());
        QVERIFY2(sentencias >= minimo, qPrintable(QStringLiteral("%1 < %2").arg(sentencias).arg(minimo)));
        Verificar(ruta, QStringLiteral("completo"));
        QCOMPARE((gConexion = std::make_unique<clsConnAdmin>(ruta),
                  fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Ventas'"))),
                 2 * kLineas + 3);
        gConexion->Cerrar();
        gConexion.reset();

        // A failed check stops the loop, which names the kill.
        const auto verificar = [&] {
            Verificar(ruta, QStringLiteral("matado"));
            return 0;
        };
        Choque::MatarEnPasos(QStringLiteral("pedidos"), ruta, m_original, Choque::Pasos(sentencias), verificar);
        Choque::MatarAlAzar(QStringLiteral("pedidos"), ruta, m_original, 12, 20000, 400000, verificar);
        gConexion = std::make_unique<clsConnAdmin>(ruta);  // the fixture closes it
    }
};

TEBRIN_TEST(TestChoquePedidos)
#include "tst_ChoquePedidos.moc"
