/*
 * Collects the phone, name and address of a delivery customer and saves them as a third party.
 * Picks from either search box meet in Elegir, which loads the record, fills the three boxes and
 * lists the customer's preferences; AgregarCliente fills the same boxes from DialogClienteFactura.
 * Both leave the party's number in idCliente, and Aceptar uses it to decide between updating that
 * party and looking one up by name. Activar must run before each showing, as exec does, so that no
 * earlier customer is carried over.
 */
#include "DialogDomicilios.h"

#include "DialogClienteFactura.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DialogDomicilios* DialogDomicilios::instance()
{
    return ui::InstanciaGlobal<DialogDomicilios>();
}

DialogDomicilios::DialogDomicilios()
{
    setWindowTitle(QStringLiteral("Registro de Clientes con Domicilios"));
    setModal(true);
    resize(720, 560);
    auto* principal = new QVBoxLayout(this);
    auto* datos = new QGroupBox(QStringLiteral("Datos del Cliente"), this);
    auto* f = new QFormLayout(datos);
    txtTelefono = new TextSearch(datos);
    txtTelefono->setCaption(QStringLiteral("Telefono cliente"));
    txtNombre = new TextSearch(datos);
    txtNombre->setCaption(QStringLiteral("Nombre cliente"));
    for (TextSearch* t : {txtTelefono, txtNombre})
        t->setMinimumWidth(380);
    txtDireccion = new TextValidador(datos);
    txtDireccion->setCaption(QStringLiteral("Direccion del cliente"));
    txtDireccion->setMinimumWidth(380);
    ui::CajasTactiles({txtTelefono, txtNombre, txtDireccion});
    ImageSelectCliente = new QPushButton(QStringLiteral("Agregar Cliente"), datos);
    ImageSelectCliente->setMinimumHeight(44);
    f->addRow(QStringLiteral("Telefono"), txtTelefono);
    f->addRow(QStringLiteral("Nombre"), txtNombre);
    f->addRow(QStringLiteral("Direccion"), txtDireccion);
    f->addRow(ImageSelectCliente);
    principal->addWidget(datos);
    principal->addWidget(new QLabel(QStringLiteral("Preferencias"), this));
    fgrPreferencias = new FlexGridReport(this);
    fgrPreferencias->setFiltro(false);
    principal->addWidget(fgrPreferencias, 1);
    CommandCargarRegistro = new BtnGeneral(2, QStringLiteral("Aceptar"), this);
    CommandCargarRegistro->setMinimumSize(140, 50);
    principal->addWidget(CommandCargarRegistro, 0, Qt::AlignRight);

    connect(txtTelefono, &TextSearch::SelectOption, this, &DialogDomicilios::ElegirPorTelefono);
    connect(txtNombre, &TextSearch::SelectOption, this, &DialogDomicilios::ElegirPorNombre);
    // The name box decides whether the accept button shows, so each change of its text is checked
    // again.
    connect(txtNombre, &TextSearch::Change, this, [this](QString&) { NombreCambio(); });
    connect(ImageSelectCliente, &QPushButton::clicked, this, &DialogDomicilios::AgregarCliente);
    connect(CommandCargarRegistro, &BtnGeneral::Click, this, &DialogDomicilios::Aceptar);
    if (QWidget* p = QApplication::activeWindow())
        setWindowIcon(p->windowIcon());
}

void DialogDomicilios::Activar()
{
    txtTelefono->CargarConsulta(m_terceros.ListaClienteTelefono(false));
    // Both lists have the name in column 1 and the phone in column 2; each box filters on the
    // column it stands for.
    txtTelefono->setColumnaFiltro(2);
    txtNombre->CargarConsulta(m_terceros.ListaClienteTelefono(true));
    txtNombre->setColumnaFiltro(1);
    for (TextSearch* t : {txtTelefono, txtNombre}) {
        // A width of 0 hides a column: only name and phone are seen, while the party's number in
        // column 0 still reaches Elegir.
        const qint32 anchos[] = {0, 3000, 1000, 0, 0};
        for (int c = 0; c < 5; ++c)
            t->setColWidth(qint16(c), anchos[c]);
        t->setText(QString());
        t->setEnabled(true);
        t->setNumeroResultados(5);
    }
    txtDireccion->setText(QString());
    txtDireccion->setEnabled(true);
    // Without this reset Aceptar would overwrite the customer of the previous order with the new
    // texts.
    idCliente = 0;
    m_tercero = TipoTercero();
    fgrPreferencias->Limpiar();
}

int DialogDomicilios::exec()
{
    Activar();
    return QDialog::exec();
}

void DialogDomicilios::NombreCambio()
{
    // A full name (three words or more) can be registered.
    const QStringList partes = txtNombre->Text().trimmed().split(QLatin1Char(' '));
    // "Ana Maria Ruiz" splits into 3 parts and shows the button; "Ana Ruiz" gives 2 and hides it.
    CommandCargarRegistro->setVisible(partes.size() > 2);
}

void DialogDomicilios::Elegir(const QStringList& fila, TextSearch* otra)
{
    if (fila.isEmpty())
        return;
    const qint32 id = vb::CLng(fila.first());
    m_tercero = m_terceros.CargarTercero(id);
    // The other box's result count is 0 while the texts are filled in and goes back to 5
    // afterwards, so that writing to it does not bring up a list of matches.
    otra->setNumeroResultados(0);
    txtNombre->setText(m_tercero.Nombre);
    txtDireccion->setText(m_tercero.Direccion);
    txtTelefono->setText(m_tercero.Telefono1);
    // Must follow the setting of the name: NombreCambio may have just hidden the button for a
    // short name, yet a customer already on record can be accepted.
    CommandCargarRegistro->show();
    otra->setNumeroResultados(5);
    idCliente = id;
    // The query takes its phone and name from the boxes, so they have to be filled by now.
    CargarPreferencias();
}

void DialogDomicilios::ElegirPorTelefono(const QStringList& fila)
{
    Elegir(fila, txtNombre);
}

void DialogDomicilios::ElegirPorNombre(const QStringList& fila)
{
    Elegir(fila, txtTelefono);
}

void DialogDomicilios::CargarPreferencias()
{
    try {
        Recordset rs = m_clientes.getPreferenciasClienteRs(txtTelefono->Text(), txtNombre->Text());
        fgrPreferencias->CargarTabla(rs);
    } catch (const vb::Error& e) {
        // A failed query empties the grid, so another customer's preferences do not stay on view;
        // the customer picked remains picked.
        fgrPreferencias->Limpiar();
        ui::MsgBox(e.Description(), ui::vbExclamation, QStringLiteral("Error CLientes Lista Telefonos"));
    }
}

void DialogDomicilios::AgregarCliente()
{
    DialogClienteFactura* d = DialogClienteFactura::instance();
    // Leaving the picker with "Salir" brings back an empty name and phone and number 0, so this
    // dialog is then again without a chosen customer.
    d->exec();
    txtNombre->setText(d->NombreCliente);
    txtTelefono->setText(d->Telefono);
    txtDireccion->setText(d->Direccion);
    // Shown after the name is set, since a name of one or two words would have hidden it.
    CommandCargarRegistro->show();
    CommandCargarRegistro->setFocus();
    idCliente = d->idTercero;
}

void DialogDomicilios::Aceptar()
{
    // Shows the message and puts the cursor in the box at fault; returning its void result ends
    // Aceptar before anything is written.
    auto error = [](const QString& texto, QWidget* foco) {
        ui::MsgBox(texto, ui::vbExclamation, QStringLiteral("Error en los datos"));
        foco->setFocus();
    };
    if (txtTelefono->Text().trimmed().isEmpty())
        return error(QStringLiteral("Debe escribir un numero de telefono"), txtTelefono);
    if (txtNombre->Text().trimmed().isEmpty())
        return error(QStringLiteral("Debe escribir un valor de nombre"), txtNombre);
    if (txtDireccion->Text().isEmpty())
        return error(QStringLiteral("Debe escribir un valor de dirección"), txtDireccion);
    // The customer picked or brought back in this showing is the one updated, whatever its
    // name now reads; only without one is the name looked up.
    m_tercero = idCliente != 0 ? m_terceros.CargarTercero(idCliente)
                               : m_terceros.getTerceroPorNombre(vb::UCase(txtNombre->Text().trimmed()));
    // These three fields are laid over the record just read, so columns this dialog does not show
    // keep their stored values.
    m_tercero.Nombre = txtNombre->Text().trimmed();
    m_tercero.Telefono1 = txtTelefono->Text().trimmed();
    m_tercero.Direccion = txtDireccion->Text();
    // The phone is the document of a new delivery customer; an existing party keeps its own.
    if (m_tercero.idTercero == 0 || m_tercero.IdDocumento.trimmed().isEmpty())
        m_tercero.IdDocumento = m_tercero.Telefono1;
    m_tercero.cliente = true;
    m_terceros.GuardarCliente(m_tercero);
    // Taken after the save, so a customer registered just now also has its number ready for the
    // order screen.
    idCliente = m_tercero.idTercero;
    accept();
}
