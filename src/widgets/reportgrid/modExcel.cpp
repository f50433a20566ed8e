/*
 * Builds workbooks from a grid in two layouts and reads a product workbook back into a row set.
 * ExportarGrillaExcel raises vb::Error when saving fails, while ExportarTablaExcel tells the user
 * about a failure itself and returns false. Both copy the grid column for column, so hidden
 * columns keep their place and are hidden on the sheet too. ImportarProductosExcel reads its file
 * twice, and the titles, the record count and the expected next row link the two passes. Row and
 * column indexes passed to the sheet are 0-based, so index 6 is sheet row 7.
 */
#include "modExcel.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <stdexcept>

#include "foundation/DAO_XX0100.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookReader.h"
#include "AvisosReporte.h"

namespace modExcel {

namespace {

// Excel's error number for a refused operation on a workbook.
constexpr int kErrorLibro = 1004;

// The centre of every exported page's footer.
const QString kPieCentral = QStringLiteral("TebrinPOS");

// A grid column counts as hidden when it is 0 to 9 twips wide.
bool columnaOculta(const FlexGrid& grid, int col)
{
    // A negative width is not taken as hidden; the test covers 0 to 9 only.
    const int ancho = grid.ColWidth(col);
    return ancho >= 0 && ancho <= 9;
}

// The page setup shared by both exports: "Auxiliar " and the title at the left of the
// header, the page number at its right, landscape.
void prepararPagina(xl::Hoja& hoja, const QString& titulo)
{
    // &L and &R choose the left and right header sections and &P is the page number. Title text
    // goes through TextoEncabezado while these codes are written raw.
    hoja.Encabezado(QStringLiteral("&LAuxiliar ") + xl::Hoja::TextoEncabezado(titulo) +
                    QStringLiteral("&RPagina &P"));
    hoja.PiePagina(QStringLiteral("&C") + xl::Hoja::TextoEncabezado(kPieCentral));
    hoja.Horizontal(true);
    hoja.Zoom(100);
}

// Leaves the size alone: the callers set it, so a title cell gets 9 and the marked last data row
// keeps its 8.
void fuenteCabecera(xl::Formato& f)
{
    f.fuente = QStringLiteral("Calibri");
    f.negrita = true;
    f.cursiva = true;
}

void moverBarra(QProgressBar* barra, int valor)
{
    // QProgressBar ignores a value outside its range, so without the clamp a step past the end
    // would be lost instead of leaving the bar full.
    if (barra) barra->setValue(std::clamp(valor, barra->minimum(), barra->maximum()));
}

void avisarFallo(const QString& texto)
{
    AvisosReporte::Mostrar(texto, ui::vbCritical, ui::TituloAplicacion());
}

}  // namespace

void LiberarObjetosExcel(std::unique_ptr<xl::Libro>& libro, xl::Hoja*& hoja)
{
    // The sheet belongs to the workbook, so the plain pointer is cleared before its owner is
    // destroyed. Both are references, which leaves the caller's own variables empty.
    hoja = nullptr;
    libro.reset();
}

// ---------------------------------------------------------------- grid export

bool ExportarGrillaExcel(QString& ruta, const FlexGrid& grid, QString& titulo, bool)
{
    auto libro = std::make_unique<xl::Libro>();
    xl::Hoja* hoja = &libro->AgregarHoja();

    // Establishment header.
    DAO_XX0100 ajustes;
    // Each line pairs the label printed in the sheet with the key its value is looked up by, since
    // the two texts differ.
    const struct {
        const char* etiqueta;
        const char* clave;
    } lineas[] = {{"Nombre Establecimiento: ", "Nombre Establecimiento"},
                  {"Actividad Economica: ", "Actividad Economica"},
                  {"Tipo Identificacion: ", "Numero Identificacion"}};
    for (int i = 0; i < 3; ++i) {
        hoja->Texto(i, 0, QString::fromUtf8(lineas[i].etiqueta));
        xl::Formato& f = hoja->FormatoDe(i, 0);
        f.negrita = f.cursiva = true;
        f.tamano = 12;
        hoja->Texto(i, 3, ajustes.ObtenerVariable(QString::fromUtf8(lineas[i].clave)));
        // The label spans the first three columns, which is why its value is written at column
        // index 3.
        hoja->Combinar({i, 0, i, 2});
    }
    hoja->Texto(3, 0, gTextoCuentaAuxiliar);
    {
        xl::Formato& f = hoja->FormatoDe(3, 0);
        f.negrita = f.cursiva = true;
        f.tamano = 12;
        f.alineacionH = xl::AlineacionH::Centro;
    }
    hoja->Combinar({3, 0, 3, 1});
    hoja->FormatoDe(4, 0).alineacionH = xl::AlineacionH::Centro;

    const int filas = grid.Rows();
    const int cols = grid.Cols();
    // Header row (sheet row 5).
    for (int j = 0; j < cols; ++j) {
        hoja->Texto(4, j, grid.TextMatrix(0, j));
        xl::Formato& f = hoja->FormatoDe(4, j);
        fuenteCabecera(f);
        f.tamano = 9;
        f.bordeInferior = xl::Borde::Doble;
    }
    // Data rows from sheet row 6; the last one marked like the header.
    for (int r = 1; r < filas; ++r) {
        // Grid row 1 lands on index 5, which is sheet row 6, directly under the titles at index 4.
        // A grid with nothing but its header row skips this loop.
        const int fila = r + 4;
        for (int j = 0; j < cols; ++j) {
            hoja->ValorTipado(fila, j, grid.TextMatrix(r, j));
            xl::Formato& f = hoja->FormatoDe(fila, j);
            f.tamano = 8;
            if (r == filas - 1) {
                fuenteCabecera(f);
                f.bordeInferior = xl::Borde::Doble;
            }
        }
    }
    for (int j = 0; j < cols; ++j) {
        if (columnaOculta(grid, j))
            hoja->OcultarColumna(j);
        else
            hoja->AjustarAnchoColumna(j);
    }
    // Repeats the title row, index 4, at the top of each printed page.
    hoja->FilasTitulo(4, 4);
    prepararPagina(*hoja, titulo);

    QString error;
    // The message is kept in a local variable, so it is still there to raise after the workbook
    // has been released.
    const bool guardado = libro->Guardar(ruta, &error);
    LiberarObjetosExcel(libro, hoja);
    if (!guardado) throw vb::Error(kErrorLibro, error, QStringLiteral("ExportarGrillaExcel"));
    return true;
}

// ---------------------------------------------------------------- table export

bool ExportarTablaExcel(QString& ruta, const FlexGrid& grid, QString& titulo, bool, QProgressBar* barra)
{
    // Declared outside the try so that the handlers can release them whichever step failed.
    std::unique_ptr<xl::Libro> libro;
    xl::Hoja* hoja = nullptr;
    try {
        libro = std::make_unique<xl::Libro>();
        hoja = &libro->AgregarHoja();
        const int filas = grid.Rows();
        const int cols = grid.Cols();
        // Without a column the table range further down would end at column -1.
        if (cols < 1) throw std::runtime_error("La tabla no tiene columnas para exportar.");

        if (barra) {
            barra->setMinimum(0);
            barra->setMaximum(5);
            barra->setValue(0);
        }
        // Grid rows per step of the five-step bar. With 100 rows it is 20, and sheet rows 20, 40,
        // 60, 80 and 100 each advance the bar. With 2 rows it rounds to 0, which must be tested
        // before the modulo to avoid dividing by zero; every row then advances the bar.
        const qint32 paso = vb::CLng(double(filas) / 5.0);

        // Titles on sheet row 7.
        QStringList titulos;
        for (int j = 0; j < cols; ++j) {
            titulos.append(grid.TextMatrix(0, j));
            hoja->Texto(6, j, titulos.last());
        }
        // One record per row from sheet row 8. In operating mode 4 the "Valor..." columns
        // are the value of column D divided by the column to their left.
        const bool formulas = gModoFuncionamiento == 4;
        for (int r = 1; r < filas; ++r) {
            const int fila = r + 6;  // 0-based sheet row; sheet row number fila + 1
            for (int j = 0; j < cols; ++j) {
                // The first column is excluded because the formula needs a column to its left. The
                // title match is case-sensitive.
                if (formulas && j > 0 && j <= 104 && titulos[j].startsWith(QLatin1String("Valor"))) {
                    const QString izquierda = Utilidades::LetraColumna(j - 1) + QString::number(fila + 1);
                    // For a "Valor" title in column F, the first record gives =IF(E8=0,0,$D$8/E8):
                    // a zero divisor shows 0 instead of a division error.
                    hoja->Formula(fila, j,
                                  QStringLiteral("=IF(%1=0,0,$D$%2/%1)").arg(izquierda).arg(fila + 1));
                } else {
                    // Texts never start a formula: "=" becomes ".".
                    QString texto = grid.TextMatrix(r, j);
                    // Numbers and recognised dates are stored as typed values. In other texts
                    // every "=" is replaced, not just a leading one, so "a=b" is exported as
                    // "a.b".
                    if (vb::IsNumeric(texto) || !xl::Hoja::FormatoFechaDeTexto(texto).isEmpty())
                        hoja->ValorTipado(fila, j, texto);
                    else
                        hoja->Texto(fila, j, texto.replace(QLatin1Char('='), QLatin1Char('.')));
                }
            }
            const int numeroFila = fila + 1;
            // Rounding can give more than five steps: 12 grid rows make the step 2, and sheet rows
            // 8 to 18 hold six multiples of it. moverBarra holds the bar at its maximum.
            if (barra && (paso == 0 || numeroFila % paso == 0)) moverBarra(barra, barra->value() + 1);
        }

        // Three grid rows are a header and two records on sheet rows 8 and 9, so this gives 9.
        // With no records it is 8, which leaves the table one blank row under its titles.
        const int ultima = filas > 1 ? filas + 6 : 8;  // sheet row number of the table's last row
        hoja->AgregarTabla({6, 0, ultima - 1, cols - 1}, QStringLiteral("Tabla2"),
                           QStringLiteral("TableStyleLight9"));

        // Stays -1 when every column is hidden. The establishment lines are then left out and
        // column 0 serves as the repeated title column.
        int primeraVisible = -1;
        for (int j = 0; j < cols; ++j) {
            if (columnaOculta(grid, j)) {
                hoja->OcultarColumna(j);
            } else {
                hoja->AjustarAnchoColumna(j);
                if (primeraVisible < 0) primeraVisible = j;
            }
        }
        hoja->FilasTitulo(0, 6);
        const int colTitulo = primeraVisible < 0 ? 0 : primeraVisible;
        hoja->ColumnasTitulo(colTitulo, colTitulo);
        prepararPagina(*hoja, titulo);

        // Must run before the report title is written: it sets size 9 over the whole area, title
        // row included, and would undo the title's 16.
        hoja->FormatoRango({0, 0, ultima - 1, cols - 1}, [](xl::Formato& f) { f.tamano = 9; });

        // The heading goes in the first visible column because text in a hidden one would not be
        // seen. In the report grid column 0 is the hidden row key, so the heading normally starts
        // further right.
        if (primeraVisible >= 0) {
            const QString lineas[] = {gNombreEstablecimiento, QStringLiteral("NIT: ") + gNumeroIdentificacion,
                                      gDireccion, QStringLiteral("Telefono: ") + gTelefono1};
            for (int i = 0; i < 4; ++i) {
                hoja->Texto(i, primeraVisible, vb::UCase(lineas[i]));
                hoja->FormatoDe(i, primeraVisible).tamano = 9;
            }
            hoja->Texto(5, primeraVisible, vb::UCase(titulo));
            xl::Formato& f = hoja->FormatoDe(5, primeraVisible);
            f.tamano = 16;
            f.negrita = true;
            f.alineacionH = xl::AlineacionH::Izquierda;
            f.alineacionV = xl::AlineacionV::Inferior;
            f.ajustarTexto = false;
        }

        // Seven rows are the heading and the title row at index 6, so the records scroll beneath
        // them.
        hoja->InmovilizarPaneles(7, 1);

        QString error;
        if (!libro->Guardar(ruta, &error)) throw std::runtime_error(error.toStdString());
        LiberarObjetosExcel(libro, hoja);
        return true;
    } catch (const vb::Error& e) {
        LiberarObjetosExcel(libro, hoja);
        avisarFallo(QStringLiteral("No se pudo exportar a Excel: ") + e.Description());
    } catch (const std::exception& e) {
        LiberarObjetosExcel(libro, hoja);
        avisarFallo(QStringLiteral("No se pudo exportar a Excel: ") + QString::fromStdString(e.what()));
    }
    return false;
}

// ---------------------------------------------------------------- product import

namespace {

// An open row set with no fields. A rejected import returns this, whereas a workbook with titles
// but no records returns its fields and no rows.
ado::Recordset vacio()
{
    ado::Recordset rs = ado::Recordset::New();
    rs.Open();
    return rs;
}

ado::Recordset rechazarImportacion(const QString& texto)
{
    avisarFallo(texto);
    return vacio();
}

}  // namespace

ado::Recordset ImportarProductosExcel(QString& ruta, QProgressBar* barra)
{
    constexpr int kFilaTitulos = 6;  // sheet row 7
    constexpr int kPrimeraFila = 7;  // sheet row 8

    // The extra row and column let the checks below meet the first item over the limit and name
    // the problem to the user.
    xl::LimitesLectura limites;
    limites.maxFilas = kPrimeraFila + kMaxRegistros + 1;  // one more, to know whether the records go on
    limites.maxColumnas = kMaxColumnas + 1;
    limites.maxBytesParte = kMaxBytesParte;
    limites.maxBytesTexto = kMaxBytesTexto;

    // The sheet is read as it goes, twice: first to find the titles and count and check
    // every record (an import is whole or nothing), then to fill the row set. Nothing but
    // the current row and the row set is held, so memory stays bounded by the limits.
    auto vacia = [](const xl::HojaLeida& h, int fila, int col) {
        // A cell the reader does not have and a cell that is present but empty both count as
        // blank.
        const xl::CeldaLeida* c = h.Celda(fila, col);
        return !c || c->Vacio();
    };
    // Records run from row 8 while the rows follow one another and A or B holds something.
    int siguiente = kPrimeraFila;
    // Captures siguiente by reference, so each pass must advance it. With data on sheet rows 8, 9
    // and 11, index 10 arrives while 9 is expected, and the records end after two.
    auto esRegistro = [&](int fila, const xl::HojaLeida& h) {
        return fila == siguiente && !(vacia(h, fila, 0) && vacia(h, fila, 1));
    };

    QStringList titulos;
    QString rechazo;
    int n = 0;
    qint64 caracteres = 0;
    QElapsedTimer reloj;
    reloj.start();
    // Returning false stops the reading. If rechazo is filled the import is refused; if it is
    // empty the records simply ended, or no title was found.
    const xl::LectorFila revisar = [&](int fila, const xl::HojaLeida& h) {
        if (fila < kFilaTitulos) return true;
        if (fila == kFilaTitulos) {
            // Titles end at the first blank cell, and columns beyond it are not imported. The loop
            // goes one index past the allowed count so that one title too many is detected.
            for (int c = 0; c <= kMaxColumnas && !vacia(h, fila, c); ++c) {
                if (c == kMaxColumnas) {
                    rechazo = QStringLiteral("El libro tiene más de %1 columnas con título en la fila 7.")
                                  .arg(kMaxColumnas);
                    return false;
                }
                titulos.append(h.Texto(fila, c));
            }
            return !titulos.isEmpty();
        }
        // Also stops here when the title row was never delivered and the first row seen lies below
        // it.
        if (titulos.isEmpty() || !esRegistro(fila, h)) return false;
        if (n >= kMaxRegistros) {
            rechazo = QStringLiteral("El libro tiene demasiadas filas: se pueden importar hasta %1 registros.")
                          .arg(vb::Format(kMaxRegistros, QStringLiteral("#,##0")));
            return false;
        }
        // Widened to 64 bits before multiplying, and checked with this record included.
        if (qint64(n + 1) * titulos.size() > kMaxCeldas) {
            rechazo = QStringLiteral("El libro tiene demasiados datos para importarlo: hasta %1 valores (filas por "
                                     "columnas).")
                          .arg(vb::Format(double(kMaxCeldas), QStringLiteral("#,##0")));
            return false;
        }
        for (int k = 0; k < titulos.size(); ++k) {
            // Measured after trimming, as the second pass stores it, so an accepted value fits the
            // field size given to AppendField.
            const qsizetype largo = vb::Trim(h.Texto(fila, k)).size();
            if (largo > kLargoMaximoValor) {
                rechazo = QStringLiteral("El valor de la fila %1, columna \"%2\" tiene más de %3 caracteres.")
                              .arg(fila + 1)
                              .arg(titulos[k])
                              .arg(kLargoMaximoValor);
                return false;
            }
            caracteres += largo;
        }
        if (caracteres > kMaxCaracteres) {
            rechazo = QStringLiteral("El libro tiene demasiados datos para importarlo: hasta %1 caracteres en total.")
                          .arg(vb::Format(double(kMaxCaracteres), QStringLiteral("#,##0")));
            return false;
        }
        ++n;
        ++siguiente;
        if (reloj.elapsed() > 100) {
            // A long sheet does not freeze the screen; while the records are counted the bar
            // shows that work goes on.
            if (barra && n >= 50 && barra->maximum() != 0) {
                barra->setRange(0, 0);
                barra->setVisible(true);
            }
            vb::DoEvents();
            reloj.restart();
        }
        return true;
    };
    QString error;
    if (!xl::LeerFilasPrimeraHoja(ruta, revisar, &error, limites))
        return rechazarImportacion(QStringLiteral("No se pudo importar el libro: ") + error);
    // Tested after the read result because a refusal stops the reading without making it fail.
    if (!rechazo.isEmpty())
        return rechazarImportacion(rechazo);
    if (titulos.isEmpty())
        return rechazarImportacion(
            QStringLiteral("El libro no tiene los títulos de las columnas en la fila 7."));

    ado::Recordset rs = ado::Recordset::New();
    // A failure to add a field is reported as a repeated title. The search ignores case: for
    // "Codigo", "Precio", "CODIGO" it names "CODIGO".
    try {
        for (const QString& t : titulos) rs.AppendField(t, ado::adVarChar, kLargoMaximoValor);
    } catch (const vb::Error&) {
        QString repetido;
        for (int i = 0; i < titulos.size() && repetido.isEmpty(); ++i)
            for (int j = 0; j < i; ++j)
                if (titulos[i].compare(titulos[j], Qt::CaseInsensitive) == 0) repetido = titulos[i];
        return rechazarImportacion(
            QStringLiteral("El título \"%1\" está repetido en la fila 7 del libro.").arg(repetido));
    }

    if (barra) {
        barra->setMinimum(0);
        // At least 1, because with no records a range of 0 to 0 would show the busy indicator.
        barra->setMaximum(std::max(n, 1));
        barra->setValue(0);
    }
    rs.Open();
    int cargados = 0;
    // Back to the first record row for the second pass; otherwise no row would match and nothing
    // would be loaded.
    siguiente = kPrimeraFila;
    const xl::LectorFila llenar = [&](int fila, const xl::HojaLeida& h) {
        if (fila <= kFilaTitulos) return true;
        // Stops at the count already checked, so rows added to the file since the first pass are
        // not loaded.
        if (cargados >= n || !esRegistro(fila, h)) return false;
        rs.AddNew();
        for (int k = 0; k < titulos.size(); ++k) rs.Fields(k).setValue(vb::Trim(h.Texto(fila, k)));
        rs.Update();
        ++cargados;
        ++siguiente;
        const int r = fila + 2;  // the sheet row number after this record's
        if (reloj.elapsed() > 100) {
            vb::DoEvents();
            reloj.restart();
        }
        if (r % 50 == 0) {
            vb::DoEvents();
            if (barra) {
                barra->setVisible(true);
                // The value is the number of records before this one: the 42nd record has r = 50
                // and sets the bar to 41.
                moverBarra(barra, r - 9);
            }
        }
        return true;
    };
    // Events are handled between rows and the file is opened again, so it may differ from the one
    // checked. Ending with fewer than n records refuses the import instead of returning part of
    // it.
    if (!xl::LeerFilasPrimeraHoja(ruta, llenar, &error, limites) || cargados != n)
        return rechazarImportacion(QStringLiteral("No se pudo importar el libro: ") +
                                   (error.isEmpty() ? QStringLiteral("el archivo cambió durante la lectura.") : error));
    return rs;
}

}  // namespace modExcel
