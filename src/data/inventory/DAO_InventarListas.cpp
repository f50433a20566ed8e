// DAO_Inventar: the supply lists and search texts, the purchase and expense name lists,
// and the stock inconsistency and traceability checks. All read; none writes.
//
// A search text carries the marker @Item, which the search box binds to the LIKE pattern
// of the typed words. Names typed elsewhere reach SQL bound, inside a "contains" pattern
// whose wildcard characters are escaped.

#include "DAO_Inventar.h"

#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

namespace {

// "%" + text + "%" with the text's own "%", "_" and "\" taken literally (ESCAPE '\').
QString contiene(const QString& texto)
{
    // Works on a copy, because the three replacements would otherwise change the caller's text.
    QString t = texto;
    // The backslash goes first: later on it would also double the backslashes put before "%" and
    // "_", and those signs would act as wildcards again. The text 5%_a becomes 5\%\_a and leaves
    // as %5\%\_a%.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    // An empty text gives "%%", which matches every name that is not NULL, so an empty search box
    // lists everything the rest of the condition lets through.
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// Correlated test, true for a supply that also has a row in PRODUCTOS. It names the outer table as
// INSUMOS, so it can only go into a query that reads INSUMOS without an alias.
const QString kEsProducto = QStringLiteral("EXISTS (SELECT 'X' FROM PRODUCTOS WHERE INSUMOS.Codigo = PRODUCTOS.CodigoAB)");
// Joined by AND throughout, so it can follow another "AND" without parentheses. Adding an OR here
// would change the meaning of the conditions it is appended to.
const QString kSinCaja = QStringLiteral("Nombre <> 'RECIBIR EFECTIVO' AND Nombre <> 'ENTREGAR EFECTIVO' AND Nombre <> '*'");
// Five columns, in the order of the supply half it is united with in the purchase lists; a column
// added on one side must be added on the other. It stops before WHERE, with a trailing blank, so
// that the condition can be appended directly.
const QString kGastos = QStringLiteral("SELECT '0' AS CODIGOAB, Nombre, Codigo AS CODIGOC, 'Unidad' AS Medida, 2 FROM INVENTAR ");

// Reads the first field of each remaining row, after desde0 empty entries. The result has at least
// one element: rows A and B give "", A, B with desde0 = 1 and A, B with 0, while no rows give a
// single "" in both cases.
QStringList columna(Recordset& rs, int desde0)
{
    QStringList lista;
    for (int i = 0; i < desde0; ++i) lista << QString();
    for (; !rs.Eof(); rs.MoveNext()) lista << vb::CStr(rs.Fields(0).Value());
    if (lista.isEmpty()) lista << QString();
    return lista;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Supply lists and search texts
// ---------------------------------------------------------------------------------

QString DAO_Inventar::getNombresInsumosSql(qint32 Resultados, bool Raiz)
{
    // In this mode Resultados and Raiz play no part, and the inner join leaves out supplies
    // without a product row. COALESCE is needed because NULL joined to a name is NULL, which would
    // drop uncategorised products. Rows whose name matches on its own get identificador 1, those
    // that match through the category get 2; the text itself sets no order.
    if (gModoFuncionamiento == 4)
        return QStringLiteral(
            "SELECT i.Codigo AS CODIGO, i.Nombre AS NOMBRE, 'False' AS ESPRODUCTO, i.medida AS MEDIDA, "
            "p.Categoria AS CATEGORIA, p.CodigoBarras AS CodigoBarras, "
            "CASE WHEN i.Nombre LIKE @Item THEN 1 ELSE 2 END AS identificador "
            "FROM INSUMOS AS i INNER JOIN PRODUCTOS AS p ON p.CodigoAB = i.Codigo "
            "WHERE COALESCE(p.Categoria, '') || i.Nombre LIKE @Item ");
    // Zero or a negative count falls back to 8. The limit holds for the product half alone; the
    // plain supplies are not cut.
    const int n = Resultados > 0 ? Resultados : 8;
    // Without Raiz the ranking tests the fixed pattern "@*", as the lists always did.
    const QString rango = Raiz ? QStringLiteral("CASE WHEN Nombre LIKE @Item THEN 1 ELSE 2 END")
                               : QStringLiteral("CASE WHEN Nombre LIKE '@%' THEN 1 ELSE 2 END");
    // LIMIT sits inside a derived table because at the end of the UNION it would cut both halves
    // together. Codigo || Nombre lets a typed code find its supply as well as a typed name. With
    // Raiz, the rows whose name matches come before those found by code, and only the plain
    // supplies are narrowed to Codigo = Padre.
    return QStringLiteral(
               "SELECT Codigo AS CODIGO, Nombre AS NOMBRE, 'False' AS ESPRODUCTO, medida AS MEDIDA, Categoria AS CATEGORIA, "
               "%1 AS identificador FROM INSUMOS WHERE Codigo || Nombre LIKE @Item %2AND NOT %3 "
               "UNION SELECT * FROM (SELECT Codigo, Nombre, 'True', medida, Categoria, %1 FROM INSUMOS "
               "WHERE Codigo || Nombre LIKE @Item AND %3 LIMIT %4) AS productos "
               "ORDER BY identificador, NOMBRE")
        .arg(rango, Raiz ? QStringLiteral("AND Codigo = Padre ") : QString(), kEsProducto, QString::number(n));
}

// A stock group above 0 takes precedence over Raiz, so the two filters are not combined. With
// lInventario at 0 or below, Raiz decides between the supplies that are their own parent and the
// whole list.
Recordset DAO_Inventar::getNombresInsumosRs(bool Raiz, qint16 lInventario)
{
    QString filtro;
    QVariantList v;
    if (lInventario > 0) {
        filtro = QStringLiteral("Inventario = ? AND ");
        // Bound twice because the filter text is placed in both halves of the UNION, each with its
        // own "?".
        v << lInventario << lInventario;
    } else if (Raiz) {
        filtro = QStringLiteral("Codigo = Padre AND ");
    }
    // The halves test kEsProducto and its negation, so a supply falls into one of them and
    // ESPRODUCTO comes out as the text 'True' or 'False'. The column names come from the first
    // SELECT, so the second must keep the same order.
    return Conexion().Consultar(
        QStringLiteral("SELECT Codigo AS CODIGO, Nombre AS NOMBRE, 'False' AS ESPRODUCTO, medida AS MEDIDA, "
                       "Categoria AS CATEGORIA, Costo AS costo, CostoEstimado AS costoestimado, Stock, StockMx AS stockMx "
                       "FROM INSUMOS WHERE %1NOT %2 UNION "
                       "SELECT Codigo, Nombre, 'True', medida, Categoria, Costo, CostoEstimado, Stock, StockMx "
                       "FROM INSUMOS WHERE %1%2 ORDER BY NOMBRE")
            .arg(filtro, kEsProducto),
        v);
}

// A fecha that reads as a date selects the supplies with at least one 'Registro Inventario'
// movement and gives both costs as 0. Otherwise the list comes from getNombresInsumosRs, where
// Raiz applies and the costs are those stored.
QList<TipoInsumo> DAO_Inventar::getInsumosRegistrados(bool Raiz, const QVariant&, const QString& fecha)
{
    Recordset rs = vb::IsDate(fecha)
                       ? Conexion().Consultar(QStringLiteral(
                             "SELECT i.Nombre AS Nombre, i.Codigo AS Codigo, i.EsProducto AS Esproducto, i.medida AS Medida, "
                             "i.Categoria AS Categoria, 0 AS Costo, 0 AS CostoEstimado FROM INSUMOS AS i "
                             "WHERE EXISTS (SELECT 1 FROM movinv AS m WHERE m.Codigo = i.Codigo "
                             "AND m.Concepto = 'Registro Inventario') ORDER BY i.Codigo"))
                       : getNombresInsumosRs(Raiz, 0);
    QList<TipoInsumo> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
        // A supply without a name is left out, so the list can be shorter than the recordset.
        if (nombre.isEmpty()) continue;
        TipoInsumo i;
        i.Codigo = RstADO::Texto(rs, QStringLiteral("Codigo"));
        i.Nombre = nombre;
        const QString es = RstADO::Texto(rs, QStringLiteral("Esproducto"));
        // Two spellings are accepted because the sources differ: getNombresInsumosRs supplies the
        // literal text 'True' or 'False', the dated query the stored column value.
        i.EsProducto = es.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || es == QLatin1String("1");
        i.medida = RstADO::Texto(rs, QStringLiteral("Medida"));
        i.Categoria = RstADO::Texto(rs, QStringLiteral("Categoria"));
        i.Costo = RstADO::Numero(rs, QStringLiteral("Costo"));
        i.CostoEstimado = RstADO::Numero(rs, QStringLiteral("CostoEstimado"));
        lista << i;
    }
    // With nothing to list the result is one default element, so a caller recognises "none" by an
    // empty Codigo, not by the length of the list.
    if (lista.isEmpty()) lista << TipoInsumo{};
    return lista;
}

// The group is compared as given: 0 returns the supplies whose Inventario is 0, not the whole
// table, unlike getNombresInsumosRs, where 0 switches the filter off.
Recordset DAO_Inventar::getListaUltimoRegistroRs(qint16 lInsumo)
{
    return Conexion().Consultar(QStringLiteral("SELECT I.Codigo AS CODIGO, Nombre AS NOMBRE, I.UInvF AS UINVF, "
                                               "I.UInvC AS CANTIDAD, Padre AS PADRE, medida AS MEDIDA "
                                               "FROM INSUMOS AS I WHERE I.Inventario = ?"),
                                {lInsumo});
}

Recordset DAO_Inventar::getNombresMateriaPrima()
{
    // Codes of up to four characters are category rows, which listaInsumos shows as such; the
    // length test keeps them out of a list of supplies.
    return Conexion().Consultar(QStringLiteral("SELECT Codigo AS CODIGO, Nombre FROM INSUMOS WHERE length(Codigo) > 4 "
                                               "AND Categoria = 'Materia Prima' ORDER BY Nombre"));
}

Recordset DAO_Inventar::getNombresProductoProceso()
{
    // The parentheses matter, as AND binds tighter than OR: without them 'Producto en Proceso'
    // would escape the unit test and 'Producto Terminado' the length test. upper() accepts the
    // unit in either case.
    return Conexion().Consultar(
        QStringLiteral("SELECT Codigo AS CODIGO, Nombre FROM INSUMOS WHERE length(Codigo) > 4 AND (Categoria = "
                       "'Producto en Proceso' OR Categoria = 'Producto Terminado') AND upper(medida) = 'UNIDAD' "
                       "ORDER BY Nombre"));
}

Recordset DAO_Inventar::getNombresInsumosRelacionados()
{
    // Grouping by both columns removes repeated recipe lines. A product stored under two different
    // names still gives two rows, since the name is part of the group.
    return Conexion().Consultar(QStringLiteral("SELECT IdProducto AS IDPRODUCTO, producto AS PRODUCTO FROM RZS "
                                               "WHERE tipo = 'RELACION' GROUP BY IdProducto, producto"));
}

// Saldo is the stored CantKal, the figure setSaldoCierre writes, and is not worked out from
// movements here. A supply with a NULL Categoria is absent, because NULL <> 'Producto Terminado'
// is not true in SQL.
Recordset DAO_Inventar::getSaldosInsumosRs(qint16 lInventario)
{
    const QString filtro = lInventario > 0 ? QStringLiteral("Inventario = ? AND ") : QString();
    QVariantList v;
    // One value for each half of the UNION. It must be bound under the same test that puts the "?"
    // into filtro, or the counts of marks and values would differ.
    if (lInventario > 0) v << lInventario << lInventario;
    return Conexion().Consultar(
        QStringLiteral("SELECT Codigo AS CODIGO, Nombre AS NOMBRE, 'False' AS ESPRODUCTO, medida AS MEDIDA, "
                       "Categoria AS CATEGORIA, Stock, StockMx, UInvF, UInvC, CantKal AS Saldo FROM INSUMOS "
                       "WHERE %1Categoria <> 'Producto Terminado' AND NOT %2 UNION "
                       "SELECT Codigo, Nombre, 'True', medida, Categoria, Stock, StockMx, UInvF, UInvC, CantKal "
                       "FROM INSUMOS WHERE %1Categoria <> 'Producto Terminado' AND %2 ORDER BY CODIGO, NOMBRE")
            .arg(filtro, kEsProducto),
        v);
}

// materiaPrima is decided first and makes soloInsumos irrelevant. After that, the names of
// INVENTAR are added when soloInsumos is explicitly false; an omitted value keeps the list to
// supplies.
Recordset DAO_Inventar::listaNombres(bool materiaPrima, const QVariant& soloInsumos)
{
    if (materiaPrima)
        return Conexion().Consultar(QStringLiteral("SELECT Codigo AS CODIGO, Nombre FROM INSUMOS WHERE length(Codigo) = 8 "
                                                   "AND Categoria = 'Materia Prima'"));
    // A numeric value is false when it equals 0; a value that is not numeric is false only if it
    // is a boolean holding false. So 0 adds the INVENTAR names, while 1, an absent value or a text
    // such as "abc" does not.
    const bool falso = soloInsumos.isValid() && !soloInsumos.isNull() && vb::IsNumeric(soloInsumos)
                           ? vb::CDbl(soloInsumos) == 0
                           : soloInsumos.typeId() == QMetaType::Bool && !soloInsumos.toBool();
    // Names from INVENTAR carry an empty code, which tells them apart from supplies with their
    // eight-character code. It also keeps a supply and an INVENTAR entry of the same name as two
    // rows under UNION.
    if (falso)
        return Conexion().Consultar(QStringLiteral(
            "SELECT Codigo AS CODIGO, Nombre FROM INSUMOS WHERE length(Codigo) = 8 UNION "
            "SELECT '' AS CODIGO, Nombre FROM INVENTAR WHERE Nombre <> 'ENTREGAR EFECTIVO' AND Nombre <> 'RECIBIR EFECTIVO' "
            "ORDER BY Nombre"));
    return Conexion().Consultar(QStringLiteral("SELECT Codigo AS CODIGO, Nombre FROM INSUMOS WHERE length(Codigo) = 8"));
}

QStringList DAO_Inventar::ListaNombresInsumosFiltro(qint16 filtro, const QString& nombre)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Nombre FROM INVENTAR WHERE Filtro = ? "
                                                       "AND Nombre LIKE ? ESCAPE '\\' ORDER BY Nombre"),
                                        {filtro, contiene(nombre)});
    // The 1 puts an empty entry at index 0, so the first name found is at index 1 and a list
    // without matches is that single empty entry.
    return columna(rs, 1);
}

// The three flags say which kinds of supply to show, and the columns M, P and V mark the kinds a
// row belongs to. M and P exclude each other; V depends on Padre being '1' and can accompany
// either.
Recordset DAO_Inventar::listaInsumos(const QVariant&, const QString& nombre, bool Materia, bool Proceso, bool venta)
{
    QString seleccion = QStringLiteral(
        "SELECT Codigo AS CODIGO, Nombre AS NOMBRE, medida AS MEDIDA, "
        "CASE WHEN Categoria = 'Materia Prima' THEN '1' ELSE '' END AS M, "
        "CASE WHEN Categoria <> 'Materia Prima' THEN '1' ELSE '' END AS P, "
        "CASE WHEN Padre = '1' THEN Padre ELSE '' END AS V FROM INSUMOS ");
    QString condicion;
    if (!Materia && !Proceso && !venta) {
        // INSUMOS has no filter column: no supply is flagged, so only the category rows remain.
        seleccion.replace(QStringLiteral("medida AS MEDIDA, "), QStringLiteral("medida AS MEDIDA, medida AS MEDIDA2, "));
        return Conexion().Consultar(seleccion + QStringLiteral("WHERE length(Codigo) <= 4 ORDER BY CODIGO"));
    }
    // The case with no flag has already returned, which leaves seven combinations: six are spelled
    // out and the last else is venta alone. Materia with Proceso but not venta, for instance,
    // leaves out just 'Producto de Venta'. Materia alone also demands a stock group other than 0.
    if (Materia && Proceso && venta)
        condicion = QStringLiteral("Nombre <> '*'");
    else if (!Materia && Proceso && venta)
        condicion = QStringLiteral("Nombre <> '*' AND Padre = '1' AND Categoria <> 'Materia Prima'");
    else if (Materia && !Proceso && venta)
        condicion = QStringLiteral("Nombre <> '*' AND Categoria <> 'Producto en Proceso'");
    else if (Materia && Proceso && !venta)
        condicion = QStringLiteral("Nombre <> '*' AND Categoria <> 'Producto de Venta'");
    else if (Materia && !Proceso && !venta)
        condicion = QStringLiteral("Nombre <> '*' AND Categoria = 'Materia Prima' AND COALESCE(Inventario, 0) <> 0");
    else if (!Materia && Proceso && !venta)
        condicion = QStringLiteral("Nombre <> '*' AND Categoria <> 'Materia Prima' AND Categoria <> 'Producto de Venta'");
    else
        condicion = QStringLiteral("Padre = '1'");
    // Category rows pass whatever the flags and the typed name, so the headings remain even when
    // no supply matches. The parentheses keep the name test with the supply condition. In text
    // order a short code precedes the longer codes that begin with it: '14' comes before
    // '14300001'.
    return Conexion().Consultar(seleccion + QStringLiteral("WHERE length(Codigo) <= 4 OR (%1 AND Nombre LIKE ? ESCAPE '\\') "
                                                           "ORDER BY CODIGO")
                                                .arg(condicion),
                                {contiene(nombre)});
}

Recordset DAO_Inventar::listaInsumosProceso()
{
    // Excludes raw material instead of naming the accepted categories, so 'Producto de Venta'
    // passes here, whereas getNombresProductoProceso lets through just the two it names.
    return Conexion().Consultar(QStringLiteral("SELECT Codigo AS CODIGO, Nombre AS NOMBRE, medida AS MEDIDA, Costo AS costo "
                                               "FROM INSUMOS WHERE length(Codigo) > 4 AND Categoria <> 'Materia Prima' "
                                               "AND upper(medida) = 'UNIDAD' ORDER BY Codigo"));
}

namespace {

// The other prices are mostly 0: the text of 0 is the same on every row, so it is worked
// out once for the statement (a constant), not once per row.
QString precioOpcional(const QString& columna)
{
    // The column name is pasted into the SQL in both places of %1, so it must be a fixed name from
    // the code and never typed text. A NULL price is not equal to 0 and takes the ELSE branch.
    return QStringLiteral("CASE WHEN %1 = 0 THEN format(0.0, 'Standard') ELSE format(%1, 'Standard') END").arg(columna);
}

}  // namespace

// The first half needs a row in INSUMOS for the product, so a product without one does not appear.
// A NULL Inventario fails the test for 0 and is therefore marked '(v)' under "Lo cuento". The
// statement takes no parameters and is assembled once, on the first call.
Recordset DAO_Inventar::getDetalleProductosRs()
{
    // One row per product for sale, then one per supply that is no product. Each table is
    // read once and the recipe mark worked out per row; the codes are unique, so no row can
    // repeat and the list needs no duplicate removal. Rows of the same name follow by code.
    // A supply's prices are the text "0", as the products' prices are texts.
    static const QString sql = QStringLiteral(
        "SELECT P.CodigoAB AS CODIGOAB, P.NombreProducto AS \"Nombre Producto\", '(v)' AS \"Lo Vendo\", "
        "CASE WHEN I.Categoria = 'Materia Prima' THEN '(v)' ELSE '' END AS \"Lo Compro\", "
        "CASE WHEN I.Inventario = 0 THEN '' ELSE '(v)' END AS \"Lo cuento\", "
        "CASE WHEN EXISTS (SELECT 1 FROM RZS WHERE RZS.IdProducto = P.CodigoAB AND RZS.tipo = 'FIJO') "
        "THEN '(v)' ELSE '' END AS \"Lo preparo\", "
        "format(P.PrecioUnidad, 'Standard') AS Precio, P.Categoria AS CATEGORIA, P.Negocio AS \"Area de Preparación\", "
        "%1 AS \"Precio 1\", %2 AS \"Precio 2\", %3 AS \"Precio 3\" "
        "FROM PRODUCTOS AS P INNER JOIN INSUMOS AS I ON I.Codigo = P.CodigoAB "
        "UNION ALL "
        "SELECT Codigo, Nombre, '', CASE WHEN Categoria = 'Materia Prima' THEN '(v)' ELSE '' END, "
        "CASE WHEN Inventario = 0 THEN '' ELSE '(v)' END, "
        "CASE WHEN EXISTS (SELECT 1 FROM RZS WHERE RZS.IdProducto = INSUMOS.Codigo AND RZS.tipo = 'FIJO') "
        "THEN '(v)' ELSE '' END, '0', '', '', '0', '0', '0' FROM INSUMOS "
        "WHERE NOT EXISTS (SELECT 1 FROM PRODUCTOS WHERE INSUMOS.Codigo = PRODUCTOS.CodigoAB) "
        "ORDER BY \"Nombre Producto\", CODIGOAB")
        .arg(precioOpcional(QStringLiteral("P.Precio1")), precioOpcional(QStringLiteral("P.Precio2")),
             precioOpcional(QStringLiteral("P.Precio3")));
    return Conexion().Consultar(sql);
}

// ---------------------------------------------------------------------------------
// Purchase and expense name lists
// ---------------------------------------------------------------------------------

Recordset DAO_Inventar::getNombresGastos()
{
    // The same expense half that getNombresCyG appends to its supplies, used alone; a change to
    // kGastos or kSinCaja reaches both lists.
    return Conexion().Consultar(kGastos + QStringLiteral("WHERE ") + kSinCaja + QStringLiteral(" ORDER BY Nombre"));
}

Recordset DAO_Inventar::getNombresCyG()
{
    // No query is run in this mode: the caller gets a default Recordset. The list for this mode is
    // the search text of getNombresCyGSQL.
    if (gModoFuncionamiento == 4) return Recordset();
    // Unless the setting is on, raw material is offered only when its unit is exactly 'Unidad';
    // the comparison has no upper() here.
    const QString medida = gManejoInventarioSinPresentaciones ? QString() : QStringLiteral("AND medida = 'Unidad' ");
    // Supplies all carry the same fixed CODIGOC, while expenses bring their own Codigo there and
    // '0' as CODIGOAB. The last column, 1 or 2, tells the two sources apart once they are sorted
    // together by name.
    return Conexion().Consultar(QStringLiteral("SELECT Codigo AS CODIGOAB, Nombre, '143010001' AS CODIGOC, medida AS Medida, 1 "
                                               "FROM INSUMOS WHERE length(Codigo) > 4 AND Categoria = 'Materia Prima' ") +
                                medida + QStringLiteral("UNION ") + kGastos + QStringLiteral("WHERE ") + kSinCaja +
                                QStringLiteral(" ORDER BY Nombre"));
}

QString DAO_Inventar::getNombresCyGSQL()
{
    // LIMIT 10 is inside the derived table and so bounds the supplies, not the expenses. Both
    // halves have six columns, with the barcode and category in place of the 1 or 2 mark. Codigo
    // is cast to text to agree with the text constant in the supply half.
    if (gModoFuncionamiento == 4)
        return QStringLiteral(
                   "SELECT * FROM (SELECT p.CodigoAB AS CODIGOAB, i.Nombre AS Nombre, '143010001' AS CODIGOC, "
                   "i.medida AS Medida, p.CodigoBarras AS CodigoBarras, p.Categoria AS Categoria "
                   "FROM PRODUCTOS AS p INNER JOIN INSUMOS AS i ON i.Codigo = p.CodigoAB "
                   "WHERE p.CodigoBarras || i.Nombre LIKE @Item AND length(i.Codigo) > 4 AND i.Categoria = 'Materia Prima' "
                   "LIMIT 10) AS insumos UNION "
                   "SELECT '0' AS CODIGOAB, Nombre, CAST(Codigo AS TEXT) AS CODIGOC, 'Unidad' AS Medida, '' AS CodigoBarras, "
                   "'' AS Categoria "
                   "FROM INVENTAR WHERE Nombre LIKE @Item AND ") +
               kSinCaja + QStringLiteral(" ORDER BY Nombre");
    // @Item occurs in both halves, so the binding has to serve two places. A supply is found by
    // code or name, an expense by name alone, and neither half is limited in rows.
    return QStringLiteral("SELECT Codigo AS CODIGOAB, Nombre, '143010001' AS CODIGOC, medida AS Medida, 1 FROM INSUMOS "
                          "WHERE Codigo || Nombre LIKE @Item AND length(Codigo) > 4 AND Categoria = 'Materia Prima' "
                          "UNION ") +
           kGastos + QStringLiteral("WHERE Nombre LIKE @Item AND ") + kSinCaja + QStringLiteral(" ORDER BY Nombre");
}

QStringList DAO_Inventar::ListaNombresGastos(const QString& nombre, double)
{
    // Only '*' is held back here; the two cash entries that kSinCaja removes from the other
    // expense lists can appear.
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Nombre FROM INVENTAR WHERE Nombre LIKE ? ESCAPE '\\' "
                                                       "AND NOT Nombre = '*' ORDER BY Nombre"),
                                        {contiene(nombre)});
    // With 0 there is no blank heading entry, yet a search without matches still returns one empty
    // string.
    return columna(rs, 0);
}

QStringList DAO_Inventar::listaEgresos()
{
    // NOT negates the whole LIKE test, which looks at the beginning of the code as text: 6205 is
    // left out, while 1620 stays because its 62 is not at the start.
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Nombre FROM INVENTAR WHERE NOT CAST(Codigo AS TEXT) LIKE '62%' "
                                                       "AND Nombre <> 'ENTREGAR EFECTIVO' AND Nombre <> 'RECIBIR EFECTIVO'"));
    return columna(rs, 0);
}

Recordset DAO_Inventar::listaProductos(const QString& nombre)
{
    // The same condition as ListaNombresGastos, but unsorted and as a Recordset: without matches
    // it is at Eof at once, with no empty entry standing in.
    return Conexion().Consultar(
        QStringLiteral("SELECT Nombre FROM INVENTAR WHERE Nombre LIKE ? ESCAPE '\\' AND NOT Nombre = '*'"),
        {contiene(nombre)});
}

Recordset DAO_Inventar::ListaInsumosMedida(const QString& nombre)
{
    return Conexion().Consultar(QStringLiteral("SELECT Nombre, Porcion FROM INVENTAR WHERE Nombre LIKE ? ESCAPE '\\'"),
                                {contiene(nombre)});
}

QStringList DAO_Inventar::ListaPorciones()
{
    // GROUP BY reduces the table to its distinct portions.
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Porcion FROM INVENTAR GROUP BY Porcion"));
    // The braces build a list holding one empty string, not an empty list, so a blank choice comes
    // first even when the table has no rows.
    QStringList lista{QString()};
    for (; !rs.Eof(); rs.MoveNext()) lista << RstADO::Texto(rs, QStringLiteral("Porcion"));
    return lista;
}

Recordset DAO_Inventar::SubProductosProduccion(const QString& nombre)
{
    // Recipes and INVENTAR are linked by name, so a recipe product whose name differs from the
    // INVENTAR entry is missing. The limit applies after grouping and sorting, which makes the
    // result the first five name and portion pairs in alphabetical order.
    return Conexion().Consultar(QStringLiteral("SELECT R.producto AS PRODUCTO, I.Porcion AS PORCION "
                                               "FROM RZS AS R INNER JOIN INVENTAR AS I ON I.Nombre = R.producto "
                                               "WHERE I.Filtro > 0 AND R.producto LIKE ? ESCAPE '\\' "
                                               "GROUP BY R.producto, I.Porcion ORDER BY R.producto LIMIT 5"),
                                {contiene(nombre)});
}

// The name must match exactly here, with no wildcards. Only the RVENT half is limited to the last
// 90 days: a work date of 31 March in a common year reaches back to 31 December. VALORES is
// formatted text, for display and not for adding up.
Recordset DAO_Inventar::getHistoricoGastos(const QString& nombre)
{
    // UNION ALL: two equal purchases are two purchases.
    return Conexion().Consultar(
        QStringLiteral("SELECT NombreProducto AS NOMBREPRODUCTO, Cantidad AS CANTIDAD, format(Valor, 'Currency') AS VALORES, "
                       "Fecha AS FECHA FROM COMANCYG WHERE NombreProducto = ? UNION ALL "
                       "SELECT NombreProducto, Cantidad, format(Valor, 'Currency'), Fecha FROM RVENT "
                       "WHERE NombreProducto = ? AND Fecha >= ?"),
        {nombre, nombre, Utilidades::FechaTrabajoValor().addDays(-90)});
}

// ---------------------------------------------------------------------------------
// Inconsistencies and traceability
// ---------------------------------------------------------------------------------

Recordset DAO_Inventar::getInconsistencias(qint16 mes, qint16 anio, const QString& dia)
{
    // A vb::Error raised inside is shown to the user and not passed on. The caller then gets a
    // default Recordset and cannot tell a failed read from a period without differences.
    try {
        // The first three characters of the movement's code select its group, so '14300001'
        // belongs to group '143'. A movement whose prefix is not in PUAB drops out of the inner
        // join. %1 receives the date condition.
        static const QString base = QStringLiteral(
            "SELECT M.Codigo AS codigo, M.Fecha AS fecha, M.Nombre AS nombre, M.Concepto AS concepto, M.Cantidad AS cantidad, "
            "P.Codigo AS CGrupo, P.Nombre AS Grupo FROM PUAB AS P INNER JOIN movinv AS M ON P.Codigo = substr(M.Codigo, 1, 3) "
            "WHERE M.Concepto IN ('Faltante', 'Sobrante') AND %1 ORDER BY M.Codigo");
        // A readable day takes precedence; mes and anio are then ignored.
        if (vb::IsDate(dia))
            return Conexion().Consultar(base.arg(QStringLiteral("M.Fecha = ?")), {Utilidades::FechaValor(dia)});
        // A month outside 1 to 12 would give an invalid date. The condition that is never true
        // returns no rows but keeps the columns the caller expects.
        if (mes < 1 || mes > 12) return Conexion().Consultar(base.arg(QStringLiteral("0 = 1")));
        // The range includes its start and excludes its end, so month lengths and the change of
        // year need no special care: month 12 of 2023 runs from 2023-12-01 up to, but not
        // including, 2024-01-01.
        const QDate inicio(anio, mes, 1);
        return Conexion().Consultar(base.arg(QStringLiteral("M.Fecha >= ? AND M.Fecha < ?")),
                                    {inicio, inicio.addMonths(1)});
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(
            QStringLiteral("Error %1 (%2) in procedure getInconsistencias of Módulo de clase DAO_Inventar")
                .arg(e.Number())
                .arg(e.Description()));
        return Recordset();
    }
}

// Gathers, per supply of a category, the kinds of trace it has left in recipes and movements. The
// queries yield one row per supply and kind, and the loop folds consecutive rows of a code into
// one clsInsumos with its marks set.
QList<clsInsumos> DAO_Inventar::getTrazabilidadInsumos(const QString& categoria)
{
    // Matches the supply as an ingredient (IdInsumo), whereas tieneReceta matches it as the
    // product being made (IdProducto). The constant in Concepto lets the loop treat recipe rows
    // like movement rows.
    static const QString receta = QStringLiteral(
        "SELECT i.Codigo AS codigo, i.Nombre AS Nombre, 'Receta' AS Concepto FROM INSUMOS AS i "
        "INNER JOIN RZS AS c ON i.Codigo = c.IdInsumo WHERE i.Categoria = ? ");
    static const QString tieneReceta = QStringLiteral(
        "SELECT i.Codigo AS codigo, i.Nombre AS Nombre, 'Tiene Receta' AS Concepto FROM INSUMOS AS i "
        "INNER JOIN RZS AS c ON i.Codigo = c.IdProducto WHERE i.Categoria = ? ");
    // Count differences are left out, as they are no trace of use. Joined through UNION, a hundred
    // purchases of one supply shrink to a single 'Compra' row.
    static const QString movimientos = QStringLiteral(
        "SELECT i.Codigo AS codigo, i.Nombre AS Nombre, c.Concepto AS Concepto FROM INSUMOS AS i "
        "INNER JOIN movinv AS c ON i.Codigo = c.Codigo "
        "WHERE i.Categoria = ? AND NOT (c.Concepto = 'Faltante' OR c.Concepto = 'Sobrante') ");
    QString sql;
    QVariantList v;
    // Each part has one "?", so v must hold the category as many times as parts are joined: two
    // here, three for 'Producto en Proceso'.
    if (categoria == QLatin1String("Materia Prima")) {
        sql = receta + QStringLiteral("UNION ") + movimientos;
        v = {categoria, categoria};
    } else if (categoria == QLatin1String("Producto en Proceso")) {
        sql = receta + QStringLiteral("UNION ") + tieneReceta + QStringLiteral("UNION ") + movimientos;
        v = {categoria, categoria, categoria};
    } else if (categoria == QLatin1String("Producto Terminado")) {
        sql = tieneReceta + QStringLiteral("UNION ") + movimientos;
        v = {categoria, categoria};
    } else {
        // Any other category, an empty text included, ends in an exception before a query is run.
        // This method does not catch it, so the caller has to.
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Categoría desconocida: %1").arg(categoria),
                        QStringLiteral("DAO_Inventar.getTrazabilidadInsumos"));
    }
    // Sorting by the first column, the code, is essential: the loop notices a new supply by a
    // change of code and would split one whose rows were not adjacent.
    Recordset rs = Conexion().Consultar(sql + QStringLiteral("ORDER BY 1"), v);
    QList<clsInsumos> lista;
    // Returns a truly empty list, with no default element as in getInsumosRegistrados. It also
    // guarantees that a supply exists when the last one is appended after the loop.
    if (rs.Eof()) return lista;
    clsInsumos actual;
    bool hay = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codigo = RstADO::Texto(rs, QStringLiteral("codigo"));
        // A new code closes the supply in progress. Rows A Compra, A Receta, B Compra give A with
        // two marks, stored when B arrives, and then B with one. hay prevents an empty supply from
        // being stored on the first row.
        if (!hay || codigo != actual.Codigo()) {
            if (hay) lista << actual;
            actual = clsInsumos();
            actual.set_Codigo(codigo);
            actual.set_Nombre(RstADO::Texto(rs, QStringLiteral("Nombre")));
            hay = true;
        }
        const QString concepto = RstADO::Texto(rs, QStringLiteral("Concepto"));
        // A concept that is not in this chain sets no mark, but its supply is still listed. The
        // six transfer and delivery concepts at the end share a single mark.
        if (concepto == QLatin1String("Compra"))
            actual.set_trazabilidadCompras(true);
        else if (concepto == QLatin1String("Producto Vendido"))
            actual.set_trazabilidadVenta(true);
        else if (concepto == QLatin1String("Receta"))
            actual.set_trazabilidadReceta(true);
        else if (concepto == QLatin1String("Tiene Receta"))
            actual.set_trazabilidadComponenteDeProducto(true);
        else if (concepto == QLatin1String("Registro Inventario"))
            actual.set_trazabilidadRegistroInventario(true);
        else if (concepto == QLatin1String("Producido"))
            actual.set_trazabilidadProducido(true);
        else if (concepto == QLatin1String("Recibido") || concepto == QLatin1String("Enviado") ||
                 concepto == QLatin1String("Inventario Recibido POS") ||
                 concepto == QLatin1String("Inventario Enviado POS") || concepto == QLatin1String("Recibo") ||
                 concepto == QLatin1String("Remision"))
            actual.set_trazabilidadMovimiento(true);
    }
    // The loop stores a supply when the next one begins, so the last has to be added here.
    lista << actual;
    return lista;
}
