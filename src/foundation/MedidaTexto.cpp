#include "foundation/MedidaTexto.h"

#include "platform/ui/Twips.h"


namespace MedidaTexto {

namespace {

// The font as a 96-dpi screen draws it: the size in pixels fixed from the points.
QFont aNoventaYSeisPuntos(QFont f)
{
    const double puntos = f.pointSizeF() > 0 ? f.pointSizeF() : 12.0;
    f.setPixelSize(qMax(1, qRound(puntos * 96.0 / 72.0)));
    return f;
}

// Font objects live on the heap for the whole run: none may be destroyed after the
// application object that owns the font engines.
QFont*& fuenteActualImpresora()
{
    static QFont* fuente = nullptr;
    return fuente;
}

QFont fuenteDeImpresora()
{
    QFont*& f = fuenteActualImpresora();
    if (!f)
        f = new QFont(QStringLiteral("Arial"), 10);
    return *f;
}

QFontMetricsF*& metricaImpresora()
{
    static QFontMetricsF* m = nullptr;
    return m;
}

}  // namespace

QFont FuentePantallaIngreso()
{
    return QFont(QStringLiteral("Arial"), 12);
}

const QFontMetricsF& MetricaPantallaIngreso()
{
    static const QFontMetricsF* metrica = new QFontMetricsF(aNoventaYSeisPuntos(FuentePantallaIngreso()));
    return *metrica;
}

double AnchoTexto(const QString& texto)
{
    return MetricaPantallaIngreso().horizontalAdvance(texto) * ui::TwipsPorPixel;
}

double AnchoTextoImpresora(const QString& texto)
{
    QFontMetricsF*& m = metricaImpresora();
    if (!m)
        m = new QFontMetricsF(aNoventaYSeisPuntos(fuenteDeImpresora()));
    return m->horizontalAdvance(texto) * ui::TwipsPorPixel;
}

void EstablecerFuenteImpresora(const QFont& fuente)
{
    QFont*& f = fuenteActualImpresora();
    delete f;
    f = new QFont(fuente);
    delete metricaImpresora();
    metricaImpresora() = nullptr;
}

QFont FuenteImpresora()
{
    return fuenteDeImpresora();
}

}  // namespace MedidaTexto
