// Stock balances and the open day's demand: the one balance rule through the views and
// the closing balance, the day's use, purchases and production.

#include <QtTest>

#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/FuentesListas.h"
#include "foundation/ServiciosCarga.h"
#include "data/inventory/DAO_Rzs.h"
#include "data/catalogue/DAO_Productos.h"
#include "foundation/Dialecto.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/inventory/DAO_Produccion.h"
#include "data/session/Sesion.h"

namespace {

const QDate kDia(2026, 3, 14);

struct Dia {
    explicit Dia(TestDb& db)
    {
        FijarFechaTrabajo(kDia);
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("BODEGUERO"));
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"), {kDia});
        DAO_Productos::RegistrarFuentesListas();
    }
    ~Dia()
    {
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        gUsuario = clsUsuario();
        ServiciosCarga::cargarProductosVenta = nullptr;
        FuentesListas::listaNegocio = nullptr;
        FuentesListas::categorias = nullptr;
        DAO_Comunicaciones::fuentes() = {};
        DAO_Rzs::explosionReceta = nullptr;
        DAO_Inventar::insumosReceta = nullptr;
    }
};

void movimiento(TestDb& db, const QString& tabla, const QString& codigo, const QString& concepto, double cantidad,
                const QDate& fecha = kDia, double costo = 0)
{
    db.exec(QStringLiteral("INSERT INTO %1 (Codigo, Nombre, Concepto, Cantidad, Fecha, Costo) VALUES (?, 'X', ?, ?, ?, ?)")
                .arg(tabla),
            {codigo, concepto, cantidad, fecha, costo});
}

// What a partial close does to the stock movements: the open day's rows into the history.
void cierreParcial(TestDb& db)
{
    db.exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Cantidad, Fecha, Costo) "
                           "SELECT Codigo, Nombre, Concepto, SUM(Cantidad), Fecha, SUM(Costo) FROM movinvhoy "
                           "GROUP BY Codigo, Nombre, Concepto, Fecha"));
    db.exec(QStringLiteral("DELETE FROM movinvhoy"));
}

double saldo(const QString& codigo)
{
    return Uno(QStringLiteral("SELECT Saldo FROM SALDOINSUMOS WHERE Codigo = ?"), {codigo}).toDouble();
}

double total(const QString& codigo)
{
    return Uno(QStringLiteral("SELECT TOTAL FROM INSUMOSAGOTADOS WHERE CODIGO = ?"), {codigo}).toDouble();
}

double suma(const QList<TipoInsumo>& lista, const QString& codigo)
{
    double s = 0;
    for (const TipoInsumo& i : lista)
        if (i.Codigo == codigo) s += i.cantidad;
    return s;
}

}  // namespace

class TestSaldosInventario : public QObject {
    Q_OBJECT

private slots:
    // A day with a partial close in the middle: the opening stock stands all day, the
    // stock now follows the movements wherever they are, and the final close stores it.
    void unDiaConCierreParcial_data()
    {
        QTest::addColumn<bool>("contado");
        QTest::addColumn<double>("base");
        QTest::newRow("sin conteo") << false << 40.0;
        QTest::newRow("contado ayer 25") << true << 25.0;
    }
    void unDiaConCierreParcial()
    {
        QFETCH(bool, contado);
        QFETCH(double, base);
        TestDb db;
        Dia dia(db);
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("ARROZ"));
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("SAL"));
        db.exec(QStringLiteral("UPDATE INSUMOS SET CantKal = 40"));
        // A count of two days ago is history: the last close already took it in.
        db.exec(QStringLiteral("UPDATE INSUMOS SET UInvC = 7, UInvF = ? WHERE Codigo = '11010002'"), {kDia.addDays(-2)});
        if (contado)
            db.exec(QStringLiteral("UPDATE INSUMOS SET UInvC = 25, UInvF = ? WHERE Codigo = '11010001'"),
                    {kDia.addDays(-1)});
        // Counts and differences are never movements, wherever they stand.
        movimiento(db, QStringLiteral("movinv"), QStringLiteral("11010001"), QStringLiteral("Faltante"), 3, kDia);
        movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("11010001"), QStringLiteral("Registro Inventario"), 99);

        movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("11010001"), QStringLiteral("Inventario Enviado POS"), -6);
        QCOMPARE(saldo(QStringLiteral("11010001")), base);
        QCOMPARE(total(QStringLiteral("11010001")), base - 6);
        cierreParcial(db);
        movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("11010001"), QStringLiteral("Inventario Recibido POS"), 2);
        QCOMPARE(saldo(QStringLiteral("11010001")), base);
        QCOMPARE(total(QStringLiteral("11010001")), base - 4);
        QCOMPARE(DAO_MovInv().getSaldoInsumoUltimoCierre(QStringLiteral("11010001")), base);

        // The final close stores the balances while the control row still holds the day it
        // closes (the new day begins last).
        DAO_Inventar().setSaldoCierre();
        QCOMPARE(Uno(QStringLiteral("SELECT CantKal FROM INSUMOS WHERE Codigo = '11010001'")).toDouble(), base - 4);
        QCOMPARE(Uno(QStringLiteral("SELECT CantKal FROM INSUMOS WHERE Codigo = '11010002'")).toDouble(), 40.0);
        // The next day opens from the stored balance.
        cierreParcial(db);
        db.exec(QStringLiteral("UPDATE COMANDAS SET Fecha = ? WHERE NombreProducto = 'Registro de Control'"),
                {kDia.addDays(1)});
        QCOMPARE(saldo(QStringLiteral("11010001")), base - 4);
    }

    // The open day's use: order lines, side items and what a partial close moved into the
    // sales history; a product kept out of stock through its recipe. Equal totals of two
    // sources are two uses.
    void consumoHoy()
    {
        TestDb db;
        Dia dia(db);
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("CARNE"));
        fixtura::insumo(db, QStringLiteral("21010001"), QStringLiteral("HAMBURGUESA"), 1, 0, 0);
        fixtura::linea(db, QStringLiteral("21010001"), QStringLiteral("11010001"), 150);
        QVERIFY(DAO_Inventar().getConsumoHoy().first().Codigo.isEmpty());

        db.exec(QStringLiteral("INSERT INTO COMANDAS (NombreProducto, Cantidad, Fecha, Concepto, CodigoAB) VALUES "
                               "('CARNE', -2, ?, 'Ventas', '11010001'), ('HAMBURGUESA', -3, ?, 'Ventas', '21010001')"),
                {kDia, kDia});
        db.exec(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, "
                               "CODINSUMO, CANTIDAD, COSTO) VALUES (1, 'X', 1, 'CARNE', 11010001, 2, 0)"));
        db.exec(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Fecha, Codigo) VALUES "
                               "('Ventas', 'CARNE', 5, ?, '11010001'), ('Ventas', 'CARNE', 9, ?, '11010001')"),
                {kDia, kDia.addDays(-1)});
        const QList<TipoInsumo> uso = DAO_Inventar().getConsumoHoy();
        QCOMPARE(suma(uso, QStringLiteral("11010001")), 2 + 2 + 5 + 3 * 150.0);
        QCOMPARE(suma(uso, QStringLiteral("21010001")), 0.0);
    }

    // The group's balances read in one statement carry, per supply, what the day's lists
    // give for its code: use (products of group 0 through their recipe, apart), purchases
    // and net movements; a supply with nothing shows zeros and its defaults; names order
    // the rows; the group filter, -1 and 0.
    void saldosDiaEnUnaLectura()
    {
        TestDb db;
        Dia dia(db);
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("CARNE"), 1, 2500);
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("ARROZ"), 1, 0, 1, QVariant());
        fixtura::insumo(db, QStringLiteral("11010003"), QStringLiteral("CERVEZA"), 1, 0, 2);
        fixtura::insumo(db, QStringLiteral("21010001"), QStringLiteral("HAMBURGUESA"), 1, 0, 0);
        fixtura::linea(db, QStringLiteral("21010001"), QStringLiteral("11010001"), 150);
        db.exec(QStringLiteral("UPDATE INSUMOS SET UInvF = ?, UInvC = 7, CantKal = 40, Stock = 5, StockMx = 90 "
                               "WHERE Codigo = '11010001'"),
                {kDia.addDays(-1)});
        QList<TipoInsumo> recetas{TipoInsumo{}};
        QVERIFY(DAO_Inventar().getSaldosDia(3, recetas).isEmpty());
        QVERIFY(recetas.isEmpty());

        db.exec(QStringLiteral("INSERT INTO COMANDAS (NombreProducto, Cantidad, Fecha, Concepto, CodigoAB) VALUES "
                               "('CARNE', -2, ?, 'Ventas', '11010001'), ('CARNE', 2, ?, 'Ventas', '11010001'), "
                               "('HAMBURGUESA', -3, ?, 'Ventas', '21010001'), ('CERVEZA', -1, ?, 'Ventas', '11010003')"),
                {kDia, kDia, kDia, kDia});
        db.exec(QStringLiteral("INSERT INTO ACOMPANAMIENTOS (IDCOMANDA, NOMBREPRODUCTO, CODPRODUCTO, ACOMPANAMIENTO, "
                               "CODINSUMO, CANTIDAD, COSTO) VALUES (1, 'X', 1, 'CARNE', 11010001, 2, 0)"));
        db.exec(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Fecha, Codigo) VALUES "
                               "('Ventas', 'CARNE', 5, ?, '11010001'), ('Ventas', 'CARNE', 9, ?, '11010001'), "
                               "('Compras y Gastos', 'CARNE', 4, ?, '11010001')"),
                {kDia, kDia.addDays(-1), kDia});
        db.exec(QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Cantidad, Valor, Fecha, Concepto, CodigoAB) VALUES "
                               "('CARNE', 10, 30000, ?, 'Compras y Gastos', '11010001')"),
                {kDia});
        movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("11010001"), QStringLiteral("Inventario Enviado POS"), -3);
        movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("11010001"), QStringLiteral("Registro Inventario"), 50);
        movimiento(db, QStringLiteral("movinv"), QStringLiteral("11010001"), QStringLiteral("Inventario Recibido POS"), 1.5);
        movimiento(db, QStringLiteral("movinv"), QStringLiteral("11010001"), QStringLiteral("Faltante"), -4);
        movimiento(db, QStringLiteral("movinv"), QStringLiteral("11010001"), QStringLiteral("Compra"), 20, kDia.addDays(-1));

        DAO_Inventar dao;
        const QList<TipoSaldoDia> grupo = dao.getSaldosDia(1, recetas);
        QCOMPARE(grupo.size(), 2);
        QCOMPARE(grupo[0].Nombre, QStringLiteral("ARROZ"));
        QCOMPARE(grupo[0].medida, QStringLiteral("Unidad"));
        QCOMPARE(grupo[0].UInvF, QDate(2001, 1, 1));
        QCOMPARE(grupo[0].venta + grupo[0].compra + grupo[0].movimientos, 0.0);
        const TipoSaldoDia& carne = grupo[1];
        QCOMPARE(carne.Codigo, QStringLiteral("11010001"));
        QCOMPARE(carne.medida, QStringLiteral("GRAMOS"));
        QCOMPARE(carne.UInvF, kDia.addDays(-1));
        QCOMPARE(carne.UInvC, 7.0);
        QCOMPARE(carne.CantKal, 40.0);
        QCOMPARE(carne.Costo, 2500.0);
        QCOMPARE(carne.Stock, 5.0);
        QCOMPARE(carne.StockMx, 90.0);
        QCOMPARE(carne.venta, -(2 + 2 + 2 + 5.0));
        QCOMPARE(carne.compra, 14.0);
        QCOMPARE(carne.movimientos, -1.5);
        QCOMPARE(recetas.size(), 1);
        QCOMPARE(recetas.first().Codigo, QStringLiteral("11010001"));
        QCOMPARE(recetas.first().cantidad, 3 * 150.0);
        // The same figures as the day's lists give for the code.
        const QString codigo = carne.Codigo;
        QCOMPARE(carne.venta - suma(recetas, codigo), -suma(dao.getConsumoHoy(), codigo));
        QCOMPARE(carne.compra, suma(dao.getComprasHoy(), codigo));
        QCOMPARE(carne.movimientos, suma(DAO_MovInv().getConsumoDiaRs(), codigo));

        // Group 0 lists the product, whose own sale is its recipe's; -1 every group.
        const QList<TipoSaldoDia> cero = dao.getSaldosDia(0, recetas);
        QCOMPARE(cero.size(), 1);
        QCOMPARE(cero.first().Nombre, QStringLiteral("HAMBURGUESA"));
        QCOMPARE(cero.first().venta, 0.0);
        QStringList nombres;
        for (const TipoSaldoDia& d : dao.getSaldosDia(-1, recetas)) nombres << d.Nombre;
        QCOMPARE(nombres, (QStringList{QStringLiteral("ARROZ"), QStringLiteral("CARNE"), QStringLiteral("CERVEZA")}));

        // Without recipes known the product's sale uses nothing, as in the day's list.
        DAO_Inventar::insumosReceta = nullptr;
        const QList<TipoSaldoDia> sin = dao.getSaldosDia(1, recetas);
        QVERIFY(recetas.isEmpty());
        QCOMPARE(sin.size(), 2);
        QCOMPARE(sin[1].venta, carne.venta);
    }

    // Purchases of the day come from the till ledger, also after a partial close moved
    // them into the sales history; expenses without a supply code are no stock.
    void comprasHoy()
    {
        TestDb db;
        Dia dia(db);
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("ARROZ"));
        QVERIFY(DAO_Inventar().getComprasHoy().first().Codigo.isEmpty());
        db.exec(QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Cantidad, Valor, Fecha, Concepto, CodigoAB) VALUES "
                               "('ARROZ', 10, 30000, ?, 'Compras y Gastos', '11010001'), "
                               "('TAXI', 1, 9000, ?, 'Compras y Gastos', '0'), "
                               "('ARROZ', 99, 0, ?, 'Traslado Efectivo', '11010001')"),
                {kDia, kDia, kDia});
        db.exec(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Fecha, Codigo) VALUES "
                               "('Compras y Gastos', 'ARROZ', 4, ?, '11010001'), "
                               "('Compras y Gastos', 'ARROZ', 50, ?, '11010001')"),
                {kDia, kDia.addDays(-1)});
        const QList<TipoInsumo> compras = DAO_Inventar().getComprasHoy();
        QCOMPARE(compras.size(), 1);
        QCOMPARE(compras.first().Codigo, QStringLiteral("11010001"));
        QCOMPARE(compras.first().cantidad, 14.0);
    }

    // The open day's net movement per supply, also the rows a partial close moved.
    void consumoDia()
    {
        TestDb db;
        Dia dia(db);
        QVERIFY(DAO_MovInv().getConsumoDiaRs().first().Nombre.isEmpty());
        movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("11010001"), QStringLiteral("Producto Vendido"), -3);
        movimiento(db, QStringLiteral("movinvhoy"), QStringLiteral("11010001"), QStringLiteral("Registro Inventario"), 50);
        movimiento(db, QStringLiteral("movinv"), QStringLiteral("11010001"), QStringLiteral("Producto Vendido"), -3);
        movimiento(db, QStringLiteral("movinv"), QStringLiteral("11010001"), QStringLiteral("Compra"), 20, kDia.addDays(-1));
        const QList<TipoInsumo> dia1 = DAO_MovInv().getConsumoDiaRs();
        QCOMPARE(dia1.size(), 1);
        QCOMPARE(dia1.first().cantidad, -6.0);
    }

    // Open batches: an item that is its own parent counts once; a presentation also
    // counts in its parent; the production's demand skips the item in its own recipe and
    // takes a line of quantity 0 as 1 per unit.
    void produccionAbierta()
    {
        TestDb db;
        Dia dia(db);
        QCOMPARE(DAO_Produccion().getProduccionAbierta().size(), 1);
        QVERIFY(DAO_Produccion().getProduccionAbierta().first().IdProducto.isEmpty());
        QVERIFY(DAO_Inventar().getConsumoProduccion().first().Codigo.isEmpty());

        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("SALSA"), 2, 1000, 1, QStringLiteral("UNIDAD"),
                        QStringLiteral("Producto en Proceso"));
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("TOMATE"));
        fixtura::insumo(db, QStringLiteral("11010003"), QStringLiteral("SAL"));
        fixtura::insumo(db, QStringLiteral("11010004"), QStringLiteral("MEDIA SALSA"), 0.5, 0, 1, QStringLiteral("UNIDAD"),
                        QStringLiteral("Producto en Proceso"), QStringLiteral("11010001"));
        fixtura::linea(db, QStringLiteral("11010001"), QStringLiteral("11010002"), 250);
        fixtura::linea(db, QStringLiteral("11010001"), QStringLiteral("11010003"), 0);
        fixtura::linea(db, QStringLiteral("11010001"), QStringLiteral("11010001"), 1);
        DAO_Inventar dao;
        TipoInsumo salsa = dao.getInsumo(QStringLiteral("11010001"), false);
        QVERIFY(dao.setProduccion(salsa, 3));
        QVERIFY(dao.setProduccion(salsa, -3));  // a negative batch adds its size
        dao.setProduccion(salsa, 5);
        db.exec(QStringLiteral("UPDATE PRODUCCION SET Estado = 'Cerrado' WHERE Cantidad = 5"));

        Recordset lote = Conexion().Consultar(QStringLiteral("SELECT * FROM PRODUCCION ORDER BY rowid"));
        QCOMPARE(lote.Fields(QStringLiteral("Fecha")).Value().toString(), QStringLiteral("2026-03-14"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(lote.Fields(QStringLiteral("Hora")).toString())
                    .hasMatch());
        QCOMPARE(lote.Fields(QStringLiteral("Costo")).toDouble(), 3000.0);
        QCOMPARE(lote.Fields(QStringLiteral("Usuario")).toString(), QStringLiteral("BODEGUERO"));

        QList<TipoProduccion> abierta = DAO_Produccion().getProduccionAbierta();
        QCOMPARE(abierta.size(), 1);
        QCOMPARE(abierta.first().IdProducto, QStringLiteral("11010001"));
        QCOMPARE(abierta.first().Numero, 6.0);

        TipoInsumo media = dao.getInsumo(QStringLiteral("11010004"), false);
        dao.setProduccion(media, 4);
        abierta = DAO_Produccion().getProduccionAbierta();
        QCOMPARE(abierta.size(), 3);
        double padre = 0;
        for (const TipoProduccion& p : abierta)
            if (p.IdProducto == QLatin1String("11010001")) padre += p.Numero;
        QCOMPARE(padre, 6.0 + 2.0);

        const QList<TipoInsumo> demanda = dao.getConsumoProduccion();
        QCOMPARE(suma(demanda, QStringLiteral("11010002")), -(6 + 2) * 250.0);
        QCOMPARE(suma(demanda, QStringLiteral("11010003")), -(6 + 2) * 1.0);
        QCOMPARE(suma(demanda, QStringLiteral("11010001")), 8.0);  // the produced item, never its own ingredient
    }
};

TEBRIN_TEST(TestSaldosInventario)
#include "tst_SaldosInventario.moc"
