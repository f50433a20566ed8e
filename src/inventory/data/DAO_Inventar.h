#pragma once
// The supplies (table INSUMOS): loads of one supply, the row-set readers, the test
// whether a code takes part in the open day, the count groups (settings rows
// "Inventario<n>"), the category lists, the supply writes and the preparation register.
//
// Codes are digit text written from whole numbers: a category prefix followed by a
// running number of gDigitosCodigoInv digits. Every product for sale is also a supply
// under the same code.
//
// Writes: each creation, change and deletion runs in one transaction together with its
// audit row (states "Insumos"), its outbox rows (table code 1, to the server) and its
// preparation-register row; a failure leaves nothing of it. Every code, name and filter
// reaches SQL bound. Errors reach the caller as vb::Error, except where a member says.
// Holds no state.

#include "inventory/data/TipoInsumo.h"
#include "platform/ado/Recordset.h"

#include <QString>
#include <QStringList>

class DAO_Inventar {
public:
    // ---- count groups and the category tree ----
    // Element 0 empty, then the count-group names in group-number order.
    QStringList ListaTipos();
    // The number of the count group named `nombre` (compared in upper case); a missing
    // group is created under the next number (1 for the first) with the name upper-cased.
    qint16 getCodigoInvetario(const QString& nombre);
    // One row per supply (CODIGO, NOMBRE) and one column per count group: "NINGUNO" for
    // group 0, then the group numbers of the defined groups; "XXX" marks the supply's
    // group. A failure is shown as a message and gives no row set (Nothing).
    Recordset getTablaCategorias();
    // The categories one level below `CodigoPadre` (below the top when empty) that have a
    // name: the next level is the shortest code length in the table longer than the
    // parent's (1 for an empty parent).
    Recordset listaCategorias(const QString& CodigoPadre);

    // ---- supply loads ----
    // The supply of the code; `completo` also fills the category row, the presentations,
    // the "RELACION" rows and the first recipe line. Plain loads give one empty element in
    // SubInsumos and Relaciones. A missing code gives the empty record (no lists) and
    // leaves gCodigoInsumo as it was; a found one stores the stored code in gCodigoInsumo.
    TipoInsumo getInsumo(const QString& codigo, bool completo);
    // The same, for the supply whose name equals `nombre` without case; `nombre` is left
    // upper-cased.
    TipoInsumo getInsumoNombre(QString& nombre, bool completo);
    // The first presentation of a parent (Codigo, Nombre, cantidad); without one, the
    // parent's own code, an empty name and cantidad 1.
    TipoInsumo getSubInsumo(const QString& padre);
    // With `padre` the rows whose Padre is the code, else the row of the code.
    Recordset getInsumoRs(const QString& Codigo, bool padre);
    // Every supply whose code is longer than 4 characters, by code.
    Recordset getAllRs();
    // The same, only those whose Padre is empty.
    Recordset getAllInsumosRs();
    // True when the code takes part in the open business day: in the till ledger, in an
    // order line, in a stock movement of the open day or of the business date, or in an
    // open production batch.
    bool getUsoHoy(const QString& CodigoAB);

    // ---- codes ----
    // The largest code a supply or product may take: codes travel as whole numbers of 32
    // bits through the stock movements, the side items and the order lines, and are
    // stored in whole-number columns of that size on the server's engine.
    static constexpr qint64 kCodigoMaximo = 2147483647;
    // The code text (digits, blanks around them ignored) as a whole number of 64 bits.
    // Raises vb::Error 13 with a message naming the code when it is not a whole number,
    // and vb::Error 6 when it does not fit in 64 bits.
    static qint64 CodigoEntero(const QString& codigo);
    // Raises vb::Error 6 with a message naming the code when it is above kCodigoMaximo.
    static void ValidarCodigo(qint64 codigo);

    // ---- supply writes ----
    // The next free code under the prefix, computed in 64 bits: the highest stored code
    // that starts with it (not the prefix itself) plus 1; else the prefix,
    // gDigitosCodigoInv - 1 zeros (none when the setting is 1 or less) and a 1. A prefix
    // or a highest code that is no whole number raises vb::Error 13 naming it.
    qint64 NuevoCodigo(const QString& prefijo);
    // Creates the supply and gives its code: the record's Codigo, or, when that is empty
    // or "0", the next code under the first 4 characters of CodigoPuab (as a number).
    // Stored with tipo "PEPS", Costo 0, UInvC 0, UInvF 2001-01-01, Empaque and lProduccion
    // "Ninguno", Standar "Standar de Calidad", cantidad 1 when not above 0, the name cut
    // to 200 characters and upper-cased, Padre the new code when empty. Stale movements
    // of the code are removed. A code that is no whole number, or one above
    // kCodigoMaximo (a category whose numbering runs past it), is refused with
    // vb::Error 13 or 6 naming the code before anything is written.
    qint64 setNuevoInsumo(const TipoInsumo& insumo);
    // Rewrites the supply's row from the record (nothing at all when no row has the code)
    // and answers True. With `arrastrar`, when the supply is a parent (Padre = Codigo) and
    // its first presentation has a name: each presentation with a code gets its name,
    // quantity, count group, kind, category, parent and unit (its other columns kept);
    // each without a code is created under the parent's first 4 characters.
    bool setModificarInsumo(const TipoInsumo& insumo, bool arrastrar);
    // Writes UInvC and UInvF (2012-01-01 when UInvF is no date). False on any failure,
    // a missing code included.
    bool setUltimoInventario(const TipoInsumo& insumo);
    // The supply's current unit cost (INSUMOS.Costo). Nothing is queued; a code that no
    // supply has changes nothing.
    void setCostoUEPS(double costo, const QString& codigo);
    // Deletes the supply and every supply whose Padre is its code, each queued for
    // deletion at the server first. Movements, recipe rows and products are untouched.
    void EliminarInsumo(const QString& codigo);

    // ---- preparation register ----
    // Adds the code to PREPARACIONES unless it is there.
    void RegistrarPreparacion(const QString& codigo);

private:
    void EliminarPreparacion(const QString& codigo);
    TipoInsumo cargar(Recordset& rs, bool completo, const QString& codigoPedido);
    void modificarPresentacion(const TipoInsumo& presentacion);
};
