#include "PanelPago.h"

#include "billing/pago/ctlPosPago.h"
#include "foundation/Variables.h"
#include "shell/DialogSeleccionEmpleado.h"
#include "tableservice/FrmPedido.h"
#include "tableservice/ServiciosPedido.h"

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
    auto* l = new QVBoxLayout(f->ctlPosPago);
    l->setContentsMargins(0, 0, 0, 0);
    panel = new ctlPosPago(f->ctlPosPago);
    l->addWidget(panel);
    QObject::connect(panel, &ctlPosPago::Finalizar, f, [f](bool&) { f->Reinicio(); });
    QObject::connect(panel, &ctlPosPago::CambioPropina, f, [f](double& propina) {
        f->CalculoTotalesCuenta(propina);
        f->ValorPropina = propina;
    });
    return panel;
}

}  // namespace

void RegistrarPanelPago()
{
    // A charge to a staff member's account: the staff picker among the means' labours.
    ctlPosPago::elegirEmpleado = [](const QString& accesos) {
        DialogSeleccionEmpleado* d = DialogSeleccionEmpleado::instance();
        d->Accesos = accesos;
        d->exec();
        return d->idTercero;
    };
    // The order screen asks while it is being built: the panel loads once it stands.
    ServiciosPedido::cargaMediosPago = [] { QTimer::singleShot(0, [] { Panel()->cargaMediosPago(); }); };
    FrmPedido::RegistrarComando(QStringLiteral("Pagar"), [] {
        FrmPedido* f = FrmPedido::instance();
        if (f->Mesa.isEmpty() || f->ValorCuenta <= 0)
            return;
        const bool conPedido = f->Mesa == QLatin1String("MOSTRADOR") || gCuantasListasPrecio > 0;
        bool ok = true;
        const PedidoMesa pedido = conPedido ? f->ConvertirPedido(0, &ok) : PedidoMesa();
        if (!ok)
            return;
        ctlPosPago* panel = Panel();
        panel->CargaCuenta(f->Mesa, f->IdClienteCuenta, f->IdRecomendadorCuenta, f->ValorDescuento,
                           f->PorcentajeDescuento, pedido, f->Acompanamientos, f->ValorCuenta, f->ValorPropina);
        f->ctlPosPago->show();
        f->ctlPosPago->raise();
    });
}
