// The product editor's writes (save and delete of a whole item, each all or nothing), the
// price-list import and the catalogue's block marks.

#include "FilaUnida.h"
#include "FixturaCatalogo.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/catalogue/BloqueoCatalogo.h"
#include "data/catalogue/EdicionProducto.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "platform/vb/VB.h"

#include <QtTest>

namespace {

// The description of the vb::Error a call raises, "" when it raises none.
template <typename F>
QString mensajeDe(F&& f)
{
    // Only vb::Error is turned into text. An exception of another type goes on to the caller, so
    // it is not mistaken for an expected message.
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Description();
    }
    return QString();
}

// Leaves tipo and NombreGrupo unset, as a recipe line has them; Grabar stores such lines as FIJO.
// To get a group line, the caller sets both fields afterwards, as gruposYPresentaciones does.
TipoLineaReceta lineaReceta(const QString& codigo, const QString& nombre, double cantidad)
{
    TipoLineaReceta l;
    l.IdInsumo = codigo.toInt();
    l.insumo = nombre;
    l.cantidad = cantidad;
    l.medida = QStringLiteral("Unidad");
    return l;
}

// The item of the usual case: a fried corn cake sold in ENTRADAS and prepared from two
// supplies.
DatosProductoEditor arepa()
{
    DatosProductoEditor d;
    // Here the code is only the class, which init creates. Grabar returns the full code it gave
    // the item, and a test that saves the item again must put that code here.
    d.Codigo = QStringLiteral("2101");
    d.Nombre = QStringLiteral("arepa de choclo");
    d.Vendo = true;
    d.Preparo = true;
    // No unit is chosen. The save accepts this for the item as built here and stores "Unidad".
    d.Medida = EdicionProducto::kSeleccione;
    d.Precio = 6500;
    d.Area = QStringLiteral("COCINA");
    d.Categoria = QStringLiteral("ENTRADAS");
    d.Impuesto = 1;
    // With the costs set in init this recipe costs 20 x 3 + 1 x 450 = 510, the figure the tests
    // below expect.
    d.Receta = {lineaReceta(QStringLiteral("21010005"), QStringLiteral("CEBOLLA"), 20),
                lineaReceta(QStringLiteral("21010006"), QStringLiteral("HUEVO"), 1)};
    return d;
}

// A recordset shaped like a read price-list workbook.
ado::Recordset libro(const QStringList& cabeceras, const QList<QStringList>& filas)
{
    // Values are placed by position, so a row must not be longer than the header list; a shorter
    // one leaves its last fields unset.
    ado::Recordset rs = ado::Recordset::New();
    for (const QString& c : cabeceras)
        rs.AppendField(c, ado::adVarWChar, 255);
    rs.Open();
    for (const QStringList& f : filas) {
        rs.AddNew();
        for (int i = 0; i < f.size(); ++i)
            rs.Fields(i).setValue(f[i]);
        rs.Update();
    }
    // An empty recordset has no first row to go to. Otherwise the cursor, left on the last row
    // added, goes back to the start for the reader.
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    return rs;
}

}  // namespace

// QtTest calls init and cleanup around each test function and each data row, so every case starts
// from the same small database and none depends on the order of the slots. Because init stores
// exactly two supplies, a count of 2 in INSUMOS means in the tests below that nothing was added.
class TestEdicionProducto : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    // The codes used here have eight digits, the four of the class and four of their own: 2101 and
    // 0005 make 21010005. The class and the supplies must be in place before an item is saved, as
    // arepa() refers to them.
    void init()
    {
        db = std::make_unique<TestDb>();
        gLongitudPrefijoInv = 4;
        gDigitosCodigoInv = 4;
        gDigitosSubCategoriaInv = 4;
        gRegimen = QStringLiteral("Comun");
        gFechaTrabajo = QDate(2026, 3, 10);
        fixtura::categoria(*db, QStringLiteral("2101"), QStringLiteral("COCINA CALIENTE"));
        fixtura::insumo(*db, QStringLiteral("21010005"), QStringLiteral("CEBOLLA"), 1, 3);
        fixtura::insumo(*db, QStringLiteral("21010006"), QStringLiteral("HUEVO"), 1, 450);
    }
    // Runs after a failed test too, so the message handler and the globals do not carry over to
    // the next test or to another class of the same program.
    void cleanup()
    {
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        db.reset();
        gLongitudPrefijoInv = 0;
        gDigitosCodigoInv = 0;
        gDigitosSubCategoriaInv = 0;
        gRegimen.clear();
        gFechaTrabajo = QDate();
    }

    // Saves the same item twice: a class code creates it, the code returned by the first save
    // updates it in place.
    void nuevoVendidoYPreparado()
    {
        EdicionProducto e;
        const QString codigo = e.Grabar(arepa());
        QVERIFY(codigo.startsWith(QStringLiteral("2101")));
        // The typed name is stored in capitals, and the cost is the sum of the recipe, not a value
        // given by the caller.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Nombre, medida, Costo, EsProducto FROM INSUMOS WHERE Codigo = ?"),
                           {codigo}),
                 QStringLiteral("AREPA DE CHOCLO|Unidad|510.0|1"));
        QCOMPARE(FilaUnida(QStringLiteral("SELECT NombreProducto, PrecioUnidad, Negocio, Categoria "
                                          "FROM PRODUCTOS WHERE CodigoAB = ?"),
                           {codigo}),
                 QStringLiteral("AREPA DE CHOCLO|6500.0|COCINA|ENTRADAS"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE IdProducto = ? AND tipo = 'FIJO'"), {codigo}), 2);

        // Reopened, the onion removed: the cost follows the recipe saved.
        DatosProductoEditor d = arepa();
        d.Codigo = codigo;
        d.Nombre = QStringLiteral("AREPA DE CHOCLO");
        // Without the onion's 60 only the egg's 450 is left. The single FIJO row afterwards shows
        // that a save replaces the stored recipe lines instead of adding to them.
        d.Receta.removeFirst();
        QCOMPARE(e.Grabar(d), codigo);
        QCOMPARE(Uno(QStringLiteral("SELECT Costo FROM INSUMOS WHERE Codigo = ?"), {codigo}).toDouble(), 450.0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE IdProducto = ? AND tipo = 'FIJO'"), {codigo}), 1);
    }

    // Each row names the field to spoil and the message expected. The messages are compared whole,
    // so a change of wording in EdicionProducto must be made here too.
    void comprobaciones_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("nombre en blanco") << "nombre" << "Debe escribir un nombr de producto";
        QTest::newRow("sin caracteristica")
            << "flags" << "Debe seleccionar una caracteristica para el insumo (Lo compro, Lo vendo , Lo cuento o Lo preparo)";
        QTest::newRow("nombre repetido") << "repetido" << "El nombre del producto ya esta registrado";
        QTest::newRow("sin clase") << "clase" << "Debe seleccionar la categoria del insumo";
        QTest::newRow("area sin elegir") << "area" << "Debe seleccionar el area de preparacion del producto";
        QTest::newRow("categoria sin elegir") << "categoria" << "Debe seleccionar la categoria del producto";
    }
    void comprobaciones()
    {
        QFETCH(QString, campo);
        QFETCH(QString, mensaje);
        // Starts from a valid item and spoils one thing, so the message can come from nothing
        // else.
        DatosProductoEditor d = arepa();
        if (campo == QLatin1String("nombre")) d.Nombre = QStringLiteral("   ");
        if (campo == QLatin1String("flags")) d.Vendo = d.Preparo = false;
        // HUEVO is already stored by init; typed in small letters it still counts as the same
        // name.
        if (campo == QLatin1String("repetido")) d.Nombre = QStringLiteral("huevo");
        if (campo == QLatin1String("clase")) d.Codigo.clear();
        if (campo == QLatin1String("area")) d.Area = EdicionProducto::kSeleccione;
        if (campo == QLatin1String("categoria")) d.Categoria = QString();
        EdicionProducto e;
        QCOMPARE(e.Comprobar(d), mensaje);
        // Comprobar returns the message, while Grabar raises it as an error. The count after it
        // shows that the check comes before any write.
        QCOMPARE(mensajeDe([&] { e.Grabar(d); }), mensaje);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM INSUMOS")), 2);
    }

    // "Lo vendo" alone decides whether a product row exists.
    void loVendoDecideElProducto()
    {
        EdicionProducto e;
        DatosProductoEditor d = arepa();
        // Begins as an item that is only bought. It gets no product row, keeps the unit chosen and
        // is filed under "Materia Prima".
        d.Vendo = false;
        d.Preparo = false;
        d.Compro = true;
        d.Medida = QStringLiteral("Gramos");
        const QString codigo = e.Grabar(d);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE CodigoAB = ?"), {codigo}), 0);
        QCOMPARE(FilaUnida(QStringLiteral("SELECT medida, Categoria FROM INSUMOS WHERE Codigo = ?"), {codigo}),
                 QStringLiteral("Gramos|Materia Prima"));

        d.Codigo = codigo;
        // The flag alone is changed and the code stays the same, so the product row is added to
        // the existing supply.
        d.Vendo = true;
        QCOMPARE(e.Grabar(d), codigo);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE CodigoAB = ?"), {codigo}), 1);
        db->exec(QStringLiteral("INSERT INTO PREFERENCIASX (Categoria, Preferencia) VALUES ('ARVEJA', 'sin sal')"));

        // Taking the flag off again deletes the product row but keeps the supply, with its product
        // mark back at 0.
        d.Vendo = false;
        QCOMPARE(e.Grabar(d), codigo);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE CodigoAB = ?"), {codigo}), 0);
        QCOMPARE(Uno(QStringLiteral("SELECT EsProducto FROM INSUMOS WHERE Codigo = ?"), {codigo}).toInt(), 0);
    }

    // A failure at the last step leaves nothing of the new item, audit and outbox included.
    void fallaAMitadNoDejaNada()
    {
        // Both tables are compared with their counts from before the save, so rows the new
        // database may already hold do not matter.
        const qint64 auditoria = Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES"));
        const qint64 salida = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
        // ABORT undoes only the statement that failed and leaves the transaction open. The supply
        // and product rows written before the recipe therefore disappear only if Grabar rolls the
        // whole save back.
        db->exec(QStringLiteral("CREATE TRIGGER t_falla BEFORE INSERT ON RZS WHEN NEW.tipo = 'FIJO' "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        EdicionProducto e;
        QVERIFY(mensajeDe([&] { e.Grabar(arepa()); }).contains(QStringLiteral("disco lleno")));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM INSUMOS")), 2);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS")), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")), auditoria);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), salida);
    }

    // Groups and presentations with the item: the groups get the item's code and name, a
    // blank presentation row is skipped, and the second write of the supply keeps the
    // cost and the product mark the earlier steps stored.
    void gruposYPresentaciones()
    {
        DatosProductoEditor d = arepa();
        // A group line uses the onion a second time, with spaces after its name, beside the recipe
        // line for it.
        TipoLineaReceta g = lineaReceta(QStringLiteral("21010005"), QStringLiteral("CEBOLLA   "), 1);
        g.tipo = QStringLiteral("VARIABLE 1");
        g.NombreGrupo = QStringLiteral("SALSA");
        d.Grupos = {g};
        d.Presentacion = true;
        // Three rows, of which the middle one has only spaces for a name; two presentations are
        // expected.
        d.Presentaciones = {TipoSubInsumo{}, TipoSubInsumo{}, TipoSubInsumo{}};
        d.Presentaciones[0].Nombre = QStringLiteral("caja x 6");
        d.Presentaciones[0].cantidad = QStringLiteral("6");
        d.Presentaciones[1].Nombre = QStringLiteral("  ");
        d.Presentaciones[2].Nombre = QStringLiteral("caja x 12");
        d.Presentaciones[2].cantidad = QStringLiteral("12");
        EdicionProducto e;
        const QString codigo = e.Grabar(d);
        // The group row takes the item's name as typed, in small letters, unlike the supply's own
        // row, which has it in capitals.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT producto, NombreGrupo, tipo FROM RZS WHERE IdProducto = ? "
                                          "AND tipo LIKE 'VARIABLE%'"),
                           {codigo}),
                 QStringLiteral("arepa de choclo|SALSA|VARIABLE 1"));
        // The cost is still 510, so the optional onion of the group adds nothing to it. An item
        // with presentations is stored as its own parent, which is why the next query leaves out
        // the item's own code.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT Costo, EsProducto, cantidad, Padre FROM INSUMOS WHERE Codigo = ?"),
                           {codigo}),
                 QStringLiteral("510.0|1|1.0|") + codigo);
        QCOMPARE(FilasUnidas(QStringLiteral("SELECT Nombre, cantidad FROM INSUMOS WHERE Padre = ? AND Codigo <> ? "
                                            "ORDER BY Codigo"),
                             {codigo, codigo}),
                 (QStringList{QStringLiteral("CAJA X 6|6.0"), QStringLiteral("CAJA X 12|12.0")}));

        // Saved again without groups: every group of the item goes.
        d.Codigo = codigo;
        // An empty list means that the item has no groups, not that the stored ones are to be
        // kept.
        d.Grupos.clear();
        d.Presentacion = false;
        e.Grabar(d);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE IdProducto = ? AND tipo LIKE 'VARIABLE%'"),
                        {codigo}),
                 0);
    }

    void eliminar()
    {
        EdicionProducto e;
        const QString codigo = e.Grabar(arepa());
        // The preference is tied to the item by its name in the Categoria column, and must go when
        // the item is deleted.
        db->exec(QStringLiteral("INSERT INTO PREFERENCIASX (Categoria, Preferencia) VALUES ('AREPA DE CHOCLO', 'bien "
                                "dorada')"));

        // Named by another product's recipe, or sold today: in use, nothing goes.
        using R = EdicionProducto::ResultadoEliminar;
        // The onion is a line of the arepa's recipe. The results are cast to int so that a failed
        // comparison can print them.
        QCOMPARE(int(e.Eliminar(QStringLiteral("21010005"))), int(R::EnUso));
        db->exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, CodigoAB) VALUES ('4', 'AREPA', ?)"),
                 {codigo});
        QCOMPARE(int(e.Eliminar(codigo)), int(R::EnUso));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM INSUMOS WHERE Codigo = ?"), {codigo}), 1);
        // Removes the sale added above but keeps the control row of the table.
        db->exec(QStringLiteral("DELETE FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'"));

        // 2101 is the code of a class and not of an item, so there is nothing to delete under it.
        QCOMPARE(int(e.Eliminar(QStringLiteral("2101"))), int(R::NoExiste));
        QCOMPARE(int(e.Eliminar(codigo)), int(R::Eliminado));
        // The item's traces are looked for in four tables: its supply row, its product row, its
        // recipe lines and its preferences.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM INSUMOS WHERE Codigo = ?"), {codigo}), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE CodigoAB = ?"), {codigo}), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM RZS WHERE IdProducto = ?"), {codigo}), 0);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PREFERENCIASX")), 0);
        // The supplies of its recipe stay, and now they can go too.
        QCOMPARE(int(e.Eliminar(QStringLiteral("21010005"))), int(R::Eliminado));
    }

    // A point and a comma are both read as the decimal separator, so "2.500" is two and a half and
    // not two thousand five hundred. Text with both, such as "1.500,25", is refused rather than
    // guessed at.
    void leerPrecio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<double>("valor");
        QTest::newRow("punto") << "12.5" << true << 12.5;
        QTest::newRow("coma") << "12,5" << true << 12.5;
        QTest::newRow("miles") << "2.500" << true << 2.5;
        QTest::newRow("vacio") << "" << false << 0.0;
        QTest::newRow("letras") << "abc" << false << 0.0;
        QTest::newRow("dos separadores") << "1.500,25" << false << 0.0;
    }
    void leerPrecio()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        QFETCH(double, valor);
        // Starts at 0 because the refused texts are expected to leave 0 here.
        double v = 0;
        QCOMPARE(EdicionProducto::LeerPrecio(texto, v), numero);
        QCOMPARE(v, valor);
    }

    // Five rows, of which only the first and the fourth are imported: the second has a code that
    // is no whole number, the third repeats a heading, and the last lacks a category.
    void importar()
    {
        fixtura::insumo(*db, QStringLiteral("21010010"), QStringLiteral("CAFE"));
        fixtura::producto(*db, QStringLiteral("21010010"), QStringLiteral("CAFE"), 2000);
        // The sheet leaves this price empty for CAFE, so 1800 must still be there after the
        // import.
        db->exec(QStringLiteral("UPDATE PRODUCTOS SET Precio2 = 1800 WHERE CodigoAB = '21010010'"));
        ado::Recordset rs = libro(EdicionProducto::kCabecerasImportacion,
                                  {{"21010010", "", "2.500", "BEBIDAS", "BAR", "", "", ""},
                                   {"12.5", "RARO", "10", "BEBIDAS", "BAR", "", "", ""},
                                   {"Codigos", "", "", "", "", "", "", ""},
                                   {"21010020", "te verde", "3000", "BEBIDAS", "BAR", "1.500", "x", ""},
                                   {"21010021", "sin categoria", "3000", "", "BAR", "", "", ""}});
        QList<int> avance;
        QCOMPARE(EdicionProducto().ImportarListaPrecios(rs, [&](int n) { avance << n; }), 2);
        // The progress callback is called for the skipped rows as well, so it counts rows read,
        // while the return value counts rows imported.
        QCOMPARE(avance, (QList<int>{1, 2, 3, 4, 5}));
        // The empty name keeps CAFE, and "2.500" becomes 2.5 by the same reading as in leerPrecio.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT NombreProducto, PrecioUnidad, Categoria, Precio2 "
                                          "FROM PRODUCTOS WHERE CodigoAB = '21010010'")),
                 QStringLiteral("CAFE|2.5|BEBIDAS|1800.0"));
        // A new product gets its name in capitals. "1.500" is stored as 1.5, and the price "x",
        // which is no number, as 0.
        QCOMPARE(FilaUnida(QStringLiteral("SELECT NombreProducto, Precio1, Precio2 FROM PRODUCTOS "
                                          "WHERE CodigoAB = '21010020'")),
                 QStringLiteral("TE VERDE|1.5|0.0"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS")), 2);
    }

    void importarTodoONada()
    {
        // A workbook lacking a header changes nothing and names it.
        QStringList sinNegocio = EdicionProducto::kCabecerasImportacion;
        // The rows below have seven values instead of eight to match the shortened header list.
        sinNegocio.removeAll(QStringLiteral("Negocio"));
        ado::Recordset incompleto = libro(sinNegocio, {{"21010020", "TE", "1", "BEBIDAS", "", "", ""}});
        QCOMPARE(EdicionProducto::CabeceraFaltante(incompleto), QStringLiteral("Negocio"));
        QVERIFY(mensajeDe([&] { EdicionProducto().ImportarListaPrecios(incompleto); }).contains(QStringLiteral("\"Negocio\"")));

        // A failing row undoes the rows before it and is named by its sheet row.
        db->exec(QStringLiteral("CREATE TRIGGER t_falla BEFORE INSERT ON PRODUCTOS WHEN NEW.CodigoAB = '21010021' "
                                "BEGIN SELECT RAISE(ABORT, 'sin espacio'); END"));
        // The first row is good and the second hits the trigger. Finding no product afterwards
        // shows that the good row was undone with it.
        ado::Recordset rs = libro(EdicionProducto::kCabecerasImportacion,
                                  {{"21010020", "TE", "1", "BEBIDAS", "BAR", "", "", ""},
                                   {"21010021", "AROMATICA", "1", "BEBIDAS", "BAR", "", "", ""}});
        const QString error = mensajeDe([&] { EdicionProducto().ImportarListaPrecios(rs); });
        // The first data row counts as sheet row 8, so the second one is row 9.
        QVERIFY2(error.contains(QStringLiteral("fila 9")), qPrintable(error));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS")), 0);
        // The undone row leaves no supply behind either; these are the two from init.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM INSUMOS")), 2);
    }

    // Starts with one blocked product and one stored category range, so the test sees both what
    // Guardar adds and what it does to marks already there.
    void bloqueos()
    {
        fixtura::producto(*db, QStringLiteral("21010030"), QStringLiteral("MOJITO"), 15000, 1, QStringLiteral("COCTELES"));
        fixtura::producto(*db, QStringLiteral("21010031"), QStringLiteral("AGUA"), 3000, 1, QStringLiteral("BEBIDAS"));
        db->exec(QStringLiteral("UPDATE PRODUCTOS SET Bloquear = 1 WHERE CodigoAB = '21010031'"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('BLQ VIEJA', '01**02')"));
        BloqueoCatalogo b;
        b.Guardar({{QStringLiteral("MOJITO"), true}},
                  {{QStringLiteral("ENTRADAS"), QStringLiteral("06"), QStringLiteral("11")},
                   {QStringLiteral("D'LA CASA"), QStringLiteral("22"), QStringLiteral("02")}});
        // AGUA is not in the list given and stays blocked, so only the products named are changed.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE Bloquear = 1")), 2);
        // The category ranges are replaced as a whole: BLQ VIEJA is gone. The name with an
        // apostrophe is stored as it is, and its range can be read back by that name.
        QCOMPARE(FilasUnidas(QStringLiteral("SELECT Nombre, Descripcion FROM XX0100 WHERE Nombre LIKE 'BLQ%' "
                                            "ORDER BY Nombre")),
                 (QStringList{QStringLiteral("BLQ D'LA CASA|22**02"), QStringLiteral("BLQ ENTRADAS|06**11")}));
        const BloqueoCatalogo::RangoCategoria casa = b.Rango(QStringLiteral("D'LA CASA"));
        // Joining both ends checks them in one comparison: "22" and "02" give "2202".
        QCOMPARE(casa.Desde + casa.Hasta, QStringLiteral("2202"));

        // This range lacks the "**" between its two ends. It is not split by length; both ends
        // together read as "0000".
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('BLQ POSTRES', '0811')"));
        const BloqueoCatalogo::RangoCategoria postres = b.Rango(QStringLiteral("POSTRES"));
        QCOMPARE(postres.Desde + postres.Hasta, QStringLiteral("0000"));
    }
};

TEBRIN_TEST(TestEdicionProducto)
#include "tst_EdicionProducto.moc"
