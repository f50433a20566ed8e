/*
 * Builds the panel that covers the till during the daily close and moves its bar, caption and
 * farewell. The bar's own value is the step counter, so no separate count is kept, and Reiniciar
 * must run before a second close for the bar to start at 0 again. While the frame is hidden the
 * new values are stored without a forced repaint.
 */
#include "FrmProgresoCierre.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWidget>

#include "CierreDiario.h"
#include "platform/ui/Twips.h"

FrmProgresoCierre::FrmProgresoCierre(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frmCierre"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setGeometry(0, 0, ui::Px(8900), ui::Px(6855));

    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QStringLiteral("pgbProceso"));
    m_barra->setRange(0, kPasos);
    m_barra->setValue(0);
    m_barra->setTextVisible(false);
    m_barra->setGeometry(ui::Px(480), ui::Px(3000), ui::Px(7900), ui::Px(400));

    m_paso = new QLabel(this);
    m_paso->setObjectName(QStringLiteral("lblCaptionProgres"));
    m_paso->setGeometry(ui::Px(480), ui::Px(2500), ui::Px(7900), ui::Px(400));

    m_despedida = new QLabel(QStringLiteral("Hasta Mañana y Muchas Gracias!"), this);
    m_despedida->setObjectName(QStringLiteral("Label13"));
    m_despedida->setAlignment(Qt::AlignCenter);
    QFont f = m_despedida->font();
    f.setPointSize(18);
    f.setBold(true);
    m_despedida->setFont(f);
    m_despedida->setGeometry(0, ui::Px(1320), ui::Px(8900), ui::Px(600));
    m_despedida->hide();
}

void FrmProgresoCierre::AvanzarProgreso(const QString& texto)
{
    // The 46th call sets min(46, 45) = 45, so extra steps leave the bar full and change just the
    // caption.
    m_barra->setValue(qMin(m_barra->value() + 1, m_barra->maximum()));
    m_paso->setText(texto + QStringLiteral("..."));
    if (isVisible()) repaint();
}

void FrmProgresoCierre::Reiniciar()
{
    m_barra->setValue(0);
    m_paso->clear();
    m_despedida->hide();
}

void FrmProgresoCierre::MostrarDespedida()
{
    m_despedida->setText(CierreDiario::kDespedida);
    m_despedida->move(m_despedida->x(), ui::Px(1320));
    m_despedida->show();
    if (isVisible()) repaint();
}

void FrmProgresoCierre::CentrarFormulario(QWidget& formulario)
{
    QScreen* pantalla = formulario.screen() ? formulario.screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect area = pantalla->geometry();
    // The size includes the window's borders. On a 1920 by 1080 display that begins at x 1920, a
    // window of 800 by 600 goes to x 1920 + 560 = 2480 and y 240.
    const QSize tam = formulario.frameGeometry().size();
    formulario.move(area.x() + (area.width() - tam.width()) / 2,
                    area.y() + (area.height() - tam.height()) / 2);
}
