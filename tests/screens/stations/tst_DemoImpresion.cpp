// The demo restaurant as a main station runs it: its file printers named by the
// settings, and the terminal order it leaves queued printed as a kitchen ticket file.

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

        FrmPDA::Ciclo();
        const QDir carpeta(db.carpeta() + QStringLiteral("/impresiones"));
        const QStringList tickets = carpeta.entryList({QStringLiteral("BAR_*.txt")});
        QCOMPARE(tickets.size(), 1);
        QFile t(carpeta.filePath(tickets.first()));
        QVERIFY(t.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(t.readAll());
        QVERIFY(texto.contains(QStringLiteral("MESA Nº: 8")));
        QVERIFY(texto.contains(QStringLiteral("2 TINTO")));
        QVERIFY(texto.contains(QStringLiteral("-> SIN AZUCAR")));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 23")).toInt(), 0);

        ImpresionCruda::EstablecerImpresorasArchivo({}, {});
        ServiciosCarga::impresorasArea = nullptr;
        ImpresionComandas::comandaFactura = nullptr;
        gImpresorasArea.clear();
        gLongitudPrefijoInv = 0;
    }
};

TEBRIN_TEST(TestDemoImpresion)
#include "tst_DemoImpresion.moc"
