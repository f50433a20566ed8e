/*
 * Turns column lists and conditions into SQL for tables keyed by IdComanda, and hands stored rows
 * to the outbox. Table names, column names and conditions are joined into the statement as text,
 * so callers must pass fixed text there; only the values are bound. No transaction is opened here:
 * a caller that needs row and outbox entry to stand or fall together must hold one.
 */
#include "FilasLibro.h"

#include "foundation/Variables.h"

namespace FilasLibro {

qint64 Insertar(const QString& tabla, const Columnas& columnas)
{
    QStringList nombres;
    QStringList marcas;
    QVariantList valores;
    for (const auto& c : columnas) {
        nombres << (c.first == QLatin1String("Imp") ? QStringLiteral("\"Imp\"") : c.first);
        marcas << QStringLiteral("?");
        valores << c.second;
    }
    // Names, marks and values were filled in one pass, so their positions agree: columns Imp and
    // Ok give ("Imp", Ok) VALUES (?, ?).
    return Conexion().Insertar(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") +
                                   nombres.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                   marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                               valores);
}

void Encolar(DAO_Comunicaciones& com, const QString& tabla, qint64 id, qint16 codigo, const QString& funcion)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE IdComanda = ?"),
                                        {id});
    com.setComunicacion(rs, codigo, funcion, DAO_Comunicaciones::kServidor);
}

void EliminarEncolando(DAO_Comunicaciones& com, const QString& tabla, qint16 codigo, const QString& condicion,
                       const QVariantList& valores)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE ") + condicion +
                                            QStringLiteral(" ORDER BY IdComanda"),
                                        valores);
    // Queued before the DELETE, since afterwards there would be no row left to read.
    while (!rs.Eof()) {
        com.setComunicacion(rs, codigo, QStringLiteral("E"), DAO_Comunicaciones::kServidor);
        rs.MoveNext();
    }
    Conexion().Ejecutar(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE ") + condicion, valores);
}

}  // namespace FilasLibro
