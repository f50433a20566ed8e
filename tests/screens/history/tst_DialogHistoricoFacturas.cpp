// The invoice history screen driven as a user drives it: yesterday's list on opening, the
// regime's columns and courtesy rows, an empty range, the table labels of an invoice found
// by number, searches that are not numbers, and "Imprimir Todas" stepping its caption.

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QDateEdit>
#include <QtTest>
#include <memory>
#include <tuple>

#include "Cajas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/history/DialogHistoricoFacturas.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/ColorVB.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

// Fixed dates keep the results independent of the clock. kHoy becomes the work date, and kAyer is
// the day the screen lists on opening.
const QDate kHoy(2026, 3, 15);
const QDate kAyer(2026, 3, 14);

// Writes a one-line invoice of 2,500, split as 2,315 base + 185 tax. A courtesy is marked in both
// the concept and the means of payment; another means leaves the concept as a sale.
void Factura(TestDb& db, int numero, const QString& mesa, const QString& especie = QStringLiteral("Efectivo"),
             const QDate& fecha = kAyer)
{
    db.exec(QStringLiteral("INSERT INTO CONGEN (concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, idmesa, "
                           "mesero, estado, Especie, BImp, ImpVr, Impx) VALUES (?, ?, 'SOPA', 1, 2500, ?, '13:00:00', ?, "
                           "'ANA', 'Cancelado', ?, 2315, 185, 'Impoconsumo')"),
            {especie == QLatin1String("Cortesia") ? QStringLiteral("Cortesia") : QStringLiteral("Ventas"),
             QString::number(numero), fecha, mesa, especie});
}


// One settled ledger row of the detail's fixtures; columns not given stay empty.
struct FilaLibro {
    QString concepto = QStringLiteral("Ventas");
    QString factura = QStringLiteral("61");
    QString producto;
    // Sold quantities are negative in these ledger rows, and the detail shows them without the
    // sign.
    double cantidad = -1;
    double valor = 0;
    QString hora = QStringLiteral("19:10:00");
    QString mesa = QStringLiteral("7");
    QString especie = QStringLiteral("Efectivo");
    // A QVariant rather than a double, so that a row without a base is written with no value
    // instead of 0.
    QVariant bimp;
    double impvr = 0;
    QString impx;
    QString detalle, detalle1, detalle2, ok, tercero;
    QDate fecha = kAyer;
};

// The values are bound by position, so their order must follow the column list. The waiter and the
// settled state are fixed in the statement, which is why FilaLibro has no fields for them.
void Libro(TestDb& db, const FilaLibro& f)
{
    db.exec(QStringLiteral("INSERT INTO CONGEN (concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, idmesa, "
                           "mesero, estado, Especie, BImp, ImpVr, Impx, Detalle, detalle1, detalle2, ok, Tercero) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'ANA', 'Cancelado', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {f.concepto, f.factura, f.producto, f.cantidad, f.valor, f.fecha, f.hora, f.mesa, f.especie, f.bimp, f.impvr,
             f.impx, f.detalle, f.detalle1, f.detalle2, f.ok, f.tercero});
}

// The tax is what the value leaves over the base: 92,000 - 85,185 = 6,815. Base and tax therefore
// always add up to the line's value.
FilaLibro Linea(const QString& producto, double cantidad, double valor, double base, const QString& hora)
{
    FilaLibro f;
    f.producto = producto;
    f.cantidad = cantidad;
    f.valor = valor;
    f.bimp = base;
    f.impvr = valor - base;
    f.impx = QStringLiteral("Impoconsumo");
    f.hora = hora;
    return f;
}

// A payment row carries its means in both Especie and Detalle. The caller passes a positive amount
// and the row stores it negated, so 49,000 is written as -49,000.
FilaLibro PagoLibro(const QString& clase, const QString& medio, double valor, const QString& ok, const QString& hora)
{
    FilaLibro f;
    f.concepto = QStringLiteral("Caja Recibido");
    f.producto = QStringLiteral("Valor recibido ") + clase;
    f.cantidad = 1;
    f.valor = -valor;
    f.especie = medio;
    f.detalle = medio;
    f.ok = ok;
    f.hora = hora;
    return f;
}

// A click (or a double click) on a cell of the list, where the user would make it.
void Clic(FlexGridReport* g, int fila, bool doble = true)
{
    FlexGrid* t = g->TablaConsulta;
    // Column 1 is used because its cell is visible; a column of width 0 would offer nowhere to
    // click.
    const QRect celda = t->RectanguloCelda(fila, 1);
    // The event must go to the widget that really lies under the point. When no child is found
    // there, the viewport takes it, and the point is converted to the receiver's own coordinates.
    QWidget* destino = t->childAt(celda.center());
    if (!destino || destino == t) destino = t->viewport();
    const QPoint p = destino->mapFrom(t, celda.center());
    if (!doble) {
        QTest::mouseClick(destino, Qt::LeftButton, {}, p);
        return;
    }
    // A user's double click begins with an ordinary click, so the press and release go first and
    // the plain-click handling runs before the double-click one.
    QTest::mousePress(destino, Qt::LeftButton, {}, p);
    QTest::mouseRelease(destino, Qt::LeftButton, {}, p);
    QTest::mouseDClick(destino, Qt::LeftButton, {}, p);
    QTest::mouseRelease(destino, Qt::LeftButton, {}, p);
}

// Gives expected amounts the grouping of the screen, so the tests do not spell out separators.
QString Monto(double v)
{
    return vb::Format(v, QStringLiteral("###,###,###"));
}

}  // namespace

// Each test seeds ledger rows, opens the dialog, waits where needed for the message that ends the
// list's load, and then clicks or types. The expected texts and totals follow from the seeded
// rows. The dialog, the globals, the print capture and the historical invoice hook are shared
// between tests, so init sets them up and cleanup undoes them.
class TestDialogHistoricoFacturas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<Cajas> cajas;

    // The load can still be under way when this returns; tests that read the list first wait for a
    // message box.
    DialogHistoricoFacturas* Abrir()
    {
        DialogHistoricoFacturas* d = DialogHistoricoFacturas::instance();
        d->show();
        return d;
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        // Set before the dialog exists, since the dates of its first list depend on the work date.
        FijarFechaTrabajo(kHoy);
        gNombreEstablecimiento = QStringLiteral("El Fogón");
        gRegimen = QStringLiteral("Simplificado");
        gImprimirFacturaEn = QStringLiteral("CAJA");
        // The captured printer has the same name as the one set for invoices, so bills end up in
        // the capture and not on paper.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        cajas = std::make_unique<Cajas>();
    }
    void cleanup()
    {
        // Deleted rather than closed, and before the recorder and the database, so the dialog does
        // not outlive what it uses.
        delete DialogHistoricoFacturas::instance();
        cajas.reset();
        // imprimirTodas installs a lambda that refers to its own local variables; left in place,
        // it would point at dead ones in the next test.
        imprimir::facturaHistorica = nullptr;
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gRegimen.clear();
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        db.reset();
    }

    void listaDeAyer()
    {
        Factura(*db, 41, QStringLiteral("5"));
        Factura(*db, 42, QStringLiteral("8"), QStringLiteral("Cortesia"));
        // Three days back, outside the opening range, so it must not be counted or change the last
        // number.
        Factura(*db, 50, QStringLiteral("5"), QStringLiteral("Efectivo"), kHoy.addDays(-3));
        DialogHistoricoFacturas* d = Abrir();
        QTRY_COMPARE(cajas->textos, QStringList{QStringLiteral("proceso terminado")});
        FlexGridReport* g = d->mfgFacturas;
        // The header counts as a row: 1 + invoices 41 and 42.
        QCOMPARE(g->ContadorFilas(), 3);
        QCOMPARE(g->TextMatrix(1, QStringLiteral("Total")), QStringLiteral("$ 2.500,00"));
        QCOMPARE(g->TextMatrix(2, QStringLiteral("Medio Pago")), QStringLiteral("Cortesia"));
        // Under the simplified regime set in init, columns 2 and 3 are folded to width 0.
        QCOMPARE(g->ColWidth(2), 0);
        QCOMPARE(g->ColWidth(3), 0);
        QCOMPARE(g->ColWidth(4), 2500);
        // CellBackColor reads the current cell, so row and column are set first. Row 2 is the
        // courtesy, and its yellow is there even in a hidden column.
        g->TablaConsulta->setRow(2);
        g->TablaConsulta->setCol(3);
        QCOMPARE(g->TablaConsulta->CellBackColor(), ui::RGB(255, 255, 0));
        QCOMPARE(d->lblDesdeHasta->text(), QStringLiteral("Desde 41 Hasta 42"));
        // After loading, the current invoice is the last of the list, not the first.
        QCOMPARE(d->facturaActual(), 42.0);

        cajas->limpiar();
        d->dtpFechaInicial->setDate(kHoy);
        d->dtpFechaFinal->setDate(kHoy);
        // An empty range gives its own message first, and the closing message still follows.
        QTest::mouseClick(d->cmdConsultar->cmdGeneral, Qt::LeftButton);
        QCOMPARE(cajas->textos, (QStringList{"El dia no registra facturas ", "proceso terminado"}));
        QCOMPARE(cajas->titulos.value(0), QStringLiteral("Error de proceso"));
        QCOMPARE(d->facturaFinal(), 42.0);  // the numbers of the list before
    }

    // Between 1000 and 2000 the label drops the thousand, 1005 - 1000 = 5, and above 2000 it does
    // the same, 2012 - 2000 = 12. The exact limits 1000 and 2000, the number 3001 and a table with
    // a name all keep the plain label.
    void etiquetaMesa_data()
    {
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("mostrador") << "1005" << "MOSTRADOR # 5";
        QTest::newRow("domicilio") << "2012" << "DOMICILIO # 12";
        QTest::newRow("1000") << "1000" << "Mesa 1000";
        QTest::newRow("2000") << "2000" << "Mesa 2000";
        QTest::newRow("3001") << "3001" << "Mesa 3001";
        QTest::newRow("nombre") << "BARRA" << "Mesa BARRA";
    }
    void etiquetaMesa()
    {
        QFETCH(QString, mesa);
        QFETCH(QString, etiqueta);
        Factura(*db, 77, mesa);
        DialogHistoricoFacturas* d = Abrir();
        // Typed key by key with no button pressed, so the search follows the text and passes
        // through 7, which has no invoice, before it reaches 77.
        QTest::keyClicks(d->txtBuscaFactura, QStringLiteral("77"));
        QCOMPARE(d->lblNMesa->text(), etiqueta);
        QCOMPARE(d->lblNFactura->text(), QStringLiteral("77"));
        QCOMPARE(d->lblFecha->text(), QStringLiteral("14/03/2026"));
        QCOMPARE(d->msgListaProductos->TextMatrix(0, 0), QStringLiteral("SOPA"));

        // Not a number, or beyond 32 bits: ignored, the invoice shown stays.
        d->txtBuscaFactura->setText(QStringLiteral("7a"));
        d->txtBuscaFactura->setText(QStringLiteral("99999999999"));
        QCOMPARE(d->lblNFactura->text(), QStringLiteral("77"));
        QCOMPARE(d->facturaActual(), 77.0);
    }

    // A double click on a listed invoice shows it from its own ledger rows: lines with
    // their quantities, the discount, the settings' tax lines with the lines' bases and
    // taxes, what is to be paid, the payments with their means, the cash and change,
    // arrival, stay and guests; rows of the same number on another day stay out.
    void detalleDesdeElLibro()
    {
        // The first line also carries data of the whole invoice: Detalle 4 comes back as the
        // number of guests and Tercero 12 as the customer.
        FilaLibro churrasco = Linea(QStringLiteral("CHURRASCO"), -2, 92000, 85185, QStringLiteral("19:10:00"));
        churrasco.detalle = QStringLiteral("4");
        churrasco.tercero = QStringLiteral("12");
        Libro(*db, churrasco);
        Libro(*db, Linea(QStringLiteral("LIMONADA"), -1, 7000, 6481, QStringLiteral("19:12:00")));
        FilaLibro descuento;
        descuento.concepto = QStringLiteral("Descuentos en Ventas");
        descuento.producto = QStringLiteral("Descuentos en Ventas");
        descuento.valor = 9900;  // the till stores it positive
        Libro(*db, descuento);
        // The amounts belong together: detalle2 is the 50,000 handed over, detalle1 the 1,000 of
        // change, and the difference is the 49,000 received.
        FilaLibro efectivo = PagoLibro(QStringLiteral("ventas"), QStringLiteral("Efectivo"), 49000, QStringLiteral("0"),
                                       QStringLiteral("20:05:00"));
        efectivo.detalle1 = QStringLiteral("1000");
        efectivo.detalle2 = QStringLiteral("50000");
        Libro(*db, efectivo);
        // The card covers the rest: 49,000 + 40,100 = 89,100, which is 92,000 + 7,000 - 9,900, so
        // the invoice is paid in full.
        Libro(*db, PagoLibro(QStringLiteral("ventas"), QStringLiteral("Tarjeta"), 40100, QStringLiteral("1"),
                             QStringLiteral("20:05:00")));
        // The tip is listed with the payments but is no part of the 89,100. Being the latest row,
        // it also sets the leaving time.
        Libro(*db, PagoLibro(QStringLiteral("propinas"), QStringLiteral("Tarjeta"), 5000, QStringLiteral("1"),
                             QStringLiteral("20:06:00")));
        // Same number 61 on an earlier day; its 12,000 would upset the lines, the taxes and the
        // total if the date were not matched.
        FilaLibro otroDia = Linea(QStringLiteral("SOPA"), -1, 12000, 11111, QStringLiteral("12:00:00"));
        otroDia.fecha = kAyer.addDays(-5);
        Libro(*db, otroDia);

        DialogHistoricoFacturas* d = Abrir();
        QTRY_VERIFY(!cajas->textos.isEmpty());
        QCOMPARE(d->mfgFacturas->TextMatrix(1, 0), QStringLiteral("61"));
        Clic(d->mfgFacturas, 1);

        QCOMPARE(d->lblNFactura->text(), QStringLiteral("61"));
        QCOMPARE(d->lblNMesa->text(), QStringLiteral(" Mesa 7"));
        QCOMPARE(d->lblMesa->text(), QStringLiteral(" Mesa "));
        QCOMPARE(d->lblFecha->text(), QStringLiteral("14/03/2026"));
        QCOMPARE(d->idClienteDetalle(), 12);
        // Zero means that the invoice is charged to no employee.
        QCOMPARE(d->idEmpleadoDetalle(), 0);

        FlexGrid* lineas = d->msgListaProductos;
        // Two products, an empty separating row and the discount.
        QCOMPARE(lineas->Rows(), 4);
        QCOMPARE(lineas->TextMatrix(0, 0), QStringLiteral("CHURRASCO"));
        QCOMPARE(lineas->TextMatrix(0, 1), QStringLiteral("2"));
        QCOMPARE(lineas->TextMatrix(0, 2), Monto(92000));
        QCOMPARE(lineas->TextMatrix(1, 0), QStringLiteral("LIMONADA"));
        QCOMPARE(lineas->TextMatrix(2, 0), QString());
        QCOMPARE(lineas->TextMatrix(3, 0), QStringLiteral("Descuentos "));
        QCOMPARE(lineas->TextMatrix(3, 2), Monto(9900));
        for (int c = 5; c < lineas->Cols(); ++c) QCOMPARE(lineas->ColWidth(c), 0);

        // Impoconsumo carries both lines; IVA has nothing and its rows are folded away.
        FlexGrid* impuestos = d->msgMediosPago;
        // Each of the two taxes takes a base row and a tax row, and the amount to be paid closes
        // the grid.
        QCOMPARE(impuestos->Rows(), 5);
        QCOMPARE(impuestos->TextMatrix(0, 0), QStringLiteral("Base Impuesto Impoconsumo"));
        // The discount does not reduce the bases: 91,666 here and 7,334 of tax below add up to
        // 99,000, the value of the lines before the 9,900 comes off.
        QCOMPARE(impuestos->TextMatrix(0, 2), Monto(85185 + 6481));
        QCOMPARE(impuestos->TextMatrix(1, 0), QStringLiteral("Impuesto Impoconsumo"));
        QCOMPARE(impuestos->TextMatrix(1, 2), Monto(6815 + 519));
        QCOMPARE(impuestos->TextMatrix(2, 0), QStringLiteral("Base Impuesto IVA"));
        // The rows of an unused tax stay in the grid with height 0, so the total keeps its index
        // of 4.
        QCOMPARE(impuestos->RowHeight(2), 0);
        QCOMPARE(impuestos->RowHeight(3), 0);
        QVERIFY(impuestos->RowHeight(0) > 0);
        QCOMPARE(impuestos->TextMatrix(4, 0), QStringLiteral("Valor a Pagar"));
        QCOMPARE(impuestos->TextMatrix(4, 2), vb::Format(89100.0, QStringLiteral("###,###,###,###")));

        // The payments are read from msgImpuestos, while the taxes above came from msgMediosPago;
        // do not swap them by name.
        FlexGrid* pagos = d->msgImpuestos;
        QStringList primeras;
        for (int r = 0; r < pagos->Rows(); ++r) primeras << pagos->TextMatrix(r, 0);
        // The payments keep the order of the ledger, and an empty row parts them and the discount
        // from the visit's data.
        QCOMPARE(primeras, (QStringList{"Valor recibido ventas", "Valor recibido ventas", "Valor recibido propinas",
                                        "Descuentos en Ventas", "", "Hora de Llegada ", "Permanencia ",
                                        "Numero de Personas  "}));
        QCOMPARE(pagos->TextMatrix(0, 2), QStringLiteral("Efectivo "));  // the permanent means has no name here
        QCOMPARE(pagos->TextMatrix(1, 1), vb::Format(40100.0, QStringLiteral("###,###,###,###")));
        QCOMPARE(pagos->TextMatrix(1, 2), QStringLiteral("Tarjeta Tarjeta Credito"));
        QCOMPARE(pagos->TextMatrix(5, 1), QStringLiteral("19:10:00"));
        // Minutes from the first line at 19:10 to the last row, the tip, at 20:06.
        QCOMPARE(pagos->TextMatrix(6, 1), QStringLiteral("56"));
        QCOMPARE(pagos->TextMatrix(7, 1), QStringLiteral("4"));
        QCOMPARE(d->permanenciaDetalle(), 56);
        QCOMPARE(d->horaSalidaDetalle(), QStringLiteral("20:06:00"));
        QCOMPARE(d->Lbl6->text(), QStringLiteral("Cancelado 20:06:00"));
        // The text uses the cash handed over and the change, 50,000 and 1,000, not the 49,000
        // recorded as received.
        QCOMPARE(d->LblCambio->text(), QStringLiteral("Recibido en Efectivo\nUn Valor de ") + Monto(50000) +
                                           QStringLiteral("\nSe entrego un Cambio de ") + Monto(1000));

        // Paid in full: no mark; found: printable, no "No hay Registro".
        QVERIFY(d->LblXX->isHidden());
        QVERIFY(d->lblNohayRegistro->isHidden());
        QVERIFY(!d->CommandImprimir->isHidden());

        // A plain click shows the rebuilt bill again, without the detail's leftovers.
        d->LblXX->show();
        // The mark was shown by hand just above, so it is hidden afterwards only if this click
        // really resets it. The two columns tell this bill from the detail, which was read at
        // column 2.
        Clic(d->mfgFacturas, 1, false);
        QCOMPARE(d->msgMediosPago->Cols(), 2);
        QVERIFY(d->LblXX->isHidden());
        QCOMPARE(d->LblCambio->text(), QString());
    }

    // Whom the invoice is charged to, and the mark of an invoice paid short: a delivery's
    // customer; a table's invoice on an employee's or a customer's account (the credit list
    // of the range); a number the ledger does not have.
    void detalleCreditosYFaltante()
    {
        // Acceso decides the kind of account: the same kind of credit is an employee's for MESERO
        // and a customer's for CLIENTE. The idTercero is the id expected later.
        db->exec(QStringLiteral("INSERT INTO PW (Nombre, acceso, idTercero) VALUES ('PEDRO', 'MESERO', 31)"));
        db->exec(QStringLiteral("INSERT INTO PW (Nombre, acceso, idTercero) VALUES ('LUCIA', 'CLIENTE', 32)"));
        // Number, table and customer of each invoice. The delivery has its customer in the ledger;
        // the two tables have none, so theirs must come from the credit list.
        for (const auto& [numero, mesa, tercero] :
             {std::tuple{"71", "2012", "44"}, std::tuple{"72", "9", ""}, std::tuple{"73", "10", ""}}) {
            FilaLibro l = Linea(QStringLiteral("SOPA"), -1, 30000, 27778, QStringLiteral("13:00:00"));
            l.factura = QLatin1String(numero);
            l.mesa = QLatin1String(mesa);
            l.tercero = QLatin1String(tercero);
            Libro(*db, l);
            // 25,000 against a sale of 30,000 leaves 5,000 unpaid, which is what brings up the
            // mark.
            FilaLibro p = PagoLibro(QStringLiteral("ventas"), QStringLiteral("Efectivo"), 25000, QStringLiteral("0"),
                                    QStringLiteral("13:40:00"));
            p.factura = QLatin1String(numero);
            Libro(*db, p);
        }
        // The credit row holds a name and no id of the person, so PEDRO leads to 31 through PW.
        db->exec(QStringLiteral("INSERT INTO CXPG (Nombre, IdFactura, Fecha, Estado) VALUES ('PEDRO', '72', ?, 'Pendiente')"),
                 {kAyer});
        db->exec(QStringLiteral("INSERT INTO CXPG (Nombre, IdFactura, Fecha, Estado) VALUES ('LUCIA', '73', ?, 'Pendiente')"),
                 {kAyer});
        DialogHistoricoFacturas* d = Abrir();
        QTRY_VERIFY(!cajas->textos.isEmpty());
        QCOMPARE(d->mfgFacturas->ContadorFilas(), 4);

        // The rows follow the invoice numbers: 71, 72 and 73 are rows 1, 2 and 3.
        Clic(d->mfgFacturas, 1);
        // The detail shows the delivery's whole table number, unlike the search label, which would
        // say # 12.
        QCOMPARE(d->lblNMesa->text(), QStringLiteral("Domicilio 2012"));
        QCOMPARE(d->lblMesa->text(), QStringLiteral("Domicilio"));
        QCOMPARE(d->idClienteDetalle(), 44);
        QVERIFY(!d->LblXX->isHidden());  // 30,000 sold, 25,000 received

        Clic(d->mfgFacturas, 2);
        QCOMPARE(d->lblMesa->text(), QStringLiteral("Credito Empleado"));
        QCOMPARE(d->idEmpleadoDetalle(), 31);
        // Moving to another invoice must clear the previous one's party: the 44 of the delivery
        // may not remain.
        QCOMPARE(d->idClienteDetalle(), 0);

        Clic(d->mfgFacturas, 3);
        QCOMPARE(d->lblMesa->text(), QStringLiteral("Credito Cliente"));
        QCOMPARE(d->idClienteDetalle(), 32);
        QCOMPARE(d->idEmpleadoDetalle(), 0);

        // A number with no settled rows: nothing to print, "No hay Registro" shown.
        QTest::keyClicks(d->txtBuscaFactura, QStringLiteral("99"));
        // The search only takes the number; the detail is asked for directly, since an invoice
        // missing from the list has no row to double-click.
        d->CargarDetalleFactura();
        QCOMPARE(d->lblNFactura->text(), QStringLiteral("99"));
        QCOMPARE(d->lblMesa->text(), QStringLiteral("Ninguno"));
        QVERIFY(d->CommandImprimir->isHidden());
        QVERIFY(!d->lblNohayRegistro->isHidden());
        // The lines of invoice 73 must be gone, not left under number 99.
        QCOMPARE(d->msgListaProductos->Rows(), 0);
    }

    // A long list shows its progress on the list's bar while it loads (the load is slowed at
    // each step, so that the rest of it would take seconds), and the bar is hidden at the
    // end. Whether a load is long is judged as the table of TestFlexGridReport::cargaLarga
    // shows; a load within a second never shows the bar.
    void barraDeCarga()
    {
        // The recursive query writes invoices 1 to 1000 in one statement, with the same values as
        // Factura, instead of 1000 separate calls.
        db->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                                "INSERT INTO CONGEN (concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, "
                                "idmesa, mesero, estado, Especie, BImp, ImpVr, Impx) SELECT 'Ventas', CAST(i AS TEXT), "
                                "'SOPA', 1, 2500, ?, '13:00:00', '5', 'ANA', 'Cancelado', 'Efectivo', 2315, 185, "
                                "'Impoconsumo' FROM n"),
                 {kAyer});
        // Abrir would show the dialog at once; here the bar must be connected before show, or the
        // first steps would be missed.
        DialogHistoricoFacturas* d = DialogHistoricoFacturas::instance();
        QProgressBar* barra = d->mfgFacturas->BarraProgreso;
        QList<int> valores;
        bool vista = false;
        // The handler runs inside the load, so its 150 ms pause holds up each step. Visibility is
        // noted here because the bar is hidden again by the time the load is over.
        connect(barra, &QProgressBar::valueChanged, this, [&](int v) {
            valores << v;
            vista = vista || barra->isVisible();
            QThread::msleep(150);
        });
        d->show();
        QTRY_VERIFY(!cajas->textos.isEmpty());
        // 1000 invoices and the header.
        QCOMPARE(d->mfgFacturas->ContadorFilas(), 1001);
        // A value halfway shows that the bar moved in steps and did not jump from start to end.
        QVERIFY(valores.contains(500));
        QCOMPARE(barra->maximum(), 1000);
        QVERIFY(vista);
        QVERIFY(!barra->isVisible());
        // The bar must be left able to repaint, or a later load would show nothing.
        QVERIFY(barra->updatesEnabled());
    }

    void imprimirTodas()
    {
        for (int n = 1; n <= 8; ++n) Factura(*db, n, QStringLiteral("5"));
        DialogHistoricoFacturas* d = Abrir();
        QStringList captions;
        // Called once for each invoice printed. It notes the caption the button has at that moment
        // and then reads the bill from the ledger; getFactura gets a copy of the table, as the one
        // received is const.
        imprimir::facturaHistorica = [&](qint32 n, const QString& mesa, const QString& fecha) {
            captions << d->cmdImprimirTodos->text();
            QString m = mesa;
            return Dao_ConGen().getFactura(n, m, fecha);
        };
        // The load's own closing message must arrive before it is cleared, or it would mix with
        // the one from printing.
        QTRY_VERIFY(!cajas->textos.isEmpty());
        cajas->limpiar();
        QTest::mouseClick(d->cmdImprimirTodos, Qt::LeftButton);
        // The caption changes after each invoice, so the first call still sees the resting text
        // and the eighth sees 7/8. A caption of 8/8 would come too late for the hook to see.
        QCOMPARE(captions, (QStringList{"Imprimir Todas", "Imprime 1/8", "Imprime 2/8", "Imprime 3/8", "Imprime 4/8",
                                        "Imprime 5/8", "Imprime 6/8", "Imprime 7/8"}));
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Proceso finalizado")});
        QCOMPARE(d->cmdImprimirTodos->text(), QStringLiteral("Imprimir Todas"));
        // One captured document for each invoice, so none was skipped or merged with the next.
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 8);
    }
};

TEBRIN_TEST(TestDialogHistoricoFacturas)
#include "tst_DialogHistoricoFacturas.moc"
