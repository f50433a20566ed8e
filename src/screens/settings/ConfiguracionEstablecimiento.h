#pragma once
// Key group of the settings panel: the business itself and its invoicing authorisation.
// "Informacion General" holds the establishment's name, activity, identification,
// address, telephones and legal representative; "Facturacion" the resolution number and
// date, the first and last authorised invoice numbers, the prefix, the tax regime and
// the activity code. Every key is text as typed.
//
// "Resolucion Dian Fecha" is stored as "dd/MM/yyyy" (the bill header prints it as it
// stands); a stored text that does not read as a date loads as 01/01/1976.
// A change of "Regimen" against what the load showed (RegimenInicial) re-marks the tax
// of every product (DAO_XX0100::CambiarRegimen), in the panel's transaction.
// The group answers the establishment's document and data for its registration as a
// third party when the panel applies.

#include "GrupoConfiguracion.h"

#include <QDate>
#include <QString>

class DialogConfiguracion;
class QComboBox;
class QDateEdit;
namespace ui {
class CajaTexto;
}

class ConfiguracionEstablecimiento : public GrupoConfiguracion {
public:
    static inline const QString kNombre = QStringLiteral("Establecimiento");
    static void Registrar();

    explicit ConfiguracionEstablecimiento(DialogConfiguracion& panel);

    QList<PasoConfiguracion> PasosCarga() override;
    QList<PasoConfiguracion> PasosGuardado() override;
    QString DocumentoEstablecimiento() const override;
    void LlenarTerceroEstablecimiento(TipoTercero& t) const override;

    // "Informacion General"
    ui::CajaTexto* TextNombreEstablecimiento = nullptr;
    ui::CajaTexto* TextActividadEconomica = nullptr;
    ui::CajaTexto* TextTipoIdentificacion = nullptr;
    ui::CajaTexto* TextNumeroIdentificacion = nullptr;
    ui::CajaTexto* TextDireccion = nullptr;
    ui::CajaTexto* TextTelefono1 = nullptr;
    ui::CajaTexto* TextTelefono2 = nullptr;
    ui::CajaTexto* TextNombreRepresentanteLegal = nullptr;
    ui::CajaTexto* TextApellido1 = nullptr;
    ui::CajaTexto* TextApellido2 = nullptr;
    ui::CajaTexto* TextCedula = nullptr;
    ui::CajaTexto* TextCiudadCedula = nullptr;
    // "Facturacion"
    ui::CajaTexto* TextResolucionDianFacturacion = nullptr;
    QDateEdit* DTPFechaResolucion = nullptr;
    ui::CajaTexto* TextFacturaInicial = nullptr;
    ui::CajaTexto* TextFacturaFinal = nullptr;
    ui::CajaTexto* TextPrefijoFactura = nullptr;
    QComboBox* ComboRegimen = nullptr;
    ui::CajaTexto* TextCodigoActividad = nullptr;

    // The regime as the load left it; the save compares against it.
    QString RegimenInicial;

    // The stored resolution date as the picker shows it: any text that reads as a date,
    // else 01/01/1976.
    static QDate FechaResolucion(const QString& guardada);

private:
    void CargarEstablecimiento();
    void CargarAutorizacion();
    void Guardar();
    QString m_fechaLeida;
};
