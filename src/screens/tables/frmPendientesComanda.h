#pragma once
// frmPendientesComanda ("Lista de Pendientes"): the waiter's work list of open order lines
// with their table, quantity, product, minutes waiting, waiter and state ("Procesando"
// red, "Preparado" green, "En la Mesa" yellow), longest wait first. A press on a line
// marks it served (only the waiter's own lines unless "Despachar Comandas Sin
// Validacion" is on). It refills every 9 s while it is the active window and never
// refills inside a refill: the timer stops while a refill or its warning box runs.
//
// In operating mode 3 it lists the lines whose recipe was changed when ordered; a press
// opens the recipe dialog through `modificarFormulacion` ("Opción no disponible" until
// that dialog is installed). Opened modeless by the order screen. Single instance.

#include <QWidget>
#include <functional>

class BtnGeneral;
class FlexGrid;
class QTimer;

class frmPendientesComanda : public QWidget {
    Q_OBJECT
public:
    static frmPendientesComanda* instance();
    explicit frmPendientesComanda(QWidget* parent = nullptr);

    static constexpr quint32 kProcesando = 0x0000FF;  // RGB(255,0,0)
    static constexpr quint32 kPreparado = 0x00FF00;   // RGB(0,255,0)
    static constexpr quint32 kEnLaMesa = 0x00FFFF;    // RGB(255,255,0)

    // The recipe dialog of operating mode 3: product code and order-line id.
    static inline std::function<void(const QString& codigoProducto, qint32 idcomanda)> modificarFormulacion;

    FlexGrid* msgListaPendientes = nullptr;
    QTimer* trmRefresca = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    void CargarPendientes();

protected:
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Pulsar();
    void CargarFormulaciones();
    bool m_cargando = false;
};
