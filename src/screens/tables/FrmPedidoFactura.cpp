// The order screen's bill commands: the pre-bill (with its price-list print), the
// discount, the start of the two transfers, the ready-made note of the last line and
// the reprint of the last invoice.

#include "FrmPedido.h"

#include "data/catalogue/DAO_PreferenciasX.h"
#include "widgets/controls/CltAviso.h"
#include "widgets/controls/ModuleMsg.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ColorVB.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/parties/DAO_Terceros.h"
#include "DialogDetalleComanda.h"
#include "dlgAsignarCliene.h"
#include "ServiciosPedido.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr quint32 kNaranjaClaro = ui::RGB(255, 192, 128);

}  // namespace

void FrmPedido::ImprimirPreCuenta()
{
    // A bill that does not print says why; the order and its print count stay as they
    // were (the print is recorded only with a document that ended).
    if (!imprimir().HayImpresora()) {
        ModuleMsg::MsgAlerta(QStringLiteral("No se pudo imprimir la cuenta: no hay impresora disponible"));
        return;
    }
    try {
        ImprimirPreCuentaEn();
    } catch (const vb::Error& e) {
        ModuleMsg::MsgAlerta(QStringLiteral("No se pudo imprimir la cuenta: ") + e.Description());
    }
}

void FrmPedido::ImprimirPreCuentaEn()
{
    bool conPropina = true;
    if (gPropinaAntesImprimir == QLatin1String("True") && Utilidades::TipoMesa(Mesa) != 2)
        conPropina = ModuleMsg::MsgPregunta(QStringLiteral("¿Desea incluir la propina en la cuenta?"));
    QString medioPago;
    if (gMedioPagoPreCuenta && ServiciosPedido::elegirMedioPago)
        medioPago = ServiciosPedido::elegirMedioPago();

    OpcionesPreFactura o;
    o.descuento = ValorDescuento;
    o.conPropina = conPropina;
    o.medioPago = medioPago;
    o.cupones = static_cast<qint16>(CantidadGroupon);
    auto imprimirCuenta = [&] { imprimir().PreFactura(Mesa, o); };

    if (gCuantasListasPrecio < 1 || !ServiciosPedido::elegirListaPrecio) {
        imprimirCuenta();
        return;
    }
    const int lista = ServiciosPedido::elegirListaPrecio();
    if (lista < 0)
        return;  // the list was not chosen: nothing is printed
    ListaPrecio = lista;
    if (ListaPrecio < 1) {
        imprimirCuenta();
        return;
    }

    // The list prices stand in the store only for the print: the order store rolls them
    // back on every path and then marks the table printed.
    AplicarListaPrecio();
    bool convertido = false;
    const PedidoMesa pedido = ConvertirPedido(0, &convertido);
    if (!convertido)
        throw vb::Error(5, QStringLiteral("No se pudo leer el pedido para la lista de precios"));
    DAO_Comandas().ImprimirConPrecios(Mesa, pedido, imprimirCuenta);
}

void FrmPedido::AplicarDescuento()
{
    if (!ServiciosPedido::elegirDescuento) {
        ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible"));
        return;
    }
    // The dialog closed, or answered with 0, leaves the bill without discount.
    const auto respuesta = ServiciosPedido::elegirDescuento();
    const int porcentaje = respuesta ? respuesta->first : 0;
    const double valor = respuesta ? respuesta->second : 0;
    // With the payment panel showing, the panel takes the changed bill again.
    if (AplicarDescuento(porcentaje, valor) && ctlPosPago && ctlPosPago->isVisible() &&
        ServiciosPedido::cargarPago)
        ServiciosPedido::cargarPago();
}

bool FrmPedido::AplicarDescuento(int porcentaje, double valor)
{
    const double porcentajeAntes = PorcentajeDescuento;
    PorcentajeDescuento = 0;
    ValorDescuento = 0;
    CalculoTotalesCuenta(-1);
    if (porcentaje >= 1) {
        PorcentajeDescuento = porcentaje;
    } else if (valor > 0) {
        // Whole minor units: a bill that adds up to nothing has nothing to discount from.
        if (qRound64(ValorCuenta * 100) <= 0) {
            PorcentajeDescuento = porcentajeAntes;
            CalculoTotalesCuenta(-1);
            ModuleMsg::MsgAlerta(QStringLiteral("La cuenta no tiene valor para descontar"));
            return false;
        }
        // More than the bill would leave it negative: refused, the bill as it was.
        if (qRound64(valor * 100) > qRound64(ValorCuenta * 100)) {
            PorcentajeDescuento = porcentajeAntes;
            CalculoTotalesCuenta(-1);
            ModuleMsg::MsgAlerta(QStringLiteral("El descuento no puede ser mayor que el valor de la cuenta"));
            return false;
        }
        PorcentajeDescuento = valor * 100 / ValorCuenta;
    }
    ValorDescuento = 0;
    CalculoTotalesCuenta(-1);
    return true;
}

void FrmPedido::IniciarTrasladoMesa()
{
    pctZona->setStyleSheet(QStringLiteral("QLabel { background: rgb(255,192,128); }"));
    if (!Aviso)
        Aviso = new CltAviso(this);
    Aviso->setCaption(QStringLiteral("Seleccione la mesa destino"));
    Aviso->show();
    Aviso->raise();
    ModoPantalla = 4;
}

void FrmPedido::IniciarTrasladoProductos()
{
    ModoPantalla = 5;
    if (!Aviso)
        Aviso = new CltAviso(this);
    Aviso->setCaption(QStringLiteral("Seleccione los productos de la mesa ") + Mesa +
                      QStringLiteral(" y luego seleccione la mesa destino"));
    Aviso->show();
    Aviso->raise();
    msgPedido->setBackColorBkg(kNaranjaClaro);
}

void FrmPedido::AgregarPreferencia()
{
    const int r = msgPedido->Rows() - 1;
    if (r < 1)
        return;
    const QString categoria = msgPedido->TextMatrix(r, Columna(QStringLiteral("Categoria")));
    const QString nombre = msgPedido->TextMatrix(r, Columna(QStringLiteral("Nombre")));
    if (!DAO_PreferenciasX().TienePreferencias(categoria, nombre))
        return;
    DialogDetalleComanda* d = DialogDetalleComanda::instance();
    d->NombreProducto = nombre;
    d->NombreCategoria = categoria;
    d->exec();
    if (d->detalle.isEmpty())
        return;
    const QString nota = d->detalle;
    d->detalle.clear();
    LineaPedido* l = LineaEditable(r);
    if (!l)
        return;
    l->Detalle = l->Detalle.isEmpty() ? nota : l->Detalle + QStringLiteral("\r\n") + nota;
    if (ModoPantalla == 1 && l->Guardada && l->IdComanda > 0)
        DAO_Comandas().setDetalleComanda(l->IdComanda, l->Detalle);
    EscribirFila(r);
    msgPedido->setRowHeight(r, AltoFilaNota(l->Detalle));
}

void FrmPedido::ImprimirUltimaFactura()
{
    // Whatever keeps the invoice from printing is said.
    try {
        const qint32 ultima = static_cast<qint32>(DAO_Comandas().getFacturaUltima());
        if (ultima <= 0) {
            ModuleMsg::MsgAlerta(QStringLiteral("No hay facturas para imprimir"));
            return;
        }
        if (!imprimir().HayImpresora()) {
            ModuleMsg::MsgAlerta(QStringLiteral("No se pudo imprimir la factura: no hay impresora disponible"));
            return;
        }
        const bool hoja = gTamanoFactura == QLatin1String("carta") || gTamanoFactura == QLatin1String("media carta");
        // The letter-size invoice reports its own failure.
        if (imprimir().Factura(ultima, QString(), QString()).isEmpty() && !hoja)
            ModuleMsg::MsgAlerta(QStringLiteral("No se pudo imprimir la factura %1: no se encontró").arg(ultima));
    } catch (const vb::Error& e) {
        ModuleMsg::MsgAlerta(QStringLiteral("No se pudo imprimir la factura: ") + e.Description());
    }
}

void FrmPedido::AsignarCliente()
{
    if (Mesa.isEmpty())
        return;
    qint32 id = 0;
    QString nombre;
    if (gModoFuncionamiento == 4 && ServiciosPedido::elegirClienteCreditoIndustrial) {
        std::tie(id, nombre) = ServiciosPedido::elegirClienteCreditoIndustrial();
    } else {
        dlgAsignarCliene* d = dlgAsignarCliene::instance();
        d->exec();
        id = d->idTercero;
        nombre = d->NombreCliente;
    }
    if (nombre.isEmpty() || id == 0)
        return;
    DAO_Terceros terceros;
    ClienteCuenta = terceros.CargarTercero(id);
    cmdAsignarCliente->setVisible(false);
    LabelNombre->setText(nombre);
    LabelTelefono->setText(ClienteCuenta.Telefono1);
    LabelDireccion->setText(ClienteCuenta.Direccion);
    IdClienteCuenta = id;
    DAO_Comandas().setClienteFactura(IdClienteCuenta, 0, Mesa);
    if (ValorCuenta > 0)
        CalculoTotalesCuenta(-1);
}

void FrmPedido::AsignarRecomendador()
{
    if (!ServiciosPedido::elegirClienteCredito) {
        ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible"));
        return;
    }
    const auto [id, nombre] = ServiciosPedido::elegirClienteCredito();
    if (nombre.isEmpty() || id == 0)
        return;
    const TipoTercero recomendador = DAO_Terceros().CargarTercero(id);
    cmdAsignaRecomendador->setVisible(false);
    if (lblNombreRecomendador)
        lblNombreRecomendador->setText(nombre);
    if (lblDocumentoRecomendador)
        lblDocumentoRecomendador->setText(recomendador.IdDocumento);
    // The withholdings follow the bill's customer, not the referrer.
    IdRecomendadorCuenta = id;
    DAO_Comandas().setRecomendadorFactura(IdRecomendadorCuenta, 0, Mesa);
    if (ValorCuenta > 0)
        CalculoTotalesCuenta(-1);
}
