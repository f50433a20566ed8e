/*
 * Builds a tabbed query screen in which five tabs of inputs feed one shared grid. Showing the
 * window runs Form_Load, which fills the inputs and runs the first query; after that each button
 * reads its own tab, asks one of two data classes and loads the recordset into the grid. Where
 * both classes can answer, the chosen date is compared with the business date: comandas() serves
 * the open day, conGen() the closed ones. Queries run inside Ejecutar, with the read placed before
 * any change to title or grid.
 */
#include "DialogRendimientoMeseros.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/Tactil.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "AnoReporte.h"
#include "ControlesReportes.h"

using ui::RectTw;

namespace {

// This text goes into titles and export names, and it is also the date argument of the closed-day
// cashier and zone queries, so a new format here would change what those queries receive.
QString Texto(const QDateEdit* d)
{
    return d->date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The label belongs to its parent widget, which deletes it; callers may drop the returned pointer,
// as construir does.
QLabel* Etiqueta(const QString& texto, QWidget* padre, const QRect& donde)
{
    auto* l = new QLabel(texto, padre);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(donde);
    return l;
}

// Runs one query of the screen; a failure is told and leaves the grid as it was.
template <typename F>
void Ejecutar(F&& paso)
{
    // Anything the step did before it threw stays done and the rest of it is skipped. That is why
    // callers read the recordset first and only then touch the title or the grid.
    try {
        paso();
    } catch (const std::exception& e) {
        ControlesReportes::Avisar(e);
    }
}

}  // namespace

DialogRendimientoMeseros* DialogRendimientoMeseros::instance()
{
    return ui::InstanciaGlobal<DialogRendimientoMeseros>();
}

DialogRendimientoMeseros::DialogRendimientoMeseros(QWidget* parent) : QWidget(parent)
{
    construir();
}

// Defined here, where both data classes are complete types: the header only forward-declares them,
// and unique_ptr needs the full type to delete its object.
DialogRendimientoMeseros::~DialogRendimientoMeseros() = default;

// Creates the ledger object at the first query that needs it and keeps it until the dialog is
// destroyed. Callers get a reference and never own it.
Dao_ConGen& DialogRendimientoMeseros::conGen()
{
    if (!m_conGen)
        m_conGen = std::make_unique<Dao_ConGen>();
    return *m_conGen;
}

// Same lazy creation as conGen(). The month query that runs on opening does not use this object,
// so it appears only once an open-day query is asked for.
DAO_Comandas& DialogRendimientoMeseros::comandas()
{
    if (!m_comandas)
        m_comandas = std::make_unique<DAO_Comandas>();
    return *m_comandas;
}

// Creates the widgets, places them in twips and connects the buttons. It runs once, from the
// constructor, and reads no data; lists and dates stay unfilled until Form_Load.
void DialogRendimientoMeseros::construir()
{
    using ControlesReportes::Fecha;
    setWindowTitle(QStringLiteral("Rendimiento Meseros"));
    setWindowIcon(QApplication::windowIcon());
    resize(ui::SizeTw(13560, 9000));

    SSTab = new QTabWidget(this);
    // Wide enough for the five tabs, finger-sized, without scroll arrows.
    SSTab->setGeometry(RectTw(120, 120, 13215, 1815));

    // Each page is created without a parent; addTab hands it to SSTab, which then owns it together
    // with the controls on it.
    auto* t0 = new QWidget;
    Etiqueta(QStringLiteral("Mes"), t0, RectTw(120, 120, 1200, 255));
    ComboMes = new QComboBox(t0);
    ComboMes->setObjectName(QStringLiteral("ComboMes"));
    ui::ListaTactil(ComboMes);
    ComboMes->setGeometry(RectTw(120, 420, 2055, 375));
    Etiqueta(QStringLiteral("Año"), t0, RectTw(2400, 120, 1200, 255));
    TextAno = new TextValidador(t0);
    TextAno->setObjectName(QStringLiteral("TextAno"));
    TextAno->setTipo(3);
    TextAno->setGeometry(RectTw(2400, 420, 1215, 600));
    ui::CajaTactil(TextAno);
    ButtonConsultarVentas = new BtnGeneral(4, QStringLiteral("Ventas"), t0);
    ButtonConsultarVentas->setGeometry(RectTw(3840, 120, 1575, 855));
    SSTab->addTab(t0, QStringLiteral("Ventas de producto por empleado"));

    auto* t1 = new QWidget;
    Etiqueta(QStringLiteral("Fecha Inicial"), t1, RectTw(120, 120, 1455, 255));
    dtpFechaInicial = Fecha(t1, "dtpFechaInicial");
    dtpFechaInicial->setGeometry(RectTw(120, 420, 1815, 375));
    Etiqueta(QStringLiteral("Fecha Final"), t1, RectTw(2040, 120, 1455, 255));
    dtpFechaFinal = Fecha(t1, "dtpFechaFinal");
    dtpFechaFinal->setGeometry(RectTw(2040, 420, 1815, 375));
    Etiqueta(QStringLiteral("Negocio"), t1, RectTw(3960, 120, 1455, 255));
    ComboNegocios = new QComboBox(t1);
    ComboNegocios->setObjectName(QStringLiteral("ComboNegocios"));
    ComboNegocios->setGeometry(RectTw(3960, 420, 2415, 375));
    btnConsultaVentaEmpleados = new BtnGeneral(4, QStringLiteral("Consultar"), t1);
    btnConsultaVentaEmpleados->setGeometry(RectTw(6600, 120, 1575, 855));
    SSTab->addTab(t1, QStringLiteral("Venta de producto por mesero"));

    auto* t2 = new QWidget;
    Etiqueta(QStringLiteral("Fecha Inicial"), t2, RectTw(120, 120, 1455, 255));
    dtpFinicialPropina = Fecha(t2, "dtpFinicialPropina");
    dtpFinicialPropina->setGeometry(RectTw(120, 420, 1815, 375));
    Etiqueta(QStringLiteral("Fecha Final"), t2, RectTw(2040, 120, 1455, 255));
    dtpFFinalPropina = Fecha(t2, "dtpFFinalPropina");
    dtpFFinalPropina->setGeometry(RectTw(2040, 420, 1815, 375));
    cmdPropinas = new BtnGeneral(4, QStringLiteral("Propina"), t2);
    cmdPropinas->setGeometry(RectTw(3960, 120, 1575, 855));
    cmdPropinaHoy = new BtnGeneral(4, QStringLiteral("Propina Hoy"), t2);
    cmdPropinaHoy->setGeometry(RectTw(5640, 120, 1575, 855));
    SSTab->addTab(t2, QStringLiteral("Propinas por empleado"));

    auto* t3 = new QWidget;
    Etiqueta(QStringLiteral("Fecha"), t3, RectTw(120, 120, 1455, 255));
    dtpFechaVentaCajero = Fecha(t3, "dtpFechaVentaCajero");
    dtpFechaVentaCajero->setGeometry(RectTw(120, 420, 1815, 375));
    cmdVentaCajero = new BtnGeneral(4, QStringLiteral("Venta por Cajero"), t3);
    cmdVentaCajero->setGeometry(RectTw(2040, 120, 1575, 855));
    SSTab->addTab(t3, QStringLiteral("Venta por Cajero"));

    auto* t4 = new QWidget;
    Etiqueta(QStringLiteral("Fecha"), t4, RectTw(120, 120, 1455, 255));
    dtpFechaVentaArea = Fecha(t4, "dtpFechaVentaArea");
    dtpFechaVentaArea->setGeometry(RectTw(120, 420, 1815, 375));
    cmdVentaArea = new BtnGeneral(4, QStringLiteral("Venta por Area"), t4);
    cmdVentaArea->setGeometry(RectTw(2040, 120, 1575, 855));
    SSTab->addTab(t4, QStringLiteral("Venta por Sector"));

    LabelTitulo = new QLabel(QStringLiteral("Nombre de la Consulta"), this);
    QFont titulo(QStringLiteral("Arial"), 12, QFont::Bold);
    LabelTitulo->setFont(titulo);
    LabelTitulo->setGeometry(RectTw(120, 2040, 9000, 375));
    // The grid is a child of the window and not of a tab page, so the last result stays visible
    // when the user changes tabs and the next query of any tab replaces it.
    TablaResultado = new FlexGridReport(this);
    TablaResultado->setObjectName(QStringLiteral("TablaResultado"));
    TablaResultado->setFiltro(false);
    TablaResultado->setGeometry(RectTw(120, 2520, 12255, 5415));
    ButtonCerrar = new BtnGeneral(3, QString(), this);
    ButtonCerrar->setGeometry(RectTw(10800, 8040, 1575, 855));

    connect(ButtonConsultarVentas, &BtnGeneral::Click, this, [this] { ConsultarVentasMes(); });
    connect(btnConsultaVentaEmpleados, &BtnGeneral::Click, this, [this] { btnConsultaVentaEmpleados_Click(); });
    connect(cmdPropinaHoy, &BtnGeneral::Click, this, [this] { cmdPropinaHoy_Click(); });
    connect(cmdPropinas, &BtnGeneral::Click, this, [this] { cmdPropinas_Click(); });
    connect(cmdVentaCajero, &BtnGeneral::Click, this, [this] { cmdVentaCajero_Click(); });
    connect(cmdVentaArea, &BtnGeneral::Click, this, [this] { cmdVentaArea_Click(); });
    connect(ButtonCerrar, &BtnGeneral::Click, this, [this] { close(); });
}

// A spontaneous show comes from the window system, for example on restoring a minimized window,
// and must not reload: that would discard the user's dates and result. A show made by the program
// does start afresh.
void DialogRendimientoMeseros::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        Form_Load();
}

// Resets every input and ends with the month query. It can run many times on the same object, once
// per opening.
void DialogRendimientoMeseros::Form_Load()
{
    const QDate hoy = Utilidades::FechaValor(gFechaTrabajoTexto);
    // A business date that does not parse leaves the year box empty.
    TextAno->setText(hoy.isValid() ? QString::number(hoy.year()) : QString());
    // The lists are cleared first because reopening would otherwise add their entries again. If a
    // loader throws, the remaining list steps are skipped, but the dates and the month query below
    // still run.
    Ejecutar([&] {
        ComboMes->clear();
        Utilidades::CargarMeses(ComboMes);
        ComboNegocios->clear();
        Utilidades::CargarNegocios(ComboNegocios);
        // Index -1 means no business line is chosen, which Linea() turns into an empty text.
        ComboNegocios->setCurrentIndex(-1);
    });
    // With all pickers on the business date, EsHoy holds for them, so the tabs that choose by date
    // start on the open day.
    for (QDateEdit* d : {dtpFechaInicial, dtpFechaFinal, dtpFinicialPropina, dtpFFinalPropina, dtpFechaVentaCajero,
                         dtpFechaVentaArea})
        d->setDate(hoy);
    // The first tab is brought forward because the query that follows is the one it belongs to.
    SSTab->setCurrentIndex(0);
    ConsultarVentasMes();
}

QString DialogRendimientoMeseros::Linea() const
{
    return ComboNegocios->currentIndex() >= 0 ? ComboNegocios->currentText() : QString();
}

// The business date is parsed again on each call, so a change of it while the window stays open is
// taken into account at the next click.
bool DialogRendimientoMeseros::EsHoy(const QDateEdit* fecha) const
{
    return fecha->date() == Utilidades::FechaValor(gFechaTrabajoTexto);
}

void DialogRendimientoMeseros::ConsultarVentasMes()
{
    // The list counts from 0 and the query from 1: index 2, the third month, gives 3.
    const int mes = ComboMes->currentIndex() + 1;
    // The year is checked before anything else, so a rejected one leaves title and grid untouched.
    const auto leido = AnoReporte::Leer(TextAno->Text());
    if (!leido)
        return;
    const int ano = *leido;
    Ejecutar([&] {
        // The ledger tells its own failures ("Error ConGen ventas mesero mes").
        ado::Recordset rs = conGen().VentasMeseroMes(qint16(mes), qint16(ano));
        LabelTitulo->setText(QStringLiteral("Ventas Empleado por dia ") + QString::number(mes) + QStringLiteral(" de ") +
                             TextAno->Text());
        ControlesReportes::Cargar(TablaResultado, rs);
        // The first two columns are fixed only if at least one more remains to scroll: a result of
        // 2 columns gets none from this line, one of 3 fixes two.
        if (TablaResultado->Cols() > 2)
            TablaResultado->setFixedCols(2);
    });
}

// Both ends must be the business date to read the open day. With the 15th as business date, 15 to
// 15 goes to ConsultarProductosHoy, while 14 to 15 goes to ConsultarProductosPeriodo.
void DialogRendimientoMeseros::btnConsultaVentaEmpleados_Click()
{
    if (EsHoy(dtpFechaInicial) && EsHoy(dtpFechaFinal))
        ConsultarProductosHoy();
    else
        ConsultarProductosPeriodo();
}

// The query takes no date; the title takes its day from the initial picker. The two agree because
// the click handler has already checked that picker against the business date.
void DialogRendimientoMeseros::ConsultarProductosHoy()
{
    Ejecutar([&] {
        ado::Recordset rs = comandas().ProductosMeseros(Linea());
        LabelTitulo->setText(QStringLiteral("Ventas Producto/Empleado ") + Texto(dtpFechaInicial));
        ControlesReportes::Cargar(TablaResultado, rs);
        if (TablaResultado->Cols() > 2)
            TablaResultado->setFixedCols(2);
    });
}

void DialogRendimientoMeseros::ConsultarProductosPeriodo()
{
    Ejecutar([&] {
        ado::Recordset rs = conGen().ventasProductoMesero(dtpFechaInicial->date(), dtpFechaFinal->date(), Linea());
        LabelTitulo->setText(QStringLiteral("Ventas Producto/Empleado ") + Texto(dtpFechaInicial));
        ControlesReportes::Cargar(TablaResultado, rs);
        // Widths can be set only after loading, since the recordset decides how many columns there
        // are. The loop starts at 2 and leaves the two fixed columns with the width they got on
        // loading.
        if (TablaResultado->Cols() > 2) {
            for (int c = 2; c < TablaResultado->Cols(); ++c)
                TablaResultado->setColWidth(c, 1000);
            TablaResultado->setFixedCols(2);
        }
    });
}

// Takes nothing from the two date pickers of its tab; only the other tip button reads them.
void DialogRendimientoMeseros::cmdPropinaHoy_Click()
{
    Ejecutar([&] {
        ado::Recordset rs = comandas().getPropinasMeseros();
        ControlesReportes::Cargar(TablaResultado, rs);
    });
}

void DialogRendimientoMeseros::cmdPropinas_Click()
{
    Ejecutar([&] {
        ado::Recordset rs = conGen().getPropinasMeseroRs(dtpFinicialPropina->date(), dtpFFinalPropina->date());
        ControlesReportes::Cargar(TablaResultado, rs);
    });
}

// The closed-day query receives the date as text from Texto, unlike the product and tip queries,
// which take QDate values.
void DialogRendimientoMeseros::cmdVentaCajero_Click()
{
    Ejecutar([&] {
        ado::Recordset rs = EsHoy(dtpFechaVentaCajero) ? comandas().getVentaCajeroRs()
                                                       : conGen().getVentaCajeroRs(Texto(dtpFechaVentaCajero));
        ControlesReportes::Cargar(TablaResultado, rs);
        // Set after the load, so a failed query keeps the earlier export name along with the
        // earlier rows.
        TablaResultado->NombreArchivo = QStringLiteral("Venta por cajero día ") + Texto(dtpFechaVentaCajero);
    });
}

// Follows the same path as cmdVentaCajero_Click with its own picker: source chosen by EsHoy, then
// the load, then the export name.
void DialogRendimientoMeseros::cmdVentaArea_Click()
{
    Ejecutar([&] {
        ado::Recordset rs = EsHoy(dtpFechaVentaArea) ? comandas().getVentaAreaRs()
                                                     : conGen().getVentaAreaRs(Texto(dtpFechaVentaArea));
        ControlesReportes::Cargar(TablaResultado, rs);
        TablaResultado->NombreArchivo = QStringLiteral("Venta por area día ") + Texto(dtpFechaVentaArea);
    });
}
