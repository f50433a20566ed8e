#pragma once
// The figures of the open day's cash account as a cash hand-over reads them, handed to
// the partial close printout: the products sold, the purchases paid from the till and
// the balance lines. Read inside the hand-over's transaction, printed after its commit,
// so the ticket shows exactly what the hand-over recorded.

#include <QList>
#include <QString>

struct LineaCierreParcial {
    double cantidad = 0;
    QString nombre;
    double valor = 0;
};

struct CifrasCierreParcial {
    QList<LineaCierreParcial> ventas;   // one per product sold, by name
    QList<LineaCierreParcial> compras;  // one per paid purchase or expense row
    double saldoInicial = 0;
    double ventasEfectivo = 0;
    double ventasTarjeta = 0;
    double ventasPorFacturar = 0;
    double propinaEfectivo = 0;
    double propinaTarjeta = 0;
    double comprasEfectivo = 0;
    double comprasTarjeta = 0;  // every purchase and expense less the cash ones
    double traslados = 0;
    double pagoProveedoresEfectivo = 0;
    double pagoProveedoresTarjeta = 0;
    // The cash the till should hold, as the cash-register screen shows it.
    double saldoActual = 0;
};
