#pragma once
// xcKeyboard: an on-screen alphanumeric keyboard with caps lock and shift. Each key raises
// KeyPress with a text: a letter (upper case when exactly one of CapsLock and Shift is on),
// a digit, "BS" for back space, "CR" for Enter, " " for the space bar, "-", ",", "." and
// "'". Shift holds for one letter; "Caps" shows a red lamp while on, the shift keys a
// green one. Design size 10875 x 3615 twips; the keys keep their places whatever the size.

#include "platform/ui/PropertyBag.h"

#include <QMap>
#include <QPixmap>
#include <QWidget>

class BotonComando;

class xcKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit xcKeyboard(QWidget* parent = nullptr);

    bool CapsLock() const { return m_capsLock; }
    void setCapsLock(bool valor);
    bool Shift() const { return m_shift; }
    void setShift(bool valor);

    // Design-time settings: "CapsLock", "NumLock" and "Shift" (false by default).
    void ReadProperties(const ui::PropertyBag& bolsa);
    void WriteProperties(ui::PropertyBag& bolsa) const;
    // True when a design-time setting changed since the last WriteProperties.
    bool PropiedadesCambiadas() const { return m_cambiadas; }

    BotonComando* cmdAlpha[27] = {};   // letters, 1 ("A") to 26 ("Z")
    BotonComando* cmdNumeric[10] = {}; // digits, by digit
    BotonComando* cmdShift[2] = {};    // 0 left, 1 right
    BotonComando* cmdBackSpace = nullptr;
    BotonComando* cmdEnter = nullptr;
    BotonComando* cmdHyphen = nullptr;
    BotonComando* cmdComma = nullptr;
    BotonComando* cmdDot = nullptr;
    BotonComando* cmdApost = nullptr;
    BotonComando* cmdSpace = nullptr;
    BotonComando* cmdCapsLock = nullptr;
    // The lamp pictures, by key: "grey", "red", "yellow", "green", "cyan".
    QMap<QString, QPixmap> imlLEDs;

    QSize sizeHint() const override;

signals:
    void KeyPress(const QString& key);

private:
    void Letra(int indice);
    void PulsarShift();
    void PulsarCaps();

    bool m_capsLock = false;
    bool m_shift = false;
    bool m_numLock = false;
    bool m_cambiadas = false;
};
