#pragma once
// The payment panel of the order screen: the bill (value, tip, total), the payment means
// as picture buttons, the amount received by keyboard, keypad or banknotes, the amounts
// received per means, and the settlement roads. Amounts live in a PagoCuenta model in
// minor units; the grids only show them.
//
// Events: Finalizar(bool) once per payment action (true after a bill was registered or a
// courtesy sent, false when the payment was refused); CambioPropina(double) after every
// change of the tip. The pickers of the account roads are reached through the slots
// below; an empty slot says "Opción no disponible".
//
// A courtesy or prepaid picker closed without a choice books nothing and leaves the means
// chosen before it (none when it was the bill's first means): the balance and the amounts
// entered are booked under that means, and with none they are refused with "Antes Escoja
// un Medio de Pago ".

#include "data/orders/PagoCuenta.h"

#include <QWidget>
#include <functional>

class MatrizBotones;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QGroupBox;
class xcKeypad;

class ctlPosPago : public QWidget {
    Q_OBJECT
public:
    explicit ctlPosPago(QWidget* parent = nullptr);

    // ---- pickers the roads open (filled by their screens) ----
    // The courtesy concept; "" when closed without a choice (dlgCortesiaNombres when empty).
    static inline std::function<QString()> elegirCortesia;
    // The customer of a credit charge (its id, 0 none) and the agreed payment date
    // (dlgClienteCredito when empty).
    static inline std::function<qint32(QString& fechaPago)> elegirClienteCredito;
    // The customer who pays from the balance of its account ("Cupo Credito"), given the
    // amount to pay: its id (below 1: none) and the agreed payment date ("Opción no
    // disponible" when empty).
    static inline std::function<qint32(double valor, QString& fechaPago)> elegirPrePago;
    // A staff member among the labours listed; 0 none.
    static inline std::function<qint32(const QString& accesos)> elegirEmpleado;
    // The key of a user who authorises a tip change (masked input); "" when cancelled.
    static inline std::function<QString()> pedirClave;

    void cargaMediosPago();
    void CargaCuenta(const QString& Mesa, qint32 idTercero, qint32 idRecomendadoCuenta, double valorDescuento,
                     double porcentajeDescuento, const PedidoMesa& pedidoOrigen,
                     const AcompanamientosPedido& adicionalesOrigen, double valorCuentaOrigen,
                     double valorPropinaOrigen);
    bool ClaveCambioPropina();

    const PagoCuenta& modelo() const { return m_pago; }
    qint32 idFactura() const { return m_idFactura; }
    QString autorizaPropina() const { return m_autorizaPropina; }

    MatrizBotones* mzMediosPago = nullptr;
    QTableWidget* FlexPago = nullptr;
    QTableWidget* FlexMultipago = nullptr;
    QLineEdit* TxtPago = nullptr;
    QLineEdit* txtPivotePropina = nullptr;
    QLineEdit* txtLocalizador = nullptr;
    xcKeypad* xcKeypadPago = nullptr;
    QPushButton* cmdPagoTotal = nullptr;
    QPushButton* cmdPagoParcial = nullptr;
    QPushButton* Image1[10] = {};
    QGroupBox* frmBilletes = nullptr;
    QGroupBox* frmLocalizador = nullptr;
    QGroupBox* FrmMultipago = nullptr;
    QLabel* LblMpago = nullptr;
    QLabel* LblPagoFracion = nullptr;
    QLabel* LblXPagar = nullptr;

signals:
    void Finalizar(bool& valor);
    void CambioPropina(double& valor);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ElegirMedio(int indice);
    void AgregarPago();
    void IntroPago();
    void MostrarEstadoPago();
    void MostrarCuenta();
    void MostrarMultipago();
    void ConfirmarPago();
    void RegistrarPago();
    void PagoCuentaTercero(const QString& usuario);
    // The prepaid and courtesy roads; false when their picker was closed without a choice
    // (or, for the prepaid one, is not available): nothing was booked.
    bool PagoPrePago();
    bool Cortesia();
    void VolverAlMedio(const QString& medio, int indice);
    void AvisoSinMedio();
    void PagoTotal();
    void PagoSinPropina();
    void EditarPropina(int fila);
    void AplicarPropina();
    bool LocalizadorValido();
    void Terminar(bool valor);

    PagoCuenta m_pago;
    PagoCuenta::Cuenta m_cuenta;
    QString m_medio;
    int m_indiceMedio = -1;
    int m_filaEditada = -1;
    qint32 m_idFactura = 0;
    QString m_autorizaPropina;
    QString m_fechaPago;
    bool m_cortesiaACuenta = false;
    // The amount box holds the value of the banknote pressed last, already booked, and
    // nothing has been typed since.
    bool m_billeteEnCaja = false;
};
