#pragma once
// The records in which bills and lists leave the order store: one bill (TipoFactura),
// one row of a list read from the order store (TipoComanda), one tax line
// (TipoImpuesto) and one payment (TipoPagoFactura). Plain values copied whole on
// assignment, arrays included; each reader says which fields it fills and leaves the
// others empty or 0.

#include <QList>
#include <QString>

#include "TipoTercero.h"

struct TipoComanda {
    qint32 id = 0;           // IdComanda
    QString idmesa;          // table id (delivery and counter lists: less 2000 / 1000)
    QString NombreProducto;  // product name; receipts: kind; side-item ticket: the side item
    qint32 CodigoAB = 0;     // product code as a number
    double cantidad = 0;
    double valor = 0;
    QString Hora;
    QString Mesero;
    QString especie;
    QString productoPrincipal;  // the dish a side item goes with
    QString detalle;
    QString descuento;  // the line's own discount as text
    qint16 minutosProceso = 0;
    qint16 minutosSalida = 0;
    QString Categoria;
    QString CategoriaLinea;
    QString CodigoProducto;  // product code as text
    QString ImpX;
    double ImpVr = 0;
};

struct TipoImpuesto {
    QString Impuesto;  // tax code (the lines' ImpX)
    double Total = 0;
    double Base = 0;
    double Iva = 0;
    qint16 Cantidad = 0;  // number of lines
};

struct TipoPagoFactura {
    qint32 medioPago = 0;  // position in the payment-means list, 0 = first
    QString nom;
    double val = 0;  // positive
    QString Hora;
    QString NombreProducto;  // "Valor recibido ventas" / "... propinas" / "... domicilio"
};

struct TipoFactura {
    QString idmesa;
    qint32 idFactura = 0;
    QString detalleCredito;
    bool pagada = false;
    QList<TipoComanda> lineas;      // elements 1..n, element 0 empty
    QList<TipoImpuesto> impuestos;  // elements 0..n-1
    QList<TipoPagoFactura> pagos;   // elements 0..n-1
    double valorDescuento = 0;
    double porcentajeDescuento = 0;
    double descuentoLineas = 0;
    double valorRetencion = 0;
    QString detalleDescuento;
    qint16 minutosServicio = 0;
    QString mesero;
    qint16 personas = 0;
    double porPagar = 0;
    double propina = 0;
    double valorCuenta = 0;
    double pagado = 0;
    double valorPropina = 0;
    QString fecha;
    QString hora;
    double efectivo = 0;
    double porPagarRegistrado = 0;
    double cambio = 0;
    TipoTercero cliente;
    QString detalleDomicilio;
    QString fechaLimitePago;
    qint16 cntGroupones = 0;
    qint32 tipoMesa = 0;  // 1 dining table, 0 counter, 2 delivery, 3 waiting list
};
