// Order store: time spent at each occupied table, for the cashier's board.

#include "DAO_Comandas.h"

#include "foundation/Variables.h"

// The minute of the day of a stored time text "HH:mm:ss".
#define MINUTO_DE(col) "(CAST(substr(" col ", 1, 2) AS INTEGER) * 60 + CAST(substr(" col ", 4, 2) AS INTEGER))"

Recordset DAO_Comandas::getTiemposMesaRs(const QTime& ahora)
{
    // The first and last order of a table are its lowest and highest entry (IdComanda).
    // MOMENTO and MOMENTO2 are the minute of `ahora`, a day later when the clock has
    // turned past midnight since that order (its time text is above the current one).
    const int minuto = ahora.hour() * 60 + ahora.minute();
    const QString texto = ahora.toString(QStringLiteral("HH:mm:ss"));
    return Conexion().Consultar(
        QStringLiteral(
            "SELECT IdMesa, CONSUMO, ULTIMO, LLEGADA, personas, MOMENTO, MOMENTO2, "
            "MOMENTO2 - " MINUTO_DE("LLEGADA") " AS PERMANENCIA, "
            "MOMENTO - " MINUTO_DE("ULTIMO") " AS PEDIDO "
            "FROM (SELECT IdMesa, CONSUMO, ULTIMO, LLEGADA, personas, "
            "CASE WHEN ? < ULTIMO THEN 1440 ELSE 0 END + ? AS MOMENTO, "
            "CASE WHEN ? < LLEGADA THEN 1440 ELSE 0 END + ? AS MOMENTO2 "
            "FROM (SELECT P.IdMesa AS IdMesa, SUM(P.Valor) AS CONSUMO, "
            "(SELECT U.Hora FROM PENDIENTES AS U WHERE U.IdMesa = P.IdMesa ORDER BY U.IdComanda DESC LIMIT 1) AS ULTIMO, "
            "(SELECT L.Hora FROM PENDIENTES AS L WHERE L.IdMesa = P.IdMesa ORDER BY L.IdComanda LIMIT 1) AS LLEGADA, "
            "SUM(CASE WHEN ISNUMERIC(P.Detalle2) THEN CDBL(P.Detalle2) ELSE 0 END) AS personas "
            "FROM PENDIENTES AS P GROUP BY P.IdMesa) AS T) AS M ORDER BY IdMesa"),
        {texto, minuto, texto, minuto});
}
