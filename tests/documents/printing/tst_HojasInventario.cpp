// The stock sheets and the simple lists: the count register and the inconsistency sheet
// of the latest count (number forms, units, blocks per concept, name wrapping), the
// monthly sheet without a counting measure, the balance list, and the long text of the
// value list.

#include <QtTest>

#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "data/inventory/clsInsumos.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"

namespace {

// The counts and differences of the first test are dated the day before, 11 December, and the
// monthly test uses 5 December, so they all fall in the month of the working date.
const QDate kHoy(2026, 12, 12);

// An empty list stands for "nothing printed". Searches with contains() compare whole lines, so a
// blank too many or too few makes a check fail.
QStringList Lineas()
{
    const auto docs = ImpresionCruda::DocumentosCapturados();
    return docs.isEmpty() ? QStringList() : docs.last().textos();
}

// The quantity ending at column 29 and the unit at column 39 after the name part.
QString Fila(const QString& nombre, const QString& cantidad, const QString& unidad)
{
    // "HUEVO " with "1.500" is padded to 24 characters, the quantity ends at 29 and "Unidad" after
    // four blanks at 39. A trailing blank in the name is lost in the padding.
    return nombre.leftJustified(29 - cantidad.size(), u' ') + cantidad +
           QString(39 - 29 - unidad.size(), u' ') + unidad;
}

}  // namespace

class TestHojasInventario : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

    // Creates the item and yesterday's count of it. The count row carries the unit 'x', which
    // appears in no expected line: the printed unit comes from the item's measure.
    void conteo(const QString& codigo, const QString& nombre, const QVariant& medida, double cantidad)
    {
        fixtura::insumo(*db, codigo, nombre, 1, 0, 1, medida);
        db->exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Unidad) "
                                "VALUES (?, ?, 'Registro Inventario', ?, ?, 'x')"),
                 {codigo, nombre, kHoy.addDays(-1), cantidad});
    }
    // The code is '1' for all differences, so they are told apart by name. In the monthly test
    // even the measure has to be found by name, because both movements share this code.
    void diferencia(const QString& nombre, const QString& concepto, double cantidad, const QDate& fecha)
    {
        db->exec(QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad) VALUES ('1', ?, ?, ?, ?)"),
                 {nombre, concepto, fecha, cantidad});
    }

private slots:
    void init()
    {
        FijarFechaTrabajo(kHoy);
        db = std::make_unique<TestDb>();
        // Two printers are on offer, so the check for CAJA in listas() means something.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA"), QStringLiteral("OTRA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gNombreEstablecimiento = QStringLiteral("La Terraza");
    }
    void cleanup()
    {
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gImprimirFacturaEn.clear();
        gNombreEstablecimiento.clear();
        db.reset();
    }

    void registroEInconsistencias()
    {
        // Without any count the register prints its footer only, the differences nothing.
        imprimir().RegistroInventario(1, QStringLiteral("COCINA"));
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
        QVERIFY(!Lineas().contains(QStringLiteral("COCINA")));
        QVERIFY(Lineas().contains(QStringLiteral("Software Elaborado por Tebrin")));
        imprimir().InconsistenciasInventario(1, QStringLiteral("COCINA"));
        // The number of captured documents stays at one, which shows that the difference sheet
        // sent nothing, not even a footer.
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);

        // The three items cover the quantity forms and units: 0.25 prints as "0,2500" and 1500 as
        // "1.500"; the long unit text becomes "cc", a null measure "Unidad", and GRAMOS stays as
        // it is.
        conteo(QStringLiteral("11000001"), QStringLiteral("LECHE"), QStringLiteral("Centimetos Cubicos"), 0.25);
        conteo(QStringLiteral("11000002"), QStringLiteral("HUEVO"), QVariant(), 1500);
        conteo(QStringLiteral("11000003"), QStringLiteral("QUESO CAMPESINO SIN SAL"), QStringLiteral("GRAMOS"), 2);
        imprimir().RegistroInventario(1, QStringLiteral("COCINA"));
        QStringList l = Lineas();
        QVERIFY2(l.contains(QStringLiteral("Registro de Inventario de ")), qPrintable(l.join(u'\n')));
        QVERIFY(l.contains(QStringLiteral("COCINA")));
        QVERIFY2(l.contains(Fila(QStringLiteral("LECHE "), QStringLiteral("0,2500"), QStringLiteral("cc"))),
                 qPrintable(l.join(u'\n')));
        QVERIFY(l.contains(Fila(QStringLiteral("HUEVO "), QStringLiteral("1.500"), QStringLiteral("Unidad"))));
        // The name is cut after its last whole word that fits; the rest follows on its own line.
        const int q = int(l.indexOf(Fila(QStringLiteral("QUESO CAMPESINO SIN "), QStringLiteral("2"), QStringLiteral("GRAMOS"))));
        QVERIFY2(q > 0, qPrintable(l.join(u'\n')));
        // The name has 23 characters. "QUESO CAMPESINO SIN " takes the first 20, and "SAL" goes on
        // alone, without quantity or unit.
        QCOMPARE(l[q + 1], QStringLiteral("SAL"));

        // The surplus is inserted before the shortage, yet FALTANTE must print first, so the order
        // of the blocks does not follow the order of insertion.
        diferencia(QStringLiteral("LECHE"), QStringLiteral("Sobrante"), 0.25, kHoy.addDays(-1));
        diferencia(QStringLiteral("HUEVO"), QStringLiteral("Faltante"), 2, kHoy.addDays(-1));
        imprimir().InconsistenciasInventario(1, QStringLiteral("COCINA"));
        l = Lineas();
        QVERIFY(l.contains(QStringLiteral("Dia 11/12/2026")));
        const int faltante = int(l.indexOf(QStringLiteral("FALTANTE")));
        const int sobrante = int(l.indexOf(QStringLiteral("SOBRANTE")));
        QVERIFY2(faltante > 0 && sobrante > faltante, qPrintable(l.join(u'\n')));
        // The first row is two lines below the block's heading. Just the first 29 characters are
        // compared, which leaves the unit out.
        QCOMPARE(l[faltante + 2].left(29), QStringLiteral("HUEVO").leftJustified(28, u' ') + QStringLiteral("2"));
        // The same item prints differently on the two sheets: "0,2500" and "cc" in the register,
        // "0,25" and "CC" here.
        QVERIFY(l.contains(Fila(QStringLiteral("LECHE "), QStringLiteral("0,25"), QStringLiteral("CC"))));
    }

    // An item without a counting measure prints its quantity undivided; a measure of 4
    // divides; a name over 20 characters goes on on the next line.
    void inconsistenciasDelMes()
    {
        // Filtro 2 is the value passed to InconsistenciasInventarioMes() below. CantidadMedida 0
        // is the case in which a division must be avoided.
        db->exec(QStringLiteral("INSERT INTO INVENTAR (Codigo, Nombre, Filtro, CantidadMedida) VALUES "
                                "(1, 'VINO TINTO', 2, 0), (2, 'CERVEZA NACIONAL EN LATA', 2, 4)"));
        diferencia(QStringLiteral("VINO TINTO"), QStringLiteral("Faltante"), 3, QDate(2026, 12, 5));
        diferencia(QStringLiteral("CERVEZA NACIONAL EN LATA"), QStringLiteral("Faltante"), 10, QDate(2026, 12, 5));
        imprimir().InconsistenciasInventarioMes(2, QStringLiteral("BAR"), 12);
        const QStringList l = Lineas();
        QVERIFY2(l.contains(QStringLiteral("VINO TINTO") + QString(39 - 10 - 4, u' ') + QStringLiteral("3,00")),
                 qPrintable(l.join(u'\n')));
        // The measure of 4 turns 10 into 2,50. The first 20 characters of the name, 15 blanks and
        // the four of the amount end at column 39, as in the undivided row above.
        QVERIFY2(l.contains(QStringLiteral("CERVEZA NACIONAL EN ") + QString(39 - 20 - 4, u' ') + QStringLiteral("2,50")),
                 qPrintable(l.join(u'\n')));
        QVERIFY(l.contains(QStringLiteral("LATA")));
        QVERIFY(l.contains(QStringLiteral("Dia 05/12/2026")));
    }

    void saldos()
    {
        QList<clsInsumos> lista;
        clsInsumos a;
        a.set_Nombre(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));  // 26 characters
        a.set_cantidad(2);
        clsInsumos b;
        b.set_Nombre(QStringLiteral("SAL"));
        b.set_cantidad(-2.5);
        lista << a << b;
        imprimir().SaldoInventario(lista, QStringLiteral("Saldo de COCINA dia 12/12/2026"));
        QStringList l = Lineas();
        // The quantity has nine columns and the name the next 24, so A to X fit on the row and
        // "YZ" goes below, after nine blanks. A whole quantity prints without decimals, -2.5 with
        // two.
        const int i = int(l.indexOf(QStringLiteral("2        ABCDEFGHIJKLMNOPQRSTUVWX")));
        QVERIFY2(i > 0, qPrintable(l.join(u'\n')));
        QCOMPARE(l[i + 1], QStringLiteral("         YZ"));
        QVERIFY(l.contains(QStringLiteral("-2,50    SAL")));
        QVERIFY(l.contains(QStringLiteral("CANT            NOMBRE")));

        // An empty list still prints its header and footer.
        imprimir().SaldoInventario({}, QStringLiteral("Saldo de BAR dia 12/12/2026"));
        l = Lineas();
        QVERIFY(l.contains(QStringLiteral("CANT            NOMBRE")));
        QVERIFY(l.contains(QStringLiteral("Software Elaborado por Tebrin")));
    }

    // Rows from 1 (row 0 is not printed); the value list's text over 40 characters keeps its
    // first 40 on the row line and the rest on the next.
    void listas()
    {
        const QString largo = QString(40, u'A') + QStringLiteral("BCD");
        // A row holds quantity, text and value in that order. Callers must keep index 0 for
        // something that is not data.
        imprimir().ListaCantidadNombreValor({{QStringLiteral("no"), QStringLiteral("fila cero"), QString()},
                                             {QStringLiteral("3"), largo, QStringLiteral("9.000")}},
                                            QStringLiteral("Lista de Valores"));
        QStringList l = Lineas();
        QVERIFY(!l.join(u'\n').contains(QStringLiteral("fila cero")));
        // Four columns for the quantity and 40 for the text make 44; seven blanks and "9.000" then
        // end at column 56. The overflow goes below the text, after four blanks.
        QVERIFY2(l.contains(QStringLiteral("  3 ") + QString(40, u'A') + QString(56 - 44 - 5, u' ') + QStringLiteral("9.000")),
                 qPrintable(l.join(u'\n')));
        QVERIFY(l.contains(QStringLiteral("    BCD")));

        // In this list the name comes before the quantity, and row 0 may be empty.
        imprimir().ListaCantidadNombre({{}, {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("12")}},
                                       QStringLiteral("Lista de Saldos"));
        QCOMPARE(ImpresionCruda::DocumentosCapturados().last().impresora, QStringLiteral("CAJA"));
        l = Lineas();
        // The first 20 letters, 17 blanks and "12" end at column 39.
        QVERIFY2(l.contains(QStringLiteral("ABCDEFGHIJKLMNOPQRST") + QString(37 - 20, u' ') + QStringLiteral("12")),
                 qPrintable(l.join(u'\n')));
    }
};

TEBRIN_TEST(TestHojasInventario)
#include "tst_HojasInventario.moc"
