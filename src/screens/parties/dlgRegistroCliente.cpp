/*
 * Fills a modal form with the third party whose id is in idCliente and holds that record in
 * m_tercero, which saving and deleting then work on. The id has to be set before exec, because
 * exec loads the boxes through Form_Load before it shows the dialog. A finished save or delete
 * closes with accept and leaving closes with reject, while a refused check or a vb::Error raised
 * by either action shows a message and keeps the dialog open.
 */
#include "dlgRegistroCliente.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Put after the name and the document when a loaded customer is shown. The word count in
// cmdGrabar_Click trims first, so these blanks do not pass for words.
const QString kTresBlancos = QStringLiteral("   ");

void Aviso(const QString& texto, int icono)
{
    ui::MsgBox(texto, icono, gNombreEstablecimiento);
}

}  // namespace

dlgRegistroCliente* dlgRegistroCliente::instance()
{
    return ui::InstanciaGlobal<dlgRegistroCliente>();
}

dlgRegistroCliente::dlgRegistroCliente(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgRegistroCliente"));
    setModal(true);
    setWindowTitle(QStringLiteral("Registro Cliente"));
    resize(ui::SizeTw(8000, 6500));
    setFont(QFont(QStringLiteral("Arial"), 11));
    TextNombre = new TextSearch(this);
    TextNombre->setObjectName(QStringLiteral("TextNombre"));
    TextDocumento = new TextSearch(this);
    TextDocumento->setObjectName(QStringLiteral("TextDocumento"));
    TextTelefono1 = new QLineEdit(this);
    TextTelefono1->setObjectName(QStringLiteral("TextTelefono1"));
    TextTelefono2 = new QLineEdit(this);
    TextTelefono2->setObjectName(QStringLiteral("TextTelefono2"));
    TextDireccion = new QLineEdit(this);
    TextDireccion->setObjectName(QStringLiteral("TextDireccion"));
    TextMail = new QLineEdit(this);
    TextMail->setObjectName(QStringLiteral("TextMail"));
    txtCupo = new TextValidador(this);
    txtCupo->setObjectName(QStringLiteral("txtCupo"));
    txtCupo->setTipo(0);
    txtCupo->setCaption(QStringLiteral("Valor del cupo"));
    // An amount: a touch opens the numeric keypad, with its "," (the box takes any key).
    txtCupo->setTecladoNumerico(true);
    ui::CajasTactiles({TextNombre, TextDocumento, TextTelefono1, TextTelefono2, TextDireccion, TextMail, txtCupo});
    cmdGrabar = new BtnGeneral(1, QStringLiteral("Guardar"), this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdEliminar = new BtnGeneral(0, QStringLiteral("Elminar"), this);
    cmdEliminar->setObjectName(QStringLiteral("cmdEliminar"));
    cmdSalir = new BtnGeneral(3, QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));

    auto* datos = new QGridLayout;
    int fila = 0;
    // Label and control share a row; fila is captured by reference and moves on after the control,
    // so "Nombre" lands on row 0 and "Cupo creditos" on row 6.
    auto par = [&](const QString& etiqueta, QWidget* control) {
        datos->addWidget(new QLabel(etiqueta, this), fila, 0);
        datos->addWidget(control, fila++, 1);
    };
    par(QStringLiteral("Nombre"), TextNombre);
    par(QStringLiteral("Documento"), TextDocumento);
    par(QStringLiteral("Telefono1"), TextTelefono1);
    par(QStringLiteral("Telefono2"), TextTelefono2);
    par(QStringLiteral("Direccion"), TextDireccion);
    par(QStringLiteral("Mail"), TextMail);
    par(QStringLiteral("Cupo creditos"), txtCupo);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdGrabar);
    botones->addWidget(cmdEliminar);
    botones->addWidget(cmdSalir);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(datos);
    capa->addStretch(1);
    capa->addLayout(botones);

    // Wraps an action so that a vb::Error ends in a message instead of leaving the slot, since Qt
    // does not support exceptions passing through its signal delivery. The inner lambda copies
    // this and accion, as it runs long after the constructor has returned.
    auto proteger = [this](void (dlgRegistroCliente::*accion)()) {
        return [this, accion] {
            try {
                (this->*accion)();
            } catch (const vb::Error& e) {
                Aviso(e.Description(), ui::vbCritical);
            }
        };
    };
    connect(cmdGrabar, &BtnGeneral::Click, this, proteger(&dlgRegistroCliente::cmdGrabar_Click));
    connect(cmdEliminar, &BtnGeneral::Click, this, proteger(&dlgRegistroCliente::cmdEliminar_Click));
    connect(cmdSalir, &BtnGeneral::Click, this, &dlgRegistroCliente::cmdSalir_Click);
}

// Reloads on each call, so a dialog used again starts from the current idCliente and not from the
// text left in the boxes. Opening it with show would skip this.
int dlgRegistroCliente::exec()
{
    Form_Load();
    return QDialog::exec();
}

void dlgRegistroCliente::Form_Load()
{
    if (QWidget* principal = QApplication::activeWindow(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    DAO_Terceros terceros;
    // Drops the customer held from an earlier showing first, so that it is not still in m_tercero
    // if one of the later loads throws.
    m_tercero = terceros.CargarTercero(0);
    TextNombre->setText(QString());
    TextDocumento->setText(QString());
    for (QLineEdit* e : {TextTelefono1, TextTelefono2, TextDireccion, TextMail}) e->clear();
    txtCupo->setText(QString());
    TextNombre->CargarRecordSet(terceros.listaNombres());
    TextNombre->setColWidth(1, 0);
    TextNombre->setColumnaFiltro(1);
    TextNombre->setNumeroResultados(5);
    m_tercero = terceros.CargarTercero(idCliente);
    // An empty name means there is nothing to show: the boxes stay blank as cleared above, which
    // is the normal case for a new customer.
    if (!m_tercero.Nombre.isEmpty()) {
        TextNombre->setText(m_tercero.Nombre + kTresBlancos);
        TextDocumento->setText(m_tercero.IdDocumento + kTresBlancos);
        TextTelefono1->setText(m_tercero.Telefono1);
        TextTelefono2->setText(m_tercero.Telefono2);
        TextDireccion->setText(m_tercero.Direccion);
        TextMail->setText(m_tercero.Mail);
        txtCupo->setText(vb::CStr(m_tercero.Cupo));
    }
    // With the setting off the amount is still shown but cannot be edited; cmdGrabar_Click reads
    // it back from the box either way.
    txtCupo->setEnabled(gCupoCrediticioClientes);
}

void dlgRegistroCliente::cmdGrabar_Click()
{
    // Counts the parts between spaces: "Ana Ruiz" gives 2 and is refused, "Ana Ruiz Paz" gives 3
    // and passes. An empty box gives 1, so it is refused here too.
    if (TextNombre->Text().trimmed().split(QLatin1Char(' ')).size() < 3) {
        Aviso(QStringLiteral("El nombre debe tener minimo 3 palabras"), ui::vbExclamation);
        TextNombre->setFocus();
        return;
    }
    if (TextDocumento->Text().isEmpty()) {
        Aviso(QStringLiteral("El valor del documento no puede ser nulo"), ui::vbExclamation);
        TextDocumento->setFocus();
        return;
    }
    // A reference, so the boxes overwrite the loaded record in place and the fields this form does
    // not show keep their loaded values.
    TipoTercero& t = m_tercero;
    t.Nombre = TextNombre->Text();
    t.Direccion = TextDireccion->text();
    t.Telefono1 = TextTelefono1->text();
    t.Telefono2 = TextTelefono2->text();
    t.IdDocumento = TextDocumento->Text();
    t.Mail = TextMail->text();
    const QString cupo = txtCupo->Text().trimmed();
    // Text that is not a number is stored as a limit of 0 and does not stop the save.
    t.Cupo = vb::IsNumeric(cupo) ? vb::CDbl(cupo) : 0;
    DAO_Terceros terceros;
    if (t.idTercero != 0) {
        // False when the row is gone (deleted from another station meanwhile).
        if (!terceros.ActualizarTercero(t)) {
            Aviso(QStringLiteral("Modificacion de informacion fallida"), ui::vbExclamation);
            return;
        }
        Aviso(QStringLiteral("Modificacion de informacion correcta"), ui::vbInformation);
    } else {
        t.idTercero = terceros.RegistrarTercero(t);
        if (t.idTercero < 1) {
            Aviso(QStringLiteral("Modificacion de informacion fallida"), ui::vbExclamation);
            return;
        }
        Aviso(QStringLiteral("Registro de informacion correcta"), ui::vbInformation);
    }
    // The role goes in by a separate call once the row exists, because a new customer has no id
    // before RegistrarTercero. If this call throws, the dialog stays open with the new id in
    // m_tercero, so another save updates that row instead of adding a second one.
    t.cliente = true;
    terceros.ActualizarRolesTercero(t);
    accept();
}

void dlgRegistroCliente::cmdEliminar_Click()
{
    if (ui::MsgBox(QStringLiteral("Desea Eliminar el tercero"), ui::vbYesNo, gNombreEstablecimiento) != ui::vbYes)
        return;
    // A new customer has nothing to delete.
    if (m_tercero.idTercero == 0) return;
    DAO_Terceros terceros;
    // Any text returned is the reason the row must stay; it is shown as it comes and the dialog
    // remains open. This has to be asked before Eliminar.
    const QString motivo = terceros.MotivoConservar(m_tercero.idTercero);
    if (!motivo.isEmpty()) {
        Aviso(motivo, ui::vbExclamation);
        return;
    }
    terceros.Eliminar(m_tercero.idTercero);
    Aviso(QStringLiteral("Registro Eliminado"), ui::vbInformation);
    accept();
}

// Makes exec return Rejected. Saving and deleting both return Accepted, so the result alone does
// not tell the caller which of the two happened.
void dlgRegistroCliente::cmdSalir_Click()
{
    reject();
}
