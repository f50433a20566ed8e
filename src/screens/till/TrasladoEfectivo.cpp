/*
 * Runs the ledger write and the optional e-mail request inside one EnTransaccion call, and reports
 * by a flag whether the block reached its end.
 */
#include "TrasladoEfectivo.h"

#include <QtDebug>

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_ComanCyG.h"
#include "data/session/Sesion.h"

namespace TrasladoEfectivo {

bool Registrar(const QString& concepto, double valor, const QString& valorTexto, const QString& detalle)
{
    bool grabado = false;
    try {
        EnTransaccion(Conexion(), [&] {
            // RegistrarTraslado works on copies, so the e-mail request below still carries the
            // detail whole.
            double v = valor;
            QString d = detalle;
            if (!DAO_ComanCyG().RegistrarTraslado(concepto, v, d)) return;
            if (gEmailEntregaDeCaja)
                DAO_Comunicaciones().setEmail(DAO_Comunicaciones::TablaComanCyG,
                                              {concepto, valorTexto, detalle, gUsuario.Nombre()});
            // Set last: a refused ledger row returns earlier without an exception and leaves the
            // flag false.
            grabado = true;
        });
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Traslado de efectivo deshecho:") << e.Description();
        return false;
    }
    return grabado;
}

}  // namespace TrasladoEfectivo
