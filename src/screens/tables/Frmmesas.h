#pragma once
// Frmmesas ("Estado de las Mesas"): the cashier's read-only board of the tables with
// pending order lines: consumption, arrival, time at the table, persons, last order and
// the minutes since it. Rows of tables without a new order for 30 minutes or more are
// light yellow, from 60 minutes light red. Filled each time it is shown (a snapshot);
// changes nothing. Modal, opened by the cash-register screen. Single instance.

#include <QDialog>

class BtnGeneral;
class FlexGrid;

class Frmmesas : public QDialog {
    Q_OBJECT
public:
    static Frmmesas* instance();
    explicit Frmmesas(QWidget* parent = nullptr);

    static constexpr quint32 kMasDeUnaHora = 0x8080FF;     // RGB(255,128,128)
    static constexpr quint32 kMasDeMediaHora = 0x80FFFF;   // RGB(255,255,128)

    FlexGrid* MSFlexGrid1 = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    // Refills the board from the order store.
    void Llenar();

protected:
    void showEvent(QShowEvent* evento) override;
};
