#include "dlgClienteCreditoIndustrial.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

double Numero(const QString& texto)
{
    const QVariant v(texto.trimmed());
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0;
}

}  // namespace

dlgClienteCreditoIndustrial* dlgClienteCreditoIndustrial::instance()
{
    return ui::InstanciaGlobal<dlgClienteCreditoIndustrial>();
}

dlgClienteCreditoIndustrial::dlgClienteCreditoIndustrial()
{
    setWindowTitle(QStringLiteral("Credito Cliente"));
    setModal(true);
    resize(560, 460);
    auto* principal = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    txtDocumento = new TextSearch(this);
    txtNombre = new TextSearch(this);
    for (TextSearch* t : {txtDocumento, txtNombre})
        t->setMinimumWidth(320);
    TextTelefono = new QLineEdit(this);
    TextDireccion = new QLineEdit(this);
    Text1 = new QLineEdit(this);
    chkComun = new QCheckBox(QStringLiteral("Regimen Comun"), this);
    f->addRow(QStringLiteral("* Documento"), txtDocumento);
    f->addRow(QStringLiteral("*Nombre del cliente"), txtNombre);
    f->addRow(QStringLiteral("Telefono"), TextTelefono);
    f->addRow(QStringLiteral("Direccion"), TextDireccion);
    f->addRow(QStringLiteral("Ciudad"), Text1);
    f->addRow(chkComun);
    principal->addLayout(f);
    frmImpuestos = new QGroupBox(QStringLiteral("Impuestos"), this);
    auto* fi = new QFormLayout(frmImpuestos);
    txtRteFteP = new TextValidador(frmImpuestos);
    txtIcaP = new TextValidador(frmImpuestos);
    ui::CajasTactiles({txtDocumento, txtNombre, TextTelefono, TextDireccion, Text1, txtRteFteP, txtIcaP});
    fi->addRow(QStringLiteral("Valor Rte Fuente (%)"), txtRteFteP);
    fi->addRow(QStringLiteral("Valor ICA (x 1000)"), txtIcaP);
    frmImpuestos->hide();
    principal->addWidget(frmImpuestos);
    principal->addWidget(new QLabel(QStringLiteral("Los campos marcado  con * son obligatorios"), this));
    auto* botones = new QHBoxLayout;
    cmdAceptar = new BtnGeneral(2, QString(), this);
    cmdCerrar = new BtnGeneral(3, QString(), this);
    for (BtnGeneral* b : {cmdAceptar, cmdCerrar}) {
        b->setMinimumSize(140, 50);
        botones->addWidget(b);
    }
    principal->addLayout(botones);

    connect(txtDocumento, &TextSearch::SelectOption, this, &dlgClienteCreditoIndustrial::Elegir);
    connect(txtNombre, &TextSearch::SelectOption, this, &dlgClienteCreditoIndustrial::Elegir);
    connect(chkComun, &QCheckBox::toggled, frmImpuestos, &QWidget::setVisible);
    connect(cmdAceptar, &BtnGeneral::Click, this, &dlgClienteCreditoIndustrial::Aceptar);
    connect(cmdCerrar, &BtnGeneral::Click, this, [this] {
        idCliente = 0;
        reject();
    });
}

void dlgClienteCreditoIndustrial::Cargar()
{
    if (QWidget* principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    idCliente = 0;
    m_tercero = TipoTercero();
    txtDocumento->CargarConsulta(m_terceros.ListaDomunentoSql(false, 5));
    txtDocumento->setColumnaFiltro(1);
    txtNombre->CargarConsulta(m_terceros.ListaNombreSql(false, 5));
    txtNombre->setColumnaFiltro(2);
    for (TextSearch* t : {txtDocumento, txtNombre}) {
        // Only the document and the name show, each as wide as its longest text listed, so
        // that neither is cut: the other columns are hidden.
        for (const qint16 oculta : {0, 3, 4, 5, 6})
            t->setColWidth(oculta, 0);
        t->setText(QString());
    }
    TextTelefono->clear();
    TextDireccion->clear();
    chkComun->setChecked(false);
    frmImpuestos->hide();
    txtRteFteP->setText(QString());
    txtIcaP->setText(QString());
}

int dlgClienteCreditoIndustrial::exec()
{
    Cargar();
    return QDialog::exec();
}

void dlgClienteCreditoIndustrial::Elegir(const QStringList& fila)
{
    if (!fila.isEmpty()) {
        const TipoTercero t = m_terceros.CargarTercero(fila.first().toInt());
        if (!t.Nombre.isEmpty()) {
            m_tercero = t;
            txtDocumento->setText(t.IdDocumento + QStringLiteral("  "));
            txtNombre->setText(t.Nombre + QStringLiteral("  "));
            TextTelefono->setText(t.Telefono1);
            TextDireccion->setText(t.Direccion);
            chkComun->setChecked(t.regimen.toUpper() == QLatin1String("COMUN"));
            txtRteFteP->setText(QString::number(t.PorcentajeRteFte * 100));
            txtIcaP->setText(QString::number(t.PorcentajeIca));
            idCliente = t.idTercero;
        }
    }
    TextTelefono->setFocus();
}

void dlgClienteCreditoIndustrial::Aceptar()
{
    if (txtNombre->Text().trimmed().isEmpty()) {
        ModuleMsg::MsgAlerta(QStringLiteral("Debe escribir un nombre para el cliente"));
        txtNombre->setFocus();
        return;
    }
    if (txtDocumento->Text().trimmed().isEmpty()) {
        ModuleMsg::MsgAlerta(QStringLiteral("Debe escribir un documento para el cliente"));
        txtDocumento->setFocus();
        return;
    }
    TipoTercero t = idCliente != 0 ? m_tercero : TipoTercero();
    t.IdDocumento = txtDocumento->Text().trimmed();
    t.Direccion = TextDireccion->text();
    t.Nombre = txtNombre->Text().trimmed();
    t.Telefono1 = TextTelefono->text();
    t.cliente = true;
    t.regimen = chkComun->isChecked() ? QStringLiteral("Comun") : QStringLiteral("Simplificado");
    t.PorcentajeRteFte = Numero(txtRteFteP->Text());
    t.PorcentajeIca = Numero(txtIcaP->Text());
    if (idCliente == 0)
        idCliente = m_terceros.RegistrarTercero(t);
    else
        m_terceros.ActualizarTercero(t);
    m_tercero = t;
    valorRteFteP = t.PorcentajeRteFte;
    valorICAP = t.PorcentajeIca;
    Nombre = t.Nombre;
    accept();
}
