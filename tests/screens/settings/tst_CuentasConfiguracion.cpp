// The counts of the settings panel that the program reads as whole numbers: the kitchen
// tickets ("Cuantas comandas desea imprimir?"), the invoice copies ("N° Copias Factura") and
// the five digit counts of the supply codes ("Insumos digitos"), typed into their boxes on a
// keyboard and through their keypads, and what "Aplicar" then says, stores and puts in force;
// a count stored before the panel refused it.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "DialogoModal.h"
#include "PanelPrueba.h"
#include "TeclasPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/ui/CajaTexto.h"
#include "screens/settings/ConfiguracionFacturacion.h"
#include "screens/settings/ConfiguracionInventario.h"
#include "screens/settings/DialogConfiguracion.h"

namespace {

const QStringList kImpresoras{QStringLiteral("Cocina-1"), QStringLiteral("Barra")};

// One count box of the panel: its control, the label the refusal names, its key, a value it
// takes, and the global the program reads it into.
struct CajaCuenta {
    const char* caja;
    const char* etiqueta;
    const char* clave;
    const char* bueno;
    qint16* global;
};

const QList<CajaCuenta>& cuentas()
{
    static const QList<CajaCuenta> c{
        {"txtNumcomandas", "Cuantas comandas desea imprimir?", "Numero De Comandas", "3", &gNumeroDeComandas},
        {"txrNumeroCopiasFacturas", "N° Copias Factura", "Numero Copias Facturas", "2", &gNumeroCopiasFacturas},
        // The four levels make the prefix (1 digit each in a new database), then the number.
        {"txtDigitosGrupoInv", "Grupo", "Digitos Grupo Inv", "2", &gLongitudPrefijoInv},
        {"txtDigitosSubGrupoInv", "Sub Grupo", "Digitos SubGrupo Inv", "2", &gLongitudPrefijoInv},
        {"txtDigitosCategoriaInv", "Categoria", "Digitos Categoria Inv", "2", &gLongitudPrefijoInv},
        {"txtDigitosSubCategoriaInv", "Sub Categoria", "Digitos SubCategoria Inv", "2", &gLongitudPrefijoInv},
        {"txtDigitosCodigoInv", "Codigo", "Digitos Codigo Inv", "5", &gDigitosCodigoInv},
    };
    return c;
}

const CajaCuenta* cuenta(const QString& caja)
{
    for (const CajaCuenta& c : cuentas())
        if (caja == QLatin1String(c.caja))
            return &c;
    return nullptr;
}

// The line a box of the panel is typed into (a digit count's own line).
QLineEdit* lineaDe(DialogConfiguracion* p, const QString& caja)
{
    QWidget* w = p->findChild<QWidget*>(caja);
    if (auto* v = qobject_cast<TextValidador*>(w))
        return v->TextPrincipal;
    return qobject_cast<QLineEdit*>(w);
}

bool soloCifras(const QString& t)
{
    for (const QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

}  // namespace

class TestCuentasConfiguracion : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;

    // Writes `texto` in the box as a user does: the box emptied with its keys, then the text
    // typed on a keyboard, or through the keypad a touch on the box opens (its own keys for
    // digits; a keyboard's into it for what its keys do not have).
    static bool escribir(QLineEdit* e, const QString& texto, bool porTeclado)
    {
        mostrar(e);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Backspace);
        if (porTeclado) {
            QTest::keyClicks(e, texto);
            return true;
        }
        bool abierto = false;
        AlAbrirModal<ClaveTactil>([&](ClaveTactil* d) {
            abierto = true;
            if (soloCifras(texto)) {
                TeclearEnClave(d, texto, false);
            } else {
                QTest::keyClicks(d->txtClave, texto);
                QTest::mouseClick(d->teclado->cmdSign, Qt::LeftButton);
            }
        });
        QTest::mouseClick(e, Qt::LeftButton);
        return QTest::qWaitFor([&] { return abierto && !QApplication::activeModalWidget(); });
    }

    // A touch on "Aplicar"; the texts of the messages it shows, each answered as it is up.
    // The watch ends with the touch, so that no later message is taken for one of these.
    static QStringList aplicar(DialogConfiguracion* p)
    {
        QStringList mensajes;
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, &vigia, [&mensajes] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); m && m->isVisible()) {
                mensajes << m->text();
                m->buttons().first()->click();
            }
        });
        vigia.start(10);
        QTest::mouseClick(p->ButtonAplicar->cmdGeneral, Qt::LeftButton);
        return mensajes;
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        ImpresionCruda::IniciarCaptura(kImpresoras);
        ServiciosCarga::impresorasInstaladas = [] { return ImpresionCruda::Impresoras(); };
        ServiciosCarga::impresorasArea = nullptr;
        gNombreEstablecimiento = QStringLiteral("Prueba");
        gMediosPago.clear();
        gImpresorasArea.clear();
    }

    void cleanup()
    {
        cerrarPanel();
        ImpresionCruda::TerminarCaptura();
        ServiciosCarga::impresorasInstaladas = ServiciosCarga::impresorasInstaladasSistema;
        ServiciosCarga::impresorasArea = nullptr;
        db.reset();
    }

    // Each count box takes a whole number written in digits: "Aplicar" refuses any other
    // text, and a number the setting cannot use, with the panel's refusal naming the box, and
    // then stores nothing of that apply (not the other value changed with it either) and puts
    // nothing in force. Tickets start at 1 ("0" is stored "1") and an empty box is refused
    // while tickets are printed; copies start at 0 and an empty box is stored "1"; the digits
    // of a supply code fit in the largest code (10 digits, the number at least one).
    void cuentaQueNoEsEnteroNoSeAplica_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<bool>("porTeclado");
        QTest::addColumn<QString>("guardado");  // null: refused
        QTest::addColumn<QString>("etiqueta");  // the box the refusal names
        QTest::addColumn<int>("enVigor");       // the global after the apply
        const QString rechazo;
        for (const CajaCuenta& c : cuentas()) {
            const QString caja = QString::fromLatin1(c.caja);
            const bool comandas = caja == QLatin1String("txtNumcomandas");
            const bool copias = caja == QLatin1String("txrNumeroCopiasFacturas");
            const bool codigo = caja == QLatin1String("txtDigitosCodigoInv");
            const bool nivel = !comandas && !copias && !codigo;
            // What a good value and "0" put in force: a level's digits change the prefix of 4.
            auto vigor = [&](int n) { return nivel ? 3 + n : n; };
            struct Fila {
                QString escrito;
                QString guardado;
                int enVigor;
                const char* etiqueta = nullptr;  // another box than this one
            };
            QList<Fila> filas{{"1,5", rechazo, 0}, {"12.5", rechazo, 0}, {"1.2.3", rechazo, 0}, {"-5", rechazo, 0},
                              {"", copias ? QStringLiteral("1") : rechazo, 1},
                              {"0", comandas ? QStringLiteral("1") : QStringLiteral("0"), comandas ? 1 : vigor(0)},
                              {c.bueno, c.bueno, vigor(QString::fromLatin1(c.bueno).toInt())}};
            // 10 digits in all fit; 11 do not (levels of 1, a number of 4, in a new database):
            // the refusal names the box at which the digits run past the largest code.
            if (caja == QLatin1String("txtDigitosGrupoInv"))
                filas << Fila{"3", "3", 6} << Fila{"4", rechazo, 0, "Codigo"};
            if (codigo)
                filas << Fila{"6", "6", 6} << Fila{"7", rechazo, 0};
            if (comandas)
                filas << Fila{"99999999999", rechazo, 0} << Fila{"32767", "32767", 32767};
            for (const Fila& f : filas)
                for (const bool porTeclado : {true, false}) {
                    // The keypad has no "-" key and takes none typed on a keyboard.
                    if (!porTeclado && f.escrito.contains(QLatin1Char('-')))
                        continue;
                    QTest::addRow("%s \"%s\" %s", c.caja, qPrintable(f.escrito),
                                  porTeclado ? "por teclado" : "por el teclado numerico")
                        << caja << f.escrito << porTeclado << f.guardado
                        << QString::fromUtf8(f.etiqueta ? f.etiqueta : c.etiqueta) << f.enVigor;
                }
        }
    }
    void cuentaQueNoEsEnteroNoSeAplica()
    {
        QFETCH(QString, caja);
        QFETCH(QString, escrito);
        QFETCH(bool, porTeclado);
        QFETCH(QString, guardado);
        QFETCH(QString, etiqueta);
        QFETCH(int, enVigor);
        const CajaCuenta* c = cuenta(caja);
        QVERIFY(c);
        const QString clave = QString::fromLatin1(c->clave);
        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);  // the boxes' keys, as the program gives them
        ConfiguracionFacturacion* f = facturacion(p);
        QVERIFY(f->txtNumcomandas->isEnabled());  // tickets printed on "Impresora"
        const QString turno = valor(QStringLiteral("Imprimir Turno"));
        f->chkImprimeTurno->click();  // another value of the same apply
        QLineEdit* e = lineaDe(p, caja);
        QVERIFY(e);
        QVERIFY(escribir(e, escrito, porTeclado));
        QTRY_COMPARE(e->text(), escrito);  // the box takes the keys as typed

        const QStringList antes = volcado();
        const qint64 salidas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
        *c->global = -99;
        QPointer<DialogConfiguracion> panel(p);
        const QStringList mensajes = aplicar(p);
        if (guardado.isNull()) {
            QCOMPARE(mensajes, QStringList{QStringLiteral("Debe digitar un numero valido en ") + etiqueta});
            QVERIFY(DialogConfiguracion::Abierto() && p->isVisible());
            QCOMPARE(volcado(), antes);
            QCOMPARE(valor(QStringLiteral("Imprimir Turno")), turno);
            QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), salidas);
            QCOMPARE(*c->global, qint16(-99));  // nothing reloaded
        } else {
            QCOMPARE(mensajes, QStringList());
            QTRY_VERIFY(!panel || !panel->isVisible());
            QCOMPARE(valor(clave), guardado);
            QVERIFY(valor(QStringLiteral("Imprimir Turno")) != turno);
            QCOMPARE(int(*c->global), enVigor);
        }
    }

    // A count stored before the panel refused it is shown as stored, and "Aplicar" refuses it
    // until it is corrected; corrected on its keypad, it is stored and put in force.
    void cuentaGuardadaSeMuestraYSeRechazaHastaCorregirla_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("corregido");
        QTest::addColumn<int>("enVigor");
        QTest::newRow("comandas 1,5") << "txtNumcomandas" << "1,5" << "2" << 2;
        QTest::newRow("comandas vacia") << "txtNumcomandas" << "" << "1" << 1;
        QTest::newRow("comandas -5") << "txtNumcomandas" << "-5" << "1" << 1;
        QTest::newRow("copias 12.5") << "txrNumeroCopiasFacturas" << "12.5" << "2" << 2;
        QTest::newRow("copias 1,5") << "txrNumeroCopiasFacturas" << "1,5" << "1" << 1;
        QTest::newRow("codigo 1.2.3") << "txtDigitosCodigoInv" << "1.2.3" << "4" << 4;
        QTest::newRow("grupo -5") << "txtDigitosGrupoInv" << "-5" << "1" << 4;
        QTest::newRow("grupo 12") << "txtDigitosGrupoInv" << "12" << "2" << 5;
    }
    void cuentaGuardadaSeMuestraYSeRechazaHastaCorregirla()
    {
        QFETCH(QString, caja);
        QFETCH(QString, guardado);
        QFETCH(QString, corregido);
        QFETCH(int, enVigor);
        const CajaCuenta* c = cuenta(caja);
        QVERIFY(c);
        const QString clave = QString::fromLatin1(c->clave);
        DAO_XX0100().setVariable(clave, guardado);
        DialogConfiguracion* p = abrir();
        TecladoEnPantalla::AdjuntarCajas(p);
        QLineEdit* e = lineaDe(p, caja);
        QVERIFY(e);
        QCOMPARE(e->text(), guardado);

        const QStringList antes = volcado();
        QCOMPARE(aplicar(p), QStringList{QStringLiteral("Debe digitar un numero valido en ") + QString::fromUtf8(c->etiqueta)});
        QVERIFY(DialogConfiguracion::Abierto());
        QCOMPARE(volcado(), antes);

        QVERIFY(escribir(e, corregido, false));
        QTRY_COMPARE(e->text(), corregido);
        *c->global = -99;
        QVERIFY(p->Aplicar());
        QCOMPARE(valor(clave), corregido);
        QCOMPARE(int(*c->global), enVigor);
    }

    // While tickets are shown on the screen ("Pantalla") the ticket count is disabled: an
    // empty box is stored empty, as before, and "0" as "1"; a stored text that is no count
    // is still refused. The program then reads an empty count as one ticket.
    void comandasConLaCajaApagada_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("aplicado");  // null: refused
        QTest::newRow("vacia") << "" << "";
        QTest::newRow("cero") << "0" << "1";
        QTest::newRow("dos") << "2" << "2";
        QTest::newRow("1,5") << "1,5" << QString();
    }
    void comandasConLaCajaApagada()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, aplicado);
        DAO_XX0100 dao;
        dao.setVariable(QStringLiteral("Imprimir Comanda"), QStringLiteral("Pantalla"));
        dao.setVariable(QStringLiteral("Numero De Comandas"), guardado);
        DialogConfiguracion* p = abrir();
        ConfiguracionFacturacion* f = facturacion(p);
        QVERIFY(!f->txtNumcomandas->isEnabled());
        QCOMPARE(f->txtNumcomandas->text(), guardado);
        QPointer<DialogConfiguracion> panel(p);
        gNumeroDeComandas = -99;
        const QStringList mensajes = aplicar(p);
        if (aplicado.isNull()) {
            QCOMPARE(mensajes, QStringList{QStringLiteral("Debe digitar un numero valido en Cuantas comandas desea imprimir?")});
            QCOMPARE(valor(QStringLiteral("Numero De Comandas")), guardado);
            QCOMPARE(gNumeroDeComandas, qint16(-99));
            return;
        }
        QCOMPARE(mensajes, QStringList());
        QTRY_VERIFY(!panel || !panel->isVisible());
        QCOMPARE(valor(QStringLiteral("Numero De Comandas")), aplicado);
        QCOMPARE(valor(QStringLiteral("Imprimir Comanda")), QStringLiteral("Pantalla"));
        QCOMPARE(gNumeroDeComandas, qint16(aplicado.isEmpty() ? 1 : aplicado.toInt()));
    }
};

TEBRIN_TEST(TestCuentasConfiguracion)
#include "tst_CuentasConfiguracion.moc"
