#pragma once
// FrmCCyGG ("Compras y Gastos"): the money that left the business on one day or in one
// month, by kind and colour: purchases and expenses by invoice, discounts on sales, cash
// transfers, supplier payments and payments on third parties' accounts. Opened modally
// from the cash-register screen; every opening starts on the business date.
//
// Day view (CargarConsolidadoDia): the open day's till records for the business date, the
// closed days' history for any other day; five sections of line rows, a total row and a
// blank row. Month view (CargarConsolidadoMes, "Mes Actual"): the history of the month of
// the day shown, four sections. Every row keeps its section and kind (header, line, total,
// blank) as the grid row's data (TipoFila/SeccionFila), which the double click reads.
//
// A click on an invoice header opens or closes its lines; a click on an "Imprimir" cell
// reprints that payment's record. A double click on a purchase line or a cash transfer of
// the open business day deletes the till record after a question, for a user with
// "Eliminar Egresos" or "Eliminar Compras y Gastos"; credit records, discounts and
// payments are refused with a warning. "Imprimir" prints "Relacion de Egresos" on the
// invoice printer. The screen holds no SQL; messages go through the message seam.

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/ado/Recordset.h"

class BtnGeneral;
class DAO_ComanCyG;
class FlexGridReport;
class QCalendarWidget;
class QFrame;
class QLabel;

class FrmCCyGG : public QDialog {
    Q_OBJECT
public:
    static FrmCCyGG* instance();
    explicit FrmCCyGG(QWidget* parent = nullptr);
    ~FrmCCyGG() override;

    // Row kinds, kept with each grid row.
    enum Tipo { Ninguno = 0, Encabezado = 1, Linea = 2, Total = 3, Blanco = 4 };
    Tipo TipoFila(int fila) const;
    int SeccionFila(int fila) const;  // 1..5 (month view: 1..4); 0 for no row

    QLabel* Label[2] = {};
    FlexGridReport* fgrComprasGastos = nullptr;
    QFrame* frameLeyenda = nullptr;
    QFrame* Shape1[5] = {};
    QLabel* Label9[5] = {};
    QCalendarWidget* MonthView1 = nullptr;
    QLabel* LabelFecha = nullptr;
    BtnGeneral *Command4 = nullptr, *Command1 = nullptr, *CommandImprimir = nullptr, *CommandCerrar = nullptr;

    qint16 VistaDia = 0;
    qint16 MesConsulta = 0;

    // The day view of a date text in the short date form ("" = the business date).
    void CargarConsolidadoDia(QString& fecha);
    // The month view of MesConsulta, in the year of the date shown in LabelFecha.
    void CargarConsolidadoMes();

    // The grid's events, as a click and a double click on the current row raise them.
    void fgrComprasGastos_Click();
    void fgrComprasGastos_DblClick();
    void CommandImprimir_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void construir();
    void Command1_Click();
    void MonthView1_DateClick();
    // Appends a row and keeps its section and kind.
    int agregarFila(const QStringList& celdas, int seccion, Tipo tipo);
    void colorearCeldas(int fila, quint32 color, int hasta);
    DAO_ComanCyG& dao();

    std::unique_ptr<DAO_ComanCyG> m_dao;
    ado::Recordset m_rs;
};
