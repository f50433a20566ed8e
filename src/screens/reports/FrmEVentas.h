#pragma once
// FrmEVentas ("Estadisticas Ventas"): how a month behaved, day by day, from the daily
// sales history of the closed days. Three views: the payments received by payment means
// with gross and net sales, diners, tips and discounts ("Medios", CargarMediosPago), the
// sales of every product ("Ventas") and the purchases and expenses of every item
// ("Compras"), both CargarVentasProductos over the product groups of the filter panel.
// Each report fills the grid, adds the rows "Total" and "Promedio" (AgregarTotales) and
// charts one column (GraficarColumna); the payment view offers one chart button per
// column.
//
// Group choice: the product and purchases reports cover the ticked groups; with none
// ticked, every listed group ("Lista Completa"). The year is the whole number typed in
// txtYear; anything else is refused with "Año no valido" and nothing is read.
//
// Chart: one bar per grid row, in order; when the axis cannot hold every row's label it
// shows every k-th one. A window too short for the chart to read whole gives it height
// from the grid, which scrolls.
//
// Modeless, single instance; "Salir", at the right of the title, closes it. The screen
// holds no SQL and tells failures through the message seam.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "widgets/controls/ActivacionPantalla.h"

class DAO_PUCAB;
class FlexGridReport;
class MatrizBotones;
class QChartView;
class QCategoryAxis;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TextValidador;

class FrmEVentas : public QWidget {
    Q_OBJECT
public:
    static FrmEVentas* instance();
    explicit FrmEVentas(QWidget* parent = nullptr);
    ~FrmEVentas() override;

    QLabel* lblTituloPrincipal = nullptr;
    QFrame* frmSeleccionMes = nullptr;
    QRadioButton* OptMes[12] = {};
    QLabel* lblAnio = nullptr;
    TextValidador* txtYear = nullptr;
    FlexGridReport* FlexDatos = nullptr;
    QChartView* Chart = nullptr;
    MatrizBotones* MBtnOpcionesGrafica = nullptr;
    QGroupBox* FrameNu = nullptr;
    QPushButton *cmdCompras = nullptr, *cmdGastos = nullptr, *cmdMediosPago = nullptr, *cmdVentasProducto = nullptr;
    QFrame* FrameFiltro = nullptr;
    QLabel* lblSeleccion = nullptr;
    QList<QCheckBox*> Filtro;
    QPushButton* CmdTodos = nullptr;
    QPushButton* cmdSalir = nullptr;  // closes the window
    QLabel* Label1 = nullptr;

    QString vistaActual;
    QString conceptoVista;
    qint16 mesSeleccionado = 0;

    // The payment-means report of a month.
    void CargarMediosPago(int mes, int anio);
    // The product or purchases report (conceptoVista) of a month over the chosen groups.
    void CargarVentasProductos(int mes, int anio);
    // Appends "Total" and "Promedio"; the payment form also widens and fixes column 0.
    void AgregarTotales(bool formaMediosPago);
    // Charts the grid column of that heading, in thousands but "OCUPACION".
    void GraficarColumna(const QString& h);
    // The activation (not the return from the on-screen keys or a message over the screen):
    // payment layout and title, the business month chosen.
    void Form_Activate();
    // The groups a report covers: the ticked boxes' codes, or every box's when none is.
    QStringList GruposElegidos() const;

protected:
    bool event(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void construir();
    void OptMes_Click(int indice);
    void cmdMediosPago_Click();
    void AbrirFiltro(const QString& vista, const QString& concepto, const QString& titulo);
    void CmdTodos_Click();
    void CargarFiltroGrupos();
    void ActualizarBotonFiltro();
    void OcultarPaneles();
    void MostrarPaneles();
    void MostrarEspera();
    void UbicarVistaMediosPago();
    void Ubicar();
    // Labels every k-th bar of the chart with its grid row's label, k the smallest at which
    // each label shown fits the room the axis gives it; turns the bars' values along the bars
    // when wider than one, and leaves room for them above the tallest.
    void EtiquetarBarras();
    // The year typed, or false after telling the user.
    bool LeerAnio(int& anio);
    // Runs a report step; a failure is told and the panels come back.
    template <typename F>
    void Ejecutar(F&& paso);

    std::unique_ptr<DAO_PUCAB> m_pucab;
    // The chart's category axis and the label of each bar (the grid's column 0), and the
    // step at which the labels are shown (0 before the first).
    QPointer<QCategoryAxis> m_ejeBarras;
    QStringList m_etiquetasBarras;
    int m_pasoEtiquetas = 0;
    ActivacionPantalla m_activacion{this};
};
