#pragma once
// FrmReservas ("Registro de Reservas"): books tables for the business date or a later
// day. Tab "Registrar o Modificar": today's registrations and the data panel (new or
// picked from the list; the state box fulfils the picked one). Tab "Consulta": a month
// calendar marking the booked days, the chosen day's reservations, and the picked one
// to change with more deposit. Tab "Sin Cumplirr": pending reservations registered on
// earlier days, closed from the "Cerrar" column when they carry no deposit.
//
// Reads and writes only through DAO_Reservas; prints with imprimir::reserva. A failure
// of the store is shown in a message box and leaves the data as it was.

#include <QList>
#include <QWidget>

#include "foundation/TipoTercero.h"
#include "data/reservations/DAO_Reservas.h"
#include "data/reservations/clsReserva.h"

class Almanaque;
class BtnGeneral;
class ControlPanelXP;
class FlexGridReport;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimeEdit;
class TextValidador;

class FrmReservas : public QWidget {
    Q_OBJECT
public:
    static FrmReservas* instance();
    explicit FrmReservas(QWidget* parent = nullptr);

    // ---- screen state ----
    qint32 idReservaActual = 0;
    bool enModificacion = false;
    TipoTercero clienteReserva;

    // ---- procedures ----
    void Form_Load();
    void LimpiarFormulario();
    void MarcarDiasConReserva();
    void CargarConsultaDia(const QDate& dia);
    void CargarReservasHoy();
    void CargarPendientes();
    void CargarReservaRegistro(qint32 idReserva);
    void CargarReservaConsulta(qint32 idReserva);
    void MostrarDiaSemana();

    // ---- events ----
    void BtnRegistrar_Click();
    void cmdModificar_Click();
    void chkEstado_Click();
    void fgrListaPendientes_Click();
    void fgrReservasHoy_Click();
    void fgrConsultaReservas_Click();
    void cmdNuevo_Click();
    void cmdImprimir_Click();
    void cmdCerrar_Click();
    void Tab_Change();
    void dtpAlmanaque_ChangeValue(const QDate& dia);

    // ---- controls ----
    QTabWidget* Tab = nullptr;
    BtnGeneral* cmdCerrar = nullptr;
    // "Registrar o Modificar"
    FlexGridReport* fgrReservasHoy = nullptr;
    ControlPanelXP* frmRegistroReserva = nullptr;
    BtnGeneral* cmdNuevo = nullptr;
    BtnGeneral* cmdImprimir = nullptr;
    BtnGeneral* BtnRegistrar = nullptr;
    QFrame* Frame = nullptr;
    QLineEdit* TextNombreCliente = nullptr;
    QLineEdit* TextTelefono = nullptr;
    QDateEdit* dtpFecha = nullptr;
    QLabel* Label7 = nullptr;
    QTimeEdit* dtpHora = nullptr;
    QLineEdit* TextPersonas = nullptr;
    QLineEdit* TextMesa = nullptr;
    QLineEdit* TextDetalles = nullptr;
    QGroupBox* frmAbono = nullptr;
    TextValidador* txtAbonoEfectivo = nullptr;
    TextValidador* txtAbonoTarjeta = nullptr;
    TextValidador* txtAbonoConsignacion = nullptr;
    QCheckBox* chkEstado = nullptr;
    // "Consulta"
    Almanaque* dtpAlmanaque = nullptr;
    QLabel* LabelFechaConsulta = nullptr;
    QLabel* LabelFechaConsulta1 = nullptr;  // the registration tab's title, index 1 of the same array
    FlexGridReport* fgrConsultaReservas = nullptr;
    QGroupBox* frmConsultaReserva = nullptr;
    QLineEdit* txtClienteConsulta = nullptr;
    QLineEdit* txtTelefonoConsulta = nullptr;
    QDateEdit* dtpFechaConsulta = nullptr;
    QTimeEdit* dtpHoraConsulta = nullptr;
    QLineEdit* txtPersonasConsulta = nullptr;
    QLineEdit* txtMesaConsulta = nullptr;
    QLineEdit* txtDetalleConsulta = nullptr;
    QGroupBox* frmAbonoConsulta = nullptr;
    QLabel* lblAbonoEfectivo = nullptr;
    QLabel* lblAbonoTarjeta = nullptr;
    QLabel* lblAbonoConsignacion = nullptr;
    TextValidador* txtAbonoEfectivoConsulta = nullptr;
    TextValidador* txtAbonoTarjetaConsulta = nullptr;
    TextValidador* txtAbonoConsignacionConsulta = nullptr;
    BtnGeneral* cmdModificar = nullptr;
    BtnGeneral* cmdImprimirConsulta = nullptr;
    // "Sin Cumplirr"
    FlexGridReport* fgrListaPendientes = nullptr;

    // Colours of the grids (stored colour values: red 255, green 192, blue 192 and
    // red 128, green 255, blue 128).
    static constexpr quint32 kColorPendiente = 0xC0C0FF;
    static constexpr quint32 kColorCumplida = 0x80FF80;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    DAO_Reservas& reservas();
    void Imprimir(qint32 idReserva);
    // Runs an event's work; a failure of the store is shown, never lost.
    template <typename F>
    void Proteger(F&& trabajo);
    bool ValidarDatos(QLineEdit* nombre, QLineEdit* personas, QLineEdit* mesa, QDateEdit* fecha, qint16& invitados);
    // True, after telling the user, when the picked reservation is already fulfilled.
    bool RechazarCumplida();
    void LlenarLista(FlexGridReport* grid, const QList<clsReserva>& lista, bool pendientes);

    DAO_Reservas m_reservas;
    clsReserva m_reserva;
    QList<clsReserva> m_lista;
    bool m_cargada = false;
};
