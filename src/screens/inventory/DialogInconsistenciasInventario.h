#pragma once
// DialogInconsistenciasInventario ("INCONSISTENCIAS DE INVENTARIO"): what the counts
// revealed. The default view lists the shortage and surplus rows of one day ("Dia") or
// one month ("Mes"), a bold heading row per category group; a click on a supply row shows
// its kardex from the date box, its fixed recipe and the products whose recipe uses it.
// The three traceability views paint, per supply of a category, one cell per kind of
// event (purchase, sale, transfer, recipe, count, production, own recipe) white, yellow
// or red. "Recalcular" rebuilds the differences of every counted supply, each in its own
// transaction, with the screen locked meanwhile; the list's print button prints, per
// count group, its count register and then its inconsistency listing.

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class DAO_Inventar;
class DAO_MovInv;
class DAO_Rzs;
class FlexGrid;
class FlexGridReport;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class DialogInconsistenciasInventario : public QWidget {
    Q_OBJECT
public:
    static DialogInconsistenciasInventario* instance();
    explicit DialogInconsistenciasInventario(QWidget* parent = nullptr);
    ~DialogInconsistenciasInventario() override;

    QGroupBox* FrameTipo = nullptr;
    QList<QRadioButton*> Opt;  // 0 shortages and surpluses, 1-3 traceability by category
    QGroupBox* FrameMostrar = nullptr;
    QList<QRadioButton*> Opt1;  // 0 "Mes", 1 "Dia"
    QDateEdit* DTPicker1 = nullptr;
    QPushButton* cmdReCalcular = nullptr;
    QPushButton* cmdSalir = nullptr;  // closes the window
    FlexGridReport* FlexDifer = nullptr;
    FlexGridReport* FlexInsumos = nullptr;
    QLabel* LblRz = nullptr;
    FlexGrid* FlexRz = nullptr;
    QLabel* LblComp = nullptr;
    FlexGrid* FlexComponenteD = nullptr;

    void CargarFechaConteo();
    void CargarFaltantesSobrantes();
    void CargarReceta();
    void CargarComponentes();
    void CargarTrazabilidad();
    void Recalcular();
    void Imprimir();
    // A click on the list: keeps the row's code, date and concept and, for a supply row,
    // shows its kardex, recipe and components.
    void SeleccionarFila();

    QString CodigoSeleccionado() const { return m_codigo; }
    QString FechaSeleccionada() const { return m_fecha; }
    QString ConceptoSeleccionado() const { return m_concepto; }
    QString Categoria() const { return m_categoria; }
    bool Recalculando() const { return m_recalculando; }

    // The colour (stored value) of a traceability cell of the category, named by its
    // column title, with its event seen or not.
    static quint32 ColorTrazabilidad(const QString& categoria, const QString& columna, bool marcado);
    // "01/mm/yyyy" of the month two months before the business date's.
    static QString InicioRecalculo(const QDate& fechaTrabajo);
    // How many supplies pass between two advances of the progress bar.
    static int PasoProgreso(int maximo) { return qMax(1, maximo / 20); }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ElegirTipo();
    void Ubicar();
    DAO_Inventar& Inventar();
    DAO_MovInv& MovInv();
    DAO_Rzs& Rzs();

    std::unique_ptr<DAO_Inventar> m_inventar;
    std::unique_ptr<DAO_MovInv> m_movInv;
    std::unique_ptr<DAO_Rzs> m_rzs;
    QString m_codigo;
    QString m_fecha;
    QString m_concepto;
    QString m_categoria;
    bool m_vistaAncha = false;
    bool m_recalculando = false;
};
