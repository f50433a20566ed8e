// Whole remission and receipt documents: their numbers, the lines and what rides with them
// in one transaction, the readers that rebuild a document, and the confirmation of a
// received one.

#include <QtTest>

#include "ErrorOf.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/session/Sesion.h"

namespace {

// Every test runs on this fixed day, so expected dates such as "15/03/2026" do not depend on the
// clock, and a line dated kHoy.addDays(-1) is certain to fall outside the open day.
const QDate kHoy(2026, 3, 15);

// Scope guard for the global working date and user. A failed QCOMPARE returns from the test at
// once, so the reset sits in the destructor; at the end of a test body it would be skipped and the
// next test would inherit these globals.
struct Dia {
    Dia()
    {
        FijarFechaTrabajo(kHoy);
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("BODEGA"));
    }
    ~Dia()
    {
        // The date and its text are separate globals, so each has to be cleared.
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        gUsuario = clsUsuario();
    }
};

// Flattens each row into one text with its columns joined by '|', so a single QCOMPARE checks row
// count, order and values together. A query with several rows needs an ORDER BY for that
// comparison to be stable; a query without rows gives an empty list.
QStringList Filas(const QString& sql, const QVariantList& valores = {})
{
    QStringList r;
    Recordset rs = Conexion().Consultar(sql, valores);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList c;
        // NULL is written as "-", which keeps it apart from an empty text in the same column.
        for (int i = 0; i < rs.FieldCount(); ++i)
            c << (rs.Fields(i).Value().isNull() ? QStringLiteral("-") : rs.Fields(i).Value().toString());
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// The counter rows hold the last number given out, as text, so the next document takes one more
// than what this returns.
QString Contador(const QString& nombre)
{
    return Uno(QStringLiteral("SELECT Descripcion FROM XX0100 WHERE Nombre = ?"), {nombre}).toString();
}

// A supplier with one branch, and three supplies.
struct Proveedor {
    // The supplies start at a cost of 100, the figure later tests compare with to tell whether a
    // document touched the cost. The branch code has exactly 10 characters, the length the branch
    // search compares.
    explicit Proveedor(TestDb& db)
    {
        db.exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre, proveedor) VALUES ('900123', "
                               "'LACTEOS DEL VALLE', 1)"));
        db.exec(QStringLiteral("INSERT INTO SUCYAGEN (IdSyA, idTercero, Tercero, Nombre) VALUES "
                               "('0500100001', 1, '900123', 'Planta Norte')"));
        fixtura::insumo(db, QStringLiteral("201"), QStringLiteral("LECHE"), 1, 100);
        fixtura::insumo(db, QStringLiteral("202"), QStringLiteral("QUESO"), 1, 100);
        fixtura::insumo(db, QStringLiteral("203"), QStringLiteral("CREMA"), 1, 100);
    }
};

// Costo is the cost of the whole line, not of one unit: 10000 for a quantity of 4 leaves 2500 on
// the supply. SyA and NumeroRR stay empty, and a test that depends on them sets them itself.
TipoLineaDocumento Linea(qint32 codigo, double cantidad, double costo)
{
    TipoLineaDocumento l;
    l.Codigo = codigo;
    l.Nombre = QStringLiteral("INSUMO %1").arg(codigo);
    l.Cantidad = cantidad;
    l.Costo = costo;
    l.IdTercero = QStringLiteral("900123");
    l.Detalle = QStringLiteral("LACTEOS DEL VALLE");
    l.Confirmado = true;
    return l;
}

// A received line as the other site's replication leaves it in the open day.
void Recibido(TestDb& db, const QString& numeroRR, qint32 codigo, double cantidad, const QString& sya,
              const QDate& fecha = kHoy, const QString& tercero = QStringLiteral("900123"))
{
    // The line goes in unconfirmed, at cost 0 and with the sign of the quantity as given, so a
    // test can store a negative receipt and see what the readers make of it.
    db.exec(QStringLiteral("INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Fecha, Cantidad, Unidad, Confirmado, "
                           "IdTercero, SyA, NumeroRR, Costo) VALUES (?, ?, 'Recibo', ?, ?, 'Litro', 0, ?, ?, ?, 0)"),
            {QString::number(codigo), QStringLiteral("INSUMO %1").arg(codigo), fecha, cantidad, tercero, sya,
             numeroRR});
}

}  // namespace

// Each test opens its own TestDb, then sets the day and user with Dia and, through Proveedor, the
// supplier and supplies its lines refer to. Outgoing documents go through RegistrarDocumento and
// are checked by reading the tables directly; incoming ones are planted with Recibido and read
// back through getDocumentoRs or getRecibosHoy. The last test joins both halves, since
// ConfirmarRecibo needs the line ids that getDocumentoRs returns.
class TestDocumentosRemision : public QObject {
    Q_OBJECT

private slots:
    // Without rows both counters start at 1, and the first document leaves "1", not "2".
    void contadores()
    {
        TestDb db;
        Dia dia;
        Proveedor p(db);
        DAO_MovInv mov;
        // Asking for a number does not use it up: the document registered after these calls still
        // gets 1. Only registering, or SecuenciaNumeroRecibo, moves a counter.
        QCOMPARE(mov.NuevoNumeroRemision(), 1);
        QCOMPARE(mov.NuevoNumeroRecibo(), 1);

        QCOMPARE(mov.RegistrarDocumento(QStringLiteral("Remision"), {Linea(201, 1, 100)}, QStringLiteral("C1")), 1);
        QCOMPARE(Contador(QStringLiteral("Numero de Remision")), QStringLiteral("1"));
        QCOMPARE(mov.RegistrarDocumento(QStringLiteral("Remision"), {Linea(201, 1, 100)}, QStringLiteral("C1")), 2);
        // With no counter row yet, the advance has to create it with "1"; the next number offered
        // is then 2.
        mov.SecuenciaNumeroRecibo();
        QCOMPARE(Contador(QStringLiteral("Numero de Recibo Productos y/o Insumos")), QStringLiteral("1"));
        QCOMPARE(mov.NuevoNumeroRecibo(), 2);

        db.exec(QStringLiteral("UPDATE XX0100 SET Descripcion = '11' WHERE Nombre = 'Numero de Remision'"));
        QCOMPARE(mov.NuevoNumeroRemision(), 12);
        // A counter that is no number raises an error. Falling back to 1 would hand out numbers
        // that existing documents already carry.
        db.exec(QStringLiteral("UPDATE XX0100 SET Descripcion = 'once' WHERE Nombre = 'Numero de Remision'"));
        QCOMPARE(errorOf([&] { mov.NuevoNumeroRemision(); }), int(vb::ErrTypeMismatch));
    }

    // The lines carry the number, the sign of their kind and the counterpart; a line of no
    // quantity is left out; the payable step sees the number and the total.
    void registrarDocumento_data()
    {
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<QStringList>("filas");
        // Codigo|Concepto|Cantidad|Control|NumeroRR|SyA|Confirmado|Costo
        QTest::newRow("remision") << "Remision"
                                  << QStringList{"201|Remision|-4|8|8|0500100001|1|10000",
                                                 "203|Remision|-1,5|8|8|0500100001|1|300"};
        // The sign comes from the kind and not from the line: the -1.5 passed in is stored as 1.5
        // in a receipt and -1.5 in a remission. Control takes the new number, 8, in both kinds,
        // while NumeroRR keeps the sender's 77 in a receipt and is replaced by 8 in a remission.
        QTest::newRow("recibo") << "Recibo"
                                << QStringList{"201|Recibo|4|8|77|0500100001|1|10000",
                                               "203|Recibo|1,5|8|77|0500100001|1|300"};
    }
    void registrarDocumento()
    {
        QFETCH(QString, concepto);
        TestDb db;
        Dia dia;
        Proveedor p(db);
        // Both counters start at the same 7, so the returned 8 cannot tell which one was used; the
        // two checks at the end do, one expecting 8 and the other an unchanged 7.
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Numero de Remision', '7'), "
                               "('Numero de Recibo Productos y/o Insumos', '7')"));
        // The three lines cover a normal quantity, zero and a negative one. The total is 10000 +
        // 300 = 10300: the 500 of the zero line is left out, and the negative quantity does not
        // turn its cost negative.
        QList<TipoLineaDocumento> lineas{Linea(201, 4, 10000), Linea(202, 0, 500), Linea(203, -1.5, 300)};
        for (auto& l : lineas) {
            l.SyA = QStringLiteral("0500100001");
            l.NumeroRR = QStringLiteral("77");
        }
        qint64 visto = 0;
        double total = 0;
        const qint64 n = DAO_MovInv().RegistrarDocumento(concepto, lineas, QStringLiteral("CLI010500100001"),
                                                         [&](qint64 numero, double suma) {
                                                             visto = numero;
                                                             total = suma;
                                                         });
        QCOMPARE(n, 8);
        QCOMPARE(visto, 8);
        QCOMPARE(total, 10300.0);
        QFETCH(QStringList, filas);
        QStringList leidas = Filas(QStringLiteral(
            "SELECT Codigo, Concepto, Cantidad, Control, NumeroRR, SyA, Confirmado, Costo FROM movinvhoy ORDER BY ID"));
        // Quantities may be read with a point, while the expected rows are written with a comma,
        // so the separator is made the same before comparing.
        leidas.replaceInStrings(QStringLiteral("."), QStringLiteral(","));
        QCOMPARE(leidas, filas);
        // Each stored line leaves two outbox rows, table 16 for the given destination and then
        // table 8. Two stored lines make four rows; the line of quantity zero leaves none.
        QCOMPARE(Filas(QStringLiteral("SELECT Tabla, Destino FROM COMUNICACIONES WHERE Tabla IN (8, 16) ORDER BY id")),
                 QStringList({"16|CLI010500100001", "8|000000000000000", "16|CLI010500100001", "8|000000000000000"}));
        // The unit cost of the line: 10000 for 4.
        QCOMPARE(Uno(QStringLiteral("SELECT Costo FROM INSUMOS WHERE Codigo = '201'")).toDouble(), 2500.0);
        // The skipped line was priced at 500, yet its supply keeps the initial 100: a line that is
        // left out must not change the cost either.
        QCOMPARE(Uno(QStringLiteral("SELECT Costo FROM INSUMOS WHERE Codigo = '202'")).toDouble(), 100.0);
        const QString otro = concepto == QLatin1String("Remision") ? QStringLiteral("Numero de Recibo Productos y/o Insumos")
                                                                    : QStringLiteral("Numero de Remision");
        QCOMPARE(Contador(concepto == QLatin1String("Remision") ? QStringLiteral("Numero de Remision")
                                                                 : QStringLiteral("Numero de Recibo Productos y/o Insumos")),
                 QStringLiteral("8"));
        QCOMPARE(Contador(otro), QStringLiteral("7"));
    }

    // Nothing to register, or a failure anywhere (a line, the payable step): nothing kept,
    // the counter included.
    void documentoTodoONada_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("sin lineas con cantidad") << 0;
        QTest::newRow("falla la segunda linea") << 1;
        QTest::newRow("falla el paso final") << 2;
    }
    void documentoTodoONada()
    {
        QFETCH(int, caso);
        TestDb db;
        Dia dia;
        Proveedor p(db);
        db.exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Numero de Remision', '3')"));
        // The trigger rejects only supply 203, the second line, so 201 has already been processed
        // when the failure comes and there is work to undo.
        if (caso == 1)
            db.exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON movinvhoy WHEN NEW.Codigo = '203' "
                                   "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        QList<TipoLineaDocumento> lineas{Linea(201, caso == 0 ? 0 : 4, 100), Linea(203, caso == 0 ? 0 : 1, 100)};
        bool llamado = false;
        QString error;
        try {
            DAO_MovInv().RegistrarDocumento(QStringLiteral("Remision"), lineas, QStringLiteral("C1"),
                                            [&](qint64, double) {
                                                llamado = true;
                                                // The callback runs inside the document's
                                                // transaction, so an exception thrown here must undo
                                                // the lines already written and still reach the
                                                // caller.
                                                if (caso == 2)
                                                    throw vb::Error(vb::ErrDatabase, QStringLiteral("sin cuenta"));
                                            });
        } catch (const vb::Error& e) {
            error = e.Description();
        }
        QVERIFY(!error.isEmpty());
        // The final step is reached only once every line is stored: it runs neither for a document
        // without quantities nor after a line has failed.
        QCOMPARE(llamado, caso == 2);
        if (caso == 0)
            QCOMPARE(error, QStringLiteral("Debe escribir un insumo para la remision"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        // The number 4 is not used up by the failed attempt, so the numbering keeps no gap.
        QCOMPARE(Contador(QStringLiteral("Numero de Remision")), QStringLiteral("3"));
        // In the two failing cases the line of 4 units for 100 would have set a unit cost of 25,
        // so reading 100 shows that the cost update is undone along with the rows.
        QCOMPARE(Uno(QStringLiteral("SELECT Costo FROM INSUMOS WHERE Codigo = '201'")).toDouble(), 100.0);
    }

    // The branch of a document is the end of SyA: its last 10 characters, or all of it.
    void documentoPorSucursal_data()
    {
        QTest::addColumn<QString>("sucursal");
        QTest::addColumn<QStringList>("codigos");
        // An empty branch means no filter, not a search for lines with an empty SyA.
        QTest::newRow("sin sucursal: todas") << "" << QStringList{"201", "202", "203"};
        QTest::newRow("1 no encuentra 11") << "1" << QStringList{"201"};
        QTest::newRow("11") << "11" << QStringList{"202"};
        // The stored SyA is "CLI010500100001", and its last 10 characters are "0500100001".
        QTest::newRow("ultimos 10 de un SyA largo") << "0500100001" << QStringList{"203"};
        // "00001" also ends that SyA, but the comparison is for equality with the last 10
        // characters. The single empty text expected here is the blank line that stands for
        // "nothing found".
        QTest::newRow("sufijo corto no basta") << "00001" << QStringList{""};
    }
    void documentoPorSucursal()
    {
        QFETCH(QString, sucursal);
        QFETCH(QStringList, codigos);
        TestDb db;
        Dia dia;
        Proveedor p(db);
        Recibido(db, QStringLiteral("55"), 201, 2, QStringLiteral("1"));
        Recibido(db, QStringLiteral("55"), 202, 3, QStringLiteral("11"));
        Recibido(db, QStringLiteral("55"), 203, -4, QStringLiteral("CLI010500100001"));
        // Same supplier, supply and branch as the first line but another document, so only the
        // number can keep it out of the result.
        Recibido(db, QStringLiteral("56"), 201, 9, QStringLiteral("1"));
        TipoTercero t;
        t.IdDocumento = QStringLiteral("900123");
        t.IdSyA = sucursal;
        QStringList leidos;
        for (const auto& l : DAO_MovInv().getDocumentoRs(QStringLiteral("55"), true, t, true))
            leidos << (l.Codigo ? QString::number(l.Codigo) : QString());
        QCOMPARE(leidos, codigos);
    }

    // With IdSyA left empty the branch does not filter. The stored -4 is read as 4: the reader
    // gives the size of the quantity without its sign. Control carries the document number and the
    // date arrives as day/month/year text.
    void documentoCampos()
    {
        TestDb db;
        Dia dia;
        Proveedor p(db);
        Recibido(db, QStringLiteral("55"), 203, -4, QStringLiteral("0500100001"));
        TipoTercero t;
        t.IdDocumento = QStringLiteral("900123");
        const auto lineas = DAO_MovInv().getDocumentoRs(55, true, t, true);
        QCOMPARE(lineas.size(), 1);
        const auto& l = lineas.first();
        // ConfirmarRecibo picks its lines by this Id, so the reader has to fill it in.
        QVERIFY(l.Id > 0);
        QCOMPARE(l.Cantidad, 4.0);
        QCOMPARE(l.Control, QStringLiteral("55"));
        QCOMPARE(l.Fecha, QStringLiteral("15/03/2026"));
        QCOMPARE(l.Unidad, QStringLiteral("Litro"));
        QVERIFY(!l.Confirmado);
        // A remission of that number, or the history, hold nothing.
        QVERIFY(DAO_MovInv().getDocumentoRs(55, false, t, true).first().Nombre.isEmpty());
        // An empty result is still a list of one blank element, so a caller may use first()
        // without checking, but must look at the Id, 0 here, and not at the size to know whether
        // anything was found.
        QCOMPARE(DAO_MovInv().getDocumentoRs(55, true, t, false).size(), 1);
        QCOMPARE(DAO_MovInv().getDocumentoRs(55, true, t, false).first().Id, 0);
    }

    void recibosHoy()
    {
        TestDb db;
        Dia dia;
        Proveedor p(db);
        db.exec(QStringLiteral("INSERT INTO TERCEROS (IdDocumento, Nombre) VALUES ('800555', 'GRANOS SAS')"));
        // Receipt number 55 is shared on purpose by several suppliers and days, because a number
        // alone does not identify a document. Of the six lines stored under it, four are returned:
        // these three and that of 800555.
        for (qint32 c : {201, 202, 203})
            Recibido(db, QStringLiteral("55"), c, 2, QStringLiteral("0500100001"));
        // This supplier has no branch for SyA "0", so its Detalle is the bare name, without the
        // "branch - " part.
        Recibido(db, QStringLiteral("55"), 201, 1, QStringLiteral("0"), kHoy, QStringLiteral("800555"));
        Recibido(db, QStringLiteral("55"), 201, 1, QStringLiteral("0"), kHoy, QStringLiteral("999999"));  // unknown
        // A line of the day before stays out even though number, supplier and branch all match.
        Recibido(db, QStringLiteral("55"), 202, 1, QStringLiteral("0500100001"), kHoy.addDays(-1));
        Recibido(db, QStringLiteral("60"), 202, 1, QStringLiteral("0"), kHoy, QStringLiteral("800555"));
        DAO_MovInv mov;

        QStringList detalles;
        for (const auto& l : mov.getRecibosHoy(QStringLiteral("55")))
            detalles << l.Detalle + QLatin1Char('|') + l.IdTercero + QLatin1Char('|') + l.SyA;
        QCOMPARE(detalles, QStringList({"Planta Norte - LACTEOS DEL VALLE|900123|0500100001",
                                        "Planta Norte - LACTEOS DEL VALLE|900123|0500100001",
                                        "Planta Norte - LACTEOS DEL VALLE|900123|0500100001",
                                        "GRANOS SAS|800555|0"}));

        // Without a number: one element per unconfirmed document of the day.
        db.exec(QStringLiteral("UPDATE movinvhoy SET Confirmado = 1 WHERE NumeroRR = '60'"));
        QStringList documentos;
        // The three lines of 900123 shrink to one element, and 55 still appears twice because two
        // suppliers sent that number. Receipt 60 is gone, since its only line has just been
        // confirmed.
        for (const auto& l : mov.getRecibosHoy(QString()))
            documentos << l.NumeroRR + QLatin1Char('|') + l.Detalle;
        QCOMPARE(documentos, QStringList({"55|Planta Norte - LACTEOS DEL VALLE", "55|GRANOS SAS"}));

        const auto nada = mov.getRecibosHoy(QStringLiteral("99"));
        QCOMPARE(nada.size(), 1);
        QVERIFY(nada.first().Concepto.isEmpty());
    }

    // One line not received: cancelled back to the sender at cost 0; every line confirmed
    // under the new receipt number; the counter advanced; an Id of 0 skipped.
    void confirmarRecibo()
    {
        TestDb db;
        Dia dia;
        Proveedor p(db);
        db.exec(QStringLiteral(
            "INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Numero de Recibo Productos y/o Insumos', '20')"));
        // The quantities come out as 3, 4 and 5 for 201, 202 and 203, so each line can be
        // recognised in the final rows.
        for (qint32 c : {201, 202, 203})
            Recibido(db, QStringLiteral("55"), c, 2 + c % 10, QStringLiteral("0500100001"));
        TipoTercero t;
        t.IdDocumento = QStringLiteral("900123");
        t.IdSyA = QStringLiteral("0500100001");
        DAO_MovInv mov;
        const auto lineas = mov.getDocumentoRs(QStringLiteral("55"), true, t, true);
        QCOMPARE(lineas.size(), 3);
        // The cancellation repeats the received quantity of 202 with its sign turned, -4. Its cost
        // of 999 is there to be ignored: the stored row must show 0.
        TipoLineaDocumento cancela = Linea(202, -lineas[1].Cantidad, 999);
        cancela.NumeroRR = QStringLiteral("55");
        cancela.SyA = t.IdSyA;

        // The receipt counter stands at 20, so the confirmation returns 21. That number goes into
        // Control of the three received lines and of the cancellation alike, which ties them
        // together.
        QCOMPARE(mov.ConfirmarRecibo({lineas[0].Id, lineas[1].Id, lineas[2].Id, 0}, {cancela},
                                     QStringLiteral("CLI010500100001")),
                 21);
        QCOMPARE(Filas(QStringLiteral("SELECT Codigo, Concepto, Cantidad, Control, Confirmado, Costo FROM movinvhoy "
                                      "ORDER BY ID")),
                 QStringList({"201|Recibo|3|21|1|0", "202|Recibo|4|21|1|0", "203|Recibo|5|21|1|0",
                              "202|Remision|-4|21|1|0"}));
        // In these two tables only the cancellation produces outbox rows; confirming the three
        // received lines adds none.
        QCOMPARE(Filas(QStringLiteral("SELECT Tabla, Destino FROM COMUNICACIONES WHERE Tabla IN (8, 16) ORDER BY id")),
                 QStringList({"16|CLI010500100001", "8|000000000000000"}));
        QCOMPARE(Contador(QStringLiteral("Numero de Recibo Productos y/o Insumos")), QStringLiteral("21"));
    }
};

// Q_OBJECT is used in a source file here, so the moc output has to be included after the class, or
// its meta-object code would be missing at link time.
TEBRIN_TEST(TestDocumentosRemision)
#include "tst_DocumentosRemision.moc"
