#pragma once
// frmCarteraPorEdades ("Cartera Por Edades"): the debtors with their pending total,
// payment date and days overdue, read again each time the window becomes active. A window
// of nine tenths of the screen, centred.

#include <QWidget>

class BtnGeneral;
class FlexGridReport;

class frmCarteraPorEdades : public QWidget {
    Q_OBJECT
public:
    static frmCarteraPorEdades* instance();
    explicit frmCarteraPorEdades(QWidget* parent = nullptr);

    FlexGridReport* fgrCarteraEdades = nullptr;
    BtnGeneral* cmdSalir = nullptr;

    void Cargar();

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
};
