#pragma once
// Module NewVB: a substring helper and the minute of the business day.

#include <QString>
#include <QVariant>

namespace NewVB {

// Characters from position inicio (from 1) up to, not including, position fin. A fin of
// 0 becomes the length of texto first (and the caller's variable keeps it), so the last
// character is then left out. "" unless 1 <= inicio < fin.
QString SubCadena(const QString& texto, int inicio, int& fin);
QString SubCadena(const QString& texto, int inicio, int&& fin = 0);

// Minutes since midnight of the business day, which starts at 05:00: 05:00 gives 300,
// 00:00 gives 1440, 04:59 gives 1739. An empty text (or no value) means now; a text that
// is not a time raises a type mismatch.
double MinutosDia(const QVariant& hora = QVariant());

}  // namespace NewVB
