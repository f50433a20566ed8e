/*
 * Shows the settled account rows of one third party between two dates. Picking a name in the
 * search stores its id, and the search button sends that id with both dates to the ledger and
 * loads the answer into the grid. The search setup and the starting dates are made at the first
 * showing only, so a later opening finds the last name, dates and result still there.
 */
#include "dlgHistoricoCxPg.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Utilidades.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_CxPg.h"
#include "CalculosCxPg.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {
// Both pickers come from here so that they show the same day-first format, the one Buscar also
// uses for the text of its query. The parent passed in owns the picker.
QDateEdit* Fecha(QWidget* padre, const char* nombre, const QRect& r)
{
    auto* d = new QDateEdit(padre);
    d->setObjectName(QLatin1String(nombre));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setGeometry(r);
    return d;
}
}  // namespace

dlgHistoricoCxPg* dlgHistoricoCxPg::instance()
{
    return ui::InstanciaGlobal<dlgHistoricoCxPg>();
}

dlgHistoricoCxPg::dlgHistoricoCxPg(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("dlgHistoricoCxPg"));
    setWindowTitle(QStringLiteral("Historico cuentas cerradas"));
    resize(ui::SizeTw(10800, 8400));
    const char* etiquetas[] = {"Nombre Tercero", "Fecha Inicial", "Fecha Final"};
    // The step of 4200 puts the labels at 120, 4320 and 8520. The first two match the search box
    // and the first date.
    for (int i = 0; i < 3; ++i) {
        lblGeneral[i] = new QLabel(QString::fromUtf8(etiquetas[i]), this);
        lblGeneral[i]->setGeometry(ui::RectTw(120 + i * 4200, 60, 2000, 300));
    }
    dtpFechaInicial = Fecha(this, "dtpFechaInicial", ui::RectTw(4320, 380, 1800, 420));
    dtpFechaFinal = Fecha(this, "dtpFechaFinal", ui::RectTw(6300, 380, 1800, 420));
    // Brings the third label from 8520 to 6300, above the final date it names.
    lblGeneral[2]->move(ui::PointTw(6300, 60));
    cmdConsultar = new BtnGeneral(this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdConsultar->setCaption(QStringLiteral("Buscar"));
    cmdConsultar->move(ui::PointTw(8300, 100));
    fgrHistorico = new FlexGridReport(this);
    fgrHistorico->setObjectName(QStringLiteral("fgrHistorico"));
    fgrHistorico->setGeometry(ui::RectTw(120, 1100, 10500, 6100));
    cmdCerrar = new BtnGeneral(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setCaption(QStringLiteral("Cerrar"));
    cmdCerrar->move(ui::PointTw(9100, 7400));
    // The search box goes last so that its list opens over the other controls.
    txtNombreTercero = new TextSearch(this);
    txtNombreTercero->setObjectName(QStringLiteral("txtNombreTercero"));
    txtNombreTercero->setGeometry(ui::RectTw(120, 380, 4000, 3600));
    ui::CajaTactil(txtNombreTercero);

    // The id in column 0 is what the query uses; the name in column 2 is for the box and the
    // export file. The id changes with a picked row, not with typing, so Buscar works on the last
    // row picked.
    connect(txtNombreTercero, &TextSearch::SelectOption, this, [this](const QStringList& fila) {
        idTercero = qint32(vb::CLng(fila.value(0)));
        txtNombreTercero->setText(fila.value(2));
    });
    connect(cmdConsultar, &BtnGeneral::Click, this, &dlgHistoricoCxPg::Buscar);
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
    // Named at the moment of exporting, from the text then in the search box.
    connect(fgrHistorico, &FlexGridReport::Exportar, this, [this](QString&) {
        fgrHistorico->NombreArchivo = QStringLiteral("Historico de cuentas ") + txtNombreTercero->Text();
    });
}

dlgHistoricoCxPg::~dlgHistoricoCxPg() = default;

// Everything after the base call is first-time setup. Both dates start on the program's working
// date, which gives a range of one day until the user widens it.
void dlgHistoricoCxPg::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    CalculosCxPg::ConfigurarBusquedaTerceros(txtNombreTercero);
    const QDate hoy = Utilidades::FechaTrabajoValor();
    dtpFechaInicial->setDate(hoy);
    dtpFechaFinal->setDate(hoy);
    // No third party is chosen yet; Buscar passes this 0 on if it is pressed before a row is
    // picked.
    idTercero = 0;
}

// Runs the query for the stored id and the two dates, then replaces the content of the grid. The
// dates go as they stand in the pickers, with no check here that the first comes before the last.
void dlgHistoricoCxPg::Buscar()
{
    if (!m_cxpg) m_cxpg = std::make_unique<DAO_CxPg>();
    // The picker dates are handed over in the one day-first form the ledger reads.
    const QString desde = dtpFechaInicial->date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString hasta = dtpFechaFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    ado::Recordset rs = m_cxpg->getCuentaCerradaTerceroRs(idTercero, desde, hasta);
    // Cleared whether or not there is an answer, so when no recordset comes back the rows of the
    // previous search do not remain under the new name.
    fgrHistorico->Limpiar();
    if (!rs.isNothing()) fgrHistorico->CargarTabla(rs);
}
