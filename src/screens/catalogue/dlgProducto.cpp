/*
 * Runs the modal editor of one product: the ticked flags decide which frames of options are shown,
 * stacked inside a scrolling viewport. The caller sets Codigo and calls exec(), which empties the
 * form and then, once the dialog's event loop runs, either loads that code or asks for a class and
 * prepares a new item. Entry panels add lines to the recipe and presentation grids, and those
 * grids are the working data until saving. Datos() gathers boxes and grids into one structure,
 * which EdicionProducto checks and stores. Closing goes through done(), which empties Codigo for
 * the next opening.
 */
#include "dlgProducto.h"

#include "data/catalogue/DAO_Productos.h"
#include "data/catalogue/EdicionProducto.h"
#include "PanelAcompanamientos.h"
#include "widgets/controls/DialogoArchivo.h"
#include "widgets/controls/RecursosControles.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextSearch.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_Rzs.h"
#include "DialogCategoriasInsumos.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const int kPaso = 480;  // twips the options move per scroll step

QString Dos(double v)
{
    return vb::Format(v, QStringLiteral("#,##0.00"));
}

// Empty or non-numeric text counts as 0, so the boxes that Form_Load() leaves blank, such as the
// stock limits and the optional prices, reach Datos() as 0 and not as an error.
double Numero(const QString& texto)
{
    return vb::IsNumeric(texto) ? vb::CDbl(texto) : 0;
}

// A negative column draws nothing, so PonerImagenes() can hand over the result of its title lookup
// unchecked.
void Imagen(FlexGrid* g, int fila, int col, const QPixmap& imagen)
{
    if (col < 0)
        return;
    g->setIconoCelda(fila, col, QIcon(imagen));
}

// Makes a titled frame at the top of its parent. The position is provisional: the frames are in no
// layout, and OrganizarMarcos() stacks them. The height given here is repeated in that method's
// table, which is the one that counts afterwards.
QGroupBox* Marco(QWidget* padre, const char* nombre, const QString& titulo, int alto)
{
    auto* m = new QGroupBox(titulo, padre);
    m->setObjectName(QString::fromLatin1(nombre));
    m->setGeometry(0, 0, ui::Px(9255), ui::Px(alto));
    return m;
}

// The object name is set on every box, and the caption may be left out.
TextValidador* Caja(QWidget* padre, const char* nombre, int tipo, const QString& caption = {})
{
    auto* t = new TextValidador(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setTipo(tipo);
    t->setCaption(caption);
    ui::CajaTactil(t);  // a finger high, in the frames and in the entry panels alike
    return t;
}

// Shared by the three search boxes, so they return rows of the same shape: the handlers of a pick
// rely on column 0 being the supply code and column 1 its name, which is also the column searched.
void PrepararBusqueda(TextSearch* caja)
{
    caja->CargarConsulta(DAO_Inventar().getNombresInsumosSql(0, true));
    caja->setColumnaFiltro(1);
    caja->setNumeroResultados(5);
    // Columns 2 to 5 get no width but remain in the rows, and the highlighting below still
    // compares column 4.
    for (qint16 c = 2; c <= 5; ++c)
        caja->setColWidth(c, 0);
    caja->setResaltarIgualQue(4, QStringLiteral("Materia Prima"), ui::RGB(255, 128, 128));
}

}  // namespace

// The same dialog may be shown many times, which is why Form_Load() puts every box back and the
// constructor only builds and connects.
dlgProducto* dlgProducto::instance()
{
    return ui::InstanciaGlobal<dlgProducto>();
}

// Builds the widgets and connects them, without loading data: lists, grid headers and search
// queries are filled by Form_Load() at each exec(). The order matters in places, since the frames
// need frmOpciones as parent and the connections need all the widgets to exist.
dlgProducto::dlgProducto(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgProducto"));
    setWindowTitle(QStringLiteral("Información de producto"));
    setModal(true);
    auto* principal = new QVBoxLayout(this);

    auto* cabeza = new QGridLayout;
    lblCodigo = new QLabel(QStringLiteral("Codigo del Producto"), this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    cabeza->addWidget(lblCodigo, 0, 0, 1, 2);
    cabeza->addWidget(new QLabel(QStringLiteral("Nombre"), this), 1, 0);
    txtNombre = Caja(this, "txtNombre", 0, QStringLiteral("Nombre Producto"));
    cabeza->addWidget(txtNombre, 1, 1);
    principal->addLayout(cabeza);
    auto* flags = new QHBoxLayout;
    // Makes one flag box and adds it to the row of flags, so the order of the calls below is the
    // order on screen.
    auto flag = [&](const char* nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nombre));
        flags->addWidget(c);
        return c;
    };
    chkCompro = flag("chkCompro", QStringLiteral("Lo compro"));
    chkVendo = flag("chkVendo", QStringLiteral("Lo vendo"));
    chkCuento = flag("chkCuento", QStringLiteral("Lo cuento"));
    chkPreparo = flag("chkPreparo", QStringLiteral("Lo preparo"));
    chkPresentacion = flag("chkPresentacion", QStringLiteral("Presentación"));
    principal->addLayout(flags);

    // The viewport, its scroll bar and the frame of options that moves inside it.
    auto* vista = new QHBoxLayout;
    // The viewport is a scrolled area's: the options are cut at its edges on purpose. Its own
    // scroll bars stay off; VScroll moves the options.
    auto* contenedor = new QAbstractScrollArea(this);
    contenedor->setFrameShape(QFrame::NoFrame);
    contenedor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contenedor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frmContenedor = contenedor;
    frmContenedor->setObjectName(QStringLiteral("frmContenedor"));
    // The viewport keeps this height whatever frames are shown. OrganizarMarcos() compares the
    // stacked frames with it to decide whether the scroll bar is needed.
    frmContenedor->setFixedSize(ui::Px(9615), ui::Px(6375));
    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    VScroll->hide();
    vista->addWidget(frmContenedor);
    vista->addWidget(VScroll);
    vista->addStretch();
    principal->addLayout(vista);
    // Child of the viewport and deliberately in no layout: scrolling is done by moving this frame
    // to a negative y, and a layout would put it back.
    frmOpciones = new QFrame(contenedor->viewport());
    frmOpciones->setObjectName(QStringLiteral("frmOpciones"));
    frmOpciones->setGeometry(0, 0, ui::Px(9375), ui::Px(6375));

    // "Medida"
    frmCompra = Marco(frmOpciones, "frmCompra", QStringLiteral("Medida"), 975);
    {
        auto* l = new QHBoxLayout(frmCompra);
        l->addWidget(new QLabel(QStringLiteral("Unidad de Medida"), frmCompra));
        cboUnidadMedidida = new QComboBox(frmCompra);
        cboUnidadMedidida->setObjectName(QStringLiteral("cboUnidadMedidida"));
        cboUnidadMedidida->setEditable(true);
        l->addWidget(cboUnidadMedidida, 1);
    }
    // "Venta"
    frmVenta = Marco(frmOpciones, "frmVenta", QStringLiteral("Venta"), 3975);
    {
        auto* l = new QGridLayout(frmVenta);
        chkCombo = new QCheckBox(QStringLiteral("Combo"), frmVenta);
        chkCombo->setObjectName(QStringLiteral("chkCombo"));
        l->addWidget(chkCombo, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Categoria:"), frmVenta), 1, 0);
        cboCategoria = new QComboBox(frmVenta);
        cboCategoria->setObjectName(QStringLiteral("cboCategoria"));
        cboCategoria->setEditable(true);
        l->addWidget(cboCategoria, 1, 1);
        auto* area = new QLabel(QStringLiteral("Area de Preparación"), frmVenta);
        area->setToolTip(QStringLiteral("Si el Nombre del negocio no se encuentra, puede escribir en nombre que dese"));
        l->addWidget(area, 2, 0);
        cboArea = new QComboBox(frmVenta);
        cboArea->setObjectName(QStringLiteral("cboArea"));
        cboArea->setEditable(true);
        l->addWidget(cboArea, 2, 1);
        l->addWidget(new QLabel(QStringLiteral("Precio:  "), frmVenta), 3, 0);
        txtPrecio = Caja(frmVenta, "txtPrecio", 1, QStringLiteral("Valor producto"));
        l->addWidget(txtPrecio, 3, 1);
        for (int i = 0; i < 3; ++i) {
            l->addWidget(new QLabel(QStringLiteral("Precio %1").arg(i + 1), frmVenta), 4 + i, 0);
            txtPrecioOpcional[i] = Caja(frmVenta, "txtPrecioOpcional", 3);
            l->addWidget(txtPrecioOpcional[i], 4 + i, 1);
        }
        lblImpuesto = new QLabel(QStringLiteral("Impuesto"), frmVenta);
        lblImpuesto->setObjectName(QStringLiteral("lblImpuesto"));
        l->addWidget(lblImpuesto, 7, 0);
        CboImpuestos = new QComboBox(frmVenta);
        CboImpuestos->setObjectName(QStringLiteral("CboImpuestos"));
        l->addWidget(CboImpuestos, 7, 1);
        l->addWidget(new QLabel(QStringLiteral("Codigo Barras"), frmVenta), 8, 0);
        txtCodigoBarras = Caja(frmVenta, "txtCodigoBarras", 0);
        l->addWidget(txtCodigoBarras, 8, 1);
        pctImagen = new QLabel(frmVenta);
        pctImagen->setObjectName(QStringLiteral("pctImagen"));
        pctImagen->setFixedSize(ui::Px(2400), ui::Px(2400));
        pctImagen->setFrameShape(QFrame::Box);
        pctImagen->setAlignment(Qt::AlignCenter);
        l->addWidget(pctImagen, 1, 2, 6, 1);
        cmdImg = new QPushButton(QStringLiteral("Cargar Imagen"), frmVenta);
        cmdImg->setObjectName(QStringLiteral("cmdImg"));
        cmdImg->setMinimumHeight(ui::kLadoTactil);
        l->addWidget(cmdImg, 7, 2);
    }
    // "Adicionales"
    frmAdicionales = Marco(frmOpciones, "frmAdicionales", QStringLiteral("Adicionales"), 4455);
    {
        auto* l = new QVBoxLayout(frmAdicionales);
        // The first argument asks for the product editor's variant of the shared panel. Its lines
        // are kept in the panel itself and fetched by Datos() through Lineas().
        Adicionales = new PanelAcompanamientos(true, frmAdicionales);
        l->addWidget(Adicionales, 1);
        cmdAddAdicional = new QPushButton(QStringLiteral("Agregar uno"), frmAdicionales);
        cmdAddAdicional->setObjectName(QStringLiteral("cmdAddAdicional"));
        cmdAddAdicional->setMinimumHeight(ui::kLadoTactil);
        l->addWidget(cmdAddAdicional, 0, Qt::AlignLeft);
    }
    // "Inventario"
    frmInventario = Marco(frmOpciones, "frmInventario", QStringLiteral("Inventario"), 1215);
    {
        auto* l = new QGridLayout(frmInventario);
        l->addWidget(new QLabel(QStringLiteral("Lista inventario"), frmInventario), 0, 0);
        cboListaInventario = new QComboBox(frmInventario);
        cboListaInventario->setObjectName(QStringLiteral("cboListaInventario"));
        cboListaInventario->setEditable(true);
        cboListaInventario->setToolTip(QStringLiteral(
            "El tipo de inventario clasifica los insumos en grupos para facilitar la recoleccion de datos"));
        l->addWidget(cboListaInventario, 1, 0);
        l->addWidget(new QLabel(QStringLiteral("Stock Minimo"), frmInventario), 0, 1);
        txtStockMin = Caja(frmInventario, "txtStockMin", 3);
        l->addWidget(txtStockMin, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("Stock Maximo"), frmInventario), 0, 2);
        txtStockMax = Caja(frmInventario, "txtStockMax", 3);
        l->addWidget(txtStockMax, 1, 2);
    }
    // "Receta"
    frmRz = Marco(frmOpciones, "frmRz", QStringLiteral("Receta"), 4455);
    {
        auto* l = new QGridLayout(frmRz);
        msgReceta = new FlexGrid(frmRz);
        msgReceta->setObjectName(QStringLiteral("msgReceta"));
        msgReceta->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a line is touched to edit or remove it
        l->addWidget(msgReceta, 0, 0, 1, 3);
        cpxRz = new ControlPanelXP(frmRz);
        cpxRz->setObjectName(QStringLiteral("cpxRz"));
        auto* p = new QGridLayout(cpxRz);
        p->setContentsMargins(8, 30, 8, 8);
        txtInusmoRz = new TextSearch(cpxRz);
        txtInusmoRz->setObjectName(QStringLiteral("txtInusmoRz"));
        ui::CajaTactil(txtInusmoRz);
        p->addWidget(txtInusmoRz, 0, 0, 1, 3);
        txtCantidadRz = Caja(cpxRz, "txtCantidadRz", 3, QStringLiteral("Cantidad"));
        p->addWidget(txtCantidadRz, 1, 0);
        lblMedidaRz = new QLabel(cpxRz);
        lblMedidaRz->setObjectName(QStringLiteral("lblMedidaRz"));
        p->addWidget(lblMedidaRz, 1, 1);
        cmdAceptarRz = new BtnGeneral(2, QString(), cpxRz);
        cmdAceptarRz->setObjectName(QStringLiteral("cmdAceptarRz"));
        cmdCerrarInusmoRz = new BtnGeneral(3, QString(), cpxRz);
        cmdCerrarInusmoRz->setObjectName(QStringLiteral("cmdCerrarInusmoRz"));
        p->addWidget(cmdAceptarRz, 2, 0);
        p->addWidget(cmdCerrarInusmoRz, 2, 1);
        cpxRz->hide();
        l->addWidget(cpxRz, 1, 0, 1, 3);
        cmdAddRz = new QPushButton(QStringLiteral("Agregar uno"), frmRz);
        cmdAddRz->setObjectName(QStringLiteral("cmdAddRz"));
        cmdAddRz->setMinimumHeight(ui::kLadoTactil);
        l->addWidget(cmdAddRz, 2, 0);
        l->addWidget(new QLabel(QStringLiteral("Costo Calculado"), frmRz), 2, 1, Qt::AlignRight);
        lblTotalReceta = new QLabel(QStringLiteral("0,00"), frmRz);
        lblTotalReceta->setObjectName(QStringLiteral("lblTotalReceta"));
        l->addWidget(lblTotalReceta, 2, 2);
    }
    // "Presentación"
    frmPresentacion = Marco(frmOpciones, "frmPresentacion", QStringLiteral("Presentación"), 3615);
    {
        auto* l = new QGridLayout(frmPresentacion);
        msgPresentacion = new FlexGrid(frmPresentacion);
        msgPresentacion->setObjectName(QStringLiteral("msgPresentacion"));
        msgPresentacion->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a line is touched to edit or remove it
        l->addWidget(msgPresentacion, 0, 0);
        cpxPresentacion = new ControlPanelXP(frmPresentacion);
        cpxPresentacion->setObjectName(QStringLiteral("cpxPresentacion"));
        cpxPresentacion->setCaption(QStringLiteral("Presentaciones"));
        auto* p = new QGridLayout(cpxPresentacion);
        p->setContentsMargins(8, 30, 8, 8);
        txtPresentacion = new TextSearch(cpxPresentacion);
        txtPresentacion->setObjectName(QStringLiteral("txtPresentacion"));
        ui::CajaTactil(txtPresentacion);
        p->addWidget(txtPresentacion, 0, 0, 1, 3);
        p->addWidget(new QLabel(QStringLiteral("Cantidad del insumo en esta presentación"), cpxPresentacion), 1, 0);
        txtCantidadPresentacion = Caja(cpxPresentacion, "txtCantidadPresentacion", 3);
        p->addWidget(txtCantidadPresentacion, 1, 1);
        lblMedidaPresentacion = new QLabel(cpxPresentacion);
        lblMedidaPresentacion->setObjectName(QStringLiteral("lblMedidaPresentacion"));
        p->addWidget(lblMedidaPresentacion, 1, 2);
        cmdOkPresentacion = new BtnGeneral(1, QStringLiteral("Guardar"), cpxPresentacion);
        cmdOkPresentacion->setObjectName(QStringLiteral("cmdOkPresentacion"));
        cmdCerrar = new BtnGeneral(3, QString(), cpxPresentacion);
        cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
        p->addWidget(cmdOkPresentacion, 2, 0);
        p->addWidget(cmdCerrar, 2, 1);
        cpxPresentacion->hide();
        l->addWidget(cpxPresentacion, 1, 0);
        cmdAddPresentacion = new QPushButton(QStringLiteral("Agregar uno"), frmPresentacion);
        cmdAddPresentacion->setObjectName(QStringLiteral("cmdAddPresentacion"));
        cmdAddPresentacion->setMinimumHeight(ui::kLadoTactil);
        l->addWidget(cmdAddPresentacion, 2, 0, Qt::AlignLeft);
    }

    auto* botones = new QHBoxLayout;
    cmdEliminar = new BtnGeneral(0, QStringLiteral("Eliminar"), this);
    cmdEliminar->setObjectName(QStringLiteral("cmdEliminar"));
    cmdGrabar = new BtnGeneral(1, QStringLiteral("Guardar"), this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdSalir = new BtnGeneral(3, QString(), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    botones->addWidget(cmdEliminar);
    botones->addStretch();
    botones->addWidget(cmdGrabar);
    botones->addWidget(cmdSalir);
    principal->addLayout(botones);

    // A Return typed in a box is that box's: it presses none of these buttons (as a
    // dialog's default, "Cargar Imagen" asked for a file at a Return in the entry panels).
    for (QPushButton* b : {cmdImg, cmdAddAdicional, cmdAddRz, cmdAddPresentacion})
        b->setAutoDefault(false);

    // All the flags start unticked, and setChecked(false) on an unticked box emits no toggled
    // signal. The frames must therefore be hidden here, as Form_Load() would not hide them the
    // first time.
    frmVenta->hide();
    frmAdicionales->hide();
    frmInventario->hide();
    frmRz->hide();
    frmPresentacion->hide();

    // Flag reactions, whoever changes the box.
    connect(chkCompro, &QCheckBox::toggled, this, [this](bool si) {
        if (si)
            frmCompra->show();
    });
    // The groups frame belongs to a product that is sold. Unticking the sale also unticks "Combo",
    // whose own handler hides that frame, so it cannot stay on screen without the sale frame.
    connect(chkVendo, &QCheckBox::toggled, this, [this](bool si) {
        frmVenta->setVisible(si);
        if (!si)
            chkCombo->setChecked(false);
        OrganizarMarcos();
    });
    connect(chkCuento, &QCheckBox::toggled, this, [this](bool si) {
        frmInventario->setVisible(si);
        OrganizarMarcos();
    });
    // Preparing a product excludes buying it, but only in this direction: ticking "Lo compro"
    // afterwards leaves "Lo preparo" as it is.
    connect(chkPreparo, &QCheckBox::toggled, this, [this](bool si) {
        frmRz->setVisible(si);
        if (si)
            chkCompro->setChecked(false);
        OrganizarMarcos();
    });
    connect(chkPresentacion, &QCheckBox::toggled, this, [this](bool si) {
        frmPresentacion->setVisible(si);
        OrganizarMarcos();
    });
    // chkCombo sits inside the sale frame, so the user can reach it only while "Lo vendo" is
    // ticked.
    connect(chkCombo, &QCheckBox::toggled, this, [this](bool si) {
        frmAdicionales->setVisible(si);
        OrganizarMarcos();
    });
    // The bar counts steps down from the top (a bar's least value is drawn at its top), so
    // moving it down moves the options up, one step of 480 twips at a time.
    connect(VScroll, &QScrollBar::valueChanged, this,
            [this](int v) { frmOpciones->move(0, -ui::Px(double(v) * kPaso)); });

    connect(cmdAddAdicional, &QPushButton::clicked, Adicionales, &PanelAcompanamientos::AgregarNuevo);
    connect(cmdAddRz, &QPushButton::clicked, this, &dlgProducto::AbrirReceta);
    connect(txtInusmoRz, &TextSearch::SelectOption, this, &dlgProducto::ElegirInsumoReceta);
    connect(cmdAceptarRz, &BtnGeneral::Click, this, &dlgProducto::AceptarReceta);
    // Closing the panel only hides it. The grid changes on accept, so whatever was being entered
    // adds no line.
    connect(cmdCerrarInusmoRz, &BtnGeneral::Click, cpxRz, &QWidget::hide);
    connect(msgReceta, &FlexGrid::Click, this, &dlgProducto::ClickReceta);
    connect(cmdAddPresentacion, &QPushButton::clicked, this, &dlgProducto::AbrirPresentacion);
    connect(txtPresentacion, &TextSearch::SelectOption, this, &dlgProducto::ElegirPresentacion);
    connect(cmdOkPresentacion, &BtnGeneral::Click, this, &dlgProducto::AceptarPresentacion);
    connect(cmdCerrar, &BtnGeneral::Click, cpxPresentacion, &QWidget::hide);
    // The filter sees these panels open and close whoever does it: a button, an accepted line or
    // done(). The code that shows or hides a panel therefore need not rearrange the frames itself.
    for (ControlPanelXP* panel : {cpxRz, cpxPresentacion, Adicionales->cpxDatoAcompanamiento})
        panel->installEventFilter(this);
    connect(cmdImg, &QPushButton::clicked, this, &dlgProducto::CargarImagen);
    connect(cmdGrabar, &BtnGeneral::Click, this, &dlgProducto::Grabar);
    connect(cmdEliminar, &BtnGeneral::Click, this, &dlgProducto::Eliminar);
    connect(cmdSalir, &BtnGeneral::Click, this, &dlgProducto::Salir);
}

// Codigo must be set before this call: a code opens that product, an empty one starts a new item.
// The order is needed, since Form_Load() clears Cargado so that Activar() will act, and the zero
// timer fires only inside the loop that QDialog::exec() starts. There, a product that cannot be
// loaded can still close the dialog with done().
int dlgProducto::exec()
{
    Form_Load();
    QTimer::singleShot(0, this, &dlgProducto::Activar);
    return QDialog::exec();
}

// Accept, reject and the Escape key all end here. Emptying Codigo means that the next exec()
// starts a new item unless the caller sets a code again, and hiding the panels keeps a half-made
// entry from being on screen then.
void dlgProducto::done(int r)
{
    Codigo.clear();
    cpxRz->hide();
    cpxPresentacion->hide();
    QDialog::done(r);
}

// Puts the form in its empty state before each showing, so nothing of the previous product
// remains. It must run before CargarProducto(), which sets only what the product has: for one that
// is not sold, for example, it leaves the price, the image and the bar code as they are here.
void dlgProducto::Form_Load()
{
    Cargado = false;
    // Filled again only by a picture chosen during this showing. CargarProducto() shows the stored
    // picture without setting it, so an empty path in Datos() means that no new file was picked.
    RutaImagen.clear();
    setWindowIcon(QApplication::windowIcon());
    PrepararBusqueda(txtInusmoRz);
    PrepararBusqueda(Adicionales->txtNombreInsumo);
    PrepararBusqueda(txtPresentacion);

    msgReceta->Clear();
    msgReceta->setRows(1);
    msgReceta->setCols(7);
    msgReceta->setFixedRows(1);
    // Column positions are fixed by this order and used as plain numbers elsewhere: TotalReceta()
    // reads the cost in column 4, and Datos() reads columns 0 to 3. Moving a title means changing
    // those methods and the rows built in CargarProducto() and AceptarReceta(). Only the picture
    // columns are looked up by title.
    const QStringList receta = {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("CNT"),
                                QStringLiteral("MEDIDA"), QStringLiteral("COSTO"),  QStringLiteral("Editar"),
                                QStringLiteral("Eliminar")};
    for (int c = 0; c < receta.size(); ++c)
        msgReceta->setTextMatrix(0, c, receta[c]);
    lblTotalReceta->setText(Dos(0));

    Adicionales->LimpiarPantalla();

    // Only the header is left, with the same four positions that AceptarPresentacion() writes.
    // Datos() reads back the first three, as the measure is the product's own.
    msgPresentacion->Clear();
    msgPresentacion->setCols(4);
    msgPresentacion->setRows(1);
    msgPresentacion->setFixedRows(1);
    const int anchos[] = {900, 3500, 1000, 1700};
    const QStringList titulos = {QStringLiteral("Codigo"), QStringLiteral("Presentacion"), QStringLiteral("Cantidad"),
                                 QStringLiteral("Medida")};
    for (int c = 0; c < 4; ++c) {
        msgPresentacion->setColWidth(c, anchos[c]);
        msgPresentacion->setTextMatrix(0, c, titulos[c]);
    }
    modTabla::FormatoTabla(msgPresentacion, 8);

    Utilidades::CargarCategoriasInventario(cboListaInventario);
    Utilidades::CargarCategoriasSeleccion(cboCategoria);
    Utilidades::CargarNegocios(cboArea);
    Utilidades::CargarTiposImpuesto(CboImpuestos);
    cboUnidadMedidida->clear();
    cboUnidadMedidida->addItems({QStringLiteral("Centimetos Cubicos"), QStringLiteral("Gramos"), QStringLiteral("Unidad")});
    // The box is editable, so this text is shown although it is not one of the three units in the
    // list.
    cboUnidadMedidida->setCurrentText(EdicionProducto::kSeleccione);

    // Every flag clear, every frame but "Medida" hidden, as the form starts.
    for (QCheckBox* c : {chkVendo, chkCompro, chkCuento, chkPreparo, chkPresentacion, chkCombo})
        c->setChecked(false);
    // CargarProducto() hides this box for some supplies, and nothing else would bring it back for
    // the next product.
    chkPresentacion->show();
    frmCompra->show();
    lblCodigo->clear();
    txtNombre->setText(QString());
    txtPrecio->setText(QStringLiteral("0"));
    for (TextValidador* t : txtPrecioOpcional)
        t->setText(QString());
    txtCodigoBarras->setText(QString());
    txtStockMin->setText(QString());
    txtStockMax->setText(QString());
    pctImagen->clear();
    // Called outright because the handlers run only for flags that changed. With none changed, the
    // frames would keep the geometry given by Marco(), all at the top.
    OrganizarMarcos();
}

// Decides once per showing between loading and creating. Cargado makes later calls return at once,
// so what the user has typed is not overwritten by a second load.
void dlgProducto::Activar()
{
    setWindowIcon(QApplication::windowIcon());
    if (Cargado)
        return;
    // Set before the class picker can take the activation away and give it back.
    Cargado = true;
    if (!Codigo.isEmpty()) {
        // CargarProducto() has already told the user why it failed, so the dialog just closes.
        if (!CargarProducto(Codigo))
            done(QDialog::Rejected);
        return;
    }
    DialogCategoriasInsumos* picker = DialogCategoriasInsumos::instance();
    picker->exec();
    // For a new item Codigo holds what the class picker gave until saving. Datos() passes it on,
    // and Eliminar() uses EsNuevo() to tell it from the code of a stored product.
    Codigo = picker->Codigo;
    NuevoItem();
}

// Defaults of a new item, applied over the state left by Form_Load(). It leaves Codigo alone,
// since Activar() has just set it from the picker.
void dlgProducto::NuevoItem()
{
    for (QCheckBox* c : {chkVendo, chkCompro, chkCuento, chkPreparo, chkPresentacion})
        c->setChecked(false);
    lblCodigo->clear();
    txtNombre->setText(QString());
    // Index 2 is "Unidad", the third entry added in Form_Load(). Adding a unit before it would
    // change the default.
    cboUnidadMedidida->setCurrentIndex(2);
    txtPrecio->setText(QStringLiteral("0"));
    cboArea->setCurrentText(EdicionProducto::kSeleccione);
    cboCategoria->setCurrentText(EdicionProducto::kSeleccione);
    pctImagen->clear();
    // The tax list is offered only under the "Comun" regime; CargarProducto() applies the same
    // test to a product that is sold.
    const bool comun = gRegimen == QStringLiteral("Comun");
    CboImpuestos->setVisible(comun);
    lblImpuesto->setVisible(comun);
    Adicionales->LimpiarPantalla();
    cboListaInventario->setCurrentIndex(0);
    msgReceta->setRows(1);
    // Header plus one blank line. AceptarPresentacion() fills that line before it adds another, so
    // the first presentation does not end up below an empty row.
    msgPresentacion->setRows(2);
    for (int c = 0; c < 4; ++c)
        msgPresentacion->setTextMatrix(1, c, QString());
    txtNombre->setFocus();
}

// Fills the form from the stored product, relying on Form_Load() having emptied it. Ticking a flag
// shows its frame through the connected handler, so frames are not shown directly here. Returns
// false, with nothing on the form changed, when the code has no supply.
bool dlgProducto::CargarProducto(const QString& codigo)
{
    DAO_Inventar inventario;
    const TipoInsumo insumo = inventario.getInsumo(codigo, true);
    // A supply without a name stands for one that was not found.
    if (insumo.Nombre.isEmpty()) {
        ModuleMsg::MsgAlerta(QStringLiteral("No existe un insumo con el codigo ") + codigo,
                             QStringLiteral("Registro de producto"));
        return false;
    }
    const TipoProducto producto = DAO_Productos().getProducto(codigo);
    DAO_Rzs rzs;
    const QList<TipoLineaReceta> receta = rzs.getRecetaCostos(codigo, false);
    const QList<TipoLineaReceta> grupos = rzs.getGruposProducto(codigo);

    lblCodigo->setText(QStringLiteral("Producto Codigo") + insumo.Codigo);
    txtNombre->setText(insumo.Nombre);
    // In an editable box setCurrentText() shows any text, so a stored unit outside the three
    // listed ones is kept and saved again. The same goes for the area and the category below.
    cboUnidadMedidida->setCurrentText(insumo.medida);
    // A supply whose parent is another code is itself a presentation, so it is not offered
    // presentations of its own.
    if (insumo.Codigo != insumo.Padre)
        chkPresentacion->hide();
    // Set before the recipe is loaded further down. Ticking "Lo preparo" there unticks this box,
    // so a raw material that has a recipe opens as prepared and not as bought.
    if (insumo.Categoria == QStringLiteral("Materia Prima"))
        chkCompro->setChecked(true);
    // A price above zero is what marks a product as sold. With a price of 0 the sale frame stays
    // hidden, and the stored area, category, bar code, picture and groups are not loaded.
    if (producto.PrecioUnidad > 0) {
        chkVendo->setChecked(true);
        txtPrecio->setText(vb::CStr(producto.PrecioUnidad));
        cboArea->setCurrentText(producto.Negocio);
        cboCategoria->setCurrentText(producto.Categoria);
        txtCodigoBarras->setText(producto.CodigoBarras);
        // Scaled to 32 pixels less than the label in each direction, keeping its proportions.
        // ImagenDesdeArchivo() uses the same size, so a stored picture and a new one look alike.
        if (!producto.Imagen.isNull())
            pctImagen->setPixmap(producto.Imagen.scaled(pctImagen->size() - QSize(32, 32), Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation));
        for (int i = 0; i < 3; ++i)
            txtPrecioOpcional[i]->setText(vb::CStr(producto.Precio[i]));
        const bool comun = gRegimen == QStringLiteral("Comun");
        CboImpuestos->setVisible(comun);
        lblImpuesto->setVisible(comun);
        // Stored tax numbers start at 1 and list positions at 0: tax 1 is index 0. Datos() adds
        // the 1 back, so an unchanged choice is saved with the same number.
        if (comun)
            CboImpuestos->setCurrentIndex(producto.ImpX - 1);
        if (!grupos.isEmpty()) {
            chkCombo->setChecked(true);
            Adicionales->CargarLineas(grupos);
        }
    }
    if (insumo.Inventario > 0) {
        chkCuento->setChecked(true);
        // The list number is used directly as the position. With 4 entries, 3 selects the last
        // one, while 4 is out of range and falls back to entry 0.
        cboListaInventario->setCurrentIndex(insumo.Inventario < cboListaInventario->count() ? insumo.Inventario : 0);
    }
    txtStockMax->setText(vb::CStr(insumo.StockMx));
    txtStockMin->setText(vb::CStr(insumo.Stock));

    msgPresentacion->setRows(1);
    // A first entry without a name means that there are no presentations, so the list being
    // non-empty is not enough to tick the flag.
    if (!insumo.SubInsumos.isEmpty() && !insumo.SubInsumos.first().Nombre.isEmpty()) {
        chkPresentacion->setChecked(true);
        for (const TipoSubInsumo& s : insumo.SubInsumos)
            msgPresentacion->AddItem(QStringList{s.Codigo, s.Nombre, vb::Format(vb::CDbl(s.cantidad), QStringLiteral("0")),
                                                 insumo.medida}
                                         .join(u'\t'));
    }
    modTabla::FormatoTabla(msgPresentacion, 8);

    // As with the presentations, a first line without a supply name means no recipe. Blank lines
    // further on are skipped one by one.
    if (!receta.isEmpty() && !receta.first().insumo.isEmpty()) {
        chkPreparo->setChecked(true);
        double total = 0;
        for (const TipoLineaReceta& l : receta) {
            if (l.insumo.isEmpty())
                continue;
            // Only the first five cells have text; the last two columns get their pictures from
            // PonerImagenes(), which needs the row to exist already. Column 0 is the numeric id
            // that Datos() turns back into IdInsumo.
            msgReceta->AddItem(QStringList{QString::number(l.IdInsumo), l.insumo, vb::CStr(l.cantidad), l.medida,
                                           Dos(l.Costo)}
                                   .join(u'\t'));
            PonerImagenes(msgReceta->Rows() - 1);
            total += l.Costo;
        }
        lblTotalReceta->setText(Dos(total));
        modTabla::FormatoTabla(msgReceta, 8);
    }
    OrganizarMarcos();
    return true;
}

bool dlgProducto::eventFilter(QObject* objeto, QEvent* evento)
{
    // An entry panel opened or closed: its frame as high as the panel needs, the options
    // where the user had them.
    if ((objeto == cpxRz || objeto == cpxPresentacion || objeto == Adicionales->cpxDatoAcompanamiento) &&
        (evento->type() == QEvent::Show || evento->type() == QEvent::Hide))
        OrganizarMarcos(true);
    // The event is only observed: passing it on lets the panel show or hide as usual.
    return QDialog::eventFilter(objeto, evento);
}

// Stacks the frames and sets the scroll range. With Medida, Venta and Adicionales at their
// designed heights the stack is 975 + 3975 + 4455 = 9405 twips, 9645 with the margin. That exceeds
// the viewport of 6375 by 3270, and 3270 / 480 is 6.8, so the bar gets 7 steps. Medida and Venta
// alone need 5190 and no bar. Without keepView the options return to the top, as happens when a
// flag changes.
void dlgProducto::OrganizarMarcos(bool keepView)
{
    // Read first, because setting the range below may already change the value.
    const int previo = VScroll->value();
    const QList<QGroupBox*> marcos = {frmCompra, frmVenta, frmAdicionales, frmInventario, frmRz, frmPresentacion};
    const int alturas[] = {975, 3975, 4455, 1215, 4455, 3615};  // as designed, twips
    int total = 0;  // px
    for (int i = 0; i < marcos.size(); ++i) {
        // A frame is as high as designed, or higher where its controls at a finger's size
        // need it: the options scroll.
        const int alto = std::max(ui::Px(alturas[i]), marcos[i]->sizeHint().height());
        marcos[i]->setGeometry(0, total, ui::Px(9255), alto);
        // isHidden() tells whether the frame itself was hidden, whatever the state of its parents.
        // isVisible() would be false for every frame until the dialog is on screen, and
        // Form_Load() calls this before that. A hidden frame takes no height, so the next one gets
        // the same position.
        if (!marcos[i]->isHidden())
            total += alto;
    }
    // The blank 240 twips at the bottom are half a scroll step. The step count below is rounded to
    // the nearest, which can leave up to about half a step out of reach, and that part then falls
    // in this margin and not in the last frame.
    const int alto = total + ui::Px(240);
    frmOpciones->setGeometry(0, 0, ui::Px(9375), alto);
    const int vista = frmContenedor->height();
    if (alto > vista) {
        // With signals blocked the options are moved once, by the explicit move below. That move
        // is needed in any case: setGeometry() has just put them back at the top, and a bar whose
        // value does not change sends no signal.
        VScroll->blockSignals(true);
        VScroll->setRange(0, int(std::lround(double(alto - vista) / ui::Px(kPaso))));
        VScroll->setValue(keepView ? previo : 0);  // kept within the range
        VScroll->blockSignals(false);
        frmOpciones->move(0, -ui::Px(double(VScroll->value()) * kPaso));
        VScroll->show();
    } else {
        // Everything fits, and setGeometry() has already placed the options at the top.
        VScroll->hide();
    }
}

// Columns are found by title, so the pictures follow their headers if these change place. Both
// loaded and newly accepted lines go through here.
void dlgProducto::PonerImagenes(int fila)
{
    QString editar = QStringLiteral("Editar"), eliminar = QStringLiteral("Eliminar");
    Imagen(msgReceta, fila, modTabla::BuscarColumnaTabla(editar, msgReceta), ImagenEditar());
    Imagen(msgReceta, fila, modTabla::BuscarColumnaTabla(eliminar, msgReceta), ImagenEliminar());
}

// Adds up the cost cells as they are shown, so it must run after each line added or removed. Lines
// of 3.75 and 1.25 give 5.00. Row 0 is the header, and with no lines the total is 0.
void dlgProducto::TotalReceta()
{
    double total = 0;
    for (int r = 1; r < msgReceta->Rows(); ++r)
        total += Numero(msgReceta->TextMatrix(r, 4));
    lblTotalReceta->setText(Dos(total));
}

void dlgProducto::AbrirReceta()
{
    txtInusmoRz->setText(QString());
    txtCantidadRz->setText(QStringLiteral("0"));
    // Sized before it is shown, because show() makes the event filter run OrganizarMarcos(), which
    // measures the frame with the panel in it.
    cpxRz->AjustarAlContenido();  // its boxes a finger high
    cpxRz->show();
    txtInusmoRz->TextBuscar->setFocus();
}

// The whole supply is read and kept in InsumoReceta, as AceptarReceta() needs its unit and cost,
// which the form does not hold otherwise. value() gives an empty text for a cell that is absent,
// so a short row cannot go out of range.
void dlgProducto::ElegirInsumoReceta(const QStringList& fila)
{
    txtInusmoRz->setText(fila.value(1));
    InsumoReceta = DAO_Inventar().getInsumo(fila.value(0), false);
    lblMedidaRz->setText(InsumoReceta.medida);
    txtCantidadRz->setFocus();
}

// Turns the picked supply and the typed quantity into a new recipe line. It returns without a
// message, leaving the panel open, while the quantity is no number or no supply is picked. A
// supply already in the recipe gets a second line; quantities are not merged.
void dlgProducto::AceptarReceta()
{
    if (!vb::IsNumeric(txtCantidadRz->Text()) || InsumoReceta.Nombre.isEmpty())
        return;
    const double cantidad = vb::CDbl(txtCantidadRz->Text());
    // A new line costs what a stored one shows: the supply's current cost times the
    // quantity.
    msgReceta->AddItem(QStringList{InsumoReceta.Codigo, InsumoReceta.Nombre, txtCantidadRz->Text(),
                                   InsumoReceta.medida.isEmpty() ? QStringLiteral("Unidad") : InsumoReceta.medida,
                                   Dos(cantidad * InsumoReceta.Costo), QStringLiteral("X")}
                           .join(u'\t'));
    const int r = msgReceta->Rows() - 1;
    msgReceta->setRow(r);
    PonerImagenes(r);
    TotalReceta();
    modTabla::FormatoTabla(msgReceta, 8);
    // The name column takes what the others leave, in twips, less 500 to spare and never under
    // 1000. In a grid 9000 wide with 5000 in the other columns it gets 3500; with 8000 in the
    // others, 500 would be left and it gets 1000.
    int otras = 0;
    for (int c : {0, 2, 3, 4, 5, 6})
        otras += msgReceta->ColWidth(c);
    msgReceta->setColWidth(1, std::max(1000, ui::Tw(msgReceta->width()) - otras - 500));
    cpxRz->hide();
    // An empty name is what AceptarReceta() reads as no supply picked, so the next line needs a
    // new pick and cannot repeat this one by accident.
    InsumoReceta.Nombre.clear();
}

// Removes a recipe line when its "Eliminar" cell is clicked and the user confirms. Row 0 is the
// header, so it is never removed. The change stays in the grid until Grabar() stores it.
void dlgProducto::ClickReceta()
{
    QString eliminar = QStringLiteral("Eliminar");
    const int colEliminar = modTabla::BuscarColumnaTabla(eliminar, msgReceta);
    // The column under the mouse is preferred, and the current column serves when there is none.
    const int c = msgReceta->MouseCol() >= 0 ? msgReceta->MouseCol() : msgReceta->Col();
    const int r = msgReceta->Row();
    if (c != colEliminar || r < 1)
        return;
    msgReceta->setCol(0);
    if (ui::MsgBox(QStringLiteral("Esta seguro de Borrar este registro?\n") + msgReceta->TextMatrix(r, 0) +
                       QStringLiteral("\n\n"),
                   ui::vbYesNo, QStringLiteral("Eliminar Registro")) != ui::vbYes)
        return;
    // Two rows are the header and the last line, so cutting the grid to one row leaves just the
    // header.
    if (msgReceta->Rows() == 2)
        msgReceta->setRows(1);
    else
        msgReceta->RemoveItem(r);
    // The total follows the lines left, so that what the editor shows is what it stores.
    TotalReceta();
}

void dlgProducto::AbrirPresentacion()
{
    txtPresentacion->setText(QString());
    txtCantidadPresentacion->setText(QStringLiteral("0"));
    cpxPresentacion->AjustarAlContenido();  // its boxes a finger high
    cpxPresentacion->show();
    // Starts with the product's own unit; picking a supply replaces it with the unit of that
    // supply.
    lblMedidaPresentacion->setText(cboUnidadMedidida->currentText());
    txtPresentacion->TextBuscar->setFocus();
}

// Picking is optional here, unlike in the recipe: it supplies the code of an existing supply for
// the new line, while a name that is only typed is accepted without one.
void dlgProducto::ElegirPresentacion(const QStringList& fila)
{
    txtPresentacion->setText(fila.value(1));
    InsumoPresentacion = DAO_Inventar().getInsumo(fila.value(0), false);
    lblMedidaPresentacion->setText(InsumoPresentacion.medida);
    txtCantidadPresentacion->setFocus();
}

// Writes the entry into the last row if that row has no name yet, and otherwise into a new one.
// After NuevoItem() the blank row 1 is filled. With only the header left, the last row is the
// header, whose title is not empty, so a row is added and the header is not overwritten.
void dlgProducto::AceptarPresentacion()
{
    // A quantity that is no number keeps the panel open.
    if (!vb::IsNumeric(txtCantidadPresentacion->Text()))
        return;
    const int ultima = msgPresentacion->Rows() - 1;
    if (!msgPresentacion->TextMatrix(ultima, 1).isEmpty())
        msgPresentacion->AddItem(QString());
    const int r = msgPresentacion->Rows() - 1;
    // An empty code marks a presentation that was typed and not picked from the existing supplies.
    msgPresentacion->setTextMatrix(r, 0, InsumoPresentacion.Nombre.isEmpty() ? QString() : InsumoPresentacion.Codigo);
    msgPresentacion->setTextMatrix(r, 1, txtPresentacion->Text().toUpper());
    msgPresentacion->setTextMatrix(r, 2, txtCantidadPresentacion->Text());
    msgPresentacion->setTextMatrix(r, 3, cboUnidadMedidida->currentText());
    cpxPresentacion->hide();
    modTabla::FormatoTabla(msgPresentacion, 8);
    // Forgets the pick, so that a name merely typed next time does not take the code of this
    // supply.
    InsumoPresentacion = TipoInsumo{};
}

// Reads the file and shows it, keeping the path for Datos(). A file that is no readable picture
// throws before the label or RutaImagen is touched, so an earlier choice stays in force.
void dlgProducto::ImagenDesdeArchivo(const QString& ruta)
{
    QImageReader lector(ruta);
    const QImage imagen = lector.read();
    if (imagen.isNull())
        throw vb::Error(vb::ErrInvalidCall, lector.errorString());
    pctImagen->setPixmap(QPixmap::fromImage(imagen).scaled(pctImagen->size() - QSize(32, 32), Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
    RutaImagen = ruta;
}

void dlgProducto::CargarImagen()
{
    const QString ruta = DialogoArchivo::Abrir(this, QString(), QString(),
                                                      QStringLiteral("Imágenes Bmp,Gif, Jpg,jpeg) (*.bmp *.gif *.jpg "
                                                                     "*.jpeg);;Todos (*)"));
    // An empty path means that the user cancelled, and the current picture stays.
    if (ruta.isEmpty())
        return;
    try {
        ImagenDesdeArchivo(ruta);
    } catch (const vb::Error&) {
        ui::MsgBox(QStringLiteral("Imagen no Valida"), ui::vbCritical, QStringLiteral("Error en la imagen"));
    }
}

// Takes a snapshot of the form without checking or changing it; the rules on what may be saved are
// in EdicionProducto::Comprobar(). Frames hidden by their flag are read as well, so the flags
// travel with the data to say which parts apply.
DatosProductoEditor dlgProducto::Datos()
{
    DatosProductoEditor d;
    d.Codigo = Codigo;
    d.Nombre = txtNombre->Text();
    d.Compro = chkCompro->isChecked();
    d.Vendo = chkVendo->isChecked();
    d.Cuento = chkCuento->isChecked();
    d.Preparo = chkPreparo->isChecked();
    d.Presentacion = chkPresentacion->isChecked();
    d.Medida = cboUnidadMedidida->currentText();
    d.ListaInventario = qint16(cboListaInventario->currentIndex());
    d.StockMin = Numero(txtStockMin->Text());
    d.StockMax = Numero(txtStockMax->Text());
    d.Precio = Numero(txtPrecio->Text());
    d.Area = cboArea->currentText();
    d.Categoria = cboCategoria->currentText();
    // Position plus 1, the reverse of the load: index 0 is tax 1. With nothing selected the index
    // is -1 and the number is 0.
    d.Impuesto = qint16(CboImpuestos->currentIndex() + 1);
    for (int i = 0; i < 3; ++i)
        d.Precios[i] = Numero(txtPrecioOpcional[i]->Text());
    d.CodigoBarras = txtCodigoBarras->Text();
    d.RutaImagen = RutaImagen;
    d.Grupos = Adicionales->Lineas();
    // The cost cell is not passed on. It is only for display, worked out from the supply's cost
    // when a line is accepted and supplied by DAO_Rzs when a product is loaded.
    for (int r = 1; r < msgReceta->Rows(); ++r) {
        TipoLineaReceta l;
        l.IdInsumo = msgReceta->TextMatrix(r, 0).toInt();
        l.insumo = msgReceta->TextMatrix(r, 1);
        l.cantidad = Numero(msgReceta->TextMatrix(r, 2));
        l.medida = msgReceta->TextMatrix(r, 3);
        d.Receta << l;
    }
    // Rows are copied unfiltered, so the blank line left by NuevoItem() goes in as a presentation
    // with an empty name.
    for (int r = 1; r < msgPresentacion->Rows(); ++r) {
        TipoSubInsumo s;
        s.Codigo = msgPresentacion->TextMatrix(r, 0);
        s.Nombre = msgPresentacion->TextMatrix(r, 1);
        s.cantidad = msgPresentacion->TextMatrix(r, 2);
        d.Presentaciones << s;
    }
    return d;
}

// Checks and stores one and the same snapshot, so what was checked is what is written. The dialog
// closes only after a successful save; a refused check or a failed write leaves it open for
// correction.
void dlgProducto::Grabar()
{
    // The box itself is corrected, so that the user sees the price that will be stored.
    if (!vb::IsNumeric(txtPrecio->Text()))
        txtPrecio->setText(QStringLiteral("0"));
    EdicionProducto edicion;
    const DatosProductoEditor d = Datos();
    const QString motivo = edicion.Comprobar(d);
    if (!motivo.isEmpty()) {
        // The title depends on how the reason begins: the one about choosing a characteristic is
        // shown without a title. Rewording that message in Comprobar() would give it the title of
        // the others.
        ModuleMsg::MsgAlerta(motivo, motivo.startsWith(QStringLiteral("Debe seleccionar una caracteristica"))
                                         ? QString()
                                         : QStringLiteral("Registro de producto"));
        txtNombre->setFocus();
        return;
    }
    try {
        Codigo = edicion.Grabar(d);
    } catch (const vb::Error& e) {
        // Nothing was stored: the editor stays open with what the user typed.
        ModuleMsg::MsgAlerta(QStringLiteral("No se grabo el producto: ") + e.Description(),
                             QStringLiteral("Registro de producto"));
        return;
    }
    ModuleMsg::MsgInformacion(QStringLiteral("Registro Correcto"));
    done(QDialog::Accepted);
}

// Asks and deletes, refusing a supply that is in use. Any database error raised as vb::Error, in
// the check or in the deletion, is shown and leaves the editor open.
void dlgProducto::Eliminar()
{
    EdicionProducto edicion;
    using R = EdicionProducto::ResultadoEliminar;
    try {
        // Checked before asking, so the user is not made to confirm something that will be
        // refused. An item that was never stored cannot be in use, and the test is skipped for it.
        if (!EdicionProducto::EsNuevo(Codigo) && edicion.EnUso(Codigo)) {
            ui::MsgBox(QStringLiteral("No se puede eliminar, el insumo se encuentra en uso "), ui::vbExclamation,
                       gNombreEstablecimiento);
            return;
        }
        if (ui::MsgBox(QStringLiteral("Esta seguro de eliminar el insumo ") + txtNombre->Text(), ui::vbYesNo,
                       QStringLiteral("Eliminacion de Insumo")) == ui::vbYes) {
            const R r = edicion.Eliminar(Codigo);
            // The deletion reports use on its own account too, so this answer is handled even
            // though the earlier check passed.
            if (r == R::EnUso) {
                ui::MsgBox(QStringLiteral("No se puede eliminar, el insumo se encuentra en uso "), ui::vbExclamation,
                           gNombreEstablecimiento);
                return;
            }
            if (r == R::Eliminado)
                ui::MsgBox(QStringLiteral("El insumo se ha eliminado correctamente"), ui::vbInformation,
                           QStringLiteral("Confirmación de eliminación"));
        }
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("No se elimino el insumo: ") + e.Description(), ui::vbCritical,
                   gNombreEstablecimiento);
        return;
    }
    done(QDialog::Accepted);
}

// Leaves without storing: what was typed is only in the boxes and grids, and Form_Load() empties
// them at the next showing.
void dlgProducto::Salir()
{
    Codigo.clear();
    done(QDialog::Rejected);
}
