/*
 * Lists the purchases, expenses, discounts, cash transfers and payments of one day or one month in
 * a single grid, cut into coloured sections that each end in a total and a blank row. The day and
 * month loaders both rebuild the grid through agregarFila, which tags a row with its section and
 * kind. LabelFecha holds the date on display and is the input for the month view and for deletion,
 * so a day has to be loaded before either. VistaDia tells the handlers which view is up;
 * double-click deletion works in the day view only and reloads the day afterwards. Printing reads
 * the grid's texts, not the database.
 */
#include "FrmCCyGG.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QShowEvent>
#include <QTime>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/Printer.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/purchasing/DAO_ComanCyG.h"
#include "data/purchasing/ImpresionCxPg.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "DAO_ConsolidadoEgresos.h"
#include "data/session/Sesion.h"

using ui::RectTw;

namespace {

// The legend squares and the grid sections take their colours from these same constants, so a
// change here keeps both in step.
constexpr quint32 kVerde = ui::RGB(0, 255, 0);
constexpr quint32 kCian = ui::RGB(0, 255, 255);
constexpr quint32 kMagenta = ui::RGB(255, 0, 255);
constexpr quint32 kAmarillo = ui::RGB(255, 255, 0);
constexpr quint32 kRojo = ui::RGB(255, 0, 0);
constexpr quint32 kBlanco = ui::RGB(255, 255, 255);

// This prefix marks an invoice row in the Detalle column, both when the day is loaded and when a
// row is clicked. It is ten characters long, a length fgrComprasGastos_Click relies on to cut out
// the invoice number.
const QString kFactura = QStringLiteral("Factura N°");
// Compared with the Superv column, which is filled from the field ESPECIE; a line with this value
// cannot be deleted.
const QString kCredito = QStringLiteral("Crédito");

// The day view's columns: header and width in twips.
struct ColumnaDia {
    const char* titulo;
    int ancho;
};
// The order is fixed by the code below: rows are added as cell lists in this order, and columns 0,
// 1, 2 and 6 are read by index. Width 0 hides a column that still carries data: Control holds the
// IDCOMANDA used to print and delete, IdFactura ties lines to their invoice row.
const ColumnaDia kColumnasDia[11] = {{"Cant", 450},  {"Producto", 3000}, {"Valor", 1000}, {"Hora", 700},
                                     {"Detalle", 2200}, {"Superv", 700},  {"Control", 0},  {"Cpg", 0},
                                     {"Mesero", 2500}, {"IdFactura", 0},  {"Imprimir", 800}};

QString Miles(double valor)
{
    return vb::Format(valor, QStringLiteral("###,###,###"));
}

// A null field becomes an empty string, so the comparisons and cell texts below need no null check
// of their own.
QString Texto(const ado::Recordset& rs, const char* campo)
{
    const QVariant v = rs.Fields(QString::fromLatin1(campo)).Value();
    return v.isNull() ? QString() : vb::CStr(v);
}

// A value that is not numeric counts as 0, so one such field adds nothing to the totals instead of
// stopping the load.
double Numero(const ado::Recordset& rs, const char* campo)
{
    const QVariant v = rs.Fields(QString::fromLatin1(campo)).Value();
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0;
}

// Null gives an empty cell; a value that yields no valid date is shown as its plain text rather
// than dropped.
QString FechaCorta(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    const QDate d = Utilidades::FechaValor(v);
    return d.isValid() ? d.toString(vb::ShortDateFormat()) : vb::CStr(v);
}

// A failure of a read told through the message seam, under the screen's title.
void Avisar(const std::exception& e)
{
    // A vb::Error brings its own description; for other exceptions the what() text is read as
    // UTF-8.
    const auto* error = dynamic_cast<const vb::Error*>(&e);
    Utilidades::MostrarMensajePlataforma(error ? error->Description() : QString::fromUtf8(e.what()), ui::vbExclamation,
                                         gNombreEstablecimiento);
}

}  // namespace

FrmCCyGG* FrmCCyGG::instance()
{
    return ui::InstanciaGlobal<FrmCCyGG>();
}

FrmCCyGG::FrmCCyGG(QWidget* parent) : QDialog(parent)
{
    construir();
}

FrmCCyGG::~FrmCCyGG() = default;

// Creates the data object on first use and keeps it, so the day query and the deletion share one.
// The month view uses a separate object of its own.
DAO_ComanCyG& FrmCCyGG::dao()
{
    if (!m_dao)
        m_dao = std::make_unique<DAO_ComanCyG>();
    return *m_dao;
}

void FrmCCyGG::construir()
{
    setWindowTitle(QStringLiteral("Compras y Gastos"));
    setWindowIcon(QApplication::windowIcon());
    setModal(true);
    setFixedSize(ui::SizeTw(12015, 8445));

    Label[1] = new QLabel(QStringLiteral("Consolidado de Compras y Gastos"), this);
    Label[1]->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    Label[1]->setGeometry(RectTw(120, 120, 4695, 255));

    fgrComprasGastos = new FlexGridReport(this);
    fgrComprasGastos->setObjectName(QStringLiteral("fgrComprasGastos"));
    fgrComprasGastos->setGeometry(RectTw(120, 480, 11775, 5295));

    frameLeyenda = new QFrame(this);
    frameLeyenda->setFrameShape(QFrame::StyledPanel);
    frameLeyenda->setGeometry(RectTw(120, 5880, 4935, 2055));
    // The pair cx, cy places the colour square and lx, ly its label, in twips measured from the
    // corner of frameLeyenda, not of the dialog.
    struct Leyenda {
        const char* texto;
        int cx, cy, lx, ly;
        quint32 color;
    };
    const Leyenda leyenda[5] = {{"Compras y Gastos", 240, 240, 720, 360, kVerde},
                                {"Descuento en Ventas", 2640, 240, 3120, 360, kCian},
                                {"Traslado de Efectivo", 2640, 840, 3120, 960, kMagenta},
                                {"Pago a Proveedores", 240, 840, 720, 960, kAmarillo},
                                {"Pago a Terceros", 240, 1440, 720, 1560, kRojo}};
    for (int i = 0; i < 5; ++i) {
        Shape1[i] = new QFrame(frameLeyenda);
        Shape1[i]->setGeometry(RectTw(leyenda[i].cx, leyenda[i].cy, 375, 375));
        Shape1[i]->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                                     .arg(ui::ColorVB(leyenda[i].color).name()));
        Label9[i] = new QLabel(QString::fromUtf8(leyenda[i].texto), frameLeyenda);
        Label9[i]->setGeometry(RectTw(leyenda[i].lx, leyenda[i].ly, 1800, 255));
    }

    MonthView1 = new QCalendarWidget(this);
    MonthView1->setGeometry(RectTw(5880, 5880, 2595, 2370));
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    Label[0] = new QLabel(QStringLiteral("Fecha:"), this);
    QFont negrita(QStringLiteral("Arial"));
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    Label[0]->setFont(negrita);
    Label[0]->setGeometry(RectTw(8640, 5880, 615, 255));
    LabelFecha = new QLabel(this);
    LabelFecha->setGeometry(RectTw(9360, 5880, 2175, 255));

    Command4 = new BtnGeneral(4, QStringLiteral("Hoy"), this);
    Command4->setGeometry(RectTw(8640, 6600, 1575, 855));
    Command1 = new BtnGeneral(4, QStringLiteral("Mes Actual"), this);
    Command1->setGeometry(RectTw(10320, 6600, 1575, 855));
    CommandImprimir = new BtnGeneral(5, QString(), this);
    CommandImprimir->setGeometry(RectTw(8640, 7560, 1575, 855));
    CommandCerrar = new BtnGeneral(3, QString(), this);
    CommandCerrar->setGeometry(RectTw(10320, 7560, 1575, 855));

    // CargarConsolidadoDia takes its argument by non-const reference and may write to it, so it
    // gets a copy and not the global text.
    connect(Command4, &BtnGeneral::Click, this, [this] {
        QString hoy = gFechaTrabajoTexto;
        CargarConsolidadoDia(hoy);
    });
    connect(Command1, &BtnGeneral::Click, this, [this] { Command1_Click(); });
    connect(CommandImprimir, &BtnGeneral::Click, this, [this] { CommandImprimir_Click(); });
    connect(CommandCerrar, &BtnGeneral::Click, this, [this] { close(); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this] { MonthView1_DateClick(); });
    connect(fgrComprasGastos, &FlexGridReport::Click, this, [this] { fgrComprasGastos_Click(); });
    connect(fgrComprasGastos, &FlexGridReport::DblClick, this, [this] { fgrComprasGastos_DblClick(); });
    // The name is handed back through the reference argument, which works because a direct
    // connection runs the handler before the emit returns.
    connect(fgrComprasGastos, &FlexGridReport::Exportar, this, [this](QString& nombre) {
        fgrComprasGastos->NombreArchivo = QStringLiteral("Compras, gastos y egresos ") + gFechaTrabajoTexto;
        nombre = fgrComprasGastos->NombreArchivo;
    });
}

void FrmCCyGG::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (evento->spontaneous())
        return;
    // Every opening starts on the business date, whatever was shown last time.
    MonthView1->setSelectedDate(Utilidades::FechaValor(gFechaTrabajoTexto));
    // An empty date makes the loader take the business date. Selecting a date in code does not
    // emit the calendar's clicked signal, so this call is what loads the day.
    QString hoy;
    CargarConsolidadoDia(hoy);
}

// The kind sits in the low four bits of the row data, so Tipo values must stay within 0 to 15. The
// header row and rows outside the grid give Ninguno.
FrmCCyGG::Tipo FrmCCyGG::TipoFila(int fila) const
{
    if (fila < 1 || fila >= fgrComprasGastos->rows())
        return Ninguno;
    return Tipo(fgrComprasGastos->TablaConsulta->RowData(fila) & 0xF);
}

// The section sits above the low four bits and starts at 1, which leaves 0 free for the header and
// for rows outside the grid. A row of section 3 stores 48 plus its kind, and 48 shifted right by
// four is 3 again.
int FrmCCyGG::SeccionFila(int fila) const
{
    if (fila < 1 || fila >= fgrComprasGastos->rows())
        return 0;
    return fgrComprasGastos->TablaConsulta->RowData(fila) >> 4;
}

// Appends the row first and tags it second, as the tag needs the index of the new last row. The
// list may be shorter than the grid has columns: total rows pass three cells, blank rows one.
// Returns the index so that the caller can colour the row.
int FrmCCyGG::agregarFila(const QStringList& celdas, int seccion, Tipo tipo)
{
    fgrComprasGastos->AddItem(celdas.join(QLatin1Char('\t')));
    const int fila = fgrComprasGastos->rows() - 1;
    fgrComprasGastos->TablaConsulta->setRowData(fila, (seccion << 4) | tipo);
    return fila;
}

// The bound is inclusive: 8 paints the nine cells 0 to 8, which in the day view leaves IdFactura
// and Imprimir unpainted. It moves the grid's current cell and does not put it back.
void FrmCCyGG::colorearCeldas(int fila, quint32 color, int hasta)
{
    fgrComprasGastos->setRow(fila);
    for (int c = 0; c <= hasta; ++c) {
        fgrComprasGastos->setCol(c);
        fgrComprasGastos->setCellBackColor(color);
    }
}

// Runs one query and walks its recordset five times, once per section, so that the rows come out
// grouped whatever their order in the result. An empty fecha is replaced by the business date,
// also in the caller's variable.
void FrmCCyGG::CargarConsolidadoDia(QString& fecha)
{
    if (fecha.isEmpty())
        fecha = gFechaTrabajoTexto;
    // This text is the screen's record of the day shown; the month view and the deletion check
    // read it back.
    LabelFecha->setText(fecha);
    FlexGridReport* g = fgrComprasGastos;
    g->setVisible(false);
    g->setCols(11);
    g->Limpiar();
    g->setRows(1);
    for (int c = 0; c < 11; ++c) {
        g->setTextMatrix(0, c, QString::fromUtf8(kColumnasDia[c].titulo));
        g->setColWidth(c, kColumnasDia[c].ancho);
    }

    // After a failed read the flag keeps the loops away from the blank recordset. The sections are
    // still built, each with a total of 0, so the grid keeps its usual shape.
    bool leido = false;
    try {
        m_rs = dao().getConsultaCCyGGRs(fecha);
        leido = true;
    } catch (const std::exception& e) {
        m_rs = ado::Recordset();
        Avisar(e);
    }
    const QDate dia = Utilidades::FechaValor(fecha);

    struct Seccion {
        int codigo;
        quint32 color;
        const char* total;
    };
    // The value codigo fills the hidden Cpg column and is not unique, since discounts and
    // transfers share 2. Code that must tell sections apart uses the number in the row data, which
    // is the position here plus one.
    const Seccion secciones[5] = {{1, kVerde, "Total Compras y Gastos"},
                                  {2, kCian, "Valor Neto Descuentos"},
                                  {2, kMagenta, "Valor Neto Traslados Efectivo"},
                                  {3, kAmarillo, "Valor Neto Pago Proveedores  "},
                                  {4, kRojo, "Valor Neto Pagos Terceros  "}};
    for (int s = 0; s < 5; ++s) {
        double cantidad = 0, total = 0;
        if (leido && m_rs.RecordCount() > 0) {
            for (m_rs.MoveFirst(); !m_rs.Eof(); m_rs.MoveNext()) {
                if (Utilidades::FechaValor(m_rs.Fields(QStringLiteral("FECHA")).Value()) != dia)
                    continue;
                const QString concepto = Texto(m_rs, "CONCEPTO");
                const QString producto = Texto(m_rs, "NOMBREPRODUCTO");
                bool entra = false;
                // A record that passes no test is not listed. Section 1 leaves out the "Cuenta
                // Por" products, because the last case collects them by their first ten
                // characters: "Cuenta Por Cobrar" and "Cuenta Por Pagar" both match there and
                // would otherwise count in two totals.
                switch (s) {
                case 0:
                    entra = concepto == QLatin1String("Compras y Gastos") &&
                            producto != QLatin1String("Descuentos en Ventas") &&
                            producto != QLatin1String("Cuenta Por Cobrar") && producto != QLatin1String("Cuenta Por Pagar");
                    break;
                case 1:
                    entra = concepto == QLatin1String("Descuentos en Ventas") && producto == QLatin1String("Descuentos en Ventas");
                    break;
                case 2: entra = concepto == QLatin1String("Traslado Efectivo"); break;
                case 3: entra = producto == QLatin1String("Pago Proveedores"); break;
                case 4: entra = producto.left(10) == QLatin1String("Cuenta Por"); break;
                }
                if (!entra)
                    continue;
                const double valor = Numero(m_rs, "VALOR");
                const double cant = Numero(m_rs, "CANTIDAD");
                const QString detalle = Texto(m_rs, "DETALLE");
                // Only the first section follows the decimals setting; amounts of the others, and
                // the totals, are formatted without decimals.
                const QString importe =
                    s == 0 ? vb::FormatNumber(valor, gFacturacionDecimales ? 2 : 0) : Miles(valor);
                const bool encabezado = s == 0 && detalle.startsWith(kFactura);
                // The word in the last cell works as a button: fgrComprasGastos_Click looks for
                // exactly this text. Only the two payment sections, at positions 3 and 4, carry
                // it.
                const int fila = agregarFila(
                    {vb::CStr(cant), producto, importe, Texto(m_rs, "HORA"), detalle, Texto(m_rs, "ESPECIE"),
                     Texto(m_rs, "IDCOMANDA"), QString::number(secciones[s].codigo), Texto(m_rs, "MESERO"),
                     Texto(m_rs, "IDFACTURA"), s >= 3 ? QStringLiteral("Imprimir") : QString()},
                    s + 1, encabezado ? Encabezado : Linea);
                if (s == 0) {
                    if (encabezado) {
                        g->PintarFila(fila, kVerde);
                        // An invoice row is shown but skips the sums, because its lines are added
                        // on their own. An invoice of 500 with lines of 300 and 200 gives a total
                        // of 500, not 1000.
                        continue;
                    }
                    g->PintarFila(fila, kBlanco);
                    // Purchase lines start hidden; a click on their invoice row gives them a
                    // height.
                    g->setRowHeight(fila, 0);
                } else {
                    colorearCeldas(fila, secciones[s].color, 8);
                }
                cantidad += cant;
                total += valor;
            }
        }
        const int fila = agregarFila({vb::CStr(cantidad), QString::fromUtf8(secciones[s].total), Miles(total)}, s + 1, Total);
        colorearCeldas(fila, secciones[s].color, 8);
        // The separator has its own kind, so it cannot pass for a deletable line. Like the total
        // row it has no IdFactura, which stops the search for invoice lines on a click.
        agregarFila({QString()}, s + 1, Blanco);
    }
    VistaDia = 1;
    g->setVisible(true);
    g->FormatoTabla();
}

// Takes the month from MesConsulta but the year from LabelFecha, so MesConsulta must be set before
// the call. Three sections come from one recordset walked three times, the supplier payments from
// a second query. If a read fails, the rows added so far stay on view after the message.
void FrmCCyGG::CargarConsolidadoMes()
{
    FlexGridReport* g = fgrComprasGastos;
    g->setVisible(false);
    try {
        g->setCols(9);
        g->Limpiar();
        g->setRows(1);
        static const char* const titulos[9] = {"Cant", "Producto", "Valor", "Fecha", "Detalle",
                                                "Superv", "Control", "Cpg", "Mesero"};
        for (int c = 0; c < 9; ++c)
            g->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
        const QDate dia = Utilidades::FechaValor(LabelFecha->text());
        const int anio = dia.year();
        DAO_ConsolidadoEgresos consolidado;
        m_rs = consolidado.getEgresosMesRs(MesConsulta, anio);
        struct Seccion {
            int codigo;
            quint32 color;
            const char* total;
        };
        const Seccion secciones[3] = {{1, kVerde, "Total Compras y Gastos"},
                                      {2, kCian, "Valor Neto Descuentos"},
                                      {2, kMagenta, "Valor Neto Traslados Efectivo"}};
        for (int s = 0; s < 3; ++s) {
            double cantidad = 0, total = 0;
            if (m_rs.RecordCount() > 0) {
                for (m_rs.MoveFirst(); !m_rs.Eof(); m_rs.MoveNext()) {
                    const QString concepto = Texto(m_rs, "Concepto");
                    const QString producto = Texto(m_rs, "NombreProducto");
                    const bool entra = s == 0   ? concepto == QLatin1String("Compras y Gastos")
                                       : s == 1 ? producto == QLatin1String("Descuentos en Ventas")
                                                : concepto == QLatin1String("Traslado Efectivo");
                    if (!entra)
                        continue;
                    const double valor = Numero(m_rs, "Valor");
                    const double cant = Numero(m_rs, "Cantidad");
                    // Same order as the day view up to Mesero, with the date in the place of the
                    // time.
                    const int fila = agregarFila(
                        {vb::CStr(cant), producto, Miles(valor), FechaCorta(m_rs.Fields(QStringLiteral("Fecha")).Value()),
                         Texto(m_rs, "Detalle"), Texto(m_rs, "Especie"), Texto(m_rs, "IdComanda"),
                         QString::number(secciones[s].codigo), Texto(m_rs, "Mesero")},
                        s + 1, Linea);
                    colorearCeldas(fila, secciones[s].color, 8);
                    cantidad += cant;
                    total += valor;
                }
            }
            const int fila =
                agregarFila({vb::CStr(cantidad), QString::fromUtf8(secciones[s].total), Miles(total)}, s + 1, Total);
            colorearCeldas(fila, secciones[s].color, 8);
            agregarFila({QString()}, s + 1, Blanco);
        }
        // The recordset is replaced here, so the loop starts at its first record without
        // MoveFirst. These rows get section 4, the number supplier payments have in the day view,
        // and repeat the product name as detail.
        m_rs = consolidado.getPagoProveedoresMesRs(MesConsulta, anio);
        double cantidad = 0, total = 0;
        for (; !m_rs.Eof(); m_rs.MoveNext()) {
            const double valor = Numero(m_rs, "Valor");
            const double cant = Numero(m_rs, "Cantidad");
            const QString producto = Texto(m_rs, "NombreProducto");
            const int fila = agregarFila(
                {vb::CStr(cant), producto, Miles(valor), FechaCorta(m_rs.Fields(QStringLiteral("Fecha")).Value()), producto},
                4, Linea);
            colorearCeldas(fila, kAmarillo, 8);
            cantidad += cant;
            total += valor;
        }
        const int fila = agregarFila({vb::CStr(cantidad), QStringLiteral("Valor Neto Pago Proveedores "), Miles(total)}, 4, Total);
        colorearCeldas(fila, kAmarillo, 8);
        agregarFila({QString()}, 4, Blanco);
    } catch (const std::exception& e) {
        Avisar(e);
    }
    // Set after a failure too, so a double click cannot delete from a partly filled month.
    VistaDia = 0;
    g->setVisible(true);
    g->FormatoTabla();
}

// The month is that of the day on display, not of today: with a day in March shown, MesConsulta
// becomes 3 and the year follows from the same label.
void FrmCCyGG::Command1_Click()
{
    MesConsulta = qint16(Utilidades::FechaValor(LabelFecha->text()).month());
    CargarConsolidadoMes();
}

// The date is passed on as text and ends up in LabelFecha. Deletion compares that text with
// gFechaTrabajoTexto character by character, so both must use the same date format.
void FrmCCyGG::MonthView1_DateClick()
{
    QString fecha = MonthView1->selectedDate().toString(vb::ShortDateFormat());
    CargarConsolidadoDia(fecha);
}

// Does two separate jobs on one click: an invoice row opens or closes its lines, and a cell
// reading "Imprimir" prints the record. The header row is ignored.
void FrmCCyGG::fgrComprasGastos_Click()
{
    FlexGridReport* g = fgrComprasGastos;
    const int fila = g->row();
    if (fila < 1 || fila >= g->rows())
        return;
    const QString detalle = g->TextMatrix(fila, QStringLiteral("Detalle"));
    if (detalle.startsWith(kFactura)) {
        // Skips the ten characters of the prefix and the one after it: "Factura N° 123" gives
        // "123".
        const QString factura = detalle.mid(11);
        const QString producto = g->TextMatrix(fila, QStringLiteral("Producto"));
        const int alto = g->RowHeight(fila);
        // Searches downward only, so lines must stand below their invoice row. The first row
        // without an IdFactura, at the latest the section's total, ends the search; rows of other
        // invoices in between are passed over.
        for (int r = fila + 1; r < g->rows(); ++r) {
            const QString idFactura = g->TextMatrix(r, QStringLiteral("IdFactura"));
            if (idFactura.isEmpty())
                break;
            // A line belongs here when it has the same invoice number and its Detalle repeats the
            // invoice row's Producto; the number alone is not enough.
            if (idFactura == factura && g->TextMatrix(r, QStringLiteral("Detalle")) == producto) {
                // A shown line hides; a hidden one takes the invoice row's height (the grid may
                // round a height up to its minimum, so the two need not match exactly).
                g->setRowHeight(r, g->RowHeight(r) > 0 ? 0 : alto);
                g->PintarFila(r, kVerde);
            }
        }
        // Makes the clicked row current again, whatever row the painting left selected.
        g->setRow(fila);
    }
    // Shifts the mouse column to the numbering TextMatrix uses; a result of -1 is no data column
    // and is skipped.
    const int columna = g->MouseCol() - 1;
    if (columna >= 0 && g->TextMatrix(fila, columna) == QLatin1String("Imprimir")) {
        const QString control = g->TextMatrix(fila, 6);
        if (vb::IsNumeric(control))
            ImpresionCxPg::RegistroCompra(vb::CLng(control), QString());
    }
}

// Deletes the record behind a line after a confirmation. Outside the day view, on a day other than
// the business date, without one of the two permissions or on a row with no numeric Control, such
// as a total, it returns silently. A row that passes these checks but is of the wrong section or
// on credit gets a message.
void FrmCCyGG::fgrComprasGastos_DblClick()
{
    if (VistaDia != 1)
        return;
    FlexGridReport* g = fgrComprasGastos;
    const int fila = g->row();
    const bool egresos = gUsuario.FuncionActiva(QStringLiteral("Eliminar Egresos"));
    const bool comprasGastos = gUsuario.FuncionActiva(QStringLiteral("Eliminar Compras y Gastos"));
    const QString control = g->TextMatrix(fila, 6);
    if (LabelFecha->text() != gFechaTrabajoTexto || !vb::IsNumeric(control) || !(egresos || comprasGastos))
        return;
    // Purchase lines and cash transfers of the till may go, unless bought or paid on credit.
    const int seccion = SeccionFila(fila);
    const bool puede = TipoFila(fila) == Linea && (seccion == 1 || seccion == 3) &&
                       g->TextMatrix(fila, QStringLiteral("Superv")) != kCredito;
    if (puede) {
        const int respuesta = ui::MsgBox(QStringLiteral("Esta seguro que desea eliminar este registro"),
                                         ui::vbYesNoCancel, QStringLiteral("Eliminacion de Registro"));
        if (respuesta == ui::vbYes) {
            // A refusal by the data object and an exception are both told to the user, and both go
            // on to the reload below.
            try {
                if (dao().EliminarConcepto(vb::CLng(control)))
                    Utilidades::MostrarMensajePlataforma(QStringLiteral("Borrado Transaccion de Caja"), ui::vbOKOnly,
                                                         QStringLiteral("Registro Eliminado"));
                else
                    Utilidades::MostrarMensajePlataforma(QStringLiteral("No es posible eliminar este registro"),
                                                         ui::vbExclamation, gNombreEstablecimiento);
            } catch (const std::exception& e) {
                Avisar(e);
            }
        }
        g->Limpiar();
        g->setRows(1);
    } else {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("No es posible eliminar este registro"), ui::vbExclamation,
                                             gNombreEstablecimiento);
    }
    // The reload follows any answer, even a cancelled one, so invoice lines that were open are
    // hidden again.
    QString fecha = LabelFecha->text();
    CargarConsolidadoDia(fecha);
}

// Prints the rows of the view on display, day or month, with quantity, product and amount. Row
// heights are not looked at, so lines hidden on screen are printed as well.
void FrmCCyGG::CommandImprimir_Click()
{
    FlexGridReport* g = fgrComprasGastos;
    const QString separador(35, QLatin1Char('='));
    try {
        imprimir imp;
        Printer::Seleccionar(imp.BuscarImpresora(QStringLiteral("Factura")));
        Printer::Print({QStringLiteral("Relacion de Egresos")});
        Printer::Print({QStringLiteral("Impreso el dia  ") + MonthView1->selectedDate().toString(vb::ShortDateFormat())});
        Printer::Print({QStringLiteral("hora  ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))});
        Printer::Print({separador});
        for (int r = 1; r < g->rows(); ++r) {
            const QString valor = g->TextMatrix(r, 2);
            // The product starts in column 6 and is cut to 18 characters, so it ends at column 23
            // at most. An amount of seven characters starts at 43 - 7 = 36; up to 19 characters
            // fit without touching the product.
            QList<Printer::Item> linea = {g->TextMatrix(r, 0), Printer::Tab(6), g->TextMatrix(r, 1).left(18)};
            // Amounts end in column 42, whatever their length.
            if (!valor.isEmpty())
                linea << Printer::Tab(43 - int(valor.size())) << valor;
            Printer::Print(linea);
        }
        Printer::Print({separador});
        Printer::Print({QStringLiteral("Impreso el dia  ") + QDate::currentDate().toString(vb::ShortDateFormat())});
        Printer::Print({QStringLiteral("hora  ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))});
        imp.InfoTebrin();
        Printer::EndDoc();
    } catch (const std::exception& e) {
        // The failure may come before a document is open, for example while choosing the printer,
        // so it is discarded only if one exists.
        if (Printer::DocumentoAbierto())
            Printer::KillDoc();
        Avisar(e);
    }
}
