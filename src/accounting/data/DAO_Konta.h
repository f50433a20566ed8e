#pragma once
// The chart of accounts (table PUC, read only) and the journal (table KONTA). Holds no
// state: its users create one and keep it.
//
// Account codes are digit texts compared, matched and ordered as text, so that every
// account lists right after its parent: "1", "11", "1105", "110505", "110505001", "12".
// Errors of the database reach the caller as vb::Error.

#include "platform/ado/Recordset.h"

#include <QString>

class DAO_Konta {
public:
    // The accounts whose code begins with `cuenta` (the whole chart for ""), in text order
    // of the code: columns codigo, nombre. The prefix is bound, never spliced into the
    // statement.
    ado::Recordset CuentasArbolPuc(const QString& cuenta);
};
