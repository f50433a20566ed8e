#include "purchasing/DAO_CxPg.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

Recordset DAO_CxPg::CuentaTercero(qint32 idTercero, const QString& fechaU)
{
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
