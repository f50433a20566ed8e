#include "SelvikButton.h"

#include "foundation/Utilidades.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QSoundEffect>
#include <QTimer>

namespace {

constexpr quint32 kResaltado = 0x8000000Du;        // highlight
constexpr quint32 kTextoResaltado = 0x8000000Eu;   // highlight text
constexpr quint32 kSombra = 0x80000010u;           // button shadow
constexpr quint32 kLuz3D = 0x80000014u;            // 3-D highlight
constexpr quint32 kSombraOscura = 0x80000015u;     // 3-D dark shadow
constexpr quint32 kClaro3D = 0x80000016u;          // 3-D light
constexpr int kSeparacion = 4;                      // between picture and caption

SelvikButton::AbridorURL& abridorURL()
{
    static SelvikButton::AbridorURL abridor;
    return abridor;
}

}  // namespace

SelvikButton::SelvikButton(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    OverTimer = new QTimer(this);
    OverTimer->setObjectName(QStringLiteral("OverTimer"));
    OverTimer->setInterval(10);
    connect(OverTimer, &QTimer::timeout, this, &SelvikButton::VerificarPuntero);
    InitProperties();
    m_caption.clear();
}

QSize SelvikButton::sizeHint() const
{
    return ui::SizeTw(1215, 495);
}

void SelvikButton::InitProperties()
{
    m_backColor = 0x8000000Fu;
    FondoSuperficie(m_backColor);
    m_fondoBuffer = m_fondoSuperficie;
    m_foreColor = 0x80000012u;
    m_textoSuperficie = m_foreColor;
    m_showBorderOnFocus = false;
    m_showFocusRect = false;
    m_caption = objectName();
    m_picturePosition = 1;
    m_pictureWidth = 32;
    m_pictureHeight = 32;
    m_pictureSize = 1;
    m_pictureHover = QPixmap();
    m_normal = QPixmap();
    m_mostrada = QPixmap();
    m_raised = false;
    m_borderEdged = false;
    m_url.clear();
    m_xpStyle = true;
    m_xpColorPressed = kLuz3D;
    m_xpColorHover = kClaro3D;
    m_xpDefaultColors = false;
    m_soundOver = QStringLiteral("over.wav");
    m_soundClick = QStringLiteral("click.wav");
}

void SelvikButton::Cambio(const QString& propiedad)
{
    emit PropertyChanged(propiedad);
}

// ---- Properties ----------------------------------------------------------------------

void SelvikButton::setMousePointer(qint16 valor)
{
    m_mousePointer = valor;
    AplicarPuntero();
    Cambio(QStringLiteral("MousePointer"));
}

void SelvikButton::setMouseIcon(const QPixmap& imagen)
{
    m_mouseIcon = imagen;
    AplicarPuntero();
    Cambio(QStringLiteral("MouseIcon"));
}

void SelvikButton::AplicarPuntero()
{
    static const Qt::CursorShape kFormas[] = {
        Qt::ArrowCursor,     Qt::ArrowCursor,     Qt::CrossCursor,      Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor,   Qt::SizeBDiagCursor,  Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor,   Qt::UpArrowCursor,    Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,      Qt::WhatsThisCursor,  Qt::SizeAllCursor};
    if (m_mousePointer == 99 && !m_mouseIcon.isNull())
        setCursor(QCursor(m_mouseIcon));
    else if (m_mousePointer > 0 && m_mousePointer < qint16(std::size(kFormas)))
        setCursor(kFormas[m_mousePointer]);
    else
        unsetCursor();
}

void SelvikButton::setShowBorderOnFocus(bool valor)
{
    m_showBorderOnFocus = valor;
    Cambio(QStringLiteral("ShowBorderOnFocus"));
    Refresh();
}

void SelvikButton::setShowFocusRect(bool valor)
{
    m_showFocusRect = valor;
    Cambio(QStringLiteral("ShowFocusRect"));
    Refresh();
}

void SelvikButton::setRAISED(bool valor)
{
    m_raised = valor;
    Cambio(QStringLiteral("Raised"));
}

void SelvikButton::setBorderEdged(bool valor)
{
    m_borderEdged = valor;
    Cambio(QStringLiteral("BorderEdged"));
    Refresh();
}

void SelvikButton::setURL(const QString& valor)
{
    m_url = valor;
    Cambio(QStringLiteral("URL"));
}

void SelvikButton::setCaption(const QString& valor)
{
    m_caption = valor;
    Cambio(QStringLiteral("Caption"));
    Refresh();
}

void SelvikButton::setPicturePosition(qint32 valor)
{
    m_picturePosition = valor;
    Cambio(QStringLiteral("PicturePosition"));
    Refresh();
}

void SelvikButton::setPicture(const QPixmap& imagen)
{
    m_mostrada = imagen;
    m_normal = imagen;
    if (m_pictureSize == 2) {
        m_pictureWidth = imagen.isNull() ? 32 : imagen.width();
        m_pictureHeight = imagen.isNull() ? 32 : imagen.height();
    }
    Cambio(QStringLiteral("Picture"));
    Refresh();
}

void SelvikButton::setPictureWidth(qint32 valor)
{
    m_pictureWidth = valor;
    Cambio(QStringLiteral("PictureWidth"));
    Refresh();
}

void SelvikButton::setPictureHeight(qint32 valor)
{
    m_pictureHeight = valor;
    Cambio(QStringLiteral("PictureHeight"));
    Refresh();
}

void SelvikButton::setPictureSize(qint32 valor)
{
    m_pictureSize = valor;
    switch (valor) {
    case 0: m_pictureWidth = m_pictureHeight = 16; break;
    case 1: m_pictureWidth = m_pictureHeight = 32; break;
    case 2:
        m_pictureWidth = m_mostrada.isNull() ? 32 : m_mostrada.width();
        m_pictureHeight = m_mostrada.isNull() ? 32 : m_mostrada.height();
        break;
    default: break;
    }
    Cambio(QStringLiteral("PictureSize"));
    Refresh();
}

void SelvikButton::setPictureHover(const QPixmap& imagen)
{
    if (imagen.isNull())
        m_pictureHover.reset();
    else
        m_pictureHover = imagen;
    Cambio(QStringLiteral("PictureHover"));
}

void SelvikButton::setXPStyle(bool valor)
{
    m_xpStyle = valor;
    Cambio(QStringLiteral("XPStyle"));
    Refresh();
}

void SelvikButton::setXPColor_Pressed(quint32 valor)
{
    m_xpColorPressed = valor;
    Cambio(QStringLiteral("XPColor_Pressed"));
}

void SelvikButton::setXPColor_Hover(quint32 valor)
{
    m_xpColorHover = valor;
    Cambio(QStringLiteral("XPColor_Hover"));
}

void SelvikButton::setXPDefaultColors(bool valor)
{
    m_xpDefaultColors = valor;
    Cambio(QStringLiteral("XPDefaultColors"));
}

void SelvikButton::setBackColor(quint32 valor)
{
    m_backColor = valor;
    FondoSuperficie(valor);
    m_fondoBuffer = valor;
    Cambio(QStringLiteral("BackColor"));
    Refresh();
}

void SelvikButton::setForeColor(quint32 valor)
{
    m_foreColor = valor;
    m_textoSuperficie = valor;
    Cambio(QStringLiteral("ForeColor"));
    Refresh();
}

void SelvikButton::setSoundOver(const QString& valor)
{
    m_soundOver = valor;
    Cambio(QStringLiteral("SoundOver"));
}

void SelvikButton::setSoundClick(const QString& valor)
{
    m_soundClick = valor;
    Cambio(QStringLiteral("SoundClick"));
}

void SelvikButton::setDefault(bool valor)
{
    m_default = valor;
    if (valor && !m_atajoDefault) {
        m_atajoDefault = new QShortcut(QKeySequence(Qt::Key_Return), this);
        m_atajoDefault2 = new QShortcut(QKeySequence(Qt::Key_Enter), this);
        for (QShortcut* atajo : {m_atajoDefault, m_atajoDefault2}) {
            atajo->setContext(Qt::WindowShortcut);
            connect(atajo, &QShortcut::activated, this, [this] { TeclaAcceso(13); });
        }
    }
    if (m_atajoDefault) {
        m_atajoDefault->setEnabled(valor);
        m_atajoDefault2->setEnabled(valor);
    }
    Refresh();
}

void SelvikButton::setCancel(bool valor)
{
    m_cancel = valor;
    if (valor && !m_atajoCancel) {
        m_atajoCancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        m_atajoCancel->setContext(Qt::WindowShortcut);
        connect(m_atajoCancel, &QShortcut::activated, this, [this] { TeclaAcceso(27); });
    }
    if (m_atajoCancel)
        m_atajoCancel->setEnabled(valor);
}

void SelvikButton::TeclaAcceso(int KeyAscii)
{
    if (isEnabled() && (KeyAscii == 27 || KeyAscii == 13)) {
        emit Click();
        GoToURL();
    }
}

// ---- Saved state -------------------------------------------------------------------

void SelvikButton::ReadProperties(const ui::PropertyBag& bolsa)
{
    auto leer = [&bolsa](const char* nombre, const QVariant& porDefecto) {
        return bolsa.ReadProperty(QLatin1String(nombre), porDefecto);
    };
    auto imagen = [&bolsa](const char* nombre) -> std::optional<QPixmap> {
        const QVariant v = bolsa.ReadProperty(QLatin1String(nombre));
        if (!v.isValid())
            return std::nullopt;
        return v.value<QPixmap>();
    };
    m_backColor = leer("BackColor", 0x8000000Fu).toUInt();
    FondoSuperficie(m_backColor);
    m_fondoBuffer = m_backColor;
    m_foreColor = leer("ForeColor", 0x80000012u).toUInt();
    m_textoSuperficie = m_foreColor;
    m_showFocusRect = leer("ShowFocusRect", false).toBool();
    m_showBorderOnFocus = leer("ShowBorderOnFocus", false).toBool();
    m_caption = leer("Caption", objectName()).toString();
    m_picturePosition = leer("PicturePosition", 1).toInt();
    m_mostrada = imagen("Picture").value_or(QPixmap());
    m_pictureWidth = leer("PictureWidth", 32).toInt();
    m_pictureHeight = leer("PictureHeight", 32).toInt();
    m_pictureSize = leer("PictureSize", 1).toInt();
    const QVariant letra = bolsa.ReadProperty(QStringLiteral("Font"));
    if (letra.isValid())
        setFont(letra.value<QFont>());
    m_pictureHover = imagen("PictureHover");
    m_normal = imagen("Picture").value_or(QPixmap());
    m_mouseIcon = imagen("MouseIcon").value_or(QPixmap());
    // A saved state without "Enabled" gives a disabled button.
    QWidget::setEnabled(leer("Enabled", false).toBool());
    m_mousePointer = qint16(leer("MousePointer", 0).toInt());
    AplicarPuntero();
    m_raised = leer("Raised", false).toBool();
    m_borderEdged = leer("BorderEdged", false).toBool();
    m_url = leer("URL", QString()).toString();
    m_xpStyle = leer("XPStyle", true).toBool();
    m_xpColorPressed = leer("XPColor_Pressed", kLuz3D).toUInt();
    m_xpColorHover = leer("XPColor_Hover", kClaro3D).toUInt();
    m_xpDefaultColors = leer("XPDefaultColors", false).toBool();
    m_soundOver = leer("SoundOver", QStringLiteral("over.wav")).toString();
    m_soundClick = leer("SoundClick", QStringLiteral("click.wav")).toString();
    Refresh();
}

void SelvikButton::WriteProperties(ui::PropertyBag& bolsa) const
{
    auto escribir = [&bolsa](const char* nombre, const QVariant& valor, const QVariant& porDefecto) {
        bolsa.WriteProperty(QLatin1String(nombre), valor, porDefecto);
    };
    auto imagen = [&bolsa](const char* nombre, const std::optional<QPixmap>& valor) {
        if (valor)
            bolsa.WriteProperty(QLatin1String(nombre), *valor);
    };
    escribir("Caption", m_caption, objectName());
    escribir("PicturePosition", m_picturePosition, 1);
    imagen("Picture", m_mostrada.isNull() ? std::nullopt : std::optional<QPixmap>(m_mostrada));
    escribir("PictureWidth", m_pictureWidth, 32);
    escribir("PictureHeight", m_pictureHeight, 32);
    escribir("PictureSize", m_pictureSize, 1);
    imagen("PictureHover", m_pictureHover);
    escribir("Enabled", isEnabled(), QVariant());
    escribir("Font", font(), QVariant());
    imagen("MouseIcon", m_mouseIcon.isNull() ? std::nullopt : std::optional<QPixmap>(m_mouseIcon));
    escribir("MousePointer", m_mousePointer, 0);
    escribir("ShowBorderOnFocus", m_showBorderOnFocus, false);
    escribir("ShowFocusRect", m_showFocusRect, false);
    escribir("Raised", m_raised, false);
    escribir("BorderEdged", m_borderEdged, false);
    escribir("URL", m_url, QString());
    escribir("XPStyle", m_xpStyle, true);
    escribir("XPColor_Pressed", m_xpColorPressed, kLuz3D);
    escribir("XPColor_Hover", m_xpColorHover, kClaro3D);
    escribir("XPDefaultColors", m_xpDefaultColors, false);
    escribir("BackColor", m_backColor, 0x8000000Fu);
    escribir("ForeColor", m_foreColor, 0x80000012u);
    escribir("SoundOver", m_soundOver, QStringLiteral("over.wav"));
    escribir("SoundClick", m_soundClick, QStringLiteral("click.wav"));
}

// ---- Drawing -----------------------------------------------------------------------

// Setting the surface's back colour clears it to that colour.
void SelvikButton::FondoSuperficie(quint32 color)
{
    m_fondoSuperficie = color;
    if (!m_superficie.isNull())
        m_superficie.fill(ui::ColorVB(color));
}

void SelvikButton::ConvertRGB()
{
    const quint32 c = m_superficie.isNull() ? ui::ValorVB(ui::ColorVB(m_fondoSuperficie))
                                            : ui::ValorVB(QColor(m_superficie.pixel(0, 0)));
    const quint32 azul = c / 65536;
    const quint32 verde = (c - azul * 65536) / 256;
    const quint32 rojo = c - azul * 65536 - verde * 256;
    m_rojo = rojo;
    m_verde = verde;
    m_azul = azul;
}

void SelvikButton::Refresh()
{
    if (m_superficie.size() != size())
        m_superficie = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    FondoSuperficie(m_fondoSuperficie);
    if (m_xpStyle) {
        FondoSuperficie(m_backColor);
        m_fondoBuffer = m_backColor;
        m_textoSuperficie = m_foreColor;
    }
    auto levantar = [](double parte, int cuanto) { return int(qMin(parte + cuanto, 255.0)); };
    if (m_xpStyle && m_hover && !m_pressed) {
        if (m_xpDefaultColors) {
            FondoSuperficie(kResaltado);
            ConvertRGB();
            const quint32 c = ui::RGB(levantar(m_rojo, kLevantarHover), levantar(m_verde, kLevantarHover),
                                      levantar(m_azul, kLevantarHover));
            FondoSuperficie(c);
            m_fondoBuffer = c;
            m_textoSuperficie = kTextoResaltado;
        } else {
            FondoSuperficie(m_xpColorHover);
            m_fondoBuffer = m_xpColorHover;
        }
    }
    if (m_xpStyle && m_pressed) {
        // With the default colours the pressed face lifts the colour of the last hover
        // (black before any hover, which gives 160, 160, 160).
        const quint32 c = m_xpDefaultColors
                              ? ui::RGB(levantar(m_rojo, kLevantarPresion), levantar(m_verde, kLevantarPresion),
                                        levantar(m_azul, kLevantarPresion))
                              : m_xpColorPressed;
        FondoSuperficie(c);
        m_fondoBuffer = c;
    }
    CalculateLayout();
    {
        QPainter p(&m_superficie);
        p.setFont(font());
        DrawPicture(p);
        if (m_hasFocus && m_showFocusRect) {
            QPen punteado(ui::ColorVB(m_textoSuperficie), 1, Qt::DotLine);
            p.setPen(punteado);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(m_rectFoco.left, m_rectFoco.top, m_rectFoco.ancho() - 1, m_rectFoco.alto() - 1));
        }
        DrawCaption(p);
        DrawBorder(p);
    }
    update();
}

void SelvikButton::CalculateLayout()
{
    const int W = width(), H = height();
    m_rectContenido = {4, 4, W - 4, H - 4};
    const Rect& c = m_rectContenido;
    if (m_mostrada.isNull()) {
        m_rectTexto = c;
        MeasureCaption();
        return;
    }
    const int pw = m_pictureWidth, ph = m_pictureHeight;
    if (m_caption.isEmpty()) {
        m_rectImagen.left = c.left + (c.ancho() - pw) / 2;
        m_rectImagen.top = c.top + (c.alto() - ph) / 2;
        m_rectImagen.right = m_rectImagen.left + pw;
        m_rectImagen.bottom = m_rectImagen.top + ph;
        return;
    }
    m_rectTexto = c;
    MeasureCaption();
    const int cw = m_rectTexto.ancho(), ch = m_rectTexto.alto();
    auto centrarX = [&c](Rect& r, int ancho) { r.left = c.left + (c.ancho() - ancho) / 2; };
    auto centrarY = [&c](Rect& r, int alto) { r.top = c.top + (c.alto() - alto) / 2; };
    Rect& pic = m_rectImagen;
    Rect& cap = m_rectTexto;
    switch (m_picturePosition) {
    case 0:
        pic.top = c.top + (c.alto() - (ph + kSeparacion + ch)) / 2;
        centrarX(pic, pw);
        cap.top = pic.top + ph + kSeparacion;
        centrarX(cap, cw);
        break;
    case 1:
        pic.left = c.left + (c.ancho() - (pw + kSeparacion + cw)) / 2;
        centrarY(pic, ph);
        cap.left = pic.left + pw + kSeparacion;
        centrarY(cap, ch);
        break;
    case 2:
        cap.left = c.left + (c.ancho() - (pw + kSeparacion + cw)) / 2;
        centrarY(cap, ch);
        pic.left = cap.left + cw + kSeparacion;
        centrarY(pic, ph);
        break;
    case 3:
        cap.top = c.top + (c.alto() - (ph + kSeparacion + ch)) / 2;
        centrarX(cap, cw);
        pic.top = cap.top + ch + kSeparacion;
        centrarX(pic, pw);
        break;
    default:
        // The picture stays where the previous layout put it.
        return;
    }
    pic.right = pic.left + pw;
    pic.bottom = pic.top + ph;
    cap.right = cap.left + cw;
    cap.bottom = cap.top + ch;
}

// The caption is measured word-wrapped in the caption rectangle's width (one pixel of
// margin each side) and the measured block is centred in the content rectangle.
void SelvikButton::MeasureCaption()
{
    const QFontMetrics fm(font());
    const int disponible = qMax(1, m_rectTexto.ancho() - 2);
    const QRect medido =
        m_caption.isEmpty()
            ? QRect(0, 0, 0, fm.height())
            : fm.boundingRect(QRect(0, 0, disponible, 100000), Qt::TextWordWrap | Qt::AlignHCenter, m_caption);
    const int w = medido.width() + 2;
    const int h = medido.height();
    const Rect& c = m_rectContenido;
    m_rectTexto.left = c.left + (c.ancho() - w) / 2;
    m_rectTexto.top = c.top + (c.alto() - h) / 2;
    m_rectTexto.right = m_rectTexto.left + w;
    m_rectTexto.bottom = m_rectTexto.top + h;
}

void SelvikButton::DrawCaption(QPainter& p)
{
    if (m_caption.isEmpty())
        return;
    QRect r(m_rectTexto.left, m_rectTexto.top, m_rectTexto.ancho(), m_rectTexto.alto());
    if (m_pressed)
        r.translate(1, 1);
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop;
    const QRect texto = r.adjusted(1, 0, -1, 0);
    if (isEnabled()) {
        p.setPen(ui::ColorVB(m_textoSuperficie));
        p.drawText(texto, flags, m_caption);
    } else {
        // Etched: a light copy one pixel down and right, the shadow colour on top.
        p.setPen(ui::ColorVB(kLuz3D));
        p.drawText(texto.translated(1, 1), flags, m_caption);
        p.setPen(ui::ColorVB(kSombra));
        p.drawText(texto, flags, m_caption);
    }
}

void SelvikButton::DrawPicture(QPainter& p)
{
    if (m_mostrada.isNull())
        return;
    QRect destino(m_rectImagen.left, m_rectImagen.top, m_pictureWidth, m_pictureHeight);
    if (m_pressed)
        destino.translate(1, 1);
    // The picture at its natural size on a buffer cleared to the face colour, then
    // stretched onto the picture rectangle in one copy.
    QImage buffer(m_mostrada.size(), QImage::Format_RGB32);
    buffer.fill(ui::ColorVB(m_fondoBuffer));
    {
        QPainter pb(&buffer);
        const QPixmap dibujo =
            isEnabled() ? m_mostrada : QIcon(m_mostrada).pixmap(m_mostrada.size(), QIcon::Disabled);
        pb.drawPixmap(0, 0, dibujo);
    }
    p.drawImage(destino, buffer);
}

// An outline whose four edges lie on x1, x2, y1 and y2.
void SelvikButton::Box(QPainter& p, int x1, int y1, int x2, int y2, quint32 color)
{
    p.setPen(QPen(ui::ColorVB(color), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(x1, y1, x2 - x1, y2 - y1));
}

// A straight line from the first point up to, not including, the second.
void SelvikButton::Line(QPainter& p, int x1, int y1, int x2, int y2, quint32 color)
{
    p.setPen(QPen(ui::ColorVB(color), 1));
    const int dx = x2 > x1 ? -1 : (x2 < x1 ? 1 : 0);
    const int dy = y2 > y1 ? -1 : (y2 < y1 ? 1 : 0);
    p.drawLine(x1, y1, x2 + dx, y2 + dy);
}

void SelvikButton::DrawBorder(QPainter& p)
{
    const int W = width(), H = height();
    if (m_xpStyle) {
        const quint32 c = (m_pressed || m_hover) ? m_textoSuperficie : kLuz3D;
        Box(p, 0, 0, W - 1, H - 1, c);
        Box(p, 0, 0, W, H, c);
        return;
    }
    if (m_borderEdged) {
        Box(p, 0, 0, W - 1, H - 1, kSombra);
        Box(p, 1, 1, W - 2, H - 2, kLuz3D);
        Box(p, 0, 0, W, H, kSombraOscura);
        Box(p, 0, 0, W - 1, H - 1, kLuz3D);
        Box(p, 0, 0, W - 2, H - 2, kSombra);
        if (m_pressed) {
            Box(p, 1, 1, W - 1, H - 1, kSombra);
            Box(p, 0, 0, W, H, kSombraOscura);
            Box(p, -1, -1, W - 1, H - 1, kLuz3D);
            Box(p, 1, 1, W - 2, H - 2, kSombraOscura);  // the half-pixel corner falls on 1
        } else if (m_hover || m_hasFocus) {
            Line(p, 2, 2, W - 4, 2, kLuz3D);
            Line(p, 2, 2, 2, H - 3, kLuz3D);
            Box(p, 0, 0, W - 3, H - 3, kSombraOscura);
        }
        return;
    }
    if (m_pressed) {
        Box(p, 1, 1, W - 1, H - 1, kSombra);
        Box(p, 0, 0, W - 2, H - 2, kClaro3D);
        Box(p, 0, 0, W, H, kSombraOscura);
        Box(p, -1, -1, W - 1, H - 1, kLuz3D);
    } else if (m_hover || m_raised) {
        Box(p, 0, 0, W - 1, H - 1, kSombra);
        Box(p, 0, 0, W, H, kLuz3D);
    }
    if (m_default || (m_showBorderOnFocus && m_hasFocus && m_raised && !m_pressed)) {
        Box(p, 0, 0, W - 2, H - 2, kSombra);
        Box(p, 0, 0, W, H, kLuz3D);
        Box(p, -1, -1, W - 1, H - 1, kSombraOscura);
    }
}

QRect SelvikButton::RectanguloImagen() const
{
    return QRect(m_rectImagen.left, m_rectImagen.top, m_rectImagen.ancho(), m_rectImagen.alto());
}

QRect SelvikButton::RectanguloTexto() const
{
    return QRect(m_rectTexto.left, m_rectTexto.top, m_rectTexto.ancho(), m_rectTexto.alto());
}

void SelvikButton::paintEvent(QPaintEvent*)
{
    if (m_superficie.size() != size())
        Refresh();
    QPainter p(this);
    p.drawImage(0, 0, m_superficie);
}

void SelvikButton::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (width() < 10 || height() < 10) {
        resize(width() < 10 ? ui::Px(150) : width(), height() < 10 ? ui::Px(150) : height());
        return;  // the resize above comes back here
    }
    m_rectFoco = {2, 2, width() - 2, height() - 2};
    Refresh();
}

void SelvikButton::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::FontChange) {
        Refresh();
    } else if (evento->type() == QEvent::EnabledChange) {
        Cambio(QStringLiteral("Enabled"));
        Refresh();
    }
}

// ---- Mouse and keyboard --------------------------------------------------------------

qint16 SelvikButton::BotonVB(Qt::MouseButton boton)
{
    switch (boton) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

qint16 SelvikButton::BotonesVB(Qt::MouseButtons botones)
{
    return qint16((botones & Qt::LeftButton ? 1 : 0) | (botones & Qt::RightButton ? 2 : 0) |
                  (botones & Qt::MiddleButton ? 4 : 0));
}

void SelvikButton::mousePressEvent(QMouseEvent* evento)
{
    m_downButton = BotonVB(evento->button());
    m_downShift = qint16(ui::ShiftDe(evento->modifiers()));
    m_downX = float(evento->position().x());
    m_downY = float(evento->position().y());
    PresionRaton();
}

void SelvikButton::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click presses the button again with the recorded
    // values, so its release gives a second Click.
    PresionRaton();
}

void SelvikButton::PresionRaton()
{
    if (m_downButton != 2) {
        m_pressed = true;
        Refresh();
    }
    qint16 boton = m_downButton, shift = m_downShift;
    float x = m_downX, y = m_downY;
    emit MouseDown(boton, shift, x, y);
}

void SelvikButton::mouseReleaseEvent(QMouseEvent* evento)
{
    QPointer<SelvikButton> vivo(this);
    qint16 boton = BotonVB(evento->button());
    qint16 shift = qint16(ui::ShiftDe(evento->modifiers()));
    float x = float(evento->position().x());
    float y = float(evento->position().y());
    m_pressed = false;
    if (boton != 2) {
        Refresh();
        if (x >= 0 && x < width() && y >= 0 && y < height()) {
            PlaySoundFile(m_soundClick);
            emit Click();
            if (!vivo)
                return;
            GoToURL();
        }
    }
    if (vivo)
        emit MouseUp(boton, shift, x, y);
}

void SelvikButton::mouseMoveEvent(QMouseEvent* evento)
{
    QPointer<SelvikButton> vivo(this);
    qint16 boton = BotonesVB(evento->buttons());
    qint16 shift = qint16(ui::ShiftDe(evento->modifiers()));
    float x = float(evento->position().x());
    float y = float(evento->position().y());
    if (x >= 0 && x < width() && y >= 0 && y < height() && !m_hover) {
        OverTimer->start();
        m_hover = true;
        if (m_pictureHover)
            m_mostrada = *m_pictureHover;
        qint16 s = shift;
        emit MouseIn(s);
        if (!vivo)
            return;
        Refresh();
        // Let the new look be painted at once, before the sound starts.
        repaint();
        vb::DoEvents();
        if (!vivo)
            return;
        PlaySoundFile(m_soundOver);
    }
    emit MouseMove(boton, shift, x, y);
}

// Every 10 ms during a hover: has the pointer left the button's own window?
void SelvikButton::VerificarPuntero()
{
    if (QApplication::widgetAt(QCursor::pos()) != this)
        FinHover();
}

// Qt reports the pointer leaving at once; the poll stays for the cases it does not
// (a button held down keeps the leave until the release).
void SelvikButton::leaveEvent(QEvent* evento)
{
    QWidget::leaveEvent(evento);
    if (m_hover)
        FinHover();
}

void SelvikButton::FinHover()
{
    if (!m_hover)
        return;
    OverTimer->stop();
    m_hover = false;
    m_mostrada = m_normal;
    QPointer<SelvikButton> vivo(this);
    qint16 shift = m_downShift;
    emit MouseOut(shift);
    if (!vivo)
        return;
    Refresh();
    if (m_pressed) {
        // Raised while the pointer is away, but still held.
        m_pressed = false;
        Refresh();
        m_pressed = true;
    }
}

bool SelvikButton::event(QEvent* evento)
{
    // With the focus, Enter and Space are the button's own keys, not the window's
    // default button.
    if (evento->type() == QEvent::ShortcutOverride) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
            evento->accept();
            return true;
        }
    }
    return QWidget::event(evento);
}

void SelvikButton::keyPressEvent(QKeyEvent* evento)
{
    QPointer<SelvikButton> vivo(this);
    qint16 codigo = qint16(ui::KeyCodeDe(evento->key()));
    qint16 shift = qint16(ui::ShiftDe(evento->modifiers()));
    if (!m_keyHeld) {
        if (codigo == 13) {
            emit Click();
            if (!vivo)
                return;
            GoToURL();
        } else if (codigo == 32) {
            m_pressed = true;
            Refresh();
            emit Click();
            if (!vivo)
                return;
            GoToURL();
        }
        m_keyHeld = true;
    }
    emit KeyDown(codigo, shift);
    if (!vivo)
        return;
    if (qint16 ascii = qint16(ui::KeyAsciiDe(evento)); ascii != 0)
        emit KeyPress(ascii);
}

void SelvikButton::keyReleaseEvent(QKeyEvent* evento)
{
    // A held key repeats its key-down only.
    if (evento->isAutoRepeat())
        return;
    qint16 codigo = qint16(ui::KeyCodeDe(evento->key()));
    qint16 shift = qint16(ui::ShiftDe(evento->modifiers()));
    if (codigo == 32) {
        m_pressed = false;
        Refresh();
    }
    m_keyHeld = false;
    emit KeyUp(codigo, shift);
}

void SelvikButton::focusInEvent(QFocusEvent* evento)
{
    QWidget::focusInEvent(evento);
    m_hasFocus = true;
    Refresh();
}

void SelvikButton::focusOutEvent(QFocusEvent* evento)
{
    QWidget::focusOutEvent(evento);
    m_hasFocus = false;
    m_pressed = false;
    Refresh();
}

// ---- Sounds and links ----------------------------------------------------------------

bool SelvikButton::PlaySoundFile(const QString& archivo)
{
    if (archivo.isEmpty())
        return false;
    QString ruta = QDir::fromNativeSeparators(archivo);
    if (QFileInfo(ruta).isRelative())
        ruta = Utilidades::RutaAplicacion() + QLatin1Char('/') + ruta;
    if (!QFileInfo(ruta).isFile())
        return false;
    // One player per file, shared by every button, kept until the program ends.
    static QHash<QString, QPointer<QSoundEffect>> efectos;
    QPointer<QSoundEffect>& efecto = efectos[ruta];
    if (!efecto) {
        efecto = new QSoundEffect(QCoreApplication::instance());
        efecto->setSource(QUrl::fromLocalFile(ruta));
    }
    if (efecto->status() == QSoundEffect::Error)
        return false;
    efecto->play();
    return true;
}

SelvikButton::AbridorURL SelvikButton::setAbridorURL(AbridorURL abridor)
{
    AbridorURL anterior = std::move(abridorURL());
    abridorURL() = std::move(abridor);
    return anterior;
}

void SelvikButton::GoToURL()
{
    QUrl destino;
    if (vb::Left(m_url, 7) == QLatin1String("mailto:"))
        destino = QUrl(m_url);
    else if (!m_url.isEmpty())
        destino = QUrl::fromUserInput(m_url);
    else
        return;
    if (abridorURL())
        abridorURL()(destino);
    else
        QDesktopServices::openUrl(destino);
}
