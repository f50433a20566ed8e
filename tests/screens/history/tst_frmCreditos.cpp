// The credit-sales screen driven by clicks: a closed day's credit sale listed, its bill
// rebuilt from the ledger, settled in cash (the account row paid on the business date, a
// till row, the receipt only with its setting on), by card (never a receipt), and a row
// settled meanwhile by another station refused with nothing written.

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "Cajas.h"
#include "FilaUnida.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/history/frmCreditos.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"

namespace {

// Plants a credit sale on kAyer in two tables, the bill in CONGEN and the debt in CXPG, and works
// the screen on kHoy. Abrir lists the day, a click on a row brings up its bill and the payment
// buttons, and the outcome is read back from CXPG, COMANCYG, the message boxes and the captured
// printouts. The sale has to be stored before Abrir loads the list, and the answer to the
// confirmation has to be queued before a payment button is pressed. The date, user, printer and
// receipt setting are globals that cleanup() puts back.
const QDate kHoy(2026, 3, 15);
const QDate kAyer(2026, 3, 14);

// Finds the column by its heading in row 0, ignoring case, so the tests do not depend on column
// positions; were two headings equal, the last would win.
void clicCelda(FlexGridReport* grid, int fila, const QString& titulo)
{
    FlexGrid* g = grid->TablaConsulta;
    int columna = -1;
    for (int c = 0; c < g->Cols(); ++c)
        if (g->TextMatrix(0, c).compare(titulo, Qt::CaseInsensitive) == 0) columna = c;
    // A failed check returns from this helper alone: the test is marked as failed, but the caller
    // carries on with its next line.
    QVERIFY2(columna >= 0, qPrintable(titulo));
    // The row is scrolled into view before its rectangle is asked for, and qMax keeps the fixed
    // heading rows from being taken as the top row.
    g->setTopRow(qMax(g->FixedRows(), fila));
    const QRect r = g->RectanguloCelda(fila, columna);
    // The click goes to the viewport, whose coordinates differ from those of the grid that the
    // rectangle is measured in, hence the mapping.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, r.center()));
}

// A credit sale of a closed day: its ledger rows and its pending account row.
void VentaCredito(TestDb& db, const QString& factura, const QString& concepto)
{
    // The ledger row is already 'Cancelado' while the account row below is 'Pendiente': the bill
    // is closed, the debt is not. Both carry the same 24000.
    db.exec(QStringLiteral("INSERT INTO CONGEN (concepto, idfactura, NombreProducto, cantidad, Valor, fecha, hora, idmesa, "
                           "mesero, estado) VALUES ('Ventas', ?, 'SOPA', 2, 24000, ?, '13:05:00', '4', 'ANA', 'Cancelado')"),
            {factura, kAyer});
    // The number is appended directly to concepto, so the caller's text has to end with the blank
    // that precedes it.
    db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, NombreProducto, Cantidad, Valor, Fecha, Hora, Nombre, Estado, "
                           "IdFactura, Concepto) VALUES (7, 'Cuenta Por Cobrar', 1, 24000, ?, '13:10:00', 'LUCIA MENDEZ', "
                           "'Pendiente', ?, ?)"),
            {kAyer, factura, concepto + factura});
}

}  // namespace

class TestfrmCreditos : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<Cajas> cajas;

    // Sets the day before pressing the report button, since the list is loaded for that date. Rows
    // stored after this call show up once the button is pressed again.
    frmCreditos* Abrir()
    {
        frmCreditos* f = frmCreditos::instance();
        f->show();
        f->dtpFechaInicial->setDate(kAyer);
        QTest::mouseClick(f->ButtonReporte->cmdGeneral, Qt::LeftButton);
        return f;
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        FijarFechaTrabajo(kHoy);
        gNombreEstablecimiento = QStringLiteral("El Fogón");
        gUsuario.setNombre(QStringLiteral("CAJERA"));
        gImprimirFacturaEn = QStringLiteral("CAJA");
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        // The lookup of past invoices reads the ledger and is a global hook, so cleanup() clears
        // it before the database is released.
        imprimir::facturaHistorica = [](qint32 n, const QString& mesa, const QString& fecha) {
            QString m = mesa;
            return Dao_ConGen().getFactura(n, m, fecha);
        };
        cajas = std::make_unique<Cajas>();
    }
    void cleanup()
    {
        frmCreditos::instance()->close();
        cajas.reset();
        imprimir::facturaHistorica = nullptr;
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        // Two of the tests turn this on; left set, it would carry over into otraEstacionYaCerro,
        // which runs without it.
        gImprimirNotificacionesCreditos = false;
        gUsuario.setNombre(QString());
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        db.reset();
    }

    void pagoEfectivoConRecibo()
    {
        gImprimirNotificacionesCreditos = true;
        VentaCredito(*db, QStringLiteral("12"), QStringLiteral("Consumo Factura N° "));
        frmCreditos* f = Abrir();
        // The count includes the heading row, so 2 means one sale listed.
        QCOMPARE(f->fgrCreditos->ContadorFilas(), 2);
        // Payment is not offered until a row has been chosen; the same button is checked as
        // visible after the click.
        QVERIFY(!f->cmdPagoEfectivo->isVisible());
        clicCelda(f->fgrCreditos, 1, QStringLiteral("NOMBRE"));
        QCOMPARE(f->lblConcepto->text(), QStringLiteral("Consumo Factura N° 12"));
        QCOMPARE(f->msgDetalleFactura->TextMatrix(0, 1), QStringLiteral("4"));
        QCOMPARE(f->msgDetalleFactura->TextMatrix(4, 0), QStringLiteral("SOPA"));
        QCOMPARE(f->msgDetalleFactura->TextMatrix(6, 0), QStringLiteral("Total Cuenta"));
        QVERIFY(f->cmdPagoEfectivo->isVisible());

        // Queued before the click because the confirmation comes up while the click is still being
        // handled.
        cajas->respuestas << QStringLiteral("Sí");
        QTest::mouseClick(f->cmdPagoEfectivo, Qt::LeftButton);
        // The question comes first and the result second, with no other box in between.
        QCOMPARE(cajas->textos, (QStringList{"Esta seguro que esea cerrar esta cuenta en efectivo",
                                             "Factura 12 correctamente legalizada"}));
        // In SQL, joining with a NULL gives NULL, so this one comparison also proves that all
        // three columns were filled. The payment date is kHoy, not the day of the sale.
        QCOMPARE(Uno(QStringLiteral("SELECT Estado || '/' || Especie || '/' || FechaPago FROM CXPG")).toString(),
                 QStringLiteral("Cancelado/Efectivo/2026-03-15"));
        // The whole debt of 24000 enters the till as a single row.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT idmesa, Concepto, Valor FROM COMANCYG WHERE Concepto = 'Pago Proveedores'")),
                 QStringLiteral("88|Pago Proveedores|24000.0"));
        QStringList recibo;
        // Trimmed because the printed lines may carry padding; the loop below then looks for each
        // expected line wherever it stands, without checking the order.
        for (const QString& l : ImpresionCruda::DocumentosCapturados().value(0).textos()) recibo << l.trimmed();
        const QStringList esperado{"CANCELACION DE CUENTA", "FACTURA No. 12", "FECHA FACTURA 14/03/2026", "Valor: 24.000",
                                   "A NOMBRE DE:"};
        for (const QString& l : esperado) QVERIFY2(recibo.contains(l), qPrintable(recibo.join(QLatin1Char('|'))));
        // Down to the heading row.
        QCOMPARE(f->fgrCreditos->ContadorFilas(), 1);  // settled: no longer listed
        QVERIFY(!f->cmdPagoEfectivo->isVisible());
    }

    // A courtesy charged to an account keeps one leading blank before its number, read right;
    // by card no receipt prints even with the setting on.
    void tarjetaSinRecibo()
    {
        gImprimirNotificacionesCreditos = true;
        VentaCredito(*db, QStringLiteral("13"), QStringLiteral("Consumo Factura N° "));
        frmCreditos* f = Abrir();
        clicCelda(f->fgrCreditos, 1, QStringLiteral("NOMBRE"));
        cajas->respuestas << QStringLiteral("Sí");
        QTest::mouseClick(f->cmdPagoTarjeta, Qt::LeftButton);
        // The sale is settled just as in cash, with the card as the means of payment, so the
        // missing receipt is not the result of a failed payment.
        QCOMPARE(Uno(QStringLiteral("SELECT Estado || '/' || Especie FROM CXPG")).toString(),
                 QStringLiteral("Cancelado/Tarjeta"));
        // Checks the whole capture, so a printout of any other kind would fail too.
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());

        // Added once the first sale is settled, so it is the one pending row and lands in row 1
        // when the list is loaded again.
        db->exec(QStringLiteral("INSERT INTO CXPG (Nombre, Valor, Fecha, Estado, IdFactura, Concepto) "
                                "VALUES ('LUCIA MENDEZ', 0, ?, 'Pendiente', '14', 'Cortesia Factura N° 14')"),
                 {kAyer});
        QTest::mouseClick(f->ButtonReporte->cmdGeneral, Qt::LeftButton);
        // "Cortesia" is one letter longer than "Consumo", so the number stands one place further
        // right in the concept; the expected text keeps the blank in front of it.
        QCOMPARE(f->fgrCreditos->TextMatrix(1, QStringLiteral("FACTURA N°")), QStringLiteral(" 14"));
    }

    void otraEstacionYaCerro()
    {
        VentaCredito(*db, QStringLiteral("12"), QStringLiteral("Consumo Factura N° "));
        frmCreditos* f = Abrir();
        clicCelda(f->fgrCreditos, 1, QStringLiteral("NOMBRE"));
        // Changed behind the screen's back, after the row was chosen and before it is paid, so the
        // screen still shows a debt that the table no longer has.
        db->exec(QStringLiteral("UPDATE CXPG SET Estado = 'Cancelado', Especie = 'Tarjeta'"));
        cajas->respuestas << QStringLiteral("Sí");
        QTest::mouseClick(f->cmdPagoEfectivo, Qt::LeftButton);
        // The confirmation is still asked; the refusal comes as the second box, once the answer is
        // given.
        QCOMPARE(cajas->textos.size(), 2);
        QVERIFY(cajas->textos[1].contains(QStringLiteral("ya no esta pendiente")));
        // No till row, and below the means of payment is still the card: the refused cash payment
        // neither added money nor overwrote the other station's settlement.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE Concepto = 'Pago Proveedores'")), 0);
        QCOMPARE(Uno(QStringLiteral("SELECT Especie FROM CXPG")).toString(), QStringLiteral("Tarjeta"));
    }
};

TEBRIN_TEST(TestfrmCreditos)
#include "tst_frmCreditos.moc"
