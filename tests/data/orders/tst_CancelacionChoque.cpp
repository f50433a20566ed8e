// A settlement killed at any moment (at every statement it runs, and at random times)
// leaves the database sound and each table either untouched or wholly settled: one
// invoice number, its payment, till, audit and outbox rows; no number used twice or
// skipped.

#include "Choque.h"
#include "FilasComandas.h"
#include "TestDb.h"
#include "TestRegistry.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/vb/VB.h"
#include "data/purchasing/ServiciosCompras.h"

#include <QtTest>

namespace {

// Both the killed job and the checker walk this list, so the tables settled and the tables
// inspected can't drift apart.
const QStringList kMesas{QStringLiteral("1"), QStringLiteral("2")};
constexpr double kDescuento = 2000;
constexpr double kPropina = 1000;
constexpr double kTasa = 0.035;

// Settles both tables in turn: discount, tip, two payments, source withholding.
void Liquidar(const QString&)
{
    // The job sets up its own services and globals, because the test body prepares none of them.
    ServiciosCompras::RegistrarServiciosCaja();
    gRegimen = QStringLiteral("Comun");
    gServicio = 0;
    DAO_Comandas dao;
    // The name must match the TERCEROS row the test inserts, since the id is only known once that
    // row exists.
    Recordset cliente = Conexion().Consultar(QStringLiteral("SELECT idTercero FROM TERCEROS WHERE Nombre = 'EMPRESA SAS'"));
    const qint32 idCliente = cliente.Fields(0).toLong();
    // Each table gets its own CancelarCuenta call, so a kill between the two leaves exactly one
    // settled.
    for (const QString& mesa : kMesas) {
        qint32 n = 0;
        QString t = mesa;
        TipoFactura f = dao.getDatosFactura(n, t, kDescuento);
        // Keeps the amount before the discount: valorCuenta is overwritten below, and both the
        // factor and the card payment still need the gross figure.
        const double lineas = f.valorCuenta;
        double base = 0;
        for (const TipoImpuesto& i : f.impuestos)
            base += i.Base;
        f.valorCuenta = lineas - kDescuento;
        f.cliente.idTercero = idCliente;
        f.cliente.regimen = QStringLiteral("Comun");
        f.cliente.PorcentajeRteFte = kTasa;
        f.propina = kPropina;
        // With 1000000 in lines, the factor is 1 - 2000 / 1000000 = 0.998. The seeded bases 504202
        // + 336134 = 840336 then give a withholding of about 29352.94 before RedondearValor.
        const double factor = vb::Round(1 - kDescuento / lineas, 10);
        const double retencion = Utilidades::RedondearValor(base * factor * kTasa, false);
        TipoPagoFactura efectivo;
        efectivo.nom = QStringLiteral("Efectivo");
        // The cash equals the tip exactly, so the tip uses it up and the card alone pays for the
        // sales. That is why the checker expects two payment rows.
        efectivo.val = kPropina;
        TipoPagoFactura tarjeta;
        tarjeta.nom = QStringLiteral("Visa");
        tarjeta.medioPago = 1;
        // Fix drops the cents, so the card may pay a fraction less than the exact net amount.
        tarjeta.val = vb::Fix(lineas - kDescuento - retencion);
        f.pagos = {efectivo, tarjeta};
        QString autoriza;
        // A result of zero or less means no invoice was produced; throwing stops the job before it
        // reaches the next table.
        if (dao.CancelarCuenta(f, autoriza) <= 0)
            throw vb::Error(5, QStringLiteral("la cuenta %1 no se liquidó").arg(mesa));
    }
}
// The name given here is the string the test passes to the Choque calls, so the two must stay
// equal.
TEBRIN_TRABAJO_CHOQUE(liquidar, Liquidar);


}  // namespace

class TestCancelacionChoque : public QObject {
    Q_OBJECT

    QString m_original;
    QString m_ruta;
    // Invoice counter before any settlement, the baseline from which Verificar works out where the
    // counter should stand.
    qint32 m_primera = 0;

    // Whole settlements only: returns how many tables were settled.
    int Verificar()
    {
        // A new connection on the database file makes the checks read what the finished or killed
        // job left there.
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);
        Recordset ic = Conexion().Consultar(QStringLiteral("PRAGMA integrity_check"));
        // qFatal is used because QVERIFY returns without a value and can't be used in a function
        // that returns int; it also ends the whole run at the first broken state.
        if (ic.Fields(0).toString() != QLatin1String("ok"))
            qFatal("integrity_check: %s", qPrintable(ic.Fields(0).toString()));
        int liquidadas = 0;
        for (const QString& mesa : kMesas) {
            const qint64 pendientes = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = ? AND Estado = 'Pendiente'"), {mesa});
            const qint64 cerradas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas' "
                                                          "AND Estado = 'Cancelado'"), {mesa});
            // Each table is seeded with two lines, so two pending and none closed means untouched.
            // Any mix, such as one and one, falls through to the failure below.
            if (pendientes == 2 && cerradas == 0)
                continue;
            if (pendientes != 0 || cerradas != 2)
                qFatal("table %s half settled: %lld pending, %lld closed", qPrintable(mesa), pendientes, cerradas);
            // MIN just picks one number; the next check proves that the table's rows carry no
            // other.
            const qint64 factura = Cuenta(QStringLiteral("SELECT MIN(IdFactura) FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas'"), {mesa});
            if (Cuenta(QStringLiteral("SELECT COUNT(DISTINCT IdFactura) FROM COMANDAS WHERE IdMesa = ?"), {mesa}) != 1)
                qFatal("table %s carries several invoice numbers", qPrintable(mesa));
            if (Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANDAS WHERE IdFactura = ? AND Concepto = 'Caja Recibido'"), {factura}) != 2)
                qFatal("invoice %lld lacks its payment rows", factura);
            // The two till rows are the discount and the withholding. COMANCYG is queried with the
            // invoice number as text, hence the conversion.
            if (Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMANCYG WHERE IdFactura = ?"), {QString::number(factura)}) != 2)
                qFatal("invoice %lld lacks its till rows", factura);
            ++liquidadas;
        }
        // Numbers: consecutive from the first, one per settled table, no audit row or
        // outbox row of a settlement that did not stand.
        if (Cuenta(QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE NombreProducto = 'Registro de Control'")) != m_primera + liquidadas)
            qFatal("the invoice counter moved without a settlement");
        // With nothing settled there is no MAX or MIN to compare. Otherwise the span must equal
        // the count: 5 and 6 give 2, while a gap (5 and 7) gives 3 and a reused number gives 1.
        if (liquidadas > 0 &&
            Cuenta(QStringLiteral("SELECT MAX(IdFactura) - MIN(IdFactura) + 1 FROM COMANDAS WHERE Concepto = 'Ventas' AND IdFactura > 0")) != liquidadas)
            qFatal("invoice numbers skipped");
        // Per settlement: the number's assignment and the tip received without one due.
        if (Cuenta(QStringLiteral("SELECT COUNT(*) FROM CORRECCIONES")) != 2 * liquidadas ||
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 28")) != liquidadas)
            qFatal("audit rows of a settlement that did not stand");
        // Each settlement queues its two till rows under Tabla 9, and two bill lines plus two
        // payment rows under Tabla 6.
        if (Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 9")) != 2 * liquidadas ||
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM COMUNICACIONES WHERE Tabla = 6")) != 4 * liquidadas)
            qFatal("outbox rows do not match the settlements");
        // Releases the file before the next run works on it.
        gConexion->Cerrar();
        gConexion.reset();
        return liquidadas;
    }

private slots:
    void muereEnCualquierMomento()
    {
        TestDb db;
        InsertarFila(db, QStringLiteral("PRODUCTOS"), {{QStringLiteral("CodigoAB"), QStringLiteral("10")},
                                                       {QStringLiteral("NombreProducto"), QStringLiteral("Bandeja")}});
        InsertarFila(db, QStringLiteral("TERCEROS"), {{QStringLiteral("Nombre"), QStringLiteral("EMPRESA SAS")},
                                                      {QStringLiteral("regimen"), QStringLiteral("Comun")}});
        // Gives each table 1000000 with tax included. The base is rounded and the tax takes the
        // rest, as in 600000 = 504202 + 95798.
        for (const QString& mesa : kMesas)
            for (double v : {600000.0, 400000.0})
                Linea(db, mesa, v, {{QStringLiteral("CodigoAB"), QStringLiteral("10")}, {QStringLiteral("Impx"), QStringLiteral("IVA 19")},
                                    {QStringLiteral("BImp"), double(qRound(v / 1.19))}, {QStringLiteral("ImpVr"), v - qRound(v / 1.19)}});
        Recordset c = db.conn().Consultar(QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        m_primera = c.Fields(0).toLong();
        m_ruta = db.ruta();
        // Taken after all the seeding, because the kill runs are handed this copy as their
        // starting state.
        m_original = Choque::GuardarOriginal(db);

        // The counting run goes through the whole job, so it also serves as the undisturbed case:
        // both tables must come out settled.
        const int sentencias = Choque::ContarSentencias(QStringLiteral("liquidar"), m_ruta);
        // Guards against a count so low that the kills would hardly test anything.
        QVERIFY(sentencias > 10);
        QCOMPARE(Verificar(), 2);

        const auto verificar = [this] { return Verificar(); };
        // Collects the values Verificar returned after the kills, which shows whether the chosen
        // steps really hit different stages of the job.
        const QSet<int> vistas =
            Choque::MatarEnPasos(QStringLiteral("liquidar"), m_ruta, m_original, Choque::Pasos(sentencias), verificar);
        // Killed before the first settlement and between the two.
        QVERIFY(vistas.contains(0) && vistas.contains(1));

        // The fixed seed makes the generator give the same draws in every run.
        QRandomGenerator azar(17);
        Choque::MatarAlAzar(QStringLiteral("liquidar"), m_ruta, m_original, 12, 20000, 400000, verificar, &azar);
        gConexion = std::make_unique<clsConnAdmin>(m_ruta);  // the fixture closes it
    }
};

TEBRIN_TEST(TestCancelacionChoque)
#include "tst_CancelacionChoque.moc"
