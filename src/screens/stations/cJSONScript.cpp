/*
 * Runs small scripts written in JSON and returns the text they produce. Eval parses the script,
 * refuses it if the parser reported anything, and joins the results of the items of the top-level
 * array. ExecCommand turns a node into text: plain values directly, arrays item by item, objects
 * by passing each key to Comando as a command name. Comando runs most arguments back through
 * ExecCommand, so an argument may itself be a command. Values kept by set are read by get through
 * m_valores, so the order of the script matters.
 */
#include "cJSONScript.h"

#include "foundation/Utilidades.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "cStringBuilder.h"

using JSON::Nodo;

namespace {

constexpr qint32 kMaxNivel = 40;  // depth above which a node is not executed

// A number's text with "." as the decimal mark and no exponent for ordinary sizes.
QString TextoNumero(double valor)
{
    // Built from the value, not from the text as read: 1.50 becomes "1.5" and 1e3 becomes "1000".
    // A string "1.50" therefore does not equal the number 1.50 in a comparison.
    QString t = QString::number(valor, 'f', QLocale::FloatingPointShortest);
    return t.replace(u',', u'.');
}

// A value taken as it is (not executed), as text: the raw "name", "type", cases of the
// items and the values of a placeholder.
QString TextoCrudo(const Nodo& n)
{
    // An absent member counts as "", while null, objects and arrays raise, so a command cannot
    // stand where a raw value is expected.
    switch (n.tipo()) {
    case Nodo::Tipo::Vacio: return {};
    case Nodo::Tipo::Texto: return n.texto();
    case Nodo::Tipo::Numero: return TextoNumero(n.numero());
    case Nodo::Tipo::Logico: return n.logico() ? QStringLiteral("true") : QStringLiteral("false");
    case Nodo::Tipo::Nulo: vb::Raise(vb::ErrInvalidNull);
    default: vb::Raise(vb::ErrTypeMismatch);
    }
}

// Keeps the depth right however ExecCommand leaves (an error raised by a command too).
struct Profundidad {
    explicit Profundidad(qint32& nivel) : m_nivel(nivel) { ++m_nivel; }
    ~Profundidad() { --m_nivel; }
    qint32& m_nivel;
};

}  // namespace

QString cJSONScript::Eval(const QString& sJSON)
{
    const std::optional<Nodo> guion = JSON::JsonParse(sJSON);
    // Fetched right after the parse, because the next JsonParse replaces this text.
    const QString errores = JSON::JsonErrores();
    // The parser can return a partial tree along with errors; such a tree is not run, so a faulty
    // script has no partial effects.
    if (!errores.isEmpty() || !guion) {
        Utilidades::MostrarMensajePlataforma(errores, ui::vbExclamation, QStringLiteral("Parser Error"));
        return {};
    }
    if (!guion->esLista())
        vb::Raise(vb::ErrTypeMismatch);
    cStringBuilder salida;
    for (qsizetype i = 1; i <= guion->Count(); ++i) {
        const Nodo item = guion->Item(i);
        // This level is stricter than ExecCommand: [5] raises a type mismatch, while [[5]] gives
        // "5".
        switch (item.tipo()) {
        case Nodo::Tipo::Nulo: salida.Append(QStringLiteral("null")); break;
        case Nodo::Tipo::Texto: salida.Append(item.texto()); break;
        case Nodo::Tipo::Objeto:
        case Nodo::Tipo::Lista: salida.Append(ExecCommand(item)); break;
        default: vb::Raise(vb::ErrTypeMismatch);
        }
    }
    return salida.toString();
}

QString cJSONScript::ExecCommand(const Nodo& Obj)
{
    // The test precedes the increment, so counting from 0, 41 nested calls run and the 42nd
    // returns this text. It is not raised: it becomes part of the result, and the script goes on.
    if (m_nivel > kMaxNivel)
        return QStringLiteral("ERROR: Nesting level exceeded.");
    Profundidad profundidad(m_nivel);
    switch (Obj.tipo()) {
    case Nodo::Tipo::Nulo: return QStringLiteral("null");
    case Nodo::Tipo::Logico: return Obj.logico() ? QStringLiteral("true") : QStringLiteral("false");
    case Nodo::Tipo::Texto: return Obj.texto();
    case Nodo::Tipo::Vacio: return {};
    case Nodo::Tipo::Numero: return TextoNumero(Obj.numero());
    case Nodo::Tipo::Objeto: {
        cStringBuilder salida;
        // Commands run in the order their keys were read, so a set can feed a get later in the
        // same object. The parser rejects a repeated key, so running the same command twice takes
        // an array of objects.
        for (const QString& clave : Obj.Keys())
            salida.Append(Comando(clave, Obj.Item(clave)));
        return salida.toString();
    }
    case Nodo::Tipo::Lista: {
        cStringBuilder salida;
        for (qsizetype i = 1; i <= Obj.Count(); ++i)
            salida.Append(ExecCommand(Obj.Item(i)));
        return salida.toString();
    }
    }
    return {};
}

QString cJSONScript::Argumento(const Nodo& argumentos, const QString& nombre)
{
    // An argument that was not given is Empty and yields "", so optional arguments need no check.
    // Each call runs the argument again, with any effect it has.
    return ExecCommand(argumentos.Item(nombre));
}

QString cJSONScript::Comando(const QString& clave, const Nodo& argumento)
{
    // Applies to placeholders too: a number, boolean, null or array as the argument of any key
    // raises.
    if (argumento.tipo() != Nodo::Tipo::Texto && !argumento.esObjeto())
        vb::Raise(vb::ErrTypeMismatch);
    const QString comando = clave.toLower();
    static const QStringList kConObjeto = {QStringLiteral("alert"), QStringLiteral("input"), QStringLiteral("switch"),
                                           QStringLiteral("set"),   QStringLiteral("get"),   QStringLiteral("if")};
    if (kConObjeto.contains(comando) && !argumento.esObjeto())
        vb::Raise(vb::ErrTypeMismatch);

    if (comando == QLatin1String("alert")) {
        const QString mensaje = Argumento(argumento, QStringLiteral("message"));
        const QString titulo = Argumento(argumento, QStringLiteral("title"));
        Utilidades::MostrarMensajePlataforma(mensaje, ui::vbInformation, titulo);
        return {};
    }
    if (comando == QLatin1String("input")) {
        const QString prompt = Argumento(argumento, QStringLiteral("prompt"));
        const QString titulo = Argumento(argumento, QStringLiteral("title"));
        const QString defecto = Argumento(argumento, QStringLiteral("default"));
        // EntradaTexto, when set, answers in place of the input box.
        return EntradaTexto ? EntradaTexto(prompt, titulo, defecto) : ui::InputBox(prompt, titulo, defecto);
    }
    if (comando == QLatin1String("switch")) {
        const QString caso = Argumento(argumento, QStringLiteral("case")).toLower();
        const Nodo items = argumento.Item(QStringLiteral("items"));
        if (!items.esLista() && items.tipo() != Nodo::Tipo::Vacio)
            vb::Raise(vb::ErrTypeMismatch);
        // The first match wins and only its "return" is executed, so commands in the other items
        // have no effect. Without "items" the count is 0 and the default is used.
        for (qsizetype i = 1; i <= items.Count(); ++i) {
            const Nodo item = items.Item(i);
            if (!item.esObjeto())
                vb::Raise(vb::ErrTypeMismatch);
            if (TextoCrudo(item.Item(QStringLiteral("case"))).toLower() == caso)
                return Argumento(item, QStringLiteral("return"));
        }
        return Argumento(argumento, QStringLiteral("default"));
    }
    if (comando == QLatin1String("set")) {
        const QString nombre = TextoCrudo(argumento.Item(QStringLiteral("name")));
        // The value is worked out before it is stored, so it may use the old one: with n holding
        // "5", a value of [{"get":{"name":"n"}},"x"] stores "5x".
        m_valores.insert(nombre, Argumento(argumento, QStringLiteral("value")));
        return {};
    }
    if (comando == QLatin1String("get")) {
        const QString nombre = TextoCrudo(argumento.Item(QStringLiteral("name")));
        // A name never kept is kept from now on as "".
        const QString valor = ExecCommand(Nodo::Texto(m_valores[nombre]));
        // A name holding "" is treated like one never set: both give the default.
        return valor.isEmpty() ? Argumento(argumento, QStringLiteral("default")) : valor;
    }
    if (comando == QLatin1String("if")) {
        const QString a = Argumento(argumento, QStringLiteral("value1"));
        const QString b = Argumento(argumento, QStringLiteral("value2"));
        const QString tipo = TextoCrudo(argumento.Item(QStringLiteral("type"))).toLower();
        bool cumple = false;
        // Only "eq" ignores case. The others compare text character by character, not as numbers:
        // "10" gt "9" is false because "1" sorts before "9". An unknown type leaves the condition
        // false.
        if (tipo == QLatin1String("eq"))
            cumple = a.toLower() == b.toLower();
        else if (tipo == QLatin1String("gt"))
            cumple = a > b;
        else if (tipo == QLatin1String("lt"))
            cumple = a < b;
        else if (tipo == QLatin1String("gte"))
            cumple = a >= b;
        else if (tipo == QLatin1String("lte"))
            cumple = a <= b;
        // Only the chosen branch is executed; if it was not given, the result is "".
        return Argumento(argumento, cumple ? QStringLiteral("true") : QStringLiteral("false"));
    }
    if (comando == QLatin1String("return")) {
        if (argumento.tipo() != Nodo::Tipo::Texto)
            vb::Raise(vb::ErrTypeMismatch);
        return argumento.texto();
    }
    // Any other key: a placeholder for a later substitution step.
    QStringList valores;
    // Only the values are written, in the order read, and they are not executed:
    // {"total":{"a":1.50,"b":"x"}} gives <%TOTAL(1.5,x)%>. A misspelt command name also ends here
    // instead of raising.
    if (argumento.esObjeto())
        for (const QString& k : argumento.Keys())
            valores << TextoCrudo(argumento.Item(k));
    else
        valores << argumento.texto();
    return QStringLiteral("<%") + clave.toUpper() + u'(' + valores.join(u',') + QStringLiteral(")%>");
}
