/*
 * Lists the courtesies between two dates in two grids and reprints one voucher from a clicked row.
 * Showing the window puts the business date in both pickers; the query button then reads the
 * summary and the detail list, in that order, through one DAO. A click on the detail grid takes
 * the voucher's data from the cells of its row, not from the database, so the column names of that
 * list must match those the click handler asks for. Failures of a query or a reprint are caught
 * and told as a message.
 */
#include "DialogCortesias.h"
#include "platform/ui/Tactil.h"

#include <QApplication>
#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>

#include "data/audit/DAO_Correcciones.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "ControlesReportes.h"
#include "ServiciosReportes.h"

using ui::RectTw;

namespace {

// The DAO and the export name both take dates as text in this one format.
QString Corta(const QDateEdit* d)
{
    return d->date().toString(vb::ShortDateFormat());
}

}  // namespace

DialogCortesias* DialogCortesias::instance()
{
    return ui::InstanciaGlobal<DialogCortesias>();
}

DialogCortesias::DialogCortesias(QWidget* parent) : QWidget(parent)
{
    construir();
}

void DialogCortesias::construir()
{
    setWindowTitle(QStringLiteral("Reporte de Cortesias"));
    setWindowIcon(QApplication::windowIcon());
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);
    resize(ui::SizeTw(7965, 9345));

    QFont negrita(QStringLiteral("Arial"));
    negrita.setBold(true);
    const char* titulos[2] = {"Fecha inicial", "Fecha Final"};
    // The second label goes 660 twips below the first, at 300 and 960, in step with the pickers at
    // 120 and 780.
    for (int i = 0; i < 2; ++i) {
        Label[i] = new QLabel(QString::fromLatin1(titulos[i]), this);
        Label[i]->setFont(negrita);
        Label[i]->setGeometry(RectTw(120, 300 + 660 * i, 1455, 255));
    }
    dtpFechaInicial = ControlesReportes::Fecha(this, "dtpFechaInicial");
    dtpFechaInicial->setGeometry(RectTw(1800, 120, 2415, 375));
    dtpFechaFinal = ControlesReportes::Fecha(this, "dtpFechaFinal");
    dtpFechaFinal->setGeometry(RectTw(1800, 780, 2415, 375));
    ButtonReporte = new BtnGeneral(4, QStringLiteral("Consultar"), this);
    ButtonReporte->setGeometry(RectTw(4320, 240, 1605, 795));

    SSTab = new QTabWidget(this);
    SSTab->setGeometry(RectTw(120, 1440, 7695, 6855));
    auto* consolidado = new QWidget;
    TablaVentas = new FlexGridReport(consolidado);
    TablaVentas->setObjectName(QStringLiteral("TablaVentas"));
    TablaVentas->setFiltro(false);
    TablaVentas->setGeometry(RectTw(120, 480, 7455, 6495));
    ui::HastaElBorde::Aplicar(TablaVentas);
    SSTab->addTab(consolidado, QStringLiteral("Consolidado"));
    auto* unaUna = new QWidget;
    fgrUnaUna = new FlexGridReport(unaUna);
    fgrUnaUna->setObjectName(QStringLiteral("fgrUnaUna"));
    fgrUnaUna->setFiltro(false);
    fgrUnaUna->setGeometry(RectTw(120, 480, 7455, 6495));
    ui::HastaElBorde::Aplicar(fgrUnaUna);
    SSTab->addTab(unaUna, QStringLiteral("Una a una"));

    ButtonCerrar = new BtnGeneral(3, QString(), this);
    ButtonCerrar->setGeometry(RectTw(6240, 8400, 1575, 855));

    connect(ButtonReporte, &BtnGeneral::Click, this, [this] { ConsultarCortesias(); });
    connect(ButtonCerrar, &BtnGeneral::Click, this, [this] { close(); });
    connect(fgrUnaUna, &FlexGridReport::Click, this, [this] { fgrUnaUna_Click(); });
    // The name goes back through the reference parameter, built from the pickers at the moment of
    // export; equal dates give the form with a single day.
    connect(TablaVentas, &FlexGridReport::Exportar, this, [this](QString& nombre) {
        nombre = dtpFechaInicial->date() == dtpFechaFinal->date()
                     ? QStringLiteral("Cortesias ") + Corta(dtpFechaInicial)
                     : QStringLiteral("Cortesias de ") + Corta(dtpFechaInicial) + QStringLiteral(" a ") +
                           Corta(dtpFechaFinal);
    });
}

void DialogCortesias::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // skipping them keeps the dates the user has picked.
    if (!evento->spontaneous())
        Form_Load();
}

void DialogCortesias::Form_Load()
{
    // The business date is held as text and has to be parsed first. Only the pickers are reset
    // here; the grids are not touched.
    const QDate hoy = Utilidades::FechaValor(gFechaTrabajoTexto);
    dtpFechaInicial->setDate(hoy);
    dtpFechaFinal->setDate(hoy);
}

void DialogCortesias::ConsultarCortesias()
{
    // One try covers both reads, so when the second one throws, the consolidated grid has already
    // been loaded with the new range.
    try {
        DAO_Correcciones correcciones;
        QString desde = Corta(dtpFechaInicial), hasta = Corta(dtpFechaFinal);
        ado::Recordset rs = correcciones.getCortesias(desde, hasta);
        ControlesReportes::Cargar(TablaVentas, rs);
        // The row count includes the header, so 1 means no data; the widths that Cargar gave the
        // bare headers then stay.
        if (TablaVentas->rows() > 1) {
            const int anchos[4] = {2600, 1200, 1200, 2200};
            for (int c = 0; c < 4; ++c)
                TablaVentas->setColWidth(c, anchos[c]);
        }
        // Both texts are taken from the pickers again, so the second query does not depend on what
        // the first call left in these variables.
        desde = Corta(dtpFechaInicial);
        hasta = Corta(dtpFechaFinal);
        ado::Recordset lista = correcciones.getListaCortesias(desde, hasta);
        ControlesReportes::Cargar(fgrUnaUna, lista);
        if (fgrUnaUna->rows() > 1) {
            fgrUnaUna->setColWidth(5, 600);
            fgrUnaUna->setColWidth(QStringLiteral("Detalle"), 1700);
            // Width 0 hides the voucher number but keeps its text in the row, where
            // fgrUnaUna_Click reads it; dropping the column would break the reprint.
            fgrUnaUna->setColWidth(QStringLiteral("IdCortesia"), 0);
            fgrUnaUna->setColWidth(QStringLiteral("Responsable"), 1700);
        }
    } catch (const std::exception& e) {
        ControlesReportes::Avisar(e);
    }
}

void DialogCortesias::fgrUnaUna_Click()
{
    // The clicked cell: the grid selects whole rows, so the column is the mouse's.
    const int fila = fgrUnaUna->row();
    // MouseCol counts one more column on the left than TextMatrix does: 3 becomes 2, and 0 becomes
    // -1, which the test below rejects.
    const int columna = fgrUnaUna->MouseCol() - 1;
    // Row 0 is the header. The limits are tested before the cell is read, so TextMatrix is not
    // asked for a position outside the grid.
    if (fila < 1 || fila >= fgrUnaUna->rows() || columna < 0 ||
        fgrUnaUna->TextMatrix(fila, columna) != QLatin1String("Imprimir"))
        return;
    const QString id = fgrUnaUna->TextMatrix(fila, QStringLiteral("IdCortesia"));
    const QString fecha = fgrUnaUna->TextMatrix(fila, QStringLiteral("Fecha"));
    const QString detalle = fgrUnaUna->TextMatrix(fila, QStringLiteral("Detalle"));
    const QString hora = fgrUnaUna->TextMatrix(fila, QStringLiteral("Hora"));
    try {
        // The lambda holds references to the local texts, so it has to run before this method
        // returns. The second argument tells whether a reprint function has been set.
        ServiciosReportes::Imprimir(
            [&] { ServiciosReportes::cuentaCortesia(qint32(vb::CLng(id)), fecha, detalle, hora); },
            bool(ServiciosReportes::cuentaCortesia));
    } catch (const std::exception& e) {
        ControlesReportes::Avisar(e);
    }
}
