#include "HorasVentana.h"

#include "Utilidades.h"

namespace HorasVentana {

int Hora(const QString& digitos)
{
    // Zeros in front are read ("005" is 5).
    const qint64 hora = Utilidades::EnteroEnCifras(digitos);
    return hora >= 0 && hora <= 23 ? int(hora) : -1;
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
