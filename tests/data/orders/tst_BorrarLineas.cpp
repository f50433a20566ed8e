// Order lines leave with their side items, whichever way they are deleted: removed with
// a log row, reverted, or cleared by the day's reset; the side items of the other lines
// stay, and a delete that fails leaves both tables as they were.

#include <QtTest>

#include "ErrorOf.h"
#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/audit/DAO_Correcciones.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "data/orders/DAO_Comandas.h"

namespace {

// Two open lines with side items of their own: two for the first, one for the second.
struct DosLineas {
    qint32 primera = 0;
    qint32 segunda = 0;

    DosLineas()
    {
        primera = InsertarLinea(LineaFixture());
        LineaFixture otra;
        otra.codigo = QStringLiteral("102");
        otra.nombre = QStringLiteral("Pollo");
        segunda = InsertarLinea(otra);
        for (const qint32 linea : {primera, primera, segunda})
            Conexion().Ejecutar(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, "
                                               "ACOMPANAMIENTO, CODINSUMO, CANTIDAD, COSTO) VALUES (?, 'SOPA', 101, "
                                               "'PAPAS', 501, 1, 600)"),
                                {linea});
    }
};

qint64 SusAcompanamientos(qint32 linea)
{
    return Cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS WHERE IDCOMANDA = ?"), {linea});
}

// Side items whose order line is gone.
qint64 Huerfanos()
{
    return Cuenta(QStringLiteral("SELECT COUNT(*) FROM ACOMPANAMIENTOS AS A WHERE NOT EXISTS (SELECT 1 FROM "
                                 "COMANDAS AS C WHERE C.IdComanda = A.IDCOMANDA)"));
}

enum class Forma { Eliminar, Revertir, Reiniciar };

void Borrar(Forma forma, qint32 linea)
{
    switch (forma) {
        case Forma::Eliminar:
            DAO_Correcciones().EliminacionComanda(linea, QStringLiteral("se equivocó"));
            break;
        case Forma::Revertir:
            QVERIFY(DAO_Correcciones().ReversionComanda(linea));
            break;
        case Forma::Reiniciar:
            DAO_Comandas().InicializarTabla();
            break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Forma)

class TestBorrarLineas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DAO_Acompanamientos::RegistrarServicios(); }

    void losAcompanamientosSeVanConSuLinea_data()
    {
        QTest::addColumn<Forma>("forma");
        QTest::addColumn<bool>("quedaLaSegunda");
        QTest::newRow("eliminada") << Forma::Eliminar << true;
        QTest::newRow("revertida") << Forma::Revertir << true;
        QTest::newRow("reinicio del dia") << Forma::Reiniciar << false;
    }
    void losAcompanamientosSeVanConSuLinea()
    {
        QFETCH(Forma, forma);
        QFETCH(bool, quedaLaSegunda);
        TestDb db;
        EntornoPedidos entorno;
        const DosLineas lineas;

        Borrar(forma, lineas.primera);

        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdComanda = ?"), {lineas.primera}), 0);
        QCOMPARE(SusAcompanamientos(lineas.primera), 0);
        QCOMPARE(SusAcompanamientos(lineas.segunda), quedaLaSegunda ? 1 : 0);
        QCOMPARE(Huerfanos(), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto = 'Registro de Control'")),
                 1);
    }

    // The line's delete fails after its side items went: both stay.
    void unBorradoFallidoNoDejaNadaAMedias_data()
    {
        QTest::addColumn<Forma>("forma");
        QTest::newRow("eliminada") << Forma::Eliminar;
        QTest::newRow("reinicio del dia") << Forma::Reiniciar;
    }
    void unBorradoFallidoNoDejaNadaAMedias()
    {
        QFETCH(Forma, forma);
        TestDb db;
        EntornoPedidos entorno;
        const DosLineas lineas;
        db.exec(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON COMANDAS BEGIN SELECT RAISE(ABORT, 'disco'); END"));

        QVERIFY(errorOf([&] { Borrar(forma, lineas.primera); }) != 0);

        QCOMPARE(SusAcompanamientos(lineas.primera), 2);
        QCOMPARE(SusAcompanamientos(lineas.segunda), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS")), 3);
    }
};

TEBRIN_TEST(TestBorrarLineas)
#include "tst_BorrarLineas.moc"
