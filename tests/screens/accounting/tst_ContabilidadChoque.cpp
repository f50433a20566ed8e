// Writes of the accounting screen killed at any moment: the monthly close leaves the
// year's opening rows as the earlier set or the new one, whole, and every other row as it
// was; a registry save leaves the third party with its outbox row, or neither.

#include "Choque.h"
#include "FixturaContable.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/accounting/DAO_Konta.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"

#include <QtTest>

using namespace fixtura_contable;

namespace {

// The job's name is the text the test hands to the Choque calls, so a rename here has to be made
// there too.
TEBRIN_TRABAJO_CHOQUE(cierreMensual, [](const QString&) { DAO_Konta().CierreMensual(); });

// Document 80999 is the key verificar counts by in registroConSuSalidaONada; change the two
// together.
TEBRIN_TRABAJO_CHOQUE(registroTercero, [](const QString&) {
    TipoRegistroTercero r;
    r.IdDocumento = QStringLiteral("80999");
    r.Nombre = QStringLiteral("TERCERO DEL PANEL");
    r.Sangre = QStringLiteral("Nd");
    r.FIngreso = QDate(2026, 3, 1);
    DAO_Terceros().AgregarRegistroTercero(r);
});

// The BEGIN and COMMIT a job's transaction adds to its count of statements: the server's
// engine reports the COMMIT only.
int Marco()
{
    return TestDb::EnServidor() ? 1 : 2;
}

// The year's opening rows, and a fingerprint of every other row.
QStringList Estado()
{
    QStringList estado = Aperturas();
    // Debits weigh three and credits one, so an amount that moves from one side to the other
    // changes the sum: 100 as a debit adds 300, as a credit 100. A plain sum of both columns would
    // not notice.
    estado << QStringLiteral("otras %1 %2")
                  .arg(Cuenta(QStringLiteral("SELECT COUNT(*) FROM KONTA WHERE Concepto <> 'Saldo al cierre ***'")))
                  .arg(Cuenta(QStringLiteral("SELECT SUM(Debito * 3 + Credito) FROM KONTA")));
    return estado;
}

}  // namespace

class TestContabilidadChoque : public QObject {
    Q_OBJECT
    QString m_original;
    QString m_ruta;

    // Reads the database through a connection opened just for the call. It is closed before
    // returning, so the test holds none while a job runs or is killed, and the result is kept by
    // value because it outlives the connection.
    template <typename F>
    auto EnBase(F&& leer)
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        auto r = leer();
        gConexion->Cerrar();
        gConexion.reset();
        return r;
    }
    // Call it after the fixture rows are inserted: the copy it keeps is the starting state the
    // kills are given.
    void Preparar(TestDb& db)
    {
        m_ruta = db.ruta();
        m_original = Choque::GuardarOriginal(db);
    }

private slots:
    void cierreMensualEnteroONada()
    {
        FijarFechaTrabajo(QDate(2026, 12, 20));
        TestDb db;
        // The debits of 110505001 add up to 100 * (1 + ... + 12) = 7800, the opening balance
        // expected for 1 January 2027.
        for (int mes = 1; mes <= 12; ++mes) {
            Linea(db, QDate(2026, mes, 5), QStringLiteral("110505001"), 100 * mes, 0);
            Linea(db, QDate(2026, mes, 5), QStringLiteral("414015001"), 0, 100 * mes);
        }
        // The close must replace the 88 of 2027 with 7800 and leave the 9 of 2025 alone. The 3
        // that opens 2026 is not added to the 7800.
        Apertura(db, QDate(2026, 1, 1), QStringLiteral("110505001"), 3);
        Apertura(db, QDate(2026, 5, 1), QStringLiteral("110505001"), 77);
        Apertura(db, QDate(2027, 1, 1), QStringLiteral("110505001"), 88);
        Apertura(db, QDate(2025, 7, 1), QStringLiteral("110505001"), 9);
        Preparar(db);
        const QStringList antes = EnBase([] { return Estado(); });

        // Counting runs the job to its end, so the state read after it is the finished close;
        // antes has to be read first.
        const int sentencias = Choque::ContarSentencias(QStringLiteral("cierreMensual"), m_ruta);
        QVERIFY2(sentencias > 11 + Marco(), qPrintable(QString::number(sentencias)));
        const QStringList despues = EnBase([] { return Estado(); });
        QVERIFY(despues != antes);
        QVERIFY(despues.contains(QStringLiteral("2027-01-01 110505001 7800")));
        QVERIFY(despues.contains(QStringLiteral("2025-07-01 110505001 9")));
        // Gives 0 for the earlier state, 1 for the new one and -1 for a mixture. It calls qFail
        // because the QFAIL macro contains a bare return, which a lambda returning int cannot
        // hold.
        const auto revisar = [&] {
            const QStringList estado = EnBase([] { return Estado(); });
            if (estado == antes) return 0;
            if (estado == despues) return 1;
            QTest::qFail(qPrintable(QStringLiteral("half a close: ") + estado.join(QStringLiteral(", "))), __FILE__,
                         __LINE__);
            return -1;
        };
        QSet<int> vistos = Choque::MatarEnPasos(QStringLiteral("cierreMensual"), m_ruta, m_original,
                                                Choque::Pasos(sentencias), revisar);
        vistos += Choque::MatarEnMomentos(QStringLiteral("cierreMensual"), m_ruta, m_original, {5000, 30000}, revisar);
        // At least one kill must have left the earlier state; if each one had landed after the
        // commit, the run would prove nothing about half-done closes.
        QVERIFY(vistos.contains(0));
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
    }

    void registroConSuSalidaONada()
    {
        TestDb db;
        Preparar(db);
        // Gives 0 or 1, the number of third parties, when party and outbox agree, and -1
        // otherwise. One party with no outbox row compares true with false, hence -1; a second
        // party with the same document is also -1.
        auto verificar = [] {
            const qint64 filas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE IdDocumento = '80999'"));
            const qint64 salida = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = ?"),
                                         {int(DAO_Comunicaciones::TablaTerceros)});
            return filas > 1 || (filas == 1) != (salida >= 1) ? -1 : int(filas);
        };
        const int sentencias = Choque::ContarSentencias(QStringLiteral("registroTercero"), m_ruta);
        QVERIFY2(sentencias >= 2 + Marco(), qPrintable(QString::number(sentencias)));
        QCOMPARE(EnBase(verificar), 1);
        const QSet<int> vistos = Choque::MatarEnPasos(
            QStringLiteral("registroTercero"), m_ruta, m_original, Choque::Pasos(sentencias), [&] {
                const int visto = EnBase(verificar);
                // qVerify records the failure without leaving the lambda, so the value is still
                // returned.
                QTest::qVerify(visto >= 0, "visto >= 0", "a third party without its outbox row", __FILE__, __LINE__);
                return visto;
            });
        QVERIFY(vistos.contains(0));
        // As in the close test, the fixture needs an open connection to close at its end.
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
    }
};

TEBRIN_TEST(TestContabilidadChoque)
#include "tst_ContabilidadChoque.moc"
