#pragma once
// clsSystray: one icon of a window in the desktop's notification area (tray): its
// picture and tooltip, balloon messages, and the clicks on it as events.
//
// The desktop's notifications arrive from the tray icon itself; MouseMove also takes
// them as the numeric codes the window used to receive (514 left click, 517 right click,
// 515 double click, 1027 balloon hidden, 1028 balloon timed out, 1029 balloon clicked),
// so a window can still hand them over. Texts are cut as the tray takes them: a tooltip
// to 127 characters, a balloon text to 255 and a balloon title to 63.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

class QPixmap;
class QWidget;

class clsSystray : public QObject {
    Q_OBJECT
public:
    explicit clsSystray(QObject* parent = nullptr);
    ~clsSystray() override;

    // Turns what is drawn in the widget into the icon. With a transparent colour (not
    // negative, 0x00BBGGRR), the pixels of that colour in its top-left 32 x 32 pixels
    // become transparent.
    void DrawIcon(QWidget* ppic, qint32 plngTransparentColor);
    void DrawIcon(const QPixmap& ppic, qint32 plngTransparentColor);
    // Adds the icon of the window (its window icon, shown once there is one) and sets
    // the tooltip. Returns 0.
    qint16 Init(QWidget* pfrm, const QString& pstrTooltip);
    // A notification code, as listed above; any other code raises nothing.
    void MouseMove(qint16 Button, float X);
    // Sets the picture and the tooltip shown (TooltipText keeps its value).
    void SetIcon(const QIcon& Image, const QString& tip);
    // A balloon message; penIcon 0 none, 1 information, 2 warning, 3 error; the
    // timeout in milliseconds.
    void ShowBalloonTip(const QString& pstrMessage, int penIcon, const QString& pstrTitle, qint32 plngTimeout);
    QString TooltipText() const { return m_tooltipText; }
    void setTooltipText(const QString& valor);
    // Removes the icon.
    void delIcon();

    // The tray icon while it stands (null before Init and after delIcon).
    QSystemTrayIcon* Icono() const { return m_icono; }
    // The last balloon handed to the tray: text, title.
    QString UltimoGlobo() const { return m_globoTexto; }
    QString UltimoTituloGlobo() const { return m_globoTitulo; }

    // Notification codes.
    enum : int {
        NotificacionMovimiento = 512,
        NotificacionClickIzquierdo = 514,
        NotificacionDobleClick = 515,
        NotificacionClickDerecho = 517,
        NotificacionGloboOculto = 1027,
        NotificacionGloboVencido = 1028,
        NotificacionGloboClick = 1029,
    };

signals:
    void LeftClick();
    void RightClick();
    void DoubleClick();
    void BalloonHidden();
    void BalloonTimeOut();
    void BalloonClicked();

private:
    void PonerIcono(const QIcon& icono);

    QPointer<QSystemTrayIcon> m_icono;
    QPointer<QWidget> m_ventana;
    QString m_tooltipText;
    QString m_globoTexto;
    QString m_globoTitulo;
};
