// A formulation of a pending order line and a three-line fixed recipe, each saved through
// its screen in a child killed at every writing statement and at random moments:
// afterwards the database holds the save whole (side-item rows and the cleared mark; the
// recipe rows, audit and outbox rows and the product's two costs) or nothing of it.

#include <QtTest>

#include "CajasModales.h"
#include "Choque.h"
#include "FilaUnida.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "screens/inventory/dlgModificarFormulacion.h"
#include "screens/inventory/frmRz.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"

namespace {

const QDate kDia(2026, 3, 14);
const QString kProducto = QStringLiteral("21020004");

void Entorno()
{
    gFechaTrabajo = kDia;
    gFechaTrabajoTexto = kDia.toString(QStringLiteral("dd/MM/yyyy"));
    gUsuario.setNombre(QStringLiteral("COCINERO"));
    gModoFuncionamiento = 3;
}

// 3 of each raw material for the pending line.
void Formular()
{
    Entorno();
    CajasModales cajas;
    cajas.acciones.insert(QStringLiteral("dlgModificarFormulacion"), [](QWidget* w) {
        auto* d = static_cast<dlgModificarFormulacion*>(w);
        for (int r = 1; r < d->msgFormulacion->rows(); ++r)
            d->msgFormulacion->setTextMatrix(r, QStringLiteral("Cantidad"), QStringLiteral("3"));
        d->cmdGrabar->cmdGeneral->click();
    });
    dlgModificarFormulacion d;
    d.CodigoProducto = kProducto;
    d.idcomanda = Uno(QStringLiteral("SELECT MAX(IdComanda) FROM COMANDAS WHERE EstadoServer = 'X'")).toString();
    d.exec();
}

// The recipe of two lines gets a third (0,5 of AGUACATE) and is saved.
void Receta()
{
    Entorno();
    CajasModales cajas;
    frmRz* f = frmRz::instance();
    f->show();
    emit f->txtNombreProducto->SelectOption({kProducto, QStringLiteral("HAMBURGUESA")});
    f->TablaReceta->setRow(f->TablaReceta->Rows() - 1);
    emit f->txtNombreInsumo->SelectOption({QStringLiteral("11020003"), QStringLiteral("AGUACATE")});
    f->txtPivote->setText(QStringLiteral("0,5"));
    QTest::keyClick(f->txtPivote->TextPrincipal, Qt::Key_Return);
    f->bntGrabar->cmdGeneral->click();
    f->hide();
}

TEBRIN_TRABAJO_CHOQUE_PANTALLAS(formulacion, [](const QString&) { Formular(); });
TEBRIN_TRABAJO_CHOQUE_PANTALLAS(receta, [](const QString&) { Receta(); });

// Everything either save writes, as one text.
QString Foto()
{
    // Each row joined as the file writes its values ("600.0"), on either engine.
    QStringList partes;
    for (const char* sql :
         {"SELECT CODINSUMO, CAST(CANTIDAD AS REAL), CAST(COSTO AS REAL) FROM ACOMPANAMIENTOS ORDER BY ID",
          "SELECT IdComanda, COALESCE(EstadoServer, '') FROM COMANDAS WHERE CodigoAB = '21020004'",
          "SELECT IdInsumo, CAST(cantidad AS REAL) FROM RZS WHERE IdProducto = '21020004' AND tipo = 'FIJO' "
          "ORDER BY IdInsumo",
          "SELECT CAST(Costo AS REAL), CAST(CostoEstimado AS REAL) FROM INSUMOS WHERE Codigo = '21020004'",
          "SELECT NombreProducto, Concepto FROM CORRECCIONES ORDER BY NombreProducto",
          "SELECT Tabla, Funcion, Campo1 FROM COMUNICACIONES ORDER BY id"}) {
        partes << FilasUnidas(QString::fromLatin1(sql));
        partes << QStringLiteral("--");
    }
    return partes.join(QLatin1Char('\n'));
}

}  // namespace

class TestFormulacionRecetaChoque : public QObject {
    Q_OBJECT

    QString m_despues;

    void Probar(const QString& trabajo)
    {
        FijarFechaTrabajo(kDia);
        TestDb db;
        fixtura::insumo(db, kProducto, QStringLiteral("HAMBURGUESA"), 1, 0, 0, QStringLiteral("Unidad"),
                        QStringLiteral("Producto Terminado"));
        fixtura::insumo(db, QStringLiteral("11020001"), QStringLiteral("PAPA"), 1, 3);
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("CARNE"), 1, 28);
        fixtura::insumo(db, QStringLiteral("11020003"), QStringLiteral("AGUACATE"), 1, 2500, 1, QStringLiteral("UNIDAD"));
        db.exec(QStringLiteral("UPDATE INSUMOS SET CostoEstimado = Costo + 1"));
        fixtura::linea(db, kProducto, QStringLiteral("11020001"), 200);
        fixtura::linea(db, kProducto, QStringLiteral("11010001"), 150);
        // The product's costs already those of its recipe, as the screen stores them on
        // loading it.
        db.exec(QStringLiteral("UPDATE INSUMOS SET Costo = 4800, CostoEstimado = 5150 WHERE Codigo = ?"), {kProducto});
        db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Hora, Mesero, CodigoAB, "
                               "Estado, Concepto, Ok, EstadoServer) VALUES ('7', 'HAMBURGUESA', -1, 32000, '12:00:00', "
                               "'ANA', ?, 'Pendiente', 'Ventas', '0', 'X')"),
                {kProducto});
        Choque::Fotos fotos(trabajo, Foto);
        fotos.Preparar(db);
        QVERIFY(fotos.Sentencias() > 2);
        m_despues = fotos.Despues();
        QVERIFY(m_despues != fotos.Antes());

        fotos.MatarEn(Choque::Pasos(fotos.Sentencias()));
        QVERIFY(fotos.Vistos().contains(0));
        const qint64 usTodo = fotos.Microsegundos();
        fotos.MatarAlAzar(4, 20000, qMax(qint64(20001), usTodo + usTodo / 4));
        fotos.Reabrir();  // the fixture closes it
    }

private slots:
    void formulacion()
    {
        Probar(QStringLiteral("formulacion"));
        // Both raw materials: PAPA with its recipe quantity (3 x 200), AGUACATE without a
        // recipe line in the product (one unit per unit typed).
        QVERIFY(m_despues.contains(QStringLiteral("11020001|600.0|2400.0")));
        QVERIFY(m_despues.contains(QStringLiteral("11020003|3.0|7503.0")));
    }
    void receta()
    {
        Probar(QStringLiteral("receta"));
        QVERIFY(m_despues.contains(QStringLiteral("6050.0|6400.5")));
    }
};

TEBRIN_TEST(TestFormulacionRecetaChoque)
#include "tst_FormulacionRecetaChoque.moc"
