/*
 * Runs a stock count in one grid and the assignment of supplies to count groups in a second grid
 * laid over it. VerRegistro loads a group through CargarGrupo, the floating editor writes counts
 * into the cells through TeclaEditor, and Grabar reads the cells back and records them, so the
 * grid itself holds the unsaved work. Counts are dated one day before the business date, and
 * loading and typing both follow that rule. In the assignment view AbrirAsignacion stores each
 * group's number as column data, and Asignar needs it to save a click.
 */
#include "FrmIInv.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_Inventar.h"
#include "data/inventory/DAO_MovInv.h"
#include "SaldosInventario.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/session/Sesion.h"

namespace {

// Row colours: kContado marks a row counted for the day or just typed, kViejo one whose last count
// is old, and kBlanco returns a row to plain when Repintar finds neither.
constexpr quint32 kContado = ui::RGB(255, 128, 128);
constexpr quint32 kViejo = ui::RGB(255, 255, 0);
constexpr quint32 kBlanco = ui::RGB(255, 255, 255);

// Columns of the count grid.
enum { cUltimo = 0, cProducto, cMedida, cUltimoRegistro, cRegistro, cFecha, cCodigo, cPadre, cVacia };

QDate FechaTrabajoGrilla()
{
    return Utilidades::FechaValor(gFechaTrabajoTexto);
}

QString FechaCorta(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

FrmIInv* FrmIInv::instance()
{
    return ui::InstanciaGlobal<FrmIInv>();
}

FrmIInv::FrmIInv(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmIInv"));
    setWindowTitle(QStringLiteral("Inventario"));
    resize(ui::SizeTw(13500, 9600));

    LabelCategoria = new QLabel(QStringLiteral("Categoria"), this);
    LabelCategoria->setGeometry(ui::RectTw(240, 260, 1200, 300));
    cmbCategorias = new QComboBox(this);
    cmbCategorias->setObjectName(QStringLiteral("cmbCategorias"));
    // The box must be editable before its lineEdit() is used further down, since a combo box that
    // is not editable has none. NoInsert keeps typed text from becoming a new entry.
    cmbCategorias->setEditable(true);
    cmbCategorias->setInsertPolicy(QComboBox::NoInsert);
    cmbCategorias->setGeometry(ui::RectTw(1500, 110, 3600, 600));
    ui::ListaTactil(cmbCategorias);
    ButtonFiltro = new BtnGeneral(4, QStringLiteral("Ver Registro"), this);
    ButtonFiltro->setObjectName(QStringLiteral("ButtonFiltro"));
    ButtonFiltro->move(ui::PointTw(5300, 0));
    ButtonConfiguracion = new BtnGeneral(4, QStringLiteral("Lista inventario"), this);
    ButtonConfiguracion->setObjectName(QStringLiteral("ButtonConfiguracion"));
    ButtonConfiguracion->move(ui::PointTw(7000, 0));
    lblConfiguracion = new QLabel(QStringLiteral("Configurando Inventarios"), this);
    lblConfiguracion->setGeometry(ui::RectTw(8800, 260, 4400, 300));
    lblConfiguracion->hide();

    mshTablaRegistro = new FlexGrid(this);
    mshTablaRegistro->setObjectName(QStringLiteral("mshTablaRegistro"));
    mshTablaRegistro->setGeometry(ui::RectTw(240, 960, 13000, 6900));
    mshTablaAsignacionLista = new FlexGrid(this);
    mshTablaAsignacionLista->setObjectName(QStringLiteral("mshTablaAsignacionLista"));
    // Same place and size as the count grid: the two views share the area, and showing or hiding
    // this grid switches between them.
    mshTablaAsignacionLista->setGeometry(mshTablaRegistro->geometry());
    mshTablaAsignacionLista->hide();
    txtPivote = new ui::CajaTexto(this);
    txtPivote->setObjectName(QStringLiteral("txtPivote"));
    txtPivote->hide();
    // On the keypad: its "Enter" writes the count into the cell, as Enter does.
    TecladoEnPantalla::AdjuntarNumerico(txtPivote);
    pgrProcesoGuardado = new QProgressBar(this);
    pgrProcesoGuardado->setObjectName(QStringLiteral("pgrProcesoGuardado"));
    pgrProcesoGuardado->setGeometry(ui::RectTw(240, 7950, 13000, 300));
    pgrProcesoGuardado->hide();

    ButtonGrabar = new BtnGeneral(1, QString(), this);
    ButtonGrabar->setObjectName(QStringLiteral("ButtonGrabar"));
    ButtonGrabar->move(ui::PointTw(8200, 8400));
    ButtonImprimir = new BtnGeneral(5, QString(), this);
    ButtonImprimir->setObjectName(QStringLiteral("ButtonImprimir"));
    ButtonImprimir->move(ui::PointTw(9900, 8400));
    ButtonCerrar = new BtnGeneral(3, QString(), this);
    ButtonCerrar->setObjectName(QStringLiteral("ButtonCerrar"));
    ButtonCerrar->move(ui::PointTw(11600, 8400));

    connect(ButtonFiltro, &BtnGeneral::Click, this, &FrmIInv::VerRegistro);
    connect(cmbCategorias->lineEdit(), &QLineEdit::returnPressed, this, &FrmIInv::VerRegistro);
    TecladoEnPantalla::EnterAlElegir(cmbCategorias);  // a category picked by touch is shown at once
    connect(ButtonGrabar, &BtnGeneral::Click, this, &FrmIInv::Grabar);
    connect(ButtonImprimir, &BtnGeneral::Click, this, &FrmIInv::ImprimirRegistro);
    connect(ButtonCerrar, &BtnGeneral::Click, this, &QWidget::close);
    connect(ButtonConfiguracion, &BtnGeneral::Click, this, &FrmIInv::AbrirAsignacion);
    // A touch on a row puts the editor over its count (a touch on the count cell itself
    // thus opens the keypad at once, as a touch on the editor does).
    connect(mshTablaRegistro, &FlexGrid::Click, this, &FrmIInv::UbicarEditor);
    // Scrolling by the user hides the editor (the grid's own moves to a row do not).
    connect(mshTablaRegistro->verticalScrollBar(), &QAbstractSlider::actionTriggered, txtPivote, &QWidget::hide);
    connect(mshTablaRegistro->horizontalScrollBar(), &QAbstractSlider::actionTriggered, txtPivote, &QWidget::hide);
    // A press by the user below or beside the rows puts the editor away; presses that do not come
    // from the user are ignored.
    connect(mshTablaRegistro, &FlexGrid::MouseDown, this, [this](int, int, float, float) {
        if (mshTablaRegistro->EnAccionDelUsuario() && mshTablaRegistro->MouseRow() < 0)
            txtPivote->hide();
    });
    connect(mshTablaRegistro, &FlexGrid::MouseUp, this, [this](int, int, float, float) { SoltarRaton(); });
    connect(mshTablaAsignacionLista, &FlexGrid::Click, this, &FrmIInv::ClickAsignacion);
    // KeyDown takes the keys that store a count or change the row, while KeyPress filters the
    // characters that may be typed.
    txtPivote->KeyDown = [this](int& k, int s) { TeclaEditor(k, s); };
    txtPivote->KeyPress = [](int& k) { Utilidades::ValidarTeclaNumero(k, false); };
}

void FrmIInv::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Abrir();
}

// Each showing starts with no group loaded.
void FrmIInv::Abrir()
{
    setWindowIcon(QApplication::windowIcon());
    // Saving is offered once VerRegistro has loaded a group, so the button starts hidden.
    ButtonGrabar->hide();
    txtPivote->hide();
    mshTablaAsignacionLista->hide();
    lblConfiguracion->hide();
    ButtonConfiguracion->show();
    ButtonImprimir->show();
    // With 1 the next click on a title sorts descending, as SoltarRaton reads it.
    m_orden = 1;
    modTabla::LimpiarTabla(mshTablaRegistro);
    cmbCategorias->clear();
    for (const GrupoConteo& g : GruposConteo())
        cmbCategorias->addItem(g.nombre, int(g.numero));
    // With no index and a prompt as text, NumeroGrupo returns 0 until a real group is chosen.
    cmbCategorias->setCurrentIndex(-1);
    cmbCategorias->setEditText(QStringLiteral("Seleccione uno"));
    Ocupado(false);
}

qint16 FrmIInv::NumeroGrupo() const
{
    const int i = cmbCategorias->currentIndex();
    // The index can still point to the last chosen group after the user types something else, so
    // the text must match the entry too. Text that only resembles a group counts as no choice.
    if (i < 0 || cmbCategorias->itemText(i) != cmbCategorias->currentText())
        return 0;
    return qint16(cmbCategorias->itemData(i).toInt());
}

// Grabar lets events through while it runs; without this lock a click could start a second save,
// load another group or close the window in the middle of it.
void FrmIInv::Ocupado(bool si)
{
    for (BtnGeneral* b : {ButtonFiltro, ButtonGrabar, ButtonImprimir, ButtonCerrar, ButtonConfiguracion})
        b->setEnabled(!si);
    cmbCategorias->setEnabled(!si);
}

void FrmIInv::VerRegistro()
{
    const qint16 grupo = NumeroGrupo();
    // Stops before the grid is touched, so a group already loaded stays on screen with its typed
    // counts.
    if (grupo == 0) {
        ui::MsgBox(QStringLiteral("Seleccione una categoria de invantario"), ui::vbCritical,
                   QStringLiteral("Error de datos"));
        cmbCategorias->setFocus();
        return;
    }
    mshTablaAsignacionLista->hide();
    lblConfiguracion->hide();
    CargarGrupo(grupo);
    ButtonGrabar->show();
    txtPivote->hide();
}

// Rebuilds the grid for one group. The rows and their colours are gathered in two parallel lists
// first, because a row can be coloured only once it is in the grid. Counts typed but not saved are
// lost here.
void FrmIInv::CargarGrupo(qint16 grupo)
{
    FlexGrid* g = mshTablaRegistro;
    modTabla::LimpiarTabla(g);
    pgrProcesoGuardado->show();
    // Hidden while it is filled and shown again at the end, also when the group has no supplies.
    g->hide();
    g->setCols(9);
    g->setRows(1);
    g->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a row is touched to count it
    // The titles also serve as keys: Columna finds columns by these texts, line breaks included. A
    // title changed here must change in UbicarEditor, Repintar and TeclaEditor too, and the order
    // must match the column enum that Grabar uses.
    const QStringList titulos{QStringLiteral("Ultimo Inventario"),
                              QStringLiteral("Producto"),
                              QStringLiteral("Medida"),
                              QStringLiteral("Ultimo\r\nRegistro"),
                              QStringLiteral("Registro\r\nInventario"),
                              QStringLiteral("Fecha"),
                              QStringLiteral("Codigo"),
                              QStringLiteral("Padre"),
                              QString()};
    for (int c = 0; c < 9; ++c)
        g->setTextMatrix(0, c, titulos[c]);

    Recordset rs = DAO_Inventar().getListaUltimoRegistroRs(grupo);
    const QDate hoy = FechaTrabajoGrilla();
    // Counts belong to the day before the business date: with a business date of 15/03, a supply
    // last counted on 14/03 is already done for this count.
    const QDate ayer = hoy.addDays(-1);
    if (!RstADO::RstFinDatos(rs)) {
        pgrProcesoGuardado->setRange(0, int(rs.RecordCount()));
        QStringList filas;
        QList<quint32> colores;
        for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
            const QVariant f = rs.Fields(QStringLiteral("UINVF")).Value();
            // A null or unreadable date becomes an invalid QDate, which leaves the date cell empty
            // and keeps the row out of both colour rules.
            const QDate uinvf = vb::IsDate(f) ? Utilidades::FechaValor(f) : QDate();
            const QString texto = uinvf.isValid() ? FechaCorta(uinvf) : QString();
            // For such a row the "Fecha" cell is filled as well as the colour set. Grabar looks at
            // that cell to avoid recording a 0 over a count already made for the day.
            const bool delDia = uinvf.isValid() && uinvf == ayer;
            filas << QStringList{texto,
                                 RstADO::Texto(rs, QStringLiteral("NOMBRE")),
                                 RstADO::Texto(rs, QStringLiteral("MEDIDA")),
                                 vb::CStr(RstADO::Numero(rs, QStringLiteral("CANTIDAD"))),
                                 QString(),
                                 delDia ? texto : QString(),
                                 RstADO::Texto(rs, QStringLiteral("CODIGO")),
                                 RstADO::Texto(rs, QStringLiteral("PADRE")),
                                 QString()}
                         .join(QLatin1Char('\t'));
            // 0 stands for no colour. For a business date of 31/03, a count of 01/03 plus 30 days
            // gives 31/03, which is not earlier, so the row stays plain; one of 28/02 gives 30/03
            // in a common year and turns yellow.
            quint32 color = delDia ? kContado : 0;
            // A count more than 30 days old (exactly 30 stays as it is).
            if (uinvf.isValid() && uinvf.addDays(30) < hoy)
                color = kViejo;
            colores << color;
            pgrProcesoGuardado->setValue(i + 1);
        }
        g->AgregarFilas(filas);
        // Entry i belongs to grid row i + 1, because row 0 holds the titles.
        for (int i = 0; i < colores.size(); ++i)
            if (colores[i] != 0)
                modTabla::ColorearFila(g, colores[i], i + 1);
        pgrProcesoGuardado->hide();
        modTabla::FormatoTabla(g, 8);
        g->setFixedCols(2);
    }
    pgrProcesoGuardado->hide();
    g->show();
    // A width of -1 leaves the column as it is and 0 hides it. The date and the code are hidden
    // but still needed: Grabar reads both.
    const int anchos[9] = {-1, 3300, 1000, 1000, 1000, 0, 0, -1, 0};
    for (int c = 0; c < 9; ++c)
        if (anchos[c] >= 0)
            g->setColWidth(c, anchos[c]);
}

int FrmIInv::Columna(const QString& titulo) const
{
    QString t = titulo;
    return modTabla::BuscarColumnaTabla(t, mshTablaRegistro);
}

void FrmIInv::UbicarEditor()
{
    FlexGrid* g = mshTablaRegistro;
    // With no supplies loaded, or with the title row current, there is no count cell to edit.
    if (g->Rows() < 2 || g->Row() < 1) {
        txtPivote->hide();
        return;
    }
    const int c = Columna(QStringLiteral("Registro\r\nInventario"));
    if (c < 0)
        return;
    modTabla::EditarCeldaTexto(g, txtPivote, g->Row(), c);
    txtPivote->raise();
    // The keypad names the supply being counted.
    txtPivote->setAccessibleName(g->TextMatrix(g->Row(), cProducto));
}

// Gives a row the colour it should have when the editor leaves it without storing. A typed count
// wins over an old date, and a recent date gives white. A supply without an earlier count keeps
// its present colour.
void FrmIInv::Repintar(int fila)
{
    FlexGrid* g = mshTablaRegistro;
    const QString ultimo = g->TextMatrix(fila, Columna(QStringLiteral("Ultimo Inventario"))).trimmed();
    if (ultimo.isEmpty())
        return;
    quint32 color = kBlanco;
    if (!g->TextMatrix(fila, Columna(QStringLiteral("Registro\r\nInventario"))).isEmpty()) {
        color = kContado;
    } else if (vb::IsDate(ultimo) && Utilidades::FechaValor(ultimo).daysTo(FechaTrabajoGrilla()) >= 30) {
        color = kViejo;
    }
    modTabla::ColorearFila(g, color, fila);
}

// Moves the editor through the grid by keyboard. Each branch that acts sets KeyCode to 0, so the
// text box does not handle the key as well. Enter on an empty editor matches no branch and changes
// nothing.
void FrmIInv::TeclaEditor(int& KeyCode, int)
{
    FlexGrid* g = mshTablaRegistro;
    const int ultima = g->Rows() - 1;
    const int r = g->Row();
    if (r < 1)
        return;
    const bool abajo = KeyCode == ui::vbKeyDown;
    const bool arriba = KeyCode == ui::vbKeyUp;
    const bool enter = KeyCode == ui::vbKeyReturn;
    const int cPadreGrilla = Columna(QStringLiteral("Padre"));
    auto esPadreCompuesto = [&](int fila) { return g->TextMatrix(fila, cPadreGrilla).endsWith(QLatin1String("0000")); };
    const QString texto = txtPivote->text();
    // A quantity typed in the editor reaches the grid here and nowhere else; Grabar reads the
    // cell, not the editor.
    if ((enter || abajo) && !texto.isEmpty()) {
        KeyCode = 0;
        g->setTextMatrix(r, Columna(QStringLiteral("Registro\r\nInventario")), texto);
        txtPivote->clear();
        g->setTextMatrix(r, Columna(QStringLiteral("Fecha")), FechaCorta(FechaTrabajoGrilla().addDays(-1)));
        modTabla::ColorearFila(g, kContado, r);
        // After the last row there is nowhere to go: the count is stored and the editor closes.
        if (r >= ultima) {
            txtPivote->hide();
            return;
        }
        g->setRow(r + 1);
        UbicarEditor();
    } else if (arriba && r > 1) {
        KeyCode = 0;
        Repintar(r);
        int n = r - 1;
        // Starting from row 6, if rows 5 and 4 have a parent code ending in "0000", the editor
        // lands on row 3. The search stops at row 1, which is taken whatever its parent is.
        while (n > 1 && esPadreCompuesto(n))
            --n;
        g->setRow(n);
        // Moving up drops what was typed in the editor; a count stored in the cell earlier stays
        // there.
        txtPivote->clear();
        UbicarEditor();
    } else if (abajo && texto.isEmpty()) {
        KeyCode = 0;
        if (r >= ultima) {
            txtPivote->hide();
            return;
        }
        Repintar(r);
        int n = r + 1;
        // The same skip downwards, with the last row as the stop. It applies to an empty editor;
        // after a stored count the next row is always taken.
        while (n < ultima && esPadreCompuesto(n))
            ++n;
        g->setRow(n);
        UbicarEditor();
    }
}

void FrmIInv::SoltarRaton()
{
    FlexGrid* g = mshTablaRegistro;
    // Acts on a release over the title row, and only when there are rows to sort.
    if (g->MouseRow() != 0 || g->MouseCol() < 0 || g->Rows() < 2)
        return;
    // Sorting moves the rows, so an open editor would end up over another supply's count.
    txtPivote->hide();
    g->setRow(1);
    // The clicked column becomes the current one before the sort, as the key to sort by.
    g->setCol(g->MouseCol());
    if (m_orden == 1) {
        g->setSort(flexSortGenericDescending);
        m_orden = 2;
    } else {
        g->setSort(flexSortGenericAscending);
        m_orden = 1;
    }
}

// Records the counts in two passes over the grid, then queues the balances, offers to print and
// closes. An error while recording ends it early with the window still open, so the typed counts
// remain in the grid.
void FrmIInv::Grabar()
{
    FlexGrid* g = mshTablaRegistro;
    txtPivote->hide();
    Ocupado(true);
    const int filas = g->Rows() - 1;
    // A grid without rows would give -1, so the range is held at 0 or more.
    pgrProcesoGuardado->setRange(0, std::max(0, filas));
    pgrProcesoGuardado->setValue(0);
    pgrProcesoGuardado->show();
    DAO_MovInv mov;
    try {
        // The first pass records each typed count, and the second repeats the call with true for
        // rows whose code is their own parent code. The split means a parent's second call comes
        // after all the rows have had their first.
        for (int pasada = 0; pasada < 2; ++pasada) {
            pgrProcesoGuardado->setValue(0);
            // Events run between rows, so the present row count is checked again at each step as
            // well as the one taken at the start.
            for (int r = 1; r <= filas && r < g->Rows(); ++r) {
                const QString conteo = g->TextMatrix(r, cRegistro);
                const QString codigo = g->TextMatrix(r, cCodigo);
                // With complete registration on, a typed 12 records 12, an empty cell with no date
                // records 0, and an empty cell already dated for the day records nothing. With it
                // off, empty cells are passed over.
                const bool numero = !conteo.isEmpty() && vb::IsNumeric(conteo);
                if (pasada == 0) {
                    if (numero)
                        mov.RegistrarConteo(codigo, vb::CDbl(conteo), false);
                    else if (!vb::IsDate(g->TextMatrix(r, cFecha)) && gRegistroCompletoInventario)
                        mov.RegistrarConteo(codigo, 0, false);
                } else if (numero && codigo == g->TextMatrix(r, cPadre)) {
                    mov.RegistrarConteo(codigo, vb::CDbl(conteo), true);
                }
                // Keeps the window painting and the progress bar moving during a long save;
                // Ocupado(true) above is what keeps the buttons from answering meanwhile.
                QCoreApplication::processEvents();
                if (pgrProcesoGuardado->value() < pgrProcesoGuardado->maximum())
                    pgrProcesoGuardado->setValue(pgrProcesoGuardado->value() + 1);
            }
        }
    } catch (const vb::Error& e) {
        // The counts recorded before stay recorded: each is stored on its own.
        pgrProcesoGuardado->hide();
        // The controls must be released on this path too, or the window would stay locked after
        // the message.
        Ocupado(false);
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
        return;
    }
    pgrProcesoGuardado->hide();
    try {
        // Has its own try block so that a failure here neither reports the counts as failed nor
        // skips the print question.
        DAO_Comunicaciones().setSaldoInusmos();
    } catch (const vb::Error& e) {
        // The counts stand; only the balances for the server could not be queued.
        ui::MsgBox(e.Description(), ui::vbCritical, gNombreEstablecimiento);
    }
    // Released before the question, since from here on nothing more is written.
    Ocupado(false);
    if (ui::MsgBox(QStringLiteral("El Registro de Inventario ha Finalizado \r\n ¿Desea Imprimir el Registro?"),
                   ui::vbYesNo, QStringLiteral("Registro de Inventario")) == ui::vbYes)
        ImprimirRegistro();
    close();
}

void FrmIInv::ImprimirRegistro()
{
    // The group comes from the box, not from the loaded grid, so the sheet is for whatever group
    // the box shows at this moment.
    const qint16 n = NumeroGrupo();
    const QString texto = cmbCategorias->currentText();
    imprimir impresion;
    impresion.RegistroInventario(n, texto);
    // The sheet of inconsistencies follows only for users who hold this permission.
    if (gUsuario.FuncionActiva(QStringLiteral("Consultar Inconsistencias")))
        impresion.InconsistenciasInventario(n, texto);
}

void FrmIInv::AbrirAsignacion()
{
    FlexGrid* g = mshTablaAsignacionLista;
    txtPivote->hide();
    g->show();
    g->raise();
    Recordset rs = DAO_Inventar().getTablaCategorias();
    if (rs.isNothing())
        return;
    modTabla::CargarTablaRecordset(rs, g);
    lblConfiguracion->show();
    QHash<int, QString> nombres;
    for (const GrupoConteo& gr : GruposConteo())
        nombres.insert(gr.numero, gr.nombre);
    g->setColWidth(0, 1000);
    g->setColWidth(1, 2500);
    // The old column count is also the index of the column added next. With 7 columns, the new one
    // is column 7, and the loop below handles columns 2 to 6.
    const int ultima = g->Cols();
    g->setCols(ultima + 1);
    // Each group column keeps the number it stands for; its title becomes the group's name.
    for (int c = 2; c < ultima; ++c) {
        const QString titulo = g->TextMatrix(0, c);
        // From column 3 on, the title that comes with the data is the group's number as text: "3"
        // gives column data 3 and the name of group 3, or stays "3" if no group has that number.
        // Column 2 means no group and gets 0.
        const int n = c == 2 ? 0 : titulo.toInt();
        g->setColData(c, n);
        g->setTextMatrix(0, c, c == 2 ? QStringLiteral("NINGUNO") : nombres.value(n, titulo));
        g->setColWidth(c, 1200);
    }
    g->setTextMatrix(0, ultima, QString());
    // The added column has no title and no width; Asignar notes there which column is marked in
    // the row.
    g->setColWidth(ultima, 0);
    if (g->Rows() > 1)
        g->setFixedCols(2);
    // Both buttons come back when Abrir runs at the next showing.
    ButtonConfiguracion->hide();
    ButtonImprimir->hide();
}

void FrmIInv::ClickAsignacion()
{
    FlexGrid* g = mshTablaAsignacionLista;
    // Without a column under the mouse, the grid's current column is used.
    const int columna = g->MouseCol() >= 0 ? g->MouseCol() : g->Col();
    Asignar(g->Row(), columna);
}

// Handles one click: on the title row it sorts, in the first two columns it just moves the current
// cell, and under a group it marks the cell and saves the supply at once, with no separate save
// step.
void FrmIInv::Asignar(int fila, int columna)
{
    FlexGrid* g = mshTablaAsignacionLista;
    if (columna < 0 || columna >= g->Cols())
        return;
    // The first column of the same title stands for it.
    QString titulo = g->TextMatrix(0, columna);
    const int c = modTabla::BuscarColumnaTabla(titulo, g);
    if (fila < 1) {
        g->setSort(flexSortGenericDescending);
        g->setFocus();
        return;
    }
    if (c < 0)
        return;
    g->setRow(fila);
    g->setCol(c);
    if (c < 2)
        return;
    const int ultima = g->Cols() - 1;
    // The hidden last column is no group and must not be assigned.
    if (c >= ultima)
        return;
    // The whole row is coloured first and the chosen cell after it, because the row colour would
    // otherwise cover the red.
    modTabla::ColorearFila(g, ui::ColorSistema + 13, fila);
    // Clears every mark in the row before setting the new one, since a supply belongs to one group
    // at most.
    for (int k = 2; k <= ultima; ++k)
        g->setTextMatrix(fila, k, QString());
    g->setColorFondoCelda(fila, c, ui::RGB(255, 0, 0));
    g->setTextMatrix(fila, c, QStringLiteral("XXX"));
    g->setTextMatrix(fila, ultima, QString::number(c));
    DAO_Inventar inv;
    // The supply is read afresh and only its group is changed, so its other fields go back as they
    // were read. A code that finds no supply saves nothing.
    TipoInsumo insumo = inv.getInsumo(g->TextMatrix(fila, 0), false);
    if (insumo.Codigo.isEmpty())
        return;
    // The number comes from the column data, not from the title, which by now shows the group's
    // name; under "NINGUNO" it is 0.
    insumo.Inventario = qint16(g->ColData(c));
    inv.setModificarInsumo(insumo, false);
}
