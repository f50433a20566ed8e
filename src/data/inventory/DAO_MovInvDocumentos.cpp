// Remission and receipt documents: their counters, the whole-document writers and the
// readers that rebuild a document from its lines.
#include "DAO_MovInv.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "DAO_Inventar.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/vb/VB.h"

namespace {

// Numbers remission and receipt documents, writes all lines of a document under one number and
// rebuilds documents from the stored lines. The counters are XX0100 rows found by name that hold
// the last number used. RegistrarDocumento and ConfirmarRecibo keep the same order within one
// transaction: lock the counter, read the next number, write the lines, store the number. The two
// readers return one blank line instead of an empty list when nothing matches.
const QString kContadorRemision = QStringLiteral("Numero de Remision");
const QString kContadorRecibo = QStringLiteral("Numero de Recibo Productos y/o Insumos");

// The counter row's value; `existe` false when there is no row.
QVariant valorContador(const QString& nombre, bool& existe)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Descripcion FROM XX0100 WHERE Nombre = ?"), {nombre});
    existe = !rs.Eof();
    return existe ? rs.Fields(0).Value() : QVariant();
}

}  // namespace

// A stored "41" gives 42, and a missing row gives 1. A row that is null, blank or not numeric
// raises an error instead of restarting the numbering. The call reserves nothing: the counter
// moves only when guardarContador runs.
qint64 DAO_MovInv::NuevoNumeroRemision()
{
    bool existe = false;
    const QVariant v = valorContador(kContadorRemision, existe);
    if (!existe)
        return 1;
    const QString texto = v.isNull() ? QString() : v.toString().trimmed();
    if (!vb::IsNumeric(texto))
        throw vb::Error(vb::ErrTypeMismatch,
                        QStringLiteral("El consecutivo de remisiones no es un número: \"%1\"").arg(texto));
    return static_cast<qint64>(vb::CDbl(texto)) + 1;
}

// Differs from the remission counter in one case: a row with a null or blank value starts at 1
// instead of raising an error.
qint64 DAO_MovInv::NuevoNumeroRecibo()
{
    bool existe = false;
    const QVariant v = valorContador(kContadorRecibo, existe);
    if (!existe)
        return 1;
    const QString texto = v.isNull() ? QString() : v.toString().trimmed();
    if (texto.isEmpty())
        return 1;
    if (!vb::IsNumeric(texto))
        throw vb::Error(vb::ErrTypeMismatch,
                        QStringLiteral("El consecutivo de recibos no es un número: \"%1\"").arg(texto));
    return static_cast<qint64>(vb::CDbl(texto)) + 1;
}

namespace {

// Stores `numero` as the last number used of the counter, creating the row when missing.
void guardarContador(const QString& nombre, qint64 numero)
{
    // No row updated means that the counter does not exist yet, and setVariable then creates it.
    if (Conexion().Ejecutar(QStringLiteral("UPDATE XX0100 SET Descripcion = ? WHERE Nombre = ?"),
                            {QString::number(numero), nombre}) == 0)
        DAO_XX0100().setVariable(nombre, QString::number(numero));
}

// Takes the counter row's write lock before it is read, so that a second station waits
// for this document's commit and then reads the advanced number.
void bloquearContador(const QString& nombre)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE XX0100 SET Descripcion = Descripcion WHERE Nombre = ?"), {nombre});
}

// Only NULL is replaced by `siNulo`; an empty text is returned as it is.
QString TextoCampo(const Recordset& rs, const QString& campo, const QString& siNulo = QString())
{
    const QVariant v = rs.Fields(campo).Value();
    return v.isNull() ? siNulo : v.toString();
}

// A value that is no date comes back as its own text, so nothing stored is hidden.
QString FechaTexto(const QVariant& v)
{
    const QDate d = vb::IsDate(v) ? vb::CDate(v).date() : QDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}

// The branch id a document's SyA names: its last 10 characters, the whole when shorter.
QString SucursalDeSyA(const QString& sya)
{
    return sya.trimmed().right(10);
}

}  // namespace

// Uses up one number without writing a document: a counter at 41 becomes 42.
void DAO_MovInv::SecuenciaNumeroRemision()
{
    guardarContador(kContadorRemision, NuevoNumeroRemision());
}

void DAO_MovInv::SecuenciaNumeroRecibo()
{
    guardarContador(kContadorRecibo, NuevoNumeroRecibo());
}

// Writes the lines as one document and returns its number. "Remision" uses the remission counter
// and any other concept the receipt counter. Lines, the `ademas` step and the counter belong to
// the same transaction.
qint64 DAO_MovInv::RegistrarDocumento(const QString& concepto, const QList<TipoLineaDocumento>& lineas,
                                      const QString& destino,
                                      const std::function<void(qint64 numero, double total)>& ademas)
{
    const bool remision = concepto == QLatin1String("Remision");
    QList<TipoLineaDocumento> escritas;
    // Lines with quantity 0 are dropped before the transaction starts, so a document left without
    // lines fails without touching the counter. Negative quantities are kept.
    for (const TipoLineaDocumento& l : lineas)
        if (l.Cantidad != 0)
            escritas << l;
    if (escritas.isEmpty())
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Debe escribir un insumo para la remision"));
    return EnTransaccion(Conexion(), [&] {
        // Has to come before the number is read; otherwise two stations could read the same
        // counter value and issue the same number.
        bloquearContador(remision ? kContadorRemision : kContadorRecibo);
        const qint64 numero = remision ? NuevoNumeroRemision() : NuevoNumeroRecibo();
        double total = 0;
        // Works on a copy of each line, because the document's concept and number are written into
        // it.
        for (TipoLineaDocumento l : escritas) {
            l.Concepto = concepto;
            l.Control = QString::number(numero);
            // A remission carries its own number in both Control and NumeroRR. A receipt has its
            // new number in Control only and keeps the NumeroRR the caller gave.
            if (remision)
                l.NumeroRR = l.Control;
            EscribirLineaDocumento(l, destino, 0, QString());
            // Costo is added as the line's amount; it is not multiplied by the quantity.
            total += l.Costo;
        }
        // Optional step of the caller, run once all lines are written and before the counter is
        // stored. An exception thrown here keeps the counter from advancing.
        if (ademas)
            ademas(numero, total);
        guardarContador(remision ? kContadorRemision : kContadorRecibo, numero);
        return numero;
    });
}

// Confirms pending rows under a new receipt number and returns it. The cancellation lines are
// written first, then the rows in `ids` are marked with the same number.
qint64 DAO_MovInv::ConfirmarRecibo(const QList<qint32>& ids, const QList<TipoLineaDocumento>& cancelaciones,
                                   const QString& destino)
{
    return EnTransaccion(Conexion(), [&] {
        bloquearContador(kContadorRecibo);
        const qint64 numero = NuevoNumeroRecibo();
        for (TipoLineaDocumento l : cancelaciones) {
            // Cancellations are stored as remission lines at no cost, but their Control holds the
            // receipt number, which ties them to this confirmation. NumeroRR stays as the caller
            // set it.
            l.Concepto = QStringLiteral("Remision");
            l.Control = QString::number(numero);
            l.Costo = 0;
            EscribirLineaDocumento(l, destino, 0, QString());
        }
        // Ids of 0 or less stand for no stored row and are skipped.
        for (qint32 id : ids)
            if (id > 0)
                ConfirmarRegistro(id, numero);
        guardarContador(kContadorRecibo, numero);
        return numero;
    });
}

// The number ends up in Control; ConfirmarRecibo passes its receipt number here. Only movinvhoy is
// updated, and an id not found there changes nothing.
void DAO_MovInv::ConfirmarRegistro(qint32 idMov, qint64 nRemision)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE movinvhoy SET Confirmado = ?, Control = ? WHERE ID = ?"),
                        {true, QString::number(nRemision), idMov});
}

// Finds the lines by NumeroRR, concept and third party, in movinvhoy when `hoy` is set and in
// movinv otherwise. Quantities come back without sign through ABS.
QList<TipoLineaDocumento> DAO_MovInv::getDocumentoRs(const QVariant& numeroRR, bool recibo,
                                                     const TipoTercero& tercero, bool hoy)
{
    const QString numero = numeroRR.toString().trimmed();
    const QString tabla = hoy ? QStringLiteral("movinvhoy") : QStringLiteral("movinv");
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT ID, Codigo, Nombre, Concepto, Fecha, ABS(Cantidad) AS cnt, Unidad, IdTercero, "
                       "NumeroRR, Control, Confirmado, Costo, SyA FROM %1 "
                       "WHERE NumeroRR = ? AND Concepto = ? AND IdTercero = ? ORDER BY ID")
            .arg(tabla),
        {numero, recibo ? QStringLiteral("Recibo") : QStringLiteral("Remision"), tercero.IdDocumento});
    QList<TipoLineaDocumento> lineas;
    const QString sucursal = tercero.IdSyA.trimmed();
    for (; !rs.Eof(); rs.MoveNext()) {
        // An empty IdSyA accepts every branch. Otherwise it is compared whole with the last 10
        // characters of the row's SyA, so it must be the short branch id; a longer text would
        // match no line.
        if (!sucursal.isEmpty() && SucursalDeSyA(TextoCampo(rs, QStringLiteral("SyA"))) != sucursal)
            continue;
        TipoLineaDocumento l;
        l.Id = vb::CLng(rs.Fields(QStringLiteral("ID")).Value());
        l.Codigo = qint32(DAO_Inventar::CodigoEntero(TextoCampo(rs, QStringLiteral("Codigo"))));
        l.Nombre = TextoCampo(rs, QStringLiteral("Nombre"));
        l.Concepto = TextoCampo(rs, QStringLiteral("Concepto"));
        l.Fecha = FechaTexto(rs.Fields(QStringLiteral("Fecha")).Value());
        l.Cantidad = vb::IsNumeric(rs.Fields(QStringLiteral("cnt")).Value())
                         ? vb::CDbl(rs.Fields(QStringLiteral("cnt")).Value())
                         : 0;
        l.Unidad = TextoCampo(rs, QStringLiteral("Unidad"));
        l.NumeroRR = TextoCampo(rs, QStringLiteral("NumeroRR"), QStringLiteral("0"));
        // Filled with the number that was asked for, not with the row's own Control.
        l.Control = numero;
        l.Confirmado = rs.Fields(QStringLiteral("Confirmado")).Value().toInt() != 0;
        l.Costo = vb::IsNumeric(rs.Fields(QStringLiteral("Costo")).Value())
                      ? vb::CDbl(rs.Fields(QStringLiteral("Costo")).Value())
                      : 0;
        l.IdTercero = TextoCampo(rs, QStringLiteral("IdTercero"), QStringLiteral("0"));
        lineas << l;
    }
    if (lineas.isEmpty())
        lineas << TipoLineaDocumento();
    return lineas;
}

// Works in two ways for the business date. Without a number it lists the receipts still
// unconfirmed, grouped so that a document's lines fold into one entry. With a number it returns
// one entry per stored line, confirmed or not. Receipts whose third party is not in TERCEROS are
// left out by the join.
QList<TipoLineaDocumento> DAO_MovInv::getRecibosHoy(const QString& numeroRR)
{
    const QString numero = numeroRR.trimmed();
    const QDate hoy = Utilidades::FechaTrabajoValor();
    // In the grouped query a NULL Confirmado counts as pending, and MIN(M.ID) keeps the order in
    // which the documents were entered. The constant 0 gives the loop below the same Confirmado
    // column in both cases.
    Recordset rs =
        numero.isEmpty()
            ? Conexion().Consultar(
                  QStringLiteral(
                      "SELECT M.Concepto, M.Control, M.NumeroRR, M.Fecha, M.IdTercero AS Documento, M.SyA, "
                      "T.Nombre, 0 AS Confirmado, MIN(M.ID) AS Primero "
                      "FROM movinvhoy AS M INNER JOIN TERCEROS AS T ON T.IdDocumento = M.IdTercero "
                      "WHERE COALESCE(M.Confirmado, 0) = ? AND M.Concepto = ? AND M.Fecha = ? "
                      "GROUP BY M.Control, M.Concepto, M.NumeroRR, M.Fecha, M.IdTercero, M.SyA, T.Nombre "
                      "ORDER BY MIN(M.ID)"),
                  {0, QStringLiteral("Recibo"), hoy})
            : Conexion().Consultar(
                  QStringLiteral(
                      "SELECT M.Concepto, M.Control, M.NumeroRR, M.Fecha, M.IdTercero AS Documento, M.SyA, "
                      "T.Nombre, M.Confirmado "
                      "FROM movinvhoy AS M INNER JOIN TERCEROS AS T ON T.IdDocumento = M.IdTercero "
                      "WHERE M.Concepto = ? AND M.Fecha = ? AND M.NumeroRR = ? ORDER BY M.ID"),
                  {QStringLiteral("Recibo"), hoy, numero});
    QList<TipoLineaDocumento> lineas;
    DAO_Terceros terceros;
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoLineaDocumento l;
        l.Concepto = TextoCampo(rs, QStringLiteral("Concepto"));
        l.Control = TextoCampo(rs, QStringLiteral("Control"));
        l.NumeroRR = TextoCampo(rs, QStringLiteral("NumeroRR"));
        l.Fecha = FechaTexto(rs.Fields(QStringLiteral("Fecha")).Value());
        l.IdTercero = TextoCampo(rs, QStringLiteral("Documento"));
        l.SyA = TextoCampo(rs, QStringLiteral("SyA"));
        l.Confirmado = rs.Fields(QStringLiteral("Confirmado")).Value().toInt() != 0;
        const QString nombre = TextoCampo(rs, QStringLiteral("Nombre"));
        // Detalle starts as the third party's name; when the row has a branch whose name is found,
        // it becomes "branch - third party".
        l.Detalle = nombre;
        if (!l.SyA.isEmpty()) {
            const TipoSucursal s = terceros.CargarSucursal(l.SyA, l.IdTercero);
            if (!s.Nombre.isEmpty())
                l.Detalle = s.Nombre + QStringLiteral(" - ") + nombre;
        }
        lineas << l;
    }
    // Callers get a blank line when there are no receipts, so they must look at its content rather
    // than at the list size.
    if (lineas.isEmpty())
        lineas << TipoLineaDocumento();
    return lineas;
}
