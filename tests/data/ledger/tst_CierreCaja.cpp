// Routines around the daily close: the day's profit (replaced, a loss as a debit) and the
// year's opening balances (last year's carry kept), the journal of the day's purchases
// (only its own rows replaced), the tax summary (fresh each run, a base that is not a
// number counts 0), the sales history queued for the server, and the commission credits.

#include <QtTest>

#include "Choque.h"
#include "FixturaCatalogo.h"
#include "FixturaCierre.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Utilidades.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/ledger/DAO_CierreCaja.h"
#include "data/ledger/DAO_Rvent.h"
#include "platform/vb/VB.h"

using namespace cierre;

namespace {

// The Id decides how a row is treated in the purchase case: left at its default it is bound as
// Null, which marks a row from elsewhere, while 0 marks the purchase postings' own rows.
void Konta(TestDb& db, const QDate& fecha, const QString& codigo, double debito, double credito,
           const QString& nombre = QStringLiteral("Mov"), const QVariant& id = QVariant(),
           const QString& concepto = QStringLiteral("Venta Diaria"))
{
    db.exec(QStringLiteral("INSERT INTO KONTA (Id, Fecha, Codigo, Nombre, Debito, Credito, Concepto) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?)"),
            {id, fecha, codigo, nombre, debito, credito, concepto});
}

// Writes a carry row as the close would leave it. The balance goes in "centro de costo" as a
// signed number; Debito and Credito are left out and read back as 0 in the expectations. The
// concept text must match the filter in Aperturas, or the row would not be seen.
void Apertura(TestDb& db, const QDate& fecha, const QString& codigo, double saldo)
{
    db.exec(QStringLiteral("INSERT INTO KONTA (Id, Fecha, Codigo, Nombre, \"centro de costo\", Concepto) "
                           "VALUES (99, ?, ?, 'Saldo Inicial', ?, 'Saldo al cierre ***')"),
            {fecha, codigo, saldo});
}

// Sorting by date and then account makes the list stable, so a case can compare the whole set and
// notice an extra opening as well as a missing one.
QStringList Aperturas()
{
    return filas(
        QStringLiteral("SELECT Fecha, Codigo, \"centro de costo\", Debito, Credito FROM KONTA "
                       "WHERE Concepto = 'Saldo al cierre ***' ORDER BY Fecha, Codigo"));
}

// `valor` includes the tax: 11900 with `impuesto` 1900 means 10000 net. `cuenta` is the account
// that takes the net amount, `especie` selects the account credited, and `tercero` is an
// idTercero, not the document number that ends up in the entry.
void Congen(TestDb& db, const QString& nombre, double valor, double impuesto, const QString& impx,
            const QString& especie, const QString& detalle, const QString& cuenta, const QString& tercero)
{
    db.exec(QStringLiteral(
                "INSERT INTO CONGEN (NombreProducto, Valor, ImpVr, Impx, Especie, Detalle, CodigoC, Tercero, "
                "concepto, fecha, cantidad) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Compras y Gastos', ?, 1)"),
            {nombre, valor, impuesto, impx, especie, detalle, cuenta, tercero, kDia});
}

// One purchase of the till with the supply code, quantity, total (Imp), unit and invoice.
void Compra(TestDb& db, const QString& codigo, const QString& nombre, double cantidad, double total,
            const QString& medida, const QString& factura,
            const QString& concepto = QStringLiteral("Compras y Gastos"))
{
    // Valor and Imp are both bound to `total`, the price of the whole purchase and not of one
    // unit; the cost per unit is expected as total divided by quantity.
    db.exec(QStringLiteral(
                "INSERT INTO COMANCYG (Concepto, NombreProducto, Especie, Valor, \"Imp\", Fecha, Hora, "
                "IdFactura, Cantidad, Medida, CodigoAB, IdMesa) "
                "VALUES (?, ?, 'Efectivo', ?, ?, ?, '10:00:00', ?, ?, ?, ?, '87')"),
            {concepto, nombre, total, total, kDia, factura, cantidad, medida, codigo});
}

// The establishment's own identification for the remission lines.
struct Establecimiento {
    // Set and cleared by scope, because a failed QCOMPARE returns from the case at once and the
    // number would otherwise leak into the next one. It shows up as IdTercero in the remission
    // lines.
    Establecimiento() { gNumeroIdentificacion = QStringLiteral("900555"); }
    ~Establecimiento() { gNumeroIdentificacion.clear(); }
};

// The child's job: the remissions of two purchases that the test stored in the file.
void RemisionesEnHijo(const QString&)
{
    // The job sets these globals itself, since remisionesEnteras creates neither Dia nor
    // Establecimiento. The date has to be kDia because Compra stamps its rows with it; with
    // another date there would be no purchases of the day to register.
    FijarFechaTrabajo(kDia);
    gIdCliente = QStringLiteral("CLI01");
    gCodigoServidor = QStringLiteral("007");
    gNumeroIdentificacion = QStringLiteral("900555");
    DAO_CierreCaja().RegistrarRemisionesCompras();
}
// The name registered here must stay equal to the "remisiones" text that remisionesEnteras hands
// to the Choque functions.
TEBRIN_TRABAJO_CHOQUE(remisiones, RemisionesEnHijo);

}  // namespace

// Each case builds its own TestDb and seeds it with plain SQL, so the expected lists hold complete
// results. Dia is declared after TestDb and therefore resets the globals before the database goes
// away.
class TestCierreCaja : public QObject {
    Q_OBJECT

private slots:
    // Covers the profit entry and the openings together, because the profit row is itself an
    // account movement: it appears in the April openings as 360501001 with -20000.
    void utilidadYSaldosIniciales()
    {
        TestDb db;
        Dia dia;
        // January movements must not enter the day's profit but must enter the openings of
        // February, March and April.
        Konta(db, QDate(2026, 1, 10), QStringLiteral("413505001"), 0, 50000);
        Konta(db, QDate(2026, 1, 10), QStringLiteral("110505001"), 50000, 0);
        // The day's profit comes from this income and the expense below it: 30000 - 10000 = 20000.
        // The cash account that follows only balances the entry and does not count towards the
        // profit.
        Konta(db, kDia, QStringLiteral("414015001"), 0, 30000);
        Konta(db, kDia, QStringLiteral("613575001"), 10000, 0);
        Konta(db, kDia, QStringLiteral("110505001"), 20000, 0);
        // Carried from last December's close, and a stale set of this year.
        Apertura(db, QDate(2026, 1, 1), QStringLiteral("110505001"), 7777);
        // This stale February opening of 1 must be replaced by January's real movement, 50000,
        // while the one dated January 1st has to survive with its 7777.
        Apertura(db, QDate(2026, 2, 1), QStringLiteral("110505001"), 1);

        DAO_CierreCaja c;
        c.RegistrarUtilidadEjercicio();
        // Each KONTA row from the day onwards has its outbox row: three seeded movements, the
        // profit entry and five April openings make nine.
        QCOMPARE(fixtura::cuenta(QStringLiteral(
                     "SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 27 AND Funcion = 'A'")),
                 fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM KONTA WHERE Fecha >= ?"), {kDia}));
        // The earlier openings of the year are not covered by the count above; the outbox carries
        // one 'E' row for the run, with the year in Campo2.
        QCOMPARE(
            filas(QStringLiteral(
                "SELECT Servicio, Destino, Campo2 FROM COMUNICACIONES WHERE Tabla = 27 AND Funcion = 'E'")),
            QStringList({"1|000000000000000|2026"}));
        // A second close of the date (partial, then final) replaces the profit row.
        c.RegistrarUtilidadEjercicio();
        // Two runs leave one row. The profit is a credit of 20000, and January's 50000 of income
        // is not in it.
        QCOMPARE(filas(QStringLiteral(
                     "SELECT NumeroComp, TipoComp, Fecha, Nombre, Tercero, Debito, Credito, Concepto, \"Or\" "
                     "FROM KONTA WHERE Codigo = '360501001' AND Concepto = 'UTILIDAD DEL EJERCICIO'")),
                 QStringList({"Aut15/03/2026|Diario|2026-03-15|UTILIDAD DEL EJERCICIO|0|0|20000|UTILIDAD DEL "
                              "EJERCICIO|1"}));
        // An opening is the sum of debits minus credits of the year's earlier months, so income is
        // negative. Cash in April is 50000 + 20000 = 70000. The 7777 carried into January is kept
        // but not added to the later months: February shows 50000, not 57777.
        QCOMPARE(Aperturas(),
                 QStringList({"2026-01-01|110505001|7777|0|0", "2026-02-01|110505001|50000|0|0",
                              "2026-02-01|413505001|-50000|0|0", "2026-03-01|110505001|50000|0|0",
                              "2026-03-01|413505001|-50000|0|0", "2026-04-01|110505001|70000|0|0",
                              "2026-04-01|360501001|-20000|0|0", "2026-04-01|413505001|-50000|0|0",
                              "2026-04-01|414015001|-30000|0|0", "2026-04-01|613575001|10000|0|0"}));

        // A day with a loss books it as a debit, never a negative credit.
        Dia siguiente(kDia.addDays(1));
        // An expense with no income on the new date gives 0 - 5000, a loss of 5000.
        Konta(db, kDia.addDays(1), QStringLiteral("613575001"), 5000, 0);
        c.RegistrarUtilidadEjercicio();
        // The filter by date leaves out the profit of the day before, which the new run does not
        // touch.
        QCOMPARE(filas(QStringLiteral("SELECT Debito, Credito FROM KONTA WHERE Concepto = 'UTILIDAD DEL "
                                      "EJERCICIO' AND Fecha = ?"),
                       {kDia.addDays(1)}),
                 QStringList({"5000|0"}));
    }

    // In January the first opening of the year belongs to the previous year's close, so a run on
    // January 5th must rewrite neither it nor last December's.
    void eneroConservaElSaldoDelAnoAnterior()
    {
        TestDb db;
        Dia dia(QDate(2027, 1, 5));
        Apertura(db, QDate(2027, 1, 1), QStringLiteral("110505001"), 90000);
        Apertura(db, QDate(2026, 12, 1), QStringLiteral("110505001"), 80000);
        Konta(db, QDate(2027, 1, 5), QStringLiteral("110505001"), 1000, 0);
        DAO_CierreCaja().RegistrarUtilidadEjercicio();
        // Only February is new, and it holds the 1000 moved in January without the 90000 carried.
        // With no income or expense that day, the profit account gets no opening.
        QCOMPARE(Aperturas(), QStringList({"2026-12-01|110505001|80000|0|0", "2027-01-01|110505001|90000|0|0",
                                           "2027-02-01|110505001|1000|0|0"}));
    }

    void comprasDelDiaEnElDiario()
    {
        TestDb db;
        Dia dia;
        // The purchases refer to the supplier by idTercero 5, and the entries must show the
        // document 900123, so the posting depends on this lookup.
        db.exec(QStringLiteral(
            "INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre) VALUES (5, '900123', 'PROVEEDOR')"));
        // A cash purchase with tax makes three entries: 10000 to its own account, 1900 to the tax
        // account 240801005 and a credit of 11900 to cash, 110505001.
        Congen(db, QStringLiteral("PAPA"), 11900, 1900, QStringLiteral("Iva 16"), QStringLiteral("Efectivo"),
               QStringLiteral("Factura 99"), QStringLiteral("143010001"), QStringLiteral("5"));
        // A credit purchase without tax makes two entries: 5000 to the expense account and 5000
        // owed in 220101001. No tax row of zero is written.
        Congen(db, QStringLiteral("ASEO"), 5000, 0, QStringLiteral("0"), QStringLiteral("Crédito"),
               QStringLiteral("Factura 100"), QStringLiteral("519530001"), QStringLiteral("5"));
        // A card purchase credits 111005001, and its rate chooses another tax account: Iva 10 goes
        // to 240801010, where Iva 16 went to 240801005. The net is 3000 - 300 = 2700.
        Congen(db, QStringLiteral("CAFE"), 3000, 300, QStringLiteral("Iva 10"), QStringLiteral("Tarjeta"),
               QStringLiteral("F8"), QStringLiteral("143010001"), QStringLiteral("5"));
        // A supplier that is not registered gets no entry.
        Congen(db, QStringLiteral("HIELO"), 2000, 320, QStringLiteral("Iva 5"), QStringLiteral("Tarjeta"),
               QStringLiteral("F7"), QStringLiteral("143010001"), QStringLiteral("77"));
        // Rows of the date that are not the purchase postings' own stay.
        Konta(db, kDia, QStringLiteral("414015001"), 0, 30000, QStringLiteral("Venta Diaria"));
        // The empty braces bind a Null Id, so this adjustment counts as foreign to the postings
        // although it shares their date.
        Konta(db, kDia, QStringLiteral("530505001"), 700, 0, QStringLiteral("Ajuste manual"), {},
              QStringLiteral("Ajuste"));
        // Id 0 marks this as a row of an earlier posting run; it must be gone afterwards, with its
        // debit of 1.
        Konta(db, kDia, QStringLiteral("143010001"), 1, 0, QStringLiteral("VIEJA"), 0, QStringLiteral("F0"));

        DAO_CierreCaja c;
        // Run twice so that a posting which added to its previous rows, instead of replacing them,
        // would show each entry doubled.
        c.ContabilizarComprasDia();
        c.ContabilizarComprasDia();
        QStringList propias =
            filas(QStringLiteral("SELECT NumeroComp, TipoComp, Fecha, Codigo, Nombre, Tercero, Debito, "
                                 "Credito, Concepto FROM KONTA WHERE Id = 0"));
        // The query has no order, so the texts are sorted here. They share the same start, which
        // makes the account code decide the order.
        propias.sort();
        const QString k = QStringLiteral("Aut15/03/2026|Diario|2026-03-15|");
        QCOMPARE(propias,
                 QStringList(
                     {k + "110505001|Compras y Gastos Efectivo|900123|0|11900|Factura 99",
                      k + "111005001|Compras y Gastos Tarjeta|900123|0|3000|F8",
                      k + "143010001|CAFE|900123|2700|0|F8", k + "143010001|PAPA|900123|10000|0|Factura 99",
                      k + "220101001|Compras y Gastos Crédito|900123|0|5000|Factura 100",
                      k + "240801005|Iva 16|900123|1900|0|Factura 99", k + "240801010|Iva 10|900123|300|0|F8",
                      k + "519530001|ASEO|900123|5000|0|Factura 100"}));
        // Debits and credits both add up to 19900: 11900 + 3000 + 5000 on the credit side.
        QCOMPARE(filas(QStringLiteral("SELECT SUM(Debito) - SUM(Credito) FROM KONTA WHERE Id = 0")),
                 QStringList({"0"}));
        // Both foreign rows are still there after two runs, told apart by their Null Id.
        QCOMPARE(filas(QStringLiteral("SELECT Nombre FROM KONTA WHERE Id IS NULL ORDER BY Nombre")),
                 QStringList({"Ajuste manual", "Venta Diaria"}));
    }

    void resumenDeImpuestos()
    {
        TestDb db;
        Dia dia;
        // Value, base and tax agree here: 7563 + 1437 = 9000. The base is passed apart from the
        // value, so a case can give one that does not match.
        venta(db, QStringLiteral("101"), QStringLiteral("12:00:00"), QStringLiteral("1"), 9000, 1, {}, 7563.0,
              1437, 1);
        // The base is a text with separators and counts 0, but its tax still counts: the Iva 19
        // base stays 7563 while the tax becomes 1437 + 798 = 2235.
        venta(db, QStringLiteral("101"), QStringLiteral("12:00:00"), QStringLiteral("1"), 5000, 1, {},
              QStringLiteral("4.201,68"), 798, 1);
        venta(db, QStringLiteral("102"), QStringLiteral("12:00:00"), QStringLiteral("1"), 1050, 1, {}, 1000.0,
              50, 1, QStringLiteral("Iva 5"));
        // A sale whose tax name is "0" gets no slot, and its base of 800 stays out of the total
        // too.
        venta(db, QStringLiteral("103"), QStringLiteral("12:00:00"), QStringLiteral("1"), 800, 1, {}, 800.0,
              0, 1, QStringLiteral("0"));
        DAO_CierreCaja c;
        for (int vez = 0; vez < 2; ++vez) {  // each run starts empty
            const ResumenImpuestos r = c.ResumenImpuestosVentas();
            // NumeroImpuestos is the index of the last tax found, not how many there are: two
            // taxes give 1, and none gives -1 as checked at the end.
            QCOMPARE(r.NumeroImpuestos, qint16(1));
            QCOMPARE(r.NombresImpuesto.mid(0, 2), QVector<QString>({"Iva 19", "Iva 5"}));
            // Slot 8 holds the totals, 7563 + 1000 = 8563 for the bases and 2235 + 50 = 2285 for
            // the taxes; the slots between the last tax and the total stay 0.
            QCOMPARE(r.BasesImpuesto, QVector<qint32>({7563, 1000, 0, 0, 0, 0, 0, 0, 8563, 0}));
            QCOMPARE(r.ValoresImpuesto, QVector<qint32>({2235, 50, 0, 0, 0, 0, 0, 0, 2285, 0}));
        }
        db.exec(QStringLiteral("DELETE FROM COMANDAS WHERE Concepto = 'Ventas'"));
        QCOMPARE(c.ResumenImpuestosVentas().NumeroImpuestos, qint16(-1));
    }

    void historiaEnColaParaElServidor()
    {
        TestDb db;
        Dia dia;
        DAO_CierreCaja c;
        // With no history for the day the queue must stay empty.
        c.EncolarRventServidor();
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 7")), 0);

        rvent(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 2, 18000.5);
        // Yesterday's row must not be queued again; if it were, AYER would appear in the list
        // below.
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("AYER"), 1, 1, kDia.addDays(-1));
        gTerminalCliente = true;
        c.EncolarRventServidor();
        // The one row of the day is queued for two destinations. Origin and server are the client
        // code followed by the branch 001 and the server 007, and the date travels as
        // day/month/year, unlike the stored form.
        QCOMPARE(filas(QStringLiteral(
                     "SELECT Servicio, Origen, Destino, Funcion, Campo2, Campo3, Campo4, Campo5, Campo7 "
                     "FROM COMUNICACIONES WHERE Tabla = 7 ORDER BY id")),
                 QStringList({"2|CLI01001|000000000000000|A|Ventas|SOPA|2|18000.5|15/03/2026",
                              "2|CLI01001|CLI01007|A|Ventas|SOPA|2|18000.5|15/03/2026"}));
    }

    void comisionesRepartidas()
    {
        TestDb db;
        Dia dia;
        DAO_CierreCaja c;
        auto creditos = [] {
            return filas(QStringLiteral(
                "SELECT IdEmpleado, Valor, Concepto FROM CXPG ORDER BY IdEmpleado, IdComanda"));
        };
        c.LiquidarComisiones();  // nobody confirmed: nothing
        QCOMPARE(creditos(), QStringList());

        db.exec(
            QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre) VALUES (11, '1', 'ANA'), "
                           "(12, '2', 'LUIS'), (13, '3', 'JEFE')"));
        // The access level matters: JEFE is confirmed for the day like the others but, as
        // SUPERVISOR, gets no credit and does not enlarge the divisor.
        db.exec(
            QStringLiteral("INSERT INTO PW (idTercero, Nombre, acceso) VALUES (11, 'ANA', 'CAJERO'), "
                           "(12, 'LUIS', 'MESERO'), (13, 'JEFE', 'SUPERVISOR')"));
        // ANA's second confirmation is from the day before and must not count, so the day has
        // three shares: one for ANA and two for LUIS.
        db.exec(QStringLiteral("INSERT INTO PROGRAM (Fecha, Nombre, Confirmacion) VALUES (?, 'ANA', 'Si'), "
                               "(?, 'LUIS', 'Si'), "
                               "(?, 'LUIS', 'Si'), (?, 'JEFE', 'Si'), (?, 'ANA', 'Si')"),
                {kDia, kDia, kDia, kDia, kDia.addDays(-1)});
        venta(db, QStringLiteral("101"), QStringLiteral("12:00:00"), QStringLiteral("1"), 1400000, 1, {}, 0.0,
              0, 1);
        // The discount is added back to the sales before sharing: 1,400,000 + 100,000 = 1,500,000.
        caja(db, QStringLiteral("Descuentos en Ventas"), QStringLiteral("Descuentos en Ventas"),
             QStringLiteral("Efectivo"), 100000, QStringLiteral("1"));
        c.LiquidarComisiones();
        // 1,500,000 / 3 / 100 each; LUIS is confirmed twice and counts twice.
        QCOMPARE(creditos(), QStringList({"11|-5000|COMISION", "12|-5000|COMISION", "12|-5000|COMISION"}));
    }

    void comisionesPorEmpleadoEnModoTres()
    {
        TestDb db;
        Dia dia;
        // Mode 3 pays each employee on their own sales instead of sharing the day's total; Dia
        // puts the mode back to 0 at the end.
        gModoFuncionamiento = 3;
        // The rate is read from this setting as a percentage: 10 turns 20005 into 2000.5.
        db.exec(QStringLiteral(
            "UPDATE XX0100 SET Descripcion = '10' WHERE Nombre = 'Porcentaje Comision Empleados'"));
        db.exec(
            QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre) VALUES (41, '1', 'ANA')"));
        // The two numbers differ on purpose of the check: the credit's IdEmpleado must be 41, the
        // idTercero, and not 101.
        db.exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre) VALUES (101, 41, 'ANA')"));
        // Mesero links the sale to PW by name. The quantity of -1 does not turn the commission
        // round: it comes from Valor.
        db.exec(QStringLiteral(
            "INSERT INTO COMANDAS (IdMesa, Mesero, NombreProducto, Cantidad, Especie, Valor, Detalle1, "
            "Concepto, Estado) VALUES ('1', 'ANA', 'Corte', -1, 'Efectivo', 20005, '0', 'Ventas', "
            "'Cancelado')"));
        DAO_CierreCaja().LiquidarComisiones();
        // 2,000.5 through the money rounding.
        QCOMPARE(filas(QStringLiteral("SELECT IdEmpleado, Valor, Concepto FROM CXPG")),
                 QStringList({"41|-2000|COMISION"}));
        // Comisiones keeps the unrounded 2000.5, while the credit above was rounded to 2000.
        QCOMPARE(filas(QStringLiteral("SELECT EMPLEADO, TURNO FROM Comisiones")),
                 QStringList({"ANA|2000.5"}));
    }

    // Each purchase of the day becomes one remission line to this establishment, queued
    // for the master site and the server, and sets its supply's cost per unit. Transfers
    // are not purchases; a purchase without quantity is refused on its own.
    void remisionesDeLasComprasDelDia()
    {
        TestDb db;
        Dia dia;
        Establecimiento propio;
        QStringList mensajes;
        // The handler collects the messages into a local list by reference, so the previous one is
        // put back right after the call, before a failed comparison can leave the case.
        const auto previo =
            Utilidades::EstablecerManejadorMensaje([&](const QString& texto, int, const QString& titulo) {
                mensajes << titulo + QStringLiteral(": ") + texto;
            });
        fixtura::insumo(db, QStringLiteral("10000002"), QStringLiteral("ACEITE"), 1, 1);
        fixtura::insumo(db, QStringLiteral("10000003"), QStringLiteral("HARINA"), 1, 1);
        Compra(db, QStringLiteral("10000002"), QStringLiteral("ACEITE"), 4, 36000, QStringLiteral("LITROS"),
               QStringLiteral("F-17"));
        // Quantity 0 allows no cost per unit. This row is refused with a message, and the next
        // HARINA purchase must still go through.
        Compra(db, QStringLiteral("10000003"), QStringLiteral("HARINA"), 0, 5000, QStringLiteral("KILOS"),
               QStringLiteral("F-17"));
        // The empty unit must come out as "Unidad", and the cost as 10000 / 2.5 = 4000.
        Compra(db, QStringLiteral("10000003"), QStringLiteral("HARINA"), 2.5, 10000, QString(),
               QStringLiteral("F-18"));
        Compra(db, QStringLiteral("0"), QStringLiteral("RECIBIR EFECTIVO"), 1, 9000, QString(),
               QStringLiteral("0"), QStringLiteral("Traslado Efectivo"));

        DAO_CierreCaja().RegistrarRemisionesCompras();
        Utilidades::EstablecerManejadorMensaje(previo);

        // Quantities are stored negative while Costo keeps the purchase total. The invoice fills
        // both Control and NumeroRR, and Item must be Null rather than an empty text, hence the
        // CASE.
        QCOMPARE(
            filas(QStringLiteral("SELECT Codigo, Nombre, Concepto, Cantidad, Control, Costo, Unidad, "
                                 "IdTercero, NumeroRR, SyA, "
                                 "Confirmado, Fecha, CASE WHEN Item IS NULL THEN '-' ELSE 'con valor' END FROM movinvhoy ORDER BY ID")),
            QStringList({"10000002|ACEITE|Remision|-4|F-17|36000|LITROS|900555|F-17|007|1|2026-03-15|-",
                         "10000003|HARINA|Remision|-2.5|F-18|10000|Unidad|900555|F-18|007|1|2026-03-15|-"}));
        // The supplies get the cost per unit, 36000 / 4 = 9000 for ACEITE, not the total held by
        // the line.
        QCOMPARE(filas(QStringLiteral("SELECT Codigo, Costo FROM INSUMOS ORDER BY Codigo")),
                 QStringList({"10000002|9000", "10000003|4000"}));
        // The order by id shows that each purchase queues its two rows together, first for the
        // server and then for the all-zero destination. The refused purchase queues none.
        QCOMPARE(filas(QStringLiteral("SELECT Tabla, Destino, Campo3 FROM COMUNICACIONES ORDER BY id")),
                 QStringList({"16|CLI01007|ACEITE", "8|000000000000000|ACEITE", "16|CLI01007|HARINA",
                              "8|000000000000000|HARINA"}));
        QCOMPARE(mensajes.size(), 1);
        QVERIFY2(mensajes.first().startsWith(QStringLiteral("Error dao_productos Registrar Producto: ")),
                 qPrintable(mensajes.first()));
    }

    // A purchase whose code is not a whole number cannot become a line: nothing is written.
    void remisionConCodigoQueNoEsNumero()
    {
        TestDb db;
        Dia dia;
        Establecimiento propio;
        // A valid purchase comes first on purpose of the last checks: it must leave no line either
        // when the one after it is refused.
        Compra(db, QStringLiteral("10000002"), QStringLiteral("ACEITE"), 4, 36000, QStringLiteral("LITROS"),
               QStringLiteral("F-17"));
        Compra(db, QStringLiteral("ACE-2"), QStringLiteral("VINAGRE"), 1, 3000, QString(),
               QStringLiteral("F-17"));
        try {
            DAO_CierreCaja().RegistrarRemisionesCompras();
            QFAIL("a code that is not a number must be refused");
        } catch (const vb::Error& e) {
            // The error has to name the product so that the user can find the purchase to correct.
            QVERIFY2(e.Description().contains(QStringLiteral("VINAGRE")), qPrintable(e.Description()));
        }
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), 0);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
    }

    // Killed at every statement and at random moments, the day's remissions are in the
    // file whole (both lines, their cost and their four outbox rows) or not at all.
    void remisionesEnteras()
    {
        TestDb db;
        fixtura::insumo(db, QStringLiteral("10000002"), QStringLiteral("ACEITE"), 1, 1);
        fixtura::insumo(db, QStringLiteral("10000003"), QStringLiteral("HARINA"), 1, 1);
        Compra(db, QStringLiteral("10000002"), QStringLiteral("ACEITE"), 4, 36000, QStringLiteral("LITROS"),
               QStringLiteral("F-17"));
        Compra(db, QStringLiteral("10000003"), QStringLiteral("HARINA"), 2.5, 10000, QString(),
               QStringLiteral("F-18"));
        const QString ruta = db.ruta();
        // The copy is taken once the supplies and purchases are stored, so the killed runs can
        // start from the same data.
        const QString original = Choque::GuardarOriginal(db);
        // 0: nothing written; 1: everything; -1 half written (the kill fails the test).
        auto estado = [&] {
            // filas reads through the global connection, so the check opens one on the file that
            // the child left behind.
            gConexion = std::make_unique<clsConnAdmin>(ruta);
            const QStringList ic = filas(QStringLiteral("PRAGMA integrity_check"));
            // The day's rows and outbox rows, then the costs in code order.
            const QString hoy =
                filas(QStringLiteral("SELECT (SELECT COUNT(*) FROM movinvhoy), (SELECT COUNT(*) FROM COMUNICACIONES)"))
                    .join(QString()) +
                QLatin1Char('|') + filas(QStringLiteral("SELECT Costo FROM INSUMOS ORDER BY Codigo")).join(QLatin1Char(','));
            // Closed again before returning, so that the next child does not find the file held by
            // this process.
            gConexion->Cerrar();
            gConexion.reset();
            if (ic != QStringList{"ok"}) return -1;
            // The text is lines|outbox rows|costs. Both supplies start at cost 1, so a cost
            // changed without its line would match neither accepted state.
            if (hoy == QStringLiteral("0|0|1,1")) return 0;
            if (hoy == QStringLiteral("2|4|9000,4000")) return 1;
            qWarning() << "half written:" << hoy;
            return -1;
        };
        // This run is not killed: it gives the number of statements to aim at, and the check after
        // it proves that the job completes when left alone.
        const int sentencias = Choque::ContarSentencias(QStringLiteral("remisiones"), ruta);
        QVERIFY(sentencias > 4);
        QCOMPARE(estado(), 1);
        const QSet<int> vistos =
            Choque::MatarEnPasos(QStringLiteral("remisiones"), ruta, original, Choque::Pasos(sentencias), estado);
        // At least one kill must have landed before the work was committed; otherwise the steps
        // would prove nothing about undoing it.
        QVERIFY(vistos.contains(0));
        // The fixed seed repeats the same sequence of random choices on every run.
        QRandomGenerator azar(7);
        Choque::MatarAlAzar(QStringLiteral("remisiones"), ruta, original, 6, 20000, 300000, estado, &azar);
        gConexion = std::make_unique<clsConnAdmin>(ruta);  // the fixture closes it
    }

    // The routines run inside the close's transaction: a close that fails afterwards
    // leaves none of their rows.
    void todoSeDeshaceConElCierre()
    {
        TestDb db;
        Dia dia;
        // The seeds give the routines something to write: a movement for the profit, a history row
        // for the queue and a stock line for the move to history.
        Konta(db, kDia, QStringLiteral("414015001"), 0, 30000);
        rvent(db, QStringLiteral("Ventas"), QStringLiteral("SOPA"), 2, 18000);
        db.exec(QStringLiteral("INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Fecha, Cantidad) "
                               "VALUES ('1', 'A', 'Compra', ?, 1)"),
                {kDia});
        // Six row counts taken as one text, so a row left in, or missing from, any of these tables
        // shows up.
        auto estado = [] {
            return filas(
                QStringLiteral("SELECT (SELECT COUNT(*) FROM KONTA), (SELECT COUNT(*) FROM RVMES), "
                               "(SELECT COUNT(*) FROM COMUNICACIONES), (SELECT COUNT(*) FROM movinv), "
                               "(SELECT COUNT(*) FROM movinvhoy), (SELECT COUNT(*) FROM RVENT)"));
        };
        const QStringList antes = estado();
        try {
            EnTransaccion(Conexion(), [&] {
                DAO_CierreCaja c;
                c.RegistrarUtilidadEjercicio();
                c.ContabilizarComprasDia();
                c.EncolarRventServidor();
                DAO_Rvent r;
                r.setVentasHora();
                r.setCierreMes(3, 2026);
                DAO_MovInv().setHistoricos();
                // Thrown last, when the routines have already run, so the rollback has their work
                // to undo.
                throw vb::Error(5, QStringLiteral("falla del cierre"));
            });
            QFAIL("the close's failure must reach the caller");
        } catch (const vb::Error& e) {
            // The caller must receive the original error with its number, not one raised by the
            // rollback.
            QCOMPARE(e.Number(), 5);
        }
        QCOMPARE(estado(), antes);
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in this .cpp and not in
// a header.
TEBRIN_TEST(TestCierreCaja)
#include "tst_CierreCaja.moc"
