/*
 * Turns the open day's sales, purchases and attendance into commission credits, journal rows
 * (KONTA), stock movements and outbox rows, and sums the day's taxes in memory. The methods share
 * a voucher number but otherwise meet only in the tables. Profit is summed from rows already in
 * KONTA, so entries in classes 4 to 6, the day's purchases included, must be posted before it is
 * registered. Both journal methods first delete what an earlier run wrote for the date;
 * commissions and remissions have no such step here.
 */
#include "DAO_CierreCaja.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/accounting/DAO_Konta.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_ComanCyG.h"
#include "data/purchasing/DAO_CxPg.h"
#include "data/session/DAO_Comisiones.h"
#include "data/session/DAO_Program.h"
#include "data/session/Sesion.h"

namespace {

// Both the account name and the Concepto of the profit row. The delete in
// RegistrarUtilidadEjercicio finds the earlier row by this text, so changing it would leave stored
// rows unreplaced.
const QString kUtilidad = QStringLiteral("UTILIDAD DEL EJERCICIO");

// LiquidarComisiones uses this one test to count the people and again to pay them, so the shares
// add up. The match is case-sensitive.
bool RolComisionado(const QString& cargo)
{
    return cargo == QLatin1String("CAJERO") || cargo == QLatin1String("MESERO") ||
           cargo == QLatin1String("COCINA");
}

void Credito(DAO_CxPg& cxpg, qint32 idTercero, double valor)
{
    cxpg.RegistrarCredito(idTercero, gUsuario.Nombre(), valor, QStringLiteral("COMISION"),
                          QStringLiteral("NC"), QString(), 0, QString());
}

}  // namespace

QString DAO_CierreCaja::NumeroComprobante(const QDate& fecha)
{
    return QStringLiteral("Aut") + fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

void DAO_CierreCaja::LiquidarComisiones()
{
    DAO_CxPg cxpg;
    if (gModoFuncionamiento == 3) {
        DAO_Comisiones comisiones;
        comisiones.setComisionesDia();
        Recordset rs = comisiones.getComisionesDiaRs();
        for (; !rs.Eof(); rs.MoveNext())
            Credito(cxpg, vb::CLng(rs.Value(QStringLiteral("IDTERCERO"))),
                    Utilidades::RedondearValor(rs.Value(QStringLiteral("VALOR")).toDouble(), false));
        return;
    }
    DAO_Program program;
    Recordset lista = program.listaConfirmados();
    if (lista.Eof()) return;
    DAO_Comandas comandas;
    DAO_ComanCyG comancyg;
    const TotalesEspecie descuentos = comancyg.getDescuentosEspecie();
    const double base = comandas.totalVentas(QString()) + descuentos.Efectivo + descuentos.Tarjeta;
    qint32 personas = 0;
    // The first pass only counts, because the share needs the head count before the first credit.
    // The unit is the attendance row: a person with two confirmed rows is counted and paid twice.
    for (lista.MoveFirst(); !lista.Eof(); lista.MoveNext())
        if (RolComisionado(lista.Value(QStringLiteral("cargo")).toString())) ++personas;
    // Staff may be confirmed without any of the three roles; leaving here also avoids dividing by
    // zero.
    if (personas < 1) return;
    // A base of 1,000,000 and four people give 2,500 each. Unlike in mode 3, the share isn't
    // rounded here.
    const double parte = base / personas / 100;
    for (lista.MoveFirst(); !lista.Eof(); lista.MoveNext())
        if (RolComisionado(lista.Value(QStringLiteral("cargo")).toString()))
            Credito(cxpg, vb::CLng(lista.Value(QStringLiteral("idTercero"))), parte);
}

void DAO_CierreCaja::EncolarRventServidor()
{
    // The row's columns in outbox order; Campo7 is the business date text.
    Recordset rs = Conexion().Consultar(
        QStringLiteral(
            "SELECT Id, Concepto, NombreProducto, Cantidad, Valor, Hora, ? AS Fecha, Item, Costo, SubTotal, "
            "Codigo, Tercero FROM RVENT WHERE Fecha = ? ORDER BY Item, Id"),
        {gFechaTrabajoTexto, Utilidades::FechaTrabajoValor()});
    // Each row to the server and, at a client terminal, right after it to the master site.
    QStringList destinos{DAO_Comunicaciones::kServidor};
    if (gTerminalCliente) destinos << gIdCliente + gCodigoServidor;
    DAO_Comunicaciones().EncolarTodas(rs, DAO_Comunicaciones::TablaRvent, QStringLiteral("A"), destinos);
}

void DAO_CierreCaja::RegistrarUtilidadEjercicio()
{
    clsConnAdmin& c = Conexion();
    const QDate fecha = Utilidades::FechaTrabajoValor();
    const int anio = fecha.year();

    // The day's result of classes 4 to 6; a loss is carried as a debit. The account through
    // its folded key, which the journal is indexed by with the date (digits alone: the same
    // rows as Codigo = '360501001').
    c.Ejecutar(QStringLiteral("DELETE FROM KONTA WHERE lower(Codigo) = '360501001' AND Concepto = ? AND Fecha = ?"),
               {kUtilidad, fecha});
    // Credits of 500 and debits of 700 sum to -200, so the row gets Debito 200 and Credito 0.
    // GROUP BY means that a day without rows in the three classes inserts nothing, where a bare
    // SUM would still yield one row. The new row's own code begins with 3, so it stays out of the
    // sum.
    c.Ejecutar(
        QStringLiteral(
            "INSERT INTO KONTA (NumeroComp, TipoComp, Fecha, Codigo, Nombre, Tercero, Debito, Credito, "
            "Concepto, \"Or\") "
            "SELECT ?, 'Diario', Fecha, '360501001', ?, '0', "
            "CASE WHEN SUM(Credito - Debito) < 0 THEN -SUM(Credito - Debito) ELSE 0 END, "
            "CASE WHEN SUM(Credito - Debito) > 0 THEN SUM(Credito - Debito) ELSE 0 END, ?, '1' "
            "FROM KONTA WHERE substr(Codigo, 1, 1) IN ('4', '5', '6') AND Fecha = ? GROUP BY Fecha"),
        {NumeroComprobante(fecha), kUtilidad, kUtilidad, fecha});

    // Opening balances of every month of the year up to this one; the set dated 1 January,
    // carried from last year's December, stays.
    DAO_Konta().ReconstruirSaldosIniciales(fecha);

    DAO_Comunicaciones outbox;
    outbox.setSolicitud(DAO_Comunicaciones::TablaKonta, QStringLiteral("E"), DAO_Comunicaciones::kServidor,
                        anio);
    // Runs after the two steps above so that it picks up their rows: the profit, and the opening
    // set dated the first of the next month (for 15 March, 1 April).
    Recordset rs = c.Consultar(QStringLiteral("SELECT * FROM KONTA WHERE Fecha >= ?"), {fecha});
    outbox.setComunicacionDestinos(rs, DAO_Comunicaciones::TablaKonta, QStringLiteral("A"),
                                   DAO_Comunicaciones::kServidor);
}

// A purchase of 119,000 that includes 19,000 of tax gives debits of 19,000 and 100,000 and a
// credit of 119,000, so the three inserts together balance.
void DAO_CierreCaja::ContabilizarComprasDia()
{
    clsConnAdmin& c = Conexion();
    const QDate fecha = Utilidades::FechaTrabajoValor();
    const QString numero = NumeroComprobante(fecha);
    const QString cabeza = QStringLiteral(
        "INSERT INTO KONTA (Id, NumeroComp, TipoComp, Fecha, Codigo, Nombre, Tercero, "
        "Debito, Credito, Concepto) ");
    // The three inserts share this join, so a purchase whose Tercero matches no TERCEROS row is
    // missing from all of them alike. The id is cast because it is compared as text.
    const QString union_ = QStringLiteral(
        "FROM CONGEN AS C INNER JOIN TERCEROS AS T ON CAST(T.idTercero AS TEXT) = C.Tercero "
        "WHERE C.concepto = 'Compras y Gastos' AND C.fecha = ? ");

    // Id 0 marks this method's rows, which is why each insert below writes the Id explicitly.
    c.Ejecutar(QStringLiteral("DELETE FROM KONTA WHERE Id = 0 AND Fecha = ?"), {fecha});
    c.Ejecutar(cabeza +
                   QStringLiteral(
                       "SELECT 0, ?, 'Diario', C.fecha, "
                       "CASE WHEN C.Impx = 'Iva 16' THEN '240801005' WHEN C.Impx = 'Iva 10' THEN '240801010' "
                       "ELSE '240801015' END, C.Impx, T.IdDocumento, C.ImpVr, 0, C.Detalle ") +
                   union_ + QStringLiteral("AND C.ImpVr > 0 ORDER BY C.fecha, C.concepto"),
               {numero, fecha});
    // Without COALESCE a null ImpVr would make the difference null, and SUM would skip that
    // purchase's value.
    c.Ejecutar(
        cabeza +
            QStringLiteral("SELECT 0, ?, 'Diario', C.fecha, C.CodigoC, C.NombreProducto, T.IdDocumento, "
                           "SUM(C.Valor - COALESCE(C.ImpVr, 0)), 0, C.Detalle ") +
            union_ +
            QStringLiteral("GROUP BY T.IdDocumento, C.Detalle, C.NombreProducto, C.Especie, C.CodigoC, "
                           "C.concepto, C.fecha ORDER BY C.fecha, C.concepto"),
        {numero, fecha});
    // Any Especie besides the two tested, null included, goes to 111005001.
    c.Ejecutar(cabeza +
                   QStringLiteral("SELECT 0, ?, 'Diario', C.fecha, "
                                  "CASE WHEN C.Especie = 'Efectivo' THEN '110505001' "
                                  "WHEN C.Especie = 'Crédito' THEN '220101001' ELSE '111005001' END, "
                                  "'Compras y Gastos ' || COALESCE(C.Especie, ''), T.IdDocumento, 0, "
                                  "SUM(C.Valor), C.Detalle ") +
                   union_ +
                   QStringLiteral("GROUP BY T.IdDocumento, C.Detalle, C.Especie, C.concepto, C.fecha "
                                  "ORDER BY C.fecha, C.concepto"),
               {numero, fecha});
}

void DAO_CierreCaja::RegistrarRemisionesCompras()
{
    clsConnAdmin& c = Conexion();
    Recordset rs = c.Consultar(
        QStringLiteral("SELECT CodigoAB, NombreProducto, Cantidad, IdFactura, \"Imp\", Medida FROM COMANCYG "
                       "WHERE Concepto = 'Compras y Gastos' ORDER BY IdComanda"));
    QList<TipoLineaDocumento> lineas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nombre = rs.Value(QStringLiteral("NombreProducto")).toString();
        const QVariant codigo = rs.Value(QStringLiteral("CodigoAB"));
        const bool numero = vb::IsNumeric(codigo);
        const double entero = numero ? vb::CDbl(codigo) : 0;
        // The code is converted only once it is known to be numeric. A fraction (12.5) or a size
        // beyond 2,147,483,647 is then refused, so the cast to qint32 below loses nothing.
        if (!numero || entero != std::trunc(entero) || std::abs(entero) > std::numeric_limits<qint32>::max())
            throw vb::Error(13,
                            QStringLiteral("La compra de ") + nombre + QStringLiteral(" tiene el código \"") +
                                codigo.toString() +
                                QStringLiteral("\", que no es un número: no se registró ninguna remisión."));
        const QString factura = rs.Value(QStringLiteral("IdFactura")).toString();
        TipoLineaDocumento l;
        l.Codigo = static_cast<qint32>(entero);
        l.Nombre = nombre;
        l.Concepto = QStringLiteral("Remision");
        l.Cantidad = rs.Value(QStringLiteral("Cantidad")).toDouble();
        l.Control = factura;
        l.Costo = rs.Value(QStringLiteral("Imp")).toDouble();
        l.Unidad = rs.Value(QStringLiteral("Medida")).toString();
        l.IdTercero = gNumeroIdentificacion;
        l.NumeroRR = factura;
        l.SyA = gCodigoServidor;
        l.Confirmado = true;
        lineas << l;
    }
    if (lineas.isEmpty()) return;
    DAO_MovInv movinv;
    // One transaction around all the lines, so an error thrown by one also undoes those before it.
    EnTransaccion(c, [&] {
        for (const TipoLineaDocumento& l : lineas)
            movinv.RegistrarMovimientoDocumento(l, gIdCliente + gCodigoServidor, 0, QString());
    });
}

ResumenImpuestos DAO_CierreCaja::ResumenImpuestosVentas()
{
    ResumenImpuestos r;
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT Impx, CASE WHEN typeof(BImp) IN ('integer', 'real') THEN BImp ELSE 0 END AS Base, "
        "CASE WHEN typeof(ImpVr) IN ('integer', 'real') THEN ImpVr ELSE 0 END AS Valor "
        "FROM COMANDAS WHERE Concepto = 'Ventas' AND length(trim(Impx)) > 2 ORDER BY Impx, IdComanda"));
    constexpr int kTotal = 8;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nombre = rs.Value(QStringLiteral("Impx")).toString();
        const double base = rs.Value(QStringLiteral("Base")).toDouble();
        const double valor = rs.Value(QStringLiteral("Valor")).toDouble();
        // Sums are made whole after every line, not once at the end: bases of 10.4 and 10.4 give
        // 10 and then 20, not 21.
        r.BasesImpuesto[kTotal] = vb::CLng(r.BasesImpuesto[kTotal] + base);
        r.ValoresImpuesto[kTotal] = vb::CLng(r.ValoresImpuesto[kTotal] + valor);
        // Opening a slot when the name changes relies on the query's sort by Impx; unsorted rows
        // would give one tax several slots. Testing for -1 first avoids reading a slot before the
        // first exists.
        if (r.NumeroImpuestos < 0 || r.NombresImpuesto[r.NumeroImpuestos] != nombre) {
            if (r.NumeroImpuestos >= kTotal - 1) continue;  // no slot left: counted in the total only
            ++r.NumeroImpuestos;
            r.NombresImpuesto[r.NumeroImpuestos] = nombre;
        }
        r.BasesImpuesto[r.NumeroImpuestos] = vb::CLng(r.BasesImpuesto[r.NumeroImpuestos] + base);
        r.ValoresImpuesto[r.NumeroImpuestos] = vb::CLng(r.ValoresImpuesto[r.NumeroImpuestos] + valor);
    }
    return r;
}
