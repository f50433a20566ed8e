#pragma once
// A one-line label whose text may be longer than the room a screen gives it (a unit, a
// name read from the data): a text that does not fit ends in "…", and a finger held on the
// label (or the pointer resting on it) shows it whole, as the grids show a cut cell.
// `text()` stays the whole text; only the drawing is shortened.

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolTip>

#include "Tactil.h"

namespace ui {

class EtiquetaElidida : public QLabel {
public:
    explicit EtiquetaElidida(const QString& texto = {}, QWidget* padre = nullptr) : QLabel(texto, padre)
    {
        // Read by the screen walk: what this label cuts is read whole by holding it.
        setProperty("textoEnteroAlMantener", true);
        m_mantener.setSingleShot(true);
        m_mantener.setInterval(kMantenerMs);
        QObject::connect(&m_mantener, &QTimer::timeout, this, [this] { mostrarEntero(m_punto); });
    }

    // The text as drawn: the whole text when it fits, else its start ending in "…".
    QString TextoVisible() const
    {
        return fontMetrics().elidedText(text(), Qt::ElideRight, areaTexto().width());
    }

    bool Recortado() const { return TextoVisible() != text(); }

    // A layout may give the label less than its text: the text then ends in "…".
    QSize minimumSizeHint() const override
    {
        return {0, QLabel::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!Recortado()) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        QStyleOption o;
        o.initFrom(this);
        drawFrame(&p);
        style()->drawItemText(&p, areaTexto(), QStyle::visualAlignment(layoutDirection(), alignment()), o.palette,
                              isEnabled(), TextoVisible(), foregroundRole());
    }

    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && Recortado()) {
                m_punto = static_cast<QMouseEvent*>(e)->position().toPoint();
                m_mantener.start();
            }
            break;
        case QEvent::MouseMove:
            if (m_mantener.isActive() &&
                (static_cast<QMouseEvent*>(e)->position().toPoint() - m_punto).manhattanLength() > kHolguraMantener)
                m_mantener.stop();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::Hide: m_mantener.stop(); break;
        case QEvent::ToolTip:
            if (Recortado()) {
                mostrarEntero(static_cast<QHelpEvent*>(e)->pos());
                return true;
            }
            QToolTip::hideText();
            return true;
        default: break;
        }
        return QLabel::event(e);
    }

private:
    QRect areaTexto() const
    {
        return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    }

    void mostrarEntero(const QPoint& punto)
    {
        if (Recortado())
            QToolTip::showText(mapToGlobal(punto), text(), this);
    }

    QTimer m_mantener;
    QPoint m_punto;
};

}  // namespace ui
