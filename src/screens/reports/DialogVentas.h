#pragma once
// DialogVentas ("Estado Ventas"): the cashier's view of the open business day's takings
// as they stand before the close, filled once when it opens:
//  - MSFlexGrid1: one row per invoice paid by card, its card sale payments plus its card
//    tips, in the order of the invoice's first card payment row;
//  - FlexMediosdePago: per payment means its payments (hidden detail rows, colours
//    alternating) and a visible "Total" row; a click on a "Total" row shows or hides that
//    means' payments;
//  - msgProductos: the products sold today with quantity, amount and "Total Ventas".
// "Imprimir" prints the day's sales per line through ServiciosReportes::ventaDiaria
// ("Opción no disponible" while empty). Modal, single instance; reads only, holds no SQL.

#include <QDialog>
#include <memory>

class BtnGeneral;
class DAO_Comandas;
class FlexGrid;
class QLabel;

class DialogVentas : public QDialog {
    Q_OBJECT
public:
    static DialogVentas* instance();
    explicit DialogVentas(QWidget* parent = nullptr);
    ~DialogVentas() override;

    QLabel* Label1[2] = {};
    FlexGrid* FlexMediosdePago = nullptr;
    FlexGrid* msgProductos = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    BtnGeneral* ButtonImprimir = nullptr;
    BtnGeneral* ButtonSalir = nullptr;

    // Reads the three grids again (each opening does it).
    void Form_Load();
    // The show-or-hide of a payment means' rows, as a click on row `fila` makes it.
    void FlexMediosdePago_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void construir();
    void CargarTarjetas();
    void CargarMediosPago();
    void CargarProductos();
    DAO_Comandas& dao();

    std::unique_ptr<DAO_Comandas> m_dao;
};
