// A walk through every screen of the program at the two screen sizes of the stations
// (1024x768 and 1366x768), as a touch user sees them. On each screen, on every page of its
// tabs, and on every dialog that opens on the way, no visible label, button, column header
// or grid cell shows a text wider than its space, no control a finger must hit is smaller
// than 40 x 40 px (buttons, spin and date boxes and the buttons of a spin box, drop-down
// boxes and their rows, menu bar titles and menu items, the rows of a list or grid a click
// acts on, tabs as the style draws them), the box of a check box or radio button is drawn 24 px and its whole row takes
// the touch, a scroll bar is a finger wide and its handle a finger long, no window is bigger than the screen or lies partly off it, no control lies
// outside its parent or the screen, and no text is in English. Every dialog met is closed
// with Escape, which must close it; a record dialog so closed leaves every table as it was.
// No text lies over a box the user types into or picks from, and no other control covers
// part of such a box. A message box is as wide as its title.
//
// The screens walked are every option the menu wires (a new screen is walked as soon as
// it is wired) and the steps of the table `kPasos` for what lies behind a screen (a table
// with its lines, the payment panel with each means chosen, the price list's save dialog):
// one line per step. On each screen and page the pop-ups its controls open are opened and
// held to the same rules: the calendar of each date field, the list of each search box,
// the cell editors of its grids and the lists they drop.
//
// Every screen the menu opens, as it opens, is left by a finger: a button of a finger's
// size that says so closes it with no question and writes nothing (salidaConElDedo).
//
// The test function runs itself again in a child process whose offscreen screen has the
// size of the row, and passes or fails with it.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QDebug>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "CarpetaDatos.h"
#include "DialogoModal.h"
#include "OpcionBarra.h"
#include "HuellaDatos.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TeclasPrueba.h"
#include "TestRegistry.h"
#include "app/Programa.h"
#include "screens/payment/SelectoresCuenta.h"
#include "screens/payment/ctlPosPago.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/SelvikButton.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "widgets/controls/xcKeypadMax.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/DialogTeclado.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "screens/accounting/FrmRMes.h"
#include "screens/catalogue/DialogCategoriasInsumos.h"
#include "screens/catalogue/dlgProducto.h"
#include "screens/accounting/DialogEgresos.h"
#include "screens/purchasing/DialogCxPProveedores.h"
#include "screens/purchasing/FrmCProvee.h"
#include "screens/purchasing/frmCCxPg.h"
#include "screens/invoices/DialogDomicilios.h"
#include "screens/purchasing/DialogCyG.h"
#include "screens/inventory/FrmMInventarios.h"
#include "screens/history/FrmNumero.h"
#include "screens/inventory/frmRemision.h"
#include "screens/purchasing/FrmCyG.h"
#include "screens/purchasing/FrmRCxP.h"
#include "screens/staff/FrmAcceso.h"
#include "screens/inventory/FrmIInv.h"
#include "data/purchasing/GrabacionCompra.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "platform/grid/FlexGrid.h"
#include "data/session/DAO_Program.h"
#include "data/session/Sesion.h"
#include "shell/DespachoOpciones.h"
#include "shell/Frmmesero.h"
#include "shell/MDIForm1.h"
#include "screens/tables/FrmPedido.h"
#include "screens/tables/frmPendientesComanda.h"

namespace {

constexpr int kMinimo = ui::kLadoTactil;  // the smallest side of a control a finger hits

// Words of Qt's own English texts and of English screens; none may show.
const QRegularExpression kIngles(QStringLiteral(
    "\\b(OK|Cancel|Yes|Close|Save|Apply|Open|Discard|Abort|Retry|Ignore|Help|Reset|Today|Select|Delete|"
    "Print|Search|Settings|Warning|Next|Back|Done|Clear|File|Edit|Exit|Login|Password|User|Name|"
    "January|February|March|April|May|June|July|August|September|October|November|December|"
    "Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday)\\b"),
    // Word edges by Unicode letters: "Mayús" is a word of its own, not "May" and an accent.
    QRegularExpression::UseUnicodePropertiesOption);

QString Nombre(const QWidget* w)
{
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        n += QLatin1Char('#') + w->objectName();
    return n;
}

bool Visible(const QWidget* w) { return w->isVisible() && !w->visibleRegion().isEmpty(); }

// The text as drawn: mnemonic marks gone.
QString SinMnemonico(QString t)
{
    t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// A word-wrapped text in a rectangle: fits when its wrapped block (a word longer than the
// width does not break) stays inside.
bool CabeEnvuelto(const QFontMetrics& fm, const QRect& area, const QString& texto, int flags = 0)
{
    const QRect r = fm.boundingRect(QRect(0, 0, area.width(), 100000), Qt::TextWordWrap | flags, texto);
    return r.width() <= area.width() && r.height() <= area.height();
}

bool CabeEnLinea(const QFontMetrics& fm, const QRect& area, const QString& texto)
{
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    int ancho = 0;
    for (const QString& l : lineas)
        ancho = qMax(ancho, fm.horizontalAdvance(l));
    return ancho <= area.width() && int(lineas.size()) * fm.lineSpacing() - fm.leading() <= area.height() + 1;
}

struct Hallazgos {
    QStringList lista;
    QString lugar;
    void anotar(const QString& que, const QWidget* w, const QString& detalle)
    {
        const QString linea = lugar + QStringLiteral(" | ") + que + QStringLiteral(" | ") + Nombre(w) +
                              QStringLiteral(" | ") + detalle;
        if (!lista.contains(linea))
            lista << linea;
    }
};

void RevisarTexto(Hallazgos& h, const QWidget* w, const QString& texto)
{
    const QRegularExpressionMatch m = kIngles.match(texto);
    if (m.hasMatch())
        h.anotar(QStringLiteral("ingles"), w, QStringLiteral("\"%1\" en \"%2\"").arg(m.captured(1), texto));
}

void RevisarTamano(Hallazgos& h, const QWidget* w, const QString& texto)
{
    if (w->width() < kMinimo || w->height() < kMinimo)
        h.anotar(QStringLiteral("pequeno"), w,
                 QStringLiteral("%1x%2 \"%3\"").arg(w->width()).arg(w->height()).arg(texto));
}

// The header sections and the cells in view of a grid.
void RevisarVista(Hallazgos& h, QAbstractItemView* v)
{
    auto* t = qobject_cast<QTableView*>(v);
    if (!t || !t->model())
        return;
    QAbstractItemModel* m = t->model();
    const QRect vista = t->viewport()->rect();
    if (t->horizontalHeader()->isVisible()) {
        QHeaderView* cab = t->horizontalHeader();
        const QFontMetrics fm(cab->font());
        for (int c = 0; c < m->columnCount(); ++c) {
            if (cab->isSectionHidden(c) || cab->sectionSize(c) <= 0)
                continue;
            const QString texto = m->headerData(c, Qt::Horizontal).toString();
            RevisarTexto(h, cab, texto);
            if (!texto.isEmpty() && fm.horizontalAdvance(texto) + 6 > cab->sectionSize(c))
                h.anotar(QStringLiteral("recortado"), cab,
                         QStringLiteral("columna \"%1\" %2 px").arg(texto).arg(cab->sectionSize(c)));
        }
    }
    for (int f = 0; f < m->rowCount(); ++f) {
        if (t->isRowHidden(f))
            continue;
        const int y = t->rowViewportPosition(f);
        if (y > vista.bottom())
            break;
        if (y + t->rowHeight(f) < 0)
            continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (t->isColumnHidden(c) || t->columnWidth(c) <= 0 || t->columnSpan(f, c) > 1)
                continue;
            const QModelIndex i = m->index(f, c);
            const QString texto = i.data(Qt::DisplayRole).toString();
            if (texto.isEmpty())
                continue;
            RevisarTexto(h, v, texto);
            QFont letra = v->font();
            const QVariant fi = i.data(Qt::FontRole);
            if (fi.canConvert<QFont>())
                letra = fi.value<QFont>();
            const QFontMetrics fm(letra);
            // Elided text is whole when the finger holds the cell.
            const bool entero = v->textElideMode() != Qt::ElideNone &&
                                (i.data(Qt::ToolTipRole).toString() == texto || v->property("textoEnteroAlMantener").toBool());
            const QRect celda(0, 0, t->columnWidth(c) - 6, t->rowHeight(f) - 2);
            const bool cabe = (t->wordWrap() ? CabeEnvuelto(fm, celda, texto) : CabeEnLinea(fm, celda, texto));
            if (!cabe && !entero)
                h.anotar(QStringLiteral("recortado"), v,
                         QStringLiteral("celda %1,%2 \"%3\" en %4x%5").arg(f).arg(c).arg(texto)
                             .arg(t->columnWidth(c)).arg(t->rowHeight(f)));
        }
    }
}

bool EsCaja(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const TextSearch*>(w) ||
           qobject_cast<const TextValidador*>(w);
}

// A text shown over a box beside it hides what is typed there.
void RevisarEncimas(Hallazgos& h, const QLabel* l)
{
    if (!l->parentWidget())
        return;
    for (const QObject* o : l->parentWidget()->children()) {
        const auto* caja = qobject_cast<const QWidget*>(o);
        if (caja && caja != l && EsCaja(caja) && Visible(caja) && caja->geometry().intersects(l->geometry()))
            h.anotar(QStringLiteral("encima"), l,
                     QStringLiteral("\"%1\" sobre %2").arg(l->text(), Nombre(caja)));
    }
}

// Whether a click on a list or grid acts: its rows are then picked with a finger.
struct Conexiones : QObject {
    static bool Conectada(const QObject* o, const QMetaMethod& senal)
    {
        return (o->*(&Conexiones::isSignalConnected))(senal);
    }
};

bool SeEligeConDedo(const QAbstractItemView* v)
{
    static const QSet<QByteArray> kSenales = {
        "Click", "DblClick", "SelChange", "RowColChange", "MouseDown", "MouseUp", "clicked", "doubleClicked",
        "activated", "pressed", "itemClicked", "itemDoubleClicked", "itemActivated", "itemPressed",
        "currentItemChanged", "currentRowChanged", "itemSelectionChanged", "cellClicked", "cellDoubleClicked"};
    // A report's grid passes its clicks on to the report, where the screen listens.
    const QObject* fuente = v;
    if (qobject_cast<const FlexGridReport*>(v->parentWidget()))
        fuente = v->parentWidget();
    const QMetaObject* mo = fuente->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Signal && kSenales.contains(m.name()) && Conexiones::Conectada(fuente, m))
            return true;
    }
    return false;
}

// The rows in view of a list or grid the user picks from (not its fixed heading rows).
void RevisarFilas(Hallazgos& h, QAbstractItemView* v)
{
    QAbstractItemModel* m = v->model();
    if (!m || !v->isEnabled() || !SeEligeConDedo(v))
        return;
    const auto* g = qobject_cast<const FlexGrid*>(v);
    const auto* t = qobject_cast<const QTableView*>(v);
    int menor = kMinimo, angosta = kMinimo;
    for (int f = g ? g->FixedRows() : 0; f < m->rowCount(v->rootIndex()); ++f) {
        QRect r = v->visualRect(m->index(f, 0, v->rootIndex()));
        if (t)
            r = QRect(0, t->rowViewportPosition(f), 1, t->rowHeight(f));  // the cell's rectangle leaves out a grid line
        if ((t && t->isRowHidden(f)) || r.height() <= 0 || r.bottom() < 0)
            continue;
        if (r.top() > v->viewport()->height())
            break;
        menor = qMin(menor, r.height());
        if (!t)  // a list's row is its item, a finger wide too
            angosta = qMin(angosta, r.width());
    }
    if (menor < kMinimo)
        h.anotar(QStringLiteral("pequeno"), v, QStringLiteral("filas de %1 px").arg(menor));
    if (angosta < kMinimo)
        h.anotar(QStringLiteral("pequeno"), v, QStringLiteral("filas de %1 px de ancho").arg(angosta));
}

// The tabs as drawn, not their places: a style draws a tab that is not the current one
// lower than its place, and the page's frame covers the tabs' foot. A tab's depth is what
// the bar paints on the line through its middle; its breadth, its place's. A tab scrolled
// out of the bar's view is measured when it is scrolled in.
void RevisarPestanas(Hallazgos& h, QTabBar* tb)
{
    const bool vertical = tb->shape() == QTabBar::RoundedWest || tb->shape() == QTabBar::RoundedEast ||
                          tb->shape() == QTabBar::TriangularWest || tb->shape() == QTabBar::TriangularEast;
    QImage imagen(tb->size(), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    tb->render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int i = 0; i < tb->count(); ++i) {
        const QRect r = tb->tabRect(i);
        if (!tb->isTabEnabled(i) || !tb->isTabVisible(i) || !tb->rect().contains(r.center()))
            continue;
        int desde = -1, hasta = -1;
        const int largo = vertical ? r.width() : r.height();
        for (int k = 0; k < largo; ++k) {
            const QPoint p = vertical ? QPoint(r.left() + k, r.center().y()) : QPoint(r.center().x(), r.top() + k);
            if (imagen.rect().contains(p) && qAlpha(imagen.pixel(p)) > 0) {
                desde = desde < 0 ? k : desde;
                hasta = k;
            }
        }
        const int fondo = desde < 0 ? 0 : hasta - desde + 1;
        const QSize dibujada = vertical ? QSize(fondo, r.height()) : QSize(r.width(), fondo);
        if (dibujada.width() < kMinimo || dibujada.height() < kMinimo)
            h.anotar(QStringLiteral("pequeno"), tb,
                     QStringLiteral("pestana \"%1\" dibujada %2x%3 en %4x%5").arg(tb->tabText(i)).arg(dibujada.width())
                         .arg(dibujada.height()).arg(r.width()).arg(r.height()));
    }
}

// The box of a check box or the circle of a radio button, and the part of it a touch
// toggles: its whole row.
void RevisarCasilla(Hallazgos& h, QAbstractButton* b)
{
    const bool radio = qobject_cast<QRadioButton*>(b);
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    o.icon = b->icon();
    o.iconSize = b->iconSize();
    const QRect casilla =
        b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, b);
    if (casilla.width() < ui::kIndicadorTactil || casilla.height() < ui::kIndicadorTactil)
        h.anotar(QStringLiteral("pequeno"), b,
                 QStringLiteral("casilla de %1x%2 \"%3\"").arg(casilla.width()).arg(casilla.height()).arg(b->text()));
    const QRect toque =
        b->style()->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &o, b);
    if (!toque.contains(b->rect()))
        h.anotar(QStringLiteral("pequeno"), b,
                 QStringLiteral("se toca solo en %1x%2 de %3x%4 \"%5\"").arg(toque.width()).arg(toque.height())
                     .arg(b->width()).arg(b->height()).arg(b->text()));
}

// The up and down buttons of a spin box (a date box that drops a calendar has none).
void RevisarFlechas(Hallazgos& h, QAbstractSpinBox* s)
{
    const auto* fecha = qobject_cast<const QDateTimeEdit*>(s);
    if (s->buttonSymbols() == QAbstractSpinBox::NoButtons || (fecha && fecha->calendarPopup()))
        return;
    QStyleOptionSpinBox o;
    o.initFrom(s);
    o.buttonSymbols = s->buttonSymbols();
    o.frame = s->hasFrame();
    o.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    for (const QStyle::SubControl parte : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const QRect r = s->style()->subControlRect(QStyle::CC_SpinBox, &o, parte, s);
        if (r.width() < kMinimo || r.height() < kMinimo)
            h.anotar(QStringLiteral("pequeno"), s,
                     QStringLiteral("flecha %1 de %2x%3").arg(parte == QStyle::SC_SpinBoxUp ? "arriba" : "abajo")
                         .arg(r.width()).arg(r.height()));
    }
}

// A scroll bar a finger drags: the bar as wide as a finger and, where there is something
// to scroll, its handle a finger long.
void RevisarBarra(Hallazgos& h, const QScrollBar* barra)
{
    const bool vertical = barra->orientation() == Qt::Vertical;
    const int ancho = vertical ? barra->width() : barra->height();
    if (ancho < ui::kBarraTactil)
        h.anotar(QStringLiteral("pequeno"), barra, QStringLiteral("barra de %1 px de ancho").arg(ancho));
    if (!barra->isEnabled() || barra->maximum() <= barra->minimum())
        return;
    const QStyleOptionSlider o = OpcionBarra(barra);
    const QRect asa = barra->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, barra);
    const int largo = vertical ? asa.height() : asa.width();
    if (largo < kMinimo)
        h.anotar(QStringLiteral("pequeno"), barra,
                 QStringLiteral("asa de %1 px en una barra de %2 px").arg(largo)
                     .arg(vertical ? barra->height() : barra->width()));
}

// A scroll bar a screen placed itself (not the bar of a list or a scrolled area) is a
// control of its own: a finger steps it with its arrow buttons, each a button's size as
// the style draws it.
void RevisarFlechasBarra(Hallazgos& h, const QScrollBar* barra)
{
    const QWidget* marco = barra->parentWidget();
    if (marco && qobject_cast<const QAbstractScrollArea*>(marco->parentWidget()))
        return;
    const QStyleOptionSlider o = OpcionBarra(barra);
    for (const QStyle::SubControl parte : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QRect r = barra->style()->subControlRect(QStyle::CC_ScrollBar, &o, parte, barra);
        if (!r.isEmpty() && (r.width() < kMinimo || r.height() < kMinimo))
            h.anotar(QStringLiteral("pequeno"), barra,
                     QStringLiteral("flecha %1 de %2x%3").arg(parte == QStyle::SC_ScrollBarSubLine ? "menos" : "mas")
                         .arg(r.width()).arg(r.height()));
    }
}

// The picture of a command button, where it draws it: at a size a user makes out (its
// own size, when that is smaller).
void RevisarImagenBoton(Hallazgos& h, const BotonComando* b)
{
    if (b->icon().isNull())
        return;
    const QRect r = b->rectImagen();
    const int legible = qMin(ui::kImagenLegible, qMin(b->iconSize().width(), b->iconSize().height()));
    if (qMin(r.width(), r.height()) < legible)
        h.anotar(QStringLiteral("pequeno"), b,
                 QStringLiteral("imagen de %1x%2 en %3x%4 \"%5\"").arg(r.width()).arg(r.height()).arg(b->width())
                     .arg(b->height()).arg(b->text()));
}

// The titles of a menu bar and the items of their menus.
void RevisarMenus(Hallazgos& h, QMenuBar* barra)
{
    for (QAction* a : barra->actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        const QRect r = barra->actionGeometry(a);
        if (r.width() < kMinimo || r.height() < kMinimo)
            h.anotar(QStringLiteral("pequeno"), barra,
                     QStringLiteral("menu \"%1\" %2x%3").arg(SinMnemonico(a->text())).arg(r.width()).arg(r.height()));
        if (QMenu* menu = a->menu())
            for (QAction* b : menu->actions())
                if (b->isVisible() && !b->isSeparator() && menu->actionGeometry(b).height() < kMinimo)
                    h.anotar(QStringLiteral("pequeno"), menu,
                             QStringLiteral("opcion \"%1\" de %2 px").arg(SinMnemonico(b->text()))
                                 .arg(menu->actionGeometry(b).height()));
    }
}

// A control that lies partly outside its parent is cut, one outside the screen is not seen
// (a pixel of a border aside). The contents of a scrolled area move under it; the box that
// keeps a button matrix's keyboard focus lies outside it on purpose.
void RevisarLugar(Hallazgos& h, QWidget* w, const QRect& pantalla)
{
    constexpr int kHolgura = 2;  // px
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return;
    QWidget* padre = w->parentWidget();
    if (qobject_cast<MatrizBotones*>(padre) && w->objectName() == QLatin1String("txtDesplazamiento"))
        return;
    const QRect enPantalla(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (!pantalla.adjusted(-kHolgura, -kHolgura, kHolgura, kHolgura).contains(enPantalla))
        h.anotar(QStringLiteral("fuera"), w,
                 QStringLiteral("en %1,%2 %3x%4, fuera de la pantalla").arg(enPantalla.x()).arg(enPantalla.y())
                     .arg(w->width()).arg(w->height()));
    else if (padre && !padre->rect().adjusted(-kHolgura, -kHolgura, kHolgura, kHolgura).contains(w->geometry()))
        h.anotar(QStringLiteral("fuera"), w,
                 QStringLiteral("en %1,%2 %3x%4, fuera de %5 (%6x%7)").arg(w->x()).arg(w->y()).arg(w->width())
                     .arg(w->height()).arg(Nombre(padre)).arg(padre->width()).arg(padre->height()));
}

// A box a finger types in (a touch on it opens the program's keys) is finger-sized, and
// the box grown to that size lies over nothing a finger hits beside it. A box that is part
// of a drop-down or spin box is held to that control's size; one that only shows (read
// only, disabled, or a placeholder drawn over another box) is not typed in. A box inside
// a search or validating box is named by the control that holds it. Its place (inside its
// parent and the screen) is checked with every control's (RevisarLugar).
void RevisarCajaTexto(Hallazgos& h, QLineEdit* caja)
{
    QWidget* padre = caja->parentWidget();
    if (!caja->isEnabled() || caja->isReadOnly() || caja->focusPolicy() == Qt::NoFocus ||
        caja->testAttribute(Qt::WA_TransparentForMouseEvents) || qobject_cast<QComboBox*>(padre) ||
        qobject_cast<QAbstractSpinBox*>(padre))
        return;
    const QWidget* control = (qobject_cast<TextSearch*>(padre) || qobject_cast<TextValidador*>(padre)) ? padre : caja;
    if (caja->width() < kMinimo || caja->height() < kMinimo)
        h.anotar(QStringLiteral("pequeno"), control,
                 QStringLiteral("caja de %1x%2 en %3,%4 \"%5\"").arg(caja->width()).arg(caja->height())
                     .arg(control->mapTo(control->window(), QPoint(0, 0)).x())
                     .arg(control->mapTo(control->window(), QPoint(0, 0)).y()).arg(caja->text()));
    const QWidget* nivel = control->parentWidget();
    if (!nivel)
        return;
    const QRect lugar = control->geometry().adjusted(1, 1, -1, -1);  // a shared border aside
    for (const QObject* o : nivel->children()) {
        const auto* otro = qobject_cast<const QWidget*>(o);
        if (!otro || otro == control || !Visible(otro) || otro->testAttribute(Qt::WA_TransparentForMouseEvents) ||
            !(EsCaja(otro) || qobject_cast<const QAbstractButton*>(otro) || qobject_cast<const SelvikButton*>(otro)))
            continue;
        if (otro->geometry().intersects(lugar))
            h.anotar(QStringLiteral("encima"), control,
                     QStringLiteral("caja de %1x%2 bajo %3").arg(caja->width()).arg(caja->height()).arg(Nombre(otro)));
    }
}

// A box the user types into or picks from is drawn whole: no control placed over it (a
// sibling later in the stacking order) covers part of it, as a grid once cut the lower
// half of a date box grown to a finger's height. A text over a box is RevisarEncimas's;
// the open list of a search box lies over the screen on purpose.
bool EsListaDeBusqueda(const QWidget* w)
{
    for (const TextSearch* t : w->window()->findChildren<TextSearch*>())
        if (t->Tabla1 == w)
            return true;
    return false;
}

void RevisarTapada(Hallazgos& h, const QWidget* caja)
{
    const QWidget* padre = caja->parentWidget();
    if (!padre || caja->isWindow() || qobject_cast<const QComboBox*>(padre) ||
        qobject_cast<const QAbstractSpinBox*>(padre) || qobject_cast<const TextSearch*>(padre) ||
        qobject_cast<const TextValidador*>(padre))
        return;  // a part of a control: the control is looked at
    const QRect lugar = caja->geometry().adjusted(1, 1, -1, -1);  // a shared border aside
    const QObjectList& hermanos = padre->children();
    for (qsizetype i = hermanos.indexOf(const_cast<QWidget*>(caja)) + 1; i > 0 && i < hermanos.size(); ++i) {
        const auto* otro = qobject_cast<const QWidget*>(hermanos.at(i));
        if (!otro || otro->isWindow() || !Visible(otro) || qobject_cast<const QLabel*>(otro) || EsListaDeBusqueda(otro))
            continue;
        if (otro->geometry().intersects(lugar))
            h.anotar(QStringLiteral("tapada"), caja,
                     QStringLiteral("%1x%2 en %3,%4 bajo %5 en %6,%7 %8x%9").arg(caja->width()).arg(caja->height())
                         .arg(caja->x()).arg(caja->y()).arg(Nombre(otro)).arg(otro->x()).arg(otro->y())
                         .arg(otro->width()).arg(otro->height()));
    }
}

// Every visible widget of a window.
void Revisar(Hallazgos& h, QWidget* ventana)
{
    const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
    if (ventana->frameGeometry().width() > pantalla.width() || ventana->frameGeometry().height() > pantalla.height())
        h.anotar(QStringLiteral("grande"), ventana,
                 QStringLiteral("%1x%2").arg(ventana->frameGeometry().width()).arg(ventana->frameGeometry().height()));
    else if (!pantalla.contains(ventana->frameGeometry()))
        h.anotar(QStringLiteral("fuera"), ventana,
                 QStringLiteral("en %1,%2, fuera de la pantalla").arg(ventana->frameGeometry().x())
                     .arg(ventana->frameGeometry().y()));
    RevisarTexto(h, ventana, ventana->windowTitle());
    // A message box is as wide as its title, written bold, beside the frame's three title
    // buttons: the window manager cuts a title it has no room for.
    if (qobject_cast<QMessageBox*>(ventana) || ventana->inherits("dglMsgBox") || ventana->inherits("dglNumberBox")) {
        QFont letra = ventana->font();
        letra.setBold(true);
        const int necesita = QFontMetrics(letra).horizontalAdvance(ventana->windowTitle()) + 3 * kMinimo;
        if (ventana->width() < qMin(necesita, pantalla.width() - 16))
            h.anotar(QStringLiteral("titulo"), ventana,
                     QStringLiteral("\"%1\" en %2 px, necesita %3").arg(ventana->windowTitle()).arg(ventana->width()).arg(necesita));
    }
    // A window never opens with the focus on its way out.
    if (QWidget* foco = ventana->focusWidget()) {
        QString texto;
        if (auto* b = qobject_cast<QAbstractButton*>(foco))
            texto = SinMnemonico(b->text());
        else if (auto* s = qobject_cast<SelvikButton*>(foco))
            texto = s->Caption();
        if (texto.trimmed() == QLatin1String("Salir"))
            h.anotar(QStringLiteral("foco"), foco, QStringLiteral("el foco esta en \"Salir\""));
    }
    QList<QWidget*> todos = ventana->findChildren<QWidget*>();
    todos.prepend(ventana);
    for (QWidget* w : todos) {
        if (w != ventana && w->isVisible() && w->window() == ventana)
            RevisarLugar(h, w, pantalla);
        if (!Visible(w) || w->window() != ventana)
            continue;
        if (EsCaja(w))
            RevisarTapada(h, w);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString texto = SinMnemonico(b->text());
            RevisarTexto(h, w, texto);
            if (w->isEnabled())
                RevisarTamano(h, w, texto);
            if (w->isEnabled() && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)))
                RevisarCasilla(h, b);
            if (auto* bc = qobject_cast<BotonComando*>(w))
                RevisarImagenBoton(h, bc);
            if (texto.isEmpty())
                continue;
            const QFontMetrics fm(b->font());
            bool cabe = true;
            if (qobject_cast<BotonComando*>(w)) {
                const int margen = qMax(3, qMin(w->width(), w->height()) / 14);
                cabe = CabeEnvuelto(fm, w->rect().adjusted(margen, margen, -margen, -margen), texto);
            } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
                cabe = b->sizeHint().width() <= w->width();
            } else {
                // A caption of several lines ("\r\n" between them) is measured line by line.
                const int imagen = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
                cabe = CabeEnLinea(fm, w->rect().adjusted(4, 0, -4 - imagen, 0), QString(texto).remove(QLatin1Char('\r')));
            }
            if (!cabe)
                h.anotar(QStringLiteral("recortado"), w,
                         QStringLiteral("\"%1\" en %2x%3").arg(texto).arg(w->width()).arg(w->height()));
        } else if (auto* s = qobject_cast<SelvikButton*>(w)) {
            RevisarTexto(h, w, s->Caption());
            if (w->isEnabled())
                RevisarTamano(h, w, s->Caption());
            if (!s->Caption().isEmpty() &&
                !CabeEnvuelto(QFontMetrics(w->font()), w->rect().adjusted(3, 3, -3, -3), s->Caption(), Qt::AlignHCenter))
                h.anotar(QStringLiteral("recortado"), w,
                         QStringLiteral("\"%1\" en %2x%3").arg(s->Caption()).arg(w->width()).arg(w->height()));
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (w->isEnabled())
                RevisarTamano(h, w, c->currentText());
            for (int i = 0; i < c->count(); ++i)
                RevisarTexto(h, w, c->itemText(i));
            if (c->isEnabled() && c->count() > 0 && c->view()->sizeHintForRow(0) < kMinimo)
                h.anotar(QStringLiteral("pequeno"), w,
                         QStringLiteral("filas de la lista de %1 px").arg(c->view()->sizeHintForRow(0)));
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->text().isEmpty())
                RevisarEncimas(h, l);
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText ||
                (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
                continue;
            const QString texto = l->buddy() ? SinMnemonico(l->text()) : l->text();  // a buddy's mark is not drawn
            RevisarTexto(h, w, texto);
            const QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            const QFontMetrics fm(l->font());
            const bool cabe = l->wordWrap() ? CabeEnvuelto(fm, area, texto) : CabeEnLinea(fm, area, texto);
            // A label that ends a cut text in "…" shows it whole when held.
            if (!cabe && !l->property("textoEnteroAlMantener").toBool())
                h.anotar(QStringLiteral("recortado"), w,
                         QStringLiteral("\"%1\" en %2x%3, necesita %4x%5")
                             .arg(texto).arg(area.width()).arg(area.height())
                             .arg(fm.boundingRect(texto).width()).arg(fm.lineSpacing() - fm.leading()));
        } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tb->count(); ++i)
                RevisarTexto(h, w, tb->tabText(i));
            RevisarPestanas(h, tb);
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            RevisarVista(h, v);
            RevisarFilas(h, v);
        } else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w)) {
            if (w->isEnabled()) {
                RevisarTamano(h, w, sb->text());
                RevisarFlechas(h, sb);
            }
        } else if (auto* barra = qobject_cast<QMenuBar*>(w)) {
            RevisarMenus(h, barra);
        } else if (auto* barra = qobject_cast<QScrollBar*>(w)) {
            RevisarBarra(h, barra);
            RevisarFlechasBarra(h, barra);
        } else if (auto* caja = qobject_cast<QLineEdit*>(w)) {
            RevisarCajaTexto(h, caja);
        }
    }
}

// A grid whose columns must all be seen at once: together they fit its view, nothing
// scrolls sideways.
void RevisarColumnasEnVista(Hallazgos& h, QTableView* t)
{
    int total = 0;
    for (int c = 0; t->model() && c < t->model()->columnCount(); ++c)
        if (!t->isColumnHidden(c))
            total += t->columnWidth(c);
    if (total > t->viewport()->width())
        h.anotar(QStringLiteral("recortado"), t,
                 QStringLiteral("columnas de %1 px en una vista de %2 px").arg(total).arg(t->viewport()->width()));
}

// A grid whose first columns, up to the one headed `ultima`, must be seen at once: together
// they fit its view.
void RevisarColumnasHasta(Hallazgos& h, FlexGrid* t, const QString& ultima)
{
    int total = 0;
    for (int c = 0; t->Rows() > 0 && c < t->Cols(); ++c) {
        if (!t->isColumnHidden(c))
            total += t->columnWidth(c);
        if (t->TextMatrix(0, c) != ultima)
            continue;
        if (total > t->viewport()->width())
            h.anotar(QStringLiteral("recortado"), t,
                     QStringLiteral("columnas hasta \"%1\" de %2 px en una vista de %3 px").arg(ultima).arg(total)
                         .arg(t->viewport()->width()));
        return;
    }
    h.anotar(QStringLiteral("falta"), t, QStringLiteral("sin la columna \"%1\"").arg(ultima));
}

QString Tamano(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

}  // namespace

// ---- The keys' ENTER against a keyboard's Return ----------------------------------------
// Every box the walk meets on the menu's screens that has the program's keys is tried
// twice, each time on the screen just opened: once with a Return typed on a keyboard, once
// with a touch on the box and the keys' "ENTER" with nothing typed. What the screens show
// afterwards (their windows, texts, shown widgets, choices, list rows, and the messages and
// dialogs met) must be the same. A widget whose state already differs between the two
// screens as opened (a clock) is not compared.
// Neither try presses a push button of the screen: a Return belongs to the box, and a
// button's click (or a window it opens) is reported with the box. The boxes of the dialogs
// that screens open (`kAperturas`) are tried the same way.
namespace {

// A widget's place in its window: class, name and rank among its like siblings, from the
// window down.
QString RutaDe(const QWidget* w)
{
    QStringList partes;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        int n = 0;
        if (const QWidget* padre = p->parentWidget())
            for (const QObject* o : padre->children()) {
                if (o == p)
                    break;
                n += o->metaObject() == p->metaObject();
            }
        partes.prepend(Nombre(p) + QLatin1Char('[') + QString::number(n) + QLatin1Char(']'));
    }
    return partes.join(QLatin1Char('/'));
}

// What the screens show: a value for each visible widget of every window but the main
// ones and the keys, and the messages given.
QMap<QString, QString> Foto(const QStringList& mensajes)
{
    QMap<QString, QString> f;
    for (QWidget* v : QApplication::topLevelWidgets()) {
        if (!v->isVisible() || v == MDIForm1::instance() || v == Frmmesero::instance() ||
            qobject_cast<DialogTeclado*>(v) || qobject_cast<ClaveTactil*>(v))
            continue;
        const QString ventana = Nombre(v) + QLatin1Char(' ');
        f.insert(ventana, v->windowTitle());
        for (QWidget* w : v->findChildren<QWidget*>()) {
            if (w->window() != v || !w->isVisible())
                continue;
            QString valor = QStringLiteral("visible");
            if (auto* c = qobject_cast<QLineEdit*>(w))
                valor = c->text();
            else if (auto* e = qobject_cast<QLabel*>(w))
                valor = e->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                valor = b->isChecked() ? QStringLiteral("marcado") : QStringLiteral("sin marcar");
            else if (auto* l = qobject_cast<QComboBox*>(w))
                valor = l->currentText();
            else if (auto* t = qobject_cast<QAbstractItemView*>(w))
                valor = QString::number(t->model() ? t->model()->rowCount() : 0) + QStringLiteral(" filas");
            f.insert(ventana + RutaDe(w), valor);
        }
    }
    for (int i = 0; i < mensajes.size(); ++i)
        f.insert(QStringLiteral("mensaje %1").arg(i), mensajes[i]);
    return f;
}

// The boxes of a window that have the program's keys, in a fixed order.
QList<QLineEdit*> CajasConTeclas(QWidget* ventana)
{
    QList<QLineEdit*> cajas;
    for (QLineEdit* c : ventana->findChildren<QLineEdit*>())
        if (c->window() == ventana && Visible(c) && c->isEnabled() && !c->isReadOnly() &&
            TecladoEnPantalla::TieneTeclas(c))
            cajas << c;
    return cajas;
}

// Answers a message box as its Escape would, or with its default or first button when it
// has no Escape answer (closing such a box does nothing).
void ResponderCaja(QMessageBox* caja)
{
    QAbstractButton* b = caja->escapeButton() ? caja->escapeButton() : caja->defaultButton();
    if (!b && !caja->buttons().isEmpty())
        b = caja->buttons().first();
    if (b)
        QTimer::singleShot(0, b, [b] { b->click(); });
    else
        caja->close();
}

// One try on one screen: which window, which of its boxes (its place, RutaDe; none: only
// find the screen and its boxes), and how. A box is found by its place, not by its rank
// among the window's boxes: a screen that raises a control (a search box's list) changes
// that rank for the next opening.
struct Ensayo {
    QString clase;
    QString caja;
    bool tactil = false;
    QSet<QWidget*> previas;
    QPointer<QWidget> ventana;
    bool actuado = false;
    bool hecho = false;
    QElapsedTimer desde;   // since the try began
    QElapsedTimer quieto;  // since the last thing happened
    QStringList cajas;
    QMap<QString, QString> antes, despues;
    QString tipo;  // the class of the window to try, when its opening shows several
    QStringList pulsados;  // the screen's push buttons clicked during the try, and what they opened
    std::shared_ptr<QObject> escucha;  // the connections to those buttons
    // What a user does on the window, once it has settled, before its boxes are tried: the
    // boxes some screens show only after a first choice (a concept picked).
    // True when the window is ready.
    std::function<bool(QWidget*)> preparar;
    bool preparado = false;
    bool listo = false;
};

// Every push button of `ventana` (the program's command buttons among them) clicked from
// now on is noted in the try.
void EscucharBotones(Ensayo* e, QWidget* ventana)
{
    e->escucha = std::make_shared<QObject>();
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
        if (b->window() == ventana && (qobject_cast<QPushButton*>(b) || qobject_cast<BotonComando*>(b)))
            QObject::connect(b, &QAbstractButton::clicked, e->escucha.get(), [e, b] {
                QString texto = SinMnemonico(b->text());
                if (auto* bg = qobject_cast<BtnGeneral*>(b->parentWidget()); bg && bg->cmdGeneral == b)
                    texto = bg->Caption();
                e->pulsados << QStringLiteral("pulsa %1 \"%2\"").arg(Nombre(b), texto);
            });
}

}  // namespace

class TestRecorrido : public QObject {
    Q_OBJECT

    std::unique_ptr<CarpetaDatos> m_carpeta;
    Hallazgos m_h;
    QTimer m_vigia;
    QList<QPointer<QWidget>> m_vistos;  // the dialogs showing now that were checked
    QStringList m_revisados;            // the classes of the dialogs checked, in order
    bool m_soloCerrar = false;          // the watch closes the dialogs it meets without checking them

    // Every modal dialog met on the way is checked, then closed with Escape.
    void vigilar()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog shown again (the program keeps some) is checked and closed again.
        m_vistos.removeIf([](const QPointer<QWidget>& d) { return !d || !d->isVisible(); });
        if (!modal || !modal->isVisible() || m_vistos.contains(modal))
            return;
        m_vistos.append(modal);
        QPointer<QWidget> d(modal);
        QTimer::singleShot(50, this, [this, d] {
            if (!d || !d->isVisible())
                return;
            if (m_soloCerrar) {  // not what is being checked now: closed unchecked
                m_revisados << QString::fromLatin1(d->metaObject()->className());
                if (auto* dl = qobject_cast<QDialog*>(d.data()))
                    dl->reject();
                else
                    d->close();
                return;
            }
            const QString antes = m_h.lugar;
            m_h.lugar = antes + QStringLiteral(" > ") + Nombre(d);
            if (m_ficha && responderSelector(d)) {  // the record dialog comes after it
                m_h.lugar = antes;
                return;
            }
            const bool ficha = std::exchange(m_ficha, false);
            if (ficha)
                revisarFicha(d);
            else
                Revisar(m_h, d);
            if (!d) {
                m_h.lugar = antes;
                return;
            }
            m_revisados << QString::fromLatin1(d->metaObject()->className());
            if (m_trasRevisar) {  // what a step does on it before leaving it (a dialog it opens)
                m_trasRevisar(d);
                if (!d || !d->isVisible()) {
                    m_h.lugar = antes;
                    return;
                }
            }
            // The price list is answered, so that the walk goes on to the payment panel.
            if (auto* lista = qobject_cast<dlgListaPrecio*>(d.data())) {
                if (QAbstractButton* b = Boton(lista->mtzListaPrecios, QStringLiteral("Precio Base")))
                    QTest::mouseClick(b, Qt::LeftButton);
                m_h.lugar = antes;
                return;
            }
            QTest::keyClick(d, Qt::Key_Escape);
            // A record dialog Escape hid at once may be shown again by the walk's next touch.
            const bool cerrada = ficha && d && !d->isVisible();
            QTimer::singleShot(100, this, [this, d, lugar = m_h.lugar, cerrada] {
                if (d && d->isVisible() && !cerrada) {
                    m_h.lista << lugar + QStringLiteral(" | escape | no cierra");
                    if (auto* dl = qobject_cast<QDialog*>(d.data()))
                        dl->reject();
                    else
                        d->close();
                }
            });
            m_h.lugar = antes;
        });
    }

    // What lies behind a screen, one step a line: its name and what brings it up (the
    // window to walk, or null when the step cannot be taken).
    struct Paso {
        QString nombre;
        std::function<QWidget*()> abrir;
        std::function<void(QWidget*)> salir = {};  // how the user leaves it, when it matters
    };

    static QAbstractButton* Boton(MatrizBotones* m, const QString& caption)
    {
        for (int i = 0; i < m->NumeroElementos(); ++i)
            if (m->Caption(i) == caption)
                return m->ArregloModo().Item(i);
        return nullptr;
    }

    static QWidget* PedidoConMesa(const QString& mesa)
    {
        FrmPedido* p = FrmPedido::instance();
        DespachoOpciones::Abrir(QStringLiteral("Vender"));
        QTest::qWait(150);
        for (int i : p->BotonesMesa->Indices())
            if (p->BotonesMesa->Item(i)->text() == mesa && p->BotonesMesa->Item(i)->isEnabled()) {
                QTest::mouseClick(p->BotonesMesa->Item(i), Qt::LeftButton);
                QTest::qWait(150);
                return p;
            }
        return nullptr;
    }

    QList<Paso> pasos()
    {
        return {
            {QStringLiteral("Registro de Ventas, mesa 5"), [] { return PedidoConMesa(QStringLiteral("5")); }},
            // A free table: the category and product pads.
            {QStringLiteral("Registro de Ventas, mesa 1"), [] { return PedidoConMesa(QStringLiteral("1")); }},
            {QStringLiteral("Pago de la mesa 5"),
             [] {
                 QWidget* p = PedidoConMesa(QStringLiteral("5"));
                 QAbstractButton* b = p ? Boton(FrmPedido::instance()->OptionMenuSuperior, QStringLiteral("Pagar")) : nullptr;
                 if (!b)
                     return static_cast<QWidget*>(nullptr);
                 QTest::mouseClick(b, Qt::LeftButton);
                 QTest::qWait(150);
                 return p;
             }},
            {QStringLiteral("Comprar, con la forma de pago"),
             [] {
                 DespachoOpciones::Abrir(QStringLiteral("Comprar"));
                 QTest::qWait(150);
                 DialogCyG* d = DialogCyG::instance();
                 if (!d->isVisible())
                     return static_cast<QWidget*>(nullptr);
                 QTest::mouseClick(d->OptionEspecie[0], Qt::LeftButton, {}, QPoint(8, d->OptionEspecie[0]->height() / 2));
                 QTest::qWait(100);
                 return static_cast<QWidget*>(d);
             }},
            {QStringLiteral("Comprar, con las lineas de la factura"), [this] { return compraConLineas(); },
             [this](QWidget* w) { salirDeCompra(w); }},
            {QStringLiteral("Registrar Saldo, con una categoria"), [] { return conteoConCategoria(); }},
            {QStringLiteral("Balance de Prueba"),
             [this] {
                 DespachoOpciones::Abrir(QStringLiteral("Contabilidad"));
                 QTest::qWait(150);
                 FrmRMes* f = FrmRMes::instance();
                 if (!f->isVisible())
                     return static_cast<QWidget*>(nullptr);
                 QTest::mouseClick(f->cmdBalancePrueba->cmdGeneral, Qt::LeftButton);
                 QTest::qWait(100);
                 if (f->msgPrincipal->rows() < 2)
                     return static_cast<QWidget*>(nullptr);
                 RevisarColumnasEnVista(m_h, f->msgPrincipal->TablaConsulta);
                 return static_cast<QWidget*>(f);
             }},
            // The document panel a report of the menu bar opens.
            {QStringLiteral("Contabilidad, Informes > Factura de Compra"), [] { return contabilidadConDocumento(); }},
            // The third-party registry, below the statements: the area scrolled down to it.
            {QStringLiteral("Contabilidad, Registro Unico de Tercero"), [this] { return contabilidadConRegistro(); }},
            {QStringLiteral("Pago de la mesa 5, con cada medio"), [this] { return pagoConCadaMedio(); }},
            {QStringLiteral("Lista de Precios, Exportar a Excel"), [this] { return exportarListaDePrecios(); }},
            // The price list read across up to where each product is prepared.
            {QStringLiteral("Lista de Precios, hasta el area"), [this] { return listaDePreciosHastaArea(); }},
            // A station that takes orders by bar code: the code panel, with "Comanda Codigos"
            // set for this step only.
            {QStringLiteral("Registro de Ventas, Comanda Codigos"),
             [this] { return pedidoConAjuste(QStringLiteral("Comanda Codigos"), QStringLiteral("1")); },
             [this](QWidget*) { restaurarAjuste(); }},
            // The code panel again, in operating mode 4 for this step only (the account panel
            // takes half of the screen there).
            {QStringLiteral("Registro de Ventas, modo de funcionamiento 4"),
             [this] { return pedidoConAjuste(QStringLiteral("Modo Funcionamiento"), QStringLiteral("4")); },
             [this](QWidget*) { restaurarAjuste(); }},
            // The program's input box, as "Crear Nuevo" asks for a new access's name.
            {QStringLiteral("Configurar Accesos, Crear Nuevo"), [this] { return cajaDeEntrada(); }},
            {QStringLiteral("Lista de Pendientes"),
             [] {
                 DespachoOpciones::Abrir(QStringLiteral("Vender"));
                 QTest::qWait(150);
                 QAbstractButton* b = Boton(FrmPedido::instance()->OptionMenuSuperior, QStringLiteral("Pendientes"));
                 if (!b)
                     return static_cast<QWidget*>(nullptr);
                 QTest::mouseClick(b, Qt::LeftButton);
                 QTest::qWait(200);
                 frmPendientesComanda* l = frmPendientesComanda::instance();
                 return l->isVisible() ? static_cast<QWidget*>(l) : nullptr;
             }},
            // What a screen shows only after a choice: the payment of a supplier's invoice, the
            // entry of a stock transfer, the accounts of an expense, a remission's lines.
            {QStringLiteral("Compras a Credito, Pagar una factura"), [] { return pagoDeFacturaProveedor(); }},
            {QStringLiteral("Trasladar Productos, Enviado con un insumo"), [this] { return trasladoConInsumo(); }},
            {QStringLiteral("Registro y Modificacion de Egresos, con un egreso"), [] { return egresoElegido(); }},
            {QStringLiteral("Remisiones, Remision"), [] { return remisionConConcepto(0, QString()); }},
            {QStringLiteral("Remisiones, Recibo 55 por confirmar"), [] { return remisionConConcepto(1, QStringLiteral("55")); }},
            // What opens from a row or a button of a screen rather than from the menu: a
            // third party's statement, the order screen's dialogs.
            {QStringLiteral("Lista de Creditos, estado de cuenta"), [] { return estadoDeCuenta(); }},
            {QStringLiteral("Vender > Lista facturas"),
             [this] { return dialogosDelPedido({}, QStringLiteral("Lista facturas"), {QStringLiteral("FrmCFacturas")}); }},
            {QStringLiteral("Vender > Domicilios > Agregar Cliente"),
             [this] {
                 m_trasRevisar = [](QWidget* d) {
                     if (auto* domicilios = qobject_cast<DialogDomicilios*>(d))
                         QTest::mouseClick(domicilios->ImageSelectCliente, Qt::LeftButton);
                 };
                 const auto quitar = qScopeGuard([this] { m_trasRevisar = nullptr; });
                 return dialogosDelPedido({}, QStringLiteral("Domicilios"),
                                          {QStringLiteral("DialogDomicilios"), QStringLiteral("DialogClienteFactura")});
             }},
            {QStringLiteral("Registro de Ventas, mesa 5 > Asignar Cliente"),
             [this] {
                 return dialogosDelPedido(QStringLiteral("5"), QString(), {QStringLiteral("dlgAsignarCliene")});
             }},
            {QStringLiteral("Vender > Devoluciones"),
             [this] { return dialogosDelPedido({}, QStringLiteral("Devoluciones"), {QStringLiteral("dlgDevoluciones")}); }},
            {QStringLiteral("Registrar Cuenta, con un tercero"), [] { return cuentaConTercero(); }},
        };
    }

    // "Registrar Cuenta" ("Control de Terceros") with a third party picked from its search
    // list: the kinds of movement it then offers.
    static QWidget* cuentaConTercero()
    {
        DespachoOpciones::Abrir(QStringLiteral("Registrar Cuenta"));
        QTest::qWait(150);
        FrmRCxP* f = FrmRCxP::instance();
        if (!f->isVisible() || !ElegirEnBusqueda(f->txtNombreTercero))
            return nullptr;
        QTest::qWait(50);
        return Visible(f->frmSigno) ? f : nullptr;
    }

    // "Lista de Creditos" with its first third party touched: the statement it opens.
    static QWidget* estadoDeCuenta()
    {
        DespachoOpciones::Abrir(QStringLiteral("Lista de Creditos"));
        QTest::qWait(150);
        frmCCxPg* lista = frmCCxPg::instance();
        if (!lista->isVisible())
            return nullptr;
        FlexGrid* filas = lista->mfgListaTerceros->TablaConsulta;
        if (!TocarFila(filas, filas->FixedRows()))
            return nullptr;
        QTest::qWait(100);
        FrmCProvee* estado = FrmCProvee::instance();
        return estado->isVisible() ? estado : nullptr;
    }

    // A dialog of the order screen opened by a touch, as a user opens it: the screen on table
    // `mesa` (none: as it opens) and its menu's option `opcion` (none: the table's "Asignar
    // Cliente"). The dialogs `clases` are checked by the watch as they open, and left with
    // Escape; the order screen, when they all were.
    QWidget* dialogosDelPedido(const QString& mesa, const QString& opcion, const QStringList& clases)
    {
        const qsizetype vistos = m_revisados.size();
        if (!mesa.isEmpty()) {
            FrmPedido* p = qobject_cast<FrmPedido*>(PedidoConMesa(mesa));
            if (!p || !Visible(p->cmdAsignarCliente))
                return nullptr;
            QTest::mouseClick(p->cmdAsignarCliente, Qt::LeftButton);
        } else {
            OpcionDelPedido(opcion);
        }
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 5000);
        QTest::qWait(150);  // the watch's look whether Escape closed the last one
        const QStringList revisados = m_revisados.mid(vistos);
        for (const QString& c : clases)
            if (!revisados.contains(c))
                return nullptr;
        return FrmPedido::instance();
    }

    // A touch on the row `fila` of a grid, on its first column in view.
    static bool TocarFila(FlexGrid* g, int fila)
    {
        if (!g || !Visible(g) || fila >= g->Rows())
            return false;
        for (int c = g->FixedCols(); c < g->Cols(); ++c) {
            if (g->isColumnHidden(c) || g->columnWidth(c) <= 0)
                continue;
            const QRect celda = g->visualRect(g->model()->index(fila, c));
            if (!celda.isValid() || !g->viewport()->rect().contains(celda.center()))
                return false;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
            QTest::qWait(50);
            return true;
        }
        return false;
    }

    // The first row of a search box's list picked by touch, the list shown as abrirBusquedas
    // shows it (a Return on the emptied box, else an "A" typed): whether the box gave the row.
    static bool ElegirEnBusqueda(TextSearch* b)
    {
        if (!b || !Visible(b->TextBuscar) || !b->isEnabled())
            return false;
        bool elegida = false;
        QObject contexto;
        QObject::connect(b, &TextSearch::SelectOption, &contexto, [&elegida] { elegida = true; });
        const auto mostrada = [b] { return b->ListaMostrada() && b->Tabla1->isVisible() && b->Tabla1->Rows() > 0; };
        b->setText(QString());
        b->TextBuscar->setFocus();
        QTest::keyClick(b->TextBuscar, Qt::Key_Return);
        if (!QTest::qWaitFor(mostrada, 50)) {
            b->setText(QString());
            b->TextBuscar->setFocus();
            for (const Qt::Key tecla : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_A})  // the first key into an empty box does not search
                QTest::keyClick(b->TextBuscar, tecla);
            if (!QTest::qWaitFor(mostrada, 1500))
                return false;
        }
        return TocarFila(b->Tabla1, b->Tabla1->FixedRows()) && elegida;
    }

    // "Compras a Credito": a supplier touched, then its first invoice, then "Pagar": the
    // payment panel with its means.
    static QWidget* pagoDeFacturaProveedor()
    {
        DespachoOpciones::Abrir(QStringLiteral("Compras a Credito"));
        QTest::qWait(150);
        DialogCxPProveedores* d = DialogCxPProveedores::instance();
        if (!d->isVisible() || !TocarFila(d->msgCuentasProveedores, d->msgCuentasProveedores->FixedRows()))
            return nullptr;
        FlexGrid* facturas = d->TablaFacturas->TablaConsulta;
        if (!QTest::qWaitFor([facturas] { return facturas->Rows() > 1; }, 1000) || !TocarFila(facturas, 1))
            return nullptr;
        QTest::mouseClick(d->cmdPagar->cmdGeneral, Qt::LeftButton);
        QTest::qWait(50);
        return d->frmPago->isVisible() ? d : nullptr;
    }

    // "Trasladar Productos": "Enviado" touched (the search box is checked then, before an item
    // is picked disables it), then an item picked from its list: the quantity and detail boxes.
    QWidget* trasladoConInsumo()
    {
        DespachoOpciones::Abrir(QStringLiteral("Trasladar Productos"));
        QTest::qWait(150);
        FrmMInventarios* f = FrmMInventarios::instance();
        QRadioButton* enviado = f->optTraslado[1];
        if (!f->isVisible() || !Visible(enviado))
            return nullptr;
        QTest::mouseClick(enviado, Qt::LeftButton, {}, QPoint(8, enviado->height() / 2));
        QTest::qWait(50);
        if (!f->Frame->isEnabled())
            return nullptr;
        Revisar(m_h, f);
        if (!ElegirEnBusqueda(f->txtNombreInsumo))
            return nullptr;
        return f->txtCantidad->isVisible() && f->TxtDetalle->isVisible() ? f : nullptr;
    }

    // "Registro y Modificacion de Egresos" with an expense picked from its search list: the
    // accounts it may be filed under.
    static QWidget* egresoElegido()
    {
        DespachoOpciones::Abrir(QStringLiteral("Registro y Modificacion de Egresos"));
        QTest::qWait(150);
        DialogEgresos* d = DialogEgresos::instance();
        if (!d->isVisible() || !ElegirEnBusqueda(d->txtNombre))
            return nullptr;
        QTest::qWait(50);
        return Visible(d->listaCodigoContable) && d->listaCodigoContable->Rows() > 1 ? d : nullptr;
    }

    // "Remisiones" with the kind `concepto` touched ("Remision", "Recibo"); a receipt's sender
    // number typed and Enter: the document's lines, each confirmed by a touch.
    static QWidget* remisionConConcepto(int concepto, const QString& numero)
    {
        DespachoOpciones::Abrir(QStringLiteral("Remisiones"));
        QTest::qWait(150);
        frmRemision* f = frmRemision::instance();
        QRadioButton* opcion = f->Option1[concepto];
        if (!f->isVisible() || !Visible(opcion))
            return nullptr;
        QTest::mouseClick(opcion, Qt::LeftButton, {}, QPoint(8, opcion->height() / 2));
        QTest::qWait(50);
        if (!numero.isEmpty()) {
            if (!Visible(f->TextNRemision))
                return nullptr;
            f->TextNRemision->TextPrincipal->setFocus();
            QTest::keyClicks(f->TextNRemision->TextPrincipal, numero);
            QTest::keyClick(f->TextNRemision->TextPrincipal, Qt::Key_Return);
            QTest::qWait(50);
        }
        return Visible(f->TablaRemisiones) && f->TablaRemisiones->Rows() > 1 ? f : nullptr;
    }

    // "Informes" touched on the menu bar, then "Factura de Compra" in its menu.
    static QWidget* contabilidadConDocumento()
    {
        DespachoOpciones::Abrir(QStringLiteral("Contabilidad"));
        QTest::qWait(150);
        FrmRMes* f = FrmRMes::instance();
        if (!f->isVisible())
            return nullptr;
        QTest::mouseClick(f->menuBar, Qt::LeftButton, {}, f->menuBar->actionGeometry(f->mnuInformes->menuAction()).center());
        QMenu* menu = f->mnuInformes;
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000))
            return nullptr;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(f->mnuFacturaCompra).center());
        QTest::qWait(100);
        return f->cxpFactura->isVisible() ? f : nullptr;
    }

    // Touches on a scroll bar's track, a page at a time, until `objetivo` was seen whole in
    // `vista`: its top and its bottom each in view at some page (one taller than the view is
    // seen a page at a time on the way). The side of the handle that moves the contents
    // which way is learnt from the first touch; `cadaPagina` runs after every touch.
    // Whether it was seen whole.
    static bool TraerAVista(QScrollBar* barra, QWidget* objetivo, QWidget* vista, const std::function<void()>& cadaPagina)
    {
        const auto lugar = [objetivo, vista] { return QRect(objetivo->mapTo(vista, QPoint(0, 0)), objetivo->size()); };
        const int alto = vista->height();
        bool arriba = false, abajo = false;  // its top, its bottom seen in view
        const auto mirar = [&] {
            const QRect r = lugar();
            arriba = arriba || (r.top() >= 0 && r.top() < alto);
            abajo = abajo || (r.bottom() >= 0 && r.bottom() < alto);
        };
        mirar();
        bool invertida = false, probada = false;  // whether the track under the handle moves the contents down
        for (int vuelta = 0; vuelta < 40 && !(arriba && abajo) && barra->isVisible() && barra->isEnabled(); ++vuelta) {
            const QRect r = lugar();
            const bool subir = arriba || (!abajo && r.top() >= alto);  // the contents move up
            const QStyle::SubControl lado = subir != invertida ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage;
            const QStyleOptionSlider o = OpcionBarra(barra);
            const QRect pista = barra->style()->subControlRect(QStyle::CC_ScrollBar, &o, lado, barra);
            if (pista.isEmpty()) {
                if (probada)
                    break;
                probada = true;
                invertida = !invertida;
                continue;
            }
            const int valor = barra->value();
            QTest::mouseClick(barra, Qt::LeftButton, {}, pista.center());
            QTest::qWait(50);
            cadaPagina();
            if (barra->value() == valor)
                break;
            if (!probada && (lugar().top() < r.top()) != subir)
                invertida = !invertida;
            probada = true;
            mirar();
        }
        return arriba && abajo;
    }

    // A setting changed in the walk's data and the settings read again, as the settings
    // panel reads them when it saves.
    static void fijarAjuste(const QString& nombre, const QString& valor)
    {
        DAO_XX0100 dao;
        dao.setVariable(nombre, valor);
        dao.VariablesEntorno();
        dao.VariablesEntorno2();
    }

    // The order screen opened from the menu with a setting changed for one step: its code
    // panel. The setting's previous value is put back by restaurarAjuste, when the step is
    // left or when the panel does not show.
    QString m_ajuste, m_ajusteAntes;
    QWidget* pedidoConAjuste(const QString& nombre, const QString& valor)
    {
        m_ajuste = nombre;
        m_ajusteAntes = DAO_XX0100().getVariable(nombre);
        fijarAjuste(nombre, valor);
        DespachoOpciones::Abrir(QStringLiteral("Vender"));
        QTest::qWait(150);
        FrmPedido* p = FrmPedido::instance();
        if (!p->isVisible() || !Visible(p->frmCodigos)) {
            restaurarAjuste();
            return nullptr;
        }
        return p;
    }

    void restaurarAjuste() { fijarAjuste(m_ajuste, m_ajusteAntes); }

    // The accounting screen scrolled down to the registry by touches on its scroll bar;
    // every page is checked on the way. Null when the registry cannot be seen whole.
    QWidget* contabilidadConRegistro()
    {
        DespachoOpciones::Abrir(QStringLiteral("Contabilidad"));
        QTest::qWait(150);
        FrmRMes* f = FrmRMes::instance();
        if (!f->isVisible())
            return nullptr;
        const bool enVista = TraerAVista(f->areaCliente->verticalScrollBar(), f->FrmTercero, f->areaCliente->viewport(),
                                         [this, f] { Revisar(m_h, f); });
        return enVista ? f : nullptr;
    }

    // "Comprar" brought to its lines grid as a user brings it: a payment kind touched, the
    // supplier touched in the list its search box shows at the keyboard's "ENTER" with
    // nothing typed, the invoice number typed with the program's keys and their "ENTER".
    static constexpr const char* kFacturaRecorrido = "FV-2210";
    QWidget* compraConLineas()
    {
        DespachoOpciones::Abrir(QStringLiteral("Comprar"));
        QTest::qWait(150);
        DialogCyG* d = DialogCyG::instance();
        if (!d->isVisible())
            return nullptr;
        QTest::mouseClick(d->OptionEspecie[0], Qt::LeftButton, {}, QPoint(8, d->OptionEspecie[0]->height() / 2));
        QTest::qWait(50);
        const auto teclear = [](QWidget* caja, const QString& texto) {
            auto tecleado = std::make_shared<bool>(false);
            AlAbrirModal<DialogTeclado>(
                [texto, tecleado](DialogTeclado* t) {
                    TeclearEnTeclado(t, texto);
                    *tecleado = true;
                },
                3000);
            QTest::mouseClick(caja, Qt::LeftButton);
            return QTest::qWaitFor([tecleado] { return *tecleado && !QApplication::activeModalWidget(); }, 3000);
        };
        if (!d->txtProveedor->isVisible() || !teclear(d->txtProveedor->TextBuscar, QString()))
            return nullptr;
        FlexGrid* lista = d->txtProveedor->Tabla1;
        if (!QTest::qWaitFor([lista] { return lista->isVisible() && lista->Rows() > 0; }, 1500))
            return nullptr;
        int fila = 0;  // the longest name
        for (int f = 0; f < lista->Rows(); ++f)
            if (lista->TextMatrix(f, 3).size() > lista->TextMatrix(fila, 3).size())
                fila = f;
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          QPoint(lista->columnViewportPosition(3) + 4, lista->rowViewportPosition(fila) + lista->rowHeight(fila) / 2));
        QTest::qWait(50);
        if (!d->TextIdFactura->isVisible() || !teclear(d->TextIdFactura->TextPrincipal, QLatin1String(kFacturaRecorrido)))
            return nullptr;
        if (!d->FrameRegistro->isVisible())
            return nullptr;
        // The lines are read whole, and the item editor over the first line shows its
        // placeholder whole.
        QTest::qWait(50);
        RevisarColumnasEnVista(m_h, d->TablaFactura);
        const QLineEdit* marca = d->txtInsumo->TextCaption;
        const int necesita = marca->fontMetrics().horizontalAdvance(marca->text());
        if (!marca->isVisible() || necesita + 4 > marca->width())
            m_h.anotar(QStringLiteral("recortado"), marca,
                       QStringLiteral("\"%1\" necesita %2 px, tiene %3").arg(marca->text()).arg(necesita).arg(marca->width()));
        return d;
    }

    // "Salir" closes the purchase at once and stores nothing of it.
    void salirDeCompra(QWidget* w)
    {
        auto* d = qobject_cast<DialogCyG*>(w);
        if (!d || !d->isVisible())
            return;
        const qint32 proveedor = d->tercero.idTercero;
        QTest::mouseClick(d->cmdSalir->cmdGeneral, Qt::LeftButton);
        if (d->isVisible() || QApplication::activeModalWidget())
            m_h.lista << m_h.lugar + QStringLiteral(" | salir | no cierra enseguida");
        if (GrabacionCompra::FacturaRegistrada(QLatin1String(kFacturaRecorrido), proveedor))
            m_h.lista << m_h.lugar + QStringLiteral(" | salir | grabo la factura");
    }

    // "Registrar Saldo" with a count group picked by touch from its list: the count grid.
    static QWidget* conteoConCategoria()
    {
        DespachoOpciones::Abrir(QStringLiteral("Registrar Saldo"));
        QTest::qWait(150);
        FrmIInv* f = FrmIInv::instance();
        if (!f->isVisible() || f->cmbCategorias->count() == 0)
            return nullptr;
        QTest::mouseClick(f->cmbCategorias->lineEdit(), Qt::LeftButton);
        QAbstractItemView* vista = f->cmbCategorias->view();
        if (!QTest::qWaitFor([vista] { return vista->isVisible(); }, 1000))
            return nullptr;
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(vista->model()->index(0, 0)).center());
        QTest::qWait(100);
        return f->mshTablaRegistro->isVisible() && f->mshTablaRegistro->Rows() > 1 ? f : nullptr;
    }

    // The payment panel of table 5 with each means chosen in turn by a touch: what each
    // shows on the panel is checked (the pickers some open, by the watch).
    QWidget* pagoConCadaMedio()
    {
        QWidget* p = PedidoConMesa(QStringLiteral("5"));
        QAbstractButton* pagar = p ? Boton(FrmPedido::instance()->OptionMenuSuperior, QStringLiteral("Pagar")) : nullptr;
        if (!pagar)
            return nullptr;
        QTest::mouseClick(pagar, Qt::LeftButton);
        QTest::qWait(150);
        auto* pago = p->findChild<ctlPosPago*>();
        if (!pago || !Visible(pago) || pago->mzMediosPago->NumeroElementos() == 0)
            return nullptr;
        const QString lugar = m_h.lugar;
        for (int i = 0; i < pago->mzMediosPago->NumeroElementos() && p->isVisible(); ++i) {
            QAbstractButton* b = pago->mzMediosPago->ArregloModo().Item(i);
            if (!b || !Visible(b) || !b->isEnabled())
                continue;
            const Hallazgos antes = revisado(p);
            const QString que = QStringLiteral("medio ") + pago->mzMediosPago->Caption(i);
            m_h.lugar = lugar + QStringLiteral(" > ") + que;
            QTest::mouseClick(b, Qt::LeftButton);
            QTest::qWait(100);
            m_h.lugar = lugar;
            if (p->isVisible())
                anotarNuevos(p, antes, que);
        }
        return p->isVisible() ? p : nullptr;
    }

    // "Configurar Accesos" with its "Crear Nuevo" touched: the input box it asks the name
    // in, checked by the watch and left with Escape. The screen, or null when no input box
    // was checked.
    QWidget* cajaDeEntrada()
    {
        DespachoOpciones::Abrir(QStringLiteral("Configurar Accesos"));
        QTest::qWait(150);
        for (QWidget* v : QApplication::topLevelWidgets()) {
            if (!v->isVisible() || !v->inherits("frmConfigAccesos"))
                continue;
            for (BtnGeneral* b : v->findChildren<BtnGeneral*>()) {
                if (b->Caption() != QLatin1String("Crear Nuevo") || !Visible(b))
                    continue;
                const qsizetype vistos = m_revisados.size();
                QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
                const bool visto =
                    QTest::qWaitFor([&] { return m_revisados.size() > vistos && !QApplication::activeModalWidget(); }, 3000);
                return visto && m_revisados.mid(vistos).contains(QStringLiteral("QInputDialog")) ? v : nullptr;
            }
        }
        return nullptr;
    }

    // The price list's "Exportar a Excel": its save dialog, checked by the watch and left
    // with Escape, which writes no workbook (where the dialog opens nor in the data folder).
    QWidget* exportarListaDePrecios()
    {
        const auto libros = [this] {
            return QDir::current().entryList({QStringLiteral("*.xls*")}, QDir::Files) +
                   QDir(m_carpeta->path()).entryList({QStringLiteral("*.xls*")}, QDir::Files);
        };
        const QStringList antes = libros();
        DespachoOpciones::Abrir(QStringLiteral("Productos"));
        QTest::qWait(150);
        for (QWidget* v : QApplication::topLevelWidgets()) {
            if (!v->isVisible() || v->windowTitle() != QLatin1String("Lista de Precios"))
                continue;
            for (BtnGeneral* b : v->findChildren<BtnGeneral*>()) {
                if (b->Caption() != QLatin1String("Exportar a Excel") || !Visible(b))
                    continue;
                const qsizetype vistos = m_revisados.size();
                QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
                const bool visto =
                    QTest::qWaitFor([&] { return m_revisados.size() > vistos && !QApplication::activeModalWidget(); }, 3000);
                if (libros() != antes)
                    m_h.lista << m_h.lugar + QStringLiteral(" | cancelar | escribio un libro: ") + libros().join(QLatin1Char(' '));
                return visto && m_revisados.mid(vistos).contains(QStringLiteral("QFileDialog")) ? v : nullptr;
            }
        }
        return nullptr;
    }

    QWidget* listaDePreciosHastaArea()
    {
        DespachoOpciones::Abrir(QStringLiteral("Productos"));
        QTest::qWait(150);
        for (QWidget* v : QApplication::topLevelWidgets())
            if (v->isVisible() && v->windowTitle() == QLatin1String("Lista de Precios"))
                if (auto* lista = v->findChild<FlexGridReport*>(); lista && lista->TablaConsulta->Rows() > 1) {
                    RevisarColumnasHasta(m_h, lista->TablaConsulta, QStringLiteral("Area de Preparación"));
                    return v;
                }
        return nullptr;
    }

    // The scrolled areas of a window, checked a page at a time: what lies below the part in
    // view is held to the same rules once scrolled into it. Each is left as it was.
    void revisarDesplazadas(QWidget* ventana)
    {
        for (QScrollArea* a : ventana->findChildren<QScrollArea*>()) {
            QScrollBar* barra = a->verticalScrollBar();
            if (a->window() != ventana || !Visible(a) || barra->maximum() <= barra->minimum())
                continue;
            // A window that scrolls its contents while the screen has room for all of them
            // hides them for nothing (a panel cut at the foot).
            const QRect libre = ventana->screen()->availableGeometry();
            const int sobra = libre.height() - ventana->frameGeometry().height();
            if (ventana->minimumHeight() < ventana->maximumHeight() && sobra > 2 &&
                barra->maximum() - barra->minimum() <= sobra)
                m_h.anotar(QStringLiteral("cortado"), a,
                           QStringLiteral("se desplaza %1 px en una ventana %2 px mas baja que la pantalla")
                               .arg(barra->maximum() - barra->minimum()).arg(sobra));
            const int inicial = barra->value();
            for (int v = barra->minimum() + barra->pageStep(); ; v += barra->pageStep()) {
                barra->setValue(qMin(v, barra->maximum()));
                QCoreApplication::processEvents();
                Revisar(m_h, ventana);
                if (v >= barra->maximum())
                    break;
            }
            barra->setValue(inicial);
        }
    }

    // ---- A finger's way out of every screen ------------------------------------------
    // A screen the menu opens is left by a finger, without a keyboard nor the window's
    // title bar: one of its buttons a finger's size whose caption says so ("Salir",
    // "Cerrar", "Cancelar", "Volver") closes it at a touch, as opened and untouched, with
    // no question and nothing written. One such button is touched, by the order of those
    // captions (a message met on the way is checked by the watch and left with Escape,
    // which leaves the screen open).

    // A button's caption as drawn (a command button that draws its picture alone: its
    // caption).
    static QString TextoDeBoton(const QAbstractButton* b)
    {
        const QString texto = SinMnemonico(b->text());
        if (auto* bg = qobject_cast<BtnGeneral*>(b->parentWidget()); texto.isEmpty() && bg && bg->cmdGeneral == b)
            return bg->Caption();
        return texto;
    }

    void revisarSalida(QWidget* ventana)
    {
        static const QStringList kSalidas = {QStringLiteral("Salir"), QStringLiteral("Cerrar"),
                                             QStringLiteral("Cancelar"), QStringLiteral("Volver")};
        QPointer<QAbstractButton> salida;  // the first by the order of the captions above
        qsizetype orden = kSalidas.size();
        for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>()) {
            const qsizetype i = kSalidas.indexOf(TextoDeBoton(b).trimmed());
            if (i >= 0 && i < orden && b->window() == ventana && Visible(b) && b->isEnabled() &&
                b->width() >= kMinimo && b->height() >= kMinimo) {
                salida = b;
                orden = i;
            }
        }
        if (!salida) {
            m_h.anotar(QStringLiteral("salida"), ventana, QStringLiteral("sin un boton de un dedo que la cierre"));
            return;
        }
        QPointer<QWidget> v(ventana);
        const QString texto = TextoDeBoton(salida);
        const QMap<QString, QString> datos = huellaFichas();
        QTest::mouseClick(salida, Qt::LeftButton);
        (void)QTest::qWaitFor([v] { return (!v || !v->isVisible()) && !QApplication::activeModalWidget(); }, 2000);
        if (v && v->isVisible())
            m_h.anotar(QStringLiteral("salida"), v, QStringLiteral("\"%1\" no la cierra").arg(texto));
        if (const QStringList cambiadas = TablasCambiadas(datos, huellaFichas()); !cambiadas.isEmpty())
            m_h.lista << m_h.lugar + QStringLiteral(" | salida | \"%1\" escribio en %2").arg(texto, cambiadas.join(QStringLiteral(", ")));
    }

    void cerrarVentanas()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != MDIForm1::instance() && w != Frmmesero::instance())
                w->close();
        QTest::qWait(100);
    }

    // Every page of the tab widgets of a window, opened as a finger opens it (a click on
    // its tab), and the tab widgets inside each page.
    void recorrerPestanas(QWidget* ventana, QWidget* dentro, const QString lugar)
    {
        for (QTabWidget* t : dentro->findChildren<QTabWidget*>()) {
            QWidget* p = t->parentWidget();
            while (p && p != dentro && !qobject_cast<QTabWidget*>(p))
                p = p->parentWidget();
            if (p != dentro || !Visible(t) || t->window() != ventana)
                continue;  // a tab widget inside another is walked with its page
            QPointer<QTabWidget> guardia(t);
            const int inicial = t->currentIndex();
            for (int i = 0; i < t->count() && guardia && ventana->isVisible(); ++i) {
                if (!t->isTabEnabled(i) || !t->isTabVisible(i))
                    continue;
                if (i != inicial) {
                    QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(i).center());
                    QTest::qWait(50);
                    if (!guardia)
                        return;
                    if (t->currentIndex() != i)
                        t->setCurrentIndex(i);  // a tab scrolled out of the bar's view
                }
                m_h.lugar = lugar + QStringLiteral(" [") + SinMnemonico(t->tabText(i)) + QLatin1Char(']');
                if (i != inicial) {
                    Revisar(m_h, ventana);
                    abrirEmergentes(ventana);
                }
                recorrerPestanas(ventana, t->widget(i), m_h.lugar);
            }
            if (guardia)
                t->setCurrentIndex(inicial);
            m_h.lugar = lugar;
        }
    }

    // ---- The pop-ups behind a screen's controls ----------------------------------------
    // After a screen (or a page of its tabs) is checked, what its controls open is opened
    // and held to the same rules: each date field's calendar (a touch on the field), each
    // search box's list (shown by a Return, else by a letter typed, seen whole, then Escape,
    // which closes the list and leaves the screen), and the cell editors of its grids (a touch, else a double click, on each
    // column of the first row), with the lists those editors drop. A control is opened once
    // per screen. A dialog met on the way is checked by the watch (vigilar).
    QSet<const QWidget*> m_abiertos;  // the controls of the screen in course already opened
    int m_calendarios = 0, m_busquedas = 0, m_editores = 0, m_listas = 0;  // how many were opened

    // The window's faults, checked at the place in course.
    Hallazgos revisado(QWidget* ventana) const
    {
        Hallazgos h;
        h.lugar = m_h.lugar;
        Revisar(h, ventana);
        return h;
    }

    // The faults the window shows now that it did not show before: those of what was just
    // opened on it, noted under `que`.
    void anotarNuevos(QWidget* ventana, const Hallazgos& antes, const QString& que)
    {
        const Hallazgos ahora = revisado(ventana);
        for (const QString& l : ahora.lista)
            if (!antes.lista.contains(l)) {
                const QString linea = antes.lugar + QStringLiteral(" > ") + que + l.mid(antes.lugar.size());
                if (!m_h.lista.contains(linea))
                    m_h.lista << linea;
            }
    }

    void abrirEmergentes(QWidget* ventana)
    {
        QPointer<QWidget> v(ventana);
        abrirFechas(ventana, ventana);
        if (v && v->isVisible())
            abrirBusquedas(ventana, ventana);
        if (v && v->isVisible())
            abrirEditores(ventana);
    }

    // A touch on each date field opens the calendar, which the watch checks and closes.
    void abrirFechas(QWidget* ventana, QWidget* dentro)
    {
        QPointer<QWidget> v(ventana);
        QList<QPointer<QDateTimeEdit>> campos;
        for (QDateTimeEdit* f : dentro->findChildren<QDateTimeEdit*>())
            if (f->window() == ventana && !m_abiertos.contains(f))
                campos << f;
        if (auto* f = qobject_cast<QDateTimeEdit*>(dentro); f && !m_abiertos.contains(f))
            campos << f;
        for (const QPointer<QDateTimeEdit>& f : campos) {
            if (!v || !v->isVisible() || !f || !Visible(f) || !f->isEnabled() || f->isReadOnly() ||
                !(f->displayedSections() & QDateTimeEdit::DateSections_Mask) || !TecladoEnPantalla::TieneTeclas(f) ||
                ventana->property(TecladoEnPantalla::kTeclasPropias).toBool())
                continue;
            m_abiertos.insert(f);
            const QString lugar = m_h.lugar;
            m_h.lugar = lugar + QStringLiteral(" > fecha ") + Nombre(f);
            const qsizetype vistos = m_revisados.size();
            const QWidget* modal = QApplication::activeModalWidget();  // a record dialog the field lies on
            QTest::mouseClick(f, Qt::LeftButton);
            const bool visto = QTest::qWaitFor(
                [&] { return m_revisados.size() > vistos && QApplication::activeModalWidget() == modal; }, 3000);
            if (visto && m_revisados.mid(vistos).contains(QStringLiteral("CalendarioTactil")))
                ++m_calendarios;
            else
                m_h.lista << m_h.lugar + QStringLiteral(" | calendario | un toque no lo abre");
            m_h.lugar = lugar;
        }
    }

    // Each search box's list, opened as a user opens it: a Return on the emptied box lists
    // every row it holds (as many as it shows); where that shows no list (no rows, or the
    // one row picked at once) a letter with rows in the demo is typed ("A", else "E"), as a
    // user corrects a first key (the first key into an empty box does not search). The list
    // is held to the screen's rules (rows a finger picks, inside the screen) and seen whole
    // (ListaVistaEntera), and Escape closes the list and leaves the screen.
    void abrirBusquedas(QWidget* ventana, QWidget* dentro)
    {
        QPointer<QWidget> v(ventana);
        QList<QPointer<TextSearch>> cajas;
        for (TextSearch* b : dentro->findChildren<TextSearch*>())
            if (b->window() == ventana && !m_abiertos.contains(b))
                cajas << b;
        if (auto* b = qobject_cast<TextSearch*>(dentro); b && !m_abiertos.contains(b))
            cajas << b;
        for (const QPointer<TextSearch>& b : cajas) {
            if (!v || !v->isVisible() || !b || !Visible(b->TextBuscar) || !b->Enabled() || b->TextBuscar->isReadOnly())
                continue;
            m_abiertos.insert(b);
            const Hallazgos antes = revisado(ventana);
            const QString previo = b->Text();
            const auto mostrada = [&] { return !b || (b->ListaMostrada() && b->Tabla1->isVisible() && b->Tabla1->Rows() > 0); };
            b->setText(QString());
            b->TextBuscar->setFocus();
            QTest::keyClick(b->TextBuscar, Qt::Key_Return);
            bool vista = QTest::qWaitFor(mostrada, 50);
            for (const Qt::Key letra : {Qt::Key_A, Qt::Key_E}) {
                if (!b || !v || !v->isVisible() || vista)
                    break;
                b->setText(QString());
                b->TextBuscar->setFocus();
                QTest::keyClick(b->TextBuscar, letra);
                QTest::keyClick(b->TextBuscar, Qt::Key_Backspace);
                QTest::keyClick(b->TextBuscar, letra);
                vista = QTest::qWaitFor(mostrada, 1500);
            }
            if (!b || !v || !v->isVisible())
                continue;
            const QString que = QStringLiteral("busqueda ") + Nombre(b);
            if (vista) {
                ++m_busquedas;
                anotarNuevos(ventana, antes, que);
                const QString lugar = m_h.lugar;
                m_h.lugar = antes.lugar + QStringLiteral(" > ") + que;
                ListaVistaEntera(m_h, b);
                m_h.lugar = lugar;
                QTest::keyClick(b->TextBuscar, Qt::Key_Escape);
                QTest::qWait(20);
                if (!v || !v->isVisible())
                    m_h.lista << antes.lugar + QStringLiteral(" > ") + que + QStringLiteral(" | escape | cierra la pantalla");
                else if (b && b->Tabla1->isVisible())
                    m_h.lista << antes.lugar + QStringLiteral(" > ") + que + QStringLiteral(" | escape | no cierra la lista");
                if (b && v && v->isVisible())
                    listaConCifra(b, antes.lugar + QStringLiteral(" > ") + que);
            }
            if (b)
                b->setText(previo);
        }
    }

    // The list of a search box searched with a digit, as a document or a code is searched:
    // it lists other rows than the first ones by name (the longest documents among them),
    // each seen whole. A box that lists nothing for it is left as it was.
    void listaConCifra(TextSearch* b, const QString& lugar)
    {
        QPointer<TextSearch> caja(b);
        b->setText(QString());
        b->TextBuscar->setFocus();
        for (const Qt::Key tecla : {Qt::Key_1, Qt::Key_Backspace, Qt::Key_1})  // the first key into an empty box does not search
            QTest::keyClick(b->TextBuscar, tecla);
        // The search runs when the box's delay ends: then the list shows, or nothing does.
        (void)QTest::qWaitFor([&] { return !caja || !caja->trmFirtro->isActive(); }, 3000);
        QTest::qWait(20);
        if (!caja || !caja->ListaMostrada() || !caja->Tabla1->isVisible() || caja->Tabla1->Rows() == 0)
            return;
        const QString previo = m_h.lugar;
        m_h.lugar = lugar + QStringLiteral(" con \"1\"");
        ListaVistaEntera(m_h, caja);
        m_h.lugar = previo;
        QTest::keyClick(caja->TextBuscar, Qt::Key_Escape);
        QTest::qWait(20);
    }

    // A search box's list, shown, seen whole: every row and column of it in its view (not
    // cut by a frame or group box around the box nor by the window), and every text whole
    // in its cell: a row is picked at a touch, so a cut name is never read whole.
    static void ListaVistaEntera(Hallazgos& h, TextSearch* ts)
    {
        FlexGrid* lista = ts->Tabla1;
        const int ultima = lista->Rows() - 1;
        const int hasta = lista->rowViewportPosition(ultima) + lista->rowHeight(ultima);
        int ancho = 0;
        for (int c = 0; c < lista->Cols(); ++c)
            if (!lista->isColumnHidden(c))
                ancho += lista->columnWidth(c);
        const QRect visto = lista->visibleRegion().boundingRect();
        if (visto != lista->rect() || hasta > lista->viewport()->height() || ancho > lista->viewport()->width() + 2)
            h.anotar(QStringLiteral("recortado"), ts,
                     QStringLiteral("lista de %1 filas: se ven %2x%3 de %4x%5, filas hasta %6 en %7 px, columnas de %8 "
                                    "en %9 px")
                         .arg(lista->Rows()).arg(visto.width()).arg(visto.height()).arg(lista->width())
                         .arg(lista->height()).arg(hasta).arg(lista->viewport()->height()).arg(ancho)
                         .arg(lista->viewport()->width()));
        for (int f = 0; f <= ultima; ++f)
            for (int c = 0; c < lista->Cols(); ++c) {
                const QString texto = lista->TextMatrix(f, c);
                if (lista->isColumnHidden(c) || lista->columnWidth(c) <= 0 || texto.isEmpty())
                    continue;
                QFont letra = lista->font();
                if (const QVariant fi = lista->model()->index(f, c).data(Qt::FontRole); fi.canConvert<QFont>())
                    letra = fi.value<QFont>();
                if (!CabeEnLinea(QFontMetrics(letra), QRect(0, 0, lista->columnWidth(c) - 6, lista->rowHeight(f)), texto)) {
                    h.anotar(QStringLiteral("recortado"), ts,
                             QStringLiteral("lista: \"%1\" en %2 px").arg(texto).arg(lista->columnWidth(c)));
                    return;
                }
            }
    }

    // The visible boxes of a window, to tell an editor that shows from what was there.
    static QSet<QWidget*> CajasVisibles(QWidget* ventana)
    {
        QSet<QWidget*> r;
        for (QWidget* w : ventana->findChildren<QWidget*>())
            if (w->window() == ventana && EsCaja(w) && Visible(w))
                r.insert(w);
        return r;
    }

    // The editor a touch on a grid's cell showed: the outermost box (or the control that
    // holds it: a search or validating box) not shown before, over the grid.
    static QWidget* EditorNuevo(QWidget* ventana, FlexGrid* g, const QSet<QWidget*>& antes)
    {
        const QRect tabla(g->mapTo(ventana, QPoint(0, 0)), g->size());
        for (QWidget* w : CajasVisibles(ventana)) {
            if (antes.contains(w))
                continue;
            QWidget* editor = w;
            for (QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
                if (qobject_cast<TextSearch*>(p) || qobject_cast<TextValidador*>(p) || qobject_cast<QComboBox*>(p) ||
                    qobject_cast<QAbstractSpinBox*>(p))
                    editor = p;
            if (QRect(editor->mapTo(ventana, QPoint(0, 0)), editor->size()).intersects(tabla))
                return editor;
        }
        return nullptr;
    }

    // The list a drop-down editor opens, open: inside the screen, rows a finger picks.
    void revisarListaAbierta(QComboBox* c, const QString& lugar)
    {
        if (!Visible(c) || !c->isEnabled() || c->count() == 0)
            return;
        c->showPopup();
        QTest::qWait(30);
        QWidget* lista = c->view()->window();
        if (lista->isVisible()) {
            ++m_listas;
            const QString previo = m_h.lugar;
            m_h.lugar = lugar + QStringLiteral(" > lista de ") + Nombre(c);
            Revisar(m_h, lista);
            QAbstractItemView* vista = c->view();
            bool filas = false, textos = false;
            for (int f = 0; f < vista->model()->rowCount(vista->rootIndex()); ++f) {
                const QModelIndex i = vista->model()->index(f, c->modelColumn(), vista->rootIndex());
                const QRect r = vista->visualRect(i);
                if (r.top() > vista->viewport()->height())
                    break;
                if (!filas && r.height() > 0 && (r.height() < kMinimo || r.width() < kMinimo)) {
                    m_h.anotar(QStringLiteral("pequeno"), vista,
                               QStringLiteral("filas de %1x%2 px").arg(r.width()).arg(r.height()));
                    filas = true;
                }
                // A text wider than the list beside its scroll bar is cut.
                const int texto = vista->sizeHintForIndex(i).width();
                if (!textos && texto > vista->viewport()->width()) {
                    m_h.anotar(QStringLiteral("recortado"), vista,
                               QStringLiteral("\"%1\" de %2 px en una lista de %3 px")
                                   .arg(i.data().toString()).arg(texto).arg(vista->viewport()->width()));
                    textos = true;
                }
            }
            m_h.lugar = previo;
        }
        c->hidePopup();
    }

    // Whether a grid is edited in place: a box waits hidden beside it, in it or in its view,
    // to be put over a cell.
    static bool SeEditaEnCelda(const FlexGrid* g)
    {
        if (!g->parentWidget())
            return false;
        for (const QObject* o : g->parentWidget()->children() + g->children() + g->viewport()->children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (w && w != g && !w->isVisible() &&
                (EsCaja(w) || qobject_cast<const TextSearch*>(w) || qobject_cast<const TextValidador*>(w)))
                return true;
        }
        return false;
    }

    // What a touch on a cell left, once settled: false when it opened a dialog (the watch
    // closed it unchecked) or the grid went. The program's keys, which a touch on a cell
    // opens over the box it puts there, belong to that box: once the watch closed them, the
    // box is still to be checked.
    bool tocarCelda(const QPointer<QWidget>& v, const QPointer<FlexGrid>& g, qsizetype dialogos)
    {
        QTest::qWait(30);
        const auto soloTeclas = [&] {
            for (qsizetype i = dialogos; i < m_revisados.size(); ++i)
                if (m_revisados[i] != QLatin1String("DialogTeclado") && m_revisados[i] != QLatin1String("ClaveTactil"))
                    return false;
            QWidget* m = QApplication::activeModalWidget();
            return !m || qobject_cast<DialogTeclado*>(m) || qobject_cast<ClaveTactil*>(m);
        };
        if (v && v->isVisible() && g && m_revisados.size() == dialogos && !QApplication::activeModalWidget())
            return true;
        const bool teclas = soloTeclas();
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 2000);
        return teclas && soloTeclas() && v && v->isVisible() && g;
    }

    // Each grid edited in place whose cells a touch acts on: a touch on each column of its
    // first row, then a double click where the touch showed no editor; an editor shown is
    // checked with what it holds (its search list, its drop-down list open), then hidden.
    // A touch that opens a dialog (the watch checks it) ends the grid's turn.
    void abrirEditores(QWidget* ventana)
    {
        QPointer<QWidget> v(ventana);
        QList<QPointer<FlexGrid>> tablas;
        for (FlexGrid* g : ventana->findChildren<FlexGrid*>())
            if (g->window() == ventana && !m_abiertos.contains(g) && !qobject_cast<TextSearch*>(g->parentWidget()) &&
                SeEditaEnCelda(g))
                tablas << g;
        for (const QPointer<FlexGrid>& g : tablas) {
            if (!v || !v->isVisible() || !g || !Visible(g) || !g->isEnabled() || !SeEligeConDedo(g) ||
                g->Rows() <= g->FixedRows())
                continue;
            m_abiertos.insert(g);
            const int fila = g->FixedRows();
            for (int c = g->FixedCols(); c < g->Cols(); ++c) {
                if (!v || !v->isVisible() || !g || !Visible(g) || g->Rows() <= fila)
                    break;
                if (g->isColumnHidden(c) || g->columnWidth(c) <= 0)
                    continue;
                const QRect celda = g->visualRect(g->model()->index(fila, c));
                if (!celda.isValid() || !g->viewport()->rect().contains(celda.center()))
                    continue;
                const Hallazgos antes = revisado(ventana);
                const QSet<QWidget*> cajas = CajasVisibles(ventana);
                const qsizetype dialogos = m_revisados.size();
                // A touch on a row that opens its record in a dialog: not a cell editor.
                m_soloCerrar = true;
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
                if (!tocarCelda(v, g, dialogos)) {
                    m_soloCerrar = false;
                    break;
                }
                QWidget* editor = EditorNuevo(ventana, g, cajas);
                if (!editor) {
                    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda.center());
                    if (!tocarCelda(v, g, dialogos)) {
                        m_soloCerrar = false;
                        break;
                    }
                    editor = EditorNuevo(ventana, g, cajas);
                }
                m_soloCerrar = false;
                if (!editor || m_abiertos.contains(editor))
                    continue;
                m_abiertos.insert(editor);
                ++m_editores;
                const QString que = QStringLiteral("editor %1 en %2 columna %3").arg(Nombre(editor), Nombre(g)).arg(c);
                anotarNuevos(ventana, antes, que);
                QPointer<QWidget> guardia(editor);
                const QString lugar = m_h.lugar;
                m_h.lugar = lugar + QStringLiteral(" > ") + que;
                QList<QComboBox*> listas = editor->findChildren<QComboBox*>();
                if (auto* l = qobject_cast<QComboBox*>(editor))
                    listas.prepend(l);
                for (QComboBox* l : listas)
                    revisarListaAbierta(l, m_h.lugar);
                if (guardia && v && v->isVisible()) {
                    abrirFechas(ventana, editor);
                    abrirBusquedas(ventana, editor);
                }
                m_h.lugar = lugar;
                if (guardia)
                    guardia->hide();
            }
        }
    }

    // ---- The record dialogs behind a screen ------------------------------------------
    // What a screen opens to show or enter one record: a touch on a row of its grids (else a
    // double touch) and its "Nuevo" buttons (a picker asked first is answered by touch).
    // Each record dialog is held to the screen's rules on every page of its tabs, with its
    // date fields' calendars and its search boxes' lists, then closed with Escape, which
    // writes nothing (the watch, vigilar, checks it while it is open; the data are compared
    // around it).
    bool m_ficha = false;  // the next dialog the watch meets is a record dialog
    int m_fichas = 0;      // how many record dialogs were checked
    qint64 m_msFichas = 0;  // the time their walk took
    QSet<QString> m_clasesFichas;  // their classes
    std::function<void(QWidget*)> m_alAbrirFicha;  // a test's change to each record dialog
    std::function<void(QWidget*)> m_trasRevisar;  // a step's touch on each dialog the watch checked

    // A picker a record dialog asks first (the category of a new product), checked as a
    // screen and answered as a finger answers it: its first button on each level until it
    // closes with a choice. The record dialog it leads to is then the one checked as such.
    bool responderSelector(QWidget* d)
    {
        auto* selector = qobject_cast<DialogCategoriasInsumos*>(d);
        if (!selector)
            return false;
        Revisar(m_h, d);
        m_revisados << QString::fromLatin1(d->metaObject()->className());
        for (int nivel = 0; nivel < 8 && selector->isVisible(); ++nivel) {
            QAbstractButton* b = selector->MatrizBotones1->ArregloModo().Item(0);
            if (selector->Items().size() < 2 || !b || !Visible(b))
                break;  // no category on this level: only "Regresar"
            QTest::mouseClick(b, Qt::LeftButton);
        }
        if (selector->isVisible()) {
            m_h.lista << m_h.lugar + QStringLiteral(" | selector | no se pudo elegir con el dedo");
            selector->reject();
        }
        return true;
    }

    // A record dialog, open: by the watch.
    void revisarFicha(QWidget* d)
    {
        ++m_fichas;
        m_clasesFichas.insert(QString::fromLatin1(d->metaObject()->className()));
        if (m_alAbrirFicha)
            m_alAbrirFicha(d);
        QPointer<QWidget> v(d);
        Revisar(m_h, d);
        abrirEmergentesDeFicha(d, d);
        const QString lugar = m_h.lugar;
        for (const QPointer<QTabWidget> t : d->findChildren<QTabWidget*>()) {
            if (!v || !v->isVisible() || !t || t->window() != d)
                continue;
            // Its own page in the tab widgets around it, so that it shows.
            for (QWidget* p = t; p && p != d; p = p->parentWidget())
                if (auto* pila = qobject_cast<QStackedWidget*>(p->parentWidget()))
                    if (auto* pestanas = qobject_cast<QTabWidget*>(pila->parentWidget()))
                        pestanas->setCurrentWidget(p);
            for (int i = 0; t && i < t->count() && v && v->isVisible(); ++i) {
                if (!Visible(t) || !t->isTabEnabled(i) || !t->isTabVisible(i))
                    continue;
                QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(i).center());
                QTest::qWait(30);
                if (!t || !v)
                    break;
                t->setCurrentIndex(i);  // a tab scrolled out of the bar's view
                m_h.lugar = lugar + QStringLiteral(" [") + SinMnemonico(t->tabText(i)) + QLatin1Char(']');
                Revisar(m_h, d);
                abrirEmergentesDeFicha(d, t->widget(i));
            }
        }
        m_h.lugar = lugar;
        if (auto* producto = qobject_cast<dlgProducto*>(d); producto && v && v->isVisible())
            marcarBanderas(producto);
    }

    // The product dialog's flags that are clear, ticked by touch: each panel a flag shows
    // is brought into view by the options' scroll bar and checked a page at a time, with the
    // entry panel its "Agregar uno" opens and that panel's search list. Nothing is saved:
    // the watch leaves the dialog with Escape.
    void marcarBanderas(dlgProducto* d)
    {
        QPointer<dlgProducto> v(d);
        const QString lugar = m_h.lugar;
        const struct {
            QCheckBox* bandera;
            QGroupBox* marco;
            QPushButton* agregar;
            QWidget* entrada;  // the entry panel "Agregar uno" shows, or null
        } banderas[] = {{d->chkVendo, d->frmVenta, nullptr, nullptr},
                        {d->chkCombo, d->frmAdicionales, d->cmdAddAdicional, nullptr},
                        {d->chkCuento, d->frmInventario, nullptr, nullptr},
                        {d->chkPreparo, d->frmRz, d->cmdAddRz, d->cpxRz},
                        {d->chkPresentacion, d->frmPresentacion, d->cmdAddPresentacion, d->cpxPresentacion}};
        const auto verEntero = [this, d](QWidget* w) {
            return TraerAVista(d->VScroll, w, d->frmContenedor, [this, d] { Revisar(m_h, d); });
        };
        for (const auto& b : banderas) {
            if (!v || !v->isVisible())
                return;
            if (b.bandera->isChecked() || !b.bandera->isEnabled())
                continue;
            m_h.lugar = lugar + QStringLiteral(" > ") + SinMnemonico(b.bandera->text());
            if (!Visible(b.bandera))
                (void)verEntero(b.bandera);
            QTest::mouseClick(b.bandera, Qt::LeftButton);
            QTest::qWait(30);
            if (!v || !v->isVisible())
                return;
            if (!b.bandera->isChecked() || !b.marco->isVisible()) {
                m_h.lista << m_h.lugar + QStringLiteral(" | toque | no muestra ") + Nombre(b.marco);
                continue;
            }
            if (!verEntero(b.marco))
                m_h.lista << m_h.lugar + QStringLiteral(" | lugar | no se deja ver ") + Nombre(b.marco);
            Revisar(m_h, d);
            abrirEmergentesDeFicha(d, b.marco);
            if (!b.agregar || !v || !v->isVisible() || !Visible(b.agregar))
                continue;
            m_h.lugar += QStringLiteral(" > Agregar uno");
            QTest::mouseClick(b.agregar, Qt::LeftButton);
            QTest::qWait(50);
            if (!v || !v->isVisible() || !b.entrada)
                continue;
            if (!b.entrada->isVisible()) {
                m_h.lista << m_h.lugar + QStringLiteral(" | toque | no muestra ") + Nombre(b.entrada);
                continue;
            }
            if (!verEntero(b.entrada))
                m_h.lista << m_h.lugar + QStringLiteral(" | lugar | no se deja ver ") + Nombre(b.entrada);
            Revisar(m_h, d);
            abrirEmergentesDeFicha(d, b.entrada);
        }
        m_h.lugar = lugar;
    }

    // What the controls of a record dialog (or of one page of its tabs) open: each date
    // field's calendar and each search box's list, the latter seen whole (a cut document
    // or name in a supplier's list).
    void abrirEmergentesDeFicha(QWidget* d, QWidget* dentro)
    {
        QPointer<QWidget> v(d);
        abrirFechas(d, dentro);
        if (v && v->isVisible())
            abrirBusquedas(d, dentro);
    }

    // A touch that may open a record dialog: whether one opened (the watch checked and
    // closed it).
    bool tocarFicha(const std::function<void()>& toque)
    {
        const qsizetype antes = m_revisados.size();
        const QMap<QString, QString> datos = huellaFichas();
        m_ficha = true;
        toque();
        QTest::qWait(30);
        const bool abrio = m_revisados.size() > antes || QApplication::activeModalWidget();
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000);
        m_ficha = false;
        if (abrio) {
            QTest::qWait(150);  // the watch's look whether Escape closed it, before the next touch opens it again
            fichaSinEscribir(datos, m_revisados.mid(antes));
        }
        return abrio;
    }

    // ---- A record dialog left with Escape writes nothing ------------------------------
    // The data of every table is read before the touch that opens a record dialog and
    // again once Escape closed it (and whatever it opened): what changed in between is
    // noted with the dialogs met.
    qint64 m_msHuellas = 0;  // the time the readings took

    QMap<QString, QString> huellaFichas()
    {
        QElapsedTimer reloj;
        reloj.start();
        QMap<QString, QString> huella = HuellaDatos();
        m_msHuellas += reloj.elapsed();
        return huella;
    }

    void fichaSinEscribir(const QMap<QString, QString>& antes, QStringList dialogos)
    {
        const QStringList cambiadas = TablasCambiadas(antes, huellaFichas());
        if (cambiadas.isEmpty())
            return;
        dialogos.removeDuplicates();
        m_h.lista << m_h.lugar + QStringLiteral(" | escape | %1 escribio en %2")
                                     .arg(dialogos.join(QStringLiteral(" > ")), cambiadas.join(QStringLiteral(", ")));
    }

    // The record dialogs of a screen: from the first row of each grid whose rows a touch
    // acts on, and from each "Nuevo" button.
    void abrirFichas(QWidget* ventana)
    {
        QElapsedTimer reloj;
        reloj.start();
        const auto cuenta = qScopeGuard([&] { m_msFichas += reloj.elapsed(); });
        QPointer<QWidget> v(ventana);
        const QString lugar = m_h.lugar;
        QList<QPointer<FlexGrid>> tablas;
        for (FlexGrid* g : ventana->findChildren<FlexGrid*>())
            if (g->window() == ventana && !qobject_cast<TextSearch*>(g->parentWidget()))
                tablas << g;
        for (const QPointer<FlexGrid>& g : tablas) {
            if (!v || !v->isVisible() || !g || !Visible(g) || !g->isEnabled() || !SeEligeConDedo(g) ||
                g->Rows() <= g->FixedRows())
                continue;
            QRect celda;
            for (int c = g->FixedCols(); c < g->Cols() && !celda.isValid(); ++c)
                if (!g->isColumnHidden(c) && g->columnWidth(c) > 0) {
                    const QRect r = g->visualRect(g->model()->index(g->FixedRows(), c));
                    if (r.isValid() && g->viewport()->rect().contains(r.center()))
                        celda = r;
                }
            if (!celda.isValid())
                continue;
            m_h.lugar = lugar + QStringLiteral(" > fila de ") + Nombre(g);
            const bool abrio = tocarFicha([&] { QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center()); });
            if (!abrio && g && v && v->isVisible())
                (void)tocarFicha([&] { QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda.center()); });
        }
        QList<QPointer<QAbstractButton>> nuevos;
        for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>()) {
            QString texto = SinMnemonico(b->text());
            if (auto* bg = qobject_cast<BtnGeneral*>(b->parentWidget()); bg && bg->cmdGeneral == b)
                texto = bg->Caption();
            if (b->window() == ventana && texto.startsWith(QLatin1String("Nuevo")))
                nuevos << b;
        }
        for (const QPointer<QAbstractButton>& b : nuevos) {
            if (!v || !v->isVisible() || !b || !Visible(b) || !b->isEnabled())
                continue;
            m_h.lugar = lugar + QStringLiteral(" > ") + Nombre(b);
            (void)tocarFicha([&] { QTest::mouseClick(b, Qt::LeftButton); });
        }
        m_h.lugar = lugar;
    }

    void entrar(const QString& codigo)
    {
        Frmmesero* f = Frmmesero::instance();
        for (const QChar c : codigo)
            QTest::mouseClick(f->xcKeypad->cmdNum[c.digitValue()], Qt::LeftButton);
        QTest::qWait(100);
    }

    // ---- The keys' ENTER against a keyboard's Return (see the block above the class) ----
    QTimer m_relojEnsayo;
    Ensayo* m_ensayo = nullptr;
    QPointer<QWidget> m_modalTocado;  // the last modal dialog the try acted on
    QStringList m_mensajesEnsayo;

    void terminarEnsayo(Ensayo* e)
    {
        if (auto* d = qobject_cast<QDialog*>(e->ventana.data()))
            d->reject();
        else if (e->ventana)
            e->ventana->close();
        e->hecho = true;
    }

    // One step of the try in course, every few milliseconds (a modal screen blocks the one
    // who opened it: the steps go on meanwhile).
    void pasoEnsayo()
    {
        Ensayo* e = m_ensayo;
        if (!e)
            return;
        // A message a screen gives while it opens, or after the try is over while its opener
        // still runs, is noted and answered, the same on both tries.
        if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            caja && caja->isVisible() && (e->hecho || !e->actuado) && caja != m_modalTocado) {
            if (!e->hecho)
                m_mensajesEnsayo << QStringLiteral("dialogo %1: %2").arg(Nombre(caja), caja->text());
            m_modalTocado = caja;
            ResponderCaja(caja);
            return;
        }
        if (e->hecho)
            return;
        if (e->desde.elapsed() > 8000) {  // a screen that never came, or never settled
            if (QWidget* m = QApplication::activeModalWidget()) {
                if (auto* caja = qobject_cast<QMessageBox*>(m))
                    ResponderCaja(caja);
                else
                    m->close();
            }
            terminarEnsayo(e);
            return;
        }
        if (!e->actuado) {
            QWidget* v = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !e->previas.contains(w) && !qobject_cast<DialogTeclado*>(w) &&
                    (e->clase.isEmpty() || Nombre(w) == e->clase) && (e->tipo.isEmpty() || w->inherits(qPrintable(e->tipo))))
                    v = w;
            if (!v)
                return;
            if (!e->quieto.isValid()) {
                e->quieto.start();  // let the screen settle first
                return;
            }
            if (e->quieto.elapsed() < 150)
                return;
            if (e->preparar && !e->preparado) {
                e->preparado = true;
                e->quieto.start();
                QTimer::singleShot(0, v, [e, v] { e->listo = e->preparar(v); });
                return;
            }
            e->ventana = v;
            const QList<QLineEdit*> cajas = CajasConTeclas(v);
            QLineEdit* caja = nullptr;
            for (QLineEdit* c : cajas)
                if (!e->caja.isEmpty() && RutaDe(c) == e->caja)
                    caja = c;
            if (!caja) {
                e->clase = Nombre(v);
                for (QLineEdit* c : cajas)
                    e->cajas << RutaDe(c);
                terminarEnsayo(e);
                return;
            }
            e->antes = Foto(m_mensajesEnsayo);
            EscucharBotones(e, v);
            e->actuado = true;
            e->quieto.start();
            // Acted on from the event loop, not from this step: what the key or touch does may
            // open a modal dialog, and this timer's steps must go on meanwhile to close it.
            const bool tactil = e->tactil;
            QTimer::singleShot(0, caja, [caja, tactil] {
                if (tactil) {
                    QTest::mouseClick(caja, Qt::LeftButton);  // the keys open once the touch is over
                } else {
                    caja->setFocus();
                    QTest::keyClick(TecladoEnPantalla::DestinoDeTeclas(caja), Qt::Key_Return);
                }
            });
            return;
        }
        // The keys are left by their Enter; any other dialog is noted and closed.
        QWidget* modal = QApplication::activeModalWidget();
        if (m_modalTocado && (!m_modalTocado->isVisible() || modal != m_modalTocado)) {
            m_modalTocado = nullptr;  // gone: the same dialog shown again is a new one
            e->quieto.start();        // what its Enter does (a search, a list) settles from now
        }
        if (modal && modal == m_modalTocado)
            return;  // acted on already, still closing
        if (modal && modal != e->ventana && modal->isVisible()) {
            e->quieto.start();
            m_modalTocado = modal;
            if (!e->pulsados.isEmpty())
                e->pulsados.last() += QStringLiteral(", abre ") + Nombre(modal);
            if (auto* t = qobject_cast<DialogTeclado*>(modal)) {
                QTimer::singleShot(0, t, [t] { QTest::mouseClick(t->Label1.value(27), Qt::LeftButton); });
            } else if (auto* k = qobject_cast<ClaveTactil*>(modal)) {
                QTimer::singleShot(0, k, [k] { QTest::mouseClick(k->teclado->cmdSign, Qt::LeftButton); });
            } else {
                const auto* caja = qobject_cast<QMessageBox*>(modal);
                m_mensajesEnsayo << QStringLiteral("dialogo %1: %2").arg(Nombre(modal), caja ? caja->text() : modal->windowTitle());
                if (auto* d = qobject_cast<QDialog*>(modal))
                    d->reject();
                else
                    modal->close();
            }
            return;
        }
        if (e->quieto.elapsed() < 250)
            return;
        e->despues = Foto(m_mensajesEnsayo);
        terminarEnsayo(e);
    }

    void correrEnsayo(Ensayo& e, const QString& opcion)
    {
        correrEnsayo(e, [opcion] { DespachoOpciones::Abrir(opcion); });
    }

    // `abrir` shows the screen to try; it may wait while a modal screen it opened is tried.
    void correrEnsayo(Ensayo& e, const std::function<void()>& abrir)
    {
        m_mensajesEnsayo.clear();
        m_modalTocado = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                e.previas.insert(w);
        e.desde.start();
        m_ensayo = &e;
        abrir();
        QTest::qWaitFor([&e] { return e.hecho; }, 10000);
        m_ensayo = nullptr;
        e.escucha.reset();
        cerrarVentanas();
    }

    // The dialogs screens open from a button, each opened as a user opens it: its name, its
    // class and the touches that bring it up.
    struct Apertura {
        QString nombre;
        QString tipo;
        std::function<void()> abrir;
        std::function<bool(QWidget*)> preparar = {};
    };

    // "Registro de Compras y Gastos" filled as a user fills it up to its "Detalle", so that
    // its save buttons are enabled: the concept `nombre` typed into the concept's search box
    // (whose Enter takes the one match), a quantity and a value typed, cash chosen.
    static bool LlenarGasto(QWidget* ventana, const QString& nombre)
    {
        auto* f = qobject_cast<FrmCyG*>(ventana);
        if (!f || !f->txtConcepto->isEnabled())
            return false;
        const auto escribir = [](QLineEdit* caja, const QString& texto) {
            caja->setFocus();
            QTest::keyClicks(caja, texto);
        };
        escribir(f->txtConcepto->TextBuscar, nombre);
        QTest::keyClick(f->txtConcepto->TextBuscar, Qt::Key_Return);
        if (!f->TxtDetalle->isVisible())
            return false;
        escribir(f->txtCantidad->TextPrincipal, QStringLiteral("1"));
        escribir(f->txtValor->TextPrincipal, QStringLiteral("1000"));
        if (!f->MatOp1[0]->isVisible())
            return false;
        QTest::mouseClick(f->MatOp1[0], Qt::LeftButton, {}, QPoint(8, f->MatOp1[0]->height() / 2));
        return f->CmdGrabarSeguir->isEnabled();
    }

    // A touch on the option `caption` of the order screen's menu.
    static void OpcionDelPedido(const QString& caption)
    {
        DespachoOpciones::Abrir(QStringLiteral("Vender"));
        QTest::qWait(150);
        if (QAbstractButton* b = Boton(FrmPedido::instance()->OptionMenuSuperior, caption))
            QTest::mouseClick(b, Qt::LeftButton);
    }

    // A touch on the button `boton` of the screen the menu's `opcion` shows.
    static void BotonDeOpcion(const QString& opcion, const std::function<BtnGeneral*()>& boton)
    {
        DespachoOpciones::Abrir(opcion);
        QTest::qWait(150);
        if (BtnGeneral* b = boton(); b && Visible(b->cmdGeneral))
            QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
    }

    static QList<Apertura> kAperturas()
    {
        return {
            {QStringLiteral("Vender > Lista facturas"), QStringLiteral("FrmCFacturas"),
             [] { OpcionDelPedido(QStringLiteral("Lista facturas")); }},
            {QStringLiteral("Vender > Domicilios"), QStringLiteral("DialogDomicilios"),
             [] { OpcionDelPedido(QStringLiteral("Domicilios")); }},
            {QStringLiteral("Comprar > Traslados"), QStringLiteral("FrmCyG"),
             [] { BotonDeOpcion(QStringLiteral("Comprar"), [] { return DialogCyG::instance()->cmdTraslados; }); }},
            {QStringLiteral("Comprar > Traslados > PAPELERIA"), QStringLiteral("FrmCyG"),
             [] { BotonDeOpcion(QStringLiteral("Comprar"), [] { return DialogCyG::instance()->cmdTraslados; }); },
             [](QWidget* v) { return LlenarGasto(v, QStringLiteral("PAPELERIA")); }},
            {QStringLiteral("Usuarios > Agregar nuevo"), QStringLiteral("dlgAcceso"),
             [] { BotonDeOpcion(QStringLiteral("Usuarios"), [] { return FrmAcceso::instance()->btnAdicionar; }); }},
        };
    }

    // Each box of the screen `abrir` shows (of the class `tipo` when given) tried with a
    // keyboard's Return and with the keys' "ENTER": the two leave the screens alike, and
    // neither presses a push button of the screen. Faults are noted under `lugar`.
    void probarCajas(const QString& lugar, const std::function<void()>& abrir, const QString& tipo, QStringList& faltas,
                     int& probadas, const std::function<bool(QWidget*)>& preparar = {})
    {
        Ensayo censo;
        censo.tipo = tipo;
        censo.preparar = preparar;
        correrEnsayo(censo, abrir);
        if (!tipo.isEmpty() && censo.clase.isEmpty())
            faltas << lugar + QStringLiteral(" | no se abrio");
        if (preparar && !censo.listo)
            faltas << lugar + QStringLiteral(" | no se pudo preparar");
        for (int i = 0; i < censo.cajas.size(); ++i) {
            Ensayo teclado, tactil;
            teclado.clase = tactil.clase = censo.clase;
            teclado.tipo = tactil.tipo = tipo;
            teclado.preparar = tactil.preparar = preparar;
            teclado.caja = tactil.caja = censo.cajas[i];
            tactil.tactil = true;
            correrEnsayo(teclado, abrir);
            correrEnsayo(tactil, abrir);
            const QString donde = lugar + QStringLiteral(" | ") + censo.cajas[i];
            if (!teclado.actuado || !tactil.actuado) {
                faltas << donde + QStringLiteral(" | no se pudo probar");
                continue;
            }
            ++probadas;
            for (const QString& p : std::as_const(teclado.pulsados))
                faltas << donde + QStringLiteral(" | Return | ") + p;
            for (const QString& p : std::as_const(tactil.pulsados))
                faltas << donde + QStringLiteral(" | ENTER | ") + p;
            QSet<QString> claves;
            for (const auto* m : {&teclado.antes, &teclado.despues, &tactil.antes, &tactil.despues})
                for (auto c = m->cbegin(); c != m->cend(); ++c)
                    claves.insert(c.key());
            const QString falta = QStringLiteral("<no está>");
            for (const QString& c : claves) {
                if (teclado.antes.value(c, falta) != tactil.antes.value(c, falta))
                    continue;  // differs already as opened
                const QString a = teclado.despues.value(c, falta), b = tactil.despues.value(c, falta);
                if (a != b)
                    faltas << donde + QStringLiteral(" | %1: Return \"%2\", ENTER \"%3\"").arg(c, a, b);
            }
        }
    }

    // The program on the demo restaurant, in a data folder of its own, its printers captured
    // and its messages kept for the tries.
    bool arrancarPrograma()
    {
        m_carpeta = std::make_unique<CarpetaDatos>();
        if (!m_carpeta->isValid())
            return false;
        Utilidades::EstablecerRutaAplicacion(m_carpeta->path());
        m_mensajesEnsayo.clear();
        Utilidades::EstablecerManejadorMensaje([this](const QString& t, int, const QString&) { m_mensajesEnsayo << t; });
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA"), QStringLiteral("COCINA"), QStringLiteral("BAR")},
                                       QStringLiteral("CAJA"));
        Printer::Reiniciar();
        MDIForm1::TraducirDialogosQt();
        RegistrarServiciosPrograma();
        MDIForm1::Opciones opciones;
        opciones.demo = true;
        if (!MDIForm1::instance()->Form_Load(opciones))
            return false;
        QTest::qWait(450);
        return true;
    }

    void pararPrograma()
    {
        Frmmesero::instance()->CerrarSesion();
        MDIForm1::instance()->hide();
        ImpresionCruda::TerminarCaptura();
        Printer::Reiniciar();
        if (gConexion)
            gConexion->Cerrar();
        gConexion.reset();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
    }

    void walk(const QSize& tam)
    {
        const QString sz = Tamano(tam);
        m_h.lugar = sz + QStringLiteral(" Ingreso");
        Revisar(m_h, Frmmesero::instance()->window());
        entrar(QStringLiteral("1010472"));
        QVERIFY2(!gUsuario.Nombre().isEmpty(), "el administrador no pudo entrar");
        m_h.lugar = sz + QStringLiteral(" Menu");
        Revisar(m_h, Frmmesero::instance()->window());

        QStringList opciones = DespachoOpciones::Registradas();
        opciones.sort();
        for (const QString& opcion : opciones) {
            if (opcion == DespachoOpciones::kPedidoTerminal)
                continue;  // the order screen, walked under "Vender"
            m_h.lugar = sz + QLatin1Char(' ') + opcion;
            QSet<QWidget*> antes;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    antes.insert(w);
            DespachoOpciones::Abrir(opcion);
            QTest::qWait(200);
            m_abiertos.clear();
            QList<QPointer<QWidget>> nuevas;  // a pop-up's action may close and free one
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !antes.contains(w))
                    nuevas << w;
            for (const QPointer<QWidget>& w : nuevas)
                if (w && w->isVisible()) {
                    Revisar(m_h, w);
                    revisarDesplazadas(w);
                    abrirEmergentes(w);
                    if (w && w->isVisible())
                        recorrerPestanas(w, w, m_h.lugar);
                    if (w && w->isVisible())
                        abrirFichas(w);
                }
            cerrarVentanas();
        }
        for (const Paso& paso : pasos()) {
            m_h.lugar = sz + QLatin1Char(' ') + paso.nombre;
            m_abiertos.clear();
            QPointer<QWidget> w = paso.abrir();
            if (!w) {
                m_h.lista << m_h.lugar + QStringLiteral(" | paso | no se pudo dar");
            } else {
                Revisar(m_h, w);
                abrirEmergentes(w);
                if (w && w->isVisible())
                    recorrerPestanas(w, w, m_h.lugar);
                if (w && paso.salir)
                    paso.salir(w);
            }
            cerrarVentanas();
        }
    }

    // A test function (":" and its data row after its name) again, in a child process whose
    // offscreen screen has the size `tam`: whether it passed there, and what it printed.
    static bool EnHijo(const QSize& tam, const QString& funcion, QString& salida)
    {
        QTemporaryDir dir;
        if (!dir.isValid())
            return false;
        const QString config = dir.filePath(QStringLiteral("pantalla.json"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QStringLiteral("{\"screens\":[{\"name\":\"P\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2,"
                               "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}")
                    .arg(tam.width()).arg(tam.height()).toUtf8());
        f.close();
        QProcess hijo;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        hijo.setProcessEnvironment(e);
        hijo.setProcessChannelMode(QProcess::MergedChannels);
        hijo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("TestRecorrido"), funcion});
        const bool termino = hijo.waitForFinished(240000);
        salida = QString::fromLocal8Bit(hijo.readAll());
        return termino && hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0 &&
               salida.contains(QStringLiteral("PASS   : TestRecorrido::") + funcion.section(QLatin1Char(':'), 0, 0) +
                               QLatin1Char('('));
    }

    // Whether the test function `funcion` runs here, on a screen of the size `tam`; if not,
    // it was run again in a child process of that size (EnHijo) and its result, with what
    // the child printed when it failed, is this one's: the caller returns.
    static bool AEsteTamano(const QSize& tam, const QString& funcion)
    {
        if (QGuiApplication::primaryScreen()->geometry().size() == tam)
            return true;
        QString salida;
        if (!EnHijo(tam, funcion, salida)) {
            qInfo().noquote() << salida;
            QTest::qFail(qPrintable(QStringLiteral("la prueba a %1 fallo (su salida, arriba)").arg(Tamano(tam))),
                         __FILE__, __LINE__);
        }
        return false;
    }

    // The program started with its dialogs watched and the administrator signed in: the
    // price list ("Productos") opened from the menu, or null.
    QWidget* listaDePreciosVigilada()
    {
        if (!arrancarPrograma())
            return nullptr;
        connect(&m_vigia, &QTimer::timeout, this, &TestRecorrido::vigilar);
        m_vigia.start(20);
        entrar(QStringLiteral("1010472"));
        if (gUsuario.Nombre().isEmpty())
            return nullptr;
        DespachoOpciones::Abrir(QStringLiteral("Productos"));
        QTest::qWait(200);
        for (QWidget* v : QApplication::topLevelWidgets())
            if (v->isVisible() && v->windowTitle() == QLatin1String("Lista de Precios"))
                return v;
        return nullptr;
    }

    // The record dialogs of the price list walked, `plantar` run on each one as it opens (a
    // fault planted for the walk to find); what it planted goes, and the program stops.
    void fichasDeLaLista(QWidget* lista, const std::function<void(QWidget*, QList<QPointer<QWidget>>&)>& plantar)
    {
        QList<QPointer<QWidget>> plantadas;
        m_alAbrirFicha = [&](QWidget* d) { plantar(d, plantadas); };
        m_h.lugar = QStringLiteral("Productos");
        abrirFichas(lista);
        m_alAbrirFicha = nullptr;
        for (const QPointer<QWidget>& w : std::as_const(plantadas))
            delete w.data();
        cerrarVentanas();
        m_vigia.stop();
        pararPrograma();
    }

    // ---- One Return on the pickers built on a button matrix ----
    // "Descuento", "Medios de Pago" and "Lista de precio" (from the order screen) and
    // "Conceptos de Cortesia" (from the payment panel) open with their matrix holding the
    // focus and none of its options shown chosen. A Return from a keyboard at the till picks
    // nothing there: no matrix raises its Click and no push button is pressed. Each picker
    // met is given one Return on what has the focus, then left with Escape, except the price
    // list on the way to the payment panel, which is answered by a touch on "Precio Base".
    QTimer m_relojMatrices;
    QPointer<QWidget> m_modalMatrices;  // the modal dialog being tried
    QStringList m_matricesProbadas;     // the pickers met, by class
    QStringList m_pulsadosMatrices;     // what their Return pressed
    bool m_listaAlPago = false;         // the price list met is answered, for the payment to go on

    void pasoMatrices()
    {
        if (m_modalMatrices && !m_modalMatrices->isVisible())
            m_modalMatrices = nullptr;  // gone: the same dialog shown again is a new one
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_modalMatrices)
            return;
        m_modalMatrices = modal;
        QPointer<QWidget> d(modal);
        QTimer::singleShot(150, this, [this, d] { returnEnMatriz(d); });  // once it has settled
    }

    void returnEnMatriz(const QPointer<QWidget>& d)
    {
        if (!d || !d->isVisible())
            return;
        QList<MatrizBotones*> matrices;
        for (MatrizBotones* m : d->findChildren<MatrizBotones*>())
            if (m->window() == d && m->isVisible())
                matrices << m;
        if (matrices.isEmpty()) {  // a question on the way: left as its Escape leaves it
            if (auto* caja = qobject_cast<QMessageBox*>(d.data()))
                ResponderCaja(caja);
            else if (auto* dl = qobject_cast<QDialog*>(d.data()))
                dl->reject();
            else
                d->close();
            return;
        }
        const QString clase = QString::fromLatin1(d->metaObject()->className());
        m_matricesProbadas << clase;
        auto escucha = std::make_unique<QObject>();  // heard only while the Return acts
        for (MatrizBotones* m : matrices)
            connect(m, &MatrizBotones::Click, escucha.get(), [this, clase, m](int i) {
                m_pulsadosMatrices << QStringLiteral("%1: Return pulsa \"%2\" de la matriz").arg(clase, m->Caption(i));
            });
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (b->window() == d && (qobject_cast<QPushButton*>(b) || qobject_cast<BotonComando*>(b)))
                connect(b, &QAbstractButton::clicked, escucha.get(), [this, clase, b] {
                    m_pulsadosMatrices << QStringLiteral("%1: Return pulsa %2 \"%3\"").arg(clase, Nombre(b), SinMnemonico(b->text()));
                });
        // The key goes where a keyboard sends it: to the widget with the focus.
        QWidget* foco = QApplication::focusWidget();
        if (!foco || foco->window() != d)
            foco = d->focusWidget() ? d->focusWidget() : d.data();
        QTest::keyClick(foco, Qt::Key_Return);
        QTest::qWait(100);
        escucha.reset();
        if (!d || !d->isVisible())
            return;
        auto* lista = qobject_cast<dlgListaPrecio*>(d.data());
        if (lista && m_listaAlPago) {
            if (QAbstractButton* b = Boton(lista->mtzListaPrecios, QStringLiteral("Precio Base")))
                QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
        QTest::keyClick(d, Qt::Key_Escape);
    }

    // A touch on the option `caption` of the order screen's menu, at table 5.
    static bool OpcionEnMesa5(const QString& caption)
    {
        QWidget* p = PedidoConMesa(QStringLiteral("5"));
        QAbstractButton* b = p ? Boton(FrmPedido::instance()->OptionMenuSuperior, caption) : nullptr;
        if (!b)
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(200);
        return true;
    }

private slots:
    void recorrido_data()
    {
        QTest::addColumn<QSize>("tam");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }

    void recorrido()
    {
        QFETCH(QSize, tam);
        if (!AEsteTamano(tam, QStringLiteral("recorrido:") + Tamano(tam)))
            return;

        QVERIFY(arrancarPrograma());
        connect(&m_vigia, &QTimer::timeout, this, &TestRecorrido::vigilar);
        m_vigia.start(20);

        walk(tam);

        cerrarVentanas();
        m_vigia.stop();
        if (FrmPedido* p = FrmPedido::instance())
            p->close();
        pararPrograma();
        for (const QString& l : std::as_const(m_h.lista))
            qInfo().noquote() << QStringLiteral("FALTA: ") + l;
        qInfo() << "abiertos: calendarios" << m_calendarios << "busquedas" << m_busquedas << "editores" << m_editores
                << "listas" << m_listas;
        QVERIFY2(m_h.lista.isEmpty(), qPrintable(QStringLiteral("%1 faltas (listadas arriba)").arg(m_h.lista.size())));
        // The walk reached the pop-ups of every kind.
        QVERIFY(m_calendarios > 0 && m_busquedas > 0 && m_editores > 0);
        QStringList clases(m_clasesFichas.cbegin(), m_clasesFichas.cend());
        clases.sort();
        qInfo().noquote() << "fichas:" << m_fichas << "en" << m_msFichas << "ms (datos leidos en" << m_msHuellas
                          << "ms):" << clases.join(QLatin1Char(' '));
        QVERIFY(m_fichas > 0);
    }

    // Every screen the menu opens (the sign-in screen's side pictures too), as it opens,
    // is left by a finger (revisarSalida).
    void salidaConElDedo()
    {
        if (!AEsteTamano(QSize(1024, 768), QStringLiteral("salidaConElDedo")))
            return;
        QVERIFY(arrancarPrograma());
        connect(&m_vigia, &QTimer::timeout, this, &TestRecorrido::vigilar);
        m_vigia.start(20);
        entrar(QStringLiteral("1010472"));
        QVERIFY2(!gUsuario.Nombre().isEmpty(), "el administrador no pudo entrar");
        QStringList opciones = DespachoOpciones::Registradas();
        opciones.removeAll(DespachoOpciones::kPedidoTerminal);  // the order screen, under "Vender"
        opciones.sort();
        int pantallas = 0;
        for (const QString& opcion : std::as_const(opciones)) {
            m_h.lugar = opcion;
            QSet<QWidget*> antes;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    antes.insert(w);
            DespachoOpciones::Abrir(opcion);
            QTest::qWait(200);
            QList<QPointer<QWidget>> nuevas;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !antes.contains(w))
                    nuevas << w;
            for (const QPointer<QWidget>& w : std::as_const(nuevas))
                if (w && w->isVisible()) {
                    revisarSalida(w);
                    ++pantallas;
                }
            cerrarVentanas();
        }
        m_vigia.stop();
        if (FrmPedido* p = FrmPedido::instance())
            p->close();
        pararPrograma();
        for (const QString& l : std::as_const(m_h.lista))
            qInfo().noquote() << QStringLiteral("FALTA: ") + l;
        QVERIFY2(pantallas > 30, qPrintable(QString::number(pantallas)));
        QVERIFY2(m_h.lista.isEmpty(), qPrintable(QStringLiteral("%1 faltas (listadas arriba)").arg(m_h.lista.size())));
    }

    // A way out that stays or writes is reported, named: the invoice relation's "Salir"
    // planted to write a row instead of closing.
    void salidaQueNoCierraNiEscribe()
    {
        if (!AEsteTamano(QSize(1024, 768), QStringLiteral("salidaQueNoCierraNiEscribe")))
            return;
        QVERIFY(arrancarPrograma());
        connect(&m_vigia, &QTimer::timeout, this, &TestRecorrido::vigilar);
        m_vigia.start(20);
        entrar(QStringLiteral("1010472"));
        DespachoOpciones::Abrir(QStringLiteral("Relacion de Facturas"));
        QTest::qWait(200);
        FrmNumero* f = FrmNumero::instance();
        QVERIFY(f->isVisible());
        QObject::disconnect(f->cmdSalir, &BtnGeneral::Click, f, nullptr);
        connect(f->cmdSalir, &BtnGeneral::Click, f, [] {
            Conexion().Ejecutar(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES (?, ?)"),
                                {QStringLiteral("Plantada"), QStringLiteral("al salir")});
        });
        m_h.lugar = QStringLiteral("Relacion de Facturas");
        revisarSalida(f);
        cerrarVentanas();
        m_vigia.stop();
        pararPrograma();
        const QString todas = m_h.lista.join(QLatin1Char('\n'));
        QVERIFY2(m_h.lista.contains(QStringLiteral("Relacion de Facturas | salida | FrmNumero#FrmNumero | \"Salir\" no la cierra")),
                 qPrintable(todas));
        QVERIFY2(!m_h.lista.filter(QStringLiteral("Relacion de Facturas | salida | \"Salir\" escribio en XX0100 ("), Qt::CaseInsensitive)
                      .isEmpty(),
                 qPrintable(todas));
    }

    // Qt's own dialogs speak Spanish.
    void dialogosEstandar()
    {
        MDIForm1::TraducirDialogosQt();
        QMessageBox caja;
        caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(caja.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("Aceptar"));
        QCOMPARE(caja.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
        QCOMPARE(caja.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sí"));
        QCOMPARE(caja.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("No"));
    }

    // The program's message boxes, the welcome after the sign-in among them: every button
    // is finger-sized.
    void mensajeDeBienvenida()
    {
        QList<QSize> botones;
        AlAbrirModal<QMessageBox>([&](QMessageBox* m) {
            for (QAbstractButton* b : m->buttons())
                botones << b->size();
            m->accept();
        });
        ui::MsgBox(DAO_Program::TextoBienvenida(QStringLiteral("CAMILA ROJAS")), ui::vbOKOnly, QStringLiteral("Bienvenida"));
        QCOMPARE(botones.size(), 1);
        QVERIFY2(botones[0].width() >= kMinimo && botones[0].height() >= kMinimo,
                 qPrintable(Tamano(botones[0])));
    }

    // On every box of the menu's screens and of the dialogs they open with the program's
    // keys, their "ENTER" leaves the screens as a keyboard's Return does, and neither presses
    // a button (see the block above the class).
    void enterComoReturn()
    {
        QVERIFY(arrancarPrograma());
        connect(&m_relojEnsayo, &QTimer::timeout, this, &TestRecorrido::pasoEnsayo);
        m_relojEnsayo.start(15);
        entrar(QStringLiteral("1010472"));
        QVERIFY2(!gUsuario.Nombre().isEmpty(), "el administrador no pudo entrar");

        QStringList faltas;
        int probadas = 0;
        QStringList menu = DespachoOpciones::Registradas();
        menu.sort();
        for (const QString& opcion : menu) {
            if (opcion == DespachoOpciones::kPedidoTerminal)
                continue;
            probarCajas(opcion, [opcion] { DespachoOpciones::Abrir(opcion); }, QString(), faltas, probadas);
        }
        for (const Apertura& a : kAperturas())
            probarCajas(a.nombre, a.abrir, a.tipo, faltas, probadas, a.preparar);
        m_relojEnsayo.stop();
        cerrarVentanas();
        pararPrograma();
        for (const QString& l : std::as_const(faltas))
            qInfo().noquote() << QStringLiteral("FALTA: ") + l;
        qInfo() << "cajas probadas:" << probadas;
        QVERIFY(probadas > 0);
        QVERIFY2(faltas.isEmpty(), qPrintable(QStringLiteral("%1 faltas (listadas arriba)").arg(faltas.size())));
    }
    // One Return in each picker built on a button matrix, as the cashier meets them at
    // table 5 (see the block above the slots): none picks anything.
    void returnEnLasMatrices()
    {
        QVERIFY(arrancarPrograma());
        connect(&m_relojMatrices, &QTimer::timeout, this, &TestRecorrido::pasoMatrices);
        m_relojMatrices.start(20);
        entrar(QStringLiteral("1010472"));
        QVERIFY2(!gUsuario.Nombre().isEmpty(), "el administrador no pudo entrar");
        // "Imprimir Cuenta" asks the means of payment, then the price list.
        fijarAjuste(QStringLiteral("Medio Pago PreCuenta"), QStringLiteral("1"));
        QStringList faltas;
        for (const QString& opcion : {QStringLiteral("Descuento"), QStringLiteral("Imprimir Cuenta")})
            if (!OpcionEnMesa5(opcion))
                faltas << QStringLiteral("sin opcion ") + opcion;
        cerrarVentanas();
        // "Pagar": the price list answered by a touch, then the panel's "Cortesia".
        m_listaAlPago = true;
        if (!OpcionEnMesa5(QStringLiteral("Pagar")))
            faltas << QStringLiteral("sin opcion Pagar");
        m_listaAlPago = false;
        auto* pago = FrmPedido::instance()->findChild<ctlPosPago*>();
        QAbstractButton* cortesia = pago && Visible(pago) ? Boton(pago->mzMediosPago, QStringLiteral("Cortesia")) : nullptr;
        if (cortesia && Visible(cortesia))
            QTest::mouseClick(cortesia, Qt::LeftButton);
        else
            faltas << QStringLiteral("sin el medio Cortesia en el panel de pago");
        QTest::qWait(200);
        m_relojMatrices.stop();
        cerrarVentanas();
        pararPrograma();
        for (const char* c : {"dlgDescuento", "dlgMediosPago", "dlgListaPrecio", "dlgCortesiaNombres"})
            if (!m_matricesProbadas.contains(QLatin1String(c)))
                faltas << QStringLiteral("no se abrio ") + QLatin1String(c);
        faltas << m_pulsadosMatrices;
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n')) + QStringLiteral("\nprobadas: ") +
                                              m_matricesProbadas.join(QLatin1Char(' '))));
    }

    // A record dialog is held to the screens' rules: a 13 px check box planted in the
    // product editor, which a touch on a row of the price list opens, is reported there.
    void fichaConCasillaPequena()
    {
        if (!AEsteTamano(QSize(1024, 768), QStringLiteral("fichaConCasillaPequena")))
            return;
        QWidget* lista = listaDePreciosVigilada();
        QVERIFY2(lista, "el programa no llego a la lista de precios");
        fichasDeLaLista(lista, [](QWidget* d, QList<QPointer<QWidget>>& plantadas) {
            if (qstrcmp(d->metaObject()->className(), "dlgProducto") != 0)
                return;
            auto* c = new QCheckBox(QStringLiteral("Plantada"), d);
            c->setObjectName(QStringLiteral("casillaPlantada"));
            c->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 13px; height: 13px; }"));
            c->setGeometry(8, 8, 120, kMinimo);
            c->show();
            c->raise();
            plantadas << c;
        });
        QVERIFY2(m_revisados.contains(QStringLiteral("dlgProducto")), qPrintable(m_revisados.join(QLatin1Char(' '))));
        const QStringList halladas = m_h.lista.filter(QStringLiteral("QCheckBox#casillaPlantada | casilla de 13x13"));
        QVERIFY2(!halladas.filter(QStringLiteral("fila de")).isEmpty(), qPrintable(m_h.lista.join(QLatin1Char('\n'))));
    }

    // A record dialog whose Escape writes is reported, named: a row written when it is
    // rejected is planted in the product editor, which the walk opens from a row of the
    // price list and from "Nuevo Producto" (its category picked first, as by a finger).
    void fichaQueEscribeAlSalir()
    {
        if (!AEsteTamano(QSize(1024, 768), QStringLiteral("fichaQueEscribeAlSalir")))
            return;
        QWidget* lista = listaDePreciosVigilada();
        QVERIFY2(lista, "el programa no llego a la lista de precios");
        fichasDeLaLista(lista, [](QWidget* d, QList<QPointer<QWidget>>&) {
            auto* producto = qobject_cast<QDialog*>(d);
            if (!producto || qstrcmp(d->metaObject()->className(), "dlgProducto") != 0)
                return;
            connect(
                producto, &QDialog::rejected, producto,
                [] {
                    Conexion().Ejecutar(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES (?, ?)"),
                                        {QStringLiteral("Plantada"), QStringLiteral("al salir")});
                },
                Qt::SingleShotConnection);
        });
        const QString todas = m_h.lista.join(QLatin1Char('\n'));
        const QStringList escritas =
            m_h.lista.filter(QStringLiteral(" | escape | ")).filter(QStringLiteral(" escribio en XX0100 ("), Qt::CaseInsensitive);
        QVERIFY2(escritas.size() == 2 && escritas.filter(QStringLiteral("dlgProducto")).size() == 2, qPrintable(todas));
        QVERIFY2(escritas.filter(QStringLiteral("fila de")).size() == 1, qPrintable(todas));
        QVERIFY2(escritas.filter(QStringLiteral("DialogCategoriasInsumos > dlgProducto")).size() == 1, qPrintable(todas));
    }

    // A box a finger types in is held to a finger's size: a 22 px box planted in the product
    // editor is reported there by its name and height, and so is a box planted over a button.
    void fichaConCajaPequena()
    {
        if (!AEsteTamano(QSize(1024, 768), QStringLiteral("fichaConCajaPequena")))
            return;
        QWidget* lista = listaDePreciosVigilada();
        QVERIFY2(lista, "el programa no llego a la lista de precios");
        fichasDeLaLista(lista, [](QWidget* d, QList<QPointer<QWidget>>& plantadas) {
            if (qstrcmp(d->metaObject()->className(), "dlgProducto") != 0)
                return;
            auto* chica = new ui::CajaTexto(d);  // a box the program's keys type in
            chica->setObjectName(QStringLiteral("cajaPlantada"));
            chica->setGeometry(8, 8, 200, 22);
            auto* boton = new QPushButton(QStringLiteral("Plantado"), d);
            boton->setGeometry(8, 200, 120, kMinimo);
            auto* encima = new ui::CajaTexto(d);
            encima->setObjectName(QStringLiteral("cajaSobreBoton"));
            encima->setGeometry(60, 180, 200, kMinimo);
            for (QWidget* w : {static_cast<QWidget*>(chica), static_cast<QWidget*>(boton), static_cast<QWidget*>(encima)}) {
                w->show();
                w->raise();
                plantadas << w;
            }
        });
        QVERIFY2(m_revisados.contains(QStringLiteral("dlgProducto")), qPrintable(m_revisados.join(QLatin1Char(' '))));
        const QString todas = m_h.lista.join(QLatin1Char('\n'));
        QVERIFY2(!m_h.lista.filter(QStringLiteral("dlgProducto | pequeno | QLineEdit#cajaPlantada | caja de 200x22")).isEmpty(),
                 qPrintable(todas));
        QVERIFY2(!m_h.lista.filter(QStringLiteral("dlgProducto | encima | QLineEdit#cajaSobreBoton | caja de 200x40 bajo QPushButton")).isEmpty(),
                 qPrintable(todas));
    }
};

TEBRIN_TEST(TestRecorrido)
#include "tst_Recorrido.moc"

