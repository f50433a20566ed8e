#include "DialogConfiguracion.h"

#include "widgets/controls/BtnGeneral.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/TipoTercero.h"
#include "platform/ui/EstadoEntradas.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "ConfiguracionCierre.h"
#include "ConfiguracionConvenios.h"
#include "ConfiguracionDescuentos.h"
#include "ConfiguracionEstablecimiento.h"
#include "ConfiguracionImpuestos.h"
#include "ConfiguracionInventario.h"
#include "ConfiguracionEstructuraFactura.h"
#include "ConfiguracionFacturacion.h"
#include "ConfiguracionImpresoras.h"
#include "ConfiguracionMediosPago.h"
#include "ConfiguracionNotificaciones.h"
#include "ConfiguracionVarios.h"
#include "DAO_Configuracion.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QTabBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

const QString DialogConfiguracion::kNoDisponible = QStringLiteral("Opción no disponible");

namespace {

const QStringList kPestanasPrincipales{
    QStringLiteral("Informacion General"),  QStringLiteral("Facturacion"),
    QStringLiteral("Manejo de Comandas"),   QStringLiteral("Estructura de Factura"),
    QStringLiteral("Productos"),            QStringLiteral("Opciones caja y cierre"),
    QStringLiteral("Manejo de Impresoras"), QStringLiteral("Descuentos"),
    QStringLiteral("Inventarios"),          QStringLiteral("Impuestos"),
    QStringLiteral("Cortesias"),            QStringLiteral("Medios de Pago Facturacion"),
    QStringLiteral("Domicilios"),           QStringLiteral("Creditos"),
    QStringLiteral("Notificaciones")};

// The strip's tabs as rows of big buttons (touch), `porFila` to a row, in place of its
// single scrolling row of tabs.
void PestanasEnFilas(QTabWidget* tabs, int porFila)
{
    auto* botones = new QWidget(tabs->parentWidget());
    botones->setObjectName(tabs->objectName() + QStringLiteral("Botones"));
    auto* rejilla = new QGridLayout(botones);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setSpacing(2);
    auto* grupo = new QButtonGroup(botones);
    for (int i = 0; i < tabs->count(); ++i) {
        auto* b = new QPushButton(tabs->tabText(i), botones);
        b->setCheckable(true);
        b->setMinimumHeight(40);
        grupo->addButton(b, i);
        rejilla->addWidget(b, i / porFila, i % porFila);
    }
    grupo->button(tabs->currentIndex())->setChecked(true);
    QObject::connect(grupo, &QButtonGroup::idClicked, tabs, &QTabWidget::setCurrentIndex);
    QObject::connect(tabs, &QTabWidget::currentChanged, grupo, [grupo](int i) {
        if (QAbstractButton* b = grupo->button(i))
            b->setChecked(true);
    });
    tabs->tabBar()->hide();
    if (auto* l = qobject_cast<QBoxLayout*>(tabs->parentWidget()->layout()))
        l->insertWidget(l->indexOf(tabs), botones);
}

// Runs the steps sorted by their order; steps of one order keep the groups' order.
void Ejecutar(QList<PasoConfiguracion> pasos)
{
    std::stable_sort(pasos.begin(), pasos.end(),
                     [](const PasoConfiguracion& a, const PasoConfiguracion& b) { return a.orden < b.orden; });
    for (const PasoConfiguracion& p : pasos)
        p.hacer();
}

QPointer<DialogConfiguracion>& abierto()
{
    static QPointer<DialogConfiguracion> p;
    return p;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Registry of key groups
// ---------------------------------------------------------------------------------

QList<QPair<QString, DialogConfiguracion::FabricaGrupo>>& DialogConfiguracion::registro()
{
    static QList<QPair<QString, FabricaGrupo>> r;
    return r;
}

void DialogConfiguracion::RegistrarGrupo(const QString& nombre, FabricaGrupo fabrica)
{
    auto& r = registro();
    for (auto& e : r)
        if (e.first == nombre) {
            e.second = std::move(fabrica);
            return;
        }
    r.append({nombre, std::move(fabrica)});
}

void DialogConfiguracion::QuitarGrupo(const QString& nombre)
{
    auto& r = registro();
    r.erase(std::remove_if(r.begin(), r.end(), [&](const auto& e) { return e.first == nombre; }), r.end());
}

void DialogConfiguracion::RegistrarGruposIncorporados()
{
    static const bool hecho = [] {
        ConfiguracionEstablecimiento::Registrar();
        ConfiguracionFacturacion::Registrar();
        ConfiguracionEstructuraFactura::Registrar();
        ConfiguracionCierre::Registrar();
        ConfiguracionImpresoras::Registrar();
        ConfiguracionMediosPago::Registrar();
        ConfiguracionDescuentos::Registrar();
        ConfiguracionImpuestos::Registrar();
        ConfiguracionConvenios::Registrar();
        ConfiguracionInventario::Registrar();
        ConfiguracionVarios::Registrar();
        ConfiguracionNotificaciones::Registrar();
        return true;
    }();
    (void)hecho;
}

GrupoConfiguracion* DialogConfiguracion::Grupo(const QString& nombre) const
{
    for (const auto& g : m_grupos)
        if (g.first == nombre)
            return g.second.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------------

DialogConfiguracion* DialogConfiguracion::instance()
{
    return ui::InstanciaGlobal<DialogConfiguracion>();
}

bool DialogConfiguracion::Abierto()
{
    return !abierto().isNull();
}

DialogConfiguracion::DialogConfiguracion(QWidget* parent) : QWidget(parent, Qt::Window)
{
    abierto() = this;
    RegistrarGruposIncorporados();
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("DialogConfiguracion"));
    setWindowTitle(QStringLiteral("Panel de Configuracion"));
    setWindowIcon(QApplication::windowIcon());
    resize(1000, 720);

    auto* raiz = new QVBoxLayout(this);
    // The pages scroll where they are taller than the station's screen; the buttons
    // below them stay in view.
    auto* desplazable = new QScrollArea(this);
    desplazable->setObjectName(QStringLiteral("desplazable"));
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidgetResizable(true);
    auto* contenido = new QWidget;
    auto* capas = new QVBoxLayout(contenido);
    capas->setContentsMargins(0, 0, 0, 0);
    SSTab1 = CrearPestanas(contenido, kPestanasPrincipales);  // laid out in `capas`
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    desplazable->setWidget(contenido);
    raiz->addWidget(desplazable, 1);

    SSTabEstructuraFactura = CrearPestanas(
        Pagina(SSTab1, QStringLiteral("Estructura de Factura")),
        {QStringLiteral("Datos de la factura"), QStringLiteral("Presentación productos"),
         QStringLiteral("Datos de terceros"), QStringLiteral("Tamaño del papel"),
         QStringLiteral("Etiquetas de las cuentas"), QStringLiteral("Otras Etiquetas")});
    SSTabEstructuraFactura->setObjectName(QStringLiteral("SSTabEstructuraFactura"));
    SSTab2 = CrearPestanas(Pagina(SSTab1, QStringLiteral("Manejo de Impresoras")),
                           {QStringLiteral("Impresora de facturación"), QStringLiteral("Impresoras de Comandas")});
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    sstabDescuentos = CrearPestanas(Pagina(SSTab1, QStringLiteral("Descuentos")),
                                    {QStringLiteral("Descuento Permanente"), QStringLiteral("Hora Fefiz"),
                                     QStringLiteral("Convenios")});
    sstabDescuentos->setObjectName(QStringLiteral("sstabDescuentos"));
    stbDescuentos = CrearPestanas(Pagina(sstabDescuentos, QStringLiteral("Hora Fefiz")),
                                  {QStringLiteral("Día de la semana"), QStringLiteral("Categoria Productos")});
    sstDescuentoConvenio = CrearPestanas(Pagina(sstabDescuentos, QStringLiteral("Convenios")),
                                         {QStringLiteral("Día de la Semana"), QStringLiteral("Categorias de Productos")});

    PestanasEnFilas(SSTab1, 5);
    PestanasEnFilas(SSTabEstructuraFactura, 3);
    PestanasEnFilas(sstabDescuentos, 3);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    ButtonAplicar = new BtnGeneral(1, QString(), this);
    ButtonAplicar->setObjectName(QStringLiteral("ButtonAplicar"));
    ButtonAplicar->setCaption(QStringLiteral("Aplicar"));
    ButtonSalir = new BtnGeneral(3, QString(), this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    botones->addWidget(ButtonAplicar);
    botones->addWidget(ButtonSalir);
    raiz->addLayout(botones);
    connect(ButtonAplicar, &BtnGeneral::Click, this, [this] { Aplicar(); });
    connect(ButtonSalir, &BtnGeneral::Click, this, [this] { Salir(); });

    // Each group lays out its controls; the pages nobody filled say so.
    for (const auto& e : registro())
        if (e.second)
            m_grupos.append({e.first, std::shared_ptr<GrupoConfiguracion>(e.second(*this))});
    for (QTabWidget* t : {SSTab1, SSTabEstructuraFactura, SSTab2, sstabDescuentos, stbDescuentos, sstDescuentoConvenio})
        MarcarPaginasVacias(t);

    // Opening: the whole load.
    CargarConfiguracion();
}

DialogConfiguracion::~DialogConfiguracion() = default;

QTabWidget* DialogConfiguracion::CrearPestanas(QWidget* padre, const QStringList& captions)
{
    auto* tabs = new QTabWidget(padre);
    tabs->setUsesScrollButtons(true);
    for (const QString& c : captions) {
        auto* pagina = new QWidget(tabs);
        auto* l = new QVBoxLayout(pagina);
        l->setAlignment(Qt::AlignTop);
        tabs->addTab(pagina, c);
    }
    if (padre != this) {
        if (auto* l = qobject_cast<QVBoxLayout*>(padre->layout()))
            l->addWidget(tabs, 1);
    }
    return tabs;
}

QWidget* DialogConfiguracion::Pagina(QTabWidget* tabs, const QString& caption) const
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            return tabs->widget(i);
    return nullptr;
}

QVBoxLayout* DialogConfiguracion::Contenido(QWidget* pagina) const
{
    return qobject_cast<QVBoxLayout*>(pagina->layout());
}

void DialogConfiguracion::MarcarPaginasVacias(QTabWidget* tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        QLayout* l = tabs->widget(i)->layout();
        if (l && l->count() == 0) {
            auto* aviso = new QLabel(kNoDisponible, tabs->widget(i));
            aviso->setObjectName(QStringLiteral("NoDisponible"));
            aviso->setAlignment(Qt::AlignCenter);
            l->addWidget(aviso);
        }
    }
}

bool DialogConfiguracion::event(QEvent* e)
{
    // Coming back to the panel from another window or another program shows the first tabs
    // again; coming back from a window of the panel itself (a list dropped, the keys, a
    // message, a file chooser) does not.
    if (m_activacion.Real(e))
        Form_Activate();
    return QWidget::event(e);
}

void DialogConfiguracion::Form_Activate()
{
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    SSTabEstructuraFactura->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------------
// Load, save, apply, close
// ---------------------------------------------------------------------------------

bool DialogConfiguracion::CargarConfiguracion()
{
    QList<PasoConfiguracion> pasos;
    for (const auto& g : m_grupos)
        pasos += g.second->PasosCarga();
    try {
        Ejecutar(pasos);
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Panel de configuración: la carga falló: %1").arg(e.Description());
        ButtonAplicar->setEnabled(false);
        ui::MsgBox(QStringLiteral("No se pudo leer la configuración; el panel no guardará cambios.\n") + e.Description(),
                   ui::vbCritical, gNombreEstablecimiento);
        return false;
    }
    ButtonAplicar->setEnabled(true);
    m_estadoCargado = ui::EstadoEntradas(this);
    return true;
}

void DialogConfiguracion::GuardarConfiguracion()
{
    QList<PasoConfiguracion> pasos;
    for (const auto& g : m_grupos)
        pasos += g.second->PasosGuardado();
    Ejecutar(pasos);
}

void DialogConfiguracion::RegistrarEstablecimiento()
{
    for (const auto& g : m_grupos) {
        const QString documento = g.second->DocumentoEstablecimiento();
        if (documento.trimmed().isEmpty())
            continue;
        TipoTercero datos;
        g.second->LlenarTerceroEstablecimiento(datos);
        datos.IdDocumento = documento;
        DAO_Configuracion().RegistrarEstablecimiento(datos);
        return;
    }
}

bool DialogConfiguracion::Aplicar()
{
    if (!ButtonAplicar->Enabled())
        return false;
    // Values that cannot be stored stop everything before the first write.
    for (const auto& g : m_grupos) {
        const QString problema = g.second->Validar();
        if (!problema.isEmpty()) {
            ui::MsgBox(problema, ui::vbExclamation, gNombreEstablecimiento);
            return false;
        }
    }
    try {
        EnTransaccion(Conexion(), [this] {
            GuardarConfiguracion();
            RegistrarEstablecimiento();
            DAO_Configuracion().EncolarParaServidor();
        });
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Panel de configuración: no se guardó: %1").arg(e.Description());
        ui::MsgBox(QStringLiteral("No se pudo guardar la configuración; no se cambió nada.\n") + e.Description(),
                   ui::vbCritical, gNombreEstablecimiento);
        return false;
    }
    for (const auto& g : m_grupos)
        g.second->DespuesDeAplicar();
    // The stored values are in force from here on, area printers included.
    try {
        DAO_XX0100 dao;
        dao.VariablesEntorno();
        dao.VariablesEntorno2();
    } catch (const vb::Error& e) {
        qWarning().noquote() << QStringLiteral("Panel de configuración: la recarga falló: %1").arg(e.Description());
        ui::MsgBox(QStringLiteral("La configuración se guardó, pero no se pudo recargar; reinicie el programa.\n") +
                       e.Description(),
                   ui::vbCritical, gNombreEstablecimiento);
    }
    m_estadoCargado = ui::EstadoEntradas(this);
    close();
    return true;
}

void DialogConfiguracion::Salir()
{
    close();
}

void DialogConfiguracion::closeEvent(QCloseEvent* e)
{
    // A panel that could not load saves nothing: leaving it loses nothing either.
    if (ButtonAplicar->Enabled() && ui::EstadoEntradas(this) != m_estadoCargado &&
        ui::MsgBox(QStringLiteral("Hay cambios sin aplicar. ¿Desea salir sin guardarlos?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, gNombreEstablecimiento) != ui::vbYes) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------------------------
// Operations no control starts
// ---------------------------------------------------------------------------------

void DialogConfiguracion::SubirCatalogo()
{
    try {
        DAO_Configuracion().SubirCatalogo();
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("No se pudieron subir los datos.\n") + e.Description(), ui::vbCritical,
                   gNombreEstablecimiento);
        return;
    }
    ui::MsgBox(QStringLiteral("Datos Subidos Correctamente"), ui::vbInformation, gNombreEstablecimiento);
}

void DialogConfiguracion::SolicitarSucursales()
{
    DAO_Configuracion().SolicitarSucursales();
}

void DialogConfiguracion::AbrirActualizacionServidor()
{
    if (!actualizacionServidor) {
        ui::MsgBox(kNoDisponible, ui::vbInformation, gNombreEstablecimiento);
        return;
    }
    actualizacionServidor(this);
}

void DialogConfiguracion::MostrarConexionExitosa()
{
    ui::MsgBox(QStringLiteral("Conexion Exitosa"), ui::vbInformation, gNombreEstablecimiento);
}

void DialogConfiguracion::MostrarErrorConexion(int, const QString&)
{
    ui::MsgBox(QStringLiteral("no se puede conextar al servidor"), ui::vbExclamation, gNombreEstablecimiento);
}

void DialogConfiguracion::FiltroTeclaDecimal(int& KeyAscii)
{
    Utilidades::ValidarTeclaNumero(KeyAscii, false);
}
