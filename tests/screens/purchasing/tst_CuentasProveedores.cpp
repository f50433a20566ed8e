// The accounts list, the statement of a third party, the closed-accounts history, the
// supplier payables dialog and the purchases by supplier, driven by clicks over a small
// ledger: colours and captions by the sign of the balance, the limit date, the right to
// settle, each row click opening its own third party, days overdue, part payments refused
// above the balance or at 0 and repeated on the same invoice, date ranges that include
// both ends, and the open day's purchases kept out until the close.

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>
#include <tuple>

#include "Cajas.h"
#include "DialogoModal.h"
#include "ListaEntera.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/dglMsgBox.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/ColorVB.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "screens/purchasing/CalculosCxPg.h"
#include "screens/purchasing/DialogCxPProveedores.h"
#include "screens/purchasing/FrmCProvee.h"
#include "screens/purchasing/FrmProveedorInsumos.h"
#include "screens/purchasing/FrmRCxP.h"
#include "screens/purchasing/dlgHistoricoCxPg.h"
#include "screens/purchasing/frmCCxPg.h"
#include "screens/purchasing/frmComprasProveedor.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"
#include "data/session/clsAccesoUsuario.h"
#include "data/session/clsFuncion.h"

namespace {

// Each test writes third parties and ledger rows straight into the database, drives a screen with
// simulated clicks or emitted selections, and then checks grids, labels, captured message boxes,
// captured print jobs and the tables themselves. The screens are shared instances reached through
// instance(), so cleanup closes the ones most tests use and resets the globals that init or a test
// changed. All expected ages and default limits hang on this date, which init sets as the working
// date before any screen is used.
const QDate kHoy(2026, 3, 15);

// The document number is derived from the id, so third party 9 has document 9009, the value the
// tests later pass in SelectOption. The cliente flag is the opposite of proveedor: a row made here
// is one or the other, and a client by default.
void Tercero(TestDb& db, qint32 id, const QString& nombre, int proveedor = 0)
{
    db.exec(QStringLiteral("INSERT INTO TERCEROS (IdTercero, IdDocumento, Nombre, proveedor, cliente) VALUES (?, ?, ?, ?, ?)"),
            {id, QString::number(9000 + id), nombre, proveedor, 1 - proveedor});
}

// The sign of valor decides the side: negative is owed to the third party, positive is owed by it.
// By default the row is pending, belongs to invoice "0" and has no payment date.
void Fila(TestDb& db, qint32 id, double valor, const QString& fecha, const QString& concepto = QStringLiteral("Consumo"),
          const QString& factura = QStringLiteral("0"), const QString& estado = QStringLiteral("Pendiente"),
          const QVariant& fechaPago = {})
{
    // The name is copied from TERCEROS by the SELECT, so Tercero must have been called for this id
    // first; otherwise the SELECT yields no row and nothing is inserted. The id is bound twice,
    // first as IdEmpleado and last for the WHERE.
    db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, NombreProducto, Valor, Fecha, Nombre, Estado, Concepto, IdFactura, "
                           "FechaPago, IdProducto) SELECT ?, 'Cuenta', ?, ?, Nombre, ?, ?, ?, ?, 'Efectivo' FROM TERCEROS "
                           "WHERE IdTercero = ?"),
            {id, valor, fecha, estado, concepto, factura, fechaPago, id});
}

// The mouse event goes to the push button inside the BtnGeneral, because an event sent to the
// wrapper would not reach its child.
void Clic(BtnGeneral* b)
{
    QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
}

// The row is scrolled to the top first so that its rectangle lies in the visible part; qMax keeps
// the header rows from being asked for as the top row. The rectangle is in the grid's coordinates,
// while the click is delivered to the viewport, hence the mapping.
void ClicCelda(FlexGrid* g, int fila, int columna)
{
    g->setTopRow(qMax(g->FixedRows(), fila));
    const QRect r = g->RectanguloCelda(fila, columna);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, r.center()));
}

// Builds an access object holding a single function, stored under its own name, and replaces the
// user's whole access with it. Call it before opening the screen whose buttons depend on the
// right, as estadoPorCobrarSinDerecho does.
void DarDerecho(bool si)
{
    auto funciones = std::make_shared<ColeccionFunciones>();
    clsFuncion f;
    f.setFuncion(QStringLiteral("Registrar Cuentas por Pagar"));
    f.setHabilitado(si);
    funciones->Add(f, f.Funcion());
    auto acceso = std::make_shared<clsAccesoUsuario>();
    acceso->setFunciones(funciones);
    gUsuario.setAcceso(acceso);
}

}  // namespace

class TestCuentasProveedores : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Collects the texts, icons and titles of the message boxes in order, and supplies the answers
    // queued in respuestas. Tests call limpiar before a step whose messages they compare as a
    // complete list.
    std::unique_ptr<Cajas> cajas;

private slots:
    // Runs before each test slot. The date, user, printer and right are all in place before a slot
    // touches a screen. The right to settle is granted here, so only a test that needs it refused
    // has to say so.
    void init()
    {
        db = std::make_unique<TestDb>();
        FijarFechaTrabajo(kHoy);
        gNombreEstablecimiento = QStringLiteral("El Fogón");
        gUsuario.setNombre(QStringLiteral("CAJERA"));
        gImprimirFacturaEn = QStringLiteral("CAJA");
        // Print jobs are captured with CAJA as the only printer and as the default, the same name
        // given to gImprimirFacturaEn, so the tests can count and read them.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        DarDerecho(true);
        cajas = std::make_unique<Cajas>();
        // What the data classes report goes to the same list as the screens' boxes.
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString&) { cajas->textos << texto; });
    }
    // Runs after each slot, also after a failed one. The screens are closed first, while the
    // database and the box capture still exist, so any code they run on closing has both.
    void cleanup()
    {
        for (QWidget* w : QList<QWidget*>{FrmCProvee::instance(), frmCCxPg::instance(), DialogCxPProveedores::instance(),
                                          dlgHistoricoCxPg::instance(), frmComprasProveedor::instance(),
                                          FrmProveedorInsumos::instance()})
            w->close();
        // The handler writes into cajas through the captured this, so it has to go before cajas is
        // destroyed; a message arriving in between would use a null pointer.
        Utilidades::EstablecerManejadorMensaje({});
        cajas.reset();
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gUsuario.setAcceso(nullptr);
        gUsuario.setNombre(QString());
        // Only listaDeCuentasYDeudores turns this on. Resetting it here rather than there covers a
        // failed check, which leaves the slot early.
        gFechaPagoCreditoVentas = false;
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        db.reset();
    }

    // The limit date is the working day, 15/03, and that day counts: -20000 and -5000 give two
    // rows plus the header and a total of -25000, while the -8000 of 20/03 stays out. The
    // settlement must touch the same two rows that were shown.
    void estadoDeCuentaPorPagar()
    {
        Tercero(*db, 7, QStringLiteral("FRIO SAS"), 1);
        Fila(*db, 7, -20000, QStringLiteral("2026-03-01"));
        Fila(*db, 7, -5000, QStringLiteral("2026-03-15"));
        Fila(*db, 7, -8000, QStringLiteral("2026-03-20"));  // after the limit date
        FrmCProvee* f = FrmCProvee::instance();
        f->MostrarTercero(7);
        QCOMPARE(f->windowTitle(), QStringLiteral("Poveedor --> FRIO SAS"));
        QCOMPARE(f->msgDetalleCuenta->Rows(), 3);
        QCOMPARE(f->lblTotal->text(), QStringLiteral("Por Pagar ") + vb::FormatCurrency(-25000));
        QCOMPARE(f->msgDetalleCuenta->BackColor(), CalculosCxPg::kRojo);
        QVERIFY(f->cmdPagar->Enabled());

        // The voucher of one row, from the printer cell (it shows the printer picture).
        QVERIFY(f->msgDetalleCuenta->ImagenCelda(1, 7).isValid());
        // The answer is queued before the click, because the question box comes up while the click
        // is still being handled.
        cajas->respuestas << QStringLiteral("Sí");
        ClicCelda(f->msgDetalleCuenta, 1, 7);
        QCOMPARE(cajas->textos, QStringList{"Esta seguro que desea imprimir el comprobante de este registro"});
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);

        Clic(f->cmdPagar);
        QVERIFY(f->Frame3->isVisible());
        // The second option is the card. Choosing it rewrites the caption of the confirm button,
        // which is how the user sees the means of payment before confirming.
        f->MatOp1[1]->click();
        QCOMPARE(f->Command6->text(), QStringLiteral("Confirmar este pago en Tarjeta"));
        cajas->limpiar();
        QTest::mouseClick(f->Command6, Qt::LeftButton);
        QVERIFY2(cajas->textos.contains(QStringLiteral("Proceso completo")), qPrintable(cajas->textos.join('|')));
        // Both rows up to the limit are settled and the later one keeps its state, so paying never
        // reaches past what the statement showed. The screen then closes itself.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE Estado = 'Cancelado'")), 2);
        QCOMPARE(Uno(QStringLiteral("SELECT Estado FROM CXPG WHERE Fecha = '2026-03-20'")).toString(),
                 QStringLiteral("Pendiente"));
        QVERIFY(!f->isVisible());
    }

    // Without the right the statement can still be read and printed; only paying and restarting
    // are disabled. The positive balance changes both the caption and the background compared with
    // a payable account.
    void estadoPorCobrarSinDerecho()
    {
        DarDerecho(false);
        Tercero(*db, 8, QStringLiteral("LUCIA MENDEZ"));
        Fila(*db, 8, 30000, QStringLiteral("2026-03-01"));
        FrmCProvee* f = FrmCProvee::instance();
        f->MostrarTercero(8);
        QCOMPARE(f->lblTotal->text(), QStringLiteral("Por Cobrar ") + vb::FormatCurrency(30000));
        QCOMPARE(f->msgDetalleCuenta->BackColor(), CalculosCxPg::kVerdeClaro);
        QVERIFY(f->cmdImprimir->Enabled());
        QVERIFY(!f->cmdPagar->Enabled());
        QVERIFY(!f->cmdReiniciar->Enabled());
        // Moving the limit back: nothing pending, a total of 0 on the grid's own colour.
        f->DTPickerFecha->setDate(QDate(2026, 2, 28));
        QTest::mouseClick(f->CommandFiltarFecha, Qt::LeftButton);
        QCOMPARE(f->msgDetalleCuenta->Rows(), 1);
        QCOMPARE(f->total(), 0.0);
        QCOMPARE(f->lblTotal->text(), vb::FormatCurrency(0));
        // A temporary grid supplies the default colour, so the check does not depend on its actual
        // value and fails if the green of the earlier balance is left behind.
        QCOMPARE(f->msgDetalleCuenta->BackColor(), FlexGrid().BackColor());
    }

    // The statement of a third party with nothing pending, opened after another one's
    // payment was begun by card: nothing of the other stays. "Pagar" offers no means, and
    // confirming is refused by the settlement ("Error en el Proceso"); the other third
    // party's row stays pending.
    void estadoVacioTrasOtroTercero()
    {
        Tercero(*db, 7, QStringLiteral("FRIO SAS"), 1);
        Tercero(*db, 9, QStringLiteral("ANA PAZ"));
        Fila(*db, 7, -20000, QStringLiteral("2026-03-01"));
        FrmCProvee* f = FrmCProvee::instance();
        f->MostrarTercero(7);
        Clic(f->cmdPagar);
        QTest::mouseClick(f->MatOp1[1], Qt::LeftButton);
        QCOMPARE(f->Command6->text(), QStringLiteral("Confirmar este pago en Tarjeta"));

        f->MostrarTercero(9);
        QCOMPARE(f->windowTitle(), QStringLiteral("Poveedor --> ANA PAZ"));
        QCOMPARE(f->msgDetalleCuenta->Rows(), 1);
        QCOMPARE(f->lblTotal->text(), vb::FormatCurrency(0));
        QCOMPARE(f->msgDetalleCuenta->BackColor(), FlexGrid().BackColor());
        // The other third party's choice of card must not carry over: the first option is checked
        // again and the caption says cash. The buttons stay enabled although the total is 0, since
        // here the right is granted.
        QVERIFY(f->MatOp1[0]->isChecked());
        QCOMPARE(f->Command6->text(), QStringLiteral("Confirmar este pago en Efectivo"));
        QVERIFY(f->cmdImprimir->Enabled());
        QVERIFY(f->cmdPagar->Enabled());
        QVERIFY(f->cmdReiniciar->Enabled());
        Clic(f->cmdPagar);
        // With no rows the frame with the means of payment stays hidden, yet the confirm button
        // takes the place of "Pagar", so the refusal comes only when confirming.
        QVERIFY(!f->Frame3->isVisible());
        QVERIFY(f->Command6->isVisible());
        QVERIFY(f->Command6->isEnabled());
        QVERIFY(!f->cmdPagar->isVisible());
        cajas->limpiar();
        QTest::mouseClick(f->Command6, Qt::LeftButton);
        // The whole lists are compared, so a second box would fail the test too. The title is the
        // establishment name set in init.
        QCOMPARE(cajas->textos, QStringList{QStringLiteral("Error en el Proceso")});
        QCOMPARE(cajas->iconos, QList<QMessageBox::Icon>{QMessageBox::Critical});
        QCOMPARE(cajas->titulos, QStringList{QStringLiteral("El Fogón")});
        QVERIFY(!f->isVisible());
        // A refused settlement leaves both sides alone: the row of third party 7 is still pending
        // and no supplier payment was entered in COMANCYG.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE Estado = 'Pendiente'")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE Concepto = 'Pago Proveedores'")), 0);

        // Back to a third party with rows: payable again, in cash first.
        f->MostrarTercero(7);
        QVERIFY(f->cmdPagar->Enabled());
        QCOMPARE(f->msgDetalleCuenta->BackColor(), CalculosCxPg::kRojo);
    }

    // One payable account without a payment date and two receivable ones, due 05/03 and 20/03,
    // cover both views of the list: all accounts by name with the sign as colour, and debtors only
    // with their days overdue.
    void listaDeCuentasYDeudores()
    {
        Tercero(*db, 7, QStringLiteral("FRIO SAS"), 1);
        Tercero(*db, 8, QStringLiteral("LUCIA MENDEZ"));
        Tercero(*db, 9, QStringLiteral("ANA PAZ"));
        Fila(*db, 7, -20000, QStringLiteral("2026-03-01"));
        Fila(*db, 8, 30000, QStringLiteral("2026-03-01"), QStringLiteral("Consumo"), QStringLiteral("0"),
             QStringLiteral("Pendiente"), QDate(2026, 3, 5));
        Fila(*db, 9, 12000, QStringLiteral("2026-03-02"), QStringLiteral("Consumo"), QStringLiteral("0"),
             QStringLiteral("Pendiente"), QDate(2026, 3, 20));
        // Set before the list is shown, since the check box for overdue days is expected to be
        // visible further down.
        gFechaPagoCreditoVentas = true;
        frmCCxPg* f = frmCCxPg::instance();
        f->show();
        FlexGridReport* g = f->mfgListaTerceros;
        QCOMPARE(g->rows(), 5);  // header, three accounts by name, TOTAL
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("ANA PAZ"));
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("FRIO SAS"));
        FlexGrid* t = g->TablaConsulta;
        // CellBackColor reads the current cell, so row and column are set first. The payable FRIO
        // SAS reads 255 and the receivable ANA PAZ 65280: the colour follows the sign of the
        // balance.
        t->setRow(2);
        t->setCol(2);
        QCOMPARE(t->CellBackColor(), quint32(255));
        t->setRow(1);
        QCOMPARE(t->CellBackColor(), quint32(65280));

        // Each row opens its own third party's statement.
        ClicCelda(t, 2, 2);
        QVERIFY(FrmCProvee::instance()->isVisible());
        QCOMPARE(FrmCProvee::instance()->idTercero, 7);
        // The statement is already open for third party 7 and the same window is used again, so
        // this click checks that the id, the title and the total are all replaced.
        ClicCelda(t, 3, 2);
        QCOMPARE(FrmCProvee::instance()->idTercero, 8);
        QCOMPARE(FrmCProvee::instance()->windowTitle(), QStringLiteral("Poveedor --> LUCIA MENDEZ"));
        QCOMPARE(FrmCProvee::instance()->total(), 30000.0);

        QVERIFY(f->chkEdades->isVisible());
        f->chkEdades->click();
        // The header and the two debtors: FRIO SAS is a creditor and drops out, and there is no
        // TOTAL line in this view. Due on 05/03 and seen on 15/03, LUCIA MENDEZ is 10 days late.
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->TextMatrix(0, 5), QStringLiteral("Días de Mora"));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("ANA PAZ"));
        QCOMPARE(g->TextMatrix(1, 5), QStringLiteral("0"));  // paid later than today
        QCOMPARE(g->TextMatrix(2, 5), QStringLiteral("10"));
        QCOMPARE(g->TextMatrix(2, 3), Utilidades::FormatoMoneda(30000));
    }

    // The buttons of "Lista Cuentas por Pagar" and of the "Control de Terceros" its "Nuevo"
    // opens carry the picture of what they do: none the delete picture.
    void botonesConSuImagen()
    {
        // Icons have no comparison by content, so both sides are rendered at the same size and
        // compared as images.
        const auto imagen = [](const QIcon& i) { return i.pixmap(32, 32).toImage(); };
        const QImage borrar = imagen(QIcon(BtnGeneral::ImagenDeTipo(0)));
        frmCCxPg* lista = frmCCxPg::instance();
        FrmRCxP* control = FrmRCxP::instance();
        const QList<std::tuple<BtnGeneral*, QString, int>> botones{{lista->cmdNuevo, QStringLiteral("Nuevo"), 9},
                                                                  {lista->cmdSalir, QStringLiteral("Salir"), 3},
                                                                  {control->cmdGrabar, QStringLiteral("Grabar"), 1},
                                                                  {control->cmdSalir, QStringLiteral("Salir"), 3}};
        for (const auto& [boton, caption, tipo] : botones) {
            QCOMPARE(boton->cmdGeneral->text(), caption);
            const QImage dibujada = imagen(boton->cmdGeneral->icon());
            // The comparison with the delete picture is needed besides the next one: if every type
            // returned that same picture, the check against the expected type alone would still
            // pass.
            QVERIFY2(dibujada != borrar, qPrintable(caption));
            QVERIFY2(dibujada == imagen(QIcon(BtnGeneral::ImagenDeTipo(tipo))), qPrintable(caption));
        }
    }

    // Two settled rows lie exactly on the ends of the range and one a day after it; a pending row
    // lies inside it. Only the first two may appear, so the grid has 3 rows with its header.
    void historicoEntreFechas()
    {
        Tercero(*db, 8, QStringLiteral("LUCIA MENDEZ"));
        Fila(*db, 8, 1000, QStringLiteral("2026-03-01"), QStringLiteral("Inicio"), QStringLiteral("0"), QStringLiteral("Cancelado"), kHoy);
        Fila(*db, 8, 2000, QStringLiteral("2026-03-10"), QStringLiteral("Fin"), QStringLiteral("0"), QStringLiteral("Cancelado"), kHoy);
        Fila(*db, 8, 3000, QStringLiteral("2026-03-11"), QStringLiteral("Fuera"), QStringLiteral("0"), QStringLiteral("Cancelado"), kHoy);
        Fila(*db, 8, 4000, QStringLiteral("2026-03-05"), QStringLiteral("Pendiente"));
        dlgHistoricoCxPg* d = dlgHistoricoCxPg::instance();
        d->show();
        // The signal is emitted directly, standing for a pick in the search list, with id,
        // document and name in that order. The text changed afterwards must not matter: the rows
        // found are still those of id 8.
        emit d->txtNombreTercero->SelectOption({"8", "9008", "LUCIA MENDEZ"});
        d->txtNombreTercero->setText(QStringLiteral("otro nombre"));  // typed, not picked
        d->dtpFechaInicial->setDate(QDate(2026, 3, 1));
        d->dtpFechaFinal->setDate(QDate(2026, 3, 10));
        Clic(d->cmdConsultar);
        QCOMPARE(d->fgrHistorico->rows(), 3);
        QCOMPARE(d->fgrHistorico->TextMatrix(1, QStringLiteral("concepto")), QStringLiteral("Inicio"));
        QCOMPARE(d->fgrHistorico->TextMatrix(2, QStringLiteral("concepto")), QStringLiteral("Fin"));
        // With the start one day after the end no date can match, so only the header is left.
        d->dtpFechaInicial->setDate(QDate(2026, 3, 11));
        d->dtpFechaFinal->setDate(QDate(2026, 3, 10));
        Clic(d->cmdConsultar);
        QCOMPARE(d->fgrHistorico->rows(), 1);
    }

    // The debt is a CXPG row of -80000 and the goods bought are a CONGEN row; invoice number F-1
    // ties them together. The supplier click fills the invoice list, and the invoice click fills
    // the detail and sets what factura() returns, which printing and paying then use.
    void abonosAProveedor()
    {
        Tercero(*db, 9, QStringLiteral("FRUVER"), 1);
        Fila(*db, 9, -80000, QStringLiteral("2026-03-10"), QStringLiteral("Compras y Gastos"), QStringLiteral("F-1"));
        db->exec(QStringLiteral("INSERT INTO CONGEN (NombreProducto, cantidad, Valor, fecha, idfactura, concepto, Especie, "
                                "Tercero, mesero) VALUES ('AGUACATE', 20, 80000, '2026-03-10', 'F-1', 'Compras y Gastos', "
                                "'Crédito', '9', 'CAJERA')"));
        DialogCxPProveedores* d = DialogCxPProveedores::instance();
        d->show();
        QCOMPARE(d->msgCuentasProveedores->Rows(), 2);
        ClicCelda(d->msgCuentasProveedores, 1, 1);
        QCOMPARE(d->LabelNota->text(), QStringLiteral("Proveedor 9"));
        QCOMPARE(d->TablaFacturas->TextMatrix(1, 0), QStringLiteral("F-1"));
        ClicCelda(d->TablaFacturas->TablaConsulta, 1, 1);
        QCOMPARE(d->factura(), QStringLiteral("F-1"));
        QCOMPARE(d->TablaDetalleFactura->TextMatrix(1, QStringLiteral("PRODUCTO")), QStringLiteral("AGUACATE"));

        // "Imprimir": the chosen invoice's purchase workbook goes to the printer; a workbook that
        // cannot be written says so and sends nothing.
        const int trabajos = ImpresionCruda::Capturados().size();
        Clic(d->cmdImprimir);
        QCOMPARE(ImpresionCruda::Capturados().size(), trabajos + 1);
        QVERIFY(ImpresionCruda::Capturados().last().archivo.endsWith(QStringLiteral(".xlsx")));
        QVERIFY2(cajas->textos.isEmpty(), qPrintable(cajas->textos.join('|')));
        const QString carpeta = Utilidades::RutaAplicacion();
        // Pointing the application folder at a directory that does not exist makes writing the
        // workbook fail. The real folder is restored right after the click and before the checks,
        // so a failed check cannot leave the wrong path in place.
        Utilidades::EstablecerRutaAplicacion(carpeta + QStringLiteral("/no-existe"));
        Clic(d->cmdImprimir);
        Utilidades::EstablecerRutaAplicacion(carpeta);
        QCOMPARE(cajas->textos, QStringList{"No se pudo imprimir la factura"});
        QCOMPARE(ImpresionCruda::Capturados().size(), trabajos + 1);
        cajas->limpiar();

        // Opens the payment frame, empties the amount and types the new one key by key into the
        // inner text box, as a user would. A failed QVERIFY in here returns from the lambda only,
        // and the calling test goes on.
        const auto pagar = [&](const QString& valor) {
            Clic(d->cmdPagar);
            QVERIFY(d->frmPago->isVisible());
            d->txtAbono->setText(QString());
            QTest::keyClicks(d->txtAbono->TextPrincipal, valor);
            QTest::mouseClick(d->cmdCerrarCuenta, Qt::LeftButton);
        };
        // 90000 is above the 80000 owed: two messages appear, first the reason and then the
        // general failure, and no payment row is added.
        pagar(QStringLiteral("90000"));
        QCOMPARE(cajas->textos, (QStringList{"El valor ingresado supera el saldo de la factura", "Error en el Proceso"}));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG")), 1);

        QString alerta;
        // The box is modal and blocks the click that opens it, so its handler has to be registered
        // first. While the box is open it keeps the text for the later check and presses accept,
        // which lets pagar return.
        AlAbrirModal<dglMsgBox>([&](dglMsgBox* m) {
            alerta = m->lblText->text();
            QTest::mouseClick(m->cmdAceptar, Qt::LeftButton);
        });
        pagar(QStringLiteral("0"));
        QCOMPARE(alerta, QStringLiteral("Debe escribir un valor valido"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG")), 1);

        // A part payment, then the rest with no new click: the same invoice, still shown.
        cajas->limpiar();
        // The part payment is a new row of +30000 beside the -80000, leaving 50000 to pay. The
        // concept looked up below ends in a space, which is part of the stored value.
        pagar(QStringLiteral("30000"));
        QCOMPARE(cajas->textos, QStringList{"Proceso completo"});
        QCOMPARE(Uno(QStringLiteral("SELECT Valor FROM CXPG WHERE Concepto = 'Abono compra '")).toDouble(), 30000.0);
        QCOMPARE(d->TablaFacturas->TextMatrix(1, 0), QStringLiteral("F-1"));
        QCOMPARE(d->factura(), QStringLiteral("F-1"));
        cajas->limpiar();
        // Exactly the rest: -80000 + 30000 + 50000 = 0. The debt and both payments stop being
        // pending, the chosen invoice is cleared and the supplier leaves the list, where only the
        // header remains.
        pagar(QStringLiteral("50000"));
        QCOMPARE(cajas->textos, QStringList{"Proceso completo"});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE Estado = 'Pendiente'")), 0);
        QVERIFY(d->factura().isEmpty());
        QCOMPARE(d->msgCuentasProveedores->Rows(), 1);

        // Nothing left to pay: "Pagar" says so and opens nothing.
        alerta.clear();
        // Another box is expected, so a handler is registered again before the click. alerta was
        // emptied first, so the old text cannot satisfy the check.
        AlAbrirModal<dglMsgBox>([&](dglMsgBox* m) {
            alerta = m->lblText->text();
            QTest::mouseClick(m->cmdAceptar, Qt::LeftButton);
        });
        Clic(d->cmdPagar);
        QCOMPARE(alerta, QStringLiteral("Seleccione una factura pendiente"));
        QVERIFY(!d->frmPago->isVisible());
    }

    // The chosen supplier's invoices are read whole in the dialog's own size (a 1024x768
    // station): number, what is owed and date side by side in the list's view, nothing to
    // scroll sideways, no cell cut.
    void facturasEnterasEnSuLista()
    {
        // Long values on purpose: a long supplier name, an eight-digit debt and a
        // fourteen-character invoice number put the column widths under strain, next to a short
        // invoice for comparison.
        Tercero(*db, 9, QStringLiteral("DISTRIBUIDORA DE CARNES Y EMBUTIDOS DEL VALLE"), 1);
        Fila(*db, 9, -12345678, QStringLiteral("2026-03-10"), QStringLiteral("Compras y Gastos"), QStringLiteral("FV-2026-000123"));
        Fila(*db, 9, -80000, QStringLiteral("2026-03-11"), QStringLiteral("Compras y Gastos"), QStringLiteral("F-2"));
        DialogCxPProveedores* d = DialogCxPProveedores::instance();
        d->show();
        QVERIFY(d->width() <= 1024);
        ClicCelda(d->msgCuentasProveedores, 1, 1);
        FlexGrid* g = d->TablaFacturas->TablaConsulta;
        // Pending layout and resize events are handled first; otherwise the widths measured below
        // could be those from before the list was filled.
        QCoreApplication::processEvents();
        QCOMPARE(g->Rows(), 3);
        int total = 0;
        QStringList columnas;
        for (int c = 0; c < g->Cols(); ++c) {
            // Hidden or zero-width columns take no space in the view, so they are neither added up
            // nor checked for cut text.
            if (g->isColumnHidden(c) || g->columnWidth(c) <= 0)
                continue;
            total += g->columnWidth(c);
            // Name and width of each visible column are kept only for the failure message, which
            // then shows which column takes too much.
            columnas << QStringLiteral("%1=%2").arg(g->TextMatrix(0, c)).arg(g->columnWidth(c));
            for (int r = 1; r < g->Rows(); ++r)
                QVERIFY2(!g->TextoRecortado(r, c), qPrintable(QStringLiteral("\"%1\" in %2x%3 px")
                                                                  .arg(g->TextMatrix(r, c)).arg(g->columnWidth(c))
                                                                  .arg(g->rowHeight(r))));
        }
        // The sum has to fit the viewport, not the whole widget, because frame and scroll bars
        // take their part of the latter. The hidden scroll bar confirms the same from the grid's
        // side.
        QVERIFY2(total <= g->viewport()->width(),
                 qPrintable(QStringLiteral("%1 in a view of %2 px").arg(columnas.join(u' ')).arg(g->viewport()->width())));
        QVERIFY(!g->horizontalScrollBar()->isVisible());
    }

    // AGUACATE exists only as a supply, while AGUA MINERAL is also in PRODUCTOS under the same
    // code; the search list has to tell them apart by colour.
    void relacionProveedorInsumos()
    {
        Tercero(*db, 9, QStringLiteral("FRUVER"), 1);
        db->exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, medida, Categoria) VALUES ('11020003', 'AGUACATE', "
                                "'Unidad', 'Materia Prima'), ('31000001', 'AGUA MINERAL', 'Unidad', 'Producto Terminado')"));
        db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria) VALUES ('31000001', "
                                "'AGUA MINERAL', 'BEBIDAS')"));
        // A-1 and A-2 lie on the two ends of the range used below, A-0 a day before it and A-3 a
        // day after. The last row has another concept and no supply code, so only the search by
        // supplier can find it.
        const QList<QVariantList> filas{{"2026-02-28", "AGUACATE", "11020003", "Compras y Gastos", "A-0", 10000},
                                        {"2026-03-01", "AGUACATE", "11020003", "Compras y Gastos", "A-1", 20000},
                                        {"2026-03-10", "AGUACATE", "11020003", "Compras y Gastos", "A-2", 30000},
                                        {"2026-03-11", "AGUACATE", "11020003", "Compras y Gastos", "A-3", 40000},
                                        {"2026-03-05", "Valor recibido ventas", "", "Caja Recibido", "77", -9000}};
        for (const QVariantList& p : filas)
            db->exec(QStringLiteral("INSERT INTO CONGEN (fecha, NombreProducto, CodigoAB, concepto, idfactura, Valor, cantidad, "
                                    "Detalle, Tercero) VALUES (?, ?, ?, ?, ?, ?, 10, 'FRUVER', '9')"),
                     p);
        // A supplier whose ten-digit document and long name the supplier list shows whole.
        db->exec(QStringLiteral("INSERT INTO TERCEROS (IdTercero, IdDocumento, Nombre, proveedor, cliente) VALUES "
                                "(10, '1020304050', 'DISTRIBUIDORA DE CARNES DEL SUR SAS', 1, 0)"));
        FrmProveedorInsumos* f = FrmProveedorInsumos::instance();
        f->show();
        QCOMPARE(f->windowTitle(), QStringLiteral("Relación Proveedor Insumos"));
        const QStringList cortados =
            tebrin_test::ListaCortada(f->txtProveedor, QStringLiteral("CARNES"), QStringLiteral("1020304050"));
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
        // Empties the supplier box after the list check, so its search text does not stay there
        // for the rest of the test.
        f->txtProveedor->setText(QString());
        QCOMPARE(f->dtpFechaFinal->date(), kHoy);

        // The supply box offers supplies and products; the supplies that are not products stand out.
        f->txtInsumo->TextBuscar->setFocus();
        // "agua" is the start of both names, so one search brings both rows. The list need not be
        // there at once after Return, so the next check keeps trying until it is shown.
        QTest::keyClicks(f->txtInsumo->TextBuscar, QStringLiteral("agua"));
        QTest::keyClick(f->txtInsumo->TextBuscar, Qt::Key_Return);
        QTRY_VERIFY(f->txtInsumo->ListaMostrada());
        FlexGrid* lista = f->txtInsumo->Tabla1;
        // This list has no header row: rows 0 and 1 are already data, unlike the result grids,
        // where data begins at row 1.
        QCOMPARE(lista->Rows(), 2);
        // (The list's column 0 is its own; the query's columns follow.)
        QCOMPARE(lista->TextMatrix(0, 2), QStringLiteral("AGUA MINERAL"));
        QCOMPARE(lista->TextMatrix(1, 2), QStringLiteral("AGUACATE"));
        // Makes the name cell of a row current and returns its colour, since CellBackColor refers
        // to the current cell.
        const auto fondo = [&](int fila) {
            lista->setRow(fila);
            lista->setCol(2);
            return lista->CellBackColor();
        };
        QCOMPARE(fondo(1), ui::RGB(255, 128, 128));
        QCOMPARE(fondo(0), 0u);
        QVERIFY(lista->ColWidth(2) > 0);
        // The third field of the query is present but has zero width, so the user does not see it.
        QCOMPARE(lista->ColWidth(3), 0);

        // Picking the supply keeps it; its purchases between both end dates, included.
        emit f->txtInsumo->SelectOption({"11020003", "AGUACATE", "False", "Unidad", "Materia Prima"});
        QCOMPARE(f->insumo().Codigo, QStringLiteral("11020003"));
        f->dtpFechaInicial->setDate(QDate(2026, 3, 1));
        f->dtpFechaFinal->setDate(QDate(2026, 3, 10));
        // 01/03 to 10/03 with both ends included gives A-1 and A-2 plus the header; A-0 and A-3
        // miss the range by one day each.
        Clic(f->cmdBuscarInusmo);
        QCOMPARE(f->fgrListaInsumos->rows(), 3);
        QCOMPARE(f->fgrListaInsumos->TextMatrix(1, QStringLiteral("idFactura")), QStringLiteral("A-1"));
        QCOMPARE(f->fgrListaInsumos->TextMatrix(2, QStringLiteral("idFactura")), QStringLiteral("A-2"));

        // The supplier: every row booked to it in the same range, whatever its concept.
        emit f->txtProveedor->SelectOption({"9", "9009", "FRUVER", "1"});
        QCOMPARE(f->txtProveedor->Text(), QStringLiteral("FRUVER"));
        Clic(f->cmdBuscarProveedor);
        // Header, A-1, A-2 and invoice 77. The latter comes first although A-1 has an earlier
        // date, so this list is not in date order.
        QCOMPARE(f->fgrListaProveedor->rows(), 4);  // and the 05/03 row of another concept
        QCOMPARE(f->fgrListaProveedor->TextMatrix(1, QStringLiteral("idFactura")), QStringLiteral("77"));

        // Reversed dates: nothing.
        f->dtpFechaInicial->setDate(QDate(2026, 3, 11));
        Clic(f->cmdBuscarInusmo);
        QCOMPARE(f->fgrListaInsumos->rows(), 1);
    }

    void listaDeCuentasDesdeElEstadoDeCuenta()
    {
        // The debts come from a replaceable function, so the report can be tested without ledger
        // rows. It is set back to null straight after the call, before any check that could end
        // the slot early.
        imprimir::deudasTerceros = [] {
            return QList<imprimir::DeudaTercero>{{QStringLiteral("FRIO SAS"), -20000}, {QStringLiteral("LACTEOS DEL CAMPO"), 0}};
        };
        FrmCProvee* f = FrmCProvee::instance();
        // The slot is called by name through the meta-object, without a button or an open window.
        // invokeMethod returns false if the name no longer matches, so renaming the slot shows up
        // here and not at compile time.
        QVERIFY(QMetaObject::invokeMethod(f, "ImprimirListaCuentas"));
        imprimir::deudasTerceros = nullptr;
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
        const QString texto = ImpresionCruda::DocumentosCapturados()[0].textos().join(QLatin1Char('|'));
        QVERIFY2(texto.contains(QStringLiteral("CUENTAS POR PAGAR")) && texto.contains(QStringLiteral("FRIO SAS")), qPrintable(texto));
        QVERIFY(!texto.contains(QStringLiteral("LACTEOS")));  // nothing pending: left out
    }

    // The screen has two independent halves, by supply and by supplier, each with its own pair of
    // dates, button and grid. Setting the range of one does not set the other's, so the test fills
    // both.
    void comprasPorInsumoYProveedor()
    {
        Tercero(*db, 9, QStringLiteral("FRUVER"), 1);
        db->exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, medida, Categoria) VALUES ('11020003', 'AGUACATE', "
                                "'Unidad', 'Materia Prima')"));
        const QList<QVariantList> filas{{"2026-03-01", "AGUACATE", "11020003", "Compras y Gastos", "A-1", 20000},
                                        {"2026-03-10", "AGUACATE", "11020003", "Compras y Gastos", "A-2", 30000},
                                        {"2026-03-11", "AGUACATE", "11020003", "Compras y Gastos", "A-3", 40000},
                                        {"2026-03-05", "Valor recibido ventas", "", "Caja Recibido", "77", -9000}};
        for (const QVariantList& p : filas)
            db->exec(QStringLiteral("INSERT INTO CONGEN (fecha, NombreProducto, CodigoAB, concepto, idfactura, Valor, cantidad, "
                                    "Detalle, Tercero) VALUES (?, ?, ?, ?, ?, ?, 10, 'FRUVER', '9')"),
                     p);
        // Bought today: in the open day's till only.
        db->exec(QStringLiteral("INSERT INTO COMANCYG (fecha, NombreProducto, CodigoAB, concepto, idfactura, Valor, cantidad, "
                                "Tercero) VALUES ('2026-03-15', 'AGUACATE', '11020003', 'Compras y Gastos', 'A-4', 5000, 1, '9')"));
        frmComprasProveedor* f = frmComprasProveedor::instance();
        f->show();
        emit f->txtInsumo->SelectOption({"11020003", "AGUACATE", "143010001", "Unidad", "1"});
        QCOMPARE(f->insumo().Codigo, QStringLiteral("11020003"));
        // Only the start is set; the end keeps the screen's own starting value. A-1, A-2 and A-3
        // plus the header make 4 rows. A-4 has a date within the range but exists only in
        // COMANCYG, so it must not appear.
        f->dtpFechaInicial->setDate(QDate(2026, 3, 1));
        Clic(f->cmdConsultarInsumo);
        QCOMPARE(f->fgrInsumo->rows(), 4);  // 01/03 to 15/03; not today's A-4
        f->dtpFechaFinal->setDate(QDate(2026, 3, 10));
        Clic(f->cmdConsultarInsumo);
        QCOMPARE(f->fgrInsumo->rows(), 3);
        QCOMPARE(f->fgrInsumo->TextMatrix(2, QStringLiteral("idFactura")), QStringLiteral("A-2"));
        QCOMPARE(f->fgrInsumo->TextMatrix(1, QStringLiteral("DETALLE")), QStringLiteral("FRUVER"));

        emit f->txtProvedor->SelectOption({"9", "9009", "FRUVER", "1"});
        QCOMPARE(f->txtProvedor->Text(), QStringLiteral("FRUVER"));
        // The range starts exactly on the date of invoice 77 and ends on that of A-2, so both are
        // found only if both ends count. A-1 and A-3 fall outside.
        f->dtpFechaInicialProveedor->setDate(QDate(2026, 3, 5));
        f->dtpFechaFinalProveedor->setDate(QDate(2026, 3, 10));
        Clic(f->cmdConsultarProvedor);
        QCOMPARE(f->fgrProveedor->rows(), 3);  // A-2 and the 05/03 row of another concept
        QCOMPARE(f->fgrProveedor->TextMatrix(1, QStringLiteral("idFactura")), QStringLiteral("77"));
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in a .cpp file, and it
// has to come after the class, whose full definition the generated code uses.
TEBRIN_TEST(TestCuentasProveedores)
#include "tst_CuentasProveedores.moc"
