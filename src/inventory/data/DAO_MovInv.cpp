/*
 * Adds and removes stock movements of the open business day, keeping each change together with its
 * outbox rows in one transaction, so neither is stored without the other. RegistrarMovimiento
 * inserts the row, reads it back by its new ID and hands that record to the outbox.
 * EliminarRegistro works the other way round: it reads the row, queues and audits it, then deletes
 * it. LegalizarFaltante touches the history table instead and, like MaxId, turns a database error
 * into an ordinary result.
 */
#include "inventory/data/DAO_MovInv.h"

#include <QStringList>

#include "billing/DAO_Correcciones.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"
#include "session/Sesion.h"

namespace {

// Tries the caller's text, then the business date's text, then the date value. getMovimientoHoyRs
// passes an empty text, so its list is filtered by the same date that a movement registered
// without one receives.
QDate FechaMovimiento(const QString& fecha)
{
    if (!fecha.isEmpty()) return Utilidades::FechaValor(fecha);
    if (!gFechaTrabajoTexto.isEmpty()) return Utilidades::FechaValor(gFechaTrabajoTexto);
    return gFechaTrabajo;
}

QString ODefecto(const QString& valor, const QString& defecto)
{
    return valor.isEmpty() ? defecto : valor;
}

}  // namespace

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
    // The whole text must match, accents and capitals included: "abierto" is not internal, so a
    // terminal client would queue its second copy.
    return internos.contains(concepto, Qt::CaseSensitive);
}

bool DAO_MovInv::RegistrarMovimiento(const TipoMovimiento& movimiento, double item, const QString& fecha)
{
    clsConnAdmin& c = Conexion();
    // An empty Control is bound as a null variant, not as an empty text.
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
        // The outbox receives the stored row rather than `movimiento`, so the queued copy carries
        // the defaults filled in above.
        DAO_Comunicaciones outbox;
        outbox.setComunicacion(fila, DAO_Comunicaciones::TablaMovInvHoy, QStringLiteral("A"),
                               DAO_Comunicaciones::kServidor);
        if (gTerminalCliente && !EsConceptoInterno(movimiento.Concepto))
            outbox.setComunicacion(fila, DAO_Comunicaciones::TablaMovInvHoy, QStringLiteral("A"),
                                   gIdCliente + gCodigoServidor);
    });
    // A failure leaves as an exception, so callers have no false result to handle.
    return true;
}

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
        // This leaves only the lambda: the transaction still ends normally, with nothing queued,
        // audited or deleted.
        if (fila.Eof()) return;
        DAO_Comunicaciones().setComunicacion(fila, DAO_Comunicaciones::TablaMovInvHoy, QStringLiteral("E"),
                                             DAO_Comunicaciones::kServidor);
        // The audit takes its values from the row read in this transaction, and the quantity keeps
        // its sign.
        DAO_Correcciones().registrar(fila.Fields(QStringLiteral("Nombre")).toString(),
                                     fila.Fields(QStringLiteral("Concepto")).toString(),
                                     QStringLiteral("Traslado Insumos"),
                                     vb::CDbl(fila.Fields(QStringLiteral("Cantidad")).Value()),
                                     QStringLiteral("0"), QStringLiteral("0"));
        c.Ejecutar(QStringLiteral("DELETE FROM movinvhoy WHERE ID = ?"), {id});
    });
}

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
        // MAX over an empty table still yields one row, holding NULL, so the Eof test alone would
        // not catch it; the numeric test turns that NULL into 4.
        return vb::IsNumeric(numero) ? vb::CLng(numero) : 4;
    } catch (const vb::Error&) {
        return 4;
    }
}
