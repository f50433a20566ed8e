// Document lines of the movement store: the stored row with its sign and defaults, the
// supply's cost per unit, the two outbox rows; a failure half-way leaves nothing and is
// reported, and a line without quantity is refused before anything is written.

#include <QtTest>

#include "FilasEscritas.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/session/Sesion.h"

namespace {

// Sends single document lines through RegistrarMovimientoDocumento and checks what one call leaves
// in movinvhoy, INSUMOS and COMUNICACIONES. Dia supplies the work date and user that the store
// falls back on, Linea builds a line with several fields left unset, and Filas reads the result.
// For failures, a trigger in the database breaks one step while Mensajes records the text shown,
// so a test can check the false result, the message and the untouched tables together.
const QString kTitulo = QStringLiteral("Error dao_productos Registrar Producto");

// Scoped work date and user for one test. The destructor blanks both globals, also when a failed
// check returns early, so the next test can't pick up BODEGA or 15 March by accident.
struct Dia {
    Dia()
    {
        FijarFechaTrabajo(QDate(2026, 3, 15));
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("BODEGA"));
    }
    ~Dia()
    {
        gFechaTrabajo = QDate();
        gFechaTrabajoTexto.clear();
        gUsuario = clsUsuario();
    }
};

// Keeps the titles and texts the class shows; puts the previous handler back.
struct Mensajes {
    QStringList vistos;
    Utilidades::ManejadorMensaje previo;
    Mensajes()
    {
        // The handler captures this, so the object must stay in place while it is installed; a
        // copy would leave the handler writing to the first object. The destructor puts the
        // previous handler back before the list is destroyed.
        previo =
            Utilidades::EstablecerManejadorMensaje([this](const QString& texto, int, const QString& titulo) {
                vistos << titulo + QStringLiteral(": ") + texto;
            });
    }
    ~Mensajes() { Utilidades::EstablecerManejadorMensaje(previo); }
};

// Nulls are written as "-" so that a column left null can be told from one holding empty text. The
// expected rows depend on it: an item of 0 reads "-", while an unset NumeroRR reads as nothing.
QStringList Filas(const QString& sql)
{
    QStringList r;
    Recordset rs = Conexion().Consultar(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList c;
        for (int i = 0; i < rs.FieldCount(); ++i)
            c << (rs.Fields(i).Value().isNull() ? QStringLiteral("-") : rs.Fields(i).Value().toString());
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// The name differs from the supply's ACEITE, to show that the line's own name is stored, and its
// apostrophe would break SQL built by joining text. Costo is the total of the line, not a unit
// price. Usuario, Unidad, SyA and NumeroRR stay unset so that the defaults apply.
TipoLineaDocumento Linea(const QString& concepto, double cantidad)
{
    TipoLineaDocumento l;
    l.Codigo = 10000002;
    l.Nombre = QStringLiteral("ACEITE D'OLIVA");
    l.Concepto = concepto;
    l.Cantidad = cantidad;
    l.Costo = 12000;
    l.IdTercero = QStringLiteral("900123");
    l.Confirmado = true;
    return l;
}

}  // namespace

class TestMovInvDocumento : public QObject {
    Q_OBJECT

private slots:
    // The concept decides the stored sign, not the quantity given: a Remision of 4 or -4 is stored
    // as -4, and a Recibo of -4 as 4. Item 0 and an empty control are stored as null, while 2 and
    // "15" are kept.
    void lineaDocumento_data()
    {
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("item");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("fila");
        // Codigo|Nombre|Concepto|Item|Fecha|Cantidad|Usuario|Control|Costo|Unidad|Confirmado|IdTercero|SyA|NumeroRR
        const QString cabeza = QStringLiteral("10000002|ACEITE D'OLIVA|");
        QTest::newRow("remision positiva")
            << "Remision" << 4.0 << 0.0 << ""
            << cabeza + "Remision|-|2026-03-15|-4|BODEGA|-|12000|Unidad|1|900123|0|";
        QTest::newRow("remision negativa")
            << "Remision" << -4.0 << 2.0 << "15"
            << cabeza + "Remision|2|2026-03-15|-4|BODEGA|15|12000|Unidad|1|900123|0|";
        QTest::newRow("recibo negativo")
            << "Recibo" << -4.0 << 0.0 << "16"
            << cabeza + "Recibo|-|2026-03-15|4|BODEGA|16|12000|Unidad|1|900123|0|";
    }
    void lineaDocumento()
    {
        QFETCH(QString, concepto);
        QFETCH(double, cantidad);
        QFETCH(double, item);
        QFETCH(QString, control);
        TestDb db;
        Dia dia;
        fixtura::insumo(db, QStringLiteral("10000002"), QStringLiteral("ACEITE"), 1, 999);
        TipoLineaDocumento l = Linea(concepto, cantidad);
        l.Control = control;

        // The empty last argument means no date of its own, so the row takes the work date, 15
        // March.
        QVERIFY(DAO_MovInv().RegistrarMovimientoDocumento(l, QStringLiteral("CLI01B2"), item, QString()));
        QTEST(Filas(QStringLiteral(
                        "SELECT Codigo, Nombre, Concepto, Item, Fecha, Cantidad, Usuario, Control, Costo, "
                        "Unidad, Confirmado, IdTercero, SyA, NumeroRR FROM movinvhoy"))
                  .join(QLatin1Char('\n')),
              "fila");
        // The time depends on when the test runs, so its hh:mm:ss shape is checked apart from the
        // rest of the row.
        QVERIFY(Filas(QStringLiteral("SELECT Hora FROM movinvhoy"))
                    .value(0)
                    .contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))));
        // The line's total over its quantity.
        QCOMPARE(Filas(QStringLiteral("SELECT Costo FROM INSUMOS WHERE Codigo = '10000002'")),
                 QStringList{"3000"});
        // Campo1 is the stored row's ID, Campo4 its concept.
        QCOMPARE(
            Filas(QStringLiteral("SELECT Tabla, Funcion, Destino, Campo4 FROM COMUNICACIONES ORDER BY id")),
            QStringList({"16|A|CLI01B2|" + concepto, "8|A|000000000000000|" + concepto}));
    }

    // Values given in the line win over the defaults, and the date text is read as day/month/year.
    // No supply is seeded and the cost is 0, yet the line is still registered.
    void otraFechaYValoresPropios()
    {
        TestDb db;
        Dia dia;
        TipoLineaDocumento l = Linea(QStringLiteral("Recibo"), 2);
        l.Usuario = QStringLiteral("OTRO");
        l.Unidad = QStringLiteral("LITROS");
        l.SyA = QStringLiteral("B2");
        l.NumeroRR = QStringLiteral("77");
        l.Costo = 0;
        QVERIFY(DAO_MovInv().RegistrarMovimientoDocumento(l, QStringLiteral("CLI01B2"), 0,
                                                          QStringLiteral("14/03/2026")));
        QCOMPARE(Filas(QStringLiteral("SELECT Fecha, Usuario, Unidad, SyA, NumeroRR FROM movinvhoy")),
                 QStringList{"2026-03-14|OTRO|LITROS|B2|77"});
    }

    // Every step after the row is stored can fail: the row, the cost and the outbox rows
    // stand or fall together.
    void fallaNoDejaNada_data()
    {
        QTest::addColumn<QString>("disparador");
        QTest::newRow("costo") << QStringLiteral("BEFORE UPDATE ON INSUMOS");
        // Fails at the second outbox row, when the movement, the supply's cost and the first
        // outbox row have already been written. The case above fails earlier, at the cost.
        QTest::newRow("cola del servidor")
            << QStringLiteral("BEFORE INSERT ON COMUNICACIONES WHEN NEW.Tabla = 8");
    }
    // The database error must not escape as an exception: the call returns false and shows one
    // message containing the database's own text, "disco lleno".
    void fallaNoDejaNada()
    {
        QFETCH(QString, disparador);
        TestDb db;
        Dia dia;
        Mensajes mensajes;
        fixtura::insumo(db, QStringLiteral("10000002"), QStringLiteral("ACEITE"), 1, 999);
        db.exec(QStringLiteral("CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                    .arg(disparador));

        QVERIFY(!DAO_MovInv().RegistrarMovimientoDocumento(Linea(QStringLiteral("Remision"), 4),
                                                           QStringLiteral("CLI01B2"), 0, QString()));
        // The size goes first because a failed QCOMPARE leaves the test, and first() on an empty
        // list is not allowed.
        QCOMPARE(mensajes.vistos.size(), 1);
        QVERIFY2(mensajes.vistos.first().startsWith(kTitulo + QStringLiteral(": ")) &&
                     mensajes.vistos.first().contains(QStringLiteral("disco lleno")),
                 qPrintable(mensajes.vistos.first()));
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM movinvhoy")), 0);
        QCOMPARE(fixtura::cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES")), 0);
        QCOMPARE(Filas(QStringLiteral("SELECT Costo FROM INSUMOS")), QStringList{"999"});
    }

    // The quantity divides the line's total, so 0 has to be refused up front. The message names
    // the product as the line has it, not as the catalogue does.
    void sinCantidadRechazada()
    {
        TestDb db;
        Dia dia;
        Mensajes mensajes;
        fixtura::insumo(db, QStringLiteral("10000002"), QStringLiteral("ACEITE"), 1, 999);
        // Starts as true so that the false checked below can only come from the call.
        bool registrada = true;
        QCOMPARE(FilasEscritas([&] {
                     registrada = DAO_MovInv().RegistrarMovimientoDocumento(Linea(QStringLiteral("Remision"), 0),
                                                                            QStringLiteral("CLI01B2"), 0, QString());
                 }),
                 0);
        QVERIFY(!registrada);
        QCOMPARE(
            mensajes.vistos,
            QStringList{kTitulo +
                        QStringLiteral(": La línea de ACEITE D'OLIVA no tiene cantidad: no se registra.")});
    }
};

TEBRIN_TEST(TestMovInvDocumento)
#include "tst_MovInvDocumento.moc"
