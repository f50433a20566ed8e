#include "DAO_Konta.h"

#include "foundation/FechaTrabajo.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"

namespace {

const QString kSaldoCierre = QStringLiteral("Saldo al cierre ***");

// The classes a statement reads, tested on the code's first character as text: a code
// that does not begin with a digit simply belongs to none of them.
struct Estado {
    QString clases;      // condition on the journal code for the detail rows
    QString clasesTotal; // the same for the summary row
    QString columnas;    // the amount columns of the detail rows
    QString total;       // the select list of the summary row
};

QString Nivel(const Estado& e, int n)
{
    return QStringLiteral("SELECT p.Codigo AS Codigo, p.Nombre AS Nombre, %1 FROM KONTA AS k "
                          "INNER JOIN PUC AS p ON p.Codigo = substr(k.Codigo, 1, %2) "
                          "WHERE k.Fecha >= ? AND k.Fecha < ? AND %3 GROUP BY p.Codigo, p.Nombre ")
        .arg(e.columnas)
        .arg(n)
        .arg(e.clases);
}

// The five selects joined by UNION (levels 1, 2, 4, 6, then the summary row), each bound
// to the month's range.
ado::Recordset Consultar(const Estado& e, int mes, int anio)
{
    QDate desde(anio, 1, 1), hasta(anio, 1, 1);
    if (mes >= 1 && mes <= 12) {
        desde = QDate(anio, mes, 1);
        hasta = desde.addMonths(1);
    }
    QString sql;
    QVariantList valores;
    for (int n : {1, 2, 4, 6}) {
        sql += Nivel(e, n) + QStringLiteral("UNION ");
        valores << desde << hasta;
    }
    sql += QStringLiteral("SELECT %1 FROM KONTA AS k INNER JOIN PUC AS p ON p.Codigo = substr(k.Codigo, 1, 1) "
                          "WHERE k.Fecha >= ? AND k.Fecha < ? AND %2 ORDER BY Codigo")
               .arg(e.total, e.clasesTotal);
    valores << desde << hasta;
    return Conexion().Consultar(sql, valores);
}

const QString kPrimerCaracter = QStringLiteral("substr(k.Codigo, 1, 1)");

}  // namespace

ado::Recordset DAO_Konta::CuentasArbolPuc(const QString& cuenta)
{
    // substr keeps the match exact: a prefix holding "%" or "_" matches only itself.
    return Conexion().Consultar(QStringLiteral("SELECT Codigo AS codigo, Nombre AS nombre FROM PUC "
                                               "WHERE substr(Codigo, 1, ?) = ? ORDER BY CAST(Codigo AS TEXT)"),
                                {qint32(cuenta.size()), cuenta});
}

ado::Recordset DAO_Konta::BalancePrueba(int mes, int anio)
{
    const QString clases = kPrimerCaracter + QStringLiteral(" <> '3'");
    return Consultar(
        {clases, clases,
         QStringLiteral("SUM(k.\"centro de costo\") AS \"SALDO INICIAL\", SUM(k.Debito) AS \"DÉBITO\", "
                        "SUM(k.Credito) AS \"CRÉDITO\", "
                        "SUM(k.\"centro de costo\" + k.Debito - k.Credito) AS \"NUEVO SALDO\""),
         QStringLiteral("'9' AS Codigo, 'TOTAL' AS Nombre, 0 AS \"SALDO INICIAL\", SUM(k.Debito) AS \"DÉBITO\", "
                        "SUM(k.Credito) AS \"CRÉDITO\", "
                        "SUM(k.\"centro de costo\" + k.Debito - k.Credito) AS \"NUEVO SALDO\"")},
        mes, anio);
}

ado::Recordset DAO_Konta::BalanceGeneral(int mes, int anio)
{
    return Consultar({kPrimerCaracter + QStringLiteral(" IN ('1', '2', '3')"),
                      kPrimerCaracter + QStringLiteral(" IN ('2', '3')"),
                      QStringLiteral("SUM(k.\"centro de costo\" + k.Debito - k.Credito) AS periodo"),
                      QStringLiteral("'9' AS Codigo, 'TOTAL' AS Nombre, "
                                     "SUM(k.\"centro de costo\" + k.Debito - k.Credito) AS periodo")},
                     mes, anio);
}

ado::Recordset DAO_Konta::EstadoResultados(int mes, int anio)
{
    const QString clases = kPrimerCaracter + QStringLiteral(" IN ('4', '5', '6')");
    return Consultar({clases, clases,
                      QStringLiteral("SUM(k.Debito - k.Credito) AS periodo, "
                                     "SUM(k.\"centro de costo\" + k.Debito - k.Credito) AS Acumulado"),
                      QStringLiteral("'9' AS Codigo, 'UTILIDAD OPERATIVA' AS Nombre, SUM(k.Debito - k.Credito) AS periodo, "
                                     "SUM(k.\"centro de costo\" + k.Debito - k.Credito) AS Acumulado")},
                     mes, anio);
}

void DAO_Konta::ReconstruirSaldosIniciales(const QDate& fecha, const std::function<void(int mes)>& avance)
{
    clsConnAdmin& c = Conexion();
    const int anio = fecha.year();
    const QDate enero(anio, 1, 1);
    // The year's sets: every one after 1 January up to the one carried into next year (the
    // concept compared through its folded key, which the journal is indexed by).
    c.Ejecutar(QStringLiteral("DELETE FROM KONTA WHERE lower(Concepto) = lower(?) AND Fecha > ? AND Fecha <= ?"),
               {kSaldoCierre, enero, enero.addYears(1)});
    for (int mes = 1; mes <= fecha.month(); ++mes) {
        const QDate siguiente = QDate(anio, mes, 1).addMonths(1);
        // The set carried into next year holds the balance-sheet classes only: the year's
        // result already stands in equity through the daily profit rows, and income,
        // expense and cost start the new year at nothing. The sets inside the year keep
        // every account, since their year-to-date result belongs there.
        const QString clases = siguiente.year() != anio
                                   ? QStringLiteral(" AND substr(Codigo, 1, 1) IN ('1', '2', '3')")
                                   : QString();
        // Opening rows already in the range carry no debit or credit: they add nothing.
        c.Ejecutar(
            QStringLiteral("INSERT INTO KONTA (Id, Fecha, Codigo, Nombre, \"centro de costo\", Concepto) "
                           "SELECT 99, ?, Codigo, 'Saldo Inicial', SUM(Debito - Credito), ? FROM KONTA "
                           "WHERE Fecha >= ? AND Fecha < ?") +
                clases + QStringLiteral(" GROUP BY Codigo"),
            {siguiente, kSaldoCierre, enero, siguiente});
        if (avance) avance(mes);
    }
}

int DAO_Konta::CierreMensual(const std::function<void(int mes)>& avance)
{
    return EnTransaccion(Conexion(), [&] {
        const QDate fecha = FechaTrabajo::Leer();
        ReconstruirSaldosIniciales(fecha, avance);
        return fecha.month();
    });
}
