#pragma once
// Module Utilidades: the fillers of the drop-down lists of many screens (months,
// categories, printers, units, tax types, business lines), emptying a form's text boxes,
// the sales chart's look and fitting a picture into its box. Also the two helper classes
// no screen creates: clsUtilidades (list and grid fillers) and ScaleImage.
//
// A list's "text" is what the box shows: the edit text of an editable combo box, the
// placeholder of a drop-down list with nothing chosen.

#include <QPixmap>
#include <QString>
#include <QVariant>

class FlexGrid;
class QChartView;
class QComboBox;
class QLabel;
class QWidget;

namespace Utilidades {

// The twelve months, January first; the business date's month chosen.
void CargarMeses(QComboBox* combo);
// "NINGUNO" and the stock categories (text "Seleccione Uno"), or nothing and the text
// "no hay tipo" when the list has fewer than two categories.
void CargarCategoriasInventario(QComboBox* combo);
// "Ninguna" and every installed printer (text "Seleccione Una Impresora").
void CargarImpresoras(QComboBox* combo);
// The recipe units of the measure (text: the measure, else the first unit).
void CargarMedidasInsumo(QComboBox* combo, const QString& medida);
// The tax types except "Ninguno"; the first one chosen.
void CargarTiposImpuesto(QComboBox* combo);
// The preparation areas of the catalogue.
void CargarNegocios(QComboBox* combo);
// The product categories.
void CargarCategorias(QComboBox* combo);
// The product categories, text "Seleccione Uno".
void CargarCategoriasSeleccion(QComboBox* combo);
// The text of every text box of the form becomes "" (boxes inside the program's own
// composite controls are those controls' parts and are left alone).
void LimpiarTextos(QWidget* frm);
// The sales chart's look: bars, no legend, light grey axes and grid, value labels.
void FormatoGrafico(QChartView* chart);
// Stretches the box's picture over the whole box.
void AjustarImagen(QLabel* pic);

// The text a list box shows (see above).
void EstablecerTextoLista(QComboBox* combo, const QString& texto);
QString TextoLista(const QComboBox* combo);

}  // namespace Utilidades

// List and grid fillers kept together; no screen creates one.
class clsUtilidades {
public:
    // Drops the users whose name contains `texto` under `parent` (name and kind).
    void cargar_lista_terceros(const QString& texto, FlexGrid* tabla, QWidget* parent);
    // The waiters ("No hay meseros registrados" when there is none).
    void listaMeserosCombo(QComboBox* combo);
    void UnidadesVendidasDia(const QVariant& fecha, FlexGrid* grid, const QString& negocio);
    void UnidadesCompradas(const QVariant& mes, const QVariant& ano, FlexGrid* grid, const QString& filtro);
    // Prints the program folder's "libro1.xls" (the path given is not used); failures
    // are ignored.
    void imprimir(const QString& ruta, QWidget* frm);
    void Abrir(const QString& ruta, QWidget* frm);
    void CargarListaTotales(const QString& nombre, FlexGrid* tabla);
};

// Places a picture in a box at the box's scale, centred.
class ScaleImage {
public:
    void Establecer_Imagen(QLabel* pic, const QPixmap& imagen);

private:
    void PintarImagen(QLabel* pic);
    QPixmap m_imagen;
    double m_ancho = 0;
    double m_alto = 0;
    double m_porcentaje = 0;
};
