/*
 * Passes each print request on to the std::function slot in the header, or shows a notice that
 * names the document when the slot is empty. The test comes first because calling an empty
 * std::function throws std::bad_function_call, which would land in the code that asked for the
 * print.
 */
#include "ImpresionCxPg.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"

namespace ImpresionCxPg {

namespace {
void NoDisponible(const QString& documento)
{
    Utilidades::MostrarMensajePlataforma(documento + QStringLiteral(": impresión no disponible en esta versión"),
                                         ui::vbInformation, gNombreEstablecimiento);
}
}  // namespace

void RegistroCompra(qint64 idComanda, const QString& titulo)
{
    if (registroCompra)
        registroCompra(idComanda, titulo);
    else
        NoDisponible(QStringLiteral("Registro de compra"));
}

void ReciboCxPgDetalles(const QString& nombre, double valor, const QString& concepto, const QString& especie,
                        const QString& titulo)
{
    if (reciboCxPgDetalles)
        reciboCxPgDetalles(nombre, valor, concepto, especie, titulo);
    else
        NoDisponible(QStringLiteral("Recibo de pago"));
}

}  // namespace ImpresionCxPg
