// The order store's control row: present in a new database, the business date read
// from it, and its counters.

#include <QtTest>

#include "Choque.h"
#include "ErrorOf.h"
#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"

namespace {

// Tests DAO_Comandas by setting the control row, the COMANDAS row named 'Registro de Control',
// straight through SQL, calling the store, and reading the counters back. Control and ValorControl
// do the writing and reading over the global connection, so a TestDb must exist before either is
// used. The same table holds order lines beside the control row, and many checks are about keeping
// the two apart. The test with two processes closes the connection, lets child processes run the
// job tomar300 on the same database, and reopens it to inspect the numbers they took.
void Control(const QString& asignacion, const QVariantList& valores = {})
{
    Conexion().Ejecutar(
        QStringLiteral("UPDATE COMANDAS SET %1 WHERE NombreProducto = 'Registro de Control'").arg(asignacion),
        valores);
}

// The column name is spliced into the statement because SQL cannot bind an identifier as a
// parameter.
QVariant ValorControl(const QString& columna)
{
    return Valor(
        QStringLiteral("SELECT %1 FROM COMANDAS WHERE NombreProducto = 'Registro de Control'").arg(columna));
}

}  // namespace

// Each child takes 300 invoice numbers and writes down every one it got.
TEBRIN_TRABAJO_CHOQUE(tomar300, [](const QString&) {
    DAO_Comandas dao;
    // Each number is stored as soon as it is taken, so a number given to both children would show
    // up as fewer distinct values.
    for (int i = 0; i < 300; ++i)
        Conexion().Ejecutar(QStringLiteral("INSERT INTO numeros (n) VALUES (?)"), {dao.TomarIdFactura()});
});

// Each test builds its own TestDb, so counters set in one do not reach the next.
class TestDAO_Comandas : public QObject {
    Q_OBJECT

private slots:
    void nuevaBaseTieneUnaFilaDeControl()
    {
        TestDb db;
        Recordset rs = gConexion->Query(QStringLiteral(
            "SELECT Fecha, Valor, Cantidad, IdFactura, IdProducto, IdComandServer, Estado, Concepto "
            "FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("Fecha")).Value().toDate(), QDate::currentDate());
        QCOMPARE(rs.Fields(QStringLiteral("Valor")).toDouble(), 0.0);
        QCOMPARE(rs.Fields(QStringLiteral("Cantidad")).toDouble(), 1.0);
        QCOMPARE(rs.Fields(QStringLiteral("IdFactura")).toLong(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("IdProducto")).toLong(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("IdComandServer")).toLong(), 1);
        // It is neither an open account nor a sale.
        QVERIFY(rs.Fields(QStringLiteral("Estado")).toString() != QStringLiteral("Pendiente"));
        // Queries that pick open accounts by Estado or sales by Concepto read this same table, so
        // the control row must match neither value.
        QVERIFY(rs.Fields(QStringLiteral("Concepto")).toString() != QStringLiteral("Ventas"));
        Recordset todas = gConexion->Query(QStringLiteral("SELECT COUNT(*) FROM COMANDAS"));
        QCOMPARE(todas.Fields(0).toLong(), 1);
    }

    void fechaTrabajo()
    {
        TestDb db;
        DAO_Comandas comandas;
        QCOMPARE(comandas.fechaTrabajo(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));

        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"),
                {QDate(2017, 3, 5)});
        QCOMPARE(comandas.fechaTrabajo(), QStringLiteral("2017/03/05"));

        // Order lines of the day do not disturb the reading.
        db.exec(
            QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Fecha) VALUES ('4', 'Cerveza', ?)"),
            {QDate(2017, 3, 6)});
        QCOMPARE(comandas.fechaTrabajo(), QStringLiteral("2017/03/05"));

        db.exec(QStringLiteral("DELETE FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        // With the control row gone the date comes back as an empty string, not as an error.
        QCOMPARE(comandas.fechaTrabajo(), QString());
    }

    void consecutivo()
    {
        TestDb db;
        DAO_Comandas dao;
        dao.ReiniciarConsecutivo();
        // This counter lives in Cantidad and returns the value after the step, so the first number
        // after a restart is 2. TomarIdFactura works the other way round and returns the value
        // before the step.
        QCOMPARE(dao.consecutivo(), qint16(2));
        QCOMPARE(dao.consecutivo(), qint16(3));
        Control(QStringLiteral("Cantidad = 32767"));
        // 32767 is the largest qint16, so the next step has no valid result: the call raises an
        // overflow and the stored value stays as it was.
        QCOMPARE(errorOf([&] { dao.consecutivo(); }), int(vb::ErrOverflow));
        QCOMPARE(ValorControl(QStringLiteral("Cantidad")).toInt(), 32767);
        db.exec(QStringLiteral("DELETE FROM COMANDAS"));
        // Without a control row there is nothing to count on, and the call raises an error instead
        // of inventing a number.
        QVERIFY(errorOf([&] { dao.consecutivo(); }) != 0);
    }

    void tomarIdFactura()
    {
        TestDb db;
        DAO_Comandas dao;
        Control(QStringLiteral("IdFactura = 500"));
        // Hands out the stored 500 and leaves 501 for the next caller; getIdFacturaActual then
        // shows 501 without taking it.
        QCOMPARE(dao.TomarIdFactura(), 500);
        QCOMPARE(ValorControl(QStringLiteral("IdFactura")).toInt(), 501);
        QCOMPARE(dao.getIdFacturaActual(), 501);
        // A counter that never started hands out its 0 and stays.
        Control(QStringLiteral("IdFactura = 0"));
        QCOMPARE(dao.TomarIdFactura(), 0);
        QCOMPARE(ValorControl(QStringLiteral("IdFactura")).toInt(), 0);
        // A text in the number column: only the file engine stores one.
        if (!TestDb::EnServidor()) {
            Control(QStringLiteral("IdFactura = 'x'"));
            // The two calls answer differently to a counter that is not a number: taking one gives
            // -1, reading the current one gives 1.
            QCOMPARE(dao.TomarIdFactura(), -1);
            QCOMPARE(dao.getIdFacturaActual(), 1);
        }
    }

    void dosProcesosNoRepitenNumeros()
    {
        TestDb db;
        db.exec(QStringLiteral("CREATE TABLE numeros (n INTEGER)"));
        Control(QStringLiteral("IdFactura = 1000"));
        const QString ruta = db.ruta();
        // The parent lets go of its connection before the children start, and opens a new one on
        // the same path afterwards because the checks below need it.
        gConexion->Cerrar();
        gConexion.reset();
        QCOMPARE(Choque::EnParalelo(QStringLiteral("tomar300"), ruta, 2), 2);
        gConexion = std::make_unique<clsConnAdmin>(ruta);
        // Two children with 300 numbers each make 600. Since 1000 to 1599 holds exactly 600
        // integers, the three checks together prove that no number was repeated or skipped, and
        // the counter ends on 1600.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(DISTINCT n) FROM numeros")).toInt(), 600);
        QCOMPARE(Valor(QStringLiteral("SELECT MIN(n) FROM numeros")).toInt(), 1000);
        QCOMPARE(Valor(QStringLiteral("SELECT MAX(n) FROM numeros")).toInt(), 1599);
        QCOMPARE(ValorControl(QStringLiteral("IdFactura")).toInt(), 1600);
    }

    void facturaUltimaYLimites()
    {
        TestDb db;
        DAO_Comandas dao;
        Control(QStringLiteral("IdFactura = 120, IdProducto = 110"));
        // With no open lines the last invoice is the counter minus one, 120 - 1 = 119; the first
        // invoice of the day is kept in IdProducto.
        QCOMPARE(dao.getFacturaUltima(), 119.0);
        QCOMPARE(dao.getFacturaInicial(), 110.0);
        // The order of the pair matters: the next invoice number first, the day's first number
        // second.
        QCOMPARE(dao.LimiteFacturas(), (std::array<qint32, 2>{120, 110}));
        Control(QStringLiteral("IdFactura = 1"));
        // The counter minus one would be 0, which is below the day's first number, so 110 is
        // returned instead.
        QCOMPARE(dao.getFacturaUltima(), 110.0);
        // Open lines that all carry number 0: the first number of the day.
        Control(QStringLiteral("IdFactura = 120"));
        InsertarLinea(LineaFixture());
        QCOMPARE(dao.getFacturaUltima(), 110.0);
        LineaFixture numerada;
        numerada.idFactura = 117;
        InsertarLinea(numerada);
        // A numbered open line now decides the result: 117 is returned, although the counter alone
        // would give 119.
        QCOMPARE(dao.getFacturaUltima(), 117.0);

        // The table holds the control row and two order lines at this point, and a single row is
        // left.
        dao.InicializarTabla();
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS")).toInt(), 1);
        db.exec(QStringLiteral("DELETE FROM COMANDAS"));
        // With the table empty, the limits, the first invoice and the opening balance all read as
        // zero and raise no error.
        QCOMPARE(dao.LimiteFacturas(), (std::array<qint32, 2>{0, 0}));
        QCOMPARE(dao.getFacturaInicial(), 0.0);
        QCOMPARE(dao.saldoInicial(), 0.0);
    }

    void saldoInicial()
    {
        TestDb db;
        DAO_Comandas dao;
        // The half shows that the amount is not cut to a whole number on its way in or out.
        dao.CambiarSaldoInicial(150000.5);
        QCOMPARE(dao.saldoInicial(), 150000.5);
    }

    void numeroDeFacturaDeLaMesa()
    {
        TestDb db;
        EntornoPedidos entorno;
        DAO_Comandas dao;
        Control(QStringLiteral("IdFactura = 500"));
        // Table 7 has no lines yet, which gives 0 just like a table whose lines are not numbered.
        QCOMPARE(dao.IdFacturaCuenta(QStringLiteral("7"), false), 0);
        LineaFixture abierta;
        InsertarLinea(abierta);
        // With false the call only looks: the table stays without a number and the counter stays
        // at 500.
        QCOMPARE(dao.IdFacturaCuenta(QStringLiteral("7"), false), 0);
        QCOMPARE(ValorControl(QStringLiteral("IdFactura")).toInt(), 500);
        // With true an unnumbered table takes the next invoice number, which moves the counter to
        // 501 and leaves one audit row.
        QCOMPARE(dao.IdFacturaCuenta(QStringLiteral("7"), true), 500);
        QCOMPARE(ValorControl(QStringLiteral("IdFactura")).toInt(), 501);
        Recordset log = Conexion().Consultar(QStringLiteral("SELECT * FROM CORRECCIONES"));
        QCOMPARE(log.RecordCount(), 1);
        // The comparison is exact, including the two spaces before the table number.
        QCOMPARE(log.Fields(QStringLiteral("NombreProducto")).toString(),
                 QStringLiteral("Asignacion idFactura a la mesa  7"));
        QCOMPARE(log.Fields(QStringLiteral("Concepto")).toString(), QStringLiteral("Asignacion idFactura"));
        QCOMPARE(log.Fields(QStringLiteral("IdFactura")).toLong(), 500);
        QCOMPARE(log.Fields(QStringLiteral("IdMesa")).toString(), QStringLiteral("7"));
        // A numbered table keeps its number with either flag, without audit rows.
        abierta.mesa = QStringLiteral("8");
        abierta.idFactura = 57;
        InsertarLinea(abierta);
        QCOMPARE(dao.IdFacturaCuenta(QStringLiteral("8"), true), 57);
        QCOMPARE(dao.IdFacturaCuenta(QStringLiteral("8"), false), 57);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 1);
        // A counter that yields no positive number: a clear error, nothing written.
        Control(QStringLiteral("IdFactura = 0"));
        abierta.mesa = QStringLiteral("9");
        abierta.idFactura = 0;
        InsertarLinea(abierta);
        // Here the failure is thrown, whereas MarcarImpresion answers a failure with 0.
        QVERIFY(errorOf([&] { dao.IdFacturaCuenta(QStringLiteral("9"), true); }) != 0);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 1);
    }

    void marcarImpresion()
    {
        TestDb db;
        EntornoPedidos entorno;
        DAO_Comandas dao;
        Control(QStringLiteral("IdFactura = 120"));
        LineaFixture l;
        const qint32 a = InsertarLinea(l);
        const qint32 b = InsertarLinea(l);
        // Numbering of open accounts off: counts the print, takes no number.
        QCOMPARE(dao.MarcarImpresion(QStringLiteral("7")), 0);
        // Ok holds the number of prints as text on each line: '1' after this print and '3' after
        // the two that follow.
        QCOMPARE(fixtura::cuenta(
                     QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda IN (?, ?) AND Ok = '1'"),
                     {a, b}),
                 2);
        // The print also adds a row of its own to COMANDAS, with an empty Ok so that it does not
        // look like a counted order line.
        QCOMPARE(fixtura::cuenta(QStringLiteral(
                     "SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Impresion Cuenta' "
                     "AND Concepto = 'Impresion' AND IdMesa = '7' AND Mesero = 'CAJERO' AND Ok = ''")),
                 1);
        QCOMPARE(
            Valor(QStringLiteral(
                      "SELECT IdFactura FROM CORRECCIONES WHERE NombreProducto = 'Impresion Cuenta Mesa 7'"))
                .toInt(),
            0);
        // On: the first print numbers the table, the second keeps the number.
        gNumeracionCuentasAbiertas = true;
        // The table is still unnumbered after the first print, so this one takes 120 from the
        // counter; the next finds 120 on the lines, and the counter moves only once, to 121.
        QCOMPARE(dao.MarcarImpresion(QStringLiteral("7")), 120);
        QCOMPARE(dao.MarcarImpresion(QStringLiteral("7")), 120);
        QCOMPARE(fixtura::cuenta(
                     QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda IN (?, ?) AND Ok = '3' "
                                    "AND IdFactura = 120"),
                     {a, b}),
                 2);
        QCOMPARE(ValorControl(QStringLiteral("IdFactura")).toInt(), 121);

        // Inside a caller's transaction that is rolled back, nothing of it stays.
        Conexion().BeginTrans();
        // The call must join the transaction already open and not commit it, otherwise the
        // caller's rollback could not undo the print.
        QCOMPARE(dao.MarcarImpresion(QStringLiteral("7")), 120);
        Conexion().RollbackTrans();
        // One print with numbering off and two with it on make three; the one rolled back is not
        // among them.
        QCOMPARE(fixtura::cuenta(QStringLiteral(
                     "SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Impresion Cuenta'")),
                 3);

        // A failure after the number: rolled back, 0, and the number given back.
        l.mesa = QStringLiteral("9");
        InsertarLinea(l);
        // The trigger fires only for the row that records the print, so inserts of ordinary order
        // lines still work.
        db.exec(
            QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON COMANDAS WHEN NEW.NombreProducto = "
                           "'Impresion Cuenta' BEGIN SELECT RAISE(ABORT, 'no'); END"));
        QCOMPARE(dao.MarcarImpresion(QStringLiteral("9")), 0);
        // Table 9 would have taken 121; the rollback also undoes the step of the counter, so no
        // gap appears in the invoice numbers.
        QCOMPARE(ValorControl(QStringLiteral("IdFactura")).toInt(), 121);
        QCOMPARE(fixtura::cuenta(QStringLiteral(
                     "SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '9' AND Ok = '0' AND IdFactura = 0")),
                 1);
    }

    void numeroServidor()
    {
        TestDb db;
        DAO_Comandas dao;
        Control(QStringLiteral("IdComandServer = 77"));
        LineaFixture l;
        l.idFactura = 300;
        InsertarLinea(l);
        InsertarLinea(l);
        // The lines have no server number yet, so the answer is the next one in the control row,
        // and asking does not use it up.
        QCOMPARE(dao.getIdComandServer(300), 77);
        // Writes 77 on both lines of the invoice and moves the counter to 78.
        QCOMPARE(dao.SetIdComandServer(300), 77);
        QCOMPARE(ValorControl(QStringLiteral("IdComandServer")).toInt(), 78);
        QCOMPARE(Valor(QStringLiteral(
                           "SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 300 AND IdComandServer = 77"))
                     .toInt(),
                 2);
        // Numbered already: the same number, nothing moves.
        QCOMPARE(dao.SetIdComandServer(300), 77);
        // Now the number comes from the lines: the control row already says 78, yet the invoice
        // still answers 77.
        QCOMPARE(dao.getIdComandServer(300), 77);
        QCOMPARE(ValorControl(QStringLiteral("IdComandServer")).toInt(), 78);
        // An invoice without lines gets nothing.
        QCOMPARE(dao.SetIdComandServer(301), 0);
        QCOMPARE(ValorControl(QStringLiteral("IdComandServer")).toInt(), 78);
    }
};

TEBRIN_TEST(TestDAO_Comandas)
#include "tst_DAO_Comandas.moc"
