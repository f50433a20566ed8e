#pragma once
// frmCantidad ("Ingrese la cantidad"): a quantity typed by hand (keyboard or keypad) or
// the weight read from a scale. The accepted text is left in CantidadIngresada; a caller
// shows the dialog modally and reads it.
//
// The scale: what the scale sends (RecibirBascula, called with the bytes that reached
// the port) is split at blanks and the first numeric piece, as a whole number divided
// by 1000, becomes the weight ("peso 00125 kg" reads 0,125); text without a number keeps
// the weight shown. No serial port is opened here: the station has no serial-port
// library, so the host that owns the device feeds RecibirBascula (or FallaBascula when
// reading it fails, which shows "0").

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class xcKeypad;

class frmCantidad : public QDialog {
    Q_OBJECT
public:
    static frmCantidad* instance();
    explicit frmCantidad(QWidget* parent = nullptr);

    QString CantidadIngresada;

    // The weight shown for a scale reading: the first numeric piece / 1000, as text with
    // the regional decimal separator; `hay` false (and "" returned) without a number.
    static QString PesoBascula(const QString& lectura, bool& hay);

    void RecibirBascula(const QByteArray& datos);
    void FallaBascula();

    // "ACEPTAR" (and Enter in the scale box).
    void cmdEnviar_Click();

    QRadioButton* optBascula = nullptr;
    QLineEdit* txtBascula = nullptr;
    QRadioButton* optManual = nullptr;
    QLineEdit* txtManual = nullptr;
    xcKeypad* xcKeypad1 = nullptr;
    QPushButton* cmdEnviar = nullptr;
    QLabel* lblMedida = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ElegirBascula();
    void ElegirManual();
};
