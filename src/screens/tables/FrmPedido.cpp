// The order screen: construction, life cycle, top menu and its commands, layout, reset.
// The order grid, saving and totals are in FrmPedidoCuenta.cpp; pads and the code view in
// FrmPedidoProductos.cpp.
#include "platform/ui/Tactil.h"
#include "FrmPedido.h"

#include "FrmCorr.h"

#include "widgets/controls/CltAviso.h"

#include "data/catalogue/DAO_Productos.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/orders/DAO_Comandas.h"
#include "data/orders/ServiciosComandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"
#include "ServiciosPedido.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace {

QHash<QString, std::function<void()>>& ComandosRegistrados()
{
    static QHash<QString, std::function<void()>> tabla;
    return tabla;
}

// The commands whose screens come later: until one registers, they say so.
const QStringList& ComandosPosteriores()
{
    static const QStringList c{QStringLiteral("Imprimir Cuenta"), QStringLiteral("Preferencias"),
                               QStringLiteral("Descuento"), QStringLiteral("Domicilios"), QStringLiteral("Corregir"),
                               QStringLiteral("Pagar"), QStringLiteral("Trasladar toda la mesa"),
                               QStringLiteral("Trasladar productos"), QStringLiteral("Pendientes"),
                               QStringLiteral("Ultima factura"), QStringLiteral("Lista facturas"),
                               QStringLiteral("Devoluciones")};
    return c;
}

const QStringList kColumnas = [] {
    QStringList c{QStringLiteral("Codigo"), QStringLiteral("Cnt"), QStringLiteral("Nombre"), QStringLiteral("Valor"),
                  QStringLiteral("IdComanda"), QStringLiteral("Impuesto Valor"), QStringLiteral("Impuesto Nombre"),
                  QStringLiteral("Mesero"), QStringLiteral("Detalle"), QStringLiteral("Fila"), QStringLiteral("Area"),
                  QStringLiteral("Descuento"), QStringLiteral("Categoria"), QStringLiteral("PrecioBase"),
                  QStringLiteral("ImpuestoBase")};
    for (int i = 1; i <= 9; ++i)
        c << QStringLiteral("PrecioBase%1").arg(i);
    for (int i = 1; i <= 9; ++i)
        c << QStringLiteral("ImpuestoBase%1").arg(i);
    return c;
}();

}  // namespace

FrmPedido* FrmPedido::instance()
{
    return ui::InstanciaGlobal<FrmPedido>();
}

void FrmPedido::RegistrarComando(const QString& caption, std::function<void()> accion)
{
    if (accion)
        ComandosRegistrados().insert(caption, std::move(accion));
    else
        ComandosRegistrados().remove(caption);
}

FrmPedido::FrmPedido(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Registro de Ventas"));
    ConstruirImagenes();
    ConstruirControles();
    RegistrarComando(QStringLiteral("Imprimir Cuenta"), [this] { ImprimirPreCuenta(); });
    RegistrarComando(QStringLiteral("Descuento"), [this] { AplicarDescuento(); });
    RegistrarComando(QStringLiteral("Trasladar toda la mesa"), [this] { IniciarTrasladoMesa(); });
    RegistrarComando(QStringLiteral("Trasladar productos"), [this] { IniciarTrasladoProductos(); });
    RegistrarComando(QStringLiteral("Preferencias"), [this] { AgregarPreferencia(); });
    RegistrarComando(QStringLiteral("Ultima factura"), [this] { ImprimirUltimaFactura(); });
    RegistrarComando(QStringLiteral("Domicilios"), [this] { IniciarDomicilio(); });
    // The corrections screen, modal; the order screen starts afresh once it closes.
    RegistrarComando(QStringLiteral("Corregir"), [this] {
        FrmCorr::instance()->exec();
        Reinicio();
    });
    Form_Load();
}

FrmPedido::~FrmPedido() = default;

// =================================================================================
// Controls
// =================================================================================
void FrmPedido::ConstruirControles()
{
    const QFont letra(QStringLiteral("Arial"), 11);
    setFont(letra);

    pctCuenta = new QWidget(this);
    pctCuenta->setAutoFillBackground(true);
    lblMesa = new QLabel(pctCuenta);
    lblMesa->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    lblMesa->setAlignment(Qt::AlignCenter);
    lblMesero = new QLabel(QStringLiteral("Mesero"), pctCuenta);
    lblMesero->setAlignment(Qt::AlignCenter);
    msgPedido = new FlexGrid(pctCuenta);
    msgPedido->setFont(QFont(QStringLiteral("Arial"), 12));
    msgPedido->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a line is picked with a finger
    cmdDetallePedido = new QPushButton(QStringLiteral("Ver Detalle"), pctCuenta);
    msgTotalesCuenta = new FlexGrid(pctCuenta);
    msgTotalesCuenta->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    pctDatosCliente = new QWidget(pctCuenta);
    LabelNombre = new QLabel(pctDatosCliente);
    LabelTelefono = new QLabel(pctDatosCliente);
    LabelDireccion = new QLabel(pctDatosCliente);
    cmdAsignarCliente = new QPushButton(QStringLiteral("Asignar Cliente"), pctDatosCliente);
    pctDatosRecomendado = new QWidget(pctCuenta);
    cmdAsignaRecomendador = new QPushButton(QStringLiteral("Asignar Sub-Cliente"), pctDatosRecomendado);
    for (const QString& t : {QStringLiteral("Nombre:"), QStringLiteral("Telefono:"), QStringLiteral("Direccion:")})
        m_titulosCliente << new QLabel(t, pctDatosCliente);
    for (const QString& t : {QStringLiteral("Recomienda"), QStringLiteral("Documento:")})
        m_titulosRecomendador << new QLabel(t, pctDatosRecomendado);
    lblNombreRecomendador = new QLabel(pctDatosRecomendado);
    lblDocumentoRecomendador = new QLabel(pctDatosRecomendado);
    // The assign buttons lie over the data until a party is assigned.
    cmdAsignarCliente->raise();
    cmdAsignarCliente->installEventFilter(this);
    for (QLabel* t : m_titulosCliente)
        t->setVisible(cmdAsignarCliente->isHidden());
    cmdAsignaRecomendador->raise();
    pctCuenta->installEventFilter(this);
    connect(cmdAsignarCliente, &QPushButton::clicked, this, [this] { AsignarCliente(); });
    connect(cmdAsignaRecomendador, &QPushButton::clicked, this, [this] { AsignarRecomendador(); });
    pctDatosCliente->resize(ui::SizeTw(AnchoCuenta, 1200));
    pctDatosRecomendado->resize(ui::SizeTw(AnchoCuenta, 600));
    TxtOp = new QPlainTextEdit(msgPedido->viewport());
    TxtOp->setStyleSheet(QStringLiteral("background-color: white;"));
    TxtOp->hide();
    TxtOp->installEventFilter(this);
    Txtoo = new QPlainTextEdit(pctCuenta);
    Txtoo->setReadOnly(true);
    Txtoo->hide();

    pctMenuSuperior = new QWidget(this);
    pctMenuSuperior->resize(ui::SizeTw(2200, 9000));
    OptionMenuSuperior = new MatrizBotones(pctMenuSuperior);
    OptionMenuSuperior->setBgBotonNormal(0x00F7F3EFu);
    OptionMenuSuperior->setBgBotonPivote(0x003D8BF4u);

    SSTMapaMesas = new QTabWidget(this);
    ConstruirMapa();
    SSTMapaMesas->hide();

    pctProductos = new QWidget(this);
    mzCategorias = new MatrizBotones(pctProductos);
    mzProductos = new MatrizBotones(pctProductos);
    mtzEspera = new MatrizBotones(this);
    mtzEspera->hide();  // the screen keeps no waiting list
    for (MatrizBotones* m : {mzCategorias, mzProductos}) {
        m->setBgBotonNormal(0x00F7F3EFu);
        m->setBgBotonPivote(0x003D8BF4u);
    }
    pctProductos->hide();

    frmCodigos = new QGroupBox(this);
    auto* lblCodigo = new QLabel(QStringLiteral("Codigo de Barras"), frmCodigos);
    txtCodigo = new QLineEdit(frmCodigos);
    txtCodigo->setFont(QFont(QStringLiteral("Arial"), 16));
    lblCodigoNoAsignado = new QLabel(QStringLiteral("Codigo No Asignado"), frmCodigos);
    lblCodigoNoAsignado->setStyleSheet(QStringLiteral("color: red;"));
    lblCodigoNoAsignado->hide();
    auto* lblNombre = new QLabel(QStringLiteral("Nombre producto"), frmCodigos);
    txtNombreProducto = new TextSearch(frmCodigos);
    txtNombreProducto->setCaption(QStringLiteral("Busueda por nombre de producto"));
    auto* lblCantidad = new QLabel(QStringLiteral("Cantidad"), frmCodigos);
    txtCantidad = new TextValidador(frmCodigos);
    txtCantidad->setTipo(3);
    mtzFacturasReversadas = new MatrizBotones(frmCodigos);
    mtzFacturasReversadas->hide();
    // Each label as high as its text, just above its box.
    lblCodigo->setGeometry(ui::RectTw(240, 240, 3000, 420));
    txtCodigo->setGeometry(ui::RectTw(240, 700, 3000, 500));
    lblCodigoNoAsignado->setGeometry(ui::RectTw(3400, 760, 3000, 400));
    lblNombre->setGeometry(ui::RectTw(240, 1280, 3000, 420));
    txtNombreProducto->setGeometry(ui::RectTw(240, 1740, 8000, 500));
    lblCantidad->setGeometry(ui::RectTw(240, 6080, 3000, 420));
    txtCantidad->setGeometry(ui::RectTw(240, 6540, 2000, 500));
    ui::CajasTactilesEnSitio({txtCodigo, txtNombreProducto, txtCantidad});
    // The open counter sales' buttons under the quantity, a finger high.
    mtzFacturasReversadas->setGeometry(ui::Px(120), txtCantidad->geometry().bottom() + 1 + ui::Px(240),
                                       mtzFacturasReversadas->width(), ui::kLadoTactil);
    frmCodigos->hide();
    txtCodigo->installEventFilter(this);

    ctlPosPago = new QWidget(this);
    ctlPosPago->hide();

    Aviso = new CltAviso(this);
    Aviso->hide();

    // Events.
    connect(OptionMenuSuperior, &MatrizBotones::Click, this, &FrmPedido::OptionMenuSuperior_Click);
    connect(cmdDetallePedido, &QPushButton::clicked, this, &FrmPedido::cmdDetallePedido_Click);
    connect(msgPedido, &FlexGrid::Click, this, &FrmPedido::msgPedido_Click);
    connect(msgPedido, &FlexGrid::DblClick, this, &FrmPedido::msgPedido_DblClick);
    connect(mzCategorias, &MatrizBotones::Click, this,
            [this](int i) { CargarMatrizProductos(mzCategorias->Caption(i)); });
    connect(mzCategorias, &MatrizBotones::ClickRight, this, &FrmPedido::mzCategorias_ClickRight);
    connect(mzCategorias, &MatrizBotones::KeyDown, this, [this](qint16& tecla) {
        if (tecla == 13)
            mzProductos->setFocus();
        else
            ProcesarTecla(tecla);
    });
    connect(mzProductos, &MatrizBotones::Click, this, [this](int i) {
        if (i >= 0 && i < ProductosMatriz.size() && mzProductos->Enabled(i))
            AgregarProducto(ProductosMatriz[i]);
    });
    connect(mzProductos, &MatrizBotones::ClickRight, this, &FrmPedido::mzProductos_ClickRight);
    connect(mzProductos, &MatrizBotones::KeyDown, this, [this](qint16& tecla) { ProcesarTecla(tecla); });
    connect(txtNombreProducto, &TextSearch::SelectOption, this, &FrmPedido::txtNombreProducto_SelectOption);
    connect(txtCantidad, &TextValidador::KeyPress, this, [this](qint16& tecla) {
        if (tecla == 13) {
            txtCantidad_Enter();
            tecla = 0;
        }
    });
}

// One picture per menu caption, keyed by the caption without blanks: a coloured disc
// with the caption's initial, drawn once (no picture files to ship or lose).
void FrmPedido::ConstruirImagenes()
{
    static const QList<QColor> colores{QColor(0x2E, 0x86, 0xC1), QColor(0x28, 0xB4, 0x63), QColor(0xCA, 0x6F, 0x1E),
                                       QColor(0x88, 0x4E, 0xA0), QColor(0xC0, 0x39, 0x2B), QColor(0x17, 0xA5, 0x89)};
    int i = 0;
    for (const QString& clave : ClavesImagenesMenu()) {
        QPixmap p(40, 40);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(colores[i++ % colores.size()]);
        g.setPen(Qt::NoPen);
        g.drawEllipse(2, 2, 36, 36);
        g.setPen(Qt::white);
        g.setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
        g.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, clave.left(1));
        g.end();
        m_imagenes.insert(clave, p);
    }
}

const QStringList& FrmPedido::ClavesImagenesMenu()
{
    static const QStringList claves{
        QStringLiteral("Mostrador"), QStringLiteral("Espera"), QStringLiteral("Preferencias"),
        QStringLiteral("Reservas"), QStringLiteral("Listafacturas"), QStringLiteral("Devoluciones"),
        QStringLiteral("Trasladartodalamesa"), QStringLiteral("Trasladarproductos"), QStringLiteral("Asignarcliente"),
        QStringLiteral("ImprimirCuenta"), QStringLiteral("Ultimafactura"), QStringLiteral("Descuento"),
        QStringLiteral("Grabar"), QStringLiteral("Reiniciar"), QStringLiteral("Pendientes"),
        QStringLiteral("Domicilios"), QStringLiteral("Corregir"), QStringLiteral("Monedero"),
        QStringLiteral("CargarProductos"), QStringLiteral("Imprimir Cuenta"), QStringLiteral("Pagar"),
        QStringLiteral("Salir")};
    return claves;
}

QPixmap FrmPedido::ImagenMenu(const QString& caption) const
{
    QString clave = caption;
    clave.remove(QLatin1Char(' '));
    return m_imagenes.value(clave);
}

// =================================================================================
// Life cycle
// =================================================================================
void FrmPedido::Form_Load()
{
    if (QWidget* principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    if (gModoFuncionamiento == 4) {
        AnchoCuenta = ui::Tw(std::max(width(), 800)) / 2;
        ModoPantalla = 3;
    } else {
        AnchoCuenta = 5000;
        ModoPantalla = 1;
        CategoriasVenta = DAO_Productos().getCategorias(QString());
    }
    PantallaIniciada = false;
    if (ServiciosPedido::cargaMediosPago)
        ServiciosPedido::cargaMediosPago();
}

void FrmPedido::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Form_Activate();
}

void FrmPedido::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // Under a window manager another user may reach the open screen by activating it.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        Form_Activate();
}

void FrmPedido::Form_Activate()
{
    const QString usuario = gUsuario.Nombre() + QLatin1Char('\n') + gUsuario.nick();
    if (PantallaIniciada && usuario == m_usuarioPantalla)
        return;
    m_usuarioPantalla = usuario;
    // The panel's width follows the operating mode as it stands at this opening (half the
    // window in mode 4; the layout sets it again once the window has its final size).
    AnchoCuenta = gModoFuncionamiento == 4 ? ui::Tw(std::max(width(), 800)) / 2 : 5000;
    // Nothing of the previous opening reaches this user: order, table, customer, panel.
    DescartarPedido();
    if (gModoFuncionamiento == 4 || gComandaCodigos)
        ModoPantalla = 3;
    else if (gComandaSoloMostrador)
        IniciarMostrador();
    else
        ModoPantalla = 1;
    PantallaIniciada = true;
    if (!isMaximized() && isWindow()) {
        // Without a window manager the state alone does not size the window.
        if (const QScreen* pantalla = screen())
            setGeometry(pantalla->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    DistribuirPantalla();
}

void FrmPedido::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (PantallaIniciada)
        DistribuirPantalla();
}

bool FrmPedido::HayLineasSinGrabar() const
{
    return std::any_of(m_lineas.cbegin(), m_lineas.cend(), [](const LineaPedido& l) { return !l.Guardada; });
}

void FrmPedido::closeEvent(QCloseEvent* evento)
{
    // Lines not saved are asked about before they go; once dropped they are gone, so
    // that the next user to open the screen never sees them.
    if (HayLineasSinGrabar()
        && !ModuleMsg::MsgPregunta(QStringLiteral("El pedido tiene productos sin grabar. ¿Desea salir y descartarlos?"),
                                   QStringLiteral("Registro de Ventas"), true)) {
        evento->ignore();
        return;
    }
    evento->accept();
    DescartarPedido();
    PantallaIniciada = false;
    if (gTipoTerminal.trimmed() == QLatin1String("TERMINAL")) {
        if (ServiciosPedido::volverAlIngreso)
            ServiciosPedido::volverAlIngreso();
        hide();
    }
}

// =================================================================================
// Top menu
// =================================================================================
bool FrmPedido::PuedeBorrar() const
{
    return gUsuario.FuncionActiva(QStringLiteral("Eliminar Comandas Despachadas"))
        || gUsuario.FuncionActiva(QStringLiteral("Eliminar Comandas No Despachadas"));
}

void FrmPedido::topMenu(int vista)
{
    const auto derecho = [](const char* funcion) { return gUsuario.FuncionActiva(QString::fromUtf8(funcion)); };
    const bool mostrador = Mesa == QLatin1String("MOSTRADOR");
    QStringList m;
    if (vista == 2 || vista == 3) {
        if (!gPreferenciasAutomaticas)
            m << QStringLiteral("Preferencias");
        if (mostrador && derecho("Registrar Descuento"))
            m << QStringLiteral("Descuento");
        if (mostrador && derecho("Cerrar Cuentas"))
            m << QStringLiteral("Pagar");
        if (mostrador && PuedeBorrar())
            m << QStringLiteral("Corregir");
        if (mostrador && derecho("Abrir Cajon Monedero"))
            m << QStringLiteral("Monedero");
        if (!mostrador)
            m << QStringLiteral("Grabar");
        if (vista == 3 && !mostrador && PuedeBorrar())
            m << QStringLiteral("Corregir");
    } else if (ValorCuenta > 0 && !Mesa.isEmpty()) {
        if (DAO_Comandas().getMeseroMesaPendiente(Mesa) == gUsuario.Nombre() || gRegistroDeComandasAbierto)
            m << QStringLiteral("Cargar Productos") << QStringLiteral("Trasladar toda la mesa")
              << QStringLiteral("Trasladar productos");
        if (derecho("Imprimir Pre-Cuenta"))
            m << QStringLiteral("Imprimir Cuenta");
        if (derecho("Registrar Descuento"))
            m << QStringLiteral("Descuento");
        if (derecho("Cerrar Cuentas"))
            m << QStringLiteral("Pagar");
    } else if (!Mesa.isEmpty()) {
        m << QStringLiteral("Grabar");
    } else {
        if (derecho("Registrar Domicilios"))
            m << QStringLiteral("Domicilios");
        if (derecho("Cerrar Cuentas"))
            m << QStringLiteral("Mostrador");
        if (PuedeBorrar())
            m << QStringLiteral("Corregir");
        if (derecho("Abrir Cajon Monedero"))
            m << QStringLiteral("Monedero");
        if (gUsuario.EntidadActiva(QStringLiteral("Reservas")))
            m << QStringLiteral("Reservas");
        m << QStringLiteral("Pendientes");
        if (derecho("Cerrar Cuentas"))
            m << QStringLiteral("Devoluciones");
    }
    if (derecho("Cerrar Cuentas"))
        m << QStringLiteral("Ultima factura");
    if (derecho("Consultar Facturas"))
        m << QStringLiteral("Lista facturas");
    m << QStringLiteral("Reiniciar") << QStringLiteral("Salir");

    m_menu = m;
    m_posicionImagenes = PosicionImagenMenu(int(m.size()));
    OptionMenuSuperior->setNumeroElementos(qint16(m.size()));
    OptionMenuSuperior->setColumnas(1);
    OptionMenuSuperior->Distribuir(true, m_posicionImagenes);
    for (int i = 0; i < m.size(); ++i) {
        OptionMenuSuperior->setCaption(i, m[i]);
        OptionMenuSuperior->setPicture(i, ImagenMenu(m[i]));
    }
}

QStringList FrmPedido::CaptionsMenu() const
{
    return m_menu;
}

void FrmPedido::OptionMenuSuperior_Click(int Index)
{
    if (Index >= 0 && Index < m_menu.size())
        OpcionTopMenu(m_menu[Index]);
}

void FrmPedido::OpcionTopMenu(const QString& opcion)
{
    if (opcion == QLatin1String("Monedero")) {
        Utilidades::AbrirCajonMonedero();
    } else if (opcion == QLatin1String("Cargar Productos")) {
        InicializarCuenta();
        ModoPantalla = 2;
        CargarVistaProductos();
        lblMesa->setText(Utilidades::EtiquetaNombreMesa(Mesa));
    } else if (opcion == QLatin1String("Grabar")) {
        // A failed save keeps the order on screen so that nothing typed is lost. A stored
        // order whose ticket failed is done all the same: saving it again would post it
        // twice, so the screen resets and says so.
        try {
            if (!GrabarPedido())
                return;
        } catch (const vb::Error& e) {
            ModuleMsg::MsgAlerta(QStringLiteral("No se pudo grabar el pedido: ") + e.Description());
            return;
        }
        const QString fallo = ServiciosComandas::FalloUltimaComanda();
        Reinicio();
        if (!fallo.isEmpty())
            ModuleMsg::MsgAlerta(QStringLiteral("El pedido quedó grabado, pero la comanda no se imprimió: ") + fallo);
    } else if (opcion == QLatin1String("Mostrador")) {
        IniciarMostrador();
    } else if (opcion == QLatin1String("Reiniciar")) {
        Reinicio();
    } else if (opcion == QLatin1String("Salir")) {
        close();
    } else if (opcion == QLatin1String("Reservas")) {
        // The entry has no action.
    } else if (const auto accion = ComandosRegistrados().value(opcion)) {
        accion();
    } else if (ComandosPosteriores().contains(opcion)) {
        ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible"));
    }
}

void FrmPedido::cmdDetallePedido_Click()
{
    if (msgPedido->Rows() <= 1)
        return;
    const int detalle = Columna(QStringLiteral("Detalle"));
    const bool ver = cmdDetallePedido->text() == QLatin1String("Ver Detalle");
    pctCuenta->resize(ui::Px(ver ? AnchoCuenta + 5000 : AnchoCuenta), pctCuenta->height());
    msgPedido->setColWidth(detalle, ver ? 3900 : 0);
    for (int r = 1; r < msgPedido->Rows(); ++r)
        msgPedido->setRowHeight(r, ver ? 1000 : 500);
    cmdDetallePedido->setText(ver ? QStringLiteral("Volver") : QStringLiteral("Ver Detalle"));
    if (ver)
        pctCuenta->raise();  // the wider panel lies over the work area
    AjustarAnchoCuenta();
}

// =================================================================================
// Layout
// =================================================================================
void FrmPedido::InicializarCuenta()
{
    lblMesa->clear();
    lblMesero->setText(QStringLiteral("Mesero"));
    SeleccionTraslado.clear();
    Txtoo->clear();
    Txtoo->hide();
    TxtOp->hide();
    PorcentajeDescuento = 0;
    ValorDescuento = 0;
    IdRecomendadorCuenta = 0;
    msgPedido->setBackColorBkg(ui::RGB(255, 255, 255));
    pctCuenta->resize(ui::Px(AnchoCuenta), pctCuenta->height());
    cmdDetallePedido->setText(QStringLiteral("Ver Detalle"));

    // A new order: its lines, keys and unposted side items start over, so that a side
    // item of an abandoned order never attaches to a line of the next one.
    m_lineas.clear();
    m_ultimaFila = 0;
    Acompanamientos.erase(std::remove_if(Acompanamientos.begin(), Acompanamientos.end(),
                                         [](const clsAcompanamientos& a) { return a.fila != -1; }),
                          Acompanamientos.end());
    CantidadGroupon = 0;

    msgPedido->Clear();
    msgPedido->setRows(1);
    msgPedido->setCols(kColumnas.size());
    msgPedido->setFixedRows(1);
    for (int c = 0; c < kColumnas.size(); ++c)
        msgPedido->setTextMatrix(0, c, kColumnas[c]);

    msgTotalesCuenta->Clear();
    msgTotalesCuenta->setFixedRows(0);
    msgTotalesCuenta->setRows(1);
    msgTotalesCuenta->setCols(2);
    AnchoColumnasCuenta();

    pctDatosRecomendado->setVisible(gAsignaRecomendador);
    cmdAsignaRecomendador->setVisible(true);
    cmdAsignarCliente->setVisible(true);
}

void FrmPedido::AnchoColumnasCuenta()
{
    msgPedido->resize(ui::Px(AnchoCuenta), msgPedido->height());
    for (int c = 0; c < kColumnas.size(); ++c)
        msgPedido->setColWidth(c, 0);
    const bool modo4 = gModoFuncionamiento == 4;
    const int cantidad = modo4 ? 1000 : 700, valor = 1500, impuesto = modo4 ? 1000 : 0;
    // The columns leave the vertical scroll bar its room at the right edge, so that the
    // amounts never lie under it once a table has more lines than show: the name gives up
    // what the finger-wide bar and the grid's frame take beyond the room left for it.
    // Counted in whole pixels, as the columns are laid out.
    const int libre = msgPedido->width() - 2 * msgPedido->frameWidth() -
                      msgPedido->verticalScrollBar()->sizeHint().width() - ui::Px(cantidad) - ui::Px(valor) -
                      ui::Px(impuesto);
    const int nombre =
        std::clamp(ui::Tw(libre), 0, modo4 ? std::max(0, AnchoCuenta - 4600) : std::abs(AnchoCuenta - 2500));
    msgPedido->setColWidth(Columna(QStringLiteral("Cnt")), cantidad);
    msgPedido->setColWidth(Columna(QStringLiteral("Nombre")), nombre);
    msgPedido->setColWidth(Columna(QStringLiteral("Valor")), valor);
    if (modo4)
        msgPedido->setColWidth(Columna(QStringLiteral("Impuesto Nombre")), impuesto);
    // The detail column stays as the detail toggle left it.
    if (cmdDetallePedido->text() != QLatin1String("Ver Detalle"))
        msgPedido->setColWidth(Columna(QStringLiteral("Detalle")), 3900);

    msgTotalesCuenta->resize(ui::Px(AnchoCuenta), msgTotalesCuenta->height());
    msgTotalesCuenta->setColWidth(0, modo4 ? std::max(0, AnchoCuenta - 3700) : std::abs(AnchoCuenta - 1700));
    msgTotalesCuenta->setColWidth(1, modo4 ? 3500 : 1500);
}

void FrmPedido::AjustarAnchoCuenta()
{
    const int ancho = pctCuenta->width();
    const int W = ui::Tw(ancho);
    for (QWidget* w : {static_cast<QWidget*>(msgPedido), static_cast<QWidget*>(msgTotalesCuenta), pctDatosCliente,
                       pctDatosRecomendado, static_cast<QWidget*>(cmdDetallePedido)})
        w->resize(ancho, w->height());
    // Each datum beside its caption.
    constexpr int kTitulo = 1300;
    const int dato = std::max(0, W - kTitulo - 60);
    const QList<QLabel*> cliente{LabelNombre, LabelTelefono, LabelDireccion};
    for (int i = 0; i < cliente.size(); ++i) {
        m_titulosCliente[i]->setGeometry(ui::RectTw(60, 60 + 360 * i, kTitulo - 100, 360));
        cliente[i]->setGeometry(ui::RectTw(kTitulo, 60 + 360 * i, dato, 360));
    }
    cmdAsignarCliente->setGeometry(0, pctDatosCliente->height() - ui::kLadoTactil, ancho, ui::kLadoTactil);
    const QList<QLabel*> recomendador{lblNombreRecomendador, lblDocumentoRecomendador};
    for (int i = 0; i < recomendador.size(); ++i) {
        m_titulosRecomendador[i]->setGeometry(ui::RectTw(60, 300 * i, kTitulo - 100, 300));
        recomendador[i]->setGeometry(ui::RectTw(kTitulo, 300 * i, dato, 300));
    }
    cmdAsignaRecomendador->setGeometry(0, 0, ancho, pctDatosRecomendado->height());
}

void FrmPedido::UbicarAviso()
{
    Aviso->setGeometry(width() / 4, Aviso->y(), width() / 2, Aviso->height());
}

void FrmPedido::DistribuirPantalla()
{
    const int F_w = ui::Tw(width()), F_h = ui::Tw(height());
    // Operating mode 4 gives the account panel half of the window as it now stands (the
    // window may only have reached its maximised size after the screen was loaded).
    if (gModoFuncionamiento == 4 && F_w / 2 != AnchoCuenta) {
        AnchoCuenta = F_w / 2;
        AnchoColumnasCuenta();
    }
    const int W = AnchoCuenta;
    pctCuenta->setGeometry(0, 0, ui::Px(W), height());
    const int R = std::abs(F_w - ui::Tw(pctCuenta->width()) - ui::Tw(pctMenuSuperior->width()) - 240);

    lblMesa->setGeometry(0, 0, ui::Px(W), ui::Px(500));
    lblMesero->setGeometry(0, ui::Px(500), ui::Px(W), ui::Px(400));
    msgPedido->move(0, ui::Px(900));

    const int hCli = ui::Tw(pctDatosCliente->height()), hRec = ui::Tw(pctDatosRecomendado->height());
    pctDatosCliente->move(0, ui::Px(F_h - hCli - 500 - (gAsignaRecomendador ? hRec : 0)));
    pctDatosRecomendado->move(0, ui::Px(gAsignaRecomendador ? F_h - hRec - 500 : F_h - hCli - hRec - 500));
    cmdDetallePedido->setGeometry(0, cmdDetallePedido->y(), ui::Px(W), ui::kLadoTactil);
    AjustarAnchoCuenta();

    const int izquierda = pctCuenta->width();
    if (!gComandaCodigos) {
        SSTMapaMesas->setGeometry(izquierda, 0, ui::Px(R), ui::Px(std::abs(F_h - 500)));
        const int altoPads = gComandaSoloMostrador ? std::abs(F_h - 1500) : std::abs(F_h - 500);
        pctProductos->setGeometry(izquierda, 0, ui::Px(R), ui::Px(altoPads));
        if (gComandaSoloMostrador)
            mtzEspera->setGeometry(izquierda, ui::Px(std::abs(F_h - 1500)), ui::Px(R), ui::Px(1000));
        mzCategorias->resize(pctProductos->width(), mzCategorias->height());
    }
    // The code view stands beside the account panel wherever it is the view (with
    // "Comanda Codigos" and in operating mode 4).
    if (gComandaCodigos || gModoFuncionamiento == 4) {
        frmCodigos->setGeometry(izquierda, 0, ui::Px(std::max(0, F_w - ui::Tw(izquierda) - ui::Tw(pctMenuSuperior->width()) - 240)),
                                ui::Px(std::max(0, F_h - 500)));
        txtNombreProducto->resize(std::max(0, frmCodigos->width() - ui::Px(500)), txtNombreProducto->height());
        txtNombreProducto->setNumeroResultados(ResultadosCodigos());
    }
    ctlPosPago->setGeometry(izquierda, 0, ui::Px(R), ui::Px(std::abs(F_h - 500)));
    if (!gComandaCodigos)
        DistribuirMapa();
    pctMenuSuperior->setGeometry(width() - pctMenuSuperior->width(), 0, pctMenuSuperior->width(), height());
    OptionMenuSuperior->setGeometry(0, 0, pctMenuSuperior->width(), std::max(0, height() - ui::Px(350)));

    switch (ModoPantalla) {
    case 2: CargarVistaProductos(); break;
    case 3: CargarVistaCodigos(); break;
    case 1: CargarVistaMapaMesas(0); break;
    default: break;
    }
    AjustarAlturas();
    UbicarAviso();
}

void FrmPedido::MostrarVista(QWidget* vista)
{
    for (QWidget* w : {static_cast<QWidget*>(SSTMapaMesas), pctProductos, static_cast<QWidget*>(frmCodigos), ctlPosPago})
        w->setVisible(w == vista);
}

// =================================================================================
// Reset
// =================================================================================
void FrmPedido::DescartarPedido()
{
    Mesa.clear();
    IndiceMesa = -1;
    ValorCuenta = 0;
    ValorPropina = 0;
    ListaPrecio = 0;
    IdClienteCuenta = 0;
    IdRecomendadorCuenta = 0;
    ClienteCuenta = TipoTercero();
    for (QLabel* l : {LabelNombre, LabelTelefono, LabelDireccion, lblNombreRecomendador, lblDocumentoRecomendador})
        l->clear();
    FrameDatosDomicilio->hide();
    pctZona->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    Aviso->hide();
    ctlPosPago->hide();
    TxtOp->hide();
    InicializarCuenta();
}

void FrmPedido::Reinicio()
{
    IdClienteCuenta = 0;
    IdRecomendadorCuenta = 0;
    ClienteCuenta = TipoTercero();
    // A transfer pick ends here: the zone box back to white, the notice hidden.
    pctZona->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    if (Aviso)
        Aviso->hide();
    ValorCuenta = 0;
    ValorPropina = 0;
    Mesa.clear();
    FrameDatosDomicilio->hide();
    lblMesa->clear();
    lblMesero->setText(QStringLiteral("Mesero"));
    if (gComandaCodigos || gModoFuncionamiento == 4) {
        ModoPantalla = 3;
        CargarVistaCodigos();
    } else if (gComandaSoloMostrador) {
        IniciarMostrador();
    } else {
        ModoPantalla = 1;
        CargarVistaMapaMesas(0);
        CargarListaDomicilios();
    }
    InicializarCuenta();
}
