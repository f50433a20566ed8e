/*
 * Applies block marks with one UPDATE per listed product and rebuilds the category hour rows from
 * nothing. Both savers go through Marcar, which opens no transaction itself, so each of them wraps
 * it in one; Rango splits what Guardar joined.
 */
#include "BloqueoCatalogo.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"

namespace {

const QString kPrefijo = QStringLiteral("BLQ ");

void Marcar(const QList<BloqueoCatalogo::Marca>& marcas)
{
    for (const BloqueoCatalogo::Marca& m : marcas)
        Conexion().Ejecutar(QStringLiteral("UPDATE PRODUCTOS SET bloquear = ? WHERE NombreProducto = ?"),
                            {m.Bloqueado ? 1 : 0, m.Producto});
}

}  // namespace

void BloqueoCatalogo::GuardarMarcas(const QList<Marca>& marcas)
{
    EnTransaccion(Conexion(), [&] { Marcar(marcas); });
}

void BloqueoCatalogo::Guardar(const QList<Marca>& marcas, const QList<RangoCategoria>& rangos)
{
    EnTransaccion(Conexion(), [&] {
        Marcar(marcas);
        DAO_XX0100 ajustes;
        // The old rows go first, so a category missing from `rangos` ends without a range; an
        // error further on undoes the marks as well.
        ajustes.LimpiarBloqueoCategoria();
        for (const RangoCategoria& r : rangos)
            ajustes.setVariable(kPrefijo + r.Categoria, r.Desde + QStringLiteral("**") + r.Hasta, QString(), 0);
    });
}

BloqueoCatalogo::RangoCategoria BloqueoCatalogo::Rango(const QString& categoria)
{
    RangoCategoria r{categoria, QStringLiteral("00"), QStringLiteral("00")};
    const QString valor = DAO_XX0100().getVariable(kPrefijo + categoria);
    const int corte = valor.indexOf(QStringLiteral("**"));
    if (corte >= 0) {
        // "08**17" is cut at 2: Desde is "08" and Hasta starts at 4, "17".
        r.Desde = valor.left(corte);
        r.Hasta = valor.mid(corte + 2);
    }
    return r;
}
