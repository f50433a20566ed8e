// The floor plan: zones and tables read back in the order written, the size default, the
// tables with open orders, and a failed zone row reported to the editor.

#include "ErrorOf.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/EsquemaBD.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Mesas.h"
#include "data/orders/DAO_Zonas.h"

#include <QtTest>

// Exercises the stored floor plan through DAO_Zonas and DAO_Mesas, each slot on its own TestDb,
// created before the data objects are used because those take no connection. Rows go in through
// GrabarZonas, setMesa, raw SQL or the demo loader and come back through the list methods, mostly
// compared position by position, so the order of the lists is part of what is checked. A list with
// nothing to show comes back as one blank element, which is why a size of 1 with an empty name or
// id stands for an empty result in these checks.
class TestPlanoMesas : public QObject {
    Q_OBJECT

private slots:
    void zonasYMesasVuelvenEnElOrdenGrabado()
    {
        TestDb db;
        DAO_Zonas zonas;
        DAO_Mesas mesas;
        // Nothing has been written yet, so the single element is the blank one; at(0) on the next
        // lines relies on it being there.
        QCOMPARE(zonas.ListaZonas().size(), 1);
        QCOMPARE(zonas.ListaZonas().at(0).Nombre, QString());
        QCOMPARE(mesas.getMesas().at(0).IdMesa, QString());
        QVERIFY(!mesas.getMesas().at(0).Activa);

        // Names chosen so that neither alphabetical nor id order gives the written one.
        const QStringList nombres{QStringLiteral("TERRAZA"), QStringLiteral("BAR"), QStringLiteral("SALON")};
        // Ids run 2, 1, 0 against the names, so sorting by id would give SALON, BAR, TERRAZA and
        // sorting by name BAR, SALON, TERRAZA.
        for (int i = 0; i < nombres.size(); ++i)
            zonas.GrabarZonas({QString::number(2 - i), {}, false, nombres[i]});
        // After the empty third value come PosicionX 150.5 and PosicionY 300, then width before
        // height; swapping any pair shows up in the checks below.
        mesas.setMesa({QStringLiteral("7"), 2, {}, 150.5, 300, /*ancho*/ 600, /*alto*/ 800, true});
        // The quote in the id must survive the trip through SQL, and the two zero sizes are there
        // to come back as 1000.
        mesas.setMesa({QStringLiteral("O'Hara"), 0, {}, 10, 20, 0, 0, true});
        mesas.setMesa({QStringLiteral("7"), 1, {}, 1, 2, 3, 4, true});

        // Cleared first so that a registration left by earlier code cannot pass for this one; the
        // call through the pointer below needs RegistrarServiciosCarga to have filled it.
        ServiciosCarga::cargarZonas = nullptr;
        DAO_Zonas::RegistrarServiciosCarga();
        const QList<TipoZona> lista = ServiciosCarga::cargarZonas();
        QCOMPARE(lista.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(lista[i].Nombre, nombres[i]);
            QCOMPARE(lista[i].Id, QString::number(2 - i));
            QVERIFY(!lista[i].TieneImagen);
        }

        const QList<TipoPosicionMesa> plano = mesas.getMesas();
        QCOMPARE(plano.size(), 3);  // a repeated table id is kept
        QCOMPARE(plano[0].IdMesa, QStringLiteral("7"));
        QCOMPARE(plano[0].Zona, qint16(2));
        QCOMPARE(plano[0].PosicionX, 150.5);  // top
        QCOMPARE(plano[0].PosicionY, 300.0);  // left
        QCOMPARE(plano[0].Ancho, 600.0);
        QCOMPARE(plano[0].Alto, 800.0);
        QVERIFY(plano[0].Activa);
        QCOMPARE(plano[1].IdMesa, QStringLiteral("O'Hara"));
        QCOMPARE(plano[1].Alto, 1000.0);
        QCOMPARE(plano[1].Ancho, 1000.0);
        QCOMPARE(plano[1].PosicionX, 10.0);
        QCOMPARE(plano[2].Zona, qint16(1));

        // Sizes written by other means: missing, or below one unit.
        db.exec(QStringLiteral("INSERT INTO MESAS (idmesa, Zona, posicionX, posicionY, Alto, ancho) "
                               "VALUES ('9', 0, 5, 5, NULL, 0.4)"));
        // last() finds the row just inserted because it was written after the other three. NULL
        // and 0.4 are both read as the default 1000.
        const TipoPosicionMesa ultima = mesas.getMesas().last();
        QCOMPARE(ultima.Alto, 1000.0);
        QCOMPARE(ultima.Ancho, 1000.0);

        zonas.LimpiarZonas();
        mesas.LipiarMesas();
        QCOMPARE(zonas.ListaZonas().at(0).Nombre, QString());
        QCOMPARE(mesas.getMesas().size(), 1);
    }

    void mesasOcupadasSoloMesasYEspera()
    {
        TestDb db;
        DAO_Mesas mesas;
        auto linea = [&](const QString& mesa, const QString& estado) {
            db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Estado, Concepto, Valor) "
                                   "VALUES (?, 'Cerveza', ?, 'Ventas', 5000)"),
                    {mesa, estado});
        };
        // Only counter and delivery accounts open: nothing for the map.
        linea(QStringLiteral("1003"), QStringLiteral("Pendiente"));
        linea(QStringLiteral("2001"), QStringLiteral("Pendiente"));
        // 1003 is the counter account and 2001 the delivery one; both are left out, so only the
        // blank element remains.
        QCOMPARE(mesas.getMesasOcupadas().size(), 1);
        QCOMPARE(mesas.getMesasOcupadas().at(0).IdMesa, QString());

        // Two pending lines of table 5 must give one entry, and the cancelled line of table 8
        // none.
        linea(QStringLiteral("5"), QStringLiteral("Pendiente"));
        linea(QStringLiteral("5"), QStringLiteral("Pendiente"));
        linea(QStringLiteral("12"), QStringLiteral("Pendiente"));
        linea(QStringLiteral("ESPERA 1"), QStringLiteral("Pendiente"));
        linea(QStringLiteral("8"), QStringLiteral("Cancelado"));
        QStringList ids;
        for (const TipoPosicionMesa& m : mesas.getMesasOcupadas()) {
            ids << m.IdMesa;
            QVERIFY(!m.Activa);
        }
        // Ids sort as text, so "12" comes before "5".
        QCOMPARE(ids, (QStringList{QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("ESPERA 1")}));
    }

    void zonaQueNoSeGrabaSeReporta()
    {
        TestDb db;
        db.exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON ZONAS WHEN NEW.Nombre = 'B' "
                               "BEGIN SELECT RAISE(ABORT, 'sin espacio'); END"));
        DAO_Zonas zonas;
        zonas.GrabarZonas({QStringLiteral("0"), {}, false, QStringLiteral("A")});
        QVERIFY(errorOf([&] { zonas.GrabarZonas({QStringLiteral("1"), {}, false, QStringLiteral("B")}); }) != 0);
        QCOMPARE(zonas.ListaZonas().size(), 1);
    }

    void planoDeLaDemostracion()
    {
        TestDb db;
        EsquemaBD::CargarDemo(Conexion().connection());
        const QList<TipoZona> zonas = DAO_Zonas().ListaZonas();
        QCOMPARE(zonas.size(), 2);
        QCOMPARE(zonas[0].Nombre, QStringLiteral("SALON"));
        QCOMPARE(zonas[1].Nombre, QStringLiteral("TERRAZA"));
        const QList<TipoPosicionMesa> mesas = DAO_Mesas().getMesas();
        QCOMPARE(mesas.size(), 15);
        for (const TipoPosicionMesa& m : mesas) {
            // Inside the 9000 x 7500 design area, in one of the two zones.
            QVERIFY(m.Zona == 0 || m.Zona == 1);
            // PosicionX is measured from the top and so pairs with the height, PosicionY from the
            // left and pairs with the width. A table with PosicionY 8500 may be at most 500 wide.
            QVERIFY(m.PosicionY + m.Ancho <= 9000 && m.PosicionX + m.Alto <= 7500);
        }
        // Every open dining table of the demo day is on the plan.
        QStringList enPlano;
        for (const TipoPosicionMesa& m : mesas)
            enPlano << m.IdMesa;
        // An empty id is let through because it is the blank element given when no table is open.
        for (const TipoPosicionMesa& m : DAO_Mesas().getMesasOcupadas())
            QVERIFY2(m.IdMesa.isEmpty() || enPlano.contains(m.IdMesa), qPrintable(m.IdMesa));
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Descripcion FROM XX0100 WHERE Nombre = 'Servicio'"));
        QCOMPARE(rs.Fields(0).toString(), QStringLiteral("10"));
    }
};

// The Q_OBJECT class lives in a .cpp file, so the moc output has to be included after it.
TEBRIN_TEST(TestPlanoMesas)
#include "tst_PlanoMesas.moc"
