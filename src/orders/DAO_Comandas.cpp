#include "orders/DAO_Comandas.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

QString DAO_Comandas::fechaTrabajo()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Fecha FROM Comandas WHERE NombreProducto = 'Registro de Control'"));
    if (rs.Eof())
        return QString();
    // The date goes through its regional text, as every reader of the business date does.
    const QString texto = vb::Format(rs.Fields(QStringLiteral("Fecha")).Value(),
                                     QStringLiteral("dd/mm/yyyy"));
    return Utilidades::FechaSQL(texto);
}
