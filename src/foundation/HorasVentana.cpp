#include "HorasVentana.h"

namespace HorasVentana {

int Hora(const QString& digitos)
{
    const QString t = digitos.trimmed();
    // Zeros in front are read ("005" is 5); a run of digits too long to be read as a
    // number is no hour either.
    if (t.isEmpty() || t.size() > 9)
        return -1;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    const int hora = t.toInt();
    return hora <= 23 ? hora : -1;
}

int HoraGuardada(const QString& mitad)
{
    return Hora(mitad.section(QLatin1Char(':'), 0, 0));
}

QString DosDigitos(int hora)
{
    return QStringLiteral("%1").arg(hora, 2, 10, QLatin1Char('0'));
}

QString Tiempo(int hora)
{
    return DosDigitos(hora) + QStringLiteral(":00:00");
}

}  // namespace HorasVentana
