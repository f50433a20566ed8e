#pragma once
// DialogCostosyUtilidades ("Costos y Utilidades"): what each product sold, cost and left
// over a range of closed business days, in two ways: the estimated cost of sales (each
// product's estimated cost from its supply) and the calculated one (the unit cost the
// daily close recorded on the sales lines). "Consultar" loads both tabs; each grid exports
// itself. A quantity or sale of 0 shows as an empty cell.
//
// Modeless, single instance; the range starts as the business date's whole month and
// nothing is queried at load. The screen holds no SQL and writes nothing.

#include <QWidget>
#include <memory>

class BtnGeneral;
class DAO_Rvent;
class FlexGridReport;
class QDateEdit;
class QLabel;
class QTabWidget;

class DialogCostosyUtilidades : public QWidget {
    Q_OBJECT
public:
    static DialogCostosyUtilidades* instance();
    explicit DialogCostosyUtilidades(QWidget* parent = nullptr);
    ~DialogCostosyUtilidades() override;

    QDateEdit* dtpFechaInicialEstimado = nullptr;
    QDateEdit* dtpFechaFinalEstimado = nullptr;
    BtnGeneral* btnConsultar = nullptr;
    QTabWidget* sstSeleccion = nullptr;
    FlexGridReport* fgrTablaCostoEstimado = nullptr;
    FlexGridReport* fgrTablaCostoCalculado = nullptr;
    QLabel* Label2 = nullptr;
    BtnGeneral* ButtonSalir = nullptr;

    // The dates as the data class receives them ("dd/mm/yyyy").
    QString FechaInicial() const;
    QString FechaFinal() const;
    // Loads both grids for the range and sizes the calculated grid's columns.
    void Consultar();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Acomodar();
    DAO_Rvent& datos();

    std::unique_ptr<DAO_Rvent> m_datos;
    bool m_cargado = false;
};
