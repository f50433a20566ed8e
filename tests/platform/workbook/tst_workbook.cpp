// The workbook layer: what is written with libxlsxwriter comes back through our own
// reader (values, date cells, tables, panes, widths, page setup), hand-made workbooks
// with inline and rich strings are read, and broken files end in a message, not a crash.

#include <minizip/zip.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestRegistry.h"
#include "platform/vb/VB.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookReader.h"

namespace {

// The zip check sum (CRC-32) of the bytes.
quint32 sumaZip(const QByteArray& datos)
{
    // The sum starts as all ones and is complemented at the end, as CRC-32 requires. It has to be
    // the true sum of the bytes, because escribirZip derives a sum known to be wrong from it.
    quint32 suma = 0xFFFFFFFFu;
    for (const char c : datos) {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed,
        // which would also flip the upper 24 bits of the sum.
        suma ^= quint8(c);
        // 0u - (suma & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit) suma = (suma >> 1) ^ (0xEDB88320u & (0u - (suma & 1u)));
    }
    return ~suma;
}

// A zip holding the given parts, as a hand-made workbook. The part named `sumaErrada`
// is stored as it is with a check sum that does not match its bytes.
bool escribirZip(const QString& ruta, const QList<QPair<QString, QByteArray>>& partes,
                 const QString& sumaErrada = {})
{
    // APPEND_STATUS_CREATE starts a new archive at the path, so nothing from an earlier file there
    // is kept.
    zipFile z = zipOpen64(QFile::encodeName(ruta).constData(), APPEND_STATUS_CREATE);
    if (!z) return false;
    for (const auto& p : partes) {
        zip_fileinfo info{};
        // The part to damage is picked by its exact name, so sumaErrada must be spelled as in the
        // list, folder included. A name that matches no part leaves the whole archive sound.
        const bool errada = p.first == sumaErrada;
        // A damaged part is opened raw (last argument 1) with method 0, which is "stored". In raw
        // mode minizip writes the bytes as given and leaves size and check sum to the caller,
        // which is what lets a wrong sum in. The other parts are deflated and minizip works out
        // their sums.
        if (zipOpenNewFileInZip2(z, p.first.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                 errada ? 0 : Z_DEFLATED, errada ? 0 : Z_DEFAULT_COMPRESSION, errada ? 1 : 0) != ZIP_OK)
            return false;
        zipWriteInFileInZip(z, p.second.constData(), unsigned(p.second.size()));
        if (errada) {
            // A raw part must be closed with its unpacked size and its sum. The size is the true
            // one, so the sum is the only thing wrong. An exclusive or with a constant other than
            // zero changes any value, so the stored sum can't match by chance.
            zipCloseFileInZipRaw(z, uLong(p.second.size()), uLong(sumaZip(p.second) ^ 0x5A5A5A5Au));
        } else {
            zipCloseFileInZip(z);
        }
    }
    // Closing writes the directory at the end of the zip, without which the file can't be opened
    // as an archive, so its result decides whether the workbook was made.
    return zipClose(z, nullptr) == ZIP_OK;
}

const QByteArray kRelsPaquete =
    "<?xml version=\"1.0\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
// Each sheet's r:id leads to the Relationship with that Id in kRelsLibro: rId1 is Precios and rId2
// is Otra. Precios comes first, so it is the one the tests expect to get.
const QByteArray kLibro =
    "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Precios\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Otra\" sheetId=\"2\" "
    "r:id=\"rId2\"/></sheets></workbook>";
// A relative target counts from the folder of the workbook part, so hojas/precios.xml is
// xl/hojas/precios.xml. One with a leading slash counts from the root of the package. The part
// names given to escribirZip must agree with these resolved paths.
const QByteArray kRelsLibro =
    "<?xml version=\"1.0\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"hojas/precios.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"hojas/otra.xml\"/>"
    "<Relationship Id=\"rId3\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"/xl/sharedStrings.xml\"/>"
    "<Relationship Id=\"rId4\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/>"
    "</Relationships>";
// Cells refer to these strings by position from 0. String 1 is the join of its runs, "Pa" + "pa "
// = "Papa ", with the last blank kept by xml:space. The text in rPh is a reading aid and must not
// be joined to it.
const QByteArray kCadenas =
    "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t>Nombre Producto</t></si>"
    "<si><r><t>Pa</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">pa </t></r><rPh><t>PAPA</t></rPh></si>"
    "</sst>";
// The s attribute of a cell is a position in cellXfs, from 0: s="1" gives the built-in date format
// 14, and s="2" gives the custom format 164. The bracketed prefix of that one must not stop it
// from being taken as a time.
const QByteArray kEstilos =
    "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"[$-240A]hh:mm\"/></numFmts>"
    "<fonts count=\"1\"><font><sz val=\"11\"/></font></fonts>"
    "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\"/><xf numFmtId=\"14\" fontId=\"0\"/><xf "
    "numFmtId=\"164\" fontId=\"0\"/></cellXfs>"
    "</styleSheet>";
// References count from 1 and the reader from 0, so A7 is read at (6, 0). The last row and its
// cells have no reference and follow on from what precedes them: row 8, columns 0 and 1. Several
// tests depend on these three rows and on G being the last column used, so a change here moves the
// counts they expect.
const QByteArray kHoja =
    "<?xml version=\"1.0\"?><worksheet "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"7\"><c r=\"A7\" t=\"s\"><v>0</v></c><c r=\"B7\" "
    "t=\"inlineStr\"><is><t>Precio</t></is></c></row>"
    "<row r=\"8\"><c r=\"A8\" t=\"s\"><v>1</v></c><c r=\"B8\"><v>1500.5</v></c><c r=\"C8\" "
    "t=\"b\"><v>1</v></c>"
    "<c r=\"D8\" t=\"e\"><v>#N/A</v></c><c r=\"E8\" s=\"1\"><v>44555</v></c><c r=\"F8\" "
    "s=\"2\"><v>0.5208333333333334</v></c>"
    "<c r=\"G8\" t=\"str\"><f>A8&amp;\"x\"</f><v>Papa_x000D_x_x005F_x0041_</v></c></row>"
    "<row><c><v>3</v></c><c t=\"inlineStr\"><is><r><t>sin </t></r><r><t>referencia</t></r></is></c></row>"
    "</sheetData></worksheet>";

// The path is valid only while dir lives, since QTemporaryDir deletes its folder when destroyed.
// Names go through Latin-1, so they should be plain ASCII.
QString rutaEn(const QTemporaryDir& dir, const char* nombre)
{
    return dir.filePath(QString::fromLatin1(nombre));
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named with _data first supplies the rows
// for the test of the same name. Each test that needs files makes its own temporary folder, so the
// tests share no state beyond the constant parts above and can run in any order.
class TestWorkbook : public QObject {
    Q_OBJECT

private slots:
    // Values as the exports type them come back as the same texts, dates and times
    // included, and a time alone is a time (not a day of 1899).
    void valoresTipados_data()
    {
        // The column names and types must match the QFETCH calls in valoresTipados. The text read
        // back is not always the text written, so the two have separate columns.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("leido");
        QTest::newRow("texto") << "ABC" << int(xl::CeldaLeida::Texto) << "General"
                               << "ABC";
        QTest::newRow("entero") << "1500" << int(xl::CeldaLeida::Numero) << "General"
                                << "1500";
        // The dot groups thousands and the comma marks decimals, so this is the number -1500.75.
        // It is kept with the General format, so it comes back without the grouping, as
        // "-1500,75". The currency sign of the next row is dropped in the same way.
        QTest::newRow("agrupado") << "-1.500,75" << int(xl::CeldaLeida::Numero) << "General"
                                  << "-1500,75";
        QTest::newRow("moneda") << "$ 2.000" << int(xl::CeldaLeida::Numero) << "General"
                                << "2000";
        // Dates and times are number cells too. It is the number format alone that turns them back
        // into the text that was written.
        QTest::newRow("fecha") << "25/12/2021" << int(xl::CeldaLeida::Numero) << "dd/mm/yyyy"
                               << "25/12/2021";
        QTest::newRow("hora") << "12:30" << int(xl::CeldaLeida::Numero) << "hh:mm"
                              << "12:30";
        QTest::newRow("hora con segundos") << "07:05:09" << int(xl::CeldaLeida::Numero) << "hh:mm:ss"
                                           << "07:05:09";
        QTest::newRow("fecha y hora")
            << "01/02/2020 18:45" << int(xl::CeldaLeida::Numero) << "dd/mm/yyyy hh:mm"
            << "01/02/2020 18:45";
        // A text that looks like a formula must stay a text: it is neither calculated nor stored
        // as a formula.
        QTest::newRow("formula escrita") << "=1+1" << int(xl::CeldaLeida::Texto) << "General"
                                         << "=1+1";
        // An XML parser turns a plain CR LF into a single LF, so this row passes only if the
        // carriage returns are carried through in escaped form. The leading line breaks must not
        // be trimmed either.
        QTest::newRow("lineas") << "\r\n\r\n(v)" << int(xl::CeldaLeida::Texto) << "General"
                                << "\r\n\r\n(v)";
    }
    void valoresTipados()
    {
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        QFETCH(QString, formato);
        QFETCH(QString, leido);
        QTemporaryDir dir;
        const QString ruta = rutaEn(dir, "tipos.xlsx");
        xl::Libro libro;
        // Row and column count from 0 and differ from each other, so this is cell D3 and a swap of
        // the two on writing or reading would not go unnoticed.
        libro.AgregarHoja().ValorTipado(2, 3, texto);
        QString error;
        QVERIFY2(libro.Guardar(ruta, &error), qPrintable(error));

        xl::HojaLeida hoja;
        QVERIFY2(xl::LeerPrimeraHoja(ruta, hoja, &error), qPrintable(error));
        const xl::CeldaLeida* c = hoja.Celda(2, 3);
        QVERIFY(c);
        // Kind, format and text are compared separately. A date saved as plain text would give the
        // right text and still fail on the kind.
        QCOMPARE(int(c->tipo), tipo);
        QCOMPARE(hoja.Estilo(2, 3).formatoNumero, formato);
        QCOMPARE(hoja.Texto(2, 3), leido);
    }

    void horaEsHoraYFechaEsFecha()
    {
        QTemporaryDir dir;
        const QString ruta = rutaEn(dir, "fechas.xlsx");
        xl::Libro libro;
        xl::Hoja& h = libro.AgregarHoja();
        h.ValorTipado(0, 0, QStringLiteral("12:30"));
        h.ValorTipado(0, 1, QStringLiteral("15/01/1900"));
        h.ValorTipado(0, 2, QStringLiteral("2024-03-01"));
        QVERIFY(libro.Guardar(ruta));
        xl::HojaLeida hoja;
        QVERIFY(xl::LeerPrimeraHoja(ruta, hoja));
        // Excel keeps a time alone as a fraction of a day.
        QVERIFY(hoja.Celda(0, 0)->numero < 1);
        // 12:30 is 12.5 hours of 24, about 0.5208.
        QCOMPARE(hoja.Celda(0, 0)->numero, 12.5 / 24);
        QCOMPARE(hoja.Fecha(0, 0).time(), QTime(12, 30));
        // Excel numbers 01/01/1900 as 1 and counts a 29/02/1900 that never existed. Counting days
        // from 30/12/1899 is right from March 1900 on, but would give 16 here instead of 15, so
        // earlier dates need their own handling both on writing and on reading.
        QCOMPARE(hoja.Celda(0, 1)->numero, 15.0);  // before Excel's 29/02/1900
        QCOMPARE(hoja.Fecha(0, 1).date(), QDate(1900, 1, 15));
        // This date lies after the false leap day, so the plain count of days from 30/12/1899
        // applies. It was given in ISO order and is shown day first.
        QCOMPARE(hoja.Celda(0, 2)->numero, 45352.0);
        QCOMPARE(hoja.Texto(0, 2), QStringLiteral("01/03/2024"));
    }

    // Layout written and read back: merges, widths (hidden, given, fitted), the table with
    // its style and Excel's rules for its headers, frozen panes, print titles and page.
    void disposicion()
    {
        QTemporaryDir dir;
        const QString ruta = rutaEn(dir, "disposicion.xlsx");
        xl::Libro libro;
        xl::Hoja& h = libro.AgregarHoja();
        h.Texto(0, 0, QStringLiteral("Nombre Establecimiento: "));
        // The range is first row, first column, last row, last column, all counted from 0 and
        // inclusive: this one is A1:C1. The table below uses the same order.
        h.Combinar({0, 0, 0, 2});
        // Excel wants every table header filled in and unique without regard to case. The empty
        // one therefore becomes "Columna1", and "precio", which clashes with "Precio", becomes
        // "precio2". The checks below look at both the table's column names and the header cells,
        // since Excel expects the two to agree.
        h.Texto(6, 0, QString());
        h.Texto(6, 1, QStringLiteral("Precio"));
        h.Texto(6, 2, QStringLiteral("precio"));
        h.Texto(6, 3, QStringLiteral("Un nombre de columna bastante largo"));
        h.Texto(7, 1, QStringLiteral("x"));
        h.FormatoDe(6, 1).tamano = 9;
        h.AgregarTabla({6, 0, 8, 3}, QStringLiteral("Tabla2"), QStringLiteral("TableStyleLight9"));
        h.OcultarColumna(0);
        h.AnchoColumna(1, 20);
        h.AjustarAnchoColumna(3);
        h.AjustarAnchoColumna(2);
        // The position is the first cell that scrolls, so rows 0 to 6 and column 0 stay in view.
        h.InmovilizarPaneles(7, 1);
        // Title rows 0 to 6 are stored counting from 1, as $1:$7, and title column 1 as $B:$B.
        h.FilasTitulo(0, 6);
        h.ColumnasTitulo(1, 1);
        // In a page header & starts a code, such as &L for the left part or &P for the page
        // number. Literal text has to go through TextoEncabezado, which doubles its &, or "&
        // gastos" would be taken as a code.
        h.Encabezado(QStringLiteral("&LAuxiliar ") +
                     xl::Hoja::TextoEncabezado(QStringLiteral("Costos & gastos")) +
                     QStringLiteral("&RPagina &P"));
        h.Horizontal();
        QString error;
        QVERIFY2(libro.Guardar(ruta, &error), qPrintable(error));

        xl::HojaLeida hoja;
        QVERIFY2(xl::LeerPrimeraHoja(ruta, hoja, &error), qPrintable(error));
        // The sheet was added without a name, so it gets a default one.
        QCOMPARE(hoja.nombre, QStringLiteral("Hoja1"));
        QCOMPARE(hoja.combinadas, (QList<xl::RangoLeido>{{0, 0, 0, 2}}));
        QVERIFY(hoja.ColumnaOculta(0));
        QVERIFY(!hoja.ColumnaOculta(1));
        QVERIFY(qAbs(hoja.AnchoColumna(1) - 20) < 1);                    // Excel keeps the cell padding in it
        // The title has 35 characters, so a width above 30 shows that the column grew to fit it
        // and was not left at a default.
        QVERIFY(hoja.AnchoColumna(3) > 30);                              // fitted to its long title
        QVERIFY(hoja.AnchoColumna(2) > 0 && hoja.AnchoColumna(2) < 12);  // fitted to "precio2"
        QCOMPARE(hoja.tablas.size(), 1);
        QCOMPARE(hoja.tablas[0].nombre, QStringLiteral("Tabla2"));
        QCOMPARE(hoja.tablas[0].estilo, QStringLiteral("TableStyleLight9"));
        QCOMPARE(hoja.tablas[0].rango, (xl::RangoLeido{6, 0, 8, 3}));
        QCOMPARE(hoja.tablas[0].columnas,
                 (QStringList{QStringLiteral("Columna1"), QStringLiteral("Precio"), QStringLiteral("precio2"),
                              QStringLiteral("Un nombre de columna bastante largo")}));
        QCOMPARE(hoja.Texto(6, 0), QStringLiteral("Columna1"));
        QCOMPARE(hoja.Texto(6, 2), QStringLiteral("precio2"));
        QCOMPARE(hoja.Estilo(6, 1).tamano, 9.0);
        QVERIFY(hoja.panelesInmovilizados);
        QCOMPARE(hoja.panelFila, 7);
        QCOMPARE(hoja.panelColumna, 1);
        QVERIFY(hoja.titulosImpresion.contains(QStringLiteral("$1:$7")));
        QVERIFY(hoja.titulosImpresion.contains(QStringLiteral("$B:$B")));
        QCOMPARE(hoja.encabezado, QStringLiteral("&LAuxiliar Costos && gastos&RPagina &P"));
        QVERIFY(hoja.horizontal);
    }

    // A save that fails says why and leaves whatever was at the path untouched.
    void guardarFallido()
    {
        QTemporaryDir dir;
        const QString ruta = rutaEn(dir, "libro.xlsx");
        {
            // The inner block closes the file before the save is tried, so the old contents are on
            // disk and no handle is left open on the path.
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        xl::Libro malo;
        // Excel does not allow a slash in a sheet name, so this workbook can't be saved whatever
        // the path.
        malo.AgregarHoja(QStringLiteral("no/vale")).Texto(0, 0, QStringLiteral("x"));
        QString error;
        QVERIFY(!malo.Guardar(ruta, &error));
        QVERIFY(!error.isEmpty());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("anterior"));
        // Hidden files are listed too, so a leftover temporary with a leading dot would also be
        // counted. Only libro.xlsx may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left

        xl::Libro bueno;
        bueno.AgregarHoja().Texto(0, 0, QStringLiteral("x"));
        // The same workbook is saved again below with success, so a failed save must leave the
        // object usable.
        QVERIFY(!bueno.Guardar(dir.filePath(QStringLiteral("no-existe/libro.xlsx")), &error));
        QVERIFY(error.contains(QStringLiteral("no existe")));
        QVERIFY(bueno.Guardar(ruta, &error));  // replaces the old file
        xl::HojaLeida hoja;
        QVERIFY(xl::LeerPrimeraHoja(ruta, hoja));
        QCOMPARE(hoja.Texto(0, 0), QStringLiteral("x"));
    }

    // A workbook made by another program: relationships with absolute and relative
    // targets, inline strings, rich shared strings with phonetic runs, booleans, errors,
    // built-in and custom date formats, cells without references; only the first sheet.
    void libroAjeno()
    {
        QTemporaryDir dir;
        const QString ruta = rutaEn(dir, "ajeno.xlsx");
        // The second sheet isn't XML at all. The reading still has to succeed, which shows that
        // only the first sheet is parsed.
        QVERIFY(escribirZip(ruta, {{QStringLiteral("_rels/.rels"), kRelsPaquete},
                                   {QStringLiteral("xl/workbook.xml"), kLibro},
                                   {QStringLiteral("xl/_rels/workbook.xml.rels"), kRelsLibro},
                                   {QStringLiteral("xl/sharedStrings.xml"), kCadenas},
                                   {QStringLiteral("xl/styles.xml"), kEstilos},
                                   {QStringLiteral("xl/hojas/precios.xml"), kHoja},
                                   {QStringLiteral("xl/hojas/otra.xml"), QByteArray("no es xml")}}));
        xl::HojaLeida hoja;
        QString error;
        QVERIFY2(xl::LeerPrimeraHoja(ruta, hoja, &error), qPrintable(error));
        QCOMPARE(hoja.nombre, QStringLiteral("Precios"));
        QCOMPARE(hoja.Texto(6, 0), QStringLiteral("Nombre Producto"));
        QCOMPARE(hoja.Texto(6, 1), QStringLiteral("Precio"));
        QCOMPARE(hoja.Texto(7, 0), QStringLiteral("Papa "));
        QCOMPARE(hoja.Texto(7, 1), QStringLiteral("1500,5"));
        QCOMPARE(hoja.Texto(7, 2), QStringLiteral("True"));
        QCOMPARE(hoja.Texto(7, 3), QStringLiteral("#N/A"));
        QCOMPARE(hoja.Texto(7, 4), QStringLiteral("25/12/2021"));
        QCOMPARE(hoja.Texto(7, 5), QStringLiteral("12:30"));
        // _x000D_ stands for a carriage return and _x005F_ for an underscore. The text is decoded
        // once, from left to right: the underscore that comes out, followed by x0041_, must stay
        // as it is and not be decoded again into "A".
        QCOMPARE(hoja.Texto(7, 6), QStringLiteral("Papa\rx_x0041_"));
        QCOMPARE(hoja.Texto(8, 0), QStringLiteral("3"));
        QCOMPARE(hoja.Texto(8, 1), QStringLiteral("sin referencia"));
        // These are sizes, not last positions: the last row is 8 and the last column is G, at 6,
        // which gives 9 and 7.
        QCOMPARE(hoja.filas, 9);
        QCOMPARE(hoja.columnas, 7);

        // Limits: rows and columns beyond are not kept; a part beyond the size is refused.
        xl::LimitesLectura limites;
        // The limits are counts, so rows 0 to 7 and columns A and B are kept. Going over them is
        // not an error: the reading succeeds with less. The same hoja is used again, so C8 from
        // the first reading must be gone.
        limites.maxFilas = 8;
        limites.maxColumnas = 2;
        QVERIFY(xl::LeerPrimeraHoja(ruta, hoja, &error, limites));
        QCOMPARE(hoja.filas, 8);
        QCOMPARE(hoja.columnas, 2);
        QVERIFY(!hoja.Celda(7, 2));
        // The limits go back to their defaults first, so that the size of a part is the only
        // reason left to refuse the file. The list of relationships alone is longer than 200
        // bytes.
        limites = {};
        limites.maxBytesParte = 200;
        QVERIFY(!xl::LeerPrimeraHoja(ruta, hoja, &error, limites));
        QVERIFY(error.contains(QStringLiteral("demasiado grande")));
    }

    // Whatever the file, the reader answers with a message.
    void archivosMalos_data()
    {
        // The number picks the branch in archivosMalos that makes the file. Case 0 falls to the
        // default branch, which writes nothing, so the path does not exist.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no existe") << 0 << "no existe";
        QTest::newRow("texto") << 1 << "no es un libro de Excel";
        QTest::newRow("cortado") << 2 << "no es un libro de Excel";
        QTest::newRow("zip sin libro") << 3 << "no es un libro de Excel";
        QTest::newRow("xml roto") << 4 << "no es un libro de Excel";
        QTest::newRow("cadena inexistente") << 5 << "no es un libro de Excel";
        QTest::newRow("vacio") << 6 << "no es un libro de Excel";
        QTest::newRow("xls") << 7 << "antiguo (.xls)";
    }
    void archivosMalos()
    {
        QFETCH(int, caso);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        const QString ruta = rutaEn(dir, "malo.xlsx");
        // The parts around the sheet are the sound ones used elsewhere, so that each case brings
        // its fault in the sheet it passes.
        auto base = [](const QByteArray& hoja) {
            return QList<QPair<QString, QByteArray>>{
                {QStringLiteral("xl/workbook.xml"), kLibro},
                {QStringLiteral("xl/_rels/workbook.xml.rels"), kRelsLibro},
                {QStringLiteral("xl/sharedStrings.xml"), kCadenas},
                {QStringLiteral("xl/styles.xml"), kEstilos},
                {QStringLiteral("xl/hojas/precios.xml"), hoja}};
        };
        switch (caso) {
            case 1: {
                QFile f(ruta);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("Nombre;Precio\nPapa;1500\n");
                break;
            }
            case 2: {
                // Each turn adds a sheet with one cell, so the file is a real workbook of some
                // size before it is cut. The half that is kept lacks the end of the zip, where its
                // directory is closed.
                xl::Libro libro;
                for (int r = 0; r < 300; ++r)
                    libro.AgregarHoja().Texto(r, 0, QStringLiteral("fila %1").arg(r));
                QVERIFY(libro.Guardar(ruta));
                QFile f(ruta);
                QVERIFY(f.open(QIODevice::ReadWrite));
                const QByteArray todo = f.readAll();
                f.resize(0);
                // Reading everything left the position at the old end. Without going back to the
                // start, the half would be written after a gap of zeros.
                f.seek(0);
                f.write(todo.left(todo.size() / 2));
                break;
            }
            case 3:
                QVERIFY(escribirZip(ruta, {{QStringLiteral("otro.txt"), QByteArray("hola")}}));
                break;
            case 4:
                // The cell is never closed before its row ends, so the XML is not well formed.
                QVERIFY(
                    escribirZip(ruta, base("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></row>")));
                break;
            case 5:
                // The XML is well formed here, but the cell asks for string 99 and kCadenas has
                // only 0 and 1.
                QVERIFY(escribirZip(
                    ruta, base("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>99</v></c></row>"
                               "</sheetData></worksheet>")));
                break;
            case 6: {
                // Opening it for writing is enough to create the file, with a length of zero.
                QFile f(ruta);
                QVERIFY(f.open(QIODevice::WriteOnly));
                break;
            }
            case 7: {
                QFile f(ruta);
                QVERIFY(f.open(QIODevice::WriteOnly));
                // The path still ends in .xlsx, so the old format has to be recognised by the
                // contents and not by the extension. The zeros fill the file up to 512 bytes.
                f.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
                break;
            }
            default:
                break;
        }
        xl::HojaLeida hoja;
        // A value left from before shows that a failed reading clears the result: the checks at
        // the end want 0 rows and no cells.
        hoja.filas = 5;
        QString error;
        QVERIFY(!xl::LeerPrimeraHoja(ruta, hoja, &error));
        QVERIFY2(error.contains(mensaje), qPrintable(error));
        QCOMPARE(hoja.filas, 0);
        QVERIFY(hoja.celdas.isEmpty());
    }

    // A part whose check sum does not match its bytes is damage, in the whole-sheet and
    // the row-by-row reading alike; the same parts with their right sums read.
    void sumaDeVerificacionErrada_data()
    {
        QTest::addColumn<QString>("parte");
        QTest::newRow("sheet") << "xl/hojas/precios.xml";
        QTest::newRow("shared strings") << "xl/sharedStrings.xml";
        QTest::newRow("none") << "";
    }
    void sumaDeVerificacionErrada()
    {
        QFETCH(QString, parte);
        QTemporaryDir dir;
        const QString ruta = rutaEn(dir, "suma.xlsx");
        QVERIFY(escribirZip(ruta,
                            {{QStringLiteral("_rels/.rels"), kRelsPaquete},
                             {QStringLiteral("xl/workbook.xml"), kLibro},
                             {QStringLiteral("xl/_rels/workbook.xml.rels"), kRelsLibro},
                             {QStringLiteral("xl/sharedStrings.xml"), kCadenas},
                             {QStringLiteral("xl/styles.xml"), kEstilos},
                             {QStringLiteral("xl/hojas/precios.xml"), kHoja}},
                            parte));
        // When no part is damaged, both ways of reading must succeed. That row is the control: it
        // shows that the failures come from the sum and not from how the zip is built.
        const bool sana = parte.isEmpty();
        xl::HojaLeida hoja;
        QString error;
        QCOMPARE(xl::LeerPrimeraHoja(ruta, hoja, &error), sana);
        QCOMPARE(error.contains(QStringLiteral("no es un libro de Excel")), !sana);
        int filas = 0;
        const xl::LectorFila contar = [&](int, const xl::HojaLeida&) {
            ++filas;
            return true;
        };
        QCOMPARE(xl::LeerFilasPrimeraHoja(ruta, contar, &error), sana);
        QCOMPARE(error.contains(QStringLiteral("no es un libro de Excel")), !sana);
        // The rows are counted only for the sound file. A sum can be checked only when the whole
        // part has been read, so with a damaged sheet some rows could have been handed over before
        // the failure.
        if (sana) QCOMPARE(filas, 3);
    }

    // Row by row: each row written in the file, in order, with only its own cells (texts
    // and dates formatted as in the whole sheet); a false answer stops the reading.
    void filaPorFila()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("filas.xlsx"));
        xl::Libro libro;
        xl::Hoja& h = libro.AgregarHoja();
        h.Texto(0, 0, QStringLiteral("título"));
        h.ValorTipado(2, 1, QStringLiteral("25/12/2021"));
        h.ValorTipado(3, 0, QStringLiteral("1500"));
        h.Texto(3, 2, QStringLiteral("fin"));
        h.Texto(4, 0, QStringLiteral("no se lee"));
        QString error;
        QVERIFY2(libro.Guardar(ruta, &error), qPrintable(error));

        QStringList vistas;
        // The cells keep their row number in the sheet, so they are looked up with fila and not
        // with 0. Row 3 holds two cells, at columns 0 and 2, and gives "3:2:[1500][fin]".
        const xl::LectorFila lector = [&](int fila, const xl::HojaLeida& celdas) {
            QString textos;
            for (int c = 0; c < 3; ++c)
                if (celdas.Celda(fila, c)) textos += QStringLiteral("[%1]").arg(celdas.Texto(fila, c));
            vistas << QStringLiteral("%1:%2:%3").arg(fila).arg(celdas.celdas.size()).arg(textos);
            // Row 3 is still received, and the false answer stops the reading before row 4.
            // Stopping this way is not an error, so the call returns true. Row 1 was never written
            // and is not reported, which is why the numbers go from 0 to 2.
            return fila < 3;
        };
        QVERIFY2(xl::LeerFilasPrimeraHoja(ruta, lector, &error), qPrintable(error));
        QCOMPARE(vistas, (QStringList{QStringLiteral("0:1:[título]"), QStringLiteral("2:1:[25/12/2021]"),
                                      QStringLiteral("3:2:[1500][fin]")}));

        // Not a workbook: the same Spanish description as the whole-sheet reading.
        QFile texto(dir.filePath(QStringLiteral("texto.xlsx")));
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("a;b\n");
        texto.close();
        QVERIFY(!xl::LeerFilasPrimeraHoja(texto.fileName(), lector, &error));
        QVERIFY2(error.contains(QStringLiteral("no es un libro de Excel")), qPrintable(error));
    }

    // Read as it goes, the sheet is held a step at a time, never more than the limit of it:
    // a long run between two marks (blanks or any other text), which a small file can
    // unpack into gigabytes, ends the reading as too large; a shorter one reads as before.
    void tramoLargoEntreMarcas_data()
    {
        QTest::addColumn<char>("relleno");
        QTest::addColumn<int>("largo");
        QTest::addColumn<bool>("lee");
        // The test sets a limit of 64 KB for text, so a run of 16 KB fits and one of 1 MB does
        // not. A change to either side has to keep this relation.
        QTest::newRow("blancos dentro del limite") << ' ' << 16 * 1024 << true;
        QTest::newRow("blancos pasado el limite") << ' ' << 1024 * 1024 << false;
        QTest::newRow("letras pasado el limite") << 'x' << 1024 * 1024 << false;
    }
    void tramoLargoEntreMarcas()
    {
        QFETCH(char, relleno);
        QFETCH(int, largo);
        QFETCH(bool, lee);
        QTemporaryDir dir;
        const QString ruta = rutaEn(dir, "tramo.xlsx");
        QByteArray hoja = kHoja;
        // 6 is the length of "</row>", so the run goes right after the first row, between two rows
        // and outside any cell. It belongs to no value and can only matter by its size.
        hoja.insert(hoja.indexOf("</row>") + 6, QByteArray(largo, relleno));
        QVERIFY(escribirZip(ruta, {{QStringLiteral("_rels/.rels"), kRelsPaquete},
                                   {QStringLiteral("xl/workbook.xml"), kLibro},
                                   {QStringLiteral("xl/_rels/workbook.xml.rels"), kRelsLibro},
                                   {QStringLiteral("xl/sharedStrings.xml"), kCadenas},
                                   {QStringLiteral("xl/styles.xml"), kEstilos},
                                   {QStringLiteral("xl/hojas/precios.xml"), hoja}}));
        xl::LimitesLectura limites;
        limites.maxBytesTexto = 64 * 1024;
        QStringList filas;
        const xl::LectorFila lector = [&](int fila, const xl::HojaLeida& celdas) {
            filas << QStringLiteral("%1:%2").arg(fila).arg(celdas.Texto(fila, 0));
            // The answer is always true, so if the reading ends early it is the limit that ended
            // it.
            return true;
        };
        QString error;
        QCOMPARE(xl::LeerFilasPrimeraHoja(ruta, lector, &error, limites), lee);
        if (lee) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(filas, (QStringList{QStringLiteral("6:Nombre Producto"), QStringLiteral("7:Papa "),
                                         QStringLiteral("8:3")}));
        } else {
            // On failure only the message is compared. The first row stands before the long run
            // and may already have been delivered.
            QCOMPARE(error, QStringLiteral("El libro es demasiado grande para leerlo."));
        }
    }

    void referencias()
    {
        // The row comes back in f and the column in c, both from 0. Letters count in base 26 from
        // A = 1: AA is 26 + 1 = 27, so its column is 26. The $ signs of an absolute reference are
        // skipped.
        int f = -1, c = -1;
        QVERIFY(xl::LeerReferencia(u"B7", f, c));
        QCOMPARE(f, 6);
        QCOMPARE(c, 1);
        QVERIFY(xl::LeerReferencia(u"$AA$10", f, c));
        QCOMPARE(f, 9);
        QCOMPARE(c, 26);
        // This is the last cell of an Excel sheet, with 16384 columns and 1048576 rows. XFE1 and
        // A1048577 in the list below are one step past each edge.
        QVERIFY(xl::LeerReferencia(u"XFD1048576", f, c));
        // The rest are an empty text, a missing column or row, row 0 when rows start at 1, a
        // letter outside A to Z, and characters left over after the number.
        for (const char16_t* malo : {u"", u"7", u"B", u"B0", u"XFE1", u"A1048577", u"Ñ1", u"B7x"})
            QVERIFY2(!xl::LeerReferencia(malo, f, c), qPrintable(QString::fromUtf16(malo)));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included at the
// end for its slots to be known to Qt.
TEBRIN_TEST(TestWorkbook)
#include "tst_workbook.moc"
