// The staff screens driven as a user drives them: profile editor, user list, key change,
// user dialog, attendance calendar, daily goals, stylist performance, personal account.
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "CajasTactiles.h"
#include "platform/ui/EstiloTactil.h"
#include "CajasModales.h"
#include "TestDb.h"
#include "DialogoModal.h"
#include "PantallaReal.h"
#include "TeclasPrueba.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/MensajesSinEspera.h"
#include "platform/ui/MsgBox.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/EnterDeLaCaja.h"
#include "data/purchasing/DAO_CxPg.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/DAO_Accesos.h"
#include "screens/staff/DialogAsistIndividual.h"
#include "screens/staff/FrmAcceso.h"
#include "screens/staff/FrmAsigMetas.h"
#include "screens/staff/FrmClave.h"
#include "screens/staff/FrmNomina.h"
#include "data/session/Sesion.h"
#include "data/session/ServiciosPersonal.h"
#include "screens/staff/dlgAcceso.h"
#include "screens/staff/dlgCuentaPersonal.h"
#include "screens/staff/dlgRendimientoEstilista.h"
#include "screens/staff/frmConfigAccesos.h"

namespace {

// QTest sends the event to the very widget it is given. BtnGeneral wraps the real button, so the
// click must go to cmdGeneral inside it.
void clic(BtnGeneral* b)
{
    QTest::mouseClick(b->cmdGeneral, Qt::LeftButton);
}

// A click on a cell of a grid, where the user would touch it.
void clicCelda(FlexGrid* g, int fila, int columna)
{
    // The row is scrolled into view first, as the cell rectangle is needed on the visible part.
    // qMax keeps a header row from being asked for as the top row: a click on row 0 scrolls to the
    // first row below the headers.
    g->setTopRow(qMax(g->FixedRows(), fila));
    const QRect r = g->RectanguloCelda(fila, columna);
    // The rectangle is in the grid's coordinates, but the viewport inside its frame is what
    // receives the mouse, so the point is mapped to the viewport.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, r.center()));
}

// First column of the first row. With no row the result is an invalid QVariant, so isValid() tells
// whether the row exists, whereas toInt() would give 0 for a missing row as well as for a stored
// 0.
QVariant valor(TestDb& db, const QString& sql, const QVariantList& p = {})
{
    Recordset rs = db.conn().Consultar(sql, p);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

// Writes a person and the user that belongs to it. numero is the number typed at sign-in
// (IdEmpleado) and id the person (idTercero); the two are easily swapped. The document is id times
// 1000, so person 40 has document 40000, and the nick equals the name.
void usuario(TestDb& db, qint32 numero, qint32 id, const QString& nombre, const QString& clave,
             const QString& perfil = QStringLiteral("ADMINISTRADOR"))
{
    db.exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre) VALUES (?, ?, ?)"),
            {id, QString::number(id * 1000), nombre});
    db.exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, nick, Documento, pw, acceso, labor) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 'MESERO')"),
            {numero, id, nombre, nombre, QString::number(id * 1000), ClavesUsuario::Cifrar(clave), perfil});
}

// The user list of a station without keyboard, for a boss who may add users; BETO, CAMILA
// and CARLOS are users.
FrmAcceso* ListaTactilDeUsuarios(TestDb& db)
{
    TecladoEnPantalla::InstalarEnPrograma();
    usuario(db, 102, 50, QStringLiteral("BETO"), QStringLiteral("1111"));
    usuario(db, 103, 51, QStringLiteral("CAMILA"), QStringLiteral("2222"));
    usuario(db, 104, 52, QStringLiteral("CARLOS"), QStringLiteral("3333"));
    // The MAESTRO rights include "Registrar Accesos", and that right is what makes the add button
    // of the list visible.
    auto perfil = std::make_shared<clsAccesoUsuario>();
    perfil->setFunciones(DAO_Accesos().getListaFunciones(QStringLiteral("MAESTRO")));
    gUsuario.setAcceso(perfil);
    // Returned without being shown, so each test decides when the first activation, and with it
    // the first load, takes place.
    return FrmAcceso::instance();
}

// The names the user list shows, in order.
QStringList NombresUsuarios(FlexGridReport* g)
{
    // Row 0 is the header. The name is column 2 for TextMatrix of the report grid, while a click
    // on its inner TablaConsulta takes the same column as 3.
    QStringList n;
    for (int r = 1; r < g->rows(); ++r) n << g->TextMatrix(r, 2);
    return n;
}

// The events left by the close are run here, so they cannot fire later in the middle of the
// following checks.
template <class T>
void cerrar(T* pantalla)
{
    pantalla->close();
    QCoreApplication::processEvents();
}

}  // namespace

// The screens come from instance(), so one object serves several tests: a test sets what it needs
// before show() and closes the screen at the end. CajasModales answers the modal boxes with the
// queued respuestas and keeps their wording in textos.
class TestPantallasPersonal : public QObject {
    Q_OBJECT

private slots:
    // Fixes the globals that the screens read: the business date, its text form, whether amounts
    // show decimals, and the name of the establishment. Set again for each test, they also undo a
    // change made by the one before, as metas() turns the decimals on.
    void init()
    {
        m_db = std::make_unique<TestDb>();
        m_cajas = std::make_unique<CajasModales>();
        gFechaTrabajo = QDate(2024, 1, 10);  // a Wednesday
        // The date and its text are two separate globals and must name the same day.
        gFechaTrabajoTexto = QStringLiteral("10/01/2024");
        gFacturacionDecimales = false;
        gNombreEstablecimiento = QStringLiteral("Prueba");
    }
    void cleanup()
    {
        // A check that failed half-way must not leave its screen open for the next one.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        // The screens close, and their queued events run, while the database and the box answerer
        // still exist. The order matters: FrmAsigMetas, for one, writes its goals when it closes.
        QCoreApplication::processEvents();
        m_cajas.reset();
        gUsuario = clsUsuario();
        // These hooks are static and outlive the test. Some hold lambdas that refer to local
        // variables, such as the counter in cambioDeClave, so they are emptied before anything
        // could call them again.
        ServiciosPersonal::acompanamientosLinea = {};
        ServiciosPersonal::productoCatalogo = {};
        ServiciosPersonal::cuentaTercero = {};
        FrmClave::TerminarPrograma = {};
        m_db.reset();
    }

    // ---- access profile editor ----
    void perfiles()
    {
        // Replaces the catalogue by four functions, which fixes the rows of the grid: an entity
        // row X above A, B, C and an entity row Y above D.
        m_db->exec(QStringLiteral("DELETE FROM [Acceso-Funcion]"));
        m_db->exec(QStringLiteral("DELETE FROM FUNCIONES"));
        m_db->exec(QStringLiteral("INSERT INTO FUNCIONES (Id, Entidad, Funcion, Activa) VALUES "
                                  "(1, 'X', 'A', 1), (2, 'X', 'B', 1), (3, 'X', 'C', 1), (4, 'Y', 'D', 1)"));
        m_db->exec(QStringLiteral("INSERT INTO [Acceso-Funcion] VALUES ('P1', 2)"));
        m_db->exec(QStringLiteral("INSERT INTO ACCESOS VALUES ('P1')"));
        frmConfigAccesos* f = frmConfigAccesos::instance();
        f->show();
        FlexGrid* g = f->msgFunciones;
        // Header, X, A, B, C, Y, D.
        QCOMPARE(g->Rows(), 7);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("X"));
        // The CellFont and CellBackColor calls answer for the current cell, so row and column must
        // be set before asking.
        g->setRow(1);
        g->setCol(2);
        QVERIFY(g->CellFontBold());
        QCOMPARE(g->CellFontSize(), 12.0);

        // "Cargar Acceso" on the prompt loads nothing; picking P1 shows its one right.
        clic(f->cmdCargar);
        // With the prompt still selected no profile becomes the current one, so a later
        // "Modificar" has nothing to write to.
        QCOMPARE(f->AccesoActual(), QString());
        f->cmbAccesos->setCurrentIndex(f->cmbAccesos->findText(QStringLiteral("P1")));
        clic(f->cmdCargar);
        QCOMPARE(f->AccesoActual(), QStringLiteral("P1"));
        // One letter per function, from the "Si" or "No" in column 3. Entity rows have that cell
        // empty and add nothing, so seven grid rows give four letters.
        const auto habilitados = [g] {
            QString s;
            for (int r = 1; r < g->Rows(); ++r) s += g->TextMatrix(r, 3).left(1);
            return s;
        };
        QCOMPARE(habilitados(), QStringLiteral("NSNN"));  // A No, B Si, C No, D No (entity rows empty)
        // The entity row flips each of its functions; the next entity is untouched.
        clicCelda(g, 1, 2);
        // Flipped, not set alike: N S N of entity X becomes S N S, so B loses its right while A
        // and C gain theirs. D belongs to Y and keeps its N.
        QCOMPARE(habilitados(), QStringLiteral("SNSN"));
        g->setRow(2);
        g->setCol(3);
        // Row 2 is A, now "Si"; green marks a granted function.
        QCOMPARE(g->CellBackColor(), frmConfigAccesos::kVerde);
        // A function row flips alone.
        clicCelda(g, 6, 2);
        // Row 6 is D, the one function of Y.
        QCOMPARE(habilitados(), QStringLiteral("SNSS"));

        // "Crear Nuevo": stored upper-cased with exactly the rows shown "Si".
        m_cajas->respuestas << QStringLiteral("cajeros");
        // The new name was queued before the click because the box is modal: the click does not
        // return until the box has been answered.
        clic(f->cmdGuardar);
        QCOMPARE(m_cajas->textos.value(0), QStringLiteral("Registro Correcto"));
        // COLLATE BINARY makes the comparison exact, so a name stored as typed, "cajeros", would
        // not be counted.
        QCOMPARE(valor(*m_db, QStringLiteral("SELECT COUNT(*) FROM ACCESOS WHERE Acceso = 'CAJEROS' COLLATE BINARY"))
                     .toInt(),
                 1);
        const auto derechos = [this](const QString& p) {
            QList<int> ids;
            Recordset rs = m_db->conn().Consultar(
                QStringLiteral("SELECT IdFuncion FROM [Acceso-Funcion] WHERE Acceso = ? ORDER BY IdFuncion"), {p});
            for (; !rs.Eof(); rs.MoveNext()) ids << rs.Fields(0).Value().toInt();
            return ids;
        };
        // The letters S N S S stand for the functions 1, 2, 3, 4, so 1, 3 and 4 are stored.
        QCOMPARE(derechos(QStringLiteral("CAJEROS")), (QList<int>{1, 3, 4}));
        QVERIFY(f->cmbAccesos->findText(QStringLiteral("CAJEROS")) >= 0);
        // A second "Modificar" right after the store writes nothing over it.
        clic(f->cmdModificar);
        QCOMPARE(derechos(QStringLiteral("CAJEROS")), (QList<int>{1, 3, 4}));
        // The flips were made with P1 loaded, yet its stored row is still 2: changes in the grid
        // reach the table when saved, and this save went to the new profile.
        QCOMPARE(derechos(QStringLiteral("P1")), (QList<int>{2}));
        // A quote in a new name is refused.
        m_cajas->respuestas << QStringLiteral("O'HARA");
        clic(f->cmdGuardar);
        QVERIFY(valor(*m_db, QStringLiteral("SELECT COUNT(*) FROM ACCESOS WHERE Acceso LIKE 'O%'")).toInt() == 0);
        cerrar(f);
    }

    // ---- user list ----
    void listaDeUsuarios_data()
    {
        QTest::addColumn<bool>("registrar");
        QTest::newRow("sin Registrar Accesos") << false;
        QTest::newRow("con Registrar Accesos") << true;
    }
    void listaDeUsuarios()
    {
        QFETCH(bool, registrar);
        usuario(*m_db, 102, 50, QStringLiteral("BETO"), QStringLiteral("1111"));
        // An entry named "*" with no person behind it. The list must leave it out, as checked
        // further down.
        m_db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre) VALUES (1, 0, '*')"));
        auto perfil = std::make_shared<clsAccesoUsuario>();
        perfil->setFunciones(DAO_Accesos().getListaFunciones(registrar ? QStringLiteral("MAESTRO")
                                                                       : QStringLiteral("MESERO")));
        gUsuario.setAcceso(perfil);
        // Checks the starting point: the waiter's profile lacks the right and the master's has it.
        // If the starting data changed, this line would fail instead of the less telling one about
        // the button.
        QCOMPARE(gUsuario.FuncionActiva(QStringLiteral("Registrar Accesos")), registrar);
        FrmAcceso* f = FrmAcceso::instance();
        f->show();
        // The list is read when the window becomes active. Sending the event directly gives that
        // moment without needing real focus from a window manager.
        QEvent activar(QEvent::WindowActivate);
        QApplication::sendEvent(f, &activar);
        QCOMPARE(f->btnAdicionar->isVisible(), registrar);
        QStringList nombres;
        for (int r = 1; r < f->TablaUsuarios->rows(); ++r) nombres << f->TablaUsuarios->TextMatrix(r, 2);
        QVERIFY(!nombres.contains(QStringLiteral("*")));
        QVERIFY(nombres.contains(QStringLiteral("BETO")));
        // Rebuilt when the screen becomes active again.
        usuario(*m_db, 103, 51, QStringLiteral("CARLA"), QStringLiteral("2222"));
        QApplication::sendEvent(f, &activar);
        // CARLA was written to the table while the screen was already open, so her row can only
        // come from a new read on the second activation.
        QCOMPARE(f->TablaUsuarios->TextMatrix(f->TablaUsuarios->rows() - 1, 2), QStringLiteral("CARLA"));
        cerrar(f);
    }

    // On a station without keyboard the list is searched on the program's keys. The rows the
    // search left stay when the keys close and when a message the grid opens over the list is
    // closed: neither leaves the screen. The user dialog does: a user added through "Agregar
    // nuevo" shows on return.
    void busquedaTactilDeUsuarios()
    {
        // What is tested is the order in which real windows gain and lose the activation, and this
        // needs a window manager.
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        m_cajas.reset();  // every box here is answered by a touch
        FrmAcceso* f = ListaTactilDeUsuarios(*m_db);
        FlexGridReport* g = f->TablaUsuarios;
        const auto nombres = [g] { return NombresUsuarios(g); };
        // Back on the list: the window manager gives it back the activation, or the user's
        // next touch does.
        const auto deVuelta = [f] {
            // Waits up to three seconds for the activation to come back by itself, then asks for
            // it as a touch would. The result says whether the list is active in the end.
            if (!QTest::qWaitFor([f] { return QApplication::activeWindow() == f; }, 3000)) f->activateWindow();
            const bool activa = QTest::qWaitForWindowActive(f, 3000);
            // A reload may follow the activation a little later. Without the pause the next check
            // could see the filtered rows just before they were replaced, and pass wrongly.
            QTest::qWait(200);  // whatever the activation runs has run
            return activa;
        };
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f, 5000));
        // Retried, since the rows appear once the activation has been handled and not within
        // show().
        QTRY_VERIFY(nombres().contains(QStringLiteral("CARLOS")));
        // The size of the unfiltered list, kept to check at the end that exactly one user was
        // added.
        const int todos = int(nombres().size());

        clicCelda(g->TablaConsulta, 0, 3);  // the name's header (the grid's own first column is its row key)
        // Touching a header chooses the column that the search looks in; the label confirms that
        // it is the name.
        QCOMPARE(g->LabelFiltro->text(), QStringLiteral("Filtro Nombre"));
        // The reaction is set up before the touch: the keys open as a modal box inside that click,
        // so code placed after it would run when the box is already closed.
        AlAbrirModal<DialogTeclado>([](DialogTeclado* t) {
            QVERIFY(QTest::qWaitForWindowActive(t, 5000));  // the keys have taken the list's place
            TeclearEnTeclado(t, QStringLiteral("CAMILA"));
        });
        QTest::mouseClick(g->TextBuscar, Qt::LeftButton);
        QTRY_COMPARE(nombres(), QStringList{QStringLiteral("CAMILA")});
        QVERIFY(deVuelta());
        // Checked again after the return: if coming back from the keys reread the list, the other
        // names would be here.
        QCOMPARE(nombres(), QStringList{QStringLiteral("CAMILA")});

        // Filled from inside the box's callback. The reference stays good because the box opens
        // and closes within the click below.
        QString aviso;
        AlAbrirModal<QMessageBox>([&aviso](QMessageBox* m) {
            QVERIFY(QTest::qWaitForWindowActive(m, 5000));
            aviso = m->text();
            QTest::mouseClick(m->buttons().value(0), Qt::LeftButton);
        });
        QTest::mouseClick(g->cmdPrint, Qt::LeftButton);
        // This list cannot be printed, and the message is used here for that reason: it is a box
        // the grid itself raises over the list.
        QCOMPARE(aviso, QStringLiteral("Esta lista no se imprime: use \"Enviar a Excel\" o \"Copiar\""));
        QVERIFY(deVuelta());
        QCOMPARE(nombres(), QStringList{QStringLiteral("CAMILA")});

        // Name, document and nick are the fields needed for a new user to be saved; the dialog
        // then closes by itself, which is checked after the click.
        AlAbrirModal<dlgAcceso>([](dlgAcceso* d) {
            QTest::keyClicks(d->TextNombre->TextBuscar, QStringLiteral("DANIELA DIAZ"));
            QTest::keyClicks(d->TextCedula->TextBuscar, QStringLiteral("888"));
            QTest::keyClicks(d->TextNick, QStringLiteral("DANIELA"));
            clic(d->btnModificar);
        });
        clic(f->btnAdicionar);
        QVERIFY(!dlgAcceso::instance()->isVisible());
        QVERIFY(deVuelta());
        QVERIFY(nombres().contains(QStringLiteral("DANIELA DIAZ")));
        // The full list plus the new user: coming back from the dialog dropped the search as well
        // as rereading the rows. With the filter still in force the size would be smaller.
        QCOMPARE(nombres().size(), todos + 1);
        cerrar(f);
    }

    // A message left open beside the list (a box that does not wait, as the kitchen's retry
    // raises) and another window reached from it: coming back to the list is coming back
    // from that window, and the list is read again, with the user added meanwhile. Closing
    // such a box over the list leaves the rows a search left.
    void vueltaTrasUnAvisoQueNoEspera()
    {
        TEBRIN_CON_GESTOR_DE_VENTANAS();
        m_cajas.reset();  // the boxes here are answered by a touch
        FrmAcceso* f = ListaTactilDeUsuarios(*m_db);
        FlexGridReport* g = f->TablaUsuarios;
        const auto nombres = [g] { return NombresUsuarios(g); };
        // The seam's own box, as the program shows it; one a minute for one text, so each
        // its own.
        const Utilidades::ManejadorMensaje anterior = Utilidades::EstablecerManejadorMensaje({});
        // Raises a message while a MensajesSinEspera object is alive, so the call returns with the
        // box still open. The box is then found as the active window, with up to five seconds to
        // appear. A null result means that none came, so callers check it before use.
        const auto aviso = [](const QString& texto) {
            Utilidades::MensajesSinEspera sinEspera;
            Utilidades::MostrarMensajePlataforma(texto, ui::vbExclamation, QStringLiteral("Cocina"));
            QMessageBox* caja = nullptr;
            const bool activa = QTest::qWaitFor([&caja] {
                caja = qobject_cast<QMessageBox*>(QApplication::activeWindow());
                return caja != nullptr;
            }, 5000);
            return activa ? caja : nullptr;
        };
        QVERIFY(PantallaReal::AlFrente(f));
        QTRY_VERIFY(nombres().contains(QStringLiteral("CAMILA")));
        // More than one name has to be there, or the single name left by the search below would
        // prove nothing.
        QVERIFY(nombres().size() > 1);

        // The rows a search left stay when a box is closed over the list.
        clicCelda(g->TablaConsulta, 0, 3);
        AlAbrirModal<DialogTeclado>([](DialogTeclado* t) {
            QVERIFY(QTest::qWaitForWindowActive(t, 5000));
            TeclearEnTeclado(t, QStringLiteral("CAMILA"));
        });
        QTest::mouseClick(g->TextBuscar, Qt::LeftButton);
        QTRY_COMPARE(nombres(), QStringList{QStringLiteral("CAMILA")});
        QVERIFY(PantallaReal::AlFrente(f));
        QMessageBox* caja = aviso(QStringLiteral("Sin respuesta de la cocina"));
        QVERIFY(caja);
        QTest::mouseClick(caja->buttons().value(0), Qt::LeftButton);
        // If the window manager does not hand the activation back, the list is brought to the
        // front as a touch would do it.
        if (!QTest::qWaitFor([f] { return QApplication::activeWindow() == f; }, 3000))
            QVERIFY(PantallaReal::AlFrente(f));
        // Time for a reload to show itself, if one were wrongly started; the row check follows.
        QTest::qWait(200);
        QCOMPARE(nombres(), QStringList{QStringLiteral("CAMILA")});

        // From a box left open to another window, and back: the list is read again.
        caja = aviso(QStringLiteral("Sin papel en la cocina"));
        QVERIFY(caja);
        // Written straight to the table while the box is open. The screen is not told, so the name
        // can appear only through a new read.
        usuario(*m_db, 105, 53, QStringLiteral("DANIELA"), QStringLiteral("4444"));
        QWidget otra;
        otra.setWindowTitle(QStringLiteral("Otra"));
        otra.resize(300, 200);
        // The activation goes from the box to this window and then to the list. The list has to
        // see that it was left for another window, although a message box was the first thing to
        // take its place.
        QVERIFY(PantallaReal::AlFrente(&otra));
        QVERIFY(PantallaReal::AlFrente(f));
        // DANIELA does not match the search for CAMILA, so finding her shows both the new read and
        // the end of the filter.
        QVERIFY(nombres().contains(QStringLiteral("DANIELA")));
        // Nobody answered this box, so it is closed by hand.
        caja->close();
        cerrar(f);
        // The handler taken out at the start is put back, so later tests get their messages
        // through it again.
        Utilidades::EstablecerManejadorMensaje(anterior);
    }

    // ---- key change ----
    void claveDebil_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("debil");
        // 0472 is the key that "inicializar" gives to a user, so it may not be chosen as one's
        // own.
        QTest::newRow("PIN inicial") << QStringLiteral("0472") << true;
        QTest::newRow("dos caracteres") << QStringLiteral("12") << true;
        QTest::newRow("letras") << QStringLiteral("12a4") << true;
        // The signed-in user has number 111, so key 123 makes the code 111123, six characters
        // long.
        QTest::newRow("codigo de 6") << QStringLiteral("123") << true;
        // 111 followed by 5678 is 1115678, the same string as 1115 followed by 678, which is how
        // OTRO signs in. With nothing between number and key, the two users could not be told
        // apart.
        QTest::newRow("codigo de otro usuario") << QStringLiteral("5678") << true;
        // 11156781 begins with OTRO's whole code 1115678, so it is refused although it is not
        // equal to it.
        QTest::newRow("prefijo es codigo de otro") << QStringLiteral("56781") << true;
        // The code 1114321 is seven digits long and neither equals nor begins with the code of the
        // other user.
        QTest::newRow("buena") << QStringLiteral("4321") << false;
    }
    void claveDebil()
    {
        QFETCH(QString, clave);
        QFETCH(bool, debil);
        usuario(*m_db, 111, 40, QStringLiteral("ANA"), QStringLiteral("1111"));
        usuario(*m_db, 1115, 41, QStringLiteral("OTRO"), QStringLiteral("678"));  // code 1115678
        // The session holds the person's id, 40, not the sign-in number 111; the screen has to
        // find the number itself to build the code.
        gUsuario.setId(40);
        gUsuario.setNick(QStringLiteral("ANA"));
        FrmClave* f = FrmClave::instance();
        f->show();
        QTest::keyClicks(f->Txt1, clave);
        QTest::mouseClick(f->Cmdcl, Qt::LeftButton);
        // A weak key raises one box and a good one none, so the count also catches an unexpected
        // message on the good path.
        QTRY_COMPARE(m_cajas->textos.size(), debil ? 1 : 0);
        if (debil) {
            QCOMPARE(m_cajas->textos.first(), QStringLiteral("No es una Clave segura cambiela! "));
            // A refusal stays on the first box and empties it, so the next attempt does not add to
            // the old text. An accepted key hides that box and shows the second one.
            QVERIFY(f->Txt1->isVisible());
            QVERIFY(f->Txt1->text().isEmpty());
        } else {
            QVERIFY(f->Txt2->isVisible());
            QVERIFY(!f->Txt1->isVisible());
        }
        cerrar(f);
    }

    void cambioDeClave()
    {
        usuario(*m_db, 111, 40, QStringLiteral("ANA"), QStringLiteral("1111"));
        gUsuario.setId(40);
        gUsuario.setNick(QStringLiteral("ANA"));
        int terminado = 0;
        // Stands in for ending the program, which a successful change does; without the hook the
        // change could not be observed from here. The counter shows how often it was called.
        FrmClave::TerminarPrograma = [&terminado] { ++terminado; };
        FrmClave* f = FrmClave::instance();
        f->show();
        // Two different entries: nothing stored, the screen starts again.
        QTest::keyClicks(f->Txt1, QStringLiteral("4321"));
        QTest::mouseClick(f->Cmdcl, Qt::LeftButton);
        QTest::keyClicks(f->Txt2, QStringLiteral("4322"));
        QTest::mouseClick(f->Cmdcl, Qt::LeftButton);
        QTRY_COMPARE(m_cajas->textos.size(), 1);
        QCOMPARE(m_cajas->textos.first(), QStringLiteral("ANA  su Clave No se ha Cambiado reintente!  "));
        QVERIFY(f->Txt1->isVisible());
        // Both entries must be given again after a mismatch, not just the second one.
        QCOMPARE(f->Paso(), qint16(0));
        // Two equal entries: the hash of the new key, the old one no longer verifies.
        QTest::keyClicks(f->Txt1, QStringLiteral("4321"));
        QTest::mouseClick(f->Cmdcl, Qt::LeftButton);
        QTest::keyClicks(f->Txt2, QStringLiteral("4321"));
        QTest::mouseClick(f->Cmdcl, Qt::LeftButton);
        // One call in total, although there were two rounds: the mismatch did not end the session.
        QTRY_COMPARE(terminado, 1);
        const QString guardada = valor(*m_db, QStringLiteral("SELECT pw FROM PW WHERE idTercero = 40")).toString();
        // Three separate facts: the stored value is enciphered and not the plain key, the new key
        // verifies against it, and the old one no longer does.
        QVERIFY(ClavesUsuario::EsCifrada(guardada));
        QVERIFY(ClavesUsuario::Verificar(QStringLiteral("4321"), guardada));
        QVERIFY(!ClavesUsuario::Verificar(QStringLiteral("1111"), guardada));
        // After the change the session's user holds no key.
        QVERIFY(gUsuario.pw().isEmpty());
        cerrar(f);
    }

    void cambioSinFilaNoTermina()
    {
        // A user whose row is gone: nothing changes, the session stays.
        gUsuario.setId(99);
        gUsuario.setNick(QStringLiteral("FANTASMA"));
        // The row belongs to person 98, not to 99 who is signed in, so the change finds no row to
        // update.
        m_db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, pw) VALUES (104, 98, 'X', '')"));
        int terminado = 0;
        FrmClave::TerminarPrograma = [&terminado] { ++terminado; };
        FrmClave* f = FrmClave::instance();
        f->show();
        // Rules out the other reason for a message: this key is not weak for person 99 with number
        // 104, so the box below comes from the store that found nothing.
        QVERIFY(!FrmClave::ClaveDebil(QStringLiteral("4321"), 99, 104));
        QTest::keyClicks(f->Txt1, QStringLiteral("4321"));
        f->Txt2->setText(QStringLiteral("4321"));  // as typed after the first passed
        QTest::mouseClick(f->Cmdcl, Qt::LeftButton);
        QTRY_COMPARE(m_cajas->textos.size(), 1);
        QCOMPARE(m_cajas->textos.first(), QStringLiteral("FANTASMA  su Clave No se ha Cambiado reintente!  "));
        // The program ends only after a change that was really stored; here the old session goes
        // on.
        QCOMPARE(terminado, 0);
        cerrar(f);
    }

    // ---- user dialog ----
    void usuarioNuevo_data()
    {
        // An empty mensaje means that the save must succeed. In the refused row baseGuardada is -1
        // and is never compared.
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<double>("baseGuardada");
        // For a new user a base that is not a number is stored as 0. Changing an existing user is
        // stricter: entradaInvalida expects the same kind of entry to be refused.
        QTest::newRow("base no numerica") << QStringLiteral("PEDRO") << QStringLiteral("abc") << QString() << 0.0;
        QTest::newRow("base 1500") << QStringLiteral("PEDRO") << QStringLiteral("1500") << QString() << 1500.0;
        QTest::newRow("sin nick") << QString() << QStringLiteral("0")
                                  << QStringLiteral("Es necesario especificar un Nombre") << -1.0;
    }
    // The user's captions end before the boxes beside them: a touch on a box is the box's.
    void etiquetasUsuarioFueraDeSusCajas()
    {
        dlgAcceso* d = dlgAcceso::instance();
        d->show();
        // Overlaps are gathered and reported together, so one run names each label and box
        // concerned.
        QStringList encimadas;
        // Only direct children of the frame are compared: geometry() is relative to the parent, so
        // rectangles can be intersected only between siblings.
        for (QLabel* l : d->FrameDatos->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            for (QWidget* caja : d->FrameDatos->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if ((qobject_cast<QLineEdit*>(caja) || qobject_cast<TextSearch*>(caja)) &&
                    l->geometry().intersects(caja->geometry()))
                    encimadas << l->text() + QStringLiteral(" / ") + caja->objectName();
        // Hidden before the check, because a failed QVERIFY2 leaves the function at once.
        d->hide();
        QVERIFY2(encimadas.isEmpty(), qPrintable(encimadas.join(QStringLiteral(", "))));
    }
    // With the program's touch style, every box of the user's record is typed in by a
    // finger: finger-high, inside its frame, under nothing else (the drop-down boxes grown
    // beside them neither), and the record fits a 1024x768 screen.
    void cajasUsuarioTactiles()
    {
        // The touch style applies to the whole application, so the name of the current one is kept
        // to put it back.
        const QString estilo = QApplication::style()->name();
        ui::InstalarEstiloTactil();
        dlgAcceso* d = dlgAcceso::instance();
        d->show();
        // A moment for the layout to settle; geometry read right after show() could still be the
        // old one.
        QTest::qWait(20);
        QStringList faltas = tebrin_test::CajasNoTactiles(d);
        // Each visible box must lie whole inside its frame. rect() and the child's geometry()
        // share the frame's coordinates, which is why only direct children are asked. Hidden ones
        // are skipped, as nobody touches them.
        for (QGroupBox* marco : {d->FrameDatos, d->FrameConfiguracion})
            for (QWidget* w : marco->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isVisibleTo(d) && !marco->rect().contains(w->geometry()))
                    faltas << w->objectName() + QStringLiteral(" fuera de ") + marco->title();
        // The height is read while the dialog still has the touch style. Dialog and style are then
        // restored before the first check, so a failure does not leave the style to other tests.
        const int alto = d->height();
        d->hide();
        QApplication::setStyle(estilo);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        // At most 728 pixels, so that 40 of the screen's 768 stay free.
        QVERIFY(alto <= 768 - 40);
        QVERIFY(d->btnModificar->geometry().bottom() < alto);
    }
    void usuarioNuevo()
    {
        QFETCH(QString, nick);
        QFETCH(QString, base);
        QFETCH(QString, mensaje);
        QFETCH(double, baseGuardada);
        dlgAcceso* d = dlgAcceso::instance();
        // 0 means a new user. It has to be set before show(), which is when the dialog loads the
        // record and sets its buttons.
        d->idTercero = 0;
        d->show();
        // The same button saves a new user and changes an existing one; its caption tells which,
        // "Grabar" here and "Modificar" when a user is loaded. Resetting the key and deleting need
        // a stored user, so both are disabled.
        QCOMPARE(d->btnModificar->Caption(), QStringLiteral("Grabar"));
        QVERIFY(!d->Command10->isEnabled());
        QVERIFY(!d->btnEliminar->Enabled());
        QTest::keyClicks(d->TextNombre->TextBuscar, QStringLiteral("PEDRO PEREZ"));
        QTest::keyClicks(d->TextCedula->TextBuscar, QStringLiteral("777"));
        QTest::keyClicks(d->TextNick, nick);
        // Emptied first, so that what is typed is the whole content and is not added to a value
        // already shown.
        d->TextBase->clear();
        QTest::keyClicks(d->TextBase, base);
        clic(d->btnModificar);
        // Read before the branches: valid if the user was stored, invalid if the save was refused.
        const QVariant guardada = valor(*m_db, QStringLiteral("SELECT Base FROM PW WHERE Nombre = 'PEDRO PEREZ'"));
        if (mensaje.isEmpty()) {
            QVERIFY(guardada.isValid());
            QCOMPARE(guardada.toDouble(), baseGuardada);
            QCOMPARE(valor(*m_db, QStringLiteral("SELECT IdDocumento FROM TERCEROS WHERE Nombre = 'PEDRO PEREZ'"))
                         .toString(),
                     QStringLiteral("777"));
            // A successful save closes the dialog; a refused one leaves it open with the cursor in
            // the box to correct.
            QVERIFY(!d->isVisible());
        } else {
            QTRY_COMPARE(m_cajas->textos.value(0), mensaje);
            QVERIFY(!guardada.isValid());
            QCOMPARE(d->focusWidget(), d->TextNick);
            // The refused save keeps the document typed: the nick typed next saves the user
            // under it, the document typed once.
            QCOMPARE(d->TextCedula->Text(), QStringLiteral("777"));
            QTest::keyClicks(d->TextNick, QStringLiteral("PEDRO"));
            clic(d->btnModificar);
            QVERIFY(!m_cajas->textos.contains(QStringLiteral("Es necesario especificar un Numero de Identificación")));
            // The second attempt stores the document with the user as well as with the person. If
            // the refusal had lost it, the message about the missing number would have appeared
            // instead.
            QCOMPARE(valor(*m_db, QStringLiteral("SELECT Documento FROM PW WHERE nick = 'PEDRO'")).toString(),
                     QStringLiteral("777"));
            QCOMPARE(valor(*m_db, QStringLiteral("SELECT IdDocumento FROM TERCEROS WHERE Nombre = 'PEDRO PEREZ'"))
                         .toString(),
                     QStringLiteral("777"));
            QVERIFY(!d->isVisible());
        }
    }

    // A change with a code or base that is not a number is refused before anything is
    // written; so is a new user with a code that is not a number.
    void entradaInvalida_data()
    {
        // id 40 is a change of the stored user ANA, 0 a new user. Each row has one bad entry, so
        // the expected message can be put down to it.
        QTest::addColumn<qint32>("id");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cambio, codigo con letras") << 40 << QStringLiteral("10a") << QStringLiteral("0")
                                                   << QStringLiteral("codigo para el registro no valido");
        QTest::newRow("cambio, base con letras") << 40 << QStringLiteral("111") << QStringLiteral("mil")
                                                 << QStringLiteral("La base debe ser un número");
        QTest::newRow("nuevo, codigo con letras") << 0 << QStringLiteral("abc") << QStringLiteral("0")
                                                  << QStringLiteral("codigo para el registro no valido");
    }
    void entradaInvalida()
    {
        QFETCH(qint32, id);
        QFETCH(QString, codigo);
        QFETCH(QString, base);
        QFETCH(QString, mensaje);
        usuario(*m_db, 111, 40, QStringLiteral("ANA"), QStringLiteral("1111"));
        dlgAcceso* d = dlgAcceso::instance();
        // Set before show(), so that the dialog loads this record before the texts below overwrite
        // it.
        d->idTercero = id;
        d->show();
        d->TextNombre->setText(QStringLiteral("ANA MARIA"));
        d->TextCedula->setText(QStringLiteral("40000"));
        d->TextNick->setText(QStringLiteral("ANITA"));
        // setText puts the text in whole, past any filter on the keys, so that the check made on
        // saving is what gets tested.
        d->TextCodigo->setText(codigo);
        d->TextBase->setText(base);
        clic(d->btnModificar);
        QTRY_COMPARE(m_cajas->textos.value(0), mensaje);
        QVERIFY(d->isVisible());
        // Equal counts mean that no row took the nick ANITA. The IS NULL part is needed because in
        // SQL a comparison with NULL is not true, so users without a nick would drop out of the
        // second count.
        QCOMPARE(valor(*m_db, QStringLiteral("SELECT COUNT(*) FROM PW")).toInt(),
                 valor(*m_db, QStringLiteral("SELECT COUNT(*) FROM PW WHERE nick <> 'ANITA' OR nick IS NULL")).toInt());
        // Leaves the dialog without saving.
        d->reject();
    }

    void cambioConNumeroAjenoNoEscribe()
    {
        usuario(*m_db, 111, 40, QStringLiteral("ANA"), QStringLiteral("1111"));
        usuario(*m_db, 112, 41, QStringLiteral("LUIS"), QStringLiteral("2222"));
        dlgAcceso* d = dlgAcceso::instance();
        d->idTercero = 40;
        d->show();
        QCOMPARE(d->btnModificar->Caption(), QStringLiteral("Modificar"));
        // The code box shows the sign-in number, 111, not the person's id, 40.
        QCOMPARE(d->TextCodigo->text(), QStringLiteral("111"));
        d->TextCodigo->setText(QStringLiteral("112"));
        d->TextNick->setText(QStringLiteral("CAMBIADO"));
        clic(d->btnModificar);
        QTRY_COMPARE(m_cajas->textos.value(0), QStringLiteral("codigo para el registro no valido"));
        // 112 belongs to LUIS, so the change is refused as a whole: the nick, valid in itself, is
        // not written either.
        QCOMPARE(valor(*m_db, QStringLiteral("SELECT nick FROM PW WHERE idTercero = 40")).toString(),
                 QStringLiteral("ANA"));
        // Deleting removes the user shown (its own number), not the number typed.
        m_cajas->limpiar();
        // The code box still shows 112, the refused number. Deleting by what the box says would
        // remove LUIS.
        clic(d->btnEliminar);
        QTRY_COMPARE(m_cajas->textos.value(0), QStringLiteral("¿Esta seguro que desea elimiar el registro?"));
        QVERIFY(!valor(*m_db, QStringLiteral("SELECT 1 FROM PW WHERE IdEmpleado = 111")).isValid());
        QVERIFY(valor(*m_db, QStringLiteral("SELECT 1 FROM PW WHERE IdEmpleado = 112")).isValid());
        // Number 101 is not added by this test, so it also shows that users already in the
        // database were left alone.
        QVERIFY(valor(*m_db, QStringLiteral("SELECT 1 FROM PW WHERE IdEmpleado = 101")).isValid());
        QVERIFY(d->isVisible());
        d->reject();
    }

    void inicializarClave()
    {
        usuario(*m_db, 111, 40, QStringLiteral("ANA"), QStringLiteral("1111"));
        dlgAcceso* d = dlgAcceso::instance();
        d->idTercero = 40;
        d->show();
        QVERIFY(d->Command10->isEnabled());
        QTest::mouseClick(d->Command10, Qt::LeftButton);
        QTRY_COMPARE(m_cajas->textos.value(0), QStringLiteral("Clave inicializada '0472'"));
        // The reset key is stored enciphered like any other. Since claveDebil refuses 0472 as a
        // new key, the user must choose a different one when changing it.
        QVERIFY(ClavesUsuario::Verificar(
            QStringLiteral("0472"), valor(*m_db, QStringLiteral("SELECT pw FROM PW WHERE idTercero = 40")).toString()));
        d->reject();
    }

    // Enter in each box of the user's record is the box's: no box's Enter asks for a
    // picture ("Cargar Imagen" is the first button of the dialog) nor opens any window.
    void enterEnCajasUsuario_data()
    {
        QTest::addColumn<QString>("caja");
        // One data row per box, named like the box, so a failure says which one reacted to Enter.
        for (const char* c : {"TextCedula", "TextNombre", "TextNick", "TextTelefono", "TextDireccion", "TextBase", "TextCodigo"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void enterEnCajasUsuario()
    {
        QFETCH(QString, caja);
        // Sets up the program's own handling of Enter in text boxes, as in normal running; by
        // default a QDialog passes Enter on to one of its buttons.
        ui::InstalarEnterDeLaCaja();
        int pedidas = 0;
        // Takes the place of the file chooser and counts the requests. The empty name it returns
        // means that nothing was chosen.
        dlgAcceso::ElegirArchivo = [&pedidas] {
            ++pedidas;
            return QString();
        };
        dlgAcceso* d = dlgAcceso::instance();
        d->idTercero = 0;
        d->show();
        const QHash<QString, QLineEdit*> cajas = {{"TextCedula", d->TextCedula->TextBuscar},
                                                  {"TextNombre", d->TextNombre->TextBuscar},
                                                  {"TextNick", d->TextNick},
                                                  {"TextTelefono", d->TextTelefono},
                                                  {"TextDireccion", d->TextDireccion},
                                                  {"TextBase", d->TextBase},
                                                  {"TextCodigo", d->TextCodigo}};
        // value() gives null for a name that is not in the table, so the next line catches a
        // mistyped data row before it is used.
        QLineEdit* linea = cajas.value(caja);
        QVERIFY(linea && linea->isVisible() && linea->isEnabled());
        linea->setFocus();
        QTest::keyClicks(linea, QStringLiteral("12"));
        // Collects the modal windows that open while Enter is pressed, so a box of any kind is
        // noticed and not just the file chooser counted above.
        const QStringList abiertos = ModalesAbiertosDurante(d, [linea] { QTest::keyClick(linea, Qt::Key_Return); });
        // The hook refers to the local counter and cleanup does not clear it, so it is emptied
        // before a check can leave the function.
        dlgAcceso::ElegirArchivo = {};
        d->reject();
        QVERIFY2(abiertos.isEmpty(), qPrintable(abiertos.join(QLatin1Char(' '))));
        QCOMPARE(pedidas, 0);
    }

    void fotoQueNoEsImagen()
    {
        QTemporaryFile archivo;
        QVERIFY(archivo.open());
        archivo.write("no soy una imagen");
        // Closed so that the contents are on disk and the dialog can read them. The file itself
        // remains until archivo goes out of scope.
        archivo.close();
        dlgAcceso::ElegirArchivo = [&archivo] { return archivo.fileName(); };
        dlgAcceso* d = dlgAcceso::instance();
        d->idTercero = 0;
        d->show();
        const QImage antes = d->Foto();
        QTest::mouseClick(d->CommandImagen1, Qt::LeftButton);
        QTRY_COMPARE(m_cajas->textos.value(0), QStringLiteral("El archivo elegido no es una imagen"));
        // A refused file leaves the earlier picture in place; it is not replaced by an empty one.
        QCOMPARE(d->Foto(), antes);
        dlgAcceso::ElegirArchivo = {};
        d->reject();
    }

    // ---- attendance calendar ----
    void calendario_data()
    {
        QTest::addColumn<QDate>("mes");
        // Left edge of day 1. Columns are 300 apart and start at 300 with Monday, so Wednesday,
        // the third, is at 900 and Sunday, the seventh, at 300 + 6 * 300 = 2100.
        QTest::addColumn<int>("izquierda1");
        QTest::addColumn<int>("dias");
        QTest::newRow("octubre 2017 empieza en domingo") << QDate(2017, 10, 5) << 2100 << 31;
        QTest::newRow("febrero 2017 empieza en miercoles") << QDate(2017, 2, 5) << 900 << 28;
    }
    void calendario()
    {
        QFETCH(QDate, mes);
        QFETCH(int, izquierda1);
        QFETCH(int, dias);
        DialogAsistIndividual* d = DialogAsistIndividual::instance();
        d->show();
        d->MostrarMes(mes);
        QCOMPARE(d->IzquierdaDia(1), izquierda1);
        QCOMPARE(d->ArribaDia(1), 600);
        // The 31 day labels exist for each month and those past its end are hidden: in February
        // 2017 days 29 to 31 must not show.
        for (int k = 1; k <= 31; ++k) QCOMPARE(d->MatCal[k]->isVisible(), k <= dias);
        // The first Sunday is grey, a weekday is not; the next day opens a row at 300.
        const int domingo = 1 + (7 - mes.addDays(1 - mes.day()).dayOfWeek()) % 7;
        // The first Sunday is found from the weekday of the 1st. In October 2017 that is 7, so 1 +
        // 0 % 7 = 1; in February 2017 it is 3, so 1 + 4 % 7 = 5.
        QCOMPARE(d->IzquierdaDia(domingo), 2100);
        QCOMPARE(d->FondoDia(domingo), DialogAsistIndividual::kGris);
        QVERIFY(d->FondoDia(domingo + 1) != DialogAsistIndividual::kGris);
        QCOMPARE(d->IzquierdaDia(domingo + 1), 300);
        // Rows are 300 apart like the columns: the first is at 600 and the one after the first
        // Sunday at 900.
        QCOMPARE(d->ArribaDia(domingo + 1), 900);
        // A finger hits every day and arrow; the month and its initials lie whole in the frame.
        for (QWidget* w : {static_cast<QWidget*>(d->MatCal[1]), static_cast<QWidget*>(d->MatCal[dias]),
                           static_cast<QWidget*>(d->Label1), static_cast<QWidget*>(d->Label3)}) {
            // The first and last day and both arrows stand for the rest: at least 40 pixels each
            // way and whole inside the frame.
            QVERIFY(w->width() >= 40 && w->height() >= 40);
            QVERIFY(d->Frame1->rect().contains(w->geometry()));
        }
        QVERIFY(!d->MatCal[domingo]->geometry().intersects(d->MatCal[domingo + 1]->geometry()));
        QVERIFY(QFontMetrics(d->Label2->font()).horizontalAdvance(d->Label2->text()) <= d->Label2->width());
        cerrar(d);
    }

    void hoySoloEnSuMes()
    {
        // The real date of the machine, not the business date set in init, so what this test
        // covers depends on the day it runs.
        const QDate hoy = QDate::currentDate();
        DialogAsistIndividual* d = DialogAsistIndividual::instance();
        d->show();
        d->MostrarMes(hoy);
        // Left out on a Sunday, as Sundays have their own grey.
        if (hoy.dayOfWeek() != 7) QCOMPARE(d->FondoDia(hoy.day()), DialogAsistIndividual::kVerdeHoy);
        // The same day number two months earlier must not be marked as today: the comparison has
        // to include the month.
        const QDate otro = hoy.addMonths(-2);
        d->MostrarMes(otro);
        // The earlier month may be shorter: day 31 does not exist in a month of 30, so there is
        // nothing to compare.
        if (hoy.day() <= otro.daysInMonth()) QVERIFY(d->FondoDia(hoy.day()) != DialogAsistIndividual::kVerdeHoy);
        cerrar(d);
    }

    void calendarioMesesYResumen()
    {
        gUsuario.setNombre(QStringLiteral("ANA"));
        const QString sql = QStringLiteral(
            "INSERT INTO PROGRAM (Fecha, Nombre, Entrada, Salida, Funcion) VALUES (?, ?, ?, ?, 'MESERO')");
        // A shift past midnight: 23:30 to 00:15 is 45 minutes, which the summary has to show as
        // 0:45 and not as a negative time.
        m_db->exec(sql, {QDate(2017, 12, 5), QStringLiteral("ANA"), QStringLiteral("23:30:00"),
                         QStringLiteral("00:15:00")});
        m_db->exec(sql, {QDate(2018, 1, 9), QStringLiteral("ANA"), QStringLiteral("05:30:00"),
                         QStringLiteral("13:00:00")});
        // Same day and month as the row above but a year earlier; it would slip into the January
        // 2018 summary if the year were not compared.
        m_db->exec(sql, {QDate(2017, 1, 9), QStringLiteral("ANA"), QStringLiteral("08:00:00"),
                         QStringLiteral("09:00:00")});
        // LUIS has no time of leaving yet. He counts for the list of the day, but not for ANA's
        // summary.
        m_db->exec(sql, {QDate(2018, 1, 9), QStringLiteral("LUIS"), QStringLiteral("08:00:00"), QString()});
        DialogAsistIndividual* d = DialogAsistIndividual::instance();
        d->show();
        d->MostrarMes(QDate(2017, 12, 20));
        QCOMPARE(d->MSFlexGrid3->TextMatrix(1, 3), QStringLiteral("0:45"));
        // ANA is on duty on the 5th, so that day's number is green.
        QCOMPARE(d->TextoDia(5), DialogAsistIndividual::kVerde);
        QTest::mouseClick(d->Label3, Qt::LeftButton);
        // From 20 December the arrow goes to the first day of the next month, and the year moves
        // on with it.
        QCOMPARE(d->FechaCalendario(), QDate(2018, 1, 1));
        QCOMPARE(d->Frame1->title(), QStringLiteral("Enero   2018"));
        // January 2018 only: the January 2017 row is another year.
        QCOMPARE(d->MSFlexGrid3->Rows(), 2);
        // 05:30 to 13:00, seven and a half hours.
        QCOMPARE(d->MSFlexGrid3->TextMatrix(1, 3), QStringLiteral("7:30"));
        // A day with staff lists them; a day without empties the list.
        QTest::mouseClick(d->MatCal[9], Qt::LeftButton);
        // The header plus ANA and LUIS: the list of a day shows the whole staff, while the summary
        // beside it is for the signed-in user.
        QCOMPARE(d->MSFlexGrid1->Rows(), 3);
        QTest::mouseClick(d->MatCal[10], Qt::LeftButton);
        QVERIFY(d->MSFlexGrid1->Rows() <= 1);
        // Touched once more with the list already empty, which must work as well as the first
        // time.
        QTest::mouseClick(d->MatCal[10], Qt::LeftButton);
        QCOMPARE(d->Label4->text(), QStringLiteral("Los dias en verde son los  programados para :  ANA"));
        cerrar(d);
    }

    // ---- payroll grid ----
    void nomina()
    {
        usuario(*m_db, 102, 50, QStringLiteral("LUIS"), QStringLiteral("1111"));
        usuario(*m_db, 103, 51, QStringLiteral("ANA"), QStringLiteral("2222"));
        FrmNomina* f = FrmNomina::instance();
        f->show();
        FlexGrid* g = f->MSFlexGrid1;
        // -1 stands for not found. The check ana > 0 below excludes both that and the header row.
        int ana = -1, luis = -1;
        for (int r = 1; r < g->Rows(); ++r) {
            if (g->TextMatrix(r, 0) == QLatin1String("ANA")) ana = r;
            if (g->TextMatrix(r, 0) == QLatin1String("LUIS")) luis = r;
        }
        // LUIS was added first but ANA stands above him, so the rows are not in the order in which
        // they were stored.
        QVERIFY(ana > 0 && luis > ana);
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral(" Dias"));
        g->setRow(ana);
        g->setCol(1);
        // The keys go to the grid itself, which edits its current cell. What is not a digit is
        // dropped, so "12x5" leaves 125.
        QTest::keyClicks(g, QStringLiteral("12x5"));
        QCOMPARE(g->TextMatrix(ana, 1), QStringLiteral("125"));
        QTest::keyClick(g, Qt::Key_Backspace);
        QCOMPARE(g->TextMatrix(ana, 1), QStringLiteral("12"));
        // Enter moves on and types nothing; what was typed survives a new activation.
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->Col(), 2);
        QCOMPARE(g->TextMatrix(ana, 1), QStringLiteral("12"));
        // The rows are built on activation, and a second one must not build them again over what
        // has been typed.
        QEvent activar(QEvent::WindowActivate);
        QApplication::sendEvent(f, &activar);
        QCOMPARE(g->TextMatrix(ana, 1), QStringLiteral("12"));
        g->setCol(1);
        // Delete empties the whole cell, whereas Backspace above took away one character.
        QTest::keyClick(g, Qt::Key_Delete);
        QCOMPARE(g->TextMatrix(ana, 1), QString());
        cerrar(f);
    }

    // ---- daily goals ----
    void metas()
    {
        // With decimals on, amounts show two places, "1.000,00"; init sets this back for the next
        // test.
        gFacturacionDecimales = true;
        // Goals live in the attendance table PROGRAM, under the name 'Meta Asignada' and with the
        // amount in Comision.
        m_db->exec(QStringLiteral("INSERT INTO PROGRAM (Fecha, Nombre, Comision) VALUES ('2024-01-06', "
                                  "'Meta Asignada', 1000)"));
        FrmAsigMetas* f = FrmAsigMetas::instance();
        f->show();
        FlexGrid* g = f->msgMetas;
        // The header and 19 days, from five before the business date of 10 January to 13 after it.
        // Row r is therefore day r + 4 of the month.
        QCOMPARE(g->Rows(), 20);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("05/01/2024"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("Viernes"));
        QCOMPARE(g->TextMatrix(19, 0), QStringLiteral("23/01/2024"));
        QCOMPARE(g->TextMatrix(19, 2), QStringLiteral("Martes"));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("Sin Asignar"));
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("1.000,00"));
        // Edits as a user does: the touch opens txtMeta over the cell, the amount shown is
        // removed, the new one is typed into its inner box, and Enter puts it in the grid. Nothing
        // is looked up in the table until the screen closes.
        const auto escribir = [&](int fila, const QString& texto) {
            clicCelda(g, fila, 1);
            QVERIFY(f->txtMeta->isVisible());
            f->txtMeta->setText(QString());
            QTest::keyClicks(f->txtMeta->TextPrincipal, texto);
            QTest::keyClick(f->txtMeta->TextPrincipal, Qt::Key_Return);
        };
        // The comma is the decimal sign, so "150000,40" comes back with a point for the thousands
        // as "150.000,40".
        escribir(1, QStringLiteral("150000,40"));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("150.000,40"));
        escribir(2, QStringLiteral("2500,5"));
        // Text that is not a number: a message, the cell unchanged.
        escribir(3, QStringLiteral(","));
        QTRY_COMPARE(m_cajas->textos.value(0), QStringLiteral("La meta debe ser un número"));
        QCOMPARE(g->TextMatrix(3, 1), QStringLiteral("Sin Asignar"));
        // Closing the screen is what writes the goals, so the table is read after it.
        f->close();
        QCOMPARE(valor(*m_db, QStringLiteral("SELECT Comision FROM PROGRAM WHERE Fecha = '2024-01-05'")).toDouble(),
                 150000.4);
        QCOMPARE(valor(*m_db, QStringLiteral("SELECT Comision FROM PROGRAM WHERE Fecha = '2024-01-06'")).toDouble(),
                 2500.5);
        // Two rows in all: the 6th, which existed, was updated in place, the 5th was added, and
        // neither the refused entry nor the unassigned days left a row.
        QCOMPARE(valor(*m_db, QStringLiteral("SELECT COUNT(*) FROM PROGRAM")).toInt(), 2);
    }

    // A goal only shown is left as stored: without decimals 1000,5 shows as 1.001, and
    // opening and closing the screen writes nothing, while a typed goal is written.
    void metasSinEditarNoSeReescriben()
    {
        m_db->exec(QStringLiteral("INSERT INTO PROGRAM (Fecha, Nombre, Comision) VALUES ('2024-01-06', "
                                  "'Meta Asignada', 1000.5)"));
        FrmAsigMetas* f = FrmAsigMetas::instance();
        f->show();
        FlexGrid* g = f->msgMetas;
        // Shown without decimals, 1000.5 is rounded up. If closing wrote back what the grid shows,
        // the stored goal would become 1001.
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("1.001"));
        f->close();
        QCOMPARE(valor(*m_db, QStringLiteral("SELECT Comision FROM PROGRAM WHERE Fecha = '2024-01-06'")).toDouble(),
                 1000.5);
        QCOMPARE(valor(*m_db, QStringLiteral("SELECT COUNT(*) FROM PROGRAM")).toInt(), 1);

        // The same screen object is opened again, so the marks of what was edited must start
        // afresh. Row 3 is 7 January.
        f->show();
        clicCelda(g, 3, 1);
        QVERIFY(f->txtMeta->isVisible());
        f->txtMeta->setText(QString());
        QTest::keyClicks(f->txtMeta->TextPrincipal, QStringLiteral("2000"));
        QTest::keyClick(f->txtMeta->TextPrincipal, Qt::Key_Return);
        f->close();
        QCOMPARE(valor(*m_db, QStringLiteral("SELECT Comision FROM PROGRAM WHERE Fecha = '2024-01-07'")).toDouble(),
                 2000.0);
        // Editing the 7th writes that day alone; the rounded goal of the 6th beside it stays as it
        // was stored.
        QCOMPARE(valor(*m_db, QStringLiteral("SELECT Comision FROM PROGRAM WHERE Fecha = '2024-01-06'")).toDouble(),
                 1000.5);
    }

    // ---- stylist performance ----
    void rendimientoHoy()
    {
        // Ten per cent, so the cut of 20000 earns 2000 and the shave of 8000 earns 800.
        m_db->exec(QStringLiteral("UPDATE XX0100 SET Descripcion = '10' WHERE Nombre = 'Porcentaje Comision Empleados'"));
        const QString venta = QStringLiteral(
            "INSERT INTO COMANDAS (IdComanda, IdMesa, Mesero, NombreProducto, Cantidad, Especie, Valor, Detalle1, "
            "Concepto, Estado) VALUES (?, '1', ?, ?, -1, 'Efectivo', ?, '0', 'Ventas', 'Cancelado')");
        m_db->exec(venta, {501, QStringLiteral("ANA"), QStringLiteral("Corte"), 20000.0});
        m_db->exec(venta, {502, QStringLiteral("LUIS"), QStringLiteral("Barba"), 8000.0});
        const QString cxp = QStringLiteral(
            "INSERT INTO CXPG (IdEmpleado, Nombre, Concepto, Valor, Fecha, Estado) VALUES (40, 'ANA', 'Vale', 5000, ?, "
            "'Pendiente')");
        // The same deduction is stored twice on purpose of the total: both must count, so a query
        // that drops equal rows would give -3000 instead of -8000.
        m_db->exec(cxp, {gFechaTrabajo});
        m_db->exec(cxp, {gFechaTrabajo});
        // The side items of line 501 and the catalogue price of its product.
        ServiciosPersonal::acompanamientosLinea = [](qint32 id) {
            QList<ServiciosPersonal::AcompanamientoLinea> l;
            // The last amount before the product code is for the whole line, not for one unit: two
            // Gel for 2000 take 2000 off, as the total checked below shows.
            if (id == 501) {
                l.append({QStringLiteral("Tijera"), 1, 3000, 77});
                l.append({QStringLiteral("Gel"), 2, 2000, 77});
            } else {
                // A line without side items answers with a single blank entry, not with an empty
                // list, so the screen cannot go by the length alone.
                l.append(ServiciosPersonal::AcompanamientoLinea());
            }
            return l;
        };
        // Finds the product by its code, 77 for the cut; any other code gives an empty name and a
        // price of 0.
        ServiciosPersonal::productoCatalogo = [](qint32 codigo) {
            TipoProducto p;
            p.NombreProducto = codigo == 77 ? QStringLiteral("CORTE") : QString();
            p.PrecioUnidad = codigo == 77 ? 20000 : 0;
            return p;
        };
        dlgRendimientoEstilista* d = dlgRendimientoEstilista::instance();
        d->show();
        FlexGridReport* g = d->fgrRendimiento;
        QStringList nombres;
        for (int r = 1; r < g->rows(); ++r) nombres << g->TextMatrix(r, QStringLiteral("Nombre"));
        // Each employee has a heading, the sales, the deductions and a subtotal, and an empty row
        // parts one employee from the next. The row numbers used below follow from this order.
        QCOMPARE(nombres, (QStringList{"ANA", "Corte", "Vale", "Vale", "Total Empleado", "", "LUIS", "Barba",
                                       "Total Empleado"}));
        // ANA earns 2000 on the cut less two equal deductions of 5000.
        QCOMPARE(g->TextMatrix(5, QStringLiteral("Total")), dlgRendimientoEstilista::Monto(-8000));
        QCOMPARE(g->TextMatrix(2, QStringLiteral("Comision")), QStringLiteral("10%"));
        QCOMPARE(g->TextMatrix(3, QStringLiteral("Cnt")), QStringLiteral("0"));
        // The colour is asked of the current cell, so the subtotal row is selected first.
        g->setRow(5);
        g->setCol(1);
        QCOMPARE(g->TablaConsulta->CellBackColor(), dlgRendimientoEstilista::kGrisSubtotal);

        // The cost detail of the cut; other lines hide it.
        clicCelda(g->TablaConsulta, 2, 2);
        QVERIFY(d->pcxDetalleCuenta->isVisible());
        FlexGrid* det = d->msgDetalleCostos;
        // The header, the product, its two side items and the total.
        QCOMPARE(det->Rows(), 5);
        QCOMPARE(det->TextMatrix(1, 0), QStringLiteral("CORTE"));
        QCOMPARE(det->TextMatrix(1, 1), QStringLiteral("1"));
        QCOMPARE(det->TextMatrix(3, 2), dlgRendimientoEstilista::Monto(-2000));
        QCOMPARE(det->TextMatrix(4, 0), QStringLiteral("TOTAL"));
        // The catalogue price less the side items: 20000 - 3000 - 2000 = 15000.
        QCOMPARE(det->TextMatrix(4, 2), dlgRendimientoEstilista::Monto(15000));
        clicCelda(g->TablaConsulta, 5, 2);
        QVERIFY(!d->pcxDetalleCuenta->isVisible());
        clicCelda(g->TablaConsulta, 8, 2);  // a line without side items
        QVERIFY(!d->pcxDetalleCuenta->isVisible());
        cerrar(d);
    }

    void rendimientoHistorico()
    {
        // A share of 0.125 must show as "12,5%"; rounding to whole per cents would hide the half.
        m_db->exec(QStringLiteral(
            "INSERT INTO Comisiones (IDEMPLEADO, EMPLEADO, NOMBREPRODUCTO, VENTA, DESCUENTOS, COMISION, TURNO, FECHA) "
            "VALUES (40, 'ANA', 'Corte', 20000, 0, 0.125, 2500, '2024-01-08')"));
        // The commission owed is also kept as a ledger row. Counted here as well, it would enter
        // the total a second time, so it must stay out.
        m_db->exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, Nombre, Concepto, Valor, Fecha, Estado) VALUES "
                                  "(40, 'ANA', 'COMISION', -2500, '2024-01-08', 'Pendiente')"));
        dlgRendimientoEstilista* d = dlgRendimientoEstilista::instance();
        d->show();
        // Just the start is moved back; the end date stays as the dialog set it.
        d->dtpFechaInicial->setDate(QDate(2024, 1, 1));
        clic(d->cmdConsultar);
        FlexGridReport* g = d->fgrHistorico;
        QCOMPARE(g->rows(), 4);  // header, ANA, Corte, subtotal: the commission payable is left out
        QCOMPARE(g->TextMatrix(2, QStringLiteral("Comision")), QStringLiteral("12,5%"));
        QCOMPARE(g->TextMatrix(3, QStringLiteral("Total")), dlgRendimientoEstilista::Monto(2500));
        // A range without rows empties the grid.
        d->dtpFechaInicial->setDate(QDate(2023, 1, 1));
        // Both ends are moved to 2023, where nothing is stored. The earlier result has to
        // disappear instead of staying under the new dates.
        d->dtpFechaFinal->setDate(QDate(2023, 1, 2));
        clic(d->cmdConsultar);
        QVERIFY(g->rows() <= 1);
        cerrar(d);
    }

    // ---- personal account ----
    void cuentaPersonal_data()
    {
        // The two amounts give the balance: 20000 - 5000 = 15000 is against the person and green,
        // -15000 is in favour and red, and 5000 - 5000 = 0 has neither text nor colour, so its
        // fondo is not compared.
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<quint32>("fondo");
        QTest::newRow("en contra") << 20000.0 << -5000.0 << QStringLiteral("Saldo en contra del Proveedor")
                                   << dlgCuentaPersonal::kVerde;
        QTest::newRow("a favor") << -20000.0 << 5000.0 << QStringLiteral("Saldo a Favor del Proveedor")
                                 << dlgCuentaPersonal::kRojo;
        QTest::newRow("cero") << 5000.0 << -5000.0 << QString() << 0u;
    }
    void cuentaPersonal()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(QString, texto);
        QFETCH(quint32, fondo);
        // The screen gets the account through this hook; here it is joined to the real query, so
        // the choice of rows is tested too.
        ServiciosPersonal::cuentaTercero = [](qint32 id, const QString& f) { return DAO_CxPg().CuentaTercero(id, f); };
        gUsuario.setId(40);
        gUsuario.setNombre(QStringLiteral("ANA"));
        const QString sql = QStringLiteral(
            "INSERT INTO CXPG (IdEmpleado, Nombre, Concepto, Valor, Fecha, Estado) VALUES (40, 'ANA', 'X', ?, ?, ?)");
        m_db->exec(sql, {a, QDate(2024, 1, 9), QStringLiteral("Pendiente")});
        // Dated on the business date itself, which still counts: the limit is inclusive.
        m_db->exec(sql, {b, QDate(2024, 1, 10), QStringLiteral("Pendiente")});
        m_db->exec(sql, {999.0, QDate(2024, 1, 11), QStringLiteral("Pendiente")});  // after the business date
        // Settled rows are left out. If either this 777 or the 999 above were counted, the balance
        // would differ from a + b.
        m_db->exec(sql, {777.0, QDate(2024, 1, 9), QStringLiteral("Cancelado")});
        dlgCuentaPersonal* d = dlgCuentaPersonal::instance();
        d->show();
        QCOMPARE(d->windowTitle(), QStringLiteral("Estado de Cuenta - ANA"));
        FlexGridReport* g = d->fgrCuentaPersonal;
        // The balance is left in the global gValorTemporal as well as being shown in the grid.
        QCOMPARE(gValorTemporal, a + b);
        if (texto.isEmpty()) {
            // The header and two movements; a balance other than zero adds one more row for its
            // text.
            QCOMPARE(g->rows(), 3);
        } else {
            QCOMPARE(g->rows(), 4);
            QCOMPARE(g->TextMatrix(3, 3), texto);
            QCOMPARE(g->TablaConsulta->BackColor(), fondo);
        }
        QString titulo;
        // The signal passes the title by reference and the screen fills it in. The connection runs
        // directly, so the text is there when emit returns.
        emit g->Exportar(titulo);
        QCOMPARE(titulo, QStringLiteral("Estado de cuenta ANA"));
        cerrar(d);
    }

private:
    // Members are destroyed in reverse order, so the box answerer would go before the database,
    // the same order that cleanup uses.
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<CajasModales> m_cajas;
};

// Registers the class with the test program; moc's output is included below because the Q_OBJECT
// class is declared in this .cpp.
TEBRIN_TEST(TestPantallasPersonal)
#include "tst_pantallas_personal.moc"
