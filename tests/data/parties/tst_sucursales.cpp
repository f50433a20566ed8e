// Branches and agencies of third parties: numbering per party and municipality, a given
// code kept, an unknown municipality refused, the name check across parties, changing
// and loading one branch, and the outbox rows.
#include <QtTest>
#include <memory>

#include "ErrorOf.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"

namespace {

// Registers, changes and loads branches through DAO_Terceros and checks the codes in SUCYAGEN and
// the rows queued in COMUNICACIONES. Tercero and Sucursal only build records in memory, and no
// party is stored first, so the key and document passed in are all the DAO gets about the owner.
// Codigos and Salida then read the database directly, so the checks do not lean on the DAO's own
// loader. A branch code is the five digits of the municipality followed by a five-digit number, as
// in 15001 + 00001.
TipoTercero Tercero(qint32 id, const QString& documento)
{
    TipoTercero t;
    t.idTercero = id;
    t.IdDocumento = documento;
    return t;
}

TipoSucursal Sucursal(const QString& nombre, const QString& municipio = QStringLiteral("TUNJA"))
{
    TipoSucursal s;
    s.Nombre = nombre;
    s.NombreMunicipio = municipio;
    s.Direccion = QStringLiteral("Calle 1");
    s.Telefono = QStringLiteral("7400000");
    return s;
}

// Ordered by ID and not by code, so a code of a lower municipality can stand last, as 0500100001
// does in the first test.
QStringList Codigos(const QString& documento)
{
    QStringList codigos;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT IdSyA FROM SUCYAGEN WHERE Tercero = ? ORDER BY ID"),
                                        {documento});
    for (; !rs.Eof(); rs.MoveNext()) codigos << rs.Fields(0).Value().toString();
    return codigos;
}

qint64 Salida()
{
    return Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = ?"),
                  {int(DAO_Comunicaciones::TablaSucYAgen)});
}

}  // namespace

class TestSucursales : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    void init() { db = std::make_unique<TestDb>(); }
    void cleanup() { db.reset(); }

    void numeraPorTerceroYMunicipio()
    {
        DAO_Terceros t;
        const TipoTercero a = Tercero(5, QStringLiteral("900100"));
        const TipoTercero b = Tercero(6, QStringLiteral("900200"));
        t.RegistrarSucursal(a, Sucursal(QStringLiteral("Centro")));
        t.RegistrarSucursal(a, Sucursal(QStringLiteral("Norte")));
        t.RegistrarSucursal(b, Sucursal(QStringLiteral("Sur")));              // another party starts at 00001
        t.RegistrarSucursal(a, Sucursal(QStringLiteral("Medellin"), QStringLiteral("MEDELLIN")));  // code "05001"
        // The number restarts for each municipality: the third branch of this party is the first
        // one in 05001.
        QCOMPARE(Codigos(QStringLiteral("900100")),
                 (QStringList{"1500100001", "1500100002", "0500100001"}));
        // Both parties own a 1500100001, so a code identifies a branch only together with the
        // party's document.
        QCOMPARE(Codigos(QStringLiteral("900200")), QStringList{"1500100001"});
        QCOMPARE(Salida(), 4);
        QCOMPARE(Uno(QStringLiteral("SELECT idtercero FROM SUCYAGEN WHERE Nombre = 'Sur'")).toInt(), 6);
    }

    void siguienteDespuesDelMayor_data()
    {
        QTest::addColumn<QStringList>("existentes");
        QTest::addColumn<QString>("siguiente");
        // The next number follows the highest, 7 + 1 = 8; the free numbers 3 to 6 are not filled.
        QTest::newRow("hueco") << QStringList{"1500100001", "1500100002", "1500100007"} << "1500100008";
        // The carry from 9 to 10 must keep the code ten characters long: 00009 becomes 00010.
        QTest::newRow("decena") << QStringList{"1500100009"} << "1500100010";
    }
    void siguienteDespuesDelMayor()
    {
        QFETCH(QStringList, existentes);
        QFETCH(QString, siguiente);
        // Written directly so that the codes can have gaps; party and document equal those
        // registered below, or the numbering would start at 1.
        for (const QString& c : existentes)
            db->exec(QStringLiteral("INSERT INTO SUCYAGEN (IdSyA, idTercero, Tercero, Nombre) VALUES (?, 5, '900100', 'x')"),
                     {c});
        DAO_Terceros().RegistrarSucursal(Tercero(5, QStringLiteral("900100")), Sucursal(QStringLiteral("Nueva")));
        QCOMPARE(Uno(QStringLiteral("SELECT IdSyA FROM SUCYAGEN WHERE Nombre = 'Nueva'")).toString(), siguiente);
    }

    void codigoDadoYMunicipioDesconocido()
    {
        DAO_Terceros t;
        TipoSucursal dada = Sucursal(QStringLiteral("Sede"), QStringLiteral("NO EXISTE"));
        // With a code given, the municipality's name is not needed to build one, so an unknown
        // name does no harm here.
        dada.IdSyA = QStringLiteral("1100100042");
        t.RegistrarSucursal(Tercero(5, QStringLiteral("900100")), dada);
        QCOMPARE(Codigos(QStringLiteral("900100")), QStringList{"1100100042"});

        // Stays empty if nothing is thrown, and then the check on its text fails.
        QString mensaje;
        try {
            t.RegistrarSucursal(Tercero(5, QStringLiteral("900100")),
                                Sucursal(QStringLiteral("Otra"), QStringLiteral("NO EXISTE")));
        } catch (const vb::Error& e) {
            mensaje = e.Description();
        }
        QVERIFY2(mensaje.contains(QStringLiteral("NO EXISTE")), qPrintable(mensaje));
        // The refused branch leaves neither a row nor a queue entry; the one of each comes from
        // the branch with a given code.
        QCOMPARE(Codigos(QStringLiteral("900100")).size(), 1);
        QCOMPARE(Salida(), 1);
    }

    void nombreOcupadoEnElMunicipio()
    {
        DAO_Terceros t;
        t.RegistrarSucursal(Tercero(6, QStringLiteral("900200")), Sucursal(QStringLiteral("PLANTA NORTE")));
        // Only name and municipality code are filled in. The name taken belongs to party 900200,
        // so the check works without an owner and ignores case.
        TipoSucursal s;
        s.Nombre = QStringLiteral("planta norte");
        s.Codigo = QStringLiteral("15001");
        QVERIFY(t.ExisteSucursal(s));
        // The same name is free in another municipality.
        s.Codigo = QStringLiteral("05001");
        QVERIFY(!t.ExisteSucursal(s));
        s.Codigo = QStringLiteral("15001");
        s.Nombre = QStringLiteral("D'Luis");  // a quote is a character like any other
        QVERIFY(!t.ExisteSucursal(s));
    }

    void cambiarYCargar()
    {
        DAO_Terceros t;
        t.RegistrarSucursal(Tercero(5, QStringLiteral("900100")), Sucursal(QStringLiteral("Centro")));
        TipoSucursal s = t.CargarSucursal(QStringLiteral("1500100001"), QStringLiteral("900100"));
        QCOMPARE(s.Nombre, QStringLiteral("Centro"));
        QCOMPARE(s.tercero, QStringLiteral("900100"));
        // The loaded branch carries the owner's document but not the key, although it was
        // registered with key 5.
        QCOMPARE(s.idTercero, 0);
        s.Nombre = QStringLiteral("Centro D'Oro");
        s.Telefono = QStringLiteral("7411111");
        QVERIFY(t.ActualizarSucursal(s));
        QCOMPARE(t.CargarSucursal(QStringLiteral("1500100001"), QStringLiteral("900100")).Nombre,
                 QStringLiteral("Centro D'Oro"));
        // One queue row for registering and one for changing.
        QCOMPARE(Salida(), 2);

        // The result true does not prove that a row changed; only the queue count shows that
        // nothing happened.
        TipoSucursal ajena = s;
        ajena.tercero = QStringLiteral("999");  // no such branch: true, nothing queued
        QVERIFY(t.ActualizarSucursal(ajena));
        QCOMPARE(Salida(), 2);
        // A branch that is not found comes back as a blank record, so callers have to test IdSyA.
        QVERIFY(t.CargarSucursal(QStringLiteral("1500100001"), QStringLiteral("999")).IdSyA.isEmpty());
    }
};

TEBRIN_TEST(TestSucursales)
#include "tst_sucursales.moc"
