/*
 * Composes the picture on a canvas the size of the target and hands that canvas over. Both refresh
 * calls end in Pintar, which gets the place from Ajuste and differs between them only in the
 * margin and the drawn size. The canvas is also stored as a property of the target, so ImagenDe
 * can find it without the object that painted it. Setting a picture or a margin paints nothing
 * until a refresh call.
 */
#include "clasBackGround.h"

#include "platform/vb/VB.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>

namespace {
const char* const kPropiedadImagen = "Image";
const char* const kPropiedadFondo = "ColorFondoSinPintura";
}

void clasBackGround::setForm(QWidget* form)
{
    m_form = form;
    // The painting has to survive the target's own repaints.
    if (form && !qobject_cast<QLabel*>(form))
        form->setAutoFillBackground(true);
}

QRect clasBackGround::Ajuste(QSize imagen, QSize destino, int margen)
{
    if (imagen.isEmpty())
        return {};
    const double ratioAncho = double(destino.width()) / imagen.width();
    const double ratioAlto = double(destino.height()) / imagen.height();
    // The smaller ratio makes both sides fit: 400 x 300 into 200 x 200 with a margin of 10 takes
    // 0.5, giving 190 x 140 at (5, 30).
    const double ratio = ratioAlto >= ratioAncho ? ratioAncho : ratioAlto;
    const int ancho = int(vb::Round(imagen.width() * ratio - margen));
    const int alto = int(vb::Round(imagen.height() * ratio - margen));
    const int x = int(vb::Round((destino.width() - ancho) / 2.0));
    const int y = int(vb::Round((destino.height() - alto) / 2.0));
    return QRect(x, y, ancho, alto);
}

QPixmap clasBackGround::ImagenDe(const QWidget* destino)
{
    if (!destino)
        return {};
    return destino->property(kPropiedadImagen).value<QPixmap>();
}

void clasBackGround::Refresh()
{
    Pintar(true);
}

void clasBackGround::Refresh2()
{
    Pintar(false);
}

void clasBackGround::Pintar(bool ajustada)
{
    if (!m_form || m_imagen.isNull())
        return;
    const QSize destino = m_form->size();
    if (destino.isEmpty())
        return;
    const QSize medida = m_imagen.deviceIndependentSize().toSize();
    const QRect lugar = Ajuste(medida, destino, ajustada ? m_margen : 0);

    // Cleared first: what the target showed before goes. A picture box (a label) is left
    // transparent around the picture; a screen keeps its own back colour there.
    auto* etiqueta = qobject_cast<QLabel*>(m_form.data());
    QColor fondo(Qt::transparent);
    if (!etiqueta) {
        // Saved at the first painting, because afterwards the palette holds the picture's brush
        // instead of the plain colour.
        QVariant original = m_form->property(kPropiedadFondo);
        if (!original.isValid()) {
            original = m_form->palette().color(m_form->backgroundRole());
            m_form->setProperty(kPropiedadFondo, original);
        }
        fondo = original.value<QColor>();
    }
    const qreal dpr = m_form->devicePixelRatioF();
    // The canvas is measured in device pixels while drawing stays in widget units: 200 x 100 at a
    // ratio of 1.5 needs 300 x 150.
    QPixmap lienzo(destino * dpr);
    lienzo.setDevicePixelRatio(dpr);
    lienzo.fill(fondo);
    {
        QPainter p(&lienzo);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        if (ajustada) {
            // A margin as large as a scaled side leaves no size to draw, and the target then shows
            // just the cleared canvas.
            if (lugar.width() > 0 && lugar.height() > 0)
                p.drawPixmap(lugar, m_imagen);
        } else {
            p.drawPixmap(QRect(lugar.topLeft(), medida), m_imagen);
        }
    }

    m_form->setProperty(kPropiedadImagen, lienzo);
    if (etiqueta) {
        etiqueta->setPixmap(lienzo);
    } else {
        QPalette paleta = m_form->palette();
        paleta.setBrush(m_form->backgroundRole(), QBrush(lienzo));
        m_form->setPalette(paleta);
        m_form->setAutoFillBackground(true);
    }
    m_form->update();
}
