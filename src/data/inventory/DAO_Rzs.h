#pragma once
// The recipe lines (table RZS) and their readers. A product's fixed recipe is its
// "FIJO" lines (the supplies one unit always consumes); its accompaniment groups are the
// lines of kind "VARIABLE " followed by the group number; "RELACION" lines relate a
// supply to products; "PRODUCTO" lines are composite rows kept by names.
//
// The saves replace a product's lines in one transaction with their audit rows (state
// "Rzs") and, for the fixed recipe and the groups, their outbox rows (table code 3, to
// the server). A fixed recipe that would lead back to its own product through another
// item's recipe is refused with a vb::Error before anything is written. Codes travel as
// whole numbers in TipoLineaReceta and as digit text in the table; every value is bound.
// Holds no state; errors reach the caller unless a member says otherwise.

#include "foundation/TipoInsumo.h"
#include "platform/ado/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The two costs of one unit of a product as its fixed recipe gives them.
struct TotalesReceta {
    double Costo = 0;          // the lines' quantities x their supplies' Costo
    double CostoEstimado = 0;  // the same with the supplies' CostoEstimado
};

class DAO_Rzs {
public:
    // The recipe explosion of the product catalogue (DAO_Productos::getInsumosReceta),
    // which the catalogue installs when it registers: the supplies one unit of a product
    // uses, each with Nombre and Costo (the cost of its quantity).
    static inline std::function<QList<TipoInsumo>(const QString& codigo)> explosionReceta;

    // ---- saves (element 0 names the product, or the supply for relations) ----
    // Replaces the fixed recipe: the old lines go (the first queued "E"); when element 0's
    // IdInsumo is above 0, one line per element that names a supply, each with "X", an
    // audit row "Modificacion Receta <producto>" and an "A" outbox row.
    void GrabarRecetaFija(const QList<TipoLineaReceta>& lineas);
    // GrabarRecetaFija and then ActualizarCostosReceta of the product, in one
    // transaction: the product's two costs are those of the lines stored, never of a
    // screen's stale totals.
    TotalesReceta GrabarRecetaFijaConCostos(const QList<TipoLineaReceta>& lineas);
    // Sums the product's fixed lines as stored (joined with the supplies: a line whose
    // supply is gone counts nothing) and writes the sums as the product's Costo and
    // CostoEstimado, both in one transaction. Returns the sums.
    TotalesReceta ActualizarCostosReceta(const QString& codigo);
    // Replaces the accompaniment groups: the old "VARIABLE..." lines go (the first queued
    // "E"); when element 0 names a supply, the product enters the preparation register and
    // every element becomes a line (NombreGrupo = tipo when empty), each with an audit row
    // "Modificacion Receta Acompañamientos<producto>" and an "A" outbox row.
    void GrabarRecetaVariable(const QList<TipoLineaReceta>& lineas);
    // Replaces the "RELACION" lines of the supply of element 0 (audited, not queued).
    void GrabarRecetaRelacion(const QList<TipoLineaReceta>& lineas);

    // ---- composite rows by names (kind "PRODUCTO") ----
    // Rows 1..n: {supply name, quantity as text}; row 0 empty. With no row, one row
    // holding one empty text. A failure shows a message and gives an empty list.
    QList<QStringList> lista_producto_compuesto(const QString& producto);
    // Adds one composite row; False (after a message) on failure.
    bool registrar_proucto_compuesto(const QString& producto, const QString& insumo, const QString& cantidad);
    // Removes every row with that pair of names, whatever its kind; False (after a
    // message) on failure.
    bool EliminarProductoCompuesto(const QString& producto, const QString& insumo);
    // Copies the item's own lines into the recipe of every product that uses it.
    void correccionInventario(const QString& nombre);

    // ---- readers ----
    // The fixed recipe, from element 0; one empty element when there is none. Without
    // costs: the lines as stored. With costs: joined with the supplies (current name,
    // Costo = cost x quantity, CostoEstimado likewise); a line whose supply is gone is
    // left out.
    QList<TipoLineaReceta> getRecetaCostos(const QString& codigo, bool sinCostos);
    // The fixed lines that use the supply; one empty element when none does.
    QList<TipoLineaReceta> getProductosDeInsumo(const QString& codigo);
    // Lines for editing: with a kind the product's lines of that kind, else all its
    // accompaniment lines, ordered by kind and supply name; n lines give n + 1 elements,
    // the last empty. In operating mode 3 every raw material as a "FIJO" line.
    QList<TipoLineaReceta> getDetalleReceta(const QString& codigo, const QString& tipo);
    // The product's accompaniment lines in any operating mode, by group number (group 10
    // after group 9) and then supply name; no closing empty line.
    QList<TipoLineaReceta> getGruposProducto(const QString& codigo);
    // Entry 0 empty, then one entry per product with accompaniment groups and its kinds.
    QList<TipoProductoVariable> getProductosVariables();
    // Every line, by product code.
    Recordset getAllRs();
    // The value of one unit: the sum of the exploded lines' costs, or the item's own cost
    // when it has no recipe.
    double ValorReceta(const QString& codigo);

private:
    void comprobarCiclo(const QList<TipoLineaReceta>& lineas);
};
