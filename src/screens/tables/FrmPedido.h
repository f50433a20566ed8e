#pragma once
// FrmPedido ("Registro de Ventas"): the order screen. One global instance
// (FrmPedido::instance()). It runs maximised in three bands: the account panel on the
// left (table and waiter labels, the order grid, the detail button, the totals grid and
// the customer boxes), the work area in the middle (one view at a time: floor map, the
// category and product pads, the code view or the payment panel) and the top menu on the
// right, a button matrix rebuilt by topMenu for the view, the table and the user's rights.
// A press runs OpcionTopMenu with the entry's caption.
//
// The order being taken lives in typed line records (LineaPedido), one per grid row,
// tied by the row's RowData to the line's key ("Fila", unique within the order); the
// grid shows formatted copies. Totals, saving and re-pricing read the records.
//
// Commands of later screens are registered by caption (RegistrarComando); a caption that
// has no action yet tells "Opción no disponible"; "Reservas" does nothing. The payment
// panel's means and the delivery payment-means dialog are slots (ServiciosPedido.h).
//
// Sizes are in twips (ui::Px). Data reach the database through the data classes only.

#include "foundation/TipoProducto.h"
#include "foundation/TiposComandas.h"
#include "data/orders/clsAcompanamientos.h"
#include "data/orders/clsComandas.h"
#include "foundation/TipoTercero.h"
#include "LineaPedido.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <functional>

class FlexGrid;
class MatrizBotones;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QGroupBox;
class TextSearch;
class TextValidador;

class FrmPedido : public QWidget {
    Q_OBJECT
public:
    static FrmPedido* instance();
    explicit FrmPedido(QWidget* parent = nullptr);
    ~FrmPedido() override;

    // A later screen's command, run by OpcionTopMenu for its caption.
    static void RegistrarComando(const QString& caption, std::function<void()> accion);

    // ---- state shared by the parts of the screen ----
    QString Mesa;                 // table id; "MOSTRADOR"/"DOMICILIO" while taken; "" none
    qint32 ModoPantalla = 1;      // 1 map, 2 pads, 3 code view, 4/5 transfer picks
    int IndiceMesa = -1;          // index of the open table's button in cmdMesa
    double ValorCuenta = 0;
    double ValorPropina = 0;
    double PorcentajeDescuento = 0;
    double ValorDescuento = 0;
    qint32 IdClienteCuenta = 0;
    qint32 IdRecomendadorCuenta = 0;
    TipoTercero ClienteCuenta;
    int CantidadGroupon = 0;
    int ListaPrecio = 0;
    int AnchoCuenta = 5000;
    AcompanamientosPedido Acompanamientos;  // side items of the new lines, by `fila`
    QList<TipoComanda> SeleccionTraslado;
    QStringList CategoriasVenta;
    QString CategoriaActual;
    QList<TipoProducto> ProductosMatriz;
    bool PantallaIniciada = false;

    // ---- menu, commands, life cycle ----
    void topMenu(int vista);
    void OpcionTopMenu(const QString& opcion);
    void OptionMenuSuperior_Click(int Index);
    void cmdDetallePedido_Click();
    QStringList CaptionsMenu() const;
    static const QStringList& ClavesImagenesMenu();
    QPixmap ImagenMenu(const QString& caption) const;

    // ---- layout ----
    void InicializarCuenta();
    void DistribuirPantalla();

    // ---- the order grid ----
    void AgregarProducto(const TipoProducto& producto);
    void CambiarCantidadProducto(double cantidad, int fila);
    // A stored line of the open table (the table opening fills the grid with these).
    void AgregarLineaGuardada(LineaPedido linea);
    // The record behind a grid row (1..Rows-1); nullptr for the header or a stale key.
    const LineaPedido* Linea(int fila) const;
    void msgPedido_Click();
    void msgPedido_DblClick();
    void txtCantidad_Enter();
    void ProcesarTecla(int tecla);
    // Enter on the line-note editor (Shift+Enter is a new line of the note).
    void TxtOp_Enter();
    // Column of the order grid by its header text; -1 when none.
    int Columna(const QString& titulo) const;

    // ---- saving ----
    // False when the order could not be converted (the grid stays as it is).
    bool GrabarPedido();
    // The grid as an order; ok false (and an empty order) when a line cannot be read.
    PedidoMesa ConvertirPedido(qint32 idEmpleado, bool* ok = nullptr);

    // ---- totals ----
    void CalculoTotalesCuenta(double propina);

    // ---- pads, code view, counter sale ----
    void CargarVistaProductos();
    void CargarMatrizCategorias();
    void CargarMatrizProductos(const QString& categoria);
    QList<TipoProducto> ProductosCategoria(const QString& categoria) const;
    bool ProductoAgotado(const QString& codigo) const;
    void CargarVistaCodigos();
    // How many products the code view's name search lists: as many as fit under its box
    // in the window, at most 20.
    qint16 ResultadosCodigos() const;
    void IniciarMostrador();
    void txtCodigo_Enter();
    void txtNombreProducto_SelectOption(const QStringList& fila);
    void mzCategorias_ClickRight(int Index);
    void mzProductos_ClickRight(int Index);

    // ---- bill commands (FrmPedidoFactura.cpp) ----
    // "Imprimir Cuenta": the pre-bill of the open table. With a price list other than
    // the base prices, the list prices reach the store only for the print (rolled back
    // on every path) and the table is then marked printed.
    void ImprimirPreCuenta();
    void ImprimirPreCuentaEn();  // the print itself; errors raised to ImprimirPreCuenta
    // "Descuento": asks the discount and applies it.
    void AplicarDescuento();
    // The discount itself: a percentage of 1 or more wins, else an amount becomes a
    // percentage of the undiscounted bill. False (and a message) for an amount on a bill
    // of no value.
    bool AplicarDescuento(int porcentaje, double valor);
    void IniciarTrasladoMesa();
    void IniciarTrasladoProductos();
    // "Preferencias": a ready-made note appended to the last line's detail.
    void AgregarPreferencia();
    // "Ultima factura": the last invoice of the day printed again.
    void ImprimirUltimaFactura();
    class CltAviso* Aviso = nullptr;  // the notice strip of the transfers
    // "Asignar Cliente": the bill's customer, found or registered in dlgAsignarCliene,
    // recorded on the table's pending lines at once.
    void AsignarCliente();
    // "Asignar Sub-Cliente": the referrer (the customer stays the one of the bill).
    void AsignarRecomendador();
    QLabel* lblNombreRecomendador = nullptr;
    QLabel* lblDocumentoRecomendador = nullptr;
    // The delivery box: the customer of an opened delivery (name, address, telephone).
    QGroupBox* FrameDatosDomicilio = nullptr;
    QLabel* LabelNombreClienteDomicilio = nullptr;
    QLabel* LabelDireccionClienteDomicilio = nullptr;
    QLabel* LabelTelefonoClienteDomicilio = nullptr;

    // ---- reset ----
    void Reinicio();
    // Lines typed on this screen and not yet saved (a stored table's lines are not).
    bool HayLineasSinGrabar() const;

    // ---- controls ----
    QWidget* pctCuenta = nullptr;
    QLabel* lblMesa = nullptr;
    QLabel* lblMesero = nullptr;
    FlexGrid* msgPedido = nullptr;
    QPushButton* cmdDetallePedido = nullptr;
    FlexGrid* msgTotalesCuenta = nullptr;
    QWidget* pctDatosCliente = nullptr;
    QLabel* LabelNombre = nullptr;
    QLabel* LabelTelefono = nullptr;
    QLabel* LabelDireccion = nullptr;
    QPushButton* cmdAsignarCliente = nullptr;
    QWidget* pctDatosRecomendado = nullptr;
    QPushButton* cmdAsignaRecomendador = nullptr;
    QWidget* pctMenuSuperior = nullptr;
    MatrizBotones* OptionMenuSuperior = nullptr;
    QTabWidget* SSTMapaMesas = nullptr;
    QList<QPushButton*> cmdMesa;  // the floor map's table buttons
    QWidget* pctProductos = nullptr;
    MatrizBotones* mzCategorias = nullptr;
    MatrizBotones* mzProductos = nullptr;
    MatrizBotones* mtzEspera = nullptr;
    QGroupBox* frmCodigos = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QLabel* lblCodigoNoAsignado = nullptr;
    TextSearch* txtNombreProducto = nullptr;
    TextValidador* txtCantidad = nullptr;
    MatrizBotones* mtzFacturasReversadas = nullptr;
    QWidget* ctlPosPago = nullptr;
    QPlainTextEdit* TxtOp = nullptr;
    QPlainTextEdit* Txtoo = nullptr;

    // The picture position the menu was last laid out with (1 left, 7 above).
    int PosicionImagenesMenu() const { return m_posicionImagenes; }
    // Pictures sit left of the captions in a long menu, above them otherwise.
    static int PosicionImagenMenu(int entradas) { return entradas > 11 ? 1 : 7; }
    // Row height in twips of a note of `lineas` lines.
    static int AltoFilaNota(const QString& nota);

    // ---- floor map, table orders, counter sales and deliveries (FrmPedidoMapa.cpp) ----
    // The map view: occupancy colours (green free, red occupied, yellow bill printed),
    // the enable rule (own table, "Cerrar Cuentas" or "Registro de comandas abierto"),
    // zone switching, the destination pick of the transfers (modes 4 and 5) and the
    // right-button move of the loaded table. Timer1 re-colours every 6 s only while the
    // map is the view in mode 1, never inside another refresh.
    void CargarVistaMapaMesas(int zona);
    void MostrarZona(int zona);
    void RefrescarOcupacion();
    void cmdMesa_Click(int Index);
    void cmdMesa_MouseUp(int Index, Qt::MouseButton Button);
    void cmdZona_Click(int Index);
    void Timer1_Timer();
    // Opens the stored order of `Mesa` (the pads for a table without lines).
    void CargarCuentaMesa();
    void IniciarDomicilio();
    void CargarListaMostrador();
    void CargarListaDomicilios();
    void msgMostrador_Click();
    void msgListaDomicilios_Click();
    void BtnSalidaDomicilio_Click();
    void CargarListaEspera();
    // The code view's buttons of the open counter sales ("Mostrador 9" opens 1009).
    void CargarMostradoresCodigos();
    void mtzFacturasReversadas_Click(int Index);
    // Re-prices every line for `ListaPrecio` (0: base prices): a line with a price in the
    // list takes it; a line without one takes its base price; a negative stored price
    // keeps the line's amount. Then the totals.
    void AplicarListaPrecio();
    // The payment panel's events: a tip typed there, the end of a payment.
    void CambioPropina(double propina);
    void Finalizar(bool& terminado);
    // Lays the map tab out and rebuilds the table and zone buttons from the plan.
    void DistribuirMapa();
    // Prompts, replaceable by tests: the name of a table ("" when cancelled) and the
    // quantity of a line to move (NaN when cancelled).
    std::function<QString()> PedirNombreMesa;
    std::function<double(const QString& producto)> PedirCantidadTraslado;
    QGroupBox* frmZonas = nullptr;
    QLabel* pctZona = nullptr;
    class ArregloBotones* BotonesMesa = nullptr;  // the table buttons (cmdMesa lists them)
    class ArregloBotones* cmdZona = nullptr;
    class QTimer* Timer1 = nullptr;
    FlexGrid* msgMostrador = nullptr;
    FlexGrid* msgListaDomicilios = nullptr;
    QPushButton* BtnSalidaDomicilio = nullptr;
    QLineEdit* TextDetalleDomicilio = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    // Sets the screen up for the signed-in user on each opening (the first showing, a
    // showing after the screen was closed, or another user at an open screen): nothing
    // of a previous order or user remains. Other activations change nothing.
    void Form_Activate();
    // Drops the order on screen, its table, customer and referrer, without drawing a view.
    void DescartarPedido();
    // The visible widths of the two grids for AnchoCuenta (lines kept).
    void AnchoColumnasCuenta();
    // The account panel's inner boxes take the panel's width (the detail toggle widens it).
    void AjustarAnchoCuenta();
    // The notice strip: half the window wide, centred.
    void UbicarAviso();
    void ConstruirControles();
    void ConstruirImagenes();
    void EscribirFila(int fila);
    int NuevaFila(const LineaPedido& linea);
    void EliminarFila(int fila);
    void RecontarGroupon();
    void OrdenarPorFila();
    void AjustarAlturas();
    void MostrarVista(QWidget* vista);
    void ConstruirMapa();
    void ColorearMesas(const QList<clsMesa>& ocupadas, bool habilitar);
    bool m_refrescando = false;
    LineaPedido* LineaEditable(int fila);
    bool PuedeBorrar() const;

    QHash<qint32, LineaPedido> m_lineas;  // by key (Fila)
    qint32 m_ultimaFila = 0;
    QStringList m_menu;
    QHash<QString, QPixmap> m_imagenes;
    QStringList m_agotados;
    int m_posicionImagenes = 7;
    QString m_usuarioPantalla;  // the user the screen was last set up for
    QList<QLabel*> m_titulosCliente;       // "Nombre:", "Telefono:", "Direccion:"
    QList<QLabel*> m_titulosRecomendador;  // "Recomienda", "Documento:"
};
