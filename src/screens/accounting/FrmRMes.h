#pragma once
// FrmRMes ("Movimiento Contable"): the accounting screen. A month and a year, then the
// trial balance, the balance sheet or the income statement of that month; "&Cierre
// Mensual" rebuilds the year's opening balances; "&Informes" previews the journal lines
// of one sales invoice, cash receipt, expense voucher or purchase invoice; "&Registro de
// Egreso" opens the expense items; below the statements the panel "Registro Unico de
// Tercero" (FrmTercero) keeps third parties. The client area scrolls so that the panel
// can be reached; "Salir", at the right of the menu bar, closes the window.
//
// Modeless, single instance. The screen holds no SQL: statements and the close come from
// DAO_Konta, documents from Dao_ConGen and DAO_CxPg, third parties from DAO_Terceros.
// Failures of the database are told in a message box titled with the establishment name;
// the grids keep what they showed.

#include <QDate>
#include <QString>
#include <QWidget>
#include <memory>

#include "foundation/TipoTercero.h"

class BtnGeneral;
class ControlPanelXP;
class DAO_Konta;
class DAO_Terceros;
class FlexGridReport;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableWidget;
class TextSearch;
class TextValidador;

class FrmRMes : public QWidget {
    Q_OBJECT
public:
    static FrmRMes* instance();
    explicit FrmRMes(QWidget* parent = nullptr);
    ~FrmRMes() override;

    // ---- the statements panel ----
    QMenuBar* menuBar = nullptr;
    QAction *mnuFacturaVenta = nullptr, *mnuReciboCaja = nullptr, *mnuComprobanteEgreso = nullptr,
            *mnuFacturaCompra = nullptr, *mnuTablaSiigo = nullptr, *mnuCierreMensual = nullptr, *mnuEgreso = nullptr;
    QMenu *mnuInformes = nullptr, *mnuGenerarTabla = nullptr;
    BtnGeneral* cmdSalir = nullptr;  // closes the window
    QScrollArea* areaCliente = nullptr;
    QWidget* lienzo = nullptr;
    QWidget* frmComprobantes = nullptr;
    QComboBox* cboMes = nullptr;
    TextValidador* txtAnio = nullptr;
    BtnGeneral *cmdPyG = nullptr, *cmdBalanceGeneral = nullptr, *cmdBalancePrueba = nullptr;
    QLabel* lblTituloConsulta = nullptr;
    FlexGridReport* msgPrincipal = nullptr;
    QLabel* Label2 = nullptr;

    // ---- the document panel ----
    ControlPanelXP* cxpFactura = nullptr;
    QLabel* lblGeneral = nullptr;
    QLineEdit* txtNumeroFactura = nullptr;
    TextSearch* txtProveedorCompra = nullptr;
    BtnGeneral* cmdBuscarFactura = nullptr;
    FlexGridReport* fgrConsultaFactura = nullptr;

    // ---- the close panel ----
    ControlPanelXP* cpxCierre = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // ---- the registry panel ----
    QGroupBox* FrmTercero = nullptr;
    QLineEdit* Txt1[13] = {};
    QCheckBox *Chk1 = nullptr, *Chk2 = nullptr, *Chk3 = nullptr, *Chk4 = nullptr, *Chk5 = nullptr;
    QRadioButton* Option1[2] = {};
    QRadioButton* Option2[2] = {};
    QRadioButton* Option3[2] = {};
    QCheckBox *Check4 = nullptr, *Check5 = nullptr, *Check6 = nullptr;
    QPushButton* Cmd[4] = {};
    QTableWidget* FlexTercero = nullptr;

    // ---- state ----
    QDate mFechaCorte;               // last day of the month before the business date
    qint32 ModoConsulta = 0;         // 0 sale, 1 purchase, 2 expense voucher, 3 cash receipt
    TipoTercero ProveedorConsulta;   // the supplier chosen; idTercero 0: none
    qint16 IndiceCampo = 0;          // the registry control that last set it
    QString ModoTercero;             // "Edicion" while a loaded third party is edited
    bool CierreEnCurso() const { return m_cerrando; }

    // ---- statements ----
    void CargarBalancePrueba(int mes, const QString& anio);
    void CargarBalanceGeneral(int mes, const QString& anio);
    void CargarEstadoResultados(int mes, const QString& anio);
    // ---- monthly close: refuses a second start while one runs ----
    void CierreMensual();
    // ---- document preview ----
    void PrepararPanelFactura();
    void ElegirDocumento(qint32 modo);
    void ElegirProveedor(qint32 idTercero);
    void BuscarFactura();
    // ---- registry ----
    void GrabarTercero();
    void LimpiarTercero();
    void BuscarMunicipio();
    void FlexTercero_Click(int fila, int columna);
    // The activation step (also run on every window activation).
    void Form_Activate();

protected:
    bool event(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void construirTercero();
    void construirFactura();
    void Form_Load();
    void Ubicar();
    int AltoLienzo() const;
    // The statement button's step: the month and year read, the loader run, the title.
    void MostrarEstado(int cual);
    // Runs a step; a failure of the database is told (the grid keeps what it showed).
    template <typename F>
    bool Ejecutar(F&& paso);
    void FormatearSaldos();
    void AjustarColumnasBalance();
    void Encabezado(const QString& estado);
    void AgregarFila(const QString& codigo, const QString& detalle, double debito, double credito,
                     const QString& fecha);
    void FacturaVenta();
    void FacturaCompra();
    void ComprobanteEgreso();
    void ReciboCaja();
    // Registry events.
    void Txt1_Change(int i);
    void Txt1_GotFocus(int i);
    void Txt1_LostFocus(int i);
    void Txt1_KeyUp(int i, int tecla);
    void Cmd_Click(int i);
    void BuscarTerceros(bool porDocumento);
    void CargarTercero(const QString& nombre, const QString& documento);
    void Aviso(const QString& texto);

    std::unique_ptr<DAO_Konta> m_konta;
    std::unique_ptr<DAO_Terceros> m_terceros;
    bool m_cerrando = false;
    // The name and document of the third party being edited (the load's key).
    QString m_claveNombre, m_claveDocumento;
};
