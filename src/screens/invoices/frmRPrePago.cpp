/*
 * Records top-ups of prepaid accounts on one tab and shows the movements and balance of an account
 * on the other. An account is identified by a type code and a number, and both tabs derive the
 * code from the position in the same list of types. A top-up is checked field by field, then
 * stored as a credit on a single shared third party. A query loads the grid first and then adds up
 * the total from the grid's own cells.
 */
#include "frmRPrePago.h"

#include "Montos.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The order matters: Grabar and Consultar turn position 0 into "01" and position 1 into "02",
// without reading the text.
const QStringList kTipos{QStringLiteral("01 - Manilla"), QStringLiteral("02 - Tarjeta cliente fiel")};
const QString kSeleccione = QStringLiteral("Seleccione Uno");

// Gives a combo box a prompt that is not one of its items. The box is editable so that it can show
// such text, and index -1 remains the sign that nothing has been chosen, which Grabar tests.
void Preparar(QComboBox* c, const QStringList& items)
{
    c->setEditable(true);
    c->addItems(items);
    c->setCurrentIndex(-1);
    // Comes after the index is cleared, because setCurrentIndex(-1) empties the edit text and
    // would remove the prompt.
    c->setEditText(kSeleccione);
    ui::ListaTactil(c);
}

// Shows the message first and moves the focus once it has been closed, so the cursor ends up in
// the field to correct. A null foco gives the message alone. Returning void lets Grabar leave with
// "return Aviso(...)".
void Aviso(const QString& texto, QWidget* foco)
{
    ui::MsgBox(texto, ui::vbExclamation, gNombreEstablecimiento);
    if (foco)
        foco->setFocus();
}

}  // namespace

frmRPrePago* frmRPrePago::instance()
{
    return ui::InstanciaGlobal<frmRPrePago>();
}

frmRPrePago::frmRPrePago(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Abono Prepago"));
    resize(760, 560);
    auto* principal = new QVBoxLayout(this);
    SSTab = new QTabWidget(this);
    auto* registro = new QWidget(SSTab);
    auto* fr = new QFormLayout(registro);
    cmbTipoPrepago = new QComboBox(registro);
    Preparar(cmbTipoPrepago, kTipos);
    txtIdPrepago = new TextValidador(registro);
    txtIdPrepago->setTipo(0);
    txtIdPrepago->setCaption(QStringLiteral("Numero de Identificacion"));
    cmbEspecie = new QComboBox(registro);
    Preparar(cmbEspecie, {QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")});
    txtValor = new TextValidador(registro);
    txtValor->setTipo(3);
    txtValor->setCaption(QStringLiteral("Abono"));
    for (TextValidador* t : {txtIdPrepago, txtValor}) {
        t->setMinimumWidth(260);
        ui::CajaTactil(t);
    }
    cmdGrabar = new BtnGeneral(2, QStringLiteral("Grabar"), registro);
    cmdGrabar->setMinimumSize(140, 50);
    fr->addRow(QStringLiteral("Tipo prepago"), cmbTipoPrepago);
    fr->addRow(QStringLiteral("Numero"), txtIdPrepago);
    fr->addRow(QStringLiteral("Medio de pago"), cmbEspecie);
    fr->addRow(QStringLiteral("Valor"), txtValor);
    fr->addRow(cmdGrabar);
    SSTab->addTab(registro, QStringLiteral("Registro Abono"));

    auto* consulta = new QWidget(SSTab);
    auto* lc = new QVBoxLayout(consulta);
    auto* fila = new QHBoxLayout;
    cboTipoConsulta = new QComboBox(consulta);
    Preparar(cboTipoConsulta, kTipos);
    txtIdConsulta = new TextValidador(consulta);
    txtIdConsulta->setTipo(0);
    txtIdConsulta->setCaption(QStringLiteral("Numero de identificación"));
    txtIdConsulta->setMinimumWidth(220);
    ui::CajaTactil(txtIdConsulta);
    cmdConsultar = new BtnGeneral(1, QStringLiteral("Consultar"), consulta);
    cmdConsultar->setMinimumSize(120, 44);
    fila->addWidget(cboTipoConsulta);
    fila->addWidget(txtIdConsulta);
    fila->addWidget(cmdConsultar);
    lc->addLayout(fila);
    fgrFacturasConsulta = new FlexGridReport(consulta);
    lc->addWidget(fgrFacturasConsulta, 1);
    lblTotal = new QLabel(QStringLiteral("Total cuenta"), consulta);
    lc->addWidget(lblTotal);
    SSTab->addTab(consulta, QStringLiteral(" Consultar cuenta"));
    principal->addWidget(SSTab, 1);
    cmdCerrar = new BtnGeneral(3, QStringLiteral("Cerrar"), this);
    cmdCerrar->setMinimumSize(140, 50);
    principal->addWidget(cmdCerrar, 0, Qt::AlignRight);

    // Enter here only moves on to the type, whereas in the query box it runs the search.
    connect(txtIdPrepago, &TextValidador::KeyPress, this, [this](qint16& tecla) {
        if (tecla == 13) {
            tecla = 0;
            cmbTipoPrepago->setFocus();
        }
    });
    connect(txtIdConsulta, &TextValidador::KeyPress, this, [this](qint16& tecla) {
        if (tecla == 13) {
            tecla = 0;
            Consultar();
        }
    });
    connect(cmdGrabar, &BtnGeneral::Click, this, &frmRPrePago::Grabar);
    connect(cmdConsultar, &BtnGeneral::Click, this, &frmRPrePago::Consultar);
    // The file name is set when the export is requested, so it carries the number in the box at
    // that moment: 1234 gives "Cuenta codigo 1234".
    connect(fgrFacturasConsulta, &FlexGridReport::Exportar, this, [this](QString&) {
        fgrFacturasConsulta->NombreArchivo = QStringLiteral("Cuenta codigo ") + txtIdConsulta->Text();
    });
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
}

// Each check that fails reports one problem and returns before anything is stored, leaving the
// entries as they are. The third party is looked up last, after the checks that need no data
// access.
void frmRPrePago::Grabar()
{
    if (txtIdPrepago->Text().isEmpty())
        return Aviso(QStringLiteral("Debe escribir un numero de tarjeta o servicio"), txtIdPrepago);
    if (cmbEspecie->currentIndex() < 0)
        return Aviso(QStringLiteral("Debe seleccionar la especie del medio de pago"), cmbEspecie);
    if (cmbTipoPrepago->currentIndex() < 0)
        return Aviso(QStringLiteral("Debe seleccionar un tipo prepago"), cmbTipoPrepago);
    double valor = 0;
    if (!Montos::Leer(txtValor->Text(), valor))
        return Aviso(QStringLiteral("Error en el valor del abono"), txtValor);
    // The prepaid accounts live on third party 2; where that number belongs to someone
    // else, a top-up would land on that person's account.
    if (DAO_Terceros().CargarTercero(kTerceroPrePago).Nombre != QLatin1String("CUENTAS PREPAGO"))
        return Aviso(QStringLiteral("No se puede registrar el abono: el tercero 2 no es la cuenta de prepago "
                                    "(\"CUENTAS PREPAGO\")"),
                     cmdGrabar);
    // Only 0 or 1 can arrive here, as -1 was turned away above.
    const QString tipo = cmbTipoPrepago->currentIndex() == 0 ? QStringLiteral("01") : QStringLiteral("02");
    const QString especie =
        cmbEspecie->currentText() == QLatin1String("Efectivo") ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta");
    // The type and number are joined into the text that ties the credit to its account: type "01"
    // and number 1234 give "01 - 1234". Consultar passes the same two parts separately, so a
    // change to this format must be checked against that query.
    m_cxpg.RegistrarCredito(kTerceroPrePago, gUsuario.Nombre(), valor, tipo + QStringLiteral(" - ") + txtIdPrepago->Text(),
                            especie, QString(), 0, QString());
    ui::MsgBox(QStringLiteral("Registro Completo"), ui::vbInformation, gNombreEstablecimiento);
    // Clearing the number also guards against a double entry: a second press of "Grabar" stops at
    // the first check.
    txtIdPrepago->setText(QString());
    txtValor->setText(QString());
    for (QComboBox* c : {cmbTipoPrepago, cmbEspecie}) {
        // Same order as in Preparar, index first and prompt second. The next top-up needs a fresh
        // choice in both lists.
        c->setCurrentIndex(-1);
        c->setEditText(kSeleccione);
    }
    txtIdPrepago->setFocus();
}

// Replaces the grid with the movements of the account and totals them. The sum is read from the
// grid, so the table must be loaded before the loop.
void frmRPrePago::Consultar()
{
    const QString tipo = cboTipoConsulta->currentIndex() == 0 ? QStringLiteral("01") : QStringLiteral("02");
    Recordset rs = m_cxpg.getCuentaPrePago(tipo, txtIdConsulta->Text());
    fgrFacturasConsulta->CargarTabla(rs);
    // Starts again from zero, so repeated queries do not add up.
    m_total = 0;
    // Row 0 holds the headings. An account without movements skips the loop and shows a total of
    // zero.
    for (int r = 1; r < fgrFacturasConsulta->rows(); ++r) {
        double v = 0;
        // The column is found by its heading, so the query must keep supplying "VAL". Cells that
        // do not read as an amount are left out; values of 50000 and -20000 total 30000.
        if (Montos::Leer(fgrFacturasConsulta->TextMatrix(r, QStringLiteral("VAL")), v))
            m_total += v;
    }
    lblTotal->setText(QStringLiteral("Saldo Total ") + vb::FormatCurrency(m_total));
}
