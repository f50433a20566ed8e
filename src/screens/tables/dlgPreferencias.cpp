/*
 * Lists the stored notes of a product or category in a two-column grid and edits them in place.
 * exec() builds the titles from the two key variables and fills the grid; after that each addition
 * or deletion goes straight to DAO_Productos and reloads the whole list. New notes are typed in
 * one hidden line edit that is moved over the last row when that row is clicked. The key variables
 * must be set before every exec(), because closing clears them.
 */
#include "dlgPreferencias.h"
#include "widgets/controls/RecursosControles.h"

#include "data/catalogue/DAO_Productos.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

dlgPreferencias* dlgPreferencias::instance()
{
    return ui::InstanciaGlobal<dlgPreferencias>();
}

dlgPreferencias::dlgPreferencias(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    resize(ui::SizeTw(7000, 8000));
    lblTitulo = new QLabel(this);
    lblTitulo->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    lblTitulo->setAlignment(Qt::AlignCenter);
    mfgPreferencias = new FlexGrid(this);
    mfgPreferencias->setFont(QFont(QStringLiteral("Arial"), 12));
    auto* caja = new QVBoxLayout(this);
    caja->addWidget(lblTitulo);
    caja->addWidget(mfgPreferencias, 1);
    // A child of the viewport, not of the dialog, so that it can lie over a cell in the grid's own
    // drawing area.
    txtPreferencia = new QLineEdit(mfgPreferencias->viewport());
    txtPreferencia->hide();
    connect(mfgPreferencias, &FlexGrid::Click, this, &dlgPreferencias::mfgPreferencias_Click);
    connect(txtPreferencia, &QLineEdit::returnPressed, this, &dlgPreferencias::txtPreferencia_Enter);
    // finished is emitted however the dialog ends, and before exec() returns, so a caller finds
    // both variables empty afterwards.
    connect(this, &QDialog::finished, this, [this] {
        producto.clear();
        Categoria.clear();
    });
}

int dlgPreferencias::exec()
{
    if (QWidget* principal = window()->parentWidget())
        setWindowIcon(principal->windowIcon());
    setWindowTitle(Categoria + QStringLiteral(" ") + producto);
    lblTitulo->setText(Categoria + QStringLiteral(" -- ") + producto);
    CargarPreferencias();
    return QDialog::exec();
}

void dlgPreferencias::CargarPreferencias()
{
    // No title row and no fixed column: the note's own cell takes the click that opens
    // the new note's box, and only the picture's deletes.
    mfgPreferencias->setFixedRows(0);
    // Drops the rows of the previous load; without this, each reload would append the list again
    // below the old one.
    mfgPreferencias->setRows(0);
    mfgPreferencias->setCols(2);
    mfgPreferencias->setFixedCols(0);
    const QPixmap eliminar = ImagenEliminar();
    const QStringList notas = DAO_Productos().getPreferencias(producto, Categoria);
    for (const QString& nota : notas) {
        if (nota.isEmpty())
            continue;
        mfgPreferencias->AddItem(nota);
        const int r = mfgPreferencias->Rows() - 1;
        mfgPreferencias->setIconoCelda(r, 1, QIcon(eliminar));
    }
    // Added after the notes, so it is the last row, and the only one when there are none.
    // mfgPreferencias_Click recognises it by its text, not by its position.
    mfgPreferencias->AddItem(kNuevo);
    // Leaves 700 twips free: 400 for the picture column and 300 to spare. A grid 5000 twips wide
    // gives a note column of 4300, and max() stops a very narrow grid from giving a negative
    // width.
    mfgPreferencias->setColWidth(0, std::max(0, ui::Tw(mfgPreferencias->width()) - 700));
    mfgPreferencias->setColWidth(1, 400);
    // A reload rebuilds the rows under the entry box, so the box is put away until the new row is
    // clicked again.
    txtPreferencia->hide();
}

void dlgPreferencias::mfgPreferencias_Click()
{
    const int r = mfgPreferencias->Row(), c = mfgPreferencias->Col();
    if (r < 0 || r >= mfgPreferencias->Rows())
        return;
    // The note is read from column 0 even when the click fell on the picture in column 1, as the
    // text is what identifies the note to delete.
    const QString nota = mfgPreferencias->TextMatrix(r, 0);
    if (nota == kNuevo) {
        if (c == 0) {
            // Placed here rather than by modTabla, which takes row 0 for a title row: with
            // no note yet the new note's row is row 0.
            const QRect celda = mfgPreferencias->RectanguloCelda(r, 0);
            txtPreferencia->setGeometry(
                QRect(mfgPreferencias->viewport()->mapFrom(mfgPreferencias, celda.topLeft()), celda.size()));
            txtPreferencia->clear();
            txtPreferencia->show();
            txtPreferencia->raise();
            txtPreferencia->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // A click on the note's text does nothing; one on the picture deletes at once, without asking.
    if (c == 1) {
        DAO_Productos().EliminarPreferencia(Clave(), nota);
        CargarPreferencias();
    }
}

void dlgPreferencias::txtPreferencia_Enter()
{
    const QString nota = txtPreferencia->text();
    // Enter on an empty box stores nothing and leaves the box open.
    if (nota.isEmpty())
        return;
    DAO_Productos().setPreferencia(Clave(), nota);
    CargarPreferencias();
}
