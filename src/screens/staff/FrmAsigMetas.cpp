/*
 * Shows daily goals in a grid, lets them be typed through a text box laid over the cell, and
 * stores the typed ones when the window closes. CargarMetas fills the grid once per opening;
 * msgMetas_Click opens the box and txtMeta_KeyPress copies its number back to the cell and records
 * the row in m_editadas. ButtonGrabar merely closes the window, so closeEvent is the single path
 * to GuardarMetas. The grid text itself is the data that gets saved, which ties the formats used
 * for loading to those used for parsing.
 */
#include "FrmAsigMetas.h"

#include <QApplication>
#include <QCloseEvent>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/DAO_Program.h"

namespace {
// Both the text shown for a day without a goal and the mark GuardarMetas compares with to skip it,
// so the two uses must share this constant.
const QString kSinAsignar = QStringLiteral("Sin Asignar");
}

FrmAsigMetas* FrmAsigMetas::instance()
{
    return ui::InstanciaGlobal<FrmAsigMetas>();
}

FrmAsigMetas::FrmAsigMetas(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmAsigMetas"));
    setWindowTitle(QStringLiteral("Asigancion Metas"));
    resize(ui::SizeTw(5400, 9000));
    msgMetas = new FlexGrid(this);
    msgMetas->setObjectName(QStringLiteral("msgMetas"));
    msgMetas->setGeometry(ui::RectTw(120, 120, 5100, 7400));
    txtMeta = new TextValidador(this);
    txtMeta->setObjectName(QStringLiteral("txtMeta"));
    txtMeta->setCaption(QStringLiteral("Valor Meta"));
    txtMeta->hide();
    ButtonGrabar = new BtnGeneral(1, QStringLiteral("Grabar"), this);
    ButtonGrabar->setObjectName(QStringLiteral("ButtonGrabar"));
    ButtonGrabar->move(ui::PointTw(3600, 7700));

    connect(msgMetas, &FlexGrid::Click, this, &FrmAsigMetas::msgMetas_Click);
    // Delete empties the current cell without adding its row to m_editadas; GuardarMetas also
    // skips empty goals, so the stored goal stays as it was.
    connect(msgMetas, &FlexGrid::KeyUp, this, [this](int& KeyCode, int) {
        if (KeyCode == ui::vbKeyDelete) msgMetas->setText(QString());
    });
    connect(txtMeta, &TextValidador::KeyPress, this, &FrmAsigMetas::txtMeta_KeyPress);
    connect(ButtonGrabar, &BtnGeneral::Click, this, &QWidget::close);
}

// Used both on loading and after typing, so a goal looks the same either way. With decimals on,
// 1500 gets two decimals; with them off it gets none.
QString FrmAsigMetas::FormatoMeta(double meta)
{
    return vb::FormatNumber(meta, gFacturacionDecimales ? 2 : 0);
}

void FrmAsigMetas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Showing the window again before it is closed keeps the grid, and with it the goals typed but
    // not yet stored.
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    txtMeta->setTipo(gFacturacionDecimales ? 3 : 1);
    txtMeta->hide();
    CargarMetas();
}

void FrmAsigMetas::closeEvent(QCloseEvent* evento)
{
    // When storing fails the close is refused: the grid and m_editadas stay intact, so closing
    // again retries the same goals.
    if (!GuardarMetas()) {
        evento->ignore();
        return;
    }
    m_cargado = false;
    evento->accept();
}

void FrmAsigMetas::CargarMetas()
{
    // The set holds row numbers of the grid about to be rebuilt, so old entries would point at the
    // wrong days.
    m_editadas.clear();
    const QDate primero = gFechaTrabajo.addDays(-5);
    msgMetas->Clear();
    msgMetas->setFillStyle(flexFillSingle);
    msgMetas->setRows(1);
    msgMetas->setCols(3);
    msgMetas->setFixedRows(1);
    msgMetas->setFixedCols(0);
    msgMetas->setTextMatrix(0, 0, QStringLiteral("Fecha"));
    msgMetas->setTextMatrix(0, 1, QStringLiteral("Meta"));
    msgMetas->setColWidth(0, 1000);
    msgMetas->setColWidth(1, 1500);
    DAO_Program metas;
    // Day i lands in row i + 1. With a business date of 10 March the rows run from 5 March (row 1)
    // to 23 March (row 19), and the business date itself is row 6.
    for (int i = 0; i < 19; ++i) {
        const QDate dia = primero.addDays(i);
        const QVariant meta = metas.getMeta(dia);
        const QString valor = !meta.isNull() && vb::IsNumeric(meta) ? FormatoMeta(vb::CDbl(meta)) : kSinAsignar;
        // GuardarMetas reads the date back from this text as day, month and four-digit year, so a
        // change of format here has to be made there too.
        msgMetas->AddItem(vb::Format(dia, QStringLiteral("dd/mm/yyyy")) + QLatin1Char('\t') + valor
                          + QLatin1Char('\t') + DAO_Program::NombreDiaSemana(dia));
    }
    modTabla::FormatoTabla(msgMetas, 8);
}

void FrmAsigMetas::msgMetas_Click()
{
    const int fila = msgMetas->Row();
    if (fila < 1 || fila >= msgMetas->Rows()) return;
    // Whichever column was clicked, the goal column is the one edited. The current row must stay
    // on the clicked day, because txtMeta_KeyPress writes to Row().
    msgMetas->setCol(1);
    modTabla::UbicarControlEnCelda(msgMetas, txtMeta, fila, 1);
    txtMeta->setText(msgMetas->TextMatrix(fila, 1));
    // Selects the old text so that typing replaces it, which matters most when it is the "Sin
    // Asignar" mark.
    txtMeta->TextPrincipal->selectAll();
}

void FrmAsigMetas::txtMeta_KeyPress(qint16& KeyAscii)
{
    if (KeyAscii != 13) return;
    const QString texto = txtMeta->Text();
    // A text that is not a number leaves the box open and the cell untouched, so it can be
    // corrected in place.
    if (!vb::IsNumeric(texto)) {
        ui::MsgBox(QStringLiteral("La meta debe ser un número"), ui::vbExclamation, gNombreEstablecimiento);
        return;
    }
    msgMetas->setTextMatrix(msgMetas->Row(), 1, FormatoMeta(vb::CDbl(texto)));
    m_editadas.insert(msgMetas->Row());
    txtMeta->hide();
}

// Returns false only when setMetas throws a vb::Error; having nothing to store counts as success
// and does not call setMetas.
bool FrmAsigMetas::GuardarMetas()
{
    QList<QPair<QDate, double>> lista;
    // Only the goals typed here are written: a shown goal is rounded to the format (1000,5
    // shows as 1.001 without decimals), and writing it back would change a goal nobody
    // touched.
    for (int r = 1; r < msgMetas->Rows(); ++r) {
        if (!m_editadas.contains(r)) continue;
        const QString dia = msgMetas->TextMatrix(r, 0);
        const QString meta = msgMetas->TextMatrix(r, 1);
        if (meta.isEmpty() || meta == kSinAsignar || !vb::IsNumeric(meta)) continue;
        const QDate fecha = QDate::fromString(dia, QStringLiteral("dd/MM/yyyy"));
        if (!fecha.isValid()) continue;  // a day whose date was emptied cannot be stored
        // Parsed once from the regional text and stored as the number it reads.
        lista.append({fecha, vb::CDbl(meta)});
    }
    if (lista.isEmpty()) return true;
    try {
        DAO_Program().setMetas(lista);
        return true;
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("No se pudieron guardar las metas: ") + e.Description(), ui::vbCritical,
                   gNombreEstablecimiento);
        return false;
    }
}
