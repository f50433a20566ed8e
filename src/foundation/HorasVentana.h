#pragma once
// The hours of the discount windows: the happy hour's "Hora Feliz Rango" ("HH:00:00**HH:00:00")
// and day rows ("HH**HH"), and an agreement's day rows ("HH**HH"). Each is a whole hour of the
// 24-hour clock; the discount compares the lines' "HH:mm:ss" with the window as text, so an
// hour counts only when written with two digits ("5:00:00" sorts after "23:00:00").

#include <QString>

namespace HorasVentana {

// The hour a box's text gives: digits only (blanks around them allowed), 0 to 23; -1 for any
// other text, an empty one included.
int Hora(const QString& digitos);

// The hour of a stored half of a window: the text before its first ":" ("5", "05",
// "5:00:00", "05:00:00"), read as Hora reads a box; -1 when it holds no such hour.
int HoraGuardada(const QString& mitad);

// The hour as two digits: 5 gives "05".
QString DosDigitos(int hora);

// The time at which a window's hour starts, as the lines' times are written: 5 gives "05:00:00".
QString Tiempo(int hora);

}  // namespace HorasVentana
