/*
 * Two clocks steer the bar: one times the whole load to judge whether it is long, the other
 * restarts at each paint to space the repaints.
 */
#include "AvanceCarga.h"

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

bool AvanceCarga::EsLarga(qint64 transcurrido, int valor, int maximo)
{
    if (valor <= 0 || valor >= maximo || transcurrido < kMsPorCuadro) return false;
    // 100 of 1000 rows in 200 ms leave 200 * 900 / 100 = 1800 ms, a long load; the check above
    // rules out a zero divisor.
    return transcurrido * qint64(maximo - valor) / valor >= kMsLargo;
}

bool AvanceCarga::debeMostrarse(int valor) const { return EsLarga(m_inicio.elapsed(), valor, m_maximo); }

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
    // Set before the value: setValue may repaint at once and must find updates already on or held
    // off.
    if (m_barra->updatesEnabled() != pintar) m_barra->setUpdatesEnabled(pintar);
    m_barra->setValue(valor);
}

void AvanceCarga::Terminar()
{
    if (m_terminado) return;
    m_terminado = true;
    m_barra->setUpdatesEnabled(true);
    m_barra->setVisible(false);
}
