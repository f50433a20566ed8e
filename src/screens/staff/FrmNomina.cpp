/*
 * Lists the named users in a grid and lets figures be typed straight into its cells. showEvent
 * calls CargarNomina once per opening, which adds the rows, sorts them by name and writes the
 * titles. Typing is split over two events: KeyPress checks and appends characters or moves on with
 * Enter, while KeyUp handles Delete and Backspace. The figures live only in the grid, so opening
 * the screen again after closing it starts from blank cells.
 */
#include "FrmNomina.h"

#include <QApplication>
#include <QCloseEvent>

#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/Dao_Pw.h"

FrmNomina* FrmNomina::instance()
{
    return ui::InstanciaGlobal<FrmNomina>();
}

FrmNomina::FrmNomina(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmNomina"));
    setWindowTitle(QStringLiteral("Liquidacion de Nomina"));
    resize(ui::SizeTw(12000, 7200));
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(ui::RectTw(120, 120, 11700, 6800));
    connect(MSFlexGrid1, &FlexGrid::KeyPress, this, &FrmNomina::MSFlexGrid1_KeyPress);
    connect(MSFlexGrid1, &FlexGrid::KeyUp, this, [this](int& KeyCode, int) { MSFlexGrid1_KeyUp(KeyCode); });
}

void FrmNomina::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    // Filled once when the screen opens: going to another window and back keeps what
    // was typed.
    CargarNomina();
}

void FrmNomina::closeEvent(QCloseEvent* evento)
{
    m_cargado = false;
    evento->accept();
}

void FrmNomina::CargarNomina()
{
    MSFlexGrid1->Clear();
    MSFlexGrid1->setFillStyle(flexFillSingle);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(8);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setColWidth(0, 2500);
    for (const TipoUsuario& u : Dao_Pw().getListaUsuarios(QString(), QString()))
        if (!u.Nombre.isEmpty()) MSFlexGrid1->AddItem(u.Nombre);
    // Without users there is no row 1 to select or sort. The sort works on the selected range, so
    // Row and Col are set first and then RowSel and ColSel stretch it to the last row within the
    // name column; setting Row and Col again afterwards leaves the first days cell current.
    if (MSFlexGrid1->Rows() > 1) {
        MSFlexGrid1->setRow(1);
        MSFlexGrid1->setCol(0);
        MSFlexGrid1->setRowSel(MSFlexGrid1->Rows() - 1);
        MSFlexGrid1->setColSel(0);
        MSFlexGrid1->setSort(flexSortGenericAscending);
        MSFlexGrid1->setRow(1);
        MSFlexGrid1->setCol(1);
    }
    const QStringList titulos{QStringLiteral(" Nombre"),     QStringLiteral(" Dias"),   QStringLiteral(" Honorarios"),
                              QStringLiteral(" Propinas"),   QStringLiteral(" Comisiones"), QStringLiteral(" Extras"),
                              QStringLiteral(" Multas"),     QStringLiteral(" Seguro")};
    for (int c = 0; c < 8; ++c) MSFlexGrid1->setTextMatrix(0, c, titulos[c]);
}

void FrmNomina::MSFlexGrid1_KeyPress(int& KeyAscii)
{
    // Keys are ignored on the title row, which is also the current row when the list is empty.
    const int fila = MSFlexGrid1->Row();
    if (fila <= 0 || fila >= MSFlexGrid1->Rows()) return;
    if (KeyAscii == 13) {
        // Enter moves on as Tab does: the next cell, then the next row.
        KeyAscii = 0;
        if (MSFlexGrid1->Col() + 1 < MSFlexGrid1->Cols()) {
            MSFlexGrid1->setCol(MSFlexGrid1->Col() + 1);
        } else if (fila + 1 < MSFlexGrid1->Rows()) {
            // Past the last column Enter goes to the name column of the next row; in the last cell
            // of the grid it stays put.
            MSFlexGrid1->setRow(fila + 1);
            MSFlexGrid1->setCol(0);
        }
        return;
    }
    if (KeyAscii != 8) {
        // Tests the text as it would become, not the key alone. The leading 0 lets a blank cell be
        // tested too: 5 in a blank cell gives "05" and is taken, while x after 12 gives "012x" and
        // is refused. A name in column 0 fails the same test, which keeps characters from being
        // added to it.
        const QString prueba = QStringLiteral("0") + MSFlexGrid1->Text() + QChar(KeyAscii);
        if (!vb::IsNumeric(prueba)) {
            QApplication::beep();
            KeyAscii = 0;
        }
    }
    // A refused key is 0 by now and Backspace is 8, so neither is appended.
    if (KeyAscii >= 32 && KeyAscii <= 127) MSFlexGrid1->setText(MSFlexGrid1->Text() + QChar(KeyAscii));
}

void FrmNomina::MSFlexGrid1_KeyUp(int& KeyCode)
{
    if (KeyCode == ui::vbKeyDelete) {
        MSFlexGrid1->setText(QString());
    } else if (KeyCode == ui::vbKeyBack) {
        // Backspace drops the last character here because KeyPress lets it through without
        // changing the cell.
        const QString t = MSFlexGrid1->Text();
        if (!t.isEmpty()) MSFlexGrid1->setText(t.left(t.size() - 1));
    }
}
