// Cost figures, cost snapshots and unit conversions: the purchase average, the close's
// cost renewal, the cost at a date, the dated snapshots and the unit register.

#include <QtTest>

#include "MensajesPrueba.h"

#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/FuentesListas.h"
#include "foundation/ServiciosCarga.h"
#include "data/inventory/DAO_Rzs.h"
#include "data/catalogue/DAO_Productos.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Conversion.h"
#include "data/inventory/DAO_Costos.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_Prociones.h"
#include "data/ledger/Dao_ConGen.h"

namespace {

struct Dia {
    Dia(TestDb& db, const QDate& dia)
    {
        gFechaTrabajo = dia;
        gFechaTrabajoTexto = dia.toString(QStringLiteral("dd/MM/yyyy"));
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"), {dia});
    }
    ~Dia()
    {
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        ServiciosCarga::cargarProductosVenta = nullptr;
        FuentesListas::listaNegocio = nullptr;
        FuentesListas::categorias = nullptr;
        DAO_Comunicaciones::fuentes() = {};
        DAO_Rzs::explosionReceta = nullptr;
        DAO_Inventar::insumosReceta = nullptr;
        ServiciosCarga::registrarConversion = nullptr;
        DAO_Prociones::costoCompras = nullptr;
    }
};

void compraLedger(TestDb& db, const QString& nombre, const QDate& fecha, double cantidad, double valor, double imp)
{
    db.exec(QStringLiteral("INSERT INTO CONGEN (NombreProducto, cantidad, Valor, ImpVr, fecha, concepto) "
                           "VALUES (?, ?, ?, ?, ?, 'Compras y Gastos')"),
            {nombre, cantidad, valor, imp, fecha});
}

double costo(const QString& codigo)
{
    return Uno(QStringLiteral("SELECT Costo FROM INSUMOS WHERE Codigo = ?"), {codigo}).toDouble();
}

}  // namespace

class TestCostosInventario : public QObject {
    Q_OBJECT

private slots:
    // The average purchase cost without tax: the four newest, or strictly between dates;
    // a line without quantity is neither summed nor counted.
    void costoPromedioCompras()
    {
        TestDb db;
        Dia dia(db, QDate(2026, 3, 14));
        DAO_Inventar dao;
        for (int d = 1; d <= 6; ++d)
            compraLedger(db, QStringLiteral("ARROZ"), QDate(2026, 3, d), 10, 100 * d + 10, 10);  // unit 10 * d
        QCOMPARE(dao.getCostoPromedioCompras(QStringLiteral("ARROZ"), QString(), QString()), (30 + 40 + 50 + 60) / 4.0);
        QCOMPARE(dao.getCostoPromedioCompras(QStringLiteral("ARROZ"), QStringLiteral("01/03/2026"),
                                             QStringLiteral("04/03/2026")),
                 25.0);
        compraLedger(db, QStringLiteral("ARROZ"), QDate(2026, 3, 7), 0, 500, 0);
        QCOMPARE(dao.getCostoPromedioCompras(QStringLiteral("ARROZ"), QString(), QString()), (40 + 50 + 60) / 3.0);
        QCOMPARE(dao.getCostoPromedioCompras(QString(), QString(), QString()), 0.0);
        QCOMPARE(dao.getCostoPromedioCompras(QStringLiteral("ARROZ"), QStringLiteral("ayer"), QStringLiteral("hoy")), 0.0);
    }

    // The final close's cost renewal: the day's last purchase (a unit cost) where the close
    // has put it, else the current cost; recipe products end with their recipe's value.
    void actualizaCostos()
    {
        TestDb db;
        const QDate dia(2026, 3, 14);
        Dia d(db, dia);
        DAO_Productos::RegistrarFuentesListas();
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("CARNE"), 1, 20);
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("SAL"), 1, 3);
        fixtura::insumo(db, QStringLiteral("21010001"), QStringLiteral("PLATO"), 1, 999, 0);
        fixtura::linea(db, QStringLiteral("21010001"), QStringLiteral("11010001"), 100);
        fixtura::linea(db, QStringLiteral("21010001"), QStringLiteral("11010002"), 2);
        db.exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Cantidad, Fecha, Costo) VALUES "
                               "('11010001', 'CARNE', 'Compra', 10, ?, 30), ('11010001', 'CARNE', 'Compra', 5, ?, 26), "
                               "('11010002', 'SAL', 'Compra', 5, ?, 8)"),
                {dia, dia, dia.addDays(-9)});
        // The close has already moved the control row to the next day.
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"),
                {dia.addDays(1)});
        DAO_Inventar().ActualizaCostos();
        QCOMPARE(costo(QStringLiteral("11010001")), 26.0);
        QCOMPARE(costo(QStringLiteral("11010002")), 3.0);  // an old purchase is no news
        QCOMPARE(costo(QStringLiteral("21010001")), 100 * 26.0 + 2 * 3.0);

        // The average of the purchases weighs each unit cost by its quantity.
        QCOMPARE(Uno(QStringLiteral("SELECT ipromedio FROM CONSULTACOSTOS WHERE Codigo = '11010001'")).toDouble(),
                 (10 * 30 + 5 * 26) / 15.0);
        QCOMPARE(Uno(QStringLiteral("SELECT \"costo porcion\" / (cantidad * pesounidad) FROM Porciones "
                                    "WHERE nombre = 'SAL'"))
                     .toDouble(),
                 8.0);
        const TipoInsumo costos = DAO_Inventar().getCostosInsumo(11010001);
        QCOMPARE(costos.Codigo, QStringLiteral("11010001"));
        QCOMPARE(costos.Costo, 26.0);
        QCOMPARE(DAO_Inventar().getCostosInsumo(999).Costo, 0.0);
    }

    // The cost at a date: the newest purchase on or before it.
    void costoFecha()
    {
        TestDb db;
        Dia d(db, QDate(2026, 3, 14));
        db.exec(QStringLiteral("INSERT INTO movinv (Codigo, Concepto, Cantidad, Fecha, Costo) VALUES "
                               "('11010001', 'Compra', 1, '2026-03-02', 12), ('11010001', 'Compra', 1, '2026-03-08', 15), "
                               "('11010001', 'Producto Vendido', -1, '2026-03-09', 99)"));
        DAO_Inventar dao;
        QCOMPARE(dao.getCostoFecha(QStringLiteral("11010001"), QStringLiteral("01/03/2026")), 0.0);
        QCOMPARE(dao.getCostoFecha(QStringLiteral("11010001"), QStringLiteral("08/03/2026")), 15.0);
        QCOMPARE(dao.getCostoFecha(QStringLiteral("11010001"), QStringLiteral("31/03/2026")), 15.0);
        QCOMPARE(dao.getCostoFecha(QStringLiteral("1' OR 1=1"), QStringLiteral("31/03/2026")), 0.0);
        QCOMPARE(dao.getCostoFecha(QStringLiteral("11010001"), QStringLiteral("marzo")), 0.0);
    }

    // The portion cost of a supply: its newest purchase in the stock history, else the
    // newest one of the purchase ledger over the base units of its expense item; names
    // are bound, a zero divisor gives 0, an error is reported and gives 0.
    void costoPorcion()
    {
        TestDb db;
        Dia d(db, QDate(2026, 3, 14));
        Dao_ConGen::RegistrarServicios();
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("ARROZ"));
        db.exec(QStringLiteral("INSERT INTO movinv (Codigo, Concepto, Cantidad, Fecha, Costo) VALUES "
                               "('11010001', 'Compra', 4, '2026-03-02', 12), ('11010001', 'Compra', 2, '2026-03-08', 15), "
                               "('11010001', 'Producto Vendido', -1, '2026-03-09', 99)"));
        // Ledger only: 3 units of 1000 grams at 10.000, after an older 20.000 one.
        db.exec(QStringLiteral("INSERT INTO INVENTAR (Codigo, Nombre, CantidadMedida) VALUES "
                               "('1', 'HARINA', 1000), ('2', 'SAL', 0), ('3', 'O''HIGGINS', 1)"));
        compraLedger(db, QStringLiteral("HARINA"), QDate(2026, 3, 10), 3, 10000, 0);
        compraLedger(db, QStringLiteral("HARINA"), QDate(2026, 3, 1), 1, 20000, 0);
        compraLedger(db, QStringLiteral("SAL"), QDate(2026, 3, 1), 2, 500, 0);
        compraLedger(db, QStringLiteral("O'HIGGINS"), QDate(2026, 3, 1), 2, 500, 0);
        DAO_Prociones dao;
        QCOMPARE(dao.CostoInsumo(QStringLiteral("ARROZ")), 15.0);
        QCOMPARE(dao.CostoInsumo(QStringLiteral("HARINA")), 10000.0 / 3000);
        QCOMPARE(dao.CostoInsumo(QStringLiteral("SAL")), 0.0);
        QCOMPARE(dao.CostoInsumo(QStringLiteral("O'HIGGINS")), 250.0);
        QCOMPARE(dao.CostoInsumo(QStringLiteral("PAPA")), 0.0);
        QCOMPARE(dao.CostoInsumo(QStringLiteral("' OR 1=1 --")), 0.0);
        // Without the ledger's slot nothing is read there.
        DAO_Prociones::costoCompras = nullptr;
        QCOMPARE(dao.CostoInsumo(QStringLiteral("HARINA")), 0.0);

        // Errors: reported under each member's own title, 0 answered.
        Dao_ConGen::RegistrarServicios();
        QStringList titulos;
        const auto previo = Utilidades::EstablecerManejadorMensaje(
            [&](const QString&, int, const QString& titulo) { titulos << titulo; });
        db.exec(QStringLiteral("DROP TABLE INVENTAR"));
        QCOMPARE(dao.CostoInsumo(QStringLiteral("HARINA")), 0.0);
        db.exec(QStringLiteral("DROP VIEW Porciones"));
        QCOMPARE(dao.CostoInsumo(QStringLiteral("ARROZ")), 0.0);
        Utilidades::EstablecerManejadorMensaje(previo);
        QCOMPARE(titulos, (QStringList{"Error ConGen Total Costo Insumo", "Error Porciones costo Insumos"}));
    }

    // Snapshots: 90 days kept, one row per named item for the business date, single ones
    // queued for the server.
    void instantaneas()
    {
        TestDb db;
        Dia d(db, QDate(2024, 5, 15));
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("ARROZ"), 1, 7);
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral(""), 1, 7);
        db.exec(QStringLiteral("INSERT INTO COSTOS (Fecha, Codigo, Nombre) VALUES ('2024-02-15', '1', 'A'), "
                               "('2024-02-16', '1', 'A')"));
        DAO_Costos dao;
        dao.setAllCosto();
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COSTOS WHERE Fecha = '2024-02-15'")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COSTOS WHERE Fecha = '2024-02-16'")), 1);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COSTOS WHERE Fecha = '2024-05-15'")), 1);
        QCOMPARE(Uno(QStringLiteral("SELECT CostoUEPS FROM COSTOS WHERE Fecha = '2024-05-15'")).toDouble(), 7.0);
        QCOMPARE(dao.getAll().size(), 2);  // the item without a name too

        clsCosto c;
        c.set_Codigo(QStringLiteral("11010001"));
        c.set_Nombre(QStringLiteral("ARROZ"));
        c.set_CostoP(5);
        dao.setCosto(c);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 17 AND Funcion = 'A'")), 1);
        QCOMPARE(Uno(QStringLiteral("SELECT Campo2 FROM COMUNICACIONES WHERE Tabla = 17")).toString().left(10),
                 QStringLiteral("2024-05-15"));
    }

    // Units: the size of a unit in its fundamental measure, conversions between two
    // units, and the settings' unit register writing the conversion.
    void unidades()
    {
        TestDb db;
        Dia d(db, QDate(2026, 3, 14));
        DAO_Conversion::RegistrarServiciosCarga();
        QVERIFY(DAO_XX0100().registrar_unidad(QStringLiteral("libra"), 500, QStringLiteral("gramos")));
        DAO_Conversion conv;
        conv.registrar_conversion(QStringLiteral("LIBRA"), 16, QStringLiteral("ONZAS"));
        conv.registrar_conversion(QStringLiteral("LITRO"), 1000, QStringLiteral("CC"));
        conv.registrar_conversion(QStringLiteral("VASO"), 0, QStringLiteral("CC"));
        db.exec(QStringLiteral("UPDATE CONVERSION SET Cantidad = NULL WHERE Unidad = 'VASO'"));

        DAO_Inventar dao;
        QString unidad = QStringLiteral("libra");
        QCOMPARE(dao.unidad_fundamental(unidad), 500.0);
        QCOMPARE(unidad, QStringLiteral("LIBRA"));
        // Remembered: a new row is not seen until another unit was looked up.
        conv.registrar_conversion(QStringLiteral("LIBRA"), 454, QStringLiteral("GR"));
        conv.registrar_conversion(QStringLiteral("LIBRA"), 600, QStringLiteral("GR"));
        QCOMPARE(dao.unidad_fundamental(unidad), 500.0);
        QString otra = QStringLiteral("nada");
        QCOMPARE(dao.unidad_fundamental(otra), 1.0);
        QCOMPARE(dao.unidad_fundamental(unidad), 600.0);
        QString vaso = QStringLiteral("vaso");
        QCOMPARE(dao.unidad_fundamental(vaso), 0.0);

        QCOMPARE(conv.conversion(QStringLiteral("LITRO"), QStringLiteral("CC"), 1.5), 1500.0);
        QCOMPARE(conv.conversion(QStringLiteral("LITRO"), QStringLiteral("GRAMOS"), 1.5), 1.0);
        QCOMPARE(conv.Fundamental(QStringLiteral("LIBRA")), QStringLiteral("GRAMOS"));
        QCOMPARE(conv.Fundamental(QStringLiteral("LITRO")), QStringLiteral("CC"));
        QCOMPARE(conv.Fundamental(QStringLiteral("TAZA")), QStringLiteral("UNIDAD"));
        QCOMPARE(conv.ListaMedidaInsumosReceta().size(), 3);
    }
};

TEBRIN_TEST(TestCostosInventario)
#include "tst_CostosInventario.moc"
