/*
 * Reads one month of outflow rows from two history tables, with both queries taking their date
 * limits from one helper.
 */
#include "DAO_ConsolidadoEgresos.h"

#include "foundation/Variables.h"

#include <QDate>

namespace {

// The range is half open: month 12 of 2024 gives 2024-12-01 and 2025-01-01, so no month length is
// needed and the second date itself stays out.
QVariantList LimitesMes(int mes, int anio)
{
    const QDate desde(anio, mes, 1);
    return {desde, desde.addMonths(1)};
}

}  // namespace

ado::Recordset DAO_ConsolidadoEgresos::getEgresosMesRs(int mes, int anio)
{
    return Conexion().Consultar(
        QStringLiteral("SELECT Concepto, NombreProducto, Cantidad, Valor, Fecha, Hora, Detalle, Especie, IdComanda, "
                       "Mesero FROM CONGEN WHERE Fecha >= ? AND Fecha < ? "
                       "AND NOT (Concepto = 'Ventas' OR Concepto = 'Caja Recibido') ORDER BY IdComanda"),
        LimitesMes(mes, anio));
}

ado::Recordset DAO_ConsolidadoEgresos::getPagoProveedoresMesRs(int mes, int anio)
{
    return Conexion().Consultar(
        QStringLiteral("SELECT Cantidad, NombreProducto, Valor, Fecha FROM RVENT "
                       "WHERE Fecha >= ? AND Fecha < ? AND Concepto = 'Pago Proveedores' ORDER BY Id"),
        LimitesMes(mes, anio));
}
