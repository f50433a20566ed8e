/*
 * Both collection pointers stay non-null from construction on, so adding and clearing use them
 * without a test.
 */
#include "clsAccesoUsuario.h"

clsAccesoUsuario::clsAccesoUsuario()
    : m_entidades(std::make_shared<ColeccionEntidades>()), m_funciones(std::make_shared<ColeccionFunciones>())
{
}

void clsAccesoUsuario::setEntidades(std::shared_ptr<ColeccionEntidades> entidades)
{
    // A profile always has a collection to answer from, even when given none.
    m_entidades = entidades ? std::move(entidades) : std::make_shared<ColeccionEntidades>();
}

void clsAccesoUsuario::setFunciones(std::shared_ptr<ColeccionFunciones> funciones)
{
    m_funciones = funciones ? std::move(funciones) : std::make_shared<ColeccionFunciones>();
}

void clsAccesoUsuario::addFuncion(const clsFuncion& funcion)
{
    m_funciones->Add(funcion, funcion.Funcion());
}

void clsAccesoUsuario::clearAccesos()
{
    // Empties the shared collections in place, so other holders of the same pointers see them
    // emptied too.
    m_funciones->Clear();
    m_entidades->Clear();
}
