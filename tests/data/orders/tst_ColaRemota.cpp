// Orders queued by terminals and tablets, taken in by the main station.

#include <QtTest>

#include "Choque.h"
#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/EsquemaBD.h"
#include "foundation/Utilidades.h"
#include "data/orders/DAO_Comandas.h"

namespace {

// Exercises getComandasRemotas, which turns the order rows waiting in COMUNICACIONES (Tabla 23)
// into COMANDAS lines and returns the tables it touched. A test usually loads Catalogo, writes
// queue rows with Encolar from a FilaRemota whose defaults form a valid order, runs the intake
// once, then reads the tables back. The database is reached through the shared global connection,
// so a TestDb must exist before anything else. One test fills the queue through setCuentaMesa
// acting as a terminal, one relies on the demo data, and one lets two processes compete for the
// same queue through the intake job.
struct FilaRemota {
    QString mesa = QStringLiteral("3");
    QString producto = QStringLiteral("101");
    QVariant cantidad = QStringLiteral("1");
    QVariant usuario = QStringLiteral("41");
    QVariant nota = QString();
    QVariant personas = QString();
    QStringList acompanamientos;
    QString funcion = QStringLiteral("A");
};

// Columns, placeholders and bound values are three parallel lists that must grow together and stay
// in the same order. Campo5 is a literal '0', so it has no entry in valores. With no side items
// there are seven placeholders for seven values.
void Encolar(const FilaRemota& f)
{
    QString columnas = QStringLiteral(
        "Servicio, Tabla, Origen, Destino, Funcion, Enviado, Campo1, Campo2, Campo3, "
        "Campo4, Campo5, Campo6, Campo7");
    QString marcas = QStringLiteral("2, 23, '0', '0', ?, 0, ?, ?, ?, ?, '0', ?, ?");
    QVariantList valores{f.funcion, f.mesa, f.producto, f.cantidad, f.usuario, f.nota, f.personas};
    // Side items begin at Campo8, right after the last fixed column. Two of them, 501 and 502, add
    // Campo8 and Campo9 and bring the placeholders to nine.
    for (int i = 0; i < f.acompanamientos.size(); ++i) {
        columnas += QStringLiteral(", Campo%1").arg(8 + i);
        marcas += QStringLiteral(", ?");
        valores << f.acompanamientos.at(i);
    }
    Conexion().Ejecutar(QStringLiteral("INSERT INTO COMUNICACIONES (%1) VALUES (%2)").arg(columnas, marcas),
                        valores);
}

// Product 101 is a plain dish, while 102 carries two side items, 501 and 502, under the same
// variable group. The defaults of FilaRemota depend on this data: product 101 and waiter 41 must
// both exist here.
void Catalogo(TestDb& db)
{
    fixtura::categoria(db, QStringLiteral("1"), QStringLiteral("PLATOS"));
    fixtura::producto(db, QStringLiteral("101"), QStringLiteral("Sopa"), 9000, 1, QStringLiteral("PLATOS"),
                      QStringLiteral("COCINA"));
    fixtura::producto(db, QStringLiteral("102"), QStringLiteral("Churrasco"), 30000, 1,
                      QStringLiteral("PLATOS"), QStringLiteral("COCINA"));
    fixtura::insumo(db, QStringLiteral("102"), QStringLiteral("CHURRASCO"), 1, 0);
    fixtura::insumo(db, QStringLiteral("501"), QStringLiteral("PAPAS"), 1, 600);
    fixtura::insumo(db, QStringLiteral("502"), QStringLiteral("ENSALADA"), 1, 800);
    fixtura::linea(db, QStringLiteral("102"), QStringLiteral("501"), 1, QStringLiteral("VARIABLE 1"));
    fixtura::linea(db, QStringLiteral("102"), QStringLiteral("502"), 1, QStringLiteral("VARIABLE 1"));
    // The waiter number of a queued row is matched against idTercero (41), not IdEmpleado (101),
    // so the two are kept different on purpose of the check: a lookup by the wrong column would
    // not find 41.
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick) VALUES "
                       "(101, 41, 'LUIS PEREZ', 'LUIS')"));
}

// The Concepto filter keeps the count to sale lines, because COMANDAS also holds a control row
// that is there before any order is posted.
int Lineas(const QString& mesa)
{
    return fixtura::cuenta(
        QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas'"), {mesa});
}

}  // namespace

// A monitor's pass over the queue, as each of two main stations would run it.
TEBRIN_TRABAJO_CHOQUE(intake, [](const QString&) {
    // The job creates no EntornoPedidos, so it sets the work date and the prefix length itself
    // before it touches the DAO.
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    gLongitudPrefijoInv = 1;
    DAO_Comandas dao;
    // Repeated passes keep both processes asking for the queue at the same time, so their reads
    // and removals can overlap. A pass that finds the queue empty has nothing to post.
    for (int i = 0; i < 40; ++i) dao.getComandasRemotas();
});

// Each test builds its own TestDb and then its EntornoPedidos, so no rows pass from one test to
// the next. Being locals, they are destroyed in reverse order, and the environment goes while the
// database object still exists.
class TestColaRemota : public QObject {
    Q_OBJECT

private slots:
    void colaVacia()
    {
        TestDb db;
        EntornoPedidos entorno;
        QVERIFY(DAO_Comandas().getComandasRemotas().isEmpty());
        // The one row left is the control row, so an empty queue must add nothing to it.
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS")), 1);
    }

    void mesasEnOrdenDeLlegada()
    {
        TestDb db;
        EntornoPedidos entorno;
        Catalogo(db);
        // Table 3 is queued twice around table 9. The returned list must name it once, at the
        // place of its first arrival, while both of its lines are posted.
        for (const char* mesa : {"3", "9", "3"}) {
            FilaRemota f;
            f.mesa = QString::fromLatin1(mesa);
            Encolar(f);
        }
        FilaRemota cuenta;  // a pre-bill request: printed, not returned
        cuenta.mesa = QStringLiteral("2005");
        cuenta.producto = QStringLiteral("Impresion Cuenta");
        Encolar(cuenta);
        // The two rows that follow carry a Funcion other than 'A' and neither is posted, but they
        // end differently: the 'X' row stays in the queue and the 'E' row is removed.
        FilaRemota procesada;
        procesada.funcion = QStringLiteral("X");
        Encolar(procesada);
        FilaRemota borrada;
        borrada.funcion = QStringLiteral("E");
        borrada.mesa = QStringLiteral("44");
        Encolar(borrada);

        QCOMPARE(DAO_Comandas().getComandasRemotas(),
                 (QStringList{QStringLiteral("3"), QStringLiteral("9")}));
        QCOMPARE(Lineas(QStringLiteral("3")), 2);
        QCOMPARE(Lineas(QStringLiteral("9")), 1);
        QCOMPARE(Lineas(QStringLiteral("44")), 0);
        QCOMPARE(entorno.preFacturas, QStringList{QStringLiteral("2005")});
        // Posted as remote orders: no kitchen ticket here, the monitor prints them.
        QVERIFY(entorno.tickets.isEmpty());
        // Six rows went in and only the 'X' one remains. The three orders, the pre-bill request
        // and the 'E' row must all be gone, or the next pass would handle them again.
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT Funcion FROM COMUNICACIONES WHERE Tabla = 23")).toString(),
                 QStringLiteral("X"));
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE IdMesa = '9'"));
        QCOMPARE(rs.Fields(QStringLiteral("NombreProducto")).toString(), QStringLiteral("Sopa"));
        QCOMPARE(rs.Fields(QStringLiteral("Mesero")).toString(), QStringLiteral("LUIS PEREZ"));
        QCOMPARE(rs.Fields(QStringLiteral("Nick")).toString(), QStringLiteral("LUIS"));
        QCOMPARE(rs.Fields(QStringLiteral("ImprM")).toString(), QStringLiteral("X"));
        // A sale is stored with a negative quantity and a positive value: one soup at 9000 gives
        // Cantidad -1 and Valor 9000.
        QCOMPARE(rs.Fields(QStringLiteral("Cantidad")).toDouble(), -1.0);
        QCOMPARE(rs.Fields(QStringLiteral("Valor")).toDouble(), 9000.0);
    }

    void camposDeLaFila_data()
    {
        QTest::addColumn<QVariant>("cantidad");
        QTest::addColumn<QVariant>("nota");
        QTest::addColumn<QVariant>("personas");
        QTest::addColumn<double>("cantidadGuardada");
        QTest::addColumn<QString>("notaGuardada");
        QTest::addColumn<QString>("personasGuardadas");
        QTest::newRow("escapes") << QVariant("2") << QVariant("sin%20hielo") << QVariant("4") << -2.0
                                 << "sin hielo"
                                 << "4";
        // The sign in the queue does not matter: "2" and "-2" are both stored as -2.
        QTest::newRow("cantidad negativa") << QVariant("-2") << QVariant("") << QVariant("") << -2.0 << ""
                                           << "";
        // Escapes are decoded as UTF-8, so the two bytes C3 B1 become one letter. Blanks written
        // raw around the note are trimmed, and a number of people that is not numeric is stored as
        // empty text.
        QTest::newRow("utf-8") << QVariant("1") << QVariant("  con pi%C3%B1a  ") << QVariant("x") << -1.0
                               << "con piña"
                               << "";
        QTest::newRow("nota nula") << QVariant("1") << QVariant() << QVariant() << -1.0 << ""
                                   << "";
        // An escape with invalid digits ends the note: the text before it is kept, and the rest is
        // dropped without losing the order.
        QTest::newRow("escape roto") << QVariant("1") << QVariant("sal%zzpimienta") << QVariant() << -1.0
                                     << "sal"
                                     << "";
        // The stored note holds at most 250 characters; the other 50 are cut and the order is
        // still posted.
        QTest::newRow("300 caracteres") << QVariant("1") << QVariant(QString(300, QLatin1Char('a')))
                                        << QVariant() << -1.0 << QString(250, QLatin1Char('a')) << "";
        QTest::newRow("comillas") << QVariant("1") << QVariant("sin 'sal'") << QVariant() << -1.0
                                  << "sin 'sal'"
                                  << "";
    }
    void camposDeLaFila()
    {
        QFETCH(QVariant, cantidad);
        QFETCH(QVariant, nota);
        QFETCH(QVariant, personas);
        QFETCH(double, cantidadGuardada);
        QFETCH(QString, notaGuardada);
        QFETCH(QString, personasGuardadas);
        TestDb db;
        EntornoPedidos entorno;
        Catalogo(db);
        FilaRemota f;
        f.cantidad = cantidad;
        f.nota = nota;
        f.personas = personas;
        Encolar(f);
        DAO_Comandas().getComandasRemotas();
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE IdMesa = '3'"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("Cantidad")).toDouble(), cantidadGuardada);
        // The expected value comes from the stored quantity with its sign turned: for -2 it is 2 *
        // 9000 = 18000. This also fails if a negative quantity in the queue were to produce a
        // negative value.
        QCOMPARE(rs.Fields(QStringLiteral("Valor")).toDouble(), -cantidadGuardada * 9000);
        QCOMPARE(rs.Fields(QStringLiteral("Detalle")).toString(), notaGuardada);
        QCOMPARE(rs.Fields(QStringLiteral("Detalle2")).toString(), personasGuardadas);
    }

    void filasQueNoSePostean()
    {
        TestDb db;
        EntornoPedidos entorno;
        Catalogo(db);
        QStringList avisos;
        // Collects the text of each notice in avisos, so the test can tell which of the bad rows
        // the user hears about.
        auto previo = Utilidades::EstablecerManejadorMensaje(
            [&](const QString& texto, int, const QString&) { avisos.append(texto); });
        FilaRemota texto;  // text where the quantity belongs: removed, the queue goes on
        texto.mesa = QStringLiteral("5");
        texto.cantidad = QStringLiteral("dos");
        Encolar(texto);
        // cero and codigo are copies of texto, so all three belong to table 5. Only codigo has a
        // usable quantity, which is why that table ends with a single line.
        FilaRemota cero = texto;
        cero.cantidad = QStringLiteral("0");
        Encolar(cero);
        FilaRemota codigo = texto;  // a side item that is no code: the line is kept without it
        codigo.cantidad = QStringLiteral("1");
        codigo.acompanamientos = QStringList{QStringLiteral("papas")};
        Encolar(codigo);
        FilaRemota agotado;  // no longer in the catalogue: nothing posted, table returned
        agotado.mesa = QStringLiteral("6");
        agotado.producto = QStringLiteral("999");
        Encolar(agotado);
        FilaRemota sinMesero;  // nobody by that id: the order is kept under "NN"
        sinMesero.mesa = QStringLiteral("8");
        sinMesero.usuario = QStringLiteral("77");
        Encolar(sinMesero);

        // Must be set up before the intake runs. Qt Test also fails the test if the expected
        // warning never comes, so this checks that the skipped side item is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("acompañamiento 'papas' omitido")));
        // A table is returned even when nothing was posted for it, as with table 6, and table 5
        // appears once for its three rows.
        QCOMPARE(DAO_Comandas().getComandasRemotas(),
                 (QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("8")}));
        Utilidades::EstablecerManejadorMensaje(previo);
        // Rows that cannot be posted leave the queue too. If one stayed, each later pass would
        // meet it again.
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")), 0);
        QCOMPARE(Lineas(QStringLiteral("5")), 1);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS")), 0);
        QCOMPARE(Lineas(QStringLiteral("6")), 0);
        QCOMPARE(Valor(QStringLiteral("SELECT Mesero FROM COMANDAS WHERE IdMesa = '8'")).toString(),
                 QStringLiteral("NN"));
        // Of the five rows only one raises a notice, and its text must hold the 8 of the table
        // whose waiter was not found. The unusable quantities and the unknown product pass without
        // one.
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos.at(0).contains(QStringLiteral("8")));
    }

    // A note typed on a terminal reaches the main station's order line exactly, whatever
    // it holds ("%" and escapes, blanks at its ends, letters beyond ASCII); one too long for
    // the queue arrives cut at a whole character, never at half an escape.
    void notaDeTerminalLlegaExacta_data()
    {
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("llega");
        QTest::newRow("percent") << "50% off" << "50% off";
        QTest::newRow("an escape typed as such") << "sin%20sal" << "sin%20sal";
        QTest::newRow("blanks at the ends") << "  bien asado " << "  bien asado ";
        QTest::newRow("beyond ASCII") << QStringLiteral("piña ÿ 🌶") << QStringLiteral("piña ÿ 🌶");
        QTest::newRow("pieces") << "sin cebolla\r\n100%" << "sin cebolla\r\n100%";
        // A percent sign sent as %25 takes three characters, so after 248 letters the first would
        // end at 251. It does not fit and is dropped whole, and the second goes with it.
        QTest::newRow("too long") << QString(248, QLatin1Char('a')) + QStringLiteral("%%")
                                  << QString(248, QLatin1Char('a'));
    }
    // Makes the full trip in one process by changing gTipoTerminal: as TERMINAL, setCuentaMesa
    // puts the line in the queue, and as MAESTRO the intake posts it. Both steps use the same
    // database, so the note passes through the real writer and the real reader of the queue.
    void notaDeTerminalLlegaExacta()
    {
        QFETCH(QString, nota);
        QFETCH(QString, llega);
        TestDb db;
        EntornoPedidos entorno;
        Catalogo(db);
        gTipoTerminal = QStringLiteral("TERMINAL");
        // The queued row takes its waiter from the current user, and 41 is the one Catalogo
        // registers.
        gUsuario.setId(41);
        clsComandas l = Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1);
        l.detalle = nota;
        AcompanamientosPedido items;
        DAO_Comandas().setCuentaMesa(PedidoMesa{l}, QStringLiteral("3"), items, 0, 0, 0, false);
        gTipoTerminal = QStringLiteral("MAESTRO");
        QCOMPARE(DAO_Comandas().getComandasRemotas(), QStringList{QStringLiteral("3")});
        QCOMPARE(Valor(QStringLiteral("SELECT Detalle FROM COMANDAS WHERE IdMesa = '3'")).toString(), llega);
    }

    void acompanamientosDeLaFila()
    {
        TestDb db;
        EntornoPedidos entorno;
        Catalogo(db);
        FilaRemota f;
        f.producto = QStringLiteral("102");
        f.cantidad = QStringLiteral("2");
        f.acompanamientos = QStringList{QStringLiteral("501"), QStringLiteral("502")};
        Encolar(f);
        DAO_Comandas().getComandasRemotas();
        // cuenta serves here to read a single integer, the id of the posted line, and not to count
        // rows.
        const qint32 linea =
            fixtura::cuenta(QStringLiteral("SELECT IdComanda FROM COMANDAS WHERE IdMesa = '3'"));
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ?"),
                                 {linea}),
                 2);
        // Side items are multiplied by the quantity of the line: two dishes with one 501 and one
        // 502 each give 2 + 2 = 4, held in two rows and not four.
        QCOMPARE(Valor(QStringLiteral("SELECT SUM(CANTIDAD) FROM ACOMPANAMIENTOS")).toDouble(), 4.0);
    }

    void pedidoRemotoDeLaDemostracion()
    {
        TestDb db;
        EntornoPedidos entorno;
        gLongitudPrefijoInv = 4;  // as the standard settings load it
        // The demo data brings its own products, waiter and one queued order for table 8, so
        // neither Catalogo nor Encolar is used here.
        EsquemaBD::CargarDemo(Conexion().connection());
        QCOMPARE(DAO_Comandas().getComandasRemotas(), QStringList{QStringLiteral("8")});
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE IdMesa = '8'"));
        QCOMPARE(rs.Fields(QStringLiteral("NombreProducto")).toString(), QStringLiteral("TINTO"));
        QCOMPARE(rs.Fields(QStringLiteral("Valor")).toDouble(), 6000.0);
        QCOMPARE(rs.Fields(QStringLiteral("Nick")).toString(), QStringLiteral("CAMILA"));
        QCOMPARE(rs.Fields(QStringLiteral("Detalle")).toString(), QStringLiteral("sin azucar"));
        // The demo's open tables: table 5's lines carry their side items.
        QCOMPARE(
            fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS A INNER JOIN COMANDAS C ON "
                                           "C.IdComanda = A.IDCOMANDA WHERE C.IdMesa = '5'")),
            2);
    }

    void dosEstacionesNoRepiten()
    {
        TestDb db;
        EntornoPedidos entorno;
        Catalogo(db);
        // Each row gets its own table, 100 to 159, so that a repeated or lost order can be told
        // apart later by its table number.
        for (int i = 0; i < 60; ++i) {
            FilaRemota f;
            f.mesa = QString::number(100 + i);
            Encolar(f);
        }
        const QString ruta = db.ruta();
        // This process lets go of the database before the two job processes open it, and connects
        // again only once both have ended.
        gConexion->Cerrar();
        gConexion.reset();
        QCOMPARE(Choque::EnParalelo(QStringLiteral("intake"), ruta, 2), 2);
        gConexion = std::make_unique<clsConnAdmin>(ruta);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Ventas'")),
                 60);
        // The total alone could hide one order posted twice and another lost. Sixty lines over
        // sixty different tables proves that each order was posted exactly once.
        QCOMPARE(fixtura::cuenta(
                     QStringLiteral("SELECT COUNT(DISTINCT IdMesa) FROM COMANDAS WHERE Concepto = 'Ventas'")),
                 60);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")), 0);
    }
};

TEBRIN_TEST(TestColaRemota)
#include "tst_ColaRemota.moc"
