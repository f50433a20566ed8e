/*
 * Shows a cost list in a grid and saves each cost as it is typed. Every real opening reloads the
 * rows through CargarCostos; a click then places the grid's edit box, and its key presses come to
 * TeclaCosto. That method filters ordinary keys and, on Enter, checks the cell, stores it and
 * moves the box on. The grid's current row is the only link between the box and the supply being
 * saved, so it must not change before the save.
 */
#include "dlgCostoEstimado.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/inventory/DAO_Inventar.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QShowEvent>

namespace {

// Serves both as the column's heading and as the name by which the edit box and the cell are
// found, so the two uses have to stay the same text.
const QString kEstimado = QStringLiteral("Costo estimado");

}  // namespace

dlgCostoEstimado* dlgCostoEstimado::instance()
{
    return ui::InstanciaGlobal<dlgCostoEstimado>();
}

dlgCostoEstimado::dlgCostoEstimado(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("dlgCostoEstimado"));
    setWindowTitle(QStringLiteral("Lista Costo de venta"));
    resize(ui::SizeTw(11000, 9000));
    fgrListaCostos = new FlexGridReport(this);
    fgrListaCostos->setObjectName(QStringLiteral("fgrListaCostos"));
    fgrListaCostos->move(ui::PointTw(120, 120));
    btnCerrar = new BtnGeneral(3, QString(), this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    // The size is set once here; resizeEvent only moves the button and derives the grid's height
    // from it.
    btnCerrar->resize(ui::SizeTw(1500, 800));

    // The cost is typed on the numeric keypad, decimals taken.
    fgrListaCostos->txtPivote->setTecladoNumerico(true);
    fgrListaCostos->txtPivote->TextPrincipal->setAccessibleName(kEstimado);
    connect(btnCerrar, &BtnGeneral::Click, this, &QWidget::close);
    connect(fgrListaCostos, &FlexGridReport::Click, this, &dlgCostoEstimado::EditarCosto);
    connect(fgrListaCostos, &FlexGridReport::TextPivoteKeyPress, this, &dlgCostoEstimado::TeclaCosto);
    // The grid passes the name by reference, and the handler fills it in.
    connect(fgrListaCostos, &FlexGridReport::Exportar, this,
            [](QString& nombre) { nombre = QStringLiteral("Lista de costos"); });
}

void dlgCostoEstimado::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window. Reloading then would rebuild the grid under an edit in progress.
    if (e->spontaneous())
        return;
    setWindowIcon(QApplication::windowIcon());
    CargarCostos();
    // Each opening starts on the list, whatever had the focus when it closed ("Salir").
    fgrListaCostos->TablaConsulta->setFocus();
}

void dlgCostoEstimado::CargarCostos()
{
    const QList<clsInsumos> lista = DAO_Inventar().getCostosEstimados();
    fgrListaCostos->Limpiar();
    fgrListaCostos->setCols(5);
    // Only the heading row is left, so the supplies added below start at row 1.
    fgrListaCostos->setRows(1);
    const QStringList titulos{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Costo UEPS"),
                              QStringLiteral("Costo Promedio"), kEstimado};
    for (int c = 0; c < titulos.size(); ++c)
        fgrListaCostos->setTextMatrix(0, c, titulos[c]);
    QStringList filas;
    for (const clsInsumos& i : lista) {
        if (i.Categoria() != QLatin1String("Materia Prima"))
            continue;
        // One tab-separated string per row, its fields in the order of the headings.
        filas << QStringList{i.Codigo(), i.Nombre(), vb::FormatCurrency(i.CostoUEPS()), vb::FormatCurrency(i.CostoP()),
                             vb::FormatCurrency(i.CostoEstimado())}
                     .join(QLatin1Char('\t'));
    }
    fgrListaCostos->AddItems(filas);
    fgrListaCostos->FormatoTabla();
    fgrListaCostos->setColWidth(1, 4500);
}

void dlgCostoEstimado::EditarCosto()
{
    fgrListaCostos->UbicarTextBox(kEstimado);
}

// KeyAscii is a reference: what is written back to it is the key the edit box goes on with.
void dlgCostoEstimado::TeclaCosto(qint16& KeyAscii)
{
    if (KeyAscii != 13) {
        int tecla = KeyAscii;
        Utilidades::ValidarTeclaNumero(tecla, false);
        KeyAscii = qint16(tecla);
        return;
    }
    // The grid has already written the box's text into the cell and closed the box.
    const int fila = fgrListaCostos->row();
    const QString texto = fgrListaCostos->TextMatrix(fila, kEstimado);
    if (!vb::IsNumeric(texto) || texto.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Escriba Solamente Numeros"), ui::vbCritical, gNombreEstablecimiento);
        return;
    }
    DAO_Inventar().setCostoEstimado(vb::CDbl(texto), fgrListaCostos->TextMatrix(fila, QStringLiteral("Codigo")));
    // On the last row the box is not reopened. With a heading and three supplies rows() is 4, so
    // after row 3 the test 4 < 4 fails.
    if (fila + 1 < fgrListaCostos->rows()) {
        fgrListaCostos->setRow(fila + 1);
        fgrListaCostos->UbicarTextBox(kEstimado);
    }
}

void dlgCostoEstimado::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const int h = height();
    // The button has to be placed first because the grid's height is taken from its top edge. The
    // 240 covers the 120 above the grid and a gap of 120 below it; qMax keeps a very small window
    // from giving a negative size.
    btnCerrar->move(w - btnCerrar->width() - ui::Px(120), h - btnCerrar->height() - ui::Px(120));
    fgrListaCostos->resize(qMax(0, w - ui::Px(240)), qMax(0, btnCerrar->y() - ui::Px(240)));
}
