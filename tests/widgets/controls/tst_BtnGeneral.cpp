// The action button: kinds, captions, size and the inner button's state.
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"

#include <QSignalSpy>
#include <QTest>

// Drives the button through its public setters and then reads the inner cmdGeneral, so each check
// is on what the user would see rather than on the stored properties alone. Tipo picks a picture
// and a default text, and a caption of one's own replaces that text except for tipo 3. The other
// tests cover the fixed size, the enabled state kept on the inner button, and the property bag.
// Tests that need clicks or focus show a parent window first.
class TestBtnGeneral : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the caption that is set and the text that must then show. An empty mostrado
    // means the button carries only its picture, as for 4, 6 and 7.
    void tipos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<bool>("conImagen");
        QTest::newRow("0 sin caption") << 0 << "" << "Elminar" << true;
        QTest::newRow("1") << 1 << "" << "Guardar" << true;
        QTest::newRow("2") << 2 << "" << "Aceptar" << true;
        QTest::newRow("3 siempre Salir") << 3 << "Cerrar" << "Salir" << true;
        QTest::newRow("3 sin caption") << 3 << "" << "Salir" << true;
        QTest::newRow("4 solo imagen") << 4 << "" << "" << true;
        QTest::newRow("5") << 5 << "" << "Imprimir" << true;
        QTest::newRow("6 solo imagen") << 6 << "" << "" << true;
        QTest::newRow("7 solo imagen") << 7 << "" << "" << true;
        QTest::newRow("8") << 8 << "" << "Modificar" << true;
        QTest::newRow("9") << 9 << "" << "Nuevo" << true;
        QTest::newRow("caption propio") << 1 << "Grabar" << "Grabar" << true;
        QTest::newRow("12 sin imagen") << 12 << "Cargar Acceso" << "Cargar Acceso" << false;
    }
    void tipos()
    {
        QFETCH(int, tipo);
        QFETCH(QString, caption);
        QFETCH(QString, mostrado);
        QFETCH(bool, conImagen);
        BtnGeneral b;
        b.setTipo(tipo);
        b.setCaption(caption);
        QCOMPARE(b.cmdGeneral->text(), mostrado);
        QCOMPARE(!b.cmdGeneral->icon().isNull(), conImagen);
        if (conImagen)  // the built-in picture is there, 32 x 32
            QCOMPARE(b.cmdGeneral->icon().pixmap(32, 32).deviceIndependentSize().toSize(), QSize(32, 32));
        // Caption() returns what was set, not what shows: tipo 3 given "Cerrar" displays "Salir"
        // but still reports "Cerrar".
        QCOMPARE(b.Caption(), caption);
    }

    void nuevoVacioYCaptionVaciaVuelveAlDefecto()
    {
        BtnGeneral b;
        // A new button has no text or picture, although setting tipo 0 explicitly gives it both.
        QCOMPARE(b.cmdGeneral->text(), QString());
        QVERIFY(b.cmdGeneral->icon().isNull());
        b.setTipo(8);
        b.setCaption(QStringLiteral("Grabar"));
        QCOMPARE(b.cmdGeneral->text(), QStringLiteral("Grabar"));
        // Emptying the caption does not blank the button: the text of tipo 8 comes back, so the
        // default is worked out again on each change.
        b.setCaption(QString());
        QCOMPARE(b.cmdGeneral->text(), QStringLiteral("Modificar"));
    }

    void tamanoFijo()
    {
        QWidget pantalla;
        BtnGeneral b(&pantalla);
        QCOMPARE(b.size(), QSize(105, 57));  // 1575 x 855 twips
        // The resize is undone by the control itself, and the inner button keeps filling it from
        // (0, 0).
        b.resize(200, 133);                   // 3000 x 2000 twips
        QCOMPARE(b.size(), QSize(105, 57));
        QCOMPARE(b.cmdGeneral->geometry(), QRect(0, 0, 105, 57));
        QCOMPARE(b.cmdGeneral->font().pointSizeF(), 8.25);
    }

    void habilitadoYClic()
    {
        QWidget pantalla;
        BtnGeneral b(3, QString(), &pantalla);
        pantalla.show();
        QSignalSpy clics(&b, &BtnGeneral::Click);
        QTest::mouseClick(b.cmdGeneral, Qt::LeftButton);
        QCOMPARE(clics.count(), 1);
        // This setter acts on cmdGeneral only, which is why Enabled() and Qt's own isEnabled()
        // disagree below.
        b.setEnabled(false);
        QVERIFY(!b.Enabled());
        QVERIFY(!b.cmdGeneral->isEnabled());
        QVERIFY(b.isEnabled());  // the control itself stays enabled
        QTest::mouseClick(b.cmdGeneral, Qt::LeftButton);
        QCOMPARE(clics.count(), 1);
        // Focus given to the control goes to its button.
        b.setEnabled(true);
        // hasFocus() is true only inside the active window, so the focus check must wait for
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(&pantalla));
        b.setFocus();
        QVERIFY(b.cmdGeneral->hasFocus());
    }

    void propiedadesGuardadas()
    {
        BtnGeneral b;
        QSignalSpy cambios(&b, &BtnGeneral::PropertyChanged);
        b.ReadProperties({{QStringLiteral("Tipo"), 5}, {QStringLiteral("Caption"), QStringLiteral("Reimprimir")}});
        QCOMPARE(b.cmdGeneral->text(), QStringLiteral("Reimprimir"));
        // Loading stored properties raises no PropertyChanged, while the setter below raises
        // exactly one.
        QCOMPARE(cambios.count(), 0);
        b.setTipo(9);
        QCOMPARE(cambios.count(), 1);
        ui::PropertyBag bolsa;
        // Emptied just before writing, to show that Caption is stored even when it holds nothing.
        b.setCaption(QString());
        b.WriteProperties(bolsa);
        QCOMPARE(bolsa.ReadProperty(QStringLiteral("tipo")).toInt(), 9);
        QVERIFY(bolsa.Contains(QStringLiteral("Caption")));  // always written
    }
};

TEBRIN_TEST(TestBtnGeneral)
#include "tst_BtnGeneral.moc"
