// Escape, the window's close button and the window's own "Salir" are one and the same
// "cancel" on the screens that hold data: after a change typed on the screen, each of the
// three leaves the database exactly as it was (not a row, not an outbox row), and each
// either closes the screen or, where the change would be lost on a main screen, asks
// first and stays open on "No".
//
// A screen whose boxes are a grid's cell editor or a search box is first brought to them
// (a group picked, a row touched, a cell touched), and the change is typed there.
//
// On the same screens, a touch on each box a user fills opens the on-screen keys (the
// keypad on number boxes, the keyboard on the others): what they accept lands in the box,
// Escape on them leaves it as it was.
//
// The program starts as the station does (the demo restaurant, the administrator signed
// in); each screen is opened through its menu option.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "CarpetaDatos.h"
#include "DialogoModal.h"
#include "HuellaDatos.h"
#include "MensajesPrueba.h"
#include "TeclasPrueba.h"
#include "TestRegistry.h"
#include "app/Programa.h"
#include "screens/till/FrmCaja.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "widgets/controls/xcKeypadMax.h"
#include "foundation/DialogTeclado.h"
#include "foundation/TipoProducto.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "foundation/dglMsgBox.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Tactil.h"
#include "platform/print/Printer.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"
#include "shell/DespachoOpciones.h"
#include "shell/Frmmesero.h"
#include "shell/MDIForm1.h"
#include "screens/tables/FrmPedido.h"

namespace {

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

// The box a user types into, by the name of the box or of its captioned or search box; an
// empty name: the first plain box of the window.
QLineEdit* CajaDe(QWidget* ventana, const QString& nombre)
{
    if (nombre.isEmpty()) {
        for (QLineEdit* e : ventana->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
                !Dentro(e, ventana, [](const QWidget* p) {
                    return qobject_cast<const TextValidador*>(p) || qobject_cast<const TextSearch*>(p) ||
                           qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p);
                }))
                return e;
        return nullptr;
    }
    QWidget* w = ventana->findChild<QWidget*>(nombre);
    if (auto* v = qobject_cast<TextValidador*>(w)) return v->TextPrincipal;
    if (auto* t = qobject_cast<TextSearch*>(w)) return t->TextBuscar;
    return qobject_cast<QLineEdit*>(w);
}

// A touch on the middle of a cell of a grid (a report grid's own grid included).
bool TocarCelda(QWidget* ventana, const QString& nombre, int fila, int columna)
{
    QWidget* w = ventana->findChild<QWidget*>(nombre);
    auto* g = qobject_cast<FlexGrid*>(w);
    if (auto* r = qobject_cast<FlexGridReport*>(w)) g = r->TablaConsulta;
    if (!g || !g->isVisible() || g->model()->rowCount() <= fila || g->model()->columnCount() <= columna) return false;
    const QRect celda = g->visualRect(g->model()->index(fila, columna));
    if (!celda.isValid()) return false;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::qWait(50);
    return true;
}

// Brings a screen to its boxes, one step after another ("lista:NAME" picks the first entry
// of a drop-down, "boton:CAPTION" presses a button, "celda:NAME:ROW:COLUMN" touches a
// cell, "toque:NAME:ROW:COLUMN" touches a cell whose editor comes up under the finger and
// so opens its keys, left by Escape, "opcion:NAME" picks a choice): what went wrong, or "".
QString Preparar(QWidget* ventana, const QString& pasos)
{
    for (const QString& paso : pasos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList p = paso.split(QLatin1Char(':'));
        const bool toque = p[0] == QLatin1String("toque");
        bool hecho = false;
        // A step answered by a message went wrong: the message is closed and told.
        auto aviso = std::make_shared<QString>();
        auto teclas = std::make_shared<bool>(false);
        AlAbrirModal<QDialog>(
            [aviso, teclas, toque](QDialog* d) {
                if (toque && (qobject_cast<DialogTeclado*>(d) || qobject_cast<ClaveTactil*>(d))) {
                    *teclas = true;
                    d->reject();
                    return;
                }
                *aviso = QString::fromLatin1(d->metaObject()->className());
                for (const QLabel* l : d->findChildren<QLabel*>())
                    if (!l->text().isEmpty()) *aviso += QStringLiteral(" \"") + l->text() + QLatin1Char('"');
                d->reject();
            },
            250);
        if (p[0] == QLatin1String("lista")) {
            if (auto* c = ventana->findChild<QComboBox*>(p.value(1)); c && c->count() > 0) {
                c->setCurrentIndex(0);
                hecho = true;
            }
        } else if (p[0] == QLatin1String("boton")) {
            if (QAbstractButton* b = Boton(ventana, p.value(1))) {
                QTest::mouseClick(b, Qt::LeftButton);
                hecho = true;
            }
        } else if (p[0] == QLatin1String("celda") || toque) {
            hecho = TocarCelda(ventana, p.value(1), p.value(2).toInt(), p.value(3).toInt());
        } else if (p[0] == QLatin1String("opcion")) {
            if (auto* b = ventana->findChild<QAbstractButton*>(p.value(1)); b && b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
                hecho = true;
            }
        }
        QTest::qWait(300);  // past the message watch
        if (!aviso->isEmpty()) return QStringLiteral("el paso %1 dio un aviso: %2").arg(paso, *aviso);
        if (!hecho) return QStringLiteral("no se pudo dar el paso ") + paso;
        if (toque && !*teclas) return QStringLiteral("el paso %1 no abrio las teclas del editor").arg(paso);
    }
    return {};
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

    std::unique_ptr<CarpetaDatos> m_carpeta;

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
    static QString Probar(QWidget* w, const QString& forma, const QString& salida, bool pregunta,
                          const QString& preparar = {}, bool enter = false)
    {
        QPointer<QWidget> ventana(w);  // a screen that deletes itself on closing is gone after it
        QApplication::setActiveWindow(ventana);
        if (const QString falla = Preparar(ventana, preparar); !falla.isEmpty()) return falla;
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
        if (enter) QTest::keyClick(caja, Qt::Key_Return);  // a grid cell takes what was typed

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
        m_carpeta = std::make_unique<CarpetaDatos>();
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
        QTest::addColumn<QString>("preparar");  // the steps that bring the screen to its boxes
        QTest::addColumn<bool>("enter");        // Enter after the change (a grid cell takes it)
        struct Caso {
            const char* opcion;
            const char* salida;  // "" when the screen has no way out of its own
            bool pregunta;
            const char* nuevo;
            const char* preparar = "";
            bool enter = false;
        };
        const Caso casos[] = {
            {"Comprar", "Salir", false, ""},  // the purchase entry
            {"Trasladar Productos", "Salir", false, ""},
            {"Información proveedores", "Salir", false, "Nuevo"},  // the supplier editor
            {"Registrar Cuenta", "Salir", false, ""},              // the accounts
            {"Registro y Modificacion de Egresos", "Salir", false, ""},
            {"Traslado de Efectivo", "Salir", false, ""},  // the hand-over
            {"Reservas", "Salir", false, ""},
            {"Información Clientes", "Salir", false, "Nuevo"},  // the customer editor
            {"Configuracion General", "Salir", true, ""},       // the settings panel
            // The count: a group shown, a row touched, a count written into its cell.
            {"Registrar Saldo", "Salir", false, "", "lista:cmbCategorias;boton:Ver Registro;celda:mshTablaRegistro:1:2",
             true},
            // The production: the empty line's name touched (its keys opened and left), a name
            // typed into its search box.
            {"Registrar Produccion", "Salir", false, "", "toque:MSFlexGrid:1:1"},
            // A supplier's invoice on credit, its payment panel open.
            {"Compras a Credito", "Salir", false, "",
             "celda:msgCuentasProveedores:1:1;celda:TablaFacturas:1:1;boton:Pagar"},
        };
        for (const Caso& c : casos)
            for (const char* forma : {"Escape", "cierre", "Salir"})
                if (*c.salida || QLatin1String(forma) != QLatin1String("Salir"))
                    QTest::addRow("%s, %s", c.opcion, forma)
                        << QString::fromUtf8(c.opcion) << QString::fromLatin1(forma)
                        << QString::fromUtf8(c.salida) << c.pregunta << QString::fromUtf8(c.nuevo)
                        << QString::fromUtf8(c.preparar) << c.enter;
    }

    void cancelar()
    {
        QFETCH(QString, opcion);
        QFETCH(QString, forma);
        QFETCH(QString, salida);
        QFETCH(bool, pregunta);
        QFETCH(QString, nuevo);
        QFETCH(QString, preparar);
        QFETCH(bool, enter);
        const QMap<QString, QString> antes = HuellaDatos();

        QWidget* ventana = Abrir(opcion);
        QVERIFY2(ventana, "la opcion no abrio una ventana");
        QString falla;
        if (nuevo.isEmpty()) {
            falla = Probar(ventana, forma, salida, pregunta, preparar, enter);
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
        QCOMPARE(TablasCambiadas(antes, HuellaDatos()), QStringList());
    }
    // Every window the menu opens (the sign-in screen's side pictures too) goes on Escape,
    // pressed where the keyboard's focus is, as its "Salir" or close button takes it away,
    // with no question when nothing was changed. A dialog met on the way closes the same.
    void escapeCierraCadaPantalla()
    {
        QStringList opciones = DespachoOpciones::Registradas();
        opciones.removeAll(DespachoOpciones::kPedidoTerminal);  // the order screen, under "Vender"
        opciones.sort();
        QStringList fallas;
        for (const QString& opcion : opciones) {
            // A modal dialog the option opens (it waits in it) is sent Escape too.
            auto modal = std::make_shared<QString>();
            AlAbrirModal<QWidget>(
                [modal](QWidget* d) {
                    *modal = QString::fromLatin1(d->metaObject()->className());
                    QPointer<QWidget> abierto(d);
                    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
                    QTest::qWait(50);
                    if (abierto && abierto->isVisible()) {
                        *modal += QStringLiteral(" sigue abierto");
                        abierto->close();
                    }
                },
                400);
            QWidget* ventana = Abrir(opcion);
            QTest::qWait(450);
            if (modal->endsWith(QStringLiteral(" sigue abierto")))
                fallas << opcion + QStringLiteral(": ") + *modal;
            if (!ventana) continue;  // a modal dialog only, or nothing to open on the demo
            QPointer<QWidget> abierta(ventana);
            QApplication::setActiveWindow(ventana);
            auto pregunta = std::make_shared<QString>();
            AlAbrirModal<QWidget>(
                [pregunta](QWidget* d) {
                    *pregunta = QString::fromLatin1(d->metaObject()->className());
                    for (const QLabel* l : d->findChildren<QLabel*>())
                        if (!l->text().isEmpty()) *pregunta += QStringLiteral(" \"") + l->text() + QLatin1Char('"');
                    d->close();
                },
                300);
            QWidget* foco = ventana->focusWidget();
            QTest::keyClick(foco ? foco : ventana, Qt::Key_Escape);
            QTest::qWait(350);
            if (!pregunta->isEmpty())
                fallas << opcion + QStringLiteral(": Escape pregunto ") + *pregunta;
            if (abierta && abierta->isVisible())
                fallas << opcion + QStringLiteral(": ") + ventana->windowTitle() + QStringLiteral(" sigue abierta (foco en ") +
                              (foco ? QString::fromLatin1(foco->metaObject()->className()) + QLatin1Char(' ') + foco->objectName()
                                    : QStringLiteral("ninguno")) +
                              QLatin1Char(')');
            CerrarVentanas();
        }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // The order screen, with a counter sale not yet saved (on the products and on the
    // payment panel): Escape asks as "Salir" does, and the question's focused answer is
    // the safe one, so that Enter keeps the sale; "Aceptar" drops it and closes.
    void escapeEnElPedidoPreguntaYEnterConservaLaVenta_data()
    {
        QTest::addColumn<bool>("pago");
        QTest::newRow("productos") << false;
        QTest::newRow("panel de pago") << true;
    }
    void escapeEnElPedidoPreguntaYEnterConservaLaVenta()
    {
        QFETCH(bool, pago);
        QWidget* ventana = Abrir(QStringLiteral("Vender"));
        auto* f = qobject_cast<FrmPedido*>(ventana);
        QVERIFY2(f, "\"Vender\" no abrio el pedido");
        QApplication::setActiveWindow(f);
        // A failed check leaves no question waiting for the next test.
        struct Descartar {
            FrmPedido* f;
            ~Descartar()
            {
                if (!f->isVisible()) return;
                f->OpcionTopMenu(QStringLiteral("Reiniciar"));
                f->close();
            }
        } descartar{f};
        f->OpcionTopMenu(QStringLiteral("Mostrador"));
        QTest::qWait(100);
        TipoProducto gaseosa;
        gaseosa.CodigoAB = QStringLiteral("201");
        gaseosa.NombreProducto = QStringLiteral("GASEOSA");
        gaseosa.PrecioUnidad = 4000;
        gaseosa.Categoria = QStringLiteral("BEBIDAS");
        gaseosa.Negocio = QStringLiteral("BAR");
        AlAbrirModal<QDialog>([](QDialog* d) { d->reject(); }, 1000);  // the notes offered: none
        f->AgregarProducto(gaseosa);
        QTest::qWait(1000);
        QVERIFY(f->HayLineasSinGrabar());
        const int filas = f->msgPedido->Rows();
        if (pago) {
            // The price list taken as offered; a picker after it (the seller) left closed.
            AlAbrirModal<QDialog>(
                [](QDialog* d) {
                    AlAbrirModal<QDialog>([](QDialog* e) { e->reject(); }, 800);
                    d->accept();
                },
                1000);
            f->OpcionTopMenu(QStringLiteral("Pagar"));
            QTest::qWait(1000);
            QVERIFY(f->ctlPosPago->isVisible());
        }

        auto visto = std::make_shared<QString>();
        AlAbrirModal<dglMsgBox>([visto](dglMsgBox* d) {
            *visto = d->lblText->text();
            if (d->focusWidget() != d->CancelButton) *visto += QStringLiteral(" (foco fuera de Cerrar)");
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
        });
        QWidget* foco = f->focusWidget();
        QTest::keyClick(foco ? foco : f, Qt::Key_Escape);
        QTest::qWait(100);
        QVERIFY2(*visto == QStringLiteral("El pedido tiene productos sin grabar. ¿Desea salir y descartarlos?"),
                 qPrintable(*visto + QStringLiteral(" / foco en ") +
                            (foco ? QString::fromLatin1(foco->metaObject()->className()) + QLatin1Char(' ') + foco->objectName()
                                  : QStringLiteral("ninguno"))));
        QVERIFY(f->isVisible());
        QCOMPARE(f->msgPedido->Rows(), filas);
        QVERIFY(f->HayLineasSinGrabar());

        AlAbrirModal<dglMsgBox>([](dglMsgBox* d) { QTest::mouseClick(d->OKButton, Qt::LeftButton); });
        QTest::keyClick(f, Qt::Key_Escape);
        QTest::qWait(100);
        QVERIFY(!f->isVisible());
        QVERIFY(!f->HayLineasSinGrabar());
    }

    // "Informacion Administrativa" has a way out for a finger: a button of touch size that
    // closes it as the window's close does.
    void cajaSeCierraConElDedo()
    {
        auto* caja = qobject_cast<FrmCaja*>(Abrir(QStringLiteral("Movimiento de Caja")));
        QVERIFY2(caja, "\"Movimiento de Caja\" no abrio la caja");
        QAbstractButton* salir = Boton(caja, QStringLiteral("Salir"));
        QVERIFY2(salir, "la caja no tiene \"Salir\"");
        QVERIFY(salir->width() >= ui::kLadoTactil && salir->height() >= ui::kLadoTactil);
        QVERIFY(caja->rect().contains(salir->geometry()));
        QTest::mouseClick(salir, Qt::LeftButton);
        QTest::qWait(50);
        QVERIFY(!caja->isVisible());
    }

    // A touch on a box opens its keys; what they accept lands in the box (or, for a grid's
    // cell editor, in the cell), Escape on them leaves the box as it was.
    void teclasEnPantalla_data()
    {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("nuevo");     // the list's button that opens the editor, if any
        QTest::addColumn<QString>("preparar");  // the steps that bring the screen to the box; a last
                                                // "toque" step is the touch that opens the keys
        QTest::addColumn<QString>("caja");      // the box's name ("" the first plain one)
        QTest::addColumn<bool>("numero");       // the keypad opens, not the keyboard
        QTest::addColumn<QString>("escrito");   // typed on the keys ("AB" on the keyboard)
        QTest::addColumn<QString>("celda");     // "grid:row:column" when the text lands in a cell
        QTest::addColumn<bool>("coma");         // the keypad has its "," (the box takes decimals)
        const struct {
            const char* opcion;
            const char* nuevo;
            const char* preparar;
            const char* caja;
            bool numero;
            const char* escrito;
            const char* celda;
            bool coma = true;
        } casos[] = {
            {"Remisiones", "", "opcion:Option1_1", "TextNRemision", true, "12", ""},  // the receipt's number
            {"Relacion de Facturas", "", "", "txtAno", true, "2025", ""},   // a year
            {"Movimiento Mensual", "", "", "txtAnoVentas", true, "2025", ""},  // a report's year
            {"Información proveedores", "Nuevo", "", "", false, "AB", ""},     // a plain box of an editor
            // A search box: the keys' ENTER is its Return, which takes the one item matching "AB".
            {"Trasladar Productos", "", "opcion:optTraslado0", "txtNombreInsumo", false, "HIERBABUENA", ""},
            // A row touched (the touch on its count cell itself opens the keypad): a count, into its cell.
            {"Registrar Saldo", "", "lista:cmbCategorias;boton:Ver Registro;celda:mshTablaRegistro:1:2", "txtPivote",
             true, "7", "mshTablaRegistro:1:4"},
            // The empty line's name touched: its search box comes up under the finger with the keys.
            {"Registrar Produccion", "", "toque:MSFlexGrid:1:1", "TextNombreInsumo", false, "AB", ""},
            // A payment's amount, in a box of whole amounts: its keypad has no ",".
            {"Compras a Credito", "", "celda:msgCuentasProveedores:1:1;celda:TablaFacturas:1:1;boton:Pagar", "txtAbono",
             true, "700", "", false},
            // Whole numbers: the keypad without its ",".
            {"Reservas", "", "", "TextPersonas", true, "4", "", false},
            {"Configuracion General", "", "boton:Manejo de Impresoras", "txrNumeroCopiasFacturas", true, "2", "", false},
            {"Configuracion General", "", "boton:Facturacion", "TextFacturaInicial", true, "7", "", false},
            // The service percentage the bills charge.
            {"Configuracion General", "", "boton:Facturacion", "TxtServicio", true, "12", "", false},
            // Numbers with decimals.
            {"Configuracion General", "", "boton:Descuentos", "TextValorDescuento", true, "2,5", ""},
            {"Mapa de Mesas", "", "", "TxtX", true, "12", ""},
            // A supply's row touched on its estimated cost: its editor comes up under the finger.
            {"Consultar Costos", "", "toque:TablaConsulta:1:5", "txtPivote", true, "1500", "TablaConsulta:1:5"},
        };
        for (const auto& c : casos)
            for (const char* cierre : {"enter", "escape"})
                QTest::addRow("%s%s%s, %s", c.opcion, *c.caja ? " " : "", c.caja, cierre)
                    << QString::fromUtf8(c.opcion) << QString::fromUtf8(c.nuevo) << QString::fromUtf8(c.preparar)
                    << QString::fromUtf8(c.caja) << c.numero
                    << (QLatin1String(cierre) == QLatin1String("enter") ? QString::fromUtf8(c.escrito) : QString())
                    << QString::fromUtf8(c.celda) << c.coma;
    }
    void teclasEnPantalla()
    {
        QFETCH(QString, opcion);
        QFETCH(QString, nuevo);
        QFETCH(QString, preparar);
        QFETCH(QString, caja);
        QFETCH(bool, numero);
        QFETCH(QString, escrito);  // "" on the rows that leave the keys by Escape
        QFETCH(QString, celda);
        QFETCH(bool, coma);

        QWidget* ventana = Abrir(opcion);
        QVERIFY2(ventana, "la opcion no abrio una ventana");
        QString falla = QStringLiteral("el editor no se abrio");
        // A last "toque" step touches the cell whose editor comes up under the finger: that
        // touch, not one on the box, is to open the keys.
        QStringList pasos = preparar.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const QStringList toque =
            !pasos.isEmpty() && pasos.last().startsWith(QLatin1String("toque:")) ? pasos.takeLast().split(QLatin1Char(':'))
                                                                                 : QStringList();
        auto probar = [&](QWidget* w) {
            falla = Preparar(w, pasos.join(QLatin1Char(';')));
            if (!falla.isEmpty()) return;
            QLineEdit* e = CajaDe(w, caja);
            if (!e || (toque.isEmpty() && !e->isVisible())) {
                falla = QStringLiteral("sin la caja ") + caja;
                return;
            }
            // As the keys found it (a cell's editor opened by the touch holds the cell's text).
            QString antes = e->text();
            QString abierto;
            const bool escape = escrito.isEmpty();
            if (numero) {
                AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
                    abierto = QStringLiteral("teclado numerico");
                    antes = e->text();
                    if (d->teclado->cmdDot->isVisible() != coma) {
                        abierto = coma ? QStringLiteral("teclado numerico sin \",\"")
                                       : QStringLiteral("teclado numerico con \",\"");
                        d->reject();
                        return;
                    }
                    TeclearEnClave(d, escape ? QStringLiteral("9") : escrito, escape);
                });
            } else {
                AlAbrirModal<DialogTeclado>([&](DialogTeclado* t) {
                    abierto = QStringLiteral("teclado");
                    antes = e->text();
                    TeclearABEnTeclado(t, escape);
                });
            }
            // The other keys, opened in their place, are told and closed: the test goes on.
            QTimer otras;
            QObject::connect(&otras, &QTimer::timeout, &otras, [&] {
                QWidget* m = QApplication::activeModalWidget();
                const bool ajenas = numero ? qobject_cast<DialogTeclado*>(m) != nullptr : qobject_cast<ClaveTactil*>(m) != nullptr;
                if (!ajenas || !m->isVisible()) return;
                abierto = numero ? QStringLiteral("teclado") : QStringLiteral("teclado numerico");
                static_cast<QDialog*>(m)->reject();
            });
            otras.start(20);
            if (toque.isEmpty())
                QTest::mouseClick(e, Qt::LeftButton);
            else if (!TocarCelda(w, toque.value(1), toque.value(2).toInt(), toque.value(3).toInt()))
                falla = QStringLiteral("sin la celda ") + toque.join(QLatin1Char(':'));
            QElapsedTimer reloj;
            reloj.start();
            while (abierto.isEmpty() && reloj.elapsed() < 10000) QTest::qWait(20);  // a loaded machine
            QTest::qWait(100);
            const QString esperado = numero ? QStringLiteral("teclado numerico") : QStringLiteral("teclado");
            if (abierto != esperado) {
                falla = QStringLiteral("el toque abrio \"%1\" en lugar de \"%2\"").arg(abierto, esperado);
                return;
            }
            QString queda = e->text();
            if (!celda.isEmpty()) {
                const QStringList c = celda.split(QLatin1Char(':'));
                auto* g = w->findChild<FlexGrid*>(c[0]);
                queda = g ? g->TextMatrix(c[1].toInt(), c[2].toInt()) : QStringLiteral("sin la grilla");
            }
            if (escape ? e->text() != antes : queda != escrito)
                falla = QStringLiteral("quedo \"%1\" (antes \"%2\")").arg(queda, antes);
        };
        if (nuevo.isEmpty()) {
            probar(ventana);
        } else {
            QAbstractButton* b = Boton(ventana, nuevo);
            QVERIFY2(b, qPrintable(QStringLiteral("sin el boton \"%1\"").arg(nuevo)));
            AlAbrirModal<QDialog>([&](QDialog* d) {
                probar(d);
                d->reject();
            });
            QTest::mouseClick(b, Qt::LeftButton);
            QTest::qWait(50);
        }
        // A panel asks before a change typed is dropped: dropped, as nothing is to be kept.
        AlAbrirModal<QMessageBox>([](QMessageBox* m) { TextoBoton(m, QStringLiteral("Sí")); }, 500);
        CerrarVentanas();
        QVERIFY2(falla.isEmpty(), qPrintable(falla));
    }
};

TEBRIN_TEST(TestEscapeCancela)
#include "tst_EscapeCancela.moc"
