#pragma once
// A user: identity, photo and access profile, and the rights tests every screen asks.
// The signed-in user is gUsuario (data/session/Sesion.h); the same class also carries an
// authoriser found by another user's key and the staff of the employee picker.
//
// A new user has empty texts, zero ids, no photo and an empty profile of its own, so it
// answers every rights test with false. Copies share the profile, as references would.

#include <QImage>
#include <QString>
#include <memory>

#include "clsAccesoUsuario.h"

class clsUsuario {
public:
    clsUsuario();

    // Stored and returned without leading and trailing blanks.
    QString Nombre() const { return m_nombre; }
    void setNombre(const QString& valor);
    // The person's id in the register of third parties (PW.idTercero).
    qint32 id() const { return m_id; }
    void setId(qint32 valor) { m_id = valor; }
    qint32 IdEmpleado() const { return m_idEmpleado; }
    void setIdEmpleado(qint32 valor) { m_idEmpleado = valor; }
    // A key about to be stored by Modificar (the sign-in never fills it).
    QString pw() const { return m_pw; }
    void setPw(const QString& valor) { m_pw = valor; }
    // Stored as given, returned without leading and trailing blanks.
    QString Documento() const;
    void setDocumento(const QString& valor) { m_documento = valor; }
    QString nick() const { return m_nick; }
    void setNick(const QString& valor) { m_nick = valor; }
    QString labor() const { return m_labor; }
    void setLabor(const QString& valor) { m_labor = valor; }
    QString Direccion() const { return m_direccion; }
    void setDireccion(const QString& valor) { m_direccion = valor; }
    QString Telefono() const { return m_telefono; }
    void setTelefono(const QString& valor) { m_telefono = valor; }
    // The photo (a plain image, so that a user can exist before any window does).
    QImage Imagen() const { return m_imagen; }
    void setImagen(const QImage& valor) { m_imagen = valor; }
    std::shared_ptr<clsAccesoUsuario> acceso() const { return m_acceso; }
    void setAcceso(std::shared_ptr<clsAccesoUsuario> valor);

    // May this user use the function of that name (compared without case)? False for a
    // name the profile does not hold; never raises.
    bool FuncionActiva(const QString& Funcion) const noexcept;
    // Does this user's profile use the entity of that name (compared without case)?
    bool EntidadActiva(const QString& entidad) const noexcept;
    // Stores pw (as its salted hash) as the key of the PW rows of this person (id).
    // True when a row changed. Database errors pass to the caller.
    bool Modificar();

private:
    QString m_nombre;
    qint32 m_id = 0;
    qint32 m_idEmpleado = 0;
    QString m_pw;
    QString m_documento;
    QString m_nick;
    QString m_labor;
    QString m_direccion;
    QString m_telefono;
    QImage m_imagen;
    std::shared_ptr<clsAccesoUsuario> m_acceso;
};
