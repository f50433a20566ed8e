// The price list printout: nothing for an empty catalogue; the header, then each product
// with its price in the regional currency form ending on column 39, a long name pushing
// its price to the next line, and no footer.

#include <QtTest>

#include "FixturaCatalogo.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Variables.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"

class TestListaPrecios : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        gImprimirFacturaEn = QStringLiteral("CAJA");
        gNombreEstablecimiento = QStringLiteral("El Fogón");
        gFechaTrabajoTexto = QStringLiteral("05/03/2026");
    }
    void cleanup()
    {
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        gImprimirFacturaEn.clear();
        gNombreEstablecimiento.clear();
        gFechaTrabajoTexto.clear();
        db.reset();
    }

    void listaPrecios()
    {
        imprimir().listaPrecios();
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());

        fixtura::producto(*db, QStringLiteral("21010010"), QStringLiteral("CAFE"), 2500);
        fixtura::producto(*db, QStringLiteral("21010011"), QStringLiteral("BANDEJA PAISA CON CHICHARRON Y AREPA"),
                          32000);
        imprimir().listaPrecios();
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].impresora, QStringLiteral("CAJA"));
        const QStringList l = docs[0].textos();
        const QString cafe = vb::FormatCurrency(2500);
        const QString bandeja = vb::FormatCurrency(32000);
        const int i = l.indexOf(QStringLiteral("CAFE").leftJustified(39 - cafe.size(), u' ') + cafe);
        QVERIFY2(i > 0, qPrintable(l.join(u'\n')));
        // The long name passes the price's column: the price goes to the next line.
        QCOMPARE(l.mid(i + 1), (QStringList{QStringLiteral("BANDEJA PAISA CON CHICHARRON Y AREPA"),
                                            QString(39 - bandeja.size(), u' ') + bandeja}));
    }
};

TEBRIN_TEST(TestListaPrecios)
#include "tst_ListaPrecios.moc"
