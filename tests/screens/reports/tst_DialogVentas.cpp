// The open day's sales state: the card list gathered per invoice whatever the order of
// the rows, the payment-means grid with its hidden, alternating detail rows and the
// toggle of a "Total" row, the products grid, and the print slot.

#include "FilasComandas.h"
#include "CajasModales.h"
#include "ClicCelda.h"
#include "FixturaReportes.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "platform/ui/ColorVB.h"
#include "screens/reports/DialogVentas.h"
#include "screens/reports/ServiciosReportes.h"

using namespace fixtura_reportes;

namespace {

// One payment row of the open day: `clase` "ventas" or "propinas"; Ok is the means' code.
void Pago(TestDb& db, qint32 factura, const QString& clase, const QString& especie, const QString& medio,
          const QString& ok, double valor, const QString& hora, const QString& cajero = QStringLiteral("CAJERO"))
{
    Linea(db, QStringLiteral("4"), -valor,
          {{QStringLiteral("IdFactura"), factura},
           {QStringLiteral("NombreProducto"), QStringLiteral("Valor recibido ") + clase},
           {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")},
           {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
           {QStringLiteral("Especie"), especie},
           {QStringLiteral("Detalle"), medio},
           {QStringLiteral("Ok"), ok},
           {QStringLiteral("Hora"), hora},
           {QStringLiteral("Mesero"), cajero}});
}

void Tarjeta(TestDb& db, qint32 factura, const QString& clase, double valor, const QString& hora)
{
    Pago(db, factura, clase, QStringLiteral("Tarjeta"), QStringLiteral("Tarjeta Credito"), QStringLiteral("1"), valor,
         hora);
}

void Efectivo(TestDb& db, qint32 factura, double valor)
{
    Pago(db, factura, QStringLiteral("ventas"), QStringLiteral("Efectivo"), QStringLiteral("Efectivo"),
         QStringLiteral("0"), valor, QStringLiteral("12:00:00"));
}

QStringList Fila(FlexGrid* g, int r)
{
    QStringList celdas;
    for (int c = 0; c < g->Cols(); ++c)
        celdas << g->TextMatrix(r, c);
    return celdas;
}

DialogVentas* Abrir()
{
    DialogVentas* d = DialogVentas::instance();
    d->Form_Load();
    return d;
}

}  // namespace

class TestDialogVentas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        gFacturacionDecimales = false;
        gNombreEstablecimiento = QStringLiteral("LA CASA");
    }
    void cleanup()
    {
        DialogVentas::instance()->hide();
        ServiciosReportes::ventaDiaria = nullptr;
        m_db.reset();
    }

    // Invoices 31 and 32 interleaved: 31's two card sale rows add up, its card tip joins
    // them, 32 follows; a cash invoice is not listed.
    void tarjetasPorFactura()
    {
        Tarjeta(*m_db, 31, QStringLiteral("ventas"), 20000, QStringLiteral("12:00:00"));
        Tarjeta(*m_db, 32, QStringLiteral("ventas"), 42000, QStringLiteral("12:05:00"));
        Efectivo(*m_db, 33, 9000);
        Tarjeta(*m_db, 31, QStringLiteral("ventas"), 15000, QStringLiteral("12:10:00"));
        DialogVentas* d = Abrir();
        FlexGrid* g = d->MSFlexGrid1;
        QCOMPARE(Fila(g, 0).mid(0, 4), (QStringList{"Factura", "Valor", "hora", "Cajero"}));
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(Fila(g, 1).mid(0, 4), (QStringList{"31", "35.000", "12:10:00", "CAJERO"}));
        QCOMPARE(Fila(g, 2).mid(0, 2), (QStringList{"32", "42.000"}));

        Tarjeta(*m_db, 32, QStringLiteral("propinas"), 4000, QStringLiteral("12:20:00"));
        d->Form_Load();
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("46.000"));
    }

    void sinPagosSoloEncabezados()
    {
        DialogVentas* d = Abrir();
        QCOMPARE(d->MSFlexGrid1->Rows(), 1);
        QCOMPARE(d->FlexMediosdePago->Rows(), 1);
        QCOMPARE(d->FlexMediosdePago->TextMatrix(0, 3), QStringLiteral("Medio"));
        // No sale line: the products grid shows neither headers nor the total.
        QCOMPARE(d->msgProductos->Rows(), 1);
        QCOMPARE(d->msgProductos->TextMatrix(0, 1), QString());
    }

    // Per means its payments hidden (colours alternating across means) and its total; a
    // click on a total shows that means' rows, a second click hides them again.
    void mediosDePago()
    {
        Efectivo(*m_db, 40, 10000);
        Tarjeta(*m_db, 41, QStringLiteral("ventas"), 20000, QStringLiteral("13:00:00"));
        Efectivo(*m_db, 42, 5000);
        DialogVentas* d = Abrir();
        FlexGrid* g = d->FlexMediosdePago;
        QCOMPARE(g->Rows(), 6);
        QCOMPARE(Fila(g, 1), (QStringList{"40", "10.000", "12:00:00", "Efectivo", "CAJERO"}));
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("42"));
        QCOMPARE(Fila(g, 3).mid(0, 4), (QStringList{"Total", "15.000", "******", "Efectivo"}));
        QCOMPARE(g->TextMatrix(4, 0), QStringLiteral("41"));
        QCOMPARE(Fila(g, 5).mid(0, 4), (QStringList{"Total", "20.000", "******", "Tarjeta Credito"}));
        const quint32 colores[3] = {ui::RGB(192, 192, 255), ui::RGB(128, 255, 255), ui::RGB(192, 192, 255)};
        const int detalle[3] = {1, 2, 4};
        for (int i = 0; i < 3; ++i) {
            g->setRow(detalle[i]);
            g->setCol(1);
            QCOMPARE(g->CellBackColor(), colores[i]);
            QCOMPARE(g->RowHeight(detalle[i]), 0);
        }
        QVERIFY(g->RowHeight(3) > 0);

        clicCelda(g, 3, 1);
        QVERIFY(g->RowHeight(1) >= 240);
        QVERIFY(g->RowHeight(2) >= 240);
        QCOMPARE(g->RowHeight(4), 0);  // the other means stays as it was
        clicCelda(g, 2, 1);  // a detail row toggles nothing
        QVERIFY(g->RowHeight(1) > 0);
        clicCelda(g, 3, 1);
        QCOMPARE(g->RowHeight(1), 0);
        QCOMPARE(g->RowHeight(2), 0);
    }

    void productosConTotal()
    {
        m_db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria) VALUES (7, 'SOPA', 'PLATOS')"));
        Linea(*m_db, QStringLiteral("4"), 12000, {{QStringLiteral("NombreProducto"), QStringLiteral("SOPA")},
                                                  {QStringLiteral("CodigoAB"), 7},
                                                  {QStringLiteral("Cantidad"), -2.0}});
        Linea(*m_db, QStringLiteral("4"), -6000, {{QStringLiteral("NombreProducto"), QStringLiteral("SOPA")},
                                                  {QStringLiteral("CodigoAB"), 7},
                                                  {QStringLiteral("Cantidad"), 1.0}});
        FlexGrid* g = Abrir()->msgProductos;
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(Fila(g, 0), (QStringList{"Cant", "Producto", "Valor"}));
        QCOMPARE(Fila(g, 1), (QStringList{"3", "SOPA", vb::FormatCurrency(18000)}));
        QCOMPARE(Fila(g, 2), (QStringList{"", "Total Ventas", vb::FormatCurrency(18000)}));
    }

    // "Imprimir" prints the open day's sales per line and leaves the form open; with no
    // printout behind it, the user is told.
    void imprimir()
    {
        DialogVentas* d = DialogVentas::instance();
        d->show();
        QStringList llamadas;
        ServiciosReportes::ventaDiaria = [&](const QString& a, const QString& b) { llamadas << a + QLatin1Char('|') + b; };
        d->ButtonImprimir->cmdGeneral->click();
        QCOMPARE(llamadas, QStringList{QStringLiteral("|")});
        QVERIFY(d->isVisible());

        ServiciosReportes::ventaDiaria = nullptr;
        CajasModales cajas;
        d->ButtonImprimir->cmdGeneral->click();
        QCOMPARE(cajas.textos, QStringList{QStringLiteral("Opción no disponible")});
    }
};

TEBRIN_TEST(TestDialogVentas)
#include "tst_DialogVentas.moc"
