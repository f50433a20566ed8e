/*
 * Paints an orange rounded band behind a transparent label and signals at intervals that its time
 * is up. setCaption only stores the text, and showEvent copies it to the label; the first showing
 * or resize also starts the repeating timer whose timeouts become Hide.
 */
#include "CltAviso.h"

#include "platform/ui/ColorVB.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {
constexpr int kAlto = 720;  // twips
}

CltAviso::CltAviso(QWidget* parent) : QWidget(parent)
{
    lblAviso = new QLabel(QStringLiteral("Aviso aqui"), this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(9.75);
    letra.setBold(true);
    lblAviso->setFont(letra);
    lblAviso->setAlignment(Qt::AlignCenter);
    lblAviso->setWordWrap(true);
    lblAviso->setAttribute(Qt::WA_TranslucentBackground);
    lblAviso->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));

    trmOculta = new QTimer(this);
    trmOculta->setObjectName(QStringLiteral("trmOculta"));
    trmOculta->setInterval(5000);
    // Hide is this class's signal, not QWidget::hide(), so the strip stays visible until the host
    // acts.
    connect(trmOculta, &QTimer::timeout, this, &CltAviso::Hide);

    setFixedHeight(ui::Px(kAlto));
}

QSize CltAviso::sizeHint() const
{
    return QSize(ui::Px(4800), ui::Px(kAlto));
}

// A caption set while the strip is visible waits in m_caption; the label keeps its old text until
// the next showing.
void CltAviso::setCaption(const QString& caption)
{
    m_caption = caption;
    emit PropertyChanged(QStringLiteral("Caption"));
}

void CltAviso::showEvent(QShowEvent* evento)
{
    lblAviso->setText(m_caption);
    lblAviso->setGeometry(0, 0, width(), height());
    // start() on a running timer would begin the interval again, and each showing or resize would
    // put Hide off.
    if (!trmOculta->isActive())
        trmOculta->start();
    QWidget::showEvent(evento);
}

void CltAviso::resizeEvent(QResizeEvent* evento)
{
    lblAviso->setGeometry(0, 0, width(), height());
    if (!trmOculta->isActive())
        trmOculta->start();
    QWidget::resizeEvent(evento);
}

void CltAviso::paintEvent(QPaintEvent*)
{
    // The band: a filled rounded rectangle across the control.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor relleno = ui::ColorVB(ui::RGB(255, 128, 0));
    p.setPen(QPen(relleno.darker(130), 1));
    p.setBrush(relleno);
    // The corners follow the height: 48 pixels give a radius of 12.
    const qreal radio = height() / 4.0;
    // The half-pixel inset centres the outline on the edge pixels, so it is not cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radio, radio);
}
