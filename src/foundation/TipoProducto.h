#pragma once
// One product of the catalogue as the order screen and the documents carry it. The
// products for sale (gProductosVenta) are a list of these, loaded once at start-up.

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <array>

struct TipoProducto {
    QString NombreProducto;
    double PrecioUnidad = 0;           // unit (base) price
    QString Negocio;                   // preparation area
    QString Categoria;
    QString CodigoAB;                  // product code
    qint16 ImpX = 0;                   // tax code
    double ImpVr = 0;                  // tax contained in the unit price
    QString Descripcion;               // name of the tax
    std::array<double, 9> Precio{};    // list prices: element i is column "Precio" & (i + 1)
    std::array<double, 9> ImpPrecio{}; // tax contained in each list price
    double PrecioBase = 0;             // the price an order line takes
    qint16 ImpXVenta = 0;
    double ImpVrVenta = 0;
    QPixmap Imagen;
    bool Bloquear = false;
    bool TieneImagen = false;
    QString CodigoBarras;
    qint32 CodigoPuab = 0;             // classification row named by the code's prefix
    QString NombrePuab;
    QStringList TiposGrupo;            // kinds of the product's accompaniment groups
};
