/*
 * Empties, fills and reads the ZONAS table, and lends the reading to ServiciosCarga through a
 * function slot.
 */
#include "orders/DAO_Zonas.h"

#include "foundation/RstADO.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

void DAO_Zonas::LimpiarZonas()
{
    Conexion().Ejecutar(QStringLiteral("DELETE FROM ZONAS"));
}

void DAO_Zonas::GrabarZonas(const TipoZona& zona)
{
    Conexion().Ejecutar(QStringLiteral("INSERT INTO ZONAS (id, Nombre) VALUES (?, ?)"),
                        {zona.Id, zona.Nombre});
}

QList<TipoZona> DAO_Zonas::ListaZonas()
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT id, Nombre FROM ZONAS ORDER BY Orden"));
    QList<TipoZona> lista;
    while (!rs.Eof()) {
        TipoZona z;
        z.Id = RstADO::Texto(rs, QStringLiteral("id"));
        z.Nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
        lista.append(z);
        rs.MoveNext();
        vb::DoEvents();
    }
    RstADO::RstCerrar(rs);
    // An empty table gives one default-built zone, so callers cannot use isEmpty() to learn that
    // none is stored.
    if (lista.isEmpty())
        lista.append(TipoZona{});
    return lista;
}

void DAO_Zonas::RegistrarServiciosCarga()
{
    // The lambda captures nothing and builds a DAO_Zonas per call, so the registering object need
    // not outlive this.
    ServiciosCarga::cargarZonas = [] { return DAO_Zonas().ListaZonas(); };
}
