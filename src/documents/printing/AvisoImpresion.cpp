/*
 * Builds and shows the message that follows a payment or courtesy whose document failed to print.
 * Mostrar takes its wording from Texto, which picks the sentence by document type and gets the
 * printer's name and the error from Motivo. PreguntarCopia stands apart and turns a Yes/No box
 * into a bool.
 */
#include "AvisoImpresion.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"

namespace AvisoImpresion {

namespace {

// Why the document did not print. The payment documents go to the invoice printer.
QString Motivo(const PagoCuenta::ImpresionFallida& fallo)
{
    // A blank printer setting leaves the name out, so that the message does not show empty quotes.
    const QString impresora = gImprimirFacturaEn.trimmed().isEmpty()
                                  ? QStringLiteral("la impresora de facturas")
                                  : QStringLiteral("la impresora de facturas \"%1\"").arg(gImprimirFacturaEn.trimmed());
    const QString error = QStringLiteral("error %1: %2").arg(fallo.error).arg(fallo.descripcion);
    // Error 482 is worded as a job the printer did not accept, any other number as a failure.
    if (fallo.error == 482)
        return impresora + QStringLiteral(" no aceptó el trabajo (") + error + QLatin1Char(')');
    return impresora + QStringLiteral(" falló (") + error + QLatin1Char(')');
}

}  // namespace

QString Texto(qint32 numero, const PagoCuenta::ImpresionFallida& fallo)
{
    const QString pagada = QStringLiteral("La cuenta quedó pagada con la factura N° %1: no la cobre de nuevo.\r\n").arg(numero);
    switch (fallo.documento) {
    case PagoCuenta::Documento::Factura:
        return pagada + QStringLiteral("La factura no se imprimió: ") + Motivo(fallo) +
               QStringLiteral(".\r\nCuando la impresora responda, imprímala con \"Ultima factura\" "
                              "(o búsquela en \"Lista facturas\").");
    case PagoCuenta::Documento::Recibo:
        return pagada + QStringLiteral("El recibo de pago no se imprimió: ") + Motivo(fallo) +
               QStringLiteral(".\r\nCuando la impresora responda, imprímalo con \"Recibo\" en \"Lista facturas\".");
    // A courtesy voucher leaves the switch, because its text speaks of a recorded courtesy and not
    // of a paid invoice.
    case PagoCuenta::Documento::ValeCortesia:
        break;
    }
    // The number is filled in before Motivo is appended, so a "%1" inside a printer name or
    // description stays as it is.
    return QStringLiteral("La cortesía N° %1 quedó registrada.\r\nEl vale de cortesía no se imprimió: ").arg(numero) +
           Motivo(fallo) + QLatin1Char('.');
}

void Mostrar(qint32 numero, const PagoCuenta::ImpresionFallida& fallo)
{
    Utilidades::MostrarMensajePlataforma(Texto(numero, fallo), ui::vbExclamation, gNombreEstablecimiento);
}

bool PreguntarCopia(const QString& pregunta)
{
    return ui::MsgBox(pregunta, ui::vbYesNo, gNombreEstablecimiento) == ui::vbYes;
}

}  // namespace AvisoImpresion
