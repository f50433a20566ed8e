/*
 * Answers two questions over one date range, side by side: which suppliers go with a supply, and
 * which supplies go with a supplier. Each half works in two steps: choosing an entry in the search
 * box loads its full record into m_insumo or m_proveedor, and the button then queries the ledger
 * with that record's key and the two dates. The halves share the dates and the ledger DAO but not
 * their selections, so they can be used in either order. The lists and dates are prepared on the
 * first show.
 */
#include "FrmProveedorInsumos.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Utilidades.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

// Products offered by the supply box after the supplies that are not products.
constexpr qint32 kProductosOfrecidos = 7;

// This helper and the two below build a control as a child of padre, which owns and deletes it, so
// callers keep plain pointers. Positions are fixed and no layout is involved.
QDateEdit* Fecha(QWidget* padre, const char* nombre, const QRect& r)
{
    auto* d = new QDateEdit(padre);
    d->setObjectName(QLatin1String(nombre));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setGeometry(r);
    return d;
}

BtnGeneral* Buscar(QWidget* padre, const char* nombre, const QPoint& p)
{
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setTipo(4);
    b->setCaption(QStringLiteral("Buscar"));
    b->move(p);
    return b;
}

FlexGridReport* Grilla(QWidget* padre, const char* nombre, const QRect& r)
{
    auto* g = new FlexGridReport(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setGeometry(r);
    return g;
}

}  // namespace

FrmProveedorInsumos* FrmProveedorInsumos::instance()
{
    return ui::InstanciaGlobal<FrmProveedorInsumos>();
}

FrmProveedorInsumos::FrmProveedorInsumos(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmProveedorInsumos"));
    setWindowTitle(QStringLiteral("Relación Proveedor Insumos"));
    resize(ui::SizeTw(11400, 9000));

    auto* l1 = new QLabel(QStringLiteral("Fecha inicial"), this);
    l1->setGeometry(ui::RectTw(120, 60, 1800, 300));
    auto* l2 = new QLabel(QStringLiteral("Fecha final"), this);
    l2->setGeometry(ui::RectTw(2100, 60, 1800, 300));
    dtpFechaInicial = Fecha(this, "dtpFechaInicial", ui::RectTw(120, 360, 1800, 420));
    dtpFechaFinal = Fecha(this, "dtpFechaFinal", ui::RectTw(2100, 360, 1800, 420));

    auto* l3 = new QLabel(QStringLiteral("Insumo"), this);
    l3->setGeometry(ui::RectTw(120, 960, 3000, 300));
    cmdBuscarInusmo = Buscar(this, "cmdBuscarInusmo", ui::PointTw(5300, 1200));
    // The grids under the search boxes, each a finger high.
    fgrListaInsumos = Grilla(this, "fgrListaInsumos", ui::RectTw(120, 1920, 5500, 6480));
    auto* l4 = new QLabel(QStringLiteral("Proveedor"), this);
    l4->setGeometry(ui::RectTw(5800, 960, 3000, 300));
    cmdBuscarProveedor = Buscar(this, "cmdBuscarProveedor", ui::PointTw(9600, 1200));
    fgrListaProveedor = Grilla(this, "fgrListaProveedor", ui::RectTw(5800, 1920, 5500, 6480));
    // The search boxes last: their result lists open over the grids.
    txtInsumo = new TextSearch(this);
    txtInsumo->setObjectName(QStringLiteral("txtInsumo"));
    // The box runs from 1260 to 4260 while the grid below starts at 1920: the extra height is room
    // for the result list, and it is why the order of creation matters.
    txtInsumo->setGeometry(ui::RectTw(120, 1260, 5000, 3000));
    txtProveedor = new TextSearch(this);
    txtProveedor->setObjectName(QStringLiteral("txtProveedor"));
    txtProveedor->setGeometry(ui::RectTw(5800, 1260, 3700, 3000));
    ui::CajasTactiles({txtInsumo, txtProveedor});

    connect(txtInsumo, &TextSearch::SelectOption, this, &FrmProveedorInsumos::ElegirInsumo);
    connect(txtProveedor, &TextSearch::SelectOption, this, &FrmProveedorInsumos::ElegirProveedor);
    connect(cmdBuscarInusmo, &BtnGeneral::Click, this, &FrmProveedorInsumos::BuscarInsumo);
    connect(cmdBuscarProveedor, &BtnGeneral::Click, this, &FrmProveedorInsumos::BuscarProveedor);
}

// Defined where the DAO headers are included, so that the objects made with make_unique are
// deleted as complete types.
FrmProveedorInsumos::~FrmProveedorInsumos() = default;

// The preparation runs once. Closing and showing the same window again keeps its dates, selections
// and results, and does not read the lists again.
void FrmProveedorInsumos::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    // The DAOs are created on first need, and the selection methods make the same check, so they
    // do not depend on this method having run.
    if (!m_inventar) m_inventar = std::make_unique<DAO_Inventar>();
    if (!m_terceros) m_terceros = std::make_unique<DAO_Terceros>();
    txtInsumo->CargarConsulta(m_inventar->getNombresInsumosSql(kProductosOfrecidos, false));
    // Column 1 is the one searched, and ElegirInsumo writes that same column back into the box.
    txtInsumo->setColumnaFiltro(1);
    txtInsumo->setNumeroResultados(5);
    txtInsumo->setColWidth(0, 1200);
    txtInsumo->setColWidth(1, 3500);
    // Hidden columns are still in use: the highlight below compares the text of column 2, so it
    // cannot be dropped from the query.
    for (qint16 c = 2; c <= 5; ++c) txtInsumo->setColWidth(c, 0);
    // The supplies that are not products stand out from the products.
    txtInsumo->setResaltarIgualQue(2, QStringLiteral("False"), ui::RGB(255, 128, 128));
    txtProveedor->CargarRecordSet(m_terceros->ListaProveedores());
    // Suppliers are searched by column 2, while hidden column 0 carries the key that
    // ElegirProveedor needs.
    txtProveedor->setColumnaFiltro(2);
    txtProveedor->setNumeroResultados(10);
    // The document and the name each as wide as its longest text listed, so that neither
    // is cut; the key and the last column are hidden.
    txtProveedor->setColWidth(0, 0);
    txtProveedor->setColWidth(3, 0);
    // Both dates start at the business date, not at the computer's clock, so the first search
    // covers a single day until the user widens it.
    const QDate hoy = Utilidades::FechaTrabajoValor();
    dtpFechaInicial->setDate(hoy);
    dtpFechaFinal->setDate(hoy);
}

// Loads the whole record by the code in position 0. BuscarInsumo uses this record and not the text
// in the box, so typing without choosing an entry leaves the previous supply in force.
void FrmProveedorInsumos::ElegirInsumo(const QStringList& fila)
{
    if (!m_inventar) m_inventar = std::make_unique<DAO_Inventar>();
    m_insumo = m_inventar->getInsumo(fila.value(0), false);
    txtInsumo->setText(fila.value(1));
}

// Same pattern as ElegirInsumo, except that the row gives just the key: the name put in the box
// comes from the record loaded, so box and m_proveedor agree.
void FrmProveedorInsumos::ElegirProveedor(const QStringList& fila)
{
    if (!m_terceros) m_terceros = std::make_unique<DAO_Terceros>();
    m_proveedor = m_terceros->CargarTercero(qint32(vb::CLng(fila.value(0))));
    txtProveedor->setText(m_proveedor.Nombre);
}

// The dates are read at the click, so changing them has no effect on the grid until the button is
// pressed again. FechaSQL turns them into the text form the query takes.
void FrmProveedorInsumos::BuscarInsumo()
{
    if (!m_congen) m_congen = std::make_unique<Dao_ConGen>();
    QString desde = Utilidades::FechaSQL(dtpFechaInicial->date());
    QString hasta = Utilidades::FechaSQL(dtpFechaFinal->date());
    ado::Recordset rs = m_congen->getInsumoProveedorRs(m_insumo.Codigo, desde, hasta);
    fgrListaInsumos->CargarTabla(rs);
}

// The mirror of BuscarInsumo: same dates, but keyed by the supplier's idTercero and shown in the
// right-hand grid, leaving the left one untouched.
void FrmProveedorInsumos::BuscarProveedor()
{
    if (!m_congen) m_congen = std::make_unique<Dao_ConGen>();
    QString desde = Utilidades::FechaSQL(dtpFechaInicial->date());
    QString hasta = Utilidades::FechaSQL(dtpFechaFinal->date());
    ado::Recordset rs = m_congen->getProveedorInsumoRs(m_proveedor.idTercero, desde, hasta);
    fgrListaProveedor->CargarTabla(rs);
}
