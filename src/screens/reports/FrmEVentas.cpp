#include "FrmEVentas.h"
#include "AnoReporte.h"

#include <QApplication>
#include <QAbstractBarSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QGuiApplication>
#include <QScreen>
#include <QValueAxis>
#include <cmath>

#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_PUCAB.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "DAO_EstadisticasVentas.h"

using ui::Px;
using ui::RectTw;
using ui::Tw;

namespace {

const QString kMedios = QStringLiteral("Medios");
const QString kTituloMedios = QStringLiteral("Comportamiento Ventas Por Medio de Pago");
constexpr int kAltoCasilla = 255;  // twips
// The least height of the chart (twips) at which its title, both axis titles, the day
// labels and bars of a readable height all fit; and the least height the grid keeps
// when a short window gives the chart that height (its headings, its toolbar and about
// two rows).
constexpr int kAltoGrafico = 4200;
constexpr int kAltoGridMinimo = 2700;
// Room a category label needs beyond its text: the axis's padding on both sides (4 px
// each) and a little for the text item's margins (pixels).
constexpr double kHolguraEtiqueta = 12;

const char* const kMeses[12] = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                                "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
const int kIzquierdaMes[12] = {120, 1080, 2280, 3600, 4680, 5760, 6840, 7920, 9120, 10680, 11880, 13440};

}  // namespace

FrmEVentas* FrmEVentas::instance()
{
    return ui::InstanciaGlobal<FrmEVentas>();
}

FrmEVentas::FrmEVentas(QWidget* parent) : QWidget(parent)
{
    construir();
}

FrmEVentas::~FrmEVentas() = default;

void FrmEVentas::construir()
{
    setWindowTitle(QStringLiteral(" ...Espere un Momento"));
    setWindowIcon(QApplication::windowIcon());
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);

    // The waiting notice lies beneath the grid and shows through while the grid is hidden.
    Label1 = new QLabel(QStringLiteral("                    ...Espere"), this);
    QFont aviso(QStringLiteral("Arial"));
    aviso.setPointSizeF(13.5);
    aviso.setBold(true);
    Label1->setFont(aviso);
    Label1->setStyleSheet(QStringLiteral("color: rgb(255, 128, 128);"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(RectTw(360, 3720, 14895, 615));

    lblTituloPrincipal = new QLabel(this);
    lblTituloPrincipal->setFont(QFont(QStringLiteral("Arial"), 24, QFont::Bold));
    lblTituloPrincipal->setAlignment(Qt::AlignCenter);
    lblTituloPrincipal->setGeometry(RectTw(2400, 0, 11775, 750));

    frmSeleccionMes = new QFrame(this);
    // The month strip fits the screen: in one row where each month's caption fits from its
    // place on (a month pushes the next ones right when it needs more room), else in two
    // rows of six; the buttons keep a finger's height.
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const int anchoPantalla = pantalla ? pantalla->availableGeometry().width() - 24 : Px(17655 + 360);
    QList<QRect> enFila;
    for (int i = 0; i < 12; ++i) {
        OptMes[i] = new QRadioButton(QString::fromLatin1(kMeses[i]), frmSeleccionMes);
        const int x = std::max(Px(kIzquierdaMes[i]), i ? enFila.back().right() + 1 : 0);
        const int ancho = std::max(Px((i < 11 ? kIzquierdaMes[i + 1] : 14880) - kIzquierdaMes[i]), OptMes[i]->sizeHint().width());
        enFila << QRect(x, Px(50), ancho, Px(600));
    }
    const int corrimiento = std::max(0, enFila.back().right() + 1 - Px(14880));
    const double escala = std::min(1.0, anchoPantalla / double(Px(17655 + 360) + corrimiento));
    // On a narrow screen the months go in two rows of six.
    const bool dosFilas = escala < 1.0;
    const int anchoMeses = Px(17655 * escala) - Px(2100);
    frmSeleccionMes->setGeometry(Px(360), Px(720), dosFilas ? Px(17655 * escala) : Px(17655) + corrimiento,
                                 Px(dosFilas ? 1300 : 700));
    for (int i = 0; i < 12; ++i) {
        if (dosFilas)
            OptMes[i]->setGeometry((i % 6) * anchoMeses / 6, Px(50) + (i / 6) * Px(600), anchoMeses / 6, Px(600));
        else
            OptMes[i]->setGeometry(enFila[i]);
        connect(OptMes[i], &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado)
                OptMes_Click(i);
        });
    }
    lblAnio = new QLabel(QStringLiteral("Año"), frmSeleccionMes);
    lblAnio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAnio->setGeometry(dosFilas ? QRect(anchoMeses, Px(200), Px(615), Px(255))
                                  : RectTw(14880, 200, 615, 255).translated(corrimiento, 0));
    txtYear = new TextValidador(frmSeleccionMes);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setTipo(3);  // a year: digits only, no thousands dot
    txtYear->setGeometry(dosFilas ? QRect(anchoMeses + Px(700), Px(50), Px(1335), Px(600))
                                  : RectTw(15600, 50, 1335, 600).translated(corrimiento, 0));

    FlexDatos = new FlexGridReport(this);
    FlexDatos->setObjectName(QStringLiteral("FlexDatos"));
    FlexDatos->setFiltro(false);
    FlexDatos->setGeometry(RectTw(120, 1200, 14175, 3255));

    Chart = new QChartView(new QChart, this);
    Chart->setGeometry(RectTw(0, 6240, 9135, 4575));
    Chart->setVisible(false);
    // Narrow margins leave the plot area the height its axis title needs.
    Chart->chart()->setMargins(QMargins(8, 6, 8, 6));
    // The room for each day label changes with the plot area's width.
    connect(Chart->chart(), &QChart::plotAreaChanged, this, [this] { EtiquetarBarras(); });

    MBtnOpcionesGrafica = new MatrizBotones(this);
    MBtnOpcionesGrafica->setGeometry(RectTw(9240, 6240, 4335, 1335));

    FrameNu = new QGroupBox(QStringLiteral("Comportamiento"), this);
    FrameNu->setGeometry(RectTw(12000, 6720, 3135, 3375));
    cmdCompras = new QPushButton(QStringLiteral("Compras"), FrameNu);
    cmdCompras->setGeometry(RectTw(120, 240, 2895, 600));
    cmdGastos = new QPushButton(QStringLiteral("Gastos"), FrameNu);
    cmdGastos->setGeometry(RectTw(120, 900, 2895, 600));
    cmdMediosPago = new QPushButton(QStringLiteral("Ventas Medio de Pago"), FrameNu);
    cmdMediosPago->setGeometry(RectTw(120, 1560, 2895, 600));
    cmdVentasProducto = new QPushButton(QStringLiteral("Ventas Por Producto"), FrameNu);
    cmdVentasProducto->setGeometry(RectTw(120, 2220, 2895, 600));

    FrameFiltro = new QFrame(this);
    FrameFiltro->setFrameShape(QFrame::StyledPanel);
    FrameFiltro->setAutoFillBackground(true);
    FrameFiltro->setGeometry(RectTw(9120, 2160, 5775, 3615));
    FrameFiltro->setVisible(false);
    lblSeleccion = new QLabel(QStringLiteral("Seleccion de Grupos"), FrameFiltro);
    lblSeleccion->setAlignment(Qt::AlignCenter);
    lblSeleccion->setGeometry(RectTw(120, 120, 3735, 255));
    auto* casilla = new QCheckBox(QStringLiteral("Check1"), FrameFiltro);
    casilla->setGeometry(RectTw(120, 480, 5535, kAltoCasilla));
    connect(casilla, &QCheckBox::clicked, this, [this] { ActualizarBotonFiltro(); });
    Filtro << casilla;
    CmdTodos = new QPushButton(QStringLiteral("Lista Completa"), FrameFiltro);
    CmdTodos->setGeometry(RectTw(120, 3000, 5535, 495));

    // The way out a finger takes, at the right of the title row (Ubicar): as closing the
    // window.
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->resize(Px(1575), Px(600));
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);

    connect(cmdMediosPago, &QPushButton::clicked, this, [this] { cmdMediosPago_Click(); });
    connect(cmdCompras, &QPushButton::clicked, this, [this] {
        AbrirFiltro(QStringLiteral("Compras"), QStringLiteral("Compras y Gastos"),
                    QStringLiteral("Comportamiento Compras Mes a Mes"));
    });
    connect(cmdVentasProducto, &QPushButton::clicked, this, [this] {
        AbrirFiltro(QStringLiteral("Ventas"), QStringLiteral("Ventas"), QStringLiteral("Ventas de Productos Mes a Mes"));
    });
    connect(cmdGastos, &QPushButton::clicked, this, [] { ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible")); });
    connect(CmdTodos, &QPushButton::clicked, this, [this] { CmdTodos_Click(); });
    connect(MBtnOpcionesGrafica, &MatrizBotones::Click, this,
            [this](int i) { Ejecutar([&] { GraficarColumna(MBtnOpcionesGrafica->Caption(i)); }); });
    connect(FlexDatos, &FlexGridReport::Exportar, this, [this](QString& nombre) {
        FlexDatos->NombreArchivo = lblTituloPrincipal->text();
        nombre = FlexDatos->NombreArchivo;
    });

    // Wide enough for the whole month strip and the year box, within the screen.
    resize(std::min(ui::Px(18300) + (dosFilas ? 0 : corrimiento), anchoPantalla + 8),
           std::min(ui::Px(9435), pantalla ? pantalla->availableGeometry().height() - 40 : ui::Px(9435)));
    Label1->resize(std::min(Label1->width(), width() - 2 * Label1->x()), Label1->height());
    // The load: the business year, the payment view.
    txtYear->setText(QString::number(Utilidades::FechaValor(gFechaTrabajoTexto).year()));
    vistaActual = kMedios;
}

template <typename F>
void FrmEVentas::Ejecutar(F&& paso)
{
    try {
        paso();
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const vb::Error*>(&e);
        Utilidades::MostrarMensajePlataforma(error ? error->Description() : QString::fromUtf8(e.what()),
                                             ui::vbExclamation, gNombreEstablecimiento);
        FlexDatos->setVisible(true);
        MostrarPaneles();
    }
}

bool FrmEVentas::event(QEvent* evento)
{
    const bool r = QWidget::event(evento);
    // Coming back from the year's keypad or a message leaves the month and view chosen.
    if (m_activacion.Real(evento))
        Form_Activate();
    return r;
}

void FrmEVentas::Form_Activate()
{
    UbicarVistaMediosPago();
    const QDate hoy = Utilidades::FechaValor(gFechaTrabajoTexto);
    if (hoy.isValid())
        OptMes[hoy.month() - 1]->setChecked(true);  // runs the month action when it changes
    MostrarPaneles();
    setWindowTitle(QStringLiteral("Estadisticas Ventas"));
}

void FrmEVentas::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Ubicar();
}

void FrmEVentas::Ubicar()
{
    // The grid half the window less 800 twips, the chart from 50 twips below it to 1000
    // above the window's bottom. In a window too short for the chart to be read that way,
    // the chart takes the height it lacks from that bottom margin first, then from the
    // grid (which scrolls), down to the grid's least height.
    const int W = Tw(width()), H = Tw(height());
    int altoGrid = std::max(H / 2 - 800, 600);
    int margen = 1000;
    const int falta = kAltoGrafico - (H - Tw(FlexDatos->y()) - altoGrid - 50 - margen);
    if (falta > 0) {
        const int delMargen = std::min(falta, margen - 50);
        margen -= delMargen;
        altoGrid = std::max(altoGrid - (falta - delMargen), std::min(altoGrid, kAltoGridMinimo));
    }
    FlexDatos->resize(Px(W - 500), Px(altoGrid));
    const int abajo = Tw(FlexDatos->geometry().bottom() + 1) + 50;
    FrameNu->move(Px(W - Tw(FrameNu->width()) - 50), Px(abajo));
    Chart->setGeometry(RectTw(50, abajo, W / 2, std::max(H - abajo - margen, 600)));
    // The chart buttons beside the chart, short of the view buttons' frame.
    const int izquierda = Px(50 + W / 2 + 50);
    MBtnOpcionesGrafica->setGeometry(izquierda, Px(abajo),
                                     std::min(Px(4335), FrameNu->x() - Px(50) - izquierda), Chart->height());
    // "Salir" in the right corner of the title row, the title ending short of it.
    cmdSalir->move(Px(W - 50) - cmdSalir->width(), Px(50));
    lblTituloPrincipal->resize(std::min(Px(11775), cmdSalir->x() - Px(50) - lblTituloPrincipal->x()),
                               lblTituloPrincipal->height());
}

void FrmEVentas::OcultarPaneles()
{
    Chart->setVisible(false);
    frmSeleccionMes->setVisible(false);
    FlexDatos->setVisible(false);
    FrameNu->setVisible(false);
    MBtnOpcionesGrafica->setVisible(false);
}

void FrmEVentas::MostrarPaneles()
{
    Chart->setVisible(true);
    frmSeleccionMes->setVisible(true);
    FlexDatos->setVisible(true);
    FrameNu->setVisible(true);
}

void FrmEVentas::MostrarEspera()
{
    OcultarPaneles();
    Label1->setVisible(true);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void FrmEVentas::UbicarVistaMediosPago()
{
    frmSeleccionMes->move(0, lblTituloPrincipal->height());
    FlexDatos->move(0, frmSeleccionMes->geometry().bottom() + 4);
    lblTituloPrincipal->setText(kTituloMedios);
    Ubicar();
}

bool FrmEVentas::LeerAnio(int& anio)
{
    const auto leido = AnoReporte::Leer(txtYear->Text());
    if (leido) anio = *leido;
    return leido.has_value();
}

void FrmEVentas::OptMes_Click(int indice)
{
    FlexDatos->setVisible(false);
    FlexDatos->Limpiar();
    mesSeleccionado = qint16(indice + 1);
    int anio = 0;
    if (!LeerAnio(anio)) {
        MostrarPaneles();
        return;
    }
    Ejecutar([&] {
        if (vistaActual == kMedios)
            CargarMediosPago(mesSeleccionado, anio);
        else
            CargarVentasProductos(mesSeleccionado, anio);
    });
}

void FrmEVentas::cmdMediosPago_Click()
{
    vistaActual = kMedios;
    lblTituloPrincipal->setText(kTituloMedios);
    MostrarEspera();
    OcultarPaneles();
    UbicarVistaMediosPago();
    int anio = 0;
    if (mesSeleccionado >= 1 && LeerAnio(anio))
        Ejecutar([&] { CargarMediosPago(mesSeleccionado, anio); });
    MostrarPaneles();
}

void FrmEVentas::AbrirFiltro(const QString& vista, const QString& concepto, const QString& titulo)
{
    vistaActual = vista;
    conceptoVista = concepto;
    lblTituloPrincipal->setText(titulo);
    FrameFiltro->setVisible(true);
    FrameFiltro->raise();
    OcultarPaneles();
    while (Filtro.size() > 1)
        delete Filtro.takeLast();
    Ejecutar([&] { CargarFiltroGrupos(); });
}

void FrmEVentas::CargarFiltroGrupos()
{
    if (!m_pucab)
        m_pucab = std::make_unique<DAO_PUCAB>();
    const QList<TipoPuab> grupos = m_pucab->getNivelPuab(3);
    if (grupos.isEmpty() || grupos.first().Nombre.isEmpty())
        return;
    for (int k = 0; k < grupos.size(); ++k) {
        if (k > 0) {
            auto* casilla = new QCheckBox(FrameFiltro);
            const QRect previa = Filtro[k - 1]->geometry();
            casilla->setGeometry(previa.x(), previa.y() + Px(kAltoCasilla), previa.width(), previa.height());
            connect(casilla, &QCheckBox::clicked, this, [this] { ActualizarBotonFiltro(); });
            casilla->setVisible(true);
            Filtro << casilla;
        }
        Filtro[k]->setText(grupos[k].Codigo + QStringLiteral(" - ") + grupos[k].Nombre);
    }
    CmdTodos->move(CmdTodos->x(), Filtro.last()->y() + Px(kAltoCasilla));
    const int alto = Px((int(Filtro.size()) + 3) * kAltoCasilla) + CmdTodos->height();
    FrameFiltro->resize(FrameFiltro->width(), alto);
    // Centred on the screen's window.
    FrameFiltro->move(std::max((width() - FrameFiltro->width()) / 2, 0), std::max((height() - alto) / 2, 0));
}

void FrmEVentas::ActualizarBotonFiltro()
{
    CmdTodos->setText(QStringLiteral("Lista Completa"));
    for (QCheckBox* c : Filtro)
        if (c->isChecked()) {
            CmdTodos->setText(QStringLiteral("Generar"));
            break;
        }
}

QStringList FrmEVentas::GruposElegidos() const
{
    QStringList marcados, todos;
    for (QCheckBox* c : Filtro) {
        const QString codigo = c->text().left(3);
        todos << codigo;
        if (c->isChecked())
            marcados << codigo;
    }
    return marcados.isEmpty() ? todos : marcados;
}

void FrmEVentas::CmdTodos_Click()
{
    FrameFiltro->setVisible(false);
    OcultarPaneles();
    MostrarEspera();
    int anio = 0;
    if (LeerAnio(anio))
        Ejecutar([&] { CargarVentasProductos(mesSeleccionado, anio); });
    frmSeleccionMes->setVisible(true);
    FrameNu->setVisible(true);
    FlexDatos->setVisible(true);
}

void FrmEVentas::CargarMediosPago(int mes, int anio)
{
    OcultarPaneles();
    MostrarEspera();
    ado::Recordset rs = DAO_EstadisticasVentas().MediosPagoMes(mes, anio);
    FlexDatos->CargarTabla(rs);
    AgregarTotales(true);
    FlexDatos->EliminaColumna(QStringLiteral("XX"));
    const int columnas = FlexDatos->Cols();
    MBtnOpcionesGrafica->setSeparador(0);
    MBtnOpcionesGrafica->setNumeroElementos(qint16(std::max(columnas - 2, 0)));
    MBtnOpcionesGrafica->setColumnas(2);
    MBtnOpcionesGrafica->Distribuir(false);
    MBtnOpcionesGrafica->setVisible(true);
    for (int c = 1; c <= columnas - 2; ++c) {
        const QString titulo = FlexDatos->TextMatrix(0, c);
        if (titulo != QLatin1String("XX"))
            MBtnOpcionesGrafica->setCaption(c - 1, titulo);
    }
    FlexDatos->setVisible(true);
    GraficarColumna(columnas > 2 ? MBtnOpcionesGrafica->Caption(0) : QString());
    MostrarPaneles();
}

void FrmEVentas::CargarVentasProductos(int mes, int anio)
{
    const QStringList grupos = GruposElegidos();
    if (grupos.isEmpty())
        return;
    ado::Recordset rs = DAO_EstadisticasVentas().VentasProductosMes(conceptoVista, grupos, mes, anio);
    FlexDatos->CargarTabla(rs);
    FlexDatos->setVisible(true);
    AgregarTotales(false);
    FlexDatos->setVisible(true);
    GraficarColumna(FlexDatos->TextMatrix(0, 1));
}

void FrmEVentas::AgregarTotales(bool formaMediosPago)
{
    FlexGridReport* g = FlexDatos;
    g->AddItem(QStringLiteral("Total"));
    g->AddItem(QStringLiteral("Promedio"));
    const int R = g->rows();
    if (formaMediosPago) {
        g->setColWidth(0, 1000);
        g->setFixedCols(1);
    }
    const int decimales = gFacturacionDecimales ? 2 : 0;
    for (int c = 1; c < g->Cols(); ++c) {
        g->setColWidth(c, 1500);
        double suma = 0;
        int cuenta = 0;
        for (int r = 1; r <= R - 3; ++r) {
            const QString texto = g->TextMatrix(r, c);
            if (!texto.isEmpty() && vb::IsNumeric(texto)) {
                suma += vb::CDbl(texto);
                ++cuenta;
            }
        }
        if (cuenta > 0) {
            g->setTextMatrix(R - 2, c, vb::FormatNumber(suma, decimales));
            g->setTextMatrix(R - 1, c, vb::FormatNumber(suma / cuenta, decimales));
        }
    }
}

void FrmEVentas::GraficarColumna(const QString& h)
{
    FlexGridReport* g = FlexDatos;
    const int R = g->rows();
    if (R > 3) {
        QChart* chart = Chart->chart();
        chart->removeAllSeries();
        for (QAbstractAxis* eje : chart->axes()) {
            chart->removeAxis(eje);  // the chart gives the axis back: ours to delete
            delete eje;
        }
        chart->setTitle(QStringLiteral("Comportamiento ") + h);
        auto* serie = new QBarSeries;
        auto* barras = new QBarSet(h + QStringLiteral(" por día"));
        QStringList etiquetas;
        for (int i = 1; i <= R - 3; ++i) {
            const QString texto = g->TextMatrix(i, h);
            double valor = !texto.isEmpty() && vb::IsNumeric(texto) ? vb::CDbl(texto) : 0;
            if (h != QLatin1String("OCUPACION"))
                valor /= 1000;
            // Only the whole part is plotted: the value's regional text read with "." as the mark.
            *barras << vb::Val(vb::CStr(valor));
            etiquetas << g->TextMatrix(i, 0);
        }
        serie->append(barras);
        chart->addSeries(serie);
        // Bar i stands at i on a value axis from -0.5 to n - 0.5; its row's label is set on
        // that value, so that a month too long for every label shows every k-th one.
        auto* categorias = new QCategoryAxis;
        categorias->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        categorias->setTitleText(QStringLiteral("Día del mes"));
        chart->addAxis(categorias, Qt::AlignBottom);
        serie->attachAxis(categorias);
        categorias->setRange(-0.5, etiquetas.size() - 0.5);
        categorias->setStartValue(-0.5);
        m_ejeBarras = categorias;
        m_etiquetasBarras = etiquetas;
        m_pasoEtiquetas = 0;
        auto* valores = new QValueAxis;
        valores->setTitleText(QStringLiteral("Valor en miles de pesos"));
        chart->addAxis(valores, Qt::AlignLeft);
        serie->attachAxis(valores);
        Utilidades::FormatoGrafico(Chart);
        EtiquetarBarras();
    }
    Chart->setVisible(true);
}

void FrmEVentas::EtiquetarBarras()
{
    QChart* chart = Chart->chart();
    QCategoryAxis* eje = m_ejeBarras;
    const int n = int(m_etiquetasBarras.size());
    const double ancho = chart->plotArea().width();
    if (!eje || n == 0 || ancho <= 0)
        return;
    // The axis gives each of its m labels its length over m + 1.
    const QFontMetricsF medida(eje->labelsFont());
    const auto cabe = [&](int paso) {
        const double lugar = ancho / ((n + paso - 1) / paso + 1) - kHolguraEtiqueta;
        for (int i = 0; i < n; i += paso)
            if (medida.horizontalAdvance(m_etiquetasBarras[i]) > lugar)
                return false;
        return true;
    };
    int paso = 1;
    while (paso < n && !cabe(paso))
        ++paso;

    // The bars' values read across a bar's end when they fit its width, else along it; the
    // value axis reaches above the largest value by the room its text needs.
    auto* serie = qobject_cast<QAbstractBarSeries*>(chart->series().value(0));
    if (serie && !serie->barSets().isEmpty()) {
        const QBarSet* barras = serie->barSets().first();
        const QFontMetricsF valores(barras->labelFont());
        double textoMayor = 0, mayor = 0, menor = 0;
        for (int i = 0; i < barras->count(); ++i) {
            const double v = barras->at(i);
            textoMayor = std::max(textoMayor, valores.horizontalAdvance(chart->locale().toString(v, 'f', 0)));
            mayor = std::max(mayor, v);
            menor = std::min(menor, v);
        }
        const bool atraves = textoMayor + 2 <= ancho / n * serie->barWidth();
        serie->setLabelsAngle(atraves ? 0 : -90);
        const QList<QAbstractAxis*> verticales = chart->axes(Qt::Vertical, serie);
        auto* ejeValores = verticales.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(verticales.first());
        const double alto = chart->plotArea().height();
        const double texto = (atraves ? valores.height() : textoMayor) + 6;
        if (ejeValores && mayor > 0 && alto > 2 * texto) {
            const double tope = mayor * alto / (alto - texto);
            if (std::abs(ejeValores->max() - tope) > tope * 0.005 || ejeValores->min() != menor)
                ejeValores->setRange(menor, tope);
        }
    }

    if (paso == m_pasoEtiquetas)
        return;
    m_pasoEtiquetas = paso;
    for (const QString& etiqueta : eje->categoriesLabels())
        eje->remove(etiqueta);
    for (int i = 0; i < n; i += paso)
        eje->append(m_etiquetasBarras[i], i);
}
