/*
 * Keeps the CXPG ledger of what parties owe the business and what it owes them: registration,
 * balances, listings, full or partial settlement and deletion by invoice. Credits are stored
 * negative and debits positive, so the sum of a party's or an invoice's 'Pendiente' rows is its
 * open balance. Settling does not delete a row but turns it to 'Cancelado' and replaces its
 * FechaPago. Money that passes through the till also gets a COMANCYG row, inside the same
 * transaction as the ledger change. Vouchers come after that transaction, so a failed write prints
 * nothing.
 */
#include "DAO_CxPg.h"

#include "foundation/FechaTrabajo.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "FilasLibro.h"
#include "ImpresionCxPg.h"
#include "data/session/Sesion.h"

#include <QTime>

using FilasLibro::Columnas;

namespace {

const QString kCxPg = QStringLiteral("CXPG");
const QString kComanCyG = QStringLiteral("COMANCYG");
// Concepto of each till row written here, whether the money comes in or goes out; the settlement
// and part payment rows carry it as NombreProducto too.
const QString kPagoProveedores = QStringLiteral("Pago Proveedores");

// SUM over no rows still returns one row, holding NULL. Turning what is not numeric into 0 is what
// gives a party or invoice without rows a balance of 0.
double Numero(const QVariant& v)
{
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0;
}

// Amounts are compared in whole cents, whatever the invoices' decimals.
qint64 Centavos(double valor)
{
    // Adding doubles leaves tiny residues: 0.1 + 0.2 - 0.3 is not exactly 0, but here it becomes 0
    // cents, so a fully paid invoice compares equal to zero.
    return qRound64(valor * 100.0);
}

QString Texto(const QVariant& v)
{
    // NULL and invalid values become an empty text, which callers test with isEmpty() or pass on
    // as a blank field.
    if (v.isNull() || !v.isValid())
        return QString();
    // Dates take the day-first form shown to the user. This matches a pure QDate; a QDateTime
    // falls through to the text form QVariant gives it.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// A text that reads as a date, as a date value; an invalid QDate for anything else.
QDate FechaOpcional(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return QDate();
    try {
        return Utilidades::FechaValor(texto);
    } catch (const vb::Error&) {
        // An unreadable date counts as no date, so Registrar stores the row without a due date
        // instead of abandoning the registration.
        return QDate();
    }
}

void MostrarError(const vb::Error& e, const QString& titulo)
{
    Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, titulo);
}

}  // namespace

// ---------------------------------------------------------------- balances and lists

double DAO_CxPg::getSaldoTercero(qint32 idTercero)
{
    // The sign tells who owes: pending rows of -50000 (credit) and 20000 (debit) give -30000,
    // which the business owes the party. Errors are not caught here and reach the caller.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT SUM(Valor) AS SALDO FROM CXPG WHERE IdEmpleado = ? AND Estado = 'Pendiente'"), {idTercero});
    return rs.Eof() ? 0 : Numero(rs.Fields(0).Value());
}

// The flags are tried in this order and the first true one wins, so passing both EsCliente and
// EsProveedor lists customers. With none set, every party with pending rows is listed, even one
// whose rows add up to zero.
Recordset DAO_CxPg::ListaDeudas(bool EsCliente, bool EsProveedor, bool EsEmpleado, bool EsOtro)
{
    QString filtro;
    if (EsCliente)
        filtro = QStringLiteral(" AND T.CLIENTE = 1");
    else if (EsProveedor)
        filtro = QStringLiteral(" AND T.PROVEEDOR = 1");
    else if (EsEmpleado)
        filtro = QStringLiteral(" AND T.EMPLEADO = 1");
    else if (EsOtro)
        filtro = QStringLiteral(" AND T.OTRO = 1");
    // Both halves of the UNION reuse this text, so the TOTAL row adds exactly the rows that the
    // party lines add. A change to the filter belongs here, not in one half.
    const QString desde = QStringLiteral("FROM CXPG AS C INNER JOIN TERCEROS AS T ON T.IDTERCERO = C.IDEMPLEADO "
                                         "WHERE C.Estado = 'Pendiente'") + filtro;
    // The column i is 0 for parties and 1 for the total, which keeps the total last whatever the
    // names are. The second half has no GROUP BY, so it yields a row even without debts, and
    // COALESCE makes that total 0 instead of NULL.
    return Conexion().Consultar(
        QStringLiteral("SELECT * FROM (SELECT C.IDEMPLEADO AS IDEMPLEADO, T.NOMBRE AS NOMBRE, T.IdDocumento AS Documento, "
                       "format(SUM(C.Valor), 'CURRENCY') AS TOTAL, MAX(C.FechaPago) AS \"Fecha Pago\", 0 AS i ") +
        desde + QStringLiteral(" GROUP BY C.IDEMPLEADO, T.NOMBRE, T.IdDocumento "
                               "UNION ALL SELECT 0, 'TOTAL', '0', format(COALESCE(SUM(C.Valor), 0), 'CURRENCY'), NULL, 1 ") +
        desde + QStringLiteral(") AS D ORDER BY i, NOMBRE"));
}

// Reads a number and advances nothing: it takes IdFactura from the row with the lowest IdComanda
// among those with Ok = 0. Having no such row is treated as an error. Since a failure also gives
// 0, the caller cannot tell it from a stored 0.
qint16 DAO_CxPg::consecutivo()
{
    try {
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT IdFactura FROM CXPG WHERE Ok = 0 ORDER BY IdComanda"));
        if (rs.Eof())
            throw vb::Error(3021, QStringLiteral("No hay ningún registro actual."));
        // The leading zero lets an empty or NULL invoice read as 0 and leaves a plain number
        // unchanged: "0" + "125" is 125.
        const QVariant v = QStringLiteral("0") + Texto(rs.Fields(0).Value());
        const double n = vb::CDbl(v);
        // The result has 16 bits, so a larger number must be stopped before the cast or it would
        // wrap. An invoice 40000 shows the overflow message and gives 0.
        if (std::abs(n) > 32767.5)
            throw vb::Error(6, QStringLiteral("Desbordamiento"));
        return qint16(vb::CInt(n));
    } catch (const vb::Error& e) {
        MostrarError(e, QStringLiteral("Error consecutivo"));
        return 0;
    }
}

// Pending rows of one party, up to and including fechaU; a blank fechaU means no limit. A failure
// is shown and gives a default Recordset, so the caller gets no exception.
Recordset DAO_CxPg::CuentaTercero(qint32 idTercero, const QString& fechaU)
{
    static const QString columnas = QStringLiteral(
        "SELECT idcomanda, idempleado, fecha, concepto, valor, Supervisor, Hora FROM CxPg "
        "WHERE idempleado = ? AND Estado = 'Pendiente' ");
    try {
        if (fechaU.trimmed().isEmpty())
            return Conexion().Consultar(columnas + QStringLiteral("ORDER BY fecha"), {idTercero});
        return Conexion().Consultar(columnas + QStringLiteral("AND fecha <= ? ORDER BY fecha, idComanda"),
                                    {idTercero, Utilidades::FechaValor(fechaU)});
    } catch (const vb::Error& e) {
        MostrarError(e, QStringLiteral("Error CxPg Cuenta tercero"));
        return Recordset();
    }
}

// Rows are matched by the name copied into them at registration, not by IdEmpleado, so parties
// with the same name are summed together. The date is always converted; there is no blank case as
// in CuentaTercero.
Recordset DAO_CxPg::listaTotales(const QString& Nombre, const QString& fechaU)
{
    try {
        return Conexion().Consultar(
            QStringLiteral("SELECT SUM(valor) AS precio, concepto FROM CxPg WHERE Nombre = ? AND Estado = 'Pendiente' "
                           "AND Fecha <= ? GROUP BY concepto"),
            {Nombre, Utilidades::FechaValor(fechaU)});
    } catch (const vb::Error& e) {
        MostrarError(e, QStringLiteral("Error CxPg lista totales"));
        return Recordset();
    }
}

// Concepto matches anywhere in the text and without regard to case. Because instr is used and not
// LIKE, % and _ in the search text are ordinary characters.
Recordset DAO_CxPg::listaFiltro(const QString& Nombre, const QString& fechaU, const QString& Concepto)
{
    try {
        return Conexion().Consultar(
            QStringLiteral("SELECT fecha, cantidad, concepto, valor, ok FROM CxPg WHERE Nombre = ? AND Estado = 'Pendiente' "
                           "AND fecha <= ? AND instr(upper(concepto), upper(?)) > 0 ORDER BY fecha, IdComanda"),
            {Nombre, Utilidades::FechaValor(fechaU), Concepto});
    } catch (const vb::Error& e) {
        MostrarError(e, QStringLiteral("Error CxPg lista filtro"));
        return Recordset();
    }
}

// The caller's Fecha is rewritten in the form FechaSQL gives. The sum takes the day's cash rows
// whatever their Estado, with their signs, so credits and debits offset each other.
QVariant DAO_CxPg::totalCxPg(QString& Fecha)
{
    Fecha = Utilidades::FechaSQL(Fecha);
    try {
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT SUM(Valor) AS precio FROM CxPg WHERE IdProducto = 'Efectivo' AND Fecha = ?"),
            {Utilidades::FechaValor(Fecha)});
        if (rs.Eof())
            return 0.0;
        return Numero(rs.Fields(0).Value());
    } catch (const vb::Error& e) {
        MostrarError(e, QStringLiteral("Error pago proveedores en CxPg"));
        // An invalid QVariant marks a failed read, which the caller can tell apart from the 0.0 of
        // a day without rows.
        return QVariant();
    }
}

// The trailing space in 'Abono compra ' must stay as abonarCuentaProveedor writes it. Otherwise
// part payments would drop out of the sum: a purchase of -100000 with a payment of 40000 would
// show -100000 instead of -60000.
Recordset DAO_CxPg::CuentasProveedores()
{
    return Conexion().Consultar(QStringLiteral(
        "SELECT P.IDTERCERO AS IDTERCERO, P.NOMBRE AS NOMBRE, format(SUM(C.VALOR), '$###,###,###') AS CUENTA "
        "FROM CXPG AS C INNER JOIN TERCEROS AS P ON P.IDTERCERO = C.IDEMPLEADO "
        "WHERE C.Estado = 'Pendiente' AND (C.Concepto = 'Compras y Gastos' OR C.Concepto = 'Abono compra ') "
        "AND C.IdFactura <> '' GROUP BY P.IDTERCERO, P.NOMBRE ORDER BY P.IDTERCERO"));
}

// Part payments share the invoice number, so each group shows what is left to pay, oldest invoice
// first. Concepto is not filtered, and entries registered without an invoice fall together under
// "0", the number Registrar gives them.
Recordset DAO_CxPg::FacturasCuentasProveedores(qint32 idTercero)
{
    return Conexion().Consultar(
        QStringLiteral("SELECT IdFactura AS \"NUMERO FACTURA\", format(SUM(Valor), 'CURRENCY') AS CUENTA, "
                       "MIN(Fecha) AS \"FECHA REGISTRO\" FROM CXPG WHERE Estado = 'Pendiente' AND IdEmpleado = ? "
                       "GROUP BY IdFactura, IdEmpleado ORDER BY MIN(Fecha), MIN(IdComanda)"),
        {idTercero});
}

// ---------------------------------------------------------------- registrations

bool DAO_CxPg::RegistrarCredito(qint32 idTercero, const QString& Supervisor, double valor, const QString& Concepto,
                                const QString& especie, const QVariant& idFactura, qint64 Codigo,
                                const QString& fechaPago)
{
    Q_UNUSED(Supervisor);  // the signed-in user is recorded
    return Registrar(true, idTercero, gUsuario.Nombre(), valor, Concepto, especie, idFactura, Codigo, fechaPago);
}

// Unlike RegistrarCredito, the supervisor given by the caller is what the ledger row records. If a
// till row is written, its Usuario is still the signed-in user.
bool DAO_CxPg::RegistrarDebito(qint32 IdEmpleado, const QString& Supervisor, double valor, const QString& Concepto,
                               const QString& especie, const QString& idFactura, qint64 Codigo,
                               const QString& fechaPago)
{
    return Registrar(false, IdEmpleado, Supervisor, valor, Concepto, especie, idFactura, Codigo, fechaPago);
}

// Common path of credits and debits. Ledger and till get opposite signs: a credit of 500 in cash
// stores -500 in CXPG, because it is now owed, and +500 in the till, because the money came in.
// Settling that credit later writes -500 to the till.
bool DAO_CxPg::Registrar(bool credito, qint32 idTercero, const QString& supervisor, double valor,
                         const QString& Concepto, const QString& especie, const QVariant& idFactura, qint64 Codigo,
                         const QString& fechaPago)
{
    const TipoTercero t = DAO_Terceros().CargarTercero(idTercero);
    // An invoice arrives as a QVariant and may be NULL, which becomes an empty text here. The
    // ledger then stores "0" in its place, while the till row keeps the empty text.
    const QString factura = Texto(idFactura);
    // The due date is kept only when the gFechaPagoCreditoVentas setting is on; otherwise NULL is
    // stored. A party whose pending rows all lack this date does not appear in
    // getCarteraPorEdades.
    const QDate vence = gFechaPagoCreditoVentas ? FechaOpcional(fechaPago) : QDate();
    // The clock is read once so that both rows carry the same time. Their formats differ, with a
    // dot before the seconds in CXPG and a colon in COMANCYG.
    const QTime ahora = QTime::currentTime();
    // The direction comes from the credito flag alone, so a caller may pass 500 or -500 with the
    // same result.
    const double monto = std::abs(valor);
    bool numeroFactura = false;
    // The flag stays false for an empty text or a number with letters such as "A-102". The till's
    // ok column is then left NULL, while its IdFactura column still holds the text.
    factura.toLongLong(&numeroFactura);
    // The ledger row, the till row and their queue entries belong together. Writing them in one
    // transaction keeps the till from showing money that the account does not.
    EnTransaccion(Conexion(), [&] {
        const qint64 id = FilasLibro::Insertar(
            kCxPg, Columnas{
                       {QStringLiteral("IdEmpleado"), idTercero},
                       {QStringLiteral("NombreProducto"),
                        credito ? QStringLiteral("Cuenta Por Pagar") : QStringLiteral("Cuenta Por Cobrar")},
                       {QStringLiteral("Cantidad"), 1},
                       {QStringLiteral("Valor"), credito ? -monto : monto},
                       {QStringLiteral("Fecha"), FechaTrabajo::Leer()},
                       {QStringLiteral("Hora"), ahora.toString(QStringLiteral("HH:mm.ss"))},
                       {QStringLiteral("Nombre"), t.Nombre},
                       {QStringLiteral("Estado"), QStringLiteral("Pendiente")},
                       {QStringLiteral("IdFactura"), factura.isEmpty() ? QStringLiteral("0") : factura},
                       {QStringLiteral("Concepto"), Concepto},
                       {QStringLiteral("Ok"), 0},
                       {QStringLiteral("IdProducto"), especie},
                       {QStringLiteral("Supervisor"), supervisor},
                       {QStringLiteral("Tercero"), t.IdDocumento.isEmpty() ? QStringLiteral("0") : t.IdDocumento},
                       {QStringLiteral("Codigo"), Codigo},
                       {QStringLiteral("FechaPago"), vence.isValid() ? QVariant(vence) : QVariant()},
                   });
        // The queue entry needs the row's new number, so it can only follow the insert.
        FilasLibro::Encolar(m_comunicaciones, kCxPg, id, DAO_Comunicaciones::TablaCxPg, QStringLiteral("A"));
        // Only money that passes through the till is written there; the kind is compared
        // exactly ("efectivo" is not the till's means).
        if (especie == QLatin1String("Efectivo") || especie == QLatin1String("Tarjeta")) {
            const qint32 cuenta = credito ? t.idTercero : idTercero;
            const qint64 caja = FilasLibro::Insertar(
                kComanCyG,
                Columnas{
                    {QStringLiteral("NombreProducto"),
                     credito ? QStringLiteral("Cuenta Por Pagar") : QStringLiteral("Cuenta Por Cobrar")},
                    {QStringLiteral("Cantidad"), 1},
                    {QStringLiteral("Valor"), credito ? monto : -monto},
                    {QStringLiteral("Fecha"), FechaTrabajo::Leer()},
                    {QStringLiteral("Especie"), especie},
                    {QStringLiteral("Mesero"), t.Nombre + QLatin1Char(' ') + QString::number(cuenta)},
                    {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                    {QStringLiteral("Hora"), ahora.toString(QStringLiteral("HH:mm:ss"))},
                    // A whole column: the invoice when it is a number, else no value.
                    {QStringLiteral("ok"), numeroFactura ? QVariant(factura.toLongLong()) : QVariant()},
                    {QStringLiteral("Concepto"), kPagoProveedores},
                    {QStringLiteral("Usuario"), gUsuario.Nombre()},
                    {QStringLiteral("Detalle"), Concepto},
                    {QStringLiteral("IdFactura"), factura},
                });
            FilasLibro::Encolar(m_comunicaciones, kComanCyG, caja, DAO_Comunicaciones::TablaComanCyG,
                                QStringLiteral("A"));
        }
    });
    // No path returns false: a failure leaves as an exception, so callers should not rely on the
    // result to detect one.
    return true;
}

// True means the purchase is registered and already settled; an invoice still pending gives false.
// An idTercero of 0 or less searches all suppliers, so the same number from another supplier also
// counts.
bool DAO_CxPg::ExisteFacturaProveedor(const QVariant& idFactura, qint32 idTercero)
{
    QString sql = QStringLiteral("SELECT 1 FROM CXPG WHERE IdFactura = ? AND Concepto = 'Compras y Gastos' "
                                 "AND Estado = 'Cancelado'");
    QVariantList valores{Texto(idFactura)};
    if (idTercero > 0) {
        sql += QStringLiteral(" AND IdEmpleado = ?");
        valores << idTercero;
    }
    return !Conexion().Consultar(sql + QStringLiteral(" LIMIT 1"), valores).Eof();
}

// ---------------------------------------------------------------- settlement

bool DAO_CxPg::cerrarCuenta(qint32 idTercero, const QString& especie, const QString& Fecha)
{
    // The party is loaded before the transaction starts, since its name and number go into the
    // till row.
    const TipoTercero t = DAO_Terceros().CargarTercero(idTercero);
    QString sql = QStringLiteral("SELECT IdComanda, Valor FROM CXPG WHERE IdEmpleado = ? AND Estado = 'Pendiente'");
    QVariantList valores{idTercero};
    // A blank date settles the whole pending account; otherwise rows dated after it stay pending.
    if (!Fecha.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Fecha <= ?");
        valores << Utilidades::FechaValor(Fecha);
    }
    // The value 0 stands for nothing pending. In that case no row is written, no voucher is
    // printed and the method returns false.
    const qint64 idCaja = EnTransaccion(Conexion(), [&]() -> qint64 {
        Recordset rs = Conexion().Consultar(sql + QStringLiteral(" ORDER BY Fecha, IdComanda"), valores);
        if (rs.Eof())
            return 0;
        // Credits and debits are netted into one till row: pending rows of -80000 and 30000 put
        // -50000 in the till, money going out. A net of zero still writes that row, because the
        // ledger rows were settled.
        double total = 0;
        while (!rs.Eof()) {
            const qint64 id = vb::CLng(rs.Fields(0).Value());
            total += Numero(rs.Fields(1).Value());
            // FechaPago changes meaning here: while the row was pending it held the due date, and
            // from now on it holds the business day of the settlement.
            Conexion().Ejecutar(QStringLiteral("UPDATE CXPG SET Estado = 'Cancelado', Especie = ?, Supervisor = ?, "
                                               "FechaPago = ? WHERE IdComanda = ?"),
                                {especie, gUsuario.Nombre(), FechaTrabajo::Leer(), id});
            FilasLibro::Encolar(m_comunicaciones, kCxPg, id, DAO_Comunicaciones::TablaCxPg, QStringLiteral("A"));
            rs.MoveNext();
        }
        // One till row covers the whole account and may span several invoices, so IdFactura is
        // left NULL.
        const qint64 caja = FilasLibro::Insertar(
            kComanCyG, Columnas{
                           {QStringLiteral("IdMesa"), QStringLiteral("88")},
                           {QStringLiteral("NombreProducto"), kPagoProveedores},
                           {QStringLiteral("Cantidad"), 1},
                           {QStringLiteral("Valor"), total},
                           {QStringLiteral("Fecha"), FechaTrabajo::Leer()},
                           {QStringLiteral("Hora"), Utilidades::Ahora()},
                           {QStringLiteral("Mesero"), t.Nombre + QLatin1Char(' ') + QString::number(t.idTercero)},
                           {QStringLiteral("Detalle"), QVariant()},
                           {QStringLiteral("Tercero"), QVariant()},
                           {QStringLiteral("Especie"), especie},
                           {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                           {QStringLiteral("IdFactura"), QVariant()},
                           {QStringLiteral("Concepto"), kPagoProveedores},
                       });
        FilasLibro::Encolar(m_comunicaciones, kComanCyG, caja, DAO_Comunicaciones::TablaComanCyG, QStringLiteral("A"));
        return caja;
    });
    // This test comes after the transaction, so RegistroCompra gets the number of a till row that
    // has already been stored.
    if (idCaja == 0)
        return false;
    ImpresionCxPg::RegistroCompra(idCaja, QString());
    return true;
}

// Settles what is pending of one supplier invoice. True says that no error occurred, not that
// pending rows were found.
bool DAO_CxPg::cerrarCuentaProveedor(const QString& idFactura, const QString& especie, const TipoTercero& proveedor)
{
    try {
        const double total = EnTransaccion(Conexion(), [&] {
            Recordset rs = Conexion().Consultar(
                QStringLiteral("SELECT IdComanda, Valor, Nombre FROM CXPG WHERE Estado = 'Pendiente' AND IdFactura = ? "
                               "AND IdEmpleado = ? ORDER BY IdComanda"),
                {idFactura, proveedor.idTercero});
            double saldado = 0;  // the voucher shows the whole amount settled
            while (!rs.Eof()) {
                const double valor = Numero(rs.Fields(1).Value());
                saldado += valor;
                Conexion().Ejecutar(QStringLiteral("UPDATE CXPG SET Estado = 'Cancelado', Especie = ?, Supervisor = ?, "
                                                   "FechaPago = ? WHERE IdComanda = ?"),
                                    {especie, gUsuario.Nombre(), FechaTrabajo::Leer(), rs.Fields(0).Value()});
                // Each ledger row gets its own till row with the same sign, so earlier part
                // payments are not paid twice. For a purchase of -100000 with 40000 already paid,
                // the till had -40000 and now gets -100000 and +40000, which adds up to -100000.
                FilasLibro::Insertar(kComanCyG,
                                     Columnas{
                                         {QStringLiteral("IdMesa"), QStringLiteral("88")},
                                         {QStringLiteral("NombreProducto"), kPagoProveedores},
                                         {QStringLiteral("Cantidad"), 1},
                                         {QStringLiteral("Valor"), valor},
                                         {QStringLiteral("Fecha"), FechaTrabajo::Leer()},
                                         {QStringLiteral("Hora"), Utilidades::Ahora()},
                                         {QStringLiteral("Mesero"), Texto(rs.Fields(2).Value())},
                                         {QStringLiteral("Detalle"), QVariant()},
                                         {QStringLiteral("Tercero"), QVariant()},
                                         {QStringLiteral("Especie"), especie},
                                         {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                                         {QStringLiteral("IdFactura"), idFactura},
                                         {QStringLiteral("Concepto"), kPagoProveedores},
                                     });
                rs.MoveNext();
            }
            return saldado;
        });
        // The total of a payable is negative, so the voucher shows its absolute value: -100000 and
        // 40000 print 60000.
        if (gImprimirNotificacionesCxPg)
            ImpresionCxPg::ReciboCxPgDetalles(proveedor.Nombre, std::abs(total),
                                              QStringLiteral("Pago Factura # ") + idFactura, especie,
                                              QStringLiteral("Pago Factura # ") + idFactura);
        return true;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Error %1 (%2) in procedure cerrarCuentaProveedor of "
                                                            "Módulo de clase DAO_CxPg")
                                                 .arg(e.Number())
                                                 .arg(e.Description()));
        return false;
    }
}

// Settles a single ledger row and carries its amount to the till with the sign unchanged: a
// payable of -500 takes 500 out.
bool DAO_CxPg::setCerrarRegistro(qint32 id, const QString& especie)
{
    return EnTransaccion(Conexion(), [&] {
        // Only a row still pending: another station may have settled it meanwhile.
        const qint64 cambiadas = Conexion().Ejecutar(
            QStringLiteral("UPDATE CXPG SET Estado = 'Cancelado', Especie = ?, Supervisor = ?, FechaPago = ? "
                           "WHERE IdComanda = ? AND Estado = 'Pendiente'"),
            {especie, gUsuario.Nombre(), FechaTrabajo::Leer(), id});
        // No row changed means the number does not exist or was settled already. Leaving here
        // keeps a second till row for the same payment from being written.
        if (cambiadas == 0)
            return false;
        FilasLibro::Encolar(m_comunicaciones, kCxPg, id, DAO_Comunicaciones::TablaCxPg, QStringLiteral("A"));
        // Read after the update, inside the same transaction. The row must exist because the
        // update has just matched its number, and none of the columns read here was changed by it.
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT Valor, Nombre, IdEmpleado, IdFactura FROM CXPG WHERE IdComanda = ?"), {id});
        const qint64 caja = FilasLibro::Insertar(
            kComanCyG,
            Columnas{
                {QStringLiteral("IdMesa"), QStringLiteral("88")},
                {QStringLiteral("NombreProducto"), kPagoProveedores},
                {QStringLiteral("Cantidad"), 1},
                {QStringLiteral("Valor"), Numero(rs.Fields(0).Value())},
                {QStringLiteral("Fecha"), FechaTrabajo::Leer()},
                {QStringLiteral("Hora"), Utilidades::Ahora()},
                {QStringLiteral("Mesero"), Texto(rs.Fields(1).Value()) + QLatin1Char(' ') + Texto(rs.Fields(2).Value())},
                {QStringLiteral("Detalle"), QVariant()},
                {QStringLiteral("Tercero"), QVariant()},
                {QStringLiteral("Especie"), especie},
                {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                {QStringLiteral("IdFactura"), rs.Fields(3).Value()},
                {QStringLiteral("Concepto"), kPagoProveedores},
            });
        FilasLibro::Encolar(m_comunicaciones, kComanCyG, caja, DAO_Comunicaciones::TablaComanCyG, QStringLiteral("A"));
        return true;
    });
}

// Pays part or all of a supplier invoice. The sign of valor does not matter, but its amount may
// not exceed the open balance. Refusals and failures show a message and return false, with nothing
// stored by the refusals.
bool DAO_CxPg::abonarCuentaProveedor(const QString& idFactura, const QString& especie, const TipoTercero& proveedor,
                                     double valor)
{
    const auto error = [](const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Error %1 (%2) in procedure cerrarCuentaProveedor of "
                                                            "Módulo de clase DAO_CxPg")
                                                 .arg(e.Number())
                                                 .arg(e.Description()));
        return false;
    };
    double saldo = 0;
    try {
        // Checked before the transaction, so an invoice without balance or an excessive amount is
        // refused before anything is written.
        saldo = getValorFactura(idFactura, proveedor.idTercero);
    } catch (const vb::Error& e) {
        return error(e);
    }
    // A payable is negative: what is owed is minus the balance.
    if (Centavos(-saldo) <= 0) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("La factura no tiene saldo pendiente"), ui::vbExclamation,
                                             gNombreEstablecimiento);
        return false;
    }
    const double monto = std::abs(valor);
    // In whole cents, 100.004 against a balance of -100 is 10000 to 10000 and passes, while 100.01
    // is 10001 and is refused.
    if (Centavos(monto) > Centavos(-saldo)) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("El valor ingresado supera el saldo de la factura"),
                                             ui::vbExclamation, gNombreEstablecimiento);
        return false;
    }
    try {
        EnTransaccion(Conexion(), [&] {
            const QString hora = Utilidades::Ahora();
            // The payment enters the ledger as a pending positive row, not as a change to the
            // purchase row. That is how the balance of getValorFactura shrinks while the original
            // amount stays readable.
            FilasLibro::Insertar(kCxPg, Columnas{
                                            {QStringLiteral("IdEmpleado"), proveedor.idTercero},
                                            {QStringLiteral("NombreProducto"), QStringLiteral("Cuenta Por Cobrar")},
                                            {QStringLiteral("Cantidad"), 1},
                                            {QStringLiteral("Valor"), monto},
                                            {QStringLiteral("Fecha"), FechaTrabajo::Leer()},
                                            {QStringLiteral("Hora"), hora},
                                            {QStringLiteral("Nombre"), proveedor.Nombre},
                                            {QStringLiteral("Estado"), QStringLiteral("Pendiente")},
                                            {QStringLiteral("IdFactura"), idFactura},
                                            {QStringLiteral("Concepto"), QStringLiteral("Abono compra ")},
                                            {QStringLiteral("Ok"), 0},
                                            {QStringLiteral("IdProducto"), especie},
                                            {QStringLiteral("Supervisor"), gUsuario.Nombre()},
                                            {QStringLiteral("Tercero"), proveedor.IdDocumento},
                                        });
            // Negative because the money leaves the till. Each part payment writes its own row, so
            // the closing step below adds none.
            FilasLibro::Insertar(kComanCyG, Columnas{
                                                {QStringLiteral("IdMesa"), QStringLiteral("88")},
                                                {QStringLiteral("NombreProducto"), kPagoProveedores},
                                                {QStringLiteral("Cantidad"), 1},
                                                {QStringLiteral("Valor"), -monto},
                                                {QStringLiteral("Fecha"), FechaTrabajo::Leer()},
                                                {QStringLiteral("Hora"), hora},
                                                {QStringLiteral("Mesero"), gUsuario.Nombre()},
                                                {QStringLiteral("Detalle"), proveedor.Nombre},
                                                {QStringLiteral("Tercero"), QString::number(proveedor.idTercero)},
                                                {QStringLiteral("Especie"), especie},
                                                {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                                                {QStringLiteral("IdFactura"), idFactura},
                                                {QStringLiteral("Concepto"), kPagoProveedores},
                                            });
            // The balance is read again inside the transaction and so includes the payment just
            // inserted. With -100000, an earlier 40000 and now 60000 it is 0, and the purchase and
            // its payments are closed together. Otherwise they all stay pending for the next
            // payment.
            if (Centavos(getValorFactura(idFactura, proveedor.idTercero)) == 0)
                Conexion().Ejecutar(QStringLiteral("UPDATE CXPG SET Estado = 'Cancelado', FechaPago = ? "
                                                   "WHERE IdFactura = ? AND IdEmpleado = ?"),
                                    {FechaTrabajo::Leer(), idFactura, proveedor.idTercero});
        });
    } catch (const vb::Error& e) {
        return error(e);
    }
    // The voucher prints once the payment is stored.
    if (gImprimirNotificacionesCxPg)
        ImpresionCxPg::ReciboCxPgDetalles(proveedor.Nombre, monto, QStringLiteral("Pago Factura # ") + idFactura,
                                          especie, QStringLiteral("Pago Factura # ") + idFactura);
    return true;
}

// Negative while money is owed to the supplier: a purchase of -100000 with 40000 paid gives
// -60000. An unknown invoice and a settled one both give 0. Errors pass to the caller, which
// abonarCuentaProveedor handles itself.
double DAO_CxPg::getValorFactura(const QString& idFactura, qint32 idTercero)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT SUM(Valor) AS total FROM CXPG WHERE IdFactura = ? AND IdEmpleado = ? "
                       "AND Estado = 'Pendiente'"),
        {idFactura, idTercero});
    return rs.Eof() ? 0 : Numero(rs.Fields(0).Value());
}

// The concept is compared as a whole, so it must be spelled as it was when the sale was
// registered: invoice 125 needs "Consumo Factura N° 125". Estado is not checked, so a settled row
// is removed as well.
void DAO_CxPg::EliminarVenta(qint32 idFactura, qint32 IdEmpleado)
{
    const QString n = QString::number(idFactura);
    Eliminar(QStringLiteral("IdFactura = ? AND IdEmpleado = ? AND Concepto = ?"),
             {n, IdEmpleado, QStringLiteral("Consumo Factura N° ") + n});
}

// Removes the purchase rows of the invoice in any Estado. Payments stored under 'Abono compra '
// have another concept and stay in the ledger.
void DAO_CxPg::EliminarCompra(const QString& idFactura, qint32 IdProveedor)
{
    Eliminar(QStringLiteral("IdFactura = ? AND IdEmpleado = ? AND Concepto = 'Compras y Gastos'"),
             {idFactura, IdProveedor});
}

// The condition becomes part of the SQL, so it must be a fixed text with ? marks, and valores must
// follow the order of those marks. The transaction keeps the deletion and its queue entries
// together.
void DAO_CxPg::Eliminar(const QString& condicion, const QVariantList& valores)
{
    EnTransaccion(Conexion(), [&] {
        FilasLibro::EliminarEncolando(m_comunicaciones, kCxPg, DAO_Comunicaciones::TablaCxPg, condicion, valores);
    });
}

// ---------------------------------------------------------------- prepaid, credits, due dates

double DAO_CxPg::getSaldoPrePago(const QString& TipoPrepago, const QString& enlace)
{
    // A prepaid account has no key of its own: its rows are found by a concept joined from both
    // texts, such as "X - 15" for "X" and "15". Estado is not filtered, and the sum keeps the
    // ledger's sign, so money paid in counts as negative.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT SUM(Valor) AS SALDO FROM CXPG WHERE Concepto = ? AND IdEmpleado = 2"),
        {TipoPrepago + QStringLiteral(" - ") + enlace});
    return rs.Eof() ? 0 : Numero(rs.Fields(0).Value());
}

Recordset DAO_CxPg::getCuentaPrePago(const QString& tipo, const QString& id)
{
    // The sign is turned for display, so a payment stored as -20000 shows as 20000 and consumption
    // shows as negative. COALESCE is needed because joining a text with NULL would make the whole
    // description NULL.
    return Conexion().Consultar(
        QStringLiteral("SELECT format(Valor * -1, 'CURRENCY') AS VAL, CASE WHEN IdProducto = 'ND' "
                       "THEN 'CONSUMO FACTURA N° ' || COALESCE(IdFactura, '') ELSE 'ABONO ' || COALESCE(IdProducto, '') END "
                       "AS DETALLE, FECHA FROM CXPG WHERE Concepto = ? ORDER BY IdComanda"),
        {tipo + QStringLiteral(" - ") + id});
}

// Both date texts of the caller are rewritten by FechaSQL; the range includes both ends.
Recordset DAO_CxPg::getCreditos(QString& fechaInicial, QString& fechaFinal)
{
    fechaInicial = Utilidades::FechaSQL(fechaInicial);
    fechaFinal = Utilidades::FechaSQL(fechaFinal);
    // In "Consumo Factura N° 125" the number starts at character 20, which is where substr cuts.
    // "Cortesia Factura N° 125" is one character longer, so its number comes out with a space in
    // front.
    return Conexion().Consultar(
        QStringLiteral("SELECT IdComanda AS ID, NOMBRE, format(Valor, '###,###,###') AS DEUDA, "
                       "substr(Concepto, 20) AS \"FACTURA N°\", FECHA, CONCEPTO FROM CXPG "
                       "WHERE (Concepto LIKE 'Consumo Factura%' OR Concepto LIKE 'Cortesia Factura%') "
                       "AND Estado = 'Pendiente' AND Fecha >= ? AND Fecha <= ? ORDER BY IdComanda"),
        {Utilidades::FechaValor(fechaInicial), Utilidades::FechaValor(fechaFinal)});
}

Recordset DAO_CxPg::getCuentaCerradaTerceroRs(qint32 idTercero, const QString& fechaI, const QString& fechaF)
{
    static const QString columnas = QStringLiteral(
        "SELECT fecha, concepto, format(valor, 'CURRENCY') AS VALORES, IdProducto AS TIPO, fechapago FROM CXPG "
        "WHERE IdEmpleado = ? AND Estado = 'Cancelado' ");
    try {
        // The range applies only when both dates are given; with just one of them the whole
        // settled history is returned.
        if (!fechaI.isEmpty() && !fechaF.isEmpty())
            return Conexion().Consultar(columnas + QStringLiteral("AND fecha >= ? AND fecha <= ? ORDER BY fecha, IdComanda"),
                                        {idTercero, Utilidades::FechaValor(fechaI), Utilidades::FechaValor(fechaF)});
        return Conexion().Consultar(columnas + QStringLiteral("ORDER BY fecha, IdComanda"), {idTercero});
    } catch (const vb::Error& e) {
        MostrarError(e, QStringLiteral("Error CxPg Cuenta tercero"));
        return Recordset();
    }
}

// Gives the due date of a credit sale as dd/MM/yyyy, taken from the first matching row. The text
// is empty both when there is no such row and when it was registered without a due date.
QString DAO_CxPg::getFechaLimitePago(qint32 idFactura, const QString& Fecha)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT FechaPago FROM CXPG WHERE IdFactura = ? AND Concepto LIKE 'Consumo Factura N°%' "
                       "AND Fecha = ? ORDER BY IdComanda"),
        {QString::number(idFactura), Utilidades::FechaValor(Fecha)});
    if (rs.Eof() || rs.Fields(0).IsNull())
        return QString();
    return Utilidades::FechaValor(rs.Fields(0).Value()).toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

// Shared by the two payment lookups below. The condition is joined into the SQL, so it must be a
// fixed text with its values bound separately. If several rows match, the one with the lowest
// IdComanda is used; if none does, the result is a default TipoPagoCxPg.
TipoPagoCxPg PrimerPago(const QString& condicion, const QVariantList& valores)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM CXPG WHERE ") + condicion +
                                            QStringLiteral(" ORDER BY IdComanda LIMIT 1"),
                                        valores);
    TipoPagoCxPg p;
    if (rs.Eof())
        return p;
    p.especie = Texto(rs.Value(QStringLiteral("Especie")));
    p.valor = Numero(rs.Value(QStringLiteral("Valor")));
    p.Fecha = Texto(Utilidades::FechaValor(rs.Value(QStringLiteral("Fecha"))));
    // A NULL date is tested first and becomes an empty text, so it never reaches the date
    // conversion.
    p.fechaPago = rs.Fields(QStringLiteral("FechaPago")).IsNull()
                      ? QString()
                      : Texto(Utilidades::FechaValor(rs.Value(QStringLiteral("FechaPago"))));
    p.Nombre = Texto(rs.Value(QStringLiteral("Nombre")));
    return p;
}

}  // namespace

// Looks at the settled purchase row itself, so valor is the purchase amount with its negative
// sign, not the sum of its part payments.
TipoPagoCxPg DAO_CxPg::getPagoFacturaProveedor(qint32 idTercero, const QString& idFactura)
{
    return PrimerPago(QStringLiteral("Concepto = 'Compras y Gastos' AND Estado = 'Cancelado' AND IdEmpleado = ? "
                                     "AND IdFactura = ?"),
                      {idTercero, idFactura});
}

// Finds the settled row of a sale on credit or of a courtesy invoice. The party is not part of the
// search; the number and the concept decide.
TipoPagoCxPg DAO_CxPg::getPagoFacturaCredito(qint32 idFactura)
{
    return PrimerPago(QStringLiteral("(Concepto LIKE 'Consumo Factura N°%' OR Concepto LIKE 'Cortesia Factura N°%') "
                                     "AND Estado = 'Cancelado' AND IdFactura = ?"),
                      {QString::number(idFactura)});
}

QList<TipoPagoCxPg> DAO_CxPg::getCarteraPorEdades()
{
    // The list starts with one empty element, which the first debtor replaces. It therefore has at
    // least one element, and callers must check its content, not its size, to learn whether anyone
    // owes.
    QList<TipoPagoCxPg> lista{TipoPagoCxPg()};
    // The totals are summed again as numbers here: the list's TOTAL is a display text.
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT C.IdEmpleado, T.Nombre, T.IdDocumento, SUM(C.Valor), MAX(C.FechaPago) "
        "FROM CXPG AS C INNER JOIN TERCEROS AS T ON T.IDTERCERO = C.IDEMPLEADO WHERE C.Estado = 'Pendiente' "
        "GROUP BY C.IdEmpleado, T.Nombre, T.IdDocumento ORDER BY T.Nombre"));
    bool primero = true;
    while (!rs.Eof()) {
        // Passing through the currency text rounds the sum to what the user sees, so a tiny
        // residue that displays as zero is left out by the next test.
        const double total = vb::CDbl(Utilidades::FormatoMoneda(Numero(rs.Fields(3).Value())));
        // Only positive balances count, that is parties who owe the business; suppliers with a
        // negative balance are left out. A party without any due date is skipped too, since its
        // debt could not be aged.
        if (total > 0 && !rs.Fields(4).IsNull()) {
            TipoPagoCxPg p;
            p.IdEmpleado = qint32(vb::CLng(rs.Fields(0).Value()));
            p.Nombre = Texto(rs.Fields(1).Value());
            p.Documento = Texto(rs.Fields(2).Value());
            p.valor = total;
            // MAX in the query makes this the latest due date among the party's pending rows, so
            // one recent debt hides the age of the older ones.
            p.fechaPago = Texto(Utilidades::FechaValor(rs.Fields(4).Value()));
            if (primero)
                lista[0] = p;
            else
                lista << p;
            // Cleared only after a party has been accepted; skipped rows leave the empty first
            // element waiting for the next one.
            primero = false;
        }
        rs.MoveNext();
    }
    return lista;
}
