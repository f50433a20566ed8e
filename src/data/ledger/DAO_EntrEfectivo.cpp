/*
 * Records cash counts in ENTREFECTIVO and reads them back. Registrar does the full job in one
 * transaction: it checks the date, gathers the printout figures, writes the count lines, then the
 * block of day totals, and last, if asked, the new opening cash. Every row goes through Agregar,
 * which also queues it for the server. UltimaHora and saldoHora later find a block again by its
 * concept names and the text form of its hour, so both must stay as written.
 */
#include "DAO_EntrEfectivo.h"

#include <QTime>

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_ComanCyG.h"
#include "data/session/Sesion.h"

namespace {

// Day totals taken with this bound count the whole open day.
const QString kDesde = QStringLiteral("00:00:00");

// Shared by all objects of this class in the process. It stops a second Registrar from starting
// inside a running one; other stations are handled by the checks made under the write lock.
bool sEnCurso = false;

QString HoraActual()
{
    // A period before the seconds: the stored form of this ledger.
    return QTime::currentTime().toString(QStringLiteral("HH:mm.ss"));
}

[[noreturn]] void Rechazar(const QString& mensaje)
{
    throw vb::Error(vb::ErrDatabase, mensaje, QStringLiteral("DAO_EntrEfectivo"));
}

}  // namespace

// One reading of the day's figures. LeerFiguras fills it and EscribirBloque stores it; Registrar
// also copies it to the printout, so paper and table agree.
struct DAO_EntrEfectivo::Figuras {
    double S = 0, VE = 0, VT = 0, VPF = 0, CE = 0, CyG = 0, T = 0, B = 0;
    TotalesEspecie PR, PP;
};

// Defaulted here, where DAO_Comunicaciones is a complete type, as the unique_ptr m_com needs in
// order to destroy it.
DAO_EntrEfectivo::DAO_EntrEfectivo() = default;
DAO_EntrEfectivo::~DAO_EntrEfectivo() = default;

DAO_Comunicaciones& DAO_EntrEfectivo::comunicaciones()
{
    if (!m_com) m_com = std::make_unique<DAO_Comunicaciones>();
    return *m_com;
}

// One row, stamped with the business date read under the transaction's lock, and its
// outbox row carrying the eight columns as stored.
void DAO_EntrEfectivo::Agregar(const QString& concepto, const QVariant& cantidad, const QVariant& valor,
                               const QString& aprueba)
{
    clsConnAdmin& c = Conexion();
    const qint64 id = c.Insertar(
        QStringLiteral(
            "INSERT INTO ENTREFECTIVO (Concepto, Cantidad, Valor, Fecha, Hora, Responsable, Aprueba) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {concepto, cantidad, valor, FechaTrabajo::Leer(), HoraActual(), gUsuario.Nombre(), aprueba});
    // Read back by its new Id, so the outbox gets the values the table holds rather than the
    // arguments.
    Recordset rs =
        c.Consultar(QStringLiteral("SELECT Id, Concepto, Cantidad, Valor, Fecha, Hora, Responsable, "
                                   "Aprueba FROM ENTREFECTIVO WHERE Id = ?"),
                    {id});
    comunicaciones().setComunicacion(rs, DAO_Comunicaciones::TablaEntrEfectivo, QStringLiteral("A"),
                                     DAO_Comunicaciones::kServidor);
}

QVariant DAO_EntrEfectivo::registrarEntrega(QString& Concepto, QString& cantidad, QString& valor,
                                            QString& aprueba)
{
    // A line counted with quantity 0 carries an empty value.
    const qint32 monto = valor.trimmed().isEmpty() ? 0 : vb::CLng(valor);
    EnTransaccion(Conexion(), [&] { Agregar(Concepto, cantidad, monto, aprueba); });
    return {};
}

// Takes the latest row of that concept whatever its date. No row, a non-numeric value and a
// database error all give 0; only the error shows a message, so the caller can't tell them apart.
double DAO_EntrEfectivo::saldoEntrega()
{
    try {
        Recordset rs = Conexion().Consultar(QStringLiteral(
            "SELECT Valor FROM ENTREFECTIVO WHERE Concepto = 'Saldo En Caja' ORDER BY Id DESC LIMIT 1"));
        if (rs.Eof()) return 0;
        const QVariant v = rs.Fields(0).Value();
        return vb::IsNumeric(v) && !vb::IsNull(v) ? vb::CDbl(v) : 0.0;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), 48, QStringLiteral("Saldo Entrega"));
        return 0;
    }
}

DAO_EntrEfectivo::Figuras DAO_EntrEfectivo::LeerFiguras()
{
    DAO_Comandas comandas;
    DAO_ComanCyG cyg;
    Figuras f;
    f.S = comandas.saldoInicial();
    f.VE = comandas.totalEfectivo(kDesde);
    f.VT = comandas.totalTarjeta(kDesde);
    f.PR = comandas.getPropinasEspecie(kDesde);
    f.CE = cyg.totalEfectivo(kDesde);
    f.T = cyg.totalTraslados(kDesde);
    f.PP = cyg.getPagoProveedoresEspecie(QString());
    f.VPF = comandas.VentasPorFacturar();
    f.CyG = cyg.totalCyG(kDesde);
    f.B = comandas.saldoActual();
    return f;
}

// Writes the block alone, without count lines and without Registrar's checks of date, opening
// count or running registration. The figures are read inside the transaction.
QVariant DAO_EntrEfectivo::registrarEntregaTotal(double& total, QString& aprueba, QString& observaciones)
{
    EnTransaccion(Conexion(), [&] { EscribirBloque(LeerFiguras(), total, aprueba, observaciones); });
    return {};
}

void DAO_EntrEfectivo::EscribirBloque(const Figuras& f, double total, const QString& aprueba,
                                      const QString& observaciones)
{
    // The remarks are stored in the Aprueba column of the "Observaciones" row, in place of the
    // approver, cut to 149 characters.
    const QString nota = Utilidades::Recortar(observaciones.trimmed(), 149);
    // historialEntregas lists by Id, so this order is the order shown. Card purchases are derived:
    // a total of 80,000 with 50,000 in cash leaves 30,000. A count of 195,000 against a balance of
    // 200,000 gives a "Diferencia" of -5,000; a shortage is negative.
    const QList<std::pair<QString, double>> bloque = {
        {QStringLiteral("Saldo Inicial"), f.S},
        {QStringLiteral("Total Ventas Efectivo"), f.VE},
        {QStringLiteral("Total Ventas Tarjeta"), f.VT},
        {QStringLiteral("Ventas por Facturar"), f.VPF},
        {QStringLiteral("Propinas Efectivo"), f.PR.Efectivo},
        {QStringLiteral("Propinas Tarjeta"), f.PR.Tarjeta},
        {QStringLiteral("Compras y Gastos Efectivo"), f.CE},
        {QStringLiteral("Compras y Gastos Tarjeta"), f.CyG - f.CE},
        {QStringLiteral("Total Compras y Gastos"), f.CyG},
        {QStringLiteral("Total Traslados"), f.T},
        {QStringLiteral("Pago Proveedores Efectivo"), f.PP.Efectivo},
        {QStringLiteral("Pago Proveedores Tarjeta"), f.PP.Tarjeta},
        {QStringLiteral("Saldo Registrado"), total},
        {QStringLiteral("Saldo actual"), f.B},
        {QStringLiteral("Diferencia"), total - f.B},
    };
    for (const auto& [concepto, valor] : bloque) Agregar(concepto, 0, valor, aprueba);
    Agregar(QStringLiteral("Observaciones"), 0, 0.0, nota);

    if (gEmailEntregaDeCaja) {
        // The e-mail's balance leaves the cash tips out; the remarks go as typed.
        const double sinPropinas = f.B - f.PR.Efectivo;
        // With a balance of 200,000, cash tips of 20,000 and a count of 195,000, the e-mail
        // carries 180,000 and a difference of 15,000, while the stored "Diferencia" is -5,000.
        comunicaciones().setEmail(
            DAO_Comunicaciones::TablaEntrEfectivo,
            {sinPropinas, total, total - sinPropinas, observaciones, gUsuario.Nombre()});
    }
}

Recordset DAO_EntrEfectivo::historialEntregas(const QString& fecha)
{
    const QDate dia = Utilidades::FechaValor(fecha);
    // An unreadable date raises instead of passing for a day without counts.
    if (!dia.isValid()) vb::Raise(vb::ErrTypeMismatch, QStringLiteral("DAO_EntrEfectivo"));
    return Conexion().Consultar(
        QStringLiteral("SELECT Concepto, Valor, Hora, Responsable, Aprueba FROM ENTREFECTIVO "
                       "WHERE Fecha = ? ORDER BY Id"),
        {dia});
}

QString DAO_EntrEfectivo::UltimaHora()
{
    Recordset rs =
        Conexion().Consultar(QStringLiteral("SELECT Hora FROM ENTREFECTIVO WHERE Fecha = ? AND Concepto = "
                                            "'Saldo Inicial' ORDER BY Id DESC LIMIT 1"),
                             {FechaTrabajo::Leer()});
    // Stored hours have a period before the seconds, so this default matches no row and saldoHora
    // then answers with the opening cash.
    if (rs.Eof()) return QStringLiteral("00:00:00");
    return vb::IsNull(rs.Fields(0).Value()) ? QString() : rs.Fields(0).Value().toString();
}

// Expects the hour exactly as stored, such as "14:05.09", because it is compared as text. If
// several rows match, the first one written counts.
double DAO_EntrEfectivo::saldoHora(const QString& hora)
{
    Recordset rs =
        Conexion().Consultar(QStringLiteral("SELECT Valor FROM ENTREFECTIVO WHERE Concepto = 'Saldo "
                                            "Registrado' AND Fecha = ? AND Hora = ? ORDER BY Id"),
                             {FechaTrabajo::Leer(), hora});
    if (rs.Eof()) return DAO_Comandas().saldoInicial();
    return vb::CDbl(rs.Fields(0).Value());
}

CifrasCierreParcial DAO_EntrEfectivo::Registrar(const EntregaCaja& entrega)
{
    // Tested before the guard exists: a refused call must not clear the flag of the one still
    // running.
    if (sEnCurso) Rechazar(kEntregaEnCurso);
    sEnCurso = true;
    // Clears the flag on every way out, exceptions included.
    struct Guardia {
        ~Guardia() { sEnCurso = false; }
    } guardia;

    // The values of the count lines, checked before anything is written.
    QList<qint32> montos;
    // Kept in step with entrega.lineas: montos[i] is the amount of line i when the rows are
    // written below.
    for (const LineaConteo& l : entrega.lineas)
        montos << (l.valor.trimmed().isEmpty() ? 0 : vb::CLng(l.valor));

    return EnTransaccion(Conexion(), [&] {
        // Under the write lock: another station may have closed the day, or registered
        // the opening count, since the cashier started.
        const QDate fecha = FechaTrabajo::Leer();
        // An entrega without a valid date skips this check. Throwing in here abandons the
        // transaction before any row is written.
        if (entrega.fecha.isValid() && fecha != entrega.fecha) Rechazar(kFechaCambiada);
        if (entrega.apertura &&
            !Conexion()
                 .Consultar(QStringLiteral("SELECT 1 FROM ENTREFECTIVO WHERE Fecha = ? LIMIT 1"), {fecha})
                 .Eof())
            Rechazar(kAperturaRegistrada);

        // The figures of the printout, read under the same lock as the block's.
        CifrasCierreParcial cifras;
        DAO_Comandas comandas;
        const QList<TipoComanda> ventas = comandas.getVentasProducto();
        // Element 0 of both lists is passed over, so reading starts at 1; an empty list adds
        // nothing.
        for (qsizetype i = 1; i < ventas.size(); ++i)
            cifras.ventas << LineaCierreParcial{ventas[i].cantidad, ventas[i].NombreProducto,
                                                ventas[i].valor};
        const QList<TipoLineaCompra> compras = DAO_ComanCyG().getListaComprasGastos(kDesde);
        for (qsizetype i = 1; i < compras.size(); ++i)
            cifras.compras << LineaCierreParcial{std::abs(compras[i].Cantidad), compras[i].NombreProducto,
                                                 compras[i].Total};
        const Figuras f = LeerFiguras();
        cifras.saldoInicial = f.S;
        cifras.ventasEfectivo = f.VE;
        cifras.ventasTarjeta = f.VT;
        cifras.ventasPorFacturar = f.VPF;
        cifras.propinaEfectivo = f.PR.Efectivo;
        cifras.propinaTarjeta = f.PR.Tarjeta;
        cifras.comprasEfectivo = f.CE;
        cifras.comprasTarjeta = f.CyG - f.CE;
        cifras.traslados = f.T;
        cifras.pagoProveedoresEfectivo = f.PP.Efectivo;
        cifras.pagoProveedoresTarjeta = f.PP.Tarjeta;
        cifras.saldoActual = f.B;

        for (qsizetype i = 0; i < entrega.lineas.size(); ++i)
            Agregar(entrega.lineas[i].denominacion, entrega.lineas[i].cantidad, montos[i], entrega.aprueba);
        EscribirBloque(f, entrega.total, entrega.aprueba, entrega.observaciones);
        // After the block, whose "Saldo Inicial" keeps the opening cash it replaces.
        if (entrega.fijarSaldo) comandas.CambiarSaldoInicial(entrega.total);
        return cifras;
    });
}
