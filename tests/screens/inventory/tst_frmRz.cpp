// The recipe editor: loading a product's fixed recipe (its stored costs follow the recipe
// as read), the supply and quantity editors (the product itself or a supply of another
// line refused, 0,5 and Enter on the last line appending an entry line, a middle line
// moving down), a deletion followed by "Guardar" storing the costs of the lines kept, and
// the export of every recipe row.

#include "CajasModales.h"
#include "FixturaCatalogo.h"
#include "FilaUnida.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "screens/inventory/frmRz.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/vb/VB.h"
#include "platform/workbook/Escritorio.h"
#include "widgets/reportgrid/modExcel.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>
#include <memory>

namespace {

const QString kBandeja = QStringLiteral("21020001");
const QString kCarne = QStringLiteral("11010001");
const QString kHuevo = QStringLiteral("11030002");
const QString kAguacate = QStringLiteral("11020003");

void Clic(FlexGrid* g, int fila, int columna)
{
    const QRect celda = g->RectanguloCelda(fila, columna);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, celda.center()));
}

// The product's stored costs, "Costo|CostoEstimado".
QString Costos(const QString& codigo)
{
    const QString sql = QStringLiteral("SELECT %1 FROM INSUMOS WHERE Codigo = ?");
    return QString::number(Uno(sql.arg(QStringLiteral("Costo")), {codigo}).toDouble()) + QLatin1Char('|') +
           QString::number(Uno(sql.arg(QStringLiteral("CostoEstimado")), {codigo}).toDouble());
}

QString Receta(const QString& producto)
{
    QStringList insumos = FilasUnidas(QStringLiteral("SELECT IdInsumo, CAST(cantidad AS REAL) FROM RZS "
                                                     "WHERE IdProducto = ? AND tipo = 'FIJO' ORDER BY IdInsumo"),
                                      {producto});
    for (QString& insumo : insumos) insumo.replace(QLatin1Char('|'), QLatin1Char(':'));
    return insumos.join(QLatin1Char(' '));
}

void Teclear(frmRz* f, const QString& texto)
{
    f->txtPivote->setText(QString());
    QTest::keyClicks(f->txtPivote->TextPrincipal, texto);
    QTest::keyClick(f->txtPivote->TextPrincipal, Qt::Key_Return);
}

}  // namespace

class TestfrmRz : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<CajasModales> cajas;
    frmRz* f = nullptr;
    QStringList abiertos;

private slots:
    void init()
    {
        FijarFechaTrabajo(QDate(2026, 12, 12));
        db = std::make_unique<TestDb>();
        gNombreEstablecimiento = QStringLiteral("LA CASA");
        fixtura::insumo(*db, kBandeja, QStringLiteral("BANDEJA"), 1, 0, 0, QStringLiteral("Unidad"),
                        QStringLiteral("Producto Terminado"));
        fixtura::insumo(*db, kCarne, QStringLiteral("CARNE"), 1, 28);
        fixtura::insumo(*db, kHuevo, QStringLiteral("HUEVO"), 1, 450, 1, QStringLiteral("UNIDAD"));
        fixtura::insumo(*db, kAguacate, QStringLiteral("AGUACATE"), 1, 2500, 1, QStringLiteral("  "));
        db->exec(QStringLiteral("UPDATE INSUMOS SET CostoEstimado = Costo + 2"));
        fixtura::linea(*db, kBandeja, kCarne, 150);
        fixtura::linea(*db, kBandeja, kHuevo, 1, QStringLiteral("FIJO"), QStringLiteral("UNIDAD"));
        // A side-item group line: neither shown nor touched.
        fixtura::linea(*db, kBandeja, kAguacate, 0.5, QStringLiteral("VARIABLE 1"));
        cajas = std::make_unique<CajasModales>();
        abiertos.clear();
        Escritorio::EstablecerAbridor([this](const QString& ruta) { abiertos << ruta; return true; });
        f = frmRz::instance();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(!f->TablaReceta->isVisible());
        emit f->txtNombreProducto->SelectOption({kBandeja, QStringLiteral("BANDEJA")});
    }
    void cleanup()
    {
        Escritorio::EstablecerAbridor({});
        f->close();
        cajas.reset();
        db.reset();
        gNombreEstablecimiento.clear();
    }

    // The recipe as read, and its costs stored as the product's at once.
    void cargaLaReceta()
    {
        FlexGrid* g = f->TablaReceta;
        QVERIFY(g->isVisible());
        QVERIFY(f->bntGrabar->isVisible());
        QCOMPARE(f->Lbl1->text(), QStringLiteral("BANDEJA"));
        QCOMPARE(f->LabelMedida->text(), QStringLiteral("Medida: 1 Unidad"));
        QCOMPARE(g->Rows(), 4);  // two lines and the entry line
        QCOMPARE(g->TextMatrix(0, 4), QStringLiteral("Costo Calculado"));
        const int carne = g->TextMatrix(1, 0) == kCarne ? 1 : 2;
        QCOMPARE(g->TextMatrix(carne, 1), QStringLiteral("CARNE"));
        QCOMPARE(g->TextMatrix(carne, 4), vb::FormatCurrency(150 * 28));
        QCOMPARE(g->TextMatrix(carne, 5), vb::FormatCurrency(150 * 30));
        QVERIFY(g->TextMatrix(3, 0).isEmpty());
        QCOMPARE(f->lblTotalReceta->text(), vb::FormatCurrency(4200 + 450));
        QCOMPARE(f->lblTotalCostoEstimado->text(), vb::FormatCurrency(4500 + 452));
        QCOMPARE(Costos(kBandeja), QStringLiteral("4650|4952"));
    }

    void editoresDeInsumoYCantidad()
    {
        FlexGrid* g = f->TablaReceta;
        // The product itself, and the supply of another line, on the entry line.
        g->setRow(3);
        emit f->txtNombreInsumo->SelectOption({kBandeja, QStringLiteral("BANDEJA")});
        g->setRow(3);
        emit f->txtNombreInsumo->SelectOption({kHuevo, QStringLiteral("HUEVO")});
        QCOMPARE(cajas->textos, (QStringList{"El insumo ya fue registrado", "El insumo ya fue registrado"}));
        QCOMPARE(cajas->titulos.first(), QStringLiteral("LA CASA"));
        QVERIFY(g->TextMatrix(3, 0).isEmpty());
        // The supply a line already holds, chosen again on that line, is accepted.
        const int huevo = g->TextMatrix(1, 0) == kHuevo ? 1 : 2;
        g->setRow(huevo);
        emit f->txtNombreInsumo->SelectOption({kHuevo, QStringLiteral("HUEVO")});
        QCOMPARE(cajas->textos.size(), 2);
        QVERIFY(f->txtPivote->isVisible());
        Teclear(f, QStringLiteral("2"));
        QCOMPARE(g->Row(), huevo + 1);  // a middle line moves down, nothing appended
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->TextMatrix(huevo, 4), vb::FormatCurrency(900));

        // A new supply on the entry line: code, name, unit ("Unidad" for a blank one).
        g->setRow(3);
        emit f->txtNombreInsumo->SelectOption({kAguacate, QStringLiteral("AGUACATE")});
        QCOMPARE(g->TextMatrix(3, 0), kAguacate);
        QCOMPARE(g->TextMatrix(3, 1), QStringLiteral("AGUACATE"));
        QCOMPARE(g->TextMatrix(3, 3), QStringLiteral("Unidad"));
        QVERIFY(f->txtPivote->isVisible());
        QVERIFY(!f->bntGrabar->isVisible());
        // A zero is refused and the box stays open; 0.5 typed is 0,5.
        Teclear(f, QStringLiteral("0"));
        QVERIFY(f->txtPivote->isVisible());
        Teclear(f, QStringLiteral("0.5"));
        QCOMPARE(g->TextMatrix(3, 2), QStringLiteral("0,5"));
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(4, 2), QStringLiteral("0"));
        QCOMPARE(g->TextMatrix(4, 5), QStringLiteral("0"));
        QVERIFY(g->TextMatrix(4, 1).isEmpty());
        QCOMPARE(g->Row(), 4);
        QCOMPARE(g->Col(), 0);
        QCOMPARE(g->TextMatrix(3, 4), vb::FormatCurrency(1250));
        QVERIFY(f->bntGrabar->isVisible());
        QCOMPARE(f->lblTotalReceta->text(), vb::FormatCurrency(4200 + 900 + 1250));
        // Lines typed but not saved change no stored cost.
        QCOMPARE(Costos(kBandeja), QStringLiteral("4650|4952"));

        f->bntGrabar->cmdGeneral->click();
        QCOMPARE(Receta(kBandeja), QStringLiteral("11010001:150.0 11020003:0.5 11030002:2.0"));
        QCOMPARE(Costos(kBandeja), QStringLiteral("6350|6655"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE tipo = 'VARIABLE 1'")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE Concepto = 'Modificacion Receta BANDEJA'")), 3);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 3")), 4);  // E and three A
        // Back to the state without product.
        QVERIFY(!g->isVisible());
        QCOMPARE(f->Lbl1->text(), QStringLiteral("<==   Registre el Nombre del Producto"));
        QVERIFY(f->txtNombreProducto->Text().isEmpty());
    }

    // A deletion leaves the totals shown as they were; "Guardar" stores the kept line's
    // costs, not those totals.
    void eliminarYGuardar()
    {
        FlexGrid* g = f->TablaReceta;
        const int huevo = g->TextMatrix(1, 0) == kHuevo ? 1 : 2;
        Clic(g, huevo, 6);
        QCOMPARE(cajas->textos.size(), 1);
        QVERIFY(cajas->textos.first().startsWith(QStringLiteral("Esta seguro de Borrar este registro?\r\n") + kHuevo));
        QCOMPARE(cajas->titulos.first(), QStringLiteral("Eliminar Registro"));
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(f->lblTotalReceta->text(), vb::FormatCurrency(4650));
        f->bntGrabar->cmdGeneral->click();
        QCOMPARE(Receta(kBandeja), QStringLiteral("11010001:150.0"));
        QCOMPARE(Costos(kBandeja), QStringLiteral("4200|4500"));
        QCOMPARE(f->lblTotalReceta->text(), vb::FormatCurrency(4200));
    }

    // Every line removed: the save leaves the product without a fixed recipe, costing 0.
    void sinLineasBorraLaReceta()
    {
        FlexGrid* g = f->TablaReceta;
        Clic(g, 1, 6);
        Clic(g, 1, 6);
        QCOMPARE(g->Rows(), 2);
        f->bntGrabar->cmdGeneral->click();
        QVERIFY(Receta(kBandeja).isEmpty());
        QCOMPARE(Costos(kBandeja), QStringLiteral("0|0"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 3 AND Funcion = 'E'")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 3 AND Funcion = 'A'")), 0);
    }

    void exportarTodas()
    {
        const QString ruta = db->carpeta() + QStringLiteral("/recetas.xls");
        cajas->acciones.insert(QStringLiteral("QFileDialog"), [ruta](QWidget* w) {
            auto* d = static_cast<QFileDialog*>(w);
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(ruta);
            QMetaObject::invokeMethod(d, "accept");
        });
        f->BtnExportar->cmdGeneral->click();
        QCOMPARE(abiertos, QStringList{ruta + QLatin1Char('x')});
        QString leida = ruta + QLatin1Char('x');
        Recordset rs = modExcel::ImportarProductosExcel(leida, nullptr);
        QCOMPARE(rs.RecordCount(), 3);  // every row, of every kind
        QVERIFY(!f->pgrExportacionExcel->isVisible());

        // A cancelled dialog exports nothing.
        cajas->acciones.insert(QStringLiteral("QFileDialog"), [](QWidget* w) { static_cast<QFileDialog*>(w)->reject(); });
        f->BtnExportar->cmdGeneral->click();
        QCOMPARE(abiertos.size(), 1);
    }
};

TEBRIN_TEST(TestfrmRz)
#include "tst_frmRz.moc"
