/*
 * Turns the lines of a bill into the rows of its totals panel and the two amounts behind them, the
 * account and the tip. Calcular sorts a copy of the lines by tax name, sums them per tax with the
 * discount taken off, subtracts withholdings and finally adds a tip or a delivery charge. Rows are
 * appended in display order, so moving a step also moves its row.
 */
#include "TotalesCuenta.h"

#include "foundation/Utilidades.h"
#include "platform/vb/VB.h"

#include <algorithm>

namespace TotalesCuenta {

namespace {

// The grid's generic ascending order of one key.
int CompararGenerico(const QString& a, const QString& b)
{
    // Numbers come before text and compare by value, so "9" precedes "10"; other names compare
    // without regard to case.
    const bool na = vb::IsNumeric(a), nb = vb::IsNumeric(b);
    if (na && nb) {
        const double x = vb::CDbl(a), y = vb::CDbl(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (na != nb)
        return na ? -1 : 1;
    return a.compare(b, Qt::CaseInsensitive);
}

// Sums of the consecutive lines that share a tax name, after the discount.
struct Grupo {
    QString nombre;
    double impuesto = 0;
    double base = 0;
    int cantidad = 0;
};

}  // namespace

Resultado Calcular(const QList<Linea>& entrada, const Entrada& e)
{
    Resultado r;
    // Past this point at least one line exists, which the calls to first() and last() need.
    if (entrada.isEmpty())
        return r;
    QList<Linea> lineas = entrada;
    std::stable_sort(lineas.begin(), lineas.end(), [](const Linea& a, const Linea& b) {
        return CompararGenerico(a.ImpuestoNombre, b.ImpuestoNombre) < 0;
    });

    const double p = e.PorcentajeDescuento;
    QList<Grupo> grupos;
    grupos.append(Grupo{lineas.first().ImpuestoNombre});
    double total = 0, totalImpuestos = 0;
    for (const Linea& l : lineas) {
        // Compares with the latest group only, which works because sorting has put equal names
        // side by side.
        if (l.ImpuestoNombre != grupos.last().nombre)
            grupos.append(Grupo{l.ImpuestoNombre});
        Grupo& g = grupos.last();
        // With a 10 percent discount f is 0.9: a line of 11900 containing 1900 of tax adds 1710 of
        // tax, 9000 of base and 10710 to the total, and 1190 to the discount.
        const double f = p > 0 ? (100 - p) / 100 : 1;
        g.impuesto += l.ImpuestoValor * f;
        g.base += (l.Valor - l.ImpuestoValor) * f;
        g.cantidad += 1;
        total += l.Valor * f;
        totalImpuestos += l.ImpuestoValor * f;
        if (p > 0)
            r.ValorDescuento += l.Valor * p / 100;
    }

    if (p > 0)
        r.filas.append({QStringLiteral("Descuento ") + Utilidades::FormatoMoneda(p) + QStringLiteral("%"),
                        r.ValorDescuento});
    if (!grupos.first().nombre.isEmpty()) {
        for (const Grupo& g : grupos) {
            r.filas.append({QStringLiteral("Base ") + g.nombre, g.base});
            if (g.impuesto > 0)
                r.filas.append({g.nombre, g.impuesto});
        }
    }

    // Compared in whole pesos so that a base a hair under the limit from summing doubles
    // is not taken for the limit.
    if (vb::Round(total - totalImpuestos, 2) >= kBaseRetencion && e.regimen.toUpper() == QLatin1String("COMUN")) {
        if (e.PorcentajeRteFte > 0) {
            // The rate is used as a fraction, not divided by 100: 0.025 on a base of 1000000
            // withholds 25000.
            const double rte = vb::Round(e.PorcentajeRteFte * (total - totalImpuestos));
            r.filas.append({QStringLiteral("Rte. Fuente"), -rte});
            total -= rte;
        }
        if (e.PorcentajeIca > 0) {
            const double ica = vb::Round(e.PorcentajeIca * (total - totalImpuestos));
            r.filas.append({QStringLiteral("Rte. ICA"), -ica});
            total -= ica;
        }
    }
    r.filas.append({QStringLiteral("Total Cuenta"), total});

    double propina = 0;
    if (!e.Domicilio) {
        if (e.PropinaActiva) {
            // A tip of 0 or more is taken as given, so 0 means no tip; a negative one asks for the
            // service percentage of the total without taxes.
            propina = e.Propina >= 0
                ? e.Propina
                : Utilidades::RedondearValor(double(e.Servicio) / 100 * (total - totalImpuestos), false);
            const double groupon = e.CantidadGroupon * e.PropinaGrouponUnidad;
            if (e.CantidadGroupon > 0)
                propina += groupon;
            if (propina > 0) {
                if (e.CantidadGroupon > 0)
                    r.filas.append({QStringLiteral("Valor Propina Groupon"), groupon});
                if (!e.Mostrador || e.PropinaMostrador) {
                    r.filas.append({QStringLiteral("Valor Propina"), propina - groupon});
                    r.filas.append({QStringLiteral("Valor Cuenta mas Propina"), propina + total});
                } else {
                    // A counter sale without tips charged at the counter: the tip shown is
                    // none, and none reaches the payment or the invoice.
                    propina = groupon;
                }
            }
        }
    } else {
        // The delivery charge travels in the tip's place, so ValorPropina holds it for a delivery.
        propina = e.ValorDomicilio;
        r.filas.append({QStringLiteral("Valor Domiciio"), e.ValorDomicilio});
        r.filas.append({QStringLiteral("Valor Cuenta mas Domicilio"), e.ValorDomicilio + total});
    }
    r.ValorPropina = propina;
    // The account excludes the tip or delivery charge, although the last row may show both added
    // together.
    r.ValorCuenta = total;
    return r;
}

}  // namespace TotalesCuenta
