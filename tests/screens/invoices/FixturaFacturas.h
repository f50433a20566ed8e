#pragma once
// The day the invoice tests start from: a signed-in cashier, the business date, the till
// services the bill record reads, and helpers that write an invoice's rows.

#include "FixtureComandas.h"
#include "TestDb.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"

#include <QStringList>

inline void AjustesFacturas()
{
    ServiciosCompras::RegistrarServiciosCaja();
    FijarFechaTrabajo(QDate(2026, 12, 12));
    gRegimen = QStringLiteral("Simplificado");
    gServicio = 0;
    gFacturacionDecimales = false;
    gJustificacionReversiones = false;
    gEmailReversionFacturas = false;
    gCupoCrediticioClientes = false;
    gNombreEstablecimiento = QStringLiteral("La Terraza");
    gUsuario = clsUsuario();
    gUsuario.setNombre(QStringLiteral("CAJERO"));
    gUsuario.setId(31);
}

// A settled sale line of invoice `factura` on `mesa`.
inline qint32 LineaPagada(qint32 factura, const QString& mesa, double valor, const QString& nombre = QStringLiteral("Sopa"),
                          const QString& codigo = QStringLiteral("101"))
{
    LineaFixture l;
    l.mesa = mesa;
    l.nombre = nombre;
    l.codigo = codigo;
    l.valor = valor;
    l.idFactura = factura;
    l.estado = QStringLiteral("Cancelado");
    l.imprM = QStringLiteral(" ");
    l.ok = QStringLiteral("1");
    const qint32 id = InsertarLinea(l);
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Especie = 'Efectivo' WHERE IdComanda = ?"), {id});
    return id;
}

// A payment row of the invoice, stored as the settlement stores it (negative).
inline qint32 FilaPago(qint32 factura, const QString& mesa, double valor,
                       const QString& nombre = QStringLiteral("Valor recibido ventas"))
{
    return qint32(Conexion().Insertar(
        QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Estado, Concepto, IdFactura, "
                       "Especie, Detalle, Fecha, Hora, Mesero) VALUES (?, ?, 1, ?, 'Cancelado', 'Caja Recibido', ?, "
                       "'Efectivo', 'Efectivo', '2026-12-12', '15:10:00', 'LUIS')"),
        {mesa, nombre, valor, factura}));
}

inline QStringList Textos(const QString& sql, const QVariantList& valores = {})
{
    QStringList r;
    Recordset rs = Conexion().Consultar(sql, valores);
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.Fields(0).Value().toString();
    return r;
}
