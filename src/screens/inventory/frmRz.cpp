/*
 * Edits the supply list of one product directly in a grid and saves it with its costs.
 * ElegirProducto loads the product and CargarReceta fills the grid, whose last row is kept as an
 * empty entry line. From there ElegirInsumo writes the supply into the current row and opens the
 * quantity box, and TeclaPivote commits the quantity, computes the line's costs and moves to the
 * next row. The methods share the grid's current row, so the order in which it is read and moved
 * matters. Grabar builds the recipe from the grid cells, not from m_lineas, and Reiniciar empties
 * the form after a save or on closing.
 */
#include "frmRz.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/GuardarLibro.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_Rzs.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/modExcel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>

namespace {

// These titles are both the headings written by CargarReceta and the keys that Columna searches
// for, so the two uses cannot drift apart.
const QString kCodigo = QStringLiteral("Codigo");
const QString kInsumo = QStringLiteral("Insumo");
const QString kCantidad = QStringLiteral("Cantidad");
const QString kMedida = QStringLiteral("Medida");
const QString kCalculado = QStringLiteral("Costo Calculado");
const QString kEstimado = QStringLiteral("Costo Estimado");
const QString kEliminar = QStringLiteral("Eliminar");
const QString kSinProducto = QStringLiteral("<==   Registre el Nombre del Producto");
// The red part sits in the low byte, as in VB colours: 0xFF is 255 and the two 0x80 are 128. The
// legend label in the constructor repeats the same colour as a style sheet, so both must change
// together.
constexpr quint32 kMateriaPrima = 0x8080FF;  // RGB(255, 128, 128)

// A money or quantity cell as a number; a cell that holds none counts 0.
double Numero(const QString& texto)
{
    // The test comes first because CDbl raises an error on text that is no number.
    return vb::IsNumeric(texto) ? vb::CDbl(texto) : 0.0;
}

QPixmap ImagenEliminar()
{
    return QPixmap(QStringLiteral(":/controles/eliminar.png"));
}

}  // namespace

frmRz* frmRz::instance()
{
    return ui::InstanciaGlobal<frmRz>();
}

frmRz::frmRz(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmRz"));
    setWindowTitle(QStringLiteral("Registro de Recetas"));
    resize(ui::SizeTw(11500, 8600));

    Lbl = new QLabel(QStringLiteral("Nombre del Producto"), this);
    Lbl->setGeometry(ui::RectTw(240, 120, 2400, 300));
    txtNombreProducto = new TextSearch(this);
    txtNombreProducto->setObjectName(QStringLiteral("txtNombreProducto"));
    txtNombreProducto->setCaption(QStringLiteral("Nombre Producto"));
    txtNombreProducto->setGeometry(ui::RectTw(240, 420, 4000, 400));
    Lbl1 = new QLabel(QStringLiteral(" Registre el Nombre del Producto"), this);
    Lbl1->setObjectName(QStringLiteral("Lbl1"));
    Lbl1->setGeometry(ui::RectTw(4440, 420, 4200, 400));
    QFont grande = Lbl1->font();
    grande.setBold(true);
    Lbl1->setFont(grande);
    LabelMedida = new QLabel(QStringLiteral("Medida del Producto"), this);
    LabelMedida->setObjectName(QStringLiteral("LabelMedida"));
    LabelMedida->setGeometry(ui::RectTw(8800, 420, 2500, 400));

    TablaReceta = new FlexGrid(this);
    TablaReceta->setObjectName(QStringLiteral("TablaReceta"));
    TablaReceta->setGeometry(ui::RectTw(240, 1000, 11000, 5200));
    TablaReceta->hide();
    // Both editors are children of the grid, so they are placed in its coordinates and disappear
    // with it when it is hidden.
    txtNombreInsumo = new TextSearch(TablaReceta);
    txtNombreInsumo->setObjectName(QStringLiteral("txtNombreInsumo"));
    txtNombreInsumo->setCaption(QStringLiteral("Nombre Insumo"));
    txtNombreInsumo->hide();
    txtPivote = new TextValidador(TablaReceta);
    txtPivote->setObjectName(QStringLiteral("txtPivote"));
    txtPivote->setTipo(3);
    txtPivote->setCaption(kCantidad);
    txtPivote->hide();

    // The legend of the supply search's row colours.
    auto* muestraMateria = new QLabel(this);
    muestraMateria->setGeometry(ui::RectTw(240, 6350, 300, 250));
    muestraMateria->setStyleSheet(QStringLiteral("background-color: rgb(255, 128, 128); border: 1px solid gray;"));
    auto* textoMateria = new QLabel(QStringLiteral("Materia Prima"), this);
    textoMateria->setGeometry(ui::RectTw(600, 6350, 2000, 250));
    auto* muestraProducto = new QLabel(this);
    muestraProducto->setGeometry(ui::RectTw(240, 6700, 300, 250));
    muestraProducto->setStyleSheet(QStringLiteral("background-color: white; border: 1px solid gray;"));
    auto* textoProducto = new QLabel(QStringLiteral("Producto en Proceso o Terminado"), this);
    textoProducto->setGeometry(ui::RectTw(600, 6700, 3000, 250));

    Label1 = new QLabel(kCalculado, this);
    Label1->setGeometry(ui::RectTw(6200, 6350, 2000, 300));
    lblTotalReceta = new QLabel(this);
    lblTotalReceta->setObjectName(QStringLiteral("lblTotalReceta"));
    lblTotalReceta->setGeometry(ui::RectTw(8300, 6350, 2800, 300));
    lblTotalReceta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = new QLabel(kEstimado, this);
    Label2->setGeometry(ui::RectTw(6200, 6700, 2000, 300));
    lblTotalCostoEstimado = new QLabel(this);
    lblTotalCostoEstimado->setObjectName(QStringLiteral("lblTotalCostoEstimado"));
    lblTotalCostoEstimado->setGeometry(ui::RectTw(8300, 6700, 2800, 300));
    lblTotalCostoEstimado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    bntGrabar = new BtnGeneral(1, QStringLiteral("Guardar"), this);
    bntGrabar->setObjectName(QStringLiteral("bntGrabar"));
    bntGrabar->hide();
    BtnReiniciar = new BtnGeneral(6, QStringLiteral("Reiniciar"), this);
    BtnReiniciar->setObjectName(QStringLiteral("BtnReiniciar"));
    BtnExportar = new BtnGeneral(7, QStringLiteral("Exportar Todas"), this);
    BtnExportar->setObjectName(QStringLiteral("BtnExportar"));
    btnCerrar = new BtnGeneral(3, QString(), this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));

    // This grid stays hidden; Exportar uses it as the source of the workbook.
    msgTablaTodasRzs = new FlexGrid(this);
    msgTablaTodasRzs->setObjectName(QStringLiteral("msgTablaTodasRzs"));
    msgTablaTodasRzs->hide();
    pgrExportacionExcel = new QProgressBar(this);
    pgrExportacionExcel->setObjectName(QStringLiteral("pgrExportacionExcel"));
    pgrExportacionExcel->hide();

    connect(txtNombreProducto, &TextSearch::SelectOption, this, &frmRz::ElegirProducto);
    connect(txtNombreInsumo, &TextSearch::SelectOption, this, &frmRz::ElegirInsumo);
    connect(TablaReceta, &FlexGrid::Click, this, &frmRz::ClickTabla);
    connect(TablaReceta, &FlexGrid::KeyPress, this, &frmRz::TeclaTabla);
    // The quantity box does not move with the cells, so after a scroll it would lie over another
    // row; it is hidden instead.
    connect(TablaReceta, &FlexGrid::Scroll, this, [this] {
        txtPivote->hide();
        TablaReceta->setCol(0);
    });
    connect(txtPivote, &TextValidador::KeyPress, this, &frmRz::TeclaPivote);
    connect(bntGrabar, &BtnGeneral::Click, this, &frmRz::Grabar);
    connect(BtnReiniciar, &BtnGeneral::Click, this, &frmRz::Reiniciar);
    connect(BtnExportar, &BtnGeneral::Click, this, &frmRz::Exportar);
    connect(btnCerrar, &BtnGeneral::Click, this, &QWidget::close);
}

void frmRz::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Restoring a minimised window also sends a show event; stopping here avoids reading both
    // searches again and taking the focus in the middle of an edit.
    if (e->spontaneous())
        return;
    setWindowIcon(QApplication::windowIcon());
    // Both searches are loaded each time the screen opens (the product list is read
    // here, so products added since the last opening show).
    txtNombreProducto->CargarRecordSet(DAO_Inventar().getNombresProductoProceso());
    // Typing filters on column 1, the name. ElegirProducto relies on the same layout: column 0 is
    // the code and column 1 the name.
    txtNombreProducto->setColumnaFiltro(1);
    txtNombreProducto->setNumeroResultados(5);
    txtNombreProducto->setColWidth(0, 800);
    txtNombreProducto->setColWidth(1, 3000);
    txtNombreProducto->setColWidth(2, 0);
    txtNombreInsumo->CargarConsulta(DAO_Inventar().getNombresInsumosSql(0, true));
    txtNombreInsumo->setColumnaFiltro(1);
    txtNombreInsumo->setNumeroResultados(5);
    // Columns 2 to 5 are hidden but still loaded; the highlight below tests column 4 to colour the
    // raw materials.
    for (qint16 c = 2; c <= 5; ++c)
        txtNombreInsumo->setColWidth(c, 0);
    txtNombreInsumo->setResaltarIgualQue(4, QStringLiteral("Materia Prima"), kMateriaPrima);
    // Rows are made at least as high as the search box, so that it fits over a cell.
    TablaReceta->setRowHeightMin(ui::Tw(txtNombreInsumo->sizeHint().height()));
    // With no product chosen there is no recipe to edit, so the grid stays out of sight until
    // ElegirProducto shows it.
    if (m_producto.Nombre.isEmpty() && m_producto.Codigo.isEmpty())
        TablaReceta->hide();
    txtNombreProducto->TextBuscar->setFocus();
}

void frmRz::closeEvent(QCloseEvent* e)
{
    // Closing drops the product and any unsaved lines without asking, so the next opening starts
    // empty.
    Reiniciar();
    QWidget::closeEvent(e);
}

void frmRz::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The buttons are laid from right to left with gaps of 120 twips, starting with btnCerrar at
    // the right edge. The progress bar takes what is left on that side, and qMax keeps its width
    // from going negative in a narrow window.
    const int y = height() - ui::Px(1000);
    int x = width() - ui::Px(240);
    for (BtnGeneral* b : {btnCerrar, BtnExportar, BtnReiniciar, bntGrabar}) {
        x -= b->width();
        b->move(x, y);
        x -= ui::Px(120);
    }
    pgrExportacionExcel->setGeometry(ui::Px(240), y + ui::Px(300), qMax(0, x - ui::Px(240)), ui::Px(300));
}

// Finds a column by its title. Other code uses fixed positions as well: 0 for the code, 1 for the
// name, 3 for the measure and 6 for the delete picture. Changing the column order in CargarReceta
// means changing those too.
int frmRz::Columna(const QString& titulo) const
{
    QString t = titulo;
    return modTabla::BuscarColumnaTabla(t, TablaReceta);
}

// Puts an editor over a cell, fills it with the cell's text and selects it all, so that typing
// replaces the old value. The focus goes to the line edit inside the control, which each of the
// two editor types exposes under a different name.
void frmRz::AbrirEditor(QWidget* editor, int fila, int columna)
{
    modTabla::UbicarControlEnCelda(TablaReceta, editor, fila, columna);
    editor->resize(editor->width(), TablaReceta->RectanguloCelda(fila, columna).height());
    const QString texto = TablaReceta->TextMatrix(fila, columna);
    QLineEdit* caja = nullptr;
    if (auto* busqueda = qobject_cast<TextSearch*>(editor)) {
        busqueda->setText(texto);
        caja = busqueda->TextBuscar;
    } else if (auto* validador = qobject_cast<TextValidador*>(editor)) {
        validador->setText(texto);
        caja = validador->TextPrincipal;
    }
    if (caja) {
        caja->setFocus();
        caja->selectAll();
    }
}

void frmRz::ElegirProducto(const QStringList& fila)
{
    if (fila.size() < 2)
        return;
    txtNombreProducto->setText(fila[1]);
    // The product is read again by its code; m_producto then decides which recipe is loaded, which
    // supply is refused as the product itself and where Grabar stores the lines.
    m_producto = DAO_Inventar().getInsumo(fila[0], false);
    LabelMedida->setText(m_producto.Nombre.isEmpty() ? QStringLiteral("Medida: 1 UNIDAD")
                                                      : QStringLiteral("Medida: 1 ") + m_producto.medida);
    CargarReceta();
    TablaReceta->show();
    bntGrabar->show();
}

// Rebuilds the grid from the stored recipe: the title row, one row per line and the empty entry
// line. A product without a recipe therefore shows two rows, and row 1 exists in every case, which
// the selection at the end needs.
void frmRz::CargarReceta()
{
    FlexGrid* g = TablaReceta;
    g->Clear();
    // The fixed row is released before the grid shrinks to one row, and is fixed again once the
    // columns exist.
    g->setFixedRows(0);
    g->setRows(1);
    g->setCols(7);
    g->setFixedRows(1);
    g->show();
    const QStringList titulos{kCodigo, kInsumo, kCantidad, kMedida, kCalculado, kEstimado, kEliminar};
    for (int c = 0; c < titulos.size(); ++c)
        g->setTextMatrix(0, c, titulos[c]);
    Lbl1->setText(txtNombreProducto->Text());

    const QPixmap eliminar = ImagenEliminar();
    m_lineas = DAO_Rzs().getRecetaCostos(m_producto.Codigo, false);
    // A first line without a supply name means there is no recipe, so no rows are added for it.
    if (!m_lineas.isEmpty() && !m_lineas.first().insumo.isEmpty()) {
        for (const TipoLineaReceta& l : m_lineas) {
            // AddItem splits the text at the tabs, so the seven fields must follow the order of
            // the titles; the last is empty because that cell holds the picture.
            g->AddItem(QStringList{QString::number(l.IdInsumo), l.insumo, vb::CStr(l.cantidad), l.medida,
                                   vb::FormatCurrency(l.Costo), vb::FormatCurrency(l.CostoEstimado), QString()}
                           .join(QLatin1Char('\t')));
            g->setRow(g->Rows() - 1);
            g->setImagenCelda(g->Rows() - 1, 6, eliminar);
            g->setAlineacionCelda(g->Rows() - 1, 6, flexAlignCenterCenter);
        }
        bntGrabar->show();
    }
    g->AddItem(QString());
    g->setImagenCelda(g->Rows() - 1, 6, eliminar);
    g->setAlineacionCelda(g->Rows() - 1, 6, flexAlignCenterCenter);

    modTabla::FormatoTabla(g, 8);
    QFont fuente = g->font();
    fuente.setPointSize(10);
    g->setFont(fuente);
    // Widths of the columns other than the name, which takes the rest. They add up to 8600 twips,
    // so a grid 11000 wide leaves about 11000 - 8600 - 200 = 2200 for the name, and never less
    // than 1000. The literals below repeat these values and must change with them.
    const int otras[] = {1000, 900, 2000, 1500, 1600, 1600};
    int suma = 0;
    for (int w : otras)
        suma += w;
    g->setColWidth(0, 1000);
    g->setColWidth(1, qMax(1000, ui::Tw(g->width()) - suma - 200));
    g->setColWidth(2, 900);
    g->setColWidth(3, 2000);
    g->setColWidth(4, 1500);
    g->setColWidth(5, 1600);
    g->setColWidth(6, 1600);

    g->setRow(1);
    g->setCol(Columna(kCodigo));
    g->setFocus();
    // What is shown is the recipe as stored: its costs become the product's at once.
    const TotalesReceta t = DAO_Rzs().ActualizarCostosReceta(m_producto.Codigo);
    lblTotalReceta->setText(vb::FormatCurrency(t.Costo));
    lblTotalCostoEstimado->setText(vb::FormatCurrency(t.CostoEstimado));
}

// Decides by the clicked column: the name opens the supply search, the quantity opens its box and
// the delete column asks before removing. Other columns only close the editors.
void frmRz::ClickTabla()
{
    FlexGrid* g = TablaReceta;
    const int c = g->MouseCol();
    const int r = g->Row();
    if (r < 1)
        return;
    const int cInsumo = Columna(kInsumo);
    const int cCantidad = Columna(kCantidad);

    // An open editor commits what it holds before the click goes on.
    if (txtNombreInsumo->isVisible() && c != cInsumo) {
        if (txtNombreInsumo->Pertenece(2))  // the name's column in the search's rows
            g->setTextMatrix(r, cInsumo, txtNombreInsumo->Text());
    } else if (txtPivote->isVisible() && c != cCantidad) {
        const QString texto = txtPivote->Text();
        // Text that is no number, or is not above zero, is dropped and the cell is left as it was.
        if (vb::IsNumeric(texto) && vb::CDbl(texto) > 0)
            g->setTextMatrix(r, cCantidad, texto);
    }
    txtNombreInsumo->hide();
    txtPivote->hide();

    if (c == cInsumo) {
        AbrirEditor(txtNombreInsumo, r, c);
        return;
    }
    // Quantity and delete need a supply on the row; on the empty entry line only the name column
    // reacts.
    if (g->TextMatrix(r, cInsumo).isEmpty())
        return;
    if (c == cCantidad) {
        AbrirEditor(txtPivote, r, c);
    } else if (c == Columna(kEliminar)) {
        g->setCol(0);
        const QString texto = QStringLiteral("Esta seguro de Borrar este registro?") + QStringLiteral("\r\n") +
                              g->TextMatrix(r, 0) + QStringLiteral("\r\n\r\n");
        if (ui::MsgBox(texto, ui::vbYesNo, QStringLiteral("Eliminar Registro")) == ui::vbYes) {
            // A supply taken on the entry line itself: the line is emptied and stays the
            // entry line.
            if (r == g->Rows() - 1) {
                // Only the six text columns are cleared, so the delete picture in column 6 stays.
                // Removing the row instead would leave the grid without an entry line.
                for (int k = 0; k < 6; ++k)
                    g->setTextMatrix(r, k, QString());
            } else {
                g->RemoveItem(r);
            }
            bntGrabar->show();
        }
    }
}

// Enter on the grid opens the supply search on the current row. As TeclaPivote ends with the focus
// on the grid one row further down, a whole recipe can be entered from the keyboard.
void frmRz::TeclaTabla(int& KeyAscii)
{
    if (KeyAscii != 13 || TablaReceta->Row() < 1)
        return;
    txtPivote->hide();
    AbrirEditor(txtNombreInsumo, TablaReceta->Row(), Columna(kInsumo));
}

void frmRz::ElegirInsumo(const QStringList& fila)
{
    if (fila.size() < 2)
        return;
    FlexGrid* g = TablaReceta;
    const int r = g->Row();
    if (r < 1)
        return;
    txtNombreInsumo->setText(fila[1]);
    const TipoInsumo insumo = DAO_Inventar().getInsumo(fila[0], false);
    if (insumo.Nombre.isEmpty())
        return;
    // A product cannot be its own supply, and a supply may appear only once. The current row is
    // left out of the comparison, so choosing the same supply again on its own line is accepted.
    bool repetido = insumo.Codigo == m_producto.Codigo;
    for (int k = 1; k < g->Rows() && !repetido; ++k)
        repetido = k != r && g->TextMatrix(k, 0) == insumo.Codigo;
    if (repetido) {
        ui::MsgBox(QStringLiteral("El insumo ya fue registrado"), ui::vbInformation, gNombreEstablecimiento);
        return;
    }
    g->setTextMatrix(r, Columna(kInsumo), insumo.Nombre);
    g->setTextMatrix(r, 0, insumo.Codigo);
    // A supply stored without a measure is shown, and later saved, as "Unidad".
    g->setTextMatrix(r, 3, insumo.medida.trimmed().isEmpty() ? QStringLiteral("Unidad") : insumo.medida);

    const int cCantidad = Columna(kCantidad);
    g->setCol(cCantidad);
    txtNombreInsumo->hide();
    AbrirEditor(txtPivote, r, cCantidad);
    // Saving is withheld while the new supply waits for its quantity; TeclaPivote brings the
    // button back.
    bntGrabar->hide();
}

// Commits the quantity on Enter. Text that is no number, or zero, leaves the box open and the row
// unchanged.
void frmRz::TeclaPivote(qint16& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    const QString texto = txtPivote->Text();
    if (!vb::IsNumeric(texto) || vb::CDbl(texto) == 0)
        return;
    FlexGrid* g = TablaReceta;
    const int r = g->Row();
    g->setTextMatrix(r, Columna(kCantidad), texto);
    // A quantity on the last row turns it into a recipe line, so a new entry line is added first.
    // Totales skips the last row and would otherwise miss this one: with 2 rows it would add
    // nothing, with 3 it adds row 1.
    if (r == g->Rows() - 1)
        g->AddItem(QStringList{QString(), QString(), QStringLiteral("0"), QString(), QString(), QStringLiteral("0"),
                               QString()}
                       .join(QLatin1Char('\t')));
    // Must run before setRow below, because it works on the current row.
    CostosLinea();
    g->setCol(Columna(kCodigo));
    // Row r + 1 exists in both cases: either r was not the last row or the entry line has just
    // been added after it.
    g->setRow(r + 1);
    bntGrabar->show();
    txtPivote->hide();
    g->setFocus();
}

// Prices the current row from the supply's costs as stored now: a quantity of 2.5 at a cost of
// 1200 gives 3000. An unreadable quantity counts as 0.
void frmRz::CostosLinea()
{
    FlexGrid* g = TablaReceta;
    const int r = g->Row();
    const TipoInsumo insumo = DAO_Inventar().getInsumo(g->TextMatrix(r, Columna(kCodigo)), false);
    const double cantidad = Numero(g->TextMatrix(r, Columna(kCantidad)));
    // The amounts are kept as currency text, and Totales reads them back from the cells, so the
    // format must stay one that Numero can parse.
    g->setTextMatrix(r, Columna(kCalculado), vb::FormatCurrency(cantidad * insumo.Costo));
    g->setTextMatrix(r, Columna(kEstimado), vb::FormatCurrency(cantidad * insumo.CostoEstimado));
    Totales();
}

// The totals of the lines on screen (the entry line left out). They are shown only: the
// product's stored costs follow the recipe as saved.
void frmRz::Totales()
{
    FlexGrid* g = TablaReceta;
    const int cCalculado = Columna(kCalculado);
    const int cEstimado = Columna(kEstimado);
    double calculado = 0;
    double estimado = 0;
    // Two supplies make 4 rows with the title and the entry line, so the loop adds rows 1 and 2.
    for (int r = 1; r <= g->Rows() - 2; ++r) {
        calculado += Numero(g->TextMatrix(r, cCalculado));
        estimado += Numero(g->TextMatrix(r, cEstimado));
    }
    lblTotalReceta->setText(vb::FormatCurrency(calculado));
    lblTotalCostoEstimado->setText(vb::FormatCurrency(estimado));
}

// Collects the lines on screen and hands them to the DAO in one call, which returns the recomputed
// totals. Without a product it does nothing.
void frmRz::Grabar()
{
    FlexGrid* g = TablaReceta;
    if (m_producto.Codigo.isEmpty())
        return;
    const qint32 producto = qint32(vb::CLng(m_producto.Codigo));
    const int cInsumo = Columna(kInsumo);
    const int cCantidad = Columna(kCantidad);
    const int cMedida = Columna(kMedida);
    QList<TipoLineaReceta> lineas;
    if (g->Rows() > 1 && !g->TextMatrix(1, 1).isEmpty()) {
        for (int r = 1; r < g->Rows(); ++r) {
            // The first row without a name ends the recipe, normally the entry line. Take rows
            // with code 12, a name without code, code 15 and then an empty row: the lines for 12
            // and 15 are saved and the second row is skipped.
            if (g->TextMatrix(r, cInsumo).isEmpty())
                break;
            // A line whose supply has no code (a name typed but never chosen) cannot be
            // stored as a recipe line.
            const QString codigo = g->TextMatrix(r, 0).trimmed();
            if (!vb::IsNumeric(codigo) || vb::CDbl(codigo) <= 0)
                continue;
            TipoLineaReceta l;
            l.IdProducto = producto;
            l.IdInsumo = qint32(vb::CLng(codigo));
            l.producto = txtNombreProducto->Text();
            l.insumo = g->TextMatrix(r, cInsumo);
            l.cantidad = Numero(g->TextMatrix(r, cCantidad));
            l.medida = g->TextMatrix(r, cMedida);
            l.tipo = QStringLiteral("FIJO");
            lineas << l;
        }
    }
    // An emptied recipe still sends one line that carries the product alone; an empty list would
    // not tell the DAO which product is meant.
    if (lineas.isEmpty()) {
        TipoLineaReceta l;
        l.IdProducto = producto;
        l.producto = txtNombreProducto->Text();
        lineas << l;
    }
    TotalesReceta t;
    try {
        t = DAO_Rzs().GrabarRecetaFijaConCostos(lineas);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
        // Returning before Reiniciar keeps the typed lines on screen, so the user can try again
        // after the message.
        return;
    }
    lblTotalReceta->setText(vb::FormatCurrency(t.Costo));
    lblTotalCostoEstimado->setText(vb::FormatCurrency(t.CostoEstimado));
    Reiniciar();
}

// Takes the form back to the state with no product. The two total labels are left alone, so the
// figures Grabar has just set stay readable until another product is loaded.
void frmRz::Reiniciar()
{
    modTabla::LimpiarTabla(TablaReceta);
    TablaReceta->setFillStyle(flexFillSingle);
    TablaReceta->hide();
    Lbl1->setText(kSinProducto);
    txtNombreProducto->setText(QString());
    txtNombreProducto->TextBuscar->setFocus();
    bntGrabar->hide();
    txtNombreInsumo->hide();
    LabelMedida->setText(QStringLiteral("Medida del Producto"));
    txtNombreProducto->resize(ui::Px(4000), txtNombreProducto->height());
    // With the code cleared, Grabar returns at once until a product is chosen again.
    m_producto = TipoInsumo();
    m_lineas.clear();
}

void frmRz::Exportar()
{
    QString ruta =
        GuardarLibro::Pedir(this, QStringLiteral("Arvhivos xls (*.xls);;Archivos xlsx (*.xlsx);;Todos (*.*)"));
    // An empty path means that no file was chosen, so nothing is read or written.
    if (ruta.isEmpty())
        return;
    Recordset rs = DAO_Rzs().getAllRs();
    // The exporter takes a grid, not a recordset, so the rows pass through the hidden one; the
    // recipe being edited is not touched.
    modTabla::CargarTablaRecordset(rs, msgTablaTodasRzs);
    pgrExportacionExcel->show();
    QString titulo = QStringLiteral("Lista Recetas");
    // The workbook is opened only when the export reports success; the progress bar is hidden in
    // both cases.
    if (modExcel::ExportarTablaExcel(ruta, *msgTablaTodasRzs, titulo, false, pgrExportacionExcel))
        Utilidades::AbrirArchivo(ruta);
    pgrExportacionExcel->hide();
}
