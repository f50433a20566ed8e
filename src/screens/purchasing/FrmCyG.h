#pragma once
// FrmCyG ("Registro de Compras y Gastos"): one purchase or expense of a concept of the
// expense list, with no supplier and no invoice: concept, quantity, amount, detail and
// how it was paid ("Cheque" is kept as "Tarjeta"). Each save writes one row of the till
// ledger. Shown modally by the purchase entry screen.

#include <QDialog>

class FlexGridReport;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TextSearch;
class TextValidador;

class FrmCyG : public QDialog {
    Q_OBJECT
public:
    static FrmCyG* instance();
    explicit FrmCyG(QWidget* parent = nullptr);

    // True when the row was stored; false when a message was shown (nothing stored).
    bool Grabar();
    void LimpiarFormulario();
    void txtConcepto_SelectOption(const QStringList& fila);

    TextSearch* txtConcepto = nullptr;
    TextValidador* txtCantidad = nullptr;
    QLabel* lblCantidad = nullptr;
    TextValidador* txtValor = nullptr;
    QLabel* lblValor = nullptr;
    QLabel* lblMedida = nullptr;
    QLineEdit* TxtDetalle = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* frmMediosPago = nullptr;
    QRadioButton* MatOp1[2] = {};
    QGroupBox* frmHistorico = nullptr;
    FlexGridReport* msgHistorico = nullptr;
    QPushButton* CmdGrabarSeguir = nullptr;
    QPushButton* CmdGrabarSalir = nullptr;
    QPushButton* CmdBorrarSeguir = nullptr;
    QPushButton* CmdBorrarSalir = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void HabilitarGrabar(bool si);
    QString m_cuenta;  // the chosen concept's account
    bool m_cargado = false;
};
