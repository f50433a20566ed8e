// Rights of a profile: the catalogue of functions, the profiles' rows, the user's rights
// tests and the switches of the optional areas.
#include <QtTest>
#include <memory>

#include "TestDb.h"
#include "MensajesPrueba.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"

namespace {

// A small catalogue of its own: entity X with A, B, C; entity Y with D; entity Z with E
// (inactive); entity W with F, granted to nobody.
void catalogoDePrueba(TestDb& db)
{
    // Both tables are emptied first, so the counts and key lists expected below depend on these
    // few rows and not on what the test database starts with.
    db.exec(QStringLiteral("DELETE FROM [Acceso-Funcion]"));
    db.exec(QStringLiteral("DELETE FROM FUNCIONES"));
    // The ids run against the sort order: by id the active functions would come C, A, D, B, F,
    // while listaFuncionesPorEntidadYNombre expects F, A, B, C, D, which is entity first and then
    // name.
    db.exec(
        QStringLiteral("INSERT INTO FUNCIONES (Id, Entidad, Funcion, Activa) VALUES "
                       "(1, 'X', 'C', 1), (2, 'X', 'A', 1), (3, 'Y', 'D', 1), (4, 'X', 'B', 1), "
                       "(5, 'Z', 'E', 0), (6, 'W', 'F', 1)"));
    // No column list, so the values go in table order: profile, function id. P1 holds C, A and the
    // inactive E; P2 holds D; P3 holds nothing but the inactive E.
    db.exec(
        QStringLiteral("INSERT INTO [Acceso-Funcion] VALUES ('P1', 2), ('P1', 1), ('P1', 5), "
                       "('P2', 3), ('P3', 5)"));
}

// Makes a list of none, one or two ids, where 0 means "not given": idsDe(3) is {3}. The order is
// kept as passed, so give ids ascending when comparing with derechos().
QList<qint32> idsDe(qint32 a = 0, qint32 b = 0)
{
    QList<qint32> l;
    for (qint32 x : {a, b})
        if (x) l << x;
    return l;
}

// Reads the stored rows straight from the table instead of through DAO_Accesos, so a check on
// registrar does not lean on the class it tests. Rows of inactive functions are included: P1
// starts as {1, 2, 5}, although 5 is switched off.
QList<qint32> derechos(const QString& perfil)
{
    QList<qint32> ids;
    Recordset rs = gConexion->Query(QStringLiteral("SELECT IdFuncion FROM [Acceso-Funcion] WHERE Acceso = ? "
                                                   "ORDER BY IdFuncion"),
                                    {perfil});
    for (; !rs.Eof(); rs.MoveNext()) ids << rs.Fields(0).Value().toInt();
    return ids;
}

// Sets the profile and the id and nothing else. Habilitado is left as constructed, yet the tests
// expect the row stored: for registrar, being in the list is what grants the right.
clsFuncion funcion(const QString& perfil, qint32 id)
{
    clsFuncion f;
    f.setAcceso(perfil);
    f.setId(id);
    return f;
}

}  // namespace

// Each test starts with a fresh database and an empty list of message texts. The signed-in user is
// the global gUsuario, so tests that sign somebody in rely on cleanup to sign them out.
class TestAccesos : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each data row, so rows of a
    // data-driven test do not see each other's writes.
    void init()
    {
        m_db = std::make_unique<TestDb>();
        m_cajas.clear();
        // Messages are collected instead of shown, so a test can count and read them. The lambda
        // captures this; cleanup replaces it after each test, before the object can go away.
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { m_cajas << texto; });
    }
    // Undoes the global state that init and the tests touch. Without the gUsuario reset, the
    // rights of the cashier signed in by one test would still answer in the next, and
    // usuarioNuevoNoTieneDerechos expects the global user to have none.
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        gUsuario = clsUsuario();
        m_db.reset();
    }

    // A default-built user already has a profile object with an empty list, so rights can be asked
    // before anybody signs in: the answer is no, for an empty name too, and not an error.
    void usuarioNuevoNoTieneDerechos()
    {
        const clsUsuario u;
        QVERIFY(!u.FuncionActiva(QStringLiteral("Cerrar Cuentas")));
        QVERIFY(!u.EntidadActiva(QStringLiteral("Caja")));
        QVERIFY(!u.FuncionActiva(QString()));
        QCOMPARE(u.acceso()->Funciones()->Count(), 0);
        QVERIFY(!gUsuario.FuncionActiva(QStringLiteral("Cierre")));
    }

    // The list is the whole active catalogue whatever the profile; the profile decides just the
    // Habilitado mark of each entry. The editor needs this, since it must also offer the rights a
    // profile lacks.
    void listaFuncionesPorEntidadYNombre()
    {
        catalogoDePrueba(*m_db);
        DAO_Accesos dao;
        const auto lista = dao.getListaFunciones(QStringLiteral("p1"));  // profile names without case
        // F comes first because its entity W sorts before X, although F is the last of the names.
        // Within X the order is A, B, C, although their ids are 2, 4, 1.
        QCOMPARE(lista->Claves(), (QStringList{"F", "A", "B", "C", "D"}));
        QVERIFY(lista->Item(QStringLiteral("A")).Habilitado());
        QVERIFY(!lista->Item(QStringLiteral("B")).Habilitado());
        QVERIFY(lista->Item(QStringLiteral("C")).Habilitado());
        QVERIFY(!lista->Item(QStringLiteral("D")).Habilitado());
        // Lookup by key ignores case as well: "a" finds the entry stored as "A".
        QCOMPARE(lista->Item(QStringLiteral("a")).entidad(), QStringLiteral("X"));
        QCOMPARE(lista->Item(QStringLiteral("A")).id(), 2);
        // Each entry carries the profile name as it was asked for, "p1", not as the rows spell it,
        // "P1".
        QCOMPARE(lista->Item(QStringLiteral("A")).acceso(), QStringLiteral("p1"));
        // The inactive function is not there, even though P1 holds a row for it; reading
        // it directly is an error.
        QVERIFY(!lista->Contiene(QStringLiteral("E")));
        // A missing key throws instead of giving an empty function, so code that is not sure of a
        // name has to ask Contiene first.
        QVERIFY_THROWS_EXCEPTION(vb::Error, lista->Item(QStringLiteral("E")));

        // No profile and an unknown profile are treated alike: the full list of five comes back
        // with nothing granted, and no error is raised.
        for (const QString& perfil : {QString(), QStringLiteral("SIN FILAS")}) {
            const auto todas = dao.getListaFunciones(perfil);
            QCOMPARE(todas->Count(), 5);
            for (const clsFuncion& f : *todas) QVERIFY2(!f.Habilitado(), qPrintable(perfil + f.Funcion()));
        }
    }

    // The entities are the same for each profile and the value says whether this one uses it. W is
    // absent because nobody holds F, and Z because E is inactive; the function list above does
    // show F.
    void listaEntidades()
    {
        catalogoDePrueba(*m_db);
        DAO_Accesos dao;
        const auto p1 = dao.getListaEntidades(QStringLiteral("P1"));
        // Entities some profile uses through an active function: X (P1) and Y (P2).
        QCOMPARE(p1->Claves(), (QStringList{"X", "Y"}));
        QVERIFY(p1->Item(QStringLiteral("x")));
        QVERIFY(!p1->Item(QStringLiteral("Y")));
        // A profile without rows, and one whose only row is an inactive function.
        for (const QString& perfil : {QStringLiteral("NADIE"), QStringLiteral("P3")}) {
            const auto e = dao.getListaEntidades(perfil);
            QCOMPARE(e->Count(), 2);
            QVERIFY(!e->Item(QStringLiteral("X")));
            QVERIFY(!e->Item(QStringLiteral("Y")));
        }
    }

    // registrar replaces, it does not add: P1 goes from {1, 2, 5} to {3, 4}, and its row for the
    // inactive function 5 goes as well.
    void registrarReescribeElPerfil()
    {
        catalogoDePrueba(*m_db);
        DAO_Accesos dao;
        QVERIFY(dao.registrar({funcion(QStringLiteral("P1"), 4), funcion(QStringLiteral("P1"), 3)},
                              QStringLiteral("P1")));
        QCOMPARE(derechos(QStringLiteral("P1")), (QList<qint32>{3, 4}));
        // An empty list is a valid request that takes away all the rights of the profile; it is
        // not ignored. P2 must keep its own row.
        QVERIFY(dao.registrar({}, QStringLiteral("P1")));
        QVERIFY(derechos(QStringLiteral("P1")).isEmpty());
        QCOMPARE(derechos(QStringLiteral("P2")), idsDe(3));
        // Success is silent; the caller learns of it from the return value.
        QVERIFY(m_cajas.isEmpty());
    }

    // The old rows have to go before the new ones are stored, so a failure midway would leave P1
    // with too few rights if the whole rewrite were not undone. registrar reports it by one
    // message and false, and does not throw.
    void registrarQueFallaDejaLosDerechosAnteriores()
    {
        catalogoDePrueba(*m_db);
        DAO_Accesos dao;
        // The second row repeats the first: the rewrite fails half-way.
        QVERIFY(!dao.registrar({funcion(QStringLiteral("P1"), 4), funcion(QStringLiteral("P1"), 4)},
                               QStringLiteral("P1")));
        QCOMPARE(derechos(QStringLiteral("P1")), (QList<qint32>{1, 2, 5}));
        QCOMPARE(m_cajas.size(), 1);
        // The start and the end of the text are fixed; what stands between them is left open here.
        QVERIFY(m_cajas.first().startsWith(QStringLiteral("Error ")));
        QVERIFY(m_cajas.first().endsWith(
            QStringLiteral(") en procedimiento registrar de Módulo de clase DAO_Accesos")));
    }

    // Profile names are free text: quotes, or "::" naming another profile, change nothing
    // but the profile itself.
    void nombresDePerfilRaros_data()
    {
        QTest::addColumn<QString>("perfil");
        // Pasted into SQL text, the quote would end the literal and OR '1'='1' would match the
        // rows of other profiles too. The check that P1 still has {1, 2, 5} would show that.
        QTest::newRow("comillas") << QStringLiteral("jefe' OR '1'='1");
        QTest::newRow("dos puntos") << QStringLiteral("JEFE::P1");
    }
    void nombresDePerfilRaros()
    {
        QFETCH(QString, perfil);
        catalogoDePrueba(*m_db);
        DAO_Accesos dao;
        dao.crearAcceso(perfil);
        dao.crearAcceso(perfil);  // a second time changes nothing
        QVERIFY(dao.registrar({funcion(perfil, 6)}, perfil));
        // The names come back in upper case, so "jefe" has to be looked up through UCase. A count
        // of 1 shows that the second crearAcceso added no row.
        QCOMPARE(dao.getAccesos().count(vb::UCase(perfil)), 1);
        QCOMPARE(derechos(perfil), idsDe(6));
        QCOMPARE(derechos(QStringLiteral("P1")), (QList<qint32>{1, 2, 5}));  // untouched
        QVERIFY(dao.getListaFunciones(perfil)->Item(QStringLiteral("F")).Habilitado());
    }

    // Depends on the profiles the test database starts with: the total of 9 is eight of those plus
    // the new one, so a profile added to that starting data changes the number here.
    void crearAccesoEnMayusculas()
    {
        DAO_Accesos dao;
        dao.crearAcceso(QStringLiteral("cajero nocturno"));
        const QStringList perfiles = dao.getAccesos();
        QVERIFY(perfiles.contains(QStringLiteral("CAJERO NOCTURNO")));
        QVERIFY(!perfiles.contains(QStringLiteral("cajero nocturno")));
        QVERIFY(perfiles.contains(QStringLiteral("MAESTRO")));
        QCOMPARE(perfiles.size(), 9);
    }

    // These rows run on the catalogue of the test database, not on catalogoDePrueba. An area
    // covers several entities and stays on while one of them is active: Inventario survives the
    // loss of three, and goes off when "Compras y Gastos" is switched off too.
    void modulos_data()
    {
        QTest::addColumn<QString>("inactivas");  // entities whose functions are switched off
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<bool>("activo");
        QTest::newRow("todo activo") << QString() << "Inventario" << true;
        QTest::newRow("una entidad del area sigue activa") << "'Inventarios','Recetas','Proveedores'"
                                                           << "Inventario" << true;
        QTest::newRow("area apagada") << "'Inventarios','Recetas','Proveedores','Compras y Gastos'"
                                      << "Inventario" << false;
        QTest::newRow("contabilidad") << QString() << "Contabilidad" << true;
        QTest::newRow("contabilidad apagada") << "'Contabilidad'"
                                              << "Contabilidad" << false;
        QTest::newRow("creditos") << "'Asistencia'"
                                  << "Creditos" << true;
        // An area that is known but has no active function answers false; it does not throw as an
        // unknown name does in moduloDesconocido.
        QTest::newRow("web sin funciones") << QString() << "Web" << false;
    }
    void modulos()
    {
        QFETCH(QString, inactivas);
        QFETCH(QString, modulo);
        QFETCH(bool, activo);
        // inactivas is a ready piece of SQL, quoted names with commas, placed in the IN list as it
        // stands. Empty means that the catalogue is left as it came.
        if (!inactivas.isEmpty())
            m_db->exec(
                QStringLiteral("UPDATE FUNCIONES SET Activa = 0 WHERE Entidad IN (%1)").arg(inactivas));
        QCOMPARE(DAO_Accesos().getModulo(modulo), activo);
    }

    void moduloDesconocido()
    {
        // Area names compare exactly, unlike the names of profiles, functions and entities:
        // "inventario" is not "Inventario". A misspelt area therefore fails loudly instead of
        // looking switched off.
        QVERIFY_THROWS_EXCEPTION(vb::Error, DAO_Accesos().getModulo(QStringLiteral("inventario")));
    }

    // The rights vocabulary every screen asks: each name is active in the catalogue, and
    // the administrator's profile holds all of them.
    void vocabularioCompleto()
    {
        // FuncionActiva answers false for a name it does not find, so a function renamed in the
        // catalogue but not in a screen would lose its right without any error. When a name
        // changes, change it here too.
        const QStringList funciones = {"Abrir Cajon Monedero",
                                       "Cerrar Cuentas",
                                       "Cierre",
                                       "Consultar Asistencia",
                                       "Consultar Consumo",
                                       "Consultar Costos",
                                       "Consultar Cuentas por Pagar",
                                       "Consultar Entrega Efectivo",
                                       "Consultar Facturas",
                                       "Consultar Inconsistencias",
                                       "Consultar Kardex",
                                       "Consultar Movimiento",
                                       "Consultar Saldo Caja",
                                       "Consultar Saldo Insumos",
                                       "Consultar Valor Propinas",
                                       "Cortesias",
                                       "Costo de Venta",
                                       "Eliminar Comandas Despachadas",
                                       "Eliminar Comandas No Despachadas",
                                       "Eliminar Compras y Gastos",
                                       "Eliminar Egresos",
                                       "Eliminar Traslados",
                                       "Historico de Facturas",
                                       "Imprimir Pre-Cuenta",
                                       "Modificar Accesos",
                                       "Modificar Compras y Gastos",
                                       "Modificar Configuracion",
                                       "Modificar Egresos",
                                       "Modificar Empleados",
                                       "Modificar Mesas",
                                       "Modificar Propina",
                                       "Movimiento Mensual Productos Cantidad",
                                       "Movimiento Mensual Productos Valor",
                                       "Registrar Accesos",
                                       "Registrar Cortesias",
                                       "Registrar Cuentas por Pagar",
                                       "Registrar Descuento",
                                       "Registrar Domicilios",
                                       "Registrar Egresos",
                                       "Registrar Produccion",
                                       "Registrar Proveedores",
                                       "Registrar Remisiones",
                                       "Registrar Saldo Insumos",
                                       "Registrar Saldo despues de la primera venta",
                                       "Rendimiento Mesero",
                                       "Resumen de Ventas",
                                       "Reversar Facturas",
                                       "Trasladar Productos Comandas",
                                       "Trasladar Productos Insumos",
                                       "Ventas por medio de Pago"};
        const QStringList entidades = {
            "Asistencia",       "Caja",         "Clientes",         "Comandas",
            "Compras y Gastos", "Contabilidad", "Correcciones",     "Cuentas por Pagar",
            "Domicilios",       "Egresos",      "Entrega Efectivo", "Estadisticas",
            "Inventarios",      "Productos",    "Proveedores",      "Recetas",
            "Reservas",         "Saldos"};
        DAO_Accesos dao;
        clsUsuario maestro;
        // Functions and entities are two separate collections on the profile; both are set, since
        // FuncionActiva and EntidadActiva are both asked below.
        maestro.acceso()->setFunciones(dao.getListaFunciones(QStringLiteral("MAESTRO")));
        maestro.acceso()->setEntidades(dao.getListaEntidades(QStringLiteral("MAESTRO")));
        for (const QString& f : funciones) QVERIFY2(maestro.FuncionActiva(f), qPrintable(f));
        for (const QString& e : entidades) QVERIFY2(maestro.EntidadActiva(e), qPrintable(e));
        // A profile without rights still finds every name, each not granted.
        const auto negado = dao.getListaFunciones(QStringLiteral("NEGADO"));
        // Contiene has to come first: Item throws on a missing key, and the failure would then not
        // name the function.
        for (const QString& f : funciones)
            QVERIFY2(negado->Contiene(f) && !negado->Item(f).Habilitado(), qPrintable(f));
    }

    // Rights come from the profile of the user whose key was typed, not from whoever is
    // signed in, and compare without case.
    void derechosDelUsuarioDeLaClave()
    {
        // The keys are stored enciphered. What a user types is the user number followed by the key
        // with nothing between them, so number 201 with key 1111 signs in as 2011111.
        m_db->exec(
            QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, pw, acceso) VALUES "
                           "(201, 50, 'CAJERA', ?, 'CAJERO'), (202, 51, 'JEFE', ?, 'SUPERVISOR')"),
            {ClavesUsuario::Cifrar(QStringLiteral("1111")), ClavesUsuario::Cifrar(QStringLiteral("2222"))});
        Dao_Pw pw;
        gUsuario = pw.getUsuarioClave(QStringLiteral("2011111"));
        QCOMPARE(gUsuario.Nombre(), QStringLiteral("CAJERA"));
        QVERIFY(gUsuario.FuncionActiva(QStringLiteral("Cerrar Cuentas")));
        QVERIFY(gUsuario.FuncionActiva(QStringLiteral("cerrar cuentas")));
        QVERIFY(gUsuario.EntidadActiva(QStringLiteral("caja")));
        QVERIFY(!gUsuario.FuncionActiva(QStringLiteral("Modificar Propina")));
        // The authorising user is a separate object. gUsuario must stay the cashier, which the
        // same question asked again below confirms: one user's permission does not pass to the
        // other.
        const clsUsuario autoriza = pw.getUsuarioClave(QStringLiteral("2022222"));
        QVERIFY(autoriza.FuncionActiva(QStringLiteral("Modificar Propina")));
        QVERIFY(!gUsuario.FuncionActiva(QStringLiteral("Modificar Propina")));
        QVERIFY(!autoriza.FuncionActiva(QStringLiteral("Modificar Accesos")));
    }

    void coleccionCompartidaYMantenimiento()
    {
        clsAccesoUsuario acceso;
        clsFuncion f;
        f.setFuncion(QStringLiteral("Cierre"));
        f.setHabilitado(true);
        acceso.addFuncion(f);
        // The function's name is the key of the collection, so adding the same one again throws
        // instead of replacing the first.
        QVERIFY_THROWS_EXCEPTION(vb::Error, acceso.addFuncion(f));
        clsUsuario u;
        // The user now holds the same collection as acceso. A list handed to several users changes
        // for them all at once, so build a new one for a separate set of rights.
        u.acceso()->setFunciones(acceso.Funciones());
        QVERIFY(u.FuncionActiva(QStringLiteral("CIERRE")));
        acceso.clearAccesos();  // the collection is shared, not copied
        QVERIFY(!u.FuncionActiva(QStringLiteral("Cierre")));
    }

    // The foundation reads the signed-in user's nick (its messages are addressed by it).
    void nickParaLaFundacion()
    {
        // Connects the foundation's nick reader to the session. The reader is called each time a
        // nick is needed and looks at gUsuario then, so a sign-in or sign-out shows at once.
        Sesion::InstalarSesion();
        QCOMPARE(gUsuarioNick(), QString());
        gUsuario.setNick(QStringLiteral("ANITA"));
        QCOMPARE(gUsuarioNick(), QStringLiteral("ANITA"));
        gUsuario = clsUsuario();  // sign-out
        QCOMPARE(gUsuarioNick(), QString());
    }

    // The setters trim, so callers need not, and a name typed with stray blanks equals the same
    // name without them.
    void nombreYDocumentoSinBlancos()
    {
        clsUsuario u;
        u.setNombre(QStringLiteral("  ANA  "));
        u.setDocumento(QStringLiteral(" 123 "));
        QCOMPARE(u.Nombre(), QStringLiteral("ANA"));
        QCOMPARE(u.Documento(), QStringLiteral("123"));
    }

private:
    std::unique_ptr<TestDb> m_db;
    // Texts of the messages raised during the current test, in order; the handler set in init
    // fills it.
    QStringList m_cajas;
};

// The Q_OBJECT class lives in this .cpp, so the output of moc must be included after it, as the
// next line does.
TEBRIN_TEST(TestAccesos)
#include "tst_accesos.moc"
