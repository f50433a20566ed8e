// ESC/POS bytes of a character-cell document, for thermal printers on a raw queue.

#include "ImpresionCruda.h"

#include <QHash>

namespace ImpresionCruda {

namespace {

// Code page 850: the letters and signs of Spanish tickets; anything else prints "?".
char byte850(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return static_cast<char>(u);
    static const QHash<ushort, uchar> tabla = {
        {0xC7, 0x80}, {0xFC, 0x81}, {0xE9, 0x82}, {0xE2, 0x83}, {0xE4, 0x84}, {0xE0, 0x85}, {0xE7, 0x87},
        {0xEA, 0x88}, {0xEB, 0x89}, {0xE8, 0x8A}, {0xEF, 0x8B}, {0xEE, 0x8C}, {0xEC, 0x8D}, {0xC4, 0x8E},
        {0xC9, 0x90}, {0xF4, 0x93}, {0xF6, 0x94}, {0xF2, 0x95}, {0xFB, 0x96}, {0xF9, 0x97}, {0xD6, 0x99},
        {0xDC, 0x9A}, {0xA3, 0x9C}, {0xE1, 0xA0}, {0xED, 0xA1}, {0xF3, 0xA2}, {0xFA, 0xA3}, {0xF1, 0xA4},
        {0xD1, 0xA5}, {0xAA, 0xA6}, {0xBA, 0xA7}, {0xBF, 0xA8}, {0xAC, 0xAA}, {0xBD, 0xAB}, {0xBC, 0xAC},
        {0xA1, 0xAD}, {0xAB, 0xAE}, {0xBB, 0xAF}, {0xC1, 0xB5}, {0xC2, 0xB6}, {0xC0, 0xB7}, {0xA9, 0xB8},
        {0xA2, 0xBD}, {0xA5, 0xBE}, {0xE3, 0xC6}, {0xC3, 0xC7}, {0xCA, 0xD2}, {0xCB, 0xD3}, {0xC8, 0xD4},
        {0xCD, 0xD6}, {0xCE, 0xD7}, {0xCF, 0xD8}, {0xCC, 0xDE}, {0xD3, 0xE0}, {0xDF, 0xE1}, {0xD4, 0xE2},
        {0xD2, 0xE3}, {0xF5, 0xE4}, {0xD5, 0xE5}, {0xDA, 0xE9}, {0xDB, 0xEA}, {0xD9, 0xEB}, {0xB1, 0xF1},
        {0xA7, 0xF5}, {0xB0, 0xF8}, {0xB7, 0xFA},
    };
    return static_cast<char>(tabla.value(u, '?'));
}

}  // namespace

QByteArray EscPos(const impresion::Documento& doc)
{
    QByteArray b;
    b += "\x1b@";      // initialise
    b += "\x1bt\x02";  // code page 850
    bool negrita = false;
    bool doble = false;
    auto estilo = [&](const impresion::Fuente& f) {
        if (f.negrita != negrita) {
            negrita = f.negrita;
            b += "\x1b" "E";
            b += negrita ? '\x01' : '\x00';
        }
        const bool grande = f.tamano >= 16;
        if (grande != doble) {
            doble = grande;
            b += "\x1d!";
            b += doble ? '\x11' : '\x00';
        }
    };
    // Row by row: lines placed by the print position join the row nearest their height.
    for (const impresion::Linea& l : doc.renglones()) {
        int columna = 1;
        for (const impresion::Tramo& t : l.tramos) {
            estilo(t.fuente);
            if (t.columna > columna) {
                b += QByteArray(t.columna - columna, ' ');
                columna = t.columna;
            }
            for (const QChar c : t.texto)
                b += byte850(c);
            columna += t.texto.size();
        }
        b += '\n';
    }
    estilo(impresion::Fuente{});
    b += "\x1b" "d\x04";      // feed four lines past the cutter
    b += "\x1dV\x42";         // partial cut
    b += '\x00';
    return b;
}

}  // namespace ImpresionCruda
