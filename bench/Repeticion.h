#pragma once
// Replaying on the bare engine what one of our calls ran: the statements are caught as the
// engine starts them (their values in place), each split back into its text with a marker
// for every literal and the literals' values, so that the bare engine prepares each
// distinct statement once and binds, as our connection's statement cache does, and steps
// every row reading every column.

#include <sqlite3.h>

#include "BancoSqlite.h"
#include "platform/ado/Connection.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace banco {

struct Valor {
    enum { Texto, Entero, Real } tipo;
    std::string texto;
    long long entero = 0;
    double real = 0;
};

struct Sentencia {
    std::string plantilla;
    std::vector<Valor> valores;
};

inline bool Identificador(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           (static_cast<unsigned char>(c) & 0x80);
}

// A statement as the engine expanded it, back into its text with markers and its values.
inline Sentencia Separar(const QByteArray& sql)
{
    Sentencia s;
    const char* p = sql.constData();
    const size_t n = size_t(sql.size());
    size_t i = 0;
    while (i < n) {
        const char c = p[i];
        if (c == '\'') {
            Valor v{Valor::Texto, {}};
            ++i;
            while (i < n) {
                if (p[i] == '\'') {
                    if (i + 1 < n && p[i + 1] == '\'') {
                        v.texto += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v.texto += p[i++];
            }
            s.plantilla += '?';
            s.valores.push_back(std::move(v));
        } else if (c == '"') {
            const qsizetype fin = sql.indexOf('"', qsizetype(i + 1));
            const size_t hasta = fin < 0 ? n : size_t(fin) + 1;
            s.plantilla.append(p + i, hasta - i);
            i = hasta;
        } else if (c >= '0' && c <= '9' && (i == 0 || !Identificador(p[i - 1]))) {
            size_t j = i;
            bool real = false;
            while (j < n && p[j] >= '0' && p[j] <= '9') ++j;
            if (j < n && p[j] == '.') {
                real = true;
                ++j;
                while (j < n && p[j] >= '0' && p[j] <= '9') ++j;
            }
            if (j < n && (p[j] == 'e' || p[j] == 'E')) {
                real = true;
                ++j;
                if (j < n && (p[j] == '+' || p[j] == '-')) ++j;
                while (j < n && p[j] >= '0' && p[j] <= '9') ++j;
            }
            const std::string literal(p + i, j - i);
            Valor v{real ? Valor::Real : Valor::Entero, {}};
            if (real)
                v.real = std::stod(literal);
            else
                v.entero = std::stoll(literal);
            s.plantilla += '?';
            s.valores.push_back(std::move(v));
            i = j;
        } else {
            s.plantilla += c;
            ++i;
        }
    }
    return s;
}

// Catches what `trabajo` runs on the connection. Our connection's own look-ups (column
// types, the naming pragmas) and the lines the engine traces for its inner statements
// ("--") are no part of the work and are left out. A statement that would order or group
// by a marker (a literal there is a column number) ends the program.
template <typename F>
std::vector<Sentencia> Capturar(ado::Connection& conexion, F&& trabajo)
{
    std::vector<Sentencia> sentencias;
    conexion.setStatementObserver([&](const QByteArray& sql) {
        if (sql.isEmpty() || sql.startsWith("PRAGMA") || sql.startsWith("--") || sql.contains("pragma_table_info"))
            return;
        sentencias.push_back(Separar(sql));
    });
    trabajo();
    conexion.setStatementObserver({});
    for (const Sentencia& s : sentencias) {
        if (s.plantilla.find("ORDER BY ?") != std::string::npos || s.plantilla.find("GROUP BY ?") != std::string::npos) {
            std::fprintf(stderr, "a caught statement orders by a literal: %s\n", s.plantilla.c_str());
            std::exit(2);
        }
    }
    return sentencias;
}

// The program's own SQL functions that caught statements may call, as the bare engine
// would have them, in plain C: a text read as a number, a piece of a text.
inline void CrudoIsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_result_int(ctx, 1);
    const unsigned char* s = sqlite3_value_text(argv[0]);
    if (!s || !*s) return sqlite3_result_int(ctx, 0);
    char* fin = nullptr;
    std::strtod(reinterpret_cast<const char*>(s), &fin);
    sqlite3_result_int(ctx, *fin == '\0' ? 1 : 0);
}

inline void CrudoCDbl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
}

// mid(text, start[, length]): characters from `start` (1 = the first).
inline void CrudoMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const unsigned char* s = sqlite3_value_text(argv[0]);
    if (!s) return sqlite3_result_null(ctx);
    const int n = sqlite3_value_bytes(argv[0]);
    long long desde = sqlite3_value_int64(argv[1]);
    long long cuantos = argc == 3 ? sqlite3_value_int64(argv[2]) : -1;
    int i = 0;
    auto saltar = [&] {
        ++i;
        while (i < n && (s[i] & 0xC0) == 0x80) ++i;
    };
    while (i < n && desde > 1) {
        saltar();
        --desde;
    }
    const int inicio = i;
    while (i < n && cuantos != 0) {
        saltar();
        --cuantos;
    }
    sqlite3_result_text(ctx, reinterpret_cast<const char*>(s) + inicio, i - inicio, SQLITE_TRANSIENT);
}

class Repeticion {
public:
    explicit Repeticion(sqlite3* h) : m_h(h)
    {
        sqlite3_create_function_v2(h, "isnumeric", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, CrudoIsNumeric,
                                   nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(h, "cdbl", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, CrudoCDbl, nullptr,
                                   nullptr, nullptr);
        for (int argumentos : {2, 3})
            sqlite3_create_function_v2(h, "mid", argumentos, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, CrudoMid,
                                       nullptr, nullptr, nullptr);
    }
    ~Repeticion()
    {
        for (auto& [texto, st] : m_preparadas) sqlite3_finalize(st);
    }
    Repeticion(const Repeticion&) = delete;
    Repeticion& operator=(const Repeticion&) = delete;

    // Runs each statement with its values, reading every column of every row; gives the
    // count of cells read.
    size_t correr(const std::vector<Sentencia>& sentencias)
    {
        size_t celdas = 0;
        for (const Sentencia& s : sentencias) {
            sqlite3_stmt*& st = m_preparadas[s.plantilla];
            if (!st) check(sqlite3_prepare_v2(m_h, s.plantilla.c_str(), -1, &st, nullptr), m_h, s.plantilla.c_str());
            int k = 1;
            for (const Valor& v : s.valores) {
                switch (v.tipo) {
                case Valor::Texto: sqlite3_bind_text(st, k, v.texto.data(), int(v.texto.size()), SQLITE_STATIC); break;
                case Valor::Entero: sqlite3_bind_int64(st, k, v.entero); break;
                case Valor::Real: sqlite3_bind_double(st, k, v.real); break;
                }
                ++k;
            }
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                const int n = sqlite3_column_count(st);
                for (int c = 0; c < n; ++c)
                    celdas += sqlite3_column_text(st, c) ? 1 : 0;
            }
            check(rc, m_h, s.plantilla.c_str());
            sqlite3_reset(st);
        }
        return celdas;
    }

private:
    sqlite3* m_h;
    std::map<std::string, sqlite3_stmt*> m_preparadas;
};

}  // namespace banco
