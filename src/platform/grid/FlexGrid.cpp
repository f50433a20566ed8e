/*
 * Keeps a grid of text cells in memory and shows it through four table views: the grid itself for
 * the scrollable cells, and three laid over its margins for the fixed rows, the fixed columns and
 * their corner. They read one model, which stores nothing and asks the grid for texts and formats,
 * and share one painting delegate. Mouse and wheel events over fixed cells are sent on to the
 * grid's viewport, so one handler serves the whole surface. A cell change is stored first and then
 * told to the model, or told once when an open batch ends. Changes to row, column or fixed counts
 * go through actualizarFijas.
 */
#include "FlexGrid.h"

#include "MessageHook.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QRegularExpression>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace {

// What a cell keeps besides its text.
enum RolCelda : int {
    RolFondo = Qt::UserRole + 1,  // quint32 colour value; absent = the grid's
    RolTinta,
    RolFuenteNombre,
    RolFuenteTamano,
    RolNegrita,
    RolCursiva,
    RolSubrayado,
    RolAlineacion,
};
constexpr int kAnchoColumnaDefecto = 65;  // pixels (975 twips)

// Leaves by exception and does not return, so code that follows validarFila can index m_filas
// without a check of its own.
[[noreturn]] void errorFila()
{
    throw vb::Error(30009, QStringLiteral("Invalid Row value"));
}
[[noreturn]] void errorColumna()
{
    throw vb::Error(30010, QStringLiteral("Invalid Col value"));
}

// Any code outside the nine named ones takes the general rule, where the text decides: "12.5" goes
// to the right and "abc" to the left, both centred vertically. The caller must therefore pass the
// text that will really be drawn.
Qt::Alignment alineacionQt(int codigo, const QString& texto)
{
    switch (codigo) {
    case flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case flexAlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case flexAlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case flexAlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case flexAlignCenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case flexAlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case flexAlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case flexAlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default:  // general: numbers to the right, text to the left
        return (vb::IsNumeric(texto) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

// A cell keeps its alignment in a byte: every flexAlign code fits; a value that does not is
// no alignment code, and aligns as the general rule does.
qint8 alineacionGuardada(int alineacion)
{
    // Without the range test a large value would wrap into some other code: 300 cut to a byte is
    // 44.
    return alineacion >= -128 && alineacion <= 127 ? qint8(alineacion) : qint8(flexAlignGeneral);
}

// One button gives one value, as a press or a release needs; a button other than these three gives
// 0.
int botonVB(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The held buttons are added up as bits, so left and right together give 1 + 2 = 3. Moves use this
// form because several buttons can be down at once.
int botonesVB(Qt::MouseButtons b)
{
    int r = 0;
    if (b & Qt::LeftButton)
        r |= 1;
    if (b & Qt::RightButton)
        r |= 2;
    if (b & Qt::MiddleButton)
        r |= 4;
    return r;
}

// The font a cell is drawn in: the grid's, with the cell's own name, size and style.
QFont FuenteCelda(QFont f, const QModelIndex& idx)
{
    // An absent role comes back as an invalid QVariant, so each property the cell did not set
    // stays as the grid's font has it. Painting and TextoRecortado both go through here, which
    // keeps the measured width equal to the drawn one.
    if (const QVariant v = idx.data(RolFuenteNombre); v.isValid())
        f.setFamily(v.toString());
    if (const QVariant v = idx.data(RolFuenteTamano); v.isValid())
        f.setPointSizeF(v.toDouble());
    if (const QVariant v = idx.data(RolNegrita); v.isValid())
        f.setBold(v.toBool());
    if (const QVariant v = idx.data(RolCursiva); v.isValid())
        f.setItalic(v.toBool());
    if (const QVariant v = idx.data(RolSubrayado); v.isValid())
        f.setUnderline(v.toBool());
    return f;
}

// Paints a cell as the grid draws it: its own or the grid's colours, the selection,
// its font and alignment, the grid lines and the focus rectangle.
class DelegadoFlex : public QStyledItemDelegate {
public:
    // The delegate is a child of the grid, so the grid deletes it; the overlaid views only borrow
    // it.
    explicit DelegadoFlex(FlexGrid* grid) : QStyledItemDelegate(grid), m_g(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& idx) const override
    {
        const int r = idx.row();
        const int c = idx.column();
        QStyleOptionViewItem o(opcion);
        initStyleOption(&o, idx);
        // The style would paint its own selection, focus frame and hover over the cell. These
        // states are taken out because the grid tracks its selection and current cell itself and
        // both are drawn below.
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        const bool fija = m_g->EsFija(r, c);
        const QVariant fondoCelda = idx.data(RolFondo);
        const QVariant tintaCelda = idx.data(RolTinta);
        QColor fondo;
        QColor tinta;
        // Highlighting wins over the cell's own colours. Otherwise each colour is looked up on its
        // own, first in the cell and then in the grid's fixed or normal colour, so a cell with
        // only a background still takes the grid's text colour.
        if (m_g->EstaResaltada(r, c)) {
            fondo = ui::ColorVB(m_g->BackColorSel());
            tinta = ui::ColorVB(m_g->ForeColorSel());
        } else {
            fondo = ui::ColorVB(fondoCelda.isValid() ? fondoCelda.toUInt()
                                                     : fija ? m_g->BackColorFixed() : m_g->BackColor());
            tinta = ui::ColorVB(tintaCelda.isValid() ? tintaCelda.toUInt()
                                                     : fija ? m_g->ForeColorFixed() : m_g->ForeColor());
        }
        QFont f = FuenteCelda(m_g->font(), idx);
        if (f.family().compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0) {
            // The symbol font of the tick boxes is not on every desktop: its two boxes are
            // drawn as the Unicode ballot boxes in the grid's own font.
            o.text.replace(QChar(254), QChar(0x2611));
            o.text.replace(QChar(168), QChar(0x2610));
            f.setFamily(m_g->font().family());
        }
        o.font = f;
        o.fontMetrics = QFontMetrics(f);
        // The alignment is sought from the nearest owner outwards: the cell, then the fixed
        // alignment of the column if the cell is fixed and that value is not negative, then the
        // column. A fixed alignment of -1 thus means "as the column".
        int alin = flexAlignGeneral;
        if (const QVariant v = idx.data(RolAlineacion); v.isValid())
            alin = v.toInt();
        else if (fija && m_g->FixedAlignment(c) >= 0)
            alin = m_g->FixedAlignment(c);
        else
            alin = m_g->ColAlignment(c);
        const bool conImagen = o.features & QStyleOptionViewItem::HasDecoration;
        if ((!m_g->WordWrap() || conImagen) && (o.text.contains(QLatin1Char('\n')) || o.text.contains(QLatin1Char('\r')))) {
            // Only the lines that fit the cell's height beside its picture show, as the grid
            // clips what falls below its bottom edge (the "(v)" written two lines under a
            // tick picture stays hidden); the style would otherwise squeeze the text beside
            // the picture and end it in "…".
            int alto = o.rect.height();
            if (conImagen) alto -= o.decorationSize.height();
            // Whole lines are counted by integer division. In a cell 40 pixels high with a picture
            // of 16 and lines of 15, (40 - 16) / 15 leaves 1 line. A picture taller than the cell
            // gives 0 lines and an empty text, and the inner max avoids a division by zero.
            const int caben = std::max(0, alto / std::max(1, o.fontMetrics.lineSpacing()));
            // The two-character break stands first in the pattern so that it counts as one line
            // end; tried after the single ones it would yield an extra empty line.
            static const QRegularExpression saltos(QStringLiteral("\r\n|\n|\r"));
            const QStringList lineas = o.text.split(saltos);
            if (lineas.size() > caben)
                o.text = lineas.mid(0, caben).join(QLatin1Char('\n'));
        }
        // This comes after the text was cut to its visible lines, since the general alignment
        // judges the text that is left.
        o.displayAlignment = alineacionQt(alin, o.text);
        if (m_g->WordWrap())
            o.features |= QStyleOptionViewItem::WrapText;
        else
            o.features &= ~QStyleOptionViewItem::WrapText;
        // A text wider than its cell ends in "…", a wrapped one on its last line that shows
        // (a word longer than the cell on its own line); holding the cell shows it whole.
        o.textElideMode = Qt::ElideRight;
        // Both text colours are set so that the ink is the same whichever of the two the style
        // picks.
        o.palette.setColor(QPalette::Text, tinta);
        o.palette.setColor(QPalette::HighlightedText, tinta);
        // The background is filled just below with the colour worked out above; a brush left here
        // would let the style paint over it.
        o.backgroundBrush = Qt::NoBrush;

        p->save();
        p->fillRect(o.rect, fondo);
        const QWidget* w = o.widget;
        QStyle* estilo = w ? w->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);

        const int lineas = fija ? m_g->GridLinesFixed() : m_g->GridLines();
        const QRect& rc = o.rect;
        if (lineas != flexGridNone) {
            // Two edges are drawn in one colour and the other two in the opposite one. Inset puts
            // the shadow at the top and left, which makes the cell look sunken; the remaining
            // styles put the light there and look raised.
            if (fija && lineas != flexGridFlat) {
                // A raised or sunken edge, as the title cells are drawn.
                const QColor luz(Qt::white);
                const QColor sombra = ui::ColorVB(0x80000010);
                p->setPen(lineas == flexGridInset ? sombra : luz);
                p->drawLine(rc.topLeft(), rc.topRight());
                p->drawLine(rc.topLeft(), rc.bottomLeft());
                p->setPen(lineas == flexGridInset ? luz : sombra);
                p->drawLine(rc.bottomLeft(), rc.bottomRight());
                p->drawLine(rc.topRight(), rc.bottomRight());
            } else {
                // Only the right and bottom edges are drawn, so neighbouring cells share a single
                // line instead of showing a double one.
                p->setPen(ui::ColorVB(fija ? m_g->GridColorFixed() : m_g->GridColor()));
                p->drawLine(rc.topRight(), rc.bottomRight());
                p->drawLine(rc.bottomLeft(), rc.bottomRight());
            }
        }
        // The grid's own focus is asked for, not the view's: the overlaid views never take focus.
        // Fixed cells do not get the rectangle even when Row and Col point at them.
        if (!fija && r == m_g->Row() && c == m_g->Col() && m_g->FocusRect() != 0 && m_g->hasFocus()) {
            QPen pen(tinta);
            pen.setStyle(Qt::DotLine);
            p->setPen(pen);
            // drawRect reaches one pixel beyond the width it is given. For a cell 65 pixels wide
            // the adjusted width is 62 starting at 1, so the dots end at pixel 63 and leave pixel
            // 64 to the grid line.
            p->drawRect(rc.adjusted(1, 1, -2, -2));
        }
        p->restore();
    }

private:
    FlexGrid* m_g;
};

// The fixed cells are shown by small views laid over the margins of the grid; their
// mouse and wheel events are handed to the grid's own cell area, in its coordinates.
// The grid's own headers show nothing: they keep the room of the fixed cells, a thickness
// the grid fixes itself. The view reads a header's size hint for that thickness after
// every change of rows; measuring the texts of a hundred sections each time (what the
// plain header does) is not needed while the thickness is fixed.
class CabeceraFlex : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    QSize sizeHint() const override
    {
        // Equal minimum and maximum are the sign that actualizarFijas has fixed the thickness with
        // setFixedWidth or setFixedHeight. Until then the plain header's measure is used.
        if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
            return QSize(minimumWidth(), defaultSectionSize());
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight())
            return QSize(defaultSectionSize(), minimumHeight());
        return QHeaderView::sizeHint();
    }
};

// Sits as event filter on the viewports of the three overlaid views and repeats their mouse and
// wheel events on the grid's viewport. After the mapping a fixed cell has negative coordinates,
// which is the form CeldaEn expects: 5 pixels down inside a fixed area 20 pixels high becomes y =
// -15.
class ReenvioRaton : public QObject {
public:
    explicit ReenvioRaton(FlexGrid* g) : QObject(g), m_g(g) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPointF p = mapear(w, me->position());
            QMouseEvent copia(me->type(), p, me->scenePosition(), me->globalPosition(), me->button(),
                              me->buttons(), me->modifiers(), me->pointingDevice());
            // sendEvent delivers before it returns, so a copy on the stack is enough.
            QCoreApplication::sendEvent(m_g->viewport(), &copia);
            // Returning true stops the event here; the overlaid view would otherwise handle the
            // same press a second time.
            return true;
        }
        case QEvent::Wheel: {
            auto* we = static_cast<QWheelEvent*>(e);
            const QPointF p = mapear(w, we->position());
            QWheelEvent copia(p, we->globalPosition(), we->pixelDelta(), we->angleDelta(), we->buttons(),
                              we->modifiers(), we->phase(), we->inverted(), we->source(), we->pointingDevice());
            QCoreApplication::sendEvent(m_g->viewport(), &copia);
            return true;
        }
        default: return false;
        }
    }

private:
    QPointF mapear(QWidget* w, const QPointF& p) const
    {
        // The grid is the common ancestor of both widgets, so the point goes up to its coordinates
        // first and then down to its viewport.
        return m_g->viewport()->mapFrom(m_g, w->mapTo(m_g, p));
    }
    FlexGrid* m_g;
};

}  // namespace

// The grid's cells as its views see them. Every change is told by the grid itself,
// which knows whether it is inside a batch.
class FlexGridModelo : public QAbstractTableModel {
public:
    explicit FlexGridModelo(FlexGrid* g) : QAbstractTableModel(g), m_g(g) {}

    // A table has no children, so a valid parent must answer 0 rows; the counts themselves are
    // read from the grid and cannot differ from it.
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : m_g->rowCount(); }
    int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : m_g->columnCount(); }

    QVariant data(const QModelIndex& idx, int rol) const override
    {
        // The index is checked against the grid's present size, because textoCelda and formato
        // index the rows without checks.
        if (!idx.isValid() || idx.row() >= m_g->rowCount() || idx.column() >= m_g->columnCount())
            return {};
        const int r = idx.row(), c = idx.column();
        if (rol == Qt::DisplayRole || rol == Qt::EditRole) {
            const QString& t = m_g->textoCelda(r, c);
            // An empty text is answered as no value at all, the same as a cell that was never
            // written.
            return t.isEmpty() ? QVariant() : QVariant(t);
        }
        const FlexGrid::FormatoCelda* f = m_g->formato(r, c);
        if (!f)
            return {};
        // Turns an unset optional into an invalid QVariant. The delegate relies on that to tell
        // "not set, use the grid's" from a value that was set, such as bold set to false.
        auto valor = [](const auto& opcional) { return opcional ? QVariant::fromValue(*opcional) : QVariant(); };
        switch (rol) {
        case Qt::DecorationRole: return f->imagen();
        case RolFondo: return valor(f->fondo);
        case RolTinta: return valor(f->tinta);
        case RolFuenteNombre: return valor(f->fuenteNombre());
        case RolFuenteTamano: return valor(f->fuenteTamano());
        case RolNegrita: return valor(f->negrita);
        case RolCursiva: return valor(f->cursiva);
        case RolSubrayado: return valor(f->subrayado);
        case RolAlineacion: return valor(f->alineacionCelda());
        default: return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& idx) const override
    {
        // Cells are enabled but neither selectable nor editable for Qt, since selection is kept by
        // the grid in Row, Col, RowSel and ColSel.
        return idx.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // The headers only keep room for the fixed cells, which the views laid over them
    // show: they have no text of their own.
    QVariant headerData(int, Qt::Orientation, int) const override { return {}; }

    // Told for a rectangle with both corners included, so callers must make sure that there is at
    // least one row and one column.
    void cambiado(int r1, int c1, int r2, int c2) { emit dataChanged(index(r1, c1), index(r2, c2)); }
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;

private:
    FlexGrid* m_g;
};

// =================================================================================
// Construction
// =================================================================================
FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent),
      m_backColor(0x80000005),
      m_foreColor(0x80000008),
      m_backColorFixed(0x8000000F),
      m_foreColorFixed(0x80000012),
      m_backColorSel(0x8000000D),
      m_foreColorSel(0x8000000E),
      m_backColorBkg(0x8000000C),
      m_gridColor(0x00C0C0C0),
      m_gridColorFixed(0x00000000)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is off: a second selection held by the view would compete with the one
    // cambiarCelda keeps. The base class is named because the grid has a method of the same name
    // that takes an int.
    QAbstractItemView::setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    // The delegate draws the lines, with different styles for fixed and normal cells, so the view
    // must not add its own.
    setShowGrid(false);
    QTableView::setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setProperty("textoEnteroAlMantener", true);
    // Started by a left press on a cell and stopped by the release or by moving too far. If it
    // runs out, the text under the press point is shown whole when the cell had cut it.
    m_mantener = new QTimer(this);
    m_mantener->setSingleShot(true);
    m_mantener->setInterval(ui::kMantenerMs);
    connect(m_mantener, &QTimer::timeout, this, [this] { mostrarTextoEntero(m_puntoMantener); });
    // The rest of the code writes pixel positions straight into the scroll bars, for example in
    // setTopRow and asegurarVisible. Scrolling per item would make those values count rows
    // instead.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    setAutoScroll(false);
    // Moves must arrive with no button down too, for the MouseMove signal and for the resize
    // cursor near a border.
    viewport()->setMouseTracking(true);
    setItemDelegate(new DelegadoFlex(this));

    // The headers only keep room for the fixed cells: the views laid over them show
    // the cells themselves.
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        auto* h = new CabeceraFlex(o, this);
        h->setSectionsClickable(true);
        if (o == Qt::Horizontal)
            setHorizontalHeader(h);
        else
            setVerticalHeader(h);
    }
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        // Lets a column or row shrink to 0, which is how a program hides one; a larger minimum
        // would keep a strip of it visible.
        h->setMinimumSectionSize(0);
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setHighlightSections(false);
    }
    horizontalHeader()->setDefaultSectionSize(kAnchoColumnaDefecto);

    auto* reenvio = new ReenvioRaton(this);
    // Each pointer is assigned once its view is fully set up, and the corner is the last of the
    // three. A non-null m_vistaEsquina therefore means that all three exist, which
    // updateGeometries, repintar, scrollContentsBy and changeEvent use as their test.
    for (QTableView** v : {&m_vistaFilas, &m_vistaColumnas, &m_vistaEsquina}) {
        auto* vista = new QTableView(this);
        vista->setItemDelegate(itemDelegate());
        vista->horizontalHeader()->hide();
        vista->verticalHeader()->hide();
        // The hidden headers still hold the section sizes of their view, so they need the same
        // minimum and default as the grid's for the columns to line up.
        vista->horizontalHeader()->setMinimumSectionSize(0);
        vista->verticalHeader()->setMinimumSectionSize(0);
        vista->horizontalHeader()->setDefaultSectionSize(kAnchoColumnaDefecto);
        vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        vista->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        vista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        vista->setFrameShape(QFrame::NoFrame);
        vista->setFocusPolicy(Qt::NoFocus);
        vista->setSelectionMode(QAbstractItemView::NoSelection);
        vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        vista->setShowGrid(false);
        vista->setWordWrap(false);
        vista->setTextElideMode(Qt::ElideNone);
        vista->setAutoScroll(false);
        vista->viewport()->setMouseTracking(true);
        vista->viewport()->installEventFilter(reenvio);
        vista->hide();
        *v = vista;
    }

    m_modelo = new FlexGridModelo(this);
    // The rows and the column count are in place before setModel, because the view asks the model
    // for its size at once and the model reads it from here. The per-column lists below must
    // always be as long as m_cols.
    m_filas.resize(2);
    m_cols = 2;
    setModel(m_modelo);
    // In these lists -1 stands for a width or a fixed alignment that was not set, to be replaced
    // by the default width or by the column's alignment.
    m_colWidths = {-1, -1};
    m_colAlign = {flexAlignGeneral, flexAlignGeneral};
    m_fixedAlign = {-1, -1};
    m_colData = {0, 0};
    m_mergeCol = {false, false};

    // Rows inserted by the model get the default height in every view; heights set by
    // the program are kept per row and given back after a reorder.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { actualizarFijas(); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { actualizarFijas(); });
    // Changed texts can change which neighbours are equal, so merged cells are worked out again,
    // once, when control returns to the event loop.
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] {
        if (m_mergeCells != flexMergeNever)
            programarCombinacion();
    });

    // The base colour of the viewport shows where no cell reaches, to the right of the last column
    // and below the last row.
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, ui::ColorVB(m_backColorBkg));
    viewport()->setPalette(pal);
    verticalHeader()->setDefaultSectionSize(altoFilaPorDefecto());
    actualizarFijas();
}

// The views, the model, the delegate, the timer and the event filter are all children of the grid,
// so Qt deletes them with it.
FlexGrid::~FlexGrid() = default;

// =================================================================================
// Cells
// =================================================================================
namespace {
const QString kTextoVacio;
}

const QString& FlexGrid::textoCelda(int r, int c) const
{
    const QList<QString>& textos = textosDe(m_filas[size_t(r)]);
    // A row's list may be shorter than the number of columns; a cell past its end is empty. The
    // answer is a reference, either into the row or to the shared empty text, and must not be kept
    // across a change of that row.
    return c < textos.size() ? textos[c] : kTextoVacio;
}

// Makes the texts of a deferred row the first time they are asked for. The source is then let go,
// so each row asks it at most once per write, and from there on the row is an ordinary one.
const QList<QString>& FlexGrid::textosDe(const FilaFlex& fila) const
{
    if (fila.fuente) {
        QList<QString> textos = fila.fuente->TextosFila(fila.indiceFuente);
        // The texts are cut to the smallest column count the row has had since it was written. A
        // row deferred at 5 columns, narrowed to 3 and widened to 6 gives min(3, 6) = 3 texts,
        // just as if they had been cut on the spot.
        const int corte = std::min(fila.corteFuente, m_cols);
        if (textos.size() > corte)
            textos.resize(corte);
        fila.textos = std::move(textos);
        fila.fuente.reset();
    }
    return fila.textos;
}

QList<QString>& FlexGrid::textosDe(FilaFlex& fila)
{
    // Both as_const calls pick the const overload, which does the work; without them this method
    // would call itself without end.
    std::as_const(*this).textosDe(std::as_const(fila));
    return fila.textos;
}

const FlexGrid::FormatoCelda* FlexGrid::formato(int r, int c) const
{
    const FormatosFila* formatos = m_filas[size_t(r)].formatos.get();
    // A null answer means the cell has no format of its own, either because the row has none or
    // because its list ends before this column.
    return formatos && size_t(c) < formatos->size() ? &(*formatos)[size_t(c)] : nullptr;
}

// Must be called before any write to a row's formats. Rows with equal alignments can share one
// list, and a list with another owner is copied here first, so that colouring a cell in one row
// does not colour the same cell in the rest.
FlexGrid::FormatosFila& FlexGrid::formatosPropios(FilaFlex& fila)
{
    if (!fila.formatos)
        fila.formatos = std::make_shared<FormatosFila>();
    else if (fila.formatos.use_count() > 1)
        fila.formatos = std::make_shared<FormatosFila>(*fila.formatos);
    return *fila.formatos;
}

FlexGrid::FormatoCelda& FlexGrid::formatoCreado(int r, int c)
{
    static_assert(sizeof(FormatoCelda) <= 32, "a row's formats are made at once for all its cells: keep a cell's small");
    FormatosFila& formatos = formatosPropios(m_filas[size_t(r)]);
    // Grows to the full width at once, so formatting the row cell by cell resizes the list only
    // the first time. The resize can move the entries: a reference obtained earlier for the same
    // row is then no longer valid.
    if (size_t(c) >= formatos.size())
        formatos.resize(size_t(std::max(c + 1, m_cols)));
    return formatos[size_t(c)];
}

// A cell changed: its views hear of it now, or at the end of the open batch.
void FlexGrid::celdaCambiada(int r, int c)
{
    if (m_lote == 0)
        m_modelo->cambiado(r, c, r, c);
}

// Empty rows enter at `fila` in one step.
void FlexGrid::insertarFilas(int fila, int n)
{
    if (n <= 0)
        return;
    // Qt requires the announcement before the rows change and the closing call after it; the views
    // work from the count they knew in between. The last index is inclusive, so 3 rows at 5 are
    // announced as 5 to 7.
    m_modelo->beginInsertRows(QModelIndex(), fila, fila + n - 1);
    m_filas.insert(m_filas.begin() + fila, size_t(n), FilaFlex());
    m_modelo->endInsertRows();
}

void FlexGrid::quitarFilas(int fila, int n)
{
    if (n <= 0)
        return;
    // The removal follows the same order as an insertion, with both ends of the range included.
    m_modelo->beginRemoveRows(QModelIndex(), fila, fila + n - 1);
    m_filas.erase(m_filas.begin() + fila, m_filas.begin() + fila + n);
    m_modelo->endRemoveRows();
}

void FlexGrid::IniciarLote()
{
    // Batches nest: only the outermost TerminarLote tells the views. Rows and columns that enter
    // or leave are still announced at once inside a batch, since the views must always know the
    // right counts.
    ++m_lote;
}

void FlexGrid::TerminarLote()
{
    // A call without an open batch does nothing, and an inner one only lowers the count.
    if (m_lote == 0 || --m_lote > 0)
        return;
    // The views learn of every cell written in the batch at once.
    if (rowCount() > 0 && columnCount() > 0)
        m_modelo->cambiado(0, 0, rowCount() - 1, columnCount() - 1);
    repintar();
}

void FlexGrid::validarFila(int r) const
{
    if (r < 0 || r >= rowCount())
        errorFila();
}

void FlexGrid::validarColumna(int c) const
{
    if (c < 0 || c >= columnCount())
        errorColumna();
}

template <typename F>
void FlexGrid::paraCeldasFormato(F&& f)
{
    validarFila(m_row);
    validarColumna(m_col);
    // The format is created if the cell had none, handed to the caller's function, and the change
    // is told cell by cell unless a batch is open.
    auto aplicar = [&](int r, int c) {
        f(formatoCreado(r, c));
        celdaCambiada(r, c);
    };
    // With the repeat fill style the whole selection takes the format. RowSel and ColSel may lie
    // before Row and Col, hence the min and max.
    if (m_fillStyle == flexFillRepeat) {
        const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
        const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
        for (int r = r1; r <= r2 && r < rowCount(); ++r)
            for (int c = c1; c <= c2 && c < columnCount(); ++c)
                aplicar(r, c);
    } else {
        aplicar(m_row, m_col);
    }
    repintar();
}

// =================================================================================
// Layout
// =================================================================================
int FlexGrid::Rows() const
{
    return rowCount();
}

void FlexGrid::setRows(int n)
{
    if (n < 0)
        errorFila();
    if (n == rowCount())
        return;
    // Rows come and go at the end, so the ones that stay keep their texts, formats, heights and
    // data.
    if (n > rowCount())
        insertarFilas(rowCount(), n - rowCount());
    else
        quitarFilas(n, rowCount() - n);
    // Lowered only after the rows have gone. The removal signal has already run actualizarFijas
    // with the old value, which is why that method limits the fixed count to the rows there are.
    if (m_fixedRows > n)
        m_fixedRows = n;
    normalizarTrasCambioDeTamano();
}

int FlexGrid::Cols() const
{
    return columnCount();
}

void FlexGrid::setCols(int n)
{
    if (n < 0)
        errorColumna();
    if (n == columnCount())
        return;
    if (n > m_cols) {
        m_modelo->beginInsertColumns(QModelIndex(), m_cols, n - 1);
        // The count changes between the two announcements, so the model answers the new width only
        // once the views have been warned.
        m_cols = n;
        m_modelo->endInsertColumns();
    } else {
        m_modelo->beginRemoveColumns(QModelIndex(), n, m_cols - 1);
        m_cols = n;
        for (FilaFlex& fila : m_filas) {
            if (fila.fuente)
                fila.corteFuente = std::min(fila.corteFuente, n);
            else if (fila.textos.size() > n)
                fila.textos.resize(n);
            if (fila.formatos && fila.formatos->size() > size_t(n))
                formatosPropios(fila).resize(size_t(n));
        }
        m_modelo->endRemoveColumns();
    }
    // The per-column lists follow m_cols: entries of removed columns are dropped, and new columns
    // start with the default width, general alignment, no fixed alignment, zero data and no
    // merging.
    m_colWidths.resize(n, -1);
    m_colAlign.resize(n, flexAlignGeneral);
    m_fixedAlign.resize(n, -1);
    m_colData.resize(n, 0);
    m_mergeCol.resize(n, false);
    if (m_fixedCols > n)
        m_fixedCols = n;
    // New columns take the default width in every view.
    for (QTableView* v : {static_cast<QTableView*>(this), m_vistaFilas, m_vistaColumnas, m_vistaEsquina})
        for (int c = 0; c < n; ++c)
            v->horizontalHeader()->resizeSection(c, m_colWidths[c] < 0 ? kAnchoColumnaDefecto : ui::Px(m_colWidths[c]));
    normalizarTrasCambioDeTamano();
}

void FlexGrid::setFixedRows(int n)
{
    if (n < 0 || n > rowCount())
        throw vb::Error(30011, QStringLiteral("Invalid FixedRows value"));
    m_fixedRows = n;
    // The current cell is moved to the first row that scrolls when it would end up among the fixed
    // ones. If every row is fixed there is none, and it stays. The fields are set directly, so no
    // cell signals are sent.
    if (m_row < n && n < rowCount())
        m_row = m_rowSel = n;
    actualizarFijas();
    repintar();
}

void FlexGrid::setFixedCols(int n)
{
    if (n < 0 || n > columnCount())
        throw vb::Error(30012, QStringLiteral("Invalid FixedCols value"));
    m_fixedCols = n;
    if (m_col < n && n < columnCount())
        m_col = m_colSel = n;
    actualizarFijas();
    repintar();
}

void FlexGrid::normalizarTrasCambioDeTamano()
{
    const int rows = rowCount();
    const int cols = columnCount();
    // Brings a position back inside the grid: row 9 in a grid cut to 5 rows becomes 4. With no
    // rows the result is 0, which is not a valid row, so validarFila still rejects it. No cell
    // signals are sent for this move.
    auto ajustar = [](int v, int n) { return n <= 0 ? 0 : std::clamp(v, 0, n - 1); };
    m_row = ajustar(m_row, rows);
    m_rowSel = ajustar(m_rowSel, rows);
    m_col = ajustar(m_col, cols);
    m_colSel = ajustar(m_colSel, cols);
    actualizarFijas();
    if (m_mergeCells != flexMergeNever)
        programarCombinacion();
}

int FlexGrid::altoFilaPorDefecto() const
{
    // The font's height plus 3 pixels, or RowHeightMin if that is more. A font 16 pixels high
    // gives 19; a minimum of 300 twips, 20 pixels at the scale where 975 twips are 65, would raise
    // it to 20.
    return std::max(QFontMetrics(font()).height() + 3, ui::Px(m_rowHeightMin));
}

int FlexGrid::altoFijo() const
{
    int h = 0;
    // Bounded by both counts, because it can run while m_fixedRows is still larger than the number
    // of rows left.
    for (int r = 0; r < m_fixedRows && r < rowCount(); ++r)
        h += ui::Px(RowHeight(r));
    return h;
}

int FlexGrid::anchoFijo() const
{
    int w = 0;
    for (int c = 0; c < m_fixedCols && c < columnCount(); ++c)
        w += ui::Px(ColWidth(c));
    return w;
}

// Applies the fixed rows and columns: which cells each view hides, the room kept for
// the fixed cells, and the views laid over that room.
void FlexGrid::actualizarFijas(bool siempre)
{
    // Hiding sections, setting models and fixing header sizes can bring layout calls back into the
    // grid. While the flag is up a nested call returns at once and updateGeometries only notes
    // that it was skipped.
    if (m_sincronizando)
        return;
    m_sincronizando = true;
    const int rows = rowCount();
    const int cols = columnCount();
    const int fr = std::min(m_fixedRows, rows);
    const int fc = std::min(m_fixedCols, cols);
    // Whether anything the cell area's layout reads changes here.
    bool cambio = false;
    auto ocultarFila = [&cambio](QTableView* v, int r, bool si) {
        if (v->isRowHidden(r) != si) {
            v->setRowHidden(r, si);
            cambio = true;
        }
    };
    auto ocultarColumna = [&cambio](QTableView* v, int c, bool si) {
        if (v->isColumnHidden(c) != si) {
            v->setColumnHidden(c, si);
            cambio = true;
        }
    };

    // The cell area shows only the scrollable cells.
    for (int r = 0; r < rows && r <= fr; ++r)
        ocultarFila(this, r, r < fr);
    for (int c = 0; c < cols && c <= fc + 1; ++c)
        ocultarColumna(this, c, c < fc);

    const bool conFilas = fr > 0;
    const bool conColumnas = fc > 0;
    // Ties a view to the model only while it has something to show; a view without a model costs
    // nothing when rows come and go. A new model gives the headers fresh sections, so the sizes
    // must be copied again right after setModel.
    auto enlazar = [this, &cambio](QTableView* v, bool si) {
        if (si && v->model() != model()) {
            v->setModel(model());
            sincronizarVista(v);
            cambio = true;
        } else if (!si && v->model()) {
            v->setModel(nullptr);
            cambio = true;
        }
        if (v->isHidden() == si) {
            v->setVisible(si);
            cambio = true;
        }
    };
    enlazar(m_vistaFilas, conFilas);
    enlazar(m_vistaColumnas, conColumnas);
    enlazar(m_vistaEsquina, conFilas && conColumnas);
    if (conFilas) {
        for (int c = 0; c < cols && c <= fc + 1; ++c)
            ocultarColumna(m_vistaFilas, c, c < fc);
    }
    if (conColumnas) {
        for (int r = 0; r < rows && r <= fr; ++r)
            ocultarFila(m_vistaColumnas, r, r < fr);
    }

    // The rows view needs the total height of the fixed rows and the columns view the total width
    // of the fixed columns; with none of either the header is hidden and leaves no margin.
    const int alto = conFilas ? std::max(altoFijo(), 0) : 0;
    const int ancho = conColumnas ? std::max(anchoFijo(), 0) : 0;
    QHeaderView* arriba = horizontalHeader();
    QHeaderView* izquierda = verticalHeader();
    // Compared before the values are applied, as afterwards nothing would seem to have changed and
    // the layout pass below could be left out.
    if (arriba->isHidden() == (alto > 0) || arriba->minimumHeight() != alto || arriba->maximumHeight() != alto ||
        izquierda->isHidden() == (ancho > 0) || izquierda->minimumWidth() != ancho || izquierda->maximumWidth() != ancho)
        cambio = true;
    arriba->setVisible(alto > 0);
    arriba->setFixedHeight(alto);
    izquierda->setVisible(ancho > 0);
    izquierda->setFixedWidth(ancho);
    m_sincronizando = false;
    // A layout pass that came meanwhile placed no overlaid view: this one does.
    if (siempre || cambio || m_geometriaSaltada) {
        m_geometriaSaltada = false;
        updateGeometries();
    }
    repintar();
}

// Gives a view laid over the fixed cells the sizes of the grid.
void FlexGrid::sincronizarVista(QTableView* v)
{
    // Default first, exceptions after: only rows whose height the program set are visited for
    // resizing. Spans are cleared at the end, and combinarCeldas puts back the merged cells when
    // it next runs.
    v->verticalHeader()->setDefaultSectionSize(altoFilaPorDefecto());
    for (int c = 0; c < columnCount(); ++c)
        v->horizontalHeader()->resizeSection(c, ui::Px(ColWidth(c)));
    for (int r = 0; r < rowCount(); ++r)
        if (m_filas[size_t(r)].alto >= 0)
            v->verticalHeader()->resizeSection(r, ui::Px(RowHeight(r)));
    v->clearSpans();
}

// The default row height changed (font, RowHeightMin): every view, then the rows whose
// height the program set.
void FlexGrid::sincronizarTamanos()
{
    const int defecto = altoFilaPorDefecto();
    QList<QTableView*> vistas = {this};
    for (QTableView* v : {m_vistaFilas, m_vistaColumnas, m_vistaEsquina})
        if (v->model())
            vistas.append(v);
    // A new default size is also given to the sections already there, so it has to come before the
    // loop that restores the heights set by the program.
    for (QTableView* v : vistas)
        v->verticalHeader()->setDefaultSectionSize(defecto);
    for (int r = 0; r < rowCount(); ++r) {
        if (m_filas[size_t(r)].alto >= 0) {
            const int px = ui::Px(RowHeight(r));
            for (QTableView* v : vistas)
                v->verticalHeader()->resizeSection(r, px);
        }
    }
    actualizarFijas();
}

void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    if (!m_vistaEsquina)  // also called while the grid is being built
        return;
    // The fixed counts and header sizes are half changed at this moment. The skipped pass is
    // remembered, and actualizarFijas runs it once everything agrees.
    if (m_sincronizando) {
        m_geometriaSaltada = true;
        return;
    }
    const QRect vp = viewport()->geometry();
    // isVisibleTo answers as if the grid itself were shown, so the layout also comes out right
    // before the grid first appears; isVisible would answer false for everything then.
    const int alto = horizontalHeader()->isVisibleTo(this) ? horizontalHeader()->height() : 0;
    const int ancho = verticalHeader()->isVisibleTo(this) ? verticalHeader()->width() : 0;
    if (m_vistaFilas->isVisibleTo(this)) {
        // The overlaid views surround the viewport. With the viewport at (60, 20), a fixed width
        // of 60 and a fixed height of 20, the rows view starts at (60, 0), the columns view at (0,
        // 20) and the corner at (0, 0).
        m_vistaFilas->setGeometry(vp.left(), vp.top() - alto, vp.width(), alto);
        m_vistaFilas->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
        m_vistaFilas->verticalScrollBar()->setValue(0);
        m_vistaFilas->raise();
    }
    if (m_vistaColumnas->isVisibleTo(this)) {
        m_vistaColumnas->setGeometry(vp.left() - ancho, vp.top(), ancho, vp.height());
        m_vistaColumnas->verticalScrollBar()->setValue(verticalScrollBar()->value());
        m_vistaColumnas->horizontalScrollBar()->setValue(0);
        m_vistaColumnas->raise();
    }
    if (m_vistaEsquina->isVisibleTo(this)) {
        m_vistaEsquina->setGeometry(vp.left() - ancho, vp.top() - alto, ancho, alto);
        m_vistaEsquina->raise();
    }
    // One wheel-free scroll step is one default row.
    verticalScrollBar()->setSingleStep(altoFilaPorDefecto());
    horizontalScrollBar()->setSingleStep(kAnchoColumnaDefecto);
}

void FlexGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    updateGeometries();
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (!m_vistaEsquina)
        return;
    // The fixed rows follow sideways scrolling and the fixed columns follow vertical scrolling;
    // the corner stays still. They are moved before the signal, so a handler finds the four views
    // in line.
    if (m_vistaFilas->isVisibleTo(this))
        m_vistaFilas->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    if (m_vistaColumnas->isVisibleTo(this))
        m_vistaColumnas->verticalScrollBar()->setValue(verticalScrollBar()->value());
    emit Scroll();
}

void FlexGrid::repintar()
{
    // With Redraw off nothing is asked for; setRedraw repaints everything when it is turned on
    // again.
    if (!m_redraw || !m_vistaEsquina)
        return;
    viewport()->update();
    for (QTableView* v : {m_vistaFilas, m_vistaColumnas, m_vistaEsquina})
        if (v->isVisible())
            v->viewport()->update();
}

void FlexGrid::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    // A new font changes the default row height, so the sizes of all views are worked out again.
    // Font events can arrive before the overlaid views exist.
    if (e->type() == QEvent::FontChange && m_vistaEsquina)
        sincronizarTamanos();
}

// =================================================================================
// Current cell and selection
// =================================================================================
void FlexGrid::cambiarCelda(int r, int c, int rowSel, int colSel, bool)
{
    const bool celdaCambia = r != m_row || c != m_col;
    // Both tests are made against the old position, before any signal. A changed current cell
    // counts as a changed selection even when RowSel and ColSel keep their values.
    const bool seleccionCambia = rowSel != m_rowSel || colSel != m_colSel || celdaCambia;
    // LeaveCell goes out while Row and Col still name the old cell, so a handler can store what
    // was edited there. The fields are written after it, so a position set by that handler is
    // overwritten.
    if (celdaCambia)
        emit LeaveCell();
    m_row = r;
    m_col = c;
    m_rowSel = rowSel;
    m_colSel = colSel;
    repintar();
    if (celdaCambia) {
        // EnterCell, RowColChange and SelChange follow in this order, with all four fields already
        // new.
        emit EnterCell();
        emit RowColChange();
    }
    if (seleccionCambia)
        emit SelChange();
}

void FlexGrid::setRow(int r)
{
    validarFila(r);
    // Setting Row collapses the selection to one cell by moving RowSel and ColSel along. To select
    // a range, Row and Col must be set first and RowSel and ColSel afterwards.
    cambiarCelda(r, m_col, r, m_col, false);
}

void FlexGrid::setCol(int c)
{
    validarColumna(c);
    cambiarCelda(m_row, c, m_row, c, false);
}

void FlexGrid::setRowSel(int r)
{
    validarFila(r);
    cambiarCelda(m_row, m_col, r, m_colSel, false);
}

void FlexGrid::setColSel(int c)
{
    validarColumna(c);
    cambiarCelda(m_row, m_col, m_rowSel, c, false);
}

bool FlexGrid::EstaResaltada(int r, int c) const
{
    if (m_highLight == flexHighlightNever)
        return false;
    if (m_highLight == flexHighlightWithFocus && !hasFocus())
        return false;
    if (EsFija(r, c))
        return false;
    const bool enFilas = r >= std::min(m_row, m_rowSel) && r <= std::max(m_row, m_rowSel);
    const bool enColumnas = c >= std::min(m_col, m_colSel) && c <= std::max(m_col, m_colSel);
    // By rows or by columns the current cell is highlighted with the rest. In free mode it is left
    // out, so it keeps its own colours within the selected block and a single selected cell shows
    // no highlight.
    switch (m_selectionMode) {
    case flexSelectionByRow: return enFilas;
    case flexSelectionByColumn: return enColumnas;
    default: return enFilas && enColumnas && !(r == m_row && c == m_col);
    }
}

int FlexGrid::TopRow() const
{
    // With nothing to scroll the last fixed row is answered, or 0 when there are no fixed rows
    // either. Otherwise it is the row at the top pixel of the viewport, even if it is partly
    // scrolled away.
    if (rowCount() <= m_fixedRows)
        return m_fixedRows > 0 ? m_fixedRows - 1 : 0;
    const int r = rowAt(0);
    return r < 0 ? m_fixedRows : r;
}

void FlexGrid::setTopRow(int r)
{
    validarFila(r);
    if (r < m_fixedRows)
        r = m_fixedRows;
    if (r >= rowCount())
        return;
    // The fixed rows are hidden in this view and take no room, so positions count from the first
    // scrollable row. With 2 fixed rows and rows of 20 pixels, row 5 gives 3 * 20 = 60. The scroll
    // bar limits the value, so one of the last rows may not reach the top.
    verticalScrollBar()->setValue(verticalHeader()->sectionPosition(r));
}

int FlexGrid::LeftCol() const
{
    if (columnCount() <= m_fixedCols)
        return m_fixedCols > 0 ? m_fixedCols - 1 : 0;
    const int c = columnAt(0);
    return c < 0 ? m_fixedCols : c;
}

void FlexGrid::setLeftCol(int c)
{
    validarColumna(c);
    if (c < m_fixedCols)
        c = m_fixedCols;
    if (c >= columnCount())
        return;
    horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(c));
}

bool FlexGrid::RowIsVisible(int r) const
{
    validarFila(r);
    if (r < m_fixedRows)
        return true;
    // A row counts as visible when even one pixel of it shows; one of height 0 does not. Fixed
    // rows never scroll away and were answered above.
    const int y = rowViewportPosition(r);
    return rowHeight(r) > 0 && y + rowHeight(r) > 0 && y < viewport()->height();
}

bool FlexGrid::ColIsVisible(int c) const
{
    validarColumna(c);
    if (c < m_fixedCols)
        return true;
    const int x = columnViewportPosition(c);
    return columnWidth(c) > 0 && x + columnWidth(c) > 0 && x < viewport()->width();
}

void FlexGrid::Desplazar(bool vertical, int codigo)
{
    // Only the low 16 bits hold the request, as in the scroll messages of Windows; whatever comes
    // in the high half is ignored.
    const int paso = (codigo & 0xFFFF);
    if (vertical) {
        if (rowCount() <= m_fixedRows)
            return;
        const int arriba = TopRow();
        int visibles = 0;
        // Counts the rows that show, a partly cut last one included. A page then moves one less,
        // so the last row seen becomes the first: a height of 110 and rows of 20 give 6 visible
        // rows and a step of 5.
        for (int r = arriba, y = 0; r < rowCount() && y < viewport()->height(); ++r, ++visibles)
            y += rowHeight(r);
        int destino = arriba;
        switch (paso) {
        case hook::SB_LINEUP: destino = arriba - 1; break;
        case hook::SB_LINEDOWN: destino = arriba + 1; break;
        case hook::SB_PAGEUP: destino = arriba - std::max(1, visibles - 1); break;
        case hook::SB_PAGEDOWN: destino = arriba + std::max(1, visibles - 1); break;
        default: return;
        }
        destino = std::clamp(destino, m_fixedRows, rowCount() - 1);
        verticalScrollBar()->setValue(verticalHeader()->sectionPosition(destino));
    } else {
        if (columnCount() <= m_fixedCols)
            return;
        const int izquierda = LeftCol();
        int destino = izquierda;
        // Sideways, a page and a line both move by one column.
        switch (paso) {
        case hook::SB_LINEUP:
        case hook::SB_PAGEUP: destino = izquierda - 1; break;
        case hook::SB_LINEDOWN:
        case hook::SB_PAGEDOWN: destino = izquierda + 1; break;
        default: return;
        }
        destino = std::clamp(destino, m_fixedCols, columnCount() - 1);
        horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(destino));
    }
}

void FlexGrid::asegurarVisible(int r, int c)
{
    if (r >= m_fixedRows && r < rowCount()) {
        const int y = rowViewportPosition(r);
        const int h = rowHeight(r);
        // Scrolls by just what is missing. A row at y = -12 moves the bar back 12; one at 90 with
        // height 20 in a viewport of 100 moves it on by 90 + 20 - 100 = 10. Rows that already fit
        // leave the bar alone, and fixed ones are not considered.
        if (y < 0)
            verticalScrollBar()->setValue(verticalScrollBar()->value() + y);
        else if (y + h > viewport()->height())
            verticalScrollBar()->setValue(verticalScrollBar()->value() + y + h - viewport()->height());
    }
    if (c >= m_fixedCols && c < columnCount()) {
        const int x = columnViewportPosition(c);
        const int w = columnWidth(c);
        if (x < 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x);
        else if (x + w > viewport()->width())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x + w - viewport()->width());
    }
}

// =================================================================================
// Texts
// =================================================================================
QString FlexGrid::TextMatrix(int r, int c) const
{
    validarFila(r);
    validarColumna(c);
    return textoCelda(r, c);
}

void FlexGrid::setTextMatrix(int r, int c, const QString& texto)
{
    validarFila(r);
    validarColumna(c);
    QList<QString>& textos = textosDe(m_filas[size_t(r)]);
    // An empty text for a cell past the end of the list changes nothing, so the list is not made
    // longer for it. An unchanged text is also dropped, which spares the views a signal.
    if (c >= textos.size()) {
        if (texto.isEmpty())
            return;
        textos.resize(m_cols);  // the row's cells at once: a row is usually filled whole
    } else if (std::as_const(textos)[c] == texto) {  // reading does not unshare the row
        return;
    }
    textos[c] = texto;
    celdaCambiada(r, c);
}

QString FlexGrid::Text() const
{
    return TextMatrix(m_row, m_col);
}

void FlexGrid::setText(const QString& texto)
{
    validarFila(m_row);
    validarColumna(m_col);
    // With the repeat fill style every cell between Row, Col and RowSel, ColSel takes the text,
    // each through setTextMatrix with its own checks.
    if (m_fillStyle == flexFillRepeat) {
        const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
        const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                setTextMatrix(r, c, texto);
    } else {
        setTextMatrix(m_row, m_col, texto);
    }
}

QString FlexGrid::TextArray(int indice) const
{
    if (columnCount() == 0)
        errorColumna();
    // The index runs along the rows: with 5 columns, 12 is row 2, column 2. An index of -1 divides
    // into row 0 and column -1, so the checks in TextMatrix reject it. No columns would mean a
    // division by zero, hence the test above.
    return TextMatrix(indice / columnCount(), indice % columnCount());
}

void FlexGrid::setTextArray(int indice, const QString& texto)
{
    if (columnCount() == 0)
        errorColumna();
    setTextMatrix(indice / columnCount(), indice % columnCount(), texto);
}

QString FlexGrid::Clip() const
{
    // The selected block is written with tabs between cells and a carriage return between rows,
    // with nothing after the last; setClip reads the same form back.
    const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    QStringList filas;
    for (int r = r1; r <= r2 && r < rowCount(); ++r) {
        QStringList celdas;
        for (int c = c1; c <= c2 && c < columnCount(); ++c)
            celdas.append(TextMatrix(r, c));
        filas.append(celdas.join(QLatin1Char('\t')));
    }
    return filas.join(QLatin1Char('\r'));
}

void FlexGrid::setClip(const QString& texto)
{
    const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    const QStringList filas = texto.split(QLatin1Char('\r'));
    // The text is laid over the selection from its top left corner. What goes beyond the selection
    // is dropped, and cells for which the text has nothing are left as they are. An empty text
    // still splits into one empty cell, so it clears the first one.
    for (int i = 0; i < filas.size() && r1 + i <= r2 && r1 + i < rowCount(); ++i) {
        const QStringList celdas = filas[i].split(QLatin1Char('\t'));
        for (int j = 0; j < celdas.size() && c1 + j <= c2 && c1 + j < columnCount(); ++j)
            setTextMatrix(r1 + i, c1 + j, celdas[j]);
    }
}

void FlexGrid::AddItem(const QString& item, int indice)
{
    // A negative index adds at the end, and an index equal to the row count does the same. Missing
    // texts read as empty and surplus ones are cut. Row and RowSel keep their numbers, even when
    // the new row enters above them.
    const int fila = indice < 0 ? rowCount() : indice;
    if (fila > rowCount())
        errorFila();
    // The row enters with its texts: one insertion, then one change for the row.
    FilaFlex nueva;
    nueva.textos = item.split(QLatin1Char('\t'));
    if (nueva.textos.size() > m_cols)
        nueva.textos.resize(m_cols);
    // The insertion is announced even in a batch; only the change signal after it waits for the
    // end. The fixed cells are applied by the handler connected to rowsInserted.
    m_modelo->beginInsertRows(QModelIndex(), fila, fila);
    m_filas.insert(m_filas.begin() + fila, std::move(nueva));
    m_modelo->endInsertRows();
    if (m_lote == 0 && m_cols > 0)
        m_modelo->cambiado(fila, 0, fila, m_cols - 1);
}

void FlexGrid::AgregarFilas(const QStringList& items)
{
    QList<QStringList> filas;
    filas.reserve(items.size());
    for (const QString& item : items)
        filas.append(item.split(QLatin1Char('\t')));
    AgregarFilasCeldas(filas);
}

void FlexGrid::AgregarFilasCeldas(const QList<QStringList>& filas)
{
    if (filas.isEmpty())
        return;
    const int primera = rowCount();
    // The rows enter whole, and the views hear of them once.
    std::vector<FilaFlex> nuevas(size_t(filas.size()));
    // The rows are prepared apart and then moved in, so the grid is never seen with rows that
    // still lack their texts.
    for (int i = 0; i < filas.size(); ++i) {
        QList<QString>& textos = nuevas[size_t(i)].textos;
        textos = filas[i];
        if (textos.size() > m_cols)
            textos.resize(m_cols);
    }
    m_modelo->beginInsertRows(QModelIndex(), primera, primera + int(filas.size()) - 1);
    m_filas.insert(m_filas.end(), std::make_move_iterator(nuevas.begin()), std::make_move_iterator(nuevas.end()));
    m_modelo->endInsertRows();
    // Rows were only added: the current cell and the selection stay where they are, and
    // the fixed cells were applied, and the cell area laid out, as the rows came in.
    actualizarFijas(false);
    if (m_mergeCells != flexMergeNever)
        programarCombinacion();
    if (m_lote == 0 && m_cols > 0)
        m_modelo->cambiado(primera, 0, rowCount() - 1, m_cols - 1);
    repintar();
}

void FlexGrid::CopiarTextosFila(int r, const FlexGrid& origen, int filaOrigen)
{
    validarFila(r);
    origen.validarFila(filaOrigen);
    FilaFlex& fila = m_filas[size_t(r)];
    const FilaFlex& deOrigen = origen.m_filas[size_t(filaOrigen)];
    // Only the texts are taken over; formats, height and row data of the target stay. A row still
    // deferred is copied without making its texts, and the shared pointer keeps the source alive
    // while a row needs it.
    if (deOrigen.fuente) {
        // Not made yet: this row makes them from the same source, cut to its own columns.
        fila.textos = QList<QString>();
        fila.fuente = deOrigen.fuente;
        fila.indiceFuente = deOrigen.indiceFuente;
        // The smaller of both limits holds, so columns already cut from the origin do not come
        // back here and none go past this grid's width.
        fila.corteFuente = std::min(deOrigen.corteFuente, m_cols);
    } else {
        fila.fuente.reset();
        fila.textos = deOrigen.textos;
        if (fila.textos.size() > m_cols)
            fila.textos.resize(m_cols);
    }
    if (m_lote == 0 && m_cols > 0)
        m_modelo->cambiado(r, 0, r, m_cols - 1);
}

void FlexGrid::EscribirFila(int r, QList<QString> textos, std::span<const qint8> alineaciones)
{
    validarFila(r);
    // Both lists are cut to the grid's columns first, because ponerAlineacionesFila creates a cell
    // for each entry and does not check the width. Shorter lists are fine: the missing texts read
    // as empty.
    if (alineaciones.size() > size_t(m_cols))
        alineaciones = alineaciones.first(size_t(m_cols));
    if (textos.size() > m_cols)
        textos.resize(m_cols);
    FilaFlex& fila = m_filas[size_t(r)];
    // A source left from an earlier deferred write would replace the new texts at the next read,
    // so it has to go.
    fila.fuente.reset();
    fila.textos = std::move(textos);
    ponerAlineacionesFila(r, alineaciones);
}

void FlexGrid::EscribirFilaDiferida(int r, std::shared_ptr<const FuenteTextos> fuente, int indice,
                                    std::span<const qint8> alineaciones)
{
    validarFila(r);
    if (alineaciones.size() > size_t(m_cols))
        alineaciones = alineaciones.first(size_t(m_cols));
    FilaFlex& fila = m_filas[size_t(r)];
    // Nothing is read from the source now. Its texts are asked for by index when the row is first
    // read, so the source must still answer for that index then. The old texts are dropped at
    // once.
    fila.textos = QList<QString>();
    fila.fuente = std::move(fuente);
    fila.indiceFuente = indice;
    fila.corteFuente = m_cols;
    ponerAlineacionesFila(r, alineaciones);
}

// The cells of row r whose entry is not negative take that alignment (the list is no
// longer than the columns); the views hear of the row.
void FlexGrid::ponerAlineacionesFila(int r, std::span<const qint8> alineaciones)
{
    FilaFlex& fila = m_filas[size_t(r)];
    // Does the row above hold exactly these alignments and no other format?
    auto soloEstasAlineaciones = [&](const FormatosFila& f) {
        if (f.size() < alineaciones.size())
            return false;
        for (size_t c = 0; c < f.size(); ++c) {
            const FormatoCelda& x = f[c];
            // A negative entry, or none at all, matches only a cell without alignment. The list 1,
            // -1, 7 fits a row above that holds 1, nothing, 7 and nothing in whatever cells
            // follow.
            const std::optional<qint8> a =
                c < alineaciones.size() && alineaciones[c] >= 0 ? std::optional<qint8>(alineaciones[c]) : std::nullopt;
            if (x.alineacion != a || x.fondo || x.tinta || x.negrita || x.cursiva || x.subrayado || x.raro)
                return false;
        }
        return true;
    };
    const bool alinea = std::any_of(alineaciones.begin(), alineaciones.end(), [](qint8 a) { return a >= 0; });
    // Rows filled one after another usually repeat the same alignments, so the row can point to
    // the list of the one above instead of building its own. A row that already has formats is not
    // switched over, since it would lose them. formatosPropios separates the two at the first
    // write.
    if (alinea && !fila.formatos && r > 0 && m_filas[size_t(r - 1)].formatos &&
        soloEstasAlineaciones(*m_filas[size_t(r - 1)].formatos)) {
        fila.formatos = m_filas[size_t(r - 1)].formatos;
    } else if (alinea) {
        // Entries below zero are passed over, so an alignment the cell had before is kept there.
        for (size_t c = 0; c < alineaciones.size(); ++c)
            if (alineaciones[c] >= 0)
                formatoCreado(r, int(c)).alineacion = alineaciones[c];
    }
    if (m_lote == 0 && m_cols > 0)
        m_modelo->cambiado(r, 0, r, m_cols - 1);
    repintar();
}

void FlexGrid::setAlineacionCelda(int r, int c, int alineacion)
{
    validarFila(r);
    validarColumna(c);
    formatoCreado(r, c).alineacion = alineacionGuardada(alineacion);
    celdaCambiada(r, c);
    repintar();
}

void FlexGrid::setColorFondoCelda(int r, int c, quint32 color)
{
    validarFila(r);
    validarColumna(c);
    FormatoCelda& f = formatoCreado(r, c);
    // A colour of 0 removes the cell's own background and the grid's shows again. Black written as
    // 0 can therefore not be stored as a cell colour.
    if (color == 0)
        f.fondo.reset();
    else
        f.fondo = color;
    celdaCambiada(r, c);
    repintar();
}

void FlexGrid::setImagenCelda(int r, int c, const QPixmap& imagen)
{
    validarFila(r);
    validarColumna(c);
    // A null picture is stored as an invalid value, so the delegate sees no decoration and leaves
    // no room for one.
    formatoCreado(r, c).raroCreado().imagen = imagen.isNull() ? QVariant() : QVariant(imagen);
    celdaCambiada(r, c);
    repintar();
}

void FlexGrid::setIconoCelda(int r, int c, const QIcon& icono)
{
    validarFila(r);
    validarColumna(c);
    formatoCreado(r, c).raroCreado().imagen = icono.isNull() ? QVariant() : QVariant(icono);
    celdaCambiada(r, c);
    repintar();
}

QVariant FlexGrid::ImagenCelda(int r, int c) const
{
    validarFila(r);
    validarColumna(c);
    const FormatoCelda* f = formato(r, c);
    return f ? f->imagen() : QVariant();
}

void FlexGrid::RemoveItem(int indice)
{
    validarFila(indice);
    // At least one scrollable row has to remain, so with 1 fixed row and 2 rows in all, removing
    // row 1 raises the error. Fixed rows are not held to this rule.
    if (indice >= m_fixedRows && rowCount() - m_fixedRows <= 1)
        throw vb::Error(30015, QStringLiteral("Cannot remove last non-fixed row"));
    quitarFilas(indice, 1);
    normalizarTrasCambioDeTamano();
}

void FlexGrid::Clear()
{
    // Texts and formats go, while the number of rows, their heights, data and merge marks, and the
    // settings of the columns all stay.
    for (FilaFlex& fila : m_filas) {
        fila.textos.clear();
        fila.fuente.reset();
        fila.formatos.reset();
    }
    if (m_lote == 0 && rowCount() > 0 && columnCount() > 0)
        m_modelo->cambiado(0, 0, rowCount() - 1, columnCount() - 1);
    repintar();
}

void FlexGrid::Refresh()
{
    if (m_mergeCells != flexMergeNever)
        combinarCeldas();
    repintar();
}

// =================================================================================
// Sizes and positions
// =================================================================================
int FlexGrid::ColWidth(int c) const
{
    validarColumna(c);
    const int w = m_colWidths[c];
    // An unset width is answered as the default in twips, so callers never see the -1 kept inside.
    return w < 0 ? ui::Tw(kAnchoColumnaDefecto) : w;
}

void FlexGrid::setColWidth(int c, int twips)
{
    // Column -1 stands for all of them, each set in turn.
    if (c == -1) {
        for (int k = 0; k < columnCount(); ++k)
            setColWidth(k, twips);
        return;
    }
    validarColumna(c);
    // Any negative width becomes -1, which brings back the default: -300 is kept as -1. A width of
    // 0 is kept and hides the column.
    m_colWidths[c] = std::max(twips, -1);
    const int px = ui::Px(ColWidth(c));
    for (QTableView* v : {static_cast<QTableView*>(this), m_vistaFilas, m_vistaColumnas, m_vistaEsquina})
        v->horizontalHeader()->resizeSection(c, px);
    // The width of the fixed columns is the width of the left margin, so the layout has to follow.
    // A scrollable column does not affect it.
    if (c < m_fixedCols)
        actualizarFijas();
}

int FlexGrid::RowHeight(int r) const
{
    validarFila(r);
    if (const int alto = m_filas[size_t(r)].alto; alto >= 0) {
        // Zero hides the row and is answered before the minimum is applied; otherwise RowHeightMin
        // would show it again. With a minimum of 300, a height of 200 is answered as 300 while the
        // stored value stays 200.
        if (alto == 0)
            return 0;
        return std::max(alto, m_rowHeightMin);
    }
    return ui::Tw(altoFilaPorDefecto());
}

void FlexGrid::setRowHeight(int r, int twips)
{
    if (r == -1) {
        for (int k = 0; k < rowCount(); ++k)
            setRowHeight(k, twips);
        return;
    }
    validarFila(r);
    // The height is kept with the row itself, so it goes along when setSort moves the row. Any
    // negative value returns the row to the default height.
    m_filas[size_t(r)].alto = std::max(twips, -1);
    const int px = ui::Px(RowHeight(r));
    for (QTableView* v : {static_cast<QTableView*>(this), m_vistaFilas, m_vistaColumnas, m_vistaEsquina})
        if (v == this || v->model())
            v->verticalHeader()->resizeSection(r, px);
    if (r < m_fixedRows)
        actualizarFijas();
}

void FlexGrid::setRowHeightMin(int twips)
{
    m_rowHeightMin = std::max(twips, 0);
    // The minimum enters both the default height and the answer of RowHeight, so every view is
    // sized again.
    sincronizarTamanos();
}

int FlexGrid::ColPos(int c) const
{
    return ui::Tw(RectanguloCelda(0 < rowCount() ? 0 : 0, c).x());
}

int FlexGrid::RowPos(int r) const
{
    return ui::Tw(RectanguloCelda(r, 0 < columnCount() ? 0 : 0).y());
}

QRect FlexGrid::RectanguloCelda(int r, int c) const
{
    // Gives the cell in the grid's own coordinates, not the viewport's. Each axis is worked out
    // alone and stays 0 when its index is out of range, so no error is raised here.
    int x = 0, w = 0, y = 0, h = 0;
    if (c >= 0 && c < columnCount()) {
        if (c < m_fixedCols) {
            // A fixed column is found by adding widths from the left edge of the margin. With the
            // viewport at 60 and fixed columns of 25 and 35 pixels, column 1 lies at 60 - 60 + 25
            // = 25. A scrollable one is placed by the view and so moves with the scrolling.
            x = viewport()->x() - (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
            for (int k = 0; k < c; ++k)
                x += ui::Px(ColWidth(k));
        } else {
            x = viewport()->x() + columnViewportPosition(c);
        }
        w = ui::Px(ColWidth(c));
    }
    if (r >= 0 && r < rowCount()) {
        if (r < m_fixedRows) {
            y = viewport()->y() - (horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0);
            for (int k = 0; k < r; ++k)
                y += ui::Px(RowHeight(k));
        } else {
            y = viewport()->y() + rowViewportPosition(r);
        }
        h = ui::Px(RowHeight(r));
    }
    return QRect(x, y, w, h);
}

bool FlexGrid::CeldaEn(const QPoint& p, int& r, int& c) const
{
    // The point is in viewport coordinates, where the fixed cells are negative. Row and column are
    // sought independently and -1 marks the one not found, so r can be valid even when the answer
    // is false; the resize tests depend on that.
    r = -1;
    c = -1;
    // Rows: the fixed ones above the cell area, then the scrollable ones.
    if (p.y() < 0) {
        // The search starts at the top of the margin. With two fixed rows of 20 pixels it covers
        // -40 to -21 for row 0 and -20 to -1 for row 1, so y = -15 falls in row 1.
        int y = -(horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0);
        for (int k = 0; k < m_fixedRows && k < rowCount(); ++k) {
            const int h = ui::Px(RowHeight(k));
            if (p.y() >= y && p.y() < y + h) {
                r = k;
                break;
            }
            y += h;
        }
    } else {
        r = rowAt(p.y());
    }
    if (p.x() < 0) {
        int x = -(verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
        for (int k = 0; k < m_fixedCols && k < columnCount(); ++k) {
            const int w = ui::Px(ColWidth(k));
            if (p.x() >= x && p.x() < x + w) {
                c = k;
                break;
            }
            x += w;
        }
    } else {
        c = columnAt(p.x());
    }
    return r >= 0 && c >= 0;
}

int FlexGrid::CellLeft() const
{
    return ui::Tw(RectanguloCelda(m_row, m_col).x());
}

int FlexGrid::CellTop() const
{
    return ui::Tw(RectanguloCelda(m_row, m_col).y());
}

int FlexGrid::CellWidth() const
{
    validarColumna(m_col);
    return ColWidth(m_col);
}

int FlexGrid::CellHeight() const
{
    validarFila(m_row);
    return RowHeight(m_row);
}

// =================================================================================
// Look
// =================================================================================
void FlexGrid::setBackColor(quint32 color)
{
    m_backColor = color;
    repintar();
}
void FlexGrid::setForeColor(quint32 color)
{
    m_foreColor = color;
    repintar();
}
void FlexGrid::setBackColorFixed(quint32 color)
{
    m_backColorFixed = color;
    repintar();
}
void FlexGrid::setForeColorFixed(quint32 color)
{
    m_foreColorFixed = color;
    repintar();
}
void FlexGrid::setBackColorSel(quint32 color)
{
    m_backColorSel = color;
    repintar();
}
void FlexGrid::setForeColorSel(quint32 color)
{
    m_foreColorSel = color;
    repintar();
}
void FlexGrid::setBackColorBkg(quint32 color)
{
    m_backColorBkg = color;
    // The area without cells is painted by the viewport from its palette, so the colour has to be
    // put there as well as in the field.
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, ui::ColorVB(color));
    viewport()->setPalette(pal);
    repintar();
}
void FlexGrid::setGridColor(quint32 color)
{
    m_gridColor = color;
    repintar();
}
void FlexGrid::setGridColorFixed(quint32 color)
{
    m_gridColorFixed = color;
    repintar();
}
void FlexGrid::setGridLines(int estilo)
{
    m_gridLines = estilo;
    repintar();
}
void FlexGrid::setGridLinesFixed(int estilo)
{
    m_gridLinesFixed = estilo;
    repintar();
}
void FlexGrid::setSelectionMode(int modo)
{
    m_selectionMode = modo;
    repintar();
}
void FlexGrid::setAllowUserResizing(int modo)
{
    m_allowUserResizing = modo;
}
void FlexGrid::setHighLight(int modo)
{
    m_highLight = modo;
    repintar();
}
void FlexGrid::setFocusRect(int modo)
{
    m_focusRect = modo;
    repintar();
}

void FlexGrid::setScrollBars(int modo)
{
    m_scrollBars = modo;
    // The mode is read as two bits, one per direction. A direction not allowed loses its bar,
    // while one allowed shows it only when the cells do not fit.
    setHorizontalScrollBarPolicy((modo & flexScrollBarHorizontal) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((modo & flexScrollBarVertical) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setWordWrap(bool si)
{
    // The overlaid views must wrap like the grid, or the same text would break differently in
    // fixed and normal cells. The base class is named because this method hides the one it calls.
    QTableView::setWordWrap(si);
    for (QTableView* v : {m_vistaFilas, m_vistaColumnas, m_vistaEsquina})
        v->setWordWrap(si);
    repintar();
}

void FlexGrid::setRedraw(bool si)
{
    if (si == m_redraw)
        return;
    m_redraw = si;
    setUpdatesEnabled(si);
    if (si) {
        // Texts may have changed while drawing was off, so merged cells are settled first and then
        // everything is painted once.
        if (m_mergeCells != flexMergeNever)
            combinarCeldas();
        repintar();
    }
}

int FlexGrid::ColAlignment(int c) const
{
    validarColumna(c);
    return m_colAlign[c];
}

void FlexGrid::setColAlignment(int c, int alineacion)
{
    if (c == -1) {
        for (int k = 0; k < columnCount(); ++k)
            m_colAlign[k] = alineacion;
    } else {
        validarColumna(c);
        m_colAlign[c] = alineacion;
    }
    repintar();
}

int FlexGrid::FixedAlignment(int c) const
{
    validarColumna(c);
    return m_fixedAlign[c];
}

void FlexGrid::setFixedAlignment(int c, int alineacion)
{
    validarColumna(c);
    m_fixedAlign[c] = alineacion;
    repintar();
}

void FlexGrid::setMergeCells(int modo)
{
    m_mergeCells = modo;
    // Spans are rebuilt at once here, while setMergeRow and setMergeCol leave it to the event
    // loop, so marking many rows in a loop costs one pass. With merging off the call only removes
    // the spans.
    combinarCeldas();
    repintar();
}

bool FlexGrid::MergeRow(int r) const
{
    validarFila(r);
    return m_filas[size_t(r)].combinar;
}

void FlexGrid::setMergeRow(int r, bool si)
{
    validarFila(r);
    m_filas[size_t(r)].combinar = si;
    programarCombinacion();
}

bool FlexGrid::MergeCol(int c) const
{
    validarColumna(c);
    return m_mergeCol[c];
}

void FlexGrid::setMergeCol(int c, bool si)
{
    validarColumna(c);
    m_mergeCol[c] = si;
    programarCombinacion();
}

void FlexGrid::programarCombinacion()
{
    // One pass is queued however many changes arrive before the event loop runs. If combinarCeldas
    // is called directly in the meantime it lowers the flag, and the queued call then finds
    // nothing to do.
    if (m_combinacionPendiente)
        return;
    m_combinacionPendiente = true;
    QTimer::singleShot(0, this, [this] {
        if (m_combinacionPendiente)
            combinarCeldas();
    });
}

// Neighbouring cells with the same text in a merging row (or column) show as one.
void FlexGrid::combinarCeldas()
{
    m_combinacionPendiente = false;
    QList<QTableView*> vistas = {this};
    for (QTableView* v : {m_vistaFilas, m_vistaColumnas, m_vistaEsquina})
        if (v->model())
            vistas.append(v);
    // Old spans go first, since cells that were merged may no longer hold equal texts.
    for (QTableView* v : vistas)
        v->clearSpans();
    if (m_mergeCells == flexMergeNever)
        return;
    const int rows = rowCount();
    const int cols = columnCount();
    auto texto = [this](int r, int c) -> const QString& { return textoCelda(r, c); };
    auto aplicar = [&](int r, int c, int nf, int nc) {
        for (QTableView* v : vistas)
            v->setSpan(r, c, nf, nc);
    };
    // Marks the cells already taken by a merge along a row, because two spans must not overlap in
    // a table view. It is filled only when such a merge turns up, so grids without one do not pay
    // for it.
    QVector<QVector<bool>> ocupada;
    for (int r = 0; r < rows; ++r) {
        if (!MergeRow(r))
            continue;
        int c = 0;
        while (c < cols) {
            const QString t = texto(r, c);
            int fin = c + 1;
            // A merge never crosses from the fixed columns into the scrollable ones.
            while (fin < cols && !t.isEmpty() && texto(r, fin) == t && (fin < m_fixedCols) == (c < m_fixedCols))
                ++fin;
            // Texts A, A, B in a merging row give one span of 2 columns from the first, and the
            // search goes on at B. An empty text does not merge, so blank cells stay apart.
            if (fin - c > 1) {
                aplicar(r, c, 1, fin - c);
                if (ocupada.isEmpty())
                    ocupada.resize(rows);
                ocupada[r].resize(cols, false);
                for (int k = c; k < fin; ++k)
                    ocupada[r][k] = true;
            }
            c = fin;
        }
    }
    auto libre = [&](int r, int c) {
        return ocupada.isEmpty() || ocupada[r].isEmpty() || !ocupada[r][c];
    };
    // Columns come second and use only cells no row merge has taken, so rows win where both would
    // apply. The fixed rows and the scrollable ones are kept apart here too. Every row is read for
    // a merging column, which also makes the texts of deferred rows.
    for (int c = 0; c < cols; ++c) {
        if (!m_mergeCol[c])
            continue;
        int r = 0;
        while (r < rows) {
            const QString t = texto(r, c);
            int fin = r + 1;
            while (fin < rows && !t.isEmpty() && libre(r, c) && libre(fin, c) && texto(fin, c) == t
                   && (fin < m_fixedRows) == (r < m_fixedRows))
                ++fin;
            if (fin - r > 1)
                aplicar(r, c, fin - r, 1);
            r = fin;
        }
    }
}

QString FlexGrid::FontName() const
{
    return font().family();
}

void FlexGrid::setFontName(const QString& nombre)
{
    QFont f = font();
    f.setFamily(nombre);
    // setFont raises a font change event, and changeEvent answers it by sizing the rows again; the
    // other font setters rely on the same path.
    setFont(f);
}

double FlexGrid::FontSize() const
{
    return font().pointSizeF();
}

void FlexGrid::setFontSize(double puntos)
{
    QFont f = font();
    f.setPointSizeF(puntos);
    setFont(f);
}

bool FlexGrid::FontBold() const
{
    return font().bold();
}

void FlexGrid::setFontBold(bool si)
{
    QFont f = font();
    f.setBold(si);
    setFont(f);
}

void FlexGrid::setGridFont(const QFont& fuente)
{
    setFont(fuente);
}

qint32 FlexGrid::RowData(int r) const
{
    validarFila(r);
    return m_filas[size_t(r)].dato;
}

void FlexGrid::setRowData(int r, qint32 valor)
{
    validarFila(r);
    m_filas[size_t(r)].dato = valor;
}

qint32 FlexGrid::ColData(int c) const
{
    validarColumna(c);
    return m_colData[c];
}

void FlexGrid::setColData(int c, qint32 valor)
{
    validarColumna(c);
    m_colData[c] = valor;
}

// =================================================================================
// The current cell's format
// =================================================================================
quint32 FlexGrid::CellBackColor() const
{
    validarFila(m_row);
    validarColumna(m_col);
    const FormatoCelda* f = formato(m_row, m_col);
    // 0 means that the cell has no background of its own, matching the value that removes it in
    // setCellBackColor.
    return f && f->fondo ? *f->fondo : 0;
}

void FlexGrid::setCellBackColor(quint32 color)
{
    paraCeldasFormato([color](FormatoCelda& f) {
        // The colour 0 clears the entry in every cell the call reaches, so they follow the grid's
        // background from then on.
        if (color == 0)
            f.fondo.reset();
        else
            f.fondo = color;
    });
}

quint32 FlexGrid::CellForeColor() const
{
    validarFila(m_row);
    validarColumna(m_col);
    const FormatoCelda* f = formato(m_row, m_col);
    return f && f->tinta ? *f->tinta : 0;
}

void FlexGrid::setCellForeColor(quint32 color)
{
    paraCeldasFormato([color](FormatoCelda& f) {
        if (color == 0)
            f.tinta.reset();
        else
            f.tinta = color;
    });
}

QString FlexGrid::CellFontName() const
{
    validarFila(m_row);
    validarColumna(m_col);
    const FormatoCelda* f = formato(m_row, m_col);
    // The cell answers with the grid's font when it has no name of its own, so the caller always
    // gets the name used as a starting point for drawing.
    return f && f->fuenteNombre() ? *f->fuenteNombre() : FontName();
}

void FlexGrid::setCellFontName(const QString& nombre)
{
    paraCeldasFormato([&nombre](FormatoCelda& f) { f.raroCreado().fuenteNombre = nombre; });
}

double FlexGrid::CellFontSize() const
{
    validarFila(m_row);
    validarColumna(m_col);
    const FormatoCelda* f = formato(m_row, m_col);
    // Two things may be missing, the cell's format and the size within it; both end in the grid's
    // size.
    const std::optional<double> tamano = f ? f->fuenteTamano() : std::nullopt;
    return tamano ? *tamano : FontSize();
}

void FlexGrid::setCellFontSize(double puntos)
{
    paraCeldasFormato([puntos](FormatoCelda& f) { f.raroCreado().fuenteTamano = puntos; });
}

bool FlexGrid::CellFontBold() const
{
    validarFila(m_row);
    validarColumna(m_col);
    const FormatoCelda* f = formato(m_row, m_col);
    return f && f->negrita ? *f->negrita : FontBold();
}

void FlexGrid::setCellFontBold(bool si)
{
    // False is stored as a value too: a cell set to not bold stays so even if the whole grid is
    // made bold later.
    paraCeldasFormato([si](FormatoCelda& f) { f.negrita = si; });
}

bool FlexGrid::CellFontItalic() const
{
    validarFila(m_row);
    validarColumna(m_col);
    const FormatoCelda* f = formato(m_row, m_col);
    return f && f->cursiva ? *f->cursiva : font().italic();
}

void FlexGrid::setCellFontItalic(bool si)
{
    paraCeldasFormato([si](FormatoCelda& f) { f.cursiva = si; });
}

bool FlexGrid::CellFontUnderline() const
{
    validarFila(m_row);
    validarColumna(m_col);
    const FormatoCelda* f = formato(m_row, m_col);
    return f && f->subrayado ? *f->subrayado : font().underline();
}

void FlexGrid::setCellFontUnderline(bool si)
{
    paraCeldasFormato([si](FormatoCelda& f) { f.subrayado = si; });
}

int FlexGrid::CellAlignment() const
{
    validarFila(m_row);
    validarColumna(m_col);
    const FormatoCelda* f = formato(m_row, m_col);
    // Without an alignment of its own the cell answers with the column's.
    return f && f->alineacion ? int(*f->alineacion) : ColAlignment(m_col);
}

void FlexGrid::setCellAlignment(int alineacion)
{
    paraCeldasFormato([alineacion](FormatoCelda& f) { f.alineacion = alineacionGuardada(alineacion); });
}

// =================================================================================
// Sorting
// =================================================================================
void FlexGrid::setSort(int orden)
{
    if (orden <= flexSortNone || orden > flexSortStringDescending)
        return;
    // A selection of several rows limits the sort to them; a single row means all the scrollable
    // ones. Fixed rows are taken out in either case, and fewer than two rows leave nothing to do.
    int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    if (r1 == r2) {
        r1 = m_fixedRows;
        r2 = rowCount() - 1;
    }
    r1 = std::max(r1, m_fixedRows);
    if (r2 <= r1)
        return;
    // The selected columns are the sort keys, compared from left to right: the second counts only
    // where the first is equal.
    const int c1 = std::max(0, std::min(m_col, m_colSel));
    const int c2 = std::min(columnCount() - 1, std::max(m_col, m_colSel));
    const int cols = columnCount();

    // Keys are worked out once per cell before sorting, since the comparison runs many times per
    // row and should not parse numbers each time.
    struct Clave {
        QString texto;
        bool numero = false;
        double valor = 0;
    };
    struct Fila {
        FilaFlex fila;
        QVector<Clave> claves;
    };
    QVector<Fila> filas;
    filas.reserve(r2 - r1 + 1);
    for (int r = r1; r <= r2; ++r) {
        Fila f;
        for (int c = c1; c <= c2; ++c) {
            Clave k;
            k.texto = textoCelda(r, c);
            if (orden <= flexSortNumericDescending) {
                k.numero = vb::IsNumeric(k.texto);
                // Numeric orders take the number a text begins with when it is not numeric as a
                // whole, so "12 kg" sorts as 12. In the generic orders such a text is compared as
                // text and its value is not used.
                k.valor = k.numero ? vb::CDbl(k.texto) : (orden >= flexSortNumericAscending ? vb::Val(k.texto) : 0);
            }
            f.claves.append(k);
        }
        filas.append(std::move(f));
    }
    // The rows leave the grid only once every key is worked out.
    for (int r = r1; r <= r2; ++r)
        filas[r - r1].fila = std::move(m_filas[size_t(r)]);
    // Relies on the numbering of the orders, where the descending ones are even; a new order must
    // keep to that.
    const bool descendente = orden % 2 == 0;
    auto comparar = [orden](const Clave& a, const Clave& b) -> int {
        switch (orden) {
        case flexSortGenericAscending:
        case flexSortGenericDescending:
            if (a.numero && b.numero)
                return a.valor < b.valor ? -1 : a.valor > b.valor ? 1 : 0;
            if (a.numero != b.numero)
                return a.numero ? -1 : 1;  // numbers before texts
            return a.texto.compare(b.texto, Qt::CaseInsensitive);
        case flexSortNumericAscending:
        case flexSortNumericDescending: return a.valor < b.valor ? -1 : a.valor > b.valor ? 1 : 0;
        case flexSortStringNoCaseAscending:
        case flexSortStringNoCaseDescending: return a.texto.compare(b.texto, Qt::CaseInsensitive);
        default: return a.texto.compare(b.texto, Qt::CaseSensitive);
        }
    };
    // Rows with equal keys keep their order in both directions, because descending only turns the
    // test round and does not reverse the result. That turn applies to the generic rule as well:
    // numbers come first going up and last going down.
    std::stable_sort(filas.begin(), filas.end(), [&](const Fila& a, const Fila& b) {
        for (int i = 0; i < a.claves.size(); ++i) {
            const int c = comparar(a.claves[i], b.claves[i]);
            if (c != 0)
                return descendente ? c > 0 : c < 0;
        }
        return false;
    });
    const bool redibujo = m_redraw;
    // Each resized row would otherwise trigger painting of its own. The former state is restored
    // from m_redraw, so a grid with Redraw off stays quiet.
    setUpdatesEnabled(false);
    for (int i = 0; i < filas.size(); ++i) {
        const int r = r1 + i;
        m_filas[size_t(r)] = std::move(filas[i].fila);
        // The headers keep heights by position while the grid keeps them by row, so after the move
        // every position needs the height of the row that now stands there.
        const int px = ui::Px(RowHeight(r));
        for (QTableView* v : {static_cast<QTableView*>(this), m_vistaFilas, m_vistaColumnas, m_vistaEsquina})
            if (v == this || v->model())
                v->verticalHeader()->resizeSection(r, px);
    }
    setUpdatesEnabled(redibujo);
    if (m_lote == 0 && cols > 0)
        m_modelo->cambiado(r1, 0, r2, cols - 1);
    if (m_mergeCells != flexMergeNever)
        programarCombinacion();
    repintar();
}

// =================================================================================
// Mouse and keyboard
// =================================================================================
int FlexGrid::columnaBordeRedimension(const QPoint& p) const
{
    if (!(m_allowUserResizing & flexResizeColumns))
        return -1;
    int r = -1, c = -1;
    // The answer of CeldaEn is not used: just to the right of the last column there is no cell,
    // yet its border must still be within reach. Only r matters, and it has to be a fixed row.
    CeldaEn(p, r, c);
    if (r < 0 || r >= m_fixedRows)
        return -1;
    // Near the right border of a column.
    for (int k = 0; k < columnCount(); ++k) {
        const QRect rc = RectanguloCelda(r, k);
        if (rc.width() <= 0 && k != c)
            continue;
        // QRect::right is the last pixel inside, so 1 more is the border itself; the viewport's
        // offset is then taken away to compare it with the point. Up to 3 pixels on either side
        // count, and the first column that fits wins.
        const int borde = rc.right() + 1 - viewport()->x();
        if (std::abs(p.x() - borde) <= 3)
            return k;
    }
    return -1;
}

int FlexGrid::filaBordeRedimension(const QPoint& p) const
{
    if (!(m_allowUserResizing & flexResizeRows))
        return -1;
    int r = -1, c = -1;
    CeldaEn(p, r, c);
    // The mirror of the column case: rows are resized from the fixed columns only, and a point
    // just below the last row still finds its border.
    if (c < 0 || c >= m_fixedCols)
        return -1;
    for (int k = 0; k < rowCount(); ++k) {
        const QRect rc = RectanguloCelda(k, c);
        const int borde = rc.bottom() + 1 - viewport()->y();
        if (std::abs(p.y() - borde) <= 3)
            return k;
    }
    return -1;
}

void FlexGrid::emitirRaton(int tipo, QMouseEvent* e)
{
    // The signals carry twips measured from the grid's corner, so the fixed cells have positive
    // coordinates for the program.
    const QPoint g = viewport()->mapTo(this, e->position().toPoint());
    const float x = float(ui::Tw(g.x()));
    const float y = float(ui::Tw(g.y()));
    const int shift = ui::ShiftDe(e->modifiers());
    switch (tipo) {
    // Press and release name the one button that changed; a move tells all the buttons held.
    case 0: emit MouseDown(botonVB(e->button()), shift, x, y); break;
    case 1: emit MouseMove(botonesVB(e->buttons()), shift, x, y); break;
    default: emit MouseUp(botonVB(e->button()), shift, x, y); break;
    }
}

namespace {
// Raises a counter for as long as the handler runs and lowers it on every way out, early returns
// and exceptions included. As a count it also survives one event being handled inside another.
struct AccionUsuario {
    int& n;
    explicit AccionUsuario(int& c) : n(c) { ++n; }
    ~AccionUsuario() { --n; }
};
}  // namespace

bool FlexGrid::viewportEvent(QEvent* ev)
{
    AccionUsuario accion(m_accionUsuario);
    switch (ev->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(ev);
        const QPoint p = e->position().toPoint();
        int r = -1, c = -1;
        const bool enCelda = CeldaEn(p, r, c);
        // Stored even outside the cells, as -1, and before any signal, so a MouseDown handler
        // reads the cell under the pointer.
        m_mouseRow = r;
        m_mouseCol = c;
        if (!hasFocus() && focusPolicy() != Qt::NoFocus)
            setFocus(Qt::MouseFocusReason);
        // Sent after the focus is taken and before the current cell moves, so in MouseDown Row and
        // Col still hold the previous cell.
        emitirRaton(0, e);
        m_mantenido = false;
        if (e->button() == Qt::LeftButton && enCelda) {
            m_puntoMantener = p;
            m_mantener->start();
        }
        if (e->button() == Qt::LeftButton) {
            // Border tests come before the selection: a press that grabs a border returns here and
            // does not select the column. The starting point and size are kept for the moves that
            // follow.
            if (const int col = columnaBordeRedimension(p); col >= 0) {
                m_redimCol = col;
                m_redimOrigen = p.x();
                m_redimInicial = ui::Px(ColWidth(col));
                return true;
            }
            if (const int fila = filaBordeRedimension(p); fila >= 0) {
                m_redimFila = fila;
                m_redimOrigen = p.y();
                m_redimInicial = ui::Px(RowHeight(fila));
                return true;
            }
            if (enCelda) {
                const int rows = rowCount(), cols = columnCount();
                const bool extender = e->modifiers() & Qt::ShiftModifier;
                if (r >= m_fixedRows && c >= m_fixedCols) {
                    // The clicked cell becomes current in every mode (the handlers read the
                    // column clicked from Col); row and column modes stretch the selection
                    // to the row's or the column's end, as the arrow keys do.
                    if (extender)
                        cambiarCelda(m_row, m_col, r, c, true);
                    else if (m_selectionMode == flexSelectionByRow)
                        cambiarCelda(r, c, r, cols - 1, true);
                    else if (m_selectionMode == flexSelectionByColumn)
                        cambiarCelda(r, c, rows - 1, c, true);
                    else
                        cambiarCelda(r, c, r, c, true);
                    m_seleccionando = true;
                } else if (m_allowBigSelection && r < m_fixedRows && c >= m_fixedCols && m_fixedRows < rows) {
                    cambiarCelda(m_fixedRows, c, rows - 1, c, true);  // a whole column
                } else if (m_allowBigSelection && c < m_fixedCols && r >= m_fixedRows && m_fixedCols < cols) {
                    cambiarCelda(r, m_fixedCols, r, cols - 1, true);  // a whole row
                }
            }
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(ev);
        const QPoint p = e->position().toPoint();
        if (m_redimCol >= 0) {
            // The size is worked out from the start of the drag, not from the last move, so no
            // rounding adds up. From 65 pixels grabbed at 100, the pointer at 120 gives 85, and at
            // 20 it gives max(0, -15) = 0.
            setColWidth(m_redimCol, ui::Tw(std::max(0, m_redimInicial + p.x() - m_redimOrigen)));
            return true;
        }
        if (m_redimFila >= 0) {
            setRowHeight(m_redimFila, ui::Tw(std::max(0, m_redimInicial + p.y() - m_redimOrigen)));
            return true;
        }
        int r = -1, c = -1;
        CeldaEn(p, r, c);
        m_mouseRow = r;
        m_mouseCol = c;
        // A small tremble does not cancel the wait; going beyond the tolerance does, because the
        // pointer is then dragging and not holding.
        if (m_mantener->isActive() && (p - m_puntoMantener).manhattanLength() > ui::kHolguraMantener)
            m_mantener->stop();
        if (columnaBordeRedimension(p) >= 0)
            setCursor(Qt::SplitHCursor);
        else if (filaBordeRedimension(p) >= 0)
            setCursor(Qt::SplitVCursor);
        else
            unsetCursor();
        emitirRaton(1, e);
        // The selection grows only while the pointer is over scrollable cells and only after a
        // press that began on one. The anchor stays at Row and Col, and row and column modes keep
        // the far end at the edge.
        if (m_seleccionando && (e->buttons() & Qt::LeftButton) && r >= m_fixedRows && c >= m_fixedCols) {
            if (m_selectionMode == flexSelectionByRow)
                cambiarCelda(m_row, m_col, r, columnCount() - 1, true);
            else if (m_selectionMode == flexSelectionByColumn)
                cambiarCelda(m_row, m_col, rowCount() - 1, c, true);
            else
                cambiarCelda(m_row, m_col, r, c, true);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(ev);
        // Read before the fields are reset, since it decides below whether this release counts as
        // a click.
        const bool redimensionaba = m_redimCol >= 0 || m_redimFila >= 0;
        m_redimCol = -1;
        m_redimFila = -1;
        m_seleccionando = false;
        m_mantener->stop();
        const bool mantenido = std::exchange(m_mantenido, false);
        emitirRaton(2, e);
        // Click follows MouseUp and is left out after a resize or after holding a cell to read its
        // text. Other buttons give MouseDown and MouseUp only.
        if (!redimensionaba && !mantenido && e->button() == Qt::LeftButton)
            emit Click();
        return true;
    }
    case QEvent::ToolTip: {
        auto* e = static_cast<QHelpEvent*>(ev);
        int r = -1, c = -1;
        // Only a text the cell cuts gets a tip; moving on to one that fits hides the tip left from
        // before.
        if (CeldaEn(e->pos(), r, c) && TextoRecortado(r, c))
            QToolTip::showText(e->globalPos(), TextMatrix(r, c), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // Qt sends this event in place of the second press, so that press brings no MouseDown,
        // while its release still passes through the case above.
        emit DblClick();
        return true;
    }
    case QEvent::Wheel:
        // The grid does not scroll with the wheel by itself: the wheel hook does it.
        ev->accept();
        return true;
    default: return QTableView::viewportEvent(ev);
    }
}

void FlexGrid::wheelEvent(QWheelEvent* e)
{
    e->accept();
}

void FlexGrid::moverCursorTeclado(int key, Qt::KeyboardModifiers mods)
{
    const int rows = rowCount(), cols = columnCount();
    if (rows <= m_fixedRows || cols <= m_fixedCols)
        return;
    const bool extender = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    // With Shift the movement goes on from the far end of the selection, and the anchor stays
    // where it is.
    int r = extender ? m_rowSel : m_row;
    int c = extender ? m_colSel : m_col;
    int visibles = 1;
    // The count starts at 1 and adds the rows that fit whole, so a page moves by exactly those: in
    // a height of 110 with rows of 20, visibles ends at 6 and the step is 5.
    for (int k = TopRow(), y = 0; k < rows && y + rowHeight(k) <= viewport()->height(); ++k, ++visibles)
        y += rowHeight(k);
    switch (key) {
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_PageUp: r -= std::max(1, visibles - 1); break;
    case Qt::Key_PageDown: r += std::max(1, visibles - 1); break;
    case Qt::Key_Home:
        if (ctrl)
            r = m_fixedRows;
        c = m_fixedCols;
        break;
    case Qt::Key_End:
        if (ctrl)
            r = rows - 1;
        c = cols - 1;
        break;
    default: return;
    }
    // Steps past an edge stop at it, so Page Down near the end goes to the last row, and the keys
    // do not enter the fixed cells.
    r = std::clamp(r, m_fixedRows, rows - 1);
    c = std::clamp(c, m_fixedCols, cols - 1);
    if (extender)
        cambiarCelda(m_row, m_col, r, m_selectionMode == flexSelectionByRow ? cols - 1 : c, true);
    else if (m_selectionMode == flexSelectionByRow)
        cambiarCelda(r, c, r, cols - 1, true);
    else
        cambiarCelda(r, c, r, c, true);
    // The column moved to is passed, not the end of the selection, so in row mode the grid does
    // not jump to its last column at each step.
    asegurarVisible(r, c);
}

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    AccionUsuario accion(m_accionUsuario);
    int codigo = ui::KeyCodeDe(e->key());
    if (codigo != 0) {
        emit KeyDown(codigo, ui::ShiftDe(e->modifiers()));
        // The code is looked at again after the signal, and 0 ends the handling: neither the
        // cursor moves nor does KeyPress follow.
        if (codigo == 0)
            return;
    }
    // Keys that move the cell return here and give no KeyPress.
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: moverCursorTeclado(e->key(), e->modifiers()); return;
    default: break;
    }
    if (int ascii = ui::KeyAsciiDe(e); ascii != 0) {
        emit KeyPress(ascii);
        return;
    }
    // A key the grid has no use for is left unaccepted, so Qt offers it to the parent widget.
    e->ignore();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e)
{
    int codigo = ui::KeyCodeDe(e->key());
    if (codigo != 0)
        emit KeyUp(codigo, ui::ShiftDe(e->modifiers()));
    else
        e->ignore();
}

void FlexGrid::focusInEvent(QFocusEvent* e)
{
    // QWidget's handler is called directly, passing over the item view's, which can choose a
    // current index of its own. The repaint is needed because the focus rectangle, and the
    // highlight in its with-focus mode, depend on the focus.
    QWidget::focusInEvent(e);
    repintar();
}

void FlexGrid::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    repintar();
}

bool FlexGrid::TextoRecortado(int r, int c) const
{
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount())
        return false;
    const QString texto = TextMatrix(r, c);
    if (texto.isEmpty())
        return false;
    const QFontMetrics fm(FuenteCelda(font(), model()->index(r, c)));  // as the cell is drawn
    // Some room is taken off for the margins around the text: a column of 65 pixels leaves 59, so
    // a text 60 pixels wide counts as cut.
    const QRect celda(0, 0, std::max(0, columnWidth(c) - 6), std::max(0, rowHeight(r) - 2));
    if (WordWrap()) {
        // The text is wrapped to the cell's width with practically no limit in height, which shows
        // how tall it would be whole. The width is tested too, since a single long word cannot be
        // broken between words.
        const QRect medido = fm.boundingRect(QRect(0, 0, celda.width(), 100000), Qt::TextWordWrap, texto);
        return medido.width() > celda.width() || medido.height() > celda.height();
    }
    return fm.horizontalAdvance(texto) > celda.width();
}

void FlexGrid::mostrarTextoEntero(const QPoint& puntoViewport)
{
    int r = -1, c = -1;
    if (!CeldaEn(puntoViewport, r, c) || !TextoRecortado(r, c))
        return;
    // Tells the release that follows that this press was for reading, so it does not send Click.
    // It is set only when a text is really shown; a long press on a text that fits still clicks.
    m_mantenido = true;
    QToolTip::showText(viewport()->mapToGlobal(puntoViewport), TextMatrix(r, c), viewport());
}
