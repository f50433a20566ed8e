/*
 * Shows the current time in a read-only text box that fills the widget and is rewritten by a
 * one-second timer. The colour setters store a value, mark the settings as changed and rebuild the
 * box's style sheet; WriteProperties clears that mark. Since the box covers the widget, its clicks
 * are picked up by an event filter and passed on as ClickPersonal.
 */
#include "CtlReloj.h"

#include "platform/ui/ColorVB.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

CtlReloj::CtlReloj(QWidget* parent) : QWidget(parent)
{
    TxtHora = new QLineEdit(QStringLiteral("Hora actual"), this);
    TxtHora->setObjectName(QStringLiteral("TxtHora"));
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(11.25);
    letra.setBold(true);
    TxtHora->setFont(letra);
    TxtHora->setReadOnly(true);
    TxtHora->setAlignment(Qt::AlignCenter);
    TxtHora->setFocusPolicy(Qt::NoFocus);
    // The box, not the clock, receives the mouse events over its area; the filter lets the clock
    // see them.
    TxtHora->installEventFilter(this);
    AplicarColores();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &CtlReloj::Tick);
    Timer1->start();

    resize(sizeHint());
}

QSize CtlReloj::sizeHint() const
{
    return ui::SizeTw(1815, 465);
}

void CtlReloj::resizeEvent(QResizeEvent* evento)
{
    TxtHora->setGeometry(0, 0, width(), height());
    QWidget::resizeEvent(evento);
}

void CtlReloj::Tick()
{
    TxtHora->setText(vb::Format(vb::Now(), QStringLiteral("HH:mm:ss")));
}

QString CtlReloj::Caption() const
{
    return TxtHora->text();
}

void CtlReloj::CambiarEstado()
{
    // The timer decides the direction, not m_estado, because ReadProperties can set the flag
    // without touching the timer. The flag is then taken from the timer again.
    if (Timer1->isActive())
        Timer1->stop();
    else
        Timer1->start();
    m_estado = Timer1->isActive();
}

void CtlReloj::setColor(quint32 color)
{
    m_color = color;
    m_cambiadas = true;
    AplicarColores();
}

void CtlReloj::setBColor(quint32 color)
{
    m_bColor = color;
    m_cambiadas = true;
    AplicarColores();
}

void CtlReloj::AplicarColores()
{
    // name() gives "#rrggbb", which the style sheet accepts as it stands.
    const QColor texto = ui::ColorVB(m_color);
    const QColor fondo = ui::ColorVB(m_bColor);
    TxtHora->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid #8a97a5;"
                                          " border-radius: 4px; }")
                               .arg(texto.name(), fondo.name()));
}

void CtlReloj::ReadProperties(const ui::PropertyBag& bolsa)
{
    // Only the run state is read back; it neither starts nor stops the clock.
    m_estado = bolsa.ReadProperty(QStringLiteral("estado"), true).toBool();
}

void CtlReloj::WriteProperties(ui::PropertyBag& bolsa) const
{
    bolsa.WriteProperty(QStringLiteral("fColor"), m_color);
    bolsa.WriteProperty(QStringLiteral("bColor"), m_bColor);
    bolsa.WriteProperty(QStringLiteral("Font"), TxtHora->font());
    bolsa.WriteProperty(QStringLiteral("Estado"), m_estado, true);
    // Saving ends the changed state even though the method is const, hence the cast.
    const_cast<CtlReloj*>(this)->m_cambiadas = false;
}

void CtlReloj::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        emit ClickPersonal();
    QWidget::mousePressEvent(evento);
}

bool CtlReloj::eventFilter(QObject* objeto, QEvent* evento)
{
    // Raised on release of the left button. The event then goes on to the base filter, so the box
    // still handles it.
    if (objeto == TxtHora && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
        emit ClickPersonal();
    return QWidget::eventFilter(objeto, evento);
}
