/*
 * Reduces rows of COMANCYG to plain amounts for an invoice, a payment kind or the day's transfers.
 * Two private helpers run the invoice and payment-kind queries, while the public methods supply
 * the condition and decide what becomes of a vb::Error. The invoice and transfer readers show it
 * and give 0, the purchases reader gives empty totals without a message, and
 * getPagoProveedoresEspecie has no handler, so the error goes on to its caller.
 */
#include "purchasing/DAO_ComanCyG.h"

#include "foundation/MinutoJornadaSql.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

namespace {

// Null counts as 0 here, which matters because an SQL SUM over no matching rows gives Null rather
// than 0.
double Numero(const QVariant& v)
{
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0;
}

// The first row's amount of the invoice's row of that name; 0 when none.
double ValorFactura(const QString& nombre, qint32 idFactura)
{
    // ABS drops the sign, so a stored -5000 comes back as 5000. If the invoice has several rows of
    // that name they are not added up: the one with the lowest IdComanda counts.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT ABS(Valor) FROM COMANCYG WHERE NombreProducto = ? AND IdFactura = ? ORDER BY IdComanda"),
        {nombre, QString::number(idFactura)});
    return rs.Eof() ? 0 : Numero(rs.Fields(0).Value());
}

// Sums of Valor per payment kind over the rows the condition selects.
TotalesEspecie PorEspecie(const QString& condicion, const QVariantList& valores)
{
    // A CASE without ELSE gives Null for the other kinds and SUM skips Null, so one pass fills
    // three separate totals. The condition becomes part of the SQL text, so its variable values
    // must be ? marks matched in order by valores.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT SUM(CASE WHEN Especie = 'Efectivo' THEN Valor END), "
                       "SUM(CASE WHEN Especie = 'Tarjeta' THEN Valor END), "
                       "SUM(CASE WHEN Especie = 'Crédito' THEN Valor END) FROM COMANCYG WHERE ") + condicion,
        valores);
    TotalesEspecie t;
    // An aggregate without GROUP BY gives one row even when nothing matches; its Null columns then
    // become 0 through Numero.
    if (!rs.Eof()) {
        t.Efectivo = Numero(rs.Fields(0).Value());
        t.Tarjeta = Numero(rs.Fields(1).Value());
        t.Credito = Numero(rs.Fields(2).Value());
    }
    return t;
}

}  // namespace

double DAO_ComanCyG::getDescuentoFactura(qint32 idFactura)
{
    try {
        return ValorFactura(QStringLiteral("Descuentos en Ventas"), idFactura);
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                             QStringLiteral("Error DescuentoFactura Compras y Gastos"));
        return 0;
    }
}

double DAO_ComanCyG::getRteFteFactura(qint32 idFactura)
{
    try {
        return ValorFactura(QStringLiteral("Retencion Fuente"), idFactura);
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Error %1 (%2) in procedure getRteFteFactura of "
                                                            "Módulo de clase DAO_ComanCyG")
                                                 .arg(e.Number())
                                                 .arg(e.Description()));
        return 0;
    }
}

TotalesEspecie DAO_ComanCyG::getComprasGastosEspecie()
{
    try {
        return PorEspecie(
            QStringLiteral("Concepto = 'Compras y Gastos' AND NombreProducto <> 'Descuentos en Ventas'"), {});
    } catch (const vb::Error&) {
        return {};
    }
}

TotalesEspecie DAO_ComanCyG::getPagoProveedoresEspecie(const QString& hora)
{
    QVariantList valores;
    // Filtro has to run before the query, since both its text and the list it was handed go into
    // PorEspecie.
    const QString filtro = MinutoJornadaSql::Filtro(hora, QStringLiteral("Hora"), valores);
    TotalesEspecie t = PorEspecie(QStringLiteral("Concepto = 'Pago Proveedores'") + filtro, valores);
    // Cleared after the query because PorEspecie also sums rows of kind 'Crédito'.
    t.Credito = 0;
    return t;
}

double DAO_ComanCyG::totalTraslados(const QString& hora)
{
    try {
        QVariantList valores;
        const QString filtro = MinutoJornadaSql::Filtro(hora, QStringLiteral("Hora"), valores);
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT Valor FROM COMANCYG WHERE Concepto = 'Traslado Efectivo'") + filtro +
                QStringLiteral(" ORDER BY IdComanda"),
            valores);
        // Currency arithmetic: each value and the running total kept to four decimals.
        double total = 0;
        while (!rs.Eof()) {
            // Rounding at each step stops binary error from building up: 0.1 + 0.2 as doubles is
            // 0.30000000000000004, and is brought back to 0.3 before the next row is added.
            total = vb::Round(total + vb::Round(Numero(rs.Fields(0).Value()), 4), 4);
            rs.MoveNext();
        }
        return total;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, QStringLiteral("Error Total Traslados"));
        return 0;
    }
}
