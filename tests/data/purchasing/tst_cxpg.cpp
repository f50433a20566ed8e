// The statement of one account in the ledger of third parties.
#include <QtTest>
#include <memory>

#include "TestDb.h"
#include "MensajesPrueba.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/purchasing/DAO_CxPg.h"

// Checks the statement of one account: which pending rows it returns up to a given date, and in
// what order. init fills the ledger by direct inserts, so the query is tested apart from the
// registration code, and collects the messages that are raised. An unreadable date gives an
// invalid recordset and one message, whereas a date with no rows gives a valid, empty recordset.
class TestCxPg : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        m_cajas.clear();
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString& titulo) { m_cajas << titulo + QLatin1Char('|') + texto; });
        // Account 7: two pending rows on 1 and 2 March (entered in reverse), a settled one,
        // and a pending row of another account.
        const QString sql = QStringLiteral(
            "INSERT INTO CXPG (IdEmpleado, Valor, Fecha, Estado, Concepto, Hora, Supervisor) VALUES (?, ?, ?, ?, ?, "
            "'10:00.00', 'ANA')");
        // The later day goes in first. A statement in insertion order would read B, A, so the
        // expected A, B proves that the rows are sorted.
        m_db->exec(sql, {7, -500.0, QDate(2024, 3, 2), QStringLiteral("Pendiente"), QStringLiteral("B")});
        m_db->exec(sql, {7, 1500.0, QDate(2024, 3, 1), QStringLiteral("Pendiente"), QStringLiteral("A")});
        m_db->exec(sql, {7, 90.0, QDate(2024, 3, 1), QStringLiteral("Cancelado"), QStringLiteral("X")});
        m_db->exec(sql, {8, 70.0, QDate(2024, 3, 1), QStringLiteral("Pendiente"), QStringLiteral("Y")});
    }
    void cleanup()
    {
        // Puts back the handler shared by the test program, since the one from init refers to this
        // object and its list.
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        m_db.reset();
    }

    void cuentaTercero_data()
    {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QStringList>("conceptos");
        QTest::newRow("sin fecha: todas las pendientes") << QString() << QStringList{"A", "B"};
        // The limit day is included: the row of 1 March appears and the one of 2 March does not.
        QTest::newRow("hasta el primer dia") << QStringLiteral("01/03/2024") << QStringList{"A"};
        QTest::newRow("forma yyyy/mm/dd") << QStringLiteral("2024/03/02") << QStringList{"A", "B"};
        // 2024 is a leap year, so this is a real date before the first row. It must give an empty
        // list without a message, unlike 30/02/2024 below.
        QTest::newRow("antes de todo") << QStringLiteral("29/02/2024") << QStringList{};
    }
    void cuentaTercero()
    {
        QFETCH(QString, fecha);
        QFETCH(QStringList, conceptos);
        Recordset rs = DAO_CxPg().CuentaTercero(7, fecha);
        // Tells a query that ran from one that was refused; an empty result still passes here.
        QVERIFY(rs);
        QCOMPARE(rs.Fields(0).Name().toLower(), QStringLiteral("idcomanda"));
        QStringList vistos;
        for (; !rs.Eof(); rs.MoveNext()) vistos << rs.Fields(QStringLiteral("concepto")).toString();
        QCOMPARE(vistos, conceptos);
        QVERIFY(m_cajas.isEmpty());
    }

    void fechaInvalidaAvisaYNoDaFilas()
    {
        Recordset rs = DAO_CxPg().CuentaTercero(7, QStringLiteral("30/02/2024"));
        // The recordset itself is invalid, so a caller must test it before reading. It is not just
        // empty.
        QVERIFY(!rs);
        QCOMPARE(m_cajas.size(), 1);
        QVERIFY(m_cajas.first().startsWith(QStringLiteral("Error CxPg Cuenta tercero|")));
    }

private:
    std::unique_ptr<TestDb> m_db;
    QStringList m_cajas;
};

TEBRIN_TEST(TestCxPg)
#include "tst_cxpg.moc"
