/*
 * Runs two reads on the third-party ledger, turning date texts into date values before they are
 * bound. CuentaTercero hands the recordset itself to the caller and handles its own errors;
 * getFechaLimitePago reduces its rows to one text and lets a vb::Error pass.
 */
#include "purchasing/DAO_CxPg.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

Recordset DAO_CxPg::CuentaTercero(qint32 idTercero, const QString& fechaU)
{
    // Shared by both queries below; the closing space lets the ORDER BY or the extra AND be joined
    // straight on.
    static const QString columnas = QStringLiteral(
        "SELECT idcomanda, idempleado, fecha, concepto, valor, Supervisor, Hora FROM CxPg "
        "WHERE idempleado = ? AND Estado = 'Pendiente' ");
    try {
        if (fechaU.trimmed().isEmpty())
            return Conexion().Consultar(columnas + QStringLiteral("ORDER BY fecha"), {idTercero});
        return Conexion().Consultar(columnas + QStringLiteral("AND fecha <= ? ORDER BY fecha, idComanda"),
                                    {idTercero, Utilidades::FechaValor(fechaU)});
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                             QStringLiteral("Error CxPg Cuenta tercero"));
        return Recordset();
    }
}

QString DAO_CxPg::getFechaLimitePago(qint32 idFactura, const QString& Fecha)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT FechaPago FROM CXPG WHERE IdFactura = ? AND Concepto LIKE 'Consumo Factura N°%' "
                       "AND Fecha = ? ORDER BY IdComanda"),
        {QString::number(idFactura), Utilidades::FechaValor(Fecha)});
    // Only the first row by IdComanda is looked at, so a Null date there gives an empty text even
    // if a later row has one. Eof is tested first because a field needs a current row.
    if (rs.Eof() || rs.Fields(0).IsNull())
        return QString();
    return Utilidades::FechaValor(rs.Fields(0).Value()).toString(QStringLiteral("dd/MM/yyyy"));
}
