#pragma once
// Search patterns, in one place for every find-as-you-type box and every filter:
//  - the LIKE value a search statement binds for typed words ("PAN  BLANCO" gives
//    "%PAN%BLANCO%": the words in order, anything between and around them);
//  - the in-memory "contains" match under VB's pattern rules ("?" one character, "*" any
//    run, "#" one digit, "[A-C]" / "[!A-C]" one character from / not from a list),
//    without case;
//  - a VB pattern translated into a SQL LIKE pattern with an escape character, for
//    filters that hand such a pattern to the database.
// The values are always bound as parameters; nothing here is pasted into SQL.

#include <QString>

namespace PatronLike {

// "%" & texto & "%", every blank then "%", then "%%" made "%" in one left-to-right pass
// (three blanks in a row leave "%%", which LIKE reads as "%").
QString ParametroBusqueda(const QString& texto);

// Whether texto contains buscado under VB's pattern rules, without case. A pattern that
// is not valid (an unclosed "[") matches nothing.
bool Contiene(const QString& texto, const QString& buscado);

// Whether texto fits a VB pattern (with case); false for a pattern that is not valid.
bool Coincide(const QString& texto, const QString& patronVB);

// Whether a VB pattern is well formed (every "[" closed).
bool EsValido(const QString& patronVB);

// The escape character of the SQL patterns made by ComoLikeSql: "ESCAPE '\'".
inline constexpr char16_t CaracterEscape = u'\\';
// A VB pattern as a SQL LIKE pattern: "*" -> "%", "?" -> "_", literal "%", "_" and "\"
// escaped. "#" and bracket lists have no LIKE form: false when the pattern uses them
// (the caller then matches in memory with Coincide).
bool ComoLikeSql(const QString& patronVB, QString& patronSql);

}  // namespace PatronLike
