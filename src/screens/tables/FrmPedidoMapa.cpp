// Order screen: the floor map and its occupancy, opening a table's stored order, the
// transfers' destination pick, and the lists of open counter sales and deliveries.

#include "FrmPedido.h"
#include "ServiciosPedido.h"

#include "data/catalogue/DAO_Productos.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/ModuleMsg.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"
#include "ModuleMesas.h"
#include "frmPendientesComanda.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <limits>

namespace {

const QColor kLibre(0, 255, 0);
const QColor kOcupada(255, 0, 0);
const QColor kImpresa(255, 255, 0);
constexpr quint32 kDespachado = ui::RGB(255, 128, 128);

void Pintar(QAbstractButton* b, const QColor& color)
{
    QPalette p = b->palette();
    p.setColor(QPalette::Button, color);
    b->setPalette(p);
    b->setAutoFillBackground(true);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; font: bold 12pt 'Arial'; }").arg(color.name()));
}

// A table name typed by the user: trimmed, one line.
QString NombreLimpio(QString nombre)
{
    nombre.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return nombre.trimmed();
}

}  // namespace

void FrmPedido::ConstruirMapa()
{
    auto* mapa = new QWidget;
    SSTMapaMesas->addTab(mapa, QStringLiteral("MAPA DE MESAS"));
    frmZonas = new QGroupBox(QStringLiteral("Zonas o Pisos del Negocio"), mapa);
    frmZonas->setStyleSheet(QStringLiteral("QGroupBox { background: white; }"));
    auto* zona0 = new QPushButton(frmZonas);
    // The zone on display is shown pressed in the accent colour.
    zona0->setStyleSheet(QStringLiteral("QPushButton { font: bold 9.75pt 'Arial'; } "
                                        "QPushButton:checked { background: rgb(31, 111, 197); color: white; }"));
    cmdZona = new ArregloBotones(zona0, {}, this);
    pctZona = new QLabel(mapa);
    pctZona->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    pctZona->setScaledContents(true);
    auto* mesa0 = new QPushButton(pctZona);
    BotonesMesa = new ArregloBotones(mesa0, {}, this);
    cmdMesa = {mesa0};
    msgMostrador = new FlexGrid(mapa);
    msgMostrador->hide();

    auto* domicilios = new QWidget;
    SSTMapaMesas->addTab(domicilios, QStringLiteral("DOMICILIOS"));
    auto* ld = new QVBoxLayout(domicilios);
    msgListaDomicilios = new FlexGrid(domicilios);
    ld->addWidget(msgListaDomicilios, 1);
    auto* leyenda = new QGroupBox(QStringLiteral("Conversion"), domicilios);
    auto* ll = new QVBoxLayout(leyenda);
    for (const auto& [color, texto] : {std::pair{QStringLiteral("rgb(255,128,128)"), QStringLiteral("Domicilio despachado")},
                                       std::pair{QStringLiteral("white"), QStringLiteral("Domicilio en proceso")}}) {
        auto* l = new QLabel(texto, leyenda);
        l->setStyleSheet(QStringLiteral("QLabel { border-left: 18px solid %1; padding-left: 6px; }").arg(color));
        ll->addWidget(l);
    }
    ld->addWidget(leyenda);
    // The customer of the delivery opened from the list.
    FrameDatosDomicilio = new QGroupBox(QStringLiteral("Cliente del Domicilio"), domicilios);
    auto* lf = new QFormLayout(FrameDatosDomicilio);
    LabelNombreClienteDomicilio = new QLabel(FrameDatosDomicilio);
    LabelDireccionClienteDomicilio = new QLabel(FrameDatosDomicilio);
    LabelTelefonoClienteDomicilio = new QLabel(FrameDatosDomicilio);
    lf->addRow(QStringLiteral("Nombre:"), LabelNombreClienteDomicilio);
    lf->addRow(QStringLiteral("Direccion:"), LabelDireccionClienteDomicilio);
    lf->addRow(QStringLiteral("Telefono:"), LabelTelefonoClienteDomicilio);
    FrameDatosDomicilio->hide();
    ld->addWidget(FrameDatosDomicilio);
    TextDetalleDomicilio = new QLineEdit(domicilios);
    ui::CajaTactil(TextDetalleDomicilio);
    ld->addWidget(TextDetalleDomicilio);
    BtnSalidaDomicilio = new QPushButton(QStringLiteral("Marcar Salida"), domicilios);
    BtnSalidaDomicilio->setMinimumHeight(ui::Px(700));
    ld->addWidget(BtnSalidaDomicilio);

    Timer1 = new QTimer(this);
    Timer1->setInterval(6000);
    Timer1->start();

    PedirNombreMesa = [] {
        return ui::InputBox(QStringLiteral("Nombre de la mesa"), gNombreEstablecimiento, QString());
    };
    PedirCantidadTraslado = [](const QString& producto) {
        bool cancelado = false;
        const double q = ModuleMsg::NumeroBox(QStringLiteral("Cantidad a trasladar ") + producto,
                                              QStringLiteral("Traslado de producto"), 1, 0, 0, &cancelado);
        return cancelado ? std::numeric_limits<double>::quiet_NaN() : q;
    };

    connect(BotonesMesa, &ArregloBotones::Click, this, [this](int i) { cmdMesa_Click(i); });
    connect(BotonesMesa, &ArregloBotones::MouseUp, this, [this](int i, Qt::MouseButton b) { cmdMesa_MouseUp(i, b); });
    connect(cmdZona, &ArregloBotones::Click, this, [this](int i) { cmdZona_Click(i); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(msgMostrador, &FlexGrid::Click, this, [this] { msgMostrador_Click(); });
    connect(msgListaDomicilios, &FlexGrid::Click, this, [this] { msgListaDomicilios_Click(); });
    connect(BtnSalidaDomicilio, &QPushButton::clicked, this, [this] { BtnSalidaDomicilio_Click(); });
    connect(SSTMapaMesas, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1) CargarListaDomicilios();  // the user left the map for the deliveries
    });

    RegistrarComando(QStringLiteral("Pendientes"), [] {
        frmPendientesComanda* p = frmPendientesComanda::instance();
        p->show();
        p->raise();
        p->activateWindow();
    });
}

void FrmPedido::DistribuirMapa()
{
    QWidget* mapa = SSTMapaMesas->widget(0);
    const QRect area = SSTMapaMesas->contentsRect();
    const int ancho = std::max(0, area.width() - 8);
    const int alto = std::max(0, area.height() - SSTMapaMesas->tabBar()->height() - 8);
    mapa->resize(ancho, alto);
    frmZonas->setGeometry(0, 0, ancho, ui::Px(900));
    pctZona->setGeometry(0, frmZonas->height(), ancho, std::max(0, alto - frmZonas->height()));
    // Reading the zones lets the message loop run: the colour refresh must not touch the
    // buttons while they are being rebuilt.
    const bool antes = m_refrescando;
    m_refrescando = true;
    ModuleMesas::CargarMapaMesas(pctZona, *BotonesMesa, frmZonas, *cmdZona);
    m_refrescando = antes;
    cmdMesa.clear();
    for (int i : BotonesMesa->Indices())
        cmdMesa << qobject_cast<QPushButton*>(BotonesMesa->Item(i));
}

// =================================================================================
// Occupancy
// =================================================================================
void FrmPedido::ColorearMesas(const QList<clsMesa>& ocupadas, bool habilitar)
{
    for (int i : BotonesMesa->Indices()) {
        QAbstractButton* b = BotonesMesa->Item(i);
        b->setIcon(QIcon());
        Pintar(b, kLibre);
        b->setEnabled(true);
    }
    const bool todas = gRegistroDeComandasAbierto || gUsuario.FuncionActiva(QStringLiteral("Cerrar Cuentas"));
    for (const clsMesa& m : ocupadas) {
        for (int i : BotonesMesa->Indices()) {
            QAbstractButton* b = BotonesMesa->Item(i);
            if (b->text().compare(m.Nombre, Qt::CaseInsensitive) != 0 || m.Nombre.isEmpty()) continue;
            Pintar(b, m.Impresa ? kImpresa : kOcupada);
            if (habilitar && !todas && m.Mesero != gUsuario.Nombre()) b->setEnabled(false);
        }
    }
}

void FrmPedido::CargarVistaMapaMesas(int zona)
{
    topMenu(1);
    const QList<clsMesa> ocupadas = DAO_Comandas().getMesasPendientes(false);
    if (gComandaMesaVariable) DistribuirMapa();
    ColorearMesas(ocupadas, true);
    MostrarZona(zona);
    MostrarVista(SSTMapaMesas);
    CargarListaMostrador();
}

void FrmPedido::MostrarZona(int zona)
{
    if (gComandaMesaVariable) return;
    ModuleMesas::MostrarZonaMesas(QString::number(zona), *BotonesMesa, pctZona);
    for (int i : cmdZona->Indices()) {
        QAbstractButton* b = cmdZona->Item(i);
        b->setCheckable(true);
        b->setChecked(i == zona);
    }
}

void FrmPedido::RefrescarOcupacion()
{
    // The enable rule goes with the colours: a table another waiter opened meanwhile is
    // closed to this one at once.
    ColorearMesas(DAO_Comandas().getMesasPendientes(false), true);
}

void FrmPedido::Timer1_Timer()
{
    if (m_refrescando || !SSTMapaMesas->isVisible() || ModoPantalla != 1) return;
    m_refrescando = true;
    try {
        RefrescarOcupacion();
    } catch (const std::exception& e) {
        qWarning("Refresco del mapa de mesas: %s", e.what());
    }
    m_refrescando = false;
}

// =================================================================================
// Clicks on the map
// =================================================================================
void FrmPedido::cmdMesa_Click(int Index)
{
    if (!BotonesMesa->Existe(Index)) return;
    const QString destino = BotonesMesa->Item(Index)->text();
    try {
        DAO_Comandas dao;
        if (ModoPantalla == 4) {
            if (!Mesa.isEmpty() && destino.compare(Mesa, Qt::CaseInsensitive) != 0) dao.TransladarMesa(Mesa, destino);
            Reinicio();
        } else if (ModoPantalla == 5 && !SeleccionTraslado.isEmpty() && SeleccionTraslado.first().id > 0) {
            for (const TipoComanda& t : SeleccionTraslado) {
                double q = 1;
                if (t.cantidad != 1) {
                    // Asked again until the answer is above 0 and at most the picked quantity;
                    // a cancelled question leaves this line and the ones after it in place.
                    for (;;) {
                        q = PedirCantidadTraslado(t.NombreProducto);
                        if (std::isnan(q) || (q > 0 && q <= t.cantidad)) break;
                        ModuleMsg::MsgAlerta(QStringLiteral("La cantidad trasladada de ") + t.NombreProducto +
                                             QStringLiteral(" no es consistente"));
                    }
                }
                if (std::isnan(q)) break;
                dao.TrasladarProducto(t.id, destino, q);
            }
            Reinicio();
        } else {
            // The enable rule again: the table may have been taken since the last colouring.
            // No move was asked: a failed read says that the table could not be read, and
            // the map stays as it is (read again at once, it would fail the same way).
            QList<clsMesa> pendientes;
            try {
                pendientes = dao.getMesasPendientes(false);
            } catch (const vb::Error& e) {
                ModuleMsg::MsgAlerta(QStringLiteral("No se pudo leer la mesa") +
                                     (destino.isEmpty() ? QString() : QLatin1Char(' ') + destino) +
                                     QStringLiteral(": ") + e.Description());
                return;
            }
            for (const clsMesa& m : pendientes) {
                if (m.Nombre.compare(destino, Qt::CaseInsensitive) != 0 || m.Nombre.isEmpty()) continue;
                if (m.Mesero != gUsuario.Nombre() && !gRegistroDeComandasAbierto &&
                    !gUsuario.FuncionActiva(QStringLiteral("Cerrar Cuentas"))) {
                    BotonesMesa->Item(Index)->setEnabled(false);
                    ModuleMsg::MsgAlerta(QStringLiteral("La mesa ") + destino + QStringLiteral(" la atiende ") + m.Mesero);
                    return;
                }
            }
        }
    } catch (const vb::Error& e) {
        ModuleMsg::MsgAlerta(QStringLiteral("No se pudo trasladar: ") + e.Description());
        Reinicio();
        return;
    }
    Mesa = destino;
    IndiceMesa = Index;
    if (Mesa.isEmpty() && gComandaMesaVariable) {
        Mesa = NombreLimpio(PedirNombreMesa());
        // An empty or cancelled name opens nothing.
        if (Mesa.isEmpty()) return;
    }
    InicializarCuenta();
    CargarCuentaMesa();
}

void FrmPedido::cmdMesa_MouseUp(int Index, Qt::MouseButton Button)
{
    if (Button != Qt::RightButton || ValorCuenta <= 0 || !BotonesMesa->Existe(Index) || Mesa.isEmpty()) return;
    const QString destino = BotonesMesa->Item(Index)->text();
    // The same rule as "Trasladar toda la mesa", and never onto the table itself.
    if (destino.isEmpty() || destino.compare(Mesa, Qt::CaseInsensitive) == 0) return;
    const QString mesero = DAO_Comandas().getMeseroMesaPendiente(Mesa);
    if (!gRegistroDeComandasAbierto && mesero != gUsuario.Nombre()) {
        ModuleMsg::MsgAlerta(QStringLiteral("Solo el mesero de la mesa puede trasladarla"));
        return;
    }
    try {
        DAO_Comandas().TransladarMesa(Mesa, destino);
    } catch (const vb::Error& e) {
        ModuleMsg::MsgAlerta(QStringLiteral("No se pudo trasladar: ") + e.Description());
    }
    Reinicio();
    Mesa = destino;
    IndiceMesa = Index;
    InicializarCuenta();
    CargarCuentaMesa();
}

void FrmPedido::cmdZona_Click(int Index)
{
    if (gComandaMesaVariable) {
        const QString nombre = NombreLimpio(PedirNombreMesa());
        if (nombre.isEmpty()) return;  // an empty or cancelled name opens nothing
        Mesa = nombre;
        lblMesa->setText(Utilidades::EtiquetaNombreMesa(Mesa));
        OpcionTopMenu(QStringLiteral("Cargar Productos"));
    }
    MostrarZona(Index);
}

// =================================================================================
// Opening a table's order
// =================================================================================
void FrmPedido::CargarCuentaMesa()
{
    qint32 n = 0;
    QString t = Mesa;
    DAO_Comandas dao;
    // One by one, whatever the grouping setting: each grid row is one stored line.
    const TipoFactura factura = dao.getDatosFactura(n, t, 0, false);
    cmdAsignarCliente->setVisible(true);
    ValorCuenta = 0;
    ValorPropina = 0;
    if (factura.lineas.size() < 2) {
        OpcionTopMenu(QStringLiteral("Cargar Productos"));
        lblMesa->setText(Utilidades::EtiquetaNombreMesa(Mesa));
        return;
    }
    msgPedido->setRows(1);
    lblMesero->setText(factura.mesero);
    DAO_Productos productos;
    for (int i = 1; i < factura.lineas.size(); ++i) {
        const TipoComanda& c = factura.lineas.at(i);
        const TipoProducto p = productos.getProducto(c.CodigoProducto.isEmpty() ? QString::number(c.CodigoAB) : c.CodigoProducto);
        LineaPedido l;
        l.Codigo = c.CodigoProducto.isEmpty() ? QString::number(c.CodigoAB) : c.CodigoProducto;
        l.Nombre = c.NombreProducto;
        l.Cantidad = std::abs(c.cantidad);
        l.Valor = c.valor;
        l.ImpuestoNombre = c.ImpX;
        l.ImpuestoValor = c.ImpVr;
        l.Mesero = c.Mesero;  // the stored waiter stays with the line
        l.IdComanda = c.id;
        l.Detalle = c.detalle;
        l.Area = p.Negocio;   // the product's preparation area, as for new lines
        l.Descuento = vb::IsNumeric(c.descuento) ? vb::CDbl(c.descuento) : 0;
        l.Categoria = c.CategoriaLinea;
        l.PrecioBase = c.cantidad != 0 ? std::abs(c.valor / c.cantidad) : 0;
        l.ImpuestoBase = c.cantidad != 0 ? std::abs(c.ImpVr / c.cantidad) : 0;
        l.PrecioLista = p.Precio;
        l.ImpuestoLista = p.ImpPrecio;
        AgregarLineaGuardada(l);
    }
    // The reopened table keeps its customer, and so the totals its withholdings.
    ClienteCuenta = factura.cliente;
    IdClienteCuenta = factura.cliente.idTercero;
    RecontarGroupon();
    CalculoTotalesCuenta(-1);
    const TipoTercero& cliente = factura.cliente;
    FrameDatosDomicilio->hide();
    if (cliente.Nombre.isEmpty()) {
        LabelNombre->clear();
        LabelTelefono->clear();
        LabelDireccion->clear();
    } else if (factura.tipoMesa == 2) {
        // The delivery's customer is shown in the delivery box of the deliveries tab.
        LabelNombreClienteDomicilio->setText(cliente.Nombre);
        LabelDireccionClienteDomicilio->setText(cliente.Direccion);
        LabelTelefonoClienteDomicilio->setText(cliente.Telefono1);
        FrameDatosDomicilio->show();
        TextDetalleDomicilio->clear();
    } else {
        LabelNombre->setText(cliente.Nombre);
        LabelTelefono->setText(cliente.Telefono1);
        LabelDireccion->setText(cliente.Direccion);
        cmdAsignarCliente->setVisible(false);
    }
    topMenu(1);
    lblMesa->setText(Utilidades::EtiquetaNombreMesa(Mesa));
}

// =================================================================================
// Counter sales, deliveries, waiting list
// =================================================================================
void FrmPedido::CargarListaMostrador()
{
    const QList<TipoComanda> abiertas = DAO_Comandas().getMostradoresPendientes();
    if (abiertas.isEmpty() || abiertas.first().idmesa == QLatin1String("0")) {
        msgMostrador->hide();
        return;
    }
    FlexGrid* g = msgMostrador;
    g->Clear();
    g->setRows(1);
    g->setCols(2);
    g->setTextMatrix(0, 0, QStringLiteral("Hora"));
    g->setTextMatrix(0, 1, QStringLiteral("Mostrador"));
    for (const TipoComanda& c : abiertas)
        g->AddItem(c.Hora + QLatin1Char('\t') + c.idmesa);
    g->setColAlignment(-1, 4);
    modTabla::FormatoTabla(g, 8);
    g->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // an order is picked with a finger
    g->setFixedCols(0);
    g->setFixedRows(0);
    g->setFontSize(14);
    g->setColWidth(0, 1600);
    g->setColWidth(1, 1600);
    g->setScrollBars(0);
    const int alto = g->RowHeight(1) * (g->Rows() - 1) + g->RowHeight(0);
    g->resize(ui::Px(3200) + 4, ui::Px(alto) + 4);
    QWidget* mapa = SSTMapaMesas->widget(0);
    // Lower right corner of the map.
    g->move(std::max(0, mapa->width() - g->width() - ui::Px(200)), std::max(0, mapa->height() - g->height() - ui::Px(200)));
    g->show();
    g->raise();
}

void FrmPedido::msgMostrador_Click()
{
    const int r = msgMostrador->Row();
    if (r < 1 || r >= msgMostrador->Rows()) return;
    Mesa = QString::number(vb::CLng(msgMostrador->TextMatrix(r, 1)) + 1000);
    CargarCuentaMesa();
}

void FrmPedido::CargarMostradoresCodigos()
{
    const QList<TipoComanda> abiertas = DAO_Comandas().getMostradoresPendientes();
    if (abiertas.isEmpty() || abiertas.first().idmesa.isEmpty() || abiertas.first().idmesa == QLatin1String("0")) {
        mtzFacturasReversadas->hide();
        return;
    }
    // The matrix is made after the map: its presses are wired on first use.
    if (!mtzFacturasReversadas->property("tebrinMostradores").toBool()) {
        mtzFacturasReversadas->setProperty("tebrinMostradores", true);
        connect(mtzFacturasReversadas, &MatrizBotones::Click, this, [this](int i) { mtzFacturasReversadas_Click(i); });
    }
    mtzFacturasReversadas->resize(std::max(0, frmCodigos->width() - ui::Px(240)), mtzFacturasReversadas->height());
    mtzFacturasReversadas->setNumeroElementos(qint16(abiertas.size()));
    mtzFacturasReversadas->setSeparador(0);
    mtzFacturasReversadas->Distribuir(false);
    for (int i = 0; i < abiertas.size(); ++i)
        mtzFacturasReversadas->setCaption(i, QStringLiteral("Mostrador ") + abiertas.at(i).idmesa);
    mtzFacturasReversadas->show();
}

void FrmPedido::mtzFacturasReversadas_Click(int Index)
{
    // The sale is the one on the pressed button's caption ("Mostrador 7" opens 1007): the
    // open sales may have changed since the buttons were drawn (another station's sale).
    if (Index < 0 || Index >= mtzFacturasReversadas->NumeroElementos()) return;
    const QString numero = mtzFacturasReversadas->Caption(Index).section(QStringLiteral("Mostrador"), 1).trimmed();
    if (!vb::IsNumeric(numero)) return;
    Mesa = QString::number(vb::CLng(numero) + 1000);
    CargarCuentaMesa();
}

void FrmPedido::CargarListaDomicilios()
{
    const QList<TipoComanda> abiertas = DAO_Comandas().getDomiciliosPendientes();
    FlexGrid* g = msgListaDomicilios;
    modTabla::LimpiarTabla(g);
    g->setCols(4);
    g->setTextMatrix(0, 0, QStringLiteral("id"));
    g->setTextMatrix(0, 1, QStringLiteral("Domicilio"));
    g->setTextMatrix(0, 2, QStringLiteral("Proceso") + QStringLiteral("\r\n") + QStringLiteral("(Min)"));
    g->setTextMatrix(0, 3, QStringLiteral("Salida"));
    g->setColWidth(0, 0);
    if (!abiertas.isEmpty() && vb::IsNumeric(abiertas.first().idmesa) && vb::CLng(abiertas.first().idmesa) > 0) {
        for (const TipoComanda& c : abiertas) {
            const double salida = std::abs(double(c.minutosSalida));
            g->AddItem(QStringList{c.idmesa, QStringLiteral("Domicilio ") + c.idmesa,
                                   QString::number(std::abs(double(c.minutosProceso))), QString::number(salida)}
                           .join(QLatin1Char('\t')));
            modTabla::ColorearFila(g, salida > 0 ? kDespachado : ui::RGB(255, 255, 255));
        }
    }
    modTabla::FormatoTabla(g, 8);
    g->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a delivery is picked with a finger
}

void FrmPedido::msgListaDomicilios_Click()
{
    const int r = msgListaDomicilios->Row();
    if (r < 1 || r >= msgListaDomicilios->Rows()) return;
    Mesa = QString::number(vb::CLng(msgListaDomicilios->TextMatrix(r, 0)) + 2000);
    CargarCuentaMesa();
}

void FrmPedido::BtnSalidaDomicilio_Click()
{
    const int r = msgListaDomicilios->Row();
    if (r < 1 || r >= msgListaDomicilios->Rows()) return;
    DAO_Comandas().MarcarDespachadoMesa(QString::number(vb::CLng(msgListaDomicilios->TextMatrix(r, 0)) + 2000));
    CargarListaDomicilios();
}

void FrmPedido::IniciarDomicilio()
{
    if (!ServiciosPedido::elegirClienteDomicilio) {
        ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible"));
        return;
    }
    const std::optional<ServiciosPedido::ClienteDomicilio> cliente = ServiciosPedido::elegirClienteDomicilio();
    if (!cliente || cliente->idCliente == 0 || cliente->nombre.isEmpty())
        return;  // cancelled: the screen stays as it was
    cmdAsignarCliente->hide();
    LabelNombre->setText(cliente->nombre);
    LabelTelefono->setText(cliente->telefono);
    LabelDireccion->setText(cliente->direccion);
    IdClienteCuenta = cliente->idCliente;
    TextDetalleDomicilio->clear();
    Mesa = QStringLiteral("DOMICILIO");
    lblMesa->setText(Mesa);
    if (ValorCuenta > 0)
        CalculoTotalesCuenta(-1);
    ModoPantalla = 2;
    CargarVistaProductos();
}

void FrmPedido::CargarListaEspera()
{
    mtzEspera->hide();  // the screen keeps no waiting list
}

// =================================================================================
// Price lists and the payment panel's events
// =================================================================================
void FrmPedido::AplicarListaPrecio()
{
    const int n = ListaPrecio;
    for (int r = 1; r < msgPedido->Rows(); ++r) {
        LineaPedido* l = LineaEditable(r);
        if (!l) continue;
        double precio = l->PrecioBase;
        double impuesto = l->ImpuestoBase;
        if (n >= 1 && n <= int(l->PrecioLista.size())) {
            const double lista = l->PrecioLista[size_t(n - 1)];
            if (lista <= 0) continue;  // a price of the list that is not above 0 keeps the amount
            precio = lista;
            impuesto = l->ImpuestoLista[size_t(n - 1)];
        } else if (l->PrecioBase <= 0) {
            continue;
        }
        l->Valor = l->Cantidad * precio;
        l->ImpuestoValor = l->Cantidad * impuesto;
        EscribirFila(r);
    }
    CalculoTotalesCuenta(-1);
}

void FrmPedido::CambioPropina(double propina)
{
    CalculoTotalesCuenta(propina);
}

void FrmPedido::Finalizar(bool& terminado)
{
    if (terminado || Mesa.isEmpty() || msgPedido->Rows() <= 1) {
        Reinicio();
        return;
    }
    // The payment was cancelled or refused: back to the order as it was, nothing dropped
    // (an unsaved counter sale lives only on this screen). The menu is still the order's.
    switch (ModoPantalla) {
    case 2: MostrarVista(pctProductos); break;
    case 3: MostrarVista(frmCodigos); break;
    default: MostrarVista(SSTMapaMesas); break;
    }
    CalculoTotalesCuenta(-1);
}
