/*
 * Checks a floor plan's table ids and then replaces the stored zones and tables with the given
 * lists; Grabar runs Validar before opening the transaction, so a refused plan deletes nothing.
 */
#include "PlanoMesas.h"

#include "foundation/Variables.h"
#include "DAO_Mesas.h"
#include "DAO_Zonas.h"
#include "platform/vb/VB.h"

#include <QSet>

namespace PlanoMesas {

void Validar(const QList<TipoPosicionMesa>& mesas)
{
    QSet<QString> vistas;
    for (const TipoPosicionMesa& m : mesas) {
        if (!m.Activa) continue;
        const QString id = m.IdMesa.trimmed();
        if (id.isEmpty())
            throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Hay una mesa sin número: asígnele uno antes de grabar."));
        // Compared trimmed and in upper case, so " a1" and "A1" clash, while the message shows the
        // id as typed.
        const QString clave = id.toUpper();
        if (vistas.contains(clave))
            throw vb::Error(vb::ErrInvalidCall,
                            QStringLiteral("El número de mesa %1 está repetido: cada mesa debe tener su propio número.")
                                .arg(id));
        vistas.insert(clave);
    }
}

void Grabar(const QList<TipoZona>& zonas, const QList<TipoPosicionMesa>& mesas)
{
    Validar(mesas);
    EnTransaccion(Conexion(), [&] {
        DAO_Zonas daoZonas;
        DAO_Mesas daoMesas;
        daoZonas.LimpiarZonas();
        daoMesas.LipiarMesas();
        for (const TipoZona& z : zonas)
            daoZonas.GrabarZonas(z);
        // Taken by value because the id is trimmed for storage and the caller's list must stay
        // unchanged.
        for (TipoPosicionMesa m : mesas) {
            if (!m.Activa) continue;
            m.IdMesa = m.IdMesa.trimmed();
            daoMesas.setMesa(m);
        }
    });
}

}  // namespace PlanoMesas
