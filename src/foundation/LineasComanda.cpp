#include "LineasComanda.h"

#include "clsConnAdmin.h"

namespace LineasComanda {

qint64 Borrar(clsConnAdmin& c, const QString& condicion, const QVariantList& valores)
{
    return EnTransaccion(c, [&] {
        c.Ejecutar(QStringLiteral("DELETE FROM ACOMPANAMIENTOS WHERE IDCOMANDA IN (SELECT IdComanda FROM "
                                  "COMANDAS WHERE ") +
                       condicion + QLatin1Char(')'),
                   valores);
        return c.Ejecutar(QStringLiteral("DELETE FROM COMANDAS WHERE ") + condicion, valores);
    });
}

}  // namespace LineasComanda
