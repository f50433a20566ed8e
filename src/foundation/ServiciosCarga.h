#pragma once
// What the settings load and the start-up loader take from subsystems built on top of
// the foundation. Each subsystem fills its slot when it is linked into the program
// (typically from a registration function its library offers and main() calls), so the
// foundation never depends on them. An empty slot means the subsystem is not there:
// the loaders then leave the globals it would fill as they are.

#include "TipoImpresoraArea.h"
#include "TipoZona.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ServiciosCarga {

// The zones of the floor plan (DAO_Zonas::ListaZonas): one record per zone, one empty
// record when there is none.
inline std::function<QList<TipoZona>()> cargarZonas;

// Fills gProductosVenta and gCuantasListasPrecio (DAO_Productos::CargarListaProductosVenta).
inline std::function<void()> cargarProductosVenta;

// The preparation-area printers (imprimir::getImpresorasArea).
inline std::function<QList<TipoImpresoraArea>()> impresorasArea;

// Starts the remote-order monitor of a main or support station (loads FrmPDA).
inline std::function<void()> iniciarMonitorRemoto;

// Starts the retry of kitchen tickets on a station that posts without the monitor (no
// role, or an ordinary one): FrmPDA without the intake of queued orders.
inline std::function<void()> iniciarReintentoComandas;

// Adds a unit conversion row (DAO_Conversion::registrar_conversion).
inline std::function<bool(const QString& unidad, double cantidad, const QString& medida)>
    registrarConversion;

// Device names of the installed printers, the first one first: the printing layer's one
// list (ImpresionCruda::Impresoras, which a capture replaces in tests).
QStringList impresorasInstaladasSistema();
inline std::function<QStringList()> impresorasInstaladas = impresorasInstaladasSistema;

}  // namespace ServiciosCarga
