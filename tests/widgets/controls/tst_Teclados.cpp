// Numeric keypads, the alphanumeric keyboard and the text box with touch pad.
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/TextOptionTouch.h"
#include "widgets/controls/xcKeyboard.h"
#include "widgets/controls/xcKeypad.h"
#include "widgets/controls/xcKeypadMax.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Clicks the keys in the given order and returns the values KeyPress emitted, in that same order.
// A key that emits nothing leaves no gap, so callers check the size before they index.
QList<QVariant> Pulsar(xcKeypad& k, const QList<QAbstractButton*>& teclas)
{
    QList<QVariant> valores;
    auto c = QObject::connect(&k, &xcKeypad::KeyPress, [&](const QVariant& v) { valores << v; });
    for (QAbstractButton* t : teclas)
        QTest::mouseClick(t, Qt::LeftButton);
    // The lambda holds a reference to the local list, so the connection must end before this
    // function returns; a later key press would otherwise write to a dead list.
    QObject::disconnect(c);
    return valores;
}

// Samples the middle pixel of the key's icon. The centre comes from the image's own size, because
// on a scaled display the pixmap can be larger than 14 x 14. The key must already have an icon.
QColor ColorLampara(const QAbstractButton* b)
{
    const QImage i = b->icon().pixmap(14, 14).toImage();
    return i.pixelColor(i.width() / 2, i.height() / 2);
}
}  // namespace

class TestTeclados : public QObject {
    Q_OBJECT
private slots:
    void valoresDeLasTeclas_data()
    {
        QTest::addColumn<bool>("grande");
        QTest::newRow("xcKeypad") << false;
        QTest::newRow("xcKeypadMax") << true;
    }
    void valoresDeLasTeclas()
    {
        QFETCH(bool, grande);
        // Both keypads are driven through the base pointer, so the large one has to fill the same
        // cmdNum, cmdDot, cmdBack and cmdSign members as the normal one.
        std::unique_ptr<xcKeypad> k(grande ? new xcKeypadMax : new xcKeypad);
        k->show();
        const QList<QVariant> v = Pulsar(*k, {k->cmdNum[7], k->cmdNum[0], k->cmdDot, k->cmdBack, k->cmdSign});
        QCOMPARE(v.size(), 5);
        // The type is checked apart from the value, since toInt() would also accept the text "7".
        QCOMPARE(v[0].typeId(), int(QMetaType::Short));  // digits come as whole numbers
        QCOMPARE(v[0].toInt(), 7);
        QCOMPARE(v[1].toInt(), 0);
        QCOMPARE(v[2], QVariant(QStringLiteral(",")));
        QCOMPARE(v[3], QVariant(QStringLiteral("Clear")));
        QCOMPARE(v[4], QVariant(QStringLiteral("Sign")));
        // Caption and emitted value differ: the key showing "C" sends "Clear", and the one showing
        // "Enter" sends "Sign".
        QCOMPARE(k->cmdBack->text(), QStringLiteral("C"));
        QCOMPARE(k->cmdSign->text(), QStringLiteral("Enter"));
        // Without focus of their own, the keys leave it on the field being filled in.
        QCOMPARE(k->cmdNum[0]->focusPolicy(), Qt::NoFocus);
    }

    void medidas()
    {
        xcKeypad normal;
        // Sizes are twips at 15 to the pixel, rounded: 2500 / 15 = 166.67 gives 167.
        QCOMPARE(normal.size(), QSize(167, 200));                              // 2500 x 3000 twips
        QCOMPARE(normal.cmdNum[7]->geometry(), QRect(0, 0, 49, 33));           // 735 x 495
        // Third column, second row: 2 x 56 = 112 and 1 x 40 = 40.
        QCOMPARE(normal.cmdNum[6]->geometry(), QRect(112, 40, 49, 33));        // pitch 840 x 600
        QCOMPARE(normal.cmdNum[0]->geometry(), QRect(0, 120, 105, 33));        // 1575 wide
        QCOMPARE(normal.cmdSign->geometry(), QRect(0, 160, 105, 33));
        QCOMPARE(normal.cmdBack->geometry(), QRect(112, 160, 49, 33));
        QCOMPARE(normal.cmdNum[5]->font().family(), QStringLiteral("Verdana"));
        QVERIFY(normal.cmdNum[5]->font().bold());
        xcKeypadMax grande;
        QCOMPARE(grande.size(), QSize(387, 440));                              // 5800 x 6600
        QCOMPARE(grande.cmdNum[3]->geometry(), QRect(256, 176, 120, 80));      // 1800 x 1200, pitch 1920 x 1320
        // The 0 key is one pixel wider than the Enter key below, which spans exactly two columns
        // (128 + 120 = 248).
        QCOMPARE(grande.cmdNum[0]->width(), 249);                              // 3735
        QCOMPARE(grande.cmdSign->width(), 248);                                // 3720
        QCOMPARE(grande.cmdNum[3]->font().pointSizeF(), 20.25);
        QVERIFY(!grande.cmdNum[3]->font().bold());
        // A screen may size it differently: the keys keep their places.
        grande.resize(600, 600);
        QCOMPARE(grande.cmdNum[3]->geometry(), QRect(256, 176, 120, 80));
    }

    void tecladoMayusculasYShift()
    {
        xcKeyboard k;
        k.show();
        QStringList valores;
        connect(&k, &xcKeyboard::KeyPress, this, [&](const QString& v) { valores << v; });
        auto pulsar = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
        pulsar(k.cmdAlpha[1]);                                  // a
        pulsar(k.cmdCapsLock);
        pulsar(k.cmdAlpha[1]);                                  // A
        pulsar(k.cmdShift[1]);
        // Caps lock and shift cancel each other out, so a letter is a capital only when exactly
        // one is on.
        pulsar(k.cmdAlpha[1]);                                  // both on: a
        QVERIFY(!k.Shift());                                    // shift held for one letter
        pulsar(k.cmdCapsLock);
        pulsar(k.cmdShift[0]);
        pulsar(k.cmdNumeric[7]);                                // a digit leaves shift on
        QVERIFY(k.Shift());
        pulsar(k.cmdAlpha[26]);                                 // Z
        QVERIFY(!k.Shift());
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(k.cmdBackSpace), static_cast<QAbstractButton*>(k.cmdEnter),
                                   static_cast<QAbstractButton*>(k.cmdSpace), static_cast<QAbstractButton*>(k.cmdHyphen),
                                   static_cast<QAbstractButton*>(k.cmdComma), static_cast<QAbstractButton*>(k.cmdDot),
                                   static_cast<QAbstractButton*>(k.cmdApost)})
            pulsar(b);
        // Twelve values for the twelve character and command keys: caps lock and shift presses
        // emit nothing.
        QCOMPARE(valores, QStringList({"a", "A", "a", "7", "Z", "BS", "CR", " ", "-", ",", ".", "'"}));
    }

    void lamparas()
    {
        xcKeyboard k;
        k.show();
        QVERIFY(k.cmdCapsLock->icon().isNull());  // no lamp until first pressed
        QTest::mouseClick(k.cmdCapsLock, Qt::LeftButton);
        QVERIFY(k.CapsLock());
        QColor c = ColorLampara(k.cmdCapsLock);
        QVERIFY2(c.red() > 180 && c.green() < 120, qPrintable(c.name()));  // red
        QTest::mouseClick(k.cmdCapsLock, Qt::LeftButton);
        c = ColorLampara(k.cmdCapsLock);
        // Grey is recognised by its three channels lying within 20 of each other, whatever its
        // brightness.
        QVERIFY2(qAbs(c.red() - c.green()) < 20 && qAbs(c.green() - c.blue()) < 20, qPrintable(c.name()));  // grey
        QTest::mouseClick(k.cmdShift[0], Qt::LeftButton);
        // The left-out key is read on purpose: pressing shift 0 must also light shift 1.
        c = ColorLampara(k.cmdShift[1]);
        QVERIFY2(c.green() > 150 && c.red() < 120, qPrintable(c.name()));  // both shift keys green
        QCOMPARE(k.imlLEDs.keys(), QStringList({"cyan", "green", "grey", "red", "yellow"}));
    }

    void propiedadesDelTeclado()
    {
        xcKeyboard k;
        QCOMPARE(k.size(), QSize(725, 241));
        k.ReadProperties({{QStringLiteral("CapsLock"), true}});
        QVERIFY(k.CapsLock());
        QVERIFY(!k.Shift());
        // Loading properties does not count as a change; only the setter below marks them as
        // changed.
        QVERIFY(!k.PropiedadesCambiadas());
        k.setShift(true);
        QVERIFY(k.PropiedadesCambiadas());
        ui::PropertyBag bolsa;
        k.WriteProperties(bolsa);
        QVERIFY(bolsa.ReadProperty(QStringLiteral("Shift")).toBool());
        QVERIFY(!bolsa.Contains(QStringLiteral("NumLock")));
    }

    void textoConTeclado()
    {
        QWidget pantalla;
        // Declared after its parent, so it is destroyed first and the parent does not delete it
        // again.
        TextOptionTouch t(&pantalla);
        QCOMPARE(t.size(), QSize(283, 30));  // 4245 x 450 twips
        t.resize(400, 300);
        t.PosicionarComponentes();
        QCOMPARE(t.Image1->x(), 400 - t.Image1->width());
        QCOMPARE(t.Text1->width(), 400 - t.Image1->width());
        // Positioning shrinks the control from 300 to the text box's height, which is why the size
        // is set again before the second call.
        QCOMPARE(t.height(), t.Text1->height());  // neither keypad nor keyboard shows
        // The parent is never shown, so isVisible() stays false here; the layout has to go by the
        // keypad's own shown or hidden state.
        t.xcKeypad_->show();
        t.resize(400, 300);
        t.PosicionarComponentes();
        QCOMPARE(t.height(), 300);
        QCOMPARE(t.xcKeypad_->y(), 40);  // below the text box, 600 twips
    }
};

TEBRIN_TEST(TestTeclados)
#include "tst_Teclados.moc"
