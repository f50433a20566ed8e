#pragma once
// DialogRemision ("Remision o Recibo de Insumos y/o Productos"): one stored remission or
// receipt shown with its kind, number, date, third party, branch and lines, printed as a
// ticket ("Imprimir Remision En" "Facturacion") or as a workbook on the default printer.
// The caller sets the public variables and shows it modally; an empty number shows an
// empty screen. A document dated on the business date is read from the open day's
// movements, any other from the history, and it prints from the same place. Writes
// nothing.

#include "data/inventory/TipoMovimiento.h"
#include "foundation/TipoTercero.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class BtnGeneral;
class DAO_MovInv;
class DAO_Terceros;
class FlexGrid;
class QGroupBox;
class QLabel;
class QRadioButton;
class TextValidador;
class imprimir;

class DialogRemision : public QDialog {
    Q_OBJECT
public:
    static DialogRemision* instance();
    explicit DialogRemision(QWidget* parent = nullptr);
    ~DialogRemision() override;

    // Set by the caller before showing it.
    QString numeroRemision;    // NumeroRR of the lines; empty: no document
    bool esRemision = true;    // false: a receipt
    QString DocumentoTercero;  // the third party's IdDocumento
    QString fechaRemision;     // as the list shows it; "yyyy/mm/dd" once loaded
    QString SyA;               // the lines' branch column; its last 10 characters name the branch

    QGroupBox* FrameOpciones = nullptr;
    QRadioButton* Option1[2] = {};
    QGroupBox* FrameTerceros = nullptr;
    QLabel* LabelCliente = nullptr;
    QLabel* LblAgencia = nullptr;
    QLabel* lblFecha = nullptr;
    QLabel* Label2 = nullptr;
    FlexGrid* TablaRemisiones = nullptr;
    TextValidador* TextNRemision = nullptr;
    BtnGeneral* BtnImprimir = nullptr;
    BtnGeneral* ButtonSalir = nullptr;

    // Loads the document the public variables name (done each time the screen is shown).
    void Cargar();
    // Prints the shown document; nothing when none is shown.
    void Imprimir();

    // What the screen loaded, for its printing.
    const TipoTercero& Tercero() const { return m_tercero; }
    bool DelDia() const { return m_hoy; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Limpiar();

    TipoTercero m_tercero;
    TipoSucursal m_sucursal;
    QList<TipoLineaDocumento> m_lineas;
    bool m_hoy = true;
    std::unique_ptr<DAO_Terceros> m_terceros;
    std::unique_ptr<DAO_MovInv> m_movInv;
    std::unique_ptr<imprimir> m_imprimir;
};
