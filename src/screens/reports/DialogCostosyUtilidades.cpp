/*
 * Shows the estimated and the calculated cost of sales between two dates, one grid per tab. The
 * first show after creation or after a close sizes the window, sets the dates to the business
 * month and clears both grids; m_cargado keeps later shows from repeating this. Consultar fills
 * both grids through a data object that is made on first use and dropped on close. Acomodar
 * derives the layout from the current window size, on that first show and on each resize.
 */
#include "DialogCostosyUtilidades.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTabWidget>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/ledger/DAO_Rvent.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

using ui::RectTw;

namespace {

QDateEdit* Selector(QWidget* padre, const QString& nombre, const QRect& donde)
{
    auto* d = new QDateEdit(padre);
    d->setObjectName(nombre);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setGeometry(donde);
    return d;
}

FlexGridReport* Grilla(QWidget* padre, const QString& nombre)
{
    auto* g = new FlexGridReport(padre);
    g->setObjectName(nombre);
    g->setFiltro(true);
    return g;
}

}  // namespace

DialogCostosyUtilidades* DialogCostosyUtilidades::instance()
{
    return ui::InstanciaGlobal<DialogCostosyUtilidades>();
}

// The tabs, grids, note and exit button get no position here, since Acomodar places them.
// Qt::Window keeps this a window of its own even when a parent is given.
DialogCostosyUtilidades::DialogCostosyUtilidades(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogCostosyUtilidades"));
    setWindowTitle(QStringLiteral("Costos y Utilidades"));
    // Qt holds back the resize event of a hidden widget until it is shown, so Acomodar does not
    // run before the children below exist.
    resize(ui::SizeTw(15000, 10500));

    auto* l1 = new QLabel(QStringLiteral("Fecha Inicial"), this);
    l1->setGeometry(RectTw(120, 120, 1900, 255));
    dtpFechaInicialEstimado = Selector(this, QStringLiteral("dtpFechaInicialEstimado"), RectTw(120, 420, 1900, 600));
    auto* l2 = new QLabel(QStringLiteral("Fecha Final"), this);
    l2->setGeometry(RectTw(2160, 120, 1900, 255));
    dtpFechaFinalEstimado = Selector(this, QStringLiteral("dtpFechaFinalEstimado"), RectTw(2160, 420, 1900, 600));
    btnConsultar = new BtnGeneral(4, QStringLiteral("Consultar"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->move(ui::PointTw(4200, 0));

    sstSeleccion = new QTabWidget(this);
    sstSeleccion->setObjectName(QStringLiteral("sstSeleccion"));
    auto* estimado = new QWidget;
    auto* calculado = new QWidget;
    sstSeleccion->addTab(estimado, QStringLiteral("Costo Estimado"));
    sstSeleccion->addTab(calculado, QStringLiteral("Costo Calculado"));
    fgrTablaCostoEstimado = Grilla(estimado, QStringLiteral("fgrTablaCostoEstimado"));
    fgrTablaCostoCalculado = Grilla(calculado, QStringLiteral("fgrTablaCostoCalculado"));

    Label2 = new QLabel(
        QStringLiteral("Los datos que se muestran en la trabla son valores brutos de cada cada concepto"), this);
    Label2->setWordWrap(true);
    ButtonSalir = new BtnGeneral(3, QString(), this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));

    // Exceptions must not pass out of a slot into Qt's signal dispatch, so a vb::Error from the
    // queries ends here as a message.
    connect(btnConsultar, &BtnGeneral::Click, this, [this] {
        try {
            Consultar();
        } catch (const vb::Error& e) {
            Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, gNombreEstablecimiento);
        }
    });
    // This grid's file name is built at the moment of export, from the pickers; the calculated
    // grid gets its name in Consultar instead.
    connect(fgrTablaCostoEstimado, &FlexGridReport::Exportar, this, [this](QString& nombre) {
        fgrTablaCostoEstimado->NombreArchivo =
            QStringLiteral("Costo estimado de ") + FechaInicial() + QStringLiteral(" a ") + FechaFinal();
        nombre = fgrTablaCostoEstimado->NombreArchivo;
    });
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
}

// Defined where DAO_Rvent is a complete type, which the owning pointer needs in order to delete
// it.
DialogCostosyUtilidades::~DialogCostosyUtilidades() = default;

// The object is made by the first query and reused until closeEvent resets it, so the returned
// reference must not be kept beyond a close.
DAO_Rvent& DialogCostosyUtilidades::datos()
{
    if (!m_datos) m_datos = std::make_unique<DAO_Rvent>();
    return *m_datos;
}

void DialogCostosyUtilidades::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Restoring a minimized window also brings a show event; without this return it would reset
    // the dates and empty the grids.
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    // Nine tenths of the screen, centred.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->availableGeometry();
        // The resize has to precede the move, because rect() must already give the new size for
        // the centring. A free area of 1920 by 1040 gives 1728 by 936.
        resize(int(area.width() * 0.9), int(area.height() * 0.9));
        move(area.center() - rect().center());
    }
    Acomodar();
    // The business date's whole month.
    const QDate hoy = Utilidades::FechaTrabajoValor();
    const QDate primero(hoy.year(), hoy.month(), 1);
    dtpFechaInicialEstimado->setDate(primero);
    // One month forward and one day back needs no month length: 2024-02-01 becomes 2024-03-01,
    // then 2024-02-29.
    dtpFechaFinalEstimado->setDate(primero.addMonths(1).addDays(-1));
    fgrTablaCostoEstimado->Limpiar();
    fgrTablaCostoCalculado->Limpiar();
}

void DialogCostosyUtilidades::closeEvent(QCloseEvent* evento)
{
    // Clearing the flag makes the next show behave like a first opening, with fresh dates and
    // empty grids.
    m_cargado = false;
    m_datos.reset();
    evento->accept();
}

void DialogCostosyUtilidades::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Acomodar();
}

void DialogCostosyUtilidades::Acomodar()
{
    // Everything below is reckoned in twips: ui::Tw converts the pixel sizes, and RectTw and
    // PointTw convert back.
    const int ancho = ui::Tw(width()), alto = ui::Tw(height());
    // The lower limits keep the tabs and grids at a positive size in a small window. A window of
    // 15000 by 10500 gives tabs of 14000 by 7800 and grids of 13500 by 6600.
    const int altoTabs = std::max(2000, alto - 2700), anchoTabs = std::max(4000, ancho - 1000);
    sstSeleccion->setGeometry(RectTw(120, 1140, anchoTabs, altoTabs));
    for (FlexGridReport* g : {fgrTablaCostoEstimado, fgrTablaCostoCalculado})
        g->setGeometry(RectTw(120, 120, anchoTabs - 500, altoTabs - 1200));
    // With a height of 10500 this row starts at 9000, just under the tabs, which end at 1140 +
    // 7800 = 8940.
    const int arriba = alto - 1500;
    ButtonSalir->move(ui::PointTw(std::max(0, ancho - ui::Tw(ButtonSalir->width()) - 500), arriba));
    // Unless a lower limit applies, the note ends 380 twips before the button: it starts at 120
    // and is 1000 narrower than the space left of the button's width, while the button keeps 500
    // from the edge.
    Label2->setGeometry(RectTw(120, arriba, std::max(2000, ancho - ui::Tw(ButtonSalir->width()) - 1000), 855));
}

QString DialogCostosyUtilidades::FechaInicial() const
{
    return dtpFechaInicialEstimado->date().toString(vb::ShortDateFormat());
}

QString DialogCostosyUtilidades::FechaFinal() const
{
    return dtpFechaFinalEstimado->date().toString(vb::ShortDateFormat());
}

void DialogCostosyUtilidades::Consultar()
{
    // Read once and shared, so both tables and the calculated grid's file name cover the same
    // range.
    const QString d1 = FechaInicial(), d2 = FechaFinal();
    ado::Recordset estimado = datos().TablaCostoUtilidadEstiado(d1, d2);
    fgrTablaCostoEstimado->CargarTabla(estimado);
    // If this read throws, the estimated grid is already refilled, while the widths and file name
    // below keep their earlier values.
    ado::Recordset calculado = datos().TablaCostoUtilidad(d1, d2, 1);
    fgrTablaCostoCalculado->CargarTabla(calculado);
    // Widths by header text; "Utilidad promedio" names no column and changes nothing.
    const QList<std::pair<const char*, int>> anchos = {
        {"Codigo", 0},       {"Cantidad Venta", 1000}, {"Costo Unitario", 1200}, {"Valor", 1200},
        {"total costo", 1200}, {"total venta", 1200},  {"utilidad", 1200},       {"Utilidad promedio", 1200}};
    // A width of 0 hides the product code without removing its column.
    for (const auto& [columna, ancho] : anchos)
        fgrTablaCostoCalculado->setColWidth(QString::fromLatin1(columna), ancho);
    // The name takes what the fixed columns leave (never less than a narrow column).
    fgrTablaCostoCalculado->setColWidth(QStringLiteral("Producto"), std::max(1000, fgrTablaCostoCalculado->Width() - 9000));
    // Set after each load, so the name carries the dates of the rows shown even if the pickers are
    // changed before the export.
    fgrTablaCostoCalculado->NombreArchivo =
        QStringLiteral("Costo de venta del ") + d1 + QStringLiteral(" al ") + d2 + QLatin1Char(' ');
}
