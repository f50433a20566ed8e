// The cash-register screen driven as the cashier drives it: the close buttons withheld by
// an unbalanced or open day, the attendance that must be confirmed before the final close,
// and the reconciliation of a closed day; under a window manager, which returns to the
// screen read its figures again.
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "DialogoModal.h"
#include "MensajesPrueba.h"
#include "PantallaReal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/till/FrmCaja.h"
#include "screens/till/FrmEntregaDCaja.h"
#include "screens/till/FrmProgresoCierre.h"
#include "foundation/DialogTeclado.h"
#include "foundation/MensajesSinEspera.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ado/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/Sesion.h"

namespace {

// A cashier whose profile holds exactly the named functions.
void firmar(TestDb& db, const QString& nombre, const QStringList& funciones)
{
    const QString perfil = QStringLiteral("PERFIL ") + nombre;
    db.exec(QStringLiteral("INSERT INTO ACCESOS (Acceso) VALUES (?)"), {perfil});
    for (const QString& f : funciones)
        db.exec(QStringLiteral("INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion) SELECT ?, Id FROM FUNCIONES "
                               "WHERE Funcion = ?"),
                {perfil, f});
    gUsuario = clsUsuario();
    gUsuario.setNombre(nombre);
    DAO_Accesos accesos;
    gUsuario.acceso()->setFunciones(accesos.getListaFunciones(perfil));
    gUsuario.acceso()->setEntidades(accesos.getListaEntidades(perfil));
}

// The screen is left for another window and entered again.
void activar(QWidget* w)
{
    QEvent inactivo(QEvent::WindowDeactivate);
    QApplication::sendEvent(w, &inactivo);
    QEvent activo(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activo);
}

// Answers a message box with the button of that caption.
void responder(QMessageBox* m, const QString& boton)
{
    for (QAbstractButton* b : m->buttons())
        if (b->text() == boton) {
            b->click();
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button ") + boton));
}


}  // namespace

class TestFrmCaja : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    FrmCaja* m_form = nullptr;
    QStringList m_mensajes;
    Utilidades::ManejadorMensaje m_anterior;

    // A sale of the day paid in cash, and a boss signed in who may close and see the cash.
    void DiaPagadoConJefe()
    {
        firmar(*m_db, QStringLiteral("JEFE"),
               {QStringLiteral("Cierre"), QStringLiteral("Consultar Saldo Caja")});
        m_db->exec(
            QStringLiteral("INSERT INTO COMANDAS (NombreProducto, Valor, Fecha, Estado, Concepto, Especie) "
                           "VALUES ('Cerveza', 8000, ?, 'Cancelado', 'Ventas', 'Efectivo'), "
                           "('Valor recibido ventas', -8000, ?, 'Cancelado', 'Caja Recibido', 'Efectivo')"),
            {gFechaTrabajo, gFechaTrabajo});
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        ServiciosCompras::RegistrarServiciosCaja();
        gFechaTrabajo = QDate(2026, 3, 14);
        gFechaTrabajoTexto = QStringLiteral("14/03/2026");
        gCierreParcial = true;
        gFacturacionDecimales = false;
        gRegimen = QStringLiteral("Simplificado");
        m_db->exec(
            QStringLiteral(
                "UPDATE COMANDAS SET Fecha = ?, Valor = 1000 WHERE NombreProducto = 'Registro de Control'"),
            {gFechaTrabajo});
        firmar(*m_db, QStringLiteral("CAJERA"),
               {QStringLiteral("Cierre"), QStringLiteral("Consultar Saldo Caja"),
                QStringLiteral("Consultar Asistencia")});
        m_mensajes.clear();
        m_anterior = Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { m_mensajes << texto; });
        m_form = new FrmCaja();
        m_form->terminarPrograma = [] { QFAIL("the program must not end here"); };
    }
    void cleanup()
    {
        delete m_form;
        m_form = nullptr;
        Utilidades::EstablecerManejadorMensaje(m_anterior);
        gUsuario = clsUsuario();
        m_db.reset();
    }

    // A settled table paid in cash: the panel's figures and both close buttons.
    void diaCuadrado()
    {
        m_db->exec(
            QStringLiteral(
                "INSERT INTO COMANDAS (NombreProducto, Valor, Fecha, Estado, Concepto, Especie, Detalle2) "
                "VALUES ('Cerveza', 8000, ?, 'Cancelado', 'Ventas', 'Efectivo', '2'), "
                "('Valor recibido ventas', -8000, ?, 'Cancelado', 'Caja Recibido', 'Efectivo', '')"),
            {gFechaTrabajo, gFechaTrabajo});
        activar(m_form);
        QVERIFY(!m_form->CmdCierre->isHidden());
        QVERIFY(!m_form->cmdCierreParcial->isHidden());
        QCOMPARE(m_form->cmdVentasEfectivo->text(), QStringLiteral("8.000"));
        QCOMPARE(m_form->CmdSaldoI->text(), QStringLiteral("1.000"));
        QCOMPARE(m_form->Label12->text(), QStringLiteral("Ocupacion  2  Personas"));
        QCOMPARE(m_form->cmdVentasOtros->text(), QString());
        QVERIFY(m_mensajes.isEmpty());

        gCierreParcial = false;
        gFacturacionDecimales = true;
        activar(m_form);
        QVERIFY(!m_form->CmdCierre->isHidden());
        QVERIFY(m_form->cmdCierreParcial->isHidden());
        QCOMPARE(m_form->cmdVentasEfectivo->text(), QStringLiteral("8.000,00"));
        QCOMPARE(m_form->cmdVentasOtros->text(), QString());
    }

    // A payment row removed by hand after settlement: each activation warns once and
    // writes one audit row, and the close stays out of reach.
    void pagoBorradoRetieneCierre()
    {
        m_db->exec(
            QStringLiteral("INSERT INTO COMANDAS (NombreProducto, Valor, Fecha, Estado, Concepto, Especie) "
                           "VALUES ('Cerveza', 8000, ?, 'Cancelado', 'Ventas', 'Efectivo')"),
            {gFechaTrabajo});
        const QString balance =
            QStringLiteral("Ojo hay una diferencia en Balance de Facturacion Pagada.  revise!");
        for (int vez = 1; vez <= 2; ++vez) {
            activar(m_form);
            QVERIFY(m_form->CmdCierre->isHidden());
            QVERIFY(m_form->cmdCierreParcial->isHidden());
            QCOMPARE(m_mensajes.count(balance), vez);
            QCOMPARE(Cuenta(QStringLiteral(
                         "SELECT COUNT(*) FROM CORRECCIONES WHERE NombreProducto = 'Balance Inconsistente' "
                         "AND Concepto LIKE 'Balance Inconsistente Hora %' AND Estado = 'Comandas'")),
                     qint64(vez));
        }
    }

    // A table still open: "Por Facturar" shows it less its line discount; no close.
    void mesaAbiertaRetieneCierre()
    {
        m_db->exec(
            QStringLiteral(
                "INSERT INTO COMANDAS (NombreProducto, Valor, Fecha, Estado, Concepto, Especie, Detalle1) "
                "VALUES ('Cerveza', 8000, ?, 'Pendiente', 'Ventas', '', '500')"),
            {gFechaTrabajo});
        activar(m_form);
        QCOMPARE(m_form->CmdFacturar->text(), QStringLiteral("7.500"));
        QVERIFY(m_form->CmdCierre->isHidden());
        QVERIFY(m_form->cmdCierreParcial->isHidden());
        QVERIFY(m_mensajes.isEmpty());
    }

    // What each right uncovers: the amounts with "Consultar Saldo Caja", the tips only with
    // "Consultar Valor Propinas" too, the close only with "Cierre"; the discounts and the
    // pending sales show whatever the rights.
    void derechos_data()
    {
        QTest::addColumn<QStringList>("funciones");
        QTest::addColumn<bool>("saldo");
        QTest::addColumn<bool>("propinas");
        QTest::addColumn<bool>("cierre");
        QTest::newRow("none") << QStringList{} << false << false << false;
        QTest::newRow("balance, no tips") << QStringList{"Consultar Saldo Caja"} << true << false << false;
        QTest::newRow("balance and tips")
            << QStringList{"Consultar Saldo Caja", "Consultar Valor Propinas"} << true << true << false;
        QTest::newRow("close only") << QStringList{"Cierre"} << false << false << true;
    }
    void derechos()
    {
        QFETCH(QStringList, funciones);
        QFETCH(bool, saldo);
        QFETCH(bool, propinas);
        QFETCH(bool, cierre);
        firmar(*m_db, QStringLiteral("OTRO"), funciones);
        m_db->exec(
            QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Valor, Fecha, Especie, Concepto) "
                           "VALUES ('Descuentos en Ventas', 500, ?, 'Efectivo', 'Descuentos en Ventas')"),
            {gFechaTrabajo});
        m_db->exec(
            QStringLiteral("INSERT INTO COMANDAS (NombreProducto, Valor, Fecha, Estado, Concepto, Especie) "
                           "VALUES ('Cerveza', 8500, ?, 'Cancelado', 'Ventas', 'Efectivo'), "
                           "('Valor recibido ventas', -8000, ?, 'Cancelado', 'Caja Recibido', 'Efectivo')"),
            {gFechaTrabajo, gFechaTrabajo});
        activar(m_form);
        QVERIFY(m_mensajes.isEmpty());
        QCOMPARE(!m_form->CmdSaldo->isHidden(), saldo);
        QCOMPARE(!m_form->CmdVentas->isHidden(), saldo);
        QCOMPARE(!m_form->cmdValorPropina->isHidden(), propinas);
        QCOMPARE(!m_form->CmdCierre->isHidden(), cierre);
        QVERIFY(!m_form->CmdFacturar->isHidden());
        QVERIFY(!m_form->cmdDescuentos->isHidden());
        QCOMPARE(m_form->cmdDescuentosEfectivo->text(), QStringLiteral("500"));
        QCOMPARE(m_form->CmdFacturas->text(), saldo ? QStringLiteral("8.000") : QStringLiteral("Facturas"));
        QCOMPARE(m_form->CmdVentas->text(), saldo ? QStringLiteral("8.000") : QStringLiteral("Movimiento"));
    }

    // A "No" needs at least 5 characters of notes before the final close may start.
    // The attendance confirmed, a box that does not wait (the kitchen's retry) comes over
    // the screen and is closed there: the screen was never left, and the confirmation
    // holds. The cash delivery dialog the screen opens is another window: coming back from
    // it reads the figures again (a sale paid meanwhile shows) and asks for the attendance
    // again.
    void vueltasALaCaja()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        const QString pagada = QStringLiteral(
            "INSERT INTO COMANDAS (NombreProducto, Valor, Fecha, Estado, Concepto, Especie) "
            "VALUES ('Cerveza', ?, ?, 'Cancelado', 'Ventas', 'Efectivo'), "
            "('Valor recibido ventas', ?, ?, 'Cancelado', 'Caja Recibido', 'Efectivo')");
        m_db->exec(pagada, {8000, gFechaTrabajo, -8000, gFechaTrabajo});
        QVERIFY(PantallaReal::AlFrente(m_form));
        QCOMPARE(m_form->cmdVentasEfectivo->text(), QStringLiteral("8.000"));

        AlAbrirModal<QMessageBox>([](QMessageBox* m) { m->buttons().first()->click(); });
        QTest::mouseClick(m_form->CmdCierre, Qt::LeftButton);
        QTRY_VERIFY(!m_form->Command2->isHidden());
        QTRY_COMPARE(QApplication::activeWindow(), m_form);
        QTest::mouseClick(m_form->Command2, Qt::LeftButton);
        QCOMPARE(m_form->asistencia(), QStringLiteral("Si"));

        {
            const Utilidades::ManejadorMensaje anterior = Utilidades::EstablecerManejadorMensaje({});
            Utilidades::MensajesSinEspera sinEspera;
            Utilidades::MostrarMensajePlataforma(QStringLiteral("Sin respuesta de la cocina"), ui::vbExclamation,
                                                 QStringLiteral("Cocina"));
            Utilidades::EstablecerManejadorMensaje(anterior);
        }
        QMessageBox* caja = nullptr;
        QVERIFY(QTest::qWaitFor([&caja] {
            caja = qobject_cast<QMessageBox*>(QApplication::activeWindow());
            return caja != nullptr;
        }));
        QTest::mouseClick(caja->buttons().first(), Qt::LeftButton);
        QTRY_COMPARE(QApplication::activeWindow(), m_form);
        QTest::qWait(200);
        QCOMPARE(m_form->asistencia(), QStringLiteral("Si"));

        AlAbrirModal<FrmEntregaDCaja>([this, pagada](FrmEntregaDCaja* d) {
            QVERIFY(QTest::qWaitForWindowActive(d, 5000));
            m_db->exec(pagada, {5000, gFechaTrabajo, -5000, gFechaTrabajo});
            d->reject();
        });
        QTest::mouseClick(m_form->facturax, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activeWindow(), m_form);
        QTRY_COMPARE(m_form->cmdVentasEfectivo->text(), QStringLiteral("13.000"));
        QCOMPARE(m_form->asistencia(), QStringLiteral("No"));
    }

    void asistencia_data()
    {
        QTest::addColumn<QString>("notas");
        QTest::addColumn<QString>("bandera");
        QTest::addColumn<bool>("enPantalla");  // typed on the on-screen keyboard
        QTest::newRow("4 characters block") << "Gri."
                                            << "No" << false;
        QTest::newRow("5 characters pass") << "Gripa"
                                           << "Si" << false;
        QTest::newRow("5 characters, touch") << "Gripa"
                                             << "Si" << true;
    }
    void asistencia()
    {
        QFETCH(QString, notas);
        QFETCH(QString, bandera);
        QFETCH(bool, enPantalla);
        m_db->exec(QStringLiteral(
                       "INSERT INTO PROGRAM (Fecha, Nombre, Entrada, Salida, Accesos, Lugar) VALUES "
                       "(?, 'LUIS', '08:00:00', '09:00:00', 1, ''), (?, 'Meta Asignada', NULL, NULL, 0, '')"),
                   {gFechaTrabajo, gFechaTrabajo});
        m_form->show();
        activar(m_form);
        QVERIFY(!m_form->CmdCierre->isHidden());
        // The attendance panel opens and closes inside the window as it stands.
        const QRect lugar = m_form->geometry();

        QString aviso;
        AlAbrirModal<QMessageBox>([&aviso](QMessageBox* m) {
            aviso = m->text();
            m->button(QMessageBox::Ok) ? m->button(QMessageBox::Ok)->click() : m->buttons().first()->click();
        });
        QTest::mouseClick(m_form->CmdCierre, Qt::LeftButton);
        QCOMPARE(aviso, QStringLiteral("Antes de hacer Cierre debe \nConfirmar asistencia del personal"));
        QVERIFY(m_form->frmCierre->isHidden());
        QVERIFY(!m_form->msgAsistencia->isHidden());
        QCOMPARE(m_form->geometry(), lugar);
        // The goal row is not a person: only LUIS is listed, proposed absent.
        QCOMPARE(m_form->msgAsistencia->Rows(), 2);
        QCOMPARE(m_form->msgAsistencia->TextMatrix(1, 0), QStringLiteral("No"));

        // The cashier types the justification into the notes cell: on the keyboard, or on
        // the on-screen keyboard that a touch on the cell opens.
        if (enPantalla) {
            AlAbrirModal<DialogTeclado>([&notas](DialogTeclado* t) {
                t->TxtTeclado->setText(notas);
                t->Label1_Click(27);  // ENTER
            });
            FlexGrid* g = m_form->msgAsistencia;
            QVERIFY(g->rowHeight(1) >= ui::kLadoTactil);  // a finger's row
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              QPoint(g->columnViewportPosition(2) + 4, g->rowViewportPosition(1) + 4));
            // A touch on the notes writes them and leaves the mark as it was.
            QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("No"));
        } else {
            m_form->msgAsistencia->setRow(1);
            m_form->msgAsistencia->setCol(2);
            m_form->msgAsistencia->setFocus();
            QTest::keyClicks(m_form->msgAsistencia, notas);
        }
        QCOMPARE(m_form->msgAsistencia->TextMatrix(1, 2), notas);
        // Closing before "Confirmar" asks first; "No" keeps the screen and what was written.
        QString pregunta;
        AlAbrirModal<QMessageBox>([&pregunta](QMessageBox* m) {
            pregunta = m->text();
            for (QAbstractButton* b : m->buttons())
                if (b->text().remove(QLatin1Char('&')) == QLatin1String("No")) b->click();
        });
        m_form->close();
        QCOMPARE(pregunta, QStringLiteral("Hay cambios sin confirmar en la asistencia. ¿Desea salir sin guardarlos?"));
        QVERIFY(m_form->isVisible());
        QCOMPARE(m_form->msgAsistencia->TextMatrix(1, 2), notas);

        QString faltan;
        if (bandera == QLatin1String("No"))
            AlAbrirModal<QMessageBox>([&faltan](QMessageBox* m) {
                faltan = m->text();
                m->buttons().first()->click();
            });
        QTest::mouseClick(m_form->Command2, Qt::LeftButton);
        QCOMPARE(m_form->asistencia(), bandera);
        QCOMPARE(faltan, bandera == QLatin1String("No") ? QStringLiteral(" hay sin confirmar 1") : QString());
        QVERIFY(m_form->msgAsistencia->isHidden());
        QCOMPARE(m_form->geometry(), lugar);
        QCOMPARE(Cuenta(QStringLiteral(
                            "SELECT COUNT(*) FROM PROGRAM WHERE Nombre = 'LUIS' AND Confirmacion = 'No' "
                            "AND Detalle = 'x") +
                        notas + QStringLiteral("'")),
                 qint64(1));
        // Leaving the screen and coming back asks for the confirmation again.
        activar(m_form);
        QCOMPARE(m_form->asistencia(), QStringLiteral("No"));
    }

    // The final close from its button: No to the question leaves the day open and the panel
    // uncovered; Yes closes it, ends the program, and a second click starts nothing.
    void cierreFinal()
    {
        DiaPagadoConJefe();
        m_form->show();
        activar(m_form);
        int terminado = 0;
        m_form->terminarPrograma = [&terminado] { ++terminado; };

        QString pregunta;
        AlAbrirModal<QMessageBox>([&pregunta](QMessageBox* m) {
            pregunta = m->windowTitle() + QStringLiteral("|") + m->text();
            responder(m, QStringLiteral("No"));
        });
        QTest::mouseClick(m_form->CmdCierre, Qt::LeftButton);
        QCOMPARE(pregunta, QStringLiteral(
                               "Confirmacion Cierre Diario|¿Esta seguro de Hacer Cierre Final?\n14/03/2026") +
                               QString(20, QLatin1Char(' ')));
        QVERIFY(m_form->frmCierre->isHidden());
        QCOMPARE(terminado, 0);
        QVERIFY(!m_form->cierreEnCurso());

        AlAbrirModal<QMessageBox>([](QMessageBox* m) { responder(m, QStringLiteral("Sí")); });
        QTest::mouseClick(m_form->CmdCierre, Qt::LeftButton);
        QCOMPARE(terminado, 1);
        QVERIFY(m_form->cierreEnCurso());
        // The farewell is the progress frame's label; no box waits for the cashier.
        QVERIFY(m_mensajes.isEmpty());
        QVERIFY(m_form->Label13->isVisible());
        QCOMPARE(m_form->Label13->text(), QStringLiteral("Hasta Mañana y Muchas Gracias!"));
        QCOMPARE(Cuenta(QStringLiteral(
                     "SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Registro de Control' "
                     "AND Fecha = '2026-03-15'")),
                 qint64(1));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN WHERE fecha = '2026-03-14'")), qint64(2));
        QVERIFY(m_form->pgbProceso->value() > 0);

        QTest::mouseClick(m_form->CmdCierre, Qt::LeftButton);
        QCOMPARE(terminado, 1);
    }

    // A close answered No leaves the screen as it stood before the press: no empty progress
    // frame over the figures, and every button and label the partial close hid shown again
    // (none that was hidden before the press). Nothing is written.
    void respondidoNoDejaElPanel_data()
    {
        QTest::addColumn<bool>("parcial");
        QTest::newRow("final") << false;
        QTest::newRow("parcial") << true;
    }
    void respondidoNoDejaElPanel()
    {
        QFETCH(bool, parcial);
        DiaPagadoConJefe();  // no right to see the tips: their buttons stay hidden
        m_form->show();
        activar(m_form);
        const auto vistos = [this] {
            QStringList v;
            for (QWidget* w : m_form->findChildren<QWidget*>())
                if (w->parentWidget() == m_form && w->isVisible())
                    v << w->objectName();
            v.sort();
            return v;
        };
        const QStringList antes = vistos();
        QVERIFY(antes.contains(QStringLiteral("CmdSaldo")));
        QVERIFY(!antes.contains(QStringLiteral("cmdValorPropinasEfectivo")));

        bool preguntado = false;
        AlAbrirModal<QMessageBox>([&preguntado](QMessageBox* m) {
            preguntado = true;
            responder(m, QStringLiteral("No"));
        });
        QTest::mouseClick(parcial ? m_form->cmdCierreParcial : m_form->CmdCierre, Qt::LeftButton);
        QVERIFY(preguntado);
        QVERIFY(m_form->frmCierre->isHidden());
        QCOMPARE(vistos(), antes);
        QVERIFY(!m_form->cierreEnCurso());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN")), qint64(0));
    }

    // Two stations on one database: while this screen shows the day, the other station
    // closes it. A press of either close button ends with the date-change notice, asks
    // nothing and writes nothing; the screen shows the day now open, and a new press asks
    // for that day and closes it.
    void cierreTrasCierreDeOtraEstacion_data()
    {
        QTest::addColumn<bool>("parcial");
        QTest::newRow("final") << false;
        QTest::newRow("parcial") << true;
    }
    void cierreTrasCierreDeOtraEstacion()
    {
        QFETCH(bool, parcial);
        DiaPagadoConJefe();
        m_form->show();
        activar(m_form);
        QCOMPARE(m_form->CmdSaldoI->text(), QStringLiteral("1.000"));
        int terminado = 0;
        m_form->terminarPrograma = [&terminado] { ++terminado; };

        // The other station's final close, on a connection of its own: the day filed, the
        // next day's opening cash, the date one day on.
        const QDate nueva(2026, 3, 15);
        {
            auto otra = ado::Connection::open(m_db->ruta());
            otra->execute(QStringLiteral("DELETE FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'"));
            otra->execute(QStringLiteral("UPDATE COMANDAS SET Fecha = ?, Valor = 9000 WHERE NombreProducto = "
                                         "'Registro de Control'"),
                          {nueva});
            otra->close();
        }

        QStringList preguntas;
        AlAbrirModal<QMessageBox>(
            [&preguntas](QMessageBox* m) {
                preguntas << m->text();
                responder(m, QStringLiteral("Sí"));
            },
            60000);
        QPushButton* boton = parcial ? m_form->cmdCierreParcial : m_form->CmdCierre;
        QTest::mouseClick(boton, Qt::LeftButton);
        // The notice comes once the click has been handled.
        QTRY_COMPARE(m_mensajes.size(), 1);
        QVERIFY2(m_mensajes[0].startsWith(QStringLiteral("La fecha de trabajo cambió: ")) &&
                     m_mensajes[0].contains(QStringLiteral("15/03/2026")),
                 qPrintable(m_mensajes[0]));
        QCOMPARE(preguntas, QStringList());
        QCOMPARE(terminado, 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN")), qint64(0));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Registro de Control' "
                                       "AND Fecha = '2026-03-15'")),
                 qint64(1));
        // The screen shows the new day, its panel uncovered and both buttons back.
        QCOMPARE(gFechaTrabajo, nueva);
        QVERIFY(m_form->frmCierre->isHidden());
        QVERIFY(!m_form->Label3->isHidden());
        QVERIFY(!m_form->CmdCierre->isHidden());
        QVERIFY(!m_form->cmdCierreParcial->isHidden());
        QCOMPARE(m_form->CmdSaldoI->text(), QStringLiteral("9.000"));
        QVERIFY(!m_form->cierreEnCurso());

        // A new press asks for the day now open and closes it.
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(preguntas.size(), 1);
        QVERIFY2(preguntas[0].contains(QStringLiteral("\n15/03/2026")), qPrintable(preguntas[0]));
        QCOMPARE(terminado, 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Registro de Control' "
                                       "AND Fecha = ?"),
                        {parcial ? nueva : nueva.addDays(1)}),
                 qint64(1));
        QCOMPARE(m_mensajes.size(), 1);
    }

    // A close that fails half-way: both messages, the screen unloaded, the day as it was;
    // the screen opened again closes the day.
    void cierreFallidoSeRepite()
    {
        DiaPagadoConJefe();
        m_db->exec(QStringLiteral(
            "CREATE TRIGGER falla BEFORE INSERT ON RVENT BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        m_form->show();
        activar(m_form);
        int terminado = 0;
        m_form->terminarPrograma = [&terminado] { ++terminado; };

        AlAbrirModal<QMessageBox>([](QMessageBox* m) { responder(m, QStringLiteral("Sí")); });
        QTest::mouseClick(m_form->cmdCierreParcial, Qt::LeftButton);
        QCOMPARE(terminado, 0);
        QVERIFY(m_form->isHidden());
        QVERIFY(!m_form->cierreEnCurso());
        QCOMPARE(m_mensajes.size(), 2);
        QVERIFY(m_mensajes[0].contains(QLatin1String("in procedure CierreDiario of Formulario FrmCaja")));
        QCOMPARE(
            m_mensajes[1],
            QStringLiteral("El sistema se restauro los datos para volver a hacer el cierre, si el problema "
                           "persiste contacte a su proveedor"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS")), qint64(3));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN")), qint64(0));

        m_db->exec(QStringLiteral("DROP TRIGGER falla"));
        m_form->show();
        activar(m_form);
        QVERIFY(m_form->frmCierre->isHidden());
        QVERIFY(!m_form->Label3->isHidden());
        AlAbrirModal<QMessageBox>([](QMessageBox* m) { responder(m, QStringLiteral("Sí")); });
        QTest::mouseClick(m_form->cmdCierreParcial, Qt::LeftButton);
        QCOMPARE(terminado, 1);
        // The partial close keeps the business date.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Fecha = '2026-03-14'")),
                 qint64(1));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CONGEN")), qint64(2));
    }

    // "Historico", a day picked in the calendar: that day's reconciliation, empty when
    // the day was never closed; "Hoy" goes back to the open day.
    void historico()
    {
        m_form->show();
        activar(m_form);
        const QSize tamano = m_form->size();
        const QPoint boton = m_form->cmdHistorico->pos();
        QTest::mouseClick(m_form->cmdHistorico, Qt::LeftButton);
        QVERIFY(!m_form->mvwCuadre->isHidden());
        QCOMPARE(m_form->cmdHistorico->text(), QStringLiteral("Hoy"));
        QCOMPARE(m_form->mvwCuadre->selectedDate(), gFechaTrabajo);
        // The calendar lies inside the window and covers no figure, no caption and not its
        // own button; its arrows and its days are finger-sized.
        QCalendarWidget* mes = m_form->mvwCuadre;
        QVERIFY(m_form->rect().contains(mes->geometry()));
        for (QWidget* w : m_form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != mes && w->isVisible() && (qobject_cast<QPushButton*>(w) || qobject_cast<QLabel*>(w)))
                QVERIFY2(!w->geometry().intersects(mes->geometry()), qPrintable(w->objectName()));
        QVERIFY(m_form->cmdHistorico->isVisible());
        for (QAbstractButton* b : mes->findChildren<QAbstractButton*>())
            if (b->isVisible())
                QVERIFY2(b->width() >= 40 && b->height() >= 40, qPrintable(b->objectName()));
        auto* dias = mes->findChild<QTableView*>();
        QVERIFY(dias);
        QVERIFY(dias->columnWidth(1) >= 40 && dias->rowHeight(1) >= 40);
        const QDate dia(2026, 3, 1);
        emit m_form->mvwCuadre->clicked(dia);
        QVERIFY(m_form->mvwCuadre->isHidden());
        QCOMPARE(m_form->cmdHistorico->text(), QStringLiteral("Historico"));
        QCOMPARE(m_form->fechaCuadre(), dia);
        QVERIFY(!m_form->frmCuadre->isHidden());
        FlexGrid* g = m_form->FlexCuadre;
        QCOMPARE(g->Cols(), 4);
        QCOMPARE(g->TextMatrix(g->Rows() - 1, 0), QStringLiteral("Fin del Movimiento 01/03/2026"));
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 1; c < 4; ++c)
                QVERIFY2(!g->TextMatrix(r, c).contains(QRegularExpression(QStringLiteral("[1-9]"))),
                         qPrintable(g->TextMatrix(r, 0)));

        QTest::mouseClick(m_form->cmdHistorico, Qt::LeftButton);
        QVERIFY(m_form->frmCuadre->isHidden());
        QTest::mouseClick(m_form->cmdHistorico, Qt::LeftButton);
        QCOMPARE(m_form->fechaCuadre(), gFechaTrabajo);
        QCOMPARE(m_form->FlexCuadre->TextMatrix(2, 3), QStringLiteral("1.000"));  // today's opening cash
        QVERIFY(m_form->rect().contains(m_form->frmCuadre->geometry()));

        // Every view had the same size and the button its place; the screen comes back
        // (after a refresh too) with the open day's figures.
        activar(m_form);
        QCOMPARE(m_form->size(), tamano);
        QCOMPARE(m_form->cmdHistorico->pos(), boton);
        QTest::mouseClick(m_form->cmdHistorico, Qt::LeftButton);
        m_form->close();
        m_form->show();
        QVERIFY(m_form->mvwCuadre->isHidden());
        QVERIFY(m_form->frmCuadre->isHidden());
        QCOMPARE(m_form->cmdHistorico->text(), QStringLiteral("Historico"));
        QCOMPARE(m_form->size(), tamano);
    }

    // The detail rows of a section stay folded until a bold row next to them is clicked:
    // the subtotal opens the run above it, the header the run below; a second click folds.
    void detalleDelCuadre()
    {
        m_db->exec(
            QStringLiteral(
                "INSERT INTO COMANDAS (NombreProducto, Valor, Fecha, Estado, Concepto, Especie, IdFactura) "
                "VALUES ('Valor recibido ventas', -8000, ?, 'Cancelado', 'Caja Recibido', 'Efectivo', 3), "
                "('Valor recibido ventas', -2000, ?, 'Cancelado', 'Caja Recibido', 'Efectivo', 4)"),
            {gFechaTrabajo, gFechaTrabajo});
        m_form->show();
        m_form->MostrarCuadreHoy();
        FlexGrid* g = m_form->FlexCuadre;
        // Rows: 0 header, 1 "Efectivo", 2 opening, 3 "Ventas", 4-5 invoices, 6 subtotal.
        QCOMPARE(g->TextMatrix(4, 0), QStringLiteral("Ventas Factura Numero 3"));
        QCOMPARE(g->TextMatrix(6, 3), QStringLiteral("10.000"));
        QCOMPARE(g->RowHeight(4), 0);
        const auto clic = [g](int fila) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(4, g->rowViewportPosition(fila) + 2));
        };
        clic(6);
        QCOMPARE(g->RowHeight(4), 240);
        QCOMPARE(g->RowHeight(5), 240);
        clic(3);
        QCOMPARE(g->RowHeight(4), 0);
        QCOMPARE(g->RowHeight(5), 0);
        clic(3);
        QCOMPARE(g->RowHeight(5), 240);
    }
};
TEBRIN_TEST(TestFrmCaja)

#include "tst_FrmCaja.moc"
