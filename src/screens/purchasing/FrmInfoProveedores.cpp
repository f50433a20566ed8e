/*
 * Lists the suppliers and opens the editor on one of them. The list is filled on show and again
 * after the editor closes, both times by CargarProveedores, so it reflects the register after an
 * edit. The new button and the double click both go through AbrirEditor and differ just in the id
 * they pass. That id comes from the hidden IDTERCERO column of the grid, which must therefore stay
 * in the query.
 */
#include "FrmInfoProveedores.h"

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "dlgProveedor.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FrmInfoProveedores* FrmInfoProveedores::instance()
{
    return ui::InstanciaGlobal<FrmInfoProveedores>();
}

FrmInfoProveedores::FrmInfoProveedores(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmInfoProveedores"));
    setWindowTitle(QStringLiteral("Informacion Proveedores"));
    resize(ui::SizeTw(13500, 9000));
    setFont(QFont(QStringLiteral("Arial"), 10));
    fgrProveedores = new FlexGridReport(this);
    fgrProveedores->setObjectName(QStringLiteral("FlexGridReport"));
    BntNuevoCliente = new BtnGeneral(9, QStringLiteral("Nuevo"), this);
    ButtonSalir = new BtnGeneral(3, QString(), this);
    auto* titulo = new QLabel(QStringLiteral("Lista de Proveedores"), this);
    titulo->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    auto* ayuda = new QLabel(
        QStringLiteral("Haga doble clic sobre un proveedor para modificarlo o clic en nuevo para agregar un proveedor"),
        this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(ayuda, 1);
    botones->addWidget(BntNuevoCliente);
    botones->addWidget(ButtonSalir);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(titulo);
    capa->addWidget(fgrProveedores, 1);
    capa->addLayout(botones);
    connect(BntNuevoCliente, &BtnGeneral::Click, this, &FrmInfoProveedores::BntNuevoCliente_Click);
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
    connect(fgrProveedores, &FlexGridReport::DblClick, this, &FrmInfoProveedores::FlexGridReport_DblClick);
}

// Runs at each show, so a window that is closed and opened again gets a fresh list. Errors are
// caught here because Qt does not support exceptions leaving an event handler.
void FrmInfoProveedores::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (QWidget* principal = QApplication::activeWindow(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    try {
        CargarProveedores();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
    }
}

// Does not catch vb::Error; showEvent and AbrirEditor do that and show the message, and a new
// caller has to do the same.
void FrmInfoProveedores::CargarProveedores()
{
    Recordset rs = DAO_Terceros().ListaProveedorGeneral();
    fgrProveedores->CargarTabla(rs);
    // Widths go by column name, so the order of the columns in the query does not matter.
    // IDTERCERO gets 0: hidden, yet still readable for the double click.
    const struct {
        const char* columna;
        int ancho;
    } anchos[] = {{"IDTERCERO", 0},    {"NOMBRE", 3500},    {"DOCUMENTO", 2000},
                  {"TELEFONO1", 2000}, {"DIRECCION", 3000}, {"MAIL", 2500}};
    // Without columns from the query there are no names to look up, so the widths are skipped.
    if (fgrProveedores->ContadorColumnas() > 1)
        for (const auto& a : anchos) fgrProveedores->setColWidth(QString::fromLatin1(a.columna), a.ancho);
    fgrProveedores->NombreArchivo = QStringLiteral("Relacion de informacion de los clientes");
}

void FrmInfoProveedores::AbrirEditor(qint32 idCliente)
{
    dlgProveedor* editor = dlgProveedor::instance();
    // Must be set before exec, which does not return until the editor is closed. An id of 0 stands
    // for a new supplier.
    editor->idCliente = idCliente;
    try {
        editor->exec();
        // The result of exec is not looked at: the list is read again whether the editor was
        // accepted or cancelled.
        CargarProveedores();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
    }
}

void FrmInfoProveedores::BntNuevoCliente_Click()
{
    AbrirEditor(0);
}

void FrmInfoProveedores::FlexGridReport_DblClick()
{
    const QString id = fgrProveedores->TextMatrix(fgrProveedores->row(), QStringLiteral("IDTERCERO")).trimmed();
    // Guards against a double click where there is no supplier: an empty cell or a heading text is
    // not a number and is ignored, while "15" opens the editor on supplier 15.
    if (!vb::IsNumeric(id) || id.isEmpty()) return;
    AbrirEditor(vb::CLng(id));
}
