/*
 * Shows what each stylist sold and earned, for today and for a range of dates. The first show of
 * an opening fills the today tab from the user store; the history tab is filled only when its
 * query button is pressed. Both loads walk a recordset once and break it into blocks, one per run
 * of rows with the same employee, each with a heading and a subtotal. Clicking a line of the today
 * grid opens a side panel that takes the cost of the side items off the product's price.
 */
#include "platform/ui/Tactil.h"
#include "dlgRendimientoEstilista.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ControlPanelXP.h"
#include "foundation/RstADO.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/DAO_Comisiones.h"
#include "data/session/Dao_Pw.h"
#include "data/session/ServiciosPersonal.h"

namespace {

// Reads a field as a number; one that holds no number counts as 0, so a gap in a row cannot stop
// the load.
double numero(const Recordset& rs, const QString& campo)
{
    const QVariant v = rs.Fields(campo).Value();
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0;
}

// The grids split an added row at its tabs, so the position in the list is the column and an empty
// string skips one. A cell must not contain a tab itself.
QString linea(const QStringList& celdas)
{
    return celdas.join(QLatin1Char('\t'));
}

}  // namespace

dlgRendimientoEstilista* dlgRendimientoEstilista::instance()
{
    return ui::InstanciaGlobal<dlgRendimientoEstilista>();
}

dlgRendimientoEstilista::dlgRendimientoEstilista(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("dlgRendimientoEstilista"));
    setWindowTitle(QStringLiteral("Rendimiento Estilista"));
    resize(ui::SizeTw(15000, 10200));

    SSTab = new QTabWidget(this);
    SSTab->setGeometry(ui::RectTw(120, 120, 14760, 8800));
    // The two pages are made without a parent; addTab hands them to the tab widget, which then
    // owns them and their contents.
    auto* hoy = new QWidget;
    auto* historica = new QWidget;
    SSTab->addTab(hoy, QStringLiteral("Consulta Hoy"));
    SSTab->addTab(historica, QStringLiteral("Consulta historica"));

    Label[0] = new QLabel(QStringLiteral("Muestra la relacion de las ventas por cada estilista restando los "
                                         "implementos utilizados para el trabajo"),
                          hoy);
    Label[0]->setGeometry(ui::RectTw(120, 120, 14000, 300));
    fgrRendimiento = new FlexGridReport(hoy);
    fgrRendimiento->setObjectName(QStringLiteral("fgrRendimiento"));
    fgrRendimiento->setGeometry(ui::RectTw(120, 480, 9600, 7800));
    ui::HastaElBorde::Aplicar(fgrRendimiento);
    pcxDetalleCuenta = new ControlPanelXP(hoy);
    pcxDetalleCuenta->setObjectName(QStringLiteral("pcxDetalleCuenta"));
    pcxDetalleCuenta->setCaption(QStringLiteral("DETALLE CUENTA"));
    pcxDetalleCuenta->setCanExpand(false);
    pcxDetalleCuenta->setGeometry(ui::RectTw(9840, 480, 4700, 5000));
    msgDetalleCostos = new FlexGrid(pcxDetalleCuenta);
    msgDetalleCostos->setObjectName(QStringLiteral("msgDetalleCostos"));
    msgDetalleCostos->setGeometry(ui::RectTw(60, 480, 4580, 3500));
    cmdCerrarPanel = new BtnGeneral(3, QString(), pcxDetalleCuenta);
    cmdCerrarPanel->setObjectName(QStringLiteral("cmdCerrarPanel"));
    cmdCerrarPanel->move(ui::PointTw(3000, 4050));
    // The panel stays out of sight until fgrRendimiento_Click finds side items for the clicked
    // line.
    pcxDetalleCuenta->hide();

    Label[1] = new QLabel(QStringLiteral("Fecha Inicial"), historica);
    Label[1]->setGeometry(ui::RectTw(120, 180, 1400, 300));
    dtpFechaInicial = new QDateEdit(historica);
    dtpFechaInicial->setObjectName(QStringLiteral("dtpFechaInicial"));
    dtpFechaInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFechaInicial->setCalendarPopup(true);
    dtpFechaInicial->setGeometry(ui::RectTw(1560, 120, 1800, 420));
    Label[2] = new QLabel(QStringLiteral("Fecha Final"), historica);
    Label[2]->setGeometry(ui::RectTw(3600, 180, 1400, 300));
    dtpFechaFinal = new QDateEdit(historica);
    dtpFechaFinal->setObjectName(QStringLiteral("dtpFechaFinal"));
    dtpFechaFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFechaFinal->setCalendarPopup(true);
    dtpFechaFinal->setGeometry(ui::RectTw(5000, 120, 1800, 420));
    cmdConsultar = new BtnGeneral(4, QStringLiteral("Consultar"), historica);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdConsultar->move(ui::PointTw(7200, 0));
    fgrHistorico = new FlexGridReport(historica);
    fgrHistorico->setObjectName(QStringLiteral("fgrHistorico"));
    fgrHistorico->setGeometry(ui::RectTw(120, 960, 14300, 7300));
    ui::HastaElBorde::Aplicar(fgrHistorico);

    cmdCerrar = new BtnGeneral(3, QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->move(ui::PointTw(13200, 9100));

    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
    connect(cmdCerrarPanel, &BtnGeneral::Click, pcxDetalleCuenta, &QWidget::hide);
    connect(fgrRendimiento, &FlexGridReport::Click, this, &dlgRendimientoEstilista::fgrRendimiento_Click);
    connect(cmdConsultar, &BtnGeneral::Click, this, &dlgRendimientoEstilista::cmdConsultar_Click);
}

// The store classes are only complete types in this source, which the unique_ptr members need for
// deleting them.
dlgRendimientoEstilista::~dlgRendimientoEstilista() = default;

// Creates the store object on first use; m_usuarios is null before that, so callers go through
// here. comisiones does the same for the history tab.
Dao_Pw& dlgRendimientoEstilista::usuarios()
{
    if (!m_usuarios) m_usuarios = std::make_unique<Dao_Pw>();
    return *m_usuarios;
}

DAO_Comisiones& dlgRendimientoEstilista::comisiones()
{
    if (!m_comisiones) m_comisiones = std::make_unique<DAO_Comisiones>();
    return *m_comisiones;
}

// Shows two decimals or none according to the global setting. Only the text is rounded; the
// subtotals add the unrounded values.
QString dlgRendimientoEstilista::Monto(double valor)
{
    return vb::FormatCurrency(valor, gFacturacionDecimales ? 2 : 0);
}

// Takes the commission as a fraction. Rounding to four places removes binary noise: 0.07 * 100
// gives 7.000000000000001, which would otherwise show up in the text.
QString dlgRendimientoEstilista::Porcentaje(double comision)
{
    // A plain number with the regional decimal sign: 0.1 -> "10%", 0.125 -> "12,5%".
    return vb::CStr(vb::Round(comision * 100, 4)) + QLatin1Char('%');
}

void dlgRendimientoEstilista::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Keeps a restored window from loading again; closeEvent clears the flag, so a new opening
    // reads fresh figures.
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    CargarRendimientoHoy();
    // Both dates start at the working date, a range of one day. Setting them runs no query; that
    // waits for cmdConsultar.
    dtpFechaFinal->setDate(gFechaTrabajo);
    dtpFechaInicial->setDate(gFechaTrabajo);
}

void dlgRendimientoEstilista::closeEvent(QCloseEvent* evento)
{
    m_cargado = false;
    evento->accept();
}

// Rebuilds the today grid. The rows have to arrive grouped by employee, because a block ends
// whenever the name changes: an order of A, B, A would give A two blocks with two partial
// subtotals.
void dlgRendimientoEstilista::CargarRendimientoHoy()
{
    msgDetalleCostos->setCols(4);
    // From zero rows the added line becomes row 0, the heading, which fgrRendimiento_Click later
    // keeps when it drops the old detail.
    msgDetalleCostos->setRows(0);
    msgDetalleCostos->AddItem(linea({QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Valor")}));
    modTabla::FormatoTabla(msgDetalleCostos, 8);
    pcxDetalleCuenta->hide();

    Recordset rs = usuarios().getValorTurnosRs();
    // Cleared before the test for data, so a day without sales shows an empty grid and no total
    // line.
    fgrRendimiento->Limpiar();
    if (RstADO::RstFinDatos(rs)) return;
    fgrRendimiento->NombreArchivo = QStringLiteral("Rendimiento estilista");
    fgrRendimiento->setCols(9);
    fgrRendimiento->setRows(0);
    fgrRendimiento->AddItem(linea({QStringLiteral("ID"), QStringLiteral("Nombre"), QStringLiteral("Cnt"),
                                   QStringLiteral("Valor"), QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"),
                                   QStringLiteral("Descuento"), QStringLiteral("Comision"), QStringLiteral("Total")}));

    QString empleado;
    bool primero = true;
    double efectivo = 0, tarjeta = 0, descuentos = 0, ganancia = 0;
    // Writes the closing line of a block from the running sums, which it reads by reference at the
    // time of the call; it must therefore run before they are reset. Lines of 30 in cash and 20 by
    // card give 50 under Valor, then 30 and 20.
    const auto subtotal = [&] {
        fgrRendimiento->AddItem(linea({QString(), QStringLiteral("Total Empleado"), QString(),
                                       Monto(efectivo + tarjeta), Monto(efectivo), Monto(tarjeta), Monto(descuentos),
                                       QString(), Monto(ganancia)}));
        fgrRendimiento->PintarFila(fgrRendimiento->rows() - 1, kGrisSubtotal);
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString mesero = RstADO::Texto(rs, QStringLiteral("MESERO"));
        // `primero` is needed besides the comparison: `empleado` starts empty, so a first row
        // without a name would look like a continuation and get no heading. It also keeps a
        // subtotal from being written before the first block.
        if (primero || mesero != empleado) {
            if (!primero) {
                subtotal();
                fgrRendimiento->AddItem(QString());
            }
            primero = false;
            empleado = mesero;
            efectivo = tarjeta = descuentos = ganancia = 0;
            // The heading has no ID, and neither have the subtotal and blank rows. That is how
            // fgrRendimiento_Click tells them from sales lines.
            fgrRendimiento->AddItem(linea({QString(), mesero}));
            fgrRendimiento->setRow(fgrRendimiento->rows() - 1);
            fgrRendimiento->setCol(1);
            fgrRendimiento->setCellFontBold(true);
            fgrRendimiento->setCellFontSize(12);
        }
        const double ef = numero(rs, QStringLiteral("EFECTIVO"));
        const double ta = numero(rs, QStringLiteral("TARJETA"));
        const double de = numero(rs, QStringLiteral("DESCUENTOS"));
        const double tu = numero(rs, QStringLiteral("TURNO"));
        // The value column is cash plus card, the quantity is shown without its sign, and the
        // commission is shown as a percentage. The total is the TURNO field as delivered; it is
        // not worked out from the other columns.
        fgrRendimiento->AddItem(linea({RstADO::Texto(rs, QStringLiteral("IDCOMANDA")),
                                       RstADO::Texto(rs, QStringLiteral("NOMBREPRODUCTO")),
                                       vb::CStr(std::abs(numero(rs, QStringLiteral("CNT")))), Monto(ef + ta),
                                       Monto(ef), Monto(ta), Monto(de),
                                       Porcentaje(numero(rs, QStringLiteral("COMISION"))), Monto(tu)}));
        efectivo += ef;
        tarjeta += ta;
        descuentos += de;
        ganancia += tu;
    }
    rs.Close();
    // No change of name follows the last block, so its subtotal is written here. The early return
    // above guarantees that there is at least one block.
    subtotal();
    fgrRendimiento->FormatoTabla();
    fgrRendimiento->setColWidth(QStringLiteral("NOMBRE"), 3800);
    fgrRendimiento->setColWidth(QStringLiteral("Cnt"), 750);
    // Width 0 hides the column but keeps its values, which the click handler reads to find the
    // order line.
    fgrRendimiento->setColWidth(QStringLiteral("ID"), 0);
}

// Fills the side panel for the clicked line, or hides it when there is nothing to show, so that it
// never keeps the detail of an earlier click beside another line.
void dlgRendimientoEstilista::fgrRendimiento_Click()
{
    // Leaves just the heading row, dropping the lines of the previous click.
    msgDetalleCostos->setRows(1);
    msgDetalleCostos->setCols(3);
    const int fila = fgrRendimiento->row();
    // Row 0 is the heading and yields an empty id, which the next test turns away together with
    // the rows that have no ID.
    const QString id = fila > 0 ? fgrRendimiento->TextMatrix(fila, QStringLiteral("ID")) : QString();
    // The detail needs the order store's side items and the catalogue's prices.
    if (!vb::IsNumeric(id) || !ServiciosPersonal::acompanamientosLinea || !ServiciosPersonal::productoCatalogo) {
        pcxDetalleCuenta->hide();
        return;
    }
    const QList<ServiciosPersonal::AcompanamientoLinea> lista = ServiciosPersonal::acompanamientosLinea(vb::CLng(id));
    // A list whose first entry has no name counts as having no side items.
    if (lista.isEmpty() || lista.first().acompanamiento.isEmpty()) {
        pcxDetalleCuenta->hide();
        return;
    }
    // All entries belong to the same order line, so the first one's product code stands for the
    // line.
    const TipoProducto producto = ServiciosPersonal::productoCatalogo(lista.first().CodProducto);
    // Starts at the product's unit price and goes down by each cost: a price of 100 with costs of
    // 10 and 5 shows 100, -10 and -5 and a total of 85. Costo is subtracted once per entry; the
    // quantity is only displayed.
    double saldo = producto.PrecioUnidad;
    msgDetalleCostos->AddItem(linea({producto.NombreProducto, QStringLiteral("1"), Monto(producto.PrecioUnidad)}));
    for (const auto& a : lista) {
        msgDetalleCostos->AddItem(linea({a.acompanamiento, vb::CStr(a.cantidad), Monto(-a.Costo)}));
        saldo -= a.Costo;
    }
    msgDetalleCostos->AddItem(linea({QStringLiteral("TOTAL"), QString(), Monto(saldo)}));
    modTabla::FormatoTabla(msgDetalleCostos, 8);
    msgDetalleCostos->setColWidth(0, 1800);
    pcxDetalleCuenta->show();
}

// Loads the history grid for the two chosen dates, with the same block logic as the today grid and
// the same need for rows grouped by employee. Only the earnings are totalled here.
void dlgRendimientoEstilista::cmdConsultar_Click()
{
    // In this VB-style pattern mm means the month; the Qt display format of the date boxes needs
    // MM for it, since mm there would be minutes.
    QString desde = vb::Format(dtpFechaInicial->date(), QStringLiteral("dd/mm/yyyy"));
    QString hasta = vb::Format(dtpFechaFinal->date(), QStringLiteral("dd/mm/yyyy"));
    Recordset rs = comisiones().getComisionesHistoricasRs(desde, hasta);
    // An empty range leaves the grid empty rather than showing an earlier range's lines.
    fgrHistorico->Limpiar();
    if (RstADO::RstFinDatos(rs)) return;
    fgrHistorico->NombreArchivo = QStringLiteral("Rendimiento estilista");
    fgrHistorico->setCols(5);
    fgrHistorico->setRows(0);
    fgrHistorico->AddItem(linea({QStringLiteral("Nombre"), QStringLiteral("Valor"), QStringLiteral("Descuento"),
                                 QStringLiteral("Comision"), QStringLiteral("Total")}));
    QString empleado;
    bool primero = true;
    double ganancia = 0;
    // Reads the running sum by reference, so it has to be called before `ganancia` goes back to 0
    // for the next employee.
    const auto subtotal = [&] {
        fgrHistorico->AddItem(linea({QStringLiteral("Total Empleado"), QString(), QString(), QString(), Monto(ganancia)}));
        fgrHistorico->PintarFila(fgrHistorico->rows() - 1, kGrisSubtotal);
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nombre = RstADO::Texto(rs, QStringLiteral("EMPLEADO"));
        // The first row opens a block even when its name is empty; later ones do so only when the
        // name differs from the row before.
        if (primero || nombre != empleado) {
            if (!primero) {
                subtotal();
                fgrHistorico->AddItem(QString());
            }
            primero = false;
            empleado = nombre;
            ganancia = 0;
            // The name goes in column 0, as this grid has no ID column, and the next lines select
            // that cell to make it bold and larger.
            fgrHistorico->AddItem(nombre);
            fgrHistorico->setRow(fgrHistorico->rows() - 1);
            fgrHistorico->setCol(0);
            fgrHistorico->setCellFontBold(true);
            fgrHistorico->setCellFontSize(12);
        }
        const double honorarios = numero(rs, QStringLiteral("HONORARIOS"));
        fgrHistorico->AddItem(linea({RstADO::Texto(rs, QStringLiteral("CONCEPTO")),
                                     Monto(numero(rs, QStringLiteral("VENDIDO"))),
                                     Monto(numero(rs, QStringLiteral("DESCUENTO"))),
                                     Porcentaje(numero(rs, QStringLiteral("COMISION"))), Monto(honorarios)}));
        // The fee is summed as the store delivers it, not recomputed from the sold value and the
        // percentage shown beside it.
        ganancia += honorarios;
    }
    rs.Close();
    // Closes the last employee's block, which no later change of name would do.
    subtotal();
    fgrHistorico->FormatoTabla();
    fgrHistorico->setColWidth(QStringLiteral("NOMBRE"), 3800);
}
