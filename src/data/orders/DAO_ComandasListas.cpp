// Order store: the lists the order screen, the pending-lines screen and the cash
// register read of the open day (open tables, counter sales and deliveries, pending
// lines, sales per product and per payment means, taxes, sales classes, cash in the
// till).

#include "DAO_Comandas.h"

#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/VariablesFunciones.h"
#include "platform/ado/LecturaFilas.h"
#include "ServiciosCaja.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

namespace {

// Text ids become 0 here, so they fall outside the number ranges that the counter (1001 to 1999)
// and delivery (2001 to 2999) lists select. The expression is put into those queries through
// arg(), wherever %1 stands.
const QString kIdNumerico = QStringLiteral("CDBL(CASE WHEN ISNUMERIC(IdMesa) THEN IdMesa ELSE '0' END)");

// Lists and classes counted in 16 bits: past 32767 elements raise an overflow.
template <typename L>
const L& Hasta32767(const L& lista)
{
    if (lista.size() > 32767)
        throw vb::Error(6, vb::ErrorDescription(6));
    return lista;
}

}  // namespace

// Groups the pending sales lines into one row per table id. With espera set, only ids that begin
// with the waiting-list prefix remain; without it no id is filtered out, so counter sales,
// deliveries and waiting-list entries come back next to the dining tables.
QList<clsMesa> DAO_Comandas::getMesasPendientes(bool espera)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdMesa, MAX(Mesero) AS MESERO, "
                       "SUM(CASE WHEN ISNUMERIC(Ok) THEN CDBL(Ok) ELSE 0 END) AS IMPRESA FROM COMANDAS "
                       "WHERE Estado = 'Pendiente' AND Concepto = 'Ventas'") +
        (espera ? QStringLiteral(" AND IdMesa LIKE 'Espera%'") : QString()) + QStringLiteral(" GROUP BY IdMesa"));
    return LecturaFilas::Todas<clsMesa>(rs, [](const Recordset& r) {
        clsMesa m;
        m.Nombre = RstADO::Texto(r, QStringLiteral("IdMesa"));
        m.Ocupada = true;
        // IMPRESA adds up the numeric Ok values of the table's lines, and text that is no number
        // counts as 0. Lines are posted with Ok '0', so one line with '1' among three gives 1 and
        // marks the whole table as printed.
        m.Impresa = RstADO::Numero(r, QStringLiteral("IMPRESA")) > 0;
        // MAX gives a null only when no line of the table has a waiter value, and "NN" stands in
        // for that case. When several waiters served the table, the name that sorts last is the
        // one shown.
        m.Mesero = r.Fields(QStringLiteral("MESERO")).IsNull() ? QStringLiteral("NN") : RstADO::Texto(r, QStringLiteral("MESERO"));
        return m;
    });
}

// Returns one entry per open counter sale, with the id cut back to its short number: 1005 is given
// as "5". Hora comes from the sale's first line, since the rows of one id arrive in order of
// IdComanda.
QList<TipoComanda> DAO_Comandas::getMostradoresPendientes()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdMesa, Hora FROM COMANDAS WHERE %1 > 1000 AND %1 < 2000 AND Estado = 'Pendiente' "
                       "ORDER BY IdMesa, IdComanda").arg(kIdNumerico));
    QList<TipoComanda> lista;
    QString anterior;
    while (!rs.Eof()) {
        const QString id = RstADO::Texto(rs, QStringLiteral("IdMesa"));
        // A new id is noticed only by comparing it with the previous row, so the query must keep
        // IdMesa as its first sort column; otherwise one sale would be listed several times.
        if (id != anterior) {
            TipoComanda c;
            c.idmesa = QString::number(vb::CLng(id) - 1000);
            c.Hora = RstADO::Texto(rs, QStringLiteral("Hora"));
            lista.append(c);
            anterior = id;
        }
        rs.MoveNext();
    }
    // With no open counter sale the list still holds one element, whose id is "0"; callers have to
    // read that id as "none" and not as a sale.
    if (lista.isEmpty()) {
        TipoComanda c;
        c.idmesa = QStringLiteral("0");
        lista.append(c);
    }
    return lista;
}

// Works out two minute counts per open delivery from the current minute of the working day (b),
// the lowest Tdm of its lines (T) and their lowest IdProducto (E). RegistrarUnProducto stores the
// minute of posting in IdProducto, which is why that column serves as a start time here.
QList<TipoComanda> DAO_Comandas::getDomiciliosPendientes()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT %1 - 2000 AS N, MIN(Tdm) AS T, MIN(IdProducto) AS E FROM COMANDAS "
                       "WHERE %1 > 2000 AND %1 < 3000 AND Estado = 'Pendiente' GROUP BY %1 ORDER BY %1").arg(kIdNumerico));
    const qint32 b = Variables::MinutosJornada();
    QList<TipoComanda> lista;
    while (!rs.Eof()) {
        const qint32 t = RstADO::Entero(rs, QStringLiteral("T"));
        const qint32 e = RstADO::Entero(rs, QStringLiteral("E"));
        TipoComanda c;
        c.idmesa = QString::number(RstADO::Entero(rs, QStringLiteral("N")));
        // A Tdm of 0 or less is passed on unchanged. Above 0 the elapsed minutes are taken, and a
        // difference of 0 is raised to 1 so that it can't be mistaken for a Tdm that was never
        // set.
        const qint32 salida = t > 0 ? (b - t == 0 ? 1 : b - t) : t;
        c.minutosSalida = qint16(salida);
        // This is the time since E less the part already counted in salida. With b = 600, t = 580
        // and e = 550, salida is 20 and this gives 30; with t = 0, salida is 0 and the full 50
        // minutes go here.
        c.minutosProceso = qint16(qAbs((b - e) - salida));
        lista.append(c);
        rs.MoveNext();
    }
    if (lista.isEmpty()) {
        TipoComanda c;
        c.idmesa = QStringLiteral("0");
        lista.append(c);
    }
    return lista;
}

namespace {
// Reads its columns by name, so a query that uses it has to return all of them; getPendientes does
// so with SELECT *.
clsComandas LineaPendiente(const Recordset& rs)
{
    clsComandas c;
    c.id = RstADO::Entero(rs, QStringLiteral("IdComanda"));
    c.NombreProducto = RstADO::Texto(rs, QStringLiteral("NombreProducto"));
    c.idmesa = RstADO::Texto(rs, QStringLiteral("IdMesa"));
    c.valor = RstADO::Numero(rs, QStringLiteral("Valor"));
    c.desp = RstADO::Texto(rs, QStringLiteral("Desp"));
    c.despCoc = RstADO::Texto(rs, QStringLiteral("DespCoc"));
    c.IdProducto = qint16(RstADO::Entero(rs, QStringLiteral("IdProducto")));
    c.nick = RstADO::Texto(rs, QStringLiteral("Nick"));
    c.Hora = RstADO::Texto(rs, QStringLiteral("Hora"));
    c.Mesero = RstADO::Texto(rs, QStringLiteral("Mesero"));
    c.cantidad = RstADO::Numero(rs, QStringLiteral("Cantidad"));
    c.Tdc = qint16(RstADO::Entero(rs, QStringLiteral("Tdc")));
    c.Tdm = qint16(RstADO::Entero(rs, QStringLiteral("Tdm")));
    c.Negocio = RstADO::Texto(rs, QStringLiteral("Negocio"));
    return c;
}
}  // namespace

// An empty nick means the pending lines of everybody, otherwise only those whose Nick matches.
// Both queries sort by table, then by Negocio, then by order of entry, so a reader can break the
// list into groups by watching for a change.
QList<clsComandas> DAO_Comandas::getPendientes(const QString& nick)
{
    Recordset rs = nick.isEmpty()
        ? Conexion().Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE Estado = 'Pendiente' ORDER BY IdMesa, Negocio, IdComanda"))
        : Conexion().Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE Estado = 'Pendiente' AND Nick = ? "
                                              "ORDER BY IdMesa, Negocio, IdComanda"),
                               {nick});
    return LecturaFilas::Todas<clsComandas>(rs, LineaPendiente);
}

// PostearEnPrincipal sets EstadoServer to 'X' on lines with side items when gModoFuncionamiento is
// 3, instead of registering their consumption; this lists those lines. Only the five selected
// columns are filled in, so the other members of each element keep their defaults.
QList<clsComandas> DAO_Comandas::getProductosPendientesFormulacion()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT IdComanda, NombreProducto, Mesero, Hora, CodigoAB FROM COMANDAS WHERE EstadoServer = 'X' ORDER BY IdComanda"));
    return LecturaFilas::Todas<clsComandas>(rs, [](const Recordset& r) {
        clsComandas c;
        c.id = RstADO::Entero(r, QStringLiteral("IdComanda"));
        c.NombreProducto = RstADO::Texto(r, QStringLiteral("NombreProducto"));
        c.Mesero = RstADO::Texto(r, QStringLiteral("Mesero"));
        c.Hora = RstADO::Texto(r, QStringLiteral("Hora"));
        c.CodigoAB = RstADO::Texto(r, QStringLiteral("CodigoAB"));
        return c;
    });
}

// The argument is ignored. Amounts are summed as absolute values because lines can be stored with
// a negative quantity, as RegistrarUnProducto does. Lines without value and lines whose CodigoAB
// has no row in PRODUCTOS are left out, while pending lines count as well as paid ones.
// gAgrupaVentasLinea changes only the order, not the totals.
QList<TipoComanda> DAO_Comandas::getVentasProducto(const QString&)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT C.CodigoAB AS CODIGO, C.NombreProducto AS NOMBRE, SUM(ABS(C.Cantidad)) AS NUMERO, "
                       "SUM(ABS(C.Valor)) AS PRECIO, P.Categoria AS CATEGORIA FROM COMANDAS AS C "
                       "INNER JOIN PRODUCTOS AS P ON P.CodigoAB = C.CodigoAB WHERE C.Concepto = 'Ventas' AND C.Valor <> 0 "
                       "GROUP BY C.CodigoAB, C.NombreProducto, P.Categoria ORDER BY ") +
        (gAgrupaVentasLinea ? QStringLiteral("P.Categoria, C.NombreProducto") : QStringLiteral("C.NombreProducto")));
    return LecturaFilas::DesdeUno<TipoComanda>(rs, [](const Recordset& r) {
        TipoComanda c;
        c.CodigoAB = vb::CLng(r.Value(QStringLiteral("CODIGO")));  // a code that is no number raises
        c.cantidad = RstADO::Numero(r, QStringLiteral("NUMERO"));
        c.NombreProducto = RstADO::Texto(r, QStringLiteral("NOMBRE"));
        c.valor = RstADO::Numero(r, QStringLiteral("PRECIO"));
        c.Categoria = RstADO::Texto(r, QStringLiteral("CATEGORIA"));
        return c;
    });
}

// Sums the negative 'Caja Recibido' lines per payment means and gives them back as positive
// amounts. The first 15 characters of NombreProducto are cut off for display, but the grouping
// uses the whole name, so two rows may show the same text. An empty Detalle is replaced by
// Especie, and saldoActual relies on that text to find the cash.
QList<TipoComanda> DAO_Comandas::getRecaudosMedioPago()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT MID(NombreProducto, 16) AS NOM, CASE WHEN Detalle = '' THEN Especie ELSE Detalle END AS CONCEPTO, "
        "SUM(ABS(Valor)) AS VAL FROM COMANDAS WHERE Concepto = 'Caja Recibido' AND Valor < 0 "
        "GROUP BY NombreProducto, CASE WHEN Detalle = '' THEN Especie ELSE Detalle END ORDER BY NombreProducto DESC"));
    return Hasta32767(LecturaFilas::AlMenosUna<TipoComanda>(rs, [](const Recordset& r) {
        TipoComanda c;
        c.NombreProducto = RstADO::Texto(r, QStringLiteral("NOM"));
        c.detalle = RstADO::Texto(r, QStringLiteral("CONCEPTO"));
        c.valor = RstADO::Numero(r, QStringLiteral("VAL"));
        return c;
    }));
}

// PostearEnPrincipal stores a single blank in Impx for a line without tax, and the test for a
// length above 1 keeps those lines out. Only paid lines ('Cancelado') count. Total is the summed
// base plus the summed tax, so 100 and 19 give 119.
QList<TipoImpuesto> DAO_Comandas::getImpuestosVentas()
{
    // A line counts when it has a taxable base. The base is a number column: present or
    // missing, never a text, so the test is whether it is there (a server's isnumeric() of a
    // number answers 1 for a missing one too, and would count lines a file leaves out).
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT Impx AS IMPUESTO, SUM(BImp) AS BASE, SUM(ImpVr) AS IVA, COUNT(*) AS CANTIDAD FROM COMANDAS "
        "WHERE Concepto = 'Ventas' AND Estado = 'Cancelado' AND LENGTH(Impx) > 1 AND BImp IS NOT NULL "
        "GROUP BY Impx ORDER BY Impx"));
    return Hasta32767(LecturaFilas::AlMenosUna<TipoImpuesto>(rs, [](const Recordset& r) {
        TipoImpuesto i;
        i.Impuesto = RstADO::Texto(r, QStringLiteral("IMPUESTO"));
        i.Base = RstADO::Numero(r, QStringLiteral("BASE"));
        i.Iva = RstADO::Numero(r, QStringLiteral("IVA"));
        i.Total = i.Iva + i.Base;
        i.Cantidad = qint16(RstADO::Entero(r, QStringLiteral("CANTIDAD")));
        return i;
    }));
}

// Adds up the invoice rows class by class in one pass, closing an entry whenever MESA changes.
// Rows of one class must therefore arrive together. Rows A 10, A 20, B 5 give A with 2 rows and
// 30, then B with 1 row and 5.
QList<TipoRvent> DAO_Comandas::getClasificacionVentas()
{
    Recordset rs = RelacionFaturas(true);
    QList<TipoRvent> lista;
    // Without invoices the answer is one default element, so the list is never empty, and the code
    // below can count on a first row to take its class from.
    if (rs.Eof()) {
        lista.append(TipoRvent{});
        return lista;
    }
    const bool comun = gRegimen == QLatin1String("Comun");
    const QDate fecha = FechaNegocio();
    QString clase = RstADO::Texto(rs, QStringLiteral("MESA"));
    qint32 filas = 0;
    double total = 0;
    double base = 0;
    // Captures by reference and so stores whatever the counters hold at the moment of the call; it
    // has to run before they are reset for the next class. SubTotal is the summed base under the
    // "Comun" regime and otherwise equals the total.
    auto cerrar = [&] {
        TipoRvent r;
        r.Concepto = QStringLiteral("Clasificacion Ventas");
        r.NombreProducto = clase;
        r.cantidad = filas;
        r.valor = total;
        r.Fecha = fecha;
        r.SubTotal = comun ? base : total;
        lista.append(r);
    };
    while (!rs.Eof()) {
        const QString mesa = RstADO::Texto(rs, QStringLiteral("MESA"));
        if (mesa != clase) {
            cerrar();
            clase = mesa;
            filas = 0;
            total = 0;
            base = 0;
        }
        // The limit applies to each class, not to the whole list: the 32768th row of one class
        // raises the overflow error.
        if (++filas > 32767)
            throw vb::Error(6, vb::ErrorDescription(6));
        total += RstADO::Numero(rs, QStringLiteral("TOTAL"));
        if (comun)
            base += RstADO::Numero(rs, QStringLiteral("BASE"));
        rs.MoveNext();
    }
    // The last class is followed by no change of MESA, so the loop never closes it; without this
    // call it would be missing.
    cerrar();
    return lista;
}

// Cash in the till: opening balance, less cash purchases, plus transfers, cash received and
// supplier payments. The last three are added with the sign they arrive with. An opening 100,
// purchases 20, transfers -10, received 50 and payments -5 give 115.
double DAO_Comandas::saldoActual()
{
    double recibido = 0;
    // The match on "Efectivo" is exact, including case. Several rows can carry it under different
    // names, so they are added up.
    for (const TipoComanda& r : getRecaudosMedioPago())
        if (r.detalle == QLatin1String("Efectivo"))
            recibido += r.valor;
    // All three services are checked before the first is called, so a missing one raises an error
    // and no partial balance is returned.
    if (!ServiciosCaja::comprasGastosEspecie || !ServiciosCaja::totalTraslados || !ServiciosCaja::pagoProveedoresEspecie)
        throw vb::Error(vb::ErrObjectNotSet, QStringLiteral("Falta el libro de caja (compras, traslados y pagos)."));
    const TotalesEspecie compras = ServiciosCaja::comprasGastosEspecie();
    const double traslados = ServiciosCaja::totalTraslados(QString());
    const TotalesEspecie pagos = ServiciosCaja::pagoProveedoresEspecie(QString());
    return saldoInicial() - compras.Efectivo + traslados + recibido + pagos.Efectivo;
}

// Hands the recordset itself to the caller, who walks the rows. Entries of the business date count
// only if they carry an invoice id and their IdEmpleado exists in TERCEROS.
ado::Recordset DAO_Comandas::ListaFacturasCredito()
{
    return Conexion().Consultar(
        QStringLiteral("SELECT C.IdFactura AS IDFACTURA, C.IdEmpleado AS IDEMPLEADO, T.Nombre AS NOMBRE, "
                       "T.Empleado AS EMPLEADO FROM CXPG AS C INNER JOIN TERCEROS AS T ON T.IdTercero = C.IdEmpleado "
                       "WHERE LENGTH(C.IdFactura) > 0 AND C.Fecha = ?"),
        {FechaNegocio()});
}

// Shows the first option only; value(0) yields an empty text for an empty list instead of failing.
void DAO_Comandas::getOpcionesComanda(const QStringList& opciones)
{
    Utilidades::MostrarMensajePlataforma(opciones.value(0), ui::vbOKOnly);
}
