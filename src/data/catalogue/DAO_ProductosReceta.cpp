// DAO_Productos: the recipe explosion and the plain product queries (price lists, the
// settings dialog's tax grid, the sign-in screen's product count, the photo painter).

#include "DAO_Productos.h"

#include "widgets/controls/clasBackGround.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QLabel>

namespace {

// Grows the list so that it holds index i (new elements are gaps).
void asegurar(QList<TipoInsumo>& lista, qsizetype i)
{
    // QList's operator[] does not extend the list, so the slot has to exist before a line is
    // written to it.
    while (lista.size() <= i)
        lista << TipoInsumo{};
}

// Raises 11, the Visual Basic number for division by zero, before the zero can serve as a divisor.
// The message names the supply holding the zero and the product whose recipe needed it.
[[noreturn]] void cantidadCero(const QString& insumo, const QString& producto)
{
    throw vb::Error(11,
                    QStringLiteral("El insumo %1 tiene cantidad 0: no se puede calcular la receta de %2.").arg(insumo, producto),
                    QStringLiteral("DAO_Productos.getInsumosReceta"));
}

}  // namespace

// Each call starts its own empty chain, so an error that leaves explotar halfway cannot leave
// stale entries behind for a later call.
QList<TipoInsumo> DAO_Productos::getInsumosReceta(const QString& Codigo, bool ForzarReceta, double Cantidad,
                                                  const QString& CodigoPadre)
{
    QStringList cadena;
    return explotar(Codigo, ForzarReceta, Cantidad, CodigoPadre, cadena);
}

// `cadena` holds the products being exploded above this one: meeting one of them again
// (other than the direct parent, which step 2 stops) is a cycle.
QList<TipoInsumo> DAO_Productos::explotar(const QString& Codigo, bool ForzarReceta, double Cantidad,
                                          const QString& CodigoPadre, QStringList& cadena)
{
    DAO_Inventar inventario;
    // Only an outside call can enter here: the recursion below passes true and a parent code.
    if (CodigoPadre.isEmpty() && !ForzarReceta) {
        const TipoInsumo propio = inventario.getInsumo(Codigo, false);
        // A stocked product stored under a code with leading zeros stands for itself.
        if (!propio.Codigo.isEmpty() && propio.Codigo != Codigo && propio.Inventario != 0) {
            // The answer carries the code as the caller wrote it and the stored quantity, not
            // Cantidad; Costo is not filled.
            TipoInsumo r;
            r.Codigo = Codigo;
            r.Nombre = propio.Nombre;
            r.cantidad = propio.cantidad;
            r.medida = propio.medida;
            return {r};
        }
    }
    // Must come before the chain test: a product that lists itself as a supply is already in the
    // chain and would be reported as a cycle. Nombre, medida and Costo are not filled here.
    if (CodigoPadre == Codigo) {
        TipoInsumo r;
        r.Codigo = Codigo;
        r.cantidad = Cantidad;
        return {r};
    }
    // If A uses B and B uses A, the chain is A, B when A comes up again with B as its parent, and
    // the message shows A > B > A.
    if (cadena.contains(Codigo))
        throw vb::Error(vb::ErrInvalidCall,
                        QStringLiteral("La receta del producto %1 vuelve sobre sí misma (%2): corrija la receta.")
                            .arg(cadena.first(), (cadena + QStringList{Codigo}).join(QStringLiteral(" > "))),
                        QStringLiteral("DAO_Productos.getInsumosReceta"));

    // Only lines of type FIJO count, so group lines of the product are not exploded. The inner
    // join drops a line whose supply has no row in INSUMOS.
    Recordset lineas = Conexion().Consultar(
        QStringLiteral("SELECT I.Codigo AS CODIGO, R.cantidad AS RCANTIDAD, I.Costo AS COSTO, I.Inventario AS INVENTARIO, "
                       "I.cantidad AS CANTIDAD, I.medida AS MEDIDA, I.Nombre AS NOMBRE "
                       "FROM INSUMOS AS I INNER JOIN RZS AS R ON I.Codigo = R.IdInsumo "
                       "WHERE R.IdProducto = ? AND R.tipo = 'FIJO'"),
        {Codigo});
    // Without fixed lines the product is taken as a supply in its own right, with its stored
    // quantity. When there is no such supply either, the single record keeps its empty code and is
    // a gap.
    if (RstADO::RstFinDatos(lineas)) {
        const TipoInsumo propio = inventario.getInsumo(Codigo, false);
        TipoInsumo r;
        if (!propio.Codigo.isEmpty()) {
            r.Codigo = Codigo;
            r.cantidad = propio.cantidad;
            r.Nombre = propio.Nombre;
            r.medida = propio.medida;
        }
        return {r};
    }

    // Entered just before the lines are walked and taken out after them, so the chain holds
    // ancestors only. Two lines of one recipe may then use the same sub-product without being
    // taken for a cycle.
    cadena << Codigo;
    QList<TipoInsumo> resultado;
    // Next free slot of the result. It moves by one for a plain line and by the size of the
    // sub-list for an exploded one, so it can run ahead of the line count.
    qsizetype i = 0;
    while (!lineas.Eof()) {
        asegurar(resultado, i);
        const QString codigoLinea = RstADO::Texto(lineas, QStringLiteral("CODIGO"));
        const double cantidadInsumo = RstADO::Numero(lineas, QStringLiteral("CANTIDAD"));
        if (cantidadInsumo == 0)
            cantidadCero(codigoLinea, Codigo);
        // Share of the supply's own quantity that the recipe takes: 250 from a supply of 1000
        // gives 0.25. The zero test above guards this division.
        const double num = RstADO::Numero(lineas, QStringLiteral("RCANTIDAD")) / cantidadInsumo;
        bool explotado = false;
        // Only supplies with Inventario 0 are opened up; one with another value enters the result
        // as itself even if it has a recipe.
        if (RstADO::Entero(lineas, QStringLiteral("INVENTARIO")) == 0) {
            const TipoInsumo hijo = inventario.getSubInsumo(codigoLinea);
            // Any line counts here, whatever its type. If none of them is FIJO, the recursive call
            // returns the supply itself through its branch for products without fixed lines.
            Recordset tiene = Conexion().Consultar(QStringLiteral("SELECT producto FROM RZS WHERE IdProducto = ? LIMIT 1"),
                                                   {hijo.Codigo});
            if (!RstADO::RstFinDatos(tiene)) {
                // This quantity divides the amounts and costs below, and it is a different
                // record's from the one tested above.
                if (hijo.cantidad == 0)
                    cantidadCero(hijo.Codigo, Codigo);
                // Passing Codigo as the parent is what lets the call recognise a product that
                // lists itself.
                const QList<TipoInsumo> sub = explotar(hijo.Codigo, true, num, Codigo, cadena);
                for (qsizetype j = 0; j < sub.size(); ++j) {
                    // Gaps of the sub-list keep their place as gaps, so positions i + j stay
                    // aligned with it.
                    asegurar(resultado, i + j);
                    if (sub[j].Codigo.isEmpty())
                        continue;
                    TipoInsumo& r = resultado[i + j];
                    r.Codigo = sub[j].Codigo;
                    r.Nombre = sub[j].Nombre;
                    r.medida = sub[j].medida;
                    // Scales the sub-recipe to what this line uses: 200 of a supply, with num 0.5
                    // and a child quantity of 1, becomes 100. The cost is scaled by the same
                    // factor.
                    r.cantidad = sub[j].cantidad * num / hijo.cantidad;
                    r.Costo = sub[j].Costo * (num / hijo.cantidad);
                }
                i += sub.size();
                explotado = true;
            }
        }
        if (!explotado) {
            if (!codigoLinea.isEmpty()) {
                TipoInsumo& r = resultado[i];
                // Undoes the division above and gives back the recipe's amount: 0.25 x 1000 = 250.
                // Costo is therefore multiplied by that amount, not by the share.
                const double base = num * cantidadInsumo;
                r.Codigo = codigoLinea;
                r.cantidad = base;
                r.Costo = RstADO::Numero(lineas, QStringLiteral("COSTO")) * base;
                r.Nombre = RstADO::Texto(lineas, QStringLiteral("NOMBRE"));
                r.medida = lineas.Fields(QStringLiteral("MEDIDA")).IsNull() ? QStringLiteral("Unidad")
                                                                             : RstADO::Texto(lineas, QStringLiteral("MEDIDA"));
            }
            // Moves on even when the line had no code, which leaves an empty record in its slot.
            ++i;
        }
        lineas.MoveNext();
    }
    cadena.removeLast();
    return resultado;
}

// Recipe lines and items are matched by name, and the amount is converted through CONVERSION: a
// factor of 1000, a recipe amount of 2 and a CantidadMedida of 500 give 4. A line with no
// conversion row from its unit to the item's Medida is absent from the result.
QList<TipoInventar> DAO_Productos::getInsumosCompuesto(const QString& producto)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT I.Nombre AS NOMBRE, (C.Cantidad * R.cantidad / I.CantidadMedida) AS NUM "
                       "FROM INVENTAR AS I INNER JOIN (RZS AS R INNER JOIN CONVERSION AS C ON C.Unidad = R.medida) "
                       "ON I.Nombre = R.insumo WHERE C.Medida = I.Medida AND R.producto = ? AND R.tipo = 'FIJO'"),
        {producto});
    QList<TipoInventar> lista{TipoInventar{}};
    while (!rs.Eof()) {
        TipoInventar item;
        item.nombre = RstADO::Texto(rs, QStringLiteral("NOMBRE"));
        item.cantidad = RstADO::Numero(rs, QStringLiteral("NUM"));
        lista << item;
        rs.MoveNext();
    }
    return lista;
}

// RZS has a row for each recipe line, so the grouping is what gives a product name once.
Recordset DAO_Productos::ProductosCompuestosFiltro(const QString& producto)
{
    return Conexion().Consultar(QStringLiteral("SELECT R.producto AS PRODUCTO, 'UNIDAD' AS MEDID "
                                               "FROM RZS AS R INNER JOIN INVENTAR AS I ON I.Nombre = R.producto "
                                               "WHERE R.producto LIKE ? GROUP BY R.producto ORDER BY R.producto LIMIT 5"),
                                {QStringLiteral("*") + producto + QStringLiteral("*")});
}

// The aliases match, apart from upper and lower case, the headings in
// EdicionProducto::kCabecerasImportacion, which the price import looks up by name. The prices
// arrive as formatted text, not as numbers.
Recordset DAO_Productos::getDetalleProductosRs()
{
    return Conexion().Consultar(QStringLiteral(
        "SELECT CodigoAB AS CODIGOAB, NombreProducto AS \"Nombre Producto\", format(PrecioUnidad, 'Standard') AS Precio, "
        "P.Categoria AS CATEGORIA, Negocio AS NEGOCIO, format(Precio1, 'Standard') AS \"Precio 1\", "
        "format(Precio2, 'Standard') AS \"Precio 2\", format(Precio3, 'Standard') AS \"Precio 3\" FROM PRODUCTOS AS P"));
}

// In SQL a comparison with Null is not true, so a product with a Null category or name is left out
// as well.
Recordset DAO_Productos::listaProductoPrecioII(const QString&)
{
    return Conexion().Consultar(QStringLiteral("SELECT CodigoAB, NombreProducto, PrecioUnidad, Categoria, ImpX, ImpVr "
                                               "FROM PRODUCTOS WHERE Categoria <> 'NN' AND NombreProducto <> '*'"));
}

QList<QStringList> DAO_Productos::ListaClasificacionAB(const QString&)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Codigo, Nombre FROM PUAB ORDER BY Codigo"));
    if (RstADO::RstFinDatos(rs))
        return {QStringList{QString()}};
    // Row 0 is as wide as the others, so n categories give n + 1 rows and the first category is
    // row 1.
    QList<QStringList> filas{QStringList{QString(), QString()}};
    while (!rs.Eof()) {
        filas << QStringList{RstADO::Texto(rs, QStringLiteral("Codigo")), RstADO::Texto(rs, QStringLiteral("Nombre"))};
        rs.MoveNext();
    }
    return filas;
}

Recordset DAO_Productos::RecordSet()
{
    return Conexion().Consultar(
        QStringLiteral("SELECT * FROM PRODUCTOS WHERE PrecioUnidad <> 0 ORDER BY NombreProducto"));
}

// A row with a Null name falls to the ELSE and is not counted. The flag is set to true first and
// turned to false only in the catch, so the early return of 0 still counts as read.
qint16 DAO_Productos::cantidadProductosRegistrados(bool* leida)
{
    if (leida) *leida = true;
    try {
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT SUM(CASE WHEN NOT NombreProducto = '*' THEN 1 ELSE 0 END) AS numero FROM PRODUCTOS"));
        if (RstADO::RstFinDatos(rs))
            return 0;
        return qint16(RstADO::Entero(rs, QStringLiteral("numero")));
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                             QStringLiteral("Error dao_productos cantidad Productos Registrados"));
        if (leida) *leida = false;
        return 0;
    }
}

void DAO_Productos::getImagenProducto(const QString& nombre, QWidget* caja, const QVariant&)
{
    if (!caja)
        return;
    // A label drops its picture; another kind of widget gets the default palette back.
    auto limpiar = [caja] {
        if (auto* etiqueta = qobject_cast<QLabel*>(caja))
            etiqueta->clear();
        else
            caja->setPalette(QPalette());
    };
    try {
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Imagen FROM PRODUCTOS WHERE NombreProducto = ?"), {nombre});
        // Thrown only to reach the catch below, so an unknown name clears the box instead of
        // showing the default picture.
        if (RstADO::RstFinDatos(rs))
            throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Producto no encontrado"));
        QPixmap imagen;
        // The size is tested first, so decoding is tried only when there are bytes. A picture that
        // cannot be decoded gets the default one, like an empty field.
        if (rs.Fields(QStringLiteral("Imagen")).ActualSize() <= 0 ||
            !RstADO::CargarImagenStream(rs.Fields(QStringLiteral("Imagen")), imagen)) {
            imagen = QPixmap(Utilidades::RutaAplicacion() + QStringLiteral("/imagenes/productos/0.jpg"));
            // QPixmap reports a missing or unreadable file by being null, not by throwing, so the
            // error is raised by hand.
            if (imagen.isNull())
                throw vb::Error(vb::ErrFileNotFound, QStringLiteral("Sin imagen predeterminada"));
        }
        clasBackGround fondo;
        fondo.setForm(caja);
        fondo.setImagen(imagen);
        fondo.setScaleMargin(32);
        fondo.Refresh();
    } catch (const vb::Error&) {
        limpiar();
    }
}
