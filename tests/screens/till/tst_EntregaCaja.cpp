// The cash hand-over screens driven as the cashier drives them: counting by denominations,
// the opening count, the approval by a second user's key and the final registration; the
// history of hand-overs with its coloured differences; the cash transfer dialog.

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "DialogoModal.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/till/FrmCaja.h"
#include "screens/till/FrmEntregaDCaja.h"
#include "screens/till/FrmHistorialEntregas.h"
#include "screens/till/frmEntregaEfectivo.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/xcKeypadMax.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "data/ledger/DAO_EntrEfectivo.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/ui/CajaTexto.h"
#include "data/purchasing/ServiciosCompras.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/Sesion.h"

namespace {

// Clicks and types through three till screens and compares what they show with what they leave in
// the database and the captured print jobs. Every test gets a new TestDb with this working date,
// and the seeded hand-overs are dated from it, so a day counts as opened only when a test says so.
// Signed-in user, settings, print capture and the program-end hook are globals, which each init
// sets as its screen needs and cleanup puts back. Answers to modal boxes are armed before the
// click that opens them, because that click does not return while a box is open.
const QDate kDia(2026, 3, 14);

// The click goes to the inner cmdGeneral, since QTest delivers it to the very widget it is given
// and not to a child.
void clic(BtnGeneral* b)
{
    QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
}

// The signed-in cashier with exactly the named functions.
void firmar(TestDb& db, const QString& nombre, const QStringList& funciones)
{
    // Rights travel the real way: a profile row, one row per function, then DAO_Accesos reads them
    // back into gUsuario. A function name absent from FUNCIONES selects no row, so a misspelt one
    // is left out without an error.
    const QString perfil = QStringLiteral("PERFIL ") + nombre;
    db.exec(QStringLiteral("INSERT INTO ACCESOS (Acceso) VALUES (?)"), {perfil});
    for (const QString& f : funciones)
        db.exec(QStringLiteral("INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion) SELECT ?, Id FROM FUNCIONES "
                               "WHERE Funcion = ?"),
                {perfil, f});
    // Starting from an empty clsUsuario keeps the rights of an earlier sign-in from leaking into
    // this one.
    gUsuario = clsUsuario();
    gUsuario.setNombre(nombre);
    DAO_Accesos accesos;
    gUsuario.acceso()->setFunciones(accesos.getListaFunciones(perfil));
}

void usuario(TestDb& db, int empleado, const QString& nombre, const QString& pin, const QString& acceso)
{
    // The PIN is stored enciphered. The key typed later is the employee number in three digits
    // followed by the PIN: employee 8 with PIN 2222 types 0082222.
    db.exec(
        QStringLiteral(
            "INSERT INTO PW (IdEmpleado, idTercero, Nombre, pw, acceso, labor) VALUES (?, ?, ?, ?, ?, ?)"),
        {empleado, 500 + empleado, nombre, ClavesUsuario::Cifrar(pin), acceso, acceso});
}

// Answers the next message box with the button of that caption and keeps its text.
void responder(QString* texto, const QString& boton = QStringLiteral("Aceptar"))
{
    // Call it before the action that opens the box. The text is written through the pointer only
    // when the box appears, so the caller's string must still be alive then.
    AlAbrirModal<QMessageBox>([texto, boton](QMessageBox* m) {
        if (texto) *texto = m->text();
        for (QAbstractButton* b : m->buttons())
            if (b->text() == boton) {
                b->click();
                return;
            }
        // With no button of that caption the box is still closed, as an open modal box would hold
        // up the test for good.
        m->reject();
    });
}

// Types a key into the next input box.
void clave(const QString& texto, QString* prompt = nullptr)
{
    // The text is set and accepted directly, without pressing keys, so this tests what the screen
    // does with a key and not how the keypad takes it.
    AlAbrirModal<ClaveTactil>([texto, prompt](ClaveTactil* d) {
        if (prompt) *prompt = d->lblPregunta->text();
        d->txtClave->setText(texto);
        d->accept();
    });
}

QStringList lineas(FlexGrid* g)
{
    QStringList r;
    // Row 0 is the header, so counting starts at 1. Each line becomes piece, count and value, such
    // as 50.000|2|100.000.
    for (int f = 1; f < g->Rows(); ++f)
        r << g->TextMatrix(f, 0) + QLatin1Char('|') + g->TextMatrix(f, 1) + QLatin1Char('|') +
                 g->TextMatrix(f, 2);
    return r;
}

qint64 filasEntrega()
{
    // Rows of every date are counted, including those a test seeds itself, so expected totals must
    // allow for them.
    return Cuenta(QStringLiteral("SELECT COUNT(*) FROM ENTREFECTIVO"));
}

}  // namespace

// Each slot works on a fresh screen with CAJERA signed in and 50000 as the opening cash. With no
// hand-over on the day, registering is the opening count and asks for a confirmation; with one
// seeded, it asks for a second user's key.
class TestFrmEntregaDCaja : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    // Owned by hand: init creates it and cleanup deletes it before the database goes.
    FrmEntregaDCaja* m_form = nullptr;
    // Counts the calls to FrmCaja::terminarPrograma, which init replaces so that registering
    // cannot end the test program.
    int m_terminado = 0;

    // Points at a picture and counts `cantidad` pieces of it by clicks.
    void contar(int indice, const QString& cantidad)
    {
        // Sending the Enter event selects the picture without moving a real pointer. The first
        // click on Command1 opens Text1 and the second registers what was typed. When that second
        // click brings up a message, responder must have been called first. A QCOMPARE failing
        // here leaves only this helper, and the calling test runs on.
        QEvent entrar(QEvent::Enter);
        QApplication::sendEvent(m_form->Image1[indice], &entrar);
        QCOMPARE(m_form->seleccion(), indice);
        QTest::mouseClick(m_form->Command1, Qt::LeftButton);
        QVERIFY(m_form->Text1->isVisible());
        QTest::keyClicks(m_form->Text1, cantidad);
        QTest::mouseClick(m_form->Command1, Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        FijarFechaTrabajo(kDia);
        ServiciosCompras::RegistrarServiciosCaja();
        // These 50000 are the day's former opening cash: conteoInicial finds them in the Saldo
        // Inicial row, and aprobada finds them unchanged.
        m_db->exec(
            QStringLiteral("UPDATE COMANDAS SET Valor = 50000 WHERE NombreProducto = 'Registro de Control'"));
        firmar(*m_db, QStringLiteral("CAJERA"),
               {QStringLiteral("Consultar Saldo Caja"), QStringLiteral("Consultar Entrega Efectivo")});
        // Three people cover the approval cases: CAJERA may not approve her own hand-over, LUIS is
        // accepted, and PEDRO is refused for his MESERO profile.
        usuario(*m_db, 7, QStringLiteral("CAJERA"), QStringLiteral("1111"), QStringLiteral("CAJERO"));
        usuario(*m_db, 8, QStringLiteral("LUIS"), QStringLiteral("2222"), QStringLiteral("CAJERO"));
        usuario(*m_db, 9, QStringLiteral("PEDRO"), QStringLiteral("3333"), QStringLiteral("MESERO"));
        // From here on printed documents are kept in memory, where the tests count and read them.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gActualizarSaldoEntrega = false;
        m_terminado = 0;
        // The hook captures this test object, so cleanup has to clear it.
        FrmCaja::terminarPrograma = [this] { ++m_terminado; };
        m_form = new FrmEntregaDCaja();
        m_form->show();
    }
    void cleanup()
    {
        // The screen goes first, while the database and the other globals it was built with still
        // exist.
        delete m_form;
        m_form = nullptr;
        FrmCaja::terminarPrograma = nullptr;
        gActualizarSaldoEntrega = false;
        ImpresionCruda::TerminarCaptura();
        gUsuario = clsUsuario();
        m_db.reset();
    }

    // A denomination counted twice replaces its line; lines stand largest first; a
    // quantity that is no number registers nothing.
    void conteo()
    {
        QVERIFY(!m_form->cmdHistorialEntregas->isHidden());
        contar(0, QStringLiteral("3"));
        QString aviso;
        // The next count hits a piece already listed and brings up the replacement message inside
        // contar, so the answer is armed here.
        responder(&aviso);
        contar(0, QStringLiteral("2"));
        QCOMPARE(
            aviso,
            QStringLiteral("Este registro reemplazara el existente!\r\nsiempre mantenga ordenado el dinero"));
        QCOMPARE(lineas(m_form->MSFlexGrid1), QStringList{QStringLiteral("50.000|2|100.000")});
        QCOMPARE(m_form->totalContado(), 100000.0);
        QCOMPARE(m_form->lblTotalRegistrado->text(), QStringLiteral("$ 100.000"));

        contar(8, QStringLiteral("5"));
        contar(1, QStringLiteral("1"));
        // Counted in the order 50.000, 100, 20.000 but listed by size. The total becomes 100.000 +
        // 500 + 20.000 = 120.500.
        QCOMPARE(lineas(m_form->MSFlexGrid1),
                 (QStringList{"50.000|2|100.000", "20.000|1|20.000", "100|5|500"}));
        // The last count was on picture 1, so 0 shows that registering sends the selection back to
        // the first picture.
        QCOMPARE(m_form->seleccion(), 0);

        // Letters never reach the box; a lone separator passes the filter but is refused,
        // and stays in the box until it is corrected.
        QString rechazo;
        responder(&rechazo);
        contar(9, QStringLiteral("a,"));
        QVERIFY(rechazo.startsWith(QStringLiteral("La cantidad debe ser un numero entero")));
        QCOMPARE(m_form->Text1->text(), QStringLiteral(","));
        // Four rows are the header and the three earlier lines, so the refused count added none.
        QCOMPARE(m_form->MSFlexGrid1->Rows(), 4);
        QCOMPARE(m_form->totalContado(), 120500.0);
        // Enter on an empty box counts 0: a line without value, the total unchanged.
        QTest::keyClick(m_form->Text1, Qt::Key_Backspace);
        QTest::keyClick(m_form->Text1, Qt::Key_Return);
        QCOMPARE(lineas(m_form->MSFlexGrid1).last(), QStringLiteral("50|0|"));
        QCOMPARE(m_form->totalContado(), 120500.0);
    }

    // A touch on "Cantidad" opens the whole-number keypad (no ","), as the other counts do;
    // its "Enter" registers the count as the box's Return does, and a keyboard typing into
    // the keypad leaves what it leaves typed into the box.
    void cantidadEnElTecladoNumerico()
    {
        // Picture 0 gets its digits from the keypad's buttons, 12 x 50.000 = 600.000, and picture
        // 8 from the keyboard, 7 x 100 = 700. Together they give the 600700 checked at the end.
        for (const auto& [indice, porTeclado, escrito, linea] :
             {std::tuple{0, false, QStringLiteral("12"), QStringLiteral("50.000|12|600.000")},
              std::tuple{8, true, QStringLiteral("7"), QStringLiteral("100|7|700")}}) {
            QEvent entrar(QEvent::Enter);
            QApplication::sendEvent(m_form->Image1[indice], &entrar);
            QTest::mouseClick(m_form->Command1, Qt::LeftButton);
            QVERIFY(m_form->Text1->isVisible());
            QString pregunta;
            // Starts as true so that only a keypad that was really opened and seen without its
            // comma can pass the check.
            bool coma = true;
            // The bindings are copied by name in the capture list because C++17 does not let a
            // lambda capture structured bindings themselves.
            AlAbrirModal<ClaveTactil>([&, escrito = escrito, porTeclado = porTeclado](ClaveTactil* d) {
                pregunta = d->lblPregunta->text();
                coma = d->teclado->cmdDot->isVisible();
                if (porTeclado)
                    QTest::keyClicks(d->txtClave, escrito);
                else
                    for (const QChar c : escrito)
                        QTest::mouseClick(d->teclado->cmdNum[c.digitValue()], Qt::LeftButton);
                // On this keypad cmdSign acts as "Enter": it closes the box and hands the count
                // over.
                QTest::mouseClick(d->teclado->cmdSign, Qt::LeftButton);
            });
            QTest::mouseClick(m_form->Text1, Qt::LeftButton);
            QTRY_COMPARE(pregunta, QStringLiteral("Cantidad"));
            // The lines are read only once the keypad is gone, since the count is registered after
            // it closes.
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QVERIFY(!coma);
            QTRY_VERIFY2(lineas(m_form->MSFlexGrid1).contains(linea), qPrintable(linea));
        }
        QCOMPARE(lineas(m_form->MSFlexGrid1), (QStringList{"50.000|12|600.000", "100|7|700"}));
        QCOMPARE(m_form->totalContado(), 600700.0);
    }

    void teclas_data()
    {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("hasta");
        // Left and right run round all ten pictures, 0 to 9. Up and down move by three, and a move
        // past either end is brought back by 9: 9 + 3 = 12 gives 3, and 1 - 3 = -2 gives 7.
        QTest::newRow("derecha en 9") << 9 << int(Qt::Key_Right) << 0;
        QTest::newRow("izquierda en 0") << 0 << int(Qt::Key_Left) << 9;
        QTest::newRow("abajo en 9") << 9 << int(Qt::Key_Down) << 3;
        QTest::newRow("abajo en 5") << 5 << int(Qt::Key_Down) << 8;
        QTest::newRow("arriba en 1") << 1 << int(Qt::Key_Up) << 7;
        QTest::newRow("arriba en 4") << 4 << int(Qt::Key_Up) << 1;
    }
    void teclas()
    {
        QFETCH(int, desde);
        QFETCH(int, tecla);
        QFETCH(int, hasta);
        QEvent entrar(QEvent::Enter);
        QApplication::sendEvent(m_form->Image1[desde], &entrar);
        // Arrow keys are sent to Txt, not to the picture, so Txt is where the screen has to handle
        // them.
        QTest::keyClick(m_form->Txt, Qt::Key(tecla));
        QCOMPARE(m_form->seleccion(), hasta);
        // Command1 lies over the selected picture, so its position must follow the selection.
        QCOMPARE(m_form->Command1->pos(), m_form->Image1[hasta]->pos());
    }

    // The opening count: Cancel writes nothing; OK writes the count, prints the partial
    // close, sets the opening cash with the setting and closes without ending the program.
    void conteoInicial()
    {
        // Set after init has built the screen, so the setting must be read when registering and
        // not kept from construction.
        gActualizarSaldoEntrega = true;
        contar(2, QStringLiteral("4"));
        QString pregunta;
        responder(&pregunta, QStringLiteral("Cancelar"));
        clic(m_form->cmdRegistrar);
        QCOMPARE(pregunta, QStringLiteral("Esta Seguro que desea aprobar el valor de $40.000 en caja"));
        QCOMPARE(filasEntrega(), 0);

        responder(nullptr);
        clic(m_form->cmdRegistrar);
        // One counted line plus the block of 16 rows that every registration adds; registroFinal
        // shows the block alone.
        QCOMPARE(filasEntrega(), 17);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_terminado, 0);
        // The control record now holds the new count, 4 x 10.000, while the Saldo Inicial row just
        // written keeps the former 50000.
        QCOMPARE(DAO_Comandas().saldoInicial(), 40000.0);
        QCOMPARE(
            Uno(QStringLiteral("SELECT Valor FROM ENTREFECTIVO WHERE Concepto = 'Saldo Inicial'")).toDouble(),
            50000.0);
        // The opening count needs no second user, so its lines carry an empty approver.
        QCOMPARE(Uno(QStringLiteral("SELECT Aprueba FROM ENTREFECTIVO WHERE Concepto = '10.000'")).toString(),
                 QString());
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].textos().value(0), QStringLiteral("               Cierre Parcial "));
    }

    // Once the day has a hand-over, a second user's key is required.
    void aprobacion_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("corta") << QStringLiteral("008")
                               << QStringLiteral("La clave debe ser un valor mayor a 4 digitos");
        QTest::newRow("cancelada") << QString()
                                   << QStringLiteral("La clave debe ser un valor mayor a 4 digitos");
        QTest::newRow("desconocida") << QStringLiteral("0089999")
                                     << QStringLiteral("clave de acceso no valida");
        // Number 007 with PIN 1111 is a correct key, but it is the cashier's own, so the refusal
        // comes from who she is and not from the key.
        QTest::newRow("propia")
            << QStringLiteral("0071111")
            << QStringLiteral("Usuario no valido para la operacion \n\rDebe aprobar un usuario distinto");
        QTest::newRow("mesero") << QStringLiteral("0093333")
                                << QStringLiteral("Usuario no Valido para la aprobacion");
    }
    void aprobacion()
    {
        QFETCH(QString, clave);
        QFETCH(QString, mensaje);
        // This seeded row is what makes the day already opened; without it the screen would ask
        // for the opening confirmation instead of a key. It is also the single row counted at the
        // end.
        m_db->exec(QStringLiteral(
                       "INSERT INTO ENTREFECTIVO (Concepto, Valor, Fecha) VALUES ('Saldo Inicial', 0, ?)"),
                   {kDia});
        contar(0, QStringLiteral("1"));
        // The fetched column clave hides the helper of the same name, hence the :: in the next
        // call. Key and message are both armed before the click, which opens the two boxes one
        // after the other.
        QString prompt, texto;
        ::clave(clave, &prompt);
        responder(&texto);
        clic(m_form->cmdRegistrar);
        QCOMPARE(prompt, QStringLiteral(" Ingrese el Password "));
        QCOMPARE(texto, mensaje);
        QCOMPARE(filasEntrega(), 1);
        QCOMPARE(m_terminado, 0);
        // A refused approval leaves the counted lines on the screen, so the cashier can try again
        // without counting anew.
        QCOMPARE(lineas(m_form->MSFlexGrid1), QStringList{QStringLiteral("50.000|1|50.000")});
    }

    void aprobada()
    {
        m_db->exec(QStringLiteral(
                       "INSERT INTO ENTREFECTIVO (Concepto, Valor, Fecha) VALUES ('Saldo Inicial', 0, ?)"),
                   {kDia});
        // Picture 3 is the 5.000 piece, so two of them give the 10.000 named in the message.
        contar(3, QStringLiteral("2"));
        m_form->txtObservaciones->setText(QStringLiteral("sin novedad"));
        QString texto;
        clave(QStringLiteral("0082222"));
        responder(&texto);
        clic(m_form->cmdRegistrar);
        QCOMPARE(texto, QStringLiteral(
                            "Registrados $10.000\n\r Aprobado por LUIS\n\r El sistema se cerrara para que "
                            "LUIS  inicie sesion"));
        QCOMPARE(m_terminado, 1);
        // The seeded row, the one counted line and the 16 rows of the block.
        QCOMPARE(filasEntrega(), 1 + 1 + 16);
        QCOMPARE(Uno(QStringLiteral("SELECT Aprueba FROM ENTREFECTIVO WHERE Concepto = '5.000'")).toString(),
                 QStringLiteral("LUIS"));
        // In the Observaciones row the Aprueba column holds the typed note instead of the
        // approver's name.
        QCOMPARE(Uno(QStringLiteral("SELECT Aprueba FROM ENTREFECTIVO WHERE Concepto = 'Observaciones'"))
                     .toString(),
                 QStringLiteral("sin novedad"));
        // With gActualizarSaldoEntrega off, as init leaves it, the count of 10.000 does not
        // replace the opening cash.
        QCOMPARE(DAO_Comandas().saldoInicial(), 50000.0);
    }

    // "Registro Final" with nothing counted: only the block, the cashier as approver, and
    // no partial close without the right.
    void registroFinal()
    {
        // MARTA signs in after the screen was built, so her name and her lack of rights must be
        // read at the moment of registering.
        firmar(*m_db, QStringLiteral("MARTA"), {});
        QString texto;
        responder(&texto);
        clic(m_form->cmdRegistroFinal);
        // A total of zero is formatted as empty text, so nothing follows the $ sign.
        QCOMPARE(texto, QStringLiteral(
                            "Registrados $\n\r Aprobado por MARTA\n\r El sistema se cerrara para que MARTA  "
                            "inicie sesion"));
        QCOMPARE(m_terminado, 1);
        QCOMPARE(filasEntrega(), 16);
        // One of the 16 rows is left out: Observaciones, whose Aprueba column holds the note and
        // not a name.
        QCOMPARE(Cuenta(QStringLiteral(
                     "SELECT COUNT(*) FROM ENTREFECTIVO WHERE Aprueba = 'MARTA' AND Responsable = 'MARTA'")),
                 15);
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
    }

    // Another station closed the day after this one started: nothing is written and the
    // program goes on.
    void fechaCambiada()
    {
        m_db->exec(QStringLiteral(
                       "INSERT INTO ENTREFECTIVO (Concepto, Valor, Fecha) VALUES ('Saldo Inicial', 0, ?)"),
                   {kDia});
        contar(0, QStringLiteral("1"));
        // The date moves while the key box is open, so after the screen was built and registering
        // had begun. The key itself is valid, which leaves the changed date as the only reason to
        // refuse.
        AlAbrirModal<ClaveTactil>([this](ClaveTactil* d) {
            m_db->exec(
                QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"),
                {kDia.addDays(1)});
            d->txtClave->setText(QStringLiteral("0082222"));
            d->accept();
        });
        QString texto;
        responder(&texto);
        clic(m_form->cmdRegistrar);
        QCOMPARE(texto, DAO_EntrEfectivo::kFechaCambiada);
        QCOMPARE(filasEntrega(), 1);
        QCOMPARE(m_terminado, 0);
    }
};

// Seeds ENTREFECTIVO directly, then reads the history grid as text and as cell colours, first for
// the working date and then for dates chosen in the picker.
class TestFrmHistorialEntregas : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        FijarFechaTrabajo(kDia);
    }
    void cleanup() { m_db.reset(); }

    void listaYColores()
    {
        // Only concept, value and date vary; the remaining columns are fixed, as the checks need
        // just one known hour and approver.
        auto fila = [this](const QString& concepto, const QVariant& valor, const QDate& fecha) {
            m_db->exec(QStringLiteral(
                           "INSERT INTO ENTREFECTIVO (Concepto, Cantidad, Valor, Fecha, Hora, Responsable, "
                           "Aprueba) VALUES (?, '0', ?, ?, '10:00.01', 'ANA', 'LUIS')"),
                       {concepto, valor, fecha});
        };
        fila(QStringLiteral("Saldo Inicial"), 1000, kDia);
        fila(QStringLiteral("Diferencia"), 3000, kDia);
        fila(QStringLiteral("Diferencia"), 0, kDia);
        fila(QStringLiteral("Diferencia"), -5000, kDia);
        // Same amount as the line above but in lower case, to show that the colouring matches the
        // concept exactly.
        fila(QStringLiteral("diferencia"), -5000, kDia);
        fila(QStringLiteral("Observaciones"), QVariant(), kDia);
        // Belongs to the day before, so it must stay out of the first list and be the only line of
        // the second.
        fila(QStringLiteral("Saldo Inicial"), 9, kDia.addDays(-1));

        FrmHistorialEntregas form;
        form.show();
        FlexGridReport* g = form.listaEntregas;
        QCOMPARE(form.dtpFecha->date(), kDia);
        // The header and the six rows of the working date.
        QCOMPARE(g->rows(), 7);
        QCOMPARE(g->TextMatrix(0, 4), QStringLiteral("Aprueba"));
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("Saldo Inicial"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("10:00.01"));
        // A NULL value is shown as an empty cell, not as 0.
        QCOMPARE(g->TextMatrix(6, 1), QString());
        // CellBackColor speaks for the current cell, so the grid's row and column are moved there
        // first, and stay there afterwards.
        auto color = [g](int f) {
            g->TablaConsulta->setRow(f);
            g->TablaConsulta->setCol(1);
            return g->TablaConsulta->CellBackColor();
        };
        QCOMPARE(color(1), FrmHistorialEntregas::kBlanco);
        // Rows 2 to 5 follow the order of insertion: a positive difference is green, zero is
        // magenta, a negative one is red, and the lower-case concept stays white despite its
        // -5000.
        QCOMPARE(color(2), FrmHistorialEntregas::kVerde);
        QCOMPARE(color(3), FrmHistorialEntregas::kMagenta);
        QCOMPARE(color(4), FrmHistorialEntregas::kRojo);
        QCOMPARE(color(5), FrmHistorialEntregas::kBlanco);

        // Another date by the picker; a date without hand-overs shows the header alone.
        form.dtpFecha->setDate(kDia.addDays(-1));
        clic(form.CommandConsulta);
        QCOMPARE(g->rows(), 2);
        form.dtpFecha->setDate(kDia.addDays(-2));
        clic(form.CommandConsulta);
        // The table is emptied down to its header, so no line of the previous date remains.
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->TextMatrix(0, 0), QStringLiteral("Concepto"));

        QString titulo;
        // The signal carries the string by reference and the receiver fills it in before emit
        // returns. The title takes the picker's date, two days before 14 March.
        emit g->Exportar(titulo);
        QCOMPARE(titulo, QStringLiteral("Entrega de caja fecha 12/03/2026"));
    }
};

// Ticks a kind of transfer, types amount and detail, saves, and then looks at the ledger COMANCYG,
// the queued messages in COMUNICACIONES and the printed voucher.
class TestTrasladoEfectivo : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    frmEntregaEfectivo* m_form = nullptr;

    // Typing goes key by key into the inner TextPrincipal, so the box's own filters and formatting
    // take part, which setting the text would not guarantee.
    void escribir(const QString& valor, const QString& detalle)
    {
        QTest::keyClicks(m_form->txtValorTraslado->TextPrincipal, valor);
        QTest::keyClicks(m_form->txtDetalleTraslado->TextPrincipal, detalle);
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        FijarFechaTrabajo(kDia);
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("CAJERA"));
        // Both settings are on for every test here, as recibir expects queued messages as well as
        // a voucher; cleanup turns them off for the other classes.
        gEmailEntregaDeCaja = true;
        gImprimirNotificacionesEgresos = true;
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        m_form = new frmEntregaEfectivo();
        m_form->show();
    }
    void cleanup()
    {
        delete m_form;
        gEmailEntregaDeCaja = false;
        gImprimirNotificacionesEgresos = false;
        ImpresionCruda::TerminarCaptura();
        gUsuario = clsUsuario();
        m_db.reset();
    }

    // The kind ticked last wins; the detail is cut in the ledger only.
    void recibir()
    {
        // The amount and detail fields stay hidden until a kind of transfer is ticked.
        QVERIFY(m_form->FrameDatosTraslado->isHidden());
        QTest::mouseClick(m_form->CheckEntregar, Qt::LeftButton);
        QTest::mouseClick(m_form->CheckRecibir, Qt::LeftButton);
        QVERIFY(!m_form->CheckEntregar->isChecked());
        QVERIFY(m_form->CheckRecibir->isChecked());
        QVERIFY(m_form->FrameDatosTraslado->isVisible());
        // Eighty characters whose last ten are digits, so a cut is easy to see: the ledger keeps
        // the first 50, all of them d, while the queued message must still end in 0123456789.
        const QString detalle = QString(70, QLatin1Char('d')) + QStringLiteral("0123456789");
        escribir(QStringLiteral("50000"), detalle);
        QString texto;
        responder(&texto);
        QTest::mouseClick(m_form->CommandGrabarEntrega, Qt::LeftButton);
        QCOMPARE(texto, QStringLiteral("Traslado registrado correctamente"));
        QCOMPARE(Cuenta(QStringLiteral(
                            "SELECT COUNT(*) FROM COMANCYG WHERE NombreProducto = 'RECIBIR EFECTIVO' AND "
                            "Valor = 50000 AND Concepto = 'Traslado Efectivo' AND Detalle = ?"),
                        {detalle.left(50)}),
                 1);
        QCOMPARE(
            Uno(QStringLiteral(
                    "SELECT Campo1 || '|' || Campo2 || '|' || Campo3 || '|' || Campo4 FROM COMUNICACIONES "
                    "WHERE Servicio = 4 AND Tabla = 9"))
                .toString(),
            QStringLiteral("RECIBIR EFECTIVO|50.000|%1|CAJERA").arg(detalle));
        QCOMPARE(
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Servicio = 2 AND Tabla = 9")),
            1);
        const QStringList voucher = ImpresionCruda::DocumentosCapturados().value(0).textos();
        // The voucher prints the detail in capitals, and only its first 30 characters are required
        // here.
        QVERIFY2(voucher.join(' ').contains(detalle.left(30).toUpper()), qPrintable(voucher.join('\n')));
        QVERIFY(!m_form->isVisible());
    }

    void entregarEsNegativo()
    {
        QTest::mouseClick(m_form->CheckEntregar, Qt::LeftButton);
        escribir(QStringLiteral("20000"), QStringLiteral("Banco"));
        responder(nullptr);
        QTest::mouseClick(m_form->CommandGrabarEntrega, Qt::LeftButton);
        // Cash handed out is typed as a positive amount and stored with its sign turned: 20000
        // becomes -20000.
        QCOMPARE(Uno(QStringLiteral("SELECT Valor FROM COMANCYG WHERE NombreProducto = 'ENTREGAR EFECTIVO'"))
                     .toDouble(),
                 -20000.0);
    }

    // Without decimals a decimal comma or point typed in the amount is refused with the
    // payment box's message; the amount stays the pesos typed before it.
    void centavosRechazados_data()
    {
        QTest::addColumn<QString>("separador");
        QTest::newRow("coma") << QStringLiteral(",");
        QTest::newRow("punto") << QStringLiteral(".");
    }
    void centavosRechazados()
    {
        QFETCH(QString, separador);
        QTest::mouseClick(m_form->CheckRecibir, Qt::LeftButton);
        QString texto;
        // Armed before typing, because the message appears on the separator's own keystroke and
        // not on saving.
        responder(&texto);
        QTest::keyClicks(m_form->txtValorTraslado->TextPrincipal, QStringLiteral("1000") + separador);
        QCOMPARE(texto, QStringLiteral("El valor se escribe en pesos enteros, sin decimales"));
        // The point in 1.000 is the thousands separator the box adds itself, so the amount is
        // still 1000.
        QCOMPARE(m_form->txtValorTraslado->Text(), QStringLiteral("1.000"));
        QTest::keyClicks(m_form->txtDetalleTraslado->TextPrincipal, QStringLiteral("Banco"));
        responder(nullptr);
        QTest::mouseClick(m_form->CommandGrabarEntrega, Qt::LeftButton);
        // Had the separator been dropped without stopping the entry, or taken as decimals, the
        // stored amount could differ from the 1000 typed.
        QCOMPARE(Uno(QStringLiteral("SELECT Valor FROM COMANCYG WHERE Concepto = 'Traslado Efectivo'")).toDouble(),
                 1000.0);
    }

    void rechazos_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("desmarcar");
        QTest::addColumn<QString>("detalle");
        QTest::addColumn<QString>("mensaje");
        // Amount, kind and detail are all missing here and the message names the amount, so the
        // amount is checked first.
        QTest::newRow("sin valor") << QString() << true << QString()
                                   << QStringLiteral("Debe un valor para el traslado");
        QTest::newRow("sin tipo") << QStringLiteral("100") << true << QStringLiteral("x")
                                  << QStringLiteral(
                                         "Debe elegir un tipo de traslado, Entrgar o Recibir Efectivo");
        // Three spaces count as no detail, so blanks alone do not get past the check.
        QTest::newRow("sin detalle") << QStringLiteral("100") << false << QStringLiteral("   ")
                                     << QStringLiteral("Debe escribir un detalle");
    }
    void rechazos()
    {
        QFETCH(QString, valor);
        QFETCH(bool, desmarcar);
        QFETCH(QString, detalle);
        QFETCH(QString, mensaje);
        QTest::mouseClick(m_form->CheckEntregar, Qt::LeftButton);
        // A second click on the same box unticks it and leaves no kind chosen.
        if (desmarcar) QTest::mouseClick(m_form->CheckEntregar, Qt::LeftButton);
        escribir(valor, detalle);
        QString texto;
        responder(&texto);
        QTest::mouseClick(m_form->CommandGrabarEntrega, Qt::LeftButton);
        QCOMPARE(texto, mensaje);
        // After a refusal the dialog stays open for correction, and neither the ledger nor the
        // message queue has a row.
        QVERIFY(m_form->isVisible());
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE Concepto = 'Traslado Efectivo'")),
                 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
    }
};

// Each class is registered by name for the shared test program. The moc file included after these
// lines is needed because the Q_OBJECT classes are declared in a .cpp.
TEBRIN_TEST(TestFrmEntregaDCaja)
TEBRIN_TEST(TestFrmHistorialEntregas)
TEBRIN_TEST(TestTrasladoEfectivo)
#include "tst_EntregaCaja.moc"
