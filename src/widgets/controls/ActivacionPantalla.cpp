#include "ActivacionPantalla.h"

#include "CalendarioTactil.h"
#include "ClaveTactil.h"
#include "foundation/DialogTeclado.h"
#include "foundation/dglMsgBox.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

bool ActivacionPantalla::DePaso(const QWidget* ventana)
{
    return qobject_cast<const DialogTeclado*>(ventana) || qobject_cast<const ClaveTactil*>(ventana) ||
           qobject_cast<const CalendarioTactil*>(ventana) || qobject_cast<const QMessageBox*>(ventana) ||
           qobject_cast<const dglMsgBox*>(ventana);
}

bool ActivacionPantalla::Real(const QEvent* evento)
{
    if (evento->type() == QEvent::WindowDeactivate) {
        // The windows the screen is left for: the one that takes the activation and the
        // modal ones shown. A window manager may tell of the change late, when a dialog
        // opened has already put a message over itself: the dialog is still among them.
        int dePaso = 0;
        bool otra = false;
        const auto mirar = [&](const QWidget* w) {
            if (!w || w == m_pantalla)
                return;
            if (DePaso(w))
                ++dePaso;
            else
                otra = true;
        };
        mirar(QApplication::activeWindow());
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal() && w != QApplication::activeWindow())
                mirar(w);
        m_dePaso = dePaso > 0 && !otra;
        return false;
    }
    if (evento->type() != QEvent::WindowActivate)
        return false;
    const bool real = !m_dePaso;
    m_dePaso = false;
    return real;
}
