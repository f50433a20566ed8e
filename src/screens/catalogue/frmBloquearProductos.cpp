/*
 * Edits two kinds of blocking in two grids: a mark per product and an hour range per category.
 * CargarBloqueos fills both when the dialog is shown and again after a save; clicks then change
 * only the cells and colours, and Marcas and Aceptar read the cells back to build what
 * BloqueoCatalogo stores. The product grid holds just the rows of the current filter, so
 * CambiarFiltro has to save its marks before it loads other rows. Cell texts such as the check
 * mark, "00" and "X" are the state itself, and their comparisons must match how they are written.
 */
#include "frmBloquearProductos.h"

#include "data/catalogue/BloqueoCatalogo.h"
#include "data/catalogue/DAO_Productos.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTodas = QStringLiteral("TODAS");
const QString kElija = QStringLiteral("Seleccione la categoria");
const QString kBloquearTodo = QStringLiteral("Bloquear Todo");
const QString kDesbloquearTodo = QStringLiteral("Desbloquear Todo");
constexpr quint32 kGris = ui::RGB(224, 224, 224);
constexpr quint32 kVerdeClaro = ui::RGB(192, 255, 192);
constexpr quint32 kVerde = ui::RGB(0, 255, 0);
constexpr quint32 kBlanco = ui::RGB(255, 255, 255);
// Columns of the category grid, in the order in which CargarBloqueos joins the cells of a row.
enum { cCategoria, cDesde, cHasta, cHabilitado };

}  // namespace

const QString frmBloquearProductos::kMarcado = QStringLiteral("☑");
const QString frmBloquearProductos::kSinMarcar = QStringLiteral("☐");

frmBloquearProductos* frmBloquearProductos::instance()
{
    return ui::InstanciaGlobal<frmBloquearProductos>();
}

frmBloquearProductos::frmBloquearProductos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBloquearProductos"));
    setWindowTitle(QStringLiteral("Bloquear Productos"));
    setModal(true);
    resize(760, 620);
    auto* caja = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    cboBloqueo = new QComboBox(this);
    cboBloqueo->setObjectName(QStringLiteral("cboBloqueo"));
    // Editable so that it can display the prompt kElija, which is not one of its items;
    // setCurrentText on a combo that is not editable would ignore such a text.
    cboBloqueo->setEditable(true);
    cmdTodo = new QPushButton(kBloquearTodo, this);
    cmdTodo->setObjectName(QStringLiteral("cmdTodo"));
    arriba->addWidget(cboBloqueo, 1);
    arriba->addWidget(cmdTodo);
    caja->addLayout(arriba);
    stbProductosCategorias = new QTabWidget(this);
    stbProductosCategorias->setObjectName(QStringLiteral("stbProductosCategorias"));
    // Created without a parent because addTab, called below, gives it to the tab widget.
    TablaBloqueoProductos = new FlexGrid;
    TablaBloqueoProductos->setObjectName(QStringLiteral("TablaBloqueoProductos"));
    stbProductosCategorias->addTab(TablaBloqueoProductos, QStringLiteral("Por Producto"));
    auto* pagina = new QWidget;
    auto* paginaCaja = new QVBoxLayout(pagina);
    msgBloqueoCategorias = new FlexGrid(pagina);
    msgBloqueoCategorias->setObjectName(QStringLiteral("msgBloqueoCategorias"));
    paginaCaja->addWidget(msgBloqueoCategorias);
    // A child of the grid, so that it can be laid over a cell in the grid's own coordinates. One
    // combo serves all the hour cells and stays hidden until ClickCategoria needs it.
    cboHoraBloqueo = new QComboBox(msgBloqueoCategorias);
    cboHoraBloqueo->setObjectName(QStringLiteral("cboHoraBloqueo"));
    // Hours are two-digit texts, 7 being "07". Midnight is therefore "00", the exact text that the
    // range tests compare with.
    for (int h = 0; h < 24; ++h)
        cboHoraBloqueo->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    cboHoraBloqueo->hide();
    stbProductosCategorias->addTab(pagina, QStringLiteral("Por Categoria"));
    caja->addWidget(stbProductosCategorias, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    cmdAceptar = new BtnGeneral(2, QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCerrar = new BtnGeneral(3, QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    abajo->addWidget(cmdAceptar);
    abajo->addWidget(cmdCerrar);
    caja->addLayout(abajo);

    // activated is emitted for a choice of the user and not for setCurrentIndex, so CargarBloqueos
    // can reset the filter without saving marks or loading the table again.
    connect(cboBloqueo, qOverload<int>(&QComboBox::activated), this, &frmBloquearProductos::CambiarFiltro);
    connect(cmdTodo, &QPushButton::clicked, this, &frmBloquearProductos::Todo);
    connect(TablaBloqueoProductos, &FlexGrid::Click, this, &frmBloquearProductos::ClickProducto);
    connect(msgBloqueoCategorias, &FlexGrid::Click, this, &frmBloquearProductos::ClickCategoria);
    connect(cboHoraBloqueo, qOverload<int>(&QComboBox::activated), this, &frmBloquearProductos::ElegirHora);
    connect(cmdAceptar, &BtnGeneral::Click, this, &frmBloquearProductos::Aceptar);
    connect(cmdCerrar, &BtnGeneral::Click, this, &QDialog::reject);
}

void frmBloquearProductos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        CargarBloqueos();
}

void frmBloquearProductos::ColorFila(FlexGrid* g, int r, quint32 color)
{
    modTabla::ColorearFila(g, color, r);
}

void frmBloquearProductos::CargarBloqueos()
{
    setWindowIcon(QApplication::windowIcon());
    CargarTablaBloqueo(QString());
    Utilidades::CargarCategorias(cboBloqueo);
    cboBloqueo->addItem(kTodas);
    cboBloqueo->setCurrentIndex(-1);
    cboBloqueo->setCurrentText(kElija);
    cmdTodo->setText(kBloquearTodo);

    const QStringList categorias = DAO_Productos().getCategorias(QString());
    BloqueoCatalogo bloqueo;
    msgBloqueoCategorias->Clear();
    msgBloqueoCategorias->setCols(4);
    msgBloqueoCategorias->setRows(1);
    msgBloqueoCategorias->setFixedRows(1);
    const QStringList titulos = {QStringLiteral("Categoria"), QStringLiteral("Hora Inicial"),
                                 QStringLiteral("Hora Final"), QStringLiteral("Habilidado")};
    for (int c = 0; c < 4; ++c)
        msgBloqueoCategorias->setTextMatrix(0, c, titulos[c]);
    QList<int> activas;
    for (const QString& categoria : categorias) {
        if (categoria.isEmpty())
            continue;
        const BloqueoCatalogo::RangoCategoria r = bloqueo.Rango(categoria);
        // "00" to "00" means that no range is set. One hour other than "00" is enough to make a
        // range: "22" to "06" and "00" to "06" both count as active.
        const bool activa = r.Desde != QLatin1String("00") || r.Hasta != QLatin1String("00");
        msgBloqueoCategorias->AddItem(
            QStringList{categoria, r.Desde, r.Hasta, activa ? QStringLiteral("X") : QString()}.join(u'\t'));
        if (activa)
            activas << msgBloqueoCategorias->Rows() - 1;
    }
    modTabla::FormatoTabla(msgBloqueoCategorias, 8);
    for (int r : activas)
        ColorFila(msgBloqueoCategorias, r, kVerde);
    msgBloqueoCategorias->setSelectionMode(0);
    msgBloqueoCategorias->setColWidth(cCategoria, 3500);
    // The "X" column has no width: it is there for Aceptar, which picks the rows to save by it,
    // while the user sees the green colour instead.
    msgBloqueoCategorias->setColWidth(cHabilitado, 0);
}

// Replaces the product rows with those that ProductosBloqueados returns for the filter. Marks
// still in the grid are discarded here, so a caller that wants them must save them first.
void frmBloquearProductos::CargarTablaBloqueo(const QString& filtro)
{
    Recordset rs = DAO_Productos().ProductosBloqueados(filtro);
    TablaBloqueoProductos->Clear();
    TablaBloqueoProductos->setCols(3);
    TablaBloqueoProductos->setRows(1);
    TablaBloqueoProductos->setFixedRows(1);
    TablaBloqueoProductos->setTextMatrix(0, 0, QStringLiteral("CATEGORIA"));
    TablaBloqueoProductos->setTextMatrix(0, 1, QStringLiteral("PRODUCTO"));
    TablaBloqueoProductos->setTextMatrix(0, 2, QStringLiteral("BLOQUEADO S/N"));
    // Rows to grey are collected while loading and painted after FormatoTabla, so that their
    // colour is applied last.
    QList<int> bloqueados;
    while (!rs.isNothing() && !rs.Eof()) {
        const bool b = rs.Fields(QStringLiteral("bloquear")).toBool();
        TablaBloqueoProductos->AddItem(QStringList{rs.Fields(QStringLiteral("Categoria")).toString(),
                                                   rs.Fields(QStringLiteral("NombreProducto")).toString(),
                                                   b ? kMarcado : kSinMarcar}
                                           .join(u'\t'));
        if (b)
            bloqueados << TablaBloqueoProductos->Rows() - 1;
        rs.MoveNext();
    }
    modTabla::FormatoTabla(TablaBloqueoProductos, 8);
    TablaBloqueoProductos->setColAlignment(2, flexAlignCenterCenter);
    for (int r : bloqueados)
        ColorFila(TablaBloqueoProductos, r, kGris);
}

void frmBloquearProductos::MarcarFila(int r, bool bloqueado, bool)
{
    TablaBloqueoProductos->setTextMatrix(r, 2, bloqueado ? kMarcado : kSinMarcar);
    // Light green shows a product that was freed by hand since the table was loaded; rows that
    // were already free when loaded get no colour of their own.
    ColorFila(TablaBloqueoProductos, r, bloqueado ? kGris : kVerdeClaro);
}

void frmBloquearProductos::ClickProducto()
{
    const int r = TablaBloqueoProductos->Row();
    if (r < 1)
        return;
    // The new state is the opposite of the cell's present text, so a second click brings the mark
    // back.
    MarcarFila(r, TablaBloqueoProductos->TextMatrix(r, 2) != kMarcado, true);
}

void frmBloquearProductos::Todo()
{
    // The caption is read once before the loop and changed only after it, so all the listed rows
    // get the same mark. Rows outside the current filter are not in the grid and are not touched.
    const bool bloquear = cmdTodo->text() == kBloquearTodo;
    for (int r = 1; r < TablaBloqueoProductos->Rows(); ++r)
        MarcarFila(r, bloquear, true);
    cmdTodo->setText(bloquear ? kDesbloquearTodo : kBloquearTodo);
}

namespace {

// Turns the product grid into the list that BloqueoCatalogo saves. A product is identified by its
// name in column 1, since the grid holds no code, and any text other than kMarcado counts as not
// blocked.
QList<BloqueoCatalogo::Marca> Marcas(FlexGrid* g)
{
    QList<BloqueoCatalogo::Marca> marcas;
    for (int r = 1; r < g->Rows(); ++r)
        marcas << BloqueoCatalogo::Marca{g->TextMatrix(r, 1), g->TextMatrix(r, 2) == frmBloquearProductos::kMarcado};
    return marcas;
}

}  // namespace

void frmBloquearProductos::CambiarFiltro(int indice)
{
    // The save comes first because CargarTablaBloqueo clears the grid. If it fails, the return
    // leaves the old rows and their marks in place. Category ranges are not saved here; they wait
    // for Aceptar.
    try {
        BloqueoCatalogo().GuardarMarcas(Marcas(TablaBloqueoProductos));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
        return;
    }
    CargarTablaBloqueo(cboBloqueo->itemText(indice));
}

void frmBloquearProductos::ClickCategoria()
{
    const int r = msgBloqueoCategorias->Row();
    // The column under the mouse is preferred; a negative MouseCol falls back to the grid's
    // current column.
    const int c = msgBloqueoCategorias->MouseCol() >= 0 ? msgBloqueoCategorias->MouseCol() : msgBloqueoCategorias->Col();
    if (r < 1 || (c != cDesde && c != cHasta))
        return;
    // Makes the clicked column the current one, because ElegirHora later asks the grid for Row and
    // Col to find the cell it must fill.
    msgBloqueoCategorias->setCol(c);
    modTabla::EditarCeldaCombo(msgBloqueoCategorias, cboHoraBloqueo, r, c);
}

void frmBloquearProductos::ElegirHora(int indice)
{
    const int r = msgBloqueoCategorias->Row();
    const int c = msgBloqueoCategorias->Col();
    // Hidden before the checks, so the combo goes away even when the current cell turns out not to
    // be an hour cell.
    cboHoraBloqueo->hide();
    if (r < 1 || (c != cDesde && c != cHasta))
        return;
    msgBloqueoCategorias->setTextMatrix(r, c, cboHoraBloqueo->itemText(indice));
    // Worked out from both cells after the new hour is in: with "00" to "00", choosing "08" as the
    // start sets "X" and green; choosing "00" again clears the "X" and paints the row white.
    const bool activa = msgBloqueoCategorias->TextMatrix(r, cDesde) != QLatin1String("00") ||
                        msgBloqueoCategorias->TextMatrix(r, cHasta) != QLatin1String("00");
    msgBloqueoCategorias->setTextMatrix(r, cHabilitado, activa ? QStringLiteral("X") : QString());
    ColorFila(msgBloqueoCategorias, r, activa ? kVerde : kBlanco);
}

void frmBloquearProductos::Aceptar()
{
    // Only rows marked "X" are collected. A category whose hours went back to "00" is simply
    // absent from the list handed to Guardar.
    QList<BloqueoCatalogo::RangoCategoria> rangos;
    for (int r = 1; r < msgBloqueoCategorias->Rows(); ++r)
        if (msgBloqueoCategorias->TextMatrix(r, cHabilitado) == QLatin1String("X"))
            rangos << BloqueoCatalogo::RangoCategoria{msgBloqueoCategorias->TextMatrix(r, cCategoria),
                                                       msgBloqueoCategorias->TextMatrix(r, cDesde),
                                                       msgBloqueoCategorias->TextMatrix(r, cHasta)};
    try {
        // Marks and ranges go in one call. On an error the return skips CargarBloqueos, so both
        // grids keep what the user entered.
        BloqueoCatalogo().Guardar(Marcas(TablaBloqueoProductos), rangos);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
        return;
    }
    ui::MsgBox(QStringLiteral("Proceso completo"), ui::vbInformation, gNombreEstablecimiento);
    // Reloading shows what is now stored and puts the filter and the button caption back to their
    // start; the dialog stays open.
    CargarBloqueos();
}
