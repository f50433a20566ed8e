#include "NewVB.h"

#include "platform/vb/VB.h"

namespace NewVB {

QString SubCadena(const QString& texto, int inicio, int& fin)
{
    if (fin == 0)
        fin = vb::Len(texto);
    if (inicio >= 1 && inicio < fin)
        return vb::Mid(texto, inicio, fin - inicio);
    return QString();
}

QString SubCadena(const QString& texto, int inicio, int&& fin)
{
    int f = fin;
    return SubCadena(texto, inicio, f);
}

double MinutosDia(const QVariant& hora)
{
    const bool ahora = !hora.isValid() || hora.isNull()
        || (hora.typeId() == QMetaType::QString && hora.toString().isEmpty());
    const QDateTime momento = ahora ? vb::Now() : vb::CDate(hora);
    const QString t = vb::Format(momento, QStringLiteral("HH:mm:ss"));
    int horas = 0;
    if (t.size() > 7)
        horas = vb::Left(t, 2).toInt();
    else if (t.size() == 7)
        horas = vb::Left(t, 1).toInt();
    const int minutos = vb::Left(vb::Right(t, 5), 2).toInt();
    if (horas < 5)
        horas += 24;
    return double(horas) * 60 + minutos;
}

}  // namespace NewVB
