// Listings of the audit log: the day's voided order lines and the corrections list.
#include "imprimir.h"

#include "data/audit/DAO_Correcciones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"

namespace {

// The row amounts and the total of Anulaciones both pass through here, so they show the same
// number of decimals.
QString TextoMonto(double valor)
{
    return vb::FormatNumber(valor, gFacturacionDecimales ? 2 : 0);
}

// A cell of the corrections list as the grid shows it.
QString TextoCelda(const ado::Recordset& rs, const char* columna)
{
    // Null becomes empty text before CStr is reached, so a missing value leaves its label on the
    // listing with nothing after it.
    const QVariant v = rs.Fields(QString::fromLatin1(columna)).Value();
    return v.isNull() ? QString() : vb::CStr(v);
}

}  // namespace

// A day without voided lines still produces a full document, with heading, date and a total of
// zero.
void imprimir::Anulaciones(const QString& fecha)
{
    // The date is checked before the query and before any output, so a bad one raises the error
    // with nothing printed.
    if (!vb::IsDate(fecha))
        throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Fecha no valida"), QStringLiteral("imprimir.Anulaciones"));
    const QList<TipoComanda> borradas = DAO_Correcciones().getComandasBorradasDia(fecha);
    ImprimirEncabezado(true);
    Printer::Print({QStringLiteral(" ")});
    imprimeLineas(QStringLiteral("LISTA DE ANULACIONES"), 40, 2, 0);
    Printer::Print({QStringLiteral("===================================")});
    Printer::Print({QStringLiteral("Fecha Consulta ") + fecha});
    Printer::Print({QStringLiteral(" ")});
    double total = 0;
    // A first entry with a blank product name is treated like an empty list: no rows are printed
    // and the total stays at zero.
    if (!borradas.isEmpty() && !borradas.first().NombreProducto.isEmpty()) {
        for (const TipoComanda& b : borradas) {
            // CorteLinea decides how many characters share the row with the figures. If it
            // returned 17 for a name of 30, 17 would print there and the other 13 below.
            const qint16 n = CorteLinea(b.NombreProducto, 20);
            const QString monto = TextoMonto(b.valor);
            Printer::Print({b.NombreProducto.left(n), Printer::Tab(ColumnaTexto(vb::CStr(b.cantidad), 30)),
                            Printer::Num(b.cantidad), Printer::Tab(ColumnaTexto(monto, 40)), monto});
            // When the cut falls at the end of the name nothing is left over, and no continuation
            // row is printed.
            if (b.NombreProducto.size() > n)
                imprimeLineas(b.NombreProducto.mid(n), 25, 0, 0);
            total += b.valor;
        }
    }
    Printer::Print({QStringLiteral(" ")});
    const QString textoTotal = TextoMonto(total);
    Printer::Print({QStringLiteral("TOTAL"), Printer::Tab(ColumnaTexto(textoTotal, 40)), textoTotal});
    InfoTebrin();
    Printer::EndDoc();
}

// Turns the query result into rows of plain text and hands them to ListaCorrecciones, which does
// all the printing.
void imprimir::Correciones(const QString& fechaI, const QString& fechaF, const QString& Consulta)
{
    // The query receives local copies, so the caller's dates cannot be altered through this call.
    QString desde = fechaI;
    QString hasta = fechaF;
    ado::Recordset rs = DAO_Correcciones().ListaCorrecionesDia(desde, hasta, Consulta);
    QList<FilaCorreccion> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas << FilaCorreccion{TextoCelda(rs, "NombreProducto"), TextoCelda(rs, "IdMesa"),
                                TextoCelda(rs, "Cantidad"),       TextoCelda(rs, "Responsable"),
                                TextoCelda(rs, "Mesero"),         TextoCelda(rs, "Concepto"),
                                TextoCelda(rs, "Hora"),           TextoCelda(rs, "HoraCorrec")};
    // The date printed at the top is the working date, not the range that was queried.
    ListaCorrecciones(filas, Utilidades::FechaTrabajoValor());
}

// Needs no database access, as the rows arrive ready as text. An empty list prints just the date
// line and closes the document.
void imprimir::ListaCorrecciones(const QList<FilaCorreccion>& filas, const QDate& fecha)
{
    const QString rayas(34, QLatin1Char('_'));
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontName(QStringLiteral("Courier 17 CPI"));
    Printer::setFontSize(9);
    // Printer settings are shared by all printing code, so bold and italic are switched off
    // explicitly instead of relying on what an earlier document left.
    Printer::setFontBold(false);
    Printer::setFontItalic(false);
    // Day and month are not padded with zeros: 5 March 2024 prints as 5/3/2024.
    Printer::Print({QStringLiteral("Fecha: ") + QString::number(fecha.day()) + QLatin1Char('/') +
                    QString::number(fecha.month()) + QLatin1Char('/') + QString::number(fecha.year())});
    for (const FilaCorreccion& f : filas) {
        Printer::Print({rayas});
        Printer::Print({QStringLiteral("Nombre: ") + f.nombre});
        Printer::Print({QStringLiteral("Mesa: ") + f.mesa + QStringLiteral(" / Cant.: ") + f.cantidad});
        Printer::Print({QStringLiteral("Res.: ") + f.responsable});
        Printer::Print({QStringLiteral(" Caj.: ") + f.cajero + QStringLiteral("  [") + f.concepto + QLatin1Char(']')});
        Printer::Print({QStringLiteral("H.: ") + f.hora + QStringLiteral(" / H. RV: ") + f.horaRv});
        Printer::Print({rayas});
        Printer::Print({QString(48, QLatin1Char('*'))});
    }
    Printer::EndDoc();
}
