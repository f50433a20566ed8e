/*
 * Books a returned product inside one transaction: the stock movement first, then a voucher number
 * that is drawn, logged and handed back as the result.
 */
#include "RegistroDevolucion.h"

#include "data/audit/DAO_Correcciones.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/inventory/DAO_MovInv.h"

qint32 RegistroDevolucion::Registrar(const QString& nombreMostrado, double cantidad, double valor,
                                     const QString& factura)
{
    return EnTransaccion(Conexion(), [&] {
        TipoMovimiento m;
        // The returns dialog puts two spaces before a picked name. The movement gets the bare
        // name, while the voucher below keeps the text as it was passed in.
        m.Nombre = nombreMostrado.trimmed();
        m.Concepto = QStringLiteral("Devolucion");
        m.Cantidad = cantidad;
        m.Costo = valor;
        m.Detalle = QStringLiteral("Devolucion Factura No ") + factura;
        m.Control = factura;
        DAO_MovInv().RegistrarMovimiento(m, 0, QString());
        DAO_Correcciones correcciones;
        const qint32 bono = correcciones.getSiguenteBonoDevolucion();
        correcciones.registrar(nombreMostrado, QStringLiteral("Bono Devolucion"), QStringLiteral("Devoluciones"),
                               cantidad, factura, QString::number(bono));
        return bono;
    });
}
