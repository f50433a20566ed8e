#pragma once
// dlgProducto ("Información de producto"): the one editor of everything the business
// stocks or sells. An item is a supply; the flags say what is done with it, and each
// flag shows the frame with its data (sale, inventory, recipe, presentations, and the
// accompaniment groups under "Combo"). The frames are stacked in a viewport that scrolls
// in steps of 480 twips when they do not fit.
//
// Openers set Codigo (empty for a new item, which first asks its class) and call exec();
// when it returns the editor has closed and Codigo is empty again. The save writes the
// whole item in one transaction (EdicionProducto); a failure is told and the editor stays
// open with what the user typed.

#include "foundation/TipoInsumo.h"

#include <QDialog>
#include <QString>
#include <array>

class BtnGeneral;
class ControlPanelXP;
class FlexGrid;
class PanelAcompanamientos;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class TextSearch;
class TextValidador;
struct DatosProductoEditor;

class dlgProducto : public QDialog {
    Q_OBJECT
public:
    static dlgProducto* instance();
    explicit dlgProducto(QWidget* parent = nullptr);

    QString Codigo;

    // ---- controls ----
    QLabel* lblCodigo = nullptr;
    TextValidador* txtNombre = nullptr;
    QCheckBox* chkCompro = nullptr;
    QCheckBox* chkVendo = nullptr;
    QCheckBox* chkCuento = nullptr;
    QCheckBox* chkPreparo = nullptr;
    QCheckBox* chkPresentacion = nullptr;
    QFrame* frmContenedor = nullptr;
    QScrollBar* VScroll = nullptr;
    QFrame* frmOpciones = nullptr;
    QGroupBox* frmCompra = nullptr;
    QGroupBox* frmVenta = nullptr;
    QGroupBox* frmAdicionales = nullptr;
    QGroupBox* frmInventario = nullptr;
    QGroupBox* frmRz = nullptr;
    QGroupBox* frmPresentacion = nullptr;
    QComboBox* cboUnidadMedidida = nullptr;
    QCheckBox* chkCombo = nullptr;
    QComboBox* cboCategoria = nullptr;
    QComboBox* cboArea = nullptr;
    TextValidador* txtPrecio = nullptr;
    std::array<TextValidador*, 3> txtPrecioOpcional{};
    QComboBox* CboImpuestos = nullptr;
    QLabel* lblImpuesto = nullptr;
    TextValidador* txtCodigoBarras = nullptr;
    QLabel* pctImagen = nullptr;
    QPushButton* cmdImg = nullptr;
    PanelAcompanamientos* Adicionales = nullptr;
    QPushButton* cmdAddAdicional = nullptr;
    QComboBox* cboListaInventario = nullptr;
    TextValidador* txtStockMin = nullptr;
    TextValidador* txtStockMax = nullptr;
    ControlPanelXP* cpxRz = nullptr;
    TextSearch* txtInusmoRz = nullptr;
    TextValidador* txtCantidadRz = nullptr;
    QLabel* lblMedidaRz = nullptr;
    BtnGeneral* cmdAceptarRz = nullptr;
    BtnGeneral* cmdCerrarInusmoRz = nullptr;
    FlexGrid* msgReceta = nullptr;
    QPushButton* cmdAddRz = nullptr;
    QLabel* lblTotalReceta = nullptr;
    ControlPanelXP* cpxPresentacion = nullptr;
    TextSearch* txtPresentacion = nullptr;
    TextValidador* txtCantidadPresentacion = nullptr;
    QLabel* lblMedidaPresentacion = nullptr;
    BtnGeneral* cmdOkPresentacion = nullptr;
    BtnGeneral* cmdCerrar = nullptr;
    FlexGrid* msgPresentacion = nullptr;
    QPushButton* cmdAddPresentacion = nullptr;
    BtnGeneral* cmdGrabar = nullptr;
    BtnGeneral* cmdSalir = nullptr;
    BtnGeneral* cmdEliminar = nullptr;

    // ---- state kept between showings ----
    TipoInsumo InsumoReceta;
    TipoInsumo InsumoPresentacion;
    QString RutaImagen;
    bool Cargado = false;

    // The set-up of a new showing (lists, grids, search boxes); exec() runs it.
    void Form_Load();
    // The mode set-up, once per showing: the item of Codigo, or a new one under a class.
    void Activar();
    int exec() override;

    // The frames stacked as the flags show them, the options scrolled back to the top, or
    // (keepView) left where they were as far as the new range allows.
    void OrganizarMarcos(bool keepView = false);
    // Loads an existing item; false (after a message) when no supply has the code.
    bool CargarProducto(const QString& codigo);

    // ---- handlers ----
    void AbrirReceta();
    void ElegirInsumoReceta(const QStringList& fila);
    void AceptarReceta();
    void ClickReceta();
    void AbrirPresentacion();
    void ElegirPresentacion(const QStringList& fila);
    void AceptarPresentacion();
    void CargarImagen();
    void Grabar();
    void Eliminar();
    void Salir();

    // The editor's data as the save takes it.
    DatosProductoEditor Datos();

protected:
    void done(int r) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ReaccionFlags();
    void TotalReceta();
    void PonerImagenes(int fila);
    void NuevoItem();
    void ImagenDesdeArchivo(const QString& ruta);
};
