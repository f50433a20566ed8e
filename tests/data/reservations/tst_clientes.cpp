// Delivery customers: registration with its user row (which never signs in), the
// habits by telephone and name, the quick search (containment, typed wildcards taken
// literally, customers before other users), and the look-ups.
#include <QtTest>
#include <memory>

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/reservations/DAO_Clientes.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"

// Exercises DAO_Clientes against a database built anew for each test, so expected counts start
// from a known state and no test leans on another. Most tests register customers through the DAO,
// directly or by way of registrar(), and check the outcome with plain SQL on PW, TERCEROS and
// Clientes or through the DAO's own look-ups. Habits differ: their rows go straight into
// preferenciasClientes. The working date is set once the database exists and before the test body
// runs.
class TestClientes : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

    // Fills a fresh TipoCliente without a key on each call, so each call registers a new customer,
    // and returns the idTercero it received.
    qint32 registrar(const QString& nombre, const QString& documento, const QString& telefono = QStringLiteral("300"))
    {
        TipoCliente c;
        c.Nombre = nombre;
        c.Documento = documento;
        c.Telefono = telefono;
        c.Direccion = QStringLiteral("Calle 1");
        return DAO_Clientes().RegistrarCliente(c);
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        // These three settings name the same day and have to change together.
        gFechaTrabajo = QDate(2026, 3, 5);
        gFechaTrabajoTexto = QStringLiteral("05/03/2026");
        FijarFechaTrabajo(gFechaTrabajo);
    }
    void cleanup() { db.reset(); }

    // One object serves both registrations: the first call writes the new key back into it, and
    // that key makes the second call return without adding rows.
    void registrarUnaVez()
    {
        TipoCliente c;
        c.Nombre = QStringLiteral("  Rosa D'Angelo ");
        c.Documento = QStringLiteral("52111222");
        c.Telefono = QStringLiteral(" 3115550000 ");
        // 120 characters go in and 100 are kept, which the length read back below shows.
        c.Direccion = QString(120, QLatin1Char('a'));
        c.Comentarios = QStringLiteral("timbre dañado");
        DAO_Clientes clientes;
        const qint32 id = clientes.RegistrarCliente(c);
        QVERIFY(id > 2);
        QCOMPARE(c.idTercero, id);
        // The name is stored trimmed and in capitals, apostrophe included. In SQL a NULL joined
        // with || turns the whole result NULL, so one missing column is enough to fail the
        // comparison.
        QCOMPARE(Uno(QStringLiteral("SELECT acceso || '|' || labor || '|' || Nombre FROM PW WHERE idTercero = ?"), {id})
                     .toString(),
                 QStringLiteral("CLIENTE|CLIENTE|ROSA D'ANGELO"));
        QCOMPARE(Uno(QStringLiteral("SELECT cliente || '|' || empleado FROM TERCEROS WHERE idTercero = ?"), {id})
                     .toString(),
                 QStringLiteral("1|0"));
        // With one customer in the table no WHERE is needed. The comment comes back with a
        // trailing blank that the input did not have, while the telephone loses its blanks.
        QCOMPARE(Uno(QStringLiteral("SELECT Comentarios || '|' || length(Direccion) || '|' || Telefono FROM Clientes"))
                     .toString(),
                 QStringLiteral("timbre dañado |100|3115550000"));
        // Again with its key: nothing more is written, the same key comes back.
        QCOMPARE(clientes.RegistrarCliente(c), id);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Clientes")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PW WHERE acceso = 'CLIENTE'")), 1);

        // Its user row carries the default PIN but never signs in nor approves.
        const qint32 empleado = qint32(Cuenta(QStringLiteral("SELECT IdEmpleado FROM PW WHERE idTercero = ?"), {id}));
        QVERIFY(empleado >= 101);
        const QString pin = ClavesUsuario::ClaveInicial();
        Dao_Pw usuarios;
        // Both look-ups take the employee number and the PIN as one string, the number first. A
        // refusal shows as a user with an empty name, not as an error.
        QVERIFY(usuarios.getUsuarioClave(QString::number(empleado) + pin).Nombre().isEmpty());
        QVERIFY(usuarios.getUsuarioIdClave(QString::number(empleado) + pin).Nombre.isEmpty());
    }

    void cargar()
    {
        DAO_Clientes clientes;
        const qint32 id = registrar(QStringLiteral("Luis Rojas"), QStringLiteral("80"), QStringLiteral("311"));
        TipoCliente buscado;
        // The key alone drives the look-up; the other fields of the request stay at their
        // defaults.
        buscado.idTercero = id;
        bool soloUsuario = false;
        const TipoCliente c = clientes.CargarCliente(buscado, soloUsuario);
        QCOMPARE(c.Nombre, QStringLiteral("LUIS ROJAS"));
        QCOMPARE(c.Telefono, QStringLiteral("311"));
        QCOMPARE(c.Documento, QStringLiteral("80"));
        QCOMPARE(c.idTercero, id);
        // A user without a Clientes row: nothing, or its name and document with soloUsuario.
        const qint32 admin = qint32(Cuenta(QStringLiteral("SELECT idTercero FROM PW WHERE IdEmpleado = 101")));
        buscado.idTercero = admin;  // the administrator's person
        QVERIFY(clientes.CargarCliente(buscado, soloUsuario).Nombre.isEmpty());
        soloUsuario = true;
        const TipoCliente u = clientes.CargarCliente(buscado, soloUsuario);
        QCOMPARE(u.Documento, QStringLiteral("101"));
        QCOMPARE(u.idTercero, admin);
        // The address belongs to the Clientes row, which this person lacks, so it stays empty even
        // with soloUsuario.
        QVERIFY(u.Direccion.isEmpty());

        QCOMPARE(clientes.getClientePorNombre(QStringLiteral("LUIS ROJAS")).idTercero, id);
        // The look-up by name wants the whole stored name: a leading part such as LUIS finds
        // nobody and gives key 0.
        QCOMPARE(clientes.getClientePorNombre(QStringLiteral("LUIS")).idTercero, 0);
        QCOMPARE(clientes.getClientePorDocumento(QStringLiteral("80")).Telefono, QStringLiteral("311"));
        QVERIFY(clientes.getClientePorDocumento(QStringLiteral("81")).Nombre.isEmpty());
        Recordset porTelefono = clientes.ConsultarClientes(QStringLiteral("311"));
        QCOMPARE(porTelefono.RecordCount(), 1);
        QCOMPARE(porTelefono.Fields(QStringLiteral("nombre")).Value().toString(), QStringLiteral("LUIS ROJAS"));
        Recordset lista = clientes.ListaTelefonoNombre();
        // One row, although the administrator also exists as a user: the list holds customers.
        QCOMPARE(lista.RecordCount(), 1);
        QCOMPARE(lista.Fields(QStringLiteral("direccion")).Value().toString(), QStringLiteral("Calle 1"));
    }

    void habitos()
    {
        // Two Bandeja rows, the second negative, must merge into one line. CANT adds magnitudes, 3
        // + 1 = 4, while VAL keeps the signs, 12000 - 4000 = 8000.
        for (const auto& [producto, cantidad, valor] :
             {std::tuple{"Bandeja", 3.0, 12000.0}, std::tuple{"Bandeja", -1.0, -4000.0}, std::tuple{"Jugo", 1.0, 5000.0}})
            db->exec(QStringLiteral("INSERT INTO preferenciasClientes VALUES ('311', 'ANA', ?, ?, ?)"),
                     {QString::fromLatin1(producto), cantidad, valor});
        // Same telephone, other name: if the name were ignored, the Bandeja quantity would be 13
        // instead of 4.
        db->exec(QStringLiteral("INSERT INTO preferenciasClientes VALUES ('311', 'OTRA', 'Bandeja', 9, 9)"));
        Recordset rs = DAO_Clientes().getPreferenciasClienteRs(QStringLiteral("311"), QStringLiteral("ANA"));
        QCOMPARE(rs.RecordCount(), 2);
        // The loop looks for the product by name, so the test does not depend on the order of the
        // lines.
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs.Fields(QStringLiteral("Producto")).Value().toString() == QLatin1String("Bandeja")) {
                QCOMPARE(rs.Fields(QStringLiteral("CANT")).Value().toDouble(), 4.0);
                QCOMPARE(rs.Fields(QStringLiteral("VAL")).Value().toDouble(), 8000.0);
            }
        }
        // The telephone is compared as given: a trailing blank is enough to find nothing.
        QCOMPARE(DAO_Clientes().getPreferenciasClienteRs(QStringLiteral("311 "), QStringLiteral("ANA")).RecordCount(), 0);
    }

    void busquedaRapida()
    {
        // Names end in 0 to 5 and documents run from 70 to 75, so each name and document pair is
        // distinct.
        for (int i = 0; i < 6; ++i) registrar(QStringLiteral("Pedro Perez %1").arg(i), QStringLiteral("7%1").arg(i));
        registrar(QStringLiteral("Ana 100% Real"), QStringLiteral("555"));
        DAO_Clientes clientes;
        Recordset seis = clientes.ConsultarClientesNombreDocumento(QStringLiteral("perez"));
        // Six customers match and five come back: the quick search stops at five rows.
        QCOMPARE(seis.RecordCount(), 5);
        QCOMPARE(seis.Fields(QStringLiteral("ACCION")).Value().toString(), QStringLiteral("CLIENTE"));
        // Name followed by document.
        QCOMPARE(clientes.ConsultarClientesNombreDocumento(QStringLiteral("perez 373")).RecordCount(), 1);
        // Typed "%" and "_" stand for themselves.
        QCOMPARE(clientes.ConsultarClientesNombreDocumento(QStringLiteral("100%")).RecordCount(), 1);
        // As a wildcard the underscore would match the E of PEDRO and bring rows back; zero shows
        // it was taken as a character.
        QCOMPARE(clientes.ConsultarClientesNombreDocumento(QStringLiteral("P_dro")).RecordCount(), 0);
        // No customer matches but a user does.
        Recordset otros = clientes.ConsultarClientesNombreDocumento(QStringLiteral("administ"));
        QCOMPARE(otros.RecordCount(), 1);
        // ACCION tells the caller which group the row came from, CLIENTE or OTROS.
        QCOMPARE(otros.Fields(QStringLiteral("ACCION")).Value().toString(), QStringLiteral("OTROS"));
    }
};

// The moc include that follows is required because the Q_OBJECT class is defined in a .cpp file.
TEBRIN_TEST(TestClientes)
#include "tst_clientes.moc"
