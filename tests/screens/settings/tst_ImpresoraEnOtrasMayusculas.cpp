// A printer typed in other capitals in a cell of "Impresoras de Comandas" (over a cell that
// reads "Barra"), or the start of its name: the list completes it and takes the printer
// with its own capitals at Return or at a touch on another cell; "Aplicar" stores it, and
// "Salir" asks before dropping it.
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ClicCelda.h"
#include "DialogoModal.h"
#include "PanelPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/ServiciosCarga.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "screens/settings/ConfiguracionImpresoras.h"
#include "screens/settings/DialogConfiguracion.h"

class TestImpresoraEnOtrasMayusculas : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;

    // The printers stored for the area COCINA (primary and backup rows alike).
    static QStringList ImpresorasDeCocina()
    {
        QStringList out;
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT Descripcion FROM XX0100 WHERE Nombre = 'IMPRIME COCINA' ORDER BY Descripcion"));
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0).Value().toString();
        return out;
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        ImpresionCruda::IniciarCaptura({QStringLiteral("Cocina-1"), QStringLiteral("Barra")});
        ServiciosCarga::impresorasInstaladas = [] { return ImpresionCruda::Impresoras(); };
        ServiciosCarga::impresorasArea = nullptr;
        gNombreEstablecimiento = QStringLiteral("Prueba");
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('IMPRIME COCINA', 'Barra', '', 3)"));
    }
    void cleanup()
    {
        cerrarPanel();
        ImpresionCruda::TerminarCaptura();
        ServiciosCarga::impresorasInstaladas = ServiciosCarga::impresorasInstaladasSistema;
        db.reset();
    }

    void escritaEnOtrasMayusculas_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("conEnter");  // Return then "Aplicar", or a touch on another cell then "Salir"
        QTest::newRow("cocina-1, Return, Aplicar") << QStringLiteral("cocina-1") << true;
        QTest::newRow("coc, Return, Aplicar") << QStringLiteral("coc") << true;
        QTest::newRow("cocina-1, otra celda, Salir") << QStringLiteral("cocina-1") << false;
        QTest::newRow("coc, otra celda, Salir") << QStringLiteral("coc") << false;
    }
    void escritaEnOtrasMayusculas()
    {
        QFETCH(QString, tecleado);
        QFETCH(bool, conEnter);
        DialogConfiguracion* p = abrir();
        ConfiguracionImpresoras* i = impresoras(p);
        FlexGrid* g = i->TablaAsignacionImpresoras;
        QComboBox* c = i->cboImpres;
        mostrar(g);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("COCINA"));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("Barra"));

        clicCelda(g, 1, 1);
        QVERIFY(c->isVisible());
        QCOMPARE(c->currentText(), QStringLiteral("Barra"));
        QTest::keyClicks(c->lineEdit(), tecleado);
        if (conEnter) {
            QTest::keyClick(c->lineEdit(), Qt::Key_Return);
        } else {
            clicCelda(g, 1, 0);
        }
        QTRY_VERIFY(!c->isVisible());
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("Cocina-1"));

        if (conEnter) {
            QVERIFY(DialogConfiguracion::Abierto());
            QTest::mouseClick(p->ButtonAplicar->cmdGeneral, Qt::LeftButton);
            QTRY_VERIFY(!DialogConfiguracion::Abierto());
            QCOMPARE(ImpresorasDeCocina(), QStringList{QStringLiteral("Cocina-1")});
            return;
        }
        // "Salir" asks about the printer changed; answered "Sí", nothing is stored.
        auto pregunta = std::make_shared<QString>();
        AlAbrirModal<QMessageBox>([pregunta](QMessageBox* m) {
            *pregunta = m->text();
            for (QAbstractButton* b : m->buttons())
                if (b->text() == QStringLiteral("Sí"))
                    b->click();
        });
        QTest::mouseClick(p->ButtonSalir->cmdGeneral, Qt::LeftButton);
        QTRY_VERIFY(!DialogConfiguracion::Abierto());
        QCOMPARE(*pregunta, QStringLiteral("Hay cambios sin aplicar. ¿Desea salir sin guardarlos?"));
        QCOMPARE(ImpresorasDeCocina(), QStringList{QStringLiteral("Barra")});
    }
};

TEBRIN_TEST(TestImpresoraEnOtrasMayusculas)
#include "tst_ImpresoraEnOtrasMayusculas.moc"
