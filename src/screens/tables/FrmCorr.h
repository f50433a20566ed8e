#pragma once
// FrmCorr ("Situacion de Registros"): removes order lines that are still pending, each
// with its audit row and its outbox rows.
//
// Two panels in one place. Users with the right "Eliminar Comandas Despachadas" get the
// list panel: every pending line in one grid, the tables with pending lines in another;
// lines are picked by painting their row red (255), one by one or a whole table at once,
// and "Borrar" removes all picked lines after a written justification (dispatched or
// not), printing the kitchen cancellation tickets first when "Vale Anulacion Comandas"
// is on; the screen then closes. Everybody else gets the record panel: one pending line
// at a time, removable only while it is not dispatched and only with the key of the
// waiter who ordered it.
//
// Removals are written by the audit log (DAO_Correcciones), each panel's in one
// transaction; a line another station removed meanwhile is skipped, and one it served or
// dispatched meanwhile is refused by its stored row. Opened modal from the order
// screen's "Corregir". Single instance.

#include <QDialog>

#include "platform/ado/Recordset.h"
#include "data/orders/clsComandas.h"

class BtnGeneral;
class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmCorr : public QDialog {
    Q_OBJECT
public:
    static FrmCorr* instance();
    explicit FrmCorr(QWidget* parent = nullptr);

    static constexpr quint32 kMarcado = 255;  // the red of a picked line

    // List panel.
    QFrame* frmMaestro = nullptr;
    FlexGrid* msgListaPendientes = nullptr;
    FlexGrid* msgListaPedidos = nullptr;
    BtnGeneral* cmdSalir = nullptr;
    BtnGeneral* cmdBorrar = nullptr;
    QLabel* Label = nullptr;
    // Record panel.
    QFrame* frmSupervisor = nullptr;
    QPushButton* Command1 = nullptr;  // "<<"
    QPushButton* Command2 = nullptr;  // "<"
    QPushButton* Command3 = nullptr;  // ">"
    QPushButton* Command4 = nullptr;  // ">>"
    QPushButton* cmdEliminar = nullptr;
    QPushButton* Command6 = nullptr;  // "Salir"
    QLabel* Label16 = nullptr;
    QLineEdit* txtClaveAutorizacion = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QLabel* Label7 = nullptr;   // product
    QLabel* Label8 = nullptr;   // quantity
    QLabel* Label9 = nullptr;   // table
    QLabel* lblMesero = nullptr;
    QLabel* Label11 = nullptr;  // order time
    QLabel* Label12 = nullptr;  // value
    QLabel* Label13 = nullptr;  // kitchen state
    QLabel* Label14 = nullptr;  // service state
    QLabel* lblDespachado = nullptr;

    // Prints the cancellation voucher of the line the row set stands on.
    void avisaborrado(const ado::Recordset& rs);
    // Removes one line by id with the justification "Aja" (same path as the list panel).
    void EliminarComandaId(qint32 id);

    // The pending count of the last ContarPendientes.
    qint16 Pendientes() const { return m_pendientes; }
    // The waiter id of the line shown.
    qint32 IdMesero() const { return m_idMesero; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    void Form_Activate();
    void MostrarRegistro();
    void SiguientePendiente();
    void AnteriorPendiente();
    void ContarPendientes();
    void CargarListas();
    void LeerPermiso();
    void JustificarEliminacion();
    void Navegar(bool habilitar);

    void msgListaPendientes_Click();
    void msgListaPedidos_Click();
    void cmdBorrar_Click();
    void cmdEliminar_Click();
    void txtClaveAutorizacion_Change();
    void cmdAceptar_Click();

    ado::Recordset m_registros;
    qint16 m_pendientes = 0;
    bool m_modoLista = false;
    qint32 m_idMesero = 0;
    QList<clsMesa> m_mesas;
    QString m_justificacion;
};
