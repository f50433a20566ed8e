/*
 * Lists the stock movements between two dates in a report grid. Each time the program shows the
 * window, showEvent puts both dates on the business date and loads the list; "Consultar" loads it
 * again for the dates then chosen. CargarMovimientos takes its range straight from the two date
 * boxes, so they must be set before it is called. The constructor places the fixed controls, while
 * resizeEvent gives the grid its size and keeps the footer with its exit button at the bottom.
 */
#include "DialogDtllMovInsumo.h"

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QShowEvent>
#include <cstdlib>

namespace {

// The query receives its dates as text in this day/month/year form, the same as the boxes display.
QString TextoFecha(const QDateEdit* d)
{
    return d->date().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

DialogDtllMovInsumo* DialogDtllMovInsumo::instance()
{
    return ui::InstanciaGlobal<DialogDtllMovInsumo>();
}

DialogDtllMovInsumo::~DialogDtllMovInsumo() = default;

DialogDtllMovInsumo::DialogDtllMovInsumo(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogDtllMovInsumo"));
    setWindowTitle(QStringLiteral("Detalle Movimiento Insumo"));
    resize(ui::SizeTw(10215, 6975));

    // The two date boxes a finger's height each, one under the other, and the list below
    // both: a date box grown to a finger's height once lay under the next box and the list.
    QFont arial(QStringLiteral("Arial"));
    lblFecha0 = new QLabel(QStringLiteral("Fecha Inicial"), this);
    lblFecha0->setFont(arial);
    lblFecha0->setGeometry(ui::RectTw(120, 120, 1600, 600));
    lblFecha1 = new QLabel(QStringLiteral("Fecha Final"), this);
    lblFecha1->setFont(arial);
    lblFecha1->setGeometry(ui::RectTw(120, 780, 1600, 600));
    for (QLabel* l : {lblFecha0, lblFecha1})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    dtpFechaInicial = new QDateEdit(this);
    dtpFechaInicial->setObjectName(QStringLiteral("dtpFechaInicial"));
    dtpFechaFinal = new QDateEdit(this);
    dtpFechaFinal->setObjectName(QStringLiteral("dtpFechaFinal"));
    for (QDateEdit* d : {dtpFechaInicial, dtpFechaFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    dtpFechaInicial->setGeometry(ui::RectTw(1800, 120, 2055, 600));
    dtpFechaFinal->setGeometry(ui::RectTw(1800, 780, 2055, 600));
    btnConsultar = new BtnGeneral(4, QStringLiteral("Consultar"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setGeometry(ui::RectTw(4080, 120, 1575, 855));

    fgrListaMov = new FlexGridReport(this);
    fgrListaMov->setObjectName(QStringLiteral("fgrListaMov"));
    fgrListaMov->setFiltro(true);
    // Only the position is fixed here: the second date box ends at 780 + 600 = 1380 twips, so the
    // list starts just below it. Its size comes from resizeEvent.
    fgrListaMov->move(ui::PointTw(120, 1500));

    pctFooter = new QFrame(this);
    pctFooter->setObjectName(QStringLiteral("pctFooter"));
    // A child of the footer, not of the window, so its position is measured from the footer's
    // corner and it moves along with it.
    ButtonSalir = new BtnGeneral(3, QString(), pctFooter);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->resize(ui::SizeTw(1500, 855));

    connect(btnConsultar, &BtnGeneral::Click, this, &DialogDtllMovInsumo::CargarMovimientos);
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
    connect(fgrListaMov, &FlexGridReport::Exportar, this, [this](QString& nombre) {
        nombre = QStringLiteral("Movimiento insumos de ") + TextoFecha(dtpFechaInicial) + QStringLiteral(" a ") +
                 TextoFecha(dtpFechaFinal);
    });
}

// A spontaneous event comes from the window system, for example when a minimised window is
// restored. Returning there keeps the dates the user chose and the list as it was.
void DialogDtllMovInsumo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    dtpFechaInicial->setDate(gFechaTrabajo);
    dtpFechaFinal->setDate(gFechaTrabajo);
    CargarMovimientos();
}

void DialogDtllMovInsumo::CargarMovimientos()
{
    // Created on the first load and kept for the later ones.
    if (!m_movInv)
        m_movInv = std::make_unique<DAO_MovInv>();
    Recordset rs = m_movInv->historialMovimiento(TextoFecha(dtpFechaInicial), TextoFecha(dtpFechaFinal));
    // A failed query has shown its message and brought no rows: the list is left empty.
    if (rs.isNothing()) {
        fgrListaMov->Limpiar();
        return;
    }
    fgrListaMov->CargarTabla(rs);
    if (fgrListaMov->rows() > 2) {
        // Columns are found by title, so these names must match those the query returns. With two
        // rows or fewer the columns keep the widths they have.
        fgrListaMov->setColWidth(QStringLiteral("Concepto"), 2000);
        fgrListaMov->setColWidth(QStringLiteral("Detalle"), 3000);
        fgrListaMov->setColWidth(QStringLiteral("Cantidad"), 1000);
        fgrListaMov->setColWidth(QStringLiteral("Usuario"), 3000);
    }
}

// Worked in twips for the initial 10215 x 6975: the footer takes the last 1095 and starts at 5880.
// The button sits 120 from the right edge, at 8595, and (1095 - 855) / 2 = 120 below the footer's
// top. The grid is 9975 wide, with 120 free on each side, and 3880 high, ending 500 above the
// footer. In a very narrow window qMax stops its width at 0.
void DialogDtllMovInsumo::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const int h = height();
    const int pie = ui::Px(1095);
    pctFooter->setGeometry(0, h - pie, w, pie);
    ButtonSalir->move(w - ButtonSalir->width() - ui::Px(120), (pie - ButtonSalir->height()) / 2);
    fgrListaMov->resize(qMax(0, w - ui::Px(240)), std::abs(h - fgrListaMov->y() - pie - ui::Px(500)));
}
