/*
 * Edits one supplier's record in a modal dialog. exec() runs Form_Load first, which reads the
 * record named by idCliente into m_tercero and has Mostrar copy it to the boxes; picking a name in
 * the search box swaps in another record the same way. Accepting lays the boxes over a copy of
 * m_tercero and saves that copy, so fields without a box keep their stored values. Deleting goes
 * by idCliente and is refused while the supplier has pending accounts. The button and pick
 * handlers turn a vb::Error into a message box.
 */
#include "dlgProveedor.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_CxPg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kTresBlancos = QStringLiteral("   ");

void Aviso(const QString& texto, int icono)
{
    ui::MsgBox(texto, icono, gNombreEstablecimiento);
}

// The search boxes over the register: the rows of customers in red.
void PrepararBusqueda(TextSearch* caja, const QString& consulta, qint16 filtro)
{
    caja->CargarConsulta(consulta);
    // The typed text is matched against this column. Form_Load passes 1 for the document box and 2
    // for the name box, the two columns the loop below leaves visible.
    caja->setColumnaFiltro(filtro);
    // Only the document and the name show, each as wide as its longest text listed (the
    // box's own measure), so that neither is cut: the other columns are hidden.
    for (const qint16 oculta : {0, 3, 4, 5, 6}) caja->setColWidth(oculta, 0);
    // Column 4 is hidden above but its text still decides the colour. 255 is pure red because red
    // sits in the lowest byte of these colour numbers.
    caja->setResaltarIgualQue(4, QStringLiteral("True"), 255);
    caja->setNumeroResultados(7);
}

}  // namespace

dlgProveedor* dlgProveedor::instance()
{
    return ui::InstanciaGlobal<dlgProveedor>();
}

dlgProveedor::dlgProveedor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgProveedor"));
    setModal(true);
    setWindowTitle(QStringLiteral("Proveedor"));
    resize(ui::SizeTw(9000, 8000));
    txtsNombre = new TextSearch(this);
    txtsDocumento = new TextSearch(this);
    TextTelefono1 = new QLineEdit(this);
    TextTelefono2 = new QLineEdit(this);
    TextDireccion = new QLineEdit(this);
    TextMail = new QLineEdit(this);
    TextNRepresentante = new QLineEdit(this);
    cboPersona = new QComboBox(this);
    // Both combos are editable so that setCurrentText can show a stored value that is not among
    // the items; on a fixed list Qt ignores a text it does not find.
    cboPersona->setEditable(true);
    cboPersona->addItems({QStringLiteral("Natural"), QStringLiteral("Juridica")});
    cboRegimen = new QComboBox(this);
    cboRegimen->setEditable(true);
    cboRegimen->addItems({QStringLiteral("Simplificado"), QStringLiteral("Comun")});
    chkGranContribiyente = new QCheckBox(QStringLiteral("Gran Contribuyente"), this);
    chkAutorretenedor = new QCheckBox(QStringLiteral("Autorretenedor"), this);
    TextCiudad = new QLineEdit(this);
    frmImpuestos = new QGroupBox(QStringLiteral("Impuestos"), this);
    txtRteFteP = new TextValidador(frmImpuestos);
    txtRteFteP->setTipo(3);
    txtIcaP = new TextValidador(frmImpuestos);
    txtIcaP->setTipo(3);
    auto* capaImpuestos = new QGridLayout(frmImpuestos);
    capaImpuestos->addWidget(new QLabel(QStringLiteral("Valor Rte Fuente"), frmImpuestos), 0, 0);
    capaImpuestos->addWidget(txtRteFteP, 0, 1);
    capaImpuestos->addWidget(new QLabel(QStringLiteral("Valor ICA"), frmImpuestos), 1, 0);
    capaImpuestos->addWidget(txtIcaP, 1, 1);
    capaImpuestos->addWidget(new QLabel(QStringLiteral("x 1000"), frmImpuestos), 1, 2);
    ui::CajasTactiles({txtsNombre, txtsDocumento, TextTelefono1, TextTelefono2, TextDireccion, TextMail,
                       TextNRepresentante, TextCiudad, txtRteFteP, txtIcaP});
    cmdAceptar = new BtnGeneral(2, QString(), this);
    CommandButton = new BtnGeneral(3, QString(), this);
    cmdEliminar = new BtnGeneral(0, QStringLiteral("Eliminar"), this);

    auto* datos = new QGridLayout;
    int fila = 0;
    // Adds one label and control and moves on to the next row. The counter is captured by
    // reference because the rows placed by hand below share it: the first check box uses fila as
    // it is and the second advances it, so both land on one row.
    auto par = [&](const QString& etiqueta, QWidget* control) {
        datos->addWidget(new QLabel(etiqueta, this), fila, 0);
        datos->addWidget(control, fila++, 1);
    };
    par(QStringLiteral("Nombre"), txtsNombre);
    par(QStringLiteral("Documento"), txtsDocumento);
    par(QStringLiteral("Telefono1"), TextTelefono1);
    par(QStringLiteral("Telefono2"), TextTelefono2);
    par(QStringLiteral("Direccion"), TextDireccion);
    par(QStringLiteral("Mail"), TextMail);
    par(QStringLiteral("Nombre Representante Legal"), TextNRepresentante);
    par(QStringLiteral("Persona"), cboPersona);
    par(QStringLiteral("Regimen"), cboRegimen);
    datos->addWidget(chkGranContribiyente, fila, 0);
    datos->addWidget(chkAutorretenedor, fila++, 1);
    par(QStringLiteral("Ciudad"), TextCiudad);
    datos->addWidget(frmImpuestos, fila++, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdEliminar);
    botones->addWidget(cmdAceptar);
    botones->addWidget(CommandButton);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(datos);
    capa->addStretch(1);
    capa->addLayout(botones);

    // Wraps a handler so that a vb::Error ends in a message and not in Qt's event loop, which does
    // not support exceptions leaving a slot. The inner lambda copies this and the method pointer,
    // since it is called long after the constructor has returned.
    auto proteger = [this](void (dlgProveedor::*accion)()) {
        return [this, accion] {
            try {
                (this->*accion)();
            } catch (const vb::Error& e) {
                Aviso(e.Description(), ui::vbCritical);
            }
        };
    };
    connect(cmdAceptar, &BtnGeneral::Click, this, proteger(&dlgProveedor::cmdAceptar_Click));
    connect(cmdEliminar, &BtnGeneral::Click, this, proteger(&dlgProveedor::cmdEliminar_Click));
    // Leaving by this button sets idCliente to zero before the dialog closes as rejected, so the
    // number of the supplier that was open does not remain in it.
    connect(CommandButton, &BtnGeneral::Click, this, [this] {
        idCliente = 0;
        reject();
    });
    // Compared in capitals, so "Comun" and "COMUN" both show the tax group. Hiding the group does
    // not empty its boxes: cmdAceptar_Click reads the two rates whether they can be seen or not.
    connect(cboRegimen, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        frmImpuestos->setVisible(texto.toUpper() == QLatin1String("COMUN"));
    });
    connect(txtsNombre, &TextSearch::SelectOption, this, [this](const QStringList& fila) {
        try {
            txtsNombre_SelectOption(fila);
        } catch (const vb::Error& e) {
            Aviso(e.Description(), ui::vbCritical);
        }
    });
}

// Loads on every call, so the caller must set idCliente beforehand; a dialog used again starts
// from that record and not from what was last typed.
int dlgProveedor::exec()
{
    Form_Load();
    return QDialog::exec();
}

void dlgProveedor::Form_Load()
{
    if (QWidget* principal = QApplication::activeWindow(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    DAO_Terceros terceros;
    PrepararBusqueda(txtsDocumento, terceros.ListaDomunentoSql(false, 5), 1);
    PrepararBusqueda(txtsNombre, terceros.ListaNombreSql(false, 5), 2);
    // These boxes are emptied before the lookup because Mostrar runs only when a record is found.
    // Without this a new supplier would open with the previous one's texts and ticks.
    txtsNombre->setText(QString());
    txtsDocumento->setText(QString());
    for (QLineEdit* e : {TextTelefono1, TextTelefono2, TextDireccion, TextMail, TextNRepresentante, TextCiudad})
        e->clear();
    txtRteFteP->setText(QString());
    txtIcaP->setText(QString());
    chkAutorretenedor->setChecked(false);
    chkGranContribiyente->setChecked(false);
    // An empty name is taken as "no such record". m_tercero is replaced in either case, so nothing
    // of an earlier record stays in it, and the delete button is offered only for a stored
    // supplier.
    m_tercero = terceros.CargarTercero(idCliente);
    if (!m_tercero.Nombre.isEmpty()) {
        Mostrar(m_tercero);
        cmdEliminar->show();
    } else {
        cmdEliminar->hide();
    }
    // Set here as well because currentTextChanged is silent when the regime shown does not change,
    // which would leave the group as the last use left it.
    frmImpuestos->setVisible(cboRegimen->currentText().toUpper() == QLatin1String("COMUN"));
}

// Copies a record to the boxes and changes nothing in m_tercero or idCliente; both callers set
// those themselves.
void dlgProveedor::Mostrar(const TipoTercero& t)
{
    txtsNombre->setText(kTresBlancos + t.Nombre);
    txtsDocumento->setText(kTresBlancos + t.IdDocumento);
    TextTelefono1->setText(t.Telefono1);
    TextTelefono2->setText(t.Telefono2);
    TextDireccion->setText(t.Direccion);
    TextMail->setText(t.Mail);
    TextNRepresentante->setText(t.representante);
    TextCiudad->setText(t.Ciudad);
    // When this changes the text, the handler connected in the constructor shows or hides the tax
    // group. A pick from the search box relies on that, as it does not go through Form_Load.
    cboRegimen->setCurrentText(t.regimen);
    cboPersona->setCurrentText(t.Persona);
    chkAutorretenedor->setChecked(t.Autorretenedor);
    chkGranContribiyente->setChecked(t.GranContribuyente);
    // The stored fraction is shown as a percentage: 0.025 appears as 2.5. Rounding to 6 decimals
    // drops the tail of binary arithmetic, where 0.07 * 100 gives 7.000000000000001. The ICA rate
    // below is shown unscaled.
    txtRteFteP->setText(vb::CStr(vb::Round(t.PorcentajeRteFte * 100, 6)));
    txtIcaP->setText(vb::CStr(t.PorcentajeIca));
}

void dlgProveedor::txtsNombre_SelectOption(const QStringList& fila)
{
    // The first column of the picked row, hidden in the list, carries the number of the third
    // party.
    const qint32 id = vb::CLng(fila.value(0));
    const TipoTercero elegido = DAO_Terceros().CargarTercero(id);
    // A pick that finds no record leaves the current one, and the boxes, as they were.
    if (elegido.Nombre.isEmpty()) return;
    // The third party picked becomes the one being edited, whole: what is saved or
    // deleted is what the boxes show.
    idCliente = id;
    m_tercero = elegido;
    Mostrar(m_tercero);
    // The button may be hidden if the dialog was opened for a new supplier; there is now a stored
    // record to delete.
    cmdEliminar->show();
    cmdAceptar->setFocus();
}

void dlgProveedor::cmdAceptar_Click()
{
    // Name and document are the only compulsory boxes. The first one missing stops the save and
    // takes the focus, with the dialog still open.
    if (txtsNombre->Text().isEmpty()) {
        Aviso(QStringLiteral("Debe ingresar un nombre de proveedor"), ui::vbExclamation);
        txtsNombre->setFocus();
        return;
    }
    if (txtsDocumento->Text().isEmpty()) {
        Aviso(QStringLiteral("El valor del documento no puede ser nulo"), ui::vbExclamation);
        txtsDocumento->setFocus();
        return;
    }
    // Starting from the loaded record carries over idTercero and whatever has no box here. Working
    // on a copy keeps m_tercero as it was if the save fails.
    TipoTercero t = m_tercero;
    t.Nombre = txtsNombre->Text();
    t.Direccion = TextDireccion->text();
    t.Telefono1 = TextTelefono1->text();
    t.Telefono2 = TextTelefono2->text();
    t.IdDocumento = txtsDocumento->Text();
    t.Mail = TextMail->text();
    t.regimen = cboRegimen->currentText();
    t.Persona = cboPersona->currentText();
    t.Autorretenedor = chkAutorretenedor->isChecked();
    t.GranContribuyente = chkGranContribiyente->isChecked();
    t.representante = TextNRepresentante->text();
    t.Ciudad = TextCiudad->text();
    // A rate that is no number keeps the stored one. Ret. Fuente is typed in percent.
    if (const QString ica = txtIcaP->Text(); !ica.isEmpty() && vb::IsNumeric(ica)) t.PorcentajeIca = vb::CDbl(ica);
    // The reverse of the scaling in Mostrar: 3.5 typed is kept as 0.035. Dropping either half
    // would change the rate a hundredfold with each save.
    if (const QString rte = txtRteFteP->Text(); !rte.isEmpty() && vb::IsNumeric(rte))
        t.PorcentajeRteFte = vb::CDbl(rte) / 100;
    // Noted before saving, because a successful save requires idTercero to be at least 1 and the
    // number could then no longer tell an addition from a change.
    const bool nuevo = t.idTercero == 0;
    // Success needs both a true result and a valid number in t. On failure the dialog stays open
    // with everything typed, ready to try again.
    if (!DAO_Terceros().GuardarProveedor(t) || t.idTercero < 1) {
        Aviso(QStringLiteral("Modificacion de informacion fallida"), ui::vbExclamation);
        return;
    }
    // Updated only after the save, so that Registro() gives the caller the record as saved once
    // exec() returns.
    m_tercero = t;
    Aviso(nuevo ? QStringLiteral("Registro de informacion correcta") : QStringLiteral("Modificacion de informacion correcta"),
          ui::vbInformation);
    accept();
}

void dlgProveedor::cmdEliminar_Click()
{
    if (ui::MsgBox(QStringLiteral("Esta seguro que desea eliminar a ") + txtsNombre->Text(), ui::vbYesNo) != ui::vbYes)
        return;
    if (idCliente == 0) return;
    // One row is enough to stop the deletion. isNothing() is asked before Eof() so that a
    // recordset that was never set is not read.
    ado::Recordset pendientes = DAO_CxPg().CuentaTercero(idCliente, QString());
    if (!pendientes.isNothing() && !pendientes.Eof()) {
        Aviso(QStringLiteral("El proveedor tiene cuentas pendientes"), ui::vbExclamation);
        return;
    }
    DAO_Terceros().Eliminar(idCliente);
    ModuleMsg::MsgInformacion(QStringLiteral("Proveedor Eliminado"));
    accept();
}
