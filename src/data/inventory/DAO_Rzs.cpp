/*
 * Keeps the recipes of table RZS, where the text in tipo tells fixed lines, variable groups,
 * relations and composite rows apart. The recipe saves replace a whole set in one transaction:
 * they delete the old rows, insert the new ones and audit each, and the fixed and variable saves
 * also queue rows for the server through DAO_Comunicaciones. The first line of the list names the
 * set being replaced and can also ask for it to be just cleared. Line costs flow from
 * getRecetaCostos into ActualizarCostosReceta, which stores the totals through DAO_Inventar.
 * ValorReceta works only once explosionReceta has been filled.
 */
#include "DAO_Rzs.h"

#include "data/audit/DAO_Correcciones.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "DAO_Inventar.h"
#include "platform/ado/LecturaFilas.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QSet>
#include <algorithm>

namespace {

// Ids are bound and compared as decimal text, which lets comprobarCiclo match them against field
// values read as strings.
QString codigo(qint32 n)
{
    return QString::number(n);
}

// The recordset must already hold the row. The saves pass "E" with a row read before the delete
// and "A" with one read back after the insert.
void encolar(Recordset& rs, const QString& funcion)
{
    DAO_Comunicaciones().setComunicacion(rs, DAO_Comunicaciones::TablaRzs, funcion, DAO_Comunicaciones::kServidor);
}

// Records the new line's supply and quantity; the quantity it replaces is not looked up.
void auditar(const TipoLineaReceta& l, const QString& concepto)
{
    DAO_Correcciones().registrar(l.insumo, concepto, QStringLiteral("Rzs"), l.cantidad, QStringLiteral("0"),
                                 QStringLiteral("0"));
}

void avisar(const vb::Error& e, const QString& titulo)
{
    Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, titulo);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Saves
// ---------------------------------------------------------------------------------

// A fixed line of supply S closes a cycle when S, through the fixed recipes of the items
// it is made of (its own or its first presentation's), leads back to the product. A
// product listing itself directly is left to the explosion, which stops it there.
void DAO_Rzs::comprobarCiclo(const QList<TipoLineaReceta>& lineas)
{
    const QString producto = codigo(lineas.first().IdProducto);
    DAO_Inventar inventario;
    for (const TipoLineaReceta& l : lineas) {
        // A line without a supply name is not stored by the fixed save, so it cannot close a
        // cycle.
        if (l.insumo.isEmpty() || l.IdInsumo == lineas.first().IdProducto)
            continue;
        // Walks the recipes breadth first, starting afresh for each line. Saving product 10 with
        // supply 20, when 20 is made with 30 and 30 with 10, visits 20 and then 30, meets 10 and
        // throws.
        QStringList pendientes{codigo(l.IdInsumo)};
        QSet<QString> vistos;
        while (!pendientes.isEmpty()) {
            const QString actual = pendientes.takeFirst();
            // Supplies shared by several recipes, or cycles already stored among other products,
            // would otherwise be walked again and the loop might not end.
            if (vistos.contains(actual))
                continue;
            vistos.insert(actual);
            // Both codes are searched, because the recipe may hang from the supply itself or from
            // the presentation found here.
            const QString hijo = inventario.getSubInsumo(actual).Codigo;
            Recordset rs = Conexion().Consultar(
                QStringLiteral("SELECT IdInsumo FROM RZS WHERE tipo = 'FIJO' AND IdProducto IN (?, ?)"), {actual, hijo});
            while (!rs.Eof()) {
                const QString siguiente = rs.Fields(0).toString();
                if (siguiente == producto)
                    throw vb::Error(vb::ErrInvalidCall,
                                    QStringLiteral("La receta de %1 no se puede guardar: %2 ya lleva %1 en su receta.")
                                        .arg(lineas.first().producto, l.insumo),
                                    QStringLiteral("DAO_Rzs.GrabarRecetaFija"));
                pendientes << siguiente;
                rs.MoveNext();
            }
        }
    }
}

void DAO_Rzs::GrabarRecetaFija(const QList<TipoLineaReceta>& lineas)
{
    if (lineas.isEmpty())
        return;
    const QString producto = codigo(lineas.first().IdProducto);
    // Runs before anything is written, so a refused recipe leaves the stored one as it was. A
    // first line without a supply id only clears the recipe and needs no check.
    if (lineas.first().IdInsumo > 0)
        comprobarCiclo(lineas);
    EnTransaccion(Conexion(), [&] {
        // Has to be read before the DELETE, or there would be no row left to queue. One old row
        // stands for the whole recipe.
        Recordset viejo = Conexion().Consultar(
            QStringLiteral("SELECT * FROM RZS WHERE IdProducto = ? AND tipo = 'FIJO' LIMIT 1"), {producto});
        if (!RstADO::RstFinDatos(viejo))
            encolar(viejo, QStringLiteral("E"));
        Conexion().Ejecutar(QStringLiteral("DELETE FROM RZS WHERE IdProducto = ? AND tipo = 'FIJO'"), {producto});
        // Leaves the lambda, after the delete: a first line with IdInsumo 0 or less is how a
        // caller empties a fixed recipe.
        if (lineas.first().IdInsumo <= 0)
            return;
        for (const TipoLineaReceta& l : lineas) {
            if (l.insumo.isEmpty())
                continue;
            // The type comes from the line, while the delete above and the read below look for
            // 'FIJO'. Callers must fill tipo with that text, or the row is neither queued here nor
            // replaced by the next save.
            Conexion().Ejecutar(QStringLiteral("INSERT INTO RZS (IdInsumo, IdProducto, producto, insumo, medida, cantidad, "
                                               "tipo, Actualiza) VALUES (?, ?, ?, ?, ?, ?, ?, 'X')"),
                                {codigo(l.IdInsumo), codigo(l.IdProducto), l.producto, l.insumo, l.medida, l.cantidad, l.tipo});
            auditar(l, QStringLiteral("Modificacion Receta ") + l.producto);
            // Read back from the table so that what is queued is the stored row with all its
            // columns, not the line as it was passed.
            Recordset nuevo = Conexion().Consultar(
                QStringLiteral("SELECT * FROM RZS WHERE IdProducto = ? AND IdInsumo = ? AND tipo = 'FIJO' LIMIT 1"),
                {codigo(l.IdProducto), codigo(l.IdInsumo)});
            encolar(nuevo, QStringLiteral("A"));
        }
    });
}

// The costs are worked out after the save so that they see the new lines. Both steps open a
// transaction of their own inside this one, so EnTransaccion has to allow nesting. An empty list
// changes nothing and returns default totals.
TotalesReceta DAO_Rzs::GrabarRecetaFijaConCostos(const QList<TipoLineaReceta>& lineas)
{
    if (lineas.isEmpty())
        return {};
    return EnTransaccion(Conexion(), [&] {
        GrabarRecetaFija(lineas);
        return ActualizarCostosReceta(codigo(lineas.first().IdProducto));
    });
}

// Adds up the line costs and stores both totals on the product. Two units at 300 and half a unit
// at 1000 make a Costo of 600 + 500 = 1100. The parameter hides the helper codigo() here, so the
// helper cannot be called in this body.
TotalesReceta DAO_Rzs::ActualizarCostosReceta(const QString& codigo)
{
    return EnTransaccion(Conexion(), [&] {
        TotalesReceta t;
        for (const TipoLineaReceta& l : getRecetaCostos(codigo, false)) {
            t.Costo += l.Costo;
            t.CostoEstimado += l.CostoEstimado;
        }
        DAO_Inventar inventario;
        inventario.setCostoUEPS(t.Costo, codigo);
        inventario.setCostoEstimado(t.CostoEstimado, codigo);
        return t;
    });
}

// Replaces all the variable groups of the product together, since the delete takes every tipo that
// begins with VARIABLE. The list must therefore carry the groups that are to stay as well as the
// changed ones.
void DAO_Rzs::GrabarRecetaVariable(const QList<TipoLineaReceta>& lineas)
{
    if (lineas.isEmpty())
        return;
    const QString producto = codigo(lineas.first().IdProducto);
    EnTransaccion(Conexion(), [&] {
        Recordset viejo = Conexion().Consultar(
            QStringLiteral("SELECT * FROM RZS WHERE IdProducto = ? AND tipo LIKE 'VARIABLE%' LIMIT 1"), {producto});
        if (!RstADO::RstFinDatos(viejo))
            encolar(viejo, QStringLiteral("E"));
        Conexion().Ejecutar(QStringLiteral("DELETE FROM RZS WHERE tipo LIKE 'VARIABLE%' AND IdProducto = ?"), {producto});
        // Clearing is asked for here with an empty supply name in the first line, not with the id
        // as in the fixed save.
        if (lineas.first().insumo.isEmpty())
            return;
        // Reached only when there are lines to store; clearing the groups skips it.
        DAO_Inventar().RegistrarPreparacion(producto);
        for (const TipoLineaReceta& l : lineas) {
            // No line is skipped in this loop, so the caller must leave blank ones out. A line of
            // "VARIABLE 2" without a group name is stored with "VARIABLE 2" as its NombreGrupo.
            Conexion().Ejecutar(QStringLiteral("INSERT INTO RZS (IdProducto, IdInsumo, producto, insumo, medida, cantidad, "
                                               "tipo, NombreGrupo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                {codigo(l.IdProducto), codigo(l.IdInsumo), l.producto, l.insumo, l.medida, l.cantidad,
                                 l.tipo, l.NombreGrupo.isEmpty() ? l.tipo : l.NombreGrupo});
            auditar(l, QStringLiteral("Modificacion Receta Acompañamientos") + l.producto);
            Recordset nuevo = Conexion().Consultar(
                QStringLiteral("SELECT * FROM RZS WHERE IdProducto = ? AND IdInsumo = ? AND tipo LIKE 'VARIABLE%' LIMIT 1"),
                {codigo(l.IdProducto), codigo(l.IdInsumo)});
            encolar(nuevo, QStringLiteral("A"));
        }
    });
}

// Works from the other side than the recipe saves: the set belongs to one supply, and its lines
// name the products. The supply id comes from the first line, so all lines should share it. A
// single line with that id and no supply name clears the set, because the delete runs before blank
// lines are skipped.
void DAO_Rzs::GrabarRecetaRelacion(const QList<TipoLineaReceta>& lineas)
{
    if (lineas.isEmpty())
        return;
    EnTransaccion(Conexion(), [&] {
        Conexion().Ejecutar(QStringLiteral("DELETE FROM RZS WHERE IdInsumo = ? AND tipo = 'RELACION'"),
                            {codigo(lineas.first().IdInsumo)});
        for (const TipoLineaReceta& l : lineas) {
            if (l.insumo.isEmpty())
                continue;
            // The type is fixed in the statement, so the line's own tipo has no effect. Relations
            // are audited but not queued.
            Conexion().Ejecutar(QStringLiteral("INSERT INTO RZS (IdInsumo, IdProducto, producto, insumo, medida, cantidad, "
                                               "tipo, Actualiza) VALUES (?, ?, ?, ?, ?, ?, 'RELACION', 'X')"),
                                {codigo(l.IdInsumo), codigo(l.IdProducto), l.producto, l.insumo, l.medida, l.cantidad});
            auditar(l, QStringLiteral("Modificacion Receta ") + l.producto);
        }
    });
}

// ---------------------------------------------------------------------------------
// Composite rows
// ---------------------------------------------------------------------------------

QList<QStringList> DAO_Rzs::lista_producto_compuesto(const QString& producto)
{
    try {
        // Composite rows are found by product name, not by id, so the name has to match the stored
        // text.
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT insumo, cantidad FROM RZS WHERE producto = ? AND tipo = 'PRODUCTO' ORDER BY insumo"),
            {producto});
        // The shape of the answer tells the cases apart: one row with one blank cell when the
        // product has no composite rows, no rows at all after an error.
        if (RstADO::RstFinDatos(rs))
            return {QStringList{QString()}};
        // A row of two blank cells leads the list, so the data starts at index 1: two supplies
        // give three rows.
        QList<QStringList> filas{QStringList{QString(), QString()}};
        while (!rs.Eof()) {
            filas << QStringList{RstADO::Texto(rs, QStringLiteral("insumo")),
                                 vb::CStr(RstADO::Numero(rs, QStringLiteral("cantidad")))};
            rs.MoveNext();
        }
        return filas;
    } catch (const vb::Error& e) {
        avisar(e, QStringLiteral("Error dao_rzs lista_producto_compuesto"));
        return {};
    }
}

bool DAO_Rzs::registrar_proucto_compuesto(const QString& producto, const QString& insumo, const QString& cantidad)
{
    try {
        // Stores names only and leaves the two id columns out, so readers that search by
        // IdProducto or IdInsumo do not find these rows. A numeric text is bound as a number, any
        // other text as it stands.
        Conexion().Ejecutar(QStringLiteral("INSERT INTO RZS (producto, insumo, cantidad, tipo) VALUES (?, ?, ?, 'PRODUCTO')"),
                            {producto, insumo, vb::IsNumeric(cantidad) ? QVariant(vb::CDbl(cantidad)) : QVariant(cantidad)});
        return true;
    } catch (const vb::Error& e) {
        avisar(e, QStringLiteral("Error dao_rzs lista_producto_compuesto"));
        return false;
    }
}

bool DAO_Rzs::EliminarProductoCompuesto(const QString& producto, const QString& insumo)
{
    try {
        Conexion().Ejecutar(QStringLiteral("DELETE FROM RZS WHERE producto = ? AND insumo = ?"), {producto, insumo});
        // Means that the statement ran without error; it is also true when no row matched.
        return true;
    } catch (const vb::Error& e) {
        avisar(e, QStringLiteral("Error dao_rzs EliminarProductoCompuesto"));
        return false;
    }
}

// Gives each product that uses the item a copy of the item's own recipe lines. With 2 such
// products and 3 lines it inserts 6 rows. Existing rows stay, and each run adds its copies to
// them. Nothing happens when the item is not used anywhere or has no lines.
void DAO_Rzs::correccionInventario(const QString& nombre)
{
    Recordset usuarios = Conexion().Consultar(QStringLiteral("SELECT producto FROM RZS WHERE insumo = ?"), {nombre});
    Recordset propias = Conexion().Consultar(QStringLiteral("SELECT * FROM RZS WHERE producto = ?"), {nombre});
    if (RstADO::RstFinDatos(usuarios) || RstADO::RstFinDatos(propias))
        return;
    EnTransaccion(Conexion(), [&] {
        while (!usuarios.Eof()) {
            // The inner recordset is at its end after each product; without the rewind only the
            // first product would receive the lines.
            propias.MoveFirst();
            while (!propias.Eof()) {
                // Medida, cantidad and tipo are copied unchanged: the quantity is not scaled by
                // how much of the item the product uses. The ids are not filled in.
                Conexion().Ejecutar(
                    QStringLiteral("INSERT INTO RZS (producto, insumo, medida, cantidad, tipo) VALUES (?, ?, ?, ?, ?)"),
                    {usuarios.Fields(QStringLiteral("producto")).Value(), propias.Fields(QStringLiteral("insumo")).Value(),
                     propias.Fields(QStringLiteral("medida")).Value(), propias.Fields(QStringLiteral("cantidad")).Value(),
                     propias.Fields(QStringLiteral("tipo")).Value()});
                propias.MoveNext();
            }
            usuarios.MoveNext();
        }
    });
}

// ---------------------------------------------------------------------------------
// Readers
// ---------------------------------------------------------------------------------

QList<TipoLineaReceta> DAO_Rzs::getRecetaCostos(const QString& codigo, bool sinCostos)
{
    // Reads RZS alone, so the supply name is the one saved with the recipe, lines whose supply is
    // no longer in INSUMOS still appear, and the cost fields keep their defaults.
    if (sinCostos) {
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM RZS WHERE tipo = 'FIJO' AND IdProducto = ?"),
                                            {codigo});
        return LecturaFilas::AlMenosUna<TipoLineaReceta>(rs, [](const Recordset& r) {
            TipoLineaReceta l;
            l.IdProducto = RstADO::Entero(r, QStringLiteral("IdProducto"));
            l.IdInsumo = RstADO::Entero(r, QStringLiteral("IdInsumo"));
            l.insumo = RstADO::Texto(r, QStringLiteral("insumo"));
            l.medida = RstADO::Texto(r, QStringLiteral("medida"));
            l.cantidad = RstADO::Numero(r, QStringLiteral("cantidad"));
            return l;
        });
    }
    // The costs are the supply's current unit costs times the line's quantity, and the name is the
    // current one. The inner join drops lines whose supply is not in INSUMOS, so they add nothing
    // to the totals of ActualizarCostosReceta.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT I.Codigo AS CODIGO, I.Nombre AS NOMBRE, R.IdProducto AS IDPRODUCTO, R.cantidad AS CANTIDAD, "
                       "R.medida AS MEDIDA, (I.CostoEstimado * R.cantidad) AS COSTOESTIMADO, "
                       "(I.Costo * R.cantidad) AS COSTO "
                       "FROM RZS AS R INNER JOIN INSUMOS AS I ON I.Codigo = R.IdInsumo "
                       "WHERE R.tipo = 'FIJO' AND R.IdProducto = ?"),
        {codigo});
    return LecturaFilas::AlMenosUna<TipoLineaReceta>(rs, [](const Recordset& r) {
        TipoLineaReceta l;
        l.IdProducto = RstADO::Entero(r, QStringLiteral("IDPRODUCTO"));
        l.IdInsumo = RstADO::Entero(r, QStringLiteral("CODIGO"));
        l.insumo = RstADO::Texto(r, QStringLiteral("NOMBRE"));
        l.Costo = RstADO::Numero(r, QStringLiteral("COSTO"));
        l.CostoEstimado = RstADO::Numero(r, QStringLiteral("COSTOESTIMADO"));
        l.medida = RstADO::Texto(r, QStringLiteral("MEDIDA"));
        l.cantidad = RstADO::Numero(r, QStringLiteral("CANTIDAD"));
        return l;
    });
}

// The reverse of getRecetaCostos: the code is matched as the supply, and each line names a product
// whose fixed recipe uses it.
QList<TipoLineaReceta> DAO_Rzs::getProductosDeInsumo(const QString& codigo)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM RZS WHERE tipo = 'FIJO' AND IdInsumo = ?"), {codigo});
    return LecturaFilas::AlMenosUna<TipoLineaReceta>(rs, [](const Recordset& r) {
        TipoLineaReceta l;
        l.IdProducto = RstADO::Entero(r, QStringLiteral("IdProducto"));
        l.IdInsumo = RstADO::Entero(r, QStringLiteral("IdInsumo"));
        l.insumo = RstADO::Texto(r, QStringLiteral("insumo"));
        l.producto = RstADO::Texto(r, QStringLiteral("producto"));
        l.medida = RstADO::Texto(r, QStringLiteral("medida"));
        l.cantidad = RstADO::Numero(r, QStringLiteral("cantidad"));
        return l;
    });
}

namespace {

// The lines of a reader of getDetalleReceta's columns.
QList<TipoLineaReceta> LineasDetalle(Recordset& rs)
{
    // Fields are read by alias, so every query handed to this reader must provide these names.
    // Costo is not filled, although the queries return a COSTO column; only the estimated cost is
    // taken.
    return LecturaFilas::Todas<TipoLineaReceta>(rs, [](const Recordset& r) {
        TipoLineaReceta l;
        l.IdInsumo = RstADO::Entero(r, QStringLiteral("IDINSUMO"));
        l.insumo = RstADO::Texto(r, QStringLiteral("NOMBRE"));
        l.medida = RstADO::Texto(r, QStringLiteral("RMED"));
        l.cantidad = RstADO::Numero(r, QStringLiteral("CANT"));
        l.CostoEstimado = RstADO::Numero(r, QStringLiteral("COSTOESTIMADO"));
        l.tipo = RstADO::Texto(r, QStringLiteral("Tip"));
        l.NombreGrupo = RstADO::Texto(r, QStringLiteral("NOMBREGRUPO"));
        l.Actualiza = RstADO::Texto(r, QStringLiteral("ACTUALIZA"));
        l.Empaque = RstADO::Texto(r, QStringLiteral("EMPAQUE"));
        return l;
    });
}

}  // namespace

// An empty tipo asks for all the variable groups, not for lines of every type; fixed lines come
// only with "FIJO". Groups are ordered as text here, so "VARIABLE 10" comes before "VARIABLE 9",
// unlike in getGruposProducto.
QList<TipoLineaReceta> DAO_Rzs::getDetalleReceta(const QString& codigo, const QString& tipo)
{
    Recordset rs;
    const QString columnas = QStringLiteral(
        "SELECT R.IdInsumo AS IDINSUMO, I.Nombre AS NOMBRE, R.tipo AS Tip, R.cantidad AS CANT, I.Costo AS COSTO, "
        "I.CostoEstimado AS COSTOESTIMADO, R.medida AS RMED, I.medida AS IMED, R.NombreGrupo AS NOMBREGRUPO, "
        "R.Actualiza AS ACTUALIZA, I.Empaque AS EMPAQUE "
        "FROM RZS AS R INNER JOIN INSUMOS AS I ON I.Codigo = R.IdInsumo ");
    // In this mode both parameters are ignored: the raw materials of INSUMOS are presented as if
    // they were fixed recipe lines, with constants for the columns that only RZS has.
    if (gModoFuncionamiento == 3)
        rs = Conexion().Consultar(
            QStringLiteral("SELECT Codigo AS IDINSUMO, Nombre AS NOMBRE, 'FIJO' AS Tip, cantidad AS CANT, Costo AS COSTO, "
                           "CostoEstimado AS COSTOESTIMADO, medida AS RMED, 'Unidad' AS IMED, 'ok' AS NOMBREGRUPO, "
                           "'X' AS ACTUALIZA, Empaque AS EMPAQUE FROM INSUMOS WHERE Categoria = 'Materia Prima' "
                           "ORDER BY Nombre"));
    else if (!tipo.isEmpty())
        rs = Conexion().Consultar(columnas + QStringLiteral("WHERE R.IdProducto = ? AND R.tipo = ? ORDER BY R.tipo, I.Nombre"),
                                  {codigo, tipo});
    else
        rs = Conexion().Consultar(
            columnas + QStringLiteral("WHERE R.IdProducto = ? AND R.tipo LIKE 'VARIABLE%' ORDER BY R.tipo, I.Nombre"), {codigo});
    // The list ends with an empty line, rows or not.
    QList<TipoLineaReceta> lineas = LineasDetalle(rs);
    lineas << TipoLineaReceta{};
    return lineas;
}

// Returns just the lines found, without the closing empty line of getDetalleReceta. The query sets
// no order because the sort below decides it.
QList<TipoLineaReceta> DAO_Rzs::getGruposProducto(const QString& codigo)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT R.IdInsumo AS IDINSUMO, I.Nombre AS NOMBRE, R.tipo AS Tip, R.cantidad AS CANT, "
                       "I.Costo AS COSTO, I.CostoEstimado AS COSTOESTIMADO, R.medida AS RMED, I.medida AS IMED, "
                       "R.NombreGrupo AS NOMBREGRUPO, R.Actualiza AS ACTUALIZA, I.Empaque AS EMPAQUE "
                       "FROM RZS AS R INNER JOIN INSUMOS AS I ON I.Codigo = R.IdInsumo "
                       "WHERE R.IdProducto = ? AND R.tipo LIKE 'VARIABLE%'"),
        {codigo});
    QList<TipoLineaReceta> lineas = LineasDetalle(rs);
    // "VARIABLE 10" after "VARIABLE 9": the group number, not the text, orders the groups.
    auto numero = [](const TipoLineaReceta& l) { return l.tipo.mid(9).trimmed().toInt(); };
    // The number starts after the 9 characters of "VARIABLE ", so "VARIABLE 10" gives 10. A type
    // without a readable number gives 0 and goes first.
    std::stable_sort(lineas.begin(), lineas.end(), [&](const TipoLineaReceta& a, const TipoLineaReceta& b) {
        const int na = numero(a), nb = numero(b);
        if (na != nb)
            return na < nb;
        // Within a group the names are compared without regard to case; equal names keep the order
        // in which they were read.
        return a.insumo.toUpper() < b.insumo.toUpper();
    });
    return lineas;
}

// Gathers the rows of each product into one entry, which relies on the query's order by
// IdProducto: the same product on separated rows would give two entries. Entry 0 is always blank,
// so products start at index 1.
QList<TipoProductoVariable> DAO_Rzs::getProductosVariables()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdProducto, tipo FROM RZS WHERE tipo LIKE 'VARIABLE%' GROUP BY IdProducto, tipo "
                       "ORDER BY IdProducto, tipo"));
    // Rows (5, VARIABLE 1), (5, VARIABLE 2) and (8, VARIABLE 1) give blank, 5 with two types, 8
    // with one, and a blank at the end: 3 rows + 1 = 4 entries.
    QList<TipoProductoVariable> entradas{TipoProductoVariable{}};
    while (!rs.Eof()) {
        const QString producto = RstADO::Texto(rs, QStringLiteral("IdProducto"));
        // A row without a product makes no entry but still counts in RecordCount, so it ends up as
        // one more blank at the end.
        if (producto.isEmpty()) {
            rs.MoveNext();
            continue;
        }
        if (entradas.size() == 1 || entradas.last().IdProducto != producto)
            entradas << TipoProductoVariable{producto, {}};
        entradas.last().Tipos << RstADO::Texto(rs, QStringLiteral("tipo"));
        rs.MoveNext();
    }
    // One entry per row read, those after the last product empty.
    while (entradas.size() < rs.RecordCount() + 1)
        entradas << TipoProductoVariable{};
    return entradas;
}

// Ordered by product only; the order of the lines within a product is not fixed.
Recordset DAO_Rzs::getAllRs()
{
    return Conexion().Consultar(QStringLiteral("SELECT * FROM RZS ORDER BY IdProducto"));
}

// The value is the sum of the costs of the exploded supplies: 1200 and 300 give 1500. The
// explosion comes through a slot that must be filled before the first call, otherwise this throws.
double DAO_Rzs::ValorReceta(const QString& codigo)
{
    if (!explosionReceta)
        throw vb::Error(vb::ErrObjectNotSet, vb::ErrorDescription(vb::ErrObjectNotSet), QStringLiteral("DAO_Rzs.ValorReceta"));
    const QList<TipoInsumo> insumos = explosionReceta(codigo);
    // A first element without a name means that the explosion found nothing, just like an empty
    // list; the item's own cost is then used.
    if (!insumos.isEmpty() && !insumos.first().Nombre.isEmpty()) {
        double total = 0;
        for (const TipoInsumo& i : insumos)
            total += i.Costo;
        return total;
    }
    return DAO_Inventar().getInsumo(codigo, false).Costo;
}
