#pragma once
// dlgProductos ("Lista de Precios"): the catalogue's home screen. Lists every product
// with a supply and every supply with its marks and prices; a double click opens the
// product editor on the row, "Nuevo Producto" opens it for a new item; it opens the two
// blocking screens, writes the price list and the recipes to workbooks and updates the
// catalogue from a price-list workbook (all rows in one transaction). Closing it reloads
// the products for sale. Modeless; filled at its first activation.

#include <QString>
#include <QWidget>

class BtnGeneral;
class FlexGrid;
class FlexGridReport;
class QFrame;

class dlgProductos : public QWidget {
    Q_OBJECT
public:
    static dlgProductos* instance();
    explicit dlgProductos(QWidget* parent = nullptr);

    FlexGridReport* fgrListaPrecios = nullptr;
    FlexGrid* msgTablaTodasRzs = nullptr;
    QFrame* frmBotones = nullptr;
    BtnGeneral* cmdImportarExcel = nullptr;
    BtnGeneral* cmdExportarExcel = nullptr;
    BtnGeneral* cmdExcelRecetas = nullptr;
    BtnGeneral* cmdNuevoProducto = nullptr;
    BtnGeneral* cmdBloquear = nullptr;
    BtnGeneral* cmdBloquearAcomp = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    bool Activado = false;

    void CargarListaPrecios();
    // Fits the columns up to the preparation area into the list's view (see the .cpp).
    void AjustarColumnas();
    void AbrirProducto();
    void NuevoProducto();
    void Exportar(bool recetas);
    void Importar();

    // The workbook file the user picks ("" when none); an "*.xls" name becomes ".xlsx".
    QString ElegirArchivo(bool guardar);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    static constexpr int kAnchoNombre = 4000;         // twips
    static constexpr int kAnchoNombreMinimo = 1500;   // twips
};
