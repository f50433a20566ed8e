/*
 * Shows product movements in one grid: sales by day or by month, and purchases and expenses by
 * month, as units or as values. The first show after a close fills the lists and runs an initial
 * query; closing clears that state so the next opening starts again. The month buttons of both
 * groups lead to ConsultarMovimiento, which picks the data method from a type text, while the day
 * button queries directly. Button handlers also leave the export name in the grid and the period
 * in a shared field that ExportarUnidadesExcel uses for its file and title.
 */
#include "DialogUnidadesVendidas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QResizeEvent>
#include <QShowEvent>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "data/ledger/DAO_Rvent.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "widgets/reportgrid/modExcel.h"
#include "AnoReporte.h"

using ui::RectTw;

namespace {

// Added after the twelve months it takes index 12, and that position, not the text, is how
// ConsultarMovimiento recognizes it.
const QString kTodos = QStringLiteral("Todos");

QLabel* Etiqueta(const QString& texto, QWidget* padre, const QRect& donde)
{
    auto* l = new QLabel(texto, padre);
    l->setGeometry(donde);
    return l;
}

QComboBox* Lista(QWidget* padre, const QString& nombre, const QRect& donde)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    ui::ListaTactil(c);
    c->setGeometry(donde);
    return c;
}

// The filter lets a comma through, so a text such as 2024,5 can be typed; the check for a whole
// year is left to AnoReporte::Leer when a query runs. The connection uses the box as its context
// and ends with it.
TextValidador* CajaAno(QWidget* padre, const QString& nombre, const QRect& donde)
{
    auto* t = new TextValidador(padre);
    t->setObjectName(nombre);
    t->setTecladoNumerico(true);
    t->setGeometry(donde);
    // Digits, Backspace and the decimal comma; "." becomes ",".
    QObject::connect(t, &TextValidador::KeyPress, t, [](qint16& tecla) {
        int k = tecla;
        Utilidades::ValidarTeclaNumero(k, false);
        tecla = qint16(k);
    });
    return t;
}

// Only the position is given, in twips; the size is whatever BtnGeneral sets for itself.
BtnGeneral* Boton(qint32 tipo, const QString& caption, QWidget* padre, const QString& nombre, int x, int y)
{
    auto* b = new BtnGeneral(tipo, caption, padre);
    b->setObjectName(nombre);
    b->move(ui::PointTw(x, y));
    return b;
}

// The month lists: the twelve months, the business month chosen, then "Todos".
void CargarMesesConTodos(QComboBox* combo)
{
    // The order matters: months must hold indexes 0 to 11 so that index + 1 is the month number.
    // The caller clears the list beforehand.
    Utilidades::CargarMeses(combo);
    combo->addItem(kTodos);
}

// A file name part without separators or other characters a path cannot take.
QString NombreSimple(QString texto)
{
    // The text arrives by value, so the caller's string keeps its characters.
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : texto)
        if (prohibidos.contains(c) || c.unicode() < 32) c = QLatin1Char('-');
    // Single characters are replaced first, then pairs of dots: "../x" becomes "..-x" and then
    // "--x". A period such as "5-3-2024" passes unchanged.
    return texto.replace(QStringLiteral(".."), QStringLiteral("-")).trimmed();
}

}  // namespace

DialogUnidadesVendidas* DialogUnidadesVendidas::instance()
{
    return ui::InstanciaGlobal<DialogUnidadesVendidas>();
}

// Qt::Window makes this a window of its own even when it has a parent. The constructor only builds
// and connects; the data waits for the first show.
DialogUnidadesVendidas::DialogUnidadesVendidas(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogUnidadesVendidas"));
    setWindowTitle(QStringLiteral("Unidades Vendidas"));
    resize(ui::TamanoEnPantalla(ui::SizeTw(15120, 10800)));

    Mes = new QGroupBox(QStringLiteral("VENTAS"), this);
    Mes->setGeometry(RectTw(120, 60, 7800, 2250));
    Etiqueta(QStringLiteral("Dia"), Mes, RectTw(120, 280, 1700, 255));
    dtprDia = new QDateEdit(Mes);
    dtprDia->setObjectName(QStringLiteral("dtprDia"));
    dtprDia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtprDia->setCalendarPopup(true);
    dtprDia->setGeometry(RectTw(120, 560, 1700, 600));
    ButtonTransparentVentasDia = Boton(4, QStringLiteral("Ventas Dia"), Mes, QStringLiteral("ButtonTransparentVentasDia"), 120, 1260);
    Etiqueta(QStringLiteral("Mes"), Mes, RectTw(1980, 280, 1700, 255));
    cboMesVentas = Lista(Mes, QStringLiteral("cboMesVentas"), RectTw(1980, 560, 1700, 600));
    cboMesVentas->setPlaceholderText(QStringLiteral("Seleccione Uno"));
    Etiqueta(QStringLiteral("Ano"), Mes, RectTw(3840, 280, 1000, 255));
    txtAnoVentas = CajaAno(Mes, QStringLiteral("txtAnoVentas"), RectTw(3840, 560, 1000, 600));
    Etiqueta(QStringLiteral("Seleccione el Negocio "), Mes, RectTw(5000, 280, 2700, 255));
    cboNegocios = Lista(Mes, QStringLiteral("cboNegocios"), RectTw(5000, 560, 2700, 600));
    cboNegocios->setPlaceholderText(QStringLiteral("Todos Los Negocios"));
    ButtonConsultarVentas = Boton(4, QStringLiteral("Ver Cantidades"), Mes, QStringLiteral("ButtonConsultarVentas"), 4440, 1260);
    btnVerValores = Boton(4, QStringLiteral("Ver Valores"), Mes, QStringLiteral("btnVerValores"), 6120, 1260);

    FrameCompras = new QGroupBox(QStringLiteral("COMPRAS Y GASTOS"), this);
    FrameCompras->setGeometry(RectTw(8040, 60, 6960, 2250));
    Etiqueta(QStringLiteral("Seleccione el Filtro"), FrameCompras, RectTw(120, 280, 2400, 255));
    cboFiltroInsumo = Lista(FrameCompras, QStringLiteral("cboFiltroInsumo"), RectTw(120, 560, 2400, 600));
    // These labels are also the type texts that Compras passes on, so a change here must be
    // repeated in the comparisons of ConsultarMovimiento.
    cboFiltroInsumo->addItems({QStringLiteral("Compras"), QStringLiteral("Gastos"), QStringLiteral("Compras y Gastos")});
    // Adding items to an empty QComboBox selects the first one, so the prompt has to be set after
    // them.
    Utilidades::EstablecerTextoLista(cboFiltroInsumo, QStringLiteral("Seleccione Uno"));
    Etiqueta(QStringLiteral("Mes"), FrameCompras, RectTw(2640, 280, 1700, 255));
    cmbMesCompras = Lista(FrameCompras, QStringLiteral("cmbMesCompras"), RectTw(2640, 560, 1700, 600));
    cmbMesCompras->setPlaceholderText(QStringLiteral("Seleccione Uno"));
    Etiqueta(QStringLiteral("Ano"), FrameCompras, RectTw(4440, 280, 1000, 255));
    txtAnoCompras = CajaAno(FrameCompras, QStringLiteral("txtAnoCompras"), RectTw(4440, 560, 1000, 600));
    cmdCyGValores = Boton(4, QStringLiteral("Ver Valores"), FrameCompras, QStringLiteral("cmdCyGValores"), 3360, 1260);
    cmdCyGCantidades = Boton(4, QStringLiteral("Ver Cantidades"), FrameCompras, QStringLiteral("cmdCyGCantidades"), 5040, 1260);

    TablaResultado = new FlexGridReport(this);
    TablaResultado->setObjectName(QStringLiteral("TablaResultado"));
    TablaResultado->setFiltro(false);
    TablaResultado->setGeometry(RectTw(120, 2400, 14800, 6800));

    ButtonSalir = Boton(3, QString(), this, QStringLiteral("ButtonSalir"), 13400, 9400);

    // The type text "Ventas" asks for units. The month name is kept in periodo for the workbook
    // export.
    connect(ButtonConsultarVentas, &BtnGeneral::Click, this, [this] {
        TablaResultado->NombreArchivo = QStringLiteral("Ventas registradas mes ") + cboMesVentas->currentText() +
                                        QStringLiteral(" de ") + txtAnoVentas->Text() + QLatin1Char(' ') +
                                        Utilidades::TextoLista(cboNegocios);
        periodo = cboMesVentas->currentText();
        Ejecutar([this] { ConsultarMovimiento(QStringLiteral("Ventas"), false); });
    });
    connect(btnVerValores, &BtnGeneral::Click, this, [this] {
        TablaResultado->NombreArchivo = QStringLiteral("Ventas registradas mes ") + cboMesVentas->currentText() +
                                        QStringLiteral(" de ") + txtAnoVentas->Text() + QLatin1Char(' ') +
                                        Utilidades::TextoLista(cboNegocios);
        periodo = cboMesVentas->currentText();
        // For sales the type text alone separates values from units; the flag passed here is not
        // read on that branch.
        Ejecutar([this] { ConsultarMovimiento(QStringLiteral("VentasValor"), false); });
    });
    connect(ButtonTransparentVentasDia, &BtnGeneral::Click, this, [this] { Ejecutar([this] { VentasDia(); }); });
    connect(cmdCyGCantidades, &BtnGeneral::Click, this, [this] { Ejecutar([this] { Compras(false); }); });
    connect(cmdCyGValores, &BtnGeneral::Click, this, [this] { Ejecutar([this] { Compras(true); }); });
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
}

DialogUnidadesVendidas::~DialogUnidadesVendidas() = default;

// Creates the data object on first use. closeEvent discards it, so a reference obtained here must
// not be kept beyond a close.
DAO_Rvent& DialogUnidadesVendidas::datos()
{
    if (!m_datos) m_datos = std::make_unique<DAO_Rvent>();
    return *m_datos;
}

template <typename F>
void DialogUnidadesVendidas::Ejecutar(F&& paso)
{
    // Reports a vb::Error to the user and goes on; other exception types are not caught here.
    try {
        paso();
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, gNombreEstablecimiento);
    }
}

void DialogUnidadesVendidas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Later shows, such as after minimizing, keep the user's choices and result. The flag is
    // raised before loading, so a load that fails is not tried again until the window has been
    // closed.
    if (m_cargado) return;
    m_cargado = true;
    Ejecutar([this] { CargarFormulario(); });
    setWindowIcon(QApplication::windowIcon());
}

void DialogUnidadesVendidas::closeEvent(QCloseEvent* evento)
{
    // Closing unloads the screen: the next opening loads it afresh.
    m_cargado = false;
    // The next call of datos() builds a new object, so nothing held by the old one carries over to
    // the next opening.
    m_datos.reset();
    evento->accept();
}

// Uses the grid and the exit button without a null check. That holds although the constructor
// calls resize before creating them, because Qt delays the resize event of a hidden widget until
// it is shown.
void DialogUnidadesVendidas::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    const int ancho = ui::Tw(width()), alto = ui::Tw(height());
    const int arriba = ui::Tw(TablaResultado->y());
    // Works in twips and keeps 1200 below the grid for the button. With a height of 10800 and the
    // grid starting at 2400, the grid gets 7200 and the button stands at 2400 + 7200 + 200 = 9800.
    // The minimum of 600 prevents a zero or negative size in a small window.
    const int altoGrilla = std::max(600, alto - arriba - 1200);
    TablaResultado->setGeometry(RectTw(120, arriba, std::max(600, ancho - 500), altoGrilla));
    // Below the grid, clear of its export band.
    ButtonSalir->move(ui::PointTw(std::max(0, ancho - ui::Tw(ButtonSalir->width()) - 200), arriba + altoGrilla + 200));
}

// Each list is cleared before it is filled, since the same object loads again after every close.
void DialogUnidadesVendidas::CargarFormulario()
{
    const QDate hoy = Utilidades::FechaTrabajoValor();
    cboNegocios->clear();
    Utilidades::CargarNegocios(cboNegocios);
    Utilidades::EstablecerTextoLista(cboNegocios, kTodos);
    cboMesVentas->clear();
    CargarMesesConTodos(cboMesVentas);
    cmbMesCompras->clear();
    CargarMesesConTodos(cmbMesCompras);
    txtAnoVentas->setText(QString::number(hoy.year()));
    txtAnoCompras->setText(QString::number(hoy.year()));
    dtprDia->setDate(hoy);

    // The grid is emptied first, so when the initial query returns no rows nothing from an earlier
    // opening remains.
    TablaResultado->Limpiar();
    ado::Recordset rs = datos().UnidadesVendidasProductoMes(qint16(QDate::currentDate().month()), qint16(hoy.year()), QString());
    if (!RstADO::RstFinDatos(rs)) {
        TablaResultado->CargarTabla(rs);
        TablaResultado->setFixedCols(2);
        TablaResultado->setCol(0);
    }
}

void DialogUnidadesVendidas::VentasDia()
{
    // Hyphens let the day go into a file name as it is: 5 March 2024 gives "5-3-2024". The query
    // below gets its own text in the short date format.
    periodo = dtprDia->date().toString(QStringLiteral("d-M-yyyy"));
    QString fecha = dtprDia->date().toString(vb::ShortDateFormat());
    // The business list in the sales group filters the day query as well as the month ones; with
    // no entry selected the filter is an empty text.
    const QString negocio = cboNegocios->currentIndex() >= 0 ? cboNegocios->currentText() : QString();
    ado::Recordset rs = datos().UnidadesVendidasProductoDia(fecha, negocio);
    TablaResultado->NombreArchivo = QStringLiteral("Ventas registradas día ") + dtprDia->date().toString(vb::ShortDateFormat());
    TablaResultado->CargarTabla(rs);
}

void DialogUnidadesVendidas::Compras(bool valores)
{
    // With no filter chosen the click does nothing, and both the period and the export name keep
    // their values.
    if (cboFiltroInsumo->currentIndex() < 0) return;
    periodo = Utilidades::TextoLista(cmbMesCompras);
    TablaResultado->NombreArchivo = QStringLiteral("Compras registradas ") + cboFiltroInsumo->currentText() +
                                    QStringLiteral(" mes ") + periodo + QStringLiteral(" de ") + txtAnoCompras->Text();
    ConsultarMovimiento(cboFiltroInsumo->currentText(), valores);
}

// Runs the query named by tipo and loads its rows. Sales types read the sales group's controls,
// the others the purchases group's; an unknown type returns without a message and leaves the grid
// as it was.
void DialogUnidadesVendidas::ConsultarMovimiento(const QString& tipo, bool valores)
{
    if (tipo == QLatin1String("Ventas") || tipo == QLatin1String("VentasValor")) {
        // The sales views have no whole-year form: "Todos" is no month for them.
        const int indice = cboMesVentas->currentIndex();
        if (indice < 0 || indice > 11) {
            Utilidades::MostrarMensajePlataforma(QStringLiteral("Debe seleccionar un mes para la consulta"), ui::vbCritical,
                                                 QStringLiteral("Error en los datos"));
            cboMesVentas->setFocus();
            return;
        }
        const auto ano = AnoReporte::Leer(txtAnoVentas->Text());
        if (!ano) return;
        const QString negocio = cboNegocios->currentIndex() >= 0 ? cboNegocios->currentText() : QString();
        // The month goes first and the year second in these two calls.
        ado::Recordset rs = tipo == QLatin1String("Ventas")
                                ? datos().UnidadesVendidasProductoMes(qint16(indice + 1), qint16(*ano), negocio)
                                : datos().ValorVendidasProductoMes(qint16(indice + 1), qint16(*ano), negocio);
        TablaResultado->CargarTabla(rs);
        TablaResultado->setFixedCols(2);
        return;
    }
    using Lector = ado::Recordset (DAO_Rvent::*)(qint16, qint16, qint16);
    // The six purchase and expense readers share one signature, so type and flag only select a
    // method and a single call below serves them all. A new entry in the filter list needs its own
    // branch here.
    Lector lector = nullptr;
    if (tipo == QLatin1String("Compras"))
        lector = valores ? &DAO_Rvent::getValorComprasMes : &DAO_Rvent::getUnidadesCompradasMes;
    else if (tipo == QLatin1String("Gastos"))
        lector = valores ? &DAO_Rvent::getValorGastosMes : &DAO_Rvent::getUnidadesGastosMes;
    else if (tipo == QLatin1String("Compras y Gastos"))
        lector = valores ? &DAO_Rvent::getValorCompraGastosMes : &DAO_Rvent::getUnidadesComprasGastosMes;
    if (!lector) return;
    const auto ano = AnoReporte::Leer(txtAnoCompras->Text());
    if (!ano) return;
    const int indice = cmbMesCompras->currentIndex();
    const qint16 mes = (indice < 0 || indice > 11) ? 0 : qint16(indice + 1);
    // Here the year precedes the month, the reverse of the sales calls. Both are qint16, so the
    // compiler would not notice them swapped.
    ado::Recordset rs = (datos().*lector)(qint16(*ano), mes, 0);
    TablaResultado->CargarTabla(rs);
}

void DialogUnidadesVendidas::ExportarUnidadesExcel()
{
    // A plain name in the data folder: the period never makes a path of its own.
    QString ruta = Utilidades::RutaAplicacion() + QStringLiteral("/unidades Vendidas ") + NombreSimple(periodo) +
                   QStringLiteral(".xlsx");
    // The title uses the period as it is; only the path needs the cleaned form.
    QString titulo = QStringLiteral("Unidades Vendidas ") + periodo;
    bool hecho = false;
    try {
        // The export takes the grid held inside the report control, not the control itself.
        hecho = modExcel::ExportarGrillaExcel(ruta, *TablaResultado->TablaConsulta, titulo);
    } catch (const vb::Error&) {
        // An exception is treated like a false result: both end in the same general message,
        // without the error's own description.
        hecho = false;
    }
    if (hecho)
        Utilidades::AbrirArchivo(ruta);
    else
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Error en el Proceso"), ui::vbExclamation, gNombreEstablecimiento);
}
