/*
 * Runs two separate purchase queries, one on each tab, with its own search box, dates and grid.
 * Picking a row in a search box loads the whole record into m_insumo or m_proveedor, and the query
 * buttons work from that record, not from the text in the box. Lists and dates are prepared at the
 * first showing only, so reopening the window keeps the last selection and results. The data
 * objects are created when first needed and then kept.
 */
#include "frmComprasProveedor.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Utilidades.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

// Builds a day picker at a rectangle already converted to pixels by the caller. The display format
// affects only the screen: queries take their text from TextoFecha.
QDateEdit* Fecha(QWidget* padre, const char* nombre, const QRect& r)
{
    auto* d = new QDateEdit(padre);
    d->setObjectName(QLatin1String(nombre));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setGeometry(r);
    return d;
}

// The position is fixed here because both tabs place their query button at the same spot.
BtnGeneral* Consultar(QWidget* padre, const char* nombre)
{
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setTipo(4);
    b->setCaption(QStringLiteral("Consultar"));
    b->move(ui::PointTw(8400, 60));
    return b;
}

// A picker's date in the one unambiguous form the ledger reads as a date.
QString TextoFecha(const QDateEdit* d)
{
    return Utilidades::FechaSQL(d->date());
}

}  // namespace

frmComprasProveedor* frmComprasProveedor::instance()
{
    return ui::InstanciaGlobal<frmComprasProveedor>();
}

frmComprasProveedor::frmComprasProveedor(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmComprasProveedor"));
    setWindowTitle(QStringLiteral("Compras por proveedor"));
    resize(ui::SizeTw(11000, 9000));
    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    SSTab->setGeometry(ui::RectTw(120, 120, 10700, 7600));

    // Created without a parent because addTab takes the page over, and the tab widget then deletes
    // it with everything on it.
    auto* porInsumo = new QWidget;
    fgrInsumo = new FlexGridReport(porInsumo);
    fgrInsumo->setObjectName(QStringLiteral("fgrInsumo"));
    fgrInsumo->setGeometry(ui::RectTw(120, 1100, 10300, 5900));
    ui::HastaElBorde::Aplicar(fgrInsumo);
    auto* l1 = new QLabel(QStringLiteral("Nombre insumo"), porInsumo);
    l1->setGeometry(ui::RectTw(120, 60, 3000, 300));
    dtpFechaInicial = Fecha(porInsumo, "dtpFechaInicial", ui::RectTw(4400, 360, 1800, 420));
    dtpFechaFinal = Fecha(porInsumo, "dtpFechaFinal", ui::RectTw(6400, 360, 1800, 420));
    cmdConsultarInsumo = Consultar(porInsumo, "cmdConsultarInsumo");
    // Created after the grid so that it is stacked above it. The box starts at 360 and is 3000
    // high, reaching 3360, while the grid starts at 1100; created earlier, its lower part would
    // lie behind the grid. The supplier tab follows the same order.
    txtInsumo = new TextSearch(porInsumo);
    txtInsumo->setObjectName(QStringLiteral("txtInsumo"));
    txtInsumo->setGeometry(ui::RectTw(120, 360, 4100, 3000));
    ui::CajaTactil(txtInsumo);
    SSTab->addTab(porInsumo, QStringLiteral("Por insumo"));

    auto* porProveedor = new QWidget;
    fgrProveedor = new FlexGridReport(porProveedor);
    fgrProveedor->setObjectName(QStringLiteral("fgrProveedor"));
    fgrProveedor->setGeometry(ui::RectTw(120, 1100, 10300, 5900));
    ui::HastaElBorde::Aplicar(fgrProveedor);
    auto* l2 = new QLabel(QStringLiteral("Nombre proveedor"), porProveedor);
    l2->setGeometry(ui::RectTw(120, 60, 3000, 300));
    auto* l3 = new QLabel(QStringLiteral("Fecha inicial"), porProveedor);
    l3->setGeometry(ui::RectTw(4400, 60, 1800, 300));
    auto* l4 = new QLabel(QStringLiteral("Fecha final"), porProveedor);
    l4->setGeometry(ui::RectTw(6400, 60, 1800, 300));
    dtpFechaInicialProveedor = Fecha(porProveedor, "dtpFechaInicialProveedor", ui::RectTw(4400, 360, 1800, 420));
    dtpFechaFinalProveedor = Fecha(porProveedor, "dtpFechaFinalProveedor", ui::RectTw(6400, 360, 1800, 420));
    cmdConsultarProvedor = Consultar(porProveedor, "cmdConsultarProvedor");
    txtProvedor = new TextSearch(porProveedor);
    txtProvedor->setObjectName(QStringLiteral("txtProvedor"));
    txtProvedor->setGeometry(ui::RectTw(120, 360, 4100, 3000));
    ui::CajaTactil(txtProvedor);
    SSTab->addTab(porProveedor, QStringLiteral("Por Proveedor"));

    cmdCerrar = new BtnGeneral(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setTipo(3);
    cmdCerrar->setCaption(QStringLiteral("Salir"));
    cmdCerrar->move(ui::PointTw(9200, 7900));

    // Column 0 of the picked row is the key for reading the supply and column 1 is its name, the
    // same column the search filters by.
    connect(txtInsumo, &TextSearch::SelectOption, this, [this](const QStringList& fila) {
        if (!m_inventar) m_inventar = std::make_unique<DAO_Inventar>();
        m_insumo = m_inventar->getInsumo(fila.value(0), false);
        txtInsumo->setText(fila.value(1));
    });
    // Column 0 is the supplier's number. The text shown comes from the record just read, and the
    // focus moves to the start date as the next thing to fill in.
    connect(txtProvedor, &TextSearch::SelectOption, this, [this](const QStringList& fila) {
        if (!m_terceros) m_terceros = std::make_unique<DAO_Terceros>();
        m_proveedor = m_terceros->CargarTercero(qint32(vb::CLng(fila.value(0))));
        txtProvedor->setText(m_proveedor.Nombre);
        dtpFechaInicialProveedor->setFocus();
    });
    connect(cmdConsultarInsumo, &BtnGeneral::Click, this, &frmComprasProveedor::ConsultarInsumo);
    connect(cmdConsultarProvedor, &BtnGeneral::Click, this, &frmComprasProveedor::ConsultarProveedor);
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
}

// Placed here because the header only declares the three data classes, and the unique_ptr members
// need their full definitions to delete them.
frmComprasProveedor::~frmComprasProveedor() = default;

void frmComprasProveedor::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Runs once: repeating it would reset the dates and reload both search lists at every showing.
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    if (!m_inventar) m_inventar = std::make_unique<DAO_Inventar>();
    if (!m_terceros) m_terceros = std::make_unique<DAO_Terceros>();
    ado::Recordset insumos = m_inventar->getNombresCyG();
    // A recordset that was never set is not handed to the box, which then simply has no supplies
    // to offer.
    if (!insumos.isNothing()) txtInsumo->CargarRecordSet(insumos);
    txtInsumo->setColumnaFiltro(1);
    txtInsumo->setNumeroResultados(5);
    // Of columns 0 to 4 only 1, the name, remains visible.
    for (qint16 c : {0, 2, 3, 4}) txtInsumo->setColWidth(c, 0);
    // Hidden column 4 still selects the rows to highlight. The colour has FF in the low byte for
    // red and 80 for green and blue, which gives a light red.
    txtInsumo->setResaltarIgualQue(4, QStringLiteral("2"), 0x8080FF);
    txtProvedor->CargarRecordSet(m_terceros->ListaProveedores());
    // Suppliers are searched by column 2, the name; in the supply list above the name is column 1,
    // so the two numbers are not interchangeable.
    txtProvedor->setColumnaFiltro(2);
    txtProvedor->setNumeroResultados(10);
    // The document's and the name's columns take the width of their longest text: none is cut.
    txtProvedor->setColWidth(0, 0);
    txtProvedor->setColWidth(3, 0);
    const QDate hoy = Utilidades::FechaTrabajoValor();
    // All four pickers start on the working date, not the computer's clock, so an unchanged range
    // covers that single day.
    for (QDateEdit* d : {dtpFechaInicial, dtpFechaFinal, dtpFechaInicialProveedor, dtpFechaFinalProveedor}) d->setDate(hoy);
}

// Takes the supply from the last pick; changing only the dates and pressing again repeats the
// query for the same supply.
void frmComprasProveedor::ConsultarInsumo()
{
    if (!m_congen) m_congen = std::make_unique<Dao_ConGen>();
    QString desde = TextoFecha(dtpFechaInicial);
    QString hasta = TextoFecha(dtpFechaFinal);
    ado::Recordset rs = m_congen->getInsumoProveedorRs(m_insumo.Codigo, desde, hasta);
    fgrInsumo->CargarTabla(rs);
}

void frmComprasProveedor::ConsultarProveedor()
{
    if (!m_congen) m_congen = std::make_unique<Dao_ConGen>();
    QString desde = TextoFecha(dtpFechaInicialProveedor);
    QString hasta = TextoFecha(dtpFechaFinalProveedor);
    // The supplier goes by its number, so the text left in the search box has no effect on the
    // result.
    ado::Recordset rs = m_congen->getProveedorInsumoRs(m_proveedor.idTercero, desde, hasta);
    fgrProveedor->CargarTabla(rs);
}
