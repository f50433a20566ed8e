#pragma once
// Form dglNumberBox: number entry for touch screens. A prompt, the number being typed in a
// large box, and a large numeric keypad. The initial value shows fully selected, so the
// first key replaces it. Enter (the keyboard's, or the keypad's "Enter" on a number)
// closes the dialog, unless `limite` (1 or more) is exceeded: then "El numero ingresado
// no es valido" shows and the dialog stays. When it closes, `cantidad` is the number in
// the box, or 1 when the box holds no number; `aceptado` tells whether it closed by Enter.
// A whole number (`setDecimales(false)`: a count of people) is asked on a keypad without
// its ","; a "," (or ".") typed on a keyboard still gets in, and Enter (the keyboard's or
// the keypad's) refuses a text that is not digits only with "El numero ingresado no es
// valido", the dialog staying open; closed with such a text, it gives 1.
//
// One global instance; its public variables keep their values between showings.

#include <QDialog>
#include <QVariant>

class QLabel;
class xcKeypadMax;
namespace ui {
class CajaTexto;
}

class dglNumberBox : public QDialog {
    Q_OBJECT
public:
    static dglNumberBox* instance();

    double cantidad = 0;     // in: the initial value; out: the value entered
    qint32 tipoNumero = 0;   // kept; the entry rules are the same for every value
    qint16 limite = 0;       // upper bound of the number; below 1, none
    bool aceptado = false;   // out: closed by Enter on an accepted number

    QLabel* lblCaption = nullptr;          // the prompt, Arial 12
    ui::CajaTexto* txtCantidad = nullptr;  // the number, Arial 21.75
    xcKeypadMax* xcKCantidad = nullptr;    // the keypad

    // Sets the prompt, loading the form first when it is not loaded (the initial value is
    // then shown, all of it selected).
    void setTexto(const QString& texto);
    // Whether the number takes decimals (the keypad's "," and a typed "," or ".").
    void setDecimales(bool decimales);
    bool Decimales() const { return m_decimales; }
    bool Cargado() const { return m_cargado; }
    void Cargar();

    dglNumberBox();
    ~dglNumberBox() override;

public slots:
    void done(int resultado) override;

private:
    void AlPulsarTecla(int& KeyAscii);
    void AlPulsarKeypad(const QVariant& key);
    void Confirmar();
    // Whether the text is a number the box takes: any number with decimals, digits only without.
    bool EsNumero(const QString& texto) const;

    bool m_cargado = false;
    bool m_decimales = true;
};
