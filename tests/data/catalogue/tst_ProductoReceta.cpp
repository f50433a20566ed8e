// The product lookup every other unit relies on (prices, taxes, base price of the day)
// and the recipe explosion that books stock.

#include "ColumnaNumero.h"
#include "ErrorOf.h"
#include "MensajesPrueba.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/catalogue/DAO_Productos.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"

#include <QtTest>

namespace {

// Scales by 10000 before rounding, so two amounts compare equal when they agree to four decimals:
// 1000 / 3 and 333.3333 both give 3333333. Comparing integers also lets an expected 0 match a tiny
// floating-point remainder.
qint64 centesimas(double v)
{
    return qRound64(v * 10000);
}

}  // namespace

// The lookups read process-wide globals, so the cases depend on init() and cleanup() around them.
// m_mensajes collects what the code under test reports to the user, which lets a case assert both
// that a message came and that none did.
class TestProductoReceta : public QObject {
    Q_OBJECT
    QStringList m_mensajes;

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row starts
    // with default settings and an empty message list.
    void init()
    {
        // With 4 and 4 an eight-digit code such as 21030001 belongs to category 2103, which
        // precioDelDia() checks through CodigoPuab.
        gLongitudPrefijoInv = 4;
        gDigitosCodigoInv = 4;
        m_mensajes.clear();
        // The lambda captures this, so it must not stay installed after the test object is gone;
        // cleanup() replaces it.
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { m_mensajes << texto; });
    }
    // Runs after a failed case too, since a failing QCOMPARE just returns from the test function.
    // The globals outlive this class, and a regime or date left behind would change the prices
    // other tests read.
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        gLongitudPrefijoInv = 0;
        gDigitosCodigoInv = 0;
        gRegimen.clear();
        gModoFuncionamiento = 0;
        gFechaTrabajo = QDate();
    }

    // The first six columns are the input and the last three the expected result. A position in
    // listas is one less than the number of its price column: listas[0] goes to Precio1.
    void precioDelDia_data()
    {
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QVariant>("impx");
        QTest::addColumn<double>("unidad");
        QTest::addColumn<QVariantList>("listas");  // Precio1.. as given
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("impVr");
        QTest::addColumn<QString>("descripcion");
        // The weekday picks the price list, so these dates cannot be moved freely: 10, 13 and 15
        // March 2026 are a Tuesday, a Friday and a Sunday.
        const QDate martes(2026, 3, 10), viernes(2026, 3, 13), domingo(2026, 3, 15);
        // List 3 is the Tuesday list and holds 0 here, so the base falls back on the unit price.
        // The 5400 in list 1 must not be picked up. Tax included in 10800 at 8%: 10800 x 8 / 108 =
        // 800.
        QTest::newRow("comun, martes sin lista 3") << "Comun" << 0 << martes << QVariant(1) << 10800.0
                                                   << QVariantList{5400, 0, 0} << 10800.0 << 800.0 << "Impoconsumo";
        // The base moves to the list price of 4500, but ImpVr still comes from the unit price and
        // stays at 800.
        QTest::newRow("comun, martes con lista 3") << "Comun" << 0 << martes << QVariant(1) << 10800.0
                                                   << QVariantList{0, 0, 4500} << 4500.0 << 800.0 << "Impoconsumo";
        QTest::newRow("comun, viernes lista 6") << "Comun" << 0 << viernes << QVariant(1) << 10800.0
                                                << QVariantList{0, 0, 0, 0, 0, 9000} << 9000.0 << 800.0 << "Impoconsumo";
        // Tax 2 is the 19% one: 11900 x 19 / 119 = 1900. The 100s in lists 8 and 9 would show up
        // in the base if Sunday read either of them.
        QTest::newRow("domingo lee la lista 1") << "Comun" << 0 << domingo << QVariant(2) << 11900.0
                                                << QVariantList{7000, 0, 0, 0, 0, 0, 0, 100, 100} << 7000.0 << 1900.0 << "IVA";
        // A null ImpX behaves as tax 1, hence the same 800 and description as in the rows that set
        // 1.
        QTest::newRow("impuesto sin valor lee el 1") << "Comun" << 0 << martes << QVariant() << 10800.0
                                                     << QVariantList{} << 10800.0 << 800.0 << "Impoconsumo";
        // A tax number with no row behind it brings the base down to 0 as well as the tax, even
        // though the unit price is 10800.
        QTest::newRow("impuesto sin fila") << "Comun" << 0 << martes << QVariant(9) << 10800.0 << QVariantList{}
                                           << 0.0 << 0.0 << "";
        // In mode 4 under this regime list 1 multiplies the unit price and the tax goes on top:
        // 1000 x 3 = 3000, plus 19% (570) makes 3570.
        QTest::newRow("modo 4 comun") << "Comun" << 4 << martes << QVariant(2) << 1000.0 << QVariantList{3} << 3570.0
                                      << 570.0 << "IVA";
        // Under the other regime list 1 divides instead: 1000 / 8 = 125, with no tax and no
        // description.
        QTest::newRow("modo 4 simplificado") << "Simplificado" << 4 << martes << QVariant(1) << 1000.0
                                             << QVariantList{8} << 125.0 << 0.0 << "";
        QTest::newRow("modo 4 simplificado, tercios") << "Simplificado" << 4 << martes << QVariant(1) << 1000.0
                                                      << QVariantList{3} << 333.3333 << 0.0 << "";
        // With no list 1 given there is nothing to divide by, and the unit price stands as the
        // base.
        QTest::newRow("modo 4 simplificado, sin lista 1") << "Simplificado" << 4 << martes << QVariant(1) << 1000.0
                                                          << QVariantList{} << 1000.0 << 0.0 << "";
        // Outside mode 4 this regime ignores the weekday lists: it is Friday and list 6 holds
        // 9000, yet the base stays at 10800.
        QTest::newRow("simplificado") << "Simplificado" << 0 << viernes << QVariant(1) << 10800.0
                                      << QVariantList{0, 0, 0, 0, 0, 9000} << 10800.0 << 0.0 << "";
    }
    void precioDelDia()
    {
        QFETCH(QString, regimen);
        QFETCH(int, modo);
        QFETCH(QDate, fecha);
        QFETCH(QVariant, impx);
        QFETCH(double, unidad);
        QFETCH(QVariantList, listas);
        QFETCH(double, base);
        QFETCH(double, impVr);
        QFETCH(QString, descripcion);
        TestDb db;
        fixtura::categoria(db, QStringLiteral("2103"), QStringLiteral("PLATOS FUERTES"));
        fixtura::producto(db, QStringLiteral("21030001"), QStringLiteral("BANDEJA"), unidad);
        // There is no WHERE clause, so the update reaches the product just created without naming
        // it. A null impx is bound as a null, which the row without a tax value needs.
        db.exec(QStringLiteral("UPDATE PRODUCTOS SET ImpX = ?"), {impx});
        // A column name cannot be a bound parameter, so its number is put into the text while the
        // price itself is bound. Lists beyond those given keep what the fixture wrote.
        for (int i = 0; i < listas.size(); ++i)
            db.exec(QStringLiteral("UPDATE PRODUCTOS SET Precio%1 = ?").arg(i + 1), {listas[i]});
        // The three globals have to be set before the lookup, because getProducto() takes just the
        // code and finds regime, mode and date in them.
        gRegimen = regimen;
        gModoFuncionamiento = modo;
        gFechaTrabajo = fecha;
        const TipoProducto p = DAO_Productos().getProducto(QStringLiteral("21030001"));
        QCOMPARE(p.NombreProducto, QStringLiteral("BANDEJA"));
        QCOMPARE(centesimas(p.PrecioBase), centesimas(base));
        QCOMPARE(centesimas(p.ImpVr), centesimas(impVr));
        QCOMPARE(p.Descripcion, descripcion);
        QCOMPARE(p.CodigoPuab, 2103);
        QCOMPARE(p.NombrePuab, QStringLiteral("PLATOS FUERTES"));
        QVERIFY(m_mensajes.isEmpty());
        // The tax share of each list price, on the list price itself.
        for (int i = 0; i < listas.size(); ++i) {
            const double precio = listas[i].toDouble();
            // Prices include their tax, so the share is rate / (100 + rate): 5400 x 8 / 108 = 400,
            // and 7000 x 19 / 119 = 1117.6471. Mode 4, the simplified regime and an empty
            // description expect 0.
            const double esperado = (regimen == QLatin1String("Comun") && modo != 4 && !descripcion.isEmpty())
                                        ? precio * (descripcion == QLatin1String("IVA") ? 19.0 / 119 : 8.0 / 108)
                                        : 0.0;
            QCOMPARE(centesimas(p.ImpPrecio[i]), centesimas(esperado));
        }
    }

    // Covers a code that does not exist, a barcode that does not exist, and a product that exists
    // with a broken category and price.
    void busquedasSinProducto()
    {
        TestDb db;
        fixtura::producto(db, QStringLiteral("9999"), QStringLiteral("SIN CATEGORIA"), 0);
        db.exec(QStringLiteral("UPDATE PRODUCTOS SET PrecioUnidad = ?, CodigoBarras = '7701234'"),
                {EnColumnaNumero(QStringLiteral("gratis"))});
        gRegimen = QStringLiteral("Simplificado");
        DAO_Productos dao;
        // The quote in the code must reach the database as data; spliced into the SQL text it
        // would end the literal and raise an error instead of finding no row.
        const TipoProducto nada = dao.getProducto(QStringLiteral("12'3"));
        // A miss by code is marked with "0" in CodigoAB and Descripcion, while the barcode miss
        // below leaves CodigoAB empty. Callers have to test for the form that belongs to the
        // method they used.
        QCOMPARE(nada.CodigoAB, QStringLiteral("0"));
        QCOMPARE(nada.Descripcion, QStringLiteral("0"));
        QVERIFY(nada.NombreProducto.isEmpty());
        QVERIFY(nada.TiposGrupo.isEmpty());
        QVERIFY(dao.getCodigoBarras(QStringLiteral("abc")).CodigoAB.isEmpty());

        // A code whose prefix names no category is reported once; the lookup goes on, and a
        // price that is no number reads 0.
        const TipoProducto p = dao.getCodigoBarras(QStringLiteral("7701234"));
        QCOMPARE(p.CodigoAB, QStringLiteral("9999"));
        QCOMPARE(p.PrecioUnidad, 0.0);
        QCOMPARE(p.CodigoPuab, 0);
        // One empty string, not an empty list: the list is empty when the product itself is not
        // found, as checked above for nada.
        QCOMPARE(p.TiposGrupo, QStringList{QString()});
        QCOMPARE(m_mensajes, QStringList{QStringLiteral("Error en la codificacion del producto")});
    }

    // Q: 300 of stocked D and 100 of the intermediate E, whose own recipe is 40 of F.
    void explosion()
    {
        TestDb db;
        fixtura::insumo(db, QStringLiteral("21030001"), QStringLiteral("Q"), 1, 0, 0);
        fixtura::insumo(db, QStringLiteral("11010001"), QStringLiteral("D"), 500, 3);
        fixtura::insumo(db, QStringLiteral("11010002"), QStringLiteral("E"), 200, 0, 0);
        // The null QVariant leaves F without a unit, which is what brings out the "Unidad" default
        // checked below.
        fixtura::insumo(db, QStringLiteral("11010003"), QStringLiteral("F"), 1, 10, 1, QVariant());
        fixtura::linea(db, QStringLiteral("21030001"), QStringLiteral("11010001"), 300);
        fixtura::linea(db, QStringLiteral("21030001"), QStringLiteral("11010002"), 100);
        fixtura::linea(db, QStringLiteral("11010002"), QStringLiteral("11010003"), 40);
        // A second line for D under another label. It must stay out of this call's result: D is
        // expected at 300, not 309, and in one line.
        fixtura::linea(db, QStringLiteral("21030001"), QStringLiteral("11010001"), 9, QStringLiteral("VARIABLE 1"));
        const QList<TipoInsumo> r = DAO_Productos().getInsumosReceta(QStringLiteral("21030001"), false, 0, QString());
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].Codigo, QStringLiteral("11010001"));
        QCOMPARE(r[0].cantidad, 300.0);
        // Quantity used times unit cost, 300 x 3. D's own quantity of 500 plays no part in it.
        QCOMPARE(r[0].Costo, 900.0);
        QCOMPARE(r[0].medida, QStringLiteral("GRAMOS"));
        QCOMPARE(r[1].Codigo, QStringLiteral("11010003"));
        QCOMPARE(r[1].Nombre, QStringLiteral("F"));
        // E yields 200 and the recipe takes 100, so its lines are scaled by 100 / 200: 40 x 0.5 =
        // 20 of F, costing 20 x 10 = 200. E itself does not appear in the result.
        QCOMPARE(r[1].cantidad, 20.0);
        QCOMPARE(r[1].Costo, 200.0);
        QCOMPARE(r[1].medida, QStringLiteral("Unidad"));  // the supply has no unit

        // Without a recipe a supply uses itself, in its own quantity; without a supply, a gap.
        const QList<TipoInsumo> solo = DAO_Productos().getInsumosReceta(QStringLiteral("11010001"), false, 0, QString());
        QCOMPARE(solo.size(), 1);
        QCOMPARE(solo[0].Codigo, QStringLiteral("11010001"));
        QCOMPARE(solo[0].cantidad, 500.0);
        // The cost stays 0 in this fallback, although D has a unit cost of 3.
        QCOMPARE(solo[0].Costo, 0.0);
        const QList<TipoInsumo> nada = DAO_Productos().getInsumosReceta(QStringLiteral("777"), false, 0, QString());
        // The gap is one blank entry, so a caller cannot take a non-empty list as proof that a
        // supply was found.
        QCOMPARE(nada.size(), 1);
        QVERIFY(nada[0].Codigo.isEmpty());
        QCOMPARE(nada[0].cantidad, 0.0);
    }

    // An intermediate exploded into several lines takes consecutive places; one whose child
    // has no recipe is an ordinary line.
    void explosionPosiciones()
    {
        TestDb db;
        // SALSA yields 100 and the recipe below takes 50, so its three lines of 10, 20 and 30 come
        // out as 5, 10 and 15.
        fixtura::insumo(db, QStringLiteral("11010005"), QStringLiteral("SALSA"), 100, 0, 0);
        // HIELO is flagged like an intermediate but gets no recipe lines, so it has to come
        // through as it is: quantity 3, cost 3 x 2 = 6.
        fixtura::insumo(db, QStringLiteral("11010006"), QStringLiteral("HIELO"), 1, 2, 0);
        for (int i = 1; i <= 3; ++i)
            fixtura::insumo(db, QStringLiteral("1101000%1").arg(i), QStringLiteral("X%1").arg(i), 1, 1);
        fixtura::linea(db, QStringLiteral("50"), QStringLiteral("11010005"), 50);
        fixtura::linea(db, QStringLiteral("50"), QStringLiteral("11010006"), 3);
        for (int i = 1; i <= 3; ++i)
            fixtura::linea(db, QStringLiteral("11010005"), QStringLiteral("1101000%1").arg(i), 10 * i);
        const QList<TipoInsumo> r = DAO_Productos().getInsumosReceta(QStringLiteral("50"), true, 0, QString());
        QCOMPARE(r.size(), 4);
        QCOMPARE(r[2].Codigo, QStringLiteral("11010003"));
        QCOMPARE(r[2].cantidad, 15.0);  // 30 x 0.5
        // HIELO is the second line of the recipe but the fourth of the result, because the three
        // lines of SALSA are placed before it. Writing it at its original position would overwrite
        // one of them.
        QCOMPARE(r[3].Codigo, QStringLiteral("11010006"));
        QCOMPARE(r[3].cantidad, 3.0);
        QCOMPARE(r[3].Costo, 6.0);
    }

    // Recipes that refer back to themselves, and a supply that would cause a division by zero.
    void explosionCiclosYCeros()
    {
        TestDb db;
        fixtura::insumo(db, QStringLiteral("60"), QStringLiteral("A"), 1, 0, 0);
        fixtura::insumo(db, QStringLiteral("61"), QStringLiteral("B"), 1, 0, 0);
        fixtura::insumo(db, QStringLiteral("62"), QStringLiteral("C"), 1, 0, 0);
        // A product listing itself one level down: the line books NUM x NUM, no name.
        fixtura::linea(db, QStringLiteral("62"), QStringLiteral("62"), 2);
        const QList<TipoInsumo> propio = DAO_Productos().getInsumosReceta(QStringLiteral("62"), true, 0, QString());
        QCOMPARE(propio.size(), 1);
        QCOMPARE(propio[0].Codigo, QStringLiteral("62"));
        // The line's quantity of 2 is applied twice, 2 x 2 = 4, and the explosion stops there
        // instead of descending again.
        QCOMPARE(propio[0].cantidad, 4.0);
        QVERIFY(propio[0].Nombre.isEmpty());

        // A cycle through two levels stops with an error instead of recursing for ever.
        fixtura::linea(db, QStringLiteral("60"), QStringLiteral("61"), 1);
        fixtura::linea(db, QStringLiteral("61"), QStringLiteral("60"), 1);
        // Without a limit this would end in a stack overflow and take the whole test run down. The
        // cast is there because QCOMPARE wants the same type on both sides.
        QCOMPARE(errorOf([] { DAO_Productos().getInsumosReceta(QStringLiteral("60"), true, 0, QString()); }),
                 int(vb::ErrInvalidCall));

        // A supply whose CANTIDAD is 0 cannot be divided by.
        fixtura::insumo(db, QStringLiteral("63"), QStringLiteral("CERO"), 0, 5);
        fixtura::linea(db, QStringLiteral("64"), QStringLiteral("63"), 10);
        // 11 is the Visual Basic error number for division by zero. The lookup must raise it
        // rather than book an infinite quantity.
        QCOMPARE(errorOf([] { DAO_Productos().getInsumosReceta(QStringLiteral("64"), true, 0, QString()); }), 11);
    }
};

TEBRIN_TEST(TestProductoReceta)
#include "tst_ProductoReceta.moc"
