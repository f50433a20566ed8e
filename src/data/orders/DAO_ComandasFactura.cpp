// Order store: the bill of a table or an invoice (TipoFactura) and the small readers it
// is built from.

#include "DAO_Comandas.h"

#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ado/LecturaFilas.h"
#include "ServiciosCaja.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

namespace {

// Turns NULL and non-numeric text into 0. The readers below count on it, because an aggregate
// without GROUP BY returns one row holding NULL when nothing matches, so Eof alone doesn't catch
// that case.
double Numero(const QVariant& v)
{
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0;
}

// " AND IdMesa = ?" with its value when a table is given; an empty table drops it.
QString CondMesa(const QString& t, QVariantList& valores, const QString& columna = QStringLiteral("IdMesa"))
{
    if (t.isEmpty())
        return QString();
    // The value is appended at the moment of the call. The list must already hold the values of
    // all earlier placeholders, and the returned text must go after them in the SQL.
    valores << t;
    return QStringLiteral(" AND %1 = ?").arg(columna);
}

// Minutes of a "HH:mm:ss" time on the plain clock; an empty or unreadable one counts 0.
qint32 MinutoReloj(const QVariant& hora)
{
    const QString h = hora.toString();
    if (h.size() < 5)
        return 0;
    // "13:45:20" gives 13 * 60 + 45 = 825; the seconds are dropped.
    return h.left(2).toInt() * 60 + h.mid(3, 2).toInt();
}

// Minimum amount above which the source withholding applies.
constexpr double kBaseRetencion = 803331;

}  // namespace

QList<TipoComanda> DAO_Comandas::getLineasFactura(const QString& t, qint32 n)
{
    return getLineasFactura(t, n, gAgruparProductosCuenta);
}

// Reads the lines of an invoice, or the pending lines of a table when n is 0. The result is used
// from index 1 on: getDatosFactura starts its sum there, and a size of 1 means a bill without
// lines.
QList<TipoComanda> DAO_Comandas::getLineasFactura(const QString& t, qint32 n, bool agrupar)
{
    QVariantList v{t};
    QString donde = QStringLiteral(" WHERE C.IdMesa = ?");
    // An invoice is narrowed to its sales rows, since its payments sit in the same table under the
    // same IdFactura. An open bill takes every pending row with a value other than 0, whatever its
    // Concepto.
    if (n != 0) {
        donde += QStringLiteral(" AND C.IdFactura = ? AND C.Concepto = 'Ventas'");
        v << n;
    } else {
        donde += QStringLiteral(" AND C.Estado = 'Pendiente' AND C.Valor <> 0");
    }
    // Every line the settlement closes is on the bill, at its own stored values: a product
    // taken out of the catalogue while its lines are open only loses its category.
    const QString desde = QStringLiteral(" FROM COMANDAS AS C LEFT JOIN PRODUCTOS AS P ON P.CodigoAB = C.CodigoAB");
    // Both forms must return the same column names, because one reader serves them. Grouping
    // merges rows with equal name, code, tax and category: 1 unit at 3000 and 2 at 6000 become 3
    // units at 9000. The merged line takes the highest id, a blank note and discount "0", as those
    // can't be combined.
    const QString sql = agrupar
        ? QStringLiteral("SELECT C.Impx AS IMPX, SUM(C.ImpVr) AS IMPVR, C.CodigoAB AS CODIGOAB, SUM(C.Cantidad) AS CANT, "
                         "SUM(C.Valor) AS VAL, C.NombreProducto AS NOMBREPRODUCTO, MAX(C.IdComanda) AS ID, "
                         "'' AS DETALLE, '0' AS DESCUENTO, MAX(C.Hora) AS HR, P.Categoria AS CATEGORIA, "
                         "MAX(C.Mesero) AS MESERO") + desde + donde +
              QStringLiteral(" GROUP BY C.NombreProducto, C.CodigoAB, C.Impx, P.Categoria ORDER BY MAX(C.IdComanda)")
        : QStringLiteral("SELECT C.Impx AS IMPX, C.ImpVr AS IMPVR, C.CodigoAB AS CODIGOAB, C.Cantidad AS CANT, "
                         "C.Valor AS VAL, C.NombreProducto AS NOMBREPRODUCTO, C.IdComanda AS ID, C.Detalle AS DETALLE, "
                         "C.Detalle1 AS DESCUENTO, C.Hora AS HR, P.Categoria AS CATEGORIA, C.Mesero AS MESERO") +
              desde + donde + QStringLiteral(" ORDER BY C.IdComanda");
    Recordset rs = Conexion().Consultar(sql, v);
    return LecturaFilas::DesdeUno<TipoComanda>(rs, [](const Recordset& r) {
        TipoComanda l;
        l.CodigoProducto = RstADO::Texto(r, QStringLiteral("CODIGOAB"));
        // A code with letters leaves the numeric field at 0; the full text stays in
        // CodigoProducto.
        l.CodigoAB = vb::IsNumeric(l.CodigoProducto) ? vb::CLng(l.CodigoProducto) : 0;
        // Summing fractional quantities leaves binary residue, such as 0.1 + 0.2 giving
        // 0.30000000000000004; four decimals bring it back to 0.3.
        l.cantidad = vb::Round(Numero(r.Value(QStringLiteral("CANT"))), 4);
        l.valor = Numero(r.Value(QStringLiteral("VAL")));
        l.NombreProducto = RstADO::Texto(r, QStringLiteral("NOMBREPRODUCTO"));
        const QString impx = RstADO::Texto(r, QStringLiteral("IMPX"));
        // A single character, such as the "0" of an untaxed line, counts as no tax.
        l.ImpX = impx.size() > 1 ? impx : QString();
        l.ImpVr = RstADO::Numero(r, QStringLiteral("IMPVR"));
        l.id = RstADO::Entero(r, QStringLiteral("ID"));
        l.detalle = RstADO::Texto(r, QStringLiteral("DETALLE"));
        const QVariant d = r.Value(QStringLiteral("DESCUENTO"));
        // Detalle1 may hold a delivery note written by setDetalleDomicilio, so text that isn't a
        // number reads as no discount.
        l.descuento = vb::IsNumeric(d) ? d.toString() : QStringLiteral("0");
        l.Hora = RstADO::Texto(r, QStringLiteral("HR"));
        l.CategoriaLinea = RstADO::Texto(r, QStringLiteral("CATEGORIA"));
        l.Mesero = RstADO::Texto(r, QStringLiteral("MESERO"));
        return l;
    });
}

// Minutes from the first sale to the last payment of an invoice or, for an open bill, to the
// latest sale entered.
qint32 DAO_Comandas::getMinutosServicio(const QString& t, qint32 n)
{
    // First and last in entry order (IdComanda).
    auto hora = [&](const QString& concepto, qint32 factura, bool ultima) -> QVariant {
        QVariantList v{t, concepto};
        QString sql = QStringLiteral("SELECT Hora FROM COMANDAS WHERE IdMesa = ? AND Concepto = ?");
        if (factura >= 1) {
            sql += QStringLiteral(" AND IdFactura = ?");
            v << factura;
        }
        sql += ultima ? QStringLiteral(" ORDER BY IdComanda DESC LIMIT 1") : QStringLiteral(" ORDER BY IdComanda LIMIT 1");
        Recordset rs = Conexion().Consultar(sql, v);
        // An invalid QVariant tells the caller that no row was found, as distinct from a row with
        // an empty time.
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    };
    const QVariant primera = hora(QStringLiteral("Ventas"), n, false);
    const QVariant segunda = n < 1 ? hora(QStringLiteral("Ventas"), n, true) : hora(QStringLiteral("Caja Recibido"), n, true);
    if (!primera.isValid() && !segunda.isValid())
        return 0;
    const qint32 a = MinutoReloj(primera);
    qint32 b = MinutoReloj(segunda);
    // An earlier end means the service ran past midnight: 23:50 is 1430 and 00:20 is 20, raised to
    // 1460, which gives 30 minutes. This holds for services shorter than a day.
    if (b < a)
        b += 1440;
    return b - a;
}

// An open bill, with n at 0, takes the present time. An invoice takes the time of its last row, or
// "00:00:00" when there is no row or its time is empty.
QString DAO_Comandas::getUltimaHora(qint32 n, const QString& t)
{
    if (n == 0)
        return Utilidades::Ahora();
    QVariantList v{n};
    const QString mesa = CondMesa(t, v);
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Hora FROM COMANDAS WHERE IdFactura = ?") + mesa + QStringLiteral(" ORDER BY IdComanda DESC LIMIT 1"), v);
    const QString h = rs.Eof() ? QString() : rs.Fields(0).toString();
    return h.isEmpty() ? QStringLiteral("00:00:00") : h;
}

// The amount payable is kept in Detalle2 of the sales payment rows. MAX takes one figure and does
// not add them up: two payments that both record 50000 give 50000. No matching row gives 0.
double DAO_Comandas::getValorPorPagar(qint32 n, const QString& t)
{
    QVariantList v{n};
    const QString mesa = CondMesa(t, v);
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT MAX(CASE WHEN ISNUMERIC(Detalle2) THEN CDBL(Detalle2) ELSE 0 END) FROM COMANDAS "
                       "WHERE IdFactura = ? AND Concepto = 'Caja Recibido' AND NombreProducto = 'Valor recibido ventas'") +
            mesa,
        v);
    return rs.Eof() ? 0 : Numero(rs.Fields(0).Value());
}

// Uses the date of the invoice's first row. An open bill, an invoice without rows or a NULL date
// falls back to the current business day.
QDate DAO_Comandas::getFechaFactura(qint32 n, const QString& t)
{
    if (n != 0) {
        QVariantList v{n};
        const QString mesa = CondMesa(t, v);
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT Fecha FROM COMANDAS WHERE IdFactura = ?") + mesa + QStringLiteral(" ORDER BY IdComanda LIMIT 1"), v);
        if (!rs.Eof() && !rs.Fields(0).IsNull())
            return Utilidades::FechaValor(rs.Fields(0).Value());
    }
    return FechaNegocio();
}

// Tercero is stored as text, so it is converted before MAX compares it; as text, "9" would beat
// "10". A bill without a numeric customer returns 0.
qint32 DAO_Comandas::getTerceroFactura(qint32 n, const QString& t)
{
    QVariantList v{n};
    const QString mesa = CondMesa(t, v);
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT MAX(CDBL(Tercero)) FROM COMANDAS WHERE IdFactura = ? AND ISNUMERIC(Tercero)") + mesa, v);
    return rs.Eof() ? 0 : vb::CLng(Numero(rs.Fields(0).Value()));
}

// Adds up Detalle2 over the sales rows. The Concepto filter matters because in payment rows that
// same column holds the amount payable, which would be counted as people.
qint16 DAO_Comandas::getPersonasCuenta(const QString& t, qint32 n)
{
    QVariantList v{t};
    QString sql = QStringLiteral("SELECT SUM(CDBL(Detalle2)) FROM COMANDAS WHERE IdMesa = ? AND Concepto = 'Ventas' "
                                 "AND ISNUMERIC(Detalle2)");
    if (n >= 1) {
        sql += QStringLiteral(" AND IdFactura = ?");
        v << n;
    } else {
        sql += QStringLiteral(" AND Estado = 'Pendiente'");
    }
    Recordset rs = Conexion().Consultar(sql, v);
    return rs.Eof() ? 0 : vb::CInt(Numero(rs.Fields(0).Value()));
}

QString DAO_Comandas::getMesaFactura(qint32 n)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdMesa FROM COMANDAS WHERE IdFactura = ? AND (Concepto = 'Ventas' OR Concepto = 'Caja Recibido') "
                       "ORDER BY IdComanda LIMIT 1"),
        {n});
    return rs.Eof() ? QString() : rs.Fields(0).toString();
}

// Gives the number already assigned to the table's open bill, or "0" when there is no pending sale
// or its IdFactura isn't numeric, so the caller can always convert it.
QString DAO_Comandas::getFacturaMesa(const QString& t)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE IdMesa = ? AND Estado = 'Pendiente' AND Concepto = 'Ventas' "
                       "ORDER BY IdComanda LIMIT 1"),
        {t});
    if (rs.Eof() || !vb::IsNumeric(rs.Fields(0).Value()))
        return QStringLiteral("0");
    return QString::number(vb::CLng(rs.Fields(0).Value()));
}

// Returns "NN" when none of the invoice's sales rows names a waiter.
QString DAO_Comandas::getMeseroFactura(qint32 n)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Mesero FROM COMANDAS WHERE TRIM(Mesero) <> '' AND IdFactura = ? AND Concepto = 'Ventas' "
                       "GROUP BY Mesero ORDER BY SUM(Valor), Mesero LIMIT 1"),
        {n});
    return rs.Eof() ? QStringLiteral("NN") : rs.Fields(0).toString();
}

// Adds up base and tax for each tax of the invoice. A positive f scales both to spread a discount:
// base 100000 and tax 19000 with f at 0.9 give 90000 and 17100. Zero or less leaves the stored
// sums as they are.
QList<TipoImpuesto> DAO_Comandas::getImpuestosFactura(qint32 n, const QString& t, double f)
{
    QVariantList v{n};
    const QString mesa = CondMesa(t, v);
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Impx AS IMPUESTO, SUM(CDBL(BImp)) AS BASE, SUM(ImpVr) AS IVA FROM COMANDAS "
                       "WHERE Impx <> '' AND Impx <> '0' AND Concepto = 'Ventas' AND IdFactura = ?") +
            mesa + QStringLiteral(" GROUP BY Impx ORDER BY Impx"),
        v);
    return LecturaFilas::AlMenosUna<TipoImpuesto>(rs, [f](const Recordset& r) {
        TipoImpuesto i;
        i.Impuesto = RstADO::Texto(r, QStringLiteral("IMPUESTO"));
        const double base = RstADO::Numero(r, QStringLiteral("BASE"));
        const double iva = RstADO::Numero(r, QStringLiteral("IVA"));
        i.Base = f > 0 ? base * f : base;
        i.Total = f > 0 ? iva * f : iva;
        return i;
    });
}

// MID from position 15 cuts the 14 letters of "Valor recibido", so "Valor recibido ventas" paid
// with "Efectivo" becomes " ventas Efectivo". SumarPagos sorts payments by the words in this text,
// so its make-up must not change alone. COALESCE keeps a NULL Detalle from turning the whole name
// into NULL.
QList<TipoPagoFactura> DAO_Comandas::getPagosFactura(qint32 n, const QString& t)
{
    QVariantList v{n};
    const QString mesa = CondMesa(t, v);
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT NombreProducto, Hora, MID(NombreProducto, 15) || ' ' || COALESCE(Detalle, '') AS NOM, "
                       "ABS(Valor) AS VAL FROM COMANDAS WHERE Concepto = 'Caja Recibido' AND Valor <> 0 AND IdFactura = ?") +
            mesa + QStringLiteral(" ORDER BY IdComanda"),
        v);
    return LecturaFilas::AlMenosUna<TipoPagoFactura>(rs, [](const Recordset& r) {
        TipoPagoFactura p;
        p.nom = RstADO::Texto(r, QStringLiteral("NOM"));
        p.val = RstADO::Numero(r, QStringLiteral("VAL"));
        p.Hora = RstADO::Texto(r, QStringLiteral("Hora"));
        p.NombreProducto = RstADO::Texto(r, QStringLiteral("NombreProducto"));
        return p;
    });
}

// In cash payment rows Detalle1 holds the change given. The first such row with a numeric Detalle2
// decides; without one the change is 0.
double DAO_Comandas::getCambioFactura(qint32 n)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Detalle2, Detalle1 FROM COMANDAS WHERE Detalle = 'Efectivo' AND Concepto = 'Caja Recibido' "
                       "AND (NombreProducto = 'Valor recibido ventas' OR NombreProducto = 'Valor recibido propinas') "
                       "AND ISNUMERIC(Detalle2) AND IdFactura = ? ORDER BY IdComanda LIMIT 1"),
        {n});
    return rs.Eof() ? 0 : Numero(rs.Value(QStringLiteral("Detalle1")));
}

// The "0" put in front makes an empty Detalle2 read as 0 and leaves a number as it is: "4" becomes
// "04", still 4.
qint32 DAO_Comandas::NumeroPersonasFacturas(qint32 n)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Detalle2 FROM COMANDAS WHERE IdFactura = ? ORDER BY IdComanda LIMIT 1"), {n});
    return rs.Eof() ? 0 : vb::CLng(vb::Val(QStringLiteral("0") + rs.Fields(0).toString()));
}

// There is no filter on Concepto, so payment rows are listed along with the sales, in entry order.
QList<TipoComanda> DAO_Comandas::getComandasFactura(qint32 n)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Cantidad, Valor, NombreProducto, IdMesa, Especie, Hora FROM COMANDAS WHERE IdFactura = ? "
                       "ORDER BY IdComanda"),
        {n});
    return LecturaFilas::AlMenosUna<TipoComanda>(rs, [](const Recordset& r) {
        TipoComanda c;
        c.cantidad = RstADO::Numero(r, QStringLiteral("Cantidad"));
        c.valor = RstADO::Numero(r, QStringLiteral("Valor"));
        c.NombreProducto = RstADO::Texto(r, QStringLiteral("NombreProducto"));
        c.idmesa = RstADO::Texto(r, QStringLiteral("IdMesa"));
        c.especie = RstADO::Texto(r, QStringLiteral("Especie"));
        c.Hora = RstADO::Texto(r, QStringLiteral("Hora"));
        return c;
    });
}

// Looks at sales on numeric tables above 2000 and loads the customer of the first one that has a
// numeric Tercero. When there is none, a blank record is returned and no customer is loaded.
TipoTercero DAO_Comandas::getClienteDomicilio(qint32 n)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Tercero FROM COMANDAS WHERE IdFactura = ? AND Concepto = 'Ventas' AND ISNUMERIC(IdMesa) "
                       "AND CDBL(IdMesa) > 2000 AND ISNUMERIC(Tercero) ORDER BY IdComanda LIMIT 1"),
        {n});
    if (rs.Eof())
        return TipoTercero{};
    return DAO_Terceros().CargarTercero(vb::CLng(rs.Fields(0).Value()));
}

// Takes the last row of the invoice on that table. Unlike the readers built on CondMesa, t is part
// of the condition even when empty. No match leaves the fields at their defaults.
TipoComanda DAO_Comandas::getMesaHoraFactura(qint32 n, const QString& t)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdMesa, Hora FROM COMANDAS WHERE IdFactura = ? AND IdMesa = ? ORDER BY IdComanda DESC LIMIT 1"),
        {n, t});
    TipoComanda c;
    if (!rs.Eof()) {
        c.idmesa = RstADO::Texto(rs, QStringLiteral("IdMesa"));
        c.Hora = RstADO::Texto(rs, QStringLiteral("Hora"));
    }
    return c;
}

// Splits the payments into cash, tips and amount paid. It adds to the totals already in f, so it
// must run once on a freshly built bill. A first payment without a name means there are none, and
// the bill stays unpaid.
void DAO_Comandas::SumarPagos(TipoFactura& f)
{
    if (f.pagos.isEmpty() || f.pagos.at(0).nom.isEmpty())
        return;
    f.pagada = true;
    for (const TipoPagoFactura& p : f.pagos) {
        // The loop stops at the first credit payment, so later ones don't replace its detail.
        if (vb::Like(p.nom, QStringLiteral("*Credito*"))) {
            f.detalleCredito = vb::Mid(vb::Trim(p.nom), 10);
            break;
        }
    }
    for (const TipoPagoFactura& p : f.pagos) {
        // Cash is counted apart from the split below: a tip paid in cash raises both efectivo and
        // propina, and a sale paid in cash raises both efectivo and pagado.
        if (vb::Like(p.nom, QStringLiteral("*Efectivo*")))
            f.efectivo += p.val;
        if (vb::Like(p.nom, QStringLiteral("*propina*")) || vb::Like(p.nom, QStringLiteral("*domicilio*")))
            f.propina += p.val;
        else
            f.pagado += p.val;
    }
}

// Works from fields already in f, so lines, table type, taxes and amount payable must be filled in
// beforehand. A bill without lines or a table of type 0 gets nothing, and type 2 gets the fixed
// delivery charge in place of a percentage.
double DAO_Comandas::PropinaSugerida(const TipoFactura& f)
{
    if (f.lineas.size() < 2)
        return 0;
    if (f.tipoMesa == 0)
        return 0;
    if (f.tipoMesa == 2)
        return gValorDomicilio;
    // Under this regime the percentage applies to the tax bases, so the tax itself carries no tip:
    // 10 percent on bases of 90000 suggests 9000 before rounding. Otherwise it applies to the
    // amount payable.
    if (gRegimen == QLatin1String("Comun")) {
        double baseImpuestos = 0;
        for (const TipoImpuesto& i : f.impuestos)
            baseImpuestos += i.Base;
        return Utilidades::RedondearValor(gServicio / 100.0 * baseImpuestos, false);
    }
    if (gFacturacionDecimales)
        return gServicio / 100.0 * f.porPagar;
    return Utilidades::RedondearValor(gServicio / 100.0 * f.porPagar, false);
}

// Both the business and the customer must be under the common regime. The customer must be loaded
// in f before the call; case is ignored for the customer's value but not for gRegimen.
bool DAO_Comandas::RetieneCliente(const TipoFactura& f)
{
    return gRegimen == QLatin1String("Comun") && vb::UCase(f.cliente.regimen) == QLatin1String("COMUN");
}

TipoFactura DAO_Comandas::getDatosFactura(qint32& n, QString& t, double d)
{
    return getDatosFactura(n, t, d, gAgruparProductosCuenta);
}

// Builds the whole bill. n and t are also outputs: a missing table or open-bill number is looked
// up and handed back to the caller. The order of the steps matters, as later ones read fields of f
// set by earlier ones.
TipoFactura DAO_Comandas::getDatosFactura(qint32& n, QString& t, double d, bool agrupar)
{
    // The table is settled before the number, because getFacturaMesa searches by table.
    if (t.isEmpty())
        t = getMesaFactura(n);
    if (n == 0 && gNumeracionCuentasAbiertas)
        n = getFacturaMesa(t).toInt();

    TipoFactura f;
    f.idmesa = t;
    f.idFactura = n;
    f.lineas = getLineasFactura(t, n, agrupar);
    // A discount passed by the caller replaces the recorded one; 0 means the recorded one is
    // looked up, so it can't be used to ask for a bill without discount.
    if (d != 0) {
        f.valorDescuento = d;
    } else {
        // The function is supplied from elsewhere at run time. Failing here avoids showing a bill
        // that silently lacks its discount.
        if (!ServiciosCaja::descuentoFactura)
            throw vb::Error(vb::ErrObjectNotSet, QStringLiteral("Falta el libro de caja (descuentos de factura)."));
        f.valorDescuento = ServiciosCaja::descuentoFactura(n);
    }
    f.porPagarRegistrado = getValorPorPagar(n, t);

    // Share of the taxes left after the discount; 0 tells getImpuestosFactura to use the stored
    // amounts. Lines worth 100000 with a discount of 10000 give 0.9 and an amount payable of
    // 90000.
    double factor = 0;
    if (f.lineas.size() > 1) {
        for (int i = 1; i < f.lineas.size(); ++i)
            f.valorCuenta += f.lineas[i].valor;
        // A bill whose lines add up to 0 has nothing to prorate the discount over.
        if (f.valorDescuento > 0 && f.valorCuenta != 0)
            factor = 1 - f.valorDescuento / f.valorCuenta;
        f.porPagar = f.valorCuenta - f.valorDescuento;
    }

    // Payments are read before taxes because a paid bill resets the factor that the taxes use.
    f.pagos = getPagosFactura(n, t);
    SumarPagos(f);
    if (f.pagada) {
        f.cambio = getCambioFactura(n);
        // Turns the cash kept into the cash handed over: 45000 in payments with a change of 5000
        // becomes 50000.
        f.efectivo += f.cambio;
        factor = 0;  // settlement has already rewritten the lines' base and tax
    }

    f.impuestos = getImpuestosFactura(n, t, factor);
    f.personas = getPersonasCuenta(t, n);
    f.mesero = n != 0 ? getMeseroFactura(n) : getMeseroMesaPendiente(t);
    f.minutosServicio = qint16(getMinutosServicio(t, n));
    f.fecha = getFechaFactura(n, t).toString(QStringLiteral("dd/MM/yyyy"));
    f.hora = getUltimaHora(n, t);
    f.tipoMesa = Utilidades::TipoMesa(t);
    // Needs the lines, taxes and table type set above, and runs before the withholding is taken
    // off porPagar, so the suggestion isn't reduced by it.
    f.valorPropina = PropinaSugerida(f);

    f.cliente = DAO_Terceros().CargarTercero(getTerceroFactura(n, t));
    f.detalleDomicilio = getDetalleDomicilio(t);

    if (RetieneCliente(f)) {
        // A numbered bill takes its withholding from the cash book. An open one without a number
        // has it worked out here from the tax bases, once they reach the minimum.
        if (n > 0) {
            if (!ServiciosCaja::rteFteFactura)
                throw vb::Error(vb::ErrObjectNotSet, QStringLiteral("Falta el libro de caja (retenciones de factura)."));
            f.valorRetencion = ServiciosCaja::rteFteFactura(n);
        } else {
            double baseImpuestos = 0;
            for (const TipoImpuesto& i : f.impuestos)
                baseImpuestos += i.Base;
            if (baseImpuestos >= kBaseRetencion)
                f.valorRetencion = baseImpuestos * f.cliente.PorcentajeRteFte;
        }
        // Fix drops the decimals without rounding: 90000 less 2250.4 leaves 87749. It runs for
        // every customer subject to withholding, so decimals go even when the amount withheld is
        // 0.
        f.porPagar = vb::Fix(f.porPagar - f.valorRetencion);
    }

    if (!ServiciosCaja::fechaLimitePago)
        throw vb::Error(vb::ErrObjectNotSet, QStringLiteral("Falta el libro de cuentas de terceros (fecha de pago)."));
    // Uses the final number and the date already formatted as dd/MM/yyyy, so both must be settled
    // by now.
    f.fechaLimitePago = ServiciosCaja::fechaLimitePago(n, f.fecha);
    return f;
}
