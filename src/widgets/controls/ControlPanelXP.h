#pragma once
// ControlPanelXP: a container drawn as a rounded panel with a coloured header (a vertical
// gradient of HeaderColor, lighter towards the top by Brightness, an optional 16 x 16
// icon and a bold caption), a shadow under the header and an optional tiled picture in
// the body. A small round toggle at the right of the header collapses the panel to its
// header (390 twips) or opens it to SizeHeight; Expand is raised after each toggle.
//
// Screens place their controls inside it. Until the panel is first shown it is being laid
// out: a resize then records its height as SizeHeight, as a form designer does. From its
// first showing on, its height follows PanelOpen and SizeHeight (twips) alone.

#include "platform/ui/PropertyBag.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

class ControlPanelXP : public QWidget {
    Q_OBJECT
public:
    explicit ControlPanelXP(QWidget* parent = nullptr);

    QWidget* hwnd() { return this; }
    // 0 to 10: the absolute value of what is given, at most 10.
    qint16 Brightness() const { return m_brightness; }
    void setBrightness(int valor);
    // Kept and saved; nothing else (the panel and its contents stay as they are).
    void setEnabled(bool valor);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& valor);
    QPixmap PictureBack() const { return m_pictureBack; }
    void setPictureBack(const QPixmap& imagen);
    QPixmap Icon() const { return m_icon; }
    void setIcon(const QPixmap& imagen);
    // Stored colours (0x00BBGGRR or a system colour).
    quint32 TextColor() const { return m_textColor; }
    void setTextColor(quint32 valor);
    quint32 HeaderColor() const { return m_headerColor; }
    void setHeaderColor(quint32 valor);
    bool PanelOpen() const { return m_panelOpen; }
    void setPanelOpen(bool valor);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 valor);
    bool CanExpand() const { return m_canExpand; }
    void setCanExpand(bool valor);
    // "Establece el Alto en tiempo de ejecución": the open height in twips (rounded to a
    // whole number, halves to even).
    double SizeHeight() const { return m_sizeHeight; }
    void setSizeHeight(double valor);
    // The open height grown, where needed, to what its layout needs at least (its controls
    // at the sizes they ask, e.g. boxes a finger high).
    void AjustarAlContenido();

    // A colour lightened (positive amount) or darkened (negative) in each component,
    // kept within 0 to 255; the result is a fixed colour.
    static quint32 AjustarColor(quint32 color, int cantidad);

    // Design-time settings.
    void ReadProperties(const ui::PropertyBag& bolsa);
    void WriteProperties(ui::PropertyBag& bolsa) const;

    // The toggle and its two pictures (open, closed).
    QLabel* Picture1 = nullptr;
    QPixmap Image2;
    QPixmap Image3;

    // Where the caption starts (x 8, or 26 with an icon) and the header's height in pixels.
    QPoint PosicionTexto() const;
    static constexpr int AltoCabecera = 24;

    // Its open or closed height, for layouts.
    QSize sizeHint() const override;

signals:
    void MouseMove(qint16& Button, qint16& Shift, float& X, float& Y);
    // Bound to the PanelOpen flag itself: a handler that assigns it changes the flag
    // without resizing the panel.
    void Expand(bool& PanelOpen);
    void PropertyChanged(const QString& PropertyName);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Redimensionar();
    void Cambio(const QString& propiedad);
    void ClickToggle();

    QString m_caption;
    quint32 m_textColor = 0;
    quint32 m_headerColor = 8421504;  // RGB(128, 128, 128)
    quint32 m_backColor = 0x8000000Fu;
    QPixmap m_icon;
    QPixmap m_pictureBack;
    bool m_panelOpen = true;
    bool m_canExpand = true;
    qint32 m_sizeHeight = 1000;
    qint16 m_brightness = 4;
    bool m_enabled = true;
    QFont m_fuente;
    bool m_enEjecucion = false;  // shown at least once
    bool m_redimensionando = false;
};
