// The program's doors to the server link: the sign-in screen's first two side pictures
// and the settings panel's server update dialog.

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "DialogoModal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "app/TablaOpciones.h"
#include "screens/invoices/DialogClienteFactura.h"
#include "screens/history/DialogHistoricoFacturas.h"
#include "screens/stations/dlgActualizacionServidor.h"
#include "screens/stations/dlgRedTablet.h"
#include "screens/stations/dlgSoporte.h"
#include "screens/settings/DialogConfiguracion.h"
#include "shell/DespachoOpciones.h"

// Checks links that RegistrarOpcionesMenu sets up at run time: two options opened by key through
// DespachoOpciones, and two static function hooks that the settings and history dialogs hold. The
// links are global state, so they are set once before the tests and taken down after the last one.
class TestPuertasServidor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegistrarOpcionesMenu(); }
    void cleanupTestCase()
    {
        // These outlive the test object, so whatever runs later in the same process would still
        // find them set.
        DespachoOpciones::Limpiar();
        DialogConfiguracion::actualizacionServidor = nullptr;
        DialogHistoricoFacturas::elegirCliente = nullptr;
    }

    void imagenesLaterales()
    {
        QVERIFY(DespachoOpciones::Abrir(DespachoOpciones::kRedTablet));
        QPointer<dlgRedTablet> red = dlgRedTablet::instance();
        // Neither dialog is modal, so Abrir returns with it still showing and both can be open
        // together until closed below.
        QVERIFY(red->isVisible() && !red->isModal());
        QVERIFY(red->lblIp->text().endsWith(QStringLiteral(":8080")));
        QVERIFY(DespachoOpciones::Abrir(DespachoOpciones::kSoporte));
        QPointer<dlgSoporte> soporte = dlgSoporte::instance();
        QVERIFY(soporte->isVisible() && !soporte->isModal());
        red->close();
        soporte->close();
    }

    void actualizacionServidorModal()
    {
        QVERIFY(DialogConfiguracion::actualizacionServidor);
        QString titulo;
        bool modal = false;
        // Armed before the hook is called, because a modal dialog holds that call until it closes.
        // The lambda only records; the checks follow the call, where a dialog that never opened
        // leaves an empty title and false.
        AlAbrirModal<dlgActualizacionServidor>([&](dlgActualizacionServidor* d) {
            titulo = d->windowTitle();
            modal = d->isModal();
            d->close();
        });
        DialogConfiguracion::actualizacionServidor(nullptr);
        QCOMPARE(titulo, QStringLiteral("Actualizacion servidor"));
        QVERIFY(modal);
    }

    // "Asignar Cliente" of the invoice history opens the invoices' customer dialog; closed
    // without a choice it gives no customer.
    void historicoEligeClienteEnSuDialogo()
    {
        TestDb db;
        QVERIFY(DialogHistoricoFacturas::elegirCliente);
        bool abierto = false;
        AlAbrirModal<DialogClienteFactura>([&](DialogClienteFactura* d) {
            abierto = d->isModal();
            d->close();
        });
        // Zero stands for no customer; abierto tells a dismissed dialog from one that never
        // opened.
        QCOMPARE(DialogHistoricoFacturas::elegirCliente(nullptr), 0);
        QVERIFY(abierto);
    }
};

TEBRIN_TEST(TestPuertasServidor)
#include "tst_PuertasServidor.moc"
