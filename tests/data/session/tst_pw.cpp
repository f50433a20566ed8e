// The user store: sign-in lookup, keys at rest, user writes and their outbox rows, and
// the lists of the user screens.
#include <QComboBox>
#include <QPasswordDigestor>
#include <QtTest>
#include <memory>

#include "TestDb.h"
#include "MensajesPrueba.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/grid/FlexGrid.h"
#include "data/session/ClavesUsuario.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"

namespace {

// One queued row. campos counts from 0 while the columns count from 1, so campos.value(2) is
// Campo3 and campos.value(14) is Campo15.
struct FilaOutbox {
    int tabla;
    QString funcion;
    QStringList campos;
};

// Reads the whole queue in id order, with no filter by table, so a test can also assert that
// nothing at all was queued.
QList<FilaOutbox> outbox()
{
    QList<FilaOutbox> filas;
    Recordset rs = gConexion->Query(QStringLiteral("SELECT * FROM COMUNICACIONES ORDER BY id"));
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaOutbox f{rs.Fields(QStringLiteral("Tabla")).Value().toInt(),
                     rs.Fields(QStringLiteral("Funcion")).toString(),
                     {}};
        // Stops at the first CampoN the recordset does not have, so the number of columns is not
        // written down here. The columns must be numbered from 1 without gaps.
        for (int i = 1; rs.HasField(QStringLiteral("Campo%1").arg(i)); ++i)
            f.campos << rs.Fields(QStringLiteral("Campo%1").arg(i)).toString();
        filas << f;
    }
    return filas;
}

// Keeps the queue order while filtering by table code. The tests use 25 for users and 12 for third
// parties.
QList<FilaOutbox> outboxDe(int tabla)
{
    QList<FilaOutbox> r;
    for (const FilaOutbox& f : outbox())
        if (f.tabla == tabla) r << f;
    return r;
}

// Returns the first column of the first row. A null result can mean either no row or a NULL
// column, so a test that cares about the difference must count rows.
QVariant valor(const QString& sql, const QVariantList& params = {})
{
    Recordset rs = gConexion->connection().query(sql, params);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

// Every key stored in PW is in the hashed form (a row may have no key at all).
bool clavesProtegidas()
{
    // Covers every row of the table, including the administrator that a new database already
    // contains, not just the users a test has added.
    Recordset rs = gConexion->Query(QStringLiteral("SELECT pw FROM PW"));
    for (; !rs.Eof(); rs.MoveNext())
        if (!rs.Fields(0).IsNull() && !ClavesUsuario::EsCifrada(rs.Fields(0).toString())) return false;
    return true;
}

// Writes the row straight into the table, hashing the PIN first. No queue row arises this way, so
// the tests can attribute whatever they find in the queue to the Dao_Pw call they make.
void agregarUsuario(TestDb& db, int idEmpleado, int idTercero, const QString& nombre, const QString& pin,
                    const QString& acceso = QStringLiteral("MESERO"),
                    const QString& labor = QStringLiteral("MESERO"))
{
    db.exec(
        QStringLiteral(
            "INSERT INTO PW (IdEmpleado, idTercero, Nombre, pw, acceso, labor) VALUES (?, ?, ?, ?, ?, ?)"),
        {idEmpleado, idTercero, nombre, ClavesUsuario::Cifrar(pin), acceso, labor});
}

}  // namespace

// Drives Dao_Pw and ClavesUsuario against a new database for each test. The user's code is the
// three-digit employee number followed by the PIN, so "1207788" is employee 120 with PIN 7788.
class TestDaoPw : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. The business date and its text form are
    // set separately here, so the two must be kept in agreement.
    void init()
    {
        m_db = std::make_unique<TestDb>();
        gFechaTrabajo = QDate(2024, 3, 15);
        gFechaTrabajoTexto = QStringLiteral("15/03/2024");
        m_cajas.clear();
        // Collects the boxes as "title|text", so that a test can check that an error was shown, or
        // that none was.
        Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString& titulo) {
            m_cajas << titulo + QStringLiteral("|") + texto;
        });
    }
    // The handler is replaced because the lambda points to this object; it must not remain
    // registered after the tests of this class end.
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        m_db.reset();
    }

    // A new installation: the administrator has no key until start-up protects the keys;
    // then 101 followed by the default PIN signs in, and no key is readable.
    void administradorDeInstalacionNueva()
    {
        QVERIFY(valor(QStringLiteral("SELECT pw FROM PW WHERE IdEmpleado = 101")).isNull());
        Dao_Pw dao;
        // A refused sign-in gives a user with an empty name and raises nothing, so callers have to
        // test the name.
        QVERIFY(dao.getUsuarioClave(QStringLiteral("1010472")).Nombre().isEmpty());
        // The result is the number of rows changed. Only the administrator lacks a protected key
        // here, hence 1, and a second call finds none.
        QCOMPARE(ClavesUsuario::ProtegerClavesGuardadas(), 1);
        QVERIFY(clavesProtegidas());
        const clsUsuario admin = dao.getUsuarioClave(QStringLiteral("1010472"));
        QCOMPARE(admin.Nombre(), QStringLiteral("ADMINISTRADOR"));
        // Third party 2 is the prepaid accounts' own: a new installation's administrator is 3.
        QCOMPARE(admin.id(), 3);
        QVERIFY(admin.FuncionActiva(QStringLiteral("Modificar Accesos")));
        QVERIFY(admin.FuncionActiva(QStringLiteral("Modificar Empleados")));
        QCOMPARE(ClavesUsuario::ProtegerClavesGuardadas(), 0);  // nothing left to do
    }

    // An older database with keys in the clear is converted; the keys keep working.
    void conversionDeClavesPlanas()
    {
        m_db->exec(
            QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, pw, acceso) VALUES "
                           "(120, 30, 'PEDRO', '7788', 'MESERO'), (121, 31, 'LUISA', '9911', 'CAJERO')"));
        // Three rows change: the two clear keys inserted above and the administrator's row, which
        // has no key yet.
        QCOMPARE(ClavesUsuario::ProtegerClavesGuardadas(), 3);
        QVERIFY(clavesProtegidas());
        // Looks for the clear PINs themselves in the column, in addition to the check on the form
        // of the stored values.
        QCOMPARE(
            valor(QStringLiteral("SELECT COUNT(*) FROM PW WHERE pw IN ('7788', '9911', '0472')")).toInt(), 0);
        Dao_Pw dao;
        QCOMPARE(dao.getUsuarioClave(QStringLiteral("1207788")).Nombre(), QStringLiteral("PEDRO"));
        QCOMPARE(dao.getUsuarioClave(QStringLiteral("1219911")).Nombre(), QStringLiteral("LUISA"));
        // Number 120 with the PIN of 121 is refused: a PIN has to match the row of its own number,
        // not just some row.
        QVERIFY(dao.getUsuarioClave(QStringLiteral("1209911")).Nombre().isEmpty());
    }

    // A key hashed with fewer rounds (an older version) still signs in and is then stored
    // again with the current rounds; a wrong PIN changes nothing.
    void renovacionDeRondas()
    {
        // The program's rounds (the test programs use fewer).
        struct Volver {
            int rondas;
            // A failing QVERIFY or QCOMPARE returns from the function at once. Restoring in the
            // destructor brings the earlier rounds back on that path too, so later tests do not
            // run with the high count.
            ~Volver() { ClavesUsuario::FijarRondas(rondas); }
        } volver{ClavesUsuario::Rondas()};
        ClavesUsuario::FijarRondas(ClavesUsuario::kRondas);
        const QByteArray sal("0123456789abcdef");
        // Builds a stored key by hand in the form scheme$rounds$salt$key, with salt and key in
        // Base64. It uses 1000 rounds and a 32-byte key, so only the rounds differ from a current
        // one.
        const QString antigua =
            QStringLiteral("pbkdf2-sha256$1000$%1$%2")
                .arg(QString::fromLatin1(sal.toBase64()),
                     QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "5566", sal,
                                                                            1000, 32)
                                             .toBase64()));
        m_db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre, pw, acceso) VALUES "
                                  "(130, 40, 'MARTA', ?, 'MESERO')"),
                   {antigua});
        QVERIFY(ClavesUsuario::RequiereRenovar(antigua));
        Dao_Pw dao;
        QVERIFY(dao.getUsuarioClave(QStringLiteral("1305567")).Nombre().isEmpty());
        // The wrong PIN must leave the stored text identical. Hashing again needs the clear PIN,
        // which is known to be right only after a successful check.
        QCOMPARE(valor(QStringLiteral("SELECT pw FROM PW WHERE IdEmpleado = 130")).toString(), antigua);
        QCOMPARE(dao.getUsuarioClave(QStringLiteral("1305566")).Nombre(), QStringLiteral("MARTA"));
        const QString nueva = valor(QStringLiteral("SELECT pw FROM PW WHERE IdEmpleado = 130")).toString();
        QVERIFY(nueva != antigua);
        // The rounds are part of the stored text, so the prefix shows that the new value was made
        // with 200000 of them.
        QVERIFY(nueva.startsWith(QStringLiteral("pbkdf2-sha256$200000$")));
        QVERIFY(!ClavesUsuario::RequiereRenovar(nueva));
        // Signs in once more, this time against the rewritten key, to show that the renewal kept
        // the same PIN.
        QCOMPARE(dao.getUsuarioClave(QStringLiteral("1305566")).Nombre(), QStringLiteral("MARTA"));
        // An absurd round count in a stored value is refused, not computed.
        QVERIFY(!ClavesUsuario::Verificar(QStringLiteral("5566"),
                                          QStringLiteral("pbkdf2-sha256$2000000000$MDEyMzQ1Njc4OWFiY2RlZg==$AAAA")));
    }

    // None of these codes may sign in. A valid one has seven digits, three for the employee number
    // and four for the PIN, and each row breaks that form or fails to match.
    void codigosQueNoEntran_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("vacio") << "";
        // One character short: the number is complete but the PIN has only three digits.
        QTest::newRow("seis caracteres") << "101047";
        QTest::newRow("numero y parte del pin") << "10104";
        QTest::newRow("comillas") << "'OR'1'='1";
        QTest::newRow("comillas largas") << "101' OR '1'='1";
        QTest::newRow("letras") << "101047a";
        // In an SQL LIKE pattern each % would match anything, so this row shows that the PIN is
        // not compared as a pattern.
        QTest::newRow("comodin") << "101%%%%";
        // The code is not trimmed: a blank in front makes it eight characters long and it is
        // refused.
        QTest::newRow("blanco delante") << " 1010472";
        QTest::newRow("pin equivocado") << "1010473";
        // A correct PIN with one digit too many must not be cut down to the part that matches.
        QTest::newRow("pin con digito de mas") << "10104720";
        QTest::newRow("otro numero") << "1020472";
    }
    void codigosQueNoEntran()
    {
        QFETCH(QString, codigo);
        // Gives the administrator a key first. Without this the codes for 101 would be refused
        // merely because no key was stored, and the rows would prove nothing.
        ClavesUsuario::ProtegerClavesGuardadas();
        const clsUsuario u = Dao_Pw().getUsuarioClave(codigo);
        QVERIFY(u.Nombre().isEmpty());
        // Even a refused user carries an access object, with an empty function list, so asking it
        // about a function answers false instead of failing.
        QCOMPARE(u.acceso()->Funciones()->Count(), 0);
        QVERIFY(!u.FuncionActiva(QStringLiteral("Cierre")));
    }

    // The default picture is read from imagenes/imgt0/1.jpg in the database's folder. The sign-in
    // falls back to it, while getPw returns a null image for the same person.
    void usuarioSinFotoTomaLaPredeterminada()
    {
        QDir(m_db->carpeta()).mkpath(QStringLiteral("imagenes/imgt0"));
        // The size of 4 by 4 serves as the mark by which the test recognises this picture later.
        QImage gris(4, 4, QImage::Format_RGB32);
        gris.fill(Qt::gray);
        QVERIFY(gris.save(m_db->carpeta() + QStringLiteral("/imagenes/imgt0/1.jpg")));
        agregarUsuario(*m_db, 130, 40, QStringLiteral("SOFIA"), QStringLiteral("1357"));
        Dao_Pw dao;
        const clsUsuario u = dao.getUsuarioClave(QStringLiteral("1301357"));
        QCOMPARE(u.Nombre(), QStringLiteral("SOFIA"));
        QCOMPARE(u.Imagen().size(), QSize(4, 4));
        QCOMPARE(u.IdEmpleado(), 0);  // the sign-in does not fill it
        QVERIFY(dao.getPw(40).Imagen.isNull());
    }

    // This lookup takes the same kind of code as the sign-in but returns a TipoUsuario. An empty
    // expected name means that the code is refused.
    void segundaClave_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("correcta") << "1201234"
                                  << "PEDRO";
        // The number alone, with no PIN after it, identifies nobody.
        QTest::newRow("solo numero") << "120"
                                     << "";
        QTest::newRow("pin equivocado") << "1204321"
                                        << "";
        // A letter within the number part must cause a refusal; the digits around it are not to be
        // read as some other number.
        QTest::newRow("letras en el numero") << "1a01234"
                                             << "";
        QTest::newRow("comillas") << "120' OR '1'='1"
                                  << "";
    }
    void segundaClave()
    {
        QFETCH(QString, clave);
        QFETCH(QString, nombre);
        // acceso is CAJERO and not the helper's default MESERO, so the value checked below must
        // have come from this row.
        agregarUsuario(*m_db, 120, 30, QStringLiteral("PEDRO"), QStringLiteral("1234"),
                       QStringLiteral("CAJERO"));
        const TipoUsuario u = Dao_Pw().getUsuarioIdClave(clave);
        QCOMPARE(u.Nombre, nombre);
        if (!nombre.isEmpty()) {
            QCOMPARE(u.IdEmpleado, 120);
            QCOMPARE(u.acceso, QStringLiteral("CAJERO"));
            QCOMPARE(u.idTercero, 0);  // not read by this lookup
        }
    }

    // A new user: its third party is registered, the row gets the default PIN (hashed),
    // "COLOMBIA" and the business date, and exactly one outbox row of code 25 carries
    // the row without the key.
    void nuevoUsuario()
    {
        TipoUsuario u;
        u.IdEmpleado = 150;
        u.Nombre = QStringLiteral("maria lopez");
        u.Documento = QStringLiteral("52000111");
        // pw, lugar and Fecha are filled with values that must not reach the table: the checks
        // below expect the default PIN, COLOMBIA and the business date in their place.
        u.pw = QStringLiteral("9999");
        u.lugar = QStringLiteral("OTRO");
        u.Fecha = QStringLiteral("01/01/2000");
        u.acceso = QStringLiteral("MESERO");
        u.labor = QStringLiteral("MESERO");
        u.nick = QStringLiteral("MARI");
        u.Direccion = QStringLiteral("CALLE 1");
        u.Base = 1500;
        Dao_Pw dao;
        QImage foto(5, 2, QImage::Format_RGB32);
        foto.fill(Qt::blue);
        // Returns the id of the third party as a double and also writes it into u.idTercero, so u
        // is changed by the call.
        const double id = dao.setNuevoUsuario(u, &foto);
        QVERIFY(id > 2);
        // The photo is found again under the third party's id, not under the employee number. Its
        // size of 5 by 2 identifies it.
        QCOMPARE(dao.getPw(qint32(id)).Imagen.size(), QSize(5, 2));
        QCOMPARE(u.idTercero, qint32(id));

        Recordset rs = gConexion->Query(QStringLiteral("SELECT * FROM PW WHERE IdEmpleado = 150"));
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Fields(QStringLiteral("Nombre")).toString(), QStringLiteral("MARIA LOPEZ"));
        QCOMPARE(rs.Fields(QStringLiteral("lugar")).toString(), QStringLiteral("COLOMBIA"));
        QCOMPARE(rs.Fields(QStringLiteral("Fecha")).Value().toDate(), QDate(2024, 3, 15));
        QCOMPARE(rs.Fields(QStringLiteral("Actualiza")).toString(), QStringLiteral("X"));
        // A blank is added to the address and the telephone on storing: "CALLE 1" becomes "CALLE 1
        // " and an empty telephone becomes " ".
        QCOMPARE(rs.Fields(QStringLiteral("Direccion")).toString(), QStringLiteral("CALLE 1 "));
        QCOMPARE(rs.Fields(QStringLiteral("Telefono")).toString(), QStringLiteral(" "));
        QCOMPARE(rs.Fields(QStringLiteral("idTercero")).toLong(), qint32(id));
        const QString guardada = rs.Fields(QStringLiteral("pw")).toString();
        QVERIFY(ClavesUsuario::EsCifrada(guardada));
        // Checks the hash against both PINs: the default one matches and the 9999 given in u does
        // not.
        QVERIFY(ClavesUsuario::Verificar(QStringLiteral("0472"), guardada));
        QVERIFY(!ClavesUsuario::Verificar(QStringLiteral("9999"), guardada));
        QCOMPARE(dao.getUsuarioClave(QStringLiteral("1500472")).Nombre(), QStringLiteral("MARIA LOPEZ"));

        const QList<FilaOutbox> filas = outboxDe(25);
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas.first().funcion, QStringLiteral("A"));
        // The queued row does carry the key column, in its hashed form, equal to the one in PW.
        // Neither the default PIN nor the typed one appears in clear.
        QVERIFY(filas.first().campos.contains(guardada));
        QVERIFY(!filas.first().campos.contains(QStringLiteral("0472")));
        QVERIFY(!filas.first().campos.contains(QStringLiteral("9999")));
        QCOMPARE(filas.first().campos.value(14), QString());  // the photo travels as empty text
        QCOMPARE(outboxDe(12).size(), 1);                     // the new third party

        // The registration also filled the register of third parties: same capital letters in the
        // name, same document, and the employee flag set.
        const TipoTercero t = DAO_Terceros().CargarTercero(qint32(id));
        QCOMPARE(t.Nombre, QStringLiteral("MARIA LOPEZ"));
        QCOMPARE(t.IdDocumento, QStringLiteral("52000111"));
        QVERIFY(t.empleado);
    }

    // The default PIN lives in the settings: a changed setting is what new users get,
    // and without it no user is created (nothing half-written).
    void claveInicialDeLaConfiguracion()
    {
        m_db->exec(
            QStringLiteral("UPDATE XX0100 SET Descripcion = '8080' WHERE Nombre = 'Clave Inicial Usuarios'"));
        TipoUsuario u;
        u.IdEmpleado = 160;
        u.Nombre = QStringLiteral("ANA");
        Dao_Pw dao;
        dao.setNuevoUsuario(u);
        // The code is number 160 followed by the changed setting, so the PIN is read when the user
        // is created and not fixed in the program.
        QCOMPARE(dao.getUsuarioClave(QStringLiteral("1608080")).Nombre(), QStringLiteral("ANA"));

        m_db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre = 'Clave Inicial Usuarios'"));
        // Taken before the failing call. The third party belongs to the same operation as the
        // user, so an unchanged count shows that no person was left behind without its user.
        const int terceros = valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS")).toInt();
        TipoUsuario v;
        v.IdEmpleado = 161;
        v.Nombre = QStringLiteral("LUIS");
        // Without the setting the creation throws vb::Error, so the caller has to catch it.
        // InicializarClave, below, reports the same lack with false and a box.
        QVERIFY_THROWS_EXCEPTION(vb::Error, dao.setNuevoUsuario(v));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TERCEROS")).toInt(), terceros);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PW WHERE IdEmpleado = 161")).toInt(), 0);
        QVERIFY(!dao.InicializarClave(2));
        QCOMPARE(m_cajas.size(), 1);
        QVERIFY(m_cajas.first().startsWith(QStringLiteral("Error dao_pw InicializarClave|")));
    }

    // A user created for a person already in the register keeps the person and what the
    // register knew of it (a customer stays a customer, its credit limit stays).
    void nuevoUsuarioDeTerceroExistente()
    {
        // Registers a customer with a credit limit of 50000 first, so that there is something
        // which the later user creation could wrongly reset.
        TipoTercero t;
        t.Nombre = QStringLiteral("CARLOS");
        t.IdDocumento = QStringLiteral("7001");
        t.cliente = true;
        t.Cupo = 50000;
        DAO_Terceros terceros;
        const qint32 id = terceros.RegistrarTercero(t);
        TipoUsuario u;
        // A third-party id other than 0 ties the new user to that person instead of registering
        // another one.
        u.idTercero = id;
        u.IdEmpleado = 170;
        u.Nombre = QStringLiteral("carlos ruiz");
        u.Documento = QStringLiteral("7001");
        Dao_Pw dao;
        // The same id comes back. It is converted because QCOMPARE needs both sides to be of one
        // type, and the method returns a double.
        QCOMPARE(dao.setNuevoUsuario(u), double(id));
        QCOMPARE(u.idTercero, id);
        const TipoTercero despues = terceros.CargarTercero(id);
        // The name is replaced by the new one in capitals and the employee flag is added, while
        // the customer flag and the limit remain as they were.
        QCOMPARE(despues.Nombre, QStringLiteral("CARLOS RUIZ"));
        QVERIFY(despues.cliente);
        QVERIFY(despues.empleado);
        QCOMPARE(despues.Cupo, 50000.0f);
    }

    void modificarUsuario()
    {
        agregarUsuario(*m_db, 180, 60, QStringLiteral("JUAN"), QStringLiteral("4321"));
        // Keeps the stored hash, to be compared as text after the change. Hashing the same PIN
        // again with a new salt would not pass that comparison.
        const QString clave = valor(QStringLiteral("SELECT pw FROM PW WHERE IdEmpleado = 180")).toString();
        Dao_Pw dao;
        TipoUsuario u;
        u.IdEmpleado = 999;
        // An unknown employee number gives false, and the queue stays empty, third-party rows
        // included.
        QVERIFY(!dao.setModificarUsuario(u));
        QVERIFY(outbox().isEmpty());

        u.IdEmpleado = 180;
        u.idTercero = 0;  // no third party yet: one is registered
        // Name and document are given with blanks around them; they are stored trimmed, and the
        // name in capitals.
        u.Nombre = QStringLiteral("  juan perez ");
        u.Documento = QStringLiteral(" 80 ");
        u.acceso = QStringLiteral("CAJERO");
        u.lugar = QStringLiteral("BOGOTA");
        // A different PIN is passed on purpose, to show that this method ignores it.
        u.pw = QStringLiteral("0000");
        QImage foto(3, 3, QImage::Format_RGB32);
        foto.fill(Qt::red);
        QVERIFY(dao.setModificarUsuario(u, &foto));
        Recordset rs = gConexion->Query(QStringLiteral("SELECT * FROM PW WHERE IdEmpleado = 180"));
        QCOMPARE(rs.Fields(QStringLiteral("Nombre")).toString(), QStringLiteral("JUAN PEREZ"));
        QCOMPARE(rs.Fields(QStringLiteral("Documento")).toString(), QStringLiteral("80"));
        QCOMPARE(rs.Fields(QStringLiteral("acceso")).toString(), QStringLiteral("CAJERO"));
        QCOMPARE(rs.Fields(QStringLiteral("pw")).toString(), clave);  // the key is never touched
        // The row was created with third party 60. As u carries 0, a new person is registered and
        // its id replaces the 60, and the photo is filed under that new id.
        const qint32 nuevoTercero = rs.Fields(QStringLiteral("idTercero")).toLong();
        QVERIFY(nuevoTercero > 2);
        QCOMPARE(dao.getPw(nuevoTercero).Imagen.size(), QSize(3, 3));
        QCOMPARE(outboxDe(25).size(), 1);
        // The queued row must not show the user's clear PIN.
        QVERIFY(!outboxDe(25).first().campos.contains(QStringLiteral("4321")));
        QVERIFY(clavesProtegidas());
    }

    void cambioYReinicioDeClave()
    {
        agregarUsuario(*m_db, 190, 70, QStringLiteral("ROSA"), QStringLiteral("1111"));
        Dao_Pw dao;
        clsUsuario rosa = dao.getUsuarioClave(QStringLiteral("1901111"));
        // setPw receives the clear PIN and Modificar stores it hashed. After that the old code is
        // refused and the new one accepted.
        rosa.setPw(QStringLiteral("2468"));
        QVERIFY(rosa.Modificar());
        QVERIFY(clavesProtegidas());
        QVERIFY(dao.getUsuarioClave(QStringLiteral("1901111")).Nombre().isEmpty());
        QCOMPARE(dao.getUsuarioClave(QStringLiteral("1902468")).Nombre(), QStringLiteral("ROSA"));

        // Takes the third-party id (70), not the employee number (190), and puts the default PIN
        // back.
        QVERIFY(dao.InicializarClave(70));
        QCOMPARE(dao.getUsuarioClave(QStringLiteral("1900472")).Nombre(), QStringLiteral("ROSA"));
        QVERIFY(clavesProtegidas());
        // An unknown person gives false and no box, unlike the missing setting tested above.
        QVERIFY(!dao.InicializarClave(7777));
        clsUsuario nadie;
        nadie.setId(7777);
        nadie.setPw(QStringLiteral("1234"));
        // Changing the key of an id with no row returns false, so the caller can tell that nothing
        // was saved.
        QVERIFY(!nadie.Modificar());
        QVERIFY(outbox().isEmpty());  // key changes queue nothing
        QVERIFY(m_cajas.isEmpty());
    }

    void eliminar()
    {
        agregarUsuario(*m_db, 200, 80, QStringLiteral("BETO"), QStringLiteral("5555"));
        Dao_Pw dao;
        // No employee has number 555, so nothing is deleted and no row is queued. Number text is
        // accepted as well as an integer, as the next deletion shows.
        dao.Eliminar(QStringLiteral("555"));
        QVERIFY(outbox().isEmpty());
        dao.Eliminar(200);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PW WHERE IdEmpleado = 200")).toInt(), 0);
        const QList<FilaOutbox> filas = outboxDe(25);
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas.first().funcion, QStringLiteral("E"));
        // Campo3 of the deletion row holds the name. The PW row no longer exists by then, so its
        // data must be read before the delete.
        QCOMPARE(filas.first().campos.value(2), QStringLiteral("BETO"));
        // Text that is not a number throws vb::Error; it is not treated as an employee who does
        // not exist.
        QVERIFY_THROWS_EXCEPTION(vb::Error, dao.Eliminar(QStringLiteral("doscientos")));
    }

    // The rule checked is the lowest free number from 101 to 999, or 0 when none is left.
    void nuevoIdEmpleado_data()
    {
        QTest::addColumn<QList<int>>("numeros");
        QTest::addColumn<int>("esperado");
        QTest::newRow("ninguno") << QList<int>{} << 101;
        // 101 and 102 are taken and 104 is too, so the gap at 103 is used before going on to 105.
        QTest::newRow("hueco") << QList<int>{101, 102, 104} << 103;
        QTest::newRow("seguidos") << QList<int>{101, 102, 103, 104, 105} << 106;
        // A number that occurs twice must not push the search forward: after 101, 101, 102 the
        // next is still 103.
        QTest::newRow("repetidos") << QList<int>{101, 101, 102} << 103;
        // 7 and 1012 lie outside the range and have no influence; the result depends on 101 and
        // 102 only.
        QTest::newRow("fuera de rango") << QList<int>{7, 101, 1012, 102} << 103;
        QList<int> todos;
        // Fills all 899 numbers from 101 to 999, which is the only way to reach the result 0.
        for (int n = 101; n <= 999; ++n) todos << n;
        QTest::newRow("agotados") << todos << 0;
    }
    void nuevoIdEmpleado()
    {
        QFETCH(QList<int>, numeros);
        QFETCH(int, esperado);
        // A new database already has the administrator under 101, which would spoil the cases that
        // expect that number to be free.
        m_db->exec(QStringLiteral("DELETE FROM PW"));
        m_db->exec(
            QStringLiteral("INSERT INTO PW (IdEmpleado, Nombre) VALUES (103, '*')"));  // the placeholder
        for (int n : numeros)
            m_db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, Nombre) VALUES (?, 'X')"), {n});
        // The row named '*' holds 103 in every case, yet "hueco" still expects 103: a number held
        // by the placeholder counts as free.
        QCOMPARE(Dao_Pw().NuevoIdempleado(), esperado);
    }

    // A number is available to a person if nobody holds it or if that person already does, so
    // saving a user without changing its number is allowed.
    void validaIdEmpleado_data()
    {
        QTest::addColumn<int>("dueno");  // person holding number 120, 0 = nobody
        QTest::addColumn<bool>("libre");
        QTest::newRow("nadie") << 0 << true;
        QTest::newRow("el mismo") << 7 << true;
        QTest::newRow("otro") << 9 << false;
    }
    void validaIdEmpleado()
    {
        QFETCH(int, dueno);
        QFETCH(bool, libre);
        // 0 inserts no row at all, which gives the case in which nobody holds 120.
        if (dueno)
            m_db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre) VALUES (120, ?, 'X')"),
                       {dueno});
        const qint32 persona = 7;
        // The person asking is 7. With owner 7 the row is its own and the answer is true; with
        // owner 9 it is false.
        QCOMPARE(Dao_Pw().ValidaIdEmpleado(persona, 120), libre);
    }

    void listas()
    {
        m_db->exec(QStringLiteral("DELETE FROM PW"));
        Dao_Pw dao;
        // With no users these lists return a single blank entry and not an empty list, so a caller
        // may read the first element but must not take the size as the number of users.
        QCOMPARE(dao.getLabores(), QStringList{QString()});
        QCOMPARE(dao.getListaUsuarios(QString(), QString()).size(), 1);
        QVERIFY(dao.getListaUsuarios(QString(), QString()).first().Nombre.isEmpty());
        QCOMPARE(dao.ListaTerceros(QString(), QStringLiteral("MESERO")), QStringList{QString()});

        // The rows are chosen for their edge cases: a NULL telephone and address, a quote in a
        // name, acceso different from labor, a supplier, a customer, and the placeholder '*' with
        // number 0.
        m_db->exec(QStringLiteral(
            "INSERT INTO PW (IdEmpleado, idTercero, Nombre, acceso, labor, Telefono, Direccion) VALUES "
            "(105, 15, 'ZOE', 'MESERO', 'MESERO', NULL, NULL), "
            "(102, 12, 'ANA', 'CAJERO', 'CAJERO', '311', 'CRA 4'), "
            "(104, 14, 'O''HARA', 'MESERO', 'BARMAN', '312', 'CL 9'), "
            "(300, 30, 'TIENDA SA', 'PROVEEDOR', 'PROVEEDOR', '1', '1'), "
            "(301, 31, 'CLIENTE UNO', 'CLIENTE', 'CLIENTE', '2', '2'), "
            "(0, 0, '*', 'MESERO', NULL, NULL, NULL)"));
        // Each labor appears once and in alphabetical order. The placeholder's NULL adds no entry,
        // and the blank one is gone now that there is data.
        QCOMPARE(dao.getLabores(), (QStringList{"BARMAN", "CAJERO", "CLIENTE", "MESERO", "PROVEEDOR"}));

        const QList<TipoUsuario> lista = dao.getListaUsuarios(QString(), QString());
        QStringList nombres;
        for (const TipoUsuario& u : lista) nombres << u.Nombre;
        // The order differs from that of the inserts, which begin with ZOE, and the placeholder is
        // left out. The checks by index below depend on this order.
        QCOMPARE(nombres, (QStringList{"ANA", "O'HARA", "ZOE", "TIENDA SA", "CLIENTE UNO"}));
        // For ZOE the NULL telephone is replaced by the word "Actualizado", whereas the NULL
        // address becomes empty text.
        QCOMPARE(lista.at(2).Telefono, QStringLiteral("Actualizado"));
        QCOMPARE(lista.at(2).Direccion, QString());
        QCOMPARE(lista.at(1).IdEmpleado, 104);
        // The first argument is a piece of the name, here one with a quote. The second is the
        // acceso: O'HARA is found under MESERO although his labor is BARMAN.
        QCOMPARE(dao.getListaUsuarios(QStringLiteral("'HA"), QStringLiteral("MESERO")).first().Nombre,
                 QStringLiteral("O'HARA"));

        // This list starts with a blank entry even when names follow, so real names begin at index
        // 1.
        QCOMPARE(dao.ListaTerceros(QString(), QStringLiteral("MESERO")), (QStringList{"", "O'HARA", "ZOE"}));
        // The piece "a" is found anywhere in the name and in either case. ZOE and CLIENTE UNO have
        // no A and drop out.
        QCOMPARE(dao.ListaTerceros(QStringLiteral("a"), QString()),
                 (QStringList{"", "ANA", "O'HARA", "TIENDA SA"}));
        // Employee numbers come as text, again after a blank entry. The placeholder's 0 is not
        // listed.
        QCOMPARE(dao.ListaTercerosCodigo(), (QStringList{"", "102", "104", "105", "300", "301"}));

        QStringList deLabor;
        // Takes several labors separated by commas, ignoring the blank after the comma, and
        // compares the labor column. The names are sorted here so that the test does not depend on
        // the order returned.
        for (const clsUsuario& u : dao.getUsuariosLabor(QStringLiteral("BARMAN, CAJERO")))
            deLabor << u.Nombre();
        deLabor.sort();
        QCOMPARE(deLabor, (QStringList{"ANA", "O'HARA"}));
        QStringList personal;
        // Empty text asks for the whole staff: supplier and customer are excluded, but the
        // placeholder is included, unlike in getListaUsuarios.
        for (const clsUsuario& u : dao.getUsuariosLabor(QString())) personal << u.Nombre();
        personal.sort();
        QCOMPARE(personal, (QStringList{"*", "ANA", "O'HARA", "ZOE"}));

        Recordset filtro = dao.UsuariosFiltro(QStringLiteral("tienda"));
        QCOMPARE(filtro.RecordCount(), 1);
        QCOMPARE(filtro.Fields(QStringLiteral("tipo")).toString(), QStringLiteral("PROVEEDOR"));
        QCOMPARE(dao.getUsuarioNombre(QStringLiteral("O'HARA")).idTercero, 14);

        // The foundation's fillers read these same lists once the program registers them.
        Dao_Pw::RegistrarFuentesListas();
        // The combo box should offer O'HARA and ZOE. A count of 2 leaves no room for the blank
        // entry that heads ListaTerceros, and the first name is the one shown.
        QComboBox meseros;
        meseros.setEditable(true);
        clsUtilidades().listaMeserosCombo(&meseros);
        QCOMPARE(meseros.count(), 2);
        QCOMPARE(meseros.currentText(), QStringLiteral("O'HARA"));
        FlexGrid tabla;
        QWidget padre;
        clsUtilidades().cargar_lista_terceros(QStringLiteral("tienda"), &tabla, &padre);
        // Row 1, column 1 holds the type of the only person whose name contains "tienda", as
        // UsuariosFiltro gave it above.
        QCOMPARE(tabla.TextMatrix(1, 1), QStringLiteral("PROVEEDOR"));
    }

    void tercerosPorNombre()
    {
        Dao_Pw dao;
        // The search ignores case: "reserv" finds CENTRAL RESERVAS.
        QCOMPARE(dao.ListaTercerosIII(QStringLiteral("reserv")),
                 QStringList{QStringLiteral("CENTRAL RESERVAS")});
        // Takes no argument, so it is read straight after the search whose documents are wanted
        // and before the next search is made.
        QCOMPARE(Dao_Pw::DocumentosTercerosIII(), QStringList{QStringLiteral("1")});
        // No match gives one blank entry, as the other name lists do for an empty table.
        QCOMPARE(dao.ListaTercerosIII(QStringLiteral("nadie")), QStringList{QString()});
        Recordset rs = dao.UsuariosFiltro2(QStringLiteral("101"));  // by tax number
        QCOMPARE(rs.Fields(QStringLiteral("Nombre")).toString(), QStringLiteral("ADMINISTRADOR"));
    }

    // The day's sales per employee and the business date's ledger rows with the sign turned.
    void valorTurnos()
    {
        // IF NOT EXISTS leaves the table as it is when the database already has it, and otherwise
        // supplies the columns the query needs.
        m_db->exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS CXPG (IdComanda INTEGER PRIMARY KEY AUTOINCREMENT, "
            "IdEmpleado INTEGER, NombreProducto TEXT, Cantidad INTEGER, Valor REAL, Fecha DATE, "
            "Hora TEXT, Nombre TEXT, Estado TEXT, IdFactura TEXT, Concepto TEXT)"));
        // The setting is a percentage and the result column is a fraction: 10 here appears as 0.1
        // in COMISION.
        m_db->exec(QStringLiteral(
            "UPDATE XX0100 SET Descripcion = '10' WHERE Nombre = 'Porcentaje Comision Empleados'"));
        // Only the first two rows should count as sales. The third is still pending and the fourth
        // is a cash receipt with another Concepto. Sold quantities are stored as negatives, and
        // Detalle1 holds the discount as text.
        m_db->exec(
            QStringLiteral("INSERT INTO COMANDAS (NombreProducto, Cantidad, Valor, Mesero, Estado, Concepto, "
                           "Especie, Detalle1) VALUES "
                           "('CORTE', -1, 20000, 'ANA', 'Cancelado', 'Ventas', 'Efectivo', '2000'), "
                           "('TINTE', -2, 50000, 'BETO', 'Cancelado', 'Ventas', 'Tarjeta', NULL), "
                           "('CORTE', -1, 20000, 'ANA', 'Pendiente', 'Ventas', NULL, NULL), "
                           "('Valor recibido ventas', 0, -20000, 'ANA', 'Cancelado', 'Caja Recibido', "
                           "'Efectivo', NULL)"));
        // Only the advance of the business date is taken, and its -5000 comes out as +5000. The
        // one of the 14th stays out.
        m_db->exec(QStringLiteral(
            "INSERT INTO CXPG (Nombre, Concepto, Valor, Fecha) VALUES "
            "('ANA', 'Anticipo', -5000, '2024-03-15'), ('ANA', 'Anticipo', -7000, '2024-03-14')"));
        Recordset rs = Dao_Pw().getValorTurnosRs();
        // Three rows: ANA's cut, BETO's dye and ANA's advance.
        QCOMPARE(rs.RecordCount(), 3);
        QCOMPARE(rs.Fields(QStringLiteral("MESERO")).toString(), QStringLiteral("ANA"));
        double turnoAna = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString producto = rs.Fields(QStringLiteral("NOMBREPRODUCTO")).toString();
            if (producto == QLatin1String("CORTE")) {
                // A value of 20000 and not 40000 confirms that ANA's pending cut was not added in.
                QCOMPARE(rs.Fields(QStringLiteral("EFECTIVO")).toDouble(), 20000.0);
                QCOMPARE(rs.Fields(QStringLiteral("DESCUENTOS")).toDouble(), 2000.0);
                QCOMPARE(rs.Fields(QStringLiteral("COMISION")).toDouble(), 0.1);
                // The stored quantity of -1 is reported as a positive 1.
                QCOMPARE(rs.Fields(QStringLiteral("CNT")).toDouble(), 1.0);
            } else if (producto == QLatin1String("TINTE")) {
                QCOMPARE(rs.Fields(QStringLiteral("TARJETA")).toDouble(), 50000.0);
                // The commission is taken on the row's value: 50000 x 0.1 = 5000. The quantity of
                // 2 does not multiply it, and the NULL discount takes nothing off.
                QCOMPARE(rs.Fields(QStringLiteral("TURNO")).toDouble(), 5000.0);
            }
            // Adds up all of ANA's rows whatever the product, so that the advance from the ledger
            // enters the sum too.
            if (rs.Fields(QStringLiteral("MESERO")).toString() == QLatin1String("ANA"))
                turnoAna += rs.Fields(QStringLiteral("TURNO")).toDouble();
        }
        // The discount comes off before the commission: (20000 - 2000) x 0.1 = 1800. With the
        // advance of 5000 the sum is 6800.
        QCOMPARE(turnoAna, 1800.0 + 5000.0);
    }

private:
    std::unique_ptr<TestDb> m_db;
    QStringList m_cajas;
};

TEBRIN_TEST(TestDaoPw)
#include "tst_pw.moc"
