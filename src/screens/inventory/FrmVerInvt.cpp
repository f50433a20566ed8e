/*
 * Shows the stock of a count group in a report grid. For the working day VistaDia builds the
 * balances, the exhausted items or the purchase list from figures loaded up front; for another
 * date VistaCierre works item by item. Both gather tab separated lines, header included, and hand
 * them to FlexGridReport1 in one go. m_ocupado, set through Ocupado, keeps a second view from
 * starting while one fills the grid. Imprimir makes no inventory query: it finds its columns by
 * header text and reads the rows back from the grid.
 */
#include "FrmVerInvt.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "SaldosInventario.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

// Moves a progress bar while a loop runs without yielding. Each move of the bar repaints
// it at once; moving it at most every 40 ms still shows the progress, where a move per
// row cost more than the whole load.
class AvanceVisible {
public:
    // The clock starts with the object, so a load shorter than 40 ms does not move the bar at all.
    explicit AvanceVisible(QProgressBar* barra) : m_barra(barra) { m_reloj.start(); }
    void Mover(int valor)
    {
        // A skipped value is not made up for later, so the bar may stop short of the end; VistaDia
        // hides it after the loop anyway.
        if (m_reloj.elapsed() < 40) return;
        m_barra->setValue(valor);
        m_reloj.restart();
    }

private:
    QProgressBar* m_barra;
    QElapsedTimer m_reloj;
};

// Both the prompt shown while nothing is chosen and the mark that VerSaldos and VerAgotados test
// for, so no group may bear this name.
const QString kSeleccione = QStringLiteral("Seleccione Uno");
const QString kSaltoLinea = QStringLiteral("\r\n");

QString Linea(const QStringList& celdas)
{
    return celdas.join(QLatin1Char('\t'));
}

// Used for the grid's dates and, through FechaElegida, for the date text handed to the queries, so
// a new format would change both.
QString FechaCorta(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString MonedaFacturacion(double x)
{
    return vb::FormatCurrency(x, gFacturacionDecimales ? 2 : 0);
}

// The header texts of a grid, line breaks removed and trimmed, in upper case.
int ColumnaTitulo(FlexGridReport* g, const QString& titulo)
{
    FlexGrid* t = g->TablaConsulta;
    if (t->Rows() < 1)
        return -1;
    // The whole title has to match: with its line break removed, the header of the last close
    // reads "SALDOULTIMO CIERRE" and is not taken for "SALDO". Column 0 is not searched, and -1
    // means that no header matched.
    const QString buscado = titulo.trimmed().toUpper();
    for (int c = 1; c < t->Cols(); ++c) {
        QString h = t->TextMatrix(0, c);
        h.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        if (h.trimmed().toUpper() == buscado)
            return c;
    }
    return -1;
}

}  // namespace

FrmVerInvt* FrmVerInvt::instance()
{
    return ui::InstanciaGlobal<FrmVerInvt>();
}

// Creates the widgets and joins the signals. The buttons, the bar and the grid's size are settled
// in resizeEvent, and the groups and the date are loaded by Abrir at each showing.
FrmVerInvt::FrmVerInvt(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmVerInvt"));
    setWindowTitle(QStringLiteral("Consulta de Inventario"));
    resize(ui::SizeTw(15000, 10000));

    LabelCTipo = new QLabel(QStringLiteral("Tipo Inventario"), this);
    LabelCTipo->setGeometry(ui::RectTw(240, 230, 1800, 300));
    ComboTipo = new QComboBox(this);
    ComboTipo->setObjectName(QStringLiteral("ComboTipo"));
    // Editable so that it can show a text that is none of its items, such as the prompt. NoInsert
    // keeps what is typed from becoming an entry.
    ComboTipo->setEditable(true);
    ComboTipo->setInsertPolicy(QComboBox::NoInsert);
    ComboTipo->setGeometry(ui::RectTw(2100, 60, 3600, 600));
    ui::ListaTactil(ComboTipo);
    Label1 = new QLabel(QStringLiteral("Fecha"), this);
    Label1->setGeometry(ui::RectTw(6000, 230, 900, 300));
    dtpFecha = new QDateEdit(this);
    dtpFecha->setObjectName(QStringLiteral("dtpFecha"));
    dtpFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFecha->setCalendarPopup(true);
    dtpFecha->setGeometry(ui::RectTw(6900, 60, 1800, 600));

    FlexGridReport1 = new FlexGridReport(this);
    FlexGridReport1->setObjectName(QStringLiteral("FlexGridReport"));
    FlexGridReport1->setFiltro(true);
    FlexGridReport1->move(ui::PointTw(240, 700));
    pgrCarga = new QProgressBar(this);
    pgrCarga->setObjectName(QStringLiteral("pgrCarga"));
    pgrCarga->hide();

    ButtonFiltro = new BtnGeneral(4, QStringLiteral("Ver saldos"), this);
    ButtonFiltro->setObjectName(QStringLiteral("ButtonFiltro"));
    ButtonAgotados = new BtnGeneral(4, QStringLiteral("Agotados"), this);
    ButtonAgotados->setObjectName(QStringLiteral("ButtonAgotados"));
    ButtonMercado = new BtnGeneral(4, QStringLiteral("Lista mercado"), this);
    ButtonMercado->setObjectName(QStringLiteral("ButtonMercado"));
    btnCerrar = new BtnGeneral(3, QString(), this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));

    connect(ButtonFiltro, &BtnGeneral::Click, this, &FrmVerInvt::VerSaldos);
    connect(ButtonAgotados, &BtnGeneral::Click, this, &FrmVerInvt::VerAgotados);
    connect(ButtonMercado, &BtnGeneral::Click, this, &FrmVerInvt::VerMercado);
    connect(btnCerrar, &BtnGeneral::Click, this, &QWidget::close);
    connect(FlexGridReport1, &FlexGridReport::Imprimir, this, &FrmVerInvt::Imprimir);
}

void FrmVerInvt::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Each showing sizes the window to the screen and starts from the group list.
    if (QScreen* s = screen()) {
        // An area of 1920 by 1040 gives a window of 1728 by 832, set in by 96 and 104 pixels to
        // centre it. The resize comes before the move because the position is worked out from the
        // new size.
        const QRect r = s->availableGeometry();
        resize(int(r.width() * 0.9), int(r.height() * 0.8));
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    Abrir();
}

void FrmVerInvt::Abrir()
{
    setWindowIcon(QApplication::windowIcon());
    ComboTipo->clear();
    const QList<GrupoConteo> grupos = GruposConteo();
    // A single group is listed too.
    if (grupos.isEmpty()) {
        // This text differs from kSeleccione, so VerSaldos and VerAgotados go on without a group
        // and NumeroGrupo gives them 0.
        ComboTipo->setEditText(QStringLiteral("no hay tipo"));
    } else {
        for (const GrupoConteo& g : grupos)
            ComboTipo->addItem(g.nombre, int(g.numero));
        // Adding the first item to an empty combo selects it, so the selection is undone first and
        // the prompt written after. The other way round, setCurrentIndex(-1) would clear the
        // prompt.
        ComboTipo->setCurrentIndex(-1);
        ComboTipo->setEditText(kSeleccione);
    }
    FlexGridReport1->Limpiar();
    FlexGridReport1->setRowHeightMin(600);
    pgrCarga->hide();
    // With the working date as the default, VerSaldos shows the open day until the user picks
    // another one.
    dtpFecha->setDate(Utilidades::FechaValor(gFechaTrabajoTexto));
}

// Works in twips from the bottom right corner upwards: the close button, then the row of three
// buttons above it from right to left, then the grid in what is left. Each step reads positions
// set just before, so the order matters.
void FrmVerInvt::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int W = ui::Tw(width()), H = ui::Tw(height());
    auto alto = [](QWidget* w) { return ui::Tw(w->height()); };
    auto ancho = [](QWidget* w) { return ui::Tw(w->width()); };
    btnCerrar->move(ui::PointTw(W - ancho(btnCerrar) - 500, H - alto(btnCerrar) - 1000));
    const int arriba = ui::Tw(btnCerrar->y());
    ButtonMercado->move(ui::PointTw(W - ancho(ButtonMercado) - 500, arriba - alto(ButtonMercado) - 50));
    ButtonAgotados->move(
        ui::PointTw(ui::Tw(ButtonMercado->x()) - ancho(ButtonAgotados) - 50, arriba - alto(ButtonAgotados) - 50));
    ButtonFiltro->move(
        ui::PointTw(ui::Tw(ButtonAgotados->x()) - ancho(ButtonFiltro) - 50, arriba - alto(ButtonFiltro) - 50));
    const int arribaGrilla = ui::Tw(FlexGridReport1->y());
    // The minimums, 600 high and 1500 wide, keep a small window from giving the grid a zero or
    // negative size.
    const int altoGrilla = std::max(600, ui::Tw(ButtonFiltro->y()) - 50 - arribaGrilla);
    FlexGridReport1->resize(ui::SizeTw(std::max(1500, W - 500), altoGrilla));
    // Measured in pixels, not twips. The bar lies over the grid's lowest 20 pixels, so it needs no
    // room of its own.
    pgrCarga->setGeometry(FlexGridReport1->x(), FlexGridReport1->y() + FlexGridReport1->height() - 20,
                          FlexGridReport1->width(), 20);
}

// Typing over a chosen item can leave currentIndex where it was, so the item counts only while its
// text is still the one shown. Otherwise the result is 0, which also covers the prompt.
qint16 FrmVerInvt::NumeroGrupo() const
{
    const int i = ComboTipo->currentIndex();
    if (i < 0 || ComboTipo->itemText(i) != ComboTipo->currentText())
        return 0;
    return qint16(ComboTipo->itemData(i).toInt());
}

QString FrmVerInvt::FechaElegida() const
{
    return FechaCorta(dtpFecha->date());
}

// VistaCierre processes events while it loads, so a click could start another view halfway
// through. The disabled buttons and the flag tested at the top of each handler both prevent that.
void FrmVerInvt::Ocupado(bool si)
{
    m_ocupado = si;
    for (BtnGeneral* b : {ButtonFiltro, ButtonAgotados, ButtonMercado})
        b->setEnabled(!si);
}

void FrmVerInvt::VerSaldos()
{
    if (m_ocupado)
        return;
    if (ComboTipo->currentText() == kSeleccione) {
        ui::MsgBox(QStringLiteral("Seleccione un Tipo de Inventario"), ui::vbOKOnly, QStringLiteral("Error en los datos"));
        return;
    }
    // The open day is computed from the day's running figures, while a different date needs each
    // item's history up to its close.
    if (dtpFecha->date() == Utilidades::FechaValor(gFechaTrabajoTexto))
        VistaDia(Vista::Saldos);
    else
        VistaCierre(FechaElegida());
}

void FrmVerInvt::VerAgotados()
{
    if (m_ocupado)
        return;
    if (ComboTipo->currentText() == kSeleccione) {
        ui::MsgBox(QStringLiteral("Seleccione un Tipo de Inventario"), ui::vbOKOnly, QStringLiteral("Error en Datos"));
        ComboTipo->setFocus();
        return;
    }
    // Works on the working day, whatever the date field says, and so does VerMercado.
    VistaDia(Vista::Agotados);
}

void FrmVerInvt::VerMercado()
{
    if (m_ocupado)
        return;
    // No choice is demanded here: with the prompt still showing, the list is made with group 0.
    VistaDia(Vista::Mercado);
}

// Loads the supplies, the recipe use and the production demand before the loop; the balances are
// then worked out from those lists. The three views share this path and differ in header, filter
// and columns.
void FrmVerInvt::VistaDia(Vista vista)
{
    FlexGridReport* g = FlexGridReport1;
    g->Limpiar();
    const qint16 grupo = NumeroGrupo();
    DAO_Inventar inv;
    // The supplies come with their day's use, purchases and movements summed; the recipe
    // use of products sold and the open batches' demand are added per code.
    QList<TipoInsumo> recetas;
    const QList<TipoSaldoDia> insumos = inv.getSaldosDia(grupo, recetas);
    const QList<TipoInsumo> produccion = inv.getConsumoProduccion();
    // Leaves the grid cleared. The return comes before Ocupado(true), so there are no buttons to
    // switch on again.
    if (insumos.isEmpty() || insumos.first().Nombre.isEmpty())
        return;
    Ocupado(true);
    g->tablasVisibles(false);
    pgrCarga->setRange(0, int(insumos.size()));
    pgrCarga->show();
    // The grid starts without rows because the header is the first line of filas and becomes row
    // 0, where ColumnaTitulo looks for it.
    g->setRows(0);

    const QString texto = ComboTipo->currentText();
    const int ancho = g->Width();
    QStringList filas;
    if (vista == Vista::Mercado) {
        g->setCols(6);
        filas << Linea({QStringLiteral("Nombre"), QStringLiteral("Saldo Actual"), QStringLiteral("Stock Minimo"),
                        QStringLiteral("Stock Maximo"), QStringLiteral("Compra sugerida"), QStringLiteral("Valor Compra")});
        g->NombreArchivo = QStringLiteral("Lista de mercado ") + texto;
    } else {
        g->setCols(11);
        filas << Linea({QStringLiteral("Fecha Ultimo") + kSaltoLinea + QStringLiteral("Registro Saldo"),
                        QStringLiteral("Nombre"), QStringLiteral("Saldo") + kSaltoLinea + QStringLiteral("Ultimo cierre"),
                        QStringLiteral("Traslados") + kSaltoLinea + QStringLiteral("Hoy"),
                        QStringLiteral("Compra") + kSaltoLinea + QStringLiteral("Hoy"),
                        QStringLiteral("Venta") + kSaltoLinea + QStringLiteral("Hoy"), QStringLiteral("Saldo"),
                        QStringLiteral("Unidad"), QStringLiteral("Medida"), QStringLiteral("CantidadMedida"),
                        QStringLiteral("Costo")});
        g->NombreArchivo = QStringLiteral("Saldos de ") + texto;
    }
    g->setRowHeightMin(400);

    const SumasDia sumas(recetas, {}, {}, produccion);
    AvanceVisible avance(pgrCarga);
    const QDate ayer = Utilidades::FechaValor(gFechaTrabajoTexto).addDays(-1);
    for (int i = 0; i < insumos.size(); ++i) {
        avance.Mover(i);
        const TipoSaldoDia& s = insumos[i];
        if (s.Nombre.isEmpty())
            continue;
        const SaldoDia d = sumas.De(s, ayer);
        switch (vista) {
        case Vista::Saldos:
        case Vista::Agotados: {
            // This break leaves the switch, not the loop, so only this item is passed over.
            // Exhausted means a balance of 0 or less, so negative ones are listed too.
            if (vista == Vista::Agotados && d.saldo > 0)
                break;
            const bool saldos = vista == Vista::Saldos;
            filas << Linea({FechaCorta(s.UInvF), s.Nombre, saldos ? FormaA(d.inicial) : FormaB(d.inicial),
                            FormaB(saldos ? d.movimientos + d.produccion : d.movimientos), FormaB(d.compra),
                            FormaC(d.venta), FormaB(d.saldo), s.medida, s.medida, QStringLiteral("1"),
                            vb::FormatCurrency(d.saldo * s.Costo)});
            break;
        }
        case Vista::Mercado:
            // An item is due once its balance is down to Stock or below. With Stock 10, StockMx 50
            // and a balance of 8, 42 are suggested, and at a Costo of 100 the purchase comes to
            // 4200; a balance of 11 is left out.
            if (d.saldo > s.Stock)
                break;
            filas << Linea({s.Nombre, FormaA(d.saldo), FormaB(s.Stock), FormaB(s.StockMx), FormaC(s.StockMx - d.saldo),
                            MonedaFacturacion((s.StockMx - d.saldo) * s.Costo)});
            break;
        }
    }
    g->AddItems(filas);
    if (vista == Vista::Mercado) {
        // The name takes what the other columns leave: a width of 14500 gives it 8000 beside 5 *
        // 1200 = 6000, with 500 to spare.
        g->setColWidth(0, std::max(1500, ancho - 6500));
        for (int c = 1; c < 6; ++c)
            g->setColWidth(c, 1200);
    } else {
        // "Medida" and "CantidadMedida" get width 1, so they are in the grid but practically
        // unseen. At a width of 14500 the name gets 3900.
        const int anchos[11] = {1200, std::max(1500, ancho - 10600), 1200, 1200, 1200, 1200, 1200, 1200, 1, 1, 1700};
        for (int c = 0; c < 11; ++c)
            g->setColWidth(c, anchos[c]);
    }
    pgrCarga->hide();
    g->tablasVisibles(true);
    g->FormatoTabla();
    Ocupado(false);
    QCoreApplication::processEvents();
}

// For each supply it fetches a history, has CalcularSaldoCierre reduce it to count, purchases,
// sales and balance, and asks for the cost at that date. fecha is fixed at the call, so moving the
// date field during the load does not mix two dates.
void FrmVerInvt::VistaCierre(const QString& fecha)
{
    FlexGridReport* g = FlexGridReport1;
    g->Limpiar();
    DAO_Inventar inv;
    const QList<TipoInsumo> insumos = inv.getSaldosInventario(NumeroGrupo());
    if (insumos.isEmpty() || insumos.first().Nombre.isEmpty())
        return;
    Ocupado(true);
    g->tablasVisibles(false);
    pgrCarga->setRange(0, int(insumos.size()));
    pgrCarga->show();
    g->setRows(0);
    g->setCols(10);
    QStringList filas;
    // The balance title carries the date, for example "Saldo al cierre 05/03/2024". Imprimir
    // builds the same text to find the column, so both have to change together.
    filas << Linea({QStringLiteral("Fecha Ultimo") + kSaltoLinea + QStringLiteral("Registro Inventario"),
                    QStringLiteral("Nombre"), QStringLiteral("Cantidad") + kSaltoLinea + QStringLiteral("Registrada "),
                    QStringLiteral("Traslados"), QStringLiteral("Compra"), QStringLiteral("Venta"),
                    QStringLiteral("Saldo al cierre ") + fecha, QStringLiteral("Costo"), QStringLiteral("Unidad"),
                    QStringLiteral("CantidadMedida")});
    // Dashes instead of slashes, since a slash cannot be part of a file name.
    g->NombreArchivo = QStringLiteral("Saldos de ") + ComboTipo->currentText() + QStringLiteral(" Fecha ") +
                       Utilidades::FechaValor(fecha).toString(QStringLiteral("dd-MM-yyyy"));
    g->setRowHeightMin(400);
    const int ancho = g->Width();
    for (int i = 0; i < insumos.size(); ++i) {
        // Each supply lets the screen breathe; the buttons are off meanwhile.
        QCoreApplication::processEvents();
        // Set for every row, without AvanceVisible, because this loop lets the screen update at
        // each step anyway.
        pgrCarga->setValue(i);
        const TipoInsumo& s = insumos[i];
        if (s.Nombre.isEmpty())
            continue;
        Recordset historia = inv.getSaldoFecha(fecha, s.Codigo);
        const SaldoCierre c = CalcularSaldoCierre(historia, s.Codigo);
        const double costo = inv.getCostoFecha(s.Codigo, fecha);
        filas << Linea({FechaCorta(c.fechaConteo), s.Nombre, FormaA(c.conteo), FormaB(c.otros), FormaB(c.compra),
                        FormaC(c.venta), FormaB(c.saldo), MonedaFacturacion(costo), s.medida, QStringLiteral("1")});
    }
    g->AddItems(filas);
    // Eight columns of 1200 and one of 1 make 9601, so taking 10000 off for the name column leaves
    // 399 to spare.
    for (int c = 0; c < 10; ++c)
        g->setColWidth(c, c == 1 ? std::max(1500, ancho - 10000) : c == 9 ? 1 : 1200);
    pgrCarga->hide();
    g->tablasVisibles(true);
    g->FormatoTabla();
    Ocupado(false);
    QCoreApplication::processEvents();
}

void FrmVerInvt::Imprimir()
{
    FlexGridReport* g = FlexGridReport1;
    const QString fecha = FechaElegida();
    const bool hoy = dtpFecha->date() == Utilidades::FechaValor(gFechaTrabajoTexto);
    // The date field decides which title to look for. If the grid holds the close of 05/03/2024
    // and the field now says 06/03/2024, the title is not found and the method returns below.
    const int cSaldo = ColumnaTitulo(g, hoy ? QStringLiteral("Saldo") : QStringLiteral("Saldo al cierre ") + fecha);
    const int cNombre = ColumnaTitulo(g, QStringLiteral("Nombre"));
    const int cUnidad = ColumnaTitulo(g, QStringLiteral("Unidad"));
    // A view without balances (the purchase list, or a date changed since) prints nothing.
    if (cSaldo < 0 || cNombre < 0)
        return;
    FlexGrid* t = g->TablaConsulta;
    QList<clsInsumos> lista;
    for (int r = 1; r < t->Rows(); ++r) {
        clsInsumos i;
        i.set_Nombre(t->TextMatrix(r, cNombre));
        const QString saldo = t->TextMatrix(r, cSaldo);
        // The balance is read back from the cell's formatted text, and a text that is no number
        // counts as 0.
        i.set_cantidad(vb::IsNumeric(saldo) ? vb::CDbl(saldo) : 0);
        // The unit is optional: a grid without that column still prints, with the unit left empty.
        i.set_medida(cUnidad >= 0 ? t->TextMatrix(r, cUnidad) : QString());
        lista << i;
    }
    imprimir().SaldoInventario(lista, QStringLiteral("Saldo de ") + ComboTipo->currentText() + QStringLiteral(" dia ") +
                                          fecha);
}
