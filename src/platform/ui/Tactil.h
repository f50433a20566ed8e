#pragma once
// Sizes for a station without mouse or keyboard: every control a finger hits (a button, a
// key, a tab, a list row) is at least 40 x 40 px on the stations' screens.

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QString>
#include <QTabWidget>
#include <algorithm>

namespace ui {

inline constexpr int kLadoTactil = 40;  // px
inline constexpr int kIndicadorTactil = 24;  // px: the box of a check box, the circle of a radio button
// The width of a scroll bar: a finger's width (about 10 mm on a 15" 1024x768 screen), so
// that a finger lands on the handle to drag it; the handle itself is at least kLadoTactil
// long. A touch beside the handle still pages, so the bar may be a little narrower than a
// button, and every list keeps that much more of its width.
inline constexpr int kBarraTactil = 36;  // px
// The smallest side a button's picture is drawn at and still made out (a smaller picture
// of its own is drawn at its size).
inline constexpr int kImagenLegible = 24;  // px
// A text cut short (a grid's cell, a label) shows whole when a finger rests on it this long
// without moving more than kHolguraMantener px.
inline constexpr int kMantenerMs = 600;
inline constexpr int kHolguraMantener = 10;  // px

// A drop-down box and the rows of its list, finger-sized. The list gets a plain item
// delegate: the style's menu-like rows of a fixed box ignore the row height.
inline void ListaTactil(QComboBox* lista)
{
    lista->setMinimumHeight(kLadoTactil);
    lista->setItemDelegate(new QStyledItemDelegate(lista));
    lista->view()->setStyleSheet(QStringLiteral("QAbstractItemView::item { min-height: %1px; }").arg(kLadoTactil));
}

// A window's size as designed, narrowed to the screen it opens on (a frame around it
// still fits).
inline QSize TamanoEnPantalla(QSize disenado)
{
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        disenado = disenado.boundedTo(QSize(r.width() - 16, r.height() - 40));
    }
    return disenado;
}

// A control placed by hand in a parent whose size a layout decides (a tab's page): it
// keeps its place and its designed size, narrowed so that it ends a margin inside the
// parent's edges, however small the parent turns out.
class HastaElBorde : public QObject {
public:
    HastaElBorde(QWidget* control, int margen) : QObject(control), m_control(control), m_disenado(control->size()), m_margen(margen)
    {
        control->parentWidget()->installEventFilter(this);
        ajustar();
    }

    static void Aplicar(QWidget* control, int margen = 8)
    {
        if (control->parentWidget())
            new HastaElBorde(control, margen);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == m_control->parentWidget() && evento->type() == QEvent::Resize)
            ajustar();
        return false;
    }

private:
    void ajustar()
    {
        const QWidget* padre = m_control->parentWidget();
        m_control->resize(std::max(0, std::min(m_disenado.width(), padre->width() - m_control->x() - m_margen)),
                          std::max(0, std::min(m_disenado.height(), padre->height() - m_control->y() - m_margen)));
    }

    QWidget* m_control;
    QSize m_disenado;
    int m_margen;
};

}  // namespace ui
