#include "MinutoJornadaSql.h"

#include "NewVB.h"

namespace MinutoJornadaSql {

QString Expresion(const QString& columna)
{
    const QString h = QStringLiteral("CAST(substr(%1, 1, 2) AS INTEGER)").arg(columna);
    const QString m = QStringLiteral("CAST(substr(%1, 4, 2) AS INTEGER)").arg(columna);
    return QStringLiteral("(%1 * 60 + %2 + CASE WHEN %1 < 5 THEN 1440 ELSE 0 END)").arg(h, m);
}

QString Filtro(const QString& hora, const QString& columna, QVariantList& valores)
{
    if (hora.trimmed().isEmpty() || hora.trimmed() == QLatin1String("00:00:00"))
        return QString();
    valores << qint64(NewVB::MinutosDia(hora));
    return QStringLiteral(" AND %1 > ?").arg(Expresion(columna));
}

}  // namespace MinutoJornadaSql
