#pragma once
// The address of a database server as a station file writes it (a connection URI).

#include <QString>

namespace ado {

// What is wrong with the address `uri` as written, in Spanish ("" when nothing is): a
// password that holds "/" or "@" as they are, which the client library reads as pieces of
// the address (a server, a port, a database) and so never reaches the server as written.
QString FaltaDeDireccion(const QString& uri);

}  // namespace ado
