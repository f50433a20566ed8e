#pragma once
// Key group of the settings panel: the tab "Impuestos". The eight tax slots ("Impuesto1"
// .. "Impuesto8": the name in Descripcion, "Ninguno" for a slot not in use, the rate in
// percent in Vr) and the product tax list, where a click on a product moves it to the
// next defined tax; the marked products are written at "Aplicar" only.
//
// A product moved to another slot gets the tax its price contains at that slot's rate
// (price x rate / (100 + rate)); a rate of 0 keeps its stored amount. A product without
// its supply record cannot be rewritten: it keeps its tax and is named after "Aplicar".
// A slot in use needs a numeric rate (0 allowed): "Aplicar" refuses anything else.
// Each "Impuesto<n>" row loads into slot n whatever rows are missing; a failed read of the
// slots stops the panel's load.

#include "GrupoConfiguracion.h"

#include <QHash>
#include <QString>
#include <QStringList>

class DialogConfiguracion;
class FlexGrid;
class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class CajaTexto;
}

class ConfiguracionImpuestos : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("Impuestos");
    static void Registrar();

    explicit ConfiguracionImpuestos(DialogConfiguracion& panel);

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override;
    QString Validar() const override;
    void DespuesDeAplicar() override;

    ui::CajaTexto* TxtImpuesto[8] = {};
    ui::CajaTexto* TxTax[8] = {};
    QLabel* LblImpuesto[8] = {};
    QPushButton* Lblxc[8] = {};
    QGroupBox* Frame2 = nullptr;
    QPushButton* Frame3 = nullptr;
    FlexGrid* msgListaProductoImpuesto = nullptr;
    QPushButton* cmdCambiaImpuesto = nullptr;

    // Set at the first edit of the product list, cleared by every load.
    bool ListaImpuestosModificada = false;
    int FilaImpuestoAnterior = 0;
    int PosicionYImpuesto = 0;
    int ClicsListaImpuestos = 0;

    void CargarImpuestos();
    void Lblxc_Click(int k);
    void Frame3_Click();
    void msgListaProductoImpuesto_Click();
    void cmdCambiaImpuesto_Click();

    // Names of the products that kept their tax at the last "Aplicar".
    QStringList SinCambio;

private:
    void PrepararLista();
    void AvanzarImpuesto();
    void GuardarImpuestos();
    void GuardarListaProductos();
    QHash<QString, double> m_impuestoGuardado;
};
