#pragma once
// FrmMInventarios ("Inventarios"): manual stock movements of the open day, one item at a
// time, in one of four states: "Abierto" (a package opened: the item down and its parent
// up by the contained quantity), "Enviado" (down), "Recibido" (up) and "De Baja" (down;
// an item of no count group is written off through its fixed recipe). Sending or
// receiving an item of no count group also books the consumption of its recipe
// ("Produccion"), leaving out entries of the item's own code so that no supply is booked
// twice. The movements of one accept are stored together or not at all.
//
// The list below shows the day's movements, newest first (99 at most); a double click
// deletes one, for users with the right "Eliminar Traslados" (others get no question).
// Leaving the window for another one and coming back starts the entry afresh. "Salir"
// closes the window.

#include "foundation/TipoInsumo.h"
#include "data/inventory/TipoMovimiento.h"
#include "widgets/controls/ActivacionPantalla.h"

#include <QList>
#include <QWidget>

class BtnGeneral;
class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TextSearch;
class TextValidador;

class FrmMInventarios : public QWidget {
    Q_OBJECT
public:
    static FrmMInventarios* instance();
    explicit FrmMInventarios(QWidget* parent = nullptr);

    QRadioButton* optTraslado[4] = {};  // "Abierto", "Enviado", "Recibido", "De Baja"
    QFrame* Frame = nullptr;
    TextSearch* txtNombreInsumo = nullptr;
    QGroupBox* FrameDatos = nullptr;
    TextValidador* txtCantidad = nullptr;
    QLabel* LabelMedia = nullptr;
    QLineEdit* TxtDetalle = nullptr;
    BtnGeneral* cmdAceptar = nullptr;
    BtnGeneral* cmdSalir = nullptr;  // closes the window
    QLabel* Label6 = nullptr;
    FlexGrid* ListaMov = nullptr;

    // The state chosen ("" until an option is clicked) and the item picked.
    QString Estado() const { return m_estado; }
    const TipoInsumo& InsumoSeleccionado() const { return m_insumo; }

    // Back to idle: entry cleared, no state chosen, history reloaded.
    void Reiniciar();
    void CargarHistorial();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void ElegirEstado(int indice);
    void ElegirInsumo(const QStringList& fila);
    void TeclaCantidad(qint16& KeyAscii);
    void Aceptar();
    void Eliminar();
    void LimpiarEntrada();
    void Registrar(const QList<TipoMovimiento>& movimientos, double item);

    QString m_estado;
    QString m_codigo;
    TipoInsumo m_insumo;
    bool m_reiniciando = false;
    ActivacionPantalla m_activacion{this};
};
