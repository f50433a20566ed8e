#pragma once
// DialogRendimientoMeseros ("Rendimiento Meseros"): five questions about the service
// staff, one per tab, answered in one shared report grid:
//  0 waiter sales per day of a month (closed days);
//  1 units of each product per waiter: the open day when both dates are the business
//    date, else the closed days of the range; optionally one business line;
//  2 tips shared per waiter and line: "Propina Hoy" the open day, "Propina" the closed
//    days of the range (even when that is the business date);
//  3 receipts per cashier and 4 per zone of one day: the open day on the business date,
//    else that closed day; the export title names the query and the day.
// The month query runs when the screen opens. A year that is not a whole number is told
// ("Año no valido") and nothing is read. Modeless, single instance; holds no SQL.

#include <QWidget>
#include <memory>

class BtnGeneral;
class DAO_Comandas;
class Dao_ConGen;
class FlexGridReport;
class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;
class TextValidador;

class DialogRendimientoMeseros : public QWidget {
    Q_OBJECT
public:
    static DialogRendimientoMeseros* instance();
    explicit DialogRendimientoMeseros(QWidget* parent = nullptr);
    ~DialogRendimientoMeseros() override;

    QTabWidget* SSTab = nullptr;
    QComboBox* ComboMes = nullptr;
    TextValidador* TextAno = nullptr;
    BtnGeneral* ButtonConsultarVentas = nullptr;
    QDateEdit *dtpFechaInicial = nullptr, *dtpFechaFinal = nullptr;
    QComboBox* ComboNegocios = nullptr;
    BtnGeneral* btnConsultaVentaEmpleados = nullptr;
    QDateEdit *dtpFinicialPropina = nullptr, *dtpFFinalPropina = nullptr;
    BtnGeneral *cmdPropinas = nullptr, *cmdPropinaHoy = nullptr;
    QDateEdit* dtpFechaVentaCajero = nullptr;
    BtnGeneral* cmdVentaCajero = nullptr;
    QDateEdit* dtpFechaVentaArea = nullptr;
    BtnGeneral* cmdVentaArea = nullptr;
    QLabel* LabelTitulo = nullptr;
    FlexGridReport* TablaResultado = nullptr;
    BtnGeneral* ButtonCerrar = nullptr;

    // Business date, month list, business lines, then the month query.
    void Form_Load();
    void ConsultarVentasMes();
    void ConsultarProductosHoy();
    void ConsultarProductosPeriodo();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void construir();
    void btnConsultaVentaEmpleados_Click();
    void cmdPropinaHoy_Click();
    void cmdPropinas_Click();
    void cmdVentaCajero_Click();
    void cmdVentaArea_Click();
    QString Linea() const;
    bool EsHoy(const QDateEdit* fecha) const;
    Dao_ConGen& conGen();
    DAO_Comandas& comandas();

    std::unique_ptr<Dao_ConGen> m_conGen;
    std::unique_ptr<DAO_Comandas> m_comandas;
};
