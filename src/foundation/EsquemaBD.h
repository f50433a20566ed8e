#pragma once
// The database's shape: the schema files db/schema/NNN_area.sql (built into the program)
// are applied in order to a new database, and to an older one from its user_version on;
// the standard rows of db/seed/NNN_area.sql go in together with the schema file of the
// same number. Each file is applied in one transaction. A file that has been released is
// never edited: a change to the shape is a new numbered file, so that every database
// already in use receives it.
//
// Our databases carry PRAGMA application_id = kIdAplicacion. Verificar accepts a new
// empty file, a database of this program at this schema version or an earlier one, and
// a database made by an earlier build (no id yet, but a known version and every table
// and column the schema files up to it make: it gets the id on upgrade). Anything else
// is refused with a Spanish message before a single byte is written.

#include <QList>
#include <QString>

namespace ado { class Connection; }

namespace EsquemaBD {

// "TPOS" in the database header.
constexpr int kIdAplicacion = 0x54504F53;

// Raises vb::Error(ErrDatabase) when the open database is not one this program may use:
// another program's SQLite file, a file that is not a database, or a database of a newer
// schema than this program knows. Reads only. An engine error while reading (damage, a
// folder where the journal files cannot be made) passes on as the engine raised it.
void Verificar(ado::Connection& conn);
// True when the database holds every table, with every column, that the schema files up
// to `version` make (built for comparison in memory).
bool FormaDeVersion(ado::Connection& conn, int version);
// Brings the database up to the newest schema (or up to `hasta`, when given: the upgrade
// tests build older databases with it) and marks it as ours. Returns the number of files
// applied.
int Preparar(ado::Connection& conn, int hasta = -1);
// The newest schema number built into the program.
int VersionActual();
// Every schema number built into the program, in order.
QList<int> Versiones();
// Loads the demo restaurant (db/demo.sql) in one transaction.
void CargarDemo(ado::Connection& conn);

}  // namespace EsquemaBD
