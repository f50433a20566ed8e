/*
 * Copies the day's sales lines into the commission history and reads both back as recordsets.
 * Writing and the daily summary start from the view RendimientoEmpleado joined with PW by name, so
 * a line whose MESERO matches no user is left out. The historical query reads the stored rows and
 * adds ledger movements.
 */
#include "DAO_Comisiones.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

namespace {

QDate fechaNegocio()
{
    return Utilidades::FechaTrabajoValor();
}

}  // namespace

void DAO_Comisiones::setComisionesDia()
{
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO Comisiones (IDEMPLEADO, EMPLEADO, NOMBREPRODUCTO, VENTA, DESCUENTOS, "
                       "COMISION, TURNO, FECHA) "
                       "SELECT P.IDTERCERO, R.MESERO, R.NOMBREPRODUCTO, R.EFECTIVO + R.TARJETA, R.DESCUENTOS, "
                       "R.COMISION, R.TURNO, ? "
                       "FROM RendimientoEmpleado AS R INNER JOIN PW AS P ON P.NOMBRE = R.MESERO"),
        {fechaNegocio()});
}

Recordset DAO_Comisiones::getComisionesDiaRs()
{
    return Conexion().Consultar(
        QStringLiteral("SELECT P.IDTERCERO, SUM(R.TURNO) AS VALOR, P.NOMBRE "
                       "FROM RendimientoEmpleado AS R INNER JOIN PW AS P ON P.NOMBRE = R.MESERO "
                       "GROUP BY P.IDTERCERO, P.NOMBRE"));
}

Recordset DAO_Comisiones::getComisionesHistoricasRs(QString& fechaInicial, QString& fechaFinal)
{
    // Both texts are converted before either argument is overwritten, so a bad second date leaves
    // the two as they came.
    const QDate desde = Utilidades::FechaValor(fechaInicial);
    const QDate hasta = Utilidades::FechaValor(fechaFinal);
    fechaInicial = Utilidades::FechaSQL(desde);
    fechaFinal = Utilidades::FechaSQL(hasta);
    // The ledger half keeps the employees that have a commission row dated on or before
    // the last day (the payable's own date is already within the range).
    return Conexion().Consultar(
        QStringLiteral(
            "SELECT EMPLEADO, NOMBREPRODUCTO AS CONCEPTO, SUM(VENTA) AS VENDIDO, SUM(DESCUENTOS) AS DESCUENTO, "
            "COMISION, SUM(TURNO) AS HONORARIOS "
            "FROM Comisiones WHERE FECHA >= ? AND FECHA <= ? "
            "GROUP BY EMPLEADO, NOMBREPRODUCTO, COMISION "
            "UNION "
            "SELECT NOMBRE AS EMPLEADO, CONCEPTO || ' ' || strftime('%d/%m/%Y', FECHA), 0, 0, 0, SUM(VALOR * -1) "
            "FROM CXPG AS C "
            "WHERE C.FECHA >= ? AND C.FECHA <= ? AND C.CONCEPTO <> 'COMISION' "
            "AND EXISTS (SELECT IDEMPLEADO FROM Comisiones AS CO WHERE CO.FECHA <= ? "
            "AND CO.IDEMPLEADO = C.IDEMPLEADO) "
            "GROUP BY NOMBRE, CONCEPTO, FECHA, (VALOR * -1) "
            "ORDER BY EMPLEADO, CONCEPTO, VENDIDO, DESCUENTO, COMISION, HONORARIOS"),
        {desde, hasta, desde, hasta, hasta});
}
