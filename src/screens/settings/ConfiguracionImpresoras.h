#pragma once
// Key group of the settings panel: the invoice printer, its make, where remissions print,
// the backup copy of kitchen tickets, and the primary and backup printer of every
// preparation area. It stands on the two tabs of SSTab2 ("Manejo de Impresoras").
//
// Area rows: Nombre "IMPRIME <area>", Descripcion the primary printer, Vr the backup (one
// blank when the backup cell was left empty), Vr2 0 after a save. When the store holds
// no area row the load rebuilds them (one per preparation area, on the first installed
// printer, or "Ninguna" when none is installed); the button "Reiniciar Lista Impresoras"
// does the same at any time, and both write at once. Everything else is written by the
// panel's save. The printing side reads the rows again when the panel applies.

#include "GrupoConfiguracion.h"

#include <QString>

class DialogConfiguracion;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QPushButton;

class ConfiguracionImpresoras : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("Impresoras");
    static void Registrar();

    explicit ConfiguracionImpresoras(DialogConfiguracion& panel);

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override;

    // Fills the grid from the area rows.
    void CargarImpresorasCategoria();
    // Writes every grid row back to its area row.
    void GuardarImpresorasCategoria();
    // "Reiniciar Lista Impresoras".
    void ReiniciarImpresoras();

    // "Impresora de facturación"
    QComboBox* ComboImprFact = nullptr;
    QComboBox* cboMarcaImpresora = nullptr;
    QComboBox* CmbImprRemision = nullptr;
    // "Impresoras de Comandas"
    FlexGrid* TablaAsignacionImpresoras = nullptr;
    QComboBox* cboImpres = nullptr;
    QPushButton* btnReiniciarImpresoras = nullptr;
    QCheckBox* chkImprimirCopiaRespaldo = nullptr;

private:
    void CargarClaves();
    void CargarAreas();
    void GuardarClaves();
    void TablaClick();
    void ImpresoraElegida();

    int m_filaEditada = -1;
    int m_columnaEditada = -1;
};
