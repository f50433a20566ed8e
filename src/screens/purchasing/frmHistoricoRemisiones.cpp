/*
 * Lists the delivery notes dated within two days chosen by the user. showEvent puts both dates on
 * the working date and empties the grid, Buscar fills it on request, and the export handler names
 * the output after the dates. The constructor leaves the grid without a size and the exit button
 * without a position; resizeEvent supplies both.
 */
#include "frmHistoricoRemisiones.h"

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QShowEvent>

frmHistoricoRemisiones* frmHistoricoRemisiones::instance()
{
    return ui::InstanciaGlobal<frmHistoricoRemisiones>();
}

// Kept out of the header, where DAO_MovInv is incomplete and the unique_ptr could not delete it.
frmHistoricoRemisiones::~frmHistoricoRemisiones() = default;

frmHistoricoRemisiones::frmHistoricoRemisiones(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHistoricoRemisiones"));
    setWindowTitle(QStringLiteral("Historico de Remisiones"));
    resize(ui::SizeTw(11400, 7800));
    lblFechaInicial = new QLabel(QStringLiteral("Fecha Inicial"), this);
    lblFechaInicial->setGeometry(ui::RectTw(120, 60, 2000, 300));
    lblFechaFinal = new QLabel(QStringLiteral("Fecha Final"), this);
    lblFechaFinal->setGeometry(ui::RectTw(2300, 60, 2000, 300));
    dtpFechaInicial = new QDateEdit(this);
    dtpFechaInicial->setObjectName(QStringLiteral("dtpFechaInicial"));
    dtpFechaFinal = new QDateEdit(this);
    dtpFechaFinal->setObjectName(QStringLiteral("dtpFechaFinal"));
    for (QDateEdit* d : {dtpFechaInicial, dtpFechaFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    dtpFechaInicial->setGeometry(ui::RectTw(120, 380, 2000, 420));
    dtpFechaFinal->setGeometry(ui::RectTw(2300, 380, 2000, 420));
    cmdConsultar = new BtnGeneral(4, QStringLiteral("Buscar"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdConsultar->setGeometry(ui::RectTw(4500, 60, 1575, 855));
    // The way out a finger takes, at the right of the top row (resizeEvent): as closing the
    // window.
    cmdSalir = new BtnGeneral(3, QString(), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    fgrConsulta = new FlexGridReport(this);
    fgrConsulta->setObjectName(QStringLiteral("fgrConsulta"));
    fgrConsulta->move(ui::PointTw(120, 1080));
    connect(cmdConsultar, &BtnGeneral::Click, this, &frmHistoricoRemisiones::Buscar);
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);
    // The name is returned through the reference, so the handler must run while the grid is still
    // emitting the signal. The dates use dashes instead of the slashes shown on screen, because a
    // slash in a file name would be read as a folder separator.
    connect(fgrConsulta, &FlexGridReport::Exportar, this, [this](QString& nombre) {
        nombre = QStringLiteral("Historico de Remisiones ") +
                 dtpFechaInicial->date().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" a ") +
                 dtpFechaFinal->date().toString(QStringLiteral("dd-MM-yyyy"));
    });
}

void frmHistoricoRemisiones::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous showings come from the window system, such as restoring a minimised window.
    // Going on would wipe the dates and rows the user was looking at.
    if (e->spontaneous()) return;
    setWindowIcon(QApplication::windowIcon());
    const QDate hoy = Utilidades::FechaTrabajoValor();
    dtpFechaInicial->setDate(hoy);
    dtpFechaFinal->setDate(hoy);
    // Rows from an earlier search would not match the dates just reset.
    fgrConsulta->Limpiar();
}

void frmHistoricoRemisiones::Buscar()
{
    // Created at the first search and kept for the following ones.
    if (!m_movInv) m_movInv = std::make_unique<DAO_MovInv>();
    QString desde = dtpFechaInicial->date().toString(QStringLiteral("dd/MM/yyyy"));
    QString hasta = dtpFechaFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    Recordset rs = m_movInv->getHistoricoRemisionesRs(desde, hasta);
    fgrConsulta->CargarTabla(rs);
}

void frmHistoricoRemisiones::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The 240 is the 120 margin on the left, where the grid was placed, plus the same on the
    // right; the height keeps 120 free below. qMax holds the size at zero when the window is
    // smaller than those margins.
    fgrConsulta->resize(qMax(0, width() - ui::Px(240)), qMax(0, height() - fgrConsulta->y() - ui::Px(120)));
    // Measured from the right edge with the button's own width, so it keeps its distance from the
    // border at any window width. Qt delivers a resize event before the first showing, so the
    // button is in place by then.
    cmdSalir->move(width() - ui::Px(120) - cmdSalir->width(), ui::Px(60));
}
