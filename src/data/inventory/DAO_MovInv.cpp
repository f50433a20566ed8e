/*
 * Writes stock movements as rows of movinvhoy, the open day's table, and later moves them into the
 * history table movinv. RegistrarMovimiento is the general writer, which the list, purchase and
 * courtesy routines call. EscribirLineaDocumento is the separate writer for document lines, and it
 * also updates the supply's cost. Both writers insert the row, read it back by its new ID and hand
 * that stored row to DAO_Comunicaciones for queuing. The routines open transactions that nest, so
 * a bulk routine and the single movements it posts succeed or fail together. The rest corrects,
 * deletes, prices or archives rows already stored.
 */
#include "DAO_MovInv.h"

#include <QStringList>
#include <cmath>

#include "data/audit/DAO_Correcciones.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "DAO_Inventar.h"
#include "DAO_Rzs.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

// Only an empty text means the business date. Any other text, even one that is no date, goes to
// FechaValor and does not fall back to the working date.
QDate FechaMovimiento(const QString& fecha)
{
    if (!fecha.isEmpty()) return Utilidades::FechaValor(fecha);
    return Utilidades::FechaTrabajoValor();
}

// Replaces only a text of length zero: a blank space or "0" counts as given and is kept.
QString ODefecto(const QString& valor, const QString& defecto)
{
    return valor.isEmpty() ? defecto : valor;
}

}  // namespace

// RegistrarMovimiento asks this before queuing the copy for the master site. The whole text must
// match, including case and accents, so "abierto" would be copied although "Abierto" is not. A new
// internal concept has to be added to this list, or client terminals will send it on.
bool DAO_MovInv::EsConceptoInterno(const QString& concepto)
{
    static const QStringList internos{
        QStringLiteral("Consumo Acompañamiento"),
        QStringLiteral("Abierto"),
        QStringLiteral("Consumo Acompañamiento Gasto Personal"),
        QStringLiteral("De Baja"),
        QStringLiteral("Inventario Abierto POS"),
        QStringLiteral("Inventario Enviado POS"),
        QStringLiteral("Inventario De Baja POS"),
        QStringLiteral("Inventario Recibido POS"),
        QStringLiteral("Preparado de produccion"),
        QStringLiteral("Producido"),
        QStringLiteral("Producto Preparado Gasto Personal"),
        QStringLiteral("Producto Vendido Gasto Personal"),
    };
    return internos.contains(concepto, Qt::CaseSensitive);
}

bool DAO_MovInv::RegistrarMovimiento(const TipoMovimiento& movimiento, double item, const QString& fecha)
{
    clsConnAdmin& c = Conexion();
    // An empty Control goes in as an empty QVariant, not as an empty text, so the column can tell
    // "no document" from a value.
    const QVariant control = movimiento.Control.isEmpty() ? QVariant() : QVariant(movimiento.Control);
    EnTransaccion(c, [&] {
        const qint64 id = c.Insertar(
            QStringLiteral(
                "INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Item, Hora, Fecha, Cantidad, Detalle, "
                "Usuario, Unidad, IdTercero, SyA, NumeroRR, Control, Costo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::number(movimiento.Codigo), movimiento.Nombre, movimiento.Concepto, item,
             Utilidades::Ahora(), FechaMovimiento(fecha), movimiento.Cantidad, movimiento.Detalle,
             ODefecto(movimiento.Usuario, gUsuario.Nombre()),
             ODefecto(movimiento.Unidad, QStringLiteral("Unidad")), movimiento.IdTercero,
             ODefecto(movimiento.SyA, QStringLiteral("0")),
             ODefecto(movimiento.NumeroRR, QStringLiteral("0")), control, movimiento.Costo});
        // This insert's own row, whatever other stations write meanwhile.
        Recordset fila = c.Consultar(QStringLiteral("SELECT * FROM movinvhoy WHERE ID = ?"), {id});
        DAO_Comunicaciones outbox;
        outbox.setComunicacion(fila, DAO_Comunicaciones::TablaMovInvHoy, QStringLiteral("A"),
                               DAO_Comunicaciones::kServidor);
        // The server copy above is queued for every movement; this second one depends on both the
        // station and the concept. Both calls use the same row read back from the table, so the
        // two destinations receive identical values.
        if (gTerminalCliente && !EsConceptoInterno(movimiento.Concepto))
            outbox.setComunicacion(fila, DAO_Comunicaciones::TablaMovInvHoy, QStringLiteral("A"),
                                   gIdCliente + gCodigoServidor);
    });
    return true;
}

bool DAO_MovInv::RegistrarMovimientos(const QList<TipoMovimiento>& movimientos, double item, const QString& fecha)
{
    // The outer transaction is what ties the movements together. Without it each call would commit
    // on its own, and a failure on the third would leave the first two stored.
    EnTransaccion(Conexion(), [&] {
        for (const TipoMovimiento& m : movimientos)
            RegistrarMovimiento(m, item, fecha);
    });
    return true;
}

bool DAO_MovInv::RegistrarMovimientoDocumento(const TipoMovimiento& movimiento, const QString& destino,
                                              double item, const QString& fecha)
{
    static const QString titulo = QStringLiteral("Error dao_productos Registrar Producto");
    // Without a quantity the line moves nothing and has no cost per unit.
    if (movimiento.Cantidad == 0) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("La línea de ") + movimiento.Nombre +
                                                 QStringLiteral(" no tiene cantidad: no se registra."),
                                             ui::vbExclamation, titulo);
        return false;
    }
    // The try block stands outside the transaction, so an error has already left EnTransaccion
    // before the message appears and no transaction stays open while the user reads it. Only
    // vb::Error is turned into false; other exceptions pass through.
    try {
        EscribirLineaDocumento(movimiento, destino, item, fecha);
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, titulo);
        return false;
    }
    return true;
}

void DAO_MovInv::EscribirLineaDocumento(const TipoMovimiento& movimiento, const QString& destino, double item,
                                        const QString& fecha)
{
    // Repeats the caller's test because this writer divides by the quantity further down and must
    // hold that rule for every caller. Here it raises, so an enclosing transaction fails too.
    if (movimiento.Cantidad == 0)
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("La línea de ") + movimiento.Nombre +
                                                         QStringLiteral(" no tiene cantidad: no se registra."));
    const double magnitud = std::abs(movimiento.Cantidad);
    // The sign comes from the concept alone and any sign on the incoming quantity is dropped. A
    // "Remision" of 4 or of -4 is stored as -4, while a "Recibo" of either is stored as 4.
    const double cantidad = movimiento.Concepto == QLatin1String("Remision") ? -magnitud : magnitud;
    const QString codigo = QString::number(movimiento.Codigo);
    clsConnAdmin& c = Conexion();
    EnTransaccion(c, [&] {
        // Unlike RegistrarMovimiento, this insert also stores Confirmado, leaves Item empty unless
        // it is above 0, and gives NumeroRR no default.
        const qint64 id = c.Insertar(
            QStringLiteral(
                "INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Item, Hora, Fecha, Cantidad, Detalle, "
                "Usuario, Control, Costo, Unidad, Confirmado, IdTercero, SyA, NumeroRR) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {codigo, movimiento.Nombre, movimiento.Concepto, item > 0 ? QVariant(item) : QVariant(),
             Utilidades::Ahora(), FechaMovimiento(fecha), cantidad, movimiento.Detalle,
             ODefecto(movimiento.Usuario, gUsuario.Nombre()),
             movimiento.Control.isEmpty() ? QVariant() : QVariant(movimiento.Control), movimiento.Costo,
             ODefecto(movimiento.Unidad, QStringLiteral("Unidad")), movimiento.Confirmado,
             movimiento.IdTercero, ODefecto(movimiento.SyA, QStringLiteral("0")), movimiento.NumeroRR});
        // The line carries its total cost, so the unit cost is derived here: Costo 20 for a
        // quantity of 4 gives 5. The zero test at the top keeps the divisor above 0. Being inside
        // the transaction, the new cost is undone if queuing the row fails.
        DAO_Inventar().setCostoUEPS(std::abs(movimiento.Costo) / magnitud, codigo);
        Recordset fila = c.Consultar(QStringLiteral("SELECT * FROM movinvhoy WHERE ID = ?"), {id});
        DAO_Comunicaciones outbox;
        outbox.setComunicacion(fila, DAO_Comunicaciones::TablaRemision, QStringLiteral("A"), destino);
        outbox.setComunicacion(fila, DAO_Comunicaciones::TablaMovInvHoy, QStringLiteral("A"),
                               DAO_Comunicaciones::kServidor);
    });
}

// Filters on the date and not just on the table, because movinvhoy can also hold rows posted with
// another date, such as those correccionCortesias writes under the date of the sale.
Recordset DAO_MovInv::getMovimientoHoyRs()
{
    return Conexion().Consultar(QStringLiteral("SELECT * FROM movinvhoy WHERE Fecha = ? ORDER BY ID DESC"),
                                {FechaMovimiento(QString())});
}

void DAO_MovInv::EliminarRegistro(qint32 id)
{
    clsConnAdmin& c = Conexion();
    EnTransaccion(c, [&] {
        Recordset fila = c.Consultar(QStringLiteral("SELECT * FROM movinvhoy WHERE ID = ?"), {id});
        // This return leaves only the lambda. When the row is already gone, the transaction ends
        // with nothing queued and no audit row.
        if (fila.Eof()) return;
        // The queue entry and the audit row both take their values from the row read above, so
        // they are written before the delete. A failure in either one also prevents the deletion.
        DAO_Comunicaciones().setComunicacion(fila, DAO_Comunicaciones::TablaMovInvHoy, QStringLiteral("E"),
                                             DAO_Comunicaciones::kServidor);
        DAO_Correcciones().registrar(fila.Fields(QStringLiteral("Nombre")).toString(),
                                     fila.Fields(QStringLiteral("Concepto")).toString(),
                                     QStringLiteral("Traslado Insumos"),
                                     vb::CDbl(fila.Fields(QStringLiteral("Cantidad")).Value()),
                                     QStringLiteral("0"), QStringLiteral("0"));
        c.Ejecutar(QStringLiteral("DELETE FROM movinvhoy WHERE ID = ?"), {id});
    });
}

// The id must come from movinv. setHistoricos gives archived rows new numbers, so an ID taken from
// movinvhoy may belong to a different movement here. A failed statement and an id that matches no
// row both return false, and the caller cannot tell them apart.
bool DAO_MovInv::LegalizarFaltante(const QString& antecedente, qint32 id)
{
    try {
        return Conexion().Ejecutar(QStringLiteral("UPDATE movinv SET Antecedente = ? WHERE ID = ?"),
                                   {antecedente, id}) > 0;
    } catch (const vb::Error&) {
        return false;
    }
}

qint32 DAO_MovInv::MaxId()
{
    try {
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT MAX(ID) AS numero FROM movinvhoy"));
        const QVariant numero = rs.Eof() ? QVariant() : rs.Fields(0).Value();
        // MAX over an empty table still returns one row, holding Null, so Eof does not detect that
        // case. The numeric test does, and it leads to the fallback 4.
        return vb::IsNumeric(numero) ? vb::CLng(numero) : 4;
    } catch (const vb::Error&) {
        return 4;
    }
}

void DAO_MovInv::setCompra(const QString& codigo, double cantidad, double valor)
{
    DAO_Inventar inventar;
    TipoInsumo insumo = inventar.getInsumo(codigo, false);
    if (insumo.Codigo.isEmpty() || insumo.Nombre.isEmpty()) return;
    // No quantity: no unit cost and nothing enters stock.
    if (cantidad == 0) return;
    const QString fecha = FechaMovimiento(QString()).toString(QStringLiteral("dd/MM/yyyy"));
    // The sign is dropped, so a value of 50 for a quantity of 10 or of -10 gives 5. The zero
    // quantity was turned away above, before this division.
    const double unitario = std::abs(valor / cantidad);

    TipoMovimiento m;
    m.Codigo = vb::CLng(insumo.Codigo);
    m.Nombre = insumo.Nombre;
    m.Concepto = QStringLiteral("Compra");
    m.Cantidad = std::abs(cantidad);
    m.Costo = unitario;
    m.Detalle = QStringLiteral("Compra Insumos ") + fecha;
    EnTransaccion(Conexion(), [&] {
        RegistrarMovimiento(m, 2, QString());
        // Leaves only the lambda, so the purchase just written stands. A supply that is its own
        // parent, or that has a count group in Inventario, gets no second row.
        if (insumo.Padre == insumo.Codigo || insumo.Inventario != 0) return;
        const TipoInsumo padre = inventar.getInsumo(insumo.Padre, false);
        if (!padre.Nombre.isEmpty()) {
            TipoMovimiento p = m;
            p.Codigo = vb::CLng(padre.Codigo);
            p.Nombre = padre.Nombre;
            // insumo.cantidad converts the purchase into the parent's units: buying 10 of a supply
            // that holds 12 posts 120 for the parent.
            p.Cantidad = std::abs(cantidad) * insumo.cantidad;
            p.Costo = unitario * insumo.cantidad;
            p.Detalle = QStringLiteral("Compra ") + insumo.Nombre + QLatin1Char(' ') + fecha;
            RegistrarMovimiento(p, 2, QString());
        } else {
            // Makes the supply its own parent, which is the condition the test above stops on.
            insumo.Padre = insumo.Codigo;
            inventar.setModificarInsumo(insumo, false);
        }
    });
}

void DAO_MovInv::ActualizaCostos()
{
    clsConnAdmin& c = Conexion();
    const QDate fecha = FechaMovimiento(QString());
    EnTransaccion(c, [&] {
        // A table name cannot be bound as a parameter, so it is put into the text; arg fills every
        // %1 at once. A supply cost of 2.5 and a quantity of -4 give a Costo of 10. Without the
        // EXISTS test, a movement whose code is not in INSUMOS would get Null instead of keeping
        // its 0.
        for (const QString& tabla : {QStringLiteral("movinvhoy"), QStringLiteral("movinv")})
            c.Ejecutar(QStringLiteral("UPDATE %1 SET Costo = abs((SELECT C.Costo FROM INSUMOS AS C "
                                      "WHERE C.Codigo = %1.Codigo) * Cantidad) "
                                      "WHERE Fecha = ? AND Costo = 0 "
                                      "AND Concepto NOT IN ('Registro Inventario', 'Sobrante', 'Faltante') "
                                      "AND EXISTS (SELECT 1 FROM INSUMOS AS C WHERE C.Codigo = %1.Codigo)")
                           .arg(tabla),
                       {fecha});
    });
}

void DAO_MovInv::setHistoricos()
{
    clsConnAdmin& c = Conexion();
    const QDate limite = FechaMovimiento(QString()).addDays(-60);
    EnTransaccion(c, [&] {
        // The history numbers its rows itself: the day's IDs may already stand there.
        static const QString columnas =
            QStringLiteral("Codigo, Nombre, Concepto, Item, Hora, Fecha, Cantidad, Detalle, Usuario, Control, Costo, "
                           "Unidad, Antecedente, Confirmado, IdTercero, SyA, NumeroRR");
        // The same column list serves as target and source, which keeps the two in step. A column
        // added to movinvhoy must be added to the list too, since the next statement empties the
        // table and its values would be lost.
        c.Ejecutar(QStringLiteral("INSERT INTO movinv (%1) SELECT %1 FROM movinvhoy ORDER BY ID").arg(columnas));
        c.Ejecutar(QStringLiteral("DELETE FROM movinvhoy"));
        // Runs after the copy, so open-day rows that carry an old date are pruned as well. A row
        // dated exactly 60 days before the business date stays.
        c.Ejecutar(QStringLiteral("DELETE FROM movinv WHERE Fecha < ?"), {limite});
    });
}

void DAO_MovInv::correccionCortesias()
{
    // The outer parentheses matter: both statements join this text with AND, which binds tighter
    // than OR, so without them the extra condition would apply to just one of the four concepts.
    static const QString conceptos =
        QStringLiteral("(Concepto = 'Inventario Cortesia' OR Concepto = 'Cortesia' OR Concepto = 'Consumo Empleados' "
                       "OR Concepto = 'Consumo Adiministrativo')");
    clsConnAdmin& c = Conexion();
    const QString hoy = FechaMovimiento(QString()).toString(QStringLiteral("dd/MM/yyyy"));
    EnTransaccion(c, [&] {
        // Must run before the query below, which skips rows without a code. When several supplies
        // share the name, the lowest code wins; when none does, EXISTS leaves the row's present
        // code alone.
        c.Ejecutar(QStringLiteral("UPDATE RVENT SET Codigo = (SELECT I.Codigo FROM INSUMOS AS I "
                                  "WHERE I.Nombre = RVENT.NombreProducto ORDER BY I.Codigo LIMIT 1) "
                                  "WHERE %1 AND EXISTS (SELECT 1 FROM INSUMOS AS I WHERE I.Nombre = RVENT.NombreProducto)")
                       .arg(conceptos));
        Recordset rs = c.Consultar(
            QStringLiteral("SELECT * FROM RVENT WHERE Codigo IS NOT NULL AND %1 ORDER BY Id").arg(conceptos));
        DAO_Rzs rzs;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codigo = rs.Value(QStringLiteral("Codigo")).toString();
            const QDate fecha = Utilidades::FechaValor(rs.Value(QStringLiteral("Fecha")));
            const QString fechaTexto = fecha.toString(QStringLiteral("yyyy-MM-dd"));
            const QString concepto = rs.Value(QStringLiteral("Concepto")).toString();
            const QString nombre = rs.Value(QStringLiteral("NombreProducto")).toString();
            const double cantidad = rs.Value(QStringLiteral("Cantidad")).toDouble();
            TipoMovimiento m;
            m.Codigo = vb::CLng(codigo);
            m.Nombre = nombre;
            m.Cantidad = cantidad;
            // The prefix makes new concepts such as "Producto Vendido Cortesia". None of the
            // resulting texts is in the internal list, so a client terminal also queues them for
            // the master site.
            m.Concepto = QStringLiteral("Producto Vendido ") + concepto;
            m.Detalle = QStringLiteral("Producto Vendido ") + fecha.toString(QStringLiteral("dd/MM/yyyy"));
            RegistrarMovimiento(m, 5, fechaTexto);
            const QList<TipoLineaReceta> receta = rzs.getRecetaCostos(codigo, true);
            // A first line with IdInsumo 0 is treated like an empty recipe: the product's own
            // movement stays and no supplies are posted.
            if (receta.isEmpty() || receta.first().IdInsumo == 0) continue;
            for (const TipoLineaReceta& linea : receta) {
                TipoMovimiento s;
                s.Codigo = linea.IdInsumo;
                s.Nombre = linea.insumo;
                // Recipe quantities are per unit of product: 3 sold with 0.25 of a supply posts
                // 0.75, and the sign of the sale carries over.
                s.Cantidad = cantidad * linea.cantidad;
                s.Concepto = QStringLiteral("Producto Preparado ") + concepto;
                s.Detalle = QStringLiteral("Insumo de ") + nombre + QLatin1Char(' ') + hoy;
                RegistrarMovimiento(s, 5, fechaTexto);
            }
        }
    });
}
