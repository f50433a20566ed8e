#pragma once
// Writers of the sales history (RVENT, one row per consolidated figure of a closed day)
// and of its monthly sums (RVMES), and the close summary read from it.
//
// Contract:
// - Holds no state. Every member runs on the one shared connection (Conexion()) and opens
//   no transaction of its own: the daily close calls the writers inside its transaction,
//   so what they write stands or falls with the close.
// - The business date is gFechaTrabajo; it is bound as a date value ("yyyy-MM-dd").
//   Every outside value reaches SQL as a bound parameter.
// - Errors (vb::Error, database errors) pass to the caller unchanged; no member shows a
//   message.
// - Amounts are the stored doubles; a taxable base (BImp) that is not stored as a number
//   counts as no base (the line is left out of the base sums), never read through text.
// - An empty preparation area or category is written as the text "NULL".

#include <QString>

#include "foundation/TipoRvent.h"
#include "platform/ado/Recordset.h"

class DAO_Rvent {
public:
    // ---- stock figures of an item by name ----
    // The latest count ("Registro Inventario") of the name on or before `fecha` (any date
    // when it is empty): {name, quantity as text, date as "dd/mm/yyyy"}; without one {the
    // name, "0", 1 January of this year}. A date `fecha` becomes "yyyy/mm/dd".
    QStringList RegistroInventario(const QString& nombre, QString& fecha);
    // The quantity of the name sold ("Ventas", "Inventario Cortesia") or bought ("Compras y
    // Gastos", lines with a quantity) after `ufecha` up to and including `dfecha`, or on
    // that day when both are the same day; 0 for texts that are no dates.
    double cantidad_vendida_desde_hasta(const QString& nombre, const QString& ufecha, const QString& dfecha);
    double cantidad_comprada_desde_hasta(const QString& nombre, const QString& ufecha, const QString& dfecha);
    // ---- readers for the stock classes and the report screens ----
    // Quantities of a name after `ufecha` (sold: "Ventas" and "Inventario Cortesia";
    // bought: "Compras y Gastos" lines with a quantity), or on and after it (produced:
    // "Produccion" and "Inventario Cortesia"); 0 for a text that is no date.
    double cantidad_vendida_desde(const QString& nombre, const QString& ufecha);
    double cantidad_comprada_desde(const QString& nombre, const QString& ufecha);
    double CantidadProducidaDesde(const QString& nombre, const QString& ufecha);
    // Crosstabs of the month's sales per product, one column per day with sales ("01" to
    // "31") after NombreProducto and total: units, or values formatted 'Standard'. A
    // business line (`negocio`) keeps the catalogue products of that line.
    ado::Recordset UnidadesVendidasProductoMes(qint16 mes, qint16 ano, const QString& negocio);
    ado::Recordset ValorVendidasProductoMes(qint16 mes, qint16 ano, const QString& negocio);
    // Units sold per product on one closed day, one column per hour ("14 Hrs"); products
    // not in the catalogue are left out. `fecha` comes back as "yyyy/mm/dd".
    ado::Recordset UnidadesVendidasProductoDia(QString& fecha, const QString& negocio);
    // Purchases (the stock account) and expenses (every other account) of a year, per
    // day of month `mes`, or per month ("Ene" to "Dic", always the twelve) when `mes` is 0
    // or less. `filtro` above 0 keeps the expense items of that count group. The "both"
    // forms add the column Tipo ("Gasto" / "Compra").
    ado::Recordset getUnidadesGastosMes(qint16 ano, qint16 mes, qint16 filtro);
    ado::Recordset getValorGastosMes(qint16 ano, qint16 mes, qint16 filtro);
    ado::Recordset getUnidadesCompradasMes(qint16 ano, qint16 mes, qint16 filtro);
    ado::Recordset getValorComprasMes(qint16 ano, qint16 mes, qint16 filtro);
    ado::Recordset getUnidadesComprasGastosMes(qint16 ano, qint16 mes, qint16 filtro);
    ado::Recordset getValorCompraGastosMes(qint16 ano, qint16 mes, qint16 filtro);
    // Cost and profit per product of the range's sales: CODIGO, Producto, CANTIDAD VENTA,
    // Costo Unitario, VALOR, TOTAL COSTO, TOTAL VENTA, UTILIDAD, % UTILIDAD (formatted).
    ado::Recordset TablaCostoUtilidad(const QString& fechaInicial, const QString& fechaFinal, qint16 filtro = 0);
    // The same with the estimated cost of each product (INSUMOS.CostoEstimado): CODIGO,
    // Producto, CANTIDAD VENTA, Costo Estimado, TOTAL COSTO, TOTAL VENTA, UTILIDAD, % UTILIDAD.
    ado::Recordset TablaCostoUtilidadEstiado(const QString& fechaInicial, const QString& fechaFinal);
    // Cost and profit of the side items of a product ("Acompañamiento de " + nombre).
    ado::Recordset TablaCostoUtilidadAcompanamiento(const QString& fechaInicial, const QString& fechaFinal,
                                                    const QString& nombre);
    // The month's sales per product: NOMBREPRODUCTO, CN, VAL (formatted), IMPUESTO and
    // TOTAL (the tax and the taxable base of the product's sale lines of the month in the
    // movement ledger, formatted).
    ado::Recordset ResumenVentas(qint16 mes, qint16 ano);
    // Zero-value rows of the month with a numeric code (courtesies, staff consumption) per
    // name and concept; no row set when the month is not valid or the query fails.
    ado::Recordset Cortesias(const QString& mes, const QString& ano);
    // Fills DAO_Inventar's slots for the sales history's stock figures.
    static void RegistrarServicios();

    // ---- close summary ----
    // The rows of the printed close between two business dates (texts read as dates),
    // columns NOMBREPRODUCTO, CANT, Concepto, VAL, identificador; groups 1 to 6, 8 and 9
    // follow the "Imprimir Consolidado ..." settings, groups -1, 0, 7, 10 to 13 always.
    // Ordered by identificador, Concepto; equal rows appear once. An empty `fecha2` (or one
    // equal to `fecha`) covers the one day. Both come back in their "yyyy/mm/dd" form. A text
    // that is not a date raises vb::Error 13.
    Recordset DatosCierre(QString& fecha, QString& fecha2);

    // ---- writers of the daily close, in the order the close calls them ----
    // "Ventas por Area de Preparacion" (202) and "Ventas por Categoria" (203) of the day's
    // sale lines, dated the business date.
    void setVentasAreaCategoria();
    // "Descuento por Area" (67) and "Descuento por Categoria" (68): the sale lines with a
    // numeric base whose invoice has a discount row ("Descuentos en Ventas") in the till
    // ledger; each line counts once however many discount rows its invoice has.
    void setDescuentosAreaCategoria();
    // "Impuestos por Area <tax>" (67) and "Impuesto por Categoria <tax>" (68) of the lines
    // with a numeric base; each base is rounded to a whole number before it is summed.
    void setImpuestosAreaCategoria();
    // "Ventas Hora" (200, per hour 0-23) and "Ventas Mesa" (201, per table) of the business
    // date's sale lines.
    void setVentasHora();
    // "Egresos Terceros" (201): the day's purchases and expenses per detail, means, date and
    // third party; SubTotal is the amount less its tax.
    void setComprasProveedor();
    // Empty members, kept for the callers.
    void setHistoricos() {}
    void setCodContable() {}
    // The sums of month `mes` (1-12) of year `anio` into RVMES, dated the month's last day,
    // one row per concept, name, code and account code. The month's earlier sums are
    // replaced, so a month stands in RVMES once however many closes write it. Any other
    // month writes nothing. The close of the first day of a month passes the month before.
    void setCierreMes(qint16 mes, qint16 anio);

    // ---- companions of the daily close ----
    // One row under the business date and the time of writing, with `item` as its class
    // code; an empty name is stored as " ". The record's own Fecha, Hora, Costo and tercero
    // are not written.
    void RegistrarRvent(TipoRvent& rvent, double item);
    // Sets Costo of the business date's "Ventas" rows from their supplies' cost; rows of a
    // code with no supply keep theirs.
    void ActualizarCostoVentas();
};
