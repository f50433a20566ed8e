#pragma once
// The order's value objects: one order line in memory (clsComandas), an order
// (PedidoMesa: the lines in the order of the order grid) and one occupied table as the
// floor map shows it (clsMesa). Plain values without behaviour; a new instance holds
// empty texts and zeros.

#include <QDate>
#include <QList>
#include <QString>

class clsComandas {
public:
    double descuento = 0;       // line discount amount (stored in Detalle1)
    qint32 idComandServer = 0;  // order-grid row of the line: ties side items to it
    double cantidad = 0;        // minus the quantity, as stored in Cantidad
    QString CodigoAB;           // product code
    QString idmesa;             // table id
    qint32 id = 0;              // IdComanda of a stored line
    QString NombreProducto;
    double valor = 0;       // line amount, positive
    QDate Fecha;            // business date
    QString Hora;           // "HH:mm:ss"
    QString Mesero;         // waiter's name
    QString nick;           // waiter's nick
    QString especie;        // payment kind
    QString estado;         // "Pendiente" / "Cancelado"
    QString idFactura;      // invoice number
    QString Concepto;       // kind of row
    QString ok;             // pre-bill print count
    QString despCoc;        // kitchen dispatch mark
    QString desp;           // service mark
    qint16 IdProducto = 0;  // entry minute of the business day
    QString detalle;        // preparation note
    QString Detalle1;
    QString Detalle2;
    qint16 Tdc = 0;    // minutes to kitchen dispatch
    qint16 Tdm = 0;    // minutes to service
    QString Negocio;   // preparation area
    QString ImpX;      // tax label
    double ImpVr = 0;  // tax amount contained in valor
    double BImp = 0;   // taxable base
    QString tercero;   // customer id
    QString CodigoC;   // carried, never used

    // A property that keeps no value: it always reads as empty and ignores writes.
    QString CosigoAB() const { return QString(); }
    void setCosigoAB(const QString&) {}
};

// An order: its lines in grid order. The first line carries the persons count.
using PedidoMesa = QList<clsComandas>;

class clsMesa {
public:
    QString Nombre;  // table id
    bool Ocupada = false;
    qint16 Personas = 0;
    bool Impresa = false;  // the account's pre-bill was printed at least once
    QString Mesero;        // "NN" when none is recorded
};
