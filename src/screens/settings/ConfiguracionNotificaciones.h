#pragma once
// Key group of the settings panel: the tab "Notificaciones", which operations print a
// notice (frame "Impresora") and which send an e-mail notice (frame "Email"). Nine
// "1"/"0" switches, read without regard to the key's case.

#include "GrupoConfiguracion.h"

#include <QString>

class DialogConfiguracion;
class QCheckBox;

class ConfiguracionNotificaciones : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("Notificaciones");
    static void Registrar();

    explicit ConfiguracionNotificaciones(DialogConfiguracion& panel);

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override;

    QCheckBox* chkImprimirNotificacionesCompras = nullptr;
    QCheckBox* chkImprimirNotificacionesEgresos = nullptr;
    QCheckBox* chkImprimirNotificacionesCxPg = nullptr;
    QCheckBox* chkImprimirNotificacionesCreditos = nullptr;
    QCheckBox* chkEmailCorreccionComandas = nullptr;
    QCheckBox* ChkEmailCreditos = nullptr;
    QCheckBox* chkEmailCierreDiario = nullptr;
    QCheckBox* chkEmailEntregaCaja = nullptr;
    QCheckBox* chkEmailReversionFacturas = nullptr;

private:
    struct Clave {
        QString clave;
        QCheckBox* caja;
    };
    QList<Clave> claves() const;
};
