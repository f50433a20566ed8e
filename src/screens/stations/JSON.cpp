/*
 * Reads JSON text by recursive descent. JsonParse finds the opening brace or bracket, and the
 * readers share one position, counted from 1, that each moves past what it consumes. JsonLeerValor
 * picks a reader from the first character, and the object and array readers call it again for
 * their contents. Error lines, the pending error and the nesting depth live in module variables,
 * so one read must end before another starts, and JsonErrores answers for the latest. An error
 * raised inside a container is kept in g_pendiente, which tells the containers around it to end
 * too.
 */
#include "JSON.h"

#include "platform/vb/VB.h"
#include "Hexadecimal.h"
#include "cStringBuilder.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace JSON {

// ---- the node ----

Nodo Nodo::Nulo()
{
    Nodo n;
    n.m_tipo = Tipo::Nulo;
    return n;
}

Nodo Nodo::Logico(bool valor)
{
    Nodo n;
    n.m_tipo = Tipo::Logico;
    n.m_logico = valor;
    return n;
}

Nodo Nodo::Numero(const QString& texto, double valor)
{
    Nodo n;
    n.m_tipo = Tipo::Numero;
    n.m_texto = texto;
    n.m_numero = valor;
    return n;
}

Nodo Nodo::Texto(const QString& texto)
{
    Nodo n;
    n.m_tipo = Tipo::Texto;
    n.m_texto = texto;
    return n;
}

// The container exists from the start, even with no members, so once the type is known Add and
// Item use it without a null check.
Nodo Nodo::Objeto()
{
    Nodo n;
    n.m_tipo = Tipo::Objeto;
    n.m_contenedor = std::make_shared<Contenedor>();
    return n;
}

Nodo Nodo::Lista()
{
    Nodo n;
    n.m_tipo = Tipo::Lista;
    n.m_contenedor = std::make_shared<Contenedor>();
    return n;
}

qsizetype Nodo::Count() const
{
    return m_contenedor ? m_contenedor->miembros.size() : 0;
}

QStringList Nodo::Keys() const
{
    QStringList claves;
    if (esObjeto())
        for (const auto& m : m_contenedor->miembros)
            claves << m.first;
    return claves;
}

bool Nodo::Exists(const QString& clave) const
{
    return esObjeto() && m_contenedor->indice.contains(clave);
}

Nodo Nodo::Item(const QString& clave) const
{
    if (!esObjeto())
        return {};
    // The hash gives the position in miembros, so a lookup needs no scan while the list keeps the
    // order in which the members were read.
    const auto it = m_contenedor->indice.constFind(clave);
    return it == m_contenedor->indice.cend() ? Nodo() : m_contenedor->miembros.at(*it).second;
}

void Nodo::Add(const QString& clave, const Nodo& valor)
{
    if (!esObjeto())
        vb::Raise(vb::ErrTypeMismatch);
    if (m_contenedor->indice.contains(clave))
        throw vb::Error(457, QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"));
    // The size before the append is the position the new member is about to take: the third member
    // is stored under 2. Taken after the append, it would point one place too far.
    m_contenedor->indice.insert(clave, m_contenedor->miembros.size());
    m_contenedor->miembros.append({clave, valor});
}

Nodo Nodo::Item(qsizetype indice) const
{
    // QList::at requires a position inside the list, so both ends are checked first. With 3 items,
    // 1 to 3 pass and read positions 0 to 2.
    if (!esLista() || indice < 1 || indice > Count())
        vb::Raise(vb::ErrSubscript);
    return m_contenedor->miembros.at(indice - 1).second;
}

void Nodo::Add(const Nodo& valor)
{
    if (!esLista())
        vb::Raise(vb::ErrTypeMismatch);
    m_contenedor->miembros.append({QString(), valor});
}

// ---- the reader ----

namespace {

const QString kFinLinea = QStringLiteral("\r\n");

// The module's state: the error text of the last read, the error raised last during it
// (cleared at the start of each guarded step, kept when a reader returns, so that the
// containers around see it) and the depth of containers open.
QString g_errores;
std::optional<vb::Error> g_pendiente;
int g_nivel = 0;

// The character at a position counted from 1; a null character past the end.
QChar Car(const QString& s, qsizetype pos)
{
    // A text can itself hold a null character, so the loops ask Dentro whether the text has ended
    // instead of testing this result.
    return pos >= 1 && pos <= s.size() ? s.at(pos - 1) : QChar();
}

bool Dentro(const QString& s, qsizetype pos)
{
    return pos >= 1 && pos <= s.size();
}

// Characters from a position counted from 1 (as many as there are).
QString Desde(const QString& s, qsizetype pos, qsizetype largo = -1)
{
    // With largo at -1, mid returns everything up to the end of the text.
    return s.mid(pos - 1, largo);
}

void AgregarLinea(const QString& linea)
{
    g_errores += linea + kFinLinea;
}

Nodo JsonLeerValor(const QString& s, qsizetype& pos);

// Blanks, tabs, line ends, parentheses and comments: a small state machine over three
// flags that live for one call.
void JsonSaltarBlancos(const QString& s, qsizetype& pos)
{
    bool marca = false, enComentario = false, enBloque = false;
    while (Dentro(s, pos)) {
        const char16_t c = Car(s, pos).unicode();
        switch (c) {
        case u'\r':
        case u'\n':
            // Outside a block a line end also forgets a single slash, so two slashes on different
            // lines do not open a comment.
            if (!enBloque) {
                marca = false;
                enComentario = false;
            }
            break;
        case u'\t':
        case u' ':
        case u'(':
        case u')':
            break;
        case u'/':
            if (!enBloque) {
                if (marca) {
                    marca = false;
                    enComentario = true;
                } else {
                    marca = true;
                    enComentario = false;
                    enBloque = false;
                }
            } else if (marca) {
                marca = enComentario = enBloque = false;
            }
            break;
        case u'*':
            if (marca) {
                marca = false;
                enComentario = true;
                enBloque = true;
            } else {
                marca = true;
            }
            break;
        default:
            // Returns without advancing, so the caller finds the position on the first character
            // that counts.
            if (!enComentario)
                return;
            break;
        }
        ++pos;
    }
}

// A container one level deeper; raises (as a guarded step sees it) beyond the limit.
struct Nivel {
    Nivel()
    {
        // With 512 containers open, the next one raises here. The check comes before the increment
        // because a constructor that throws gets no destructor call, which would leave the count
        // one too high. The limit bounds the recursion, and with it the use of the stack.
        if (g_nivel >= kMaxAnidamiento)
            throw vb::Error(28, QStringLiteral("Demasiados niveles de anidamiento"));
        ++g_nivel;
    }
    ~Nivel() { --g_nivel; }
    Nivel(const Nivel&) = delete;
    Nivel& operator=(const Nivel&) = delete;
};

// Quotes are not stored; they only switch the flags. A colon ends the key only while both flags
// are off, so "a:b" keeps its colon. That final colon is consumed, which leaves the position where
// the value begins. If the text ends first, the key is whatever was gathered.
QString JsonLeerClave(const QString& s, qsizetype& pos)
{
    bool dobles = false, simples = false;
    QString clave;
    JsonSaltarBlancos(s, pos);
    while (Dentro(s, pos)) {
        const QChar c = Car(s, pos);
        if (c == u'"' || c == u'\'') {
            ++pos;
            bool& bandera = c == u'"' ? dobles : simples;
            bandera = !bandera;
            // After a closing quote the colon must come next. If it does, it is left for the next
            // turn of the loop, which consumes it and returns. If not, the key goes back with the
            // position on the unexpected character, and the caller reads a value from there: {"a"
            // 1} adds its error line and still stores 1 under a.
            if (!bandera) {
                JsonSaltarBlancos(s, pos);
                if (Car(s, pos) != u':') {
                    AgregarLinea(QStringLiteral("Invalid Key at position ") + QString::number(pos) + QStringLiteral(" : ")
                                 + clave);
                    return clave;
                }
            }
        } else if (c == u':') {
            ++pos;
            if (!dobles && !simples)
                return clave;
            clave += c;
        } else if (c == u'\r' || c == u'\n' || c == u'\t' || c == u' ') {
            ++pos;
        } else {
            clave += c;
            ++pos;
        }
    }
    return clave;
}

// The quote found at the start is the one that closes the text, so "it's" needs no escape. Running
// into the end of the text adds no line here; the container around it then finds no closing mark
// and reports that.
QString JsonLeerTexto(const QString& s, qsizetype& pos)
{
    JsonSaltarBlancos(s, pos);
    const QChar comilla = Car(s, pos);
    ++pos;
    cStringBuilder texto;
    while (Dentro(s, pos)) {
        const QChar c = Car(s, pos);
        if (c == u'\\') {
            ++pos;
            const QChar e = Car(s, pos);
            switch (e.unicode()) {
            case u'"':
            case u'\\':
            case u'/':
            case u'\'': texto.Append(QString(e)); ++pos; break;
            case u'b': texto.Append(QString(QChar(0x08))); ++pos; break;
            case u'f': texto.Append(QString(QChar(0x0C))); ++pos; break;
            case u'n': texto.Append(QStringLiteral("\n")); ++pos; break;
            case u'r': texto.Append(QStringLiteral("\r")); ++pos; break;
            case u't': texto.Append(QStringLiteral("\t")); ++pos; break;
            // Each digit multiplies the code so far by 16: 00e9 goes 0, 0, 14, 233. One escape
            // gives one UTF-16 unit, so a character outside the basic plane takes two escapes in a
            // row.
            case u'u': {
                ++pos;
                int codigo = 0;
                for (qsizetype i = 0; i < 4 && Dentro(s, pos + i); ++i) {
                    const int d = ValorHex(Car(s, pos + i));
                    if (d < 0)
                        break;
                    codigo = codigo * 16 + d;
                }
                texto.Append(QString(QChar(char16_t(codigo))));
                // This can step past the end when fewer than four characters remain; Dentro then
                // ends the loop.
                pos += 4;
                break;
            }
            default:
                break;  // the backslash is dropped; the character is read again as any other
            }
        } else if (c == comilla) {
            ++pos;
            return texto.toString();
        } else {
            texto.Append(QString(c));
            ++pos;
        }
    }
    return texto.toString();
}

// Gathers any run of number characters and leaves it to the conversion to judge them, so 1.2.3 is
// taken whole and then raises. Unexpected characters sent here by JsonLeerValor end the same way:
// an x gathers nothing, and the empty text raises a type mismatch.
Nodo JsonLeerNumero(const QString& s, qsizetype& pos)
{
    JsonSaltarBlancos(s, pos);
    QString numero;
    while (Dentro(s, pos)) {
        const char16_t c = Car(s, pos).unicode();
        const bool parte = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E';
        if (!parte) {
            // "." is the decimal mark of the format, whatever the station's regional settings.
            bool ok = false;
            const double valor = QLocale::c().toDouble(numero, &ok);
            if (!ok) {
                // The conversion fails both for malformed text and for a value out of range, but
                // gives infinity for one that is too large: 1e999 raises the overflow, 1.2.3 the
                // type mismatch.
                if (!numero.isEmpty() && std::isinf(valor))
                    vb::Raise(vb::ErrOverflow);
                vb::Raise(vb::ErrTypeMismatch);
            }
            return Nodo::Numero(numero, valor);
        }
        numero += QChar(c);
        ++pos;
    }
    return {};  // a number cut off by the end of the text
}

// A word that does not match leaves the position on its first letter. JsonLeerLista depends on
// that to notice that nothing was consumed.
Nodo JsonLeerLogico(const QString& s, qsizetype& pos)
{
    JsonSaltarBlancos(s, pos);
    if (Desde(s, pos, 4) == QLatin1String("true")) {
        pos += 4;
        return Nodo::Logico(true);
    }
    if (Desde(s, pos, 5) == QLatin1String("false")) {
        pos += 5;
        return Nodo::Logico(false);
    }
    AgregarLinea(QStringLiteral("Invalid Boolean at position ") + QString::number(pos) + QStringLiteral(" : ")
                 + Desde(s, pos));
    return Nodo::Logico(false);
}

Nodo JsonLeerNulo(const QString& s, qsizetype& pos)
{
    JsonSaltarBlancos(s, pos);
    if (Desde(s, pos, 4) == QLatin1String("null")) {
        pos += 4;
        return Nodo::Nulo();
    }
    AgregarLinea(QStringLiteral("Invalid null value at position ") + QString::number(pos) + QStringLiteral(" : ")
                 + Desde(s, pos));
    return {};
}

Nodo JsonLeerObjeto(const QString& s, qsizetype& pos)
{
    // Taken before the brace is consumed; its destructor lowers the depth on every way out, early
    // returns included.
    Nivel nivel;
    Nodo objeto = Nodo::Objeto();
    JsonSaltarBlancos(s, pos);
    ++pos;
    for (;;) {
        JsonSaltarBlancos(s, pos);
        const QChar c = Car(s, pos);
        if (Dentro(s, pos) && c == u'}') {
            ++pos;
            return objeto;
        }
        if (Dentro(s, pos) && c == u',') {
            ++pos;
            JsonSaltarBlancos(s, pos);
        } else if (!Dentro(s, pos)) {
            AgregarLinea(QStringLiteral("Missing '}': ") + s.right(20));
            return objeto;
        }
        const QString clave = JsonLeerClave(s, pos);
        // Cleared before each member, so an error found after the try belongs to this member or to
        // something nested in it.
        g_pendiente.reset();
        try {
            // The value is read in full before Add looks at the key. In {"a":1,"a":2} the 2 is
            // consumed, Add raises 457, and the object ends with a still 1.
            objeto.Add(clave, JsonLeerValor(s, pos));
        } catch (const vb::Error& e) {
            g_pendiente = e;
        }
        // Tested outside the catch because a nested container does not raise when it fails: it
        // returns what it built and leaves g_pendiente set. Add has already stored that partial
        // container, so it stays in the tree while this object ends as well.
        if (g_pendiente) {
            AgregarLinea(g_pendiente->Description() + QStringLiteral(": ") + clave);
            return objeto;
        }
    }
}

Nodo JsonLeerLista(const QString& s, qsizetype& pos)
{
    Nivel nivel;
    Nodo lista = Nodo::Lista();
    JsonSaltarBlancos(s, pos);
    ++pos;
    for (;;) {
        JsonSaltarBlancos(s, pos);
        const QChar c = Car(s, pos);
        if (Dentro(s, pos) && c == u']') {
            ++pos;
            return lista;
        }
        // At most one comma is taken before an item and none is required: [1 2] gives two items.
        // In [1,] the bracket then stands where a value is expected, and the number reader raises.
        if (Dentro(s, pos) && c == u',') {
            ++pos;
            JsonSaltarBlancos(s, pos);
        } else if (!Dentro(s, pos)) {
            AgregarLinea(QStringLiteral("Missing ']': ") + s.right(20));
            return lista;
        }
        const qsizetype antes = pos;
        g_pendiente.reset();
        try {
            lista.Add(JsonLeerValor(s, pos));
        } catch (const vb::Error& e) {
            g_pendiente = e;
        }
        if (g_pendiente) {
            // The position is wherever the failed reader stopped. For [1.2.3, 4] that is after the
            // number, so the line quotes ", 4]".
            AgregarLinea(g_pendiente->Description() + QStringLiteral(": ") + Desde(s, pos, 20));
            return lista;
        }
        // A misspelt true, false or null leaves the position on its word (its line is
        // written): step past its letters, as reading an object does, instead of reading
        // the same word again.
        if (pos == antes) {
            while (Dentro(s, pos) && Car(s, pos).isLetter())
                ++pos;
            if (pos == antes && Dentro(s, pos))
                ++pos;
        }
    }
}

// When the text ends before a value, the null character from Car leads to the number reader, which
// returns Empty without raising.
Nodo JsonLeerValor(const QString& s, qsizetype& pos)
{
    JsonSaltarBlancos(s, pos);
    switch (Car(s, pos).unicode()) {
    case u'{': return JsonLeerObjeto(s, pos);
    case u'[': return JsonLeerLista(s, pos);
    case u'"':
    case u'\'': return Nodo::Texto(JsonLeerTexto(s, pos));
    case u't':
    case u'f': return JsonLeerLogico(s, pos);
    case u'n': return JsonLeerNulo(s, pos);
    default: return JsonLeerNumero(s, pos);
    }
}

}  // namespace

std::optional<Nodo> JsonParse(const QString& texto)
{
    // All three outlive the call, so traces of an earlier read would otherwise show up in this
    // one.
    g_errores.clear();
    g_pendiente.reset();
    g_nivel = 0;
    qsizetype pos = 1;
    try {
        JsonSaltarBlancos(texto, pos);
        const QChar c = Car(texto, pos);
        if (Dentro(texto, pos) && c == u'{')
            return JsonLeerObjeto(texto, pos);
        if (Dentro(texto, pos) && c == u'[')
            return JsonLeerLista(texto, pos);
    } catch (const vb::Error& e) {
        AgregarLinea(e.Description());
        return std::nullopt;
    }
    g_errores = QStringLiteral("Invalid JSON");
    return std::nullopt;
}

QString JsonErrores()
{
    return g_errores;
}

}  // namespace JSON
