// The message seam's box that does not wait, under a window manager with a user's clicks:
// a modal window opened after it does not block it, and a text on screen in a box that
// waits makes no second box. Also the window-system clicks those tests give.

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include "ClicReal.h"
#include "DialogoModal.h"
#include "MensajesPrueba.h"
#include "PantallaReal.h"
#include "TestRegistry.h"
#include "foundation/MensajesSinEspera.h"
#include "foundation/Utilidades.h"
#include "platform/ui/MsgBox.h"

namespace {

const QString kAlerta = QStringLiteral("Error al imprimir, La impresora no esta disponible");
const QString kTitulo = QStringLiteral("La Terraza");

// The message boxes on screen with this text.
QList<QMessageBox*> EnPantalla(const QString& texto)
{
    QList<QMessageBox*> cajas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<QMessageBox*>(w); c && c->isVisible() && c->text() == texto) cajas << c;
    return cajas;
}

// What a chore of the monitor reports, in its scope.
void DelMonitor(const QString& texto)
{
    Utilidades::MensajesSinEspera sinEspera;
    Utilidades::MostrarMensajePlataforma(texto, ui::vbExclamation, kTitulo);
}

// The box with this text once the window manager has put it on screen.
QMessageBox* Mostrada(const QString& texto)
{
    QMessageBox* caja = nullptr;
    if (!QTest::qWaitFor([&] {
            caja = EnPantalla(texto).value(0);
            return caja && caja->windowHandle() && caja->windowHandle()->isExposed();
        }, 5000))
        return nullptr;
    QTest::qWait(200);  // settled where a click finds it: placed, and laid out again once active
    return caja;
}

// Whether the box's text shows whole: its label is as wide as the text's one line, and lies
// inside the box.
bool TextoEntero(QMessageBox* caja)
{
    for (const QLabel* l : caja->findChildren<const QLabel*>())
        if (l->text() == caja->text())
            return l->width() >= l->fontMetrics().horizontalAdvance(caja->text()) &&
                   caja->rect().contains(QRect(l->mapTo(caja, QPoint(0, 0)), l->size()));
    return false;
}

// A click on the box's only button, and whether the box went.
bool CerradaPorSuBoton(QMessageBox* caja)
{
    const QPointer<QMessageBox> vigilada(caja);
    return caja && ClicReal::Clic(caja->buttons().value(0)) &&
           QTest::qWaitFor([&] { return !vigilada || !vigilada->isVisible(); }, 3000);
}

}  // namespace

class TestCajaSinEspera : public QObject {
    Q_OBJECT

private slots:
    void init() { Utilidades::EstablecerManejadorMensaje({}); }  // the seam's own boxes
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<QMessageBox*>(w); c && c->isVisible()) c->close();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
    }

    // Clicks given through the window system: two on one button, the second where the
    // pointer already stands, are two clicks.
    void dosClicsEnUnPunto()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TEBRIN_CON_CLICS_REALES();
        QPushButton boton(QStringLiteral("Aceptar"));
        boton.resize(200, 80);
        int clics = 0;
        connect(&boton, &QPushButton::clicked, &boton, [&clics] { ++clics; });
        QVERIFY(PantallaReal::AlFrente(&boton));
        QVERIFY(ClicReal::Clic(&boton));
        QTRY_COMPARE(clics, 1);
        QCOMPARE(QCursor::pos(), boton.mapToGlobal(boton.rect().center()));
        QVERIFY(ClicReal::Clic(&boton));
        QTRY_COMPARE(clics, 2);
    }

    // A station with no role, whose retry reports the kitchen printer's alert in a box that
    // does not wait: the alert reads whole, also once the box has been given less room than
    // its line takes (it takes its width back); its "Aceptar" still closes it.
    void alertaSeLeeEntera()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TEBRIN_CON_CLICS_REALES();
        DelMonitor(kAlerta);
        QMessageBox* caja = Mostrada(kAlerta);
        QVERIFY(caja);
        QVERIFY2(TextoEntero(caja), qPrintable(QStringLiteral("caja de %1 px").arg(caja->width())));
        caja->setFixedSize(230, caja->height());
        QTest::qWait(200);
        QVERIFY2(TextoEntero(caja), qPrintable(QStringLiteral("caja de %1 px").arg(caja->width())));
        QVERIFY(caja->frameGeometry().right() < caja->screen()->availableGeometry().right() + 1);
        QVERIFY(CerradaPorSuBoton(caja));
    }

    // A MAESTRO during a kitchen printer stop: the monitor's own box is on screen when the
    // posting's alert opens and waits (a modal box, whose loop runs the monitor's timer);
    // the monitor then reports the same alert. One box has that text, the monitor's earlier
    // box still takes its click, and the waiting box is closed by its "Aceptar"; the same
    // alert again within the minute makes no box.
    void mismoTextoQueLaCajaQueEspera()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TEBRIN_CON_CLICS_REALES();
        QWidget estacion;
        estacion.setWindowTitle(QStringLiteral("Pedidos"));
        estacion.resize(900, 650);
        QVERIFY(PantallaReal::AlFrente(&estacion));
        const QString cocina = QStringLiteral("Sin respuesta de la cocina");
        DelMonitor(cocina);
        QVERIFY(Mostrada(cocina));
        QVERIFY(PantallaReal::AlFrente(&estacion));  // the user goes on posting

        int conLaAlerta = -1;
        bool monitorCerrada = false;
        bool esperaCerrada = false;
        AlAbrirModal<QMessageBox>([&](QMessageBox* espera) {
            Mostrada(kAlerta);
            DelMonitor(kAlerta);
            QTest::qWait(300);
            conLaAlerta = int(EnPantalla(kAlerta).size());
            monitorCerrada = CerradaPorSuBoton(EnPantalla(cocina).value(0));
            // The box the user sees on top: the monitor's, when it made one.
            QMessageBox* arriba = espera;
            for (QMessageBox* c : EnPantalla(kAlerta))
                if (c != espera) arriba = c;
            CerradaPorSuBoton(arriba);
            esperaCerrada = !espera->isVisible();
            for (QMessageBox* c : EnPantalla(kAlerta)) c->close();  // frees the test if it failed
        });
        Utilidades::MostrarMensajePlataforma(kAlerta, ui::vbExclamation, kTitulo);  // the posting's, waits
        QCOMPARE(conLaAlerta, 1);
        QVERIFY(monitorCerrada);
        QVERIFY(esperaCerrada);
        DelMonitor(kAlerta);
        QTest::qWait(200);
        QCOMPARE(EnPantalla(kAlerta).size(), 0);
        QCOMPARE(Utilidades::MensajesSinEspera::Abiertos(), 0);
    }
};

TEBRIN_TEST(TestCajaSinEspera)
#include "tst_CajaSinEspera.moc"
