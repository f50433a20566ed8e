#pragma once
// Form DialogTeclado: an on-screen alphanumeric keyboard for touch screens. Its keys are
// labels (they take no focus) that type into the focused control, the text box
// TxtTeclado. "ENTER" types Enter and hides the window, which ends a modal showing; the
// caller then reads TxtTeclado. "Borrar" empties the text and hides the window as well.
// Loading and every activation empty TxtTeclado, or put back the text it was opened with
// (`AbrirCon`), so that a longer text already written can be edited.
// Besides letters, digits, "," and ".", the keys type "@", "#", "-", "/", "_" and ":" (an
// e-mail, an address, an invoice number, a time), and "Mayús" switches the letters between
// capitals and small letters: the letter keys show the case they type, and "Mayús" is lit
// while they are capitals. Every showing starts in capitals.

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

    // Indices of the keys beyond the first 44.
    enum : int { kArroba = 45, kNumeral, kGuion, kBarra, kSubrayado, kDosPuntos, kMayus };

    // A press of key Index (what a touch on it does).
    void Label1_Click(int Index);

    // Whether the letter keys type small letters ("Mayús" pressed).
    bool Minusculas() const { return m_minusculas; }

    // The text TxtTeclado starts with while the keyboard is shown modally by this call.
    int AbrirCon(const QString& texto);

    void setVisible(bool visible) override;

    DialogTeclado();
    ~DialogTeclado() override;

signals:
    // "Borrar" was pressed: the keyboard goes away with nothing accepted.
    void Borrado();

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void Teclear(int teclaQt, const QString& texto);
    void PonerMinusculas(bool minusculas);

    QString m_textoInicial;
    bool m_minusculas = false;
};
