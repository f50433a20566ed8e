#pragma once
// dlgCuentaPersonal ("Cuenta Personal"): the signed-in user's own account statement: the
// pending ledger entries under the user's person id up to the business date, with a
// closing line that states the balance ("Saldo en contra del Proveedor" above 0, light
// green grid; "Saldo a Favor del Proveedor" below 0, red grid; none at 0). Reads only;
// loaded once when it opens. No menu opens it. Single instance.

#include <QWidget>

class BtnGeneral;
class FlexGridReport;

class dlgCuentaPersonal : public QWidget {
    Q_OBJECT
public:
    static dlgCuentaPersonal* instance();
    explicit dlgCuentaPersonal(QWidget* parent = nullptr);

    static constexpr quint32 kVerde = 0x80FF80;  // RGB(128,255,128) as 0x00BBGGRR
    static constexpr quint32 kRojo = 0x0000FF;   // RGB(255,0,0) as 0x00BBGGRR

    FlexGridReport* fgrCuentaPersonal = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CargarCuentaPersonal(qint32 idTercero);
    bool m_cargado = false;
};
