/*
 * Queues settings and catalogue data for the server through DAO_Comunicaciones, and keeps a few
 * local records the settings panel needs. Settings rows pass through a filter that holds back the
 * private keys before they are queued. The establishment is stored as a party found by its
 * document, and supplies are given an inventory list number by code.
 */
#include "DAO_Configuracion.h"

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"

const QStringList& DAO_Configuracion::ClavesPrivadas()
{
    // FilasParaServidor binds exactly two names; a third entry here also needs a third placeholder
    // and argument there.
    static const QStringList claves{QStringLiteral("Clave Adicional Maestro"), QStringLiteral("Clave Inicial Usuarios")};
    return claves;
}

Recordset DAO_Configuracion::FilasParaServidor()
{
    // NULL NOT IN (...) is not true in SQL, so without the IS NULL test rows with no name would be
    // left out.
    const QStringList& claves = ClavesPrivadas();
    // In a fixed order: the rows are queued in it, and a store gives unordered rows in whatever
    // order it keeps them (a server moves a row it updates).
    return Conexion().Consultar(QStringLiteral("SELECT * FROM XX0100 WHERE Nombre IS NULL OR Nombre NOT IN (?, ?) "
                                               "ORDER BY Nombre, Descripcion, Vr"),
                                {claves.at(0), claves.at(1)});
}

void DAO_Configuracion::EncolarParaServidor()
{
    DAO_Comunicaciones com;
    // The "E" request is queued ahead of the "A" rows; keep this order.
    com.setSolicitud(DAO_Comunicaciones::TablaXX0100, QStringLiteral("E"), DAO_Comunicaciones::kServidor, QString());
    Recordset filas = FilasParaServidor();
    com.setComunicacionDestinos(filas, DAO_Comunicaciones::TablaXX0100, QStringLiteral("A"),
                                DAO_Comunicaciones::kServidor);
}

void DAO_Configuracion::SubirCatalogo()
{
    DAO_Comunicaciones com;
    // The three requests and the three lists are queued within one transaction, each request
    // before its list.
    EnTransaccion(Conexion(), [&] {
        for (qint16 tabla : {DAO_Comunicaciones::TablaInsumos, DAO_Comunicaciones::TablaProductos,
                             DAO_Comunicaciones::TablaRzs})
            com.setSolicitud(tabla, QStringLiteral("E"), DAO_Comunicaciones::kServidor, QString());
        com.setListaInusmos();
        com.setListaProductos();
        com.setListaRzs();
    });
}

void DAO_Configuracion::SolicitarSucursales()
{
    DAO_Comunicaciones().setSolicitud(DAO_Comunicaciones::TablaSucYAgen, QStringLiteral("A"),
                                      DAO_Comunicaciones::kServidor, QString());
}

void DAO_Configuracion::RegistrarEstablecimiento(const TipoTercero& datos)
{
    // An empty document would find any party stored without one.
    if (datos.IdDocumento.trimmed().isEmpty())
        return;
    DAO_Terceros terceros;
    // Starts from the stored party, so fields not assigned below keep their values on an update.
    TipoTercero t = terceros.getTerceroPorDocumento(datos.IdDocumento);
    // Must be worked out before Nombre is overwritten: an empty name is how a party not found is
    // recognised.
    const bool existe = !t.Nombre.isEmpty();
    t.Nombre = datos.Nombre;
    t.IdDocumento = datos.IdDocumento;
    t.Direccion = datos.Direccion;
    t.Telefono1 = datos.Telefono1;
    t.Telefono2 = datos.Telefono2;
    t.representante = datos.representante;
    t.TipoDocumento = datos.TipoDocumento;
    t.regimen = datos.regimen;
    t.SyA = true;
    t.OTRO = true;
    t.idCliente = gIdCliente;
    if (existe) {
        terceros.ActualizarTercero(t);
        terceros.ActualizarRolesTercero(t);
    } else {
        terceros.RegistrarTercero(t);
    }
}

Recordset DAO_Configuracion::InsumosInventario()
{
    // The same eight-character test guards AsignarListaInventario, so both work on the same set of
    // supplies.
    return Conexion().Consultar(QStringLiteral(
        "SELECT Nombre, Codigo, Inventario FROM INSUMOS WHERE length(trim(Codigo)) = 8 ORDER BY Nombre"));
}

// True when at least one row was updated. An unknown code, or one whose trimmed length is not 8,
// gives false.
bool DAO_Configuracion::AsignarListaInventario(const QString& codigo, int numero)
{
    return Conexion().Ejecutar(
               QStringLiteral("UPDATE INSUMOS SET Inventario = ? WHERE length(trim(Codigo)) = 8 AND Codigo = ?"),
               {numero, codigo}) > 0;
}
