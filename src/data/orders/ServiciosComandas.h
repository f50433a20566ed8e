#pragma once
// What the order store tells the screens and the monitor besides its rows: whether a kind
// of account gets its kitchen ticket when posted, why the ticket that followed the last
// posting on this station did not print, and the monitor's sweep of waiting ticket marks.
// Defined with the posting (DAO_ComandasRegistro.cpp) and the monitor's reads
// (DAO_ComandasMonitor.cpp).

#include <QSet>
#include <QString>
#include <QStringList>

namespace ServiciosComandas {

// Whether posting on this kind of account asks for its kitchen ticket: a dining table
// when "Imprimir Comanda" is "Impresora", a counter sale when "Imprimir Comanda
// Mostrador" is on and "Comanda solo mostrador" off, a delivery always, a waiting-list
// account never. An id that is no account raises.
bool PideComanda(const QString& mesa);

// Why the kitchen ticket of the last posting made on this station (DAO_Comandas::
// setCuentaMesa) did not print; empty when it printed, was not asked for, or waits for a
// caller's commit. The posting stands either way and its lines keep their mark "X".
QString FalloUltimaComanda();

// The tables having lines marked "X" (one empty element when none), and then every such
// mark cleared, in one transaction.
QStringList PendienteImprimirCuenta();

}  // namespace ServiciosComandas
