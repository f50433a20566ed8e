// A message a data class shows while its write's transaction is open does not wait for the
// user: the box is on screen, the write goes on as it went on after the answer, and the
// transaction ends at once (another station writes while the box is still open). A failed
// payment and a catalogue import over codes whose prefix names no category are the cases;
// outside a transaction the box waits for its answer as always. Shown over a dialog run by
// exec(), the box is answered by a click or a Return while the dialog stays open.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "Cajas.h"
#include "ClicReal.h"
#include "DialogoModal.h"
#include "FixturaCatalogo.h"
#include "FixtureComandas.h"
#include "MensajesPrueba.h"
#include "PantallaReal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/catalogue/EdicionProducto.h"
#include "data/orders/DAO_Comandas.h"
#include "data/orders/PagoCuenta.h"
#include "data/purchasing/ServiciosCompras.h"
#include "foundation/MensajesSinEspera.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ado/Connection.h"
#include "platform/ui/MsgBox.h"

namespace {

// The message boxes on screen whose text begins so.
QList<QMessageBox*> Abiertas(const QString& inicio)
{
    QList<QMessageBox*> cajas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<QMessageBox*>(w); c && c->isVisible() && c->text().startsWith(inicio)) cajas << c;
    return cajas;
}

// Closes a box left open as a user does, with its button.
void Cerrar(QMessageBox* caja)
{
    caja->buttons().value(0)->click();
}

// A write of another station, on a connection of its own, while the box is on screen.
void OtraEstacionEscribe(const QString& ruta)
{
    auto otra = ado::Connection::open(ruta);
    QCOMPARE(otra->execute(QStringLiteral("UPDATE COMANDAS SET Hora = '23:00:00' WHERE NombreProducto = "
                                          "'Registro de Control'")),
             qint64(1));
    otra->close();
}

qint64 Numero(const QString& sql, const QVariantList& valores = {})
{
    return Valor(sql, valores).toLongLong();
}

}  // namespace

class TestCajasEnTransaccion : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The seam's own box, as the program shows it.
        Utilidades::EstablecerManejadorMensaje({});
        gNombreEstablecimiento = QStringLiteral("La Terraza");
    }
    void cleanup()
    {
        for (QMessageBox* c : Abiertas(QString())) c->close();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        gNombreEstablecimiento.clear();
    }

    // The seam inside a transaction: one box for a text repeated while it is open, none of
    // them waiting, and the write committed; closed, the same text in the next write shows
    // again at once. Outside a transaction the box waits for its answer.
    void sinEsperaMientrasHayTransaccion()
    {
        TestDb db;
        Cajas modales;  // answers a box that waits where none should, and keeps its text
        const QString texto = QStringLiteral("Revise el producto");
        EnTransaccion(Conexion(), [&] {
            Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Valor = 7 WHERE NombreProducto = 'Registro de Control'"));
            Utilidades::MostrarMensajePlataforma(texto, ui::vbExclamation, QStringLiteral("Productos"));
            Utilidades::MostrarMensajePlataforma(texto, ui::vbExclamation, QStringLiteral("Productos"));
        });
        QCOMPARE(modales.textos, QStringList());
        QCOMPARE(Conexion().connection().transactionDepth(), 0);
        QCOMPARE(Numero(QStringLiteral("SELECT Valor FROM COMANDAS WHERE NombreProducto = 'Registro de Control'")), 7);
        QList<QMessageBox*> cajas = Abiertas(texto);
        QCOMPARE(cajas.size(), 1);
        QCOMPARE(cajas.first()->windowTitle(), QStringLiteral("Productos"));
        QCOMPARE(cajas.first()->windowModality(), Qt::NonModal);
        QCOMPARE(cajas.first()->icon(), QMessageBox::Warning);
        Cerrar(cajas.first());
        QTRY_VERIFY(Abiertas(texto).isEmpty());

        EnTransaccion(Conexion(), [&] {
            Utilidades::MostrarMensajePlataforma(texto, ui::vbExclamation, QStringLiteral("Productos"));
        });
        cajas = Abiertas(texto);
        QCOMPARE(cajas.size(), 1);
        Cerrar(cajas.first());

        Utilidades::MostrarMensajePlataforma(QStringLiteral("Fuera de la transaccion"), ui::vbOKOnly);
        QCOMPARE(modales.textos, QStringList{QStringLiteral("Fuera de la transaccion")});
    }

    // A dialog run by exec() is open (the product dialog, whose save can report a code with no
    // category inside the catalogue write): a message shown inside a transaction then is on
    // screen once the transaction has ended, and is answered at once by a user's click on its
    // "Aceptar" (the next one by a Return), the dialog still open under it. One left open
    // when the dialog closes and goes stays on screen until its own "Aceptar".
    void sobreUnDialogoModal()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TEBRIN_CON_CLICS_REALES();
        TestDb db;
        QWidget principal;
        principal.setWindowTitle(QStringLiteral("Catalogo"));
        principal.resize(900, 650);
        QVERIFY(PantallaReal::AlFrente(&principal));
        auto dialogo = std::make_unique<QDialog>(&principal);
        dialogo->setWindowTitle(QStringLiteral("Producto"));
        dialogo->resize(600, 450);
        const QString codificacion = QStringLiteral("Error en la codificacion del producto");
        const QString revise = QStringLiteral("Revise el producto");
        const QString abierta = QStringLiteral("Revise la categoria");
        const QString control = QStringLiteral("SELECT Valor FROM COMANDAS WHERE NombreProducto = 'Registro de Control'");
        const qint64 antes = Numero(control);
        const auto enLaEscritura = [](const QString& texto) {
            EnTransaccion(Conexion(), [&] {
                Conexion().Ejecutar(
                    QStringLiteral("UPDATE COMANDAS SET Valor = Valor + 1 WHERE NombreProducto = 'Registro de Control'"));
                Utilidades::MostrarMensajePlataforma(texto, ui::vbOKOnly, QStringLiteral("La Terraza"));
            });
            return Conexion().connection().transactionDepth();
        };
        const auto enPantalla = [](const QString& texto) {
            QMessageBox* caja = nullptr;
            if (!QTest::qWaitFor([&] {
                    caja = Abiertas(texto).value(0);
                    return caja && caja->windowHandle() && caja->windowHandle()->isExposed();
                }, 5000))
                return static_cast<QMessageBox*>(nullptr);
            QTest::qWait(200);  // settled where a click finds it: placed, and laid out again once active
            return caja;
        };
        const auto cerradaPor = [](const QString& texto, const std::function<bool()>& accion) {
            return accion() && QTest::qWaitFor([&] { return Abiertas(texto).isEmpty(); }, 3000);
        };
        int profundidad = -1;
        bool porClic = false;
        bool porTecla = false;
        bool dialogoAbierto = false;
        bool dialogoActivo = false;
        AlAbrirModal<QDialog>([&](QDialog* d) {
            dialogoActivo = QTest::qWaitForWindowActive(d, 5000);
            profundidad = enLaEscritura(codificacion);
            QMessageBox* caja = enPantalla(codificacion);
            porClic = caja && cerradaPor(codificacion, [&] { return ClicReal::Clic(caja->buttons().value(0)); });
            enLaEscritura(revise);
            caja = enPantalla(revise);
            porTecla = caja && QTest::qWaitForWindowActive(caja, 3000) &&
                       cerradaPor(revise, [] { return ClicReal::Tecla(QStringLiteral("Return")); });
            dialogoAbierto = d->isVisible();
            enLaEscritura(abierta);
            enPantalla(abierta);
            d->accept();
        });
        dialogo->exec();
        dialogo.reset();
        QVERIFY(dialogoActivo);
        QCOMPARE(profundidad, 0);
        QVERIFY(porClic);
        QVERIFY(porTecla);
        QVERIFY(dialogoAbierto);
        QTest::qWait(300);  // the dialog is gone already: a moment for anything that would close the box
        QMessageBox* queda = Abiertas(abierta).value(0);
        QVERIFY(queda);
        QVERIFY(cerradaPor(abierta, [&] { return ClicReal::Clic(queda->buttons().value(0)); }));
        QVERIFY(Abiertas(QString()).isEmpty());
        QCOMPARE(Numero(control), antes + 3);  // every write stored
    }

    // A payment whose settlement fails (the amounts do not cover the bill): the alert is on
    // screen while the payment has already ended, rolled back whole; another station writes
    // with the alert still open; nothing of the payment is stored.
    void pagoFallidoNoEsperaDentroDelPago()
    {
        TestDb db;
        ServiciosCompras::RegistrarServiciosCaja();
        gRegimen = QStringLiteral("Simplificado");
        gServicio = 0;
        gFacturacionDecimales = false;
        Conexion().Ejecutar(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria) VALUES "
                                           "('101', 'Sopa', 'COCINA')"));
        LineaFixture l;
        l.valor = 38000;
        InsertarLinea(l);
        qint32 n = 0;
        QString mesa = l.mesa;
        const TipoFactura f = DAO_Comandas().getDatosFactura(n, mesa, 0);
        const QString control = QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE NombreProducto = 'Registro de Control'");
        const qint64 factura = Numero(control);

        Cajas modales;  // answers a box that waits where none should, and keeps its text
        PagoCuenta pago;
        pago.Cargar(f, f.valorCuenta, 0);
        pago.AgregarPago(QStringLiteral("Efectivo"), 0, 37500);
        PagoCuenta::Cuenta cuenta;
        cuenta.idMesa = l.mesa;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cancelacion de la cuenta 7: ")));
        QCOMPARE(pago.Registrar(cuenta), 0);
        QCOMPARE(modales.textos, QStringList());
        QCOMPARE(Conexion().connection().transactionDepth(), 0);
        const QList<QMessageBox*> cajas =
            Abiertas(QStringLiteral("Hubo un error en el procedimiento de cancelación de la cuenta... Es necesario "
                                    "volver a cancelarla\r\nPor pagar = 38000 - Pagado 37500"));
        QCOMPARE(cajas.size(), 1);
        QCOMPARE(cajas.first()->windowTitle(), QStringLiteral("La Terraza"));
        OtraEstacionEscribe(db.ruta());

        QCOMPARE(Numero(control), factura);
        QCOMPARE(Numero(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '7' AND Estado = 'Pendiente'")), 1);
        QCOMPARE(Numero(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Concepto = 'Caja Recibido'")), 0);
        QCOMPARE(Numero(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        Cerrar(cajas.first());
        gRegimen.clear();
    }

    // A price list whose rows are products under a class code with no category: the import
    // warns once while its rows go on, every price is stored, and the import's transaction
    // ended with the warning still on screen.
    void codificacionNoEsperaEnLaImportacion()
    {
        TestDb db;
        gLongitudPrefijoInv = 4;
        gDigitosSubCategoriaInv = 4;
        gRegimen = QStringLiteral("Simplificado");
        const QStringList codigos{QStringLiteral("31010001"), QStringLiteral("31010002")};
        for (const QString& codigo : codigos) {
            fixtura::insumo(db, codigo, QStringLiteral("CALDO ") + codigo, 1, 0, 0, QStringLiteral("Unidad"),
                            QStringLiteral("Producto Terminado"));
            fixtura::producto(db, codigo, QStringLiteral("CALDO ") + codigo, 500);
        }
        ado::Recordset rs = ado::Recordset::New();
        for (const QString& c : EdicionProducto::kCabecerasImportacion) rs.AppendField(c, ado::adVarWChar, 255);
        rs.Open();
        for (int i = 0; i < codigos.size(); ++i) {
            rs.AddNew();
            rs.Fields(0).setValue(codigos[i]);
            rs.Fields(1).setValue(QStringLiteral("CALDO ") + codigos[i]);
            rs.Fields(2).setValue(QString::number(1200 + 100 * i));
            rs.Fields(3).setValue(QStringLiteral("PLATOS"));
            rs.Fields(4).setValue(QStringLiteral("COCINA"));
            rs.Update();
        }
        rs.MoveFirst();

        Cajas modales;  // answers a box that waits where none should, and keeps its text
        QCOMPARE(EdicionProducto().ImportarListaPrecios(rs), 2);
        QCOMPARE(modales.textos, QStringList());
        QCOMPARE(Conexion().connection().transactionDepth(), 0);
        const QList<QMessageBox*> cajas = Abiertas(QStringLiteral("Error en la codificacion del producto"));
        QCOMPARE(cajas.size(), 1);
        OtraEstacionEscribe(db.ruta());
        QCOMPARE(Numero(QStringLiteral("SELECT PrecioUnidad FROM PRODUCTOS WHERE CodigoAB = ?"), {codigos[0]}), 1200);
        QCOMPARE(Numero(QStringLiteral("SELECT PrecioUnidad FROM PRODUCTOS WHERE CodigoAB = ?"), {codigos[1]}), 1300);
        Cerrar(cajas.first());
        gRegimen.clear();
        gLongitudPrefijoInv = 0;
        gDigitosSubCategoriaInv = 0;
    }
};

TEBRIN_TEST(TestCajasEnTransaccion)
#include "tst_CajasEnTransaccion.moc"
