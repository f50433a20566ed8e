#pragma once
// For a screen that reads its data again (or starts over) each time it becomes the active
// window: that real activation told from the screen's return from a window that only lay
// over it for a moment, the program's on-screen keys, its numeric keypad, its finger
// calendar or a message box. Closing one of these gives the screen back an activation it
// never lost, and what the user had there (rows filtered, a month chosen, a third party
// picked) stays. Any other window of the program (a record dialog, with or without a
// message over it, another screen) is really left: coming back from it is an activation,
// also when the user went there from one of those windows of passage (a message box left
// open beside the screen, then another screen). Leaving the program for another one
// straight from the screen is a departure too; the time the program has no active window
// in between (a window closing, another program in front) decides nothing.
// A screen that none of its own windows changes (the settings panel) counts them as windows
// of passage too (Propias::DePaso): the dialogs it opens over itself, a file chooser among
// them, and the dropped lists of its list boxes (the window system may hand the activation
// to a list that dropped and closed at once, and then back to the screen).
//
//   bool MiPantalla::event(QEvent* e)
//   {
//       if (m_activacion.Real(e)) Recargar();
//       return QWidget::event(e);
//   }
//   ActivacionPantalla m_activacion{this};

#include <QMetaObject>

class QEvent;
class QWidget;

class ActivacionPantalla {
public:
    // What the windows the screen opens over itself (windows whose parent is the screen or
    // one of its widgets) are: other windows, left as any other, or windows of passage.
    enum class Propias { SeDejan, DePaso };

    explicit ActivacionPantalla(const QWidget* pantalla, Propias propias = Propias::SeDejan)
        : m_pantalla(pantalla), m_propias(propias)
    {
    }
    ~ActivacionPantalla();
    ActivacionPantalla(const ActivacionPantalla&) = delete;
    ActivacionPantalla& operator=(const ActivacionPantalla&) = delete;

    // Given every event of the screen's window: true for a WindowActivate that is a real
    // activation (the first one included), false for every other event.
    bool Real(const QEvent* evento);
    // The same without the first activation after each showing: for a screen that does its
    // work when it shows, and whose first activation may come late (with the next touch,
    // when the user has already begun).
    bool Vuelta(const QEvent* evento);

    // Whether `ventana` is one of the windows that only lie over a screen for a moment.
    static bool DePaso(const QWidget* ventana);

private:
    // Whether `ventana` is a window the screen opened over itself.
    bool Propia(const QWidget* ventana) const;
    // Whether the windows in front now (the active one and the modal ones shown) are all
    // windows of passage, at least one of them.
    bool SoloDePaso() const;
    // While the screen is left for windows of passage, every change of the active window
    // is looked at: one to any other window of the program is a real departure.
    void Vigilar(bool si);
    void AlCambiarVentana();

    const QWidget* m_pantalla;
    const Propias m_propias;
    bool m_dePaso = false;    // the screen was left for windows of passage only
    bool m_primera = false;   // shown, and not active since
    QMetaObject::Connection m_vigia;
};
