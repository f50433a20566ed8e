// The product editor's save of a new item (sold, prepared, two groups, two presentations)
// and a 200-row price-list import, each killed at many points: afterwards the database
// holds the write whole (audit and outbox rows included) or nothing of it.

#include <QtTest>

#include "Choque.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/catalogue/EdicionProducto.h"
#include "foundation/Variables.h"
#include "platform/ado/Recordset.h"

namespace {

// Defines two writes as named jobs, itemNuevo and importacion, and has the crash fixture kill each
// of them at chosen statements and at random moments. Probar fills the database the jobs rely on
// and hands the job name to Choque::Fotos together with Foto, which turns the database into
// comparable text. The globals set here are needed by both jobs, and Probar does not set them, so
// each job begins with this call.
void Entorno()
{
    gLongitudPrefijoInv = 4;
    gDigitosCodigoInv = 4;
    gDigitosSubCategoriaInv = 4;
    gRegimen = QStringLiteral("Comun");
    gFechaTrabajo = QDate(2026, 3, 14);
}

// The code must be all digits, since toInt gives 0 for anything else. Recipe lines pass an empty
// tipo and no group; group lines pass "VARIABLE n" and the group's name.
TipoLineaReceta Linea(const QString& codigo, const QString& nombre, double cantidad, const QString& tipo,
                      const QString& grupo = {})
{
    TipoLineaReceta l;
    l.IdInsumo = codigo.toInt();
    l.insumo = nombre;
    l.cantidad = cantidad;
    l.medida = QStringLiteral("Unidad");
    l.tipo = tipo;
    l.NombreGrupo = grupo;
    return l;
}

TEBRIN_TRABAJO_CHOQUE(itemNuevo, [](const QString&) {
    Entorno();
    DatosProductoEditor d;
    // This is the class the new item goes into, created by Probar, not the code of an existing
    // item.
    d.Codigo = QStringLiteral("2101");
    d.Nombre = QStringLiteral("hamburguesa doble");
    d.Vendo = d.Preparo = d.Presentacion = true;
    d.Precio = 24000;
    d.Area = QStringLiteral("COCINA");
    d.Categoria = QStringLiteral("PLATOS");
    d.Impuesto = 1;
    d.Receta = {Linea(QStringLiteral("21010001"), QStringLiteral("CARNE"), 2, QString()),
                Linea(QStringLiteral("21010002"), QStringLiteral("PAN"), 1, QString())};
    d.Grupos = {Linea(QStringLiteral("21010003"), QStringLiteral("PAPA"), 1, QStringLiteral("VARIABLE 1"),
                      QStringLiteral("ACOMPAÑANTE")),
                Linea(QStringLiteral("21010004"), QStringLiteral("GASEOSA"), 1, QStringLiteral("VARIABLE 2"),
                      QStringLiteral("BEBIDA"))};
    d.Presentaciones = {TipoSubInsumo{}, TipoSubInsumo{}};
    d.Presentaciones[0].Nombre = QStringLiteral("COMBO X 2");
    d.Presentaciones[0].cantidad = QStringLiteral("2");
    d.Presentaciones[1].Nombre = QStringLiteral("COMBO X 4");
    d.Presentaciones[1].cantidad = QStringLiteral("4");
    EdicionProducto().Grabar(d);
});

TEBRIN_TRABAJO_CHOQUE(importacion, [](const QString&) {
    Entorno();
    ado::Recordset rs = ado::Recordset::New();
    // Fields are appended in the order of the headers, so the indexes 0 to 4 below mean code,
    // name, price, category and area. The remaining columns stay unset.
    for (const QString& c : EdicionProducto::kCabecerasImportacion)
        rs.AppendField(c, ado::adVarWChar, 255);
    rs.Open();
    // 150 existing products get new prices, 50 new ones are created.
    for (int i = 0; i < 200; ++i) {
        rs.AddNew();
        // Rows 0 to 149 hit the codes 21020000 to 21020149 that Probar stores at price 500. Their
        // new prices start at 1000, so each of them changes. Rows 150 to 199 have codes not yet in
        // the database.
        rs.Fields(0).setValue(QString::number(21020000 + i));
        rs.Fields(1).setValue(QStringLiteral("PRODUCTO %1").arg(i));
        rs.Fields(2).setValue(QString::number(1000 + i));
        rs.Fields(3).setValue(QStringLiteral("PLATOS"));
        rs.Fields(4).setValue(QStringLiteral("COCINA"));
        rs.Update();
    }
    // Adding rows leaves the cursor on the last one; the import gets the recordset standing on its
    // first row.
    rs.MoveFirst();
    EdicionProducto().ImportarListaPrecios(rs);
});

// Equal contents must give equal text, so the queries that list rows are all ordered. The audit
// and the outbox are only counted: an audit row also holds the time of writing, which differs from
// run to run.
QString Foto()
{
    QStringList partes;
    for (const char* sql :
         {"SELECT Codigo || '|' || Nombre || '|' || Costo || '|' || Padre || '|' || cantidad || '|' || EsProducto "
          "FROM INSUMOS ORDER BY Codigo",
          "SELECT CodigoAB || '|' || NombreProducto || '|' || PrecioUnidad FROM PRODUCTOS ORDER BY CodigoAB",
          "SELECT IdProducto || '|' || IdInsumo || '|' || tipo FROM RZS ORDER BY IdProducto, IdInsumo, tipo",
          "SELECT COUNT(*) FROM COMUNICACIONES", "SELECT COUNT(*) FROM CORRECCIONES"}) {
        Recordset rs = Conexion().Consultar(QString::fromLatin1(sql));
        for (; !rs.Eof(); rs.MoveNext())
            partes << rs.Fields(0).toString();
        // Marks the end of each query's rows, so that a row missing from one table cannot be made
        // up for by one more in the next.
        partes << QStringLiteral("--");
    }
    return partes.join(QLatin1Char('\n'));
}

}  // namespace

class TestEdicionChoque : public QObject {
    Q_OBJECT

    // Kills at `puntos` statements spread over the whole write (every one when it has
    // fewer) and at a few random moments.
    void Probar(const QString& trabajo, int puntos)
    {
        TestDb db;
        fixtura::categoria(db, QStringLiteral("2101"), QStringLiteral("PLATOS"));
        fixtura::categoria(db, QStringLiteral("2102"), QStringLiteral("PLATOS"));
        fixtura::insumo(db, QStringLiteral("21010001"), QStringLiteral("CARNE"), 1, 3000);
        fixtura::insumo(db, QStringLiteral("21010002"), QStringLiteral("PAN"), 1, 800);
        fixtura::insumo(db, QStringLiteral("21010003"), QStringLiteral("PAPA"));
        fixtura::insumo(db, QStringLiteral("21010004"), QStringLiteral("GASEOSA"));
        // The count and the first code must agree with the importacion job, or its split into
        // updated and new products changes.
        for (int i = 0; i < 150; ++i) {
            const QString codigo = QString::number(21020000 + i);
            fixtura::insumo(db, codigo, QStringLiteral("PRODUCTO %1").arg(i), 1, 0, 0, QStringLiteral("Unidad"),
                            QStringLiteral("Producto Terminado"));
            fixtura::producto(db, codigo, QStringLiteral("PRODUCTO %1").arg(i), 500);
        }
        Choque::Fotos fotos(trabajo, Foto);
        fotos.Preparar(db);
        const int sentencias = fotos.Sentencias();
        QVERIFY(sentencias > 2);
        // If the job changed nothing that Foto shows, whole and nothing would look the same and
        // the kills would prove nothing.
        QVERIFY(fotos.Despues() != fotos.Antes());

        QList<int> pasos;
        // qMax keeps the step at 1 when there are fewer statements than puntos; a step of 0 would
        // never end the loop. With 200 statements and 60 points the step is 3, giving 1, 4, ...
        // 199, which is 67 kills, so puntos is a rough figure and no upper limit.
        const int paso = qMax(1, sentencias / puntos);
        for (int s = 1; s <= sentencias; s += paso) pasos << s;
        fotos.MatarEn(pasos);
        QVERIFY(fotos.Vistos().contains(0));
        fotos.MatarAlAzar(2, 1000, 300000);
        fotos.Reabrir();  // the fixture closes it
    }

private slots:
    // The text must be the name given to TEBRIN_TRABAJO_CHOQUE above. A smaller second argument
    // means wider gaps between kills and a shorter run.
    void itemNuevo() { Probar(QStringLiteral("itemNuevo"), 60); }
    void importacion() { Probar(QStringLiteral("importacion"), 6); }
};

TEBRIN_TEST(TestEdicionChoque)
#include "tst_EdicionChoque.moc"
