#pragma once
// The business date as every ticket prints it. The date's text is kept in the regional
// form ("12/12/2026") by the start-up load and in the stored form ("2026/12/12") once the
// day is read again from the control row: on paper it reads one way whichever station
// prints (defined in imprimir.cpp).

#include <QString>

namespace FechaTicket {

QString Texto();

}  // namespace FechaTicket
