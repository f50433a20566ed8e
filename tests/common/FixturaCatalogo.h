#pragma once
// Rows of the catalogue and stock tables for data tests: a supply, a product, a recipe
// line, a category. Only the columns a case cares about are arguments; the rest take
// the values a new row would have.

#include "TestDb.h"
#include "foundation/Variables.h"

#include <QString>
#include <QVariant>

namespace fixtura {

// A supply. `inventario` 0 means not kept in stock.
inline void insumo(TestDb& db, const QString& codigo, const QString& nombre, double cantidad = 1, double costo = 0,
                   int inventario = 1, const QVariant& medida = QStringLiteral("GRAMOS"),
                   const QString& categoria = QStringLiteral("Materia Prima"), const QVariant& padre = QVariant())
{
    db.exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, tipo, Inventario, medida, cantidad, Categoria, Padre, "
                           "EsProducto, UInvF, UInvC, Costo, CostoEstimado) "
                           "VALUES (?, ?, 'PEPS', ?, ?, ?, ?, ?, 0, '2001-01-01', 0, ?, 0)"),
            {codigo, nombre, inventario, medida, cantidad, categoria, padre.isNull() ? QVariant(codigo) : padre, costo});
}

// A product row (no supply row: add one with insumo when the case needs it).
inline void producto(TestDb& db, const QString& codigo, const QString& nombre, double precio, int impx = 1,
                     const QString& categoria = QStringLiteral("PLATOS"), const QString& negocio = QStringLiteral("COCINA"))
{
    db.exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, PrecioUnidad, ImpX, "
                           "ImpVr, Bloquear, Actualiza) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 'X')"),
            {codigo, nombre, categoria, negocio, precio, impx});
}

// A recipe line of `tipo` ("FIJO" unless said).
inline void linea(TestDb& db, const QString& producto, const QString& insumo, double cantidad,
                  const QString& tipo = QStringLiteral("FIJO"), const QString& medida = QStringLiteral("GRAMOS"))
{
    db.exec(QStringLiteral("INSERT INTO RZS (IdProducto, IdInsumo, producto, insumo, medida, cantidad, tipo, Actualiza) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 'X')"),
            {producto, insumo, QStringLiteral("P") + producto, QStringLiteral("I") + insumo, medida, cantidad, tipo});
}

inline void categoria(TestDb& db, const QString& codigo, const QString& nombre)
{
    db.exec(QStringLiteral("INSERT INTO PUAB (Codigo, Nombre) VALUES (?, ?)"), {codigo, nombre});
}

// The number of rows a query counts.
inline int cuenta(const QString& sql, const QVariantList& valores = {})
{
    Recordset rs = Conexion().Consultar(sql, valores);
    return rs.Fields(0).Value().toInt();
}

}  // namespace fixtura
