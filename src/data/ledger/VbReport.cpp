/*
 * Builds the daily cash report of one date as a single HTML page and hands it to
 * Utilidades::MostrarReporteHTML. VbReport::ventas checks the date, writes the heading and appends
 * ten sections to one string; a section runs its statement, opens a table with Abrir, adds rows
 * while summing, and ends with Cerrar, so those two calls must stay paired. The sales statements
 * share one discount rule through common SQL fragments, which keeps paid values and discounts
 * consistent between sections. Cell helpers join ready HTML, so data has to be escaped before it
 * reaches them.
 */
#include "VbReport.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <cmath>
#include <functional>

#include "foundation/DAO_XX0100.h"
#include "foundation/TablaCruzada.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/orders/DAO_Zonas.h"
#include "platform/vb/VB.h"

using ado::Recordset;

namespace {

// Serves both the page title and the heading; the trailing space separates it from the date that
// follows.
const QString kTitulo = QStringLiteral("COMPROBANTE DE INFORME DIARIO CAJA ");

// ---- the statements ----

// A sale line whose value does not exceed its tax plus its base by 10 pesos or more
// carries no discount. Compared in cents, so that a base and a tax stored with decimals
// do not turn a difference of exactly 10 into 9.999.
const QString kSinDescuento = QStringLiteral("ROUND((Valor - ImpVr - BImp) * 100) < 1000");
// What was paid for a group of lines. Valor 12000 with tax 800 and base 10000 differs by 1200, so
// 10800 counts; Valor 10805 with the same tax and base differs by 5, so the full 10805 counts.
// These constants are built from one another when the program starts, in the order written, so a
// fragment must stay above the statements using it.
const QString kValorPagado =
    QStringLiteral("SUM(CASE WHEN %1 THEN Valor ELSE ImpVr + BImp END)").arg(kSinDescuento);
// The counterpart of kValorPagado: the first line above gives a discount of 1200, the second 0.
// The rule is applied per line before summing, so three lines differing by 9 give 0 and not 27.
// cDesc adds the quantity of the discounted lines alone: 3 units at full price and 1 reduced give
// 1.
const QString kDescuento =
    QStringLiteral("SUM(CASE WHEN %1 THEN 0 ELSE Valor - ImpVr - BImp END) AS Descuento, "
                   "SUM(CASE WHEN %1 THEN 0 ELSE Cantidad END) AS cDesc ")
        .arg(kSinDescuento);

// Grouped by product and area, so a product prepared in two areas gets two rows.
const QString kVentas = QStringLiteral("SELECT NombreProducto, %1 AS Val, SUM(Cantidad) AS Cant, SUM(ImpVr) AS Imp, "
                                       "SUM(BImp) AS Base, %2, CodigoC AS AREA FROM CONGEN "
                                       "WHERE Concepto = 'Ventas' AND fecha = ? GROUP BY NombreProducto, CodigoC "
                                       "ORDER BY CodigoC, NombreProducto")
                            .arg(kValorPagado, kDescuento);
// The same lines and sums as kVentas with the product left out of the grouping, so both sections
// rest on the same data.
const QString kVentasArea = QStringLiteral("SELECT CodigoC AS Area, %1 AS Val, SUM(Cantidad) AS Cant, SUM(ImpVr) AS Imp, "
                                           "SUM(BImp) AS Base, %2 FROM CONGEN "
                                           "WHERE Concepto = 'Ventas' AND fecha = ? GROUP BY CodigoC ORDER BY CodigoC")
                                .arg(kValorPagado, kDescuento);
// Payments are stored as negative amounts. ABS works on each row before the sum, so -30000 and
// -20000 give 50000.
const QString kCajeros = QStringLiteral(
    "SELECT Mesero, SUM(ABS(Valor)) AS Val, SUM(Cantidad) AS Cant FROM CONGEN "
    "WHERE NombreProducto = 'Valor recibido ventas' AND fecha = ? GROUP BY Mesero ORDER BY Mesero");
// The two crosstabs as rows (label, area, value), pivoted by area in code.
const QString kMeseros = QStringLiteral("SELECT Mesero AS MESERO, CodigoC AS AREA, %1 AS VAL FROM CONGEN "
                                        "WHERE Concepto = 'Ventas' AND fecha = ? GROUP BY Mesero, CodigoC "
                                        "ORDER BY Mesero")
                             .arg(kValorPagado);
// The inner join drops sales whose idmesa has no row in MESAS, so this section can total less than
// the sales by area. kValorPagado names its columns without the C prefix, so a column Valor, ImpVr
// or BImp in MESAS would make the statement ambiguous.
const QString kZonas = QStringLiteral("SELECT M.Zona AS ZONA, C.CodigoC AS AREA, %1 AS VAL FROM CONGEN AS C "
                                      "INNER JOIN MESAS AS M ON C.idmesa = M.idmesa "
                                      "WHERE C.concepto = 'Ventas' AND C.fecha = ? GROUP BY M.Zona, C.CodigoC "
                                      "ORDER BY M.Zona")
                           .arg(kValorPagado);
// Returns products without a discount as well; the loop in ventas skips them. The area is not in
// the grouping, so a product from several areas makes one row.
const QString kDescuentos = QStringLiteral("SELECT NombreProducto, SUM(Valor) AS Val, SUM(Cantidad) AS Cant, "
                                           "SUM(ImpVr) AS Imp, SUM(BImp) AS Base, %1 FROM CONGEN "
                                           "WHERE Concepto = 'Ventas' AND fecha = ? GROUP BY NombreProducto "
                                           "ORDER BY NombreProducto")
                                .arg(kDescuento);
// The base is worked out here and not taken from the stored BImp: a purchase of 11900 with tax
// 1900 shows a base of 10000.
const QString kCompras = QStringLiteral(
    "SELECT NombreProducto, SUM(Valor) AS Valor, SUM(Cantidad) AS Cantidad, SUM(ImpVr) AS ImpVr, "
    "SUM(Valor - ImpVr) AS BImp FROM CONGEN WHERE Concepto = 'Compras y Gastos' AND fecha = ? "
    "GROUP BY NombreProducto ORDER BY NombreProducto");
// Takes in each Concepto that begins with Cortesia. Grouping by Concepto too means that a product
// given away under two of them shows twice, told apart by the last column.
const QString kCortesias = QStringLiteral(
    "SELECT NombreProducto, SUM(Valor) AS Val, SUM(Cantidad) AS Cant, Concepto FROM RVENT "
    "WHERE Concepto LIKE 'Cortesia%' AND Fecha = ? GROUP BY NombreProducto, Concepto "
    "ORDER BY Concepto, NombreProducto");
// Not grouped: each deleted line keeps its own row with its times and the person responsible.
const QString kAnulaciones = QStringLiteral(
    "SELECT NombreProducto, Cantidad, Valor, IdFactura, Hora, Mesero, HoraCorrec, Responsable "
    "FROM CORRECCIONES WHERE Fecha = ? AND Concepto = 'Comanda Borrada' ORDER BY IdComanda");
// A history line's sale value is its subtotal less the tax the day's ledger recorded for
// the same product (name, code and preparation area), whatever that tax's rate.
const QString kCosto = QStringLiteral(
    "SELECT R.NombreProducto, R.Cantidad AS Cant, R.SubTotal - COALESCE(T.Imp, 0) AS Val, "
    "ABS(R.Costo * R.Cantidad) AS CostoP FROM RVENT AS R LEFT JOIN (SELECT NombreProducto, "
    "COALESCE(CodigoAB, '') AS Codigo, COALESCE(CodigoC, '') AS Area, SUM(ImpVr) AS Imp FROM CONGEN "
    "WHERE fecha = ? AND Concepto = 'Ventas' GROUP BY NombreProducto, COALESCE(CodigoAB, ''), "
    "COALESCE(CodigoC, '')) AS T ON T.NombreProducto = R.NombreProducto AND T.Codigo = COALESCE(R.Codigo, '') "
    "AND T.Area = COALESCE(R.Area, '') WHERE R.Fecha = ? AND R.Concepto = 'Ventas' ORDER BY R.Id");

// ---- the cells ----

const QString kTabla =
    QStringLiteral("<table style='border-collapse: collapse; border: #000 solid 1px; font-size: 10px'>");
// A complete cell with its closing tag, unlike the constants below, which are opening tags that Td
// or Th must close.
const QString kCeldaTotal = QStringLiteral("<th style='border: #000 solid 1px; padding-left: 5px'>Total</th>");
const QString kIzquierda = QStringLiteral("<td style='border-left: #000 solid 1px;'>");
const QString kRellena = QStringLiteral("<td style='border-left: #000 solid 1px; padding-left: 5px'>");
const QString kAncha = QStringLiteral("<td style='border-left: #000 solid 1px; width: 150px; padding-left: 5px'>");
const QString kSimple = QStringLiteral("<td style='border-left: #000 solid 1px'>");
const QString kRejilla = QStringLiteral("<td style='border: #000 solid 1px; width: 100px;'>");
const QString kTotal = QStringLiteral("<th style='border: #000 solid 1px; '>");
const QString kTotalAncha = QStringLiteral("<th style='border: #000 solid 1px; width: 150px; padding-left: 5px'>");
const QString kTotalSimple = QStringLiteral("<th style='border: #000 solid 1px;'>");
const QString kTotalRejilla = QStringLiteral("<th style='border: #000 solid 1px; width: 100px;'>");
// Must be closed inside the same cell, by kFinCentro or by a literal that ends with the same tag.
const QString kCentro = QStringLiteral("<center>");
const QString kFinCentro = QStringLiteral("</center>");

// toHtmlEscaped leaves the apostrophe alone, so it is replaced separately. That has to come
// second: done first, the ampersand it brings in would itself be escaped and the page would show
// the code in place of the sign.
QString Escapar(const QString& s)
{
    QString r = s.toHtmlEscaped();
    r.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return r;
}

// A value "as text": the regional text form (numbers without grouping), escaped; Null
// shows empty.
QString Texto(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : Escapar(vb::CStr(v));
}

// A summed column: Null, or a value that is no number, counts 0.
double Numero(const QVariant& v)
{
    return v.isNull() || !vb::IsNumeric(v) ? 0.0 : vb::CDbl(v);
}

QString Monto(double v)
{
    return vb::FormatNumber(v, 0);
}

// A value "as amount"; a cell with no value shows empty.
QString Monto(const QVariant& v)
{
    return v.isNull() || !v.isValid() || !vb::IsNumeric(v) ? QString() : Monto(vb::CDbl(v));
}

// The content goes in as it stands. Text from the database must have passed through Texto or
// Escapar first, or a less-than sign in a name would break the table.
QString Td(const QString& apertura, const QString& contenido)
{
    return apertura + contenido + QStringLiteral("</td>");
}

// The opening must be one of the th constants, since the closing tag is fixed; content is not
// escaped here either.
QString Th(const QString& apertura, const QString& contenido)
{
    return apertura + contenido + QStringLiteral("</th>");
}

// A header cell of the given width.
QString Encabezado(int ancho, const QString& titulo)
{
    // The width is filled in before the title is joined, so a title that held a percent mark and a
    // digit would not be altered by arg.
    return QStringLiteral("<th style='border: #000 solid 1px; width: %1px;'>").arg(ancho) + titulo +
           QStringLiteral("</th>");
}

// Heading, table opening and header row.
void Abrir(QString& html, const QString& titulo, const QStringList& encabezados)
{
    // Leaves the table open for the rows. The title is added unescaped, and the header cells must
    // be finished ones from Encabezado or Th.
    html += QStringLiteral("<h2>") + titulo + QStringLiteral("</h2>") + kTabla + QStringLiteral("<tr>");
    for (const QString& e : encabezados) html += e;
    html += QStringLiteral("</tr>");
}

// The totals row and the table's end.
void Cerrar(QString& html, const QString& totales)
{
    // The Total cell takes the first column, so the given cells start under the second. A section
    // may pass fewer than it has columns: the sales by product pass four and leave nothing under
    // Area.
    html += QStringLiteral("<tr>") + kCeldaTotal + totales + QStringLiteral("</tr></table>");
}

// Judges in whole cents, so a remainder such as 0.004 left by adding doubles counts as zero while
// 0.01 does not. Unlike MovimientoCaja::UnidadesMenores, it does not depend on whether invoices
// carry decimals.
bool EsCero(double monto)
{
    return std::llround(monto * 100) == 0;
}

// Binds a single date, so it fits statements with one placeholder; kCosto has two and is run
// directly on the connection.
Recordset Consultar(const QString& sql, const QDate& fecha)
{
    return Conexion().Consultar(sql, {fecha});
}

// A crosstab section: the label column, then one grid column per area with its total.
void Cruzada(QString& html, const QString& titulo, const QString& primero, Recordset rs,
             const std::function<QString(const QVariant&)>& etiqueta)
{
    // The number of columns follows the areas found in that day's rows, so headers, cells and
    // totals all take their count from here.
    const int columnas = rs.FieldCount();
    QStringList encabezados{Encabezado(300, primero)};
    // Here the column names are data, namely the area values pivoted into headings, and so they
    // are escaped.
    for (int c = 1; c < columnas; ++c) encabezados << Th(kTotalRejilla, Escapar(rs.Fields(c).Name()));
    Abrir(html, titulo, encabezados);
    // One total per area. Without any column the count would be -1, which qMax turns into an empty
    // list.
    QList<double> totales(qMax(columnas - 1, 0), 0.0);
    for (; !rs.Eof(); rs.MoveNext()) {
        // etiqueta must return escaped text, as both callers do through Texto or Escapar.
        html += QStringLiteral("<tr>") + Td(kIzquierda, etiqueta(rs.Fields(0).Value()));
        for (int c = 1; c < columnas; ++c) {
            const QVariant v = rs.Fields(c).Value();
            html += Td(kRejilla, Monto(v));
            // Column 0 holds the label, so area column 1 adds to total 0. An area without sales in
            // this row shows an empty cell and adds 0.
            totales[c - 1] += Numero(v);
        }
        html += QStringLiteral("</tr>");
    }
    QString fila;
    for (double t : totales) fila += Th(kTotalRejilla, Monto(t));
    Cerrar(html, fila);
}

}  // namespace

// Constructor and destructor are defined here, where DAO_XX0100 and DAO_Zonas are complete types;
// deleting an object through a unique_ptr needs that.
VbReport::VbReport() = default;
VbReport::~VbReport() = default;

// Created at the first call and kept in the member, so the returned reference holds as long as
// this VbReport does.
DAO_XX0100& VbReport::xx0100()
{
    if (!m_xx0100) m_xx0100 = std::make_unique<DAO_XX0100>();
    return *m_xx0100;
}

// Made on demand like xx0100(); ventas first asks for it in the section on service zones.
DAO_Zonas& VbReport::zonas()
{
    if (!m_zonas) m_zonas = std::make_unique<DAO_Zonas>();
    return *m_zonas;
}

QString VbReport::EstiloHTML()
{
    const QString letra = QStringLiteral(
        "font-family: Arial,Helvetica Neue,Helvetica,sans-serif;font-size: 10px;font-style: normal;"
        "font-variant: normal;font-weight: 400;");
    // Body and span get the same font, while td drops to 9px. Header and total cells are th, so
    // they keep the 10px set on the table itself.
    return QStringLiteral("<style>body{") + letra + QStringLiteral("}span{") + letra +
           QStringLiteral("}td{font-size: 9px;padding-left: 5px}</style>");
}

QString VbReport::EncabezadoHTML()
{
    const QString b = QStringLiteral(" ");
    // Each pair joins the key by which visibility is asked and the text to print, so changing a
    // key changes which setting governs the line. The order of the list is the order on the page.
    const QList<std::pair<QString, QString>> lineas = {
        {QStringLiteral("Nombre Establecimiento"), gNombreEstablecimiento},
        {QStringLiteral("Actividad Economica"), gActividadEconomica},
        {QStringLiteral("Codigo Actividad Economica"),
         QStringLiteral("Codigo Actividad Economica ") + gCodigoActividadEconomica},
        {QStringLiteral("Numero Identificacion"), gNit + b + gNumeroIdentificacion},
        {QStringLiteral("Nombre Representante Legal"),
         gNombreRepresentanteLegal + b + gApellido1RepresentanteLegal + b + gApellido2RepresentanteLegal},
        {QStringLiteral("Direccion"), gDireccion},
        {QStringLiteral("Telefono 1"), QStringLiteral("Tel ") + gTelefono1},
    };
    QString html;
    // A visible line is printed even when its setting is empty: without a telephone number, "Tel "
    // still appears.
    for (const auto& [clave, texto] : lineas)
        if (xx0100().EsVisible(clave)) html += Escapar(texto) + QStringLiteral("<br/>");
    return html;
}

// Covers the single day in fecha; the second date is ignored. The page is shown after the last
// section, so an error raised by a statement on the way leaves no partial report on screen.
void VbReport::ventas(const QVariant& fecha, const QVariant& /*fecha2*/)
{
    const QDate dia = Utilidades::FechaValor(fecha);
    // Stops before any query runs when fecha yields no date.
    if (!dia.isValid()) vb::Raise(vb::ErrTypeMismatch, QStringLiteral("VbReport"));
    const QString diaTexto = vb::CStr(dia);

    QString html = QStringLiteral("<h1>") + kTitulo + diaTexto + QStringLiteral("</h1>") + EncabezadoHTML();
    // Header cells shared by the sections with 100px columns; the later sections build their own
    // at 50px.
    const QString cantidad = Encabezado(100, QStringLiteral("Cantidad"));
    const QString impuesto = Encabezado(100, QStringLiteral("Impuesto"));
    const QString base = Encabezado(100, QStringLiteral("Base Impuesto"));
    const QString pagado = Encabezado(100, QStringLiteral("Total Pagado"));

    {  // 1. sales by product and area
        Recordset rs = Consultar(kVentas, dia);
        Abrir(html, QStringLiteral("Ventas"),
              {Encabezado(300, QStringLiteral("Nombre")), cantidad, impuesto, base, pagado,
               Encabezado(200, QStringLiteral("Area"))});
        double cant = 0, imp = 0, bas = 0, val = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant c = rs.Value(QStringLiteral("Cant")), i = rs.Value(QStringLiteral("Imp")),
                           b = rs.Value(QStringLiteral("Base")), v = rs.Value(QStringLiteral("Val"));
            html += QStringLiteral("<tr>") + Td(kIzquierda, Texto(rs.Value(QStringLiteral("NombreProducto")))) +
                    Td(kIzquierda, kCentro + Texto(c) + QStringLiteral(" </center>")) + Td(kIzquierda, Monto(i)) +
                    Td(kIzquierda, Monto(b)) +
                    Td(kIzquierda, Monto(Utilidades::RedondearValor(Numero(v), true))) +
                    Td(kIzquierda, Texto(rs.Value(QStringLiteral("AREA")))) + QStringLiteral("</tr>");
            // Quantities are shown as stored but summed as numbers, so an empty quantity stays
            // blank in its row and adds 0 to the total.
            cant += Numero(c);
            imp += Numero(i);
            bas += Numero(b);
            // Adds the value before rounding. The total is rounded once at the end, so row
            // roundings do not pile up, though the rows shown may not add up exactly to it.
            val += Numero(v);
        }
        Cerrar(html, Th(kTotal, kCentro + Texto(cant) + kFinCentro) + Th(kTotal, Monto(imp)) +
                         Th(kTotal, Monto(bas)) + Th(kTotal, Monto(Utilidades::RedondearValor(val, true))));
    }
    {  // 2. sales by preparation area
        Recordset rs = Consultar(kVentasArea, dia);
        Abrir(html, QStringLiteral("Ventas por Area de Preparacion"),
              {Encabezado(300, QStringLiteral("Area")), cantidad, impuesto, base, pagado});
        double cant = 0, imp = 0, bas = 0, val = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant c = rs.Value(QStringLiteral("Cant")), i = rs.Value(QStringLiteral("Imp")),
                           b = rs.Value(QStringLiteral("Base")), v = rs.Value(QStringLiteral("Val"));
            // The paid value is shown here without RedondearValor, so these figures can differ
            // slightly from the rounded ones of the first section although they come from the same
            // lines.
            html += QStringLiteral("<tr>") + Td(kIzquierda, Texto(rs.Value(QStringLiteral("Area")))) +
                    Td(kIzquierda, kCentro + Texto(c) + QStringLiteral(" </center>")) + Td(kIzquierda, Monto(i)) +
                    Td(kIzquierda, Monto(b)) + Td(kIzquierda, Monto(v)) + QStringLiteral("</tr>");
            cant += Numero(c);
            imp += Numero(i);
            bas += Numero(b);
            val += Numero(v);
        }
        Cerrar(html, Th(kTotal, kCentro + Texto(cant) + kFinCentro) + Th(kTotal, Monto(imp)) +
                         Th(kTotal, Monto(bas)) + Th(kTotal, Monto(val)));
    }
    {  // 3. money received for sales, by cashier
        // Built from payment rows and not from sale lines, so its total need not equal that of the
        // sales sections.
        Recordset rs = Consultar(kCajeros, dia);
        Abrir(html, QStringLiteral("Ventas por Cajero"),
              {Encabezado(300, QStringLiteral("Cajero")), Encabezado(100, QStringLiteral("Valor"))});
        double val = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant v = rs.Value(QStringLiteral("Val"));
            html += QStringLiteral("<tr>") + Td(kIzquierda, Texto(rs.Value(QStringLiteral("Mesero")))) +
                    Td(kIzquierda, Monto(v)) + QStringLiteral("</tr>");
            val += Numero(v);
        }
        Cerrar(html, Th(kTotal, Monto(val)));
    }
    // 4. waiters by preparation area
    Cruzada(html, QStringLiteral("Ventas por Mesero"), QStringLiteral("Mesero"),
            TablaCruzada::Pivotar(Consultar(kMeseros, dia), {{QStringLiteral("MESERO"), QStringLiteral("MESERO")}},
                                  QStringLiteral("AREA"), QStringLiteral("VAL")),
            Texto);
    {  // 5. service zones by preparation area; a table's zone is its position in the list
        // Read once before the table is built. The lambda below refers to this list, which is
        // possible because Cruzada calls it before the block ends.
        const QList<TipoZona> lista = zonas().ListaZonas();
        Cruzada(html, QStringLiteral("Venta por Area de Servicio"), QStringLiteral("Zona"),
                TablaCruzada::Pivotar(Consultar(kZonas, dia), {{QStringLiteral("ZONA"), QStringLiteral("ZONA")}},
                                      QStringLiteral("AREA"), QStringLiteral("VAL")),
                [&](const QVariant& zona) {
                    // A missing or non-numeric zone cannot be an index, so it shows its own text,
                    // or nothing when null.
                    if (zona.isNull() || !vb::IsNumeric(zona)) return Texto(zona);
                    // With three zones in the list, 2 gives the name of the third, while 3 or -1
                    // is out of range and falls back to the number.
                    const qint32 n = vb::CLng(zona);
                    // A zone removed from the plan shows its number.
                    return n >= 0 && n < lista.size() ? Escapar(lista[n].Nombre) : Texto(zona);
                });
    }
    {  // 6. products sold with a discount
        Recordset rs = Consultar(kDescuentos, dia);
        Abrir(html, QStringLiteral("Descuentos"),
              {Encabezado(300, QStringLiteral("Nombre")), cantidad, Encabezado(100, QStringLiteral("Descuento"))});
        double cant = 0, desc = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const double d = Numero(rs.Value(QStringLiteral("Descuento")));
            // A line counts as discounted from a difference of 10 pesos on, so a sum of 0 means
            // that the product had no such line. These rows are left out of both totals as well.
            if (d <= 0 || EsCero(d)) continue;
            const QVariant c = rs.Value(QStringLiteral("cDesc"));
            // The quantity is that of the discounted lines and passes through Monto, so it shows
            // no decimals, unlike the quantities of the sales sections.
            html += QStringLiteral("<tr>") + Td(kIzquierda, Texto(rs.Value(QStringLiteral("NombreProducto")))) +
                    Td(kIzquierda, Monto(c)) + Td(kIzquierda, Monto(d)) + QStringLiteral("</tr>");
            cant += Numero(c);
            desc += d;
        }
        Cerrar(html, Th(kTotal, Monto(cant)) + Th(kTotal, Monto(desc)));
    }
    {  // 7. purchases and expenses
        // Tax and base are listed before the total here as well, but the base is the one derived
        // in kCompras.
        Recordset rs = Consultar(kCompras, dia);
        Abrir(html, QStringLiteral("Compras y Gastos"),
              {Encabezado(300, QStringLiteral("Nombre")), Encabezado(50, QStringLiteral("Cantidad")),
               Encabezado(50, QStringLiteral("Impuesto")), Encabezado(50, QStringLiteral("Base Impuesto")),
               Encabezado(50, QStringLiteral("Total"))});
        double cant = 0, imp = 0, bas = 0, val = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant c = rs.Value(QStringLiteral("Cantidad")), i = rs.Value(QStringLiteral("ImpVr")),
                           b = rs.Value(QStringLiteral("BImp")), v = rs.Value(QStringLiteral("Valor"));
            html += QStringLiteral("<tr>") + Td(kRellena, Texto(rs.Value(QStringLiteral("NombreProducto")))) +
                    Td(kAncha, kCentro + Texto(c) + kFinCentro) + Td(kAncha, Monto(i)) + Td(kAncha, Monto(b)) +
                    Td(kAncha, Monto(v)) + QStringLiteral("</tr>");
            cant += Numero(c);
            imp += Numero(i);
            bas += Numero(b);
            val += Numero(v);
        }
        Cerrar(html, Th(kTotalAncha, kCentro + Texto(cant) + kFinCentro) + Th(kTotalAncha, Monto(imp)) +
                         Th(kTotalAncha, Monto(bas)) + Th(kTotalAncha, Monto(val)));
    }
    {  // 8. courtesies
        Recordset rs = Consultar(kCortesias, dia);
        Abrir(html, QStringLiteral("Cortesias"),
              {Encabezado(300, QStringLiteral("Nombre")), Encabezado(50, QStringLiteral("Cantidad")),
               Encabezado(50, QStringLiteral("Valor")), Encabezado(50, QStringLiteral("Concepto"))});
        double cant = 0, val = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant c = rs.Value(QStringLiteral("Cant")), v = rs.Value(QStringLiteral("Val"));
            html += QStringLiteral("<tr>") + Td(kRellena, Texto(rs.Value(QStringLiteral("NombreProducto")))) +
                    Td(kAncha, kCentro + Texto(c) + kFinCentro) + Td(kAncha, Monto(v)) +
                    Td(kAncha, Texto(rs.Value(QStringLiteral("Concepto")))) + QStringLiteral("</tr>");
            cant += Numero(c);
            val += Numero(v);
        }
        // The empty last cell keeps the border complete under Concepto, which has nothing to sum.
        Cerrar(html, Th(kTotalAncha, kCentro + Texto(cant) + kFinCentro) + Th(kTotalAncha, Monto(val)) +
                         Th(kTotalAncha, QString()));
    }
    {  // 9. order lines deleted that day
        Recordset rs = Consultar(kAnulaciones, dia);
        QStringList encabezados{Encabezado(300, QStringLiteral("Nombre"))};
        // These headings and the field names in the row loop below are matched by position:
        // "Factura No" is IdFactura and "Hora Eliminacion" is HoraCorrec. A change to one list
        // needs the same change in the other.
        for (const char* t : {"Cantidad", "Valor", "Factura No", "Hora Registro", "Mesero", "Hora Eliminacion",
                              "Responsable Eliminacion"})
            encabezados << Encabezado(50, QString::fromLatin1(t));
        Abrir(html, QStringLiteral("Anulaciones"), encabezados);
        double cant = 0, val = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant c = rs.Value(QStringLiteral("Cantidad")), v = rs.Value(QStringLiteral("Valor"));
            html += QStringLiteral("<tr>") + Td(kRellena, Texto(rs.Value(QStringLiteral("NombreProducto")))) +
                    Td(kSimple, Monto(c)) + Td(kSimple, Monto(v));
            for (const char* campo : {"IdFactura", "Hora", "Mesero", "HoraCorrec", "Responsable"})
                html += Td(kSimple, Texto(rs.Value(QString::fromLatin1(campo))));
            html += QStringLiteral("</tr>");
            cant += Numero(c);
            val += Numero(v);
        }
        // Two totals suffice, as the columns after Valor hold invoice numbers, times and names.
        Cerrar(html, Th(kTotalSimple, Monto(cant)) + Th(kTotalSimple, Monto(val)));
    }
    {  // 10. cost of sales and margin of each history line
        // The two placeholders are filled in order: the first date limits the tax subquery on
        // CONGEN, the second the history lines of RVENT. A line without a tax match still appears,
        // with 0 subtracted.
        Recordset rs = Conexion().Consultar(kCosto, {dia, dia});
        Abrir(html, QStringLiteral("Costo de Venta"),
              {Encabezado(300, QStringLiteral("Nombre")), Encabezado(50, QStringLiteral("Cantidad")),
               Encabezado(50, QStringLiteral("Valor Venta")), Encabezado(50, QStringLiteral("Costo")),
               Encabezado(50, QStringLiteral("Utilidad"))});
        double val = 0, costo = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const double v = Numero(rs.Value(QStringLiteral("Val")));
            // The statement already made the cost positive, so the margin reads directly: value
            // 10000 and cost 4000 give (1 - 0.4) * 100 = 60%, and a cost of 12000 gives -20%.
            const double c = Numero(rs.Value(QStringLiteral("CostoP")));
            // Without a sale value there is no margin to show.
            const QString margen = EsCero(v) ? QString() : Monto((1 - c / v) * 100) + QStringLiteral("% ");
            html += QStringLiteral("<tr>") + Td(kRellena, Texto(rs.Value(QStringLiteral("NombreProducto")))) +
                    Td(kAncha, Monto(rs.Value(QStringLiteral("Cant")))) + Td(kAncha, Monto(v)) +
                    Td(kAncha, Monto(c)) + Td(kAncha, margen) + QStringLiteral("</tr>");
            val += v;
            costo += c;
        }
        // The cells for quantity and margin stay empty, which keeps the two sums under Valor Venta
        // and Costo; percentages of single lines cannot be added up.
        Cerrar(html, Th(kTotalAncha, QString()) + Th(kTotalAncha, Monto(val)) + Th(kTotalAncha, Monto(costo)) +
                         Th(kTotalAncha, QString()));
    }

    // The head is put together last and placed before the collected body, so the sections can be
    // built without knowing about it.
    const QString pagina = QStringLiteral("<html><head>") + EstiloHTML() + QStringLiteral("<title>") + kTitulo +
                           diaTexto + QStringLiteral("</title></head>") + html;
    Utilidades::MostrarReporteHTML(pagina);
}
