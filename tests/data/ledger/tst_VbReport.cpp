// The daily cash report: the page of a small closed day (figures of every section, the
// discount threshold, the crosstabs with a delivery sale that has no table, the cost
// section's value without tax and its empty margin, names escaped), a day without
// anything with every header line hidden, and a report date that is no date.

#include <QtTest>

#include "ErrorOf.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "data/ledger/VbReport.h"
#include "platform/vb/VB.h"
#include "platform/workbook/Escritorio.h"

namespace {

// The day of the report and the default date of the rows that the helpers below insert. Rows dated
// one day earlier are there to prove that they stay out.
const QDate kDia(2026, 3, 14);

// The cell openings of the page.
const QString kIzq = QStringLiteral("<td style='border-left: #000 solid 1px;'>");
// The openings are compared letter by letter with the page, so every space and semicolon counts. A
// change of style in the report has to be repeated here.
const QString kRellena = QStringLiteral("<td style='border-left: #000 solid 1px; padding-left: 5px'>");
const QString kAncha = QStringLiteral("<td style='border-left: #000 solid 1px; width: 150px; padding-left: 5px'>");
// Differs from kIzq just in the missing semicolon. The cancellations section uses this one.
const QString kSimple = QStringLiteral("<td style='border-left: #000 solid 1px'>");
const QString kRejilla = QStringLiteral("<td style='border: #000 solid 1px; width: 100px;'>");
// The blank before the closing quote is part of the page.
const QString kTot = QStringLiteral("<th style='border: #000 solid 1px; '>");
const QString kTotAncha = QStringLiteral("<th style='border: #000 solid 1px; width: 150px; padding-left: 5px'>");
const QString kTotRejilla = QStringLiteral("<th style='border: #000 solid 1px; width: 100px;'>");
// Opens the totals row and leaves it open: the tests append the total cells and then "</tr>". Some
// checks stop right after this text, which proves that no further body row comes before the
// totals.
const QString kTotal = QStringLiteral("<tr><th style='border: #000 solid 1px; padding-left: 5px'>Total</th>");
const QString kTabla =
    QStringLiteral("<table style='border-collapse: collapse; border: #000 solid 1px; font-size: 10px'>");

// The content goes in as it is, without escaping, so expected names must be written already
// escaped, as in "VINO &lt;&amp;".
QString Td(const QString& apertura, const QString& contenido)
{
    return apertura + contenido + QStringLiteral("</td>");
}

QString Th(const QString& apertura, const QString& contenido)
{
    return apertura + contenido + QStringLiteral("</th>");
}

// A whole row whose cells share one opening. Rows that mix openings, such as those of the
// purchases or the cost section, are put together from Td() calls instead.
QString Fila(const QString& apertura, const QStringList& celdas)
{
    QString f = QStringLiteral("<tr>");
    for (const QString& c : celdas) f += Td(apertura, c);
    return f + QStringLiteral("</tr>");
}

// The page writes a blank before "</center>" in the body rows of the sales sections and none in
// their totals, hence the flag.
QString Centro(const QString& t, bool blanco)
{
    return QStringLiteral("<center>") + t + (blanco ? QStringLiteral(" </center>") : QStringLiteral("</center>"));
}

// The text of one section, from its heading to its "</table>".
QString Seccion(const QString& pagina, const QString& titulo)
{
    // The closing tag is part of the search text, so "Ventas" does not stop at "Ventas por
    // Cajero". The 8 added below is the length of "</table>", which keeps the closing tag in the
    // result. A missing heading gives an empty text, and the checks on it then fail.
    const QString h2 = QStringLiteral("<h2>") + titulo + QStringLiteral("</h2>");
    const int i = pagina.indexOf(h2);
    if (i < 0) return QString();
    const int fin = pagina.indexOf(QStringLiteral("</table>"), i);
    return pagina.mid(i, fin + 8 - i);
}

// One ledger row in CONGEN. An empty area or code is stored as null and not as an empty text, and
// impvr and bimp are variants so that a test can store null there too.
void Libro(TestDb& db, const QString& concepto, const QString& nombre, double cantidad, double valor,
           const QVariant& impvr, const QVariant& bimp, const QString& area, const QString& mesero,
           const QString& mesa, const QDate& fecha = kDia, const QString& codigo = QString())
{
    db.exec(QStringLiteral("INSERT INTO CONGEN (concepto, NombreProducto, cantidad, Valor, ImpVr, BImp, CodigoC, "
                           "mesero, idmesa, fecha, hora, CodigoAB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '12:00:00', ?)"),
            {concepto, nombre, cantidad, valor, impvr, bimp, area.isEmpty() ? QVariant() : QVariant(area), mesero,
             mesa, fecha, codigo.isEmpty() ? QVariant() : QVariant(codigo)});
}

// One row of the sales history in RVENT, the source of the courtesies and the cost section. The
// code is what ties a cost line to its ledger sale.
void Historia(TestDb& db, const QString& concepto, const QString& nombre, double cantidad, double valor,
              double subtotal, double costo, const QString& codigo, const QString& area, const QDate& fecha = kDia)
{
    db.exec(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, SubTotal, Costo, Codigo, "
                           "Area, Fecha) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {concepto, nombre, cantidad, valor, subtotal, costo, codigo, area, fecha});
}

// Runs the report and reads the page it wrote.
QString Informe(const QVariant& fecha, const QVariant& fecha2 = QVariant())
{
    // The path is asked for after the run because the report sets it. A leading byte order mark is
    // dropped, as the page is compared from its first character, and a file that cannot be opened
    // gives an empty text.
    VbReport().ventas(fecha, fecha2);
    QFile f(Utilidades::UltimoReporteHTML());
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QString t = QString::fromUtf8(f.readAll());
    if (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
    return t;
}

}  // namespace

// Runs the whole report and compares pieces of the HTML it wrote. The function that opens the
// finished page is replaced in init(), so a test run records paths instead of starting a browser.
class TestVbReport : public QObject {
    Q_OBJECT

    Escritorio::Abridor m_anterior;
    QStringList m_abiertos;

private slots:
    void init()
    {
        m_abiertos.clear();
        // Installing an opener returns the one in force, which is kept for cleanup(). The lambda
        // captures this, so it must not stay installed after the test object is gone.
        m_anterior = Escritorio::EstablecerAbridor([this](const QString& r) { m_abiertos << r; return true; });
    }
    void cleanup()
    {
        // Puts the previous opener back and clears the globals that the tests set. Rounding left
        // on would change the paid values of a later test.
        Escritorio::EstablecerAbridor(m_anterior);
        gNombreEstablecimiento.clear();
        gTelefono1.clear();
        gRedondearValores = false;
    }

    // A day of three sales (one 9 over its tax and base, one 10 over and sold for delivery),
    // payments, a purchase, a courtesy, a deleted line and the cost lines.
    void paginaDelDia()
    {
        TestDb db;
        // Holds all three characters that HTML needs escaped in text, to check the heading lines.
        gNombreEstablecimiento = QStringLiteral("Casa <Pepe> & Cia");
        gTelefono1 = QStringLiteral("555");
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Visible) VALUES ('Telefono 1', '555', 1)"));
        db.exec(QStringLiteral("INSERT INTO ZONAS (id, Nombre) VALUES ('1', 'Salon'), ('2', 'Terraza')"));
        // Zona counts from 0 while the zone ids start at 1: table 5 with Zona 0 shows up under
        // Salon (id 1) and table 9 with Zona 1 under Terraza (id 2).
        db.exec(QStringLiteral("INSERT INTO MESAS (idmesa, Zona) VALUES ('5', 0), ('9', 1)"));

        // The paid value against tax plus base decides the discount: SOPA 21600 - 21600 = 0,
        // CERVEZA 5009 - 5000 = 9, VINO 20010 - 20000 = 10. Table 2001 has no row in MESAS, which
        // makes VINO the sale without a zone.
        Libro(db, "Ventas", "SOPA", 2, 21600, 1600, 20000, "COCINA", "ANA", "5", kDia, "S1");
        Libro(db, "Ventas", "CERVEZA", 1, 5009, 400, 4600, "BAR", "LUIS", "9");
        Libro(db, "Ventas", "VINO <&", 1, 20010, 1000, 19000, "BAR", "ANA", "2001");
        Libro(db, "Ventas", "SOPA", 5, 99999, 0, 99999, "COCINA", "ANA", "5", kDia.addDays(-1), "S1");
        // Payments are stored negative. CAJERA took 30000 + 16619 = 46619 and ANA 100, and the
        // cashier section must show them positive.
        Libro(db, "Caja Recibido", "Valor recibido ventas", 1, -30000, 0, 0, "", "CAJERA", "0");
        Libro(db, "Caja Recibido", "Valor recibido ventas", 1, -16619, 0, 0, "", "CAJERA", "0");
        Libro(db, "Caja Recibido", "Valor recibido ventas", 1, -100, 0, 0, "", "ANA", "0");
        Libro(db, "Compras y Gastos", "HIELO", 2, 3000, 0, QVariant(), "", "CAJERA", "0");
        Historia(db, "Cortesia - Cumpleaños", "POSTRE", 1, 7000, 7000, 0, "P1", "COCINA");
        // The cost is per unit and may be stored with a minus sign: SOPA gives 2 x 5000 = 10000
        // and AGUA 1 x 500. The third SOPA row is a day early and would double the figures if it
        // were counted.
        Historia(db, "Ventas", "SOPA", 2, 21600, 21600, -5000, "S1", "COCINA");
        Historia(db, "Ventas", "AGUA", 1, 0, 0, 500, "A1", "BAR");
        Historia(db, "Ventas", "SOPA", 2, 21600, 21600, -5000, "S1", "COCINA", kDia.addDays(-1));
        // Two corrections on the same day with different concepts. The "Factura Anulada" of PAN
        // must stay out of the section, whatever its heading suggests.
        db.exec(QStringLiteral("INSERT INTO CORRECCIONES (Fecha, Concepto, NombreProducto, Cantidad, Valor, IdFactura, "
                               "Hora, Mesero, HoraCorrec, Responsable) VALUES (?, 'Comanda Borrada', 'ARROZ', 1, "
                               "12000, 77, '20:00:00', 'ANA', '20:05:00', 'ADMIN'), (?, 'Factura Anulada', 'PAN', "
                               "1, 500, 78, '20:00:00', 'ANA', '20:05:00', 'ADMIN')"),
                {kDia, kDia});

        // A second date is passed on purpose; the comparison near the end shows that it has no
        // effect on the page.
        const QString p = Informe(kDia, QDate(2026, 3, 20));
        // The list must hold the path once, so a page opened twice would fail as well.
        QCOMPARE(m_abiertos, QStringList{Utilidades::UltimoReporteHTML()});

        const QString titulo = QStringLiteral("COMPROBANTE DE INFORME DIARIO CAJA 14/03/2026");
        QVERIFY(p.startsWith(QStringLiteral(
            "<html><head><style>body{font-family: Arial,Helvetica Neue,Helvetica,sans-serif;font-size: 10px;"
            "font-style: normal;font-variant: normal;font-weight: 400;}span{font-family: Arial,Helvetica Neue,"
            "Helvetica,sans-serif;font-size: 10px;font-style: normal;font-variant: normal;font-weight: 400;}"
            "td{font-size: 9px;padding-left: 5px}</style><title>") + titulo + QStringLiteral("</title></head>")));
        // The establishment lines escaped, in table order; the hidden ones left out.
        QVERIFY(p.contains(QStringLiteral("<h1>") + titulo +
                           QStringLiteral("</h1>Casa &lt;Pepe&gt; &amp; Cia<br/>Tel 555<br/><h2>Ventas</h2>")));
        QVERIFY(p.endsWith(QStringLiteral("</table>\r\n")));
        // The raw name "VINO <&" appears in several sections, and this catches any of them that
        // forgets to escape it.
        QVERIFY(!p.contains(QStringLiteral("<&")));

        const QStringList titulos{"Ventas", "Ventas por Area de Preparacion", "Ventas por Cajero", "Ventas por Mesero",
                                  "Venta por Area de Servicio", "Descuentos", "Compras y Gastos", "Cortesias",
                                  "Anulaciones", "Costo de Venta"};
        // Starts at -1 so that a missing heading, for which indexOf() also gives -1, fails the
        // comparison. Each heading must lie after the one before it, which checks the order of the
        // ten sections in a single pass.
        int anterior = -1;
        for (const QString& t : titulos) {
            const int i = p.indexOf(QStringLiteral("<h2>") + t + QStringLiteral("</h2>") + kTabla);
            QVERIFY2(i > anterior, qPrintable(t));
            anterior = i;
        }

        // 1: 9 over counts at its value, 10 over at tax plus base; by area, then name.
        const QString ventas = Seccion(p, QStringLiteral("Ventas"));
        // Totals: quantity 1 + 1 + 2 = 4, tax 400 + 1000 + 1600 = 3000, base 4600 + 19000 + 20000
        // = 43600, value 5009 + 20000 + 21600 = 46609. VINO counts at 20000, not at the 20010 on
        // its line.
        QVERIFY(ventas.contains(
            Fila(kIzq, {"CERVEZA", Centro("1", true), "400", "4.600", "5.009", "BAR"}) +
            Fila(kIzq, {"VINO &lt;&amp;", Centro("1", true), "1.000", "19.000", "20.000", "BAR"}) +
            Fila(kIzq, {"SOPA", Centro("2", true), "1.600", "20.000", "21.600", "COCINA"}) + kTotal +
            Th(kTot, Centro("4", false)) + Th(kTot, "3.000") + Th(kTot, "43.600") + Th(kTot, "46.609") +
            QStringLiteral("</tr></table>")));
        // BAR joins CERVEZA and VINO: tax 400 + 1000, base 4600 + 19000, value 5009 + 20000 =
        // 25009, the same threshold as in the first section.
        QVERIFY(Seccion(p, "Ventas por Area de Preparacion")
                    .contains(Fila(kIzq, {"BAR", Centro("2", true), "1.400", "23.600", "25.009"}) +
                              Fila(kIzq, {"COCINA", Centro("2", true), "1.600", "20.000", "21.600"}) + kTotal));
        QVERIFY(Seccion(p, "Ventas por Cajero")
                    .contains(Fila(kIzq, {"ANA", "100"}) + Fila(kIzq, {"CAJERA", "46.619"}) + kTotal +
                              Th(kTot, "46.719") + QStringLiteral("</tr>")));

        // 4 and 5: an area without sales is an empty cell; the delivery sale has no table,
        // so the zone crosstab's BAR total stays below the waiters'.
        QVERIFY(Seccion(p, "Ventas por Mesero")
                    .contains(Th(kTotRejilla, "BAR") + Th(kTotRejilla, "COCINA") + QStringLiteral("</tr><tr>") +
                              Td(kIzq, "ANA") + Td(kRejilla, "20.000") + Td(kRejilla, "21.600") +
                              QStringLiteral("</tr><tr>") + Td(kIzq, "LUIS") + Td(kRejilla, "5.009") +
                              Td(kRejilla, "") + QStringLiteral("</tr>") + kTotal + Th(kTotRejilla, "25.009") +
                              Th(kTotRejilla, "21.600") + QStringLiteral("</tr></table>")));
        // BAR adds up to 5009 here and to 25009 among the waiters. The gap of 20000 is VINO, whose
        // table belongs to no zone, and it is expected.
        QVERIFY(Seccion(p, "Venta por Area de Servicio")
                    .contains(QStringLiteral("<tr>") + Td(kIzq, "Salon") + Td(kRejilla, "") +
                              Td(kRejilla, "21.600") + QStringLiteral("</tr><tr>") + Td(kIzq, "Terraza") +
                              Td(kRejilla, "5.009") + Td(kRejilla, "") + QStringLiteral("</tr>") + kTotal +
                              Th(kTotRejilla, "5.009") + Th(kTotRejilla, "21.600")));

        // 6: only the line 10 over has a discount.
        QVERIFY(Seccion(p, "Descuentos")
                    .endsWith(QStringLiteral("</tr>") + Fila(kIzq, {"VINO &lt;&amp;", "1", "10"}) + kTotal +
                              Th(kTot, "1") + Th(kTot, "10") + QStringLiteral("</tr></table>")));
        // HIELO was stored with a null BImp, and its row must still show amounts in every cell.
        QVERIFY(Seccion(p, "Compras y Gastos")
                    .contains(QStringLiteral("<tr>") + Td(kRellena, "HIELO") + Td(kAncha, Centro("2", false)) +
                              Td(kAncha, "0") + Td(kAncha, "3.000") + Td(kAncha, "3.000") + QStringLiteral("</tr>") +
                              kTotal + Th(kTotAncha, Centro("2", false))));
        // The concept is printed as stored, and its ñ also checks that the page is written and
        // read back as UTF-8.
        QVERIFY(Seccion(p, "Cortesias")
                    .contains(QStringLiteral("<tr>") + Td(kRellena, "POSTRE") + Td(kAncha, Centro("1", false)) +
                              Td(kAncha, "7.000") + Td(kAncha, "Cortesia - Cumpleaños") + QStringLiteral("</tr>") +
                              kTotal + Th(kTotAncha, Centro("1", false)) + Th(kTotAncha, "7.000") +
                              Th(kTotAncha, "") + QStringLiteral("</tr>")));
        const QString anulaciones = Seccion(p, "Anulaciones");
        QVERIFY(anulaciones.contains(QStringLiteral("<tr>") + Td(kRellena, "ARROZ") + Td(kSimple, "1") +
                                     Td(kSimple, "12.000") + Td(kSimple, "77") + Td(kSimple, "20:00:00") +
                                     Td(kSimple, "ANA") + Td(kSimple, "20:05:00") + Td(kSimple, "ADMIN") +
                                     QStringLiteral("</tr>")));
        QVERIFY(!anulaciones.contains(QStringLiteral("PAN")));

        // 10: the sale value without the tax the ledger recorded (21.600 - 1.600), a margin
        // of 50 %; a line without value shows no margin.
        QVERIFY(Seccion(p, "Costo de Venta")
                    .contains(QStringLiteral("<tr>") + Td(kRellena, "SOPA") + Td(kAncha, "2") +
                              Td(kAncha, "20.000") + Td(kAncha, "10.000") + Td(kAncha, "50% ") +
                              QStringLiteral("</tr><tr>") + Td(kRellena, "AGUA") + Td(kAncha, "1") +
                              Td(kAncha, "0") + Td(kAncha, "500") + Td(kAncha, "") + QStringLiteral("</tr>") +
                              kTotal + Th(kTotAncha, "") + Th(kTotAncha, "20.000") + Th(kTotAncha, "10.500") +
                              Th(kTotAncha, "") + QStringLiteral("</tr></table>")));

        // The second date changes nothing.
        QCOMPARE(Informe(QStringLiteral("14/03/2026")), p);

        // With "Redondear Valores" only the paid values of section 1 are rounded.
        gRedondearValores = true;
        const QString redondeada = Informe(kDia);
        QVERIFY(Seccion(redondeada, "Ventas")
                    .contains(Fila(kIzq, {"CERVEZA", Centro("1", true), "400", "4.600", "5.000", "BAR"})));
        QVERIFY(Seccion(redondeada, "Ventas por Area de Preparacion")
                    .contains(Fila(kIzq, {"BAR", Centro("2", true), "1.400", "23.600", "25.009"})));
    }

    // Nothing sold, every header line hidden: the heading runs into the first section, and
    // each section, the crosstabs included, shows its header and a totals row of zeros.
    void diaVacio()
    {
        TestDb db;
        gNombreEstablecimiento = QStringLiteral("Mi Restaurante");
        // Hides all the header lines, so the establishment name set just above must not appear
        // between the heading and the first section.
        db.exec(QStringLiteral("UPDATE XX0100 SET Visible = 0"));
        const QString p = Informe(kDia);
        QVERIFY(p.contains(QStringLiteral("14/03/2026</h1><h2>Ventas</h2>")));
        QVERIFY(p.contains(QStringLiteral("Area</th></tr>") + kTotal + Th(kTot, Centro("0", false)) + Th(kTot, "0") +
                           Th(kTot, "0") + Th(kTot, "0") + QStringLiteral("</tr></table>")));
        // The area columns of a crosstab come from the sales. Without any sale just the "Mesero"
        // column is left, and the totals row has its label and no figures.
        QCOMPARE(Seccion(p, "Ventas por Mesero"),
                 QStringLiteral("<h2>Ventas por Mesero</h2>") + kTabla +
                     QStringLiteral("<tr><th style='border: #000 solid 1px; width: 300px;'>Mesero</th></tr>") +
                     kTotal + QStringLiteral("</tr></table>"));
        QVERIFY(Seccion(p, "Venta por Area de Servicio").contains(QStringLiteral("</th></tr>") + kTotal));
        // Sale value and cost are 0, while the quantity and margin cells of the totals stay empty,
        // as they do on a day with sales.
        QVERIFY(Seccion(p, "Costo de Venta")
                    .endsWith(QStringLiteral("Utilidad</th></tr>") + kTotal + Th(kTotAncha, "") +
                              Th(kTotAncha, "0") + Th(kTotAncha, "0") + Th(kTotAncha, "") +
                              QStringLiteral("</tr></table>")));
        // Body cells are the page's only use of <td, so a count of 0 proves that no section wrote
        // a stray row.
        QCOMPARE(p.count(QStringLiteral("<td")), 0);
    }

    // A report date that is no date raises 13 and writes no page.
    void fechaNoValida()
    {
        TestDb db;
        // The path of the last page is noted first. If it is the same after the error and nothing
        // was opened, the date was refused before a new page was started.
        const QString antes = Utilidades::UltimoReporteHTML();
        QCOMPARE(errorOf([] { VbReport().ventas(QStringLiteral("hoy"), QVariant()); }), 13);
        QCOMPARE(Utilidades::UltimoReporteHTML(), antes);
        QVERIFY(m_abiertos.isEmpty());
    }
};

// Makes the class known to the shared test runner; a test class without this line would compile
// but not be run by it.
TEBRIN_TEST(TestVbReport)
#include "tst_VbReport.moc"
