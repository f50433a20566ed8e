/*
 * Keeps reservations together with their deposits, which are held twice: as the total Abono in
 * RESERVAS and as ledger credits, one per payment medium, tied to the reservation by its number as
 * text in IdFactura. Creating and modifying book the credits through reservarAbono; Cumplir
 * settles them and adds a negative till row carrying the invoice number; ReversarReserva starts
 * from that invoice number to undo it. These writes run in a transaction each, with the business
 * date read inside where one is stored, so both records change together or not at all. The other
 * public members are queries for a day, a month or overdue reservations.
 */
#include "DAO_Reservas.h"

#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/FechaTrabajo.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_CxPg.h"
#include "data/purchasing/FilasLibro.h"
#include "data/session/Sesion.h"

namespace {

const QString kPendiente = QStringLiteral("Pendiente");
const QString kCumplida = QStringLiteral("Cumplida");
const QString kNinguno = QStringLiteral("Ninguno");
const QString kPagoProveedores = QStringLiteral("Pago Proveedores");
// The third party under whose number the deposits are booked and later searched in CXPG. With
// another value, deposits already stored would no longer be found.
constexpr qint32 kCentralReservas = 1;

// Amounts are compared in whole cents.
qint64 Centavos(double valor)
{
    // Sums of doubles are rarely exact, so tests against 0 are made on rounded cents: 0.004 counts
    // as 0 and 0.1 + 0.2 equals 0.3.
    return std::llround(valor * 100.0);
}

QString FechaCorta(const QDate& d)
{
    return d.toString(vb::ShortDateFormat());
}

QDate Fecha(const Recordset& rs, const QString& campo)
{
    const QVariant v = rs.Fields(campo).Value();
    // A null or unreadable date becomes an invalid QDate, so one bad row does not stop a whole
    // list.
    if (v.isNull() || !v.isValid()) return QDate();
    try {
        return Utilidades::FechaValor(v);
    } catch (const vb::Error&) {
        return QDate();
    }
}

// The business date as lists and displays read it. Writes read it with
// FechaTrabajo::Leer() inside their own transaction instead.
QDate DiaDeTrabajo()
{
    return Utilidades::FechaTrabajoValor();
}

// A day handed over as text ("dd/mm/yyyy", "yyyy/mm/dd", ...) as a date value.
QDate Dia(const QString& dia)
{
    return Utilidades::FechaValor(dia);
}

[[noreturn]] void NoExiste(qint32 idReserva)
{
    // 3021 is the number ADO uses when there is no current record. As this does not return,
    // callers can read the row straight after the check.
    throw vb::Error(3021, QStringLiteral("No existe la reserva numero ") + QString::number(idReserva));
}

clsReserva DeFila(const Recordset& rs)
{
    // Fills what a RESERVAS row says about itself, except the registration day and the split of
    // the deposit by medium; getReserva adds those two.
    clsReserva r;
    r.setidCodigo(RstADO::Entero(rs, QStringLiteral("IdCodigo")));
    r.setNombre(RstADO::Texto(rs, QStringLiteral("Nombre")));
    r.setTelefono(RstADO::Texto(rs, QStringLiteral("Telefono")));
    r.setFechaReserva(Fecha(rs, QStringLiteral("Fecha Reserva")));
    r.setHora(RstADO::Texto(rs, QStringLiteral("Hora")));
    r.setPersonas(qint16(RstADO::Entero(rs, QStringLiteral("Personas"))));
    const QVariant abono = rs.Fields(QStringLiteral("Abono")).Value();
    // A null or non-numeric deposit counts as 0, because CDbl would raise on it.
    r.setAbono(!abono.isNull() && vb::IsNumeric(abono) ? vb::CDbl(abono) : 0);
    r.setDetalles(RstADO::Texto(rs, QStringLiteral("Detalles")));
    r.setMesa(RstADO::Texto(rs, QStringLiteral("Mesa")));
    r.setestado(RstADO::Texto(rs, QStringLiteral("Estado")));
    r.setespecie(RstADO::Texto(rs, QStringLiteral("Especie")));
    return r;
}

}  // namespace

QString DAO_Reservas::Especie(double c, double t, double k)
{
    // Each test below asks whether the other two parts are zero. Cash 50000 alone fails the first
    // two and passes t + k == 0, giving "Efectivo"; cash 30000 with card 20000 passes none and
    // gives "Mixto". The parts must not be negative, since 10 and -10 would cancel out.
    if (Centavos(c + t + k) <= 0) return kNinguno;
    if (Centavos(c + t) == 0) return QStringLiteral("Consignacion");
    if (Centavos(c + k) == 0) return QStringLiteral("Tarjeta");
    if (Centavos(t + k) == 0) return QStringLiteral("Efectivo");
    return QStringLiteral("Mixto");
}

qint32 DAO_Reservas::NuevoIdReserva()
{
    // On an empty table MAX still returns one row, holding null, which reads as 0 and makes the
    // first number 1. Call it inside the write transaction that inserts the row, or two stations
    // could get the same number.
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT MAX(IdCodigo) AS ID FROM RESERVAS"));
    const qint64 mayor = rs.Eof() ? 0 : rs.Fields(QStringLiteral("ID")).Value().toLongLong();
    // Read as 64 bits so that the limit can be tested before adding 1; error 6 is the Visual Basic
    // overflow.
    if (mayor >= std::numeric_limits<qint32>::max()) vb::Raise(6);
    return qint32(mayor + 1);
}

void DAO_Reservas::reservarAbono(qint32 idReserva, const QDate& fechaReserva, double c, double t, double k)
{
    const QString concepto = QStringLiteral("Abono Reserva ") + FechaCorta(fechaReserva);
    const struct {
        double valor;
        const char* medio;
    } partes[] = {{c, "Efectivo"}, {t, "Tarjeta"}, {k, "Consignacion"}};
    DAO_CxPg cxpg;
    for (const auto& p : partes) {
        // A part without money books nothing: cash 30000 and card 20000 give two credits and none
        // for "Consignacion". Both callers run this within their own transaction, so a credit that
        // fails also takes back the reservation row.
        if (Centavos(p.valor) > 0)
            cxpg.RegistrarCredito(kCentralReservas, gUsuario.Nombre(), p.valor, concepto,
                                  QString::fromLatin1(p.medio), QString::number(idReserva), 0, QString());
    }
}

qint32 DAO_Reservas::setNuevaReserva(const TipoTercero& cliente, const QDate& fechaReserva, const QString& hora,
                                     qint16 personas, const QString& mesa, const QString& detalles, double c,
                                     double t, double k)
{
    return EnTransaccion(Conexion(), [&] {
        // The business date and the number are read in the same write transaction as
        // the row: no other station can close the day or take the number in between.
        const QDate hoy = FechaTrabajo::Leer();
        const qint32 n = NuevoIdReserva();
        Conexion().Ejecutar(
            QStringLiteral("INSERT INTO RESERVAS (IdCodigo, Fecha, Nombre, Telefono, \"Fecha Reserva\", Hora, "
                           "Personas, Mesa, Abono, Detalles, Especie, Estado, IdTercero) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {n, hoy, cliente.Nombre.trimmed(), cliente.Telefono1.trimmed(), fechaReserva, hora, int(personas), mesa,
             c + t + k, detalles, Especie(c, t, k), kPendiente, cliente.idTercero});
        // Follows the insert and uses the number just taken; that number is the link by which
        // getReserva, Cumplir and a later change find these credits.
        reservarAbono(n, fechaReserva, c, t, k);
        return n;
    });
}

void DAO_Reservas::setModificarReserva(qint32 idReserva, const TipoTercero& cliente, const QDate& fechaReserva,
                                       const QString& hora, qint16 personas, const QString& mesa,
                                       const QString& detalles, bool sumar, double c, double t, double k)
{
    // With `sumar` the new money is added to the deposit, otherwise it replaces it: 50000 on
    // record and 20000 given end as 70000 or as 20000.
    EnTransaccion(Conexion(), [&] {
        // Read under the write lock: the audit row, the deposit rows replaced and those
        // booked anew all carry the same day.
        const QDate hoy = FechaTrabajo::Leer();
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM RESERVAS WHERE IdCodigo = ?"), {idReserva});
        if (rs.Eof()) NoExiste(idReserva);
        // Copied before the UPDATE, because the audit row, the sum of the deposit and the choice
        // of its label below all need the former values.
        const clsReserva antes = DeFila(rs);
        rs.Close();

        // The audit row keeps the reservation as it was; its own key is the log's.
        const QString cambio = QStringLiteral("Cambio Reserva - ") + FechaCorta(antes.FechaReserva());
        Conexion().Ejecutar(
            QStringLiteral("INSERT INTO CORRECCIONES (IdGenerado, NombreProducto, Cantidad, Valor, Hora, Mesero, "
                           "Especie, Estado, Concepto, HoraCorrec, Responsable, Fecha) "
                           "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {idReserva, antes.Nombre() + QStringLiteral(" - ") + QString::number(idReserva), antes.Abono(),
             antes.Hora(), gUsuario.Nombre(), antes.especie(), cambio, cambio,
             QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), gUsuario.Nombre(), hoy});

        const double nuevo = c + t + k;
        QString especie = antes.especie();
        // Chooses the label of the deposit. Card money added to a cash deposit gives "Mixto", more
        // cash keeps "Efectivo", and a deposit that was "Ninguno" or is being replaced takes the
        // label of the new money.
        if (Centavos(nuevo) > 0) {
            const QString etiqueta = Especie(c, t, k);
            if (!sumar || especie == etiqueta || especie == kNinguno)
                especie = etiqueta;
            else
                especie = QStringLiteral("Mixto");
        }
        // Any change puts the reservation back to pending, whatever its state was.
        Conexion().Ejecutar(
            QStringLiteral("UPDATE RESERVAS SET Nombre = ?, Telefono = ?, \"Fecha Reserva\" = ?, Hora = ?, "
                           "Personas = ?, Mesa = ?, Detalles = ?, Estado = ?, IdTercero = ?, Abono = ?, Especie = ? "
                           "WHERE IdCodigo = ?"),
            {cliente.Nombre.trimmed(), cliente.Telefono1.trimmed(), fechaReserva, hora, int(personas), mesa,
             detalles, kPendiente, kCentralReservas, sumar ? antes.Abono() + nuevo : nuevo, especie, idReserva});

        // Has to come before reservarAbono: the new credits carry the same number, desk and day,
        // so a later deletion would take them too.
        if (!sumar) {
            // Exactly this reservation's deposit rows of the business date, each queued
            // for deletion: its ledger rows against the desk, and their till rows.
            const QString numero = QString::number(idReserva);
            FilasLibro::EliminarEncolando(m_comunicaciones, QStringLiteral("CXPG"), DAO_Comunicaciones::TablaCxPg,
                                          QStringLiteral("IdEmpleado = ? AND IdFactura = ? AND Fecha = ?"),
                                          {kCentralReservas, numero, hoy});
            // The blank in the pattern keeps the match to the whole number at the end of Mesero:
            // for desk 1, "Ana 1" matches and "Ana 11" does not.
            FilasLibro::EliminarEncolando(
                m_comunicaciones, QStringLiteral("COMANCYG"), DAO_Comunicaciones::TablaComanCyG,
                QStringLiteral("IdFactura = ? AND NombreProducto = 'Cuenta Por Pagar' AND Mesero LIKE ? AND Fecha = ?"),
                {numero, QStringLiteral("% ") + QString::number(kCentralReservas), hoy});
        }
        // When adding, the earlier credits are still there and these join them, so the ledger sums
        // to the same amount as the new Abono.
        reservarAbono(idReserva, fechaReserva, c, t, k);
    });
}

clsReserva DAO_Reservas::getReserva(qint32 idReserva)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM RESERVAS WHERE IdCodigo = ?"), {idReserva});
    if (rs.Eof()) NoExiste(idReserva);
    clsReserva r = DeFila(rs);
    r.setidCodigo(idReserva);
    r.setFecha(Fecha(rs, QStringLiteral("Fecha")));
    rs.Close();
    // Without a deposit there is no split to read, and the three amounts stay at their defaults.
    if (Centavos(r.Abono()) > 0) {
        // Grouped by IdProducto and not by Especie, because Cumplir overwrites Especie with
        // "Tarjeta" on all the credits; the medium first used is still told by IdProducto. Several
        // credits of one medium, left by added deposits, come back as one sum.
        Recordset g = Conexion().Consultar(
            QStringLiteral("SELECT IdProducto, SUM(Valor) AS Val FROM CXPG WHERE IdEmpleado = ? AND IdFactura = ? "
                           "GROUP BY IdProducto"),
            {kCentralReservas, QString::number(idReserva)});
        for (; !g.Eof(); g.MoveNext()) {
            const QString medio = RstADO::Texto(g, QStringLiteral("IdProducto"));
            // The caller gets positive amounts whatever sign the ledger sum has.
            const double valor = std::abs(RstADO::Numero(g, QStringLiteral("Val")));
            if (medio == QLatin1String("Efectivo"))
                r.setAbonoEfectivo(valor);
            else if (medio == QLatin1String("Tarjeta"))
                r.setAbonoTarjeta(valor);
            else
                r.setAbonoConsignacion(valor);
        }
    }
    return r;
}

// Marks the reservation as honoured on an invoice and uses up its deposit. `idFactura` is stored
// in the till row so that ReversarReserva can find its way back.
void DAO_Reservas::Cumplir(qint32 idReserva, qint32 idFactura)
{
    EnTransaccion(Conexion(), [&] {
        const QDate hoy = FechaTrabajo::Leer();
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Abono FROM RESERVAS WHERE IdCodigo = ?"), {idReserva});
        if (rs.Eof()) NoExiste(idReserva);
        const double abono = RstADO::Numero(rs, QStringLiteral("Abono"));
        rs.Close();
        Conexion().Ejecutar(QStringLiteral("UPDATE RESERVAS SET Estado = ? WHERE IdCodigo = ?"), {kCumplida, idReserva});
        // Leaves the lambda normally, so the new state stands; with no deposit there is nothing to
        // settle in the ledger or the till.
        if (Centavos(abono) <= 0) return;
        const QString numero = QString::number(idReserva);
        Conexion().Ejecutar(QStringLiteral("UPDATE CXPG SET Estado = 'Cancelado', Especie = 'Tarjeta', FechaPago = ? "
                                           "WHERE IdFactura = ? AND IdEmpleado = ?"),
                            {hoy, numero, kCentralReservas});
        Recordset g = Conexion().Consultar(
            QStringLiteral("SELECT Nombre, IdEmpleado FROM CXPG WHERE IdFactura = ? AND IdEmpleado = ? ORDER BY IdComanda"),
            {numero, kCentralReservas});
        // A deposit on record without ledger rows is treated as a failure. Throwing here leaves
        // the transaction, so the state written above is undone as well.
        if (g.Eof())
            throw vb::Error(3021, QStringLiteral("La reserva ") + numero +
                                      QStringLiteral(" tiene abono pero no tiene movimientos en cuentas por pagar; "
                                                     "no se cumplio"));
        const QString mesero = RstADO::Texto(g, QStringLiteral("Nombre")) + QLatin1Char(' ') +
                               QString::number(RstADO::Entero(g, QStringLiteral("IdEmpleado")));
        // The two numbers sit crosswise: IdFactura holds the reservation and Detalle the invoice.
        // Reservation 25 with a deposit of 50000 on invoice 900 gives Valor -50000, IdFactura "25"
        // and Detalle "900". ReversarReserva depends on this layout and on Mesero ending in the
        // desk's number.
        Conexion().Ejecutar(
            QStringLiteral("INSERT INTO COMANCYG (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Mesero, "
                           "Detalle, Especie, Estado, IdFactura, Concepto) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {88, kPagoProveedores, -abono, hoy, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), mesero,
             QString::number(idFactura), QStringLiteral("Tarjeta"), QStringLiteral("Cancelado"), numero,
             kPagoProveedores});
    });
}

void DAO_Reservas::ReversarReserva(qint32 idFactura)
{
    EnTransaccion(Conexion(), [&] {
        // Goes from the invoice in Detalle to the reservation in IdFactura, and through CXPG to
        // the third party. The join repeats the till row for each deposit credit, but the first
        // row is enough, as it already names both.
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT C.IdFactura AS Reserva, G.IdEmpleado AS Tercero FROM COMANCYG AS C "
                           "INNER JOIN CXPG AS G ON C.IdFactura = G.IdFactura "
                           "WHERE C.NombreProducto = 'Pago Proveedores' AND C.Concepto = 'Pago Proveedores' "
                           "AND G.Concepto LIKE 'Abono Reserva%' AND C.Detalle = ? ORDER BY C.IdComanda, G.IdComanda"),
            {QString::number(idFactura)});
        // An invoice that used no reservation deposit is no error: nothing is changed, so callers
        // need not check beforehand.
        if (rs.Eof()) return;
        const QString reserva = RstADO::Texto(rs, QStringLiteral("Reserva"));
        const qint32 tercero = RstADO::Entero(rs, QStringLiteral("Tercero"));
        rs.Close();
        Conexion().Ejecutar(QStringLiteral("DELETE FROM COMANCYG WHERE NombreProducto = 'Pago Proveedores' "
                                           "AND IdFactura = ? AND Mesero LIKE ?"),
                            {reserva, QStringLiteral("%") + QString::number(tercero)});
        // Takes back what Cumplir wrote on the credits, so that they are pending again and can be
        // settled by another invoice. The filter on Concepto leaves other ledger rows with the
        // same number alone.
        Conexion().Ejecutar(QStringLiteral("UPDATE CXPG SET FechaPago = NULL, Estado = 'Pendiente', Especie = '' "
                                           "WHERE Concepto LIKE 'Abono Reserva%' AND IdFactura = ?"),
                            {reserva});
        // IdFactura is text while IdCodigo is a number, hence the conversion.
        Conexion().Ejecutar(QStringLiteral("UPDATE RESERVAS SET Estado = ? WHERE IdCodigo = ?"),
                            {kPendiente, reserva.toInt()});
    });
}

// ---------------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------------

qint16 DAO_Reservas::getNumReservasHoy()
{
    // "HH:mm" and "HH:mm:00" are both times of day: compared as such, not as texts.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Hora FROM RESERVAS WHERE \"Fecha Reserva\" = ?"), {DiaDeTrabajo()});
    const QTime ahora = QTime::currentTime();
    // Drops the milliseconds, so a reservation for 19:30:00 still counts at 19:30:00.400.
    const QTime desde(ahora.hour(), ahora.minute(), ahora.second());
    qint16 n = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString texto = RstADO::Texto(rs, QStringLiteral("Hora")).trimmed();
        QTime hora = QTime::fromString(texto, QStringLiteral("H:mm:ss"));
        // Tried second, for hours stored without seconds. An hour that fits neither form is left
        // out of the count.
        if (!hora.isValid()) hora = QTime::fromString(texto, QStringLiteral("H:mm"));
        if (hora.isValid() && hora >= desde) ++n;
    }
    return n;
}

QStringList DAO_Reservas::ListaResevas(qint16 mes, qint16 anio)
{
    const QDate primero(anio, mes, 1);
    // A month such as 13 gives an invalid date and raises error 5, the Visual Basic invalid
    // argument, before any query runs.
    if (!primero.isValid()) vb::Raise(5);
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT \"Fecha Reserva\" AS RFECHA FROM RESERVAS WHERE \"Fecha Reserva\" >= ? "
                       "AND \"Fecha Reserva\" < ? GROUP BY \"Fecha Reserva\" ORDER BY \"Fecha Reserva\""),
        {primero, primero.addMonths(1)});
    // Each day as "yyyy/MM/dd"; the value read is already a date, so it is written out
    // directly rather than read again as any kind of date.
    const auto dosCifras = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    QStringList dias;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QDate d = Fecha(rs, QStringLiteral("RFECHA"));
        dias << (d.isValid() ? QString::number(d.year()) + QLatin1Char('/') + dosCifras(d.month()) + QLatin1Char('/') +
                                   dosCifras(d.day())
                             : QString());
    }
    // The list is never empty: a month without reservations gives one empty text, so callers must
    // test the text and not the size.
    if (dias.isEmpty()) dias << QString();
    return dias;
}

// The two forms return different columns: the pending one has the registration day but no hour,
// telephone or state. Code that reads columns by name must know which form it asked for.
Recordset DAO_Reservas::ConsultarDia(const QString& dia, bool soloPendientes)
{
    if (soloPendientes)
        return Conexion().Consultar(
            QStringLiteral("SELECT IdCodigo AS idcodigo, Nombre, format(Abono, 'Currency') AS Pago, Detalles, Mesa, "
                           "Fecha AS \"Fecha Registro\" FROM RESERVAS WHERE \"Fecha Reserva\" = ? AND Estado = ? "
                           "ORDER BY Hora, IdCodigo"),
            {Dia(dia), kPendiente});
    return Conexion().Consultar(
        QStringLiteral("SELECT IdCodigo AS idcodigo, Nombre, Telefono, Hora AS hora, Personas, "
                       "format(Abono, 'Currency') AS Pago, Detalles, Mesa, Especie, Estado FROM RESERVAS "
                       "WHERE \"Fecha Reserva\" = ? ORDER BY Hora, IdCodigo"),
        {Dia(dia)});
}

QList<clsReserva> DAO_Reservas::lista(Recordset rs)
{
    QList<clsReserva> reservas;
    // ADO-style record counts can be negative when the number is unknown, and reserve() must not
    // get a negative size.
    reservas.reserve(std::max(rs.RecordCount(), 0));
    for (; !rs.Eof(); rs.MoveNext()) reservas << DeFila(rs);
    rs.Close();
    return reservas;
}

QList<clsReserva> DAO_Reservas::RegistroDia(const QString& dia)
{
    // Filters on the day the reservation was registered, whereas ConsultarDia filters on the day
    // it is for. The records come without that registration day, since DeFila does not set it.
    return lista(Conexion().Consultar(QStringLiteral("SELECT * FROM RESERVAS WHERE Fecha = ? ORDER BY IdCodigo"),
                                      {Dia(dia)}));
}

qint16 DAO_Reservas::ContadorReservasDia(const QString& dia)
{
    // Answers whether there is a pending reservation that day, as 1 or 0, and not how many: LIMIT
    // 1 lets the query stop at the first one.
    return Conexion()
                   .Consultar(QStringLiteral("SELECT IdCodigo FROM RESERVAS WHERE \"Fecha Reserva\" = ? AND Estado = ? "
                                             "LIMIT 1"),
                              {Dia(dia), kPendiente})
                   .Eof()
               ? 0
               : 1;
}

QString DAO_Reservas::getDetalleHoy()
{
    // Takes the reservations of the business day in any state. With none, the heading alone is
    // returned, so the text is not empty.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Hora, Nombre, Personas, Detalles FROM RESERVAS WHERE \"Fecha Reserva\" = ? "
                       "ORDER BY Hora, IdCodigo"),
        {DiaDeTrabajo()});
    const QString crlf = QStringLiteral("\r\n");
    QString texto = QStringLiteral("Las Reservas para hoy son :") + crlf;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant personas = rs.Fields(QStringLiteral("Personas")).Value();
        texto += crlf + RstADO::Texto(rs, QStringLiteral("Hora")) + QStringLiteral("   ") +
                 RstADO::Texto(rs, QStringLiteral("Nombre")).left(10) + QStringLiteral("     ") +
                 (personas.isNull() ? QString() : vb::CStr(personas)) + QStringLiteral(" Personas  ") +
                 RstADO::Texto(rs, QStringLiteral("Detalles")).left(60);
    }
    return texto;
}

QList<clsReserva> DAO_Reservas::SinCumplir()
{
    // The fifteen latest registered, and every other one of the fifteenth's day (all of
    // them when there are fewer). The earliest day of the fifteen latest is a bound the
    // index on the registration day reads as a range, so only those days are visited,
    // not every earlier registration.
    const QDate hoy = DiaDeTrabajo();
    // State and day are bound twice because the inner query must pick its fifteen from the same
    // set the outer one lists; with different values the bound would belong to other rows. If
    // nothing is pending, MIN gives null, the comparison holds for no row and the list is empty.
    // Reservations registered today are left out by Fecha < hoy.
    return lista(Conexion().Consultar(
        QStringLiteral("SELECT * FROM RESERVAS WHERE Estado = ? AND Fecha < ? AND Fecha >= ("
                       "SELECT MIN(Fecha) FROM (SELECT Fecha FROM RESERVAS WHERE Estado = ? AND Fecha < ? "
                       "ORDER BY Fecha DESC LIMIT 15) AS ultimas) ORDER BY Fecha DESC, IdCodigo DESC"),
        {kPendiente, hoy, kPendiente, hoy}));
}
