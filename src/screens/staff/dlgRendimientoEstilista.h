#pragma once
// dlgRendimientoEstilista ("Rendimiento Estilista"): what each employee sold and earned.
// "Consulta Hoy" lists the open day's lines per employee (cash, card, discount, commission
// percentage, earning) with a grey subtotal per employee, the day's ledger entries among
// them as deductions; a click on a sold line opens the cost detail: the catalogue price
// against the cost of the side items the line used (shown only while the order store and
// the catalogue answer, see ServiciosPersonal). "Consulta historica" lists the commission
// history of a date range with the employees' ledger movements. Reads only. Amounts in
// the regional currency form, 2 decimals when "Facturacion Decimales" is on.

#include <QWidget>
#include <memory>

class BtnGeneral;
class ControlPanelXP;
class DAO_Comisiones;
class Dao_Pw;
class FlexGrid;
class FlexGridReport;
class QDateEdit;
class QLabel;
class QTabWidget;

class dlgRendimientoEstilista : public QWidget {
    Q_OBJECT
public:
    static dlgRendimientoEstilista* instance();
    explicit dlgRendimientoEstilista(QWidget* parent = nullptr);
    ~dlgRendimientoEstilista() override;

    static constexpr quint32 kGrisSubtotal = 0xE0E0E0;  // RGB(224,224,224)

    QTabWidget* SSTab = nullptr;
    FlexGridReport* fgrRendimiento = nullptr;
    ControlPanelXP* pcxDetalleCuenta = nullptr;
    FlexGrid* msgDetalleCostos = nullptr;
    BtnGeneral* cmdCerrarPanel = nullptr;
    QLabel* Label[3] = {};
    QDateEdit* dtpFechaInicial = nullptr;
    QDateEdit* dtpFechaFinal = nullptr;
    BtnGeneral* cmdConsultar = nullptr;
    FlexGridReport* fgrHistorico = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    static QString Monto(double valor);
    static QString Porcentaje(double comision);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CargarRendimientoHoy();
    void fgrRendimiento_Click();
    void cmdConsultar_Click();
    Dao_Pw& usuarios();
    DAO_Comisiones& comisiones();

    std::unique_ptr<Dao_Pw> m_usuarios;
    std::unique_ptr<DAO_Comisiones> m_comisiones;
    bool m_cargado = false;
};
