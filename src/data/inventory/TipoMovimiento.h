#pragma once
// One stock movement as screens, postings and the movement store pass it around. The
// document and list code names the same record TipoLineaDocumento. Writers fill what
// they know; the store stamps its own time and takes the date from its parameter.

#include <QString>

struct TipoMovimiento {
    qint32 Id = 0;      // ID of a stored row (readers); ignored by writers
    qint32 Codigo = 0;  // supply or product code
    QString Nombre;
    QString Concepto;     // concept word (see DAO_MovInv)
    QString Hora;         // "HH:mm:ss"; not stored by RegistrarMovimiento
    QString Fecha;        // readers only
    double Cantidad = 0;  // signed: positive enters stock, negative leaves it
    QString Detalle;
    QString Usuario;  // empty: the signed-in user
    QString Control;
    double Costo = 0;
    QString Unidad;  // empty: "Unidad"
    QString Antecedente;
    QString IdTercero;
    QString NumeroRR;  // empty: "0"
    QString SyA;       // empty: "0"
    bool Confirmado = false;
};

using TipoLineaDocumento = TipoMovimiento;
