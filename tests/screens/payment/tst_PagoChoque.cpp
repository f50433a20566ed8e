// A payment killed at any moment (before every statement it runs, on the server before a
// spread subset of them, and at random times)
// leaves the database sound and the payment either whole or absent: the counter sale's
// lines settled, its two payment rows, the receivable of an account charge, the outbox
// rows and the counter number taken; or none of them.

#include "FixtureComandas.h"
#include "Choque.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "data/orders/PagoCuenta.h"
#include "data/parties/DAO_Terceros.h"
#include "data/purchasing/ServiciosCompras.h"

#include <QtTest>

namespace {

void Preparar()
{
    ServiciosCompras::RegistrarServiciosCaja();
    gRegimen = QStringLiteral("Simplificado");
    gServicio = 0;
    gFechaTrabajoTexto = QStringLiteral("12/12/2026");
    gFechaTrabajo = QDate(2026, 12, 12);
    gUsuario.setNombre(QStringLiteral("CAJERO"));
    ImpresionComandas::comandaFactura = nullptr;
}

// A counter sale of 9.000 paid 5.000 by card and the rest in cash.
void PagarMostrador(const QString&)
{
    Preparar();
    PagoCuenta p;
    PagoCuenta::Cuenta c;
    c.idMesa = QStringLiteral("MOSTRADOR");
    c.pedido = {Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1)};
    p.Cargar(TipoFactura(), 9000, 0);
    p.AgregarPago(QStringLiteral("Tarjeta Credito"), 1, 5000);
    p.PagoTotal(QStringLiteral("Efectivo"), 0);
    if (p.Confirmar() != PagoCuenta::Confirmacion::Registrar || p.Registrar(c) < 1)
        throw vb::Error(5, QStringLiteral("el pago no se registró"));
}
TEBRIN_TRABAJO_CHOQUE(pagoMostrador, PagarMostrador);

// The same sale charged to a customer's account.
void PagarACuenta(const QString&)
{
    Preparar();
    Recordset t = Conexion().Consultar(QStringLiteral("SELECT idTercero FROM TERCEROS WHERE Nombre = 'ANA RUIZ'"));
    PagoCuenta p;
    PagoCuenta::Cuenta c;
    c.idMesa = QStringLiteral("MOSTRADOR");
    c.pedido = {Linea(QStringLiteral("101"), QStringLiteral("Sopa"), 1, 9000, 1)};
    c.cuentaTercero = t.Fields(0).Value().toInt();
    p.Cargar(TipoFactura(), 9000, 0);
    p.PagoTotal(QStringLiteral("Credito"), 3);
    if (p.Registrar(c) < 1)
        throw vb::Error(5, QStringLiteral("el pago no se registró"));
}
TEBRIN_TRABAJO_CHOQUE(pagoCuenta, PagarACuenta);


}  // namespace

class TestPagoChoque : public QObject {
    Q_OBJECT

    QString m_original;
    QString m_ruta;

    void Restaurar() { QVERIFY(Choque::RestaurarBase(m_original, m_ruta)); }

    // True when the payment stands whole, false when nothing of it is there.
    bool Verificar(bool aCuenta)
    {
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        if (Uno(QStringLiteral("PRAGMA integrity_check")).toString() != QStringLiteral("ok"))
            qFatal("integrity_check failed");
        const qint64 lineas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'"));
        const qint64 salida = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES"));
        const qint64 libro = Cuenta(QStringLiteral("SELECT COUNT(*) FROM CXPG"));
        const qint64 numeros = Cuenta(QStringLiteral("SELECT COUNT(*) FROM NUMEROSCUENTA"));
        bool entero = false;
        if (lineas == 0) {
            if (salida != 0 || libro != 0 || numeros != 0)
                qFatal("rows of a payment that did not stand: outbox %lld, ledger %lld, numbers %lld", salida, libro, numeros);
        } else {
            const qint64 cerradas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '1001' AND Concepto = 'Ventas' "
                                                          "AND Estado = 'Cancelado' AND IdFactura > 0"));
            const qint64 pagos = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = '1001' AND Concepto = 'Caja Recibido'"));
            if (cerradas != 1 || pagos != (aCuenta ? 1 : 2) || numeros != 1 || salida == 0)
                qFatal("half a payment: %lld closed lines, %lld payments, %lld numbers, %lld outbox", cerradas, pagos, numeros, salida);
            if (aCuenta && (libro != 1 || Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 11")) != 1))
                qFatal("account charge without its receivable");
            entero = true;
        }
        gConexion->Cerrar();
        gConexion.reset();
        return entero;
    }

    void Matar(const QString& trabajo, bool aCuenta)
    {
        const int sentencias = Choque::ContarSentencias(trabajo, m_ruta);
        QVERIFY(sentencias > 5);
        QVERIFY(Verificar(aCuenta));
        // 0 nothing of the payment, 1 the payment whole.
        const auto verificar = [this, aCuenta] { return int(Verificar(aCuenta)); };
        const QSet<int> vistos = Choque::MatarEnPasos(trabajo, m_ruta, m_original, Choque::Pasos(sentencias), verificar);
        QVERIFY(vistos.contains(0));
        QRandomGenerator azar(23);
        Choque::MatarAlAzar(trabajo, m_ruta, m_original, 6, 20000, 300000, verificar, &azar);
        Restaurar();
    }

private slots:
    void pagoMuereEnCualquierMomento()
    {
        TestDb db;
        TipoTercero cliente;
        cliente.Nombre = QStringLiteral("ANA RUIZ");
        cliente.cliente = true;
        DAO_Terceros().RegistrarTercero(cliente);
        db.exec(QStringLiteral("INSERT INTO PRODUCTOS (CodigoAB, NombreProducto, Categoria) VALUES ('101', 'Sopa', 'COCINA')"));
        db.exec(QStringLiteral("DELETE FROM COMUNICACIONES"));
        m_ruta = db.ruta();
        m_original = Choque::GuardarOriginal(db);

        Matar(QStringLiteral("pagoMostrador"), false);
        Matar(QStringLiteral("pagoCuenta"), true);
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
    }
};

TEBRIN_TEST(TestPagoChoque)
#include "tst_PagoChoque.moc"
