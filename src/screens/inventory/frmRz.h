#pragma once
// frmRz ("Registro de Recetas"): the fixed recipe of one product in process or finished
// product: its supplies, each with a quantity in the supply's own unit, the line's cost
// (quantity x the supply's cost) and estimated cost (quantity x its estimated cost), and
// the two totals. Lines are edited in place: the supply search over an "Insumo" cell,
// the quantity box over a "Cantidad" cell (Enter commits it; on the last line a new entry
// line follows); a click on "Eliminar" removes a line after asking.
//
// Choosing a product stores the costs of its recipe as read as the product's Costo and
// CostoEstimado. "Guardar" replaces the fixed recipe and stores the product's two costs
// as recomputed from the lines saved, all in one transaction; the totals then shown are
// those. Lines typed but not saved change no stored cost. "Exportar Todas" writes every
// recipe row of every product to a workbook titled "Lista Recetas".
//
// No menu option opens this screen. Single instance.

#include "foundation/TipoInsumo.h"

#include <QList>
#include <QWidget>

class BtnGeneral;
class FlexGrid;
class QLabel;
class QProgressBar;
class TextSearch;
class TextValidador;

class frmRz : public QWidget {
    Q_OBJECT
public:
    static frmRz* instance();
    explicit frmRz(QWidget* parent = nullptr);

    QLabel* Lbl = nullptr;
    TextSearch* txtNombreProducto = nullptr;
    QLabel* Lbl1 = nullptr;
    QLabel* LabelMedida = nullptr;
    FlexGrid* TablaReceta = nullptr;
    TextSearch* txtNombreInsumo = nullptr;
    TextValidador* txtPivote = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTotalReceta = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblTotalCostoEstimado = nullptr;
    BtnGeneral* bntGrabar = nullptr;
    BtnGeneral* BtnReiniciar = nullptr;
    BtnGeneral* BtnExportar = nullptr;
    BtnGeneral* btnCerrar = nullptr;
    FlexGrid* msgTablaTodasRzs = nullptr;
    QProgressBar* pgrExportacionExcel = nullptr;

    // The product chosen (code, name) and the supply chosen for the current line.
    void ElegirProducto(const QStringList& fila);
    void ElegirInsumo(const QStringList& fila);
    void Grabar();
    void Reiniciar();
    void Exportar();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void CargarReceta();
    void ClickTabla();
    void TeclaTabla(int& KeyAscii);
    void TeclaPivote(qint16& KeyAscii);
    void CostosLinea();
    void Totales();
    int Columna(const QString& titulo) const;
    void AbrirEditor(QWidget* editor, int fila, int columna);

    TipoInsumo m_producto;
    QList<TipoLineaReceta> m_lineas;
};
