/*
 * Builds a modal dialog with a wrapped caption, a read-only table and a closing button, and copies
 * a row set into the table as text. The constructor creates the widgets, so the caption and the
 * rows can be set in any order before showing.
 */
#include "frmMensaje.h"

#include "platform/ui/FormularioUnico.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmMensaje* frmMensaje::instance()
{
    return ui::InstanciaGlobal<frmMensaje>();
}

frmMensaje::frmMensaje()
{
    setObjectName(QStringLiteral("frmMensaje"));
    setModal(true);
    resize(760, 520);
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(20, 20, 20, 16);
    principal->setSpacing(14);

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setWordWrap(true);
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(15.75);
    lblCaption->setFont(letra);
    principal->addWidget(lblCaption);

    lstFilas = new QTableWidget(this);
    lstFilas->setObjectName(QStringLiteral("lstFilas"));
    lstFilas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstFilas->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstFilas->verticalHeader()->setVisible(false);
    lstFilas->verticalHeader()->setDefaultSectionSize(34);
    lstFilas->horizontalHeader()->setStretchLastSection(true);
    lstFilas->setFont(QFont(QStringLiteral("Arial"), 11));
    // Stretch 1 gives the table the spare height when the dialog grows.
    principal->addWidget(lstFilas, 1);

    auto* fila = new QHBoxLayout;
    fila->addStretch();
    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setFont(QFont(QStringLiteral("Arial"), 12));
    cmdCerrar->setMinimumSize(150, 56);
    fila->addWidget(cmdCerrar);
    principal->addLayout(fila);

    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

frmMensaje::~frmMensaje() = default;

void frmMensaje::setRst(const ado::Recordset& rst)
{
    m_rst = rst;
    // clear() empties cells and headers but keeps the dimensions, so both counts are zeroed too; a
    // second call starts from a blank table.
    lstFilas->clear();
    lstFilas->setRowCount(0);
    lstFilas->setColumnCount(0);
    // Nothing is tested first, so State() is asked only of a real row set; either case leaves no
    // columns.
    if (rst.isNothing() || rst.State() != ado::adStateOpen)
        return;
    ado::Recordset filas = rst;
    const int columnas = filas.FieldCount();
    lstFilas->setColumnCount(columnas);
    QStringList titulos;
    for (int c = 0; c < columnas; ++c)
        titulos << filas.Fields(c).Name();
    lstFilas->setHorizontalHeaderLabels(titulos);
    // With no rows the titles still show.
    if (filas.RecordCount() <= 0)
        return;
    filas.MoveFirst();
    while (!filas.Eof()) {
        // The count before inserting is the new row's index: with two rows listed, r is 2 and the
        // third is appended.
        const int r = lstFilas->rowCount();
        lstFilas->insertRow(r);
        for (int c = 0; c < columnas; ++c)
            lstFilas->setItem(r, c, new QTableWidgetItem(filas.Fields(c).toString()));
        filas.MoveNext();
    }
    // Runs after filling because widths come from the cell texts.
    lstFilas->resizeColumnsToContents();
}
