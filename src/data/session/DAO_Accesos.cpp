/*
 * Stores access profiles with their rights and answers what a profile may use. Rights go in
 * through registrar, which replaces a profile's rows as a block. They come out through
 * getListaFunciones, one entry per active function, and through getListaEntidades, which sums the
 * rows per entity. getModulo takes a separate path: it reads the catalogue's active flags alone,
 * for the entities that EntidadesModulo names, and takes no account of profiles.
 */
#include "DAO_Accesos.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "Sesion.h"

// The inner SELECT yields one row or none, so the existence test and the insert are a single
// statement. The test folds both sides, so a name stored in another case also counts as present.
QVariant DAO_Accesos::crearAcceso(const QString& acceso)
{
    // The name is the key of the profiles: creating one that exists already keeps it.
    Conexion().Ejecutar(QStringLiteral("INSERT INTO ACCESOS (Acceso) SELECT ? WHERE NOT EXISTS "
                                       "(SELECT 1 FROM ACCESOS WHERE upper(Acceso) = upper(?))"),
                        {vb::UCase(acceso), vb::UCase(acceso)});
    return QVariant();
}

// The delete goes by the argument, the inserts by each item's own profile name, so the caller must
// pass items that carry this same profile. An empty list leaves the profile without rights.
bool DAO_Accesos::registrar(const QList<clsFuncion>& lista, const QString& acceso)
{
    try {
        // The old rights stay unless the new ones are all written.
        EnTransaccion(Conexion(), [&] {
            Conexion().Ejecutar(QStringLiteral("DELETE FROM [Acceso-Funcion] WHERE upper(ACCESO) = upper(?)"),
                                {acceso});
            for (const clsFuncion& f : lista)
                Conexion().Ejecutar(
                    QStringLiteral("INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion) VALUES (?, ?)"),
                    {f.acceso(), f.id()});
        });
        return true;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(
            QStringLiteral("Error ") + QString::number(e.Number()) + QStringLiteral(" (") + e.Description() +
                QStringLiteral(") en procedimiento registrar de Módulo de clase DAO_Accesos"),
            ui::vbOKOnly, QString());
        return false;
    }
}

std::shared_ptr<ColeccionFunciones> DAO_Accesos::getListaFunciones(const QString& acceso)
{
    Recordset rs;
    // Both queries return the same four columns, so the loop below serves either; without a
    // profile name the flag is the constant 0.
    if (!acceso.isEmpty()) {
        rs = Conexion().Consultar(
            QStringLiteral("SELECT F.Id, F.Entidad, F.Funcion, "
                           "CASE WHEN EXISTS (SELECT 1 FROM [Acceso-Funcion] AS A "
                           "WHERE A.IdFuncion = F.Id AND upper(A.Acceso) = upper(?)) THEN 1 ELSE 0 END "
                           "AS Habilitado "
                           "FROM FUNCIONES AS F WHERE F.Activa <> 0 ORDER BY F.Entidad, F.Funcion"),
            {acceso});
    } else {
        rs = Conexion().Consultar(
            QStringLiteral("SELECT Id, Entidad, Funcion, 0 AS Habilitado "
                           "FROM FUNCIONES WHERE Activa <> 0 ORDER BY Entidad, Funcion"));
    }
    auto lista = std::make_shared<ColeccionFunciones>();
    for (; !rs.Eof(); rs.MoveNext()) {
        clsFuncion f;
        f.setAcceso(acceso);
        f.setFuncion(rs.Fields(QStringLiteral("Funcion")).toString());
        f.setEntidad(rs.Fields(QStringLiteral("entidad")).toString());
        f.setId(rs.Fields(QStringLiteral("id")).toLong());
        f.setHabilitado(rs.Fields(QStringLiteral("Habilitado")).Value().toInt() != 0);
        lista->Add(f, f.Funcion());
    }
    rs.Close();
    return lista;
}

std::shared_ptr<ColeccionEntidades> DAO_Accesos::getListaEntidades(const QString& acceso)
{
    // Counts rows of inactive functions too, which the query below leaves out; when it is false
    // every entry comes out false.
    const bool tiene = TieneFunciones(acceso);
    // Per entity used by any profile, how many of its active functions this profile holds.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT F.Entidad AS ENTIDAD, "
                       "SUM(CASE WHEN upper(AC.Acceso) = upper(?) THEN 1 ELSE 0 END) AS VALOR "
                       "FROM [Acceso-Funcion] AS AC INNER JOIN FUNCIONES AS F ON F.Id = AC.IdFuncion "
                       "WHERE F.Activa <> 0 GROUP BY F.Entidad ORDER BY F.Entidad"),
        {acceso});
    auto lista = std::make_shared<ColeccionEntidades>();
    for (; !rs.Eof(); rs.MoveNext()) {
        // With three rows for an entity, two of them this profile's, VALOR is 2 and the entry is
        // true. With rows of other profiles only, VALOR is 0 and the entity is still listed, as
        // false.
        const bool valor = tiene && rs.Fields(QStringLiteral("VALOR")).Value().toLongLong() > 0;
        lista->Add(valor, rs.Fields(QStringLiteral("entidad")).toString());
    }
    rs.Close();
    return lista;
}

QStringList DAO_Accesos::getAccesos()
{
    QStringList lista;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Acceso FROM ACCESOS"));
    for (; !rs.Eof(); rs.MoveNext()) lista.append(rs.Fields(QStringLiteral("acceso")).toString());
    rs.Close();
    return lista;
}

bool DAO_Accesos::TieneFunciones(const QString& acceso)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT COUNT(*) AS CNT FROM [Acceso-Funcion] WHERE upper(ACCESO) = upper(?)"),
        {acceso});
    const bool tiene = !rs.Eof() && rs.Fields(QStringLiteral("cnt")).Value().toLongLong() > 0;
    rs.Close();
    return tiene;
}

// The comparison is exact, case included. The entity names returned must equal the text in
// FUNCIONES.Entidad, because getModulo binds them as they stand.
QStringList DAO_Accesos::EntidadesModulo(const QString& modulo)
{
    if (modulo == QLatin1String("Inventario"))
        return {QStringLiteral("Inventarios"), QStringLiteral("Acompañamientos"), QStringLiteral("Recetas"),
                QStringLiteral("Proveedores"), QStringLiteral("Compras y Gastos")};
    if (modulo == QLatin1String("Creditos"))
        return {QStringLiteral("Terceros"), QStringLiteral("Asistencia"), QStringLiteral("Cuentas por Pagar"),
                QStringLiteral("Clientes")};
    if (modulo == QLatin1String("Domicilio")) return {QStringLiteral("Domicilios")};
    if (modulo == QLatin1String("Contabilidad")) return {QStringLiteral("Contabilidad")};
    if (modulo == QLatin1String("Reservas")) return {QStringLiteral("Reservas")};
    if (modulo == QLatin1String("Web")) return {QStringLiteral("Web")};
    return {};
}

bool DAO_Accesos::getModulo(const QString& modulo)
{
    const QStringList entidades = EntidadesModulo(modulo);
    // Checked before the query is built, since an unknown area would otherwise give an empty IN
    // list and simply read as switched off.
    if (entidades.isEmpty())
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Módulo desconocido: ") + modulo);
    // An area is on when any function of any of its entities is active.
    QString marcas;
    QVariantList parametros;
    for (const QString& e : entidades) {
        // One mark per entity keeps marks and values in step: "Creditos" gives "?, ?, ?, ?" and
        // four parameters.
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        parametros.append(e);
    }
    Recordset rs =
        Conexion().Consultar(QStringLiteral("SELECT COUNT(*) AS CNT FROM FUNCIONES WHERE Activa <> 0 "
                                            "AND Entidad IN (") +
                                 marcas + QStringLiteral(")"),
                             parametros);
    const bool activo = !rs.Eof() && rs.Fields(QStringLiteral("CNT")).Value().toLongLong() > 0;
    rs.Close();
    return activo;
}
