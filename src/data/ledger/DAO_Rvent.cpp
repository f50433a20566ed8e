/*
 * Fills the summary table RVENT from the order lines (COMANDAS) and the till ledger (COMANCYG),
 * then reads it back for the closing report, the monthly roll-up and the stock figures. The
 * fillers store each aggregate under a fixed Concepto text, and the readers pick rows by that same
 * text, so both sides must change together. The fillers have to run before the close is read. They
 * append without deleting, so running one twice for the same data doubles its figures.
 * RegistrarServicios hands the stock queries to the inventory and foundation code as callbacks.
 */
#include "DAO_Rvent.h"

#include <QStringList>
#include <optional>

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "foundation/FuentesListas.h"
#include "foundation/RstADO.h"
#include "data/inventory/DAO_Inventar.h"
#include "platform/vb/VB.h"

namespace {

// An empty area or category is stored as the text 'NULL'; a missing one stays null.
QString NombreONull(const QString& columna)
{
    // length() of a null is null, not 0, so a null column falls through to ELSE and comes out
    // null. The text is spliced into the SQL as it stands, so pass a column name here, not a
    // value.
    return QStringLiteral("CASE WHEN length(%1) = 0 THEN 'NULL' ELSE %1 END").arg(columna);
}

// A taxable base stored as a number; text in the column is not a base. Said as the kinds
// it is not (typeof gives one of five): the server then counts nearly every line of the day
// in, as they are, and adds the groups up in a table of sums instead of first sorting the
// whole day by columns that compare without case.
const char* const kBaseNumerica = "typeof(C.BImp) NOT IN ('null', 'text', 'blob')";

// The strict date reader: a text FechaSQL cannot turn into a date raises the type mismatch error.
// Compare fechaRvent below, which answers "no date" instead.
QDate FechaDe(const QString& texto)
{
    const QString sql = Utilidades::FechaSQL(texto);
    if (sql.isEmpty()) throw vb::Error(vb::ErrTypeMismatch, vb::ErrorDescription(vb::ErrTypeMismatch));
    return Utilidades::FechaValor(sql);
}

}  // namespace

// Collects one SELECT per report section, as the gImprimir switches allow, and runs them as a
// single UNION. `identificador` is the section number that the rows sort by, from -1 (voided
// items) to 13 (closing balance). Both arguments are rewritten in the form FechaSQL gives, but not
// until both have been read: a bad second date raises the error with the first one untouched.
Recordset DAO_Rvent::DatosCierre(QString& fecha, QString& fecha2)
{
    const QDate d1 = FechaDe(fecha);
    QDate d2 = d1;
    // An empty second date, or one typed exactly like the first, means a one-day close. Reversed
    // dates are not swapped; the range branches then match no rows.
    if (!fecha2.isEmpty() && fecha2 != fecha) d2 = FechaDe(fecha2);
    fecha = Utilidades::FechaSQL(d1);
    fecha2 = Utilidades::FechaSQL(d2);

    // Placeholders are bound by position, so the two lists must grow in step: two dates for a
    // range branch, one for each of the two balance branches.
    QStringList ramas;
    QVariantList valores;
    // One branch: rows of RVENT between the two dates meeting `condicion`, grouped by name
    // and concept; the columns are given as the branch shows them.
    auto rama = [&](const QString& nombre, const QString& cant, const QString& concepto, const QString& val,
                    int grupo, const QString& condicion) {
        // The brackets around %6 keep a condition made of ORs inside the date range; without them
        // the second OR term would match rows of any date. All six texts go to one arg call, which
        // replaces them in a single pass, so nothing inside an inserted text is taken for a
        // placeholder.
        ramas
            << QStringLiteral(
                   "SELECT %1 AS NOMBREPRODUCTO, %2 AS CANT, %3 AS Concepto, %4 AS VAL, %5 AS identificador "
                   "FROM RVENT AS R WHERE R.Fecha >= ? AND R.Fecha <= ? AND (%6) "
                   "GROUP BY R.NombreProducto, R.Concepto")
                   .arg(nombre, cant, concepto, val, QString::number(grupo), condicion);
        valores << d1 << d2;
    };
    auto estandar = [&](int grupo, const QString& condicion) {
        rama(QStringLiteral("R.NombreProducto"), QStringLiteral("SUM(R.Cantidad)"),
             QStringLiteral("R.Concepto"), QStringLiteral("SUM(R.Valor)"), grupo, condicion);
    };
    const QString nombre = QStringLiteral("R.NombreProducto");
    const QString cant = QStringLiteral("SUM(R.Cantidad)");

    if (gImprimirConsolidadoCierreProductos)
        estandar(1, QStringLiteral("R.Concepto = 'Ventas' AND R.NombreProducto <> 'Efectivo'"));
    if (gImprimirConsolidadoCierreMesa) estandar(2, QStringLiteral("R.Concepto = 'Clasificacion Ventas'"));
    if (gImprimirConsolidadoCierreCategorias) {
        // The plain category totals appear when neither breakdown is on; with taxes or discounts
        // switched on, the breakdown rows below take their place. The area section (4) follows the
        // same scheme.
        if (!gImprimirConsolidadoCierreCategoriasImpuestos && !gImprimirConsolidadoCierreCategoriasDescuentos)
            estandar(3, QStringLiteral("R.Concepto = 'Ventas por Categoria'"));
        if (gImprimirConsolidadoCierreCategoriasImpuestos) {
            // Name and concept trade places in the breakdown: the category is shown as Concepto,
            // so its lines sort together, and the tax label becomes the name. 'Impuesto por
            // Categoria' has 22 characters, so substr from 23 keeps the blank and the tax:
            // 'Impuesto por Categoria IVA 8' gives '-BASE IVA 8' and '-VALOR IVA 8'. The prefix
            // written by setImpuestosAreaCategoria must keep that length.
            const QString cond = QStringLiteral("R.Concepto LIKE 'Impuesto por Categoria%'");
            rama(QStringLiteral("'-BASE' || substr(R.Concepto, 23)"), cant, nombre,
                 QStringLiteral("SUM(R.SubTotal)"), 3, cond);
            rama(QStringLiteral("'-VALOR' || substr(R.Concepto, 23)"), cant, nombre,
                 QStringLiteral("SUM(R.Valor)"), 3, cond);
        }
        if (gImprimirConsolidadoCierreCategoriasDescuentos)
            rama(QStringLiteral("'Descuento'"), cant, nombre, QStringLiteral("SUM(R.Valor)"), 3,
                 QStringLiteral("R.Concepto = 'Descuento por Categoria'"));
    }
    if (gImprimirConsolidadoCierreNegocio) {
        if (!gImprimirConsolidadoCierreNegocioImpuestos && !gImprimirConsolidadoCierreNegocioDescuentos)
            estandar(4, QStringLiteral("R.Concepto = 'Ventas por Area de Preparacion'"));
        if (gImprimirConsolidadoCierreNegocioImpuestos) {
            // 'Impuestos por Area' (plural, unlike the category text) has 18 characters, hence
            // substr from 19. The base comes from SubTotal and the tax from Valor, as
            // setImpuestosAreaCategoria stores them.
            const QString cond = QStringLiteral("R.Concepto LIKE 'Impuestos por Area%'");
            rama(QStringLiteral("'-BASE ' || substr(R.Concepto, 19)"), cant, nombre,
                 QStringLiteral("SUM(R.SubTotal)"), 4, cond);
            rama(QStringLiteral("'-VALOR ' || substr(R.Concepto, 19)"), cant, nombre,
                 QStringLiteral("SUM(R.Valor)"), 4, cond);
        }
        if (gImprimirConsolidadoCierreNegocioDescuentos)
            rama(QStringLiteral("'Descuento'"), cant, nombre, QStringLiteral("SUM(R.Valor)"), 4,
                 QStringLiteral("R.Concepto = 'Descuento por Area'"));
    }
    // Codigo <> '' is not true for a null code either, so rows stored without a code stay out
    // along with the empty ones.
    if (gImprimirConsolidadoCierreCompras)
        estandar(5, QStringLiteral(
                        "R.Concepto = 'Compras y Gastos' AND R.NombreProducto NOT LIKE 'ComprasGastos%' "
                        "AND R.NombreProducto <> 'Descuentos en Ventas' AND R.Codigo <> ''"));
    // Supplier totals share section 5 with the purchases; within it the two lists stay apart
    // because the rows sort by Concepto next.
    if (gImprimirConsolidadoComprasProveedores)
        estandar(5, QStringLiteral("R.Concepto = 'Egresos Terceros'"));
    if (gImprimirConsolidadoCierreTerceros)
        rama(nombre, cant, QStringLiteral("'Movimiento Terceros'"), QStringLiteral("SUM(R.Valor)"), 8,
             QStringLiteral("R.Concepto = 'Pago Proveedores' AND R.NombreProducto <> 'Efectivo'"));
    // abs() is applied to each row before adding, so a negative row raises the total: 100 and -20
    // give 120, not 80.
    if (gImprimirConsolidadoCierreMedios)
        rama(nombre, cant, QStringLiteral("R.Concepto"), QStringLiteral("SUM(abs(R.Valor))"), 9,
             QStringLiteral("R.Concepto = 'Valor recibido ventas' OR R.Concepto = 'Valor recibido propinas' "
                            "OR R.Concepto = 'Valor recibido domicilio'"));
    if (gImprimirConsolidadoCierreTraslados)
        estandar(6, QStringLiteral("R.Concepto = 'Traslado Efectivo' OR R.Concepto = 'ENTREGAR EFECTIVO' "
                                   "OR R.Concepto = 'RECIBIR EFECTIVO'"));

    // The groups that are always there.
    estandar(-1, QStringLiteral("R.Concepto = 'Anulacion' AND R.Codigo <> ''"));
    // Shows the courtesy's SubTotal instead of its Valor, under the concept without its first ten
    // characters.
    rama(nombre, cant, QStringLiteral("substr(R.Concepto, 11)"), QStringLiteral("SUM(R.SubTotal)"), 0,
         QStringLiteral("R.Concepto LIKE 'Cortesia%' AND R.Codigo <> ''"));
    // The opening balance comes from the first date alone and the closing balance, further down,
    // from the last: a close from 1 to 7 March shows the opening of the 1st and the closing of the
    // 7th. These rows are not summed, and UNION drops repeated rows, so two opening rows of equal
    // amount show as one.
    ramas << QStringLiteral(
        "SELECT R.NombreProducto AS NOMBREPRODUCTO, 1 AS CANT, 'Efectivo' AS Concepto, R.Valor AS VAL, "
        "12 AS identificador FROM RVENT AS R WHERE R.Fecha = ? AND R.NombreProducto = 'Saldo Inicial'");
    valores << d1;
    // A row whose name equals its concept, 'Descuentos en Ventas', is left out; the rows with a
    // name of their own make up this section.
    rama(QStringLiteral("CASE WHEN R.NombreProducto = 'Tarjeta' THEN 'Tarjeta' ELSE R.NombreProducto END"),
         cant, QStringLiteral("R.Concepto"), QStringLiteral("SUM(R.Valor)"), 7,
         QStringLiteral("R.Concepto = 'Descuentos en Ventas' AND R.NombreProducto <> R.Concepto"));
    estandar(10, QStringLiteral("R.Concepto = 'Impuestos Recibidos'"));
    rama(nombre, cant, QStringLiteral("'Efectivo'"), QStringLiteral("SUM(R.Valor)"), 11,
         QStringLiteral("(R.Concepto = 'Efectivo' OR R.Concepto = 'Ocupacion') "
                        "AND R.NombreProducto <> 'Saldo Inicial' AND R.NombreProducto <> 'Nuevo Saldo'"));
    ramas << QStringLiteral(
        "SELECT 'Saldo al Cierre' AS NOMBREPRODUCTO, 1 AS CANT, 'Efectivo' AS Concepto, R.Valor AS VAL, "
        "13 AS identificador FROM RVENT AS R WHERE R.Fecha = ? AND R.NombreProducto = 'Nuevo Saldo'");
    valores << d2;

    // Rows of one group and concept keep the order of their whole row (name, count, value):
    // the order UNION leaves them in on one engine, spelled out so that every engine keeps it.
    return Conexion().Consultar(ramas.join(QStringLiteral(" UNION ")) +
                                    QStringLiteral(" ORDER BY identificador, Concepto, NOMBREPRODUCTO, CANT, VAL"),
                                valores);
}

// Books sales by preparation area and by category under the current business date. COMANDAS is not
// filtered by date here, so whatever sales lines it holds at that moment are counted into that
// day.
void DAO_Rvent::setVentasAreaCategoria()
{
    const QDate d = Utilidades::FechaTrabajoValor();
    clsConnAdmin& c = Conexion();
    c.Ejecutar(
        QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Valor, Cantidad, Fecha, Item) "
                       "SELECT 'Ventas por Area de Preparacion', %1, SUM(C.Valor), SUM(C.Cantidad), ?, 202 "
                       "FROM COMANDAS AS C WHERE C.Concepto = 'Ventas' GROUP BY C.Negocio")
            .arg(NombreONull(QStringLiteral("C.Negocio"))),
        {d});
    // The category lives in PRODUCTOS, so the inner join leaves out lines whose CodigoAB has no
    // product. Such lines still count in the area totals above, and the two sets of totals can
    // differ by them.
    c.Ejecutar(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Valor, Cantidad, Fecha, Item) "
                              "SELECT 'Ventas por Categoria', %1, SUM(C.Valor), SUM(C.Cantidad), ?, 203 "
                              "FROM COMANDAS AS C INNER JOIN PRODUCTOS AS P ON P.CodigoAB = C.CodigoAB "
                              "WHERE C.Concepto = 'Ventas' GROUP BY P.Categoria")
                   .arg(NombreONull(QStringLiteral("P.Categoria"))),
               {d});
}

// Works out the discount given per area and per category from the invoiced sales lines of the
// business date. IdFactura is cast to text because the till ledger is matched on it as text; lines
// with invoice 0 or no invoice are skipped.
void DAO_Rvent::setDescuentosAreaCategoria()
{
    const QDate d = Utilidades::FechaTrabajoValor();
    // A line takes part once when its invoice has a discount row in the till ledger.
    const QString condicion =
        QStringLiteral(
            "C.Concepto = 'Ventas' AND %1 AND C.Fecha = ? AND C.IdFactura <> 0 "
            "AND EXISTS (SELECT 1 FROM COMANCYG AS CG WHERE CG.IdFactura = CAST(C.IdFactura AS TEXT) "
            "AND CG.Concepto = 'Descuentos en Ventas')")
            .arg(QLatin1String(kBaseNumerica));
    // Fills Cantidad, Valor, SubTotal and Fecha, in that order, for both inserts. The discount is
    // what remains of the line's value after base and tax: value 10800, base 9000 and tax 720
    // store a discount of 1080 and a subtotal of 9720. Cantidad counts lines, not units, and a
    // missing tax counts as 0.
    const QString columnas = QStringLiteral(
        "COUNT(*), ROUND(SUM(C.Valor - C.BImp - COALESCE(C.ImpVr, 0)), 3), "
        "SUM(C.BImp + COALESCE(C.ImpVr, 0)), C.Fecha");
    clsConnAdmin& c = Conexion();
    c.Ejecutar(
        QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, SubTotal, Fecha, Item) "
                       "SELECT 'Descuento por Area', %1, %2, 67 FROM COMANDAS AS C WHERE %3 "
                       "GROUP BY C.Negocio, C.Fecha")
            .arg(NombreONull(QStringLiteral("C.Negocio")), columnas, condicion),
        {d});
    c.Ejecutar(
        QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, SubTotal, Fecha, Item) "
                       "SELECT 'Descuento por Categoria', %1, %2, 68 "
                       "FROM COMANDAS AS C INNER JOIN PRODUCTOS AS P ON P.CodigoAB = C.CodigoAB WHERE %3 "
                       "GROUP BY P.Categoria, C.Fecha")
            .arg(NombreONull(QStringLiteral("P.Categoria")), columnas, condicion),
        {d});
}

// Totals tax and taxable base per area or category and per tax name. A missing tax name becomes an
// empty text, since joining a null with || would make the whole Concepto null and the LIKE filters
// of DatosCierre would miss the row.
void DAO_Rvent::setImpuestosAreaCategoria()
{
    const QDate d = Utilidades::FechaTrabajoValor();
    // clng converts each line's base before the sum, so SubTotal adds up converted bases and can
    // differ from converting their total. The closing ? is the business date, stored in Fecha.
    const QString columnas = QStringLiteral("COUNT(*), SUM(COALESCE(C.ImpVr, 0)), SUM(clng(C.BImp)), ?");
    clsConnAdmin& c = Conexion();
    c.Ejecutar(
        QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, SubTotal, Fecha, Item) "
                       "SELECT 'Impuestos por Area ' || COALESCE(C.Impx, ''), %1, %2, 67 "
                       "FROM COMANDAS AS C WHERE C.Concepto = 'Ventas' AND %3 GROUP BY C.Negocio, C.Impx")
            .arg(NombreONull(QStringLiteral("C.Negocio")), columnas, QLatin1String(kBaseNumerica)),
        {d});
    c.Ejecutar(
        QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, SubTotal, Fecha, Item) "
                       "SELECT 'Impuesto por Categoria ' || COALESCE(C.Impx, ''), %1, %2, 68 "
                       "FROM COMANDAS AS C INNER JOIN PRODUCTOS AS P ON P.CodigoAB = C.CodigoAB "
                       "WHERE C.Concepto = 'Ventas' AND %3 GROUP BY P.Categoria, C.Impx")
            .arg(NombreONull(QStringLiteral("P.Categoria")), columnas, QLatin1String(kBaseNumerica)),
        {d});
}

// Stores the business date's sales per hour and per table, with the hour or the table in
// NombreProducto.
void DAO_Rvent::setVentasHora()
{
    const QDate d = Utilidades::FechaTrabajoValor();
    clsConnAdmin& c = Conexion();
    // The hour is the part of Hora before the first colon, read as a number, so "9:05" and "09:40"
    // both fall in hour 9.
    c.Ejecutar(
        QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Valor, Fecha, Item) "
                       "SELECT 'Ventas Hora', CAST(substr(Hora, 1, instr(Hora, ':') - 1) AS INTEGER) AS H, "
                       "SUM(Valor), Fecha, 200 FROM COMANDAS "
                       "WHERE Concepto = 'Ventas' AND Fecha = ? GROUP BY H, Fecha ORDER BY Fecha"),
        {d});
    c.Ejecutar(
        QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Valor, Fecha, Item) "
                       "SELECT 'Ventas Mesa', IdMesa, SUM(Valor), Fecha, 201 FROM COMANDAS "
                       "WHERE Concepto = 'Ventas' AND Fecha = ? GROUP BY IdMesa, Fecha ORDER BY Fecha"),
        {d});
}

// Sums purchases per detail, supplier and date, with SubTotal as the value less tax. There is no
// date filter: each group keeps its own Fecha, so the till ledger's purchases of any date are
// added. Especie takes part in the grouping but is not stored, so one supplier and detail can have
// several rows on a date, one per Especie.
void DAO_Rvent::setComprasProveedor()
{
    Conexion().Ejecutar(QStringLiteral(
        "INSERT INTO RVENT (Concepto, NombreProducto, Valor, Fecha, Item, Tercero, SubTotal, Cantidad) "
        "SELECT 'Egresos Terceros', Detalle, SUM(Valor), Fecha, 201, Tercero, "
        "SUM(Valor - COALESCE(ImpVr, 0)), 1 FROM COMANCYG "
        "WHERE Concepto = 'Compras y Gastos' GROUP BY Detalle, Especie, Fecha, Tercero"));
}

// Condenses a month of RVENT into RVMES, dated on the month's last day. A month outside 1 to 12,
// or a year QDate rejects such as 0, returns without writing or raising anything.
void DAO_Rvent::setCierreMes(qint16 mes, qint16 anio)
{
    if (mes < 1 || mes > 12) return;
    const QDate primero(anio, mes, 1);
    if (!primero.isValid()) return;
    // One month on and one day back gives the last day whatever the month's length: for February
    // 2024, 1 March less a day is 29 February; for December it crosses into January and returns to
    // the 31st.
    const QDate ultimo = primero.addMonths(1).addDays(-1);
    clsConnAdmin& c = Conexion();
    // Deleting first lets a month be closed again without doubling it. Both statements share one
    // transaction, so if the insert fails the month's earlier rows are still there.
    EnTransaccion(c, [&] {
        c.Ejecutar(QStringLiteral("DELETE FROM RVMES WHERE FECHA = ?"), {ultimo});
        // The first ? sits in the select list and is the date stored; the other two bound the
        // month. Hence the order last day, first day, last day.
        c.Ejecutar(
            QStringLiteral(
                "INSERT INTO RVMES (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA, CODIGO, CODIGOC) "
                "SELECT Concepto, NombreProducto, SUM(Cantidad), SUM(Valor), ?, Codigo, CodigoC "
                "FROM RVENT WHERE Fecha >= ? AND Fecha <= ? "
                "GROUP BY Concepto, NombreProducto, Codigo, CodigoC ORDER BY Concepto"),
            {ultimo, primero, ultimo});
    });
}

// Appends one row exactly as given, dated with the business date but timed with the current time.
// The caller chooses `item`, which goes to the Item column.
void DAO_Rvent::RegistrarRvent(TipoRvent& rvent, double item)
{
    // An empty or null name is stored as one blank. A null in the column would make comparisons
    // such as NombreProducto <> 'Efectivo' null, and DatosCierre would drop the row.
    const QString nombre = rvent.NombreProducto.isEmpty() ? QStringLiteral(" ") : rvent.NombreProducto;
    Conexion().Insertar(
        QStringLiteral("INSERT INTO RVENT (NombreProducto, Valor, SubTotal, Concepto, Fecha, Cantidad, "
                       "Hora, Item, Codigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {nombre, rvent.valor, rvent.SubTotal, rvent.Concepto, Utilidades::FechaTrabajoValor(), rvent.cantidad,
         Utilidades::Ahora(), item, rvent.Codigo});
}

// Copies the present cost of each supply to the business date's sales rows with the same code. The
// EXISTS test leaves rows without a matching supply as they are; without it the subquery would set
// their cost to null.
void DAO_Rvent::ActualizarCostoVentas()
{
    Conexion().Ejecutar(
        QStringLiteral(
            "UPDATE RVENT SET Costo = (SELECT I.Costo FROM INSUMOS AS I WHERE I.Codigo = RVENT.Codigo) "
            "WHERE Concepto = 'Ventas' AND Fecha = ? "
            "AND EXISTS (SELECT 1 FROM INSUMOS AS I WHERE I.Codigo = RVENT.Codigo)"),
        {Utilidades::FechaTrabajoValor()});
}

// ---------------------------------------------------------------------------------
// Stock figures of an item by name
// ---------------------------------------------------------------------------------

namespace {

// The lenient date reader for the stock queries: blank text, text that is not a date and a failed
// conversion all come back as no value, never as an error.
std::optional<QDate> fechaRvent(const QString& texto)
{
    if (texto.trimmed().isEmpty() || !vb::IsDate(texto)) return std::nullopt;
    try {
        return Utilidades::FechaValor(texto);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

// Sums Cantidad for one item name between two dates; if either date cannot be read the answer is
// 0. `concepto` is put into the SQL unquoted and followed by AND, so a condition with OR must
// bring its own brackets.
double cantidadVentana(const QString& concepto, const QString& nombre, const QString& ufecha, const QString& dfecha)
{
    const auto u = fechaRvent(ufecha), d = fechaRvent(dfecha);
    if (!u || !d) return 0;
    // The start day is excluded and the end day included: 1 to 5 March adds the 2nd to the 5th.
    // With equal dates that window would be empty, so the single day itself is summed instead.
    const bool unDia = *u == *d;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT SUM(Cantidad) AS numero FROM RVENT WHERE %1 AND %2 AND NombreProducto = ?")
            .arg(concepto, unDia ? QStringLiteral("Fecha = ?") : QStringLiteral("Fecha > ? AND Fecha <= ?")),
        unDia ? QVariantList{*u, nombre} : QVariantList{*u, *d, nombre});
    return RstADO::Numero(rs, QStringLiteral("numero"));
}

}  // namespace

// Answers name, quantity and date (dd/MM/yyyy) of the item's latest stock count. With a readable
// date it is the latest on or before that day, and `fecha` is rewritten in the form FechaSQL
// gives; with a blank one it is the latest of all. Of several counts on one day the highest Id
// wins.
QStringList DAO_Rvent::RegistroInventario(const QString& nombre, QString& fecha)
{
    const auto dia = fechaRvent(fecha);
    Recordset rs;
    if (dia) {
        fecha = Utilidades::FechaSQL(*dia);
        rs = Conexion().Consultar(QStringLiteral("SELECT NombreProducto, Fecha, Cantidad FROM RVENT WHERE Concepto = "
                                                 "'Registro Inventario' AND NombreProducto = ? AND Fecha <= ? "
                                                 "ORDER BY Fecha DESC, Id DESC LIMIT 1"),
                                  {nombre, *dia});
    } else if (fecha.trimmed().isEmpty()) {
        // Text that is neither blank nor a date reaches neither query, so the recordset stays
        // empty and the default below is returned.
        rs = Conexion().Consultar(QStringLiteral("SELECT NombreProducto, Fecha, Cantidad FROM RVENT WHERE Concepto = "
                                                 "'Registro Inventario' AND NombreProducto = ? ORDER BY Fecha DESC, Id DESC "
                                                 "LIMIT 1"),
                                  {nombre});
    }
    // With no count found, the item is taken to start at 0 on 1 January of the computer's current
    // year, not that of the business date.
    if (rs.Eof())
        return {nombre, QStringLiteral("0"), QStringLiteral("01/01/") + QString::number(QDate::currentDate().year())};
    return {RstADO::Texto(rs, QStringLiteral("NombreProducto")), vb::CStr(RstADO::Numero(rs, QStringLiteral("Cantidad"))),
            Utilidades::FechaValor(rs.Fields(QStringLiteral("Fecha")).Value()).toString(QStringLiteral("dd/MM/yyyy"))};
}

// Units that left stock: sales plus courtesies. With the date of a count as `ufecha` and a later
// `dfecha`, movements of the count day itself stay out, as cantidadVentana excludes its start.
double DAO_Rvent::cantidad_vendida_desde_hasta(const QString& nombre, const QString& ufecha, const QString& dfecha)
{
    return cantidadVentana(QStringLiteral("(Concepto = 'Ventas' OR Concepto = 'Inventario Cortesia')"), nombre, ufecha,
                           dfecha);
}

double DAO_Rvent::cantidad_comprada_desde_hasta(const QString& nombre, const QString& ufecha, const QString& dfecha)
{
    return cantidadVentana(QStringLiteral("Concepto = 'Compras y Gastos' AND Cantidad <> 0"), nombre, ufecha, dfecha);
}

// Points the hooks of DAO_Inventar and FuentesListas at this class, and must run before they are
// needed. The lambdas capture nothing and create a DAO_Rvent per call, so no instance has to stay
// alive. Running it again sets the same hooks.
void DAO_Rvent::RegistrarServicios()
{
    DAO_Inventar::registroInventario = [](const QString& nombre, QString& fecha) {
        return DAO_Rvent().RegistroInventario(nombre, fecha);
    };
    DAO_Inventar::cantidadVendida = [](const QString& nombre, QString& desde, QString& hasta) {
        return DAO_Rvent().cantidad_vendida_desde_hasta(nombre, desde, hasta);
    };
    DAO_Inventar::cantidadComprada = [](const QString& nombre, QString& desde, QString& hasta) {
        return DAO_Rvent().cantidad_comprada_desde_hasta(nombre, desde, hasta);
    };
    // The foundation's crosstab fillers (units per hour of a day, units bought per day).
    FuentesListas::unidadesVendidasProductoDia = [](const QVariant& fecha, const QString& negocio) {
        // A real date is spelled out as yyyy/MM/dd because QVariant's own text for a QDate uses
        // hyphens; any other kind of value is passed on as its text.
        QString dia = fecha.typeId() == QMetaType::QDate ? fecha.toDate().toString(QStringLiteral("yyyy/MM/dd"))
                                                         : fecha.toString();
        return DAO_Rvent().UnidadesVendidasProductoDia(dia, negocio);
    };
    FuentesListas::unidadesCompradasMes = [](const QVariant& ano, const QVariant& mes, const QString& filtro) {
        // A year, month or filter that is not numeric is passed as 0 instead of being converted;
        // `filtro` arrives as text and takes the same path.
        const auto entero = [](const QVariant& v) { return vb::IsNumeric(v) ? qint16(vb::CInt(v)) : qint16(0); };
        return DAO_Rvent().getUnidadesCompradasMes(entero(ano), entero(mes), entero(filtro));
    };
}
