#pragma once
// The records in which third parties travel through the program: one third party with
// its branches and agencies (TipoTercero) and one branch or agency (TipoSucursal).
// Plain values, copied on assignment. A fresh record holds 0, empty texts, false, null
// dates and no branch list at all (Sucursales empty); a loaded third party without
// branches holds a list of exactly one empty branch.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct TipoSucursal {
    qint32 idTercero = 0;  // owning third party
    QString tercero;       // the owner's IdDocumento (the real link)
    QString IdSyA;         // municipality code (5) + a 5-digit number
    QString Nombre;
    QString Direccion;
    QString Telefono;
    QString NombreMunicipio;
    QString NombreDpto;
    QString Codigo;     // municipality code
    QString idCliente;  // client code of the business's own sites
};

struct TipoTercero {
    qint32 idTercero = 0;  // 0: none or not found
    QString IdDocumento;   // tax number or personal id; branches hang from it
    QString Nombre;
    QString representante;
    QString TipoDocumento;  // "Cedula", "Nit", "No Definido"
    QString Persona;        // "Natural", "Juridica", "No definido"
    bool GranContribuyente = false;
    bool Autorretenedor = false;
    QString regimen;  // "Comun", "Simplificado", "No Definido"
    QString Direccion;
    QString Ciudad;
    QString Telefono1;
    QString Telefono2;
    QString Mail;
    double Sangre = 0;
    QString Comentarios;
    QDate FNacimiento;
    QDateTime FIngreso;
    QDate FRetiro;
    bool SyA = false;   // has branches or agencies
    QString idCliente;  // client code in the replication network
    double Cupo = 0;    // credit limit
    bool proveedor = false;
    bool cliente = false;
    bool empleado = false;
    bool SOCIO = false;
    bool OTRO = false;
    // Set by the callers for the document at hand; never stored.
    QString IdSyA;
    // Stored: the supplier's withholding rates: Ret. Fuente as a fraction, ICA per thousand.
    double PorcentajeRteFte = 0;
    double PorcentajeIca = 0;
    QList<TipoSucursal> Sucursales;
};
