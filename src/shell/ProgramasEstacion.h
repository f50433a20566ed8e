#pragma once
// The companion programs of the main station ("MAESTRO"): the synchroniser, a program of
// the data folder whose name the setting "Nombre Sincronizador" gives ("SincronizadorTebrin"
// when empty), and the local web server, the program the setting "Direccion Wamp" names.
// Start-up and then the sign-in screen's timer, every 5 seconds, start whichever exists and
// does not run: neither the process this station started for it is alive nor a process
// runs from that program file (a program of the same name elsewhere, say another data
// folder's synchroniser, does not count). Programs start without a shell and without
// arguments, only as existing executable files; a synchroniser name with a folder part is
// refused.

#include <QString>

namespace ProgramasEstacion {

// The synchroniser's program file in the data folder; "" when the setting names something
// that is not a plain file name.
QString RutaSincronizador();
// The local web server's program file ("" when not set).
QString RutaServidorLocal();

// On a "MAESTRO" station (the trimmed role, exactly), starts the synchroniser and the local
// web server when their files exist and they do not run. Elsewhere nothing. Returns how
// many programs were started.
int Verificar();

}  // namespace ProgramasEstacion
