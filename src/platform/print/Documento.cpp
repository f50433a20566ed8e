#include "Documento.h"

#include <algorithm>
#include <numeric>

namespace impresion {

namespace {

constexpr double kAnchoUtilTwips = 72.0 / 25.4 * 1440.0;

// Whether a run starts before the end of the run printed before it on the line.
bool seSolapan(const Linea& l)
{
    int fin = 0;
    for (const Tramo& t : l.tramos) {
        if (t.columna - 1 < fin) return true;
        fin = t.columna - 1 + int(t.texto.size());
    }
    return false;
}

// The row with each cell written by the last run that covers it, as runs in column order
// (cells of one font run together; cells no run covers stay blank between runs).
Linea sinSolapes(const Linea& l)
{
    QString celdas;
    QList<int> autor;  // the run that wrote each cell, -1 for none
    for (int k = 0; k < l.tramos.size(); ++k) {
        const Tramo& t = l.tramos[k];
        const int desde = std::max(0, t.columna - 1);
        while (celdas.size() < desde + t.texto.size()) {
            celdas += QLatin1Char(' ');
            autor << -1;
        }
        for (int j = 0; j < t.texto.size(); ++j) {
            celdas[desde + j] = t.texto.at(j);
            autor[desde + j] = k;
        }
    }
    Linea r;
    r.fuente = l.fuente;
    r.y = l.y;
    for (int c = 0; c < celdas.size(); ++c) {
        if (autor[c] < 0) continue;
        const Fuente& f = l.tramos[autor[c]].fuente;
        if (!r.tramos.isEmpty() && c > 0 && autor[c - 1] >= 0 && r.tramos.last().fuente == f)
            r.tramos.last().texto += celdas.at(c);
        else
            r.tramos.append({c + 1, QString(celdas.at(c)), f});
    }
    return r;
}

}  // namespace

double anchoCelda(const Fuente& f)
{
    if (f.nombre.contains(QLatin1String("17 CPI")))
        return kAnchoUtilTwips / 43.0 * f.tamano / 12.0;
    return kAnchoUtilTwips / 40.0 * f.tamano / 10.0;
}

double altoRenglon(double tamano)
{
    Fuente f;
    f.tamano = tamano;
    // A monospaced face advances about 0.6 of its size per character; lines take 1.2 sizes.
    return anchoCelda(f) / 0.6 * 1.2;
}

QString Linea::texto() const
{
    QString s;
    for (const Tramo& t : tramos) {
        const int desde = std::max(0, t.columna - 1);
        if (s.size() < desde)
            s += QString(desde - s.size(), QLatin1Char(' '));
        if (s.size() == desde)
            s += t.texto;
        else  // a run placed over cells already printed writes over them
            s = s.left(desde) + t.texto + s.mid(desde + t.texto.size());
    }
    return s;
}

double Linea::tamanoMayor() const
{
    double mayor = tramos.isEmpty() ? fuente.tamano : 0;
    for (const Tramo& t : tramos)
        mayor = std::max(mayor, t.fuente.tamano);
    return mayor;
}

int Linea::ancho() const
{
    return texto().size();
}

double Linea::alto() const
{
    return altoRenglon(tamanoMayor());
}

QList<double> Documento::alturas() const
{
    QList<double> r;
    r.reserve(lineas.size());
    double siguiente = 0;
    for (const Linea& l : lineas) {
        const double y = l.y >= 0 ? l.y : siguiente;
        r << y;
        siguiente = y + l.alto();
    }
    return r;
}

QList<Linea> Documento::renglones() const
{
    QList<Linea> todas = lineas;
    const QList<double> y = alturas();
    for (qsizetype i = 0; i < todas.size(); ++i) todas[i].y = y[i];
    QList<qsizetype> orden(todas.size());
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(),
                     [&todas](qsizetype a, qsizetype b) { return todas[a].y < todas[b].y; });
    QList<Linea> filas;
    QList<bool> juntadas;
    for (const qsizetype i : orden) {
        const Linea& l = todas[i];
        if (!filas.isEmpty() && l.y < filas.last().y + std::min(filas.last().alto(), l.alto()) / 2) {
            filas.last().tramos += l.tramos;
            juntadas.last() = true;
        } else {
            filas << l;
            juntadas << false;
        }
    }
    for (qsizetype i = 0; i < filas.size(); ++i)
        if (juntadas[i] || seSolapan(filas[i])) filas[i] = sinSolapes(filas[i]);
    return filas;
}

QStringList Documento::textos() const
{
    QStringList r;
    const QList<Linea> filas = renglones();
    r.reserve(filas.size());
    for (const Linea& l : filas)
        r << l.texto();
    return r;
}

}  // namespace impresion
