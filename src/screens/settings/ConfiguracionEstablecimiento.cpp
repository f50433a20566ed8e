/*
 * Puts the business's own data and its invoicing authorisation on two pages of the settings panel,
 * loads the fields from stored keys and writes them back. The constructor builds the widgets; the
 * loading and saving are handed to the panel as numbered steps. One table binds the general boxes
 * to their keys for load and save alike, while the authorisation fields are handled one by one.
 * Two values outlive a step: the date text, read early and shown later, and the regime seen at
 * load, which the save compares. The third-party answers come from the boxes, not from the store.
 */
#include "ConfiguracionEstablecimiento.h"

#include "foundation/DAO_XX0100.h"
#include "foundation/Utilidades.h"
#include "foundation/TipoTercero.h"
#include "platform/ui/CajaTexto.h"
#include "platform/vb/VB.h"
#include "ControlesPanel.h"
#include "DialogConfiguracion.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace ControlesPanel;

namespace {

// Serves the picker's display and the stored text alike: 5 March 2010 shows and is saved as
// "05/03/2010". A change here also changes what is stored.
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

// Ties a stored key to the box that edits it. The box is a pointer to member, so the constant
// table needs no group object and is resolved through this->* at load and save. A new general key
// takes a row in the table and a box made in the constructor; without the box, both loops would go
// through a null pointer.
struct Clave {
    const char* clave;
    ui::CajaTexto* ConfiguracionEstablecimiento::*caja;
};

// "Informacion General" in the order of its keys (load and save alike).
const Clave kGenerales[] = {
    {"Nombre Establecimiento", &ConfiguracionEstablecimiento::TextNombreEstablecimiento},
    {"Actividad Economica", &ConfiguracionEstablecimiento::TextActividadEconomica},
    {"Tipo Identificacion", &ConfiguracionEstablecimiento::TextTipoIdentificacion},
    {"Numero Identificacion", &ConfiguracionEstablecimiento::TextNumeroIdentificacion},
    {"Direccion", &ConfiguracionEstablecimiento::TextDireccion},
    {"Telefono 1", &ConfiguracionEstablecimiento::TextTelefono1},
    {"Telefono 2", &ConfiguracionEstablecimiento::TextTelefono2},
    {"Nombre Representante Legal", &ConfiguracionEstablecimiento::TextNombreRepresentanteLegal},
    {"Apellido 1 Representante Legal", &ConfiguracionEstablecimiento::TextApellido1},
    {"Apellido 2 Representante Legal", &ConfiguracionEstablecimiento::TextApellido2},
    {"Cedula Representante Legal", &ConfiguracionEstablecimiento::TextCedula},
    {"Cedula Exp Representante Legal", &ConfiguracionEstablecimiento::TextCiudadCedula},
};

}  // namespace

void ConfiguracionEstablecimiento::Registrar()
{
    DialogConfiguracion::RegistrarGrupo(kNombre, [](DialogConfiguracion& panel) {
        return std::make_unique<ConfiguracionEstablecimiento>(panel);
    });
}

ConfiguracionEstablecimiento::ConfiguracionEstablecimiento(DialogConfiguracion& panel)
{
    // ---- "Informacion General" ----
    QWidget* general = panel.Pagina(panel.SSTab1, QStringLiteral("Informacion General"));
    // Qt parents own the widgets, the frame hanging from its page, so the group keeps plain
    // pointers and deletes nothing.
    auto* marco = new QWidget(general);
    auto* g = new QGridLayout(marco);
    TextNombreEstablecimiento = cajaTexto(marco, g, 0, "TextNombreEstablecimiento", QStringLiteral("Nombre del Establecimiento"));
    TextActividadEconomica = cajaTexto(marco, g, 1, "TextActividadEconomica", QStringLiteral("Actividad Economica"));
    TextTipoIdentificacion = cajaTexto(marco, g, 2, "TextTipoIdentificacion", QStringLiteral("Tipo de Identificación"));
    TextNumeroIdentificacion = cajaTexto(marco, g, 3, "TextNumeroIdentificacion", QStringLiteral("Numero de Identificacion"));
    TextDireccion = cajaTexto(marco, g, 4, "TextDireccion", QStringLiteral("Direccion"));
    TextTelefono1 = cajaTexto(marco, g, 5, "TextTelefono1", QStringLiteral("Telefono 1"));
    TextTelefono2 = cajaTexto(marco, g, 6, "TextTelefono2", QStringLiteral("Telefono 2"));
    TextNombreRepresentanteLegal =
        cajaTexto(marco, g, 7, "TextNombreRepresentanteLegal", QStringLiteral("Nombre de Representane Legal"));
    TextApellido1 = cajaTexto(marco, g, 8, "TextApellido1", QStringLiteral("Apellido 1 Representante Legal"));
    TextApellido2 = cajaTexto(marco, g, 9, "TextApellido2", QStringLiteral("Apellido 2 Representante Legal"));
    TextCedula = cajaTexto(marco, g, 10, "TextCedula", QStringLiteral("Cedula Representante Legal"));
    TextCiudadCedula = cajaTexto(marco, g, 11, "TextCiudadCedula", QStringLiteral("Ciudad de Expedicion"));
    panel.Contenido(general)->addWidget(marco);

    // ---- "Facturacion": the authorisation, above the tip frame ----
    QWidget* facturacion = panel.Pagina(panel.SSTab1, QStringLiteral("Facturacion"));
    auto* autorizacion = new QWidget(facturacion);
    auto* a = new QGridLayout(autorizacion);
    TextResolucionDianFacturacion =
        cajaTexto(autorizacion, a, 0, "TextResolucionDianFacturacion", QStringLiteral("Resolucion DIAN Facturación"));
    // The date and the regime are not text boxes, so they are placed by hand, label in column 0
    // and field in column 1, on rows 1 and 5, which the cajaTexto calls leave free.
    DTPFechaResolucion = new QDateEdit(autorizacion);
    DTPFechaResolucion->setObjectName(QStringLiteral("DTPFechaResolucion"));
    DTPFechaResolucion->setDisplayFormat(kFormatoFecha);
    DTPFechaResolucion->setCalendarPopup(true);
    // The picker clamps to this bound: a stored date before 1900 shows as 01/01/1900, and a save
    // then stores that. The 01/01/1976 fallback lies above it and shows unchanged.
    DTPFechaResolucion->setMinimumDate(QDate(1900, 1, 1));
    a->addWidget(new QLabel(QStringLiteral("Fecha de Resolucion"), autorizacion), 1, 0);
    a->addWidget(DTPFechaResolucion, 1, 1);
    TextFacturaInicial = cajaTexto(autorizacion, a, 2, "TextFacturaInicial", QStringLiteral("Factura Inicial"));
    TextFacturaFinal = cajaTexto(autorizacion, a, 3, "TextFacturaFinal", QStringLiteral("Factura Final"));
    TextPrefijoFactura = cajaTexto(autorizacion, a, 4, "TextPrefijoFactura", QStringLiteral("Prefijo de Factura"));
    ComboRegimen = new QComboBox(autorizacion);
    ComboRegimen->setObjectName(QStringLiteral("ComboRegimen"));
    // Editable, so a stored regime that is neither of the two items still shows as it is; a combo
    // that cannot be edited ignores setCurrentText for a text outside its list.
    ComboRegimen->setEditable(true);
    ComboRegimen->addItems({QStringLiteral("Comun"), QStringLiteral("Simplificado")});
    a->addWidget(new QLabel(QStringLiteral("Regimen"), autorizacion), 5, 0);
    a->addWidget(ComboRegimen, 5, 1);
    TextCodigoActividad =
        cajaTexto(autorizacion, a, 6, "TextCodigoActividad", QStringLiteral("Codigo de Actividad Economica"));
    // The authorisation stands first on its page, before the tip frame.
    panel.Contenido(facturacion)->insertWidget(0, autorizacion);

    // Numbers: typed through the decimal key filter, on the keypad of a whole number.
    const std::pair<ui::CajaTexto*, QString> numeros[] = {
        {TextCedula, QStringLiteral("Cedula Representante Legal")},
        {TextCodigoActividad, QStringLiteral("Codigo de Actividad Economica")},
        {TextFacturaInicial, QStringLiteral("Factura Inicial")},
        {TextFacturaFinal, QStringLiteral("Factura Final")}};
    for (const auto& [c, pregunta] : numeros) {
        c->KeyPress = &DialogConfiguracion::FiltroTeclaDecimal;
        tecladoNumero(c, pregunta, false);
    }
}

QList<PasoConfiguracion> ConfiguracionEstablecimiento::PasosCarga()
{
    // The date is read at 0.5 and shown at 3, with m_fechaLeida carrying the text, so the first
    // step has to run before CargarAutorizacion. The lambdas hold this group, which must outlive
    // the list.
    return {{0.5, [this] { m_fechaLeida = leer(QStringLiteral("Resolucion Dian Fecha")); }},
            {1, [this] { CargarEstablecimiento(); }},
            {3, [this] { CargarAutorizacion(); }}};
}

QList<PasoConfiguracion> ConfiguracionEstablecimiento::PasosGuardado()
{
    return {{1, [this] { Guardar(); }}};
}

QDate ConfiguracionEstablecimiento::FechaResolucion(const QString& guardada)
{
    // The picker needs a date whatever the key holds. A vb::Error becomes the fallback; an
    // exception of another type passes to the caller.
    try {
        return Utilidades::FechaValor(guardada);
    } catch (const vb::Error&) {
        return QDate(1976, 1, 1);
    }
}

void ConfiguracionEstablecimiento::CargarEstablecimiento()
{
    for (const Clave& c : kGenerales)
        (this->*c.caja)->setText(leer(QString::fromUtf8(c.clave)));
}

void ConfiguracionEstablecimiento::CargarAutorizacion()
{
    TextResolucionDianFacturacion->setText(leer(QStringLiteral("Resolucion Dian Facturacion")));
    DTPFechaResolucion->setDate(FechaResolucion(m_fechaLeida));
    TextFacturaInicial->setText(leer(QStringLiteral("Factura Inicial")));
    TextFacturaFinal->setText(leer(QStringLiteral("Factura Final")));
    TextPrefijoFactura->setText(leer(QStringLiteral("Factura Prefijo")));
    ComboRegimen->setCurrentText(leer(QStringLiteral("Regimen")));
    // Taken back from the combo once it is filled, so the save compares two texts read the same
    // way and an untouched regime leaves the products alone.
    RegimenInicial = ComboRegimen->currentText();
    TextCodigoActividad->setText(leer(QStringLiteral("Codigo Actividad Economica")));
}

void ConfiguracionEstablecimiento::Guardar()
{
    for (const Clave& c : kGenerales)
        escribir(QString::fromUtf8(c.clave), (this->*c.caja)->text());
    escribir(QStringLiteral("Resolucion Dian Facturacion"), TextResolucionDianFacturacion->text());
    escribir(QStringLiteral("Resolucion Dian Fecha"), DTPFechaResolucion->date().toString(kFormatoFecha));
    escribir(QStringLiteral("Factura Inicial"), TextFacturaInicial->text());
    escribir(QStringLiteral("Factura Final"), TextFacturaFinal->text());
    escribir(QStringLiteral("Factura Prefijo"), TextPrefijoFactura->text());
    // Read once, so the text stored, compared and passed on is the same. The comparison is exact:
    // "Comun" at load against "comun" at save counts as a change.
    const QString regimen = ComboRegimen->currentText();
    escribir(QStringLiteral("Regimen"), regimen);
    if (regimen != RegimenInicial)
        DAO_XX0100().CambiarRegimen(regimen);
    escribir(QStringLiteral("Codigo Actividad Economica"), TextCodigoActividad->text());
}

QString ConfiguracionEstablecimiento::DocumentoEstablecimiento() const
{
    return TextNumeroIdentificacion->text();
}

// Fields of t that are not assigned here keep what the caller put in them.
void ConfiguracionEstablecimiento::LlenarTerceroEstablecimiento(TipoTercero& t) const
{
    t.Nombre = TextNombreEstablecimiento->text();
    t.IdDocumento = TextNumeroIdentificacion->text();
    t.Direccion = TextDireccion->text();
    t.Telefono1 = TextTelefono1->text();
    t.Telefono2 = TextTelefono2->text();
    // Name and both surnames joined by blanks: "A", "B" and "C" give "A B C". The blanks are added
    // even when a surname is empty.
    t.representante = TextNombreRepresentanteLegal->text() + QLatin1Char(' ') + TextApellido1->text() +
                      QLatin1Char(' ') + TextApellido2->text();
    t.TipoDocumento = TextTipoIdentificacion->text();
    t.regimen = ComboRegimen->currentText();
}
