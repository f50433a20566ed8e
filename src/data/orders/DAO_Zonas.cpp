/*
 * Stores the floor plan's zones in ZONAS and offers their list to start-up loading through a
 * ServiciosCarga slot. GrabarZonas only inserts, so replacing the list takes LimpiarZonas first,
 * then one call per zone in list order.
 */
#include "DAO_Zonas.h"

#include "foundation/RstADO.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "platform/ado/LecturaFilas.h"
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
    // The message loop runs once per row: timer handlers may run meanwhile.
    QList<TipoZona> lista = LecturaFilas::AlMenosUna<TipoZona>(rs, [](const Recordset& r) {
        TipoZona z;
        z.Id = RstADO::Texto(r, QStringLiteral("id"));
        z.Nombre = RstADO::Texto(r, QStringLiteral("Nombre"));
        vb::DoEvents();
        return z;
    });
    RstADO::RstCerrar(rs);
    return lista;
}

void DAO_Zonas::RegistrarServiciosCarga()
{
    // Each call builds its own DAO_Zonas, so the slot depends on no object staying alive.
    ServiciosCarga::cargarZonas = [] { return DAO_Zonas().ListaZonas(); };
}
