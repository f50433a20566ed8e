#pragma once
// What the stock screens compute from the data classes' lists, kept apart from the
// widgets: the count groups with their numbers, the balance of a supply on the open day
// and at the close of a past date, and the three number forms of the balance views.

#include "data/inventory/DAO_Inventar.h"
#include "foundation/TipoInsumo.h"
#include "platform/ado/Recordset.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

// A count group: its number (the n of its settings row "Inventario<n>") and its name.
struct GrupoConteo {
    qint16 numero = 0;
    QString nombre;
};

// The count groups in the order of their numbers; rows whose key does not end in a number
// are no groups.
QList<GrupoConteo> GruposConteo();

// One supply's figures on the open day.
struct SaldoDia {
    double venta = 0;        // sales, always leaving stock
    double compra = 0;       // purchases as delivered
    double movimientos = 0;  // the day's signed movements
    double produccion = 0;   // open production (negative: consumed)
    double inicial = 0;      // the count of the day before, else the last close's balance
    double saldo = 0;
};

// The day's lists summed per code once, so that each supply is a look-up.
class SumasDia {
public:
    SumasDia(const QList<TipoInsumo>& ventas, const QList<TipoInsumo>& compras,
             const QList<TipoInsumo>& movimientos, const QList<TipoInsumo>& produccion);
    // `ayer` is the business date minus one day.
    SaldoDia De(const TipoInsumo& insumo, const QDate& ayer) const;
    // The same for a supply read with its own day's figures: the lists add to them.
    SaldoDia De(const TipoSaldoDia& insumo, const QDate& ayer) const;

private:
    QHash<QString, double> m_venta, m_compra, m_movimientos, m_produccion;
};

// One supply's balance at the close of a past date, from its history rows (Fecha, Codigo,
// Concepto, Cantidad): the last count before the date and what moved after it.
struct SaldoCierre {
    QDate fechaConteo{2001, 1, 1};
    double conteo = 0;
    double venta = 0;
    double compra = 0;
    double otros = 0;
    double saldo = 0;
};
SaldoCierre CalcularSaldoCierre(ado::Recordset& historia, const QString& codigo);

// Number forms of the balance views (regional separators):
// A: 4 decimals when 0 < |x| < 1, else 2; B: 4 when |x| < 1, else 2;
// C: 4 when |x| < 1, else the regional default.
QString FormaA(double x);
QString FormaB(double x);
QString FormaC(double x);
