/*
 * Keeps COMANCYG, the working day's rows of purchases, expenses, cash transfers and sales
 * discounts, and reads CONGEN and CXPG instead when a list is asked for another date. Single rows
 * and invoices are added or deleted in one transaction with their outbox entry, while the two
 * methods that clear the table queue nothing. Sums go through a few shared helpers that turn an
 * empty result into 0 and append the optional time filter. Failures are handled in three ways:
 * totals by payment kind log them, single amounts show a message and return 0, and most lists and
 * writes let the exception reach the caller.
 */
#include "DAO_ComanCyG.h"

#include "foundation/FechaTrabajo.h"
#include "foundation/MinutoJornadaSql.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "DAO_CxPg.h"
#include "FilasLibro.h"
#include "data/session/Sesion.h"

#include <QTime>

namespace {

// A SUM over no rows comes back NULL, which is not numeric, so it counts as 0 here, as does any
// text that is no number.
double Numero(const QVariant& v)
{
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0;
}

// The first row's amount of the invoice's sales row of that name (a settled bill's
// discount or withholding); 0 when none. Purchase rows that share the number and the
// name in capitals are not the invoice's.
double ValorFactura(const QString& nombre, qint32 idFactura)
{
    // The invoice number is bound as text because IdFactura is compared as text throughout. ABS
    // gives the size of the deduction whichever sign the row carries, and only the row with the
    // lowest IdComanda is used.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT ABS(Valor) FROM COMANCYG WHERE NombreProducto = ? AND IdFactura = ? "
                       "AND Concepto = 'Descuentos en Ventas' ORDER BY IdComanda"),
        {nombre, QString::number(idFactura)});
    return rs.Eof() ? 0 : Numero(rs.Fields(0).Value());
}

// Sums of Valor per payment kind over the rows the condition selects.
TotalesEspecie PorEspecie(const QString& condicion, const QVariantList& valores)
{
    // The condition becomes part of the statement, so it must be text written in code, with a ?
    // for each entry of valores in the same order. Each CASE has no ELSE: rows of another kind
    // give NULL, which SUM skips, and a kind without rows ends as 0 through Numero. Signs are
    // kept, so 100 and -30 in cash give 70.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT SUM(CASE WHEN Especie = 'Efectivo' THEN Valor END), "
                       "SUM(CASE WHEN Especie = 'Tarjeta' THEN Valor END), "
                       "SUM(CASE WHEN Especie = 'Crédito' THEN Valor END) FROM COMANCYG WHERE ") + condicion,
        valores);
    TotalesEspecie t;
    if (!rs.Eof()) {
        t.Efectivo = Numero(rs.Fields(0).Value());
        t.Tarjeta = Numero(rs.Fields(1).Value());
        t.Credito = Numero(rs.Fields(2).Value());
    }
    return t;
}

// The totals by means of payment never fail: the cash balance and the close printouts
// rely on them. A failure is logged and its totals stay 0.
template <typename F>
TotalesEspecie SinFallar(const char* nombre, F calcular)
{
    // The calculation runs inside the try, so the query must be made within the passed function;
    // anything computed before the call is not covered.
    try {
        return calcular();
    } catch (const std::exception& e) {
        qWarning("%s: %s", nombre, e.what());
        return {};
    }
}

// Sum of one column over the rows the condition selects, with the time filter.
double Suma(const QString& expresion, const QString& condicion, const QString& hora)
{
    QVariantList valores;
    // The filter is built in a statement of its own because it also fills valores; built within
    // the call to Consultar, the order of evaluating the arguments would not be fixed. It is
    // appended after the condition, so the condition may hold no ? of its own.
    const QString filtro = MinutoJornadaSql::Filtro(hora, QStringLiteral("Hora"), valores);
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT SUM(") + expresion +
                                            QStringLiteral(") FROM COMANCYG WHERE ") + condicion + filtro,
                                        valores);
    return rs.Eof() ? 0 : Numero(rs.Fields(0).Value());
}

double SumaMostrando(const QString& expresion, const QString& condicion, const QString& hora, const QString& titulo)
{
    // After a failure the user sees the message and the caller gets 0, which it cannot tell from a
    // day without rows.
    try {
        return Suma(expresion, condicion, hora);
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, titulo);
        return 0;
    }
}

// Callers extend this condition with further " AND ..." pieces and the time filter follows, so an
// OR added to it would need parentheses.
const QString kCyG = QStringLiteral("Concepto = 'Compras y Gastos'");

}  // namespace

// Constructor and destructor are defined here, where DAO_CxPg.h is included, because the owning
// pointer needs the complete type to delete its object.
DAO_ComanCyG::DAO_ComanCyG() = default;
DAO_ComanCyG::~DAO_ComanCyG() = default;

DAO_CxPg& DAO_ComanCyG::cxpg()
{
    // Created on first use and then kept for the life of this object, so an instance that
    // registers no numbered credit purchase does not build one. The reference returned stays owned
    // by this object.
    if (!m_cxpg)
        m_cxpg = std::make_unique<DAO_CxPg>();
    return *m_cxpg;
}

double DAO_ComanCyG::totalCyG(const QString& hora)
{
    // Counts the size of each row, whatever its payment kind or Estado: rows of 100 and -30 give
    // 130. Credit purchases are therefore included, unlike in the cash and card totals.
    return SumaMostrando(QStringLiteral("ABS(Valor)"), kCyG, hora, QStringLiteral("Error Total Compras y Gastos"));
}

double DAO_ComanCyG::totalEfectivo(const QString& hora)
{
    // Sums the signed Valor, not its size as the card total does: cash rows of 100 and -30 give
    // 70.
    return SumaMostrando(QStringLiteral("Valor"),
                         kCyG + QStringLiteral(" AND Especie = 'Efectivo' AND Estado = 'Cancelado'"), hora,
                         QStringLiteral("Error Compras y Gastos Efectivo "));
}

double DAO_ComanCyG::totalTarjeta(const QString& hora)
{
    // Takes the size of each settled card row, so a negative row adds to the total instead of
    // lowering it.
    return SumaMostrando(QStringLiteral("ABS(Valor)"),
                         kCyG + QStringLiteral(" AND Especie = 'Tarjeta' AND Estado = 'Cancelado'"), hora,
                         QStringLiteral("Error Compras y Gastos Tarjeta"));
}

double DAO_ComanCyG::cantidadCompra(const QString& nombre)
{
    try {
        // There is no condition on Concepto, Estado or time: each row with this name adds its
        // signed Cantidad. RegistrarCompraGasto stores names in capitals, so that is the form its
        // rows are found under.
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT SUM(Cantidad) FROM COMANCYG WHERE NombreProducto = ?"),
                                            {nombre});
        return rs.Eof() ? 0 : Numero(rs.Fields(0).Value());
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                             QStringLiteral("Error cantidad compra Compras y Gastos"));
        return 0;
    }
}

QList<TipoLineaCompra> DAO_ComanCyG::getListaComprasGastos(const QString& hora)
{
    QVariantList valores;
    const QString filtro = MinutoJornadaSql::Filtro(hora, QStringLiteral("Hora"), valores);
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT CodigoAB, NombreProducto, ABS(Cantidad), Valor FROM COMANCYG "
                       "WHERE Estado = 'Cancelado' AND Concepto = 'Compras y Gastos'") +
            filtro + QStringLiteral(" ORDER BY NombreProducto DESC, IdComanda"),
        valores);
    // The list starts with an empty record, so the real lines begin at index 1: two rows give a
    // list of three.
    QList<TipoLineaCompra> lista{TipoLineaCompra()};
    if (rs.Eof()) {
        // With no rows the placeholder is the only element, and its CodigoAB "0" marks the empty
        // result. Callers can thus read element 0 in either case.
        lista[0].CodigoAB = QStringLiteral("0");
        return lista;
    }
    // Quantities arrive as absolute values from the statement but Total keeps the sign of Valor.
    // Lines of the same product stay in order of entry through IdComanda.
    while (!rs.Eof()) {
        TipoLineaCompra l;
        l.CodigoAB = rs.Fields(0).IsNull() ? QString() : rs.Fields(0).Value().toString();
        l.NombreProducto = rs.Fields(1).Value().toString();
        l.Cantidad = vb::CDbl(rs.Fields(2).Value());
        l.Total = vb::CDbl(rs.Fields(3).Value());
        lista << l;
        rs.MoveNext();
    }
    return lista;
}

TotalesEspecie DAO_ComanCyG::getDescuentosEspecie()
{
    return SinFallar("getDescuentosEspecie", [] {
        // Rows with invoice number '0' belong to no invoice and are left out.
        TotalesEspecie t = PorEspecie(QStringLiteral("NombreProducto = 'Descuentos en Ventas' AND IdFactura <> '0'"), {});
        // Cleared after the sum, so only cash and card discounts are reported even when credit
        // rows exist.
        t.Credito = 0;
        return t;
    });
}

QString DAO_ComanCyG::IdfacturaLocal()
{
    // The working date as eight digits, year first, so every call within one working day gives the
    // same number and the text order is the date order.
    return Utilidades::FechaTrabajoValor().toString(QStringLiteral("yyyyMMdd"));
}

// The tax rows of the settings ("Impuesto..."), one per name: a line is matched with its
// tax once, never with other settings rows that happen to share the text.
Recordset DAO_ComanCyG::ConsultarFacturaRegistradaRs(const QString& idFactura, qint32 proveedor)
{
    // "Imp" is the amount with tax and ImpVr the tax in it: with 119, 19 and a Cantidad of 2, the
    // base is 100 and the unit cost 50. A Vr of '19' is shown as a percentage of 0.19 with flag 1;
    // a Vr of '0' shows the tax amount itself with flag 0. The inner join drops lines whose ImpX
    // has no tax row. Dividing by Cantidad relies on RegistrarCompraGasto refusing a quantity of
    // 0.
    return Conexion().Consultar(
        QStringLiteral("SELECT C.NombreProducto, C.MedidaRegistro, C.CantidadRegistro, C.ImpX, "
                       "CASE WHEN X.Vr = '0' THEN format(C.ImpVr, 'Currency') ELSE format(clng(X.Vr) / 100.0, 'Percent') END, "
                       "format(ABS(C.\"Imp\" - C.ImpVr), 'Currency'), format(ABS(C.\"Imp\"), 'Currency'), "
                       "CASE WHEN X.Vr = '0' THEN 0 ELSE 1 END, "
                       "format(ABS(C.\"Imp\" - C.ImpVr) / C.Cantidad, 'Currency'), C.CodigoAB, C.CodigoC, C.Especie "
                       "FROM COMANCYG AS C INNER JOIN (SELECT Descripcion, MIN(Vr) AS Vr FROM XX0100 WHERE Nombre LIKE 'Impuesto%' GROUP BY Descripcion) AS X ON X.Descripcion = C.ImpX "
                       "WHERE C.IdFactura = ? AND C.Tercero = ? ORDER BY C.IdComanda"),
        {idFactura, QString::number(proveedor)});
}

QList<TipoLineaCompra> DAO_ComanCyG::getDetalleFacturaProveedor(const QString& idFactura, qint32 tercero)
{
    // Under the common regime the tax settings are joined, so a line without a matching tax row is
    // left out. Otherwise there is no join: all product lines appear, with tax "0" and flag 0.
    // Both statements return the same thirteen columns in the same order, because the loop below
    // reads them by position; a column added to one must be added to the other.
    const bool comun = gRegimen.toUpper() == QLatin1String("COMUN");
    const QVariantList valores{idFactura, QString::number(tercero)};
    // Amounts are read as numbers; only the tax as shown is a text.
    const QString sql = comun
        ? QStringLiteral("SELECT C.NombreProducto, C.MedidaRegistro, C.CantidadRegistro, C.ImpX, "
                         "CASE WHEN X.Vr = '0' THEN format(C.ImpVr, 'Currency') ELSE format(clng(X.Vr) / 100.0, 'Percent') END, "
                         "ABS(C.\"Imp\" - C.ImpVr), ABS(C.\"Imp\"), CASE WHEN X.Vr = '0' THEN 0 ELSE 1 END, "
                         "ABS(C.\"Imp\" - C.ImpVr) / C.Cantidad, C.CodigoAB, C.CodigoC, C.Especie, C.IdFactura "
                         "FROM COMANCYG AS C INNER JOIN (SELECT Descripcion, MIN(Vr) AS Vr FROM XX0100 WHERE Nombre LIKE 'Impuesto%' GROUP BY Descripcion) AS X ON X.Descripcion = C.ImpX ")
        : QStringLiteral("SELECT C.NombreProducto, C.MedidaRegistro, C.CantidadRegistro, C.ImpX, '0', "
                         "ABS(C.\"Imp\" - C.ImpVr), ABS(C.\"Imp\"), 0, "
                         "ABS(C.\"Imp\" - C.ImpVr) / C.Cantidad, C.CodigoAB, C.CodigoC, C.Especie, C.IdFactura "
                         "FROM COMANCYG AS C ");
    // The withholdings are excluded by name here and appended at the end, so they do not mix with
    // the product lines.
    Recordset rs = Conexion().Consultar(
        sql + QStringLiteral("WHERE C.NombreProducto <> 'RETENCION FUENTE' AND C.NombreProducto <> 'RETENCION ICA' "
                             "AND C.IdFactura = ? AND C.Tercero = ? ORDER BY C.ImpX, C.NombreProducto"),
        valores);
    QList<TipoLineaCompra> lista;
    // A NULL column is read as an empty text; the unit below relies on that to fall back to
    // "Unidad".
    auto texto = [&](int i) { return rs.Fields(i).IsNull() ? QString() : rs.Fields(i).Value().toString(); };
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoLineaCompra l;
        l.NombreProducto = texto(0);
        l.Medida = texto(1).isEmpty() ? QStringLiteral("Unidad") : texto(1);
        l.Cantidad = Numero(rs.Fields(2).Value());
        l.ImpX = texto(3);
        l.NombreImpuesto = texto(4);
        l.Base = Numero(rs.Fields(5).Value());
        l.Total = Numero(rs.Fields(6).Value());
        l.ImpuestoTasa = Numero(rs.Fields(7).Value()) != 0;
        l.Costo = Numero(rs.Fields(8).Value());
        l.CodigoAB = texto(9);
        l.CodigoC = texto(10);
        l.Especie = texto(11);
        l.IdFactura = texto(12);
        lista << l;
    }
    // Keeps the result from being empty: without product lines an empty record stands first, and
    // any withholdings come after it.
    if (lista.isEmpty())
        lista << TipoLineaCompra();
    // Adds at most one line for each withholding, the one entered first, with only its name and
    // its size filled in. A bill with two products and a source withholding of -25 gives three
    // elements, the last with Total 25.
    for (const QString& retencion : {QStringLiteral("RETENCION FUENTE"), QStringLiteral("RETENCION ICA")}) {
        Recordset r = Conexion().Consultar(
            QStringLiteral("SELECT NombreProducto, Valor FROM COMANCYG WHERE NombreProducto = ? AND IdFactura = ? "
                           "AND Tercero = ? ORDER BY IdComanda LIMIT 1"),
            {retencion, idFactura, QString::number(tercero)});
        if (!r.Eof()) {
            TipoLineaCompra l;
            l.NombreProducto = r.Fields(0).Value().toString();
            l.Total = std::abs(Numero(r.Fields(1).Value()));
            lista << l;
        }
    }
    return lista;
}

Recordset DAO_ComanCyG::getConsultaCCyGGRs(const QString& fecha)
{
    // One output row per stored row, marked OK = 1. The other parts of the union must keep these
    // twelve columns in this order, since the sort refers to them by position.
    static const QString columnas = QStringLiteral(
        "SELECT Cantidad, NombreProducto, Valor, Hora, Detalle, Especie, IdComanda, Mesero, Fecha, Concepto, IdFactura, "
        "1 AS OK FROM %1 ");
    // Heading rows, marked OK = 0, that total the purchases sharing detail, invoice, payment kind
    // and date. COALESCE is needed because joining a NULL invoice number would make the whole text
    // NULL. %2 takes an extra condition and must end in a space, as GROUP BY follows directly.
    static const QString resumen = QStringLiteral(
        "SELECT 1, Detalle, SUM(Valor), '', 'Factura N° ' || COALESCE(IdFactura, ''), Especie, NULL, '', Fecha, "
        "'Compras y Gastos', IdFactura, 0 AS OK FROM %1 WHERE Concepto = 'Compras y Gastos' %2"
        "GROUP BY Detalle, IdFactura, Especie, Fecha ");
    // The working day is recognised by comparing texts, so fecha must have the same format as
    // gFechaTrabajoTexto. Sorting by columns 11 and 12 puts each invoice's heading before its
    // lines: lines of 100 and 50 with the same detail, payment kind and date follow a heading of
    // 150.
    if (fecha == gFechaTrabajoTexto)
        return Conexion().Consultar(columnas.arg(QStringLiteral("COMANCYG")) + QStringLiteral("UNION ALL ") +
                                    resumen.arg(QStringLiteral("COMANCYG"), QString()) +
                                    QStringLiteral("ORDER BY 11, 12"));
    // The text is turned into a QDate so that the date columns are compared with a date and not
    // with the text shown.
    const QDate d = Utilidades::FechaValor(fecha);
    const QString dia = QStringLiteral("WHERE Fecha = ? AND Concepto = '%1' ");
    // The date is bound five times, once for each part: transfers, discounts, CXPG payments,
    // purchases and the headings. CXPG has other column names, so Nombre stands in for Detalle,
    // Supervisor for Mesero and FechaPago for Fecha. Adding a part with a date means adding a
    // value.
    return Conexion().Consultar(
        columnas.arg(QStringLiteral("CONGEN")) + dia.arg(QStringLiteral("Traslado Efectivo")) + QStringLiteral("UNION ALL ") +
            columnas.arg(QStringLiteral("CONGEN")) + dia.arg(QStringLiteral("Descuentos en Ventas")) +
            QStringLiteral("UNION ALL SELECT Cantidad, NombreProducto, Valor, Hora, Nombre, Especie, IdComanda, Supervisor, "
                           "FechaPago, Concepto, IdFactura, 1 FROM CXPG WHERE FechaPago = ? UNION ALL ") +
            columnas.arg(QStringLiteral("CONGEN")) + dia.arg(QStringLiteral("Compras y Gastos")) + QStringLiteral("UNION ALL ") +
            resumen.arg(QStringLiteral("CONGEN"), QStringLiteral("AND Fecha = ? ")) + QStringLiteral("ORDER BY 11, 12"),
        {d, d, d, d, d});
}

qint16 DAO_ComanCyG::RegistrarCompraGasto(const TipoTercero& tercero, const QString& CodigoAB,
                                          const QString& NombreProducto, double base, double& valor, double cantidad,
                                          const QString& especie, QString& detalle, const QString& idFactura,
                                          const QString& ImpX, const QString& medida, const QString& CodigoC)
{
    // Result 1: nothing is stored for a quantity of 0, by which the invoice queries would later
    // divide. The caller's valor and detalle are still untouched.
    if (cantidad == 0)
        return 1;
    // Result 2: this supplier already has a credit invoice with that number. Number "0" stands for
    // no invoice and may repeat, and purchases in cash or by card are not checked.
    if (idFactura != QLatin1String("0") && especie == QStringLiteral("Crédito") &&
        cxpg().ExisteFacturaProveedor(idFactura, tercero.idTercero))
        return 2;
    if (detalle.isEmpty())
        detalle = QStringLiteral("Sin Detalle");
    const bool entregar = NombreProducto == QLatin1String("ENTREGAR EFECTIVO");
    const bool traslado = entregar || NombreProducto == QLatin1String("RECIBIR EFECTIVO");
    // The sign is turned in the caller's own variable, so valor must come in positive and must not
    // be passed again as it was left. The name is compared exactly as given, before it is put in
    // capitals for storing.
    if (entregar)
        valor = -valor;
    // The row and its outbox entry are stored together or not at all. No exception is caught here,
    // so result 0 is reached only after the transaction has ended normally.
    EnTransaccion(Conexion(), [&] {
        // Valor is the amount less the fraction in tercero.Sangre, while Imp keeps the full amount
        // and ImpVr the tax. With valor 119, base 100 and a fraction of 0.025, the row gets Valor
        // 116.025, Imp 119 and ImpVr 19. Cash handed over has Imp and ImpVr 0, and both transfer
        // names force the kind to cash and the concept to 'Traslado Efectivo'.
        const qint64 id = FilasLibro::Insertar(
            QStringLiteral("COMANCYG"),
            FilasLibro::Columnas{
                {QStringLiteral("Valor"), valor * (1 - tercero.Sangre)},
                {QStringLiteral("IdMesa"), QStringLiteral("87")},
                {QStringLiteral("NombreProducto"), NombreProducto.toUpper()},
                {QStringLiteral("Cantidad"), cantidad},
                {QStringLiteral("Medida"), medida},
                {QStringLiteral("Fecha"), FechaTrabajo::Leer()},
                {QStringLiteral("Hora"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))},
                {QStringLiteral("idproducto"), 0},
                {QStringLiteral("Especie"), traslado ? QStringLiteral("Efectivo") : especie},
                {QStringLiteral("IdFactura"), idFactura},
                {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                {QStringLiteral("Mesero"), gUsuario.Nombre()},
                {QStringLiteral("Imp"), entregar ? 0.0 : valor},
                {QStringLiteral("CodigoC"), CodigoC},
                {QStringLiteral("CodigoAB"), CodigoAB},
                {QStringLiteral("ImpX"), ImpX},
                {QStringLiteral("Tercero"), QString::number(tercero.idTercero)},
                {QStringLiteral("ImpVr"), entregar ? 0.0 : valor - base},
                {QStringLiteral("CantidadRegistro"), cantidad},
                {QStringLiteral("MedidaRegistro"), medida},
                {QStringLiteral("Detalle"), detalle},
                {QStringLiteral("Concepto"), traslado ? QStringLiteral("Traslado Efectivo") : QStringLiteral("Compras y Gastos")},
                {QStringLiteral("ok"), 0},
            });
        DAO_Comunicaciones com;
        // Queued by the id that the insert returned, so it has to come after it and inside the
        // same transaction.
        FilasLibro::Encolar(com, QStringLiteral("COMANCYG"), id, DAO_Comunicaciones::TablaComanCyG, QStringLiteral("A"));
    });
    return 0;
}

namespace {

// The transfer and the returned goods: one cash row of the till, queued.
bool RegistrarEfectivo(const QString& nombre, double valor, const QString& detalle, const QString& idFactura,
                       const QString& cuenta)
{
    // Stores valor with the sign it is given, so the callers must set it first. The concept
    // 'Traslado Efectivo' brings the row into totalTraslados, for returned goods as well as
    // transfers. A vb::Error is shown and becomes false; other exceptions pass through.
    try {
        EnTransaccion(Conexion(), [&] {
            const qint64 id = FilasLibro::Insertar(
                QStringLiteral("COMANCYG"),
                FilasLibro::Columnas{
                    {QStringLiteral("IdMesa"), QStringLiteral("87")},
                    {QStringLiteral("NombreProducto"), nombre},
                    {QStringLiteral("Cantidad"), 1},
                    {QStringLiteral("Valor"), valor},
                    {QStringLiteral("Fecha"), FechaTrabajo::Leer()},
                    {QStringLiteral("Hora"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))},
                    {QStringLiteral("Mesero"), gUsuario.Nombre()},
                    {QStringLiteral("Especie"), QStringLiteral("Efectivo")},
                    {QStringLiteral("Estado"), QStringLiteral("Cancelado")},
                    {QStringLiteral("IdFactura"), idFactura},
                    {QStringLiteral("Concepto"), QStringLiteral("Traslado Efectivo")},
                    {QStringLiteral("ok"), 0},
                    {QStringLiteral("idproducto"), 0},
                    {QStringLiteral("Detalle"), detalle},
                    {QStringLiteral("Imp"), 0},
                    {QStringLiteral("Codigo"), 0},
                    {QStringLiteral("ImpX"), QStringLiteral("0")},
                    {QStringLiteral("ImpVr"), 0},
                    {QStringLiteral("CantidadRegistro"), 1},
                    {QStringLiteral("CodigoC"), cuenta},
                    {QStringLiteral("CodigoAB"), QStringLiteral("0")},
                    {QStringLiteral("Tercero"), QStringLiteral("0")},
                });
            DAO_Comunicaciones com;
            FilasLibro::Encolar(com, QStringLiteral("COMANCYG"), id, DAO_Comunicaciones::TablaComanCyG,
                                QStringLiteral("A"));
        });
        return true;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Error %1 (%2) in procedure RegistrarTraslado of "
                                                            "Módulo de clase DAO_ComanCyG")
                                                 .arg(e.Number())
                                                 .arg(e.Description()));
        return false;
    }
}

}  // namespace

bool DAO_ComanCyG::RegistrarTraslado(const QString& nombre, double& valor, QString& detalle)
{
    // The sign follows the name whatever sign comes in: 500 or -500 becomes -500 for "ENTREGAR
    // EFECTIVO" and 500 for any other name. The caller sees the changed value even if storing
    // fails.
    valor = nombre == QLatin1String("ENTREGAR EFECTIVO") ? -std::abs(valor) : std::abs(valor);
    // The text is stored as typed (it is bound); the caller's variable keeps the escaped
    // form the callers have always received.
    const QString tal = detalle;
    detalle.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The limit of 50 is applied to the text as typed; on the escaped form the doubled quotes
    // would use up part of it.
    return RegistrarEfectivo(nombre, valor, Utilidades::Recortar(tal, 50), QStringLiteral("0"), QStringLiteral("132505001"));
}

bool DAO_ComanCyG::RegistrarDevolucionMercancia(double& valor, QString& detalle, const QString& idFactura)
{
    // Returned goods bring cash in, so the amount is made positive. Unlike a transfer, the row
    // keeps its invoice number and its detail is not shortened.
    valor = std::abs(valor);
    const QString tal = detalle;
    detalle.replace(QLatin1Char('\''), QStringLiteral("''"));
    return RegistrarEfectivo(QStringLiteral("Devolucion Mercancia"), valor, tal, idFactura, QStringLiteral("143010001"));
}

void DAO_ComanCyG::EliminarDescuentoFactura(qint32 idFactura)
{
    EnTransaccion(Conexion(), [&] {
        // Only the first discount row of the invoice is deleted, so any further one stays. It is
        // looked up inside the transaction that deletes it, and when there is none nothing is
        // written or queued.
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT IdComanda FROM COMANCYG WHERE NombreProducto = 'Descuentos en Ventas' AND IdFactura = ? "
                           "ORDER BY IdComanda LIMIT 1"),
            {QString::number(idFactura)});
        if (rs.Eof())
            return;
        DAO_Comunicaciones com;
        FilasLibro::EliminarEncolando(com, QStringLiteral("COMANCYG"), DAO_Comunicaciones::TablaComanCyG,
                                      QStringLiteral("IdComanda = ?"), {rs.Fields(0).Value()});
    });
}

void DAO_ComanCyG::EliminarFacturaProveedor(const QString& idFactura, qint32 tercero)
{
    EnTransaccion(Conexion(), [&] {
        DAO_Comunicaciones com;
        // Both conditions are needed, as two suppliers can use the same invoice number. All rows
        // of the pair go, the withholdings included; with number "0" that would be every row of
        // this supplier stored without an invoice.
        FilasLibro::EliminarEncolando(com, QStringLiteral("COMANCYG"), DAO_Comunicaciones::TablaComanCyG,
                                      QStringLiteral("IdFactura = ? AND Tercero = ?"),
                                      {idFactura, QString::number(tercero)});
    });
}

void DAO_ComanCyG::limpiarTabla()
{
    // Keeps the row with the lowest IdComanda, whatever it holds. On an empty table MIN is NULL,
    // the comparison matches nothing and nothing is deleted.
    Conexion().Ejecutar(QStringLiteral("DELETE FROM COMANCYG WHERE IdComanda <> (SELECT MIN(IdComanda) FROM COMANCYG)"));
}

void DAO_ComanCyG::InicializarTabla()
{
    // Keeps rows by name instead of by position, so every 'Registro de Control' row survives
    // wherever it stands in the table.
    Conexion().Ejecutar(QStringLiteral("DELETE FROM COMANCYG WHERE NombreProducto <> 'Registro de Control'"));
}

bool DAO_ComanCyG::EliminarConcepto(qint32 idComanda)
{
    // Set only as the last step of the transaction, so it stays false when the row does not exist;
    // the return inside the lambda leaves just the lambda.
    bool borrado = false;
    EnTransaccion(Conexion(), [&] {
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM COMANCYG WHERE IdComanda = ?"), {idComanda});
        if (rs.Eof())
            return;
        DAO_Comunicaciones com;
        // The deletion is queued from the row just read, so this must come before the DELETE.
        com.setComunicacion(rs, DAO_Comunicaciones::TablaComanCyG, QStringLiteral("E"), DAO_Comunicaciones::kServidor);
        // Leaves a trace of the deleted row: Mesero keeps who entered it and Responsable who
        // removed it. Here IdFactura holds the deleted row's IdComanda, not its invoice number,
        // and Estado repeats its Concepto.
        FilasLibro::Insertar(QStringLiteral("CORRECCIONES"),
                             FilasLibro::Columnas{
                                 {QStringLiteral("IdMesa"), QStringLiteral("87")},
                                 {QStringLiteral("NombreProducto"), rs.Value(QStringLiteral("NombreProducto"))},
                                 {QStringLiteral("Cantidad"), rs.Value(QStringLiteral("Cantidad"))},
                                 {QStringLiteral("Valor"), rs.Value(QStringLiteral("Valor"))},
                                 {QStringLiteral("Fecha"), FechaTrabajo::Leer()},
                                 {QStringLiteral("Hora"), rs.Value(QStringLiteral("Hora"))},
                                 {QStringLiteral("Estado"), rs.Value(QStringLiteral("Concepto")).toString()},
                                 {QStringLiteral("Mesero"), rs.Value(QStringLiteral("Mesero"))},
                                 {QStringLiteral("Responsable"), gUsuario.Nombre()},
                                 {QStringLiteral("Concepto"), rs.Value(QStringLiteral("Concepto"))},
                                 {QStringLiteral("IdProducto"), 12},
                                 {QStringLiteral("IdFactura"), idComanda},
                                 {QStringLiteral("HoraCorrec"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))},
                                 {QStringLiteral("Especie"), rs.Value(QStringLiteral("Especie")).toString()},
                             });
        Conexion().Ejecutar(QStringLiteral("DELETE FROM COMANCYG WHERE IdComanda = ?"), {idComanda});
        borrado = true;
    });
    return borrado;
}

double DAO_ComanCyG::getDescuentoFactura(qint32 idFactura)
{
    try {
        // Returns the discount as a positive amount; 0 means either no discount row or a failure
        // already shown to the user.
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
        // The name is in mixed case on purpose: purchase withholdings are stored in capitals, and
        // this one belongs to a sales invoice.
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
    return SinFallar("getComprasGastosEspecie", [] {
        // Discount rows are excluded by name and credit is kept, unlike in the other two totals by
        // kind. Amounts are summed with their sign and without regard to Estado.
        return PorEspecie(
            QStringLiteral("Concepto = 'Compras y Gastos' AND NombreProducto <> 'Descuentos en Ventas'"), {});
    });
}

TotalesEspecie DAO_ComanCyG::getPagoProveedoresEspecie(const QString& hora)
{
    return SinFallar("getPagoProveedoresEspecie", [&] {
        QVariantList valores;
        // Must run before PorEspecie is called, because it fills the values that its text refers
        // to.
        const QString filtro = MinutoJornadaSql::Filtro(hora, QStringLiteral("Hora"), valores);
        TotalesEspecie t = PorEspecie(QStringLiteral("Concepto = 'Pago Proveedores'") + filtro, valores);
        // Payments to suppliers count only as cash or card, so a credit sum is dropped.
        t.Credito = 0;
        return t;
    });
}

double DAO_ComanCyG::totalTraslados(const QString& hora)
{
    try {
        QVariantList valores;
        const QString filtro = MinutoJornadaSql::Filtro(hora, QStringLiteral("Hora"), valores);
        // Values are fetched one by one, not summed in SQL, so that each step can be rounded.
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT Valor FROM COMANCYG WHERE Concepto = 'Traslado Efectivo'") + filtro +
                QStringLiteral(" ORDER BY IdComanda"),
            valores);
        // Currency arithmetic: each value and the running total kept to four decimals.
        double total = 0;
        while (!rs.Eof()) {
            // Rounding at each step stops binary fractions from piling up: 0.1 and 0.2 give 0.3,
            // not 0.30000000000000004. Signs are kept, so 500 received and 200 handed over give
            // 300.
            total = vb::Round(total + vb::Round(Numero(rs.Fields(0).Value()), 4), 4);
            rs.MoveNext();
        }
        return total;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, QStringLiteral("Error Total Traslados"));
        return 0;
    }
}
