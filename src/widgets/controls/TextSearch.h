#pragma once
// TextSearch: the program's find-as-you-type box. While the user types, the rows whose
// text contains the typed words are listed under the box; picking one raises
// SelectOption with its field values.
//
// Sources of the rows:
//  - CargarConsulta(sql): a statement with the parameter "@Item", run at every search
//    with "@Item" bound to the typed words as a LIKE value ("PAN  BLANCO" ->
//    "%PAN%BLANCO%", PatronLike::ParametroBusqueda);
//  - CargarSqlSentence(parts): a statement built from a cSqlSentence, one WHERE clause
//    per typed word, each word bound as a parameter;
//  - CargarRecordSet(rs) / CargarArray(list): rows loaded once and matched in memory
//    (the columns of ColumnaFiltro, VB pattern rules, without case).
// The search runs 400 ms after a key typed into a non-empty box, or at once on Enter.
// Escape while the list shows closes the list (the screen stays open).
// A query that fails leaves the list as it was (the failure is written to the log).
//
// The list (Tabla1) shows at most NumeroResultados rows (one less in memory mode). In a
// window, while shown, it lies over the window's other controls under the box (above it
// when there is more room there), so that no frame or group box around the box cuts it;
// it comes back into the control when hidden. A box that is a window itself grows to
// hold it.
// column 0 of both grids holds the store row's number and is never seen; field k of a
// row is grid column k + 1. Sizes are in twips.

#include "cSqlSentence.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/PropertyBag.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QTimer;
namespace ui {
class CajaTexto;
}

class TextSearch : public QWidget {
    Q_OBJECT
public:
    explicit TextSearch(QWidget* parent = nullptr);
    ~TextSearch() override;

    // In a layout the box takes the height of its text box; its list, while shown, lies
    // over what is under it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // ---- properties ----
    // The enabled state of the box the user types in.
    bool Enabled() const;
    void setEnabled(bool valor);
    // Rows of the list whose field `columna` (from 0) equals `patron` (numbers compared
    // as whole numbers, texts without case) get the back colour. A first rule with
    // colour 0 disables every rule.
    void setResaltarIgualQue(qint16 columna, const QString& patron, quint32 color);
    // Adds a field (from 0) to those matched in memory (the first call replaces the
    // default, field 0).
    void setColumnaFiltro(qint16 columna);
    // A fixed width (twips) for a field; 0 hides it.
    void setColWidth(qint16 columna, qint32 ancho);
    QString Caption() const;
    void setCaption(const QString& caption);
    QString Text() const;
    // Puts the text into the box (Change follows) without searching.
    void setText(const QString& texto);
    // Get: the number of rows listed now. Set: the most rows a search lists.
    int NumeroResultados() const;
    void setNumeroResultados(qint16 n);
    // The field values of a list row (-1: the current one); empty texts where a cell
    // cannot be read.
    QStringList valor(int fila = -1);
    void setSelLength(double valor);

    // ---- methods ----
    void TextBuscar_KeyPress(int& KeyAscii);
    void CargarConsulta(const QString& consulta);
    void CargarSqlSentence(std::shared_ptr<cSqlSentence> mSqls);
    void CargarRecordSet(ado::Recordset rs);
    void CargarArray(const QStringList& lista);
    void Limpiar();
    // Whether some loaded row holds exactly the box's text in that grid column.
    bool Pertenece(qint16 columna);
    void PintarFila(int fila, quint32 color);

    // Design-time settings "Text" (default "AutoCompletador") and "Caption".
    void ReadProperties(const ui::PropertyBag& bolsa);
    void WriteProperties(ui::PropertyBag& bolsa) const;

    // ---- the parts, for screens and tests ----
    ui::CajaTexto* TextBuscar = nullptr;  // the box the user types in
    QLineEdit* TextCaption = nullptr;     // the placeholder over it
    QLabel* Imagen = nullptr;             // an empty area at the right of the box
    FlexGrid* Tabla1 = nullptr;           // the result list
    FlexGrid* Tabla2 = nullptr;           // every loaded row; never shown
    QTimer* trmFirtro = nullptr;          // the 400 ms search delay
    bool ListaMostrada() const { return m_listaMostrada; }

signals:
    void SelectOption(const QStringList& fila);
    void Change(QString& texto);
    void KeyPress(int& KeyAscii);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Regla {
        QString patron;
        qint16 columna = -1;
        quint32 color = 0;
    };
    struct Ancho {
        qint16 columna = 0;
        qint32 ancho = 0;
    };

    void Buscar(const QString& texto);
    void LlenarTabla(ado::Recordset& rs, FlexGrid* tabla);
    void CopiarFila(int j);
    void Dimensionar();
    void AplicarResaltados();
    void ResaltarSeleccion();
    void Seleccionar();
    void OcultarLista();
    void AcomodarControles();
    void AlCambiarTexto();
    void AlBajarTecla(int& KeyCode, int Shift);
    void AlSoltarTeclaLista(int& KeyCode, int Shift);
    void AlCambiarFilaLista();
    void UbicarListaEnVentana();
    void DevolverLista();
    int AltoCaja() const;
    void FijarAltoTw(int twips);

    qint16 m_numeroResultados = 10;
    QString m_texto;
    QString m_caption;
    QString m_consulta;
    std::shared_ptr<cSqlSentence> m_sentencia;
    QList<qint16> m_columnasFiltro{-1};
    QList<Ancho> m_anchosColumna{Ancho{}};
    QList<Regla> m_reglasResaltado{Regla{}};
    bool m_columnasFiltroIniciales = true;
    bool m_reglasIniciales = true;
    bool m_ajustePendiente = true;
    QStringList m_valor;
    bool m_listaMostrada = false;
    int m_enCodigo = 0;  // > 0 while the control itself moves the list's current row
    bool m_resaltando = false;
    QPointer<QWidget> m_ventanaLista;  // the window the shown list lies in, when not this control
    QPointer<FlexGrid> m_lista;        // Tabla1, while it lives
    QSize m_tamanoLista;               // the list's size for its rows (px)
};
