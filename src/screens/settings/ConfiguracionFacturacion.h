#pragma once
// Key group of the settings panel: tips and service percentage, cash drawer, additional
// key, order-taking and kitchen-ticket options, invoice copies and receipts, and the
// invoice paper size. Its controls stand on the tabs "Facturacion" (frame "Manejo de
// Propina en la factura" and below it), "Manejo de Comandas", "Impresora de facturación"
// of SSTab2 and "Tamaño del papel" of SSTabEstructuraFactura.
//
// Stored values: "1"/"0" boxes tick only on "1"; "Propina" and "Imprimir al grabar"
// store "Aplica"/"No Aplica"; "Registro de comandas abierto", "Numero Personas Comanda",
// "Redondear Valores" and "Agrupar productos comanda" are on unless "0"; "Imprimir
// Comanda" is "Impresora" or "Pantalla"; "Tamaño de Factura" is "carta", "media carta"
// or "rollo" (any other text loads as "rollo"); "Numero Copias Facturas" loads as "1"
// when the stored text is not a number, and an empty box is stored as "1"; "Numero De
// Comandas" "0" is stored as "1".
//
// The tip boxes act on the service percentage as the user ticks them, and also when the
// load sets them: ticking "Propina" puts "10", clearing it "0"; ticking "Opcion Propina
// 5% y 10%" ticks "Propina" and puts "10". The stored percentage is loaded after them.
//
// "Porcentaje Servicio" is the percentage the bills charge, a whole number: its keypad has
// no ",", and "Aplicar" refuses a text that is not a whole number from 0 to 100 ("Debe
// digitar un numero valido en Porcentaje Servicio") and then stores nothing. An empty box
// is stored empty (charged as 0). A stored text the panel would refuse (an older "12,5",
// which the program charges as 12) is shown as stored, and "Aplicar" refuses it until it
// is corrected.
//
// The kitchen-ticket count and the invoice copies are whole numbers too, written in digits
// only, and refused the same way ("Debe digitar un numero valido en " and the box's label)
// when they are not: tickets from 1 ("0" is stored as "1"; an empty box is refused while the
// box is enabled, and stored empty while it is not), copies from 0 (an empty box is stored
// "1"); neither above what the program reads (32767).

#include "GrupoConfiguracion.h"

#include <QString>

class DialogConfiguracion;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
namespace ui {
class CajaTexto;
}

class ConfiguracionFacturacion : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("Facturacion");
    static void Registrar();

    explicit ConfiguracionFacturacion(DialogConfiguracion& panel);

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override;
    QString Validar() const override;

    // "Facturacion", frame "Manejo de Propina en la factura"
    QCheckBox* chkPropina = nullptr;
    QCheckBox* chkOpcionPropina5y10 = nullptr;
    QCheckBox* chkPropinaTotal = nullptr;
    QCheckBox* chkPropinaAntesImprimir = nullptr;
    QCheckBox* chkPropinaMostrador = nullptr;
    ui::CajaTexto* TxtServicio = nullptr;
    // "Facturacion", outside the frame
    QCheckBox* chkAbrirCajonPorPagoEfectivo = nullptr;
    QCheckBox* chkClaveAdicional = nullptr;
    QCheckBox* chkAsignarClienteTodasCuentas = nullptr;
    QCheckBox* ChkRegistroComandasAbierto = nullptr;
    // "Manejo de Comandas"
    QCheckBox* chkImprimeTurno = nullptr;
    QCheckBox* chkFacturacionLocalizador = nullptr;
    QCheckBox* chkComandaMesasVariables = nullptr;
    QCheckBox* chkMedioPagoPreCuenta = nullptr;
    QCheckBox* chkComandaSoloMostrador = nullptr;
    QCheckBox* chkImprimecomandaMesa = nullptr;
    QCheckBox* chKImprimecomandaMostrador = nullptr;
    QCheckBox* CheckAsignarVentas = nullptr;
    QCheckBox* chkAsignaVentaMostrador = nullptr;
    QCheckBox* chkAsignaRecomendador = nullptr;
    QCheckBox* chkNumeroPersonasComanda = nullptr;
    QLineEdit* txtNumcomandas = nullptr;
    QCheckBox* CheckAgruparProductosComanda = nullptr;
    QCheckBox* chkFacturacionDecimales = nullptr;
    QCheckBox* chkComandaCodigos = nullptr;
    QCheckBox* chkRedondearValores = nullptr;
    QCheckBox* chkPreferencias = nullptr;
    QCheckBox* chkValeAnulacionComandas = nullptr;
    QCheckBox* chkDespacharComandasSinValidacion = nullptr;
    // "Impresora de facturación" of SSTab2
    QCheckBox* CheckImprimirGe = nullptr;
    QCheckBox* chkPreguntarCopiaFactura = nullptr;
    QLineEdit* txrNumeroCopiasFacturas = nullptr;
    QCheckBox* chkImprimirReciboPago = nullptr;
    QCheckBox* chkMensajes = nullptr;
    // "Tamaño del papel" of SSTabEstructuraFactura
    QRadioButton* OptionImpresionFiscal = nullptr;
    QRadioButton* OptionImpresionMediaCarta = nullptr;
    QRadioButton* OptionImpresionCarta = nullptr;

private:
    void CargarPropinas();
    void CargarFacturacionYComandas();
    void CargarMensajesYExtras();
    void GuardarModos();
    void GuardarPropinasAAgrupar();
    void GuardarTamanoFactura();
    void GuardarMensajesYExtras();
};
