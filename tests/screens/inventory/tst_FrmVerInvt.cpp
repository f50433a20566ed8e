// The stock query: the group list, the refusals without a group, the balances of the open
// day (the figures summed per supply, the opening balance rule, the three number forms),
// the balance at a past close rebuilt from the history, and its printout.

#include "CajasModales.h"
#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "widgets/controls/BotonComando.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "screens/inventory/FrmVerInvt.h"
#include "screens/inventory/SaldosInventario.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"

#include <QComboBox>
#include <QDateEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Drives the stock query screen with real clicks and checks what its grid, message boxes and
// printout show, after testing the day's sums and the number forms on their own. Each test gets a
// new database and a new message box recorder, while the screen comes from a shared instance that
// is hidden, not destroyed. Tests that need stock seed supplies and movements first, pick the
// group, click a button and read the grid back by column header. Dates are counted from one fixed
// working day, so the expected texts do not depend on the clock.
const QDate kHoy(2026, 12, 12);

// Fills in only the code and the quantity, the two values a list entry needs to be matched to a
// supply and summed.
TipoInsumo Item(const QString& codigo, double cantidad)
{
    TipoInsumo i;
    i.Codigo = codigo;
    i.cantidad = cantidad;
    return i;
}

// The cells of the grid row whose "Nombre" is the name, by header (line breaks removed).
QMap<QString, QString> FilaDe(FlexGridReport* g, const QString& nombre)
{
    // Reads the inner table directly, where row 0 holds the headers and column 0 is skipped.
    FlexGrid* t = g->TablaConsulta;
    QMap<QString, QString> fila;
    for (int r = 1; r < t->Rows(); ++r) {
        // Only line breaks are taken out of a header, so a trailing space stays part of the key:
        // "Cantidad\r\nRegistrada " becomes "CantidadRegistrada ". If two columns shared a header,
        // the later one would replace the earlier.
        for (int c = 1; c < t->Cols(); ++c)
            fila.insert(t->TextMatrix(0, c).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')), t->TextMatrix(r, c));
        if (fila.value(QStringLiteral("Nombre")) == nombre)
            return fila;
        // Emptied after each row that does not match, so a name missing from the grid gives an
        // empty map. The "Agotados" checks rely on that to tell that a supply is not listed.
        fila.clear();
    }
    return fila;
}

}  // namespace

class TestFrmVerInvt : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<CajasModales> cajas;
    // Borrowed from instance() and never deleted here. A value left in its controls by one test
    // may still be there in the next.
    FrmVerInvt* f = nullptr;

    // Adds one stock movement, with dias counted from kHoy: 0 is the open day and -4 is
    // 08/12/2026. The sign of cantidad is stored as given. Every row is named "X", so a supply's
    // name in the grid cannot have come from its movements.
    void movimiento(const QString& tabla, const QString& codigo, const QString& concepto, double cantidad, int dias)
    {
        // The table name goes in through arg() because SQL cannot bind an identifier; the values
        // are bound.
        db->exec(QStringLiteral("INSERT INTO %1 (Codigo, Nombre, Concepto, Fecha, Cantidad) VALUES (?, ?, ?, ?, ?)")
                     .arg(tabla),
                 {codigo, QStringLiteral("X"), concepto, kHoy.addDays(dias), cantidad});
    }

private slots:
    // The working date, the database and the group row are in place before the screen is asked
    // for, so whatever it loads finds them. The row "Inventario1" gives the group list its single
    // entry, COCINA.
    void init()
    {
        FijarFechaTrabajo(kHoy);
        db = std::make_unique<TestDb>();
        gUsuario = clsUsuario();
        cajas = std::make_unique<CajasModales>();
        db->exec(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES ('Inventario1', 'COCINA')"));
        f = FrmVerInvt::instance();
    }
    // The screen is hidden while the recorder and the database still exist, so nothing it does on
    // hiding runs without them.
    void cleanup()
    {
        f->hide();
        cajas.reset();
        db.reset();
    }

    // Sales always leave stock, every list sums over its entries, the count of the day
    // before opens the day (any other count does not).
    void sumasDelDia()
    {
        // The lists go in as sales, purchases, movements and production. Sales 2 and -3 both count
        // as stock going out, giving -5, and the 9 under code 2 must not reach supply 1.
        const SumasDia s({Item(QStringLiteral("1"), 2), Item(QStringLiteral("1"), -3)},
                         {Item(QStringLiteral("1"), 4)}, {Item(QStringLiteral("1"), -1), Item(QStringLiteral("2"), 9)},
                         {Item(QStringLiteral("1"), -0.5)});
        TipoInsumo a = Item(QStringLiteral("1"), 1);
        a.UInvF = kHoy.addDays(-1);
        a.UInvC = 10;
        a.CantKal = 99;
        // The second argument is the day whose count may open the balance. The supply was counted
        // on that day, so 10 opens it and the 99 in CantKal is ignored: 10 - 5 + 4 - 1 - 0.5 =
        // 7.5.
        const SaldoDia d = s.De(a, kHoy.addDays(-1));
        QCOMPARE(d.venta, -5.0);
        QCOMPARE(d.compra, 4.0);
        QCOMPARE(d.movimientos, -1.0);
        QCOMPARE(d.produccion, -0.5);
        QCOMPARE(d.inicial, 10.0);
        QCOMPARE(d.saldo, 7.5);
        // One day earlier and the count no longer qualifies, so the opening balance falls back to
        // CantKal.
        a.UInvF = kHoy.addDays(-2);
        QCOMPARE(s.De(a, kHoy.addDays(-1)).inicial, 99.0);

        // A supply read with its own day's figures: the lists add to them.
        TipoSaldoDia b;
        b.Codigo = QStringLiteral("1");
        b.UInvF = kHoy.addDays(-1);
        b.UInvC = 10;
        b.CantKal = 99;
        b.venta = -2;
        b.compra = 1;
        b.movimientos = 3;
        // Own figures plus lists: sales -2 - 5 = -7, purchases 1 + 4 = 5, movements 3 - 1 = 2,
        // production -0.5. With the opening 10 the balance is 9.5.
        const SaldoDia e = s.De(b, kHoy.addDays(-1));
        QCOMPARE(e.venta, -7.0);
        QCOMPARE(e.compra, 5.0);
        QCOMPARE(e.movimientos, 2.0);
        QCOMPARE(e.produccion, -0.5);
        QCOMPARE(e.inicial, 10.0);
        QCOMPARE(e.saldo, 9.5);
        // No list has an entry for code 3, so just its own figures count: 10 - 2 + 1 + 3 = 12.
        b.Codigo = QStringLiteral("3");
        QCOMPARE(s.De(b, kHoy.addDays(-1)).saldo, 12.0);
    }

    void formasNumericas_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        // Zero is the one row where the forms differ: FormaA gives two decimals, the other two
        // give four. The fractions below one, 0.25 and -0.5, keep four decimals in all three, and
        // 1234.5 gets two.
        QTest::newRow("cero") << 0.0 << "0,00" << "0,0000" << "0,0000";
        QTest::newRow("fraccion") << 0.25 << "0,2500" << "0,2500" << "0,2500";
        QTest::newRow("mayor") << 1234.5 << "1.234,50" << "1.234,50" << "1.234,50";
        QTest::newRow("negativa") << -0.5 << "-0,5000" << "-0,5000" << "-0,5000";
    }
    void formasNumericas()
    {
        QFETCH(double, x);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QCOMPARE(FormaA(x), a);
        QCOMPARE(FormaB(x), b);
        QCOMPARE(FormaC(x), c);
    }

    void unSoloGrupoYMensajes()
    {
        f->show();
        QCOMPARE(f->ComboTipo->count(), 1);
        QCOMPARE(f->ComboTipo->itemText(0), QStringLiteral("COCINA"));
        // The prompt is not an entry of the list, whose single item is COCINA, so the screen opens
        // with no group chosen even when there is just one.
        QCOMPARE(f->ComboTipo->currentText(), QStringLiteral("Seleccione Uno"));
        QTest::mouseClick(f->ButtonFiltro->cmdGeneral, Qt::LeftButton);
        QTest::mouseClick(f->ButtonAgotados->cmdGeneral, Qt::LeftButton);
        QCOMPARE(cajas->textos, (QStringList{QStringLiteral("Seleccione un Tipo de Inventario"),
                                             QStringLiteral("Seleccione un Tipo de Inventario")}));
        // Both buttons refuse with the same text but under different titles, in the order of the
        // clicks.
        QCOMPARE(cajas->titulos, (QStringList{QStringLiteral("Error en los datos"), QStringLiteral("Error en Datos")}));
    }

    // The day's view: a supply counted yesterday with a movement of the day; one at zero
    // (listed under "Agotados"), one at 0.5 (not listed there).
    void saldosDelDia()
    {
        fixtura::insumo(*db, QStringLiteral("11000001"), QStringLiteral("LECHE"), 1, 2, 1, QStringLiteral("CC"));
        fixtura::insumo(*db, QStringLiteral("11000002"), QStringLiteral("HUEVO"), 1, 0, 1, QStringLiteral("UNIDAD"));
        fixtura::insumo(*db, QStringLiteral("11000003"), QStringLiteral("SAL"), 1, 0, 1, QStringLiteral("GRAMOS"));
        // CantKal is set to 99 to stand apart from the count of 10: if the wrong opening were
        // used, the balance would read 96 instead of 7.
        db->exec(QStringLiteral("UPDATE INSUMOS SET UInvF = ?, UInvC = 10, CantKal = 99 WHERE Codigo = '11000001'"),
                 {kHoy.addDays(-1)});
        db->exec(QStringLiteral("UPDATE INSUMOS SET CantKal = 0.5 WHERE Codigo = '11000003'"));
        movimiento(QStringLiteral("movinvhoy"), QStringLiteral("11000001"), QStringLiteral("Inventario Enviado POS"), -3, 0);
        f->show();
        f->ComboTipo->setCurrentIndex(0);
        QTest::mouseClick(f->ButtonFiltro->cmdGeneral, Qt::LeftButton);
        FlexGridReport* g = f->FlexGridReport1;
        QCOMPARE(g->NombreArchivo, QStringLiteral("Saldos de COCINA"));
        const auto leche = FilaDe(g, QStringLiteral("LECHE"));
        QCOMPARE(leche.value(QStringLiteral("SaldoUltimo cierre")), QStringLiteral("10,00"));
        QCOMPARE(leche.value(QStringLiteral("TrasladosHoy")), QStringLiteral("-3,00"));
        QCOMPARE(leche.value(QStringLiteral("Saldo")), QStringLiteral("7,00"));
        // The cost is the balance times the unit cost given to the fixture: 7 x 2 = 14.
        QCOMPARE(leche.value(QStringLiteral("Costo")), vb::FormatCurrency(14));
        // SAL has no count from the day before, so its opening comes from CantKal, 0.5.
        QCOMPARE(FilaDe(g, QStringLiteral("SAL")).value(QStringLiteral("SaldoUltimo cierre")), QStringLiteral("0,5000"));
        QVERIFY(f->ButtonFiltro->Enabled());

        QTest::mouseClick(f->ButtonAgotados->cmdGeneral, Qt::LeftButton);
        QVERIFY(!FilaDe(g, QStringLiteral("HUEVO")).isEmpty());
        QVERIFY(FilaDe(g, QStringLiteral("SAL")).isEmpty());
        QVERIFY(FilaDe(g, QStringLiteral("LECHE")).isEmpty());
    }

    // Three days back: counted 20 five days back, then a sale, a purchase stored negative
    // and a transfer four days back; a supply never counted shows 01/01/2001 and 0.
    void saldoAlCierreEImpresion()
    {
        // Capture starts before anything prints, and the printer chosen for the printout carries
        // the same name as the captured one.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        fixtura::insumo(*db, QStringLiteral("11000001"), QStringLiteral("LECHE"), 1, 0, 1, QStringLiteral("CC"));
        fixtura::insumo(*db, QStringLiteral("11000002"), QStringLiteral("NUNCA CONTADO"), 1, 0, 1, QStringLiteral("CC"));
        const QString l = QStringLiteral("11000001");
        // The count of 20 starts the rebuild and the later rows are applied to it: 20 - 5 + 4 - 2
        // = 17. The purchase is stored as -4 yet has to add 4.
        movimiento(QStringLiteral("movinv"), l, QStringLiteral("Registro Inventario"), 20, -5);
        movimiento(QStringLiteral("movinv"), l, QStringLiteral("Producto Vendido"), -5, -4);
        movimiento(QStringLiteral("movinv"), l, QStringLiteral("Compra"), -4, -4);
        movimiento(QStringLiteral("movinv"), l, QStringLiteral("Inventario Enviado POS"), -2, -4);
        // A purchase without any earlier count: the 9 must not show up as a balance, which stays
        // at zero.
        movimiento(QStringLiteral("movinv"), QStringLiteral("11000002"), QStringLiteral("Compra"), 9, -4);
        f->show();
        f->ComboTipo->setCurrentIndex(0);
        f->dtpFecha->setDate(kHoy.addDays(-3));
        QTest::mouseClick(f->ButtonFiltro->cmdGeneral, Qt::LeftButton);
        FlexGridReport* g = f->FlexGridReport1;
        // Checked on the raw table because FilaDe removes the line break from the header.
        QCOMPARE(g->TablaConsulta->TextMatrix(0, 3), QStringLiteral("Cantidad\r\nRegistrada "));
        const QString saldo = QStringLiteral("Saldo al cierre 09/12/2026");
        const auto leche = FilaDe(g, QStringLiteral("LECHE"));
        QCOMPARE(leche.value(QStringLiteral("Fecha UltimoRegistro Inventario")), QStringLiteral("07/12/2026"));
        QCOMPARE(leche.value(QStringLiteral("CantidadRegistrada ")), QStringLiteral("20,00"));
        QCOMPARE(leche.value(QStringLiteral("Traslados")), QStringLiteral("-2,00"));
        QCOMPARE(leche.value(QStringLiteral("Compra")), QStringLiteral("4,00"));
        QCOMPARE(leche.value(QStringLiteral("Venta")), QStringLiteral("-5,00"));
        QCOMPARE(leche.value(saldo), QStringLiteral("17,00"));
        const auto nunca = FilaDe(g, QStringLiteral("NUNCA CONTADO"));
        QCOMPARE(nunca.value(QStringLiteral("Fecha UltimoRegistro Inventario")), QStringLiteral("01/01/2001"));
        QCOMPARE(nunca.value(QStringLiteral("CantidadRegistrada ")), QStringLiteral("0,00"));
        QCOMPARE(nunca.value(saldo), QStringLiteral("0,0000"));

        emit g->Imprimir();
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QCOMPARE(docs.size(), 1);
        const QStringList t = docs[0].textos();
        // The title is compared without its outer spaces, while the LECHE line is matched exactly
        // as printed, inner padding included.
        QStringList recortadas;
        for (const QString& x : t)
            recortadas << x.trimmed();
        QVERIFY2(recortadas.contains(QStringLiteral("SALDO DE COCINA DIA 09/12/2026")), qPrintable(t.join(u'\n')));
        QVERIFY2(t.contains(QStringLiteral("17       LECHE")), qPrintable(t.join(u'\n')));

        // The purchase list has no balance column: nothing prints.
        QTest::mouseClick(f->ButtonMercado->cmdGeneral, Qt::LeftButton);
        emit g->Imprimir();
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 1);
        // Printer state, capture and printer name are global, so they are put back for the tests
        // that follow.
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gImprimirFacturaEn.clear();
    }
};

TEBRIN_TEST(TestFrmVerInvt)
#include "tst_FrmVerInvt.moc"
