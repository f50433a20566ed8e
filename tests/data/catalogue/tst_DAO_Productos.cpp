// The catalogue's lists that the screens' drop-down lists show: the preparation areas
// and the categories, read from PRODUCTOS without the placeholder row "*".

#include "TestDb.h"
#include "TestRegistry.h"
#include "data/catalogue/DAO_Productos.h"
#include "foundation/FuentesListas.h"
#include "foundation/UtilidadesListas.h"

#include <QComboBox>
#include <QtTest>

namespace {

// Fills PRODUCTOS row by row through this helper and checks the area and category lists that
// DAO_Productos reads from it, then the combo boxes loaded with them. Each test owns its TestDb,
// so the rows of one never reach the other. The combo boxes take their lists through
// FuentesListas, so the sources are registered before the boxes are loaded and both pointers are
// set back to null at the end.
void producto(TestDb& db, const QString& codigo, const QString& nombre, const QVariant& categoria,
              const QVariant& negocio)
{
    db.exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria, Negocio) VALUES (?, ?, ?, ?)"),
            {codigo, nombre, categoria, negocio});
}

}  // namespace

class TestDAO_Productos : public QObject {
    Q_OBJECT
private slots:
    void emptyCatalogue()
    {
        TestDb db;
        DAO_Productos dao;
        // With no products the lists still hold one entry, an empty string.
        QCOMPARE(dao.lista_negocio(), QStringList{QString()});
        QCOMPARE(dao.getCategorias(QString()), QStringList{QString()});
    }

    void areasAndCategories()
    {
        TestDb db;
        producto(db, "1", "*", "SECRETA", "OCULTO");  // the placeholder is never listed
        producto(db, "2", "PAN", "PANADERIA", "COCINA");
        producto(db, "3", "CERVEZA", "BEBIDAS", "BAR");
        producto(db, "4", "JUGO", "BEBIDAS", "BAR");
        producto(db, "5", "BOLSA", "NN", "COCINA");
        producto(db, "6", "VARIOS", "", QVariant());
        producto(db, "7", "RARO", "*>*", "BAR");
        producto(db, "8", "CAFE", "CALIENTES >CAFE", "BAR");
        DAO_Productos dao;
        // Areas come sorted and once each. One blank is there even without products; the second
        // appears with the null area of row 6.
        QCOMPARE(dao.lista_negocio(), (QStringList{QString(), QString(), "BAR", "COCINA"}));
        // "NN" and the empty category are left out; "*>*" is listed for an empty argument but not
        // for OTROS.
        QCOMPARE(dao.getCategorias(QString()), (QStringList{"*>*", "BEBIDAS", "CALIENTES >CAFE", "PANADERIA"}));
        QCOMPARE(dao.getCategorias(QStringLiteral("OTROS")), (QStringList{"BEBIDAS", "CALIENTES >CAFE", "PANADERIA"}));
        // A group's text is a value, never part of the statement.
        QCOMPARE(dao.getCategorias(QStringLiteral("X' OR '1'='1")), QStringList{QString()});

        DAO_Productos::RegistrarFuentesListas();
        QComboBox negocios;
        Utilidades::CargarNegocios(&negocios);
        // The two blanks of the list end up as one: blank, BAR, COCINA.
        QCOMPARE(negocios.count(), 3);
        QCOMPARE(negocios.itemText(1), QStringLiteral("BAR"));
        QComboBox categorias;
        Utilidades::CargarCategorias(&categorias);
        QCOMPARE(categorias.count(), 4);
        FuentesListas::listaNegocio = nullptr;
        FuentesListas::categorias = nullptr;
    }
};

TEBRIN_TEST(TestDAO_Productos)
#include "tst_DAO_Productos.moc"
