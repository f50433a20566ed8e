/*
 * Reads the CONGEN ledger to rebuild invoices and purchase bills, and to answer date-range lists,
 * sales totals, tip shares and payment sums; two updates mark an invoice or change its customer. A
 * typical method binds its values to one statement on the shared connection and returns a
 * Recordset or a list of records. getFactura is the centre of the invoice part: it settles the
 * table first, passes it to the single-fact readers, and getFacturaImpresion then reworks the
 * result with the payment rules of DAO_Comandas. Several lists start with a blank element 0, so
 * their loops begin at 1. Some methods let errors reach the caller, while others show a message or
 * stay silent and return 0 or an empty result. The tip and the regime-dependent queries follow the
 * globals gServicio and gRegimen.
 */
#include "Dao_ConGen.h"

#include <QHash>
#include <QTime>
#include <cmath>

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Dialecto.h"
#include "foundation/RstADO.h"
#include "foundation/TablaCruzada.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/ado/LecturaFilas.h"
#include "data/inventory/DAO_Prociones.h"
#include "data/orders/DAO_Comandas.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

using ado::Recordset;

namespace {

// A date handed over as text, as a date value; a text that is no date raises a clear error.
QDate FechaDe(const QString& texto)
{
    // The text is first turned into its SQL form because an empty result is the sign that it is no
    // date. Callers rely on the exception: a filter built from a bad date would otherwise reach
    // the database.
    const QString sql = Utilidades::FechaSQL(texto);
    if (sql.isEmpty())
        throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("\"%1\" no es una fecha valida.").arg(texto));
    return Utilidades::FechaValor(sql);
}

// Rewrites a range handed over by reference to "yyyy/mm/dd"; an empty end takes the start.
void Rango(QString& inicio, QString& fin, QDate& d1, QDate& d2)
{
    // Both ends are parsed before either text is rewritten, so when the second one is no date the
    // exception leaves the caller's two strings as they were.
    d1 = FechaDe(inicio);
    // A blank end makes a range of one day, since both dates are then the start. The statements
    // compare with >= and <=, so that day is included.
    d2 = fin.trimmed().isEmpty() ? d1 : FechaDe(fin);
    inicio = Utilidades::FechaSQL(d1);
    fin = Utilidades::FechaSQL(d2);
}

// Invoice and customer numbers are compared as text in CONGEN, so an integer key is bound as its
// decimal text: 125 is sent as "125", with no padding or separators.
QString Numero(qint32 n)
{
    return QString::number(n);
}

// The optional filters of the invoice queries: appended only when their value is given.
struct Filtros {
    // Each piece begins with " AND ", so the text fits only behind a condition that is already in
    // the statement. With no filter given it stays empty and the statement is unchanged.
    QString sql;
    // Bound values in the order of their question marks. The caller first adds the values of the
    // fixed part, then calls the filters; adding them the other way round would bind the table or
    // date to the invoice number.
    QVariantList valores;
    Filtros& mesa(const QString& m, const char* columna = "idmesa")
    {
        // An empty table means "whatever the table", not "rows with an empty table". The column
        // name is pasted into the SQL and must therefore be a name written in the code, while the
        // value is bound.
        if (!m.isEmpty()) {
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(columna));
            valores << m;
        }
        return *this;
    }
    Filtros& fecha(const QString& f, const char* columna = "fecha")
    {
        // An empty date leaves the query open to all days. A text that is no date throws from
        // FechaDe, so a method that uses this filter can fail before its query runs. Returning the
        // object lets mesa and fecha be chained.
        if (!f.isEmpty()) {
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(columna));
            valores << FechaDe(f);
        }
        return *this;
    }
};

double NumeroO0(const QVariant& v)
{
    // Text columns such as detalle1 hold numbers only in some rows. Whatever IsNumeric rejects
    // counts as 0 here instead of stopping the whole read with a conversion error.
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
}

// Minute of the day of a time text ("14:05:00", "2:05 PM"); -1 when it is no time.
int MinutoDia(const QVariant& v)
{
    if (v.isNull()) return -1;
    // A value that already comes as a time needs no parsing. Seconds are dropped, here and below,
    // so two times within the same minute compare as equal.
    if (v.typeId() == QMetaType::QTime) {
        const QTime t = v.toTime();
        return t.hour() * 60 + t.minute();
    }
    const QString s = v.toString().trimmed();
    // The formats are tried in order until one fits the whole text. "2:05 PM" fails the first
    // three and matches "h:mm AP", which gives 14 * 60 + 5 = 845, the same minute as "14:05:00".
    for (const char* f : {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP", "yyyy-MM-dd HH:mm:ss"}) {
        // The only format that starts with "y" carries a date as well, which QTime cannot parse;
        // it goes through QDateTime and keeps just the time part.
        const QTime t = QString::fromLatin1(f).startsWith(QLatin1Char('y'))
                            ? QDateTime::fromString(s, QLatin1String(f)).time()
                            : QTime::fromString(s, QLatin1String(f));
        if (t.isValid()) return t.hour() * 60 + t.minute();
    }
    return -1;
}

// Sale lines of an invoice (CANT, VAL, NombreProducto, ValorImpuesto), from element 1.
QList<TipoComanda> LineasDe(Recordset& rs)
{
    // Element 0 is a blank placeholder, so a result of size 1 means the invoice has no sale lines.
    // getFactura tests for size() > 1 and sums from index 1 on that basis.
    QList<TipoComanda> lineas{TipoComanda{}};
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoComanda c;
        // Summed fractions carry binary noise: 0.1 + 0.2 gives 0.30000000000000004, which would
        // show on the bill. Four decimals bring it back to 0.3 and still leave room for small
        // portions.
        c.cantidad = vb::Round(NumeroO0(rs.Value(QStringLiteral("CANT"))), 4);
        c.valor = NumeroO0(rs.Value(QStringLiteral("VAL")));
        c.NombreProducto = RstADO::Texto(rs, QStringLiteral("NombreProducto"));
        c.ImpVr = RstADO::Numero(rs, QStringLiteral("ValorImpuesto"));
        lineas << c;
    }
    return lineas;
}

// A trapped error of a member that answers for its own failures.
void Avisar(const std::exception& e, const QString& titulo)
{
    // A vb::Error carries its own description; for other exceptions the text of what() is read as
    // UTF-8. This only shows the message, so the catch block that calls it must still return its
    // own fallback value.
    const auto* err = dynamic_cast<const vb::Error*>(&e);
    Utilidades::MostrarMensajePlataforma(err ? err->Description() : QString::fromUtf8(e.what()),
                                         ui::vbExclamation, titulo);
}

// The sale class of a table: dining tables up to 1000 (and names that are not numbers),
// counter sales up to 2000, deliveries above.
const char* const kClaseVenta =
    "CASE WHEN ISNUMERIC(idmesa) = 1 THEN CASE WHEN CDBL(idmesa) < 1001 THEN 'Ventas a la Mesa' "
    "WHEN CDBL(idmesa) < 2001 THEN 'Ventas Mostrador' ELSE 'Ventas Domicilios' END ELSE 'Ventas a la Mesa' END";
// The limits of kClaseVenta as a sort key: table 1000 gives 1, 1001 and 2000 give 2, 2001 gives 3.
// Sorting by the class names would put "Ventas Domicilios" ahead of "Ventas Mostrador". A change
// of limit has to be made in both texts, or the groups come out mixed.
const char* const kOrdenClase =
    "CASE WHEN ISNUMERIC(idmesa) = 1 THEN CASE WHEN CDBL(idmesa) < 1001 THEN 1 "
    "WHEN CDBL(idmesa) < 2001 THEN 2 ELSE 3 END ELSE 1 END";


// Sums of Valor per payment kind of the rows of `sql` (columns Especie, Valor), as stored.
TotalesEspecieCredito PorEspecie(const QString& sql, const QVariantList& valores,
                                 const std::function<bool(const Recordset&)>& cuenta = {})
{
    // Declared outside the try so that a failure midway still returns what was added up to then. A
    // caller cannot tell such a partial sum from a complete one.
    TotalesEspecieCredito t;
    try {
        // The rows are added here and not by a SUM in the statement, because the optional test has
        // to look at each row by itself.
        for (Recordset rs = Conexion().Consultar(sql, valores); !rs.Eof(); rs.MoveNext()) {
            // An empty function means that no row is filtered out. The test sees the whole row, so
            // the statement may select extra columns for it, as getPagoProveedoresEspecie does
            // with hora.
            if (cuenta && !cuenta(rs)) continue;
            // The kind must match exactly, accent and capitals included. A row of another kind
            // enters none of the three sums, so together they can be less than the total of the
            // rows read.
            const QString especie = RstADO::Texto(rs, QStringLiteral("Especie"));
            const double v = RstADO::Numero(rs, QStringLiteral("Valor"));
            if (especie == QLatin1String("Efectivo"))
                t.Efectivo += v;
            else if (especie == QLatin1String("Tarjeta"))
                t.Tarjeta += v;
            else if (especie == QStringLiteral("Crédito"))
                t.Credito += v;
        }
    } catch (const std::exception&) {
        // These totals never fail their caller: what could not be read stays 0.
    }
    return t;
}

}  // namespace

// ---------------------------------------------------------------- invoice rebuild

TipoFactura Dao_ConGen::getFactura(qint32 idFactura, QString& mesa, const QString& fecha)
{
    if (!fecha.isEmpty()) FechaDe(fecha);  // a bad date is refused before any query
    TipoFactura f;
    f.idmesa = mesa;
    f.idFactura = idFactura;
    // With no table given, it is taken from the invoice's first sale line and written back through
    // the reference, so the caller learns it too. This has to come before the readers below, which
    // filter by it. If none is found the table stays empty and their table condition falls away.
    if (mesa.isEmpty()) {
        mesa = getMesaFactura(idFactura, fecha);
        f.idmesa = mesa;
    }
    f.lineas = getLineasFactura(idFactura, mesa, fecha);
    f.impuestos = getImpuestosFactura(idFactura, mesa, fecha);
    f.valorDescuento = getDescuentoFactura(idFactura, mesa, fecha);
    f.porPagarRegistrado = getTotalRegistradoFactura(idFactura, mesa, fecha);
    // A size above 1 means at least one real line behind the placeholder. Lines of 20000 and 15000
    // with a discount of 5000 give valorCuenta 35000 and porPagar 30000.
    if (f.lineas.size() > 1) {
        for (int i = 1; i < f.lineas.size(); ++i) f.valorCuenta += f.lineas[i].valor;
        f.porPagar = f.valorCuenta - f.valorDescuento;
    }
    // An invoice rebuilt from the ledger is taken as paid whatever its payments add up to.
    // getFacturaImpresion resets this and has it worked out again.
    f.pagada = true;

    f.pagos = getPagosFactura(idFactura, mesa, fecha);
    // With no payments the list still has one blank element, which makes at(0) valid; its empty
    // name is the sign to skip the whole payment part.
    if (!f.pagos.at(0).nom.isEmpty()) {
        for (const TipoPagoFactura& p : f.pagos) {
            if (vb::Like(p.nom, QStringLiteral("*Credito*"))) {
                // Cuts the lead "ventas " of seven characters: " ventas Credito Banco" is trimmed
                // to "ventas Credito Banco" and Mid from position 8 leaves "Credito Banco". The
                // cut depends on how getPagosFactura builds the name. Only the first matching
                // payment is used.
                f.detalleCredito = vb::Mid(vb::Trim(p.nom), 8);
                break;
            }
        }
        for (const TipoPagoFactura& p : f.pagos) {
            // Cash is summed over all payments, tips and delivery charges included, apart from the
            // split below. "ventas Efectivo" 30000 and "propinas Efectivo" 3000 give efectivo
            // 33000, propina 3000 and pagado 30000. A delivery charge enters neither propina nor
            // pagado.
            if (vb::Like(p.nom, QStringLiteral("*Efectivo*"))) f.efectivo += p.val;
            const bool propina = vb::Like(p.nom, QStringLiteral("*propina*"));
            if (propina)
                f.propina += p.val;
            else if (!vb::Like(p.nom, QStringLiteral("*domicilio*")))
                f.pagado += p.val;  // the payments of the sale itself
        }
        // The change comes from the cash row's own detail and is added back to the cash. With
        // 33000 in cash rows and a change of 2000, efectivo becomes 35000 while pagado stays as it
        // was.
        f.cambio = getCambioFactura(idFactura, fecha);
        f.efectivo += f.cambio;
    }

    f.personas = getPersonasFactura(idFactura, fecha);
    f.mesero = getMeseroFactura(idFactura, fecha);
    // The stay lies between 0 and 1439 minutes, so narrowing it to 16 bits loses nothing.
    f.minutosServicio = qint16(getPermanenciaFactura(idFactura, mesa, fecha));
    f.fecha = fecha;
    f.hora = getHoraFactura(idFactura, fecha);

    if (f.lineas.size() > 1) {
        // A table whose name is not a number counts as 0 here, so it gets a suggested tip like a
        // dining table. kClaseVenta treats such names the same way.
        const double v = vb::IsNumeric(f.idmesa) ? vb::CDbl(f.idmesa) : 0.0;
        // Rounded to a ten-thousandth first so that 0.1 × 119000 is 11900, not 11899.
        if (v > 1000 && v < 2000) {
            f.valorPropina = 0;
        } else if (gRegimen != QLatin1String("Comun")) {
            // Outside the "Comun" regime the tip is a percentage of the amount due, discount
            // already taken off, with the fraction cut and not rounded: 10 percent of 30005 is
            // 3000.5 and gives 3000.
            f.valorPropina = vb::Fix(vb::Round(gServicio / 100.0 * f.porPagar, 4));
        } else {
            // Under "Comun" the tip is figured on the taxable bases, without the tax. Only sale
            // lines with a tax name reach f.impuestos, so a line whose Impx is empty adds nothing
            // to this base.
            double base = 0;
            for (const TipoImpuesto& i : f.impuestos) base += i.Base;
            // Cuts the tip down to whole hundreds: a base of 45670 at 10 percent is 4567, divided
            // by 100 is 45.67, cut to 45, and gives 4500. Rounding to six decimals before the cut
            // matters, because a product stored as 44.9999999999 would otherwise lose a full
            // hundred.
            f.valorPropina = vb::Fix(vb::Round(gServicio / 100.0 * base / 100.0, 6)) * 100;
        }
    }
    // getClienteFactura answers 0 when the invoice names no customer by number, and CargarTercero
    // is then called with that 0.
    f.cliente = DAO_Terceros().CargarTercero(getClienteFactura(idFactura, fecha));
    return f;
}

TipoFactura Dao_ConGen::getFacturaImpresion(qint32 idFactura, QString& mesa, const QString& fecha)
{
    // Starts from the plain rebuild and replaces only what a printed bill shows differently.
    // Figures not touched below, such as valorCuenta and the discount, remain those of getFactura.
    TipoFactura f = getFactura(idFactura, mesa, fecha);
    // No table was given and none was found in the ledger, so the rest of the print work is
    // skipped and the result goes back as it is.
    if (f.idmesa.isEmpty())
        return f;
    // Only the field shown on paper gets the day-first form. The queries below keep using the
    // fecha parameter, which FechaDe parses again.
    if (!fecha.isEmpty())
        f.fecha = FechaDe(fecha).toString(QStringLiteral("dd/MM/yyyy"));
    f.tipoMesa = Utilidades::TipoMesa(f.idmesa);
    // The lines are read again, because getFactura merges them by product name alone, while the
    // bill either lists each stored row or groups more finely. The totals are not recalculated
    // from this second list.
    f.lineas = getLineasImpresion(idFactura, mesa, fecha, gAgruparProductosCuenta);

    // The payments, the tip due and the withholding by the rules of the open day's bill.
    f.pagada = false;
    // getFactura has already filled these by its own rules. They are cleared so that SumarPagos
    // begins from an empty bill and the same payment is not counted twice. detalleCredito goes
    // with them, since it was taken from the same payments.
    f.detalleCredito.clear();
    f.efectivo = 0;
    f.propina = 0;
    f.pagado = 0;
    DAO_Comandas::SumarPagos(f);
    // SumarPagos decides whether the bill is paid. Only then is the change added to the cash; on
    // an unpaid bill a change would make no sense and is set to 0.
    if (f.pagada)
        f.efectivo += f.cambio;
    else
        f.cambio = 0;
    // Replaces the tip worked out by getFactura. It is asked for here, before the withholding
    // lowers porPagar below, so PropinaSugerida still sees the full amount due.
    f.valorPropina = DAO_Comandas::PropinaSugerida(f);
    // The withholding is looked up only for a customer who withholds and an invoice with a real
    // number. Otherwise porPagar keeps its value, without the cut to whole pesos made below.
    if (DAO_Comandas::RetieneCliente(f) && idFactura > 0) {
        Filtros w;
        w.valores << Numero(idFactura);
        w.fecha(fecha);
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT ABS(Valor) AS VAL FROM CONGEN WHERE NombreProducto = 'Retencion Fuente' "
                           "AND concepto = 'Descuentos en Ventas' AND lower(idfactura) = lower(?)%1 ORDER BY IdComanda LIMIT 1")
                .arg(w.sql),
            w.valores);
        f.valorRetencion = rs.Eof() ? 0.0 : NumeroO0(rs.Value(QStringLiteral("VAL")));
        // The withheld amount lowers what is due and the fraction is cut: 119000 less 2499.5 is
        // 116500.5 and becomes 116500. If no withholding row is found the amount is 0, but the cut
        // still applies.
        f.porPagar = vb::Fix(f.porPagar - f.valorRetencion);
    }
    return f;
}

QList<TipoComanda> Dao_ConGen::getLineasImpresion(qint32 idFactura, const QString& mesa, const QString& fecha,
                                                 bool agrupar)
{
    Filtros w;
    w.valores << Numero(idFactura);
    w.mesa(mesa).fecha(fecha);
    // Both forms of the statement share this condition, so the same list of values fits either
    // one. A new filter belongs here and not in only one branch.
    const QString donde = QStringLiteral(" FROM CONGEN WHERE lower(idfactura) = lower(?) AND concepto = 'Ventas'") + w.sql;
    // Grouping joins rows that agree in name, CodigoAB and tax, so one product sold under two
    // taxes still prints as two lines. A group takes the place of its last stored row, whereas
    // getLineasFactura puts it at its first. Ungrouped, each row prints as stored.
    Recordset rs = Conexion().Consultar(
        agrupar ? QStringLiteral("SELECT SUM(cantidad) AS CANT, SUM(Valor) AS VAL, NombreProducto, "
                                 "SUM(ImpVr) AS ValorImpuesto") +
                      donde +
                      QStringLiteral(" GROUP BY NombreProducto, CodigoAB, Impx ORDER BY MAX(IdComanda)")
                : QStringLiteral("SELECT cantidad AS CANT, Valor AS VAL, NombreProducto, ImpVr AS ValorImpuesto") +
                      donde + QStringLiteral(" ORDER BY IdComanda"),
        w.valores);
    return LineasDe(rs);
}

QList<TipoComanda> Dao_ConGen::getLineasFactura(qint32 idFactura, const QString& mesa, const QString& fecha)
{
    Filtros w;
    w.valores << Numero(idFactura);
    w.mesa(mesa).fecha(fecha);
    // Rows with the same product name become one line, whatever their code or tax: 2 for 10000 and
    // 1 for 5000 give a single line of 3 for 15000. The line stands where the product was first
    // entered.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT SUM(cantidad) AS CANT, SUM(Valor) AS VAL, NombreProducto, SUM(ImpVr) AS ValorImpuesto "
                       "FROM CONGEN WHERE lower(idfactura) = lower(?) AND concepto = 'Ventas'%1 "
                       "GROUP BY NombreProducto ORDER BY MIN(IdComanda)")
            .arg(w.sql),
        w.valores);
    return LineasDe(rs);
}

QList<TipoImpuesto> Dao_ConGen::getImpuestosFactura(qint32 idFactura, const QString& mesa, const QString& fecha)
{
    Filtros w;
    w.valores << Numero(idFactura);
    w.mesa(mesa).fecha(fecha);
    // The bases are summed as stored, as the invoice's own bill sums them: rounding each
    // line first would print other figures than the invoice did. A line without a base adds
    // 0 on either engine.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Impx AS IMPUESTO, SUM(COALESCE(BImp, 0)) AS BASE, "
                       "SUM(ImpVr) AS IVA FROM CONGEN WHERE Impx <> '' AND concepto = 'Ventas' AND estado = 'Cancelado' "
                       "AND lower(idfactura) = lower(?)%1 GROUP BY Impx ORDER BY Impx")
            .arg(w.sql),
        w.valores);
    // AlMenosUna supplies a blank element when the query finds nothing, so this list has at least
    // one entry. Its amounts add nothing when getFactura sums the bases.
    return LecturaFilas::AlMenosUna<TipoImpuesto>(rs, [](const Recordset& rs) {
        TipoImpuesto i;
        i.Impuesto = RstADO::Texto(rs, QStringLiteral("IMPUESTO"));
        i.Base = RstADO::Numero(rs, QStringLiteral("BASE"));
        // Total holds the tax amount here. In getImpuestosVentas the tax goes into Iva and Total
        // is base plus tax, so code written for one list does not read the other correctly.
        i.Total = RstADO::Numero(rs, QStringLiteral("IVA"));
        return i;
    });
}

QList<TipoPagoFactura> Dao_ConGen::getPagosFactura(qint32 idFactura, const QString& mesa, const QString& fecha)
{
    Filtros w;
    w.valores << Numero(idFactura);
    w.mesa(mesa).fecha(fecha);
    // The name is the product text from its 15th character plus the payment detail: "Valor
    // recibido ventas" with "Efectivo" becomes " ventas Efectivo". getFactura matches its patterns
    // and makes its cut on this shape. The amount is absolute, and rows of 0 are left out.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT substr(COALESCE(NombreProducto, ''), 15) || ' ' || COALESCE(Detalle, '') AS NOM, "
                       "ABS(Valor) AS VAL FROM CONGEN WHERE concepto = 'Caja Recibido' AND lower(idfactura) = lower(?) "
                       "AND Valor <> 0%1 ORDER BY IdComanda")
            .arg(w.sql),
        w.valores);
    return LecturaFilas::AlMenosUna<TipoPagoFactura>(rs, [](const Recordset& rs) {
        TipoPagoFactura p;
        p.nom = RstADO::Texto(rs, QStringLiteral("NOM"));
        p.val = RstADO::Numero(rs, QStringLiteral("VAL"));
        return p;
    });
}

double Dao_ConGen::getDescuentoFactura(qint32 idFactura, const QString& /*mesa*/, const QString& fecha)
{
    // A failure is shown and counts as a discount of 0, so getFactura goes on and porPagar then
    // equals the undiscounted total. Most of its other readers let the error through and stop the
    // rebuild.
    try {
        Filtros w;
        w.valores << Numero(idFactura);
        w.fecha(fecha);
        // Only the first stored discount row is read, without regard to the table, and its amount
        // is returned as a positive number ready to be subtracted.
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT ABS(Valor) AS precio FROM CONGEN WHERE NombreProducto = 'Descuentos en Ventas' "
                           "AND lower(idfactura) = lower(?)%1 ORDER BY IdComanda LIMIT 1")
                .arg(w.sql),
            w.valores);
        return rs.Eof() ? 0.0 : std::abs(NumeroO0(rs.Value(QStringLiteral("precio"))));
    } catch (const std::exception& e) {
        Avisar(e, QStringLiteral("Error DescuentoFactura Compras y Gastos"));
        return 0;
    }
}

qint32 Dao_ConGen::getPermanenciaFactura(qint32 idFactura, const QString& mesa, const QString& fecha)
{
    // The first sale line's time and the last payment's, in the order the rows were stored.
    auto hora = [&](const char* concepto, const char* orden) {
        // The concept and the invoice number are bound before the filters because their question
        // marks come first in the text. The order word is pasted in, since SQL cannot bind it; it
        // comes from the two calls below.
        Filtros w;
        w.valores << QString::fromLatin1(concepto) << Numero(idFactura);
        w.mesa(mesa).fecha(fecha);
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT hora FROM CONGEN WHERE concepto = ? AND lower(idfactura) = lower(?)%1 ORDER BY IdComanda %2 LIMIT 1")
                .arg(w.sql, QLatin1String(orden)),
            w.valores);
        // -1 is kept for "no such row". A row whose time cannot be read counts as minute 0, so the
        // two cases stay apart.
        return rs.Eof() ? -1 : std::max(0, MinutoDia(rs.Value(QStringLiteral("hora"))));
    };
    const int a = hora("Ventas", "ASC");
    int b = hora("Caja Recibido", "DESC");
    // Neither a sale line nor a payment was found, so there is nothing to measure.
    if (a < 0 && b < 0) return 0;
    if (b < 0) b = 0;
    const int inicio = std::max(a, 0);
    // A payment earlier in the day than the first order means that midnight passed between them.
    // From 23:50 (1430) to 00:20 (20) it becomes 1460 - 1430 = 30 minutes.
    if (b < inicio) b += 1440;
    return b - inicio;
}

QString Dao_ConGen::getMesaFactura(qint32 idFactura, const QString& fecha)
{
    Filtros w;
    w.valores << Numero(idFactura);
    w.fecha(fecha);
    // The first stored sale line decides the table. An empty text means there is no sale line
    // under that number and date, and getFactura then works without a table filter.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT idmesa FROM CONGEN WHERE concepto = 'Ventas' AND lower(idfactura) = lower(?)%1 ORDER BY IdComanda LIMIT 1")
            .arg(w.sql),
        w.valores);
    return rs.Eof() ? QString() : RstADO::Texto(rs, QStringLiteral("idmesa"));
}

double Dao_ConGen::getTotalRegistradoFactura(qint32 idFactura, const QString& mesa, const QString& fecha)
{
    Filtros w;
    w.valores << Numero(idFactura);
    w.mesa(mesa).fecha(fecha);
    // Takes the largest amount and not a sum, so two payment rows that both carry 30000 in
    // detalle2 give 30000. MAX over no rows still returns one row, holding null, which NumeroO0
    // turns into 0.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT MAX(CASE WHEN ISNUMERIC(detalle2) = 1 THEN CDBL(detalle2) ELSE 0 END) AS PAGO "
                       "FROM CONGEN WHERE concepto = 'Caja Recibido' AND lower(idfactura) = lower(?)%1")
            .arg(w.sql),
        w.valores);
    return rs.Eof() ? 0.0 : NumeroO0(rs.Value(QStringLiteral("PAGO")));
}

double Dao_ConGen::getCambioFactura(qint32 idFactura, const QString& fecha)
{
    Filtros w;
    w.valores << Numero(idFactura);
    w.fecha(fecha);
    // The change is read from detalle1 of the first cash receipt, for the sale or for the tip,
    // whose detalle2 is a number. An invoice without such a row, for example one paid by card
    // alone, has a change of 0.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT detalle2, detalle1 FROM CONGEN WHERE Detalle = 'Efectivo' AND concepto = 'Caja Recibido' "
                       "AND ISNUMERIC(detalle2) = 1 AND (NombreProducto = 'Valor recibido ventas' "
                       "OR NombreProducto = 'Valor recibido propinas') AND lower(idfactura) = lower(?)%1 ORDER BY IdComanda LIMIT 1")
            .arg(w.sql),
        w.valores);
    return rs.Eof() ? 0.0 : NumeroO0(rs.Value(QStringLiteral("detalle1")));
}

qint16 Dao_ConGen::getPersonasFactura(qint32 idFactura, const QString& fecha)
{
    Filtros w;
    w.valores << Numero(idFactura);
    w.fecha(fecha);
    // On sale rows detalle2 holds a number of guests, while on receipts the same column holds an
    // amount; the concept condition keeps them apart. Guests are added over the sale lines, and
    // text that is not a number adds 0.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT SUM(CASE WHEN ISNUMERIC(detalle2) = 1 THEN CDBL(detalle2) ELSE 0 END) AS nPersonas "
                       "FROM CONGEN WHERE concepto = 'Ventas' AND lower(idfactura) = lower(?)%1")
            .arg(w.sql),
        w.valores);
    return rs.Eof() ? qint16(0) : vb::CInt(NumeroO0(rs.Value(QStringLiteral("nPersonas"))));
}

QString Dao_ConGen::getMeseroFactura(qint32 idFactura, const QString& fecha)
{
    Filtros w;
    w.valores << Numero(idFactura);
    w.fecha(fecha);
    // Rows with a blank waiter are passed over, so one named row is enough. "NN" is returned only
    // when no row of the invoice names a waiter.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT mesero FROM CONGEN WHERE trim(mesero) <> '' AND lower(idfactura) = lower(?)%1 ORDER BY IdComanda LIMIT 1")
            .arg(w.sql),
        w.valores);
    return rs.Eof() ? QStringLiteral("NN") : RstADO::Texto(rs, QStringLiteral("mesero"));
}

QString Dao_ConGen::getHoraFactura(qint32 idFactura, const QString& fecha)
{
    // Number 0 is answered with the present time and without a query.
    if (idFactura == 0) return Utilidades::Ahora();
    Filtros w;
    w.valores << Numero(idFactura);
    w.fecha(fecha);
    // The last stored row gives the time, of whatever concept, so a payment entered after the sale
    // lines decides it.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT hora AS cHora FROM CONGEN WHERE lower(idfactura) = lower(?)%1 ORDER BY IdComanda DESC LIMIT 1").arg(w.sql),
        w.valores);
    return rs.Eof() ? QString() : RstADO::Texto(rs, QStringLiteral("cHora"));
}

qint32 Dao_ConGen::getClienteFactura(qint32 idFactura, const QString& fecha)
{
    Filtros w;
    w.valores << Numero(idFactura);
    w.fecha(fecha);
    // MAX ignores nulls, so one row with a customer is enough even if the others have none.
    // Without a match it still returns a row holding null, which the numeric test below turns into
    // 0.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT MAX(Tercero) AS Id FROM CONGEN WHERE lower(idfactura) = lower(?)%1").arg(w.sql), w.valores);
    if (rs.Eof()) return 0;
    const QVariant v = rs.Value(QStringLiteral("Id"));
    return vb::IsNumeric(v) ? vb::CLng(v) : 0;
}

TipoFacturaCompra Dao_ConGen::getFacturaCompra(const QString& idFactura, qint32 tercero)
{
    const QString t = Numero(tercero);
    TipoFacturaCompra f;
    // Element 0 of the lines is a blank placeholder, as in the sale lists; the real lines follow
    // from index 1.
    f.Lineas << TipoLineaCompra{};
    // The invoice number is bound twice because CondicionFactura writes two question marks. The
    // supplier belongs to the key, since two suppliers may use the same number. Valor includes the
    // tax: 11900 with a tax of 1900 gives a base of 10000.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT NombreProducto, cantidad, Valor, (Valor - ImpVr) AS BIMP, ImpVr FROM CONGEN "
                       "WHERE %1 AND Tercero = ? AND concepto = 'Compras y Gastos' ORDER BY IdComanda").arg(CondicionFactura(QStringLiteral("idfactura"))),
        {idFactura, idFactura, t});
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoLineaCompra l;
        l.NombreProducto = RstADO::Texto(rs, QStringLiteral("NombreProducto"));
        l.Cantidad = RstADO::Numero(rs, QStringLiteral("cantidad"));
        l.Total = RstADO::Numero(rs, QStringLiteral("Valor"));
        l.Base = RstADO::Numero(rs, QStringLiteral("BIMP"));
        l.ImpVr = RstADO::Numero(rs, QStringLiteral("ImpVr"));
        f.Lineas << l;
    }

    // The payment kind the database returns first.
    rs = Conexion().Consultar(
        QStringLiteral("SELECT Especie, SUM(Valor) AS TOTAL FROM CONGEN WHERE %1 AND Tercero = ? "
                       "AND concepto = 'Compras y Gastos' GROUP BY Especie ORDER BY MIN(IdComanda) LIMIT 1")
            .arg(CondicionFactura(QStringLiteral("idfactura"))),
        {idFactura, idFactura, t});
    // Pagos receives exactly one entry, blank when the invoice has no rows. If a purchase was paid
    // in two kinds, only the kind entered first is returned, with the sum of its own lines and not
    // the invoice total.
    TipoPagoFactura pago;
    if (!rs.Eof()) {
        pago.nom = RstADO::Texto(rs, QStringLiteral("Especie"));
        pago.val = RstADO::Numero(rs, QStringLiteral("TOTAL"));
    }
    f.Pagos << pago;

    // The tax's settings row is found by its value; its key's last character is its number.
    rs = Conexion().Consultar(
        QStringLiteral("SELECT X.Descripcion AS DESCRIPCION, SUM(C.ImpVr) AS VALORIMPUESTO, SUM(C.Valor - C.ImpVr) AS BIMP, "
                       "substr(X.Nombre, length(X.Nombre)) AS VR FROM CONGEN AS C INNER JOIN XX0100 AS X "
                       "ON X.Descripcion = C.Impx WHERE %1 AND C.Tercero = ? "
                       "AND C.concepto = 'Compras y Gastos' GROUP BY X.Descripcion, substr(X.Nombre, length(X.Nombre)) "
                       "ORDER BY X.Descripcion")
            .arg(CondicionFactura(QStringLiteral("C.idfactura"))),
        {idFactura, idFactura, t});
    f.Impuestos = LecturaFilas::AlMenosUna<TipoImpuesto>(rs, [](const Recordset& rs) {
        TipoImpuesto i;
        i.Impuesto = RstADO::Texto(rs, QStringLiteral("DESCRIPCION"));
        i.Total = RstADO::Numero(rs, QStringLiteral("VALORIMPUESTO"));
        i.Base = RstADO::Numero(rs, QStringLiteral("BIMP"));
        // Iva is neither a rate nor an amount here but the number at the end of the settings key:
        // a key ending in "3" gives 3. Val gives 0 when that character is no digit.
        i.Iva = vb::Val(RstADO::Texto(rs, QStringLiteral("VR")));
        return i;
    });
    return f;
}

// ---------------------------------------------------------------- lists and relations

Recordset Dao_ConGen::getFilasFactura(qint32 idFactura, const QString& fecha)
{
    Filtros f;
    f.valores << Numero(idFactura);
    f.fecha(fecha);
    // Returns the rows as stored, unsummed and with their own signs, limited to those in state
    // 'Cancelado'. IdComanda is included so that a caller can point to a single row.
    return Conexion().Consultar(
        QStringLiteral("SELECT IdComanda, concepto, NombreProducto, cantidad, Valor, fecha, hora, idmesa, Detalle, detalle1, "
                       "detalle2, Especie, estado, ok, Impx, BImp, ImpVr FROM CONGEN WHERE lower(idfactura) = lower(?) "
                       "AND estado = 'Cancelado'%1 ORDER BY IdComanda")
            .arg(f.sql),
        f.valores);
}

Recordset Dao_ConGen::FacturasDia(QString& fechaInicial, QString& fechaFinal)
{
    QDate d1, d2;
    // The caller's two texts are rewritten on purpose: on return they hold the normalised dates
    // that were used, and an empty end has been filled with the start.
    Rango(fechaInicial, fechaFinal, d1, d2);
    Recordset rs = Conexion().Consultar(Dialecto::FacturasDia(), {d1, d2});
    // The three sums are written as currency here rather than by the engine: on a server,
    // formatting every invoice's sums was a third of the statement's time.
    const QString moneda = QStringLiteral("Currency");
    // These columns change from numbers to text, so a caller that wants to add them up has to do
    // so from another source.
    for (const QString& suma : {QStringLiteral("Total"), QStringLiteral("SubTotal"), QStringLiteral("Impuesto")})
        rs.ConvertirColumna(suma, ado::adVarWChar, [&moneda](const QVariant& v) {
            // A null sum stays null but takes the text type, so the column holds one type
            // throughout and an empty sum does not show as a zero amount.
            return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(vb::Format(v, moneda));
        });
    return rs;
}

Recordset Dao_ConGen::RelacionFacturas(QString& fecha)
{
    const QDate d = FechaDe(fecha);
    fecha = Utilidades::FechaSQL(d);
    // Discount rows join the sum with their stored sign, so a negative one lowers the invoice's
    // total. The base is the amount less the tax, for each invoice of that one day.
    return Conexion().Consultar(
        QStringLiteral("SELECT idfactura AS IDFACTURA, SUM(Valor - ImpVr) AS BASE, SUM(ImpVr) AS IMPUESTO, "
                       "SUM(Valor) AS TOTAL FROM CONGEN WHERE (concepto = 'Ventas' OR NombreProducto = 'Descuentos en Ventas') "
                       "AND fecha = ? GROUP BY idfactura ORDER BY idfactura"),
        {d});
}

Recordset Dao_ConGen::RelacionFaturas(QString& fecha1, bool agrupa, QString& fecha2)
{
    QDate d1, d2;
    Rango(fecha1, fecha2, d1, d2);
    const QString clase = QLatin1String(kClaseVenta);
    QString sql;
    // Under "Comun" the total is split into base and tax and keeps its sign; otherwise the result
    // has no BASE or IMPUESTO columns and the total is absolute. Callers must therefore look at
    // the regime before reading those columns. Grouping by table and payment kind can give one
    // invoice several rows.
    if (gRegimen == QLatin1String("Comun"))
        sql = QStringLiteral(
                  "SELECT idfactura AS IDFACTURA, SUM(Valor) AS TOTAL, SUM(Valor - ImpVr) AS BASE, SUM(ImpVr) AS IMPUESTO, "
                  "%1 AS MESA, Especie FROM CONGEN WHERE idfactura <> '0' AND (concepto = 'Ventas' OR Especie = 'Cortesia') "
                  "AND Valor <> 0 AND fecha >= ? AND fecha <= ? GROUP BY idfactura, idmesa, Especie ")
                  .arg(clase);
    else
        sql = QStringLiteral(
                  "SELECT idfactura AS IDFACTURA, ABS(SUM(Valor)) AS TOTAL, %1 AS MESA, Especie FROM CONGEN "
                  "WHERE CLNG(idfactura) <> 0 AND estado = 'Cancelado' AND (concepto = 'Ventas' OR Especie = 'Cortesia') "
                  "AND fecha >= ? AND fecha <= ? GROUP BY idfactura, idmesa, Especie ")
                  .arg(clase);
    // Grouped lists sort by sale class first and then by number. CLNG makes the order numeric, so
    // invoice 9 comes before 10, where the text order would put "10" first.
    sql += agrupa ? QStringLiteral("ORDER BY %1, CLNG(idfactura)").arg(QLatin1String(kOrdenClase))
                  : QStringLiteral("ORDER BY CLNG(idfactura)");
    return Conexion().Consultar(sql, {d1, d2});
}

Recordset Dao_ConGen::getPagosVentasMes(qint16 ano, qint16 mes)
{
    // The parts are checked before a QDate is built, because an impossible month would give an
    // invalid date and a query with unusable limits.
    if (mes < 1 || mes > 12 || ano < 1 || ano > 9999)
        throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Mes o año no valido."));
    const QDate d1(ano, mes, 1);
    // A sale line without a taxable base still adds its tax to Gravado, on either engine.
    const QString lineas = QStringLiteral(
        "FROM CONGEN AS v WHERE lower(v.idfactura) = lower(p.idfactura) AND v.idfactura = p.idfactura AND v.concepto = 'Ventas' AND v.fecha = p.fecha");
    // Returns one row per receipt, each with the tax and taxed total of its whole invoice on that
    // day. An invoice paid in two receipts repeats both figures, so they must not be summed down
    // the column. The % of the LIKE pattern survives arg() because no digit follows it. Adding a
    // month and taking off a day gives the last day for any month length.
    return Conexion().Consultar(
        QStringLiteral("SELECT p.fecha, p.idmesa, p.Valor, p.Especie, p.idfactura, p.NombreProducto, p.Detalle, "
                       "(SELECT SUM(COALESCE(v.ImpVr, 0)) %1) AS Impuesto, "
                       "(SELECT SUM(COALESCE(v.BImp, 0) + COALESCE(v.ImpVr, 0)) %1) "
                       "AS Gravado FROM CONGEN AS p WHERE p.fecha >= ? AND p.fecha <= ? "
                       "AND p.NombreProducto LIKE 'Valor recibido ventas%' ORDER BY p.IdComanda")
            .arg(lineas),
        {d1, d1.addMonths(1).addDays(-1)});
}

Recordset Dao_ConGen::RelacionFaturasDescuentos(QString& fecha1, QString& fecha2)
{
    QDate d1, d2;
    Rango(fecha1, fecha2, d1, d2);
    // Returns each stored discount row with its own sign, so an invoice with two discounts appears
    // twice. getDescuentoFactura, by contrast, reads a single row and returns it as positive.
    return Conexion().Consultar(
        QStringLiteral("SELECT idfactura AS IDFACTURA, Valor AS DESCUENTO FROM CONGEN WHERE NombreProducto = 'Descuentos en Ventas' "
                       "AND fecha >= ? AND fecha <= ? ORDER BY CLNG(idfactura), IdComanda"),
        {d1, d2});
}

Recordset Dao_ConGen::ListaFacturasCredito(QString& fechaInicial, QString& fechaFinal)
{
    QDate d1, d2;
    Rango(fechaInicial, fechaFinal, d1, d2);
    // The person is found by name and not by key: an entry whose name has no equal in PW drops
    // out, and a name held by two PW rows is listed twice. Entries without an invoice number are
    // left out.
    return Conexion().Consultar(
        QStringLiteral("SELECT C.IdFactura AS IDFACTURA, P.Nombre AS NOMBRE, P.acceso AS ACCESO, P.idTercero AS IdTercero "
                       "FROM CXPG AS C INNER JOIN PW AS P ON P.Nombre = C.Nombre "
                       "WHERE length(C.IdFactura) > 0 AND C.Fecha >= ? AND C.Fecha <= ? ORDER BY C.IdComanda"),
        {d1, d2});
}

Recordset Dao_ConGen::ConsultarFactura(qint32 idFactura)
{
    // An error is shown and an empty Recordset is returned, so the caller sees no exception and
    // has to check that the result has data.
    try {
        return Conexion().Consultar(
            QStringLiteral("SELECT * FROM CONGEN WHERE (concepto = 'Ventas' OR concepto = 'Caja Recibido') AND lower(idfactura) = lower(?) "
                           "ORDER BY IdComanda"),
            {Numero(idFactura)});
    } catch (const std::exception& e) {
        Avisar(e, QStringLiteral("Error ConGen cuenta proveedor"));
        return Recordset();
    }
}

qint32 Dao_ConGen::IdCLienteFactura(qint32 idFactura)
{
    // Only the first sale line is asked, and a customer recorded on another row of the invoice is
    // not seen. getClienteFactura looks at all rows instead. 0 means no invoice or no customer
    // number.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Tercero FROM CONGEN WHERE lower(idfactura) = lower(?) AND concepto = 'Ventas' ORDER BY IdComanda LIMIT 1"),
        {Numero(idFactura)});
    if (rs.Eof()) return 0;
    const QVariant v = rs.Value(QStringLiteral("Tercero"));
    return vb::IsNumeric(v) ? vb::CLng(v) : 0;
}

QString Dao_ConGen::MeseroFactura(qint32 idFactura)
{
    // Takes the first stored row even if its waiter is blank, so "NN" means that the invoice has
    // no row at all. getMeseroFactura differs in passing over blank names.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT mesero FROM CONGEN WHERE lower(idfactura) = lower(?) ORDER BY IdComanda LIMIT 1"), {Numero(idFactura)});
    return rs.Eof() ? QStringLiteral("NN") : RstADO::Texto(rs, QStringLiteral("mesero"));
}

QVariant Dao_ConGen::getFechaCuenta(qint32 idFactura)
{
    // The "no date" answer is a text, while a date found below is returned as a QDate, so a caller
    // has to expect either type in the variant. The last stored row of the invoice gives the date.
    const QString ninguna = QStringLiteral("01/01/2000");
    if (idFactura == 0) return ninguna;
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT fecha AS cFecha FROM CONGEN WHERE lower(idfactura) = lower(?) ORDER BY IdComanda DESC LIMIT 1"),
        {Numero(idFactura)});
    if (rs.Eof() || rs.Fields(QStringLiteral("cFecha")).IsNull()) return ninguna;
    const QDate d = Utilidades::FechaValor(rs.Value(QStringLiteral("cFecha")));
    return d;
}

QString Dao_ConGen::CondicionFactura(const QString& columna)
{
    // Writes two question marks, so a caller must bind the invoice number twice in a row at that
    // point. The second test is the strict one: "a1" does not find "A1". The column name is pasted
    // in and has to come from the code.
    return QStringLiteral("lower(%1) = lower(?) AND %1 = ?").arg(columna);
}

// Builds an SQL expression for one customer column, null when the row names no customer, so the
// sale line stays in the result where an inner join would drop it. A Tercero of "007" finds
// nothing, since key 7 is written "7". The limit of 18 digits keeps the cast within BIGINT, whose
// largest value has 19. Both arguments are pasted into the SQL as they are.
QString Dao_ConGen::ColumnaTercero(const QString& columna, const QString& tercero)
{
    // A text of 1 to 18 digits alone is cast to the key; anything else gives no key at all.
    // Only a text that is some customer's key written out is looked up: the set of those
    // texts is read once per statement, and a row that names nobody (most of a day's rows,
    // which name no customer) costs one probe of it instead of a look-up of its own.
    return QStringLiteral("(CASE WHEN %2 IN (SELECT CAST(k.idTercero AS TEXT) FROM TERCEROS AS k) THEN (SELECT t.%1 "
                          "FROM TERCEROS AS t WHERE t.idTercero = CASE WHEN length(%2) BETWEEN 1 AND 18 AND "
                          "ltrim(%2, '0123456789') = '' THEN CAST(%2 AS BIGINT) END AND CAST(t.idTercero AS TEXT) = "
                          "%2) END)")
        .arg(columna, tercero);
}

Recordset Dao_ConGen::getVentasParaExportacionRs(QDate& fInicial, QDate& fFinal)
{
    const QString kTercero = QStringLiteral("c.Tercero");
    try {
        // Gives one row per sale line of the range. "Medio Pago" holds a single detail per
        // invoice: if it was paid with "Efectivo" and "Tarjeta", MAX returns "Tarjeta", the last
        // in text order. The customer columns come from ColumnaTercero, so lines without a
        // customer are exported with those columns empty.
        return Conexion().Consultar(
            QStringLiteral("SELECT c.idfactura AS IdFactura, c.NombreProducto, c.cantidad AS Cantidad, c.Valor, "
                           "(SELECT MAX(x.Detalle) FROM CONGEN AS x WHERE lower(x.idfactura) = lower(c.idfactura) AND x.idfactura = c.idfactura "
                           "AND x.concepto = 'Caja Recibido') AS \"Medio Pago\", %1, %2, %3, %4, c.mesero AS Vendedor, "
                           "(SELECT P.Documento FROM PW AS P WHERE P.Nombre = c.mesero) AS \"Documento Vendedor\", "
                           "c.fecha AS Fecha FROM CONGEN AS c WHERE c.concepto = 'Ventas' AND c.fecha >= ? AND c.fecha <= ? "
                           "ORDER BY c.idfactura, c.NombreProducto")
                .arg(ColumnaTercero(QStringLiteral("Nombre"), kTercero) + QStringLiteral(" AS Nombre"),
                     ColumnaTercero(QStringLiteral("IdDocumento"), kTercero) + QStringLiteral(" AS Documento"),
                     ColumnaTercero(QStringLiteral("Direccion"), kTercero) + QStringLiteral(" AS Direccion"),
                     ColumnaTercero(QStringLiteral("Telefono1"), kTercero) + QStringLiteral(" AS Telefono")),
            {fInicial, fFinal});
    } catch (const vb::Error& e) {
        // Only a vb::Error is turned into a message and an empty result; an exception of another
        // type goes on to the caller.
        Utilidades::MostrarMensajePlataforma(
            QStringLiteral("Error %1 (%2) in procedure getVentasParaExportacionRs of Módulo de clase Dao_ConGen")
                .arg(e.Number())
                .arg(e.Description()));
        return Recordset();
    }
}

// ---------------------------------------------------------------- updates

void Dao_ConGen::MarcarFactura(const QString& idFactura)
{
    // Overwrites the Detalle of the invoice's sale lines and leaves its payments alone. There is
    // no date condition, and a number that matches no row changes nothing and raises no error.
    Conexion().Ejecutar(
        QStringLiteral("UPDATE CONGEN SET Detalle = 'Imprimir' WHERE %1 AND concepto = 'Ventas'")
            .arg(CondicionFactura(QStringLiteral("idfactura"))),
        {idFactura, idFactura});
}

qint32 Dao_ConGen::setClienteFactura(qint32 idTercero, qint32 idFactura, const QString& fecha)
{
    // The date is parsed before the transaction begins, so a bad text fails without having touched
    // the database.
    const QDate d = FechaDe(fecha);
    clsConnAdmin& c = Conexion();
    // The change and the notice for the server stand or fall together: if the notice cannot be
    // stored, the exception undoes the update as well.
    return EnTransaccion(c, [&] {
        // All rows of the invoice on that day take the new customer, payments and discounts as
        // well as sale lines. The count of changed rows is the method's result.
        const qint64 n = c.Ejecutar(QStringLiteral("UPDATE CONGEN SET Tercero = ? WHERE lower(idfactura) = lower(?) AND fecha = ?"),
                                    {Numero(idTercero), Numero(idFactura), d});
        // The rows are read again after the update so that the notice carries the new customer.
        // With nothing changed no notice is sent and 0 is returned.
        if (n > 0) {
            Recordset filas = c.Consultar(
                QStringLiteral("SELECT * FROM CONGEN WHERE lower(idfactura) = lower(?) AND fecha = ? ORDER BY IdComanda"),
                {Numero(idFactura), d});
            DAO_Comunicaciones().setComunicacionDestinos(filas, DAO_Comunicaciones::TablaConGen, QStringLiteral("A"),
                                                         DAO_Comunicaciones::kServidor);
        }
        return qint32(n);
    });
}

// ---------------------------------------------------------------- sales totals

double Dao_ConGen::totalVentas(const QString& nombre)
{
    try {
        const QDate hoy = QDate::currentDate();
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT SUM(Valor) AS ventas FROM CONGEN WHERE CAST(substr(fecha, 6, 2) AS INTEGER) = ? "
                           "AND CAST(substr(fecha, 9, 2) AS INTEGER) > ? AND mesero = ? AND concepto = 'Ventas'"),
            {hoy.month(), std::min(hoy.day(), 15), nombre});
        return rs.Eof() ? 0.0 : RstADO::Numero(rs, QStringLiteral("ventas"));
    } catch (const std::exception& e) {
        Avisar(e, QStringLiteral("Error Total Ventas Congen"));
        return 0;
    }
}

double Dao_ConGen::totalVentasFecha(const QString& fechaInicial, const QString& fechaFinal)
{
    try {
        // Each line counts by its absolute amount, so a negative sale line raises the total. The
        // dates are parsed inside the try: a bad one shows the message and returns 0, which looks
        // the same as a range without sales.
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT SUM(ABS(Valor)) AS precio FROM CONGEN WHERE concepto = 'Ventas' AND fecha >= ? AND fecha <= ?"),
            {FechaDe(fechaInicial), FechaDe(fechaFinal)});
        return rs.Eof() ? 0.0 : RstADO::Numero(rs, QStringLiteral("precio"));
    } catch (const std::exception& e) {
        Avisar(e, QStringLiteral("Error Total Ventas Fecha Congen"));
        return 0;
    }
}

Recordset Dao_ConGen::VentasMeseroMes(qint16 mes, qint16 ano)
{
    try {
        const QDate d1(ano, mes, 1);
        // Thrown inside the try on purpose: a month such as 13 ends as a message and an empty
        // Recordset, the same way as a failed query.
        if (!d1.isValid()) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Mes o año no valido."));
        // The inner query gives each waiter's total for the month and the outer one the sums per
        // day, so the same two dates are bound twice. The amounts are already formatted text, fit
        // for display and not for adding. Lines without a waiter are left out of both.
        Recordset datos = Conexion().Consultar(
            QStringLiteral("SELECT c.mesero AS MESERO, FORMAT(t.total, '$###,###,###') AS TOTAL, substr(c.fecha, 9, 2) AS DIA, "
                           "FORMAT(SUM(c.Valor), '$###,###,###') AS VALOR FROM CONGEN AS c INNER JOIN "
                           "(SELECT mesero, SUM(Valor) AS total FROM CONGEN WHERE concepto = 'Ventas' AND fecha >= ? "
                           "AND fecha <= ? AND mesero <> '' GROUP BY mesero) AS t ON t.mesero = c.mesero "
                           "WHERE c.concepto = 'Ventas' AND c.fecha >= ? AND c.fecha <= ? AND c.mesero <> '' "
                           "GROUP BY c.mesero, t.total, substr(c.fecha, 9, 2) ORDER BY c.mesero, DIA"),
            {d1, d1.addMonths(1).addDays(-1), d1, d1.addMonths(1).addDays(-1)});
        // Turns the day rows into columns: MESERO and TOTAL identify a row, DIA names the column
        // and VALOR fills the cell.
        return TablaCruzada::Pivotar(datos, {{QStringLiteral("MESERO"), QStringLiteral("MESERO")},
                                             {QStringLiteral("TOTAL"), QStringLiteral("TOTAL")}},
                                     QStringLiteral("DIA"), QStringLiteral("VALOR"));
    } catch (const std::exception& e) {
        Avisar(e, QStringLiteral("Error ConGen ventas mesero mes"));
        return Recordset();
    }
}

Recordset Dao_ConGen::ventasProductoMesero(const QDate& fechaInicial, const QDate& fechaFinal, const QString& negocio)
{
    QString union_;
    QVariantList valores{fechaInicial, fechaFinal};
    // Without a business name all products count. With one, both the condition and its value are
    // added, and the value must stay third, behind the two dates.
    if (!negocio.isEmpty()) {
        union_ = QStringLiteral(" AND c.NombreProducto IN (SELECT P.NombreProducto FROM PRODUCTOS AS P WHERE P.Negocio = ?)");
        valores << negocio;
    }
    const QString filtro = QStringLiteral("c.concepto = 'Ventas' AND c.fecha >= ? AND c.fecha <= ?") + union_;
    // The filter stands twice in the statement, in the inner totals and in the outer rows, so its
    // values are bound twice in the same order: four values without a business, six with one.
    // Using one filter for both keeps TOTAL equal to the sum of the waiters' quantities.
    QVariantList todos = valores;
    todos << valores;
    Recordset datos = Conexion().Consultar(
        QStringLiteral("SELECT c.NombreProducto AS NOMBREPRODUCTO, t.total AS TOTAL, c.mesero AS MESERO, "
                       "SUM(c.cantidad) AS NUMERO FROM CONGEN AS c INNER JOIN (SELECT c.NombreProducto, SUM(c.cantidad) AS total "
                       "FROM CONGEN AS c WHERE %1 GROUP BY c.NombreProducto) AS t ON t.NombreProducto = c.NombreProducto "
                       "WHERE %1 GROUP BY c.NombreProducto, t.total, c.mesero ORDER BY c.NombreProducto")
            .arg(filtro),
        todos);
    return TablaCruzada::Pivotar(datos, {{QStringLiteral("NOMBREPRODUCTO"), QStringLiteral("NOMBREPRODUCTO")},
                                         {QStringLiteral("TOTAL"), QStringLiteral("TOTAL")}},
                                 QStringLiteral("MESERO"), QStringLiteral("NUMERO"));
}

Recordset Dao_ConGen::getVentaCajeroRs(const QString& fecha)
{
    // Each receipt is made positive before it is summed, so a receipt with the opposite sign adds
    // to the figure and does not reduce it. Pivoting then gives one row per concept and waiter,
    // with the payment details as columns.
    Recordset datos = Conexion().Consultar(
        QStringLiteral("SELECT NombreProducto AS nombreProducto, mesero, Detalle AS detalle, SUM(ABS(Valor)) AS valor "
                       "FROM CONGEN WHERE concepto = 'Caja Recibido' AND Valor <> 0 AND fecha = ? "
                       "GROUP BY mesero, NombreProducto, Detalle ORDER BY mesero, NombreProducto"),
        {FechaDe(fecha)});
    return TablaCruzada::Pivotar(datos, {{QStringLiteral("nombreProducto"), QStringLiteral("nombreProducto")},
                                         {QStringLiteral("mesero"), QStringLiteral("mesero")}},
                                 QStringLiteral("detalle"), QStringLiteral("valor"));
}

Recordset Dao_ConGen::getVentaAreaRs(const QString& fecha)
{
    // Here the sum is taken first and made positive afterwards, so opposite signs cancel: -10000
    // and 2000 give 8000, where getVentaCajeroRs would give 12000. Receipts of a table missing
    // from MESAS, or of a zone missing from ZONAS, drop out through the inner joins.
    return Conexion().Consultar(
        QStringLiteral("SELECT z.Nombre, c.NombreProducto, c.Detalle, FORMAT(ABS(SUM(c.Valor)), 'Currency') AS \"Expr1003\" "
                       "FROM CONGEN AS c INNER JOIN MESAS AS m ON m.idmesa = c.idmesa "
                       "INNER JOIN ZONAS AS z ON z.id = CAST(m.Zona AS TEXT) "
                       "WHERE c.concepto = 'Caja Recibido' AND c.Valor <> 0 AND c.fecha = ? "
                       "GROUP BY z.Nombre, c.NombreProducto, c.Detalle ORDER BY z.Nombre, c.NombreProducto, c.Detalle"),
        {FechaDe(fecha)});
}

Recordset Dao_ConGen::getTiemposServicioRs(QString& fechaInicial, QString& fechaFinal)
{
    QDate d1, d2;
    Rango(fechaInicial, fechaFinal, d1, d2);
    // Rows with tdc of 0 or less are left out, as they would pull the minimum and the average
    // down. The factor 1.0 avoids whole-number division: 5 and 8 average 6.5 and not 6. The single
    // quotes are part of the two column names, so readers have to ask for them with the quotes.
    return Conexion().Consultar(
        QStringLiteral("SELECT NombreProducto AS NOMBREPRODUCTO, MAX(tdc) AS \"'TIEMPO MAXIMO'\", MIN(tdc) AS \"'TIEMPO MINIMO'\", "
                       "SUM(tdc) * 1.0 / COUNT(*) AS PROMEDIO, COUNT(*) AS DATOS FROM CONGEN "
                       "WHERE concepto = 'Ventas' AND tdc > 0 AND fecha >= ? AND fecha <= ? GROUP BY NombreProducto "
                       "ORDER BY NombreProducto"),
        {d1, d2});
}

QList<TipoComanda> Dao_ConGen::getVentasProductoCategoria(const QString& fechaInicial, const QString& fechaFinal)
{
    // Discounts come back as a product of their own with a positive amount. Adding all rows does
    // not give net sales: 100000 of sales and 5000 of discounts would make 105000. Rows are
    // ordered by category so that a report can break on it.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT NombreProducto AS nombre, SUM(ABS(Cantidad)) AS numero, SUM(ABS(Valor)) AS precio, Categoria "
                       "FROM RVENT WHERE (Concepto = 'Ventas' OR NombreProducto = 'Descuentos en Ventas') "
                       "AND Fecha >= ? AND Fecha <= ? GROUP BY NombreProducto, Categoria ORDER BY Categoria, NombreProducto"),
        {FechaDe(fechaInicial), FechaDe(fechaFinal)});
    // Element 0 is a blank placeholder, so the products begin at index 1 and an empty range gives
    // a list of size 1.
    QList<TipoComanda> lista{TipoComanda{}};
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoComanda c;
        c.NombreProducto = RstADO::Texto(rs, QStringLiteral("nombre"));
        c.cantidad = RstADO::Numero(rs, QStringLiteral("numero"));
        c.valor = RstADO::Numero(rs, QStringLiteral("precio"));
        c.Categoria = RstADO::Texto(rs, QStringLiteral("Categoria"));
        lista << c;
    }
    return lista;
}

// ---------------------------------------------------------------- purchases

double Dao_ConGen::CostoInsumo(const QString& nombre)
{
    try {
        // The latest purchase sets the cost per unit of measure: 50000 paid for 2 packs of 500
        // gives 50000 / (2 * 500) = 50. NULLIF turns a zero divisor into null and avoids a
        // division error. A supply missing from INVENTAR or without a purchase in the ledger gives
        // 0.
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT C.Valor / NULLIF(C.cantidad * I.CantidadMedida, 0) AS numero FROM CONGEN AS C "
                           "INNER JOIN INVENTAR AS I ON C.NombreProducto = I.Nombre "
                           "WHERE C.concepto = 'Compras y Gastos' AND C.NombreProducto = ? ORDER BY C.fecha DESC, C.IdComanda DESC LIMIT 1"),
            {nombre});
        return rs.Eof() ? 0.0 : RstADO::Numero(rs, QStringLiteral("numero"));
    } catch (const std::exception& e) {
        Avisar(e, QStringLiteral("Error ConGen Total Costo Insumo"));
        return 0;
    }
}

void Dao_ConGen::CuentaProveedor(const QString& idFactura, qint32 idTercero, FlexGridReport& tabla)
{
    // The purchase's lines bought on credit: the ledger's of that supplier and, for an
    // invoice of the open day, the day's purchases (not narrowed by supplier).
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT fecha AS FECHA, cantidad AS CNT, NombreProducto AS PRODUCTO, "
                       "FORMAT(Valor, '$###,###,###') AS CUENTA, mesero AS RESPONSABLE FROM CONGEN "
                       "WHERE %1 AND Tercero = ? AND Especie = 'Crédito' "
                       "UNION SELECT Fecha, Cantidad, NombreProducto, FORMAT(Valor, '$###,###,###'), Mesero FROM COMANCYG "
                       "WHERE IdFactura = ? AND Especie = 'Crédito'")
            .arg(CondicionFactura(QStringLiteral("idfactura"))),
        {idFactura, idFactura, QString::number(idTercero), idFactura});
    // The grid is emptied before the test, so an invoice without credit lines leaves it blank and
    // not showing the previous supplier. The account entries and the column widths are skipped in
    // that case.
    tabla.Limpiar();
    if (RstADO::RstFinDatos(rs)) return;
    tabla.CargarTabla(rs);

    Recordset cuenta = Conexion().Consultar(
        QStringLiteral("SELECT Concepto, Valor, Fecha FROM CXPG WHERE IdEmpleado = ? AND IdFactura = ? "
                       "AND Estado = 'Pendiente' ORDER BY IdComanda"),
        {idTercero, idFactura});
    if (!RstADO::RstFinDatos(cuenta)) {
        // A grid row is one text with its cells parted by tabs, so an empty string keeps the place
        // of an empty column and the amount lands under CUENTA.
        const auto linea = [](const QStringList& celdas) { return celdas.join(QLatin1Char('\t')); };
        tabla.AddItem(QStringLiteral(" "));
        // The balance is added up in cents: a sum of many amounts with cents stays exact.
        qint64 centavos = 0;
        for (; !cuenta.Eof(); cuenta.MoveNext()) {
            const double valor = RstADO::Numero(cuenta, QStringLiteral("Valor"));
            // Each amount is rounded to whole cents before it is added: 0.1 and 0.2 become 10 and
            // 20, and the balance is exactly 0.30.
            centavos += std::llround(valor * 100);
            const QVariant fecha = cuenta.Value(QStringLiteral("Fecha"));
            // The sign is turned for display, here and in the balance: an entry stored as -50000
            // shows as 50000. The sum above keeps the stored signs and is turned once at the end.
            tabla.AddItem(linea({fecha.isNull() ? QString() : vb::CStr(fecha), QString(),
                                 RstADO::Texto(cuenta, QStringLiteral("Concepto")),
                                 vb::Format(-valor, QStringLiteral("Currency"))}));
        }
        tabla.AddItem(linea({QString(), QString(), QStringLiteral("Saldo"),
                             vb::Format(-double(centavos) / 100.0, QStringLiteral("Currency"))}));
    }
    const int anchos[] = {1200, 1000, 3500, 1200, 2500};
    for (int c = 0; c < 5; ++c) tabla.setColWidth(c, anchos[c]);
}

Recordset Dao_ConGen::HistoricoCompras(const QString& nombre, const QString& /*sinUso*/)
{
    // Prices are shown without tax: 11900 with a tax of 1900 for 4 units gives a price of 10000
    // and a unit value of 2500. Both halves of the union use this one column list, which keeps
    // their columns in step.
    const QString columnas = QStringLiteral(
        "fecha AS Fecha, cantidad AS CANTIDAD, FORMAT(Valor - ImpVr, 'Currency') AS PRECIO, "
        "FORMAT((Valor - ImpVr) / cantidad, 'Currency') AS \"Valor Unitario\"");
    // Joins the purchases in COMANCYG to the latest 30 in the ledger. The ledger part sits in a
    // SELECT of its own so that its ORDER BY and LIMIT apply to it alone; without that they would
    // bind to the whole union. The product name is bound once for each half.
    return Conexion().Consultar(
        QStringLiteral("SELECT * FROM (SELECT %1 FROM COMANCYG WHERE NombreProducto = ? "
                       "AND (Concepto = 'Compras y Gastos' OR Concepto = 'Traslado Efectivo') "
                       "UNION SELECT * FROM (SELECT %1 FROM CONGEN WHERE NombreProducto = ? "
                       "AND (concepto = 'Compras y Gastos' OR concepto = 'Traslado Efectivo') ORDER BY IdComanda DESC LIMIT 30) AS congen) "
                       "AS compras ORDER BY Fecha DESC")
            .arg(columnas),
        {nombre, nombre});
}

Recordset Dao_ConGen::getInsumoProveedorRs(const QString& codigo, QString& fInicial, QString& fFinal)
{
    QDate d1, d2;
    Rango(fInicial, fFinal, d1, d2);
    // The unit price is the full amount divided by the quantity, tax included, so it is higher
    // than the "Valor Unitario" of HistoricoCompras for a taxed purchase. The supply is matched by
    // its code and not by its name.
    return Conexion().Consultar(
        QStringLiteral("SELECT Detalle AS DETALLE, FORMAT(Valor, 'Currency') AS Precio, FORMAT(Valor / cantidad, 'Currency') AS UNITARIO, "
                       "idfactura AS idFactura, fecha AS Fecha FROM CONGEN WHERE fecha >= ? AND fecha <= ? AND CodigoAB = ? "
                       "AND concepto = 'Compras y Gastos' ORDER BY idfactura, Detalle"),
        {d1, d2, codigo});
}

Recordset Dao_ConGen::getProveedorInsumoRs(qint32 idTercero, QString& fInicial, QString& fFinal)
{
    QDate d1, d2;
    Rango(fInicial, fFinal, d1, d2);
    return Conexion().Consultar(
        QStringLiteral("SELECT NombreProducto AS NOMBREPRODUCTO, FORMAT(Valor, 'Currency') AS Precio, "
                       "FORMAT(Valor / cantidad, 'Currency') AS UNITARIO, idfactura AS idFactura, fecha AS Fecha "
                       "FROM CONGEN WHERE fecha >= ? AND fecha <= ? AND lower(Tercero) = lower(?) ORDER BY idfactura"),
        {d1, d2, Numero(idTercero)});
}

// ---------------------------------------------------------------- tip split, cash totals

Recordset Dao_ConGen::getPropinasMeseroRs(const QDate& desde, const QDate& hasta)
{
    // Shared in memory, as the open day's tips are: no work table is written, so stations
    // sharing one database never meet on one.
    clsConnAdmin& c = Conexion();
    // The first query gives each waiter's share of an invoice's sales, the second the tips
    // received per invoice; RepartirPropinas brings them together. Both use the same dates, and a
    // change to only one of them would leave tips without their sales. Tips are not summed here,
    // so an invoice with two tip rows passes on both.
    return DAO_Comandas::RepartirPropinas(
        c.Consultar(QStringLiteral("SELECT idfactura, mesero, CodigoC, SUM(Valor) AS VENTA FROM CONGEN "
                                   "WHERE concepto = 'Ventas' AND fecha >= ? AND fecha <= ? "
                                   "GROUP BY idfactura, mesero, CodigoC"),
                    {desde, hasta}),
        c.Consultar(QStringLiteral("SELECT idfactura, Valor FROM CONGEN WHERE NombreProducto = 'Valor recibido propinas' "
                                   "AND fecha >= ? AND fecha <= ? ORDER BY IdComanda"),
                    {desde, hasta}),
        QStringLiteral("OTROS"));
}

QList<TipoComanda> Dao_ConGen::getRecaudoMedioPago(const QString& desde, const QString& hasta)
{
    // Cutting from the 16th character leaves "ventas" of "Valor recibido ventas", without the
    // leading space that getPagosFactura keeps. Only receipts stored as negative count, and they
    // are returned as positive. A receipt with an empty Detalle is grouped under its Especie.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT substr(NombreProducto, 16) AS NOM, COALESCE(NULLIF(Detalle, ''), Especie) AS CONCEPTO, "
                       "SUM(ABS(Valor)) AS VAL FROM CONGEN WHERE concepto = 'Caja Recibido' AND Valor < 0 "
                       "AND fecha >= ? AND fecha <= ? GROUP BY NombreProducto, COALESCE(NULLIF(Detalle, ''), Especie) "
                       "ORDER BY NombreProducto DESC, CONCEPTO"),
        {FechaDe(desde), FechaDe(hasta)});
    return LecturaFilas::AlMenosUna<TipoComanda>(rs, [](const Recordset& rs) {
        TipoComanda t;
        t.NombreProducto = RstADO::Texto(rs, QStringLiteral("NOM"));
        t.especie = RstADO::Texto(rs, QStringLiteral("CONCEPTO"));  // the payment means
        t.valor = RstADO::Numero(rs, QStringLiteral("VAL"));
        return t;
    });
}

TotalesEspecieCredito Dao_ConGen::getDescuentosEspecie(const QString& desde, const QString& hasta)
{
    TotalesEspecieCredito t;
    // PorEspecie traps its own read errors, but FechaDe runs before it is entered. This try
    // catches a bad date, and the totals then stay at their starting values.
    try {
        t = PorEspecie(QStringLiteral("SELECT Especie, Valor FROM CONGEN WHERE NombreProducto = 'Descuentos en Ventas' "
                                      "AND idfactura <> '0' AND fecha >= ? AND fecha <= ?"),
                       {FechaDe(desde), FechaDe(hasta)});
    } catch (const std::exception&) {
    }
    // Credit is blanked even when rows of that kind were read, so the result speaks only of cash
    // and card.
    t.Credito = 0;
    return t;
}

TotalesEspecieCredito Dao_ConGen::getComprasGastosEspecie(const QString& desde, const QString& hasta)
{
    try {
        // Discount rows are left out here because getDescuentosEspecie reports them; counting them
        // in both would take them off twice. Credit is kept, unlike in the two neighbouring
        // methods. A bad date gives empty totals without a message.
        return PorEspecie(QStringLiteral("SELECT Especie, Valor FROM CONGEN WHERE concepto = 'Compras y Gastos' "
                                         "AND NombreProducto <> 'Descuentos en Ventas' AND idfactura <> '0' "
                                         "AND fecha >= ? AND fecha <= ?"),
                          {FechaDe(desde), FechaDe(hasta)});
    } catch (const std::exception&) {
        return {};
    }
}

TotalesEspecieCredito Dao_ConGen::getPagoProveedoresEspecie(const QString& desde, const QString& hasta,
                                                             const QString& hora)
{
    TotalesEspecieCredito t;
    try {
        // -1 means that no time limit applies. A text that is not a time gives the same -1, so all
        // payments of the range then count.
        const int m = hora.isEmpty() ? -1 : MinutoDia(hora);
        // With a limit, only payments in a later minute count: for "14:05" (845) a payment at
        // 14:05:40 is left out and one at 14:06 is taken. A row whose time cannot be read gives -1
        // and is left out too. The limit compares the time alone, so it applies to each day of the
        // range.
        t = PorEspecie(QStringLiteral("SELECT Especie, Valor, hora FROM CONGEN WHERE concepto = 'Pago Proveedores' "
                                      "AND fecha >= ? AND fecha <= ?"),
                       {FechaDe(desde), FechaDe(hasta)},
                       [m](const Recordset& rs) { return m < 0 || MinutoDia(rs.Value(QStringLiteral("hora"))) > m; });
    } catch (const std::exception&) {
    }
    t.Credito = 0;
    return t;
}

double Dao_ConGen::totalTraslados(const QString& desde, const QString& hasta)
{
    try {
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT Valor FROM CONGEN WHERE concepto = 'Traslado Efectivo' AND fecha >= ? AND fecha <= ? "
                           "ORDER BY IdComanda"),
            {FechaDe(desde), FechaDe(hasta)});
        // Currency arithmetic, as the open day's total: four decimals at each step.
        double total = 0;
        // Rows are added one by one because the rounding has to happen at each step, which a SUM
        // would not do. Signs are kept, so transfers in opposite directions offset each other.
        // Text that is not a number adds 0.
        for (; !rs.Eof(); rs.MoveNext()) total = vb::Round(total + vb::Round(NumeroO0(rs.Fields(0).Value()), 4), 4);
        return total;
    } catch (const std::exception& e) {
        Avisar(e, QStringLiteral("Error Total Traslados Congen"));
        return 0;
    }
}

QList<TipoImpuesto> Dao_ConGen::getImpuestosVentas(const QString& desde, const QString& hasta)
{
    // Rows without a base are skipped together with their tax, while getImpuestosFactura counts
    // such a base as 0 and keeps the tax. A tax name of one character or none is left out as well.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Impx AS IMPUESTO, SUM(BImp) AS BASE, SUM(ImpVr) AS IVA, COUNT(*) AS CANTIDAD FROM CONGEN "
                       "WHERE concepto = 'Ventas' AND estado = 'Cancelado' AND LENGTH(Impx) > 1 AND BImp IS NOT NULL "
                       "AND fecha >= ? AND fecha <= ? GROUP BY Impx ORDER BY Impx"),
        {FechaDe(desde), FechaDe(hasta)});
    return LecturaFilas::AlMenosUna<TipoImpuesto>(rs, [](const Recordset& rs) {
        TipoImpuesto i;
        i.Impuesto = RstADO::Texto(rs, QStringLiteral("IMPUESTO"));
        i.Base = RstADO::Numero(rs, QStringLiteral("BASE"));
        i.Iva = RstADO::Numero(rs, QStringLiteral("IVA"));
        // Total is the amount with tax: a base of 10000 and a tax of 1900 give 11900.
        i.Total = i.Base + i.Iva;
        i.Cantidad = qint16(RstADO::Entero(rs, QStringLiteral("CANTIDAD")));
        return i;
    });
}

void Dao_ConGen::RegistrarServicios()
{
    // Hands the inventory code a way to ask for purchase costs without knowing this class, since
    // the dependency runs from here to DAO_Prociones. It has to run before a cost is asked for
    // through the hook. A fresh object per call is enough, as CostoInsumo works only with its
    // argument and the shared connection.
    DAO_Prociones::costoCompras = [](const QString& nombre) { return Dao_ConGen().CostoInsumo(nombre); };
}
