// Order store: lines served and dispatched, line and delivery notes, the customer and
// the referrer of a bill.

#include "DAO_Comandas.h"

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/VariablesFunciones.h"
#include "platform/vb/VB.h"

// Blanks EstadoServer on the one line given; an id that matches no row changes nothing and raises
// no error here.
void DAO_Comandas::setDesmarcarModificacionFormula(qint32 idcomanda)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET EstadoServer = '' WHERE IdComanda = ?"), {idcomanda});
}

// Marks one line as served and stores in Tdm the current business-day minute less the row's
// IdProducto: with MinutosJornada at 750 and IdProducto at 735, Tdm becomes 15. The Desp <> 'S'
// guard keeps the first mark, so a second call leaves the stored time alone.
void DAO_Comandas::setDespachadoMesero(qint32 idcomanda)
{
    const int t = Variables::MinutosJornada();
    // With this setting on, serving the line also closes its DespCoc mark and gives Tdc the same
    // figure as Tdm. With it off, DespCoc and Tdc stay as they were.
    if (gDespacharComandasSinValidacion)
        Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Desp = 'S', DespCoc = 'S', Tdc = ? - IdProducto, "
                                           "Tdm = ? - IdProducto WHERE Desp <> 'S' AND IdComanda = ?"),
                            {t, t, idcomanda});
    else
        Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Desp = 'S', Tdm = ? - IdProducto "
                                           "WHERE Desp <> 'S' AND IdComanda = ?"),
                            {t, idcomanda});
}

void DAO_Comandas::MarcarDespachadoMesa(const QString& idmesa)
{
    const int t = Variables::MinutosJornada();
    clsConnAdmin& cn = Conexion();
    // The marks and their outbox rows stand or fall together.
    EnTransaccion(cn, [&] {
        cn.Ejecutar(QStringLiteral("UPDATE COMANDAS SET Desp = 'S', Tdm = ? WHERE Estado = 'Pendiente' AND IdMesa = ?"),
                    {t, idmesa});
        // Read after the update so that the queued rows carry the new marks. The same condition
        // still finds them because the update leaves Estado and IdMesa untouched.
        Recordset rs = cn.Consultar(
            QStringLiteral("SELECT * FROM COMANDAS WHERE Estado = 'Pendiente' AND IdMesa = ? ORDER BY IdComanda"),
            {idmesa});
        DAO_Comunicaciones().setComunicacionDestinos(rs, DAO_Comunicaciones::TablaComandas, QStringLiteral("A"),
                                                     DAO_Comunicaciones::kServidor);
    });
}

void DAO_Comandas::setDetalleComanda(qint32 idcomanda, const QString& detalle)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Detalle = ? WHERE IdComanda = ?"),
                        {Utilidades::Recortar(detalle, 100), idcomanda});
}

// The note goes on the newest sales row of the delivery. Without such a row the subquery yields
// NULL, which equals no id, so nothing is written. Notes on older rows stay and
// getDetalleDomicilio still returns them.
void DAO_Comandas::setDetalleDomicilio(const QString& domicilio, const QString& detalle)
{
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Detalle1 = ? WHERE IdComanda = (SELECT MAX(IdComanda) "
                                       "FROM COMANDAS WHERE Concepto = 'Ventas' AND IdMesa = ?)"),
                        {Utilidades::Recortar(detalle, 49), domicilio});
}

// Joins the notes in entry order, each after a space: "porton" and "piso 2" give " porton piso 2",
// leading space included. No notes gives an empty string.
QString DAO_Comandas::getDetalleDomicilio(const QString& domicilio)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Detalle1 FROM COMANDAS WHERE Detalle1 <> '' AND Concepto = 'Ventas' AND IdMesa = ? "
                       "ORDER BY IdComanda"),
        {domicilio});
    QString texto;
    while (!rs.Eof()) {
        const QString nota = RstADO::Texto(rs, QStringLiteral("Detalle1"));
        // Detalle1 also serves as the line's discount in getLineasFactura, where "0" means none,
        // so a "0" is not a note.
        if (nota != QLatin1String("0"))
            texto += QLatin1Char(' ') + nota;
        rs.MoveNext();
    }
    return texto;
}

// Writes the third party into `columna` of an invoice's rows (within the table when
// given) or of a table's open bill, and queues the rows changed, in one transaction.
qint32 DAO_Comandas::marcarTercero(const QString& columna, qint32 idTercero, qint32 idFactura, const QString& Mesa)
{
    // The condition and its values grow together and serve both the update and the read below; a
    // placeholder added to one needs its value added to the other at the same position.
    QString condicion;
    QVariantList valores;
    if (idFactura > 0) {
        condicion = QStringLiteral("IdFactura = ?");
        valores << idFactura;
        if (!Mesa.isEmpty()) {
            condicion += QStringLiteral(" AND IdMesa = ?");
            valores << Mesa;
        }
    } else if (!Mesa.isEmpty()) {
        // Without an invoice the rows are limited to pending ones, so bills already settled on the
        // same table keep their third party.
        condicion = QStringLiteral("IdMesa = ? AND Estado = 'Pendiente'");
        valores << Mesa;
    } else {
        // Stops here because an empty condition would leave the statement without a valid WHERE.
        throw vb::Error(5, QStringLiteral("No se indicó la factura ni la mesa."));
    }
    clsConnAdmin& cn = Conexion();
    return EnTransaccion(cn, [&] {
        // The column name is pasted into the SQL, since a name can't be bound; callers must pass a
        // fixed literal. The third party is bound first because SET comes before WHERE, and as
        // text, which is why getTerceroFactura converts it back.
        const qint64 filas = cn.Ejecutar(
            QStringLiteral("UPDATE COMANDAS SET %1 = ? WHERE ").arg(columna) + condicion,
            QVariantList{QString::number(idTercero)} + valores);
        Recordset rs = cn.Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE ") + condicion +
                                        QStringLiteral(" ORDER BY IdComanda"),
                                    valores);
        DAO_Comunicaciones().setComunicacionDestinos(rs, DAO_Comunicaciones::TablaComandas, QStringLiteral("A"),
                                                     DAO_Comunicaciones::kServidor);
        return qint32(filas);
    });
}

qint32 DAO_Comandas::setClienteFactura(qint32 idTercero, qint32 idFactura, const QString& Mesa)
{
    return marcarTercero(QStringLiteral("Tercero"), idTercero, idFactura, Mesa);
}

// The referrer lives in Usuario, so setting it leaves the customer in Tercero unchanged.
qint32 DAO_Comandas::setRecomendadorFactura(qint32 idTercero, qint32 idFactura, const QString& Mesa)
{
    return marcarTercero(QStringLiteral("Usuario"), idTercero, idFactura, Mesa);
}
