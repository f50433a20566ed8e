/*
 * Takes cost figures from CONSULTACOSTOS and stores them in COSTOS under the business date. One
 * path writes a single object and queues its row for the server; the other copies the whole query
 * in one SQL statement and queues nothing itself. Both run in a transaction, so a failed step
 * leaves no partial snapshot.
 */
#include "DAO_Costos.h"

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/vb/VB.h"

QList<clsCosto> DAO_Costos::getAll()
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM CONSULTACOSTOS"));
    QList<clsCosto> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        clsCosto c;
        c.set_Codigo(vb::CStr(rs.Fields(QStringLiteral("Codigo")).Value()));
        c.set_Nombre(vb::CStr(rs.Fields(QStringLiteral("Nombre")).Value()));
        c.set_medida(vb::CStr(rs.Fields(QStringLiteral("medida")).Value()));
        // Each cost is the sum of two query columns: 3 in ipromedio and 2 in rpromedio give a
        // CostoP of 5.
        c.set_CostoP(vb::CDbl(rs.Fields(QStringLiteral("ipromedio")).Value()) +
                     vb::CDbl(rs.Fields(QStringLiteral("rpromedio")).Value()));
        c.set_CostoUEPS(vb::CDbl(rs.Fields(QStringLiteral("iueps")).Value()) +
                        vb::CDbl(rs.Fields(QStringLiteral("rueps")).Value()));
        lista << c;
    }
    return lista;
}

void DAO_Costos::setCosto(const clsCosto& costo)
{
    clsConnAdmin& c = Conexion();
    EnTransaccion(c, [&] {
        const qint64 id = c.Insertar(
            QStringLiteral("INSERT INTO COSTOS (Fecha, Codigo, Nombre, Medida, CostoP, CostoPEPS, CostoUEPS) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {Utilidades::FechaTrabajoValor(), costo.Codigo(), costo.Nombre(), costo.medida(), costo.CostoP(),
             costo.CostoPEPS(), costo.CostoUEPS()});
        // This insert's own row, whatever other stations write meanwhile.
        Recordset fila = c.Consultar(QStringLiteral("SELECT * FROM COSTOS WHERE IDRegistro = ?"), {id});
        // The queue takes a recordset, which is why the new row is read back by its id first.
        DAO_Comunicaciones().setComunicacion(fila, DAO_Comunicaciones::TablaCostos, QStringLiteral("A"),
                                             DAO_Comunicaciones::kServidor);
    });
}

void DAO_Costos::setAllCosto()
{
    clsConnAdmin& c = Conexion();
    const QDate dia = Utilidades::FechaTrabajoValor();
    EnTransaccion(c, [&] {
        // With a business date of 31 March in a common year, the limit is 31 December: that day's
        // rows go and those of 1 January stay.
        c.Ejecutar(QStringLiteral("DELETE FROM COSTOS WHERE Fecha <= ?"), {dia.addDays(-90)});
        // MAX folds several query rows of one code and name into one without adding them up: costs
        // of 4 and 6 are stored as 6.
        c.Ejecutar(QStringLiteral("INSERT INTO COSTOS (Fecha, Codigo, Nombre, Medida, CostoP, CostoUEPS, CostoPEPS) "
                                  "SELECT ?, Codigo, Nombre, MAX(medida), MAX(ipromedio + rpromedio), "
                                  "MAX(iueps + rueps), 0 FROM CONSULTACOSTOS WHERE length(Nombre) > 0 "
                                  "GROUP BY Codigo, Nombre"),
                   {dia});
    });
}
