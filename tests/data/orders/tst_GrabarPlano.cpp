// Saving a floor plan: the stored plan replaced whole, inactive tables left out, and a
// plan with an empty or repeated table id refused before anything is written.

#include "FilasComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Mesas.h"
#include "data/orders/PlanoMesas.h"
#include "platform/vb/VB.h"

#include <QtTest>

namespace {

// Zone and position stay at the struct's defaults; a test that needs them sets them on the list
// afterwards.
TipoPosicionMesa Mesa(const QString& id, bool activa = true)
{
    TipoPosicionMesa m;
    m.IdMesa = id;
    m.Activa = activa;
    m.Alto = 900;
    m.Ancho = 1200;
    return m;
}


}  // namespace

// Each test puts a table "8" in a new TestDb before calling PlanoMesas::Grabar. That old row is
// the probe: it must survive a refused plan and be gone after an accepted one.
class TestGrabarPlano : public QObject {
    Q_OBJECT
private slots:
    void rechazados_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("mensaje");
        // A lone space counts as no id. The valid "1" comes first, so writing tables one by one
        // until the bad one would be caught.
        QTest::newRow("empty") << QStringList{"1", " "} << QStringLiteral("Hay una mesa sin número: asígnele uno antes de grabar.");
        // "A1" and "a1 " clash because case and outer spaces don't count. The message quotes the
        // second of the pair, trimmed but in its own case.
        QTest::newRow("repeated") << QStringList{"A1", "2", "a1 "}
                                  << QStringLiteral("El número de mesa a1 está repetido: cada mesa debe tener su propio número.");
    }
    void rechazados()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, mensaje);
        TestDb db;
        InsertarFila(db, QStringLiteral("ZONAS"), {{QStringLiteral("id"), "0"}, {QStringLiteral("Nombre"), "Salon"}});
        InsertarFila(db, QStringLiteral("MESAS"), {{QStringLiteral("idmesa"), "8"}, {QStringLiteral("Zona"), 0}});
        QList<TipoPosicionMesa> mesas;
        for (const QString& id : ids)
            mesas << Mesa(id);
        TipoZona z;
        z.Id = QStringLiteral("0");
        z.Nombre = QStringLiteral("Nueva");
        QString recibido;
        try {
            PlanoMesas::Grabar({z}, mesas);
        } catch (const vb::Error& e) {
            // If Grabar doesn't throw, recibido stays empty and the comparison with mensaje fails.
            recibido = e.Description();
        }
        QCOMPARE(recibido, mensaje);
        // The refused plan reuses zone id "0" under the name "Nueva", so finding both table "8"
        // and "Salon" shows that neither MESAS nor ZONAS was touched.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MESAS WHERE idmesa = '8'")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ZONAS WHERE Nombre = 'Salon'")), 1);
    }

    void reemplazaElPlano()
    {
        TestDb db;
        InsertarFila(db, QStringLiteral("MESAS"), {{QStringLiteral("idmesa"), "8"}, {QStringLiteral("Zona"), 0}});
        TipoZona a;
        a.Id = QStringLiteral("0");
        a.Nombre = QStringLiteral("Salon");
        TipoZona b = a;
        b.Id = QStringLiteral("1");
        b.Nombre = QStringLiteral("Bar");
        // An inactive table may repeat an id: it is not written.
        QList<TipoPosicionMesa> mesas{Mesa(QStringLiteral("00"), false), Mesa(QStringLiteral(" 3 ")), Mesa(QStringLiteral("3"), false)};
        mesas[1].Zona = 1;
        mesas[1].PosicionX = 300;
        mesas[1].PosicionY = 400;
        PlanoMesas::Grabar({a, b}, mesas);
        const QList<TipoPosicionMesa> leidas = DAO_Mesas().getMesas();
        // Of the three tables given only " 3 " is active, and the old "8" has been replaced, which
        // leaves one row.
        QCOMPARE(leidas.size(), 1);
        // The id is stored trimmed: " 3 " comes back as "3".
        QCOMPARE(leidas[0].IdMesa, QStringLiteral("3"));
        QCOMPARE(leidas[0].Zona, qint16(1));
        QCOMPARE(leidas[0].PosicionX, 300.0);
        QCOMPARE(leidas[0].PosicionY, 400.0);
        QCOMPARE(leidas[0].Ancho, 1200.0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ZONAS")), 2);
    }
};

TEBRIN_TEST(TestGrabarPlano)
#include "tst_GrabarPlano.moc"
