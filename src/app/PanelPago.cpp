#include "PanelPago.h"

#include "screens/payment/SelectoresCuenta.h"
#include "screens/payment/dlgClienteCreditoIndustrial.h"
#include "screens/payment/dlgClienteCredito.h"
#include "data/orders/ImpresionPago.h"
#include "screens/payment/ctlPosPago.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "shell/DialogSeleccionEmpleado.h"
#include "documents/printing/imprimir.h"
#include "screens/tables/FrmPedido.h"
#include "screens/tables/ServiciosPedido.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// The one panel, inside the order screen's place for it.
ctlPosPago* Panel()
{
    FrmPedido* f = FrmPedido::instance();
    auto* panel = f->ctlPosPago->findChild<ctlPosPago*>();
    if (panel)
        return panel;
    f->ctlPosPago->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(f->ctlPosPago);
    l->setContentsMargins(0, 0, 0, 0);
    panel = new ctlPosPago(f->ctlPosPago);
    l->addWidget(panel);
    // A payment that ended resets the screen; one cancelled returns to the order.
    QObject::connect(panel, &ctlPosPago::Finalizar, f, [f](bool& terminado) { f->Finalizar(terminado); });
    QObject::connect(panel, &ctlPosPago::CambioPropina, f, [f](double& propina) {
        f->CalculoTotalesCuenta(propina);
        f->ValorPropina = propina;
    });
    return panel;
}

}  // namespace

// Loads the order screen's bill into the panel and shows it.
void MostrarPanel(FrmPedido* f)
{
    const bool conPedido = f->Mesa == QLatin1String("MOSTRADOR") || gCuantasListasPrecio > 0;
    // "Asigna Venta Mostrador": the sale is credited to the employee picked here (0 when
    // the picker is closed without a choice: the signed-in user).
    qint32 vendedor = 0;
    if (conPedido && gAsignaVentaMostrador) {
        if (ServiciosPedido::elegirEmpleado)
            vendedor = ServiciosPedido::elegirEmpleado(QStringLiteral("MESERO, CAJERO"));
    }
    bool ok = true;
    const PedidoMesa pedido = conPedido ? f->ConvertirPedido(vendedor, &ok) : PedidoMesa();
    if (!ok)
        return;
    ctlPosPago* panel = Panel();
    // Shown first, so that the means buttons are laid out at the panel's real size.
    f->ctlPosPago->show();
    f->ctlPosPago->raise();
    panel->CargaCuenta(f->Mesa, f->IdClienteCuenta, f->IdRecomendadorCuenta, f->ValorDescuento, f->PorcentajeDescuento,
                       pedido, f->Acompanamientos, f->ValorCuenta, f->ValorPropina);
}

void RegistrarPanelPago()
{
    ServiciosPedido::elegirMedioPago = [] {
        dlgMediosPago::instance()->exec();
        return dlgMediosPago::instance()->NombreMedioPago;
    };
    // The order screen's pickers: the bill's discount (a percentage pressed or a value
    // typed; closing the dialog chooses nothing), the price list of the pre-bill, the
    // referrer and, in operating mode 4, the bill's customer.
    ServiciosPedido::elegirDescuento = []() -> std::optional<std::pair<int, double>> {
        dlgDescuento* d = dlgDescuento::instance();
        d->descuentoPorcentaje = 0;
        d->descuentoValor = 0;
        d->exec();
        if (d->descuentoPorcentaje <= 0 && d->descuentoValor <= 0)
            return std::nullopt;
        return std::make_pair(int(d->descuentoPorcentaje), d->descuentoValor);
    };
    ServiciosPedido::elegirListaPrecio = [] {
        dlgListaPrecio* d = dlgListaPrecio::instance();
        // Escape or the window's close choose no list.
        if (d->exec() != QDialog::Accepted)
            return -1;
        return d->listaPrecio.toInt();
    };
    ServiciosPedido::elegirClienteCredito = [] {
        dlgClienteCredito* d = dlgClienteCredito::instance();
        d->exec();
        return std::make_pair(d->idTercero, d->NombreCliente);
    };
    ServiciosPedido::elegirClienteCreditoIndustrial = [] {
        dlgClienteCreditoIndustrial* d = dlgClienteCreditoIndustrial::instance();
        d->exec();
        return std::make_pair(d->idCliente, d->Nombre);
    };
    ServiciosPedido::cargarPago = [] { MostrarPanel(FrmPedido::instance()); };
    // The documents of a payment: the invoice (ticket or workbook) and the receipt.
    ImpresionPago::factura = [](qint32 idFactura, const QString& idMesa, const QString& fecha, const QString& titulo,
                                const QString& observaciones, const QString& fechaPago) {
        imprimir().Factura(idFactura, idMesa, fecha, titulo, observaciones, fechaPago);
    };
    ImpresionPago::recibo = [](qint32 idFactura, const QString& idMesa, const QString& fecha, const QString& titulo) {
        imprimir().Recibo(idFactura, idMesa, fecha, titulo);
    };
    // A charge to a staff member's account: the staff picker among the means' labours.
    ctlPosPago::elegirEmpleado = &DialogSeleccionEmpleado::ElegirEmpleado;
    // The order screen asks while it is being built: the panel loads once it stands.
    ServiciosPedido::cargaMediosPago = [] { QTimer::singleShot(0, [] { Panel()->cargaMediosPago(); }); };
    // "Pagar": with extra price lists the cashier first picks the list the bill is charged
    // at (the lines are re-priced for it, whichever was chosen), then the panel takes the bill.
    FrmPedido::RegistrarComando(QStringLiteral("Pagar"), [] {
        FrmPedido* f = FrmPedido::instance();
        if (f->Mesa.isEmpty() || f->msgPedido->Rows() <= 1 || f->ValorCuenta <= 0)
            return;
        if (gCuantasListasPrecio > 0) {
            dlgListaPrecio* d = dlgListaPrecio::instance();
            // Escape or the window's close cancel the payment before it starts.
            if (d->exec() != QDialog::Accepted)
                return;
            f->ListaPrecio = d->listaPrecio.toInt();
            f->AplicarListaPrecio();
        }
        MostrarPanel(f);
    });
}
