// The accounting statements and the monthly close against raw sqlite3 in the same run,
// over a year of journal (200,000 lines on 300 accounts, 2026):
//  - "BalancePrueba", "BalanceGeneral", "EstadoResultados": June's statement read whole;
//  - "CierreMensual": the close on a December business date (delete and twelve
//    INSERT ... SELECT in one transaction).
// Prints "<name>: N.NNx raw"; targets: statements <= 3x, close <= 2x. Build it in Release.

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "BaseBanco.h"
#include "data/accounting/DAO_Konta.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"

namespace {

using banco::check;
using banco::exec;

// Times the accounting class against hand-written SQL over a generated journal. Llenar fills the
// base through the raw handle before our connection opens, and Estado composes the text of the
// three statements. Each round reads a statement through DAO_Konta with Leer and then through the
// raw handle, and compares the number of cells before the times are counted. The close runs last
// because it adds lines to KONTA dated the first of each month, and June's statements would pick
// one of those up.
void Llenar(sqlite3* h)
{
    exec(h, "BEGIN");
    // Puts the control rows in December 2026, the year whose twelve months the raw close below
    // works through.
    exec(h, "UPDATE COMANDAS SET Fecha = '2026-12-20' WHERE NombreProducto = 'Registro de Control'");
    exec(h, "UPDATE COMANCYG SET Fecha = '2026-12-20' WHERE NombreProducto = 'Registro de Control'");
    // 300 auxiliary accounts over the six classes, with their 6-digit parents.
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
            "INSERT OR IGNORE INTO PUC (Codigo, Nombre) SELECT substr('123456', i % 6 + 1, 1) || '9' || printf('%02d', i % 50) "
            "|| '99' || printf('%03d', i), 'CUENTA ' || i FROM n");
    // The parents are prefixes of the 9-digit codes. For i = 7 the account is 290799007, which
    // gives 29, 2907 and 290799. No one-digit class is inserted here, so the one-digit joins match
    // only classes the base already has.
    exec(h, "INSERT OR IGNORE INTO PUC (Codigo, Nombre) SELECT DISTINCT substr(Codigo, 1, 2), 'GRUPO' FROM PUC WHERE length(Codigo) = 9");
    exec(h, "INSERT OR IGNORE INTO PUC (Codigo, Nombre) SELECT DISTINCT substr(Codigo, 1, 4), 'CUENTA' FROM PUC WHERE length(Codigo) = 9");
    exec(h, "INSERT OR IGNORE INTO PUC (Codigo, Nombre) SELECT DISTINCT substr(Codigo, 1, 6), 'SUBCUENTA' FROM PUC WHERE length(Codigo) = 9");
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199999), "
            "c(k, codigo) AS (SELECT row_number() OVER (ORDER BY Codigo) - 1, Codigo FROM PUC WHERE length(Codigo) = 9) "
            "INSERT INTO KONTA (NumeroComp, TipoComp, Fecha, Codigo, Nombre, Tercero, Debito, Credito, Concepto, \"Or\") "
            "SELECT 'Aut', 'Diario', date('2026-01-01', '+' || (i % 365) || ' days'), c.codigo, 'linea', '', "
            "CASE WHEN i % 2 = 0 THEN 1000 + i % 97 ELSE 0 END, CASE WHEN i % 2 = 1 THEN 1000 + i % 89 ELSE 0 END, "
            "'Venta Diaria', '1' FROM n JOIN c ON c.k = n.i % 300");
    exec(h, "COMMIT");
}

// The statements' own text, as the data class runs it.
std::string Estado(const std::string& columnas, const std::string& clases, const std::string& total,
                   const std::string& clasesTotal)
{
    std::string sql;
    // One SELECT per level of the chart: the first 1, 2, 4 or 6 digits of the account pick the
    // parent its lines are summed under. A journal line is therefore counted once at each level.
    for (const char* n : {"1", "2", "4", "6"})
        sql += "SELECT p.Codigo AS Codigo, p.Nombre AS Nombre, " + columnas +
               " FROM KONTA AS k INNER JOIN PUC AS p ON p.Codigo = substr(k.Codigo, 1, " + n +
               ") WHERE k.Fecha >= '2026-06-01' AND k.Fecha < '2026-07-01' AND " + clases +
               " GROUP BY p.Codigo, p.Nombre UNION ";
    // The total joins on the class digit alone, so each line enters it once and not four times.
    // Its code '9' sorts after classes 1 to 6 and puts it last. It needs as many columns as the
    // level SELECTs, or the UNION fails.
    sql += "SELECT " + total +
           " FROM KONTA AS k INNER JOIN PUC AS p ON p.Codigo = substr(k.Codigo, 1, 1) WHERE k.Fecha >= '2026-06-01' "
           "AND k.Fecha < '2026-07-01' AND " +
           clasesTotal + " ORDER BY Codigo";
    return sql;
}

// Reads the recordset to its end and returns rows times columns. Each value is turned into text so
// that our side pays for the conversion, as the raw side does.
int Leer(ado::Recordset rs)
{
    int celdas = 0;
    for (; !rs.Eof(); rs.MoveNext())
        for (int c = 0; c < rs.FieldCount(); ++c) {
            (void)rs.Fields(c).Value().toString();
            ++celdas;
        }
    return celdas;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    banco::BaseNueva base("konta.db");
    sqlite3* h = base.crudo();
    // The raw handle fills and commits the journal before our connection is opened.
    Llenar(h);
    base.conectar();
    DAO_Konta konta;

    const std::string prueba = Estado(
        "SUM(k.\"centro de costo\") AS \"SALDO INICIAL\", SUM(k.Debito) AS \"DÉBITO\", SUM(k.Credito) AS \"CRÉDITO\", "
        "SUM(k.\"centro de costo\" + k.Debito - k.Credito) AS \"NUEVO SALDO\"",
        "substr(k.Codigo, 1, 1) <> '3'",
        "'9' AS Codigo, 'TOTAL' AS Nombre, 0 AS \"SALDO INICIAL\", SUM(k.Debito) AS \"DÉBITO\", SUM(k.Credito) AS "
        "\"CRÉDITO\", SUM(k.\"centro de costo\" + k.Debito - k.Credito) AS \"NUEVO SALDO\"",
        "substr(k.Codigo, 1, 1) <> '3'");
    // Lists classes 1, 2 and 3, but its total adds only 2 and 3, so the two filters differ on
    // purpose.
    const std::string general = Estado("SUM(k.\"centro de costo\" + k.Debito - k.Credito) AS periodo",
                                       "substr(k.Codigo, 1, 1) IN ('1', '2', '3')",
                                       "'9' AS Codigo, 'TOTAL' AS Nombre, SUM(k.\"centro de costo\" + k.Debito - "
                                       "k.Credito) AS periodo",
                                       "substr(k.Codigo, 1, 1) IN ('2', '3')");
    const std::string resultados = Estado(
        "SUM(k.Debito - k.Credito) AS periodo, SUM(k.\"centro de costo\" + k.Debito - k.Credito) AS Acumulado",
        "substr(k.Codigo, 1, 1) IN ('4', '5', '6')",
        "'9' AS Codigo, 'UTILIDAD OPERATIVA' AS Nombre, SUM(k.Debito - k.Credito) AS periodo, "
        "SUM(k.\"centro de costo\" + k.Debito - k.Credito) AS Acumulado",
        "substr(k.Codigo, 1, 1) IN ('4', '5', '6')");

    bool ok = true;
    struct Caso {
        const char* nombre;
        const std::string* sql;
        // The three methods share the same month and year signature, so one loop can call them
        // through a member pointer.
        ado::Recordset (DAO_Konta::*miembro)(int, int);
    };
    const Caso casos[] = {{"BalancePrueba", &prueba, &DAO_Konta::BalancePrueba},
                          {"BalanceGeneral", &general, &DAO_Konta::BalanceGeneral},
                          {"EstadoResultados", &resultados, &DAO_Konta::EstadoResultados}};
    for (const Caso& caso : casos) {
        sqlite3_stmt* st = nullptr;
        // Prepared once, outside the timed part; the raw figure is for reading the rows and not
        // for compiling the SQL.
        check(sqlite3_prepare_v2(h, caso.sql->c_str(), -1, &st, nullptr), h, caso.nombre);
        banco::Figura figura;
        std::vector<std::string> celdas;
        for (int r = 0; r < banco::kRondasMinimas; ++r) {
            QElapsedTimer t;
            t.start();
            const int nuestras = Leer((konta.*caso.miembro)(6, 2026));
            const double nuestro = t.nsecsElapsed() / 1e6;
            t.restart();
            // Emptied each round so that its size is the cell count of this round alone.
            celdas.clear();
            banco::leerTextos(h, st, celdas);
            const double crudo = t.nsecsElapsed() / 1e6;
            // Times are worth comparing only if both sides read the same amount. A different
            // count, or an empty statement, ends the run with 2; the values themselves are not
            // compared.
            if (nuestras != int(celdas.size()) || nuestras == 0) {
                std::fprintf(stderr, "%s: %d cells against %d\n", caso.nombre, nuestras, int(celdas.size()));
                return 2;
            }
            figura.ronda(nuestro, crudo);
        }
        sqlite3_finalize(st);
        figura.imprimir(caso.nombre);
        ok = ok && figura.razon() <= 3.0;
    }

    banco::Figura cierre;
    for (int r = 0; r < banco::kRondasMinimas; ++r) {
        QElapsedTimer t;
        t.start();
        konta.CierreMensual();
        const double nuestro = t.nsecsElapsed() / 1e6;
        t.restart();
        exec(h, "BEGIN IMMEDIATE");
        // Removes the closing lines of the previous pass, ours or raw, or each round would add
        // another set. The range takes 2026-02-01 to 2027-01-01 and leaves a closing line dated
        // 2026-01-01 alone.
        exec(h, "DELETE FROM KONTA WHERE Concepto = 'Saldo al cierre ***' AND Fecha > '2026-01-01' AND Fecha <= '2027-01-01'");
        for (int mes = 1; mes <= 12; ++mes) {
            char siguiente[16];
            // The first day of the month after mes: 1 gives 2026-02-01. For 12 the format has no
            // placeholder, so the argument 13 is ignored and the result is 2027-01-01.
            std::snprintf(siguiente, sizeof siguiente, mes < 12 ? "2026-%02d-01" : "2027-01-01", mes + 1);
            // Each balance runs from 1 January up to, but not including, siguiente. For mes = 6 it
            // sums January to June and writes one line per account dated 2026-07-01.
            const std::string sql =
                std::string("INSERT INTO KONTA (Id, Fecha, Codigo, Nombre, \"centro de costo\", Concepto) SELECT 99, '") +
                siguiente + "', Codigo, 'Saldo Inicial', SUM(Debito - Credito), 'Saldo al cierre ***' FROM KONTA "
                            "WHERE Fecha >= '2026-01-01' AND Fecha < '" + siguiente + "' GROUP BY Codigo";
            exec(h, sql.c_str());
        }
        exec(h, "COMMIT");
        cierre.ronda(nuestro, t.nsecsElapsed() / 1e6);
    }
    cierre.imprimir("CierreMensual");
    ok = ok && cierre.razon() <= 2.0;
    return banco::veredicto(ok, {"statements <= 3x raw", "CierreMensual <= 2x raw"});
}
