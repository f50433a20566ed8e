#pragma once
// DialogProduccion ("Registro de producción"): what the kitchen or the store produced
// during the business day. Each line (product, quantity, unit, unit cost) becomes one open
// batch ("Produccion", "Abierto", "No definido") that the daily close books as stock
// movements; the screen writes no movement itself. A click on a line puts the product
// search over its name; picking a product puts the quantity box over its quantity, and
// Enter there appends a new empty line.
//
// Saving checks every coded line first: a quantity or cost that is no number refuses the
// save ("Escriba Solamente Numeros") before anything is written; then all lines are
// written together or none. The "Consulta" tab shows the open production as it was when
// the screen opened.

#include <QWidget>

class BtnGeneral;
class FlexGrid;
class FlexGridReport;
class QLabel;
class QTabWidget;
class TextSearch;
namespace ui {
class CajaTexto;
}

class DialogProduccion : public QWidget {
    Q_OBJECT
public:
    static DialogProduccion* instance();
    explicit DialogProduccion(QWidget* parent = nullptr);

    QLabel* lblCaption[2] = {};
    QTabWidget* SSTab = nullptr;
    FlexGrid* MSFlexGrid = nullptr;
    TextSearch* TextNombreInsumo = nullptr;
    ui::CajaTexto* TextCantidad = nullptr;
    FlexGridReport* fgrConsulta = nullptr;
    BtnGeneral* ButtonGrabar = nullptr;
    BtnGeneral* ButtonSalir = nullptr;

    // A product picked for the current line (CODIGO, NOMBRE, MEDIDA, costo).
    void ElegirProducto(const QStringList& fila);
    void Grabar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Abrir();
    void ClickGrilla();
    void TeclaCantidad(int& KeyAscii);
    void CargarConsulta();
};
