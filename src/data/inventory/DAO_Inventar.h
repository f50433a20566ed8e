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

#include "foundation/TipoInsumo.h"
#include "clsInsumos.h"
#include "platform/ado/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class FlexGridReport;
class FlexGrid;

// One supply of a count group with the open day's figures summed in the database: its
// stored balances (as getSaldosInventario reads them) and the day's direct use, purchases
// and net movements (as getConsumoHoy, getComprasHoy and DAO_MovInv::getConsumoDiaRs give
// them for its code).
struct TipoSaldoDia {
    QString Codigo;  // first 9 characters
    QString Nombre;
    QString medida;  // "Unidad" when empty
    QDate UInvF;     // 01/01/2001 when none
    double UInvC = 0;
    double CantKal = 0;
    double Costo = 0;
    double Stock = 0;
    double StockMx = 0;
    double venta = 0;        // the day's use of the supply itself, leaving stock (0 or below)
    double compra = 0;       // the day's purchases
    double movimientos = 0;  // the day's signed movements
};

class DAO_Inventar {
public:
    // What the stock figures take from the units built on top of this one, filled when
    // those register (DAO_Productos::RegistrarFuentesListas, DAO_Rvent::RegistrarServicios).
    // The recipe explosion of a product: the supplies one unit uses (Codigo, Nombre,
    // medida, cantidad, Costo); `forzar` as DAO_Productos::getInsumosReceta's ForzarReceta.
    static inline std::function<QList<TipoInsumo>(const QString& codigo, bool forzar)> insumosReceta;
    // The sales history's figures of an item by name (DAO_Rvent): the latest count on or
    // before a date {name, quantity, date}; the quantity sold and bought in a window.
    static inline std::function<QStringList(const QString& nombre, QString& fecha)> registroInventario;
    static inline std::function<double(const QString& nombre, QString& desde, QString& hasta)> cantidadVendida;
    static inline std::function<double(const QString& nombre, QString& desde, QString& hasta)> cantidadComprada;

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

    // ---- cost figures ----
    // The average unit cost without tax of the purchases of a name in the ledger (CONGEN
    // "Compras y Gastos"): the four newest when `desde` is empty, else those strictly
    // between the two dates. A row whose cost cannot be read (no quantity) adds nothing
    // to the sum and is not counted either. 0 without rows or with an empty name.
    double getCostoPromedioCompras(const QString& nombre, const QString& desde, const QString& hasta);
    // Codigo and the cost figures of the supply from CONSULTACOSTOS (zeros without a row).
    TipoInsumo getCostosInsumo(qint32 codigo);
    // The whole cost list, one object per CONSULTACOSTOS row.
    QList<clsInsumos> getCostosEstimados();
    void setCostoEstimado(double newCostoEstimado, const QString& codigo);
    // Renews the current cost of every supply from COSTOFINALINSUMOS (a value that is no
    // number gives 0), then of every product with recipe lines from its recipe value.
    // The final close runs it inside its transaction.
    void ActualizaCostos();
    // The unit cost of the supply's newest purchase ("Compra" in movinv) on or before the
    // date; 0 without one or for a text that is no date.
    double getCostoFecha(const QString& codigo, const QString& fecha);

    // ---- production batches ----
    // Records an open batch of the item: its code, name, quantity, cost (unit cost times
    // quantity), the user, the business date and the time. True.
    bool setProduccion(const TipoInsumo& insumo, double cantidad);
    // Records several batches (item and quantity each) in one transaction: a failure
    // keeps none of them and raises.
    bool setProduccion(const QList<std::pair<TipoInsumo, double>>& lineas);

    // ---- the open day's stock demand and balances ----
    // The supplies of a count group (-1: every group above 0) with their stored balances.
    // Each list below is one empty element when it has nothing.
    QList<TipoInsumo> getSaldosInventario(qint16 grupo);
    // The open day's use by order lines, side items and the sales history of the business
    // date (also what a partial close moved there); products of group 0 through their
    // fixed recipe.
    QList<TipoInsumo> getConsumoHoy();
    // The open day's purchases (COMPRASHOY).
    QList<TipoInsumo> getComprasHoy();
    // Each open batch's product (positive) followed by the supplies its recipe consumes
    // (negative; a line of quantity 0 counts 1 per unit; the product itself is skipped).
    QList<TipoInsumo> getConsumoProduccion();
    // Stores every supply's balance now as its closing balance (CantKal): the opening
    // stock of the closed business day (gFechaTrabajo) plus its movements. All balances
    // are read before any is written; the final close runs it inside its transaction.
    void setSaldoCierre();

    // ---- unit sizes ----
    // The size of one unit in its fundamental measure: the largest CONVERSION quantity of
    // the unit, 1 without a row, 0 for an empty quantity. Upper-cases `unidad`. The last
    // unit looked up is remembered by this object.
    double unidad_fundamental(QString& unidad);

    // ---- expense and count items (INVENTAR, found by name) ----
    // The first row of the name with the names of its account and the account's parents
    // in PUC; the empty record when there is none.
    TipoInventar getInventar(const QString& nombre);
    // Rewrites the first row of the record's name: portion, kind, account, measure,
    // quantity per measure, count group, stock limits and the change mark "X". A name
    // without a row raises.
    void setInventar(const TipoInventar& item);
    // Adds an expense item (portion and measure "UNIDAD", 1 per measure, group 0, dated
    // today). A failure is shown, not raised, and gives false.
    bool RegistrarEgreso(const TipoInventar& item);
    QString porcion_insumo(const QString& nombre);
    QString MedidaInsumo(const QString& nombre);
    double CantidadMedidaInsumo(const QString& nombre);
    qint16 NumeroFiltro(const QString& nombre);
    void ActualizarSaldos(const QString& nombre, double saldo);
    // The item's last count plus the sales history's quantities after its date (count
    // rows left out); a sum that cannot be read adds nothing.
    double getSaldoDesdeRegistro(const TipoInventar& item);

    // ---- counts and count dates ----
    // True when the item has a count in the sales history on that date; `fecha` becomes
    // "yyyy/mm/dd" (empty for a text that is no date, which finds nothing).
    bool esFechaRegistro(QString& fecha, const QString& nombre);
    // The newest count date of the sales history as text, "01/01/1986" without one.
    QString MaxFechaRegistro();
    // The newest date of a count in movinv of a supply of the group (below 1: any existing
    // supply), as "yyyy/mm/dd"; "2001/01/01" without one.
    QString getFechaUltimoRegistroSaldo(qint16 grupo);
    // The counts of the group's last count date (NOMBRE, CNT, PORCION), by name.
    Recordset InventarioRegistrado(qint16 grupo);
    // The supply's last count strictly before the date and its other movements after that
    // count up to the date (Fecha, Codigo, Nombre, Concepto, Cantidad), by name. Empty
    // without such a count or for a text that is no date.
    Recordset getSaldoFecha(const QString& fecha, const QString& codigo);
    // Registers the count of an item for the day before the business date: the item's
    // last count and one "Registro Inventario" row of the sales history (a second count
    // of the day replaces the first). All or nothing.
    void setRegistroInventario(const TipoInventar& item, double cantidad);

    // ---- kardex ----
    // Fills the grid with the supply's movements from the older of its two latest counts
    // on or before `fecha` (12 months back without a count) with a running balance that
    // each count resets; `compacto` shows only date, detail, balance and quantity.
    void getKardex(const TipoInsumo& insumo, FlexGridReport& grid, const QString& fecha, bool compacto);

    // ---- supply lists and search texts ----
    // Search texts carry the marker @Item, which the search box binds to a LIKE pattern.
    QString getNombresInsumosSql(qint32 Resultados, bool Raiz);
    Recordset getNombresInsumosRs(bool Raiz, qint16 lInventario);
    // Every supply with a count in movinv when `fecha` is a date, else the supplies of
    // getNombresInsumosRs(Raiz, 0); one empty element when none.
    QList<TipoInsumo> getInsumosRegistrados(bool Raiz, const QVariant& sinUso, const QString& fecha);
    Recordset getListaUltimoRegistroRs(qint16 lInsumo);
    Recordset getNombresMateriaPrima();
    Recordset getNombresProductoProceso();
    Recordset getNombresInsumosRelacionados();
    Recordset getSaldosInsumosRs(qint16 lInventario);
    Recordset listaNombres(bool materiaPrima, const QVariant& soloInsumos);
    // Element 0 empty, then the INVENTAR names of the group that contain the text.
    QStringList ListaNombresInsumosFiltro(qint16 filtro, const QString& nombre);
    Recordset listaInsumos(const QVariant& sinUso, const QString& nombre, bool Materia, bool Proceso, bool venta);
    Recordset listaInsumosProceso();
    Recordset getDetalleProductosRs();

    // ---- purchase and expense name lists ----
    Recordset getNombresGastos();
    // Nothing (a null row set) in operating mode 4.
    Recordset getNombresCyG();
    QString getNombresCyGSQL();
    QStringList ListaNombresGastos(const QString& nombre, double sinUso = 0);
    QStringList listaEgresos();
    Recordset listaProductos(const QString& nombre);
    Recordset ListaInsumosMedida(const QString& nombre);
    QStringList ListaPorciones();
    Recordset SubProductosProduccion(const QString& nombre);
    // The open day's till rows of the name and its sales-history rows of the last 90 days.
    Recordset getHistoricoGastos(const QString& nombre);

    // ---- inconsistencies and traceability ----
    // The count differences of the day `dia` (when it is a date) or of month `mes` of
    // year `anio`, with the category group of the supply's first three code characters.
    // A failure is shown and gives a null row set.
    Recordset getInconsistencias(qint16 mes, qint16 anio, const QString& dia);
    // One object per supply of the category that was moved or is in a recipe, with its
    // seven traceability flags.
    QList<clsInsumos> getTrazabilidadInsumos(const QString& categoria);
    std::optional<clsInsumos> getTrazabilidadInsumo() const { return m_trazabilidad; }
    void setTrazabilidadInsumo(const std::optional<clsInsumos>& insumo) { m_trazabilidad = insumo; }

    // ---- theoretical consumption of a count item ----
    // Element 0 empty, then one element per recipe product that names the item, with the
    // item's consumption through it from the sales history (`hasta` empty: from `desde`
    // on; equal dates: that day; else after `desde` up to `hasta`). Both dates become
    // "yyyy/mm/dd". An item whose quantity per measure is 0 consumes 0.
    QList<TipoConsumoProducto> getConsumoTeorico(TipoInventar& item, QString& desde, QString& hasta);
    // The same over the open day's order lines.
    QList<TipoConsumoProducto> getConsumoTeoricoHoy(TipoInventar& item);
    TipoEstadoInventar getMovimientosPeriodo(TipoInventar& item, QString& desde, QString& hasta);
    // The item's latest count in the sales history on or before the date.
    TipoEstadoInventar getUltimoRegistro(const TipoInventar& item, const QString& fecha);
    // The count before that one (the empty status when there is none).
    TipoEstadoInventar getRegistroAnterior(const TipoInventar& item, const QString& fecha);
    TipoEstadoInventar getEstadoVacio(const QVariant& a = {}, const QVariant& b = {});
    // The status at the count of the date: theoretical balance from the previous count and
    // the difference counted less theoretical.
    TipoEstadoInventar getEstadoInventario(TipoInventar& item, const QString& fecha);
    TipoEstadoInventar getEstadoInventarioFecha(TipoInventar& item, QString& desde, QString& hasta);
    // The consumption of each day from the day after the previous count to the window's
    // end, newest first, with a "Total Venta" line per day.
    void VentasDiariasInsumo(TipoInventar& item, const QString& desde, const QString& hasta, FlexGrid& grid);

    // ---- the open day's balances in one read ----
    // The supplies of a count group (-1: every group above 0) in the order of their names,
    // each with its day's figures; one statement. `recetas` receives the recipe use of the
    // products of group 0 sold today (Codigo, cantidad: the quantity used, positive), as
    // getConsumoHoy expands them. An empty list when the group has no supplies.
    QList<TipoSaldoDia> getSaldosDia(qint16 grupo, QList<TipoInsumo>& recetas);

private:
    std::optional<clsInsumos> m_trazabilidad;
    QString m_memoUnidad;
    double m_memoFactor = 0;
    bool m_memoLleno = false;

    void EliminarPreparacion(const QString& codigo);
    TipoInsumo cargar(Recordset& rs, bool completo, const QString& codigoPedido);
    void modificarPresentacion(const TipoInsumo& presentacion);
};
