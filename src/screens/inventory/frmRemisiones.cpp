/*
 * Lists the stock documents of a date range and hands the chosen one to a viewer that is plugged
 * in from outside. Showing the window sets both pickers and runs CargarLista, which turns them
 * into text, asks the DAO for a recordset and fills the grid. A double click makes
 * AbrirDocumentoActual copy the cells of the current row into a Documento and pass it to the
 * abrirDocumento slot. The grid is the only store of the rows, so its column titles are the link
 * between the query and the viewer.
 */
#include "frmRemisiones.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "foundation/Utilidades.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QShowEvent>

namespace {

// The query takes its dates as text with day first and zero padding: day 5 of month 3 starts as
// 05/03, followed by the four-digit year.
QString TextoFecha(const QDateEdit* d)
{
    return d->date().toString(QStringLiteral("dd/MM/yyyy"));
}

const QString kNoDisponible = QStringLiteral("Opción no disponible");

}  // namespace

frmRemisiones* frmRemisiones::instance()
{
    return ui::InstanciaGlobal<frmRemisiones>();
}

// Defined here, where DAO_MovInv is a complete type; the header only forward-declares it, and the
// unique_ptr could not delete it from there.
frmRemisiones::~frmRemisiones() = default;

frmRemisiones::frmRemisiones(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmRemisiones"));
    setWindowTitle(QStringLiteral("Remisiones y Recibidos"));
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
    cmdConsultar = new BtnGeneral(4, QStringLiteral("Consultar"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdConsultar->setGeometry(ui::RectTw(4500, 60, 1575, 855));
    cmdNuevo = new BtnGeneral(1, QStringLiteral("Nuevo"), this);
    cmdNuevo->setObjectName(QStringLiteral("cmdNuevo"));
    cmdNuevo->setGeometry(ui::RectTw(6200, 60, 1575, 855));
    cmSalir = new BtnGeneral(3, QString(), this);
    cmSalir->setObjectName(QStringLiteral("cmSalir"));
    // Only the size is set; resizeEvent gives the button its place.
    cmSalir->resize(ui::SizeTw(1500, 855));

    fgrRemisiones = new FlexGridReport(this);
    fgrRemisiones->setObjectName(QStringLiteral("fgrRemisiones"));
    fgrRemisiones->move(ui::PointTw(120, 1080));

    connect(cmdConsultar, &BtnGeneral::Click, this, &frmRemisiones::CargarLista);
    connect(fgrRemisiones, &FlexGridReport::DblClick, this, &frmRemisiones::AbrirDocumentoActual);
    connect(cmdNuevo, &BtnGeneral::Click, this, [] {
        // The slot is tested at each click, so the program may fill it after this form has been
        // built.
        if (nuevoDocumento)
            nuevoDocumento();
        else
            ModuleMsg::MsgAlerta(kNoDisponible);
    });
    connect(cmSalir, &BtnGeneral::Click, this, &QWidget::close);
}

void frmRemisiones::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; they must not reset the dates and the list.
    if (e->spontaneous()) return;
    setWindowIcon(QApplication::windowIcon());
    const QDate hoy = Utilidades::FechaTrabajoValor();
    // Both dates go in before CargarLista, which reads the pickers.
    dtpFechaInicial->setDate(hoy);
    dtpFechaFinal->setDate(hoy);
    CargarLista();
}

void frmRemisiones::CargarLista()
{
    // The DAO is created at the first load and kept for later ones.
    if (!m_movInv) m_movInv = std::make_unique<DAO_MovInv>();
    QString desde = TextoFecha(dtpFechaInicial);
    QString hasta = TextoFecha(dtpFechaFinal);
    Recordset rs = m_movInv->getHistoricoRemisionesRs(desde, hasta);
    fgrRemisiones->CargarTabla(rs);
    // Width 0 hides the column but keeps its text, which AbrirDocumentoActual still reads.
    if (fgrRemisiones->rows() > 1) fgrRemisiones->setColWidth(QStringLiteral("SyA"), 0);
}

void frmRemisiones::AbrirDocumentoActual()
{
    const int fila = fgrRemisiones->row();
    if (fila < 1 || fila >= fgrRemisiones->rows()) return;
    Documento d;
    d.numeroRemision = fgrRemisiones->TextMatrix(fila, QStringLiteral("Documento"));
    if (d.numeroRemision.trimmed().isEmpty()) return;
    // Only the exact text "Recibo" makes a receipt; another value, even an empty one, opens as a
    // remission.
    d.esRemision = fgrRemisiones->TextMatrix(fila, QStringLiteral("Concepto")) != QLatin1String("Recibo");
    d.DocumentoTercero = fgrRemisiones->TextMatrix(fila, QStringLiteral("idTercero"));
    d.SyA = fgrRemisiones->TextMatrix(fila, QStringLiteral("SyA"));
    d.fechaRemision = fgrRemisiones->TextMatrix(fila, QStringLiteral("FECHA"));
    if (abrirDocumento)
        abrirDocumento(d);
    else
        ModuleMsg::MsgAlerta(kNoDisponible);
}

void frmRemisiones::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const int h = height();
    // The button moves first because the grid's height is measured up to it. At 7800 twips high,
    // the button's top is 7800 - 855 - 120 = 6825 and the grid gets 6825 - 1080 - 120 = 5625.
    cmSalir->move(w - cmSalir->width() - ui::Px(120), h - cmSalir->height() - ui::Px(120));
    fgrRemisiones->resize(qMax(0, w - ui::Px(240)), qMax(0, cmSalir->y() - fgrRemisiones->y() - ui::Px(120)));
}
