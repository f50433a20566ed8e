#pragma once
// DialogCyG ("Registro de Compras y Gastos"): one supplier's purchase or expense document
// at a time. The areas open in order: how it is paid, the supplier (picked from the
// list, converted from another third party, or registered by document number), the
// invoice number, then the lines, taxes and withholdings. Saving stores the document
// whole (GrabacionCompra) and offers the purchase receipt.
//
// The line rules live in ReglasCompra; this screen only moves the editors over the grid
// and copies cells to and from the rules' lines.

#include "foundation/TipoTercero.h"
#include "data/purchasing/ReglasCompra.h"

#include <QDialog>
#include <QList>
#include <functional>

class BtnGeneral;
class FlexGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TextSearch;
class TextValidador;

class DialogCyG : public QDialog {
    Q_OBJECT
public:
    static DialogCyG* instance();
    // The product editor, opened empty to register a new item ("Opción no disponible" while empty).
    static inline std::function<void()> registrarInsumo;
    explicit DialogCyG(QWidget* parent = nullptr);

    // ---- procedures ----
    void NuevoRegistro();
    void CalcularTotalesImpuestos();
    void CargarFacturaRegistrada(const QString& idFactura);
    // True when the document was stored; false (message shown) leaves the screen as it is.
    bool GrabarCompra();
    // The item's purchase history (today's purchases and the last 30 of the ledger) in
    // TablaHistorico, shown only when there is any. The entry path does not call it: the
    // history stays hidden unless a caller asks for it.
    void CargarHistorico(const QString& nombre);

    // ---- handlers ----
    void OptionEspecie_Click(int indice);
    void txtProveedor_SelectOption(const QStringList& fila);
    void txtProveedor_KeyPress(int& KeyAscii);
    void txtDocumento_KeyPress(qint16& KeyAscii);
    void TextIdFactura_KeyPress(qint16& KeyAscii);
    void TablaFactura_Click();
    void TablaFactura_DblClick();
    void txtInsumo_SelectOption(const QStringList& fila);
    void TextPivote_KeyPress(qint16& KeyAscii);
    void ComboImpuesto_Enter();
    // Enter in a withholding box, or the focus leaving it: the total follows the amounts.
    void Retencion_Confirmar();
    void CmdGrabarSeguir_Click();
    void CommandGrabarSalir_Click();
    void CommandRegistrarInsumo_Click();
    void cmdTraslados_Click();

    // ---- the line of a grid row, by column titles ----
    ReglasCompra::Linea LeerLinea(int fila) const;
    void EscribirLinea(int fila, const ReglasCompra::Linea& linea);
    int Columna(const QString& titulo) const;

    // ---- state ----
    QString especie;
    TipoTercero tercero;
    struct TipoImpuesto {
        QString nombre, descripcion;
        double vr = 0;
    };
    QList<TipoImpuesto> rsImpuestos;

    // ---- controls ----
    QGroupBox* FrameEspeciePago = nullptr;
    QRadioButton* OptionEspecie[3] = {};
    QGroupBox* FrameProveedor = nullptr;
    TextSearch* txtProveedor = nullptr;
    TextValidador* txtDocumento = nullptr;
    QLabel* LabelAviso = nullptr;
    QLabel* LblTercero = nullptr;
    QGroupBox* FrameNumeroFactura = nullptr;
    TextValidador* TextIdFactura = nullptr;
    QGroupBox* FrameRegistro = nullptr;
    FlexGrid* TablaFactura = nullptr;
    TextSearch* txtInsumo = nullptr;
    TextValidador* TextPivote = nullptr;
    QComboBox* ComboImpuesto = nullptr;
    BtnGeneral* cmdCopy = nullptr;
    FlexGrid* TablaImpuestos = nullptr;
    FlexGrid* TablaHistorico = nullptr;
    QLabel* LabelMedidaHistorico = nullptr;
    TextValidador* txtReteFuente = nullptr;
    TextValidador* txtReteICA = nullptr;
    QLabel* lblReteFuente = nullptr;
    QLabel* lblReteICA = nullptr;
    QLabel* LabelTotal = nullptr;
    BtnGeneral* cmdTraslados = nullptr;
    BtnGeneral* CommandRegistrarInsumo = nullptr;
    BtnGeneral* CmdGrabarSeguir = nullptr;
    BtnGeneral* CommandGrabarSalir = nullptr;
    BtnGeneral* cmdSalir = nullptr;

public slots:
    // Every way out ("Salir", "Grabar y Salir", Escape, the window's close) unloads the
    // screen: the next opening, by whoever opens it, loads it afresh.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void EditarCelda(int columna);
    void EditarCeldaLista(int columna);
    void AbrirEditorActual();
    void MostrarTercero(const QString& nombre, const QString& documento);
    void DisenarTabla();
    void AjustarColumnaNombre();
    void ConfirmarLinea();
    void ConvertirHistorico(const QString& anterior, const QString& nueva);
    QList<ReglasCompra::Linea> Lineas() const;
    // Each withholding box that reads as no number (or is empty) is set to 0.
    void RetencionesNumericas();
    // "Total cuenta": the lines' total less both withholdings, in the CREE form when the
    // supplier has a CREE rate.
    void MostrarTotal(double totalLineas);
    bool m_cargado = false;
    bool m_recienElegido = false;
};
