/*
 * Wraps a QSystemTrayIcon and turns its activity into this class's own signals. Init creates the
 * icon and must run before the other calls can affect the tray. Tray signals are translated to
 * numeric codes and pass through MouseMove, the same route a window can use to hand codes in.
 * Pictures from the window, SetIcon or DrawIcon meet in PonerIcono, which also makes the icon
 * visible. After delIcon a new Init can start again.
 */
#include "clsSystray.h"

#include "platform/ui/ColorVB.h"

#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {

constexpr int kLargoTooltip = 127;
constexpr int kLargoGlobo = 255;
constexpr int kLargoTituloGlobo = 63;

}  // namespace

clsSystray::clsSystray(QObject* parent) : QObject(parent) {}

clsSystray::~clsSystray()
{
    delIcon();
}

qint16 clsSystray::Init(QWidget* pfrm, const QString& pstrTooltip)
{
    m_ventana = pfrm;
    // A second Init reuses the icon, so its signals are not connected twice and one click raises
    // one event.
    if (!m_icono) {
        m_icono = new QSystemTrayIcon(this);
        connect(m_icono, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason razon) {
            switch (razon) {
            case QSystemTrayIcon::Trigger: MouseMove(0, NotificacionClickIzquierdo); break;
            case QSystemTrayIcon::Context: MouseMove(0, NotificacionClickDerecho); break;
            case QSystemTrayIcon::DoubleClick: MouseMove(0, NotificacionDobleClick); break;
            default: break;
            }
        });
        connect(m_icono, &QSystemTrayIcon::messageClicked, this,
                [this] { MouseMove(0, NotificacionGloboClick); });
    }
    // The icon shows once it has a picture: the window's own, or the next SetIcon.
    if (pfrm && !pfrm->windowIcon().isNull())
        PonerIcono(pfrm->windowIcon());
    setTooltipText(pstrTooltip);
    return 0;
}

void clsSystray::PonerIcono(const QIcon& icono)
{
    // A null picture is ignored, so the icon keeps the one it had.
    if (!m_icono || icono.isNull())
        return;
    m_icono->setIcon(icono);
    m_icono->show();
}

void clsSystray::setTooltipText(const QString& valor)
{
    m_tooltipText = valor;
    if (m_icono)
        m_icono->setToolTip(valor.left(kLargoTooltip));
}

void clsSystray::SetIcon(const QIcon& Image, const QString& tip)
{
    if (!m_icono)
        return;
    PonerIcono(Image);
    m_icono->setToolTip(tip.left(kLargoTooltip));
}

void clsSystray::ShowBalloonTip(const QString& pstrMessage, int penIcon, const QString& pstrTitle,
                                qint32 plngTimeout)
{
    if (!m_icono)
        return;
    // Stored before the visibility test, so the texts are remembered even when no balloon can be
    // shown.
    m_globoTexto = pstrMessage.left(kLargoGlobo);
    m_globoTitulo = pstrTitle.left(kLargoTituloGlobo);
    QSystemTrayIcon::MessageIcon icono = QSystemTrayIcon::NoIcon;
    switch (penIcon) {
    case 1: icono = QSystemTrayIcon::Information; break;
    case 2: icono = QSystemTrayIcon::Warning; break;
    case 3: icono = QSystemTrayIcon::Critical; break;
    default: break;
    }
    if (m_icono->isVisible())
        m_icono->showMessage(m_globoTitulo, m_globoTexto, icono, qMax(0, plngTimeout));
}

void clsSystray::DrawIcon(QWidget* ppic, qint32 plngTransparentColor)
{
    if (ppic)
        DrawIcon(ppic->grab(), plngTransparentColor);
}

void clsSystray::DrawIcon(const QPixmap& ppic, qint32 plngTransparentColor)
{
    if (ppic.isNull())
        return;
    // This format holds each pixel as one 32-bit QRgb with alpha, which the row cast and the
    // clearing below depend on.
    QImage imagen = ppic.toImage().convertToFormat(QImage::Format_ARGB32);
    if (plngTransparentColor >= 0) {
        // Masking off the alpha compares the colours alone: 0x000000FF, pure red, becomes 0xFF0000
        // here.
        const QRgb transparente = ui::ColorVB(quint32(plngTransparentColor)).rgb() & 0xFFFFFFu;
        const int ancho = qMin(32, imagen.width());
        const int alto = qMin(32, imagen.height());
        for (int y = 0; y < alto; ++y) {
            auto* fila = reinterpret_cast<QRgb*>(imagen.scanLine(y));
            for (int x = 0; x < ancho; ++x)
                if ((fila[x] & 0xFFFFFFu) == transparente)
                    fila[x] = 0;
        }
    }
    PonerIcono(QIcon(QPixmap::fromImage(imagen)));
}

void clsSystray::MouseMove(qint16, float X)
{
    // The fraction is dropped, so 514.7 counts as 514. The hidden and timed-out codes come only
    // from callers, since Init connects no tray signal to them.
    switch (int(X)) {
    case NotificacionClickIzquierdo: emit LeftClick(); break;
    case NotificacionClickDerecho: emit RightClick(); break;
    case NotificacionDobleClick: emit DoubleClick(); break;
    case NotificacionGloboOculto: emit BalloonHidden(); break;
    case NotificacionGloboVencido: emit BalloonTimeOut(); break;
    case NotificacionGloboClick: emit BalloonClicked(); break;
    default: break;
    }
}

void clsSystray::delIcon()
{
    if (m_icono) {
        m_icono->hide();
        // Deleting the icon clears the QPointer, so a repeated call does nothing.
        delete m_icono.data();
    }
}
