// The month's sales per product: value, tax and value without tax per product (the tax
// and base of its sale lines), the totals row, zero-value rows left out, the refusal of a
// bad year, and the workbook named from the month list in the data folder.

#include "FixturaReportes.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "platform/workbook/Escritorio.h"
#include "screens/reports/DialogRventas.h"

#include <QComboBox>
#include <QFileInfo>

using namespace fixtura_reportes;

namespace {

QStringList Fila(FlexGrid* g, int r)
{
    QStringList l;
    for (int c = 0; c < g->Cols(); ++c) l << g->TextMatrix(r, c);
    return l;
}

}  // namespace

class TestDialogRventas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        gNombreEstablecimiento = QStringLiteral("LA CASA");
    }
    void cleanup()
    {
        delete DialogRventas::instance();
        m_db.reset();
    }

    void resumenDelMes()
    {
        const QDate d(2026, 3, 4);
        m_db->exec(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, SubTotal, Fecha) VALUES "
                                  "('Ventas', 'SOPA', 3, 32400, 32400, ?), ('Ventas', 'SOPA', -1, -10800, -10800, ?), "
                                  "('Ventas', 'TINTO', 2, 0, 0, ?), ('Ventas', 'JUGO', 1, 5000, 5000, ?), "
                                  "('Ventas', 'JUGO', 1, 5000, 5000, ?)"),
                   {d, d, d, d, QDate(2026, 4, 1)});
        m_db->exec(QStringLiteral("INSERT INTO CONGEN (concepto, NombreProducto, fecha, Valor, BImp, ImpVr) VALUES "
                                  "('Ventas', 'SOPA', ?, 32400, 30000, 2400), ('Ventas', 'SOPA', ?, -10800, -10000, -800)"),
                   {d, d});
        DialogRventas* f = DialogRventas::instance();
        // At opening: the business month, which has no sales: headers and zero totals.
        QCOMPARE(f->ComboMes->currentIndex(), 11);
        QCOMPARE(f->TablaVentas->Rows(), 1);
        QCOMPARE(Fila(f->TablaVentas, 0), (QStringList{"Nombre Producto", "Cantidad", "Valor", "Impuesto", "Valor sin\r\n   Iva"}));
        QCOMPARE(Fila(f->TablaTotales, 0), (QStringList{"TOTALES", "", "$ 0,00", "$ 0,00", "$ 0,00"}));

        f->ComboMes->setCurrentIndex(2);
        f->TextAno->setText(QStringLiteral("2026"));
        QTest::mouseClick(f->CommandButton1->cmdGeneral, Qt::LeftButton);
        QCOMPARE(f->TablaVentas->Rows(), 3);
        QCOMPARE(Fila(f->TablaVentas, 1), (QStringList{"JUGO", "1", "$ 5.000,00", "$ 0,00", "$ 0,00"}));
        QCOMPARE(Fila(f->TablaVentas, 2), (QStringList{"SOPA", "2", "$ 21.600,00", "$ 1.600,00", "$ 20.000,00"}));
        QCOMPARE(Fila(f->TablaTotales, 0), (QStringList{"TOTALES", "", "$ 26.600,00", "$ 1.600,00", "$ 20.000,00"}));
        QCOMPARE(f->TablaVentas->ColWidth(0), 2500);
        QCOMPARE(f->TablaTotales->ColWidth(4), 1500);

        Mensajes m;
        f->TextAno->setText(QStringLiteral(","));
        QTest::mouseClick(f->CommandButton1->cmdGeneral, Qt::LeftButton);
        QCOMPARE(m.lista, QStringList{QStringLiteral("LA CASA|Año no valido")});
        QCOMPARE(f->TablaVentas->Rows(), 3);

        // The workbook: "Ventas" and the month name, in the data folder; then opened.
        QStringList abiertos;
        const auto anterior = Escritorio::EstablecerAbridor([&](const QString& r) { abiertos << r; return true; });
        QTest::mouseClick(f->CommandButton2->cmdGeneral, Qt::LeftButton);
        Escritorio::EstablecerAbridor(anterior);
        const QString ruta = Utilidades::RutaAplicacion() + QStringLiteral("/VentasMarzo.xlsx");
        QCOMPARE(abiertos, QStringList{ruta});
        QVERIFY(QFileInfo::exists(ruta));
        QCOMPARE(m.lista.last(), QStringLiteral("Proceso completo|Datos totalmente exportados"));
    }
};

TEBRIN_TEST(TestDialogRventas)
#include "tst_DialogRventas.moc"
