#pragma once
// The "Cuadre de Caja": the money movements of one business day walked section by
// section, first cash ("Efectivo"), then cards and banks ("Tarjetas y Bancos"), each
// block ending in its running balance ("Nuevo Saldo"); then the day's debit and credit
// notes of third parties and a closing line. Only reads.
//
// Hoy builds the open day from the day tables (COMANDAS, COMANCYG) and the account ledger
// CXPG; Historico builds a closed day from the movement ledger CONGEN, the opening cash and
// closing balance the close recorded in RVENT, and CXPG. A day never closed gives the
// empty document: every header, no amounts.
//
// Each row is the tab-separated text of the grid's four columns ("Concepto", "Ingresos",
// "Egresos", "Total") and its kind; the screen styles the rows by kind. Amounts are whole
// numbers (halves to even) shown with the regional grouping, empty for zero. Money in
// other means than "Efectivo" and "Tarjeta" shows in neither block. Under the "Comun"
// regime the sales are the taxed lines of each kind, and a bill paid in several means
// ("Mixto") counts the money received in each; delivery charges count with the tips. So
// the cash block's "Nuevo Saldo" is the cash in the till, as the cash screen's balance
// and the close printout give it. Sums are kept in 64
// bits. Taxable bases and amounts are read as numbers; a value that is not a number counts
// 0. Database errors reach the caller as vb::Error.

#include <QDate>
#include <QList>
#include <QString>

struct FilaCuadre {
    enum Tipo {
        Encabezado,  // "Concepto", "Ingresos", "Egresos", "Total"
        Titulo,      // block title
        Seccion,     // opening row, section header, subtotal, "Nuevo Saldo"
        Impuestos,   // the "Impuestos" header and its subtotal
        Detalle,     // one source record (kept in the grid, hidden until opened)
        Nota,        // a debit or credit note
        Cierre,      // "Fin del Movimiento "
    };
    QString texto;
    Tipo tipo = Detalle;
    bool efectivo = false;  // the row belongs to the cash block
};

namespace CuadreCaja {

// The open day; fechaCuadre is the business date (it filters the taxed sales, the notes
// and names the day in the closing row).
QList<FilaCuadre> Hoy(const QDate& fechaCuadre);
// A closed day.
QList<FilaCuadre> Historico(const QDate& fechaCuadre);

// "###,###,###,###" of a whole amount: regional grouping, empty for 0.
QString TextoMonto(qint64 valor);

}  // namespace CuadreCaja
