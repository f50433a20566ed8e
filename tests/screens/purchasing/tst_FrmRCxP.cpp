// The account control screen driven by clicks: the pending rows and their balance (caption,
// colour, the zero-balance question asked only when the movement cancels the balance in
// whole pesos), the settled rows grouped by payment date, the attendance with its
// permanence and Sundays, the debit note concepts and their account code, the refusals
// that write nothing, and the click on the payments list that picks nothing. Under a window
// manager: a third party searched on the program's keys and picked by a touch stays picked
// when the keys close, and a return from another window starts the screen over, in the
// search box. The colour legend reads whole, clear of the tabs.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "Cajas.h"
#include "DialogoModal.h"
#include "FilaUnida.h"
#include "PantallaReal.h"
#include "TeclasPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/ColorVB.h"
#include "platform/vb/VB.h"
#include "screens/purchasing/CalculosCxPg.h"
#include "screens/purchasing/FrmRCxP.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"

namespace {

// Working date of every test. It also shows up as text in the total row of the payments list, so
// changing it means changing that expectation.
const QDate kHoy(2026, 3, 15);

// Adds one ledger row to account 7, the one Abrir() picks. A positive amount raises what is to be
// collected and a negative one lowers it. By default the row is pending with a null payment date;
// settled rows pass "Cancelado" and their date.
void Fila(TestDb& db, double valor, const QString& fecha, const QString& estado = QStringLiteral("Pendiente"),
            const QString& concepto = QStringLiteral("Consumo"), const QVariant& fechaPago = {})
{
    db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, NombreProducto, Valor, Fecha, Nombre, Estado, Concepto, FechaPago, "
                           "IdProducto) VALUES (7, 'Cuenta Por Cobrar', ?, ?, 'LUCIA MENDEZ', ?, ?, ?, 'ND')"),
            {valor, fecha, estado, concepto, fechaPago});
}

void Clic(BtnGeneral* b)
{
    QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
}

}  // namespace

// All tests share the one FrmRCxP instance and several globals (user, working date), so init()
// sets what they depend on and cleanup() closes the screen and puts the globals back to empty.
class TestFrmRCxP : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Stands in for the user at the message boxes: answers are queued in respuestas before the
    // click, and the titles and texts that appeared are read afterwards. An empty list therefore
    // proves that no box was shown.
    std::unique_ptr<Cajas> cajas;

    // Emits the search control's signal directly, as if the row had been picked from its list. The
    // first value is the third party's id and must match the TERCEROS row of init() and the
    // IdEmpleado used by Fila(). The real search is driven in busquedaTactilEligeYConserva().
    FrmRCxP* Abrir()
    {
        FrmRCxP* f = FrmRCxP::instance();
        f->show();
        emit f->txtNombreTercero->SelectOption({"7", "41789654", "LUCIA MENDEZ", "EXTERNO", "True", "0", "0"});
        return f;
    }
    // Side, means, concept and amount, as typed.
    void Llenar(FrmRCxP* f, int sentido, int medio, const QString& concepto, const QString& valor)
    {
        // Side 0 stores the amount as negative and side 1 as positive. Among the means, 0 is
        // stored as "Efectivo", 1 as "Tarjeta", and 2 is the debit note.
        f->MatOp[sentido]->click();
        f->MatOp1[medio]->click();
        if (!concepto.isEmpty()) QTest::keyClicks(f->TextConcepto, concepto);
        QTest::keyClicks(f->TextValor->TextPrincipal, valor);
    }
    // Takes the first five cells of the last row, which in the account grid is the balance row,
    // whatever number of movements stands above it.
    QStringList UltimaFila(FlexGridReport* g)
    {
        QStringList l;
        for (int c = 0; c < 5; ++c) l << g->TextMatrix(g->rows() - 1, c);
        return l;
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        FijarFechaTrabajo(kHoy);
        gNombreEstablecimiento = QStringLiteral("El Fogón");
        gUsuario.setId(1);
        gUsuario.setNombre(QStringLiteral("CAJERA"));
        db->exec(QStringLiteral("INSERT INTO TERCEROS (IdTercero, IdDocumento, Nombre, cliente) VALUES (7, '41789654', "
                                "'LUCIA MENDEZ', 1)"));
        cajas = std::make_unique<Cajas>();
    }
    void cleanup()
    {
        // The screen closes before the box handler and the database go, so nothing it does while
        // closing finds them gone.
        FrmRCxP::instance()->close();
        cajas.reset();
        gUsuario.setId(0);
        gUsuario.setNombre(QString());
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        db.reset();
    }

    void saldoYPreguntaDeSaldoCero_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("pregunta");
        // The seeded rows leave 50000 - 5000 = 45000. A payment of 45000 brings that to zero and
        // asks; one of 44999 leaves 1 peso and must not ask.
        QTest::newRow("cancela el saldo") << "45000" << true;
        QTest::newRow("un peso menos") << "44999" << false;
    }
    void saldoYPreguntaDeSaldoCero()
    {
        QFETCH(QString, valor);
        QFETCH(bool, pregunta);
        Fila(*db, 50000, QStringLiteral("2026-03-01"));
        Fila(*db, -5000, QStringLiteral("2026-03-02"));
        FrmRCxP* f = Abrir();
        QVERIFY(!f->txtNombreTercero->Enabled());
        QCOMPARE(UltimaFila(f->msgDetalleCuenta),
                 (QStringList{"", "", "--", "Valor a Cobrar  es ", vb::FormatCurrency(45000)}));
        QCOMPARE(f->msgDetalleCuenta->TablaConsulta->BackColor(), CalculosCxPg::kVerde);
        // The balance is also left in this global, not only in the grid.
        QCOMPARE(gValorTemporal, 45000.0);

        // Queued for both data rows, though only the first one consumes it; in the second no box
        // opens.
        cajas->respuestas << QStringLiteral("No");
        Llenar(f, 0, 0, QStringLiteral("Pago cuenta"), valor);
        Clic(f->cmdGrabar);
        QCOMPARE(cajas->titulos, pregunta ? QStringList{"Interrogante"} : QStringList{});
        // "No" writes nothing; a movement that leaves a balance is written at once.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE Valor = ?"), {-vb::CDbl(valor)}),
                 pregunta ? 0 : 1);
        QVERIFY(!f->isVisible());
    }

    void sinPendientesNoPregunta()
    {
        FrmRCxP* f = Abrir();
        // The balance row is there even without movements, with a blank caption and zero; the grid
        // then takes a system colour instead of the green or red of a real balance.
        QCOMPARE(UltimaFila(f->msgDetalleCuenta), (QStringList{"", "", "--", "", vb::FormatCurrency(0)}));
        QCOMPARE(f->msgDetalleCuenta->TablaConsulta->BackColor(), quint32(ui::ColorSistema | 15));
        Llenar(f, 1, 1, QStringLiteral("Prestamo"), QStringLiteral("1234567"));
        // The box groups the digits as they are typed, and the query below confirms that the dots
        // do not reach the stored number.
        QCOMPARE(f->TextValor->Text(), QStringLiteral("1.234.567"));
        Clic(f->cmdGrabar);
        QVERIFY(cajas->textos.isEmpty());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE Valor = 1234567 AND IdProducto = 'Tarjeta' "
                                         "AND Concepto = 'Prestamo' AND Estado = 'Pendiente'")),
                 1);
    }

    void saldoNegativoEnRojo()
    {
        Fila(*db, 20000, QStringLiteral("2026-03-01"));
        Fila(*db, -50000, QStringLiteral("2026-03-02"));
        FrmRCxP* f = Abrir();
        // 20000 - 50000 = -30000: a balance below zero changes the caption from collecting to
        // paying, and the colour from green to red.
        QCOMPARE(UltimaFila(f->msgDetalleCuenta).value(3), QStringLiteral("Valor a Pagar es "));
        QCOMPARE(f->msgDetalleCuenta->TablaConsulta->BackColor(), CalculosCxPg::kRojo);
    }

    void pagosAgrupadosEnLaLista()
    {
        Fila(*db, 10000, QStringLiteral("2026-02-27"), QStringLiteral("Cancelado"), QStringLiteral("Uno"),
               QDate(2026, 3, 1));
        Fila(*db, 2500, QStringLiteral("2026-02-28"), QStringLiteral("Cancelado"), QStringLiteral("Dos"), QDate(2026, 3, 1));
        Fila(*db, 45000, QStringLiteral("2026-03-04"), QStringLiteral("Cancelado"), QStringLiteral("Tres"),
               QDate(2026, 3, 5));
        FrmRCxP* f = Abrir();
        FlexGrid* g = f->msgListaPagos;
        // One heading, then the latest payment date with its line and total, then the earlier one
        // with two lines and total: 1 + 2 + 3 = 6 rows.
        QCOMPARE(g->Rows(), 6);
        // Lines show the day and month of the movement itself, whereas the first cell of a total
        // row shows the payment date of its group, as in row 5.
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("04/03"));
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("Valor Total  "));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("45.000"));
        QCOMPARE(g->TextMatrix(2, 3), QStringLiteral("15/03/2026"));
        QCOMPARE(g->TextMatrix(5, 0), QStringLiteral("01/03/2026"));
        // 10000 + 2500, the two movements paid on the same day.
        QCOMPARE(g->TextMatrix(5, 2), QStringLiteral("12.500"));
        // CellBackColor() reads the current cell, so row and column have to be set before each
        // reading.
        g->setRow(1);
        g->setCol(3);
        QCOMPARE(g->CellBackColor(), CalculosCxPg::kVerde);
        g->setRow(4);
        g->setCol(0);
        QCOMPARE(g->CellBackColor(), CalculosCxPg::kPlata);
        // A click on the payments list picks nothing.
        const QRect r = g->RectanguloCelda(1, 1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, r.center()));
        QVERIFY(f->TextConcepto->text().isEmpty());
        QCOMPARE(f->codigoCuenta, 0.0);
    }

    void asistenciaDelMes()
    {
        // Inserted out of date order on purpose: the grid must list them by date, which puts the
        // Sunday last, in row 4.
        const QList<QVariantList> filas{{"2026-03-08", "17:00:00", "23:05:00", 3},   // a Sunday
                                        {"2026-03-02", "23:50:00", "01:10:00", 1},
                                        {"2026-03-03", "7:05:00", "15:20:00", 2},
                                        {"2026-03-04", "09:40:00", "", 1}};
        for (const QVariantList& p : filas)
            db->exec(QStringLiteral("INSERT INTO PROGRAM (Fecha, Nombre, Entrada, Salida, Accesos) VALUES (?, 'LUCIA MENDEZ', "
                                    "?, ?, ?)"),
                     p);
        FrmRCxP* f = Abrir();
        FlexGridReport* g = f->fgrAsistencia;
        QCOMPARE(g->rows(), 5);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("02/03/2026"));
        // From 23:50 to 01:10 the exit is earlier than the entry, so it belongs to the next day:
        // 10 minutes to midnight plus 70 after it give 1:20.
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("1:20"));
        QCOMPARE(g->TextMatrix(2, 3), QStringLiteral("8:15"));
        // Without an exit time there is no permanence to compute, and dashes take its place.
        QCOMPARE(g->TextMatrix(3, 3), QStringLiteral("---"));
        QCOMPARE(g->TextMatrix(4, 3), QStringLiteral("6:05"));
        QCOMPARE(g->TextMatrix(4, 5), QStringLiteral("4"));
        FlexGrid* t = g->TablaConsulta;
        // Only columns 2 to 5 of the Sunday row are yellow; columns 1 and 6 mark the edges of the
        // band. Row 1, a Monday, must have no yellow in the same columns.
        for (int c = 1; c <= 6; ++c) {
            t->setRow(4);
            t->setCol(c);
            const bool medio = c >= 2 && c <= 5;
            QCOMPARE(t->CellBackColor() == CalculosCxPg::kAmarillo, medio);
            t->setRow(1);
            QVERIFY(t->CellBackColor() != CalculosCxPg::kAmarillo);
        }
    }

    void notaDebitoConCodigo()
    {
        FrmRCxP* f = Abrir();
        f->MatOp[1]->click();
        f->MatOp1[2]->click();
        // Typed before the concept is picked, to show that the pick puts its name in front of the
        // text and does not replace it.
        QTest::keyClicks(f->TextConcepto, QStringLiteral("retraso"));
        QCOMPARE(f->MatOp1[2]->text(), QStringLiteral("Nota Debito"));
        FlexGrid* g = f->msgListaPagos;
        // With the debit note chosen, the payments list holds concepts instead: a heading and two
        // rows, and here a click does pick.
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("Multa"));
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("Consumo Restaurante"));
        const QRect r = g->RectanguloCelda(1, 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, r.center()));
        QCOMPARE(f->TextConcepto->text(), QStringLiteral("Multa  retraso"));
        // The account code is held in a double, which represents a nine-digit integer exactly.
        QCOMPARE(f->codigoCuenta, 429505001.0);
        // Changing the means after the pick must keep both concept and code: the row is stored as
        // "Efectivo" with 429505001.
        f->MatOp1[0]->click();
        QTest::keyClicks(f->TextValor->TextPrincipal, QStringLiteral("8000"));
        Clic(f->cmdGrabar);
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Concepto, Valor, Codigo, IdProducto FROM CXPG")),
                 QStringLiteral("Multa  retraso|8000.0|429505001|Efectivo"));
    }

    void rechazosNoEscribenNada_data()
    {
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("mensaje");
        // Each row breaks one condition and keeps the others valid, so the message names the check
        // that refused. An empty amount and a typed zero give different messages.
        QTest::newRow("sin valor") << "Prestamo" << "" << "CAJERA" << "Debe escribir un valor valido";
        QTest::newRow("concepto corto") << "abc" << "500" << "CAJERA" << "Debe escribir un concepto valido";
        // Here the user's id stays 1 and only the name matches the account, so the refusal comes
        // at saving. A matching id is refused earlier, at the pick, as noSeAnotaASiMismo() shows.
        QTest::newRow("su propio nombre") << "Prestamo" << "500" << "LUCIA MENDEZ" << "No puede hacer registros a su misma cuenta";
        QTest::newRow("cero") << "Prestamo" << "0" << "CAJERA" << "Debe Agregar un valor de registro";
    }
    void rechazosNoEscribenNada()
    {
        QFETCH(QString, concepto);
        QFETCH(QString, valor);
        QFETCH(QString, usuario);
        QFETCH(QString, mensaje);
        gUsuario.setNombre(usuario);
        FrmRCxP* f = Abrir();
        Llenar(f, 1, 0, concepto, valor);
        Clic(f->cmdGrabar);
        QCOMPARE(cajas->textos, QStringList{mensaje});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG")), 0);
        QVERIFY(f->isVisible());
        QCOMPARE(f->TextConcepto->text(), concepto);  // what was typed stays
        // A concept of exactly four characters passes its check.
        if (mensaje == QLatin1String("Debe escribir un concepto valido")) {
            // The earlier refusal is cleared so that the next check sees only new boxes. The added
            // letter makes "abcd", and the amount of 500 is still in its box.
            cajas->limpiar();
            QTest::keyClicks(f->TextConcepto, QStringLiteral("d"));
            Clic(f->cmdGrabar);
            QVERIFY(cajas->textos.isEmpty());
            QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE Concepto = 'abcd'")), 1);
        }
    }

    // On a station without keyboard the third party is searched on the program's keys and
    // picked by a touch on the list. Closing the keys gives the screen back an activation it
    // never lost: the words typed, the list and then the pick stay. Going to another window
    // and back starts the screen over.
    void busquedaTactilEligeYConserva()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        TecladoEnPantalla::InstalarEnPrograma();
        // Both new names begin with the word typed later, so the search leaves a choice and the
        // pick has to come from the touch.
        db->exec(QStringLiteral("INSERT INTO TERCEROS (IdTercero, IdDocumento, Nombre, proveedor) VALUES "
                                "(8, '52000111', 'CAMILA ROJAS', 1), (9, '52000222', 'CAMILA PEREZ', 1)"));
        FrmRCxP* f = FrmRCxP::instance();
        TextSearch* busqueda = f->txtNombreTercero;
        QVERIFY(PantallaReal::AlFrente(f));
        QCOMPARE(QApplication::focusWidget(), busqueda->TextBuscar);  // typed in at once

        // The handler is set before the click because the keyboard is modal: it has to be filled
        // in and closed from within, while it is open.
        AlAbrirModal<DialogTeclado>([](DialogTeclado* t) {
            QVERIFY(QTest::qWaitForWindowActive(t, 5000));  // the keys have taken the screen's place
            TeclearEnTeclado(t, QStringLiteral("CAMILA"));
        });
        QTest::mouseClick(busqueda->TextBuscar, Qt::LeftButton);
        // The window manager gives the screen back the activation, or the user's next touch does.
        if (!QTest::qWaitFor([f] { return QApplication::activeWindow() == f; }, 3000))
            QVERIFY(PantallaReal::AlFrente(f));
        // Leaves time for a late activation event; if the screen took it for a return from another
        // window, the text would be gone by the next check.
        QTest::qWait(200);
        QCOMPARE(busqueda->Text(), QStringLiteral("CAMILA"));
        FlexGrid* lista = busqueda->Tabla1;
        QVERIFY(lista->isVisible());
        // The name is looked for in every cell, so the test does not depend on the row or column
        // where the list puts it.
        int fila = -1;
        int columna = -1;
        for (int r = 0; r < lista->Rows(); ++r)
            for (int c = 0; c < lista->Cols(); ++c)
                if (lista->TextMatrix(r, c) == QLatin1String("CAMILA ROJAS")) {
                    fila = r;
                    columna = c;
                }
        QVERIFY(fila >= 0);
        // The row is scrolled into view before its rectangle is asked for, so the click falls on a
        // visible cell.
        lista->setTopRow(fila);
        const QRect celda = lista->RectanguloCelda(fila, columna);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->viewport()->mapFrom(lista, celda.center()));
        QTRY_COMPARE(f->idTercero, 8);
        // Waits again after the pick for the same reason: a reset that came late would empty the
        // box and unlock it.
        QTest::qWait(300);
        QCOMPARE(busqueda->Text(), QStringLiteral("CAMILA ROJAS"));
        QVERIFY(!busqueda->Enabled());
        QVERIFY(f->frmSigno->isVisible());
        QCOMPARE(f->msgDetalleCuenta->rows(), 2);  // the balance row

        // A separate top-level window, so the screen really loses the activation and gets it back,
        // unlike when the program's own keyboard closes.
        QWidget otra;
        otra.resize(300, 200);
        QVERIFY(PantallaReal::AlFrente(&otra));
        QVERIFY(PantallaReal::AlFrente(f));
        QVERIFY(busqueda->Text().isEmpty());
        QVERIFY(busqueda->Enabled());
        QVERIFY(!f->frmSigno->isVisible());
        // Only the heading is left: the balance row went with the pick.
        QCOMPARE(f->msgDetalleCuenta->rows(), 1);
        QCOMPARE(QApplication::focusWidget(), busqueda->TextBuscar);
    }

    // The three colours of the search list read whole on the top row, clear of the hint and
    // of the tabs beside the search.
    void leyendaALaVista()
    {
        FrmRCxP* f = FrmRCxP::instance();
        f->show();
        QStringList textos;
        for (QLabel* l : f->findChildren<QLabel*>()) {
            const bool texto =
                l->text() == QLatin1String("Cliente") || l->text().startsWith(QLatin1String("Proveedor "));
            // The colour samples have no text to be found by, so they are recognised as empty
            // labels that paint their own background.
            const bool muestra = l->autoFillBackground() && l->text().isEmpty();
            if (!texto && !muestra)
                continue;
            // A label's own geometry is relative to its parent, which may be a nested frame;
            // mapping it to the form makes it comparable with the form's rect.
            const QRect r(l->mapTo(f, QPoint(0, 0)), l->size());
            const QString nombre = texto ? l->text() : QStringLiteral("muestra");
            QVERIFY2(f->rect().contains(r), qPrintable(nombre));
            QVERIFY2(!r.intersects(f->SSTab1->geometry()), qPrintable(nombre));
            QVERIFY2(!r.intersects(f->LabelCNombreTercero->geometry()), qPrintable(nombre));
            if (texto) {
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(nombre));
                textos << l->text();
            }
        }
        // Sorted because the labels come in the order of the widget tree; the comparison then
        // fails only on a missing, repeated or changed caption.
        textos.sort();
        QCOMPARE(textos, (QStringList{"Cliente", "Proveedor Externo", "Proveedor Interno"}));
    }

    void noSeAnotaASiMismo()
    {
        // The same id as the third party that Abrir() picks. The pick itself is refused: the
        // search box stays enabled and the entry frame never opens.
        gUsuario.setId(7);
        FrmRCxP* f = Abrir();
        QCOMPARE(cajas->textos, QStringList{"No se puede anotar una cuenta a si mismo"});
        QVERIFY(f->txtNombreTercero->Enabled());
        QVERIFY(!f->frmSigno->isVisible());
        Clic(f->cmdSalir);
        QVERIFY(!f->isVisible());
    }
};

TEBRIN_TEST(TestFrmRCxP)
#include "tst_FrmRCxP.moc"
