// The helpers that act outside the database: the HTML report in the temporary folder,
// a grid copied to the clipboard, the cash drawer's pulse on the invoice printer, the
// running-process test and moving the pointer onto a control.

#include "ErrorOf.h"
#include "DialogoModal.h"
#include "TestRegistry.h"
#include "foundation/Module2.h"
#include "foundation/ModuleEjecutables.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/vb/VB.h"
#include "platform/workbook/Escritorio.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Answers the next message box, keeping its text and icon.
struct CajaEsperada {
    QString texto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    CajaEsperada()
    {
        AlAbrirModal<QMessageBox>([this](QMessageBox* m) {
            texto = m->text();
            icono = m->icon();
            m->buttons().first()->click();
        });
    }
};

}  // namespace

class TestUtilidadesSistema : public QObject {
    Q_OBJECT
private slots:
    void htmlReportGoesToAPrivateUniqueFile()
    {
        QStringList abiertos;
        const auto anterior = Escritorio::EstablecerAbridor([&](const QString& r) { abiertos << r; return true; });
        const QString html = QStringLiteral("<html><body>Caja de año</body></html>");
        QCOMPARE(Utilidades::MostrarReporteHTML(html), QString());
        const QString primero = Utilidades::UltimoReporteHTML();
        Utilidades::MostrarReporteHTML(html);
        const QString segundo = Utilidades::UltimoReporteHTML();
        Escritorio::EstablecerAbridor(anterior);

        QCOMPARE(abiertos, (QStringList{primero, segundo}));
        QVERIFY(primero != segundo);  // two reports of one second do not overwrite each other
        const QFileInfo info(primero);
        QCOMPARE(info.absolutePath(), QFileInfo(Utilidades::CarpetaTemporal()).absoluteFilePath());
        QVERIFY(QRegularExpression(QStringLiteral("^ReportTebrinPOS \\d{6}.*\\.html$")).match(info.fileName()).hasMatch());
        QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QFile f(primero);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBF") + html.toUtf8() + "\r\n");
        QFile::remove(primero);
        QFile::remove(segundo);
    }

    void gridToClipboard()
    {
        FlexGrid g;
        g.setCols(3);
        g.setRows(1);
        g.setTextMatrix(0, 0, QStringLiteral("Producto"));
        g.setTextMatrix(0, 1, QStringLiteral("Registro\r\nInventario"));
        g.setTextMatrix(0, 2, QStringLiteral("Valor"));
        {
            CajaEsperada caja;
            Utilidades::CopiarFlexGrid(&g);
            QCOMPARE(caja.texto, QStringLiteral("Las filas del Flexgrid se copiaron al portapapeles "));
            QCOMPARE(caja.icono, QMessageBox::Information);
        }
        // The header row alone is copied, followed by a line end.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Producto\tRegistro Inventario\tValor\t\r\n"));

        g.AddItem(QStringLiteral("12\r\n34\t1.234.567\t-2,50"));
        {
            CajaEsperada caja;
            Utilidades::CopiarFlexGrid(&g);
        }
        QCOMPARE(QGuiApplication::clipboard()->text().section(QStringLiteral("\r\n"), 1, 1),
                 QStringLiteral("12 34\t1234567\t-2,5\t"));

        g.setRows(0);
        CajaEsperada caja;
        Utilidades::CopiarFlexGrid(&g);
        QCOMPARE(caja.texto, QStringLiteral(" No hay datos en el FlexGrid para copiar"));
        QCOMPARE(caja.icono, QMessageBox::Warning);
    }

    void drawerPulseGoesToTheInvoicePrinter()
    {
        ImpresionCruda::IniciarCaptura({QStringLiteral("Caja POS"), QStringLiteral("Cocina")}, QStringLiteral("Cocina"));
        gImprimirFacturaEn = QStringLiteral("Caja POS");
        for (const QString& marca : {QStringLiteral("Bixolon"), QString(), QStringLiteral("Epson")}) {
            gMarcaImpresora = marca;
            Utilidades::AbrirCajonMonedero();
        }
        // A printer that is not installed: the default one.
        gImprimirFacturaEn = QStringLiteral("Ya no existe");
        Utilidades::AbrirCajonMonedero();
        const QList<ImpresionCruda::Trabajo> trabajos = ImpresionCruda::Capturados();
        QCOMPARE(trabajos.size(), 4);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(trabajos[i].impresora, QStringLiteral("Caja POS"));
            QCOMPARE(trabajos[i].datos, QByteArray("\x1B\x70\x00\x19\xFA", 5));
        }
        QCOMPARE(trabajos[3].impresora, QStringLiteral("Cocina"));

        // No printer at all: the drawer stays shut and nothing is raised; the user is
        // told and the log keeps why.
        ImpresionCruda::IniciarCaptura({});
        QStringList mensajes;
        const auto anterior = Utilidades::EstablecerManejadorMensaje(
            [&mensajes](const QString& t, int, const QString&) { mensajes << t; });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No se pudo abrir el cajón monedero.*Printer error")));
        bool abierto = true;
        QCOMPARE(errorOf([&abierto] { abierto = Utilidades::AbrirCajonMonedero(); }), 0);
        Utilidades::EstablecerManejadorMensaje(anterior);
        QVERIFY(!abierto);
        QCOMPARE(mensajes, QStringList{QStringLiteral("No se pudo abrir el cajón monedero: revise la impresora de facturas")});
        QVERIFY(ImpresionCruda::Capturados().isEmpty());

        // A document goes to the default printer's queue as a file, whatever its name; a
        // file that is not there is reported and nothing else is printed instead.
        QTemporaryDir carpeta;
        const QString raro = carpeta.filePath(QStringLiteral("-rf; rm x.xlsx"));
        QFile archivo(raro);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.close();
        QVERIFY(!Utilidades::ImprimirArchivo(carpeta.filePath(QStringLiteral("no esta.xlsx"))));
        QVERIFY(ImpresionCruda::Capturados().isEmpty());
        QVERIFY(Utilidades::ImprimirArchivo(raro));
        QCOMPARE(ImpresionCruda::Capturados().value(0).archivo, raro);
        ImpresionCruda::TerminarCaptura();
        gImprimirFacturaEn.clear();
        gMarcaImpresora.clear();
    }

    void runningProcess()
    {
        // A program of a name no other process has, started here and then ended.
        QTemporaryDir dir;
        const QString nombre = QStringLiteral("tebrinprueba%1").arg(QRandomGenerator::global()->bounded(1000000));
        const QString programa = dir.filePath(nombre);
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), programa));
        QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!ModuleEjecutables::ProcesoEnEjecucion(nombre));
        QProcess p;
        p.start(programa, {QStringLiteral("30")});
        QVERIFY(p.waitForStarted());
        QVERIFY(ModuleEjecutables::ProcesoEnEjecucion(nombre));
        QVERIFY(ModuleEjecutables::ProcesoEnEjecucion(nombre.toUpper()));
        p.kill();
        QVERIFY(p.waitForFinished());
        QVERIFY(!ModuleEjecutables::ProcesoEnEjecucion(nombre));
    }

    void pointerOntoAControl_data()
    {
        QTest::addColumn<QString>("lado");
        QTest::addColumn<QPoint>("punto");  // relative to the control's top left corner
        // A control of 101 x 41 pixels: centres 50.5 -> 50 and 20.5 -> 20 (halves to even).
        QTest::newRow("centre") << QString() << QPoint(50, 20);
        QTest::newRow("T") << QStringLiteral("t") << QPoint(50, 1);
        QTest::newRow("B") << QStringLiteral("B") << QPoint(50, 40);
        QTest::newRow("L") << QStringLiteral("L") << QPoint(1, 20);
        QTest::newRow("R") << QStringLiteral("R") << QPoint(100, 20);
        QTest::newRow("TL") << QStringLiteral("TL") << QPoint(1, 1);
        QTest::newRow("BR") << QStringLiteral("rb") << QPoint(100, 40);
        QTest::newRow("other") << QStringLiteral("X") << QPoint(50, 20);
    }
    void pointerOntoAControl()
    {
        QFETCH(QString, lado);
        QFETCH(QPoint, punto);
        QWidget ventana;
        ventana.resize(400, 300);
        auto* boton = new QWidget(&ventana);
        boton->setGeometry(30, 60, 101, 41);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        Module2::MoverCursorA(boton, lado, 0, 0);
        QCOMPARE(QCursor::pos(), boton->mapToGlobal(punto));
        Module2::MoverCursorA(boton, lado, 5, -3);
        QCOMPARE(QCursor::pos(), boton->mapToGlobal(punto) + QPoint(-3, 5));
    }
};

TEBRIN_TEST(TestUtilidadesSistema)
#include "tst_UtilidadesSistema.moc"
