#pragma once
// SelvikButton: a push button that draws itself. A caption, an optional picture (with a
// second picture while the pointer is over it), one of three looks (the flat "XP" look
// with hover and pressed colours, a double "edged" frame, or a plain 3-D frame), an
// optional dotted focus rectangle, a sound when the pointer comes over it and one when it
// is clicked ("over.wav" and "click.wav" from the data folder; nothing is heard when the
// file is missing), and an optional address opened on click.
//
// Colours are stored values (0x00BBGGRR, or 0x80000000 + n for system colour n). The
// button is drawn on a surface of its own that keeps the drawing until the next redraw;
// every change of a drawn property, of the hover, pressed or focus state and every resize
// redraws it whole.
//
// Events: Click, KeyDown, KeyPress, KeyUp, MouseDown, MouseMove, MouseUp, and MouseIn and
// MouseOut when the pointer comes over the button and when it has left it. Arguments are
// by reference, as the screens were written against (direct connections only). Mouse
// buttons are 1 left, 2 right, 4 middle; Shift is 1 Shift, 2 Ctrl, 4 Alt; X and Y are
// pixels.

#include "platform/ui/PropertyBag.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;
class QShortcut;
class QTimer;

class SelvikButton : public QWidget {
    Q_OBJECT
public:
    explicit SelvikButton(QWidget* parent = nullptr);

    // The settings of a newly placed instance; the caption becomes the instance's name
    // (objectName). The constructor applies the same settings with an empty caption.
    void InitProperties();

    // Samples the colour of the surface's pixel (0, 0) (used by the hover colours).
    void ConvertRGB();
    // Redraws the whole button.
    void Refresh();
    // Opens URL: a "mailto:" address or any other address through the desktop.
    void GoToURL();

    QWidget* hwnd() { return this; }

    // Enabled is the widget's own enabled state (setEnabled); a change redraws.
    // Font is the widget's font; every change of it redraws.

    qint16 MousePointer() const { return m_mousePointer; }
    void setMousePointer(qint16 valor);
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap& imagen);
    bool ShowBorderOnFocus() const { return m_showBorderOnFocus; }
    void setShowBorderOnFocus(bool valor);
    bool ShowFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool valor);
    bool RAISED() const { return m_raised; }
    void setRAISED(bool valor);
    bool BorderEdged() const { return m_borderEdged; }
    void setBorderEdged(bool valor);
    QString URL() const { return m_url; }
    void setURL(const QString& valor);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& valor);
    // 0 picture above the caption, 1 left of it, 2 right of it, 3 below it.
    qint32 PicturePosition() const { return m_picturePosition; }
    void setPicturePosition(qint32 valor);
    // A null pixmap is "no picture".
    QPixmap Picture() const { return m_mostrada; }
    void setPicture(const QPixmap& imagen);
    qint32 PictureWidth() const { return m_pictureWidth; }
    void setPictureWidth(qint32 valor);
    qint32 PictureHeight() const { return m_pictureHeight; }
    void setPictureHeight(qint32 valor);
    // 0: 16 x 16; 1: 32 x 32; 2: the picture's own size; other values keep the size.
    qint32 PictureSize() const { return m_pictureSize; }
    void setPictureSize(qint32 valor);
    QPixmap PictureHover() const { return m_pictureHover.value_or(QPixmap()); }
    void setPictureHover(const QPixmap& imagen);
    bool XPStyle() const { return m_xpStyle; }
    void setXPStyle(bool valor);
    quint32 XPColor_Pressed() const { return m_xpColorPressed; }
    void setXPColor_Pressed(quint32 valor);
    quint32 XPColor_Hover() const { return m_xpColorHover; }
    void setXPColor_Hover(quint32 valor);
    bool XPDefaultColors() const { return m_xpDefaultColors; }
    void setXPDefaultColors(bool valor);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 valor);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 valor);
    QString SoundOver() const { return m_soundOver; }
    void setSoundOver(const QString& valor);
    QString SoundClick() const { return m_soundClick; }
    void setSoundClick(const QString& valor);
    QString version() const { return QStringLiteral("121001"); }
    void setVersion(const QString&) {}

    // The container's marks: Enter anywhere in the window clicks the default button,
    // Esc the cancel button.
    bool Default() const { return m_default; }
    void setDefault(bool valor);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool valor);

    // Design-time settings, read and written in the control's own order.
    void ReadProperties(const ui::PropertyBag& bolsa);
    void WriteProperties(ui::PropertyBag& bolsa) const;

    // State, for hosts and tests.
    bool Hover() const { return m_hover; }
    bool Pressed() const { return m_pressed; }
    // What the surface shows now.
    const QImage& Superficie() const { return m_superficie; }
    // The layout rectangles of the last redraw (left, top, right, bottom as a QRect of
    // left, top, width, height).
    QRect RectanguloImagen() const;
    QRect RectanguloTexto() const;

    // Plays a sound file: an absolute path, or a name in the data folder. False when the
    // file is missing or cannot be played; nothing is reported.
    static bool PlaySoundFile(const QString& archivo);
    // Where GoToURL sends addresses (the desktop by default; tests capture them).
    using AbridorURL = std::function<void(const QUrl&)>;
    static AbridorURL setAbridorURL(AbridorURL abridor);

    QSize sizeHint() const override;

signals:
    void Click();
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void KeyPress(qint16& KeyAscii);
    void KeyUp(qint16& KeyCode, qint16& Shift);
    void MouseDown(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseMove(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseUp(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseIn(qint16& Shift);
    void MouseOut(qint16& Shift);
    // The container is told that a saved property changed.
    void PropertyChanged(const QString& PropertyName);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        int ancho() const { return right - left; }
        int alto() const { return bottom - top; }
    };

    void Cambio(const QString& propiedad);
    void FondoSuperficie(quint32 color);
    void CalculateLayout();
    void MeasureCaption();
    void DrawCaption(QPainter& p);
    void DrawPicture(QPainter& p);
    void DrawBorder(QPainter& p);
    void Box(QPainter& p, int x1, int y1, int x2, int y2, quint32 color);
    void Line(QPainter& p, int x1, int y1, int x2, int y2, quint32 color);
    void PresionRaton();
    void VerificarPuntero();
    void FinHover();
    void AplicarPuntero();
    void TeclaAcceso(int KeyAscii);
    static qint16 BotonVB(Qt::MouseButton boton);
    static qint16 BotonesVB(Qt::MouseButtons botones);

    // Properties.
    qint16 m_mousePointer = 0;
    QPixmap m_mouseIcon;
    bool m_showBorderOnFocus = false;
    bool m_showFocusRect = false;
    bool m_raised = false;
    bool m_borderEdged = false;
    QString m_url;
    QString m_caption;
    qint32 m_picturePosition = 1;
    qint32 m_pictureWidth = 32;
    qint32 m_pictureHeight = 32;
    qint32 m_pictureSize = 1;
    // The picture shown now and the one given through Picture (shown again after a
    // hover). A null pixmap draws nothing and takes no room.
    QPixmap m_mostrada;
    QPixmap m_normal;
    // The hover picture: nullopt is "none" (the normal picture stays during a hover); a
    // new instance holds an empty one, so it shows no picture while hovered.
    std::optional<QPixmap> m_pictureHover;
    bool m_xpStyle = true;
    quint32 m_xpColorPressed = 0x80000014u;
    quint32 m_xpColorHover = 0x80000016u;
    bool m_xpDefaultColors = false;
    quint32 m_backColor = 0x8000000Fu;
    quint32 m_foreColor = 0x80000012u;
    QString m_soundOver = QStringLiteral("over.wav");
    QString m_soundClick = QStringLiteral("click.wav");
    bool m_default = false;
    bool m_cancel = false;

    // State.
    bool m_hasFocus = false;
    bool m_pressed = false;
    bool m_hover = false;
    bool m_keyHeld = false;
    qint16 m_downButton = 0;
    qint16 m_downShift = 0;
    float m_downX = 0;
    float m_downY = 0;
    double m_rojo = 0, m_verde = 0, m_azul = 0;
    static constexpr int kLevantarHover = 100;
    static constexpr int kLevantarPresion = 160;
    Rect m_rectContenido, m_rectImagen, m_rectTexto, m_rectFoco;

    // The drawing surface and its colours.
    QImage m_superficie;
    quint32 m_fondoSuperficie = 0x8000000Fu;
    quint32 m_textoSuperficie = 0x80000012u;
    quint32 m_fondoBuffer = 0x8000000Fu;

    QTimer* OverTimer = nullptr;
    QShortcut* m_atajoDefault = nullptr;
    QShortcut* m_atajoDefault2 = nullptr;
    QShortcut* m_atajoCancel = nullptr;
};
