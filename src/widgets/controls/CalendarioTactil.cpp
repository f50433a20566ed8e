#include "CalendarioTactil.h"

#include "platform/ui/Tactil.h"
#include "platform/vb/VB.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QVBoxLayout>

CalendarioTactil::CalendarioTactil(const QDate& fecha, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CalendarioTactil"));
    setWindowTitle(QStringLiteral("Fecha"));
    auto* capas = new QVBoxLayout(this);
    calendario = new QCalendarWidget(this);
    calendario->setObjectName(QStringLiteral("calendario"));
    calendario->setLocale(vb::Locale());
    calendario->setFirstDayOfWeek(Qt::Sunday);
    calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendario->setGridVisible(true);
    QFont letra = calendario->font();
    letra.setPointSize(14);
    calendario->setFont(letra);
    // The month's arrows and its name and year, finger-sized; the days share the rest of the
    // calendar (six rows of seven, and the weekdays' row).
    calendario->setStyleSheet(QStringLiteral(
        "QCalendarWidget QToolButton { min-width: %1px; min-height: %1px; icon-size: 28px; }"
        "QCalendarWidget QSpinBox { min-height: %1px; min-width: 90px; }")
                                  .arg(ui::kLadoTactil));
    calendario->setMinimumSize(7 * 52, 7 * 48 + 56);
    if (fecha.isValid())
        calendario->setSelectedDate(fecha);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setMinimumHeight(ui::kLadoTactil);
    cmdCancelar->setAutoDefault(false);
    capas->addWidget(calendario);
    capas->addWidget(cmdCancelar);
    // A touch on a day picks it (the arrows and the year move the month without picking).
    connect(calendario, &QCalendarWidget::clicked, this, &QDialog::accept);
    connect(calendario, &QCalendarWidget::activated, this, &QDialog::accept);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QDate CalendarioTactil::Elegir(const QDate& fecha, QWidget* parent, const QDate& minima, const QDate& maxima)
{
    CalendarioTactil d(fecha, parent);
    if (minima.isValid() && maxima.isValid())
        d.calendario->setDateRange(minima, maxima);
    return d.exec() == QDialog::Accepted ? d.calendario->selectedDate() : QDate();
}
