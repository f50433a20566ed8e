/*
 * Saves, deletes and imports catalogue items, keeping the supply, the product row, the group and
 * recipe lines and the presentations in step inside one EnTransaccion block. Saving validates
 * first, then writes the supply before the product because a new item's code comes from the
 * supply, and only then the lines that hang on that code. Presentations go last, as they start
 * from the supply as the earlier steps left it. Deleting empties the item's own lines through the
 * same helpers before removing its rows. Helpers that answer false are turned into vb::Error, so
 * that a failed step leaves the block by exception.
 */
#include "EdicionProducto.h"

#include "DAO_Productos.h"
#include "foundation/RstADO.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_Rzs.h"
#include "platform/vb/VB.h"

namespace {

const QString kFuente = QStringLiteral("EdicionProducto");

// Used inside the transaction blocks to turn a false result into an exception; merely returning
// would let the block end normally.
[[noreturn]] void Fallo(const QString& texto)
{
    throw vb::Error(vb::ErrInvalidCall, texto, kFuente);
}

// A list's text, with the prompt standing for nothing chosen.
QString SinPrompt(const QString& texto, const QString& enSuLugar)
{
    // The trimmed copy serves only for the comparison: a chosen text comes back with its blanks,
    // while blanks alone or the prompt give the substitute.
    const QString t = texto.trimmed();
    return (t.isEmpty() || t == EdicionProducto::kSeleccione) ? enSuLugar : texto;
}

// Accepts only the characters 0 to 9, so a sign, a blank or a decimal mark fails, and so does an
// empty text. Length is not limited here.
bool SoloDigitos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

// Compared letter for letter in SinPrompt, so a list that shows another prompt would have it taken
// as a real choice.
const QString EdicionProducto::kSeleccione = QStringLiteral("Seleccione Uno");

// The import reads its cells under these same names, building the last three from "Precio %1"; a
// heading renamed here must be renamed there too.
const QStringList EdicionProducto::kCabecerasImportacion = {
    QStringLiteral("CodigoAB"), QStringLiteral("Nombre Producto"), QStringLiteral("Precio"),
    QStringLiteral("Categoria"), QStringLiteral("Negocio"),        QStringLiteral("Precio 1"),
    QStringLiteral("Precio 2"), QStringLiteral("Precio 3")};

// Gives the first reason found, or an empty text when the data can be saved. It writes nothing,
// and Grabar runs it before opening its transaction.
QString EdicionProducto::Comprobar(const DatosProductoEditor& d)
{
    if (d.Nombre.trimmed().isEmpty())
        return QStringLiteral("Debe escribir un nombr de producto");
    if (!(d.Vendo || d.Compro || d.Cuento || d.Preparo))
        return QStringLiteral(
            "Debe seleccionar una caracteristica para el insumo (Lo compro, Lo vendo , Lo cuento o Lo preparo)");
    // Only a new item has its name looked up, since an existing one saved under its own name would
    // find itself. For a new item Codigo holds the chosen category's code, which is why a code
    // that is not all digits means that no category was chosen.
    if (EsNuevo(d.Codigo)) {
        QString nombre = d.Nombre;
        if (!DAO_Inventar().getInsumoNombre(nombre, false).Nombre.isEmpty())
            return QStringLiteral("El nombre del producto ya esta registrado");
        if (!SoloDigitos(d.Codigo))
            return QStringLiteral("Debe seleccionar la categoria del insumo");
    }
    // Area and category belong to the product row, so an item that is not sold may leave them at
    // the prompt.
    if (d.Vendo) {
        if (SinPrompt(d.Area, QString()).isEmpty())
            return QStringLiteral("Debe seleccionar el area de preparacion del producto");
        if (SinPrompt(d.Categoria, QString()).isEmpty())
            return QStringLiteral("Debe seleccionar la categoria del producto");
    }
    return QString();
}

// Uses the cost stored for each supply at the time of the call: 2 units at 1500 and 0.5 at 800
// give 3400.
double EdicionProducto::CostoReceta(const QList<TipoLineaReceta>& receta)
{
    DAO_Inventar inventario;
    double total = 0;
    for (const TipoLineaReceta& l : receta)
        total += inventario.getInsumo(QString::number(l.IdInsumo), false).Costo * l.cantidad;
    return total;
}

// Returns the code the item ended up with, which for a new item is not the one in d. Errors from
// any step pass to the caller.
QString EdicionProducto::Grabar(const DatosProductoEditor& d)
{
    const QString motivo = Comprobar(d);
    if (!motivo.isEmpty())
        Fallo(motivo);

    return EnTransaccion(Conexion(), [&] {
        DAO_Inventar inventario;
        DAO_Productos productos;
        // Decided once from d.Codigo, because codigo is replaced by the assigned code further
        // down.
        const bool nuevo = EsNuevo(d.Codigo);
        const QString medida = SinPrompt(d.Medida, QStringLiteral("Unidad"));
        QString codigo = d.Codigo;

        TipoInsumo insumo;
        TipoProducto producto;
        if (nuevo) {
            // For a new item this is the category under which setNuevoInsumo assigns the code.
            insumo.CodigoPuab = d.Codigo;
            insumo.Nombre = d.Nombre.toUpper();
            producto.NombreProducto = insumo.Nombre;
            producto.CodigoPuab = d.Codigo.toInt();
        } else {
            // The stored records are loaded and then overwritten field by field, so values the
            // editor does not carry survive the write.
            insumo = inventario.getInsumo(codigo, false);
            if (insumo.Nombre.isEmpty())
                Fallo(QStringLiteral("El insumo %1 ya no existe").arg(codigo));
            producto = productos.getProducto(codigo);
            insumo.Nombre = d.Nombre;
            producto.NombreProducto = d.Vendo ? d.Nombre : QString();
        }
        insumo.Categoria = d.Compro ? QStringLiteral("Materia Prima") : QStringLiteral("Producto Terminado");
        // A new item that is not bought is measured in "Unidad" whatever was chosen; an existing
        // one takes the chosen measure.
        insumo.medida = (nuevo && !d.Compro) ? QStringLiteral("Unidad") : medida;
        // A negative ListaInventario, such as -1, becomes 0. The value matters beyond this record:
        // the recipe explosion opens up supplies with Inventario 0 and takes the others as they
        // are.
        insumo.Inventario = d.Cuento ? qMax<qint16>(0, d.ListaInventario) : 0;
        // An existing item that is no longer counted keeps the limits it had.
        if (d.Cuento) {
            insumo.Stock = d.StockMin;
            insumo.StockMx = d.StockMax;
        } else if (nuevo) {
            insumo.Stock = 0;
            insumo.StockMx = 0;
        }
        if (d.Vendo) {
            producto.PrecioUnidad = d.Precio;
            producto.Negocio = d.Area;
            producto.Categoria = d.Categoria;
            // Outside "Comun" the tax code is stored as 0 even if the editor still holds one.
            const qint16 impuesto = gRegimen == QStringLiteral("Comun") ? d.Impuesto : 0;
            producto.ImpX = impuesto;
            producto.ImpXVenta = impuesto;
            for (int i = 0; i < 3; ++i)
                producto.Precio[i] = d.Precios[i];
            producto.CodigoBarras = d.CodigoBarras;
        }

        if (nuevo) {
            // The supply goes first because it yields the code; the product is then stored under
            // that same code.
            codigo = QString::number(inventario.setNuevoInsumo(insumo));
            producto.CodigoAB = codigo;
            // Only "Lo vendo" makes a product row; a price left in the box does not.
            if (d.Vendo && d.Precio > 0)
                productos.setNuevoProducto(producto, d.RutaImagen);
        } else {
            if (!inventario.setModificarInsumo(insumo, false))
                Fallo(QStringLiteral("No se pudo modificar el insumo %1").arg(codigo));
            // Whether a product row exists and whether the item is sold decide the step: a row no
            // longer sold is deleted but its supply stays, a sold item without a row is added, a
            // sold item with one is changed, and otherwise nothing is done.
            const bool esProducto = productos.getProductoConImpuesto(codigo).RecordCount() > 0;
            if (!d.Vendo) {
                if (esProducto && !productos.Eliminar(codigo, false))
                    Fallo(QStringLiteral("No se pudo retirar el producto %1 de la venta").arg(codigo));
            } else if (!esProducto) {
                // The price test applies only to adding a row; a product that already exists can
                // be changed to price 0.
                if (d.Precio > 0) {
                    // getProducto answers a missing code with CodigoAB "0", so the real code has
                    // to be put back before adding.
                    producto.CodigoAB = codigo;
                    producto.NombreProducto = d.Nombre;
                    productos.setNuevoProducto(producto, d.RutaImagen);
                }
            } else if (!productos.setModificarProducto(producto, d.RutaImagen)) {
                Fallo(QStringLiteral("No se pudo modificar el producto %1").arg(codigo));
            }
        }

        // Groups come before the recipe: grabarGrupos validates the code, and grabarReceta narrows
        // it without a test of its own.
        grabarGrupos(codigo, d.Nombre, d.Grupos);
        grabarReceta(d, codigo);
        if (d.Presentacion)
            grabarPresentaciones(d, codigo);
        return codigo;
    });
}

// Takes the list by value because it stamps the item's id and name on each line. An empty list is
// still written, as one line, so that groups removed in the editor also go from the table.
void EdicionProducto::grabarGrupos(const QString& codigo, const QString& nombre, QList<TipoLineaReceta> grupos)
{
    const qint64 id = DAO_Inventar::CodigoEntero(codigo);
    // Has to precede the casts to qint32, which would cut a larger number down to another item's
    // id.
    DAO_Inventar::ValidarCodigo(id);
    if (grupos.isEmpty()) {
        // One line naming no supply: every group of the item goes and none comes.
        TipoLineaReceta vacia;
        vacia.IdProducto = qint32(id);
        vacia.IdInsumo = qint32(id);
        vacia.producto = codigo;
        grupos << vacia;
    } else {
        for (TipoLineaReceta& l : grupos) {
            l.IdProducto = qint32(id);
            l.producto = nombre;
        }
    }
    DAO_Rzs().GrabarRecetaVariable(grupos);
}

// Replaces the fixed recipe, and for a prepared item also sets the stored cost, which becomes 0
// when no line remains. The cost of an item that is not prepared is left alone.
void EdicionProducto::grabarReceta(const DatosProductoEditor& d, const QString& codigo)
{
    const qint32 id = qint32(DAO_Inventar::CodigoEntero(codigo));
    QList<TipoLineaReceta> lineas;
    if (d.Preparo) {
        // The first line without a supply ends the recipe: with lines A, empty, B only A is
        // stored.
        for (TipoLineaReceta l : d.Receta) {
            if (l.insumo.isEmpty())
                break;
            l.IdProducto = id;
            l.producto = d.Nombre;
            // The recipe explosion reads only lines of this type.
            l.tipo = QStringLiteral("FIJO");
            lineas << l;
        }
    }
    // Also reached when the item is not prepared, even if d still holds recipe lines: the single
    // line without a supply stands for an empty recipe.
    if (lineas.isEmpty()) {
        TipoLineaReceta vacia;
        vacia.IdProducto = id;
        vacia.producto = d.Nombre;
        lineas << vacia;
    }
    DAO_Rzs().GrabarRecetaFija(lineas);
    // The stored cost is the recipe's at this moment, not a total shown earlier.
    if (d.Preparo)
        DAO_Inventar().setCostoUEPS(lineas.first().IdInsumo > 0 ? CostoReceta(lineas) : 0, codigo);
}

// Rebuilds the supply's list of presentations from the editor's rows and writes it together with
// the supply.
void EdicionProducto::grabarPresentaciones(const DatosProductoEditor& d, const QString& codigo)
{
    DAO_Inventar inventario;
    // Read again: the earlier steps set the cost, the product mark and the creation values.
    TipoInsumo insumo = inventario.getInsumo(codigo, false);
    insumo.SubInsumos.clear();
    for (const TipoSubInsumo& fila : d.Presentaciones) {
        // Rows without a name are not handed on, even if they carry a code.
        if (fila.Nombre.trimmed().isEmpty())
            continue;
        // Set inside the loop, so an item becomes its own parent only when it has at least one
        // named presentation.
        insumo.Padre = codigo;
        const TipoInsumo existente =
            fila.Codigo.isEmpty() ? TipoInsumo{} : inventario.getInsumo(fila.Codigo, false);
        // A presentation already stored keeps its own Inventario, tipo and Categoria; a new one,
        // or one whose code is no longer found, takes them from the item.
        const TipoInsumo& origen = existente.Nombre.isEmpty() ? insumo : existente;
        TipoSubInsumo p;
        p.Codigo = fila.Codigo;
        p.Nombre = fila.Nombre.toUpper();
        p.Inventario = origen.Inventario;
        p.tipo = origen.tipo;
        p.Categoria = origen.Categoria;
        p.Padre = codigo;
        p.medida = QStringLiteral("Unidad");
        p.cantidad = fila.cantidad;
        // An amount that is not a number stops the whole save, not just this row.
        if (!vb::IsNumeric(p.cantidad))
            Fallo(QStringLiteral("La cantidad de la presentacion %1 no es un numero").arg(p.Nombre));
        insumo.SubInsumos << p;
    }
    // Recipe amounts are divided by this quantity in the explosion, so with 1 a recipe amount of
    // 250 stays 250.
    insumo.cantidad = 1;
    if (!inventario.setModificarInsumo(insumo, true))
        Fallo(QStringLiteral("No se pudieron grabar las presentaciones de %1").arg(codigo));
}

// True when getUsoHoy reports use or when another product's lines name the supply. The item's own
// lines are left out of the count because Eliminar clears them itself.
bool EdicionProducto::EnUso(const QString& codigo)
{
    if (DAO_Inventar().getUsoHoy(codigo))
        return true;
    // Another product's recipe or group that names the supply would be left pointing at
    // nothing.
    Recordset otros = Conexion().Consultar(
        QStringLiteral("SELECT COUNT(*) FROM RZS WHERE IdInsumo = ? AND IdProducto <> ?"), {codigo, codigo});
    // COUNT gives one row even when nothing matches, so the field can be read without testing for
    // the end.
    return otros.Fields(0).toLong() > 0;
}

// Tells the two refusals apart by its result, with nothing written in either case; a failure
// during the deletion is raised as vb::Error.
EdicionProducto::ResultadoEliminar EdicionProducto::Eliminar(const QString& codigo)
{
    DAO_Inventar inventario;
    if (EsNuevo(codigo) || inventario.getInsumo(codigo, false).Nombre.isEmpty())
        return ResultadoEliminar::NoExiste;
    if (EnUso(codigo))
        return ResultadoEliminar::EnUso;

    EnTransaccion(Conexion(), [&] {
        // Carries only the code, so grabarReceta finds no lines and writes its empty recipe.
        DatosProductoEditor sinLineas;
        sinLineas.Codigo = codigo;
        grabarGrupos(codigo, QString(), {});
        grabarReceta(sinLineas, codigo);
        DAO_Productos productos;
        // A product's deletion with true takes the supply with it, so EliminarInsumo is called
        // only for an item that has no product row.
        if (productos.getProductoConImpuesto(codigo).RecordCount() > 0) {
            if (!productos.Eliminar(codigo, true))
                Fallo(QStringLiteral("No se pudo eliminar el producto %1").arg(codigo));
        } else {
            inventario.EliminarInsumo(codigo);
        }
    });
    return ResultadoEliminar::Eliminado;
}

// Gives the first heading missing, or an empty text when all are there. With no recordset at all
// it names the first one, "CodigoAB".
QString EdicionProducto::CabeceraFaltante(const ado::Recordset& filas)
{
    for (const QString& c : kCabecerasImportacion)
        if (filas.isNothing() || !filas.HasField(c))
            return c;
    return QString();
}

// Point and comma both count as the decimal mark: "12,5" and "12.5" give 12.5, and "1.234" gives
// 1.234. With two marks, as in "1.234,50", the text is refused. A negative number is accepted
// here, and valor is left untouched on failure.
bool EdicionProducto::LeerPrecio(const QString& texto, double& valor)
{
    QString t = texto.trimmed();
    t.replace(u'.', u',');
    if (t.isEmpty() || t.count(u',') > 1)
        return false;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        valor = v;
    return ok;
}

// Returns how many products were added or changed. Skipped rows and rows refused for a negative
// price do not stop the import, while an error in any row ends it and leaves the block by
// exception.
int EdicionProducto::ImportarListaPrecios(ado::Recordset& filas, const std::function<void(int)>& avance,
                                          QStringList* rechazadas)
{
    // Checked before the row count, so a sheet without rows still has to have the right headings.
    const QString falta = CabeceraFaltante(filas);
    if (!falta.isEmpty())
        Fallo(QStringLiteral("El archivo no tiene la columna \"%1\"").arg(falta));
    if (filas.RecordCount() == 0)
        return 0;
    return EnTransaccion(Conexion(), [&] {
        DAO_Productos productos;
        int hechos = 0;
        int n = 0;
        filas.MoveFirst();
        while (!filas.Eof()) {
            // Counts rows read, including those skipped, because the messages derive the sheet's
            // row number from it.
            ++n;
            const QString codigo = filas.Fields(QStringLiteral("CodigoAB")).toString().trimmed();
            const QString nombre = filas.Fields(QStringLiteral("Nombre Producto")).toString().trimmed();
            const QString categoria = filas.Fields(QStringLiteral("Categoria")).toString();
            const QString negocio = filas.Fields(QStringLiteral("Negocio")).toString();
            double precio = 0;
            const bool hayPrecio = LeerPrecio(filas.Fields(QStringLiteral("Precio")).toString(), precio);
            std::array<double, 3> listas{};
            // Separates a blank or unreadable cell from a real 0: for an existing product the
            // first keeps the stored price and the second replaces it.
            std::array<bool, 3> hayLista{};
            for (int i = 0; i < 3; ++i)
                hayLista[i] =
                    LeerPrecio(filas.Fields(QStringLiteral("Precio %1").arg(i + 1)).toString(), listas[i]);
            // A negative price would lower every bill of the product: the row is refused.
            bool negativo = hayPrecio && precio < 0;
            for (int i = 0; i < 3; ++i)
                negativo = negativo || (hayLista[i] && listas[i] < 0);
            try {
                // A row whose code is not all digits, or that has no category, is passed over
                // without a message.
                if (SoloDigitos(codigo) && !categoria.isEmpty()) {
                    TipoProducto p = productos.getProducto(codigo);
                    // Judged by the name, because a missing code comes back with CodigoAB "0"
                    // rather than empty.
                    const bool existe = !p.NombreProducto.isEmpty();
                    // Only a row that would have been written is reported; an unknown code without
                    // a name is skipped even with a negative price.
                    if (negativo && (existe || !nombre.isEmpty())) {
                        if (rechazadas)
                            rechazadas->append(QStringLiteral("Fila %1 del archivo (codigo %2): el precio no puede ser "
                                                              "negativo; la fila no se importo")
                                                   .arg(n + 7)
                                                   .arg(codigo));
                    } else if (!existe && !nombre.isEmpty()) {
                        TipoProducto nuevo;
                        nuevo.NombreProducto = nombre;
                        nuevo.CodigoAB = codigo;
                        // The category is the leading part of the code: with
                        // gDigitosSubCategoriaInv at 4, code 110203 gives 1102.
                        nuevo.CodigoPuab = codigo.left(gDigitosSubCategoriaInv).toInt();
                        nuevo.PrecioUnidad = hayPrecio ? precio : 0;
                        nuevo.Negocio = negocio;
                        nuevo.Categoria = categoria;
                        for (int i = 0; i < 3; ++i)
                            nuevo.Precio[i] = hayLista[i] ? listas[i] : 0;
                        productos.setNuevoProducto(nuevo, QString());
                        ++hechos;
                    } else if (existe) {
                        // A blank name keeps the stored one, but Negocio is overwritten even when
                        // its cell is blank.
                        if (!nombre.isEmpty())
                            p.NombreProducto = nombre;
                        if (hayPrecio)
                            p.PrecioUnidad = precio;
                        p.Categoria = categoria;
                        p.Negocio = negocio;
                        for (int i = 0; i < 3; ++i)
                            if (hayLista[i])
                                p.Precio[i] = listas[i];
                        // False means the product has no supply; raising it here sends it through
                        // the catch below, which adds the row number.
                        if (!productos.setModificarProducto(p, QString()))
                            Fallo(QStringLiteral("El producto %1 no tiene insumo").arg(codigo));
                        ++hechos;
                    }
                }
            } catch (const vb::Error& e) {
                // Sheet rows start at 8 below the seven header rows.
                throw vb::Error(e.Number(),
                                QStringLiteral("Error en la fila %1 del archivo (codigo %2): %3")
                                    .arg(n + 7)
                                    .arg(codigo, e.Description()),
                                kFuente);
            }
            // Called for skipped and refused rows too, so progress reaches the last row, and while
            // the transaction is still open.
            if (avance)
                avance(n);
            filas.MoveNext();
        }
        return hechos;
    });
}
