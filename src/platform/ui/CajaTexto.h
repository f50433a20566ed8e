#pragma once
// A text box with the key events the program's handlers expect: KeyDown(KeyCode, Shift)
// first, for every key (a handler that sets KeyCode to 0 swallows the key), then
// KeyPress(KeyAscii) for keys that type a character (a handler may change the character,
// or set it to 0 to drop it) before the box takes it.

#include "Teclas.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

namespace ui {

// Shows every character of the box as `caracter` (a password box), or plain text again
// when `caracter` is null.
inline void EstablecerCaracterClave(QLineEdit* caja, QChar caracter)
{
    if (caracter.isNull()) {
        caja->setEchoMode(QLineEdit::Normal);
        return;
    }
    caja->setEchoMode(QLineEdit::Password);
    caja->setStyleSheet(caja->styleSheet() +
                        QStringLiteral("\nQLineEdit { lineedit-password-character: %1; }").arg(caracter.unicode()));
}

class CajaTexto : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    std::function<void(int& KeyCode, int Shift)> KeyDown;
    std::function<void(int& KeyAscii)> KeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (KeyDown) {
            int codigo = KeyCodeDe(e->key());
            if (codigo != 0) {
                KeyDown(codigo, ShiftDe(e->modifiers()));
                if (codigo == 0) {
                    e->accept();
                    return;
                }
            }
        }
        const int original = KeyAsciiDe(e);
        if (original == 0 || !KeyPress) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        int ascii = original;
        KeyPress(ascii);
        if (ascii == 0) {
            e->accept();
            return;
        }
        if (ascii == original) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        // The handler changed the character: the box takes the new one.
        QKeyEvent cambiada(e->type(), TeclaQtDe(ascii), e->modifiers() & ~Qt::ControlModifier,
                           ascii == 8 || ascii == 13 ? QString() : QString(QChar(ascii)));
        QLineEdit::keyPressEvent(&cambiada);
    }
};

}  // namespace ui
