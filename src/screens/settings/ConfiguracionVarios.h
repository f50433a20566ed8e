#pragma once
// Key group of the settings panel: the smaller groups of several tabs.
// - "Domicilios": the delivery charge ("Valor Domicilio", loads "3000" when not a number)
//   and its invoice concept ("Concepto Domicilio", loads "Domicilio" when empty).
// - "Cortesias": the courtesy concepts, "Cortesia<n>" upper-cased, one row per filled
//   grid row, rewritten whole on save. Every stored concept is shown (seven rows at least).
// - "Inventarios": the last remission and receipt numbers. Applying writes them under
//   "Numerador 5"/"Numerador 6" and, when the typed number is above the stored one, moves
//   the document counter itself on; a number that is not a whole number, or one below the
//   stored one, stops "Aplicar" with "Debe digitar un numero valido en " + the box's label.
//   "Stored" is what the counter holds when "Aplicar" writes (read in its transaction), not
//   what it held when the panel opened.
// - "Productos": the names of the five price lists ("Precio0".."Precio4").
// - "Creditos": "Fecha Pago Credito Ventas" and "Cupo Crediticio Clientes" ("1"/"0").

#include "GrupoConfiguracion.h"

#include <QString>

class DialogConfiguracion;
class FlexGrid;
class QCheckBox;
class QLabel;
namespace ui {
class CajaTexto;
}

class ConfiguracionVarios : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("Varios");
    static void Registrar();

    explicit ConfiguracionVarios(DialogConfiguracion& panel);

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override;
    QString Validar() const override;

    // "Domicilios"
    ui::CajaTexto* TextDomicilio = nullptr;
    ui::CajaTexto* TextConceptoDomicio = nullptr;
    // "Cortesias"
    FlexGrid* msgCortesias = nullptr;
    ui::CajaTexto* txtConceptoCortesia = nullptr;
    // "Inventarios"
    ui::CajaTexto* txtNumeroRemision = nullptr;
    ui::CajaTexto* txtNumeroRecibo = nullptr;
    // "Productos"
    ui::CajaTexto* txtPrecio[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    // "Creditos"
    QCheckBox* chkFechaPagoCreditoVentas = nullptr;
    QCheckBox* chkCupoCrediticioClientes = nullptr;

    void msgCortesias_Click();
    void txtConceptoCortesia_KeyPress(int& KeyAscii);

private:
    void CargarDomicilio();
    void CargarCortesias();
    void CargarNumeros();
    void CargarListasYCredito();
    void GuardarNumeros();
    void GuardarDomicilio();
    void GuardarCortesias();
    void GuardarListasYCredito();

    qint64 m_remisionLeida = 0;
    qint64 m_reciboLeido = 0;
};
