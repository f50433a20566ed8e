#pragma once
// clasBackGround paints a picture into a screen or a picture box, scaled to fit inside it
// and centred, ScaleMargin pixels smaller on each axis. Refresh paints it fitted, Refresh2
// at its own size. The painting replaces what the target showed before and stays with it:
// a QLabel shows it as its pixmap, any other widget as its background; the painted image
// is also kept on the target (ImagenDe) so that it can be handed on, e.g. to a button.
// Nothing is painted, and nothing reported, while Form or Imagen is not set.

#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>

class clasBackGround {
public:
    clasBackGround() = default;
    ~clasBackGround() = default;

    void Refresh();
    void Refresh2();

    QPixmap Imagen() const { return m_imagen; }
    void setImagen(const QPixmap& imagen) { m_imagen = imagen; }
    QWidget* Form() const { return m_form; }
    void setForm(QWidget* form);
    qint16 ScaleMargin() const { return m_margen; }
    void setScaleMargin(qint16 margen) { m_margen = margen; }

    // Where a picture of `imagen` pixels lands in a target of `destino` pixels with the
    // margin: scaled by the smaller ratio, less the margin on each axis, centred (sizes and
    // offsets rounded to whole pixels, halves to even).
    static QRect Ajuste(QSize imagen, QSize destino, int margen);
    // The image last painted on a target (null when none).
    static QPixmap ImagenDe(const QWidget* destino);

private:
    void Pintar(bool ajustada);

    QPointer<QWidget> m_form;
    QPixmap m_imagen;
    qint16 m_margen = 0;
};
