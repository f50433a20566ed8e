#include "RecursosControles.h"

#include <QtGlobal>

void IniciarRecursosControles()
{
    static const bool registrados = [] {
        Q_INIT_RESOURCE(controles);
        return true;
    }();
    (void)registrados;
}

QPixmap ImagenEditar()
{
    IniciarRecursosControles();
    return QPixmap(QStringLiteral(":/controles/modificar.png"));
}

QPixmap ImagenEliminar()
{
    IniciarRecursosControles();
    return QPixmap(QStringLiteral(":/controles/eliminar.png"));
}
