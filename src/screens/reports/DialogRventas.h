#pragma once
// DialogRventas ("Resumen de Ventas"): every product sold in one month of one year, from
// the daily sales history, with its quantity, value, tax and value without tax (the tax
// and the taxable base of its sale lines), a totals row under the list, and an export of
// the list to "Ventas<mes>.xlsx" in the data folder. No screen opens it.
//
// Bad input: a year that is not a whole number gives "Año no valido" and no month gives
// "Debe seleccionar un mes para la consulta"; neither queries anything. The screen holds
// no SQL and writes nothing to the database.

#include <QDialog>
#include <memory>

class BtnGeneral;
class FlexGrid;
class QComboBox;
class QLabel;
class TextValidador;

class DialogRventas : public QDialog {
    Q_OBJECT
public:
    static DialogRventas* instance();
    explicit DialogRventas(QWidget* parent = nullptr);
    ~DialogRventas() override;

    // The header of the value without tax: "Valor sin" CR LF "   Iva".
    static QString EncabezadoSinIva();

    FlexGrid* TablaVentas = nullptr;
    FlexGrid* TablaTotales = nullptr;
    QLabel* Label[2] = {};
    TextValidador* TextAno = nullptr;
    QComboBox* ComboMes = nullptr;
    BtnGeneral* CommandButton1 = nullptr;
    BtnGeneral* CommandButton2 = nullptr;
    BtnGeneral* ButtonCerrar = nullptr;

    void IniciarPeriodo();
    void CargarResumenVentas();
    // The workbook of the list; true when it was written (and then opened).
    bool Exportar();
};
