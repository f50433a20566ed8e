// The order screen and the floor-plan editor under a real window manager, where windows
// are activated and deactivated as people move between them: another user reaching the
// open order screen, the editor coming back from the picture chooser of a new zone, and
// operating mode 4 laid out once the window manager has maximised the screen.

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FilasMesas.h"
#include "PantallaReal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "screens/tables/DialogConfigMesas.h"
#include "screens/tables/FrmPedido.h"

namespace {

// Brings a window to the front as a click on it would; a window manager that refuses an
// application's own request is asked as a pager asks it.
bool Activar(QWidget* w)
{
    w->raise();
    w->activateWindow();
    if (QTest::qWaitForWindowActive(w, 2000))
        return true;
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(w->winId())});
    return QTest::qWaitForWindowActive(w, 3000);
}

void AjustesPedido()
{
    gFechaTrabajoTexto = QStringLiteral("05/03/2026");
    gFechaTrabajo = QDate(2026, 3, 5);
    gPreferenciasAutomaticas = true;
    gPropina = false;
    gNumeroPersonasComanda = false;
    gComandaCodigos = gComandaSoloMostrador = false;
}

TipoProducto Gaseosa()
{
    TipoProducto p;
    p.CodigoAB = QStringLiteral("201");
    p.NombreProducto = QStringLiteral("GASEOSA");
    p.PrecioUnidad = 4000;
    p.Categoria = QStringLiteral("BEBIDAS");
    p.Negocio = QStringLiteral("BAR");
    return p;
}

}  // namespace

class TestVentanasActivas : public QObject {
    Q_OBJECT

private slots:
    // The cashier leaves a counter sale on the open screen; stepping to another window and
    // back keeps it. The waiter then signs in and reaches the same open screen: it is set
    // up for her, without the cashier's line or commands.
    void otroUsuarioAlActivarLaPantalla()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TestDb db;
        AjustesPedido();
        EntrarComo(db, QStringLiteral("ANDRES GOMEZ"), {QStringLiteral("Cerrar Cuentas")});
        FrmPedido* f = FrmPedido::instance();
        f->show();
        QVERIFY(Activar(f));
        f->OpcionTopMenu(QStringLiteral("Mostrador"));
        f->AgregarProducto(Gaseosa());
        QCOMPARE(f->msgPedido->Rows(), 2);
        QVERIFY(f->CaptionsMenu().contains(QStringLiteral("Pagar")));

        QWidget ingreso;  // the sign-in screen beside the order screen
        ingreso.setWindowTitle(QStringLiteral("Ingreso"));
        ingreso.resize(400, 300);
        ingreso.show();
        QVERIFY(Activar(&ingreso));
        QVERIFY(Activar(f));
        QCOMPARE(f->msgPedido->Rows(), 2);  // the same user: nothing is dropped
        QCOMPARE(f->Mesa, QStringLiteral("MOSTRADOR"));

        QVERIFY(Activar(&ingreso));
        EntrarComo(db, QStringLiteral("CAMILA ROJAS"));
        QVERIFY(Activar(f));
        QCOMPARE(f->msgPedido->Rows(), 1);
        QVERIFY(f->Mesa.isEmpty());
        QCOMPARE(f->CaptionsMenu(), (QStringList{"Pendientes", "Reiniciar", "Salir"}));
        f->hide();
    }

    // "Agregar Zona" opens the picture chooser; closing it brings the editor back, still on
    // the new zone, so that the name typed next names the new zone and not the first.
    void zonaNuevaTrasElSelectorDeImagen()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TestDb db;
        ZonaFixture(db, QStringLiteral("0"), QStringLiteral("Salon"));
        MesaFixture(db, QStringLiteral("1"), 0, 300, 600, 1200, 900);
        DialogConfigMesas d;
        d.ElegirImagen = [&d](const QString&) {
            QDialog selector(&d);
            selector.setWindowTitle(QStringLiteral("Imagen de la zona"));
            selector.resize(300, 200);
            QTimer::singleShot(400, &selector, &QDialog::reject);
            selector.exec();
            return QString();
        };
        d.show();
        QVERIFY(Activar(&d));
        QTest::mouseClick(d.cmdAgregarZona, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&d, 5000));
        QTest::qWait(300);  // the activation has been handled
        QCOMPARE(d.ZonaActual(), 1);
        QLineEdit* nombre = d.TextNombrePiso;
        QCOMPARE(QApplication::focusWidget(), nombre);
        nombre->selectAll();
        QTest::keyClicks(nombre, QStringLiteral("Terraza"));
        QCOMPARE(d.ButtonZona->Item(1)->text(), QStringLiteral("Terraza"));
        QCOMPARE(d.ButtonZona->Item(0)->text(), QStringLiteral("Salon"));
    }

    // Operating mode 4: once maximised, the account panel is half the window and the code
    // view stands beside it.
    void modo4Maximizado()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TestDb db;
        AjustesPedido();
        gModoFuncionamiento = 4;
        EntrarComo(db, QStringLiteral("ANDRES GOMEZ"), {QStringLiteral("Cerrar Cuentas")});
        FrmPedido* f = FrmPedido::instance();
        f->show();
        QVERIFY(Activar(f));
        QTRY_VERIFY(f->width() > 1000);  // maximised by the window manager
        QTRY_COMPARE(f->pctCuenta->width(), f->width() / 2);
        QVERIFY(f->frmCodigos->isVisible());
        QVERIFY(!f->frmCodigos->geometry().intersects(f->pctCuenta->geometry()));
        QCOMPARE(f->msgPedido->width(), f->pctCuenta->width());
        f->hide();
        gModoFuncionamiento = 0;
    }
};

TEBRIN_TEST(TestVentanasActivas)
#include "tst_VentanasActivas.moc"
