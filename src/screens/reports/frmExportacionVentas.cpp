/*
 * Shows the sales between two dates in one grid that follows the window's size. Each time the
 * program shows the window, both dates go back to the working date; the grid is filled only by the
 * query button, which reads a row set from Dao_ConGen and hands it to ControlesReportes::Cargar.
 * The same click renews the grid's export name.
 */
#include "frmExportacionVentas.h"

#include <QApplication>
#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QShowEvent>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "ControlesReportes.h"

using ui::RectTw;

frmExportacionVentas* frmExportacionVentas::instance()
{
    return ui::InstanciaGlobal<frmExportacionVentas>();
}

frmExportacionVentas::frmExportacionVentas(QWidget* parent) : QWidget(parent)
{
    construir();
}

void frmExportacionVentas::construir()
{
    setWindowTitle(QStringLiteral("Relacion de ventas"));
    setWindowIcon(QApplication::windowIcon());
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);

    QFont negrita(QStringLiteral("Arial"));
    negrita.setBold(true);
    const char* titulos[2] = {"Fecha Inicial", "Fecha Final"};
    for (int i = 0; i < 2; ++i) {
        Label[i] = new QLabel(QString::fromLatin1(titulos[i]), this);
        Label[i]->setFont(negrita);
        Label[i]->setGeometry(RectTw(0, 300 + 660 * i, 1335, 255));
    }
    dtpFechaInicial = ControlesReportes::Fecha(this, "dtpFechaInicial");
    dtpFechaInicial->setGeometry(RectTw(1440, 120, 1815, 315));
    dtpFechaFinal = ControlesReportes::Fecha(this, "dtpFechaFinal");
    dtpFechaFinal->setGeometry(RectTw(1440, 780, 1815, 315));
    btnConsultaVentaEmpleados = new BtnGeneral(4, QStringLiteral("Consultar"), this);
    btnConsultaVentaEmpleados->setGeometry(RectTw(3360, 120, 1575, 855));
    // The way out a finger takes, at the right of the top row (resizeEvent): as closing the
    // window.
    cmdSalir = new BtnGeneral(3, QString(), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);
    fgrVentas = new FlexGridReport(this);
    fgrVentas->setObjectName(QStringLiteral("fgrVentas"));
    fgrVentas->setFiltro(true);
    fgrVentas->setGeometry(RectTw(120, 1440, 9135, 5415));
    // Comes after the grid and the exit button exist, so the resize handler can place both.
    resize(ui::SizeTw(9480, 7005));

    connect(btnConsultaVentaEmpleados, &BtnGeneral::Click, this, [this] { btnConsultaVentaEmpleados_Click(); });
}

void frmExportacionVentas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Spontaneous shows come from the window system, for instance on restoring a minimized window;
    // skipping them keeps the dates the user has chosen.
    if (!evento->spontaneous())
        Form_Load();
}

void frmExportacionVentas::Form_Load()
{
    const QDate hoy = Utilidades::FechaValor(gFechaTrabajoTexto);
    dtpFechaInicial->setDate(hoy);
    dtpFechaFinal->setDate(hoy);
}

void frmExportacionVentas::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // A resize may arrive before construir has made the controls. The grid is made after cmdSalir,
    // so this one test covers both.
    if (!fgrVentas)
        return;
    cmdSalir->move(width() - ui::Px(120) - cmdSalir->width(), ui::Px(120));
    // The grid follows the window, 500 twips in from the right and the bottom; a window
    // too small for that keeps what could be set.
    const int ancho = ui::Tw(width()) - 500;
    if (ancho < 0)
        return;
    fgrVentas->resize(ui::Px(ancho), fgrVentas->height());
    const int alto = ui::Tw(height()) - ui::Tw(fgrVentas->y()) - 500;
    if (alto < 0)
        return;
    fgrVentas->resize(fgrVentas->width(), ui::Px(alto));
}

void frmExportacionVentas::btnConsultaVentaEmpleados_Click()
{
    QDate desde = dtpFechaInicial->date();
    QDate hasta = dtpFechaFinal->date();
    try {
        // The ledger tells its own failure and hands back no row set: the grid is emptied.
        ado::Recordset rs = Dao_ConGen().getVentasParaExportacionRs(desde, hasta);
        ControlesReportes::Cargar(fgrVentas, rs);
    } catch (const std::exception& e) {
        ControlesReportes::Avisar(e);
    }
    // Outside the try, so the name follows the dates of the click even when the read threw. Dashes
    // are used because a slash cannot stand in a file name.
    fgrVentas->NombreArchivo = QStringLiteral("Relacion Ventas del ") + desde.toString(QStringLiteral("dd-MM-yyyy")) +
                               QStringLiteral(" a ") + hasta.toString(QStringLiteral("dd-MM-yyyy"));
}
