#pragma once
// frmCreditos ("CONSULTA Y PAGO DE VENTAS A CREDITO"): the credit sales still owed between
// two dates, the bill of the one selected (today's order store, the ledger of closed days,
// or the courtesy lines of the audit log), and its settlement in cash or by card. A
// settlement marks the account row paid and books the money in the day's till (one
// transaction); a row that another station settled meanwhile is refused with a message and
// nothing is written. The receipt "CANCELACION DE CUENTA" prints after the commit, for cash
// settlements only and when "Imprimir Notificaciones Creditos" is on.

#include <QWidget>
#include <memory>

class BtnGeneral;
class DAO_CxPg;
class FlexGrid;
class FlexGridReport;
class QDateEdit;
class QLabel;
class QPushButton;

class frmCreditos : public QWidget {
    Q_OBJECT
public:
    static frmCreditos* instance();
    explicit frmCreditos(QWidget* parent = nullptr);
    ~frmCreditos() override;

    QDateEdit* dtpFechaInicial = nullptr;
    QDateEdit* dtpFechaFinal = nullptr;
    QLabel* lblFechas[2] = {};
    BtnGeneral* ButtonReporte = nullptr;
    FlexGridReport* fgrCreditos = nullptr;
    QLabel* lblConcepto = nullptr;
    FlexGrid* msgDetalleFactura = nullptr;
    QPushButton* cmdPagoEfectivo = nullptr;
    QPushButton* cmdPagoTarjeta = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Consultar();
    void SeleccionarFila();
    void Pagar(const QString& especie);
    QString Celda(const QString& columna) const;

    std::unique_ptr<DAO_CxPg> m_cxpg;
    bool m_cargado = false;
};
