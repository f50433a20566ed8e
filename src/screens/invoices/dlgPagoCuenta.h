#pragma once
// The payment of one table's open bill in one or more payment means, in a dialog of its
// own: the amounts received (typed or by banknote) go into a multipayment list counted in
// minor units, the change is confirmed when the first means received more than the amount
// due, and the bill is settled through the order store, then printed as the settings ask.
// No courtesy, account, prepaid or locator road: courtesy and credit means are disabled.
// The caller sets MesaEs (and optionally indexSeleccionado) and shows it modally.

#include "data/orders/PagoCuenta.h"

#include <QDialog>

class MatrizBotones;
class FlexGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class xcKeypad;

class dlgPagoCuenta : public QDialog {
    Q_OBJECT
public:
    static dlgPagoCuenta* instance();
    dlgPagoCuenta();
    int exec() override;

    QString MesaEs;
    qint32 indexSeleccionado = 0;

    MatrizBotones* mzMediosPago = nullptr;
    QLineEdit* TxtPago = nullptr;
    xcKeypad* xcKeypadPago = nullptr;
    QGroupBox* frmBilletes = nullptr;
    QPushButton* Image1[10] = {};
    QLabel* LblXPagar = nullptr;
    QLabel* LblPagoFracion = nullptr;
    QLabel* LblMpago = nullptr;
    QPushButton* cmdPagoTotal = nullptr;
    QPushButton* cmdPagoParcial = nullptr;
    FlexGrid* FlexMultipago = nullptr;
    QGroupBox* FrmPago = nullptr;
    FlexGrid* FlexPago = nullptr;
    QLineEdit* txtPivotePropina = nullptr;

    void Activar();
    void ElegirMedio(int indice);
    void AgregarPago();
    const PagoCuenta& modelo() const { return m_pago; }
    qint32 idFactura() const { return m_idFactura; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ConfirmarPago();
    void GrabarPag();
    void MostrarMultipago();
    void MostrarSaldos(qint64 pagado);
    PagoCuenta m_pago;
    QString m_medio;
    qint64 m_propina = 0;
    qint64 m_valorCuenta = 0;
    qint64 m_porPagar = 0;
    qint32 m_idFactura = 0;
};
