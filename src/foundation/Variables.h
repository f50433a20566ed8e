#pragma once
// Module Variables: the program's global state. The connection and the station data are
// set by start-up; the settings globals are filled from the settings store by
// DAO_XX0100::VariablesEntorno and VariablesEntorno2 and live for the whole run.

#include "foundation/clsConnAdmin.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

// ---- connection and station (set by start-up) ----
inline std::unique_ptr<clsConnAdmin> gConexion;
inline QString gRutaBaseDatos;
inline QString gCarpetaBaseDatos;
inline QString gArchivoBaseDatos;
inline QString gTipoTerminal;

// ---- the signed-in user, as far as the foundation needs it ----
// The session subsystem installs this; before sign-in (and with no session subsystem)
// the user is the empty user, whose nick is the empty text.
inline std::function<QString()> gUsuarioNick = [] { return QString(); };

// ---- settings loaded by VariablesEntorno (identity, taxes, numbering, business date) ----
inline QString gNombreEstablecimiento;
inline QString gFechaTrabajoTexto;
inline QDate gFechaTrabajo;
inline QString gIdCliente;
inline QString gCodigoSucursal;

// ---- settings loaded by VariablesEntorno2 (behaviour) ----
inline bool gFacturacionDecimales = false;
inline bool gRedondearValores = false;
