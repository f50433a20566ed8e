#pragma once
// FrmNumero ("Auxiliar"): the relation of the invoices paid in one month, from the movement
// ledger. The user types the year, picks the month and presses "Facturacion": one grid row
// per sales payment row of the month (date, table, base, tax, total, payment kind, invoice
// number), then the row "Selección" (yellow) and the lines "Tarjeta", "Efectivo" and
// "Total". Card rows are cyan; every other payment kind counts as cash. "Salir" closes the
// window.
//
// The tax of a payment is its share of the invoice's own tax: Total x the summed tax of the
// invoice's sale lines of that date / their summed base plus tax (0 without taxed lines);
// the base is the rest. Reads only: the program never marks invoices out of the relation
// nor renumbers them.

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QComboBox;
class QLabel;
class TextValidador;

class FrmNumero : public QWidget {
    Q_OBJECT
public:
    static FrmNumero* instance();
    explicit FrmNumero(QWidget* parent = nullptr);
    ~FrmNumero() override;

    static constexpr const char* kCaption = "Auxiliar";

    TextValidador* txtAno = nullptr;
    QComboBox* cboMes = nullptr;
    QLabel* lblGeneral[2] = {};
    FlexGridReport* msgFacturas = nullptr;
    BtnGeneral* cmdFacturacion = nullptr;
    BtnGeneral* cmdSalir = nullptr;  // closes the window
    QLabel* Label1 = nullptr;

    // The invoice number of the first invoice row of the last load.
    double facturaInicial = 0;

    // Loads the relation of the year and month chosen. A year that is not a whole number
    // is refused with "Año no valido" and nothing is loaded; a press while a load runs is
    // ignored.
    void CargarRelacionMes();

private:
    void Exportar(QString& nombreArchivo);
    bool m_cargando = false;
};
