#pragma once
// Access profiles and their rights: the profile names (ACCESOS), the functions each
// profile may use ([Acceso-Funcion]) and the catalogue of functions (FUNCIONES), which
// the program only reads. The catalogue's Activa flag also switches the optional areas
// of the installation on and off (getModulo).
//
// Holds no state; works through gConexion. Profile names always reach SQL as bound
// parameters and compare without case.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "clsAccesoUsuario.h"
#include "clsFuncion.h"

class DAO_Accesos {
public:
    // Adds a profile name, upper-cased. A name that exists already is left as it is.
    // The result is always empty.
    QVariant crearAcceso(const QString& acceso);
    // Rewrites the rights of a profile: deletes its rows, then adds one row per item of
    // the list (each under the item's own profile name and id), in one transaction. On
    // a failure nothing changes, the error is shown and the result is false.
    bool registrar(const QList<clsFuncion>& lista, const QString& acceso);
    // Every active function, by entity and name, keyed by name: Habilitado when the
    // profile holds it (all false for an empty name or a profile without rights).
    std::shared_ptr<ColeccionFunciones> getListaFunciones(const QString& acceso);
    // One entry per entity that some profile uses (through an active function), keyed by
    // entity: true when this profile holds an active function of it.
    std::shared_ptr<ColeccionEntidades> getListaEntidades(const QString& acceso);
    // The profile names, in the table's order.
    QStringList getAccesos();
    // An optional area's switch: on when any function of the area's entities is active.
    // Areas: "Inventario", "Creditos", "Domicilio", "Contabilidad", "Reservas", "Web";
    // any other name raises vb::Error (invalid argument).
    bool getModulo(const QString& modulo);

    // The entities that make up an area (empty for an unknown name).
    static QStringList EntidadesModulo(const QString& modulo);

private:
    bool TieneFunciones(const QString& acceso);
};
