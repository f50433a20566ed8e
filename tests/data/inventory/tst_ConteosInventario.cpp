// Physical counts: the count and its difference against the opening stock, the same-day
// recount, the rebuild of differences from successive counts, and the movement queries
// that read them.

#include <QtTest>

#include "foundation/Utilidades.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_MovInv.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

const QDate kDia(2026, 3, 14);
const QDate kAyer = kDia.addDays(-1);
const QString kCodigo = QStringLiteral("11010001");

// Sets up the working day for one test and clears the globals when it goes out of scope, also when
// a failed check returns early. It needs an open TestDb, because the constructor writes the
// control row and the supply.
struct Dia {
    explicit Dia(TestDb& db)
    {
        gFechaTrabajo = kDia;
        gFechaTrabajoTexto = kDia.toString(QStringLiteral("dd/MM/yyyy"));
        // Starts from a blank user so that nothing but the name set next is carried into the test.
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("BODEGUERO"));
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"), {kDia});
        fixtura::insumo(db, kCodigo, QStringLiteral("ARROZ"));
        // This 10 is the opening stock against which the tests measure a count: 7 gives a shortage
        // of 3, 12 a surplus of 2.
        db.exec(QStringLiteral("UPDATE INSUMOS SET CantKal = 10"));
    }
    ~Dia()
    {
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        gUsuario = clsUsuario();
    }
};

// Inserts a movement directly, past the DAO, so it neither queues an outbox row nor touches the
// last count held in INSUMOS. The numbers the tests expect from cola() therefore come from the
// code under test alone.
void mov(TestDb& db, const QString& concepto, double cantidad, const QDate& fecha, const QString& nombre = QStringLiteral("ARROZ"))
{
    db.exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Cantidad, Fecha) VALUES (?, ?, ?, ?, ?)"),
            {kCodigo, nombre, concepto, cantidad, fecha});
}

qint64 filas(const QString& concepto)
{
    return Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinv WHERE Concepto = ?"), {concepto});
}

// Counts the outbox rows for movements. The tests expect one "A" for each movement row added and
// one "E" for each one deleted.
qint64 cola(const QString& funcion)
{
    return Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 8 AND Funcion = ?"), {funcion});
}

}  // namespace

class TestConteosInventario : public QObject {
    Q_OBJECT

private slots:
    // A count against an opening stock of 10: the difference row carries the magnitude
    // and its sign in the concept, or there is none.
    void conteo_data()
    {
        QTest::addColumn<double>("contado");
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<double>("diferencia");
        QTest::newRow("faltante") << 7.0 << "Faltante" << 3.0;
        QTest::newRow("sobrante") << 12.0 << "Sobrante" << 2.0;
        // An empty concept stands for no difference row; conteo() then expects one outbox row
        // instead of two.
        QTest::newRow("igual") << 10.0 << "" << 0.0;
    }
    void conteo()
    {
        QFETCH(double, contado);
        QFETCH(QString, concepto);
        QFETCH(double, diferencia);
        TestDb db;
        Dia dia(db);
        QVERIFY(DAO_MovInv().RegistrarConteo(kCodigo, contado));

        Recordset c = Conexion().Consultar(QStringLiteral("SELECT * FROM movinv WHERE Concepto = 'Registro Inventario'"));
        QCOMPARE(c.RecordCount(), 1);
        QCOMPARE(c.Fields(QStringLiteral("Cantidad")).toDouble(), contado);
        // A count made on the 14th is booked on the 13th, as the closing stock of the day before.
        // The day it was really made survives in Detalle, checked next.
        QCOMPARE(c.Fields(QStringLiteral("Fecha")).Value().toString(), QStringLiteral("2026-03-13"));
        // The time comes from the clock, so just its shape can be checked. The two spaces after
        // "las" are part of the stored text.
        QVERIFY(QRegularExpression(QStringLiteral("^Realizado 14/03/2026 a las  \\d\\d:\\d\\d:\\d\\d$"))
                    .match(c.Fields(QStringLiteral("Detalle")).toString())
                    .hasMatch());
        QCOMPARE(c.Fields(QStringLiteral("Usuario")).toString(), QStringLiteral("BODEGUERO"));
        QCOMPARE(c.Fields(QStringLiteral("Control")).toString(), QStringLiteral("1"));
        QCOMPARE(c.Fields(QStringLiteral("Unidad")).toString(), QStringLiteral("GRAMOS"));
        // The supply keeps a copy of its latest count and date, which must be updated along with
        // the movement row.
        QCOMPARE(Uno(QStringLiteral("SELECT UInvC FROM INSUMOS")).toDouble(), contado);
        QCOMPARE(Uno(QStringLiteral("SELECT UInvF FROM INSUMOS")).toString(), QStringLiteral("2026-03-13"));

        Recordset d = Conexion().Consultar(QStringLiteral("SELECT * FROM movinv WHERE Concepto IN ('Faltante', 'Sobrante')"));
        QCOMPARE(d.RecordCount(), concepto.isEmpty() ? 0 : 1);
        if (!concepto.isEmpty()) {
            QCOMPARE(d.Fields(QStringLiteral("Concepto")).toString(), concepto);
            // The quantity is positive in both directions; a reader has to take the sign from the
            // concept.
            QCOMPARE(d.Fields(QStringLiteral("Cantidad")).toDouble(), diferencia);
            QCOMPARE(d.Fields(QStringLiteral("Detalle")).toString(), QStringLiteral("Diferencias Inventario 13/03/2026"));
            QCOMPARE(d.Fields(QStringLiteral("Fecha")).Value().toString(), QStringLiteral("2026-03-13"));
        }
        QCOMPARE(cola(QStringLiteral("A")), concepto.isEmpty() ? 1 : 2);
        // The count is the opening stock from now on.
        QCOMPARE(DAO_MovInv().getSaldoInsumoUltimoCierre(kCodigo), contado);
    }

    // A recount the same day replaces the first: its rows are queued for deletion, and
    // the new difference is measured against the stock before any count of the day.
    void reconteoDelDia()
    {
        TestDb db;
        Dia dia(db);
        // An older count, dated 22 February. It must survive the recount, and it is what the
        // supply returns to at the end.
        mov(db, QStringLiteral("Registro Inventario"), 4, kDia.addDays(-20));
        DAO_MovInv dao;
        dao.RegistrarConteo(kCodigo, 7);
        // Measured against the opening 10, this is a surplus of 2. Measured against the first
        // count of 7 it would wrongly be 5.
        dao.RegistrarConteo(kCodigo, 12);
        QCOMPARE(filas(QStringLiteral("Registro Inventario")), 2);  // the old count and today's
        QCOMPARE(filas(QStringLiteral("Faltante")), 0);
        QCOMPARE(filas(QStringLiteral("Sobrante")), 1);
        QCOMPARE(Uno(QStringLiteral("SELECT Cantidad FROM movinv WHERE Concepto = 'Sobrante'")).toDouble(), 2.0);
        // The first count and its shortage of 3, both removed by the recount.
        QCOMPARE(cola(QStringLiteral("E")), 2);
        QCOMPARE(Uno(QStringLiteral("SELECT UInvC FROM INSUMOS")).toDouble(), 12.0);

        // Undone, the supply falls back on its earlier count.
        dao.EliminarConteoDia(kCodigo);
        // Deleting the day's rows is not enough: the copy in INSUMOS has to be set back too, here
        // to the 4 counted on 22 February.
        QCOMPARE(Uno(QStringLiteral("SELECT UInvC FROM INSUMOS")).toDouble(), 4.0);
        QCOMPARE(Uno(QStringLiteral("SELECT UInvF FROM INSUMOS")).toString(), QStringLiteral("2026-02-22"));
    }

    // An unknown code or a negative quantity is refused before anything is written.
    void conteoRechazado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("cantidad");
        QTest::newRow("desconocido") << "99999999" << 5.0;
        // If the code were spliced into the SQL, the condition would be true for any row and the
        // count would be accepted for some supply.
        QTest::newRow("comillas") << "1' OR '1'='1" << 5.0;
        // The code is a valid one, so the quantity is the sole reason for the refusal.
        QTest::newRow("negativo") << "11010001" << -1.0;
    }
    void conteoRechazado()
    {
        QFETCH(QString, codigo);
        QFETCH(double, cantidad);
        TestDb db;
        Dia dia(db);
        // Stays empty when nothing is thrown, and the check on the message then fails. No separate
        // check for a missing exception is needed.
        QString texto;
        try {
            DAO_MovInv().RegistrarConteo(codigo, cantidad);
        } catch (const vb::Error& e) {
            texto = e.Description();
        }
        QVERIFY2(texto.contains(QStringLiteral("insumo")) || texto.contains(QStringLiteral("cantidad")),
                 qPrintable(texto));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM movinv")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        // The date the supply started with: a refused count must not touch the copy in INSUMOS
        // either.
        QCOMPARE(Uno(QStringLiteral("SELECT UInvF FROM INSUMOS")).toString(), QStringLiteral("2001-01-01"));
    }

    // The rebuild compares each count with the one before plus the movements between.
    void recalcularDiferencias()
    {
        TestDb db;
        Dia dia(db);
        // 12 February and 4 March, so the window between the two counts spans a month end.
        const QDate primero = kDia.addDays(-30), segundo = kDia.addDays(-10);
        mov(db, QStringLiteral("Registro Inventario"), 20, primero);
        mov(db, QStringLiteral("Faltante"), 5, primero.addDays(1));  // stale
        mov(db, QStringLiteral("Producto Vendido"), -8, primero.addDays(3));
        mov(db, QStringLiteral("Registro Inventario"), 10, segundo);
        mov(db, QStringLiteral("Sobrante"), 9, segundo);  // stale
        TipoInsumo insumo;
        insumo.Codigo = kCodigo;
        insumo.Nombre = QStringLiteral("ARROZ");
        insumo.Inventario = 1;
        // 20 counted, less 8 sold, leaves 12 expected. The second count found 10, so the result is
        // a shortage of 2. The stale shortage of 5 must not enter the sum, or 7 would be expected
        // and a surplus would come out.
        DAO_MovInv().RecalcularDiferencias(insumo);

        Recordset d = Conexion().Consultar(QStringLiteral("SELECT * FROM movinv WHERE Concepto IN ('Faltante', 'Sobrante')"));
        QCOMPARE(d.RecordCount(), 1);
        QCOMPARE(d.Fields(QStringLiteral("Concepto")).toString(), QStringLiteral("Faltante"));
        QCOMPARE(d.Fields(QStringLiteral("Cantidad")).toDouble(), 2.0);
        // The difference is dated on the later count, the one that revealed it.
        QCOMPARE(d.Fields(QStringLiteral("Fecha")).Value().toString(), segundo.toString(Qt::ISODate));
        // The two stale rows are queued as deleted and the single new difference as added.
        QCOMPARE(cola(QStringLiteral("E")), 2);
        QCOMPARE(cola(QStringLiteral("A")), 1);

        // One count alone has nothing to be compared with: its rows stay.
        db.exec(QStringLiteral("DELETE FROM movinv WHERE Concepto = 'Registro Inventario' AND Fecha = ?"), {primero});
        DAO_MovInv().RecalcularDiferencias(insumo);
        QCOMPARE(filas(QStringLiteral("Faltante")), 1);
    }

    // The start of a supply's window: the older of its two latest counts on a date.
    void ultimosConteos()
    {
        TestDb db;
        Dia dia(db);
        // Passed by reference: the call rewrites it from dd/MM/yyyy to yyyy/MM/dd, so a caller
        // that goes on to show the date gets the new form.
        QString fecha = QStringLiteral("01/03/2026");
        TipoInsumo r = DAO_MovInv().getUltimosConteosRs(11010001, fecha);
        QCOMPARE(r.cantidad, 0.0);
        // With no count at all the window opens twelve months before the working date, with a
        // quantity of 0.
        QCOMPARE(r.UInvF, kDia.addMonths(-12));
        QCOMPARE(fecha, QStringLiteral("2026/03/01"));
        mov(db, QStringLiteral("Registro Inventario"), 1, QDate(2026, 2, 1));
        mov(db, QStringLiteral("Registro Inventario"), 2, QDate(2026, 2, 10));
        mov(db, QStringLiteral("Registro Inventario"), 3, QDate(2026, 2, 20));
        mov(db, QStringLiteral("Registro Inventario"), 4, QDate(2026, 3, 5));
        // The date now has the rewritten form and must still be understood. Up to 1 March the two
        // latest counts are those of 20 and 10 February; the older one holds 2. The count of 5
        // March lies outside.
        r = DAO_MovInv().getUltimosConteosRs(11010001, fecha);
        QCOMPARE(r.cantidad, 2.0);
        QCOMPARE(r.UInvF, QDate(2026, 2, 10));
        QString ninguna = QStringLiteral("no es fecha");
        // With an unreadable date the count of 5 March comes into range. The two latest are then 4
        // and 3, and the older one gives 3.
        QCOMPARE(DAO_MovInv().getUltimosConteosRs(11010001, ninguna).cantidad, 3.0);
    }

    // The history queries: bounds, counts listed and differences not, bad dates quiet.
    void consultasDeMovimientos()
    {
        TestDb db;
        Dia dia(db);
        mov(db, QStringLiteral("Compra"), 5, QDate(2026, 3, 1));
        mov(db, QStringLiteral("Producto Vendido"), -1.5, QDate(2026, 3, 5));
        mov(db, QStringLiteral("Registro Inventario"), 30, QDate(2026, 3, 5));
        mov(db, QStringLiteral("Faltante"), 2, QDate(2026, 3, 5));
        DAO_MovInv dao;
        QStringList mensajes;
        // The previous handler is kept and put back below, because this lambda holds a reference
        // to a local list.
        const auto previo = Utilidades::EstablecerManejadorMensaje(
            [&](const QString& texto, int, const QString& titulo) { mensajes << titulo + texto; });
        // Both end dates are included: the purchase of the 1st, and the sale and count of the 5th.
        // The shortage is the fourth row and is left out.
        QCOMPARE(dao.historialMovimiento(QStringLiteral("01/03/2026"), QStringLiteral("05/03/2026")).RecordCount(), 3);
        // A range that runs backwards gives an empty result, not an error.
        QCOMPARE(dao.historialMovimiento(QStringLiteral("06/03/2026"), QStringLiteral("01/03/2026")).RecordCount(), 0);
        QCOMPARE(dao.historialMovimiento(QStringLiteral("x'y"), QStringLiteral("05/03/2026")).RecordCount(), 0);
        // -1.5 + 30. The purchase of 5 on the start date is not in the sum, although the history
        // above lists that day, and neither is the shortage of 2.
        QCOMPARE(dao.MovimientoDesdeHasta(QStringLiteral("ARROZ"), QStringLiteral("01/03/2026"), QStringLiteral("05/03/2026")),
                 28.5);
        // Here the start date does count: both movements that make up 28.5 are dated on it.
        QCOMPARE(dao.movimiento_desde(QStringLiteral("ARROZ"), QStringLiteral("05/03/2026")), 28.5);
        QCOMPARE(dao.MovimientoDesdeHasta(QStringLiteral("ARROZ"), QStringLiteral("no"), QStringLiteral("05/03/2026")), 0.0);
        // Day numbers as text without a leading zero, and without repeats: the 5th has three
        // movements and appears once.
        QCOMPARE(dao.FechasMovimiento(3, 2026), (QStringList{QStringLiteral("1"), QStringLiteral("5")}));
        // A month without movements gives a list with one empty string, so its size does not tell
        // whether there were any.
        QCOMPARE(dao.FechasMovimiento(4, 2026), QStringList{QString()});
        Utilidades::EstablecerManejadorMensaje(previo);
        QVERIFY2(mensajes.isEmpty(), qPrintable(mensajes.join(QLatin1Char('\n'))));
    }

    // The differences of the count items: only the business year's month, newest first.
    void diferenciasDelMes()
    {
        TestDb db;
        Dia dia(db);
        // The differences are found through this item, which links the supply by name and carries
        // the filter value 2 used in the calls below.
        db.exec(QStringLiteral("INSERT INTO INVENTAR (Nombre, Filtro, CantidadMedida) VALUES ('ARROZ', 2, 1)"));
        mov(db, QStringLiteral("Faltante"), 1, QDate(2026, 3, 2));
        mov(db, QStringLiteral("Sobrante"), 2, QDate(2026, 3, 9));
        // Same month, previous year. It would raise the result to 3 if the query compared the
        // month alone.
        mov(db, QStringLiteral("Faltante"), 3, QDate(2025, 3, 9));
        QCOMPARE(DAO_MovInv().InconsistenciasMes(2, 3).RecordCount(), 2);
        QCOMPARE(DAO_MovInv().InconsistenciasMes(1, 3).RecordCount(), 0);
        const QList<TipoMovimiento> mes = DAO_MovInv().getFaltantesSobrantesMesRs(2, 3);
        // The list starts with a blank entry and the data begins at index 1, so two differences
        // make a size of 3.
        QCOMPARE(mes.size(), 3);
        QVERIFY(mes[0].Nombre.isEmpty());
        QCOMPARE(mes[1].Fecha, QStringLiteral("09/03/2026"));
        QCOMPARE(mes[2].Cantidad, 1.0);
        db.exec(QStringLiteral("UPDATE movinv SET Antecedente = 'Acta 4' WHERE Fecha = '2026-03-02'"));
        // A difference with an Antecedente is no longer pending. The blank entry and the surplus
        // of 9 March remain.
        QCOMPARE(DAO_MovInv().getFaltantesSobrantesPendientesRs(2, 3).size(), 2);
        QString diaTexto = QStringLiteral("02/03/2026");
        // The date is passed by reference and comes back as yyyy/MM/dd, as in
        // getUltimosConteosRs(). Unlike the pending list, the list for one day still includes the
        // row that has an Antecedente.
        const QList<TipoMovimiento> delDia = DAO_MovInv().getFaltantesSobrantesDiaRs(2, diaTexto);
        QCOMPARE(delDia.size(), 2);
        QCOMPARE(delDia[1].Antecedente, QStringLiteral("Acta 4"));
        QCOMPARE(diaTexto, QStringLiteral("2026/03/02"));
    }
};

TEBRIN_TEST(TestConteosInventario)
#include "tst_ConteosInventario.moc"
