#pragma once
// frmCCxPg ("Lista Cuentas por Pagar"): the third parties with pending rows in the account
// ledger, one line each with its pending total (red when the business owes, green
// otherwise), or, ticking "Ver Deudores", the debtors with their payment date and days
// overdue. A row opens that third party's statement; "Nuevo" opens the account entry
// screen and rebuilds the list when it closes.

#include <QWidget>
#include <memory>

class BtnGeneral;
class DAO_CxPg;
class FlexGridReport;
class QCheckBox;
class QGroupBox;
class QRadioButton;

class frmCCxPg : public QWidget {
    Q_OBJECT
public:
    static frmCCxPg* instance();
    explicit frmCCxPg(QWidget* parent = nullptr);
    ~frmCCxPg() override;

    QGroupBox* frmOpcionesTerceros = nullptr;
    QRadioButton* Opt3[5] = {};
    QCheckBox* chkEdades = nullptr;
    QGroupBox* FrameListaClientes = nullptr;
    FlexGridReport* mfgListaTerceros = nullptr;
    BtnGeneral* cmdNuevo = nullptr;
    BtnGeneral* cmdSalir = nullptr;

    void CargarListaCuentas(bool verDeudores);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void AbrirTercero();
    void Nuevo();

    std::unique_ptr<DAO_CxPg> m_cxpg;
    bool m_cargado = false;
};
