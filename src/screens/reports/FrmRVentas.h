#pragma once
// FrmRVentas ("Resumen de Ventas"): the close summary of the closed business days between
// two dates, as the daily close printout shows it for one day, added up over the range.
// "Consultar" fills the grid block by block (one block per run of rows with the same
// concept; every block but the last ends with a separator, a "Total <concepto>" row and
// another separator). "Imprimir" (and the grid's print button) reprints the close
// documents of the range: the four the settings ask for, then always the close summary.
// "PDF" opens the HTML cash report of the range.
//
// Modeless, single instance; both dates start the day before the business date. The
// screen holds no SQL and writes nothing; a printout that is not part of the program is
// skipped and logged, "PDF" without its report tells "Opción no disponible".

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QLabel;

class FrmRVentas : public QWidget {
    Q_OBJECT
public:
    static FrmRVentas* instance();
    explicit FrmRVentas(QWidget* parent = nullptr);
    ~FrmRVentas() override;

    // The separator of the block footers: 57 "=" in each cell.
    static QString Separador();

    QLabel* Label1[2] = {};
    QDateEdit* DTPickerFecha = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    BtnGeneral* cmdCierre = nullptr;
    BtnGeneral* ButtonImprimir = nullptr;
    BtnGeneral* bntPdf = nullptr;
    BtnGeneral* ButtonCerrar = nullptr;
    FlexGridReport* fgrResumenCaja = nullptr;

    // The dates as the callees receive them ("dd/mm/yyyy").
    QString FechaInicial() const;
    QString FechaFinal() const;

protected:
    void showEvent(QShowEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void Consultar();
    void Imprimir();
    void Pdf();
    template <typename F>
    void Ejecutar(F&& paso);
    bool m_cargado = false;
};
