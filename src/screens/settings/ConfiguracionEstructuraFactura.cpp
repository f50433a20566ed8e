/*
 * Builds the pages that decide what a printed bill shows and how, and moves their state to and
 * from the store. The state takes several forms: the Visible flag of keys whose text is edited
 * elsewhere, keys of this group's own that hold a yes or no, short titles, and long texts. The
 * chosen product layout has no field of its own; it is held by which of two highlight frames is
 * shown. Loading and saving are split into numbered steps for the panel, and the sample grids are
 * filled with fixed text by the last load step.
 */
#include "ConfiguracionEstructuraFactura.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "ControlesPanel.h"
#include "DialogConfiguracion.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace ControlesPanel;

namespace {

// kSimple and kCompuesto are the stored values of "Presentacion Productos Cuenta", so rewording
// them changes the meaning of rows already saved. kMesero is the seller's title used when none is
// given, on load and on save.
const QString kSimple = QStringLiteral("Simple");
const QString kCompuesto = QStringLiteral("Compuesto");
const QString kMesero = QStringLiteral("Mesero");

// A sample grid inside its highlight frame; a click on the grid chooses its layout.
FlexGrid* muestra(QWidget* padre, QLayout* l, const char* nombre, const QString& titulo, QFrame*& borde)
{
    // Stacks the title over the frame and the grid inside the frame. The grid is the return value,
    // and the frame comes back through borde, so one call fills both the grid's pointer and its
    // FrameBorde entry. Everything is parented under padre, which owns it.
    auto* columna = new QVBoxLayout;
    columna->addWidget(new QLabel(titulo, padre));
    borde = new QFrame(padre);
    borde->setObjectName(QStringLiteral("FrameBorde"));
    borde->setFrameShape(QFrame::Box);
    borde->setLineWidth(3);
    // The selector names the frame, so the blue border stays off the widgets inside it; a plain
    // QFrame rule would also reach children that derive from QFrame. Both sample frames share this
    // object name, and a search by name does not tell them apart.
    borde->setStyleSheet(QStringLiteral("QFrame#FrameBorde { border: 3px solid rgb(0, 0, 255); }"));
    auto* dentro = new QVBoxLayout(borde);
    dentro->setContentsMargins(8, 8, 8, 8);
    auto* grid = new FlexGrid(borde);
    grid->setObjectName(QString::fromLatin1(nombre));
    grid->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // the sample a finger picks
    dentro->addWidget(grid);
    // The frame's place stays when it is hidden, so the grid does not jump.
    QSizePolicy sp = borde->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    // sizePolicy() returned a copy, so the changed policy takes effect when it is set back here.
    borde->setSizePolicy(sp);
    columna->addWidget(borde);
    // addLayout belongs to box layouts, hence the cast. Both callers pass a QHBoxLayout; with a
    // layout of another kind the column would be placed nowhere.
    if (auto* caja = qobject_cast<QBoxLayout*>(l))
        caja->addLayout(columna);
    return grid;
}

void llenarMuestra(FlexGrid* g, int columnasFijas, const QStringList& titulos, const QList<int>& anchos,
                   const QList<QStringList>& columnas)
{
    // The titles fix the number of columns, so anchos and columnas need at least as many entries
    // as titulos, and each inner list at least five texts; at() does not tolerate an index out of
    // range. The six rows are one heading and five products.
    g->setCols(titulos.size());
    g->setRows(6);
    g->setFixedRows(1);
    g->setFixedCols(columnasFijas);
    g->setRowHeight(0, 400);
    for (int c = 0; c < titulos.size(); ++c) {
        g->setColWidth(c, anchos.at(c));
        g->setTextMatrix(0, c, titulos.at(c));
        // Row 0 is the heading, so the texts are shifted by one: row 1 takes element 0 and row 5
        // takes element 4.
        for (int r = 1; r <= 5; ++r)
            g->setTextMatrix(r, c, columnas.at(c).at(r - 1));
    }
}

QStringList nombresProducto()
{
    // Gives five names, "Nombre producto 1" to "Nombre producto 5", to match the five product rows
    // that llenarMuestra fills.
    QStringList n;
    for (int i = 1; i <= 5; ++i)
        n << QStringLiteral("Nombre producto %1").arg(i);
    return n;
}

}  // namespace

void ConfiguracionEstructuraFactura::Registrar()
{
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionEstructuraFactura>(panel);
    });
}

// Creates the widgets page by page and reads no key; the stored values arrive with the load steps.
// The object names repeat the member names, so a renamed member needs its string changed too if
// the two are to stay alike.
ConfiguracionEstructuraFactura::ConfiguracionEstructuraFactura(DialogConfiguracion& panel)
{
    // ---- "Datos de la factura" ----
    QWidget* datos = panel.Pagina(panel.SSTabEstructuraFactura, QStringLiteral("Datos de la factura"));
    QVBoxLayout* ld = panel.Contenido(datos);
    auto* marcos = new QHBoxLayout;
    auto* cabeza = new QGroupBox(QStringLiteral("Encabezado de Factura"), datos);
    cabeza->setObjectName(QStringLiteral("FrameCabezaFactura"));
    auto* lc = new QVBoxLayout(cabeza);
    chkNombreEstablecimientoFactura = caja(cabeza, lc, "chkNombreEstablecimientoFactura", QStringLiteral("Nombre comercial"));
    CheckActividadEconomica = caja(cabeza, lc, "CheckActividadEconomica", QStringLiteral("Actividad economica"));
    chkResolucionDian = caja(cabeza, lc, "chkResolucionDian", QStringLiteral("Resolución DIAN"));
    CheckFechaResolucion = caja(cabeza, lc, "CheckFechaResolucion", QStringLiteral("Fecha resolucón de facturación"));
    CheckNombreRepresentante = caja(cabeza, lc, "CheckNombreRepresentante", QStringLiteral("Nombre representante legal"));
    CheckRegimen = caja(cabeza, lc, "CheckRegimen", QStringLiteral("Regimen"));
    // One box stands for two keys: the save writes its state to the Visible flag of both "Factura
    // Final" and "Factura Inicial".
    chkFacturaInicialFinal = caja(cabeza, lc, "chkFacturaInicialFinal", QStringLiteral("Numero factura inicial y final"));
    chkHoraFactura = caja(cabeza, lc, "chkHoraFactura", QStringLiteral("Hora"));
    CheckNumeroMesaFactura = caja(cabeza, lc, "CheckNumeroMesaFactura", QStringLiteral("Número de Mesa"));
    chkNombreMeseroFactura = caja(cabeza, lc, "chkNombreMeseroFactura", QStringLiteral("Nombre Mesero"));
    auto* pie = new QGroupBox(QStringLiteral("Pie de Factura"), datos);
    pie->setObjectName(QStringLiteral("FramePieFactura"));
    auto* lp = new QVBoxLayout(pie);
    // The foot has four boxes beside the ten of the heading; without this alignment they would
    // spread over the full height of the taller frame.
    lp->setAlignment(Qt::AlignTop);
    chkDireccion = caja(pie, lp, "chkDireccion", QStringLiteral("Direccion"));
    CheckTelefono = caja(pie, lp, "CheckTelefono", QStringLiteral("Telefono"));
    chkPersonasFactura = caja(pie, lp, "chkPersonasFactura", QStringLiteral("Numero de personas"));
    chkPermanenciaFactura = caja(pie, lp, "chkPermanenciaFactura", QStringLiteral("Permanencia"));
    marcos->addWidget(cabeza);
    marcos->addWidget(pie);
    ld->addLayout(marcos);
    CheckResaltaTotal = caja(datos, ld, "CheckResaltaTotal", QStringLiteral("Resaltar el total de la cuenta"));

    // ---- "Presentación productos" ----
    QWidget* presentacion = panel.Pagina(panel.SSTabEstructuraFactura, QStringLiteral("Presentación productos"));
    QVBoxLayout* lpr = panel.Contenido(presentacion);
    auto* muestras = new QHBoxLayout;
    TablaPresentacionProdcutos1 = muestra(presentacion, muestras, "TablaPresentacionProdcutos1",
                                          QStringLiteral("Presentacion de productos simple"), FrameBorde[0]);
    TablaPresentacionProdcutos2 = muestra(presentacion, muestras, "TablaPresentacionProdcutos2",
                                          QStringLiteral("Presentacion de productos Compuesto"), FrameBorde[1]);
    lpr->addLayout(muestras);
    CheckAgrupaProductosCuenta =
        caja(presentacion, lpr, "CheckAgrupaProductosCuenta", QStringLiteral("Agrupar los productos en la cuenta"));
    // The grid is also the context object, so the connection ends when the grid is destroyed. The
    // lambda calls into this group, which therefore has to live as long as the grid can emit
    // Click.
    QObject::connect(TablaPresentacionProdcutos1, &FlexGrid::Click, TablaPresentacionProdcutos1,
                     [this] { TablaPresentacionProdcutos1_Click(); });
    QObject::connect(TablaPresentacionProdcutos2, &FlexGrid::Click, TablaPresentacionProdcutos2,
                     [this] { TablaPresentacionProdcutos2_Click(); });

    // ---- "Datos de terceros" ----
    QWidget* terceros = panel.Pagina(panel.SSTabEstructuraFactura, QStringLiteral("Datos de terceros"));
    auto* filaTerceros = new QHBoxLayout;
    auto* clientes = new QGroupBox(QStringLiteral("Datos Clientes"), terceros);
    clientes->setObjectName(QStringLiteral("FrameDatosClientes"));
    auto* lcl = new QVBoxLayout(clientes);
    CheckDatoClienteNombre = caja(clientes, lcl, "CheckDatoClienteNombre", QStringLiteral("Nombre"));
    CheckDatoClienteDireccion = caja(clientes, lcl, "CheckDatoClienteDireccion", QStringLiteral("Direccion"));
    CheckDatoClienteTelefono = caja(clientes, lcl, "CheckDatoClienteTelefono", QStringLiteral("Telefono"));
    CheckDatoClienteCedula = caja(clientes, lcl, "CheckDatoClienteCedula", QStringLiteral("Cedula ó Nit"));
    auto* empleados = new QGroupBox(QStringLiteral("Datos Empleados"), terceros);
    empleados->setObjectName(QStringLiteral("FrameDatosEmpleados"));
    auto* lem = new QVBoxLayout(empleados);
    CheckDatoEmpleadoNombre = caja(empleados, lem, "CheckDatoEmpleadoNombre", QStringLiteral("Nombre"));
    CheckDatoEmpleadoDireccion = caja(empleados, lem, "CheckDatoEmpleadoDireccion", QStringLiteral("Direccion"));
    CheckDatoEmpleadoTelefono = caja(empleados, lem, "CheckDatoEmpleadoTelefono", QStringLiteral("Telefono"));
    CheckDatoEmpleadoCedula = caja(empleados, lem, "CheckDatoEmpleadoCedula", QStringLiteral("Cedula"));
    filaTerceros->addWidget(clientes);
    filaTerceros->addWidget(empleados);
    panel.Contenido(terceros)->addLayout(filaTerceros);

    // ---- "Etiquetas de las cuentas": closed bill left, open bill right ----
    QWidget* etiquetas = panel.Pagina(panel.SSTabEstructuraFactura, QStringLiteral("Etiquetas de las cuentas"));
    QVBoxLayout* le = panel.Contenido(etiquetas);
    auto* g = new QGridLayout;
    // Places a label and its text box as a pair. col counts pairs, not grid columns: col 0 uses
    // columns 0 and 1, and col 1 uses columns 2 and 3. Closed-bill texts go in pair 0 and
    // open-bill texts in pair 1.
    auto texto = [etiquetas, g](int fila, int col, const char* nombre, const QString& rotulo) {
        auto* t = new QPlainTextEdit(etiquetas);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setMaximumHeight(90);
        g->addWidget(new QLabel(rotulo, etiquetas), fila, col * 2);
        g->addWidget(t, fila, col * 2 + 1);
        return t;
    };
    // The two name boxes are single-line and do not go through texto, so their cells on row 0 are
    // written out to line up with the pairs below.
    TextNCuentaCerrada = new ui::CajaTexto(etiquetas);
    TextNCuentaCerrada->setObjectName(QStringLiteral("TextNCuentaCerrada"));
    g->addWidget(new QLabel(QStringLiteral("Nombre cuenta cerrada"), etiquetas), 0, 0);
    g->addWidget(TextNCuentaCerrada, 0, 1);
    TextNCuentaNoCerrada = new ui::CajaTexto(etiquetas);
    TextNCuentaNoCerrada->setObjectName(QStringLiteral("TextNCuentaNoCerrada"));
    // Takes both boxes in one call, so it has to stand after the second one is created.
    ui::CajasTactiles({TextNCuentaCerrada, TextNCuentaNoCerrada});
    g->addWidget(new QLabel(QStringLiteral("Nombre cuenta no cerrada"), etiquetas), 0, 2);
    g->addWidget(TextNCuentaNoCerrada, 0, 3);
    TextEncabezadoFactura = texto(1, 0, "TextEncabezadoFactura", QStringLiteral("Encabezado cuenta cerrada"));
    TextEncabezadoPreCuenta = texto(1, 1, "TextEncabezadoPreCuenta", QStringLiteral("Encabezado cuenta no cerrada"));
    TextPieFactura = texto(2, 0, "TextPieFactura", QStringLiteral("Pie de cuenta cerrada"));
    TextPiePreCuenta = texto(2, 1, "TextPiePreCuenta", QStringLiteral("Pie cuenta no cerrada"));
    le->addLayout(g);
    chkImprimieEspacioClienteCuenta = caja(etiquetas, le, "chkImprimieEspacioClienteCuenta",
                                           QStringLiteral("Imprimir espacio para datos cliente cuenta cerrada"));
    chkImprimieLeyendaPropinaCuenta = caja(etiquetas, le, "chkImprimieLeyendaPropinaCuenta",
                                           QStringLiteral("Imprimir leyenda propina cuenta cerrada"));
    chkImprimieEspacioClienteCuentaNoCerrada =
        caja(etiquetas, le, "chkImprimieEspacioClienteCuentaNoCerrada",
             QStringLiteral("Imprimir espacio para datos cliente cuenta no cerrada"));
    chkImprimieLeyendaPropinaCuentaNoCerrada = caja(etiquetas, le, "chkImprimieLeyendaPropinaCuentaNoCerrada",
                                                    QStringLiteral("Imprimir leyenda propina cuenta no cerrada"));

    // ---- "Otras Etiquetas" ----
    QWidget* otras = panel.Pagina(panel.SSTabEstructuraFactura, QStringLiteral("Otras Etiquetas"));
    auto* go = new QGridLayout;
    txtTituloVendedor = cajaTexto(otras, go, 0, "txtTituloVendedor", QStringLiteral("Titulo del vendedor"));
    panel.Contenido(otras)->addLayout(go);
}

QList<PasoConfiguracion> ConfiguracionEstructuraFactura::PasosCarga()
{
    // The first two steps read the store; the last only fills the sample grids. The layout is
    // already chosen at step 5, before the samples have text, which works because the choice
    // touches the frames and not the cells.
    return {{5, [this] { CargarDatosFactura(); }},
            {8, [this] { CargarTextos(); }},
            {17.5, [this] { VistaPreviaFactura(); }}};
}

QList<PasoConfiguracion> ConfiguracionEstructuraFactura::PasosGuardado()
{
    // The paper size (billing group) goes between the data keys and the titles.
    return {{6, [this] { Guardar(); }}, {6.7, [this] { GuardarTitulos(); }}};
}

// Also the setter the load uses, not just the answer to a click. Both handlers set both frames, so
// exactly one is left shown, and the save relies on that to tell the layouts apart.
void ConfiguracionEstructuraFactura::TablaPresentacionProdcutos1_Click()
{
    FrameBorde[0]->setVisible(true);
    FrameBorde[1]->setVisible(false);
}

void ConfiguracionEstructuraFactura::TablaPresentacionProdcutos2_Click()
{
    FrameBorde[0]->setVisible(false);
    FrameBorde[1]->setVisible(true);
}

// EsVisible reads the flag of a key, not its text: "Nombre Establecimiento" and the like get their
// text from the establishment group, and here it is only decided whether they appear. The keys
// read with cargarUno are written with unoCero, and those read with cargarAplica are written with
// aplica; moving a key from one form to the other means changing both sides.
void ConfiguracionEstructuraFactura::CargarDatosFactura()
{
    DAO_XX0100 dao;
    chkNombreEstablecimientoFactura->setChecked(dao.EsVisible(QStringLiteral("Nombre Establecimiento")));
    CheckActividadEconomica->setChecked(dao.EsVisible(QStringLiteral("Actividad Economica")));
    chkResolucionDian->setChecked(dao.EsVisible(QStringLiteral("Resolucion Dian Facturacion")));
    CheckFechaResolucion->setChecked(dao.EsVisible(QStringLiteral("Resolucion Dian Fecha")));
    CheckNombreRepresentante->setChecked(dao.EsVisible(QStringLiteral("Nombre Representante Legal")));
    chkDireccion->setChecked(dao.EsVisible(QStringLiteral("Direccion")));
    cargarUno(chkHoraFactura, QStringLiteral("Hora Factura"));
    cargarUno(chkPermanenciaFactura, QStringLiteral("Permanencia Factura"));
    cargarUno(chkPersonasFactura, QStringLiteral("Personas Factura"));
    cargarUno(chkNombreMeseroFactura, QStringLiteral("Nombre Mesero Factura"));
    CheckTelefono->setChecked(dao.EsVisible(QStringLiteral("Telefono 1")));
    CheckRegimen->setChecked(dao.EsVisible(QStringLiteral("Regimen")));
    // "Factura Final" alone decides the box. The save gives "Factura Inicial" the same flag, so
    // the two agree after a save.
    chkFacturaInicialFinal->setChecked(dao.EsVisible(QStringLiteral("Factura Final")));
    cargarUno(CheckResaltaTotal, QStringLiteral("ResaltarTotal Cuenta"));
    cargarUno(CheckNumeroMesaFactura, QStringLiteral("Numero Mesa Factura"));
    // Only the exact text "Compuesto" selects the composite layout. An empty key, "Simple" or
    // "compuesto" in lower case all end in the simple one, so a frame is chosen whatever is
    // stored.
    if (leer(QStringLiteral("Presentacion Productos Cuenta")) == kCompuesto)
        TablaPresentacionProdcutos2_Click();
    else
        TablaPresentacionProdcutos1_Click();
    cargarAplica(CheckAgrupaProductosCuenta, QStringLiteral("Agrupar Productos Cuenta"));
    cargarAplica(CheckDatoClienteNombre, QStringLiteral("Dato Factura Cliente Nombre"));
    cargarAplica(CheckDatoClienteDireccion, QStringLiteral("Dato Factura Cliente Direccion"));
    cargarAplica(CheckDatoClienteTelefono, QStringLiteral("Dato Factura Cliente Telefono"));
    cargarAplica(CheckDatoClienteCedula, QStringLiteral("Dato Factura Cliente Cedula"));
    cargarAplica(CheckDatoEmpleadoNombre, QStringLiteral("Dato Factura Empleado Nombre"));
    cargarAplica(CheckDatoEmpleadoDireccion, QStringLiteral("Dato Factura Empleado Direccion"));
    cargarAplica(CheckDatoEmpleadoTelefono, QStringLiteral("Dato Factura Empleado Telefono"));
    cargarAplica(CheckDatoEmpleadoCedula, QStringLiteral("Dato Factura Empleado Cedula"));
    // These two names come from global variables and not from a read of the keys that
    // GuardarTitulos writes, so the boxes show what the globals hold at this moment.
    TextNCuentaNoCerrada->setText(gNombreFacturaNoCerrada);
    TextNCuentaCerrada->setText(gNombreFacturaCerrada);
    // Asked in this spelling, written in the other: the store matches names without case.
    const QString titulo = leer(QStringLiteral("Titulo del vendedor"));
    // An empty title shows as "Mesero", and since the save applies the same rule, opening and
    // saving the panel stores "Mesero" where nothing was set.
    txtTituloVendedor->setText(titulo.isEmpty() ? kMesero : titulo);
}

// The long texts use getLongVariable here and setLongVariable in GuardarTitulos, in place of leer
// and escribir; both directions have to stay on the same pair. The "PreFactura" keys belong to the
// boxes of the bill that is not closed yet, the "Factura" keys to those of the closed one.
void ConfiguracionEstructuraFactura::CargarTextos()
{
    DAO_XX0100 dao;
    TextPieFactura->setPlainText(dao.getLongVariable(QStringLiteral("Pie de Factura")));
    TextPiePreCuenta->setPlainText(dao.getLongVariable(QStringLiteral("Pie de PreFactura")));
    TextEncabezadoFactura->setPlainText(dao.getLongVariable(QStringLiteral("Encabezado de Factura")));
    TextEncabezadoPreCuenta->setPlainText(dao.getLongVariable(QStringLiteral("Encabezado de PreFactura")));
    cargarUno(chkImprimieLeyendaPropinaCuentaNoCerrada, QStringLiteral("Imprimie Leyenda Propina Cuenta No Cerrada"));
    cargarUno(chkImprimieEspacioClienteCuentaNoCerrada, QStringLiteral("Imprimie Espacio Cliente Cuenta No Cerrada"));
    cargarUno(chkImprimieLeyendaPropinaCuenta, QStringLiteral("Imprimie Leyenda Propina Cuenta"));
    cargarUno(chkImprimieEspacioClienteCuenta, QStringLiteral("Imprimie Espacio Cliente Cuenta"));
}

void ConfiguracionEstructuraFactura::VistaPreviaFactura()
{
    // Fixed sample text: nothing is read from products or bills, and nothing here is saved. The
    // dot separates thousands, as in row 2 of the composite sample, where 20 units at 1.500 make
    // 30.000. The "Valor" column here repeats the "TOTAL" column there, so both layouts show the
    // same sale.
    llenarMuestra(TablaPresentacionProdcutos1, 0, {QStringLiteral("Cnt"), QStringLiteral("Producto"), QStringLiteral("Valor")},
                  {400, 2000, 800},
                  {{QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("100"), QStringLiteral("5")},
                   nombresProducto(),
                   {QStringLiteral("1.000"), QStringLiteral("30.000"), QStringLiteral("150.000"), QStringLiteral("1.500"),
                    QStringLiteral("2.500")}});
    // The composite layout keeps the product name as a fixed first column.
    llenarMuestra(TablaPresentacionProdcutos2, 1,
                  {QStringLiteral("PRODUCTO"), QStringLiteral("CANT"), QStringLiteral("V.UNI"), QStringLiteral("TOTAL")},
                  {1500, 400, 700, 700},
                  {nombresProducto(),
                   {QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("100"), QStringLiteral("5")},
                   {QStringLiteral("1.000"), QStringLiteral("1.500"), QStringLiteral("5.000"), QStringLiteral("150"),
                    QStringLiteral("500")},
                   {QStringLiteral("1.000"), QStringLiteral("30.000"), QStringLiteral("150.000"), QStringLiteral("1.500"),
                    QStringLiteral("2.500")}});
}

// SetVisible changes the flag of keys shared with the establishment group, whose save writes their
// text, so the names must match that group's spelling. The titles and long texts are left to
// GuardarTitulos, and a full save needs both steps.
void ConfiguracionEstructuraFactura::Guardar()
{
    DAO_XX0100 dao;
    dao.SetVisible(QStringLiteral("Nombre Establecimiento"), chkNombreEstablecimientoFactura->isChecked());
    dao.SetVisible(QStringLiteral("Actividad Economica"), CheckActividadEconomica->isChecked());
    dao.SetVisible(QStringLiteral("Resolucion Dian Facturacion"), chkResolucionDian->isChecked());
    dao.SetVisible(QStringLiteral("Resolucion Dian Fecha"), CheckFechaResolucion->isChecked());
    dao.SetVisible(QStringLiteral("Nombre Representante Legal"), CheckNombreRepresentante->isChecked());
    dao.SetVisible(QStringLiteral("Direccion"), chkDireccion->isChecked());
    dao.SetVisible(QStringLiteral("Telefono 1"), CheckTelefono->isChecked());
    dao.SetVisible(QStringLiteral("Regimen"), CheckRegimen->isChecked());
    dao.SetVisible(QStringLiteral("Factura Final"), chkFacturaInicialFinal->isChecked());
    // The second key served by the same box; leaving it out would let the first and last invoice
    // numbers differ in visibility.
    dao.SetVisible(QStringLiteral("Factura Inicial"), chkFacturaInicialFinal->isChecked());
    escribir(QStringLiteral("ResaltarTotal Cuenta"), unoCero(CheckResaltaTotal));
    escribir(QStringLiteral("Numero Mesa Factura"), unoCero(CheckNumeroMesaFactura));
    escribir(QStringLiteral("Hora Factura"), unoCero(chkHoraFactura));
    escribir(QStringLiteral("Permanencia Factura"), unoCero(chkPermanenciaFactura));
    escribir(QStringLiteral("Personas Factura"), unoCero(chkPersonasFactura));
    escribir(QStringLiteral("Nombre Mesero Factura"), unoCero(chkNombreMeseroFactura));
    // The layout is read back from the frames. isHidden() tells whether the frame itself was
    // hidden, while isVisible() would also be false when its page or the whole panel is not on
    // screen, and a save made from another tab would then store "Compuesto" for a simple layout.
    escribir(QStringLiteral("Presentacion Productos Cuenta"), !FrameBorde[0]->isHidden() ? kSimple : kCompuesto);
    escribir(QStringLiteral("Agrupar Productos Cuenta"), aplica(CheckAgrupaProductosCuenta));
    escribir(QStringLiteral("Dato Factura Cliente Nombre"), aplica(CheckDatoClienteNombre));
    escribir(QStringLiteral("Dato Factura Cliente Direccion"), aplica(CheckDatoClienteDireccion));
    escribir(QStringLiteral("Dato Factura Cliente Telefono"), aplica(CheckDatoClienteTelefono));
    escribir(QStringLiteral("Dato Factura Cliente Cedula"), aplica(CheckDatoClienteCedula));
    escribir(QStringLiteral("Dato Factura Empleado Nombre"), aplica(CheckDatoEmpleadoNombre));
    escribir(QStringLiteral("Dato Factura Empleado Direccion"), aplica(CheckDatoEmpleadoDireccion));
    escribir(QStringLiteral("Dato Factura Empleado Telefono"), aplica(CheckDatoEmpleadoTelefono));
    escribir(QStringLiteral("Dato Factura Empleado Cedula"), aplica(CheckDatoEmpleadoCedula));
}

// The split does not mirror the load: the two bill names and the seller's title are loaded with
// the data keys by CargarDatosFactura but saved here, next to the long texts and the print options
// that CargarTextos loads.
void ConfiguracionEstructuraFactura::GuardarTitulos()
{
    DAO_XX0100 dao;
    escribir(QStringLiteral("Nombre factura cerrada"), TextNCuentaCerrada->text());
    escribir(QStringLiteral("Nombre factura no cerrada"), TextNCuentaNoCerrada->text());
    dao.setLongVariable(QStringLiteral("Pie de Factura"), TextPieFactura->toPlainText());
    dao.setLongVariable(QStringLiteral("Pie de PreFactura"), TextPiePreCuenta->toPlainText());
    dao.setLongVariable(QStringLiteral("Encabezado de Factura"), TextEncabezadoFactura->toPlainText());
    dao.setLongVariable(QStringLiteral("Encabezado de PreFactura"), TextEncabezadoPreCuenta->toPlainText());
    escribir(QStringLiteral("Imprimie Leyenda Propina Cuenta No Cerrada"), unoCero(chkImprimieLeyendaPropinaCuentaNoCerrada));
    escribir(QStringLiteral("Imprimie Espacio Cliente Cuenta No Cerrada"), unoCero(chkImprimieEspacioClienteCuentaNoCerrada));
    escribir(QStringLiteral("Imprimie Leyenda Propina Cuenta"), unoCero(chkImprimieLeyendaPropinaCuenta));
    escribir(QStringLiteral("Imprimie Espacio Cliente Cuenta"), unoCero(chkImprimieEspacioClienteCuenta));
    // Only a title with no characters at all falls back to "Mesero"; one made of blanks is not
    // empty and is stored as typed.
    const QString titulo = txtTituloVendedor->text();
    escribir(QStringLiteral("Titulo del Vendedor"), titulo.isEmpty() ? kMesero : titulo);
}
