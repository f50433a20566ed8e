#pragma once
// dlgRedTablet ("Red Tablet"): the address a tablet must be given to reach this station's
// tablet web service: the station's IP address followed by ":8080", read when the dialog
// opens; "Salir" closes it. Single global instance, shown modeless.

#include <QString>
#include <QWidget>

class BtnGeneral;
class QLabel;

class dlgRedTablet : public QWidget {
    Q_OBJECT
public:
    static dlgRedTablet* instance();
    explicit dlgRedTablet(QWidget* parent = nullptr);

    QLabel* Label = nullptr;
    QLabel* lblIp = nullptr;
    BtnGeneral* cmdSalir = nullptr;  // closes the window

    // The station's address on the network: the first IPv4 address of an interface that
    // is up and not the loopback; "127.0.0.1" when there is none.
    static QString DireccionLocal();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    bool m_cargado = false;
};
