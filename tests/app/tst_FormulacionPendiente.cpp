// Operating mode 3 as the program is wired: a press on a pending line of the waiter's
// list opens the formulation dialog of that line; 3 typed for a supply of recipe
// quantity 0.5 stores 1.5 at 1.5 x its estimated cost, and the line leaves the list.

#include "CajasModales.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "app/Programa.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "screens/inventory/dlgModificarFormulacion.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "screens/tables/frmPendientesComanda.h"

#include <QtTest>

class TestFormulacionPendiente : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        gModoFuncionamiento = 0;
        frmPendientesComanda::instance()->close();
    }

    void lineaPendienteSeFormula()
    {
        TestDb db;
        RegistrarServiciosPrograma();
        gModoFuncionamiento = 3;
        fixtura::insumo(db, QStringLiteral("21020004"), QStringLiteral("HAMBURGUESA"), 1, 0, 0, QStringLiteral("Unidad"),
                        QStringLiteral("Producto Terminado"));
        fixtura::insumo(db, QStringLiteral("11020003"), QStringLiteral("AGUACATE"), 1, 2500);
        fixtura::insumo(db, QStringLiteral("11020001"), QStringLiteral("PAPA"), 1, 3);
        db.exec(QStringLiteral("UPDATE INSUMOS SET CostoEstimado = 2600 WHERE Codigo = '11020003'"));
        fixtura::linea(db, QStringLiteral("21020004"), QStringLiteral("11020003"), 0.5, QStringLiteral("VARIABLE 1"));
        db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Hora, Mesero, CodigoAB, "
                               "Estado, Concepto, Ok, EstadoServer) VALUES ('7', 'HAMBURGUESA', -1, 32000, '12:00:00', "
                               "'ANA', '21020004', 'Pendiente', 'Ventas', '0', 'X')"));
        const qint64 linea = Cuenta(QStringLiteral("SELECT MAX(IdComanda) FROM COMANDAS"));

        CajasModales cajas;
        QString producto;
        QString id;
        cajas.acciones.insert(QStringLiteral("dlgModificarFormulacion"), [&](QWidget* w) {
            auto* d = static_cast<dlgModificarFormulacion*>(w);
            producto = d->CodigoProducto;
            id = d->idcomanda;
            FlexGridReport* g = d->msgFormulacion;
            int fila = 1;
            while (fila < g->rows() && g->TextMatrix(fila, QStringLiteral("Nombre")) != QLatin1String("AGUACATE"))
                ++fila;
            FlexGrid* t = g->TablaConsulta;
            const QRect celda = t->RectanguloCelda(fila, 4);
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->viewport()->mapFrom(t, celda.center()));
            g->txtPivote->setText(QString());
            QTest::keyClicks(g->txtPivote->TextPrincipal, QStringLiteral("3"));
            QTest::keyClick(g->txtPivote->TextPrincipal, Qt::Key_Return);
            d->cmdGrabar->cmdGeneral->click();
        });

        frmPendientesComanda* f = frmPendientesComanda::instance();
        f->show();
        f->CargarPendientes();
        FlexGrid* g = f->msgListaPendientes;
        QCOMPARE(g->Rows(), 2);
        const QRect celda = g->RectanguloCelda(1, 2);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, celda.center()));

        QCOMPARE(producto, QStringLiteral("21020004"));
        QCOMPARE(id, QString::number(linea));
        QCOMPARE(cajas.textos.last(), QStringLiteral("Datos almacenados correctamente"));
        const QString formulada = QStringLiteral("FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ? AND CODINSUMO = 11020003");
        QCOMPARE(Uno(QStringLiteral("SELECT CANTIDAD ") + formulada, {linea}).toDouble(), 1.5);
        QCOMPARE(Uno(QStringLiteral("SELECT COSTO ") + formulada, {linea}).toDouble(), 3900.0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS")), 1);
        QVERIFY(Uno(QStringLiteral("SELECT EstadoServer FROM COMANDAS WHERE IdComanda = ?"), {linea}).toString().isEmpty());
        // The list was refilled without the line.
        QVERIFY(g->Rows() < 2);
    }
};

TEBRIN_TEST(TestFormulacionPendiente)
#include "tst_FormulacionPendiente.moc"
