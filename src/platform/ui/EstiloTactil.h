#pragma once
// The program's style: the desktop's own, with every standard control a finger hits made
// finger-sized once for all screens and dialogs, so that no screen has to remember it:
//   - check boxes and radio buttons: the box or circle drawn kIndicadorTactil px, the
//     control at least kLadoTactil high, and a touch anywhere on its row toggles it;
//   - spin boxes and date boxes: at least kLadoTactil high, also where a screen placed
//     them by hand; the two buttons of a spin box side by side ("down" left, "up" right),
//     each kLadoTactil wide and as high as the box;
//   - the buttons of a dialog's button box (a standard dialog's answers) and the box of
//     an input box: at least kLadoTactil both ways;
//   - drop-down boxes (also where a screen placed them), their list rows, menu bar items
//     and menu items: kLadoTactil high; tabs kLadoTactil high and wide as drawn (an
//     unselected tab is drawn lower than its place, and the page's frame covers its foot);
//   - rows of lists and trees: kLadoTactil high;
//   - scroll bars: kBarraTactil wide, their handle at least kLadoTactil long; a scroll bar a
//     screen placed itself (a value stepped by its arrows) kLadoTactil thick, so that its
//     arrow buttons are kLadoTactil square;
//   - the open list of a drop-down box: at least as wide as its longest text beside its
//     scroll bar, so that a narrow box (a grid cell's editor) still shows what it offers.
// Other sizes a screen sets itself (a geometry, a grid's row height) stay that screen's own.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <algorithm>

#include "Tactil.h"

namespace ui {

// The open list of a drop-down box, widened when it shows to its longest text and its
// scroll bar: the box places its list as wide as itself, and a finger-wide scroll bar
// leaves a narrow box's list no room for its texts.
class AnchoListaDesplegada : public QObject {
public:
    using QObject::QObject;

    // The width the list `vista` of `lista` needs to show every text whole.
    static int AnchoNecesario(const QComboBox* lista, const QAbstractItemView* vista, const QWidget* marco)
    {
        const QMargins m = marco->contentsMargins() + (marco->layout() ? marco->layout()->contentsMargins() : QMargins());
        const int bordes = m.left() + m.right() + 2 * vista->frameWidth();
        return vista->sizeHintForColumn(lista->modelColumn()) + bordes +
               vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Show)
            return false;
        auto* marco = qobject_cast<QWidget*>(objeto);
        const auto* lista = marco ? qobject_cast<const QComboBox*>(marco->parentWidget()) : nullptr;
        if (!lista)
            return false;
        const int ancho = AnchoNecesario(lista, lista->view(), marco);
        if (marco->width() >= ancho)
            return false;
        QRect g = marco->geometry();
        g.setWidth(ancho);
        if (const QScreen* pantalla = marco->screen()) {
            // Still on the screen: it grows to the left where the right has no room.
            const QRect r = pantalla->availableGeometry();
            g.setWidth(std::min(g.width(), r.width()));
            if (g.right() > r.right())
                g.moveRight(r.right());
            if (g.left() < r.left())
                g.moveLeft(r.left());
        }
        marco->setGeometry(g);
        return false;
    }
};

class EstiloTactil : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // A spin box with up and down buttons (a date box that drops a calendar has none).
    static bool ConBotones(const QStyleOptionSpinBox* o, const QWidget* w)
    {
        const auto* fecha = qobject_cast<const QDateTimeEdit*>(w);
        return o && o->buttonSymbols != QAbstractSpinBox::NoButtons && !(fecha && fecha->calendarPopup());
    }

    // The place a tab needs to be drawn kLadoTactil both ways when it is not the current
    // one: the style draws such a tab lower by its shift, and the page's frame overlaps the
    // tabs' foot.
    QSize TamanoPestana(const QStyleOption* o, const QWidget* w) const
    {
        const auto* pestana = qstyleoption_cast<const QStyleOptionTab*>(o);
        const bool vertical = pestana && (pestana->shape == QTabBar::RoundedWest || pestana->shape == QTabBar::RoundedEast ||
                                          pestana->shape == QTabBar::TriangularWest || pestana->shape == QTabBar::TriangularEast);
        const int perdido = proxy()->pixelMetric(vertical ? PM_TabBarTabShiftHorizontal : PM_TabBarTabShiftVertical, o, w) +
                            proxy()->pixelMetric(PM_TabBarBaseOverlap, o, w);
        const int fondo = kLadoTactil + std::max(0, perdido);
        return vertical ? QSize(fondo, kLadoTactil) : QSize(kLadoTactil, fondo);
    }

    // A scroll bar a screen placed itself, not the bar of a list or a scrolled area: a
    // control of its own whose arrow buttons a finger steps (as wide as the bar is thick).
    static bool BarraPropia(const QWidget* w)
    {
        if (!qobject_cast<const QScrollBar*>(w))
            return false;
        const QWidget* marco = w->parentWidget();
        return !(marco && qobject_cast<const QAbstractScrollArea*>(marco->parentWidget()));
    }

    int pixelMetric(PixelMetric metrica, const QStyleOption* o = nullptr, const QWidget* w = nullptr) const override
    {
        const int base = QProxyStyle::pixelMetric(metrica, o, w);
        switch (metrica) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return std::max(base, kIndicadorTactil);
        case PM_ScrollBarExtent:
            return std::max(base, BarraPropia(w) ? kLadoTactil : kBarraTactil);
        case PM_ScrollBarSliderMin:
            return std::max(base, kLadoTactil);
        default:
            return base;
        }
    }

    QSize sizeFromContents(ContentsType tipo, const QStyleOption* o, const QSize& contenido,
                           const QWidget* w = nullptr) const override
    {
        QSize s = QProxyStyle::sizeFromContents(tipo, o, contenido, w);
        switch (tipo) {
        case CT_CheckBox:
        case CT_RadioButton:
        case CT_MenuBarItem:
            return s.expandedTo(QSize(kLadoTactil, kLadoTactil));
        case CT_TabBarTab:
            return s.expandedTo(TamanoPestana(o, w));
        case CT_ComboBox:
        case CT_ItemViewItem:
            s.setHeight(std::max(s.height(), kLadoTactil));
            return s;
        case CT_MenuItem:
            if (const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(o);
                m && m->menuItemType != QStyleOptionMenuItem::Separator)
                s.setHeight(std::max(s.height(), kLadoTactil));
            return s;
        case CT_SpinBox:
            s.setHeight(std::max(s.height(), kLadoTactil));
            if (ConBotones(qstyleoption_cast<const QStyleOptionSpinBox*>(o), w))
                s.rwidth() += 2 * kLadoTactil;
            return s;
        default:
            return s;
        }
    }

    void polish(QWidget* w) override
    {
        QProxyStyle::polish(w);
        // A box a screen placed by hand grows to a finger's height.
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            w->setMinimumHeight(std::max(w->minimumHeight(), kLadoTactil));
        // The answers of a standard dialog (an input box's "Aceptar" and "Cancelar"), and the
        // box an input box is typed in.
        if ((qobject_cast<QAbstractButton*>(w) && qobject_cast<QDialogButtonBox*>(w->parentWidget())) ||
            (qobject_cast<QLineEdit*>(w) && qobject_cast<QInputDialog*>(w->parentWidget())))
            w->setMinimumSize(w->minimumSize().expandedTo(QSize(kLadoTactil, kLadoTactil)));
        // The frame a drop-down box opens its list in (polished before it first shows).
        if (w->inherits("QComboBoxPrivateContainer") && qobject_cast<QComboBox*>(w->parentWidget())) {
            w->removeEventFilter(&m_anchoLista);
            w->installEventFilter(&m_anchoLista);
        }
    }
    using QProxyStyle::polish;

    QRect subElementRect(SubElement elemento, const QStyleOption* o, const QWidget* w = nullptr) const override
    {
        // The whole control takes the touch, not only its box and its caption.
        if (elemento == SE_CheckBoxClickRect || elemento == SE_RadioButtonClickRect)
            return o->rect;
        return QProxyStyle::subElementRect(elemento, o, w);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* o, SubControl parte,
                         const QWidget* w = nullptr) const override
    {
        const auto* caja = qstyleoption_cast<const QStyleOptionSpinBox*>(o);
        if (control != CC_SpinBox || !ConBotones(caja, w))
            return QProxyStyle::subControlRect(control, o, parte, w);
        const QRect r = o->rect;
        const int marco = caja->frame ? pixelMetric(PM_SpinBoxFrameWidth, o, w) : 0;
        // Narrower only when the box has no room for its buttons and some text.
        const int lado = std::max(0, std::min(kLadoTactil, r.width() / 4));
        QRect parteR;
        switch (parte) {
        case SC_SpinBoxUp:
            parteR = QRect(r.right() - lado + 1, r.top(), lado, r.height());
            break;
        case SC_SpinBoxDown:
            parteR = QRect(r.right() - 2 * lado + 1, r.top(), lado, r.height());
            break;
        case SC_SpinBoxEditField:
            parteR = QRect(r.left() + marco, r.top() + marco, r.width() - 2 * lado - 2 * marco, r.height() - 2 * marco);
            break;
        case SC_SpinBoxFrame:
            parteR = r;
            break;
        default:
            return QProxyStyle::subControlRect(control, o, parte, w);
        }
        return visualRect(o->direction, r, parteR);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w = nullptr) const override
    {
        const auto* caja = qstyleoption_cast<const QStyleOptionSpinBox*>(o);
        if (control != CC_SpinBox || !ConBotones(caja, w)) {
            QProxyStyle::drawComplexControl(control, o, p, w);
            return;
        }
        // The frame as a box without buttons, then the two buttons side by side.
        QStyleOptionSpinBox marco(*caja);
        marco.buttonSymbols = QAbstractSpinBox::NoButtons;
        marco.subControls &= ~(SC_SpinBoxUp | SC_SpinBoxDown);
        QProxyStyle::drawComplexControl(control, &marco, p, w);
        const bool mas = caja->buttonSymbols == QAbstractSpinBox::PlusMinus;
        const struct {
            SubControl parte;
            QAbstractSpinBox::StepEnabledFlag paso;
            PrimitiveElement flecha;
        } botones[] = {{SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, mas ? PE_IndicatorSpinMinus : PE_IndicatorArrowDown},
                       {SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, mas ? PE_IndicatorSpinPlus : PE_IndicatorArrowUp}};
        for (const auto& b : botones) {
            QStyleOptionButton boton;
            boton.QStyleOption::operator=(*caja);
            boton.rect = subControlRect(control, caja, b.parte, w);
            const bool activo = (caja->state & State_Enabled) && (caja->stepEnabled & b.paso);
            boton.state &= ~(State_Sunken | State_On | State_HasFocus);
            if (!activo)
                boton.state &= ~(State_Enabled | State_MouseOver);
            else if (caja->activeSubControls == b.parte && (caja->state & State_Sunken))
                boton.state |= State_Sunken;
            proxy()->drawPrimitive(PE_PanelButtonCommand, &boton, p, w);
            QStyleOption flecha(boton);
            flecha.rect = boton.rect.adjusted(boton.rect.width() / 4, boton.rect.height() / 4,
                                              -boton.rect.width() / 4, -boton.rect.height() / 4);
            proxy()->drawPrimitive(b.flecha, &flecha, p, w);
        }
    }

private:
    AnchoListaDesplegada m_anchoLista;
};

// Once for the whole program, at start-up (again is harmless): every window already open
// is polished anew.
inline void InstalarEstiloTactil()
{
    if (!qApp || dynamic_cast<EstiloTactil*>(QApplication::style()))
        return;
    QApplication::setStyle(new EstiloTactil(QApplication::style()->name()));
}

}  // namespace ui
