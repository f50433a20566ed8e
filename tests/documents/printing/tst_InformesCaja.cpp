// The cash and sales printouts of the open day and of closed days: "CUADRE DE CAJA",
// "VENTAS POR LINEA", "SALIDAS POR VENTAS", "RELACION DE FACTURAS" and the second close
// layout, read line by line through the capture backend on small fixtures.

#include <QtTest>
#include <algorithm>

#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"

namespace {

// The open day. The closed days in the tests are 1 and 2 March, with 28 February as a date outside
// the range.
const QDate kHoy(2026, 3, 5);
const QString kRaya(35, QLatin1Char('='));

// A text that ends at column ancho - 1 after the label.
QString Al(const QString& izquierda, const QString& texto, int ancho)
{
    // Al("TOTAL VENTAS", "42.000", 40) pads the label to 33 characters, so the amount ends at
    // column 39. Calls can be nested: Al(Al("Agua", "2", 29), "6.000", 40) puts the quantity at
    // column 28 and the amount at 39. A label that is too long is not cut and makes the line
    // longer.
    return izquierda.leftJustified(ancho - 1 - int(texto.size()), QLatin1Char(' ')) + texto;
}

// Expected amounts go through vb::FormatCurrency too, so the tests do not fix a currency sign or
// separator themselves.
QString Moneda(double v)
{
    return vb::FormatCurrency(v, 0);
}

// Builds an INSERT from a map. keys() and values() of a QVariantMap both come in key order, so
// each question mark meets the value of its own column however the caller wrote the map.
void Fila(TestDb& db, const QString& tabla, const QVariantMap& columnas)
{
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabla, columnas.keys().join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
            columnas.values());
}

// A receipt of the open day ("Valor recibido <kind>"), stored negative.
void Recibo(TestDb& db, const QString& clase, const QString& medio, double valor)
{
    // The amount is negated here, so a test passes 30000 and expects 30000 on paper while the
    // table holds -30000. The kind is read from the end of the product name, the means of payment
    // from Especie.
    Fila(db, QStringLiteral("COMANDAS"),
         {{QStringLiteral("IdMesa"), QStringLiteral("5")},
          {QStringLiteral("NombreProducto"), QStringLiteral("Valor recibido ") + clase},
          {QStringLiteral("Cantidad"), 0},
          {QStringLiteral("Valor"), -valor},
          {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
          {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")},
          {QStringLiteral("Especie"), medio},
          {QStringLiteral("Detalle"), medio},
          {QStringLiteral("Hora"), QStringLiteral("12:00:00")},
          {QStringLiteral("IdFactura"), 1}});
}

// A settled sales line of the open day.
void Venta(TestDb& db, int factura, const QString& mesa, const QString& nombre, double cantidad, double valor,
           const QString& especie = QStringLiteral("Efectivo"), double impuesto = 0)
{
    // The signs are the reverse of a receipt's: the quantity is stored negative and the value
    // positive. The tax is part of the value, so 10800 with a tax of 800 gives a base of 10000.
    // All sales carry the code 9007 unless a test changes it.
    Fila(db, QStringLiteral("COMANDAS"),
         {{QStringLiteral("IdMesa"), mesa},
          {QStringLiteral("NombreProducto"), nombre},
          {QStringLiteral("CodigoAB"), QStringLiteral("9007")},
          {QStringLiteral("Cantidad"), -cantidad},
          {QStringLiteral("Valor"), valor},
          {QStringLiteral("BImp"), valor - impuesto},
          {QStringLiteral("ImpVr"), impuesto},
          {QStringLiteral("Impx"), impuesto ? QStringLiteral("IVA8") : QStringLiteral("0")},
          {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
          {QStringLiteral("Concepto"), QStringLiteral("Ventas")},
          {QStringLiteral("Especie"), especie},
          {QStringLiteral("Hora"), QStringLiteral("12:00:00")},
          {QStringLiteral("IdFactura"), factura}});
}

// A row of the movement ledger of a closed day.
void Libro(TestDb& db, const QDate& fecha, const QVariantMap& columnas)
{
    // Default columns for a ledger row; the caller's map adds to them or replaces them.
    QVariantMap c{{QStringLiteral("fecha"), fecha},
                  {QStringLiteral("hora"), QStringLiteral("12:00:00")},
                  {QStringLiteral("idmesa"), QStringLiteral("5")},
                  {QStringLiteral("estado"), QStringLiteral("Cancelado")},
                  {QStringLiteral("idfactura"), QStringLiteral("0")}};
    // QVariantMap keys are case-sensitive. A caller replaces a default only by writing its key in
    // the same lower case, "idfactura" for example; "IdFactura" would stay beside it and name the
    // column twice in the INSERT.
    for (auto it = columnas.begin(); it != columnas.end(); ++it) c[it.key()] = it.value();
    Fila(db, QStringLiteral("CONGEN"), c);
}

// The sign of the amount chooses the text: below zero the cash is handed over, otherwise it is
// received. The row goes to COMANCYG, not to the COMANDAS table of sales and receipts.
void Traslado(TestDb& db, double valor)
{
    Fila(db, QStringLiteral("COMANCYG"),
         {{QStringLiteral("NombreProducto"), valor < 0 ? QStringLiteral("ENTREGAR EFECTIVO") : QStringLiteral("RECIBIR EFECTIVO")},
          {QStringLiteral("Valor"), valor},
          {QStringLiteral("Cantidad"), 1},
          {QStringLiteral("Concepto"), QStringLiteral("Traslado Efectivo")},
          {QStringLiteral("Especie"), QStringLiteral("Efectivo")},
          {QStringLiteral("Hora"), QStringLiteral("12:00:00")}});
}

// Expects exactly one captured document. Otherwise it returns one line with the count, so the
// failing comparison tells how many there were. A test that prints a second time has to restart
// the capture first.
QStringList Unico()
{
    const auto docs = ImpresionCruda::DocumentosCapturados();
    if (docs.size() != 1) return {QStringLiteral("documentos: %1").arg(docs.size())};
    return docs[0].textos();
}

// The lines from the first one equal to `desde` (or else beginning with it), `n` of them.
QStringList Desde(const QStringList& l, const QString& desde, int n)
{
    // An equal line wins over an earlier one that merely begins with the text; the loop runs when
    // no equal line exists and stops at the first prefix found. If nothing matches, the list
    // returned says so, and the failure names the missing text.
    qsizetype i = l.indexOf(desde);
    for (qsizetype k = 0; i < 0 && k < l.size(); ++k)
        if (l[k].startsWith(desde)) i = k;
    return i < 0 ? QStringList{QStringLiteral("no está: ") + desde} : l.mid(i, n);
}

// The index of the captured document's line whose first run is `texto` (-1 if none).
qsizetype IndiceDe(const impresion::Documento& d, const QString& texto)
{
    // Lines without runs are passed over. The index can be used to reach the neighbouring lines,
    // which is how the tests by position find the rules and rows around a heading.
    for (qsizetype i = 0; i < d.lineas.size(); ++i)
        if (!d.lineas[i].tramos.isEmpty() && d.lineas[i].tramos.first().texto == texto) return i;
    return -1;
}

// A line's runs as "x:texto", x in whole twips.
QStringList Situados(const impresion::Linea& l)
{
    // Rounding to whole twips lets positions computed from a cell width be compared as text.
    QStringList r;
    for (const impresion::Tramo& t : l.tramos) r << QStringLiteral("%1:%2").arg(qRound(t.x)).arg(t.texto);
    return r;
}

// "x:texto" for a text that ends at `fin` twips in the till font.
QString Hasta(double fin, const QString& texto)
{
    // A right-aligned text starts at its end minus its length times the cell width, so the
    // starting place depends on the number of characters. The default font is assumed; a run in
    // another size would not match.
    return QStringLiteral("%1:%2").arg(qRound(fin - texto.size() * impresion::anchoCelda({}))).arg(texto);
}

// The top of the line after `l` in flow.
double Debajo(const impresion::Linea& l)
{
    // The lines in flow are compared with this value, the lines set at a fixed place with a number
    // of twips.
    return l.y + l.alto();
}

}  // namespace

// The tests share the helpers above: rows go into COMANDAS and COMANCYG for the open day and into
// CONGEN or RVENT for closed days, one print method runs, and the captured document is read back
// as text or by position.
class TestInformesCaja : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // The date is set on both sides of the creation of the database, so kHoy holds while it is
    // built and again when the test begins.
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        FijarFechaTrabajo(kHoy);
        m_db->exec(QStringLiteral("UPDATE XX0100 SET Visible = 0"));
        ServiciosCompras::RegistrarServiciosCaja();
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        // Both names are needed: some printouts show the full name, "Ana Ruiz", and the sales by
        // line show the nick, "ana".
        gUsuario.setNombre(QStringLiteral("Ana Ruiz"));
        gUsuario.setNick(QStringLiteral("ana"));
        // The starting regime prints no tax lines. Tests that need base and tax set "Comun"
        // themselves before printing.
        gRegimen = QStringLiteral("Simplificado");
        gFacturacionDecimales = false;
        gFacturaPrefijo.clear();
        gAgrupaVentasLinea = false;
    }
    // The globals a test may have changed go back to their neutral value here, also after a failed
    // check, since QtTest calls cleanup() in that case too.
    void cleanup()
    {
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gUsuario.setNombre(QString());
        gUsuario.setNick(QString());
        gRegimen.clear();
        gFacturaPrefijo.clear();
        gAgrupaVentasLinea = false;
        m_db.reset();
    }

    // Receipts grouped by kind, each closed by its total; the fixed lines; the cash lines
    // agree with the cash screen's figures.
    void cuadreDiaAbierto()
    {
        // Three kinds of receipt, with two means of payment for the sales. The card payment has to
        // show in the sales total but not in the cash balance.
        Recibo(*m_db, QStringLiteral("ventas"), QStringLiteral("Efectivo"), 30000);
        Recibo(*m_db, QStringLiteral("ventas"), QStringLiteral("Tarjeta"), 12000);
        Recibo(*m_db, QStringLiteral("propinas"), QStringLiteral("Efectivo"), 5000);
        Recibo(*m_db, QStringLiteral("domicilio"), QStringLiteral("Efectivo"), 3000);
        Traslado(*m_db, -20000);
        // The control row already exists in a new test database; its value is the opening balance,
        // printed as "SALDO INICIAL".
        m_db->exec(QStringLiteral("UPDATE COMANDAS SET Valor = 50000 WHERE NombreProducto = 'Registro de Control'"));
        const double saldo = DAO_Comandas().saldoActual();
        // 50000 + 30000 + 5000 + 3000 - 20000 gives 68000. The 12000 paid by card is left out.
        QCOMPARE(saldo, 50000.0 + 30000 + 5000 + 3000 - 20000);

        imprimir().ImprimirCuadreCaja();
        const QStringList l = Unico();
        QVERIFY2(l.contains(QStringLiteral("Ana Ruiz")), qPrintable(l.join('\n')));
        QCOMPARE(Desde(l, QStringLiteral("            CUADRE DE CAJA"), 2),
                 (QStringList{QStringLiteral("            CUADRE DE CAJA"), QString()}));
        QStringList bloque = Desde(l, QStringLiteral("VENTAS"), 16);
        // Only the third and fourth lines are sorted, the two means of payment. Heading, rules and
        // totals have to be in their printed order.
        std::sort(bloque.begin() + 2, bloque.begin() + 4);  // the means of one kind in any order
        QCOMPARE(bloque,
                 (QStringList{QStringLiteral("VENTAS"), kRaya, Al("ventas Efectivo", Moneda(30000), 40),
                              Al("ventas Tarjeta", Moneda(12000), 40), kRaya, Al("TOTAL VENTAS", Moneda(42000), 40),
                              QString(), kRaya, QStringLiteral("PROPINAS"), kRaya,
                              Al("propinas Efectivo", Moneda(5000), 40), kRaya,
                              Al("TOTAL PROPINAS", Moneda(5000), 40), QString(), kRaya, QStringLiteral("DOMICILIO")}));
        // value(1) takes the line below the transfers and gives an empty string if there is none,
        // so a missing line fails as a comparison and not as an access out of range.
        QCOMPARE(Desde(l, Al("Traslados", Moneda(-20000), 40), 3).value(1), Al("Compras Gastos Efectivo", Moneda(0), 40));
        QVERIFY(!l.join('\n').contains(QStringLiteral("Base ")));  // not regime "Comun"
        // 25 blanks and 14 signs end at column 39, exactly under the amounts.
        QCOMPARE(Desde(l, QString(25, ' ') + QString(14, '='), 3),
                 (QStringList{QString(25, ' ') + QString(14, '='), Al("SALDO INICIAL", Moneda(50000), 40),
                              Al("SALDO ACTUAL", Moneda(saldo), 40)}));
        // The kind headings print in size 14 bold.
        const auto doc = ImpresionCruda::DocumentosCapturados().first();
        // The index found in the texts is used on the document's lines, because textos() gives one
        // text for each line in the same order.
        const auto& titulo = doc.lineas[int(l.indexOf(QStringLiteral("PROPINAS")))];
        QCOMPARE(titulo.tramos.first().fuente.tamano, 14.0);
        QVERIFY(titulo.tramos.first().fuente.negrita);
    }

    // Without receipts the printout still has one group, whose kind is empty. That explains the
    // heading without text, the label of one blank and the "TOTAL " with nothing after it.
    void cuadreSinRecibosComun()
    {
        gRegimen = QStringLiteral("Comun");
        imprimir().ImprimirCuadreCaja();
        const QStringList l = Unico();
        // One empty group: its heading, a line of one blank and a zero, its total.
        const qsizetype i = l.indexOf(QStringLiteral("            CUADRE DE CAJA"));
        QCOMPARE(l.mid(i + 2, 6), (QStringList{kRaya, QString(), kRaya, Al(" ", Moneda(0), 40), kRaya,
                                               Al("TOTAL ", Moneda(0), 40)}));
        // "Comun" without taxed sales: an empty tax code with zeros.
        QVERIFY2(l.contains(Al("Base ", Moneda(0), 40)), qPrintable(l.join('\n')));
    }

    // A past range reads every figure from the ledger of the range: the open day's
    // transfer and the other dates' rows are not counted.
    void cuadreHistorico()
    {
        gRegimen = QStringLiteral("Comun");
        const QDate d1(2026, 3, 1), d2(2026, 3, 2);
        // Each date gets the same three rows. The two days of the range must add up to double
        // amounts; 28 February, the day before it, would make them triple if it were counted.
        for (const QDate& d : {d1, d2, QDate(2026, 2, 28)}) {
            Libro(*m_db, d, {{QStringLiteral("NombreProducto"), QStringLiteral("Valor recibido ventas")},
                             {QStringLiteral("Valor"), -10000},
                             {QStringLiteral("concepto"), QStringLiteral("Caja Recibido")},
                             {QStringLiteral("Especie"), QStringLiteral("Efectivo")}});
            Libro(*m_db, d, {{QStringLiteral("NombreProducto"), QStringLiteral("RECIBIR EFECTIVO")},
                             {QStringLiteral("Valor"), 4000},
                             {QStringLiteral("concepto"), QStringLiteral("Traslado Efectivo")},
                             {QStringLiteral("Especie"), QStringLiteral("Efectivo")}});
            // 9260 of base and 740 of tax make up the value of 10000. Over two days they give the
            // 18520 and 1480 expected below.
            Libro(*m_db, d, {{QStringLiteral("NombreProducto"), QStringLiteral("Cerveza")},
                             {QStringLiteral("Valor"), 10000},
                             {QStringLiteral("BImp"), 9260},
                             {QStringLiteral("ImpVr"), 740},
                             {QStringLiteral("Impx"), QStringLiteral("IVA8")},
                             {QStringLiteral("concepto"), QStringLiteral("Ventas")},
                             {QStringLiteral("Especie"), QStringLiteral("Efectivo")}});
        }
        Traslado(*m_db, -99000);  // the open day's

        // The dates are passed as dd/mm/yyyy text, and both ends belong to the range.
        imprimir().ImprimirCuadreCajaHistorico(QStringLiteral("01/03/2026"), QStringLiteral("02/03/2026"));
        const QStringList l = Unico();
        QVERIFY2(l.contains(Al("ventas Efectivo", Moneda(20000), 40)), qPrintable(l.join('\n')));
        // Two transfers of 4000. The open day's -99000 would turn this figure negative.
        QVERIFY(l.contains(Al("Traslados", Moneda(8000), 40)));
        QCOMPARE(Desde(l, Al("Base IVA8", Moneda(18520), 40), 2).value(1), Al("IVA8", Moneda(1480), 40));
        // Opening and current balance belong to the open day, so a past range prints neither.
        QVERIFY(!l.join('\n').contains(QStringLiteral("SALDO")));
    }

    // Grouped: a category with sales closes with its total at column 1, one whose total is
    // 0 gets none, the last total is right-aligned; the gross total ends at column 38.
    void ventasPorLineaAgrupadas()
    {
        gAgrupaVentasLinea = true;
        // The category is found through CodigoAB. Venta() writes 9007, which falls in BEBIDAS, so
        // a dish for SOPAS needs its code changed after it is inserted.
        m_db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria) VALUES "
                                  "('9007', 'x', 'BEBIDAS'), ('9009', 'z', 'SOPAS')"));
        Venta(*m_db, 1, QStringLiteral("5"), QStringLiteral("Agua"), 2, 6000);
        Venta(*m_db, 1, QStringLiteral("5"), QStringLiteral("Jugo de mora en leche entera"), 1, 9000);
        Venta(*m_db, 2, QStringLiteral("5"), QStringLiteral("Flan"), 1, 0);  // a courtesy: not a sale
        Venta(*m_db, 2, QStringLiteral("5"), QStringLiteral("Ajiaco"), 1, 30000);
        m_db->exec(QStringLiteral("UPDATE COMANDAS SET CodigoAB = '9009' WHERE NombreProducto = 'Ajiaco'"));

        imprimir().VentaDiaria();
        const QStringList l = Unico();
        QCOMPARE(l.value(l.indexOf(QStringLiteral("ana")) + 2), QStringLiteral("           VENTAS POR LINEA"));
        // In the heading CANT ends at column 29 and TOTAL at 37, while in the rows below the
        // quantities end at 28 and the amounts at 39.
        QCOMPARE(Desde(l, QStringLiteral("DESCRIPCION"), 1).first(), Al(Al("DESCRIPCION", "CANT", 30), "TOTAL", 38));
        // The block runs on into the next category. The long name is broken after "Jugo de mora
        // en" and its rest is printed in capitals on a line of its own. 6.000 and 9.000 make the
        // category's 15.000, and "Flan", with value 0, does not appear.
        QCOMPARE(Desde(l, QStringLiteral("BEBIDAS"), 12),
                 (QStringList{QStringLiteral("BEBIDAS"), kRaya, Al(Al("Agua", "2", 29), "6.000", 40),
                              Al(Al("Jugo de mora en", "1", 29), "9.000", 40), QStringLiteral("LECHE ENTERA"), kRaya,
                              QStringLiteral("Total 15.000"), kRaya, QStringLiteral("SOPAS"), kRaya,
                              Al(Al("Ajiaco", "1", 29), "30.000", 40), kRaya}));
        QCOMPARE(Desde(l, QStringLiteral("SOPAS"), 5).value(4), Al("Total ", "30.000", 40));
        // 15.000 of BEBIDAS and 30.000 of SOPAS make the gross total. The rule above it ends at
        // column 39, one further than the total.
        QCOMPARE(Desde(l, Al("", QString(19, '='), 40), 2).value(1), Al("", "TOTAL VENTA BRUTA     45.000", 39));
    }

    // A past range: its lines and its gross total from the ledger, not the open day's.
    void ventasPorLineaHistorico()
    {
        // A sale of the open day with another name and amount, so that a mix of the two sources
        // would show up both in the lines and in the total.
        Venta(*m_db, 1, QStringLiteral("5"), QStringLiteral("Agua"), 1, 7000);  // the open day's
        m_db->exec(QStringLiteral("INSERT INTO RVENT (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, FECHA) VALUES "
                                  "('Ventas', 'Cerveza', -3, 15000, ?)"),
                   {QDate(2026, 3, 1)});
        // The same sale of 15000 stands in RVENT and in the ledger. The fixture keeps the two
        // equal, as the printout needs its lines and its total to agree.
        Libro(*m_db, QDate(2026, 3, 1), {{QStringLiteral("NombreProducto"), QStringLiteral("Cerveza")},
                                         {QStringLiteral("Valor"), 15000},
                                         {QStringLiteral("concepto"), QStringLiteral("Ventas")}});
        imprimir().VentaDiaria(QStringLiteral("01/03/2026"), QStringLiteral("02/03/2026"));
        const QStringList l = Unico();
        QVERIFY2(l.contains(Al("", "TOTAL VENTA BRUTA     15.000", 39)), qPrintable(l.join('\n')));
        QVERIFY(!l.join('\n').contains(QStringLiteral("Agua")));
    }

    void salidasPorVentas()
    {
        // The name has 22 characters and is cut at 20, with no second line for the rest. The
        // quantity, stored as -2, prints as 2 at column 40 and is followed by one blank.
        Venta(*m_db, 1, QStringLiteral("5"), QStringLiteral("Hamburguesa de la casa"), 2, 40000);
        imprimir().VentaDiariaConAcompanamientos();
        const QStringList l = Unico();
        const qsizetype i = l.indexOf(QStringLiteral("          SALIDAS POR VENTAS"));
        QVERIFY2(i > 0, qPrintable(l.join('\n')));
        // The user, an empty line where the date goes, an empty line, the heading.
        QCOMPARE(l.mid(i + 2, 6), (QStringList{QStringLiteral("Ana Ruiz"), QString(), QString(),
                                               Al("DESCRIPCION", "CANT", 38), kRaya,
                                               Al("Hamburguesa de la ca", "2", 41) + QLatin1Char(' ')}));
    }

    // By number under "Comun": the rows of one number add up, a courtesy prints CORTESIA
    // and adds nothing, every number of the range is listed (the last ones without rows
    // too), and a discount of 0 is left out.
    void relacionPorNumeroComun()
    {
        gRegimen = QStringLiteral("Comun");
        // Invoices 101 to 105 issued today (106 is the next).
        m_db->exec(QStringLiteral(
            "UPDATE COMANDAS SET IdFactura = 106, IdProducto = 101 WHERE NombreProducto = 'Registro de Control'"));
        // Invoice 101 is paid in two parts: the bases 10000 and 5000 and the taxes 800 and 400
        // must become one row of 15.000, 1.200 and 16.200. Numbers 103 and 105 get no sales at
        // all.
        Venta(*m_db, 101, QStringLiteral("5"), QStringLiteral("Ajiaco"), 1, 10800, QStringLiteral("Efectivo"), 800);
        Venta(*m_db, 101, QStringLiteral("5"), QStringLiteral("Agua"), 1, 5400, QStringLiteral("Tarjeta"), 400);
        Venta(*m_db, 102, QStringLiteral("5"), QStringLiteral("Flan"), 1, 0, QStringLiteral("Cortesia"));
        Venta(*m_db, 104, QStringLiteral("5"), QStringLiteral("Agua"), 1, 2160, QStringLiteral("Efectivo"), 160);
        // A discount is tied to its invoice by number and printed in a section of its own. The
        // second one, of value 0, has to be left out.
        Fila(*m_db, QStringLiteral("COMANCYG"), {{QStringLiteral("NombreProducto"), QStringLiteral("Descuentos en Ventas")},
                                                 {QStringLiteral("IdFactura"), QStringLiteral("101")},
                                                 {QStringLiteral("Valor"), 1000}});
        Fila(*m_db, QStringLiteral("COMANCYG"), {{QStringLiteral("NombreProducto"), QStringLiteral("Descuentos en Ventas")},
                                                 {QStringLiteral("IdFactura"), QStringLiteral("104")},
                                                 {QStringLiteral("Valor"), 0}});
        // Empty dates ask for the open day. They are variables because the method takes them by
        // reference and may write them back in another form.
        QString f1, f2;
        imprimir().RelacionFacturas(false, f1, f2);
        const QStringList l = Unico();
        // Builds a row with the base ending at column 16, the tax at 27 and the total at 39. ci
        // moves the end of the tax: in rows of numbers without sales its zero stands one column
        // further right, hence the 29.
        auto tres = [](const QString& n, const QString& b, const QString& i, const QString& t, int ci = 28) {
            return Al(Al(Al(n, b, 17), i, ci), t, 40);
        };
        QCOMPARE(Desde(l, QStringLiteral("FACT. Nro"), 1).first(), Al(Al(Al("FACT. Nro", "BASE", 18), "V.IMP", 28), "TOTAL", 38));
        // The totals are 15.000 + 2.000, 1.200 + 160 and 16.200 + 2.160. The courtesy adds
        // nothing, and the discount of 1.000 is not subtracted.
        QCOMPARE(Desde(l, QStringLiteral(" 101"), 9),
                 (QStringList{tres(" 101", "15.000", "1.200", "16.200"), QStringLiteral(" 102          CORTESIA"),
                              tres(" 103", "0", "0", "0", 29), tres(" 104", "2.000", "160", "2.160"),
                              tres(" 105", "0", "0", "0", 29), QStringLiteral(" "), kRaya,
                              Al(Al(Al("TOTAL", "17.000", 18), "1.360", 27), "18.360", 40), kRaya}));
        QCOMPARE(Desde(l, QStringLiteral("DESCUENTOS"), 7),
                 (QStringList{QStringLiteral("DESCUENTOS"), kRaya, Al("FACT. Nro", "DESCUENTO", 40), kRaya,
                              Al("101", "1.000", 40), QString(), kRaya}));
        QVERIFY(l.contains(Al("TOTAL DESCUENTOS", "1.000", 40)));
    }

    // Grouped by sale class under another regime, with the invoice prefix; a past range
    // prints its dates as "yyyy/mm/dd".
    void relacionAgrupadaHistorica()
    {
        // With a prefix set, this relation prints it before the number with a hyphen, as in
        // "FV-12".
        gFacturaPrefijo = QStringLiteral("FV");
        // The ledger values are negative here and are expected without sign. The table number
        // decides the class: 4 counts as a table sale, 1500 as a counter sale.
        Libro(*m_db, QDate(2026, 3, 1), {{QStringLiteral("NombreProducto"), QStringLiteral("Ajiaco")},
                                         {QStringLiteral("Valor"), -30000},
                                         {QStringLiteral("idfactura"), QStringLiteral("12")},
                                         {QStringLiteral("idmesa"), QStringLiteral("4")},
                                         {QStringLiteral("concepto"), QStringLiteral("Ventas")},
                                         {QStringLiteral("Especie"), QStringLiteral("Efectivo")}});
        Libro(*m_db, QDate(2026, 3, 2), {{QStringLiteral("NombreProducto"), QStringLiteral("Agua")},
                                         {QStringLiteral("Valor"), -5000},
                                         {QStringLiteral("idfactura"), QStringLiteral("13")},
                                         {QStringLiteral("idmesa"), QStringLiteral("1500")},
                                         {QStringLiteral("concepto"), QStringLiteral("Ventas")},
                                         {QStringLiteral("Especie"), QStringLiteral("Efectivo")}});
        QString f1 = QStringLiteral("01/03/2026"), f2 = QStringLiteral("02/03/2026");
        // The method rewrites both dates as yyyy/mm/dd in the caller's variables, which the next
        // line checks for the first one.
        imprimir().RelacionFacturas(true, f1, f2);
        QCOMPARE(f1, QStringLiteral("2026/03/01"));
        const QStringList l = Unico();
        QVERIFY2(l.contains(QStringLiteral("De la Fecha 2026/03/01 a la Fecha 2026/03/02")), qPrintable(l.join('\n')));
        // Each class has its heading, its invoices and, after an empty line, its own total before
        // the next heading. Two classes are needed to see that the first is closed.
        QCOMPARE(Desde(l, QStringLiteral("Ventas a la Mesa"), 10),
                 (QStringList{QStringLiteral("Ventas a la Mesa"), kRaya, Al("FV-12", "30.000", 40), QString(),
                              Al("Total Ventas a la Mesa", "30.000", 40), kRaya, QStringLiteral("Ventas Mostrador"),
                              kRaya, Al("FV-13", "5.000", 40), QString()}));
        QVERIFY(l.contains(Al("TOTAL", "35.000", 40)));

        // The capture starts again because Unico() accepts a single document. The printer is reset
        // first, while the capture is still active, in the same order as in cleanup().
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        gImprimirFacturaEn = QStringLiteral("CAJA");
        // The first call left this variable as yyyy/mm/dd, so it is written again in the form the
        // method is given. An empty second date asks for one day, and the heading changes to
        // "Fecha consulta".
        f1 = QStringLiteral("01/03/2026");
        f2.clear();
        imprimir().RelacionFacturas(true, f1, f2);
        QVERIFY(Unico().contains(QStringLiteral("Fecha consulta 2026/03/01")));
    }

    void relacionHistoricoDeUnDia()
    {
        // The half peso is there to test the rounding: the base is 10800.5 - 800 = 10000.5 and
        // prints as 10.001, the total prints as 10.801.
        Libro(*m_db, QDate(2026, 3, 1), {{QStringLiteral("NombreProducto"), QStringLiteral("Ajiaco")},
                                         {QStringLiteral("Valor"), 10800.5},
                                         {QStringLiteral("ImpVr"), 800},
                                         {QStringLiteral("idfactura"), QStringLiteral("7")},
                                         {QStringLiteral("concepto"), QStringLiteral("Ventas")}});
        Libro(*m_db, QDate(2026, 3, 1), {{QStringLiteral("NombreProducto"), QStringLiteral("Agua")},
                                         {QStringLiteral("Valor"), 4000.5},
                                         {QStringLiteral("ImpVr"), 0},
                                         {QStringLiteral("idfactura"), QStringLiteral("8")},
                                         {QStringLiteral("concepto"), QStringLiteral("Ventas")}});
        QString f = QStringLiteral("01/03/2026");
        imprimir().RelacionFacturasHistorico(f);
        QCOMPARE(f, QStringLiteral("2026/03/01"));
        const QStringList l = Unico();
        // The columns are left-aligned and start at 1, 15, 25 and 35. An empty tax still takes its
        // ten places, so the total stays in its column.
        const auto cols = [](const QString& a, const QString& b, const QString& c, const QString& d) {
            return (a.leftJustified(14) + b).leftJustified(24) + c.leftJustified(10) + d;
        };
        // With no prefix the hyphen remains, as in "-7". The totals are not the sum of the printed
        // rows: 10.001 and 4.001 would give 14.002, but 14.000 is expected, the two bases without
        // their halves. The same holds for 14.800, from 10800 and 4000.
        QCOMPARE(Desde(l, QStringLiteral("FACT. Nro     BASE      IMPUESTO  TOTAL"), 6),
                 (QStringList{QStringLiteral("FACT. Nro     BASE      IMPUESTO  TOTAL"), kRaya,
                              cols("-7", "10.001", "800", "10.801"), cols("-8", "4.001", "", "4.001"),
                              kRaya, cols("Totales", "14.000", "800", "14.800")}));
    }

    // The one-date sales by position: headings just below the head (2500 twips at the
    // highest), one row per product 250 twips apart, "I " for a courtesy of value 0, values
    // ending at 3200 twips; the gross total of that date from the ledger.
    void ventasDiariasHistorico()
    {
        // Data from three days is mixed: the open day, 1 March and 2 March. Only 1 March may reach
        // the paper, so "Cerveza" has to stay at 3 units and 15.000,00.
        const QDate dia(2026, 3, 1);
        Venta(*m_db, 1, QStringLiteral("5"), QStringLiteral("Agua"), 1, 7000);  // the open day's
        m_db->exec(QStringLiteral("INSERT INTO RVENT (CONCEPTO, NOMBREPRODUCTO, CANTIDAD, VALOR, CATEGORIA, FECHA) VALUES "
                                  "('Ventas', 'Cerveza', -3, 15000, 'BAR', ?), "
                                  "('Ventas', 'Sopa de la casa del chef', -1, 0, 'COCINA', ?), "
                                  "('Descuentos', 'Descuentos en Ventas', 0, -500, '', ?), "
                                  "('Ventas', 'Cerveza', -1, 5000, 'BAR', ?)"),
                   {dia, dia, dia, QDate(2026, 3, 2)});
        // The gross total comes from these ledger rows. The discount of 500 stands only in RVENT,
        // so it gets a line but does not lower the total.
        Libro(*m_db, dia, {{QStringLiteral("NombreProducto"), QStringLiteral("Cerveza")},
                           {QStringLiteral("Valor"), 15000},
                           {QStringLiteral("concepto"), QStringLiteral("Ventas")}});
        Libro(*m_db, QDate(2026, 3, 2), {{QStringLiteral("NombreProducto"), QStringLiteral("Cerveza")},
                                         {QStringLiteral("Valor"), 5000},
                                         {QStringLiteral("concepto"), QStringLiteral("Ventas")}});
        // This text prints under the user's name. It is emptied right after printing because
        // cleanup() does not touch it, and before the checks because a failed one leaves the
        // function at once.
        gFechaTrabajoTexto = QStringLiteral("05/03/2026");
        imprimir().VentaDiariaHistorico(QStringLiteral("01/03/2026"));
        gFechaTrabajoTexto.clear();
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QCOMPARE(docs.size(), 1);
        const impresion::Documento& d = docs[0];

        const qsizetype iTitulo = IndiceDe(d, QStringLiteral("DESCRIPCION"));
        QVERIFY(iTitulo > 0);
        const impresion::Linea& titulo = d.lineas[iTitulo];
        QCOMPARE(d.lineas[iTitulo - 1].texto(), QString(34, QLatin1Char('-')));
        // Positions grow downwards. The heading goes to 2500 twips or, if the head of the document
        // reaches further, just below it, so a longer head cannot be printed over.
        QCOMPARE(titulo.y, std::max(2500.0, Debajo(d.lineas[iTitulo - 1])));
        QCOMPARE(Situados(titulo), (QStringList{"0:DESCRIPCION", "1800:CANT", "2500:TOTAL"}));

        // Rows in category and name order: the discounts line (no category) first.
        const QList<QStringList> filas = {
            {"0:C Descuentos en ", "2000: 0 ", Hasta(3200, "500,00")},
            {"0:C Cerveza", "2000: 3 ", Hasta(3200, "15.000,00")},
            {"0:I Sopa de la cas", "2000: 1 ", Hasta(3200, "0,00")},
        };
        // The rows start two lines after the heading because a rule comes between them. They stand
        // 500, 750 and 1000 twips below the heading, whatever the height of the text.
        for (int k = 0; k < filas.size(); ++k) {
            const impresion::Linea& fila = d.lineas[iTitulo + 2 + k];
            QCOMPARE(Situados(fila), filas[k]);
            QCOMPARE(fila.y, titulo.y + 500 + 250 * k);
        }

        // On a character printer: each item at the first cell at or after its place, the
        // values ending together.
        const auto renglon = [](const QString& nombre, const QString& cant, const QString& valor) {
            // The name takes 20 columns, the quantity follows, and the value ends at column 32,
            // the place that 3200 twips has on a character printer.
            return (nombre.leftJustified(20) + cant).leftJustified(32 - int(valor.size())) + valor;
        };
        const QStringList l = d.textos();
        const QString raya14(14, QLatin1Char('='));
        QCOMPARE(Desde(l, QStringLiteral("Ana Ruiz"), 8),
                 (QStringList{QStringLiteral("Ana Ruiz"), QStringLiteral("05/03/2026"), QString(),
                              QString(34, QLatin1Char('-')), QStringLiteral("C = CLIENTES"), QStringLiteral("B = BAJAS"),
                              QStringLiteral("I = CORTESIAS"), QString(34, QLatin1Char('-'))}));
        // CANT, set at 1800 twips, starts after 18 characters and TOTAL, at 2500, after 25. Under
        // the three rows come two empty lines and the total between two short rules, back at the
        // columns used in flow.
        QCOMPARE(Desde(l, QStringLiteral("DESCRIPCION"), 10),
                 (QStringList{QStringLiteral("DESCRIPCION").leftJustified(18) + QStringLiteral("CANT   TOTAL"), kRaya,
                              renglon("C Descuentos en ", " 0 ", "500,00"), renglon("C Cerveza", " 3 ", "15.000,00"),
                              renglon("I Sopa de la cas", " 1 ", "0,00"), QString(), QString(), Al("", raya14, 40),
                              Al("", "TOTAL     15.000,00", 39), Al("", raya14, 40)}));
        QVERIFY(!l.join('\n').contains(QStringLiteral("7.000")));
    }

    // The one-date invoice relation by position: prefix and number without hyphen, the three
    // amounts ending at 1500, 2600 and 3400 twips (an empty tax column for 0), the totals
    // between two rules 250 twips above and below, 600 below the last row.
    void relacionHistorico2()
    {
        // The same two invoices as in relacionHistoricoDeUnDia(), so the two layouts can be
        // compared: the amounts and totals must be equal, and only their places and the way the
        // prefix is written differ.
        Libro(*m_db, QDate(2026, 3, 1), {{QStringLiteral("NombreProducto"), QStringLiteral("Ajiaco")},
                                         {QStringLiteral("Valor"), 10800.5},
                                         {QStringLiteral("ImpVr"), 800},
                                         {QStringLiteral("idfactura"), QStringLiteral("7")},
                                         {QStringLiteral("concepto"), QStringLiteral("Ventas")}});
        Libro(*m_db, QDate(2026, 3, 1), {{QStringLiteral("NombreProducto"), QStringLiteral("Agua")},
                                         {QStringLiteral("Valor"), 4000.5},
                                         {QStringLiteral("ImpVr"), 0},
                                         {QStringLiteral("idfactura"), QStringLiteral("8")},
                                         {QStringLiteral("concepto"), QStringLiteral("Ventas")}});
        gFacturaPrefijo = QStringLiteral("FV");
        QString f = QStringLiteral("01/03/2026");
        imprimir().RelacionFacturasHistorico2(f);
        QCOMPARE(f, QStringLiteral("2026/03/01"));
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QCOMPARE(docs.size(), 1);
        const impresion::Documento& d = docs[0];

        const qsizetype iTitulo = IndiceDe(d, QStringLiteral("FACT. Nro"));
        QVERIFY(iTitulo > 0);
        const impresion::Linea& titulo = d.lineas[iTitulo];
        QCOMPARE(d.lineas[iTitulo - 1].texto(), kRaya);
        // The heading stands at 2000 twips or below the head of the document if that is longer.
        // The places that follow are measured from the heading, so they hold in both cases.
        QCOMPARE(titulo.y, std::max(2000.0, Debajo(d.lineas[iTitulo - 1])));
        QCOMPARE(Situados(titulo), (QStringList{"0:FACT. Nro", "1000:BASE", "1700:IMPUESTO", "2800:TOTAL"}));
        QCOMPARE(d.lineas[iTitulo + 1].texto(), kRaya);
        QCOMPARE(d.lineas[iTitulo + 1].y, Debajo(titulo));

        const impresion::Linea& f7 = d.lineas[iTitulo + 2];
        const impresion::Linea& f8 = d.lineas[iTitulo + 3];
        QCOMPARE(f7.y, titulo.y + 500);
        QCOMPARE(f8.y, titulo.y + 750);
        QCOMPARE(Situados(f7), (QStringList{"0:FV7", Hasta(1500, "10.001"), Hasta(2600, "800"), Hasta(3400, "10.801")}));
        // A tax of 0 leaves its run out altogether: this row has three runs, the one above four.
        QCOMPARE(Situados(f8), (QStringList{"0:FV8", Hasta(1500, "4.001"), Hasta(3400, "4.001")}));

        // The totals stand 1600 twips below the heading: 500 down to the first row, 250 for each
        // of the two rows and 600 more. With another number of invoices the factor 2 changes, and
        // so do the indexes below.
        const double y = titulo.y + 500 + 250 * 2 + 600;
        const QString raya25(25, QLatin1Char('='));
        const impresion::Linea& arriba = d.lineas[iTitulo + 4];
        const impresion::Linea& totales = d.lineas[iTitulo + 5];
        const impresion::Linea& abajo = d.lineas[iTitulo + 6];
        // The rules are placed from the totals line and not from the rows, at 1350 and 1850 twips
        // under the heading in this case.
        QCOMPARE(arriba.y, y - 250);
        QCOMPARE(Situados(arriba), QStringList{"1000:" + raya25});
        QCOMPARE(totales.y, y);
        QCOMPARE(Situados(totales),
                 (QStringList{"0:Totales", Hasta(1500, "14.000"), Hasta(2600, "800"), Hasta(3400, "14.800")}));
        QCOMPARE(abajo.y, y + 250);
        QCOMPARE(Situados(abajo), QStringList{"1000:" + raya25});
        // Back in flow below the last rule.
        QCOMPARE(d.lineas[iTitulo + 7].y, Debajo(abajo));
        // An empty line below the rule shows that later text goes on in flow and is not printed
        // over the block set by position.
        QVERIFY(d.lineas[iTitulo + 7].tramos.isEmpty());

        // The amounts end at columns 15, 26 and 34, which match 1500, 2600 and 3400 twips. An
        // empty tax is padded over, so the total keeps its place.
        const auto renglon = [](const QString& a, const QString& b, const QString& c, const QString& t) {
            return ((a.leftJustified(15 - int(b.size())) + b).leftJustified(26 - int(c.size())) + c)
                       .leftJustified(34 - int(t.size())) +
                   t;
        };
        const QStringList l = d.textos();
        QCOMPARE(Desde(l, QStringLiteral("Ana Ruiz"), 2), (QStringList{QStringLiteral("Ana Ruiz"), f}));
        QCOMPARE(Desde(l, QStringLiteral("FACT. Nro"), 7),
                 (QStringList{QStringLiteral("FACT. Nro BASE   IMPUESTO   TOTAL"), kRaya,
                              renglon("FV7", "10.001", "800", "10.801"), renglon("FV8", "4.001", "", "4.001"),
                              QString(10, QLatin1Char(' ')) + raya25, renglon("Totales", "14.000", "800", "14.800"),
                              QString(10, QLatin1Char(' ')) + raya25}));
    }

    // The second close layout: courtesies keep the sign of their quantity, staff meals do
    // not; names cut at 16 and 18 go on on the next line; after the first sales row the
    // other rows print name and amount only.
    void cierreDiario3()
    {
        // The rows are handed over as a recordset made by the query itself, with no table behind
        // them. Their order matters: what comes before the first "Ventas" row prints with its
        // quantity, what follows without. Concepto decides the form of a row, so each kind appears
        // here.
        ado::Recordset filas = Conexion().Consultar(QStringLiteral(
            "SELECT column1 AS NOMBREPRODUCTO, column2 AS CANT, column3 AS Concepto, column4 AS VAL FROM (VALUES "
            "('Flan', -2, 'CORTESIA', 0), ('Almuerzo del personal', -2, 'CONSUMO EMPLEADOS', 9000), "
            "('Bandeja paisa especial', 3, 'Ventas', 75000), ('Efectivo', 1, 'Valor recibido domicilio', -3000), "
            "('Caja', 1, 'Efectivo', 0), ('Valor recibido ventas', 1, 'Valor recibido ventas', -9), "
            "('Total Ventas', 1, 'Ventas Efectivo', 0), ('Descuentos en Ventas', 1, 'Descuentos', -500), "
            "('Otra fila', 4, 'Otro', 700)) AS F"));
        // The first date goes in as dd/mm/yyyy; the second variable starts empty and receives the
        // same date as yyyy/mm/dd.
        QString f = QStringLiteral("05/03/2026"), f1;
        imprimir().CierreDiario3(f, f1, filas);
        QCOMPARE(f1, QStringLiteral("2026/03/05"));
        const QStringList l = Unico();
        // A line of a single blank after a rule marks the place where the rows begin; the indexes
        // that follow are counted from it.
        const qsizetype i = l.indexOf(QStringLiteral(" "));
        QVERIFY2(i > 0 && l[i - 1] == kRaya, qPrintable(l.join('\n')));
        // Nine rows go in and two print nothing: the "Caja" row with value 0 and the "Valor
        // recibido ventas" row. The receipt for deliveries is printed with its sign turned, the
        // discount keeps its minus, and the sales total gets a label without an amount between two
        // rules.
        QCOMPARE(l.mid(i + 1, 11),
                 (QStringList{QStringLiteral("Flan").leftJustified(27) + QStringLiteral("-2 Cortesia"),
                              QStringLiteral("Almuerzo del per").leftJustified(29) + QStringLiteral("2 C. Empleados"),
                              QStringLiteral("sonal"), Al(Al("Bandeja paisa espe", "3", 33), "75.000", 40),
                              QStringLiteral("cial"), Al("domicilio Efectivo", "3.000", 40), kRaya, QStringLiteral("Total Ventas").leftJustified(39),
                              kRaya, Al("Descuentos en Ventas", "-500", 40), kRaya}));
        // A row of a kind not treated apart prints its name and amount; its quantity of 4 does not
        // appear.
        QCOMPARE(l.value(i + 12), Al("Otra fila", "700", 40));
        QCOMPARE(l.value(i + 13), kRaya);
        // The full length is checked too: 25 lines follow the last rule. Their text is not read
        // here, so a change in the closing part shows up only as a different count.
        QCOMPARE(l.size(), int(i) + 14 + 25);
    }
};
// The registration names the class, and the .moc file included next supplies its meta-object code,
// through which QtTest finds the private slots to run.
TEBRIN_TEST(TestInformesCaja)
#include "tst_InformesCaja.moc"
