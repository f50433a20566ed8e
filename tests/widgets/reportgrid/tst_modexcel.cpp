// The spreadsheet routines: the grid export and the table export read back with the
// program's own reader, the report grid's Excel button end to end, and the product
// import with the sheets it must accept and those it must refuse.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <unistd.h>

#include "Apoyo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookReader.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "widgets/reportgrid/modExcel.h"

using apoyo::Mensajes;
using apoyo::RowSet;

namespace {

// A plain grid of texts: row 0 the titles.
std::unique_ptr<FlexGrid> grilla(const QList<QStringList>& filas)
{
    auto g = std::make_unique<FlexGrid>();
    // The first row fixes the column count, so the callers give rows of equal length. value(0)
    // returns an empty list when there are no rows at all, which makes the grid zero columns wide
    // instead of reading out of range.
    g->setCols(int(filas.value(0).size()));
    g->setRows(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r)
        for (int c = 0; c < filas[r].size(); ++c) g->setTextMatrix(r, c, filas[r][c]);
    return g;
}

// The sheet's texts of one row, columns 0 to n - 1.
QStringList filaHoja(const xl::HojaLeida& h, int fila, int n)
{
    QStringList r;
    // A cell absent from the sheet must read as an empty text here; QCOMPARE treats a null QString
    // and an empty one as equal, so the expected lists can use either.
    for (int c = 0; c < n; ++c) r.append(h.Texto(fila, c));
    return r;
}

// A workbook with the given rows from sheet row 1 (row index 0).
void escribirLibro(const QString& ruta, const QMap<int, QStringList>& filas)
{
    xl::Libro libro;
    xl::Hoja& h = libro.AgregarHoja();
    // The map keys are zero-based sheet rows, so key 6 is sheet row 7, and rows left out of the
    // map stay blank. A null QString leaves its cell unwritten, which is how the tests make a gap
    // in the titles or an empty column A.
    for (auto it = filas.cbegin(); it != filas.cend(); ++it)
        for (int c = 0; c < it->size(); ++c)
            if (!it->at(c).isNull()) h.ValorTipado(it.key(), c, it->at(c));
    QString error;
    // QVERIFY2 returns from this helper only. After a failed save the test is marked as failed,
    // but the calling function goes on to its next line.
    QVERIFY2(libro.Guardar(ruta, &error), qPrintable(error));
}

// A copy of the workbook at `origen` whose first sheet holds `cuantos` blanks right after
// its first "</row>": a file small on disk that unpacks into one long run between two
// marks. The sheet is written a piece at a time.
bool conBlancos(const QString& origen, const QString& destino, qint64 cuantos)
{
    unzFile entrada = unzOpen64(QFile::encodeName(origen).constData());
    zipFile salida = zipOpen64(QFile::encodeName(destino).constData(), APPEND_STATUS_CREATE);
    bool bien = entrada && salida;
    // If either archive did not open, the loop starts at UNZ_EOF and copies nothing. Each pass
    // copies one entry under its own name and in the same order, and the first write that fails
    // ends the loop.
    for (int r = bien ? unzGoToFirstFile(entrada) : UNZ_EOF; bien && r == UNZ_OK; r = unzGoToNextFile(entrada)) {
        char nombre[256];
        if (unzGetCurrentFileInfo64(entrada, nullptr, nombre, sizeof nombre, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(entrada) != UNZ_OK)
            return false;
        QByteArray datos;
        char buf[65536];
        // unzReadCurrentFile gives the bytes read and 0 at the end of the entry, so the entry is
        // gathered whole in memory. That is affordable because the base workbook is small; only
        // the added blanks are large, and they are never held at once.
        for (int n; (n = unzReadCurrentFile(entrada, buf, sizeof buf)) > 0;) datos.append(buf, n);
        unzCloseCurrentFile(entrada);
        zip_fileinfo info{};
        // The last argument asks for 64-bit sizes in the entry's header, so its unpacked length is
        // not bound to 32 bits. The fastest compression level is enough, since a run of equal
        // bytes shrinks well at any level.
        bien = zipOpenNewFileInZip64(salida, nombre, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_SPEED, 1) ==
               ZIP_OK;
        // Once a write fails, bien stays false and the later calls write nothing, so the steps
        // below need no checks of their own.
        auto escribir = [&](const char* d, qint64 n) {
            bien = bien && zipWriteInFileInZip(salida, d, unsigned(n)) == ZIP_OK;
        };
        // The 6 is the length of "</row>", which puts the cut just after the mark: a mark at
        // offset 900 gives a cut at 906. Entries other than the first sheet get 0, so they skip
        // the blanks and are copied whole by the last write.
        const qsizetype corte = qstrcmp(nombre, "xl/worksheets/sheet1.xml") == 0 ? datos.indexOf("</row>") + 6 : 0;
        if (corte > 0) {
            escribir(datos.constData(), corte);
            const QByteArray blancos(1 << 20, ' ');
            // One block of 1 MB is written again and again, and the last piece is cut to what
            // remains. For 4 MB the loop runs four times with falta at 4, 3, 2 and 1 MB.
            for (qint64 falta = cuantos; falta > 0; falta -= blancos.size())
                escribir(blancos.constData(), std::min<qint64>(falta, blancos.size()));
        }
        escribir(datos.constData() + corte, datos.size() - corte);
        // The close stands before "&& bien" so that it runs even after a failed write; the other
        // way round, the short circuit would leave the entry open.
        bien = zipCloseFileInZip(salida) == ZIP_OK && bien;
    }
    if (entrada) unzClose(entrada);
    // zipClose writes the archive's central directory, without which the copy could not be opened.
    // It is called before bien is looked at, so an opened output is closed also when the copy
    // failed.
    return salida && zipClose(salida, nullptr) == ZIP_OK && bien;
}

QStringList campos(const ado::Recordset& rs)
{
    QStringList r;
    for (int i = 0; i < rs.FieldCount(); ++i) r.append(rs.Fields(i).Name());
    return r;
}

// Walks the whole row set and leaves it past the last record, so a caller that cares about the
// current position must check it before, or move again after. An empty set returns early, before
// any move. A null value turns into an empty text through toString().
QList<QStringList> registros(ado::Recordset& rs)
{
    QList<QStringList> r;
    if (rs.RecordCount() == 0) return r;
    rs.MoveFirst();
    while (!rs.Eof()) {
        QStringList f;
        for (int i = 0; i < rs.FieldCount(); ++i) f.append(rs.Fields(i).Value().toString());
        r.append(f);
        rs.MoveNext();
    }
    return r;
}

// Points the temporary folder at a folder of the test while it lives.
struct CarpetaTemporal {
    QTemporaryDir dir;
    // Members are initialised before the constructor's body runs, so the old value is saved before
    // TMPDIR is replaced. On the way out the destructor's body restores it before dir, as a
    // member, is destroyed and its folder removed.
    QByteArray anterior = qgetenv("TMPDIR");
    CarpetaTemporal() { qputenv("TMPDIR", QFile::encodeName(dir.path())); }
    ~CarpetaTemporal()
    {
        // qgetenv gives an empty array both for a variable that is unset and for one that is set
        // but empty; both end up unset.
        if (anterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", anterior);
    }
};

}  // namespace

// Each slot builds its own grid or workbook in a temporary folder, calls modExcel directly or
// through the report grid, and reads the result back with xl::LeerPrimeraHoja or the import
// itself. Rows and columns in the checks are zero-based, so row index 6 is sheet row 7. What the
// tests share is the set of program globals that init() puts back before each one.
class TestModExcel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. The globals outlive a
    // test: exportarTablaCasos changes the operating mode and exportarGrilla the account text, and
    // without this reset the outcome would depend on the order of the tests.
    void init()
    {
        gNombreEstablecimiento = QStringLiteral("Restaurante La Fonda");
        gNumeroIdentificacion = QStringLiteral("900.123.456-7");
        gDireccion = QStringLiteral("Calle 10 # 5-20");
        gTelefono1 = QStringLiteral("6012345");
        gModoFuncionamiento = 0;
        gTextoCuentaAuxiliar.clear();
    }

    // The table export: establishment block and title over the first visible column,
    // titles on row 7, typed records from row 8, the table "Tabla2", hidden columns,
    // frozen panes, print titles and the page header.
    void exportarTabla()
    {
        QTemporaryDir dir;
        QString ruta = dir.filePath(QStringLiteral("tabla.xlsx"));
        auto g = grilla({{QString(), QStringLiteral("Producto"), QStringLiteral("Fecha"),
                          QStringLiteral("Hora"), QStringLiteral("Precio")},
                         {QStringLiteral("1"), QStringLiteral("a=b"), QStringLiteral("25/12/2021"),
                          QStringLiteral("12:30"), QStringLiteral("1.500")},
                         {QStringLiteral("2"), QStringLiteral("Papa"), QString(), QString(),
                          QStringLiteral("$ 2.000,50")}});
        g->setColWidth(0, 0);
        // A column need not have width 0 to count as hidden: this 9 also comes back hidden below,
        // as does the 5 in exportarGrilla.
        g->setColWidth(2, 9);
        QString titulo = QStringLiteral("Lista de costos & gastos");
        QProgressBar barra;
        QVERIFY(modExcel::ExportarTablaExcel(ruta, *g, titulo, false, &barra));
        QCOMPARE(barra.maximum(), 5);

        xl::HojaLeida h;
        QString error;
        QVERIFY2(xl::LeerPrimeraHoja(ruta, h, &error), qPrintable(error));
        // The block stands in column B, the first column not hidden.
        QCOMPARE(h.Texto(0, 1), QStringLiteral("RESTAURANTE LA FONDA"));
        QCOMPARE(h.Texto(1, 1), QStringLiteral("NIT: 900.123.456-7"));
        QCOMPARE(h.Texto(2, 1), QStringLiteral("CALLE 10 # 5-20"));
        QCOMPARE(h.Texto(3, 1), QStringLiteral("TELEFONO: 6012345"));
        QCOMPARE(h.Texto(5, 1), QStringLiteral("LISTA DE COSTOS & GASTOS"));
        QCOMPARE(h.Estilo(5, 1).tamano, 16.0);
        QVERIFY(h.Estilo(5, 1).negrita);
        QCOMPARE(h.Estilo(0, 1).tamano, 9.0);
        QCOMPARE(h.Texto(0, 0), QString());
        // Titles (the empty one named as Excel names it) and records.
        QCOMPARE(filaHoja(h, 6, 5),
                 (QStringList{QStringLiteral("Columna1"), QStringLiteral("Producto"), QStringLiteral("Fecha"),
                              QStringLiteral("Hora"), QStringLiteral("Precio")}));
        // Texts are converted on the way out. The "=" of "a=b" becomes a dot, and numbers are read
        // with a dot for thousands and a comma for decimals: "1.500" is stored as 1500 and "$
        // 2.000,50" as 2000.5, which the reader shows as "2000,5".
        QCOMPARE(filaHoja(h, 7, 5),
                 (QStringList{QStringLiteral("1"), QStringLiteral("a.b"), QStringLiteral("25/12/2021"),
                              QStringLiteral("12:30"), QStringLiteral("1500")}));
        QCOMPARE(h.Celda(7, 4)->tipo, xl::CeldaLeida::Numero);
        QCOMPARE(h.Fecha(7, 2), QDateTime(QDate(2021, 12, 25), QTime(0, 0)));
        QCOMPARE(h.Fecha(7, 3).time(), QTime(12, 30));
        // A time alone is stored as a fraction of a day: 12:30 is 12.5 / 24, about 0.52. A value
        // of 1 or more would mean that a date had been mixed in.
        QVERIFY(h.Celda(7, 3)->numero < 1);
        QCOMPARE(h.Texto(8, 4), QStringLiteral("2000,5"));
        QCOMPARE(h.Estilo(7, 1).tamano, 9.0);
        QCOMPARE(h.tablas.size(), 1);
        QCOMPARE(h.tablas[0].nombre, QStringLiteral("Tabla2"));
        QCOMPARE(h.tablas[0].estilo, QStringLiteral("TableStyleLight9"));
        // The range reads first row, first column, last row, last column, all zero-based and
        // inclusive: the titles in row 6, two records in rows 7 and 8, and columns 0 to 4. The
        // hidden columns belong to the table too.
        QCOMPARE(h.tablas[0].rango, (xl::RangoLeido{6, 0, 8, 4}));
        QVERIFY(h.ColumnaOculta(0));
        QVERIFY(h.ColumnaOculta(2));
        QVERIFY(!h.ColumnaOculta(1) && !h.ColumnaOculta(3) && !h.ColumnaOculta(4));
        QVERIFY(h.panelesInmovilizados);
        // The first row that scrolls is index 7, the first record, so the establishment block and
        // the titles stay in view.
        QCOMPARE(h.panelFila, 7);
        QCOMPARE(h.panelColumna, 1);
        QVERIFY2(h.titulosImpresion.contains(QStringLiteral("$1:$7")) &&
                     h.titulosImpresion.contains(QStringLiteral("$B:$B")),
                 qPrintable(h.titulosImpresion));
        // In a page header "&" opens a code, such as &L for the left part and &P for the page
        // number, so an ampersand of the title has to be doubled to print as one. The cell above
        // keeps a single "&", and unlike the cell the header keeps the title's own case.
        QCOMPARE(h.encabezado, QStringLiteral("&LAuxiliar Lista de costos && gastos&RPagina &P"));
        QVERIFY(h.horizontal);
    }

    // "Valor..." columns are formulas only in operating mode 4 (and "valor" never);
    // a grid of titles alone gives a table over rows 7 and 8; the bar never passes 5.
    void exportarTablaCasos()
    {
        QTemporaryDir dir;
        auto g = grilla({{QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Costo"),
                          QStringLiteral("Total"), QStringLiteral("Valor Unit"), QStringLiteral("valor")},
                         {QStringLiteral("Papa"), QStringLiteral("4"), QStringLiteral("1"),
                          QStringLiteral("100"), QStringLiteral("9"), QStringLiteral("9")}});
        QString titulo = QStringLiteral("Costos");
        QProgressBar barra;
        QList<int> valores;
        connect(&barra, &QProgressBar::valueChanged, this, [&](int v) { valores.append(v); });
        gModoFuncionamiento = 4;
        QString ruta = dir.filePath(QStringLiteral("modo4.xlsx"));
        QVERIFY(modExcel::ExportarTablaExcel(ruta, *g, titulo, false, &barra));
        // The emptiness check comes first because max_element on an empty list returns end(),
        // which must not be dereferenced.
        QVERIFY(!valores.isEmpty() && *std::max_element(valores.begin(), valores.end()) <= 5);
        xl::HojaLeida h;
        QVERIFY(xl::LeerPrimeraHoja(ruta, h));
        // Cached results of formulas come back as numbers; the text "9" would too, so the
        // formula shows in the file itself.
        QVERIFY(h.Celda(7, 4));
        QCOMPARE(h.Texto(7, 5), QStringLiteral("9"));
        {
            // unzip -p prints the raw sheet XML to the standard output. Where the program is not
            // installed, waitForFinished returns false and only this check is left out; the rest
            // of the test still runs.
            QProcess unzip;
            unzip.start(QStringLiteral("unzip"),
                        {QStringLiteral("-p"), ruta, QStringLiteral("xl/worksheets/sheet1.xml")});
            if (unzip.waitForFinished(10000) && unzip.exitCode() == 0) {
                const QByteArray xml = unzip.readAllStandardOutput();
                // Row 8 is the first record and D the "Total" column, so the formula of "Valor
                // Unit" divides the first total by the total of its own row, with 0 when that is
                // 0. The single "<f>" in the sheet shows that the lower-case "valor" column stayed
                // a plain value.
                QVERIFY2(xml.contains("<f>IF(D8=0,0,$D$8/D8)</f>"), xml.constData());
                QCOMPARE(xml.count("<f>"), 1);
            }
        }
        // The same grid in mode 0: "Valor Unit" must now keep the grid's own 9 instead of a
        // formula.
        gModoFuncionamiento = 0;
        ruta = dir.filePath(QStringLiteral("modo0.xlsx"));
        QVERIFY(modExcel::ExportarTablaExcel(ruta, *g, titulo, false, nullptr));
        QVERIFY(xl::LeerPrimeraHoja(ruta, h));
        QCOMPARE(h.Texto(7, 4), QStringLiteral("9"));

        auto soloTitulos = grilla({{QStringLiteral("A"), QStringLiteral("B")}});
        ruta = dir.filePath(QStringLiteral("titulos.xlsx"));
        QVERIFY(modExcel::ExportarTablaExcel(ruta, *soloTitulos, titulo, false, &barra));
        QVERIFY(xl::LeerPrimeraHoja(ruta, h));
        // An Excel table needs at least one row under its titles, so the range takes in the blank
        // row index 7 although the grid has no records. value(0) gives a default entry if no table
        // was read, so the comparison fails cleanly instead of indexing an empty list.
        QCOMPARE(h.tablas.value(0).rango, (xl::RangoLeido{6, 0, 7, 1}));
        QCOMPARE(h.Texto(0, 0), QStringLiteral("RESTAURANTE LA FONDA"));  // column A visible here
    }

    // A failure is told and the result is false; nothing is left at the path.
    void exportarTablaFallida()
    {
        Mensajes m;
        QTemporaryDir dir;
        // The folder "no-existe" is never created, so the save has nowhere to write.
        QString ruta = dir.filePath(QStringLiteral("no-existe/tabla.xlsx"));
        auto g = grilla({{QStringLiteral("A")}, {QStringLiteral("1")}});
        QString titulo;
        QVERIFY(!modExcel::ExportarTablaExcel(ruta, *g, titulo, false, nullptr));
        QCOMPARE(m.cajas.size(), 1);
        QVERIFY(m.cajas[0].texto.startsWith(QStringLiteral("No se pudo exportar a Excel")));
        // The mask keeps only the icon part of the message box flags, so the check does not depend
        // on which buttons the box offers.
        QCOMPARE(m.cajas[0].botones & 0x70, int(ui::vbCritical));
        QVERIFY(!QFile::exists(ruta));
    }

    // The grid export: three header lines with merged labels, the account text, the
    // header row on row 5 and the last row marked with a double line.
    void exportarGrilla()
    {
        TestDb db;
        DAO_XX0100 ajustes;
        // The heading of this export comes from the stored settings and not from the globals: the
        // sheet must show "La Fonda", while init() set the global name to "Restaurante La Fonda".
        ajustes.setVariable(QStringLiteral("Nombre Establecimiento"), QStringLiteral("La Fonda"));
        ajustes.setVariable(QStringLiteral("Actividad Economica"), QStringLiteral("Restaurante"));
        ajustes.setVariable(QStringLiteral("Numero Identificacion"), QStringLiteral("900123"));
        gTextoCuentaAuxiliar = QStringLiteral("1105  CAJA  ");
        QTemporaryDir dir;
        QString ruta = dir.filePath(QStringLiteral("grilla.xlsx"));
        auto g = grilla({{QStringLiteral("Cuenta"), QStringLiteral("Oculta"), QStringLiteral("Valor")},
                         {QStringLiteral("Caja"), QStringLiteral("x"), QStringLiteral("1.000")},
                         {QStringLiteral("=SUMA"), QStringLiteral("y"), QStringLiteral("2000")}});
        g->setColWidth(1, 5);
        QString titulo = QStringLiteral("Libro auxiliar");
        QVERIFY(modExcel::ExportarGrillaExcel(ruta, *g, titulo, true));
        xl::HojaLeida h;
        QVERIFY(xl::LeerPrimeraHoja(ruta, h));
        QCOMPARE(h.Texto(0, 0), QStringLiteral("Nombre Establecimiento: "));
        QCOMPARE(h.Texto(0, 3), QStringLiteral("La Fonda"));
        QCOMPARE(h.Texto(1, 3), QStringLiteral("Restaurante"));
        QCOMPARE(h.Texto(2, 0), QStringLiteral("Tipo Identificacion: "));
        QCOMPARE(h.Texto(2, 3), QStringLiteral("900123"));
        QCOMPARE(h.Texto(3, 0), QStringLiteral("1105  CAJA  "));
        QVERIFY(h.Estilo(0, 0).negrita && h.Estilo(0, 0).cursiva);
        QCOMPARE(h.Estilo(0, 0).tamano, 12.0);
        // Each label is merged over columns 0 to 2, which is why its value is looked for in column
        // 3. The account text on row 3 is merged over two columns only.
        QVERIFY(h.combinadas.contains(xl::RangoLeido{0, 0, 0, 2}));
        QVERIFY(h.combinadas.contains(xl::RangoLeido{3, 0, 3, 1}));
        QCOMPARE(filaHoja(h, 4, 3),
                 (QStringList{QStringLiteral("Cuenta"), QStringLiteral("Oculta"), QStringLiteral("Valor")}));
        QCOMPARE(h.Estilo(4, 0).bordeInferior, QStringLiteral("double"));
        QCOMPARE(h.Estilo(4, 0).tamano, 9.0);
        QCOMPARE(filaHoja(h, 5, 3),
                 (QStringList{QStringLiteral("Caja"), QStringLiteral("x"), QStringLiteral("1000")}));
        QCOMPARE(h.Texto(6, 0), QStringLiteral("=SUMA"));  // a text, never a formula
        // Only the header row and the last row carry the double line; the record between them must
        // have no bottom border.
        QCOMPARE(h.Estilo(5, 0).bordeInferior, QString());
        QCOMPARE(h.Estilo(6, 2).bordeInferior, QStringLiteral("double"));
        QVERIFY(h.Estilo(6, 2).negrita);
        QCOMPARE(h.Estilo(6, 2).tamano, 8.0);
        QVERIFY(h.ColumnaOculta(1));
        QVERIFY(h.titulosImpresion.contains(QStringLiteral("$5:$5")));
        QCOMPARE(h.encabezado, QStringLiteral("&LAuxiliar Libro auxiliar&RPagina &P"));
        QVERIFY(h.horizontal);
        QVERIFY(h.tablas.isEmpty());

        // A failure reaches the caller as an error.
        QString malo = dir.filePath(QStringLiteral("no-existe/grilla.xlsx"));
        bool fallo = false;
        try {
            // Unlike ExportarTablaExcel, which shows a message and returns false, this export
            // throws. A caller has to catch vb::Error, here with number 1004 and a description
            // that is not empty.
            modExcel::ExportarGrillaExcel(malo, *g, titulo);
        } catch (const vb::Error& e) {
            fallo = e.Number() == 1004 && !e.Description().isEmpty();
        }
        QVERIFY(fallo);
    }

    // The Excel button of a filtered report grid: the screen may set the title; the
    // shown rows go to the temporary folder under the default name; the file is opened
    // only after it is whole, and read back it is the table the price list reads.
    void botonExcelDeLaGrilla()
    {
        Mensajes m;
        CarpetaTemporal tmp;
        FlexGridReport g;
        ado::Recordset rs =
            RowSet({QStringLiteral("CodigoAB"), QStringLiteral("Nombre Producto"), QStringLiteral("Precio")},
                   {{QStringLiteral("P01"), QStringLiteral("PAPA CRIOLLA"), 1500.0},
                    {QStringLiteral("P02"), QStringLiteral("ARROZ"), 3200.0},
                    {QStringLiteral("P03"), QStringLiteral("PAPA PASTUSA"), 1800.5}});
        g.CargarTabla(rs);
        // The filter leaves P01 and P03. Column 0 keeps the numbers given before filtering, so the
        // exported rows are numbered 1 and 3, with no renumbering.
        g.Filtrar(QStringLiteral("papa"), QStringLiteral("Nombre Producto"));
        int exportar = 0;
        // The connection is kept so that it can be cut later. The handler counts the signals and
        // checks that the title arrives empty, so that the grid has to fall back on its default
        // name.
        auto conexion = connect(&g, &FlexGridReport::Exportar, this, [&](QString& nombre) {
            ++exportar;
            QVERIFY(nombre.isEmpty());
        });
        // Taken before the click so that it can serve as a lower bound: the file is named at the
        // same moment or later, and its name also carries the ".xlsx" ending, so as text it does
        // not sort before this one.
        const QString antes = FlexGridReport::NombreExportacionPorDefecto();
        g.cmdExcel->click();
        QCOMPARE(exportar, 1);
        QVERIFY(g.NombreArchivo.startsWith(QStringLiteral("Reporte TebrinPOS ")));
        QCOMPARE(g.NombreArchivo.size(), QStringLiteral("Reporte TebrinPOS 123456").size());
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Datos totalmente exportados")});
        QCOMPARE(m.cajas[0].titulo, QStringLiteral("Proceso completo"));
        QCOMPARE(m.abiertos.size(), 1);
        const QString ruta = m.abiertos[0];
        // In the program's own folder of the temporary folder, for its account only.
        QCOMPARE(QFileInfo(ruta).absolutePath(),
                 QFileInfo(tmp.dir.path()).absoluteFilePath() + QStringLiteral("/TebrinPOS-") +
                     QString::number(::geteuid()));
        QCOMPARE(QFileInfo(ruta).absolutePath(), Utilidades::CarpetaPrivada());
        // In Qt's permission bits the two low hex digits are those of the group and of others, so
        // the folder must grant them nothing. The 0x0177 used for the file adds the user's execute
        // bit, so the file must not be executable either.
        QCOMPARE(QFile::permissions(QFileInfo(ruta).absolutePath()) & 0x0077, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(ruta) & 0x0177, QFileDevice::Permissions());
        QVERIFY(QFileInfo(ruta).fileName().startsWith(QStringLiteral("Reporte TebrinPOS ")));
        QVERIFY(QFileInfo(ruta).fileName().endsWith(QStringLiteral(".xlsx")));
        QVERIFY(QFileInfo(ruta).fileName() >= antes);
        QVERIFY(!g.BarraProgreso->isVisible());

        xl::HojaLeida h;
        QVERIFY(xl::LeerPrimeraHoja(ruta, h));
        QCOMPARE(h.Texto(5, 1), g.NombreArchivo.toUpper());
        QCOMPARE(filaHoja(h, 6, 4),
                 (QStringList{QStringLiteral("Columna1"), QStringLiteral("CodigoAB"),
                              QStringLiteral("Nombre Producto"), QStringLiteral("Precio")}));
        QCOMPARE(filaHoja(h, 7, 4), (QStringList{QStringLiteral("1"), QStringLiteral("P01"),
                                                 QStringLiteral("PAPA CRIOLLA"), QStringLiteral("1500")}));
        QCOMPARE(filaHoja(h, 8, 4), (QStringList{QStringLiteral("3"), QStringLiteral("P03"),
                                                 QStringLiteral("PAPA PASTUSA"), QStringLiteral("1800,5")}));
        QCOMPARE(h.Texto(9, 1), QString());
        // Titles and two records only: the row that was filtered out is neither exported nor left
        // as a blank row inside the table.
        QCOMPARE(h.tablas.value(0).rango, (xl::RangoLeido{6, 0, 8, 3}));
        QVERIFY(h.ColumnaOculta(0));
        QCOMPARE(h.panelFila, 7);
        QCOMPARE(h.panelColumna, 1);

        // The same grid read back as a price list: the same texts.
        QString rutaImportar = ruta;
        ado::Recordset leido = modExcel::ImportarProductosExcel(rutaImportar, nullptr);
        QCOMPARE(campos(leido), (QStringList{QStringLiteral("Columna1"), QStringLiteral("CodigoAB"),
                                             QStringLiteral("Nombre Producto"), QStringLiteral("Precio")}));
        QList<QStringList> esperado;
        // Row 0 is skipped because the import returns the titles as field names. Column 0 is
        // compared too: it is hidden in the sheet, but its cells are written and read back.
        for (int r = 1; r < g.TablaConsulta->Rows(); ++r) {
            QStringList f;
            for (int c = 0; c < g.TablaConsulta->Cols(); ++c) f.append(g.TablaConsulta->TextMatrix(r, c));
            esperado.append(f);
        }
        QCOMPARE(registros(leido), esperado);
        // registros() has left the set past its end, so it must be moved back to a record before a
        // field is read. The lower-case "precio" finds the field "Precio": field names are matched
        // without regard to case.
        leido.MoveLast();
        QCOMPARE(leido.Fields(QStringLiteral("precio")).Value().toString(), QStringLiteral("1800,5"));

        // A screen that sets the title keeps the default file name; a failed export says
        // so once and opens nothing.
        disconnect(conexion);
        connect(&g, &FlexGridReport::Exportar, this,
                [](QString& nombre) { nombre = QStringLiteral("Lista de costos"); });
        m.cajas.clear();
        m.abiertos.clear();
        QString url;
        // An empty path asks the grid to choose one, and the chosen path comes back through the
        // argument. The title set by the screen goes into NombreArchivo but does not change the
        // name of the file.
        g.ExportarExcel(url);
        QCOMPARE(g.NombreArchivo, QStringLiteral("Lista de costos"));
        QVERIFY(QFileInfo(url).fileName().startsWith(QStringLiteral("Reporte TebrinPOS ")));
        QCOMPARE(m.abiertos, QStringList{url});
        m.cajas.clear();
        m.abiertos.clear();
        // A path that is not empty is used as given, so the missing folder makes this export fail.
        // The bar must then be hidden and back at 0, ready for the next export.
        QString mala = tmp.dir.filePath(QStringLiteral("falta/x.xlsx"));
        g.ExportarExcel(mala);
        QCOMPARE(m.cajas.size(), 1);
        QVERIFY(m.cajas[0].texto.startsWith(QStringLiteral("No se pudo exportar a Excel")));
        QVERIFY(m.abiertos.isEmpty());
        QVERIFY(!g.BarraProgreso->isVisible());
        QCOMPARE(g.BarraProgreso->value(), 0);
    }

    // The workbook the export writes opens in the spreadsheet program (when installed)
    // and prints: LibreOffice turns it into a PDF. TEBRIN_SALIDA_PDF names a folder
    // where the PDF is kept, for whoever wants to look at the page.
    void seAbreEnLibreOffice()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
        if (soffice.isEmpty()) QSKIP("LibreOffice no está instalado");
        QTemporaryDir dir;
        QString ruta = dir.filePath(QStringLiteral("ver.xlsx"));
        QList<QStringList> filas{{QString(), QStringLiteral("Producto"), QStringLiteral("Fecha"),
                                  QStringLiteral("Hora"), QStringLiteral("Precio"), QStringLiteral("Vende")}};
        // The day is i % 28 + 1, padded to two digits, so it stays between 01 and 28 and is valid
        // in any month: i = 27 gives 28 and i = 28 gives 01. Every third record leaves "Vende"
        // empty; the others hold a text that begins with line breaks.
        for (int i = 1; i <= 40; ++i)
            filas.append({QString::number(i), QStringLiteral("Producto número %1").arg(i),
                          QStringLiteral("%1/03/2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                          QStringLiteral("12:30"), QStringLiteral("%1.500").arg(i),
                          i % 3 ? QStringLiteral("\r\n\r\n(v)") : QString()});
        auto g = grilla(filas);
        g->setColWidth(0, 0);
        QString titulo = QStringLiteral("Lista de precios");
        QVERIFY(modExcel::ExportarTablaExcel(ruta, *g, titulo, false, nullptr));
        QProcess p;
        p.setWorkingDirectory(dir.path());
        // The profile inside the test's folder keeps this run apart from the user's own settings
        // and from an instance that may already be open, which could otherwise take over the
        // request.
        p.start(soffice,
                {QStringLiteral("--headless"),
                 QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("perfil")),
                 QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                 dir.path(), ruta});
        QVERIFY(p.waitForFinished(180000));
        const QString pdf = dir.filePath(QStringLiteral("ver.pdf"));
        // QFileInfo::size() is 0 for a file that does not exist, so this also fails when no PDF
        // was produced.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        const QString salida = qEnvironmentVariable("TEBRIN_SALIDA_PDF");
        if (!salida.isEmpty()) {
            // QFile::copy does not overwrite an existing file, so the result of an earlier run has
            // to be removed first.
            QFile::remove(QDir(salida).filePath(QStringLiteral("ver.pdf")));
            QFile::copy(pdf, QDir(salida).filePath(QStringLiteral("ver.pdf")));
            QFile::remove(QDir(salida).filePath(QStringLiteral("ver.xlsx")));
            QFile::copy(ruta, QDir(salida).filePath(QStringLiteral("ver.xlsx")));
        }
    }

    // Titles from A7 to the first empty one; records from row 8 while A or B holds
    // something; every value a trimmed text.
    void importar()
    {
        Mensajes m;
        QTemporaryDir dir;
        QString ruta = dir.filePath(QStringLiteral("precios.xlsx"));
        QMap<int, QStringList> filas;
        filas[0] = {QStringLiteral("no es un título")};
        // The null sixth title leaves F7 empty and ends the titles there: "Sobra" in G7 and the
        // "x" under it must not appear in the result.
        filas[6] = {QStringLiteral("CodigoAB"), QStringLiteral("Nombre Producto"), QStringLiteral("Precio"),
                    QStringLiteral("Negocio"),  QStringLiteral("Categoria"),       QString(),
                    QStringLiteral("Sobra")};
        filas[7] = {QStringLiteral("P01"),      QStringLiteral("  Papa criolla  "),
                    QStringLiteral("1500"),     QString(),
                    QStringLiteral("Verduras"), QString(),
                    QStringLiteral("x")};
        filas[8] = {QString(), QStringLiteral("Sin código"), QStringLiteral("12:30")};
        // A and B are both empty here, which ends the reading even though C holds a text. The
        // filled row after it must therefore not be read. The row before, with only A empty, still
        // counts as a record.
        filas[9] = {QString(), QString(), QStringLiteral("ignorado: A y B vacías")};
        filas[10] = {QStringLiteral("P99"), QStringLiteral("después del final")};
        escribirLibro(ruta, filas);
        QProgressBar barra;
        ado::Recordset rs = modExcel::ImportarProductosExcel(ruta, &barra);
        QVERIFY(m.cajas.isEmpty());
        QCOMPARE(campos(rs), (QStringList{QStringLiteral("CodigoAB"), QStringLiteral("Nombre Producto"),
                                          QStringLiteral("Precio"), QStringLiteral("Negocio"),
                                          QStringLiteral("Categoria")}));
        QCOMPARE(rs.Fields(0).Type(), ado::adVarChar);
        QCOMPARE(rs.Fields(0).DefinedSize(), 255);
        QCOMPARE(rs.RecordCount(), 2);
        // This has to be checked before registros(), which moves through the set.
        QCOMPARE(rs.AbsolutePosition(), 2);  // left on the last record added
        QCOMPARE(registros(rs),
                 (QList<QStringList>{{QStringLiteral("P01"), QStringLiteral("Papa criolla"),
                                      QStringLiteral("1500"), QString(), QStringLiteral("Verduras")},
                                     {QString(), QStringLiteral("Sin código"), QStringLiteral("12:30"),
                                      QString(), QString()}}));
        // The bar's range is the number of records imported, not the number of rows in the sheet.
        // With two records no progress step is reached, so the bar is never shown.
        QCOMPARE(barra.maximum(), 2);
        QVERIFY(!barra.isVisible());
    }

    // The bar shows and moves every 50 sheet rows: 41 at row 50 and 91 at row 100.
    void importarProgreso()
    {
        QTemporaryDir dir;
        QString ruta = dir.filePath(QStringLiteral("largo.xlsx"));
        QMap<int, QStringList> filas;
        filas[6] = {QStringLiteral("CodigoAB"), QStringLiteral("Nombre Producto")};
        for (int i = 0; i < 120; ++i)
            filas[7 + i] = {QStringLiteral("C%1").arg(i), QStringLiteral("Producto %1").arg(i)};
        escribirLibro(ruta, filas);
        QWidget contenedor;
        QProgressBar barra(&contenedor);
        // Hiding the bar explicitly keeps it hidden when its parent is shown, so being visible at
        // the end proves that the import showed it. The parent must be on screen because
        // isVisible() is false under a hidden one.
        barra.setVisible(false);
        contenedor.show();
        QList<int> valores;
        connect(&barra, &QProgressBar::valueChanged, this, [&](int v) { valores.append(v); });
        ado::Recordset rs = modExcel::ImportarProductosExcel(ruta, &barra);
        QCOMPARE(rs.RecordCount(), 120);
        QCOMPARE(barra.maximum(), 120);
        // The 120 records fill sheet rows 8 to 127, so the steps at rows 50 and 100 are met and
        // the one at 150 is not. The value is the sheet row minus 9: 50 gives 41 and 100 gives 91.
        // A new QProgressBar starts at -1, so setting it to 0 also sends a signal.
        QCOMPARE(valores, (QList<int>{0, 41, 91}));
        QVERIFY(barra.isVisible());
    }

    // A file that is no workbook, a damaged one, one without titles, a repeated title, a
    // value too long or too many rows: a Spanish message and an empty row set.
    void importarRechazado_data()
    {
        // The number picks the branch of the switch that builds the bad file, and the text is a
        // piece that the message must contain. Case 0 has no branch of its own, so no file is
        // written for it.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no existe") << 0 << "no existe";
        QTest::newRow("texto") << 1 << "no es un libro de Excel";
        QTest::newRow("dañado") << 2 << "no es un libro de Excel";
        QTest::newRow("sin titulos") << 3 << "fila 7";
        QTest::newRow("titulo repetido") << 4 << "repetido";
        QTest::newRow("valor largo") << 5 << "255";
        QTest::newRow("demasiadas filas") << 6 << "demasiadas filas";
        // 16,384 titles over 32,759 one-cell rows: a small file that would need gigabytes
        // as a row set.
        QTest::newRow("todas las columnas") << 7 << "más de 255 columnas";
        QTest::newRow("demasiados valores") << 8 << "hasta 1.000.000 valores";
    }
    void importarRechazado()
    {
        QFETCH(int, caso);
        QFETCH(QString, mensaje);
        Mensajes m;
        QTemporaryDir dir;
        QString ruta = dir.filePath(QStringLiteral("malo.xlsx"));
        QMap<int, QStringList> filas;
        switch (caso) {
            case 1: {
                QFile f(ruta);
                QVERIFY(f.open(QIODevice::WriteOnly));
                // Plain text under an .xlsx name: the content must decide, not the extension.
                f.write("CodigoAB;Precio\r\nP01;1500\r\n");
                break;
            }
            case 2: {
                filas[6] = {QStringLiteral("CodigoAB"), QStringLiteral("Precio")};
                // Enough records to make the compressed sheet longer than the stretch of bytes
                // altered below.
                for (int i = 0; i < 400; ++i)
                    filas[7 + i] = {QStringLiteral("C%1").arg(i), QStringLiteral("%1").arg(i)};
                escribirLibro(ruta, filas);
                QFile f(ruta);
                QVERIFY(f.open(QIODevice::ReadWrite));
                QByteArray todo = f.readAll();
                // Bytes of the sheet's compressed data, right after its local header.
                const qsizetype desde = todo.indexOf("xl/worksheets/sheet1.xml") + 100;
                // indexOf gives -1 when the name is not found, which would make desde 99, so this
                // check stops the test before the wrong bytes are altered.
                QVERIFY(desde > 100);
                // XOR with a value other than zero changes every byte it touches, and the file
                // keeps its length, so the archive's directory still points to the right places
                // and only the sheet's data is broken.
                for (qsizetype i = desde; i < desde + 200 && i < todo.size(); ++i)
                    todo[i] = char(todo[i] ^ 0x5A);
                // readAll() left the position at the end; without going back, the altered copy
                // would be appended after the intact one.
                f.seek(0);
                f.write(todo);
                break;
            }
            case 3:
                // The titles are on sheet row 1, so row 7, where the import looks for them, is
                // empty.
                filas[0] = {QStringLiteral("CodigoAB"), QStringLiteral("Precio")};
                filas[7] = {QStringLiteral("P01"), QStringLiteral("1500")};
                escribirLibro(ruta, filas);
                break;
            case 4:
                // The first and third titles differ only in case and still count as repeated, in
                // line with the way fields are looked up by name.
                filas[6] = {QStringLiteral("Precio"), QStringLiteral("Nombre"), QStringLiteral("PRECIO")};
                filas[7] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
                escribirLibro(ruta, filas);
                break;
            case 5:
                filas[6] = {QStringLiteral("CodigoAB"), QStringLiteral("Nombre")};
                // One character more than the 255 that a field can hold.
                filas[7] = {QStringLiteral("P01"), QString(256, QLatin1Char('x'))};
                escribirLibro(ruta, filas);
                break;
            case 6: {
                filas[6] = {QStringLiteral("CodigoAB")};
                // The "<=" gives kMaxRegistros + 1 records, one too many. importarHastaElLimite
                // uses "<" and must pass, so the two tests fix the limit from both sides.
                for (int r = 7; r <= 7 + modExcel::kMaxRegistros; ++r)
                    filas[r] = {QStringLiteral("%1").arg(r)};
                escribirLibro(ruta, filas);
                break;
            }
            case 7: {
                QStringList todas;
                // 16,384 is the greatest number of columns an Excel sheet can have. The records
                // below stay exactly at the allowed number, so the refusal can only come from the
                // columns.
                for (int c = 0; c < 16384; ++c) todas << QStringLiteral("T%1").arg(c);
                filas[6] = todas;
                for (int r = 7; r < 7 + modExcel::kMaxRegistros; ++r) filas[r] = {QStringLiteral("%1").arg(r)};
                escribirLibro(ruta, filas);
                break;
            }
            case 8: {
                QStringList titulos;
                // Columns and records are each within their own limit here; only their product is
                // too large: 255 x 3,922 = 1,000,110, while one record less would give 999,855.
                // Each record fills a single cell, so the limit counts every field of every record
                // and not just the filled cells.
                for (int c = 0; c < 255; ++c) titulos << QStringLiteral("T%1").arg(c);
                filas[6] = titulos;
                for (int r = 7; r < 7 + 3922; ++r) filas[r] = {QStringLiteral("%1").arg(r)};
                escribirLibro(ruta, filas);
                break;
            }
            default:
                break;
        }
        QProgressBar barra;
        ado::Recordset rs = modExcel::ImportarProductosExcel(ruta, &barra);
        // A refused import returns an open row set without fields, not a missing one, so a caller
        // can ask for its counts without a special case.
        QVERIFY(!rs.isNothing());
        QCOMPARE(rs.State(), ado::adStateOpen);
        QCOMPARE(rs.FieldCount(), 0);
        QCOMPARE(rs.RecordCount(), 0);
        QCOMPARE(m.cajas.size(), 1);
        QVERIFY2(m.cajas[0].texto.contains(mensaje), qPrintable(m.cajas[0].texto));
    }

    // A sheet small on disk whose blanks between two rows unpack past what the import holds
    // at once is refused before anything is kept; fewer blanks import as before.
    void importarConBlancos_data()
    {
        QTest::addColumn<qint64>("blancos");
        QTest::addColumn<bool>("importa");
        QTest::newRow("4 MB") << qint64(4) * 1024 * 1024 << true;
        // The blanks alone pass the limit by 1 MB, so the outcome does not depend on the size of
        // the rest of the sheet.
        QTest::newRow("pasado el limite") << modExcel::kMaxBytesTexto + 1024 * 1024 << false;
    }
    void importarConBlancos()
    {
        QFETCH(qint64, blancos);
        QFETCH(bool, importa);
        Mensajes m;
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("base.xlsx"));
        QMap<int, QStringList> filas;
        filas[6] = {QStringLiteral("CodigoAB"), QStringLiteral("Nombre Producto")};
        filas[7] = {QStringLiteral("P01"), QStringLiteral("Papa criolla")};
        filas[8] = {QStringLiteral("P02"), QStringLiteral("Yuca")};
        escribirLibro(base, filas);
        QString ruta = dir.filePath(QStringLiteral("blancos.xlsx"));
        QVERIFY(conBlancos(base, ruta, blancos));
        // The file on disk stays under 1 MB in both cases, so what sets the refused one apart is
        // its unpacked size.
        QVERIFY(QFileInfo(ruta).size() < 1024 * 1024);
        ado::Recordset rs = modExcel::ImportarProductosExcel(ruta, nullptr);
        if (importa) {
            QVERIFY(m.cajas.isEmpty());
            QCOMPARE(registros(rs), (QList<QStringList>{{QStringLiteral("P01"), QStringLiteral("Papa criolla")},
                                                        {QStringLiteral("P02"), QStringLiteral("Yuca")}}));
        } else {
            QCOMPARE(rs.FieldCount(), 0);
            QCOMPARE(rs.RecordCount(), 0);
            QCOMPARE(m.cajas.size(), 1);
            QCOMPARE(m.cajas[0].texto,
                     QStringLiteral("No se pudo importar el libro: El libro es demasiado grande para leerlo."));
        }
    }

    // Limits are limits, not failures: the last importable row still imports.
    void importarHastaElLimite()
    {
        Mensajes m;
        QTemporaryDir dir;
        QString ruta = dir.filePath(QStringLiteral("limite.xlsx"));
        QMap<int, QStringList> filas;
        filas[6] = {QStringLiteral("CodigoAB")};
        // Exactly kMaxRegistros records, one fewer than the sheet refused in case 6 of
        // importarRechazado.
        for (int r = 7; r < 7 + modExcel::kMaxRegistros; ++r) filas[r] = {QStringLiteral("%1").arg(r)};
        escribirLibro(ruta, filas);
        ado::Recordset rs = modExcel::ImportarProductosExcel(ruta, nullptr);
        QVERIFY(m.cajas.isEmpty());
        QCOMPARE(rs.RecordCount(), modExcel::kMaxRegistros);
    }
};

// A class with Q_OBJECT declared in a .cpp file needs its generated .moc included in that same
// file, after the class, or its meta-object would be missing at link time.
TEBRIN_TEST(TestModExcel)
#include "tst_modexcel.moc"
