// The count screen: loading a group with its row colours, the count editor's keys, the
// save (typed counts, the full-count rule, the balances queued, the sheet offered) and
// the assignment of supplies to count groups.

#include "CajasModales.h"
#include "ClicCelda.h"
#include "FixturaCatalogo.h"
#include "TeclasPrueba.h"
#include "data/catalogue/DAO_Productos.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Variables.h"
#include "screens/inventory/FrmIInv.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/ColorVB.h"
#include "data/session/Sesion.h"

#include <QComboBox>
#include <QtTest>
#include <memory>

namespace {

const QDate kHoy(2026, 12, 12);

// The back colour of a row, leaving the current cell where it was.
quint32 Color(FlexGrid* g, int r)
{
    const int fila = g->Row(), col = g->Col();
    g->setRow(r);
    g->setCol(2);
    const quint32 c = g->CellBackColor();
    g->setRow(fila);
    g->setCol(col);
    return c;
}

int Fila(FlexGrid* g, const QString& nombre)
{
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 1) == nombre)
            return r;
    return -1;
}

}  // namespace

class TestFrmIInv : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<CajasModales> cajas;
    FrmIInv* f = nullptr;

    void insumo(const QString& codigo, const QString& nombre, const QDate& ultimo, int grupo = 1,
                const QString& padre = QString())
    {
        fixtura::insumo(*db, codigo, nombre, 1, 0, grupo, QStringLiteral("GRAMOS"), QStringLiteral("Materia Prima"),
                        padre.isEmpty() ? QVariant() : QVariant(padre));
        db->exec(QStringLiteral("UPDATE INSUMOS SET UInvF = ?, UInvC = 5 WHERE Codigo = ?"), {ultimo, codigo});
    }
    void verGrupo(int indice)
    {
        f->cmbCategorias->setCurrentIndex(indice);
        QTest::mouseClick(f->ButtonFiltro->cmdGeneral, Qt::LeftButton);
    }

private slots:
    // As the program does when it starts: a touch that brings a grid's editor under the
    // finger opens its keys.
    void initTestCase() { TecladoEnPantalla::InstalarEnPrograma(); }

    void init()
    {
        FijarFechaTrabajo(kHoy);
        db = std::make_unique<TestDb>();
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("MARTA"));
        gNombreEstablecimiento = QStringLiteral("La Terraza");
        cajas = std::make_unique<CajasModales>();
        // Group keys with a gap: BAR is group 3.
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Inventario1', 'COCINA'), "
                                "('Inventario3', 'BAR')"));
        f = FrmIInv::instance();
    }
    void cleanup()
    {
        f->hide();
        cajas.reset();
        gRegistroCompletoInventario = false;
        gNombreEstablecimiento.clear();
        DAO_Comunicaciones::fuentes() = {};
        db.reset();
    }

    void sinGrupoNoCarga()
    {
        f->show();
        QCOMPARE(f->cmbCategorias->currentText(), QStringLiteral("Seleccione uno"));
        QVERIFY(!f->ButtonGrabar->isVisible());
        QTest::mouseClick(f->ButtonFiltro->cmdGeneral, Qt::LeftButton);
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Seleccione una categoria de invantario")});
        QCOMPARE(cajas->titulos, QStringList{QStringLiteral("Error de datos")});
        QVERIFY(!f->ButtonGrabar->isVisible());
    }

    // Counted yesterday: red with its date in "Fecha"; a count 31 days old yellow, 30 white.
    void cargaConColores()
    {
        insumo(QStringLiteral("11000001"), QStringLiteral("AYER"), kHoy.addDays(-1));
        insumo(QStringLiteral("11000002"), QStringLiteral("TREINTA Y UNO"), kHoy.addDays(-31));
        insumo(QStringLiteral("11000003"), QStringLiteral("TREINTA"), kHoy.addDays(-30));
        insumo(QStringLiteral("11000004"), QStringLiteral("DEL BAR"), kHoy.addDays(-1), 3);
        f->show();
        verGrupo(0);
        FlexGrid* g = f->mshTablaRegistro;
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->FixedCols(), 2);
        QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("Ultimo\r\nRegistro"));
        QCOMPARE(g->TextMatrix(0, 4), QStringLiteral("Registro\r\nInventario"));
        const int ayer = Fila(g, QStringLiteral("AYER"));
        QCOMPARE(g->TextMatrix(ayer, 5), QStringLiteral("11/12/2026"));
        QCOMPARE(Color(g, ayer), ui::RGB(255, 128, 128));
        QCOMPARE(Color(g, Fila(g, QStringLiteral("TREINTA Y UNO"))), ui::RGB(255, 255, 0));
        QVERIFY(Color(g, Fila(g, QStringLiteral("TREINTA"))) != ui::RGB(255, 255, 0));
        QVERIFY(g->TextMatrix(Fila(g, QStringLiteral("TREINTA")), 5).isEmpty());
        QVERIFY(f->ButtonGrabar->isVisible());
    }

    // Enter with a quantity stores it (a point typed as the comma), dates the row and moves
    // on; Down with an empty editor skips the rows of a parent ending in "0000"; on the last
    // row the editor goes away.
    void teclasDelEditor()
    {
        insumo(QStringLiteral("11000001"), QStringLiteral("A"), kHoy.addDays(-3));
        insumo(QStringLiteral("11000002"), QStringLiteral("B"), kHoy.addDays(-3), 1, QStringLiteral("11000000"));
        insumo(QStringLiteral("11000003"), QStringLiteral("C"), kHoy.addDays(-3));
        f->show();
        verGrupo(0);
        FlexGrid* g = f->mshTablaRegistro;
        g->setRow(1);
        g->setCol(6);
        g->setSort(flexSortGenericAscending);
        clicCelda(g, 1, 4);
        QVERIFY(f->txtPivote->isVisible());
        QTest::keyClicks(f->txtPivote, QStringLiteral("2.5x"));
        QCOMPARE(f->txtPivote->text(), QStringLiteral("2,5"));
        QTest::keyClick(f->txtPivote, Qt::Key_Return);
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("2,5"));
        QCOMPARE(g->TextMatrix(1, 5), QStringLiteral("11/12/2026"));
        QCOMPARE(Color(g, 1), ui::RGB(255, 128, 128));
        QCOMPARE(g->Row(), 2);
        QVERIFY(f->txtPivote->text().isEmpty());
        // Back up and down again with an empty editor: row 2 ("11000000") is skipped.
        QTest::keyClick(f->txtPivote, Qt::Key_Up);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(f->txtPivote->text(), QStringLiteral("2,5"));  // the cell's count, all selected
        QTest::keyClick(f->txtPivote, Qt::Key_Backspace);
        QTest::keyClick(f->txtPivote, Qt::Key_Down);
        QCOMPARE(g->Row(), 3);
        QTest::keyClick(f->txtPivote, Qt::Key_Down);
        QVERIFY(!f->txtPivote->isVisible());
    }

    // A touch on a row's count cell opens the keypad at once, naming the supply; its keys
    // and "Enter" store the count and move on as Return does. A touch elsewhere on a row
    // only puts the editor there; the keypad left by Escape changes nothing, and a
    // keyboard then types into the editor as before.
    void unToqueAbreElTeclado()
    {
        insumo(QStringLiteral("11000001"), QStringLiteral("A"), kHoy.addDays(-3));
        insumo(QStringLiteral("11000002"), QStringLiteral("B"), kHoy.addDays(-3));
        insumo(QStringLiteral("11000003"), QStringLiteral("C"), kHoy.addDays(-3));
        f->show();
        verGrupo(0);
        FlexGrid* g = f->mshTablaRegistro;
        const int a = Fila(g, QStringLiteral("A")), c = Fila(g, QStringLiteral("C"));
        QStringList preguntas;
        QList<std::pair<QString, bool>> teclear{{QStringLiteral("3,5"), false}, {QStringLiteral("9"), true}};
        cajas->acciones.insert(QStringLiteral("ClaveTactil"), [&](QWidget* w) {
            auto* clave = static_cast<ClaveTactil*>(w);
            preguntas << clave->lblPregunta->text();
            const auto [texto, escape] = teclear.isEmpty() ? std::pair{QString(), true} : teclear.takeFirst();
            TeclearEnClave(clave, texto, escape);
        });

        clicCelda(g, a, 4);
        QTRY_COMPARE(g->TextMatrix(a, 4), QStringLiteral("3,5"));
        QCOMPARE(preguntas, QStringList{QStringLiteral("A")});
        QCOMPARE(g->TextMatrix(a, 5), QStringLiteral("11/12/2026"));
        QCOMPARE(g->Row(), a + 1);
        QVERIFY(f->txtPivote->isVisible());

        clicCelda(g, c, 2);
        QTest::qWait(100);
        QCOMPARE(preguntas.size(), 1);
        QCOMPARE(g->Row(), c);
        QVERIFY(f->txtPivote->isVisible());

        clicCelda(g, c, 4);
        QTRY_COMPARE(preguntas.size(), 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(g->TextMatrix(c, 4).isEmpty());
        QCOMPARE(g->Row(), c);
        QVERIFY(f->txtPivote->isVisible());
        QTest::keyClicks(f->txtPivote, QStringLiteral("4"));
        QTest::keyClick(f->txtPivote, Qt::Key_Return);
        QCOMPARE(g->TextMatrix(c, 4), QStringLiteral("4"));
    }

    // The save: a typed count, a lone comma (neither counted nor zeroed), a row counted
    // yesterday (kept) and a blank row (counted 0 with "Registro Completo Inventario").
    void grabarConRegistroCompleto()
    {
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gRegistroCompletoInventario = true;
        insumo(QStringLiteral("11000001"), QStringLiteral("CONTADO"), kHoy.addDays(-3));
        insumo(QStringLiteral("11000002"), QStringLiteral("COMA"), kHoy.addDays(-3));
        insumo(QStringLiteral("11000003"), QStringLiteral("DE AYER"), kHoy.addDays(-1));
        insumo(QStringLiteral("11000004"), QStringLiteral("EN BLANCO"), kHoy.addDays(-3));
        DAO_Productos::RegistrarFuentesListas();  // the program's source of the balances for the server
        f->show();
        verGrupo(0);
        FlexGrid* g = f->mshTablaRegistro;
        g->setTextMatrix(Fila(g, QStringLiteral("CONTADO")), 4, QStringLiteral("7,5"));
        g->setTextMatrix(Fila(g, QStringLiteral("COMA")), 4, QStringLiteral(","));
        g->setTextMatrix(Fila(g, QStringLiteral("COMA")), 5, QStringLiteral("11/12/2026"));
        QTest::mouseClick(f->ButtonGrabar->cmdGeneral, Qt::LeftButton);

        auto conteo = [](const QString& codigo) {
            return Uno(QStringLiteral("SELECT Cantidad FROM movinv WHERE Codigo = ? AND Concepto = 'Registro Inventario'"),
                       {codigo});
        };
        QCOMPARE(conteo(QStringLiteral("11000001")).toDouble(), 7.5);
        QVERIFY(!conteo(QStringLiteral("11000002")).isValid());
        QVERIFY(!conteo(QStringLiteral("11000003")).isValid());
        QCOMPARE(conteo(QStringLiteral("11000004")).toDouble(), 0.0);
        // A supply that is its own parent is counted once more at the end: one count row.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinv WHERE Codigo = '11000001' AND "
                                       "Concepto = 'Registro Inventario'")),
                 1);
        // Every supply's balance queued for the server after the counts: code 19, function
        // "A", the new counts as balances dated the count day, the kept ones as they were.
        Recordset saldos = Conexion().Consultar(QStringLiteral(
            "SELECT Servicio, Funcion, Destino, Enviado, Campo1, Campo6, Campo7 FROM COMUNICACIONES "
            "WHERE Tabla = 19 ORDER BY Campo1"));
        QStringList filas;
        for (; !saldos.Eof(); saldos.MoveNext()) {
            QCOMPARE(saldos.Fields(0).Value().toInt(), 2);
            QCOMPARE(saldos.Fields(1).toString(), QStringLiteral("A"));
            QCOMPARE(saldos.Fields(2).toString(), QStringLiteral("000000000000000"));
            QVERIFY(!saldos.Fields(3).Value().toBool());
            filas << QStringList{saldos.Fields(4).toString(), saldos.Fields(5).toString(), saldos.Fields(6).toString()}
                         .join(QLatin1Char('|'));
        }
        QCOMPARE(filas, (QStringList{QStringLiteral("11000001|7.5|2026-12-11"), QStringLiteral("11000002|0|2026-12-09"),
                                     QStringLiteral("11000003|5|2026-12-11"), QStringLiteral("11000004|0|2026-12-11")}));
        QCOMPARE(cajas->textos.last(),
                 QStringLiteral("El Registro de Inventario ha Finalizado \r\n ¿Desea Imprimir el Registro?"));
        QCOMPARE(cajas->titulos.last(), QStringLiteral("Registro de Inventario"));
        // Answered Yes: the count sheet of COCINA printed; the screen closed.
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QVERIFY(!docs.isEmpty());
        QVERIFY(docs[0].textos().contains(QStringLiteral("COCINA")));
        QVERIFY(!f->isVisible());
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gImprimirFacturaEn.clear();
    }

    // "NINGUNO" stores 0; the BAR column stores BAR's number 3, and BAR's count lists it.
    void asignarGrupo()
    {
        insumo(QStringLiteral("11000001"), QStringLiteral("HIELO"), kHoy.addDays(-3), 1);
        f->show();
        QTest::mouseClick(f->ButtonConfiguracion->cmdGeneral, Qt::LeftButton);
        FlexGrid* g = f->mshTablaAsignacionLista;
        QVERIFY(g->isVisible());
        QVERIFY(!f->ButtonImprimir->isVisible());
        QCOMPARE(g->TextMatrix(0, 2), QStringLiteral("NINGUNO"));
        QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("COCINA"));
        QCOMPARE(g->TextMatrix(0, 4), QStringLiteral("BAR"));
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("XXX"));

        clicCelda(g, 1, 1);  // the name: nothing changes
        QCOMPARE(Cuenta(QStringLiteral("SELECT Inventario FROM INSUMOS WHERE Codigo = '11000001'")), 1);
        clicCelda(g, 1, 2);
        QCOMPARE(Cuenta(QStringLiteral("SELECT Inventario FROM INSUMOS WHERE Codigo = '11000001'")), 0);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("XXX"));
        QVERIFY(g->TextMatrix(1, 3).isEmpty());
        clicCelda(g, 1, 4);
        QCOMPARE(Cuenta(QStringLiteral("SELECT Inventario FROM INSUMOS WHERE Codigo = '11000001'")), 3);
        QCOMPARE(g->TextMatrix(1, g->Cols() - 1), QStringLiteral("4"));

        verGrupo(1);
        QVERIFY(!g->isVisible());
        QCOMPARE(f->mshTablaRegistro->Rows(), 2);
        QCOMPARE(f->mshTablaRegistro->TextMatrix(1, 1), QStringLiteral("HIELO"));
    }
};

TEBRIN_TEST(TestFrmIInv)
#include "tst_FrmIInv.moc"
