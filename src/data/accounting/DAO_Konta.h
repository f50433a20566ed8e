#pragma once
// The chart of accounts (table PUC, read only) and the journal (table KONTA). Holds no
// state: its users create one and keep it.
//
// Account codes are digit texts compared, matched and ordered as text, so that every
// account lists right after its parent: "1", "11", "1105", "110505", "110505001", "12".
// Amounts are stored as non-negative debits and credits; a balance is debits minus
// credits, so income, liabilities, equity and a profit show negative.
// Errors of the database reach the caller as vb::Error.

#include <QDate>
#include <QString>
#include <functional>

#include "platform/ado/Recordset.h"

class DAO_Konta {
public:
    // The accounts whose code begins with `cuenta` (the whole chart for ""), in text order
    // of the code: columns codigo, nombre. The prefix is bound, never spliced into the
    // statement.
    ado::Recordset CuentasArbolPuc(const QString& cuenta);

    // ---- the statements of one month (rows dated from its first day to the first of the
    // next), rolled up to the class, group, account and sub-account rows of the chart that
    // exist; auxiliary accounts are not shown. Each ends with one summary row of code "9".
    // A month outside 1..12 reads no row (only the summary row, its amounts empty). ----

    // Codigo, Nombre, SALDO INICIAL, DÉBITO, CRÉDITO, NUEVO SALDO; every class but 3; the
    // "TOTAL" row shows SALDO INICIAL 0 and the sums of the other columns.
    ado::Recordset BalancePrueba(int mes, int anio);
    // Codigo, Nombre, periodo (opening balance + debits - credits); classes 1 to 3; the
    // "TOTAL" row over classes 2 and 3 only.
    ado::Recordset BalanceGeneral(int mes, int anio);
    // Codigo, Nombre, periodo (the month's debits - credits), Acumulado (with the opening
    // balance: the year so far); classes 4 to 6; last row "UTILIDAD OPERATIVA".
    ado::Recordset EstadoResultados(int mes, int anio);

    // The year's opening-balance rows (Id 99, "Saldo Inicial", concept "Saldo al cierre
    // ***", the balance in [centro de costo]) rebuilt up to the month of `fecha`: one set
    // per month m, dated the first of m + 1 (December's set 1 January of the next year),
    // holding each account's debits less credits from 1 January to the end of m. The set
    // dated 1 January of the next year holds only the accounts of classes 1 to 3 (the
    // code's first character): the year's result is already in equity through the daily
    // profit rows, so income, expense and cost (4 to 6) start the year at nothing. The set
    // dated 1 January of the year itself (carried from the year before) stays; other
    // years are untouched. Runs inside the caller's transaction. `avance` (may be empty)
    // hears each month written, 1 to the month of `fecha`.
    void ReconstruirSaldosIniciales(const QDate& fecha, const std::function<void(int mes)>& avance = {});

    // The monthly close: the rebuild above for the business date, read inside its own one
    // transaction. Either every row of the new set stands or the earlier set stays whole.
    // Queues nothing for replication. Returns the month of the business date.
    int CierreMensual(const std::function<void(int mes)>& avance = {});
};
