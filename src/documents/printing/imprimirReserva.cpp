// The reservation ticket handed to the customer or kept at the desk.

#include "imprimir.h"

#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

// Gives the short form of a date, and empty text for a null or invalid value, so a label can be
// joined to the result without testing it first.
QString FechaCorta(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    try {
        return Utilidades::FechaValor(v).toString(vb::ShortDateFormat());
    } catch (const vb::Error&) {
        // A value that cannot be read as a date is shown as its own text, so one odd field does
        // not stop the ticket. Only vb::Error is handled this way.
        return vb::CStr(v);
    }
}

}  // namespace

void imprimir::reserva(qint32 idReserva)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM RESERVAS WHERE IdCodigo = ?"), {idReserva});
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    // Without a matching reservation nothing is printed and no document is ended.
    if (rs.Eof()) return;

    const QString puntos(57, QLatin1Char('.'));
    // The styles are set explicitly because the printer keeps what the previous document left.
    Printer::setFontBold(false);
    Printer::setFontItalic(false);
    Printer::setFontUnderline(false);
    Printer::setFontStrikethru(false);
    Printer::setFontName(QStringLiteral("Courier 17 CPI"));
    Printer::setFontSize(18);
    Printer::Print({QStringLiteral("Reserva Dia ") + FechaCorta(rs.Fields(QStringLiteral("Fecha Reserva")).Value())});
    Printer::setFontSize(14);
    Printer::Print({QString(26, QLatin1Char('='))});
    Printer::Print({QStringLiteral("Cliente: ")});
    Printer::Print({QStringLiteral("   ") + vb::UCase(RstADO::Texto(rs, QStringLiteral("Nombre")))});
    Printer::Print({QStringLiteral("Telefono: ")});
    Printer::Print({QStringLiteral("   ") + RstADO::Texto(rs, QStringLiteral("Telefono"))});
    Printer::Print({puntos});
    Printer::Print({QStringLiteral("Hora: ") + RstADO::Texto(rs, QStringLiteral("Hora"))});
    Printer::Print({QStringLiteral("Mesa: ") + RstADO::Texto(rs, QStringLiteral("Mesa"))});
    const QString detalles = RstADO::Texto(rs, QStringLiteral("Detalles"));
    // Tested so that a reservation without details does not leave a blank line between the table
    // and the dots.
    if (!detalles.isEmpty()) Printer::Print({detalles});
    Printer::Print({puntos});
    const QVariant abono = rs.Fields(QStringLiteral("Abono")).Value();
    // The null test comes first, so a null deposit never reaches CDbl. With a null, zero or
    // negative deposit the whole block is left out, including the Especie line and its closing row
    // of dots.
    if (!abono.isNull() && vb::CDbl(abono) > 0) {
        Printer::setFontSize(17);
        Printer::Print({QStringLiteral("Abono: ") + vb::FormatCurrency(vb::CDbl(abono))});
        Printer::Print({RstADO::Texto(rs, QStringLiteral("Especie"))});
        // The size goes back to 14 before the dots, so this row is as wide as the other two and
        // the closing lines keep the body size.
        Printer::setFontSize(14);
        Printer::Print({puntos});
    }
    Printer::Print({QStringLiteral("Responsable: ")});
    Printer::Print({gUsuario.Nombre()});
    // This is the row's Fecha field, separate from the Fecha Reserva shown in the heading.
    Printer::Print({QStringLiteral("Registro Realizado el: ") + FechaCorta(rs.Fields(QStringLiteral("Fecha")).Value())});
    Printer::Print({QString(27, QLatin1Char('='))});
    Printer::EndDoc();
}
