// The corrections screen driven as its users drive it: picking and removing lines in the
// list panel, one line at a time with the waiter's key in the record panel.

#include "DialogoModal.h"
#include "FilasMesas.h"
#include "TestRegistry.h"
#include "data/audit/DAO_Correcciones.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "foundation/dglMsgBox.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/Sesion.h"
#include "screens/tables/FrmCorr.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

// Moves the grid's current cell to (r, c) and reads the background there, because CellBackColor()
// takes no coordinates. The cursor stays on that cell, so code that relies on the current row must
// set it again afterwards.
quint32 Color(FlexGrid* g, int r, int c)
{
    g->setRow(r);
    g->setCol(c);
    return g->CellBackColor();
}

// The cell's rectangle is in the grid's coordinates while the click goes to its viewport, hence
// the mapFrom(). Without it a frame or offset between the two would shift the click.
void Pulsar(FlexGrid* g, int r, int c)
{
    const QRect celda = g->RectanguloCelda(r, c);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, celda.center()));
}

// Searches below the header row and returns the first match, or -1 when no row holds the value.
int Fila(FlexGrid* g, int c, const QString& valor)
{
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, c) == valor) return r;
    return -1;
}

// The grid rows (by line id) painted in the pick colour, in grid order.
QStringList Marcadas(FlexGrid* g)
{
    QStringList ids;
    // A line counts as picked when both column 8 and column 0 carry the pick colour, so a row
    // painted only in part is left out. Column 8 also holds the line id that is returned.
    for (int r = 1; r < g->Rows(); ++r)
        if (Color(g, r, 8) == FrmCorr::kMarcado && Color(g, r, 0) == FrmCorr::kMarcado)
            ids << g->TextMatrix(r, 8);
    return ids;
}

// Answers the next input boxes with these texts, one after another, and takes every
// alert shown in between into `alertas`.
void Responder(QStringList respuestas, QStringList* alertas)
{
    // Ends the recursion: with no answers left, no further dialog is waited for.
    if (respuestas.isEmpty()) return;
    const QString texto = respuestas.takeFirst();
    // The answers are captured by value because this call has returned by the time the box opens.
    // `alertas` is a bare pointer, so the caller's list must outlive the dialogs.
    AlAbrirModal<QInputDialog>([texto, respuestas, alertas](QInputDialog* d) {
        d->setTextValue(texto);
        // A further answer means this one is expected to be refused, so the alert's handler is
        // armed before accept() can bring the alert up. With {"dupl", "pedido duplicado"} the
        // first text leads to one recorded alert; the second is the last, so no alert is awaited
        // after it.
        if (!respuestas.isEmpty())
            AlAbrirModal<dglMsgBox>([respuestas, alertas](dglMsgBox* m) {
                *alertas << m->lblText->text();
                QTest::mouseClick(m->cmdAceptar, Qt::LeftButton);
                Responder(respuestas, alertas);
            });
        d->accept();
    });
}

// Stores a pending line with fixed price and hour, so that tests vary just the table, the waiter
// and the two dispatch marks. The returned id is the IdComanda used in the later queries.
qint64 LineaDe(TestDb& db, const QString& mesa, const QString& mesero, const QString& desp, const QString& despCoc)
{
    return PendienteFixture(db, mesa, {1000.0, QStringLiteral("20:00:00"), mesero, desp, despCoc, 1200});
}

}  // namespace

// Each test has its own database and its own screen, but the user, the work date and the print
// capture are globals, set in init() or by signing in and undone in cleanup(). The signed-in
// rights decide the panel: with "Eliminar Comandas Despachadas" the list panel shows, without it
// the record panel.
class TestFrmCorr : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DAO_Acompanamientos::RegistrarServicios(); }
    void init()
    {
        // Print jobs are captured, so a test can assert that no document came out.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        // A fixed work date keeps the results independent of the day the tests run.
        FijarFechaTrabajo(QDate(2026, 12, 12));
    }
    void cleanup()
    {
        // QtTest calls cleanup() after a failed check too, so the globals are restored here and
        // not at the end of each test.
        gValeAnulacionComandas = false;
        gUsuario = clsUsuario();
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        // The work date is held twice, as a date and as text, and both have to be emptied.
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
    }

    void panelDeListaMarcaYBorra()
    {
        TestDb db;
        // Lines a and b share table 3 and c is alone on table 12, so a click on table 3 has to
        // pick two lines and leave the third.
        const qint64 a = LineaDe(db, QStringLiteral("3"), QStringLiteral("ANA"), QStringLiteral("S"), QStringLiteral("S"));
        const qint64 b = LineaDe(db, QStringLiteral("3"), QStringLiteral("ANA"), QStringLiteral("X"), QStringLiteral("Y"));
        const qint64 c = LineaDe(db, QStringLiteral("12"), QStringLiteral("ANA"), QStringLiteral("X"), QStringLiteral("Y"));
        EntrarComo(db, QStringLiteral("SUPERVISOR"), {QStringLiteral("Eliminar Comandas Despachadas")});
        // Drops whatever notices the setup left, so the count of 1 at the end comes from the
        // removal alone.
        db.exec(QStringLiteral("DELETE FROM COMUNICACIONES"));

        FrmCorr f;
        f.show();
        QVERIFY(f.frmMaestro->isVisible());
        QVERIFY(!f.frmSupervisor->isVisible());
        FlexGrid* g = f.msgListaPendientes;
        FlexGrid* p = f.msgListaPedidos;
        // The header row plus the three lines.
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(p->TextMatrix(0, 0), QStringLiteral("Pedidos"));
        QCOMPARE(g->TextMatrix(0, 8), QStringLiteral("Control"));

        // Nothing picked.
        QString alerta;
        // Armed before the click, because the modal alert holds mouseClick() until it is closed.
        AlAbrirModal<dglMsgBox>([&alerta](dglMsgBox* m) {
            alerta = m->lblText->text();
            QTest::mouseClick(m->cmdAceptar, Qt::LeftButton);
        });
        QTest::mouseClick(f.cmdBorrar->cmdGeneral, Qt::LeftButton);
        QCOMPARE(alerta, QStringLiteral("No hay elementos seleccionados"));

        // A table picks all its lines; a second click clears them, whatever was picked between.
        Pulsar(p, Fila(p, 0, QStringLiteral("3")), 0);
        QCOMPARE(Marcadas(g), (QStringList{QString::number(a), QString::number(b)}));
        Pulsar(g, Fila(g, 8, QString::number(a)), 2);  // any cell of a picked line unpicks it
        QCOMPARE(Marcadas(g), (QStringList{QString::number(b)}));
        // Only b is still picked at this point. The click has to clear it and must not pick a
        // again.
        Pulsar(p, Fila(p, 0, QStringLiteral("3")), 0);
        QVERIFY(Marcadas(g).isEmpty());
        QCOMPARE(Color(p, Fila(p, 0, QStringLiteral("3")), 0), 0u);

        // One line picked; a short justification is asked again.
        Pulsar(g, Fila(g, 8, QString::number(c)), 1);
        QCOMPARE(Marcadas(g), (QStringList{QString::number(c)}));
        QStringList alertas;
        Responder({QStringLiteral("dupl"), QStringLiteral("pedido duplicado")}, &alertas);
        QTest::mouseClick(f.cmdBorrar->cmdGeneral, Qt::LeftButton);
        QCOMPARE(alertas, (QStringList{QStringLiteral("Debe escribir una justificacción más clara")}));

        QVERIFY(!f.isVisible());  // the screen closes after a removal
        // Checked from both sides: c is gone, and a and b, unpicked earlier, are still stored.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda = ?"), {c}), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda IN (?, ?)"), {a, b}), 2);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE Concepto = 'Comanda Borrada' "
                                       "AND Detalle = 'pedido duplicado' AND IdMesa = '12' AND Responsable = 'SUPERVISOR'")),
                 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Funcion = 'E'")), 1);
        // The cancellation voucher is off: no mark, no ticket.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprM = 'E'")), 0);
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
    }

    // A picked line another station removed meanwhile is skipped; the others go.
    void panelDeListaLineaYaBorrada()
    {
        TestDb db;
        const qint64 a = LineaDe(db, QStringLiteral("5"), QStringLiteral("ANA"), QStringLiteral("X"), QStringLiteral("Y"));
        const qint64 b = LineaDe(db, QStringLiteral("5"), QStringLiteral("ANA"), QStringLiteral("X"), QStringLiteral("Y"));
        EntrarComo(db, QStringLiteral("SUPERVISOR"), {QStringLiteral("Eliminar Comandas Despachadas")});
        FrmCorr f;
        f.show();
        // Only table 5 has lines, so it is the first row under the header.
        Pulsar(f.msgListaPedidos, 1, 0);
        QCOMPARE(Marcadas(f.msgListaPendientes).size(), 2);
        // Goes straight to the data layer, so the open screen still shows both lines as picked.
        DAO_Correcciones().EliminacionComanda(qint32(a), QStringLiteral("otra estacion"));
        // Discards any notice of that direct removal; the one counted below has to come from the
        // screen.
        db.exec(QStringLiteral("DELETE FROM COMUNICACIONES"));
        QStringList alertas;
        Responder({QStringLiteral("cliente se fue")}, &alertas);
        QTest::mouseClick(f.cmdBorrar->cmdGeneral, Qt::LeftButton);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda IN (?, ?)"), {a, b}), 0);
        // Two lines were picked but one log row carries this reason: the line already gone is not
        // logged under it.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE Detalle = 'cliente se fue'")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Funcion = 'E'")), 1);
    }

    void panelDeRegistroConClaveDelMesero()
    {
        TestDb db;
        // The key typed later is IdEmpleado followed by pw, which is why each waiter's key begins
        // with 120 or 121.
        db.exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, pw, acceso) VALUES "
                               "(120, 30, 'PEDRO', '7788', 'MESERO'), (121, 31, 'LUISA', '9911', 'MESERO')"));
        ClavesUsuario::ProtegerClavesGuardadas();
        // The three lines cover three cases: one already dispatched, one that can be removed, and
        // one that gets dispatched while the screen shows it as open.
        const qint64 despachada = LineaDe(db, QStringLiteral("3"), QStringLiteral("PEDRO"), QStringLiteral("X"), QStringLiteral("S"));
        const qint64 abierta = LineaDe(db, QStringLiteral("5"), QStringLiteral("PEDRO"), QStringLiteral("X"), QStringLiteral("Y"));
        const qint64 otra = LineaDe(db, QStringLiteral("12"), QStringLiteral("PEDRO"), QStringLiteral("X"), QStringLiteral("Y"));
        // The log already holds a row whose own key equals the line's id.
        db.exec(QStringLiteral("INSERT INTO CORRECCIONES (IdComanda, NombreProducto) VALUES (?, 'antes')"), {abierta});
        EntrarComo(db, QStringLiteral("CAJERO"));

        FrmCorr f;
        f.show();
        QVERIFY(!f.frmMaestro->isVisible());
        QVERIFY(f.frmSupervisor->isVisible());
        QCOMPARE(f.Pendientes(), 3);
        // The first pending line is dispatched by the kitchen.
        QCOMPARE(f.Label9->text(), QStringLiteral("3"));
        QCOMPARE(f.Label8->text(), QStringLiteral("2"));
        QCOMPARE(f.lblDespachado->text(), QStringLiteral("DESPACHADO"));
        QVERIFY(!f.cmdEliminar->isEnabled());
        // This is PEDRO's idTercero, not his IdEmpleado, which is 120.
        QCOMPARE(f.IdMesero(), 30);

        QTest::mouseClick(f.Command3, Qt::LeftButton);  // ">"
        QCOMPARE(f.Label9->text(), QStringLiteral("5"));
        QCOMPARE(f.lblDespachado->text(), QStringLiteral("NO DESPACHADO"));
        QVERIFY(f.cmdEliminar->isEnabled());

        // Another user's key removes nothing and says nothing.
        QTest::mouseClick(f.cmdEliminar, Qt::LeftButton);
        QVERIFY(f.txtClaveAutorizacion->isVisible());
        QVERIFY(!f.Command1->isEnabled());
        // LUISA's key is a valid one, but the line belongs to PEDRO, so it must not authorise the
        // removal.
        QTest::keyClicks(f.txtClaveAutorizacion, QStringLiteral("1219911"));
        QTest::mouseClick(f.cmdAceptar, Qt::LeftButton);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda = ?"), {abierta}), 1);
        // The single row is the one inserted during setup.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 1);

        // The waiter's own key.
        QTest::mouseClick(f.Command3, Qt::LeftButton);
        QCOMPARE(f.Label9->text(), QStringLiteral("5"));
        // Emptied first, since keyClicks() adds to whatever text the box still holds.
        f.txtClaveAutorizacion->clear();
        QTest::keyClicks(f.txtClaveAutorizacion, QStringLiteral("1207788"));
        QString mensaje;
        // This panel reports through a QMessageBox and not the dglMsgBox of the list panel, so the
        // handler must wait for that type.
        AlAbrirModal<QMessageBox>([&mensaje](QMessageBox* m) {
            mensaje = m->windowTitle() + QLatin1Char('|') + m->text();
            m->accept();
        });
        QTest::mouseClick(f.cmdAceptar, Qt::LeftButton);
        QCOMPARE(mensaje, QStringLiteral("Correcto|Reversion Realizada"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda = ?"), {abierta}), 0);
        // Concepto stays null here, whereas a removal from the list panel writes 'Comanda
        // Borrada'.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE NombreProducto = 'Sopa' AND IdMesa = '5' "
                                       "AND Mesero = 'PEDRO' AND Responsable = 'CAJERO' AND Concepto IS NULL")),
                 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Funcion = 'E'")), 1);
        QCOMPARE(f.Pendientes(), 2);
        QVERIFY(f.txtClaveAutorizacion->text().isEmpty());

        // Shown undispatched, served by another station before the key: refused by its row.
        QTest::mouseClick(f.Command4, Qt::LeftButton);  // ">>"
        QCOMPARE(f.Label9->text(), QStringLiteral("12"));
        // Changes the row behind the screen's back. The button was enabled from the earlier
        // reading, so the refusal has to come from checking the stored row again.
        db.exec(QStringLiteral("UPDATE COMANDAS SET Desp = 'S' WHERE IdComanda = ?"), {otra});
        QTest::mouseClick(f.cmdEliminar, Qt::LeftButton);
        QTest::keyClicks(f.txtClaveAutorizacion, QStringLiteral("1207788"));
        QTest::mouseClick(f.cmdAceptar, Qt::LeftButton);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda = ?"), {otra}), 1);
        // The setup row plus the removal of `abierta`; the refused attempt adds nothing.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 2);
        Q_UNUSED(despachada);
    }

    void sinPendientes()
    {
        TestDb db;
        EntrarComo(db, QStringLiteral("CAJERO"));
        QString mensaje;
        // Armed before the screen is built, because the message opens on its own while the screen
        // is being created or shown.
        AlAbrirModal<QMessageBox>([&mensaje](QMessageBox* m) {
            mensaje = m->text();
            m->accept();
        });
        FrmCorr f;
        f.show();
        QCOMPARE(mensaje, QStringLiteral("No hay registros pendientes"));
        QVERIFY(!f.Command1->isEnabled());
        QVERIFY(!f.Command4->isEnabled());
        QVERIFY(!f.cmdEliminar->isEnabled());
        QVERIFY(f.Label7->text().isEmpty());
    }
};

// The class is declared in a .cpp, so moc's output is included below it; without that the Q_OBJECT
// code would not link.
TEBRIN_TEST(TestFrmCorr)
#include "tst_FrmCorr.moc"
