#pragma once
// Unit conversions (table CONVERSION): how many of a measure make one unit. The settings'
// unit register adds rows through ServiciosCarga::registrarConversion, which
// RegistrarServiciosCarga fills. Names are compared as the database compares text
// (without case). Holds no state.

#include <QString>
#include <QStringList>

class DAO_Conversion {
public:
    // The distinct units, one per element; one empty element when there is none.
    QStringList ListaMedidaInsumosReceta();
    // Adds the row (Codigo 0) and answers True; a pair may be registered twice.
    bool registrar_conversion(const QString& unidad, double cantidad, const QString& medida);
    // cantidad times the first row's quantity for the pair; 1 when the pair has no row.
    double conversion(const QString& unidad, const QString& medida, double cantidad);
    // "GRAMOS" or "CC" when the unit has a row in that measure (GRAMOS first), else "UNIDAD".
    QString Fundamental(const QString& unidad);

    static void RegistrarServiciosCarga();
};
