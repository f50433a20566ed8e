#include "PatronLike.h"

#include "platform/vb/VB.h"

namespace PatronLike {

QString ParametroBusqueda(const QString& texto)
{
    QString valor = QStringLiteral("%") + texto + QStringLiteral("%");
    valor.replace(QLatin1Char(' '), QLatin1Char('%'));
    return vb::Replace(valor, QStringLiteral("%%"), QStringLiteral("%"));
}

bool Coincide(const QString& texto, const QString& patronVB)
{
    try {
        return vb::Like(texto, patronVB);
    } catch (const vb::Error&) {
        return false;
    }
}

bool EsValido(const QString& patronVB)
{
    try {
        vb::Like(QString(), patronVB);
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

bool Contiene(const QString& texto, const QString& buscado)
{
    return Coincide(vb::UCase(texto), QStringLiteral("*") + vb::UCase(buscado) + QStringLiteral("*"));
}

bool ComoLikeSql(const QString& patronVB, QString& patronSql)
{
    QString r;
    r.reserve(patronVB.size() + 4);
    for (const QChar c : patronVB) {
        switch (c.unicode()) {
        case u'*': r += QLatin1Char('%'); break;
        case u'?': r += QLatin1Char('_'); break;
        case u'#':
        case u'[': return false;
        case u'%':
        case u'_':
        case u'\\':
            r += QChar(CaracterEscape);
            r += c;
            break;
        default: r += c; break;
        }
    }
    patronSql = r;
    return true;
}

}  // namespace PatronLike
