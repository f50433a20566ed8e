// The sign-in screen driven as a user drives it: the keypad by clicks, the menu buttons,
// the labels and side pictures; and the menu each access profile gets.
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "CajasModales.h"
#include "MensajesPrueba.h"
#include "TeclasPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/xcKeypadMax.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/CajaTexto.h"
#include "platform/workbook/Escritorio.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"
#include "shell/ClaveAdicional.h"
#include "shell/DespachoOpciones.h"
#include "shell/Frmmesero.h"
#include "shell/MenuUsuario.h"

namespace {

const QStringList kMenuMaestro{"Vender",       "Comprar",       "Caja",          "Bodega",
                               "Creditos",     "Reservas",      "Estadisticas",  "Contabilidad",
                               "Mi Asistencia", "Configuracion", "Salir"};

void agregarUsuario(TestDb& db, int idEmpleado, int idTercero, const QString& nombre, const QString& pin,
                    const QString& acceso, const QString& labor)
{
    db.exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, pw, acceso, labor) VALUES (?, ?, ?, ?, ?, ?)"),
            {idEmpleado, idTercero, nombre, ClavesUsuario::Cifrar(pin), acceso, labor});
}

// A profile holding exactly the named functions.
void crearPerfil(TestDb& db, const QString& perfil, const QStringList& funciones)
{
    db.exec(QStringLiteral("INSERT INTO ACCESOS (Acceso) VALUES (?)"), {perfil});
    for (const QString& f : funciones)
        db.exec(QStringLiteral("INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion) "
                               "SELECT ?, Id FROM FUNCIONES WHERE Funcion = ?"),
                {perfil, f});
}

clsUsuario usuarioConPerfil(const QString& perfil)
{
    clsUsuario u;
    u.setNombre(QStringLiteral("PRUEBA"));
    DAO_Accesos accesos;
    u.acceso()->setFunciones(accesos.getListaFunciones(perfil));
    u.acceso()->setEntidades(accesos.getListaEntidades(perfil));
    return u;
}

QStringList captions(const DiccionarioMenu& d)
{
    QStringList l;
    for (const EntradaMenu& e : d)
        l << e.caption;
    return l;
}


}  // namespace

class TestFrmmesero : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<CajasModales> m_cajas;
    QStringList m_bienvenidas;
    Frmmesero* f = nullptr;

    void teclear(const QString& teclas)
    {
        for (const QChar c : teclas) {
            QAbstractButton* tecla = nullptr;
            if (c.isDigit())
                tecla = f->xcKeypad->cmdNum[c.digitValue()];
            else if (c == QLatin1Char(','))
                tecla = f->xcKeypad->cmdDot;
            else if (c == QLatin1Char('C'))
                tecla = f->xcKeypad->cmdBack;
            else if (c == QLatin1Char('E'))
                tecla = f->xcKeypad->cmdSign;
            QVERIFY(tecla);
            QTest::mouseClick(tecla, Qt::LeftButton);
        }
    }

    QAbstractButton* botonMenu(MatrizBotones* m, const QString& caption)
    {
        for (int i = 0; i < m->NumeroElementos(); ++i)
            if (m->Caption(i) == caption)
                return m->BtnMenu2->Item(i);
        return nullptr;
    }

    void pulsar(MatrizBotones* m, const QString& caption)
    {
        QAbstractButton* b = botonMenu(m, caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    bool sinSesion() const
    {
        return gUsuario.Nombre().isEmpty() && f->Txtpw->isVisible() && f->xcKeypad->isVisible() &&
               f->imgClave->isVisible() && !f->frmBotones->isVisible() && !f->pctFotoEmpleado->isVisible();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        ClavesUsuario::ProtegerClavesGuardadas();
        FijarFechaTrabajo(QDate::currentDate());
        gNombreEstablecimiento = QStringLiteral("La Terraza");
        gTipoTerminal.clear();
        gClaveAdicional = false;
        gServidorUnoUno = gServidorUnoMuchos = false;
        gModoFuncionamiento = 0;
        gRegimen.clear();
        DespachoOpciones::Limpiar();
        m_bienvenidas.clear();
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { m_bienvenidas << texto; });
        m_cajas = std::make_unique<CajasModales>();
        f = Frmmesero::instance();
        f->resize(1366, 768);
        f->Mostrar();
        f->CerrarSesion();
        m_cajas->limpiar();
    }

    void cleanup()
    {
        if (f)
            f->CerrarSesion();
        m_cajas.reset();
        FechaTrabajo::aviso() = {};
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        DespachoOpciones::Limpiar();
        m_db.reset();
    }

    // The administrator of a new installation signs in by touch at the seventh key, sees
    // the menu of the MAESTRO profile, opens a sub-menu and signs out.
    void ingresoDelAdministrador()
    {
        QVERIFY(sinSesion());
        teclear(QStringLiteral("101047"));
        QCOMPARE(f->Txtpw->text(), QStringLiteral("101047"));
        QVERIFY(sinSesion());  // six keys look nothing up
        teclear(QStringLiteral("2"));
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("ADMINISTRADOR"));
        QVERIFY(f->frmBotones->isVisible());
        QVERIFY(!f->Txtpw->isVisible() && !f->xcKeypad->isVisible() && !f->imgClave->isVisible());
        QVERIFY(f->Txtpw->text().isEmpty());
        QVERIFY(f->pctFotoEmpleado->isVisible());
        QCOMPARE(f->lblNombreUsuario->text(), QStringLiteral("ADMINISTRADOR"));
        QCOMPARE(f->CaptionsMenu(), kMenuMaestro);
        QVERIFY(f->lblReservas->isVisible());  // the profile has the entity "Reservas"
        // Eleven entries: pictures beside the captions; the matrix is one column.
        QCOMPARE(static_cast<BotonComando*>(f->frmBotones->BtnMenu2->Item(0))->posicionImagen(), 1);
        QCOMPARE(f->frmBotones->Filas(), qint16(11));
        QVERIFY(!f->frmBotones->Picture(0).isNull());
        // The attendance was recorded, with the welcome of the day's first sign-in.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PROGRAM WHERE Nombre = 'ADMINISTRADOR'")), 1);
        QCOMPARE(m_bienvenidas.size(), 1);
        QCOMPARE(gRegimen, QStringLiteral("Comun"));

        pulsar(f->frmBotones, QStringLiteral("Configuracion"));
        QVERIFY(f->frmSubMenu->isVisible());
        QCOMPARE(f->SubMenuActual(), QStringLiteral("Configuracion"));
        QCOMPARE(f->CaptionsSubMenu(),
                 QStringList({"Usuarios", "Configuracion General", "Registro y Modificacion de Egresos",
                              "Configurar Accesos", "Mapa de Mesas", "Información proveedores",
                              "Información Clientes", "Cambio de Contraseña"}));
        QVERIFY(f->frmSubMenu->x() + f->frmSubMenu->width() <= f->frmBotones->x() + 1);

        // A group inside a group replaces the sub-menu's content.
        pulsar(f->frmBotones, QStringLiteral("Bodega"));
        QCOMPARE(f->CaptionsSubMenu(), QStringList({"Productos", "Inventarios"}));
        pulsar(f->frmSubMenu, QStringLiteral("Inventarios"));
        QCOMPARE(f->SubMenuActual(), QStringLiteral("Inventarios"));
        QVERIFY(f->CaptionsSubMenu().contains(QStringLiteral("Remisiones")));

        // A screen not built yet.
        pulsar(f->frmSubMenu, QStringLiteral("Remisiones"));
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("Opción no disponible")});
        QVERIFY(f->frmSubMenu->isVisible());

        pulsar(f->frmBotones, QStringLiteral("Salir"));
        QVERIFY(!f->frmSubMenu->isVisible());
        QVERIFY(sinSesion());
        QVERIFY(f->Txtpw->text().isEmpty());
        QVERIFY(!f->lblReservas->isVisible());
    }

    void codigosQueNoIngresan()
    {
        agregarUsuario(*m_db, 12, 0, QStringLiteral("CORTO"), QStringLiteral("3456"), QStringLiteral("MESERO"),
                       QStringLiteral("MESERO"));
        agregarUsuario(*m_db, 1, 0, QStringLiteral("UNO"), QStringLiteral("2345"), QStringLiteral("MESERO"),
                       QStringLiteral("MESERO"));
        teclear(QStringLiteral("12345"));  // one digit and a four-digit key: never looked up
        QVERIFY(sinSesion());
        teclear(QStringLiteral("C123456"));  // six characters
        QVERIFY(sinSesion());
        teclear(QStringLiteral("C1019999"));  // wrong: no message, the code stays
        QVERIFY(sinSesion());
        QCOMPARE(f->Txtpw->text(), QStringLiteral("1019999"));
        QVERIFY(m_cajas->textos.isEmpty());
        teclear(QStringLiteral(",E"));  // comma and sign change nothing
        QCOMPARE(f->Txtpw->text(), QStringLiteral("1019999"));
        teclear(QStringLiteral("C"));  // the back key clears the whole box
        QVERIFY(f->Txtpw->text().isEmpty());
    }

    void elPrimerPrefijoQueCoincideIngresa()
    {
        agregarUsuario(*m_db, 1010, 0, QStringLiteral("OTRO"), QStringLiteral("4729"), QStringLiteral("MESERO"),
                       QStringLiteral("MESERO"));
        teclear(QStringLiteral("1010472"));
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("ADMINISTRADOR"));
    }

    void laCajaDeClaveMuestraPuntosYSoloTomaDigitos()
    {
        QCOMPARE(f->Txtpw->echoMode(), QLineEdit::Password);
        f->Txtpw->setFocus();
        QTest::keyClicks(f->Txtpw, QStringLiteral("1a0-1 "));
        QCOMPARE(f->Txtpw->text(), QStringLiteral("101"));
        QGuiApplication::clipboard()->setText(QStringLiteral("0472"));
        QTest::keyClick(f->Txtpw, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(f->Txtpw, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(f->Txtpw->text(), QStringLiteral("101"));
        QVERIFY(sinSesion());
        QTest::keyClicks(f->Txtpw, QStringLiteral("0472"));  // typed on a keyboard it signs in too
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("ADMINISTRADOR"));
    }

    // The second key is asked in the keypad's masked box and typed there as a user types
    // it: on the till's keyboard (a key may hold letters, which the keys do not show) or on
    // the keypad's keys; an empty answer is the box left by Escape. An answer of more than
    // 3 characters is judged against the installation's key.
    void segundaClaveDeMaestro_data()
    {
        QTest::addColumn<bool>("activa");
        QTest::addColumn<QString>("clave");  // the installation's key; none when empty
        QTest::addColumn<bool>("teclado");   // typed on the keyboard, else on the keypad's keys
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("ingresa");
        const QString corta = QStringLiteral("La clave debe ser un valor mayor a 4 digitos");
        const QString incorrecta = QStringLiteral("La clave Incorrecta");
        QTest::newRow("apagada") << false << "98765" << true << QString() << QString() << true;
        QTest::newRow("correcta en las teclas") << true << "98765" << false << "98765" << QString() << true;
        QTest::newRow("correcta en el teclado") << true << "98765" << true << "98765" << QString() << true;
        QTest::newRow("con letras en el teclado") << true << "clave2024" << true << "clave2024" << QString() << true;
        QTest::newRow("tres caracteres") << true << "98765" << false << "987" << corta << false;
        QTest::newRow("cancelada") << true << "98765" << true << QString() << corta << false;
        QTest::newRow("cinco incorrectos") << true << "98765" << false << "12345" << incorrecta << false;
        QTest::newRow("cinco letras") << true << "98765" << true << "abcde" << incorrecta << false;
        QTest::newRow("sin configurar") << true << QString() << true << "98765"
                                        << "La clave adicional no ha sido configurada" << false;
    }
    void segundaClaveDeMaestro()
    {
        QFETCH(bool, activa);
        QFETCH(QString, clave);
        QFETCH(bool, teclado);
        QFETCH(QString, respuesta);
        QFETCH(QString, mensaje);
        QFETCH(bool, ingresa);
        agregarUsuario(*m_db, 105, 0, QStringLiteral("JEFE"), QStringLiteral("1234"), QStringLiteral("MAESTRO"),
                       QStringLiteral("MAESTRO"));
        if (!clave.isEmpty())
            ClaveAdicional::Establecer(clave);
        gClaveAdicional = activa;
        QString escrito;
        bool oculta = false;
        m_cajas->acciones.insert(QStringLiteral("ClaveTactil"), [&](QWidget* w) {
            auto* caja = static_cast<ClaveTactil*>(w);
            m_cajas->preguntas << caja->lblPregunta->text();
            oculta = caja->txtClave->echoMode() == QLineEdit::Password;
            if (respuesta.isEmpty()) {
                QTest::keyClick(caja, Qt::Key_Escape);
                return;
            }
            if (!teclado) {
                TeclearEnClave(caja, respuesta, false);
                return;
            }
            QTest::keyClicks(caja->txtClave, respuesta);
            escrito = caja->txtClave->text();
            QTest::keyClick(caja->txtClave, Qt::Key_Return);
        });
        teclear(QStringLiteral("1051234"));
        m_cajas->acciones.remove(QStringLiteral("ClaveTactil"));
        QCOMPARE(m_cajas->preguntas.size(), activa ? 1 : 0);
        if (activa) {
            QCOMPARE(m_cajas->preguntas.first(), QStringLiteral(" Ingrese el Password "));
            QVERIFY(oculta);
        }
        if (activa && teclado)
            QCOMPARE(escrito, respuesta);  // every character typed reached the box
        QCOMPARE(m_cajas->textos, mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        if (ingresa) {
            QCOMPARE(gUsuario.Nombre(), QStringLiteral("JEFE"));
            QVERIFY(f->frmBotones->isVisible());
        } else {
            QVERIFY(sinSesion());
            QVERIFY(f->Txtpw->text().isEmpty());
            QCOMPARE(m_cajas->titulos, QStringList{QStringLiteral("Error")});
        }
    }

    void laSegundaClaveSeGuardaCifrada()
    {
        ClaveAdicional::Establecer(QStringLiteral("98765"));
        const QString guardada =
            gConexion->Query(QStringLiteral("SELECT Descripcion FROM XX0100 WHERE Nombre = ?"), {ClaveAdicional::kSetting})
                .Fields(0)
                .Value()
                .toString();
        QVERIFY(ClavesUsuario::EsCifrada(guardada));
        QVERIFY(!guardada.contains(QStringLiteral("98765")));
        // A key an installer wrote in the clear is hashed at start-up.
        m_db->exec(QStringLiteral("UPDATE XX0100 SET Descripcion = '55555' WHERE Nombre = ?"), {ClaveAdicional::kSetting});
        QVERIFY(ClaveAdicional::ProtegerClaveGuardada());
        QVERIFY(!ClaveAdicional::ProtegerClaveGuardada());
        QVERIFY(ClaveAdicional::Verificar(QStringLiteral("55555")) == ClaveAdicional::Resultado::Correcta);
    }

    void regimenDelCajero()
    {
        agregarUsuario(*m_db, 106, 0, QStringLiteral("CAJERO"), QStringLiteral("1111"), QStringLiteral("CAJERO"),
                       QStringLiteral("CAJERO"));
        teclear(QStringLiteral("1061111"));
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("CAJERO"));
        QCOMPARE(gRegimen, QStringLiteral("Simplificado"));
    }

    // A profile without functions: "Mi Asistencia", "Configuracion" (only the key change)
    // and "Salir"; pictures above the captions with seven entries or fewer.
    void perfilSinFunciones()
    {
        agregarUsuario(*m_db, 107, 0, QStringLiteral("NADIE"), QStringLiteral("2222"), QStringLiteral("NEGADO"),
                       QStringLiteral("MESERO"));
        teclear(QStringLiteral("1072222"));
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("NADIE"));
        QCOMPARE(f->CaptionsMenu(), QStringList({"Mi Asistencia", "Configuracion", "Salir"}));
        QCOMPARE(static_cast<BotonComando*>(f->frmBotones->BtnMenu2->Item(0))->posicionImagen(), 7);
        QVERIFY(!f->lblReservas->isVisible());
        pulsar(f->frmBotones, QStringLiteral("Configuracion"));
        QCOMPARE(f->CaptionsSubMenu(), QStringList{QStringLiteral("Cambio de Contraseña")});
        pulsar(f->frmSubMenu, QStringLiteral("Cambio de Contraseña"));
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("Opción no disponible")});
        // Captions the profile does not offer are not performed, whoever asks.
        bool abierto = false;
        DespachoOpciones::Registrar(QStringLiteral("Configuracion General"), [&] { abierto = true; });
        f->EntrarOpcion(QStringLiteral("Configuracion General"));
        QVERIFY(!abierto);
        pulsar(f->frmBotones, QStringLiteral("Salir"));
        QVERIFY(sinSesion());
    }

    void elDespachadorAbreLaPantallaDeCadaOpcion()
    {
        QStringList abiertas;
        for (const QString& c : MenuUsuario::Pantallas())
            DespachoOpciones::Registrar(c, [&abiertas, c] { abiertas << c; });
        teclear(QStringLiteral("1010472"));
        pulsar(f->frmBotones, QStringLiteral("Comprar"));
        pulsar(f->frmBotones, QStringLiteral("Caja"));
        pulsar(f->frmSubMenu, QStringLiteral("Traslado de Efectivo"));
        pulsar(f->frmBotones, QStringLiteral("Estadisticas"));
        pulsar(f->frmSubMenu, QStringLiteral("Asistencia"));  // opens nothing
        pulsar(f->frmSubMenu, QStringLiteral("Estadistica de Ventas"));
        pulsar(f->frmSubMenu, QStringLiteral("Relacion para exportación"));
        QCOMPARE(abiertas, QStringList({"Comprar", "Traslado de Efectivo", "Relacion para exportación"}));
        QVERIFY(m_cajas->textos.isEmpty());
        // The date label is refreshed from the database at every option; a date moved on
        // since the last reading (another station's close) is told once.
        QStringList avisos;
        FechaTrabajo::aviso() = [&avisos](const QString& m) { avisos << m; };
        const QDate antes = gFechaTrabajo;
        m_db->exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"),
                   {QDate(2031, 5, 6)});
        pulsar(f->frmBotones, QStringLiteral("Comprar"));
        QCOMPARE(f->lblFechaSistem->text(), QStringLiteral("06/05/2031"));
        QCOMPARE(avisos, QStringList{FechaTrabajo::MensajeCambio(antes, QDate(2031, 5, 6))});
        pulsar(f->frmBotones, QStringLiteral("Comprar"));
        QCOMPARE(avisos.size(), 1);
        QCOMPARE(abiertas.count(QStringLiteral("Comprar")), 3);
    }

    void venderSinProductos()
    {
        bool abierto = false;
        DespachoOpciones::Registrar(QStringLiteral("Vender"), [&] { abierto = true; });
        int productos = 0;
        DespachoOpciones::cantidadProductosRegistrados = [&] { return productos; };
        teclear(QStringLiteral("1010472"));
        pulsar(f->frmBotones, QStringLiteral("Vender"));
        QVERIFY(!abierto);
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("No hay productos registrados")});
        QCOMPARE(m_cajas->titulos, QStringList{QStringLiteral("La Terraza")});
        productos = 3;
        pulsar(f->frmBotones, QStringLiteral("Vender"));
        QVERIFY(abierto);
    }

    void registrarSaldoTrasLaPrimeraVenta()
    {
        // Without the later right: offered before the first sale only, and refused when a
        // sale happened since sign-in.
        crearPerfil(*m_db, QStringLiteral("CONTEO"), {QStringLiteral("Registrar Saldo Insumos")});
        agregarUsuario(*m_db, 108, 0, QStringLiteral("CONTADOR"), QStringLiteral("3333"), QStringLiteral("CONTEO"),
                       QStringLiteral("BODEGA"));
        bool abierto = false;
        DespachoOpciones::Registrar(QStringLiteral("Registrar Saldo"), [&] { abierto = true; });
        double ventas = 0;
        DespachoOpciones::totalVentasDia = [&] { return ventas; };
        teclear(QStringLiteral("1083333"));
        pulsar(f->frmBotones, QStringLiteral("Bodega"));
        pulsar(f->frmSubMenu, QStringLiteral("Inventarios"));
        QCOMPARE(f->CaptionsSubMenu(), QStringList{QStringLiteral("Registrar Saldo")});
        ventas = 15000;
        pulsar(f->frmSubMenu, QStringLiteral("Registrar Saldo"));
        QVERIFY(!abierto);
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("Funcion no Habilidata")});
        pulsar(f->frmBotones, QStringLiteral("Salir"));
        teclear(QStringLiteral("1083333"));
        pulsar(f->frmBotones, QStringLiteral("Bodega"));
        pulsar(f->frmSubMenu, QStringLiteral("Inventarios"));
        QVERIFY(f->CaptionsSubMenu().isEmpty());
    }

    void estacionTerminal()
    {
        gTipoTerminal = QStringLiteral("TERMINAL");
        int pedidos = 0;
        teclear(QStringLiteral("1010472"));  // no order screen yet
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("Opción no disponible")});
        QVERIFY(sinSesion());
        DespachoOpciones::Registrar(DespachoOpciones::kPedidoTerminal, [&] { ++pedidos; });
        teclear(QStringLiteral("1010472"));
        QCOMPARE(pedidos, 1);
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("ADMINISTRADOR"));
        // Nothing else: no menu, no photo, no attendance; the code stays until the session ends.
        QVERIFY(!f->frmBotones->isVisible());
        QVERIFY(!f->pctFotoEmpleado->isVisible());
        QCOMPARE(f->Txtpw->text(), QStringLiteral("1010472"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PROGRAM")), 0);
        f->CerrarSesion();  // what the order screen does when it closes
        QVERIFY(sinSesion());
        QVERIFY(f->Txtpw->text().isEmpty());
    }

    void avisosDeFecha_data()
    {
        QTest::addColumn<QDate>("fechaTrabajo");
        QTest::addColumn<bool>("sincronizada");
        QTest::addColumn<QStringList>("avisos");
        const QDate hoy = QDate::currentDate();
        const QString distinta = QStringLiteral("La fecha de trabajo no coincide con la del PC Ajuste! ");
        QTest::newRow("igual") << hoy << false << QStringList();
        QTest::newRow("un dia atras") << hoy.addDays(-1)
                                      << false
                                      << (hoy.addDays(-1).year() == hoy.year()
                                              ? QStringList{distinta}
                                              : QStringList{distinta, QStringLiteral("Corrija la fecha y hora")});
        QTest::newRow("con sincronizacion") << hoy.addDays(-1) << true
                                            << (hoy.addDays(-1).year() == hoy.year()
                                                    ? QStringList()
                                                    : QStringList{QStringLiteral("Corrija la fecha y hora")});
        QTest::newRow("otro anio") << hoy.addYears(-1) << false
                                   << QStringList{distinta, QStringLiteral("Corrija la fecha y hora")};
    }
    void avisosDeFecha()
    {
        QFETCH(QDate, fechaTrabajo);
        QFETCH(bool, sincronizada);
        QFETCH(QStringList, avisos);
        FijarFechaTrabajo(fechaTrabajo);
        gServidorUnoUno = sincronizada;
        f->Fechando();
        QCOMPARE(m_cajas->textos, avisos);
        for (const QString& t : m_cajas->titulos)
            QCOMPARE(t, QStringLiteral("La Terraza"));
        // The same warnings come after a sign-in.
        m_cajas->limpiar();
        teclear(QStringLiteral("1010472"));
        QCOMPARE(m_cajas->textos, avisos);
    }

    void etiquetasEImagenes()
    {
        QVERIFY(!f->mvwFechaSistema->isVisible());
        QTest::mouseClick(f->lblFechaSistem, Qt::LeftButton);
        QVERIFY(f->mvwFechaSistema->isVisible());
        QCOMPARE(f->mvwFechaSistema->selectedDate(), gFechaTrabajo);
        QCOMPARE(f->mvwFechaSistema->y() + f->mvwFechaSistema->height(), f->pctFooter->y());

        gDireccionTeamViewer.clear();
        QTest::mouseClick(f->Img[2], Qt::LeftButton);
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("La ubicación del archivo no ha sido configurada")});

        QStringList abiertos;
        const auto anterior = Escritorio::EstablecerAbridor([&](const QString& r) { abiertos << r; return true; });
        QTest::mouseClick(f->Img[3], Qt::LeftButton);  // no manual: nothing
        QVERIFY(abiertos.isEmpty());
        QFile manual(m_db->carpeta() + QStringLiteral("/MANUAL.pdf"));
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.close();
        QTest::mouseClick(f->Img[3], Qt::LeftButton);
        QCOMPARE(abiertos, QStringList{manual.fileName()});
        Escritorio::EstablecerAbridor(anterior);

        bool red = false;
        DespachoOpciones::Registrar(DespachoOpciones::kRedTablet, [&] { red = true; });
        QTest::mouseClick(f->Img[0], Qt::LeftButton);
        QVERIFY(red);

        m_cajas->limpiar();
        teclear(QStringLiteral("1010472"));
        DespachoOpciones::detalleReservasHoy = [] { return QStringLiteral("Las Reservas para hoy son :"); };
        QTest::mouseClick(f->lblReservas, Qt::LeftButton);
        QCOMPARE(m_cajas->textos, QStringList{QStringLiteral("Las Reservas para hoy son :")});
    }

    // Another station closed the day: the first read of the business date after it tells
    // the user, and the sign-in screen shows the new date from then on.
    void fechaDeOtraEstacion()
    {
        const QDate hoy = gFechaTrabajo;
        QStringList avisos;
        FechaTrabajo::aviso() = [&avisos](const QString& m) { avisos << m; };
        for (const char* tabla : {"COMANDAS", "COMANCYG"})
            gConexion->connection().execute(
                QStringLiteral("UPDATE %1 SET Fecha = ? WHERE NombreProducto = 'Registro de Control'")
                    .arg(QLatin1String(tabla)),
                {hoy.addDays(1)});
        QCOMPARE(FechaTrabajo::Leer(), hoy.addDays(1));
        FechaTrabajo::aviso() = {};
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos[0].startsWith(QStringLiteral("La fecha de trabajo cambió: ")));
        QCOMPARE(f->lblFechaSistem->text(), hoy.addDays(1).toString(vb::ShortDateFormat()));
    }

    // The menu as each profile builds it, without the screen.
    void menuPorPerfil()
    {
        // Operating mode 3: stylist performance in place of waiter performance.
        crearPerfil(*m_db, QStringLiteral("ESTILISTA"), {QStringLiteral("Rendimiento Mesero")});
        const clsUsuario estilista = usuarioConPerfil(QStringLiteral("ESTILISTA"));
        QCOMPARE(captions(MenuUsuario::Construir(estilista, 3, {}).SubMenus.value(QStringLiteral("Estadistica de Ventas"))),
                 QStringList{QStringLiteral("Rendimiento Estilista")});
        QCOMPARE(captions(MenuUsuario::Construir(estilista, 0, {}).SubMenus.value(QStringLiteral("Estadistica de Ventas"))),
                 QStringList{QStringLiteral("Rendimiento Mesero")});

        // Entity "Saldos" alone offers the stock statistics group, which stays empty.
        crearPerfil(*m_db, QStringLiteral("SALDOS"),
                    {QStringLiteral("Consultar Saldo Insumos"), QStringLiteral("Resumen de Ventas")});
        m_db->exec(QStringLiteral("DELETE FROM [Acceso-Funcion] WHERE Acceso = 'SALDOS' AND IdFuncion = "
                                  "(SELECT Id FROM FUNCIONES WHERE Funcion = 'Consultar Saldo Insumos')"));
        m_db->exec(QStringLiteral("INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion) SELECT 'SALDOS', Id FROM "
                                  "FUNCIONES WHERE Funcion = 'Consultar Costos'"));
        const MenuUsuario saldos = MenuUsuario::Construir(usuarioConPerfil(QStringLiteral("SALDOS")), 0, {});
        QVERIFY(captions(saldos.SubMenus.value(QStringLiteral("Estadisticas"))).contains("Estadistica de Inventarios"));
        QCOMPARE(captions(saldos.SubMenus.value(QStringLiteral("Estadistica de Inventarios"))),
                 QStringList{QStringLiteral("Consultar Costos")});

        // "Lista de Creditos" for everybody who sees the group; the rest with the right.
        crearPerfil(*m_db, QStringLiteral("CREDITOS"), {QStringLiteral("Registrar Cuentas por Pagar")});
        QCOMPARE(captions(MenuUsuario::Construir(usuarioConPerfil(QStringLiteral("CREDITOS")), 0, {})
                              .SubMenus.value(QStringLiteral("Creditos"))),
                 QStringList{QStringLiteral("Lista de Creditos")});

        // A group can be offered with nothing in it: "Caja" for expenses only.
        crearPerfil(*m_db, QStringLiteral("EGRESOS"), {QStringLiteral("Registrar Egresos")});
        const MenuUsuario egresos = MenuUsuario::Construir(usuarioConPerfil(QStringLiteral("EGRESOS")), 0, {});
        QVERIFY(captions(egresos.OpcionesMenu).contains(QStringLiteral("Caja")));
        QVERIFY(egresos.SubMenus.value(QStringLiteral("Caja")).isEmpty());
        QCOMPARE(captions(egresos.SubMenus.value(QStringLiteral("Configuracion"))),
                 QStringList({"Registro y Modificacion de Egresos", "Cambio de Contraseña"}));

        // The stock count before and after the first sale, and with the later right.
        crearPerfil(*m_db, QStringLiteral("CONTEO2"),
                    {QStringLiteral("Registrar Saldo Insumos"), QStringLiteral("Registrar Remisiones")});
        const clsUsuario conteo = usuarioConPerfil(QStringLiteral("CONTEO2"));
        const auto inventarios = [&](std::function<double()> ventas) {
            return captions(MenuUsuario::Construir(conteo, 0, ventas).SubMenus.value(QStringLiteral("Inventarios")));
        };
        QCOMPARE(inventarios([] { return 0.0; }), QStringList({"Registrar Saldo", "Remisiones"}));
        QCOMPARE(inventarios([] { return 100.0; }), QStringList{QStringLiteral("Remisiones")});
        QCOMPARE(inventarios({}), QStringList{QStringLiteral("Remisiones")});
        const clsUsuario maestro = usuarioConPerfil(QStringLiteral("MAESTRO"));
        QCOMPARE(captions(MenuUsuario::Construir(maestro, 0, [] { return 100.0; }).SubMenus.value("Inventarios")),
                 QStringList({"Registrar Saldo", "Remisiones", "Trasladar Productos", "Registrar Produccion"}));
        QCOMPARE(captions(MenuUsuario::Construir(maestro, 0, {}).OpcionesMenu), kMenuMaestro);
        // The pictures of the main menu.
        QList<qint16> imagenes;
        for (const EntradaMenu& e : MenuUsuario::Construir(maestro, 0, {}).OpcionesMenu)
            imagenes << e.imagen;
        QCOMPARE(imagenes, QList<qint16>({20, 6, 4, 23, 7, 11, 10, 24, 21, 8, 22}));
    }
};

TEBRIN_TEST(TestFrmmesero)
#include "tst_Frmmesero.moc"
