// Escape, the window's close button and the window's own "Salir" are one and the same
// "cancel" on the screens that hold data: after a change typed on the screen, each of the
// three leaves the database exactly as it was (not a row, not an outbox row), and each
// either closes the screen or, where the change would be lost on a main screen, asks
// first and stays open on "No".
//
// The program starts as the station does (the demo restaurant, the administrator signed
// in); each screen is opened through its menu option.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "DialogoModal.h"
#include "MensajesPrueba.h"
#include "TestRegistry.h"
#include "app/Programa.h"
#include "controls/BotonComando.h"
#include "controls/xcKeypadMax.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "reportgrid/FlexGridReport.h"
#include "session/Sesion.h"
#include "shell/DespachoOpciones.h"
#include "shell/Frmmesero.h"
#include "shell/MDIForm1.h"

namespace {

// Every row of every table, as text: equal before and after means nothing was written.
QStringList Huella()
{
    QStringList tablas;
    for (Recordset rs = Conexion().Consultar(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
         !rs.Eof(); rs.MoveNext())
        tablas << rs.Fields(0).Value().toString();
    QStringList huella;
    for (const QString& t : tablas) {
        const QString consulta = QStringLiteral("SELECT * FROM \"%1\"")
                                     .arg(QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        QStringList filas;
        for (Recordset rs = Conexion().Consultar(consulta); !rs.Eof(); rs.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.FieldCount(); ++i) campos << rs.Fields(i).Value().toString();
            filas << campos.join(QLatin1Char('|'));
        }
        filas.sort();
        huella << t + QLatin1Char(':') + filas.join(QLatin1Char('\n'));
    }
    return huella;
}

bool Dentro(const QWidget* w, const QWidget* ventana, auto prueba)
{
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (prueba(p)) return true;
    return false;
}

// The first box of the window a user types data into: visible, enabled, writable, not
// part of a number, date or drop-down box, nor the search box of a report grid.
QLineEdit* PrimeraCaja(QWidget* ventana)
{
    for (QLineEdit* e : ventana->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || !e->isEnabled() || e->isReadOnly() || e->window() != ventana) continue;
        if (Dentro(e, ventana, [](const QWidget* p) {
                return qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
                       qobject_cast<const FlexGridReport*>(p);
            }))
            continue;
        return e;
    }
    return nullptr;
}

// The window's way out, by its caption.
QAbstractButton* Boton(QWidget* ventana, const QString& caption)
{
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->window() == ventana &&
            b->text().remove(QLatin1Char('&')).trimmed() == caption)
            return b;
    return nullptr;
}

QString TextoBoton(QMessageBox* m, const QString& caption)
{
    for (QAbstractButton* b : m->buttons())
        if (b->text().remove(QLatin1Char('&')) == caption) {
            b->click();
            return m->text();
        }
    return QStringLiteral("sin el boton ") + caption;
}

}  // namespace

class TestEscapeCancela : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_carpeta;

    static QWidget* Abrir(const QString& opcion)
    {
        QSet<QWidget*> antes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) antes.insert(w);
        DespachoOpciones::Abrir(opcion);
        QTest::qWait(150);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !antes.contains(w)) return w;
        return nullptr;
    }

    static void CerrarVentanas()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != MDIForm1::instance()) w->close();
        QTest::qWait(50);
    }

    // Leaves the window the way the row names.
    static void Salir(QWidget* ventana, QLineEdit* caja, const QString& forma, const QString& salida)
    {
        if (forma == QLatin1String("Escape")) {
            QTest::keyClick(caja, Qt::Key_Escape);
        } else if (forma == QLatin1String("cierre")) {
            ventana->close();
        } else if (QAbstractButton* b = Boton(ventana, salida)) {
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QTest::qWait(50);
    }

    // Types a change on the window and leaves it the row's way: what went wrong, or "".
    static QString Probar(QWidget* w, const QString& forma, const QString& salida, bool pregunta)
    {
        QPointer<QWidget> ventana(w);  // a screen that deletes itself on closing is gone after it
        QApplication::setActiveWindow(ventana);
        QLineEdit* caja = PrimeraCaja(ventana);
        if (!caja) {
            // A screen that starts with a choice: the first one shows its boxes.
            for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
                if ((qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) && b->isVisible() &&
                    b->isEnabled()) {
                    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
                    QTest::qWait(50);
                    break;
                }
            caja = PrimeraCaja(ventana);
        }
        if (!caja) return QStringLiteral("la ventana no tiene donde escribir");
        if (forma == QLatin1String("Salir") && !Boton(ventana, salida))
            return QStringLiteral("sin el boton \"%1\"").arg(salida);
        caja->setFocus();
        const QString previo = caja->text();
        QTest::keyClicks(caja, QStringLiteral("7"));
        if (caja->text() == previo) return QStringLiteral("no se pudo escribir en ") + caja->objectName();

        const QString kPregunta = QStringLiteral("Hay cambios sin aplicar. ¿Desea salir sin guardarlos?");
        if (pregunta) {
            // "No" keeps the screen open with the change in it; "Sí" leaves.
            auto texto = std::make_shared<QString>();
            AlAbrirModal<QMessageBox>(
                [texto](QMessageBox* m) { *texto = TextoBoton(m, QStringLiteral("No")); });
            Salir(ventana, caja, forma, salida);
            if (*texto != kPregunta) return QStringLiteral("no pregunto antes de salir: ") + *texto;
            if (!ventana || !ventana->isVisible() || caja->text() == previo)
                return QStringLiteral("\"No\" no dejo la ventana abierta con el cambio");
            AlAbrirModal<QMessageBox>(
                [texto](QMessageBox* m) { *texto = TextoBoton(m, QStringLiteral("Sí")); });
            texto->clear();
            Salir(ventana, caja, forma, salida);
            if (*texto != kPregunta) return QStringLiteral("no pregunto la segunda vez: ") + *texto;
        } else {
            Salir(ventana, caja, forma, salida);
        }
        if (ventana && ventana->isVisible()) return QStringLiteral("la ventana sigue abierta");
        return {};
    }

private slots:
    void initTestCase()
    {
        m_carpeta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_carpeta->isValid());
        Utilidades::EstablecerRutaAplicacion(m_carpeta->path());
        Utilidades::EstablecerManejadorMensaje([](const QString&, int, const QString&) {});
        ImpresionCruda::IniciarCaptura(
            {QStringLiteral("CAJA"), QStringLiteral("COCINA"), QStringLiteral("BAR")},
            QStringLiteral("CAJA"));
        Printer::Reiniciar();
        RegistrarServiciosPrograma();
        MDIForm1::Opciones opciones;
        opciones.demo = true;
        QVERIFY(MDIForm1::instance()->Form_Load(opciones));
        QTest::qWait(300);
        Frmmesero* f = Frmmesero::instance();
        for (const QChar c : QStringLiteral("1010472"))
            QTest::mouseClick(f->xcKeypad->cmdNum[c.digitValue()], Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY2(!gUsuario.Nombre().isEmpty(), "el administrador no pudo entrar");
    }

    void cleanupTestCase()
    {
        CerrarVentanas();
        Frmmesero::instance()->CerrarSesion();
        MDIForm1::instance()->hide();
        ImpresionCruda::TerminarCaptura();
        Printer::Reiniciar();
        if (gConexion) gConexion->Cerrar();
        gConexion.reset();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
    }

    void cancelar_data()
    {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("salida");  // the caption of the screen's own way out
        QTest::addColumn<bool>("pregunta");   // a main screen: asks before dropping the change
        QTest::addColumn<QString>("nuevo");   // the list's button that opens the editor, if any
        struct Caso {
            const char* opcion;
            const char* salida;  // "" when the screen has no way out of its own
            bool pregunta;
            const char* nuevo;
        };
        const Caso casos[] = {
            {"Comprar", "Salir", false, ""},  // the purchase entry
            {"Trasladar Productos", "", false, ""},
            {"Información proveedores", "Salir", false, "Nuevo"},  // the supplier editor
            {"Registrar Cuenta", "Salir", false, ""},              // the accounts
            {"Registro y Modificacion de Egresos", "Salir", false, ""},
            {"Traslado de Efectivo", "", false, ""},  // the hand-over
            {"Reservas", "Salir", false, ""},
            {"Información Clientes", "Salir", false, "Nuevo"},  // the customer editor
            {"Configuracion General", "Salir", true, ""},       // the settings panel
        };
        for (const Caso& c : casos)
            for (const char* forma : {"Escape", "cierre", "Salir"})
                if (*c.salida || QLatin1String(forma) != QLatin1String("Salir"))
                    QTest::addRow("%s, %s", c.opcion, forma)
                        << QString::fromUtf8(c.opcion) << QString::fromLatin1(forma)
                        << QString::fromUtf8(c.salida) << c.pregunta << QString::fromUtf8(c.nuevo);
    }

    void cancelar()
    {
        QFETCH(QString, opcion);
        QFETCH(QString, forma);
        QFETCH(QString, salida);
        QFETCH(bool, pregunta);
        QFETCH(QString, nuevo);
        const QStringList antes = Huella();

        QWidget* ventana = Abrir(opcion);
        QVERIFY2(ventana, "la opcion no abrio una ventana");
        QString falla;
        if (nuevo.isEmpty()) {
            falla = Probar(ventana, forma, salida, pregunta);
        } else {
            // The editor is a modal dialog over the list: the steps run while it waits.
            QAbstractButton* b = Boton(ventana, nuevo);
            QVERIFY2(b, qPrintable(QStringLiteral("sin el boton \"%1\"").arg(nuevo)));
            falla = QStringLiteral("el editor no se abrio");
            AlAbrirModal<QDialog>([&](QDialog* d) { falla = Probar(d, forma, salida, pregunta); });
            QTest::mouseClick(b, Qt::LeftButton);
            QTest::qWait(50);
        }
        CerrarVentanas();
        QVERIFY2(falla.isEmpty(), qPrintable(falla));
        QCOMPARE(Huella(), antes);
    }
};

TEBRIN_TEST(TestEscapeCancela)
#include "tst_EscapeCancela.moc"
