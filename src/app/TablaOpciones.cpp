// The table from menu caption to the screen it opens. Each screen of the program adds its
// line here when it is built; a caption without a line tells the user "Opción no
// disponible". Screens are single global instances shown modeless over the sign-in
// screen: nothing is set on them before and nothing is read after.
//
//   DespachoOpciones::Registrar(QStringLiteral("Caption"), [] { Pantalla::instance()->show(); });
//
// The doors that are not captions: DespachoOpciones::kPedidoTerminal (the order screen of
// a "TERMINAL" station), kRedTablet and kSoporte (the first two side pictures). The data
// services (DespachoOpciones::cantidadProductosRegistrados, totalVentasDia,
// detalleReservasHoy) are filled here too once their data classes exist.

#include "TablaOpciones.h"

#include "screens/accounting/FrmRMes.h"
#include "screens/history/DialogHistoricoFacturas.h"
#include "screens/history/FrmNumero.h"
#include "screens/history/frmCreditos.h"
#include "screens/invoices/DialogClienteFactura.h"
#include "screens/invoices/DialogDomicilios.h"
#include "screens/invoices/FrmCFacturas.h"
#include "screens/invoices/dlgDevoluciones.h"
#include "screens/invoices/frmPrePago.h"
#include "screens/invoices/frmRPrePago.h"
#include "screens/payment/ctlPosPago.h"
#include "screens/till/CierreDiario.h"
#include "screens/till/FrmCaja.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "screens/till/frmEntregaEfectivo.h"
#include "data/catalogue/DAO_Productos.h"
#include "screens/catalogue/dlgProducto.h"
#include "screens/catalogue/dlgProductos.h"
#include "screens/inventory/DialogDtllMovInsumo.h"
#include "screens/inventory/DialogInconsistenciasInventario.h"
#include "screens/inventory/DialogKardex.h"
#include "screens/inventory/DialogProduccion.h"
#include "screens/inventory/FrmIInv.h"
#include "screens/inventory/FrmMInventarios.h"
#include "screens/inventory/FrmVerInvt.h"
#include "screens/inventory/dlgCostoEstimado.h"
#include "screens/inventory/frmRemision.h"
#include "screens/inventory/frmRemisiones.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"
#include "data/reservations/DAO_Reservas.h"
#include "documents/printing/imprimir.h"
#include "documents/printing/RemisionExcel.h"
#include "foundation/UtilidadesSistema.h"
#include "widgets/controls/ModuleMsg.h"
#include "screens/parties/FrmInfoClientes.h"
#include "screens/parties/FrmReservas.h"
#include "data/purchasing/DAO_CxPg.h"
#include "screens/reports/FrmCCyGG.h"
#include "screens/reports/FrmEVentas.h"
#include "screens/reports/DialogCostosyUtilidades.h"
#include "screens/reports/DialogUnidadesVendidas.h"
#include "screens/reports/FrmRVentas.h"
#include "screens/reports/ServiciosReportes.h"
#include "data/ledger/VbReport.h"
#include "screens/reports/DialogCortesias.h"
#include "screens/reports/DialogRendimientoMeseros.h"
#include "screens/reports/DialogVentas.h"
#include "screens/reports/frmExportacionVentas.h"
#include "screens/reports/frmTiemposServicio.h"
#include "screens/purchasing/DialogCxPProveedores.h"
#include "screens/purchasing/FrmRCxP.h"
#include "screens/purchasing/dlgHistoricoCxPg.h"
#include "screens/purchasing/frmCCxPg.h"
#include "screens/purchasing/frmComprasProveedor.h"
#include "screens/purchasing/DialogCyG.h"
#include "screens/accounting/DialogEgresos.h"
#include "screens/purchasing/FrmInfoProveedores.h"
#include "screens/purchasing/DialogRemision.h"
#include "screens/purchasing/frmHistoricoRemisiones.h"
#include "screens/stations/dlgActualizacionServidor.h"
#include "screens/stations/dlgRedTablet.h"
#include "screens/stations/dlgSoporte.h"
#include "screens/staff/DialogAsistIndividual.h"
#include "screens/staff/FrmAcceso.h"
#include "screens/staff/FrmClave.h"
#include "data/session/ServiciosPersonal.h"
#include "screens/staff/dlgRendimientoEstilista.h"
#include "screens/staff/frmConfigAccesos.h"
#include "screens/settings/DialogConfiguracion.h"
#include "shell/DespachoOpciones.h"
#include "shell/DialogSeleccionEmpleado.h"
#include "shell/Frmmesero.h"
#include "screens/tables/DialogConfigMesas.h"
#include "screens/tables/FrmCorrecciones.h"
#include "screens/tables/FrmPedido.h"
#include "screens/tables/Frmmesas.h"
#include "screens/tables/ServiciosPedido.h"

namespace {

template <class Pantalla>
void Mostrar()
{
    Pantalla* p = Pantalla::instance();
    p->show();
    p->raise();
    p->activateWindow();
}

}  // namespace

void RegistrarOpcionesMenu()
{
    using DespachoOpciones::Registrar;
    Registrar(QStringLiteral("Usuarios"), [] { Mostrar<FrmAcceso>(); });
    Registrar(QStringLiteral("Configurar Accesos"), [] { Mostrar<frmConfigAccesos>(); });
    Registrar(QStringLiteral("Cambio de Contraseña"), [] { Mostrar<FrmClave>(); });
    Registrar(QStringLiteral("Mi Asistencia"), [] { Mostrar<DialogAsistIndividual>(); });
    Registrar(QStringLiteral("Rendimiento Estilista"), [] { Mostrar<dlgRendimientoEstilista>(); });
    Registrar(QStringLiteral("Vender"), [] { Mostrar<FrmPedido>(); });
    Registrar(QStringLiteral("Mapa de Mesas"), [] { Mostrar<DialogConfigMesas>(); });
    Registrar(QStringLiteral("Movimiento de Caja"), [] { Mostrar<FrmCaja>(); });
    Registrar(DespachoOpciones::kPedidoTerminal, [] { Mostrar<FrmPedido>(); });
    Registrar(QStringLiteral("Reservas"), [] { Mostrar<FrmReservas>(); });
    Registrar(QStringLiteral("Información Clientes"), [] { Mostrar<FrmInfoClientes>(); });
    Registrar(DespachoOpciones::kRedTablet, [] { Mostrar<dlgRedTablet>(); });
    Registrar(DespachoOpciones::kSoporte, [] { Mostrar<dlgSoporte>(); });
    // Closed days' invoices.
    Registrar(QStringLiteral("Historico de Facturas"), [] { Mostrar<DialogHistoricoFacturas>(); });
    // "Asignar Cliente" of a past invoice picks the customer in the invoices' customer dialog.
    DialogHistoricoFacturas::elegirCliente = [](QWidget*) -> qint32 {
        DialogClienteFactura* d = DialogClienteFactura::instance();
        d->exec();
        return d->idTercero;
    };
    Registrar(QStringLiteral("Relacion de Facturas"), [] { Mostrar<FrmNumero>(); });
    Registrar(QStringLiteral("Ventas a Credito"), [] { Mostrar<frmCreditos>(); });

    // Accounts of third parties and supplier payables; the two printouts read the ledger.
    Registrar(QStringLiteral("Registrar Cuenta"), [] { Mostrar<FrmRCxP>(); });
    Registrar(QStringLiteral("Lista de Creditos"), [] { Mostrar<frmCCxPg>(); });
    Registrar(QStringLiteral("Compras a Credito"), [] { Mostrar<DialogCxPProveedores>(); });
    Registrar(QStringLiteral("Historico Cuentas Cerradas"), [] { Mostrar<dlgHistoricoCxPg>(); });
    Registrar(QStringLiteral("Relación Insumo - Proveedor"), [] { Mostrar<frmComprasProveedor>(); });
    imprimir::cuentaTerceroRs = [](qint32 idTercero, const QString& fecha) {
        return DAO_CxPg().CuentaTercero(idTercero, fecha);
    };
    imprimir::deudasTerceros = [] {
        DAO_CxPg cxpg;
        QList<imprimir::DeudaTercero> lista;
        ado::Recordset rs = cxpg.ListaDeudas(false, false, false, false);
        for (; !rs.isNothing() && !rs.Eof(); rs.MoveNext()) {
            if (rs.Value(QStringLiteral("i")).toInt() != 0) continue;  // the closing TOTAL row
            const qint32 id = rs.Value(QStringLiteral("IDEMPLEADO")).toInt();
            lista << imprimir::DeudaTercero{rs.Value(QStringLiteral("NOMBRE")).toString(), cxpg.getSaldoTercero(id)};
        }
        return lista;
    };

    // The day's invoices, returns, deliveries and prepaid accounts.
    Registrar(QStringLiteral("Abono Pre-Pago"), [] { Mostrar<frmRPrePago>(); });
    FrmPedido::RegistrarComando(QStringLiteral("Lista facturas"), [] { FrmCFacturas::instance()->exec(); });
    FrmPedido::RegistrarComando(QStringLiteral("Devoluciones"), [] { dlgDevoluciones::instance()->exec(); });
    FrmCaja::consultarFacturas = [] { FrmCFacturas::instance()->exec(); };
    FrmCaja::abrirMesas = [] { Frmmesas::instance()->exec(); };
    DialogCyG::registrarInsumo = [] {
        dlgProducto* editor = dlgProducto::instance();
        editor->Codigo.clear();
        editor->exec();
    };
    ServiciosPedido::elegirEmpleado = &DialogSeleccionEmpleado::ElegirEmpleado;
    ServiciosPedido::volverAlIngreso = &Frmmesero::VolverAlIngreso;
    ServiciosPedido::elegirClienteDomicilio = []() -> std::optional<ServiciosPedido::ClienteDomicilio> {
        DialogDomicilios* d = DialogDomicilios::instance();
        if (d->exec() != QDialog::Accepted)
            return std::nullopt;
        return ServiciosPedido::ClienteDomicilio{d->idCliente, d->txtNombre->Text(), d->txtTelefono->Text(),
                                                 d->txtDireccion->Text()};
    };
    ctlPosPago::elegirPrePago = [](double valor, QString& fechaPago) {
        frmPrePago* d = frmPrePago::instance();
        d->ValorVenta = valor;
        d->exec();
        fechaPago = d->fechaPago;
        return d->idCliente;
    };
    // The server update dialog has no door of its own: the settings panel opens it.
    DialogConfiguracion::actualizacionServidor = [](QWidget* padre) {
        dlgActualizacionServidor dialogo(padre);
        dialogo.exec();
    };

    // What the staff screens read of later subsystems: the side items of an order line and
    // the catalogue's prices (the cost detail of the stylists' performance), the ledger.
    ServiciosPersonal::acompanamientosLinea = [](qint32 idComanda) {
        QList<ServiciosPersonal::AcompanamientoLinea> lista;
        for (const TipoAcompanamiento& a : DAO_Acompanamientos().getListaAcompanamientos(idComanda))
            lista << ServiciosPersonal::AcompanamientoLinea{a.acompanamiento, a.cantidad, a.Costo, a.CodProducto};
        if (lista.isEmpty())
            lista << ServiciosPersonal::AcompanamientoLinea{};
        return lista;
    };
    ServiciosPersonal::productoCatalogo = [](qint32 codigo) { return DAO_Productos().getProducto(QString::number(codigo)); };
    ServiciosPersonal::cuentaTercero = [](qint32 idTercero, const QString& fecha) {
        return DAO_CxPg().CuentaTercero(idTercero, fecha);
    };
    Registrar(QStringLiteral("Configuracion General"), [] { Mostrar<DialogConfiguracion>(); });

    // The catalogue: the price list, from which the product editor and the blocking
    // screens open.
    Registrar(QStringLiteral("Productos"), [] { Mostrar<dlgProductos>(); });
    // Cash transfers of the till.
    Registrar(QStringLiteral("Traslado de Efectivo"), [] { Mostrar<frmEntregaEfectivo>(); });
    // Corrections: the audit list, and the voids listing printed after the daily close.
    Registrar(QStringLiteral("Auditoria"), [] { Mostrar<FrmCorrecciones>(); });
    CierreDiario::servicios().anulaciones = [](const QString& fecha) { imprimir().Anulaciones(fecha); };

    // Purchases and expenses, the supplier register and the expense items.
    Registrar(QStringLiteral("Comprar"), [] { Mostrar<DialogCyG>(); });
    Registrar(QStringLiteral("Información proveedores"), [] { Mostrar<FrmInfoProveedores>(); });
    Registrar(QStringLiteral("Registro y Modificacion de Egresos"), [] { Mostrar<DialogEgresos>(); });

    // The sign-in screen opens the order screen only when there are products to sell.
    DespachoOpciones::cantidadProductosRegistrados = [] {
        bool leida = true;
        const int n = DAO_Productos().cantidadProductosRegistrados(&leida);
        return leida ? n : -1;
    };

    // "Registrar Saldo" is refused after the day's first sale unless the user may.
    DespachoOpciones::totalVentasDia = [] { return DAO_Comandas().totalVentas(QString()); };

    // Daily stock work: transfers, production, counts and the stock query.
    Registrar(QStringLiteral("Trasladar Productos"), [] { Mostrar<FrmMInventarios>(); });
    Registrar(QStringLiteral("Registrar Produccion"), [] { Mostrar<DialogProduccion>(); });
    Registrar(QStringLiteral("Registrar Saldo"), [] { Mostrar<FrmIInv>(); });
    Registrar(QStringLiteral("Consultar Saldo"), [] { Mostrar<FrmVerInvt>(); });
    Registrar(QStringLiteral("Consultar Saldos"), [] { Mostrar<FrmVerInvt>(); });

    // Looking into the stock: kardex, movement list, inconsistencies and the cost list.
    Registrar(QStringLiteral("Kardex"), [] { Mostrar<DialogKardex>(); });
    Registrar(QStringLiteral("Moviemiento inventario"), [] { Mostrar<DialogDtllMovInsumo>(); });
    Registrar(QStringLiteral("Consultar Movimientos"), [] { Mostrar<DialogDtllMovInsumo>(); });
    Registrar(QStringLiteral("Inconsistencias de Inventario"), [] { Mostrar<DialogInconsistenciasInventario>(); });
    Registrar(QStringLiteral("Consultar Costos"), [] { Mostrar<dlgCostoEstimado>(); });

    // Remissions and receipts of goods; the third party is chosen in the invoices'
    // customer dialog.
    Registrar(QStringLiteral("Remisiones"), [] { Mostrar<frmRemision>(); });
    frmRemision::elegirTercero = [] {
        DialogClienteFactura* d = DialogClienteFactura::instance();
        d->exec();
        return frmRemision::EleccionTercero{d->Cerrado == 1, d->idTercero, d->CodSucursal};
    };
    // The document just registered: printed, or as a workbook sent to the printer.
    frmRemision::imprimirRemision = [](const QString& numero, const TipoTercero& tercero, bool recibo) {
        imprimir().ImprimirRemision(numero.toInt(), tercero, recibo);
    };
    frmRemision::remisionExcel = [](const QString& numero, const TipoTercero& tercero, bool recibo) {
        const QString ruta = modExcel::RemisionExcel(numero, tercero, recibo, true);
        if (ruta.isEmpty() || !Utilidades::ImprimirArchivo(ruta, nullptr))
            ModuleMsg::MsgAlerta(QStringLiteral("No se pudo imprimir el documento ") + numero);
    };
    // Remission and receipt lists; the list's documents open in the purchase screens' viewer.
    Registrar(QStringLiteral("Lista de Remisiones"), [] { Mostrar<frmRemisiones>(); });
    Registrar(QStringLiteral("Consultar Remisiones"), [] { Mostrar<frmHistoricoRemisiones>(); });
    frmRemisiones::abrirDocumento = [](const frmRemisiones::Documento& d) {
        DialogRemision* v = DialogRemision::instance();
        v->esRemision = d.esRemision;
        v->numeroRemision = d.numeroRemision;
        v->DocumentoTercero = d.DocumentoTercero;
        v->SyA = d.SyA;
        v->fechaRemision = d.fechaRemision;
        v->exec();
    };
    // A new document has no number: the viewer shows itself empty.
    frmRemisiones::nuevoDocumento = [] {
        DialogRemision* v = DialogRemision::instance();
        v->numeroRemision.clear();
        v->exec();
    };

    // The sign-in screen's "Reservas" label lists the business date's reservations.
    DespachoOpciones::detalleReservasHoy = [] { return DAO_Reservas().getDetalleHoy(); };

    // Management reports: the outflows of a day or a month (from the cash-register screen)
    // and the sales statistics of a month.
    FrmCaja::mostrarComprasGastos = [] { FrmCCyGG::instance()->exec(); };
    Registrar(QStringLiteral("Ventas"), [] { Mostrar<FrmEVentas>(); });
    // Sales reports by product: the close summary of a range, units sold and bought per
    // period, cost and profit; the printouts and the HTML cash report they hand over.
    Registrar(QStringLiteral("Resumen Ventas"), [] { Mostrar<FrmRVentas>(); });
    Registrar(QStringLiteral("Movimiento Mensual"), [] { Mostrar<DialogUnidadesVendidas>(); });
    Registrar(QStringLiteral("Costo de Venta"), [] { Mostrar<DialogCostosyUtilidades>(); });
    ServiciosReportes::cuadreCajaHistorico = [](const QString& d1, const QString& d2) {
        imprimir().ImprimirCuadreCajaHistorico(d1, d2);
    };
    ServiciosReportes::relacionFacturas = [](bool agrupa, const QString& d1, const QString& d2) {
        QString f1 = d1, f2 = d2;
        imprimir().RelacionFacturas(agrupa, f1, f2);
    };
    ServiciosReportes::ventaDiaria = [](const QString& d1, const QString& d2) { imprimir().VentaDiaria(d1, d2); };
    ServiciosReportes::ventaDiariaConAcompanamientos = [](const QString& d1, const QString& d2) {
        imprimir().VentaDiariaConAcompanamientos(d1, d2);
    };
    ServiciosReportes::informeVentasHtml = [](const QVariant& f1, const QVariant& f2) { VbReport().ventas(f1, f2); };
    ServiciosReportes::cuentaCortesia = [](qint32 id, const QString& fecha, const QString& concepto, const QString& hora) {
        imprimir().CuentaCortesia(id, fecha, concepto, hora);
    };
    // Sales reports (staff and day): performance, service times, courtesies, the export
    // list, and the open day's sales state from the cash-register screen.
    Registrar(QStringLiteral("Rendimiento Mesero"), [] { Mostrar<DialogRendimientoMeseros>(); });
    Registrar(QStringLiteral("Tiempos de Servicio"), [] { Mostrar<frmTiemposServicio>(); });
    Registrar(QStringLiteral("Cortesias"), [] { Mostrar<DialogCortesias>(); });
    Registrar(QStringLiteral("Relacion para exportación"), [] { Mostrar<frmExportacionVentas>(); });
    FrmCaja::mostrarVentasDia = [] { DialogVentas::instance()->exec(); };
    // Accounting: statements, monthly close, document preview and the third-party registry.
    Registrar(QStringLiteral("Contabilidad"), [] { Mostrar<FrmRMes>(); });
}
