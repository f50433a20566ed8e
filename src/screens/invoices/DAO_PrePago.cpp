/*
 * Inserts a single PrePago row inside a transaction; the caller supplies number, value, kind and
 * means, while the date and the user name come from shared application state.
 */
#include "DAO_PrePago.h"

#include "foundation/FechaTrabajo.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/session/Sesion.h"

void DAO_PrePago::setPrePago(const QString& enlace, double valor, const QString& tipo, const QString& especie)
{
    EnTransaccion(Conexion(), [&] {
        Conexion().Ejecutar(QStringLiteral("INSERT INTO PrePago (Tipo, Enlace, Fecha, Valor, Usuario, Especie) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                            {tipo, enlace, FechaTrabajo::Leer(), valor, gUsuario.Nombre(), especie});
    });
}
