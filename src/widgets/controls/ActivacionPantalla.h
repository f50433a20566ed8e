#pragma once
// For a screen that reads its data again each time it becomes the active window: that real
// activation told from the screen's return from a window that only lay over it for a
// moment, the program's on-screen keys, its numeric keypad, its finger calendar or a
// message box. Closing one of these gives the screen back an activation it never lost, and
// what the user had there (rows filtered, a month chosen) stays. Any other window (a record
// dialog, with or without a message over it, another screen) is really left: coming back
// from it is an activation.
//
//   bool MiPantalla::event(QEvent* e)
//   {
//       if (m_activacion.Real(e)) Recargar();
//       return QWidget::event(e);
//   }
//   ActivacionPantalla m_activacion{this};

class QEvent;
class QWidget;

class ActivacionPantalla {
public:
    explicit ActivacionPantalla(const QWidget* pantalla) : m_pantalla(pantalla) {}

    // Given every event of the screen's window: true for a WindowActivate that is a real
    // activation (the first one included), false for every other event.
    bool Real(const QEvent* evento);

    // Whether `ventana` is one of the windows that only lie over a screen for a moment.
    static bool DePaso(const QWidget* ventana);

private:
    const QWidget* m_pantalla;
    bool m_dePaso = false;  // the screen was left for windows of passage only
};
