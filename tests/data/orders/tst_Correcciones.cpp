// The audit log's readers and numbers, and the removal of an order line with its log row.

#include <QtTest>

#include "ErrorOf.h"
#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/audit/DAO_Correcciones.h"
#include "foundation/Utilidades.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"

namespace {

// Covers the CORRECCIONES log: what is written to it, how it is listed and totalled, how the next
// voucher numbers come out of it, and how removing an order line leaves its log row. The reading
// tests plant rows with Registro, which inserts straight into the table and so bypasses the DAO,
// then compare what DAO_Correcciones returns. The removal tests start from a real COMANDAS line
// and follow the deletion through side items, outbox and log, including a forced failure that must
// leave no trace.
void Registro(const QString& fecha, const QString& nombre, const QString& concepto, const QString& estado,
              double cantidad, double valor, const QVariant& idFactura,
              const QVariant& idMesa = QStringLiteral("7"), const QVariant& idProducto = 12,
              const QString& horaCorrec = QStringLiteral("10:00:00"))
{
    // Responsable is fixed to ANA, which the voucher test later reads back as the waiter. The date
    // goes through FechaValor, so it is stored in the form the DAO's date ranges compare with.
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO CORRECCIONES (Fecha, NombreProducto, Concepto, Estado, Cantidad, "
                       "Valor, IdFactura, IdMesa, IdProducto, HoraCorrec, Responsable) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ANA')"),
        {Utilidades::FechaValor(fecha), nombre, concepto, estado, cantidad, valor, idFactura, idMesa,
         idProducto, horaCorrec});
}

}  // namespace

// Every test has its own TestDb and EntornoPedidos, so counts over whole tables, such as all of
// CORRECCIONES, see only the rows that test made.
class TestCorrecciones : public QObject {
    Q_OBJECT

private slots:
    void registrarGuardaLosTextosComoVienen()
    {
        TestDb db;
        EntornoPedidos entorno;
        // Quotes in both texts check that they are stored as typed, neither doubled nor breaking
        // the statement. They are named variables so that the caller's copy can be checked after
        // the call as well.
        QString nombre = QStringLiteral("Jugo d'uva");
        QString concepto = QStringLiteral("Traslado 'a'");
        DAO_Correcciones().registrar(nombre, concepto, QStringLiteral("Comandas"), 1, QStringLiteral("0"),
                                     QStringLiteral("7"));
        QCOMPARE(nombre, QStringLiteral("Jugo d'uva"));
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM CORRECCIONES"));
        QCOMPARE(rs.Fields(QStringLiteral("NombreProducto")).toString(), QStringLiteral("Jugo d'uva"));
        QCOMPARE(rs.Fields(QStringLiteral("Concepto")).toString(), QStringLiteral("Traslado 'a'"));
        QCOMPARE(rs.Fields(QStringLiteral("Responsable")).toString(), QStringLiteral("CAJERO"));
        QCOMPARE(rs.Fields(QStringLiteral("Valor")).toDouble(), 0.0);
        QCOMPARE(rs.Fields(QStringLiteral("Fecha")).Value().toString(), QStringLiteral("2026-12-12"));
        // Rows written this way are not queued.
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
    }

    void eliminarUnaLineaImpresa()
    {
        TestDb db;
        EntornoPedidos entorno;
        // With this switch on, the deletion also queues a mail notice, the row with Servicio = 4
        // that is checked below.
        gEmailCorreccionComandas = true;
        // Done before any deletion, since removing a line must also remove the side items kept by
        // another DAO.
        DAO_Acompanamientos::RegistrarServicios();
        fixtura::insumo(db, QStringLiteral("101"), QStringLiteral("CHURRASCO"), 1, 0);
        fixtura::insumo(db, QStringLiteral("501"), QStringLiteral("PAPAS"), 1, 600);
        fixtura::insumo(db, QStringLiteral("502"), QStringLiteral("ENSALADA"), 1, 800);
        AcompanamientosPedido items{Acompanamiento(101, 501, 1), Acompanamiento(101, 502, 1)};
        clsComandas linea = Linea(QStringLiteral("101"), QStringLiteral("Churrasco d'Ana"), 2, 30000, 1);
        DAO_Comandas().setCuentaMesa({linea}, QStringLiteral("7"), items, 0, 0, 0, true);
        const qint32 id =
            fixtura::cuenta(QStringLiteral("SELECT IdComanda FROM COMANDAS WHERE CodigoAB = '101'"));
        // Ok = '2' marks the line as printed, and this is what makes the log row carry 'Impreso'
        // in Especie.
        db.exec(QStringLiteral("UPDATE COMANDAS SET Ok = '2' WHERE IdComanda = ?"), {id});
        // Posting the order has already queued rows of its own. Clearing them here means that
        // every outbox row counted below comes from the deletion.
        db.exec(QStringLiteral("DELETE FROM COMUNICACIONES"));

        DAO_Correcciones().EliminacionComanda(id, QStringLiteral("se equivocó"));

        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda = ?"), {id}),
                 0);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS")), 0);
        // One removal row is queued for each side item, two here, besides the single row for the
        // line itself, which is identified by its id written as text in Campo1.
        QCOMPARE(fixtura::cuenta(QStringLiteral(
                     "SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 10 AND Funcion = 'E'")),
                 2);
        QCOMPARE(fixtura::cuenta(
                     QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6 AND Funcion = 'E' "
                                    "AND Campo1 = ?"),
                     {QString::number(id)}),
                 1);
        Recordset correo =
            Conexion().Consultar(QStringLiteral("SELECT * FROM COMUNICACIONES WHERE Servicio = 4"));
        QCOMPARE(correo.RecordCount(), 1);
        QCOMPARE(correo.Fields(QStringLiteral("Campo1")).toString(), QStringLiteral("Correccion Comanda"));
        QCOMPARE(correo.Fields(QStringLiteral("Campo3")).toString(), QStringLiteral("Churrasco d'Ana"));
        QCOMPARE(correo.Fields(QStringLiteral("Campo9")).toString(), QStringLiteral("CAJERO"));
        Recordset log = Conexion().Consultar(QStringLiteral("SELECT * FROM CORRECCIONES"));
        QCOMPARE(log.RecordCount(), 1);
        QCOMPARE(log.Fields(QStringLiteral("Concepto")).toString(), QStringLiteral("Comanda Borrada"));
        QCOMPARE(log.Fields(QStringLiteral("Especie")).toString(), QStringLiteral("Impreso"));
        QCOMPARE(log.Fields(QStringLiteral("Detalle")).toString(), QStringLiteral("se equivocó"));
        QCOMPARE(log.Fields(QStringLiteral("NombreProducto")).toString(), QStringLiteral("Churrasco d'Ana"));
        QCOMPARE(log.Fields(QStringLiteral("IdProducto")).toLong(), 12);
        // The log keeps the quantity with the sign it has in COMANDAS, so two units sold are
        // recorded as -2.
        QCOMPARE(log.Fields(QStringLiteral("Cantidad")).toDouble(), -2.0);
        // The log row is queued as well, as an addition under Tabla 28, and Campo1 must hold the
        // id of that log row.
        QCOMPARE(
            fixtura::cuenta(
                QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 28 AND Funcion = 'A' AND "
                               "Campo1 = ?"),
                {log.Fields(QStringLiteral("IdComanda")).toString()}),
            1);

        // A line never printed leaves Especie empty; a line already gone changes nothing.
        LineaFixture nueva;
        const qint32 otra = InsertarLinea(nueva);
        DAO_Correcciones().EliminacionComanda(otra, QStringLiteral("Remoto"));
        QVERIFY(Valor(QStringLiteral("SELECT Especie FROM CORRECCIONES WHERE Detalle = 'Remoto'"))
                    .toString()
                    .isEmpty());
        // Counted after the first removal of this line, so the second call with the same id must
        // add neither an outbox row nor a log row. The log then ends with two rows, one for each
        // line really removed.
        const int filas = fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
        DAO_Correcciones().EliminacionComanda(otra, QStringLiteral("Remoto"));
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), filas);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 2);
    }

    // The removal touches several tables, and either all of its writes remain or none does. The
    // test makes the delete on COMANDAS fail and checks that the log and the outbox are as empty
    // as before.
    void eliminarEsUnaSolaEscritura()
    {
        TestDb db;
        EntornoPedidos entorno;
        DAO_Acompanamientos::RegistrarServicios();
        const qint32 id = InsertarLinea(LineaFixture());
        // In SQLite, ABORT undoes only the statement that failed and leaves the transaction open.
        // Rows written earlier in the removal disappear only if the whole transaction is rolled
        // back, which is what the counts below prove.
        db.exec(QStringLiteral(
            "CREATE TRIGGER falla BEFORE DELETE ON COMANDAS BEGIN SELECT RAISE(ABORT, 'no'); END"));
        QVERIFY(errorOf([&] { DAO_Correcciones().EliminacionComanda(id, QStringLiteral("x")); }) != 0);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), 0);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda = ?"), {id}),
                 1);
    }

    void listaDelRango_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QStringList>("nombres");
        // The filter looks at Estado as well as Concepto: row B has 'Ventas' as its concept and
        // matches only through its state.
        QTest::newRow("reversadas") << "Factura Reversada" << QStringList{"B"};
        // D matches although its concept is 'Comanda Borrada x', so the text need not be the whole
        // value. E has the right concept but falls outside the dates.
        QTest::newRow("borradas") << "Comanda Borrada" << QStringList{"A", "D"};
        QTest::newRow("todas") << "" << QStringList{"A", "B", "C", "D"};
        // Used as a LIKE wildcard, the percent sign would match A and D. The empty result shows
        // that it is taken as a plain character, and the underscore case below does the same for
        // the blank between the words.
        QTest::newRow("comodin literal") << "Com%" << QStringList{};
        QTest::newRow("sin distinguir mayusculas") << "comanda BORRADA" << QStringList{"A", "D"};
        QTest::newRow("guion bajo literal") << "Comanda_Borrada" << QStringList{};
    }
    void listaDelRango()
    {
        QFETCH(QString, consulta);
        QFETCH(QStringList, nombres);
        TestDb db;
        EntornoPedidos entorno;
        Registro(QStringLiteral("2026-12-01"), QStringLiteral("A"), QStringLiteral("Comanda Borrada"),
                 QStringLiteral("Comandas"), 1, 0, 0);
        Registro(QStringLiteral("2026-12-02"), QStringLiteral("B"), QStringLiteral("Ventas"),
                 QStringLiteral("Factura Reversada"), 1, 0, 0);
        Registro(QStringLiteral("2026-12-03"), QStringLiteral("C"), QStringLiteral("Cortesia"),
                 QStringLiteral("Enviado Cortesia"), 1, 0, 0);
        Registro(QStringLiteral("2026-12-03"), QStringLiteral("D"), QStringLiteral("Comanda Borrada x"),
                 QStringLiteral("Comandas"), 1, 0, 0);
        Registro(QStringLiteral("2026-12-09"), QStringLiteral("E"), QStringLiteral("Comanda Borrada"),
                 QStringLiteral("Comandas"), 1, 0, 0);
        // Both ends of the range count: A is on the first day, C and D on the last, and E, on the
        // 9th, is left out.
        QString desde = QStringLiteral("01/12/2026");
        QString hasta = QStringLiteral("03/12/2026");
        Recordset rs = DAO_Correcciones().ListaCorrecionesDia(desde, hasta, consulta);
        QStringList leidos;
        for (; !rs.Eof(); rs.MoveNext()) leidos << rs.Fields(QStringLiteral("NombreProducto")).toString();
        QCOMPARE(leidos, nombres);
        // The call rewrites the caller's own date strings, from 01/12/2026 to 2026/12/01, so a
        // caller that wants to show the original dates must keep a copy.
        QCOMPARE(desde, QStringLiteral("2026/12/01"));
        QCOMPARE(hasta, QStringLiteral("2026/12/03"));
    }

    void numerosDeVales()
    {
        TestDb db;
        EntornoPedidos entorno;
        DAO_Correcciones dao;
        // With no vouchers in the log both sequences begin at 1.
        QCOMPARE(dao.getSiguienteIdCortesia(), 1);
        QCOMPARE(dao.getSiguenteBonoDevolucion(), 1);
        // A courtesy row whose IdFactura is 0 does not move the number, and neither does the
        // default IdProducto of 12.
        Registro(QStringLiteral("2026-12-12"), QStringLiteral("Sopa"), QStringLiteral("Cortesia"),
                 QStringLiteral("Enviado Cortesia"), 1, 0, 0);
        QCOMPARE(dao.getSiguienteIdCortesia(), 1);
        // The next number is one more than the IdFactura of this row, 57 + 1 = 58. The row with 90
        // that follows is dated a day before the work date and must not raise it.
        Registro(QStringLiteral("2026-12-12"), QStringLiteral("Sopa"), QStringLiteral("Cortesia"),
                 QStringLiteral("Enviado Cortesia"), 1, 0, 57);
        Registro(QStringLiteral("2026-12-11"), QStringLiteral("Sopa"), QStringLiteral("Cortesia"),
                 QStringLiteral("Enviado Cortesia"), 1, 0, 90);
        QCOMPARE(dao.getSiguienteIdCortesia(), 58);
        // Return vouchers keep their number in IdMesa, which is text. Going up to 10 checks that
        // it is compared as a number: in text order "9" would be the highest and the answer would
        // be 10 in place of 11.
        for (int i = 1; i <= 10; ++i)
            Registro(QStringLiteral("2026-12-12"), QStringLiteral("Camisa"),
                     QStringLiteral("Bono Devolucion"), QStringLiteral("Devoluciones"), 1, 0, 0,
                     QString::number(i));
        QCOMPARE(dao.getSiguenteBonoDevolucion(), 11);
        // An invoice counts as annulled when the log has a row with its number, as it does for 57
        // but not for 58.
        QVERIFY(dao.FacturaAnulada(57));
        QVERIFY(!dao.FacturaAnulada(58));
    }

    void cortesiasDelRango()
    {
        TestDb db;
        EntornoPedidos entorno;
        Registro(QStringLiteral("2026-12-02"), QStringLiteral("Flan"), QStringLiteral("Cortesia Gerencia"),
                 QStringLiteral("Enviado Cortesia"), -2, 10000, 70, QStringLiteral("5"), 3);
        // This second Flan row shares voucher 3 with the first. The quantities add up without
        // their sign to 2 + 1 = 3, and the values to 10000 + 1234567 = 1244567, so Valor is summed
        // as it stands and not multiplied by the quantity. The total comes back as text with dots
        // between the thousands.
        Registro(QStringLiteral("2026-12-02"), QStringLiteral("Flan"), QStringLiteral("Cortesia Gerencia"),
                 QStringLiteral("Enviado Cortesia"), -1, 1234567, 70, QStringLiteral("5"), 3);
        Registro(QStringLiteral("2026-12-02"), QStringLiteral("Sopa"), QStringLiteral("Cortesia Gerencia"),
                 QStringLiteral("Enviado Cortesia"), -1, 9000, 71, QStringLiteral("6"), 4,
                 QStringLiteral("11:00:00"));
        Registro(QStringLiteral("2026-12-05"), QStringLiteral("Flan"), QStringLiteral("Cortesia Gerencia"),
                 QStringLiteral("Enviado Cortesia"), -1, 5000, 72, QStringLiteral("5"), 5);
        DAO_Correcciones dao;
        QString desde = QStringLiteral("01/12/2026");
        QString hasta = QStringLiteral("03/12/2026");
        Recordset totales = dao.getCortesias(desde, hasta);
        QCOMPARE(desde, QStringLiteral("2026/12/01"));
        // Sorting fixes which product comes first, so the checks that follow do not depend on the
        // order of the grouping.
        totales.setSort(QStringLiteral("PRODUCTO"));
        QCOMPARE(totales.RecordCount(), 2);
        QCOMPARE(totales.Fields(QStringLiteral("PRODUCTO")).toString(), QStringLiteral("Flan"));
        QCOMPARE(totales.Fields(QStringLiteral("CANTIDAD TOTAL")).toDouble(), 3.0);
        QCOMPARE(totales.Fields(QStringLiteral("VALOR TOTAL")).toString(), QStringLiteral("1.244.567"));
        // desde and hasta were already rewritten by the previous call, so this one must also
        // accept dates in the year-first form.
        Recordset vales = dao.getListaCortesias(desde, hasta);
        // There is one entry per voucher and not per log row: the two Flan rows make voucher 3 and
        // the soup makes voucher 4.
        QCOMPARE(vales.RecordCount(), 2);
        QCOMPARE(vales.Fields(QStringLiteral("IdCortesia")).toLong(), 3);
        QCOMPARE(vales.Fields(QStringLiteral("Imprimir")).toString(), QStringLiteral("Imprimir"));

        QVERIFY(dao.registrar_conversion(QStringLiteral("LIBRA"), 500, QStringLiteral("GRAMOS")));
        QCOMPARE(fixtura::cuenta(
                     QStringLiteral("SELECT COUNT(*) FROM CONVERSION WHERE Codigo = 0 AND Unidad = 'LIBRA' "
                                    "AND Cantidad = 500 AND Medida = 'GRAMOS'")),
                 1);
    }

    void lineasDeFacturaYVales()
    {
        TestDb db;
        EntornoPedidos entorno;
        DAO_Correcciones dao;
        // The list of lines starts with a blank entry at index 0, so an invoice without
        // corrections gives a size of 1 and real lines begin at index 1. Code that walks the list
        // has to allow for this.
        TipoFactura vacia = dao.getCorreccionesFactura(70, true);
        QCOMPARE(vacia.lineas.size(), 1);
        QCOMPARE(vacia.valorCuenta, 0.0);
        Registro(QStringLiteral("2026-12-12"), QStringLiteral("Sopa"), QStringLiteral("Comanda Borrada"),
                 QStringLiteral("Comandas"), -2, 18000, 70, QStringLiteral("4"));
        Registro(QStringLiteral("2026-12-12"), QStringLiteral("Pan"), QStringLiteral("Ventas"),
                 QStringLiteral("Factura Reversada"), -1, -1000, 70, QStringLiteral("5"));
        Registro(QStringLiteral("2026-12-12"), QStringLiteral("Flan"), QStringLiteral("Cortesia Gerencia"),
                 QStringLiteral("Enviado Cortesia"), -1, 5000, 70, QStringLiteral("5"), 3);
        // Invoice 70 has three log rows, but the courtesy is left out, so the size is the blank
        // entry plus Sopa and Pan. Quantities lose their sign, values keep it, and the total is
        // 18000 - 1000 = 17000. The table is the 5 of Pan, not the 4 of Sopa.
        TipoFactura f = dao.getCorreccionesFactura(70, true);
        QCOMPARE(f.lineas.size(), 3);
        QVERIFY(f.lineas.at(0).NombreProducto.isEmpty());
        QCOMPARE(f.lineas.at(1).cantidad, 2.0);
        QCOMPARE(f.lineas.at(2).valor, -1000.0);
        QCOMPARE(f.valorCuenta, 17000.0);
        QCOMPARE(f.idmesa, QStringLiteral("5"));
        // With false, only one of the two rows is returned after the blank entry.
        QCOMPARE(dao.getCorreccionesFactura(70, false).lineas.size(), 2);

        // The voucher is found by its number, which Registro stored in IdProducto, together with
        // its date, concept and time. The time is the default one of Registro.
        TipoFactura vale = dao.getDetalleCortesia(
            3, QStringLiteral("12/12/2026"), QStringLiteral("Cortesia Gerencia"), QStringLiteral("10:00:00"));
        QCOMPARE(vale.lineas.size(), 2);
        QCOMPARE(vale.lineas.at(1).NombreProducto, QStringLiteral("Flan"));
        QCOMPARE(vale.idFactura, 70);
        QCOMPARE(vale.mesero, QStringLiteral("ANA"));
        // A voucher that does not exist gives only the blank entry and no error.
        QCOMPARE(dao.getDetalleCortesia(4, QStringLiteral("12/12/2026"), QStringLiteral("x"), QString())
                     .lineas.size(),
                 1);

        // Unlike the invoice lines, this list has no blank entry in front when there are rows, and
        // the quantity keeps its stored sign. On a day with nothing deleted it still holds one
        // element, a blank one, so an empty day has to be recognised by its empty product name and
        // not by its size.
        const QList<TipoComanda> borradas = dao.getComandasBorradasDia(QStringLiteral("12/12/2026"));
        QCOMPARE(borradas.size(), 1);
        QCOMPARE(borradas.at(0).cantidad, -2.0);
        QCOMPARE(dao.getComandasBorradasDia(QStringLiteral("13/12/2026")).size(), 1);
        QVERIFY(dao.getComandasBorradasDia(QStringLiteral("13/12/2026")).at(0).NombreProducto.isEmpty());
    }
};

TEBRIN_TEST(TestCorrecciones)
#include "tst_Correcciones.moc"
