#pragma once
// dlgModificarFormulacion ("Formulacion"): the supplies actually used for one order line
// whose formulation is pending (operating mode 3). The list shows the supplies the recipe
// reader gives for the product (every raw material in mode 3) with "0" in "Cantidad";
// a click opens the edit box over that cell and Enter puts the typed quantity there.
//
// "Grabar" first checks every row of the full list (rows hidden by the filter too): a
// "Cantidad" that is no number refuses the save ("Escriba Solamente Numeros") before
// anything is written. After the question, the non-zero rows become side-item rows of
// the line and the line's pending mark is cleared, all in one transaction; a failure
// writes nothing and leaves the dialog open with what was typed.
//
// The opener sets idcomanda and CodigoProducto and shows the dialog modally; exec()
// loads the list first, and a product with nothing to list is told and not shown.

#include <QDialog>
#include <QString>

class BtnGeneral;
class FlexGridReport;
class QLabel;

class dlgModificarFormulacion : public QDialog {
    Q_OBJECT
public:
    explicit dlgModificarFormulacion(QWidget* parent = nullptr);

    // The order line's IdComanda and its product code, both read as whole numbers.
    QString idcomanda;
    QString CodigoProducto;

    QLabel* ldlCaption = nullptr;
    FlexGridReport* msgFormulacion = nullptr;
    BtnGeneral* cmdGrabar = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    int exec() override;
    void Grabar();

private:
    bool Cargar();
    void TeclaCantidad(qint16& KeyAscii);
};
