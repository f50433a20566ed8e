#pragma once
// DialogCortesias ("Reporte de Cortesias"): the courtesies granted between two dates, from
// the audit log: by product and concept on "Consolidado", one voucher per row on "Una a
// una" (a voucher is its number, date, concept and time: one number on two days is two
// rows). A click on a row's "Imprimir" cell reprints that voucher through
// ServiciosReportes::cuentaCortesia ("Opción no disponible" while empty); any other cell
// does nothing. The consolidated list exports as "Cortesias <day>" or "Cortesias de
// <first> a <last>". Modeless, single instance; reads only, holds no SQL.

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QLabel;
class QTabWidget;

class DialogCortesias : public QWidget {
    Q_OBJECT
public:
    static DialogCortesias* instance();
    explicit DialogCortesias(QWidget* parent = nullptr);

    QLabel* Label[2] = {};
    QDateEdit *dtpFechaInicial = nullptr, *dtpFechaFinal = nullptr;
    BtnGeneral* ButtonReporte = nullptr;
    QTabWidget* SSTab = nullptr;
    FlexGridReport* TablaVentas = nullptr;
    FlexGridReport* fgrUnaUna = nullptr;
    BtnGeneral* ButtonCerrar = nullptr;

    void Form_Load();
    void ConsultarCortesias();
    void fgrUnaUna_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void construir();
};
