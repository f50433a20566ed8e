/*
 * Paints a push button with a rounded, shaded face, a caption and an optional picture whose place
 * depends on a position number. The setters store a value and request a repaint; paintEvent
 * derives the colours from the current state and takes both rectangles from Disponer. Disponer
 * computes the layout afresh from the present size, font, caption and icon, so nothing has to be
 * invalidated when they change. rectImagen reads the same layout, and so agrees with what is
 * painted.
 */
#include "BotonComando.h"

#include "platform/ui/ColorVB.h"
#include "platform/ui/Tactil.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

BotonComando::BotonComando(QWidget* parent) : QAbstractButton(parent), m_fondo(ui::ColorDeSistema(15))
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

BotonComando::BotonComando(const QString& texto, QWidget* parent) : BotonComando(parent)
{
    setText(texto);
}

void BotonComando::setColorFondo(const QColor& color)
{
    m_fondo = color;
    update();
}

void BotonComando::setColorTexto(const QColor& color)
{
    m_texto = color;
    update();
}

void BotonComando::setPosicionImagen(int posicion)
{
    m_posicion = posicion;
    update();
}

void BotonComando::setRadio(int radio)
{
    m_radio = radio;
    update();
}

QPixmap BotonComando::picture() const
{
    if (icon().isNull())
        return {};
    return icon().pixmap(iconSize());
}

void BotonComando::setPicture(const QPixmap& imagen)
{
    if (imagen.isNull()) {
        setIcon(QIcon());
        return;
    }
    // The size is taken in device-independent pixels, so a pixmap 200 pixels wide with a ratio of
    // 2 takes 100 units of the face. It must be set here because Disponer and sizeHint measure the
    // picture by iconSize.
    setIconSize(imagen.deviceIndependentSize().toSize());
    setIcon(QIcon(imagen));
}

QSize BotonComando::sizeHint() const
{
    const QFontMetrics fm(font());
    const QSize texto = fm.size(Qt::TextShowMnemonic, text());
    QSize s(texto.width() + 24, texto.height() + 16);
    // Beside the caption the picture adds to the width, otherwise to the height. A caption of 60 x
    // 16 gives 84 x 32; with a 32 x 32 picture at position 0 that becomes 122 x 44.
    if (!icon().isNull()) {
        if (m_posicion <= 5)
            s = QSize(s.width() + iconSize().width() + 6, qMax(s.height(), iconSize().height() + 12));
        else
            s = QSize(qMax(s.width(), iconSize().width() + 12), s.height() + iconSize().height() + 4);
    }
    return s.expandedTo(QSize(48, 40));
}

QSize BotonComando::minimumSizeHint() const
{
    return QSize(24, 24);
}

void BotonComando::enterEvent(QEnterEvent* evento)
{
    update();
    QAbstractButton::enterEvent(evento);
}

void BotonComando::leaveEvent(QEvent* evento)
{
    update();
    QAbstractButton::leaveEvent(evento);
}

void BotonComando::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    QColor fondo = m_fondo.isValid() ? m_fondo : ui::ColorDeSistema(15);
    // The first state that applies wins: disabled, then pressed or checked, then hover. Disabled
    // mixes one part of the colour with two of grey 200, so a red of 255 becomes 218.
    if (!isEnabled())
        fondo = QColor((fondo.red() + 2 * 200) / 3, (fondo.green() + 2 * 200) / 3, (fondo.blue() + 2 * 200) / 3);
    else if (isDown() || isChecked())
        fondo = fondo.darker(125);
    else if (underMouse())
        fondo = fondo.lighter(108);

    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF cara = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius is held to a quarter of the shorter side, so a small button keeps straight edges.
    const qreal radio = qMin<qreal>(m_radio, qMin(cara.width(), cara.height()) / 4);
    QPainterPath forma;
    forma.addRoundedRect(cara, radio, radio);
    QLinearGradient degradado(cara.topLeft(), cara.bottomLeft());
    // A factor of 100 leaves the colour as it is, so a pressed face is flat instead of shaded.
    degradado.setColorAt(0, fondo.lighter(isDown() ? 100 : 110));
    degradado.setColorAt(1, fondo);
    p.fillPath(forma, degradado);
    p.setPen(QPen(fondo.darker(isEnabled() ? 160 : 120), 1));
    p.drawPath(forma);
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        QPainterPath anillo;
        anillo.addRoundedRect(cara.adjusted(2.5, 2.5, -2.5, -2.5), qMax<qreal>(radio - 2, 0), qMax<qreal>(radio - 2, 0));
        p.setPen(QPen(ui::ColorTextoSobre(fondo), 1.5, Qt::DotLine));
        p.drawPath(anillo);
    }

    // Without a colour of its own the caption contrasts with the face as already adjusted for the
    // state, not with the stored background.
    QColor tinta = m_texto.isValid() ? m_texto : ui::ColorTextoSobre(fondo);
    if (!isEnabled())
        tinta = QColor(128, 128, 128);

    const Disposicion d = Disponer();
    if (!d.imagen.isEmpty()) {
        const QIcon::Mode modo = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        p.drawPixmap(d.imagen, icon().pixmap(d.imagen.size(), devicePixelRatioF(), modo));
    }
    if (!text().isEmpty()) {
        p.setPen(tinta);
        p.setFont(font());
        p.drawText(d.texto, d.alineacion | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
    }
}

QRect BotonComando::rectImagen() const
{
    return Disponer().imagen;
}

BotonComando::Disposicion BotonComando::Disponer() const
{
    // The margin grows with the shorter side and is at least 3: a side of 70 gives 5.
    const int margen = qMax(3, qMin(width(), height()) / 14);
    const QRect area = rect().adjusted(margen, margen, -margen, -margen);
    const QString caption = text();
    const int flags = Qt::TextWordWrap | Qt::TextShowMnemonic;
    const QFontMetrics fm(font());
    const int separacion = caption.isEmpty() ? 0 : 4;

    // The picture at its size, reduced (keeping its shape) to the room it has.
    auto medidaImagen = [&](QSize espacio) {
        if (icon().isNull() || espacio.width() <= 0 || espacio.height() <= 0)
            return QSize();
        // The picture is only ever shrunk; spare room does not enlarge it.
        QSize s = iconSize();
        if (s.width() > espacio.width() || s.height() > espacio.height())
            s.scale(espacio, Qt::KeepAspectRatio);
        return s;
    };
    // Whether the caption, wrapped, fits in `ancho` x `alto`.
    auto cabeTexto = [&](int ancho, int alto) {
        // The height is practically unlimited so that wrapping alone sets it. A single word wider
        // than the room makes the rectangle too wide, which also counts as not fitting.
        const QRect r = fm.boundingRect(QRect(0, 0, ancho, 100000), flags, caption);
        return r.width() <= ancho && r.height() <= alto;
    };

    // Positions come in threes: 0-2 picture left, 3-5 right, 6-8 above, 9-11 below; from 12 on it
    // is centred behind the caption. The remainder gives the alignment within the group, so 7 is
    // above and centred.
    int grupo = m_posicion <= 2 ? 0 : m_posicion <= 5 ? 1 : m_posicion <= 8 ? 2 : m_posicion <= 11 ? 3 : 4;
    int lado = m_posicion <= 11 ? m_posicion % 3 : 1;  // 0 start, 1 centre, 2 end

    if (icon().isNull() || grupo == 4) {
        Disposicion d{{}, area, Qt::AlignCenter};
        if (!icon().isNull()) {
            const QSize s = medidaImagen(area.size());
            // The centre of a QRect rounds down, hence the + 1: in an area from 0 to 99 the centre
            // is 49, and a picture 20 wide starts at 40 and covers 40 to 59.
            d.imagen = QRect(QPoint(area.center().x() - s.width() / 2 + 1, area.center().y() - s.height() / 2 + 1), s);
        }
        return d;
    }

    // Picture left or right of the caption: at most half of the face.
    const QSize alLado = medidaImagen(QSize(caption.isEmpty() ? area.width() : area.width() / 2, area.height()));
    if (grupo == 2 || grupo == 3) {  // picture above or below the caption
        const QRect medidaTexto =
            caption.isEmpty() ? QRect() : fm.boundingRect(QRect(0, 0, area.width(), area.height()), flags | Qt::AlignCenter, caption);
        const int altoTexto = qMin(medidaTexto.height(), area.height());
        // The caption takes its height first and the picture gets what is left; with no room left,
        // medidaImagen returns an empty size.
        const QSize s = medidaImagen(QSize(area.width(), area.height() - altoTexto - separacion));
        // A caption that wraps into most of the face leaves the picture too small to make
        // out: it goes left of the caption when it is bigger there and the caption still fits.
        const int legible = qMin(ui::kImagenLegible, qMin(iconSize().width(), iconSize().height()));
        const bool chica = s.isEmpty() || qMin(s.width(), s.height()) < legible;
        // The stacked layout stays unless all the conditions for moving hold; otherwise control
        // falls through to the side-by-side code below.
        if (!(chica && !caption.isEmpty() && qMin(alLado.width(), alLado.height()) > qMin(s.width(), s.height()) &&
              cabeTexto(area.width() - alLado.width() - separacion, area.height()))) {
            const int total = s.height() + separacion + altoTexto;
            const int y = area.top() + (area.height() - total) / 2;
            const int x = lado == 0 ? area.left() : lado == 2 ? area.right() - s.width() + 1 : area.center().x() - s.width() / 2 + 1;
            const int alineacion = (lado == 0 ? Qt::AlignLeft : lado == 2 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignTop;
            if (grupo == 2)
                return {QRect(QPoint(x, y), s), QRect(area.left(), y + s.height() + separacion, area.width(), altoTexto), alineacion};
            return {QRect(QPoint(x, y + altoTexto + separacion), s), QRect(area.left(), y, area.width(), altoTexto), alineacion};
        }
        // From here on it is laid out as position 1: picture at the left, centred vertically.
        grupo = 0;
        lado = 1;
    }

    const QSize s = alLado;
    // In the side-by-side groups the alignment is vertical: 0 top, 1 middle, 2 bottom.
    const int y = lado == 0 ? area.top() : lado == 2 ? area.bottom() - s.height() + 1 : area.center().y() - s.height() / 2 + 1;
    const int anchoTexto = area.width() - s.width() - separacion;
    // With no caption, left and right lose their meaning and the picture is centred across the
    // face; its vertical alignment still applies.
    if (caption.isEmpty())
        return {QRect(QPoint(area.center().x() - s.width() / 2 + 1, y), s), QRect(), Qt::AlignCenter};
    if (grupo == 0)
        return {QRect(QPoint(area.left(), y), s),
                QRect(area.left() + s.width() + separacion, area.top(), anchoTexto, area.height()), Qt::AlignCenter};
    return {QRect(QPoint(area.right() - s.width() + 1, y), s), QRect(area.left(), area.top(), anchoTexto, area.height()),
            Qt::AlignCenter};
}
