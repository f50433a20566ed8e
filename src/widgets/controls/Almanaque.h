#pragma once
// Almanaque: a month calendar for touch screens. One month as a grid of day buttons
// (Sunday first), arrows for the previous and next month and year, a drop-down list of
// the years 1899 to 2101, and a list of dates that the host wants tinted (ListSelect).
// Clicking a day sets Value and raises ChangeValue; the month arrows raise ChangeMonth,
// the year arrows ChangeYear (also at the ends of the list, where nothing moves).
// Setting Value from code raises nothing. The control has a fixed size, laid out for a
// finger: every day and arrow is at least 40 x 40 px.
//
// Every part is a child of the control, named as the screens name it (dateLabel(0..41)
// is dateLabel[0..41]).

#include "platform/ui/PropertyBag.h"

#include <QDate>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QListWidget;
class SelvikButton;

class Almanaque : public QWidget {
    Q_OBJECT
public:
    explicit Almanaque(QWidget* parent = nullptr);

    QDate Value() const { return m_value; }
    // Shows the month of the date and marks it; raises no event. An invalid date raises
    // a type-mismatch error.
    void setValue(const QDate& valor);
    // Dates to tint in light green (texts the regional settings read as dates; an empty
    // first element tints nothing; a text that is not a date is skipped).
    void ListSelect(const QStringList& List);
    // The next month, as a click on MonthUp.
    void MonthUp_Click();

    // Design-time settings: "Value".
    void ReadProperties(const ui::PropertyBag& bolsa);
    void WriteProperties(ui::PropertyBag& bolsa) const;

    // Days in a month (months 1 to 12; February by the leap-year rule).
    static int DiasDelMes(int mes, int anio);
    // The text of a day button: "  1" ... "  9", then "10" ... "31".
    static QString TextoDia(int dia);

    // Constituents.
    SelvikButton* PicCalendario = nullptr;
    QLabel* MonthYearLabel = nullptr;
    std::array<QLabel*, 2> Label1{};
    QLabel* lblMes = nullptr;
    SelvikButton* MonthUp = nullptr;
    SelvikButton* MonthDn = nullptr;
    SelvikButton* YearUp = nullptr;
    SelvikButton* YearDn = nullptr;
    SelvikButton* PicContenedor = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* lblYear = nullptr;
    SelvikButton* PicBoton = nullptr;
    QListWidget* lstYear = nullptr;
    std::array<QPixmap, 3> Image1;  // drop-down button: normal, hover, pressed
    SelvikButton* PicDias = nullptr;
    std::array<QLabel*, 7> lblDias{};
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    std::array<SelvikButton*, 42> dateLabel{};
    QLabel* Label8 = nullptr;
    QLabel* lblFechaSeleccionada = nullptr;
    QFrame* shapeContorno = nullptr;
    QFrame* Shape2 = nullptr;

    // State, for tests.
    QDate shownMonth() const { return m_shownMonth; }
    int firstWeekday() const { return m_firstWeekday; }
    QString selectedText() const { return m_selectedText; }
    QStringList markedDates() const { return m_markedDates; }

signals:
    void ChangeValue(QDate Value);
    void ChangeMonth();
    void ChangeYear();
    void PropertyChanged(const QString& PropertyName);

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    SelvikButton* Boton(QWidget* padre, const char* nombre, const QRect& lugar, quint32 fondo, bool sinCambioAlPasar);
    QLabel* Etiqueta(const char* nombre, const QString& texto, const QFont& letra, const QRect& lugar,
                     Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);
    QFrame* Figura(QWidget* padre, const char* nombre, const QRect& lugar, const QString& estilo);

    void RefreshCalendar();
    void FillDays();
    void MarkToday();
    void MarkValueDay();
    void MarkSelectedText(const QString& texto);
    void MarkListedDates();
    void LayoutYearBox();
    void ShowMonthFromLabels();
    void dateLabel_Click(int Index);
    void MonthDn_Click();
    void YearUp_Click();
    void YearDn_Click();
    void lstYear_Click();
    void PicBoton_MouseDown();
    void PicBoton_MouseMove();
    void PicBoton_MouseUp();
    void PicCalendario_MouseDown();
    void PicCalendario_MouseMove();
    // The year chosen in the list (the year box's text when the list has none).
    int AnioSeleccionado() const;
    // Selects a year in the list as the code does: the list's click follows.
    void SeleccionarAnio(int anio);

    QDate m_value;
    QDate m_defaultValue;
    QDate m_shownMonth;
    bool m_loading = false;
    QString m_selectedText;
    int m_firstWeekday = 1;
    bool m_hoverArmed = false;
    bool m_hoverShown = false;
    QStringList m_markedDates;
};
