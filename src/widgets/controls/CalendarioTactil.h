#pragma once
// CalendarioTactil: a date picked with a finger. A month of finger-sized days (every day
// and every arrow at least 40 x 40 px), weekdays and months in Spanish; a touch on a day
// picks it and closes the window, "Cancelar", Escape and the window's close leave the
// date as it was. It stands in for the small calendar pop-up of the date boxes.

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QPushButton;

class CalendarioTactil : public QDialog {
    Q_OBJECT
public:
    explicit CalendarioTactil(const QDate& fecha, QWidget* parent = nullptr);

    // Opens the calendar on `fecha` and waits: the day picked, or an invalid date when the
    // calendar was left without one. `minima` and `maxima`, when valid, bound the days.
    static QDate Elegir(const QDate& fecha, QWidget* parent = nullptr, const QDate& minima = {},
                        const QDate& maxima = {});

    QCalendarWidget* calendario = nullptr;
    QPushButton* cmdCancelar = nullptr;
};
