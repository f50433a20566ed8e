#pragma once
// The program's grid: a table view that behaves as the classic flex grid the screens
// were written against. It keeps its cells itself, compactly (a list of texts per row and
// the formats of the few cells that have one), and serves them to its views through its
// own model: filling tens of thousands of cells makes no object per cell. Rows and columns are counted from 0 and include the fixed
// (title) rows and columns, which stay in place while the rest scrolls; every cell holds
// a text and its own format; there is one current cell (Row, Col) and a selection that
// runs from it to (RowSel, ColSel). A click on a cell makes that cell current whatever the
// SelectionMode (by row, the selection runs on to the row's last column; by column, to the
// column's last row); a click on a fixed cell (AllowBigSelection on) selects its whole row or
// column, the current cell going to its first scrollable cell. Cell format members act on
// the current cell (or on the selection when FillStyle is 1). The grid is never edited in
// place: screens put their own editor over a cell (CellLeft, CellTop, CellWidth, CellHeight).
//
// Sizes and positions are in twips (ui::Px / ui::Tw), colours are stored colour values
// (0x00BBGGRR or 0x80000000 + a system colour, ui::ColorVB). A cell colour of 0 means
// "the grid's colour". Out-of-range rows and columns raise vb::Error 30009 / 30010.
//
// Events are signals named as the screens handle them: Click, DblClick, RowColChange,
// SelChange, EnterCell, LeaveCell, Scroll, MouseDown/MouseMove/MouseUp (button, shift,
// x and y in twips), KeyDown/KeyUp (key code, shift) and KeyPress (character code);
// the key arguments are references a handler may change (0 drops the key).

#include <QFont>
#include <QList>
#include <QMap>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class FlexGridModelo;
class QIcon;
class QPixmap;

// Alignment codes of cells and columns.
enum FlexAlignment : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,  // text left, numbers right, centred vertically
};
enum FlexSelectionMode : int { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
enum FlexAllowUserResizing : int { flexResizeNone = 0, flexResizeColumns = 1, flexResizeRows = 2, flexResizeBoth = 3 };
enum FlexHighLight : int { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
enum FlexFillStyle : int { flexFillSingle = 0, flexFillRepeat = 1 };
enum FlexGridLines : int { flexGridNone = 0, flexGridFlat = 1, flexGridInset = 2, flexGridRaised = 3 };
enum FlexScrollBars : int { flexScrollBarNone = 0, flexScrollBarHorizontal = 1, flexScrollBarVertical = 2, flexScrollBarBoth = 3 };
enum FlexMergeCells : int { flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2, flexMergeRestrictColumns = 3, flexMergeRestrictAll = 4 };
enum FlexSort : int {
    flexSortNone = 0,
    flexSortGenericAscending = 1,
    flexSortGenericDescending = 2,
    flexSortNumericAscending = 3,
    flexSortNumericDescending = 4,
    flexSortStringNoCaseAscending = 5,
    flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7,
    flexSortStringDescending = 8,
};

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // ---- layout: counts include the fixed rows and columns ----
    int Rows() const;
    void setRows(int n);
    int Cols() const;
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);  // n may not exceed Rows
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);  // n may not exceed Cols

    // ---- current cell, selection, scrolling ----
    int Row() const { return m_row; }
    void setRow(int r);  // also collapses RowSel (and ColSel) onto the current cell
    int Col() const { return m_col; }
    void setCol(int c);
    int RowSel() const { return m_rowSel; }
    void setRowSel(int r);
    int ColSel() const { return m_colSel; }
    void setColSel(int c);
    // The first scrollable row / column shown next to the fixed ones.
    int TopRow() const;
    void setTopRow(int r);
    int LeftCol() const;
    void setLeftCol(int c);
    bool RowIsVisible(int r) const;
    bool ColIsVisible(int c) const;
    // The cell under the mouse at its last move or press (-1 outside the cells).
    // True when the cell's text is wider (or, wrapped, taller) than the cell: it shows
    // elided, and whole while a finger holds the cell (or the pointer rests on it).
    bool TextoRecortado(int r, int c) const;
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // ---- texts ----
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& texto);
    // The current cell's text (set: the selection's cells when FillStyle is 1).
    QString Text() const;
    void setText(const QString& texto);
    // Cell by index: r * Cols + c.
    QString TextArray(int indice) const;
    void setTextArray(int indice, const QString& texto);
    // The selection as text: cells separated by tabs, rows by carriage returns.
    QString Clip() const;
    void setClip(const QString& texto);
    // Appends a row (or inserts it before row `indice`) whose cells are the item's
    // tab-separated parts.
    void AddItem(const QString& item, int indice = -1);
    // Rows appended as AddItem appends each, with one resize of the grid.
    void AgregarFilas(const QStringList& items);
    // The same, each row's cells given apart (a tab in a cell is part of its text). The
    // texts are shared with the list, not copied.
    void AgregarFilasCeldas(const QList<QStringList>& filas);
    // Row r takes the texts of row `filaOrigen` of another grid (the cells past this
    // grid's columns are left out); its formats stay. The texts are shared, not copied.
    void CopiarTextosFila(int r, const FlexGrid& origen, int filaOrigen);
    // Row r written whole: its texts become `textos` (a cell past the list is empty; the
    // list is cut to the columns) and each cell whose entry in `alineaciones` is not
    // negative takes that alignment. The row ends as setTextMatrix and setAlineacionCelda
    // leave a row without formats written cell by cell; other formats stay.
    void EscribirFila(int r, QList<QString> textos, std::span<const qint8> alineaciones = {});
    // Texts a row takes from elsewhere when it is first read: a large list keeps the values
    // it was loaded from and makes a row's texts only when they are shown, read, changed,
    // sorted or copied out.
    class FuenteTextos {
    public:
        virtual ~FuenteTextos() = default;
        // The texts of the source's row `indice`, column 0 first. Must not fail.
        virtual QList<QString> TextosFila(int indice) const = 0;
    };
    // As EscribirFila, the texts being `fuente`'s row `indice`, made when the row is first
    // read and cut to the columns the grid had when the row was written (or fewer, when it
    // lost some since). CopiarTextosFila from such a row passes the source on.
    void EscribirFilaDiferida(int r, std::shared_ptr<const FuenteTextos> fuente, int indice,
                              std::span<const qint8> alineaciones = {});
    // The alignment and the background of one cell, leaving the current cell where it is.
    void setAlineacionCelda(int r, int c, int alineacion);
    void setColorFondoCelda(int r, int c, quint32 color);
    // A picture drawn in one cell (a pixmap at its own size, an icon at the view's icon
    // size); an empty picture takes it away. ImagenCelda is what was given, or nothing.
    void setImagenCelda(int r, int c, const QPixmap& imagen);
    void setIconoCelda(int r, int c, const QIcon& icono);
    QVariant ImagenCelda(int r, int c) const;
    // Removes a row; the last scrollable row cannot be removed (error 30015).
    void RemoveItem(int indice);
    // Empties the text and the format of every cell; rows, columns and sizes stay.
    void Clear();
    void Refresh();

    // ---- sizes and positions, in twips ----
    int ColWidth(int c) const;
    void setColWidth(int c, int twips);  // c = -1: every column
    int RowHeight(int r) const;
    void setRowHeight(int r, int twips);  // r = -1: every row
    int RowHeightMin() const { return m_rowHeightMin; }
    void setRowHeightMin(int twips);
    // Left of a column / top of a row within the grid (scrolled position).
    int ColPos(int c) const;
    int RowPos(int r) const;
    // The current cell's rectangle, relative to the grid's outer edge.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // ---- look ----
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 color);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 color);
    quint32 BackColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(quint32 color);
    quint32 ForeColorFixed() const { return m_foreColorFixed; }
    void setForeColorFixed(quint32 color);
    quint32 BackColorSel() const { return m_backColorSel; }
    void setBackColorSel(quint32 color);
    quint32 ForeColorSel() const { return m_foreColorSel; }
    void setForeColorSel(quint32 color);
    quint32 BackColorBkg() const { return m_backColorBkg; }
    void setBackColorBkg(quint32 color);
    quint32 GridColor() const { return m_gridColor; }
    void setGridColor(quint32 color);
    quint32 GridColorFixed() const { return m_gridColorFixed; }
    void setGridColorFixed(quint32 color);
    int GridLines() const { return m_gridLines; }
    void setGridLines(int estilo);
    int GridLinesFixed() const { return m_gridLinesFixed; }
    void setGridLinesFixed(int estilo);
    int SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(int modo);
    int AllowUserResizing() const { return m_allowUserResizing; }
    void setAllowUserResizing(int modo);
    bool AllowBigSelection() const { return m_allowBigSelection; }
    void setAllowBigSelection(bool si) { m_allowBigSelection = si; }
    int HighLight() const { return m_highLight; }
    void setHighLight(int modo);
    int FocusRect() const { return m_focusRect; }
    void setFocusRect(int modo);
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int modo);
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int estilo) { m_fillStyle = estilo; }
    bool WordWrap() const { return wordWrap(); }
    void setWordWrap(bool si);
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool si);
    // A batch of cell writes (texts and cell formats) that tells the views once, at its
    // end, instead of once per cell: what the grid holds and shows afterwards is the
    // same. Batches nest; FlexGrid::Lote opens one for a scope.
    void IniciarLote();
    void TerminarLote();
    class Lote {
    public:
        explicit Lote(FlexGrid* g) : m_g(g) { m_g->IniciarLote(); }
        ~Lote() { m_g->TerminarLote(); }
        Lote(const Lote&) = delete;
        Lote& operator=(const Lote&) = delete;

    private:
        FlexGrid* m_g;
    };
    int ColAlignment(int c) const;
    void setColAlignment(int c, int alineacion);  // c = -1: every column
    int FixedAlignment(int c) const;
    void setFixedAlignment(int c, int alineacion);
    // Cells merge when MergeCells is not 0: neighbours with the same text in a row whose
    // MergeRow is on (or in a column whose MergeCol is on) show as one cell.
    int MergeCells() const { return m_mergeCells; }
    void setMergeCells(int modo);
    bool MergeRow(int r) const;
    void setMergeRow(int r, bool si);
    bool MergeCol(int c) const;
    void setMergeCol(int c, bool si);
    // The grid's font.
    QString FontName() const;
    void setFontName(const QString& nombre);
    double FontSize() const;
    void setFontSize(double puntos);
    bool FontBold() const;
    void setFontBold(bool si);
    QFont Font() const { return font(); }
    void setGridFont(const QFont& fuente);
    // A whole number a screen keeps per row / column.
    qint32 RowData(int r) const;
    void setRowData(int r, qint32 valor);
    qint32 ColData(int c) const;
    void setColData(int c, qint32 valor);

    // ---- the current cell's format (the selection's when FillStyle is 1) ----
    quint32 CellBackColor() const;
    void setCellBackColor(quint32 color);
    quint32 CellForeColor() const;
    void setCellForeColor(quint32 color);
    QString CellFontName() const;
    void setCellFontName(const QString& nombre);
    double CellFontSize() const;
    void setCellFontSize(double puntos);
    bool CellFontBold() const;
    void setCellFontBold(bool si);
    bool CellFontItalic() const;
    void setCellFontItalic(bool si);
    bool CellFontUnderline() const;
    void setCellFontUnderline(bool si);
    int CellAlignment() const;
    void setCellAlignment(int alineacion);

    // Sorts the selected rows (every scrollable row when Row equals RowSel) on the
    // selected columns, Col to ColSel. Fixed rows never move.
    void setSort(int orden);

    // Scrolls as a WM_VSCROLL / WM_HSCROLL request does (0 line up, 1 line down,
    // 2 page up, 3 page down); one line is one row or column.
    void Desplazar(bool vertical, int codigo);

    // The rectangle of a cell in the grid's coordinates (pixels), as drawn now; the
    // fixed cells at their fixed place. Empty for a hidden cell.
    QRect RectanguloCelda(int r, int c) const;
    // The cell at a point of the viewport (pixels): false outside the cells.
    bool CeldaEn(const QPoint& puntoViewport, int& r, int& c) const;

    // True while the grid handles the user's mouse or keys: a RowColChange or SelChange
    // raised then is the user's doing, not the program's.
    bool EnAccionDelUsuario() const { return m_accionUsuario > 0; }

    // ---- for the grid's painting ----
    bool EsFija(int r, int c) const { return r < m_fixedRows || c < m_fixedCols; }
    bool EstaResaltada(int r, int c) const;

signals:
    void Click();
    void DblClick();
    void RowColChange();
    void SelChange();
    void EnterCell();
    void LeaveCell();
    void Scroll();
    void MouseDown(int Button, int Shift, float x, float y);
    void MouseMove(int Button, int Shift, float x, float y);
    void MouseUp(int Button, int Shift, float x, float y);
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* e) override;

private:
    friend class FlexGridModelo;
    // What a cell keeps besides its text; a member left empty takes the grid's (or the
    // column's) value.
    // The font name, the font size and the picture, which few cells have, are kept apart:
    // a row's block of formats is then small and quick to make and to free (a list fill
    // aligns most cells, a card paints some cells of every row).
    struct FormatoRaro {
        std::optional<QString> fuenteNombre;
        std::optional<double> fuenteTamano;
        QVariant imagen;
    };
    struct FormatoCelda {
        std::optional<quint32> fondo;
        std::optional<quint32> tinta;
        std::optional<qint8> alineacion;  // a flexAlign value
        std::optional<bool> negrita;
        std::optional<bool> cursiva;
        std::optional<bool> subrayado;
        std::unique_ptr<FormatoRaro> raro;

        FormatoCelda() = default;
        FormatoCelda(FormatoCelda&&) noexcept = default;
        FormatoCelda& operator=(FormatoCelda&&) noexcept = default;
        FormatoCelda(const FormatoCelda& o) { *this = o; }
        FormatoCelda& operator=(const FormatoCelda& o)
        {
            if (this == &o)
                return *this;
            fondo = o.fondo;
            tinta = o.tinta;
            alineacion = o.alineacion;
            negrita = o.negrita;
            cursiva = o.cursiva;
            subrayado = o.subrayado;
            raro = o.raro ? std::make_unique<FormatoRaro>(*o.raro) : nullptr;
            return *this;
        }
        const std::optional<QString>& fuenteNombre() const
        {
            static const std::optional<QString> ninguno;
            return raro ? raro->fuenteNombre : ninguno;
        }
        std::optional<double> fuenteTamano() const { return raro ? raro->fuenteTamano : std::nullopt; }
        std::optional<int> alineacionCelda() const
        {
            return alineacion ? std::optional<int>(*alineacion) : std::nullopt;
        }
        QVariant imagen() const { return raro ? raro->imagen : QVariant(); }
        FormatoRaro& raroCreado()
        {
            if (!raro)
                raro = std::make_unique<FormatoRaro>();
            return *raro;
        }
    };
    // One row: its texts (the list may be shorter than Cols: the missing cells are empty),
    // its cells' formats by column, and what the row keeps itself. A row without any
    // formatted cell keeps no formats; the first format given to one of its cells makes
    // room for them all at once (one allocation per row, not one per cell: a list fill
    // aligns most cells of every row). Rows written whole with the formats of the row above
    // share that row's block (a list's rows are mostly formatted alike); a change to a cell
    // of a shared block gives its row a copy of its own first. The whole row travels when
    // rows are inserted, removed or sorted.
    using FormatosFila = std::vector<FormatoCelda>;
    struct FilaFlex {
        // The texts; while `fuente` is set they are not made yet (see textosDe).
        mutable QList<QString> textos;
        mutable std::shared_ptr<const FuenteTextos> fuente;
        int indiceFuente = 0;
        int corteFuente = 0;  // the columns when the row was written: its texts are cut there
        std::shared_ptr<FormatosFila> formatos;
        int alto = -1;  // twips set by RowHeight; -1 = the default
        qint32 dato = 0;
        bool combinar = false;
    };
    int rowCount() const { return int(m_filas.size()); }
    int columnCount() const { return m_cols; }
    const QString& textoCelda(int r, int c) const;
    // The row's texts, made from its source first when it has one.
    const QList<QString>& textosDe(const FilaFlex& fila) const;
    QList<QString>& textosDe(FilaFlex& fila);
    void ponerAlineacionesFila(int r, std::span<const qint8> alineaciones);
    const FormatoCelda* formato(int r, int c) const;
    FormatoCelda& formatoCreado(int r, int c);
    FormatosFila& formatosPropios(FilaFlex& fila);  // the row's block, unshared (made when none)
    void celdaCambiada(int r, int c);
    void insertarFilas(int fila, int n);
    void quitarFilas(int fila, int n);
    void validarFila(int r) const;
    void validarColumna(int c) const;
    template <typename F> void paraCeldasFormato(F&& f);
    void cambiarCelda(int r, int c, int rowSel, int colSel, bool ajustarSeleccion);
    void normalizarTrasCambioDeTamano();
    // siempre = false: the cell area is laid out again only when what this sets changed
    // or a layout pass came while it ran (rows appended were laid out as they came in).
    void actualizarFijas(bool siempre = true);
    void sincronizarVista(QTableView* vista);
    void sincronizarTamanos();
    void repintar();
    void programarCombinacion();
    void combinarCeldas();
    int altoFijo() const;
    int anchoFijo() const;
    int altoFilaPorDefecto() const;
    int filaBordeRedimension(const QPoint& p) const;
    int columnaBordeRedimension(const QPoint& p) const;
    void moverCursorTeclado(int key, Qt::KeyboardModifiers mods);
    void asegurarVisible(int r, int c);
    void emitirRaton(int tipo, QMouseEvent* e);

    std::vector<FilaFlex> m_filas;
    int m_cols = 0;
    FlexGridModelo* m_modelo = nullptr;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    // Touch-and-hold on a cell whose text is elided shows the whole text; the release
    // that ends such a hold is no click.
    QTimer* m_mantener = nullptr;
    QPoint m_puntoMantener;
    bool m_mantenido = false;
    void mostrarTextoEntero(const QPoint& puntoViewport);
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_rowHeightMin = 0;
    QVector<int> m_colWidths;   // twips; -1 = default width
    QVector<int> m_colAlign;    // alignment per column
    QVector<int> m_fixedAlign;  // alignment of fixed cells per column; -1 = as the column
    QVector<qint32> m_colData;
    QVector<bool> m_mergeCol;
    quint32 m_backColor;
    quint32 m_foreColor;
    quint32 m_backColorFixed;
    quint32 m_foreColorFixed;
    quint32 m_backColorSel;
    quint32 m_foreColorSel;
    quint32 m_backColorBkg;
    quint32 m_gridColor;
    quint32 m_gridColorFixed;
    int m_gridLines = flexGridFlat;
    int m_gridLinesFixed = flexGridInset;
    int m_selectionMode = flexSelectionFree;
    int m_allowUserResizing = flexResizeNone;
    bool m_allowBigSelection = true;
    int m_highLight = flexHighlightAlways;
    int m_focusRect = 1;
    int m_scrollBars = flexScrollBarBoth;
    int m_fillStyle = flexFillSingle;
    int m_mergeCells = flexMergeNever;
    bool m_redraw = true;
    int m_lote = 0;  // open batches of cell writes
    bool m_combinacionPendiente = false;
    bool m_sincronizando = false;
    bool m_geometriaSaltada = false;  // a layout pass came while the fixed cells were applied
    // Dragging a column border (>= 0: the column) or a row border.
    int m_redimCol = -1;
    int m_redimFila = -1;
    int m_redimOrigen = 0;
    int m_redimInicial = 0;
    bool m_seleccionando = false;
    int m_accionUsuario = 0;
    QTableView* m_vistaFilas = nullptr;     // the fixed rows
    QTableView* m_vistaColumnas = nullptr;  // the fixed columns
    QTableView* m_vistaEsquina = nullptr;   // where both meet
};

// The name the screens give the grid.
using MSFlexGrid = FlexGrid;
