// A table's open order given away as a courtesy: audit rows under one courtesy number,
// lines closed as "Cortesia", outbox rows, the voucher after the commit, the discount of
// the table's own invoice only; nothing changes for lines that already carry a means.

#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/audit/DAO_Correcciones.h"
#include "data/orders/DAO_Comandas.h"
#include "data/purchasing/ServiciosCompras.h"

#include <QtTest>

// Runs the courtesy conversion of an open table against a TestDb and reads the result back with
// SQL. Each test puts a lambda in the global hook ImpresionComandas::valeCortesia, so vouchers are
// recorded instead of printed, and clears the hook at the end. The first test follows a conversion
// that succeeds and then calls it again where there is nothing to convert. The second makes a
// trigger break the conversion, checks that the table is untouched, then drops the trigger and
// repeats the same call. Later steps rely on the rows left by earlier ones, so their order
// matters.
class TestCortesia : public QObject {
    Q_OBJECT

    struct Vale {
        QString mesa;
        QString titulo;
        qint32 numero;
        int lineas;
        // Counted inside the hook, at the moment of printing: 3 means the lines were already
        // closed when the voucher came out.
        qint64 cerradasAlImprimir;
    };

private slots:
    void initTestCase() { ServiciosCompras::RegistrarServiciosCaja(); }

    void mesaCompletaACortesia()
    {
        TestDb db;
        EntornoPedidos entorno;
        QList<Vale> vales;
        // The bill's list holds one entry more than the order lines, hence the minus one: three
        // lines arrive as a size of 4 and are recorded as 3.
        ImpresionComandas::valeCortesia = [&](const TipoFactura& f, const QString& m, const QString& t, qint32 n) {
            vales.append({m, t, n, int(f.lineas.size()) - 1,
                          Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE Especie = 'Cortesia'")).toLongLong()});
        };
        db.exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria) VALUES ('101', 'Sopa', 'COCINA')"));
        LineaFixture l;
        l.mesa = QStringLiteral("1003");
        // Invoice 0 is also the number on the stray discount below, so a delete that matched on
        // the number alone would remove that discount too.
        l.idFactura = 0;
        for (const QString& nombre : {QStringLiteral("Sopa"), QStringLiteral("Arroz"), QStringLiteral("Jugo")}) {
            l.nombre = nombre;
            InsertarLinea(l);
        }
        LineaFixture otra;  // another table stays open
        InsertarLinea(otra);
        // A discount kept under invoice "0" belongs to no bill and must survive.
        db.exec(QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Concepto, Estado, IdFactura, Valor) "
                               "VALUES ('Descuentos en Ventas', 'Descuentos en Ventas', 'Cancelado', '0', 500)"));
        // Empties the outbox, so the count of Tabla 6 rows further down covers only what the
        // conversion writes.
        db.exec(QStringLiteral("DELETE FROM COMUNICACIONES"));

        // Read before the conversion, because its audit rows are stored under this number; the
        // call must return the same one.
        const qint32 numero = DAO_Correcciones().getSiguienteIdCortesia();
        QCOMPARE(DAO_Comandas().ConvertirCortesia(QStringLiteral("1003"), QStringLiteral("Cumpleaños"), 0), numero);

        // The courtesy number is kept in the IdProducto column of the audit rows.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES WHERE Estado = 'Enviado Cortesia' "
                                      "AND IdProducto = ? AND Concepto = 'Cumpleaños' AND Responsable = 'CAJERO'"),
                       {numero}).toInt(),
                 3);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '1003' AND Estado = 'Cancelado' "
                                      "AND Especie = 'Cortesia' AND Concepto = 'Cumpleaños'")).toInt(),
                 3);
        // The line inserted with the fixture's defaults sits on table 7.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '7' AND Estado = 'Pendiente'")).toInt(), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Funcion = 'A'")).toInt(), 3);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE NombreProducto = 'Descuentos en Ventas'")).toInt(), 1);
        // One voucher, printed after the commit, from the bill as it was before.
        QCOMPARE(vales.size(), 1);
        QCOMPARE(vales[0].mesa, QStringLiteral("1003"));
        QCOMPARE(vales[0].titulo, QStringLiteral("Cumpleaños"));
        QCOMPARE(vales[0].numero, numero);
        QCOMPARE(vales[0].lineas, 3);
        QCOMPARE(vales[0].cerradasAlImprimir, 3);

        // Lines that already carry a means: nothing changes, no voucher, the number is still given.
        QCOMPARE(DAO_Comandas().ConvertirCortesia(QStringLiteral("1003"), QStringLiteral("Otra"), 0), numero);
        // Table 55 was never given a line, so this is the case of an empty table.
        QCOMPARE(DAO_Comandas().ConvertirCortesia(QStringLiteral("55"), QStringLiteral("Otra"), 0), numero);
        QCOMPARE(vales.size(), 1);
        ImpresionComandas::valeCortesia = nullptr;
    }

    void descuentoDeLaFacturaPropiaYFalloSinRastro()
    {
        TestDb db;
        EntornoPedidos entorno;
        int vales = 0;
        ImpresionComandas::valeCortesia = [&](const TipoFactura&, const QString&, const QString&, qint32) { ++vales; };
        db.exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria) VALUES ('101', 'Sopa', 'COCINA')"));
        LineaFixture l;
        l.mesa = QStringLiteral("4");
        l.idFactura = 120;  // open accounts numbered
        InsertarLinea(l);
        const QString desc = QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Concepto, Estado, IdFactura, Valor) "
                                            "VALUES ('Descuentos en Ventas', 'Descuentos en Ventas', 'Cancelado', ?, 500)");
        // Two discounts that differ only in their invoice: 120 is the table's own, 0 is not.
        db.exec(desc, {QStringLiteral("120")});
        db.exec(desc, {QStringLiteral("0")});

        // A failure half-way leaves the table open, no audit row and no voucher.
        db.exec(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON COMANCYG BEGIN SELECT RAISE(ABORT, 'disco'); END"));
        // The trigger aborts the delete of the discount, and the error has to reach the caller
        // instead of being swallowed.
        QVERIFY(errorOfAny([&] { DAO_Comandas().ConvertirCortesia(QStringLiteral("4"), QStringLiteral("Gerencia"), 0); }));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '4' AND Estado = 'Pendiente'")).toInt(), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")).toInt(), 0);
        QCOMPARE(vales, 0);

        db.exec(QStringLiteral("DROP TRIGGER falla"));
        DAO_Comandas().ConvertirCortesia(QStringLiteral("4"), QStringLiteral("Gerencia"), 0);
        // The joined list is exactly "0" only if one discount is left and it is the one under
        // invoice 0; had both stayed, it would hold two numbers.
        QCOMPARE(Valor(QStringLiteral("SELECT group_concat(IdFactura) FROM COMANCYG WHERE NombreProducto = 'Descuentos en Ventas'"))
                     .toString(),
                 QStringLiteral("0"));
        // The removed discount is announced once in the outbox, as Tabla 9 with Funcion 'E'.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 9 AND Funcion = 'E'")).toInt(), 1);
        QCOMPARE(vales, 1);
        ImpresionComandas::valeCortesia = nullptr;
    }

private:
    // Reports only whether the call threw, whatever the exception type; the error code is lost.
    template <typename F>
    static bool errorOfAny(F&& f)
    {
        try {
            f();
        } catch (...) {
            return true;
        }
        return false;
    }
};

TEBRIN_TEST(TestCortesia)
#include "tst_Cortesia.moc"
