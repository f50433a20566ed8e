// The settings store: single keys, long values, and the key families.
#include "TestDb.h"
#include "TestRegistry.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// One row of XX0100 as the tests compare it.
struct Fila {
    QString Nombre;
    QVariant Descripcion, Vr, Vr2, Visible;
};

// The condition is pasted into the SQL as written, so it must come from the test itself; data with
// quotes goes into valores, bound to the ? marks. Rows come back in rowid order, which lets the
// tests take f[0] as the row inserted first. The fields are read by position and must stay in step
// with the SELECT list.
QList<Fila> filas(const QString& condicion, const QVariantList& valores = {})
{
    Recordset rs = gConexion->connection().query(
        QStringLiteral("SELECT Nombre, Descripcion, Vr, Vr2, Visible FROM XX0100 WHERE ") + condicion +
            QStringLiteral(" ORDER BY rowid"),
        valores);
    QList<Fila> out;
    while (!rs.Eof()) {
        out << Fila{rs.Fields(0).Value().toString(), rs.Fields(1).Value(), rs.Fields(2).Value(),
                    rs.Fields(3).Value(), rs.Fields(4).Value()};
        rs.MoveNext();
    }
    return out;
}

// Builds its WHERE clause as filas does. A count(*) always gives one row, even when nothing
// matches, so the field is read without testing Eof.
int cuenta(const QString& condicion, const QVariantList& valores = {})
{
    Recordset rs = gConexion->connection().query(
        QStringLiteral("SELECT count(*) FROM XX0100 WHERE ") + condicion, valores);
    return rs.Fields(0).Value().toInt();
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test, with init
// before it and cleanup after it. Each test therefore starts from a new TestDb with its seed rows
// and may delete or drop what it likes.
class TestDAO_XX0100 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDb> db;
    // One object serves all the tests while the database under it is replaced, so no test may
    // count on something the object read in an earlier one.
    DAO_XX0100 dao;

private slots:
    void init() { db = std::make_unique<TestDb>(); }
    void cleanup()
    {
        // Runs after a failed test too, because a failing QCOMPARE or QVERIFY only returns from
        // the test function. That makes this the place to undo global changes.
        db.reset();
        // The two hooks are global and outlive the test. The conversion hook set in
        // unidadesDeReceta captures a local by reference, so left in place it would later write to
        // a variable that is gone.
        ServiciosCarga::impresorasInstaladas = ServiciosCarga::impresorasInstaladasSistema;
        ServiciosCarga::registrarConversion = nullptr;
    }

    // ---- single keys ----

    void lecturaSinDistinguirMayusculas()
    {
        // The two readers must agree on the same stored row whatever the case of the key, and both
        // give empty text rather than an error when the key is missing.
        QCOMPARE(dao.getVariable(QStringLiteral("nombre establecimiento")), QStringLiteral("Mi Restaurante"));
        QCOMPARE(dao.ObtenerVariable(QStringLiteral("NOMBRE ESTABLECIMIENTO")), QStringLiteral("Mi Restaurante"));
        QCOMPARE(dao.getVariable(QStringLiteral("No Existe")), QString());
        QCOMPARE(dao.ObtenerVariable(QStringLiteral("No Existe")), QString());
        // Takes no key: the value comes from the row named Clave, and it is empty text until that
        // row exists.
        QCOMPARE(dao.obtener_clave(), QString());
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Clave', '900123')"));
        QCOMPARE(dao.obtener_clave(), QStringLiteral("900123"));
        // A row with an empty value reads as the empty text.
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre) VALUES ('Vacia')"));
        QCOMPARE(dao.getVariable(QStringLiteral("Vacia")), QString());
    }

    // Several rows may share one name. The optional second argument picks among them by
    // Descripcion, and getValor then returns Vr while getVr2 returns Vr2.
    void valorYVr2()
    {
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES "
                                "('DtoCD PLATA', '1', '18**22', 15), ('DtoCD PLATA', '2', '12**14', 10), "
                                "('Sin Vr2', 'x', NULL, NULL)"));
        // The name matches in any case and the second argument is trimmed: " 2 " finds the row
        // whose Descripcion is '2' and gives its Vr, 12**14.
        QCOMPARE(dao.getValor(QStringLiteral("dtocd plata"), QStringLiteral(" 2 ")), QStringLiteral("12**14"));
        QCOMPARE(dao.getVr2(QStringLiteral("DtoCD PLATA"), QStringLiteral("2")), 10.0);
        // With no second argument the first row of the name answers: 18**22 from row '1', not
        // 12**14 from row '2'.
        QCOMPARE(dao.getValor(QStringLiteral("DtoCD PLATA")), QStringLiteral("18**22"));
        QCOMPARE(dao.getValor(QStringLiteral("DtoCD PLATA"), QStringLiteral("3")), QString());
        QCOMPARE(dao.getVr2(QStringLiteral("DtoCD PLATA"), QStringLiteral("3")), 0.0);
        // A null Vr2, a value without a row and a missing name all read as 0, so a caller cannot
        // tell them apart by the result.
        QCOMPARE(dao.getVr2(QStringLiteral("Sin Vr2")), 0.0);
        QCOMPARE(dao.getVr2(QStringLiteral("No Existe")), 0.0);
        QCOMPARE(dao.getValor(QStringLiteral("Sin Vr2")), QString());
    }

    void visible()
    {
        QVERIFY(dao.EsVisible(QStringLiteral("Nombre Establecimiento")));
        // False has two sources here: Regimen exists in the seed but is not visible, while No
        // Existe has no row at all.
        QVERIFY(!dao.EsVisible(QStringLiteral("Regimen")));
        QVERIFY(!dao.EsVisible(QStringLiteral("No Existe")));
        // The result is false even though the row did change, as the next check shows. It must not
        // be read as a sign of failure; the same false comes back for a missing key below.
        QCOMPARE(dao.SetVisible(QStringLiteral("Regimen"), true), false);
        QVERIFY(dao.EsVisible(QStringLiteral("Regimen")));
        // A missing key is not added.
        const int antes = cuenta(QStringLiteral("1 = 1"));
        QCOMPARE(dao.SetVisible(QStringLiteral("No Existe"), true), false);
        // The whole table is counted, so a row added under any name would show up.
        QCOMPARE(cuenta(QStringLiteral("1 = 1")), antes);
        QVERIFY(!dao.EsVisible(QStringLiteral("No Existe")));
    }

    void setVariableClaveSimple()
    {
        // A new key: a row with only the name and the value.
        dao.setVariable(QStringLiteral("Clave Nueva"), QStringLiteral("5"));
        auto f = filas(QStringLiteral("Nombre = 'Clave Nueva'"));
        // The size is checked before indexing because a failed QCOMPARE leaves the function, which
        // keeps f[0] from reading past an empty list.
        QCOMPARE(f.size(), 1);
        QCOMPARE(f[0].Descripcion.toString(), QStringLiteral("5"));
        // A new row leaves Vr null, whereas the rewrite below puts a single space there. Code that
        // tests Vr for null therefore sees a difference between a key written once and one written
        // twice.
        QVERIFY(f[0].Vr.isNull());
        QVERIFY(f[0].Vr2.isNull());
        // Written again: the value, a blank in Vr and 0 in Vr2, on every row of the name.
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('Clave Nueva', 'otra', 'x', 7)"));
        // Two rows already carry the name, one holding '5' and one 'otra'. The lower-case name
        // reaches both, and no third row appears.
        dao.setVariable(QStringLiteral("clave nueva"), QStringLiteral("6"));
        f = filas(QStringLiteral("Nombre = 'Clave Nueva'"));
        QCOMPARE(f.size(), 2);
        for (const Fila& r : f) {
            QCOMPARE(r.Descripcion.toString(), QStringLiteral("6"));
            QCOMPARE(r.Vr.toString(), QStringLiteral(" "));
            QCOMPARE(r.Vr2.toDouble(), 0.0);
        }
    }

    void setVariablePorNombreYValor()
    {
        // Vr given, Vr2 0: a row keyed by name and value (agreement categories).
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2) VALUES ('DtoCC ORO', 'BEBIDAS', 'Aplica', 3)"));
        // Only BEBIDAS exists under this name, so POSTRES is added as a second row and BEBIDAS
        // keeps its Vr2 of 3. A plain two-argument write would have overwritten the value on every
        // row of the name.
        dao.setVariable(QStringLiteral("DtoCC ORO"), QStringLiteral("POSTRES"), QStringLiteral("Aplica"));
        auto f = filas(QStringLiteral("Nombre = 'DtoCC ORO'"));
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0].Descripcion.toString(), QStringLiteral("BEBIDAS"));
        QCOMPARE(f[0].Vr2.toDouble(), 3.0);
        QCOMPARE(f[1].Descripcion.toString(), QStringLiteral("POSTRES"));
        QCOMPARE(f[1].Vr.toString(), QStringLiteral("Aplica"));
        QCOMPARE(f[1].Vr2.toDouble(), 0.0);
        // A value already present: that row's Vr changes and its Vr2 becomes 0.
        dao.setVariable(QStringLiteral("DtoCC ORO"), QStringLiteral("BEBIDAS"), QStringLiteral("No"));
        f = filas(QStringLiteral("Nombre = 'DtoCC ORO'"));
        QCOMPARE(f.size(), 2);
        // Row by row, BEBIDAS goes from Aplica and 3 to No and 0, while POSTRES keeps Aplica. The
        // match is on name and value together, not on the name alone.
        QCOMPARE(f[0].Vr.toString(), QStringLiteral("No"));
        QCOMPARE(f[0].Vr2.toDouble(), 0.0);
        QCOMPARE(f[1].Vr.toString(), QStringLiteral("Aplica"));
    }

    // A Vr2 other than 0 makes Vr part of the key, so one day can hold several hour ranges, each
    // with its own number.
    void setVariablePorNombreValorYVr()
    {
        // Vr2 given: a row keyed by name, value and Vr together (agreement days).
        dao.setVariable(QStringLiteral("DtoCD ORO"), QStringLiteral("1"), QStringLiteral("18**22"), 15);
        dao.setVariable(QStringLiteral("DtoCD ORO"), QStringLiteral("1"), QStringLiteral("12**14"), 20);
        // The third write meets the row of the first, same name, day '1' and 18**22, and changes
        // its 15 to 25. The range 12**14 is a different key and stays at 20, which leaves two rows
        // after three writes.
        dao.setVariable(QStringLiteral("DtoCD ORO"), QStringLiteral("1"), QStringLiteral("18**22"), 25);
        const auto f = filas(QStringLiteral("Nombre = 'DtoCD ORO'"));
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0].Vr.toString(), QStringLiteral("18**22"));
        QCOMPARE(f[0].Vr2.toDouble(), 25.0);
        QCOMPARE(f[1].Vr.toString(), QStringLiteral("12**14"));
        QCOMPARE(f[1].Vr2.toDouble(), 20.0);
    }

    void comillasSeGuardanYSeLeen()
    {
        // Keys and values are parameters: quotes and SQL-looking text are plain data.
        const QString valor = QStringLiteral("Donde Pepe's'); DELETE FROM XX0100; --");
        // The quote and the parenthesis in this text would close a literal if it were pasted into
        // the statement, so it must come back letter for letter from both readers.
        dao.setVariable(QStringLiteral("Nombre Establecimiento"), valor);
        QCOMPARE(dao.getVariable(QStringLiteral("Nombre Establecimiento")), valor);
        QCOMPARE(dao.ObtenerVariable(QStringLiteral("Nombre Establecimiento")), valor);
        // Here the name and Vr hold an apostrophe as well, so the name has to be bound in both the
        // write and the lookup.
        dao.setVariable(QStringLiteral("BLQ Pa'Picar"), QStringLiteral("22**2"), QStringLiteral("O'Neil"));
        QCOMPARE(dao.getValor(QStringLiteral("BLQ Pa'Picar"), QStringLiteral("22**2")), QStringLiteral("O'Neil"));
        // The seed row of another key is still there once, so the DELETE inside the stored text
        // was kept as data and not run.
        QVERIFY(cuenta(QStringLiteral("Nombre = 'Regimen'")) == 1);
        // "::" is plain text too (not the name::value form of a named parameter).
        dao.setVariable(QStringLiteral("Titulo del Vendedor"), QStringLiteral(":: Mesero ::"));
        QCOMPARE(dao.getVariable(QStringLiteral("Titulo del Vendedor")), QStringLiteral(":: Mesero ::"));
        dao.setLongVariable(QStringLiteral("Encabezado de Factura"), QStringLiteral("NIT:: 900.123"));
        QCOMPARE(dao.getLongVariable(QStringLiteral("Encabezado de Factura")), QStringLiteral("NIT:: 900.123"));
        QString largo = QStringLiteral("Gracias por su visita, vuelva pronto a 'Mi Restaurante'");
        // The text has 55 characters, so it is stored as 50 and 5 and its closing quote falls in
        // the second piece. The call empties largo, which is why the expected text is spelled out
        // again in the comparison.
        dao.setLongVariable(QStringLiteral("Pie de Factura"), largo);
        QCOMPARE(dao.getLongVariable(QStringLiteral("Pie de Factura")),
                 QStringLiteral("Gracias por su visita, vuelva pronto a 'Mi Restaurante'"));
    }

    // ---- long values ----

    void valorLargoEnPiezasDe50()
    {
        QString texto;
        // The alphabet repeats every 26 letters and 50 is not a multiple of 26, so the pieces
        // start differently: 'a' at 0, 'y' at 50 and 'w' at 100. Pieces that were swapped or
        // repeated could not pass unnoticed.
        for (int i = 0; i < 120; ++i)
            texto += QChar(u'a' + i % 26);
        // Copied before the call, because setLongVariable clears a variable passed to it as
        // non-const.
        const QString original = texto;
        dao.setLongVariable(QStringLiteral("Pie de Factura"), texto);
        QVERIFY(texto.isEmpty());  // the caller's variable is left empty
        const auto f = filas(QStringLiteral("Nombre LIKE 'Pie de Factura%'"));
        // 120 characters make pieces of 50, 50 and 20. They are separate rows whose names are the
        // key, a space and a number counted from 1.
        QCOMPARE(f.size(), 3);
        QCOMPARE(f[0].Nombre, QStringLiteral("Pie de Factura 1"));
        QCOMPARE(f[1].Nombre, QStringLiteral("Pie de Factura 2"));
        QCOMPARE(f[2].Nombre, QStringLiteral("Pie de Factura 3"));
        QCOMPARE(f[0].Descripcion.toString(), original.mid(0, 50));
        QCOMPARE(f[1].Descripcion.toString(), original.mid(50, 50));
        QCOMPARE(f[2].Descripcion.toString(), original.mid(100));
        QCOMPARE(dao.getLongVariable(QStringLiteral("Pie de Factura")), original);
        // The key of a long value ignores case too, although the stored names carry a number after
        // it.
        QCOMPARE(dao.getLongVariable(QStringLiteral("pie de factura")), original);
        // The similar key of the pre-bill is another value.
        QCOMPARE(dao.getLongVariable(QStringLiteral("Pie de PreFactura")), QString());
    }

    void valorLargoEnOrdenNumerico()
    {
        // Ten pieces, each made of its own digit: "1" "2" ... "10" must come in that
        // order, not as text ("1", "10", "2").
        QString texto;
        // Piece n holds fifty copies of the digit n - 1, so piece 1 is all '0' and piece 10 all
        // '9'. Sorted as text, the nines would land right after the zeros.
        for (int i = 0; i < 10; ++i)
            texto += QString(50, QChar(u'0' + i));
        // The cast picks the overload that takes a const text and leaves it alone. The text is
        // needed again for the comparisons and for building the pieces by hand below.
        dao.setLongVariable(QStringLiteral("Encabezado de Factura"), static_cast<const QString&>(texto));
        QCOMPARE(cuenta(QStringLiteral("Nombre LIKE 'Encabezado de Factura%'")), 10);
        QCOMPARE(dao.getLongVariable(QStringLiteral("Encabezado de Factura")), texto);
        // The same pieces stored in another order (another writer, a copy of the table)
        // read back in the order of their numbers all the same.
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Encabezado de Factura%'"));
        // Inserting from 10 down to 1 makes the row order the reverse of the number order. Piece
        // 10 takes the characters from 450 on and piece 1 those from 0, so only sorting by the
        // number in the name rebuilds the text.
        for (int i = 10; i >= 1; --i)
            db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES (?, ?)"),
                     {QStringLiteral("Encabezado de Factura %1").arg(i), texto.mid((i - 1) * 50, 50)});
        QCOMPARE(dao.getLongVariable(QStringLiteral("Encabezado de Factura")), texto);
        // Written again shorter: the old pieces are gone.
        dao.setLongVariable(QStringLiteral("Encabezado de Factura"), QStringLiteral("corto"));
        // Ten rows shrink to one. If pieces 2 to 10 were left behind, the next read would append
        // them to "corto".
        QCOMPARE(cuenta(QStringLiteral("Nombre LIKE 'Encabezado de Factura%'")), 1);
        QCOMPARE(dao.getLongVariable(QStringLiteral("Encabezado de Factura")), QStringLiteral("corto"));
        // Empty: every piece removed.
        dao.setLongVariable(QStringLiteral("Encabezado de Factura"), QString());
        QCOMPARE(cuenta(QStringLiteral("Nombre LIKE 'Encabezado de Factura%'")), 0);
        QCOMPARE(dao.getLongVariable(QStringLiteral("Encabezado de Factura")), QString());
    }

    void valorLargoNoPartePares()
    {
        // A character outside the basic plane at the edge of a piece stays whole.
        const QString texto = QString(49, u'x') + QString::fromUtf8("\xF0\x9F\x8D\x95") + QStringLiteral("fin");
        // The character after the 49 letters takes two UTF-16 units, at positions 49 and 50. A
        // plain cut after 50 units would separate them and leave half a character at the end of
        // the first row.
        dao.setLongVariable(QStringLiteral("Pie de PreFactura"), static_cast<const QString&>(texto));
        QCOMPARE(dao.getLongVariable(QStringLiteral("Pie de PreFactura")), texto);
    }

    void valorLargoFallidoConservaElAnterior()
    {
        const QString anterior = QString(50, u'a') + QString(50, u'b') + QStringLiteral("ccc");
        // 103 characters, so the old value fills three rows, as many as the new one would need.
        // The row count alone cannot tell old from new, which is why the text is compared too.
        dao.setLongVariable(QStringLiteral("Pie de Factura"), static_cast<const QString&>(anterior));
        // The third new piece cannot be written.
        db->exec(QStringLiteral("CREATE TRIGGER falla_pieza BEFORE INSERT ON XX0100 "
                                "WHEN NEW.Nombre = 'Pie de Factura 3' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        QString nuevo = QString(150, u'z');
        // The new text needs three pieces and the trigger stops the third, after the old rows and
        // the first two new pieces have been dealt with. In SQLite, ABORT undoes only the failing
        // statement, so the earlier steps have to be undone by the call itself.
        QVERIFY_THROWS_EXCEPTION(vb::Error, dao.setLongVariable(QStringLiteral("Pie de Factura"), nuevo));
        // The caller's text may be cleared only once it is stored; clearing it earlier would lose
        // the new value in a failure like this one.
        QCOMPARE(nuevo.size(), 150);  // not stored, so the caller keeps the text
        QCOMPARE(dao.getLongVariable(QStringLiteral("Pie de Factura")), anterior);
        QCOMPARE(cuenta(QStringLiteral("Nombre LIKE 'Pie de Factura%'")), 3);
    }

    // ---- key families ----

    void mediosDePago()
    {
        // The seed: cash first (it gives change), then the cards in the order of Vr.
        auto visibles = dao.getMediosPago(true, QStringLiteral("MAESTRO"));
        QVERIFY(visibles.size() >= 2);
        QCOMPARE(visibles[0].Descripcion, QStringLiteral("Efectivo"));
        for (const auto& m : visibles)
            QVERIFY(m.Visible);
        // Without the filter the list is longer, so the seed holds at least one means that is
        // hidden.
        QVERIFY(dao.getMediosPago(false).size() > visibles.size());

        // Numeric order of Vr: 10 after 9.
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Medios de Pago%'"));
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Vr2, Visible, Usuario, Acceso, Imagen) VALUES "
                                "('Medios de Pago Tarjeta', 'Diez', '10', NULL, 1, NULL, NULL, NULL), "
                                "('Medios de Pago Tarjeta', 'Nueve', '9', 5, 1, 'CLIENTE, ', 'X', NULL), "
                                "('Medios de Pago Tarjeta', 'Oculto', '1', 0, 0, '', '', NULL)"));
        visibles = dao.getMediosPago(true);
        // The rows went in as 10, 9 and 1. The hidden one drops out, and 9 comes before 10, where
        // a text sort would put "10" first.
        QCOMPARE(visibles.size(), 2);
        QCOMPARE(visibles[0].Descripcion, QStringLiteral("Nueve"));
        QCOMPARE(visibles[0].Vr2, 5.0);
        // The trailing comma and space are part of the stored text and must not be trimmed.
        QCOMPARE(visibles[0].Usuario, QStringLiteral("CLIENTE, "));
        QCOMPARE(visibles[0].Acceso, QStringLiteral("X"));
        QCOMPARE(visibles[1].Descripcion, QStringLiteral("Diez"));
        QCOMPARE(visibles[1].Vr2, 0.0);  // empty Vr2 reads 0
        QCOMPARE(visibles[1].Usuario, QString());
        QVERIFY(visibles[1].Imagen.isNull());
        // With hidden rows included the order is 1, 9, 10, so the hidden row with Vr 1 leads the
        // list.
        QCOMPARE(dao.getMediosPago(false).first().Descripcion, QStringLiteral("Oculto"));

        // None at all: one empty record.
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Medios de Pago%'"));
        const auto ninguno = dao.getMediosPago(false);
        // The list is never empty, so callers can take the first record without a check. In
        // return, a size of 1 does not prove that a means exists; the empty Descripcion tells.
        QCOMPARE(ninguno.size(), 1);
        QCOMPARE(ninguno[0].Descripcion, QString());
        QCOMPARE(ninguno[0].Visible, false);
        QCOMPARE(ninguno[0].Vr2, 0.0);
    }

    void medioPagoTarjeta()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("boton.png"));
        QImage img(8, 8, QImage::Format_RGB32);
        // The picture is made on the spot, so the test needs no file of its own, and its 8 by 8
        // size is what is checked after the round trip.
        img.fill(Qt::red);
        QVERIFY(img.save(ruta));

        TipoMedioPago m;
        m.Vr = QStringLiteral("6");
        m.Descripcion = QStringLiteral("Bono Regalo");
        m.Vr2 = 12.5;
        m.Usuario = QStringLiteral("MESERO, ");
        m.Visible = true;
        m.Acceso = QStringLiteral("X");
        m.RutaImagen = ruta;
        // Nombre is left empty, so the card row is found by Vr, here 6, and the other fields are
        // written over what the seed has there.
        dao.setMedioPagoTarjeta(m);
        const auto todos = dao.getMediosPago(false);
        // Looked up by Vr and not by position, since the place in the list depends on the order of
        // all the means.
        const auto it = std::find_if(todos.begin(), todos.end(), [](const TipoMedioPago& x) { return x.Vr == QLatin1String("6"); });
        QVERIFY(it != todos.end());
        QCOMPARE(it->Descripcion, QStringLiteral("Bono Regalo"));
        QCOMPARE(it->Vr2, 12.5);
        QCOMPARE(it->Usuario, QStringLiteral("MESERO, "));
        QVERIFY(it->Visible);
        QCOMPARE(it->Acceso, QStringLiteral("X"));
        // The file's content is stored in the row and decoded again on reading. The path itself is
        // not kept, so RutaImagen comes back empty.
        QCOMPARE(it->Imagen.size(), QSize(8, 8));
        QCOMPARE(it->RutaImagen, QString());

        // A card whose Vr has no row changes nothing, and adds nothing.
        const int antes = cuenta(QStringLiteral("Nombre LIKE 'Medios de Pago%'"));
        m.Vr = QStringLiteral("99");
        m.RutaImagen.clear();
        dao.setMedioPagoTarjeta(m);
        QCOMPARE(cuenta(QStringLiteral("Nombre LIKE 'Medios de Pago%'")), antes);
        // The record still says Bono Regalo, so a write that landed on some other row would raise
        // this count to 2.
        QCOMPARE(cuenta(QStringLiteral("Descripcion = 'Bono Regalo'")), 1);

        // A means outside the card rows is found by its own name.
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr, Visible) VALUES ('Medios de Pago Bono', 'Bono', '9', 0)"));
        TipoMedioPago bono;
        bono.Nombre = QStringLiteral("Medios de Pago Bono");
        bono.Vr = QStringLiteral("9");
        bono.Descripcion = QStringLiteral("Bono 'Regalo'");
        bono.Visible = true;
        // With Nombre filled in, the row of that name is updated even though it is not a card row;
        // Descripcion and Visible both change. In the check below, the doubled quotes are SQL's
        // way of writing one quote inside a literal.
        dao.setMedioPagoTarjeta(bono);
        QCOMPARE(cuenta(QStringLiteral("Nombre = 'Medios de Pago Bono' AND Descripcion = 'Bono ''Regalo''' AND Visible = 1")), 1);

        // A picture file that cannot be read: nothing written.
        m.Vr = QStringLiteral("7");
        m.RutaImagen = dir.filePath(QStringLiteral("no-existe.png"));
        // The record still carries the description Bono Regalo, while the seed row with Vr 7 says
        // Ninguno. Finding Ninguno afterwards shows that the file is read before any field of the
        // row is changed, or that the change is undone.
        QVERIFY_THROWS_EXCEPTION(vb::Error, dao.setMedioPagoTarjeta(m));
        QCOMPARE(cuenta(QStringLiteral("Vr = '7' AND Descripcion = 'Ninguno'")), 1);
    }

    void impresorasDeArea()
    {
        QVERIFY(dao.listaImpresorasVacia());
        db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS PRODUCTOS (NombreProducto TEXT COLLATE NOCASE, "
                                "Negocio TEXT COLLATE NOCASE, ImpX INTEGER, Actualiza TEXT COLLATE NOCASE)"));
        // Four products give two areas: 'BAR' and 'bar' count as one, COCINA is the other, and a
        // product whose Negocio is AB gets no printer row.
        db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Negocio) VALUES ('1', 'Cerveza', "
                                "'BAR'), ('2', 'Mojito', 'bar'), ('3', 'Sopa', 'COCINA'), ('4', 'Agua', 'AB')"));
        // An area that no product uses any more; the reset must remove its row, not just add the
        // current ones.
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion, Vr) VALUES ('IMPRIME VIEJA', 'X', 'Y')"));

        // No printer installed: the areas get "Ninguna" as primary and backup.
        ServiciosCarga::impresorasInstaladas = [] { return QStringList(); };
        dao.ReiniciarImpresorasArea();
        QCOMPARE(cuenta(QStringLiteral("Nombre = 'IMPRIME VIEJA'")), 0);
        QCOMPARE(cuenta(QStringLiteral("Nombre LIKE 'IMPRIME%' AND Descripcion = 'Ninguna' AND Vr = 'Ninguna'")), 2);

        ServiciosCarga::impresorasInstaladas = [] { return QStringList{QStringLiteral("Cocina-1"), QStringLiteral("Caja")}; };
        // The second reset replaces the "Ninguna" rows instead of adding to them, so there are
        // still two. The first installed printer, Cocina-1, goes into both Descripcion and Vr, and
        // Caja is not used.
        dao.ReiniciarImpresorasArea();
        const auto f = filas(QStringLiteral("Nombre LIKE 'IMPRIME%'"));
        QCOMPARE(f.size(), 2);
        // Compared in upper case because the products spell the area both ways and either spelling
        // may be the one kept.
        QCOMPARE(f[0].Nombre.toUpper(), QStringLiteral("IMPRIME BAR"));
        QCOMPARE(f[1].Nombre, QStringLiteral("IMPRIME COCINA"));
        for (const Fila& r : f) {
            QCOMPARE(r.Descripcion.toString(), QStringLiteral("Cocina-1"));
            QCOMPARE(r.Vr.toString(), QStringLiteral("Cocina-1"));
        }
        QVERIFY(!dao.listaImpresorasVacia());
        Recordset rs = dao.RsListaImpresoras();
        QCOMPARE(rs.RecordCount(), 2);
        // The first field is the area without its IMPRIME prefix and the second is the printer in
        // Descripcion.
        QCOMPARE(rs.Fields(0).Value().toString().toUpper(), QStringLiteral("BAR"));
        QCOMPARE(rs.Fields(1).Value().toString(), QStringLiteral("Cocina-1"));
    }

    void cambiarRegimen()
    {
        db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS PRODUCTOS (NombreProducto TEXT COLLATE NOCASE, "
                                "Negocio TEXT COLLATE NOCASE, ImpX INTEGER, Actualiza TEXT COLLATE NOCASE)"));
        db->exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, ImpX, Actualiza) VALUES ('1', 'A', 2, ''), ('2', 'B', 0, NULL)"));
        // Counts the products that have both the tax value 1 and the mark X; the two start as 2
        // with empty text and 0 with null, so neither counts before the first call.
        auto impuestos = [] {
            Recordset rs = gConexion->connection().query(
                QStringLiteral("SELECT count(*) FROM PRODUCTOS WHERE ImpX = 1 AND Actualiza = 'X'"));
            return rs.Fields(0).Value().toInt();
        };
        dao.CambiarRegimen(QStringLiteral("Comun"));
        QCOMPARE(impuestos(), 2);
        // Unlike the key lookups, this comparison minds the case. The call still acts: any text
        // other than Comun takes the two products back out of the count.
        dao.CambiarRegimen(QStringLiteral("comun"));  // exactly "Comun" only
        QCOMPARE(impuestos(), 0);
    }

    void conceptosCortesia()
    {
        // With no concept stored, three standard names are returned, so the list is never empty.
        QCOMPARE(dao.getConceptosCortesias(),
                 (QStringList{QStringLiteral("Cortesia"), QStringLiteral("Consumo Administrativo"),
                              QStringLiteral("Consumo Empleados")}));
        dao.setVariable(QStringLiteral("Cortesia1"), QStringLiteral("GERENCIA"));
        // One stored concept replaces all three standard names; it is not added to them. Clearing
        // the stored rows brings the standard ones back.
        QCOMPARE(dao.getConceptosCortesias(), QStringList{QStringLiteral("GERENCIA")});
        dao.LimpiarConceptosCortesias();
        QCOMPARE(dao.getConceptosCortesias().size(), 3);
    }

    void listasDePrecio()
    {
        // The seed names them.
        QCOMPARE(dao.getListaPrecios(),
                 (QStringList{QStringLiteral("Precio Base"), QStringLiteral("Precio 1"), QStringLiteral("Precio 2"),
                              QStringLiteral("Precio 3"), QStringLiteral("Precio 4"), QString()}));
        db->exec(QStringLiteral("UPDATE XX0100 SET Descripcion = '' WHERE Nombre = 'Precio0'"));
        db->exec(QStringLiteral("UPDATE XX0100 SET Descripcion = 'Happy' WHERE Nombre = 'Precio2'"));
        auto l = dao.getListaPrecios();
        // An emptied name falls back to the standard one for its position, while the renamed
        // Precio2 shows up at index 2, since the index follows the number in the key.
        QCOMPARE(l[0], QStringLiteral("Precio Base"));
        QCOMPARE(l[2], QStringLiteral("Happy"));
        // No rows: the standard names and an empty sixth.
        db->exec(QStringLiteral("DELETE FROM XX0100 WHERE Nombre LIKE 'Precio%'"));
        QCOMPARE(dao.getListaPrecios(),
                 (QStringList{QStringLiteral("Precio Base"), QStringLiteral("Precio 1"), QStringLiteral("Precio 2"),
                              QStringLiteral("Precio 3"), QStringLiteral("Precio 4"), QString()}));
        // Seven rows: the seventh is left out, not a failure.
        for (int i = 0; i < 7; ++i)
            db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES (?, ?)"),
                     {QStringLiteral("Precio%1").arg(i), QStringLiteral("L%1").arg(i)});
        // The expected warning must be announced before the call that prints it. Qt Test also
        // fails the test if the message never comes, so this checks that the seventh row is
        // reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Precio6")));
        l = dao.getListaPrecios();
        // The list has six places whatever the table holds: L0 to L5 fill them and L6 is dropped.
        QCOMPARE(l.size(), 6);
        QCOMPARE(l[5], QStringLiteral("L5"));
    }

    void bloqueosDeCategoria()
    {
        QCOMPARE(dao.getBloqueosCategoria().size(), 1);  // none: one empty record
        QCOMPARE(dao.getBloqueosCategoria().first().Categoria, QString());
        dao.setVariable(QStringLiteral("BLQ LICORES"), QStringLiteral("22**2"));
        dao.setVariable(QStringLiteral("BLQ POSTRES"), QStringLiteral("3**5"));
        dao.setVariable(QStringLiteral("BLQ MALO"), QStringLiteral("todo el dia"));
        // A value without the ** separator cannot be split into hours, so that row is skipped with
        // a warning naming its key. Three rows are stored and two records come back.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("BLQ MALO")));
        const auto b = dao.getBloqueosCategoria();
        QCOMPARE(b.size(), 2);
        QCOMPARE(b[0].Categoria, QStringLiteral("LICORES"));
        QCOMPARE(b[0].HoraInicial, QStringLiteral("22"));
        // The early hours 2 and 3 come back with 24 added, as 26 here and 27 for the start of
        // POSTRES, while its end, 5, is returned as stored.
        QCOMPARE(b[0].HoraFinal, QStringLiteral("26"));
        QCOMPARE(b[1].Categoria, QStringLiteral("POSTRES"));
        QCOMPARE(b[1].HoraInicial, QStringLiteral("27"));
        QCOMPARE(b[1].HoraFinal, QStringLiteral("5"));
        dao.LimpiarBloqueoCategoria();
        QCOMPARE(cuenta(QStringLiteral("Nombre LIKE 'BLQ%'")), 0);
    }

    void convenios()
    {
        // Agreement ORO: Sunday and Monday; ORO2 only Monday; PLATA only categories.
        dao.setVariable(QStringLiteral("DtoCD ORO"), QStringLiteral("1"), QStringLiteral("18**22"), 15);
        dao.setVariable(QStringLiteral("DtoCD ORO"), QStringLiteral("2"), QStringLiteral("18**22"), 15);
        dao.setVariable(QStringLiteral("DtoCC ORO"), QStringLiteral("BEBIDAS"), QStringLiteral("Aplica"));
        dao.setVariable(QStringLiteral("DtoCD ORO2"), QStringLiteral("2"), QStringLiteral("12**14"), 5);
        dao.setVariable(QStringLiteral("DtoCC ORO2"), QStringLiteral("POSTRES"), QStringLiteral("Aplica"));
        dao.setVariable(QStringLiteral("DtoCC PLATA"), QStringLiteral("CARNES"), QStringLiteral("Aplica"));

        // Each agreement is listed once, though ORO has three rows, and PLATA counts even though
        // it has no day row.
        QCOMPARE(dao.getDtoConvenioNombres(false),
                 (QStringList{QStringLiteral("ORO"), QStringLiteral("ORO2"), QStringLiteral("PLATA")}));
        // 2 June 2024 was a Sunday: only ORO has a day row 1.
        gFechaTrabajo = QDate(2024, 6, 2);
        gFechaTrabajoTexto = QStringLiteral("2024/06/02");
        QCOMPARE(dao.getDtoConvenioNombres(true), QStringList{QStringLiteral("ORO")});
        gFechaTrabajoTexto = QStringLiteral("03/06/2024");  // the regional form, a Monday
        // Only the text changed, and gFechaTrabajo is still the Sunday, so the weekday is taken
        // from the text. It is read day first, as 3 June; read month first it would be 6 March, a
        // Wednesday, with no day row at all.
        QCOMPARE(dao.getDtoConvenioNombres(true), (QStringList{QStringLiteral("ORO"), QStringLiteral("ORO2")}));

        // The categories of one agreement are not those of a longer name.
        QCOMPARE(dao.getCategoriasDtoConvenio(QStringLiteral("ORO")), QStringList{QStringLiteral("BEBIDAS")});
        // An unknown agreement gives a list with one empty text, not an empty list. The other
        // category lists do the same, so callers must test the text and not the size.
        QCOMPARE(dao.getCategoriasDtoConvenio(QStringLiteral("NADA")), QStringList{QString()});

        // Deleting " oro " removes ORO's rows, not ORO2's, and upper-cases the caller's text.
        QString nombre = QStringLiteral(" oro ");
        dao.EliminarDtoConvenio(nombre);
        // The spaces are ignored for the match but stay in the caller's variable; only the case is
        // changed there.
        QCOMPARE(nombre, QStringLiteral(" ORO "));
        QCOMPARE(cuenta(QStringLiteral("Nombre IN ('DtoCD ORO', 'DtoCC ORO')")), 0);
        QCOMPARE(cuenta(QStringLiteral("Nombre IN ('DtoCD ORO2', 'DtoCC ORO2')")), 2);
        QCOMPARE(dao.getDtoConvenioNombres(false), (QStringList{QStringLiteral("ORO2"), QStringLiteral("PLATA")}));
        // The working date is still the Monday set above, so ORO2 qualifies by its day row 2,
        // while PLATA, with categories only, is left out.
        QCOMPARE(dao.getDtoConvenioNombres(true), QStringList{QStringLiteral("ORO2")});
    }

    void categoriasEInventarios()
    {
        QCOMPARE(dao.getCategoriasHoraFeliz(), QStringList{QString()});
        dao.setVariable(QStringLiteral("HFC BEBIDAS"), QStringLiteral("Aplica"));
        dao.setVariable(QStringLiteral("HFC POSTRES"), QStringLiteral("Aplica"));
        QCOMPARE(dao.getCategoriasHoraFeliz(), (QStringList{QStringLiteral("BEBIDAS"), QStringLiteral("POSTRES")}));
        dao.LimpiarHoraFelizCategoria();
        QCOMPARE(dao.getCategoriasHoraFeliz(), QStringList{QString()});

        QCOMPARE(dao.getListaCategoriaInventario(), QStringList{QString()});
        dao.setVariable(QStringLiteral("Inventario10"), QStringLiteral("LICORES"));
        dao.setVariable(QStringLiteral("Inventario2"), QStringLiteral("COCINA"));
        dao.setVariable(QStringLiteral("Inventario1"), QStringLiteral("BAR"));
        const QStringList esperado{QStringLiteral("BAR"), QStringLiteral("COCINA"), QStringLiteral("LICORES")};
        // Stored as 10, 2, 1 and returned by number: BAR, COCINA, LICORES. Sorted as text,
        // Inventario10 would come before Inventario2 and LICORES would be second.
        QCOMPARE(dao.getListaCategoriaInventario(), esperado);
        QCOMPARE(dao.lista_categoria_inv(), esperado);
        dao.LimpiarTipoInventarios();
        QCOMPARE(dao.getListaCategoriaInventario(), QStringList{QString()});

        dao.setVariable(QStringLiteral("Hora Feliz Dia 1"), QStringLiteral("18**22"), QStringLiteral("10"));
        dao.LimpiarHoraFelizDia();
        QCOMPARE(cuenta(QStringLiteral("Nombre LIKE 'Hora Feliz Dia%'")), 0);
    }

    void tiposDeImpuesto()
    {
        Recordset rs = dao.lista_Tipos_Impuesto();
        QCOMPARE(rs.RecordCount(), 8);
        QCOMPARE(rs.Fields(QStringLiteral("Nombre")).Value().toString(), QStringLiteral("Impuesto1"));
        // A failure is shown in an exclamation box of its own title and gives Nothing.
        QString titulo, texto;
        int botones = -1;
        // The replacement handler records the message instead of opening a box, which would wait
        // for a click and stall the run. The previous handler is returned, to be put back later.
        const auto anterior = Utilidades::EstablecerManejadorMensaje([&](const QString& t, int b, const QString& ti) {
            texto = t;
            botones = b;
            titulo = ti;
        });
        // The server keeps a table that views use unless they go with it.
        db->exec(QStringLiteral("DROP TABLE XX0100") + (TestDb::EnServidor() ? QStringLiteral(" CASCADE") : QString()));
        // Here the database error is caught and shown, and the caller gets a record set that is
        // Nothing; it must test isNothing before reading any field. Other calls, such as
        // setLongVariable, throw instead.
        QVERIFY(dao.lista_Tipos_Impuesto().isNothing());
        // Put back before the comparisons, since one that fails returns at once and would leave a
        // handler pointing at locals that no longer exist.
        Utilidades::EstablecerManejadorMensaje(anterior);
        QCOMPARE(titulo, QStringLiteral("Error XX0100 lista Tipos Impuesto"));
        QCOMPARE(botones, int(ui::vbExclamation));
        QVERIFY(texto.contains(QStringLiteral("XX0100"), Qt::CaseInsensitive));
    }

    void unidadesDeReceta()
    {
        QCOMPARE(dao.lista_unidades(), QStringList{QString()});
        // Without the conversion service nothing is left half-written.
        QVERIFY_THROWS_EXCEPTION(vb::Error, dao.registrar_unidad(QStringLiteral("onza"), 28.35, QStringLiteral("gr")));
        // The failed call must leave the unit out of the list as well, otherwise a unit without
        // any conversion could be chosen.
        QCOMPARE(dao.lista_unidades(), QStringList{QString()});
        QString unidad;
        // Stands in for the conversion service and joins its three arguments into one text, so a
        // single comparison checks them all. Returning true reports success.
        ServiciosCarga::registrarConversion = [&](const QString& u, double c, const QString& m) {
            unidad = u + QLatin1Char('|') + QString::number(c) + QLatin1Char('|') + m;
            return true;
        };
        QVERIFY(dao.registrar_unidad(QStringLiteral("onza"), 28.35, QStringLiteral("gr")));
        // Unit and measure are put in upper case before they reach the service, and the quantity
        // passes unchanged.
        QCOMPARE(unidad, QStringLiteral("ONZA|28.35|GR"));
        QCOMPARE(dao.lista_unidades(), QStringList{QStringLiteral("ONZA")});
        // The unit is kept in XX0100 as well: it is the Descripcion of a row named Medida Insumos
        // Recetas, with MiR in Vr.
        QCOMPARE(dao.getValor(QStringLiteral("Medida Insumos Recetas"), QStringLiteral("ONZA")), QStringLiteral("MiR"));
    }

    void tablaDeMedidas()
    {
        db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS CONVERSION (Codigo INTEGER, Unidad TEXT COLLATE NOCASE, "
                                "Cantidad REAL, Medida TEXT COLLATE NOCASE, Tipo TEXT COLLATE NOCASE)"));
        db->exec(QStringLiteral("INSERT INTO CONVERSION (Codigo, Unidad, Cantidad, Medida, Tipo) VALUES "
                                "(0, 'ONZA', 28.35, 'GR', 'PESO'), (0, 'ONZA', 0.02835, 'KG', 'PESO'), "
                                "(0, 'LIBRA', 500, 'GR', 'PESO'), (0, 'TAZA', 240, 'ML', 'VOLUMEN')"));
        // The units that convert to GR, in name order: LIBRA comes first although ONZA was
        // inserted before it. TAZA has only an ML row and is left out.
        QCOMPARE(dao.ListaMedidaInsumosReceta(QStringLiteral("GR")), (QStringList{QStringLiteral("LIBRA"), QStringLiteral("ONZA")}));
        QCOMPARE(dao.ListaMedidaInsumosReceta(QStringLiteral("XX")), QStringList{QString()});
        // Crosstab: one row per unit, one column per measure in name order.
        Recordset rs = dao.TablaMedidas(QStringLiteral("PESO"), QString());
        // The first argument filters by Tipo, and the columns depend on what is left: one for the
        // unit plus GR and KG. ML belongs only to VOLUMEN, so it gets no column here.
        QCOMPARE(rs.FieldCount(), 3);
        QCOMPARE(rs.Fields(0).Name(), QStringLiteral("CONVENRSION"));
        QCOMPARE(rs.Fields(1).Name(), QStringLiteral("GR"));
        QCOMPARE(rs.Fields(2).Name(), QStringLiteral("KG"));
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs.Fields(0).Value().toString(), QStringLiteral("LIBRA"));
        QCOMPARE(rs.Fields(1).Value().toString(), QStringLiteral("500"));
        // LIBRA has no KG row, so its cell is null rather than 0; a reader must allow for gaps in
        // the table.
        QVERIFY(rs.Fields(2).Value().isNull());
        rs.MoveNext();
        // The cells are compared as text with a decimal comma, so 28.35 reads "28,35". Code that
        // needs the number has to convert it with that in mind.
        QCOMPARE(rs.Fields(1).Value().toString(), QStringLiteral("28,35"));
        // Empty text means no filter: with both types the columns are the unit, GR, KG and ML. The
        // second argument filters by unit, which leaves the single TAZA row below.
        QCOMPARE(dao.TablaMedidas(QString(), QString()).FieldCount(), 4);
        QCOMPARE(dao.TablaMedidas(QString(), QStringLiteral("TAZA")).RecordCount(), 1);
    }

    void guardarVariableII()
    {
        // Unlike setVariable, this never creates a key: a missing one gives false.
        QVERIFY(!dao.GuardarVariableII(QStringLiteral("No Existe"), QStringLiteral("x")));
        QVERIFY(dao.GuardarVariableII(QStringLiteral("Regimen"), QStringLiteral("nota")));
        // The text goes into Vr, where getValor finds it, and Descripcion keeps Comun. It is a way
        // to attach a second text to a key without touching its value.
        QCOMPARE(dao.getValor(QStringLiteral("Regimen")), QStringLiteral("nota"));
        QCOMPARE(dao.getVariable(QStringLiteral("Regimen")), QStringLiteral("Comun"));
    }
};

// The .moc file has to be included after the class because a type with Q_OBJECT is defined here in
// a .cpp and not in a header; without it the meta-object code would be missing at link time.
TEBRIN_TEST(TestDAO_XX0100)
#include "tst_DAO_XX0100.moc"
