// The demo restaurant as a main station runs it: its file printers named by the
// settings, the tickets the day owes printed at the start, and the terminal order it
// leaves queued printed as a kitchen ticket file.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "FixtureComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/EsquemaBD.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"
#include "screens/stations/FrmPDA.h"

class TestDemoImpresion : public QObject {
    Q_OBJECT

private slots:
    void pedidoDeTerminalSaleEnArchivo()
    {
        TestDb db;
        EntornoPedidos entorno;
        EsquemaBD::CargarDemo(gConexion->connection());
        gTipoTerminal = QStringLiteral("MAESTRO");
        gLongitudPrefijoInv = 4;
        DAO_Acompanamientos::RegistrarServicios();
        QFile lista(db.carpeta() + QStringLiteral("/impresoras-archivo"));
        QVERIFY(lista.open(QIODevice::WriteOnly));
        lista.write("CAJA\nCOCINA\nBAR\n");
        lista.close();
        imprimir::CargarImpresorasArchivo(db.carpeta());
        Printer::Reiniciar();
        // The settings load fills the area printers through the printing subsystem.
        imprimir::RegistrarServicios();
        DAO_XX0100().VariablesEntorno2();
        QCOMPARE(gImprimirFacturaEn, QStringLiteral("CAJA"));
        QCOMPARE(gImpresorasArea.size(), 2);

        // The monitor's start prints the tickets the day owes (table 12's ajiaco, and the
        // limonada table 21 paid while the bar printer was out), a table at a time; then a
        // cycle takes in the terminal's order.
        FrmPDA::ImprimirPendientes();
        while (imprimir::QuedanDebidas())
            imprimir().RetomarSiguiente();
        FrmPDA::Ciclo();
        const QDir carpeta(db.carpeta() + QStringLiteral("/impresiones"));
        const auto textos = [&](const QString& impresora) {
            QStringList r;
            for (const QString& nombre : carpeta.entryList({impresora + QStringLiteral("_*.txt")}, QDir::Files,
                                                           QDir::Name)) {
                QFile t(carpeta.filePath(nombre));
                if (t.open(QIODevice::ReadOnly))
                    r << QString::fromUtf8(t.readAll());
            }
            return r;
        };
        const QStringList bar = textos(QStringLiteral("BAR"));
        QCOMPARE(bar.size(), 2);
        QVERIFY(bar.at(0).contains(QStringLiteral("MESA Nº: 21")));
        QVERIFY(bar.at(0).contains(QStringLiteral("LIMONADA NATURAL")));
        QVERIFY(bar.at(1).contains(QStringLiteral("MESA Nº: 8")));
        QVERIFY(bar.at(1).contains(QStringLiteral("2 TINTO")));
        QVERIFY(bar.at(1).contains(QStringLiteral("-> SIN AZUCAR")));
        const QStringList cocina = textos(QStringLiteral("COCINA"));
        QCOMPARE(cocina.size(), 1);
        QVERIFY(cocina.at(0).contains(QStringLiteral("MESA Nº: 12")));
        QVERIFY(cocina.at(0).contains(QStringLiteral("AJIACO SANTAFEREÑO")));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")).toInt(), 0);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE ImprCoc = 'P'")).toInt(), 0);

        ImpresionCruda::EstablecerImpresorasArchivo({}, {});
        ServiciosCarga::impresorasArea = nullptr;
        ImpresionComandas::comandaFactura = nullptr;
        gImpresorasArea.clear();
        gLongitudPrefijoInv = 0;
    }
};

TEBRIN_TEST(TestDemoImpresion)
#include "tst_DemoImpresion.moc"
