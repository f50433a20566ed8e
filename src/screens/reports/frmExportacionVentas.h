#pragma once
// frmExportacionVentas ("Relacion de ventas"): every sold line of the closed days between
// two dates with its invoice, payment means (the greatest means' name of the invoice),
// customer and seller, in a report grid the user filters, prints or exports for an
// outside system. The export title is "Relacion Ventas del dd-mm-yyyy a dd-mm-yyyy".
// Nothing is read at opening; a failed read is told by the ledger and leaves the grid
// empty; "Salir" closes the window. Modeless, single instance; holds no SQL.

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QLabel;

class frmExportacionVentas : public QWidget {
    Q_OBJECT
public:
    static frmExportacionVentas* instance();
    explicit frmExportacionVentas(QWidget* parent = nullptr);

    QLabel* Label[2] = {};
    QDateEdit *dtpFechaInicial = nullptr, *dtpFechaFinal = nullptr;
    BtnGeneral* btnConsultaVentaEmpleados = nullptr;
    BtnGeneral* cmdSalir = nullptr;  // closes the window
    FlexGridReport* fgrVentas = nullptr;

    void Form_Load();
    void btnConsultaVentaEmpleados_Click();

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void construir();
};
