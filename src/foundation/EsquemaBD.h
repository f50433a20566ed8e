#pragma once
// The database's shape: the schema files db/schema/NNN_area.sql (built into the program)
// are applied in order to a new database, and to an older one from its user_version on;
// the standard rows of db/seed/NNN_area.sql go in together with the schema file of the
// same number. Each file is applied in one transaction.

#include <QString>

namespace ado { class Connection; }

namespace EsquemaBD {

// Brings the database up to the newest schema. Returns the number of files applied.
int Preparar(ado::Connection& conn);
// The newest schema number built into the program.
int VersionActual();
// Loads the demo restaurant (db/demo.sql) in one transaction.
void CargarDemo(ado::Connection& conn);

}  // namespace EsquemaBD
