/*
 * Works out purchase lines on plain texts: ConfirmarCelda, ElegirImpuesto and ElegirInsumo rewrite
 * the line they are given and return the column to edit next, so the caller just follows the
 * titles. Item, quantity and tax have to be in the line before a base or a total is confirmed,
 * because that step derives the other amount and the unit price from them. ResumenImpuestos then
 * groups the finished lines by tax, and its taxable base is the kind of figure ReteFuentePropuesta
 * takes. No state is kept between calls.
 */
#include "ReglasCompra.h"

#include "platform/vb/VB.h"

#include <algorithm>
#include <cmath>

namespace ReglasCompra {

namespace {

QString ConDecimales(double valor, bool decimales)
{
    return vb::FormatNumber(valor, decimales ? 2 : 0);
}

// The line's quantity when it is a number above 0.
std::optional<double> CantidadValida(const Linea& l)
{
    const auto c = Numero(l.Cantidad);
    if (!c || *c <= 0 || l.Cantidad.trimmed().isEmpty()) return std::nullopt;
    return c;
}

}  // namespace

const QStringList& Titulos()
{
    static const QStringList titulos{kNombre, kMedida, kCantidad, kImpuesto, kVrImp, kBase, kTotal,
                                     QStringLiteral("ImpX"), QStringLiteral("Vr Unitario"),
                                     QStringLiteral("Codigo"), QStringLiteral("CodigoC")};
    return titulos;
}

QString* Celda(Linea& l, const QString& titulo)
{
    // Parallel to Titulos(): the index found there picks the pointer here, so a column added or
    // moved in one list must take the same place in the other.
    QString* celdas[] = {&l.Nombre, &l.Medida, &l.Cantidad, &l.Impuesto, &l.VrImp, &l.Base,
                         &l.Total,  &l.ImpX,   &l.VrUnitario, &l.Codigo, &l.CodigoC};
    const QString t = titulo.trimmed().toUpper();
    for (int i = 0; i < Titulos().size(); ++i)
        if (Titulos()[i].toUpper() == t) return celdas[i];
    return nullptr;
}

std::optional<double> Numero(const QString& texto)
{
    QString t = texto;
    t.remove(QLatin1Char('$'));
    t = t.trimmed();
    // The "$" is already gone, so a lone "$" counts 0 as well. Callers that need a typed number
    // test for the empty text themselves.
    if (t.isEmpty()) return 0.0;
    if (!vb::IsNumeric(t)) return std::nullopt;
    return vb::CDbl(t);
}

std::optional<double> ValorImpuesto(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.endsWith(QLatin1Char('%'))) t.chop(1);
    return Numero(t);
}

bool EsTasa(const QString& impX)
{
    const QString t = impX.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.isEmpty() || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    const auto n = Numero(t);
    return n && *n != 0;
}

Edicion ConfirmarCelda(Linea& l, const QString& titulo, const QString& texto, const QString& regimen, bool decimales)
{
    const QString h = titulo.trimmed();
    const QString v = texto.trimmed();
    Edicion e;
    // Refuses the entry: the editor stays in the given column and the line keeps its texts, since
    // the callers return before writing.
    const auto invalido = [&](const QString& quedarse) {
        e.mensaje = QStringLiteral("Valor no valido");
        e.siguiente = quedarse;
        return e;
    };
    if (h == kCantidad) {
        const auto n = Numero(v);
        if (v.isEmpty() || !n || *n <= 0) return invalido(kCantidad);
        l.Cantidad = v;
        // Under "Simplificado" the tax column is skipped because ElegirInsumo has already written
        // an exempt tax of 0.
        e.siguiente = regimen == QLatin1String("Simplificado") ? kTotal : kImpuesto;
        return e;
    }
    if (h == kVrImp) {
        if (v.isEmpty()) return e;  // the editor stays open
        const auto n = Numero(v);
        if (!n) return invalido(kVrImp);
        l.VrImp = ConDecimales(*n, decimales);
        e.siguiente = kBase;
        return e;
    }
    if (h == kBase || h == kTotal) {
        const bool esBase = h == kBase;
        const auto n = Numero(v);
        // A blank or unreadable amount is no error here: the cell is emptied and the editor moves
        // to the other amount, so the user can start from the total instead of the base.
        if (v.isEmpty() || !n) {
            (esBase ? l.Base : l.Total).clear();
            e.siguiente = esBase ? kTotal : kBase;
            return e;
        }
        // Amounts that vanish at two decimals, such as 0.004, count as nothing typed.
        if (vb::Round(*n, 2) == 0) {
            (esBase ? l.Base : l.Total).clear();
            e.siguiente = kBase;
            return e;
        }
        // The amounts follow from the tax and the quantity: without them there is
        // nothing to compute.
        const auto r = ValorImpuesto(l.VrImp);
        const auto cantidad = CantidadValida(l);
        if (!r || !cantidad) return invalido(h);
        const bool tasa = EsTasa(l.ImpX);
        double base = 0;
        if (esBase) {
            l.Base = vb::FormatCurrency(*n);
            // Read back from the formatted text, so the total follows from the base as displayed
            // and not from hidden decimals. With base 100000, a rate of 19 gives 119000, and a
            // fixed tax of 5000 gives 105000.
            base = *Numero(l.Base);
            const double total = tasa ? base * (100 + *r) / 100 : base + *r;
            l.Total = vb::FormatCurrency(total);
        } else {
            l.Total = ConDecimales(*n, decimales);
            const double total = *Numero(l.Total);
            // The inverse of the step above: a total of 119000 at 19 gives 100 * 119000 / 119 =
            // 100000, and for a quantity of 4 the unit price below becomes 25000.
            base = tasa ? 100 * total / (100 + *r) : total - *r;
            l.Base = ConDecimales(base, decimales);
            base = *Numero(l.Base);
        }
        l.VrUnitario = ConDecimales(base / *cantidad, decimales);
        e.confirmada = true;
        e.siguiente = kNombre;
        return e;
    }
    if (QString* celda = Celda(l, h)) *celda = texto;
    const int i = int(Titulos().indexOf(h));
    e.siguiente = i >= 0 && i + 1 < Titulos().size() ? Titulos()[i + 1] : QString();
    return e;
}

QString ElegirImpuesto(Linea& l, const QString& descripcion, double tasa)
{
    // Picking the same tax again leaves "Vr Imp" alone, so an amount typed by hand is not lost.
    if (l.Impuesto == descripcion) return kBase;
    l.Impuesto = descripcion;
    if (tasa != 0) {
        l.ImpX = QStringLiteral("True");
        // FormatPercent multiplies by 100, hence the division: 19 goes in as 0.19 and shows as 19
        // percent, which ValorImpuesto reads back as 19.
        l.VrImp = vb::FormatPercent(tasa / 100);
        return kBase;
    }
    l.ImpX = QStringLiteral("False");
    l.VrImp.clear();
    if (descripcion != QLatin1String("Excento") && descripcion != QLatin1String("Ninguno")) return kVrImp;
    l.VrImp = QStringLiteral("0");
    return kBase;
}

QString ElegirInsumo(Linea& l, const QString& codigo, const QString& nombre, const QString& cuenta,
                     const QString& medida, const QString& regimen)
{
    l.Medida = medida;
    l.Nombre = nombre;
    l.Codigo = codigo;
    l.CodigoC = cuenta;
    if (regimen == QLatin1String("Simplificado")) {
        l.Impuesto = QStringLiteral("Excento");
        // Marked as a rate of 0, which makes base and total equal in ConfirmarCelda.
        l.ImpX = QStringLiteral("True");
        l.VrImp = QStringLiteral("0");
    }
    return kCantidad;
}

Resumen ResumenImpuestos(const QList<Linea>& lineas)
{
    Resumen r;
    for (const Linea& l : lineas) {
        if (l.Nombre.isEmpty()) continue;
        const double total = Numero(l.Total).value_or(0);
        const double base = Numero(l.Base).value_or(0);
        // The tax is total less base, not rate times base. Lines of 119000 over 100000 and 59500
        // over 50000 under one name give a single entry with tax 28500 and base 150000; an
        // unreadable amount counts 0.
        auto it = std::find_if(r.entradas.begin(), r.entradas.end(),
                               [&](const EntradaImpuesto& e) { return e.nombre == l.Impuesto; });
        if (it == r.entradas.end())
            r.entradas.append(EntradaImpuesto{l.Impuesto, total - base, base});
        else {
            it->impuesto += total - base;
            it->base += base;
        }
        r.total += total;
    }
    if (r.entradas.isEmpty()) r.entradas.append(EntradaImpuesto{});
    for (const EntradaImpuesto& e : r.entradas) r.baseGravable += e.base;
    return r;
}

std::optional<double> ReteFuentePropuesta(const QString& regimenEstablecimiento, const QString& regimenProveedor,
                                          double baseGravable, double porcentaje)
{
    if (regimenEstablecimiento.toUpper() != QLatin1String("COMUN") || regimenProveedor.toUpper() != QLatin1String("COMUN"))
        return std::nullopt;
    if (baseGravable < kBaseReteFuente) return std::nullopt;
    // The rate is a fraction: a base of 1000000 at 0.035 proposes 35000.
    return vb::Round(baseGravable * porcentaje, 0);
}

QString CuentaRetencion(double porcentajeRteFte)
{
    // Compared within a tolerance because a rate that went through arithmetic or text may differ
    // from the literal in its last bits.
    if (std::abs(porcentajeRteFte - 0.035) < 1e-12) return QStringLiteral("236540001");
    if (std::abs(porcentajeRteFte - 0.015) < 1e-12) return QStringLiteral("236540002");
    return QStringLiteral("236540003");
}

bool ConvertirFilaHistorico(QString& cantidad, const QString& precio, QString& valorUnitario, double factor,
                            bool decimales)
{
    const auto q = Numero(cantidad);
    const auto p = Numero(precio);
    // Both numbers are checked before either text is written, which is what leaves a refused row
    // intact. Quantity 2, price 10000 and factor 1000 give quantity 2000 and unit price 5.
    if (!q || !p) return false;
    const double nueva = *q * factor;
    cantidad = vb::CStr(nueva);
    valorUnitario = nueva == 0 ? QString() : vb::FormatNumber(*p / nueva, decimales ? 2 : 0);
    return true;
}

}  // namespace ReglasCompra
