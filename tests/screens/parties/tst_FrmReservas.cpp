// The reservations screen driven as the staff drives it: registering (with its checks
// and the print question), the lists and their colours, adding deposit from the
// consultation tab, fulfilling from the state box and from the pending list.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimeEdit>
#include <QtTest>
#include <memory>
#include <tuple>

#include "CajasTactiles.h"
#include "DialogoModal.h"
#include "PantallaReal.h"
#include "Cajas.h"
#include "FilaUnida.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/Almanaque.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/xcKeypadMax.h"
#include "widgets/controls/SelvikButton.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "data/reservations/DAO_Reservas.h"
#include "screens/parties/FrmReservas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/EstiloTactil.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/VentanaEnPantalla.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"

namespace {

const QDate D(2026, 3, 5);

void clic(BtnGeneral* b)
{
    QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
}

// A click on a cell of a report grid (row from 1, column by its header), where the user
// would touch it.
void clicCelda(FlexGridReport* grid, int fila, const QString& titulo)
{
    FlexGrid* g = grid->TablaConsulta;
    int columna = -1;
    for (int c = 0; c < g->Cols(); ++c)
        if (g->TextMatrix(0, c).compare(titulo, Qt::CaseInsensitive) == 0) columna = c;
    QVERIFY2(columna >= 0, qPrintable(titulo));
    if (g->ColWidth(columna) < 150) g->setColWidth(columna, 1500);  // hidden key columns: widen to reach them
    g->setTopRow(qMax(g->FixedRows(), fila));
    const QRect r = g->RectanguloCelda(fila, columna);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, r.center()));
}

// A click on a day of the month the calendar shows.
void clicDia(Almanaque* cal, int dia)
{
    for (SelvikButton* b : cal->dateLabel)
        if (!b->isHidden() && b->Caption() == Almanaque::TextoDia(dia)) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            return;
        }
    QFAIL("day not shown");
}

int filaDe(FlexGridReport* grid, const QString& titulo, const QString& texto)
{
    for (int r = 1; r < grid->ContadorFilas(); ++r)
        if (grid->TextMatrix(r, titulo) == texto) return r;
    return -1;
}

}  // namespace

class TestFrmReservas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<Cajas> cajas;
    FrmReservas* f = nullptr;

    void fila(qint32 id, const QDate& registro, const QDate& dia, const QString& nombre, const QString& estado,
              double abono = 0)
    {
        db->exec(QStringLiteral("INSERT INTO RESERVAS (IdCodigo, Fecha, Nombre, Telefono, \"Fecha Reserva\", Hora, "
                                "Personas, Mesa, Abono, Detalles, Especie, Estado, IdTercero) "
                                "VALUES (?, ?, ?, '300', ?, '20:00', 2, '1', ?, '', 'Ninguno', ?, 0)"),
                 {id, registro, nombre, dia, abono, estado});
    }

    void abrir()
    {
        f = FrmReservas::instance();
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }

    void llenarRegistro(const QString& nombre, const QString& personas, const QString& mesa, const QDate& dia)
    {
        QTest::keyClicks(f->TextNombreCliente, nombre);
        QTest::keyClicks(f->TextTelefono, QStringLiteral("3105551234"));
        f->dtpFecha->setDate(dia);
        f->dtpHora->setTime(QTime(21, 15));
        f->TextPersonas->setText(personas);
        f->TextMesa->setText(mesa);
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        gFechaTrabajo = D;
        gFechaTrabajoTexto = QStringLiteral("05/03/2026");
        FijarFechaTrabajo(gFechaTrabajo);
        gNombreEstablecimiento = QStringLiteral("El Fogón");
        gFacturacionDecimales = false;
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gUsuario.setNombre(QStringLiteral("Ana Ruiz"));
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        cajas = std::make_unique<Cajas>();
    }
    void cleanup()
    {
        if (f) f->close();
        f = nullptr;
        cajas.reset();
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gUsuario.setNombre(QString());
        db.reset();
    }

    void alAbrir()
    {
        fila(1, D, D, QStringLiteral("Ana"), QStringLiteral("Pendiente"));
        fila(2, D.addDays(-1), D, QStringLiteral("Beto"), QStringLiteral("Cumplida"));
        fila(3, D.addDays(-2), D.addDays(-1), QStringLiteral("Carla"), QStringLiteral("Pendiente"), 20000);
        abrir();
        QCOMPARE(f->LabelFechaConsulta->text(), QStringLiteral("Fecha Consulta 05/03/2026"));
        QCOMPARE(f->fgrConsultaReservas->ContadorFilas(), 3);
        const int ana = filaDe(f->fgrConsultaReservas, QStringLiteral("Nombre"), QStringLiteral("Ana"));
        const int beto = filaDe(f->fgrConsultaReservas, QStringLiteral("Nombre"), QStringLiteral("Beto"));
        f->fgrConsultaReservas->TablaConsulta->setRow(ana);
        f->fgrConsultaReservas->TablaConsulta->setCol(2);
        QCOMPARE(f->fgrConsultaReservas->TablaConsulta->CellBackColor(), FrmReservas::kColorPendiente);
        f->fgrConsultaReservas->TablaConsulta->setRow(beto);
        QCOMPARE(f->fgrConsultaReservas->TablaConsulta->CellBackColor(), FrmReservas::kColorCumplida);
        QVERIFY(f->fgrConsultaReservas->TablaConsulta->rowHeight(beto) >= ui::kLadoTactil);  // a finger's row
        QCOMPARE(f->fgrReservasHoy->ContadorFilas(), 2);
        QCOMPARE(f->fgrReservasHoy->TextMatrix(1, QStringLiteral("Cliente")), QStringLiteral("Ana"));
        QCOMPARE(f->fgrListaPendientes->ContadorFilas(), 2);
        QCOMPARE(f->fgrListaPendientes->TextMatrix(1, QStringLiteral("Abono")), QStringLiteral("20.000"));
        QCOMPARE(f->fgrListaPendientes->TextMatrix(1, QStringLiteral("Cerrar")), QStringLiteral("Clic para cerrar"));
        QCOMPARE(f->dtpAlmanaque->markedDates(), (QStringList{"2026/03/04", "2026/03/05"}));
        auto* titulo = f->findChild<QLabel*>(QStringLiteral("LabelFechaConsulta_1"));
        QVERIFY(titulo);
        QCOMPARE(titulo->text(), QStringLiteral("Reservas Registradas Hoy"));
    }

    // Every box of both pages is typed in by a finger: finger-high, inside its frame, under
    // nothing else; and the window still fits a 1024x768 screen.
    void cajasTactiles()
    {
        abrir();
        QVERIFY(f->height() <= 768 - 40);
        for (int i = 0; i < 2; ++i) {
            f->Tab->setCurrentIndex(i);
            QTest::qWait(20);
            QVERIFY((i == 0 ? f->TextNombreCliente : f->txtClienteConsulta)->isVisible());
            const QStringList faltas = tebrin_test::CajasNoTactiles(f->Tab->currentWidget());
            QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        }
    }

    // Under a window manager the screen opens whole on the display, its title bar on it,
    // also as the first window of the run (no frame known yet) and with a layout that asks
    // a few pixels more than its design: it used to open with its own corner on the
    // screen's, the title bar above the top.
    void abreEnteraEnPantalla()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        ui::InstalarEstiloTactil();  // the program's style, by which the layout asks more
        ui::InstalarVentanaEnPantalla();
        abrir();
        QVERIFY(QTest::qWaitFor([this] { return f->frameGeometry().size() != f->size(); }, 10000));
        const QRect pantalla = f->screen()->availableGeometry();
        QTRY_VERIFY2_WITH_TIMEOUT(pantalla.contains(f->frameGeometry()),
                                  qPrintable(QStringLiteral("marco en %1,%2 %3x%4")
                                                 .arg(f->frameGeometry().x()).arg(f->frameGeometry().y())
                                                 .arg(f->frameGeometry().width()).arg(f->frameGeometry().height())),
                                  5000);
    }

    void registrarImprimirYModificar()
    {
        fila(6, D, D, QStringLiteral("Previa"), QStringLiteral("Pendiente"));
        abrir();
        llenarRegistro(QStringLiteral("  luisa prada "), QStringLiteral("3"), QStringLiteral("B2"), D.addDays(1));
        f->txtAbonoTarjeta->setText(QStringLiteral("40000"));
        cajas->respuestas = {QStringLiteral("Sí")};
        clic(f->BtnRegistrar);
        QCOMPARE(cajas->textos, QStringList{"Desea Imprimir el Tiquete de Reserva"});
        QCOMPARE(cajas->titulos, QStringList{"El Fogón"});
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Nombre, Hora, Abono, Especie, Personas FROM RESERVAS WHERE IdCodigo = 7")),
                 QStringLiteral("luisa prada|21:15|40000.0|Tarjeta|3"));
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
        QCOMPARE(ImpresionCruda::DocumentosCapturados()[0].textos().value(3), QStringLiteral("   LUISA PRADA"));
        // The screen is reset: nothing picked, the print button does nothing.
        QCOMPARE(f->idReservaActual, 0);
        QVERIFY(f->TextNombreCliente->text().isEmpty());
        clic(f->cmdImprimir);
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
        QVERIFY(filaDe(f->fgrReservasHoy, QStringLiteral("ID"), QStringLiteral("7")) > 0);
        QCOMPARE(f->dtpAlmanaque->markedDates(), (QStringList{"2026/03/05", "2026/03/06"}));

        // Consultation tab: the day D+1 on the calendar, the reservation picked, 10.000
        // cash added.
        f->Tab->setCurrentIndex(1);
        clicDia(f->dtpAlmanaque, 6);
        QCOMPARE(f->LabelFechaConsulta->text(), QStringLiteral("Fecha Consulta 06/03/2026"));
        clicCelda(f->fgrConsultaReservas, 1, QStringLiteral("Nombre"));
        QCOMPARE(f->idReservaActual, 7);
        QCOMPARE(f->txtClienteConsulta->text(), QStringLiteral("luisa prada "));
        QCOMPARE(f->lblAbonoTarjeta->text(), QStringLiteral("40.000"));
        QCOMPARE(f->txtAbonoEfectivoConsulta->Text(), QStringLiteral("0"));
        f->txtAbonoEfectivoConsulta->setText(QStringLiteral("10000"));
        cajas->limpiar();
        clic(f->cmdModificar);
        QVERIFY2(cajas->textos.isEmpty(), qPrintable(cajas->textos.join('|')));
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Nombre, Abono, Especie, Hora FROM RESERVAS WHERE IdCodigo = 7")),
                 QStringLiteral("luisa prada|50000.0|Mixto|21:15:00"));
        QCOMPARE(FilaUnida(QStringLiteral("SELECT NombreProducto, Valor, IdGenerado FROM CORRECCIONES")),
                 QStringLiteral("luisa prada - 7|40000.0|7"));
        QCOMPARE(f->idReservaActual, 0);
    }

    void datosMalos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("personas");
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin nombre") << "" << "2" << "1" << 0 << "Debe seleccionar un cliente para la reserva";
        QTest::newRow("personas texto") << "Ana" << "dos" << "1" << 0 << "Falta el Numero de Personas";
        QTest::newRow("personas decimal") << "Ana" << "2,5" << "1" << 0 << "Falta el Numero de Personas";
        QTest::newRow("personas fuera de rango") << "Ana" << "40000" << "1" << 0 << "Falta el Numero de Personas";
        QTest::newRow("sin mesa") << "Ana" << "2" << "" << 0 << "Falta el Numero de la mesa";
        QTest::newRow("dia pasado") << "Ana" << "2" << "1" << -1
                                    << "Fecha de la reserva no puede ser menor a la fecha del sistema";
    }
    void datosMalos()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, personas);
        QFETCH(QString, mesa);
        QFETCH(int, dias);
        QFETCH(QString, mensaje);
        abrir();
        llenarRegistro(nombre, personas, mesa, D.addDays(dias));
        f->txtAbonoEfectivo->setText(QStringLiteral("abc"));
        clic(f->BtnRegistrar);
        QCOMPARE(cajas->textos, QStringList{mensaje});
        QCOMPARE(cajas->titulos, QStringList{"Datos de Registro"});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RESERVAS")), 0);
        // Deposit boxes that do not read as numbers became "0" before the checks.
        QCOMPARE(f->txtAbonoEfectivo->Text(), QStringLiteral("0"));
        QCOMPARE(f->txtAbonoTarjeta->Text(), QStringLiteral("0"));
    }

    void cumplirDesdeLaCasilla()
    {
        abrir();
        // A card deposit and a cash one, both registered today.
        for (const auto& [nombre, caja] : {std::pair{"Tarjeta Uno", 1}, std::pair{"Efectivo Dos", 0}}) {
            llenarRegistro(QString::fromUtf8(nombre), QStringLiteral("2"), QStringLiteral("4"), D);
            (caja ? f->txtAbonoTarjeta : f->txtAbonoEfectivo)->setText(QStringLiteral("25000"));
            cajas->respuestas = {QStringLiteral("No")};
            clic(f->BtnRegistrar);
        }
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RESERVAS")), 2);
        QVERIFY(!f->chkEstado->isVisible());

        cajas->limpiar();
        clicCelda(f->fgrReservasHoy, filaDe(f->fgrReservasHoy, QStringLiteral("Cliente"), QStringLiteral("Efectivo Dos")),
                  QStringLiteral("Cliente"));
        QVERIFY(f->chkEstado->isVisible());
        QCOMPARE(f->TextNombreCliente->text(), QStringLiteral("Efectivo Dos "));
        QTest::mouseClick(f->chkEstado, Qt::LeftButton, {}, QPoint(5, f->chkEstado->height() / 2));
        QCOMPARE(cajas->textos,
                 QStringList{"No puede cumplir una reserva con abono hasta que el cliente la haga efectiva"});
        QCOMPARE(cajas->titulos, QStringList{"Cumplimieno de Reservas"});
        QCOMPARE(Uno(QStringLiteral("SELECT Estado FROM RESERVAS WHERE Nombre = 'Efectivo Dos'")).toString(),
                 QStringLiteral("Pendiente"));
        QVERIFY(!f->chkEstado->isChecked());

        cajas->limpiar();
        clicCelda(f->fgrReservasHoy, filaDe(f->fgrReservasHoy, QStringLiteral("Cliente"), QStringLiteral("Tarjeta Uno")),
                  QStringLiteral("Cliente"));
        cajas->respuestas = {QStringLiteral("Sí")};
        QTest::mouseClick(f->chkEstado, Qt::LeftButton, {}, QPoint(5, f->chkEstado->height() / 2));
        QCOMPARE(cajas->textos, QStringList{"Una ves Cumplida la reserva no podra midificarla"});
        QCOMPARE(Uno(QStringLiteral("SELECT Estado FROM RESERVAS WHERE Nombre = 'Tarjeta Uno'")).toString(),
                 QStringLiteral("Cumplida"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE NombreProducto = 'Pago Proveedores' "
                                       "AND Valor = -25000 AND IdMesa = '88'")),
                 1);
        QCOMPARE(f->chkEstado->text(), QStringLiteral("Cumplida"));
        QVERIFY(!f->chkEstado->isEnabled());
        QVERIFY(!f->Frame->isEnabled());

        // After "Nuevo" nothing is picked: a tick set from code fulfils nothing.
        clic(f->cmdNuevo);
        QVERIFY(!f->chkEstado->isVisible());
        QCOMPARE(f->idReservaActual, 0);
        f->chkEstado->setChecked(true);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RESERVAS WHERE Estado = 'Cumplida'")), 1);
    }

    // A fulfilled reservation is not saved again from "Guardar": that would reopen it and
    // book its settled deposit as owed once more. The state is read from the store, so one
    // fulfilled at another station after the pick is refused too.
    void guardarCumplidaNoEscribe_data()
    {
        QTest::addColumn<bool>("enOtraEstacion");
        QTest::newRow("desde la casilla") << false;
        QTest::newRow("en otra estacion") << true;
    }
    void guardarCumplidaNoEscribe()
    {
        QFETCH(bool, enOtraEstacion);
        abrir();
        llenarRegistro(QStringLiteral("Tarjeta Uno"), QStringLiteral("2"), QStringLiteral("4"), D);
        f->txtAbonoTarjeta->setText(QStringLiteral("25000"));
        cajas->respuestas = {QStringLiteral("No")};
        clic(f->BtnRegistrar);
        cajas->limpiar();
        clicCelda(f->fgrReservasHoy,
                  filaDe(f->fgrReservasHoy, QStringLiteral("Cliente"), QStringLiteral("Tarjeta Uno")),
                  QStringLiteral("Cliente"));
        QCOMPARE(f->idReservaActual, 1);
        if (enOtraEstacion) {
            DAO_Reservas().Cumplir(1, 0);
        } else {
            cajas->respuestas = {QStringLiteral("Sí")};
            QTest::mouseClick(f->chkEstado, Qt::LeftButton, {}, QPoint(5, f->chkEstado->height() / 2));
        }
        const QString estado = QStringLiteral(
            "SELECT Estado, Abono, (SELECT COUNT(*) FROM CXPG WHERE Estado = 'Cancelado'), (SELECT COUNT(*) FROM CXPG), "
            "(SELECT COUNT(*) FROM COMANCYG), (SELECT COUNT(*) FROM CORRECCIONES) FROM RESERVAS WHERE IdCodigo = 1");
        const QString antes = FilaUnida(estado);
        QVERIFY2(antes.startsWith(QStringLiteral("Cumplida|25000.0|1|1|")), qPrintable(antes));

        cajas->limpiar();
        clic(f->BtnRegistrar);
        QCOMPARE(
            cajas->textos,
            QStringList{"La reserva ya fue cumplida y no se puede modificar; no se guardo ningun cambio"});
        QCOMPARE(FilaUnida(estado), antes);
    }

    // A printer that fails after the reservation is stored leaves the screen as after any
    // save: the failure shown, the boxes empty, so a second "Guardar" books nothing twice;
    // the ticket can be printed again from today's list.
    void falloDeImpresoraTrasGuardar()
    {
        abrir();
        ImpresionCruda::FallarImpresora(QStringLiteral("CAJA"));
        llenarRegistro(QStringLiteral("luisa prada"), QStringLiteral("3"), QStringLiteral("B2"),
                       D.addDays(1));
        f->txtAbonoEfectivo->setText(QStringLiteral("40000"));
        cajas->respuestas = {QStringLiteral("Sí")};
        clic(f->BtnRegistrar);
        QCOMPARE(cajas->textos.size(), 2);
        QCOMPARE(cajas->textos[0], QStringLiteral("Desea Imprimir el Tiquete de Reserva"));
        QVERIFY2(
            cajas->textos[1].startsWith(QStringLiteral("La reserva 1 quedo registrada, pero el tiquete no se "
                                                       "imprimio: ")),
            qPrintable(cajas->textos[1]));
        QCOMPARE(f->idReservaActual, 0);
        QVERIFY(f->TextNombreCliente->text().isEmpty());
        QVERIFY(filaDe(f->fgrReservasHoy, QStringLiteral("ID"), QStringLiteral("1")) > 0);

        cajas->limpiar();
        clic(f->BtnRegistrar);
        QCOMPARE(cajas->textos, QStringList{"Debe seleccionar un cliente para la reserva"});
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RESERVAS")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG")), 1);

        ImpresionCruda::FallarImpresora(QStringLiteral("CAJA"), false);
        clicCelda(f->fgrReservasHoy, filaDe(f->fgrReservasHoy, QStringLiteral("ID"), QStringLiteral("1")),
                  QStringLiteral("Cliente"));
        clic(f->cmdImprimir);
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
        QCOMPARE(ImpresionCruda::DocumentosCapturados()[0].textos().value(3),
                 QStringLiteral("   LUISA PRADA"));
    }

    // "Salir" unloads the screen: opened again it starts on the first tab with nothing
    // picked, so today's list can be clicked at once.
    void reabrirEmpiezaDeNuevo()
    {
        fila(1, D, D, QStringLiteral("Ana"), QStringLiteral("Cumplida"));
        fila(2, D, D, QStringLiteral("Beto"), QStringLiteral("Pendiente"));
        abrir();
        clicCelda(f->fgrReservasHoy, filaDe(f->fgrReservasHoy, QStringLiteral("Cliente"), QStringLiteral("Ana")),
                  QStringLiteral("Cliente"));
        QVERIFY(f->chkEstado->isVisible());
        QVERIFY(!f->Frame->isEnabled());
        f->Tab->setCurrentIndex(1);
        clic(f->cmdCerrar);
        QVERIFY(!f->isVisible());

        abrir();
        QCOMPARE(f->Tab->currentIndex(), 0);
        QVERIFY(!f->chkEstado->isVisible());
        QVERIFY(f->Frame->isEnabled());
        QCOMPARE(f->idReservaActual, 0);
        clicCelda(f->fgrReservasHoy, filaDe(f->fgrReservasHoy, QStringLiteral("Cliente"), QStringLiteral("Beto")),
                  QStringLiteral("Cliente"));
        QCOMPARE(f->idReservaActual, 2);
        QVERIFY(f->chkEstado->isVisible() && f->chkEstado->isEnabled());
        QCOMPARE(f->chkEstado->text(), QStringLiteral("Pendiente"));
    }

    void cerrarDesdePendientes()
    {
        fila(1, D.addDays(-3), D.addDays(-1), QStringLiteral("Con Abono"), QStringLiteral("Pendiente"), 15000);
        fila(2, D.addDays(-2), D.addDays(-1), QStringLiteral("Sin Abono"), QStringLiteral("Pendiente"));
        abrir();
        f->Tab->setCurrentIndex(2);
        FlexGridReport* p = f->fgrListaPendientes;
        const int sin = filaDe(p, QStringLiteral("Cliente"), QStringLiteral("Sin Abono"));
        clicCelda(p, sin, QStringLiteral("Cliente"));  // only the "Cerrar" column acts
        QVERIFY(cajas->textos.isEmpty());
        clicCelda(p, filaDe(p, QStringLiteral("Cliente"), QStringLiteral("Con Abono")), QStringLiteral("Cerrar"));
        QCOMPARE(cajas->textos, QStringList{"No se puede cerrar una reserva con abono, debe cambiarle la fecha"});
        cajas->limpiar();
        cajas->respuestas = {QStringLiteral("Sí")};
        clicCelda(p, filaDe(p, QStringLiteral("Cliente"), QStringLiteral("Sin Abono")), QStringLiteral("Cerrar"));
        QCOMPARE(cajas->textos, QStringList{"Esta seguro que quiere cerrar esta reserva"});
        QCOMPARE(Uno(QStringLiteral("SELECT Estado FROM RESERVAS WHERE IdCodigo = 2")).toString(),
                 QStringLiteral("Cumplida"));
        QCOMPARE(Uno(QStringLiteral("SELECT Estado FROM RESERVAS WHERE IdCodigo = 1")).toString(),
                 QStringLiteral("Pendiente"));
        QCOMPARE(p->ContadorFilas(), 2);  // the list is filled again
    }

    // A deposit written on the keypad that a touch on "Efectivo" opens, with the till's
    // keyboard or with the keypad's own keys, and its "Enter": "Guardar" books what the same
    // keys typed straight into the box book ("50.000" is 50.000, not 50). A whole amount:
    // the keypad has no ",", its box keeps a "," or "." typed on the keyboard, and the
    // amount's box drops them, as typed there.
    void abonoEnElTecladoNumerico_data()
    {
        QTest::addColumn<QString>("como");  // "teclas", "teclado numerico" or "caja"
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("queda");  // the box's text
        QTest::addColumn<double>("abono");
        QTest::newRow("teclas del teclado numerico") << "teclas" << "50000" << "50.000" << 50000.0;
        QTest::newRow("teclado en teclado numerico, 50000") << "teclado numerico" << "50000" << "50.000" << 50000.0;
        for (const auto& [escrito, queda, abono] : {std::tuple{"50.000", "50.000", 50000.0},
                                                    {"1.234,5", "12.345", 12345.0}, {"12,5", "125", 125.0}})
            for (const char* como : {"teclado numerico", "caja"})
                QTest::addRow("teclado en %s, %s", como, escrito) << como << escrito << queda << abono;
    }
    void abonoEnElTecladoNumerico()
    {
        QFETCH(QString, como);
        QFETCH(QString, escrito);
        QFETCH(QString, queda);
        QFETCH(double, abono);
        abrir();
        llenarRegistro(QStringLiteral("Luisa Prada"), QStringLiteral("3"), QStringLiteral("B2"), D);
        QLineEdit* caja = f->txtAbonoEfectivo->TextPrincipal;
        if (como == QLatin1String("caja")) {
            caja->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(caja, escrito);
        } else {
            QString mostrado;
            bool coma = true;
            AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
                coma = d->teclado->cmdDot->isVisible();
                if (como == QLatin1String("teclas"))
                    for (const QChar c : escrito) QTest::mouseClick(d->teclado->cmdNum[c.digitValue()], Qt::LeftButton);
                else
                    QTest::keyClicks(d->txtClave, escrito);
                mostrado = d->txtClave->text();
                QTest::mouseClick(d->teclado->cmdSign, Qt::LeftButton);
            });
            QTest::mouseClick(caja, Qt::LeftButton);
            QTRY_VERIFY(!mostrado.isEmpty());
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QVERIFY(!coma);
            QCOMPARE(mostrado, escrito);
        }
        QCOMPARE(caja->text(), queda);
        QCOMPARE(f->txtAbonoEfectivo->Text(), queda);
        cajas->respuestas = {QStringLiteral("No")};
        clic(f->BtnRegistrar);
        QCOMPARE(cajas->textos, QStringList{"Desea Imprimir el Tiquete de Reserva"});
        QCOMPARE(Uno(QStringLiteral("SELECT Abono FROM RESERVAS")).toDouble(), abono);
        QCOMPARE(Uno(QStringLiteral("SELECT Especie FROM RESERVAS")).toString(), QStringLiteral("Efectivo"));
        QCOMPARE(Uno(QStringLiteral("SELECT Valor FROM CXPG WHERE Concepto LIKE 'Abono Reserva%'")).toDouble(), -abono);
        QCOMPARE(Uno(QStringLiteral("SELECT IdProducto FROM CXPG WHERE Concepto LIKE 'Abono Reserva%'")).toString(),
                 QStringLiteral("Efectivo"));
    }

    // The guests keypad asks a whole number (no "," key), but what a keyboard types into it
    // reaches the guests box as typed straight there: "4,5" and "1.2" stay what they are, and
    // "Guardar" refuses them, as it does typed into the box; never 45 or 12 guests nobody
    // asked for. A whole number typed the same way is stored.
    void personasSinComaEnElTecladoNumerico()
    {
        abrir();
        llenarRegistro(QStringLiteral("Luisa Prada"), QString(), QStringLiteral("B2"), D);
        const auto porElTeclado = [this](const QString& tecleado) {
            QString mostrado;
            bool coma = true;
            AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
                coma = d->teclado->cmdDot->isVisible();
                QTest::keyClicks(d->txtClave, tecleado);
                mostrado = d->txtClave->text();
                QTest::mouseClick(d->teclado->cmdSign, Qt::LeftButton);
            });
            QTest::mouseClick(f->TextPersonas, Qt::LeftButton);
            QTRY_VERIFY(!mostrado.isEmpty());
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QVERIFY(!coma);
            QCOMPARE(mostrado, tecleado);
        };
        for (const QString& tecleado : {QStringLiteral("4,5"), QStringLiteral("1.2")}) {
            f->TextPersonas->clear();
            f->TextPersonas->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(f->TextPersonas, tecleado);
            QCOMPARE(f->TextPersonas->text(), tecleado);

            porElTeclado(tecleado);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(f->TextPersonas->text(), tecleado);
            QVERIFY2(cajas->textos.isEmpty(), qPrintable(cajas->textos.join('|')));
            clic(f->BtnRegistrar);
            QCOMPARE(cajas->textos, QStringList{"Falta el Numero de Personas"});
            QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM RESERVAS")).toInt(), 0);
            cajas->limpiar();
        }
        porElTeclado(QStringLiteral("12"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f->TextPersonas->text(), QStringLiteral("12"));
        cajas->respuestas = {QStringLiteral("No")};
        clic(f->BtnRegistrar);
        QCOMPARE(cajas->textos, QStringList{"Desea Imprimir el Tiquete de Reserva"});
        QCOMPARE(Uno(QStringLiteral("SELECT Personas FROM RESERVAS")).toInt(), 12);
    }

    void teclasYDiaDeLaSemana()
    {
        abrir();
        f->dtpFecha->setDate(QDate(2026, 3, 8));
        QCOMPARE(f->Label7->text(), QStringLiteral("Domingo "));
        f->TextPersonas->setFocus();
        QTest::keyClicks(f->TextPersonas, QStringLiteral("1"));
        cajas->limpiar();
        QTest::keyClick(f->TextPersonas, Qt::Key_X);
        QTRY_COMPARE(cajas->textos, QStringList{"Numeros. Por Favor Escriba Numeros"});
        QCOMPARE(f->TextPersonas->text(), QStringLiteral("1"));
        // The message box took the activation; the screen gets it back as it does on a desktop.
        QApplication::setActiveWindow(f);
        f->TextNombreCliente->setFocus();
        QTest::keyClick(f->TextNombreCliente, Qt::Key_Return);
        QTRY_VERIFY(f->TextTelefono->hasFocus());
    }
};

TEBRIN_TEST(TestFrmReservas)
#include "tst_FrmReservas.moc"
