// The database's shape over time: released schema and seed files never change, a
// database made at any earlier version upgrades to the same shape and rows as a new one,
// and a file that is not ours (or is newer than this program) is refused untouched.

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

#include "ErrorOf.h"
#include "TestRegistry.h"
#include "foundation/EsquemaBD.h"
#include "foundation/clsConnAdmin.h"
#include "platform/ado/Connection.h"
#include "platform/vb/VB.h"

namespace {

// Tables, indexes, views and triggers with their SQL, every column with its declared
// type, default and key, and the rows each table holds.
QStringList forma(ado::Connection& c)
{
    QStringList out;
    for (Recordset rs =
             c.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE "
                                    "'sqlite_%' ORDER BY type, name"));
         !rs.Eof(); rs.MoveNext()) {
        const QString tipo = rs.Fields(0).toString(), nombre = rs.Fields(1).toString();
        out << tipo + QLatin1Char(' ') + nombre + QLatin1Char(' ') + rs.Fields(2).toString();
        if (tipo != QLatin1String("table")) continue;
        for (Recordset col = c.query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                                    "pragma_table_info(?) ORDER BY cid"),
                                     {nombre});
             !col.Eof(); col.MoveNext()) {
            QStringList partes;
            for (const QVariant& v : col.RowValues()) partes << v.toString();
            out << QStringLiteral("  ") + nombre + QLatin1Char('.') + partes.join(QLatin1Char('|'));
        }
        const QString cuenta = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(nombre);
        out << QStringLiteral("  %1 rows %2").arg(nombre, c.query(cuenta).Fields(0).Value().toString());
    }
    return out;
}

int pragma(ado::Connection& c, const char* nombre)
{
    return c.query(QStringLiteral("PRAGMA ") + QLatin1String(nombre)).Fields(0).Value().toInt();
}

QByteArray bytesDe(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestEsquemaBD : public QObject {
    Q_OBJECT

private slots:
    // Files that databases in use have already applied. Changing one would never reach
    // those databases: a change to the shape is a new numbered file.
    void releasedFilesAreFrozen_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("sha256");
        const QList<std::pair<const char*, const char*>> publicados = {
            {"schema/001_settings.sql", "dcd06567d7e84012e1ba10c2cef683e676c9def5ad439743b2c1f65b45ba5d18"},
            {"schema/002_outbox.sql", "95b9d42562203b1d4dfd8ab56f281398e21661f7c780d7c07862248201ca0a46"},
            {"schema/003_orders.sql", "02042bb627cae8bf1867ba57620c680f7322db96dd560f3abccc2e77b714edf6"},
            {"schema/004_session.sql", "d42b0215902dfdfb2b0f41c4544e0bfefda036fb9a6b165129b651bba4f18e49"},
            {"schema/005_parties.sql", "28b1f92e37633c5918ac8997435c822b3b3ca6943989121dcc1c56a51959ab67"},
            {"schema/006_catalogue.sql", "b366c7be8adc89dabaf74b2ac36f129c3faacb30c7c2e9c499b18b800de0cc5a"},
            {"schema/010_inventory.sql", "52b4ad497168a58f85d7887d64dde9d62d801c17d1f0ea0757c509dedaa9be89"},
            {"schema/020_staff.sql", "b4c278c08e1b50cbc099e566410c25897056a6b4176f51ea6b31054283514182"},
            {"schema/021_payables.sql", "9d1ba7ebefb3dce82597b192c420808cc14a9d9d6a5df36322e4898a1f005201"},
            {"schema/025_accompaniments.sql", "ed6b1bf717727535c754a67de7fa63f4cc46030a3574c0bc15f2f2bb81ea9770"},
            {"schema/030_printing.sql", "1c2f5bec05b2ac3dd3525d4ff4dc0dd929d3f68b615dab55177f51cdc4ddceef"},
            {"schema/043_floorplan.sql", "fd4582de96913e20afbb92e0a6991063da6b7b7f490feee8fbea6b552e350fd9"},
            {"schema/044_account_numbers.sql", "09b267964c2fa273d5da45b6a524d99ec2763aca57ae075ea327d75fad217035"},
            {"schema/060_pending.sql", "8af0bb791c679e5e4a63da9b53af8f5b65ffbb025006215cebaf54481ecbf4d3"},
            {"schema/070_ledger.sql", "a37eb72e05056384b65edd7cebde3a8e4a85fa7e0bd7a113f890c49edd4725b8"},
            {"schema/075_close.sql", "fde1382e292d07631534582c31936c490659f6b0c4bbbb55dcffc3043c7280d2"},
            {"schema/080_stock.sql", "dca05d9adde9559509ea02e6a9024f306ce6fccd86b942814dc7f9566f51ed16"},
            {"schema/085_reservations.sql", "2c1707f96883ba959d24ff9d5f5f1fa84de663b9bae9f33155988d104a5c6cbf"},
            {"schema/091_prepaid_vouchers.sql", "12481fd10da8a1d1529a8ed2c42d6412f422d07490d9e9a43ace6e4833fabcce"},
            {"schema/092_ledger_invoices.sql", "8c8f898162671cb06feecd0d8e0c5259236caeceeaefd1487be4d574df56679e"},
            // Cash hand-over ledger.
            {"schema/093_cash_handover.sql", "5723e23fb50b34a72b2d1c7acc2ed189317936feeeb5cbcb6133f929e8805f26"},
            // Supplier withholding rates.
            {"schema/096_supplier_rates.sql", "86ed49aa42f7bae7bb9e1dfd4ec3efa401910c01e4263be2cf8ada4cd86aca82"},
            // Accounting: the opening rows' index and the accounts the program books.
            {"schema/097_accounting.sql", "b58dec43c7cf8a122764d1e2da61b3fb5d73e4d107c8e247e1bb592745a656c6"},
            // The register's blood group in a column of its own.
            {"schema/098_blood_group.sql", "ff28d201f238956ceaf28a2d1e194ed4cb5d6ef79c7290d6459b17babda147cd"},
            // The close's ledger and journal look-ups by keys folded to small letters.
            {"schema/099_folded_keys.sql", "75602f35aa47b40a60df35551f9a40dbbc1aff3f78d0a08954dc96efa90f69f5"},
            {"schema/100_folded_invoice.sql", "d5b338ce481a2babd11acaf89ece5c865751e5dc0c3097b0f8a1634a16372799"},
            // Side items without a foreign key to their order lines.
            {"schema/101_accompaniments_lines.sql", "f2692861149b72672de306ccc27b7a01fc3e0574cd22d3763d17dc1d023f39a8"},
            // The journal's and the outbox's look-ups by keys folded to small letters.
            {"schema/102_folded_journal_outbox.sql", "d1e46cd3e68bed5c71ad7bc87557728f8f86296b521d98253c3c2065109fde78"},
            // Whether a side item's own ticket went out.
            {"schema/103_side_item_tickets.sql", "39f4f19ba2bd49dbddec481fa7edaebd358dc9e491c13f3f307aac727a2b2327"},
            {"seed/097_accounting.sql", "0f393db8606265509bb8629102efd18b342130454235e9bd06538098e4234efb"},
            {"seed/001_settings.sql", "7e8986739257c49cb3a8afe2490bc9e4f7f1af381c583932683b5bbeb5f89448"},
            {"seed/003_orders.sql", "44dec0d08e5de8e22a2d4ffefd8c87dace7a669dbf23a2873934c845c0a225e4"},
            {"seed/004_session.sql", "40a6c73606a3e7d0bef4704460d84a67f98aeaadbae4be1de664d4175c02c0dc"},
            {"seed/005_parties.sql", "0aa6d20a6ea00c558b61e31cc94d17b2acc7d5ca39efdf0ec58a7c07ecc0c685"},
            {"seed/010_inventory.sql", "beb6ee09e70b320897a40bc52475e6f8294c85c805ecc7ae3c20bfedec5f7c45"},
            {"seed/080_stock.sql", "30f5afc1485e4206922b9a03912876c78a1a58a33910704f573d6886099cc4e7"},
            {"seed/091_prepaid_vouchers.sql", "b059964549aaa518f799e0bbdbec094dd046e953a07d06892d31cf00762265ba"},
        };
        for (const auto& [archivo, hash] : publicados)
            QTest::newRow(archivo) << QString::fromLatin1(archivo) << QString::fromLatin1(hash);
    }
    void releasedFilesAreFrozen()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, sha256);
        QFile f(QStringLiteral(":/db/") + archivo);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(archivo + QStringLiteral(" is missing")));
        QCOMPARE(
            QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()),
            sha256);
    }

    // Every version found among the schema files, as an earlier build left it (without
    // the application id), reaches the same shape and rows as a new database, and the id.
    void everyEarlierVersionUpgrades()
    {
        QTemporaryDir dir;
        const QList<int> versiones = EsquemaBD::Versiones();
        QVERIFY(versiones.size() >= 2);
        QVERIFY(versiones.contains(3));
        QStringList nueva;
        {
            clsConnAdmin c(dir.filePath(QStringLiteral("nueva.db")));
            EsquemaBD::Preparar(c.connection());
            nueva = forma(c.connection());
            QCOMPARE(pragma(c.connection(), "application_id"), EsquemaBD::kIdAplicacion);
            QCOMPARE(pragma(c.connection(), "user_version"), EsquemaBD::VersionActual());
            c.Cerrar();
        }
        for (int v : versiones) {
            const QString ruta = dir.filePath(QStringLiteral("v%1.db").arg(v));
            {
                auto vieja = ado::Connection::open(ruta);
                EsquemaBD::Preparar(*vieja, v);
                QCOMPARE(pragma(*vieja, "user_version"), v);
                vieja->execute(QStringLiteral("PRAGMA application_id = 0"));
                vieja->close();
            }
            clsConnAdmin c(ruta);
            QCOMPARE(EsquemaBD::Preparar(c.connection()),
                     int(std::count_if(versiones.begin(), versiones.end(), [v](int x) { return x > v; })));
            QCOMPARE(forma(c.connection()), nueva);
            QCOMPARE(pragma(c.connection(), "application_id"), EsquemaBD::kIdAplicacion);
            QCOMPARE(pragma(c.connection(), "user_version"), EsquemaBD::VersionActual());
            c.Cerrar();
        }
    }

    // A blood group the register left as text in Sangre moves to TipoSangre on upgrade;
    // a CREE rate (a number) stays where it is.
    void bloodGroupTextsMoveToTheirColumn()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("v97.db"));
        {
            auto vieja = ado::Connection::open(ruta);
            EsquemaBD::Preparar(*vieja, 97);
            const QString insertar = QStringLiteral("INSERT INTO TERCEROS (idTercero, Nombre, Sangre) VALUES (?, ?, ?)");
            vieja->execute(insertar, {101, QStringLiteral("GRUPO"), QStringLiteral("O+")});
            vieja->execute(insertar, {102, QStringLiteral("VACIO"), QString()});
            vieja->execute(insertar, {103, QStringLiteral("TASA"), 0.04});
            vieja->execute(insertar, {104, QStringLiteral("CERO"), 0});
            vieja->execute(insertar, {105, QStringLiteral("NULO"), QVariant()});
            vieja->close();
        }
        clsConnAdmin c(ruta);
        EsquemaBD::Preparar(c.connection());
        QStringList filas;
        for (Recordset rs = c.connection().query(QStringLiteral(
                 "SELECT Nombre, Sangre, TipoSangre FROM TERCEROS WHERE idTercero > 100 ORDER BY idTercero"));
             !rs.Eof(); rs.MoveNext()) {
            QStringList partes;
            for (const QVariant& v : rs.RowValues()) partes << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            filas << partes.join(QLatin1Char('|'));
        }
        QCOMPARE(filas, (QStringList{QStringLiteral("GRUPO|NULL|O+"), QStringLiteral("VACIO|NULL|"),
                                     QStringLiteral("TASA|0.04|NULL"), QStringLiteral("CERO|0|NULL"),
                                     QStringLiteral("NULO|NULL|NULL")}));
        c.Cerrar();
    }

    // The side items' table loses its key to the order lines on upgrade: its rows stay as
    // they were, and the autonumber never hands out a number it gave before (here the
    // last side item, 3, was deleted), while a side item no longer needs a line to exist.
    void sideItemsKeepRowsAndNumbersWithoutTheirKey()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("v100.db"));
        const QString insertar = QStringLiteral(
            "INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, ACOMPANAMIENTO, CANTIDAD) VALUES (?, 'SOPA', ?, 1)");
        {
            auto vieja = ado::Connection::open(ruta);
            EsquemaBD::Preparar(*vieja, 100);
            vieja->execute(QStringLiteral("INSERT INTO COMANDAS (IdComanda, NombreProducto) VALUES (50, 'Sopa')"));
            for (const char* nombre : {"PAPAS", "ARROZ", "YUCA"})
                vieja->execute(insertar, {50, QString::fromLatin1(nombre)});
            vieja->execute(QStringLiteral("DELETE FROM ACOMPANAMIENTOS WHERE ACOMPANAMIENTO = 'YUCA'"));
            vieja->close();
        }
        clsConnAdmin c(ruta);
        EsquemaBD::Preparar(c.connection());
        QStringList filas;
        for (Recordset rs = c.connection().query(
                 QStringLiteral("SELECT ID, IDCOMANDA, ACOMPANAMIENTO FROM ACOMPANAMIENTOS ORDER BY ID"));
             !rs.Eof(); rs.MoveNext())
            filas << rs.Fields(0).toString() + QLatin1Char('|') + rs.Fields(1).toString() + QLatin1Char('|') +
                         rs.Fields(2).toString();
        QCOMPARE(filas, (QStringList{QStringLiteral("1|50|PAPAS"), QStringLiteral("2|50|ARROZ")}));
        c.connection().execute(insertar, {999, QStringLiteral("MAIZ")});
        QVERIFY(c.connection().lastInsertId() > 3);
        c.Cerrar();
    }

    // Refused before anything is written: the file keeps every byte.
    void foreignOrNewerFilesAreRefusedUnchanged_data()
    {
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("mensaje");
        const QString ajeno = QStringLiteral("no es una base de datos de TebrinPOS");
        QTest::newRow("newer schema") << QStringLiteral("PRAGMA user_version = %1").arg(EsquemaBD::VersionActual() + 1)
                                      << "versión más nueva";
        QTest::newRow("another program's file")
            << "PRAGMA application_id = 0; PRAGMA user_version = 0; CREATE TABLE agenda_ajena (id INTEGER)"
            << ajeno;
        QTest::newRow("another program's file with a version")
            << "PRAGMA application_id = 0; PRAGMA user_version = 3; DROP TABLE XX0100" << ajeno;
        QTest::newRow("another application id") << "PRAGMA application_id = 1234" << ajeno;
        // Not a database at all: the engine's own words, which start-up reads as damage.
        QTest::newRow("not a database") << "" << "file is not a database";
    }
    void foreignOrNewerFilesAreRefusedUnchanged()
    {
        QFETCH(QString, preparar);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("otro.db"));
        if (preparar.isEmpty()) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else {
            auto c = ado::Connection::open(ruta);
            EsquemaBD::Preparar(*c);
            c->executeScript(preparar + QStringLiteral("; PRAGMA journal_mode = DELETE"));
            c->close();
        }
        const QByteArray antes = bytesDe(ruta);
        QVERIFY(!antes.isEmpty());
        QString descripcion;
        try {
            clsConnAdmin c(ruta);
            QFAIL("the file was opened");
        } catch (const vb::Error& e) {
            QCOMPARE(e.Number(), int(vb::ErrDatabase));
            descripcion = e.Description();
        }
        QVERIFY2(descripcion.contains(mensaje), qPrintable(descripcion));
        QVERIFY(bytesDe(ruta) == antes);
        QVERIFY(!QFile::exists(ruta + QStringLiteral("-wal")));
    }

    // Another program's file that happens to have a table XX0100 and a version number of
    // its own is refused before anything is written (no journal switch, no schema).
    void foreignFileWithASettingsTableIsRefusedUnchanged_data()
    {
        QTest::addColumn<QString>("crear");
        QTest::newRow("other columns") << "CREATE TABLE XX0100 (clave TEXT, valor TEXT); "
                                          "INSERT INTO XX0100 VALUES ('tema', 'oscuro'); PRAGMA user_version = 7";
        // Our settings table alone, where version 2 also has the outbox.
        QTest::newRow("our settings table, the rest missing")
            << "CREATE TABLE XX0100 (Nombre TEXT, Descripcion TEXT, Vr TEXT, Vr2 REAL, Visible BOOLEAN, "
               "Usuario TEXT, Acceso TEXT, Imagen BLOB); PRAGMA user_version = 2";
    }
    void foreignFileWithASettingsTableIsRefusedUnchanged()
    {
        QFETCH(QString, crear);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("preferencias.db"));
        {
            auto c = ado::Connection::open(ruta);
            c->executeScript(crear + QStringLiteral("; PRAGMA journal_mode = DELETE"));
            c->close();
        }
        const QByteArray antes = bytesDe(ruta);
        QString descripcion;
        try {
            clsConnAdmin c(ruta);
            QFAIL("the file was opened");
        } catch (const vb::Error& e) {
            descripcion = e.Description();
        }
        QVERIFY2(descripcion.contains(QStringLiteral("no es una base de datos de TebrinPOS")), qPrintable(descripcion));
        QVERIFY(bytesDe(ruta) == antes);
        QVERIFY(!QFile::exists(ruta + QStringLiteral("-wal")));
    }
};

TEBRIN_TEST(TestEsquemaBD)
#include "tst_EsquemaBD.moc"
