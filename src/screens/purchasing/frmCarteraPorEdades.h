#pragma once
// frmCarteraPorEdades ("Cartera Por Edades"): the debtors with their pending total,
// payment date and days overdue, read again each time the window becomes active (not on
// the return from the program's keys or a message box over it, which leave the rows a
// filter left). A window of nine tenths of the screen, centred.

#include "widgets/controls/ActivacionPantalla.h"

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
    bool event(QEvent* evento) override;

private:
    ActivacionPantalla m_activacion{this};
};
