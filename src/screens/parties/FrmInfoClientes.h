#pragma once
// FrmInfoClientes ("Informacion de Clientes"): the customers of the register in a report
// grid. "Nuevo" opens the customer editor for a new customer, a double click opens it
// for the customer of that row; the list is filled again when the editor closes.

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QLabel;

class FrmInfoClientes : public QWidget {
    Q_OBJECT
public:
    static FrmInfoClientes* instance();
    explicit FrmInfoClientes(QWidget* parent = nullptr);

    void CargarClientes();
    void BntNuevoCliente_Click();
    void FlexGridReport_DblClick();

    FlexGridReport* fgrClientes = nullptr;  // the report grid of the customers
    BtnGeneral* BntNuevoCliente = nullptr;
    BtnGeneral* ButtonSalir = nullptr;
    QLabel* lblCaption0 = nullptr;
    QLabel* lblCaption1 = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void AbrirEditor(qint32 idCliente);
};
