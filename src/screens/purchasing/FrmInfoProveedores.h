#pragma once
// FrmInfoProveedores ("Informacion Proveedores"): the suppliers of the register in a
// report grid. "Nuevo" opens the supplier editor for a new supplier, a double click opens
// it for the supplier of that row; the list is filled again when the editor closes.

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QLabel;

class FrmInfoProveedores : public QWidget {
    Q_OBJECT
public:
    static FrmInfoProveedores* instance();
    explicit FrmInfoProveedores(QWidget* parent = nullptr);

    void CargarProveedores();
    void BntNuevoCliente_Click();
    void FlexGridReport_DblClick();

    FlexGridReport* fgrProveedores = nullptr;
    BtnGeneral* BntNuevoCliente = nullptr;
    BtnGeneral* ButtonSalir = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void AbrirEditor(qint32 idCliente);
};
