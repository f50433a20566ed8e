#pragma once
// The accompaniment-group panel that the stand-alone group screen and the product editor
// share: the grid of group lines (one row per supply of a group), the data panel that
// fills one row, the group box and the order list of the groups, whose "+" moves a group
// up one place. Nothing is written here: Lineas() turns the grid into the recipe lines
// that the caller saves, numbering the groups in the order of the list.
//
// Grid columns: "Index" (supply code), "Nombre Insumo", "Cnt", "Unidad", "Grupo",
// "Editar", "Eliminar", "Orden" (the group number while saving).

#include "foundation/TipoInsumo.h"

#include <QList>
#include <QString>
#include <QWidget>

class BtnGeneral;
class ControlPanelXP;
class FlexGrid;
class QComboBox;
class QLabel;
class TextSearch;
class TextValidador;

class PanelAcompanamientos : public QWidget {
    Q_OBJECT
public:
    // `enEditor`: the product editor's copy (supply names followed by three blanks, base
    // supplies only in the search, fixed column widths).
    PanelAcompanamientos(bool enEditor, QWidget* parent = nullptr);

    FlexGrid* msgTabla = nullptr;
    FlexGrid* msgListaOrden = nullptr;
    ControlPanelXP* cpxDatoAcompanamiento = nullptr;
    TextSearch* txtNombreInsumo = nullptr;
    TextValidador* txtCantidad = nullptr;
    QLabel* LabelMedida = nullptr;
    QComboBox* cmbGrupo = nullptr;
    BtnGeneral* CommandButtonAceptar = nullptr;
    BtnGeneral* btnCerrar = nullptr;

    // The supply last picked (or made current by "Editar").
    TipoInsumo InsumoAdicional;

    // Grid back to its header row, order list and boxes emptied.
    void LimpiarPantalla();
    // The stored lines of a product become rows (lines without a supply name are none).
    void CargarLineas(const QList<TipoLineaReceta>& lineas);
    // A new empty row, the data panel shown for it.
    void AgregarNuevo();
    void ElegirInsumo(const QStringList& fila);
    void Aceptar();
    void CerrarDato();
    void ClickTabla();
    void ClickOrden();
    void LlenarComboGrupo();
    void CargarListaOrden();
    // The lines to store, groups numbered by the order list; rows without a supply are
    // left out, names trimmed. IdProducto and producto are the caller's.
    QList<TipoLineaReceta> Lineas();
    // Data rows of the grid.
    int Filas() const;

private:
    void PrepararGrilla();
    void PonerImagenes(int fila);
    int Columna(const QString& titulo) const;

    bool m_enEditor;
};
