#pragma once
// One reservation as the store hands it out: a plain value, one get and one set per
// field, no behaviour. A new instance holds 0, empty texts and null dates; estado and
// especie are empty, not "Pendiente" or "Ninguno".
//
// estado: "Pendiente" or "Cumplida". especie (the deposit's means): "Ninguno",
// "Efectivo", "Tarjeta", "Consignacion" or "Mixto". The three deposit parts are read
// back from the account ledger by DAO_Reservas::getReserva only.

#include <QDate>
#include <QString>

class clsReserva {
public:
    qint32 idCodigo() const { return m_idCodigo; }
    void setidCodigo(qint32 v) { m_idCodigo = v; }
    QDate Fecha() const { return m_Fecha; }
    void setFecha(const QDate& v) { m_Fecha = v; }
    QString Nombre() const { return m_Nombre; }
    void setNombre(const QString& v) { m_Nombre = v; }
    QString Telefono() const { return m_Telefono; }
    void setTelefono(const QString& v) { m_Telefono = v; }
    QDate FechaReserva() const { return m_FechaReserva; }
    void setFechaReserva(const QDate& v) { m_FechaReserva = v; }
    QString Hora() const { return m_Hora; }
    void setHora(const QString& v) { m_Hora = v; }
    qint16 Personas() const { return m_Personas; }
    void setPersonas(qint16 v) { m_Personas = v; }
    double Abono() const { return m_Abono; }
    void setAbono(double v) { m_Abono = v; }
    QString Detalles() const { return m_Detalles; }
    void setDetalles(const QString& v) { m_Detalles = v; }
    QString Mesa() const { return m_Mesa; }
    void setMesa(const QString& v) { m_Mesa = v; }
    QString estado() const { return m_estado; }
    void setestado(const QString& v) { m_estado = v; }
    QString especie() const { return m_especie; }
    void setespecie(const QString& v) { m_especie = v; }
    QString HoraReg() const { return m_HoraReg; }
    void setHoraReg(const QString& v) { m_HoraReg = v; }
    QDate FechaReg() const { return m_FechaReg; }
    void setFechaReg(const QDate& v) { m_FechaReg = v; }
    double AbonoEfectivo() const { return m_AbonoEfectivo; }
    void setAbonoEfectivo(double v) { m_AbonoEfectivo = v; }
    double AbonoTarjeta() const { return m_AbonoTarjeta; }
    void setAbonoTarjeta(double v) { m_AbonoTarjeta = v; }
    double AbonoConsignacion() const { return m_AbonoConsignacion; }
    void setAbonoConsignacion(double v) { m_AbonoConsignacion = v; }

private:
    qint32 m_idCodigo = 0;
    QDate m_Fecha;
    QString m_Nombre;
    QString m_Telefono;
    QDate m_FechaReserva;
    QString m_Hora;
    qint16 m_Personas = 0;
    double m_Abono = 0;
    QString m_Detalles;
    QString m_Mesa;
    QString m_estado;
    QString m_especie;
    QString m_HoraReg;
    QDate m_FechaReg;
    double m_AbonoEfectivo = 0;
    double m_AbonoTarjeta = 0;
    double m_AbonoConsignacion = 0;
};
