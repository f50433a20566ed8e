// "Descuentos" > "Hora Fefiz": the hours "Desde las" and "Hasta las" typed into their boxes
// and through their keypads, what "Aplicar" stores of them or refuses, how a stored hour
// loads, and the happy-hour discount the stored window then gives on a table.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>

#include "FilasComandas.h"
#include "PanelPrueba.h"
#include "TeclasPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/ui/CajaTexto.h"
#include "screens/settings/ConfiguracionDescuentos.h"

namespace {

const QString kMesa = QStringLiteral("8");
const QString kRefusalDesde = QStringLiteral("Debe digitar un numero valido en Desde las");
const QString kRefusalHasta = QStringLiteral("Debe digitar un numero valido en Hasta las");

// Every message box shown while the list lives, answered with its first button; the texts
// in the order shown.
std::shared_ptr<QStringList> contestarMensajes()
{
    auto textos = std::make_shared<QStringList>();
    auto* reloj = new QTimer(qApp);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, vivo = std::weak_ptr<QStringList>(textos)] {
        const auto lista = vivo.lock();
        if (!lista) {
            reloj->stop();
            reloj->deleteLater();
            return;
        }
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (caja && caja->isVisible()) {
            *lista << caja->text();
            caja->buttons().first()->click();
        }
    });
    reloj->start(10);
    return textos;
}

// The happy-hour discount of the test table with the window in force.
double descuentoDeLaMesa()
{
    return DAO_Comandas().getDescuentoHoraFeliz(kMesa);
}

}  // namespace

class TestHorasHoraFeliz : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;

    // The hour box typed anew as a user does: its text deleted key by key, then `texto` on
    // the keyboard, or `texto` on the box's keypad (what the keypad gives replaces the box's
    // text; it gives nothing for no key).
    void escribirHora(ui::CajaTexto* caja, const QString& texto, bool teclado)
    {
        if (!teclado) {
            caja->setFocus();
            QTest::keyClick(caja, Qt::Key_End);
            for (qsizetype i = caja->text().size(); i > 0; --i)
                QTest::keyClick(caja, Qt::Key_Backspace);
            QTest::keyClicks(caja, texto);
        } else {
            bool tecleado = false;
            AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
                TeclearEnClave(d, texto, false);
                tecleado = true;
            });
            QTest::mouseClick(caja, Qt::LeftButton);
            QTRY_VERIFY(tecleado);
            QTRY_VERIFY(!QApplication::activeModalWidget() ||
                        qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        }
        QTRY_COMPARE(caja->text(), texto);
    }

    // The panel opened on the happy hour's tab, with its boxes' keypads.
    ConfiguracionDescuentos* abrirHoraFeliz()
    {
        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);
        auto* d = grupo<ConfiguracionDescuentos>(p);
        mostrar(d->TxtDesde);
        return d;
    }

private slots:
    void init()
    {
        gFechaTrabajo = QDate(2026, 12, 12);
        db = std::make_unique<TestDb>();
        ImpresionCruda::IniciarCaptura({QStringLiteral("Caja")});
        gNombreEstablecimiento = QStringLiteral("Prueba");
        // 10 % on a table with lines at 15:00 (10.000), 23:00 (6.000), 02:30 (4.000) and
        // 09:00 (8.000) of a category the happy hour covers; the window 15 to 23 in force.
        InsertarFila(*db, QStringLiteral("PRODUCTOS"), {{QStringLiteral("CodigoAB"), QStringLiteral("10")},
                                                        {QStringLiteral("NombreProducto"), QStringLiteral("Coctel")},
                                                        {QStringLiteral("Categoria"), QStringLiteral("BAR")}});
        for (const auto& [hora, valor] : {std::pair{"15:00:00", 10000.0}, std::pair{"23:00:00", 6000.0},
                                          std::pair{"02:30:00", 4000.0}, std::pair{"09:00:00", 8000.0}})
            Linea(*db, kMesa, valor, {{QStringLiteral("CodigoAB"), QStringLiteral("10")},
                                      {QStringLiteral("Hora"), QString::fromLatin1(hora)}});
        DAO_XX0100 dao;
        dao.setVariable(QStringLiteral("HFC BAR"), QStringLiteral("Aplica"));
        dao.setVariable(QStringLiteral("Hora Feliz Descuento"), QStringLiteral("10"));
        dao.setVariable(QStringLiteral("Hora Feliz Rango"), QStringLiteral("15:00:00**23:00:00"));
        dao.CargarHoraFeliz();
    }

    void cleanup()
    {
        cerrarPanel();
        ImpresionCruda::TerminarCaptura();
        db.reset();
        gHoraFelizDesde = gHoraFelizHasta = QStringLiteral("00:00:00");
        gHoraFelizDescuento = 0;
        gFechaTrabajo = QDate();
    }

    // Each hour typed into its box, or on its keypad: "Aplicar" stores it with two digits
    // and the table is discounted by the window's hours (one that crosses midnight too), or
    // refuses an empty hour, one above 23, with the box's label, storing nothing.
    void horasEscritasAlAplicar_data()
    {
        QTest::addColumn<bool>("teclado");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("guardado");  // "" when refused
        QTest::addColumn<QString>("rechazo");
        QTest::addColumn<double>("descuento");
        struct Caso {
            const char* nombre;
            const char* desde;
            const char* hasta;
            const char* guardado;
            QString rechazo;
            double descuento;
            bool porTeclado;  // an empty box cannot be typed on the keypad
        };
        const Caso casos[] = {
            {"15 a 23", "15", "23", "15:00:00**23:00:00", {}, 1600, true},
            {"5 a 23", "5", "23", "05:00:00**23:00:00", {}, 2400, true},
            {"3 a 23", "3", "23", "03:00:00**23:00:00", {}, 2400, true},
            {"15 a 3, cruza medianoche", "15", "3", "15:00:00**03:00:00", {}, 2000, true},
            {"0 a 9", "0", "9", "00:00:00**09:00:00", {}, 1200, true},
            {"desde vacia", "", "23", "", kRefusalDesde, 1600, false},
            {"hasta vacia", "5", "", "", kRefusalHasta, 1600, false},
            {"99999999999", "99999999999", "23", "", kRefusalDesde, 1600, true},
            {"24", "5", "24", "", kRefusalHasta, 1600, true},
        };
        for (const bool teclado : {false, true})
            for (const Caso& c : casos)
                if (!teclado || c.porTeclado)
                    QTest::addRow("%s, %s", teclado ? "teclado" : "caja", c.nombre)
                        << teclado << QString::fromLatin1(c.desde) << QString::fromLatin1(c.hasta)
                        << QString::fromLatin1(c.guardado) << c.rechazo << c.descuento;
    }
    void horasEscritasAlAplicar()
    {
        QFETCH(bool, teclado);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, guardado);
        QFETCH(QString, rechazo);
        QFETCH(double, descuento);
        QCOMPARE(descuentoDeLaMesa(), 1600.0);

        ConfiguracionDescuentos* d = abrirHoraFeliz();
        QCOMPARE(d->TxtDesde->text(), QStringLiteral("15"));
        QCOMPARE(d->TxtHasta->text(), QStringLiteral("23"));
        auto mensajes = contestarMensajes();
        escribirHora(d->TxtDesde, desde, teclado);
        escribirHora(d->TxtHasta, hasta, teclado);

        DialogConfiguracion* p = DialogConfiguracion::instance();
        const QStringList antes = volcado();
        QTest::mouseClick(p->ButtonAplicar->cmdGeneral, Qt::LeftButton);
        if (rechazo.isEmpty()) {
            QTRY_VERIFY(!DialogConfiguracion::Abierto());
            QVERIFY2(!mensajes->join(QLatin1Char('|')).contains(QStringLiteral("Debe digitar")),
                     qPrintable(mensajes->join(QLatin1Char('|'))));
            QCOMPARE(valor(QStringLiteral("Hora Feliz Rango")), guardado);
        } else {
            QTRY_VERIFY(mensajes->contains(rechazo));
            QVERIFY(DialogConfiguracion::Abierto() && p->isVisible());
            QCOMPARE(volcado(), antes);
        }
        // The window in force after "Aplicar" (the one before, when refused).
        QCOMPARE(descuentoDeLaMesa(), descuento);
    }

    // A one-digit hour an older panel stored loads as its two digits, on opening and at
    // "Habilitar Hora Feliz" (which reads the stored rows again), and "Aplicar" stores it so.
    void horaGuardadaDeUnaCifraSeMuestraConDos()
    {
        DAO_XX0100().setVariable(QStringLiteral("Hora Feliz Rango"), QStringLiteral("5:00:00**9:00:00"));
        ConfiguracionDescuentos* d = abrirHoraFeliz();
        QCOMPARE(d->TxtDesde->text(), QStringLiteral("05"));
        QCOMPARE(d->TxtHasta->text(), QStringLiteral("09"));

        // "5:" shown by an older panel and applied again: "5::00:00".
        DAO_XX0100().setVariable(QStringLiteral("Hora Feliz Rango"), QStringLiteral("5::00:00**23:00:00"));
        QCOMPARE(d->chkHoraFeliz->text(), ConfiguracionDescuentos::kHabilitar);
        QTest::mouseClick(d->chkHoraFeliz, Qt::LeftButton);
        QCOMPARE(d->chkHoraFeliz->text(), ConfiguracionDescuentos::kDeshabilitar);
        QCOMPARE(d->TxtDesde->text(), QStringLiteral("05"));
        QCOMPARE(d->TxtHasta->text(), QStringLiteral("23"));

        QVERIFY(DialogConfiguracion::instance()->Aplicar());
        QCOMPARE(valor(QStringLiteral("Hora Feliz Rango")), QStringLiteral("05:00:00**23:00:00"));
        QCOMPARE(descuentoDeLaMesa(), 2400.0);
    }

    // A stored hour the panel refuses is shown as stored and refused until corrected: then
    // the corrected window is stored and in force.
    void horaGuardadaNoValidaSeCorrige()
    {
        DAO_XX0100().setVariable(QStringLiteral("Hora Feliz Rango"), QStringLiteral("99999999999:00:00**23:00:00"));
        DAO_XX0100().CargarHoraFeliz();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no tiene horas de 00 a 23")));
        QCOMPARE(descuentoDeLaMesa(), 0.0);

        ConfiguracionDescuentos* d = abrirHoraFeliz();
        QCOMPARE(d->TxtDesde->text(), QStringLiteral("99999999999"));
        QCOMPARE(d->TxtHasta->text(), QStringLiteral("23"));
        DialogConfiguracion* p = DialogConfiguracion::instance();
        auto mensaje = capturarMensaje();
        QTest::mouseClick(p->ButtonAplicar->cmdGeneral, Qt::LeftButton);
        QTRY_COMPARE(*mensaje, kRefusalDesde);
        QCOMPARE(valor(QStringLiteral("Hora Feliz Rango")), QStringLiteral("99999999999:00:00**23:00:00"));

        escribirHora(d->TxtDesde, QStringLiteral("9"), true);
        QTest::mouseClick(p->ButtonAplicar->cmdGeneral, Qt::LeftButton);
        QTRY_VERIFY(!DialogConfiguracion::Abierto());
        QCOMPARE(valor(QStringLiteral("Hora Feliz Rango")), QStringLiteral("09:00:00**23:00:00"));
        QCOMPARE(descuentoDeLaMesa(), 2400.0);
    }
};

TEBRIN_TEST(TestHorasHoraFeliz)
#include "tst_HorasHoraFeliz.moc"
