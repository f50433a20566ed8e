#pragma once
// The writes of the product editor and of the price list: saving one item whole (supply,
// product, accompaniment groups, fixed recipe and its cost, presentations), deleting one
// item whole, and updating the catalogue from the rows of a price-list workbook.
//
// Each write is one transaction: the audit and outbox rows that the lower writers add go
// with it, and a failure of any step (an error, or a writer answering False) rolls every
// step back and reaches the caller as vb::Error with a Spanish description. Values reach
// SQL only through the catalogue and inventory data classes, bound.
//
// Quantities and prices here are numbers already read by the screen; an editor's unit or
// area left at the prompt "Seleccione Uno" is never stored (see Comprobar).

#include "foundation/TipoProducto.h"
#include "foundation/TipoInsumo.h"
#include "platform/ado/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// What the product editor holds when the user saves.
struct DatosProductoEditor {
    // Fewer than five characters: a new item under that class code; else the item's code.
    QString Codigo;
    QString Nombre;
    bool Compro = false;
    bool Vendo = false;
    bool Cuento = false;
    bool Preparo = false;
    bool Presentacion = false;
    QString Medida;             // the unit box's text
    qint16 ListaInventario = 0; // position of the chosen count group (0 = "NINGUNO")
    double StockMin = 0;
    double StockMax = 0;
    double Precio = 0;
    QString Area;
    QString Categoria;
    qint16 Impuesto = 0;        // tax number (the list position plus 1); 0 for none
    std::array<double, 3> Precios{};
    QString CodigoBarras;
    QString RutaImagen;         // a picture file chosen on screen, "" for none
    // Accompaniment lines as the group panel builds them (supply, names, quantity, unit,
    // kind, group name); the product's code and name are filled in here. None removes
    // every group of the item.
    QList<TipoLineaReceta> Grupos;
    // Fixed recipe lines (IdInsumo, insumo, cantidad, medida), in grid order.
    QList<TipoLineaReceta> Receta;
    // Presentations (Codigo, Nombre, cantidad as text); a row whose name is blank is skipped.
    QList<TipoSubInsumo> Presentaciones;
};

class EdicionProducto {
public:
    // The prompt of the editor's drop-down lists; never stored.
    static const QString kSeleccione;

    static bool EsNuevo(const QString& codigo) { return codigo.size() < 5; }

    // The first reason the data cannot be saved, as the message to show, or "" when it
    // can: a blank name, no flag ticked, a name another supply has (new items only), no
    // class code for a new item, a sold item whose area or category is still the prompt.
    QString Comprobar(const DatosProductoEditor& d);

    // Saves the item and gives its code (for a new item, the code it was given).
    QString Grabar(const DatosProductoEditor& d);

    // The cost of a recipe: each line's quantity times its supply's current cost.
    double CostoReceta(const QList<TipoLineaReceta>& receta);

    // True when the item takes part in the open day or another product's recipe or
    // groups name it.
    bool EnUso(const QString& codigo);
    enum class ResultadoEliminar { Eliminado, EnUso, NoExiste };
    // Deletes the item: its presentations, product row and preferences, its own fixed
    // recipe and accompaniment groups, each with its outbox rows. An item in use today or
    // named by another product's recipe or groups is not touched (EnUso); a code that no
    // supply has deletes nothing (NoExiste).
    ResultadoEliminar Eliminar(const QString& codigo);

    // ---- the price-list workbook ----
    // The eight headers an import needs, as the export writes them.
    static const QStringList kCabecerasImportacion;
    // The first of the eight headers the rows lack, or "" when all are there.
    static QString CabeceraFaltante(const ado::Recordset& filas);
    // A price cell read as the import reads it: every "." becomes the decimal comma;
    // false when the text is no number.
    static bool LeerPrecio(const QString& texto, double& valor);
    // Creates or updates one product per row (see the price-list screen); rows whose code
    // is not all digits, new codes without a name and rows without a category change
    // nothing; an existing code with an empty name keeps its stored name. A row with a
    // negative price writes nothing and is named in `rechazadas` (one Spanish line per
    // row); the other rows are imported. `avance` gets the number of rows done. All rows
    // or none: a failure names the workbook row. Gives the number of rows that wrote a
    // product.
    int ImportarListaPrecios(ado::Recordset& filas, const std::function<void(int)>& avance = {},
                             QStringList* rechazadas = nullptr);

private:
    void grabarGrupos(const QString& codigo, const QString& nombre, QList<TipoLineaReceta> grupos);
    void grabarReceta(const DatosProductoEditor& d, const QString& codigo);
    void grabarPresentaciones(const DatosProductoEditor& d, const QString& codigo);
};
