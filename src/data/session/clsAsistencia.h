/*
 * Holds one attendance row as plain values: setters store what they are given without checks, and
 * no setter updates another field. Copies are independent of each other.
 */
#pragma once
// One row of the attendance register (PROGRAM) in memory. A new object holds zero,
// empty texts and a null date.

#include <QDate>
#include <QString>

class clsAsistencia {
public:
    qint32 Accesos() const { return m_accesos; }
    void setAccesos(qint32 v) { m_accesos = v; }
    QString Nombre() const { return m_nombre; }
    void setNombre(const QString& v) { m_nombre = v; }
    QDate Fecha() const { return m_fecha; }
    void setFecha(const QDate& v) { m_fecha = v; }
    QString Funcion() const { return m_funcion; }
    void setFuncion(const QString& v) { m_funcion = v; }
    // Entry and exit are kept as text; neither their format nor their order is checked here.
    QString Entrada() const { return m_entrada; }
    void setEntrada(const QString& v) { m_entrada = v; }
    QString Salida() const { return m_salida; }
    void setSalida(const QString& v) { m_salida = v; }
    QString detalle() const { return m_detalle; }
    void setDetalle(const QString& v) { m_detalle = v; }
    // Weekday name of Fecha: "Domingo" .. "Sabado".
    QString dia() const { return m_dia; }
    // Not derived from m_fecha: after setFecha the old day name stays until this is called.
    void setDia(const QString& v) { m_dia = v; }
    double Comision() const { return m_comision; }
    void setComision(double v) { m_comision = v; }
    qint32 Acumula() const { return m_acumula; }
    void setAcumula(qint32 v) { m_acumula = v; }
    QString DiaSemana() const { return m_diaSemana; }
    void setDiaSemana(const QString& v) { m_diaSemana = v; }

private:
    // The numbers need explicit zeros, as built-in types start indeterminate; the QString and
    // QDate members construct themselves empty and null.
    qint32 m_accesos = 0;
    QString m_nombre;
    QDate m_fecha;
    QString m_funcion;
    QString m_entrada;
    QString m_salida;
    QString m_detalle;
    QString m_dia;
    double m_comision = 0;
    qint32 m_acumula = 0;
    QString m_diaSemana;
};
