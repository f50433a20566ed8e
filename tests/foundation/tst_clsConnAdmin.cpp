// clsConnAdmin: how parameters are bound per member, rows affected, autonumbers,
// quoting, table look-up, closing and nested transactions.

#include <QtTest>

#include "ErrorOf.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/vb/VB.h"

// Checks clsConnAdmin by writing through one of its members and reading the stored value back,
// often with uno(), so that a wrongly bound parameter shows up as a wrong value or a wrong row
// count. init() gives every test function, and every row of a data table, a new TestDb with three
// empty tables, which is why the tests can rely on autonumbers starting at 1. Expected failures go
// through errorOf(), which yields the error number, 0 meaning that nothing was raised. Two tests
// close the connection themselves and must then clear the global gConexion as well, before
// cleanup() drops the TestDb.
class TestClsConnAdmin : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> db;

    // Returns the first column of the record the set stands on when opened, so the statement has
    // to yield at least one row and further rows are ignored. The parameters go through Query's
    // own binding, which turns date-like named values into dates; text stored by another member is
    // therefore read back here without parameters.
    QVariant uno(const QString& sql, const SqlParams& p = {})
    {
        Recordset rs = db->conn().Query(sql, p);
        return rs.Fields(0).Value();
    }

private slots:
    // Qt Test calls this before each test function and again before each data row. The CREATE
    // TABLE statements have no IF NOT EXISTS, so they need a database where these tables are not
    // there yet.
    void init()
    {
        db = std::make_unique<TestDb>();
        // Nombre compares without case, which the tests use: a search for 'A' finds the stored
        // 'a'. Id is filled by the engine, so an insert that leaves it out still gets a key.
        db->exec(QStringLiteral(
            "CREATE TABLE prueba (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT COLLATE NOCASE, "
            "Fecha DATE, Valor REAL, Cantidad INTEGER)"));
        // A single text column and no declared key, so one bound value makes a whole row and the
        // tests can count rows or read the only value without a WHERE.
        db->exec(QStringLiteral("CREATE TABLE sinclave (Nombre TEXT COLLATE NOCASE)"));
        // Via compares exactly and holds the name of the member that wrote the row; Nota compares
        // without case. Dia and Momento are separate because a date alone and a date with time
        // must come back as different types.
        db->exec(
            QStringLiteral("CREATE TABLE exacta (Via TEXT, Nota TEXT COLLATE NOCASE, Datos BLOB, Dia DATE, "
                           "Momento DATETIME)"));
    }
    // Drops the old TestDb before the next init(). Without this the assignment there would build
    // the new one while the old one was still alive, because make_unique runs before the old
    // pointer is released.
    void cleanup() { db.reset(); }

    // What goes in through either binding path comes back exactly: texts are never split
    // at "::" nor read as dates, Null is NULL, bytes are a BLOB, dates are date values.
    void valuesRoundTripExactly_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("almacenado");  // the stored text, or typeof() of the value
        // The INSERT has only bare ? markers, so the part before "::" can name no parameter and
        // the whole text has to be stored.
        QTest::newRow("two colons") << "Nota" << QVariant(QStringLiteral("Nota::con dos puntos"))
                                    << "Nota::con dos puntos";
        QTest::newRow("A::B") << "Nota" << QVariant(QStringLiteral("A::B")) << "A::B";
        QTest::newRow("a date-like text") << "Nota" << QVariant(QStringLiteral("01/02/2024")) << "01/02/2024";
        QTest::newRow("date-like with time")
            << "Nota" << QVariant(QStringLiteral("2024/02/01 10:00")) << "2024/02/01 10:00";
        // Null and Empty are two different values on the C++ side, but both are stored as NULL, so
        // the reader can't tell them apart afterwards.
        QTest::newRow("Null") << "Nota" << vb::Null() << "null";
        QTest::newRow("Empty") << "Nota" << QVariant() << "null";
        // QByteArray("") is empty without being null, so it must become a BLOB of length zero and
        // not NULL.
        QTest::newRow("empty bytes") << "Datos" << QVariant(QByteArray("")) << "blob";
        // 1 << 20 is 1,048,576 bytes. A run of 0xa5 is not valid UTF-8, so a detour through text
        // would alter it.
        QTest::newRow("1 MB of bytes") << "Datos" << QVariant(QByteArray(1 << 20, '\xa5')) << "blob";
        QTest::newRow("QDate") << "Dia" << QVariant(QDate(2024, 2, 1)) << "2024-02-01";
        // Midnight must keep its 00:00:00. Shortened to the date, it would no longer have the form
        // of the other values in the column.
        QTest::newRow("midnight QDateTime")
            << "Momento" << QVariant(QDateTime(QDate(2024, 2, 1), QTime(0, 0))) << "2024-02-01 00:00:00";
        QTest::newRow("QDateTime") << "Momento" << QVariant(QDateTime(QDate(2024, 2, 1), QTime(13, 4, 5)))
                                   << "2024-02-01 13:04:05";
    }
    // Stores the value four times, once per writing member, and reads each row through both Query
    // and Consultar, which makes eight readings for every data row. Via tells the rows apart and
    // names the member when a null check fails.
    void valuesRoundTripExactly()
    {
        if (TestDb::EnServidor()) QSKIP("the storage classes of values are the file engine's own");
        QFETCH(QString, columna);
        QFETCH(QVariant, valor);
        QFETCH(QString, almacenado);
        clsConnAdmin& c = db->conn();
        // A column name cannot be bound as a parameter, so it is put into the text; it comes from
        // the data table above. The value itself stays a marker.
        const QString insertar = QStringLiteral("INSERT INTO exacta (Via, %1) VALUES (?, ?)").arg(columna);
        // comando and Insert get the value wrapped in SqlParam, while Ejecutar and Insertar get
        // the bare QVariant. All four must leave the same thing in the table.
        c.comando(insertar, {QStringLiteral("comando"), SqlParam(valor)});
        c.Ejecutar(insertar, {QStringLiteral("Ejecutar"), valor});
        c.Insert(insertar, {QStringLiteral("Insert"), SqlParam(valor)});
        c.Insertar(insertar, {QStringLiteral("Insertar"), valor});
        // Column t holds the text itself when the stored value is text, and the name of its
        // storage class otherwise. The text "A::B" gives A::B, a Null gives null, the bytes give
        // blob, and a date gives 2024-02-01 because it is stored as text.
        const QString leer = QStringLiteral(
                                 "SELECT %1 AS v, CASE WHEN typeof(%1) = 'text' THEN %1 ELSE "
                                 "typeof(%1) END AS t FROM exacta WHERE Via = ?")
                                 .arg(columna);
        for (const QString via : {"comando", "Ejecutar", "Insert", "Insertar"}) {
            for (Recordset rs : {c.Query(leer, {via}), c.Consultar(leer, {via})}) {
                QCOMPARE(rs.RecordCount(), 1);
                QCOMPARE(rs[QStringLiteral("t")].Value().toString(), almacenado);
                const QVariant leido = rs[QStringLiteral("v")].Value();
                // A null value is checked for being null and nothing more, since Null and Empty
                // went in as different variants and come back alike.
                if (valor.isNull()) {
                    QVERIFY2(leido.isNull(), qPrintable(via));
                } else {
                    // The type is compared before the value, so a date that comes back as its text
                    // is reported as a wrong type.
                    QCOMPARE(leido.typeId(), valor.typeId());
                    QCOMPARE(leido, valor);
                }
            }
        }
    }

    // A NUL character ends a text on the server: it is left out on both engines, whichever
    // member writes the text, so that the rest of the text is kept and both store the same.
    void aNulCharacterIsLeftOutOnBothEngines()
    {
        clsConnAdmin& c = db->conn();
        // One NUL in the middle and one at the end. Cutting at the first would leave "Sopa", and
        // trimming the end alone would keep the middle one; the 14 characters must become the 12
        // of "Sopa sin sal".
        const QString conNul = QStringLiteral("Sopa") + QChar(0) + QStringLiteral(" sin sal") + QChar(0);
        const QString guardado = QStringLiteral("Sopa sin sal");
        const QString insertar = QStringLiteral("INSERT INTO exacta (Via, Nota) VALUES (?, ?)");
        c.comando(insertar, {QStringLiteral("comando"), conNul});
        c.Ejecutar(insertar, {QStringLiteral("Ejecutar"), conNul});
        c.Insertar(insertar, {QStringLiteral("Insertar"), conNul});
        // The condition 1 = 0 opens an updatable set that has the columns but no rows, so AddNew
        // writes the first row without any others being read.
        Recordset nuevo = c.QueryUpdate(QStringLiteral("SELECT * FROM exacta WHERE 1 = 0"));
        nuevo.AddNew();
        nuevo[QStringLiteral("Via")] = QStringLiteral("AddNew");
        nuevo[QStringLiteral("Nota")] = conNul;
        nuevo.Update();
        // This row exists only to be changed: the text with the NULs reaches it through Update on
        // an existing record, a different route from AddNew.
        c.Ejecutar(insertar, {QStringLiteral("Update"), QStringLiteral("antes")});
        Recordset cambiar = c.QueryUpdate(QStringLiteral("SELECT * FROM exacta WHERE Via = 'Update'"));
        cambiar[QStringLiteral("Nota")] = conNul;
        cambiar.Update();
        // The text column compared exactly and the one compared without case alike.
        c.Ejecutar(QStringLiteral("INSERT INTO exacta (Via, Nota) VALUES (?, 'Via')"), {conNul});

        Recordset rs = c.Consultar(QStringLiteral("SELECT Via, Nota FROM exacta ORDER BY Via"));
        // Three rows from the members, one from AddNew, one from Update, and the last one, which
        // has the text in Via.
        QCOMPARE(rs.RecordCount(), 6);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString via = rs[QStringLiteral("Via")].Value().toString();
            // In the sixth row the tested text is in Via, and Nota holds just the word 'Via'. If a
            // NUL had stayed in Via, the comparison would fail, Nota would be taken instead and
            // the check below would report it.
            const QString texto = via == guardado ? via : rs[QStringLiteral("Nota")].Value().toString();
            QVERIFY2(texto == guardado, qPrintable(via + QStringLiteral(": ") + texto));
        }
        // A value with a NUL given to a search finds the stored text.
        QCOMPARE(Cuenta(QStringLiteral("SELECT count(*) FROM exacta WHERE Nota = ?"), {conNul}), 5);
        // Via compares exactly, so the search value must lose its NULs in the same way as the
        // stored one did for this row to be found.
        QCOMPARE(Cuenta(QStringLiteral("SELECT count(*) FROM exacta WHERE Via = ?"), {conNul}), 1);
        // SQLite's length() stops at the first NUL, so a kept one would give 4 here and not 12.
        QCOMPARE(Cuenta(QStringLiteral("SELECT length(Nota) FROM exacta WHERE Via = 'AddNew'")), guardado.size());
    }

    // Dates are stored as text, and "2024-02-01" sorts before "2024-02-01 00:00:00" because it is
    // the shorter prefix. If midnight were written as a date alone, a search with >= and the full
    // form would miss it.
    void aMidnightDateTimeIsFoundByItsFullForm()
    {
        clsConnAdmin& c = db->conn();
        c.Ejecutar(QStringLiteral("INSERT INTO exacta (Via, Momento) VALUES ('x', ?)"),
                   {QDateTime(QDate(2024, 2, 1), QTime(0, 0))});
        Recordset rs = c.Consultar(QStringLiteral("SELECT Via FROM exacta WHERE Momento >= ?"),
                                   {QDateTime(QDate(2024, 2, 1), QTime(0, 0))});
        QCOMPARE(rs.RecordCount(), 1);
        // Here the search side is a literal. If storing and searching both used the short form,
        // the check above would still pass, but this one would not.
        QCOMPARE(
            c.Consultar(QStringLiteral("SELECT count(*) FROM exacta WHERE Momento >= '2024-02-01 00:00:00'"))
                .Fields(0)
                .Value(),
            QVariant(1));
    }

    // "name::value" is a named pair only where the statement holds that marker.
    void namedValues_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QVariant>("enQuery");
        QTest::addColumn<QVariant>("enComando");
        // Query turns a value that reads as a date into the date; comando keeps the text.
        QTest::newRow(":fecha") << "SELECT :fecha AS v"
                                << "fecha::2017/02/06" << QVariant("2017-02-06") << QVariant("2017/02/06");
        // Names match without regard to case, and the marker may start with @ as well as with a
        // colon. The date is read day first: 6/2/2017 is 6 February.
        QTest::newRow("@FECHA without case")
            << "SELECT @FECHA AS v"
            << "fecha::6/2/2017" << QVariant("2017-02-06") << QVariant("6/2/2017");
        // Missing seconds are filled in, so 13:45 becomes 13:45:00.
        QTest::newRow("with time") << "SELECT :f AS v"
                                   << "f::06/02/2017 13:45" << QVariant("2017-02-06 13:45:00")
                                   << QVariant("06/02/2017 13:45");
        // A time gets no date added: 8:05 becomes 08:05:00, with the hour padded to two digits.
        QTest::newRow("time alone") << "SELECT :h AS v"
                                    << "h::8:05" << QVariant("08:05:00") << QVariant("8:05");
        // The split is at the first "::" only, so a::b::c is the name a with the value b::c.
        QTest::newRow("the rest is the value") << "SELECT :a AS v"
                                               << "a::b::c" << QVariant("b::c") << QVariant("b::c");
        // Nothing after the "::" means an empty text, not Null.
        QTest::newRow("empty value") << "SELECT :n AS v"
                                     << "n::" << QVariant("") << QVariant("");
        // The statement has no marker called otra, so the item is not a pair: it is taken whole
        // and fills :nota by its position.
        QTest::newRow("another name") << "SELECT :nota AS v"
                                      << "otra::x" << QVariant("otra::x") << QVariant("otra::x");
        // A bare ? has no name to match, so the prefix stays in the value and the date-like end is
        // not converted, not even by Query.
        QTest::newRow("bare marker") << "SELECT ? AS v"
                                     << "fecha::01/02/2024" << QVariant("fecha::01/02/2024")
                                     << QVariant("fecha::01/02/2024");
        // An item without "::" also fills a named marker by position.
        QTest::newRow("plain text") << "SELECT :nota AS v"
                                    << "peña" << QVariant("peña") << QVariant("peña");
    }
    // Gives the same item to Query, with the SELECT as it stands, and to comando, with that SELECT
    // feeding an INSERT. The two expected columns differ where the value reads as a date or a
    // time.
    void namedValues()
    {
        QFETCH(QString, sql);
        QFETCH(QString, elemento);
        QFETCH(QVariant, enQuery);
        QFETCH(QVariant, enComando);
        QCOMPARE(uno(sql, {elemento}), enQuery);
        // "SELECT :a AS v" becomes "INSERT INTO sinclave (Nombre) SELECT :a AS v", so the marker
        // that the pair has to match stays in the statement.
        const QString insertar =
            QString(sql).replace(QStringLiteral("SELECT "), QStringLiteral("INSERT INTO "
                                                                           "sinclave (Nombre) SELECT "));
        QCOMPARE(db->conn().comando(insertar, {elemento}), 1);
        QCOMPARE(uno(QStringLiteral("SELECT Nombre FROM sinclave")), enComando);
    }

    // Three markers but two values, because :fecha appears twice. 01/05/2024 becomes 2024-05-01,
    // so both rows pass the first condition; row a then matches by its date and row b by its name,
    // since B equals b in that column. If each appearance took its own value, one would be
    // missing.
    void aRepeatedNameIsOneParameter()
    {
        db->exec(QStringLiteral(
            "INSERT INTO prueba (Nombre, Fecha) VALUES ('a', '2024-05-01'), ('b', '2024-05-02')"));
        Recordset rs = db->conn().Query(
            QStringLiteral(
                "SELECT Nombre FROM prueba WHERE Fecha >= :fecha AND (Fecha = :fecha OR Nombre = @NOMBRE)"),
            {QStringLiteral("fecha::01/05/2024"), QStringLiteral("NOMBRE::B")});
        QCOMPARE(rs.RecordCount(), 2);
    }

    // The two members disagree on two kinds only: Query takes a Field but no Single, and comando
    // takes a Single but no Field.
    void typesEachMemberAccepts_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("query");
        QTest::addColumn<bool>("comando");
        // 0 Single, 1 Field, 2 Null, 3 Empty, 4 Integer, 5 Long, 6 Double, 7 Date, 8 Boolean,
        // 9 an array (bytes)
        QTest::newRow("Single") << 0 << false << true;
        QTest::newRow("Field") << 1 << true << false;
        QTest::newRow("Null") << 2 << true << true;
        QTest::newRow("Empty") << 3 << true << true;
        QTest::newRow("Integer") << 4 << true << true;
        QTest::newRow("Long") << 5 << true << true;
        QTest::newRow("Double") << 6 << true << true;
        QTest::newRow("Date") << 7 << true << true;
        QTest::newRow("Boolean") << 8 << true << true;
        QTest::newRow("bytes") << 9 << true << true;
    }
    void typesEachMemberAccepts()
    {
        QFETCH(int, tipo);
        QFETCH(bool, query);
        QFETCH(bool, comando);
        // Source of the Field case. It is declared outside the lambda so that the set still exists
        // while both statements run.
        Recordset origen = db->conn().Query(QStringLiteral("SELECT 'de un campo' AS c"));
        // The data table carries a number and not the value, because the C++ type handed to
        // SqlParam is what is being tested; a QVariant column would hide whether it was a short, a
        // float or a Field.
        auto parametro = [&]() -> SqlParam {
            switch (tipo) {
                case 0:
                    return SqlParam(1.5f);
                case 1:
                    return SqlParam(origen.Fields(0));
                case 2:
                    return SqlParam(vb::Null());
                case 3:
                    return SqlParam(QVariant());
                case 4:
                    return SqlParam(short(7));
                case 5:
                    return SqlParam(qint64(7));
                case 6:
                    return SqlParam(7.25);
                case 7:
                    return SqlParam(QDate(2024, 5, 1));
                case 8:
                    return SqlParam(true);
                default:
                    return SqlParam(QVariant(QByteArray("xy")));
            }
        };
        // A value a member does not take adds no parameter: the statement lacks a value.
        QCOMPARE(errorOf([&] { db->conn().Query(QStringLiteral("SELECT ? AS v"), {parametro()}); }),
                 query ? 0 : int(vb::ErrDatabase));
        QCOMPARE(errorOf([&] {
                     db->conn().comando(QStringLiteral("INSERT INTO sinclave (Nombre) VALUES (?)"),
                                        {parametro()});
                 }),
                 comando ? 0 : int(vb::ErrDatabase));
    }

    void valuesKeepTheirType()
    {
        QCOMPARE(uno(QStringLiteral("SELECT typeof(?)"), {qint64(7)}), QVariant("integer"));
        QCOMPARE(uno(QStringLiteral("SELECT typeof(?)"), {short(7)}), QVariant("integer"));
        QCOMPARE(uno(QStringLiteral("SELECT typeof(?)"), {7.5}), QVariant("real"));
        // SQLite has no boolean storage class, so true comes back as the integer 1.
        QCOMPARE(uno(QStringLiteral("SELECT ?"), {true}), QVariant(1));
        // A bare ? has no declared column type, so the date comes back as its stored text. From a
        // DATE column, as in valuesRoundTripExactly, it comes back as a QDate.
        QCOMPARE(uno(QStringLiteral("SELECT ?"), {QDate(2024, 5, 1)}), QVariant("2024-05-01"));
        QCOMPARE(uno(QStringLiteral("SELECT ?"), {QVariant(QStringLiteral("x"))}), QVariant("x"));
        // 0.5 is exact in both float and double, so the Single can be compared with the double 0.5
        // without any tolerance.
        QCOMPARE(db->conn().comando(QStringLiteral("INSERT INTO prueba (Valor) VALUES (?)"), {0.5f}), 1);
        QCOMPARE(uno(QStringLiteral("SELECT Valor FROM prueba")), QVariant(0.5));
        // A stored value's kind, Null included, as the file engine names it.
        db->exec(QStringLiteral("INSERT INTO prueba (Nombre, Valor, Cantidad) VALUES (NULL, NULL, NULL)"));
        // Valor IS NULL picks the second row, as the first holds 0.5. Id is an integer even there
        // because the engine filled it.
        QCOMPARE(uno(QStringLiteral("SELECT typeof(Valor) || ',' || typeof(Cantidad) || ',' || typeof(Id) || ',' || "
                                    "typeof(Nombre) FROM prueba WHERE Valor IS NULL")),
                 QVariant("null,null,integer,null"));
        db->exec(QStringLiteral("UPDATE prueba SET Nombre = 'x', Cantidad = 3 WHERE Valor IS NULL"));
        // No WHERE here: uno() reads the first record, and the order by Id makes that the row
        // where only Valor was set.
        QCOMPARE(uno(QStringLiteral("SELECT typeof(Valor) || ',' || typeof(Cantidad) || ',' || typeof(Nombre) "
                                    "FROM prueba ORDER BY Id")),
                 QVariant("real,null,null"));
        // Cantidad is 3 and stays an integer, while 3 * 1.5 and the cast are both real.
        QCOMPARE(uno(QStringLiteral("SELECT typeof(Cantidad) || ',' || typeof(Nombre) || ',' || typeof(Cantidad * 1.5) "
                                    "|| ',' || typeof(CAST(Cantidad AS REAL)) FROM prueba WHERE Valor IS NULL")),
                 QVariant("integer,text,real,real"));
    }

    // All seven members must refuse the text before running any of it. The count of 0 after the
    // loop shows that not even the first INSERT was carried out.
    void aSecondStatementIsRefusedWhole()
    {
        clsConnAdmin& c = db->conn();
        const QString dos =
            QStringLiteral("INSERT INTO sinclave VALUES ('uno'); INSERT INTO sinclave VALUES ('dos')");
        // Wrapping each call in a function without a result lets members with different return
        // types share one list.
        const QList<std::function<void()>> miembros = {
            [&] { c.comando(dos); },     [&] { c.Ejecutar(dos); }, [&] { c.Insert(dos); },
            [&] { c.Insertar(dos); },    [&] { c.Query(dos); },    [&] { c.Consultar(dos); },
            [&] { c.QueryUpdate(dos); },
        };
        for (const auto& m : miembros) QCOMPARE(errorOf(m), int(vb::ErrDatabase));
        QCOMPARE(uno(QStringLiteral("SELECT count(*) FROM sinclave")), QVariant(0));
        // Blanks, comments and a closing ";" after the statement run nothing more.
        QCOMPARE(c.comando(QStringLiteral("INSERT INTO sinclave VALUES ('uno'); -- fin\n /* nota; */ ;\n")),
                 1);
        QCOMPARE(uno(QStringLiteral("SELECT count(*) FROM sinclave")), QVariant(1));
    }

    void aFieldAssignedFromAnotherCopiesItsValue()
    {
        clsConnAdmin& c = db->conn();
        db->exec(
            QStringLiteral("INSERT INTO prueba (Nombre, Valor, Fecha) VALUES ('origen', 2.5, '2024-02-01')"));
        Recordset origen = c.Consultar(QStringLiteral("SELECT Nombre, Valor, Fecha FROM prueba"));
        Recordset destino = c.QueryUpdate(QStringLiteral("SELECT * FROM prueba WHERE 1 = 0"), {});
        destino.AddNew();
        // Both sides are Field objects. The assignment must write the source's value into the new
        // row of destino and must not make the left side refer to the other record set.
        for (const QString campo : {"Nombre", "Valor", "Fecha"}) destino.Fields(campo) = origen.Fields(campo);
        destino.Update();
        // Two rows are expected: the one inserted at the start and its copy.
        QCOMPARE(uno(QStringLiteral("SELECT count(*) FROM prueba WHERE Nombre = 'origen' AND Valor = 2.5 AND "
                                    "Fecha = '2024-02-01'")),
                 QVariant(2));
        // A Field made from another still reads the same column.
        Field copia = origen.Fields(QStringLiteral("Nombre"));
        QCOMPARE(copia.Value(), QVariant(QStringLiteral("origen")));
    }

    // Conexion() itself raises 91 once gConexion is empty, so the call chained to it never runs.
    // getValor gives the same number although the caller never mentions the connection.
    void withoutAConnectionDataCallsRaise91()
    {
        db->conn().Cerrar();
        gConexion.reset();
        QCOMPARE(errorOf([] { Conexion(); }), 91);
        QCOMPARE(errorOf([] { Conexion().Consultar(QStringLiteral("SELECT 1")); }), 91);
        QCOMPARE(errorOf([] { DAO_XX0100().getValor(QStringLiteral("Nombre Establecimiento")); }), 91);
        CerrarConexion();  // nothing to close: no error
    }

    // One statement that inserts two rows counts 2, and an UPDATE that matches nothing gives 0 and
    // no error. A caller that needs a row to be changed has to check the count.
    void comandoCountsRows()
    {
        clsConnAdmin& c = db->conn();
        QCOMPARE(c.comando(QStringLiteral("INSERT INTO prueba (Nombre) VALUES (?), (?)"), {"a", "b"}), 2);
        QCOMPARE(c.comando(QStringLiteral("UPDATE prueba SET Valor = 1 WHERE Nombre = ?"), {"A"}), 1);
        QCOMPARE(c.comando(QStringLiteral("UPDATE prueba SET Valor = 1 WHERE Nombre = ?"), {"zz"}), 0);
        QCOMPARE(c.comando(QStringLiteral("CREATE TABLE otra (x INTEGER)")), 0);
        QCOMPARE(c.comando(QStringLiteral("DELETE FROM prueba")), 2);
        QCOMPARE(errorOf([&] { c.comando(QStringLiteral("INSERT INTO nada VALUES (1)")); }),
                 int(vb::ErrDatabase));
    }

    // The result is an autonumber and not a row count: 1 and 2 in a new table. The last case finds
    // no rows to copy, raises nothing and still returns 2, so the result alone does not prove that
    // a row was added.
    void insertGivesTheNewAutonumber()
    {
        clsConnAdmin& c = db->conn();
        // The parameters are bound (the statement would otherwise miss its values).
        QCOMPARE(c.Insert(QStringLiteral("INSERT INTO prueba (Nombre, Valor) VALUES (?, ?)"), {"uno", 1.0}),
                 1);
        QCOMPARE(c.Insert(QStringLiteral("INSERT INTO prueba (Nombre) VALUES ('dos')")), 2);
        QCOMPARE(uno(QStringLiteral("SELECT Valor FROM prueba WHERE Id = 1")), QVariant(1.0));
        QCOMPARE(errorOf([&] { c.Insert(QStringLiteral("INSERT INTO prueba (Nombre) VALUES (?)")); }),
                 int(vb::ErrDatabase));
        // The last autonumber of the connection: with a failed insert it stays.
        QCOMPARE(c.Insert(QStringLiteral("INSERT INTO prueba (Nombre) SELECT Nombre FROM prueba WHERE 1 = 0")),
                 2);
    }

    // Doubles single quotes and leaves double ones alone. It adds no quotes around the text: two
    // quotes become four, not six. A number is first turned into text with a decimal comma, so
    // 12.5 gives 12,5, and Null raises an error instead of turning into an empty text.
    void validarSqlDoublesQuotes()
    {
        clsConnAdmin& c = db->conn();
        QCOMPARE(c.ValidarSql(QStringLiteral("O'Brien")), QStringLiteral("O''Brien"));
        QCOMPARE(c.ValidarSql(QStringLiteral("''")), QStringLiteral("''''"));
        QCOMPARE(c.ValidarSql(QStringLiteral("sin comillas \"dobles\"")),
                 QStringLiteral("sin comillas \"dobles\""));
        QCOMPARE(c.ValidarSql(12.5), QStringLiteral("12,5"));
        QCOMPARE(errorOf([&] { c.ValidarSql(vb::Null()); }), int(vb::ErrInvalidNull));
    }

    // The look-up ignores case. The quotes in the last name must count as part of the name: pasted
    // as they are into a condition, they would make it true for any table.
    void tableExists()
    {
        QVERIFY(db->conn().TableExists(QStringLiteral("PRUEBA")));
        QVERIFY(!db->conn().TableExists(QStringLiteral("no_existe")));
        QVERIFY(!db->conn().TableExists(QStringLiteral("x' OR '1'='1")));
    }

    void queryIsReadOnlyQueryUpdateWrites()
    {
        clsConnAdmin& c = db->conn();
        // QueryUpdate takes a bare table name as well as a SELECT.
        Recordset nuevo = c.QueryUpdate(QStringLiteral("prueba"));
        nuevo.AddNew();
        nuevo[QStringLiteral("Nombre")] = QStringLiteral("añadido");
        // A text assigned to the date column is read day first; the search for QDate(2024, 5, 1)
        // further down finds this row.
        nuevo[QStringLiteral("Fecha")] = QStringLiteral("01/05/2024");
        nuevo.Update();
        // Moves to the added row, whose Id must by now hold the number that the engine gave it.
        nuevo.MoveLast();
        QCOMPARE(nuevo[QStringLiteral("Id")].Value(), QVariant(1));
        Recordset cambiar = c.QueryUpdate(QStringLiteral("SELECT * FROM prueba WHERE Id = 1"));
        cambiar[QStringLiteral("Valor")] = 3;
        cambiar.Update();
        Recordset leer = c.Query(QStringLiteral("SELECT * FROM prueba WHERE Fecha = ?"), {QDate(2024, 5, 1)});
        QCOMPARE(leer[QStringLiteral("Valor")].Value(), QVariant(3.0));
        // The error comes at the assignment itself, without waiting for an Update.
        QCOMPARE(errorOf([&] { leer[QStringLiteral("Valor")] = 4; }), int(ado::adErrNotUpdatable));
        // QueryProgres returns its rows through a record set that the caller creates and passes
        // in.
        Recordset r = Recordset::New();
        c.QueryProgres(QStringLiteral("SELECT Nombre FROM prueba WHERE Id = ?"), r, {1});
        QCOMPARE(r[QStringLiteral("Nombre")].Value(), QVariant(QStringLiteral("añadido")));
    }

    // Even ValidarSql, which handles nothing but text, needs the connection to be open. A second
    // Cerrar raises too, so code that may close twice has to check first.
    void afterCerrarEveryMemberFails()
    {
        clsConnAdmin& c = db->conn();
        c.Cerrar();
        Recordset r;
        const QList<std::function<void()>> miembros = {
            [&] { c.Query(QStringLiteral("SELECT 1")); },
            [&] { c.QueryUpdate(QStringLiteral("prueba")); },
            [&] { c.QueryProgres(QStringLiteral("SELECT 1"), r); },
            [&] { c.comando(QStringLiteral("DELETE FROM prueba")); },
            [&] { c.Insert(QStringLiteral("INSERT INTO prueba DEFAULT VALUES")); },
            [&] { c.ValidarSql(QStringLiteral("x")); },
            [&] { c.TableExists(QStringLiteral("prueba")); },
            [&] { c.BeginTrans(); },
            [&] { c.CommitTrans(); },
            [&] { c.RollbackTrans(); },
            [&] { c.setMaxlocksperfile(1000); },
            [&] { c.Cerrar(); },
        };
        for (const auto& m : miembros) QCOMPARE(errorOf(m), int(vb::ErrObjectNotSet));
        gConexion.reset();  // the fixture closes only an open connection
    }

    // An inner BeginTrans can be undone by itself: RollbackTrans drops 'dentro', and the
    // CommitTrans after it still keeps 'fuera'. A commit with no transaction open is an error and
    // not a silent no-op.
    void nestedTransactions()
    {
        clsConnAdmin& c = db->conn();
        QCOMPARE(errorOf([&] { c.CommitTrans(); }), int(vb::ErrDatabase));
        c.BeginTrans();
        c.comando(QStringLiteral("INSERT INTO prueba (Nombre) VALUES ('fuera')"));
        c.BeginTrans();
        c.comando(QStringLiteral("INSERT INTO prueba (Nombre) VALUES ('dentro')"));
        c.RollbackTrans();
        c.CommitTrans();
        QCOMPARE(uno(QStringLiteral("SELECT group_concat(Nombre, ',') FROM prueba")), QVariant("fuera"));

        // EnTransaccion: commits what the work returns, rolls back and rethrows on error.
        const int id = EnTransaccion(
            c, [&] { return c.Insert(QStringLiteral("INSERT INTO prueba (Nombre) VALUES ('otra')")); });
        // (the server's autonumber does not take back the key of the rolled back row)
        QCOMPARE(QVariant(id), uno(QStringLiteral("SELECT Id FROM prueba WHERE Nombre = 'otra'")));
        // The DELETE succeeds before the INSERT fails. The count of 2 afterwards, 'fuera' and
        // 'otra', shows that it was undone, while the error still reached the caller.
        QCOMPARE(errorOf([&] {
                     EnTransaccion(c, [&] {
                         c.comando(QStringLiteral("DELETE FROM prueba"));
                         c.comando(QStringLiteral("INSERT INTO nada VALUES (1)"));
                     });
                 }),
                 int(vb::ErrDatabase));
        QCOMPARE(uno(QStringLiteral("SELECT count(*) FROM prueba")), QVariant(2));
        // Depth 0 shows that neither the success nor the error left a transaction open, in which
        // later work would be caught.
        QCOMPARE(c.connection().transactionDepth(), 0);
    }

    // The constructor without arguments opens the path in gRutaBaseDatos, so a second connection
    // sees the tables made by init(). With an empty path the constructor itself raises, which
    // leaves no object to close.
    void opensTheGlobalPath()
    {
        gRutaBaseDatos = db->ruta();
        clsConnAdmin otra;
        QVERIFY(otra.TableExists(QStringLiteral("prueba")));
        otra.Cerrar();
        gRutaBaseDatos.clear();
        QCOMPARE(errorOf([] { clsConnAdmin sinRuta; }), int(vb::ErrDatabase));
        // The path is global and outlives this test, so it must not stay empty.
        gRutaBaseDatos = db->ruta();
    }
};

TEBRIN_TEST(TestClsConnAdmin)
#include "tst_clsConnAdmin.moc"
