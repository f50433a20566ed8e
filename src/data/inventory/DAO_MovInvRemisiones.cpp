// DAO_MovInv: the lists of remission and receipt documents.

#include "DAO_MovInv.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"

namespace {

// A date for binding; NULL (nothing matches) for a text that is no date.
QVariant fechaParametro(const QString& sql)
{
    // A typed null keeps the parameter a date. Compared with >= or <= it is never true, so one bad
    // end empties the result instead of leaving the range open.
    if (sql.isEmpty()) return QVariant(QMetaType(QMetaType::QDate));
    return Utilidades::FechaValor(sql);
}

// AND binds tighter than OR: without the outer parentheses every remission would pass, whatever
// its date.
const QString kDocumentos = QStringLiteral("(Concepto = 'Recibo' OR Concepto = 'Remision')");

// A table name cannot be bound, so it is spliced into the text: pass fixed names only. Each use
// adds two date placeholders.
QString SelectDocumentos(const QString& tabla)
{
    // Lines at 10:00 and 10:07 that agree in all the grouped columns become one row with HORA
    // 10:07; a different Detalle gives a row of its own.
    return QStringLiteral("SELECT Concepto AS CONCEPTO, MAX(Hora) AS HORA, Fecha AS FECHA, NumeroRR AS Documento, "
                          "Detalle AS DETALLE, IdTercero AS idTercero, SyA "
                          "FROM %1 AS M WHERE Fecha >= ? AND Fecha <= ? AND %2 "
                          "GROUP BY NumeroRR, Concepto, Detalle, IdTercero, SyA, Fecha")
        .arg(tabla, kDocumentos);
}

}  // namespace

// Both texts are rewritten in place, so the caller gets them back in FechaSQL's form. ORDER BY
// goes by column position: date, hour, number.
Recordset DAO_MovInv::getHistoricoRemisionesRs(QString& fechaInicial, QString& fechaFinal)
{
    fechaInicial = Utilidades::FechaSQL(fechaInicial);
    fechaFinal = Utilidades::FechaSQL(fechaFinal);
    const QVariant desde = fechaParametro(fechaInicial);
    const QVariant hasta = fechaParametro(fechaFinal);
    // The open day's lines are still in movinvhoy: a range that holds the business date
    // finds them there whichever end of the range that date is.
    return Conexion().Consultar(SelectDocumentos(QStringLiteral("movinv")) + QStringLiteral(" UNION ") +
                                    SelectDocumentos(QStringLiteral("movinvhoy")) + QStringLiteral(" ORDER BY 3, 2, 4"),
                                {desde, hasta, desde, hasta});
}

// Statement and values grow side by side: a condition and its value must be added in the same
// step, since placeholders are filled by position. The inner join leaves out documents whose
// IdTercero is not in TERCEROS.
Recordset DAO_MovInv::ListaDocumentosRs(QString& fechaInicial, QString& fechaFinal, const QString& concepto,
                                        qint32 idTercero, const QString& idSyA)
{
    fechaInicial = Utilidades::FechaSQL(fechaInicial);
    fechaFinal = Utilidades::FechaSQL(fechaFinal);
    QString sql = QStringLiteral(
        "SELECT M.Concepto AS CONCEPTO, M.Control AS nRemision, M.NumeroRR AS nDocumento, M.Fecha, T.Nombre AS Tercero, "
        "M.IdTercero AS Documento, M.SyA "
        "FROM movinv AS M INNER JOIN TERCEROS AS T ON T.IdDocumento = M.IdTercero "
        "WHERE M.Fecha >= ? AND M.Fecha <= ?");
    QVariantList valores{fechaParametro(fechaInicial), fechaParametro(fechaFinal)};
    if (concepto == QLatin1String("Todos")) {
        sql += QStringLiteral(" AND (M.Concepto = 'Remision' OR M.Concepto = 'Recibo')");
    } else {
        sql += QStringLiteral(" AND M.Concepto = ?");
        valores << concepto;
    }
    // idSyA counts only together with a third party; with idTercero 0 it is ignored.
    if (idTercero > 0) {
        sql += QStringLiteral(" AND T.idTercero = ?");
        valores << idTercero;
        if (!idSyA.isEmpty()) {
            sql += QStringLiteral(" AND M.SyA = ?");
            valores << idSyA;
        }
    }
    sql += QStringLiteral(" GROUP BY M.Control, M.Concepto, M.NumeroRR, M.Fecha, T.Nombre, M.IdTercero, M.SyA "
                          "ORDER BY M.Fecha, M.NumeroRR");
    return Conexion().Consultar(sql, valores);
}
