#pragma once
// The printer of one preparation area (a product's NEGOCIO) and its backup, as the
// settings rows "IMPRIME <area>" name them; the kitchen tickets print through these.

#include <QString>

struct TipoImpresoraArea {
    QString Impresora;          // device name, or "Ninguna"
    QString ImpresoraRespaldo;  // device name of the backup, or "Ninguna"
    QString Area;               // preparation area
    qint16 IndiceImpresora = 0; // position in the installed printers
    qint16 IndiceRespaldo = 0;  // position of the backup
};
