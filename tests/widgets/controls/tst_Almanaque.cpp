// The month calendar: the grid of a month, navigation by month and year, the year list,
// picking a day, the tint of listed dates and the events each step raises.
#include "TestRegistry.h"

#include "widgets/controls/Almanaque.h"
#include "widgets/controls/SelvikButton.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Tactil.h"
#include "platform/vb/VB.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

constexpr quint32 kRojo = ui::RGB(255, 0, 0);
constexpr quint32 kVerde = ui::RGB(0, 128, 0);
constexpr quint32 kVerdeClaro = ui::RGB(128, 255, 128);
constexpr quint32 kBlanco = ui::RGB(255, 255, 255);
// The foreground expected of a day with no mark of its own, neither picked nor today. It is
// compared as the raw stored value.
constexpr quint32 kResaltado = 0x8000000Du;

// Indexes of the day buttons shown.
QList<int> Visibles(const Almanaque& cal)
{
    // The indexes come out in ascending order, so first() is the cell of day 1 and last() that of
    // the month's last day. isHidden() looks at the button's own state, not at whether its window
    // is on screen.
    QList<int> res;
    for (int k = 0; k < 42; ++k)
        if (!cal.dateLabel[k]->isHidden())
            res.append(k);
    return res;
}

// The button that shows a day of the month on display.
SelvikButton* BotonDelDia(const Almanaque& cal, int dia)
{
    // Hidden cells are skipped before their captions count. TextoDia supplies the same padding the
    // buttons carry, as in "  5". A day the month lacks, such as 31 in April, gives nullptr, so
    // callers that use the result directly must ask for a day that exists.
    for (SelvikButton* b : cal.dateLabel)
        if (!b->isHidden() && b->Caption() == Almanaque::TextoDia(dia))
            return b;
    return nullptr;
}

}  // namespace

// init() builds and shows a new calendar before each test, and before each row of a data-driven
// one, so picked days, tints and the month on display never carry over from one to the next.
class TestAlmanaque : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Almanaque> cal;

    // Goes through a real mouse click, so the button's own handling is tested along with the
    // calendar's. A failed QVERIFY marks the test as failed but returns from this helper only.
    void clickDia(int dia)
    {
        SelvikButton* b = BotonDelDia(*cal, dia);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }

private slots:
    void init()
    {
        cal = std::make_unique<Almanaque>();
        cal->show();
        QVERIFY(QTest::qWaitForWindowExposed(cal.get()));
    }
    void cleanup() { cal.reset(); }

    // The February rows take each branch of the leap rule: 2000 divides by 400 and has 29 days,
    // 1900 and 2100 divide by 100 only and have 28, 2024 divides by 4 and has 29, 2023 does not
    // and has 28.
    void diasDelMes_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<int>("dias");
        QTest::newRow("febrero 2000, divisible por 400") << 2 << 2000 << 29;
        QTest::newRow("febrero 1900, divisible por 100") << 2 << 1900 << 28;
        QTest::newRow("febrero 2100") << 2 << 2100 << 28;
        QTest::newRow("febrero 2024") << 2 << 2024 << 29;
        QTest::newRow("febrero 2023") << 2 << 2023 << 28;
        QTest::newRow("abril") << 4 << 2023 << 30;
        QTest::newRow("noviembre") << 11 << 2023 << 30;
        QTest::newRow("diciembre") << 12 << 2023 << 31;
    }
    void diasDelMes()
    {
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(int, dias);
        QCOMPARE(Almanaque::DiasDelMes(mes, anio), dias);
        // The grid shows that many days, the last one on the expected button.
        cal->setValue(QDate(anio, mes, 1));
        const QList<int> visibles = Visibles(*cal);
        QCOMPARE(visibles.size(), dias);
        // The last day always has two digits, so its caption has no padding and equals the plain
        // number.
        QCOMPARE(cal->dateLabel[visibles.last()]->Caption(), QString::number(dias));
    }

    // primera is the cell of day 1, counted from Sunday as 0, and ultima is primera + days - 1.
    // For October 2016 that is 6 + 31 - 1 = 36, the first column of the sixth row.
    void primeraCelda_data()
    {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<int>("primera");
        QTest::addColumn<int>("ultima");
        // 1 January 2017 is a Sunday.
        QTest::newRow("empieza en domingo") << QDate(2017, 1, 15) << 0 << 30;
        // 1 October 2016 is a Saturday: 31 days fill all six rows.
        QTest::newRow("empieza en sabado, 31 dias") << QDate(2016, 10, 9) << 6 << 36;
        // 1 April 2017 is a Saturday: 30 days.
        QTest::newRow("empieza en sabado, 30 dias") << QDate(2017, 4, 20) << 6 << 35;
        // 1 February 2000 is a Tuesday, 1 February 1900 a Thursday.
        QTest::newRow("febrero 2000") << QDate(2000, 2, 1) << 2 << 30;
        // Thursday is column 4 and this February has 28 days, so the last cell is 4 + 28 - 1 = 31.
        QTest::newRow("febrero 1900") << QDate(1900, 2, 1) << 4 << 31;
    }
    void primeraCelda()
    {
        QFETCH(QDate, fecha);
        QFETCH(int, primera);
        QFETCH(int, ultima);
        cal->setValue(fecha);
        const QList<int> visibles = Visibles(*cal);
        QCOMPARE(visibles.first(), primera);
        QCOMPARE(visibles.last(), ultima);
        QCOMPARE(cal->dateLabel[primera]->Caption(), QStringLiteral("  1"));
        // firstWeekday() counts from 1 with Sunday first, while cells count from 0: a month that
        // starts on Saturday has primera 6 and firstWeekday() 7.
        QCOMPARE(cal->firstWeekday(), primera + 1);
        // The cell sits under its weekday: column k mod 7, Sunday first.
        const QRect celda = cal->dateLabel[primera]->geometry();
        // Day 1 always falls in cells 0 to 6, the top row, so its height can be compared with cell
        // 0 even when that cell is hidden. For the same reason primera also serves as the index of
        // the weekday label.
        QCOMPARE(celda.y(), cal->dateLabel[0]->y());
        QVERIFY(celda.top() > cal->lblDias[primera]->geometry().bottom());
        QCOMPARE(cal->lblDias[primera]->x(), celda.x());
        QCOMPARE(cal->lblDias[0]->text(), QStringLiteral("Dom"));
        QCOMPARE(cal->lblDias[6]->text(), QStringLiteral("Sab"));
    }

    void clickEnUnDia()
    {
        cal->setValue(QDate(2017, 3, 20));
        // The spies are created after setValue(), so they count only what the click raises.
        QSignalSpy valor(cal.get(), &Almanaque::ChangeValue);
        QSignalSpy mes(cal.get(), &Almanaque::ChangeMonth);
        clickDia(5);
        QCOMPARE(valor.count(), 1);
        QCOMPARE(valor.at(0).at(0).toDate(), QDate(2017, 3, 5));
        QCOMPARE(mes.count(), 0);
        QCOMPARE(cal->Value(), QDate(2017, 3, 5));
        QCOMPARE(cal->lblFechaSeleccionada->text(), QStringLiteral("05/03/2017"));
        QCOMPARE(cal->selectedText(), QStringLiteral("  5"));
        QCOMPARE(BotonDelDia(*cal, 5)->ForeColor(), kRojo);
        // Day 20 was the picked one and must lose its red when 5 is picked. Day 15 was never
        // touched and shows what an unmarked day looks like.
        QCOMPARE(BotonDelDia(*cal, 20)->ForeColor(), kResaltado);
        QCOMPARE(BotonDelDia(*cal, 15)->ForeColor(), kResaltado);
    }

    // A day's face follows its colours through the marks: painted red when picked, and
    // as before once another day is picked.
    void caraDelDia()
    {
        // Compares rendered pictures instead of the ForeColor property, so a button that stored
        // the new colour without repainting its face would fail here.
        cal->setValue(QDate(2017, 3, 20));
        const QImage antes = BotonDelDia(*cal, 5)->grab().toImage();
        clickDia(5);
        QVERIFY(BotonDelDia(*cal, 5)->grab().toImage() != antes);
        clickDia(20);
        QCOMPARE(BotonDelDia(*cal, 5)->grab().toImage(), antes);
        // A month away and back, as the screen's reload does.
        cal->setValue(QDate(2017, 4, 20));
        // Day 20 is picked again on return, so day 5 has to look exactly as it did in the first
        // picture.
        cal->setValue(QDate(2017, 3, 20));
        QCOMPARE(BotonDelDia(*cal, 5)->grab().toImage(), antes);
    }

    void hoyEnVerde()
    {
        // Read once and kept, so that all the checks below use the same day.
        const QDate hoy = vb::Date();
        cal->setValue(hoy);
        // setValue() also picks today, so this shows that the green of today wins over the red of
        // the picked day.
        QCOMPARE(BotonDelDia(*cal, hoy.day())->ForeColor(), kVerde);
        // A day picked in the current month is red; today stays green.
        const int otro = hoy.day() == 1 ? 2 : 1;
        clickDia(otro);
        QCOMPARE(BotonDelDia(*cal, otro)->ForeColor(), kRojo);
        QCOMPARE(BotonDelDia(*cal, hoy.day())->ForeColor(), kVerde);
    }

    void mesSiguienteDesdeDiciembre()
    {
        cal->setValue(QDate(2017, 12, 10));
        clickDia(12);
        QSignalSpy mes(cal.get(), &Almanaque::ChangeMonth);
        QSignalSpy anio(cal.get(), &Almanaque::ChangeYear);
        QSignalSpy valor(cal.get(), &Almanaque::ChangeValue);
        QTest::mouseClick(cal->MonthUp, Qt::LeftButton, {}, cal->MonthUp->rect().center());
        QCOMPARE(mes.count(), 1);
        // ChangeYear stays silent although the step from December 2017 to January 2018 changes the
        // year: it answers to the year buttons, not to the year itself.
        QCOMPARE(anio.count(), 0);
        QCOMPARE(valor.count(), 0);
        // The value falls to the first of the new month without raising ChangeValue. It therefore
        // differs from the red mark, which stays on day 12.
        QCOMPARE(cal->Value(), QDate(2018, 1, 1));
        QCOMPARE(cal->shownMonth(), QDate(2018, 1, 1));
        QCOMPARE(cal->lblMes->text(), QStringLiteral("1"));
        QCOMPARE(cal->lblYear->text(), QStringLiteral("2018"));
        QCOMPARE(cal->MonthYearLabel->text(), vb::MonthName(1) + QStringLiteral(" 2018"));
        // The red mark follows the day last clicked into the new month.
        QCOMPARE(BotonDelDia(*cal, 12)->ForeColor(), kRojo);
        QCOMPARE(BotonDelDia(*cal, 1)->ForeColor(), kResaltado);
        // And back: December of the year before, ChangeMonth once more.
        QTest::mouseClick(cal->MonthDn, Qt::LeftButton, {}, cal->MonthDn->rect().center());
        QCOMPARE(mes.count(), 2);
        QCOMPARE(cal->Value(), QDate(2017, 12, 1));
    }

    void botonesDeAnio()
    {
        cal->setValue(QDate(2017, 6, 14));
        QSignalSpy anio(cal.get(), &Almanaque::ChangeYear);
        QSignalSpy mes(cal.get(), &Almanaque::ChangeMonth);
        QTest::mouseClick(cal->YearUp, Qt::LeftButton, {}, cal->YearUp->rect().center());
        QCOMPARE(anio.count(), 1);
        QCOMPARE(mes.count(), 0);
        // A year step also puts the value on the first of the month, so the 14th is lost: 14 June
        // 2017 becomes 1 June 2018.
        QCOMPARE(cal->Value(), QDate(2018, 6, 1));
        QTest::mouseClick(cal->YearDn, Qt::LeftButton, {}, cal->YearDn->rect().center());
        QTest::mouseClick(cal->YearDn, Qt::LeftButton, {}, cal->YearDn->rect().center());
        // The spy is not cleared: one step up and two down make 3, and 2018 less two years is
        // 2016.
        QCOMPARE(anio.count(), 3);
        QCOMPARE(cal->Value(), QDate(2016, 6, 1));
    }

    // The calendar runs from January 1899 to December 2101. A step past either end still raises
    // its event, but the month and year shown stay put.
    void extremosDeLaLista()
    {
        QSignalSpy mes(cal.get(), &Almanaque::ChangeMonth);
        QSignalSpy anio(cal.get(), &Almanaque::ChangeYear);
        cal->setValue(QDate(1899, 1, 20));
        QTest::mouseClick(cal->MonthDn, Qt::LeftButton, {}, cal->MonthDn->rect().center());
        QCOMPARE(mes.count(), 1);
        QCOMPARE(cal->shownMonth(), QDate(1899, 1, 1));
        QTest::mouseClick(cal->YearDn, Qt::LeftButton, {}, cal->YearDn->rect().center());
        QCOMPARE(anio.count(), 1);
        QCOMPARE(cal->lblYear->text(), QStringLiteral("1899"));

        cal->setValue(QDate(2101, 12, 3));
        cal->MonthUp_Click();
        // The counts run on from the lower end, so the second step of each kind brings them to 2.
        QCOMPARE(mes.count(), 2);
        QCOMPARE(cal->shownMonth(), QDate(2101, 12, 1));
        QTest::mouseClick(cal->YearUp, Qt::LeftButton, {}, cal->YearUp->rect().center());
        QCOMPARE(anio.count(), 2);
        QCOMPARE(cal->lblYear->text(), QStringLiteral("2101"));
        // 2101 - 1899 + 1 = 203 entries, which puts 2101 at index 202.
        QCOMPARE(cal->lstYear->count(), 203);
        QCOMPARE(cal->lstYear->item(0)->text(), QStringLiteral("1899"));
        QCOMPARE(cal->lstYear->item(202)->data(Qt::UserRole).toInt(), 2101);
        // Redrawn for another year, the same list chooses that year.
        cal->setValue(QDate(2050, 5, 5));
        // Showing another year must move the selection without adding the years again.
        QCOMPARE(cal->lstYear->count(), 203);
        QCOMPARE(cal->lstYear->currentItem()->text(), QStringLiteral("2050"));
        QCOMPARE(cal->lblYear->text(), QStringLiteral("2050"));
    }

    void valorDesdeCodigoSinEventos()
    {
        QSignalSpy valor(cal.get(), &Almanaque::ChangeValue);
        QSignalSpy mes(cal.get(), &Almanaque::ChangeMonth);
        QSignalSpy anio(cal.get(), &Almanaque::ChangeYear);
        cal->setValue(QDate(2019, 8, 23));
        cal->setValue(QDate(2020, 1, 2));
        // No count can be negative, so a sum of zero means that none of the three events was
        // raised.
        QCOMPARE(valor.count() + mes.count() + anio.count(), 0);
        QCOMPARE(cal->Value(), QDate(2020, 1, 2));
        QCOMPARE(BotonDelDia(*cal, 2)->ForeColor(), kRojo);
        QCOMPARE(cal->lblYear->text(), QStringLiteral("2020"));
        // An invalid date is refused with an error instead of being taken as a value.
        QVERIFY_THROWS_EXCEPTION(vb::Error, cal->setValue(QDate()));
    }

    void anioDesdeLaLista()
    {
        cal->setValue(QDate(2017, 5, 9));
        // Tints 9 May 2017 so that the last check can tell whether a tint belongs to the whole
        // date or just to the day number.
        cal->ListSelect({QStringLiteral("09/05/2017")});
        QCOMPARE(BotonDelDia(*cal, 9)->BackColor(), kVerdeClaro);
        QSignalSpy valor(cal.get(), &Almanaque::ChangeValue);
        QSignalSpy mes(cal.get(), &Almanaque::ChangeMonth);
        QSignalSpy anio(cal.get(), &Almanaque::ChangeYear);
        // The drop-down button opens the list; picking 2019 shows May 2019.
        QTest::mousePress(cal->PicBoton, Qt::LeftButton, {}, cal->PicBoton->rect().center());
        QTest::mouseRelease(cal->PicBoton, Qt::LeftButton, {}, cal->PicBoton->rect().center());
        QVERIFY(!cal->lstYear->isHidden());
        QListWidgetItem* item = cal->lstYear->findItems(QStringLiteral("2019"), Qt::MatchExactly).first();
        // visualItemRect() answers in viewport coordinates, and the click goes to the viewport. A
        // row not scrolled into view would have its centre outside it and the click would miss.
        cal->lstYear->scrollToItem(item);
        const QRect r = cal->lstYear->visualItemRect(item);
        QTest::mouseClick(cal->lstYear->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(cal->lstYear->isHidden());
        QCOMPARE(cal->lblYear->text(), QStringLiteral("2019"));
        QCOMPARE(cal->Value(), QDate(2019, 5, 1));
        // Picking from the list moves the value to 1 May 2019 in silence, unlike the year buttons,
        // which raise ChangeYear. Code that relies on the events does not hear of this change.
        QCOMPARE(valor.count() + mes.count() + anio.count(), 0);
        // The tint of May 2017 does not match May 2019.
        QCOMPARE(BotonDelDia(*cal, 9)->BackColor(), kBlanco);
    }

    void fechasTenidas()
    {
        cal->setValue(QDate(2018, 7, 1));
        // Year first with slashes, as the lists give them, whole or short; a day that
        // does not exist tints nothing.
        cal->ListSelect({QStringLiteral("03/07/2018"), QStringLiteral("03/07/2018"), QStringLiteral("no es fecha"),
                         QStringLiteral("2018-07-21"), QStringLiteral("21/08/2018"), QStringLiteral("2018/07/09"),
                         QStringLiteral("2018/7/5"), QStringLiteral("2018/06/31"), QStringLiteral("2018/07/32")});
        QList<int> tenidos;
        for (int dia = 1; dia <= 31; ++dia)
            if (BotonDelDia(*cal, dia)->BackColor() == kVerdeClaro)
                tenidos.append(dia);
        // The repeated 3 July counts once, and 21 August waits for its own month. Dates that do
        // not exist are dropped, not carried over: 31 June would otherwise tint 1 July, and 32
        // July would tint 1 August in the next check.
        QCOMPARE(tenidos, (QList<int>{3, 5, 9, 21}));
        // After MonthUp the tint follows August.
        cal->MonthUp_Click();
        tenidos.clear();
        for (int dia = 1; dia <= 31; ++dia)
            if (BotonDelDia(*cal, dia)->BackColor() == kVerdeClaro)
                tenidos.append(dia);
        QCOMPARE(tenidos, (QList<int>{21}));
        // An empty first element tints nothing.
        cal->ListSelect({QString(), QStringLiteral("21/08/2018")});
        // The second entry is a valid date of the month on display, and the previous list had
        // tinted it. So an empty first element voids the whole list, and a new list replaces the
        // old one.
        QCOMPARE(BotonDelDia(*cal, 21)->BackColor(), kBlanco);
        // Showing the calendar again drops the list (the host lists again after showing).
        cal->ListSelect({QStringLiteral("21/08/2018")});
        cal->hide();
        cal->show();
        // The dropped list is one empty string, not an empty list: the same form that tints
        // nothing above.
        QCOMPARE(cal->markedDates(), QStringList{QString()});
    }

    void tamanoFijo()
    {
        const QSize fijo = cal->size();
        // The resize is ignored in both directions, wider and lower, and PicCalendario goes on
        // filling the control.
        cal->resize(600, 100);
        QCOMPARE(cal->size(), fijo);
        QCOMPARE(cal->PicCalendario->geometry(), QRect(QPoint(0, 0), fijo));
    }

    // Every part a finger hits is finger-sized, and lies inside the control, not over
    // another day.
    void partesTactiles()
    {
        QList<SelvikButton*> partes{cal->MonthUp, cal->MonthDn, cal->YearUp, cal->YearDn, cal->PicBoton};
        for (SelvikButton* d : cal->dateLabel)
            partes << d;
        for (SelvikButton* p : partes) {
            QVERIFY2(p->width() >= ui::kLadoTactil && p->height() >= ui::kLadoTactil,
                     qPrintable(p->objectName() + QStringLiteral(" %1x%2").arg(p->width()).arg(p->height())));
            // The parts may sit inside inner containers, where geometry() would answer in the
            // parent's coordinates. mapTo() brings them to the control's own before the
            // comparison.
            const QRect enControl(p->mapTo(cal.get(), QPoint(0, 0)), p->size());
            QVERIFY2(cal->rect().contains(enControl), qPrintable(p->objectName()));
        }
        // Each cell is compared with the one after it, so the loop stops at k = 40, which looks at
        // cells 40 and 41.
        for (int k = 0; k + 1 < 42; ++k)
            QVERIFY(!cal->dateLabel[k]->geometry().intersects(cal->dateLabel[k + 1]->geometry()));
    }

    void propiedadGuardada()
    {
        ui::PropertyBag bolsa;
        cal->WriteProperties(bolsa);
        QVERIFY(!bolsa.Contains(QStringLiteral("Value")));  // equal to its default
        cal->setValue(QDate(2015, 2, 14));
        cal->WriteProperties(bolsa);
        // A second calendar, never shown, takes the date from the bag: reading properties must not
        // depend on the control being visible.
        Almanaque otro;
        otro.ReadProperties(bolsa);
        QCOMPARE(otro.Value(), QDate(2015, 2, 14));
    }
};

TEBRIN_TEST(TestAlmanaque)
#include "tst_Almanaque.moc"
