/*
 * Joins the signed-in user's MENSAJE rows into one text and deletes the rows of priority -2.
 */
#include "DAO_Mensaje.h"

#include "RstADO.h"
#include "Variables.h"
#include "platform/vb/VB.h"

QString DAO_Mensaje::getMensaje()
{
    QString nick = gUsuarioNick ? gUsuarioNick() : QString();
    // A null text could be bound as NULL, and DESTINO = NULL matches no row.
    if (nick.isNull())
        nick = QLatin1String("");
    Recordset rs =
        Conexion().Consultar(QStringLiteral("SELECT * FROM MENSAJE WHERE DESTINO = ?"), {nick});
    QString texto;
    while (!rs.Eof()) {
        texto = rs.Fields(QStringLiteral("mensaje")).toString() + QStringLiteral(" / ") + texto;
        rs.MoveNext();
    }
    RstADO::RstCerrar(rs);
    return texto;
}

void DAO_Mensaje::LimpiarListaServidor()
{
    Conexion().Ejecutar(QStringLiteral("DELETE FROM MENSAJE WHERE PRIORIDAD = -2"));
}
