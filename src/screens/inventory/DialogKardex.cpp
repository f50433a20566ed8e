/*
 * Shows the kardex of one supply, picked in a search box, from a chosen start date. Each opening
 * runs Abrir, which clears the previous supply and reloads the names to search. Picking a name
 * goes through ElegirInsumo, which stores the supply in m_insumo and calls MostrarKardex; the
 * button calls MostrarKardex directly, to repeat the query after a date change. m_insumo, not the
 * text in the box, decides what is queried. Ubicar lays out the grid, the legend and the close
 * button on each resize.
 */
#include "DialogKardex.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_Inventar.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/EtiquetaElidida.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

namespace {

// A colour swatch of the legend followed by its caption.
void Muestra(QWidget* padre, QHBoxLayout* fila, const QColor& color, const QString& texto)
{
    auto* cuadro = new QFrame(padre);
    cuadro->setFixedSize(ui::SizeTw(300, 300));
    cuadro->setFrameShape(QFrame::Box);
    // Without this the frame would not paint its own background, and the palette colour set below
    // would not show.
    cuadro->setAutoFillBackground(true);
    QPalette p = cuadro->palette();
    p.setColor(QPalette::Window, color);
    cuadro->setPalette(p);
    fila->addWidget(cuadro);
    fila->addWidget(new QLabel(texto, padre));
}

}  // namespace

DialogKardex* DialogKardex::instance()
{
    return ui::InstanciaGlobal<DialogKardex>();
}

DialogKardex::DialogKardex(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogKardex"));
    setWindowTitle(QStringLiteral("Kardek de Inventario"));
    resize(ui::SizeTw(15000, 10000));

    LabelNombre = new QLabel(QStringLiteral("Nombre del Insumo"), this);
    LabelNombre->setGeometry(ui::RectTw(240, 120, 4000, 300));
    txtNombreInsumo = new TextSearch(this);
    txtNombreInsumo->setObjectName(QStringLiteral("txtNombreInsumo"));
    txtNombreInsumo->setGeometry(ui::RectTw(240, 420, 6000, 600));
    ui::CajaTactil(txtNombreInsumo);
    LabelFecha = new QLabel(QStringLiteral("Fecha Inicial"), this);
    LabelFecha->setGeometry(ui::RectTw(6500, 120, 2000, 300));
    DTPickerFechaInicial = new QDateEdit(this);
    DTPickerFechaInicial->setObjectName(QStringLiteral("DTPickerFechaInicial"));
    DTPickerFechaInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPickerFechaInicial->setCalendarPopup(true);
    DTPickerFechaInicial->setGeometry(ui::RectTw(6500, 420, 1900, 420));
    ButtonKardex = new BtnGeneral(4, QStringLiteral("Mostrar Kardex"), this);
    ButtonKardex->setObjectName(QStringLiteral("ButtonKardex"));
    ButtonKardex->setGeometry(ui::RectTw(8700, 120, 1800, 800));
    // At the window's edge a long unit ends in "…" and shows whole when held.
    lblMedida = new ui::EtiquetaElidida(QStringLiteral("Medida: "), this);
    lblMedida->setObjectName(QStringLiteral("lblMedida"));
    lblMedida->setGeometry(ui::RectTw(10700, 420, 3000, 300));

    FlexGridKardex = new FlexGridReport(this);
    FlexGridKardex->setObjectName(QStringLiteral("FlexGridKardex"));
    FlexGridKardex->setFiltro(true);
    FlexGridKardex->move(ui::PointTw(240, 1080));  // under the boxes, each a finger high

    // The legend belongs to no layout: it floats over the lower right corner of the grid, where
    // Ubicar puts it, and needs its own filled background to cover the rows beneath.
    FrameLeyenda = new QFrame(this);
    FrameLeyenda->setObjectName(QStringLiteral("FrameLeyenda"));
    FrameLeyenda->setFrameShape(QFrame::StyledPanel);
    FrameLeyenda->setAutoFillBackground(true);
    auto* leyenda = new QHBoxLayout(FrameLeyenda);
    Muestra(FrameLeyenda, leyenda, QColor(255, 255, 255), QStringLiteral("Registro Manual"));
    Muestra(FrameLeyenda, leyenda, QColor(192, 255, 192), QStringLiteral("Registro Automatico"));
    Muestra(FrameLeyenda, leyenda, QColor(255, 0, 0), QStringLiteral("Diferencia Calculada"));
    FrameLeyenda->adjustSize();

    btnCerrar = new BtnGeneral(3, QString(), this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnCerrar->resize(ui::SizeTw(1500, 800));

    connect(txtNombreInsumo, &TextSearch::SelectOption, this, &DialogKardex::ElegirInsumo);
    connect(ButtonKardex, &BtnGeneral::Click, this, &DialogKardex::MostrarKardex);
    connect(btnCerrar, &BtnGeneral::Click, this, &QWidget::close);
    // The signal hands over the name by reference and the handler fills it in, so the text is
    // taken from the search box at the moment of the export.
    connect(FlexGridKardex, &FlexGridReport::Exportar, this,
            [this](QString& nombre) { nombre = QStringLiteral("Kardex ") + txtNombreInsumo->Text(); });
}

void DialogKardex::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    // Takes 80 % of the usable screen area and centres it: on 1920 x 1040 the window is 1536 x
    // 832, placed 192 and 104 from the area's corner. Adding r.x() and r.y() keeps it on its own
    // screen when that one does not start at 0.
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        resize(int(r.width() * 0.8), int(r.height() * 0.8));
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    Abrir();
}

// Emptying m_insumo matters as much as emptying the box: otherwise the button would still show the
// supply of the previous opening.
void DialogKardex::Abrir()
{
    modTabla::LimpiarTablasFormulario(this);
    FlexGridKardex->Limpiar();
    txtNombreInsumo->setText(QString());
    lblMedida->setText(QStringLiteral("Medida: "));
    m_insumo = TipoInsumo{};
    DTPickerFechaInicial->setDate(gFechaTrabajo);
    setWindowIcon(QApplication::windowIcon());
    // Each opening starts in the search box, whatever had the focus when it closed ("Salir").
    txtNombreInsumo->TextBuscar->setFocus();
    txtNombreInsumo->CargarRecordSet(DAO_Inventar().listaNombres(false, true));
    txtNombreInsumo->setColumnaFiltro(1);
    txtNombreInsumo->setColumnaFiltro(0);
}

// Expects the code in the first cell and the name in the second; a shorter row is ignored and the
// earlier choice stays. The kardex follows at once, without the button.
void DialogKardex::ElegirInsumo(const QStringList& fila)
{
    if (fila.size() < 2)
        return;
    txtNombreInsumo->setText(fila.at(1));
    m_insumo = DAO_Inventar().getInsumo(fila.at(0), false);
    MostrarKardex();
}

// An empty name in m_insumo stands for no selection. In that case the user is told and sent back
// to the search box, and the grid is left untouched.
void DialogKardex::MostrarKardex()
{
    if (m_insumo.Nombre.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe seleccionar un producto"), ui::vbExclamation, gNombreEstablecimiento);
        txtNombreInsumo->TextBuscar->setFocus();
        return;
    }
    lblMedida->setText(QStringLiteral("Medida: ") + m_insumo.medida);
    FlexGridKardex->Limpiar();
    DAO_Inventar().getKardex(m_insumo, *FlexGridKardex,
                             DTPickerFechaInicial->date().toString(QStringLiteral("dd/MM/yyyy")), false);
}

void DialogKardex::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Ubicar();
}

void DialogKardex::Ubicar()
{
    const int w = width();
    const int h = height();
    // On a narrow screen the measure ends at the window's edge.
    lblMedida->resize(qMin(ui::Px(3000), w - lblMedida->x() - ui::Px(120)), lblMedida->height());
    btnCerrar->move(w - btnCerrar->width() - ui::Px(200), h - btnCerrar->height() - ui::Px(200));
    // The button's top edge is 200 plus its height above the bottom, so taking off 700 leaves a
    // gap of 500 between grid and button.
    const int alto = h - FlexGridKardex->y() - btnCerrar->height() - ui::Px(700);
    FlexGridKardex->resize(qMax(0, w - ui::Px(500)), qMax(0, alto));
    // QRect::right() is x + width - 1, hence the + 1: a grid from 10 with width 100 ends at 109,
    // and a legend 30 wide starts at 80 and ends at 109 too.
    FrameLeyenda->move(FlexGridKardex->geometry().right() - FrameLeyenda->width() + 1,
                       FlexGridKardex->geometry().bottom() - FrameLeyenda->height() + 1);
    FrameLeyenda->raise();
}
