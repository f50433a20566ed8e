#include "widgets/controls/TecladoEnPantalla.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "dlgClienteCredito.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/FormularioUnico.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

dlgClienteCredito* dlgClienteCredito::instance()
{
    return ui::InstanciaGlobal<dlgClienteCredito>();
}

dlgClienteCredito::dlgClienteCredito()
{
    setWindowTitle(QStringLiteral("Credito Clientes"));
    setModal(true);
    resize(560, 440);
    auto* principal = new QVBoxLayout(this);
    auto* datos = new QGroupBox(QStringLiteral("Datos del Cliente"), this);
    auto* f = new QFormLayout(datos);
    TextDocumento = new TextSearch(datos);
    TextNombre = new TextSearch(datos);
    for (TextSearch* t : {TextDocumento, TextNombre}) {
        t->setMinimumWidth(320);
        TecladoEnPantalla::Adjuntar(t->TextBuscar);
        TecladoEnPantalla::Adjuntar(t->TextBuscar, t->TextCaption);
    }
    TextTelefono = new QLineEdit(datos);
    TextDireccion = new QLineEdit(datos);
    Text1 = new QLineEdit(datos);
    for (QLineEdit* t : {TextTelefono, TextDireccion, Text1})
        TecladoEnPantalla::Adjuntar(t);
    ui::CajasTactiles({TextDocumento, TextNombre, TextTelefono, TextDireccion, Text1});
    ComboMedioPago = new QComboBox(datos);
    ComboMedioPago->addItems({QStringLiteral("Efectivo"), QStringLiteral("Cheque")});
    dtpFechaPago = new QDateEdit(datos);
    dtpFechaPago->setCalendarPopup(true);
    dtpFechaPago->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    lblFechaPago = new QLabel(QStringLiteral("Fecha de Pago"), datos);
    f->addRow(QStringLiteral("* Documento"), TextDocumento);
    f->addRow(QStringLiteral("Nombre del cliente"), TextNombre);
    f->addRow(QStringLiteral("Telefono"), TextTelefono);
    f->addRow(QStringLiteral("Direccion"), TextDireccion);
    f->addRow(QStringLiteral("Ciudad"), Text1);
    f->addRow(QStringLiteral("Medio de pago"), ComboMedioPago);
    f->addRow(lblFechaPago, dtpFechaPago);
    f->addRow(new QLabel(QStringLiteral("Los campos marcado  con * son obligatorios"), datos));
    principal->addWidget(datos);
    auto* botones = new QHBoxLayout;
    OKButton = new BtnGeneral(2, QStringLiteral("Aceptar"), this);
    CancelButton = new BtnGeneral(3, QString(), this);
    for (BtnGeneral* b : {OKButton, CancelButton}) {
        b->setMinimumSize(140, 50);
        botones->addWidget(b);
    }
    principal->addLayout(botones);

    connect(TextDocumento, &TextSearch::SelectOption, this, &dlgClienteCredito::Elegir);
    connect(TextNombre, &TextSearch::SelectOption, this, &dlgClienteCredito::Elegir);
    connect(OKButton, &BtnGeneral::Click, this, &dlgClienteCredito::Aceptar);
    connect(CancelButton, &BtnGeneral::Click, this, [this] {
        idTercero = 0;
        reject();
    });
}

void dlgClienteCredito::Cargar()
{
    if (QWidget* principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    for (TextSearch* t : {TextDocumento, TextNombre}) {
        t->CargarRecordSet(m_terceros.ListaClienteDocumento());
        t->setColumnaFiltro(t == TextDocumento ? 1 : 2);
        const qint32 anchos[] = {0, 1200, 2200, 0, 0, 0, 0};
        for (int c = 0; c < 7; ++c)
            t->setColWidth(qint16(c), anchos[c]);
        t->setResaltarIgualQue(4, QStringLiteral("CLIENTE"), 255);
        t->setNumeroResultados(4);
        t->setText(QString());
    }
    TextTelefono->clear();
    TextDireccion->clear();
    const QDate hoy = gFechaTrabajo.isValid() ? gFechaTrabajo : QDate::currentDate();
    dtpFechaPago->setDate(hoy);
    dtpFechaPago->setVisible(gFechaPagoCreditoVentas);
    lblFechaPago->setVisible(gFechaPagoCreditoVentas);
    idTercero = 0;
    NombreCliente.clear();
    m_tercero = TipoTercero();
}

int dlgClienteCredito::exec()
{
    Cargar();
    return QDialog::exec();
}

void dlgClienteCredito::Elegir(const QStringList& fila)
{
    if (!fila.isEmpty()) {
        const TipoTercero t = m_terceros.CargarTercero(fila.first().toInt());
        if (!t.Nombre.isEmpty()) {
            TextDocumento->setText(t.IdDocumento + QStringLiteral("  "));
            TextNombre->setText(t.Nombre + QStringLiteral("  "));
            TextTelefono->setText(t.Telefono1);
            TextDireccion->setText(t.Direccion);
            idTercero = t.idTercero;
            m_tercero = t;
        }
    }
    TextTelefono->setFocus();
}

void dlgClienteCredito::Aceptar()
{
    // A customer without a name cannot be told apart on the account lists.
    if (TextNombre->Text().trimmed().isEmpty()) {
        ModuleMsg::MsgAlerta(QStringLiteral("Debe escribir un nombre para el cliente"));
        TextNombre->setFocus();
        return;
    }
    if (idTercero == 0) {
        TipoTercero t;
        t.IdDocumento = TextDocumento->Text().trimmed();
        t.Nombre = TextNombre->Text().trimmed();
        t.Direccion = TextDireccion->text();
        t.Telefono1 = TextTelefono->text();
        t.cliente = true;
        t.idTercero = m_terceros.RegistrarTercero(t);
        idTercero = t.idTercero;
        m_tercero = t;
    } else {
        m_tercero.Nombre = TextNombre->Text().trimmed();
        m_tercero.Direccion = TextDireccion->text();
        m_tercero.Telefono1 = TextTelefono->text();
        m_tercero.cliente = true;
        m_terceros.ActualizarTercero(m_tercero);
    }
    m_terceros.ActualizarRolesTercero(m_tercero);
    NombreCliente = TextNombre->Text();
    fechaPago = dtpFechaPago->date().toString(QStringLiteral("dd/MM/yyyy"));
    accept();
}
