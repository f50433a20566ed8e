#pragma once
// Key group of the settings panel: what the daily close and the cash hand-overs print and
// do, on the tab "Opciones caja y cierre". Every key is a "1"/"0" flag except
// "Actualizar Saldo Entrega" ("Aplica"/"No Aplica").
//
// The sales boxes and their sub-options are coupled through their values (also while the
// load sets them): ticking a sub-option ticks its parent, unticking a parent unticks its
// two sub-options. A sub-option is saved "0" whenever its parent is unticked.

#include "GrupoConfiguracion.h"

#include <QString>

class DialogConfiguracion;
class QCheckBox;

class ConfiguracionCierre : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("Cierre");
    static void Registrar();

    explicit ConfiguracionCierre(DialogConfiguracion& panel);

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override;

    // Frame "Datos del consolidado general"
    QCheckBox* chkImprimeComprasProveedores = nullptr;
    QCheckBox* chkImprimeCierreImpuestosNegocio = nullptr;
    QCheckBox* chkImprimeCierreDescuentosNegocio = nullptr;
    QCheckBox* chkImprimeCierreImpuestosCategorias = nullptr;
    QCheckBox* chkImprimeCierreDescuentosCategoria = nullptr;
    QCheckBox* chkImprimeCierreMesa = nullptr;
    QCheckBox* chkImprimeCierreTraslados = nullptr;
    QCheckBox* chkImprimeCierreVentasNegocio = nullptr;
    QCheckBox* chkImprimeCierreVentasCategorias = nullptr;
    QCheckBox* chkImprimeCierreTerceros = nullptr;
    QCheckBox* chkImprimeCierreComprasGastos = nullptr;
    QCheckBox* chkImprimeCierreMediosPago = nullptr;
    QCheckBox* chkImprimeCierreProductos = nullptr;
    // On the tab
    QCheckBox* chkImprimeCierre = nullptr;
    QCheckBox* CheckImprimeCierrePublico = nullptr;
    QCheckBox* chkLiquidarComisionCierre = nullptr;
    QCheckBox* chkJustificacionReversiones = nullptr;
    QCheckBox* chkCierreParcial = nullptr;
    QCheckBox* chkImprimirAnulacionesCierre = nullptr;
    // Frames "Información que se imprime al Cierre" and "Opciones de entrega de caja"
    QCheckBox* chkAgrupaVentasLinea = nullptr;
    QCheckBox* chkImprimirVentaAcompanamientos = nullptr;
    QCheckBox* CheckAgrupacionReporteFacturasMesa = nullptr;
    QCheckBox* chkImprimeRelacionFacturas = nullptr;
    QCheckBox* CheckImprimeVentasLinea = nullptr;
    QCheckBox* CheckImprimeCuadreCaja = nullptr;
    QCheckBox* chkActualizarSaldoEntrega = nullptr;

private:
    void Cargar();
    void Guardar();
};
