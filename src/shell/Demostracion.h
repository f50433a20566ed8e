#pragma once
// The demo restaurant (db/demo.sql): its staff and, as later parts of the program bring
// them, its floor plan and products. It goes only into a database without staff of its
// own (nobody but the administrator of a new installation).

#include <QList>
#include <QString>

namespace Demostracion {

struct CodigoIngreso {
    QString nombre;
    QString labor;
    QString codigo;  // employee number followed by the PIN
};

// Loads the demo in one transaction and returns the sign-in codes of the staff whose keys
// are still in the clear (the demo's and the new installation's administrator), read before
// start-up hashes them. When the database already has staff, loads nothing and sets
// `omitida`. Errors pass to the caller (nothing is loaded then).
QList<CodigoIngreso> Cargar(bool* omitida = nullptr);

// The text printed to the terminal for the codes.
QString TextoCodigos(const QList<CodigoIngreso>& codigos);

}  // namespace Demostracion
