#pragma once
// cJSONScript: runs a small script written as JSON and returns the text it produces.
//
// A script is an array. Its strings are copied to the output and its objects are
// commands, one per key (the key compared without regard to case):
//   "alert"  {message, title}          shows a message box; writes nothing
//   "input"  {prompt, title, default}  the text typed in an input box
//   "switch" {case, default, items}    the "return" of the first item whose case, in
//                                      lower case, equals the executed case in lower case;
//                                      else the executed default
//   "set"    {name, value}             keeps the executed value under the name
//   "get"    {name, default}           the kept value; the executed default when it is ""
//   "if"     {value1, value2, type, true, false}  "eq" (without case), "gt", "lt", "gte",
//                                      "lte" (character-code order, never numeric)
//   "return" "text"                    the text as it is
//   any other key: the placeholder "<%" + KEY + "(" + the argument values joined by "," +
//   ")%>" (or the key's own string) for a later substitution step.
// Every argument is itself executed, except the raw "name", "type" and the cases of the
// items. Nulls give "null", Booleans "true"/"false", numbers their value with "." as the
// decimal mark. Named values live as long as the instance, from one Eval to the next.
//
// Nesting: 41 executions may be open at once; a node below them gives the text
// "ERROR: Nesting level exceeded.", which becomes part of the output around it.
//
// A script that does not read: a message box with the reader's errors titled
// "Parser Error" and the result "". Errors found while running (a command without its
// argument object, a number or Boolean where an object is needed, a container given as a
// text) are raised to the caller as vb::Error 13 (a Null as 94). Boxes go through the
// program's message seam; the input box through EntradaTexto.
//
// Nothing received from the server or the tablets is handed to it.

#include "JSON.h"

#include <QHash>
#include <QString>
#include <functional>

class cJSONScript {
public:
    // Runs a whole script.
    QString Eval(const QString& sJSON);
    // Executes one node.
    QString ExecCommand(const JSON::Nodo& Obj);

    // The input box of "input": prompt, title, default text -> the text typed ("" when
    // cancelled). The standard input box unless a test puts its own.
    using CajaEntrada = std::function<QString(const QString& prompt, const QString& titulo, const QString& defecto)>;
    static inline CajaEntrada EntradaTexto;

private:
    QString Comando(const QString& clave, const JSON::Nodo& argumento);
    // The argument object's member, executed ("" when absent).
    QString Argumento(const JSON::Nodo& argumentos, const QString& nombre);

    qint32 m_nivel = 0;
    QHash<QString, QString> m_valores;  // named values of "set" and "get"
};
