// Order store: table states, the next counter, delivery and waiting-list numbers, and
// occupancy counts.

#include "DAO_Comandas.h"

#include "foundation/RstADO.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

namespace {

// Answer of both waiter lookups below when they find no usable row.
const QString kNN = QStringLiteral("NN");

// The table id read as a number, any other text as 0.
const QString kIdNumerico = QStringLiteral("CDBL(CASE WHEN ISNUMERIC(IdMesa) THEN IdMesa ELSE '0' END)");

}  // namespace

// The oldest pending line decides, whatever its Concepto, and waiters on later lines are ignored.
// Only a missing row or a null gives "NN"; an empty name comes back empty.
QString DAO_Comandas::Mesero(const QString& idMesa)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Mesero FROM COMANDAS WHERE Estado = 'Pendiente' AND IdMesa = ? ORDER BY IdComanda"),
        {idMesa});
    if (rs.Eof() || rs.Fields(0).IsNull())
        return kNN;
    return rs.Fields(0).toString();
}

// Unlike Mesero, this looks at sales lines only, skips blank names and totals Valor per waiter.
// The sums sort ascending and just the first row is read, with ties settled by name.
QString DAO_Comandas::getMeseroMesaPendiente(const QString& idMesa)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Mesero, SUM(Valor) AS Total FROM COMANDAS WHERE IdMesa = ? AND Estado = 'Pendiente' "
                       "AND Concepto = 'Ventas' AND TRIM(Mesero) <> '' GROUP BY Mesero ORDER BY SUM(Valor), Mesero"),
        {idMesa});
    return rs.Eof() ? kNN : rs.Fields(0).toString();
}

// Takes the next number of a class inside one immediate transaction: the highest of the
// numbers the order store already carries and of those reserved for the business date,
// plus one. Reserving it before any line is posted keeps a second station from taking
// it meanwhile.
QString DAO_Comandas::reservarNumero(const QString& clase, qint32 desde, qint32 hasta)
{
    clsConnAdmin& cn = Conexion();
    return EnTransaccion(cn, [&] {
        Recordset f = cn.Consultar(
            QStringLiteral("SELECT Fecha FROM COMANDAS WHERE NombreProducto = 'Registro de Control'"));
        // The date of the control record is the business date under which numbers are reserved;
        // today's date is used when that record or its date is missing.
        const QVariant fecha = f.Eof() || f.Fields(0).IsNull() ? QVariant(QDate::currentDate()) : f.Fields(0).Value();

        // Held in 64 bits so that adding one to the waiting list's upper limit of 2147483647 gives
        // a value that can be compared, not an overflow.
        qint64 mayor = 0;
        // Waiting-list ids are text, so their number is cut out from the 7th character on. "ESPERA
        // 12" leaves " 12", with the blank still in front, and counts as 12.
        if (clase == QLatin1String("Espera")) {
            Recordset rs = cn.Consultar(QStringLiteral(
                "SELECT MAX(CDBL(MID(IdMesa, 7))) FROM COMANDAS WHERE IdMesa LIKE 'ESPERA %' "
                "AND ISNUMERIC(MID(IdMesa, 7))"));
            mayor = qint64(RstADO::Numero(rs, rs.Fields(0).Name()));
        } else {
            // Both comparisons exclude their bound, hence the shift by one: 1001 to 1999 is asked
            // as above 1000 and below 2000. Estado isn't tested, so numbers of paid accounts stay
            // taken while their lines are in the table.
            Recordset rs = cn.Consultar(QStringLiteral("SELECT MAX(%1) FROM COMANDAS WHERE %1 > ? AND %1 < ?")
                                            .arg(kIdNumerico),
                                        {desde - 1, hasta + 1});
            mayor = qint64(RstADO::Numero(rs, rs.Fields(0).Name()));
        }
        Recordset r = cn.Consultar(
            QStringLiteral("SELECT MAX(Numero) FROM NUMEROSCUENTA WHERE Clase = ? AND Fecha = ?"), {clase, fecha});
        mayor = qMax(mayor, qint64(RstADO::Numero(r, r.Fields(0).Name())));

        // With nothing found the highest is 0 and the class starts at desde, for example 1001.
        // With 1004 in the order lines and 1006 reserved, the next is 1007; gaps below the highest
        // are not filled.
        const qint64 siguiente = mayor < desde ? desde : mayor + 1;
        // After 1999 the counter sale would be 2000, which belongs to no class, so the call raises
        // before anything is reserved.
        if (siguiente > hasta) {
            const QString texto = clase == QLatin1String("Mostrador")
                ? QStringLiteral("Se agotaron los números de venta de mostrador del día (1001 a 1999).")
                : QStringLiteral("Se agotaron los números de domicilio del día (2001 a 2999).");
            throw vb::Error(6, texto);
        }
        cn.Ejecutar(QStringLiteral("INSERT INTO NUMEROSCUENTA (Clase, Fecha, Numero) VALUES (?, ?, ?)"),
                    {clase, fecha, siguiente});
        return QString::number(siguiente);
    });
}

// Each call uses up a number, even if no sale follows, so it can't serve to preview the next one.
QString DAO_Comandas::getMesaMostradorSiguiente()
{
    return reservarNumero(QStringLiteral("Mostrador"), 1001, 1999);
}

// Reserves through the call above and so takes a number of its own. The upper limit of 1999 keeps
// the result within 16 bits.
qint16 DAO_Comandas::MesaMostradorSiguiente()
{
    return qint16(getMesaMostradorSiguiente().toInt());
}

qint16 DAO_Comandas::getMesaDomicilioSiguiente()
{
    return qint16(reservarNumero(QStringLiteral("Domicilio"), 2001, 2999).toInt());
}

// The prefix, with its blank, has to agree with the LIKE pattern and the cut position in
// reservarNumero, or issued ids would no longer be found there.
QString DAO_Comandas::getMesaEsperaSiguiente()
{
    return QStringLiteral("ESPERA ") + reservarNumero(QStringLiteral("Espera"), 1, 2147483647);
}

// Gives 1 when nothing is pending and otherwise the last id plus one, until that last id is 50;
// then it searches for a gap. Every id it reads goes through vb::CInt.
qint16 DAO_Comandas::BuscarMesaDomicilio()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT IdMesa FROM COMANDAS WHERE Estado = 'Pendiente' GROUP BY IdMesa ORDER BY IdMesa"));
    if (rs.Eof())
        return 1;
    rs.MoveLast();
    const qint16 ultima = vb::CInt(rs.Fields(0).Value());
    if (ultima != 50)
        return qint16(ultima + 1);
    rs.MoveFirst();
    qint16 i = 1;
    qint16 id = 0;
    // Compares each id with its expected position. Ids 1, 2, 4, 50 give 3, because 4 stands where
    // 3 was expected. If no gap turns up, the last id read is returned.
    while (!rs.Eof()) {
        id = vb::CInt(rs.Fields(0).Value());
        if (id != i && i <= 50)
            return i;
        ++i;
        rs.MoveNext();
    }
    return id;
}

// Sums the head counts in Detalle2. PostearEnPrincipal writes the count on the first line of a
// posting only, so a party isn't counted once per line. The column can also hold the tail of a
// note, hence the numeric test. A failed query or conversion gives 0.
qint16 DAO_Comandas::getOcupacionClientes()
{
    try {
        Recordset rs = Conexion().Consultar(QStringLiteral(
            "SELECT SUM(CDBL(Detalle2)) FROM COMANDAS WHERE Estado = 'Pendiente' AND ISNUMERIC(Detalle2)"));
        return vb::CInt(RstADO::Numero(rs, rs.Fields(0).Name()));
    } catch (const vb::Error&) {
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Counts distinct ids with pending sales, so open counter sales, deliveries and waiting-list
// entries are included.
qint16 DAO_Comandas::getOcupacionMesa()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT COUNT(DISTINCT IdMesa) FROM COMANDAS WHERE Estado = 'Pendiente' AND Concepto = 'Ventas'"));
    return vb::CInt(RstADO::Numero(rs, rs.Fields(0).Name()));
}

// Only the table's first pending sales line decides, whereas getMesasPendientes looks at all of
// them. No line, or an Ok that isn't a number, means not printed.
bool DAO_Comandas::estaImpresa(const QString& idMesa)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Ok FROM COMANDAS WHERE IdMesa = ? AND Estado = 'Pendiente' AND Concepto = 'Ventas' "
                       "ORDER BY IdComanda"),
        {idMesa});
    if (rs.Eof())
        return false;
    return vb::IsNumeric(rs.Fields(0).Value()) && vb::CDbl(rs.Fields(0).Value()) > 0;
}

// The list starts with a blank element, so real entries begin at index 1. There is one entry per
// pending line, not per table, in order of entry; a table with three lines appears three times.
QList<TipoEstadoMesa> DAO_Comandas::getEstadosMesas()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT IdMesa, Ok, Detalle1 FROM COMANDAS WHERE Estado = 'Pendiente' ORDER BY IdComanda"));
    QList<TipoEstadoMesa> lista{TipoEstadoMesa{}};
    while (!rs.Eof()) {
        TipoEstadoMesa e;
        e.IdMesa = RstADO::Texto(rs, QStringLiteral("IdMesa"));
        // This is a text comparison: any Ok other than exactly "0" counts as billed, and only then
        // is Detalle1 passed on.
        if (RstADO::Texto(rs, QStringLiteral("Ok")) != QLatin1String("0")) {
            e.Estado = QStringLiteral("cuenta");
            e.Detalle = RstADO::Texto(rs, QStringLiteral("Detalle1"));
        } else {
            e.Estado = QStringLiteral("ocumpada");
        }
        lista.append(e);
        rs.MoveNext();
    }
    return lista;
}

void DAO_Comandas::EliminarMesa(const QString&)
{
    // Tables are open while they have pending lines; there is nothing to delete.
}
