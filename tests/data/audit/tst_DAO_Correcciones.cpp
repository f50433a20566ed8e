// The audit log's general writer: one row with the time, the business date, value 0 and
// the signed-in user, texts exactly as given.

#include "TestDb.h"
#include "TestRegistry.h"
#include "data/audit/DAO_Correcciones.h"
#include "foundation/Variables.h"
#include "data/session/Sesion.h"

#include <QtTest>

// Calls the audit writer once on a fresh TestDb and reads the single CORRECCIONES row back field
// by field. The business date and the user are no arguments of registrar: they come from the
// globals, so the test sets both before the call and puts them back at its end.
class TestDAO_Correcciones : public QObject {
    Q_OBJECT
private slots:
    void registrarGuardaLaFilaTalCual()
    {
        TestDb db;
        FijarFechaTrabajo(QDate(2026, 3, 14));
        gUsuario.setNombre(QStringLiteral("ANDRES GOMEZ"));
        // The apostrophe and the Ñ are there on purpose: the row matches only if the text is
        // neither cut nor changed on its way through the SQL statement.
        DAO_Correcciones().registrar(QStringLiteral("21030001 - PIÑA O'HARA"), QStringLiteral("Nuevo Producto"),
                                     QStringLiteral("Productos"), 1.5, QStringLiteral("0"), QStringLiteral("7"));
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM CORRECCIONES"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("NombreProducto")).toString(), QStringLiteral("21030001 - PIÑA O'HARA"));
        QCOMPARE(rs.Fields(QStringLiteral("Concepto")).toString(), QStringLiteral("Nuevo Producto"));
        QCOMPARE(rs.Fields(QStringLiteral("Estado")).toString(), QStringLiteral("Productos"));
        QCOMPARE(rs.Fields(QStringLiteral("Cantidad")).toDouble(), 1.5);
        QCOMPARE(rs.Fields(QStringLiteral("Valor")).toDouble(), 0.0);
        QCOMPARE(rs.Fields(QStringLiteral("Fecha")).Value().toDate(), QDate(2026, 3, 14));
        QCOMPARE(rs.Fields(QStringLiteral("Responsable")).toString(), QStringLiteral("ANDRES GOMEZ"));
        QCOMPARE(rs.Fields(QStringLiteral("IdFactura")).toLong(), 0);
        QCOMPARE(rs.Fields(QStringLiteral("IdMesa")).toString(), QStringLiteral("7"));
        // The hour comes from the clock, so only its form can be checked, not its value.
        QVERIFY(QTime::fromString(rs.Fields(QStringLiteral("Hora")).toString(), QStringLiteral("HH:mm:ss")).isValid());
        QVERIFY(rs.Fields(QStringLiteral("HoraCorrec")).IsNull());
        // The globals outlive this test and the same program runs the other registered classes.
        gUsuario = clsUsuario();
        gFechaTrabajo = QDate();
    }
};

TEBRIN_TEST(TestDAO_Correcciones)
#include "tst_DAO_Correcciones.moc"
