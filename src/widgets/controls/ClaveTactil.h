#pragma once
// ClaveTactil: asks a numeric key (an authoriser's code, the installation's second key)
// on a station without keyboard: the prompt, the key masked by dots, the large numeric
// keypad ("C" clears, "Enter" accepts) and "Cancelar". Escape and the window's close
// cancel, as "Cancelar" does. The keyboard types into the box as well.
// Unmasked (`oculto` false) it asks a number: the key "," types the decimal comma, unless
// the number is a whole one (`SinDecimales`).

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

    bool m_oculto = true;
    bool m_decimales = true;
};
