#pragma once
// A user's access profile: every active function of the catalogue with whether the
// profile may use it, and every entity (area of the program) some profile uses with
// whether this one uses any function of it. Both collections are shared, not copied:
// the getters hand out the collection itself and the setters take the one given.

#include <memory>

#include "ColeccionNombres.h"
#include "clsFuncion.h"

using ColeccionFunciones = ColeccionNombres<clsFuncion>;
using ColeccionEntidades = ColeccionNombres<bool>;

class clsAccesoUsuario {
public:
    clsAccesoUsuario();

    std::shared_ptr<ColeccionEntidades> Entidades() const { return m_entidades; }
    void setEntidades(std::shared_ptr<ColeccionEntidades> entidades);
    std::shared_ptr<ColeccionFunciones> Funciones() const { return m_funciones; }
    void setFunciones(std::shared_ptr<ColeccionFunciones> funciones);

    // Adds one function under its name (a name already there raises error 457).
    void addFuncion(const clsFuncion& funcion);
    // Empties both collections: the profile then grants nothing.
    void clearAccesos();

private:
    std::shared_ptr<ColeccionEntidades> m_entidades;
    std::shared_ptr<ColeccionFunciones> m_funciones;
};
