#pragma once
// The staff attendance of the business date as the cashier confirms it before the final
// close: the day's PROGRAM rows with a proposed mark, and the confirmation written back.
//
// Proposed mark: "Si" when the person worked at least 8 hours (whole hours of the entry
// and the leave time; a leave hour below 5 is a shift ending after midnight, so 17:00 to
// 01:30 counts 8), signed in at least twice and the row's Lugar is not "XX"; otherwise
// "No". A time that cannot be read counts 0 hours. A stored Confirmacion of exactly two
// characters replaces the proposal. The goal rows ("Meta Asignada") are not people and
// are left out.
//
// Confirmar writes every row of each listed name ("x" + notes, the mark, Dia "Cerrado";
// the confirming user's own notes end with the time of confirmation, cut to 30
// characters), and opens the next business date with a row for the confirming user when
// that date has none; all in one transaction. Texts are bound. Database errors reach the
// caller as vb::Error.

#include <QDate>
#include <QList>
#include <QString>

struct FilaAsistencia {
    QString marca;  // "Si" or "No"
    QString nombre;
    QString notas;
};

namespace AsistenciaCaja {

// Whole hours between an entry and a leave time ("HH:mm:ss" or "H:mm:ss"); 0 when either
// cannot be read.
int HorasTrabajadas(const QString& entrada, const QString& salida);
// The proposed mark of a row.
QString MarcaPropuesta(const QString& entrada, const QString& salida, const QString& lugar, int accesos,
                       const QString& confirmacion);
// The date's rows, goal rows left out, in the table's order.
QList<FilaAsistencia> Cargar(const QDate& fecha);
// Rows still unconfirmed: marked "No" with notes shorter than 5 characters.
int SinConfirmar(const QList<FilaAsistencia>& filas);
// Writes the confirmation (see the header) and returns SinConfirmar of the rows. Without
// a date (an invalid one) raises vb::Error and writes nothing.
int Confirmar(const QList<FilaAsistencia>& filas, const QDate& fecha, const QString& usuario,
              const QString& hora);

}  // namespace AsistenciaCaja
