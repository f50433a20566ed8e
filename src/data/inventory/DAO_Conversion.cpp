/*
 * Reads and adds CONVERSION rows over the shared connection, keeping nothing between calls, and
 * hands the insert to the settings through a hook that has to be filled before it is used.
 */
#include "DAO_Conversion.h"

#include "foundation/RstADO.h"
#include "foundation/ServiciosCarga.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"

QStringList DAO_Conversion::ListaMedidaInsumosReceta()
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Unidad FROM CONVERSION GROUP BY Unidad"));
    QStringList lista;
    for (; !rs.Eof(); rs.MoveNext()) lista << RstADO::Texto(rs, QStringLiteral("Unidad"));
    // The empty element lets a caller read the first entry even when the table has no rows.
    if (lista.isEmpty()) lista << QString();
    return lista;
}

bool DAO_Conversion::registrar_conversion(const QString& unidad, double cantidad, const QString& medida)
{
    Conexion().Ejecutar(QStringLiteral("INSERT INTO CONVERSION (Codigo, Unidad, Cantidad, Medida) VALUES (0, ?, ?, ?)"),
                        {unidad, cantidad, medida});
    return true;
}

double DAO_Conversion::conversion(const QString& unidad, const QString& medida, double cantidad)
{
    // The lowest rowid wins when a pair was registered twice, so the answer stays stable. With
    // 1000 stored for the pair, a cantidad of 2 gives 2000.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Cantidad FROM CONVERSION WHERE Unidad = ? AND Medida = ? ORDER BY rowid LIMIT 1"),
        {unidad, medida});
    if (rs.Eof()) return 1;
    return cantidad * RstADO::Numero(rs, QStringLiteral("Cantidad"));
}

QString DAO_Conversion::Fundamental(const QString& unidad)
{
    for (const QString& medida : {QStringLiteral("GRAMOS"), QStringLiteral("CC")}) {
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT Unidad FROM CONVERSION WHERE Medida = ? AND Unidad = ? LIMIT 1"), {medida, unidad});
        if (!rs.Eof()) return medida;
    }
    return QStringLiteral("UNIDAD");
}

void DAO_Conversion::RegistrarServiciosCarga()
{
    // The lambda builds its own object on each call and captures nothing, so the hook stays valid
    // after this method returns.
    ServiciosCarga::registrarConversion = [](const QString& unidad, double cantidad, const QString& medida) {
        return DAO_Conversion().registrar_conversion(unidad, cantidad, medida);
    };
}
