#pragma once
// Module ModuleEjecutables: the outside programs of a station (the synchroniser, the local
// web server, the remote-support program). Whether one runs, starting one, and stopping
// one that this program started.
//
// Programs are started directly, never through a shell: the named file must exist and be
// an executable regular file, and it gets no arguments. The process id of a program
// started is kept in the data folder, so that a later run (the database compaction) stops
// only a program that this program started, never a process of the same name that someone
// else runs.

#include <QString>

namespace ModuleEjecutables {

// True when a running process has that executable file name, compared without case.
// The name is the program's file name ("SincronizadorTebrin"); the process's executable,
// its command's first word and its kernel name are compared.
bool ProcesoEnEjecucion(const QString& nombre);

// True when the process `pid` runs and its executable file name is `nombre` (no case).
bool ProcesoEs(qint64 pid, const QString& nombre);

// True when `ruta` names an existing, executable, regular file (not a folder).
bool EsEjecutable(const QString& ruta);

// What a record of a started program is called: the synchroniser's, which the database
// compaction stops, and the local web server's.
inline const QString kRegistroSincronizador = QStringLiteral("sincronizador");
inline const QString kRegistroServidorLocal = QStringLiteral("servidorlocal");

// Starts the program file `ruta` detached, with no arguments, in its own folder, its
// standard input and output on the null device. Nothing happens (false) when it is not an
// executable file or cannot start. With a `registro` name, the new process's id, file
// name, start time and path are recorded under that name in the data folder
// ("<registro>.pid").
bool IniciarPrograma(const QString& ruta, const QString& registro = {});

// The process id recorded under `registro` (0 when none).
qint64 ProgramaIniciado(const QString& registro);

// Whether the program file `ruta` runs for this data folder: the process recorded under
// `registro` (same id, same start time) is alive, whatever name it now runs under, or some
// process runs from that very file (its executable, or the script an interpreter runs).
// A process of the same name from another file does not count.
bool ProgramaEnEjecucion(const QString& ruta, const QString& registro);

// Stops the program recorded under `registro` when it still runs (the recorded id still
// belongs to the process started then): asks it to end, waits up to `esperaMs`
// for it to go, then forces it. True when one was stopped. The record is removed in any
// case.
bool TerminarProgramaIniciado(const QString& registro, int esperaMs = 3000);

}  // namespace ModuleEjecutables
