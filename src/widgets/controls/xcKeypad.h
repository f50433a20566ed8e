#pragma once
// xcKeypad: a numeric keypad for touch screens. Each key raises KeyPress with a value
// that names it: the digit as a whole number (qint16) for "0" to "9", the text "," for
// the comma key, "Clear" for "C" and "Sign" for "Enter". The keypad keeps no state and
// takes no focus, so the host's text box keeps it; the host decides what each key does.
// Created at 2500 x 3000 twips; the keys keep their places and sizes whatever the size.

#include <QFont>
#include <QVariant>
#include <QWidget>

class BotonComando;

class xcKeypad : public QWidget {
    Q_OBJECT
public:
    explicit xcKeypad(QWidget* parent = nullptr);
    // The same keypad with keys a finger hits on a station without a keyboard: as wide as
    // the normal ones and 40 px high (600 twips), on a pitch of 660 down.
    static xcKeypad* Tactil(QWidget* parent = nullptr);

    BotonComando* cmdNum[10] = {};  // the number keys, by digit
    BotonComando* cmdDot = nullptr;   // ","
    BotonComando* cmdBack = nullptr;  // "C"
    BotonComando* cmdSign = nullptr;  // "Enter"

    QSize sizeHint() const override { return m_medida; }

signals:
    void KeyPress(const QVariant& key);

protected:
    // Key measures in twips.
    struct Medidas {
        int anchoTecla, altoTecla, pasoX, pasoY, anchoCero, anchoEnter, ancho, alto;
        QFont letra;
    };
    xcKeypad(const Medidas& medidas, QWidget* parent);

private:
    void Construir(const Medidas& medidas);
    static Medidas MedidasNormales();
    QSize m_medida;
};
