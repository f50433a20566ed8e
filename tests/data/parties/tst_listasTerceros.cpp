// Lists of third parties and the statements of the search boxes, run as the boxes run them.
#include <QtTest>
#include <memory>

#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"

namespace {

// Runs the list queries of DAO_Terceros against a small, known set of parties and compares single
// columns, order and row counts. For the search boxes the DAO hands out only the SQL text, which
// the test runs with one bound pattern; the other lists come back as open recordsets or as an
// array. Columna drains a recordset into strings, so a list that is checked twice is queried
// twice. The parties are registered through the DAO before each test, which is why their names are
// expected in capitals.
QStringList Columna(Recordset rs, int columna)
{
    QStringList valores;
    for (; !rs.Eof(); rs.MoveNext())
        valores << rs.Fields(columna).Value().toString();
    return valores;
}

}  // namespace

class TestListasTerceros : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

    void Tercero(const QString& nombre, const QString& documento, const QString& telefono, bool cliente,
                 bool proveedor, bool empleado)
    {
        TipoTercero t;
        t.Nombre = nombre;
        t.IdDocumento = documento;
        t.Telefono1 = telefono;
        t.cliente = cliente;
        t.proveedor = proveedor;
        t.empleado = empleado;
        DAO_Terceros().RegistrarTercero(t);
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        // Parties that PW refers to stay, since its rows point at them; the others go, so that the
        // expected lists hold just the four parties added below.
        m_db->exec(QStringLiteral("DELETE FROM TERCEROS WHERE IDTERCERO NOT IN (SELECT IDTERCERO FROM PW)"));
        Tercero(QStringLiteral("Juan O'Brien"), QStringLiteral("800"), QStringLiteral("3001"), true, false, false);
        // The empty document matters: it is what keeps this supplier out of ListaProveedores in
        // listas.
        Tercero(QStringLiteral("Carnes del Valle"), QString(), QStringLiteral("3002"), false, true, false);
        // Supplier and employee at once, to show which role wins when a list prints a single
        // label.
        Tercero(QStringLiteral("Marta Socia"), QStringLiteral("801"), QStringLiteral("3003"), false, true, true);
        Tercero(QStringLiteral("Beto"), QStringLiteral("802"), QStringLiteral("3004"), false, false, false);
    }
    void cleanup()
    {
        // Reset here and not at the end of listas, because a failed check leaves the test function
        // early and the global would stay on for later tests.
        gCupoCrediticioClientes = false;
        m_db.reset();
    }

    void busquedasConApostrofo()
    {
        DAO_Terceros t;
        // The apostrophe travels inside the bound value, so it needs no doubling. The stored name
        // is in capitals, so the match must ignore case.
        Recordset rs = m_db->conn().Query(t.ListaNombreSql(false, 5), {QStringLiteral("Item::%O'Brien%")});
        QCOMPARE(Columna(rs, 2), QStringList{QStringLiteral("JUAN O'BRIEN")});
        // The pattern wants 800, the document, somewhere after the name, so with true the searched
        // text must hold both.
        rs = m_db->conn().Query(t.ListaNombreSql(true, 5), {QStringLiteral("Item::%Brien%800%")});
        QCOMPARE(Columna(rs, 2), QStringList{QStringLiteral("JUAN O'BRIEN")});
        // By telephone: customers first, the name in capitals, at most five rows.
        rs = m_db->conn().Query(t.ListaClienteTelefono(false), {QStringLiteral("Item::%300%")});
        // Beto, Carnes and Marta are not customers but are still found; they follow the one
        // customer in order of name.
        QCOMPARE(Columna(rs, 1),
                 (QStringList{"JUAN O'BRIEN", "BETO", "CARNES DEL VALLE", "MARTA SOCIA"}));
        QCOMPARE(Columna(m_db->conn().Query(t.ListaClienteTelefono(true), {QStringLiteral("Item::%o'b%")}), 3),
                 QStringList{QStringLiteral("CLIENTE")});
        // Six telephones, 90 to 95, match the next pattern, one more than the limit, so a result
        // of 5 shows the cut.
        for (int i = 0; i < 6; ++i)
            Tercero(QStringLiteral("Otro %1").arg(i), QString(), QStringLiteral("9%1").arg(i), false, false, false);
        QCOMPARE(Columna(m_db->conn().Query(t.ListaClienteTelefono(false), {QStringLiteral("Item::%9%")}), 0).size(), 5);
    }

    void listas()
    {
        DAO_Terceros t;
        // Employees and partners first, then suppliers, then the rest.
        Recordset rs = t.listaNombres();
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext())
            filas << rs.Fields(2).Value().toString() + QLatin1Char('=') + rs.Fields(3).Value().toString();
        // Marta is supplier and employee and counts as INTERNO; Carnes is a supplier alone and
        // counts as EXTERNO.
        QVERIFY2(filas.indexOf(QStringLiteral("MARTA SOCIA=INTERNO")) < filas.indexOf(QStringLiteral("CARNES DEL VALLE=EXTERNO")),
                 qPrintable(filas.join(QLatin1Char(','))));
        // Beto has no role at all and is still labelled CLIENTE.
        QVERIFY(filas.contains(QStringLiteral("BETO=CLIENTE")));
        // A supplier without a document is left out of the purchase list only.
        const QStringList proveedores = Columna(t.ListaProveedores(), 2);
        QVERIFY(!proveedores.contains(QStringLiteral("CARNES DEL VALLE")));
        // The position found in the first run is used on a second one, which relies on both giving
        // the same order. The employee label wins over that of supplier.
        QCOMPARE(Columna(t.ListaProveedores(), 3).at(proveedores.indexOf(QStringLiteral("MARTA SOCIA"))),
                 QStringLiteral("EMPLEADO"));
        QCOMPARE(Columna(t.ListaProveedorGeneral(), 1), (QStringList{"CARNES DEL VALLE", "MARTA SOCIA"}));
        QCOMPARE(t.ListaClienteGeneral().FieldCount(), 6);
        // The flag adds one column to the same list, so code that reads it by position has to
        // allow for both widths.
        gCupoCrediticioClientes = true;
        QCOMPARE(t.ListaClienteGeneral().FieldCount(), 7);
        QCOMPARE(Columna(t.ListaClienteDocumento(), 3).first(), QStringLiteral("CLIENTE"));
        const QList<TipoTercero> clientes = t.ListaClientesArray();
        QCOMPARE(clientes.size(), 1);
        QCOMPARE(clientes[0].Telefono1, QStringLiteral("3001"));
        m_db->exec(QStringLiteral("UPDATE TERCEROS SET CLIENTE = 0"));
        // With no customers left the array still holds one blank record with key 0. An empty list
        // is therefore no sign of "no customers"; the key is.
        QCOMPARE(t.ListaClientesArray().size(), 1);
        QCOMPARE(t.ListaClientesArray()[0].idTercero, 0);
    }
};

TEBRIN_TEST(TestListasTerceros)
#include "tst_listasTerceros.moc"
