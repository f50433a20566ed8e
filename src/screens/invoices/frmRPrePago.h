#pragma once
// "Abono Prepago": top-ups of prepaid wristbands and loyalty cards, and the movements of
// one prepaid account. Every prepaid account is an account of third party 2 ("CUENTAS
// PREPAGO") in the account ledger, named by its kind and number ("02 - 245").

#include "data/purchasing/DAO_CxPg.h"

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QComboBox;
class QLabel;
class QTabWidget;
class TextValidador;

class frmRPrePago : public QWidget {
    Q_OBJECT
public:
    static frmRPrePago* instance();
    explicit frmRPrePago(QWidget* parent = nullptr);

    // The holder of every prepaid account.
    static constexpr qint32 kTerceroPrePago = 2;

    QTabWidget* SSTab = nullptr;
    QComboBox* cmbTipoPrepago = nullptr;
    TextValidador* txtIdPrepago = nullptr;
    QComboBox* cmbEspecie = nullptr;
    TextValidador* txtValor = nullptr;
    BtnGeneral* cmdGrabar = nullptr;
    QComboBox* cboTipoConsulta = nullptr;
    TextValidador* txtIdConsulta = nullptr;
    BtnGeneral* cmdConsultar = nullptr;
    FlexGridReport* fgrFacturasConsulta = nullptr;
    QLabel* lblTotal = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    void Grabar();
    void Consultar();
    double total() const { return m_total; }

private:
    DAO_CxPg m_cxpg;
    double m_total = 0;
};
