// DAO_Inventar: cost figures, production batches, the open day's stock demand, the closing
// balances and the unit sizes.

#include "DAO_Inventar.h"

#include "foundation/RstADO.h"
#include "foundation/clsConnAdmin.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "DAO_Produccion.h"
#include "DAO_Rzs.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

// A date handed over as text; nullopt for a text that is no date.
std::optional<QDate> fechaDe(const QString& texto)
{
    // Blank text is rejected first, then anything IsDate does not recognise, so that the
    // conversion is tried only on plausible dates.
    if (texto.trimmed().isEmpty() || !vb::IsDate(texto)) return std::nullopt;
    // A conversion that still fails becomes nullopt as well, so callers have one case to test and
    // no exception to handle.
    try {
        return Utilidades::FechaValor(texto);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

// The caller picks the substitute for a value that is not numeric: 0 for costs and limits, 1 for
// the quantity in getSaldosInventario.
double numeroO(const QVariant& v, double otro)
{
    return vb::IsNumeric(v) ? vb::CDbl(v) : otro;
}

// A list that has nothing is one empty element.
QList<TipoInsumo> oVacia(QList<TipoInsumo> lista)
{
    // The list arrives by value, so the extra element goes into this copy. Whoever reads the
    // result must skip an empty Codigo, as AgregarReceta does.
    if (lista.isEmpty()) lista << TipoInsumo{};
    return lista;
}

// Reads the current row without moving the recordset, so one helper serves both the single lookup
// and the loop over the whole view. The average and the UEPS cost are each the sum of an "i" and
// an "r" column: 120 and 30 give 150.
clsInsumos costosDe(const Recordset& rs)
{
    clsInsumos c;
    c.set_Codigo(vb::CStr(rs.Fields(QStringLiteral("Codigo")).Value()));
    c.set_Nombre(vb::CStr(rs.Fields(QStringLiteral("Nombre")).Value()));
    c.set_CostoEstimado(vb::CDbl(rs.Fields(QStringLiteral("estimado")).Value()));
    c.set_CostoP(vb::CDbl(rs.Fields(QStringLiteral("ipromedio")).Value()) +
                 vb::CDbl(rs.Fields(QStringLiteral("rpromedio")).Value()));
    c.set_CostoUEPS(vb::CDbl(rs.Fields(QStringLiteral("iueps")).Value()) +
                    vb::CDbl(rs.Fields(QStringLiteral("rueps")).Value()));
    c.set_CostoPEPS(0);
    return c;
}

// The movements that change stock: every concept but the counts and their differences.
const QString kNoConteo = QStringLiteral("Concepto NOT IN ('Registro Inventario', 'Sobrante', 'Faltante')");

// The supplies that `num` of a product not stocked itself uses up, by its recipe.
void AgregarReceta(QList<TipoInsumo>& lista, const QString& codigo, double num)
{
    // insumosReceta can be unset, which is why the callers test it before coming here.
    for (const TipoInsumo& e : DAO_Inventar::insumosReceta(codigo, false)) {
        // An empty code is the element that stands for a list with nothing in it, not an
        // ingredient.
        if (e.Codigo.isEmpty()) continue;
        TipoInsumo i;
        i.Codigo = e.Codigo;
        // Three units with 0.2 of a supply each use 0.6. The amount is appended and not merged, so
        // a supply shared by several products occurs several times in the list.
        i.cantidad = num * e.cantidad;
        lista.append(std::move(i));
    }
}

}  // namespace

// ---------------------------------------------------------------------------------
// Cost figures
// ---------------------------------------------------------------------------------

double DAO_Inventar::getCostoPromedioCompras(const QString& nombre, const QString& desde, const QString& hasta)
{
    if (nombre.isEmpty()) return 0;
    Recordset rs;
    // Cost per unit after taking ImpVr off: (11900 - 1900) / 10 = 1000. A quantity of 0 turns the
    // divisor into NULL, so the cost is NULL instead of a division by zero.
    static const QString costo = QStringLiteral(
        "SELECT (Valor - COALESCE(ImpVr, 0)) / CASE WHEN cantidad = 0 THEN NULL ELSE cantidad END AS COSTO "
        "FROM CONGEN WHERE NombreProducto = ? AND concepto = 'Compras y Gastos' ");
    // Without a start date the average covers the four most recent purchases and hasta is ignored;
    // IdComanda decides among those of one day.
    if (desde.isEmpty()) {
        rs = Conexion().Consultar(costo + QStringLiteral("ORDER BY fecha DESC, IdComanda DESC LIMIT 4"), {nombre});
    } else {
        // With a start date both ends must be readable, otherwise the answer is 0. Both
        // comparisons are strict, so purchases made on the two dates themselves do not count.
        const auto d = fechaDe(desde), h = fechaDe(hasta);
        if (!d || !h) return 0;
        rs = Conexion().Consultar(costo + QStringLiteral("AND fecha > ? AND fecha < ? ORDER BY fecha DESC"),
                                  {nombre, *d, *h});
    }
    // Each purchase weighs the same whatever its quantity: 10 units at 100 and 1 unit at 200
    // average 150.
    double suma = 0;
    int filas = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Fields(QStringLiteral("COSTO")).Value();
        // A row without a readable cost (no quantity) would pull the average down.
        if (!vb::IsNumeric(v)) continue;
        suma += vb::CDbl(v);
        ++filas;
    }
    // Zero also stands for "no usable purchase", which avoids dividing by 0 but cannot be told
    // from a real cost of 0.
    return filas == 0 ? 0 : suma / filas;
}

// The code is turned into text for the lookup. If the view has no such row, the result still
// carries the code, with its other fields as a new TipoInsumo has them.
TipoInsumo DAO_Inventar::getCostosInsumo(qint32 codigo)
{
    TipoInsumo r;
    r.Codigo = QString::number(codigo);
    Recordset rs =
        Conexion().Consultar(QStringLiteral("SELECT * FROM CONSULTACOSTOS WHERE Codigo = ?"), {r.Codigo});
    if (!rs.Eof()) {
        const clsInsumos c = costosDe(rs);
        r.CostoEstimado = c.CostoEstimado();
        r.CostoP = c.CostoP();
        // Costo receives the UEPS figure here, not the stored INSUMOS.Costo.
        r.Costo = c.CostoUEPS();
        r.CostoPEPS = 0;
    }
    return r;
}

QList<clsInsumos> DAO_Inventar::getCostosEstimados()
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM CONSULTACOSTOS"));
    QList<clsInsumos> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        clsInsumos c = costosDe(rs);
        // The category is inferred from the costs and not read: ipromedio above 0 means raw
        // material, and everything else, including a row with no cost at all, is taken as a
        // finished product.
        c.set_Categoria(vb::CDbl(rs.Fields(QStringLiteral("ipromedio")).Value()) > 0
                            ? QStringLiteral("Materia Prima")
                            : QStringLiteral("Producto Terminado"));
        lista << c;
    }
    return lista;
}

void DAO_Inventar::setCostoEstimado(double newCostoEstimado, const QString& codigo)
{
    // A code that does not exist updates no row and is not reported.
    Conexion().Ejecutar(QStringLiteral("UPDATE INSUMOS SET CostoEstimado = ? WHERE Codigo = ?"),
                        {newCostoEstimado, codigo});
}

void DAO_Inventar::ActualizaCostos()
{
    clsConnAdmin& c = Conexion();
    static const QString actualizar = QStringLiteral("UPDATE INSUMOS SET Costo = ? WHERE Codigo = ?");
    // Both rounds of updates share one transaction, so a failure halfway does not leave some
    // supplies with new costs and others with old ones.
    EnTransaccion(c, [&] {
        // A final cost that is not numeric is written as 0, so the earlier cost does not survive
        // in that row.
        Recordset finales = c.Consultar(QStringLiteral("SELECT Codigo, cVAlor FROM COSTOFINALINSUMOS"));
        for (; !finales.Eof(); finales.MoveNext())
            c.Ejecutar(actualizar, {numeroO(finales.Fields(QStringLiteral("cVAlor")).Value(), 0),
                                    finales.Fields(QStringLiteral("Codigo")).Value()});
        // Products with recipe lines end with their recipe's value.
        Recordset recetas =
            c.Consultar(QStringLiteral("SELECT IdProducto AS Codigo FROM RZS GROUP BY IdProducto ORDER BY IdProducto"));
        // The recipe round must come second: a code present in both sets is updated twice and the
        // last value stays.
        DAO_Rzs rzs;
        for (; !recetas.Eof(); recetas.MoveNext()) {
            const QString codigo = RstADO::Texto(recetas, QStringLiteral("Codigo"));
            c.Ejecutar(actualizar, {rzs.ValorReceta(codigo), codigo});
        }
    });
}

// Gives the cost of the latest purchase on or before the date, with the highest ID deciding within
// a day. For purchases on the 3rd and the 10th, the 8th gets the cost of the 3rd. An unreadable
// date or a supply without an earlier purchase gives 0.
double DAO_Inventar::getCostoFecha(const QString& codigo, const QString& fecha)
{
    const auto f = fechaDe(fecha);
    if (!f) return 0;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Costo FROM movinv WHERE Concepto = 'Compra' AND Fecha <= ? "
                                                       "AND Codigo = ? ORDER BY Fecha DESC, ID DESC LIMIT 1"),
                                        {*f, codigo});
    return rs.Eof() ? 0 : numeroO(rs.Fields(0).Value(), 0);
}

// ---------------------------------------------------------------------------------
// Production batches
// ---------------------------------------------------------------------------------

bool DAO_Inventar::setProduccion(const TipoInsumo& insumo, double cantidad)
{
    // Costo is stored for the whole batch: a unit cost of 500 and 12 units are saved as 6000.
    // Fecha is the work date while Hora comes from the system clock, so after midnight the two can
    // belong to different days.
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO PRODUCCION (IdProducto, Nombre, Cantidad, Ubase, Costo, Usuario, Fecha, Hora, "
                       "Lote, Concepto, Estado) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 'No definido', 'Produccion', "
                       "'Abierto')"),
        {insumo.Codigo, insumo.Nombre, cantidad, insumo.Costo * cantidad, gUsuario.Nombre(),
         Utilidades::FechaTrabajoValor(), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))});
    return true;
}

bool DAO_Inventar::setProduccion(const QList<std::pair<TipoInsumo, double>>& lineas)
{
    // The batches are recorded together or not at all, since an exception in one line undoes those
    // before it. An empty list returns true without inserting anything.
    EnTransaccion(Conexion(), [&] {
        for (const auto& [insumo, cantidad] : lineas)
            setProduccion(insumo, cantidad);
    });
    return true;
}

// ---------------------------------------------------------------------------------
// The open day's stock demand and balances
// ---------------------------------------------------------------------------------

QList<TipoInsumo> DAO_Inventar::getSaldosInventario(qint16 grupo)
{
    // Group -1 means every supply with a group above 0. Any other number is matched exactly, so 0
    // lists the supplies that are not stocked.
    Recordset rs = grupo == -1
                       ? Conexion().Consultar(QStringLiteral("SELECT * FROM INSUMOS WHERE Inventario > 0 ORDER BY Nombre"))
                       : Conexion().Consultar(QStringLiteral("SELECT * FROM INSUMOS WHERE Inventario = ? ORDER BY Nombre"),
                                              {grupo});
    QList<TipoInsumo> lista;
    // A recordset may report a negative count when it does not know its size, and reserve must not
    // receive one.
    lista.reserve(std::max(rs.RecordCount(), 0));
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoInsumo i;
        const QVariant cantidad = rs.Fields(QStringLiteral("cantidad")).Value();
        // A missing or unreadable quantity counts as 1, unlike the other figures, whose substitute
        // is 0.
        i.cantidad = cantidad.isNull() ? 1 : numeroO(cantidad, 1);
        // Codes are cut to nine characters here and in getSaldosDia but not in getConsumoHoy,
        // which matters when the lists are matched by code.
        i.Codigo = RstADO::Texto(rs, QStringLiteral("Codigo")).left(9);
        i.Costo = numeroO(rs.Fields(QStringLiteral("Costo")).Value(), 0);
        const QVariant uinvf = rs.Fields(QStringLiteral("UInvF")).Value();
        // A supply with no usable count date gets 2001-01-01, a valid early date, so comparisons
        // treat it as counted long ago.
        i.UInvF = uinvf.isNull() || !vb::IsDate(uinvf) ? QDate(2001, 1, 1) : Utilidades::FechaValor(uinvf);
        i.UInvC = RstADO::Numero(rs, QStringLiteral("UInvC"));
        i.CantKal = RstADO::Numero(rs, QStringLiteral("CantKal"));
        i.Inventario = qint16(RstADO::Entero(rs, QStringLiteral("Inventario")));
        const QString medida = RstADO::Texto(rs, QStringLiteral("medida"));
        i.medida = medida.isEmpty() ? QStringLiteral("Unidad") : medida;
        i.Nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
        i.Stock = numeroO(rs.Fields(QStringLiteral("Stock")).Value(), 0);
        i.StockMx = numeroO(rs.Fields(QStringLiteral("StockMx")).Value(), 0);
        i.Categoria = RstADO::Texto(rs, QStringLiteral("Categoria"));
        lista.append(std::move(i));
    }
    return oVacia(lista);
}

// Adds up what was sold from three sources and turns it into stock use. The quantities are
// positive, and a code sold in several sources comes back once for each, so the caller has to add
// them up. Sold codes without a row in INSUMOS are dropped by the joins.
QList<TipoInsumo> DAO_Inventar::getConsumoHoy()
{
    // UNION ALL: a product sold at a table and as a side item with the same total was
    // used twice.
    Recordset rs = Conexion().Consultar(
        QStringLiteral(
            "SELECT C.CodigoAB AS CodigoAB, SUM(ABS(C.Cantidad)) AS num, I.Inventario AS Inventario "
            "FROM COMANDAS AS C INNER JOIN INSUMOS AS I ON I.Codigo = C.CodigoAB "
            "WHERE C.CodigoAB <> '' GROUP BY C.CodigoAB, I.Inventario "
            "UNION ALL "
            "SELECT CAST(C.CodInsumo AS TEXT), SUM(ABS(C.Cantidad)), I.Inventario "
            "FROM ACOMPANAMIENTOS AS C INNER JOIN INSUMOS AS I ON I.Codigo = CAST(C.CodInsumo AS TEXT) "
            "GROUP BY C.CodInsumo, I.Inventario "
            "UNION ALL "
            "SELECT C.Codigo, SUM(ABS(C.Cantidad)), I.Inventario "
            "FROM RVENT AS C INNER JOIN INSUMOS AS I ON I.Codigo = C.Codigo "
            "WHERE C.Concepto = 'Ventas' AND C.Fecha = ? GROUP BY C.Codigo, I.Inventario"),
        {Utilidades::FechaTrabajoValor()});
    QList<TipoInsumo> lista;
    lista.reserve(std::max(rs.RecordCount(), 0));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codigo = RstADO::Texto(rs, QStringLiteral("CodigoAB"));
        const double num = RstADO::Numero(rs, QStringLiteral("num"));
        // Group 0 means the product has no stock of its own: 2 sold with 0.25 of a supply each
        // become 0.5 of that supply, and the product itself is not listed. If insumosReceta is
        // unset, the product is skipped.
        if (RstADO::Entero(rs, QStringLiteral("Inventario")) == 0) {
            // A product that is not stocked itself uses up its recipe.
            if (!insumosReceta) continue;
            AgregarReceta(lista, codigo, num);
        } else {
            TipoInsumo i;
            i.Codigo = codigo;
            i.cantidad = num;
            lista.append(std::move(i));
        }
    }
    return oVacia(lista);
}

// The quantities are taken from COMPRASHOY as they stand, with no date filter here.
QList<TipoInsumo> DAO_Inventar::getComprasHoy()
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Codigo, Compra FROM COMPRASHOY"));
    QList<TipoInsumo> lista;
    lista.reserve(std::max(rs.RecordCount(), 0));
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoInsumo i;
        i.cantidad = RstADO::Numero(rs, QStringLiteral("Compra"));
        i.Codigo = RstADO::Texto(rs, QStringLiteral("Codigo"));
        lista.append(std::move(i));
    }
    return oVacia(lista);
}

// Lists the effect of the open batches on stock: the product made is positive and its ingredients
// negative. A batch of 10 with 0.3 of a supply per unit gives +10 for the product and -3 for the
// supply.
QList<TipoInsumo> DAO_Inventar::getConsumoProduccion()
{
    const QList<TipoProduccion> lotes = DAO_Produccion().getProduccionAbierta();
    QList<TipoInsumo> lista;
    // No open batches can arrive as an empty list or as one element without a product, so both
    // forms are tested.
    if (lotes.isEmpty() || lotes.first().IdProducto.isEmpty()) return oVacia(lista);
    for (const TipoProduccion& lote : lotes) {
        TipoInsumo producto;
        producto.Nombre = lote.Nombre;
        producto.cantidad = lote.Numero;
        producto.Codigo = lote.IdProducto;
        lista << producto;
        // Without the recipe lookup the list holds just the products made, with no use of
        // ingredients.
        if (!insumosReceta) continue;
        // The round trip through a number normalises the code, so "00123" is looked up as "123".
        const QString codigo = QString::number(vb::CLng(lote.IdProducto));
        for (const TipoInsumo& e : insumosReceta(codigo, true)) {
            // Skips the empty placeholder and a product listed in its own recipe, which would
            // otherwise cancel part of the amount just added.
            if (e.Codigo.isEmpty() || e.Codigo == lote.IdProducto) continue;
            TipoInsumo i = e;
            if (i.Nombre.isEmpty()) i.Nombre = lote.Nombre;
            // A recipe quantity of 0 is read as 1, so a batch of 10 then takes 10 of that supply.
            i.cantidad = -(lote.Numero * (e.cantidad == 0 ? 1 : e.cantidad));
            lista << i;
        }
    }
    return oVacia(lista);
}

// The open day's balances of a group in one statement: the day's use (order lines, side
// items, the sales history of the business date), purchases and net movements are grouped
// per code once and joined to the group's supplies; the products of group 0 that sold
// come after them (receta 1) when recipes are known, to be expanded here.
QList<TipoSaldoDia> DAO_Inventar::getSaldosDia(qint16 grupo, QList<TipoInsumo>& recetas)
{
    // Emptied first so that nothing from an earlier call remains; it stays empty when no recipes
    // are known.
    recetas.clear();
    const QDate hoy = Utilidades::FechaTrabajoValor();
    // Decides whether the statement returns products to expand at all, so the loop below reaches
    // AgregarReceta only when insumosReceta is set.
    const bool conRecetas = bool(insumosReceta);
    // UNION ALL: a product sold at a table and as a side item with the same total was used
    // twice; the open day's movements and those a partial close moved are different rows.
    const QString sql =
        QStringLiteral(
            "WITH V AS (SELECT U.c AS c, SUM(U.q) AS num FROM ("
            "SELECT CodigoAB AS c, ABS(Cantidad) AS q FROM COMANDAS WHERE CodigoAB <> '' "
            "UNION ALL SELECT CAST(CodInsumo AS TEXT), ABS(Cantidad) FROM ACOMPANAMIENTOS "
            "UNION ALL SELECT Codigo, ABS(Cantidad) FROM RVENT WHERE Concepto = 'Ventas' AND Fecha = ?) AS U "
            "GROUP BY U.c) "
            "SELECT I.Codigo AS Codigo, I.Nombre AS Nombre, I.medida AS medida, I.UInvF AS UInvF, I.UInvC AS UInvC, "
            "I.CantKal AS CantKal, I.Costo AS Costo, I.Stock AS Stock, I.StockMx AS StockMx, "
            "CASE WHEN I.Inventario = 0 THEN 0 ELSE V.num END AS venta, K.Compra AS compra, M.num AS movimientos, "
            "0 AS receta "
            "FROM INSUMOS AS I LEFT JOIN V ON V.c = I.Codigo "
            "LEFT JOIN COMPRASHOY AS K ON K.Codigo = I.Codigo "
            "LEFT JOIN (SELECT H.Codigo AS c, SUM(H.Cantidad) AS num FROM ("
            "SELECT Codigo, Cantidad FROM movinvhoy WHERE %1 AND Fecha = ? "
            "UNION ALL SELECT Codigo, Cantidad FROM movinv WHERE %1 AND Fecha = ?) AS H GROUP BY H.Codigo) AS M "
            "ON M.c = I.Codigo "
            "WHERE %2 %3")
            .arg(kNoConteo, grupo == -1 ? QStringLiteral("I.Inventario > 0") : QStringLiteral("I.Inventario = ?"),
                 conRecetas ? QStringLiteral(
                                  "UNION ALL SELECT V.c, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, V.num, NULL, "
                                  "NULL, 1 FROM V INNER JOIN INSUMOS AS I ON I.Codigo = V.c "
                                  "WHERE COALESCE(I.Inventario, 0) = 0 ORDER BY receta, Nombre")
                            : QStringLiteral("ORDER BY I.Nombre"));
    // The values follow the order of the "?" marks in the text: sales in V, movinvhoy, movinv, and
    // last the group, whose mark exists only when grupo is not -1. Moving a part of the statement
    // means moving its value too.
    QVariantList parametros{hoy, hoy, hoy};
    if (grupo != -1) parametros << grupo;
    Recordset rs = Conexion().Consultar(sql, parametros);

    QList<TipoSaldoDia> lista;
    lista.reserve(std::max(rs.RecordCount(), 0));
    // The columns by place: the names are looked up once per statement, not per row.
    enum { cCodigo, cNombre, cMedida, cUInvF, cUInvC, cCantKal, cCosto, cStock, cStockMx, cVenta, cCompra, cMov, cReceta };
    for (; !rs.Eof(); rs.MoveNext()) {
        // Rows with receta 1 carry just a code and the amount sold, with NULL elsewhere, so they
        // must leave the loop before the balance fields are read.
        if (rs.Fields(cReceta).toLong() != 0) {
            // A product that is not stocked itself uses up its recipe.
            const QString codigo = rs.Fields(cCodigo).toString();
            const double num = numeroO(rs.Fields(cVenta).Value(), 0);
            // These amounts stay positive and go to recetas, whereas venta in the balance rows is
            // negative. A supply used by several products appears once for each.
            AgregarReceta(recetas, codigo, num);
            continue;
        }
        TipoSaldoDia d;
        d.Codigo = rs.Fields(cCodigo).toString().left(9);
        d.Nombre = rs.Fields(cNombre).toString();
        const QString medida = rs.Fields(cMedida).toString();
        d.medida = medida.isEmpty() ? QStringLiteral("Unidad") : medida;
        const QVariant uinvf = rs.Fields(cUInvF).Value();
        // The same substitute date as in getSaldosInventario, so both lists treat an uncounted
        // supply alike.
        d.UInvF = uinvf.isNull() || !vb::IsDate(uinvf) ? QDate(2001, 1, 1) : Utilidades::FechaValor(uinvf);
        d.UInvC = numeroO(rs.Fields(cUInvC).Value(), 0);
        d.CantKal = numeroO(rs.Fields(cCantKal).Value(), 0);
        d.Costo = numeroO(rs.Fields(cCosto).Value(), 0);
        d.Stock = numeroO(rs.Fields(cStock).Value(), 0);
        d.StockMx = numeroO(rs.Fields(cStockMx).Value(), 0);
        // Sales are stored as zero or below: 7 sold become -7, and a NULL from the outer join
        // becomes 0. Purchases and movements keep the sign the query gives them.
        d.venta = -std::abs(numeroO(rs.Fields(cVenta).Value(), 0));
        d.compra = numeroO(rs.Fields(cCompra).Value(), 0);
        d.movimientos = numeroO(rs.Fields(cMov).Value(), 0);
        lista.append(std::move(d));
    }
    // May be truly empty, as no default element is added, unlike the other stock lists here.
    return lista;
}

// Starts from UInvC if the supply was counted the day before the work date, otherwise from
// CantKal, and adds the day's movements. With CantKal 20 and movements of -5 and +12 the result is
// 27; a count of 18 the day before gives 25. It is meant for one run per work date: the result
// replaces CantKal, so a second run would start from 27 and add the same 7 again.
void DAO_Inventar::setSaldoCierre()
{
    clsConnAdmin& c = Conexion();
    const QDate dia = Utilidades::FechaTrabajoValor();
    EnTransaccion(c, [&] {
        // Every balance is read before any is written: a balance must not see another
        // supply's new CantKal.
        Recordset rs = c.Consultar(
            QStringLiteral("SELECT I.Codigo AS Codigo, "
                           "CASE WHEN I.UInvF = ? THEN COALESCE(I.UInvC, 0) ELSE COALESCE(I.CantKal, 0) END "
                           "+ COALESCE((SELECT SUM(H.Cantidad) FROM movinvhoy AS H WHERE H.Codigo = I.Codigo AND H.%1), 0) "
                           "+ COALESCE((SELECT SUM(M.Cantidad) FROM movinv AS M WHERE M.Codigo = I.Codigo "
                           "AND M.Fecha = ? AND M.%1), 0) AS Saldo FROM INSUMOS AS I")
                .arg(kNoConteo),
            {dia.addDays(-1), dia});
        // Holds code and balance in memory so that reading finishes before the first UPDATE. The
        // code is kept as the QVariant that was read and goes back into the WHERE unchanged.
        QList<QPair<QVariant, double>> saldos;
        for (; !rs.Eof(); rs.MoveNext())
            saldos.append({rs.Fields(0).Value(), RstADO::Numero(rs, QStringLiteral("Saldo"))});
        for (const auto& [codigo, saldo] : saldos)
            c.Ejecutar(QStringLiteral("UPDATE INSUMOS SET CantKal = ? WHERE Codigo = ?"), {saldo, codigo});
    });
}

// ---------------------------------------------------------------------------------
// Unit sizes
// ---------------------------------------------------------------------------------

double DAO_Inventar::unidad_fundamental(QString& unidad)
{
    // Changes the caller's text to upper case as well, since unidad is a reference. The query and
    // the remembered unit both rely on that form.
    unidad = unidad.toUpper();
    // Remembers just the last unit, which pays when the same one is asked for repeatedly. The flag
    // is needed because an empty unit would equal a memo that has not been filled yet.
    if (m_memoLleno && m_memoUnidad == unidad) return m_memoFactor;
    // COUNT and MAX without GROUP BY return one row even if nothing matches, so the row can be
    // read without testing Eof.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT COUNT(*) AS filas, MAX(Cantidad) AS numero FROM CONVERSION WHERE upper(Unidad) = ?"),
        {unidad});
    // An unknown unit has the factor 1, which leaves quantities as they are. If a unit is stored
    // more than once, the largest Cantidad is used.
    double factor = 1;
    if (RstADO::Entero(rs, QStringLiteral("filas")) > 0) factor = RstADO::Numero(rs, QStringLiteral("numero"));
    // The factor 1 of an unknown unit is remembered too. A change in CONVERSION goes unnoticed
    // until a different unit has been asked for.
    m_memoUnidad = unidad;
    m_memoFactor = factor;
    m_memoLleno = true;
    return factor;
}
