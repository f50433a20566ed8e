/*
 * Browses past invoices: a date range fills the list on the left, and one invoice at a time is
 * shown on the right. The list, the search box and the arrows leave the chosen number in m_actual,
 * with m_mesa and m_fecha beside it, and a display method reads them. MostrarFactura draws the
 * rebuilt bill, while CargarDetalleFactura, on a double click, draws the ledger rows. Both use the
 * same grids with different columns and contents, so each must undo what the other left.
 * Reprinting and assigning a client work on m_actual and on the date label.
 */
#include "DialogHistoricoFacturas.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <cmath>
#include <limits>

#include "data/audit/DAO_Correcciones.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "widgets/reportgrid/AvanceCarga.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

// Background of the list rows whose payment kind is "Cortesia".
constexpr quint32 kAmarillo = ui::RGB(255, 255, 0);

// Builds the text that AddItem splits into cells at each tab. An empty string in the list still
// takes its place, which keeps the later cells in their columns.
QString Linea(const QStringList& celdas)
{
    return celdas.join(QLatin1Char('\t'));
}

QString Monto(double valor)
{
    return Utilidades::FormatoMoneda(valor);
}

// A whole number within 32 bits, or nothing.
bool Entero32(const QString& texto, qint32& n)
{
    // Read as 64 bits first, so that a number too large for 32 bits is refused and not cut:
    // "3000000000" parses but is above 2147483647. On failure n keeps its value, which lets
    // callers return without having changed anything.
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) return false;
    n = qint32(v);
    return true;
}

// Starts without rows, so the first AddItem becomes row 0.
FlexGrid* Rejilla(QWidget* padre, const char* nombre, int cols)
{
    auto* g = new FlexGrid(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setCols(cols);
    g->setRows(0);
    return g;
}

// Takes its position and height in twips but leaves the width as it is, which keeps the width
// given in the constructor. The height is never below 15 twips, one pixel: a tax grid with no
// visible rows asks for 0 and gets 15.
void Ubicar(FlexGrid* g, int izquierda, int arriba, int alto)
{
    g->setGeometry(ui::Px(izquierda), ui::Px(arriba), g->width(), ui::Px(std::max(alto, 15)));
}

// Turns pixels back into twips at 15 to the pixel, so that grids can be stacked under each other
// with Ubicar: a top of 144 pixels is 2160 twips.
int Arriba(const FlexGrid* g)
{
    return int(g->y() * 15);
}

int Alto(const FlexGrid* g)
{
    return int(g->height() * 15);
}

// The headings must keep the order in which CargarFacturasDia joins its cells. Columns 0 (number),
// 1 (table) and 6 (date) are also read back by FilaElegida and ImprimirTodas.
const QStringList kTitulos{QStringLiteral("id"),     QStringLiteral("Mesa"),           QStringLiteral("Base"),
                           QStringLiteral("Impuesto"), QStringLiteral("Total"),       QStringLiteral("Hora"),
                           QStringLiteral("Fecha"),  QStringLiteral("Nombre Cliente"), QStringLiteral("Documento Cliente"),
                           QStringLiteral("Dirección"), QStringLiteral("Telefono"),   QStringLiteral("Medio Pago")};

}  // namespace

DialogHistoricoFacturas* DialogHistoricoFacturas::instance()
{
    return ui::InstanciaGlobal<DialogHistoricoFacturas>();
}

// Places the controls at fixed positions in twips for a window of 16500 by 10800. No invoice is
// loaded here; that waits for the first showing.
DialogHistoricoFacturas::DialogHistoricoFacturas(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogHistoricoFacturas"));
    setWindowTitle(QStringLiteral("Historico de Facturacion"));
    resize(ui::SizeTw(16500, 10800));

    lblGeneral[0] = new QLabel(QStringLiteral("Fecha Inicial"), this);
    lblGeneral[0]->setGeometry(ui::RectTw(120, 60, 1400, 300));
    dtpFechaInicial = new QDateEdit(this);
    dtpFechaInicial->setObjectName(QStringLiteral("dtpFechaInicial"));
    dtpFechaInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFechaInicial->setCalendarPopup(true);
    // A finger high, ending above the line under them.
    dtpFechaInicial->setGeometry(ui::RectTw(120, 360, 1800, 600));
    lblGeneral[1] = new QLabel(QStringLiteral("Fecha Final"), this);
    lblGeneral[1]->setGeometry(ui::RectTw(2100, 60, 1400, 300));
    dtpFechaFinal = new QDateEdit(this);
    dtpFechaFinal->setObjectName(QStringLiteral("dtpFechaFinal"));
    dtpFechaFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFechaFinal->setCalendarPopup(true);
    dtpFechaFinal->setGeometry(ui::RectTw(2100, 360, 1800, 600));
    cmdConsultar = new BtnGeneral(4, QStringLiteral("Consultar"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdConsultar->move(ui::PointTw(4100, 120));
    lblGeneral[2] = new QLabel(QStringLiteral("Selecciona un rango de fechas y da clic en consultar para obtener la lista "
                                              "de facturas de la fecha seleccionada"),
                               this);
    lblGeneral[2]->setWordWrap(true);
    lblGeneral[2]->setGeometry(ui::RectTw(6200, 120, 3400, 720));
    lblFechaSeleccionada = new QLabel(QStringLiteral("Fecha de Busqueda"), this);
    lblFechaSeleccionada->setGeometry(ui::RectTw(120, 960, 4000, 300));
    lblDesdeHasta = new QLabel(QStringLiteral("Factura XXXX desde XXXX hasta"), this);
    lblDesdeHasta->setObjectName(QStringLiteral("lblDesdeHasta"));
    lblDesdeHasta->setGeometry(ui::RectTw(4200, 960, 5400, 300));
    mfgFacturas = new FlexGridReport(this);
    mfgFacturas->setObjectName(QStringLiteral("mfgFacturas"));
    mfgFacturas->setGeometry(ui::RectTw(120, 1320, 9500, 8600));

    Frame1 = new QGroupBox(QStringLiteral("Buscar Factura Numero"), this);
    Frame1->setGeometry(ui::RectTw(9800, 120, 3000, 900));
    txtBuscaFactura = new QLineEdit(Frame1);
    txtBuscaFactura->setObjectName(QStringLiteral("txtBuscaFactura"));
    txtBuscaFactura->setGeometry(ui::RectTw(120, 240, 2700, 600));
    ui::CajaTactil(txtBuscaFactura);
    Command1 = new QPushButton(QStringLiteral("<<"), this);
    Command2 = new QPushButton(QStringLiteral("<"), this);
    Command3 = new QPushButton(QStringLiteral(">"), this);
    Command4 = new QPushButton(QStringLiteral(">>"), this);
    // Steps of 880 leave 80 twips between buttons of 800: they start at 12900, 13780, 14660 and
    // 15540, and the last one ends at 16340, inside the 16500 of the window.
    int x = 12900;
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) {
        b->setGeometry(ui::RectTw(x, 300, 800, 600));
        x += 880;
    }
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3->setObjectName(QStringLiteral("Command3"));
    Command4->setObjectName(QStringLiteral("Command4"));

    Label1 = new QLabel(gNombreEstablecimiento, this);
    Label1->setGeometry(ui::RectTw(9800, 1080, 6500, 300));
    Label2 = new QLabel(QStringLiteral("Factura"), this);
    Label2->setGeometry(ui::RectTw(9800, 1440, 900, 300));
    lblNFactura = new QLabel(this);
    lblNFactura->setObjectName(QStringLiteral("lblNFactura"));
    lblNFactura->setGeometry(ui::RectTw(10700, 1440, 1400, 300));
    lblNMesa = new QLabel(this);
    lblNMesa->setObjectName(QStringLiteral("lblNMesa"));
    lblNMesa->setGeometry(ui::RectTw(12200, 1440, 2400, 300));
    lblFecha = new QLabel(this);
    lblFecha->setObjectName(QStringLiteral("lblFecha"));
    lblFecha->setGeometry(ui::RectTw(9800, 1800, 1800, 300));
    lblHora = new QLabel(this);
    lblHora->setObjectName(QStringLiteral("lblHora"));
    lblHora->setGeometry(ui::RectTw(11700, 1800, 1400, 300));

    msgListaProductos = Rejilla(this, "msgListaProductos", 8);
    msgListaProductos->setGeometry(ui::RectTw(9800, 2160, 5400, 1500));
    msgMediosPago = Rejilla(this, "msgMediosPago", 2);
    msgMediosPago->setGeometry(ui::RectTw(9800, 3700, 5400, 1000));
    msgImpuestos = Rejilla(this, "msgImpuestos", 2);
    msgImpuestos->setGeometry(ui::RectTw(9800, 4700, 5400, 800));
    msgDetalles = Rejilla(this, "msgDetalles", 2);
    msgDetalles->setGeometry(ui::RectTw(9800, 5500, 5400, 800));

    frmDatosCliente = new QGroupBox(QStringLiteral("Datos Cliente"), this);
    frmDatosCliente->setGeometry(ui::RectTw(9800, 8000, 6500, 1300));
    auto* c0 = new QLabel(QStringLiteral("Identificacion"), frmDatosCliente);
    c0->setGeometry(ui::RectTw(120, 300, 1400, 300));
    auto* c1 = new QLabel(QStringLiteral("Nombre"), frmDatosCliente);
    c1->setGeometry(ui::RectTw(120, 700, 1400, 300));
    lblIdentificacionCliente = new QLabel(frmDatosCliente);
    lblIdentificacionCliente->setObjectName(QStringLiteral("lblIdentificacionCliente"));
    lblIdentificacionCliente->setGeometry(ui::RectTw(1600, 300, 2600, 300));
    lblNombreCliente = new QLabel(frmDatosCliente);
    lblNombreCliente->setObjectName(QStringLiteral("lblNombreCliente"));
    lblNombreCliente->setGeometry(ui::RectTw(1600, 700, 2600, 300));
    bntGuardar = new QPushButton(QStringLiteral("Asignar Cliente"), frmDatosCliente);
    bntGuardar->setObjectName(QStringLiteral("bntGuardar"));
    bntGuardar->setGeometry(ui::RectTw(4300, 300, 2000, 700));

    lblMesa = new QLabel(this);
    lblMesa->setObjectName(QStringLiteral("lblMesa"));
    lblMesa->setGeometry(ui::RectTw(14700, 1440, 1700, 300));
    Lbl6 = new QLabel(this);
    Lbl6->setObjectName(QStringLiteral("Lbl6"));
    Lbl6->setGeometry(ui::RectTw(13200, 1800, 3200, 300));
    LblCambio = new QLabel(this);
    LblCambio->setObjectName(QStringLiteral("LblCambio"));
    LblCambio->setGeometry(ui::RectTw(9800, 6400, 5400, 780));
    LblXX = new QLabel(QStringLiteral("_____________"), this);
    LblXX->setObjectName(QStringLiteral("LblXX"));
    LblXX->setGeometry(ui::RectTw(9800, 7400, 2400, 300));
    // Only CargarDetalleFactura shows this mark, when the payments do not match the amount due;
    // MostrarFactura hides it again.
    LblXX->hide();
    lblNohayRegistro = new QLabel(QStringLiteral("No hay Registro "), this);
    lblNohayRegistro->setObjectName(QStringLiteral("lblNohayRegistro"));
    lblNohayRegistro->setGeometry(ui::RectTw(9800, 2160, 3000, 300));
    lblNohayRegistro->hide();

    CommandImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    CommandImprimir->setObjectName(QStringLiteral("CommandImprimir"));
    CommandImprimir->setGeometry(ui::RectTw(9800, 9500, 2400, 700));
    cmdImprimirTodos = new QPushButton(QStringLiteral("Imprimir Todas"), this);
    cmdImprimirTodos->setObjectName(QStringLiteral("cmdImprimirTodos"));
    cmdImprimirTodos->setGeometry(ui::RectTw(12400, 9500, 2400, 700));
    // The way out a finger takes, right of the printing buttons: as closing the window.
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setGeometry(ui::RectTw(15000, 9500, 1300, 700));

    // Has to come after the controls are created, because it moves and resizes those that already
    // exist.
    AjustarAPantalla();

    connect(cmdConsultar, &BtnGeneral::Click, this, &DialogHistoricoFacturas::Consultar);
    connect(mfgFacturas, &FlexGridReport::Click, this, &DialogHistoricoFacturas::ElegirDeLista);
    connect(mfgFacturas, &FlexGridReport::Exportar, this, &DialogHistoricoFacturas::Exportar);
    // FilaElegida must run first, since the detail reads the number and date that it stores. The
    // timer starts after the detail is loaded, so slow queries do not use up the interval in which
    // ElegirDeLista ignores the closing click.
    connect(mfgFacturas, &FlexGridReport::DblClick, this, [this] {
        if (!FilaElegida()) return;
        CargarDetalleFactura();
        // The button's release that ends the double click is a click too: it must not
        // replace the detail with the rebuilt bill.
        m_dobleClic.start();
    });
    connect(mfgFacturas, &FlexGridReport::Imprimir, this, &DialogHistoricoFacturas::ImprimirRelacion);
    // textChanged comes with each keystroke, so typing 123 looks up 1, 12 and 123 in turn, with no
    // button to press.
    connect(txtBuscaFactura, &QLineEdit::textChanged, this, &DialogHistoricoFacturas::Buscar);
    connect(Command1, &QPushButton::clicked, this, [this] { Navegar(-2); });
    connect(Command2, &QPushButton::clicked, this, [this] { Navegar(-1); });
    connect(Command3, &QPushButton::clicked, this, [this] { Navegar(1); });
    connect(Command4, &QPushButton::clicked, this, [this] { Navegar(2); });
    connect(bntGuardar, &QPushButton::clicked, this, &DialogHistoricoFacturas::AsignarCliente);
    connect(CommandImprimir, &QPushButton::clicked, this, &DialogHistoricoFacturas::ReimprimirFactura);
    connect(cmdImprimirTodos, &QPushButton::clicked, this, &DialogHistoricoFacturas::ImprimirTodas);
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

DialogHistoricoFacturas::~DialogHistoricoFacturas() = default;

// On a screen narrower than the design the invoice list gives up the missing width: the
// invoice column beside it moves left, and the search box and the arrows over it close up
// (arrows still finger-sized) so that the instructions keep their place.
void DialogHistoricoFacturas::AjustarAPantalla()
{
    // How many pixels the design is wider than the size the screen allows; zero or less means that
    // it fits and nothing moves.
    const int falta = width() - ui::TamanoEnPantalla(size()).width();
    if (falta <= 0) return;
    resize(width() - falta, height());
    const int columna = ui::Px(9800), primeraFila = ui::Px(1080);
    // Only direct children are moved: labels inside a group box travel with the box and would
    // otherwise shift twice. The second limit leaves out the search box and the arrows, which lie
    // above 1080 twips and are placed below.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->x() >= columna && w->y() >= primeraFila) w->move(w->x() - falta, w->y());
    mfgFacturas->resize(mfgFacturas->width() - falta, mfgFacturas->height());

    const int lado = ui::kLadoTactil, paso = lado + 4;
    // Counts back from the right edge: three steps and one button are the width of the four
    // arrows, so the last one ends 120 twips before the border. width() is already the reduced
    // width here, so the resize above must come first.
    int x = width() - ui::Px(120) - 3 * paso - lado;
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) {
        b->setGeometry(x, b->y(), lado, lado);
        x += paso;
    }
    // The search box takes what is left up to 100 twips before the first arrow.
    Frame1->resize(Command1->x() - ui::Px(100) - Frame1->x(), Frame1->height());
    // Twice its left offset is taken off, which leaves the same margin on both sides of the box.
    txtBuscaFactura->resize(Frame1->width() - 2 * txtBuscaFactura->x(), txtBuscaFactura->height());
}

QString DialogHistoricoFacturas::TextoFecha(const QDate& d) const
{
    // The day-first text in which dates travel between the labels, the list and the Dao_ConGen
    // calls. An invalid date gives an empty text.
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

void DialogHistoricoFacturas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The loading below runs once for each window object; later showings keep the dates, the list
    // and the invoice as they were.
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    msgListaProductos->setRows(0);
    msgListaProductos->AddItem(Linea({QStringLiteral("Cant"), QStringLiteral("Producto"), QStringLiteral("Valor"),
                                      QStringLiteral("Hora"), QStringLiteral("Nick")}));
    const int anchos[] = {2500, 300, 800, 1000, 1000, 0};
    for (int c = 0; c < 6; ++c) msgListaProductos->setColWidth(c, anchos[c]);
    // The opening range is the single day before the working date, which need not be the day
    // before the computer's date.
    const QDate ayer = Utilidades::FechaTrabajoValor().addDays(-1);
    dtpFechaInicial->setDate(ayer);
    dtpFechaFinal->setDate(ayer);
    // Reads the dates from the pickers, so it has to follow the two setDate calls.
    RefrescarCreditos();
    Label1->setText(gNombreEstablecimiento);
    CargarFacturasDia(TextoFecha(ayer), TextoFecha(ayer));
    // CargarFacturasDia leaves m_actual on the first invoice of the list; on opening it is moved
    // to the last, so the arrows start from there. No invoice is drawn yet.
    m_actual = m_final;
}

void DialogHistoricoFacturas::RefrescarCreditos()
{
    QString desde = TextoFecha(dtpFechaInicial->date()), hasta = TextoFecha(dtpFechaFinal->date());
    // Kept as a member because CargarDetalleFactura searches it for whom an invoice was charged
    // to. It has to be refreshed along with the list, or it would describe another range of dates.
    m_creditos = Dao_ConGen().ListaFacturasCredito(desde, hasta);
}

// Loads the invoices of a range into the list and sets the limits m_inicial and m_final used by
// the arrows. Without invoices the limits and m_actual keep their earlier values.
void DialogHistoricoFacturas::CargarFacturasDia(const QString& fechaInicial, const QString& fechaFinal)
{
    lblFechaSeleccionada->setText(QStringLiteral("Fecha "));
    QString desde = fechaInicial, hasta = fechaFinal;
    ado::Recordset rs = Dao_ConGen().FacturasDia(desde, hasta);
    mfgFacturas->Limpiar();
    // Drawing is held back until the rows, colours and widths are in; the matching call near the
    // end must be reached, or the list would stay frozen.
    mfgFacturas->setRedraw(false);
    if (!RstADO::RstFinDatos(rs)) {
        mfgFacturas->setCols(12);
        mfgFacturas->setRows(0);
        // The headings go in as row 0, so the first invoice is row 1.
        mfgFacturas->AddItem(Linea(kTitulos));
        // The rows go in at once (a long range lists thousands); courtesies are painted after.
        // A long range shows its progress on the list's bar.
        AvanceCarga avance(mfgFacturas->BarraProgreso, rs.RecordCount(), AvanceCarga::Mostrar::SiTardaMucho);
        QStringList filas;
        filas.reserve(rs.RecordCount());
        QList<int> cortesias;
        for (; !rs.Eof(); rs.MoveNext()) {
            // The bar moves once per 100 rows, and not at row 0, to keep progress updates from
            // slowing the loop.
            if (filas.size() % 100 == 0 && !filas.isEmpty()) avance.Poner(int(filas.size()));
            const QVariant fecha = rs.Value(QStringLiteral("FECHA"));
            filas << Linea({RstADO::Texto(rs, QStringLiteral("id")), RstADO::Texto(rs, QStringLiteral("Mesa")),
                                        RstADO::Texto(rs, QStringLiteral("SubTotal")),
                                        RstADO::Texto(rs, QStringLiteral("Impuesto")),
                                        RstADO::Texto(rs, QStringLiteral("Total")), RstADO::Texto(rs, QStringLiteral("Hrs")),
                                        fecha.isNull() ? QString() : TextoFecha(Utilidades::FechaValor(fecha)),
                                        RstADO::Texto(rs, QStringLiteral("Nombre")),
                                        RstADO::Texto(rs, QStringLiteral("Documento")),
                                        RstADO::Texto(rs, QStringLiteral("Direccion")),
                                        RstADO::Texto(rs, QStringLiteral("Telefono")),
                                        RstADO::Texto(rs, QStringLiteral("Especie"))});
            // Read after the row was appended, so the size of the list is already the row's number
            // in the grid below the headings: the first invoice gives 1.
            if (RstADO::Texto(rs, QStringLiteral("Especie")) == QLatin1String("Cortesia")) cortesias << int(filas.size());
        }
        mfgFacturas->AddItems(filas);
        for (int fila : cortesias) mfgFacturas->PintarFila(fila, kAmarillo);
        mfgFacturas->FormatoTabla();
    }
    const int filas = mfgFacturas->ContadorFilas();
    // One row is just the headings, so at least two are needed for an invoice to exist.
    if (filas > 1) {
        // The limits come from the first and last rows and not from a search for the lowest and
        // highest number, so they depend on the order in which FacturasDia returns the rows. A
        // list from 1201 to 1260 gives "Desde 1201 Hasta 1260".
        m_inicial = vb::Val(mfgFacturas->TextMatrix(1, 0));
        m_actual = m_inicial;
        m_final = vb::Val(mfgFacturas->TextMatrix(filas - 1, 0));
        lblDesdeHasta->setText(QStringLiteral("Desde ") + vb::CStr(m_inicial) + QStringLiteral(" Hasta ") +
                               vb::CStr(m_final));
    } else {
        ui::MsgBox(QStringLiteral("El dia no registra facturas "), ui::vbCritical, QStringLiteral("Error de proceso"));
    }
    mfgFacturas->setColWidth(0, 750);
    mfgFacturas->setColWidth(1, 1000);
    // Base and tax are shown under the "Comun" regime. Under another one their columns get no
    // width and the total is widened, but the cells keep their values.
    if (gRegimen == QLatin1String("Comun")) {
        for (int c = 2; c <= 5; ++c) mfgFacturas->setColWidth(c, 1500);
    } else {
        mfgFacturas->setColWidth(2, 0);
        mfgFacturas->setColWidth(3, 0);
        mfgFacturas->setColWidth(4, 2500);
        mfgFacturas->setColWidth(5, 1500);
    }
    mfgFacturas->setRedraw(true);
    ui::MsgBox(QStringLiteral("proceso terminado"), ui::vbInformation, gNombreEstablecimiento);
}

void DialogHistoricoFacturas::Consultar()
{
    RefrescarCreditos();
    CargarFacturasDia(TextoFecha(dtpFechaInicial->date()), TextoFecha(dtpFechaFinal->date()));
}

// Takes number, table and date from the selected row into m_actual, m_mesa and m_fecha. It returns
// false on the headings, on an empty list or on a cell that is not a number, and then changes none
// of the three.
bool DialogHistoricoFacturas::FilaElegida()
{
    const int r = mfgFacturas->row();
    if (mfgFacturas->ContadorFilas() < 2 || r < 1) return false;
    qint32 n = 0;
    if (!Entero32(mfgFacturas->TextMatrix(r, 0), n)) return false;
    m_actual = n;
    m_mesa = mfgFacturas->TextMatrix(r, 1);
    m_fecha = mfgFacturas->TextMatrix(r, 6);
    return true;
}

void DialogHistoricoFacturas::ElegirDeLista()
{
    // A running timer means that a double click has just loaded the ledger detail. The first click
    // within the system's double-click interval is ignored. The timer is cleared either way, so at
    // most one click is swallowed and a later one works as usual.
    if (m_dobleClic.isValid()) {
        const bool cierraDobleClic = m_dobleClic.elapsed() <= QApplication::doubleClickInterval();
        m_dobleClic.invalidate();
        if (cierraDobleClic) return;
    }
    if (!FilaElegida()) return;
    // Set before MostrarFactura because that method can return early without touching the labels;
    // the date is then still that of the chosen row.
    lblFecha->setText(m_fecha);
    MostrarFactura();
}

void DialogHistoricoFacturas::Buscar(const QString& texto)
{
    qint32 n = 0;
    // Text that is not a whole number, such as an emptied box, leaves the shown invoice alone.
    if (!Entero32(texto, n)) return;
    m_actual = n;
    const QVariant f = Dao_ConGen().getFechaCuenta(n);
    // The date may come back as a real date or as text; only a real one needs formatting.
    m_fecha = f.typeId() == QMetaType::QDate ? TextoFecha(f.toDate()) : f.toString();
    // A number typed in brings no table with it, and the table of the previous invoice must not go
    // along with this one.
    m_mesa.clear();
    MostrarFactura();
}

// Moves through the numbers between the limits, not through the list rows, and goes round at both
// ends: with 1201 to 1260, a step back from 1201 gives 1260 and a step forward from 1260 gives
// 1201. A paso of -2 jumps to the first and 2 to the last.
void DialogHistoricoFacturas::Navegar(int paso)
{
    switch (paso) {
    case -2: m_actual = m_inicial; break;
    case -1: m_actual = m_actual - 1 < m_inicial ? m_final : m_actual - 1; break;
    case 1: m_actual = m_actual + 1 > m_final ? m_inicial : m_actual + 1; break;
    default: m_actual = m_final; break;
    }
    m_mesa.clear();
    MostrarFactura();
}

// Draws the invoice in m_actual as a bill: lines, amounts due and paid, taxes, cash and guests,
// one grid below the other. The order matters, because each grid is placed from the position and
// height of the one above it.
void DialogHistoricoFacturas::MostrarFactura()
{
    const qint32 n = qint32(vb::Round(m_actual));
    // A copy is passed, so whatever getFactura does with its argument, m_mesa keeps its value.
    QString mesa = m_mesa;
    TipoFactura f = Dao_ConGen().getFactura(n, mesa, m_fecha);
    // An invoice with no value is looked up among the corrections, which may still hold its
    // contents.
    if (f.valorCuenta == 0) f = DAO_Correcciones().getCorreccionesFactura(n, true);
    // Without a table the invoice counts as not found. Nothing on screen has been changed up to
    // here, so the previous bill stays visible.
    if (f.idmesa.isEmpty()) return;

    // What the detail from the ledger rows left: its columns and labels.
    msgListaProductos->setCols(8);
    msgMediosPago->setCols(2);
    msgImpuestos->setCols(2);
    for (QLabel* l : {lblMesa, Lbl6, LblCambio}) l->clear();
    LblXX->hide();
    lblNohayRegistro->hide();
    CommandImprimir->show();

    // Has to be read before the rows are removed. A height of zero or less is replaced by 240
    // twips, since the heights below are multiples of it.
    const int alto = msgListaProductos->RowHeight(0) > 0 ? msgListaProductos->RowHeight(0) : 240;
    msgListaProductos->setRows(0);
    // Element 0 of lineas is not shown: the loop starts at 1, so a list of 4 elements gives 3
    // product lines. An empty list gives -1 and takes the smallest height below.
    const int lineas = int(f.lineas.size()) - 1;
    for (int i = 1; i < f.lineas.size(); ++i)
        msgListaProductos->AddItem(
            Linea({f.lineas[i].NombreProducto, vb::CStr(f.lineas[i].cantidad), Monto(f.lineas[i].valor)}));
    if (f.valorDescuento > 0)
        msgListaProductos->AddItem(Linea({QStringLiteral("Descuento en ventas"), QString(), Monto(f.valorDescuento)}));
    if (lineas < 1) {
        Ubicar(msgListaProductos, 9800, 2160, 100);
    } else if (lineas > 11) {
        Ubicar(msgListaProductos, 9800, 2160, 12 * alto);
        msgListaProductos->setScrollBars(2);
    } else {
        // One spare row is added, and another when there is a discount: 3 lines with a discount at
        // 240 twips give (3 + 2) * 240 + 1 = 1201. Above 11 lines the height stops at 12 rows and
        // the grid scrolls.
        Ubicar(msgListaProductos, 9800, 2160, (lineas + (f.valorDescuento > 0 ? 2 : 1)) * alto + 1);
        msgListaProductos->setScrollBars(0);
    }
    msgListaProductos->setColWidth(0, 2500);

    // Totals and payments.
    msgMediosPago->setRows(0);
    msgMediosPago->show();
    // Subtotal and tip appear only when there is a tip; without one they would just repeat the
    // total. A bill of 50000 with a tip of 5000 shows three amounts, the last being 55000.
    if (f.valorPropina > 0) {
        msgMediosPago->AddItem(Linea({QStringLiteral("SubTotal"), Monto(f.porPagar)}));
        msgMediosPago->AddItem(Linea({QStringLiteral("Propina Sugerida"), Monto(f.valorPropina)}));
    }
    msgMediosPago->AddItem(Linea({QStringLiteral("Total a Pagar"), Monto(f.porPagar + f.valorPropina)}));
    msgMediosPago->AddItem(QString());
    // The sum tells a paid invoice from an unpaid one: at 0 no payment row is listed, even if the
    // invoice carries payment entries.
    double pagado = 0;
    for (const TipoPagoFactura& p : f.pagos) pagado += p.val;
    if (pagado != 0)
        for (const TipoPagoFactura& p : f.pagos) msgMediosPago->AddItem(Linea({p.nom, Monto(p.val)}));
    Ubicar(msgMediosPago, 9800, Arriba(msgListaProductos) + Alto(msgListaProductos), (msgMediosPago->Rows() + 1) * alto);
    msgMediosPago->setColWidth(0, 2500);
    msgMediosPago->setColWidth(1, 1500);

    // Taxes, only for a paid invoice.
    if (pagado != 0) {
        // value(0) returns a default entry when the list is empty, so an empty list and a first
        // tax without a name both hide the grid.
        if (f.impuestos.value(0).Impuesto.isEmpty()) {
            msgImpuestos->hide();
        } else {
            msgImpuestos->show();
            msgImpuestos->setRows(0);
            for (const TipoImpuesto& i : f.impuestos) {
                msgImpuestos->AddItem(Linea({QStringLiteral("Base ") + i.Impuesto, Monto(i.Base)}));
                msgImpuestos->AddItem(Linea({i.Impuesto, Monto(i.Total)}));
            }
            // Two rows per tax, its base and its amount, so 2 taxes take 4 rows.
            Ubicar(msgImpuestos, 9800, Arriba(msgMediosPago) + Alto(msgMediosPago), alto * int(f.impuestos.size()) * 2);
            msgImpuestos->setColWidth(0, 2500);
            msgImpuestos->setColWidth(1, 1500);
        }
    }

    // Cash, guests and stay.
    msgDetalles->show();
    msgDetalles->setRows(0);
    // Cash received and change make sense only for a payment with cash, so these rows are left out
    // otherwise.
    if (f.efectivo > 0) {
        msgDetalles->AddItem(Linea({QStringLiteral("Efectivo Recibido"), Monto(f.efectivo)}));
        msgDetalles->AddItem(Linea({QStringLiteral("Cambio Efectivo"), Monto(f.cambio)}));
        msgDetalles->AddItem(QString());
    }
    msgDetalles->AddItem(Linea({QStringLiteral("Numero personas"), QString::number(f.personas)}));
    msgDetalles->AddItem(Linea({QStringLiteral("Permanencia"), QString::number(f.minutosServicio) + QStringLiteral(" min")}));
    // The details go below the tax grid, or directly below the payments when the taxes are hidden.
    // isVisibleTo asks about the grid's own state within this window, so the answer is right even
    // while the window itself is not shown.
    const FlexGrid* encima = msgImpuestos->isVisibleTo(this) ? msgImpuestos : msgMediosPago;
    Ubicar(msgDetalles, 9800, Arriba(encima) + Alto(encima), (msgDetalles->Rows() + 1) * alto);
    msgDetalles->setColWidth(0, 2500);
    msgDetalles->setColWidth(1, 1500);

    // More than display: reprinting and assigning a client take the date from this label.
    lblFecha->setText(f.fecha);
    lblHora->setText(f.hora);
    QString etiqueta = QStringLiteral("Mesa ") + f.idmesa;
    if (vb::IsNumeric(f.idmesa)) {
        const double v = vb::CDbl(f.idmesa);
        // Table numbers carry the kind of sale: 1005 reads "MOSTRADOR # 5" and 2012 reads
        // "DOMICILIO # 12". Exactly 1000 or 2000, numbers from 3000 on and names that are not
        // numbers keep the plain "Mesa" label.
        if (v > 1000 && v < 2000)
            etiqueta = QStringLiteral("MOSTRADOR # ") + vb::CStr(v - 1000);
        else if (v > 2000 && v < 3000)
            etiqueta = QStringLiteral("DOMICILIO # ") + vb::CStr(v - 2000);
    }
    lblNMesa->setText(etiqueta);
    lblNFactura->setText(vb::CStr(m_actual));
    lblNombreCliente->setText(f.cliente.Nombre);
    lblIdentificacionCliente->setText(f.cliente.IdDocumento);
}

// Draws the invoice in m_actual from its ledger rows. Two grids change their role here:
// msgMediosPago lists the tax lines and the amount to pay, while msgImpuestos lists payments,
// arrival, stay and guests. The grids are emptied first and filled in a fixed order, because later
// steps address tax rows by number and place each block below the one before.
void DialogHistoricoFacturas::CargarDetalleFactura()
{
    const qint32 n = qint32(vb::Round(m_actual));
    const QString numero = QString::number(n);
    const QString kPatron = QStringLiteral("###,###,###,###");
    const QString kPatronCorto = QStringLiteral("###,###,###");
    const auto iguales = [](const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };

    // Reset.
    m_idCliente = m_idEmpleado = 0;
    m_horaSalida.clear();
    m_permanencia = 0;
    for (QLabel* l : {LblCambio, Lbl6, lblFecha, lblNMesa, lblMesa}) l->clear();
    lblNFactura->setText(numero);
    lblNohayRegistro->hide();
    msgImpuestos->setRows(0);
    msgImpuestos->setCols(4);
    // Widths of the payment rows, which go into msgImpuestos in this view.
    const int anchosPagos[] = {1800, 800, 2200, 0};
    for (int c = 0; c < 4; ++c) msgImpuestos->setColWidth(c, anchosPagos[c]);
    msgListaProductos->setRows(0);
    // Ten columns, so that the tax data of a sale line fits behind the visible cells; the columns
    // from 5 on are hidden at the end.
    msgListaProductos->setCols(10);
    msgMediosPago->setRows(0);
    msgMediosPago->setCols(5);

    // The invoice's settled rows: its discount, its sale lines and the rest (payments).
    struct Fila {
        QString concepto, producto, hora, mesa, detalle, detalle1, detalle2, especie, estado, ok, impx;
        QVariant fecha;
        double cantidad = 0, valor = 0, bimp = 0, impvr = 0;
    };
    QList<Fila> ventas, pagos;
    double descuento = 0;  // as a negative amount; 0 without a discount row
    bool hayDescuento = false;
    for (ado::Recordset rs = Dao_ConGen().getFilasFactura(n, m_fecha); !rs.Eof(); rs.MoveNext()) {
        Fila f;
        f.concepto = RstADO::Texto(rs, QStringLiteral("concepto"));
        f.producto = RstADO::Texto(rs, QStringLiteral("NombreProducto"));
        f.valor = RstADO::Numero(rs, QStringLiteral("Valor"));
        if (iguales(f.producto, "Descuentos en Ventas")) {
            // The till stores the discount as a positive amount: its sign is not relied on.
            if (!hayDescuento) descuento = -std::abs(f.valor);
            hayDescuento = true;
            // The discount joins neither list, so it is not counted as a sale or as a payment.
            continue;
        }
        f.hora = RstADO::Texto(rs, QStringLiteral("hora"));
        f.mesa = RstADO::Texto(rs, QStringLiteral("idmesa"));
        f.detalle = RstADO::Texto(rs, QStringLiteral("Detalle"));
        f.detalle1 = RstADO::Texto(rs, QStringLiteral("detalle1"));
        f.detalle2 = RstADO::Texto(rs, QStringLiteral("detalle2"));
        f.especie = RstADO::Texto(rs, QStringLiteral("Especie"));
        f.estado = RstADO::Texto(rs, QStringLiteral("estado"));
        f.ok = RstADO::Texto(rs, QStringLiteral("ok"));
        f.impx = RstADO::Texto(rs, QStringLiteral("Impx"));
        f.fecha = rs.Value(QStringLiteral("fecha"));
        f.cantidad = RstADO::Numero(rs, QStringLiteral("cantidad"));
        f.bimp = RstADO::Numero(rs, QStringLiteral("BImp"));
        f.impvr = RstADO::Numero(rs, QStringLiteral("ImpVr"));
        (iguales(f.concepto, "Ventas") ? ventas : pagos).append(f);
    }

    // Sale lines, the table and whom the invoice is charged to.
    QString llegada, personas;
    double totalLineas = 0;
    if (!ventas.isEmpty()) {
        // Arrival time, guests and table come from the first sale line, the date from the last
        // one.
        llegada = ventas.first().hora;
        personas = ventas.first().detalle;
        const QVariant fecha = ventas.last().fecha;
        lblFecha->setText(fecha.isNull() ? QString() : TextoFecha(Utilidades::FechaValor(fecha)));
        const QString mesa = ventas.first().mesa;
        const bool numerica = vb::IsNumeric(mesa);
        const double v = numerica ? vb::CDbl(mesa) : 0;
        // 1005 is labelled "Mostrador" and anything above 2000 "Domicilio", with no upper limit
        // here. The label keeps the full number, where MostrarFactura takes the thousands off.
        if (numerica && v > 1000 && v < 2000) {
            lblNMesa->setText(QStringLiteral("Mesa ") + mesa);
            lblMesa->setText(QStringLiteral("Mostrador"));
        } else if (numerica && v > 2000) {
            lblNMesa->setText(QStringLiteral("Domicilio ") + mesa);
            lblMesa->setText(QStringLiteral("Domicilio"));
        } else {
            // Dining tables, 1000 and 2000 themselves and tables named rather than numbered.
            lblNMesa->setText(QStringLiteral(" Mesa ") + mesa);
            lblMesa->setText(QStringLiteral(" Mesa "));
        }
        m_mesa = mesa;

        // A delivery asks for its client directly. Other invoices are searched among the credits
        // of the range, and only when there are no credits at all is the client looked up by
        // invoice number.
        if (numerica && v > 2000) {
            m_idCliente = IdCLienteFactura(n);
        } else if (!RstADO::RstFinDatos(m_creditos)) {
            // m_creditos is shared between calls and its cursor stays where it was left, so each
            // search starts from the first record. The loop runs to the end: if an invoice appears
            // more than once, the last match decides.
            for (m_creditos.MoveFirst(); !m_creditos.Eof(); m_creditos.MoveNext()) {
                if (RstADO::Texto(m_creditos, QStringLiteral("IDFACTURA")).trimmed() != numero) continue;
                const qint32 id = qint32(RstADO::Numero(m_creditos, QStringLiteral("IdTercero")));
                // A credit belongs either to a client or to an employee; the other id is set to 0
                // so that at most one is filled.
                if (RstADO::Texto(m_creditos, QStringLiteral("ACCESO")) == QLatin1String("CLIENTE")) {
                    m_idCliente = id;
                    m_idEmpleado = 0;
                    lblMesa->setText(QStringLiteral("Credito Cliente"));
                } else {
                    m_idEmpleado = id;
                    m_idCliente = 0;
                    lblMesa->setText(QStringLiteral("Credito Empleado"));
                }
            }
            // Rewound so that the next detail does not find the cursor at the end, where the
            // recordset could be taken for an empty one.
            m_creditos.MoveFirst();
        } else {
            m_idCliente = Dao_ConGen().IdCLienteFactura(n);
        }

        for (const Fila& f : ventas) {
            totalLineas += f.valor;
            // The quantity is shown with its sign turned, so a stored -2 reads 2. The tax name,
            // base and tax amount go into columns 5 to 7, which are hidden later.
            msgListaProductos->AddItem(Linea({f.producto, vb::CStr(-f.cantidad), vb::Format(f.valor, kPatron), f.hora,
                                              QString(), f.impx, vb::CStr(f.bimp), vb::CStr(f.impvr)}));
        }
    }

    // Tax lines of the settings store: a base row and a tax row per tax in use.
    struct LineaImpuesto {
        QString descripcion;
        double base = 0, impuesto = 0;
    };
    QList<LineaImpuesto> impuestos;
    for (ado::Recordset rs = DAO_XX0100().lista_Tipos_Impuesto(); rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString descripcion = RstADO::Texto(rs, QStringLiteral("Descripcion"));
        if (descripcion == QLatin1String("Ninguno")) continue;
        const QString nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
        // Only settings whose name begins with "Impuesto", in upper or lower case, are taxes for
        // this view.
        if (nombre.left(8).compare(QLatin1String("Impuesto"), Qt::CaseInsensitive) != 0) continue;
        // Each tax adds two rows, base first, and one entry to impuestos in the same pass. The
        // grid was empty before, so tax i owns rows 2i and 2i + 1; the step that fills in the
        // amounts depends on that, and no other row may be added before these.
        msgMediosPago->AddItem(Linea({QStringLiteral("Base Impuesto ") + descripcion, QStringLiteral("0"),
                                      QStringLiteral("0"), QStringLiteral("B") + RstADO::Texto(rs, QStringLiteral("Vr")),
                                      descripcion}));
        msgMediosPago->AddItem(Linea({QStringLiteral("Impuesto ") + descripcion, QStringLiteral("0"), QStringLiteral("0"),
                                      QStringLiteral("I") + RstADO::Texto(rs, QStringLiteral("Vr")), nombre.right(1)}));
        impuestos.append({descripcion});
    }

    if (descuento < 0) {
        // The blank row sets the discount apart from the products. The amount is negative in the
        // variable and is turned back to positive for display.
        msgListaProductos->AddItem(QString());
        msgListaProductos->AddItem(Linea({QStringLiteral("Descuentos "), QString(), vb::Format(-descuento, kPatronCorto)}));
    }

    // Each line's base and tax go to the tax named by the line (a line without a tax name
    // goes to none).
    for (const Fila& f : ventas) {
        if (f.impx.isEmpty()) continue;
        for (int i = 0; i < impuestos.size(); ++i) {
            // Compares the end of the description, so a line may carry the whole name or just its
            // last part. The first tax that fits takes the amounts, and the break keeps them from
            // being counted twice.
            if (!(QStringLiteral("Base Impuesto ") + impuestos[i].descripcion).endsWith(f.impx)) continue;
            impuestos[i].base += f.bimp;
            impuestos[i].impuesto += f.impvr;
            break;
        }
    }
    for (int i = 0; i < impuestos.size(); ++i) {
        // Replaces the "0" written when the rows were created. For the second tax, i = 1, these
        // are rows 2 and 3.
        msgMediosPago->setTextMatrix(2 * i, 2, vb::Format(impuestos[i].base, kPatronCorto));
        msgMediosPago->setTextMatrix(2 * i + 1, 2, vb::Format(impuestos[i].impuesto, kPatronCorto));
    }

    const int filasLineas = msgListaProductos->Rows();
    const int arriba = 2160;
    if (filasLineas > 9) {
        Ubicar(msgListaProductos, 9800, arriba, 3600);
        msgListaProductos->setScrollBars(3);
    } else {
        // Up to 9 rows the grid grows with its contents, with one spare row: 4 rows give 5 * 240 =
        // 1200 twips. Beyond that it stays at 3600 and scrolls.
        Ubicar(msgListaProductos, 9800, arriba, (filasLineas + 1) * 240);
        msgListaProductos->setScrollBars(0);
    }
    // What is to be paid: the lines less the discount.
    const double aPagar = totalLineas + descuento;
    msgMediosPago->AddItem(Linea({QStringLiteral("Valor a Pagar"), QString(), vb::Format(aPagar, kPatron)}));
    // Widths for the tax lines in msgMediosPago. Columns 3 and 4 hold codes and names that are not
    // meant to be seen, so they get no width.
    const int anchosImpuestos[] = {2500, 300, 900, 0, 0};
    for (int c = 0; c < 5; ++c) msgMediosPago->setColWidth(c, anchosImpuestos[c]);

    // Payment rows: the amounts received, the cash handed and the change.
    double recibido = 0;
    try {
        const QList<TipoMedioPago> medios = DAO_XX0100().getMediosPago(false);
        for (const Fila& f : pagos) {
            // Overwritten by each payment row, so the state and time of the last one remain. The
            // stay is worked out from this label further down.
            Lbl6->setText(f.estado + QLatin1Char(' ') + f.hora);
            m_horaSalida = f.hora;
            QString medio;
            // Finds the description of the payment means by its code; an empty code or "0" names
            // none and leaves the text blank.
            for (const TipoMedioPago& m : medios)
                if (!f.ok.isEmpty() && m.Vr == f.ok && m.Vr != QLatin1String("0")) {
                    medio = m.Descripcion;
                    break;
                }
            // Payments have the opposite sign to sales in these rows: a stored -45000 is 45000
            // received.
            const double monto = -f.valor;
            // Tips are not part of the sale, so they stay out of the sum that is later compared
            // with the amount to pay.
            if (f.producto != QLatin1String("Valor recibido propinas")) recibido += monto;
            if (f.detalle == QLatin1String("Efectivo") && monto > descuento) {
                // The change is mentioned only when its text has more than two characters: "5000"
                // is shown, "0" is not.
                const QString cambio = f.detalle1.trimmed().size() > 2
                                           ? QStringLiteral("Se entrego un Cambio de ") + vb::Format(QVariant(vb::Val(f.detalle1)), kPatronCorto)
                                           : QString();
                LblCambio->setText(QStringLiteral("Recibido en ") + f.detalle + QLatin1Char('\n') +
                                   QStringLiteral("Un Valor de ") + vb::Format(QVariant(vb::Val(f.detalle2)), kPatronCorto) +
                                   QLatin1Char('\n') + cambio);
            }
            msgImpuestos->AddItem(Linea({f.producto, vb::Format(monto, kPatron), f.especie + QLatin1Char(' ') + medio}));
        }
    } catch (const std::exception&) {
        // A payment row that cannot be read ends the payments; the rest is still shown.
    }
    if (descuento < 0)
        msgImpuestos->AddItem(Linea({QStringLiteral("Descuentos en Ventas"), vb::Format(-descuento, kPatron)}));
    msgImpuestos->AddItem(QString());

    // Arrival, stay and guests.
    const auto minuto = [](const QString& hora) {
        const QTime t = QTime::fromString(hora.left(5), QStringLiteral("HH:mm"));
        return t.isValid() ? t.hour() * 60 + t.minute() : -1;
    };
    if (!Lbl6->text().isEmpty() && !llegada.isEmpty()) {
        msgImpuestos->AddItem(Linea({QStringLiteral("Hora de Llegada "), llegada}));
        const int llega = minuto(llegada);
        // The label ends with the time of the last payment, so its last eight characters are the
        // departure time in the form HH:mm:ss.
        int sale = minuto(Lbl6->text().right(8));
        if (llega >= 0 && sale >= 0) {
            // A departure earlier than the arrival belongs to the next day: from 23:30 (1410) to
            // 00:15 (15 + 1440 = 1455) the stay is 45 minutes. A stay of 0 is not listed.
            if (llega > sale) sale += 1440;
            m_permanencia = sale - llega;
            if (m_permanencia > 0)
                msgImpuestos->AddItem(
                    Linea({QStringLiteral("Permanencia "), QString::number(m_permanencia), QStringLiteral("Minutos")}));
        }
    }
    if (!personas.isEmpty()) msgImpuestos->AddItem(Linea({QStringLiteral("Numero de Personas  "), personas}));

    // Found or not.
    const bool encontrada = !lblNMesa->text().isEmpty();
    if (!encontrada) lblMesa->setText(QStringLiteral("Ninguno"));
    CommandImprimir->setVisible(encontrada);
    lblNohayRegistro->setVisible(!encontrada);

    // Layout: tax lines under the lines, the cash text under them, the payments below.
    for (int r = 0; r < msgMediosPago->Rows(); ++r) {
        // Rows without an amount are folded to height 0 and not removed, so unused taxes disappear
        // while the others keep their row numbers. This has to wait until the totals are written.
        const QString monto = msgMediosPago->TextMatrix(r, 2);
        msgMediosPago->setRowHeight(r, monto.isEmpty() || monto == QLatin1String("0") ? 0 : 255);
    }
    int visibles = 0;
    for (int r = 0; r < msgMediosPago->Rows(); ++r)
        if (msgMediosPago->RowHeight(r) > 0) ++visibles;
    msgMediosPago->show();
    // The height counts only the unfolded rows at 240 twips each, below a gap of 50.
    Ubicar(msgMediosPago, 9800, Arriba(msgListaProductos) + Alto(msgListaProductos) + 50, 240 * visibles);
    const int debajo = Arriba(msgMediosPago) + Alto(msgMediosPago);
    LblCambio->move(ui::PointTw(9800, debajo));
    // The cash text takes up space only when there is one; otherwise the payments move up to just
    // below the tax lines.
    const int arribaPagos = debajo + (LblCambio->text().isEmpty() ? 0 : int(LblCambio->height() * 15)) + 50;
    msgImpuestos->show();
    Ubicar(msgImpuestos, 9800, arribaPagos, (msgImpuestos->Rows() + 1) * 240);
    msgImpuestos->setColWidth(2, 1500);
    for (int c = 5; c < msgListaProductos->Cols(); ++c) msgListaProductos->setColWidth(c, 0);
    // Guests and stay are already among the payment rows in this view; MostrarFactura shows this
    // grid again.
    msgDetalles->hide();

    // The mark when what was received is not what the lines less the discount come to.
    LblXX->move(ui::PointTw(9800, Arriba(msgImpuestos) + Alto(msgImpuestos)));
    // Compared as whole cents, because sums of decimals can differ in their last binary digits:
    // 0.1 + 0.2 and 0.3 both come to 30.
    LblXX->setVisible(std::llround(aPagar * 100) != std::llround(recibido * 100));
}

void DialogHistoricoFacturas::ReimprimirFactura()
{
    const qint32 n = qint32(vb::Round(m_actual));
    // The invoice is marked before it is printed, so the mark is already there if printing fails.
    // The table passed on is empty after a search or an arrow, unless the ledger detail has filled
    // it in.
    Dao_ConGen().MarcarFactura(QString::number(n));
    imprimir().Factura(n, m_mesa, lblFecha->text());
}

qint32 DialogHistoricoFacturas::IdCLienteFactura(qint32 idFactura)
{
    return Dao_ConGen().IdCLienteFactura(idFactura);
}

void DialogHistoricoFacturas::AsignarCliente()
{
    // The client picker is a function supplied from outside this class; while none is set the
    // button only shows a message.
    if (!elegirCliente) {
        ui::MsgBox(QStringLiteral("Opción no disponible"), ui::vbInformation, gNombreEstablecimiento);
        return;
    }
    const qint32 id = elegirCliente(this);
    // An id of 0 or less means that no client was chosen, and the invoice stays as it is.
    if (id <= 0) return;
    if (Dao_ConGen().setClienteFactura(id, qint32(vb::Round(m_actual)), lblFecha->text()) < 1) {
        ui::MsgBox(QStringLiteral("Hubo un error en el registro de cliente"), ui::vbCritical, gNombreEstablecimiento);
        return;
    }
    ui::MsgBox(QStringLiteral("Registro de cliente correcto"), ui::vbInformation, gNombreEstablecimiento);
    // Draws the invoice again from stored data, so the client shown is the one now recorded.
    MostrarFactura();
}

void DialogHistoricoFacturas::ImprimirTodas()
{
    // Prints the rows that are in the list, whatever the date pickers say by now. Number, table
    // and date come from each row, so the invoice on screen and m_actual do not change.
    const int filas = mfgFacturas->ContadorFilas();
    for (int r = 1; r < filas; ++r) {
        qint32 n = 0;
        if (!Entero32(mfgFacturas->TextMatrix(r, 0), n)) continue;
        imprimir().Factura(n, mfgFacturas->TextMatrix(r, 1), mfgFacturas->TextMatrix(r, 6));
        // The headings are not counted: in a list of 61 rows the third invoice shows "Imprime
        // 3/60".
        cmdImprimirTodos->setText(QStringLiteral("Imprime %1/%2").arg(r).arg(filas - 1));
        // Paint the caption; no click reaches the screen while the invoices print.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ui::MsgBox(QStringLiteral("Proceso finalizado"), ui::vbInformation, gNombreEstablecimiento);
    cmdImprimirTodos->setText(QStringLiteral("Imprimir Todas"));
}

// The invoice relation of the two pickers' dates, grouped as the settings say.
void DialogHistoricoFacturas::ImprimirRelacion()
{
    QString desde = TextoFecha(dtpFechaInicial->date());
    QString hasta = TextoFecha(dtpFechaFinal->date());
    imprimir().RelacionFacturas(gAgrupacionReporteFacturasMesa, desde, hasta);
}

// Supplies the file name when the list is about to be exported: one date when both pickers agree,
// otherwise the first and the last. The name goes both into the grid and back through the
// parameter.
void DialogHistoricoFacturas::Exportar(QString& nombreArchivo)
{
    const QDate d1 = dtpFechaInicial->date(), d2 = dtpFechaFinal->date();
    mfgFacturas->NombreArchivo = d1 == d2 ? QStringLiteral("Relación de facturas ") + TextoFecha(d1)
                                          : QStringLiteral("Relación de facturas de ") + TextoFecha(d1) +
                                                QStringLiteral(" a ") + TextoFecha(d2);
    nombreArchivo = mfgFacturas->NombreArchivo;
}
