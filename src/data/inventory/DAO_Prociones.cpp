/*
 * Works out a supply's unit cost from its newest portion row, and turns to the purchase ledger
 * only when there is no row at all.
 */
#include "DAO_Prociones.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

double DAO_Prociones::CostoInsumo(const QString& nombre)
{
    try {
        // NULLIF turns a zero divisor into NULL, read below as 0. A cost of 6000 for 2 portions of
        // 500 gives 6.
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT \"costo porcion\" / NULLIF(cantidad * pesounidad, 0) AS costo "
                           "FROM Porciones WHERE nombre = ? ORDER BY fecha DESC"),
            {nombre});
        if (rs.Eof())
            return costoCompras ? costoCompras(nombre) : 0;
        const QVariant costo = rs.Fields(QStringLiteral("costo")).Value();
        return costo.isNull() ? 0 : costo.toDouble();
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                             QStringLiteral("Error Porciones costo Insumos"));
        return 0;
    }
}
