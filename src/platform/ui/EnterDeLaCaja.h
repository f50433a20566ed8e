#pragma once
// A Return belongs to the box it was typed in, on every dialog of the program. Qt gives a
// Return that no control took to the dialog, which presses its default button. Qt makes a
// button default on its own: when a dialog that chose none is shown, the first auto-default
// push button of the focus chain; and any auto-default push button while it has the focus.
// A Return typed (or sent by the on-screen keys' "ENTER") into a box that does nothing with
// it would otherwise press whatever button Qt picked: a navigation button, a picker, a
// save. Here, a Return that reaches one of the program's dialogs finds none of the defaults
// Qt chose, and the dialog's own handling of the key still runs. A box that acts on Enter
// does so itself (its returnPressed, its key handler).
//
// A default the dialog chose itself stays: it is set on a button the dialog made not
// auto-default, which Qt never picks on its own (the program's question box makes its
// "Aceptar" or "Cerrar" so, and shows it focused). A Return that reaches such a dialog
// presses that button, as often as it comes.
//
// Qt's own boxes (message, question, input, file and print dialogs) keep Enter on their
// preselected answer. A focused auto-default push button takes its own Return, as a
// keyboard user who moved to it expects.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace ui {

// Qt's standard dialogs, whose Enter presses their preselected answer.
inline bool DialogoEstandar(const QObject* dialogo)
{
    static const char* const clases[] = {"QMessageBox",     "QInputDialog",    "QFileDialog",
                                         "QColorDialog",    "QFontDialog",     "QProgressDialog",
                                         "QErrorMessage",   "QAbstractPrintDialog", "QPageSetupDialog",
                                         "QPrintPreviewDialog", "QWizard"};
    for (const char* c : clases)
        if (dialogo->inherits(c))
            return true;
    return false;
}

class EnterDeLaCaja : public QObject {
public:
    using QObject::QObject;

    // The dialog's auto-default push buttons lose the default state Qt gave them: Qt's own
    // handling of a Return that reached the dialog then presses none of them. A default on
    // a button that is not auto-default was the dialog's own choice, and stays.
    static void SinBotonPorDefecto(QDialog* dialogo)
    {
        for (QPushButton* b : dialogo->findChildren<QPushButton*>())
            if (b->isDefault() && b->autoDefault() && b->window() == dialogo)
                b->setDefault(false);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return false;
        // The key reaches the dialog itself only when no control in it took it.
        auto* dialogo = qobject_cast<QDialog*>(objeto);
        if (dialogo && !DialogoEstandar(dialogo))
            SinBotonPorDefecto(dialogo);
        return false;
    }
};

// Once for the whole program (again is harmless).
inline void InstalarEnterDeLaCaja()
{
    static QPointer<EnterDeLaCaja> filtro;
    if (!qApp)
        return;
    if (!filtro)
        filtro = new EnterDeLaCaja(qApp);
    qApp->removeEventFilter(filtro);
    qApp->installEventFilter(filtro);
}

}  // namespace ui
