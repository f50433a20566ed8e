#pragma once
// FrmRCxP ("Control de Terceros"): one movement on the account of a third party, a credit
// (what the business owes it: fees, overtime, payments on credit sales) or a debit (what
// it owes the business: loans, fines, payments on credit purchases), paid in cash, by card
// or booked as a note with an account code. Beside it the third party's pending rows with
// their balance, its settled rows grouped by payment date, and its attendance in the
// business date's month.
//
// Each time the screen is reached from another window of the program it starts over with
// an empty search; the program's keys, keypad, calendar and a message box over it leave
// what was picked and typed. A movement that brings the balance to zero is written only
// after the user confirms it. The screen writes through the account ledger and prints
// nothing.

#include "widgets/controls/ActivacionPantalla.h"

#include <QWidget>
#include <memory>

class BtnGeneral;
class DAO_CxPg;
class FlexGrid;
class FlexGridReport;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TextSearch;
class TextValidador;

class FrmRCxP : public QWidget {
    Q_OBJECT
public:
    static FrmRCxP* instance();
    explicit FrmRCxP(QWidget* parent = nullptr);
    ~FrmRCxP() override;

    TextSearch* txtNombreTercero = nullptr;
    QLabel* LabelCNombreTercero = nullptr;
    QWidget* frmLeyenda = nullptr;  // the colours of the search list's rows
    QGroupBox* frmSigno = nullptr;
    QRadioButton* MatOp[2] = {};
    QGroupBox* FrameOpcionesCredito = nullptr;
    QRadioButton* MatOp1[3] = {};
    QGroupBox* frmValores = nullptr;
    QLineEdit* TextConcepto = nullptr;
    QLabel* Label4 = nullptr;
    TextValidador* TextValor = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* FramePagos = nullptr;
    FlexGrid* msgListaPagos = nullptr;
    QTabWidget* SSTab1 = nullptr;
    FlexGridReport* msgDetalleCuenta = nullptr;
    FlexGridReport* fgrAsistencia = nullptr;
    BtnGeneral* cmdGrabar = nullptr;
    BtnGeneral* cmdSalir = nullptr;

    // Working values, kept across openings.
    qint32 idTercero = 0;
    double valorMovimiento = 0;
    QString especieMovimiento;
    double codigoCuenta = 0;

    void LimpiarPantalla();
    void CargarDetalleCuenta();
    void CargarUltimosPagos();
    void CargarAsistenciaTercero();
    void CargarConceptosNota();
    void AplicarSentido();
    void GrabarMovimiento();

    // Whether msgListaPagos shows the note concepts (a click picks one) rather than the
    // payments (a click does nothing).
    bool MuestraConceptos() const { return m_conceptos; }

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void ElegirTercero(const QStringList& fila);
    void ElegirSentido(int indice);
    void ElegirMedio(int indice);
    void ElegirConcepto();
    void Grabar();
    bool Credito() const;

    std::unique_ptr<DAO_CxPg> m_cxpg;
    bool m_cargado = false;
    bool m_conceptos = false;
    ActivacionPantalla m_activacion{this};
};
