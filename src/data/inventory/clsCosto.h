#pragma once
// The cost figures of one stock item, as the cost snapshots carry them. A plain value: a
// new object holds 0 and empty texts.

#include <QString>

class clsCosto {
public:
    qint32 id() const { return m_id; }
    void set_id(qint32 v) { m_id = v; }
    QString Codigo() const { return m_codigo; }
    void set_Codigo(const QString& v) { m_codigo = v; }
    QString Nombre() const { return m_nombre; }
    void set_Nombre(const QString& v) { m_nombre = v; }
    QString medida() const { return m_medida; }
    void set_medida(const QString& v) { m_medida = v; }
    double CostoP() const { return m_costoP; }  // average unit cost
    void set_CostoP(double v) { m_costoP = v; }
    double CostoPEPS() const { return m_costoPEPS; }  // first-in first-out: always 0
    void set_CostoPEPS(double v) { m_costoPEPS = v; }
    double CostoUEPS() const { return m_costoUEPS; }  // latest unit cost
    void set_CostoUEPS(double v) { m_costoUEPS = v; }

private:
    qint32 m_id = 0;
    QString m_codigo;
    QString m_nombre;
    QString m_medida;
    double m_costoP = 0;
    double m_costoPEPS = 0;
    double m_costoUEPS = 0;
};
