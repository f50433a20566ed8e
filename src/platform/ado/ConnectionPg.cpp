// The server engine behind ado::Connection: a PostgreSQL database reached through libpq,
// for sites where several machines share one set of books. The program's statements and
// schema files are written for SQLite; this file runs them on the server unchanged:
//
//   - markers "?", "?NNN", ":name" and "@name" become "$N", numbered as SQLite numbers
//     them; "[name]" and "name" identifiers are folded as the server folds bare names;
//   - LIKE compares without case (ILIKE), as the program's own LIKE does on SQLite;
//     COLLATE NOCASE is dropped (such columns are citext on the server);
//   - sqlite_master and pragma_table_info(t) read the server's catalogue; PRAGMA
//     user_version / application_id live in the table tebrin_meta; the checks
//     (integrity_check, quick_check) answer "ok" (the server keeps its own files whole);
//   - schema files: TEXT COLLATE NOCASE -> citext, REAL -> double precision,
//     DATETIME -> timestamp(0), BLOB -> bytea, BOOLEAN -> smallint (read back as a yes/no),
//     INTEGER PRIMARY KEY -> serial (an explicit key moves the sequence on, so that the
//     next automatic one never collides), and a hidden "rowid" column on every table
//     without an integer key, so that statements that address rows by rowid run;
//   - the SQL functions of the program (ucase, lcase, isnumeric, cint, clng, cdbl, val,
//     mid, len, nz, ifnull, iif, instr, strftime, date(value, modifier)) are created on the
//     server with the first connection that finds them missing.
//
// A write transaction takes a transaction-level advisory lock first: one writer at a time,
// as SQLite's BEGIN IMMEDIATE. A writing statement outside a transaction runs in one of
// its own with the same lock. A lost connection gives a Spanish message; the server rolls
// back what was half done, and the next statement outside a transaction connects again.
//
// Round trips are what a posting pays for on the server, so: the savepoint of an inner
// transaction, and its release, wait and travel with the next statement (an inner
// transaction that runs nothing sends nothing); the statements the program repeats are
// prepared on the server once, by their text and the types of their values, and run by
// name after that (a look-up prepared again every so many runs, its plan made for its
// tables as they have grown).

#include "Connection.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <limits>

#include "DireccionServidor.h"
#include "EsperaEscritura.h"
#include "RecordsetData.h"
#include "platform/vb/VB.h"

namespace ado {

namespace {

const QString kSource = QStringLiteral("PostgreSQL");
// The key of the writers' advisory lock ("TPOS").
constexpr qint64 kCandadoEscritura = 0x54504F53;
// The oldest server major version the program's SQL runs on (anycompatible functions).
constexpr int kVersionMinima = 130000;
// Bumped whenever the server functions below change.
const char* const kMarcaFunciones = "tebrin_funciones_v7";

// Type oids of the server (pg_type.h).
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kVarchar = 1043,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

const char* const kFunciones = R"SQL(
CREATE EXTENSION IF NOT EXISTS citext;
CREATE OR REPLACE FUNCTION ucase(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT upper($1)';
CREATE OR REPLACE FUNCTION lcase(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT lower($1)';
CREATE OR REPLACE FUNCTION isnumeric(text) RETURNS integer LANGUAGE sql IMMUTABLE AS
  $f$SELECT CASE WHEN $1 ~ '^\s*[-+]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][-+]?[0-9]+)?\s*$' THEN 1 ELSE 0 END$f$;
CREATE OR REPLACE FUNCTION isnumeric(double precision) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT 1';
-- The functions a statement calls on every row are single expressions of the language sql,
-- which the server writes into the statement itself; a call of a plpgsql function per row of
-- a large grouping costs more than the grouping. plpgsql is kept for what an expression
-- cannot do (raising an error, a pattern other than the usual ones).
CREATE OR REPLACE FUNCTION tebrin_no_numero(text) RETURNS double precision LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  RAISE EXCEPTION 'No coinciden los tipos: "%" no es un número', $1 USING ERRCODE = '22P02';
END $f$;
CREATE OR REPLACE FUNCTION tebrin_numero(text) RETURNS double precision LANGUAGE sql IMMUTABLE AS
  $f$SELECT CASE WHEN isnumeric($1) = 0 THEN tebrin_no_numero($1) ELSE replace(trim($1), ',', '.')::double precision END$f$;
CREATE OR REPLACE FUNCTION cdbl(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS 'SELECT $1';
CREATE OR REPLACE FUNCTION cdbl(text) RETURNS double precision LANGUAGE sql IMMUTABLE AS 'SELECT tebrin_numero($1)';
CREATE OR REPLACE FUNCTION clng(double precision) RETURNS bigint LANGUAGE sql IMMUTABLE AS 'SELECT round($1)::bigint';
CREATE OR REPLACE FUNCTION clng(text) RETURNS bigint LANGUAGE sql IMMUTABLE AS 'SELECT round(tebrin_numero($1))::bigint';
CREATE OR REPLACE FUNCTION cint(double precision) RETURNS bigint LANGUAGE sql IMMUTABLE AS 'SELECT round($1)::bigint';
CREATE OR REPLACE FUNCTION cint(text) RETURNS bigint LANGUAGE sql IMMUTABLE AS 'SELECT round(tebrin_numero($1))::bigint';
CREATE OR REPLACE FUNCTION val(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS 'SELECT $1';
CREATE OR REPLACE FUNCTION val(text) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT AS
  $f$SELECT COALESCE(NULLIF(substring(replace($1, ' ', '') FROM '^[-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?'), '')::double precision, 0)$f$;
CREATE OR REPLACE FUNCTION mid(text, bigint) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT substr($1, $2::int)';
CREATE OR REPLACE FUNCTION mid(text, bigint, bigint) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT substr($1, $2::int, $3::int)';
CREATE OR REPLACE FUNCTION len(text) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT length($1)';
CREATE OR REPLACE FUNCTION len(bytea) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT length($1)';
CREATE OR REPLACE FUNCTION nz(text) RETURNS text LANGUAGE sql IMMUTABLE AS $f$SELECT COALESCE($1, '')$f$;
CREATE OR REPLACE FUNCTION nz(anycompatible, anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS 'SELECT COALESCE($1, $2)';
CREATE OR REPLACE FUNCTION ifnull(anycompatible, anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS 'SELECT COALESCE($1, $2)';
CREATE OR REPLACE FUNCTION iif(boolean, anycompatible, anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS 'SELECT CASE WHEN $1 THEN $2 ELSE $3 END';
CREATE OR REPLACE FUNCTION iif(bigint, anycompatible, anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS 'SELECT CASE WHEN $1 <> 0 THEN $2 ELSE $3 END';
CREATE OR REPLACE FUNCTION instr(text, text) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT strpos($1, $2)';
CREATE OR REPLACE FUNCTION strftime(text, timestamp) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT to_char($2, replace(replace(replace(replace(replace(replace($1, '%d', 'DD'), '%m', 'MM'), '%Y', 'YYYY'), '%H', 'HH24'), '%M', 'MI'), '%S', 'SS'))$f$;
CREATE OR REPLACE FUNCTION strftime(text, text) RETURNS text LANGUAGE sql STABLE AS
  $f$SELECT strftime($1, CASE WHEN lower($2) = 'now' THEN localtimestamp(0) ELSE $2::timestamp END)$f$;
-- Dates and times cut as the text the file engine keeps them in ("2026-03-15", "2026-03-15 09:05:00").
CREATE OR REPLACE FUNCTION substr(date, integer) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT substr(to_char($1, 'YYYY-MM-DD'), $2)$f$;
CREATE OR REPLACE FUNCTION substr(date, integer, integer) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT substr(to_char($1, 'YYYY-MM-DD'), $2, $3)$f$;
CREATE OR REPLACE FUNCTION substr(timestamp, integer) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT substr(to_char($1, 'YYYY-MM-DD HH24:MI:SS'), $2)$f$;
CREATE OR REPLACE FUNCTION substr(timestamp, integer, integer) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT substr(to_char($1, 'YYYY-MM-DD HH24:MI:SS'), $2, $3)$f$;
CREATE OR REPLACE FUNCTION tebrin_fecha(t timestamp, m text) RETURNS timestamp LANGUAGE plpgsql STABLE AS $f$
BEGIN
  m := lower(trim(m));
  IF t IS NULL OR m IS NULL THEN RETURN NULL; END IF;
  IF m IN ('localtime', 'utc') THEN RETURN t;
  ELSIF m = 'start of month' THEN RETURN date_trunc('month', t);
  ELSIF m = 'start of year' THEN RETURN date_trunc('year', t);
  ELSIF m = 'start of day' THEN RETURN date_trunc('day', t);
  END IF;
  RETURN t + m::interval;
END $f$;
CREATE OR REPLACE FUNCTION date(text, text) RETURNS date LANGUAGE sql STABLE AS
  $f$SELECT tebrin_fecha(CASE WHEN lower($1) = 'now' THEN localtimestamp(0) ELSE $1::timestamp END, $2)::date$f$;
CREATE OR REPLACE FUNCTION date(date, text) RETURNS date LANGUAGE sql STABLE AS 'SELECT tebrin_fecha($1::timestamp, $2)::date';
CREATE OR REPLACE FUNCTION date(text, text, text) RETURNS date LANGUAGE sql STABLE AS
  $f$SELECT tebrin_fecha(date($1, $2)::timestamp, $3)::date$f$;
CREATE OR REPLACE FUNCTION date(date, text, text) RETURNS date LANGUAGE sql STABLE AS
  'SELECT tebrin_fecha(tebrin_fecha($1::timestamp, $2), $3)::date';
CREATE OR REPLACE FUNCTION datetime(text, text) RETURNS timestamp(0) LANGUAGE sql STABLE AS
  $f$SELECT tebrin_fecha(CASE WHEN lower($1) = 'now' THEN localtimestamp(0) ELSE $1::timestamp END, $2)$f$;
CREATE OR REPLACE FUNCTION tebrin_ajustar_secuencia() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE v bigint := (to_jsonb(NEW) ->> TG_ARGV[1])::bigint;
BEGIN
  IF v > COALESCE(pg_sequence_last_value(TG_ARGV[0]::regclass), 0) THEN
    PERFORM setval(TG_ARGV[0]::regclass, v);
  END IF;
  RETURN NULL;
END $f$;
CREATE OR REPLACE FUNCTION typeof(anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT CASE WHEN $1 IS NULL THEN 'null'
    WHEN pg_typeof($1) IN ('integer'::regtype, 'bigint'::regtype, 'smallint'::regtype, 'boolean'::regtype) THEN 'integer'
    WHEN pg_typeof($1) IN ('double precision'::regtype, 'real'::regtype, 'numeric'::regtype) THEN 'real'
    WHEN pg_typeof($1) = 'bytea'::regtype THEN 'blob' ELSE 'text' END$f$;
CREATE OR REPLACE FUNCTION typeof(text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT CASE WHEN $1 IS NULL THEN 'null' ELSE 'text' END$f$;
-- The number types each by its own: the statement then holds the answer as an expression
-- instead of a call that reads the value's type per row (a taxable base is tested so on
-- every line of the day in the close).
CREATE OR REPLACE FUNCTION typeof(smallint) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT CASE WHEN $1 IS NULL THEN 'null' ELSE 'integer' END$f$;
CREATE OR REPLACE FUNCTION typeof(integer) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT CASE WHEN $1 IS NULL THEN 'null' ELSE 'integer' END$f$;
CREATE OR REPLACE FUNCTION typeof(bigint) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT CASE WHEN $1 IS NULL THEN 'null' ELSE 'integer' END$f$;
CREATE OR REPLACE FUNCTION typeof(real) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT CASE WHEN $1 IS NULL THEN 'null' ELSE 'real' END$f$;
CREATE OR REPLACE FUNCTION typeof(double precision) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT CASE WHEN $1 IS NULL THEN 'null' ELSE 'real' END$f$;
CREATE OR REPLACE FUNCTION typeof(numeric) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT CASE WHEN $1 IS NULL THEN 'null' ELSE 'real' END$f$;
CREATE OR REPLACE FUNCTION tebrin_concatenar(a text, b text, sep text) RETURNS text LANGUAGE sql IMMUTABLE AS
  'SELECT CASE WHEN b IS NULL THEN a WHEN a IS NULL THEN b ELSE a || sep || b END';
CREATE OR REPLACE FUNCTION tebrin_concatenar(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $f$SELECT tebrin_concatenar(a, b, ',')$f$;
CREATE OR REPLACE AGGREGATE group_concat(text, text) (SFUNC = tebrin_concatenar, STYPE = text);
CREATE OR REPLACE AGGREGATE group_concat(text) (SFUNC = tebrin_concatenar, STYPE = text);
-- format(x, pattern) is the program's VB Format on the file engine; the statement reaches
-- the server as tebrin_formato with the patterns the program's SQL uses: Currency, Standard,
-- Fixed, Percent and digit patterns ([prefix][#0,]*[.[#0]*][suffix, % scales by 100]).
-- Regional marks as the program writes them: "," decimals, "." thousands. Rounds half away
-- from zero on 15 significant digits, as the program does. Another pattern is refused.
CREATE OR REPLACE FUNCTION tebrin_cifras(x double precision, decimales int, mindec int, agrupar boolean, minent int,
                                         punto boolean) RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT AS $f$
DECLARE
  t text := round(abs(x)::numeric, decimales)::text;
  e text := ltrim(split_part(t, '.', 1), '0');
  f text := split_part(t, '.', 2);
BEGIN
  IF length(e) < minent THEN e := lpad(e, minent, '0'); END IF;
  IF agrupar THEN e := reverse(regexp_replace(reverse(e), '([0-9]{3})(?=[0-9])', '\1.', 'g')); END IF;
  WHILE length(f) > mindec AND right(f, 1) = '0' LOOP f := left(f, -1); END LOOP;
  RETURN e || CASE WHEN punto THEN ',' || f ELSE '' END;
END $f$;
CREATE OR REPLACE FUNCTION tebrin_formato_patron(x double precision, p text) RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT AS $f$
DECLARE
  l text := lower(trim(p));
  m text[];
  entero text;
  fraccion text;
  escala int;
  cifras text;
  prefijo text := '';
  sufijo text := '';
BEGIN
  IF l = 'currency' THEN
    cifras := tebrin_cifras(x, 2, 2, true, 1, true);
    prefijo := '$ ';
  ELSIF l = 'standard' THEN
    cifras := tebrin_cifras(x, 2, 2, true, 1, true);
  ELSIF l = 'fixed' THEN
    cifras := tebrin_cifras(x, 2, 2, false, 1, true);
  ELSIF l = 'percent' THEN
    cifras := tebrin_cifras(x * 100, 2, 2, false, 1, true);
    sufijo := '%';
  ELSE
    m := regexp_match(p, '^([^#0,.%"\\;]*)([#0,]*)(\.([#0]*))?([^#0,.";\\]*)$');
    IF m IS NULL OR (m[2] = '' AND m[4] IS NULL) OR l IN ('general number', 'scientific', 'yes/no', 'true/false', 'on/off') THEN
      RAISE EXCEPTION 'El formato "%" no está disponible en el servidor de base de datos', p USING ERRCODE = '22023';
    END IF;
    prefijo := m[1];
    sufijo := m[5];
    entero := m[2];
    escala := length(entero) - length(rtrim(entero, ','));
    entero := replace(rtrim(entero, ','), ',', '');
    fraccion := COALESCE(m[4], '');
    cifras := tebrin_cifras(x * power(100, length(sufijo) - length(replace(sufijo, '%', ''))) / power(1000, escala),
                            length(fraccion), length(rtrim(fraccion, '#')), position(',' in rtrim(m[2], ',')) > 0,
                            CASE WHEN strpos(entero, '0') > 0 THEN length(entero) - strpos(entero, '0') + 1 ELSE 0 END,
                            m[3] IS NOT NULL);
  END IF;
  RETURN CASE WHEN x < 0 AND cifras ~ '[1-9]' THEN '-' ELSE '' END || prefijo || cifras || sufijo;
END $f$;
-- Currency, Standard and Fixed, what lists format on every row, as one expression (see
-- above); to_char's "," and "." are the pattern's own marks whatever the server's locale,
-- swapped into the regional ones. Stable: to_char is. Other patterns and numbers too large
-- for the expression's digits go through tebrin_formato_patron.
CREATE OR REPLACE FUNCTION tebrin_formato(x double precision, p text) RETURNS text LANGUAGE sql STABLE AS $f$
SELECT CASE
  WHEN x IS NULL OR p IS NULL THEN NULL
  WHEN lower(trim(p)) IN ('currency', 'standard', 'fixed') AND abs(x) < 1e14 THEN
    CASE WHEN x < 0 AND round(abs(x)::numeric, 2) <> 0 THEN '-' ELSE '' END
    || CASE WHEN lower(trim(p)) = 'currency' THEN '$ ' ELSE '' END
    || translate(to_char(round(abs(x)::numeric, 2),
                         CASE WHEN lower(trim(p)) = 'fixed' THEN 'FM999999999999990.00' ELSE 'FM999,999,999,999,990.00' END),
                 ',.', '.,')
  ELSE tebrin_formato_patron(x, p)
END $f$;
CREATE OR REPLACE FUNCTION tebrin_formato(x text, p text) RETURNS text LANGUAGE sql STABLE STRICT AS
  'SELECT CASE WHEN isnumeric(x) = 1 THEN tebrin_formato(tebrin_numero(x), p) ELSE x END';
-- round(x[, n]) as SQLite rounds: half away from zero (the server's own round of a double
-- goes to the even neighbour, and takes no places).
CREATE OR REPLACE FUNCTION tebrin_redondeo(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS
  'SELECT round($1::numeric)::double precision';
CREATE OR REPLACE FUNCTION tebrin_redondeo(double precision, integer) RETURNS double precision LANGUAGE sql IMMUTABLE AS
  'SELECT round($1::numeric, $2)::double precision';
-- The key triggers of databases made before they had a condition: the function is called
-- only for a row whose key passes its sequence (an explicit key), not for every row.
DO $m$ DECLARE r record; a bytea; s text; c text; BEGIN
  FOR r IN SELECT tgrelid, tgargs FROM pg_trigger WHERE tgname = 'tebrin_secuencia' AND tgqual IS NULL LOOP
    a := r.tgargs;
    s := convert_from(substring(a FROM 1 FOR position('\x00'::bytea IN a) - 1), 'UTF8');
    a := substring(a FROM position('\x00'::bytea IN a) + 1);
    c := convert_from(substring(a FROM 1 FOR position('\x00'::bytea IN a) - 1), 'UTF8');
    EXECUTE format('DROP TRIGGER tebrin_secuencia ON %s', r.tgrelid::regclass);
    EXECUTE format('CREATE TRIGGER tebrin_secuencia AFTER INSERT ON %s FOR EACH ROW WHEN (NEW.%I > '
                   'COALESCE(pg_sequence_last_value(%L::regclass), 0)) EXECUTE FUNCTION tebrin_ajustar_secuencia(%L, %L)',
                   r.tgrelid::regclass, c, s, s, c);
  END LOOP;
END $m$;
CREATE OR REPLACE FUNCTION tebrin_funciones_v7() RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT 1';
)SQL";

// The catalogue as SQLite's sqlite_master shows it: tables, views and indexes of the
// current schema (the program's own bookkeeping table left out).
const char* const kMaestro =
    "(SELECT CASE c.relkind WHEN 'r' THEN 'table' WHEN 'v' THEN 'view' ELSE 'index' END::text AS type, "
    "c.relname::text AS name, COALESCE(t.relname, c.relname)::text AS tbl_name, "
    "CASE c.relkind WHEN 'v' THEN pg_get_viewdef(c.oid) WHEN 'i' THEN pg_get_indexdef(c.oid) "
    "ELSE NULL END AS sql "
    "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_index x ON x.indexrelid = c.oid LEFT JOIN pg_class t ON t.oid = x.indrelid "
    "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'i') AND c.relname <> 'tebrin_meta' "
    "AND c.relname NOT LIKE '%_pkey')";

// pragma_table_info(t): cid, name, type, notnull, dflt_value, pk. "%1" is the table.
const char* const kInfoTabla =
    "(SELECT a.attnum - 1 AS cid, a.attname::text AS name, format_type(a.atttypid, a.atttypmod) AS type, "
    "CASE WHEN a.attnotnull THEN 1 ELSE 0 END AS \"notnull\", pg_get_expr(d.adbin, d.adrelid) AS dflt_value, "
    "COALESCE((SELECT u.o FROM unnest(k.indkey) WITH ORDINALITY AS u(n, o) WHERE u.n = a.attnum), 0) AS pk "
    "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
    "JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = current_schema() "
    "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
    "LEFT JOIN pg_index k ON k.indrelid = c.oid AND k.indisprimary "
    "WHERE c.relname = lower(CAST(%1 AS text)) AND a.attnum > 0 AND NOT a.attisdropped "
    "AND a.attname <> 'rowid')";

bool esLetra(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
bool esDeNombre(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Bare names fold to lower case on the server (ASCII letters only, as the server does).
QString minusculasAscii(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() < 128) c = c.toLower();
    return out;
}

struct Traduccion {
    QByteArray sql;
    QStringList marcadores;  // per parameter number - 1, as written ("" for "?")
    bool varias = false;     // the text holds more than one statement
    bool preparable = false; // worth preparing on the server once (see PgLink::correr)
    // What the statement is, read once per text.
    bool pragma = false;     // a PRAGMA (answered by PgLink::pragma)
    bool escribe = false;    // it writes: it runs under the writers' lock
    bool cambiaForma = false;  // CREATE, DROP or ALTER
    bool nombraRowid = false;  // it names the hidden rowid
    QString tablaInsercion;  // INSERT INTO this table of one row, without RETURNING ("" otherwise)
    QString cuerpo;          // such an INSERT without closing ";" or comments
    QString tablaSola;       // the text is a table's name alone ("" otherwise)
    // Names as the statement writes them, by the server's lower-case fold: a result column
    // is named as written (aliases and headings keep their case, as on the file engine).
    QHash<QString, QString> escritos;
};

// Rewrites one statement of the program for the server (see the header of this file).
class Traductor {
public:
    explicit Traductor(const QString& sql) : s(sql) {}

    Traduccion traducir()
    {
        QString out = trozo(0, s.size());
        Traduccion t;
        t.sql = out.toUtf8();
        t.marcadores = nombres;
        t.escritos = escritos;
        return t;
    }

private:
    const QString s;
    QStringList nombres;  // per parameter number
    int mayor = 0;
    QHash<QString, QString> escritos;
    bool trasAs = false;  // the last word was AS: the next name is an alias

    // The first spelling of a name counts, but an alias's spelling wins.
    void escrito(const QString& plegado, const QString& original)
    {
        if (trasAs || !escritos.contains(plegado)) escritos.insert(plegado, original);
    }

    int marcadorNombrado(const QString& nombre)
    {
        for (int i = 0; i < nombres.size(); ++i)
            if (nombres[i] == nombre) return i + 1;
        nombres << nombre;
        mayor = int(nombres.size());
        return mayor;
    }

    static qsizetype saltarBlancos(const QString& s, qsizetype i)
    {
        while (i < s.size() && s[i].isSpace()) ++i;
        return i;
    }

    // The word starting at i (empty when none).
    static QString palabra(const QString& s, qsizetype i)
    {
        qsizetype j = i;
        if (j < s.size() && esLetra(s[j]))
            while (j < s.size() && esDeNombre(s[j])) ++j;
        return s.mid(i, j - i);
    }

    QString trozo(qsizetype desde, qsizetype hasta)
    {
        QString out;
        out.reserve(hasta - desde + 16);
        qsizetype i = desde;
        while (i < hasta) {
            const QChar c = s[i];
            if (c == QLatin1Char('\'')) {  // a text, '' inside
                qsizetype j = i + 1;
                while (j < hasta) {
                    if (s[j] == QLatin1Char('\'')) {
                        if (j + 1 < hasta && s[j + 1] == QLatin1Char('\'')) {
                            j += 2;
                            continue;
                        }
                        break;
                    }
                    ++j;
                }
                out += s.mid(i, j + 1 - i);
                i = j + 1;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
                const QChar fin = c == QLatin1Char('[') ? QLatin1Char(']') : c;
                qsizetype j = i + 1;
                while (j < hasta && s[j] != fin) ++j;
                QString nombre = minusculasAscii(s.mid(i + 1, j - i - 1));
                escrito(nombre, s.mid(i + 1, j - i - 1));
                trasAs = false;
                nombre.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                out += QLatin1Char('"') + nombre + QLatin1Char('"');
                i = j + 1;
            } else if (c == QLatin1Char('-') && i + 1 < hasta && s[i + 1] == QLatin1Char('-')) {
                qsizetype j = i;
                while (j < hasta && s[j] != QLatin1Char('\n')) ++j;
                i = j;
            } else if (c == QLatin1Char('/') && i + 1 < hasta && s[i + 1] == QLatin1Char('*')) {
                const qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
                i = j < 0 || j >= hasta ? hasta : j + 2;
            } else if (c == QLatin1Char('?')) {
                qsizetype j = i + 1;
                while (j < hasta && s[j].isDigit()) ++j;
                int n;
                if (j > i + 1) {
                    n = s.mid(i + 1, j - i - 1).toInt();
                    while (nombres.size() < n) nombres << QString();
                    mayor = std::max(mayor, n);
                } else {
                    n = ++mayor;
                    while (nombres.size() < n) nombres << QString();
                }
                out += QLatin1Char('$') + QString::number(n);
                i = j;
            } else if ((c == QLatin1Char(':') || c == QLatin1Char('@')) && i + 1 < hasta && esLetra(s[i + 1]) &&
                       !(i > 0 && s[i - 1] == QLatin1Char(':'))) {
                qsizetype j = i + 1;
                while (j < hasta && esDeNombre(s[j])) ++j;
                out += QLatin1Char('$') + QString::number(marcadorNombrado(s.mid(i, j - i)));
                i = j;
            } else if (c == QLatin1Char(':') && i + 1 < hasta && s[i + 1] == QLatin1Char(':')) {
                out += QLatin1String("::");
                i += 2;
            } else if (esLetra(c) && !(i > 0 && esDeNombre(s[i - 1]))) {
                const QString w = palabra(s, i);
                const QString lw = w.toLower();
                qsizetype j = i + w.size();
                escrito(minusculasAscii(w), w);
                trasAs = lw == QLatin1String("as");
                if (lw == QLatin1String("like")) {
                    out += QLatin1String("ILIKE");
                } else if ((lw == QLatin1String("when") || lw == QLatin1String("where") || lw == QLatin1String("and") ||
                            lw == QLatin1String("or")) &&
                           condicionEntera(j, hasta)) {
                    // isnumeric(x) used as a condition: a yes/no of 1 or 0, as on SQLite.
                    out += w + QLatin1String(" 0 <>");
                } else if (lw == QLatin1String("collate")) {
                    const qsizetype k = saltarBlancos(s, j);
                    const QString coll = palabra(s, k).toLower();
                    if (coll == QLatin1String("nocase")) {
                        j = k + coll.size();
                    } else if (coll == QLatin1String("binary")) {
                        out += QLatin1String("COLLATE \"C\"");
                        j = k + coll.size();
                    } else {
                        out += w;
                    }
                } else if (lw == QLatin1String("real")) {
                    out += QLatin1String("double precision");
                } else if (lw == QLatin1String("round") && s.mid(saltarBlancos(s, j), 1) == QLatin1String("(")) {
                    out += QLatin1String("tebrin_redondeo");
                } else if (lw == QLatin1String("format") && s.mid(saltarBlancos(s, j), 1) == QLatin1String("(") &&
                           argumentos(saltarBlancos(s, j), hasta) == 2) {
                    // The program's format(value, pattern) (see tebrin_formato); the server's own
                    // format(text, args...) of the layer's DDL is left alone.
                    out += QLatin1String("tebrin_formato");
                } else if (lw == QLatin1String("x") && j < hasta && s[j] == QLatin1Char('\'')) {
                    // A blob literal X'89AB': the server's bytea in hex.
                    const qsizetype cierra = s.indexOf(QLatin1Char('\''), j + 1);
                    const qsizetype fin = cierra < 0 || cierra >= hasta ? hasta : cierra;
                    out += QLatin1String("'\\x") + s.mid(j + 1, fin - j - 1) + QLatin1String("'::bytea");
                    j = fin + 1;
                } else if (lw == QLatin1String("last_insert_rowid")) {
                    out += QLatin1String("lastval");
                } else if (lw == QLatin1String("sqlite_master") || lw == QLatin1String("sqlite_schema")) {
                    out += QLatin1String(kMaestro) + alias(j, w);
                } else if (lw == QLatin1String("pragma_table_info") && s.mid(saltarBlancos(s, j), 1) == QLatin1String("(")) {
                    const qsizetype abre = saltarBlancos(s, j);
                    const qsizetype cierra = parentesis(abre, hasta);
                    const QString arg = trozo(abre + 1, cierra);
                    out += QString::fromLatin1(kInfoTabla).arg(arg);
                    j = cierra + 1;
                    out += alias(j, w);
                } else {
                    out += w;
                }
                i = j;
            } else {
                out += c;
                ++i;
            }
        }
        return out;
    }

    // A call of isnumeric at `desde` that stands alone as a condition (no comparison after it).
    bool condicionEntera(qsizetype desde, qsizetype hasta) const
    {
        const qsizetype k = saltarBlancos(s, desde);
        if (palabra(s, k).toLower() != QLatin1String("isnumeric")) return false;
        const qsizetype abre = saltarBlancos(s, k + 9);
        if (abre >= hasta || s[abre] != QLatin1Char('(')) return false;
        const qsizetype tras = saltarBlancos(s, parentesis(abre, hasta) + 1);
        return tras >= hasta || !QStringLiteral("=<>!").contains(s[tras]);
    }

    // How many arguments the call whose parenthesis opens at `abre` has.
    int argumentos(qsizetype abre, qsizetype hasta) const
    {
        const qsizetype cierra = parentesis(abre, hasta);
        int nivel = 0, n = 1;
        for (qsizetype i = abre + 1; i < cierra; ++i) {
            const QChar c = s[i];
            if (c == QLatin1Char('\'')) {
                ++i;
                while (i < cierra && s[i] != QLatin1Char('\'')) ++i;
            } else if (c == QLatin1Char('(')) {
                ++nivel;
            } else if (c == QLatin1Char(')')) {
                --nivel;
            } else if (c == QLatin1Char(',') && nivel == 0) {
                ++n;
            }
        }
        return n;
    }

    // The closing parenthesis of the one at `abre` (texts skipped).
    qsizetype parentesis(qsizetype abre, qsizetype hasta) const
    {
        int nivel = 0;
        for (qsizetype i = abre; i < hasta; ++i) {
            const QChar c = s[i];
            if (c == QLatin1Char('\'')) {
                ++i;
                while (i < hasta && s[i] != QLatin1Char('\'')) ++i;
            } else if (c == QLatin1Char('(')) {
                ++nivel;
            } else if (c == QLatin1Char(')') && --nivel == 0) {
                return i;
            }
        }
        return hasta;
    }

    // " AS name" after a catalogue subquery unless the statement gives it an alias.
    QString alias(qsizetype despues, const QString& nombre) const
    {
        static const QSet<QString> clausulas = {
            QStringLiteral("where"), QStringLiteral("join"),  QStringLiteral("inner"), QStringLiteral("left"),
            QStringLiteral("cross"), QStringLiteral("order"), QStringLiteral("group"), QStringLiteral("limit"),
            QStringLiteral("union"), QStringLiteral("on"),    QStringLiteral("natural")};
        const QString siguiente = palabra(s, saltarBlancos(s, despues)).toLower();
        if (!siguiente.isEmpty() && !clausulas.contains(siguiente)) return {};
        return QStringLiteral(" AS ") + nombre;
    }
};

// ---------------------------------------------------------------- schema files

// The statements of a script, split at ";" outside texts, names and comments.
QStringList sentencias(const QString& script)
{
    static const QRegularExpression disparador(QStringLiteral("^\\s*CREATE\\s+(TEMP\\w*\\s+)?TRIGGER\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fin(QStringLiteral("\\bEND\\s*$"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString actual;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < script.size() && script[j] != c) ++j;
            actual += script.mid(i, j + 1 - i);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < script.size() && script[i + 1] == QLatin1Char('-')) {
            while (i < script.size() && script[i] != QLatin1Char('\n')) ++i;
            actual += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && i + 1 < script.size() && script[i + 1] == QLatin1Char('*')) {
            const qsizetype j = script.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? script.size() : j + 1;
        } else if (c == QLatin1Char(';')) {
            // A trigger's body holds statements of its own: it ends at its END.
            if (disparador.match(actual).hasMatch() && !fin.match(actual).hasMatch()) {
                actual += c;
                continue;
            }
            if (!actual.trimmed().isEmpty()) out << actual.trimmed();
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.trimmed().isEmpty()) out << actual.trimmed();
    return out;
}

QString reemplazar(QString s, const char* patron, const QString& por)
{
    const QRegularExpression re(QString::fromLatin1(patron), QRegularExpression::CaseInsensitiveOption);
    return s.replace(re, por);
}

// The column types of a CREATE TABLE or ALTER TABLE ... ADD for the server.
QString tiposDelServidor(QString t)
{
    t = reemplazar(t, "\\bTEXT\\s+COLLATE\\s+NOCASE\\b", QStringLiteral("citext"));
    t = reemplazar(t, "\\bCOLLATE\\s+NOCASE\\b", QString());
    t = reemplazar(t, "\\bDATETIME\\b", QStringLiteral("timestamp(0)"));
    t = reemplazar(t, "\\bBLOB\\b", QStringLiteral("bytea"));
    t = reemplazar(t, "\\bBOOLEAN\\b", QStringLiteral("smallint"));
    t = reemplazar(t, "\\bDOUBLE\\b(?!\\s+PRECISION)", QStringLiteral("double precision"));
    return t;
}

// One statement of a schema file as the server runs it (possibly several statements).
QStringList sentenciaDeEsquema(const QString& st)
{
    static const QRegularExpression crear(QStringLiteral("^CREATE\\s+(?:TEMP\\s+|TEMPORARY\\s+)?TABLE\\s+(IF\\s+NOT\\s+EXISTS\\s+)?(\\[[^\\]]+\\]|\"[^\"]+\"|\\w+)\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alterar(QStringLiteral("^ALTER\\s+TABLE\\s"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression clave(
        QStringLiteral("(\\w+)\\s+INTEGER\\s+PRIMARY\\s+KEY(\\s+AUTOINCREMENT)?\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = crear.match(st);
    if (m.hasMatch()) {
        QString tabla = minusculasAscii(m.captured(2));
        if (tabla.startsWith(QLatin1Char('[')) || tabla.startsWith(QLatin1Char('"'))) tabla = tabla.mid(1, tabla.size() - 2);
        QString t = tiposDelServidor(st);
        QStringList out;
        const auto k = clave.match(t);
        if (k.hasMatch()) {
            const QString col = minusculasAscii(k.captured(1));
            t.replace(k.capturedStart(), k.capturedLength(), k.captured(1) + QStringLiteral(" serial PRIMARY KEY"));
            out << t;
            // Only a row whose key passes the sequence calls the function: a key the sequence
            // gave never does, so that a set of rows pays nothing for it.
            out << QStringLiteral(
                       "DO $t$ DECLARE s text := pg_get_serial_sequence(quote_ident('%1'), '%2'); BEGIN "
                       "IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = 'tebrin_secuencia' "
                       "AND tgrelid = to_regclass(quote_ident('%1'))) THEN "
                       "EXECUTE format('CREATE TRIGGER tebrin_secuencia AFTER INSERT ON %I FOR EACH ROW WHEN (NEW.%I > "
                       "COALESCE(pg_sequence_last_value(%L::regclass), 0)) EXECUTE FUNCTION tebrin_ajustar_secuencia(%L, %L)', "
                       "'%1', '%2', s, s, '%2'); END IF; END $t$")
                       .arg(tabla, col);
        } else {
            const qsizetype fin = t.lastIndexOf(QLatin1Char(')'));
            t.insert(fin, QStringLiteral(",\n    rowid bigserial"));
            out << t;
        }
        return out;
    }
    if (alterar.match(st).hasMatch()) return {tiposDelServidor(st)};
    static const QRegularExpression disparador(
        QStringLiteral("^CREATE\\s+TRIGGER\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)\\s+(BEFORE|AFTER)\\s+(INSERT|UPDATE|DELETE)"
                       "((?:\\s+OF\\s+[\\w\\s,]+?)?)\\s+ON\\s+([\\w\\[\\]\"-]+)\\s+(?:FOR\\s+EACH\\s+ROW\\s+)?"
                       "(?:WHEN\\s+(.*?)\\s+)?BEGIN\\s+(.*?)\\s*END\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto d = disparador.match(st); d.hasMatch()) {
        // A trigger of the engine's own syntax: its body becomes a function of the server.
        static const QRegularExpression abortar(
            QStringLiteral("^SELECT\\s+RAISE\\s*\\(\\s*(?:ABORT|FAIL|ROLLBACK)\\s*,\\s*('(?:[^']|'')*')\\s*\\)$"),
            QRegularExpression::CaseInsensitiveOption);
        const QString nombre = minusculasAscii(d.captured(1));
        QString cuerpo;
        for (const QString& paso : sentencias(d.captured(7))) {
            const auto a = abortar.match(paso);
            cuerpo += a.hasMatch() ? QStringLiteral("RAISE EXCEPTION %1; ").arg(a.captured(1))
                                   : QString::fromUtf8(Traductor(paso).traducir().sql) + QStringLiteral("; ");
        }
        const QString cuando =
            d.captured(6).isEmpty()
                ? QString()
                : QStringLiteral(" WHEN (%1)").arg(QString::fromUtf8(Traductor(d.captured(6)).traducir().sql));
        return {QStringLiteral("CREATE OR REPLACE FUNCTION tebrin_disparador_%1() RETURNS trigger LANGUAGE plpgsql AS "
                               "$d$ BEGIN %2IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $d$")
                    .arg(nombre, cuerpo),
                QStringLiteral("CREATE TRIGGER %1 %2 %3%4 ON %5 FOR EACH ROW%6 EXECUTE FUNCTION tebrin_disparador_%1()")
                    .arg(nombre, d.captured(2), d.captured(3), d.captured(4), d.captured(5), cuando)};
    }
    static const QRegularExpression quitarDisparador(
        QStringLiteral("^DROP\\s+TRIGGER\\s+(?:IF\\s+EXISTS\\s+)?(\\w+)\\s*;?\\s*$"), QRegularExpression::CaseInsensitiveOption);
    if (const auto q = quitarDisparador.match(st); q.hasMatch())
        return {QStringLiteral("DO $t$ DECLARE r record; BEGIN FOR r IN SELECT c.relname FROM pg_trigger g JOIN pg_class c "
                               "ON c.oid = g.tgrelid WHERE g.tgname = '%1' LOOP EXECUTE format('DROP TRIGGER %I ON %I', "
                               "'%1', r.relname); END LOOP; END $t$")
                    .arg(minusculasAscii(q.captured(1)))};
    return {st};
}

// ---------------------------------------------------------------- values

struct Parametros {
    std::vector<Oid> tipos;
    std::vector<QByteArray> textos;
    std::vector<const char*> valores;
    std::vector<int> largos;
    std::vector<int> formatos;
};

void enlazar(const QVariantList& values, Parametros& p)
{
    const size_t n = size_t(values.size());
    p.tipos.assign(n, 0);
    p.textos.assign(n, QByteArray());
    p.valores.assign(n, nullptr);
    p.largos.assign(n, 0);
    p.formatos.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = values[qsizetype(i)];
        if (!v.isValid() || v.isNull()) continue;
        QByteArray& t = p.textos[i];
        switch (v.typeId()) {
            case QMetaType::Bool:
                p.tipos[i] = kInt4;
                t = v.toBool() ? "1" : "0";
                break;
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                p.tipos[i] = kInt4;
                t = QByteArray::number(v.toInt());
                break;
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::ULongLong: {
                const qint64 x = v.toLongLong();
                p.tipos[i] = x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max() ? kInt4 : kInt8;
                t = QByteArray::number(x);
                break;
            }
            case QMetaType::Double:
            case QMetaType::Float: {
                const double x = v.toDouble();
                p.tipos[i] = kFloat8;
                t = std::isnan(x) ? QByteArray("NaN")
                    : std::isinf(x) ? QByteArray(x > 0 ? "Infinity" : "-Infinity")
                                    : QByteArray::number(x, 'g', QLocale::FloatingPointShortest);
                break;
            }
            case QMetaType::QByteArray:
                p.tipos[i] = kBytea;
                t = v.toByteArray();
                p.formatos[i] = 1;
                break;
            case QMetaType::QString:
                // A text parameter ends at its first NUL on the server: the NULs are left
                // out, as the file engine leaves them out, so that no text is cut silently.
                t = v.toString().toUtf8();
                if (t.contains('\0')) t.removeIf([](char b) { return b == '\0'; });
                break;
            default:
                t = toStorage(v).toString().toUtf8();
                break;
        }
        p.valores[i] = t.constData();
        if (p.valores[i] == nullptr) p.valores[i] = "";
        p.largos[i] = int(t.size());
    }
}

QVariant entero(qint64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return QVariant(int(v));
    return QVariant(v);
}

// The declared type a column of this oid stands for, as the row set layer reads types.
QString declarado(Oid tipo, int mod)
{
    switch (tipo) {
        case kBool:
        case kInt2:
            return QStringLiteral("BOOLEAN");
        case kInt4:
        case kOid:
            return QStringLiteral("INTEGER");
        case kInt8:
            return QStringLiteral("BIGINT");
        case kFloat4:
        case kFloat8:
            return QStringLiteral("REAL");
        case kNumeric:
            return QStringLiteral("NUMERIC");
        case kDate:
            return QStringLiteral("DATE");
        case kTimestamp:
        case kTimestampTz:
            return QStringLiteral("DATETIME");
        case kTime:
            return QStringLiteral("TIME");
        case kBytea:
            return QStringLiteral("BLOB");
        case kVarchar:
            return mod > 4 ? QStringLiteral("VARCHAR(%1)").arg(mod - 4) : QStringLiteral("VARCHAR");
        default:
            return QStringLiteral("TEXT");
    }
}

QVariant leer(const PGresult* r, int fila, int col, Oid tipo, const ColumnInfo& c)
{
    if (PQgetisnull(r, fila, col)) return QVariant(c.nullType);
    const char* v = PQgetvalue(r, fila, col);
    const int n = PQgetlength(r, fila, col);
    switch (tipo) {
        case kBool:
            return QVariant(v[0] == 't');
        case kInt2:
            return QVariant(std::atoi(v) != 0);
        case kInt4:
        case kInt8:
        case kOid:
            return entero(QByteArray::fromRawData(v, n).toLongLong());
        case kFloat4:
        case kFloat8:
            return QVariant(QByteArray::fromRawData(v, n).toDouble());
        case kNumeric: {
            const QByteArray t = QByteArray::fromRawData(v, n);
            bool ok = false;
            const qint64 x = t.toLongLong(&ok);
            return ok ? entero(x) : QVariant(t.toDouble());
        }
        case kDate: {
            const QDate d = QDate::fromString(QString::fromLatin1(v, n), Qt::ISODate);
            return d.isValid() ? QVariant(d) : QVariant(QString::fromLatin1(v, n));
        }
        case kTimestamp:
        case kTimestampTz: {
            QString t = QString::fromLatin1(v, n);
            if (tipo == kTimestampTz) t = t.left(19);
            QDateTime d = QDateTime::fromString(t, Qt::ISODate);
            if (!d.isValid()) d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return d.isValid() ? QVariant(d) : QVariant(t);
        }
        case kBytea: {
            size_t largo = 0;
            unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &largo);
            QByteArray out(reinterpret_cast<const char*>(b), qsizetype(largo));
            PQfreemem(b);
            return QVariant(out);
        }
        default: {
            QVariant out(QMetaType::fromType<QString>());
            *static_cast<QString*>(out.data()) = QString::fromUtf8(v, n);
            return out;
        }
    }
}

struct Resultado {
    PGresult* r = nullptr;
    Resultado() = default;
    explicit Resultado(PGresult* x) : r(x) {}
    Resultado(Resultado&& o) noexcept : r(o.r) { o.r = nullptr; }
    Resultado& operator=(Resultado&& o) noexcept
    {
        std::swap(r, o.r);
        return *this;
    }
    ~Resultado() { PQclear(r); }
};

// Whether an INSERT writes one row: DEFAULT VALUES, or VALUES with a single row (its
// parentheses closed, no second row after them). An INSERT ... SELECT or of several rows
// is a set.
bool insertaUnaFila(const QString& sql)
{
    static const QRegularExpression valores(QStringLiteral("\\b(DEFAULT\\s+)?VALUES\\b\\s*(\\()?"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The first VALUES outside texts and quoted names.
    qsizetype i = 0;
    QRegularExpressionMatch m;
    for (;;) {
        m = valores.match(sql, i);
        if (!m.hasMatch()) return false;
        const QString antes = sql.left(m.capturedStart());
        if (antes.count(QLatin1Char('\'')) % 2 == 0 && antes.count(QLatin1Char('"')) % 2 == 0) break;
        i = m.capturedEnd();
    }
    if (!m.captured(1).isEmpty()) return true;
    if (m.captured(2).isEmpty()) return false;
    // The end of the first row: its parentheses balanced, outside texts.
    int nivel = 1;
    qsizetype j = m.capturedEnd();
    for (; j < sql.size() && nivel > 0; ++j) {
        const QChar c = sql[j];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype fin = sql.indexOf(c, j + 1);
            if (fin < 0) return false;
            j = fin;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            --nivel;
        }
    }
    while (j < sql.size() && sql[j].isSpace()) ++j;
    return j >= sql.size() || sql[j] != QLatin1Char(',');
}

bool escribe(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE|CREATE|DROP|ALTER)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

bool cambiaForma(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(CREATE|DROP|ALTER)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Where a connection URI (the whole text is the address) holds passwords: the user
// information's, from the first ":" after the user's name to the last "@" of the address,
// since a password may hold "/" or "@" written as they are; and the value of every
// "password=" parameter, up to the next "&" or "#". An address whose query holds an "@"
// loses more than its password when shown, never less.
struct TramoClave {
    qsizetype desde = 0, largo = 0;
    bool enUsuario = false;
};
QList<TramoClave> tramosClave(const QString& uri)
{
    QList<TramoClave> tramos;
    static const QRegularExpression esquema(QStringLiteral("^\\s*[A-Za-z][A-Za-z0-9+.-]*://"));
    const QRegularExpressionMatch m = esquema.match(uri);
    if (!m.hasMatch()) return tramos;
    const qsizetype inicio = m.capturedEnd();
    const qsizetype arroba = uri.lastIndexOf(QLatin1Char('@'));
    const qsizetype dosPuntos = uri.indexOf(QLatin1Char(':'), inicio);
    if (arroba > inicio && dosPuntos >= 0 && dosPuntos < arroba)
        tramos.append({dosPuntos + 1, arroba - dosPuntos - 1, true});
    static const QRegularExpression parametro(QStringLiteral("[?&]password=([^&#]*)"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (auto it = parametro.globalMatch(uri, inicio); it.hasNext();) {
        const QRegularExpressionMatch p = it.next();
        tramos.append({p.capturedStart(1), p.capturedLength(1), false});
    }
    return tramos;
}

// The URI as it may be shown: never a password, nor a piece of one. The user
// information's goes with its ":" ("usuario:clave@" -> "usuario@"); a parameter's value
// becomes "***".
QString sinClave(const QString& uri)
{
    enum Marca : char { Queda, Sale, Oculta };
    QByteArray marcas(uri.size(), Queda);
    for (const TramoClave& t : tramosClave(uri)) {
        for (qsizetype i = t.desde - (t.enUsuario ? 1 : 0); i < t.desde + t.largo; ++i)
            if (t.enUsuario || marcas[i] == Queda) marcas[i] = t.enUsuario ? Sale : Oculta;
    }
    QString s;
    bool oculto = false;  // "***" stands for the run being hidden
    for (qsizetype i = 0; i < uri.size(); ++i) {
        if (marcas[i] == Queda) {
            s += uri[i];
            oculto = false;
        } else if (marcas[i] == Oculta && !oculto) {
            s += QStringLiteral("***");
            oculto = true;
        }
    }
    return Connection::withoutPassword(s);
}

// The passwords a connection URI holds, as written and percent-decoded. The engine's own
// messages may quote one (a token it could not decode), so they are hidden there too.
QStringList clavesDe(const QString& uri)
{
    QStringList claves;
    for (const TramoClave& t : tramosClave(uri)) {
        const QString escrita = uri.mid(t.desde, t.largo);
        if (escrita.isEmpty()) continue;
        claves << escrita << QString::fromUtf8(QByteArray::fromPercentEncoding(escrita.toUtf8()));
    }
    return claves;
}

// An engine's message about the URI, without its passwords. A password that holds "/" or
// "@" as they are is read by the engine as pieces of the address (a server, a port, a
// database), which its message may quote one by one: such a message is not kept, what is
// wrong with the address is.
QString sinClaves(QString texto, const QString& uri)
{
    if (const QString falta = FaltaDeDireccion(uri); !falta.isEmpty()) return falta;
    for (const QString& clave : clavesDe(uri)) texto.replace(clave, QStringLiteral("***"));
    return Connection::withoutPassword(texto);
}

}  // namespace

QString FaltaDeDireccion(const QString& uri)
{
    for (const TramoClave& t : tramosClave(uri)) {
        const QString escrita = uri.mid(t.desde, t.largo);
        if (t.enUsuario && (escrita.contains(QLatin1Char('/')) || escrita.contains(QLatin1Char('@'))))
            return QStringLiteral("la contraseña tiene \"/\" o \"@\" tal como son; escríbalos como %2F y %40");
    }
    return {};
}

// ---------------------------------------------------------------- the link

struct Connection::PgLink {
    PGconn* c = nullptr;
    QString uri;
    int depth = 0;
    // A COMMIT found the transaction failed, and the server ended it in a rollback: the
    // rollback the caller still asks for finds it undone.
    int deshecha = 0;
    // Not empty: the link fell inside the transaction of `depth` levels, which the server
    // has undone with its session. Every statement, savepoint and commit raises this text
    // until the caller has rolled each level back: none of them may run on a new session,
    // outside the transaction it belongs to.
    QString perdida;
    // Writes under way: a write transaction being opened, or a statement that writes
    // running in one of its own. A link lost then (or inside a transaction) took what was
    // being saved with it; one lost on a read outside a transaction lost nothing.
    int escrituras = 0;
    struct Escritura {
        PgLink& l;
        explicit Escritura(PgLink& link) : l(link) { ++l.escrituras; }
        ~Escritura() { --l.escrituras; }
        Escritura(const Escritura&) = delete;
        Escritura& operator=(const Escritura&) = delete;
    };
    // The session is known to be gone: a statement found the link lost. The client library
    // may still call the connection open (a server that died or was stopped at once, or a
    // network cut, closes it without a word, and a pipeline that finds it closed keeps its
    // state), so this, not the library's state, tells the next statement to connect again.
    bool caida = false;
    // The client library's text of the last lost link, as written to the log: a station that
    // keeps asking a server that is away logs it once, not on every try.
    QString ultimoDetalle;
    qint64 ultimoId = 0;
    std::function<void(const QByteArray&)> observer;
    std::vector<std::pair<int, std::function<void()>>> afterCommit;
    QHash<QString, Traduccion> traducciones;
    // Savepoint commands not sent yet: they go ahead of the next statement, in its round
    // trip. `puntos` counts the savepoints tebrin_sp1.. the server holds now (a failed
    // transaction creates none); each command leaves it at its `puntosTras`.
    struct Orden {
        QByteArray sql;
        int puntosTras = 0;
    };
    std::vector<Orden> pendientes;
    int puntos = 0;
    // Statements prepared on this session, by text and value types; the least used one
    // makes room past kMaxPreparadas.
    struct Preparada {
        QByteArray nombre;
        quint64 uso = 0;
        // Runs since it was prepared, and whether its plan looks rows up in tables (and so
        // is prepared again every kRenovarPlan runs).
        quint32 corridas = 0;
        bool renovable = false;
    };
    static constexpr int kMaxPreparadas = 200;
    // The server keeps a prepared statement's plan until the table's statistics are taken
    // again, which it does when it comes round to it: a look-up first run on a nearly empty
    // table (the order lines at the start of a day) would scan the whole table on every run
    // while the day's rows grow into thousands. Prepared again after this many runs, its
    // plan is made for the table as it stands.
    static constexpr quint32 kRenovarPlan = 100;
    QHash<QByteArray, Preparada> preparadas;
    quint64 usos = 0;
    quint64 ultimaPreparada = 0;

    struct Tabla {
        QString nombre;
        QHash<int, QString> columnas;  // attnum -> name
        QStringList clave;             // primary key columns in key order
        QString serial;                // the column whose default is a sequence ("" none)
        bool conRowid = false;
    };
    QHash<Oid, Tabla> tablas;
    QHash<QString, Oid> oidDe;  // lower-case table name -> oid

    // How the row set reads a result column of this type, worked out once per type.
    struct TipoLeido {
        ColKind kind;
        DataType type;
        int size;
    };
    QHash<quint64, TipoLeido> tiposLeidos;
    void tipoDeColumna(Oid tipo, int mod, ColumnInfo& c)
    {
        const quint64 clave = (quint64(tipo) << 32) | quint32(mod);
        auto it = tiposLeidos.constFind(clave);
        if (it == tiposLeidos.constEnd()) {
            TipoLeido t;
            t.kind = kindOfDeclared(declarado(tipo, mod), &t.type, &t.size);
            it = tiposLeidos.insert(clave, t);
        }
        c.kind = it->kind;
        c.type = it->type;
        c.definedSize = it->size;
    }

    ~PgLink()
    {
        if (c) PQfinish(c);
    }

    const Traduccion& traducir(const QString& sql)
    {
        auto it = traducciones.constFind(sql);
        if (it != traducciones.constEnd()) return *it;
        if (traducciones.size() > 512) traducciones.clear();
        Traduccion t = Traductor(sql).traducir();
        const QStringList partes = sentencias(sql);
        t.varias = partes.size() > 1;
        t.preparable = !t.varias && preparable(t.sql);
        static const QRegularExpression esPragma(QStringLiteral("^\\s*PRAGMA\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
        t.pragma = esPragma.match(sql).hasMatch();
        t.escribe = escribe(sql);
        t.cambiaForma = cambiaForma(sql);
        static const QRegularExpression rowid(QStringLiteral("\\browid\\b"), QRegularExpression::CaseInsensitiveOption);
        t.nombraRowid = rowid.match(sql).hasMatch();
        static const QRegularExpression insercion(QStringLiteral("^\\s*INSERT\\s+INTO\\s+([\\w\"]+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        // The new key comes back from an INSERT of one row, where a caller reads it; a set
        // of rows sends none back (the close's copies insert thousands).
        if (const auto m = insercion.match(sql); m.hasMatch() &&
                                                 !sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive) &&
                                                 insertaUnaFila(sql)) {
            t.tablaInsercion = m.captured(1);
            t.tablaInsercion.remove(QLatin1Char('"'));
            t.cuerpo = partes.isEmpty() ? sql : partes.first();
        }
        static const QRegularExpression sola(QStringLiteral("^\\s*\\[?([A-Za-z_][\\w]*)\\]?\\s*;?\\s*$"));
        if (const auto m = sola.match(sql); m.hasMatch()) t.tablaSola = m.captured(1);
        return *traducciones.insert(sql, t);
    }

    [[noreturn]] void fallo(const PGresult* r, const QString& sql = {})
    {
        const QString estado = QString::fromLatin1(r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr);
        const QByteArray gravedad(r ? PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED) : nullptr);
        QString motor = QString::fromUtf8(r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr);
        if (motor.isEmpty()) motor = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        // The link is gone: no answer at all, an error the client library made itself (no
        // SQL state: the socket closed, a write that could not be sent), one of the server's
        // connection states, or a FATAL error, with which the server ends the session (an
        // idle transaction timed out) while the link may still look open.
        if (!c || !r || estado.isEmpty() || PQstatus(c) == CONNECTION_BAD || estado.startsWith(QLatin1String("08")) ||
            estado.startsWith(QLatin1String("57P")) || gravedad == "FATAL" || gravedad == "PANIC") {
            // The client library's own words (English, and for whoever looks after the
            // server) go to the log; the user reads what happened and what to do.
            registrarDetalle(motor);
            caida = true;
            const QString texto =
                (depth > 0 || escrituras > 0
                     ? QStringLiteral("Se perdió la conexión con el servidor de base de datos (%1). Lo que "
                                      "estaba guardando no quedó guardado; compruebe la red y el servidor y "
                                      "vuelva a intentarlo.")
                     : QStringLiteral("Se perdió la conexión con el servidor de base de datos (%1). Compruebe la "
                                      "red y el servidor y vuelva a intentarlo."))
                    .arg(sinClave(uri));
            if (depth > 0 && perdida.isEmpty()) perdida = texto;
            afterCommit.clear();
            pendientes.clear();
            puntos = 0;
            throw vb::Error(vb::ErrDatabase, texto, kSource);
        }
        if (estado == QLatin1String("55P03") || estado == QLatin1String("40P01"))
            motor = QStringLiteral("La base de datos está ocupada por otra estación; espere un momento y vuelva a "
                                   "intentarlo (") +
                    motor + QLatin1Char(')');
        Q_UNUSED(sql);
        throw vb::Error(vb::ErrDatabase, motor, kSource);
    }

    // The client library's text of a lost link, to the log (without passwords), once for as
    // long as the same text repeats.
    void registrarDetalle(const QString& motor)
    {
        const QString detalle = sinClaves(motor.simplified(), uri);
        if (detalle == ultimoDetalle) return;
        ultimoDetalle = detalle;
        qWarning().noquote() << QStringLiteral("Se perdió la conexión con el servidor de base de datos %1: %2")
                                    .arg(sinClave(uri), detalle.isEmpty() ? QStringLiteral("sin respuesta") : detalle);
    }

    // Whether the session can take a statement: open, and not found lost since it was made.
    bool enLinea() const { return c && !caida && PQstatus(c) == CONNECTION_OK; }

    // Before a statement: a link lost outside a transaction is made again, whatever the
    // client library still says of the old one, so that the first statement after the
    // server is back runs. The statement that found the link lost is never sent again.
    void asegurar()
    {
        if (!c)
            throw vb::Error(vb::ErrClosedObject, QStringLiteral("La conexión con la base de datos está cerrada."),
                            kSource);
        siPerdida();
        if (enLinea()) return;
        if (depth > 0) fallo(nullptr);
        PQreset(c);
        // A new session: what the old one had prepared or left pending is gone with it.
        preparadas.clear();
        pendientes.clear();
        puntos = 0;
        if (PQstatus(c) != CONNECTION_OK) fallo(nullptr);
        caida = false;
        ultimoDetalle.clear();
        prepararSesion();
    }

    // Raises the lost link's text while the transaction it ended is not rolled back.
    void siPerdida() const
    {
        if (!perdida.isEmpty()) throw vb::Error(vb::ErrDatabase, perdida, kSource);
    }

    // The session's settings. The server ends a session that stays idle inside a
    // transaction for a minute, and one whose link stops answering its keepalives (asked
    // after a minute of silence, every 10 s, six times; over a local socket they do
    // nothing): a station that freezes or loses its network inside a write would otherwise
    // keep the writers' lock, and every other station's writes waiting, for as long as it
    // hangs, or until the system notices the dead link hours later. The session so ended
    // finds its link lost at its next statement (fallo): what it was writing is refused
    // whole, and the statement after that connects again.
    // The minute is longer than any pause the program makes inside a transaction on
    // purpose: the pre-bill is handed to the print queue inside the transaction that
    // records it, and `lp` may take 5 s to start and 15 s to end (ImpresionCruda::
    // EnviarCrudo); the daily close of a large day pauses about a tenth of a second at most
    // between two of its statements. A station that hangs keeps the others waiting that
    // minute, with the notice of a wait.
    // A site's own values stand: given in the station file's address
    // ("?options=-c%20idle_in_transaction_session_timeout%3D90s") or in the environment
    // (PGOPTIONS="-c idle_in_transaction_session_timeout=90s"), as the other settings of
    // the link are.
    void prepararSesion()
    {
        Resultado r(PQexec(c, "SET DateStyle = ISO; SET lock_timeout = '600s'; SET client_min_messages = warning; "
                              "SELECT set_config(d.nombre, d.valor, false) FROM (VALUES "
                              "('idle_in_transaction_session_timeout', '60s'), ('tcp_keepalives_idle', '60'), "
                              "('tcp_keepalives_interval', '10'), ('tcp_keepalives_count', '6')) AS d (nombre, valor) "
                              "JOIN pg_settings s ON s.name = d.nombre WHERE s.source <> 'client'"));
        if (PQresultStatus(r.r) != PGRES_TUPLES_OK) fallo(r.r);
    }

    // Opens a write transaction holding the writers' lock. A station that finds another one
    // writing waits for it as it would on a file: it asks again after short pauses, the wait
    // is reported every second, and past the longest wait in force (espera::maximaMs: ten
    // minutes, or a chore's short one) it gives up with the "busy" text.
    // Nothing is left open when this throws.
    void abrirEscritura()
    {
        static const QByteArray intento =
            QByteArrayLiteral("SELECT pg_try_advisory_xact_lock(") + QByteArray::number(kCandadoEscritura) + ')';
        // The first try travels with the BEGIN: one round trip when no one else writes.
        static const QByteArray inicio = QByteArrayLiteral("BEGIN; ") + intento;
        const Escritura escritura(*this);
        try {
            QElapsedTimer reloj;
            reloj.start();
            qint64 proximoAviso = espera::kAvisoMs;
            for (int intentos = 0;; ++intentos) {
                Resultado r = simple(intentos == 0 ? inicio.constData() : intento.constData());
                if (PQntuples(r.r) == 1 && *PQgetvalue(r.r, 0, 0) == 't') return;
                const qint64 ms = reloj.elapsed();
                if (ms >= espera::maximaMs()) {
                    espera::agotada(ms);
                    throw vb::Error(vb::ErrDatabase,
                                    QStringLiteral("La base de datos está ocupada por otra estación; espere un "
                                                   "momento y vuelva a intentarlo (%1)")
                                        .arg(sinClave(uri)),
                                    kSource);
                }
                if (ms >= proximoAviso) {
                    proximoAviso = ms + espera::kAvisoMs;
                    espera::avisar(ms);
                }
                QThread::msleep(espera::pausaMs(intentos));
            }
        } catch (...) {
            if (enLinea()) PQclear(PQexec(c, "ROLLBACK"));
            throw;
        }
    }

    // One text of the simple protocol, the waiting savepoint commands ahead of it: releases
    // in the same text (in a failed transaction the first fails and the rest are skipped);
    // a savepoint on a round trip of its own, so that whether it was made is known.
    Resultado simple(const char* sql)
    {
        asegurar();
        if (std::any_of(pendientes.begin(), pendientes.end(),
                        [](const Orden& o) { return o.sql.startsWith("SAVEPOINT"); }))
            correr({}, 0, nullptr, nullptr, nullptr, nullptr, false);
        QByteArray texto;
        for (const Orden& o : pendientes) texto += o.sql + "; ";
        const int tras = pendientes.empty() ? puntos : pendientes.back().puntosTras;
        pendientes.clear();
        Resultado r(PQexec(c, texto.isEmpty() ? sql : (texto + sql).constData()));
        const auto st = PQresultStatus(r.r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) fallo(r.r);
        puntos = tras;
        return r;
    }

    // Statements prepared once: plain reads and writes. A result of "*" is left out: its
    // shape follows the table's, and a prepared statement whose result changes shape (a
    // column added by another station) fails instead of being planned again.
    static bool preparable(const QByteArray& sql)
    {
        static const QRegularExpression inicio(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        if (!inicio.match(QLatin1String(sql)).hasMatch()) return false;
        QByteArray sinCuenta = sql;
        sinCuenta.replace("(*)", "");
        return !sinCuenta.contains('*');
    }

    // Whether a statement's plan looks rows up: all but an INSERT of values alone.
    static bool buscaFilas(const QByteArray& sql)
    {
        static const QRegularExpression insercion(QStringLiteral("^\\s*INSERT\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression lectura(QStringLiteral("\\bSELECT\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QString texto = QString::fromUtf8(sql);
        return !insercion.match(texto).hasMatch() || lectura.match(texto).hasMatch();
    }

    // Opens a copy stream of rows into `tabla`; the waiting savepoint commands go first.
    void copiaInicio(const QString& tabla, const QStringList& columnas)
    {
        asegurar();
        if (!pendientes.empty()) correr({}, 0, nullptr, nullptr, nullptr, nullptr, false);
        const QByteArray sql =
            Traductor(QStringLiteral("COPY %1 (%2) FROM STDIN").arg(tabla, columnas.join(QStringLiteral(", "))))
                .traducir()
                .sql;
        if (observer) observer(sql);
        Resultado inicio(PQexec(c, sql.constData()));
        if (PQresultStatus(inicio.r) != PGRES_COPY_IN) fallo(inicio.r);
    }

    // Sends rows on the open copy stream: each value in the text form a statement's value
    // would take (enlazar), read by its column's type; Null as the stream's null mark.
    void copiaDatos(size_t ancho, const QVariantList& valores)
    {
        Parametros p;
        enlazar(valores, p);
        QByteArray datos;
        datos.reserve(qsizetype(valores.size()) * 12);
        for (size_t i = 0; i < p.valores.size(); ++i) {
            if (!p.valores[i]) {
                datos += "\\N";
            } else if (p.formatos[i] == 1) {
                datos += "\\\\x";
                datos += p.textos[i].toHex();
            } else {
                for (const char b : std::as_const(p.textos[i])) {
                    switch (b) {
                        case '\\': datos += "\\\\"; break;
                        case '\t': datos += "\\t"; break;
                        case '\n': datos += "\\n"; break;
                        case '\r': datos += "\\r"; break;
                        default: datos += b;
                    }
                }
            }
            datos += i % ancho == ancho - 1 ? '\n' : '\t';
        }
        constexpr qsizetype kTrozo = 1 << 20;
        for (qsizetype desde = 0; desde < datos.size(); desde += kTrozo)
            if (PQputCopyData(c, datos.constData() + desde, int(std::min(kTrozo, datos.size() - desde))) != 1)
                fallo(nullptr);
    }

    // Ends the copy stream: the rows added, or what the server refused.
    qint64 copiaFin()
    {
        if (PQputCopyEnd(c, nullptr) != 1) fallo(nullptr);
        Resultado fin(PQgetResult(c));
        while (PGresult* resto = PQgetResult(c)) PQclear(resto);
        if (!fin.r || PQresultStatus(fin.r) != PGRES_COMMAND_OK) fallo(fin.r);
        return QByteArray(PQcmdTuples(fin.r)).toLongLong();
    }

    // Abandons the copy stream: the server refuses it, which fails the transaction.
    void copiaCancelar()
    {
        if (!enLinea()) return;
        PQputCopyEnd(c, "cancelado");
        while (PGresult* resto = PQgetResult(c)) PQclear(resto);
    }

    // Appends rows as one copy stream. The rows added.
    qint64 copiar(const QString& tabla, const QStringList& columnas, const QVariantList& valores)
    {
        copiaInicio(tabla, columnas);
        try {
            copiaDatos(size_t(columnas.size()), valores);
        } catch (...) {
            copiaCancelar();
            throw;
        }
        return copiaFin();
    }

    // Forgets the statements prepared on this session (the schema changed under them).
    void olvidarPreparadas()
    {
        if (preparadas.isEmpty()) return;
        preparadas.clear();
        simple("DEALLOCATE ALL");
    }

    // Runs one statement in one round trip, the waiting savepoint commands ahead of it (an
    // empty `sql` sends those alone). A preparable statement is prepared by name on its
    // first run (in the same round trip) and run by that name after it.
    Resultado correr(const QByteArray& sql, int n, const Oid* tipos, const char* const* valores, const int* largos,
                     const int* formatos, bool preparar)
    {
        for (int intento = 0;; ++intento) {
            asegurar();
            QByteArray clave, nombre, soltar;
            bool nueva = false;
            if (preparar) {
                clave = sql;
                clave.append('\0');
                clave.append(reinterpret_cast<const char*>(tipos), qsizetype(n) * qsizetype(sizeof(Oid)));
                auto it = preparadas.find(clave);
                if (it != preparadas.end() && it->renovable && it->corridas >= kRenovarPlan) {
                    // Its plan made again under a new name, the old one let go in the same trip.
                    soltar = "DEALLOCATE " + it->nombre;
                    preparadas.erase(it);
                    it = preparadas.end();
                }
                if (it != preparadas.end()) {
                    it->uso = ++usos;
                    ++it->corridas;
                    nombre = it->nombre;
                } else {
                    if (preparadas.size() >= kMaxPreparadas) {
                        auto menos = preparadas.begin();
                        for (auto j = preparadas.begin(); j != preparadas.end(); ++j)
                            if (j->uso < menos->uso) menos = j;
                        soltar = "DEALLOCATE " + menos->nombre;
                        preparadas.erase(menos);
                    }
                    nombre = "tebrin_p" + QByteArray::number(++ultimaPreparada);
                    nueva = true;
                }
            }

            // Sent together, answered together: the pending commands, the room made, the
            // preparation, the statement.
            if (!PQenterPipelineMode(c)) fallo(nullptr);
            std::vector<Orden> orden = std::move(pendientes);
            pendientes.clear();
            const int previos = int(orden.size());
            if (!soltar.isEmpty()) orden.push_back({soltar, -1});
            int enviados = 0;
            bool ok = true;
            for (const Orden& o : orden) {
                ok = PQsendQueryParams(c, o.sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
                if (!ok) break;
                ++enviados;
            }
            const int posPreparacion = nueva ? enviados : -1;
            if (ok && nueva) {
                ok = PQsendPrepare(c, nombre.constData(), sql.constData(), n, tipos) == 1;
                if (ok) ++enviados;
            }
            if (ok && !sql.isEmpty()) {
                ok = (nombre.isEmpty()
                          ? PQsendQueryParams(c, sql.constData(), n, tipos, valores, largos, formatos, 0)
                          : PQsendQueryPrepared(c, nombre.constData(), n, valores, largos, formatos, 0)) == 1;
                if (ok) ++enviados;
            }
            const bool sincronizado = PQpipelineSync(c) == 1;
            std::vector<Resultado> res(static_cast<size_t>(enviados));
            for (int i = 0; i < enviados && PQstatus(c) == CONNECTION_OK; ++i) {
                PGresult* r = PQgetResult(c);
                if (!r) break;
                res[size_t(i)] = Resultado(r);
                while (PGresult* resto = PQgetResult(c)) PQclear(resto);
            }
            while (sincronizado && PQstatus(c) == CONNECTION_OK) {
                PGresult* s = PQgetResult(c);
                if (!s) break;
                const bool fin = PQresultStatus(s) == PGRES_PIPELINE_SYNC;
                PQclear(s);
                if (fin) break;
            }
            PQexitPipelineMode(c);

            for (int i = 0; i < previos && i < enviados && res[size_t(i)].r &&
                            PQresultStatus(res[size_t(i)].r) == PGRES_COMMAND_OK;
                 ++i)
                puntos = orden[size_t(i)].puntosTras;
            if (posPreparacion >= 0 && posPreparacion < enviados && res[size_t(posPreparacion)].r &&
                PQresultStatus(res[size_t(posPreparacion)].r) == PGRES_COMMAND_OK)
                preparadas.insert(clave, Preparada{nombre, ++usos, 1, buscaFilas(sql)});
            const PGresult* error = nullptr;
            for (const Resultado& r : res) {
                if (!r.r) break;
                const auto st = PQresultStatus(r.r);
                if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_PIPELINE_ABORTED) {
                    error = r.r;
                    break;
                }
            }
            const bool completo = ok && (res.empty() || res.back().r);
            if (!error && !completo) fallo(nullptr);
            if (!error) return res.empty() || sql.isEmpty() ? Resultado() : std::move(res.back());
            // A statement prepared earlier that the server no longer has, or whose plan no
            // longer fits the table: prepared again, at once when no transaction is open.
            const QByteArray estado(PQresultErrorField(error, PG_DIAG_SQLSTATE));
            if (!nombre.isEmpty() && !nueva && (estado == "26000" || estado == "0A000")) {
                preparadas.remove(clave);
                if (intento == 0 && previos == 0 && PQtransactionStatus(c) == PQTRANS_IDLE) continue;
            }
            fallo(error);
        }
    }

    Resultado ejecutar(const QString& sql, const QVariantList& values)
    {
        asegurar();
        const Traduccion& t = traducir(sql);
        if (t.marcadores.size() != values.size())
            throw vb::Error(vb::ErrDatabase,
                            QStringLiteral("No se ha dado valor para uno o más parámetros requeridos "
                                           "(la instrucción espera %1 y recibió %2).")
                                .arg(t.marcadores.size())
                                .arg(values.size()),
                            kSource);
        if (observer) observer(t.sql);
        Parametros p;
        enlazar(values, p);
        Resultado r = correr(t.sql, int(values.size()), p.tipos.data(), p.valores.data(), p.largos.data(),
                             p.formatos.data(), t.preparable);
        if (t.cambiaForma) {
            tablas.clear();
            oidDe.clear();
            olvidarPreparadas();
        }
        return r;
    }

    const Tabla* tabla(Oid oid)
    {
        if (oid == InvalidOid) return nullptr;
        auto it = tablas.constFind(oid);
        if (it != tablas.constEnd()) return &*it;
        Tabla t;
        const QByteArray o = QByteArray::number(oid);
        const char* v[] = {o.constData()};
        Resultado r = correr(
            "SELECT c.relname, a.attnum, a.attname, "
            "COALESCE((SELECT u.o FROM unnest(k.indkey) WITH ORDINALITY AS u(n, o) WHERE u.n = a.attnum), 0), "
            "COALESCE(pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%', false) "
            "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
            "LEFT JOIN pg_index k ON k.indrelid = c.oid AND k.indisprimary "
            "LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum "
            "WHERE c.oid = $1::oid AND c.relkind = 'r'",
            1, nullptr, v, nullptr, nullptr, false);
        QMap<int, QString> clave;
        for (int i = 0; i < PQntuples(r.r); ++i) {
            t.nombre = QString::fromUtf8(PQgetvalue(r.r, i, 0));
            const QString col = QString::fromUtf8(PQgetvalue(r.r, i, 2));
            t.columnas.insert(std::atoi(PQgetvalue(r.r, i, 1)), col);
            if (const int k = std::atoi(PQgetvalue(r.r, i, 3))) clave.insert(k, col);
            if (PQgetvalue(r.r, i, 4)[0] == 't' && col != QLatin1String("rowid")) t.serial = col;
            if (col == QLatin1String("rowid")) t.conRowid = true;
        }
        t.clave = clave.values();
        if (t.serial.isEmpty() && t.conRowid) t.serial = QStringLiteral("rowid");
        return &*tablas.insert(oid, t);
    }

    Oid oidDeTabla(const QString& nombre)
    {
        const QString clave = minusculasAscii(nombre);
        auto it = oidDe.constFind(clave);
        if (it != oidDe.constEnd()) return *it;
        const QByteArray n = clave.toUtf8();
        const char* v[] = {n.constData()};
        Resultado r = correr("SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND c.relname = $1 AND c.relkind = 'r'",
                             1, nullptr, v, nullptr, nullptr, false);
        const Oid oid = PQntuples(r.r) ? Oid(std::strtoul(PQgetvalue(r.r, 0, 0), nullptr, 10)) : InvalidOid;
        oidDe.insert(clave, oid);
        return oid;
    }

    // A writing statement outside a transaction runs in one of its own, under the lock.
    template <typename F>
    auto bajoCandado(F&& trabajo)
    {
        if (depth > 0) return trabajo();
        const Escritura escritura(*this);
        abrirEscritura();
        try {
            auto r = trabajo();
            simple("COMMIT");
            return r;
        } catch (...) {
            if (enLinea()) PQclear(PQexec(c, "ROLLBACK"));
            throw;
        }
    }

    // PRAGMA statements: answered here (one row, one column) or ignored.
    bool pragma(const QString& sql, QVariant* valor, bool* hayFila)
    {
        static const QRegularExpression re(QStringLiteral("^\\s*PRAGMA\\s+(\\w+)\\s*(?:=\\s*([-\\w]+)|\\(([^)]*)\\))?\\s*;?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(sql);
        if (!m.hasMatch()) return false;
        const QString nombre = m.captured(1).toLower();
        *hayFila = false;
        if (nombre == QLatin1String("user_version") || nombre == QLatin1String("application_id")) {
            if (!m.captured(2).isEmpty()) {
                const QString v = m.captured(2);
                bajoCandado([&] {
                    simple("CREATE TABLE IF NOT EXISTS tebrin_meta (clave text PRIMARY KEY, valor bigint)");
                    ejecutar(QStringLiteral("INSERT INTO tebrin_meta (clave, valor) VALUES (?, ?) ON CONFLICT (clave) "
                                            "DO UPDATE SET valor = excluded.valor"),
                             {nombre, v.toLongLong()});
                    return 0;
                });
                return true;
            }
            Resultado r = simple("SELECT to_regclass('tebrin_meta') IS NOT NULL");
            qint64 v = 0;
            if (PQgetvalue(r.r, 0, 0)[0] == 't') {
                Resultado x = ejecutar(QStringLiteral("SELECT valor FROM tebrin_meta WHERE clave = ?"), {nombre});
                if (PQntuples(x.r)) v = QByteArray(PQgetvalue(x.r, 0, 0)).toLongLong();
            }
            *valor = entero(v);
            *hayFila = true;
        } else if (nombre == QLatin1String("integrity_check") || nombre == QLatin1String("quick_check")) {
            *valor = QStringLiteral("ok");
            *hayFila = true;
        }
        return true;
    }
};

QString Connection::withoutPassword(const QString& text)
{
    QString s = text;
    // "scheme://user:password@host": the password runs to the last "@" of the address (it
    // may hold "/" or "@" written as they are); the address ends at a blank. Then a password
    // written with blanks, which ends at the first "@" (and holds no "/").
    static const QRegularExpression enUsuario(QStringLiteral("(\\b[A-Za-z][A-Za-z0-9+.-]*://[^\\s/@:]*):\\S*@"));
    s.replace(enUsuario, QStringLiteral("\\1@"));
    static const QRegularExpression conBlancos(QStringLiteral("(\\b[A-Za-z][A-Za-z0-9+.-]*://[^\\s/@:]*):[^@/\\n]*@"));
    s.replace(conBlancos, QStringLiteral("\\1@"));
    // "?password=..." or "&password=..." of a URI, and "password=..." of a "key=value"
    // connection string (quoted or not). A value ends where the address or the string does;
    // the stops and colons right before that end are the sentence's, not the value's.
    static const QRegularExpression enParametro(
        QStringLiteral("([?&]password=)[^&#\\s]*?(?=[.:;,)\\]]*(?:[&#\\s]|$))"),
        QRegularExpression::CaseInsensitiveOption);
    s.replace(enParametro, QStringLiteral("\\1***"));
    static const QRegularExpression enCadena(
        QStringLiteral("((?:^|\\s)password\\s*=\\s*)(?:'(?:[^'\\\\]|\\\\.)*'?|[^\\s']\\S*?(?=[.:;,)\\]]*(?:\\s|$)))"),
        QRegularExpression::CaseInsensitiveOption);
    s.replace(enCadena, QStringLiteral("\\1***"));
    return s;
}

QString Connection::addressWithoutPassword(const QString& address)
{
    return sinClave(address);
}

bool Connection::isServerUri(const QString& path)
{
    return path.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::shared_ptr<Connection> Connection::openPg(const QString& uri, const std::function<void(Connection&)>& accept)
{
    std::shared_ptr<Connection> conn = blank();
    conn->pg = std::make_shared<PgLink>();
    PgLink& l = *conn->pg;
    l.uri = uri;
    const QByteArray u = uri.toUtf8();
    l.c = PQconnectdb(u.constData());
    const QString donde = sinClave(uri);
    if (PQstatus(l.c) != CONNECTION_OK) {
        // An address written wrongly never reaches the right server, whatever the server
        // does: that is said first, and alone (the library's words quote the pieces it made
        // of the address, pieces of the password among them, and are not kept).
        if (const QString falta = FaltaDeDireccion(uri); !falta.isEmpty())
            throw vb::Error(vb::ErrDatabase,
                            QStringLiteral("La dirección del servidor de base de datos %1 está mal escrita: %2.")
                                .arg(donde, falta),
                            kSource);
        const QString motor = sinClaves(QString::fromUtf8(PQerrorMessage(l.c)).trimmed(), uri);
        QString texto;
        if (motor.contains(QLatin1String("password")) || motor.contains(QLatin1String("authentication")))
            texto = QStringLiteral("El servidor de base de datos %1 rechazó el usuario o la contraseña. Revise el "
                                   "archivo de contraseñas de PostgreSQL (~/.pgpass) o la variable PGPASSWORD de "
                                   "este equipo.");
        else if (motor.contains(QLatin1String("does not exist")))
            texto = QStringLiteral("La base de datos que nombra %1 no existe en el servidor. Créela (vea "
                                   "\"Varias estaciones\" en el README) o revise el archivo de estación \"acceso\".");
        else
            texto = QStringLiteral("No se pudo conectar con el servidor de base de datos %1: el servidor no responde "
                                   "o no acepta conexiones. Compruebe que esté encendido y que la red funcione.");
        throw vb::Error(vb::ErrDatabase, texto.arg(donde) + QStringLiteral(" (") + motor + QLatin1Char(')'),
                        kSource);
    }
    if (PQserverVersion(l.c) < kVersionMinima) {
        const QString version = QString::number(PQserverVersion(l.c) / 10000);
        conn->pgClose();
        throw vb::Error(vb::ErrDatabase,
                        QStringLiteral("El servidor de base de datos %1 es PostgreSQL %2; este programa necesita "
                                       "PostgreSQL %3 o posterior. No se modificó nada.")
                            .arg(donde, version)
                            .arg(kVersionMinima / 10000),
                        kSource);
    }
    try {
        l.prepararSesion();
        if (accept) accept(*conn);
        // The program's functions, once per database (the first station that finds them missing).
        Resultado r = l.simple(QStringLiteral("SELECT 1 FROM pg_proc WHERE proname = '%1'")
                                   .arg(QLatin1String(kMarcaFunciones))
                                   .toUtf8()
                                   .constData());
        if (PQntuples(r.r) == 0) {
            l.abrirEscritura();
            try {
                Resultado otra = l.simple(QStringLiteral("SELECT 1 FROM pg_proc WHERE proname = '%1'")
                                              .arg(QLatin1String(kMarcaFunciones))
                                              .toUtf8()
                                              .constData());
                if (PQntuples(otra.r) == 0) l.simple(kFunciones);
                l.simple("COMMIT");
            } catch (...) {
                if (l.enLinea()) PQclear(PQexec(l.c, "ROLLBACK"));
                throw;
            }
        }
    } catch (const vb::Error& e) {
        conn->pgClose();
        if (e.Number() != vb::ErrDatabase || e.Source() != kSource) throw;
        throw vb::Error(vb::ErrDatabase,
                        QStringLiteral("No se pudo abrir la base de datos %1: %2").arg(donde, e.Description()), kSource);
    }
    return conn;
}

void Connection::pgClose()
{
    if (!pg->c) return;
    PQfinish(pg->c);
    pg->c = nullptr;
    pg->depth = 0;
    pg->perdida.clear();
    pg->caida = false;
    pg->deshecha = 0;
    pg->afterCommit.clear();
    pg->pendientes.clear();
    pg->puntos = 0;
    pg->preparadas.clear();
}

bool Connection::pgIsOpen() const
{
    return pg->c != nullptr;
}

bool Connection::pgLinkLost() const
{
    return pg->c && (!pg->perdida.isEmpty() || !pg->enLinea());
}

QString Connection::pgPath() const
{
    return sinClave(pg->uri);
}

qint64 Connection::pgLastInsertId() const
{
    return pg->ultimoId;
}

QStringList Connection::pgMarkerNames(const QString& sql)
{
    return pg->traducir(sql).marcadores;
}

int Connection::pgDepth() const
{
    return pg->depth;
}

void Connection::pgObserver(std::function<void(const QByteArray&)> observer)
{
    pg->observer = std::move(observer);
}

namespace {
void runAfterCommitPg(const std::function<void()>& work)
{
    try {
        work();
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Tras confirmar:") << e.Description();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Tras confirmar:") << QString::fromUtf8(e.what());
    }
}
}  // namespace

void Connection::pgAfterCommit(std::function<void()> work)
{
    if (pg->depth == 0) {
        runAfterCommitPg(work);
        return;
    }
    pg->afterCommit.emplace_back(pg->depth, std::move(work));
}

void Connection::pgBegin()
{
    PgLink& l = *pg;
    l.siPerdida();
    l.deshecha = 0;
    if (l.depth == 0) {
        l.abrirEscritura();
        l.pendientes.clear();
        l.puntos = 0;
    } else {
        // Made with the first statement inside it; nothing at all when none runs.
        l.pendientes.push_back({"SAVEPOINT tebrin_sp" + QByteArray::number(l.depth), l.depth});
    }
    ++l.depth;
}

void Connection::pgCommit()
{
    PgLink& l = *pg;
    l.siPerdida();
    if (l.depth == 0)
        throw vb::Error(vb::ErrDatabase, QStringLiteral("No hay ninguna transacción abierta que confirmar."), kSource);
    if (l.depth == 1) {
        // The observer sees the COMMIT as on a file: a crash test kills the writer there too,
        // with every statement sent and nothing confirmed.
        if (l.observer) l.observer(QByteArrayLiteral("COMMIT"));
        const Resultado r = l.simple("COMMIT");
        l.puntos = 0;
        // A statement failed inside and the failure was let pass: the server then ends the
        // whole transaction in a rollback, which it gives as the answer to COMMIT. That is
        // said, never taken for saved (on a file only the failed statement is undone).
        if (std::strcmp(PQcmdStatus(r.r), "ROLLBACK") == 0) {
            l.depth = 0;
            l.deshecha = 1;  // the caller's rollback finds it undone already
            l.afterCommit.clear();
            throw vb::Error(vb::ErrDatabase,
                            QStringLiteral("No se guardó nada: una instrucción de la transacción falló y el "
                                           "servidor de base de datos la deshizo entera."),
                            kSource);
        }
    } else {
        const QByteArray sp = "tebrin_sp" + QByteArray::number(l.depth - 1);
        if (!l.pendientes.empty() && l.pendientes.back().sql == "SAVEPOINT " + sp)
            l.pendientes.pop_back();  // never made: nothing ran inside
        else
            l.pendientes.push_back({"RELEASE SAVEPOINT " + sp, l.depth - 2});
    }
    --l.depth;
    if (l.depth > 0) {
        for (auto& pendiente : l.afterCommit) pendiente.first = std::min(pendiente.first, l.depth);
        return;
    }
    auto pendientes = std::move(l.afterCommit);
    l.afterCommit.clear();
    for (auto& pendiente : pendientes) runAfterCommitPg(pendiente.second);
}

void Connection::pgRollback()
{
    PgLink& l = *pg;
    if (l.depth == 0) {
        // A failed COMMIT: the server has rolled it back already.
        if (l.deshecha > 0) {
            --l.deshecha;
            return;
        }
        throw vb::Error(vb::ErrDatabase, QStringLiteral("No hay ninguna transacción abierta que deshacer."), kSource);
    }
    std::erase_if(l.afterCommit, [&](const auto& pendiente) { return pendiente.first >= l.depth; });
    if (!l.perdida.isEmpty()) {
        // The link fell inside the transaction: the server undid all of it with the session.
        // Each level is let go here; the next statement after the last one opens a new
        // session. A link that still looks open (the failure came from this side) is told
        // to roll back all the same, so that nothing runs inside the old transaction.
        l.pendientes.clear();
        if (--l.depth == 0) {
            l.perdida.clear();
            if (l.enLinea()) PQclear(PQexec(l.c, "ROLLBACK"));
        }
        return;
    }
    if (l.depth == 1) {
        l.pendientes.clear();
        l.simple("ROLLBACK");
        l.puntos = 0;
    } else {
        const QByteArray sp = "tebrin_sp" + QByteArray::number(l.depth - 1);
        if (!l.pendientes.empty() && l.pendientes.back().sql == "SAVEPOINT " + sp) {
            l.pendientes.pop_back();  // never made: nothing ran inside
        } else {
            // What waits belongs to inner levels, undone with this one. A savepoint the
            // server never made (the transaction had already failed) has nothing to undo.
            l.pendientes.clear();
            if (l.puntos >= l.depth - 1) {
                l.simple(("ROLLBACK TO SAVEPOINT " + sp + "; RELEASE SAVEPOINT " + sp).constData());
                l.puntos = l.depth - 2;
            }
        }
    }
    --l.depth;
}

qint64 Connection::pgInsertRows(const QString& table, const QStringList& columns, const QVariantList& values)
{
    PgLink& l = *pg;
    return l.bajoCandado([&] { return l.copiar(table, columns, values); });
}

void Connection::pgCopyBegin(const QString& table, const QStringList& columns)
{
    pg->copiaInicio(table, columns);
}

void Connection::pgCopyData(int columns, const QVariantList& values)
{
    pg->copiaDatos(size_t(columns), values);
}

qint64 Connection::pgCopyEnd()
{
    return pg->copiaFin();
}

void Connection::pgCopyCancel()
{
    pg->copiaCancelar();
}

void Connection::pgRefreshStatistics(const QString& table, const QStringList& columns)
{
    PgLink& l = *pg;
    l.asegurar();
    const Oid oid = l.oidDeTabla(table);
    if (oid == InvalidOid) throw vb::Error(vb::ErrDatabase, QStringLiteral("No existe la tabla %1.").arg(table), kSource);
    // Only a table that has more than doubled since the server last measured it (and is no
    // longer small: a sort of a few hundred kilobytes stays in memory whatever the plan). A
    // large table that grew by a day keeps its figures: the server already plans it well,
    // and sampling it again would cost reads across the whole of it.
    const QByteArray o = QByteArray::number(oid);
    const char* v[] = {o.constData()};
    Resultado r = l.correr("SELECT pg_relation_size(c.oid) / current_setting('block_size')::bigint > 2 * c.relpages + 64 "
                           "FROM pg_class c WHERE c.oid = $1::oid",
                           1, nullptr, v, nullptr, nullptr, false);
    if (PQntuples(r.r) == 0 || *PQgetvalue(r.r, 0, 0) != 't') return;
    // A sample of a few hundred rows: enough for the table's size and the range of its key,
    // which is what such a plan turns on; the full sample (tens of thousands of rows copied
    // and sorted) costs as much as the sort it would spare. The smaller sample holds for this
    // one statement (the server's own upkeep takes the full figures later).
    QString sql = QStringLiteral("ANALYZE ") + table;
    if (!columns.isEmpty()) sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QByteArray texto = "SET LOCAL default_statistics_target = 1; " + sql.toUtf8() +
                             "; RESET default_statistics_target";
    if (l.observer) l.observer(sql.toUtf8());
    Resultado a = l.simple(texto.constData());
}

qint64 Connection::pgExecute(const QString& sql, const QVariantList& values)
{
    PgLink& l = *pg;
    // Copied: the translations' cache may grow (and move) below.
    const Traduccion& t = l.traducir(sql);
    const bool esPragma = t.pragma, varias = t.varias, escritura = t.escribe, forma = t.cambiaForma;
    const QString tablaInsercion = t.tablaInsercion, cuerpo = t.cuerpo;
    QVariant valor;
    bool fila = false;
    if (esPragma && l.pragma(sql, &valor, &fila)) return 0;
    if (varias)
        // A second statement would run unseen: the whole text is refused, as on a file.
        throw vb::Error(vb::ErrDatabase, QStringLiteral("La instrucción SQL contiene más de una sentencia: %1").arg(sql),
                        kSource);
    QString consulta = sql;
    bool devuelve = false;
    if (!tablaInsercion.isEmpty()) {
        // The new autonumber comes back with the row, as the engine's last insert id. The
        // table's key is looked up as part of the write: a link lost there lost what was
        // being saved.
        const PgLink::Escritura guardando(l);
        l.asegurar();
        if (const PgLink::Tabla* info = l.tabla(l.oidDeTabla(tablaInsercion)); info && !info->serial.isEmpty()) {
            consulta = cuerpo + QStringLiteral(" RETURNING ") + info->serial;
            devuelve = true;
        }
    }
    if (forma && values.isEmpty()) {
        // Tables and triggers written for the engine of files, translated as the schema files are.
        const QStringList partes = sentenciaDeEsquema(sql.trimmed());
        if (partes.size() != 1 || partes.first() != sql.trimmed()) {
            l.bajoCandado([&] {
                for (const QString& parte : partes) Resultado r = l.ejecutar(parte, {});
                return 0;
            });
            l.tablas.clear();
            l.oidDe.clear();
            return 0;
        }
    }
    auto trabajo = [&] {
        Resultado r = l.ejecutar(consulta, values);
        if (devuelve && PQntuples(r.r) > 0)
            l.ultimoId = QByteArray(PQgetvalue(r.r, PQntuples(r.r) - 1, 0)).toLongLong();
        return qint64(QByteArray(PQcmdTuples(r.r)).toLongLong());
    };
    return escritura ? l.bajoCandado(trabajo) : trabajo();
}

void Connection::pgScript(const QString& script)
{
    PgLink& l = *pg;
    l.bajoCandado([&] {
        for (const QString& st : sentencias(script)) {
            QVariant valor;
            bool fila = false;
            if (l.pragma(st, &valor, &fila)) continue;
            for (const QString& s : sentenciaDeEsquema(st)) {
                Resultado r = l.ejecutar(s, {});
                Q_UNUSED(r);
            }
        }
        return 0;
    });
    l.tablas.clear();
    l.oidDe.clear();
}

bool Connection::pgTableExists(const QString& name)
{
    pg->asegurar();
    return pg->oidDeTabla(name) != InvalidOid;
}

QStringList Connection::pgPrimaryKey(const QString& table)
{
    pg->asegurar();
    const PgLink::Tabla* t = pg->tabla(pg->oidDeTabla(table));
    return t ? t->clave : QStringList();
}

Recordset Connection::pgQuery(const QString& sqlIn, const QVariantList& values, bool updatable)
{
    PgLink& l = *pg;
    auto d = std::make_shared<RecordsetData>();
    d->lock = updatable ? adLockOptimistic : adLockReadOnly;
    d->conn = weak_from_this();

    QVariant valorPragma;
    bool filaPragma = false;
    const QString tablaSola = l.traducir(sqlIn).tablaSola;
    if (l.traducir(sqlIn).pragma && l.pragma(sqlIn, &valorPragma, &filaPragma)) {
        d->setColumnCount(filaPragma ? 1 : 0);
        if (filaPragma) {
            ColumnInfo c;
            c.name = c.baseName = QStringLiteral("valor");
            c.kind = valorPragma.typeId() == QMetaType::QString ? ColKind::Text : ColKind::Int;
            c.nullType = metaTypeOf(c.kind);
            d->cols.push_back(c);
            d->appendRow()[0] = valorPragma;
        }
        d->deleted.assign(size_t(d->nrows), 0);
        d->order.resize(size_t(d->nrows));
        for (int r = 0; r < d->nrows; ++r) d->order[size_t(r)] = r;
        d->pos = 0;
        return Recordset::create(d);
    }

    const QString sql = tablaSola.isEmpty() ? sqlIn : QStringLiteral("SELECT * FROM ") + tablaSola;
    const bool escritura = l.traducir(sql).escribe;
    const bool rowidPedido = l.traducir(sql).nombraRowid;
    Resultado r = escritura ? l.bajoCandado([&] { return l.ejecutar(sql, values); }) : l.ejecutar(sql, values);

    // The columns shown: the hidden rowid of a table is left out unless the statement names it.
    const int total = PQnfields(r.r);
    std::vector<int> campos;
    std::vector<Oid> tipos;
    for (int i = 0; i < total; ++i) {
        if (!rowidPedido && PQftable(r.r, i) != InvalidOid && qstrcmp(PQfname(r.r, i), "rowid") == 0) continue;
        campos.push_back(i);
        tipos.push_back(PQftype(r.r, i));
    }
    const int n = int(campos.size());
    d->setColumnCount(n);
    d->cols.resize(size_t(n));
    const QHash<QString, QString>& escritos = l.traducir(sql).escritos;
    for (int k = 0; k < n; ++k) {
        ColumnInfo& c = d->cols[size_t(k)];
        c.baseName = QString::fromUtf8(PQfname(r.r, campos[size_t(k)]));
        c.name = escritos.value(c.baseName, c.baseName);
        l.tipoDeColumna(tipos[size_t(k)], PQfmod(r.r, campos[size_t(k)]), c);
        c.nullType = metaTypeOf(c.kind);
    }

    if (updatable) {
        static const QRegularExpression notSimple(
            QStringLiteral("\\b(GROUP\\s+BY|DISTINCT|UNION|INTERSECT|EXCEPT)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        Oid tabla = InvalidOid;
        bool single = !notSimple.match(sql).hasMatch();
        QSet<int> vistos;
        for (int k = 0; k < n && single; ++k) {
            const Oid t = PQftable(r.r, campos[size_t(k)]);
            const int attnum = PQftablecol(r.r, campos[size_t(k)]);
            if (t == InvalidOid || attnum <= 0) continue;
            if (tabla == InvalidOid)
                tabla = t;
            else if (tabla != t)
                single = false;
            if (vistos.contains(attnum)) single = false;
            vistos.insert(attnum);
        }
        const PgLink::Tabla* info = single ? l.tabla(tabla) : nullptr;
        if (!info || info->nombre.isEmpty()) {
            d->notUpdatableReason = QStringLiteral("el resultado no sale de una sola tabla");
        } else {
            d->baseTable = info->nombre;
            for (int k = 0; k < n; ++k) {
                const int attnum = PQftablecol(r.r, campos[size_t(k)]);
                if (PQftable(r.r, campos[size_t(k)]) == tabla && attnum > 0)
                    d->cols[size_t(k)].origin = info->columnas.value(attnum);
            }
            for (const QString& key : info->clave)
                for (int k = 0; k < n; ++k)
                    if (d->cols[size_t(k)].origin == key) {
                        d->keyCols.push_back(k);
                        break;
                    }
            if (info->clave.isEmpty() || int(d->keyCols.size()) != info->clave.size()) {
                d->keyCols.clear();
                static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s"),
                                                       QRegularExpression::CaseInsensitiveOption);
                const auto m = select.match(sql);
                if (info->conRowid && m.hasMatch()) {
                    // Rows addressed by the hidden rowid, read in a first column of their own.
                    const QString conRowid = QStringLiteral("SELECT ") + info->nombre + QStringLiteral(".rowid AS __tebrin_rowid, ") +
                                             sql.mid(m.capturedEnd());
                    try {
                        Resultado r2 = l.ejecutar(conRowid, values);
                        if (PQntuples(r2.r) == PQntuples(r.r)) {
                            for (int i = 0; i < PQntuples(r2.r); ++i)
                                d->rowids.push_back(QByteArray(PQgetvalue(r2.r, i, 0)).toLongLong());
                            for (size_t k = 0; k < campos.size(); ++k) ++campos[k];
                            r = std::move(r2);
                            d->keyByRowid = true;
                        }
                    } catch (const vb::Error&) {
                        // an alias hides the table's name: rows can be added, not changed
                    }
                }
                if (!d->keyByRowid)
                    d->notUpdatableReason = QStringLiteral("no se encontró la clave de la tabla %1").arg(info->nombre);
            }
        }
    }

    const int filas = PQntuples(r.r);
    for (int i = 0; i < filas; ++i) {
        QVariant* row = d->appendRow();
        for (int k = 0; k < n; ++k) row[k] = leer(r.r, i, campos[size_t(k)], tipos[size_t(k)], d->cols[size_t(k)]);
    }
    d->deleted.assign(size_t(d->nrows), 0);
    d->order.resize(size_t(d->nrows));
    for (int i = 0; i < d->nrows; ++i) d->order[size_t(i)] = i;
    d->pos = 0;
    return Recordset::create(d);
}

namespace {
QString citar(const QString& nombre)
{
    QString q = nombre;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}
}  // namespace

void Connection::pgRefreshRow(RecordsetData& d, int row, const QString& where, const QVariantList& binds)
{
    QStringList nombres;
    std::vector<int> idx;
    for (int c = 0; c < d.ncols; ++c) {
        if (d.cols[size_t(c)].origin.isEmpty()) continue;
        nombres << citar(d.cols[size_t(c)].origin);
        idx.push_back(c);
    }
    if (idx.empty()) return;
    Recordset rs = pgQuery(QStringLiteral("SELECT ") + nombres.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                               citar(d.baseTable) + QStringLiteral(" WHERE ") + where,
                           binds, false);
    if (rs.Eof()) return;
    for (size_t i = 0; i < idx.size(); ++i) d.writableCell(row, idx[i]) = rs.Fields(int(i)).Value();
}

void Connection::pgInsertRow(RecordsetData& d, int row)
{
    PgLink& l = *pg;
    if (d.baseTable.isEmpty())
        throw vb::Error(adErrNotUpdatable,
                        QStringLiteral("No se pueden guardar los cambios de este conjunto de registros: %1.")
                            .arg(d.notUpdatableReason.isEmpty() ? QStringLiteral("no es actualizable")
                                                                : d.notUpdatableReason),
                        kSource);
    QStringList nombres, marcas;
    QVariantList valores;
    for (int c = 0; c < d.ncols; ++c) {
        if (!d.assigned[size_t(c)] || d.cols[size_t(c)].origin.isEmpty()) continue;
        nombres << citar(d.cols[size_t(c)].origin);
        marcas << QStringLiteral("?");
        valores << d.cell(row, c);
    }
    const PgLink::Tabla* t = l.tabla(l.oidDeTabla(d.baseTable));
    const QString sql = QStringLiteral("INSERT INTO ") + citar(d.baseTable) +
                        (nombres.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                           : QStringLiteral(" (") + nombres.join(QLatin1Char(',')) +
                                                 QStringLiteral(") VALUES (") + marcas.join(QLatin1Char(',')) +
                                                 QLatin1Char(')')) +
                        QStringLiteral(" RETURNING *");
    Resultado r = l.bajoCandado([&] { return l.ejecutar(sql, valores); });
    if (PQntuples(r.r) != 1) return;
    d.lastInsertId = 0;
    for (int f = 0; f < PQnfields(r.r); ++f) {
        const QString nombre = QString::fromUtf8(PQfname(r.r, f));
        if (t && nombre == t->serial) {
            const qint64 id = QByteArray(PQgetvalue(r.r, 0, f)).toLongLong();
            l.ultimoId = id;
            if (nombre == QLatin1String("rowid")) {
                if (d.keyByRowid) d.rowids[size_t(row)] = id;
            } else if (t->clave.size() == 1) {
                d.lastInsertId = id;
            }
        }
        for (int c = 0; c < d.ncols; ++c)
            if (d.cols[size_t(c)].origin == nombre)
                d.writableCell(row, c) = leer(r.r, 0, f, PQftype(r.r, f), d.cols[size_t(c)]);
    }
}

}  // namespace ado
