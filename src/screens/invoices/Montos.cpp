/*
 * Reads amounts with dots as grouping and a comma as the decimal mark, and passes rounding and
 * formatting on to shared helpers.
 */
#include "Montos.h"

#include "data/orders/PagoCuenta.h"
#include "platform/vb/VB.h"

bool Montos::Leer(const QString& texto, double& valor)
{
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QLatin1Char('$')))
        t = t.mid(1).trimmed();
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = !negativo;
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return false;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return false;
    // Written only on success, so a caller's preset survives a failed read.
    valor = negativo ? -v : v;
    return true;
}

qint64 Montos::Unidades(double valor)
{
    return PagoCuenta::Unidades(valor);
}

QString Montos::SinDecimales(double valor)
{
    return vb::FormatNumber(valor, 0);
}
