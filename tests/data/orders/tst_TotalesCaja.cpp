// Till totals of the open day: sales, receipts by kind with the time filter, tips,
// the invoice list by sales class and the tax summary of an open bill.

#include "FilasComandas.h"
#include "MensajesPrueba.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "data/purchasing/ServiciosCompras.h"

#include <QtTest>

namespace {
// A payment row of a settled invoice.
void Pago(TestDb& db, const QString& nombre, const QString& especie, double valor, const QString& hora,
          const QString& detalle = QStringLiteral("Efectivo"))
{
    InsertarFila(db, QStringLiteral("COMANDAS"),
                 {{QStringLiteral("IdMesa"), QStringLiteral("5")},
                  {QStringLiteral("NombreProducto"), nombre},
                  {QStringLiteral("Cantidad"), 0},
                  {QStringLiteral("Valor"), -valor},
                  {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                  {QStringLiteral("Concepto"), QStringLiteral("Caja Recibido")},
                  {QStringLiteral("Especie"), especie},
                  {QStringLiteral("Detalle"), detalle},
                  {QStringLiteral("Hora"), hora},
                  {QStringLiteral("IdFactura"), 7}});
}
}  // namespace

class TestTotalesCaja : public QObject {
    Q_OBJECT

private slots:
    void diaVacio()
    {
        TestDb db;
        DAO_Comandas c;
        QCOMPARE(c.totalVentas(QString()), 0.0);
        QCOMPARE(c.VentasPorFacturar(), 0.0);
        QCOMPARE(c.totalEfectivo(QStringLiteral("00:00:00")), 0.0);
        QCOMPARE(c.totalTarjeta(QString()), 0.0);
        QCOMPARE(c.cantidadVendida(QStringLiteral("Cerveza")), 0.0);
        const TotalesEspecieCredito p = c.getPropinasEspecie(QString());
        QCOMPARE(p.Efectivo + p.Tarjeta + p.Credito, 0.0);
        QCOMPARE(c.MensajePropinas(), QStringLiteral("No hay propinas registradas"));
        QVERIFY(c.RelacionFaturas(true).Eof());
    }

    void ventasYRecaudos()
    {
        TestDb db;
        DAO_Comandas c;
        Linea(db, QStringLiteral("5"), 30000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                                               {QStringLiteral("Especie"), QStringLiteral("Efectivo")},
                                               {QStringLiteral("Hora"), QStringLiteral("16:10:00")}});
        Linea(db, QStringLiteral("5"), 12000, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                                               {QStringLiteral("Especie"), QStringLiteral("Tarjeta")},
                                               {QStringLiteral("Hora"), QStringLiteral("00:00:20")}});
        Linea(db, QStringLiteral("6"), 8000, {{QStringLiteral("Hora"), QStringLiteral("16:11:00")}});
        QCOMPARE(c.totalVentas(QString()), 50000.0);
        QCOMPARE(c.totalVentas(QStringLiteral("00:00:00")), 50000.0);
        // After 16:10:30 count 16:11 and the small hours, not 16:10.
        QCOMPARE(c.totalVentas(QStringLiteral("16:10:30")), 20000.0);
        QCOMPARE(c.VentasPorFacturar(), 8000.0);
        QCOMPARE(c.totalEfectivo(QString()), 30000.0);
        QCOMPARE(c.cantidadVendida(QStringLiteral("cerveza")), -3.0);

        Pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), 30000, QStringLiteral("00:00:40"));
        Pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), 12000, QStringLiteral("16:10:59"));
        Pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), 1000, QStringLiteral("16:11:00"));
        // The whole day, the first minute after midnight included.
        QCOMPARE(c.totalEfectivo(QStringLiteral("00:00:00")), 30000.0);
        QCOMPARE(c.totalTarjeta(QStringLiteral("00:00:00")), 13000.0);
        QCOMPARE(c.totalTarjeta(QStringLiteral("16:10:30")), 1000.0);
        QCOMPARE(c.totalTarjeta(QString()), 13000.0);
        QCOMPARE(c.totalEfectivo(QStringLiteral("16:10:30")), 30000.0);  // 00:00:40 is after the evening
    }

    void propinas()
    {
        TestDb db;
        DAO_Comandas c;
        Pago(db, QStringLiteral("Valor recibido propinas"), QStringLiteral("Efectivo"), 987.5, QStringLiteral("21:00:00"));
        TotalesEspecieCredito p = c.getPropinasEspecie(QString());
        QCOMPARE(p.Efectivo, 987.5);
        QCOMPARE(p.Tarjeta, 0.0);
        Pago(db, QStringLiteral("Valor recibido propinas"), QStringLiteral("Tarjeta"), 3000, QStringLiteral("22:00:00"));
        p = c.getPropinasEspecie(QStringLiteral("21:30:00"));
        QCOMPARE(p.Efectivo, 0.0);
        QCOMPARE(p.Tarjeta, 3000.0);
        const QString texto = c.MensajePropinas();
        QVERIFY2(texto.startsWith(QStringLiteral("Efectivo  ")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("\r\nTarjeta  ")));
        QVERIFY(texto.endsWith(QStringLiteral("\r\n")));
        QVERIFY(texto.contains(QLatin1Char('-')));  // received tips are stored negative
    }

    void relacionFacturasPorClase()
    {
        TestDb db;
        DAO_Comandas c;
        auto facturada = [&](const QString& mesa, int factura, double valor) {
            Linea(db, mesa, valor, {{QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                                    {QStringLiteral("IdFactura"), factura},
                                    {QStringLiteral("Especie"), QStringLiteral("Efectivo")},
                                    {QStringLiteral("ImpVr"), valor * 0.08}});
        };
        facturada(QStringLiteral("1500"), 1, 10000);
        facturada(QStringLiteral("2001"), 2, 20000);
        facturada(QStringLiteral("Terraza"), 3, 30000);
        facturada(QStringLiteral("4"), 4, 40000);
        Linea(db, QStringLiteral("4"), 5000);  // open: not listed

        gRegimen = QStringLiteral("Comun");
        Recordset rs = c.RelacionFaturas(true);
        QStringList orden;
        while (!rs.Eof()) {
            orden << rs.Fields(QStringLiteral("MESA")).toString() + QLatin1Char('/') +
                         rs.Fields(QStringLiteral("IDFACTURA")).toString();
            rs.MoveNext();
        }
        QCOMPARE(orden, (QStringList{QStringLiteral("Ventas A La Mesa/3"), QStringLiteral("Ventas A La Mesa/4"),
                                     QStringLiteral("Ventas Domicilios/2"), QStringLiteral("Ventas Mostrador/1")}));
        rs = c.RelacionFaturas(false);
        QCOMPARE(rs.Fields(QStringLiteral("IDFACTURA")).toLong(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("BASE")).toDouble(), 9200.0);
        QCOMPARE(rs.Fields(QStringLiteral("IMPUESTO")).toDouble(), 800.0);

        gRegimen = QStringLiteral("Simplificado");
        rs = c.RelacionFaturas(false);
        QVERIFY(!rs.HasField(QStringLiteral("BASE")));
        QCOMPARE(rs.Fields(QStringLiteral("TOTAL")).toDouble(), 10000.0);
        gRegimen.clear();

        Recordset imp = c.ImpuestosPreFactura(QStringLiteral("4"));
        QCOMPARE(imp.RecordCount(), 1);
        QCOMPARE(imp.Fields(QStringLiteral("BASE")).toDouble(), 5000.0);
    }

    void creditosYDescuentosDelDia()
    {
        TestDb db;
        DAO_Comandas c;
        db.exec(QStringLiteral("INSERT INTO TERCEROS (Nombre, empleado) VALUES ('EMPRESA SAS', 0)"));
        Recordset t = db.conn().Consultar(QStringLiteral("SELECT MAX(idTercero) FROM TERCEROS"));
        const qint32 id = t.Fields(0).toLong();
        const QDate hoy = DAO_Comandas::FechaNegocio();
        db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, IdFactura, Fecha, Concepto) VALUES (?, '31', ?, 'Consumo Factura N° 31')"), {id, hoy});
        db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, IdFactura, Fecha, Concepto) VALUES (?, '', ?, 'Abono')"), {id, hoy});
        db.exec(QStringLiteral("INSERT INTO CXPG (IdEmpleado, IdFactura, Fecha, Concepto) VALUES (?, '30', ?, 'Consumo Factura N° 30')"),
                {id, hoy.addDays(-1)});
        Recordset rs = c.ListaFacturasCredito();
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("IDFACTURA")).toString(), QStringLiteral("31"));
        QCOMPARE(rs.Fields(QStringLiteral("NOMBRE")).toString(), QStringLiteral("EMPRESA SAS"));

        db.exec(QStringLiteral("INSERT INTO COMANCYG (NombreProducto, Valor, IdFactura, Concepto) VALUES "
                               "('Descuentos en Ventas', 4000, '31', 'Descuentos en Ventas'), "
                               "('Retencion Fuente', 900, '31', 'Descuentos en Ventas')"));
        rs = c.RelacionFaturasDescuentos();
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("DESCUENTO")).toDouble(), 4000.0);
    }

    void errorEnVentasPorFacturar()
    {
        TestDb db;
        QStringList mensajes;
        Utilidades::EstablecerManejadorMensaje([&](const QString& texto, int, const QString& titulo) {
            mensajes << titulo + QLatin1Char('|') + texto;
        });
        db.exec(QStringLiteral("ALTER TABLE COMANDAS RENAME TO COMANDAS_X"));
        QCOMPARE(DAO_Comandas().VentasPorFacturar(), 0.0);
        Utilidades::EstablecerManejadorMensaje(tebrin_test::ManejadorMensajesPrueba());
        QCOMPARE(mensajes.size(), 1);
        QVERIFY(mensajes[0].startsWith(QStringLiteral("Error Total Ventas|")));
    }

    void saldoEnCaja()
    {
        TestDb db;
        ServiciosCompras::RegistrarServiciosCaja();
        DAO_Comandas c;
        c.CambiarSaldoInicial(80000);
        QCOMPARE(c.saldoActual(), 80000.0);
        Pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Efectivo"), 40000, QStringLiteral("21:00:00"));
        Pago(db, QStringLiteral("Valor recibido propinas"), QStringLiteral("Efectivo"), 3000, QStringLiteral("21:00:00"));
        Pago(db, QStringLiteral("Valor recibido ventas"), QStringLiteral("Tarjeta"), 25000, QStringLiteral("21:00:00"),
             QStringLiteral("Visa"));
        auto caja = [&](const QString& concepto, const QString& especie, double valor) {
            db.exec(QStringLiteral("INSERT INTO COMANCYG (Concepto, NombreProducto, Especie, Valor, Hora) VALUES (?, ?, ?, ?, '20:00:00')"),
                    {concepto, concepto, especie, valor});
        };
        caja(QStringLiteral("Compras y Gastos"), QStringLiteral("Efectivo"), 15000);
        caja(QStringLiteral("Compras y Gastos"), QStringLiteral("Tarjeta"), 9000);
        caja(QStringLiteral("Traslado Efectivo"), QStringLiteral("Efectivo"), 10000);
        caja(QStringLiteral("Pago Proveedores"), QStringLiteral("Efectivo"), -5000);
        QCOMPARE(c.saldoActual(), 113000.0);
    }
};

TEBRIN_TEST(TestTotalesCaja)
#include "tst_TotalesCaja.moc"
