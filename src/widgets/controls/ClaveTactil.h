#pragma once
// ClaveTactil: asks a numeric key (an authoriser's code, the installation's second key)
// on a station without keyboard: the prompt, the key masked by dots, the large numeric
// keypad ("C" clears, "Enter" accepts) and "Cancelar". Escape and the window's close
// cancel, as "Cancelar" does. The keyboard types into the box as well, but only what the
// keys offer: digits, and the decimal comma where the key "," shows (a "." typed is that
// key); control keys (Backspace, Delete, the arrows, Return, Escape) work as ever.
// Unmasked (`oculto` false) it asks a number: the key "," types the decimal comma, unless
// the number is a whole one (`SinDecimales`). A masked key has no ",".

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class xcKeypadMax;

class ClaveTactil : public QDialog {
    Q_OBJECT
public:
    explicit ClaveTactil(const QString& pregunta, QWidget* parent = nullptr, bool oculto = true);

    // A whole number is asked: the key "," goes.
    void SinDecimales();

    // The key typed, or an empty text when cancelled.
    static QString Pedir(const QString& pregunta, QWidget* parent = nullptr);

    QLabel* lblPregunta = nullptr;
    QLineEdit* txtClave = nullptr;
    xcKeypadMax* teclado = nullptr;
    QPushButton* cmdCancelar = nullptr;

private:
    void Tecla(const QVariant& tecla);
    // The key "," types: a number asked that takes decimals.
    bool ConComa() const { return !m_oculto && m_decimales; }

    bool m_oculto = true;
    bool m_decimales = true;
};
