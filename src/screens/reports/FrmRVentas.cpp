/*
 * Turns a range of two dates into three outputs: a grid built block by block, a run of reprints
 * and an HTML report. The query, print and PDF buttons go through Ejecutar, which shows a
 * vb::Error as a message, so the steps themselves carry no error handling. Consultar and Imprimir
 * each read the close rows afresh from DAO_Rvent, so a printout does not depend on what the grid
 * holds. Both take the dates as texts from FechaInicial and FechaFinal, while Pdf passes the QDate
 * values. The optional printouts are reached through the slots of ServiciosReportes, tested before
 * each call.
 */
#include "FrmRVentas.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QShowEvent>
#include <cmath>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/RstADO.h"
#include "foundation/Registro.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/ledger/DAO_Rvent.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "ServiciosReportes.h"

using ui::RectTw;

namespace {

// One grid row as a single text with a tab between cells. An empty cell keeps its place: {"Total
// A", "", "150"} still gives three columns, which is how the total row leaves the quantity blank.
QString Fila(const QStringList& celdas)
{
    return celdas.join(QLatin1Char('\t'));
}

QDateEdit* Selector(QWidget* padre, const QString& nombre)
{
    auto* d = new QDateEdit(padre);
    d->setObjectName(nombre);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

}  // namespace

FrmRVentas* FrmRVentas::instance()
{
    return ui::InstanciaGlobal<FrmRVentas>();
}

QString FrmRVentas::Separador()
{
    return QString(57, QLatin1Char('='));
}

FrmRVentas::FrmRVentas(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmRVentas"));
    setWindowTitle(QStringLiteral("Resumen de Ventas"));
    resize(ui::SizeTw(9600, 9000));

    Label1[0] = new QLabel(QStringLiteral("Fecha Busqueda"), this);
    Label1[0]->setGeometry(RectTw(120, 120, 1800, 300));
    DTPickerFecha = Selector(this, QStringLiteral("DTPickerFecha"));
    DTPickerFecha->setGeometry(RectTw(120, 420, 1900, 600));
    Label1[1] = new QLabel(QStringLiteral("Fecha Final"), this);
    Label1[1]->setGeometry(RectTw(2160, 120, 1800, 300));
    DTPicker1 = Selector(this, QStringLiteral("DTPicker1"));
    DTPicker1->setGeometry(RectTw(2160, 420, 1900, 600));
    // Hidden in the design, shown on every activation.
    Label1[1]->setVisible(false);
    DTPicker1->setVisible(false);

    cmdCierre = new BtnGeneral(4, QStringLiteral("Consultar"), this);
    cmdCierre->setObjectName(QStringLiteral("cmdCierre"));
    cmdCierre->move(ui::PointTw(4200, 0));
    bntPdf = new BtnGeneral(4, QStringLiteral("PDF"), this);
    bntPdf->setObjectName(QStringLiteral("bntPdf"));
    bntPdf->move(ui::PointTw(5880, 0));
    ButtonImprimir = new BtnGeneral(5, QStringLiteral("Imprimir"), this);
    ButtonImprimir->setObjectName(QStringLiteral("ButtonImprimir"));
    ButtonImprimir->move(ui::PointTw(7560, 0));

    fgrResumenCaja = new FlexGridReport(this);
    fgrResumenCaja->setObjectName(QStringLiteral("fgrResumenCaja"));
    fgrResumenCaja->setFiltro(false);
    fgrResumenCaja->setGeometry(RectTw(120, 1140, 9240, 6780));

    ButtonCerrar = new BtnGeneral(3, QString(), this);
    ButtonCerrar->setObjectName(QStringLiteral("ButtonCerrar"));
    ButtonCerrar->move(ui::PointTw(7800, 8040));

    // Load: both dates the day before the business date.
    const QDate ayer = Utilidades::FechaTrabajoValor().addDays(-1);
    DTPickerFecha->setDate(ayer);
    DTPicker1->setDate(ayer);

    // Connected after the starting dates are set, so the setDate calls above do not run it. A new
    // first date empties the grid, as its rows belong to the former one.
    connect(DTPickerFecha, &QDateEdit::dateChanged, this, [this] { fgrResumenCaja->Limpiar(); });
    connect(cmdCierre, &BtnGeneral::Click, this, [this] { Ejecutar([this] { Consultar(); }); });
    connect(ButtonImprimir, &BtnGeneral::Click, this, [this] { Ejecutar([this] { Imprimir(); }); });
    connect(fgrResumenCaja, &FlexGridReport::Imprimir, this, [this] { Ejecutar([this] { Imprimir(); }); });
    connect(bntPdf, &BtnGeneral::Click, this, [this] { Ejecutar([this] { Pdf(); }); });
    // The grid passes nombre by reference and takes the answer through it; the name is rebuilt at
    // each export from the dates chosen at that moment.
    connect(fgrResumenCaja, &FlexGridReport::Exportar, this, [this](QString& nombre) {
        fgrResumenCaja->NombreArchivo =
            QStringLiteral("Resumen de caja de ") + FechaInicial() + QStringLiteral(" a ") + FechaFinal();
        nombre = fgrResumenCaja->NombreArchivo;
    });
    connect(ButtonCerrar, &BtnGeneral::Click, this, &QWidget::close);
}

FrmRVentas::~FrmRVentas() = default;

void FrmRVentas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
}

// The base class handles the event first and its answer is returned unchanged. The final date and
// its label, hidden by the constructor, appear once the window becomes active.
bool FrmRVentas::event(QEvent* evento)
{
    const bool r = QWidget::event(evento);
    if (evento->type() == QEvent::WindowActivate) {
        DTPicker1->setVisible(true);
        Label1[1]->setVisible(true);
    }
    return r;
}

QString FrmRVentas::FechaInicial() const
{
    return DTPickerFecha->date().toString(vb::ShortDateFormat());
}

QString FrmRVentas::FechaFinal() const
{
    return DTPicker1->date().toString(vb::ShortDateFormat());
}

// Only vb::Error is caught; any other exception passes through. Whatever the step did before
// failing, such as rows already added, is not undone.
template <typename F>
void FrmRVentas::Ejecutar(F&& paso)
{
    // The data and printing layers report through vb::Error; the screen tells it and
    // stays as it is.
    try {
        paso();
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, gNombreEstablecimiento);
    }
}

void FrmRVentas::Consultar()
{
    // Emptied before the read, so a read that throws does not leave the rows of the former query
    // on screen.
    fgrResumenCaja->Limpiar();
    QString fecha = FechaInicial(), fecha2 = FechaFinal();
    ado::Recordset rs = DAO_Rvent().DatosCierre(fecha, fecha2);
    fgrResumenCaja->setCols(3);
    // Starting from no rows makes the heading added next the first row of the grid.
    fgrResumenCaja->setRows(0);
    fgrResumenCaja->AddItem(Fila({QStringLiteral("Nombre producto"), QStringLiteral("Cantidad"), QStringLiteral("Valor")}));

    QString bloque;
    double total = 0;
    const QString separador = Fila({Separador(), Separador(), Separador()});
    // Captures by reference, so it writes the name and sum that bloque and total hold when it is
    // called: it must run before they are set for the next block. Each separator is merged right
    // after being added, while it is still the last row.
    const auto pie = [&] {
        fgrResumenCaja->AddItem(separador);
        fgrResumenCaja->setMergeRow(fgrResumenCaja->rows() - 1, true);
        fgrResumenCaja->AddItem(Fila({QStringLiteral("Total ") + bloque, QString(), vb::FormatNumber(total, 0)}));
        fgrResumenCaja->AddItem(separador);
        fgrResumenCaja->setMergeRow(fgrResumenCaja->rows() - 1, true);
    };
    for (; !rs.isNothing() && !rs.Eof(); rs.MoveNext()) {
        const QString concepto = RstADO::Texto(rs, QStringLiteral("Concepto"));
        // A change of concept closes the running block. Rows A 100, A 50, B 30 give both A rows, a
        // separator, "Total A" with 150, a separator, and then the B row. The rows must come
        // grouped: a concept that returns later opens a second block with its own total. The empty
        // bloque at the start keeps a footer from appearing above the first block.
        if (concepto != bloque) {
            if (!bloque.isEmpty()) pie();
            bloque = concepto;
            total = 0;
        }
        const double cant = RstADO::Numero(rs, QStringLiteral("CANT"));
        const double val = RstADO::Numero(rs, QStringLiteral("VAL"));
        // The quantity loses its sign but the value keeps it, in the cell and in the sum: a row of
        // -2 and -500 shows 2 and lowers the total by 500.
        fgrResumenCaja->AddItem(Fila({rs.Fields(0).Value().toString(), vb::CStr(std::abs(cant)),
                                      vb::Format(val, QStringLiteral("##,###,###"))}));
        fgrResumenCaja->setRow(fgrResumenCaja->rows() - 1);
        fgrResumenCaja->setCol(0);
        total += val;
    }
    // No footer after the last block (the cash block), as on the printed close.
    fgrResumenCaja->setColWidth(0, 4500);
    fgrResumenCaja->setColWidth(1, 1000);
    fgrResumenCaja->setColWidth(2, 1200);
    fgrResumenCaja->FormatoTabla();
}

void FrmRVentas::Imprimir()
{
    const QString d1 = FechaInicial(), d2 = FechaFinal();
    // A printout without its slot leaves a warning in the log and no message, so the remaining
    // printouts still run.
    const auto omitido = [](const char* nombre) {
        Registro::Escribir(Registro::Nivel::Advertencia, QStringLiteral("FrmRVentas"),
                           QStringLiteral("Impresión omitida: %1 no está disponible").arg(QLatin1String(nombre)));
    };
    if (gImprimirCuadreCaja) {
        if (ServiciosReportes::cuadreCajaHistorico) ServiciosReportes::cuadreCajaHistorico(d1, d2);
        else omitido("cuadre de caja");
    }
    if (gImprimirRelacionFacturas) {
        if (ServiciosReportes::relacionFacturas) ServiciosReportes::relacionFacturas(gAgrupacionReporteFacturasMesa, d1, d2);
        else omitido("relación de facturas");
    }
    if (gImprimirVentasLinea) {
        if (ServiciosReportes::ventaDiaria) ServiciosReportes::ventaDiaria(d1, d2);
        else omitido("ventas por línea");
    }
    // The setting is a variant: isValid comes first so that an unset value counts as "no" and is
    // not converted.
    if (gImprimirVentaAcompanamientos.isValid() && vb::CBool(gImprimirVentaAcompanamientos)) {
        if (ServiciosReportes::ventaDiariaConAcompanamientos) ServiciosReportes::ventaDiariaConAcompanamientos(d1, d2);
        else omitido("venta con acompañamientos");
    }
    // Always: the close summary of the range.
    QString fecha = d1, fecha2 = d2;
    ado::Recordset filas = DAO_Rvent().DatosCierre(fecha, fecha2);
    // The dates are set again from d1 and d2, so the printout gets them as chosen, whatever the
    // read left in the two variables.
    fecha = d1;
    fecha2 = d2;
    imprimir().cierreDiario(fecha, fecha2, filas);
}

void FrmRVentas::Pdf()
{
    // The lambda is never empty itself, so the state of the slot travels apart as the second
    // argument; it also binds the dates, read only if the report runs.
    ServiciosReportes::Imprimir(
        [this] { ServiciosReportes::informeVentasHtml(DTPickerFecha->date(), DTPicker1->date()); },
        bool(ServiciosReportes::informeVentasHtml));
}
