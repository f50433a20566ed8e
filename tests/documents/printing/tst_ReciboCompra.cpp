// The purchase documents read through the capture backend: the receipt's lines (the code
// line, names cut after 18 characters, quantity and value columns), its total and foot,
// no page without lines; the voucher of one till-ledger row.

#include <QtTest>

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/workbook/WorkbookReader.h"
#include "documents/printing/FacturaExcel.h"
#include "documents/printing/imprimir.h"
#include "data/session/Sesion.h"

namespace {

// Lines of the first captured document with their padding intact, because the receipt test
// compares column positions.
QStringList Lineas()
{
    return ImpresionCruda::DocumentosCapturados().value(0).textos();
}

}  // namespace

// The receipt and the workbook get their lines from replaceable functions, which the tests fill
// with fixed lists; the till voucher reads a row inserted into the database. The supplier
// registered in init gives the first two their customer data.
class TestReciboCompra : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Id that the database gave the supplier in init; it changes hands with each new database and
    // is passed to the printing calls rather than written as a number.
    qint32 m_proveedor = 0;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gFechaTrabajoTexto = QStringLiteral("15/03/2026");
        gFacturacionDecimales = false;
        gUsuario.setNombre(QStringLiteral("Ana Ruiz"));
        TipoTercero t;
        t.Nombre = QStringLiteral("DISTRIBUIDORA SUR");
        t.IdDocumento = QStringLiteral("900100");
        // Needs the database opened at the top of init, since it stores the supplier there.
        m_proveedor = DAO_Terceros().RegistrarTercero(t);
    }
    void cleanup()
    {
        // These functions are static and outlive the test. The one set by the receipt test holds a
        // reference to a local string, so it must be gone before any later call could use it.
        imprimir::lineasReciboCompra = nullptr;
        modExcel::lineasFacturaCompra = nullptr;
        gRegimen.clear();
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gUsuario.setNombre(QString());
        gFechaTrabajoTexto.clear();
        db.reset();
    }

    void recibo()
    {
        QString pedido;
        // Two lines on both sides of the limit. The first has 18 letters and code "0", so it takes
        // one printed line without a code. The second has 19 letters and code 1001, so it takes
        // three: the code, the first 18 letters, and the remaining "S" with the quantity and
        // value.
        imprimir::lineasReciboCompra = [&](const QString& factura, qint32 tercero, bool) {
            pedido = factura + QLatin1Char('/') + QString::number(tercero);
            return QList<imprimir::LineaReciboCompra>{
                {QStringLiteral("0"), QStringLiteral("ABCDEFGHIJKLMNOPQR"), 2.5, 1500, QStringLiteral("Crédito")},
                {QStringLiteral("1001"), QStringLiteral("ABCDEFGHIJKLMNOPQRS"), 3, 120000, QStringLiteral("Crédito")},
            };
        };
        imprimir().ReciboCompra(QStringLiteral("B-12"), m_proveedor, false);
        // Shows that the invoice number and the supplier id reach the line source unchanged.
        QCOMPARE(pedido, QStringLiteral("B-12/") + QString::number(m_proveedor));
        const QStringList l = Lineas();
        // The title is compared trimmed because the captured line may carry padding. If it is not
        // found, the distance equals the size of the list, which the next check rejects.
        const int t = int(std::find_if(l.begin(), l.end(), [](const QString& s) { return s.trimmed() == "RECIBO DE COMPRA"; }) - l.begin());
        QVERIFY2(t < l.size(), qPrintable(l.join('|')));
        // 18 letters and 4 spaces put the quantity in column 23; 40 - 1 - 23 - 5 = 11 spaces then
        // make "1.500" end at column 39. The quantity 2.5 is rounded up to 3.
        const QString linea1 = QStringLiteral("ABCDEFGHIJKLMNOPQR") + QString(4, ' ') + QStringLiteral("3") +  // 2,5 as a whole number
                               QString(40 - 1 - 23 - 5, ' ') + QStringLiteral("1.500");
        // The values of the lines are already line totals: 1500 + 120000 = 121.500, with no
        // multiplication by the quantity. All amounts end at column 39, so the gap shrinks as the
        // number grows.
        QStringList esperado{
            QStringLiteral("Fecha 15/03/2026"),
            QString(35, '='),
            QStringLiteral("PRODUCTO") + QString(16, ' ') + QStringLiteral("CANT") + QString(6, ' ') + QStringLiteral("VALOR"),
            linea1,
            QStringLiteral("1001"),
            QStringLiteral("ABCDEFGHIJKLMNOPQR"),
            QStringLiteral("S") + QString(21, ' ') + QStringLiteral("3") + QString(40 - 1 - 23 - 7, ' ') + QStringLiteral("120.000"),
            QString(35, '='),
            QStringLiteral("Total Compra ") + QString(40 - 1 - 13 - 7, ' ') + QStringLiteral("121.500"),
            QString(35, '='),
            QStringLiteral("Fact No B-12"),
            QStringLiteral("Cliente: DISTRIBUIDORA SUR"),
            QStringLiteral("CC/NIT:900100"),
        };
        const int desde = int(l.indexOf(QStringLiteral("Fecha 15/03/2026")));
        QVERIFY2(desde > t, qPrintable(l.join('|')));
        QStringList vistos;
        // Trailing blanks are dropped before comparing, so the expected text fixes where things
        // start and not how far a line is padded.
        for (const QString& s : l.mid(desde, esperado.size())) vistos << QString(s).remove(QRegularExpression("\\s+$"));
        QCOMPARE(vistos, esperado);
        // The means of payment carried by the lines, "Crédito", is printed in capitals directly
        // below the title.
        QCOMPARE(l.value(t + 1).trimmed(), QStringLiteral("CRÉDITO"));
    }

    // An empty list ends the receipt before a document exists, so not even a title comes out.
    void sinLineasNoHayPagina()
    {
        imprimir::lineasReciboCompra = [](const QString&, qint32, bool) { return QList<imprimir::LineaReciboCompra>{}; };
        imprimir().ReciboCompra(QStringLiteral("X"), m_proveedor, false);
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
    }

    // The ledger stores money paid out as -1500, while the voucher prints "VALOR: 1.500" without
    // the sign. The responsible is the signed-in user in capitals, on the line after its label.
    void registroDeCaja()
    {
        db->exec(QStringLiteral("INSERT INTO COMANCYG (IdComanda, NombreProducto, Valor, Fecha, Mesero, Concepto, Especie) "
                                "VALUES (70, 'Pago Proveedores', -1500, '2026-03-10', 'CARNES SAS', 'Pago factura 9', "
                                "'Efectivo')"));
        imprimir().RegistroCompra(70, QString());
        QStringList l;
        // Lines are trimmed so the checks do not depend on how they are centred or indented.
        for (const QString& s : Lineas()) l << s.trimmed();
        QVERIFY2(l.contains(QStringLiteral("PAGO PROVEEDORES")), qPrintable(l.join('|')));
        QVERIFY(l.contains(QStringLiteral("VALOR: 1.500")));
        QVERIFY(l.contains(QStringLiteral("ESPECIE: Efectivo")));
        QCOMPARE(l.value(l.indexOf(QStringLiteral("RESPONSABLE:")) + 1), QStringLiteral("ANA RUIZ"));
    }

    // ---- the purchase invoice workbook ----
    void libroDeCompra_data()
    {
        QTest::addColumn<QString>("regimenNegocio");
        QTest::addColumn<QString>("regimenProveedor");
        QTest::addColumn<bool>("conNombre");
        QTest::addColumn<bool>("bloqueImpuestos");
        // The regime is written "Comun" here and "comun" in the next row, because upper and lower
        // case must not matter.
        QTest::newRow("comun") << "Comun" << "COMUN" << true << true;
        // The business alone does not decide on the tax block: a supplier with the simplified
        // regime removes it, though the document is still an invoice.
        QTest::newRow("proveedor simplificado") << "comun" << "Simplificado" << true << false;
        QTest::newRow("sin nombre") << "Comun" << "COMUN" << false << true;
        // A business outside the common regime gets a "REMISION", with another file name and no
        // tax block.
        QTest::newRow("remision") << "Simplificado" << "COMUN" << true << false;
    }
    void libroDeCompra()
    {
        QFETCH(QString, regimenNegocio);
        QFETCH(QString, regimenProveedor);
        QFETCH(bool, conNombre);
        QFETCH(bool, bloqueImpuestos);
        gRegimen = regimenNegocio;
        const bool comun = regimenNegocio.toUpper() == QLatin1String("COMUN");
        // The supplier from init is rewritten for this data row; an empty name makes the workbook
        // leave out the supplier's block.
        db->exec(QStringLiteral("UPDATE TERCEROS SET regimen = ?, Nombre = ? WHERE idTercero = ?"),
                 {regimenProveedor, conNombre ? QStringLiteral("DISTRIBUIDORA SUR") : QString(), m_proveedor});
        // The fourth number is the amount with tax and the fifth the base: 35700 - 30000 = 5700
        // and 11900 - 10000 = 1900, together 7600 of IVA. The two withholdings come as ordinary
        // lines and are recognised as such, ending among the totals and not among the products.
        modExcel::lineasFacturaCompra = [](const QString& factura, qint32) {
            return QList<modExcel::LineaFacturaCompra>{
                {"1001", "ARROZ", 3, 35700, 30000, "IVA", "19,00%", factura},
                {"0", "PAPEL", 0, 11900, 10000, "IVA", "19,00%", factura},
                {"0", "RETENCION FUENTE", 1, 900, 900, "0", "", factura},
                {"0", "RETENCION ICA", 1, 200, 200, "0", "", factura},
            };
        };
        // The number goes in as lower case: the file name keeps "b-12", while the cell shows
        // "B-12".
        const QString ruta = modExcel::FacturaCompraExcel(QStringLiteral("b-12"), m_proveedor);
        QVERIFY(!ruta.isEmpty());
        QCOMPARE(QFileInfo(ruta).fileName(),
                 comun ? QStringLiteral("Factura de compra b-12.xlsx") : QStringLiteral("Remision b-12.xlsx"));
        xl::HojaLeida h;
        QVERIFY(xl::LeerPrimeraHoja(ruta, h));
        QCOMPARE(h.Texto(3, 5), QStringLiteral("B-12"));
        QCOMPARE(h.Texto(2, 5), comun ? QStringLiteral("FACTURA DE COMPRA") : QStringLiteral("REMISION"));
        // Without a supplier name the table heading moves up three rows, and everything below is
        // located relative to it.
        const int cabeza = conNombre ? 9 : 6;
        QCOMPARE(h.Texto(cabeza, 0), QStringLiteral("COD. REF"));
        QCOMPARE(h.Texto(cabeza + 1, 1), QStringLiteral("ARROZ"));
        QCOMPARE(h.Texto(cabeza + 2, 1), QStringLiteral("PAPEL"));
        // Quantity 0: the unit value stays empty.
        QVERIFY(!h.Celda(cabeza + 2, comun ? 3 : 4) || h.Celda(cabeza + 2, comun ? 3 : 4)->Vacio());
        QMap<QString, double> totales;
        // The two products fill the rows right after the heading, so the totals are looked for
        // from the third on. Gathering them by label, column 4 against column 5, keeps the checks
        // independent of their order and of whether the tax block is there.
        for (int r = cabeza + 3; r < h.filas; ++r)
            if (!h.Texto(r, 4).isEmpty() && h.Celda(r, 5)) totales.insert(h.Texto(r, 4), h.Celda(r, 5)->numero);
        QCOMPARE(totales.contains(QStringLiteral("Base IVA")), bloqueImpuestos);
        if (bloqueImpuestos) QCOMPARE(totales.value(QStringLiteral("IVA")), 7600.0);
        // Withholdings are handed in as positive values and appear with a minus sign, since they
        // reduce what is paid.
        QCOMPARE(totales.value(QStringLiteral("Rte. ICA")), -200.0);
        QCOMPARE(totales.value(QStringLiteral("Rte. Fuente")), -900.0);
        // 35700 + 11900 = 47600, less 900 + 200, gives 46500 in all four cases. The label ends in
        // a space; without it the lookup would miss and return 0.
        QCOMPARE(totales.value(QStringLiteral("TOTAL ")), 47600.0 - 1100);
    }
};

TEBRIN_TEST(TestReciboCompra)
#include "tst_ReciboCompra.moc"
