// The transfer screen: the movements of each state with the recipe rows of items of no
// count group, one accept standing or falling whole, refused quantities, and deleting
// from the day's list with and without the right.

#include "CajasModales.h"
#include "ClicCelda.h"
#include "FixturaCatalogo.h"
#include "TeclasPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "screens/inventory/FrmMInventarios.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/Sesion.h"
#include "data/session/clsAccesoUsuario.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

namespace {

struct Mov {
    QString codigo, concepto, detalle, unidad;
    double cantidad;
    double item;
};

QList<Mov> Movimientos()
{
    QList<Mov> l;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Codigo, Concepto, Detalle, Unidad, Cantidad, Item FROM movinvhoy ORDER BY ID"));
    for (; !rs.Eof(); rs.MoveNext())
        l << Mov{rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString(), rs.Fields(3).toString(),
                 rs.Fields(4).toDouble(), rs.Fields(5).toDouble()};
    return l;
}

void Perfil(const QString& acceso)
{
    auto perfil = std::make_shared<clsAccesoUsuario>();
    perfil->setFunciones(DAO_Accesos().getListaFunciones(acceso));
    gUsuario.setAcceso(perfil);
}

}  // namespace

class TestFrmMInventarios : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<CajasModales> cajas;
    FrmMInventarios* f = nullptr;

    // Chooses the state, picks the item, types the quantity and the detail and accepts.
    void registrar(int estado, const QString& codigo, const QString& cantidad, const QString& detalle = QStringLiteral("x"))
    {
        QTest::mouseClick(f->optTraslado[estado], Qt::LeftButton);
        QCOMPARE(f->Estado(), f->optTraslado[estado]->text());
        const QString nombre = Uno(QStringLiteral("SELECT Nombre FROM INSUMOS WHERE Codigo = ?"), {codigo}).toString();
        emit f->txtNombreInsumo->SelectOption({codigo, nombre, QStringLiteral("False"), QString(), QString(), QString()});
        QTest::keyClicks(f->txtCantidad->TextPrincipal, cantidad);
        if (!detalle.isEmpty())
            QTest::keyClicks(f->TxtDetalle, detalle);
        QVERIFY(f->cmdAceptar->isVisible());
        QTest::mouseClick(f->cmdAceptar->cmdGeneral, Qt::LeftButton);
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(QDate(2026, 12, 12));
        db = std::make_unique<TestDb>();
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("MARTA"));
        cajas = std::make_unique<CajasModales>();
        // A product of no count group with a recipe, a supply of no group without one, a
        // supply of group 1, a box of 12 inside its parent.
        fixtura::insumo(*db, QStringLiteral("21030001"), QStringLiteral("TRES LECHES"), 1, 0, 0, QStringLiteral("Unidad"),
                        QStringLiteral("Producto Terminado"));
        fixtura::insumo(*db, QStringLiteral("11030001"), QStringLiteral("LECHE"), 1, 0, 1, QStringLiteral("CC"));
        fixtura::insumo(*db, QStringLiteral("11030002"), QStringLiteral("HUEVO"), 1, 0, 1, QStringLiteral("UNIDAD"));
        fixtura::linea(*db, QStringLiteral("21030001"), QStringLiteral("11030001"), 0.2);
        fixtura::linea(*db, QStringLiteral("21030001"), QStringLiteral("11030002"), 1.5);
        fixtura::insumo(*db, QStringLiteral("11050001"), QStringLiteral("SERVILLETA"), 1, 0, 0, QStringLiteral("UNIDAD"));
        fixtura::insumo(*db, QStringLiteral("11060001"), QStringLiteral("CAJA GASEOSA"), 1, 0, 1, QStringLiteral("CAJA"));
        fixtura::insumo(*db, QStringLiteral("11060002"), QStringLiteral("GASEOSA X12"), 12, 0, 1, QStringLiteral("PAQUETE"),
                        QStringLiteral("Materia Prima"), QStringLiteral("11060001"));
        f = FrmMInventarios::instance();
        f->show();
    }
    void cleanup()
    {
        f->hide();
        cajas.reset();
        gUsuario = clsUsuario();
        db.reset();
    }

    void antesDeElegirEstadoNoSeBusca()
    {
        QVERIFY(!f->Frame->isEnabled());
        QTest::mouseClick(f->optTraslado[1], Qt::LeftButton);
        QVERIFY(f->Frame->isEnabled());
    }

    // Receiving a product of no group books its recipe's consumption; sending a supply of
    // no group without a recipe books the supply once, not a second time as "Produccion".
    void recibidoYEnviadoDeGrupoCero()
    {
        registrar(2, QStringLiteral("21030001"), QStringLiteral("2"));
        // The accept leaves no state chosen and nothing to type into.
        for (QRadioButton* o : f->optTraslado)
            QVERIFY2(!o->isChecked(), qPrintable(o->text()));
        QVERIFY(!f->Frame->isEnabled());
        registrar(1, QStringLiteral("11050001"), QStringLiteral("5"));
        const QList<Mov> m = Movimientos();
        QCOMPARE(m.size(), 4);
        QCOMPARE(m[0].concepto, QStringLiteral("Inventario Recibido POS"));
        QCOMPARE(m[0].cantidad, 2.0);
        QCOMPARE(m[1].codigo, QStringLiteral("11030001"));
        QCOMPARE(m[1].concepto, QStringLiteral("Produccion"));
        QCOMPARE(m[1].cantidad, -0.4);
        QCOMPARE(m[1].detalle, QStringLiteral("Produccion de TRES LECHES"));
        QCOMPARE(m[2].codigo, QStringLiteral("11030002"));
        QCOMPARE(m[2].cantidad, -3.0);
        QCOMPARE(m[3].codigo, QStringLiteral("11050001"));
        QCOMPARE(m[3].concepto, QStringLiteral("Inventario Enviado POS"));
        QCOMPARE(m[3].cantidad, -5.0);
        // Each accept ends idle: no state, the list shows the day's movements newest first.
        QVERIFY(f->Estado().isEmpty());
        QCOMPARE(f->ListaMov->Rows(), 5);
        QCOMPARE(f->ListaMov->TextMatrix(1, 3), QStringLiteral("Inventario Enviado POS"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 8")), 4);
    }

    void deBajaPorReceta()
    {
        registrar(3, QStringLiteral("21030001"), QStringLiteral("2"), QStringLiteral("vencido"));
        const QList<Mov> m = Movimientos();
        QCOMPARE(m.size(), 3);
        for (const Mov& x : m) {
            QCOMPARE(x.concepto, QStringLiteral("De Baja"));
            QCOMPARE(x.item, 3.0);
            QCOMPARE(x.unidad, QStringLiteral("Unidad"));
        }
        QCOMPARE(m[0].cantidad, -0.4);
        QCOMPARE(m[0].detalle, QStringLiteral("De Baja TRES LECHES vencido"));
        QCOMPARE(m[1].cantidad, -3.0);
        QCOMPARE(m[2].codigo, QStringLiteral("21030001"));
        QCOMPARE(m[2].cantidad, -2.0);
        QCOMPARE(m[2].detalle, QStringLiteral("vencido"));
    }

    // Opening 2 boxes of 12: the parent gains 24 first, then the box loses 2; the detail
    // is filled in at the pick and shows the accept at once.
    void abiertoConPadre()
    {
        QTest::mouseClick(f->optTraslado[0], Qt::LeftButton);
        emit f->txtNombreInsumo->SelectOption({QStringLiteral("11060002"), QStringLiteral("GASEOSA X12")});
        QCOMPARE(f->TxtDetalle->text(), QStringLiteral("Abierto para CAJA GASEOSA"));
        QVERIFY(f->cmdAceptar->isVisible());
        QTest::keyClicks(f->txtCantidad->TextPrincipal, QStringLiteral("2"));
        QTest::mouseClick(f->cmdAceptar->cmdGeneral, Qt::LeftButton);
        const QList<Mov> m = Movimientos();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0].codigo, QStringLiteral("11060001"));
        QCOMPARE(m[0].cantidad, 24.0);
        QCOMPARE(m[0].detalle, QStringLiteral("Abierto de GASEOSA X12"));
        QCOMPARE(m[1].cantidad, -2.0);
        QCOMPARE(cajas->textos.last(), QStringLiteral("Registro de movimiento correcto"));
    }

    // A failing recipe row takes the whole accept with it; the screen says whose it was.
    void unaFallaNoDejaNada()
    {
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON movinvhoy WHEN NEW.Codigo = '11030002' "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        registrar(2, QStringLiteral("21030001"), QStringLiteral("2"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Error en el registro de TRES LECHES")});
        QCOMPARE(cajas->titulos, QStringList{QStringLiteral("Error")});

        // An opening that fails keeps its entry for another try.
        cajas->limpiar();
        QTest::mouseClick(f->optTraslado[0], Qt::LeftButton);
        emit f->txtNombreInsumo->SelectOption({QStringLiteral("11030002"), QStringLiteral("HUEVO")});
        QTest::keyClicks(f->txtCantidad->TextPrincipal, QStringLiteral("1"));
        QTest::keyClicks(f->TxtDetalle, QStringLiteral("y"));
        QTest::mouseClick(f->cmdAceptar->cmdGeneral, Qt::LeftButton);
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Hay un error en los datos ingresados")});
        QCOMPARE(f->Estado(), QStringLiteral("Abierto"));
        QCOMPARE(f->txtCantidad->Text(), QStringLiteral("1"));
    }

    void cantidadesRechazadas_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::newRow("vacia") << QString();
        QTest::newRow("coma sola") << QStringLiteral(",");
    }
    void cantidadesRechazadas()
    {
        QFETCH(QString, cantidad);
        QTest::mouseClick(f->optTraslado[1], Qt::LeftButton);
        emit f->txtNombreInsumo->SelectOption({QStringLiteral("11030001"), QStringLiteral("LECHE")});
        f->txtCantidad->setText(cantidad);
        QTest::keyClicks(f->TxtDetalle, QStringLiteral("x"));
        QTest::mouseClick(f->cmdAceptar->cmdGeneral, Qt::LeftButton);
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Escriba Solamente Numeros")});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), 0);
    }

    // A quantity corrected on the keypad that a touch on the box opens: "1,5" written by its
    // keys, then "2,5" over it the same way, reads 2,5 with no "Escriba Solamente Numeros"
    // (the screen's key handler reads the text the keys typed so far, as from a keyboard),
    // and the accept books 2,5. Typed on the till's keyboard into the keypad, a quantity ends
    // as the same keys typed straight into the box: a "." is the box's "," and a second ","
    // is refused with the message, which empties the box.
    void cantidadCorregidaEnElTecladoNumerico_data()
    {
        QTest::addColumn<QString>("como");  // "teclas", "teclado numerico" or "caja"
        QTest::addColumn<QStringList>("escritos");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("teclas, corregida") << "teclas" << QStringList{"1,5", "2,5"} << "2,5" << 2.5 << QStringList();
        const QStringList sinNumeros{QStringLiteral("Escriba Solamente Numeros")};
        for (const char* como : {"teclado numerico", "caja"}) {
            QTest::addRow("teclado en %s, 50.000", como)
                << como << QStringList{"50.000"} << "50,000" << 50.0 << QStringList();
            QTest::addRow("teclado en %s, 1.234,5", como)
                << como << QStringList{"1.234,5"} << "5" << 5.0 << sinNumeros;
            QTest::addRow("teclado en %s, 12,5", como)
                << como << QStringList{"12,5"} << "12,5" << 12.5 << QStringList();
        }
    }
    void cantidadCorregidaEnElTecladoNumerico()
    {
        QFETCH(QString, como);
        QFETCH(QStringList, escritos);
        QFETCH(QString, queda);
        QFETCH(double, cantidad);
        QFETCH(QStringList, mensajes);
        QTest::mouseClick(f->optTraslado[2], Qt::LeftButton);
        emit f->txtNombreInsumo->SelectOption({QStringLiteral("11030001"), QStringLiteral("LECHE")});
        for (const QString& escrito : escritos) {
            if (como == QLatin1String("caja")) {
                f->txtCantidad->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(f->txtCantidad->TextPrincipal, escrito);
                continue;
            }
            bool abierto = false;
            cajas->acciones.insert(QStringLiteral("ClaveTactil"), [&abierto, como, escrito](QWidget* w) {
                abierto = true;
                auto* clave = static_cast<ClaveTactil*>(w);
                if (como == QLatin1String("teclas")) {
                    TeclearEnClave(clave, escrito, false);
                    return;
                }
                QTest::keyClicks(clave->txtClave, escrito);
                QTest::mouseClick(clave->teclado->cmdSign, Qt::LeftButton);
            });
            QTest::mouseClick(f->txtCantidad->TextPrincipal, Qt::LeftButton);
            QTRY_VERIFY(abierto);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            cajas->acciones.remove(QStringLiteral("ClaveTactil"));
        }
        QCOMPARE(f->txtCantidad->Text(), queda);
        QCOMPARE(cajas->textos, mensajes);
        QTest::keyClicks(f->TxtDetalle, QStringLiteral("x"));
        QTest::mouseClick(f->cmdAceptar->cmdGeneral, Qt::LeftButton);
        const QList<Mov> m = Movimientos();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].concepto, QStringLiteral("Inventario Recibido POS"));
        QCOMPARE(m[0].cantidad, cantidad);
    }

    void letraEnLaCantidad()
    {
        QTest::mouseClick(f->optTraslado[1], Qt::LeftButton);
        emit f->txtNombreInsumo->SelectOption({QStringLiteral("11030001"), QStringLiteral("LECHE")});
        QTest::keyClicks(f->txtCantidad->TextPrincipal, QStringLiteral("3,"));
        QTest::keyClicks(f->txtCantidad->TextPrincipal, QStringLiteral(","));
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Escriba Solamente Numeros")});
        QVERIFY(f->txtCantidad->Text().isEmpty());
    }

    void eliminarSegunDerecho()
    {
        registrar(1, QStringLiteral("11030001"), QStringLiteral("1"));
        registrar(1, QStringLiteral("11030002"), QStringLiteral("1"));
        cajas->limpiar();
        Perfil(QStringLiteral("MESERO"));
        dobleClicCelda(f->ListaMov, 1, 2);
        QVERIFY(cajas->textos.isEmpty());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), 2);

        Perfil(QStringLiteral("MAESTRO"));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        dobleClicCelda(f->ListaMov, 1, 2);
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("¿Esta seguro que desea eliminar el registro?")});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), 1);
        QCOMPARE(Uno(QStringLiteral("SELECT Codigo FROM movinvhoy")).toString(), QStringLiteral("11030001"));
        QCOMPARE(f->ListaMov->Rows(), 2);

        // An empty list has nothing to delete: no question.
        db->exec(QStringLiteral("DELETE FROM movinvhoy"));
        f->CargarHistorial();
        cajas->limpiar();
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        dobleClicCelda(f->ListaMov, 0, 2);
        QVERIFY(cajas->textos.isEmpty());
    }

    void listaDeCienMovimientos()
    {
        for (int i = 0; i < 150; ++i)
            db->exec(QStringLiteral("INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Fecha, Cantidad) "
                                    "VALUES ('11030001', 'LECHE', 'Abierto', '2026-12-12', ?)"),
                     {i});
        f->CargarHistorial();
        QCOMPARE(f->ListaMov->Rows(), 100);
        QCOMPARE(f->ListaMov->TextMatrix(1, 4), QStringLiteral("149"));
    }
};

TEBRIN_TEST(TestFrmMInventarios)
#include "tst_FrmMInventarios.moc"
