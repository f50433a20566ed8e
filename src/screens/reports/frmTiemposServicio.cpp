/*
 * Fills two grids with service times, one per tab, from two different sources: DAO_Comandas for
 * today's tab and Dao_ConGen for the date range. Showing the window resets the range to the
 * working date and loads today's grid at once, while the historical grid waits for its button.
 * Both reads hand their row set to ControlesReportes::Cargar and pass a failure to
 * ControlesReportes::Avisar, so an error in one tab does not stop the other.
 */
#include "frmTiemposServicio.h"
#include "platform/ui/Tactil.h"

#include <QApplication>
#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "ControlesReportes.h"

using ui::RectTw;

frmTiemposServicio* frmTiemposServicio::instance()
{
    return ui::InstanciaGlobal<frmTiemposServicio>();
}

frmTiemposServicio::frmTiemposServicio(QWidget* parent) : QWidget(parent)
{
    construir();
}

void frmTiemposServicio::construir()
{
    setWindowTitle(QStringLiteral("Tiempos de Servicio"));
    setWindowIcon(QApplication::windowIcon());
    resize(ui::SizeTw(12810, 9240));

    Label = new QLabel(QStringLiteral("Muestra el tiempo en minutos maximo, minimo y promedio desde que se registro el "
                                      "pedido hasta que fue despachado de cocina"),
                       this);
    Label->setWordWrap(true);
    Label->setGeometry(RectTw(240, 120, 12375, 375));

    SSTab = new QTabWidget(this);
    SSTab->setGeometry(RectTw(120, 720, 12495, 7335));
    // Made without a parent: addTab below takes the page over, and the tab widget then owns it
    // with the controls on it. The same goes for the historical page.
    auto* hoy = new QWidget;
    fgrServicioHoy = new FlexGridReport(hoy);
    fgrServicioHoy->setObjectName(QStringLiteral("fgrServicioHoy"));
    fgrServicioHoy->setFiltro(false);
    fgrServicioHoy->setGeometry(RectTw(240, 480, 12015, 6735));
    ui::HastaElBorde::Aplicar(fgrServicioHoy);
    SSTab->addTab(hoy, QStringLiteral("Hoy"));

    auto* historico = new QWidget;
    QFont negrita(QStringLiteral("Arial"));
    negrita.setBold(true);
    const char* titulos[2] = {"Fecha Inicial", "Fecha Final"};
    for (int i = 0; i < 2; ++i) {
        lblGeneral[i] = new QLabel(QString::fromLatin1(titulos[i]), historico);
        lblGeneral[i]->setFont(negrita);
        lblGeneral[i]->setGeometry(RectTw(360, 540 + 720 * i, 1455, 255));
    }
    dtpFechaInicial = ControlesReportes::Fecha(historico, "dtpFechaInicial");
    dtpFechaInicial->setGeometry(RectTw(2040, 360, 1455, 375));
    dtpFechaFinal = ControlesReportes::Fecha(historico, "dtpFechaFinal");
    dtpFechaFinal->setGeometry(RectTw(2040, 1080, 1455, 375));
    cmdConsultar = new BtnGeneral(4, QStringLiteral("Consultar"), historico);
    cmdConsultar->setGeometry(RectTw(3720, 540, 1575, 855));
    frgServicioHistorico = new FlexGridReport(historico);
    frgServicioHistorico->setObjectName(QStringLiteral("frgServicioHistorico"));
    frgServicioHistorico->setFiltro(false);
    frgServicioHistorico->setGeometry(RectTw(240, 1800, 12015, 5295));
    ui::HastaElBorde::Aplicar(frgServicioHistorico);
    SSTab->addTab(historico, QStringLiteral("Historico"));

    cmdCerrar = new BtnGeneral(3, QString(), this);
    cmdCerrar->setGeometry(RectTw(11040, 8280, 1575, 855));

    connect(cmdConsultar, &BtnGeneral::Click, this, [this] { cmdConsultar_Click(); });
    connect(cmdCerrar, &BtnGeneral::Click, this, [this] { close(); });
}

void frmTiemposServicio::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Only a show asked for by the program reloads. Restoring a minimized window is spontaneous
    // and keeps the chosen dates and the rows already read.
    if (!evento->spontaneous())
        Form_Load();
}

// Runs at every such show, not once per object: a window closed and opened again gets fresh times
// for today and its range back at the working date. The historical grid is not touched here, so it
// may still hold the rows of an earlier query.
void frmTiemposServicio::Form_Load()
{
    const QDate hoy = Utilidades::FechaValor(gFechaTrabajoTexto);
    dtpFechaInicial->setDate(hoy);
    dtpFechaFinal->setDate(hoy);
    CargarTiemposHoy();
}

// Handles its own failure, because it runs while the window is being shown: the exception is told
// here and the window still opens.
void frmTiemposServicio::CargarTiemposHoy()
{
    try {
        ado::Recordset rs = DAO_Comandas().getTiemposServicioRs();
        ControlesReportes::Cargar(fgrServicioHoy, rs);
    } catch (const std::exception& e) {
        ControlesReportes::Avisar(e);
    }
}

void frmTiemposServicio::cmdConsultar_Click()
{
    try {
        // The dates go as day/month/year texts in a fixed pattern, so 5 March 2024 travels as
        // "05/03/2024" whatever the regional settings. They are read at the click, so changing a
        // date does nothing until the button is pressed.
        QString desde = dtpFechaInicial->date().toString(QStringLiteral("dd/MM/yyyy"));
        QString hasta = dtpFechaFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
        ado::Recordset rs = Dao_ConGen().getTiemposServicioRs(desde, hasta);
        ControlesReportes::Cargar(frgServicioHistorico, rs);
    } catch (const std::exception& e) {
        ControlesReportes::Avisar(e);
    }
}
