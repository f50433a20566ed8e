/*
 * Shows the customers in a grid and passes the chosen one to an editor dialog. The button and the
 * double click both end in AbrirEditor, which gives the dialog an id, waits for it and reloads the
 * grid, so the list follows what was saved. An id of 0 stands for a new customer.
 */
#include "FrmInfoClientes.h"

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "dlgRegistroCliente.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FrmInfoClientes* FrmInfoClientes::instance()
{
    return ui::InstanciaGlobal<FrmInfoClientes>();
}

FrmInfoClientes::FrmInfoClientes(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmInfoClientes"));
    setWindowTitle(QStringLiteral("Informacion de Clientes"));
    resize(ui::SizeTw(13500, 9000));
    setFont(QFont(QStringLiteral("Arial"), 10));
    fgrClientes = new FlexGridReport(this);
    fgrClientes->setObjectName(QStringLiteral("FlexGridReport"));
    BntNuevoCliente = new BtnGeneral(9, QStringLiteral("Nuevo"), this);
    BntNuevoCliente->setObjectName(QStringLiteral("BntNuevoCliente"));
    ButtonSalir = new BtnGeneral(3, QStringLiteral("Salir"), this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    lblCaption0 = new QLabel(QStringLiteral("Lista de Clientes"), this);
    lblCaption0->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    lblCaption1 = new QLabel(
        QStringLiteral("Haga doble clic sobre el cliente para modificarlo o clic en nuevo para agregar un cliente"), this);

    auto* botones = new QHBoxLayout;
    botones->addWidget(lblCaption1, 1);
    botones->addWidget(BntNuevoCliente);
    botones->addWidget(ButtonSalir);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lblCaption0);
    capa->addWidget(fgrClientes, 1);
    capa->addLayout(botones);

    connect(BntNuevoCliente, &BtnGeneral::Click, this, &FrmInfoClientes::BntNuevoCliente_Click);
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
    connect(fgrClientes, &FlexGridReport::DblClick, this, &FrmInfoClientes::FlexGridReport_DblClick);
}

void FrmInfoClientes::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // While this window is opening, another one can still be the active window, and its icon is
    // copied. With no active window, or this one already active, the icon stays as it is.
    if (QWidget* principal = QApplication::activeWindow(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    // The list is read again on each show, so reopening the window picks up later changes. The
    // error is caught here because an exception must not travel from an event handler into Qt's
    // event loop.
    try {
        CargarClientes();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
    }
}

void FrmInfoClientes::CargarClientes()
{
    Recordset rs = DAO_Terceros().ListaClienteGeneral();
    fgrClientes->CargarTabla(rs);
    // Width 0 keeps idtercero out of sight while its text stays in the grid, where the double
    // click reads it.
    const struct {
        const char* columna;
        int ancho;
    } anchos[] = {{"idtercero", 0},  {"NOMBRE", 3000},    {"DOCUMENTO", 1500},
                  {"DIRECCION", 3000}, {"TELEFONO1", 1500}, {"MAIL", 2000}};
    if (fgrClientes->ContadorColumnas() > 1)
        for (const auto& a : anchos) fgrClientes->setColWidth(QString::fromLatin1(a.columna), a.ancho);
    fgrClientes->NombreArchivo = QStringLiteral("Relacion de informacion de los clientes");
}

void FrmInfoClientes::AbrirEditor(qint32 idCliente)
{
    dlgRegistroCliente* editor = dlgRegistroCliente::instance();
    // The dialog is a shared instance, so its id has to be set before exec() on each opening, also
    // for a new customer.
    editor->idCliente = idCliente;
    try {
        editor->exec();
        CargarClientes();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
    }
}

void FrmInfoClientes::BntNuevoCliente_Click()
{
    AbrirEditor(0);
}

void FrmInfoClientes::FlexGridReport_DblClick()
{
    const QString id = fgrClientes->TextMatrix(fgrClientes->row(), QStringLiteral("IDTERCERO")).trimmed();
    // A cell that holds no number opens nothing.
    if (!vb::IsNumeric(id)) return;
    AbrirEditor(vb::CLng(id));
}
