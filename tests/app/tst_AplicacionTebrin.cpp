// The last-resort handler around the program's event delivery: when the work behind an
// event raises an error, it is logged and shown, and the program goes on handling events.
#include <QtTest>
#include <functional>

#include "TestRegistry.h"
#include "app/AplicacionTebrin.h"
#include "foundation/Utilidades.h"
#include "platform/vb/VB.h"

namespace {

// Stands for a button: its work runs when the event is delivered to it.
class Boton : public QObject {
public:
    std::function<void()> trabajo;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        trabajo();
        return true;
    }
};

// One event delivered as the program delivers it: through the application's notify,
// under the last-resort handler.
bool Entregar(Boton& boton)
{
    QEvent evento(QEvent::User);
    return AplicacionTebrin::EntregaProtegida([&] { return qApp->notify(&boton, &evento); }, &boton, &evento);
}

}  // namespace

class TestAplicacionTebrin : public QObject {
    Q_OBJECT

private slots:
    void errorDeUnBotonNoTerminaElPrograma_data()
    {
        QTest::addColumn<bool>("vbError");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("vb::Error") << true << QStringLiteral("Error 482 (Printer error)");
        QTest::newRow("std::exception") << false << QStringLiteral("disco lleno");
    }
    void errorDeUnBotonNoTerminaElPrograma()
    {
        QFETCH(bool, vbError);
        QFETCH(QString, mensaje);
        QStringList mensajes;
        const auto anterior = Utilidades::EstablecerManejadorMensaje(
            [&mensajes](const QString& t, int, const QString&) { mensajes << t; });
        Boton monedero;
        monedero.setObjectName(QStringLiteral("cmdMonedero"));
        monedero.trabajo = [vbError] {
            if (vbError)
                throw vb::Error(482, QStringLiteral("Printer error"));
            throw std::runtime_error("disco lleno");
        };
        Boton grabar;
        int veces = 0;
        grabar.trabajo = [&veces] { ++veces; };

        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^Error no controlado en .*cmdMonedero .*") +
                                                QRegularExpression::escape(mensaje) + QLatin1Char('$')));
        QVERIFY(!Entregar(monedero));
        QCOMPARE(mensajes, QStringList{QStringLiteral("No se pudo completar la operación:\r\n") + mensaje});
        // The program goes on: the next button works, and another failure is told again.
        QVERIFY(Entregar(grabar));
        QCOMPARE(veces, 1);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Error no controlado en ")));
        QVERIFY(!Entregar(monedero));
        QCOMPARE(mensajes.size(), 2);
        Utilidades::EstablecerManejadorMensaje(anterior);
    }
};

TEBRIN_TEST(TestAplicacionTebrin)
#include "tst_AplicacionTebrin.moc"
