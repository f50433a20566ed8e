#pragma once
// The program's application object. Its event delivery is the last resort for an error
// that the work of a button, a menu option or a timer lets escape: the error is written
// to the log and shown to the user in a message, and the program goes on. Without it an
// exception that leaves Qt's event handling ends the program ("terminate called").
//
// While that message is open, further errors are only logged, so that a failure that
// repeats on every tick of a timer does not pile up boxes.

#include <QApplication>
#include <functional>

class AplicacionTebrin : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receptor, QEvent* evento) override;

    // One delivery under the last-resort handler: the result of `entregar`, or false when
    // it raised an error (logged and shown).
    static bool EntregaProtegida(const std::function<bool()>& entregar, QObject* receptor, QEvent* evento);
};
