// The formulation of a pending order line: the quantities of the full list written
// (rows hidden by the filter too) with the pending mark cleared; a quantity that is no
// number or a "No" at the question writing nothing and keeping the dialog open; a product
// with nothing to list told and not shown.

#include "CajasModales.h"
#include "FixturaCatalogo.h"
#include "FilaUnida.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "screens/inventory/dlgModificarFormulacion.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

const QString kHamburguesa = QStringLiteral("21020004");
const QString kPapa = QStringLiteral("11020001");
const QString kAguacate = QStringLiteral("11020003");

// The grid row (from 1) whose "Nombre" is the name.
int Fila(FlexGridReport* g, const QString& nombre)
{
    for (int r = 1; r < g->rows(); ++r)
        if (g->TextMatrix(r, QStringLiteral("Nombre")) == nombre)
            return r;
    return -1;
}

// Types the quantity into the row's "Cantidad" cell through the grid's edit box.
void Cantidad(FlexGridReport* g, const QString& nombre, const QString& texto)
{
    FlexGrid* t = g->TablaConsulta;
    const int r = Fila(g, nombre);
    QVERIFY(r > 0);
    const QRect celda = t->RectanguloCelda(r, 4);  // the row key is grid column 0
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->viewport()->mapFrom(t, celda.center()));
    QVERIFY(g->txtPivote->isVisible());
    g->txtPivote->setText(QString());
    QTest::keyClicks(g->txtPivote->TextPrincipal, texto);
    QTest::keyClick(g->txtPivote->TextPrincipal, Qt::Key_Return);
}

}  // namespace

class TestdlgModificarFormulacion : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<CajasModales> cajas;
    qint64 linea = 0;

    QString Marca()
    {
        return Uno(QStringLiteral("SELECT EstadoServer FROM COMANDAS WHERE IdComanda = ?"), {linea}).toString();
    }

    // Opens the dialog on the pending line and runs `pasos` on it while it is shown.
    int Abrir(std::function<void(dlgModificarFormulacion*)> pasos)
    {
        cajas->acciones.insert(QStringLiteral("dlgModificarFormulacion"), [pasos](QWidget* w) {
            auto* d = static_cast<dlgModificarFormulacion*>(w);
            pasos(d);
            if (d->isVisible())
                d->cmdCerrar->cmdGeneral->click();
        });
        dlgModificarFormulacion d;
        d.CodigoProducto = kHamburguesa;
        d.idcomanda = QString::number(linea);
        return d.exec();
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(QDate(2026, 12, 12));
        db = std::make_unique<TestDb>();
        gModoFuncionamiento = 3;
        gNombreEstablecimiento = QStringLiteral("LA CASA");
        fixtura::insumo(*db, kHamburguesa, QStringLiteral("HAMBURGUESA"), 1, 0, 0, QStringLiteral("Unidad"),
                        QStringLiteral("Producto Terminado"));
        fixtura::insumo(*db, kPapa, QStringLiteral("PAPA"), 1, 3);
        fixtura::insumo(*db, kAguacate, QStringLiteral("AGUACATE"), 1, 2500, 1, QStringLiteral("UNIDAD"));
        db->exec(QStringLiteral("UPDATE INSUMOS SET CostoEstimado = Costo * 2, Empaque = 'BOLSA'"));
        fixtura::linea(*db, kHamburguesa, kPapa, 200, QStringLiteral("VARIABLE 1"));
        fixtura::linea(*db, kHamburguesa, kAguacate, 0.5, QStringLiteral("VARIABLE 1"));
        db->exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Hora, Mesero, CodigoAB, "
                                "Estado, Concepto, Ok, EstadoServer) VALUES ('7', 'HAMBURGUESA', -1, 32000, '12:00:00', "
                                "'ANA', ?, 'Pendiente', 'Ventas', '0', 'X')"),
                {kHamburguesa});
        linea = Cuenta(QStringLiteral("SELECT MAX(IdComanda) FROM COMANDAS"));
        cajas = std::make_unique<CajasModales>();
    }
    void cleanup()
    {
        cajas.reset();
        db.reset();
        gModoFuncionamiento = 0;
        gNombreEstablecimiento.clear();
    }

    // A row the filter hides is written too; rows left at 0 are not.
    void filasOcultasTambienSeGraban()
    {
        const int r = Abrir([](dlgModificarFormulacion* d) {
            FlexGridReport* g = d->msgFormulacion;
            QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("Cantidad"));
            QCOMPARE(g->rows(), 3);  // every raw material
            QCOMPARE(g->TextMatrix(Fila(g, QStringLiteral("AGUACATE")), QStringLiteral("Referencia")), QStringLiteral("BOLSA"));
            QCOMPARE(g->TextMatrix(Fila(g, QStringLiteral("AGUACATE")), QStringLiteral("Costo")), QStringLiteral("5000"));
            Cantidad(g, QStringLiteral("AGUACATE"), QStringLiteral("3.5"));
            QCOMPARE(g->TextMatrix(Fila(g, QStringLiteral("AGUACATE")), QStringLiteral("Cantidad")), QStringLiteral("3,5"));
            g->Filtrar(QStringLiteral("PAPA"), QStringLiteral("Nombre"));
            QCOMPARE(g->rows(), 2);
            d->cmdGrabar->cmdGeneral->click();
        });
        QCOMPARE(r, int(QDialog::Accepted));
        QCOMPARE(cajas->textos, (QStringList{"Esta seguro que desea hacer el registro", "Datos almacenados correctamente"}));
        QCOMPARE(cajas->titulos.last(), QStringLiteral("LA CASA"));
        QCOMPARE(FilaUnida(QStringLiteral("SELECT CODINSUMO, CAST(CANTIDAD AS REAL), CAST(COSTO AS REAL) FROM ACOMPANAMIENTOS "
                                          "WHERE IDCOMANDA = ?"),
                           {linea}),
                 QStringLiteral("11020003|1.75|8750.0"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 10 AND Funcion = 'A'")), 1);
        QVERIFY(Marca().isEmpty());
    }

    // A quantity that is no number, then "No" at the question: nothing written, the
    // dialog open with what was typed.
    void nadaSeEscribeSinNumeroOSinConfirmar()
    {
        QString tecleado;
        Abrir([this, &tecleado](dlgModificarFormulacion* d) {
            FlexGridReport* g = d->msgFormulacion;
            Cantidad(g, QStringLiteral("PAPA"), QStringLiteral("2"));
            Cantidad(g, QStringLiteral("AGUACATE"), QStringLiteral(",,"));
            d->cmdGrabar->cmdGeneral->click();
            QCOMPARE(cajas->textos, QStringList{"Escriba Solamente Numeros"});
            QVERIFY(d->isVisible());

            Cantidad(g, QStringLiteral("AGUACATE"), QStringLiteral("1"));
            cajas->acciones.insert(QStringLiteral("QMessageBox"), [this](QWidget* w) {
                auto* caja = static_cast<QMessageBox*>(w);
                cajas->textos << caja->text();
                for (QAbstractButton* b : caja->buttons())
                    if (b->text() == QLatin1String("No"))
                        b->click();
            });
            d->cmdGrabar->cmdGeneral->click();
            QVERIFY(d->isVisible());
            tecleado = g->TextMatrix(Fila(g, QStringLiteral("PAPA")), QStringLiteral("Cantidad"));
        });
        QCOMPARE(cajas->textos, (QStringList{"Escriba Solamente Numeros", "Esta seguro que desea hacer el registro"}));
        QCOMPARE(tecleado, QStringLiteral("2"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS")), 0);
        QCOMPARE(Marca(), QStringLiteral("X"));
    }

    // Outside operating mode 3 only the product's side-item lines are listed; a product
    // without any is told and the dialog is not shown.
    void productoSinLineas()
    {
        gModoFuncionamiento = 0;
        bool mostrado = false;
        cajas->acciones.insert(QStringLiteral("dlgModificarFormulacion"), [&mostrado](QWidget* w) {
            mostrado = true;
            static_cast<QDialog*>(w)->reject();
        });
        dlgModificarFormulacion d;
        d.CodigoProducto = kPapa;
        d.idcomanda = QString::number(linea);
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QVERIFY(!mostrado);
        QCOMPARE(cajas->textos, QStringList{"El producto no registra modificaciones para la formulacion"});
        QCOMPARE(Marca(), QStringLiteral("X"));
    }
};

TEBRIN_TEST(TestdlgModificarFormulacion)
#include "tst_dlgModificarFormulacion.moc"
