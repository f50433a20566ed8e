/*
 * Adds up the till's cash and books the stock movements that follow from production, sales and
 * purchases. The cash sums only read. FinProduccion walks the open batches, writes their output
 * and ingredients through DAO_MovInv and then closes them, so a second run does not book them
 * again. Actuainventarios works from the business date's RVENT rows, which must be written before
 * it is called; it marks nothing as done, so a second call goes through the same rows again. No
 * transaction is opened here: after a failure midway, undoing the earlier writes depends on a
 * transaction of the caller.
 */
#include "Dao_Caja.h"

#include <cmath>

#include "data/catalogue/DAO_Productos.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

double Suma(const QString& sql)
{
    Recordset rs = Conexion().Consultar(sql);
    if (rs.Eof()) return 0;
    // SUM over no rows gives one row holding null, which counts as 0 here.
    const QVariant v = rs.Value(QStringLiteral("total"));
    return v.isNull() ? 0.0 : v.toDouble();
}

// Day first, for the detail text of the movements only; the queries bind the date value itself.
QString FechaCorta()
{
    return Utilidades::FechaTrabajoValor().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// In COMANCYG the sign tells the direction of supplier payments and transfers: a transfer of 50000
// counts here, while one of -50000 adds 50000 to getEgresosEfectivo. The two members have to keep
// the same split.
double Dao_Caja::getIngresosEfectivo()
{
    return Suma(QStringLiteral("SELECT SUM(ABS(Valor)) AS total FROM COMANDAS "
                               "WHERE Especie = 'Efectivo' AND Concepto = 'Caja Recibido'")) +
           Suma(QStringLiteral(
               "SELECT SUM(ABS(Valor)) AS total FROM COMANCYG WHERE Especie = 'Efectivo' AND Valor > 0 "
               "AND (Concepto = 'Pago Proveedores' OR Concepto = 'Traslado Efectivo')"));
}

// Discounts carrying the concept "Compras y Gastos" are kept out by their name, as no cash leaves
// the till for them.
double Dao_Caja::getEgresosEfectivo()
{
    return Suma(QStringLiteral(
               "SELECT SUM(ABS(Valor)) AS total FROM COMANCYG WHERE Especie = 'Efectivo' AND Valor > 0 "
               "AND Concepto = 'Compras y Gastos' AND NombreProducto <> 'Descuentos en Ventas'")) +
           Suma(QStringLiteral(
               "SELECT SUM(ABS(Valor)) AS total FROM COMANCYG WHERE Especie = 'Efectivo' AND Valor < 0 "
               "AND (Concepto = 'Pago Proveedores' OR Concepto = 'Traslado Efectivo')"));
}

double Dao_Caja::getPagos()
{
    // No concept is tested, so positive supplier payments, transfers and discounts all enter this
    // sum, unlike in getEgresosEfectivo.
    return Suma(
        QStringLiteral("SELECT SUM(Valor) AS total FROM COMANCYG WHERE Especie = 'Efectivo' AND Valor > 0"));
}

void Dao_Caja::FinProduccion()
{
    clsConnAdmin& c = Conexion();
    DAO_MovInv movinv;
    DAO_Inventar inventar;
    // One record for the whole run: a field a step does not set keeps the last value.
    TipoMovimiento m;
    Recordset lotes =
        c.Consultar(QStringLiteral("SELECT * FROM PRODUCCION WHERE Estado = 'Abierto' ORDER BY Nombre"));
    for (; !lotes.Eof(); lotes.MoveNext()) {
        const QString producto = lotes.Value(QStringLiteral("IdProducto")).toString();
        const double cantidad = lotes.Value(QStringLiteral("Cantidad")).toDouble();
        // The cost of the whole batch: 5 units at 200 give 1000. The movements of the parent and
        // the ingredients carry this same figure.
        const double costo = cantidad * lotes.Value(QStringLiteral("Costo")).toDouble();
        const QString usuarioLote = lotes.Value(QStringLiteral("Usuario")).toString();
        const QString nombre = lotes.Value(QStringLiteral("Nombre")).toString();

        m.Codigo = vb::CLng(producto);
        m.Nombre = nombre;
        m.Cantidad = std::abs(cantidad);
        m.Detalle = QStringLiteral("Producto Vendido ") + FechaCorta();
        m.Concepto = QStringLiteral("Producido");
        m.Usuario = gUsuario.Nombre();
        m.Control = QStringLiteral("General");
        m.Costo = costo;
        movinv.RegistrarMovimiento(m, 0, QString());

        const TipoInsumo insumo = inventar.getInsumo(producto, false);
        // An item that is its own parent stops here, or its output would be booked twice.
        if (!insumo.Codigo.isEmpty() && insumo.Padre != insumo.Codigo) {
            // With 12 parent units per item, a batch of 3 adds 36 to the parent.
            const double enPadre = insumo.cantidad * std::abs(cantidad);
            const TipoInsumo padre = inventar.getInsumo(insumo.Padre, false);
            if (!padre.Codigo.isEmpty() && vb::IsNumeric(padre.Codigo)) {
                m.Codigo = vb::CLng(padre.Codigo);
                m.Nombre = padre.Nombre;
                m.Concepto = QStringLiteral("Producido ");
                m.Control = QStringLiteral("General");
                m.Usuario = usuarioLote;
                m.Costo = costo;
                m.Cantidad = std::abs(enPadre);
                movinv.RegistrarMovimiento(m, 0, QString());
            }
        }

        Recordset receta = c.Consultar(
            QStringLiteral("SELECT * FROM RZS WHERE IdProducto = ? AND Tipo = 'FIJO' ORDER BY Insumo"),
            {producto});
        // Without fixed recipe lines there are no ingredients to take out, so a marker movement
        // records the lack; the batch is still closed at the end.
        if (receta.Eof()) {
            // The previous movement's quantity, detail, user and cost stay on the marker.
            m.Codigo = 99999999;
            m.Nombre = nombre;
            m.Concepto = QStringLiteral("=ojo=Producto sin Receta=ojo=");
            m.Control = QStringLiteral("General");
            movinv.RegistrarMovimiento(m, 0, QString());
            continue;
        }
        for (; !receta.Eof(); receta.MoveNext()) {
            m.Codigo = vb::CLng(receta.Value(QStringLiteral("IdInsumo")));
            m.Nombre = receta.Value(QStringLiteral("Insumo")).toString();
            m.Concepto = QStringLiteral("Preparado de produccion");
            m.Detalle =
                QStringLiteral("Produccion de ") + receta.Value(QStringLiteral("Producto")).toString();
            m.Control = QStringLiteral("General");
            m.Usuario = usuarioLote;
            m.Costo = costo;
            // The minus takes the ingredients out: 0.5 per unit in a batch of 4 gives -2.
            m.Cantidad = receta.Value(QStringLiteral("Cantidad")).toDouble() * -cantidad;
            movinv.RegistrarMovimiento(m, 0, QString());
        }
    }
    // Both updates wait for the last batch, so an error in the loop leaves the batches open. This
    // one covers each movinv row marked "General", not just those written above.
    c.Ejecutar(QStringLiteral("UPDATE movinv SET Control = 'Cierre' WHERE Control = 'General'"));
    c.Ejecutar(QStringLiteral("UPDATE PRODUCCION SET Estado = 'Cerrado' WHERE Estado = 'Abierto'"));
}

void Dao_Caja::Actuainventarios()
{
    clsConnAdmin& c = Conexion();
    const QDate fecha = Utilidades::FechaTrabajoValor();
    const QString hoy = FechaCorta();
    DAO_MovInv movinv;
    DAO_Productos productos;
    TipoMovimiento m;

    // The inner join drops rows whose code is not in INSUMOS, so they move no stock.
    Recordset ventas = c.Consultar(
        QStringLiteral(
            "SELECT R.Codigo AS Codigo, R.NombreProducto AS NombreProducto, R.Concepto AS Concepto, "
            "R.Cantidad AS Cantidad, I.Inventario AS Inventario, I.Categoria AS Categoria "
            "FROM RVENT AS R INNER JOIN INSUMOS AS I ON I.Codigo = R.Codigo "
            "WHERE (R.Concepto = 'Ventas' OR R.Concepto LIKE 'Cortesia%') AND length(R.Codigo) > 0 "
            "AND R.Fecha = ? ORDER BY R.Codigo"),
        {fecha});
    for (; !ventas.Eof(); ventas.MoveNext()) {
        const QString codigo = ventas.Value(QStringLiteral("Codigo")).toString();
        const QString nombre = ventas.Value(QStringLiteral("NombreProducto")).toString();
        const QString concepto = ventas.Value(QStringLiteral("Concepto")).toString();
        const double cantidad = ventas.Value(QStringLiteral("Cantidad")).toDouble();
        const bool cortesia = concepto.startsWith(QStringLiteral("Cortesia"), Qt::CaseSensitive);

        m.Codigo = vb::CLng(codigo);
        m.Nombre = nombre;
        m.Cantidad = cantidad;
        m.Detalle = QStringLiteral("Producto Vendido ") + hoy;
        m.Concepto = cortesia ? QStringLiteral("Producto ") + concepto : QStringLiteral("Producto Vendido");
        m.Usuario = gUsuario.Nombre();
        movinv.RegistrarMovimiento(m, 3, QString());

        const QVariant inventario = ventas.Value(QStringLiteral("Inventario"));
        const bool sinStockPropio =
            (!inventario.isNull() && inventario.toDouble() == 0) ||
            ventas.Value(QStringLiteral("Categoria"))
                    .toString()
                    .compare(QStringLiteral("Producto Terminado"), Qt::CaseSensitive) == 0;
        if (!sinStockPropio) continue;
        const QList<TipoInsumo> receta = productos.getInsumosReceta(codigo, false, 0, QString());
        for (const TipoInsumo& insumo : receta) {
            // A recipe line that names the product itself is skipped, as its movement was written
            // above.
            if (insumo.Codigo.isEmpty() || insumo.Codigo == codigo) continue;
            m.Codigo = vb::CLng(insumo.Codigo);
            m.Nombre = insumo.Nombre;
            // The sign of the history row is kept, unlike in FinProduccion: 2 sold at 0.25 each
            // give 0.5.
            m.Cantidad = insumo.cantidad * cantidad;
            m.Detalle = QStringLiteral("Insumo de ") + nombre + QLatin1Char(' ') + hoy;
            m.Concepto = cortesia ? QStringLiteral(" ") + concepto
                                  : QStringLiteral("Producto Preparado para la Venta");
            m.Usuario = gUsuario.Nombre();
            movinv.RegistrarMovimiento(m, 4, QString());
        }
    }

    Recordset compras =
        c.Consultar(QStringLiteral("SELECT Codigo, Cantidad, Valor FROM RVENT "
                                   "WHERE length(trim(Codigo)) = 8 AND Concepto = 'Compras y Gastos' "
                                   "AND Fecha = ? ORDER BY Codigo"),
                    {fecha});
    // Each history row is passed on by itself, without summing, so two purchases of one code make
    // two calls.
    for (; !compras.Eof(); compras.MoveNext())
        movinv.setCompra(compras.Value(QStringLiteral("Codigo")).toString(),
                         compras.Value(QStringLiteral("Cantidad")).toDouble(),
                         compras.Value(QStringLiteral("Valor")).toDouble());
}
