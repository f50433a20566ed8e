#pragma once
// DialogDtllMovInsumo ("Detalle Movimiento Insumo"): the stock movements of the history
// between two dates, every supply at once (counts included, shortages and surpluses
// left out); the grid's own filter narrows it to one supply and its export is titled
// "Movimiento insumos de <start> a <end>" from the pickers. Opens on the business date in
// both pickers. Writes nothing.

#include <QWidget>
#include <memory>

class BtnGeneral;
class DAO_MovInv;
class FlexGridReport;
class QDateEdit;
class QLabel;
class QFrame;

class DialogDtllMovInsumo : public QWidget {
    Q_OBJECT
public:
    static DialogDtllMovInsumo* instance();
    explicit DialogDtllMovInsumo(QWidget* parent = nullptr);
    ~DialogDtllMovInsumo() override;

    QLabel* lblFecha0 = nullptr;
    QLabel* lblFecha1 = nullptr;
    QDateEdit* dtpFechaInicial = nullptr;
    QDateEdit* dtpFechaFinal = nullptr;
    BtnGeneral* btnConsultar = nullptr;
    FlexGridReport* fgrListaMov = nullptr;
    QFrame* pctFooter = nullptr;
    BtnGeneral* ButtonSalir = nullptr;

    void CargarMovimientos();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::unique_ptr<DAO_MovInv> m_movInv;
};
