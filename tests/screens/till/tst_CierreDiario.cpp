// The daily close on a fixture day: what the final close leaves, a partial close followed
// by the final one, the month close, rollback on failure, the guard, the confirmations.

#include <QtTest>

#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/till/CierreDiario.h"
#include "screens/till/InventarioCierre.h"
#include "data/catalogue/DAO_Productos.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/ledger/DAO_Rvent.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/Sesion.h"
#include "tst_CierreFixtura.h"

using namespace fixtura_cierre;

namespace {

const QDate kDia(2026, 12, 11);

// Journal totals per account, to compare two runs.
QMap<QString, QPair<qint64, qint64>> Diario()
{
    QMap<QString, QPair<qint64, qint64>> m;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Codigo, SUM(Debito), SUM(Credito) FROM KONTA WHERE TipoComp = 'Diario' "
                       "AND Concepto <> 'UTILIDAD DEL EJERCICIO' GROUP BY Codigo"));
    while (!rs.Eof()) {
        m[rs.Fields(0).toString()] = {qRound64(rs.Fields(1).Value().toDouble()),
                                      qRound64(rs.Fields(2).Value().toDouble())};
        rs.MoveNext();
    }
    return m;
}

qint64 Filas(const QString& tabla)
{
    return Pesos(QStringLiteral("SELECT COUNT(*) FROM ") + tabla);
}

// What stays the same whatever the close did: a picture of the tables it writes.
QStringList Estado()
{
    QStringList e;
    for (const char* t : {"COMANDAS", "COMANCYG", "CONGEN", "RVENT", "RVMES", "KONTA", "movinv", "movinvhoy",
                          "movinv2", "COMUNICACIONES"})
        e << QStringLiteral("%1=%2").arg(QLatin1String(t)).arg(Filas(QLatin1String(t)));
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT Fecha, Valor, Cantidad FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
    e << rs.Fields(0).toString() << rs.Fields(1).toString() << rs.Fields(2).toString();
    return e;
}

}  // namespace

class TestCierreDiario : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

    bool Cerrar(bool parcial, Interfaz& i, const QString& asistencia = QStringLiteral("Si"))
    {
        return EjecutarCierreDiario(parcial, asistencia, i.ui());
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        ServiciosCompras::RegistrarServiciosCaja();
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("CAJERO"));
        gLiquidarComisionCierre = false;
        gModoFuncionamiento = 0;
        gImprimirConsolidadoCierre = false;
        gImprimirAnulacionesCierre = false;
        CierreDiario::servicios() = {};
        Preparar(*m_db, kDia);
    }
    void cleanup()
    {
        gTerminalCliente = false;
        gIdCliente.clear();
        gCodigoServidor.clear();
        DAO_Comunicaciones::fuentes() = {};
        CierreDiario::servicios() = {};
        gUsuario = clsUsuario();
        m_db.reset();
    }

    void cierreFinalPasaElDiaAlHistorial()
    {
        Dia(*m_db, kDia);
        const qint64 filasDia = Filas(QStringLiteral("COMANDAS")) + Filas(QStringLiteral("COMANCYG")) - 2;
        const qint64 valorDia =
            Pesos(QStringLiteral("SELECT (SELECT SUM(Valor) FROM COMANDAS) + "
                                 "(SELECT SUM(Valor) FROM COMANCYG)"));
        const qint64 pagos =
            Pesos(QStringLiteral("SELECT SUM(Valor) FROM COMANDAS WHERE Concepto = 'Caja Recibido'"));
        const qint64 saldo = qRound64(DAO_Comandas().saldoActual());

        Interfaz i;
        QVERIFY(Cerrar(false, i));
        QCOMPARE(i.avisos, QStringList());  // the farewell is the screen's label, not a box
        QCOMPARE(i.preguntas.size(), 1);
        QVERIFY(i.pasos.size() <= 45);
        QCOMPARE(i.pasos.first(), QStringLiteral("Imprimiendo informes"));
        QVERIFY(i.pasos.contains(QStringLiteral("Trasladando datos al historial comandas")));
        QVERIFY(i.pasos.contains(QStringLiteral("Registrando Contabilidad ventas")));
        QCOMPARE(i.pasos.last(), QStringLiteral("Imprimiendo informes"));

        // Every day row once in the ledger, under the business date; the day tables keep
        // only their control rows.
        QCOMPARE(Filas(QStringLiteral("CONGEN")), filasDia);
        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM CONGEN WHERE fecha = ?"), {kDia}), filasDia);
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(Valor) FROM CONGEN")), valorDia - 100000);
        QCOMPARE(Filas(QStringLiteral("COMANDAS")), 1);
        QCOMPARE(Filas(QStringLiteral("COMANCYG")), 1);

        // Payment rows of the history sum to the day's payment rows; the opening cash of
        // the next day is the balance read before anything moved.
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(Valor) FROM RVENT WHERE Fecha = ? AND Item = 2 "
                                      "AND Concepto LIKE 'Valor recibido%'"),
                       {kDia}),
                 pagos);
        QCOMPARE(Pesos(QStringLiteral("SELECT Valor FROM RVENT WHERE NombreProducto = 'Nuevo Saldo'")),
                 saldo);
        QCOMPARE(Pesos(QStringLiteral("SELECT Valor FROM RVENT WHERE NombreProducto = 'Saldo Inicial'")),
                 100000);
        Recordset control =
            Conexion().Consultar(QStringLiteral("SELECT Fecha, Valor, Cantidad, IdProducto FROM COMANDAS "
                                                "WHERE NombreProducto = 'Registro de Control'"));
        QCOMPARE(FechaControl(), QDate(2026, 12, 12));
        QCOMPARE(qRound64(control.Fields(1).Value().toDouble()), saldo);
        QCOMPARE(control.Fields(2).Value().toInt(), 1);
        QCOMPARE(control.Fields(3).Value().toInt(), 9);

        // History groups: sales by product, the day's total, guests (a count that is no
        // number left out), taxes (a base that is no number counts 0), one deleted line.
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(Valor) FROM RVENT WHERE Concepto = 'Ventas'")),
                 54000 + 10800 + 27000 + 32400 + 5400 + 10800);
        QCOMPARE(Pesos(QStringLiteral("SELECT Valor FROM RVENT WHERE Concepto = 'Venta Diaria'")),
                 54000 + 10800 + 27000 + 32400 + 5400 + 10800);
        QCOMPARE(Pesos(QStringLiteral("SELECT Cantidad FROM RVENT WHERE Concepto = 'Ocupacion'")), 6);
        QCOMPARE(Pesos(QStringLiteral("SELECT SubTotal FROM RVENT WHERE Concepto = 'Impuestos Recibidos'")),
                 Pesos(QStringLiteral("SELECT SUM(BImp) FROM CONGEN WHERE concepto = 'Ventas' "
                                      "AND typeof(BImp) = 'real'")));
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(Cantidad) FROM RVENT WHERE Concepto = 'Anulacion'")), 1);
        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM RVENT WHERE Concepto = 'Cortesia - Ventas'")), 1);
        QCOMPARE(
            Pesos(QStringLiteral("SELECT Valor FROM RVENT WHERE Concepto = 'Descuentos en Ventas Diario'")),
            6480);

        // Journal: sales credited net of tax, payments debited, the discount debited.
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(Credito) FROM KONTA WHERE Codigo = '414015001'")),
                 Pesos(QStringLiteral(
                     "SELECT SUM(ABS(Valor - ROUND(ImpVr))) FROM CONGEN WHERE concepto = 'Ventas'")));
        QCOMPARE(
            Pesos(QStringLiteral("SELECT SUM(Debito) FROM KONTA WHERE Codigo IN ('110505001', '111005001') "
                                 "AND Concepto LIKE 'Valor recibido%'")),
            -pagos);
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(Debito) FROM KONTA WHERE Codigo = '417501001'")), 6480);
        // December's opening set, carried into 1 January, holds the balance-sheet classes
        // only: the year's income, expense and cost are in the profit booked to equity.
        const QString apertura =
            QStringLiteral("SELECT COUNT(*) FROM KONTA WHERE Concepto = 'Saldo al cierre ***' AND Fecha = ?");
        QVERIFY(Pesos(apertura, {QDate(2027, 1, 1)}) > 0);
        QCOMPARE(Pesos(apertura + QStringLiteral(" AND substr(Codigo, 1, 1) NOT IN ('1', '2', '3')"),
                       {QDate(2027, 1, 1)}),
                 0);

        // Stock movements consolidated into the history.
        QCOMPARE(Filas(QStringLiteral("movinvhoy")), 0);
        QCOMPARE(Filas(QStringLiteral("movinv2")), 3);
        QCOMPARE(Pesos(QStringLiteral("SELECT Cantidad FROM movinv WHERE Codigo = '1001'")), -3);

        // Outbox: the control row, every ledger row, every history row of the date.
        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6")), 1);
        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 24")), filasDia);
        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 7")),
                 Pesos(QStringLiteral("SELECT COUNT(*) FROM RVENT WHERE Fecha = ?"), {kDia}));
        QVERIFY(!CierreDiario::EnCurso());
    }

    // A sale's journal row carries the document of the customer whose number the line holds,
    // written as the number is (leading zeros or letters name nobody).
    void diarioConDocumentoDelCliente()
    {
        Dia(*m_db, kDia);
        for (const auto& [id, doc] : {std::pair{7, "900777"}, std::pair{70, "900070"}})
            m_db->exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, cliente) VALUES "
                                      "(%1, '%2', 'CLIENTE %1', 1)")
                           .arg(id)
                           .arg(QLatin1String(doc)));
        m_db->exec(QStringLiteral("UPDATE COMANDAS SET Tercero = CASE IdFactura WHEN 1 THEN '7' WHEN 2 THEN '007' "
                                  "WHEN 3 THEN '70' ELSE 'x7' END WHERE Concepto = 'Ventas'"));
        Interfaz i;
        QVERIFY(Cerrar(false, i));
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT \"Or\", Tercero FROM KONTA WHERE Concepto = 'Venta Diaria' ORDER BY \"Or\""));
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext())
            filas << rs.Fields(0).toString() + QLatin1Char('=') +
                         (rs.Fields(1).Value().isNull() ? QStringLiteral("-") : rs.Fields(1).toString());
        QCOMPARE(filas, QStringList({QStringLiteral("0=-"), QStringLiteral("1=900777"), QStringLiteral("1=900777"),
                                     QStringLiteral("2=-"), QStringLiteral("3=900070"), QStringLiteral("4=-")}));
    }

    // The sales tax in the journal: one row per invoice, tax and customer, tax names that
    // differ only in case in one row, each line's tax rounded before the lines are added.
    void impuestoDeVentasPorFactura()
    {
        Dia(*m_db, kDia);
        m_db->exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, IdDocumento, Nombre, cliente) VALUES "
                                  "(7, '900777', 'CLIENTE 7', 1)"));
        m_db->exec(QStringLiteral(
            "UPDATE COMANDAS SET Impx = 'impoconsumo' WHERE IdFactura = 1 AND NombreProducto = 'Limonada'"));
        m_db->exec(QStringLiteral("UPDATE COMANDAS SET Tercero = '7' WHERE IdFactura = 3"));
        for (int k = 0; k < 2; ++k)
            Venta(*m_db, kDia, QStringLiteral("2"), 2, QStringLiteral("P2"), QStringLiteral("Limonada"), 1, 10800,
                  QStringLiteral("Tarjeta"));
        m_db->exec(QStringLiteral("UPDATE COMANDAS SET Impx = 'IVA', ImpVr = 100.4 WHERE IdFactura = 2 AND "
                                  "NombreProducto = 'Limonada'"));
        Interfaz i;
        QVERIFY(Cerrar(false, i));
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT \"Or\", upper(Nombre), Tercero, Debito, Credito FROM KONTA WHERE Codigo = "
                           "'240801001' AND Concepto = 'Impuesto Ventas' ORDER BY \"Or\", upper(Nombre)"));
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext())
            filas << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(rs.Fields(0).toString(), rs.Fields(1).toString(),
                              rs.Fields(2).Value().isNull() ? QStringLiteral("-") : rs.Fields(2).toString())
                         .arg(qRound64(rs.Fields(3).Value().toDouble()))
                         .arg(rs.Fields(4).Value().toDouble());
        QCOMPARE(filas, QStringList({QStringLiteral("0|IMPOCONSUMO|-|0|800"),
                                     QStringLiteral("1|IMPOCONSUMO|-|0|4800"),
                                     QStringLiteral("2|IMPOCONSUMO|-|0|2000"), QStringLiteral("2|IVA|-|0|200"),
                                     QStringLiteral("3|IMPOCONSUMO|900777|0|2400"),
                                     QStringLiteral("4|IMPOCONSUMO|-|0|400")}));
    }

    void parcialLuegoFinalNoDuplica()
    {
        // The same day closed in one go, for reference.
        Dia(*m_db, kDia);
        Venta(*m_db, kDia, QStringLiteral("7"), 5, QStringLiteral("P1"), QStringLiteral("Bandeja"), 1, 27000,
              QStringLiteral("Efectivo"));
        Pago(*m_db, kDia, 5, 27000, QStringLiteral("Efectivo"));
        Borrada(*m_db, kDia, QStringLiteral("Limonada"), 2, 10800);
        {
            Interfaz i;
            QVERIFY(Cerrar(false, i));
        }
        const auto diarioReferencia = Diario();
        const qint64 historiaReferencia =
            Pesos(QStringLiteral("SELECT SUM(Valor) FROM RVENT WHERE Concepto IN "
                                 "('Ventas', 'Anulacion', 'Venta Diaria')"));
        QVERIFY(!diarioReferencia.isEmpty());

        cleanup();
        init();
        Dia(*m_db, kDia);
        Interfaz i1;
        QVERIFY(Cerrar(true, i1));
        QVERIFY(i1.preguntas.first().startsWith(QStringLiteral("¿Esta seguro de Hacer Cierre Parcial?")));
        // The partial close keeps the date and the ticket counter and books no journal.
        Recordset control = Conexion().Consultar(QStringLiteral(
            "SELECT Fecha, Cantidad FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        QCOMPARE(FechaControl(), kDia);
        QCOMPARE(control.Fields(1).Value().toInt(), 7);
        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM KONTA WHERE Codigo = '414015001'")), 0);
        QCOMPARE(Filas(QStringLiteral("COMANDAS")), 1);
        const qint64 enviadas = Pesos(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 24"));
        QCOMPARE(enviadas, Filas(QStringLiteral("CONGEN")));

        // The rest of the day, then the final close.
        Venta(*m_db, kDia, QStringLiteral("7"), 5, QStringLiteral("P1"), QStringLiteral("Bandeja"), 1, 27000,
              QStringLiteral("Efectivo"));
        Pago(*m_db, kDia, 5, 27000, QStringLiteral("Efectivo"));
        Borrada(*m_db, kDia, QStringLiteral("Limonada"), 2, 10800);
        Interfaz i2;
        QVERIFY(Cerrar(false, i2));

        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM CONGEN")),
                 Pesos(QStringLiteral("SELECT COUNT(DISTINCT IdComanda) FROM CONGEN")));
        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 24")),
                 Filas(QStringLiteral("CONGEN")));
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(Cantidad) FROM RVENT WHERE Concepto = 'Anulacion'")), 3);
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(Valor) FROM RVENT WHERE Concepto = 'Anulacion'")), 16200);
        QCOMPARE(Diario(), diarioReferencia);
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(Valor) FROM RVENT WHERE Concepto IN "
                                      "('Ventas', 'Anulacion', 'Venta Diaria')")),
                 historiaReferencia);
        QCOMPARE(FechaControl(), QDate(2026, 12, 12));
    }

    // The close's statements do not grow with the day: the sales history, the day's cost
    // snapshots and the stock balances go to the outbox in sets, not one statement per row (on the server each statement is a round trip made while every
    // other station waits for the close). At a client terminal each history row is followed
    // by its copy for the master site, as one by one wrote them.
    void sentenciasFijasSeaCualSeaElDia()
    {
        // The day with `extra` more of each: deleted lines of other products (history rows
        // without ledger rows), supplies (stock balances) and the day's cost snapshots.
        auto cerrar = [&](int extra, int base) {
            DAO_Productos::RegistrarFuentesListas();
            gTerminalCliente = true;
            gIdCliente = QStringLiteral("CLI");
            gCodigoServidor = QStringLiteral("07");
            Dia(*m_db, kDia);
            for (int k = 1; k <= extra; ++k) {
                const QString codigo = QString::number(base + k);
                const QString nombre = QStringLiteral("Extra %1").arg(k);
                m_db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio, "
                                          "PrecioUnidad) VALUES (?, ?, 'PLATOS', 'COCINA', 1000)"),
                           {codigo, nombre});
                Borrada(*m_db, kDia, nombre, 1, 1000);
                m_db->exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, Inventario, medida, cantidad, "
                                          "Categoria, Padre, CantKal, Costo) VALUES (?, ?, 1, 'GRAMOS', 1, "
                                          "'Materia Prima', ?, 5, 10)"),
                           {codigo, nombre, codigo});
                m_db->exec(QStringLiteral("INSERT INTO COSTOS (Fecha, Codigo, Nombre, Medida, CostoP, CostoPEPS, "
                                          "CostoUEPS) VALUES (?, ?, ?, 'GRAMOS', 10.5, 11, 12)"),
                           {kDia, codigo, nombre});
            }
            qint64 sentencias = 0;
            static QHash<QByteArray,int> cuenta[2]; static int vez = 0;
            Conexion().connection().setStatementObserver([&](const QByteArray& q) { ++sentencias; cuenta[vez][q.left(120)]++; });
            Interfaz i;
            const bool hecho = Cerrar(false, i);
            Conexion().connection().setStatementObserver({});
            if (vez == 1) for (auto it = cuenta[1].begin(); it != cuenta[1].end(); ++it) if (cuenta[0].value(it.key()) != it.value()) qWarning() << "DIF" << cuenta[0].value(it.key()) << it.value() << it.key();
            ++vez;
            return hecho ? sentencias : -1;
        };
        // One row of each kind on the smaller day, so that both days write the same kinds of
        // sets (an empty set writes nothing and opens no savepoint).
        const qint64 pequeno = cerrar(1, 8000);
        QVERIFY(pequeno > 0);
        cleanup();
        init();
        // 156 more outbox rows: at most one more statement for each kind of row.
        const qint64 grande = cerrar(40, 9000);
        QVERIFY2(grande >= pequeno && grande - pequeno <= 4,
                 qPrintable(QStringLiteral("%1 statements, %2 with the larger day").arg(pequeno).arg(grande)));

        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 17")), 40);
        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 19")), 40);
        auto fila = [](int tabla, const QString& codigo) {
            Recordset rs = Conexion().Consultar(
                QStringLiteral("SELECT Destino || '|' || Funcion || '|' || Campo1 || '|' || Campo2 || '|' || "
                               "Campo3 || '|' || Campo4 || '|' || Campo5 || '|' || Campo6 || '|' || Campo7 || "
                               "'|' || COALESCE(Campo8, '-') FROM COMUNICACIONES WHERE Tabla = ? AND Campo%1 = ?")
                    .arg(tabla == 17 ? 3 : 1),
                {tabla, codigo});
            return rs.Eof() ? QString() : rs.Fields(0).toString();
        };
        // The stock balance: code, name, unit, the day's movements, opening stock, balance,
        // last count (none: the close's stock step stores 1 January 2001 for it); the cost
        // snapshot: its key, date, code, name, unit, then the latest cost before the first-in
        // cost.
        QCOMPARE(fila(19, QStringLiteral("9001")), QStringLiteral("000000000000000|A|9001|Extra 1|GRAMOS|0|5|5|2001-01-01|-"));
        const QString costo = fila(17, QStringLiteral("9040"));
        QVERIFY2(costo.startsWith(QStringLiteral("000000000000000|A|")) &&
                     costo.endsWith(QStringLiteral("|2026-12-11|9040|Extra 40|GRAMOS|10.5|12|11")),
                 qPrintable(costo));
        // Every history row of the date twice, to the server then to the master site.
        Recordset rs = Conexion().Consultar(QStringLiteral(
            "SELECT Destino || '|' || Campo1 || '|' || Campo3 FROM COMUNICACIONES WHERE Tabla = 7 ORDER BY Id"));
        QStringList historia;
        for (; !rs.Eof(); rs.MoveNext()) historia << rs.Fields(0).toString();
        QCOMPARE(historia.size(), 2 * Pesos(QStringLiteral("SELECT COUNT(*) FROM RVENT WHERE Fecha = ?"), {kDia}));
        for (qsizetype n = 0; n + 1 < historia.size(); n += 2) {
            QVERIFY2(historia[n].startsWith(QStringLiteral("000000000000000|")), qPrintable(historia[n]));
            QCOMPARE(historia[n + 1], QStringLiteral("CLI07") + historia[n].mid(15));
        }
    }

    void primeroDelMesCierraElMesAnteriorUnaVez()
    {
        const QDate primero(2026, 12, 1);
        FijarFecha(*m_db, primero);
        Fila(*m_db, QStringLiteral("RVENT"),
             {{QStringLiteral("Concepto"), QStringLiteral("Ventas")},
              {QStringLiteral("NombreProducto"), QStringLiteral("Bandeja")},
              {QStringLiteral("Cantidad"), 3.0},
              {QStringLiteral("Valor"), 81000.0},
              {QStringLiteral("Fecha"), QDate(2026, 11, 20)},
              {QStringLiteral("Item"), 1.0},
              {QStringLiteral("Codigo"), QStringLiteral("P1")}});
        Dia(*m_db, primero);
        Interfaz i1;
        QVERIFY(Cerrar(true, i1));
        const qint64 filasMes =
            Pesos(QStringLiteral("SELECT COUNT(*) FROM RVMES WHERE FECHA = ?"), {QDate(2026, 11, 30)});
        QVERIFY(filasMes > 0);
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(VALOR) FROM RVMES WHERE CONCEPTO = 'Ventas'")), 81000);
        Venta(*m_db, primero, QStringLiteral("7"), 5, QStringLiteral("P1"), QStringLiteral("Bandeja"), 1,
              27000, QStringLiteral("Efectivo"));
        Interfaz i2;
        QVERIFY(Cerrar(false, i2));
        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM RVMES")), filasMes);
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(VALOR) FROM RVMES WHERE CONCEPTO = 'Ventas'")), 81000);
    }

    // Purchases keep their account code in the history and the month's sums: a stock
    // purchase and an expense of the same name stay apart.
    void comprasConCodigoContable()
    {
        Dia(*m_db, kDia);
        Caja(*m_db, kDia, QStringLiteral("Compras y Gastos"), QStringLiteral("Hielo"), 3000,
             QStringLiteral("Efectivo"), QStringLiteral("F-78"), QStringLiteral("143010001"));
        Interfaz i;
        QVERIFY(Cerrar(false, i));
        const QString compras = QStringLiteral(
            "SELECT CodigoC || '=' || CAST(SUM(Valor) AS INTEGER) FROM %1 WHERE Concepto = 'Compras y Gastos' "
            "AND NombreProducto = 'Hielo' GROUP BY CodigoC ORDER BY CodigoC");
        const QStringList esperado{QStringLiteral("143010001=3000"), QStringLiteral("519595001=8000")};
        auto filas = [](const QString& sql) {
            QStringList l;
            for (Recordset rs = Conexion().Consultar(sql); !rs.Eof(); rs.MoveNext())
                l << rs.Fields(0).Value().toString();
            return l;
        };
        QCOMPARE(filas(compras.arg(QStringLiteral("RVENT"))), esperado);
        DAO_Rvent().setCierreMes(qint16(kDia.month()), qint16(kDia.year()));
        QCOMPARE(filas(compras.arg(QStringLiteral("RVMES"))), esperado);
    }

    // A failure anywhere inside rolls everything back, tells the user, and the close can
    // run again.
    void fallaDeshaceTodo_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("evento");
        QTest::newRow("ledger") << "CONGEN"
                                << "INSERT";
        QTest::newRow("history") << "RVENT"
                                 << "INSERT";
        QTest::newRow("journal") << "KONTA"
                                 << "INSERT";
        QTest::newRow("stock") << "movinv"
                               << "INSERT";
        QTest::newRow("control row") << "COMANDAS"
                                     << "UPDATE";
        QTest::newRow("outbox") << "COMUNICACIONES"
                                << "INSERT";
    }
    void fallaDeshaceTodo()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, evento);
        Dia(*m_db, kDia);
        const QStringList antes = Estado();
        m_db->exec(QStringLiteral(
                       "CREATE TRIGGER falla BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                       .arg(evento, tabla));
        Interfaz i;
        QVERIFY(!Cerrar(false, i));
        QCOMPARE(i.avisos.size(), 2);
        QVERIFY2(
            i.avisos[0].startsWith(QStringLiteral("Error ")) &&
                i.avisos[0].endsWith(QStringLiteral(") in procedure CierreDiario of Formulario FrmCaja")),
            qPrintable(i.avisos[0]));
        QVERIFY(i.avisos[0].contains(QStringLiteral("disco lleno")));
        QCOMPARE(i.avisos[1], CierreDiario::kRestaurado);
        QCOMPARE(Estado(), antes);
        QVERIFY(!CierreDiario::EnCurso());

        m_db->exec(QStringLiteral("DROP TRIGGER falla"));
        Interfaz otra;
        QVERIFY(Cerrar(false, otra));
        QCOMPARE(Filas(QStringLiteral("COMANDAS")), 1);
    }

    void segundoInicioRechazado()
    {
        Dia(*m_db, kDia);
        Interfaz i;
        Interfaz segunda;
        bool resultado = true;
        i.enPaso = [&](const QString& p) {
            if (p == QLatin1String("Trasladando datos al historial comandas"))
                resultado = EjecutarCierreDiario(false, QStringLiteral("Si"), segunda.ui());
        };
        QVERIFY(Cerrar(false, i));
        QVERIFY(!resultado);
        QVERIFY(segunda.preguntas.isEmpty());
        QCOMPARE(FechaControl(), QDate(2026, 12, 12));
    }

    // Attendance "No" stops the final close of a user who keeps attendance; the partial
    // close and other users are asked.
    void asistencia_data()
    {
        QTest::addColumn<bool>("parcial");
        QTest::addColumn<QString>("asistencia");
        QTest::addColumn<bool>("conEntidad");
        QTest::addColumn<bool>("pregunta");
        QTest::newRow("final, No, keeper") << false << "No" << true << false;
        QTest::newRow("final, Si, keeper") << false << "Si" << true << true;
        QTest::newRow("final, No, other") << false << "No" << false << true;
        QTest::newRow("partial, No, keeper") << true << "No" << true << true;
    }
    void asistencia()
    {
        QFETCH(bool, parcial);
        QFETCH(QString, asistencia);
        QFETCH(bool, conEntidad);
        QFETCH(bool, pregunta);
        m_db->exec(QStringLiteral("INSERT INTO ACCESOS (Acceso) VALUES ('CAJA')"));
        if (conEntidad)
            m_db->exec(
                QStringLiteral("INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion) "
                               "SELECT 'CAJA', Id FROM FUNCIONES WHERE Entidad = 'Asistencia'"));
        DAO_Accesos accesos;
        gUsuario.acceso()->setFunciones(accesos.getListaFunciones(QStringLiteral("CAJA")));
        gUsuario.acceso()->setEntidades(accesos.getListaEntidades(QStringLiteral("CAJA")));
        QCOMPARE(gUsuario.EntidadActiva(QStringLiteral("Asistencia")), conEntidad);

        Interfaz i;
        i.respuesta = false;  // stop at the question
        QVERIFY(!Cerrar(parcial, i, asistencia));
        QCOMPARE(i.preguntas.size(), pregunta ? 1 : 0);
        QCOMPARE(i.avisos, pregunta ? QStringList() : QStringList{CierreDiario::kSinAsistencia});
        QCOMPARE(CierreDiario::FaltaAsistencia(parcial, asistencia), !pregunta);
        // Refused or declined: nothing moved.
        QCOMPARE(Filas(QStringLiteral("CONGEN")), 0);
        QVERIFY(!CierreDiario::EnCurso());
    }

    void preguntas()
    {
        QCOMPARE(CierreDiario::Pregunta(true, kDia),
                 QStringLiteral("¿Esta seguro de Hacer Cierre Parcial?\n11/12/2026") +
                     QString(20, QLatin1Char(' ')));
        QCOMPARE(CierreDiario::Pregunta(false, kDia),
                 QStringLiteral("¿Esta seguro de Hacer Cierre Final?\n11/12/2026") +
                     QString(20, QLatin1Char(' ')));
    }

    // The close summary prints after the commit, from the history just written, for a
    // user who may see the till balance; the others get no printout.
    void resumenImpreso_data()
    {
        QTest::addColumn<bool>("conDerecho");
        QTest::newRow("with the right") << true;
        QTest::newRow("without it") << false;
    }
    void resumenImpreso()
    {
        QFETCH(bool, conDerecho);
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gImprimirConsolidadoCierre = true;
        m_db->exec(QStringLiteral("INSERT INTO ACCESOS (Acceso) VALUES ('CAJA')"));
        if (conDerecho)
            m_db->exec(
                QStringLiteral("INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion) "
                               "SELECT 'CAJA', Id FROM FUNCIONES WHERE Funcion = 'Consultar Saldo Caja'"));
        gUsuario.acceso()->setFunciones(DAO_Accesos().getListaFunciones(QStringLiteral("CAJA")));
        Dia(*m_db, kDia);
        const double saldo = DAO_Comandas().saldoActual();

        Interfaz i;
        QVERIFY(Cerrar(false, i));
        const auto docs = ImpresionCruda::DocumentosCapturados();
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gImprimirConsolidadoCierre = false;
        QCOMPARE(i.avisos, QStringList());
        if (!conDerecho) {
            QVERIFY(docs.isEmpty());
            return;
        }
        QCOMPARE(docs.size(), 1);
        const QStringList lineas = docs[0].textos();
        QVERIFY2(!lineas.filter(QStringLiteral("COMPROBANTE DE INFORME DIARIO CAJA")).isEmpty(),
                 qPrintable(lineas.join(QLatin1Char('\n'))));
        // The new balance, read before anything moved, is the balance printed.
        const QString importe = QLocale(QStringLiteral("es_CO")).toString(qRound64(saldo));
        bool hallado = false;
        for (const QString& l : lineas)
            hallado =
                hallado || (l.startsWith(QStringLiteral("Saldo al Cierre")) && l.trimmed().endsWith(importe));
        QVERIFY2(hallado, qPrintable(lineas.join(QLatin1Char('\n'))));
    }

    // The longest close (final, both modules, regime "Comun") stays within the progress
    // bar and posts the day's stock.
    void conInventario()
    {
        m_db->exec(QStringLiteral("UPDATE FUNCIONES SET Activa = 1"));
        InventarioCierre::Registrar();
        m_db->exec(QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, Inventario, medida, cantidad, Categoria, Padre, "
                                  "CantKal, Costo) VALUES ('1001', 'ARROZ', 1, 'GRAMOS', 1, 'Materia Prima', '1001', 50, 10), "
                                  "('1002', 'SAL', 1, 'GRAMOS', 1, 'Materia Prima', '1002', 20, 4)"));
        Dia(*m_db, kDia);
        // Two purchases of the day in one grouped history row: a unit cost weighed by quantity.
        m_db->exec(QStringLiteral("INSERT INTO movinvhoy (Codigo, Nombre, Concepto, Fecha, Cantidad, Costo, Usuario) "
                                  "VALUES ('1002', 'SAL', 'Compra', ?, 1, 3, 'ANA'), ('1002', 'SAL', 'Compra', ?, 3, 7, 'ANA')"),
                   {kDia, kDia});
        Interfaz i;
        QVERIFY(Cerrar(false, i));
        // The closing balances (the day's sales and purchases) and the renewed cost.
        QCOMPARE(Pesos(QStringLiteral("SELECT CantKal FROM INSUMOS WHERE Codigo = '1001'")), 47);
        QCOMPARE(Pesos(QStringLiteral("SELECT CantKal FROM INSUMOS WHERE Codigo = '1002'")), 19);
        QCOMPARE(Pesos(QStringLiteral("SELECT Costo FROM INSUMOS WHERE Codigo = '1002'")), 6);
        QCOMPARE(Pesos(QStringLiteral("SELECT Costo FROM movinv WHERE Concepto = 'Compra'")), 6);
        QVERIFY2(i.pasos.size() <= 45, qPrintable(QString::number(i.pasos.size())));
        for (const char* p :
             {"Calculando saldos de producción", "Calculando saldos de inventario", "Calculando Costos",
              "Calculando Costos insumos", "Calculando Costos movimientos de inventario"})
            QVERIFY2(i.pasos.contains(QString::fromUtf8(p)), p);
        QCOMPARE(Filas(QStringLiteral("COMANDAS")), 1);
        QCOMPARE(Filas(QStringLiteral("movinvhoy")), 0);
    }

    // Mode 3 settles commissions at every close: each sales line gets its commission row
    // and credit once over a partial and a final close, and a failed close keeps none.
    void comisionesModo3()
    {
        gModoFuncionamiento = 3;
        m_db->exec(QStringLiteral(
            "UPDATE XX0100 SET Descripcion = '10' WHERE Nombre = 'Porcentaje Comision Empleados'"));
        m_db->exec(QStringLiteral("INSERT INTO PW (IdEmpleado, idTercero, Nombre) VALUES (101, 41, 'ANA')"));
        Dia(*m_db, kDia);
        const qint64 lineas = Pesos(QStringLiteral("SELECT COUNT(*) FROM RendimientoEmpleado"));
        const qint64 turno = Pesos(QStringLiteral("SELECT SUM(TURNO) FROM RendimientoEmpleado"));
        QVERIFY(lineas > 0 && turno > 0);

        m_db->exec(QStringLiteral(
            "CREATE TRIGGER falla BEFORE INSERT ON KONTA BEGIN SELECT RAISE(ABORT, 'x'); END"));
        Interfaz fallida;
        QVERIFY(!Cerrar(false, fallida));
        QCOMPARE(Filas(QStringLiteral("Comisiones")), 0);
        QCOMPARE(Pesos(QStringLiteral("SELECT COUNT(*) FROM CXPG WHERE Concepto = 'COMISION'")), 0);
        m_db->exec(QStringLiteral("DROP TRIGGER falla"));

        Interfaz i1;
        QVERIFY(Cerrar(true, i1));
        Venta(*m_db, kDia, QStringLiteral("7"), 5, QStringLiteral("P1"), QStringLiteral("Bandeja"), 1, 27000,
              QStringLiteral("Efectivo"));
        const qint64 mas = Pesos(QStringLiteral("SELECT SUM(TURNO) FROM RendimientoEmpleado"));
        Interfaz i2;
        QVERIFY(Cerrar(false, i2));
        QCOMPARE(Filas(QStringLiteral("Comisiones")), lineas + 1);
        QCOMPARE(Pesos(QStringLiteral("SELECT SUM(TURNO) FROM Comisiones")), turno + mas);
        QCOMPARE(Pesos(QStringLiteral("SELECT -SUM(Valor) FROM CXPG WHERE Concepto = 'COMISION'")),
                 turno + mas);
    }

    // Printing follows the commit: its failure is reported and the day stays closed.
    void errorDeImpresionTrasElCommit()
    {
        Dia(*m_db, kDia);
        gImprimirAnulacionesCierre = true;
        CierreDiario::servicios().anulaciones = [](const QString&) {
            throw vb::Error(482, QStringLiteral("Error de impresora"));
        };
        Interfaz i;
        QVERIFY(Cerrar(false, i));
        QCOMPARE(i.avisos.size(), 1);
        QVERIFY(i.avisos[0].contains(QStringLiteral("Error de impresora")));
        QCOMPARE(Filas(QStringLiteral("COMANDAS")), 1);
        QVERIFY(Filas(QStringLiteral("CONGEN")) > 0);
    }
};

TEBRIN_TEST(TestCierreDiario)
#include "tst_CierreDiario.moc"
