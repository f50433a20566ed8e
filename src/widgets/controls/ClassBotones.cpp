/*
 * Gives a widget owned by others the look and movement of a push button through an event filter.
 * Init stores the colours and caption and installs the filter; from then on paint events run
 * PaintButton and PrintCaption, while mouse presses and releases switch m_abajo and m_colorTexto,
 * move the box and ask for a repaint.
 */
#include "ClassBotones.h"

#include "platform/ui/ColorVB.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QWidget>

ClassBotones::ClassBotones(QObject* parent) : QObject(parent) {}

ClassBotones::~ClassBotones()
{
    // The box may be destroyed first; the QPointer is then null and there is no filter to remove.
    if (m_PictureBox)
        m_PictureBox->removeEventFilter(this);
}

void ClassBotones::Init(QWidget* El_Picturebox, const QString& Caption, quint32 FontColor, qint16 FontSize,
                        quint32 FontColorDown, quint32 BorderColorUp, quint32 BorderColorDown)
{
    // One object serves one box: a second call would overwrite the state of a box still being
    // filtered.
    if (m_PictureBox || !El_Picturebox)
        return;
    m_PictureBox = El_Picturebox;
    if (auto* marco = qobject_cast<QFrame*>(El_Picturebox))
        marco->setFrameShape(QFrame::NoFrame);
    QFont letra = El_Picturebox->font();
    letra.setPointSize(FontSize);
    El_Picturebox->setFont(letra);
    m_fontColor = FontColor;
    m_colorTexto = FontColor;
    m_fontColorDown = FontColorDown;
    m_borderColorUp = BorderColorUp;
    m_borderColorDown = BorderColorDown;
    m_caption = Caption;
    // The background is the part of the window's picture under the box where it stands now.
    m_origenFondo = El_Picturebox->mapTo(El_Picturebox->window(), QPoint(0, 0));
    El_Picturebox->installEventFilter(this);
    El_Picturebox->update();
}

QPoint ClassBotones::PosicionTexto() const
{
    if (!m_PictureBox)
        return {};
    const QFontMetrics fm(m_PictureBox->font());
    // A caption 40 pixels wide in a box of 100 starts at 50 - 20 = 30; in a box of 30 it starts at
    // 15 - 20 = -5.
    return QPoint(m_PictureBox->width() / 2 - fm.horizontalAdvance(m_caption) / 2,
                  m_PictureBox->height() / 2 - fm.height() / 2);
}

// m_origenFondo stays as Init took it, so a pressed box carries its piece of the background along
// as it moves.
void ClassBotones::PaintButton(QPainter& p)
{
    QWidget* caja = m_PictureBox;
    QWidget* ventana = caja->window();
    const QBrush fondo = ventana->palette().brush(QPalette::Window);
    const QPixmap imagen = fondo.texture();
    if (!imagen.isNull() && ventana != caja)
        p.drawPixmap(0, 0, imagen, m_origenFondo.x(), m_origenFondo.y(), caja->width(), caja->height());
    else
        p.fillRect(caja->rect(), fondo.color());
    p.setPen(ui::ColorVB(m_abajo ? m_borderColorDown : m_borderColorUp));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, hence the 1
    // taken off to keep them inside.
    p.drawRect(QRect(0, 0, caja->width() - 1, caja->height() - 1));
    PrintCaption(p);
}

void ClassBotones::PrintCaption(QPainter& p)
{
    // A caption wider than the box starts left of it and is clipped.
    const QPoint posicion = PosicionTexto();
    p.setFont(m_PictureBox->font());
    p.setPen(ui::ColorVB(m_colorTexto));
    // drawText wants the baseline, so the ascent is added to the top.
    p.drawText(posicion.x(), posicion.y() + QFontMetrics(m_PictureBox->font()).ascent(), m_caption);
}

bool ClassBotones::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != m_PictureBox)
        return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::Paint: {
        QPainter p(m_PictureBox);
        PaintButton(p);
        // Returning true keeps the box's own paintEvent from running after this drawing.
        return true;
    }
    case QEvent::MouseButtonPress:
    // The second press of a fast pair arrives as a double click, not as a press.
    case QEvent::MouseButtonDblClick:
        // With a second mouse button pressed while the first is held, m_guardada would otherwise
        // take the shifted position and the box would not return to its place.
        if (!m_abajo) {
            m_abajo = true;
            m_colorTexto = m_fontColorDown;
            m_guardada = m_PictureBox->pos();
            m_PictureBox->move(m_guardada + ui::PointTw(24, 12));
            m_PictureBox->update();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_abajo) {
            m_abajo = false;
            m_colorTexto = m_fontColor;
            m_PictureBox->move(m_guardada);
            m_PictureBox->update();
        }
        break;
    default: break;
    }
    // The window keeps handling the box's events.
    return false;
}
