#pragma once
// ClaveTactil: asks a key (an authoriser's code, the installation's second key) or a number
// on a station without keyboard: the prompt, the box, the large numeric keypad ("C" clears,
// "Enter" accepts) and "Cancelar". Escape and the window's close cancel, as "Cancelar" does.
// Masked (`oculto`, the default) it asks a key, shown as dots: the keys type digits, and a
// keyboard types any printable character, since a key may hold letters.
// Unmasked it asks a number: the key "," types the decimal comma, unless the number is a
// whole one (`SinDecimales`). A keyboard types there only what a number may hold: digits,
// the "," and the "." as typed, a whole number's too (the box the number goes to reads them
// as its own key filter reads them typed there); letters, "-" and other keys never.
// Control keys (Backspace, Delete, the arrows, Return, Escape) work as ever.

#include <QChar>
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

    // A whole number is asked: the key "," goes (a keyboard's "," still reaches the box).
    void SinDecimales();

    // The key typed, or an empty text when cancelled.
    static QString Pedir(const QString& pregunta, QWidget* parent = nullptr);

    QLabel* lblPregunta = nullptr;
    QLineEdit* txtClave = nullptr;
    xcKeypadMax* teclado = nullptr;
    QPushButton* cmdCancelar = nullptr;

private:
    void Tecla(const QVariant& tecla);
    // Whether the box takes `c` typed on a keyboard.
    bool Toma(QChar c) const;
    // The key "," types: a number asked that takes decimals.
    bool ConComa() const { return !m_oculto && m_decimales; }

    bool m_oculto = true;
    bool m_decimales = true;
};
