#pragma once
// Escape means "cancel" on every window of the program, as its close button does. A dialog
// answers Escape by itself (it rejects); a plain window that nothing in it took the key
// for is closed, so that its own close handling (the same as its "Salir") decides what
// happens: a screen holding unsaved work asks there, as its "Salir" does. A window that
// must not go on Escape (the program's main window, whose closing ends the program)
// carries the property `kEscapeSinCerrar` and keeps Escape for itself.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

inline constexpr char kEscapeSinCerrar[] = "escapeSinCerrar";

class EscapeCancela : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_Escape || tecla->modifiers() != Qt::NoModifier) return false;
        // The key reaches the window itself only when no control in it took it.
        auto* ventana = static_cast<QWidget*>(objeto);
        if (!ventana->isWindow() || !ventana->isVisible() || ventana->windowType() != Qt::Window ||
            qobject_cast<QDialog*>(ventana) || ventana->property(kEscapeSinCerrar).toBool())
            return false;
        ventana->close();
        return true;
    }
};

// Once for the whole program (again is harmless).
inline void InstalarEscapeCancela()
{
    static QPointer<EscapeCancela> filtro;
    if (!qApp) return;
    if (!filtro) filtro = new EscapeCancela(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace ui
