// The outflows screen: the day view built from the open day's till records (sections,
// colours, hidden invoice lines, formats), opening an invoice by clicks, deletion by
// double click with its rights, day and kind rules, the printout "Relacion de Egresos",
// and the month view from the closed days' history.

#include "FixturaReportes.h"
#include "TestRegistry.h"
#include "DialogoModal.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/ColorVB.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "screens/reports/FrmCCyGG.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>

using namespace fixtura_reportes;

namespace {

// One record of the open day's till.
qint64 Cyg(TestDb& db, const QString& concepto, const QString& nombre, double cantidad, double valor,
           const QString& especie, const QString& factura, const QString& detalle)
{
    // Table 87, the hour 10:00:00 and the waiter CAJERO are fixed; the eight bound values must
    // keep the order of the placeholders, ending with the business date, or the record would not
    // belong to the open day.
    db.exec(QStringLiteral("INSERT INTO COMANCYG (IdMesa, Concepto, NombreProducto, Cantidad, Valor, Especie, IdFactura, "
                           "Detalle, Fecha, Hora, Mesero) VALUES ('87', ?, ?, ?, ?, ?, ?, ?, ?, '10:00:00', 'CAJERO')"),
            {concepto, nombre, cantidad, valor, especie, factura, detalle, kHoy});
    // The highest IdComanda is the row just inserted, so a deletion test can later look for
    // exactly this record.
    return Cuenta(QStringLiteral("SELECT MAX(IdComanda) FROM COMANCYG"));
}

// The invoice of the checks: 2 PAPA 8000 and 5 LIMON 2500 of DISTRIBUIDORA SUR, and a
// sales discount of -3000.
void Factura4521(TestDb& db, const QString& especie = QStringLiteral("Efectivo"))
{
    // `especie` reaches only the PAPA line; LIMON and the discount are always cash. One invoice
    // can thus hold a credit line and a cash line side by side, which the deletion test relies on.
    const QString cyg = QStringLiteral("Compras y Gastos"), sur = QStringLiteral("DISTRIBUIDORA SUR");
    Cyg(db, cyg, QStringLiteral("PAPA"), 2, 8000, especie, QStringLiteral("4521"), sur);
    Cyg(db, cyg, QStringLiteral("LIMON"), 5, 2500, QStringLiteral("Efectivo"), QStringLiteral("4521"), sur);
    Cyg(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"), 1, -3000,
        QStringLiteral("Efectivo"), QStringLiteral("100"), QStringLiteral("Cliente"));
}

// Returns the first grid row of that section and kind, and of that product when one is given, or
// -1 when none matches. The search starts at 1 because row 0 holds the titles. Row numbers shift
// with each rebuild that adds or drops a line, so ask again after one.
int Fila(FrmCCyGG* f, int seccion, FrmCCyGG::Tipo tipo, const QString& producto = {})
{
    FlexGridReport* g = f->fgrComprasGastos;
    for (int r = 1; r < g->rows(); ++r)
        if (f->SeccionFila(r) == seccion && f->TipoFila(r) == tipo &&
            (producto.isEmpty() || g->TextMatrix(r, 1) == producto))
            return r;
    return -1;
}

// CellBackColor() reads the current cell, so the row and column are set first; the call therefore
// leaves the grid's current cell moved.
quint32 Fondo(FlexGridReport* g, int fila, int columna)
{
    g->setRow(fila);
    g->setCol(columna);
    return g->CellBackColor();
}

// Opens the screen on the business date, as the cash-register screen does.
FrmCCyGG* Abrir()
{
    // The form is a single shared instance, and show() does nothing on a widget that is already
    // visible; hiding it first makes every call a real opening. Records a test wants in the grid
    // go into the database before this call.
    FrmCCyGG* f = FrmCCyGG::instance();
    f->hide();
    f->show();
    return f;
}

// Whether a question box showed (answered with `respuesta`) during `accion`.
bool Pregunta(const std::function<void()>& accion, QMessageBox::ButtonRole respuesta = QMessageBox::NoRole)
{
    // The handler is set up before `accion` runs because a modal box holds up the code that opens
    // it, so only something already waiting can answer it. The button is chosen by its role, not
    // by its text, which keeps the check independent of the caption.
    bool pregunto = false;
    AlAbrirModal<QMessageBox>(
        [&](QMessageBox* m) {
            pregunto = true;
            for (QAbstractButton* b : m->buttons())
                if (m->buttonRole(b) == respuesta) {
                    b->click();
                    return;
                }
        },
        1500);
    accion();
    // The wait outlasts the 1500 given to the handler. The handler holds references to `pregunto`
    // and `respuesta`, so it must not fire after this function has returned, nor catch the box of
    // a later step.
    QTest::qWait(1600);
    return pregunto;
}

}  // namespace

// Each case seeds its rows, opens the shared form and finds grid rows by section and kind rather
// than by fixed position. The sections run 1 purchases and expenses, 2 discounts, 3 cash
// transfers, 4 supplier payments, 5 third-party payments; the month view is checked for the first
// four.
class TestConsolidadoEgresos : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // Every case starts with an empty database of its own, no decimals and no rights, so a case
    // that needs a deletion right has to grant it itself.
    void init()
    {
        FijarFechaTrabajo(kHoy);
        m_db = std::make_unique<TestDb>();
        gFacturacionDecimales = false;
        gNombreEstablecimiento = QStringLiteral("LA CASA");
        Derechos({});
    }
    // The form outlives the case, so it is hidden before its database goes away. The decimals flag
    // is global and one data row turns it on, hence the reset.
    void cleanup()
    {
        FrmCCyGG::instance()->hide();
        m_db.reset();
        gFacturacionDecimales = false;
    }

    void diaVacioTieneCincoTotales()
    {
        FrmCCyGG* f = Abrir();
        FlexGridReport* g = f->fgrComprasGastos;
        // 11 rows are the title row plus a total and a blank row for each of the five sections; an
        // empty section still shows its total.
        QCOMPARE(g->rows(), 11);
        QCOMPARE(f->LabelFecha->text(), QStringLiteral("13/12/2026"));
        QCOMPARE(f->MonthView1->selectedDate(), kHoy);
        // The trailing spaces in the last two captions are part of the expected text.
        const QStringList rotulos = {"Total Compras y Gastos", "Valor Neto Descuentos", "Valor Neto Traslados Efectivo",
                                     "Valor Neto Pago Proveedores  ", "Valor Neto Pagos Terceros  "};
        for (int s = 0; s < 5; ++s) {
            // Totals fall on rows 1, 3, 5, 7 and 9, each followed by its blank row, so the last
            // blank is row 10.
            const int r = 1 + 2 * s;
            QCOMPARE(f->TipoFila(r), FrmCCyGG::Total);
            QCOMPARE(g->TextMatrix(r, 0), QStringLiteral("0"));
            QCOMPARE(g->TextMatrix(r, 1), rotulos[s]);
            QCOMPARE(g->TextMatrix(r, 2), QString());
            QCOMPARE(f->TipoFila(r + 1), FrmCCyGG::Blanco);
        }
        const int anchos[11] = {450, 3000, 1000, 700, 2200, 700, 0, 0, 2500, 0, 800};
        const QStringList titulos = {"Cant", "Producto", "Valor", "Hora", "Detalle", "Superv", "Control", "Cpg",
                                     "Mesero", "IdFactura", "Imprimir"};
        for (int c = 0; c < 11; ++c) {
            QCOMPARE(g->TextMatrix(0, c), titulos[c]);
            // Only whether a column is hidden is compared, not its exact width: Control, Cpg and
            // IdFactura must have width 0 and the others must not.
            QCOMPARE(g->ColWidth(c) == 0, anchos[c] == 0);
        }
    }

    void facturaConLineasOcultasYTotales_data()
    {
        QTest::addColumn<bool>("decimales");
        QTest::addColumn<QString>("encabezado");
        QTest::newRow("sin decimales") << false << QStringLiteral("10.500");
        QTest::newRow("con decimales") << true << QStringLiteral("10.500,00");
    }
    // The decimals flag changes the invoice header alone: 8000 + 2500 reads "10.500" or
    // "10.500,00" there, while the section total below stays "10.500" in both rows.
    void facturaConLineasOcultasYTotales()
    {
        QFETCH(bool, decimales);
        QFETCH(QString, encabezado);
        gFacturacionDecimales = decimales;
        Factura4521(*m_db);
        FrmCCyGG* f = Abrir();
        FlexGridReport* g = f->fgrComprasGastos;
        const int h = Fila(f, 1, FrmCCyGG::Encabezado);
        QVERIFY(h > 0);
        // The header counts the invoice as 1, whatever quantities its lines carry.
        QCOMPARE(g->TextMatrix(h, 0), QStringLiteral("1"));
        QCOMPARE(g->TextMatrix(h, 1), QStringLiteral("DISTRIBUIDORA SUR"));
        QCOMPARE(g->TextMatrix(h, 2), encabezado);
        QCOMPARE(g->TextMatrix(h, 4), QStringLiteral("Factura N° 4521"));
        QCOMPARE(Fondo(g, h, 1), ui::RGB(0, 255, 0));
        QVERIFY(g->RowHeight(h) > 0);
        // The lines are in the grid from the start, below their header, with height 0 and a white
        // background; opening the invoice only has to reveal them.
        for (const char* nombre : {"PAPA", "LIMON"}) {
            const int l = Fila(f, 1, FrmCCyGG::Linea, QString::fromLatin1(nombre));
            QVERIFY(l > h);
            QCOMPARE(g->RowHeight(l), 0);
            QCOMPARE(Fondo(g, l, 1), ui::RGB(255, 255, 255));
        }
        const int t = Fila(f, 1, FrmCCyGG::Total);
        // The total adds the quantities of the lines, 2 + 5 = 7, and leaves out the header's 1,
        // which would make it 8. The discount of -3.000 has its own section and does not reduce
        // the 10.500.
        QCOMPARE(g->TextMatrix(t, 0), QStringLiteral("7"));
        QCOMPARE(g->TextMatrix(t, 2), QStringLiteral("10.500"));
        const int d = Fila(f, 2, FrmCCyGG::Total);
        QCOMPARE(g->TextMatrix(d, 1), QStringLiteral("Valor Neto Descuentos"));
        QCOMPARE(g->TextMatrix(d, 2), QStringLiteral("-3.000"));
        const int dl = Fila(f, 2, FrmCCyGG::Linea);
        QCOMPARE(g->TextMatrix(dl, 2), QStringLiteral("-3.000"));
        // The section colour reaches the waiter column, 8, and stops before column 9, which is
        // hidden.
        QCOMPARE(Fondo(g, dl, 8), ui::RGB(0, 255, 255));
        QVERIFY(Fondo(g, dl, 9) != ui::RGB(0, 255, 255));
        QCOMPARE(f->VistaDia, qint16(1));
    }

    void clicAbreYCierraLaFactura()
    {
        Factura4521(*m_db);
        // A line of the same invoice number bought from another supplier is not its line.
        Cyg(*m_db, QStringLiteral("Compras y Gastos"), QStringLiteral("CEBOLLA"), 1, 1000, QStringLiteral("Efectivo"),
            QStringLiteral("4521"), QStringLiteral("OTRO PROVEEDOR"));
        FrmCCyGG* f = Abrir();
        FlexGridReport* g = f->fgrComprasGastos;
        // Two headers now carry invoice 4521, so the right one is picked by the supplier name in
        // column 1.
        int h = -1;
        for (int r = 1; r < g->rows(); ++r)
            if (f->TipoFila(r) == FrmCCyGG::Encabezado && g->TextMatrix(r, 1) == QLatin1String("DISTRIBUIDORA SUR"))
                h = r;
        QVERIFY(h > 0);
        const int papa = Fila(f, 1, FrmCCyGG::Linea, QStringLiteral("PAPA"));
        const int limon = Fila(f, 1, FrmCCyGG::Linea, QStringLiteral("LIMON"));
        const int cebolla = Fila(f, 1, FrmCCyGG::Linea, QStringLiteral("CEBOLLA"));
        // The first click gives the lines the header's height, with a tolerance of 15, and its
        // green. CEBOLLA stays hidden and white, which shows that lines are matched by invoice
        // number and supplier together.
        ClicCelda(g, h, 1);
        for (int l : {papa, limon}) {
            QVERIFY(g->RowHeight(l) >= g->RowHeight(h) - 15);
            QCOMPARE(Fondo(g, l, 1), ui::RGB(0, 255, 0));
        }
        QCOMPARE(g->RowHeight(cebolla), 0);
        QCOMPARE(Fondo(g, cebolla, 1), ui::RGB(255, 255, 255));
        // The same click on an open invoice hides its lines again.
        ClicCelda(g, h, 1);
        QCOMPARE(g->RowHeight(papa), 0);
        QCOMPARE(g->RowHeight(limon), 0);
    }

    void dobleClicSinDerechoOtroDiaNoHaceNada_data()
    {
        QTest::addColumn<QStringList>("derechos");
        QTest::addColumn<bool>("ayer");
        QTest::newRow("sin derechos") << QStringList() << false;
        QTest::newRow("ayer con ambos derechos")
            << QStringList{QStringLiteral("Eliminar Egresos"), QStringLiteral("Eliminar Compras y Gastos")} << true;
    }
    // Each data row lacks one condition for deleting: the first has today's record but no rights,
    // the second both rights but a past day. In both, the double click must ask nothing, say
    // nothing, rebuild nothing and delete nothing.
    void dobleClicSinDerechoOtroDiaNoHaceNada()
    {
        QFETCH(QStringList, derechos);
        QFETCH(bool, ayer);
        Derechos(derechos);
        Cyg(*m_db, QStringLiteral("Traslado Efectivo"), QStringLiteral("ENTREGAR EFECTIVO"), 1, -20000,
            QStringLiteral("Efectivo"), QStringLiteral("0"), QStringLiteral("Banco"));
        // Past days are read from CONGEN and the open day from COMANCYG. The two transfers have
        // different names, so the check on column 1 tells which table filled the grid.
        m_db->exec(QStringLiteral("INSERT INTO CONGEN (NombreProducto, Cantidad, Valor, Fecha, Especie, Concepto, IdFactura) "
                                  "VALUES ('RECIBIR EFECTIVO', 1, 5000, ?, 'Efectivo', 'Traslado Efectivo', '0')"),
                   {kHoy.addDays(-1)});
        FrmCCyGG* f = Abrir();
        if (ayer) {
            f->MonthView1->setSelectedDate(kHoy.addDays(-1));
            // setSelectedDate() does not emit clicked(), so the signal is sent by hand to stand
            // for the user's touch on the day.
            emit f->MonthView1->clicked(kHoy.addDays(-1));
            QCOMPARE(f->LabelFecha->text(), QStringLiteral("12/12/2026"));
        }
        FlexGridReport* g = f->fgrComprasGastos;
        const int l = Fila(f, 3, FrmCCyGG::Linea);
        QVERIFY(l > 0);
        QCOMPARE(g->TextMatrix(l, 1), ayer ? QStringLiteral("RECIBIR EFECTIVO") : QStringLiteral("ENTREGAR EFECTIVO"));
        g->setTextMatrix(l, 3, QStringLiteral("marca"));  // a rebuild would drop it
        Mensajes m;
        QVERIFY(!Pregunta([&] { ClicCelda(g, l, 1, true); }));
        QCOMPARE(g->TextMatrix(l, 3), QStringLiteral("marca"));
        QVERIFY(m.lista.isEmpty());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE Concepto = 'Traslado Efectivo'")), 1);
    }

    void eliminarSegunClaseYRespuesta()
    {
        // Only the purchases right is granted, yet the transfer further down can be deleted with
        // it; the next case does the same with "Eliminar Egresos" alone. Either right is enough to
        // be offered the deletion of a transfer.
        Derechos({QStringLiteral("Eliminar Compras y Gastos")});
        // PAPA is now on credit and LIMON in cash, so the same invoice gives a refused line and an
        // accepted one.
        Factura4521(*m_db, QStringLiteral("Crédito"));
        const qint64 traslado = Cyg(*m_db, QStringLiteral("Traslado Efectivo"), QStringLiteral("ENTREGAR EFECTIVO"), 1,
                                    -20000, QStringLiteral("Efectivo"), QStringLiteral("0"), QStringLiteral("Banco"));
        FrmCCyGG* f = Abrir();
        FlexGridReport* g = f->fgrComprasGastos;
        const int h = Fila(f, 1, FrmCCyGG::Encabezado, QStringLiteral("DISTRIBUIDORA SUR"));
        // The invoice is opened first because its lines have height 0 and could not be clicked.
        ClicCelda(g, h, 1);
        Mensajes m;
        // A line bought on credit: the warning, then the rebuild (its lines hidden again).
        QVERIFY(!Pregunta([&] { ClicCelda(g, Fila(f, 1, FrmCCyGG::Linea, QStringLiteral("PAPA")), 1, true); }));
        QCOMPARE(m.lista, QStringList{QStringLiteral("LA CASA|No es posible eliminar este registro")});
        // Height 0 is the proof of the rebuild: the click above had opened this line.
        QCOMPARE(g->RowHeight(Fila(f, 1, FrmCCyGG::Linea, QStringLiteral("PAPA"))), 0);
        // The discount is refused too.
        m.lista.clear();
        QVERIFY(!Pregunta([&] { ClicCelda(g, Fila(f, 2, FrmCCyGG::Linea), 1, true); }));
        QCOMPARE(m.lista.size(), 1);
        // The same kind of line in cash is offered; "No" deletes nothing and rebuilds.
        m.lista.clear();
        // The rebuild closed the invoice, so it is opened again. `h` still holds because nothing
        // was deleted and the same records give the same rows.
        ClicCelda(g, h, 1);
        const int limon = Fila(f, 1, FrmCCyGG::Linea, QStringLiteral("LIMON"));
        QVERIFY(Pregunta([&] { ClicCelda(g, limon, 1, true); }, QMessageBox::NoRole));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE NombreProducto = 'LIMON'")), 1);
        QCOMPARE(g->RowHeight(Fila(f, 1, FrmCCyGG::Linea, QStringLiteral("LIMON"))), 0);
        QVERIFY(m.lista.isEmpty());
        // "Yes" on the transfer deletes it with its audit and outbox rows.
        QVERIFY(Pregunta([&] { ClicCelda(g, Fila(f, 3, FrmCCyGG::Linea), 1, true); }, QMessageBox::YesRole));
        QCOMPARE(m.lista, QStringList{QStringLiteral("Registro Eliminado|Borrado Transaccion de Caja")});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdComanda = ?"), {traslado}), 0);
        // In the audit row IdFactura carries the IdComanda of the deleted record, as text, not an
        // invoice number.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE IdFactura = ? AND Responsable = 'CAJERO'"),
                        {QString::number(traslado)}),
                 1);
        // This count has no filter on the record, so 1 also shows that the two refusals and the
        // "No" left no such outbox row.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 9 AND Funcion = 'E'")), 1);
        QCOMPARE(Fila(f, 3, FrmCCyGG::Linea), -1);
    }

    void registroYaEliminadoNoDejaAuditoria()
    {
        Derechos({QStringLiteral("Eliminar Egresos")});
        const qint64 id = Cyg(*m_db, QStringLiteral("Traslado Efectivo"), QStringLiteral("ENTREGAR EFECTIVO"), 1, -20000,
                              QStringLiteral("Efectivo"), QStringLiteral("0"), QStringLiteral("Banco"));
        FrmCCyGG* f = Abrir();
        // The record goes away after the grid was built, so its row is still on screen and can be
        // double-clicked. "Yes" then finds nothing to delete: the user gets the refusal instead of
        // the success notice, no audit or outbox row is written, and the rebuild drops the stale
        // row.
        m_db->exec(QStringLiteral("DELETE FROM COMANCYG WHERE IdComanda = ?"), {id});  // another station
        Mensajes m;
        QVERIFY(Pregunta([&] { ClicCelda(f->fgrComprasGastos, Fila(f, 3, FrmCCyGG::Linea), 1, true); },
                         QMessageBox::YesRole));
        QCOMPARE(m.lista, QStringList{QStringLiteral("LA CASA|No es posible eliminar este registro")});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        QCOMPARE(Fila(f, 3, FrmCCyGG::Linea), -1);
    }

    void relacionDeEgresosImpresa()
    {
        Cyg(*m_db, QStringLiteral("Traslado Efectivo"), QStringLiteral("ENTREGAR EFECTIVO A BANCO"), 1, 48000,
            QStringLiteral("Efectivo"), QStringLiteral("0"), QStringLiteral("Banco"));
        Cyg(*m_db, QStringLiteral("Pago Proveedores"), QStringLiteral("Pago Proveedores"), 1, 2340000,
            QStringLiteral("Efectivo"), QStringLiteral("0"), QStringLiteral("DISTRIBUIDORA SUR"));
        FrmCCyGG* f = Abrir();
        FlexGridReport* g = f->fgrComprasGastos;
        // The capture has to be running before the button is pressed, so that the document lands
        // in it under the printer name CAJA; the documents are read before it ends.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        QTest::mouseClick(f->CommandImprimir->cmdGeneral, Qt::LeftButton);
        const auto docs = ImpresionCruda::DocumentosCapturados();
        ImpresionCruda::TerminarCaptura();
        QCOMPARE(docs.size(), 1);
        const QStringList l = docs[0].textos();
        QCOMPARE(l.value(0), QStringLiteral("Relacion de Egresos"));
        // The heading carries the business date, while the closing line checked at the end carries
        // the computer's current date. The hour is only checked for its shape.
        QCOMPARE(l.value(1), QStringLiteral("Impreso el dia  13/12/2026"));
        QVERIFY(QRegularExpression(QStringLiteral("^hora  \\d\\d:\\d\\d:\\d\\d$")).match(l.value(2)).hasMatch());
        QCOMPARE(l.value(3), QString(35, QLatin1Char('=')));
        // One line per grid row, whether shown or not.
        QCOMPARE(l.value(3 + g->rows()), QString(35, QLatin1Char('=')));
        const QString traslado = l.value(3 + Fila(f, 3, FrmCCyGG::Linea));
        // The name is cut before its nineteenth character, the "A" of "A BANCO", so a long name
        // cannot push the amount out of place.
        QCOMPARE(traslado.mid(5, 19), QStringLiteral("ENTREGAR EFECTIVO  "));
        // Amounts are right-aligned to end at column 42: "48.000" has 6 characters and starts at
        // 36, "2.340.000" has 9 and starts at 33.
        QCOMPARE(traslado.indexOf(QStringLiteral("48.000")), 36);
        QCOMPARE(traslado.size(), 42);
        const QString pago = l.value(3 + Fila(f, 4, FrmCCyGG::Linea));
        QCOMPARE(pago.indexOf(QStringLiteral("2.340.000")), 33);
        QCOMPARE(l.value(3 + Fila(f, 5, FrmCCyGG::Blanco)).trimmed(), QString());
        QCOMPARE(l.value(4 + g->rows()), QStringLiteral("Impreso el dia  ") + QDate::currentDate().toString("dd/MM/yyyy"));
    }

    void impresoraQueFallaSeInforma()
    {
        FrmCCyGG* f = Abrir();
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        // The printer fails during the job. The user must get exactly one message, and the
        // document must not stay open, or it would still be pending at the next printout.
        ImpresionCruda::FallarImpresora(QStringLiteral("CAJA"));
        Printer::Reiniciar();
        Mensajes m;
        QTest::mouseClick(f->CommandImprimir->cmdGeneral, Qt::LeftButton);
        ImpresionCruda::TerminarCaptura();
        QCOMPARE(m.lista.size(), 1);
        QVERIFY(m.lista[0].startsWith(QStringLiteral("LA CASA|")));
        QVERIFY(!Printer::DocumentoAbierto());
    }

    void mesDesdeElHistorico()
    {
        // Both rights are granted so that the missing question at the end can only come from the
        // month view, not from a lack of rights.
        Derechos({QStringLiteral("Eliminar Egresos"), QStringLiteral("Eliminar Compras y Gastos")});
        const QString ins = QStringLiteral(
            "INSERT INTO CONGEN (NombreProducto, Cantidad, Valor, Fecha, Especie, Concepto, IdFactura, Detalle) "
            "VALUES (?, ?, ?, ?, 'Efectivo', ?, '0', 'x')");
        m_db->exec(ins, {QStringLiteral("Descuentos en Ventas"), 1, 700, QDate(2026, 12, 2), QStringLiteral("Compras y Gastos")});
        m_db->exec(ins, {QStringLiteral("PAPA"), 3, 9000, QDate(2026, 12, 1), QStringLiteral("Compras y Gastos")});
        m_db->exec(ins, {QStringLiteral("RECIBIR EFECTIVO"), 1, 4000, QDate(2026, 12, 5), QStringLiteral("Traslado Efectivo")});
        // A sale is not an outflow and must not show up in any section. The next row, one day
        // before the month begins, checks its lower limit.
        m_db->exec(ins, {QStringLiteral("CHURRASCO"), 1, 46000, QDate(2026, 12, 5), QStringLiteral("Ventas")});
        m_db->exec(ins, {QStringLiteral("PAPA"), 1, 1, QDate(2026, 11, 30), QStringLiteral("Compras y Gastos")});
        const QString pago = QStringLiteral(
            "INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Fecha) VALUES ('Pago Proveedores', ?, ?, ?, ?)");
        m_db->exec(pago, {QStringLiteral("CAJERO"), 2, 50000, QDate(2026, 12, 3)});
        // Same month, previous year: its 99000 would show in the supplier total if only the month
        // number were compared.
        m_db->exec(pago, {QStringLiteral("CAJERO"), 9, 99000, QDate(2025, 12, 3)});
        Cyg(*m_db, QStringLiteral("Traslado Efectivo"), QStringLiteral("ENTREGAR EFECTIVO"), 1, -20000,
            QStringLiteral("Efectivo"), QStringLiteral("0"), QStringLiteral("Banco"));

        FrmCCyGG* f = Abrir();
        QTest::mouseClick(f->Command1->cmdGeneral, Qt::LeftButton);
        FlexGridReport* g = f->fgrComprasGastos;
        QCOMPARE(f->VistaDia, qint16(0));
        QCOMPARE(f->MesConsulta, qint16(12));
        QCOMPARE(g->Cols(), 9);
        QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("Fecha"));
        // Quantity 3 + 1 = 4 and value 9000 + 700 = 9.700: the discount is stored under the
        // purchases concept, so it counts in section 1 and is listed again in section 2.
        QCOMPARE(g->TextMatrix(Fila(f, 1, FrmCCyGG::Total), 0), QStringLiteral("4"));
        QCOMPARE(g->TextMatrix(Fila(f, 1, FrmCCyGG::Total), 2), QStringLiteral("9.700"));
        QVERIFY(Fila(f, 1, FrmCCyGG::Linea, QStringLiteral("Descuentos en Ventas")) > 0);
        QVERIFY(Fila(f, 2, FrmCCyGG::Linea, QStringLiteral("Descuentos en Ventas")) > 0);
        QCOMPARE(g->TextMatrix(Fila(f, 3, FrmCCyGG::Total), 2), QStringLiteral("4.000"));
        // The open day's transfer is not in the month until its close.
        QCOMPARE(Fila(f, 3, FrmCCyGG::Linea, QStringLiteral("ENTREGAR EFECTIVO")), -1);
        const int p = Fila(f, 4, FrmCCyGG::Total);
        // This caption ends in one space, while the day view's ends in two.
        QCOMPARE(g->TextMatrix(p, 1), QStringLiteral("Valor Neto Pago Proveedores "));
        QCOMPARE(g->TextMatrix(p, 0), QStringLiteral("2"));
        QCOMPARE(g->TextMatrix(p, 2), QStringLiteral("50.000"));
        const int pl = Fila(f, 4, FrmCCyGG::Linea);
        // In the month view column 3 holds the payment's date instead of the hour, and column 4
        // the name stored in RVENT as NombreProducto.
        QCOMPARE(g->TextMatrix(pl, 3), QStringLiteral("03/12/2026"));
        QCOMPARE(g->TextMatrix(pl, 4), QStringLiteral("CAJERO"));
        // 14 rows: the titles, five lines (PAPA, the discount twice, the transfer, the payment)
        // and a total and a blank row for each of four sections. The November row, the sale, last
        // year's payment and the open day's transfer would each raise the count.
        QCOMPARE(g->rows(), 1 + 5 + 2 * 4);
        // No deletion in the month view.
        QVERIFY(!Pregunta([&] { ClicCelda(g, Fila(f, 1, FrmCCyGG::Linea, QStringLiteral("PAPA")), 1, true); }));
        // All five seeded history rows are still there, those outside the month included.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN")), 5);
    }
};

TEBRIN_TEST(TestConsolidadoEgresos)
#include "tst_FrmCCyGG.moc"
