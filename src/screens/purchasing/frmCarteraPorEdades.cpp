/*
 * Lists the debtors in a single grid, filled by CalculosCxPg::LlenarDeudores as of the program's
 * working date. Cargar does the reading and is reached by two ways: showEvent, and event() when
 * m_activacion reports a return to the window. Positions are worked out once in the constructor
 * from the size of the screen.
 */
#include "frmCarteraPorEdades.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "data/purchasing/DAO_CxPg.h"
#include "CalculosCxPg.h"
#include "widgets/reportgrid/FlexGridReport.h"

frmCarteraPorEdades* frmCarteraPorEdades::instance()
{
    return ui::InstanciaGlobal<frmCarteraPorEdades>();
}

frmCarteraPorEdades::frmCarteraPorEdades(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmCarteraPorEdades"));
    setWindowTitle(QStringLiteral("Cartera Por Edades"));
    fgrCarteraEdades = new FlexGridReport(this);
    fgrCarteraEdades->setObjectName(QStringLiteral("fgrCarteraEdades"));
    cmdSalir = new BtnGeneral(this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setCaption(QStringLiteral("Salir"));
    // The available area excludes system bars and may not start at 0,0, hence the added x and y
    // below. Without a screen, 1024 by 768 is assumed: that gives a window of 921 by 691 at 51,38,
    // a twentieth being left on each side.
    const QRect pantalla = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                             : QRect(0, 0, 1024, 768);
    const int ancho = int(pantalla.width() * 0.9);
    const int alto = int(pantalla.height() * 0.9);
    setGeometry(pantalla.x() + pantalla.width() / 20, pantalla.y() + pantalla.height() / 20, ancho, alto);
    fgrCarteraEdades->setGeometry(ui::Px(120), ui::Px(120), ancho - ui::Px(500), alto - ui::Px(1500));
    cmdSalir->move(ancho - cmdSalir->width() - ui::Px(250), alto - ui::Px(1500) + ui::Px(240));
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);
}

void frmCarteraPorEdades::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    setWindowIcon(QApplication::windowIcon());
    Cargar();
}

bool frmCarteraPorEdades::event(QEvent* evento)
{
    // The event goes on to QWidget in either case, since that is what dispatches it to showEvent
    // and the other handlers.
    if (m_activacion.Vuelta(evento)) Cargar();  // the showing has read it
    return QWidget::event(evento);
}

void frmCarteraPorEdades::Cargar()
{
    DAO_CxPg cxpg;
    CalculosCxPg::LlenarDeudores(fgrCarteraEdades, cxpg.getCarteraPorEdades(), Utilidades::FechaTrabajoValor());
}
