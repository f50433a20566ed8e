/*
 * Derives a supply's unit cost from its ledger purchases and lends that calculation to
 * DAO_Prociones through a callback, which RegistrarServicios must install before it can be used.
 */
#include "ledger/Dao_ConGen.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "inventory/data/DAO_Prociones.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

// A purchase worth 12000 for 2 units of 500 base units each gives 12000 / (2 * 500) = 12.
double Dao_ConGen::CostoInsumo(const QString& nombre)
{
    try {
        // The newest purchase last, so the last row is the newest one. A zero divisor gives
        // no value (read as 0) rather than an error.
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT C.Valor / NULLIF(C.cantidad * I.CantidadMedida, 0) AS numero "
                           "FROM CONGEN AS C INNER JOIN INVENTAR AS I ON C.NombreProducto = I.Nombre "
                           "WHERE C.concepto = 'Compras y Gastos' AND C.NombreProducto = ? "
                           "ORDER BY C.fecha, C.IdComanda"),
            {nombre});
        if (rs.Eof())
            return 0;
        rs.MoveLast();
        const QVariant numero = rs.Fields(QStringLiteral("numero")).Value();
        // A newest purchase without a usable divisor gives 0; older purchases are not tried.
        return numero.isNull() ? 0 : numero.toDouble();
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                             QStringLiteral("Error ConGen Total Costo Insumo"));
        return 0;
    }
}

void Dao_ConGen::RegistrarServicios()
{
    // The lambda captures nothing and builds its own object per call, so the slot depends on no
    // instance staying alive.
    DAO_Prociones::costoCompras = [](const QString& nombre) { return Dao_ConGen().CostoInsumo(nombre); };
}
