#include "MedidaTexto.h"

#include "platform/ui/Twips.h"

#include <algorithm>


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

namespace {

// Whether the measuring font sets every digit in the same room as '0', alone and beside
// any character a grid cell usually holds: then a text measures as its digits made '0'.
bool digitosIntercambiables()
{
    static const bool si = [] {
        const QFontMetricsF& m = MetricaPantallaIngreso();
        QString vecinos;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            vecinos += QChar(c);
        vecinos += QStringLiteral("\u00E1\u00E9\u00ED\u00F3\u00FA\u00C1\u00C9\u00CD\u00D3\u00DA\u00F1\u00D1"
                                  "\u00FC\u00BF\u00A1\u00B0\u00BA\u00AA");
        for (char16_t d = u'1'; d <= u'9'; ++d) {
            if (m.horizontalAdvance(QChar(d)) != m.horizontalAdvance(QChar(u'0')))
                return false;
            for (const QChar v : std::as_const(vecinos)) {
                if (m.horizontalAdvance(QString(v) + QChar(d)) != m.horizontalAdvance(QString(v) + QChar(u'0')) ||
                    m.horizontalAdvance(QString(QChar(d)) + v) != m.horizontalAdvance(QString(QChar(u'0')) + v))
                    return false;
            }
        }
        return true;
    }();
    return si;
}

}  // namespace

const QString& MedidorAnchos::Forma(const QString& texto, QString& buffer)
{
    if (!digitosIntercambiables())
        return texto;
    const qsizetype n = texto.size();
    const QChar* p = texto.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] > QLatin1Char('0') && p[i] <= QLatin1Char('9')) {
            // Written into the caller's buffer: most texts of a list hold digits, and a new
            // string for each is not needed.
            buffer.resize(n);
            QChar* q = buffer.data();
            std::copy(p, p + i, q);
            for (qsizetype k = i; k < n; ++k)
                q[k] = p[k] > QLatin1Char('0') && p[k] <= QLatin1Char('9') ? QLatin1Char('0') : p[k];
            return buffer;
        }
    }
    return texto;
}

namespace {
// The widths measured so far, by form, for the whole run: the measuring font never changes,
// and each load of a list meets the same forms again (shaping a text costs far more than
// looking it up). Kept bounded: past a size it starts anew.
QHash<QString, double>& formasMedidas()
{
    static QHash<QString, double> medidas;
    return medidas;
}
constexpr qsizetype kFormasGuardadas = 20000;
}  // namespace

double MedidorAnchos::Ancho(const QString& texto)
{
    const QString& clave = Forma(texto, m_clave);
    QHash<QString, double>& medidas = formasMedidas();
    const auto it = medidas.constFind(clave);
    if (it != medidas.cend())
        return *it;
    const double ancho = AnchoTexto(clave);
    if (medidas.size() >= kFormasGuardadas)
        medidas.clear();
    medidas.insert(clave, ancho);
    return ancho;
}

bool MedidorAnchos::DigitosIntercambiables()
{
    return digitosIntercambiables();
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
