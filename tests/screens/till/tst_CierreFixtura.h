/*
 * Fills a test database with one known business day and reads figures back from it. Each row
 * writer builds a column map for its own table and hands it to Fila, the single place where the
 * INSERT is put together. Preparar sets the date, the control rows and three products, and Dia
 * then adds the day's rows through the writers; both must get the same date, or the rows fall
 * outside the open day. Numero and Pesos read single figures through the shared connection, and
 * Interfaz stands in for the operator while a close runs.
 */
#pragma once
// A business day ready to close: two tables paid in cash and by card, one mixed bill, a
// counter sale, a courtesy, a discount, a purchase, a cash transfer, a supplier payment,
// a deleted line, stock movements; the business date and counters in the control rows.

#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include "ColumnaNumero.h"
#include "TestDb.h"
#include "screens/till/CierreDiario.h"
#include "foundation/Variables.h"
#include "platform/ado/Recordset.h"

namespace fixtura_cierre {

// The map hands out keys() and values() in the same key order, so the nth placeholder gets the
// value of the nth column. The table and column names go into the SQL text as they are and only
// the values are bound, so names must come from code. An empty map gives an INSERT with no
// columns.
inline void Fila(TestDb& db, const QString& tabla, const QVariantMap& columnas)
{
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabla, columnas.keys().join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
            columnas.values());
}

// Takes the first column of the first row. No row gives 0, the same as a stored zero, so a check
// against 0 cannot tell the two apart.
inline double Numero(const QString& sql, const QVariantList& v = {})
{
    Recordset rs = Conexion().Consultar(sql, v);
    return rs.Eof() ? 0 : rs.Fields(0).Value().toDouble();
}

// Rounds to whole pesos so that sums kept as doubles can be compared exactly: 64799.9999 reads as
// 64800.
inline qint64 Pesos(const QString& sql, const QVariantList& v = {})
{
    return qRound64(Numero(sql, v));
}

// A sales line of invoice `factura` settled in `especie`.
inline void Venta(TestDb& db, const QDate& d, const QString& mesa, qint32 factura, const QString& codigo,
                  const QString& nombre, double cantidad, double valor, const QString& especie,
                  const QVariant& base = QVariant(), const QString& comensales = QString())
{
    // The price already includes 8% tax, so the tax is 8/108 of it, rounded to whole pesos: 54000
    // gives 4000 and leaves a base of 50000. `valor` is the total of the line, not the unit price,
    // and the quantity is stored negative. A valid `base` replaces the computed one, while the tax
    // stays as computed here.
    const double impuesto = qRound64(valor * 8.0 / 108.0);
    Fila(db, QStringLiteral("COMANDAS"),
         {{QStringLiteral("IdMesa"), mesa},
          {QStringLiteral("NombreProducto"), nombre},
          {QStringLiteral("CodigoAB"), codigo},
          {QStringLiteral("Cantidad"), -cantidad},
          {QStringLiteral("Valor"), valor},
          {QStringLiteral("BImp"), base.isValid() ? EnColumnaNumero(base) : QVariant(valor - impuesto)},
          {QStringLiteral("ImpVr"), impuesto},
          {QStringLiteral("Impx"), QStringLiteral("IMPOCONSUMO")},
          {QStringLiteral("Fecha"), d},
          {QStringLiteral("Hora"), QStringLiteral("20:15:00")},
          {QStringLiteral("Mesero"), QStringLiteral("ANA")},
          {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
          {QStringLiteral("Concepto"), QStringLiteral("Ventas")},
          {QStringLiteral("Especie"), especie},
          {QStringLiteral("IdFactura"), factura},
          {QStringLiteral("Negocio"), QStringLiteral("COCINA")},
          {QStringLiteral("Detalle2"), comensales},
          {QStringLiteral("Tercero"), QStringLiteral("0")}});
}

// A payment row: the money received, stored negative.
inline void Pago(TestDb& db, const QDate& d, qint32 factura, double valor, const QString& medio,
                 const QString& nombre = QStringLiteral("Valor recibido ventas"))
{
    Fila(db, QStringLiteral("COMANDAS"),
         {{QStringLiteral("IdMesa"), QStringLiteral("0")},
          {QStringLiteral("NombreProducto"), nombre},
          {QStringLiteral("Cantidad"), 1.0},
          {QStringLiteral("Valor"), -valor},
          {QStringLiteral("Fecha"), d},
          {QStringLiteral("Hora"), QStringLiteral("21:00:00")},
          {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
          {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")},
          {QStringLiteral("Especie"), medio},
          {QStringLiteral("Detalle"), medio},
          {QStringLiteral("IdFactura"), factura},
          {QStringLiteral("Tercero"), QStringLiteral("0")}});
}

// A till-ledger row.
inline void Caja(TestDb& db, const QDate& d, const QString& concepto, const QString& nombre, double valor,
                 const QString& especie, const QString& factura,
                 const QString& codigoC = QStringLiteral("519595001"))
{
    // Unlike a payment row, the value keeps the sign the caller gives: a purchase goes in as 8000
    // and a supplier payment as -12000. The invoice is text here, so a supplier's number such as
    // F-77 fits.
    Fila(db, QStringLiteral("COMANCYG"),
         {{QStringLiteral("IdMesa"), QStringLiteral("0")},
          {QStringLiteral("NombreProducto"), nombre},
          {QStringLiteral("Cantidad"), 1.0},
          {QStringLiteral("Valor"), valor},
          {QStringLiteral("Fecha"), d},
          {QStringLiteral("Hora"), QStringLiteral("18:00:00")},
          {QStringLiteral("Mesero"), QStringLiteral("CAJERO")},
          {QStringLiteral("Especie"), especie},
          {QStringLiteral("Detalle"), especie},
          {QStringLiteral("Concepto"), concepto},
          {QStringLiteral("IdFactura"), factura},
          {QStringLiteral("ImpVr"), 0.0},
          {QStringLiteral("ImpX"), QStringLiteral("0")},
          {QStringLiteral("CodigoC"), codigoC},
          {QStringLiteral("CodigoAB"), QStringLiteral("0")},
          {QStringLiteral("Tercero"), QStringLiteral("0")}});
}

// The deleted line goes to its own table and adds nothing to the sales rows. Quantity and value
// are stored as given, without the sign change that Venta makes.
inline void Borrada(TestDb& db, const QDate& d, const QString& nombre, double cantidad, double valor)
{
    Fila(db, QStringLiteral("CORRECCIONES"),
         {{QStringLiteral("Fecha"), d},
          {QStringLiteral("Hora"), QStringLiteral("19:30:00")},
          {QStringLiteral("NombreProducto"), nombre},
          {QStringLiteral("Cantidad"), cantidad},
          {QStringLiteral("Valor"), valor},
          {QStringLiteral("Concepto"), QStringLiteral("Comanda Borrada")},
          {QStringLiteral("Estado"), QStringLiteral("Borrado")}});
}

// The quantity keeps its sign, so stock used by a sale is passed as a negative number. The cost is
// 100 in each row, which keeps expected amounts easy to work out: -2 units come to -200.
inline void Movimiento(TestDb& db, const QDate& d, const QString& codigo, double cantidad)
{
    Fila(db, QStringLiteral("movinvhoy"),
         {{QStringLiteral("Codigo"), codigo},
          {QStringLiteral("Nombre"), QStringLiteral("Insumo ") + codigo},
          {QStringLiteral("Concepto"), QStringLiteral("Venta")},
          {QStringLiteral("Hora"), QStringLiteral("20:00:00")},
          {QStringLiteral("Fecha"), d},
          {QStringLiteral("Cantidad"), cantidad},
          {QStringLiteral("Costo"), 100.0},
          {QStringLiteral("Usuario"), QStringLiteral("ANA")}});
}

// The catalogue, the control rows and the business date; the optional modules off
// except the journal.
inline void FijarFecha(TestDb& db, const QDate& d)
{
    // The date lives in two globals, as a date and as day-first text, and in the control rows of
    // two tables. All of them are set together here, because code that reads one and code that
    // reads another must see the same day.
    gFechaTrabajo = d;
    gFechaTrabajoTexto = d.toString(QStringLiteral("dd/MM/yyyy"));
    // An UPDATE changes nothing when no row matches, so the control rows must already be in the
    // new database. The last invoice number set here, 9, is above the 1 to 4 that Dia uses.
    db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ?, Valor = 100000, Cantidad = 7, IdFactura = 9 "
                           "WHERE NombreProducto = 'Registro de Control'"),
            {d});
    db.exec(QStringLiteral("UPDATE COMANCYG SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"),
            {d});
}

// Reads the date back from the database, not from the globals, so a test can see whether the
// stored day has moved. The control row must exist, since there is no check for an empty result.
inline QDate FechaControl()
{
    return Conexion()
        .Consultar(QStringLiteral("SELECT Fecha FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"))
        .Fields(0)
        .Value()
        .toDate();
}

inline void Preparar(TestDb& db, const QDate& d)
{
    gRegimen = QStringLiteral("Comun");
    FijarFecha(db, d);
    db.exec(
        QStringLiteral("UPDATE FUNCIONES SET Activa = 0 WHERE Entidad IN ('Inventarios', 'Acompañamientos', "
                       "'Recetas', 'Proveedores', 'Compras y Gastos')"));
    // Dia charges these unit prices times the quantity: 2 Bandeja at 27000 make its 54000 line,
    // and 3 Postre at 10800 make 32400. A price changed here has to be changed there too.
    db.exec(QStringLiteral(
        "INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, PrecioUnidad, ImpX, ImpVr, "
        "Bloquear, Actualiza) VALUES ('P1', 'Bandeja', 'PLATOS', 'COCINA', 27000, 1, 0, 0, 'X'), ('P2', "
        "'Limonada', 'BEBIDAS', 'BAR', 5400, 1, 0, 0, 'X'), ('P3', 'Postre', 'POSTRES', 'COCINA', 10800, 1, "
        "0, 0, 'X')"));
}

// The day's rows.
inline void Dia(TestDb& db, const QDate& d)
{
    // Table 1 in cash, table 2 by card, table 3 mixed, a counter sale by card.
    Venta(db, d, QStringLiteral("1"), 1, QStringLiteral("P1"), QStringLiteral("Bandeja"), 2, 54000,
          QStringLiteral("Efectivo"), QVariant(), QStringLiteral("4"));
    // Second line of invoice 1. The diners are given only on the first line, so the table's 4
    // guests are written once.
    Venta(db, d, QStringLiteral("1"), 1, QStringLiteral("P2"), QStringLiteral("Limonada"), 2, 10800,
          QStringLiteral("Efectivo"));
    // One payment covers both lines of the invoice: 54000 + 10800 = 64800.
    Pago(db, d, 1, 64800, QStringLiteral("Efectivo"));
    Venta(db, d, QStringLiteral("2"), 2, QStringLiteral("P1"), QStringLiteral("Bandeja"), 1, 27000,
          QStringLiteral("Tarjeta"), QVariant(), QStringLiteral("x"));
    Pago(db, d, 2, 27000, QStringLiteral("Tarjeta"));
    // The tip is a second payment row under another name, so card receipts for invoice 2 are 30000
    // against a sale of 27000. Over the whole day, payments come to 132600: 129600 of invoiced
    // sales plus this 3000.
    Pago(db, d, 2, 3000, QStringLiteral("Tarjeta"), QStringLiteral("Valor recibido propinas"));
    // A base stored as text counts no base.
    Venta(db, d, QStringLiteral("3"), 3, QStringLiteral("P3"), QStringLiteral("Postre"), 3, 32400,
          QStringLiteral("Mixto"), QStringLiteral("n/a"), QStringLiteral("2"));
    // The sale line says only Mixto; the split is in the payment rows, 20000 in cash and 12400 by
    // card, which add up to its 32400.
    Pago(db, d, 3, 20000, QStringLiteral("Efectivo"));
    Pago(db, d, 3, 12400, QStringLiteral("Tarjeta"));
    Venta(db, d, QStringLiteral("MOSTRADOR"), 4, QStringLiteral("P2"), QStringLiteral("Limonada"), 1, 5400,
          QStringLiteral("Tarjeta"));
    Pago(db, d, 4, 5400, QStringLiteral("Tarjeta"));
    // The courtesy has invoice 0 and no payment row. Summing all sales lines therefore gives
    // 140400, which is 10800 more than the invoiced 129600.
    Venta(db, d, QStringLiteral("5"), 0, QStringLiteral("P3"), QStringLiteral("Postre"), 1, 10800,
          QStringLiteral("Cortesia"));
    // Discount of invoice 1, a purchase in cash, a transfer into the till, a supplier payment.
    Caja(db, d, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuento 10%"), 6480,
         QStringLiteral("Efectivo"), QStringLiteral("1"));
    Caja(db, d, QStringLiteral("Compras y Gastos"), QStringLiteral("Hielo"), 8000, QStringLiteral("Efectivo"),
         QStringLiteral("F-77"));
    Caja(db, d, QStringLiteral("Traslado Efectivo"), QStringLiteral("Base"), 50000,
         QStringLiteral("Efectivo"), QStringLiteral("0"), QStringLiteral("110505001"));
    Caja(db, d, QStringLiteral("Pago Proveedores"), QStringLiteral("Pago Lacteos"), -12000,
         QStringLiteral("Efectivo"), QStringLiteral("0"));
    Borrada(db, d, QStringLiteral("Limonada"), 1, 5400);
    // Two movements of the same code, so anything that groups by code should reach -3 for 1001 and
    // -5 for 1002.
    Movimiento(db, d, QStringLiteral("1001"), -2);
    Movimiento(db, d, QStringLiteral("1001"), -1);
    Movimiento(db, d, QStringLiteral("1002"), -5);
}

// A close that answers yes and keeps what it was told.
struct Interfaz {
    QStringList pasos;
    QStringList preguntas;
    QStringList avisos;
    // Read each time a question is asked, so a test can set it to false before the close, or
    // change it from `enPaso` while the close runs.
    bool respuesta = true;
    std::function<void(const QString&)> enPaso;

    // The callbacks hold a pointer to this object, so it must outlive the returned value and must
    // not be moved while the close is using it.
    InterfazCierre ui()
    {
        return InterfazCierre{[this](const QString& p) {
                                  pasos << p;
                                  // The step is recorded before the hook runs, so the hook already
                                  // finds it in `pasos`. The hook is optional, and calling an
                                  // empty std::function would throw.
                                  if (enPaso) enPaso(p);
                              },
                              [this](const QString& q) {
                                  preguntas << q;
                                  return respuesta;
                              },
                              [this](const QString& m) { avisos << m; }};
    }
};

}  // namespace fixtura_cierre
