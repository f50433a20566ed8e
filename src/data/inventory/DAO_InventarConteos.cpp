// DAO_Inventar: the expense and count items (INVENTAR), the counts and count dates, and
// the theoretical consumption of a count item through the recipes sold.

#include "DAO_Inventar.h"

#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "DAO_MovInv.h"
#include "platform/grid/FlexGrid.h"
#include "platform/vb/VB.h"

#include <QDate>
#include <algorithm>
#include <optional>

namespace {

// The date in a text, or nothing when the text is blank, is not a date or fails to convert. Each
// caller decides what a missing date means: getSaldoDesdeRegistro skips its query, esFechaRegistro
// answers False and getRegistroAnterior gives the empty status.
std::optional<QDate> fechaDe(const QString& texto)
{
    if (texto.trimmed().isEmpty() || !vb::IsDate(texto)) return std::nullopt;
    try {
        return Utilidades::FechaValor(texto);
    } catch (const vb::Error&) {
        // A text can pass IsDate and still fail to convert; it then counts as no date, so callers
        // need no error handling of their own.
        return std::nullopt;
    }
}

// Day-first text for records and grid cells. The query windows use the year-first text of
// Utilidades::FechaSQL, so the two forms must not be mixed up.
QString textoCorto(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A whole number of a 16-bit field; a stored value outside its range reads as the
// nearest bound rather than failing the whole record.
qint16 entero16(const Recordset& rs, const QString& campo)
{
    // The clamp must come before the cast: a stored 40000 gives 32767, while a bare cast to 16
    // bits would wrap it to -25536.
    return qint16(std::clamp<qint32>(RstADO::Entero(rs, campo), -32768, 32767));
}

// Several rows may share a name; the lowest idrg is the one written, matching the "ORDER BY idrg
// LIMIT 1" of the readers. The fragment ends the statements that use it, so the name must be the
// last value bound. For an unknown name MIN gives NULL, which equals no idrg, and the update
// touches nothing.
const QString kPrimeraFila = QStringLiteral("(SELECT MIN(X.idrg) FROM INVENTAR AS X WHERE X.Nombre = ?)");

}  // namespace

// ---------------------------------------------------------------------------------
// Expense and count items
// ---------------------------------------------------------------------------------

TipoInventar DAO_Inventar::getInventar(const QString& nombre)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT * FROM INVENTAR AS I WHERE I.Nombre = ? ORDER BY I.idrg LIMIT 1"), {nombre});
    TipoInventar r;
    if (rs.Eof()) return r;
    r.idrg = RstADO::Entero(rs, QStringLiteral("idrg"));
    r.Codigo = RstADO::Entero(rs, QStringLiteral("Codigo"));
    r.nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
    r.porcion = RstADO::Texto(rs, QStringLiteral("Porcion"));
    r.tipo = RstADO::Texto(rs, QStringLiteral("Tipo"));
    r.valor = entero16(rs, QStringLiteral("valor"));
    const QVariant fecha = rs.Fields(QStringLiteral("Fecha")).Value();
    // A stored value that reads as a date is rewritten as dd/MM/yyyy; anything else is handed on
    // as its stored text.
    r.Fecha = vb::IsDate(fecha) ? textoCorto(Utilidades::FechaValor(fecha)) : RstADO::Texto(rs, QStringLiteral("Fecha"));
    r.cantidad = RstADO::Numero(rs, QStringLiteral("Cantidad"));
    r.Numero = entero16(rs, QStringLiteral("Numero"));
    r.entradas = entero16(rs, QStringLiteral("entradas"));
    r.Costo = RstADO::Numero(rs, QStringLiteral("Costo"));
    r.saldo = RstADO::Numero(rs, QStringLiteral("Saldo"));
    r.Control = entero16(rs, QStringLiteral("Control"));
    r.Filtro = entero16(rs, QStringLiteral("Filtro"));
    r.medida = RstADO::Texto(rs, QStringLiteral("Medida"));
    r.cantidadmedida = RstADO::Numero(rs, QStringLiteral("CantidadMedida"));
    r.StockMin = RstADO::Numero(rs, QStringLiteral("StockMin"));
    r.StockMax = RstADO::Numero(rs, QStringLiteral("StockMax"));

    // The account's name under the names of its parents, from the class down.
    const QString codigo = QString::number(r.Codigo);
    // Nothing for an account that does not exist, so that the caller can tell it from an account
    // whose name is empty and leave its line out.
    auto nombreCuenta = [](const QString& c) -> std::optional<QString> {
        Recordset puc = Conexion().Consultar(QStringLiteral("SELECT Nombre FROM PUC WHERE Codigo = ?"), {c});
        if (puc.Eof()) return std::nullopt;
        return RstADO::Texto(puc, QStringLiteral("Nombre"));
    };
    QString t;
    if (const auto propio = nombreCuenta(codigo)) t = *propio + QStringLiteral("   \r\n");
    // The parents of an account are the prefixes of its code: 5105 tries 510, 51 and 5. Each name
    // found goes in front of the text so far, which puts the shortest prefix first; prefixes
    // without an account are passed over. Each parent found also adds a line break at the end, so
    // the text closes with as many extra breaks as there are parents.
    for (int k = int(codigo.trimmed().size()) - 1; k >= 1; --k)
        if (const auto padre = nombreCuenta(codigo.left(k))) t = *padre + QStringLiteral("\r\n") + t + QStringLiteral("\r\n");
    r.NombreCuenta = t;
    return r;
}

// The name is the search key and is not among the columns written, so an item cannot be renamed
// here. The count (Fecha, Cantidad), Costo and Saldo keep their stored values whatever the record
// holds.
void DAO_Inventar::setInventar(const TipoInventar& item)
{
    const qint64 filas = Conexion().Ejecutar(
        QStringLiteral("UPDATE INVENTAR SET Porcion = ?, Tipo = ?, Codigo = ?, Medida = ?, CantidadMedida = ?, "
                       "Filtro = ?, Actualiza = 'X', StockMin = ?, StockMax = ? WHERE idrg = ") +
            kPrimeraFila,
        {item.porcion, item.tipo, item.Codigo, item.medida, item.cantidadmedida, item.Filtro, item.StockMin,
         item.StockMax, item.nombre});
    // An update that finds no row is no error to the database, so the row count is the only sign
    // of an unknown name.
    if (filas == 0)
        throw vb::Error(vb::ErrNoCurrentRow, QStringLiteral("No existe el concepto %1.").arg(item.nombre),
                        QStringLiteral("DAO_Inventar.setInventar"));
}

// Takes only the account, name and kind from the record; its portion, measure, group and stock
// limits are ignored in favour of fixed values. The date is the calendar date, not the business
// date that setRegistroInventario works from.
bool DAO_Inventar::RegistrarEgreso(const TipoInventar& item)
{
    try {
        Conexion().Ejecutar(QStringLiteral("INSERT INTO INVENTAR (Codigo, Nombre, Porcion, Tipo, Fecha, Cantidad, "
                                           "Medida, CantidadMedida, Filtro) VALUES (?, ?, 'UNIDAD', ?, ?, 0, 'UNIDAD', 1, 0)"),
                            {item.Codigo, item.nombre, item.tipo, QDate::currentDate()});
        return true;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(
            QStringLiteral("Error %1 (%2) in procedure RegistrarEgreso of Módulo de clase DAO_Inventar")
                .arg(e.Number())
                .arg(e.Description()));
        return false;
    }
}

// Reads the same first row as getInventar; a name without a row gives an empty text.
QString DAO_Inventar::porcion_insumo(const QString& nombre)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Porcion FROM INVENTAR WHERE Nombre = ? ORDER BY idrg LIMIT 1"), {nombre});
    return rs.Eof() ? QString() : RstADO::Texto(rs, QStringLiteral("Porcion"));
}

QString DAO_Inventar::MedidaInsumo(const QString& nombre)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Medida FROM INVENTAR WHERE Nombre = ? ORDER BY idrg LIMIT 1"), {nombre});
    return rs.Eof() ? QString() : RstADO::Texto(rs, QStringLiteral("Medida"));
}

double DAO_Inventar::CantidadMedidaInsumo(const QString& nombre)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT CantidadMedida FROM INVENTAR WHERE Nombre = ? ORDER BY idrg LIMIT 1"), {nombre});
    // An unknown name gives 0, the value that consumos takes as "no size to convert into".
    return rs.Eof() ? 0 : RstADO::Numero(rs, QStringLiteral("CantidadMedida"));
}

qint16 DAO_Inventar::NumeroFiltro(const QString& nombre)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Filtro FROM INVENTAR WHERE Nombre = ? ORDER BY idrg LIMIT 1"), {nombre});
    // An unknown name and an item of group 0 both answer 0; the caller cannot tell them apart.
    return rs.Eof() ? 0 : entero16(rs, QStringLiteral("Filtro"));
}

// Writes the balance to every row of the name, not only the first, and leaves the change mark
// Actualiza alone. A name without a row changes nothing.
void DAO_Inventar::ActualizarSaldos(const QString& nombre, double saldo)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE INVENTAR SET Saldo = ? WHERE Nombre = ?"), {saldo, nombre});
}

// The later quantities are added with their stored signs: a count of 100 followed by rows summing
// to -30 gives 70. Rows of the count's own date are left out, since only strictly later dates
// qualify. When the item has no valid date there is no starting point, and the counted quantity is
// returned alone.
double DAO_Inventar::getSaldoDesdeRegistro(const TipoInventar& item)
{
    double suma = 0;
    if (const auto desde = fechaDe(item.Fecha)) {
        try {
            Recordset rs = Conexion().Consultar(
                QStringLiteral("SELECT SUM(Cantidad) AS CANT FROM RVENT WHERE NombreProducto = ? AND Fecha > ? "
                               "AND Concepto <> 'Registro Inventario'"),
                {item.nombre, *desde});
            suma = RstADO::Numero(rs, QStringLiteral("CANT"));
        } catch (const vb::Error&) {
            // A sum that cannot be read adds nothing.
        }
    }
    return suma + item.cantidad;
}

// ---------------------------------------------------------------------------------
// Counts and count dates
// ---------------------------------------------------------------------------------

bool DAO_Inventar::esFechaRegistro(QString& fecha, const QString& nombre)
{
    // Parsed before the next line overwrites the caller's text. That text is rewritten even when
    // the answer turns out to be False.
    const auto dia = fechaDe(fecha);
    fecha = Utilidades::FechaSQL(fecha);
    if (!dia) return false;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Fecha FROM RVENT WHERE Concepto = 'Registro Inventario' "
                                                       "AND NombreProducto = ? AND Fecha = ? LIMIT 1"),
                                        {nombre, *dia});
    return !rs.Eof();
}

QString DAO_Inventar::MaxFechaRegistro()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT MAX(Fecha) AS fech FROM RVENT WHERE Concepto = 'Registro Inventario'"));
    // MAX without a GROUP BY returns one row even when there are no counts, so the absence of a
    // count shows as a null value and not as Eof.
    const QVariant v = rs.Eof() ? QVariant() : rs.Fields(0).Value();
    if (v.isNull() || !vb::IsDate(v)) return QStringLiteral("01/01/1986");
    return textoCorto(Utilidades::FechaValor(v));
}

QString DAO_Inventar::getFechaUltimoRegistroSaldo(qint16 grupo)
{
    // The join with INSUMOS drops counts whose code no longer belongs to a supply, so they cannot
    // set the date.
    Recordset rs =
        grupo < 1
            ? Conexion().Consultar(QStringLiteral("SELECT MAX(M.Fecha) FROM movinv AS M INNER JOIN INSUMOS AS I "
                                                  "ON I.Codigo = M.Codigo WHERE M.Concepto = 'Registro Inventario'"))
            : Conexion().Consultar(QStringLiteral("SELECT MAX(M.Fecha) FROM movinv AS M INNER JOIN INSUMOS AS I "
                                                  "ON I.Codigo = M.Codigo WHERE M.Concepto = 'Registro Inventario' "
                                                  "AND I.Inventario = ?"),
                                   {grupo});
    const QVariant v = rs.Eof() ? QVariant() : rs.Fields(0).Value();
    if (v.isNull() || !vb::IsDate(v)) return QStringLiteral("2001/01/01");
    return Utilidades::FechaSQL(v);
}

Recordset DAO_Inventar::InventarioRegistrado(qint16 grupo)
{
    // One date serves the whole group: supplies last counted on an earlier day do not appear in
    // the result.
    const QDate dia = Utilidades::FechaValor(getFechaUltimoRegistroSaldo(grupo));
    // Without a group the movements are read alone, with the unit stored in each movement. With a
    // group the join is needed for the filter, and the unit is the supply's present one.
    if (grupo < 1)
        return Conexion().Consultar(QStringLiteral("SELECT Nombre AS NOMBRE, Cantidad AS CNT, Unidad AS PORCION FROM movinv "
                                                   "WHERE Fecha = ? AND Concepto = 'Registro Inventario' ORDER BY Nombre"),
                                    {dia});
    return Conexion().Consultar(
        QStringLiteral("SELECT M.Nombre AS NOMBRE, M.Cantidad AS CNT, I.medida AS PORCION FROM movinv AS M "
                       "INNER JOIN INSUMOS AS I ON I.Codigo = M.Codigo WHERE M.Fecha = ? "
                       "AND M.Concepto = 'Registro Inventario' AND I.Inventario = ? ORDER BY M.Nombre"),
        {dia, grupo});
}

Recordset DAO_Inventar::getSaldoFecha(const QString& fecha, const QString& codigo)
{
    const auto dia = fechaDe(fecha);
    // A text that is no date becomes a typed null. Comparisons with null are never true in SQL, so
    // the query runs and returns an empty row set with its usual columns.
    const QVariant d = dia ? QVariant(*dia) : QVariant(QMetaType(QMetaType::QDate));
    // The base count lies strictly before the date. With counts on 1 and 10 March and the date 10
    // March, the base is 1 March, the movements run from 2 to 10 March, and the count of the 10th
    // appears in neither half. Without a count MAX is null and both halves are empty. The fragment
    // is inserted twice and brings two placeholders each time, code then date, so the bound list
    // below must follow that order.
    static const QString conteo = QStringLiteral(
        "(SELECT MAX(Fecha) FROM movinv WHERE Codigo = ? AND Concepto = 'Registro Inventario' AND Fecha < ?)");
    // UNION ALL: two equal movements of one day are two movements.
    return Conexion().Consultar(
        QStringLiteral("SELECT Fecha, Codigo, Nombre, Concepto, Cantidad FROM movinv AS m "
                       "WHERE Concepto NOT IN ('Registro Inventario', 'Faltante', 'Sobrante') AND Fecha > %1 "
                       "AND Fecha <= ? AND Codigo = ? "
                       "UNION ALL "
                       "SELECT Fecha, Codigo, Nombre, Concepto, Cantidad FROM movinv AS m "
                       "WHERE Concepto = 'Registro Inventario' AND Codigo = ? AND Fecha = %1 ORDER BY Nombre")
            .arg(conteo),
        {codigo, d, d, codigo, codigo, codigo, d});
}

void DAO_Inventar::setRegistroInventario(const TipoInventar& item, double cantidad)
{
    clsConnAdmin& c = Conexion();
    // The count is booked on the day before the business date, as the closing figure of that day.
    const QDate dia = Utilidades::FechaTrabajoValor().addDays(-1);
    // The quantity is stored in the item's measure, while the cost is per counted portion: 3
    // portions of 500 at a cost of 2000 store a quantity of 1500 and a cost of 6000.
    const double q = item.cantidadmedida * cantidad;
    const double costo = cantidad * item.Costo;
    EnTransaccion(c, [&] {
        c.Ejecutar(QStringLiteral("UPDATE INVENTAR SET Fecha = ?, Cantidad = ?, Actualiza = 'X' WHERE idrg = ") +
                       kPrimeraFila,
                   {dia, q, item.nombre});
        // Looking for a row of that day first keeps a single count per item and day.
        // getRegistroAnterior depends on this: it skips just one row, and a second count of the
        // same day would be taken for the previous one.
        Recordset rs = c.Consultar(QStringLiteral("SELECT Id FROM RVENT WHERE NombreProducto = ? "
                                                  "AND Concepto = 'Registro Inventario' AND Fecha = ? ORDER BY Id LIMIT 1"),
                                   {item.nombre, dia});
        if (rs.Eof())
            c.Ejecutar(QStringLiteral("INSERT INTO RVENT (Concepto, NombreProducto, Cantidad, Valor, Fecha, Costo, SubTotal) "
                                      "VALUES ('Registro Inventario', ?, ?, 0, ?, ?, ?)"),
                       {item.nombre, q, dia, costo, costo});
        else
            c.Ejecutar(QStringLiteral("UPDATE RVENT SET Cantidad = ?, Costo = ?, SubTotal = ? WHERE Id = ?"),
                       {q, costo, costo, rs.Fields(0).Value()});
    });
}

// ---------------------------------------------------------------------------------
// Theoretical consumption
// ---------------------------------------------------------------------------------

namespace {

// The per-product consumption of the query's rows in the item's terms. `unidadAntes`:
// whether the measure counts as "UNIDAD" as written (before the lookup upper-cases it).
QList<TipoConsumoProducto> consumos(DAO_Inventar& dao, TipoInventar& item, Recordset& rs, bool unidadAntes,
                                    bool compararAntes)
{
    // The list begins with an empty element, so "has consumption" means a size above 1, as
    // VentasDiariasInsumo tests it.
    QList<TipoConsumoProducto> lista{TipoConsumoProducto{}};
    if (rs.Eof()) return lista;
    const double k = item.cantidadmedida;
    // This lookup upper-cases item.medida, in the caller's record too. The comparison on the next
    // line therefore accepts "unidad" in any case, unless the caller asked for the test made
    // beforehand.
    const double f = dao.unidad_fundamental(item.medida);
    const bool unidad = compararAntes ? unidadAntes : item.medida == QLatin1String("UNIDAD");
    // An item without a quantity per measure has no size to convert into: it consumes 0.
    const double a = k == 0 ? 0 : f / k;
    // Converts to counted portions. The query has already multiplied by the quantity per measure:
    // with k = 500 and f = 1, a use of 1500 arrives as 750000, times a (0.002) gives 1500, and
    // divided by b (500) gives 3. When k or f is 0, b would be 0 as well; the 1 avoids dividing
    // zero by zero.
    double b = unidad ? 1 : f * k;
    if (b == 0) b = 1;
    for (; !rs.Eof(); rs.MoveNext())
        lista << TipoConsumoProducto{RstADO::Texto(rs, QStringLiteral("NOMBRE")),
                                     RstADO::Numero(rs, QStringLiteral("NUMB")) * a / b};
    return lista;
}

// %1 is the table of sold lines and %2 the condition on them. Values are bound in text order:
// quantity per measure, item name, the values of %2, then the measure. Recipe lines in UNIDAD or
// PORCION use the conversion of the unit to itself; the others need a row from their unit to the
// item's measure, or the inner join drops them. Grouping also by unit means that a product using
// the item in two units gives two rows.
const QString kConsumoSelect = QStringLiteral(
    "SELECT R.producto AS NOMBRE, -(SUM(R.cantidad * RV.Cantidad * C.Cantidad)) * "
    "CASE WHEN R.medida = 'UNIDAD' OR R.medida = 'PORCION' THEN 1 ELSE ? END AS NUMB "
    "FROM %1 AS RV INNER JOIN (RZS AS R INNER JOIN CONVERSION AS C ON C.Unidad = R.medida) "
    "ON R.producto = RV.NombreProducto WHERE R.insumo = ? AND %2 "
    "AND C.Medida = CASE WHEN R.medida = 'UNIDAD' OR R.medida = 'PORCION' THEN C.Unidad ELSE ? END "
    "GROUP BY R.producto, R.medida, C.Unidad ORDER BY R.producto");

}  // namespace

QList<TipoConsumoProducto> DAO_Inventar::getConsumoTeorico(TipoInventar& item, QString& desde, QString& hasta)
{
    // Both dates are parsed before their texts are rewritten below.
    const auto d1 = fechaDe(desde);
    const auto d2 = fechaDe(hasta);
    desde = Utilidades::FechaSQL(desde);
    if (!hasta.isEmpty()) hasta = Utilidades::FechaSQL(hasta);
    // An invalid date looks the same to the caller as no consumption: the lone empty element. Only
    // a truly empty hasta means an open end; a text there that is no date stops here too.
    if (!d1 || (!hasta.isEmpty() && !d2)) return {TipoConsumoProducto{}};
    QString ventana;
    // The date values go between the item name and the measure, where the condition sits in
    // kConsumoSelect.
    QVariantList valores{item.cantidadmedida, item.nombre};
    if (!d2) {
        ventana = QStringLiteral("RV.Fecha >= ?");
        valores << *d1;
    } else if (*d1 == *d2) {
        ventana = QStringLiteral("RV.Fecha = ?");
        valores << *d1;
    } else {
        // The first day is left out, so periods that run from one count to the next do not take
        // the shared day twice.
        ventana = QStringLiteral("RV.Fecha > ? AND RV.Fecha <= ?");
        valores << *d1 << *d2;
    }
    // Bound as the item has it now; consumos upper-cases the measure only after the query has run.
    valores << item.medida;
    Recordset rs = Conexion().Consultar(
        kConsumoSelect.arg(QStringLiteral("RVENT"),
                           QStringLiteral("(RV.Concepto = 'Ventas' OR RV.Concepto = 'Inventario Cortesia') AND ") +
                               ventana),
        valores);
    return consumos(*this, item, rs, false, false);
}

QList<TipoConsumoProducto> DAO_Inventar::getConsumoTeoricoHoy(TipoInventar& item)
{
    // The test is made on the measure as written, before consumos changes it: here only an exact
    // "UNIDAD" counts as a unit.
    const bool unidad = item.medida == QLatin1String("UNIDAD");
    Recordset rs = Conexion().Consultar(kConsumoSelect.arg(QStringLiteral("COMANDAS"), QStringLiteral("RV.Concepto = 'Ventas'")),
                                        {item.cantidadmedida, item.nombre, item.medida});
    return consumos(*this, item, rs, unidad, true);
}

// Gathers consumption, purchases and net movements of the window. Both texts are changed for the
// caller: an empty hasta takes the value of desde, which makes the window that single day.
TipoEstadoInventar DAO_Inventar::getMovimientosPeriodo(TipoInventar& item, QString& desde, QString& hasta)
{
    if (hasta.isEmpty()) hasta = desde;
    TipoEstadoInventar e;
    // Runs first because it rewrites both dates as "yyyy/mm/dd", the form in which the calls below
    // receive them.
    e.Consumos = getConsumoTeorico(item, desde, hasta);
    bool propio = false;
    for (const TipoConsumoProducto& c : e.Consumos) {
        e.Consumo += c.Cantidad;
        // An item that is also one of the recipe products found has its sales in the consumption
        // already; adding cantidadVendida as well would count them twice.
        if (!c.Nombre.isEmpty() && c.Nombre.compare(item.nombre, Qt::CaseInsensitive) == 0) propio = true;
    }
    // The sales figures come through functions registered by another unit. Until they are set,
    // they add nothing and the remaining figures still stand.
    if (!propio && cantidadVendida) e.Consumo += cantidadVendida(item.nombre, desde, hasta);
    if (cantidadComprada) e.Compras = cantidadComprada(item.nombre, desde, hasta);
    e.Movimientos = DAO_MovInv().MovimientoDesdeHasta(item.nombre, desde, hasta);
    // A window alone has no count to compare with; getEstadoInventario works out the difference.
    e.Diferencia = 0;
    return e;
}

TipoEstadoInventar DAO_Inventar::getUltimoRegistro(const TipoInventar& item, const QString& fecha)
{
    // The registered function takes the date by reference and may change it, so it gets a copy.
    QString f = fecha;
    // Without the registered function the item is taken as counted at 0 on 1 January of the
    // current year.
    QStringList r = registroInventario
                        ? registroInventario(item.nombre, f)
                        : QStringList{item.nombre, QStringLiteral("0"),
                                      QStringLiteral("01/01/") + QString::number(QDate::currentDate().year())};
    while (r.size() < 3) r << QString();
    TipoEstadoInventar e;
    e.Nombre = r[0];
    // A quantity that is not numeric, or an element filled in by the padding above, reads as 0.
    e.Saldo = vb::IsNumeric(r[1]) ? vb::CDbl(r[1]) : 0;
    e.Fecha = r[2];
    e.Unidad = item.porcion;
    e.Medida = item.medida;
    e.CantidadMedida = item.cantidadmedida;
    return e;
}

// With counts on 1, 8 and 15 March and the date 10 March, the latest count is that of the 8th and
// this gives the one of the 1st. An invalid date, or fewer than two counts, gives the empty
// status.
TipoEstadoInventar DAO_Inventar::getRegistroAnterior(const TipoInventar& item, const QString& fecha)
{
    const auto dia = fechaDe(fecha);
    if (!dia) return getEstadoVacio();
    // The count before the latest one on or before the date.
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT NombreProducto, Cantidad, Fecha FROM RVENT "
                                                       "WHERE Concepto = 'Registro Inventario' AND NombreProducto = ? "
                                                       "AND Fecha <= ? ORDER BY Fecha DESC, Id DESC LIMIT 1 OFFSET 1"),
                                        {item.nombre, *dia});
    if (rs.Eof()) return getEstadoVacio();
    TipoEstadoInventar e;
    e.Nombre = RstADO::Texto(rs, QStringLiteral("NombreProducto"));
    e.Saldo = RstADO::Numero(rs, QStringLiteral("Cantidad"));
    e.Fecha = textoCorto(Utilidades::FechaValor(rs.Fields(QStringLiteral("Fecha")).Value()));
    e.Unidad = item.porcion;
    e.Medida = item.medida;
    e.CantidadMedida = item.cantidadmedida;
    return e;
}

// Both arguments are ignored. Callers recognise the result by its empty Fecha, which fechaDe turns
// into no date.
TipoEstadoInventar DAO_Inventar::getEstadoVacio(const QVariant&, const QVariant&)
{
    return TipoEstadoInventar{};
}

// Compares the latest count with what the previous one leads to expect. From 100 counted,
// movements of -5, consumption of 40 and purchases of 20 give a theoretical 75; a new count of 72
// makes the difference -3, so a negative figure means stock is short.
TipoEstadoInventar DAO_Inventar::getEstadoInventario(TipoInventar& item, const QString& fecha)
{
    const TipoEstadoInventar ultimo = getUltimoRegistro(item, fecha);
    const TipoEstadoInventar anterior = getRegistroAnterior(item, fecha);
    // The window runs from the previous count to the latest, not to the date asked for. These are
    // copies because getMovimientosPeriodo rewrites them. Without a previous count desde is empty,
    // no recipe consumption is found and the balance starts from 0.
    QString desde = anterior.Fecha, hasta = ultimo.Fecha;
    const TipoEstadoInventar w = getMovimientosPeriodo(item, desde, hasta);
    const double teorico = w.Movimientos + anterior.Saldo - w.Consumo + w.Compras;
    TipoEstadoInventar e;
    e.Nombre = ultimo.Nombre;
    e.Porcion = ultimo.Unidad;
    e.Movimientos = w.Movimientos;
    e.Consumo = w.Consumo;
    e.Compras = w.Compras;
    e.Consumos = w.Consumos;
    e.Conteo = ultimo.Saldo;
    e.Fecha = ultimo.Fecha;
    e.Saldo = teorico;
    e.Diferencia = ultimo.Saldo - teorico;
    e.Medida = item.medida;
    e.CantidadMedida = item.cantidadmedida;
    return e;
}

TipoEstadoInventar DAO_Inventar::getEstadoInventarioFecha(TipoInventar& item, QString& desde, QString& hasta)
{
    // The window works on a copy, so that desde still holds the caller's own text for the count
    // test below.
    QString d = desde;
    TipoEstadoInventar w = getMovimientosPeriodo(item, d, hasta);
    // Only the count and the difference are taken from the status at desde; consumption, purchases
    // and movements stay those of the window. When desde has no count, both keep the values the
    // window gave them.
    if (esFechaRegistro(desde, item.nombre)) {
        const TipoEstadoInventar e = getEstadoInventario(item, desde);
        w.Conteo = e.Conteo;
        w.Diferencia = e.Diferencia;
    }
    return w;
}

void DAO_Inventar::VentasDiariasInsumo(TipoInventar& item, const QString& desde, const QString& hasta, FlexGrid& grid)
{
    const QDate negocio = Utilidades::FechaTrabajoValor();
    const TipoEstadoInventar anterior = getRegistroAnterior(item, hasta.isEmpty() ? desde : hasta);
    std::optional<QDate> inicio = fechaDe(anterior.Fecha);
    // The previous count closes its own day, so the listing starts on the day after.
    if (inicio) inicio = inicio->addDays(1);
    const auto d = fechaDe(desde), h = fechaDe(hasta);
    // With no previous count, or one that would start the listing after the business date, the
    // caller's desde is used instead.
    if (!inicio || *inicio > negocio) inicio = d;
    std::optional<QDate> fin = h;
    // The loop below walks backwards from the end, so the start must not be the later date.
    if (inicio && fin && *inicio > *fin) std::swap(inicio, fin);

    modTabla::LimpiarTabla(&grid);
    grid.setCols(3);
    grid.setTextMatrix(0, 0, QStringLiteral("Fecha"));
    grid.setTextMatrix(0, 1, QStringLiteral("Nombre"));
    grid.setTextMatrix(0, 2, QStringLiteral("Cantd"));
    if (inicio && fin) {
        QDate e = *fin;
        QString a = Utilidades::FechaSQL(e), b;
        QList<TipoConsumoProducto> c = getConsumoTeorico(item, a, b);
        while (e >= *inicio) {
            if (c.size() > 1) {
                double total = 0;
                const QString dia = textoCorto(e);
                for (const TipoConsumoProducto& p : c) {
                    // Skips the leading empty element and products without use; they would add
                    // blank lines without changing the total.
                    if (p.Nombre.isEmpty() || p.Cantidad == 0) continue;
                    // Shown without sign, because the consumption can come out negative; the total
                    // adds the same absolute values so that it matches the lines above it.
                    grid.AddItem(dia + QLatin1Char('\t') + p.Nombre + QLatin1Char('\t') +
                                 QString::number(std::abs(p.Cantidad), 'f', 2));
                    total += std::abs(p.Cantidad);
                }
                grid.AddItem(dia + QStringLiteral("\tTotal Venta\t") + QString::number(total, 'f', 2));
                const int fila = grid.Rows() - 1;
                for (int col = 0; col < 3; ++col) {
                    // The back colour applies to the grid's current cell, so row and column are
                    // selected before each cell is painted.
                    grid.setRow(fila);
                    grid.setCol(col);
                    grid.setCellBackColor(0xFFFF00);  // RGB(0, 255, 255)
                }
                modTabla::FormatoTabla(&grid, 8);
            }
            e = e.addDays(-1);
            // The window excludes its first day, so from the day before up to the day itself
            // covers one day: for the 14th it is after the 13th up to the 14th. Both texts are
            // rebuilt on each turn because getConsumoTeorico rewrites them.
            a = Utilidades::FechaSQL(e.addDays(-1));
            b = Utilidades::FechaSQL(e);
            c = getConsumoTeorico(item, a, b);
        }
    }
    // Set outside the condition, so a grid that holds only its headings gets the same widths.
    grid.setColWidth(0, 1000);
    grid.setColWidth(1, 2000);
    grid.setColWidth(2, 700);
}
