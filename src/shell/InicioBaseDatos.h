#pragma once
// The checks start-up makes on the files it is about to use, so that a station never runs
// on the wrong database and every refusal is one clear Spanish message: the station file
// that exists but cannot be read, the database named there that cannot be opened, a
// database with damaged pages (PRAGMA quick_check) and one that cannot be written.
//
// Messages name the file (a server by its URI, never with its password) and the reason in
// Spanish; the engine's own text, when there is one, follows once as "Detalle: ...".

#include <QString>

namespace ado {
class Connection;
}
namespace vb {
class Error;
}

namespace InicioBaseDatos {

// Why a file of the station cannot be used, in Spanish ("" when it can): a folder where a
// file is expected, a pipe, device or socket (never opened), a file without read
// permission, or the system's refusal to open it.
QString MotivoIlegible(const QString& ruta);
// Why the database's folder cannot take new files, in Spanish ("" when it can): SQLite
// keeps its journal files beside the database.
QString MotivoCarpetaNoEscribible(const QString& carpeta);

enum class Estado { Bien, Danada, SoloLectura };
struct Revision {
    Estado estado = Estado::Bien;
    QString detalle;  // the engine's text when not Bien
};
// quick_check, then a write that is rolled back (the file's version number rewritten as it
// is). An engine error that says the file is damaged is Danada, one that says it cannot be
// written SoloLectura; a write lock held by another station past the busy timeout is Bien
// (the file takes writes); any other error is passed on as vb::Error.
Revision Revisar(ado::Connection& conn);

// True when the engine's text says the file is not a sound database.
bool TextoDeDano(const QString& textoMotor);
// The engine's text of an error raised while opening `ruta`, without the opening
// sentence the layers below put before it (once or more).
QString DetalleMotor(const vb::Error& error, const QString& ruta);

// The messages start-up shows.
QString MensajeNoAbre(const QString& ruta, const QString& detalle);
QString MensajeDanada(const QString& ruta, const QString& detalle);
QString MensajeSoloLectura(const QString& ruta, const QString& detalle);
QString MensajeEstacionIlegible(const QString& ruta, const QString& motivo);
// The database `ruta` whose folder cannot be written.
QString MensajeCarpetaNoEscribible(const QString& ruta, const QString& motivo);
// The server address `ruta` that the station file `acceso` writes wrongly (`falta`: what is
// wrong with it, as ado::FaltaDeDireccion says).
QString MensajeDireccionMalEscrita(const QString& ruta, const QString& acceso, const QString& falta);

}  // namespace InicioBaseDatos
