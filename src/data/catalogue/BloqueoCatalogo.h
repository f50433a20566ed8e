#pragma once
// The block marks of the catalogue: the products' own mark (PRODUCTOS.bloquear) and the
// daily hour range of a category, a settings row "BLQ <category>" whose value is
// "<from>**<to>" with two-digit hours. Each save is one transaction; texts are bound, so a
// category holding a quote is stored and read back as it is.

#include <QList>
#include <QPair>
#include <QString>

class BloqueoCatalogo {
public:
    struct Marca {
        QString Producto;  // product name, as the block grid lists it
        bool Bloqueado = false;
    };
    struct RangoCategoria {
        QString Categoria;
        QString Desde;  // "00" to "23"
        QString Hasta;
    };

    // Writes each listed product's mark, matched by name, in list order (the last of two
    // equal names wins). Products not listed keep their mark.
    void GuardarMarcas(const QList<Marca>& marcas);
    // The marks as above, and the category rows replaced whole by the given ranges.
    void Guardar(const QList<Marca>& marcas, const QList<RangoCategoria>& rangos);
    // The stored range of a category; "00", "00" when it has none or its value has no "**".
    RangoCategoria Rango(const QString& categoria);
};
