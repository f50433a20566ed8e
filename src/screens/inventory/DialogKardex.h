#pragma once
// DialogKardex ("Kardek de Inventario"): the stock card of one supply. The search box
// offers the supplies whose code has 8 characters; a pick (or "Mostrar Kardex") fills the
// grid from the supply's second-latest count on or before the start date (12 months
// before the business date when it was never counted), with the running balance that each
// count resets. The grid's export is titled "Kardex " + the search text. Writes nothing.

#include "foundation/TipoInsumo.h"

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QFrame;
class QLabel;
class TextSearch;

class DialogKardex : public QWidget {
    Q_OBJECT
public:
    static DialogKardex* instance();
    explicit DialogKardex(QWidget* parent = nullptr);

    QLabel* LabelNombre = nullptr;
    TextSearch* txtNombreInsumo = nullptr;
    QLabel* LabelFecha = nullptr;
    QDateEdit* DTPickerFechaInicial = nullptr;
    BtnGeneral* ButtonKardex = nullptr;
    BtnGeneral* btnCerrar = nullptr;
    FlexGridReport* FlexGridKardex = nullptr;
    QLabel* lblMedida = nullptr;
    QFrame* FrameLeyenda = nullptr;

    // The supply last picked; empty until one is.
    const TipoInsumo& Insumo() const { return m_insumo; }
    // A pick in the search box: the row's code and name.
    void ElegirInsumo(const QStringList& fila);
    // Shows the card of the chosen supply from the picker's date.
    void MostrarKardex();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Abrir();
    void Ubicar();

    TipoInsumo m_insumo;
};
