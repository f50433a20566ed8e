#include "platform/print/Documento.h"

#include <algorithm>

namespace impresion {

QString Linea::texto() const
{
    QString s;
    for (const Tramo& t : tramos) {
        if (s.size() < t.columna - 1)
            s += QString(t.columna - 1 - s.size(), QLatin1Char(' '));
        s += t.texto;
    }
    return s;
}

double Linea::tamanoMayor() const
{
    double mayor = tramos.isEmpty() ? fuente.tamano : 0;
    for (const Tramo& t : tramos)
        mayor = std::max(mayor, t.fuente.tamano);
    return mayor;
}

int Linea::ancho() const
{
    return texto().size();
}

QStringList Documento::textos() const
{
    QStringList r;
    r.reserve(lineas.size());
    for (const Linea& l : lineas)
        r << l.texto();
    return r;
}

}  // namespace impresion
