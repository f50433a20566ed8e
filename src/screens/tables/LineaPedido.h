#pragma once
// One line of the order being worked on in the order screen, as a typed record. The
// order grid shows a formatted copy of it; the grid row carries the record's key in its
// RowData, so totals, saving and re-pricing read these values and never a formatted cell
// (a format or a locale can then never change a stored amount). Sorting and deleting
// rows keeps each record with its row.
//
// Amounts are the line's, taxes included, in pesos (Double as stored). `Cantidad` is
// positive here; the order store receives it negated.

#include <QString>
#include <array>

struct LineaPedido {
    QString Codigo;           // product code
    double Cantidad = 1;      // quantity, positive
    QString Nombre;           // product name
    double Valor = 0;         // amount of the line (quantity x unit price)
    qint32 IdComanda = 0;     // stored line id; for a new line the row it landed on
    double ImpuestoValor = 0; // tax contained in Valor
    QString ImpuestoNombre;   // name of the tax ("" when none)
    QString Mesero;           // waiter of a stored line; empty on new lines
    QString Detalle;          // note; several items separated by CR LF
    qint32 Fila = 0;          // key of the line in the order: ties side items to it
    QString Area;             // preparation area
    double Descuento = 0;     // discount of a stored line
    QString Categoria;
    double PrecioBase = 0;    // unit price
    double ImpuestoBase = 0;  // tax of one unit
    std::array<double, 9> PrecioLista{};    // unit prices of lists 1..9 (0 or less: the amount is kept)
    std::array<double, 9> ImpuestoLista{};  // tax of one unit in each list
    bool Guardada = false;    // loaded from the order store (never posted again)
};

// Number text of the grid: the plain conversion of a Double (no grouping, the regional
// decimal separator).
QString TextoNumero(double valor);
// An amount as the money format shows it, as a value: whole pesos, or cents when
// "Facturacion Decimales" is on (halves away from zero, as the format rounds).
double MontoMoneda(double valor);
