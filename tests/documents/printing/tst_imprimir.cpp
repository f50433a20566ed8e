// The printing primitives and the documents that need no order store: printer choice,
// the area printer table and its check, wrapped text, word cut, amount columns, the
// establishment header, the daily close printout and the two vouchers. Documents are
// read through the capture backend.

#include <QTemporaryDir>
#include <QtTest>

#include "ErrorOf.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"
#include "data/session/Sesion.h"

namespace {

// Tests of whole documents read from here. Tests of primitives that leave the document open look
// at Printer::DocumentoActual() instead.
QList<impresion::Documento> documentos()
{
    return ImpresionCruda::DocumentosCapturados();
}

// Wraps a text on a fresh page and returns the rows. The first KillDoc drops anything an earlier
// call left open; the rows are copied out before the second one discards the page.
QStringList lineasDe(const QString& texto, qint16 ancho, qint32 alineacion, qint16 espacio)
{
    Printer::KillDoc();
    imprimir().imprimeLineas(texto, ancho, alineacion, espacio);
    const QStringList r = Printer::DocumentoActual().textos();
    Printer::KillDoc();
    return r;
}

}  // namespace

// Every test starts from its own database and a capture with three printers, so no paper or real
// queue is involved. Positions in that list matter throughout: CAJA is 0, COCINA is 1 and BAR is
// 2, and the expected indices below refer to them unless a test calls capturar with another list.
class TestImprimir : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Texts of the message boxes raised during a test, collected by the handler that init
    // installs.
    QStringList mensajes;

    // Replaces the installed printers and the default one. The reset comes after the new list is
    // in place, so that a selection made against the old list is not carried over.
    void capturar(const QStringList& impresoras, const QString& predeterminada)
    {
        ImpresionCruda::IniciarCaptura(impresoras, predeterminada);
        Printer::Reiniciar();
    }
    // Adds an area's row in the layout that getImpresorasArea reads: the area follows the prefix
    // "IMPRIME " in Nombre, its printer is in Descripcion and its backup in Vr.
    void fila(const QString& area, const QString& impresora, const QString& respaldo)
    {
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES (?, ?, ?)"),
                 {QStringLiteral("IMPRIME ") + area, impresora, respaldo});
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        capturar({QStringLiteral("CAJA"), QStringLiteral("COCINA"), QStringLiteral("BAR")}, QStringLiteral("CAJA"));
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gImprimirComandaEn = QStringLiteral("COCINA");
        gFechaTrabajoTexto = QStringLiteral("05/03/2026");
        gCodigoSucursal = QStringLiteral("01001");
        gNombreEstablecimiento = QStringLiteral("El Fogón");
        gImpresorasArea.clear();
        gUsuario.setNombre(QStringLiteral("Ana Ruiz"));
        mensajes.clear();
        // The handler captures this object, so cleanup has to put the shared one back before the
        // object is gone.
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { mensajes << texto; });
    }
    // Undoes the process-wide state that init sets up: message handler, printer, capture, area
    // table and user name. Other test classes may run in the same process.
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gImpresorasArea.clear();
        gUsuario.setNombre(QString());
        db.reset();
    }

    // The rows cover the order of choice: a printer with exactly the configured name, then the
    // default printer, then index 0.
    void eleccionDeImpresora_data()
    {
        QTest::addColumn<QStringList>("instaladas");
        QTest::addColumn<QString>("predeterminada");
        QTest::addColumn<QString>("factura");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("indice");
        const QStringList tres{QStringLiteral("BAR"), QStringLiteral("Caja"), QStringLiteral("COCINA")};
        QTest::newRow("exact name") << tres << "BAR" << "Caja" << "Factura" << 1;
        // "CAJA" is not "Caja", so the configured name finds nothing and the default COCINA, at 2,
        // is taken.
        QTest::newRow("case differs: default") << tres << "COCINA" << "CAJA" << "Factura" << 2;
        // Lower-case "comanda" is not recognised as the kitchen kind. The invoice printer Caja, at
        // 1, is chosen instead of COCINA, at 2.
        QTest::newRow("kitchen kind is exact") << tres << "BAR" << "Caja" << "comanda" << 1;
        QTest::newRow("kitchen printer") << tres << "BAR" << "Caja" << "Comanda" << 2;
        // Neither "X" nor "OTRA" is in the list, which leaves index 0.
        QTest::newRow("default not installed") << tres << "OTRA" << "X" << "Factura" << 0;
        QTest::newRow("no default") << tres << "" << "X" << "Factura" << 0;
        QTest::newRow("first of two equal names")
            << QStringList{QStringLiteral("A"), QStringLiteral("Caja"), QStringLiteral("Caja")} << "A" << "Caja"
            << "Factura" << 1;
    }
    void eleccionDeImpresora()
    {
        QFETCH(QStringList, instaladas);
        QFETCH(QString, predeterminada);
        QFETCH(QString, factura);
        QFETCH(QString, tipo);
        QFETCH(int, indice);
        capturar(instaladas, predeterminada);
        gImprimirFacturaEn = factura;
        // Fixed for all rows, so the kind alone decides whether COCINA or the invoice printer is
        // looked up.
        gImprimirComandaEn = QStringLiteral("COCINA");
        QCOMPARE(int(imprimir().BuscarImpresora(tipo)), indice);
    }

    // With no printers installed BuscarImpresora still answers 0, the same value as for the first
    // printer. A caller cannot tell the two apart by the index and has to ask HayImpresora.
    void hayImpresora()
    {
        QVERIFY(imprimir().HayImpresora());
        capturar({}, {});
        QVERIFY(!imprimir().HayImpresora());
        QCOMPARE(int(imprimir().BuscarImpresora(QStringLiteral("Factura"))), 0);
    }

    // The rows fix the wrapping rules: output in capitals, words kept whole, and a start column
    // counted from 1. Alignment 2 centres the row.
    void lineasEnvueltas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alineacion");
        QTest::addColumn<int>("espacio");
        QTest::addColumn<QStringList>("lineas");
        // "UNO1 DOS2" is exactly 9 characters, so it fills a row of width 9. At width 8, in the
        // next case, every word gets its own row.
        QTest::newRow("three 4-letter words at 9") << "uno1 dos2 tre3" << 9 << 0 << 0
                                                   << QStringList{"UNO1 DOS2", "TRE3"};
        QTest::newRow("three 4-letter words at 8") << "uno1 dos2 tre3" << 8 << 0 << 0
                                                   << QStringList{"UNO1", "DOS2", "TRE3"};
        QTest::newRow("three 3-letter words at 7") << "uno dos tre" << 7 << 0 << 0 << QStringList{"UNO DOS", "TRE"};
        QTest::newRow("empty text") << "" << 40 << 0 << 0 << QStringList{};
        // A paragraph with no characters yields no row, while one made of blanks, two cases below,
        // keeps an empty one.
        QTest::newRow("paragraphs, empty one dropped") << "uno\r\n\r\ndos" << 40 << 0 << 0
                                                       << QStringList{"UNO", "DOS"};
        // Runs of blanks between words shrink to one.
        QTest::newRow("double blanks") << "uno  dos" << 40 << 0 << 0 << QStringList{"UNO DOS"};
        QTest::newRow("a paragraph of blanks is an empty row") << "uno\r\n   \r\ndos" << 40 << 0 << 0
                                                              << QStringList{"UNO", "", "DOS"};
        QTest::newRow("a lone blank centred is an empty row") << " " << 40 << 2 << 0 << QStringList{""};
        // Half of the free width is the start column, with halves rounded to the even number: (35
        // - 18) / 2 = 8.5 gives column 8, hence 7 blanks before the text.
        QTest::newRow("18 centred in 35") << QString(18, 'a') << 35 << 2 << 0
                                          << QStringList{QString(7, ' ') + QString(18, 'A')};
        // Here (35 - 16) / 2 = 9.5 rounds to column 10, hence 9 blanks. Rounding halves always up
        // or always down would break one of these two cases.
        QTest::newRow("16 centred in 35") << QString(16, 'a') << 35 << 2 << 0
                                          << QStringList{QString(9, ' ') + QString(16, 'A')};
        // A word longer than the width is not split. Centring would put it before the paper's
        // edge, (35 - 50) / 2 = -7.5, so it starts at column 1.
        QTest::newRow("long word stays whole, column 1") << QString(50, 'x') << 35 << 2 << 0
                                                         << QStringList{QString(50, 'X')};
        // The indent is a column number and not a count of blanks: 5 leaves 4 blanks in front.
        QTest::newRow("indented") << "ab cd" << 40 << 0 << 5 << QStringList{"    AB CD"};
    }
    void lineasEnvueltas()
    {
        QFETCH(QString, texto);
        QFETCH(int, ancho);
        QFETCH(int, alineacion);
        QFETCH(int, espacio);
        QFETCH(QStringList, lineas);
        QCOMPARE(lineasDe(texto, ancho, alineacion, espacio), lineas);
        QVERIFY(texto.isEmpty() || texto.at(0).isLower() || !texto.at(0).isLetter());  // caller's text kept
    }

    void columnasYCorte()
    {
        // Amounts are placed so that their text, with thousands dots, ends at column 36: 500 takes
        // 3 characters from 34, 10.000 takes 6 from 31, and 1.000.000 takes 9 from 28. The values
        // given here outside that range, whether negative, zero, a single digit or twelve million,
        // get column 0.
        const QList<std::pair<double, int>> valores = {{500, 34},  {-300, 0},     {5, 0},        {0, 0},
                                                       {100, 34},  {1000000, 28}, {12000000, 0}, {99, 35},
                                                       {10000, 31}};
        for (const auto& [v, c] : valores)
            QVERIFY2(imprimir::ColumnaValor(v) == c, qPrintable(QString::number(v)));
        // Blanks around the text are not counted: "1.500" has 5 characters and 40 - 5 = 35.
        // Counting them would give 32.
        QCOMPARE(int(imprimir::ColumnaTexto(QStringLiteral("  1.500 "), 40)), 35);
        // A text longer than the width gives a negative result, here 40 - 45 = -5, and no clamping
        // to 0.
        QVERIFY(imprimir::ColumnaTexto(QString(45, 'x'), 40) < 0);

        // The cut is the position, from 1, of the last blank within the width. In this text the
        // blanks are at 6 and 13, so width 13 cuts at 13.
        const QString cinco_seis_cuatro = QStringLiteral("abcde fghijk lmno");
        QCOMPARE(int(imprimir::CorteLinea(cinco_seis_cuatro, 13)), 13);
        // The second word ends at position 12, but its blank is at 13 and outside the width, so
        // the cut falls back to 6.
        QCOMPARE(int(imprimir::CorteLinea(cinco_seis_cuatro, 12)), 6);
        const QString siete_ocho_seis = QStringLiteral("abcdefg hijklmno pqrstu");
        QCOMPARE(int(imprimir::CorteLinea(siete_ocho_seis, 17)), 17);
        QCOMPARE(int(imprimir::CorteLinea(siete_ocho_seis, 16)), 8);
        // The first blank is at 18, beyond the width, so there is no place to cut and the result
        // is 0.
        QCOMPARE(int(imprimir::CorteLinea(QStringLiteral("abcdefghijklmnopq rs"), 17)), 0);
        // A text shorter than the width is cut just past its end, at 5 + 1 = 6, as if a blank
        // followed it.
        QCOMPARE(int(imprimir::CorteLinea(QStringLiteral("ab cd"), 17)), 6);
        QCOMPARE(int(imprimir::CorteNombre(QString(), 17)), 0);
    }

    void tablaDeAreas()
    {
        // Printer-name order; "Ninguna" gives way to the backup; both "Ninguna" and
        // both empty take no entry; an uninstalled printer with no backup is printer 0.
        fila(QStringLiteral("PARRILLA"), QStringLiteral("Ninguna"), QStringLiteral("BAR"));
        fila(QStringLiteral("POSTRES"), QStringLiteral("Ninguna"), QStringLiteral("Ninguna"));
        fila(QStringLiteral("BAR"), QStringLiteral("BAR"), QStringLiteral("CAJA"));
        fila(QStringLiteral("COCINA"), QStringLiteral("COCINA"), QStringLiteral("Ninguna"));
        fila(QStringLiteral("HORNO"), QStringLiteral("Horno"), QStringLiteral("Ninguna"));
        fila(QStringLiteral("VACIA"), QString(), QString());
        // Reads the rows back in printer-name order: BAR, COCINA, Horno and then Ninguna. That
        // puts PARRILLA last although it was inserted first.
        const auto t = imprimir().getImpresorasArea();
        QStringList areas;
        for (const auto& a : t)
            areas << QStringLiteral("%1:%2/%3").arg(a.Area).arg(a.IndiceImpresora).arg(a.IndiceRespaldo);
        // Each text is area:printer/backup. In PARRILLA:2/2 the backup BAR has taken the printer's
        // place too. A backup of "Ninguna" gives 0, the same number as the real backup CAJA in
        // BAR:2/0, so the index alone does not tell whether a backup was set.
        QCOMPARE(areas, (QStringList{"BAR:2/0", "COCINA:1/0", "HORNO:0/0", "PARRILLA:2/2"}));
    }

    void tablaDeAreasFilaSinImpresora()
    {
        // An empty printer is "Ninguna": its backup prints, and the other areas still print.
        fila(QStringLiteral("BAR"), QString(), QStringLiteral("BAR"));
        fila(QStringLiteral("COCINA"), QStringLiteral("COCINA"), QStringLiteral("Ninguna"));
        const auto t = imprimir().getImpresorasArea();
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0].Area, QStringLiteral("BAR"));
        // The name says "Ninguna" while the index already points to the backup BAR, at 2. Code
        // that needs the real destination has to use the index.
        QCOMPARE(t[0].Impresora, QStringLiteral("Ninguna"));
        QCOMPARE(int(t[0].IndiceImpresora), 2);
        QCOMPARE(t[1].Area, QStringLiteral("COCINA"));
    }

    // Without any "IMPRIME" row the table still has one entry, with an empty area and the invoice
    // printer's index. In that entry the printer field holds the index as text, "2", and not a
    // name.
    void tablaDeAreasSinFilas()
    {
        gImprimirFacturaEn = QStringLiteral("BAR");
        const auto t = imprimir().getImpresorasArea();
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0].Area, QString());
        QCOMPARE(int(t[0].IndiceImpresora), 2);
        QCOMPARE(t[0].Impresora, QStringLiteral("2"));
        // The settings load fills the global through the slot.
        imprimir::RegistrarServicios();
        QVERIFY(ServiciosCarga::impresorasArea);
        QCOMPARE(ServiciosCarga::impresorasArea().size(), 1);
        // The slot is process-wide, so it is emptied again to leave later tests as they were.
        ServiciosCarga::impresorasArea = nullptr;
    }

    // The rows go down the chain of fallbacks: the area's printer, its backup, and the invoice
    // printer when both fail.
    void verificacion_data()
    {
        QTest::addColumn<QStringList>("fallan");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<bool>("alerta");
        QTest::newRow("printer answers") << QStringList{} << "COCINA" << QStringList{""} << false;
        // COCINA fails, so the page opens on BAR with an empty row and a notice naming BAR, the
        // printer that is now in use.
        QTest::newRow("backup takes over")
            << QStringList{"COCINA"} << "BAR" << QStringList{"", "Error en Impresora BAR"} << false;
        // With both failing, the notice on the invoice printer has no empty row before it, and an
        // alert is left for the user.
        QTest::newRow("invoice printer and alert")
            << QStringList{"COCINA", "BAR"} << "CAJA" << QStringList{"Error en Impresora CAJA"} << true;
    }
    void verificacion()
    {
        QFETCH(QStringList, fallan);
        QFETCH(QString, destino);
        QFETCH(QStringList, lineas);
        QFETCH(bool, alerta);
        for (const QString& f : fallan)
            ImpresionCruda::FallarImpresora(f);
        // Indices 1 and 2 are COCINA and BAR in the list that init installs; they must agree with
        // the names used in the failing rows.
        TipoImpresoraArea area{QStringLiteral("COCINA"), QStringLiteral("BAR"), QStringLiteral("COCINA"), 1, 2};
        imprimir p;
        Printer::Seleccionar(1);
        p.VerificarImpresora(area);
        QCOMPARE(Printer::DeviceName(), destino);
        QCOMPARE(Printer::DocumentoActual().textos(), lineas);
        QVERIFY(mensajes.isEmpty());  // nothing shown while the document is open
        Printer::EndDoc();
        // VerificarImpresora just records the alert. Whoever prints has to close the document and
        // then call this, on the same object here, for the message to appear.
        p.MostrarAlertaPendiente();
        QCOMPARE(mensajes, alerta ? QStringList{"Error al imprimir, La impresora no esta disponible"} : QStringList{});
    }

    void encabezado()
    {
        gNombreEstablecimiento = QStringLiteral("Restaurante El Fogón de la Abuela Rosa y sus Nietos");
        gDireccion = QStringLiteral("Calle 5 # 3-20");
        gTelefono1 = QString();
        gNombreRepresentanteLegal = QStringLiteral("Rosa");
        gApellido1RepresentanteLegal = QString();
        gApellido2RepresentanteLegal = QStringLiteral("Díaz");
        // With every flag off the header shrinks to its rule of 35 signs. TestDb may bring visible
        // rows of its own, so they are turned off first.
        db->exec(QStringLiteral("UPDATE XX0100 SET Visible = 0"));
        imprimir().ImprimirEncabezado(false);
        QCOMPARE(Printer::DocumentoActual().textos(), QStringList{QString(35, '=')});
        Printer::KillDoc();

        // The establishment's name is updated because its row already exists in the test database;
        // the other three flags are inserted.
        db->exec(QStringLiteral("UPDATE XX0100 SET Visible = 1 WHERE Nombre = 'Nombre Establecimiento'"));
        for (const char* clave : {"Direccion", "Telefono 1", "Nombre Representante Legal"})
            db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Visible) VALUES (?, '', 1)"),
                     {QString::fromUtf8(clave)});
        // The true argument adds the row with the date and time, which is the last of the seven:
        // rule, two rows of name, representative, address, telephone and date.
        imprimir().ImprimirEncabezado(true);
        const QStringList l = Printer::DocumentoActual().textos();
        QCOMPARE(l.size(), 7);
        QCOMPARE(l[1], QStringLiteral("RESTAURANTE EL FOGÓN DE LA ABUELA ROSA Y"));  // 40 wide: column 1
        // Ten characters centred in 40 start at column 15, so 14 blanks come first.
        QCOMPARE(l[2], QStringLiteral("              SUS NIETOS"));
        // The empty first surname leaves no second blank between "ROSA" and "DÍAZ". Nine
        // characters in 40 give 15.5, rounded to column 16.
        QCOMPARE(l[3], QStringLiteral("               ROSA DÍAZ"));
        QCOMPARE(l[4], QString(12, QLatin1Char(' ')) + QStringLiteral("CALLE 5 # 3-20"));
        // The telephone is empty but its flag is on, so the label prints alone, without a trailing
        // blank.
        QCOMPARE(l[5], QString(17, QLatin1Char(' ')) + QStringLiteral("TEL"));  // 18.5 rounds to 18
        QVERIFY(l[6].startsWith(QLatin1String("Fecha 05/03/2026 Hora ")));
        QCOMPARE(gNombreEstablecimiento.left(11), QStringLiteral("Restaurante"));  // the global keeps its case
        Printer::KillDoc();

        imprimir().ImprimirResolucion();
        QCOMPARE(Printer::DocumentoActual().textos(), (QStringList{QString(35, '='), QString(35, '=')}));
        Printer::KillDoc();

        // A flag on whose data are all empty keeps its (empty) row.
        gNit.clear();
        gNumeroIdentificacion.clear();
        db->exec(QStringLiteral("UPDATE XX0100 SET Visible = 0"));
        // Inserts the flag's row if the test database lacks it. The update that follows turns it
        // on in both cases.
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Visible) SELECT 'Numero Identificacion', "
                                "'', 1 WHERE NOT EXISTS (SELECT 1 FROM XX0100 WHERE Nombre = 'Numero Identificacion')"));
        db->exec(QStringLiteral("UPDATE XX0100 SET Visible = 1 WHERE Nombre = 'Numero Identificacion'"));
        imprimir().ImprimirEncabezado(false);
        QCOMPARE(Printer::DocumentoActual().textos(), (QStringList{QString(35, '='), QString()}));
        Printer::KillDoc();
    }

    // Runs the daily close over a made-up recordset and compares the page row by row. Rows with
    // the same Concepto must come together, since a change of concept is what starts a new block
    // with its rule and heading.
    void cierre()
    {
        db->exec(QStringLiteral("UPDATE XX0100 SET Visible = 0"));
        // VALUES supplies the rows without any sales tables. Products come with negative
        // quantities, as stock going out, and are expected on paper as positive: -3 prints 3.
        ado::Recordset filas = Conexion().Consultar(QStringLiteral(
            "SELECT column1 AS NOMBREPRODUCTO, column2 AS CANT, column3 AS Concepto, column4 AS VAL, column5 AS "
            "identificador FROM (VALUES ('Bandeja Paisa Especial', -3, 'Ventas', 75000, 1), "
            "('Limonada', -2, 'Ventas', 8000, 1), ('Descuento', 1, 'Descuentos en Ventas', -5000, 7), "
            "('Saldo Inicial', 1, 'Efectivo', 100000, 12)) AS F"));
        QString fecha = QStringLiteral("05/03/2026");
        QString fecha1;
        imprimir().cierreDiario(fecha, fecha1, filas);
        // Both dates are passed by reference and come back in year-first form. The empty second
        // date has taken the value of the first.
        QCOMPARE(fecha, QStringLiteral("2026/03/05"));
        QCOMPARE(fecha1, QStringLiteral("2026/03/05"));
        const auto docs = documentos();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].impresora, QStringLiteral("CAJA"));
        const QStringList l = docs[0].textos();
        QCOMPARE(l[0], QString(35, '='));
        QVERIFY(l[1].startsWith(QLatin1String("Fecha 05/03/2026 Hora ")));
        QCOMPARE(l[2].mid(8), QStringLiteral("             Fecha 2026/03/05"));
        QCOMPARE(l[3], QString());
        QCOMPARE(l[4], QStringLiteral("COMPROBANTE DE INFORME DIARIO CAJA 001"));
        // Leaves out the 5 heading rows checked above and the 25 empty rows that end the page,
        // which are checked further down.
        const QStringList cuerpo = l.mid(5, l.size() - 5 - 25);
        // Text placed so that it starts at a column (from 1).
        auto en = [](const QString& antes, int columna, const QString& texto) {
            // Pads up to the column before the wanted one: "Bandeja Paisa " has 14 characters and
            // is filled to 26, so " 3 " starts at 27.
            return antes.leftJustified(columna - 1, QLatin1Char(' ')) + texto;
        };
        // The long product name is cut at a blank and its rest, "Especial", goes on a row of its
        // own after the amount. Amounts end at column 39: 75.000 starts at 34, 8.000 at 35 and
        // 100.000 at 33. The first total is 75.000 + 8.000 = 83.000, and the Efectivo block closes
        // without a total row.
        const QStringList esperado{
            QString(35, '='),
            QStringLiteral("VENTAS"),
            en(en(QStringLiteral("Bandeja Paisa "), 27, QStringLiteral(" 3 ")), 34, QStringLiteral("75.000")),
            QStringLiteral("Especial"),
            en(en(QStringLiteral("Limonada "), 27, QStringLiteral(" 2 ")), 35, QStringLiteral("8.000")),
            en(QStringLiteral("TOTAL Ventas"), 34, QStringLiteral("83.000")),
            QString(35, '='),
            QStringLiteral("DESCUENTOS EN VENTAS"),
            en(en(QStringLiteral("Descuento "), 27, QStringLiteral(" 1 ")), 34, QStringLiteral("-5.000")),
            en(QStringLiteral("TOTAL Descuentos en Ventas"), 34, QStringLiteral("-5.000")),
            QString(35, '='),
            QStringLiteral("EFECTIVO"),
            en(en(QStringLiteral("Saldo Inicial "), 27, QStringLiteral(" 1 ")), 33, QStringLiteral("100.000")),
        };
        QCOMPARE(cuerpo, esperado);
        QCOMPARE(esperado[5].size(), 39);  // the first block's total ends at column 39
        QCOMPARE(l.mid(l.size() - 25), QStringList(25, QString()));
        QVERIFY(docs[0].lineas[0].tramos[0].fuente.nombre == QStringLiteral("Courier 14 CPI"));
    }

    // An unreadable date must raise the error before any printing starts, so that no half-made
    // document is sent or left open for the next caller.
    void cierreFechaNoValida()
    {
        ado::Recordset filas = Conexion().Consultar(QStringLiteral("SELECT 1 WHERE 1 = 0"));
        QString fecha = QStringLiteral("mañana");
        QString fecha1;
        try {
            imprimir().cierreDiario(fecha, fecha1, filas);
            // Reached when no error was thrown; without it the test would pass in silence.
            QFAIL("no error");
        } catch (const vb::Error& e) {
            QCOMPARE(e.Description(), QStringLiteral("Fecha no valida"));
        }
        QVERIFY(documentos().isEmpty());
        QVERIFY(!Printer::DocumentoAbierto());
    }

    void impresorasDeArchivoDeLaEstacion()
    {
        // Ends the capture that init began. cleanup ends it a second time, so that call has to
        // tolerate a capture that is already closed.
        ImpresionCruda::TerminarCaptura();
        QTemporaryDir datos;
        QFile lista(datos.filePath(QStringLiteral("impresoras-archivo")));
        QVERIFY(lista.open(QIODevice::WriteOnly));
        // The list holds one printer per line. The empty line and the repeated CAJA are dropped,
        // and the blanks around COCINA are trimmed.
        lista.write("CAJA\n\n COCINA \nCAJA\n");
        lista.close();
        imprimir::CargarImpresorasArchivo(datos.path());
        QCOMPARE(ImpresionCruda::ImpresorasArchivo(), (QStringList{"CAJA", "COCINA"}));
        QCOMPARE(ImpresionCruda::CarpetaImpresorasArchivo(), datos.filePath(QStringLiteral("impresiones")));
        // Clears the list before the next load, which points to a folder that does not exist.
        ImpresionCruda::EstablecerImpresorasArchivo({}, {});
        // No list: the station has no file printers.
        imprimir::CargarImpresorasArchivo(datos.filePath(QStringLiteral("otra")));
        QVERIFY(ImpresionCruda::ImpresorasArchivo().isEmpty());
    }

    void valeAnulacion()
    {
        // The table says BAR and the call says "bar", so the area is matched without regard to
        // case. Index 2 is the printer BAR.
        gImpresorasArea = {{QStringLiteral("BAR"), QStringLiteral("Ninguna"), QStringLiteral("BAR"), 2, 0}};
        imprimir().valeAnulacion(-2, QStringLiteral("Cerveza Club"), QStringLiteral("1005"), QStringLiteral("Luis"),
                                 QStringLiteral("21:10:00"), QStringLiteral("bar"));
        const auto docs = documentos();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].impresora, QStringLiteral("BAR"));
        const QStringList l = docs[0].textos();
        // The quantity's two blanks are one after the wrap; the text fits width 15.
        QCOMPARE(l.mid(0, 6), (QStringList{"", "", "ANULADO !!!!", QString(26, '='), "2 CERVEZA CLUB",
                                           "Nº MESA:   1005"}));
        // The waiter who took the order is the argument "Luis"; the person who removed it is the
        // user in session, set in init.
        QCOMPARE(l.mid(6, 4), (QStringList{"Responsable: ", "        LUIS", "Eliminado por: ", "Ana Ruiz"}));
        QCOMPARE(l[11], QStringLiteral("Comandado a las: "));
        // The working day comes from the global date text and the hour from the caller's argument.
        QCOMPARE(l[12], QStringLiteral("05/03/2026 21:10:00"));

        // Once the day has been read again from the control row its text is in the stored
        // form: the voucher still prints the one form.
        ImpresionCruda::LimpiarCapturados();
        // The second voucher gets the day as 2026/03/05 and must print the same 05/03/2026. The
        // capture is cleared first so that the count of one document refers to this voucher alone.
        const QString antes = gFechaTrabajoTexto;
        gFechaTrabajoTexto = QStringLiteral("2026/03/05");
        imprimir().valeAnulacion(-2, QStringLiteral("Cerveza Club"), QStringLiteral("1005"), QStringLiteral("Luis"),
                                 QStringLiteral("21:10:00"), QStringLiteral("bar"));
        gFechaTrabajoTexto = antes;
        const auto otra = documentos();
        QCOMPARE(otra.size(), 1);
        QCOMPARE(otra[0].textos()[12], QStringLiteral("05/03/2026 21:10:00"));
        // Row 14 carries the day a second time, in the same form. Its hour is not compared.
        QVERIFY(otra[0].textos()[14].startsWith(QLatin1String("05/03/2026 ")));
        QCOMPARE(l.last(), QString(27, '='));
        QCOMPARE(docs[0].lineas[2].tramos[0].fuente.tamano, 20.0);
    }

    void traslado()
    {
        db->exec(QStringLiteral("UPDATE XX0100 SET Visible = 0"));
        // The detail text is empty here, so what is checked after the title is the rule, an empty
        // row and the amount without decimals.
        imprimir().traslados(QStringLiteral("Entregar Efectivo"), QString(), 150000);
        // value(0) gives an empty document if nothing was captured, so a missing page fails the
        // comparison instead of reading outside the list.
        const QStringList l = documentos().value(0).textos();
        QCOMPARE(l.mid(2, 5), (QStringList{"", "ENTREGAR EFECTIVO", QString(35, '='), "", vb::FormatCurrency(150000, 0)}));
        QCOMPARE(l.mid(l.size() - 7),
                 (QStringList{"Responsable:", "ANA RUIZ", "", QString(35, '='), "Software Elaborado por Tebrin",
                              "www.tebrin.com.co", QString(35, '=')}));
    }

    void valeCortesia()
    {
        TipoFactura f;
        f.fecha = QStringLiteral("05/03/2026");
        f.hora = QStringLiteral("21:10:00");
        imprimir().ValeCortesia(f, QStringLiteral("1004"), QStringLiteral("Cumpleaños"), 3);
        QVERIFY(documentos().isEmpty());  // a bill without lines prints nothing

        // A default line takes position 0 and the product goes in position 1. The first call, with
        // no lines at all, produced no document.
        f.lineas << TipoComanda();
        TipoComanda l;
        l.NombreProducto = QStringLiteral("Sopa");
        l.cantidad = 2;
        // This is the amount of the whole line and not the unit price: with quantity 2 the row
        // still ends in 9.000.
        l.valor = 9000;
        f.lineas << l;
        f.valorCuenta = 9000;
        imprimir().ValeCortesia(f, QStringLiteral("1004"), QStringLiteral("Cumpleaños"), 3);
        QCOMPARE(documentos().size(), 1);
        const QStringList t = documentos()[0].textos();
        // The row with the courtesy number is the anchor: the table and the date must be the two
        // rows right after it, and the product comes below.
        const int n = t.indexOf(QStringLiteral("Cortesia Especial No 3"));
        QVERIFY2(n > 0, qPrintable(t.join(QLatin1Char('\n'))));
        QVERIFY(t.indexOf(QRegularExpression(QStringLiteral("^ +CUMPLEAÑOS$"))) > 0);  // centred
        QCOMPARE(t.mid(n + 1, 2), (QStringList{"Mesa 1004", "Fecha 05/03/2026"}));
        QVERIFY2(t.indexOf(QRegularExpression(QStringLiteral(".*Sopa .*9\\.000$"))) > n, qPrintable(t.join(QLatin1Char('|'))));
        // No customer: the courtesy's own line and blanks for the guest's data by hand.
        QVERIFY(t.contains(QStringLiteral("NOMBRE: _____________________________")));
        QVERIFY(t.contains(QStringLiteral("DIRECCION: __________________________")));
        QVERIFY(!t.join(QString()).contains(QStringLiteral("TOTAL CUENTA")));
        // The page ends in a row with one blank, not an empty one, so the comparison is with a
        // space.
        QCOMPARE(t.last(), QStringLiteral(" "));
    }
};

TEBRIN_TEST(TestImprimir)
#include "tst_imprimir.moc"
