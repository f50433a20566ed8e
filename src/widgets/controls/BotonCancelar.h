#pragma once
// BotonCancelar: the finger-sized "Cancelar" of a touch picker (at least ui::kLadoTactil
// high). A press rejects its dialog, exactly as Escape or the window's close do. It is
// never the dialog's default button, so a Return typed elsewhere in the dialog (a matrix
// with no option chosen yet) does not press it; a Return while it has the focus, which it
// shows, does, as on the program's question boxes.

#include <QPushButton>

class QDialog;
class QKeyEvent;

class BotonCancelar : public QPushButton {
    Q_OBJECT
public:
    explicit BotonCancelar(QDialog* dialogo);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
