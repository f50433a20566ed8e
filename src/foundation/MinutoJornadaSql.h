#pragma once
// The till's time filter in SQL: a row counts when the minute of the business day of its
// clock time (a "HH:mm:ss" text column) is strictly after the minute of the time given.
// Both sides use the business-day clock (hours 0 to 4 count as 24 to 28, as
// NewVB::MinutosDia), so rows entered after midnight stay after the evening ones.
// "00:00:00", which callers pass for the whole day, means the day's start: every row
// counts. An empty time filters nothing. Seconds are ignored on both sides: a filter of
// 16:10:30 counts 16:11:00 and not 16:10:59.

#include <QString>
#include <QVariantList>

namespace MinutoJornadaSql {

// The minute of the business day of a "HH:mm:ss" column, as an SQL expression.
QString Expresion(const QString& columna);
// " AND <minute of columna> > ?" with its value appended to valores, or "" when the
// time filters nothing. A time that is not a time raises vb::Error 13.
QString Filtro(const QString& hora, const QString& columna, QVariantList& valores);

}  // namespace MinutoJornadaSql
