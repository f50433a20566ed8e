/*
 * Keeps the CORRECCIONES log, where removed order lines, courtesies and reversed invoices leave
 * their trace, and reads it back for lists, invoice details and numbering. Removing an order line
 * runs inside one transaction: the COMANDAS row is read first, its values go to the log, the
 * outbox and an optional mail, and the row is deleted last. The date-range read-outs first turn
 * the caller's date texts into bound dates. Invoice-like results are assembled by one shared
 * helper that walks a recordset to its end. Business dates come from FechaTrabajo and the
 * responsible person from gUsuario, so both must be set before anything is logged.
 */
#include "DAO_Correcciones.h"

#include <QTime>
#include <QVariant>
#include <cmath>

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/LineasComanda.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

// Writes one log row with Valor fixed at 0, so it adds nothing to sums of Valor. Fecha is the
// business date while Hora comes from the clock, which means the two can belong to different
// calendar days.
void DAO_Correcciones::registrar(const QString& nombreProducto, const QString& concepto,
                                 const QString& estado, double cantidad, const QString& idFactura,
                                 const QString& idMesa)
{
    const QVariant fecha = FechaTrabajo::Leer();
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO CORRECCIONES (Hora, Fecha, Valor, NombreProducto, Cantidad, Concepto, "
                       "Responsable, Estado, IdFactura, IdMesa) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
        {Utilidades::Ahora(), fecha, nombreProducto, cantidad, concepto, gUsuario.Nombre(), estado, idFactura,
         idMesa});
}

namespace {

// A date text of the read-outs as "yyyy/mm/dd" (given back to the caller) and as a
// date value for binding.
QDate FechaConsulta(QString& fecha)
{
    // The order matters: the text is normalised in place first, and the date value is then made
    // from the normalised text, so what the caller shows and what the query binds agree.
    fecha = Utilidades::FechaSQL(fecha);
    return Utilidades::FechaValor(fecha);
}

// The date of the control row: a deleted line must count in the day still open, even when
// another station closed the one this station started with.
QDate FechaNegocioCorreccion()
{
    return FechaTrabajo::Leer();
}

// Lines from index 1 (element 0 empty): name, absolute quantity, value; the table is
// the last row's; the taxes and payments lists hold one empty element.
TipoFactura FacturaDeLineas(Recordset& rs)
{
    // Reads from the recordset's current row to its end, so a caller needing header fields must
    // take them before the call. With no rows the result still holds the empty element 0, and a
    // line count is therefore lineas.size() - 1.
    TipoFactura f;
    f.lineas.append(TipoComanda());
    f.impuestos.append(TipoImpuesto());
    f.pagos.append(TipoPagoFactura());
    while (!rs.Eof()) {
        TipoComanda l;
        l.NombreProducto = rs.Fields(QStringLiteral("NombreProducto")).toString();
        // Only the quantity loses its sign. Rows of -2 at 5000 and 1 at 3000 give quantities 2 and
        // 1 and add 8000 to valorCuenta; Valor is summed as stored, not multiplied by the
        // quantity.
        l.cantidad = std::fabs(vb::CDbl(rs.Fields(QStringLiteral("Cantidad")).Value()));
        l.valor = vb::CDbl(rs.Fields(QStringLiteral("Valor")).Value());
        f.lineas.append(l);
        f.idmesa = rs.Fields(QStringLiteral("IdMesa")).toString();
        f.valorCuenta += l.valor;
        rs.MoveNext();
    }
    return f;
}

// Shared by both courtesy read-outs: it expects exactly two bound dates, first and last day, both
// included. The trailing space is needed because each caller appends its GROUP BY directly.
const QString kCortesiasDesde = QStringLiteral(
    "FROM CORRECCIONES WHERE Estado = 'Enviado Cortesia' AND Estado <> 'Factura Reversada' "
    "AND (Fecha >= ? AND Fecha <= ?) ");

}  // namespace

// Existence alone decides: one log row carrying the invoice number is enough, whatever its Estado
// or Concepto, hence the LIMIT 1.
bool DAO_Correcciones::FacturaAnulada(qint32 idFactura)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdComanda FROM CORRECCIONES WHERE IdFactura = ? LIMIT 1"), {idFactura});
    return !rs.Eof();
}

// There is no false result: true only says that the insert returned, and Codigo is 0 in each row
// written here.
bool DAO_Correcciones::registrar_conversion(const QString& unidad, double cantidad, const QString& medida)
{
    Conexion().Ejecutar(
        QStringLiteral("INSERT INTO CONVERSION (Codigo, Unidad, Cantidad, Medida) VALUES (0, ?, ?, ?)"),
        {unidad, cantidad, medida});
    return true;
}

// Both date arguments are rewritten to their normalised text for the caller. "Factura Reversada"
// is matched exactly against Estado; other kinds are matched as a prefix of Concepto, so an empty
// kind becomes "%" and lists each row of the range whose Concepto is not null.
Recordset DAO_Correcciones::ListaCorrecionesDia(QString& fechaInicial, QString& fechaFinal,
                                                const QString& consulta)
{
    const QDate desde = FechaConsulta(fechaInicial);
    const QDate hasta = FechaConsulta(fechaFinal);
    if (consulta == QStringLiteral("Factura Reversada"))
        return Conexion().Consultar(
            QStringLiteral("SELECT * FROM CORRECCIONES WHERE (Fecha >= ? AND Fecha <= ?) "
                           "AND Estado = ? ORDER BY IdComanda"),
            {desde, hasta, consulta});
    // The kind is a prefix typed or chosen by the user: its own % and _ are literal. A kind
    // without any of them (every kind of the list) needs no escape character, and the match
    // without one is the engine's quicker path.
    QString patron = consulta;
    // Must be decided on the raw text, before the replacements below add backslashes of their own.
    const bool escapar = patron.contains(QLatin1Char('\\')) || patron.contains(QLatin1Char('%')) ||
                         patron.contains(QLatin1Char('_'));
    // The backslash is doubled first; done later, it would also double the ones put before % and
    // _. For example "50%_a" becomes "50\%\_a", and the final "%" added when binding is the only
    // wildcard left.
    patron.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return Conexion().Consultar(QStringLiteral("SELECT * FROM CORRECCIONES WHERE (Fecha >= ? AND Fecha <= ?) "
                                               "AND Concepto LIKE ?%1 ORDER BY IdComanda")
                                    .arg(escapar ? QStringLiteral(" ESCAPE '\\'") : QString()),
                                {desde, hasta, patron + QLatin1Char('%')});
}

// Logs, announces and deletes one order line. A line that no longer exists ends the call quietly,
// so a repeated id does no harm and leaves no second log row.
void DAO_Correcciones::EliminacionComanda(qint32 idcomanda, const QString& detalle)
{
    clsConnAdmin& c = Conexion();
    EnTransaccion(c, [&] {
        Recordset linea =
            c.Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE IdComanda = ?"), {idcomanda});
        if (linea.Eof()) return;  // already gone (another station deleted it)
        DAO_Comunicaciones outbox;
        // Checked before anything is queued or written: without this service the side items could
        // not be announced, and the line must not go without them.
        if (!acompanamientosDeLinea)
            throw vb::Error(vb::ErrObjectNotSet, QStringLiteral("Servicio no disponible: acompañamientos"),
                            QStringLiteral("EliminacionComanda"));
        Recordset acompanamientos = acompanamientosDeLinea(idcomanda);
        for (; !acompanamientos.Eof(); acompanamientos.MoveNext())
            outbox.setComunicacion(acompanamientos, DAO_Comunicaciones::TablaAcompanamientos,
                                   QStringLiteral("E"), DAO_Comunicaciones::kServidor);
        // Rows about to be deleted are queued with "E", side items before their line; the new log
        // row further down is queued with "A". The queueing has to precede the delete because it
        // takes its content from the rows read here.
        outbox.setComunicacion(linea, DAO_Comunicaciones::TablaComandas, QStringLiteral("E"),
                               DAO_Comunicaciones::kServidor);
        auto campo = [&](const char* nombre) { return linea.Fields(QString::fromLatin1(nombre)).Value(); };
        if (gEmailCorreccionComandas)
            outbox.setEmail(DAO_Comunicaciones::TablaComandas,
                            {QStringLiteral("Correccion Comanda"), campo("IdMesa"), campo("NombreProducto"),
                             campo("Cantidad"), campo("Valor"), campo("Hora"), campo("Mesero"),
                             campo("IdFactura"), gUsuario.Nombre()});
        // Especie is "Impreso" when Ok holds something other than "0" or an empty text: "1" gives
        // "Impreso", "0" leaves it blank.
        const QString ok = linea.Fields(QStringLiteral("Ok")).toString();
        // Fecha is the current business date, not the line's own, while Hora keeps the line's hour
        // and HoraCorrec takes the moment of deletion. The returned key is needed to fetch the row
        // again.
        const qint64 id = c.Insertar(
            QStringLiteral(
                "INSERT INTO CORRECCIONES (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, Estado, "
                "Mesero, Responsable, Concepto, IdProducto, IdFactura, HoraCorrec, Especie, Detalle) "
                "VALUES (?, ?, ?, ?, ?, ?, 'Comandas', ?, ?, 'Comanda Borrada', 12, ?, ?, ?, ?)"),
            {campo("IdMesa"), campo("NombreProducto"), campo("Cantidad"), campo("Valor"),
             FechaNegocioCorreccion(), campo("Hora"), campo("Mesero"), gUsuario.Nombre(), campo("IdFactura"),
             Utilidades::Ahora(),
             ok != QStringLiteral("0") && !ok.isEmpty() ? QStringLiteral("Impreso") : QString(), detalle});
        // Read back so that the queued message carries the row as the database stored it,
        // including its generated key.
        Recordset registro =
            c.Consultar(QStringLiteral("SELECT * FROM CORRECCIONES WHERE IdComanda = ?"), {id});
        outbox.setComunicacion(registro, DAO_Comunicaciones::TablaCorrecciones, QStringLiteral("A"),
                               DAO_Comunicaciones::kServidor);
        // The side-item rows go with the line.
        LineasComanda::Borrar(c, QStringLiteral("IdComanda = ?"), {idcomanda});
    });
}

// Wraps the whole list in an outer transaction, inside which each call opens its own. An exception
// from one id stops the loop and leaves through the outer transaction, so the remaining ids are
// not tried.
void DAO_Correcciones::EliminacionComandas(const QList<qint32>& ids, const QString& detalle)
{
    EnTransaccion(Conexion(), [&] {
        for (const qint32 id : ids)
            EliminacionComanda(id, detalle);
    });
}

// Takes back a line only while it is untouched, and returns false without writing when it is gone
// or has moved on. The state is tested on a row read inside the transaction, not on what the
// screen showed. Unlike EliminacionComanda, the log row keeps the line's own Fecha, sets no
// Estado, Concepto or Detalle, and is not queued in the outbox.
bool DAO_Correcciones::ReversionComanda(qint32 idcomanda)
{
    clsConnAdmin& c = Conexion();
    return EnTransaccion(c, [&] {
        Recordset linea = c.Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE IdComanda = ?"), {idcomanda});
        if (linea.Eof())
            return false;
        auto campo = [&](const char* nombre) { return linea.Fields(QString::fromLatin1(nombre)).Value(); };
        // Another station may have served, dispatched or settled it since it was shown.
        if (campo("Estado").toString() != QLatin1String("Pendiente") || campo("Desp").toString() == QLatin1String("S") ||
            campo("DespCoc").toString() == QLatin1String("S"))
            return false;
        if (!acompanamientosDeLinea)
            throw vb::Error(vb::ErrObjectNotSet, QStringLiteral("Servicio no disponible: acompañamientos"),
                            QStringLiteral("ReversionComanda"));
        // The log keeps its own key: the line's id is not written into IdComanda.
        c.Insertar(QStringLiteral("INSERT INTO CORRECCIONES (IdMesa, NombreProducto, Cantidad, Valor, Fecha, Hora, "
                                  "Mesero, Responsable, HoraCorrec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {campo("IdMesa"), campo("NombreProducto"), campo("Cantidad"), campo("Valor"), campo("Fecha"),
                    campo("Hora"), campo("Mesero"), gUsuario.Nombre(),
                    QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))});
        DAO_Comunicaciones outbox;
        Recordset acompanamientos = acompanamientosDeLinea(idcomanda);
        for (; !acompanamientos.Eof(); acompanamientos.MoveNext())
            outbox.setComunicacion(acompanamientos, DAO_Comunicaciones::TablaAcompanamientos, QStringLiteral("E"),
                                   DAO_Comunicaciones::kServidor);
        if (gEmailCorreccionComandas)
            outbox.setEmail(DAO_Comunicaciones::TablaComandas,
                            {QStringLiteral("Correccion Comanda"), campo("IdMesa"), campo("NombreProducto"),
                             campo("Cantidad"), campo("Valor"), campo("Hora"), campo("Mesero"), campo("IdFactura"),
                             gUsuario.Nombre()});
        outbox.setComunicacion(linea, DAO_Comunicaciones::TablaComandas, QStringLiteral("E"),
                               DAO_Comunicaciones::kServidor);
        // Last step on purpose: the log row, the mail and the outbox entries above all draw on the
        // line and its side items.
        LineasComanda::Borrar(c, QStringLiteral("IdComanda = ?"), {idcomanda});
        return true;
    });
}

// One row per product and concept. Quantities are summed without sign, so -2 and 3 count as 5,
// while values keep theirs. VALOR TOTAL comes already formatted for display, so do not calculate
// with it.
Recordset DAO_Correcciones::getCortesias(QString& fechaInicial, QString& fechaFinal)
{
    const QDate desde = FechaConsulta(fechaInicial);
    const QDate hasta = FechaConsulta(fechaFinal);
    return Conexion().Consultar(
        QStringLiteral("SELECT NombreProducto AS PRODUCTO, SUM(ABS(Cantidad)) AS \"CANTIDAD TOTAL\", "
                       "format(SUM(Valor), '###,###,###') AS \"VALOR TOTAL\", Concepto AS DETALLE ") +
            kCortesiasDesde + QStringLiteral("GROUP BY NombreProducto, Concepto"),
        {desde, hasta});
}

// One row per courtesy handed out. Fecha, DETALLE, IdCortesia and HORA are the four values
// getDetalleCortesia searches by, so renaming or dropping one breaks the way from list to detail.
// IdFactura takes part in the grouping without being shown, so two rows may look alike.
Recordset DAO_Correcciones::getListaCortesias(QString& fechaInicial, QString& fechaFinal)
{
    const QDate desde = FechaConsulta(fechaInicial);
    const QDate hasta = FechaConsulta(fechaFinal);
    return Conexion().Consultar(
        QStringLiteral(
            "SELECT Fecha, Concepto AS DETALLE, format(SUM(Valor), '###,###,###') AS \"VALOR TOTAL\", "
            "IdProducto AS IdCortesia, HoraCorrec AS HORA, 'Imprimir' AS Imprimir, Responsable ") +
            kCortesiasDesde +
            QStringLiteral("GROUP BY Concepto, IdProducto, IdFactura, Responsable, HoraCorrec, Fecha "
                           "ORDER BY Fecha, HoraCorrec, IdProducto"),
        {desde, hasta});
}

// `tipo` true gives the invoice's deleted lines and reversed rows, false its courtesies. Only the
// lines, the table and the total are filled from the log; the other fields keep their defaults.
TipoFactura DAO_Correcciones::getCorreccionesFactura(qint32 idFactura, bool tipo)
{
    Recordset rs = Conexion().Consultar(
        tipo
            ? QStringLiteral(
                  "SELECT * FROM CORRECCIONES WHERE IdFactura = ? AND (Concepto = 'Comanda Borrada' "
                  "OR Estado = 'Factura Reversada') ORDER BY IdComanda")
            : QStringLiteral("SELECT * FROM CORRECCIONES WHERE IdFactura = ? AND Estado = 'Enviado Cortesia' "
                             "ORDER BY IdComanda"),
        {idFactura});
    return FacturaDeLineas(rs);
}

// The date text goes straight to FechaValor, without the normalising step of the range read-outs,
// and is returned unchanged in f.fecha.
TipoFactura DAO_Correcciones::getDetalleCortesia(qint32 idCortesia, const QString& fecha,
                                                 const QString& concepto, const QString& horaCorrec)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT * FROM CORRECCIONES WHERE IdProducto = ? AND Estado = 'Enviado Cortesia' "
                       "AND Fecha = ? AND Concepto = ? AND HoraCorrec = ? ORDER BY IdComanda"),
        {idCortesia, Utilidades::FechaValor(fecha), concepto, horaCorrec});
    // The header is taken from the first row now, because FacturaDeLineas leaves the recordset at
    // its end. With no rows the texts stay empty and the invoice number 0.
    QString textoConcepto, hora, responsable;
    qint32 factura = 0;
    if (!rs.Eof()) {
        textoConcepto = rs.Fields(QStringLiteral("Concepto")).toString();
        const QVariant f = rs.Fields(QStringLiteral("IdFactura")).Value();
        // An IdFactura that is null or not a number counts as 0 instead of failing in the
        // conversion.
        factura = vb::IsNumeric(f) ? vb::CLng(f) : 0;
        hora = rs.Fields(QStringLiteral("HoraCorrec")).toString();
        responsable = rs.Fields(QStringLiteral("Responsable")).toString();
    }
    TipoFactura f = FacturaDeLineas(rs);
    f.detalleDescuento = textoConcepto;
    f.idFactura = factura;
    f.fecha = fecha;
    f.hora = hora;
    f.mesero = responsable;
    return f;
}

// Numbering is per business date: a highest IdFactura of 7 among the day's courtesies gives 8, and
// a day without courtesies starts at 1, since MAX over no rows is null.
qint32 DAO_Correcciones::getSiguienteIdCortesia()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral(
            "SELECT MAX(IdFactura) AS ID FROM CORRECCIONES WHERE Estado = 'Enviado Cortesia' AND Fecha = ?"),
        {FechaNegocioCorreccion()});
    const QVariant maximo = rs.Eof() ? QVariant() : rs.Fields(0).Value();
    return vb::IsNumeric(maximo) ? vb::CLng(maximo) + 1 : 1;
}

// The voucher number is kept in IdMesa and runs on across all dates. The maximum is taken here, on
// numbers, so values that are not numeric are skipped and 9 and 10 give 11; with no usable row the
// first number is 1.
qint32 DAO_Correcciones::getSiguenteBonoDevolucion()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdMesa FROM CORRECCIONES WHERE Concepto = 'Bono Devolucion'"));
    qint32 mayor = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Fields(0).Value();
        if (vb::IsNumeric(v)) mayor = qMax(mayor, vb::CLng(v));
    }
    return mayor + 1;
}

// Totals per product for one day, with quantities keeping their stored sign, unlike
// FacturaDeLineas. Real entries start at index 0 here.
QList<TipoComanda> DAO_Correcciones::getComandasBorradasDia(const QString& fecha)
{
    QList<TipoComanda> lista;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT NombreProducto, SUM(Cantidad) AS cnt, SUM(Valor) AS total FROM CORRECCIONES "
                       "WHERE Concepto = 'Comanda Borrada' AND Fecha = ? GROUP BY NombreProducto ORDER BY "
                       "NombreProducto"),
        {Utilidades::FechaValor(Utilidades::FechaSQL(fecha))});
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoComanda t;
        t.NombreProducto = rs.Fields(0).toString();
        t.cantidad = vb::CDbl(rs.Fields(1).Value());
        t.valor = vb::CDbl(rs.Fields(2).Value());
        lista.append(t);
    }
    // The list is never empty: a day without deletions yields one blank element, so a caller must
    // not take a size of 1 as proof of a deletion.
    if (lista.isEmpty()) lista.append(TipoComanda());
    return lista;
}
