#pragma once
// frmBloquearAdicionales ("Bloquear Adicionales"): every supply that belongs to an
// accompaniment group, with its block mark ("Si"/"No"); a click toggles a row and
// "Grabar" writes every row's mark in one transaction and closes. Modal.

#include <QDialog>

class BtnGeneral;
class FlexGrid;

class frmBloquearAdicionales : public QDialog {
    Q_OBJECT
public:
    static frmBloquearAdicionales* instance();
    explicit frmBloquearAdicionales(QWidget* parent = nullptr);

    FlexGrid* msgAdicionales = nullptr;
    BtnGeneral* cmdGrabar = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    void CargarAdicionales();
    void ClickFila();
    void Grabar();

protected:
    void showEvent(QShowEvent* e) override;
};
