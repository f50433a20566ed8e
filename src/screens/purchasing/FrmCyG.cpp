/*
 * Records a purchase or expense step by step, each step opening the next. The first show loads the
 * concepts; choosing one locks it, keeps its account in m_cuenta and reveals the fields and its
 * history; a numeric amount reveals the means of payment, and a click on one of them enables the
 * save buttons. Grabar checks the fields and writes the record, and LimpiarFormulario takes the
 * form back to choosing a concept. The fields must be cleared after Grabar and not before, since
 * it reads them straight from the controls.
 */
#include "FrmCyG.h"

#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_ComanCyG.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FrmCyG* FrmCyG::instance()
{
    return ui::InstanciaGlobal<FrmCyG>();
}

FrmCyG::FrmCyG(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCyG"));
    setWindowTitle(QStringLiteral("Registro de Compras y Gastos"));
    resize(ui::SizeTw(11000, 8000));

    txtConcepto = new TextSearch(this);
    txtCantidad = new TextValidador(this);
    txtCantidad->setTipo(1);
    txtCantidad->setCaption(QStringLiteral("Cantidad"));
    lblCantidad = new QLabel(QStringLiteral("Cantidad"), this);
    txtValor = new TextValidador(this);
    txtValor->setTipo(1);
    txtValor->setCaption(QStringLiteral("Valor"));
    lblValor = new QLabel(QStringLiteral("Valor"), this);
    lblMedida = new QLabel(this);
    TxtDetalle = new QLineEdit(this);
    Label6 = new QLabel(QStringLiteral("Detalle"), this);
    Label6->hide();
    frmMediosPago = new QGroupBox(this);
    auto* capaPago = new QHBoxLayout(frmMediosPago);
    MatOp1[0] = new QRadioButton(QStringLiteral("Efectivo"), frmMediosPago);
    MatOp1[1] = new QRadioButton(QStringLiteral("Cheque"), frmMediosPago);
    for (QRadioButton* o : MatOp1) {
        capaPago->addWidget(o);
        // This is the one place that turns the save buttons on; the other calls to HabilitarGrabar
        // turn them off. The means of payment is therefore the last thing the user has to choose.
        connect(o, &QRadioButton::clicked, this, [this] {
            HabilitarGrabar(false);
            HabilitarGrabar(MatOp1[0]->isChecked() || MatOp1[1]->isChecked());
        });
    }
    frmMediosPago->hide();
    frmHistorico = new QGroupBox(QStringLiteral("Historico de Movimientos"), this);
    msgHistorico = new FlexGridReport(frmHistorico);
    (new QVBoxLayout(frmHistorico))->addWidget(msgHistorico);
    CmdGrabarSeguir = new QPushButton(QStringLiteral("Grabar y Seguir"), this);
    CmdGrabarSalir = new QPushButton(QStringLiteral("Grabar y Salir"), this);
    CmdBorrarSeguir = new QPushButton(QStringLiteral("Borrar y Seguir"), this);
    CmdBorrarSalir = new QPushButton(QStringLiteral("Borrrar y Salir"), this);
    CmdBorrarSalir->setToolTip(QStringLiteral("Borra los Datos Ingresados sin Grabarlos y Regresa al  Inicio"));

    auto* datos = new QGridLayout;
    datos->addWidget(new QLabel(QStringLiteral("Concepto"), this), 0, 0);
    datos->addWidget(txtConcepto, 0, 1, 1, 3);
    datos->addWidget(lblCantidad, 1, 0);
    datos->addWidget(txtCantidad, 1, 1);
    datos->addWidget(lblMedida, 1, 2);
    datos->addWidget(lblValor, 2, 0);
    datos->addWidget(txtValor, 2, 1);
    datos->addWidget(Label6, 3, 0);
    datos->addWidget(TxtDetalle, 3, 1, 1, 3);
    datos->addWidget(frmMediosPago, 4, 0, 1, 4);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {CmdGrabarSeguir, CmdGrabarSalir, CmdBorrarSeguir, CmdBorrarSalir}) {
        b->setMinimumHeight(ui::Px(600));
        botones->addWidget(b);
    }
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(datos);
    capa->addWidget(frmHistorico, 1);
    capa->addLayout(botones);

    connect(txtConcepto, &TextSearch::SelectOption, this, &FrmCyG::txtConcepto_SelectOption);
    // Emptying the quantity takes the save buttons away, and a click on a means of payment gives
    // them back. Other contents are left for Grabar to check.
    connect(txtCantidad, &TextValidador::Change, this, [this] {
        if (txtCantidad->Text().isEmpty()) HabilitarGrabar(false);
    });
    // An amount such as "12000" brings up the means of payment; an empty or non-numeric text does
    // not.
    connect(txtValor, &TextValidador::Change, this, [this] {
        if (!txtValor->Text().isEmpty() && vb::IsNumeric(txtValor->Text())) frmMediosPago->show();
    });
    // When Grabar returns false the form is left as it was, so the user can correct it without
    // typing everything again.
    connect(CmdGrabarSeguir, &QPushButton::clicked, this, [this] {
        if (!Grabar()) return;
        LimpiarFormulario();
        txtConcepto->TextBuscar->setFocus();
    });
    // The form is cleared before closing too, because the concepts are loaded and the form reset
    // just on the first show: a later show would find the old entry still in the fields.
    connect(CmdGrabarSalir, &QPushButton::clicked, this, [this] {
        if (!Grabar()) return;
        LimpiarFormulario();
        accept();
    });
    connect(CmdBorrarSeguir, &QPushButton::clicked, this, &FrmCyG::LimpiarFormulario);
    connect(CmdBorrarSalir, &QPushButton::clicked, this, [this] {
        LimpiarFormulario();
        reject();
    });
}

// The concept list is loaded once per dialog, guarded by m_cargado. Later shows just set the focus
// and keep the buttons off while no concept is chosen.
void FrmCyG::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!m_cargado) {
        m_cargado = true;
        // The active window can be null, or this dialog itself; in both cases the icon stays as it
        // is.
        if (QWidget* principal = QApplication::activeWindow(); principal && principal != this)
            setWindowIcon(principal->windowIcon());
        HabilitarGrabar(false);
        try {
            txtConcepto->CargarRecordSet(DAO_Inventar().getNombresGastos());
        } catch (const vb::Error& e) {
            ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
        }
        // Column 1, the concept's name, is the one searched and shown. The hidden columns still
        // matter: txtConcepto_SelectOption takes the account from column 2.
        txtConcepto->setColumnaFiltro(1);
        for (qint16 c : {0, 2, 3, 4}) txtConcepto->setColWidth(c, 0);
        // The constructor leaves the quantity, amount and detail fields visible; this hides them
        // until a concept is chosen.
        LimpiarFormulario();
    }
    txtConcepto->TextBuscar->setFocus();
    if (txtConcepto->Text().isEmpty()) HabilitarGrabar(false);
}

void FrmCyG::HabilitarGrabar(bool si)
{
    CmdGrabarSeguir->setEnabled(si);
    CmdGrabarSalir->setEnabled(si);
}

// Returns to the state before a concept is chosen. Unlocking the concept and emptying m_cuenta
// belong together, so that the account of the last concept is not kept for the next one.
void FrmCyG::LimpiarFormulario()
{
    txtCantidad->setText(QString());
    txtValor->setText(QString());
    for (QWidget* w : {static_cast<QWidget*>(txtValor), static_cast<QWidget*>(lblValor),
                       static_cast<QWidget*>(txtCantidad), static_cast<QWidget*>(lblCantidad)})
        w->hide();
    TxtDetalle->clear();
    TxtDetalle->hide();
    lblMedida->clear();
    lblMedida->hide();
    HabilitarGrabar(false);
    txtConcepto->setEnabled(true);
    txtConcepto->setText(QString());
    msgHistorico->Limpiar();
    for (QRadioButton* o : MatOp1) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the moment. Without this the last means of payment would remain chosen for
        // the next record. setChecked does not emit clicked, so the save buttons stay off.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    m_cuenta.clear();
}

// The row comes from the concept list: position 1 is the name and position 2 the account.
void FrmCyG::txtConcepto_SelectOption(const QStringList& fila)
{
    Label6->show();
    txtConcepto->setText(fila.value(1));
    m_cuenta = fila.value(2);
    // Locked until LimpiarFormulario, so that the name in the box and m_cuenta keep referring to
    // the same concept when Grabar reads both.
    txtConcepto->setEnabled(false);
    txtValor->setText(QString());
    txtValor->show();
    lblValor->show();
    txtCantidad->show();
    lblCantidad->show();
    txtCantidad->setText(QString());
    TxtDetalle->show();
    TxtDetalle->clear();
    lblMedida->setText(QStringLiteral("Unidad"));
    lblMedida->show();
    TxtDetalle->setFocus();
    // The history is there for reference: if its query fails, the message is shown and the fields
    // already revealed can still be filled in and saved.
    try {
        ado::Recordset rs = DAO_Inventar().getHistoricoGastos(fila.value(1));
        msgHistorico->CargarTabla(rs);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
    }
}

// Checks quantity and amount in that order, stopping at the first that fails with the focus on its
// box. Refusals and database errors also return false, which tells the save buttons to keep the
// form.
bool FrmCyG::Grabar()
{
    const QString especie = MatOp1[0]->isChecked()   ? QStringLiteral("Efectivo")
                            : MatOp1[1]->isChecked() ? QStringLiteral("Tarjeta")
                                                     : QString();
    // Written into the box itself and before the checks, so the default text stays visible if a
    // check then fails.
    if (TxtDetalle->text().isEmpty()) TxtDetalle->setText(QStringLiteral("Sin Detalle"));
    const QString cantidad = txtCantidad->Text();
    const QString valor = txtValor->Text();
    // A quantity of 0 would be declined by the till ledger: it is no valid quantity.
    if (cantidad.isEmpty() || !vb::IsNumeric(cantidad) || vb::CDbl(cantidad) == 0) {
        ui::MsgBox(QStringLiteral("Debe esribir una cantidad valida"), ui::vbExclamation, gNombreEstablecimiento);
        txtCantidad->TextPrincipal->setFocus();
        return false;
    }
    if (valor.isEmpty() || !vb::IsNumeric(valor)) {
        ui::MsgBox(QStringLiteral("Debe esribir un valor valido"), ui::vbExclamation, gNombreEstablecimiento);
        txtValor->TextPrincipal->setFocus();
        return false;
    }
    double monto = vb::CDbl(valor);
    QString detalle = TxtDetalle->text();
    try {
        // The amount is passed twice as typed and is not multiplied by the quantity here: 3 units
        // with 12000 typed send 12000, 12000 and 3. A result other than 0 means the record was
        // declined, while a database error arrives as an exception with its own message.
        if (DAO_ComanCyG().RegistrarCompraGasto(TipoTercero(), QStringLiteral("0"), txtConcepto->Text(), monto, monto,
                                                vb::CDbl(cantidad), especie, detalle, QStringLiteral("0"),
                                                QStringLiteral("0"), QStringLiteral("Unidad"), m_cuenta) != 0) {
            ui::MsgBox(QStringLiteral("Debe esribir una cantidad valida"), ui::vbExclamation, gNombreEstablecimiento);
            return false;
        }
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("No se pudo grabar el registro: ") + e.Description(), ui::vbCritical,
                   gNombreEstablecimiento);
        return false;
    }
    ui::MsgBox(QStringLiteral("Registro Completo"), ui::vbInformation, gNombreEstablecimiento);
    return true;
}
