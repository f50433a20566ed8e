// The guests asked at a free table's first "Grabar": a count typed on a keyboard with a ","
// or a "." is refused by the box (keyboard's Enter and keypad's alike), never read as 15 or
// 125 guests; a whole number on the keypad is what the order stores.

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "DialogoModal.h"
#include "FilasMesas.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/ArregloBotones.h"
#include "foundation/Variables.h"
#include "platform/ui/CajaTexto.h"
#include "data/purchasing/ServiciosCompras.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/dglNumberBox.h"
#include "widgets/controls/xcKeypadMax.h"
#include "screens/tables/FrmPedido.h"

class TestPersonasMesaNueva : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    FrmPedido* f = nullptr;

    QAbstractButton* Boton(const QString& mesa) const
    {
        for (int i : f->BotonesMesa->Indices())
            if (f->BotonesMesa->Item(i)->text() == mesa)
                return f->BotonesMesa->Item(i);
        return nullptr;
    }

    // Table 3, free, touched on the map; one soup on it; then "Grabar", which asks the guests.
    void GrabarMesaNueva()
    {
        f = FrmPedido::instance();
        if (!f->isVisible()) {
            f->resize(1280, 800);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        f->DistribuirPantalla();
        f->Reinicio();
        QAbstractButton* mesa = Boton(QStringLiteral("3"));
        QVERIFY(mesa);
        QCOMPARE(mesa->palette().color(QPalette::Button), QColor(0, 255, 0));
        QTest::mouseClick(mesa, Qt::LeftButton);
        QCOMPARE(f->Mesa, QStringLiteral("3"));
        TipoProducto sopa;
        sopa.CodigoAB = QStringLiteral("101");
        sopa.NombreProducto = QStringLiteral("Sopa");
        sopa.PrecioUnidad = 5000;
        sopa.Categoria = QStringLiteral("PLATOS");
        sopa.Negocio = QStringLiteral("COCINA");
        f->AgregarProducto(sopa);
        f->OpcionTopMenu(QStringLiteral("Grabar"));
    }

    QVariant Personas() const
    {
        return fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '3'")) == 0
                   ? QVariant()
                   : QVariant(db->conn()
                                  .Consultar(QStringLiteral("SELECT Detalle2 FROM COMANDAS WHERE IdMesa = '3' "
                                                            "ORDER BY IdComanda"))
                                  .Fields(0)
                                  .Value()
                                  .toString());
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        ServiciosCompras::RegistrarServiciosCaja();  // the bill reads the till ledger
        FijarFechaTrabajo(QDate(2026, 3, 5));
        gNumeroPersonasComanda = true;
        gImprimirComanda.clear();
        gAsignarVentasAEmpleado = gAsignaVentaMostrador = false;
        gComandaMesaVariable = false;
        fixtura::producto(*db, QStringLiteral("101"), QStringLiteral("Sopa"), 5000);
        ZonaFixture(*db, QStringLiteral("0"), QStringLiteral("Salon"));
        MesaFixture(*db, QStringLiteral("3"), 0, 3000, 300, 1500, 1500);
        EntrarComo(*db, QStringLiteral("ANA"));
    }
    void cleanup()
    {
        if (f)
            f->Reinicio();
        gNumeroPersonasComanda = false;
        gUsuario = clsUsuario();
        db.reset();
    }

    // "1,5" and "12.5" typed on a keyboard, then Enter (the keyboard's, then the keypad's):
    // each is refused with the box's message and the box stays open with nothing stored;
    // then "4" on the keypad and its Enter store 4 guests.
    void personasNoEnterasRechazadas()
    {
        struct Rechazo {
            QString texto;      // the box's text after typing
            bool tecladoEnter;  // Enter of the keyboard, or the keypad's
            QString mensaje = {};
            bool abierta = false;
            int filas = -1;
        };
        QList<Rechazo> casos = {{QStringLiteral("1,5"), true},
                                {QStringLiteral("12,5"), true},
                                {QStringLiteral("1,5"), false},
                                {QStringLiteral("12,5"), false}};
        const QStringList tecleados = {QStringLiteral("1,5"), QStringLiteral("12.5"), QStringLiteral("1,5"),
                                       QStringLiteral("12.5")};
        QStringList enLaCaja;
        int preguntas = 0;
        AlAbrirModal<dglNumberBox>([&](dglNumberBox* d) {
            ++preguntas;
            for (int i = 0; i < casos.size(); ++i) {
                Rechazo& c = casos[i];
                QTest::mouseClick(d->xcKCantidad->cmdBack, Qt::LeftButton);  // "C" empties the box
                QTest::keyClicks(d->txtCantidad, tecleados[i]);
                enLaCaja << d->txtCantidad->text();
                AlAbrirModal<QMessageBox>([&c](QMessageBox* m) {
                    c.mensaje = m->text();
                    m->accept();
                });
                if (c.tecladoEnter)
                    QTest::keyClick(d->txtCantidad, Qt::Key_Return);
                else
                    QTest::mouseClick(d->xcKCantidad->cmdSign, Qt::LeftButton);
                c.abierta = d->isVisible();
                c.filas = fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '3'"));
            }
            xcKeypadMax* k = d->xcKCantidad;
            for (BotonComando* b : {k->cmdBack, k->cmdNum[4], k->cmdSign})
                QTest::mouseClick(b, Qt::LeftButton);
        });
        GrabarMesaNueva();
        QCOMPARE(preguntas, 1);
        for (int i = 0; i < casos.size(); ++i) {
            const Rechazo& c = casos[i];
            const QByteArray donde = (tecleados[i] + (c.tecladoEnter ? " + keyboard Enter" : " + keypad Enter")).toUtf8();
            QVERIFY2(i < enLaCaja.size() && enLaCaja[i] == c.texto, donde.constData());
            QVERIFY2(c.mensaje == QStringLiteral("El numero ingresado no es valido"), donde.constData());
            QVERIFY2(c.abierta, donde.constData());
            QVERIFY2(c.filas == 0, donde.constData());
        }
        QCOMPARE(Personas(), QVariant(QStringLiteral("4")));
    }

    // The box's window closed with a count that is not whole: 1 guest, as for an empty box.
    void cerrarConPersonasNoEnterasDaUna()
    {
        AlAbrirModal<dglNumberBox>([](dglNumberBox* d) {
            QTest::keyClicks(d->txtCantidad, QStringLiteral("1,5"));
            d->close();
        });
        GrabarMesaNueva();
        QCOMPARE(Personas(), QVariant(QStringLiteral("1")));
    }
};

TEBRIN_TEST(TestPersonasMesaNueva)
#include "tst_PersonasMesaNueva.moc"
