// A database made before the inventory tables existed receives them, whole, on the next
// start, keeping its rows.

#include "TestRegistry.h"
#include "foundation/EsquemaBD.h"
#include "platform/ado/Connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads a whole script as UTF-8. A script that cannot be opened ends the process through qFatal,
// since going on would build an incomplete old database and blame the upgrade for it.
QString leer(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no se pudo leer %s", qPrintable(ruta));
    return QString::fromUtf8(f.readAll());
}

}  // namespace

class TestActualizacionEsquema : public QObject {
    Q_OBJECT
private slots:
    void bdAnteriorRecibeLasTablas()
    {
        QTemporaryDir dir;
        // The directory is declared before the connection and so outlives it; its destructor
        // removes the database file.
        const auto abierta = ado::Connection::open(dir.filePath(QStringLiteral("vieja.db")));
        ado::Connection& conn = *abierta;
        // The database as the version before these tables built it.
        for (const QString& carpeta : {QStringLiteral("schema"), QStringLiteral("seed")}) {
            // The scripts come from the Qt resources built into the program. The schema folder
            // goes first because seed rows need their tables.
            const QDir d(QStringLiteral(":/db/") + carpeta);
            // Sorting by name runs the zero-padded scripts in numeric order, and the check on the
            // first three digits stops at 006.
            for (const QString& f : d.entryList({QStringLiteral("00*.sql")}, QDir::Files, QDir::Name))
                if (f.left(3).toInt() <= 6)
                    conn.executeScript(leer(d.filePath(f)));
        }
        // The scripts were run directly, so the version has to be set by hand to tell Preparar()
        // where this database stands.
        conn.execute(QStringLiteral("PRAGMA user_version = 6"));
        conn.execute(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto) VALUES ('21030001', 'SOPA')"));

        QVERIFY(EsquemaBD::Preparar(conn) >= 1);
        // A count query returns one record even for an empty table, so this checks that the table
        // exists, not that it has rows.
        for (const char* tabla : {"INSUMOS", "RZS", "PREPARACIONES", "PUAB", "PRODUCCION", "CONVERSION", "INVENTAR",
                                  "movinvhoy", "movinv", "movinv2", "COMANCYG", "PREFERENCIASX", "CORRECCIONES"})
            QVERIFY2(conn.query(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(tabla)).RecordCount() == 1, tabla);
        QCOMPARE(conn.query(QStringLiteral("SELECT count(*) FROM PRODUCTOS")).Fields(0).Value().toInt(), 1);
        // The control row must arrive exactly once with its table.
        QCOMPARE(conn.query(QStringLiteral("SELECT count(*) FROM COMANCYG WHERE NombreProducto = 'Registro de Control'"))
                     .Fields(0)
                     .Value()
                     .toInt(),
                 1);
        QCOMPARE(EsquemaBD::Preparar(conn), 0);  // nothing applied twice
        conn.close();
    }
};

TEBRIN_TEST(TestActualizacionEsquema)
#include "tst_ActualizacionEsquema.moc"
