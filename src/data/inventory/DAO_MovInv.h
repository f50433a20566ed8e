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

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "foundation/TipoInsumo.h"
#include "TipoMovimiento.h"
#include "foundation/TipoTercero.h"
#include "platform/ado/Recordset.h"

class DAO_MovInv {
public:
    // Stores one movement with `item` as its kind code and `fecha` (a date text; empty:
    // the business date) and queues it. Empty Unidad, SyA, NumeroRR and Usuario become
    // "Unidad", "0", "0" and the signed-in user's name. Returns true.
    bool RegistrarMovimiento(const TipoMovimiento& movimiento, double item, const QString& fecha);
    // Stores the movements in order, each as RegistrarMovimiento does with the same `item`
    // and `fecha`, all in one transaction: a failure keeps none of them and raises.
    bool RegistrarMovimientos(const QList<TipoMovimiento>& movimientos, double item, const QString& fecha);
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

    // ---- remission and receipt lists ----
    // One row per remission or receipt document dated between the two dates (both
    // included; each comes back as "yyyy/mm/dd", "" when it is no date, which finds
    // nothing): CONCEPTO, HORA (the latest time of its lines), FECHA, Documento (NumeroRR),
    // DETALLE, idTercero, SyA, by date and time. The history and the open day's movements
    // are both read, so a range that holds the business date lists the day's documents.
    Recordset getHistoricoRemisionesRs(QString& fechaInicial, QString& fechaFinal);
    // The documents of the history between the two dates (both included, handed back as
    // "yyyy/mm/dd"), one row per document and third party: CONCEPTO, nRemision (Control),
    // nDocumento (NumeroRR), Fecha, Tercero (name), Documento (IdDocumento), SyA, by date
    // and number. `concepto` "Todos" lists remissions and receipts, any other text that
    // concept; `idTercero` above 0 keeps that third party's documents, and with it a
    // non-empty `idSyA` those of that branch.
    Recordset ListaDocumentosRs(QString& fechaInicial, QString& fechaFinal, const QString& concepto, qint32 idTercero,
                                const QString& idSyA);

    // ---- bulk work for the daily close ----
    // Posts a purchase of the supply `codigo`: a "Compra" of |cantidad| at the unit cost
    // |valor / cantidad| (item 2, business date); when the supply has another parent and no
    // count group, a second "Compra" for the parent in its units. A parent that no longer
    // exists becomes the supply itself (saved), so the next purchase posts one row. An
    // unknown code, or a quantity of 0 (nothing enters stock), posts nothing.
    void setCompra(const QString& codigo, double cantidad, double valor);
    // Gives the business date's movements of cost 0, in movinvhoy and in movinv (where
    // the close's archive has put them), the magnitude of their supply's current cost
    // times the quantity; other rows keep theirs.
    void ActualizaCostos();
    // Moves the open day into the history (in ID order, under the history's own numbers)
    // and drops history older than 60 days before the business date, all or nothing.
    void setHistoricos();
    // Re-posts the courtesy and staff consumption of the sales history as movements (item
    // 5, the row's date): the product and, from its fixed recipe, its supplies. Gives those
    // history rows the code of the supply of the same name first. Keeps no mark of what it
    // posted before.
    void correccionCortesias();

    // ---- physical counts and differences ----
    // Counts are rows "Registro Inventario" of movinv dated the day before the business
    // date, each followed by its "Faltante" or "Sobrante" row (a positive quantity; the
    // concept carries the sign) against the supply's opening stock (SaldoInsumosUltimoCierre).
    //
    // Records the count of the supply: undoes a count of the same day first, writes the
    // count, sets the supply's last count (UInvC, UInvF) and writes the difference, with
    // their outbox rows (code 8), all in one transaction. An unknown code or a negative
    // quantity raises a vb::Error with a Spanish text and writes nothing. True.
    bool RegistrarConteo(const QString& codigo, double cantidad, bool sinUso = false);
    // Removes the newest count and the newest difference of the supply dated the day
    // before the business date, each queued "E" first, and gives the supply its latest
    // remaining count back (0 and 1 January of this year without one).
    void EliminarConteoDia(const QString& codigo);
    // The supply's latest count: UInvC and UInvF (0 and 1 January of this year without one).
    TipoInsumo getUltimoConteo(const QString& codigo);
    // The older of the supply's two latest counts on or before `fecha` (any date when
    // `fecha` is no date; `fecha` becomes "yyyy/mm/dd" when it is one): Codigo, Nombre,
    // cantidad and UInvF; without a count quantity 0 dated 12 months before the business date.
    TipoInsumo getUltimosConteosRs(qint32 codigo, QString& fecha);
    // The opening stock a count of the supply meets; its last count without a row.
    double getSaldoInsumoUltimoCierre(const QString& codigo);
    Recordset getAllSaldoInsumoUltimoCierreRs();
    // The newest last-count date of the supplies ("dd/mm/yyyy"); 1 January of this year
    // when no supply has one.
    QString getFechaUltimoRegistroSaldo();
    // Rebuilds the supply's differences from its counts since the older of its two latest
    // counts on or before 90 days ago (12 months back without one): each later count
    // against the earlier count plus the movements between them. The old differences
    // after that date are queued "E" and deleted, the new ones inserted and queued "A",
    // all in one transaction; with fewer than two counts nothing changes.
    void RecalcularDiferencias(const TipoInsumo& insumo);

    // ---- movement queries ----
    // The history between two dates (both included), counts listed, differences not, in
    // storing order. A failure is shown ("Error movinv Historial Movimiento") and gives a
    // null row set; texts that are no dates find nothing.
    Recordset historialMovimiento(const QString& desde, const QString& hasta);
    // The sum of the name's movements from the date on (counts included, differences not).
    // A failure is shown ("Error movinv movimiento desde") and gives 0.
    double movimiento_desde(const QString& nombre, const QString& fecha);
    // The same after `desde` up to and including `hasta` ("Error movinv movimiento desde
    // hasta").
    double MovimientoDesdeHasta(const QString& nombre, const QString& desde, const QString& hasta);
    // The day numbers of the month that have movements other than differences; one empty
    // text without any. A failure is shown ("Error movinv Fechas Movimiento") and gives an
    // empty list.
    QStringList FechasMovimiento(qint16 mes, qint16 anio);
    // The differences of the group's latest count date (every group below 1), shortages
    // first, by name: NOMBRE, CANTIDAD, CONCEPTO, MEDIDA.
    Recordset InconsistenciasHoy(qint16 grupo, const QString& sinUso = {});
    // The differences of the count items of the filter in month `mes` of the business year:
    // NOMBRE, CANTIDAD, CANTIDADMEDIDA, CONCEPTO, FECHA, by date.
    Recordset InconsistenciasMes(qint16 filtro, qint16 mes);
    // The open day's net movement per supply (movinvhoy and the rows a partial close moved
    // into movinv): Codigo, Nombre, cantidad; one empty element without any.
    QList<TipoInsumo> getConsumoDiaRs(const QVariant& sinUso = {});
    // Per supply of the group (every group for 0), the closed days' movements after its
    // last count and before the business date; one empty element without any or on a
    // failure.
    QList<TipoInsumo> getMovimientoDesdeUltimoConteoRs(qint16 grupo);
    // The differences of the count items of the filter, newest first, from element 1
    // (element 0 empty): of month `mes` of the business year; of the day (`fecha` becomes
    // "yyyy/mm/dd"); of the month and not yet legalised (without Antecedente).
    QList<TipoMovimiento> getFaltantesSobrantesMesRs(qint16 filtro, qint16 mes);
    QList<TipoMovimiento> getFaltantesSobrantesDiaRs(qint16 filtro, QString& fecha);
    QList<TipoMovimiento> getFaltantesSobrantesPendientesRs(qint16 filtro, qint16 mes);
    // Document counters (settings rows "Numero de Remision" and "Numero de Recibo
    // Productos y/o Insumos", the last number used). The next number of each: the stored
    // number plus 1, 1 when the row is missing; nothing is reserved. A remission counter
    // whose value is not a number raises vb::Error; a receipt counter counts it as 0.
    qint64 NuevoNumeroRemision();
    qint64 NuevoNumeroRecibo();
    // Store the number NuevoNumero... gives as the last one used (a missing row is created
    // holding 1, so no number is skipped). Raise on failure.
    void SecuenciaNumeroRemision();
    void SecuenciaNumeroRecibo();

    // ---- remission and receipt documents (lines of concept "Remision" or "Recibo") ----
    // Registers a whole document in one transaction under the write lock, so that no two
    // stations take the same number: takes the kind's next number, writes every line with
    // a quantity (lines of quantity 0 are skipped) with that number in Control (and in
    // NumeroRR for a remission; a receipt keeps the NumeroRR given), queued to `destino`,
    // runs `ademas` with the number and the total cost of the lines written (the payable
    // of the screen), then advances the counter. Returns the number. Without any line of
    // quantity it raises "Debe escribir un insumo para la remision" and writes nothing;
    // any failure raises and keeps nothing.
    qint64 RegistrarDocumento(const QString& concepto, const QList<TipoLineaDocumento>& lineas,
                              const QString& destino,
                              const std::function<void(qint64 numero, double total)>& ademas = {});
    // Confirms a received document in one transaction: takes the next receipt number,
    // writes each cancelling line (a "Remision" of the quantity not received, stamped with
    // that number, queued to `destino`), confirms every line of `ids` with it (ids of 0 or
    // less are skipped) and advances the receipt counter. Returns the number; raises and
    // keeps nothing on failure.
    qint64 ConfirmarRecibo(const QList<qint32>& ids, const QList<TipoLineaDocumento>& cancelaciones,
                           const QString& destino);
    // Marks the open day's line confirmed and stamps Control with the number.
    void ConfirmarRegistro(qint32 idMov, qint64 nRemision);
    // The lines of one document, by ID: rows of concept "Recibo" (recibo) or "Remision" of
    // movinvhoy (hoy) or movinv whose NumeroRR is the number and IdTercero the third
    // party's IdDocumento; with a chosen branch (tercero.IdSyA) only rows whose SyA ends in
    // it (the last 10 characters of SyA, the whole value when shorter, equal to it). Each:
    // Id, Codigo, Nombre, Concepto, Fecha ("dd/mm/yyyy"), Cantidad (the magnitude), Unidad,
    // NumeroRR ("0" when Null), Control (the number asked for), Confirmado, Costo,
    // IdTercero ("0" when Null). One empty element when there is none.
    QList<TipoLineaDocumento> getDocumentoRs(const QVariant& numeroRR, bool recibo, const TipoTercero& tercero,
                                             bool hoy);
    // Received lines ("Recibo") of the business date: with a number, every stored line
    // whose NumeroRR is it; without one, one element per unconfirmed document. Each:
    // Concepto, Control, NumeroRR, Fecha, IdTercero (the sender's document), SyA,
    // Confirmado, and in Detalle the sender's name, preceded by its branch's name and
    // " - " when the branch is registered. Lines of senders that are not registered third
    // parties are not listed. One empty element when there is none.
    QList<TipoLineaDocumento> getRecibosHoy(const QString& numeroRR);

    // The twelve concepts that are never copied to the master site (exact comparison).
    static bool EsConceptoInterno(const QString& concepto);

private:
    // The line writer itself: the row, the supply's cost and both outbox rows in one
    // transaction (a savepoint inside the caller's); raises on failure and for a line
    // without quantity.
    void EscribirLineaDocumento(const TipoMovimiento& movimiento, const QString& destino, double item,
                                const QString& fecha);
};
