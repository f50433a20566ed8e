#pragma once
// "Cliente satelite": the payment of a bill from a customer's account. The cashier types the
// customer's document and presses Enter; the dialog shows the available balance (the
// credit limit less the debts with "Cupo Crediticio Clientes" on, else what the business
// owes the customer) against the amount to pay. "Aceptar" hands the customer back when the
// balance covers the amount (an equal balance suffices).
//
// The caller sets ValorVenta, shows the dialog modally and reads idCliente (below 1: no
// payment) and fechaPago.

#include "data/parties/DAO_Terceros.h"
#include "data/purchasing/DAO_CxPg.h"

#include <QDialog>

class BtnGeneral;
class QDateEdit;
class QLabel;
class TextValidador;

class frmPrePago : public QDialog {
    Q_OBJECT
public:
    static frmPrePago* instance();
    frmPrePago();
    int exec() override;

    double ValorVenta = 0;
    qint32 idCliente = -1;
    QString fechaPago;

    TextValidador* txtIdCliente = nullptr;
    QDateEdit* dtpFechaPago = nullptr;
    QLabel* lblNombreCliente = nullptr;
    QLabel* lblSaldoValor = nullptr;
    QLabel* lblValor = nullptr;
    QLabel* lblDiferencia = nullptr;
    BtnGeneral* cmdAceptar = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    void Cargar();
    void Buscar();  // Enter in the document box
    void Aceptar();
    double saldo() const { return m_saldo; }

protected:
    void done(int r) override;

private:
    DAO_Terceros m_terceros;
    DAO_CxPg m_cxpg;
    TipoTercero m_tercero;
    double m_saldo = 0;
    bool m_aceptado = false;
};
