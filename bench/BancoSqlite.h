#pragma once
// What every benchmark's raw side needs of the sqlite3 C API: a checked step or
// statement that ends the program on failure, the median of several runs, and a figure
// judged on the median of its rounds.

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace banco {

inline void check(int rc, sqlite3* h, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(h));
        std::exit(2);
    }
}

inline void exec(sqlite3* h, const char* sql)
{
    check(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), h, sql);
}

// Steps a prepared statement to its end, every column of every row appended to `sink` as
// text (an empty text for NULL), then resets it for the next round.
inline void leerTextos(sqlite3* h, sqlite3_stmt* st, std::vector<std::string>& sink)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            sink.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    check(rc, h, "step");
    sqlite3_reset(st);
}

// The median of several runs, in the runs' unit.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every figure is judged over at least this many rounds (an odd count: one middle round).
constexpr int kRondasMinimas = 9;

// One figure: each round times our code and raw SQLite doing the same work back to back;
// the figure is the median of the rounds' ratios, printed with their spread so that a
// noisy machine shows as such instead of passing or failing on one lucky round.
class Figura {
public:
    void ronda(double nuestro, double crudo)
    {
        m_nuestro.push_back(nuestro);
        m_crudo.push_back(crudo);
        m_razones.push_back(crudo > 0 ? nuestro / crudo : 0);
    }
    int rondas() const { return int(m_razones.size()); }
    double razon() const { return median(m_razones); }
    double minima() const { return *std::min_element(m_razones.begin(), m_razones.end()); }
    double maxima() const { return *std::max_element(m_razones.begin(), m_razones.end()); }
    // Our time and raw SQLite's, each the median of the rounds, in the rounds' unit.
    double nuestro() const { return median(m_nuestro); }
    double crudo() const { return median(m_crudo); }
    // "<name>: N.NNx raw[, <detail>], spread A.AA-B.BBx over N rounds"
    void imprimir(const char* nombre, const char* detalle = nullptr) const
    {
        std::printf("%s: %.2fx raw%s%s, spread %.2f-%.2fx over %d rounds\n", nombre, razon(), detalle ? ", " : "",
                    detalle ? detalle : "", minima(), maxima(), rondas());
    }

private:
    std::vector<double> m_nuestro, m_crudo, m_razones;
};

// The last line of a program: "OK (target: ...)" when every figure met its target, else
// "SHORT (...)", the targets joined by ", "; gives the program's exit code.
inline int veredicto(bool ok, const std::vector<std::string>& metas)
{
    std::string lista;
    for (const std::string& m : metas) lista += (lista.empty() ? "" : ", ") + m;
    std::printf("%s (%s: %s)\n", ok ? "OK" : "SHORT", metas.size() > 1 ? "targets" : "target", lista.c_str());
    return ok ? 0 : 1;
}

}  // namespace banco
