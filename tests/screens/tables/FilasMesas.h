#pragma once
// Fixture rows for the table-service screens: floor plan, pending order lines, users.

#include "TestDb.h"
#include "data/session/DAO_Accesos.h"
#include "data/session/Sesion.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

inline void ZonaFixture(TestDb& db, const QString& id, const QString& nombre)
{
    db.exec(QStringLiteral("INSERT INTO ZONAS (id, Nombre) VALUES (?, ?)"), {id, nombre});
}

// posicionX is the top offset, posicionY the left one.
inline void MesaFixture(TestDb& db, const QString& id, int zona, double top, double left, double ancho, double alto)
{
    db.exec(QStringLiteral("INSERT INTO MESAS (idmesa, Zona, posicionX, posicionY, ancho, Alto) VALUES (?, ?, ?, ?, ?, ?)"),
            {id, zona, top, left, ancho, alto});
}

// One pending sales line; its id.
inline qint64 PendienteFixture(TestDb& db, const QString& mesa, const QVariantList& extra = {})
{
    // extra: Valor, Hora, Nick, Desp, DespCoc, IdProducto
    const QVariantList v = extra.isEmpty() ? QVariantList{1000.0, QStringLiteral("20:00:00"), QStringLiteral("ANA"),
                                                          QStringLiteral("X"), QStringLiteral("Y"), 1200}
                                           : extra;
    db.exec(QStringLiteral("INSERT INTO COMANDAS (IdMesa, NombreProducto, Cantidad, Valor, Hora, Nick, Mesero, Desp, DespCoc, "
                           "IdProducto, Estado, Concepto, Ok) VALUES (?, 'Sopa', -2, ?, ?, ?, ?, ?, ?, ?, 'Pendiente', 'Ventas', '0')"),
            {mesa, v[0], v[1], v[2], v[2], v[3], v[4], v[5]});
    Recordset rs = db.conn().Consultar(QStringLiteral("SELECT MAX(IdComanda) FROM COMANDAS"));
    return rs.Fields(0).Value().toLongLong();
}

// Signs `nombre` in with a profile of its own holding the rights given.
inline void EntrarComo(TestDb& db, const QString& nombre, const QStringList& funciones = {})
{
    static int n = 0;
    const QString perfil = QStringLiteral("TURNO%1").arg(++n);
    db.exec(QStringLiteral("INSERT INTO ACCESOS (Acceso) VALUES (?)"), {perfil});
    for (const QString& f : funciones)
        db.exec(QStringLiteral("INSERT INTO [Acceso-Funcion] (Acceso, IdFuncion) SELECT ?, Id FROM FUNCIONES WHERE Funcion = ?"),
                {perfil, f});
    clsUsuario u;
    u.setNombre(nombre);
    u.setNick(nombre.left(3).toLower());
    DAO_Accesos accesos;
    u.acceso()->setFunciones(accesos.getListaFunciones(perfil));
    u.acceso()->setEntidades(accesos.getListaEntidades(perfil));
    gUsuario = u;
}
