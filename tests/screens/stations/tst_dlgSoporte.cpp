// The support message and the tablet address, driven as a user drives them.

#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "screens/stations/dlgRedTablet.h"
#include "screens/stations/dlgSoporte.h"

// Drives the support dialog with key and mouse events and checks two results: the text shown to
// the user and the row left in COMUNICACIONES. init opens a new test database, sets the globals
// that the row is compared with, and installs a message handler that collects the texts in
// mensajes; cleanup undoes this in an order that keeps the database until last. Both dialogs are
// reached through instance(), and deleting that instance after each test keeps typed text from
// passing to the next. The second class compares the address shown by the tablet dialog with the
// interfaces of the machine running the test.
class TestDlgSoporte : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Texts received by the handler since init, in order. Tests compare the whole list, so an
    // unexpected extra message fails them too.
    QStringList mensajes;

    // Returns a QPointer because the dialog destroys itself after a successful send; the pointer
    // then turns null, which enviar waits for.
    QPointer<dlgSoporte> abrir()
    {
        QPointer<dlgSoporte> d = dlgSoporte::instance();
        d->show();
        return d;
    }
    static qint64 filas() { return Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")); }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        // The client id followed by the branch code must give the row's Origen: "CLI01" and "03"
        // make "CLI0103".
        gIdCliente = QStringLiteral("CLI01");
        gCodigoSucursal = QStringLiteral("03");
        gNombreEstablecimiento = QStringLiteral("La Fonda");
        mensajes.clear();
        // The handler captures this, so cleanup has to replace it before the test object goes
        // away.
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString&) { mensajes << texto; });
    }
    void cleanup()
    {
        // Asks instance() again instead of keeping a pointer, since the dialog a test opened may
        // already be gone.
        delete dlgSoporte::instance();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        gIdCliente.clear();
        gCodigoSucursal.clear();
        gNombreEstablecimiento.clear();
        db.reset();
    }

    void textos()
    {
        QPointer<dlgSoporte> d = abrir();
        QCOMPARE(d->windowTitle(), QStringLiteral("Mensaje de soporte"));
        QCOMPARE(d->cmdEnviar->text(), QStringLiteral("Enviar"));
        QStringList etiquetas;
        // Labels are read in the array's own order, so the comparison fixes their sequence as well
        // as their words.
        for (QLabel* l : d->lblExplicacion)
            etiquetas << l->text();
        QCOMPARE(etiquetas, (QStringList{"* Duda o comentario (Obligatorio)", "Tu nombre (opcional)",
                                         "Telefono de contacto (opcional)",
                                         "Este mensaje sera enviado por correo electrónico y contestado via "
                                         "telefonica por nuestros tecnicos"}));
    }

    void enviar()
    {
        QPointer<dlgSoporte> d = abrir();
        QTest::keyClicks(d->txtNombre, QStringLiteral("Rosa"));
        // The apostrophe shows that quotes in the message reach Campo2 unchanged instead of ending
        // an SQL text early.
        QTest::keyClicks(d->txtMensajeSoporte, QStringLiteral("Llamar a Rosa O'Neil"));
        QTest::mouseClick(d->cmdEnviar, Qt::LeftButton);
        QCOMPARE(mensajes, QStringList{"Tu mensaje ha sido enviado"});
        QCOMPARE(filas(), 1);
        // %1 takes a column name or an expression. No WHERE is needed because the count above has
        // just shown that there is a single row.
        const QString fila = QStringLiteral("SELECT %1 FROM COMUNICACIONES");
        QCOMPARE(Uno(fila.arg("Servicio")).toInt(), 4);
        QCOMPARE(Uno(fila.arg("Tabla")).toInt(), 20);
        QCOMPARE(Uno(fila.arg("Origen")).toString(), QStringLiteral("CLI0103"));
        QCOMPARE(Uno(fila.arg("Destino")).toString(), QStringLiteral("000000000000000"));
        QCOMPARE(Uno(fila.arg("Campo1")).toString(), QStringLiteral("Rosa"));
        QCOMPARE(Uno(fila.arg("Campo2")).toString(), QStringLiteral("Llamar a Rosa O'Neil"));
        QCOMPARE(Uno(fila.arg("Campo3")).toString(), QStringLiteral("La Fonda"));
        // No telephone was typed. COALESCE lets a NULL and an empty text both pass.
        QCOMPARE(Uno(fila.arg("COALESCE(Campo4, '')")).toString(), QString());
        // The dialog is gone: the next opening starts with empty boxes.
        QTRY_VERIFY(!d);
        // The first dialog has been destroyed by now, so instance() must build another one.
        QPointer<dlgSoporte> otro = abrir();
        QVERIFY(otro->txtNombre->text().isEmpty() && otro->txtMensajeSoporte->toPlainText().isEmpty());
    }

    void mensajeVacio()
    {
        QPointer<dlgSoporte> d = abrir();
        QTest::keyClicks(d->txtNombre, QStringLiteral("Rosa"));
        QTest::keyClicks(d->txtTelefono, QStringLiteral("3001234567"));
        QTest::mouseClick(d->cmdEnviar, Qt::LeftButton);
        QCOMPARE(mensajes, QStringList{"Debes escribir un mensaje"});
        QCOMPARE(filas(), 0);
        // The pointer is tested before it is used, because a dialog that closed itself by mistake
        // would have left it null.
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->txtNombre->text(), QStringLiteral("Rosa"));
        QCOMPARE(d->txtTelefono->text(), QStringLiteral("3001234567"));
    }

    // The database refuses the row: the user is told and keeps what was typed.
    void baseRechaza()
    {
        // The trigger aborts each insert into the table, so the failure comes from the database
        // and not from the dialog's own checks. It lives in this test's database and disappears
        // with it.
        db->exec(QStringLiteral(
            "CREATE TRIGGER lleno BEFORE INSERT ON COMUNICACIONES BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        QPointer<dlgSoporte> d = abrir();
        QTest::keyClicks(d->txtMensajeSoporte, QStringLiteral("No imprime"));
        QTest::mouseClick(d->cmdEnviar, Qt::LeftButton);
        QCOMPARE(mensajes.size(), 1);
        // Only the opening sentence is fixed; the full text is printed if the check fails.
        QVERIFY2(mensajes[0].startsWith(QStringLiteral("No se pudo enviar el mensaje.")), qPrintable(mensajes[0]));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->txtMensajeSoporte->toPlainText(), QStringLiteral("No imprime"));
        QCOMPARE(filas(), 0);
    }
};

class TestDlgRedTablet : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { delete dlgRedTablet::instance(); }

    void direccion()
    {
        QPointer<dlgRedTablet> d = dlgRedTablet::instance();
        // Until it is shown, the label holds this placeholder; the real address and port are
        // expected only after show().
        QCOMPARE(d->lblIp->text(), QStringLiteral("0.0.0.0"));
        d->show();
        QCOMPARE(d->windowTitle(), QStringLiteral("Red Tablet"));
        QCOMPARE(d->Label->text(),
                 QStringLiteral("Ingresa la siguiente dirección en la tablet para poder conectarla al sistema"));
        const QString ip = dlgRedTablet::DireccionLocal();
        QCOMPARE(d->lblIp->text(), ip + QStringLiteral(":8080"));

        // A dotted IPv4 address of an interface that is up and not the loopback, or
        // 127.0.0.1 when the station has none.
        QHostAddress direccion(ip);
        // A text that QHostAddress cannot parse has no IPv4 protocol, so this also rejects a
        // malformed address.
        QCOMPARE(direccion.protocol(), QAbstractSocket::IPv4Protocol);
        QStringList candidatas;
        // Collects candidates in the order Qt reports interfaces and their entries. The order
        // matters: the first one is expected, and another valid address of the same machine would
        // fail.
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
            if (i.flags().testFlag(QNetworkInterface::IsUp) && !i.flags().testFlag(QNetworkInterface::IsLoopBack))
                for (const QNetworkAddressEntry& e : i.addressEntries())
                    if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                        candidatas << e.ip().toString();
        if (candidatas.isEmpty())
            QCOMPARE(ip, QStringLiteral("127.0.0.1"));
        else
            QCOMPARE(ip, candidatas.first());
    }
};

TEBRIN_TEST(TestDlgSoporte)
TEBRIN_TEST(TestDlgRedTablet)
#include "tst_dlgSoporte.moc"
