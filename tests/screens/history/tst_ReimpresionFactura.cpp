// An invoice printed when its bill is paid and printed again from the invoice history once
// its day is closed: the reprint reads, line by line, what the original read. Bills whose
// lines' tax bases round differently one by one than summed, lines one by one or grouped,
// a delivery charge and a withholding.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "Cajas.h"
#include "MensajesPrueba.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "screens/history/DialogHistoricoFacturas.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/print/ImpresionCruda.h"
#include "platform/print/Printer.h"
#include "documents/printing/imprimir.h"
#include "data/purchasing/ServiciosCompras.h"
#include "data/session/Sesion.h"

namespace {

// Sells lines into COMANDAS, bills and pays them through DAO_Comandas, and prints the result as
// captured document 0. CerrarDia then moves the rows into CONGEN, the business date goes forward a
// day, and the history dialog prints the same number as document 1 for a line-by-line comparison.
// The two printouts thus draw on different tables, and the stored bases and taxes are what link
// them. Settings, business date, user, print capture and message handler are process-wide, so
// init() sets them up before a data row and cleanup() undoes them after it. The first print has to
// come before the close, and the close before the dialog opens.
const QDate kDiaFactura(2026, 3, 14);
const QDate kHoy(2026, 3, 15);

struct LineaVenta {
    QString nombre;
    QString codigo;
    double valor;
    double tasa;  // 0.08 impoconsumo, 0.19 IVA
};

// One open line as the order screen stores it: base and tax are the unrounded shares of
// the amount.
void Vender(TestDb& db, const QString& mesa, const LineaVenta& l)
{
    // The amount already includes its tax, so the tax is taken out of it rather than added: 4000
    // at 0.08 gives 296.30 of tax over a base of 3703.70, and 1071000 at 0.19 gives 171000 over
    // 900000.
    const double impuesto = l.valor * l.tasa / (1 + l.tasa);
    // The rate picks the tax name: the 0.1 limit separates the two rates in use here, 0.08 and
    // 0.19. The line is dated with the invoice day and left pending, as an unpaid order.
    db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, CodigoAB, NombreProducto, Cantidad, Valor, BImp, ImpVr, Impx, "
                           "Estado, Concepto, Fecha, Hora, Mesero, Ok) "
                           "VALUES (?, ?, ?, -1, ?, ?, ?, ?, 'Pendiente', 'Ventas', ?, '20:00:00', 'ANA', '0')"),
            {mesa, l.codigo, l.nombre, l.valor, l.valor - impuesto, impuesto,
             l.tasa < 0.1 ? QStringLiteral("IMPOCONSUMO") : QStringLiteral("IVA 19"), kDiaFactura});
}

// The daily close's copy of the day's rows into the movement ledger, and the day emptied.
void CerrarDia(TestDb& db)
{
    // Copying in IdComanda order keeps the lines in the sequence they were sold, which matters
    // because the reprint is compared by position. BImp and ImpVr go over as stored, without
    // rounding. The date is bound from kDiaFactura instead of being read from the row.
    db.exec(QStringLiteral("INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, hora, mesero, Especie, "
                           "estado, idfactura, concepto, ok, idproducto, Detalle, detalle1, detalle2, CodigoAB, BImp, "
                           "Impx, ImpVr, Tercero) SELECT IdMesa, NombreProducto, Cantidad, Valor, ?, Hora, Mesero, "
                           "Especie, Estado, IdFactura, Concepto, Ok, IdProducto, Detalle, Detalle1, Detalle2, "
                           "CodigoAB, BImp, Impx, ImpVr, Tercero FROM COMANDAS "
                           "WHERE NombreProducto <> 'Registro de Control' ORDER BY IdComanda"),
            {kDiaFactura});
    // The COMANCYG rows are appended after the sales lines. They bring CodigoC and no tax columns,
    // so the taxes of the reprint rest on the rows copied above.
    db.exec(QStringLiteral("INSERT INTO CONGEN (idmesa, NombreProducto, cantidad, Valor, fecha, hora, mesero, Especie, "
                           "estado, idfactura, concepto, ok, idproducto, Detalle, CodigoC) SELECT IdMesa, "
                           "NombreProducto, Cantidad, Valor, ?, Hora, Mesero, Especie, Estado, IdFactura, Concepto, "
                           "ok, idproducto, Detalle, CodigoC FROM COMANCYG ORDER BY IdComanda"),
            {kDiaFactura});
    // Emptied after both copies, and with the same exclusion as the first one, so the control row
    // that was not copied stays in place.
    db.exec(QStringLiteral("DELETE FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'"));
    db.exec(QStringLiteral("DELETE FROM COMANCYG"));
}

void Ajustes()
{
    gRegimen = QStringLiteral("Comun");
    gPropina = true;
    gServicio = 10;
    gValorDomicilio = 3000;
    gConceptoDomicilio = QStringLiteral("Domicilio");
    gNombreFacturaCerrada = QStringLiteral("Factura");
    gNombreMeseroFactura = true;
    gTituloVendedor = QStringLiteral("Mesero");
    gNumeroMesaFactura = true;
    gTamanoFactura = QStringLiteral("rollo");
    // The same printer name that init() hands to IniciarCaptura, so the bill goes to a captured
    // printer.
    gImprimirFacturaEn = QStringLiteral("CAJA");
    gNombreEstablecimiento = QStringLiteral("El Fogon");
    gDatoFacturaClienteNombre = true;
}

// Besides the settings from Ajustes, this resets the grouping flag that the test body sets per row
// and the date and user that init() sets. These globals outlive the test object, and a value left
// behind would reach the next test in the process.
void Restaurar()
{
    gRegimen.clear();
    gPropina = false;
    gServicio = 0;
    gValorDomicilio = 0;
    gConceptoDomicilio.clear();
    gNombreFacturaCerrada.clear();
    gNombreMeseroFactura = false;
    gTituloVendedor.clear();
    gNumeroMesaFactura = false;
    gTamanoFactura.clear();
    gImprimirFacturaEn.clear();
    gAgruparProductosCuenta = false;
    gDatoFacturaClienteNombre = false;
    gFechaTrabajo = QDate();
    gFechaTrabajoTexto.clear();
    gUsuario = clsUsuario();
}

// Index 0 is the original and 1 the reprint, in the order they were printed.
QStringList Impreso(int documento)
{
    return ImpresionCruda::DocumentosCapturados().value(documento).textos();
}

}  // namespace

class TestReimpresionFactura : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<Cajas> cajas;
    // Messages raised through Utilidades while a row runs; they become the failure text when the
    // payment yields no invoice number.
    QStringList m_mensajes;

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        Ajustes();
        ServiciosCompras::RegistrarServiciosCaja();
        // Billing runs on the invoice day; the test moves the date to kHoy once the day is closed.
        FijarFechaTrabajo(kDiaFactura);
        gUsuario = clsUsuario();
        gUsuario.setNombre(QStringLiteral("CAJERA"));
        // QtTest runs init() before each data row, and the test counts on a capture that starts
        // empty: two documents per row, numbered from 0.
        ImpresionCruda::IniciarCaptura({QStringLiteral("CAJA")}, QStringLiteral("CAJA"));
        Printer::Reiniciar();
        // The program's own source of past invoices for its printouts.
        imprimir::facturaHistorica = [](qint32 n, const QString& mesa, const QString& fecha) {
            QString m = mesa;
            return Dao_ConGen().getFacturaImpresion(n, m, fecha);
        };
        m_mensajes.clear();
        // The lambda holds this, so cleanup() has to put the common handler back before the test
        // object goes away.
        Utilidades::EstablecerManejadorMensaje(
            [this](const QString& texto, int, const QString&) { m_mensajes << texto; });
        cajas = std::make_unique<Cajas>();
    }
    void cleanup()
    {
        // Deleted while the database is still open, since db.reset() comes last.
        delete DialogHistoricoFacturas::instance();
        cajas.reset();
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        imprimir::facturaHistorica = nullptr;
        Printer::Reiniciar();
        ImpresionCruda::TerminarCaptura();
        Restaurar();
        db.reset();
    }

    void igualQueLaOriginal_data()
    {
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<bool>("agrupar");
        QTest::addColumn<double>("propina");
        QTest::addColumn<double>("retencion");  // at-source rate of a common-regime customer
        QTest::addColumn<QString>("impuesto");  // the tax line both print
        // Two beers of 4.000: bases of 3.703,70 each print 7.407 summed, 7.408 rounded
        // one by one.
        QTest::newRow("lineas sueltas, propina") << "7" << false << 800.0 << 0.0 << "IMPOCONSUMO 7.407 593";
        // The soup brings the amount to 20000, which splits into 18518.52 and 1481.48 and prints
        // as 18.519 and 1.481.
        QTest::newRow("agrupadas") << "7" << true << 0.0 << 0.0 << "IMPOCONSUMO 18.519 1.481";
        // The delivery charge travels in the tip column, 3000 as in gValorDomicilio, and leaves
        // the tax line of the two beers unchanged.
        QTest::newRow("domicilio") << "2005" << false << 3000.0 << 0.0 << "IMPOCONSUMO 7.407 593";
        // The withholding lowers what is paid, not the printed tax: 1071000 still splits into
        // 900000 and 171000.
        QTest::newRow("retencion") << "5" << false << 0.0 << 0.035 << "IVA 19 900.000 171.000";
    }
    void igualQueLaOriginal()
    {
        QFETCH(QString, mesa);
        QFETCH(bool, agrupar);
        QFETCH(double, propina);
        QFETCH(double, retencion);
        QFETCH(QString, impuesto);
        gAgruparProductosCuenta = agrupar;
        QList<LineaVenta> lineas{{QStringLiteral("CERVEZA"), QStringLiteral("101"), 4000, 0.08},
                                 {QStringLiteral("CERVEZA"), QStringLiteral("101"), 4000, 0.08}};
        // Inserted between the two beers, so that grouping has to join lines that are not
        // adjacent.
        if (agrupar)
            lineas.insert(1, {QStringLiteral("SOPA"), QStringLiteral("102"), 12000, 0.08});
        if (retencion > 0)
            lineas = {{QStringLiteral("BANQUETE"), QStringLiteral("103"), 1071000, 0.19}};
        for (const LineaVenta& l : lineas)
            Vender(*db, mesa, l);

        qint32 cero = 0;
        QString t = mesa;
        TipoFactura f = DAO_Comandas().getDatosFactura(cero, t, 0);
        double retenido = 0;
        // The customer goes into TERCEROS as well as into f, because the lookup for the reprint
        // receives just a number, a table and a date. The amount withheld is 900000 * 0.035 =
        // 31500.
        if (retencion > 0) {
            db->exec(QStringLiteral("INSERT INTO TERCEROS (idTercero, Nombre, regimen) VALUES (40, 'EMPRESA SAS', 'Comun')"));
            f.cliente.idTercero = 40;
            f.cliente.regimen = QStringLiteral("Comun");
            f.cliente.PorcentajeRteFte = retencion;
            retenido = Utilidades::RedondearValor(900000 * retencion, false);
        }
        f.propina = propina;
        // Cash handed over in round notes; the change comes back.
        const double debido = f.valorCuenta - retenido + propina;
        // Rounded up to the next 10000. With an account of 8000 and a tip of 800, 8800 is due,
        // 10000 is handed over and 1200 comes back; an exact 20000 stays as it is, with no change.
        const double entregado = std::ceil(debido / 10000) * 10000;
        TipoPagoFactura efectivo;
        efectivo.nom = QStringLiteral("Efectivo");
        // The payment records the amount due, not the notes handed over; the difference travels
        // separately in cambio.
        efectivo.val = debido;
        f.pagos = {efectivo};
        f.cambio = entregado - debido;
        QString autoriza;
        const qint32 n = DAO_Comandas().CancelarCuenta(f, autoriza);
        QVERIFY2(n > 0, qPrintable(m_mensajes.join(QLatin1Char('\n'))));
        // Printed while the lines are still in COMANDAS, which CerrarDia empties.
        imprimir().Factura(n, mesa, QString());
        const QStringList original = Impreso(0);
        // Comparing the two printouts would also pass if both carried the same wrong tax, so the
        // original is first checked against a known line. simplified() reduces the column padding
        // to single blanks.
        QVERIFY2(std::any_of(original.cbegin(), original.cend(),
                             [&](const QString& l) { return l.simplified() == impuesto; }),
                 qPrintable(original.join(QLatin1Char('\n'))));

        CerrarDia(*db);
        FijarFechaTrabajo(kHoy);
        DialogHistoricoFacturas* d = DialogHistoricoFacturas::instance();
        d->show();
        QTRY_VERIFY(!cajas->textos.isEmpty());  // the list of the day before is loaded
        QTest::keyClicks(d->txtBuscaFactura, QString::number(n));
        // Confirms that typing the number selected the right invoice before anything is printed.
        QCOMPARE(d->lblNFactura->text(), QString::number(n));
        QTest::mouseClick(d->CommandImprimir, Qt::LeftButton);
        // Exactly one more document than before, which also makes index 1 valid for the next step.
        QCOMPARE(ImpresionCruda::DocumentosCapturados().size(), 2);
        const QStringList reimpresa = Impreso(1);
        // Compares whole lists, so a line added, lost or moved fails as much as one with a
        // different amount.
        QCOMPARE(reimpresa, original);
    }
};

TEBRIN_TEST(TestReimpresionFactura)
#include "tst_ReimpresionFactura.moc"
