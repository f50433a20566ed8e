#pragma once
// Form DialogTeclado: an on-screen alphanumeric keyboard for touch screens. Its keys are
// labels (they take no focus) that type into the focused control, the text box
// TxtTeclado. "ENTER" types Enter and hides the window, which ends a modal showing; the
// caller then reads TxtTeclado. "Borrar" empties the text and hides the window as well.
// Loading and every activation empty TxtTeclado, or put back the text it was opened with
// (`AbrirCon`), so that a longer text already written can be edited.

#include <QDialog>
#include <QMap>

class QLabel;
class QLineEdit;
class QWidget;

class DialogTeclado : public QDialog {
    Q_OBJECT
public:
    static DialogTeclado* instance();

    QLineEdit* TxtTeclado = nullptr;  // receives the typed text
    QWidget* Picture1 = nullptr;      // the panel of keys
    QMap<int, QLabel*> Label1;        // the keys by index (the index decides the action)

    // A press of key Index (what a touch on it does).
    void Label1_Click(int Index);

    // The text TxtTeclado starts with while the keyboard is shown modally by this call.
    int AbrirCon(const QString& texto);

    DialogTeclado();
    ~DialogTeclado() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void Teclear(int teclaQt, const QString& texto);

    QString m_textoInicial;
};
