/*
 * Builds the settings page of the cash close and moves its check boxes to and from stored
 * settings. Registrar gives the dialog a factory; the object it makes lays out the page in its
 * constructor and hands over Cargar and Guardar as numbered steps for the dialog to run. Each box
 * is tied to one setting by a text key, written out once in Cargar and once in Guardar. Category
 * and preparation-area sales each govern a tax box and a discount box, a rule kept by signals
 * while the page is in use and applied again on saving.
 */
#include "ConfiguracionCierre.h"

#include "ControlesPanel.h"
#include "DialogConfiguracion.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ControlesPanel;

namespace {

// A sunken horizontal line added at the end of the layout, so its place depends on when it is
// called between the boxes. The parent widget owns it.
QFrame* separador(QWidget* padre, QLayout* l)
{
    auto* linea = new QFrame(padre);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    l->addWidget(linea);
    return linea;
}

}  // namespace

// Nothing is built at this point: the dialog keeps the factory under kNombre, and each call of it
// makes a new object for the panel it is given.
void ConfiguracionCierre::Registrar()
{
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionCierre>(panel);
    });
}

// The order of the calls is the order on screen, since each box goes to the end of its layout. All
// the boxes must exist before the couplings at the end connect them, and before Cargar or Guardar
// runs, as both use the pointers unchecked.
ConfiguracionCierre::ConfiguracionCierre(DialogConfiguracion& panel)
{
    QWidget* pagina = panel.Pagina(panel.SSTab1, QStringLiteral("Opciones caja y cierre"));
    QVBoxLayout* lpag = panel.Contenido(pagina);
    // Has no parent yet; it joins the page when it is added to lpag near the end, and the
    // right-hand column joins it in the same way.
    auto* columnas = new QHBoxLayout;

    auto* consolidado = new QGroupBox(QStringLiteral("Datos del consolidado general"), pagina);
    consolidado->setObjectName(QStringLiteral("frmConsolidadoCaja"));
    auto* lc = new QVBoxLayout(consolidado);
    chkImprimeCierreProductos = caja(consolidado, lc, "chkImprimeCierreProductos", QStringLiteral("Lista de productos "));
    // Governs the tax and discount boxes that follow: neither can stay ticked without it. The
    // preparation-area sales box further down has the same two dependents.
    chkImprimeCierreVentasCategorias =
        caja(consolidado, lc, "chkImprimeCierreVentasCategorias", QStringLiteral("Ventas por categorias"));
    chkImprimeCierreImpuestosCategorias =
        caja(consolidado, lc, "chkImprimeCierreImpuestosCategorias", QStringLiteral("Impuestos por Categoria"),
             QStringLiteral("Muestra Base e impuesto por categoria"));
    chkImprimeCierreDescuentosCategoria =
        caja(consolidado, lc, "chkImprimeCierreDescuentosCategoria", QStringLiteral("Descuentos por Categoria"),
             QStringLiteral("Muestra los descuentos en ventas por cada categoria"));
    chkImprimeCierreVentasNegocio =
        caja(consolidado, lc, "chkImprimeCierreVentasNegocio", QStringLiteral("Ventas por area de preparacion"));
    chkImprimeCierreImpuestosNegocio =
        caja(consolidado, lc, "chkImprimeCierreImpuestosNegocio", QStringLiteral("Impuestos por Area de Preparacion"),
             QStringLiteral("Muestra La base y el impuesto por cada Area de preparacion"));
    chkImprimeCierreDescuentosNegocio =
        caja(consolidado, lc, "chkImprimeCierreDescuentosNegocio", QStringLiteral("Descuentos por Area de Preparacion"),
             QStringLiteral("Muestra el Descuento por cada Area de preparacion"));
    chkImprimeComprasProveedores =
        caja(consolidado, lc, "chkImprimeComprasProveedores", QStringLiteral("Lista Compras Proveedores"));
    chkImprimeCierreComprasGastos =
        caja(consolidado, lc, "chkImprimeCierreComprasGastos", QStringLiteral("Lista de compras y gastos"));
    chkImprimeCierreTerceros = caja(consolidado, lc, "chkImprimeCierreTerceros", QStringLiteral("Pagos a Terceros"));
    chkImprimeCierreMediosPago = caja(consolidado, lc, "chkImprimeCierreMediosPago", QStringLiteral("Lista de medios de pago"),
                                      QStringLiteral("Lista de los valores recibidos por cada medio de pago"));
    chkImprimeCierreTraslados = caja(consolidado, lc, "chkImprimeCierreTraslados", QStringLiteral("Traslados Efectivo"));
    chkImprimeCierreMesa = caja(consolidado, lc, "chkImprimeCierreMesa", QStringLiteral("Ventas mostrador, mesa o domicilio"));
    columnas->addWidget(consolidado);

    auto* derecha = new QVBoxLayout;
    // Keeps the right-hand groups and boxes together at the top when the left-hand group is the
    // taller one.
    derecha->setAlignment(Qt::AlignTop);
    auto* alCierre = new QGroupBox(QStringLiteral("Información que se imprime al Cierre"), pagina);
    auto* li = new QVBoxLayout(alCierre);
    CheckImprimeCuadreCaja =
        caja(alCierre, li, "CheckImprimeCuadreCaja", QStringLiteral("Cuadre de Caja"),
             QStringLiteral("Una listado discrimido de los medios de pago, los traslados y pagos a proveedores, Muy util "
                            "para el calculo del saldo el caja"));
    separador(alCierre, li);
    CheckImprimeVentasLinea = caja(alCierre, li, "CheckImprimeVentasLinea", QStringLiteral("Ventas por linea"),
                                   QStringLiteral("Un listado de los productos vendidos con el valor bruto de ventas"));
    // Not coupled to the box above it: it can be ticked while "Ventas por linea" is not, and it is
    // saved as it stands. The same holds for the grouping box under the invoice list.
    chkAgrupaVentasLinea = caja(alCierre, li, "chkAgrupaVentasLinea", QStringLiteral("Agrupar por categoria"));
    chkImprimirVentaAcompanamientos =
        caja(alCierre, li, "chkImprimirVentaAcompanamientos", QStringLiteral("Ventas con acompañamientos"));
    separador(alCierre, li);
    chkImprimeRelacionFacturas = caja(
        alCierre, li, "chkImprimeRelacionFacturas", QStringLiteral("Relacion de facturas"),
        QStringLiteral("Ul listado de numero de factura, valor de impuesto, valor sub total y valor cancelado"));
    CheckAgrupacionReporteFacturasMesa =
        caja(alCierre, li, "CheckAgrupacionReporteFacturasMesa", QStringLiteral("Agrupar por area de trabajo"));
    separador(alCierre, li);
    derecha->addWidget(alCierre);
    auto* entrega = new QGroupBox(QStringLiteral("Opciones de entrega de caja"), pagina);
    auto* lent = new QVBoxLayout(entrega);
    chkActualizarSaldoEntrega =
        caja(entrega, lent, "chkActualizarSaldoEntrega", QStringLiteral("Actualizar el valor del saldo de caja con la primera entrega"),
             QStringLiteral("Cambia el valor del saldo inicial con la primera entrega de caja"));
    derecha->addWidget(entrega);
    // From here on the boxes stand directly in the column, outside any group, so the page itself
    // is their parent.
    chkImprimeCierre = caja(
        pagina, derecha, "chkImprimeCierre", QStringLiteral("Imprimir Consolidado General"),
        QStringLiteral("Una lista con los productos vendidos, los insumos comprados y la discriminacion de medios de pago"));
    CheckImprimeCierrePublico = caja(pagina, derecha, "CheckImprimeCierrePublico", QStringLiteral("Informacion de cierre publica"),
                                     QStringLiteral("Genera la tira de cierre para cajeros y administradores"));
    chkLiquidarComisionCierre = caja(pagina, derecha, "chkLiquidarComisionCierre", QStringLiteral("Liquidar comisiones al cierre"));
    chkJustificacionReversiones =
        caja(pagina, derecha, "chkJustificacionReversiones", QStringLiteral("Justificar las reversiones"));
    chkCierreParcial = caja(pagina, derecha, "chkCierreParcial", QStringLiteral("Cierre parcial"));
    chkImprimirAnulacionesCierre =
        caja(pagina, derecha, "chkImprimirAnulacionesCierre", QStringLiteral("Imprimir anulaciones al cierre"));
    columnas->addLayout(derecha);
    lpag->addLayout(columnas);

    // The couplings act whenever a value changes, the load's included.
    auto marcaPadre = [](QCheckBox* hijo, QCheckBox* padre) {
        QObject::connect(hijo, &QCheckBox::toggled, padre, [padre](bool marcada) {
            if (marcada)
                padre->setChecked(true);
        });
    };
    marcaPadre(chkImprimeCierreDescuentosCategoria, chkImprimeCierreVentasCategorias);
    marcaPadre(chkImprimeCierreImpuestosCategorias, chkImprimeCierreVentasCategorias);
    marcaPadre(chkImprimeCierreDescuentosNegocio, chkImprimeCierreVentasNegocio);
    marcaPadre(chkImprimeCierreImpuestosNegocio, chkImprimeCierreVentasNegocio);
    // The opposite direction: unticking the governing box clears both dependents, while ticking it
    // leaves them as they are. The two rules cannot chase each other, because toggled fires only
    // on a real change and each handler acts on one value only. With all three ticked, unticking
    // sales by category clears taxes and discounts; their signals carry false, which marcaPadre
    // ignores.
    auto desmarcaHijos = [](QCheckBox* padre, QCheckBox* impuestos, QCheckBox* descuentos) {
        QObject::connect(padre, &QCheckBox::toggled, padre, [impuestos, descuentos](bool marcada) {
            if (marcada)
                return;
            impuestos->setChecked(false);
            descuentos->setChecked(false);
        });
    };
    desmarcaHijos(chkImprimeCierreVentasCategorias, chkImprimeCierreImpuestosCategorias, chkImprimeCierreDescuentosCategoria);
    desmarcaHijos(chkImprimeCierreVentasNegocio, chkImprimeCierreImpuestosNegocio, chkImprimeCierreDescuentosNegocio);
}

// The step holds this object's pointer, so the object must live for as long as the dialog may run
// the step. The same is true of the saving step.
QList<PasoConfiguracion> ConfiguracionCierre::PasosCarga()
{
    return {{6, [this] { Cargar(); }}};
}

QList<PasoConfiguracion> ConfiguracionCierre::PasosGuardado()
{
    return {{7, [this] { Guardar(); }}};
}

// The keys must match those of Guardar letter by letter, or a box would be saved under one setting
// and read from another. The couplings are already connected, so the order counts: each governing
// box is read before its dependents. With sales by category stored as off and its discounts as on,
// reading the discounts last ticks both boxes; in the reverse order, a governing box going from on
// to off would clear the discounts just read.
void ConfiguracionCierre::Cargar()
{
    cargarUno(CheckImprimeCierrePublico, QStringLiteral("Imprimir Cierre Publico"));
    cargarUno(chkImprimeCierre, QStringLiteral("Imprimir Consolidado Cierre"));
    cargarUno(chkImprimeCierreProductos, QStringLiteral("Imprimir Consolidado Cierre Productos"));
    cargarUno(chkImprimeCierreVentasCategorias, QStringLiteral("Imprimir Consolidado Cierre Categorias"));
    cargarUno(chkImprimeCierreDescuentosCategoria, QStringLiteral("Imprimir Consolidado Cierre Categorias Descuentos"));
    cargarUno(chkImprimeCierreImpuestosCategorias, QStringLiteral("Imprimir Consolidado Cierre Categorias Impuestos"));
    cargarUno(chkImprimeCierreVentasNegocio, QStringLiteral("Imprimir Consolidado Cierre Negocio"));
    cargarUno(chkImprimeCierreDescuentosNegocio, QStringLiteral("Imprimir Consolidado Cierre Negocio Descuentos"));
    cargarUno(chkImprimeCierreImpuestosNegocio, QStringLiteral("Imprimir Consolidado Cierre Negocio Impuestos"));
    cargarUno(chkImprimeComprasProveedores, QStringLiteral("Imprimir Consolidado Compras Proveedores"));
    cargarUno(chkImprimeCierreComprasGastos, QStringLiteral("Imprimir Consolidado Cierre Compras"));
    cargarUno(chkImprimeCierreTerceros, QStringLiteral("Imprimir Consolidado Cierre Terceros"));
    cargarUno(chkImprimeCierreMediosPago, QStringLiteral("Imprimir Consolidado Cierre Medios"));
    cargarUno(chkImprimeCierreTraslados, QStringLiteral("Imprimir Consolidado Cierre Traslados"));
    cargarUno(chkImprimeCierreMesa, QStringLiteral("Imprimir Consolidado Cierre Mesa"));
    cargarUno(CheckImprimeCuadreCaja, QStringLiteral("Imprimir Cuadre Caja"));
    cargarUno(CheckImprimeVentasLinea, QStringLiteral("Imprimir Ventas Linea"));
    cargarUno(chkAgrupaVentasLinea, QStringLiteral("Agrupa Ventas Linea"));
    cargarUno(chkImprimeRelacionFacturas, QStringLiteral("Imprimir Relacion Facturas"));
    cargarUno(chkImprimirVentaAcompanamientos, QStringLiteral("Imprimir Venta Acompanamientos"));
    // Read with cargarAplica where the other boxes use cargarUno; its counterpart in Guardar is
    // aplica instead of unoCero. The two must be changed together, so that the stored value is
    // read in the form in which it was written.
    cargarAplica(chkActualizarSaldoEntrega, QStringLiteral("Actualizar Saldo Entrega"));
    cargarUno(CheckAgrupacionReporteFacturasMesa, QStringLiteral("Agrupacion Reporte Facturas Mesa"));
    cargarUno(chkLiquidarComisionCierre, QStringLiteral("Liquidar Comision Cierre"));
    cargarUno(chkJustificacionReversiones, QStringLiteral("Justificacion Reversiones"));
    cargarUno(chkCierreParcial, QStringLiteral("Cierre Parcial"));
    cargarUno(chkImprimirAnulacionesCierre, QStringLiteral("Imprimir Anulaciones Cierre"));
}

// Writes every setting of the page, changed or not, one after another. A new box needs its line
// here as well as in Cargar.
void ConfiguracionCierre::Guardar()
{
    escribir(QStringLiteral("Imprimir Cierre Publico"), unoCero(CheckImprimeCierrePublico));
    escribir(QStringLiteral("Imprimir Consolidado Cierre"), unoCero(chkImprimeCierre));
    escribir(QStringLiteral("Imprimir Consolidado Cierre Productos"), unoCero(chkImprimeCierreProductos));
    escribir(QStringLiteral("Imprimir Consolidado Cierre Categorias"), unoCero(chkImprimeCierreVentasCategorias));
    // The dependents are written by the state of the governing box: with it unticked, both get
    // kCero whatever they show, so the stored settings never hold a category discount or tax list
    // without the category sales. With it ticked, each gets its own value.
    const bool categorias = chkImprimeCierreVentasCategorias->isChecked();
    escribir(QStringLiteral("Imprimir Consolidado Cierre Categorias Descuentos"),
             categorias ? unoCero(chkImprimeCierreDescuentosCategoria) : kCero);
    escribir(QStringLiteral("Imprimir Consolidado Cierre Categorias Impuestos"),
             categorias ? unoCero(chkImprimeCierreImpuestosCategorias) : kCero);
    escribir(QStringLiteral("Imprimir Consolidado Cierre Negocio"), unoCero(chkImprimeCierreVentasNegocio));
    // The same rule for the preparation areas, tested on its own: turning the categories off
    // leaves these three settings as ticked.
    const bool negocio = chkImprimeCierreVentasNegocio->isChecked();
    escribir(QStringLiteral("Imprimir Consolidado Cierre Negocio Descuentos"),
             negocio ? unoCero(chkImprimeCierreDescuentosNegocio) : kCero);
    escribir(QStringLiteral("Imprimir Consolidado Cierre Negocio Impuestos"),
             negocio ? unoCero(chkImprimeCierreImpuestosNegocio) : kCero);
    escribir(QStringLiteral("Imprimir Consolidado Compras Proveedores"), unoCero(chkImprimeComprasProveedores));
    escribir(QStringLiteral("Imprimir Consolidado Cierre Compras"), unoCero(chkImprimeCierreComprasGastos));
    escribir(QStringLiteral("Imprimir Consolidado Cierre Terceros"), unoCero(chkImprimeCierreTerceros));
    escribir(QStringLiteral("Imprimir Consolidado Cierre Medios"), unoCero(chkImprimeCierreMediosPago));
    escribir(QStringLiteral("Imprimir Consolidado Cierre Traslados"), unoCero(chkImprimeCierreTraslados));
    escribir(QStringLiteral("Imprimir Consolidado Cierre Mesa"), unoCero(chkImprimeCierreMesa));
    escribir(QStringLiteral("Imprimir Cuadre Caja"), unoCero(CheckImprimeCuadreCaja));
    escribir(QStringLiteral("Imprimir Relacion Facturas"), unoCero(chkImprimeRelacionFacturas));
    escribir(QStringLiteral("Imprimir Venta Acompanamientos"), unoCero(chkImprimirVentaAcompanamientos));
    escribir(QStringLiteral("Imprimir Ventas Linea"), unoCero(CheckImprimeVentasLinea));
    escribir(QStringLiteral("Agrupa Ventas Linea"), unoCero(chkAgrupaVentasLinea));
    escribir(QStringLiteral("Agrupacion Reporte Facturas Mesa"), unoCero(CheckAgrupacionReporteFacturasMesa));
    escribir(QStringLiteral("Liquidar Comision Cierre"), unoCero(chkLiquidarComisionCierre));
    escribir(QStringLiteral("Justificacion Reversiones"), unoCero(chkJustificacionReversiones));
    escribir(QStringLiteral("Cierre Parcial"), unoCero(chkCierreParcial));
    escribir(QStringLiteral("Imprimir Anulaciones Cierre"), unoCero(chkImprimirAnulacionesCierre));
    escribir(QStringLiteral("Actualizar Saldo Entrega"), aplica(chkActualizarSaldoEntrega));
}
