#pragma once
// The arithmetic of the account screens of third parties, apart from their widgets: the
// settled rows grouped by payment date, the time between an entry and an exit of the
// attendance list, the days a debtor is overdue, and the balance's colour and caption.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "data/purchasing/DAO_CxPg.h"

class FlexGridReport;
class TextSearch;

namespace CalculosCxPg {

inline constexpr quint32 kVerde = 0x00FF00;     // RGB(0,255,0)
inline constexpr quint32 kPlata = 0xC0C0C0;     // RGB(192,192,192)
inline constexpr quint32 kRojo = 0x0000FF;      // RGB(255,0,0)
inline constexpr quint32 kVerdeClaro = 8454016; // RGB(128,255,128)
inline constexpr quint32 kAmarillo = 0x00FFFF;  // RGB(255,255,0)

// One settled ledger row as the payments list reads it (texts as the row set gives them).
struct FilaCerrada {
    QDate fecha;
    QString concepto;
    QString valores;  // the amount as a currency text
    QDate fechaPago;
};

// One line of the payments list: four cells and the colour of its cells (0 for a total
// line, which is not painted).
struct LineaPago {
    QStringList celdas;
    quint32 color = 0;
    bool total = false;
};

// The settled rows (ordered by date) newest first, grouped by payment date: each group in
// one colour (green, then silver, alternating), closed by a total line with the group's
// sum and the business date.
QList<LineaPago> AgruparPagos(const QList<FilaCerrada>& filas, const QString& fechaTrabajo);

// "H:mm" between an entry and an exit written "HH:mm:ss" or "H:mm:ss" (hours before 6
// count as the next day); "---" when either is missing.
QString Permanencia(const QString& entrada, const QString& salida);

// Calendar days from the payment date to the business date; 0 when not after it or when
// the payment date cannot be read.
qint32 DiasMora(const QString& fechaPago, const QDate& fechaTrabajo);

// The sign of a balance in whole minor units: -1, 0 or 1.
int Signo(double valor);

// "###,###,###" of a currency or number text; the text itself when it is not a number.
QString FormatoMiles(const QString& texto);

// The search box over third parties of the account screens: users first, then the rest,
// coloured by kind.
void ConfigurarBusquedaTerceros(TextSearch* caja);

// The debtors view: header "id", "Nombre", "Documento", "Valor", "Fecha Pago",
// "Días de Mora" and one row per debtor (element 0 counts only when it has a name).
void LlenarDeudores(FlexGridReport* grid, const QList<TipoPagoCxPg>& deudores, const QDate& fechaTrabajo);

}  // namespace CalculosCxPg
