/*
 * Scans the text of an SQL statement, without a full parser, for the tables it names, their
 * aliases and the column each parameter is compared with or stored into. The text first becomes a
 * flat token list, which shapeOf then walks in turn for tables, parameter numbers, the INSERT
 * value list and, last, comparisons and BETWEEN bounds. The later passes look at fixed distances
 * from a marker, so what the tokenizer joins, keeps or drops decides what they can match. A form
 * they do not recognise leaves the parameter's column empty instead of failing.
 */
#include "StatementShape.h"

#include <QSet>

namespace ado {

namespace {

// Keywords have no kind of their own: they come out as Ident, and is() or reserved() tells them
// apart. Other keeps its place in the list, so in "a = -?" the marker's neighbour is the sign and
// not the Op, and no column is matched.
enum class Tok { Ident, Marker, Op, Open, Close, Comma, Dot, Other };

struct Token {
    Tok type;
    QString text;  // identifiers unquoted; markers as written
};

bool identStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
bool identPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Identifiers (bare, "quoted", [bracketed], `ticked`), markers, comparison operators and
// punctuation; strings, numbers and comments are skipped as `Other`.
std::vector<Token> tokens(const QString& s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Expects i on the opening quote and leaves it past the closing one. A doubled quote stands
    // for one character ("a""b" gives a"b), but a bracket has no such escape, so the first ] ends
    // the name. Without a closing quote the rest of the text is taken.
    auto closeQuoted = [&](QChar close) {
        QString text;
        ++i;
        while (i < n) {
            if (s[i] == close) {
                if (close != QLatin1Char(']') && i + 1 < n && s[i + 1] == close) {
                    text += close;
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            text += s[i++];
        }
        return text;
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            // An unclosed block comment runs to the end of the text.
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'')) {
            // Called to move i past the string; its text is dropped, so a ? or a FROM inside a
            // literal is not taken for a marker or a keyword.
            closeQuoted(QLatin1Char('\''));
            out.push_back({Tok::Other, QString()});
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            out.push_back({Tok::Ident, closeQuoted(c)});
        } else if (c == QLatin1Char('[')) {
            out.push_back({Tok::Ident, closeQuoted(QLatin1Char(']'))});
        } else if (c == QLatin1Char('?')) {
            // The digits belong to the marker: ?12 is one token. A bare ? keeps length 1, which is
            // how shapeOf tells the two apart.
            qsizetype j = i + 1;
            while (j < n && s[j].isDigit()) ++j;
            out.push_back({Tok::Marker, s.mid(i, j - i)});
            i = j;
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$')) && i + 1 < n &&
                   identStart(s[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && identPart(s[j])) ++j;
            out.push_back({Tok::Marker, s.mid(i, j - i)});
            i = j;
        } else if (identStart(c)) {
            qsizetype j = i + 1;
            while (j < n && identPart(s[j])) ++j;
            out.push_back({Tok::Ident, s.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
                   c == QLatin1Char('!')) {
            // Two-character operators such as <= and <> must become one token, because the
            // comparison pass expects a single Op between column and marker.
            qsizetype j = i + 1;
            while (j < n && (s[j] == QLatin1Char('=') || s[j] == QLatin1Char('>'))) ++j;
            out.push_back({Tok::Op, s.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('(')) {
            out.push_back({Tok::Open, QString()});
            ++i;
        } else if (c == QLatin1Char(')')) {
            out.push_back({Tok::Close, QString()});
            ++i;
        } else if (c == QLatin1Char(',')) {
            out.push_back({Tok::Comma, QString()});
            ++i;
        } else if (c == QLatin1Char('.') && !(i + 1 < n && s[i + 1].isDigit())) {
            out.push_back({Tok::Dot, QString()});
            ++i;
        } else {
            qsizetype j = i + 1;
            // A number is swallowed whole, 1.5 as well as .5, which gets here because the branch
            // above refuses a dot followed by a digit.
            if (c.isDigit() || c == QLatin1Char('.'))
                while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('.'))) ++j;
            out.push_back({Tok::Other, QString()});
            i = j;
        }
    }
    return out;
}

bool is(const Token& t, const char* keyword)
{
    return t.type == Tok::Ident && t.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// Words that end a table reference instead of naming its alias.
bool reserved(const Token& t)
{
    // Entries must be lower case, as the word is lowered before the lookup. "set" also keeps the
    // DO UPDATE SET of an upsert from being read as a table.
    static const QSet<QString> words = {
        QStringLiteral("where"),     QStringLiteral("join"),    QStringLiteral("inner"),
        QStringLiteral("left"),      QStringLiteral("right"),   QStringLiteral("full"),
        QStringLiteral("outer"),     QStringLiteral("cross"),   QStringLiteral("natural"),
        QStringLiteral("on"),        QStringLiteral("using"),   QStringLiteral("group"),
        QStringLiteral("order"),     QStringLiteral("limit"),   QStringLiteral("set"),
        QStringLiteral("values"),    QStringLiteral("default"), QStringLiteral("select"),
        QStringLiteral("union"),     QStringLiteral("having"),  QStringLiteral("window"),
        QStringLiteral("returning"), QStringLiteral("except"),  QStringLiteral("intersect"),
        QStringLiteral("as"),        QStringLiteral("indexed"), QStringLiteral("not"),
        QStringLiteral("offset"),
    };
    return t.type == Tok::Ident && words.contains(t.text.toLower());
}

// The column written at tokens[i] (and its qualifier when tokens[i - 2] . tokens[i]).
StatementShape::Target columnEndingAt(const std::vector<Token>& t, qsizetype i)
{
    if (i < 0 || t[size_t(i)].type != Tok::Ident || reserved(t[size_t(i)])) return {};
    if (i >= 2 && t[size_t(i - 1)].type == Tok::Dot && t[size_t(i - 2)].type == Tok::Ident)
        return {t[size_t(i - 2)].text, t[size_t(i)].text};
    if (i >= 1 && t[size_t(i - 1)].type == Tok::Dot) return {};
    return {QString(), t[size_t(i)].text};
}

StatementShape::Target columnStartingAt(const std::vector<Token>& t, qsizetype i)
{
    const qsizetype n = qsizetype(t.size());
    if (i >= n || t[size_t(i)].type != Tok::Ident || reserved(t[size_t(i)])) return {};
    if (i + 2 < n && t[size_t(i + 1)].type == Tok::Dot && t[size_t(i + 2)].type == Tok::Ident)
        return {t[size_t(i)].text, t[size_t(i + 2)].text};
    // A parenthesis after the name means a function call, whose result is not a column's value.
    if (i + 1 < n && (t[size_t(i + 1)].type == Tok::Dot || t[size_t(i + 1)].type == Tok::Open)) return {};
    return {QString(), t[size_t(i)].text};
}

}  // namespace

StatementShape shapeOf(const QString& sql)
{
    StatementShape out;
    const std::vector<Token> t = tokens(sql);
    const qsizetype n = qsizetype(t.size());

    // Tables and their aliases.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (!(is(t[size_t(i)], "from") || is(t[size_t(i)], "join") || is(t[size_t(i)], "into") ||
              is(t[size_t(i)], "update")))
            continue;
        qsizetype k = i + 1;
        // A subquery starts with a parenthesis and is passed over here; its own FROM is met later
        // in the same loop.
        if (t[size_t(k)].type != Tok::Ident || reserved(t[size_t(k)])) continue;
        if (k + 2 < n && t[size_t(k + 1)].type == Tok::Dot && t[size_t(k + 2)].type == Tok::Ident)
            k += 2;  // schema.table
        const QString table = t[size_t(k)].text;
        out.tables << table;
        // "FROM clientes AS c" and "FROM clientes c" both map c to clientes; in "FROM clientes
        // WHERE" the reserved word stops WHERE from becoming an alias.
        qsizetype a = k + 1;
        if (a < n && is(t[size_t(a)], "as")) ++a;
        if (a < n && t[size_t(a)].type == Tok::Ident && !reserved(t[size_t(a)]))
            out.aliases.insert(t[size_t(a)].text.toLower(), table);
    }

    // Parameter numbers of the markers, in order of appearance.
    std::vector<qsizetype> at;  // token index of each marker occurrence
    std::vector<int> number;
    QHash<QString, int> named;
    int largest = 0;
    // Follows SQLite's numbering, so the results line up with bind indexes: a bare ? takes one
    // more than the largest so far, and a repeated name keeps its number. "?5, ?, :x, :x" gives 5,
    // 6, 7, 7. The prefix is part of the name, so :x and @x differ.
    for (qsizetype i = 0; i < n; ++i) {
        if (t[size_t(i)].type != Tok::Marker) continue;
        const QString& m = t[size_t(i)].text;
        int k;
        if (m.startsWith(QLatin1Char('?')))
            k = m.size() > 1 ? m.mid(1).toInt() : largest + 1;
        else
            k = named.value(m, 0) ? named.value(m) : (named[m] = largest + 1);
        largest = std::max(largest, k);
        at.push_back(i);
        number.push_back(k);
    }
    // Returns with the tables and aliases already filled; the bound also limits the resize below,
    // since ?NNN takes its number from the text.
    if (largest <= 0 || largest > 32766) return out;
    // Indexed by parameter number, which starts at 1, hence the extra slot.
    out.markers.resize(size_t(largest) + 1);
    // The first column found for a parameter stays: "a = :x OR b = :x" gives a. An INSERT column
    // therefore wins over a later comparison.
    auto assign = [&](int k, const StatementShape::Target& target) {
        if (!target.column.isEmpty() && out.markers[size_t(k)].column.isEmpty())
            out.markers[size_t(k)] = target;
    };

    // INSERT INTO t (c1, c2, ...) VALUES (v1, v2, ...): a value that is a marker alone.
    for (qsizetype i = 0; i + 3 < n; ++i) {
        if (!is(t[size_t(i)], "into")) continue;
        qsizetype k = i + 2;
        // Steps over the second part of schema.table.
        if (k + 1 < n && t[size_t(k)].type == Tok::Dot) k += 2;
        if (k >= n || t[size_t(k)].type != Tok::Open) break;
        QStringList columns;
        for (++k; k < n && t[size_t(k)].type != Tok::Close; ++k)
            if (t[size_t(k)].type == Tok::Ident) columns << t[size_t(k)].text;
        // INSERT ... SELECT leaves here, having no value list to pair with the columns.
        if (k + 2 >= n || !is(t[size_t(k + 1)], "values") || t[size_t(k + 2)].type != Tok::Open) break;
        // Commas inside nested parentheses do not separate values. In (a, b) VALUES (max(?, 1), ?)
        // the first item spans several tokens and is skipped, yet still counts, so the second
        // marker gets position 1 and column b.
        int position = 0, depth = 0;
        qsizetype itemStart = k + 3;
        for (qsizetype j = k + 3; j < n; ++j) {
            const Tok ty = t[size_t(j)].type;
            if (ty == Tok::Open) ++depth;
            if (ty == Tok::Close && depth > 0) {
                --depth;
                continue;
            }
            if ((ty == Tok::Comma && depth == 0) || (ty == Tok::Close && depth == 0)) {
                if (j - itemStart == 1 && t[size_t(itemStart)].type == Tok::Marker &&
                    position < columns.size()) {
                    const auto idx = std::find(at.begin(), at.end(), itemStart) - at.begin();
                    assign(number[size_t(idx)], {QString(), columns[position]});
                }
                ++position;
                itemStart = j + 1;
                if (ty == Tok::Close) break;
            }
        }
        // One INTO is examined, and of its values the first row.
        break;
    }

    // Comparisons, assignments and BETWEEN bounds.
    for (size_t m = 0; m < at.size(); ++m) {
        const qsizetype i = at[m];
        StatementShape::Target target;
        // In "c.id = ?" the Op is at i - 1 and id at i - 2, with c picked up as qualifier. The
        // qualifier stays as written; an alias is not resolved here.
        if (i >= 1 && t[size_t(i - 1)].type == Tok::Op) target = columnEndingAt(t, i - 2);
        // Reached when the left side gave no column, as for "? = c.id".
        if (target.column.isEmpty() && i + 1 < n && t[size_t(i + 1)].type == Tok::Op)
            target = columnStartingAt(t, i + 2);
        if (target.column.isEmpty() && i >= 2 && is(t[size_t(i - 1)], "between"))
            target = columnEndingAt(t, i - 2);
        // In "f BETWEEN ? AND ?" the second marker finds BETWEEN three tokens back and f four
        // back, so the lower bound has to be a single token.
        if (target.column.isEmpty() && i >= 4 && is(t[size_t(i - 1)], "and") &&
            is(t[size_t(i - 3)], "between"))
            target = columnEndingAt(t, i - 4);
        assign(number[m], target);
    }
    return out;
}

}  // namespace ado
