#pragma once
// The printouts the report screens ask for, as slots: the printing units that compose them
// sit on a layer the report screens do not link, so the program fills the slots when it
// starts (src/app). A slot left empty makes the screen say "Opción no disponible".

#include <QString>
#include <functional>

namespace ServiciosReportes {

// "VENTAS POR LINEA" of the open day (both dates empty) or of closed days.
inline std::function<void(const QString& fechaInicial, const QString& fechaFinal)> ventaDiaria;
// The reprint of a courtesy voucher: its number, business date, concept and time.
inline std::function<void(qint32 id, const QString& fecha, const QString& concepto, const QString& hora)>
    cuentaCortesia;

// Runs the slot, or tells the user the printout is not available.
void Imprimir(const std::function<void()>& llamada, bool lleno);

}  // namespace ServiciosReportes
