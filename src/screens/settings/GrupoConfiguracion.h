#pragma once
// One group of keys of the settings panel. A group builds its controls on the panel's
// pages when the panel is created, and hands the panel its load and save steps, each
// with its place in the panel's order (the order numbers of DialogConfiguracion.h). The
// panel runs the steps of every registered group sorted by that number; a page that no
// group fills says "Opción no disponible", and keys of a group that is not registered
// are neither read nor written.
//
// Steps throw vb::Error on a failing read or write; the panel decides what the user sees.

#include <QList>
#include <QString>
#include <functional>

struct TipoTercero;

struct PasoConfiguracion {
    double orden = 0;            // place among the steps of every group
    std::function<void()> hacer;
};

class GrupoConfiguracion {
public:
    virtual ~GrupoConfiguracion() = default;

    virtual QList<PasoConfiguracion> PasosCarga() = 0;
    virtual QList<PasoConfiguracion> PasosGuardado() = 0;

    // Checked before "Aplicar" writes anything: the message to show when a value cannot
    // be stored, empty when the group's values are fine.
    virtual QString Validar() const { return {}; }
    // Runs after "Aplicar" has committed, to tell the user what the group had to leave out.
    virtual void DespuesDeAplicar() {}

    // The establishment's own data, for registering it as a third party on "Aplicar".
    // Only the group that holds the establishment's identification answers; the others
    // give an empty document.
    virtual QString DocumentoEstablecimiento() const { return {}; }
    virtual void LlenarTerceroEstablecimiento(TipoTercero&) const {}
};
