/*
 * Stores what side dishes each order line consumed, then turns those rows into stock movements, a
 * kitchen ticket and sales totals. The write methods end in registrarVarios, which looks up names,
 * costs and recipe quantities, inserts the rows and queues them for the server. The stored
 * quantity is already multiplied by the recipe and never negative, and the later readers rely on
 * that: the two consolidation methods only sum it and turn it into an outflow. The close adds a
 * second level for prepared side items, whose ingredients leave stock too. Blocking a side item
 * works on the recipe table RZS, not on the consumption rows.
 */
#include "DAO_Acompanamientos.h"

#include "platform/ado/LecturaFilas.h"

#include <algorithm>
#include <cmath>

#include "data/audit/DAO_Correcciones.h"
#include "data/catalogue/DAO_Productos.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/NewVB.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_MovInv.h"
#include "DAO_Comandas.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

// Side-item rows written by one statement: 8 values each, well inside both engines' limits.
constexpr qsizetype kConsumosPorSentencia = 200;

// A movement of the open day, dated on the business date.
void Movimiento(const TipoMovimiento& mov, double item)
{
    DAO_MovInv().RegistrarMovimiento(mov, item, QString());
}

// Walks (CODIGO, NOMBRE, CANT) rows ordered by name: rows of the same code as the row
// before add up into one element.
QList<TipoComanda> Agrupar(Recordset& rs)
{
    // Only the row just before is compared, so the statement must bring equal codes together. Rows
    // (12, Papa, 4) and (12, Papa, 2) give one element with 6, under the name of the first; the
    // same code met again after another one starts a new element.
    QList<TipoComanda> lista;
    QString anterior;
    bool primero = true;
    while (!rs.Eof()) {
        const QString codigo = rs.Fields(0).toString();
        const double cantidad = std::fabs(vb::CDbl(rs.Fields(2).Value()));
        if (!primero && codigo == anterior) {
            lista.last().cantidad += cantidad;
        } else {
            TipoComanda t;
            // A code that is not a number becomes 0 in the element, but the grouping compares the
            // text, so two different such codes stay two elements.
            t.CodigoAB = vb::IsNumeric(codigo) ? vb::CLng(codigo) : 0;
            t.NombreProducto = rs.Fields(1).toString();
            t.cantidad = cantidad;
            lista.append(t);
        }
        anterior = codigo;
        primero = false;
        rs.MoveNext();
    }
    // The list is never empty: a result without rows gives one default element, so a caller cannot
    // use isEmpty to learn that nothing was sold.
    if (lista.isEmpty()) lista.append(TipoComanda());
    return lista;
}

}  // namespace

void DAO_Acompanamientos::RegistrarServicios()
{
    // Hands the audit log a function instead of a direct call. It builds a fresh object on each
    // call, which costs nothing because the class holds no state.
    DAO_Correcciones::acompanamientosDeLinea = [](qint32 idComanda) {
        return DAO_Acompanamientos().getAcompanamientosRs(idComanda);
    };
}

void DAO_Acompanamientos::registrar(qint32 idcomanda, qint32 codProducto, qint32 codInsumo, double cantidad)
{
    // debeComanda keeps its default of false here, so a row written this way carries no owed
    // ticket.
    registrarVarios({Consumo{idcomanda, codProducto, codInsumo, cantidad}});
}

void DAO_Acompanamientos::registrarVarios(const QList<Consumo>& consumos)
{
    clsConnAdmin& c = Conexion();
    // A Null cost counts as 0, so a side item without a stock record or without a cost is still
    // written, at cost 0.
    auto numero = [](const QVariant& v) { return v.isNull() ? 0.0 : vb::CDbl(v); };
    // A few statements for a set of rows rather than four for each row: on a server every
    // statement is a round trip while the writers' lock is held.
    for (qsizetype desde = 0; desde < consumos.size(); desde += kConsumosPorSentencia) {
        // The end of this batch, exclusive: 450 rows go out as 0-199, 200-399 and 400-449. There
        // is no transaction around the batches here, so a caller that needs all or nothing must
        // open one, as RegistrarFormulacion does.
        const qsizetype hasta = std::min(consumos.size(), desde + kConsumosPorSentencia);
        // One look-up for what each row takes: the side item's name and costs, the dish's
        // name (both stock items) and the recipe quantity of the side item in the dish.
        QString consulta;
        QVariantList claves;
        for (qsizetype i = desde; i < hasta; ++i) {
            // Numbered marks let one bound value serve several subqueries. Row 0 of the batch uses
            // ?1 for the side item and ?2 for the dish, row 1 uses ?3 and ?4, in the same order in
            // which claves is filled.
            const QString insumo = QStringLiteral("?%1").arg(2 * (i - desde) + 1);
            const QString producto = QStringLiteral("?%1").arg(2 * (i - desde) + 2);
            if (i > desde) consulta += QStringLiteral(" UNION ALL ");
            // Each field is a subquery of its own, so an unknown code gives Null in that field
            // instead of losing the row. The insert loop needs exactly one row back for each
            // element.
            consulta += QStringLiteral("SELECT %1 AS n, (SELECT Nombre FROM INSUMOS WHERE Codigo = %2), "
                                       "(SELECT Costo FROM INSUMOS WHERE Codigo = %2), "
                                       "(SELECT CostoEstimado FROM INSUMOS WHERE Codigo = %2), "
                                       "(SELECT Nombre FROM INSUMOS WHERE Codigo = %3), "
                                       "(SELECT cantidad FROM RZS WHERE IdProducto = %3 AND IdInsumo = %2 LIMIT 1)")
                            .arg(i - desde)
                            .arg(insumo, producto);
            // The codes are bound as text because INSUMOS keeps its code as text; the join in
            // ConsolidarCierre casts for the same reason.
            claves << QString::number(consumos.at(i).codInsumo) << QString::number(consumos.at(i).codProducto);
        }
        // Sorting by the first column, the position within the batch, is what ties each row to its
        // element; a UNION ALL promises no order by itself.
        Recordset datos = c.Consultar(consulta + QStringLiteral(" ORDER BY 1"), claves);

        QString insercion = QStringLiteral(
            "INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, CODINSUMO, "
            "CANTIDAD, COSTO, ImprCoc) VALUES ");
        QVariantList valores;
        // The look-up and the list advance together, so a path that skipped one without the other
        // would give the later rows the wrong names and costs.
        for (qsizetype i = desde; i < hasta; ++i, datos.MoveNext()) {
            const Consumo& consumo = consumos.at(i);
            const QString nombreAcompanamiento = datos.Fields(1).toString();
            const double costoUnidad = numero(datos.Fields(gModoFuncionamiento == 3 ? 3 : 2).Value());
            const QString nombreProducto = datos.Fields(4).toString();
            const QVariant receta = datos.Fields(5).Value();
            // Only a missing recipe row or a Null quantity counts as 1; a recipe quantity of 0
            // stays 0. With 2 dishes, 0.15 in the recipe and a unit cost of 4000, the row stores
            // 0.3 and a cost of 1200.
            const double porUnidad = receta.isNull() ? 1.0 : vb::CDbl(receta);
            const double cantidad = std::fabs(consumo.cantidad * porUnidad);
            insercion +=
                i > desde ? QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?)") : QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
            // The values follow the column list of the INSERT. ImprCoc stays Null when no ticket
            // is owed, which is why the ticket query wraps it in COALESCE.
            valores << consumo.idcomanda << nombreProducto << consumo.codProducto << nombreAcompanamiento
                    << consumo.codInsumo << cantidad << cantidad * costoUnidad
                    << (consumo.debeComanda ? QVariant(DAO_Comandas::kComandaDebida) : QVariant());
        }
        // The rows come back as stored; in order of their keys they are in order of entry.
        Recordset nuevos = c.Consultar(insercion + QStringLiteral(" RETURNING *"), valores);
        nuevos.setSort(QStringLiteral("ID"));
        DAO_Comunicaciones().EncolarTodas(nuevos, DAO_Comunicaciones::TablaAcompanamientos, QStringLiteral("A"),
                                          DAO_Comunicaciones::kServidor);
    }
}

void DAO_Acompanamientos::RegistrarFormulacion(qint32 idcomanda, qint32 codProducto,
                                               const QList<std::pair<qint32, double>>& consumos)
{
    QList<Consumo> filas;
    for (const auto& [codInsumo, cantidad] : consumos) filas.append({idcomanda, codProducto, codInsumo, cantidad});
    // The rows and the cleared mark stand or fall together, so a failed insert leaves the line
    // pending. An empty list writes no row and still clears the mark.
    EnTransaccion(Conexion(), [&] {
        registrarVarios(filas);
        DAO_Comandas().setDesmarcarModificacionFormula(idcomanda);
    });
}

Recordset DAO_Acompanamientos::getAcompanamientosRs(qint32 idcomanda)
{
    return Conexion().Consultar(
        QStringLiteral("SELECT * FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ? ORDER BY ID"), {idcomanda});
}

void DAO_Acompanamientos::ConsolidarCierre()
{
    // Sums over all lines, one row for each dish and side item, so 3 lines with 2 portions each
    // give one movement of 6. The inner join drops a side item whose code is no longer in INSUMOS:
    // it gets no movement.
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT A.CODPRODUCTO, A.NOMBREPRODUCTO, A.CODINSUMO, A.ACOMPANAMIENTO, I.Inventario, I.Categoria, "
        "SUM(A.CANTIDAD) AS NUM FROM ACOMPANAMIENTOS A "
        "INNER JOIN INSUMOS I ON I.Codigo = CAST(A.CODINSUMO AS TEXT) "
        "GROUP BY A.CODPRODUCTO, A.NOMBREPRODUCTO, A.CODINSUMO, A.ACOMPANAMIENTO, I.Inventario, I.Categoria "
        "ORDER BY A.CODPRODUCTO, A.CODINSUMO"));
    const QString usuario = gUsuario.Nombre();
    while (!rs.Eof()) {
        const qint32 codInsumo = rs.Fields(QStringLiteral("CODINSUMO")).toLong();
        const QString acompanamiento = rs.Fields(QStringLiteral("ACOMPANAMIENTO")).toString();
        const double num = vb::CDbl(rs.Fields(QStringLiteral("NUM")).Value());

        TipoMovimiento mov;
        mov.Codigo = codInsumo;
        mov.Nombre = acompanamiento;
        mov.Concepto = QStringLiteral("Consumo Acompañamiento");
        mov.Detalle =
            QStringLiteral("Acompañamiento de ") + rs.Fields(QStringLiteral("NOMBREPRODUCTO")).toString();
        // The movement is an outflow whatever the sign of the sum: 5 and -5 both give -5.
        mov.Cantidad = num < 0 ? num : -num;
        mov.Usuario = usuario;
        Movimiento(mov, 0);

        const QVariant grupo = rs.Fields(QStringLiteral("Inventario")).Value();
        // Null, text and 0 all count as no group. The numeric test must come first, since CDbl
        // would raise on a text.
        const bool sinGrupo = !vb::IsNumeric(grupo) || vb::CDbl(grupo) == 0;
        if (sinGrupo ||
            rs.Fields(QStringLiteral("Categoria")).toString() == QStringLiteral("Producto Terminado")) {
            const QList<TipoInsumo> ingredientes =
                DAO_Productos().getInsumosReceta(QString::number(codInsumo), false, 0, QString());
            for (const auto& ing : ingredientes) {
                // The side item itself has just been taken out by the movement above, so a recipe
                // that lists it would take it out twice. An empty code names no stock item.
                if (ing.Codigo == QString::number(codInsumo) || ing.Codigo.isEmpty()) continue;
                TipoMovimiento parte;
                parte.Codigo = vb::CLng(ing.Codigo);
                parte.Nombre = ing.Nombre;
                // Portions times the quantity per portion, as an outflow: 5 portions with 0.2 of
                // an ingredient each give -1.
                parte.Cantidad = -num * ing.cantidad;
                parte.Detalle = QStringLiteral("Insumo de ") + acompanamiento + QLatin1Char(' ') +
                                vb::Format(gFechaTrabajo, QStringLiteral("dd/mm/yyyy"));
                parte.Concepto = QStringLiteral("Producto Preparado para la Venta");
                parte.Usuario = usuario;
                Movimiento(parte, 4);
            }
        }
        rs.MoveNext();
    }
}

void DAO_Acompanamientos::ConsolidaComanda(qint32 idcomanda, const QString& concepto)
{
    // Takes the rows of one line, so it must run while they still exist. Unlike ConsolidarCierre
    // it moves the side items alone, without the ingredients of their recipes.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT CODPRODUCTO, NOMBREPRODUCTO, CODINSUMO, ACOMPANAMIENTO, SUM(CANTIDAD) AS NUM "
                       "FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ? "
                       "GROUP BY CODPRODUCTO, NOMBREPRODUCTO, CODINSUMO, ACOMPANAMIENTO ORDER BY CODINSUMO"),
        {idcomanda});
    while (!rs.Eof()) {
        TipoMovimiento mov;
        mov.Codigo = rs.Fields(QStringLiteral("CODINSUMO")).toLong();
        mov.Nombre = rs.Fields(QStringLiteral("ACOMPANAMIENTO")).toString();
        mov.Concepto = QStringLiteral("Consumo Acompañamiento ") + concepto;
        mov.Detalle =
            QStringLiteral("Acompañamiento de ") + rs.Fields(QStringLiteral("NOMBREPRODUCTO")).toString();
        mov.Cantidad = -vb::CDbl(rs.Fields(QStringLiteral("NUM")).Value());
        mov.Usuario = gUsuario.Nombre();
        Movimiento(mov, 0);
        rs.MoveNext();
    }
}

QList<clsAcompanamientos> DAO_Acompanamientos::getListaAgrupada()
{
    // Actualiza is part of the DISTINCT, so a side item blocked in one recipe and free in another
    // would appear twice. The two setters avoid this by updating every recipe row of the code at
    // once.
    Recordset rs =
        Conexion().Consultar(QStringLiteral("SELECT DISTINCT IdInsumo, insumo, Actualiza FROM RZS WHERE tipo "
                                            "LIKE 'VARIABLE%' ORDER BY insumo, IdInsumo"));
    return LecturaFilas::Todas<clsAcompanamientos>(rs, [](const Recordset& r) {
        clsAcompanamientos a;
        const QVariant codigo = r.Fields(0).Value();
        a.CodigoAcompanamiento = vb::IsNumeric(codigo) ? vb::CLng(codigo) : 0;
        a.insumo = r.Fields(1).toString();
        a.bloqueado = r.Fields(2).toString() == QStringLiteral("B");
        return a;
    });
}

void DAO_Acompanamientos::setBloquearAcompanamiento(const QString& codigo)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE RZS SET Actualiza = 'B' WHERE IdInsumo = ?"), {codigo});
}

void DAO_Acompanamientos::setHabilitarAcompanamiento(const QString& codigo)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE RZS SET Actualiza = 'X' WHERE IdInsumo = ?"), {codigo});
}

SeleccionTicket DAO_Acompanamientos::getAcompanamientosComanda(const QString& idMesa, const QString& area,
                                                             bool remoto, double minuto, const QSet<qint32>& propios)
{
    // The values must stand in the order of the question marks in the finished statement: table,
    // area, printed mark, line mark, then the minute and the ids. The variable condition is placed
    // last in the WHERE so that later values can simply be appended.
    QVariantList valores{idMesa, area, DAO_Comandas::kAcompanamientoImpreso,
                         remoto ? QStringLiteral("C") : QStringLiteral("X")};
    // The same lines the area's kitchen ticket takes: new lines within two minutes.
    QString nuevas = QStringLiteral("C.ImprM = ?");
    if (!remoto) {
        // On an order line IdProducto holds the minute of the day of its entry. For a ticket at
        // minute 602 a line of minute 600 is taken and one of 599 is not.
        nuevas += QStringLiteral(" AND abs(C.IdProducto - ?) < 3");
        valores << (minuto < 0 ? NewVB::MinutosDia() : minuto);
    }
    // The ids widen only the test of mark and age. The finished condition stands in parentheses,
    // so table, area and the printed mark still apply to them.
    if (!propios.isEmpty())
        nuevas = QStringLiteral("(%1) OR A.ID IN (%2)").arg(nuevas, DAO_Comandas::MarcadoresIds(propios, valores));
    // The side item's area comes from the product that bears the same name, so one without such a
    // product appears on no ticket. COALESCE on the dish's area matters because a comparison with
    // Null would drop the row.
    const QString sql = QStringLiteral(
        "SELECT A.ID, A.ACOMPANAMIENTO, A.CANTIDAD, A.NOMBREPRODUCTO FROM ACOMPANAMIENTOS A "
        "INNER JOIN COMANDAS C ON C.IdComanda = A.IDCOMANDA "
        "INNER JOIN PRODUCTOS P ON P.NombreProducto = A.ACOMPANAMIENTO "
        "WHERE C.IdMesa = ? AND P.Negocio = ? AND P.Negocio <> COALESCE(C.Negocio, '') "
        "AND COALESCE(A.ImprCoc, ' ') <> ? AND COALESCE(C.ImprM, '') <> 'E' AND (%1) ORDER BY A.ID").arg(nuevas);
    Recordset rs = Conexion().Consultar(sql, valores);
    SeleccionTicket s;
    s.acompanamientos = true;
    s.lineas.append(TipoComanda());
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoComanda t;
        t.id = rs.Fields(0).toLong();
        if (s.ids.contains(t.id)) continue;  // a side item's name shared by two products
        t.NombreProducto = rs.Fields(1).toString();
        t.cantidad = vb::CDbl(rs.Fields(2).Value());
        t.productoPrincipal = rs.Fields(3).toString();
        t.detalle = QStringLiteral("Acompañante de \r\n") + t.productoPrincipal;
        if (t.NombreProducto.isEmpty()) continue;  // nothing a ticket would show
        s.lineas.append(t);
        s.ids.append(t.id);
    }
    return s;
}

QList<TipoAcompanamiento> DAO_Acompanamientos::getListaAcompanamientos(qint32 idcomanda)
{
    Recordset rs = getAcompanamientosRs(idcomanda);
    return LecturaFilas::AlMenosUna<TipoAcompanamiento>(rs, [](const Recordset& r) {
        TipoAcompanamiento t;
        t.cantidad = vb::CDbl(r.Fields(QStringLiteral("CANTIDAD")).Value());
        t.CodInsumo = r.Fields(QStringLiteral("CODINSUMO")).toLong();
        t.CodProducto = r.Fields(QStringLiteral("CODPRODUCTO")).toLong();
        t.NombreProducto = r.Fields(QStringLiteral("NOMBREPRODUCTO")).toString();
        t.acompanamiento = r.Fields(QStringLiteral("ACOMPANAMIENTO")).toString();
        t.Costo = vb::CDbl(r.Fields(QStringLiteral("COSTO")).Value());
        return t;
    });
}

QList<TipoComanda> DAO_Acompanamientos::getVentaConAcompanamientos()
{
    // UNION ALL: a product sold as often as it was taken as a side item counts both.
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT CODIGO, NOMBRE, CANT FROM ("
        "SELECT CodigoAB AS CODIGO, NombreProducto AS NOMBRE, SUM(ABS(Cantidad)) AS CANT FROM COMANDAS "
        "WHERE Concepto = 'Ventas' GROUP BY CodigoAB, NombreProducto "
        "UNION ALL "
        "SELECT CAST(CODINSUMO AS TEXT), ACOMPANAMIENTO, SUM(CANTIDAD) FROM ACOMPANAMIENTOS "
        "GROUP BY CODINSUMO, ACOMPANAMIENTO) AS V ORDER BY NOMBRE, CODIGO"));
    // The statement orders by name and then code, which puts the sold row and the side-item row of
    // a product next to each other: 4 sold and 2 taken as a side item become one element of 6.
    return Agrupar(rs);
}

QList<TipoComanda> DAO_Acompanamientos::getVentaConAcompanamientosFechas(const QString& fechaDesde,
                                                                         const QString& fechaHasta)
{
    // The concepts are matched whole. Movements written by ConsolidaComanda carry more text after
    // "Consumo Acompañamiento" and stay out, as do the ingredient movements of the close.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Codigo AS CODIGO, Nombre AS NOMBRE, SUM(ABS(Cantidad)) AS CANT FROM movinv "
                       "WHERE (Concepto = 'Producto Vendido' OR Concepto = 'Consumo Acompañamiento') "
                       "AND Fecha >= ? AND Fecha <= ? GROUP BY Codigo, Nombre ORDER BY Nombre, Codigo"),
        {Utilidades::FechaValor(fechaDesde), Utilidades::FechaValor(fechaHasta)});
    return Agrupar(rs);
}
