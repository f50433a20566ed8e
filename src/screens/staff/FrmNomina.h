#pragma once
// FrmNomina ("Liquidacion de Nomina"): a payroll settlement grid with one row per user
// (by name) and columns for days, fees, tips, commissions, overtime, fines and insurance,
// typed in by the user. It computes and stores nothing; the grid is filled when the screen
// opens, so what was typed stays while it is open. No menu opens it. Single instance.

#include <QWidget>

class FlexGrid;

class FrmNomina : public QWidget {
    Q_OBJECT
public:
    static FrmNomina* instance();
    explicit FrmNomina(QWidget* parent = nullptr);

    FlexGrid* MSFlexGrid1 = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CargarNomina();
    void MSFlexGrid1_KeyPress(int& KeyAscii);
    void MSFlexGrid1_KeyUp(int& KeyCode);

    bool m_cargado = false;
};
