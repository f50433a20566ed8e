#pragma once
// The daily cash report: one HTML page that sums up one closed business day from the
// movement ledger (CONGEN), the sales history (RVENT), the audit log (CORRECCIONES) and
// the floor plan (MESAS and the zone list). It carries the title with the date, the
// establishment lines the settings make visible, and ten sections in a fixed order:
// sales by product, by preparation area, money received by cashier, sales by waiter and
// area, by service zone and area, discounts, purchases and expenses, courtesies, deleted
// order lines, and cost of sales with margin.
//
// Contract:
// - `ventas` builds the whole page in memory and only then hands it to
//   Utilidades::MostrarReporteHTML, which writes a private file in the temporary folder
//   and opens it in the browser. A failing statement raises vb::Error and leaves no file.
// - Every value taken from the database or the settings is HTML-escaped before it goes
//   into the page, so a product or user name holding "<" or "&" shows as typed.
// - Amounts are shown with no decimals and the regional grouping; quantities "as text"
//   in the regional number form without grouping.
// - A sale line counts as discounted when its value exceeds its tax plus its taxable base
//   by 10 pesos or more: it then counts at tax plus base, and the rest is its discount.
// - The cost section takes a history line's sale value as its SubTotal less the tax the
//   day's ledger recorded for that product, and leaves the margin empty when that value is
//   0. The crosstab sections of a day without sales show their header and totals rows.
// - Reads only; nothing is stored. The report date is the first argument; the second
//   takes part in nothing.

#include <QVariant>
#include <memory>

class DAO_XX0100;
class DAO_Zonas;

class VbReport {
public:
    VbReport();
    ~VbReport();
    VbReport(const VbReport&) = delete;
    VbReport& operator=(const VbReport&) = delete;

    // Builds the report of the day of `fecha` (a date, or a text the regional settings
    // read as one; anything else raises vb::Error 13) and shows it.
    void ventas(const QVariant& fecha, const QVariant& fecha2);

private:
    QString EncabezadoHTML();
    static QString EstiloHTML();
    DAO_XX0100& xx0100();
    DAO_Zonas& zonas();

    std::unique_ptr<DAO_XX0100> m_xx0100;
    std::unique_ptr<DAO_Zonas> m_zonas;
};
