#pragma once
// frmRemision ("Remision o Recibo de Insumos y/o Productos"): registers the stock documents
// this site exchanges with a third party or one of its branches: a remission (goods out,
// "Remision") or a receipt (goods in, "Recibo").
//
// Entry mode ("Creacion"): lines are typed in the grid (search over the name, quantity and
// cost editors over their cells); saving writes the whole document in one transaction: its
// number taken from the kind's counter (the number in the option's caption is a preview),
// the lines queued for the counterpart's site and the server, the payable entry of its
// total, the counter advanced. Only lines of numeric code and non-zero quantity count.
//
// Confirmation mode ("Modificacion"): Enter on a sender's remission number that arrived
// today loads that document (several senders: the panel FrameEnviaTerceros asks which);
// each row is clicked "Confirmado" or "No Confirmado", and saving confirms every line with
// this site's next receipt number and cancels the lines not received with opposite
// "Remision" lines to the sender, all in one transaction. A number with nothing received
// opens the entry grid for a receipt by hand.
//
// What lives above the stock screens reaches it through the slots below, which the
// program sets at start-up.

#include "data/inventory/TipoMovimiento.h"
#include "foundation/TipoTercero.h"

#include <QList>
#include <QWidget>
#include <functional>

class BtnGeneral;
class ControlPanelXP;
class FlexGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TextSearch;
class TextValidador;

class frmRemision : public QWidget {
    Q_OBJECT
public:
    static frmRemision* instance();
    explicit frmRemision(QWidget* parent = nullptr);

    // The choice of a third party (the customer dialog): accepted, its idTercero and the
    // branch code chosen. Empty: "Opción no disponible".
    struct EleccionTercero {
        bool aceptado = false;
        qint32 idTercero = 0;
        QString codSucursal;
    };
    static std::function<EleccionTercero()> elegirTercero;
    // Printing a document: number (text), the third party, receipt flag. The printer form
    // is used when "Imprimir Remision En" is "Facturacion", the workbook otherwise. Empty:
    // nothing is printed.
    static std::function<void(const QString& numero, const TipoTercero& tercero, bool recibo)> imprimirRemision;
    static std::function<void(const QString& numero, const TipoTercero& tercero, bool recibo)> remisionExcel;

    QRadioButton* Option1[2] = {};  // "Remision", "Recibo"
    TextValidador* TextNRemision = nullptr;
    QGroupBox* FrameTerceros = nullptr;
    QLabel* LabelCliente = nullptr;
    QLabel* LblAgencia = nullptr;
    QPushButton* BtnCliente = nullptr;
    QLabel* Label = nullptr;
    FlexGrid* TablaRemisiones = nullptr;
    TextSearch* TextNombre = nullptr;
    TextValidador* TextCantidad = nullptr;
    BtnGeneral* BtnRegistrar = nullptr;
    BtnGeneral* BtnImprimir = nullptr;
    BtnGeneral* BtnNuevaRemision = nullptr;
    BtnGeneral* ButtonSalir = nullptr;
    ControlPanelXP* FrameEnviaTerceros = nullptr;
    QComboBox* ComboRecibos = nullptr;
    QPushButton* BtnAceptar = nullptr;

    // The entry grid (7 columns, one empty row) and the confirmation grid (6 columns).
    void CargarTablaCreacion();
    void CargarTablaModificacion();
    // Back to the start: grid hidden, no kind chosen; the third party, the last document's
    // kind and number stay (the print button prints it again).
    void Reiniciar();

    QString Concepto() const { return m_concepto; }
    QString Numero() const { return m_numero; }
    QString ModoTabla() const { return m_modo; }
    const TipoTercero& Tercero() const { return m_tercero; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void MostrarEncabezado(const QString& tercera = QString());
    void ElegirConcepto();
    void ElegirTercero();
    void MostrarSucursal(const QString& idSyA);
    void ClickTabla();
    void ElegirInsumo(const QStringList& fila);
    void CambioCantidad();
    void TeclaCantidad(qint16& KeyAscii);
    void TeclaNRemision(qint16& KeyAscii);
    void AceptarRemitente();
    void CargarRecibido(const TipoLineaDocumento& documento);
    void Registrar();
    void RegistrarEntrada();
    void Confirmar();
    void Imprimir();
    int Columna(const QString& titulo) const;
    void Aviso(const QString& texto, int estilo) const;

    QString m_concepto;
    QString m_numero;
    TipoTercero m_tercero;
    QList<TipoLineaDocumento> m_documentos;
    QString m_modo;
};
