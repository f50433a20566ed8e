#pragma once
// Form dglMsgBox: the program's own touch message box, in three types: 0 a question with
// "Aceptar" and "Cerrar", 1 an alert with one "Aceptar", 2 an information box that closes
// itself 800 ms after it loads. A question's default (and focused) answer is "Aceptar",
// or "Cerrar" when `CerrarPorDefecto` is set: a question that guards unsaved work must
// not lose it to a stray Enter. A Return presses the answer that shows focused (the
// default one until the user moves to the other). ModuleMsg drives it: it sets
// TipoMsgbox, the text (which loads the form), the title, shows it modally and reads
// `seleccion`.
//
// One global instance; its public variables keep their values between showings, its
// controls go back to their design values each time the form loads.

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

class dglMsgBox : public QDialog {
    Q_OBJECT
public:
    static dglMsgBox* instance();

    // 0 question, 1 alert, 2 information: set before the form loads.
    qint32 TipoMsgbox = 0;
    // True only when the question's "Aceptar" was pressed; set to false at every load.
    bool seleccion = false;
    // The question's Enter answers "Cerrar": set before the form loads.
    bool CerrarPorDefecto = false;

    QLabel* lblText = nullptr;      // the message, Arial 15.75 points
    QLabel* imgIcono[4] = {};       // the picture of type i (index 3 is never shown)
    QWidget* frmBtn[2] = {};        // 0: OKButton and CancelButton; 1: cmdAceptar
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QTimer* trmClose = nullptr;     // 800 ms, closes the information box

    // Sets the message text, loading the form first when it is not loaded.
    void setTexto(const QString& texto);
    bool Cargado() const { return m_cargado; }
    // The form's load: controls to their design values, then the type applied.
    void Cargar();
    // Sizes the box to its text once text, font and title are set (in place of adjustSize):
    // every line of a long wrapped text shows whole, on the screen.
    void AjustarATexto();

    dglMsgBox();
    ~dglMsgBox() override;

public slots:
    void done(int resultado) override;

protected:
    // A Return presses the answer that shows focused, else the default one.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    bool m_cargado = false;
};
