// Settled invoices taken out of the revenue: voided as a staff expense, or rewritten in
// place as a courtesy.
#include "DAO_Comandas.h"

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/LineasComanda.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/inventory/DAO_Rzs.h"
#include "DAO_Acompanamientos.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

#include <cmath>

namespace {

// Clock time of the call as zero-padded 24-hour text. Both operations below call it once per line,
// so the lines of one invoice may carry slightly different hours.
QString HoraActual()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// Day-first text for the movement details only; the RVENT rows are given the QDate itself.
QString TextoFecha(const QDate& fecha)
{
    return vb::Format(fecha, QStringLiteral("dd/mm/yyyy"));
}

}  // namespace

// Voids the invoice in one transaction, so its lines, till rows, stock movements and invoice
// number change together or not at all. Each line with a product code is first copied to RVENT at
// value 0 and to CORRECCIONES with its old value, then its stock movements are recorded. Each line
// is then announced in the outbox and deleted.
void DAO_Comandas::ConvertirGastoPersonal(qint32 idFactura, const QString& Concepto, bool recuperaNumeracion)
{
    // Below 1 the invoice condition would take every open line and every till row kept
    // under "0": nothing of that is an invoice to void.
    if (idFactura < 1)
        return;
    clsConnAdmin& c = Conexion();
    EnTransaccion(c, [&] {
        // The control row keeps the invoice counter in the same IdFactura column, so it is
        // excluded by name: otherwise an invoice number equal to the counter would select that row
        // and the loop would delete it.
        const QString filasFactura = QStringLiteral(
            "FROM COMANDAS WHERE NombreProducto <> 'Registro de Control' AND IdFactura = ?");
        Recordset rs = c.Consultar(QStringLiteral("SELECT * ") + filasFactura + QStringLiteral(" ORDER BY IdComanda"),
                                   {idFactura});
        // This return leaves only the lambda, and it comes before the till ledger and the counter,
        // so both stay untouched when no line is found.
        if (rs.Eof())
            return;  // another station voided it already, or no such invoice: nothing to give back

        // The working date is read once, so every RVENT row and movement detail of this void
        // carries the same day.
        const QDate fecha = FechaTrabajo::Leer();
        const QString fechaTexto = TextoFecha(fecha);
        const QString usuario = gUsuario.Nombre();
        DAO_Comunicaciones outbox;
        DAO_MovInv movimientos;
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 id = qint32(rs.Value(QStringLiteral("IdComanda")).toLongLong());
            const QString codigo = rs.Value(QStringLiteral("CodigoAB")).toString();
            // A line without a product code leaves no sale, correction or stock movement; it goes
            // straight to the outbox and the delete at the end of the pass.
            if (!codigo.isEmpty()) {
                const QVariant nombre = rs.Value(QStringLiteral("NombreProducto"));
                const QVariant cantidad = rs.Value(QStringLiteral("Cantidad"));
                // Taken once per line so that its RVENT row and its correction show the same hour.
                const QString hora = HoraActual();
                // The quantity is kept and the value is 0: the units still show as gone out, but
                // add nothing to the revenue.
                const qint64 idRvent = c.Insertar(
                    QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Hora, Fecha, Codigo) "
                                   "VALUES (?, ?, ?, 0, ?, ?, ?)"),
                    {Concepto, nombre, cantidad, hora, fecha, codigo});
                // The outbox takes a recordset positioned on a row, so the new row is read back by
                // the id the insert returned.
                Recordset venta = c.Consultar(QStringLiteral("SELECT * FROM RVENT WHERE Id = ?"), {idRvent});
                outbox.setComunicacion(venta, DAO_Comunicaciones::TablaRvent, QStringLiteral("A"),
                                       DAO_Comunicaciones::kServidor);

                // Keeps what the delete below removes: the line's own value, date, hour and
                // waiter. HoraCorrec is the time of the void, and Responsable the user doing it.
                c.Insertar(QStringLiteral("INSERT INTO CORRECCIONES (IdMesa, NombreProducto, Cantidad, Valor, Fecha, "
                                          "Hora, Especie, Mesero, Estado, Responsable, Concepto, IdProducto, "
                                          "IdFactura, HoraCorrec) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Enviado Cortesia', ?, ?, 12, ?, ?)"),
                           {rs.Value(QStringLiteral("IdMesa")), nombre, cantidad, rs.Value(QStringLiteral("Valor")),
                            rs.Value(QStringLiteral("Fecha")), rs.Value(QStringLiteral("Hora")),
                            rs.Value(QStringLiteral("Especie")), rs.Value(QStringLiteral("Mesero")), usuario, Concepto,
                            rs.Value(QStringLiteral("IdFactura")), hora});

                DAO_Acompanamientos().ConsolidaComanda(id, Concepto);

                // A product code that is no whole number raises here and undoes the void.
                TipoMovimiento producto;
                producto.Codigo = vb::CLng(codigo);
                producto.Nombre = nombre.toString();
                producto.Concepto = QStringLiteral("Producto Vendido ") + Concepto;
                producto.Cantidad = vb::CDbl(cantidad);
                producto.Detalle = QStringLiteral("Producto Vendido ") + fechaTexto;
                movimientos.RegistrarMovimiento(producto, 5, QString());

                const QList<TipoLineaReceta> receta = DAO_Rzs().getRecetaCostos(codigo, true);
                // A first entry with neither an id nor a name means there is no recipe, just as an
                // empty list does; without this test a blank ingredient would be recorded as a
                // movement.
                if (!receta.isEmpty() && (receta.first().IdInsumo != 0 || !receta.first().insumo.isEmpty())) {
                    for (const TipoLineaReceta& r : receta) {
                        TipoMovimiento insumo;
                        insumo.Codigo = r.IdInsumo;
                        insumo.Nombre = r.insumo;
                        insumo.Concepto = QStringLiteral("Producto Preparado ") + Concepto;
                        // Recipe amounts are per unit sold: 3 units of a dish that takes 0.25 of
                        // an ingredient move 0.75.
                        insumo.Cantidad = vb::CDbl(cantidad) * r.cantidad;
                        insumo.Detalle = QStringLiteral("Insumo de ") + nombre.toString() + QLatin1Char(' ') + fechaTexto;
                        movimientos.RegistrarMovimiento(insumo, 5, QString());
                    }
                }
            }
            // Announced while the row still exists, as the next statement deletes it. Lines
            // without a product code pass here too.
            outbox.setComunicacion(rs, DAO_Comunicaciones::TablaComandas, QStringLiteral("E"),
                                   DAO_Comunicaciones::kServidor);
            LineasComanda::Borrar(c, QStringLiteral("IdComanda = ?"), {id});
        }

        // The invoice's discount and withholding rows of the till ledger.
        const QString filasCaja = QStringLiteral("FROM COMANCYG WHERE IdFactura = ? AND Estado = 'Cancelado'");
        // The till ledger is matched on the number as text, unlike COMANDAS above: invoice 152 is
        // bound as "152".
        const QVariantList numero{QString::number(idFactura)};
        Recordset caja = c.Consultar(QStringLiteral("SELECT * ") + filasCaja + QStringLiteral(" ORDER BY IdComanda"), numero);
        for (; !caja.Eof(); caja.MoveNext())
            outbox.setComunicacion(caja, DAO_Comunicaciones::TablaComanCyG, QStringLiteral("E"),
                                   DAO_Comunicaciones::kServidor);
        // Uses the same condition as the query above, inside the same transaction, and runs only
        // after those rows were handed to the outbox.
        c.Ejecutar(QStringLiteral("DELETE ") + filasCaja, numero);

        // The number goes back only while it is still the last one handed out.
        if (recuperaNumeracion) {
            Recordset control = c.Consultar(
                QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
            // The control row holds the next number to hand out. Voiding 152 while it holds 153
            // sets it back to 152; if it holds 154, then 153 is already in use and the counter
            // stays. The sum is done in 64 bits so that the highest qint32 number does not
            // overflow.
            if (!control.Eof() && vb::IsNumeric(control.Fields(0).Value()) &&
                qint64(vb::CLng(control.Fields(0).Value())) == qint64(idFactura) + 1)
                c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET IdFactura = ? WHERE NombreProducto = 'Registro de Control' "
                                          "AND IdFactura = ?"),
                           {idFactura, qint64(idFactura) + 1});
        }
    });
}

// Unlike the void, this deletes nothing: the invoice keeps its rows and number, and only the
// amounts are cleared. Sales lines and received-payment rows are rewritten by separate rules, and
// rows matching neither stay as they are.
void DAO_Comandas::RegistrarCortesia(qint32 idFactura)
{
    clsConnAdmin& c = Conexion();
    EnTransaccion(c, [&] {
        Recordset rs = c.Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE IdFactura = ? ORDER BY IdComanda"),
                                   {idFactura});
        if (rs.Eof())
            return;
        const QDate fecha = FechaTrabajo::Leer();
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant id = rs.Value(QStringLiteral("IdComanda"));
            const QString concepto = rs.Value(QStringLiteral("Concepto")).toString();
            const QString nombre = rs.Value(QStringLiteral("NombreProducto")).toString();
            // A null value counts as 0, so the conversion gets a number and a tip row without an
            // amount is not renamed.
            const double valor = vb::CDbl(rs.Value(QStringLiteral("Valor")).isNull() ? QVariant(0)
                                                                                    : rs.Value(QStringLiteral("Valor")));
            const bool ventas = concepto == QLatin1String("Ventas");
            if (ventas)
                c.Ejecutar(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Hora, Fecha) "
                                          "VALUES ('Inventario Cortesia', ?, ?, 0, ?, ?)"),
                           {nombre, rs.Value(QStringLiteral("Cantidad")), HoraActual(), fecha});
            // The sales payment row is rewritten even at 0, the tip row only when it holds an
            // amount.
            if (nombre == QLatin1String("Valor recibido ventas") ||
                (nombre == QLatin1String("Valor recibido propinas") && valor != 0)) {
                // The amount moves into the name before it is cleared, so it can still be read:
                // 25000 received becomes "Valor recibido ventas..25000". The new name no longer
                // matches the test above, so the amount is not appended twice.
                c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET NombreProducto = ?, Valor = 0, Cantidad = 0 "
                                          "WHERE IdComanda = ?"),
                           {nombre + QStringLiteral("..") + vb::CStr(valor), id});
            } else if (ventas) {
                // The line stays on the invoice with its name and concept; its quantity was
                // already copied to RVENT above.
                c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET Valor = 0, Cantidad = 0, Tdc = 0, Especie = '' "
                                          "WHERE IdComanda = ?"),
                           {id});
            }
        }
    });
}
