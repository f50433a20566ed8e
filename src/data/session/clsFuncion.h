#pragma once
// One function of the catalogue (FUNCIONES) as one access profile sees it: its entity,
// its name, the profile it was loaded for and whether that profile may use it.

#include <QString>

class clsFuncion {
public:
    bool Habilitado() const { return m_habilitado; }
    void setHabilitado(bool valor) { m_habilitado = valor; }
    qint32 id() const { return m_id; }
    void setId(qint32 valor) { m_id = valor; }
    QString entidad() const { return m_entidad; }
    void setEntidad(const QString& valor) { m_entidad = valor; }
    QString Funcion() const { return m_funcion; }
    void setFuncion(const QString& valor) { m_funcion = valor; }
    QString acceso() const { return m_acceso; }
    void setAcceso(const QString& valor) { m_acceso = valor; }

private:
    QString m_entidad;
    QString m_funcion;
    QString m_acceso;
    qint32 m_id = 0;
    bool m_habilitado = false;
};
