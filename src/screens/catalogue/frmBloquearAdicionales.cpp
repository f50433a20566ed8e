/*
 * Shows the accompaniment supplies in a grid and lets the user switch the block mark of each one.
 * The grid itself is the working copy: CargarAdicionales fills it from DAO_Acompanamientos,
 * ClickFila changes only the text and colour of a row, and Grabar reads the codes and marks back
 * from the cells. Column 0 (the code) and column 2 ("Si" or "No") are therefore data and not just
 * display, and their positions must agree in the three methods.
 */
#include "frmBloquearAdicionales.h"

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "foundation/modTabla.h"
#include "data/orders/DAO_Acompanamientos.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// These colour numbers keep red in the lowest byte, so 255 is pure red, and 16777215 has its three
// bytes full, which is white.
constexpr quint32 kRojo = 255;
constexpr quint32 kBlanco = 16777215;

}  // namespace

frmBloquearAdicionales* frmBloquearAdicionales::instance()
{
    return ui::InstanciaGlobal<frmBloquearAdicionales>();
}

frmBloquearAdicionales::frmBloquearAdicionales(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBloquearAdicionales"));
    setWindowTitle(QStringLiteral("Bloquear Adicionales"));
    setModal(true);
    resize(640, 560);
    auto* caja = new QVBoxLayout(this);
    msgAdicionales = new FlexGrid(this);
    msgAdicionales->setObjectName(QStringLiteral("msgAdicionales"));
    caja->addWidget(msgAdicionales, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    cmdGrabar = new BtnGeneral(1, QStringLiteral("Grabar"), this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdCerrar = new BtnGeneral(3, QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    botones->addWidget(cmdGrabar);
    botones->addWidget(cmdCerrar);
    caja->addLayout(botones);
    connect(msgAdicionales, &FlexGrid::Click, this, &frmBloquearAdicionales::ClickFila);
    connect(cmdGrabar, &BtnGeneral::Click, this, &frmBloquearAdicionales::Grabar);
    connect(cmdCerrar, &BtnGeneral::Click, this, &QDialog::reject);
}

void frmBloquearAdicionales::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Every showing by the program reads the marks again, so clicks that were not saved before
    // closing are dropped; restoring a minimised window keeps them.
    if (!e->spontaneous())
        CargarAdicionales();
}

void frmBloquearAdicionales::CargarAdicionales()
{
    setWindowIcon(QApplication::windowIcon());
    const QList<clsAcompanamientos> lista = DAO_Acompanamientos().getListaAgrupada();
    msgAdicionales->Clear();
    msgAdicionales->setRows(1);
    msgAdicionales->setCols(3);
    msgAdicionales->setFixedRows(1);
    msgAdicionales->setTextMatrix(0, 0, QStringLiteral("Codigo"));
    msgAdicionales->setTextMatrix(0, 1, QStringLiteral("Nombre"));
    msgAdicionales->setTextMatrix(0, 2, QStringLiteral("Bloqueado"));
    msgAdicionales->setRedraw(false);
    // Blocked rows are remembered here and painted after FormatoTabla, so whatever the formatting
    // does to the row colours, the red is applied last.
    QList<int> rojas;
    for (const clsAcompanamientos& a : lista) {
        // AddItem takes one text with a tab between cells, so the order of this list is the column
        // order that ClickFila and Grabar rely on.
        msgAdicionales->AddItem(QStringList{QString::number(a.CodigoAcompanamiento), a.insumo,
                                            a.bloqueado ? QStringLiteral("Si") : QStringLiteral("No")}
                                    .join(u'\t'));
        if (a.bloqueado)
            rojas << msgAdicionales->Rows() - 1;
    }
    modTabla::FormatoTabla(msgAdicionales, 8);
    for (int r : rojas)
        modTabla::ColorearFila(msgAdicionales, kRojo, r);
    msgAdicionales->setFontSize(11);
    msgAdicionales->setColWidth(1, 4500);
    msgAdicionales->setRedraw(true);
}

void frmBloquearAdicionales::ClickFila()
{
    const int r = msgAdicionales->Row();
    // Row 0 holds the headings and must not be toggled.
    if (r < 1 || r >= msgAdicionales->Rows())
        return;
    // Anything other than "Si" counts as free, the same test that Grabar uses, so the colour and
    // the saved mark agree.
    const bool bloquear = msgAdicionales->TextMatrix(r, 2) != QLatin1String("Si");
    msgAdicionales->setTextMatrix(r, 2, bloquear ? QStringLiteral("Si") : QStringLiteral("No"));
    modTabla::ColorearFila(msgAdicionales, bloquear ? kRojo : kBlanco, r);
}

void frmBloquearAdicionales::Grabar()
{
    try {
        // Every mark or none: a failure half way leaves the marks as they were.
        EnTransaccion(Conexion(), [&] {
            DAO_Acompanamientos acompanamientos;
            // Each row is written, changed or not, starting below the headings. A vb::Error thrown
            // from here leaves the transaction and reaches the catch below, which keeps the dialog
            // open with its marks.
            for (int r = 1; r < msgAdicionales->Rows(); ++r) {
                const QString codigo = msgAdicionales->TextMatrix(r, 0);
                if (msgAdicionales->TextMatrix(r, 2) == QLatin1String("Si"))
                    acompanamientos.setBloquearAcompanamiento(codigo);
                else
                    acompanamientos.setHabilitarAcompanamiento(codigo);
            }
        });
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("No se grabaron los bloqueos: ") + e.Description(), ui::vbCritical,
                   gNombreEstablecimiento);
        return;
    }
    accept();
}
