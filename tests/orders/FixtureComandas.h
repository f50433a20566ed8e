/*
 * Puts rows straight into COMANDAS and PRODUCTOS and reads single values back, so that a test can
 * set up and check the order store. A test changes just the fields of a LineaFixture that matter
 * to it, passes it to InsertarLinea and can use the returned id in a query given to Valor. All of
 * it goes through Conexion(), which must be open first.
 */
#pragma once
// Rows the order-store tests start from.

#include <QString>
#include <QVariant>

#include "foundation/Variables.h"

struct LineaFixture {
    QString mesa = QStringLiteral("7");
    QString codigo = QStringLiteral("101");
    QString nombre = QStringLiteral("Sopa");
    double cantidad = -1;
    double valor = 1000;
    QString imprM = QStringLiteral("X");
    int minuto = 900;  // entry minute of the business day (15:00)
    QString estado = QStringLiteral("Pendiente");
    QString concepto = QStringLiteral("Ventas");
    qint32 idFactura = 0;
    QString ok = QStringLiteral("0");
    QString negocio = QStringLiteral("COCINA");
};

inline qint32 InsertarLinea(const LineaFixture& l)
{
    // Hora is fixed in the SQL: another minuto changes IdProducto but not the 15:00:00.
    return qint32(Conexion().Insertar(
        QStringLiteral(
            "INSERT INTO COMANDAS (IdMesa, CodigoAB, NombreProducto, Cantidad, Valor, ImprM, IdProducto, "
            "Estado, Concepto, IdFactura, Ok, Negocio, Fecha, Hora, Mesero) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2026-12-12', '15:00:00', 'LUIS')"),
        {l.mesa, l.codigo, l.nombre, l.cantidad, l.valor, l.imprM, l.minuto, l.estado, l.concepto,
         l.idFactura, l.ok, l.negocio}));
}

inline void InsertarProducto(const QString& codigo, const QString& nombre, const QString& negocio,
                             double precio = 1000)
{
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Negocio, PrecioUnidad) "
                       "VALUES (?, ?, ?, ?)"),
        {codigo, nombre, negocio, precio});
}

inline QVariant Valor(const QString& sql, const QVariantList& valores = {})
{
    Recordset rs = Conexion().Consultar(sql, valores);
    // No row gives an invalid QVariant.
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}
