/*
 * Shows the price list in a window and is the starting point for editing, exporting and importing
 * products. The list is loaded the first time the window is shown and read again after the editor
 * closes or an import runs, so what is on screen comes from the database and not from edits to the
 * grid. Activado marks a showing in progress: showEvent sets it, closeEvent clears it, and
 * resizeEvent leaves the columns alone without it. Exports go through a second, hidden grid, so
 * they leave the visible list untouched.
 */
#include "dlgProductos.h"

#include "data/catalogue/DAO_Productos.h"
#include "data/catalogue/EdicionProducto.h"
#include "dlgProducto.h"
#include "frmBloquearAdicionales.h"
#include "frmBloquearProductos.h"
#include "widgets/controls/DialogoArchivo.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/GuardarLibro.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_Rzs.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "widgets/reportgrid/modExcel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Qt splits the entries at the double semicolon; ElegirArchivo uses this one filter for both
// opening and saving.
const QString kFiltro = QStringLiteral("Arvhivos xls (*.xls);;Archivos xlsx (*.xlsx);;Todos (*)");

}  // namespace

dlgProductos* dlgProductos::instance()
{
    return ui::InstanciaGlobal<dlgProductos>();
}

dlgProductos::dlgProductos(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("dlgProductos"));
    setWindowTitle(QStringLiteral("Lista de Precios"));
    setWindowIcon(QApplication::windowIcon());
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        resize(int(r.width() * 0.9), int(r.height() * 0.9));
        // The centring uses the window's own rectangle, so the resize has to come first.
        move(r.center() - rect().center());
    }
    auto* caja = new QVBoxLayout(this);
    fgrListaPrecios = new FlexGridReport(this);
    fgrListaPrecios->setObjectName(QStringLiteral("fgrListaPrecios"));
    fgrListaPrecios->setFiltro(true);
    fgrListaPrecios->NombreArchivo = QStringLiteral("Lista de Precios");
    caja->addWidget(fgrListaPrecios, 1);
    // Never shown: Exportar fills this grid from a recordset and hands it to the Excel writer.
    msgTablaTodasRzs = new FlexGrid(this);
    msgTablaTodasRzs->setObjectName(QStringLiteral("msgTablaTodasRzs"));
    msgTablaTodasRzs->setFixedSize(ui::Px(135), ui::Px(135));
    msgTablaTodasRzs->hide();

    frmBotones = new QFrame(this);
    frmBotones->setObjectName(QStringLiteral("frmBotones"));
    auto* botones = new QHBoxLayout(frmBotones);
    // Buttons line up in the order of these calls, because the helper adds each one to the layout
    // as it creates it.
    auto boton = [&](const char* nombre, int tipo, const QString& caption) {
        auto* b = new BtnGeneral(tipo, caption, frmBotones);
        b->setObjectName(QString::fromLatin1(nombre));
        botones->addWidget(b);
        return b;
    };
    cmdImportarExcel = boton("cmdImportarExcel", 7, QStringLiteral("Importar de Excel"));
    cmdExportarExcel = boton("cmdExportarExcel", 7, QStringLiteral("Exportar a Excel"));
    cmdExcelRecetas = boton("cmdExcelRecetas", 7, QStringLiteral("Exportar Recetas"));
    cmdNuevoProducto = boton("cmdNuevoProducto", 9, QStringLiteral("Nuevo Producto"));
    cmdBloquear = boton("cmdBloquear", 6, QStringLiteral("Bloquear Productos"));
    cmdBloquearAcomp = boton("cmdBloquearAcomp", 6, QStringLiteral("Bloquear Adicionales"));
    cmdCerrar = boton("cmdCerrar", 3, QString());
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(frmBotones);
    caja->addLayout(abajo);

    connect(fgrListaPrecios, &FlexGridReport::DblClick, this, &dlgProductos::AbrirProducto);
    connect(cmdNuevoProducto, &BtnGeneral::Click, this, &dlgProductos::NuevoProducto);
    connect(cmdExportarExcel, &BtnGeneral::Click, this, [this] { Exportar(false); });
    connect(cmdExcelRecetas, &BtnGeneral::Click, this, [this] { Exportar(true); });
    connect(cmdImportarExcel, &BtnGeneral::Click, this, &dlgProductos::Importar);
    connect(cmdBloquear, &BtnGeneral::Click, this, [] { frmBloquearProductos::instance()->exec(); });
    connect(cmdBloquearAcomp, &BtnGeneral::Click, this, [] { frmBloquearAdicionales::instance()->exec(); });
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
}

// Qt also sends show events when a minimised window is restored; the flag keeps those from
// reloading the list and losing the user's place in it.
void dlgProductos::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (Activado)
        return;
    // Set before events are processed, so a show event arriving meanwhile returns early instead of
    // loading a second time.
    Activado = true;
    // The window paints first; the list follows.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    CargarListaPrecios();
}

// Clearing the flag makes the next showing read the list afresh. A database error is told here,
// since an exception must not escape a Qt event handler.
void dlgProductos::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    Activado = false;
    try {
        DAO_Productos().CargarListaProductosVenta();
    } catch (const vb::Error& error) {
        ui::MsgBox(error.Description(), ui::vbCritical, gNombreEstablecimiento);
    }
}

void dlgProductos::CargarListaPrecios()
{
    Recordset rs = DAO_Inventar().getDetalleProductosRs();
    fgrListaPrecios->CargarTabla(rs);
    // Widths in twips for columns 0 to 5, matched by position: a change in the query's column
    // order has to be repeated here. The preparation area is found by its title instead.
    const int anchos[] = {1000, kAnchoNombre, 900, 900, 900, 900};
    for (int c = 0; c < 6; ++c)
        fgrListaPrecios->setColWidth(c, anchos[c]);
    fgrListaPrecios->setColWidth(QStringLiteral("Area de Preparación"), 2000);
    AjustarColumnas();
}

// The columns up to "Area de Preparación" are read at once: where they are wider than the
// list's view, the name gives up the difference (a name cut short shows whole when held).
void dlgProductos::AjustarColumnas()
{
    FlexGrid* tabla = fgrListaPrecios->TablaConsulta;
    if (tabla->Rows() == 0)
        return;
    int nombre = -1, total = 0;
    for (int c = 0; c < tabla->Cols(); ++c) {
        const QString titulo = tabla->TextMatrix(0, c);
        if (titulo == QLatin1String("Nombre Producto")) {
            nombre = c;
            // The name goes back to full width before measuring. Otherwise a name narrowed for a
            // small window would stay narrow after the window grows.
            tabla->setColWidth(c, kAnchoNombre);
        }
        if (!tabla->isColumnHidden(c))
            total += tabla->columnWidth(c);
        // Columns are added up until this title is reached; those to its right don't count. If the
        // title is absent, the loop ends with the name at full width.
        if (titulo != QStringLiteral("Area de Preparación"))
            continue;
        // In pixels: with columns totalling 1100 and a view of 1000, sobra is 100 and a name of
        // 400 drops to 300, or to the minimum if that is larger. The grid reports pixels but
        // setColWidth takes twips, hence the conversion.
        const int sobra = total - tabla->viewport()->width();
        if (nombre >= 0 && sobra > 0)
            tabla->setColWidth(nombre, ui::Tw(std::max(ui::Px(kAnchoNombreMinimo), tabla->columnWidth(nombre) - sobra)));
        return;
    }
}

// Before the first showing there is no list to fit, so early resizes are ignored.
void dlgProductos::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (Activado)
        AjustarColumnas();
}

void dlgProductos::AbrirProducto()
{
    // Row 0 holds the titles, so anything below 1 is not a product. Column 0 supplies the code
    // that the editor loads.
    const int r = fgrListaPrecios->row();
    if (r < 1)
        return;
    dlgProducto* editor = dlgProducto::instance();
    editor->Codigo = fgrListaPrecios->TextMatrix(r, 0);
    editor->exec();
    CargarListaPrecios();
}

void dlgProductos::NuevoProducto()
{
    dlgProducto* editor = dlgProducto::instance();
    editor->Codigo.clear();
    editor->exec();
    CargarListaPrecios();
    DAO_Productos().CargarListaProductosVenta();
}

// Callers take an empty path as a cancelled dialog and stop without a message.
QString dlgProductos::ElegirArchivo(bool guardar)
{
    if (guardar)
        return GuardarLibro::Pedir(this, kFiltro);
    return DialogoArchivo::Abrir(this, QString(), QString(), kFiltro);
}

void dlgProductos::Exportar(bool recetas)
{
    QString ruta = ElegirArchivo(true);
    if (ruta.isEmpty())
        return;
    try {
        // The data is queried anew, with a different query from the one behind the visible list,
        // so the workbook's columns need not match the screen.
        Recordset rs = recetas ? DAO_Rzs().getAllRs() : DAO_Productos().getDetalleProductosRs();
        modTabla::CargarTablaRecordset(rs, msgTablaTodasRzs);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
        return;
    }
    fgrListaPrecios->setProgressBarVisible(true);
    QString titulo = recetas ? QStringLiteral("Lista Recetas") : QStringLiteral("Lista de Precios");
    // The file is opened for the user when the writer reports success.
    if (modExcel::ExportarTablaExcel(ruta, *msgTablaTodasRzs, titulo, false, fgrListaPrecios->ProgressBar()))
        Utilidades::AbrirArchivo(ruta);
    fgrListaPrecios->setProgressBarVisible(false);
}

void dlgProductos::Importar()
{
    QString ruta = ElegirArchivo(false);
    if (ruta.isEmpty())
        return;
    Recordset filas = modExcel::ImportarProductosExcel(ruta, fgrListaPrecios->ProgressBar());
    // A workbook the reader refused was already told about: nothing to import.
    if (filas.isNothing() || filas.FieldCount() == 0) {
        fgrListaPrecios->setProgressBarVisible(false);
        return;
    }
    // The titles are checked before any row is imported, so a missing column stops the whole
    // import.
    const QString falta = EdicionProducto::CabeceraFaltante(filas);
    if (!falta.isEmpty()) {
        ui::MsgBox(QStringLiteral("El archivo no tiene la columna \"%1\"; no se importo nada").arg(falta),
                   ui::vbExclamation, gNombreEstablecimiento);
        fgrListaPrecios->setProgressBarVisible(false);
        return;
    }
    // The bar was also lent to the workbook reader, so its range is set again, now counting rows
    // to import.
    fgrListaPrecios->setProgressBarMaxValue(filas.RecordCount());
    fgrListaPrecios->setProgressBarMinValue(0);
    fgrListaPrecios->setProgressBarValue(0);
    fgrListaPrecios->setProgressBarVisible(true);
    if (filas.RecordCount() > 0) {
        QStringList rechazadas;
        try {
            EdicionProducto().ImportarListaPrecios(
                filas,
                [this](int n) {
                    fgrListaPrecios->setProgressBarValue(n);
                    // The window repaints; the user's clicks wait until the import ends.
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                },
                &rechazadas);
        } catch (const vb::Error& e) {
            fgrListaPrecios->setProgressBarVisible(false);
            ui::MsgBox(QStringLiteral("No se importo ningun producto. ") + e.Description(), ui::vbCritical,
                       gNombreEstablecimiento);
            return;
        }
        // Reloaded before the rejected rows are told, so accepted changes are already visible
        // behind the message.
        CargarListaPrecios();
        if (!rechazadas.isEmpty()) {
            // A long list is cut: the first rows tell the user what to correct.
            constexpr int kMostradas = 15;
            // With 20 rejected rows the message shows 15 and then "... y 5 filas mas"; with
            // exactly 15 there is no extra line.
            QStringList texto = rechazadas.mid(0, kMostradas);
            if (rechazadas.size() > kMostradas)
                texto << QStringLiteral("... y %1 filas mas").arg(rechazadas.size() - kMostradas);
            ui::MsgBox(texto.join(QLatin1Char('\n')), ui::vbExclamation, gNombreEstablecimiento);
        }
    }
    // Also reached when the workbook has titles but no rows, and after a list of rejected rows.
    ui::MsgBox(QStringLiteral("Importacion terminada"), ui::vbInformation, gNombreEstablecimiento);
    fgrListaPrecios->setProgressBarVisible(false);
}
