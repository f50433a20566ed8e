#pragma once
// Module Variables: the program's global state. The connection and the station data are
// set by start-up; the settings globals are filled from the settings store by
// DAO_XX0100::VariablesEntorno and VariablesEntorno2 and live for the whole run.
// Screens and data classes read these instead of asking the store each time.

#include "TipoImpresoraArea.h"
#include "TipoMedioPago.h"
#include "TipoProducto.h"
#include "TipoZona.h"
#include "clsConnAdmin.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

// ---- connection and station (set by start-up) ----
inline std::unique_ptr<clsConnAdmin> gConexion;
inline QString gRutaBaseDatos;
// gConexion checked: raises vb::Error 91 (object not set) when there is no open connection.
clsConnAdmin& Conexion();
inline QString gCarpetaBaseDatos;
inline QString gArchivoBaseDatos;
inline QString gTipoTerminal;  // "MAESTRO", "SOPORTE", "TERMINAL" or empty

// ---- the signed-in user, as far as the foundation needs it ----
// The session subsystem installs this; before sign-in (and with no session subsystem)
// the user is the empty user, whose nick is the empty text.
inline std::function<QString()> gUsuarioNick = [] { return QString(); };

// ---- loaded by VariablesEntorno: identity, taxes, numbering, sync, business date ----
inline qint32 gModoFuncionamiento = 0;  // 4: the start-up loader skips the products for sale
inline QString gNombreRepresentanteLegal;
inline QString gApellido1RepresentanteLegal;
inline QString gApellido2RepresentanteLegal;
inline QString gNombreEstablecimiento;  // also the default title of the program's dialogs
inline QString gActividadEconomica;
inline QString gNit;
inline QString gFacturaPrefijo;
inline QString gNumeroIdentificacion;
inline QString gResolucionDianFacturacion;
inline QString gResolucionDianFecha;
inline QString gFacturaInicial;
inline QString gFacturaFinal;
inline QString gRegimen;  // "Comun" or another regime
inline QString gCodigoActividadEconomica;
inline QString gDireccion;
inline QString gTelefono1;
inline QString gTelefono2;
inline QString gIva;
inline QString gIdCliente;  // installation's client code, first part of every outbox address
inline QString gImprimirAlGrabar;
inline QString gFechaTrabajoTexto;  // business date as text; "" when it could not be read
inline QDate gFechaTrabajo;         // business date; invalid when it could not be read
inline QString gClave;
inline QString gCodigoSucursal;  // this site's branch code, second part of every outbox origin
inline QString gNombreSincronizador;
inline QString gDireccionTeamViewer;
inline QString gDireccionWamp;
inline bool gTerminalCliente = false;
inline bool gServidorUnoUno = false;
inline bool gServidorUnoMuchos = false;
inline bool gSucursalDependiente = false;
inline QString gCodigoServidor;
inline QStringList gListasPrecio;  // six price-list names, indexes 0 to 5

// ---- loaded by VariablesEntorno2: behaviour ----
// Texts and numbers
inline qint16 gNumeroCopiasFacturas = 0;
inline QString gImprimirComanda;  // "Impresora" prints the kitchen tickets of dining tables
inline QString gImprimirFacturaEn;
inline QString gMarcaImpresora;
inline QString gImprimirRemisionEn;
inline QString gImprimirComandaEn;
inline QString gImprimirReciboPago;  // "True" or "False"
inline QString gTamanoFactura;       // "carta", "media carta" or "rollo"
inline QString gNombreFacturaNoCerrada;
inline QString gNombreFacturaCerrada;
inline QString gTituloVendedor;
inline qint16 gServicio = 0;            // service (tip) percentage
inline QString gPropinaAntesImprimir;   // "True" or "False"
inline QString gPropinaMostrador;       // "True" or "False"
inline bool gRedondearValores = false;
inline QVariant gImprimirVentaAcompanamientos;  // a Boolean in a Variant
inline QString gHoraFelizDesde;   // "HH:00:00"
inline QString gHoraFelizHasta;   // "HH:00:00"
inline double gHoraFelizDescuento = 0;
inline QString gPieDeFactura;
inline QString gEncabezadoDeFactura;
inline QString gPieDePreFactura;
inline QString gEncabezadoDePreFactura;
inline double gValorDescuento = 0;
inline QList<TipoMedioPago> gMediosPago;  // visible payment means in the order of Vr
inline bool gNumeroPersonasComanda = false;
inline qint16 gNumeroDeComandas = 0;  // copies of each kitchen ticket
inline QString gPresentacionProductosCuenta;  // "Compuesto" or "Simple"
inline QList<TipoImpresoraArea> gImpresorasArea;
inline double gValorDomicilio = 0;
inline QString gConceptoDomicilio;
inline qint16 gDigitosSubCategoriaInv = 0;
inline qint16 gDigitosCodigoInv = 0;
inline qint16 gLongitudPrefijoInv = 0;  // length of an inventory code's category prefix

// Flags stored as "1"
inline bool gPreguntarCopiaFactura = false;
inline bool gImprimirComandaMostrador = false;
inline bool gAbrirCajonPorPagoEfectivo = false;
inline bool gClaveAdicional = false;
inline bool gRegistroDeComandasAbierto = false;
inline bool gNumeroMesaFactura = false;
inline bool gOpcionPropina5Y10 = false;
inline bool gImprimirConsolidadoCierre = false;
inline bool gImprimirConsolidadoCierreProductos = false;
inline bool gImprimirConsolidadoCierreCategorias = false;
inline bool gImprimirConsolidadoCierreCategoriasDescuentos = false;
inline bool gImprimirConsolidadoCierreCategoriasImpuestos = false;
inline bool gImprimirConsolidadoCierreNegocio = false;
inline bool gImprimirConsolidadoCierreNegocioDescuentos = false;
inline bool gImprimirConsolidadoCierreNegocioImpuestos = false;
inline bool gImprimirConsolidadoComprasProveedores = false;
inline bool gImprimirConsolidadoCierreCompras = false;
inline bool gImprimirConsolidadoCierreTerceros = false;
inline bool gImprimirConsolidadoCierreMedios = false;
inline bool gImprimirConsolidadoCierreTraslados = false;
inline bool gImprimirConsolidadoCierreMesa = false;
inline bool gImprimirCuadreCaja = false;
inline bool gImprimirRelacionFacturas = false;
inline bool gImprimirVentasLinea = false;
inline bool gAgrupaVentasLinea = false;
inline bool gAgrupacionReporteFacturasMesa = false;
inline bool gLiquidarComisionCierre = false;
inline bool gJustificacionReversiones = false;
inline bool gCierreParcial = false;
inline bool gImprimirAnulacionesCierre = false;
inline bool gRegistroCompletoInventario = false;
inline bool gManejoInventarioSinPresentaciones = false;
inline bool gNoComandaInventarioNegativo = false;
inline bool gImprimieLeyendaPropinaCuentaNoCerrada = false;
inline bool gImprimieLeyendaPropinaCuenta = false;
inline bool gImprimieEspacioClienteCuentaNoCerrada = false;
inline bool gImprimieEspacioClienteCuenta = false;
inline bool gHoraFactura = false;
inline bool gPermanenciaFactura = false;
inline bool gPersonasFactura = false;
inline bool gNombreMeseroFactura = false;
inline bool gImprimirCopiaComandaRespaldo = false;
inline bool gPreferenciasAutomaticas = false;
inline bool gValeAnulacionComandas = false;
inline bool gDespacharComandasSinValidacion = false;
inline bool gAsignarVentasAEmpleado = false;
inline bool gAsignaVentaMostrador = false;
inline bool gAsignaRecomendador = false;
inline bool gFacturacionDecimales = false;
inline bool gComandaCodigos = false;
inline bool gResaltarTotalCuenta = false;
inline bool gImprimirTurno = false;
inline bool gFacturacionLocalizador = false;
inline bool gComandaMesaVariable = false;
inline bool gComandaSoloMostrador = false;
inline bool gMedioPagoPreCuenta = false;
inline bool gNumeracionServer = false;
inline bool gNumeracionCuentasAbiertas = false;
inline bool gImprimirNotificacionesCompras = false;
inline bool gImprimirNotificacionesEgresos = false;
inline bool gImprimirNotificacionesCxPg = false;
inline bool gImprimirNotificacionesCreditos = false;
inline bool gEmailCorreccionComandas = false;
inline bool gEmailEntregaDeCaja = false;
inline bool gEmailReversionFacturas = false;
inline bool gFechaPagoCreditoVentas = false;
inline bool gCupoCrediticioClientes = false;

// Flags stored as "Aplica"
inline bool gDatoFacturaClienteNombre = false;
inline bool gDatoFacturaClienteDireccion = false;
inline bool gDatoFacturaClienteTelefono = false;
inline bool gDatoFacturaClienteCedula = false;
inline bool gDatoFacturaEmpleadoNombre = false;
inline bool gDatoFacturaEmpleadoDireccion = false;
inline bool gDatoFacturaEmpleadoTelefono = false;
inline bool gDatoFacturaEmpleadoCedula = false;
inline bool gPropina = false;
inline bool gActualizarSaldoEntrega = false;
inline bool gDescuento = false;
inline bool gAgruparProductosCuenta = false;

// ---- filled by the start-up loader through the subsystems that own them ----
inline QList<TipoZona> gZonas;               // zones of the floor plan, zone number = position
inline QList<TipoProducto> gProductosVenta;  // products offered on the order screen
inline qint16 gCuantasListasPrecio = 0;      // number of extra price lists in use

// ---- scratch values that several screens reset and use on their own ----
inline double gValorTemporal = 0;
inline qint16 gContador = 0;
inline QString gTextoCuentaAuxiliar;  // parent accounts of the account last looked up
