/*
 * Draws a panel that folds up to its header: a shaded band with icon, caption and round toggle
 * above a plain or patterned body. The setters store a value, announce it with PropertyChanged and
 * repaint or resize as needed. Before the first showing, a height given from outside becomes the
 * open height, m_sizeHeight; showEvent then sets m_enEjecucion, and from there Redimensionar fixes
 * the height from m_panelOpen. Controls placed inside are not hidden one by one: the lower height
 * cuts them off.
 */
#include "ControlPanelXP.h"

#include "platform/ui/ColorVB.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {

constexpr int kAltoCerrado = 390;  // twips: the header and its shadow, 26 pixels

// A rounded rectangle (corner ellipse ancho x alto) as a window region.
QRegion RegionRedondeada(int w, int h, double esquina)
{
    // `esquina` is the full width of the corner ellipse, so 9 gives a radius of 4.5, the same as
    // the outline in paintEvent. Change the two together, or the mask cuts into the outline.
    QPainterPath camino;
    camino.addRoundedRect(QRectF(0, 0, w, h), esquina / 2, esquina / 2);
    return QRegion(camino.toFillPolygon().toPolygon());
}

// The toggle's picture: a small round face with a chevron, up (open) or down (closed).
QPixmap PictureToggle(bool abierto)
{
    const qreal dpr = 2;
    QPixmap pm(QSize(13, 13) * dpr);
    // The pixmap holds 26 x 26 real pixels, but with the ratio set before the painter opens, the
    // coordinates below run over 13 x 13.
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 102, 118), 0.8));
    p.setBrush(QColor(250, 251, 253));
    p.drawEllipse(QRectF(0.5, 0.5, 12, 12));
    p.setPen(QPen(QColor(40, 52, 70), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF chevron;
    if (abierto)
        chevron << QPointF(3.8, 7.8) << QPointF(6.5, 5.0) << QPointF(9.2, 7.8);
    else
        chevron << QPointF(3.8, 5.2) << QPointF(6.5, 8.0) << QPointF(9.2, 5.2);
    p.drawPolyline(chevron);
    return pm;
}

}  // namespace

ControlPanelXP::ControlPanelXP(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and MouseMove would not be
    // raised by a pointer just passing over.
    setMouseTracking(true);
    // The caption's type face; the controls placed inside keep their own.
    m_fuente = QFont(QStringLiteral("MS Sans Serif"));
    m_fuente.setStyleHint(QFont::SansSerif);
    m_fuente.setPointSizeF(8.25);
    m_fuente.setBold(true);

    // Both pictures are made once; Redimensionar swaps them, Image2 for open and Image3 for
    // closed.
    Image2 = PictureToggle(true);
    Image3 = PictureToggle(false);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 7, 12, 12);
    Picture1->setPixmap(Image2);
    Picture1->setCursor(Qt::PointingHandCursor);
    Picture1->installEventFilter(this);

    m_caption = objectName();
    // A Fixed vertical policy makes a layout take the height from sizeHint(), so a change of
    // height needs updateGeometry().
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(ui::SizeTw(3000, m_sizeHeight));
}

QSize ControlPanelXP::sizeHint() const
{
    // Before the first showing even a closed panel asks for its open height. resizeEvent stores
    // the height it is given at that stage, so asking for 390 twips would lose the open one.
    return ui::SizeTw(3000, m_panelOpen || !m_enEjecucion ? m_sizeHeight : kAltoCerrado);
}

void ControlPanelXP::Cambio(const QString& propiedad)
{
    emit PropertyChanged(propiedad);
}

// ---- Properties ----------------------------------------------------------------------

void ControlPanelXP::setBrightness(int valor)
{
    // The sign is dropped and the size capped: -3 is stored as 3 and 15 as 10.
    m_brightness = qint16(qMin(qAbs(valor), 10));
    Cambio(QStringLiteral("Brightness"));
    update();
}

void ControlPanelXP::setEnabled(bool valor)
{
    m_enabled = valor;
    Cambio(QStringLiteral("Enabled"));
}

void ControlPanelXP::setCaption(const QString& valor)
{
    m_caption = valor;
    Cambio(QStringLiteral("Caption"));
    update();
}

void ControlPanelXP::setPictureBack(const QPixmap& imagen)
{
    m_pictureBack = imagen;
    Cambio(QStringLiteral("PictureBack"));
    update();
}

void ControlPanelXP::setIcon(const QPixmap& imagen)
{
    m_icon = imagen;
    Cambio(QStringLiteral("Icon"));
    update();
}

void ControlPanelXP::setTextColor(quint32 valor)
{
    m_textColor = valor;
    Cambio(QStringLiteral("TextColor"));
    update();
}

void ControlPanelXP::setHeaderColor(quint32 valor)
{
    m_headerColor = valor;
    Cambio(QStringLiteral("HeaderColor"));
    update();
}

// Raises PropertyChanged but not Expand, which ClickToggle raises, so a host that sets the state
// from code is not told of a click.
void ControlPanelXP::setPanelOpen(bool valor)
{
    m_panelOpen = valor;
    Cambio(QStringLiteral("PanelOpen"));
    updateGeometry();
    Redimensionar();
}

void ControlPanelXP::setBackColor(quint32 valor)
{
    m_backColor = valor;
    Cambio(QStringLiteral("BackColor"));
    update();
}

// Shows or hides the toggle alone; setPanelOpen still opens and closes the panel.
void ControlPanelXP::setCanExpand(bool valor)
{
    m_canExpand = valor;
    Cambio(QStringLiteral("CanExpand"));
    Picture1->setVisible(valor);
}

void ControlPanelXP::setSizeHeight(double valor)
{
    // Stored before the resize below, so resizeEvent finds the heights equal and does not write a
    // rounded value back.
    m_sizeHeight = vb::CLng(valor);
    Cambio(QStringLiteral("Height"));
    updateGeometry();
    // Once the panel has been shown, the height is left to Redimensionar: a closed panel stays at
    // 390 twips and takes the new height when it opens.
    if (!m_enEjecucion)
        resize(width(), ui::Px(m_sizeHeight));
    Redimensionar();
    update();
}

// Grows the open height and never shrinks it: with 1000 twips stored, contents needing 1500 raise
// it to 1500, and contents needing 800 change nothing. A panel without a layout is left as it is.
void ControlPanelXP::AjustarAlContenido()
{
    if (!layout())
        return;
    const int necesita = ui::Tw(layout()->totalMinimumSize().height());
    if (necesita > m_sizeHeight)
        setSizeHeight(necesita);
}

quint32 ControlPanelXP::AjustarColor(quint32 color, int cantidad)
{
    // ColorVB turns a system colour into a real one first, since its stored number has no red,
    // green and blue parts to adjust.
    const quint32 c = ui::ValorVB(ui::ColorVB(color));
    int azul = int((c & 0xFF0000u) / 65536);
    int verde = int((c & 0xFF00u) / 256);
    int rojo = int(c & 0xFFu);
    // Each part is held to 0 to 255 so it cannot spill into its neighbour. Grey 8421504 is 128 in
    // each part, and -50 makes it 78; -150 would stop at 0.
    auto ajustar = [cantidad](int parte) { return qBound(0, parte + cantidad, 255); };
    return ui::RGB(ajustar(rojo), ajustar(verde), ajustar(azul));
}

// ---- Saved state ---------------------------------------------------------------------

void ControlPanelXP::ReadProperties(const ui::PropertyBag& bolsa)
{
    // The members are written directly, so loading raises none of the setters' PropertyChanged
    // signals for them; the resizing and repainting are done once at the end. The defaults are the
    // same as those in WriteProperties and should change together with them.
    m_caption = bolsa.ReadProperty(QStringLiteral("Caption"), objectName()).toString();
    m_icon = bolsa.ReadProperty(QStringLiteral("Icon")).value<QPixmap>();
    m_pictureBack = bolsa.ReadProperty(QStringLiteral("PictureBack")).value<QPixmap>();
    m_backColor = bolsa.ReadProperty(QStringLiteral("BackColor"), 0x8000000Fu).toUInt();
    m_textColor = bolsa.ReadProperty(QStringLiteral("TextColor"), 0u).toUInt();
    m_headerColor = bolsa.ReadProperty(QStringLiteral("HeaderColor"), 8421504u).toUInt();
    m_panelOpen = bolsa.ReadProperty(QStringLiteral("PanelOpen"), true).toBool();
    m_canExpand = bolsa.ReadProperty(QStringLiteral("CanExpand"), true).toBool();
    m_sizeHeight = bolsa.ReadProperty(QStringLiteral("Height"), 1000).toInt();
    m_brightness = qint16(bolsa.ReadProperty(QStringLiteral("Brightness"), 4).toInt());
    Picture1->setVisible(m_canExpand);
    if (!m_enEjecucion)
        resize(width(), ui::Px(m_sizeHeight));
    Redimensionar();
    update();
}

void ControlPanelXP::WriteProperties(ui::PropertyBag& bolsa) const
{
    bolsa.WriteProperty(QStringLiteral("Caption"), m_caption, objectName());
    if (!m_icon.isNull())
        bolsa.WriteProperty(QStringLiteral("Icon"), m_icon);
    if (!m_pictureBack.isNull())
        bolsa.WriteProperty(QStringLiteral("PictureBack"), m_pictureBack);
    bolsa.WriteProperty(QStringLiteral("BackColor"), m_backColor, 0x8000000Fu);
    bolsa.WriteProperty(QStringLiteral("TextColor"), m_textColor, 0u);
    bolsa.WriteProperty(QStringLiteral("HeaderColor"), m_headerColor, 8421504u);
    bolsa.WriteProperty(QStringLiteral("PanelOpen"), m_panelOpen, true);
    bolsa.WriteProperty(QStringLiteral("CanExpand"), m_canExpand, true);
    bolsa.WriteProperty(QStringLiteral("Height"), m_sizeHeight, 1000);
    bolsa.WriteProperty(QStringLiteral("Brightness"), m_brightness, qint16(4));
}

// ---- Size ----------------------------------------------------------------------------

void ControlPanelXP::Redimensionar()
{
    // setFixedHeight can bring on a resizeEvent, which calls this method again; the flag ends that
    // inner call at once.
    if (m_redimensionando)
        return;
    m_redimensionando = true;
    if (m_enEjecucion) {
        const int alto = ui::Px(m_panelOpen ? m_sizeHeight : kAltoCerrado);
        Picture1->setPixmap(m_panelOpen ? Image2 : Image3);
        setFixedHeight(alto);
    }
    // Comes after the height is set, since the mask is cut from the current size. A mask left from
    // the closed state would hide the body of an open panel.
    setMask(RegionRedondeada(width(), height(), 9));
    // Keeps the toggle 24 pixels from the right edge at each new width: 176 in a panel 200 wide.
    Picture1->move(width() - 24, Picture1->y());
    m_redimensionando = false;
}

void ControlPanelXP::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // Still being laid out: the height a screen gives the panel is its open height.
    if (!m_enEjecucion && !m_redimensionando && height() != ui::Px(m_sizeHeight)) {
        // The test compares pixels, so a stored 1000 twips, which is no whole number of pixels, is
        // not replaced while the panel has the matching pixel height.
        m_sizeHeight = ui::Tw(height());
        Cambio(QStringLiteral("Height"));
    }
    Redimensionar();
}

void ControlPanelXP::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and need no new layout.
    if (evento->spontaneous())
        return;
    Picture1->setMask(RegionRedondeada(13, 13, 10));
    // Nothing here sets this back to false: from now on the open height is changed by
    // setSizeHeight or ReadProperties, not by outside resizes.
    m_enEjecucion = true;
    Redimensionar();
}

// Expand goes out last, so a handler already finds the panel at its new height.
void ControlPanelXP::ClickToggle()
{
    m_panelOpen = !m_panelOpen;
    Redimensionar();
    update();
    emit Expand(m_panelOpen);
}

bool ControlPanelXP::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Picture1 && evento->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(evento);
        // The label still gets the release when the pointer was dragged off it, so the position is
        // tested: letting go outside cancels the click.
        if (e->button() == Qt::LeftButton && Picture1->rect().contains(e->position().toPoint())) {
            ClickToggle();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void ControlPanelXP::mouseMoveEvent(QMouseEvent* evento)
{
    const Qt::MouseButtons b = evento->buttons();
    // One bit per button held: left and middle together give 1 + 4 = 5.
    qint16 boton = qint16((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0));
    qint16 shift = qint16(ui::ShiftDe(evento->modifiers()));
    float x = float(evento->position().x());
    float y = float(evento->position().y());
    emit MouseMove(boton, shift, x, y);
}

// ---- Drawing -------------------------------------------------------------------------

QPoint ControlPanelXP::PosicionTexto() const
{
    // The icon takes 16 pixels from x = 6 and ends at 22; the caption follows 4 pixels later.
    return m_icon.isNull() ? QPoint(8, 6) : QPoint(26, 6);
}

void ControlPanelXP::paintEvent(QPaintEvent*)
{
    const int W = width(), H = height();
    QPainter p(this);
    p.fillRect(rect(), ui::ColorVB(m_backColor));
    // The body pattern never covers the header band.
    if (!m_pictureBack.isNull())
        p.fillRect(QRect(0, AltoCabecera, W, H - AltoCabecera), QBrush(m_pictureBack));

    const QColor base = ui::ColorVB(m_headerColor);
    // The added light grows towards the top. With brightness 4, row 20 gains 20 * 4 = 80 and row 1
    // gains 39 * 4 = 156, so a base part of 128 becomes 208 and 284, the latter cut to 255.
    // Brightness 0 leaves the band flat.
    for (int y = AltoCabecera; y >= 1; --y) {
        const int k = (40 - y) * m_brightness;
        p.setPen(QColor(qMin(base.red() + k, 255), qMin(base.green() + k, 255), qMin(base.blue() + k, 255)));
        p.drawLine(0, y, W - 1, y);
    }
    // Shadow under the header.
    static const int kOscurecer[] = {150, 100, 50};
    // Starts on the last row of the band and so must be drawn after it. The rows go from darkest
    // to lightest and are shades of the body colour, not of the header's.
    for (int i = 0; i < 3; ++i) {
        p.setPen(ui::ColorVB(AjustarColor(m_backColor, -kOscurecer[i])));
        p.drawLine(0, AltoCabecera + i, W - 1, AltoCabecera + i);
    }
    // Outline.
    p.save();
    // The save and restore around the outline keep its antialiasing and pen from carrying over to
    // what follows.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::ColorVB(AjustarColor(m_headerColor, -50)), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, W - 1, H - 1), 4.5, 4.5);
    p.restore();

    const QPoint texto = PosicionTexto();
    if (!m_icon.isNull())
        p.drawPixmap(QRect(6, 4, 16, 16), m_icon);
    p.setFont(m_fuente);
    p.setPen(ui::ColorVB(m_textColor));
    const QFontMetrics fm(m_fuente);
    p.drawText(texto.x(), texto.y() + fm.ascent(), m_caption);
}
