/*
 * Loads the demo restaurant into a database without staff of its own and gathers the sign-in codes
 * to show. Cargar has to run before the stored keys are hashed, as a code needs the key in the
 * clear; TextoCodigos then turns its result into text.
 */
#include "Demostracion.h"

#include "foundation/EsquemaBD.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"
#include "data/session/ClavesUsuario.h"

namespace Demostracion {

QList<CodigoIngreso> Cargar(bool* omitida)
{
    if (omitida)
        *omitida = false;
    // Employee 101 and rows without a number don't count as staff, so a database holding only
    // those still gets the demo.
    Recordset propio = Conexion().Consultar(
        QStringLiteral("SELECT COUNT(*) FROM PW WHERE IdEmpleado IS NOT NULL AND IdEmpleado <> 101"));
    if (!propio.Eof() && propio.Fields(0).Value().toLongLong() > 0) {
        if (omitida)
            *omitida = true;
        return {};
    }
    EsquemaBD::CargarDemo(Conexion().connection());

    QList<CodigoIngreso> codigos;
    QString claveInicial;
    Recordset rs = Conexion().Consultar(QStringLiteral(
        "SELECT IdEmpleado, pw, Nombre, labor FROM PW WHERE IdEmpleado > 0 ORDER BY IdEmpleado"));
    for (; !rs.Eof(); rs.MoveNext()) {
        QString clave = rs.Fields(QStringLiteral("pw")).Value().toString();
        if (ClavesUsuario::EsCifrada(clave))
            continue;
        if (clave.isEmpty()) {
            if (claveInicial.isEmpty())
                claveInicial = ClavesUsuario::ClaveInicial();
            clave = claveInicial;
        }
        // Employee 205 with the key "4321" gives the code "2054321".
        codigos.append({rs.Fields(QStringLiteral("Nombre")).Value().toString(),
                        rs.Fields(QStringLiteral("labor")).Value().toString(),
                        QString::number(rs.Fields(QStringLiteral("IdEmpleado")).Value().toLongLong()) + clave});
    }
    return codigos;
}

QString TextoCodigos(const QList<CodigoIngreso>& codigos)
{
    QString texto = QStringLiteral("Restaurante de demostración cargado. Códigos de ingreso "
                                   "(número de empleado seguido de la clave):\n");
    // The three-argument arg fills the places in one pass, so a "%1" inside a name stays as it is.
    for (const CodigoIngreso& c : codigos)
        texto += QStringLiteral("  %1 (%2): %3\n").arg(c.nombre, c.labor, c.codigo);
    return texto;
}

}  // namespace Demostracion
