#pragma once
// The bill totals of the order screen as a computation over the order's lines: the
// discount, the base and tax of every tax name, the withholdings of a "COMUN" customer,
// the total, and the tip (or, for a delivery, the delivery charge). The screen writes
// the rows into its totals grid with the money format.
//
// Lines are grouped by tax name after sorting them as the grid's generic ascending sort
// does (numbers by value before texts, texts without case, empty first, stable); a new
// group starts whenever the name differs exactly (case-sensitive). When the first group's
// name is empty no base or tax row is shown. Withholdings start at a base (total less
// taxes) of 803331 and round halves to even. The tip is computed when the given tip is
// negative: Servicio percent of the base, through Utilidades::RedondearValor.

#include <QList>
#include <QString>

namespace TotalesCuenta {

struct Linea {
    double Valor = 0;
    double ImpuestoValor = 0;
    QString ImpuestoNombre;
};

struct Entrada {
    double PorcentajeDescuento = 0;
    QString regimen;          // customer's regime
    double PorcentajeRteFte = 0;  // fractions: 0.025 = 2.5 %
    double PorcentajeIca = 0;
    double Propina = -1;      // negative: compute the suggested tip
    bool Domicilio = false;   // delivery: the delivery charge takes the tip's place
    bool Mostrador = false;   // the table's label matches "*MOSTRADO*"
    bool PropinaActiva = false;   // "Propina"
    int Servicio = 0;             // tip percentage
    double ValorDomicilio = 0;
    bool PropinaMostrador = false;  // "Propina Mostrador" is "True"
    int CantidadGroupon = 0;
    double PropinaGrouponUnidad = 0;
};

struct Fila {
    QString etiqueta;
    double valor = 0;
};

struct Resultado {
    QList<Fila> filas;
    double ValorCuenta = 0;
    double ValorPropina = 0;
    double ValorDescuento = 0;
};

// The minimum base (total less taxes) at which withholdings apply.
inline constexpr double kBaseRetencion = 803331;

Resultado Calcular(const QList<Linea>& lineas, const Entrada& e);

}  // namespace TotalesCuenta
