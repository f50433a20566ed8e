/*
 * Collects query, form and header pieces in three strings and joins them into one request, then
 * cuts a reply into status line, headers and body for the getters to search. The pieces arrive
 * through addParam and comando, and Agregar puts the separators between them. They stay until
 * limpiarParams, while the reply parts stay until the next convertirRespuesta that succeeds.
 * Requests and replies share no state, so the getters depend only on the last reply that was
 * split.
 */
#include "clsHTTP.h"

#include "platform/vb/VB.h"
#include "Hexadecimal.h"

namespace {

const QString kFinLinea = QStringLiteral("\r\n");

// ASCII only on purpose: Qt's own letter test would also accept letters such as é, which must be
// percent-encoded.
bool esAlfanumerico(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

[[noreturn]] void respuestaNoValida(const QString& motivo)
{
    throw vb::Error(vb::ErrInvalidCall, motivo);
}

}  // namespace

QString clsHTTP::comando() const
{
    return QString(m_comando).replace(QStringLiteral("%2F"), QStringLiteral("/"));
}

void clsHTTP::comando(const QString& valor)
{
    // The route is kept apart from the form: limpiarParams drops the "r" parameter but not
    // m_comando, so a new request needs comando set again after it.
    m_comando = QString(valor).replace(u'/', QStringLiteral("%2F"));
    // Encoded as any form value: the "/" become "%2F" once and nothing else of the route
    // can break the form.
    Agregar(m_formulario, QStringLiteral("&"), QStringLiteral("r=") + CodificarParametro(valor));
}

void clsHTTP::Agregar(QString& lista, const QString& separador, const QString& pieza)
{
    // The separator goes before every piece but the first, so a list never ends in one;
    // generarPeticion relies on this when it closes the headers.
    if (!lista.isEmpty())
        lista += separador;
    lista += pieza;
}

void clsHTTP::addParam(const QString& nombre, const QString& valor, const QString& metodo)
{
    const QString tipo = metodo.toUpper();
    if (tipo == QLatin1String("GET")) {
        Agregar(m_consulta, QStringLiteral("&"), nombre + u'=' + CodificarParametro(valor));
    } else if (tipo == QLatin1String("POST")) {
        Agregar(m_formulario, QStringLiteral("&"), nombre + u'=' + CodificarParametro(valor));
    } else if (tipo == QLatin1String("HEADER")) {
        // A line break would end the header and let the value write headers of its own.
        for (const QString& t : {nombre, valor})
            if (t.contains(u'\r') || t.contains(u'\n'))
                throw vb::Error(vb::ErrInvalidCall,
                                QStringLiteral("Una cabecera HTTP no puede contener saltos de línea: ") + nombre);
        Agregar(m_cabeceras, kFinLinea, nombre + QStringLiteral(": ") + valor);
    }
}

QString clsHTTP::generarPeticion()
{
    // The request line ends at the first line break: a method or URI holding one would
    // write headers of its own after it. Refused before anything is added to the headers.
    for (const QString& t : {m_metodo, m_uri})
        if (t.contains(u'\r') || t.contains(u'\n'))
            throw vb::Error(vb::ErrInvalidCall,
                            QStringLiteral("La línea de petición HTTP no puede contener saltos de línea: ") +
                                QString(t).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n")));
    // Going through addParam gives the host the same line-break check as any header, and a refusal
    // here comes before anything has been added.
    addParam(QStringLiteral("Host"), m_host, QStringLiteral("HEADER"));
    const bool post = m_metodo == QLatin1String("POST");
    if (post) {
        addParam(QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded"),
                 QStringLiteral("HEADER"));
        // Counted on the UTF-8 form, so the caller must send the text as UTF-8 for the length to
        // match.
        addParam(QStringLiteral("Content-Length"), QString::number(m_formulario.toUtf8().size()),
                 QStringLiteral("HEADER"));
    }
    QString texto = m_metodo + u' ' + m_uri;
    if (!m_consulta.isEmpty())
        texto += u'?' + m_consulta;
    texto += QStringLiteral(" HTTP/1.0") + kFinLinea;
    // The header list has no line end of its own: the first one ends the last header, the second
    // makes the empty line.
    texto += m_cabeceras + kFinLinea + kFinLinea;
    if (post)
        texto += m_formulario;
    texto += kFinLinea;
    return texto;
}

void clsHTTP::limpiarParams()
{
    m_cabeceras.clear();
    m_consulta.clear();
    m_formulario.clear();
}

void clsHTTP::convertirRespuesta(const QString& sRespuesta)
{
    const qsizetype a = sRespuesta.indexOf(kFinLinea);
    if (a < 0)
        respuestaNoValida(QStringLiteral("la respuesta no tiene fin de línea"));
    // The search starts at the first line end itself, not after it, so a reply without headers is
    // found too: in "HTTP/1.0 200 OK\r\n\r\nhola" both a and b are 15 and the body starts at 19.
    const qsizetype b = sRespuesta.indexOf(QStringLiteral("\r\n\r\n"), a);
    if (b < 0)
        respuestaNoValida(QStringLiteral("la respuesta no tiene línea vacía tras las cabeceras"));
    mResCod = sRespuesta.left(a);
    // A reply without headers has its empty line right after the status line.
    mResHead = b > a ? sRespuesta.mid(a + 2, b - a - 2) : QString();
    mResBody = sRespuesta.mid(b + 4);
}

int clsHTTP::getResponseCode() const
{
    const qsizetype primero = mResCod.indexOf(u' ');
    const qsizetype segundo = primero < 0 ? -1 : mResCod.indexOf(u' ', primero + 1);
    // Both blanks are required: "HTTP/1.0 200 OK" has them at 8 and 12, which cuts out "200". An
    // empty status line, as before the first reply, also ends here.
    if (segundo < 0)
        respuestaNoValida(QStringLiteral("la línea de estado no tiene código: ") + mResCod);
    bool ok = false;
    const int codigo = mResCod.mid(primero + 1, segundo - primero - 1).toInt(&ok);
    if (!ok)
        throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("el código de estado no es un número: ") + mResCod);
    return codigo;
}

QString clsHTTP::getBodyData(const QString& key) const
{
    const int codigo = getResponseCode();
    if (codigo != 200)
        return QStringLiteral("Error HTTP: ") + QString::number(codigo);
    const qsizetype p = mResBody.indexOf(key);
    if (p < 0)
        return {};
    // Takes the first place where the key occurs, with case respected. For key "dato" in
    // "dato=abc" followed by a line end, p is 0, the value starts at 5 and stops at 8.
    const qsizetype inicio = p + key.size() + 1;  // one separator character ("=" or ":")
    if (inicio >= mResBody.size())
        return {};
    const qsizetype fin = mResBody.indexOf(kFinLinea, inicio);
    return fin < 0 ? mResBody.mid(inicio) : mResBody.mid(inicio, fin - inicio);
}

QString clsHTTP::getHeaderData(const QString& key) const
{
    const qsizetype p = mResHead.indexOf(key);
    if (p < 0)
        return {};
    // "Content-Type" found at 0 gives 0 + 12 + 2 = 14, the start of its value. Unlike getBodyData,
    // this does not look at the status code.
    const qsizetype inicio = p + key.size() + 2;  // after ": "
    if (inicio >= mResHead.size())
        return {};
    const qsizetype fin = mResHead.indexOf(kFinLinea, inicio);
    return fin < 0 ? mResHead.mid(inicio) : mResHead.mid(inicio, fin - inicio);
}

QString clsHTTP::CodificarParametro(const QString& texto)
{
    static const char kHex[] = "0123456789ABCDEF";
    QString r;
    r.reserve(texto.size() * 3);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (esAlfanumerico(c.unicode())) {
            r += c;
            continue;
        }
        // One character may be a surrogate pair: encode the whole code point.
        qsizetype largo = 1;
        // A half pair has no UTF-8 form of its own. Taken together, U+1F600 becomes %F0%9F%98%80,
        // and the index then skips the second half.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            largo = 2;
        const QByteArray bytes = texto.mid(i, largo).toUtf8();
        for (const char b : bytes) {
            // char may be signed; without the cast a byte such as 0xC3 could give a negative index
            // into kHex.
            const auto u = static_cast<unsigned char>(b);
            r += u'%';
            r += QLatin1Char(kHex[u >> 4]);
            r += QLatin1Char(kHex[u & 0x0F]);
        }
        i += largo - 1;
    }
    return r;
}

QString clsHTTP::DecodificarParametro(const QString& texto)
{
    QByteArray bytes;
    qsizetype inicioTramo = 0;  // characters copied as they are, converted a run at a time
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != u'%')
            continue;
        bytes += texto.mid(inicioTramo, i - inicioTramo).toUtf8();
        const int alto = i + 1 < texto.size() ? ValorHex(texto.at(i + 1)) : -1;
        const int bajo = i + 2 < texto.size() ? ValorHex(texto.at(i + 2)) : -1;
        // Bytes are gathered first and decoded together at the end, because one character may span
        // several codes: %C3%A9 is a single é.
        bytes += (alto < 0 || bajo < 0) ? ' ' : char(alto * 16 + bajo);
        i += 2;
        inicioTramo = i + 1;
    }
    // A code cut short by the end of the text moves inicioTramo past the end, so the remainder is
    // taken only when there is one.
    if (inicioTramo < texto.size())
        bytes += texto.mid(inicioTramo).toUtf8();
    return QString::fromUtf8(bytes);
}
