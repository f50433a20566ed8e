/*
 * Keeps the floor plan in MESAS and works out the occupied tables from pending lines in COMANDAS.
 * setMesa only inserts, so replacing a plan takes LipiarMesas first and then one setMesa per
 * table. The occupied list never consults MESAS, so it can hold an id the plan lacks.
 */
#include "DAO_Mesas.h"

#include "foundation/RstADO.h"
#include "foundation/Variables.h"
#include "platform/ado/LecturaFilas.h"
#include "platform/vb/VB.h"

void DAO_Mesas::LipiarMesas()
{
    Conexion().Ejecutar(QStringLiteral("DELETE FROM MESAS"));
}

void DAO_Mesas::setMesa(const TipoPosicionMesa& mesa)
{
    // Orden is left to the database, although getMesas sorts by it.
    Conexion().Ejecutar(QStringLiteral("INSERT INTO MESAS (idmesa, Zona, posicionX, posicionY, Alto, ancho) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {mesa.IdMesa, int(mesa.Zona), mesa.PosicionX, mesa.PosicionY, mesa.Alto, mesa.Ancho});
}

QList<TipoPosicionMesa> DAO_Mesas::getMesasOcupadas()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT IdMesa FROM COMANDAS WHERE Estado = 'Pendiente' GROUP BY IdMesa ORDER BY IdMesa"));
    QList<TipoPosicionMesa> lista;
    while (!rs.Eof()) {
        // The numeric test comes first, so a named id such as "Barra" is kept without reaching
        // CDbl; "12" is kept and "1000" dropped.
        const QString id = RstADO::Texto(rs, QStringLiteral("IdMesa"));
        // Numeric ids of 1000 and above are counter sales and deliveries, not on the map.
        if (!vb::IsNumeric(id) || vb::CDbl(id) < 1000) {
            TipoPosicionMesa m;
            m.IdMesa = id;
            lista.append(m);
        }
        rs.MoveNext();
    }
    RstADO::RstCerrar(rs);
    // Tested after the filter, so pending counter sales alone still yield the blank record.
    if (lista.isEmpty())
        lista.append(TipoPosicionMesa{});
    return lista;
}

namespace {
// A size that is missing or reads as 0 gives the standard 1000 units.
double Medida(const Recordset& rs, const QString& campo)
{
    const double v = RstADO::Numero(rs, campo);
    // The test uses the whole number, so 0.4 also becomes 1000, while other sizes keep their
    // fraction.
    return vb::CLng(v) == 0 ? 1000.0 : v;
}
}  // namespace

QList<TipoPosicionMesa> DAO_Mesas::getMesas()
{
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT idmesa, Zona, posicionX, posicionY, Alto, ancho FROM MESAS ORDER BY Orden"));
    return LecturaFilas::AlMenosUna<TipoPosicionMesa>(rs, [](const Recordset& r) {
        TipoPosicionMesa m;
        m.IdMesa = RstADO::Texto(r, QStringLiteral("idmesa"));
        m.Zona = qint16(RstADO::Entero(r, QStringLiteral("Zona")));
        m.PosicionX = RstADO::Numero(r, QStringLiteral("posicionX"));
        m.PosicionY = RstADO::Numero(r, QStringLiteral("posicionY"));
        m.Alto = Medida(r, QStringLiteral("Alto"));
        m.Ancho = Medida(r, QStringLiteral("ancho"));
        m.Activa = true;
        return m;
    });
}
