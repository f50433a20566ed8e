// Kitchen tickets, side-item tickets and cancellation tickets: which lines print where,
// numbering, copies and backup passes, the marks they clear, failing printers; and the
// bill-line block.

#include <QtTest>

#include "FixtureComandas.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/NewVB.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"
#include "data/session/Sesion.h"

namespace {

// A copy of what has been captured so far; call it again after printing more.
QList<impresion::Documento> documentos()
{
    return ImpresionCruda::DocumentosCapturados();
}

// Print mark of an order line. In these tests "X" waits for a kitchen ticket, "C" is a remote
// request, "E" a void to announce, and a single space means done.
QString marca(qint32 id)
{
    return Valor(QStringLiteral("SELECT ImprM FROM COMANDAS WHERE IdComanda = ?"), {id}).toString();
}

}  // namespace

// The tests insert order lines, print them and check three results: the documents per printer, the
// mark left on each line and the messages shown. A mark may be cleared only if the ticket got out,
// because a cleared line is not printed again.
class TestComandas : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Texts that would be shown to the user, collected by the handler that init installs.
    QStringList mensajes;

    // Adds an order line, by default one that waits for the kitchen and costs 1000, and returns
    // its IdComanda so that the test can follow its mark.
    qint32 linea(const QString& mesa, const QString& codigo, const QString& imprM = QStringLiteral("X"),
                 double valor = 1000, const QString& detalle = QString())
    {
        LineaFixture l;
        l.mesa = mesa;
        l.codigo = codigo;
        l.imprM = imprM;
        l.valor = valor;
        // The current minute of the day makes the line recent. Tests age a line by lowering
        // IdProducto, which holds this minute.
        l.minuto = int(NewVB::MinutosDia());
        const qint32 id = InsertarLinea(l);
        if (!detalle.isEmpty())
            db->exec(QStringLiteral("UPDATE COMANDAS SET Detalle = ? WHERE IdComanda = ?"), {detalle, id});
        return id;
    }
    // Each entry is area, printer and backup printer; {"COCINA", "COCINA", "BAR"} is stored as
    // "IMPRIME COCINA", "COCINA", "BAR". "Ninguna" stands for no backup.
    void areas(const QList<QStringList>& filas)
    {
        for (const QStringList& f : filas)
            db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES (?, ?, ?)"),
                     {QStringLiteral("IMPRIME ") + f[0], f[1], f[2]});
        // The routing is kept in a global, so it must be read again after the rows are added or
        // the tickets would follow the old table.
        gImpresorasArea = imprimir().getImpresorasArea();
    }
    static QStringList ticket(int i) { return documentos().value(i).textos(); }
    // Finds the numbering line of a ticket, or returns an empty text when it has none, as on
    // cancellation tickets.
    static QString pedido(const QStringList& t)
    {
        for (const QString& l : t)
            if (l.startsWith(QLatin1String("Pedido ")))
                return l;
        return {};
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        ImpresionCruda::IniciarCaptura({QStringLiteral("BAR"), QStringLiteral("CAJA"), QStringLiteral("COCINA")},
                                       QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        FijarFechaTrabajo(QDate(2026, 3, 5));
        gNumeroDeComandas = 1;
        gImprimirCopiaComandaRespaldo = false;
        gImprimirTurno = false;
        gFacturacionLocalizador = false;
        gPresentacionProductosCuenta = QStringLiteral("Simple");
        gFacturacionDecimales = false;
        gUsuario.setNombre(QStringLiteral("Ana Ruiz"));
        // Dishes 101 and 102 belong to the kitchen and 201 to the bar, so the choice of code
        // decides the printer in all the tests below.
        fixtura::producto(*db, QStringLiteral("101"), QStringLiteral("Bandeja paisa"), 1000, 1, QStringLiteral("PLATOS"), QStringLiteral("COCINA"));
        fixtura::producto(*db, QStringLiteral("102"), QStringLiteral("Sopa"), 1000, 1, QStringLiteral("PLATOS"), QStringLiteral("COCINA"));
        fixtura::producto(*db, QStringLiteral("201"), QStringLiteral("Limonada"), 1000, 1, QStringLiteral("PLATOS"), QStringLiteral("BAR"));
        mensajes.clear();
        // Messages are recorded here and not shown. The handler refers to this object, so cleanup
        // has to install the usual test handler again.
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { mensajes << texto; });
    }
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gImpresorasArea.clear();
        gUsuario.setNombre(QString());
        db.reset();
    }

    void dosAreasDosTickets()
    {
        areas({{"COCINA", "COCINA", "Ninguna"}, {"BAR", "BAR", "Ninguna"}});
        // The empty line in the middle of the note must vanish: two "->" lines are expected, not
        // three.
        const qint32 a = linea(QStringLiteral("1005"), QStringLiteral("101"), QStringLiteral("X"), 1000,
                               QStringLiteral("sin cebolla\r\n\r\nbien asada"));
        const qint32 b = linea(QStringLiteral("1005"), QStringLiteral("201"));
        const qint32 otraMesa = linea(QStringLiteral("1006"), QStringLiteral("102"));
        // The value returned is the number of the last ticket, so with two areas it is one more
        // than the number on the first.
        const QVariant n = imprimir().ComandaFactura(QStringLiteral("1005"), QStringLiteral("Luis"), 0, false);
        const auto docs = documentos();
        QCOMPARE(docs.size(), 2);
        // Printer-name order: BAR before COCINA; consecutive numbers.
        QCOMPARE(docs[0].impresora, QStringLiteral("BAR"));
        QCOMPARE(docs[1].impresora, QStringLiteral("COCINA"));
        // Skips the 7 characters of "Pedido " to read the number. The start of the numbering is
        // not assumed; the second ticket is only required to follow the first.
        const int primero = pedido(ticket(0)).mid(7).toInt();
        QCOMPARE(pedido(ticket(1)), QStringLiteral("Pedido %1").arg(primero + 1));
        QCOMPARE(n.toInt(), primero + 1);

        const QStringList t = ticket(1);
        const QStringList esperado{
            "", QString(23, '/'), " ", " ", " ", "MESA Nº: 1005", QString(23, '/'), QString(43, '-'),
            "1 BANDEJA PAISA", "-> SIN CEBOLLA", "-> BIEN ASADA", QString(23, '/'), "Atiende: Luis",
            QStringLiteral("Pedido %1").arg(primero + 1), "Fecha\\Hora: "};
        QCOMPARE(t.mid(0, esperado.size()), esperado);
        // The time of printing varies, so just the date at the start of this line is compared;
        // after it come eight blank lines.
        QVERIFY(t[esperado.size()].startsWith(QLatin1String("05/03/2026 ")));
        QCOMPARE(t.mid(esperado.size() + 1), QStringList(8, QStringLiteral(" ")));
        QCOMPARE(docs[1].lineas[5].tramos[0].fuente.tamano, 16.0);
        QCOMPARE(docs[1].lineas[8].tramos[0].fuente.nombre, QStringLiteral("Courier 17 CPI"));

        QCOMPARE(marca(a), QStringLiteral(" "));
        QCOMPARE(marca(b), QStringLiteral(" "));
        // Printing table 1005 must leave the waiting line of table 1006 alone.
        QCOMPARE(marca(otraMesa), QStringLiteral("X"));
        // A second call finds nothing left to print.
        ImpresionCruda::LimpiarCapturados();
        QCOMPARE(imprimir().ComandaFactura(QStringLiteral("1005"), QStringLiteral("Luis"), 0, false).toInt(), 0);
        QVERIFY(documentos().isEmpty());
    }

    void lineaDeMesa_data()
    {
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<bool>("turno");
        QTest::addColumn<bool>("localizador");
        QTest::addColumn<QString>("texto");
        // The table code chooses the wording: 1005 is a table, or turn 4 with turns on, and 2011
        // is delivery 11. The locator wins over the turn and prints the code whole. A code that is
        // not a number keeps the table wording even with turns on.
        QTest::newRow("dining table") << "1005" << false << false << "MESA Nº: 1005";
        QTest::newRow("delivery") << "2011" << false << false << "Domicilio Nº:  11 ";
        QTest::newRow("turn") << "1005" << true << false << "TURNO Nº:  4 ";
        QTest::newRow("locator") << "2011" << true << true << "LOCALIZADOR Nº: 2011";
        QTest::newRow("counter text") << "MOSTRADOR" << true << false << "MESA Nº: MOSTRADOR";
    }
    void lineaDeMesa()
    {
        QFETCH(QString, mesa);
        QFETCH(bool, turno);
        QFETCH(bool, localizador);
        QFETCH(QString, texto);
        gImprimirTurno = turno;
        gFacturacionLocalizador = localizador;
        areas({{"COCINA", "COCINA", "Ninguna"}});
        linea(mesa, QStringLiteral("101"));
        imprimir().ComandaFactura(mesa, QStringLiteral("Luis"), 0, false);
        // The table line is the sixth of the ticket, after the empty line, the ruler and three
        // blanks.
        QCOMPARE(ticket(0).value(5), texto);
    }

    void copiasYRespaldo_data()
    {
        QTest::addColumn<int>("copias");
        QTest::addColumn<QString>("respaldo");
        QTest::addColumn<QStringList>("impresoras");
        // Copies are made per pass: two on the area printer, then two on the backup.
        QTest::newRow("2 copies with backup") << 2 << "BAR" << QStringList{"COCINA", "COCINA", "BAR", "BAR"};
        QTest::newRow("backup Ninguna") << 2 << "Ninguna" << QStringList{"COCINA", "COCINA"};
        // With zero copies nothing comes out, yet the mark is still cleared and the control row
        // still counts the call.
        QTest::newRow("0 copies") << 0 << "BAR" << QStringList{};
    }
    void copiasYRespaldo()
    {
        QFETCH(int, copias);
        QFETCH(QString, respaldo);
        QFETCH(QStringList, impresoras);
        gNumeroDeComandas = qint16(copias);
        gImprimirCopiaComandaRespaldo = true;
        areas({{"COCINA", "COCINA", respaldo}});
        const qint32 id = linea(QStringLiteral("8"), QStringLiteral("101"));
        // Read before printing, because the test checks the increase and not the absolute count;
        // it is 0 if the row does not exist yet.
        const int antes = Valor(QStringLiteral("SELECT Cantidad FROM COMANDAS WHERE NombreProducto = "
                                               "'Registro de Control'")).toInt();
        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        QStringList usadas;
        QSet<QString> numeros;
        for (const auto& d : documentos()) {
            usadas << d.impresora;
            // A set of numbers: all copies of a ticket, backup included, must share one, and with
            // zero copies the set stays empty. That is why the check allows at most one.
            numeros.insert(pedido(d.textos()));
        }
        QCOMPARE(usadas, impresoras);
        QVERIFY(numeros.size() <= 1);
        // Only the first copy of each pass starts with the check's empty line.
        if (copias == 2) {
            QCOMPARE(ticket(0).first(), QString());
            QCOMPARE(ticket(1).first(), QString(23, '/'));
        }
        QCOMPARE(marca(id), QStringLiteral(" "));
        // The count rises by one for the whole call, whatever the number of copies.
        QCOMPARE(Valor(QStringLiteral("SELECT Cantidad FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"))
                     .toInt(),
                 antes + 1);
    }

    void seleccionDeLineas()
    {
        areas({{"COCINA", "COCINA", "Ninguna"}});
        // Three lines that an ordinary call must skip: one without a price, one marked as a remote
        // request, and one that is five minutes old.
        const qint32 gratis = linea(QStringLiteral("8"), QStringLiteral("101"), QStringLiteral("X"), 0);
        const qint32 remota = linea(QStringLiteral("8"), QStringLiteral("102"), QStringLiteral("C"));
        const qint32 vieja = linea(QStringLiteral("8"), QStringLiteral("101"));
        db->exec(QStringLiteral("UPDATE COMANDAS SET IdProducto = IdProducto - 5 WHERE IdComanda = ?"), {vieja});
        QCOMPARE(imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false).toInt(), 0);
        QVERIFY(documentos().isEmpty());
        QCOMPARE(marca(gratis), QStringLiteral("X"));
        QCOMPARE(marca(vieja), QStringLiteral("X"));
        // Remote requests print whatever their age; only "C" lines.
        db->exec(QStringLiteral("UPDATE COMANDAS SET IdProducto = IdProducto - 30 WHERE IdComanda = ?"), {remota});
        // The last argument selects remote requests. The line is by now 30 minutes older and still
        // prints, while the old "X" line stays untouched.
        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, true);
        QCOMPARE(documentos().size(), 1);
        QVERIFY(ticket(0).contains(QStringLiteral("1 SOPA")));
        QCOMPARE(marca(remota), QStringLiteral(" "));
        QCOMPARE(marca(vieja), QStringLiteral("X"));
    }

    void sinFilasImprime()
    {
        // No "IMPRIME" row: only products of the empty area would print.
        gImpresorasArea = imprimir().getImpresorasArea();
        const qint32 id = linea(QStringLiteral("8"), QStringLiteral("101"));
        QCOMPARE(imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false).toInt(), 0);
        QVERIFY(documentos().isEmpty());
        QCOMPARE(marca(id), QStringLiteral("X"));
        // Without any printer: Null, nothing read or changed.
        ImpresionCruda::IniciarCaptura({});
        // Null tells "no printer" apart from the 0 returned when there is merely nothing to print.
        QVERIFY(imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false).isNull());
    }

    void impresoraQueFalla()
    {
        areas({{"COCINA", "COCINA", "BAR"}});
        const qint32 id = linea(QStringLiteral("8"), QStringLiteral("101"));
        ImpresionCruda::FallarImpresora(QStringLiteral("COCINA"));
        // The backup copy setting is off, so the single ticket on BAR is the kitchen's own,
        // diverted because COCINA refused it. It carries an extra notice line, clears the mark as
        // a normal one does, and shows no message.
        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        QCOMPARE(documentos().size(), 1);
        QCOMPARE(documentos()[0].impresora, QStringLiteral("BAR"));
        QCOMPARE(ticket(0).mid(0, 3), (QStringList{"", "Error en Impresora BAR", QString(23, '/')}));
        QCOMPARE(marca(id), QStringLiteral(" "));
        QVERIFY(mensajes.isEmpty());
    }

    void trabajoRechazadoConservaMarcas()
    {
        areas({{"COCINA", "COCINA", "BAR"}});
        const qint32 id = linea(QStringLiteral("8"), QStringLiteral("101"));
        // CAJA has to fail as well: it is the billing printer, and the ticket must find no printer
        // at all.
        for (const char* p : {"COCINA", "BAR", "CAJA"})
            ImpresionCruda::FallarImpresora(QString::fromUtf8(p));
        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        QVERIFY(documentos().isEmpty());
        QCOMPARE(mensajes, QStringList{"Error al imprimir, La impresora no esta disponible"});
        // Nobody received the ticket, so the line keeps waiting; clearing it here would lose the
        // order.
        QCOMPARE(marca(id), QStringLiteral("X"));
        QVERIFY(!Printer::DocumentoAbierto());
        // The printer is back: the next ticket takes the line.
        ImpresionCruda::FallarImpresora(QStringLiteral("COCINA"), false);
        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        QCOMPARE(documentos().size(), 1);
        QCOMPARE(marca(id), QStringLiteral(" "));
    }

    // A ticket that reached the area printer is out, though its backup copy was refused:
    // the kitchen has it, and a later ticket does not announce its line again.
    void copiaDeRespaldoRechazada()
    {
        gImprimirCopiaComandaRespaldo = true;
        areas({{"COCINA", "COCINA", "BAR"}});
        const qint32 id = linea(QStringLiteral("8"), QStringLiteral("101"));
        for (const char* p : {"BAR", "CAJA"})
            ImpresionCruda::FallarImpresora(QString::fromUtf8(p));
        // The first pass reaches COCINA and the second finds BAR and CAJA refusing, so there is
        // one document and one message together.
        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        QCOMPARE(documentos().size(), 1);
        QCOMPARE(documentos()[0].impresora, QStringLiteral("COCINA"));
        QCOMPARE(mensajes, QStringList{"Error al imprimir, La impresora no esta disponible"});
        QCOMPARE(marca(id), QStringLiteral(" "));
        for (const char* p : {"BAR", "CAJA"})
            ImpresionCruda::FallarImpresora(QString::fromUtf8(p), false);
        ImpresionCruda::LimpiarCapturados();
        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        QVERIFY(documentos().isEmpty());
    }

    // A side item gets a ticket of its own when its product belongs to another area than the dish:
    // Limonada goes to BAR for a kitchen dish. The dish that is ten minutes old has the same side
    // item, but it is too old to print, so neither appears.
    void acompanamientos()
    {
        areas({{"COCINA", "COCINA", "Ninguna"}, {"BAR", "BAR", "Ninguna"}});
        const qint32 plato = linea(QStringLiteral("8"), QStringLiteral("101"));
        const qint32 viejo = linea(QStringLiteral("8"), QStringLiteral("102"));
        db->exec(QStringLiteral("UPDATE COMANDAS SET IdProducto = IdProducto - 10 WHERE IdComanda = ?"), {viejo});
        for (qint32 id : {plato, viejo})
            db->exec(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, "
                                    "CANTIDAD) VALUES (?, 'Bandeja paisa', 'Limonada', 1)"),
                     {id});
        db->exec(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CANTIDAD) "
                                "VALUES (?, 'Bandeja paisa', 'Sopa', 1)"),
                 {plato});  // same area as the dish: no side-item ticket
        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        // One side-item ticket on BAR, then the ticket of the dish itself on COCINA.
        QCOMPARE(documentos().size(), 2);
        QCOMPARE(documentos()[0].impresora, QStringLiteral("BAR"));
        const QStringList t = ticket(0);
        QCOMPARE(t.mid(4, 9), (QStringList{" ", "Acompañamiento", "MESA Nº: 8", QString(23, '/'), QString(43, '-'),
                                           "1 LIMONADA", "ACOMPAÑANTE DE", "BANDEJA PAISA", QString(23, '/')}));
        // Side-item tickets take no number of their own and show 0.
        QCOMPARE(pedido(t), QStringLiteral("Pedido 0"));
        QCOMPARE(documentos()[1].impresora, QStringLiteral("COCINA"));
        // Printed once: the dish's mark is cleared, so no second side-item ticket.
        ImpresionCruda::LimpiarCapturados();
        imprimir().ComandaFactura(QStringLiteral("8"), QStringLiteral("Luis"), 0, false);
        QVERIFY(documentos().isEmpty());
    }

    void anulados()
    {
        gImprimirTurno = true;
        areas({{"COCINA", "COCINA", "Ninguna"}, {"BAR", "BAR", "Ninguna"}});
        // Two voids for the kitchen share one ticket and the priced one for the bar makes the
        // second. The void without a price and the line still waiting to be printed are passed
        // over and keep their marks.
        const qint32 a = linea(QStringLiteral("1005"), QStringLiteral("101"), QStringLiteral("E"));
        linea(QStringLiteral("1005"), QStringLiteral("102"), QStringLiteral("E"));
        linea(QStringLiteral("1005"), QStringLiteral("201"), QStringLiteral("E"));
        const qint32 gratis = linea(QStringLiteral("1005"), QStringLiteral("201"), QStringLiteral("E"), 0);
        const qint32 pendiente = linea(QStringLiteral("1005"), QStringLiteral("102"));
        imprimir().EliminaComandaFactura(QStringLiteral("1005"), QStringLiteral("Luis"), 0, false);
        QCOMPARE(documentos().size(), 2);
        const QStringList cocina = ticket(1);
        QCOMPARE(documentos()[1].impresora, QStringLiteral("COCINA"));
        QCOMPARE(cocina.mid(0, 4), (QStringList{"", QString(23, '/'), "ANULADO !!!!", "TURNO Nº:  4 "}));
        // One dashed line per voided item, for the two kitchen dishes.
        QCOMPARE(cocina.count(QString(43, '-')), 2);
        QVERIFY(cocina.contains(QStringLiteral("Responsable: Ana Ruiz")));
        QVERIFY(pedido(cocina).isEmpty());
        QCOMPARE(marca(a), QStringLiteral(" "));
        QCOMPARE(marca(gratis), QStringLiteral("E"));
        QCOMPARE(marca(pendiente), QStringLiteral("X"));
    }

    void detalleDeCuenta()
    {
        // Entry 0 stays empty and must not print, because the list is used from 1. Entry 2 has no
        // value and is left out as well.
        QList<TipoComanda> l(3);
        l[1].NombreProducto = QStringLiteral("Bandeja paisa con chicharron");
        // The name is cut after 18 characters, "Bandeja paisa con ", and the rest goes on the next
        // line in capitals. The quantity -2 prints as 2.
        l[1].cantidad = -2;
        l[1].valor = 50000;
        l[2].NombreProducto = QStringLiteral("Agua");
        l[2].cantidad = -1;
        l[2].valor = 0;
        imprimir().ImprimirDetalle(l);
        // Places a text at a column counted from 1: with "CANT", 9 and "PRODUCTO" the first is
        // padded to 8 characters and the second begins at column 9.
        auto en = [](const QString& antes, int columna, const QString& texto) {
            return antes.leftJustified(columna - 1, QLatin1Char(' ')) + texto;
        };
        // The block does not close its document, so it is read from the one still open and not
        // from the captured ones.
        QCOMPARE(Printer::DocumentoActual().textos(),
                 (QStringList{QString(35, '='), en(en("CANT", 9, "PRODUCTO"), 35, "TOTAL"), "",
                              en(en(" 2 ", 7, "Bandeja paisa con "), 34, "50.000"), "    CHICHARRON",
                              QString(35, '=')}));
        // Discards the open document; otherwise the second layout would be added below the first.
        Printer::KillDoc();
        gPresentacionProductosCuenta = QStringLiteral("Compuesto");
        imprimir().ImprimirDetalle(l);
        QCOMPARE(Printer::DocumentoActual().textos().value(1),
                 en(en(en("PRODUCTO", 16, "CANT"), 25, "V.UNI"), 35, "TOTAL"));
        // This layout adds the unit value, 50000 / 2 = 25.000, and leaves the name less room, so
        // the first line holds just "Bandeja ".
        QCOMPARE(Printer::DocumentoActual().textos().value(3),
                 en(en(en("Bandeja ", 19, " 2 "), 24, "25.000"), 34, "50.000"));
        Printer::KillDoc();
    }
};

TEBRIN_TEST(TestComandas)
#include "tst_comandas.moc"
