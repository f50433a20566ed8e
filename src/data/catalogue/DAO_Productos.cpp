/*
 * Reads, prices, lists and writes the products (table PRODUCTOS), and keeps their stock items and
 * the outgoing queue in step. Reads turn rows into TipoProducto; under the "Comun" regime they
 * join the tax row of XX0100 through kUnionImpuesto to work out the tax held in a price.
 * CargarListaProductosVenta fills the shared gProductosVenta and gCuantasListasPrecio. Creating,
 * changing and removing a product each run in one transaction and queue the row from inside it.
 * RegistrarFuentesListas installs the functions through which other classes reach these reads, so
 * it has to run before they are used.
 */
#include "DAO_Productos.h"

#include "data/audit/DAO_Correcciones.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Dialecto.h"
#include "foundation/FuentesListas.h"
#include "foundation/RstADO.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_PUCAB.h"
#include "data/inventory/DAO_Rzs.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QFile>
#include <QHash>
#include <cmath>

namespace {

// Joins a product to its tax row by name: ImpX 2 looks for 'Impuesto2', and Null counts as 1. The
// statement around it must use the aliases P for PRODUCTOS and X for XX0100.
const QString kUnionImpuesto = QStringLiteral("X.Nombre = 'Impuesto' || COALESCE(P.ImpX, 1)");

// gRegimen is read on each call, so a change of the setting counts from the next query on.
bool regimenComun()
{
    return gRegimen == QLatin1String("Comun");
}

// Lets a price column that holds Null or text that is no number count as 0, instead of stopping a
// read halfway with a conversion error.
double numero(const QVariant& v)
{
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
}

// Brings a price to currency precision (four decimals).
double moneda(double v)
{
    // Scales up, rounds to a whole number and scales back: 10000 / 3 becomes 3333.3333. Halves go
    // away from zero, as std::round does.
    return std::round(v * 10000.0) / 10000.0;
}

// The category of a code into the record; a code whose prefix names no category is
// reported and left without one.
void clasificacion(TipoProducto& p)
{
    // The text has the form "<code> | <name>". For "41 | Bebidas" the cut is at 2, so the code is
    // the first two characters and the name starts at 5, past the three-character separator.
    const QString texto = DAO_PUCAB().getCodigoPadre(p.CodigoAB);
    const qsizetype corte = texto.indexOf(QStringLiteral(" | "));
    if (texto.isEmpty() || corte < 0) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Error en la codificacion del producto"), ui::vbOKOnly,
                                             gNombreEstablecimiento);
        // CodigoPuab and NombrePuab keep their defaults and the caller goes on, so a badly coded
        // product costs a message and not the whole read.
        return;
    }
    p.CodigoPuab = vb::CLng(texto.left(corte));
    p.NombrePuab = texto.mid(corte + 3);
}

// Used by getAllNombresRs and getAllRs, which report the error here and then return a default
// Recordset instead of throwing.
void avisoListas(const vb::Error& e)
{
    Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                         QStringLiteral("Error dao_productos lista_productos"));
}

// Walks from the current row to the end. No rows give an empty list, which several callers replace
// with a placeholder of one element.
QStringList columna(Recordset rs, int indice = 0)
{
    QStringList lista;
    while (!rs.Eof()) {
        lista << rs.Fields(indice).toString();
        rs.MoveNext();
    }
    return lista;
}

// New and changed products are queued with "A", removed ones with "E". The callers do this inside
// their transaction, after the row is written or before it is deleted.
void encolar(Recordset& rs, const QString& funcion)
{
    DAO_Comunicaciones().setComunicacion(rs, DAO_Comunicaciones::TablaProductos, funcion,
                                         DAO_Comunicaciones::kServidor);
}

// The picture file's bytes into the product's row, read straight from the file.
void guardarImagen(const QString& codigo, const QString& ruta)
{
    QFile archivo(ruta);
    // Throwing makes the surrounding transaction undo the product write too, so a wrong path
    // leaves no half-saved product.
    if (!archivo.open(QIODevice::ReadOnly))
        throw vb::Error(53, QStringLiteral("No se encontró el archivo de imagen %1").arg(ruta),
                        QStringLiteral("DAO_Productos"));
    const QByteArray bytes = archivo.readAll();
    // An empty file leaves the Imagen column as it was.
    if (bytes.isEmpty())
        return;
    Conexion().Ejecutar(QStringLiteral("UPDATE PRODUCTOS SET Imagen = ? WHERE CodigoAB = ?"), {bytes, codigo});
}

}  // namespace

// ---------------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------------

Recordset DAO_Productos::getProductoConImpuesto(const QString& CodigoAB)
{
    // The LEFT JOIN keeps a product whose tax code has no row in XX0100; its X columns are then
    // Null. Eliminar takes an empty result to mean that the product does not exist, which an INNER
    // JOIN would make untrue.
    if (regimenComun())
        return Conexion().Consultar(
            QStringLiteral("SELECT P.*, X.* FROM PRODUCTOS AS P LEFT JOIN XX0100 AS X ON ") + kUnionImpuesto +
                QStringLiteral(" WHERE P.CodigoAB = ?"),
            {CodigoAB});
    return Conexion().Consultar(QStringLiteral("SELECT * FROM PRODUCTOS WHERE CodigoAB = ?"), {CodigoAB});
}

// Loads the product's own columns first, then, under "Comun", runs a second query for the tax row
// from which base price and tax are worked out. An unknown code is no error: it comes back with
// CodigoAB and Descripcion "0".
TipoProducto DAO_Productos::getProducto(const QString& CodigoAB)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM PRODUCTOS WHERE CodigoAB = ?"), {CodigoAB});
    TipoProducto p;
    if (RstADO::RstFinDatos(rs)) {
        p.CodigoAB = QStringLiteral("0");
        p.Descripcion = QStringLiteral("0");
        return p;
    }
    p.Categoria = RstADO::Texto(rs, QStringLiteral("Categoria"));
    p.Negocio = RstADO::Texto(rs, QStringLiteral("Negocio"));
    p.NombreProducto = RstADO::Texto(rs, QStringLiteral("NombreProducto"));
    const QVariant impx = rs.Fields(QStringLiteral("ImpX")).Value();
    // Null reads as 1, the same default that kUnionImpuesto applies in SQL.
    p.ImpX = impx.isNull() ? 1 : qint16(vb::CLng(impx));
    p.ImpVr = 0;
    p.CodigoAB = RstADO::Texto(rs, QStringLiteral("CodigoAB"));
    clasificacion(p);
    p.TieneImagen = RstADO::CargarImagenStream(rs.Fields(QStringLiteral("Imagen")), p.Imagen);
    p.CodigoBarras = RstADO::Texto(rs, QStringLiteral("CodigoBarras"));
    // One empty entry stands for "no groups"; CargarListaProductosVenta puts in the real ones.
    p.TiposGrupo = QStringList{QString()};
    // The array counts from 0 and the columns from 1, so Precio[0] is Precio1.
    for (int i = 0; i < 9; ++i)
        p.Precio[i] = numero(rs.Fields(QStringLiteral("Precio%1").arg(i + 1)).Value());
    p.PrecioUnidad = numero(rs.Fields(QStringLiteral("PrecioUnidad")).Value());
    const QVariant precio1 = rs.Fields(QStringLiteral("Precio1")).Value();

    if (regimenComun()) {
        Recordset x = Conexion().Consultar(
            QStringLiteral("SELECT X.Descripcion AS Descripcion, X.Vr AS Vr, P.ImpVr AS ImpVr, COALESCE(P.ImpX, 1) AS ImpX "
                           "FROM PRODUCTOS AS P INNER JOIN XX0100 AS X ON ") +
                kUnionImpuesto + QStringLiteral(" WHERE P.CodigoAB = ?"),
            {CodigoAB});
        if (RstADO::RstFinDatos(x))
            return p;  // the tax code names no tax row: no tax and no base price
        const double vr = numero(x.Fields(QStringLiteral("Vr")).Value());
        p.ImpX = qint16(vb::CLng(x.Fields(QStringLiteral("ImpX")).Value()));
        // Descripcion carries the text of the tax row, not one of the product.
        p.Descripcion = RstADO::Texto(x, QStringLiteral("Descripcion"));
        if (gModoFuncionamiento == 4) {
            // In mode 4 the tax is added to PrecioUnidad and Precio1 acts as a multiplier: 1000 at
            // 19 gives 1190, and a Precio1 of 3 makes it 3570 before RedondearValor.
            p.PrecioBase = p.PrecioUnidad * (100 + vr) / 100;
            if (p.Precio[0] > 0)
                p.PrecioBase = Utilidades::RedondearValor(p.PrecioBase * p.Precio[0], false);
            // Takes the tax back out of the finished price: 3570 * 19 / 119 = 570. Without a
            // positive rate the amount stored with the product is used.
            p.ImpVr = vr > 0 ? p.PrecioBase * vr / (100 + vr) : RstADO::Numero(x, QStringLiteral("ImpVr"));
        } else {
            // Sunday reads list 1, Monday list 2 ... Saturday list 7; lists 8 and 9 never.
            p.PrecioBase = p.PrecioUnidad;
            // PrecioUnidad stands as the base price when there is no valid business date or the
            // day's list holds 0.
            if (gFechaTrabajo.isValid()) {
                const int dia = gFechaTrabajo.dayOfWeek() % 7 + 1;
                if (p.Precio[dia - 1] != 0)
                    p.PrecioBase = p.Precio[dia - 1];
            }
            if (vr > 0) {
                // Outside mode 4 the prices already contain the tax: 11900 at 19 holds 1900. The
                // tax of each list price goes into ImpPrecio under the list's own index.
                p.ImpVr = p.PrecioUnidad * vr / (100 + vr);
                for (int i = 0; i < 9; ++i)
                    p.ImpPrecio[i] = p.Precio[i] * vr / (100 + vr);
            }
        }
        return p;
    }
    // Reached only outside "Comun", where ImpVr stays 0.
    if (gModoFuncionamiento == 4) {
        // A missing or zero Precio1 divides by 1.
        const double divisor = numero(precio1) != 0 ? numero(precio1) : 1.0;
        // A PrecioUnidad of 10000 with a Precio1 of 4 gives 2500.
        p.PrecioBase = moneda(p.PrecioUnidad / divisor);
    } else {
        p.PrecioBase = moneda(p.PrecioUnidad);
    }
    return p;
}

// The bar code only yields the product code; getProducto does the rest. An unknown bar code
// returns a default TipoProducto, without the "0" in CodigoAB that getProducto uses for "not
// found". If several products share the bar code, the first row returned is taken, in no set
// order.
TipoProducto DAO_Productos::getCodigoBarras(const QString& codigo)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT CodigoAB FROM PRODUCTOS WHERE CodigoBarras = ?"), {codigo});
    if (RstADO::RstFinDatos(rs))
        return TipoProducto{};
    return getProducto(RstADO::Texto(rs, QStringLiteral("CodigoAB")));
}

// Ignores case, and leaves the upper-cased name in the caller's `nombre`. Price lists, base price,
// bar code and picture are not loaded. Under "Comun" the INNER JOIN makes a product without a tax
// row count as not found, whereas getProducto still returns it.
TipoProducto DAO_Productos::getProductoNombre(QString& nombre)
{
    nombre = nombre.toUpper();
    const bool comun = regimenComun();
    Recordset rs = comun ? Conexion().Consultar(QStringLiteral("SELECT P.*, X.Vr AS Vr, X.Descripcion AS Descripcion "
                                                               "FROM PRODUCTOS AS P INNER JOIN XX0100 AS X ON ") +
                                                    kUnionImpuesto + QStringLiteral(" WHERE upper(P.NombreProducto) = ?"),
                                                {nombre})
                         : Conexion().Consultar(QStringLiteral("SELECT * FROM PRODUCTOS WHERE upper(NombreProducto) = ?"),
                                                {nombre});
    TipoProducto p;
    if (RstADO::RstFinDatos(rs)) {
        p.CodigoAB = QStringLiteral("0");
        return p;
    }
    p.Categoria = RstADO::Texto(rs, QStringLiteral("Categoria"));
    p.Negocio = RstADO::Texto(rs, QStringLiteral("Negocio"));
    p.NombreProducto = RstADO::Texto(rs, QStringLiteral("NombreProducto"));
    p.PrecioUnidad = numero(rs.Fields(QStringLiteral("PrecioUnidad")).Value());
    const QVariant impx = rs.Fields(QStringLiteral("ImpX")).Value();
    // Null means tax code 1 only where the tax join applies, otherwise 0.
    p.ImpX = impx.isNull() ? qint16(comun ? 1 : 0) : qint16(vb::CLng(impx));
    const QString codigo = RstADO::Texto(rs, QStringLiteral("CodigoAB"));
    // An empty stored code becomes "0", the same mark as for a name that was not found.
    p.CodigoAB = codigo.isEmpty() ? QStringLiteral("0") : codigo;
    if (comun) {
        const double vr = numero(rs.Fields(QStringLiteral("Vr")).Value());
        p.ImpVr = vr > 0 ? p.PrecioUnidad * vr / (100 + vr) : vr;
        p.Descripcion = RstADO::Texto(rs, QStringLiteral("Descripcion"));
    }
    clasificacion(p);
    return p;
}

// ---------------------------------------------------------------------------------
// Products for sale
// ---------------------------------------------------------------------------------

void DAO_Productos::CargarListaProductosVenta()
{
    // The order matters: getListaProductosVentaRs sets gCuantasListasPrecio to 0, so the count has
    // to be taken after it.
    gProductosVenta = getListaProductosVentaRs();
    gCuantasListasPrecio = getCuantasListasPrecio();
    const QList<TipoProductoVariable> variables = DAO_Rzs().getProductosVariables();
    QHash<QString, QStringList> grupos;
    // The first entry with a product's code supplies its groups. Without the contains test a later
    // entry of the same code would replace it, because insert overwrites.
    for (const TipoProductoVariable& v : variables)
        if (!v.IdProducto.isEmpty() && !grupos.contains(v.IdProducto))
            grupos.insert(v.IdProducto, v.Tipos);
    for (TipoProducto& p : gProductosVenta)
        p.TiposGrupo = grupos.value(p.CodigoAB, QStringList{QString()});
}

// Builds the sale list with one query. Under "Comun" the INNER JOIN leaves out a product whose tax
// row is missing. PrecioBase is plain PrecioUnidad here; the list of the day and the arithmetic of
// mode 4 are applied in getProducto.
QList<TipoProducto> DAO_Productos::getListaProductosVentaRs()
{
    gCuantasListasPrecio = 0;
    const bool comun = regimenComun();
    const QString precios = QStringLiteral("Precio1, Precio2, Precio3, Precio4, Precio5, Precio6, Precio7, Precio8, Precio9 ");
    // The CASE keeps a PrecioUnidad that is not numeric away from cdbl; such a product counts as
    // price 0 and is left out. A Null category is left out as well, since comparing Null with 'NN'
    // is not true.
    const QString donde = QStringLiteral(
        "WHERE P.Categoria <> 'NN' AND CASE WHEN isnumeric(P.PrecioUnidad) = 1 THEN cdbl(P.PrecioUnidad) ELSE 0 END > 0 "
        "ORDER BY P.NombreProducto");
    const QString sql =
        comun ? QStringLiteral("SELECT P.PrecioUnidad, P.NombreProducto, P.CodigoAB, P.Negocio, P.Categoria, P.Imagen, "
                               "P.Bloquear, P.ImpX, P.ImpVr, X.Vr, X.Descripcion, ") +
                    precios + QStringLiteral("FROM PRODUCTOS AS P INNER JOIN XX0100 AS X ON ") + kUnionImpuesto +
                    QStringLiteral(" ") + donde
              : QStringLiteral("SELECT P.PrecioUnidad, P.NombreProducto, P.CodigoAB, P.Negocio, P.Categoria, P.Imagen, "
                               "P.Bloquear, P.ImpX, ") +
                    precios + QStringLiteral("FROM PRODUCTOS AS P ") + donde;
    Recordset rs = Conexion().Consultar(sql);
    QList<TipoProducto> lista;
    while (!rs.Eof()) {
        TipoProducto p;
        p.NombreProducto = RstADO::Texto(rs, QStringLiteral("NombreProducto"));
        p.PrecioUnidad = numero(rs.Fields(QStringLiteral("PrecioUnidad")).Value());
        p.PrecioBase = p.PrecioUnidad;
        p.Negocio = RstADO::Texto(rs, QStringLiteral("Negocio"));
        p.Categoria = RstADO::Texto(rs, QStringLiteral("Categoria"));
        p.CodigoAB = RstADO::Texto(rs, QStringLiteral("CodigoAB"));
        for (int i = 0; i < 9; ++i)
            p.Precio[i] = numero(rs.Fields(QStringLiteral("Precio%1").arg(i + 1)).Value());
        if (comun) {
            const double vr = numero(rs.Fields(QStringLiteral("Vr")).Value());
            // Tax contained in the price: 10800 at 8 gives 10800 * 8 / 108 = 800; a rate of 0
            // gives 0.
            p.ImpVr = p.PrecioUnidad * vr / (100 + vr);
            p.Descripcion = RstADO::Texto(rs, QStringLiteral("Descripcion"));
            // The same amount reached by subtraction: 11900 - 11900 / 1.19 = 1900.
            for (int i = 0; i < 9; ++i)
                p.ImpPrecio[i] = p.Precio[i] - p.Precio[i] / (1 + vr / 100);
        }
        p.ImpVrVenta = p.ImpVr;
        p.ImpXVenta = qint16(RstADO::Entero(rs, QStringLiteral("ImpX")));
        // Here a number other than 0 blocks, while getProductosCategoriaBloqueados looks for
        // exactly 1, the value BloqueoCatalogo writes.
        p.Bloquear = numero(rs.Fields(QStringLiteral("Bloquear")).Value()) != 0;
        p.TieneImagen = RstADO::CargarImagenStream(rs.Fields(QStringLiteral("Imagen")), p.Imagen);
        p.TiposGrupo = QStringList{QString()};
        lista << p;
        rs.MoveNext();
    }
    // One default product stands for an empty list, so gProductosVenta has an element 0 after
    // loading even with nothing on sale.
    if (lista.isEmpty())
        lista << TipoProducto{};
    return lista;
}

// Counts which of the first three lists have a sum above 0. It is a count and not the number of
// the last list in use: prices in lists 1 and 3 alone give 2. An empty table gives Null sums,
// which numero reads as 0. A database error is shown and answers 0.
qint16 DAO_Productos::getCuantasListasPrecio()
{
    try {
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT sum(Precio1) AS p1, sum(Precio2) AS p2, sum(Precio3) AS p3 FROM PRODUCTOS"));
        qint16 cuantas = 0;
        if (!RstADO::RstFinDatos(rs))
            for (int i = 0; i < 3; ++i)
                if (numero(rs.Fields(i).Value()) > 0)
                    ++cuantas;
        return cuantas;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(
            QStringLiteral("Error %1 (%2) in procedure getCuantasListasPrecio of Módulo de clase DAO_Productos")
                .arg(e.Number())
                .arg(e.Description()));
        return 0;
    }
}

// Joins two cases: products whose recipe rows name an ingredient with a total of 0 or less, where
// one such ingredient is enough, and products listed under their own code with such a total. UNION
// drops codes found by both. With none the list holds one empty text.
QStringList DAO_Productos::getProductosAgotados()
{
    QStringList codigos = columna(Conexion().Consultar(QStringLiteral(
        "SELECT R.IdProducto FROM RZS AS R INNER JOIN INSUMOSAGOTADOS AS I ON I.CODIGO = R.IdInsumo WHERE I.TOTAL <= 0 "
        "UNION SELECT P.CodigoAB FROM PRODUCTOS AS P INNER JOIN INSUMOSAGOTADOS AS I ON I.CODIGO = P.CodigoAB "
        "WHERE I.TOTAL <= 0")));
    if (codigos.isEmpty())
        codigos << QString();
    return codigos;
}

// With no blocked product the list holds "0", not the empty text getProductosAgotados uses, so
// callers have to test for the right placeholder.
QStringList DAO_Productos::getProductosCategoriaBloqueados(const QString& Categora)
{
    QStringList codigos = columna(Conexion().Consultar(
        QStringLiteral("SELECT CodigoAB FROM PRODUCTOS WHERE Bloquear = 1 AND Categoria = ?"), {Categora}));
    if (codigos.isEmpty())
        codigos << QStringLiteral("0");
    return codigos;
}

// Returns blocked and unblocked products alike, with their mark. An empty filter or "TODAS" covers
// all categories but 'NN', ordered by category only; a single category comes ordered by product
// name.
Recordset DAO_Productos::ProductosBloqueados(const QString& Filtro)
{
    if (Filtro.isEmpty() || Filtro == QLatin1String("TODAS"))
        return Conexion().Consultar(QStringLiteral(
            "SELECT Categoria, NombreProducto, bloquear FROM PRODUCTOS WHERE Categoria <> 'NN' ORDER BY Categoria"));
    return Conexion().Consultar(QStringLiteral("SELECT Categoria, NombreProducto, bloquear FROM PRODUCTOS "
                                               "WHERE Categoria = ? AND Categoria <> 'NN' ORDER BY NombreProducto"),
                                {Filtro});
}

// ---------------------------------------------------------------------------------
// Preferences
// ---------------------------------------------------------------------------------

QStringList DAO_Productos::getPreferencias(const QString& producto, const QString& Categoria)
{
    // Products and categories share the Categoria column as owners, hence the two comparisons. A
    // note held by both the product and its category is listed twice.
    QStringList lista = columna(Conexion().Consultar(
        QStringLiteral("SELECT Preferencia FROM PREFERENCIASX WHERE Categoria = ? OR Categoria = ? ORDER BY Preferencia"),
        {producto, Categoria}));
    if (lista.isEmpty())
        lista << QString();
    return lista;
}

// The same result as getPreferencias under a second name.
QStringList DAO_Productos::preferencias(const QString& producto, const QString& Categoria)
{
    return getPreferencias(producto, Categoria);
}

// Does not look for an equal note first. If the table refuses the row, the answer is false, as for
// other database errors, and the cause is not passed on.
bool DAO_Productos::setPreferencia(const QString& CategoriaoProducto, const QString& preferencia)
{
    try {
        Conexion().Ejecutar(QStringLiteral("INSERT INTO PREFERENCIASX (Categoria, Preferencia) VALUES (?, ?)"),
                            {CategoriaoProducto, preferencia});
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// True means that the statement ran, even if no note matched owner and text.
bool DAO_Productos::EliminarPreferencia(const QString& CategoriaoProducto, const QString& preferencia)
{
    try {
        Conexion().Ejecutar(QStringLiteral("DELETE FROM PREFERENCIASX WHERE Categoria = ? AND Preferencia = ?"),
                            {CategoriaoProducto, preferencia});
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// ---------------------------------------------------------------------------------
// Lists and searches
// ---------------------------------------------------------------------------------

Recordset DAO_Productos::getAllNombresRs()
{
    try {
        // Rows named exactly '*' are left out here and in the lists below; with = the star is a
        // plain character, not a wildcard.
        return Conexion().Consultar(QStringLiteral(
            "SELECT CodigoAB AS codigoab, NombreProducto FROM PRODUCTOS WHERE NOT NombreProducto = '*' "
            "ORDER BY NombreProducto"));
    } catch (const vb::Error& e) {
        avisoListas(e);
        return Recordset();
    }
}

// Gives only the statement: the caller runs it and binds the LIKE pattern, wildcards included, to
// its one parameter. The INNER JOIN leaves out products without a stock item, and at most 20 rows
// come back.
QString DAO_Productos::getBuscarProductosSql()
{
    // Joining text with Null gives Null, so without COALESCE a product with no bar code would
    // never match. The CASE avoids a division by a Precio1 of 0.
    return QStringLiteral(
        "SELECT P.CodigoAB AS codigoab, P.NombreProducto, I.medida AS MEDIDA, "
        "format(P.PrecioUnidad / CASE WHEN P.Precio1 = 0 THEN 1 ELSE P.Precio1 END, 'CURRENCY') AS Precio "
        "FROM PRODUCTOS AS P INNER JOIN INSUMOS AS I ON I.Codigo = P.CodigoAB "
        "WHERE P.NombreProducto || COALESCE(P.CodigoBarras, '') LIKE ? AND NOT P.NombreProducto = '*' "
        "ORDER BY P.NombreProducto LIMIT 20");
}

// Whole rows in no set order. RegistrarFuentesListas also installs this as the product source of
// DAO_Comunicaciones.
Recordset DAO_Productos::getAllRs()
{
    try {
        return Conexion().Consultar(QStringLiteral("SELECT * FROM PRODUCTOS WHERE NOT NombreProducto = '*'"));
    } catch (const vb::Error& e) {
        avisoListas(e);
        return Recordset();
    }
}

// Finds names that contain `texto` anywhere and fills only name, unit price and code. A `cantidad`
// below 1 sets no limit. With no match the list holds one default product.
QList<TipoProducto> DAO_Productos::getListaNombrePrecio(const QString& texto, qint16 cantidad)
{
    QString sql = QStringLiteral("SELECT NombreProducto, PrecioUnidad, CodigoAB FROM PRODUCTOS "
                                 "WHERE NombreProducto LIKE ? AND NOT NombreProducto = '*' ORDER BY NombreProducto");
    if (cantidad >= 1)
        sql += QStringLiteral(" LIMIT %1").arg(cantidad);
    Recordset rs = Conexion().Consultar(sql, {QStringLiteral("*") + texto + QStringLiteral("*")});
    QList<TipoProducto> lista;
    while (!rs.Eof()) {
        TipoProducto p;
        p.NombreProducto = RstADO::Texto(rs, QStringLiteral("NombreProducto"));
        p.PrecioUnidad = numero(rs.Fields(QStringLiteral("PrecioUnidad")).Value());
        p.CodigoAB = RstADO::Texto(rs, QStringLiteral("CodigoAB"));
        lista << p;
        rs.MoveNext();
    }
    if (lista.isEmpty())
        lista << TipoProducto{};
    return lista;
}

// The lists below are ordered by name (an area without a name first), on either engine:
// a GROUP BY alone leaves the order to the engine.
QStringList DAO_Productos::lista_negocio()
{
    // The result opens with an empty entry; products with a Null area add a second one right after
    // it.
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT Negocio FROM PRODUCTOS WHERE NOT NombreProducto = '*' GROUP BY Negocio ORDER BY Negocio NULLS FIRST"));
    return QStringList{QString()} + columna(rs);
}

// The group is the part of a category up to '>': "BEBIDAS > FRIAS" gives "BEBIDAS >", and dropping
// two characters leaves "BEBIDAS". This relies on one space before the '>'. "OTROS" heads the list
// for the categories without '>'; when no category has a group, the answer is one empty entry
// without "OTROS".
QStringList DAO_Productos::getGrupos()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT substr(Categoria, 1, instr(Categoria, '>')) AS GRUPO FROM PRODUCTOS "
        "WHERE NOT NombreProducto = '*' AND NOT Categoria = '' AND NOT Categoria = 'NN' AND Categoria LIKE '*>*' "
        "GROUP BY substr(Categoria, 1, instr(Categoria, '>')) ORDER BY GRUPO"));
    if (RstADO::RstFinDatos(rs))
        return {QString()};
    QStringList lista{QStringLiteral("OTROS")};
    while (!rs.Eof()) {
        const QString grupo = rs.Fields(0).toString();
        lista << grupo.left(grupo.size() - 2).trimmed();
        rs.MoveNext();
    }
    return lista;
}

// Takes the names getGrupos gives. "OTROS" asks for categories without '>', an empty group for all
// of them, and another name for those that begin with it and " >": "BEBIDAS" finds "BEBIDAS >
// FRIAS" but not "BEBIDAS CALIENTES > TE". Database errors reach the caller.
QStringList DAO_Productos::Categorias(const QString& grupo)
{
    QString sql = QStringLiteral("SELECT Categoria FROM PRODUCTOS "
                                 "WHERE NOT NombreProducto = '*' AND NOT Categoria = '' AND NOT Categoria = 'NN' ");
    QVariantList parametros;
    if (grupo == QLatin1String("OTROS")) {
        sql += QStringLiteral("AND NOT Categoria LIKE '*>*' ");
    } else if (!grupo.isEmpty()) {
        sql += QStringLiteral("AND Categoria LIKE ? ");
        parametros.append(grupo + QStringLiteral(" >*"));
    }
    sql += QStringLiteral("GROUP BY Categoria ORDER BY Categoria");
    QStringList lista = columna(Conexion().Consultar(sql, parametros));
    if (lista.isEmpty())
        lista.append(QString());
    return lista;
}

// Categorias for callers that must not see an exception: an error is shown and answered with one
// empty entry, the same result as for no categories.
QStringList DAO_Productos::getCategorias(const QString& grupo)
{
    try {
        return Categorias(grupo);
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                             QStringLiteral("Error dao_productos lista categoria"));
        return {QString()};
    }
}

// ---------------------------------------------------------------------------------
// Writes
// ---------------------------------------------------------------------------------

qint64 DAO_Productos::setNuevoProducto(TipoProducto& producto, const QString& rutaImagen)
{
    // The steps below change the code, so they work on a copy. The caller's record receives the
    // final code only after the transaction has succeeded and stays untouched when it throws.
    TipoProducto trabajo = producto;
    const qint64 codigo = EnTransaccion(Conexion(), [&] {
        DAO_Inventar inventario;
        // A code exactly as long as the prefix is taken as a prefix and exchanged for a new code:
        // with a length of 4, "1405" is replaced and "140512" is kept.
        if (!trabajo.CodigoAB.isEmpty() && trabajo.CodigoAB.size() == gLongitudPrefijoInv)
            trabajo.CodigoAB = QString::number(inventario.NuevoCodigo(trabajo.CodigoAB));
        // A code that cannot be one is refused, naming it, before anything is written (an
        // empty code or "0" asks the supply for a new one).
        if (!trabajo.CodigoAB.isEmpty() && trabajo.CodigoAB != QLatin1String("0"))
            DAO_Inventar::ValidarCodigo(DAO_Inventar::CodigoEntero(trabajo.CodigoAB));
        // A non-empty name is the sign that a stock item with this code exists. That item is then
        // turned into a product; otherwise a new one is created.
        TipoInsumo insumo = inventario.getInsumo(trabajo.CodigoAB, false);
        const QString nombre = trabajo.NombreProducto.toUpper();
        if (!insumo.Nombre.isEmpty()) {
            insumo.Nombre = nombre;
            insumo.EsProducto = true;
            if (gModoFuncionamiento == 4) {
                insumo.Costo = trabajo.PrecioUnidad;
                insumo.Inventario = inventario.getCodigoInvetario(trabajo.Categoria);
            }
            inventario.setModificarInsumo(insumo, false);
        } else {
            insumo.Codigo = trabajo.CodigoAB;
            insumo.Nombre = nombre;
            insumo.EsProducto = true;
            insumo.CodigoPuab = QString::number(trabajo.CodigoPuab);
            insumo.Categoria = QStringLiteral("Producto Terminado");
            insumo.medida = QStringLiteral("Unidad");
            // Product and stock item share one code, so the code given to the new item has to be
            // taken over before the INSERT.
            trabajo.CodigoAB = QString::number(inventario.setNuevoInsumo(insumo));
        }
        const QString negocio = trabajo.Negocio.trimmed().isEmpty() ? QStringLiteral("COCINA") : trabajo.Negocio;
        // A 0 would make kUnionImpuesto look for 'Impuesto0', because its COALESCE replaces Null
        // only.
        const qint16 impx = (regimenComun() && trabajo.ImpX == 0) ? qint16(1) : trabajo.ImpX;
        // Values are bound by position: these eight and then Precio1 to Precio9 fill the seventeen
        // marks of the statement. A column added there needs its value at the same place here.
        QVariantList valores{trabajo.Categoria.trimmed(), negocio, Utilidades::Recortar(nombre, 200),
                             trabajo.PrecioUnidad, trabajo.CodigoAB, impx, trabajo.ImpVr, trabajo.CodigoBarras};
        for (double precio : trabajo.Precio)
            valores << precio;
        Conexion().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (Categoria, Negocio, NombreProducto, PrecioUnidad, "
                                           "CodigoAB, ImpX, ImpVr, CodigoBarras, Precio1, Precio2, Precio3, Precio4, "
                                           "Precio5, Precio6, Precio7, Precio8, Precio9, Bloquear, Actualiza) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'X')"),
                            valores);
        // The picture is stored by an UPDATE on the code, so the row must exist first; it comes
        // before the row is read back, so that the queued row includes it.
        if (!rutaImagen.isEmpty())
            guardarImagen(trabajo.CodigoAB, rutaImagen);
        Recordset fila = getProductoConImpuesto(trabajo.CodigoAB);
        DAO_Correcciones().registrar(trabajo.CodigoAB + QStringLiteral(" - ") + nombre, QStringLiteral("Nuevo Producto"),
                                     QStringLiteral("Productos"), 1, QStringLiteral("0"), QStringLiteral("0"));
        encolar(fila, QStringLiteral("A"));
        return DAO_Inventar::CodigoEntero(trabajo.CodigoAB);
    });
    producto.CodigoAB = trabajo.CodigoAB;
    return codigo;
}

// Renames the stock item together with the product. False, with nothing written, when no stock
// item has the code. Only Precio1 to Precio3 are written; Precio4 to Precio9 and the block mark
// keep their stored values.
bool DAO_Productos::setModificarProducto(const TipoProducto& producto, const QString& rutaImagen)
{
    return EnTransaccion(Conexion(), [&] {
        DAO_Inventar inventario;
        TipoInsumo insumo = inventario.getInsumo(producto.CodigoAB, true);
        if (insumo.Nombre.isEmpty())
            return false;
        insumo.Nombre = producto.NombreProducto.toUpper();
        inventario.setModificarInsumo(insumo, false);
        // An empty category or area is stored as empty text.
        Conexion().Ejecutar(
            QStringLiteral("UPDATE PRODUCTOS SET Categoria = ?, Negocio = ?, NombreProducto = ?, PrecioUnidad = ?, "
                           "CodigoAB = ?, ImpX = ?, ImpVr = ?, CodigoBarras = ?, Precio1 = ?, Precio2 = ?, Precio3 = ? "
                           "WHERE CodigoAB = ?"),
            {producto.Categoria.toUpper(), producto.Negocio.toUpper(), producto.NombreProducto.toUpper(),
             producto.PrecioUnidad, producto.CodigoAB, producto.ImpX, producto.ImpVr, producto.CodigoBarras,
             producto.Precio[0], producto.Precio[1], producto.Precio[2], producto.CodigoAB});
        if (!rutaImagen.isEmpty())
            guardarImagen(producto.CodigoAB, rutaImagen);
        // Read back after the update, so that the queue gets the row as stored and not the
        // caller's record.
        Recordset fila = Conexion().Consultar(QStringLiteral("SELECT * FROM PRODUCTOS WHERE CodigoAB = ?"), {producto.CodigoAB});
        encolar(fila, QStringLiteral("A"));
        return true;
    });
}

// With `total` the stock item is removed too; without it the item stays and only loses its product
// mark. False means either an unknown code or a database error that undid the whole removal; the
// caller cannot tell which.
bool DAO_Productos::Eliminar(const QString& codigo, bool total)
{
    try {
        return EnTransaccion(Conexion(), [&] {
            Recordset fila = getProductoConImpuesto(codigo);
            if (RstADO::RstFinDatos(fila))
                return false;
            // A product's notes are tied to its name, not its code, so the name has to come from
            // the row while it still exists.
            Conexion().Ejecutar(QStringLiteral("DELETE FROM PREFERENCIASX WHERE Categoria = ?"),
                                {RstADO::Texto(fila, QStringLiteral("NombreProducto"))});
            // Must come before the DELETE, while there is still a row to send.
            encolar(fila, QStringLiteral("E"));
            Conexion().Ejecutar(QStringLiteral("DELETE FROM PRODUCTOS WHERE CodigoAB = ?"), {codigo});
            DAO_Inventar inventario;
            if (total) {
                inventario.EliminarInsumo(codigo);
            } else {
                TipoInsumo insumo = inventario.getInsumo(codigo, false);
                // A product without a stock item is still removed; there is just no mark to clear.
                if (!insumo.Nombre.isEmpty()) {
                    insumo.EsProducto = false;
                    inventario.setModificarInsumo(insumo, false);
                }
            }
            return true;
        });
    } catch (const vb::Error&) {
        return false;
    }
}

// ---------------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------------

void DAO_Productos::RegistrarFuentesListas()
{
    // Each function builds its own DAO object when called and captures nothing, so no object from
    // here has to stay alive.
    FuentesListas::listaNegocio = [] { return DAO_Productos().lista_negocio(); };
    // getCategorias and not Categorias, so that an error ends in a message instead of an exception
    // inside the code that fills the list.
    FuentesListas::categorias = [](const QString& grupo) { return DAO_Productos().getCategorias(grupo); };
    ServiciosCarga::cargarProductosVenta = [] { DAO_Productos().CargarListaProductosVenta(); };
    auto& fuentes = DAO_Comunicaciones::fuentes();
    fuentes.productos = [] { return DAO_Productos().getAllRs(); };
    fuentes.insumos = [] { return DAO_Inventar().getAllRs(); };
    fuentes.rzs = [] { return DAO_Rzs().getAllRs(); };
    fuentes.saldoInsumos = [] { return Conexion().Consultar(Dialecto::SaldoInsumosUltimoCierre(), {QString()}); };
    // DAO_Rzs and DAO_Inventar get recipes through these functions because this class already
    // includes their headers; including this one from there would close a circle. The first passes
    // a fixed false, the second hands on its caller's `forzar`.
    DAO_Rzs::explosionReceta = [](const QString& codigo) {
        return DAO_Productos().getInsumosReceta(codigo, false, 0, QString());
    };
    DAO_Inventar::insumosReceta = [](const QString& codigo, bool forzar) {
        return DAO_Productos().getInsumosReceta(codigo, forzar, 0, QString());
    };
}
