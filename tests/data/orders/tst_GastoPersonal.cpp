// A settled invoice voided as a staff expense (sales history, audit log, stock, the
// invoice's rows and till rows gone with their outbox rows, the number given back), all
// or nothing; and an invoice rewritten in place as a courtesy.

#include "ErrorOf.h"
#include "FilasComandas.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"
#include "data/session/Sesion.h"

#include <QtTest>

namespace {

// Invoice 31: POLLO A LA PLANCHA (a three-supply recipe) and TINTO (none), paid in cash;
// its discount row in the till ledger; invoice 30 and an open table stay untouched.
void FacturaFixture(TestDb& db)
{
    fixtura::producto(db, QStringLiteral("101"), QStringLiteral("POLLO A LA PLANCHA"), 25000);
    fixtura::producto(db, QStringLiteral("305"), QStringLiteral("TINTO"), 3000);
    // Recipe of product 101: supply code and quantity per unit sold. Product 305 gets none, so it
    // should move no supplies.
    fixtura::linea(db, QStringLiteral("101"), QStringLiteral("9001"), 250);
    fixtura::linea(db, QStringLiteral("101"), QStringLiteral("9002"), 2);
    fixtura::linea(db, QStringLiteral("101"), QStringLiteral("9003"), 0.5);
    // Columns shared by the closed rows. Each row starts from a copy and merges its own values in;
    // a repeated key replaces the shared one, which is how the row of invoice 30 gets its number.
    const QVariantMap cerrada{{QStringLiteral("IdFactura"), 31}, {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                              {QStringLiteral("Especie"), QStringLiteral("Efectivo")},
                              {QStringLiteral("Fecha"), QStringLiteral("2026-12-12")},
                              {QStringLiteral("Mesero"), QStringLiteral("LUIS")}};
    QVariantMap pollo = cerrada;
    // Two units, negative as sales are stored. The sign and the quantity carry through to the
    // sales history and the stock movements.
    pollo.insert({{QStringLiteral("CodigoAB"), QStringLiteral("101")},
                  {QStringLiteral("NombreProducto"), QStringLiteral("POLLO A LA PLANCHA")},
                  {QStringLiteral("Cantidad"), -2.0}});
    Linea(db, QStringLiteral("4"), 50000, pollo);
    QVariantMap tinto = cerrada;
    tinto.insert({{QStringLiteral("CodigoAB"), QStringLiteral("305")},
                  {QStringLiteral("NombreProducto"), QStringLiteral("TINTO")}});
    Linea(db, QStringLiteral("4"), 3000, tinto);
    QVariantMap pago = cerrada;
    pago.insert({{QStringLiteral("NombreProducto"), QStringLiteral("Valor recibido ventas")},
                 {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")},
                 {QStringLiteral("Detalle"), QStringLiteral("Efectivo")}});
    // Payment of both products, 50000 + 3000, as a negative till amount. It belongs to the
    // invoice's rows but is not a product, so it must produce neither history nor stock.
    Linea(db, QStringLiteral("4"), -53000, pago);
    QVariantMap otra = cerrada;
    otra.insert({{QStringLiteral("IdFactura"), 30}, {QStringLiteral("CodigoAB"), QStringLiteral("305")}});
    Linea(db, QStringLiteral("2"), 3000, otra);
    Linea(db, QStringLiteral("9"), 3000, {{QStringLiteral("CodigoAB"), QStringLiteral("305")}});  // open, invoice 0
    const QString caja = QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Concepto, Estado, IdFactura, Valor) "
                                        "VALUES ('Descuentos en Ventas', 'Descuentos en Ventas', 'Cancelado', ?, 500)");
    // One discount row for the invoice and one under number 0, which has to survive. The number is
    // passed as text in this table.
    db.exec(caja, {QStringLiteral("31")});
    db.exec(caja, {QStringLiteral("0")});
    // The control row holds the next number to hand out. With 32, invoice 31 is the last one
    // issued and its number can be given back.
    db.exec(QStringLiteral("UPDATE COMANDAS SET IdFactura = 32 WHERE NombreProducto = 'Registro de Control'"));
    // Done last, so the outbox counts in the tests reflect just the call being tested and not the
    // setup.
    db.exec(QStringLiteral("DELETE FROM COMUNICACIONES"));
}

// Next invoice number, read from the control row, which lives in the same table as the order
// lines. Queries that count the lines of an invoice therefore have to exclude it by name.
qint64 Control()
{
    return Cuenta(QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
}

// Everything a void writes or removes, as one fingerprint.
QString Huella()
{
    // Row counts of six tables plus the control number, joined by slashes. Two equal texts mean
    // that no rows were gained or lost in them and that the number did not move; row contents are
    // not compared.
    return QStringList{QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS"))),
                       QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG"))),
                       QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RVENT"))),
                       QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES"))),
                       QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy"))),
                       QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"))),
                       QString::number(Control())}
        .join(QLatin1Char('/'));
}

}  // namespace

class TestGastoPersonal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DAO_Acompanamientos::RegistrarServicios(); }

    // A fixed working date and user, because the expected rows contain both: the date in the
    // history and stock texts, the name as the person responsible in the audit log.
    void init()
    {
        FijarFechaTrabajo(QDate(2026, 12, 12));
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("ADMINISTRADOR"));
    }
    // Date and user are globals; cleared so that other test classes do not inherit them.
    void cleanup()
    {
        gUsuario = clsUsuario();
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
    }

    void anulaLaFacturaEntera()
    {
        TestDb db;
        // Set again once the database exists, so the working date is known whatever opening it
        // did.
        FijarFechaTrabajo(QDate(2026, 12, 12));
        FacturaFixture(db);
        // The last argument asks for the invoice number to be given back.
        DAO_Comandas().ConvertirGastoPersonal(31, QStringLiteral("Gasto Personal"), true);

        // One row per product sold, at value 0 but with the quantity kept; the payment row leaves
        // none.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RVENT WHERE Concepto = 'Gasto Personal' AND Valor = 0 "
                                       "AND Fecha = '2026-12-12'")),
                 2);
        QCOMPARE(Uno(QStringLiteral("SELECT Cantidad FROM RVENT WHERE Codigo = '101'")).toDouble(), -2.0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE Estado = 'Enviado Cortesia' "
                                       "AND IdProducto = 12 AND IdFactura = 31 AND Responsable = 'ADMINISTRADOR' "
                                       "AND Concepto = 'Gasto Personal'")),
                 2);
        // Two kinds of stock movement: one per product sold (2) and one per supply in the recipes
        // (3, all from the POLLO).
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy WHERE Concepto = 'Producto Vendido Gasto Personal'")),
                 2);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy WHERE Concepto = 'Producto Preparado Gasto Personal'")),
                 3);
        // The supplies leave stock by the line's quantity times the recipe's.
        QCOMPARE(Uno(QStringLiteral("SELECT Cantidad FROM movinvhoy WHERE Codigo = '9001'")).toDouble(), -500.0);
        QCOMPARE(Uno(QStringLiteral("SELECT Detalle FROM movinvhoy WHERE Codigo = '101'")).toString(),
                 QStringLiteral("Producto Vendido 12/12/2026"));
        // A supply's movement names the dish it went into; that of the product itself only says it
        // was sold. Both show the date as day/month/year, while the history stores it year first.
        QCOMPARE(Uno(QStringLiteral("SELECT Detalle FROM movinvhoy WHERE Codigo = '9002'")).toString(),
                 QStringLiteral("Insumo de POLLO A LA PLANCHA 12/12/2026"));
        // Without the exclusion this would find one row: the control row itself carries 31 once
        // the number has been given back.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 31 "
                                       "AND NombreProducto <> 'Registro de Control'")),
                 0);
        // One deletion notice for each of the invoice's three rows: two products and the payment.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Funcion = 'E'")), 3);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 7 AND Funcion = 'A'")), 2);
        // Only the invoice's own till row goes.
        QCOMPARE(Uno(QStringLiteral("SELECT group_concat(IdFactura) FROM COMANCYG WHERE Concepto = 'Descuentos en Ventas'"))
                     .toString(),
                 QStringLiteral("0"));
        // Matches the single till row deleted.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 9 AND Funcion = 'E'")), 1);
        // The sale of invoice 30 and the open line of table 9.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura IN (0, 30) "
                                       "AND NombreProducto <> 'Registro de Control'")),
                 2);
        QCOMPARE(Control(), 31);  // the last number handed out comes back

        // Voiding it again finds nothing: the number stays where it is.
        const QString antes = Huella();
        // The control number is now 31, equal to the invoice voided; a second call must not take
        // it down to 30.
        DAO_Comandas().ConvertirGastoPersonal(31, QStringLiteral("Gasto Personal"), true);
        QCOMPARE(Huella(), antes);
    }

    void numeroYFacturasSinFilas_data()
    {
        QTest::addColumn<int>("factura");
        QTest::addColumn<bool>("recupera");
        QTest::addColumn<qint64>("control");
        // Invoice 31 is the last one issued, so the flag alone keeps the number at 32.
        QTest::newRow("sin bandera el numero queda") << 31 << false << qint64(32);
        // Giving back 30 would make the next invoice reuse 31, which still exists.
        QTest::newRow("no es la ultima") << 30 << true << qint64(32);
        // Open lines and loose till rows carry number 0, so taking it for an invoice would wipe
        // out the accounts still open.
        QTest::newRow("factura 0 no toca lo abierto") << 0 << true << qint64(32);
        QTest::newRow("factura sin filas") << 77 << true << qint64(32);
    }
    void numeroYFacturasSinFilas()
    {
        QFETCH(int, factura);
        QFETCH(bool, recupera);
        QFETCH(qint64, control);
        TestDb db;
        FijarFechaTrabajo(QDate(2026, 12, 12));
        FacturaFixture(db);
        // Counted before the call and compared afterwards, so the check does not depend on how
        // many open lines the fixture adds.
        const qint64 abiertas =
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 0 AND NombreProducto <> 'Registro de Control'"));
        DAO_Comandas().ConvertirGastoPersonal(factura, QStringLiteral("Gasto Personal"), recupera);
        QCOMPARE(Control(), control);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = 0 "
                                       "AND NombreProducto <> 'Registro de Control'")),
                 abiertas);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = '0' "
                                       "AND Concepto = 'Descuentos en Ventas'")),
                 1);
    }

    // A failure half-way (the last deletion refused) leaves the invoice whole.
    void falloNoDejaRastro()
    {
        TestDb db;
        FijarFechaTrabajo(QDate(2026, 12, 12));
        FacturaFixture(db);
        const QString antes = Huella();
        // In SQLite, ABORT undoes the failing statement but keeps the earlier ones of the
        // transaction. The fingerprint can therefore match only if the conversion rolls back
        // everything it had already written. The trigger is created after the fingerprint is taken
        // and the fixture is complete.
        db.exec(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON COMANCYG BEGIN SELECT RAISE(ABORT, 'disco'); END"));
        QVERIFY(errorOf([] { DAO_Comandas().ConvertirGastoPersonal(31, QStringLiteral("Gasto Personal"), true); }) != 0);
        QCOMPARE(Huella(), antes);
    }

    void cortesiaEnSitio()
    {
        TestDb db;
        FijarFechaTrabajo(QDate(2026, 12, 12));
        // The card number and means of payment are filled in so that the test can see them
        // cleared.
        const QVariantMap cerrada{{QStringLiteral("IdFactura"), 3}, {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                                  {QStringLiteral("Especie"), QStringLiteral("Efectivo")},
                                  {QStringLiteral("Tdc"), 12}};
        Linea(db, QStringLiteral("5"), 45000, cerrada);
        auto pago = [&](const QString& nombre, double valor) {
            QVariantMap p = cerrada;
            p.insert({{QStringLiteral("NombreProducto"), nombre}, {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")}});
            Linea(db, QStringLiteral("5"), valor, p);
        };
        // One payment with an amount and one tip of 0, because the two are renamed differently.
        pago(QStringLiteral("Valor recibido ventas"), -45000);
        pago(QStringLiteral("Valor recibido propinas"), 0);
        // Unlike ConvertirGastoPersonal, this keeps the invoice's rows and rewrites them, so the
        // checks read the same rows with new values.
        DAO_Comandas().RegistrarCortesia(3);

        Recordset venta = db.conn().Consultar(
            QStringLiteral("SELECT Valor, Cantidad, Tdc, Especie FROM COMANDAS WHERE Concepto = 'Ventas'"));
        QVERIFY(!venta.Eof());
        QCOMPARE(venta.Fields(0).Value(), QVariant(0.0));
        QCOMPARE(venta.Fields(1).Value(), QVariant(0.0));
        QCOMPARE(venta.Fields(2).Value().toInt(), 0);
        // toInt gives 0 for a null too, so this tells a stored 0 from a missing value; the means
        // of payment needs the same second check against an empty text.
        QVERIFY(!venta.Fields(2).Value().isNull());
        QCOMPARE(venta.Fields(3).Value().toString(), QString());
        QVERIFY(!venta.Fields(3).Value().isNull());
        venta.MoveNext();
        QVERIFY(venta.Eof());
        // The amount is set to 0, so its former value is appended to the name after two dots, sign
        // included: -45000 remains readable there.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Valor recibido ventas..-45000' "
                                       "AND Valor = 0 AND Cantidad = 0")),
                 1);
        // A tip of 0 keeps its name.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Valor recibido propinas'")), 1);
        // One history row for the one sale, dated with the working date; the two payment rows add
        // none.
        Recordset rvent = db.conn().Consultar(QStringLiteral("SELECT Concepto, Valor, Fecha FROM RVENT"));
        QVERIFY(!rvent.Eof());
        QCOMPARE(rvent.Fields(0).Value().toString(), QStringLiteral("Inventario Cortesia"));
        QCOMPARE(rvent.Fields(1).Value(), QVariant(0.0));
        QCOMPARE(rvent.Fields(2).Value(), QVariant(QDate(2026, 12, 12)));
        rvent.MoveNext();
        QVERIFY(rvent.Eof());
    }
};

TEBRIN_TEST(TestGastoPersonal)
#include "tst_GastoPersonal.moc"
