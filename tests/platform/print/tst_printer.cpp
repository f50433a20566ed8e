// The character-cell printer: Print items and Tab columns as the documents rely on them,
// fonts kept per run, nothing sent before EndDoc, the capture's failing printers, the
// ESC/POS bytes of a raw queue and the files of a file printer.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "ErrorOf.h"
#include "TestRegistry.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"

using Printer::Item;
using Printer::Num;
using Printer::Tab;

class TestPrinter : public QObject {
    Q_OBJECT

    static QStringList textos() { return Printer::DocumentoActual().textos(); }

private slots:
    void init()
    {
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA"), QStringLiteral("COCINA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
    }
    void cleanup()
    {
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
    }

    void itemsYColumnas_data()
    {
        QTest::addColumn<QList<QList<Item>>>("sentencias");
        QTest::addColumn<QStringList>("lineas");
        using L = QList<QList<Item>>;
        QTest::newRow("number items") << L{{Num(2), "x", Num(-2), "y", Num(2.5)}} << QStringList{" 2 x-2 y 2,5 "};
        QTest::newRow("tab pads to the column") << L{{"AB", Tab(6), "C"}} << QStringList{"AB   C"};
        QTest::newRow("tab to the current column stays") << L{{"ABCDE", Tab(6), "F"}} << QStringList{"ABCDEF"};
        QTest::newRow("tab to a passed column goes to the next line")
            << L{{"ABCDEFG", Tab(3), "Z"}} << QStringList{"ABCDEFG", "  Z"};
        QTest::newRow("tab below 1 is column 1") << L{{Tab(-4), "A"}, {Tab(0), "B"}} << QStringList{"A", "B"};
        QTest::newRow("empty statement is an empty line") << L{{"A"}, {}, {"B"}} << QStringList{"A", "", "B"};
    }
    void itemsYColumnas()
    {
        QFETCH(QList<QList<Item>>, sentencias);
        QFETCH(QStringList, lineas);
        for (const auto& s : sentencias)
            Printer::Print(s);
        QCOMPARE(textos(), lineas);
    }

    void continuaLaLineaYFechas()
    {
        Printer::Print({"Hora"}, Printer::Sigue);
        QCOMPARE(Printer::Columna(), 5);
        Printer::Print({Tab(8), Item::Fecha(QDate(2026, 3, 4))});
        Printer::Print({"fin"});
        QCOMPARE(textos(), (QStringList{"Hora   04/03/2026", "fin"}));
    }

    void fuentesPorTramoYNadaAntesDeEndDoc()
    {
        Printer::setFontName(QStringLiteral("Courier 17 CPI"));
        Printer::setFontSize(16);
        Printer::setFontBold(true);
        Printer::Print({"MESA"}, Printer::Sigue);
        Printer::setFontBold(false);
        Printer::setFontSize(10);
        Printer::Print({" 5"});
        Printer::Print();
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        Printer::Seleccionar(1);
        Printer::EndDoc();
        const auto docs = ImpresionCruda::DocumentosCapturados();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].impresora, QStringLiteral("COCINA"));
        const auto& l = docs[0].lineas[0];
        QCOMPARE(l.tramos.size(), 2);
        QVERIFY(l.tramos[0].fuente.negrita);
        QCOMPARE(l.tramos[0].fuente.tamano, 16.0);
        QCOMPARE(l.tramos[1].columna, 5);
        QVERIFY(!l.tramos[1].fuente.negrita);
        QCOMPARE(docs[0].lineas[1].fuente.tamano, 10.0);  // the empty line keeps its font
        QVERIFY(!Printer::DocumentoAbierto());
        // The printer and the font stay for the next document.
        QCOMPARE(Printer::DeviceName(), QStringLiteral("COCINA"));
        QCOMPARE(Printer::FontName(), QStringLiteral("Courier 17 CPI"));
    }

    void impresorasYFallos()
    {
        QCOMPARE(Printer::DeviceName(), QStringLiteral("CAJA"));  // the default before a selection
        QCOMPARE(errorOf([] { Printer::Seleccionar(2); }), 380);
        ImpresionCruda::FallarImpresora(QStringLiteral("COCINA"));
        Printer::Seleccionar(1);
        QVERIFY(!Printer::Responde());
        Printer::Print({"x"});
        QCOMPARE(errorOf([] { Printer::EndDoc(); }), 482);
        QVERIFY(!Printer::DocumentoAbierto());
        QVERIFY(ImpresionCruda::DocumentosCapturados().isEmpty());
        Printer::Seleccionar(0);
        QVERIFY(Printer::Responde());

        ImpresionCruda::IniciarCaptura({});
        QCOMPARE(errorOf([] { Printer::DeviceName(); }), 484);
        QVERIFY(!Printer::Responde());
    }

    void bytesEscPos()
    {
        impresion::Documento doc;
        impresion::Fuente normal;
        impresion::Fuente grande;
        grande.tamano = 16;
        grande.negrita = true;
        doc.lineas.append({{{1, QStringLiteral("MESA Nº: "), grande}, {10, QStringLiteral("Ñ"), normal}}, normal});
        doc.lineas.append({{}, normal});
        doc.lineas.append({{{3, QStringLiteral("a"), normal}}, normal});
        const QByteArray esperado = QByteArray("\x1b@\x1bt\x02") + "\x1b" "E\x01" + "\x1d!\x11" + "MESA N\xa7: " +
                                    "\x1b" "E" + '\0' + "\x1d!" + '\0' + "\xa5\n" + "\n" + "  a\n" + "\x1b" "d\x04" +
                                    "\x1dV\x42" + '\0';
        QCOMPARE(ImpresionCruda::EscPos(doc), esperado);
    }

    void impresoraDeArchivo()
    {
        ImpresionCruda::TerminarCaptura();
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("impresiones"));
        ImpresionCruda::EstablecerImpresorasArchivo({QStringLiteral("BAR")}, carpeta);
        const int i = Printer::Impresoras().indexOf(QStringLiteral("BAR"));
        QVERIFY(i >= 0);
        QVERIFY(!ImpresionCruda::EsColaCruda(QStringLiteral("BAR")));
        Printer::Seleccionar(i);
        QVERIFY(Printer::Responde());
        Printer::Print({"MESA Nº: 7"});
        Printer::EndDoc();
        ImpresionCruda::EstablecerImpresorasArchivo({}, {});
        const QStringList txt = QDir(carpeta).entryList({QStringLiteral("*.txt")});
        QCOMPARE(txt.size(), 1);
        QVERIFY(txt[0].startsWith(QLatin1String("BAR_")));
        QFile f(carpeta + QLatin1Char('/') + txt[0]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("MESA Nº: 7\n"));
        QCOMPARE(QDir(carpeta).entryList({QStringLiteral("*.pdf")}).size(), 1);
        QVERIFY(QDir(carpeta).entryList({QStringLiteral("*.tmp")}).isEmpty());
    }
};

TEBRIN_TEST(TestPrinter)
#include "tst_printer.moc"
