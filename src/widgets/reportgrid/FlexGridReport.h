#pragma once
// FlexGridReport: the report grid that the report and listing screens place. A grid the
// user sees (TablaConsulta) over a hidden auxiliary grid (TablaAuxiliar) that keeps every
// loaded row; a search bar above (shown when Filtro is on) and a band below with the
// Excel, print and copy buttons and a progress bar.
//
// Column model, followed by every member:
//  - grid column 0 of both grids is the row key: the row's number in the auxiliary grid
//    when it was loaded or added (hidden, width 0, empty header). Rows keep their key
//    through sorts, filters and removals, and every write that reaches the auxiliary grid
//    finds its row there by that key, never by position;
//  - a public column number c is grid column c + 1 (public column 0 is the first data
//    column); a column may also be named by its header text (line breaks removed, blanks
//    at the ends ignored, without case), which names a grid column directly;
//  - rows are grid rows: 0 is the header row, data from 1.
//
// Sizes are in twips, colours stored colour values (ui::ColorVB).

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>

#include "foundation/clsConnAdmin.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/clsMW.h"
#include "platform/ui/PropertyBag.h"

class FlexGrid;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class TextValidador;

class FlexGridReport : public QWidget {
    Q_OBJECT
public:
    explicit FlexGridReport(QWidget* parent = nullptr);
    ~FlexGridReport() override;

    // ---- stored settings: one key, "Filtro" ----
    // A control comes into being as a screen creates it from its stored settings with
    // nothing stored (filter off; the first header sort ascending). InitProperties gives
    // it the state of a control placed anew (the first header sort descending).
    void InitProperties();
    void ReadProperties(const ui::PropertyBag& bolsa);
    void WriteProperties(ui::PropertyBag& bolsa) const;

    // ---- properties ----
    void setTipoTextPivote(qint32 tipo);
    bool Filtro() const { return m_filtro; }
    void setFiltro(bool si);
    QString Text() const;  // the query grid's current cell
    void setText(const QString& texto);
    qint32 ProgressBarMinValue() const;
    void setProgressBarMinValue(qint32 valor);
    qint32 ProgressBarMaxValue() const;
    void setProgressBarMaxValue(qint32 valor);
    qint32 ProgressBarValue() const;
    void setProgressBarValue(qint32 valor);  // a negative value shows 0
    bool ProgressBarVisible() const;
    void setProgressBarVisible(bool si);
    void setBackColor(quint32 color);  // both grids
    // Both grids, only when n is below the column count and there are more than 2 rows.
    void setFixedCols(int n);

    // Cells by row and column (public number or header text). A row that is not a
    // number is told to the user ("Error en dato de fila numero ...") and reads "".
    QString TextMatrix(const QVariant& fila, const QVariant& Columna);
    // Writes the query grid's cell and the auxiliary cell of the same row key; a text
    // that is not a number is left-aligned. Rows not below the row count are ignored.
    void setTextMatrix(const QVariant& fila, const QVariant& Columna, const QString& valor);
    // As TextMatrix; a header text that names no column raises the grid's error.
    QVariant valor(const QVariant& fila, const QVariant& Columna);
    void ValorSConsulta(int fila, const QVariant& Columna, const QVariant& valor);
    // Writes the auxiliary grid's row `fila` (an auxiliary row number).
    void ValorSAuxiliar(int fila, const QVariant& Columna, const QVariant& valor);
    // Writes the query grid's row `fila` and the auxiliary row of the same key.
    void ValorS(int fila, const QVariant& Columna, const QVariant& valor);
    // Reads the auxiliary grid's row `fila`; a header text that names no column raises.
    QVariant ValorAuxiliar(int fila, const QVariant& Columna);

    int ContadorFilas() const;     // query grid rows, header included
    int ContadorColumnas() const;  // query grid columns, row key included
    int MouseRow() const;
    int MouseCol() const;
    void setSort(int orden);  // FlexSort code: each grid sorts its own selection
    int row() const;
    void setRow(int fila);
    int rows() const;
    void setRows(int n);
    int RowsAux() const;
    void setRowHeightMin(int twips);
    int RowHeight(int fila) const;
    void setRowHeight(int fila, int twips);
    QString Col() const;  // the current grid column less 1, as text
    void setCol(const QVariant& Columna);
    int Cols() const;  // data columns
    void setCols(int n);
    void setMergeRow(int fila, bool si);
    double FontSize() const;
    void setFontSize(double puntos);
    void setCellFontSize(int puntos);
    bool CellFontBold() const;
    void setCellFontBold(bool si);
    void setCellForeColor(quint32 color);
    void setCellAlignment(int alineacion);
    QVariantList ListArray() const { return m_listArray; }
    int ColWidth(const QVariant& Columna) const;
    void setColWidth(const QVariant& Columna, int ancho);
    quint32 CellBackColor() const;
    // The query grid's current cell and the auxiliary cell of its row key.
    void setCellBackColor(quint32 color);
    int Width() const;  // twips
    void setRedraw(bool si);

    // ---- combo editor ----
    void ComboAddItem(const QString& texto);
    void ComboClear();

    // ---- loading ----
    // Runs the query (the first two values of Parametros are bound; fewer than two
    // raise vb::ErrSubscript before anything changes) and fills the grids.
    void CargarTablaSql(const QString& sql, const SqlParams& Parametros);
    // Clears both grids and fills them from the row set, which is then closed. An
    // empty row set leaves one empty header row and stays open.
    void CargarTabla(ado::Recordset& rs);
    // Fills the auxiliary grid alone with the shared grid filler (no row key column).
    void CargarTablaAuxiliar(ado::Recordset& rs);
    void PintarFila(int fila, quint32 Color);  // -1: the last row
    void Limpiar();
    // Appends a row to both grids: fields separated by tabs, the first for public
    // column 0; the row gets a new key.
    void AddItem(const QString& texto);
    // Several rows at once, as AddItem adds each (the grid is scanned once for their keys).
    void AddItems(const QStringList& textos);
    // The same with each row's cells given apart, the first for public column 0 (a tab in
    // a cell is part of its text); both grids share the texts.
    void AgregarFilas(const QList<QStringList>& filas);
    void FormatoTabla();
    // Narrows each loaded column to its widest cell, its title wrapping at its words on the
    // title row: a list whose few columns are read side by side in a narrow view. A column
    // is never widened.
    void EstrecharColumnas();

    // ---- editors ----
    void UbicarComboboxTabla(const QString& Columna);
    void UbicarTextBox(const QVariant& Columna);
    void tablasVisibles(bool si);

    // ---- search, sort, colour, hide, remove ----
    // Shows the auxiliary rows whose cell in the column holds the words of Clave in
    // order (VB pattern characters allowed), without case. A column number is a grid
    // column; an unknown column or a search text that is not a valid pattern is told to
    // the user and the grid stays as it was.
    void Filtrar(const QString& Clave, const QString& Columna);
    void Refresh() {}
    void ColorearFilaColumna(FlexGrid* Tabla, quint32 Color, int& fila, int& Columna, int& desdeFila,
                             int& desdeColumna);
    // The cell (query grid row, grid column or header text) and the auxiliary cell of
    // its row key.
    void ColorearCelda(quint32 Color, const QVariant& fila, const QVariant& Columna);
    void EliminaColumna(const QVariant& Columna);
    // Removes the query grid's current row and the auxiliary row of its key (texts,
    // colours and key together). The argument is not used.
    void EliminarFila(const QVariant& fila = {});

    // ---- copy, print, export ----
    void ExportarExcel(QString& URL);
    QProgressBar* ProgressBar() const;
    void setProgressBar(QProgressBar* barra);
    void Titulo1(int fila);
    void Titulo2(int fila);

    // The report's title handed to the workbook (not a file name).
    QString NombreArchivo;

    // The control's parts.
    FlexGrid* TablaConsulta = nullptr;
    FlexGrid* TablaAuxiliar = nullptr;
    QFrame* Header = nullptr;
    QLabel* LabelFiltro = nullptr;
    QLineEdit* TextBuscar = nullptr;
    QLabel* imgLupa = nullptr;
    QFrame* StatusBar = nullptr;
    QToolButton* cmdExcel = nullptr;
    QToolButton* cmdPrint = nullptr;
    QToolButton* cmdCopy = nullptr;
    QProgressBar* BarraProgreso = nullptr;
    TextValidador* txtPivote = nullptr;
    QComboBox* Combo = nullptr;
    QLabel* ImgOk = nullptr;

    // The default export title of this moment: "Reporte TebrinPOS " + HHmmss.
    static QString NombreExportacionPorDefecto();
    // The picture of a "(v)" cell.
    static QPixmap ImagenVisto();
    // The width (twips) a load gives a column whose widest text measures `anchoTexto`
    // twips: the text and a margin.
    static int AnchoColumna(double anchoTexto);
    // The same for the text `texto` in the screen's font.
    static int AnchoColumna(const QString& texto);

signals:
    void Click();
    void DblClick();
    void Scroll();
    void Exportar(QString& NombreArchivo);
    void Imprimir();
    void TextPivoteKeyPress(qint16& KeyAscii);
    void ComboKeyPress(qint16& KeyAscii);
    void PropertyChanged(const QString& PropertyName);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // A screen that listens to the report's clicks has its rows picked with a finger: they
    // are a finger high.
    void connectNotify(const QMetaMethod& senal) override;

private:
    void UbicarControles();
    void cmdPrint_Click();
    void TablaConsulta_Click();
    void TablaConsulta_DblClick();
    void TablaConsulta_Scroll();
    void txtPivote_KeyPress(qint16& KeyAscii);
    void Combo_KeyPress(qint16& KeyAscii);
    void TextBuscar_KeyUp(int KeyCode);
    void CopiarFlexGrid(FlexGrid* grid);
    int BuscarColumna(const QString& nombre, FlexGrid* grid) const;
    // The grid column of a public column number (c + 1) or a header text (in the given grid).
    int columnaPublica(const QVariant& Columna, FlexGrid* grid) const;
    void PintarFilaTabla(FlexGrid* grid, quint32 Color, int fila, int desdeColumna);
    void AplicarFormato(FlexGrid* grid);
    void UbicarControlCelda(FlexGrid* grid, QWidget* editor, int fila, int columna);
    void LlenarTablas(ado::Recordset& rs);
    void filtrarColumna(const QString& Clave, int columna, const QString& nombre);
    // The auxiliary row holding the row key of the query grid's row; -1 when none.
    int filaAuxiliarDe(int filaConsulta);
    int filaAuxiliarConClave(const QString& clave);
    void olvidarClaves()
    {
        m_indiceClaves.clear();
        m_siguienteClave = -1;
    }
    bool filaNumerica(const QVariant& fila);
    // The text of the row key n of a load (1 to the rows loaded): made once and shared by
    // every load after, which gives its rows the same keys.
    const QString& textoClaveCarga(int n);
    void ponerVisto(FlexGrid* grid, int fila, int col);

    bool m_filtro = false;
    qint32 m_tipoPivote = 0;
    int m_columnaActual = 0;
    int m_filaActual = 0;
    QVariantList m_listArray;
    QPointer<QProgressBar> m_barraExterna;
    std::unique_ptr<clsMW> m_mw;
    int m_ordenSort = 1;
    QString m_columnaFiltro;
    ado::Recordset m_rstSet;
    QHash<QString, int> m_indiceClaves;  // row key -> auxiliary row, rebuilt on demand
    qint64 m_siguienteClave = -1;        // the key the next added row gets; -1: work it out
    quint64 m_carga = 0;                 // counts loads and clears: a fill yields and may be overtaken
    std::vector<QString> m_textosClave;  // textoClaveCarga's texts: [n - 1] is key n
};
