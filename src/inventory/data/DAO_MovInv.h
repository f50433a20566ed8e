#pragma once
// The movement store: movinvhoy holds the stock movements of the open business day,
// movinv the history (movinv2 a raw copy the daily close appends). Every change of stock
// is one signed row: positive enters stock, negative leaves it.
//
// Each stored movement is queued for the server (outbox code 8, "A"); on a station that
// is a terminal client of a server (gTerminalCliente) a second copy goes to the master
// site (gIdCliente + gCodigoServidor) unless the concept is internal (EsConceptoInterno).
// A movement and its outbox rows are written in one transaction (a savepoint inside the
// daily close's). Values are bound; texts with quotes are stored as given. Errors pass
// to the caller unless a member says otherwise. Holds no state.

#include <QString>

#include "inventory/data/TipoMovimiento.h"
#include "platform/ado/Recordset.h"

class DAO_MovInv {
public:
    // Stores one movement with `item` as its kind code and `fecha` (a date text; empty:
    // the business date) and queues it. Empty Unidad, SyA, NumeroRR and Usuario become
    // "Unidad", "0", "0" and the signed-in user's name. Returns true.
    bool RegistrarMovimiento(const TipoMovimiento& movimiento, double item, const QString& fecha);
    // Stores one document line ("Remision": the quantity stored negative; any other
    // concept, "Recibo": positive) with `item` (kept only above 0) and `fecha` (empty: the
    // business date), sets the supply's cost to the line's cost per unit (|Costo| divided
    // by |Cantidad|: a line carries its total cost) and queues the row for the counterpart
    // site (outbox code 16 to `destino`) and for the server (code 8). Empty Usuario, Unidad
    // and SyA become the signed-in user's name, "Unidad" and "0"; an empty Control stays
    // empty; NumeroRR is stored as given. All or nothing: on any failure, and for a line
    // with quantity 0 before anything is written, it shows the reason under the title
    // "Error dao_productos Registrar Producto" and returns false.
    bool RegistrarMovimientoDocumento(const TipoMovimiento& movimiento, const QString& destino, double item,
                                      const QString& fecha);
    // Every column of the business date's rows of movinvhoy, newest first.
    Recordset getMovimientoHoyRs();
    // Deletes one row of movinvhoy after queuing its deletion and writing its audit row,
    // all in one transaction; nothing when the row is no longer there.
    void EliminarRegistro(qint32 id);
    // Writes the legalisation note of a history row; false when no row changed or the
    // statement failed.
    bool LegalizarFaltante(const QString& antecedente, qint32 id);
    // The greatest ID of movinvhoy; 4 when the table is empty or the query fails.
    qint32 MaxId();

    // ---- bulk work for the daily close ----
    // Posts a purchase of the supply `codigo`: a "Compra" of |cantidad| at the unit cost
    // |valor / cantidad| (item 2, business date); when the supply has another parent and no
    // count group, a second "Compra" for the parent in its units. A parent that no longer
    // exists becomes the supply itself (saved), so the next purchase posts one row. An
    // unknown code, or a quantity of 0 (nothing enters stock), posts nothing.
    void setCompra(const QString& codigo, double cantidad, double valor);
    // Gives the business date's movements of cost 0 the magnitude of their supply's current
    // cost times the quantity; other rows keep theirs.
    void ActualizaCostos();
    // Moves the open day into the history (in ID order, under the history's own numbers)
    // and drops history older than 60 days before the business date, all or nothing.
    void setHistoricos();
    // Re-posts the courtesy and staff consumption of the sales history as movements (item
    // 5, the row's date): the product and, from its fixed recipe, its supplies. Gives those
    // history rows the code of the supply of the same name first. Keeps no mark of what it
    // posted before.
    void correccionCortesias();

    // Document counters (settings rows "Numero de Remision" and "Numero de Recibo
    // Productos y/o Insumos", the last number used). The next number of each: the stored
    // number plus 1, 1 when the row is missing; nothing is reserved. A remission counter
    // whose value is not a number raises vb::Error; a receipt counter counts it as 0.
    qint64 NuevoNumeroRemision();
    qint64 NuevoNumeroRecibo();

    // The twelve concepts that are never copied to the master site (exact comparison).
    static bool EsConceptoInterno(const QString& concepto);
};
