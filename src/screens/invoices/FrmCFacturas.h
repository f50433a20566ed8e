#pragma once
// "Consulta Facturas": the invoices of the open business day, one at a time, with their
// lines, totals, payments and customer. From here an invoice is made out to a customer,
// printed again (invoice or receipt), reversed ("Reversar Pago") or voided as a staff
// expense ("Gasto Personal"); the two voiding buttons show only for a paid invoice and to
// users with the matching right. Shown modally; it reads the day's numbers at each opening.

#include "foundation/TiposComandas.h"

#include <QDialog>
#include <QSet>

class BtnGeneral;
class FlexGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmCFacturas : public QDialog {
    Q_OBJECT
public:
    static FrmCFacturas* instance();
    FrmCFacturas();
    int exec() override;

    QLabel* Label1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;  // "<<"
    QPushButton* Command2 = nullptr;  // "<"
    QPushButton* Command3 = nullptr;  // ">"
    QPushButton* Command4 = nullptr;  // ">>"
    QLabel* Label2 = nullptr;
    QLabel* lblFactura = nullptr;
    QLabel* lblFecha = nullptr;
    QLabel* lblNMesa = nullptr;
    QLabel* LbLTipoMesa = nullptr;
    QLabel* lblNohayRegistro = nullptr;
    QLabel* lblBalanceInconsistente = nullptr;
    FlexGrid* msgProductosCuenta = nullptr;
    FlexGrid* msgImpuestos = nullptr;
    FlexGrid* msgDatosAdicionales = nullptr;
    QGroupBox* frmDatosCliente = nullptr;
    QLabel* lblNombreCliente = nullptr;
    QLabel* lblIdentificacionCliente = nullptr;
    QPushButton* bntGuardar = nullptr;
    BtnGeneral* cmdImprimir = nullptr;
    BtnGeneral* cmdImprimirRecibo = nullptr;
    QPushButton* cmdReversarPago = nullptr;
    QPushButton* cmdGastoPersonal = nullptr;
    QLabel* LblCambio = nullptr;
    QLabel* Lbl6 = nullptr;

    void Cargar();  // what the screen reads when it opens
    void MostrarFactura();
    void ImprimirFactura();
    void AsignarCliente();
    void ReversarPago();
    void GastoPersonal();
    void BuscarNumero();  // Text3 changed

    qint64 facturaActual() const { return m_facturaActual; }
    double primeraFactura() const { return m_primera; }
    double ultimaFactura() const { return m_ultima; }
    const TipoFactura& datosFactura() const { return m_datos; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Mover(qint64 numero);
    void RecargarNumeros();
    qint64 m_facturaActual = 0;
    double m_primera = 0;
    double m_ultima = 0;
    QSet<qint32> m_numeros;  // invoice numbers with rows when the screen was loaded
    TipoFactura m_datos;
    QString m_mesa;
    bool m_ajustando = false;
};
