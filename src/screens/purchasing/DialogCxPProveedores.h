#pragma once
// DialogCxPProveedores ("CUENTAS PENDIENTES A PROVEEDORES"): the suppliers that owe
// balances on credit purchases, the pending invoices of the chosen one, the detail of the
// chosen invoice with its payments so far, and the payment of that invoice, whole or in
// part, in cash or by card.
//
// After each confirmation the supplier list is reloaded; the chosen supplier's invoices
// and the chosen invoice's detail are shown again when it is still pending, so that what
// the screen shows is what the next "Pagar" pays. An invoice paid off is no longer
// chosen. The amount typed reaches the ledger exactly as typed.

#include <QWidget>
#include <memory>

#include "foundation/TipoTercero.h"

class BtnGeneral;
class DAO_CxPg;
class Dao_ConGen;
class FlexGrid;
class FlexGridReport;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TextValidador;

class DialogCxPProveedores : public QWidget {
    Q_OBJECT
public:
    static DialogCxPProveedores* instance();
    explicit DialogCxPProveedores(QWidget* parent = nullptr);
    ~DialogCxPProveedores() override;

    QGroupBox* FrameProveedores = nullptr;
    FlexGrid* msgCuentasProveedores = nullptr;
    QGroupBox* FrameFacturas = nullptr;
    FlexGridReport* TablaFacturas = nullptr;
    QGroupBox* FrameCuenta = nullptr;
    FlexGridReport* TablaDetalleFactura = nullptr;
    QLabel* LabelNota = nullptr;
    QLabel* Label1 = nullptr;
    BtnGeneral* cmdRefrescar = nullptr;
    BtnGeneral* cmdImprimir = nullptr;
    BtnGeneral* cmdPagar = nullptr;
    BtnGeneral* cmdCerrar = nullptr;
    QGroupBox* frmPago = nullptr;
    QLabel* lbl = nullptr;
    TextValidador* txtAbono = nullptr;
    QGroupBox* frmMedioPago = nullptr;
    QRadioButton* MatOp1[2] = {};
    QPushButton* cmdCerrarCuenta = nullptr;

    void CargarProveedores();
    void ReiniciarPantalla();
    void RegistrarAbono();

    const TipoTercero& proveedor() const { return m_proveedor; }
    QString factura() const { return m_factura; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CargarListaProveedores();
    void ElegirProveedor();
    void ElegirFactura();
    void MostrarFacturas();
    void MostrarDetalle();
    void Pagar();
    void Imprimir();
    void ElegirMedio();

    std::unique_ptr<DAO_CxPg> m_cxpg;
    std::unique_ptr<Dao_ConGen> m_congen;
    TipoTercero m_proveedor;
    QString m_factura;
    QString m_especie;
    bool m_cargado = false;
};
