#pragma once
// What the sign-in screen opens and asks of the subsystems built on top of it. The screen
// knows the menu's captions; the screens they open live in later libraries, which this one
// must not depend on. So each screen is wired in one place of the program (the table in
// src/app/TablaOpciones.cpp): one line per caption, giving the function that opens it.
// A caption with no opener is a screen not built yet: the menu says "Opción no disponible".
//
// Besides the menu captions, a few names stand for the other doors of the screen (the
// order screen of a terminal, the side pictures, the reservations label), and a few data
// services of later subsystems are slots filled the same way.

#include <QString>
#include <QStringList>
#include <functional>

namespace DespachoOpciones {

using Abridor = std::function<void()>;

// Doors of the sign-in screen that are not menu captions.
inline const QString kPedidoTerminal = QStringLiteral("@PedidoTerminal");  // FrmPedido on a terminal
inline const QString kRedTablet = QStringLiteral("@RedTablet");            // dlgRedTablet (picture 0)
inline const QString kSoporte = QStringLiteral("@Soporte");                // dlgSoporte (picture 1)

// Wires a caption (or door) to its opener; a later call for the same caption replaces it,
// an empty opener removes it.
void Registrar(const QString& caption, Abridor abridor);
// True when the caption has an opener.
bool Registrada(const QString& caption);
// Runs the caption's opener; false (nothing done) when it has none.
bool Abrir(const QString& caption);
// Every caption wired, in no particular order.
QStringList Registradas();
// Forgets every opener and service (tests).
void Limpiar();

// ---- data services of later subsystems (empty until their library wires them) ----
// DAO_Productos::cantidadProductosRegistrados: products other than the "*" placeholder;
// -1 when they could not be counted (the count has already told the user why).
inline std::function<int()> cantidadProductosRegistrados;
// DAO_Comandas::totalVentas(""): the open day's sales.
inline std::function<double()> totalVentasDia;
// DAO_Reservas::getDetalleHoy: the text of today's reservations.
inline std::function<QString()> detalleReservasHoy;

}  // namespace DespachoOpciones
