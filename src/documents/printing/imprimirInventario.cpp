// The stock sheets: the count register, the inconsistencies of the latest count and of a
// month, and the list of balances.
#include "imprimir.h"

#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"

#include <QDate>
#include <QTime>
#include <cmath>

using Printer::Tab;

namespace {

const QString kRaya = QString(35, QLatin1Char('='));

QString horaActual()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

QString fechaHoy()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The column that centres a text over 40 columns (halves to the even neighbour).
int ColumnaCentrada(const QString& texto)
{
    // A text of 10 characters gives column 15; one of 11 gives 14.5, which goes to 14, and one of
    // 13 gives 13.5, which also goes to 14. Beyond 40 characters the result is negative.
    return vb::CLng((40 - int(texto.trimmed().size())) / 2.0);
}

// "0.#####": up to five decimals, the decimal comma kept when none follow (0 -> "0,").
QString CincoDecimales(double valor)
{
    // The fixed format writes five decimals and no exponent, so there is always a point to stop
    // the trimming: 0.25 goes from 0.25000 to 0.25, and 10 from 10.00000 to "10." without losing
    // the zero of the ten.
    QString s = QString::number(valor, 'f', 5);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    // QString::number writes a point whatever the locale, so the local separator is put in
    // afterwards.
    s.replace(QLatin1Char('.'), vb::Locale().decimalPoint());
    return s;
}

// Name, quantity ending at column 29 and unit ending at column 39; a name that does not
// fit before column 20 goes on (or whole, when its first word is too long) on the next line.
void FilaCantidadMedida(const QString& nombre, const QString& cantidad, const QString& medida)
{
    // The cut is taken once and used for both lines, so the second line starts exactly where the
    // first one stopped.
    const int corte = imprimir::CorteLinea(nombre, 20);
    Printer::Print({nombre.left(corte), Tab(imprimir::ColumnaTexto(cantidad, 30)), cantidad,
                    Tab(imprimir::ColumnaTexto(medida, 40)), medida});
    // Blanks at the end of the name are not counted here, so they do not cause an empty second
    // line.
    if (nombre.trimmed().size() > corte)
        Printer::Print({nombre.mid(corte)});
}

// The top of the three count sheets: separator, the establishment's name and the title
// lines in bold, the time and date line, separator.
void Cabecera(const QStringList& titulos)
{
    // Leaves the printer at size 10 with bold off, which is the state the rows of the sheets start
    // from. Each title takes a line of its own, so a caller that wants two texts on one line joins
    // them first.
    Printer::setFontSize(10);
    Printer::Print({kRaya});
    Printer::setFontBold(true);
    Printer::Print({Tab(ColumnaCentrada(gNombreEstablecimiento)), gNombreEstablecimiento});
    for (const QString& t : titulos)
        Printer::Print({t});
    Printer::Print({horaActual(), Tab(22), QStringLiteral("Fecha ") + fechaHoy()});
    Printer::setFontBold(false);
    Printer::Print({kRaya});
}

}  // namespace

// An empty count still produces a document, with only the closing line; the two inconsistency
// sheets below print nothing in that case.
void imprimir::RegistroInventario(qint16 Filtro, const QString& tipoInventario)
{
    Recordset rs = DAO_Inventar().InventarioRegistrado(Filtro);
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    if (!RstADO::RstFinDatos(rs)) {
        Cabecera({QStringLiteral("Registro de Inventario de "), tipoInventario});
        Printer::setFontSize(10);
        for (; !rs.Eof(); rs.MoveNext()) {
            const double cnt = RstADO::Numero(rs, QStringLiteral("CNT"));
            // Quantities strictly between -1 and 1 get four decimals, since whole units would show
            // 0.25 as 0. Zero itself and everything from 1 upwards in size print without decimals,
            // so 12.3 appears as 12.
            const QString cantidad =
                std::abs(cnt) > 0 && std::abs(cnt) < 1 ? vb::FormatNumber(cnt, 4) : vb::FormatNumber(cnt, 0);
            const QVariant porcion = rs.Fields(QStringLiteral("PORCION")).Value();
            // A row with no portion is counted in units. An empty text is not null and stays
            // empty.
            QString medida = vb::IsNull(porcion) || !porcion.isValid() ? QStringLiteral("Unidad") : porcion.toString();
            // The comparison is exact, so only this spelling is shortened; any other measure
            // prints in full.
            if (medida == QLatin1String("Centimetos Cubicos"))
                medida = QStringLiteral("cc");
            FilaCantidadMedida(RstADO::Texto(rs, QStringLiteral("NOMBRE")), cantidad, medida);
        }
    }
    Printer::setFontSize(10);
    InfoTebrin();
    Printer::EndDoc();
}

// Prints a heading whenever the concept differs from the previous row's. The grouping therefore
// depends on the order of the query: a concept whose rows are not together gets its heading again
// each time it comes back.
void imprimir::InconsistenciasInventario(qint16 Filtro, const QString& tipoInventario, const QVariant& Fecha)
{
    Recordset rs = DAO_MovInv().InconsistenciasHoy(Filtro, Fecha.toString());
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    if (RstADO::RstFinDatos(rs))
        return;
    // The day printed is the one before the working date, so a working date of 1 March shows the
    // last day of February. Fecha takes no part in it and only selects the rows.
    const QDate ayer = Utilidades::FechaValor(gFechaTrabajoTexto).addDays(-1);
    Cabecera({QStringLiteral("Inconsistencias de Inventario "), tipoInventario,
              QStringLiteral("Dia ") + vb::CStr(ayer)});
    QString anterior;
    // The previous concept starts out empty, so without this flag a first row with an empty
    // concept would get no heading.
    bool primero = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString concepto = RstADO::Texto(rs, QStringLiteral("CONCEPTO"));
        if (primero || concepto != anterior) {
            Printer::setFontSize(10);
            Printer::Print({kRaya});
            Printer::setFontSize(14);
            Printer::setFontBold(true);
            Printer::Print({concepto.toUpper()});
            // The size and weight go back before the lower rule, so that it comes out like the
            // upper one and the rows do not inherit the heading's font.
            Printer::setFontSize(10);
            Printer::setFontBold(false);
            Printer::Print({kRaya});
        }
        primero = false;
        anterior = concepto;
        Printer::setFontSize(10);
        const double c = RstADO::Numero(rs, QStringLiteral("CANTIDAD"));
        // From 1 upwards the quantity is shown in whole units, so 7.6 prints as 8. Everything
        // below 1 takes up to five decimals, and that includes zero and negatives: 0.125 stays
        // 0.125 and -3 becomes "-3" followed by the bare decimal separator.
        const QString cantidad = c >= 1 ? vb::FormatNumber(c, 0) : CincoDecimales(c);
        QString medida = RstADO::Texto(rs, QStringLiteral("MEDIDA"));
        if (medida == QLatin1String("Centimetos Cubicos"))
            medida = QStringLiteral("CC");
        FilaCantidadMedida(RstADO::Texto(rs, QStringLiteral("NOMBRE")), cantidad, medida);
    }
    Printer::setFontSize(10);
    InfoTebrin();
    Printer::EndDoc();
}

// Prints the rows under two levels of headings, the day and the concept, each compared with the
// previous row's. As in the daily sheet, the rows must come grouped from the query or the headings
// repeat.
void imprimir::InconsistenciasInventarioMes(qint16 Filtro, const QString& tipoInventario, qint16 Mes)
{
    Recordset rs = DAO_MovInv().InconsistenciasMes(Filtro, Mes);
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    if (RstADO::RstFinDatos(rs))
        return;
    Cabecera({QStringLiteral("Inconsistencias de Inventario ") + tipoInventario});
    QString fechaAnterior;
    QString conceptoAnterior;
    bool primero = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant f = rs.Fields(QStringLiteral("FECHA")).Value();
        // The conversion keeps only the date, so rows of one day with different hours share a
        // heading. A value that is not a date is printed and compared as its own text.
        const QString fecha = vb::IsDate(f) ? vb::CStr(QVariant(Utilidades::FechaValor(f))) : f.toString();
        const QString concepto = RstADO::Texto(rs, QStringLiteral("CONCEPTO"));
        if (primero || fecha != fechaAnterior) {
            Printer::Print({kRaya});
            Printer::setFontSize(16);
            Printer::setFontBold(true);
            Printer::Print({QStringLiteral("Dia ") + fecha});
            // Back to the body font at once: when the concept has not changed, the next thing
            // printed is an item row.
            Printer::setFontSize(10);
            Printer::setFontBold(false);
        }
        // The concept heading follows the concept alone: a new day that goes on with the
        // previous day's concept gets none.
        if (primero || concepto != conceptoAnterior) {
            Printer::Print({kRaya});
            Printer::setFontSize(12);
            Printer::setFontBold(true);
            Printer::Print({concepto.toUpper()});
            Printer::setFontSize(10);
            Printer::setFontBold(false);
            Printer::Print({kRaya});
        }
        primero = false;
        fechaAnterior = fecha;
        conceptoAnterior = concepto;
        // The division comes before the format is chosen, so the decimals depend on the converted
        // figure: 1500 with a measure of 500 becomes 3, and 250 becomes 0.5 and takes the
        // five-decimal form. A null, non-numeric or zero measure skips the division.
        double c = RstADO::Numero(rs, QStringLiteral("CANTIDAD"));
        const QVariant medida = rs.Fields(QStringLiteral("CANTIDADMEDIDA")).Value();
        // An item without a counting measure prints its quantity as stored.
        if (vb::IsNumeric(medida) && !vb::IsNull(medida) && vb::CDbl(medida) != 0)
            c /= vb::CDbl(medida);
        // From 1 upwards the default decimals of FormatNumber apply, whereas the daily sheet
        // rounds to units.
        const QString cantidad = c < 1 ? CincoDecimales(c) : vb::FormatNumber(c);
        const QString nombre = RstADO::Texto(rs, QStringLiteral("NOMBRE"));
        // This sheet has no unit column, so the quantity is placed against column 40. The name is
        // cut at exactly 20 characters, even inside a word, and the rest takes one more line.
        Printer::Print({nombre.left(20), Tab(ColumnaTexto(cantidad, 40)), cantidad});
        if (nombre.size() > 20)
            Printer::Print({nombre.mid(20)});
    }
    InfoTebrin();
    Printer::EndDoc();
}

// Prints the balances in the order of the list. An empty list still gives a document with its
// headings.
void imprimir::SaldoInventario(const QList<clsInsumos>& listaSaldos, const QString& titulo)
{
    if (!HayImpresora())
        return;
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(10);
    ImprimirEncabezado(true);
    Printer::Print();
    imprimeLineas(titulo, 40, 2, 0);
    Printer::Print();
    Printer::Print({QStringLiteral("CANT"), Tab(17), QStringLiteral("NOMBRE")});
    Printer::Print({kRaya});
    for (const clsInsumos& s : listaSaldos) {
        const double q = s.cantidad();
        // A fraction on either side of zero keeps its two decimals (-2.5 is not -3).
        const bool fraccion = std::abs(q - vb::Fix(q)) > 0;
        // A balance of 3 prints without decimals, and 2.5 prints with two.
        const QString cantidad = vb::FormatNumber(q, fraccion ? 2 : 0);
        const QString nombre = s.Nombre();
        // Quantities start at column 1 instead of being aligned on the right, and the name has
        // columns 10 to 33. Its remainder goes below at the same column 10.
        Printer::Print({Tab(1), cantidad, Tab(10), nombre.left(24)});
        if (nombre.size() > 24)
            Printer::Print({Tab(10), nombre.mid(24)});
    }
    Printer::Print();
    InfoTebrin();
    Printer::EndDoc();
}

void imprimir::InconsistenciasInventarioArray(const QVariant&)
{
}

// ---------------------------------------------------------------------------------
// Simple lists
// ---------------------------------------------------------------------------------

namespace {

// The heading of the lists on printer 0: name and title centred in the font the printer
// was left with, the time and date, then the body font.
void CabeceraLista(const QString& titulo)
{
    Printer::Seleccionar(0);
    Printer::Print({Tab(ColumnaCentrada(gNombreEstablecimiento)), gNombreEstablecimiento});
    Printer::Print({Tab(ColumnaCentrada(titulo)), titulo});
    Printer::Print();
    Printer::Print({horaActual(), Tab(22), QStringLiteral("Fecha ") + fechaHoy()});
    Printer::Print();
    // The styles are cleared only after the heading, which keeps whatever font it found; from here
    // on the rows no longer depend on the previous document.
    Printer::setFontBold(false);
    Printer::setFontItalic(false);
    Printer::setFontUnderline(false);
    Printer::setFontStrikethru(false);
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
}

// A row with fewer cells than the list expects reads as empty text instead of indexing past its
// end.
QString Celda(const QStringList& fila, int c)
{
    return c < fila.size() ? fila[c] : QString();
}

// A text whose last character falls in column c (placed by its untrimmed length).
int Hasta(const QString& texto, int c)
{
    // A text of 5 characters with c at 39 starts at 35 and fills 35 to 39. An empty text gives 40,
    // and one longer than c gives 0 or less.
    return c + 1 - int(texto.size());
}

void FinLista()
{
    // The blank lines feed the paper past the last row. The document ends here, so anything else a
    // list prints must come before this call.
    for (int i = 0; i < 5; ++i)
        Printer::Print();
    Printer::EndDoc();
}

}  // namespace

void imprimir::ListaCantidadNombre(const QList<QStringList>& lista, const QString& titulo)
{
    CabeceraLista(titulo);
    // Rows are taken from index 1, here and in the other three lists; element 0 is never printed.
    // An empty list, or one with only that element, gives just the heading and the end.
    for (int i = 1; i < lista.size(); ++i) {
        const QString b = Celda(lista[i], 1);
        // The first cell is held to 20 characters, which leaves columns 21 to 39 for the second.
        Printer::Print({Tab(1), Celda(lista[i], 0).left(20), Tab(Hasta(b, 39)), b});
    }
    FinLista();
}

void imprimir::ListaNombreConcepto(const QList<QStringList>& lista, const QString& titulo)
{
    CabeceraLista(titulo);
    for (int i = 1; i < lista.size(); ++i) {
        const QString b = Celda(lista[i], 1);
        // Unlike ListaCantidadNombre, the first cell is printed at its full length.
        Printer::Print({Tab(1), Celda(lista[i], 0), Tab(Hasta(b, 39)), b});
    }
    FinLista();
}

void imprimir::ListaNombreConceptoCantidad(const QList<QStringList>& lista, const QString& titulo)
{
    CabeceraLista(titulo);
    for (int i = 1; i < lista.size(); ++i) {
        const QString c = Celda(lista[i], 2);
        // The cells print in the order 1, 0, 2. The limit of 25 applies to cell 0 alone, not to
        // the joined text.
        Printer::Print({Tab(1), Celda(lista[i], 1) + QLatin1Char(' ') + Celda(lista[i], 0).left(25),
                        Tab(Hasta(c, 39)), c});
    }
    FinLista();
}

// Composes its own heading instead of calling CabeceraLista, because it looks its printer up by
// name and sets its own sizes. The rows are wider than in the other lists, with the last cell
// placed against column 57.
void imprimir::ListaCantidadNombreValor(const QList<QStringList>& lista, const QString& titulo)
{
    Printer::Seleccionar(BuscarImpresora(QStringLiteral("Factura")));
    Printer::setFontSize(12);
    Printer::Print({kRaya});
    Printer::Print({Tab(ColumnaCentrada(titulo)), titulo});
    Printer::setFontSize(10);
    Printer::Print({Tab(ColumnaCentrada(gNombreEstablecimiento)), gNombreEstablecimiento});
    Printer::Print({QStringLiteral("Hora: ") + horaActual()});
    Printer::Print({QStringLiteral("Fecha ") + fechaHoy()});
    Printer::Print();
    Printer::Print({kRaya});
    Printer::setFontBold(false);
    Printer::setFontItalic(false);
    Printer::setFontUnderline(false);
    Printer::setFontStrikethru(false);
    Printer::setFontSize(8);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
    for (int i = 1; i < lista.size(); ++i) {
        const QString a = Celda(lista[i], 0);
        const QString b = Celda(lista[i], 1);
        const QString c = Celda(lista[i], 2);
        Printer::Print({Tab(ColumnaTexto(a, 4)), a, Tab(5), b.left(40), Tab(ColumnaTexto(c, 57)), c});
        // The first 40 characters went on the row itself, so a name of 100 adds two lines, with
        // characters 41 to 80 and 81 to 100; one of exactly 40 adds none.
        for (int desde = 40; desde < b.size(); desde += 40)
            Printer::Print({Tab(5), b.mid(desde, 40)});
    }
    Printer::setFontSize(10);
    // Must come before FinLista, which ends the document.
    InfoTebrin();
    FinLista();
}
