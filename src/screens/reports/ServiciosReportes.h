#pragma once
// The printouts and documents the report screens hand over to the printing and ledger
// layers. The program fills each slot at start-up (src/app/TablaOpciones.cpp) once the
// printout exists; a screen finds an empty slot when its printout is not part of the
// program: the close reprint skips it and writes a line to the log, the other buttons
// tell "Opción no disponible". Dates travel as the texts the screens show (the callees
// read them as dates).

#include <QString>
#include <QVariant>
#include <functional>

namespace ServiciosReportes {

// The cash balance sheet of a range of closed days.
inline std::function<void(const QString& fechaInicial, const QString& fechaFinal)> cuadreCajaHistorico;
// The invoice list of a range, by sale class when `agrupa`.
inline std::function<void(bool agrupa, const QString& fechaInicial, const QString& fechaFinal)> relacionFacturas;
// Sales per line of a range.
inline std::function<void(const QString& fechaInicial, const QString& fechaFinal)> ventaDiaria;
// Products sold and side items consumed of a range.
inline std::function<void(const QString& fechaInicial, const QString& fechaFinal)> ventaDiariaConAcompanamientos;
// The HTML cash report of a range, opened in the browser.
inline std::function<void(const QVariant& fecha, const QVariant& fecha2)> informeVentasHtml;
// The reprint of one recorded courtesy: its number, business date, concept and time.
inline std::function<void(qint32 id, const QString& fecha, const QString& concepto, const QString& hora)> cuentaCortesia;

// Runs the slot, or tells the user the printout is not available.
void Imprimir(const std::function<void()>& llamada, bool lleno);

}  // namespace ServiciosReportes
