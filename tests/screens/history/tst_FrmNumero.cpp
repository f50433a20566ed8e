// The monthly invoice relation driven as a user drives it: year typed, month picked,
// "Facturacion" pressed. Card rows cyan, the summary lines, the tax share of each payment
// from its invoice's own lines, rows of other kinds and months left out, a year that is
// not a whole number refused.

#include <QComboBox>
#include <QtTest>
#include <memory>

#include "Cajas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/history/FrmNumero.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ColorVB.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

void Fila(TestDb& db, const QString& producto, const QString& concepto, double valor, const QString& especie,
          const QString& factura, const QDate& fecha, const QVariant& bimp = {}, double impvr = 0)
{
    db.exec(QStringLiteral("INSERT INTO CONGEN (NombreProducto, concepto, Valor, Especie, idfactura, fecha, idmesa, BImp, ImpVr) "
                           "VALUES (?, ?, ?, ?, ?, ?, '4', ?, ?)"),
            {producto, concepto, valor, especie, factura, fecha, bimp, impvr});
}

QStringList Texto(FlexGridReport* g, int fila)
{
    QStringList l;
    for (int c = 0; c < 7; ++c) l << g->TextMatrix(fila, c);
    return l;
}

quint32 Color(FlexGridReport* g, int fila, int columna)
{
    g->TablaConsulta->setRow(fila);
    g->TablaConsulta->setCol(columna + 1);
    return g->TablaConsulta->CellBackColor();
}

void Facturacion(FrmNumero* f, const QString& ano, int mes)
{
    f->txtAno->setText(ano);
    f->cboMes->setCurrentIndex(mes - 1);
    QTest::mouseClick(f->cmdFacturacion->cmdGeneral, Qt::LeftButton);
}

}  // namespace

class TestFrmNumero : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<Cajas> cajas;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        gNombreEstablecimiento = QStringLiteral("El Fogón");
        gFacturacionDecimales = false;
        FijarFechaTrabajo(QDate(2026, 3, 15));
        cajas = std::make_unique<Cajas>();
    }
    void cleanup()
    {
        FrmNumero::instance()->close();
        cajas.reset();
        db.reset();
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
    }

    // A month paid only by card: every invoice row cyan, an empty "Efectivo" line and a
    // "Total" equal to "Tarjeta"; a payment of 108 over lines of base 100 and tax 8 shows
    // 100 and 8; tips, other months and other spellings stay out.
    void mesSoloTarjeta()
    {
        const QDate marzo(2026, 3, 10);
        Fila(*db, QStringLiteral("SOPA"), QStringLiteral("Ventas"), 108, QStringLiteral("Tarjeta"), QStringLiteral("7"), marzo,
             100, 8);
        Fila(*db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Caja Recibido"), -108, QStringLiteral("Tarjeta"),
             QStringLiteral("7"), marzo);
        Fila(*db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Caja Recibido"), -50, QStringLiteral("Tarjeta"),
             QStringLiteral("8"), marzo);
        Fila(*db, QStringLiteral("Valor recibido propinas"), QStringLiteral("Caja Recibido"), -10, QStringLiteral("Tarjeta"),
             QStringLiteral("7"), marzo);
        Fila(*db, QStringLiteral("valor recibido ventas"), QStringLiteral("Caja Recibido"), -99, QStringLiteral("Tarjeta"),
             QStringLiteral("9"), marzo);
        Fila(*db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Caja Recibido"), -70, QStringLiteral("Efectivo"),
             QStringLiteral("6"), QDate(2026, 2, 28));

        FrmNumero* f = FrmNumero::instance();
        f->show();
        Facturacion(f, QStringLiteral("2026"), 3);
        FlexGridReport* g = f->msgFacturas;
        QCOMPARE(f->windowTitle(), QStringLiteral("Auxiliar   Marzo"));
        QCOMPARE(g->ContadorFilas(), 1 + 2 + 4);
        QCOMPARE(Texto(g, 1), (QStringList{"10/03/2026", "4", "100", "8", "108", "Tarjeta", "7"}));
        QCOMPARE(Texto(g, 2), (QStringList{"10/03/2026", "4", "50", "0", "50", "Tarjeta", "8"}));  // no taxed lines
        for (int fila : {1, 2})
            for (int c = 0; c < 7; ++c) QCOMPARE(Color(g, fila, c), ui::RGB(0, 255, 255));
        QCOMPARE(g->TextMatrix(3, 0), QStringLiteral("Selección"));
        QCOMPARE(Color(g, 3, 4), ui::RGB(255, 255, 0));
        QCOMPARE(Texto(g, 4).mid(0, 5), (QStringList{"Tarjeta", "---->", "150", "8", "158"}));
        QCOMPARE(Texto(g, 5).mid(0, 5), (QStringList{"Efectivo", "--->", "", "", ""}));
        QCOMPARE(Texto(g, 6).mid(2, 3), Texto(g, 4).mid(2, 3));
        QCOMPARE(f->facturaInicial, 7.0);

        // A second load sets the caption anew.
        Facturacion(f, QStringLiteral("2026"), 2);
        QCOMPARE(f->windowTitle(), QStringLiteral("Auxiliar   Febrero"));
        QCOMPARE(Texto(g, 1).mid(4, 2), (QStringList{"70", "Efectivo"}));
        QVERIFY(Color(g, 1, 0) != ui::RGB(0, 255, 255));
        QCOMPARE(g->TextMatrix(4, 4), QStringLiteral("70"));  // "Efectivo" line
    }

    void anoNoValido()
    {
        FrmNumero* f = FrmNumero::instance();
        f->show();
        const int antes = f->msgFacturas->ContadorFilas();
        Facturacion(f, QStringLiteral("20a6"), 3);
        QTRY_COMPARE(cajas->textos, QStringList{QStringLiteral("Año no valido")});
        QCOMPARE(cajas->titulos, QStringList{QStringLiteral("El Fogón")});
        QCOMPARE(f->msgFacturas->ContadorFilas(), antes);
    }
};

TEBRIN_TEST(TestFrmNumero)
#include "tst_FrmNumero.moc"
