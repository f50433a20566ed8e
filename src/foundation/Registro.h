#pragma once
// Registro: the station's log, "log/tebrin.log" in the data folder, so that a station has
// something to send when a thing goes wrong. Every warning, error and event-log entry of
// the program (Qt's qWarning/qCritical, which zReportError and the message box's headless
// fallback use, and Escribir) is written there with its time, level and source, and
// still goes to stderr as before.
//
// The file is rotated by size: past `maxBytes` it becomes tebrin.log.1 (the older ones
// move to .2 .. .`copias`, the oldest is dropped). The folder is for the program's
// account only (0700), the files 0600. Nothing secret is written: the word or value that
// follows "clave", "pin", "contraseña", "password" or "key" (after a ":" or "=" when there
// is one), and any stored key hash, is replaced by "***"; a connection URI is written
// without its password (see ado::Connection::withoutPassword).

#include <QString>

namespace Registro {

enum class Nivel { Informacion, Advertencia, Error };

// Starts writing to <carpetaDatos>/log/tebrin.log and installs the message handler.
// Again with another folder moves the log there. False when the file cannot be opened
// (messages then still reach stderr).
bool Iniciar(const QString& carpetaDatos, qint64 maxBytes = 1024 * 1024, int copias = 3);
// Stops writing and gives Qt back the handler it had before Iniciar.
void Detener();
// The log file in use ("" before Iniciar).
QString RutaArchivo();

// An entry of the program's own (the event log): time, level, source, text.
void Escribir(Nivel nivel, const QString& origen, const QString& texto);

// The text with what follows a secret's name masked.
QString SinSecretos(const QString& texto);

// Whether an entry of this text is due now: the first time, then again once `intervaloMs`
// have passed since it was last due. A failure that repeats on every poll of a timer
// thus reaches the log once per distinct text per interval. `ahoraMs` is a monotonic
// clock reading (the process's own when -1).
bool Toca(const QString& texto, qint64 intervaloMs = 60 * 1000, qint64 ahoraMs = -1);

}  // namespace Registro
