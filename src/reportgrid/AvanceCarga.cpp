/*
 * Drives a progress bar during a load of known size without letting repaints slow the load. One
 * timer runs from the start and gives the pace, the other limits painting to about one step per
 * kMsPorCuadro. Unless asked to show at once, the bar appears only when the remaining time looks
 * long. Poner is called as rows are done and does nothing after Terminar.
 */
#include "reportgrid/AvanceCarga.h"

#include <QProgressBar>
#include <algorithm>

AvanceCarga::AvanceCarga(QProgressBar* barra, int maximo, Mostrar cuando)
    : m_barra(barra), m_cuando(cuando), m_maximo(std::max(maximo, 0))
{
    Opaca(m_barra);
    if (m_cuando == Mostrar::Siempre) {
        m_barra->setVisible(true);
        m_mostrada = true;
    }
    m_barra->setMaximum(m_maximo);
    m_barra->setMinimum(0);
    m_inicio.start();
    m_cuadro.start();
    Poner(0);
}

void AvanceCarga::Opaca(QProgressBar* barra)
{
    barra->ensurePolished();
    barra->setAttribute(Qt::WA_OpaquePaintEvent);
}

bool AvanceCarga::debeMostrarse(int valor) const
{
    if (valor <= 0 || valor >= m_maximo) return false;
    // The rows still to come at the pace of those done, judged after a frame at least.
    const qint64 hasta = m_inicio.elapsed();
    if (hasta < kMsPorCuadro) return false;
    // With 100 rows, 20 of them done in 200 ms, the estimate is 200 * 80 / 20 = 800 ms. The first
    // guard keeps valor from being 0 here, and the 64-bit product avoids overflow.
    return hasta * qint64(m_maximo - valor) / valor >= kMsLargo;
}

void AvanceCarga::Poner(int valor)
{
    if (m_terminado) return;
    bool pintar = m_cuadro.hasExpired(kMsPorCuadro);
    if (!m_mostrada && debeMostrarse(valor)) {
        m_barra->setVisible(true);
        m_mostrada = true;
        pintar = true;
    }
    if (pintar) m_cuadro.start();
    // Must come before setValue: with updates off the value changes without a repaint.
    if (m_barra->updatesEnabled() != pintar) m_barra->setUpdatesEnabled(pintar);
    m_barra->setValue(valor);
}

void AvanceCarga::Terminar()
{
    if (m_terminado) return;
    m_terminado = true;
    // The last Poner may have left updates off, which would keep the bar from painting when it is
    // used again.
    m_barra->setUpdatesEnabled(true);
    m_barra->setVisible(false);
}
