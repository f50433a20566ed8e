#include "billing/DAO_Correcciones.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "session/Sesion.h"

#include <QVariant>

void DAO_Correcciones::registrar(const QString& nombreProducto, const QString& concepto, const QString& estado,
                                 double cantidad, const QString& idFactura, const QString& idMesa)
{
    const QVariant fecha = gFechaTrabajo.isValid() ? QVariant(gFechaTrabajo) : QVariant();
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO CORRECCIONES (Hora, Fecha, Valor, NombreProducto, Cantidad, Concepto, "
                       "Responsable, Estado, IdFactura, IdMesa) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
        {Utilidades::Ahora(), fecha, nombreProducto, cantidad, concepto, gUsuario.Nombre(), estado, idFactura,
         idMesa});
}
