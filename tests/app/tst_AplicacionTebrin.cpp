// The last-resort handler around the program's event delivery: a button whose work
// raises an error gets it logged and shown, and the program goes on handling events.
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

#include "TestRegistry.h"
#include "app/AplicacionTebrin.h"
#include "foundation/Utilidades.h"
#include "platform/vb/VB.h"

class TestAplicacionTebrin : public QObject {
    Q_OBJECT

    // A click delivered as the program delivers it: press and release through the
    // application's notify, under the last-resort handler.
    static bool Clic(QPushButton& boton)
    {
        bool entregado = true;
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const QPointF punto(boton.width() / 2.0, boton.height() / 2.0);
            QMouseEvent evento(tipo, punto, boton.mapToGlobal(punto), Qt::LeftButton,
                               tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            entregado = AplicacionTebrin::EntregaProtegida([&] { return qApp->notify(&boton, &evento); }, &boton,
                                                           &evento) && entregado;
        }
        return entregado;
    }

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
        QPushButton falla(QStringLiteral("Monedero"));
        falla.setObjectName(QStringLiteral("cmdMonedero"));
        falla.resize(100, 40);
        falla.show();
        connect(&falla, &QPushButton::clicked, this, [vbError] {
            if (vbError)
                throw vb::Error(482, QStringLiteral("Printer error"));
            throw std::runtime_error("disco lleno");
        });
        QPushButton sigue(QStringLiteral("Grabar"));
        sigue.resize(100, 40);
        sigue.show();
        int clics = 0;
        connect(&sigue, &QPushButton::clicked, this, [&clics] { ++clics; });

        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^Error no controlado en QPushButton cmdMonedero .*") +
                                                QRegularExpression::escape(mensaje)));
        QVERIFY(!Clic(falla));
        QCOMPARE(mensajes, QStringList{QStringLiteral("No se pudo completar la operación:\r\n") + mensaje});
        // The program goes on: the next button works.
        QVERIFY(Clic(sigue));
        QCOMPARE(clics, 1);
        Utilidades::EstablecerManejadorMensaje(anterior);
    }
};

TEBRIN_TEST(TestAplicacionTebrin)
#include "tst_AplicacionTebrin.moc"
