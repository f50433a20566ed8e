#pragma once
// FrmCaja ("Informacion Administrativa"): the cashier's screen for the open business day.
// A panel of amounts by kind of movement and means of payment, refreshed on every
// activation (CargarMovimientoCaja); the buttons that open the screens behind them; the
// attendance confirmation of the staff; the "Cuadre de Caja" of today or of a closed day
// (cmdHistorico, the calendar mvwCuadre and the grid FlexCuadre); and the two entries of
// the daily close. Modeless, single instance (FrmCaja::instance()).
//
// The close buttons stay visible only when the user has the right "Cierre", no sale is
// pending and the paid sales add up; a failed balance check warns the cashier and writes
// one audit row per activation. "Cierrre Parcial" shows only with the setting "Cierre
// Parcial". The final close refuses to start while the attendance is unconfirmed for a
// user with the entity "Asistencia"; a close once started cannot be started again; a
// completed close ends the program (terminarPrograma); one answered "No", or refused before
// its question, leaves the panel as it stood before the press (no progress frame over the
// figures, every button and label the partial close hid shown again). A press that finds
// the day closed by another station ends with the date-change notice, and the screen shows
// the new day.
//
// The screen holds no SQL: the figures come from MovimientoCaja, the reconciliation from
// CuadreCaja, the attendance from AsistenciaCaja. Database errors of a click are reported
// through the message seam and change nothing.

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>

#include "AsistenciaCaja.h"
#include "widgets/controls/ActivacionPantalla.h"
#include "CuadreCaja.h"

class FlexGrid;
class FrmProgresoCierre;
class QCalendarWidget;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class DAO_Comandas;
class DAO_Correcciones;

class FrmCaja : public QWidget {
    Q_OBJECT
public:
    static FrmCaja* instance();
    explicit FrmCaja(QWidget* parent = nullptr);
    ~FrmCaja() override;

    // Ends the program after a completed close; tests replace it.
    static inline std::function<void()> terminarPrograma;
    // The day's invoice inquiry ("Opción no disponible" while empty).
    static inline std::function<void()> consultarFacturas;
    // The tables map of the order screen, shown modally ("Opción no disponible" while empty).
    static inline std::function<void()> abrirMesas;
    // The day's outflows by kind, shown modally ("Opción no disponible" while empty).
    static inline std::function<void()> mostrarComprasGastos;
    // The open day's sales state, shown modally ("Opción no disponible" while empty).
    static inline std::function<void()> mostrarVentasDia;

    // ---- amount panel ----
    QLabel* Label1[3] = {};
    QLabel *Label5 = nullptr, *Label3 = nullptr, *Label7 = nullptr, *Label11 = nullptr, *Label4 = nullptr,
           *LabelDomicilios = nullptr, *Label8 = nullptr, *Label15 = nullptr, *Label10 = nullptr,
           *Label9 = nullptr, *Label12 = nullptr, *Label6 = nullptr, *Lblfact = nullptr;
    QPushButton *CmdSaldoI = nullptr, *cmdVentasEfectivo = nullptr, *cmdVentasOtros = nullptr,
                *CmdFacturas = nullptr, *cmdCyGEfectivo = nullptr, *cmdCyGOtros = nullptr, *CmdCyG = nullptr,
                *cmdTraslados = nullptr, *cmdValorPropinasEfectivo = nullptr,
                *cmdValorPropinasOtros = nullptr, *cmdValorPropina = nullptr,
                *CmdDomiciliosEfectivo = nullptr, *CmdDomiciliosOtros = nullptr, *CmdDomicilios = nullptr,
                *CmdSaldo = nullptr, *cmdDescuentosEfectivo = nullptr, *cmdDescuentosOtros = nullptr,
                *cmdDescuentos = nullptr, *CmdFacturar = nullptr, *CmdVentas = nullptr;
    QPushButton *CmdCierre = nullptr, *facturax = nullptr, *cmdCierreParcial = nullptr;

    // ---- close progress ----
    FrmProgresoCierre* frmCierre = nullptr;
    QProgressBar* pgbProceso = nullptr;
    QLabel *lblCaptionProgres = nullptr, *Label13 = nullptr;

    // ---- attendance ----
    QLabel* lblAsistencia = nullptr;
    FlexGrid* msgAsistencia = nullptr;
    QPushButton* Command2 = nullptr;

    // ---- reconciliation ----
    QFrame* frmCuadre = nullptr;
    QLabel* lblCuadre = nullptr;
    FlexGrid* FlexCuadre = nullptr;
    QLabel* Documento = nullptr;
    QPushButton* cmdHistorico = nullptr;
    QCalendarWidget* mvwCuadre = nullptr;

    // The way out by finger: closes the screen as the window's close does.
    QPushButton* cmdSalir = nullptr;

    // "Si" once the attendance is confirmed with every absence justified; "No" again on
    // every activation.
    QString asistencia() const { return m_asistencia; }
    bool cierreEnCurso() const { return m_cierreEnCurso; }
    QDate fechaCuadre() const { return m_fechaCuadre; }

    // The open day's reconciliation.
    void MostrarCuadreHoy();

protected:
    bool event(QEvent* evento) override;
    // Closing with attendance marks or notes not confirmed asks first; "No" keeps them.
    void closeEvent(QCloseEvent* evento) override;

private:
    void construir();
    void CargarMovimientoCaja();
    void CargarAsistencia();
    void Command2_Click();
    void msgAsistencia_Click();
    void ColorearAsistencia(int fila);
    void CmdCierre_Click();
    void cmdCierreParcial_Click();
    // Runs a close once the press passed its own checks. True when nothing was begun (the
    // question answered No, or the close refused before it) and the day is as it was: the
    // caller then puts the panel back as it stood before the press.
    bool CierreDiario(bool parcial);
    void QuitarCierre();
    void cmdHistorico_Click();
    void mvwCuadre_DateClick(const QDate& dia);
    void FlexCuadre_Click();
    void CuadreCajaHoy();
    void CuadreCajaHistorico();
    void LlenarCuadre(const QList<FilaCuadre>& filas, bool historico);
    void Abrir(const std::function<void()>& accion);
    void setAnchoTw(int twips);

    QString m_asistencia = QStringLiteral("No");
    bool m_cierreEnCurso = false;
    bool m_enAviso = false;           // the balance warning is on screen
    bool m_saltarActivacion = false;  // the next activation is the return from the warning
    ActivacionPantalla m_activacion{this};
    QDate m_fechaCuadre;
    QList<FilaAsistencia> m_asistenciaFilas;
    QList<FilaAsistencia> m_asistenciaCargada;  // the panel's rows as loaded
    DAO_Comandas* m_comandas = nullptr;
    DAO_Correcciones* m_correcciones = nullptr;
};
