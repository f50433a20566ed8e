// The account ledger's writes: registrations with their till and outbox rows, settlement,
// part payments of supplier invoices, deletions, and the lists built over them.

#include "ErrorOf.h"
#include "FilaUnida.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "data/purchasing/DAO_ComanCyG.h"
#include "data/purchasing/DAO_CxPg.h"
#include "data/purchasing/ImpresionCxPg.h"
#include "data/session/Sesion.h"

#include <QtTest>
#include <memory>

namespace {

// Drives the account ledger against a new test database for each test and reads the result back
// with plain SQL. A registration writes a row in CXPG, for some payment forms a till row in
// COMANCYG, and queued entries in COMUNICACIONES. The sign carries the meaning: credits are stored
// negative and debits positive, so a balance is the sum of the two. The tests rely on init having
// fixed the user, the work date and the switches and emptied the outbox. Values are read through
// small helpers; the integer one here gives 0 both for no row and for NULL.
qint64 Entero(TestDb& db, const QString& sql, const QVariantList& v = {})
{
    Recordset rs = db.conn().Consultar(sql, v);
    return rs.Eof() || rs.Fields(0).IsNull() ? 0 : rs.Fields(0).Value().toLongLong();
}

// Takes the first column of the first row. An expected 0 cannot tell a missing row from a NULL or
// a stored zero, so row counts are checked separately where that matters.
double Real(TestDb& db, const QString& sql, const QVariantList& v = {})
{
    Recordset rs = db.conn().Consultar(sql, v);
    return rs.Eof() || rs.Fields(0).IsNull() ? 0 : rs.Fields(0).Value().toDouble();
}

// No row and NULL both come back as the marker "<null>", which keeps them apart from a stored
// empty text. Assertions on FechaPago and on the till's IdFactura depend on that difference.
QString Texto(TestDb& db, const QString& sql, const QVariantList& v = {})
{
    Recordset rs = db.conn().Consultar(sql, v);
    return rs.Eof() || rs.Fields(0).IsNull() ? QStringLiteral("<null>") : rs.Fields(0).Value().toString();
}

}  // namespace

// One instance serves all the slots, so whatever a test changes in the members or the globals is
// put back by init and cleanup, not by the test order.
class TestLibroCuentas : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    // Messages raised by the code under test, each kept as "title|text" in the order they arrived.
    QStringList m_mensajes;
    TipoTercero m_proveedor;
    qint32 m_cliente = 0;

    // Counts the queued entries of one table with one function code. The tests below expect "A"
    // for rows registered or settled and "E" for rows deleted.
    qint64 Salida(qint16 tabla, const QString& funcion)
    {
        return Entero(*m_db, QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = ? AND Funcion = ?"),
                      {tabla, funcion});
    }
    // Till rows are told from other COMANCYG rows by this concept, so the text must match what the
    // ledger writes there.
    qint64 PagosCaja() { return Entero(*m_db, QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE Concepto = 'Pago Proveedores'")); }
    qint64 FilasLibro() { return Entero(*m_db, QStringLiteral("SELECT COUNT(*) FROM CXPG")); }

    // A supplier invoice bought on credit, as the purchase entry registers it.
    void CompraCredito(const QString& factura, double valor)
    {
        // The form "ND" leaves the till alone, so a purchase adds a ledger row and no payment. The
        // amount is passed positive and stored negative: 100 becomes -100.
        QVERIFY(DAO_CxPg().RegistrarCredito(m_proveedor.idTercero, gUsuario.Nombre(), valor,
                                            QStringLiteral("Compras y Gastos"), QStringLiteral("ND"), factura, 0, {}));
    }

private slots:
    void init()
    {
        // The database has to exist before the third parties are registered further down, since
        // those calls write to it.
        m_db = std::make_unique<TestDb>();
        m_mensajes.clear();
        // The handler captures this object, which is why cleanup takes it out again. Collecting
        // the messages also lets a test check their exact wording.
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString& titulo) {
            m_mensajes << titulo + QLatin1Char('|') + texto;
        });
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("CAJERO"));
        // Settlement dates are compared with 2026-12-12 throughout, so changing this day breaks
        // those assertions.
        FijarFechaTrabajo(QDate(2026, 12, 12));
        // Both switches start off; a test that needs one turns it on itself, and the next init
        // clears it again.
        gFechaPagoCreditoVentas = false;
        gImprimirNotificacionesCxPg = false;
        gNombreEstablecimiento = QStringLiteral("LA CASONA");
        m_proveedor = TipoTercero();
        // The apostrophe would break a statement that pasted the name in unescaped;
        // cerrarCuentaUnPago and listasYCartera expect it back intact.
        m_proveedor.Nombre = QStringLiteral("CARNES O'HARA");
        m_proveedor.IdDocumento = QStringLiteral("900123");
        m_proveedor.proveedor = true;
        m_proveedor.idTercero = DAO_Terceros().RegistrarTercero(m_proveedor);
        TipoTercero c;
        c.Nombre = QStringLiteral("ANA RUIZ");
        c.cliente = true;
        m_cliente = DAO_Terceros().RegistrarTercero(c);
        // Registering the two third parties may queue entries of its own. Emptying the table last
        // lets the tests count from zero.
        m_db->exec(QStringLiteral("DELETE FROM COMUNICACIONES"));
    }
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje({});
        gUsuario = clsUsuario();
        m_db.reset();
    }

    // Each row gives the amount as typed and the signed values expected in the ledger and the
    // till. The till takes the opposite sign of the ledger: a credit in cash brings money in, a
    // debit takes it out.
    void registroConCaja_data()
    {
        QTest::addColumn<bool>("credito");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("especie");
        QTest::addColumn<double>("libro");
        QTest::addColumn<double>("caja");  // 0: no till row
        QTest::newRow("credito efectivo") << true << 2500.0 << "Efectivo" << -2500.0 << 2500.0;
        // The typed sign does not matter. A credit of -2500 is still stored as -2500 in the ledger
        // and +2500 in the till, exactly like the row above.
        QTest::newRow("credito negativo efectivo") << true << -2500.0 << "Efectivo" << -2500.0 << 2500.0;
        // The same rule for a debit: -1500 becomes +1500 in the ledger and -1500 in the till.
        QTest::newRow("debito tarjeta") << false << -1500.0 << "Tarjeta" << 1500.0 << -1500.0;
        // The payment form is matched with its case: "efectivo" is not "Efectivo", so the ledger
        // row is written and the till row is not.
        QTest::newRow("minusculas solo libro") << true << 2500.0 << "efectivo" << -2500.0 << 0.0;
        QTest::newRow("consignacion solo libro") << true << 700.0 << "Consignacion" << -700.0 << 0.0;
        QTest::newRow("nota debito solo libro") << false << 900.0 << "ND" << 900.0 << 0.0;
    }
    void registroConCaja()
    {
        QFETCH(bool, credito);
        QFETCH(double, valor);
        QFETCH(QString, especie);
        QFETCH(double, libro);
        QFETCH(double, caja);
        DAO_CxPg cx;
        const bool ok = credito ? cx.RegistrarCredito(m_cliente, QStringLiteral("OTRO"), valor, QStringLiteral("Anticipo"),
                                                      especie, QString(), 0, {})
                                : cx.RegistrarDebito(m_cliente, QStringLiteral("SUPERVISORA"), valor,
                                                     QStringLiteral("Anticipo"), especie, QString(), 0, {});
        QVERIFY(ok);
        QCOMPARE(Real(*m_db, QStringLiteral("SELECT Valor FROM CXPG")), libro);
        // The invoice number was passed empty; the ledger stores "0" in its place, while the till
        // row further down keeps an empty text.
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT IdFactura FROM CXPG")), QStringLiteral("0"));
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT Nombre FROM CXPG")), QStringLiteral("ANA RUIZ"));
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT Estado FROM CXPG")), QStringLiteral("Pendiente"));
        // The credit records the signed-in user, the debit whom the caller names.
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT Supervisor FROM CXPG")),
                 credito ? QStringLiteral("CAJERO") : QStringLiteral("SUPERVISORA"));
        // The ledger writes the time with a dot before the seconds, as in 10:00.00. The till uses
        // a colon there, so the two columns need different patterns.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d\\.\\d\\d$"))
                    .match(Texto(*m_db, QStringLiteral("SELECT Hora FROM CXPG")))
                    .hasMatch());
        // One queued entry for the ledger row, whether or not a till row goes with it.
        QCOMPARE(Salida(DAO_Comunicaciones::TablaCxPg, QStringLiteral("A")), 1);
        // The %1 stands for the column to read, so that the same filter serves each check on the
        // till row.
        const QString tillSql = QStringLiteral("SELECT %1 FROM COMANCYG WHERE Concepto = 'Pago Proveedores'");
        // With no till row there must be no queued entry for the till either, and the remaining
        // checks would have nothing to read.
        if (caja == 0) {
            QCOMPARE(Entero(*m_db, tillSql.arg(QStringLiteral("COUNT(*)"))), 0);
            QCOMPARE(Salida(DAO_Comunicaciones::TablaComanCyG, QStringLiteral("A")), 0);
            return;
        }
        QCOMPARE(Real(*m_db, tillSql.arg(QStringLiteral("Valor"))), caja);
        // The till identifies the account by name and id joined with a space, since the row has no
        // separate check for the third party here.
        QCOMPARE(Texto(*m_db, tillSql.arg(QStringLiteral("Mesero"))), QStringLiteral("ANA RUIZ %1").arg(m_cliente));
        // Expects a stored empty text: a NULL would be read as "<null>" and fail.
        QCOMPARE(Texto(*m_db, tillSql.arg(QStringLiteral("IdFactura"))), QString());
        QCOMPARE(Texto(*m_db, tillSql.arg(QStringLiteral("Detalle"))), QStringLiteral("Anticipo"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(Texto(*m_db, tillSql.arg(QStringLiteral("Hora"))))
                    .hasMatch());
        QCOMPARE(Salida(DAO_Comunicaciones::TablaComanCyG, QStringLiteral("A")), 1);
    }

    // Covers two fallbacks: an id that matches no third party is still registered, and a payment
    // date is kept only when the switch is on and the date exists.
    void registroSinTerceroYFechaPago()
    {
        DAO_CxPg cx;
        // An account without a third party row: empty name, document "0", the id in the till.
        QVERIFY(cx.RegistrarDebito(4444, QStringLiteral("CAJERO"), 100, QStringLiteral("X"), QStringLiteral("Tarjeta"),
                                   QStringLiteral("55"), 429505001, QStringLiteral("30/12/2026")));
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT Tercero FROM CXPG")), QStringLiteral("0"));
        QCOMPARE(Entero(*m_db, QStringLiteral("SELECT Codigo FROM CXPG")), 429505001);
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT FechaPago FROM CXPG")), QStringLiteral("<null>"));  // setting off
        // An empty name, the space and the id give " 4444"; the leading space is part of the
        // stored value.
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT Mesero FROM COMANCYG WHERE Concepto = 'Pago Proveedores'")),
                 QStringLiteral(" 4444"));
        // From here on the due date is stored when it can be read. The concepts Y and Z serve to
        // find the two rows again.
        gFechaPagoCreditoVentas = true;
        // 30 February does not exist. The registration still succeeds and FechaPago stays NULL
        // instead of sliding to a day in March.
        QVERIFY(cx.RegistrarDebito(m_cliente, QStringLiteral("CAJERO"), 100, QStringLiteral("Y"), QStringLiteral("ND"),
                                   QStringLiteral("56"), 0, QStringLiteral("30/02/2027")));
        // The date goes in as dd/mm/yyyy and is stored as yyyy-mm-dd, so 15/01/2027 is read back
        // as 2027-01-15.
        QVERIFY(cx.RegistrarDebito(m_cliente, QStringLiteral("CAJERO"), 100, QStringLiteral("Z"), QStringLiteral("ND"),
                                   QStringLiteral("57"), 0, QStringLiteral("15/01/2027")));
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT FechaPago FROM CXPG WHERE Concepto = 'Y'")), QStringLiteral("<null>"));
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT FechaPago FROM CXPG WHERE Concepto = 'Z'")),
                 QStringLiteral("2027-01-15"));
    }

    // A till row that cannot be written takes its ledger row and outbox entry with it.
    void registroFallidoNoDejaNada()
    {
        // The trigger aborts any insert into the till table. The form "Efectivo" below is what
        // makes the registration reach that insert.
        m_db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON COMANCYG BEGIN SELECT RAISE(ABORT, 'disco'); END"));
        QVERIFY(errorOf([&] {
            DAO_CxPg().RegistrarCredito(m_cliente, {}, 10, QStringLiteral("X"), QStringLiteral("Efectivo"), QString(), 0, {});
        }));
        QCOMPARE(FilasLibro(), 0);
        QCOMPARE(Entero(*m_db, QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
    }

    // Follows one invoice of 100 down to zero. Payments are debits, so the pending value climbs
    // from -100 through -70 to 0, and one more payment is then refused.
    void abonosHastaSaldar()
    {
        CompraCredito(QStringLiteral("F-1"), 100);
        DAO_CxPg cx;
        QCOMPARE(cx.getValorFactura(QStringLiteral("F-1"), m_proveedor.idTercero), -100.0);
        QVERIFY(cx.abonarCuentaProveedor(QStringLiteral("F-1"), QStringLiteral("Efectivo"), m_proveedor, 30));
        QCOMPARE(cx.getValorFactura(QStringLiteral("F-1"), m_proveedor.idTercero), -70.0);
        QCOMPARE(Real(*m_db, QStringLiteral("SELECT Valor FROM COMANCYG WHERE Concepto = 'Pago Proveedores'")), -30.0);
        // The trailing space belongs to the concept. cerrarRegistroYEliminaciones compares the
        // same text after deleting a purchase.
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT Concepto FROM CXPG WHERE Valor = 30")), QStringLiteral("Abono compra "));
        // One cent above the balance is refused, nothing written.
        const qint64 antes = FilasLibro();
        // The balance is 70, so 70.01 exceeds it. The refusal is a false return and a message, not
        // an error.
        QVERIFY(!cx.abonarCuentaProveedor(QStringLiteral("F-1"), QStringLiteral("Efectivo"), m_proveedor, 70.01));
        QCOMPARE(m_mensajes.last(), QStringLiteral("LA CASONA|El valor ingresado supera el saldo de la factura"));
        QCOMPARE(FilasLibro(), antes);
        // Parts that add up exactly settle every row of the invoice, payments included.
        QVERIFY(cx.abonarCuentaProveedor(QStringLiteral("F-1"), QStringLiteral("Tarjeta"), m_proveedor, 40.1));
        // 40.1 and 29.9 have no exact binary form, yet together they must count as the full 70 for
        // the invoice to be settled.
        QVERIFY(cx.abonarCuentaProveedor(QStringLiteral("F-1"), QStringLiteral("Tarjeta"), m_proveedor, 29.9));
        // Four rows: the purchase and the payments of 30, 40.1 and 29.9. They all take the work
        // date as FechaPago.
        QCOMPARE(Entero(*m_db, QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE IdFactura = 'F-1' AND Estado = 'Cancelado' "
                                              "AND FechaPago = '2026-12-12'")),
                 4);
        QCOMPARE(cx.getValorFactura(QStringLiteral("F-1"), m_proveedor.idTercero), 0.0);
        // Nothing pending: refused with a clear message instead of a runtime error.
        m_mensajes.clear();
        QVERIFY(!cx.abonarCuentaProveedor(QStringLiteral("F-1"), QStringLiteral("Efectivo"), m_proveedor, 1));
        QCOMPARE(m_mensajes, QStringList{QStringLiteral("LA CASONA|La factura no tiene saldo pendiente")});
        // The settled invoice is now known to the purchase store, for this supplier only.
        QVERIFY(cx.ExisteFacturaProveedor(QStringLiteral("F-1"), m_proveedor.idTercero));
        QVERIFY(!cx.ExisteFacturaProveedor(QStringLiteral("F-1"), m_cliente));
        // Without a supplier the search is by number alone, and F-2 was never registered.
        QVERIFY(!cx.ExisteFacturaProveedor(QStringLiteral("F-2")));
    }

    // Closing an account settles its pending rows together but leaves a single till row for their
    // sum.
    void cerrarCuentaUnPago()
    {
        DAO_CxPg cx;
        // An account with nothing pending returns false and must not leave a till row of zero.
        QVERIFY(!cx.cerrarCuenta(m_proveedor.idTercero, QStringLiteral("Efectivo"), QString()));
        QCOMPARE(PagosCaja(), 0);
        CompraCredito(QStringLiteral("A"), 100);
        CompraCredito(QStringLiteral("B"), 50);
        // Drops the entries queued by the two purchases, so the counts below belong to the closing
        // alone.
        m_db->exec(QStringLiteral("DELETE FROM COMUNICACIONES"));
        QVERIFY(cx.cerrarCuenta(m_proveedor.idTercero, QStringLiteral("Efectivo"), QStringLiteral("2026/12/12")));
        QCOMPARE(Entero(*m_db, QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE Estado = 'Cancelado' AND Especie = 'Efectivo' "
                                              "AND FechaPago = '2026-12-12' AND Supervisor = 'CAJERO'")),
                 2);
        // The purchases of 100 and 50 leave the till as one payment: -(100 + 50) = -150.
        QCOMPARE(Real(*m_db, QStringLiteral("SELECT Valor FROM COMANCYG WHERE Concepto = 'Pago Proveedores'")), -150.0);
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT Mesero FROM COMANCYG WHERE Concepto = 'Pago Proveedores'")),
                 QStringLiteral("CARNES O'HARA %1").arg(m_proveedor.idTercero));
        // Each settled ledger row is queued again with "A", hence two, against one for the joint
        // till row.
        QCOMPARE(Salida(DAO_Comunicaciones::TablaCxPg, QStringLiteral("A")), 2);
        QCOMPARE(Salida(DAO_Comunicaciones::TablaComanCyG, QStringLiteral("A")), 1);
        // The purchase record is not printed yet, and the cashier is told.
        QCOMPARE(m_mensajes.size(), 1);
        QVERIFY(m_mensajes[0].contains(QStringLiteral("no disponible")));
    }

    // The voucher of an invoice settled in several rows shows the whole amount settled.
    void cierreFacturaProveedorRecibo()
    {
        CompraCredito(QStringLiteral("F-1"), 30000);
        // The same invoice number twice gives two pending rows, which the closing has to add up.
        CompraCredito(QStringLiteral("F-1"), 12000);
        gImprimirNotificacionesCxPg = true;
        // An amount no voucher here would show, so the comparison fails if the print hook is never
        // called.
        double impreso = -1;
        ImpresionCxPg::reciboCxPgDetalles = [&](const QString&, double valor, const QString&, const QString&,
                                                const QString&) { impreso = valor; };
        const bool ok = DAO_CxPg().cerrarCuentaProveedor(QStringLiteral("F-1"), QStringLiteral("Efectivo"), m_proveedor);
        // The hook holds a reference to a local variable, so it must go before the function ends.
        // It is removed ahead of QVERIFY because a failed check returns at once.
        ImpresionCxPg::reciboCxPgDetalles = nullptr;
        gImprimirNotificacionesCxPg = false;
        QVERIFY(ok);
        // 30000 + 12000 = 42000, printed as a positive amount although the ledger holds both rows
        // as negative.
        QCOMPARE(impreso, 42000.0);
    }

    // Settles a single ledger row by its id, then checks which rows the purchase and the sale
    // deletions take.
    void cerrarRegistroYEliminaciones()
    {
        DAO_CxPg cx;
        QVERIFY(cx.RegistrarDebito(m_cliente, QStringLiteral("CAJERO"), 17500, QStringLiteral("Consumo Factura N° 12"),
                                   QStringLiteral("ND"), QStringLiteral("12"), 0, {}));
        // The table holds just this row, so no filter is needed to find its id.
        const qint32 id = qint32(Entero(*m_db, QStringLiteral("SELECT IdComanda FROM CXPG")));
        QVERIFY(cx.setCerrarRegistro(id, QStringLiteral("Tarjeta")));
        // In SQL a NULL in any part makes the joined text NULL, so this one comparison also proves
        // that the three columns were filled.
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT Estado || '/' || Especie || '/' || FechaPago FROM CXPG")),
                 QStringLiteral("Cancelado/Tarjeta/2026-12-12"));
        // Settled already (another station): refused, nothing written a second time.
        QVERIFY(!cx.setCerrarRegistro(id, QStringLiteral("Efectivo")));
        QCOMPARE(Entero(*m_db, QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE Concepto = 'Pago Proveedores'")), 1);
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT Especie FROM CXPG")), QStringLiteral("Tarjeta"));
        // Settling a customer's debit brings money in, so the till gets +17500, where paying a
        // supplier gives a negative value. The row also carries the invoice number.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Mesero, IdFactura, Valor FROM COMANCYG "
                                          "WHERE Concepto = 'Pago Proveedores'")),
                 QStringLiteral("ANA RUIZ %1|12|17500.0").arg(m_cliente));
        // Looks the payment up by invoice number and returns its date as dd/mm/yyyy, not in the
        // stored form. An unknown invoice gives a value of 0, not an error.
        const TipoPagoCxPg p = cx.getPagoFacturaCredito(12);
        QCOMPARE(p.valor, 17500.0);
        QCOMPARE(p.especie, QStringLiteral("Tarjeta"));
        QCOMPARE(p.fechaPago, QStringLiteral("12/12/2026"));
        QCOMPARE(cx.getPagoFacturaCredito(13).valor, 0.0);

        // The purchase rows of an invoice go, its part payments stay; each deletion queued first.
        CompraCredito(QStringLiteral("R-9"), 100);
        QVERIFY(cx.abonarCuentaProveedor(QStringLiteral("R-9"), QStringLiteral("Efectivo"), m_proveedor, 10));
        m_db->exec(QStringLiteral("DELETE FROM COMUNICACIONES"));
        cx.EliminarCompra(QStringLiteral("R-9"), m_proveedor.idTercero);
        // A second surviving row would show up as a comma and another concept, so the match proves
        // that the part payment alone is left.
        QCOMPARE(Texto(*m_db, QStringLiteral("SELECT group_concat(Concepto) FROM CXPG WHERE IdFactura = 'R-9'")),
                 QStringLiteral("Abono compra "));
        QCOMPARE(Salida(DAO_Comunicaciones::TablaCxPg, QStringLiteral("E")), 1);
        // The row of invoice 12 was settled above; being settled does not keep it from the
        // deletion.
        cx.EliminarVenta(12, m_cliente);
        QCOMPARE(Entero(*m_db, QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE IdFactura = '12'")), 0);
    }

    // Two purchases of 100 and 50 and two debits of 30 and 5 on the same sales invoice feed each
    // list, so one set of figures can be traced through them.
    void listasYCartera()
    {
        DAO_CxPg cx;
        CompraCredito(QStringLiteral("A1"), 100);
        CompraCredito(QStringLiteral("A2"), 50);
        gFechaPagoCreditoVentas = true;
        QVERIFY(cx.RegistrarDebito(m_cliente, QStringLiteral("CAJERO"), 30, QStringLiteral("Consumo Factura N° 77"),
                                   QStringLiteral("ND"), QStringLiteral("77"), 0, QStringLiteral("20/12/2026")));
        QVERIFY(cx.RegistrarDebito(m_cliente, QStringLiteral("CAJERO"), 5, QStringLiteral("Cortesia Factura N° 77"),
                                   QStringLiteral("ND"), QStringLiteral("77"), 0, {}));
        QCOMPARE(cx.getSaldoTercero(m_proveedor.idTercero), -150.0);
        QCOMPARE(cx.getSaldoTercero(9999), 0.0);

        Recordset rs = cx.ListaDeudas(false, false, false, false);
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext())
            filas << rs.Value(QStringLiteral("NOMBRE")).toString();
        // One row per account, with the grand total as a last row of the same recordset; code that
        // walks the list has to expect it.
        QCOMPARE(filas, (QStringList{"ANA RUIZ", "CARNES O'HARA", "TOTAL"}));
        rs.MoveLast();
        // The customer owes 30 + 5 = 35 and the suppliers' side stands at -150, which makes -115.
        QCOMPARE(vb::CDbl(rs.Value(QStringLiteral("TOTAL"))), -115.0);
        rs = cx.ListaDeudas(false, true, false, false);
        QCOMPARE(rs.RecordCount(), 2);

        Recordset f = cx.FacturasCuentasProveedores(m_proveedor.idTercero);
        QCOMPARE(f.RecordCount(), 2);
        QCOMPARE(f.Value(QStringLiteral("NUMERO FACTURA")).toString(), QStringLiteral("A1"));

        // These must be variables: getCreditos takes them by reference and leaves them rewritten
        // as yyyy/mm/dd.
        QString desde = QStringLiteral("01/12/2026"), hasta = QStringLiteral("31/12/2026");
        Recordset c = cx.getCreditos(desde, hasta);
        QCOMPARE(desde, QStringLiteral("2026/12/01"));
        QCOMPARE(c.RecordCount(), 2);
        QCOMPARE(c.Fields(3).Value().toString(), QStringLiteral("77"));
        c.MoveNext();
        // Both rows belong to invoice 77, but the second returns it with a leading space, so the
        // column tells them apart when compared as text.
        QCOMPARE(c.Fields(3).Value().toString(), QStringLiteral(" 77"));

        // The two debits merge into one entry of 35. It keeps the due date of the row that has
        // one, and the supplier does not appear.
        const QList<TipoPagoCxPg> cartera = cx.getCarteraPorEdades();
        QCOMPARE(cartera.size(), 1);
        QCOMPARE(cartera[0].Nombre, QStringLiteral("ANA RUIZ"));
        QCOMPARE(cartera[0].valor, 35.0);
        QCOMPARE(cartera[0].fechaPago, QStringLiteral("20/12/2026"));
        QCOMPARE(cx.getFechaLimitePago(77, QStringLiteral("12/12/2026")), QStringLiteral("20/12/2026"));
    }

    // The prepaid account is kept in the same ledger and found by its concept: the two arguments
    // "01" and "5" correspond to "01 - 5".
    void prepago()
    {
        DAO_CxPg cx;
        QCOMPARE(cx.getSaldoPrePago(QStringLiteral("01"), QStringLiteral("5")), 0.0);
        QVERIFY(cx.RegistrarCredito(2, {}, 50, QStringLiteral("01 - 5"), QStringLiteral("Efectivo"), QString(), 0, {}));
        QVERIFY(cx.RegistrarDebito(2, QStringLiteral("CAJERO"), 20, QStringLiteral("01 - 5"), QStringLiteral("ND"),
                                   QStringLiteral("123"), 0, {}));
        // The deposit is stored as -50 and the consumption as +20, so -30 means 30 still in favour
        // of the holder.
        QCOMPARE(cx.getSaldoPrePago(QStringLiteral("01"), QStringLiteral("5")), -30.0);
        Recordset rs = cx.getCuentaPrePago(QStringLiteral("01"), QStringLiteral("5"));
        // The statement words each row by its kind and shows the deposit as +50, unlike its stored
        // sign.
        QCOMPARE(rs.Value(QStringLiteral("DETALLE")).toString(), QStringLiteral("ABONO Efectivo"));
        QCOMPARE(vb::CDbl(rs.Value(QStringLiteral("VAL"))), 50.0);
        rs.MoveNext();
        QCOMPARE(rs.Value(QStringLiteral("DETALLE")).toString(), QStringLiteral("CONSUMO FACTURA N° 123"));
    }
};

TEBRIN_TEST(TestLibroCuentas)
#include "tst_LibroCuentas.moc"
