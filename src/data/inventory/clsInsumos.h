#pragma once
// One supply as an object a list or a screen can hold: identity, a few stock figures,
// four cost figures and seven traceability flags. A plain value with a read and a write
// accessor per property; it runs no query and changes nothing by itself. A new object
// holds empty texts, zeros, null dates and false flags.

#include <QDate>
#include <QString>

#define TEBRIN_PROPIEDAD(Tipo, nombre, inicial)             \
public:                                                     \
    Tipo nombre() const { return m_##nombre; }              \
    void set_##nombre(const Tipo& valor) { m_##nombre = valor; } \
                                                            \
private:                                                    \
    Tipo m_##nombre = inicial;

class clsInsumos {
    TEBRIN_PROPIEDAD(QString, Codigo, {})
    TEBRIN_PROPIEDAD(QString, Nombre, {})
    TEBRIN_PROPIEDAD(qint16, Inventario, 0)
    TEBRIN_PROPIEDAD(QString, tipo, {})
    TEBRIN_PROPIEDAD(QString, Categoria, {})
    TEBRIN_PROPIEDAD(QString, Empaque, {})
    TEBRIN_PROPIEDAD(QString, Padre, {})
    TEBRIN_PROPIEDAD(QString, medida, {})
    TEBRIN_PROPIEDAD(double, cantidad, 0)
    TEBRIN_PROPIEDAD(double, Stock, 0)
    TEBRIN_PROPIEDAD(double, StockMx, 0)
    TEBRIN_PROPIEDAD(double, Standar, 0)
    TEBRIN_PROPIEDAD(QDate, FechaCosto, {})
    TEBRIN_PROPIEDAD(QString, TipoCosto, {})
    TEBRIN_PROPIEDAD(QString, proveedor, {})
    TEBRIN_PROPIEDAD(QDate, UInvF, {})
    TEBRIN_PROPIEDAD(double, UInvC, 0)
    TEBRIN_PROPIEDAD(double, CostoEstimado, 0)
    TEBRIN_PROPIEDAD(double, CostoUEPS, 0)
    TEBRIN_PROPIEDAD(double, CostoP, 0)
    TEBRIN_PROPIEDAD(double, CostoPEPS, 0)
    TEBRIN_PROPIEDAD(bool, trazabilidadCompras, false)
    TEBRIN_PROPIEDAD(bool, trazabilidadVenta, false)
    TEBRIN_PROPIEDAD(bool, trazabilidadMovimiento, false)
    TEBRIN_PROPIEDAD(bool, trazabilidadReceta, false)
    TEBRIN_PROPIEDAD(bool, trazabilidadRegistroInventario, false)
    TEBRIN_PROPIEDAD(bool, trazabilidadProducido, false)
    TEBRIN_PROPIEDAD(bool, trazabilidadComponenteDeProducto, false)
};

#undef TEBRIN_PROPIEDAD
