/*
 * Edits a list of supplies with quantity, unit and group in a grid, and keeps a second small list
 * that sets the order of the groups. The grid holds the data: loading adds rows to it, the entry
 * box writes into its current row, and Lineas reads it back, sorted by the order list and numbered
 * by group. The chosen supply sits in InsumoAdicional between the pick and the acceptance. The
 * group box and the order list are derived from the grid, so they are filled again after rows are
 * loaded or accepted. The enEditor flag changes object names, widths and the supplies offered, not
 * the flow.
 */
#include "PanelAcompanamientos.h"

#include "widgets/controls/RecursosControles.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/TextSearch.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_Inventar.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kTitulo = QStringLiteral("Datos de Registro");
// The titles stand in the order of the column enum below. ClickTabla picks its action by comparing
// these texts, so a changed title has to be changed there too.
const QStringList kTitulos = {QStringLiteral("Index"),  QStringLiteral("Nombre Insumo"), QStringLiteral("Cnt"),
                              QStringLiteral("Unidad"), QStringLiteral("Grupo"),         QStringLiteral("Editar"),
                              QStringLiteral("Eliminar"), QStringLiteral("Orden")};
// Positions of the cells in a grid row. CargarLineas builds its rows in this same order and Lineas
// reads them back by it, so a new column has to be added in all these places.
enum { cIndex, cNombre, cCnt, cUnidad, cGrupo, cEditar, cEliminar, cOrden };

void Imagen(FlexGrid* g, int fila, int col, const QPixmap& imagen)
{
    g->setIconoCelda(fila, col, QIcon(imagen));
}

}  // namespace

// Builds the grid, the hidden entry box and the order list, then connects them. The entry box
// stays hidden until a row is added or edited.
PanelAcompanamientos::PanelAcompanamientos(bool enEditor, QWidget* parent) : QWidget(parent), m_enEditor(enEditor)
{
    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    auto* izquierda = new QVBoxLayout;
    msgTabla = new FlexGrid(this);
    msgTabla->setObjectName(enEditor ? QStringLiteral("msgAdicionales") : QStringLiteral("msgTablaReceta"));
    msgTabla->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a line is touched to edit or remove it
    izquierda->addWidget(msgTabla, 1);

    cpxDatoAcompanamiento = new ControlPanelXP(this);
    cpxDatoAcompanamiento->setObjectName(QStringLiteral("cpxDatoAcompanamiento"));
    cpxDatoAcompanamiento->setCaption(QStringLiteral("Dato Acompanamiento"));
    auto* datos = new QGridLayout(cpxDatoAcompanamiento);
    datos->setContentsMargins(8, 30, 8, 8);
    datos->addWidget(new QLabel(QStringLiteral("Nombre"), cpxDatoAcompanamiento), 0, 0);
    txtNombreInsumo = new TextSearch(cpxDatoAcompanamiento);
    txtNombreInsumo->setObjectName(enEditor ? QStringLiteral("txtAdicional") : QStringLiteral("txtNombreInsumo"));
    datos->addWidget(txtNombreInsumo, 0, 1, 1, 3);
    datos->addWidget(new QLabel(QStringLiteral("Cantidad"), cpxDatoAcompanamiento), 1, 0);
    txtCantidad = new TextValidador(cpxDatoAcompanamiento);
    txtCantidad->setObjectName(enEditor ? QStringLiteral("txtCantidadAdicional") : QStringLiteral("txtCantidad"));
    txtCantidad->setTipo(3);
    txtCantidad->setCaption(QStringLiteral("Cantidad"));
    datos->addWidget(txtCantidad, 1, 1);
    ui::CajasTactiles({txtNombreInsumo, txtCantidad});
    LabelMedida = new QLabel(QStringLiteral("Medida"), cpxDatoAcompanamiento);
    LabelMedida->setObjectName(QStringLiteral("LabelMedida"));
    datos->addWidget(LabelMedida, 1, 2);
    datos->addWidget(new QLabel(QStringLiteral("Nombre Grupo"), cpxDatoAcompanamiento), 2, 0);
    cmbGrupo = new QComboBox(cpxDatoAcompanamiento);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    cmbGrupo->setEditable(true);
    datos->addWidget(cmbGrupo, 2, 1, 1, 2);
    CommandButtonAceptar = new BtnGeneral(1, QString(), cpxDatoAcompanamiento);
    CommandButtonAceptar->setObjectName(enEditor ? QStringLiteral("cmdGuardarAdicional")
                                                 : QStringLiteral("CommandButtonAceptar"));
    btnCerrar = new BtnGeneral(3, QString(), cpxDatoAcompanamiento);
    btnCerrar->setObjectName(enEditor ? QStringLiteral("cmdCerrarAdicional") : QStringLiteral("btnCerrar"));
    datos->addWidget(CommandButtonAceptar, 3, 1);
    datos->addWidget(btnCerrar, 3, 2);
    izquierda->addWidget(cpxDatoAcompanamiento);
    cpxDatoAcompanamiento->hide();
    principal->addLayout(izquierda, 1);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel(QStringLiteral("Orden Acompañamientos"), this));
    msgListaOrden = new FlexGrid(this);
    msgListaOrden->setObjectName(QStringLiteral("msgListaOrden"));
    msgListaOrden->setFixedWidth(ui::Px(2100));
    derecha->addWidget(msgListaOrden, 1);
    principal->addLayout(derecha);

    // The editor's search lists base supplies only, raw materials marked.
    DAO_Inventar inventario;
    txtNombreInsumo->CargarConsulta(inventario.getNombresInsumosSql(enEditor ? 0 : 5, enEditor));
    txtNombreInsumo->setColumnaFiltro(1);
    txtNombreInsumo->setNumeroResultados(5);
    if (enEditor) {
        // Zero width hides columns 2 to 5, but column 4 stays in the data because the highlight
        // set below refers to it.
        for (qint16 c = 2; c <= 5; ++c)
            txtNombreInsumo->setColWidth(c, 0);
        txtNombreInsumo->setResaltarIgualQue(4, QStringLiteral("Materia Prima"), ui::RGB(255, 128, 128));
    } else {
        // Outside the editor the search shows columns 0, 1 and 4; the zero widths hide the rest.
        const qint32 anchos[] = {1000, 2700, 0, 0, 800, 0};
        for (qint16 c = 0; c < 6; ++c)
            txtNombreInsumo->setColWidth(c, anchos[c]);
    }

    connect(txtNombreInsumo, &TextSearch::SelectOption, this, &PanelAcompanamientos::ElegirInsumo);
    connect(CommandButtonAceptar, &BtnGeneral::Click, this, &PanelAcompanamientos::Aceptar);
    connect(btnCerrar, &BtnGeneral::Click, this, &PanelAcompanamientos::CerrarDato);
    connect(msgTabla, &FlexGrid::Click, this, &PanelAcompanamientos::ClickTabla);
    connect(msgListaOrden, &FlexGrid::Click, this, &PanelAcompanamientos::ClickOrden);
    // Comes last because it clears controls and shapes both grids, all of which have to exist by
    // now.
    LimpiarPantalla();
}

int PanelAcompanamientos::Columna(const QString& titulo) const
{
    QString t = titulo;
    return modTabla::BuscarColumnaTabla(t, msgTabla);
}

// The heading counts as a grid row, so a grid with Rows() of 1 holds no supplies.
int PanelAcompanamientos::Filas() const
{
    return msgTabla->Rows() - 1;
}

// Leaves the grid with its heading row only. The widths are set after FormatoTabla, so that the
// ones given here are the last to be applied; the order column gets width 0 and stays out of
// sight.
void PanelAcompanamientos::PrepararGrilla()
{
    modTabla::LimpiarTabla(msgTabla);
    msgTabla->setCols(8);
    msgTabla->setRows(1);
    msgTabla->setFixedRows(1);
    for (int c = 0; c < kTitulos.size(); ++c)
        msgTabla->setTextMatrix(0, c, kTitulos[c]);
    modTabla::FormatoTabla(msgTabla, 8);
    if (m_enEditor) {
        const int anchos[] = {1, 2000, 550, 1000, 1000, 700, 700, 0};
        for (int c = 0; c < 8; ++c)
            msgTabla->setColWidth(c, anchos[c]);
    } else {
        const int anchos[] = {1, 0, 600, 1200, 1700, 800, 800, 0};
        for (int c = 0; c < 8; ++c)
            msgTabla->setColWidth(c, anchos[c]);
        // The name column takes what the fixed columns and a margin of 350 leave, in twips. A grid
        // 9000 wide gives 9000 - 5450 = 3550; one 6000 wide would give 550 and is raised to 1000.
        // The width is the one the grid has at this call.
        msgTabla->setColWidth(1, std::max(1000, ui::Tw(msgTabla->width()) - 600 - 1200 - 1700 - 800 - 800 - 350));
    }
}

void PanelAcompanamientos::LimpiarPantalla()
{
    txtNombreInsumo->setText(QString());
    txtCantidad->setText(QString());
    cmbGrupo->clear();
    PrepararGrilla();
    msgListaOrden->Clear();
    // The order list has no heading: its row 0 is already the first group, unlike the supplies
    // grid, whose data starts at row 1.
    msgListaOrden->setFixedRows(0);
    msgListaOrden->setFixedCols(0);
    msgListaOrden->setCols(2);
    msgListaOrden->setRows(0);
    msgListaOrden->setColWidth(0, 1500);
    msgListaOrden->setColWidth(1, 300);
    msgListaOrden->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a group is touched to move it
}

void PanelAcompanamientos::PonerImagenes(int fila)
{
    Imagen(msgTabla, fila, cEditar, ImagenEditar());
    Imagen(msgTabla, fila, cEliminar, ImagenEliminar());
}

// Appends the lines below the rows already there, so a caller that wants only these calls
// LimpiarPantalla first.
void PanelAcompanamientos::CargarLineas(const QList<TipoLineaReceta>& lineas)
{
    for (const TipoLineaReceta& l : lineas) {
        // A line without a supply name is not shown, and so Lineas will not return it either.
        if (l.insumo.isEmpty())
            continue;
        // The cells are joined with tabs, one for each column. The two empty ones are for the edit
        // and delete pictures set below. The last takes what follows the eight letters of
        // "VARIABLE": "VARIABLE 2" gives " 2", and a shorter text gives an empty cell.
        msgTabla->AddItem(QStringList{QString::number(l.IdInsumo), l.insumo, vb::CStr(l.cantidad), l.medida,
                                      l.NombreGrupo, QString(), QString(), l.tipo.mid(8)}
                              .join(u'\t'));
        const int r = msgTabla->Rows() - 1;
        msgTabla->setRow(r);
        PonerImagenes(r);
    }
    modTabla::FormatoTabla(msgTabla, 8);
    // With rows present the editor shows the supply code, whose column PrepararGrilla had made 1
    // wide.
    if (m_enEditor && Filas() > 0) {
        msgTabla->setColWidth(0, 1000);
        msgTabla->setColWidth(1, 2000);
    }
    cpxDatoAcompanamiento->hide();
    // Both read the group column, so they run once all the rows are in.
    LlenarComboGrupo();
    CargarListaOrden();
}

// Adds a blank row at the end, makes it current and opens the entry box. The row is filled only by
// Aceptar; CerrarDato takes it away again if it still has no supply code.
void PanelAcompanamientos::AgregarNuevo()
{
    txtNombreInsumo->setText(QString());
    txtCantidad->setText(QString());
    cpxDatoAcompanamiento->AjustarAlContenido();  // its boxes a finger high
    cpxDatoAcompanamiento->show();
    msgTabla->AddItem(QString());
    const int r = msgTabla->Rows() - 1;
    msgTabla->setRow(r);
    msgTabla->setRowSel(r);
    PonerImagenes(r);
    if (!m_enEditor)
        modTabla::FormatoTabla(msgTabla, 8);
    // Aceptar writes into whatever row is current, so the new row is made current again after the
    // formatting.
    msgTabla->setRow(r);
    txtNombreInsumo->TextBuscar->setFocus();
}

// Reads the full supply by the code in the first column of the search row and keeps it for
// Aceptar, which takes the code from there and the name and unit from the controls.
void PanelAcompanamientos::ElegirInsumo(const QStringList& fila)
{
    if (fila.isEmpty())
        return;
    InsumoAdicional = DAO_Inventar().getInsumo(fila.value(0), false);
    // The three blanks added in the editor do not reach the saved line, since Lineas trims the
    // name.
    txtNombreInsumo->setText(m_enEditor ? InsumoAdicional.Nombre + QStringLiteral("   ") : InsumoAdicional.Nombre);
    // A supply stored without a unit is shown, and later saved, as "Unidad".
    LabelMedida->setText(InsumoAdicional.medida.isEmpty() ? QStringLiteral("Unidad") : InsumoAdicional.medida);
    if (m_enEditor)
        txtCantidad->setFocus();
}

// Checks supply, quantity and group in turn; the first one missing is told, gets the focus and
// leaves the entry box open with the grid untouched. Only then are the values written to the
// current row, which is the blank one from AgregarNuevo or the one chosen for editing in
// ClickTabla.
void PanelAcompanamientos::Aceptar()
{
    if (InsumoAdicional.Codigo.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe seleccionar un insumo"), ui::vbInformation, kTitulo);
        txtNombreInsumo->TextBuscar->setFocus();
        return;
    }
    if (!vb::IsNumeric(txtCantidad->Text())) {
        ui::MsgBox(QStringLiteral("Debe seleccionar una cantidad valida"), ui::vbInformation, kTitulo);
        txtCantidad->setFocus();
        return;
    }
    if (cmbGrupo->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe seleccionar un grupo"), ui::vbInformation, kTitulo);
        cmbGrupo->setFocus();
        return;
    }
    const int r = msgTabla->Row();
    // Row 0 is the heading and must not be overwritten.
    if (r < 1)
        return;
    msgTabla->setTextMatrix(r, cIndex, InsumoAdicional.Codigo);
    msgTabla->setTextMatrix(r, cNombre, txtNombreInsumo->Text());
    msgTabla->setTextMatrix(r, cCnt, txtCantidad->Text());
    msgTabla->setTextMatrix(r, cUnidad, LabelMedida->text());
    // Groups are compared with case elsewhere in this panel, so upper case makes "Salsas" and
    // "SALSAS" typed here one group.
    msgTabla->setTextMatrix(r, cGrupo, cmbGrupo->currentText().toUpper());
    cpxDatoAcompanamiento->hide();
    LlenarComboGrupo();
    CargarListaOrden();
}

// Leaves the entry box without accepting. An existing row under edit keeps its values, because the
// grid is written only on acceptance; a last row still without a code is the blank one from
// AgregarNuevo and is removed.
void PanelAcompanamientos::CerrarDato()
{
    cpxDatoAcompanamiento->hide();
    const int ultima = msgTabla->Rows() - 1;
    if (ultima >= 1 && msgTabla->TextMatrix(ultima, cIndex).isEmpty()) {
        // EliminarFilaTabla is given only the grid, so the row to remove is made the current one
        // first.
        msgTabla->setRow(ultima);
        modTabla::EliminarFilaTabla(msgTabla);
    }
}

void PanelAcompanamientos::ClickTabla()
{
    const int r = msgTabla->Row();
    if (r < 1)
        return;
    // Without a column under the mouse, the current column tells which cell was meant.
    const int c = msgTabla->MouseCol() >= 0 ? msgTabla->MouseCol() : msgTabla->Col();
    const QString titulo = modTabla::TituloColumnaTabla(c, msgTabla);
    if (titulo == QLatin1String("Editar")) {
        // The row's own supply, unit and group become the chosen ones, so that accepting
        // without a new pick keeps the row as it was.
        const QString codigo = msgTabla->TextMatrix(r, cIndex);
        if (!codigo.isEmpty())
            InsumoAdicional = DAO_Inventar().getInsumo(codigo, false);
        txtNombreInsumo->setText(msgTabla->TextMatrix(r, cNombre));
        txtCantidad->setText(msgTabla->TextMatrix(r, cCnt));
        LabelMedida->setText(msgTabla->TextMatrix(r, cUnidad));
        cmbGrupo->setCurrentText(msgTabla->TextMatrix(r, cGrupo));
        cpxDatoAcompanamiento->AjustarAlContenido();
        cpxDatoAcompanamiento->show();
        txtNombreInsumo->TextBuscar->setFocus();
    } else if (titulo == QLatin1String("Eliminar")) {
        // The row goes only after the question is confirmed; any other answer leaves the grid as
        // it is.
        if (ui::MsgBox(QStringLiteral("Esta seguro que desea eliminar este elemento"), ui::vbOKCancel, kTitulo) ==
            ui::vbOK)
            modTabla::EliminarFilaTabla(msgTabla);
    }
}

// Offers each group of the grid once, in the order of first appearance. Rows SALSAS, BEBIDAS,
// SALSAS give the items SALSAS and BEBIDAS, with SALSAS shown. An empty grid leaves the box empty.
void PanelAcompanamientos::LlenarComboGrupo()
{
    cmbGrupo->clear();
    if (Filas() < 1)
        return;
    cmbGrupo->addItem(msgTabla->TextMatrix(1, cGrupo));
    bool otro = false;
    for (int r = 2; r < msgTabla->Rows(); ++r) {
        const QString g = msgTabla->TextMatrix(r, cGrupo);
        // MatchFixedString alone ignores case; the second flag keeps groups that differ only in
        // case apart.
        if (cmbGrupo->findText(g, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
            cmbGrupo->addItem(g);
        // Set for any second row, even one of the same group, so it tells of more than one row and
        // not of more than one group.
        otro = true;
    }
    // With a single row the box stays empty, ready for a new group's name.
    cmbGrupo->setCurrentText(otro ? cmbGrupo->itemText(0) : QString());
}

// Builds the order list anew from the grid's rows, not from its own earlier order. A group is
// added where it differs from the row above, so only neighbouring repeats are joined: A, A, B, A
// gives A, B, A. Rows at the top with an empty group add nothing, because recordado starts empty.
void PanelAcompanamientos::CargarListaOrden()
{
    msgListaOrden->Clear();
    msgListaOrden->setCols(2);
    msgListaOrden->setRows(0);
    msgListaOrden->setColWidth(0, 1500);
    msgListaOrden->setColWidth(1, 300);
    msgListaOrden->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a group is touched to move it
    QString recordado;
    for (int r = 1; r < msgTabla->Rows(); ++r) {
        const QString g = msgTabla->TextMatrix(r, cGrupo);
        if (g != recordado) {
            msgListaOrden->AddItem(g + QStringLiteral("\t+"));
            recordado = g;
        }
    }
}

// A press on the "+" of a row moves its group one place up by swapping names with the row above:
// A, B, C pressed at C becomes A, C, B. The first row has nothing above it and is ignored. The
// supplies grid does not change; Lineas applies the order when it reads the rows.
void PanelAcompanamientos::ClickOrden()
{
    const int r = msgListaOrden->Row();
    const int c = msgListaOrden->MouseCol() >= 0 ? msgListaOrden->MouseCol() : msgListaOrden->Col();
    if (r < 1 || c != 1)
        return;
    const QString arriba = msgListaOrden->TextMatrix(r - 1, 0);
    msgListaOrden->setTextMatrix(r - 1, 0, msgListaOrden->TextMatrix(r, 0));
    msgListaOrden->setTextMatrix(r, 0, arriba);
}

// Returns the accepted rows as recipe lines, grouped in the order of the list and numbered by
// group, without changing either grid. IdProducto and producto are not set here; the caller fills
// them in.
QList<TipoLineaReceta> PanelAcompanamientos::Lineas()
{
    struct Fila {
        QStringList celdas;
        int orden = 0;
    };
    QList<Fila> filas;
    for (int r = 1; r < msgTabla->Rows(); ++r) {
        Fila f;
        for (int c = 0; c < 8; ++c)
            f.celdas << msgTabla->TextMatrix(r, c);
        // Rows never accepted (no supply) are no line.
        if (f.celdas[cIndex].trimmed().isEmpty() || f.celdas[cNombre].trimmed().isEmpty())
            continue;
        // The last list row naming the group decides its place.
        f.orden = msgListaOrden->Rows() + 1;
        // A group that is not in the list keeps Rows() + 1 and so comes after all listed ones.
        // With the list A, B, A, group A ends with 3 and B with 2, so the rows of B come first.
        for (int i = 0; i < msgListaOrden->Rows(); ++i)
            if (msgListaOrden->TextMatrix(i, 0) == f.celdas[cGrupo])
                f.orden = i + 1;
        filas << f;
    }
    // The numbering below counts changes of group, so the rows of a listed group have to be
    // brought together first. The stable sort keeps the grid's order among rows of equal place.
    std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) { return a.orden < b.orden; });

    QList<TipoLineaReceta> lineas;
    int numero = 1;
    // Starting from the first row's own group keeps that row from counting as a change, so
    // numbering begins at 1.
    QString recordado = filas.isEmpty() ? QString() : filas.first().celdas[cGrupo];
    for (Fila& f : filas) {
        // Rows of SALSAS, SALSAS, BEBIDAS become "VARIABLE 1", "VARIABLE 1" and "VARIABLE 2". A
        // group still listed but without rows uses up no number.
        if (f.celdas[cGrupo] != recordado) {
            ++numero;
            recordado = f.celdas[cGrupo];
        }
        TipoLineaReceta l;
        l.IdInsumo = f.celdas[cIndex].trimmed().toInt();
        l.insumo = f.celdas[cNombre].trimmed();
        // A quantity that is not a number is returned as 0 instead of reaching the conversion.
        l.cantidad = vb::IsNumeric(f.celdas[cCnt]) ? vb::CDbl(f.celdas[cCnt]) : 0;
        l.medida = f.celdas[cUnidad];
        l.NombreGrupo = f.celdas[cGrupo].trimmed();
        l.tipo = QStringLiteral("VARIABLE %1").arg(numero);
        lineas << l;
    }
    return lineas;
}
