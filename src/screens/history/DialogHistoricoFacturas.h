#pragma once
// DialogHistoricoFacturas ("Historico de Facturacion"): the invoices of closed business days
// for a date range (from the movement ledger), one of them shown whole (lines, totals and
// payments, taxes, cash, guests and stay), the customer given to it, its reprint (marked in
// the ledger) and the reprint of every invoice listed. Nothing here changes an amount.
// The window opens on the day before the business date; "Salir" closes it.

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

#include "platform/ado/Recordset.h"

class BtnGeneral;
class FlexGrid;
class FlexGridReport;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DialogHistoricoFacturas : public QWidget {
    Q_OBJECT
public:
    static DialogHistoricoFacturas* instance();
    explicit DialogHistoricoFacturas(QWidget* parent = nullptr);
    ~DialogHistoricoFacturas() override;

    // The customer picker of an invoice (the id chosen, 0 for none); while empty the
    // "Asignar Cliente" button says the option is not available.
    inline static std::function<qint32(QWidget* padre)> elegirCliente;

    QDateEdit* dtpFechaInicial = nullptr;
    QDateEdit* dtpFechaFinal = nullptr;
    QLabel* lblGeneral[3] = {};
    BtnGeneral* cmdConsultar = nullptr;
    FlexGridReport* mfgFacturas = nullptr;
    QLabel* lblFechaSeleccionada = nullptr;
    QLabel* lblDesdeHasta = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtBuscaFactura = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblNFactura = nullptr;
    QLabel* lblNMesa = nullptr;
    QLabel* lblFecha = nullptr;
    QLabel* lblHora = nullptr;
    QLabel* Label1 = nullptr;
    FlexGrid* msgListaProductos = nullptr;
    FlexGrid* msgMediosPago = nullptr;
    FlexGrid* msgImpuestos = nullptr;
    FlexGrid* msgDetalles = nullptr;
    QPushButton* CommandImprimir = nullptr;
    QPushButton* cmdImprimirTodos = nullptr;
    QPushButton* cmdSalir = nullptr;  // closes the window
    QGroupBox* frmDatosCliente = nullptr;
    QLabel* lblIdentificacionCliente = nullptr;
    QLabel* lblNombreCliente = nullptr;
    QPushButton* bntGuardar = nullptr;
    // Written only by the detail from the ledger rows.
    QLabel* lblMesa = nullptr;
    QLabel* Lbl6 = nullptr;
    QLabel* LblCambio = nullptr;
    QLabel* LblXX = nullptr;
    QLabel* lblNohayRegistro = nullptr;

    // The invoice list of the range; "El dia no registra facturas " when it is empty.
    void CargarFacturasDia(const QString& fechaInicial, const QString& fechaFinal);
    // The current invoice shown whole; an invoice nobody knows leaves the display as it was.
    void MostrarFactura();
    // The current invoice read straight from its settled ledger rows (of the chosen date
    // when there is one): sale lines, the tax lines of the settings store with the lines'
    // bases and taxes, the payments, the cash received, arrival, stay and guests, and a
    // mark when what was received differs from what was sold. A double click on a row of
    // the list shows it.
    void CargarDetalleFactura();
    // Marks the current invoice in the ledger and prints it again.
    void ReimprimirFactura();
    // The customer of an invoice's sale lines (0 when none).
    qint32 IdCLienteFactura(qint32 idFactura);

    double facturaActual() const { return m_actual; }
    double facturaInicial() const { return m_inicial; }
    double facturaFinal() const { return m_final; }
    // What the detail from the ledger rows found: the customer or employee the invoice is
    // charged to, the time of its last payment row and the minutes of stay.
    qint32 idClienteDetalle() const { return m_idCliente; }
    qint32 idEmpleadoDetalle() const { return m_idEmpleado; }
    QString horaSalidaDetalle() const { return m_horaSalida; }
    int permanenciaDetalle() const { return m_permanencia; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void AjustarAPantalla();
    void Consultar();
    // The number, table and date of the list's current row; false when it holds none.
    bool FilaElegida();
    void ElegirDeLista();
    void Buscar(const QString& texto);
    void Navegar(int paso);
    void AsignarCliente();
    void ImprimirTodas();
    void Exportar(QString& nombreArchivo);
    void ImprimirRelacion();
    void RefrescarCreditos();
    QString TextoFecha(const QDate& d) const;

    double m_actual = 0;
    double m_inicial = 0;
    double m_final = 0;
    QString m_mesa;
    QString m_fecha;
    ado::Recordset m_creditos;
    bool m_cargado = false;
    qint32 m_idCliente = 0;
    qint32 m_idEmpleado = 0;
    QString m_horaSalida;
    int m_permanencia = 0;
    QElapsedTimer m_dobleClic;  // since the last double click on the list
};
