// The replication outbox: the rows every writer queues, their routing by the
// synchronisation mode, the text form of values, and the user messages.

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/DAO_Mensaje.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

#include <QtTest>
#include <optional>

namespace {

// The tests queue rows through DAO_Comunicaciones and read the COMUNICACIONES table back in id
// order, so they check what was queued, for whom and in which sequence. Most input is a small row
// set built in memory by productos; the rest is inserted into the test database first. Routing
// depends on globals (mode flags, installation, branch and master codes, work date) and on the
// shared fuentes() readers, which init sets for each test and cleanup clears. The last tests read
// and clean user messages through DAO_Mensaje, for the nick that gUsuarioNick returns.
const QString kServidor = QStringLiteral("000000000000000");

// One queued row as read back. The defaults match no row the tests expect, since a queued row
// carries a nonzero servicio and tabla.
struct FilaOutbox {
    int servicio = 0;
    int tabla = 0;
    QString origen;
    QString destino;
    // Kept as a QVariant so that a null can be told from an empty text; emailSinCampos checks for
    // the null.
    QVariant funcion;
    bool enviado = false;
    QVariantList campos;  // Campo1..Campo60 as stored (null when not written)
};

// Reads the whole outbox, sent rows included, so a test that expects one row also proves that no
// other was queued.
QList<FilaOutbox> leerOutbox()
{
    QList<FilaOutbox> filas;
    // The id order is the order of queueing, which the routing and batch tests compare position by
    // position.
    Recordset rs = gConexion->Query(QStringLiteral("SELECT * FROM COMUNICACIONES ORDER BY id"));
    while (!rs.Eof()) {
        FilaOutbox f;
        f.servicio = rs.Fields(QStringLiteral("Servicio")).toLong();
        f.tabla = rs.Fields(QStringLiteral("Tabla")).toLong();
        f.origen = rs.Fields(QStringLiteral("Origen")).toString();
        f.destino = rs.Fields(QStringLiteral("Destino")).toString();
        f.funcion = rs.Fields(QStringLiteral("Funcion")).Value();
        f.enviado = rs.Fields(QStringLiteral("Enviado")).toBool();
        // Counts up until a column is missing, so the list has one entry per CampoN column of the
        // table, 60 here, whether written or not. Campo1 is at index 0.
        for (int i = 1; rs.HasField(QStringLiteral("Campo%1").arg(i)); ++i)
            f.campos << rs.Fields(QStringLiteral("Campo%1").arg(i)).Value();
        filas << f;
        rs.MoveNext();
    }
    return filas;
}

QStringList destinos(const QList<FilaOutbox>& filas)
{
    QStringList d;
    for (const auto& f : filas)
        d << f.destino;
    return d;
}

// The written fields up to the first one never written.
QStringList camposEscritos(const FilaOutbox& f)
{
    QStringList c;
    for (const QVariant& v : f.campos) {
        // Null ends the list but an empty text does not: a row with "1002", "" and then nulls
        // gives two fields. Tests can thus see that a null source value was queued as an empty
        // text.
        if (v.isNull())
            break;
        c << v.toString();
    }
    return c;
}

// A product-like row set held in memory: code, name, price, picture, blocked, date.
Recordset productos(int filas)
{
    // The columns are declared before Open and the rows added after it. The column order matters,
    // since it becomes the order of Campo1 to Campo6.
    Recordset rs = Recordset::New();
    rs.AppendField(QStringLiteral("CodigoAB"), ado::adVarWChar, 50);
    rs.AppendField(QStringLiteral("NombreProducto"), ado::adVarWChar, 200);
    rs.AppendField(QStringLiteral("PrecioUnidad"), ado::adDouble);
    rs.AppendField(QStringLiteral("Imagen"), ado::adLongVarBinary);
    rs.AppendField(QStringLiteral("Bloquear"), ado::adBoolean);
    rs.AppendField(QStringLiteral("Nota"), ado::adVarWChar, 50);
    rs.Open();
    for (int i = 1; i <= filas; ++i) {
        rs.AddNew();
        rs.Fields(QStringLiteral("CodigoAB")) = QVariant(QString::number(1000 + i));
        rs.Fields(QStringLiteral("NombreProducto")) = QVariant(QStringLiteral("Cerveza %1").arg(i));
        // Row 1 has a fraction, 4500.5, and row 2 a whole value, 9001, which must be queued
        // without decimals.
        rs.Fields(QStringLiteral("PrecioUnidad")) = QVariant(4500.5 * i);
        rs.Fields(QStringLiteral("Imagen")) = QVariant(QByteArray("\x89PNG\r\n", 6));
        // Even rows are blocked, so the second product queues "1" here.
        rs.Fields(QStringLiteral("Bloquear")) = QVariant(i % 2 == 0);
        // A typed null, not an empty text, so the tests see how a null column is queued.
        rs.Fields(QStringLiteral("Nota")) = QVariant(QMetaType(QMetaType::QString));
        rs.Update();
    }
    // Adding rows leaves the set on the last one, so it is put back on the first for the caller.
    // An empty set has no row to move to.
    if (filas > 0)
        rs.MoveFirst();
    return rs;
}

// For tests that expect an empty queue and have no need to read its fields.
int cuentaOutbox()
{
    Recordset rs = gConexion->Query(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
    return rs.Fields(0).toLong();
}

}  // namespace

class TestDAO_Comunicaciones : public QObject {
    Q_OBJECT

    std::optional<TestDb> db;

    // Sets all four flags in one call, so that no mode from an earlier step stays on beside the
    // one wanted.
    void modo(bool unoUno, bool unoMuchos, bool terminal, bool dependiente)
    {
        gServidorUnoUno = unoUno;
        gServidorUnoMuchos = unoMuchos;
        gTerminalCliente = terminal;
        gSucursalDependiente = dependiente;
    }

private slots:
    // Runs before each test. The database comes first, then the globals, so the values given here
    // are the ones that hold when the test starts.
    void init()
    {
        db.emplace();
        gIdCliente = QStringLiteral("CLI");
        // The own branch is 01 and the master 00, so with installation CLI the origin of a queued
        // row is "CLI01" and the master's address is "CLI00".
        gCodigoSucursal = QStringLiteral("01");
        gCodigoServidor = QStringLiteral("00");
        gNombreEstablecimiento = QStringLiteral("La Fonda");
        // The day that costosDelDia selects by; libroDelDia replaces it with another written form
        // of the same date.
        gFechaTrabajoTexto = QStringLiteral("2017/03/05");
        modo(false, false, false, false);
        // fuentes() hands out a reference to shared state, so a reader set by one test would
        // otherwise serve the next one.
        DAO_Comunicaciones::fuentes() = {};
    }
    void cleanup()
    {
        DAO_Comunicaciones::fuentes() = {};
        modo(false, false, false, false);
        gIdCliente.clear();
        gCodigoSucursal.clear();
        gCodigoServidor.clear();
        gNombreEstablecimiento.clear();
        gFechaTrabajoTexto.clear();
        // Replaced by a function that returns an empty nick, so it can still be called. init does
        // not set it: mensajesDelUsuario starts from this state when it expects nobody to be
        // signed in.
        gUsuarioNick = [] { return QString(); };
        db.reset();
    }

    // ---- text form ----
    void textoCampo_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");
        // A null that has a type; the next row is a QVariant with no type at all. Both must give
        // an empty text.
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << "";
        QTest::newRow("empty") << QVariant() << "";
        QTest::newRow("text with quote") << QVariant(QStringLiteral("O'Brien")) << "O'Brien";
        // A whole double loses its decimal part, so 1500.0 and the integer 1500 read the same on
        // the other side.
        QTest::newRow("whole double") << QVariant(1500.0) << "1500";
        QTest::newRow("fraction") << QVariant(1234.5) << "1234.5";
        QTest::newRow("negative fraction") << QVariant(-0.25) << "-0.25";
        QTest::newRow("tenth") << QVariant(0.1) << "0.1";
        // The sign of a negative zero must not reach the text, or "-0" would differ from the "0"
        // of an ordinary zero.
        QTest::newRow("negative zero") << QVariant(-0.0) << "0";
        QTest::newRow("integer") << QVariant(qint64(-42)) << "-42";
        QTest::newRow("true") << QVariant(true) << "1";
        QTest::newRow("false") << QVariant(false) << "0";
        QTest::newRow("date") << QVariant(QDate(2017, 3, 5)) << "2017-03-05";
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2017, 3, 5), QTime(14, 30, 5)))
                                   << "2017-03-05 14:30:05";
        // At midnight the time part is left out, so a date-time that holds just a day gives the
        // same text as a plain date.
        QTest::newRow("date-time at midnight") << QVariant(QDateTime(QDate(2017, 3, 5), QTime(0, 0)))
                                               << "2017-03-05";
        QTest::newRow("time") << QVariant(QTime(9, 5, 3)) << "09:05:03";
        // Bytes are not sent as text; the field stays in its place as an empty one, so the fields
        // after it do not shift.
        QTest::newRow("binary") << QVariant(QByteArray("abc")) << "";
    }
    void textoCampo()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);
        const QString t = DAO_Comunicaciones::TextoCampo(valor);
        QCOMPARE(t, esperado);
        // QCOMPARE takes a null QString and an empty one as equal, so the result being non-null
        // has to be checked apart.
        QVERIFY(!t.isNull());
    }

    // ---- one row ----
    void filaDeProductoAlServidor()
    {
        Recordset rs = productos(2);
        // setComunicacion queues the current row alone, so standing on the second one shows that
        // it neither starts from the first nor walks the set.
        rs.MoveNext();  // the second product is the current row
        DAO_Comunicaciones com;
        com.setComunicacion(rs, DAO_Comunicaciones::TablaProductos, QStringLiteral("A"), kServidor);

        const auto filas = leerOutbox();
        QCOMPARE(filas.size(), 1);
        const FilaOutbox& f = filas.first();
        QCOMPARE(f.servicio, 2);
        QCOMPARE(f.tabla, 2);
        QCOMPARE(f.origen, QStringLiteral("CLI01"));
        QCOMPARE(f.destino, kServidor);
        QCOMPARE(f.funcion.toString(), QStringLiteral("A"));
        QCOMPARE(f.enviado, false);
        // One field per column, the picture and the null note as empty texts.
        QCOMPARE(f.campos.size(), 60);
        // In column order: the price is 4500.5 * 2 = 9001, the picture is empty, the blocked flag
        // of an even row is "1" and the null note is empty.
        QCOMPARE(camposEscritos(f),
                 (QStringList{"1002", "Cerveza 2", "9001", "", "1", ""}));
        // Index 5 is Campo6, the note, written as an empty text; index 6 is Campo7, beyond the six
        // columns, and stays null.
        QVERIFY(!f.campos.at(5).isNull());
        QVERIFY(f.campos.at(6).isNull());
        // The caller's row stays where it was.
        QCOMPARE(rs.Fields(QStringLiteral("CodigoAB")).toString(), QStringLiteral("1002"));
    }

    // The default PIN and the master's additional key never leave the station, whoever
    // queues the settings row and to whichever address; other settings do.
    void ajustesQueNoSalen()
    {
        // Adds the additional key's row so that the loop has it to find; the other two names must
        // already be in the test database, which the check on Eof below confirms.
        gConexion->Ejecutar(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible) VALUES "
                                           "('Clave Adicional Maestro', 'x', ' ', 0, 0)"));
        DAO_Comunicaciones com;
        // The second name is in lower case while its row was inserted with capitals, so the lookup
        // has to match without regard to case.
        for (const QString& nombre : {QStringLiteral("Clave Inicial Usuarios"), QStringLiteral("clave adicional maestro"),
                                     QStringLiteral("Nombre Establecimiento")}) {
            Recordset rs = gConexion->Consultar(QStringLiteral("SELECT * FROM XX0100 WHERE Nombre = ?"), {nombre});
            QVERIFY(!rs.Eof());
            com.setComunicacion(rs, DAO_Comunicaciones::TablaXX0100, QStringLiteral("A"), kServidor);
            com.setComunicacionDestinos(rs, DAO_Comunicaciones::TablaXX0100, QStringLiteral("A"),
                                        QStringLiteral("CLI01SUC02"));
        }
        const auto filas = leerOutbox();
        // Without this check the loop below would pass on an empty queue, even if the ordinary
        // setting had been held back too.
        QVERIFY(!filas.isEmpty());
        for (const FilaOutbox& f : filas)
            QCOMPARE(f.campos.value(0).toString(), QStringLiteral("Nombre Establecimiento"));
        // The name is recognised with spaces around it as well.
        QVERIFY(DAO_Comunicaciones::AjusteSoloLocal(QStringLiteral(" Clave Inicial Usuarios ")));
    }

    // A quote and a double colon inside a product name must arrive unchanged, a negative quantity
    // must keep its sign, and the null Detalle must come out as an empty text.
    void comillasDosPuntosYNulosDeUnaFilaReal()
    {
        db->exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Fecha, "
                                "Hora, Detalle) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("15"), QStringLiteral("Whisky O'Brien::SALSA"), -2.0, 30000.0,
                  QDate(2017, 3, 5), QStringLiteral("21:05:00"), QVariant()});
        // The SELECT list fixes the field order checked below. The filter leaves out any "Registro
        // de Control" row, so the set stands on the row just inserted.
        Recordset rs = gConexion->Query(
            QStringLiteral("SELECT IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Detalle "
                           "FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'"));
        DAO_Comunicaciones().setComunicacion(rs, DAO_Comunicaciones::TablaComandas,
                                             QStringLiteral("A"), kServidor);
        const auto filas = leerOutbox();
        QCOMPARE(filas.size(), 1);
        QCOMPARE(camposEscritos(filas.first()),
                 (QStringList{"15", "Whisky O'Brien::SALSA", "-2", "30000", "2017-03-05", "21:05:00", ""}));
    }

    // Covers each way of having nothing to queue: an empty destination, a set with no rows and a
    // set already read past its last row. None of them may throw or leave a row.
    void nadaSinDestinoOSinFilas()
    {
        DAO_Comunicaciones com;
        Recordset rs = productos(1);
        com.setComunicacion(rs, 2, QStringLiteral("A"), QString());
        com.setComunicacionDestinos(rs, 2, QStringLiteral("A"), QString());
        Recordset vacio = productos(0);
        com.setComunicacion(vacio, 2, QStringLiteral("A"), kServidor);
        com.setComunicacionDestinos(vacio, 2, QStringLiteral("A"), kServidor);
        // The set has a single row, so one step puts it at Eof.
        rs.MoveNext();  // read to its end
        com.setComunicacion(rs, 2, QStringLiteral("A"), kServidor);
        QCOMPARE(cuentaOutbox(), 0);
    }

    // One call for a third party, addressed to the server, also queues a copy for each sister
    // branch.
    void terceroATodasLasSucursales()
    {
        db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SUCYAGEN (IDCLIENTE TEXT COLLATE NOCASE, "
                                "IDSYA TEXT COLLATE NOCASE)"));
        // Of these four, 01 is the sending branch itself and 04 belongs to another installation,
        // so copies go to CLI02 and CLI03, with the server last.
        for (const auto& [cliente, sede] : {std::pair{"CLI", "01"}, std::pair{"CLI", "02"},
                                            std::pair{"CLI", "03"}, std::pair{"OTRO", "04"}})
            db->exec(QStringLiteral("INSERT INTO SUCYAGEN (IDCLIENTE, IDSYA) VALUES (?, ?)"),
                     {QString::fromLatin1(cliente), QString::fromLatin1(sede)});
        Recordset rs = productos(1);
        DAO_Comunicaciones().setComunicacion(rs, DAO_Comunicaciones::TablaTerceros,
                                             QStringLiteral("A"), kServidor);
        const auto filas = leerOutbox();
        QCOMPARE(destinos(filas), (QStringList{"CLI02", "CLI03", kServidor}));
        for (const auto& f : filas) {
            QCOMPARE(f.tabla, 12);
            QCOMPARE(camposEscritos(f).first(), QStringLiteral("1001"));
        }
    }

    // With no branch listed in SUCYAGEN, the server's copy is still queued.
    void terceroSinSucursalesHermanas()
    {
        Recordset rs = productos(1);
        DAO_Comunicaciones().setComunicacion(rs, DAO_Comunicaciones::TablaTerceros,
                                             QStringLiteral("A"), kServidor);
        QCOMPARE(destinos(leerOutbox()), QStringList{kServidor});
    }

    // ---- routing by synchronisation mode ----
    void rutasPorModo_data()
    {
        // Each expected list names the destination of each queued row. The set has two products,
        // so one delivery shows as the same address twice.
        QTest::addColumn<int>("modo");  // 0 none, 1 uno-uno, 2 uno-muchos, 3 terminal client
        QTest::addColumn<int>("tabla");
        QTest::addColumn<QStringList>("esperado");
        const QString maestro = QStringLiteral("CLI00");
        const QString s = kServidor;
        QTest::newRow("no mode: orders once") << 0 << 6 << QStringList{s, s};
        // Two rows for the master come before two for the server: all rows go to one destination
        // before the next one starts.
        QTest::newRow("uno-uno: orders to master and server") << 1 << 6 << QStringList{maestro, maestro, s, s};
        QTest::newRow("uno-uno: stock moves once") << 1 << 8 << QStringList{s, s};
        QTest::newRow("uno-uno: users") << 1 << 25 << QStringList{maestro, maestro, s, s};
        QTest::newRow("uno-uno: ledger not to master") << 1 << 24 << QStringList{s, s};
        // In this mode the order rows go to the server two times over, so two products make four
        // rows; payables, in the next row, go once.
        QTest::newRow("uno-muchos: orders twice to server") << 2 << 6 << QStringList{s, s, s, s};
        QTest::newRow("uno-muchos: payables once") << 2 << 11 << QStringList{s, s};
        QTest::newRow("terminal: ledger to master") << 3 << 24 << QStringList{maestro, maestro, s, s};
        QTest::newRow("terminal: sales history") << 3 << 7 << QStringList{maestro, maestro, s, s};
        QTest::newRow("terminal: stock moves once") << 3 << 8 << QStringList{s, s};
    }
    void rutasPorModo()
    {
        QFETCH(int, modo);
        QFETCH(int, tabla);
        QFETCH(QStringList, esperado);
        // The fetched int hides the method of the same name, hence this->. Its value 0 leaves
        // every flag off.
        this->modo(modo == 1, modo == 2, modo == 3, false);
        Recordset rs = productos(2);
        // Moves off the first row on purpose: the call has to send the whole set wherever the
        // caller left it.
        rs.MoveNext();
        DAO_Comunicaciones().setComunicacionDestinos(rs, qint16(tabla), QStringLiteral("A"), kServidor);
        const auto filas = leerOutbox();
        QCOMPARE(destinos(filas), esperado);
        // Every row of the row set, in order, for each destination.
        for (int i = 0; i < filas.size(); ++i) {
            QCOMPARE(filas[i].tabla, tabla);
            QCOMPARE(filas[i].origen, QStringLiteral("CLI01"));
            // Two products per delivery, so an even index holds the first and an odd one the
            // second: 0 and 1 are one delivery, 2 and 3 the next.
            QCOMPARE(camposEscritos(filas[i]).first(), i % 2 == 0 ? QStringLiteral("1001") : QStringLiteral("1002"));
        }
        // The row set is left on its first row.
        QCOMPARE(rs.Fields(QStringLiteral("CodigoAB")).toString(), QStringLiteral("1001"));
    }

    // A whole row set goes out several rows per statement: the same rows, in the same
    // order, as queued one at a time (more rows than one statement takes, and a remainder).
    void todasLasFilasComoUnaAUna()
    {
        const int n = 257;
        Recordset rs = productos(n);
        DAO_Comunicaciones com;
        // LOTE and UNO are just labels that tell the two ways of queueing apart. With every mode
        // off and this table, no copy for the master is mixed in.
        com.setComunicacionDestinos(rs, 2, QStringLiteral("A"), QStringLiteral("LOTE"));
        rs.MoveFirst();
        while (!rs.Eof()) {
            com.setComunicacion(rs, 2, QStringLiteral("A"), QStringLiteral("UNO"));
            rs.MoveNext();
        }
        const auto filas = leerOutbox();
        // 257 rows each way make 514: indexes 0 to 256 were queued together and 257 to 513 one by
        // one, so row i is compared with row n + i.
        QCOMPARE(filas.size(), 2 * n);
        for (int i = 0; i < n; ++i) {
            const FilaOutbox& lote = filas.at(i);
            const FilaOutbox& uno = filas.at(n + i);
            QCOMPARE(lote.destino, QStringLiteral("LOTE"));
            QCOMPARE(uno.destino, QStringLiteral("UNO"));
            QCOMPARE(lote.servicio, uno.servicio);
            QCOMPARE(lote.tabla, uno.tabla);
            QCOMPARE(lote.origen, uno.origen);
            QCOMPARE(lote.funcion, uno.funcion);
            QCOMPARE(lote.campos, uno.campos);
        }
        // The last row of the batch is product 257, code 1000 + 257, so the remainder was neither
        // lost nor replaced by a repeated row.
        QCOMPARE(camposEscritos(filas.at(n - 1)).value(0), QStringLiteral("1257"));
    }

    // A set with 61 columns has one more than the 60 fields of an outbox row. The call must throw,
    // and with two rows and two destinations in play nothing may stay queued.
    void filaDemasiadoAnchaNoDejaNadaAMedias()
    {
        // With this mode on, order rows go to the master as well as to the server, so there is a
        // first delivery that could have been left behind.
        gServidorUnoUno = true;
        Recordset rs = Recordset::New();
        for (int i = 1; i <= 61; ++i)
            rs.AppendField(QStringLiteral("C%1").arg(i), ado::adInteger);
        rs.Open();
        for (int fila = 0; fila < 2; ++fila) {
            rs.AddNew();
            for (int i = 0; i < 61; ++i)
                rs.Fields(i) = QVariant(i);
            rs.Update();
        }
        rs.MoveFirst();
        QVERIFY_THROWS_EXCEPTION(vb::Error,
                                 DAO_Comunicaciones().setComunicacionDestinos(
                                     rs, DAO_Comunicaciones::TablaComandas, QStringLiteral("A"), kServidor));
        QCOMPARE(cuentaOutbox(), 0);
    }

    // ---- e-mails and requests ----
    void emailSinCampos()
    {
        // The number given goes into Tabla and the servicio is 4. Unlike a data row, an e-mail has
        // no function letter, so Funcion stays null.
        DAO_Comunicaciones().setEmail(7, {});
        const auto filas = leerOutbox();
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0].servicio, 4);
        QCOMPARE(filas[0].tabla, 7);
        QCOMPARE(filas[0].origen, QStringLiteral("CLI01"));
        QCOMPARE(filas[0].destino, kServidor);
        QVERIFY(filas[0].funcion.isNull());
        QVERIFY(camposEscritos(filas[0]).isEmpty());
    }

    void emailConValores()
    {
        // The null in second place must be written as an empty text. Left null, it would end
        // camposEscritos after the first field and the comparison would fail.
        DAO_Comunicaciones().setEmail(
            9, {QStringLiteral("Compra 'urgente'"), QVariant(QMetaType(QMetaType::QString)), 3.5,
                QDate(2017, 3, 5)});
        const auto filas = leerOutbox();
        QCOMPARE(filas.size(), 1);
        QCOMPARE(camposEscritos(filas[0]),
                 (QStringList{"Compra 'urgente'", "", "3.5", "2017-03-05"}));
    }

    void emailSoporte()
    {
        DAO_Comunicaciones com;
        // An empty message queues nothing, even though the other two values are present.
        com.setEMailSoporte(QStringLiteral("Ana"), QString(), QStringLiteral("555"));
        QCOMPARE(cuentaOutbox(), 0);
        com.setEMailSoporte(QStringLiteral("Ana"), QStringLiteral("No imprime"), QStringLiteral("555"));
        const auto filas = leerOutbox();
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0].servicio, 4);
        QCOMPARE(filas[0].tabla, 20);
        // The establishment's name is not an argument: it comes from gNombreEstablecimiento and
        // goes between the message and the last value.
        QCOMPARE(camposEscritos(filas[0]),
                 (QStringList{"Ana", "No imprime", "La Fonda", "555"}));
    }

    // The requester written in Campo1 depends on the kind of station: its own site, the
    // installation code alone for a dependent branch, or the master's site for a client terminal.
    void solicitud_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<bool>("dependiente");
        QTest::addColumn<QString>("solicitante");
        QTest::newRow("own site") << false << false << "CLI01";
        QTest::newRow("dependent branch: installation alone") << false << true << "CLI";
        QTest::newRow("client terminal: master site") << true << false << "CLI00";
        // With both flags on, the terminal's rule decides, so the order in which the two are
        // tested matters.
        QTest::newRow("client terminal wins") << true << true << "CLI00";
    }
    void solicitud()
    {
        QFETCH(bool, terminal);
        QFETCH(bool, dependiente);
        QFETCH(QString, solicitante);
        modo(false, false, terminal, dependiente);
        DAO_Comunicaciones com;
        // No destination, no request; the count stays at zero before the real one is queued.
        com.setSolicitud(26, QStringLiteral("E"), QString(), QVariant());
        QCOMPARE(cuentaOutbox(), 0);
        com.setSolicitud(13, QStringLiteral("A"), QStringLiteral("CLI00"), QVariant(QString()));
        const auto filas = leerOutbox();
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0].servicio, 1);
        QCOMPARE(filas[0].tabla, 13);
        // The origin is this station in all the cases; the requester varies in Campo1 alone.
        QCOMPARE(filas[0].origen, QStringLiteral("CLI01"));
        QCOMPARE(filas[0].destino, QStringLiteral("CLI00"));
        QCOMPARE(filas[0].funcion.toString(), QStringLiteral("A"));
        QCOMPARE(filas[0].enviado, false);
        QCOMPARE(camposEscritos(filas[0]), (QStringList{solicitante, ""}));
    }

    // ---- cleaning ----
    void limpiarSoloLoEnviado()
    {
        // Each row's Campo1 describes it, so the list of survivors reads by itself. The rows
        // differ in direction, function and sent mark, one change at a time.
        const QString ins = QStringLiteral(
            "INSERT INTO COMUNICACIONES (Servicio, Tabla, Origen, Destino, Funcion, Enviado, Campo1) "
            "VALUES (2, 6, ?, ?, ?, ?, ?)");
        db->exec(ins, {QStringLiteral("CLI01"), kServidor, QStringLiteral("A"), true, QStringLiteral("enviada al servidor")});
        db->exec(ins, {QStringLiteral("CLI01"), kServidor, QStringLiteral("A"), false, QStringLiteral("sin enviar")});
        db->exec(ins, {QStringLiteral("CLI01"), QStringLiteral("CLI02"), QStringLiteral("A"), true, QStringLiteral("hermana")});
        db->exec(ins, {kServidor, QStringLiteral("CLI01"), QStringLiteral("X"), true, QStringLiteral("procesada")});
        db->exec(ins, {kServidor, QStringLiteral("CLI01"), QStringLiteral("A"), true, QStringLiteral("del servidor")});
        db->exec(ins, {kServidor, QStringLiteral("CLI01"), QStringLiteral("X"), false, QStringLiteral("procesada sin marcar")});
        // Two of the six rows go: the one sent to the server, and the one from the server with
        // function X and its mark set. A row not marked as sent stays whatever its function, and
        // so does one sent to a sister branch.
        DAO_Comunicaciones().limpiarComunicaciones();
        QStringList quedan;
        for (const auto& f : leerOutbox())
            quedan << f.campos.first().toString();
        QCOMPARE(quedan, (QStringList{"sin enviar", "hermana", "del servidor", "procesada sin marcar"}));
    }

    // ---- bulk uploads ----
    void catalogoSinFuentesNoEnviaNada()
    {
        // init has emptied the readers, so each upload finds no source and must return without
        // queueing or throwing.
        DAO_Comunicaciones com;
        com.setListaProductos();
        com.setListaInusmos();
        com.setListaRzs();
        com.setSaldoInusmos();
        QCOMPARE(cuentaOutbox(), 0);
    }

    void catalogoDesdeSusFuentes()
    {
        gServidorUnoUno = true;
        DAO_Comunicaciones::fuentes().productos = [] { return productos(2); };
        DAO_Comunicaciones::fuentes().insumos = [] { return productos(1); };
        // A Recordset made without New stands for a reader that could not deliver. That upload
        // adds nothing, and the rows of the other two stay queued.
        DAO_Comunicaciones::fuentes().rzs = [] { return Recordset(); };  // the reader failed
        DAO_Comunicaciones com;
        com.setListaProductos();
        com.setListaInusmos();
        com.setListaRzs();
        QList<QPair<int, QString>> vistos;
        for (const auto& f : leerOutbox()) {
            QCOMPARE(f.funcion.toString(), QStringLiteral("A"));
            vistos << qMakePair(f.tabla, f.destino);
        }
        const QString m = QStringLiteral("CLI00");
        // Two products for each of two destinations, then one supply for each, in the order of the
        // calls; nothing follows from the third upload.
        QCOMPARE(vistos, (QList<QPair<int, QString>>{{2, m}, {2, m}, {2, kServidor}, {2, kServidor},
                                                     {1, m}, {1, kServidor}}));
    }

    void saldoInsumos()
    {
        DAO_Comunicaciones::fuentes().saldoInsumos = [] {
            Recordset rs = Recordset::New();
            // Column order of the saved query differs from the order the server expects.
            for (const char* c : {"Codigo", "Nombre", "Medida", "Cantidad_Inicial",
                                  "Cantidad_Movimientos", "Saldo", "UINVF"})
                rs.AppendField(QString::fromLatin1(c), ado::adVariant);
            rs.Open();
            rs.AddNew();
            rs.Fields(QStringLiteral("Codigo")) = QVariant(QStringLiteral("10001"));
            rs.Fields(QStringLiteral("Nombre")) = QVariant(QStringLiteral("HARINA"));
            rs.Fields(QStringLiteral("Medida")) = QVariant(QStringLiteral("Gramo"));
            rs.Fields(QStringLiteral("Cantidad_Inicial")) = QVariant(1000.0);
            // The figures agree with each other: 1000 - 250.5 = 749.5. All three differ, so
            // swapped fields would show.
            rs.Fields(QStringLiteral("Cantidad_Movimientos")) = QVariant(-250.5);
            rs.Fields(QStringLiteral("Saldo")) = QVariant(749.5);
            rs.Fields(QStringLiteral("UINVF")) = QVariant(QDate(2017, 3, 1));
            rs.Update();
            rs.MoveFirst();
            return rs;
        };
        DAO_Comunicaciones().setSaldoInusmos();
        const auto filas = leerOutbox();
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0].servicio, 2);
        QCOMPARE(filas[0].tabla, 19);
        QCOMPARE(filas[0].destino, kServidor);
        QCOMPARE(filas[0].funcion.toString(), QStringLiteral("A"));
        // The movements come before the initial quantity here, the reverse of the source set, so
        // the fields must be picked by name and not by position.
        QCOMPARE(camposEscritos(filas[0]),
                 (QStringList{"10001", "HARINA", "Gramo", "-250.5", "1000", "749.5", "2017-03-01"}));
    }

    void costosDelDia()
    {
        const QString ins = QStringLiteral(
            "INSERT INTO COSTOS (Fecha, Codigo, Nombre, Medida, CostoP, CostoPEPS, CostoUEPS) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)");
        // Dated the day before the work date, so it must not be queued.
        db->exec(ins, {QDate(2017, 3, 4), QStringLiteral("10001"), QStringLiteral("AYER"), QStringLiteral("Unidad"), 1.0, 0.0, 2.0});
        db->exec(ins, {QDate(2017, 3, 5), QStringLiteral("10002"), QStringLiteral("HOY"), QStringLiteral("Unidad"), 1250.75, 0.0, 1300.0});
        DAO_Comunicaciones().setAllCostos();
        const auto filas = leerOutbox();
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0].tabla, 17);
        QCOMPARE(filas[0].destino, kServidor);
        // The leading 2 is the id of the second inserted row. The CostoUEPS value, 1300, comes
        // before the CostoPEPS value, 0, although the insert above names them the other way round.
        QCOMPARE(camposEscritos(filas[0]),
                 (QStringList{"2", "2017-03-05", "10002", "HOY", "Unidad", "1250.75", "1300", "0"}));
    }

    void libroDelDia()
    {
        // For a client terminal the ledger goes to the master too, so the one row of the day is
        // queued twice.
        gTerminalCliente = true;
        // Day first: this has to be read as 5 March. Taken as 3 May it would match neither ledger
        // row.
        gFechaTrabajoTexto = QStringLiteral("05/03/2017");  // the regional form after a refresh
        const QString ins = QStringLiteral("INSERT INTO CONGEN (idmesa, NombreProducto, Valor, fecha) VALUES (?, ?, ?, ?)");
        db->exec(ins, {QStringLiteral("4"), QStringLiteral("Ayer"), 100.0, QDate(2017, 3, 4)});
        db->exec(ins, {QStringLiteral("5"), QStringLiteral("Hoy"), 200.0, QDate(2017, 3, 5)});
        DAO_Comunicaciones().setConGen();
        const auto filas = leerOutbox();
        QCOMPARE(destinos(filas), (QStringList{"CLI00", kServidor}));
        for (const auto& f : filas) {
            QCOMPARE(f.tabla, 24);
            // The whole ledger row, every column in order.
            const QStringList campos = camposEscritos(f);
            // camposEscritos stops at the first null, so a count of 29 also proves that the
            // ledger's empty columns were written as empty texts.
            QCOMPARE(campos.size(), 29);
            QCOMPARE(campos.mid(0, 6), (QStringList{"2", "5", "Hoy", "", "200", "2017-03-05"}));
        }
    }

    // ---- messages ----
    void mensajesDelUsuario()
    {
        const QString ins = QStringLiteral("INSERT INTO MENSAJE (Destino, mensaje, Prioridad) VALUES (?, ?, ?)");
        db->exec(ins, {QStringLiteral("ana"), QStringLiteral("hola"), 1});
        db->exec(ins, {QStringLiteral("pedro"), QStringLiteral("no es para ana"), 1});
        db->exec(ins, {QStringLiteral("ana"), QStringLiteral("adios"), -2});
        DAO_Mensaje mensajes;
        QCOMPARE(mensajes.getMensaje(), QString());  // nobody signed in
        gUsuarioNick = [] { return QStringLiteral("ana"); };
        // The lower priority number comes first, -2 before 1, though it was inserted last. Each
        // text is followed by the separator, the last one too, and the message for pedro is left
        // out.
        QCOMPARE(mensajes.getMensaje(), QStringLiteral("adios / hola / "));
        // A quote in the nick must not break the query; with no messages for that user the result
        // is empty.
        gUsuarioNick = [] { return QStringLiteral("O'Neil"); };
        QCOMPARE(mensajes.getMensaje(), QString());
    }

    // Of two messages for the same user, the one with priority -2 is removed and the one with
    // priority 0 is still read afterwards.
    void limpiarListaServidor()
    {
        const QString ins = QStringLiteral("INSERT INTO MENSAJE (Destino, mensaje, Prioridad) VALUES (?, ?, ?)");
        db->exec(ins, {QStringLiteral("ana"), QStringLiteral("de la lista"), -2});
        db->exec(ins, {QStringLiteral("ana"), QStringLiteral("personal"), 0});
        gUsuarioNick = [] { return QStringLiteral("ana"); };
        DAO_Mensaje mensajes;
        mensajes.LimpiarListaServidor();
        QCOMPARE(mensajes.getMensaje(), QStringLiteral("personal / "));
    }
};

TEBRIN_TEST(TestDAO_Comunicaciones)
#include "tst_DAO_Comunicaciones.moc"
