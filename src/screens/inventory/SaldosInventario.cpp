/*
 * Works out stock balances from the lists and rows handed to it and writes nothing back. SumasDia
 * adds up the day's four lists per code once, in its constructor; De() then joins those sums with
 * one supply's opening figure. CalcularSaldoCierre instead walks history rows for a single code.
 * In both, sales enter as negative amounts, so a balance is a plain sum of its parts.
 */
#include "SaldosInventario.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "platform/vb/VB.h"

#include <cmath>

QList<GrupoConteo> GruposConteo()
{
    QList<GrupoConteo> grupos;
    Recordset rs = DAO_XX0100().getListaCategoriaInventarioRs();
    for (; !rs.Eof(); rs.MoveNext()) {
        bool ok = false;
        // The first ten characters of the key are skipped, so "Inventario12" gives 12. The upper
        // bound keeps the cast to qint16 from wrapping.
        const int n = RstADO::Texto(rs, QStringLiteral("Nombre")).mid(10).trimmed().toInt(&ok);
        if (!ok || n < 1 || n > 32767)
            continue;
        grupos << GrupoConteo{qint16(n), RstADO::Texto(rs, QStringLiteral("Descripcion"))};
    }
    return grupos;
}

namespace {

void Sumar(QHash<QString, double>& destino, const QList<TipoInsumo>& lista, bool comoSalida)
{
    for (const TipoInsumo& i : lista) {
        if (i.Codigo.isEmpty())
            continue;
        // A new code starts at 0 and repeated codes add up. For an outflow the incoming sign does
        // not matter: 3 and -3 both take 3 away.
        destino[i.Codigo] += comoSalida ? -std::abs(i.cantidad) : i.cantidad;
    }
}

}  // namespace

SumasDia::SumasDia(const QList<TipoInsumo>& ventas, const QList<TipoInsumo>& compras,
                   const QList<TipoInsumo>& movimientos, const QList<TipoInsumo>& produccion)
{
    Sumar(m_venta, ventas, true);
    Sumar(m_compra, compras, false);
    Sumar(m_movimientos, movimientos, false);
    Sumar(m_produccion, produccion, false);
}

SaldoDia SumasDia::De(const TipoInsumo& insumo, const QDate& ayer) const
{
    SaldoDia s;
    s.venta = m_venta.value(insumo.Codigo);
    s.compra = m_compra.value(insumo.Codigo);
    s.movimientos = m_movimientos.value(insumo.Codigo);
    s.produccion = m_produccion.value(insumo.Codigo);
    // With a count of 10 dated ayer, sales of 3 and a purchase of 5, the balance is 10 - 3 + 5 =
    // 12. With another count date, CantKal takes the place of the 10. A code absent from a list
    // adds 0.
    s.inicial = insumo.UInvF == ayer ? insumo.UInvC : insumo.CantKal;
    s.saldo = s.inicial + s.venta + s.compra + s.movimientos + s.produccion;
    return s;
}

SaldoDia SumasDia::De(const TipoSaldoDia& insumo, const QDate& ayer) const
{
    SaldoDia s;
    // The supply's own venta keeps the sign it came with; only the list's part was made negative
    // beforehand.
    s.venta = insumo.venta + m_venta.value(insumo.Codigo);
    s.compra = insumo.compra + m_compra.value(insumo.Codigo);
    s.movimientos = insumo.movimientos + m_movimientos.value(insumo.Codigo);
    s.produccion = m_produccion.value(insumo.Codigo);
    s.inicial = insumo.UInvF == ayer ? insumo.UInvC : insumo.CantKal;
    s.saldo = s.inicial + s.venta + s.compra + s.movimientos + s.produccion;
    return s;
}

// Reads on from the current row and leaves the recordset at its end, so it must be rewound before
// another code is asked for.
SaldoCierre CalcularSaldoCierre(ado::Recordset& historia, const QString& codigo)
{
    SaldoCierre s;
    if (!historia.isNothing()) {
        for (; !historia.Eof(); historia.MoveNext()) {
            if (RstADO::Texto(historia, QStringLiteral("Codigo")) != codigo)
                continue;
            const QString concepto = RstADO::Texto(historia, QStringLiteral("Concepto"));
            const double cantidad = RstADO::Numero(historia, QStringLiteral("Cantidad"));
            if (concepto == QLatin1String("Producto Preparado para la Venta") ||
                concepto == QLatin1String("Producto Vendido")) {
                s.venta += -std::abs(cantidad);
            } else if (concepto.toUpper().contains(QLatin1String("COMPRA"))) {
                // This test comes after the two exact sale concepts and ignores case, so any other
                // text containing "compra" counts as stock coming in, whatever its sign.
                s.compra += std::abs(cantidad);
            } else if (concepto == QLatin1String("Registro Inventario")) {
                s.conteo = cantidad;
                const QVariant f = historia.Fields(QStringLiteral("Fecha")).Value();
                if (vb::IsDate(f))
                    s.fechaConteo = Utilidades::FechaValor(f);
            } else {
                s.otros += cantidad;
            }
        }
    }
    s.saldo = s.conteo + s.venta + s.compra + s.otros;
    return s;
}

QString FormaA(double x)
{
    const double a = std::abs(x);
    return vb::FormatNumber(x, a > 0 && a < 1 ? 4 : 2);
}

QString FormaB(double x)
{
    return vb::FormatNumber(x, std::abs(x) < 1 ? 4 : 2);
}

QString FormaC(double x)
{
    return vb::FormatNumber(x, std::abs(x) < 1 ? 4 : -1);
}
