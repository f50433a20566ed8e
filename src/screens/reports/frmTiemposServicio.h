#pragma once
// frmTiemposServicio ("Tiempos de Servicio"): minutes from taking an order line to its
// kitchen dispatch, per product: the longest, the shortest, the average (with decimals)
// and the number of lines measured. Tab "Hoy": the open day, read once at opening; tab
// "Historico": the closed days between two dates, read on "Consultar". Lines never
// dispatched take no part. Modeless, single instance; reads only, holds no SQL.

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QLabel;
class QTabWidget;

class frmTiemposServicio : public QWidget {
    Q_OBJECT
public:
    static frmTiemposServicio* instance();
    explicit frmTiemposServicio(QWidget* parent = nullptr);

    QLabel* Label = nullptr;
    QTabWidget* SSTab = nullptr;
    FlexGridReport* fgrServicioHoy = nullptr;
    QLabel* lblGeneral[2] = {};
    QDateEdit *dtpFechaInicial = nullptr, *dtpFechaFinal = nullptr;
    BtnGeneral* cmdConsultar = nullptr;
    FlexGridReport* frgServicioHistorico = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    void Form_Load();
    void cmdConsultar_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void construir();
    void CargarTiemposHoy();
};
