// The movement store: one signed row per movement with its outbox rows, the internal
// concepts, deletion with its audit row, and the small members.

#include <QtTest>

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/session/Sesion.h"

namespace {

// Reads the first column of the first row, so it suits COUNT queries, which return a row even when
// nothing matches.
int Contar(const QString& sql, const QVariantList& valores = {})
{
    Recordset rs = Conexion().Consultar(sql, valores);
    return rs.Fields(0).toLong();
}

// Holds the session globals for one test. QCOMPARE and QVERIFY leave the function on failure, and
// the destructor still runs then, so no later test inherits the user, date or station. Declare it
// before changing gTerminalCliente, which only the destructor resets.
struct Entorno {
    Entorno()
    {
        FijarFechaTrabajo(QDate(2026, 12, 12));
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("BODEGUERO"));
        // Client and server code together form the destination CLI01007 expected for the second
        // outbox row.
        gIdCliente = QStringLiteral("CLI01");
        gCodigoServidor = QStringLiteral("007");
    }
    ~Entorno()
    {
        gFechaTrabajoTexto.clear();
        gFechaTrabajo = QDate();
        gUsuario = clsUsuario();
        gIdCliente.clear();
        gCodigoServidor.clear();
        gTerminalCliente = false;
    }
};

// Fills only code, name, concept and quantity, so whatever else appears in the stored row is a
// default. The apostrophe in the name must survive storage, queue and audit unchanged, and the
// negative default quantity stands for stock going out.
TipoMovimiento Mov(const QString& concepto, double cantidad = -2)
{
    TipoMovimiento m;
    m.Codigo = 501;
    m.Nombre = QStringLiteral("Papa d'Ana");
    m.Concepto = concepto;
    m.Cantidad = cantidad;
    return m;
}

}  // namespace

// Each test registers movements through DAO_MovInv and then reads the tables directly: movinvhoy
// for the movement, COMUNICACIONES for the outbox and CORRECCIONES for the audit. The concept and
// the station type decide how many outbox rows a movement gets. TestDb comes first in each test,
// then Entorno, because the store reads the working date, user and station codes from globals.
class TestDAO_MovInv : public QObject {
    Q_OBJECT

private slots:
    // First a movement with nothing optional set, then one with its own user, control, unit and
    // date, to show that defaults only fill what is empty.
    void valoresPorDefecto()
    {
        TestDb db;
        Entorno entorno;
        DAO_MovInv dao;
        // The 2 is stored as Item, and the empty date means the working date, 12 December 2026.
        QVERIFY(dao.RegistrarMovimiento(Mov(QStringLiteral("Compra"), 5), 2, QString()));
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM movinvhoy"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("Codigo")).toString(), QStringLiteral("501"));
        QCOMPARE(rs.Fields(QStringLiteral("Nombre")).toString(), QStringLiteral("Papa d'Ana"));
        QCOMPARE(rs.Fields(QStringLiteral("Item")).toDouble(), 2.0);
        QCOMPARE(rs.Fields(QStringLiteral("Cantidad")).toDouble(), 5.0);
        QCOMPARE(rs.Fields(QStringLiteral("Unidad")).toString(), QStringLiteral("Unidad"));
        QCOMPARE(rs.Fields(QStringLiteral("SyA")).toString(), QStringLiteral("0"));
        QCOMPARE(rs.Fields(QStringLiteral("NumeroRR")).toString(), QStringLiteral("0"));
        QCOMPARE(rs.Fields(QStringLiteral("Usuario")).toString(), QStringLiteral("BODEGUERO"));
        QVERIFY(rs.Fields(QStringLiteral("Control")).toString().isEmpty());
        QCOMPARE(rs.Fields(QStringLiteral("Fecha")).Value().toString(), QStringLiteral("2026-12-12"));
        Recordset cola = Conexion().Consultar(QStringLiteral("SELECT * FROM COMUNICACIONES"));
        QCOMPARE(cola.RecordCount(), 1);
        QCOMPARE(cola.Fields(QStringLiteral("Tabla")).toLong(), 8);
        QCOMPARE(cola.Fields(QStringLiteral("Destino")).toString(), QStringLiteral("000000000000000"));
        // The outbox row refers to the movement by its ID, so the two must be written with the
        // same number.
        QCOMPARE(cola.Fields(QStringLiteral("Campo1")).toString(),
                 rs.Fields(QStringLiteral("ID")).toString());
        QCOMPARE(cola.Fields(QStringLiteral("Campo3")).toString(), QStringLiteral("Papa d'Ana"));

        TipoMovimiento propio = Mov(QStringLiteral("Devolucion"), 1);
        propio.Usuario = QStringLiteral("ANA");
        propio.Control = QStringLiteral("F-7");
        propio.Unidad = QStringLiteral("Kilo");
        // The text is read day first: 05/12/2026 is stored as 2026-12-05, not as 12 May.
        dao.RegistrarMovimiento(propio, 0, QStringLiteral("05/12/2026"));
        Recordset otro =
            Conexion().Consultar(QStringLiteral("SELECT * FROM movinvhoy WHERE Concepto = 'Devolucion'"));
        QCOMPARE(otro.Fields(QStringLiteral("Usuario")).toString(), QStringLiteral("ANA"));
        QCOMPARE(otro.Fields(QStringLiteral("Control")).toString(), QStringLiteral("F-7"));
        QCOMPARE(otro.Fields(QStringLiteral("Unidad")).toString(), QStringLiteral("Kilo"));
        QCOMPARE(otro.Fields(QStringLiteral("Fecha")).Value().toString(), QStringLiteral("2026-12-05"));
        // Only the business date's rows, newest first.
        QCOMPARE(dao.getMovimientoHoyRs().RecordCount(), 1);
        // MaxId ignores the date: the row of 5 December was inserted last and has the highest ID,
        // although the day's list above leaves it out.
        QCOMPARE(dao.MaxId(), otro.Fields(QStringLiteral("ID")).toLong());
    }

    // A client terminal queues a second row unless the concept is internal. The match is exact:
    // "Producido" is internal and gives 1 row, but "Producido " with a trailing space and
    // "abierto" in lower case are not and give 2.
    void copiaParaLaCasaMatriz_data()
    {
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<bool>("terminalCliente");
        QTest::addColumn<int>("filas");
        QTest::newRow("compra en terminal cliente") << "Compra" << true << 2;
        QTest::newRow("abierto es interno") << "Abierto" << true << 1;
        QTest::newRow("producido con espacio no es interno") << "Producido " << true << 2;
        QTest::newRow("producido es interno") << "Producido" << true << 1;
        QTest::newRow("consumo acompanamiento") << "Consumo Acompañamiento" << true << 1;
        QTest::newRow("mayusculas distintas") << "abierto" << true << 2;
        QTest::newRow("estacion normal") << "Compra" << false << 1;
    }
    void copiaParaLaCasaMatriz()
    {
        QFETCH(QString, concepto);
        QFETCH(bool, terminalCliente);
        QFETCH(int, filas);
        TestDb db;
        Entorno entorno;
        // Set after Entorno exists, so that its destructor puts the flag back.
        gTerminalCliente = terminalCliente;
        DAO_MovInv().RegistrarMovimiento(Mov(concepto), 0, QString());
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 8")), filas);
        // Only the two-row cases have a copy addressed to the client and server code; exactly one
        // of the two rows may carry that destination.
        if (filas == 2)
            QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Destino = 'CLI01007'")),
                     1);
    }

    // Follows one movement from registration to deletion, repeats the deletion, and then legalises
    // a shortage in the history table.
    void eliminarYLegalizar()
    {
        TestDb db;
        Entorno entorno;
        DAO_MovInv dao;
        // With no movements yet, MaxId answers 4 rather than 0, so its result does not prove that
        // a row exists.
        QCOMPARE(dao.MaxId(), 4);
        dao.RegistrarMovimiento(Mov(QStringLiteral("Inventario Enviado POS")), 0, QString());
        const qint32 id = dao.MaxId();
        // Drops the row queued by the registration; otherwise the total of 1 checked after the
        // second deletion would also count it.
        db.exec(QStringLiteral("DELETE FROM COMUNICACIONES"));
        // Deleting reads the movement first: its name and its signed quantity of -2 reappear in
        // the audit row, and the outbox gets a row with function E.
        dao.EliminarRegistro(id);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), 0);
        QCOMPARE(
            Contar(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 8 AND Funcion = 'E'")),
            1);
        Recordset log = Conexion().Consultar(QStringLiteral("SELECT * FROM CORRECCIONES"));
        QCOMPARE(log.RecordCount(), 1);
        QCOMPARE(log.Fields(QStringLiteral("NombreProducto")).toString(), QStringLiteral("Papa d'Ana"));
        // The audit state is not the concept itself: "Inventario Enviado POS" is recorded as
        // "Traslado Insumos".
        QCOMPARE(log.Fields(QStringLiteral("Estado")).toString(), QStringLiteral("Traslado Insumos"));
        QCOMPARE(log.Fields(QStringLiteral("Cantidad")).toDouble(), -2.0);
        // Already gone: nothing more.
        dao.EliminarRegistro(id);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 1);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 1);

        // An ID that is not in movinv gives false, which is how a caller learns that nothing was
        // legalised.
        QVERIFY(!dao.LegalizarFaltante(QStringLiteral("acta 3"), 99));
        // The row goes into movinv, not movinvhoy, because LegalizarFaltante works on the history.
        db.exec(QStringLiteral(
            "INSERT INTO movinv (ID, Codigo, Concepto, Cantidad) VALUES (99, '501', 'Faltante', -1)"));
        // The text ends up in Antecedente with its quotes intact.
        QVERIFY(dao.LegalizarFaltante(QStringLiteral("acta 'tres'"), 99));
        QCOMPARE(Conexion().Consultar(QStringLiteral("SELECT Antecedente FROM movinv")).Fields(0).toString(),
                 QStringLiteral("acta 'tres'"));
    }
};

TEBRIN_TEST(TestDAO_MovInv)
#include "tst_DAO_MovInv.moc"
