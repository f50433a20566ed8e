#pragma once
// One third party as the registry panel of the accounting screen keeps it: every column
// in the form the panel shows and stores. Texts are stored as given ("No Definido" for a
// value not given is the panel's to put); the blood group is kept as text in the column
// the supplier forms read as the CREE rate (a text there counts 0).

#include <QDate>
#include <QString>
#include <QVariant>

struct TipoRegistroTercero {
    QString IdDocumento;
    QString Nombre;
    QString Representante;
    QString TipoDocumento;  // "Cedula", "Nit", "No Definido"
    QString Persona;        // "Natural", "Juridica", "No Definido"
    QString Regimen;        // "Comun", "Simplificado", "No Definido"
    bool Proveedor = false;
    bool Cliente = false;
    bool Empleado = false;
    bool Socio = false;
    bool Otro = false;
    bool GranContribuyente = false;
    bool Autorretenedor = false;
    bool SyA = false;
    QString Direccion;
    QString Ciudad;
    QString Telefono1;
    QString Telefono2;
    QString Mail;
    QString Sangre;
    // Dates: a QDate, or a null QVariant for an empty column (loads only).
    QVariant Fnacimiento;
    QVariant FIngreso;
    QVariant FRetiro;
    QString Comentarios;
};
