#pragma once
// Key group of the settings panel: what the printed bill shows. On the tabs of
// "Estructura de Factura": which establishment data the bill header and footer print
// (the Visible flag of the establishment's own rows, never their text), the table and
// waiter details, the product layout ("Simple" or "Compuesto", chosen by a click on its
// sample grid), the customer and employee data, the titles, headers, footers and legends
// of the closed and the open bill, and the seller's title ("Mesero" when empty).
//
// Header and footer texts are long values: pieces of 50 characters under "<key> n".

#include "GrupoConfiguracion.h"

#include <QString>

class DialogConfiguracion;
class FlexGrid;
class QCheckBox;
class QFrame;
class QPlainTextEdit;
namespace ui {
class CajaTexto;
}

class ConfiguracionEstructuraFactura : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("EstructuraFactura");
    static void Registrar();

    explicit ConfiguracionEstructuraFactura(DialogConfiguracion& panel);

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override;

    // "Datos de la factura"
    QCheckBox* chkNombreEstablecimientoFactura = nullptr;
    QCheckBox* CheckActividadEconomica = nullptr;
    QCheckBox* chkResolucionDian = nullptr;
    QCheckBox* CheckFechaResolucion = nullptr;
    QCheckBox* CheckNombreRepresentante = nullptr;
    QCheckBox* CheckRegimen = nullptr;
    QCheckBox* chkFacturaInicialFinal = nullptr;
    QCheckBox* chkHoraFactura = nullptr;
    QCheckBox* CheckNumeroMesaFactura = nullptr;
    QCheckBox* chkNombreMeseroFactura = nullptr;
    QCheckBox* chkDireccion = nullptr;
    QCheckBox* CheckTelefono = nullptr;
    QCheckBox* chkPersonasFactura = nullptr;
    QCheckBox* chkPermanenciaFactura = nullptr;
    QCheckBox* CheckResaltaTotal = nullptr;
    // "Presentación productos"
    FlexGrid* TablaPresentacionProdcutos1 = nullptr;
    FlexGrid* TablaPresentacionProdcutos2 = nullptr;
    QFrame* FrameBorde[2] = {nullptr, nullptr};
    QCheckBox* CheckAgrupaProductosCuenta = nullptr;
    // "Datos de terceros"
    QCheckBox* CheckDatoClienteNombre = nullptr;
    QCheckBox* CheckDatoClienteDireccion = nullptr;
    QCheckBox* CheckDatoClienteTelefono = nullptr;
    QCheckBox* CheckDatoClienteCedula = nullptr;
    QCheckBox* CheckDatoEmpleadoNombre = nullptr;
    QCheckBox* CheckDatoEmpleadoDireccion = nullptr;
    QCheckBox* CheckDatoEmpleadoTelefono = nullptr;
    QCheckBox* CheckDatoEmpleadoCedula = nullptr;
    // "Etiquetas de las cuentas"
    ui::CajaTexto* TextNCuentaCerrada = nullptr;
    ui::CajaTexto* TextNCuentaNoCerrada = nullptr;
    QPlainTextEdit* TextEncabezadoFactura = nullptr;
    QPlainTextEdit* TextPieFactura = nullptr;
    QPlainTextEdit* TextEncabezadoPreCuenta = nullptr;
    QPlainTextEdit* TextPiePreCuenta = nullptr;
    QCheckBox* chkImprimieEspacioClienteCuenta = nullptr;
    QCheckBox* chkImprimieLeyendaPropinaCuenta = nullptr;
    QCheckBox* chkImprimieEspacioClienteCuentaNoCerrada = nullptr;
    QCheckBox* chkImprimieLeyendaPropinaCuentaNoCerrada = nullptr;
    // "Otras Etiquetas"
    ui::CajaTexto* txtTituloVendedor = nullptr;

    void TablaPresentacionProdcutos1_Click();
    void TablaPresentacionProdcutos2_Click();

private:
    void CargarDatosFactura();
    void CargarTextos();
    void VistaPreviaFactura();
    void Guardar();
    void GuardarTitulos();
};
