#pragma once
// FrmCProvee ("Terceros"): the statement of one third party, its pending ledger rows up
// to a limit date with their total ("Por Cobrar " on light green when it owes the
// business, "Por Pagar " on red when the business owes it). It prints the statement and
// the voucher of one row, and settles every pending row up to the limit date in cash or
// by card (users with the right "Registrar Cuentas por Pagar" only). A statement without
// pending rows shows a total of 0 on the grid's own colour; "Pagar" then offers no means,
// and confirming gets "Error en el Proceso" from the settlement, which finds nothing.
//
// MostrarTercero loads the statement of the third party it is given each time, so that a
// second pick in the accounts list shows and settles that third party.

#include <QWidget>
#include <memory>

class BtnGeneral;
class DAO_CxPg;
class FlexGrid;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class FrmCProvee : public QWidget {
    Q_OBJECT
public:
    static FrmCProvee* instance();
    explicit FrmCProvee(QWidget* parent = nullptr);
    ~FrmCProvee() override;

    // The third party whose statement is shown.
    qint32 idTercero = 0;

    // Sets idTercero, loads that third party's statement at the business date and shows
    // the screen.
    void MostrarTercero(qint32 id);
    void CargarCuentaTercero(qint32 id, const QString& nombre);
    void PagarCuenta();

    QWidget* FrameDatosClientes = nullptr;
    FlexGrid* msgDetalleCuenta = nullptr;
    QLabel* LabelCFecha = nullptr;
    QDateEdit* DTPickerFecha = nullptr;
    QPushButton* CommandFiltarFecha = nullptr;
    QLabel* lblTotal = nullptr;
    BtnGeneral* cmdReiniciar = nullptr;
    BtnGeneral* cmdImprimir = nullptr;
    BtnGeneral* cmdPagar = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* MatOp1[2] = {};
    QPushButton* Command6 = nullptr;

    QString nombre() const { return m_nombre; }
    double total() const { return m_total; }

private:
    // Prints the pending total of every third party ("CUENTAS POR PAGAR"). No control of
    // the screen runs it; kept invocable by name for a caller that wants the list.
    Q_INVOKABLE void ImprimirListaCuentas();
    void Pagar();
    void ElegirMedio();
    void ClicDetalle();

    std::unique_ptr<DAO_CxPg> m_cxpg;
    QString m_nombre;
    double m_total = 0;
    quint32 m_fondoNeutro = 0;  // the grid's own colour, shown when nothing is owed
};
