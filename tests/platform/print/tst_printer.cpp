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

    // Positions in twips: lines follow one another by their height; a line set at a
    // height keeps it and the flow goes on below it; an item set at a distance takes the
    // first cell at or after it; a line set back on an earlier row's height prints on that
    // row, over its cells, on a character printer.
    void posicionEnTwips()
    {
        const double celda = Printer::TextWidth(QStringLiteral("X"));
        // 40 cells of the till font at size 10 across the 72 mm the roll prints on.
        QCOMPARE(Printer::TextWidth(QString(40, QLatin1Char('X'))), 72 / 25.4 * 1440);
        const double alto = impresion::altoRenglon(10);

        Printer::Print({"ENCABEZADO"});
        QCOMPARE(Printer::CurrentY(), alto);
        QCOMPARE(Printer::CurrentX(), 0.0);
        Printer::setCurrentY(2000);
        Printer::setCurrentX(0);
        Printer::Print({"X"}, Printer::Sigue);
        QCOMPARE(Printer::CurrentY(), 2000.0);
        Printer::setCurrentX(1000);
        Printer::Print({"CANT"}, Printer::Sigue);
        QCOMPARE(Printer::CurrentX(), 1000 + 4 * celda);
        Printer::setCurrentX(3 * celda);  // exactly on a cell
        Printer::Print({"Z"});
        QCOMPARE(Printer::CurrentX(), 0.0);
        QCOMPARE(Printer::CurrentY(), 2000 + alto);
        Printer::Print({"sigue"});
        Printer::setCurrentY(1000);  // above the line set at 2000
        Printer::setFontSize(20);
        Printer::setCurrentX(3 * 2 * celda);
        Printer::Print({"zz"});

        const impresion::Documento& d = Printer::DocumentoActual();
        QCOMPARE(d.lineas.size(), 4);
        QCOMPARE(d.lineas[1].y, 2000.0);
        QCOMPARE(d.lineas[1].tramos.size(), 3);
        QCOMPARE(d.lineas[1].tramos[1].x, 1000.0);
        QCOMPARE(d.lineas[1].tramos[1].columna, 11);  // 1000 twips is 9.8 cells in
        QCOMPARE(d.lineas[2].y, 2000 + alto);
        QCOMPARE(d.lineas[3].y, 1000.0);
        QCOMPARE(d.lineas[3].tramos[0].columna, 4);  // cells of size 20 are twice as wide
        // The rows from top to bottom; a run set before others on its line prints over them.
        QCOMPARE(textos(), (QStringList{"ENCABEZADO", "   zz", "X  Z      CANT", "sigue"}));
        Printer::KillDoc();

        Printer::setFontSize(10);
        Printer::Print({"AAAAAA"});
        Printer::Print();
        Printer::setCurrentY(0);
        Printer::setCurrentX(2 * celda);
        Printer::Print({"b"});
        QCOMPARE(textos(), (QStringList{"AAbAAA", ""}));
        // The raw printer gets the rows the same way.
        QVERIFY(ImpresionCruda::EscPos(Printer::DocumentoActual()).contains("\x02" "AAbAAA\n\n\x1b"));
    }

    // A page reaches down to the lowest line, also when it was set above the last one.
    void paginaHastaLaLineaMasBaja()
    {
        ImpresionCruda::TerminarCaptura();
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("impresiones"));
        ImpresionCruda::EstablecerImpresorasArchivo({QStringLiteral("BAR")}, carpeta);
        Printer::Seleccionar(Printer::Impresoras().indexOf(QStringLiteral("BAR")));
        Printer::setCurrentY(20000);  // about 353 mm down
        Printer::Print({"abajo"});
        Printer::setCurrentY(0);
        Printer::Print({"arriba"});
        Printer::EndDoc();
        ImpresionCruda::EstablecerImpresorasArchivo({}, {});
        const QStringList pdf = QDir(carpeta).entryList({QStringLiteral("*.pdf")});
        QCOMPARE(pdf.size(), 1);
        QFile f(carpeta + QLatin1Char('/') + pdf[0]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(f.readAll()));
        QVERIFY(m.hasMatch());
        const double altoMm = m.captured(2).toDouble() / 72 * 25.4;
        QVERIFY2(altoMm > 20000 / 1440.0 * 25.4 && altoMm < 400, qPrintable(QString::number(altoMm)));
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
