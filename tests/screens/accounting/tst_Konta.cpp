// The accounting data: the chart's subtree in text order, the three statements of a month
// over a fixture journal, and the monthly close (which months, which dates, other years
// untouched, one transaction, what is carried into the next year).

#include "FixturaContable.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/accounting/DAO_Konta.h"
#include "foundation/Variables.h"
#include "data/ledger/DAO_CierreCaja.h"

#include <QtTest>
#include <memory>

using namespace fixtura_contable;

class TestCuentasPuc : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        m_db->exec(QStringLiteral("DELETE FROM PUC"));
        for (const char* c : {"52", "510595001", "5", "5110", "51", "510595", "5105"})
            m_db->exec(QStringLiteral("INSERT INTO PUC (Codigo, Nombre) VALUES (?, 'x')"), {QString::fromLatin1(c)});
    }
    void cleanup() { m_db.reset(); }

    void arbolEnOrdenDeTexto_data()
    {
        QTest::addColumn<QString>("prefijo");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("grupo") << "51" << QStringList{"51", "5105", "510595", "510595001", "5110"};
        QTest::newRow("todo") << "" << QStringList{"5", "51", "5105", "510595", "510595001", "5110", "52"};
        // A prefix with pattern characters matches only itself.
        QTest::newRow("comodin") << "5%" << QStringList{};
        QTest::newRow("guion") << "5_" << QStringList{};
    }
    void arbolEnOrdenDeTexto()
    {
        QFETCH(QString, prefijo);
        QFETCH(QStringList, codigos);
        QStringList leidos;
        for (const QStringList& f : Filas(DAO_Konta().CuentasArbolPuc(prefijo))) leidos << f.first();
        QCOMPARE(leidos, codigos);
    }
};

// March 2026: sales 1000 in cash, food cost 300, a purchase on credit 200, the profit 700
// (class 3), an expense of 50 on an account whose sub-account is not in the chart, a row
// on a code that does not start with a digit, and the cash opening balance 500.
class TestEstadosFinancieros : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    QStringList Fila(const QList<QStringList>& filas, const QString& codigo)
    {
        for (const QStringList& f : filas)
            if (f.first() == codigo) return f;
        return {};
    }
    QStringList Codigos(const QList<QStringList>& filas)
    {
        QStringList c;
        for (const QStringList& f : filas) c << f.first();
        return c;
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        const QDate d(2026, 3, 10);
        Linea(*m_db, d, QStringLiteral("110505001"), 1000, 0);
        Linea(*m_db, d, QStringLiteral("414015001"), 0, 1000);
        Linea(*m_db, d, QStringLiteral("613575001"), 300, 0);
        Linea(*m_db, d, QStringLiteral("143010001"), 0, 300);
        Linea(*m_db, d, QStringLiteral("143010001"), 200, 0);
        Linea(*m_db, d, QStringLiteral("220101001"), 0, 200);
        Linea(*m_db, d, QStringLiteral("360501001"), 0, 700);
        Linea(*m_db, d, QStringLiteral("519599001"), 50, 0);
        Linea(*m_db, d, QStringLiteral("111005001"), 0, 50);
        Linea(*m_db, d, QStringLiteral("X99"), 10, 0);
        Apertura(*m_db, QDate(2026, 3, 1), QStringLiteral("110505001"), 500);
        // Outside the month: never counted.
        Linea(*m_db, QDate(2026, 4, 1), QStringLiteral("110505001"), 9999, 0);
        Linea(*m_db, QDate(2026, 2, 28), QStringLiteral("414015001"), 0, 9999);
    }
    void cleanup() { m_db.reset(); }

    void balancePruebaSinClase3()
    {
        const auto filas = Filas(DAO_Konta().BalancePrueba(3, 2026));
        for (const QString& c : Codigos(filas)) QVERIFY2(!c.startsWith(QLatin1Char('3')), qPrintable(c));
        QCOMPARE(Fila(filas, "1"), (QStringList{"1", "ACTIVO", "500", "1200", "350", "1350"}));
        // The TOTAL leaves out the profit's 700 credit and the row of code "X99".
        QCOMPARE(filas.last(), (QStringList{"9", "TOTAL", "0", "1550", "1550", "500"}));
        // An account without its sub-account still counts in class, group and account.
        QCOMPARE(Fila(filas, "5").mid(3), (QStringList{"50", "0", "50"}));
        QCOMPARE(Fila(filas, "51").value(5), QStringLiteral("50"));
        QCOMPARE(Fila(filas, "5195").value(5), QStringLiteral("50"));
        QVERIFY(!Codigos(filas).contains(QStringLiteral("519599")));
        // Text order: every account right after its parent, the total last.
        QStringList ordenados = Codigos(filas);
        ordenados.sort();
        QCOMPARE(Codigos(filas), ordenados);
    }
    void balanceGeneralTotalDePasivoYPatrimonio()
    {
        const auto filas = Filas(DAO_Konta().BalanceGeneral(3, 2026));
        QCOMPARE(Fila(filas, "1").value(2), QStringLiteral("1350"));
        QCOMPARE(Fila(filas, "3").value(2), QStringLiteral("-700"));
        QCOMPARE(Fila(filas, "2").value(2), QStringLiteral("-200"));
        QCOMPARE(filas.last(), (QStringList{"9", "TOTAL", "-900"}));
        for (const QString& c : Codigos(filas)) QVERIFY(c == "9" || c.startsWith('1') || c.startsWith('2') || c.startsWith('3'));
    }
    void estadoResultadosUtilidadNegativa()
    {
        const auto filas = Filas(DAO_Konta().EstadoResultados(3, 2026));
        QCOMPARE(Fila(filas, "4"), (QStringList{"4", "INGRESOS", "-1000", "-1000"}));
        QCOMPARE(filas.last(), (QStringList{"9", "UTILIDAD OPERATIVA", "-650", "-650"}));
    }
    void mesSinFilas_data()
    {
        QTest::addColumn<int>("mes");
        QTest::newRow("mayo") << 5;
        QTest::newRow("mes escrito a mano") << 0;
        QTest::newRow("mes 13") << 13;
    }
    void mesSinFilas()
    {
        QFETCH(int, mes);
        QCOMPARE(Filas(DAO_Konta().BalancePrueba(mes, 2026)), (QList<QStringList>{{"9", "TOTAL", "0", "", "", ""}}));
        QCOMPARE(Filas(DAO_Konta().EstadoResultados(mes, 2026)),
                 (QList<QStringList>{{"9", "UTILIDAD OPERATIVA", "", ""}}));
    }
};

// The year 2026 has lines in January and February, its carried opening row dated
// 1 January and a stale set dated 1 March; 2025 has a March and a December line; 2024 an
// old set.
class TestCierreMensual : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        FijarFechaTrabajo(QDate(2026, 1, 20));
        m_db = std::make_unique<TestDb>();
        Linea(*m_db, QDate(2026, 1, 10), QStringLiteral("110505001"), 100, 0);
        Linea(*m_db, QDate(2026, 1, 10), QStringLiteral("414015001"), 0, 100);
        Linea(*m_db, QDate(2026, 2, 10), QStringLiteral("110505001"), 40, 0);
        Linea(*m_db, QDate(2026, 2, 10), QStringLiteral("414015001"), 0, 40);
        Apertura(*m_db, QDate(2026, 1, 1), QStringLiteral("110505001"), 999);
        Apertura(*m_db, QDate(2026, 3, 1), QStringLiteral("110505001"), 12345);
        Linea(*m_db, QDate(2025, 3, 10), QStringLiteral("110505001"), 20, 0);
        Linea(*m_db, QDate(2025, 12, 15), QStringLiteral("110505001"), 5, 0);
        Apertura(*m_db, QDate(2024, 6, 1), QStringLiteral("110505001"), 7);
    }
    void cleanup() { m_db.reset(); }

    void reconstruyeLosMesesDelAnio_data()
    {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QStringList>("aperturas");
        QTest::addColumn<QList<int>>("avance");
        // January: only the set dated 1 February; the carried 1 January row stays.
        QTest::newRow("enero") << QDate(2026, 1, 20)
                               << QStringList{"2024-06-01 110505001 7", "2026-01-01 110505001 999",
                                              "2026-02-01 110505001 100", "2026-02-01 414015001 -100"}
                               << QList<int>{1};
        // A later date rewrites the closed months; the stale set is replaced.
        QTest::newRow("marzo") << QDate(2026, 3, 5)
                               << QStringList{"2024-06-01 110505001 7",   "2026-01-01 110505001 999",
                                              "2026-02-01 110505001 100", "2026-02-01 414015001 -100",
                                              "2026-03-01 110505001 140", "2026-03-01 414015001 -140",
                                              "2026-04-01 110505001 140", "2026-04-01 414015001 -140"}
                               << QList<int>{1, 2, 3};
    }
    void reconstruyeLosMesesDelAnio()
    {
        QFETCH(QDate, fecha);
        QFETCH(QStringList, aperturas);
        QFETCH(QList<int>, avance);
        FijarFechaTrabajo(fecha);
        QList<int> oidos;
        QCOMPARE(DAO_Konta().CierreMensual([&](int mes) { oidos << mes; }), fecha.month());
        QCOMPARE(Aperturas(), aperturas);
        QCOMPARE(oidos, avance);
        // Running it again gives the same rows.
        DAO_Konta().CierreMensual();
        QCOMPARE(Aperturas(), aperturas);
    }

    // December: twelve sets, the twelfth dated 1 January of the next year (it replaces the
    // row carried there before); the December trial balance counts one opening.
    void diciembreLlevaElSaldoAlPrimeroDeEnero()
    {
        FijarFechaTrabajo(QDate(2025, 12, 20));
        DAO_Konta().CierreMensual();
        const QStringList filas = Aperturas();
        // 1 April to 1 December carry March's 20; the months before have nothing to carry.
        QCOMPARE(filas.filter(QStringLiteral(" 110505001 20")).size(), 9);
        QVERIFY(filas.contains(QStringLiteral("2025-12-01 110505001 20")));
        QVERIFY(filas.contains(QStringLiteral("2026-01-01 110505001 25")));
        QVERIFY(!filas.contains(QStringLiteral("2026-01-01 110505001 999")));
        QVERIFY(filas.contains(QStringLiteral("2024-06-01 110505001 7")));
        QVERIFY(filas.contains(QStringLiteral("2026-03-01 110505001 12345")));  // another year's set
        QCOMPARE(filas.filter(QStringLiteral("2025-12-31")).size(), 0);
        const auto balance = Filas(DAO_Konta().BalancePrueba(12, 2025));
        QCOMPARE(balance.first(), (QStringList{"1", "ACTIVO", "20", "5", "0", "25"}));
    }

    void unaFallaDejaElConjuntoAnterior()
    {
        FijarFechaTrabajo(QDate(2026, 3, 5));
        const QStringList antes = Aperturas();
        const qint64 filas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM KONTA"));
        m_db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON KONTA WHEN NEW.Fecha = '2026-03-01' "
                                  "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        QVERIFY_THROWS_EXCEPTION(std::exception, DAO_Konta().CierreMensual());
        m_db->exec(QStringLiteral("DROP TRIGGER falla"));
        QCOMPARE(Aperturas(), antes);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM KONTA")), filas);
    }
};

// A year of 2026 booked as the daily close books it: each day's lines of classes 1, 4, 5
// and 6 and that day's profit credited to equity (class 3). On a December business date
// the rebuild carries into 1 January 2027 only the balance-sheet classes, which then sum
// to nothing; the sets inside the year keep every account; January 2027 reads its own
// result only.
class TestCierreAnual : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // One day of the journal, then the daily close's profit and rebuild for it.
    void Dia(const QDate& fecha, double venta, double costo, double gasto)
    {
        Linea(*m_db, fecha, QStringLiteral("110505001"), venta, 0);
        Linea(*m_db, fecha, QStringLiteral("414015001"), 0, venta);
        if (costo != 0) {
            Linea(*m_db, fecha, QStringLiteral("613575001"), costo, 0);
            Linea(*m_db, fecha, QStringLiteral("143010001"), 0, costo);
        }
        if (gasto != 0) {
            Linea(*m_db, fecha, QStringLiteral("513505001"), gasto, 0);
            Linea(*m_db, fecha, QStringLiteral("110505001"), 0, gasto);
        }
        FijarFechaTrabajo(fecha);
        DAO_CierreCaja().RegistrarUtilidadEjercicio();
    }
    static QStringList Conjunto(const QString& fecha)
    {
        return Aperturas().filter(QRegularExpression(QLatin1Char('^') + fecha + QLatin1Char(' ')));
    }
    static QStringList Codigos(const QList<QStringList>& filas)
    {
        QStringList c;
        for (const QStringList& f : filas) c << f.first();
        return c;
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(QDate(2026, 3, 10));
        m_db = std::make_unique<TestDb>();
        // Stored by an earlier version with income in it: left as it is.
        Apertura(*m_db, QDate(2026, 1, 1), QStringLiteral("414015001"), -777);
        Dia(QDate(2026, 3, 10), 1000, 300, 50);
        Dia(QDate(2026, 12, 5), 400, 100, 0);
    }
    void cleanup() { m_db.reset(); }

    void soloBalanceAlAnioSiguiente_data()
    {
        QTest::addColumn<bool>("mensual");
        QTest::newRow("cierre mensual") << true;
        QTest::newRow("cierre diario") << false;
    }
    void soloBalanceAlAnioSiguiente()
    {
        QFETCH(bool, mensual);
        FijarFechaTrabajo(QDate(2026, 12, 20));
        const auto cerrar = [mensual] {
            if (mensual)
                DAO_Konta().CierreMensual();
            else
                DAO_CierreCaja().RegistrarUtilidadEjercicio();
        };
        cerrar();

        const QStringList enero = Conjunto(QStringLiteral("2027-01-01"));
        QCOMPARE(enero, (QStringList{"2027-01-01 110505001 1350", "2027-01-01 143010001 -400",
                                     "2027-01-01 360501001 -950"}));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM KONTA WHERE Concepto = 'Saldo al cierre ***' "
                                       "AND Fecha = ? AND substr(Codigo, 1, 1) IN ('4', '5', '6')"),
                        {QDate(2027, 1, 1)}),
                 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT SUM(\"centro de costo\") FROM KONTA "
                                       "WHERE Concepto = 'Saldo al cierre ***' AND Fecha = ?"),
                        {QDate(2027, 1, 1)}),
                 0);

        // Inside the year every account stays, income, expense and cost included.
        const QStringList alCierre{"110505001 950", "143010001 -300", "360501001 -650",
                                   "414015001 -1000", "513505001 50", "613575001 300"};
        for (int mes = 4; mes <= 12; ++mes) {
            const QString fecha = QDate(2026, mes, 1).toString(Qt::ISODate);
            QStringList esperado;
            for (const QString& f : alCierre) esperado << fecha + QLatin1Char(' ') + f;
            QCOMPARE(Conjunto(fecha), esperado);
        }
        QCOMPARE(Conjunto(QStringLiteral("2026-01-01")), (QStringList{"2026-01-01 414015001 -777"}));
        // Before the first day booked only the account of the stored row shows, with nothing.
        QCOMPARE(Conjunto(QStringLiteral("2026-02-01")), (QStringList{"2026-02-01 414015001 0"}));
        QCOMPARE(Conjunto(QStringLiteral("2026-03-01")), (QStringList{"2026-03-01 414015001 0"}));

        // Running the close again gives the same rows.
        const QStringList todas = Aperturas();
        cerrar();
        QCOMPARE(Aperturas(), todas);

        // January 2027: a sale of 200 and its profit.
        Dia(QDate(2027, 1, 15), 200, 0, 0);
        const auto resultados = Filas(DAO_Konta().EstadoResultados(1, 2027));
        QCOMPARE(Codigos(resultados).filter(QRegularExpression(QStringLiteral("^[56]"))), QStringList());
        QCOMPARE(resultados.first(), (QStringList{"4", "INGRESOS", "-200", "-200"}));
        QCOMPARE(resultados.last(), (QStringList{"9", "UTILIDAD OPERATIVA", "-200", "-200"}));
        const auto prueba = Filas(DAO_Konta().BalancePrueba(1, 2027));
        const auto ingresos = std::find_if(prueba.begin(), prueba.end(),
                                           [](const QStringList& f) { return f.first() == QLatin1String("4"); });
        QVERIFY(ingresos != prueba.end());
        QCOMPARE(ingresos->mid(2), (QStringList{"0", "0", "200", "-200"}));
        // Assets equal liabilities and equity: the "TOTAL" row (classes 2 and 3) is the
        // assets' balance with the opposite sign.
        const auto balance = Filas(DAO_Konta().BalanceGeneral(1, 2027));
        QCOMPARE(balance.first(), (QStringList{"1", "ACTIVO", "1150"}));
        QCOMPARE(balance.last(), (QStringList{"9", "TOTAL", "-1150"}));
    }
};

TEBRIN_TEST(TestCuentasPuc)
TEBRIN_TEST(TestEstadosFinancieros)
TEBRIN_TEST(TestCierreMensual)
TEBRIN_TEST(TestCierreAnual)
#include "tst_Konta.moc"
