// Posting an order: the rows, the outbox, the side items, the kitchen-ticket decision,
// the terminal queue, and that a failed posting leaves nothing behind.

#include <QtTest>

#include "ErrorOf.h"
#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/DAO_Comandas.h"
#include "foundation/DAO_Comunicaciones.h"

namespace {

// The outbox rows of table code `tabla`, in the order they were written, carry the rows
// of "SELECT * FROM `desde`" in its order, each field as the outbox writes it.
void ColaIgualA(const QString& desde, int tabla)
{
    // The text of `desde` is joined into the statement as it stands, so it can carry a WHERE and
    // an ORDER BY. It needs an ORDER BY that gives the order of posting, since the rows are
    // matched to the outbox by position.
    Recordset filas = Conexion().Consultar(QStringLiteral("SELECT * FROM ") + desde);
    Recordset cola =
        Conexion().Consultar(QStringLiteral("SELECT * FROM COMUNICACIONES WHERE Tabla = ? ORDER BY id"), {tabla});
    // Has to come before the loop, which watches only the end of `filas`: with fewer outbox rows,
    // `cola` would be read past its last one.
    QCOMPARE(cola.RecordCount(), filas.RecordCount());
    // Column k of the stored row is held in Campo k+1, so the first column is compared with
    // Campo1. The stored value goes through TextoCampo first, which makes it text against text.
    for (int fila = 0; !filas.Eof(); filas.MoveNext(), cola.MoveNext(), ++fila)
        for (int k = 0; k < filas.FieldCount(); ++k)
            QVERIFY2(cola.Fields(QStringLiteral("Campo%1").arg(k + 1)).toString() ==
                         DAO_Comunicaciones::TextoCampo(filas.Fields(k).Value()),
                     qPrintable(QStringLiteral("fila %1, %2").arg(fila).arg(filas.Fields(k).Name())));
}

}  // namespace

// Each slot builds a TestDb and an EntornoPedidos, posts through DAO_Comandas, then reads
// COMANDAS, ACOMPANAMIENTOS and COMUNICACIONES back and looks at the tickets collected in
// `entorno`. A new database already holds one COMANDAS row, 'Registro de Control', so a count of 1
// there means nothing was posted, and queries over the order lines leave it out by name.
// setCuentaMesa also changes the side-item list it is given: an item it has used ends with `fila`
// at -1, so the list must be a variable that can be inspected afterwards.
class TestPosteo : public QObject {
    Q_OBJECT

private slots:
    void lineasDeUnaMesa()
    {
        TestDb db;
        EntornoPedidos entorno;
        // The arguments are code, name, quantity, value and the entry number of the line; side
        // items refer to their line by that last number.
        PedidoMesa pedido{Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1),
                          Linea(QStringLiteral("102"), QStringLiteral("Jugo d'uva"), 2, 4000, 2),
                          Linea(QStringLiteral("103"), QStringLiteral("Pan"), 1, 1000, 3)};
        pedido[0].detalle = QStringLiteral("sin 'sal'");
        // 1470 is 24 x 60 + 30: the minutes go on counting past midnight, above the 1439 of 23:59.
        // The value must be stored as it is, not folded back to 30.
        pedido[1].IdProducto = 1470;  // entered at 00:30
        // An empty ImpX is stored as a single space, checked further down on code 103.
        pedido[2].ImpX.clear();
        AcompanamientosPedido ninguno;
        DAO_Comandas dao;
        // After the side items come the value stored as Tercero and the number of guests, here 0
        // and 2; the final flag is the remote one.
        dao.setCuentaMesa(pedido, QStringLiteral("7"), ninguno, 0, 2, 0, false);

        Recordset rs = Conexion().Consultar(QStringLiteral(
            "SELECT * FROM COMANDAS WHERE NombreProducto <> 'Registro de Control' ORDER BY IdComanda"));
        QCOMPARE(rs.RecordCount(), 3);
        // Only the first line holds the guests; repeating the 2 on each line would make a sum over
        // the table give 6.
        const QStringList personas{QStringLiteral("2"), QString(), QString()};
        for (int i = 0; i < 3; ++i, rs.MoveNext()) {
            // In order of entry: the first line entered carries the number of guests.
            QCOMPARE(rs.Fields(QStringLiteral("NombreProducto")).toString(), pedido.at(i).NombreProducto);
            QCOMPARE(rs.Fields(QStringLiteral("IdMesa")).toString(), QStringLiteral("7"));
            QCOMPARE(rs.Fields(QStringLiteral("Detalle2")).toString(), personas.at(i));
            QCOMPARE(rs.Fields(QStringLiteral("ImprM")).toString(), QStringLiteral("X"));
            QCOMPARE(rs.Fields(QStringLiteral("Ok")).toString(), QStringLiteral("0"));
            QCOMPARE(rs.Fields(QStringLiteral("Desp")).toString(), QStringLiteral("X"));
            QCOMPARE(rs.Fields(QStringLiteral("DespCoc")).toString(), QStringLiteral("Y"));
            QCOMPARE(rs.Fields(QStringLiteral("Estado")).toString(), QStringLiteral("Pendiente"));
            QCOMPARE(rs.Fields(QStringLiteral("Concepto")).toString(), QStringLiteral("Ventas"));
            QCOMPARE(rs.Fields(QStringLiteral("IdFactura")).toLong(), 0);
            QCOMPARE(rs.Fields(QStringLiteral("Tercero")).toString(), QStringLiteral("0"));
            QCOMPARE(rs.Fields(QStringLiteral("Fecha")).Value().toString(), QStringLiteral("2026-12-12"));
            // The base and the tax must add up to the line value, for instance to 9000 for the
            // soup. Both sides are rounded to whole units so that fractions of a double do not
            // fail the check.
            QCOMPARE(qRound64(rs.Fields(QStringLiteral("BImp")).toDouble() +
                              rs.Fields(QStringLiteral("ImpVr")).toDouble()),
                     qRound64(rs.Fields(QStringLiteral("Valor")).toDouble()));
        }
        QCOMPARE(Valor(QStringLiteral("SELECT Detalle FROM COMANDAS WHERE CodigoAB = '101'")).toString(),
                 QStringLiteral("sin 'sal'"));
        QCOMPARE(
            Valor(QStringLiteral("SELECT NombreProducto FROM COMANDAS WHERE CodigoAB = '102'")).toString(),
            QStringLiteral("Jugo d'uva"));
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT IdProducto FROM COMANDAS WHERE CodigoAB = '102'")),
                 1470);
        // Quantities are stored negated: 2 ordered becomes -2.
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT Cantidad FROM COMANDAS WHERE CodigoAB = '102'")), -2);
        QCOMPARE(Valor(QStringLiteral("SELECT Impx FROM COMANDAS WHERE CodigoAB = '103'")).toString(),
                 QStringLiteral(" "));

        // One outbox row per line, each carrying its own row, in order of entry.
        ColaIgualA(QStringLiteral("COMANDAS WHERE NombreProducto <> 'Registro de Control' ORDER BY IdComanda"), 6);
        // A failed check inside ColaIgualA returns from that helper alone, so the slot has to ask
        // and stop by itself.
        if (QTest::currentTestFailed()) return;
        // Campo1 holds the line's IdComanda as text, hence the CAST. Counting through it shows
        // that the three outbox rows point at lines that exist, and Campo2 that they belong to
        // table 7.
        QCOMPARE(fixtura::cuenta(
                     QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Funcion = 'A' "
                                    "AND Destino = '000000000000000' AND Campo2 = '7' "
                                    "AND Campo1 IN (SELECT CAST(IdComanda AS TEXT) FROM COMANDAS)")),
                 3);
        // Three lines give one ticket for the whole order, not one each.
        QCOMPARE(entorno.tickets.size(), 1);
        QCOMPARE(entorno.tickets.at(0).mesa, QStringLiteral("7"));
        // The waiter is the one carried by the lines; the signed-in user's name is used only when
        // the line has none, as decisionDelTicket checks.
        QCOMPARE(entorno.tickets.at(0).mesero, QStringLiteral("LUIS"));
        QCOMPARE(entorno.tickets.at(0).factura, 0);
        QCOMPARE(entorno.tickets.at(0).remoto, false);
    }

    void lasLineasNuevasTomanLaFacturaDeLaMesa()
    {
        TestDb db;
        EntornoPedidos entorno;
        LineaFixture abierta;
        // The table already has an open line on invoice 57. No invoice is passed in the posting
        // below, so the new line can only get the number from this one.
        abierta.idFactura = 57;
        InsertarLinea(abierta);
        AcompanamientosPedido ninguno;
        DAO_Comandas().setCuentaMesa({Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1)},
                                     QStringLiteral("7"), ninguno, 45, 0, 0, false);
        // Two rows: the line already open and the one just posted.
        QCOMPARE(fixtura::cuenta(
                     QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '7' AND IdFactura = 57")),
                 2);
        // The 45 passed after the side items is what ends up in Tercero.
        QCOMPARE(
            Valor(QStringLiteral("SELECT Tercero FROM COMANDAS WHERE CodigoAB = '101' AND Tercero <> ''"))
                .toString(),
            QStringLiteral("45"));
    }

    void decisionDelTicket_data()
    {
        // Qt Test runs decisionDelTicket once for each row built here. The values in a row are
        // taken in the order of these columns, and QFETCH finds them by name, so both must be kept
        // in step.
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("imprimirComanda");
        QTest::addColumn<bool>("mostrador");
        QTest::addColumn<bool>("soloMostrador");
        QTest::addColumn<bool>("remoto");
        QTest::addColumn<int>("tickets");
        // An ordinary table gets a ticket when the setting is "Impresora" and none when it is
        // "Pantalla", as the next row shows.
        QTest::newRow("mesa, impresora") << "7"
                                         << "Impresora" << false << false << false << 1;
        QTest::newRow("mesa, pantalla") << "7"
                                        << "Pantalla" << false << false << false << 0;
        // An id that is not a number still counts as a table.
        QTest::newRow("mesa con nombre") << "Terraza 2"
                                         << "Impresora" << false << false << false << 1;
        // The counter follows its own switch: with it on, a ticket comes out even though the
        // general setting is "Pantalla".
        QTest::newRow("mostrador activo") << "1004"
                                          << "Pantalla" << true << false << false << 1;
        // Same account with the counter switch still on: the counter-only flag is enough to hold
        // the ticket back.
        QTest::newRow("mostrador solo") << "1004"
                                        << "Impresora" << true << true << false << 0;
        QTest::newRow("mostrador apagado") << "1004"
                                           << "Impresora" << false << false << false << 0;
        // Delivery prints with the setting at "Pantalla" and both counter switches off, so none of
        // the three is what lets it through.
        QTest::newRow("domicilio") << "2006"
                                   << "Pantalla" << false << false << false << 1;
        // The waiting list gets no ticket even with the printer chosen and the counter switch on.
        QTest::newRow("lista de espera") << "ESPERA 2"
                                         << "Impresora" << true << false << false << 0;
        // A delivery account would print, as seen two rows above, so the zero here comes from the
        // remote flag.
        QTest::newRow("remoto") << "2006"
                                << "Impresora" << true << false << true << 0;
    }
    void decisionDelTicket()
    {
        QFETCH(QString, mesa);
        QFETCH(QString, imprimirComanda);
        QFETCH(bool, mostrador);
        QFETCH(bool, soloMostrador);
        QFETCH(bool, remoto);
        QFETCH(int, tickets);
        TestDb db;
        EntornoPedidos entorno;
        // These globals feed the ticket decision, which is taken inside setCuentaMesa, so they
        // have to be set before the call.
        gImprimirComanda = imprimirComanda;
        gImprimirComandaMostrador = mostrador;
        gComandaSoloMostrador = soloMostrador;
        AcompanamientosPedido ninguno;
        DAO_Comandas().setCuentaMesa(
            {Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1, QString())}, mesa, ninguno, 0,
            0, 0, remoto);
        // The line is stored in every case; only the ticket depends on the row.
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = ?"), {mesa}),
                 1);
        QCOMPARE(entorno.tickets.size(), tickets);
        // Guarded by the count, since at(0) on an empty list would stop the program.
        if (tickets)  // no nick on the line: the signed-in user's name
            QCOMPARE(entorno.tickets.at(0).mesero, QStringLiteral("CAJERO"));
    }

    void acompanamientos()
    {
        TestDb db;
        EntornoPedidos entorno;
        fixtura::insumo(db, QStringLiteral("101"), QStringLiteral("CHURRASCO"), 1, 0);
        fixtura::insumo(db, QStringLiteral("102"), QStringLiteral("POLLO"), 1, 0);
        fixtura::insumo(db, QStringLiteral("501"), QStringLiteral("PAPAS"), 1, 600);
        fixtura::insumo(db, QStringLiteral("502"), QStringLiteral("ENSALADA"), 1, 800);
        // The recipe gives the amount of each side item per unit of product: 0.25 of 501 for one
        // churrasco, 0.5 for one pollo.
        fixtura::linea(db, QStringLiteral("101"), QStringLiteral("501"), 0.25, QStringLiteral("VARIABLE 1"));
        fixtura::linea(db, QStringLiteral("101"), QStringLiteral("502"), 1, QStringLiteral("VARIABLE 1"));
        fixtura::linea(db, QStringLiteral("102"), QStringLiteral("501"), 0.5, QStringLiteral("VARIABLE 1"));
        PedidoMesa pedido{Linea(QStringLiteral("101"), QStringLiteral("Churrasco"), 3, 30000, 1),
                          Linea(QStringLiteral("102"), QStringLiteral("Pollo"), 1, 20000, 2)};
        // Each side item names its product, its supply and the entry number of its line. 501
        // appears under two products, so the supply code alone would not tell the lines apart, and
        // the last item points at entry 9, which the order does not have.
        AcompanamientosPedido items{Acompanamiento(101, 501, 1), Acompanamiento(101, 502, 1),
                                    Acompanamiento(102, 501, 2), Acompanamiento(104, 501, 9)};
        DAO_Comandas().setCuentaMesa(pedido, QStringLiteral("7"), items, 0, 0, 0, false);

        // The id is given when the line is stored, so it has to be read back to find the side
        // items tied to it.
        const qint32 churrasco =
            fixtura::cuenta(QStringLiteral("SELECT IdComanda FROM COMANDAS WHERE CodigoAB = '101'"));
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT CANTIDAD, COSTO, NOMBREPRODUCTO, ACOMPANAMIENTO FROM ACOMPANAMIENTOS "
                           "WHERE IDCOMANDA = ? AND CODINSUMO = 501"),
            {churrasco});
        QCOMPARE(rs.RecordCount(), 1);
        // 3 churrascos x 0.25 = 0.75 of the supply, and 0.75 x 600 = 450 of cost.
        QCOMPARE(rs.Fields(0).toDouble(), 0.75);
        QCOMPARE(rs.Fields(1).toDouble(), 450.0);
        // The product name is spelled as in the supply record, not "Churrasco" as in the order
        // line.
        QCOMPARE(rs.Fields(2).toString(), QStringLiteral("CHURRASCO"));
        QCOMPARE(rs.Fields(3).toString(), QStringLiteral("PAPAS"));
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ?"),
                                 {churrasco}),
                 2);
        // Two for the churrasco and one for the pollo; the item of entry 9 writes no row, and so
        // no outbox row either.
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS")), 3);
        QCOMPARE(fixtura::cuenta(QStringLiteral(
                     "SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 10 AND Funcion = 'A'")),
                 3);
        ColaIgualA(QStringLiteral("ACOMPANAMIENTOS ORDER BY ID"), 10);
        if (QTest::currentTestFailed()) return;
        ColaIgualA(QStringLiteral("COMANDAS WHERE NombreProducto <> 'Registro de Control' ORDER BY IdComanda"), 6);
        if (QTest::currentTestFailed()) return;
        // -1 marks an item as used. The change is made in the caller's own list, and an item that
        // found no line keeps its number.
        QCOMPARE(items.at(0).fila, qint16(-1));
        QCOMPARE(items.at(1).fila, qint16(-1));
        QCOMPARE(items.at(2).fila, qint16(-1));
        QCOMPARE(items.at(3).fila, qint16(9));  // matched no line
    }

    // An order longer than one statement carries: every line once, in order of entry, each
    // side item on its own line, whichever statement wrote it.
    void unPedidoLargo()
    {
        TestDb db;
        EntornoPedidos entorno;
        fixtura::insumo(db, QStringLiteral("501"), QStringLiteral("PAPAS"), 1, 600);
        // Codes are 1000 plus the entry number, so entry 400 is code 1400. Side items hang from
        // the first line and the last two, where an id worked out wrongly after a change of
        // statement would show.
        constexpr int kLineas = 401;
        PedidoMesa pedido;
        for (int i = 1; i <= kLineas; ++i)
            pedido.append(Linea(QString::number(1000 + i), QStringLiteral("Plato %1").arg(i), 1, 9000, i));
        AcompanamientosPedido items{Acompanamiento(1001, 501, 1), Acompanamiento(1400, 501, 400),
                                    Acompanamiento(1401, 501, 401)};
        DAO_Comandas().setCuentaMesa(pedido, QStringLiteral("7"), items, 0, 2, 0, true);

        Recordset rs = Conexion().Consultar(QStringLiteral(
            "SELECT CodigoAB, Detalle2 FROM COMANDAS WHERE NombreProducto <> 'Registro de Control' ORDER BY IdComanda"));
        QCOMPARE(rs.RecordCount(), kLineas);
        for (int i = 1; i <= kLineas; ++i, rs.MoveNext()) {
            QCOMPARE(rs.Fields(0).toString(), QString::number(1000 + i));
            // The guests go on the first line of the order, not on the first line of each
            // statement.
            QCOMPARE(rs.Fields(1).toString(), i == 1 ? QStringLiteral("2") : QString());
        }
        ColaIgualA(QStringLiteral("COMANDAS WHERE NombreProducto <> 'Registro de Control' ORDER BY IdComanda"), 6);
        if (QTest::currentTestFailed()) return;
        // The join follows IDCOMANDA to the order line. The line's code and the product code kept
        // with the side item must agree, which fails if an item was tied to a neighbouring line.
        Recordset acomp = Conexion().Consultar(
            QStringLiteral("SELECT C.CodigoAB, A.CODPRODUCTO FROM ACOMPANAMIENTOS A INNER JOIN COMANDAS C "
                           "ON C.IdComanda = A.IDCOMANDA ORDER BY A.ID"));
        QCOMPARE(acomp.RecordCount(), 3);
        for (const char* codigo : {"1001", "1400", "1401"}) {
            QCOMPARE(acomp.Fields(0).toString(), QString::fromLatin1(codigo));
            QCOMPARE(acomp.Fields(1).toString(), QString::fromLatin1(codigo));
            acomp.MoveNext();
        }
        ColaIgualA(QStringLiteral("ACOMPANAMIENTOS ORDER BY ID"), 10);
    }

    void modoTresMarcaLaReceta()
    {
        TestDb db;
        EntornoPedidos entorno;
        // In mode 3 side items are not stored as rows: the line that has any is marked with X in
        // EstadoServer instead.
        gModoFuncionamiento = 3;
        AcompanamientosPedido items{Acompanamiento(101, 501, 1)};
        DAO_Comandas().setCuentaMesa({Linea(QStringLiteral("101"), QStringLiteral("Churrasco"), 1, 30000, 1),
                                      Linea(QStringLiteral("102"), QStringLiteral("Pollo"), 1, 20000, 2)},
                                     QStringLiteral("7"), items, 0, 0, 0, false);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS")), 0);
        QCOMPARE(Valor(QStringLiteral("SELECT EstadoServer FROM COMANDAS WHERE CodigoAB = '101'")).toString(),
                 QStringLiteral("X"));
        // No item refers to entry 2, so its line must stay unmarked.
        QVERIFY(Valor(QStringLiteral("SELECT EstadoServer FROM COMANDAS WHERE CodigoAB = '102'"))
                    .toString()
                    .isEmpty());
        // The item counts as used even though no row was written for it.
        QCOMPARE(items.at(0).fila, qint16(-1));
    }

    void unFalloNoDejaNada()
    {
        TestDb db;
        EntornoPedidos entorno;
        fixtura::insumo(db, QStringLiteral("501"), QStringLiteral("PAPAS"), 1, 600);
        // The insert that fails is the one for the side items, so the test shows that the order
        // lines and their outbox rows are undone with it, not just the rows of the table at fault.
        db.exec(
            QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON ACOMPANAMIENTOS "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        AcompanamientosPedido items{Acompanamiento(102, 501, 2)};
        DAO_Comandas dao;
        QVERIFY(errorOf([&] {
                    dao.setCuentaMesa({Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1),
                                       Linea(QStringLiteral("102"), QStringLiteral("Pollo"), 1, 20000, 2)},
                                      QStringLiteral("7"), items, 0, 4, 0, false);
                }) != 0);
        // Only the control record is left.
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS")), 1);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        // The item still points at entry 2; -1 is left only by a posting that went through.
        QCOMPARE(items.at(0).fila, qint16(2));
        // The kitchen must not receive a ticket for an order that was not stored.
        QVERIFY(entorno.tickets.isEmpty());
    }

    void entradasQueNoSeEscriben()
    {
        TestDb db;
        EntornoPedidos entorno;
        AcompanamientosPedido ninguno;
        DAO_Comandas dao;
        // An order without lines writes nothing, even with 2 guests given, and raises no error.
        dao.setCuentaMesa({}, QStringLiteral("7"), ninguno, 0, 2, 0, false);
        // A numeric id beyond the kinds of account is refused before anything is written.
        QCOMPARE(errorOf([&] {
                     // 40000 is above 32767, the largest 16-bit integer, and the call ends in an
                     // overflow error.
                     dao.setCuentaMesa({Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1)},
                                       QStringLiteral("40000"), ninguno, 0, 0, 0, false);
                 }),
                 int(vb::ErrOverflow));
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS")), 1);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        QVERIFY(entorno.tickets.isEmpty());
    }

    void enTerminalSeEncola()
    {
        TestDb db;
        EntornoPedidos entorno;
        // On a terminal the order is not stored locally: setCuentaMesa writes one COMUNICACIONES
        // row per line and leaves COMANDAS as it was.
        gTipoTerminal = QStringLiteral("TERMINAL");
        PedidoMesa pedido{Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1),
                          Linea(QStringLiteral("102"), QStringLiteral("Pollo"), 2, 20000, 2)};
        pedido[0].detalle = QStringLiteral("sin 'sal'");
        AcompanamientosPedido items{Acompanamiento(102, 501, 2), Acompanamiento(102, 502, 2)};
        DAO_Comandas().setCuentaMesa(pedido, QStringLiteral("12"), items, 0, 4, 0, false);

        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS")), 1);
        QVERIFY(entorno.tickets.isEmpty());
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM COMUNICACIONES ORDER BY id"));
        QCOMPARE(rs.RecordCount(), 2);
        // Reads whichever row `rs` stands on, so the same call gives other values after MoveNext.
        auto campo = [&](int k) { return rs.Fields(QStringLiteral("Campo%1").arg(k)).toString(); };
        QCOMPARE(rs.Fields(QStringLiteral("Servicio")).toLong(), 2);
        // Queued lines travel under table code 23, apart from the 6 and 10 of stored lines and
        // side items.
        QCOMPARE(rs.Fields(QStringLiteral("Tabla")).toLong(), 23);
        QCOMPARE(rs.Fields(QStringLiteral("Funcion")).toString(), QStringLiteral("A"));
        QCOMPARE(rs.Fields(QStringLiteral("Origen")).toString(), QStringLiteral("0"));
        // Campo2 holds the product, Campo3 the quantity as ordered, Campo6 the note with its
        // quotes and Campo7 the guests. Campo8 is empty because the soup has no side items.
        QCOMPARE(
            (QStringList{campo(1), campo(2), campo(3), campo(4), campo(5), campo(6), campo(7), campo(8)}),
            (QStringList{"12", "101", "1", "31", "0", "sin 'sal'", "4", ""}));
        rs.MoveNext();
        // The quantity stays at 2, not the -2 that COMANDAS would hold, and the guests are not
        // repeated on the second line. Side-item codes fill the fields from Campo8 on, one in
        // each, and the next field stays empty.
        QCOMPARE((QStringList{campo(2), campo(3), campo(7), campo(8), campo(9), campo(10)}),
                 (QStringList{"102", "2", "", "501", "502", ""}));
        // Queuing uses up the side items just as storing them does.
        QCOMPARE(items.at(0).fila, qint16(-1));
        QCOMPARE(items.at(1).fila, qint16(-1));
    }

    void productoSuelto()
    {
        TestDb db;
        EntornoPedidos entorno;
        fixtura::categoria(db, QStringLiteral("1"), QStringLiteral("PLATOS"));
        fixtura::producto(db, QStringLiteral("101"), QStringLiteral("Sopa"), 9000);
        // 73 characters: two full pieces of 35 and a rest of 3, with a different letter in each so
        // that the place of the cut can be seen.
        const QString nota =
            QString(35, QLatin1Char('a')) + QString(35, QLatin1Char('b')) + QStringLiteral("ccc");
        DAO_Comandas dao;
        // The price is not passed; it comes from the product created above. The last two arguments
        // are the guests and the waiter.
        QVERIFY(dao.RegistrarComanda(QStringLiteral("4"), QStringLiteral("101"), nota, 2, QStringLiteral("3"),
                                     QString()));
        QVERIFY(dao.RegistrarProductoCompuesto(QStringLiteral("5"), QStringLiteral("101"), nota, 1,
                                               QStringLiteral("3"), QStringLiteral("ANA")));
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT * FROM COMANDAS WHERE IdMesa IN ('4', '5') ORDER BY IdMesa"));
        // The table 4 row comes first: 2 x 9000 = 18000.
        QCOMPARE(rs.Fields(QStringLiteral("Valor")).toDouble(), 18000.0);
        QCOMPARE(rs.Fields(QStringLiteral("Cantidad")).toDouble(), -2.0);
        QCOMPARE(rs.Fields(QStringLiteral("Detalle")).toString(), QString(35, QLatin1Char('a')));
        QCOMPARE(rs.Fields(QStringLiteral("Detalle1")).toString(), QString(35, QLatin1Char('b')));
        // Here Detalle2 holds the guests, so the third piece of the note is not kept in it.
        QCOMPARE(rs.Fields(QStringLiteral("Detalle2")).toString(), QStringLiteral("3"));
        // With no waiter given, the signed-in user is stored.
        QCOMPARE(rs.Fields(QStringLiteral("Mesero")).toString(), QStringLiteral("CAJERO"));
        QCOMPARE(rs.Fields(QStringLiteral("Negocio")).toString(), QStringLiteral("COCINA"));
        QCOMPARE(rs.Fields(QStringLiteral("DespCoc")).toString(), QStringLiteral("Y"));
        rs.MoveNext();
        // The composite form uses Detalle2 for the third piece of the note, so the guests passed
        // to it do not appear there.
        QCOMPARE(rs.Fields(QStringLiteral("Detalle2")).toString(), QStringLiteral("ccc"));
        QVERIFY(rs.Fields(QStringLiteral("Mesero")).toString().isEmpty());  // a given waiter is not stored
        QVERIFY(rs.Fields(QStringLiteral("Negocio")).toString().isEmpty());
        QCOMPARE(rs.Fields(QStringLiteral("Desp")).toString(), QStringLiteral("S"));
        // No outbox row, no ticket.
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        QVERIFY(entorno.tickets.isEmpty());
        // The composite form traps its errors.
        db.exec(QStringLiteral("DROP TABLE ACOMPANAMIENTOS") + (TestDb::EnServidor() ? QStringLiteral(" CASCADE") : QString()));
        // Without the table the insert cannot work, and the call must answer false instead of
        // letting the error out. CASCADE is added only on the server because SQLite's DROP TABLE
        // does not accept it.
        db.exec(QStringLiteral("DROP TABLE COMANDAS") + (TestDb::EnServidor() ? QStringLiteral(" CASCADE") : QString()));
        QVERIFY(!dao.RegistrarProductoCompuesto(QStringLiteral("5"), QStringLiteral("101"), nota, 1,
                                                QString(), QString()));
    }
};

TEBRIN_TEST(TestPosteo)
#include "tst_Posteo.moc"
