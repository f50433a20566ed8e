#pragma once
// Module JSON: reads JSON text into a tree of Nodo values and keeps a text listing what
// went wrong while reading. It only reads.
//
// The reader is lenient: besides standard JSON it takes single-quoted strings and keys,
// unquoted keys (blanks inside a key are dropped), missing commas, a leading comma,
// comments (// to the line end, /* to the next slash after a star), parentheses as
// blanks, unterminated strings and containers, and it ignores what follows the first
// complete top-level object or array. Numbers take "." as the decimal mark whatever the
// regional settings.
//
// It does not stop at the first fault. Faults it finds itself add a line and reading
// goes on; an error raised while a member or item is read (a number that does not
// convert, a key the object already holds, nesting deeper than kMaxAnidamiento) ends that
// container and every container around it, each adding its own line, innermost first.
// The caller gets what was built so far together with the error text.
//
// Error lines, each ending in CR LF except "Invalid JSON", which stands alone:
//   "Invalid JSON"                                        no "{" or "[" at the start: no tree
//   "Missing '}': " / "Missing ']': " + last 20 characters of the text
//   "Invalid Key at position " + p + " : " + key so far  (a quoted key without ":")
//   "Invalid Boolean at position " + p + " : " + rest     (goes on with false)
//   "Invalid null value at position " + p + " : " + rest  (goes on with Empty)
//   description + ": " + key                              (an object ended by an error)
//   description + ": " + 20 characters from the position (an array ended by an error)
// Positions count characters from 1.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace JSON {

// Deepest nesting of objects and arrays the reader follows.
inline constexpr int kMaxAnidamiento = 512;

// One value of the tree. Objects and arrays are shared between copies of a node, as
// objects are: a copy refers to the same container.
class Nodo {
public:
    enum class Tipo { Vacio, Nulo, Logico, Numero, Texto, Objeto, Lista };

    Nodo() = default;  // Empty: no value
    static Nodo Nulo();
    static Nodo Logico(bool valor);
    // A number: the text as read and its value.
    static Nodo Numero(const QString& texto, double valor);
    static Nodo Texto(const QString& texto);
    static Nodo Objeto();
    static Nodo Lista();

    Tipo tipo() const { return m_tipo; }
    bool esObjeto() const { return m_tipo == Tipo::Objeto; }
    bool esLista() const { return m_tipo == Tipo::Lista; }

    bool logico() const { return m_logico; }
    double numero() const { return m_numero; }
    // A string's text; a number's text as read; "" for the rest.
    QString texto() const { return m_texto; }

    // Members of an object or items of an array; 0 for other values.
    qsizetype Count() const;
    // Object: keys in the order read, compared exactly.
    QStringList Keys() const;
    bool Exists(const QString& clave) const;
    // The member's value; Empty when the object lacks it (or this is no object).
    Nodo Item(const QString& clave) const;
    // Adds a member; raises 457 when the key is already there (the first value stays).
    void Add(const QString& clave, const Nodo& valor);
    // Array: the item at indice, counted from 1; raises 9 outside.
    Nodo Item(qsizetype indice) const;
    // Array: adds at the end.
    void Add(const Nodo& valor);

private:
    struct Contenedor {
        QList<QPair<QString, Nodo>> miembros;  // objects: key and value; arrays: value only
        QHash<QString, qsizetype> indice;       // objects: key -> position in miembros
    };
    Tipo m_tipo = Tipo::Vacio;
    bool m_logico = false;
    double m_numero = 0;
    QString m_texto;
    std::shared_ptr<Contenedor> m_contenedor;
};

// Reads the text: the object or array it begins with, or no tree (and "Invalid JSON")
// when it begins, after blanks and comments, with anything else. Never raises.
std::optional<Nodo> JsonParse(const QString& texto);
// The error text of the last JsonParse ("" when nothing went wrong).
QString JsonErrores();

}  // namespace JSON
