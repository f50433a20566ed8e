#pragma once
// Every window of the program opens whole on the screen: one larger than the screen's free
// area is narrowed to it (its layout shrinks or scrolls), and one that would stand partly
// off it (its title bar above the top) is moved in. A dialog the program did not place
// opens centred on the window it belongs to (else on the active window, else on the
// screen), at the same place each time, whatever place the window manager would pick.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "Tactil.h"

namespace ui {

// Places a window about to show (see above).
inline void EncajarEnPantalla(QWidget* ventana)
{
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    const QRect libre = pantalla->availableGeometry();
    // The frame the window manager adds, as a shown window reports it. A window not shown
    // yet reports none, and one shown again may report none either (the keyboard after its
    // "Borrar"): the last frame a window reported stands in then (else the room
    // TamanoEnPantalla leaves for one), so that a dialog opens at the same place each time.
    static QSize ultimoMarco;
    static QPoint ultimoBorde;  // where the client area begins inside that frame
    QSize marco = ventana->frameGeometry().size() - ventana->size();
    const bool enmarcada = !marco.isNull() && marco.width() >= 0 && marco.height() >= 0;
    if (enmarcada) {
        ultimoMarco = marco;
        ultimoBorde = ventana->geometry().topLeft() - ventana->frameGeometry().topLeft();
    } else {
        marco = ultimoMarco.isValid() ? ultimoMarco : libre.size() - TamanoEnPantalla(libre.size());
    }
    const QSize tam = ventana->size();
    const QSize cabe = tam.boundedTo(libre.size() - marco);
    if (cabe != tam)
        ventana->resize(cabe.expandedTo(ventana->minimumSize()));
    const QSize ocupa = ventana->size() + marco;

    // A dialog centred here keeps being centred at each showing; one the program placed
    // keeps its place.
    static constexpr char kCentrado[] = "ui_centradoEnPantalla";
    QPoint lugar = ventana->pos();
    if (qobject_cast<QDialog*>(ventana) &&
        (!ventana->testAttribute(Qt::WA_Moved) || ventana->property(kCentrado).toBool())) {
        const QWidget* dueno = ventana->parentWidget() ? ventana->parentWidget()->window() : QApplication::activeWindow();
        const QRect sobre = dueno && dueno != ventana && dueno->isVisible() ? dueno->frameGeometry() : libre;
        lugar = sobre.center() - QPoint(ocupa.width() / 2, ocupa.height() / 2);
        ventana->setProperty(kCentrado, true);
    }
    lugar.setX(std::clamp(lugar.x(), libre.left(), std::max(libre.left(), libre.right() + 1 - ocupa.width())));
    lugar.setY(std::clamp(lugar.y(), libre.top(), std::max(libre.top(), libre.bottom() + 1 - ocupa.height())));
    // A window whose frame is not known at its showing (shown again, or for the first time
    // once some window was framed): a move would at times put its own corner where the
    // frame's corner goes (a title bar higher than the time before), so its own area is
    // placed inside the last frame reported.
    // A window where it stands is not moved: a window never placed is then left to the
    // window manager, which puts it whole on the screen. Moved to its own place, it would
    // count as placed by the program, and a size its layout changed before it showed
    // would then put its own corner (not its frame's) on the screen's, the title bar above
    // the top.
    const QWindow* nativa = ventana->windowHandle();
    if (!enmarcada && ultimoMarco.isValid() && nativa && nativa->handle())
        ventana->setGeometry(QRect(lugar + ultimoBorde, ventana->size()));
    else if (lugar != ventana->pos())
        ventana->move(lugar);
}

class VentanaEnPantalla : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Show || evento->spontaneous() || !objeto->isWidgetType())
            return false;
        auto* ventana = static_cast<QWidget*>(objeto);
        const Qt::WindowType tipo = ventana->windowType();
        if (ventana->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog) &&
            !(ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            EncajarEnPantalla(ventana);
        return false;
    }
};

// Once for the whole program (again is harmless).
inline void InstalarVentanaEnPantalla()
{
    static QPointer<VentanaEnPantalla> filtro;
    if (!qApp)
        return;
    if (!filtro)
        filtro = new VentanaEnPantalla(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace ui
