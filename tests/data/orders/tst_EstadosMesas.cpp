// Table states: waiters of a table, next counter/delivery/waiting-list numbers (reserved
// so that two stations never share one), occupancy and row states.

#include "Choque.h"
#include "ErrorOf.h"
#include "FilasComandas.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"

#include <QtTest>

// One station taking 20 counter numbers.
TEBRIN_TRABAJO_CHOQUE(mostrador20, [](const QString&) {
    // Runs in a separate process, started by the name mostrador20 in
    // dosEstacionesNumerosDistintos, so the name here and the text there must match. The database
    // path it receives is not used in the body.
    DAO_Comandas c;
    for (int i = 0; i < 20; ++i)
        c.getMesaMostradorSiguiente();
});

class TestEstadosMesas : public QObject {
    Q_OBJECT

private slots:
    void meseros()
    {
        // ANA and LUIS are set up so that two lookups on the same table disagree: Mesero goes by
        // row order, getMeseroMesaPendiente by the smallest total per waiter.
        TestDb db;
        DAO_Comandas c;
        // A table without rows answers "NN", not an empty text.
        QCOMPARE(c.Mesero(QStringLiteral("4")), QStringLiteral("NN"));
        QCOMPARE(c.getMeseroMesaPendiente(QStringLiteral("4")), QStringLiteral("NN"));
        Linea(db, QStringLiteral("4"), 20000, {{QStringLiteral("Mesero"), QStringLiteral("LUIS")}});
        Linea(db, QStringLiteral("4"), 10000, {{QStringLiteral("Mesero"), QStringLiteral("ANA")}});
        Linea(db, QStringLiteral("4"), 2000, {{QStringLiteral("Mesero"), QStringLiteral("ANA")}});
        // Blank waiter with a total of 1000: it would win as the smallest if blanks counted as a
        // name.
        Linea(db, QStringLiteral("4"), 1000, {{QStringLiteral("Mesero"), QStringLiteral("  ")}});
        // Smaller still at 500, but cancelled, so PEDRO must not be chosen either.
        Linea(db, QStringLiteral("4"), 500, {{QStringLiteral("Mesero"), QStringLiteral("PEDRO")},
                                             {QStringLiteral("Estado"), QStringLiteral("Cancelado")}});
        QCOMPARE(c.Mesero(QStringLiteral("4")), QStringLiteral("LUIS"));               // first pending row
        QCOMPARE(c.getMeseroMesaPendiente(QStringLiteral("4")), QStringLiteral("ANA"));  // 12000 < 20000
    }

    void siguientesNumeros()
    {
        TestDb db;
        DAO_Comandas c;
        // On an empty database each class starts at its own first number, and taking one does not
        // move the others.
        QCOMPARE(c.getMesaMostradorSiguiente(), QStringLiteral("1001"));
        QCOMPARE(c.getMesaDomicilioSiguiente(), qint16(2001));
        QCOMPARE(c.getMesaEsperaSiguiente(), QStringLiteral("ESPERA 1"));

        // A number taken is not handed out again, even before any line carries it.
        QCOMPARE(c.getMesaMostradorSiguiente(), QStringLiteral("1002"));

        Linea(db, QStringLiteral("1003"), 5000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")}});
        // Highest number in use plus one, not the first gap: 1004 to 1007 are free, yet the next
        // is 1009.
        Linea(db, QStringLiteral("1008"), 5000);
        Linea(db, QStringLiteral("1000"), 5000);  // boundaries belong to no class
        // If 2000 counted as a counter number, the next one would not be 1009.
        Linea(db, QStringLiteral("2000"), 5000);
        Linea(db, QStringLiteral("2003"), 5000);
        Linea(db, QStringLiteral("ESPERA 2"), 5000);
        // The waiting list compares numbers, not text: as text "ESPERA 2" sorts after "ESPERA 10"
        // and would lead to 3 instead of 11.
        Linea(db, QStringLiteral("ESPERA 10"), 5000);
        QCOMPARE(c.getMesaMostradorSiguiente(), QStringLiteral("1009"));
        // No line carries 1009 yet, so 1010 shows that this variant also respects the
        // reservations.
        QCOMPARE(c.MesaMostradorSiguiente(), qint16(1010));
        QCOMPARE(c.getMesaDomicilioSiguiente(), qint16(2004));
        QCOMPARE(c.getMesaEsperaSiguiente(), QStringLiteral("ESPERA 11"));

        // The range ends at 1999 and 2999: a clear refusal, never 2000 or 3000.
        Linea(db, QStringLiteral("1999"), 5000);
        Linea(db, QStringLiteral("2999"), 5000);
        // Stays empty if nothing is thrown, which makes the check after the catch fail.
        QString mensaje;
        try {
            c.getMesaMostradorSiguiente();
        } catch (const vb::Error& e) {
            mensaje = e.Description();
        }
        QVERIFY2(mensaje.contains(QStringLiteral("1999")), qPrintable(mensaje));
        QVERIFY(errorOf([&] { c.getMesaDomicilioSiguiente(); }) != 0);

        // A new business day starts again from the first numbers.
        db.exec(QStringLiteral("DELETE FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'"));
        // The control row is spared by the deletion because its date marks the business day. With
        // the lines gone but the day unchanged, the numbers already reserved would still push the
        // next one past 1001.
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"),
                {QDate::currentDate().addDays(1)});
        QCOMPARE(c.getMesaMostradorSiguiente(), QStringLiteral("1001"));
    }

    // Two stations (two processes on one database) asking at the same moment.
    void dosEstacionesNumerosDistintos()
    {
        TestDb db;
        const QString ruta = db.ruta();
        // This process lets go of its connection before the two stations open the same file; the
        // path was copied first because it is needed again afterwards.
        gConexion->Cerrar();
        gConexion.reset();
        QCOMPARE(Choque::EnParalelo(QStringLiteral("mostrador20"), ruta, 2), 2);
        // The check query goes through the global connection, which was reset above.
        gConexion = std::make_unique<clsConnAdmin>(ruta);
        Recordset rs = Conexion().Consultar(QStringLiteral(
            "SELECT COUNT(*), COUNT(DISTINCT Numero), MIN(Numero), MAX(Numero) FROM NUMEROSCUENTA WHERE Clase = 'Mostrador'"));
        // Two stations times 20 numbers make 40 rows. As many distinct values means no number was
        // shared, and 1001 to 1040 spans exactly 40, so none was skipped.
        QCOMPARE(rs.Fields(0).toLong(), 40);
        QCOMPARE(rs.Fields(1).toLong(), 40);
        QCOMPARE(rs.Fields(2).toLong(), 1001);
        QCOMPARE(rs.Fields(3).toLong(), 1040);
    }

    void ocupacionYEstados()
    {
        TestDb db;
        DAO_Comandas c;
        QCOMPARE(c.getOcupacionMesa(), qint16(0));
        QCOMPARE(c.getOcupacionClientes(), qint16(0));
        QCOMPARE(c.BuscarMesaDomicilio(), qint16(1));
        // The list is never empty here: entry 0 is a blank one, and real entries start at 1.
        QCOMPARE(c.getEstadosMesas().size(), 1);
        QVERIFY(!c.estaImpresa(QStringLiteral("3")));

        Linea(db, QStringLiteral("3"), 8000, {{QStringLiteral("Detalle2"), QStringLiteral("4")}});
        Linea(db, QStringLiteral("3"), 9000, {{QStringLiteral("Ok"), QStringLiteral("1")},
                                              {QStringLiteral("Detalle1"), QStringLiteral("Pago en Efectivo")}});
        Linea(db, QStringLiteral("1"), 1000, {{QStringLiteral("Detalle2"), QStringLiteral("dos")}});
        Linea(db, QStringLiteral("2"), 1000, {{QStringLiteral("Detalle2"), QStringLiteral("2")}});
        Linea(db, QStringLiteral("7"), 0, {{QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")}});
        // Tables 1, 2 and 3; table 3 counts once despite its two lines, and table 7 has just a
        // till row.
        QCOMPARE(c.getOcupacionMesa(), qint16(3));
        // 4 from table 3 plus 2 from table 2; the text "dos" is not a number and adds nothing.
        QCOMPARE(c.getOcupacionClientes(), qint16(6));
        QVERIFY(!c.estaImpresa(QStringLiteral("3")));  // its first open sales line
        QCOMPARE(c.BuscarMesaDomicilio(), qint16(8));   // last id "7" in text order

        const QList<TipoEstadoMesa> estados = c.getEstadosMesas();
        // The blank entry plus five more for four tables, so the two lines of table 3 are not
        // merged: one reads as occupied, the other, with Ok 1, as "cuenta" with its payment text.
        QCOMPARE(estados.size(), 6);
        QCOMPARE(estados[0].IdMesa, QString());
        QCOMPARE(estados[1].Estado, QStringLiteral("ocumpada"));
        QCOMPARE(estados[2].Estado, QStringLiteral("cuenta"));
        QCOMPARE(estados[2].Detalle, QStringLiteral("Pago en Efectivo"));

        // Ok 2 is what counts as printed; the 1 on the second line was not enough above.
        db.exec(QStringLiteral("UPDATE COMANDAS SET Ok = '2' WHERE IdMesa = '3'"));
        QVERIFY(c.estaImpresa(QStringLiteral("3")));
        c.EliminarMesa(QStringLiteral("3"));
        // Table 3 still counts as occupied: EliminarMesa does not take its order lines out of the
        // count.
        QCOMPARE(c.getOcupacionMesa(), qint16(3));
    }
};

TEBRIN_TEST(TestEstadosMesas)
#include "tst_EstadosMesas.moc"
