#pragma once
// Key group of the settings panel: the agreement discounts of the tab "Convenios". An
// agreement (name trimmed and upper-cased) is stored as "DtoCD <NAME>" rows, one per
// weekday with a discount (Descripcion the weekday 1..7, Vr "HH**HH", Vr2 the percent),
// and "DtoCC <NAME>" rows, one per category it covers (Vr "Aplica"). The three buttons
// write at once, outside the panel's own save: the grids are checked first, then the
// agreement is deleted and written again in one transaction, so a failure keeps the old
// one.

#include "GrupoConfiguracion.h"

#include <QString>

class DialogConfiguracion;
class FlexGrid;
class QComboBox;
class QListWidget;
class QPushButton;
class TextValidador;

class ConfiguracionConvenios : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("Convenios");
    static void Registrar();

    explicit ConfiguracionConvenios(DialogConfiguracion& panel);

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override { return {}; }

    QListWidget* msgDtoConvenioNombres = nullptr;
    QPushButton* cmdDtoConvenioSumar = nullptr;
    QPushButton* cmdDtoConvenioEliminar = nullptr;
    QPushButton* cmdDtoConvenioModificar = nullptr;
    FlexGrid* msgDtoConvenioDia = nullptr;
    TextValidador* txtDtoConvenio = nullptr;
    QComboBox* cboDtoConvenio = nullptr;
    FlexGrid* msgDtoConvenioCategorias = nullptr;

    void CargarNombresConvenio();
    void CargarDescuentoConvenio(const QString& nombre);
    // False (after telling the user) when the grids hold a percent that cannot be stored,
    // the name is empty or the store failed; the old agreement then stands.
    bool GuardarDescuentoConvenio(const QString& nombre);

    void cmdDtoConvenioSumar_Click();
    void cmdDtoConvenioModificar_Click();
    void cmdDtoConvenioEliminar_Click();
    void msgDtoConvenioDia_Click();
    void msgDtoConvenioCategorias_Click();

private:
    void ArmarTablas();
};
