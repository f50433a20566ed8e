#include "ActivacionPantalla.h"

#include "CalendarioTactil.h"
#include "ClaveTactil.h"
#include "foundation/DialogTeclado.h"
#include "foundation/dglMsgBox.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

ActivacionPantalla::~ActivacionPantalla()
{
    Vigilar(false);
}

bool ActivacionPantalla::DePaso(const QWidget* ventana)
{
    return qobject_cast<const DialogTeclado*>(ventana) || qobject_cast<const ClaveTactil*>(ventana) ||
           qobject_cast<const CalendarioTactil*>(ventana) || qobject_cast<const QMessageBox*>(ventana) ||
           qobject_cast<const dglMsgBox*>(ventana);
}

bool ActivacionPantalla::Propia(const QWidget* ventana) const
{
    for (const QWidget* w = ventana->parentWidget(); w; w = w->parentWidget())
        if (w == m_pantalla)
            return true;
    return false;
}

bool ActivacionPantalla::SoloDePaso() const
{
    // A window manager may tell of a change late, when a dialog opened has already put a
    // message over itself: the dialog, modal, is still among the windows in front.
    int dePaso = 0;
    bool otra = false;
    const QWidget* activa = QApplication::activeWindow();
    const auto mirar = [&](const QWidget* w) {
        if (!w || w == m_pantalla)
            return;
        if (DePaso(w) || (m_propias == Propias::DePaso && Propia(w)))
            ++dePaso;
        else
            otra = true;
    };
    mirar(activa);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != activa && w->isVisible() && w->isModal())
            mirar(w);
    return dePaso > 0 && !otra;
}

void ActivacionPantalla::Vigilar(bool si)
{
    if (!si) {
        QObject::disconnect(m_vigia);
        m_vigia = {};
        return;
    }
    if (!m_vigia)
        m_vigia = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [this] { AlCambiarVentana(); });
}

void ActivacionPantalla::AlCambiarVentana()
{
    // No active window (one closing, another program in front) and the screen's own
    // return decide nothing: the screen's activation itself follows.
    const QWidget* activa = QApplication::activeWindow();
    if (!activa || activa == m_pantalla || SoloDePaso())
        return;
    m_dePaso = false;
    Vigilar(false);
}

bool ActivacionPantalla::Real(const QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::WindowDeactivate:
        // The windows the screen is left for: the one that takes the activation and the
        // modal ones shown.
        m_dePaso = SoloDePaso();
        Vigilar(m_dePaso);
        return false;
    case QEvent::Hide:
        // A screen put away is left: its next showing is an activation.
        m_dePaso = false;
        Vigilar(false);
        return false;
    case QEvent::Show:
        m_primera = true;
        return false;
    case QEvent::WindowActivate: {
        const bool real = !m_dePaso;
        m_dePaso = false;
        m_primera = false;
        Vigilar(false);
        return real;
    }
    default: return false;
    }
}

bool ActivacionPantalla::Vuelta(const QEvent* evento)
{
    const bool primera = m_primera;
    return Real(evento) && !primera;
}
