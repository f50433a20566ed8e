// The courtesy: a table's consumption given away by the house.
#include "DAO_Comandas.h"

#include "data/audit/DAO_Correcciones.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Variables.h"
#include "DAO_Acompanamientos.h"
#include "ImpresionComandas.h"
#include "foundation/FechaTrabajo.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/inventory/DAO_Rzs.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

#include <QTime>

// Converts first and prints afterwards. The number comes back even when nothing was converted; a
// filled vale.idmesa is what tells that a voucher is due. The callback captures by value because
// it can run after this method has returned.
qint32 DAO_Comandas::ConvertirCortesia(const QString& idmesa, const QString& Concepto, qint32 idFactura)
{
    TipoFactura vale;
    const qint32 numero = ConvertirCortesiaSinVale(idmesa, Concepto, idFactura, vale);
    // Inside a caller's transaction the voucher waits for its commit.
    if (!vale.idmesa.isEmpty() && ImpresionComandas::valeCortesia)
        Conexion().connection().afterCommit([vale, idmesa, Concepto, numero] {
            // Tested again because the hook may have been cleared between registration and commit.
            if (ImpresionComandas::valeCortesia) ImpresionComandas::valeCortesia(vale, idmesa, Concepto, numero);
        });
    return numero;
}

// Does the conversion and leaves the printing to the caller. vale is reset first and filled only
// at the end, so it stays empty when there was nothing to convert or an error was thrown.
qint32 DAO_Comandas::ConvertirCortesiaSinVale(const QString& idmesa, const QString& Concepto, qint32 idFactura,
                                              TipoFactura& vale)
{
    vale = TipoFactura();
    QString sql = QStringLiteral("SELECT * FROM COMANDAS WHERE NombreProducto <> 'Registro de Control' AND IdMesa = ? ");
    QVariantList valores{idmesa};
    // Below 1 the table's open lines are meant; otherwise the lines of that invoice on this table,
    // whatever their state.
    if (idFactura < 1) {
        sql += QStringLiteral("AND Estado = 'Pendiente' ");
    } else {
        sql += QStringLiteral("AND IdFactura = ? ");
        valores << idFactura;
    }
    sql += QStringLiteral("ORDER BY IdComanda");

    const qint32 numero = DAO_Correcciones().getSiguienteIdCortesia();
    Recordset primero = Conexion().Consultar(sql, valores);
    // Only the first line is tested. CancelarCuenta and this conversion both fill Especie on the
    // lines they close, so an invoice already settled or converted is left as it is.
    if (primero.Eof() || !primero.Fields(QStringLiteral("Especie")).Value().toString().isEmpty())
        return numero;

    // The voucher shows the lines as they were before the conversion.
    qint32 n = idFactura;
    QString t = idmesa;
    TipoFactura factura = getDatosFactura(n, t, 0);

    EnTransaccion(Conexion(), [&] {
        // Runs the same query again inside the transaction, so the loop works on the rows as they
        // stand now.
        Recordset rs = Conexion().Consultar(sql, valores);
        const QString usuario = gUsuario.Nombre();
        qint32 facturaMesa = idFactura;
        DAO_Comunicaciones outbox;
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint64 id = rs.Fields(QStringLiteral("IdComanda")).Value().toLongLong();
            // Without an invoice from the caller, the first line with a number above 0 supplies
            // it. A "0" does not end the search: lines with "0" and then "152" give 152.
            if (facturaMesa < 1 && vb::IsNumeric(rs.Value(QStringLiteral("IdFactura"))))
                facturaMesa = vb::CLng(rs.Value(QStringLiteral("IdFactura")));
            // Lines without a CodigoAB skip the correction record and the consolidation, but are
            // still converted below.
            if (!rs.Value(QStringLiteral("CodigoAB")).toString().isEmpty()) {
                // Written from rs, so it keeps the line's values from before the update. The
                // courtesy number is stored in IdProducto.
                Conexion().Insertar(
                    QStringLiteral("INSERT INTO CORRECCIONES (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, "
                                   "Especie, Mesero, Estado, Responsable, Concepto, IdProducto, IdFactura, HoraCorrec) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Enviado Cortesia', ?, ?, ?, ?, ?)"),
                    {rs.Value(QStringLiteral("IdMesa")), rs.Value(QStringLiteral("NombreProducto")),
                     rs.Value(QStringLiteral("Cantidad")), rs.Value(QStringLiteral("Valor")),
                     rs.Value(QStringLiteral("Fecha")), rs.Value(QStringLiteral("Hora")),
                     rs.Value(QStringLiteral("Especie")), rs.Value(QStringLiteral("Mesero")), usuario, Concepto, numero,
                     rs.Value(QStringLiteral("IdFactura")), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))});
                DAO_Acompanamientos().ConsolidaComanda(qint32(id), Concepto);
            }
            // Valor and IdFactura are left alone; the line stops being pending through its Estado.
            Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Concepto = ?, Especie = 'Cortesia', "
                                               "Estado = 'Cancelado' WHERE IdComanda = ?"),
                                {Concepto, id});
            // rs still holds the old values, so the row is read again for the outbox to get the
            // converted line.
            Recordset fila = Conexion().Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE IdComanda = ?"), {id});
            outbox.setComunicacion(fila, DAO_Comunicaciones::TablaComandas, QStringLiteral("A"),
                                   DAO_Comunicaciones::kServidor);
        }
        // The discount booked for this table's own invoice no longer applies; rows kept
        // under invoice "0" belong to nobody's bill and stay.
        if (facturaMesa > 0) {
            // Shared by the SELECT and the DELETE, so that the rows queued and the rows removed
            // meet the same test. Withholding rows booked by CancelarCuenta carry this Concepto
            // too and go with the discount.
            const QString condicion = QStringLiteral("FROM COMANCYG WHERE IdFactura = ? AND Concepto = 'Descuentos en Ventas' "
                                                     "AND Estado = 'Cancelado'");
            const QVariantList v{QString::number(facturaMesa)};
            Recordset desc = Conexion().Consultar(QStringLiteral("SELECT * ") + condicion + QStringLiteral(" ORDER BY IdComanda"), v);
            // The deletions are queued with "E" before the DELETE, while the rows can still be
            // read.
            for (; !desc.Eof(); desc.MoveNext())
                outbox.setComunicacion(desc, DAO_Comunicaciones::TablaComanCyG, QStringLiteral("E"),
                                       DAO_Comunicaciones::kServidor);
            Conexion().Ejecutar(QStringLiteral("DELETE ") + condicion, v);
        }
    });

    // Set only once the transaction has gone through, so an exception leaves no voucher to print.
    vale = factura;
    vale.idmesa = idmesa;  // converted: the voucher is due
    return numero;
}
