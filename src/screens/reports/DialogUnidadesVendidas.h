#pragma once
// DialogUnidadesVendidas ("Unidades Vendidas"): crosstabs of the closed business days.
// Sales: units or values of each product per day of a month (optionally of one business
// line), or units per hour of one closed day. Purchases and expenses: quantities or
// values per day of a month, or per month of a year ("Todos": the twelve columns "Ene"
// to "Dic"). The grid exports itself under the title the last query set.
//
// Bad input: no sales month (or "Todos", which the sales views have no form for) gives
// "Debe seleccionar un mes para la consulta"; a year that is not a whole number gives
// "Año no valido"; neither queries anything. The purchase buttons do nothing until a
// filter is chosen. Modeless, single instance; the first query runs at load. The screen
// holds no SQL and writes nothing to the database.

#include <QString>
#include <QWidget>
#include <memory>

class BtnGeneral;
class DAO_Rvent;
class FlexGridReport;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class TextValidador;

class DialogUnidadesVendidas : public QWidget {
    Q_OBJECT
public:
    static DialogUnidadesVendidas* instance();
    explicit DialogUnidadesVendidas(QWidget* parent = nullptr);
    ~DialogUnidadesVendidas() override;

    QGroupBox* Mes = nullptr;
    QDateEdit* dtprDia = nullptr;
    BtnGeneral* ButtonTransparentVentasDia = nullptr;
    QComboBox* cboMesVentas = nullptr;
    TextValidador* txtAnoVentas = nullptr;
    QComboBox* cboNegocios = nullptr;
    BtnGeneral* ButtonConsultarVentas = nullptr;
    BtnGeneral* btnVerValores = nullptr;
    QGroupBox* FrameCompras = nullptr;
    QComboBox* cboFiltroInsumo = nullptr;
    QComboBox* cmbMesCompras = nullptr;
    TextValidador* txtAnoCompras = nullptr;
    BtnGeneral* cmdCyGValores = nullptr;
    BtnGeneral* cmdCyGCantidades = nullptr;
    FlexGridReport* TablaResultado = nullptr;
    BtnGeneral* ButtonSalir = nullptr;

    // The last month name chosen or day queried: names the exported workbook.
    QString periodo;

    // Runs the query of a kind: "Ventas", "VentasValor", "Compras", "Gastos" or
    // "Compras y Gastos" (values or quantities for the last three).
    void ConsultarMovimiento(const QString& tipo, bool valores);
    // Writes the grid to "unidades Vendidas <periodo>.xlsx" in the data folder and opens
    // it; a failure is told as "Error en el Proceso". No control calls it.
    void ExportarUnidadesExcel();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void CargarFormulario();
    void VentasDia();
    void Compras(bool valores);
    DAO_Rvent& datos();
    template <typename F>
    void Ejecutar(F&& paso);

    std::unique_ptr<DAO_Rvent> m_datos;
    bool m_cargado = false;
};
