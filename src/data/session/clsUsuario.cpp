/*
 * Keeps a user's data tidy and answers the rights tests from the access profile. The constructor
 * and setAcceso both put a profile object in place, and the two tests read it again on each call.
 * Modificar writes the key set beforehand with setPw.
 */
#include "clsUsuario.h"

#include "foundation/Variables.h"
#include "platform/vb/VB.h"
#include "ClavesUsuario.h"

clsUsuario::clsUsuario() : m_acceso(std::make_shared<clsAccesoUsuario>()) {}

void clsUsuario::setNombre(const QString& valor)
{
    m_nombre = vb::Trim(valor);
}

QString clsUsuario::Documento() const
{
    return vb::Trim(m_documento);
}

void clsUsuario::setAcceso(std::shared_ptr<clsAccesoUsuario> valor)
{
    m_acceso = valor ? std::move(valor) : std::make_shared<clsAccesoUsuario>();
}

bool clsUsuario::FuncionActiva(const QString& Funcion) const noexcept
{
    try {
        const auto funciones = m_acceso ? m_acceso->Funciones() : nullptr;
        // An unknown name is turned away before Item is asked for it. A failure in the lookup
        // counts as a refusal, since an exception leaving a noexcept method would end the program.
        if (!funciones || !funciones->Contiene(Funcion)) return false;
        return funciones->Item(Funcion).Habilitado();
    } catch (...) {
        return false;
    }
}

bool clsUsuario::EntidadActiva(const QString& entidad) const noexcept
{
    try {
        const auto entidades = m_acceso ? m_acceso->Entidades() : nullptr;
        if (!entidades || !entidades->Contiene(entidad)) return false;
        return entidades->Item(entidad);
    } catch (...) {
        return false;
    }
}

bool clsUsuario::Modificar()
{
    // The key never reaches the table in the clear: only its salted hash is stored.
    const QString hash = ClavesUsuario::Cifrar(m_pw);
    return Conexion().Ejecutar(QStringLiteral("UPDATE PW SET PW = ? WHERE IDTERCERO = ? "), {hash, m_id}) > 0;
}
