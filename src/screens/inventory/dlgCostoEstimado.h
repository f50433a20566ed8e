#pragma once
// dlgCostoEstimado ("Lista Costo de venta"): the raw materials with their last-in-first-out,
// average and estimated costs. A click opens the edit box over the row's "Costo estimado";
// Enter saves that cost at once (read under the regional settings) and moves the box one
// row down, so a column of costs is typed one after the other. A text that is no number
// is refused with a message and saves nothing. The export is titled "Lista de costos".

#include <QWidget>

class BtnGeneral;
class FlexGridReport;

class dlgCostoEstimado : public QWidget {
    Q_OBJECT
public:
    static dlgCostoEstimado* instance();
    explicit dlgCostoEstimado(QWidget* parent = nullptr);

    FlexGridReport* fgrListaCostos = nullptr;
    BtnGeneral* btnCerrar = nullptr;

    void CargarCostos();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void EditarCosto();
    void TeclaCosto(qint16& KeyAscii);
};
