// "Vender" when the products cannot be counted: the count's own box says why (on a lost
// server, in the program's sentence for it), the menu claims nothing about a catalogue it
// could not read and opens nothing, the business date stays as it was, and once the server
// is back the menu answers from the data again.

#include <QTest>
#include <memory>

#include "CajasModales.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "app/TablaOpciones.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/Sesion.h"
#include "widgets/controls/BotonComando.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "shell/DespachoOpciones.h"
#include "shell/Frmmesero.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/xcKeypadMax.h"

namespace {

const QString kTituloCuenta = QStringLiteral("Error dao_productos cantidad Productos Registrados");
const QString kPerdida = QStringLiteral("Se perdió la conexión con el servidor de base de datos");
const QString kSinProductos = QStringLiteral("No hay productos registrados");

// The warnings the program logs while a test runs.
QStringList* g_avisos = nullptr;
QtMessageHandler g_anterior = nullptr;

void Recoger(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtWarningMsg && g_avisos) g_avisos->append(texto);
    if (g_anterior) g_anterior(tipo, contexto, texto);
}

}  // namespace

class TestVenderSinServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<CajasModales> m_cajas;
    QStringList m_mensajes;  // the platform's boxes: "titulo|texto"
    QStringList m_avisos;
    bool m_abierto = false;
    Frmmesero* f = nullptr;

    void pulsarVender()
    {
        MatrizBotones* m = f->frmBotones;
        for (int i = 0; i < m->NumeroElementos(); ++i)
            if (m->Caption(i) == QLatin1String("Vender")) {
                QTest::mouseClick(m->ArregloModo().Item(i), Qt::LeftButton);
                return;
            }
        QFAIL("sin botón Vender");
    }

private slots:
    void initTestCase() { RegistrarOpcionesMenu(); }
    void cleanupTestCase() { DespachoOpciones::Limpiar(); }

    void init()
    {
        m_db = std::make_unique<TestDb>();
        ClavesUsuario::ProtegerClavesGuardadas();
        FijarFechaTrabajo(QDate(2031, 5, 6));
        gNombreEstablecimiento = QStringLiteral("La Terraza");
        gTipoTerminal.clear();
        gClaveAdicional = false;
        m_abierto = false;
        DespachoOpciones::Registrar(QStringLiteral("Vender"), [this] { m_abierto = true; });
        m_cajas = std::make_unique<CajasModales>();
        f = Frmmesero::instance();
        f->resize(1366, 768);
        f->Mostrar();
        f->CerrarSesion();
        for (const QChar c : QStringLiteral("1010472"))
            QTest::mouseClick(f->xcKeypad->cmdNum[c.digitValue()], Qt::LeftButton);
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("ADMINISTRADOR"));
        m_cajas->limpiar();
        m_mensajes.clear();
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString& titulo) {
            m_mensajes << titulo + QLatin1Char('|') + texto;
        });
        m_avisos.clear();
        g_avisos = &m_avisos;
        g_anterior = qInstallMessageHandler(Recoger);
    }

    void cleanup()
    {
        qInstallMessageHandler(g_anterior);
        g_avisos = nullptr;
        if (TestDb::EnServidor()) TestDb::ServidorDisponible(m_db->ruta(), true);
        f->CerrarSesion();
        m_cajas.reset();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        m_db.reset();
    }

    // The count fails on either engine (its table cannot be read): its box, and nothing else.
    void cuentaIlegible()
    {
        m_db->exec(QStringLiteral("ALTER TABLE PRODUCTOS RENAME TO PRODUCTOS_APARTE"));
        pulsarVender();
        QCOMPARE(m_mensajes.size(), 1);
        QVERIFY2(m_mensajes.first().startsWith(kTituloCuenta + QLatin1Char('|')), qPrintable(m_mensajes.first()));
        QVERIFY2(m_cajas->textos.isEmpty(), qPrintable(m_cajas->textos.join(QLatin1Char('\n'))));
        QVERIFY(!m_abierto);
    }

    // The station's server goes down, then comes back.
    void servidorCaidoYDeVuelta()
    {
        if (!TestDb::EnServidor()) QSKIP("solo con el servidor de pruebas (TEBRIN_MOTOR=pg)");
        TestDb::ServidorDisponible(m_db->ruta(), false);
        pulsarVender();
        QCOMPARE(m_mensajes.size(), 1);
        QVERIFY2(m_mensajes.first().startsWith(kTituloCuenta + QLatin1Char('|') + kPerdida), qPrintable(m_mensajes.first()));
        QVERIFY2(m_cajas->textos.isEmpty(), qPrintable(m_cajas->textos.join(QLatin1Char('\n'))));
        QVERIFY(!m_abierto);
        // The date refresh could not read the server: the log says so, and the date stays.
        QVERIFY2(m_avisos.filter(QStringLiteral("no tiene la tabla")).isEmpty(), qPrintable(m_avisos.join(QLatin1Char('\n'))));
        QCOMPARE(m_avisos.filter(QStringLiteral("Fecha de trabajo: no se pudo leer el servidor de base de datos")).size(), 1);
        QCOMPARE(gFechaTrabajo, QDate(2031, 5, 6));
        QCOMPARE(f->lblFechaSistem->text(), QStringLiteral("06/05/2031"));

        // Back: the catalogue is read again, and it is empty indeed.
        TestDb::ServidorDisponible(m_db->ruta(), true);
        m_mensajes.clear();
        pulsarVender();
        QVERIFY2(m_mensajes.isEmpty(), qPrintable(m_mensajes.join(QLatin1Char('\n'))));
        QCOMPARE(m_cajas->textos, QStringList{kSinProductos});
        QVERIFY(!m_abierto);
        QCOMPARE(gFechaTrabajo, QDate(2031, 5, 6));
    }
};

TEBRIN_TEST(TestVenderSinServidor)
#include "tst_VenderSinServidor.moc"
