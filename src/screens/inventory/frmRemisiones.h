#pragma once
// frmRemisiones ("Remisiones y Recibidos"): the remissions and receipts dated between two
// dates, one row per document (the history and the open day), and the door to the
// document viewer: a double click on a document row opens it, "Nuevo" opens the viewer
// with no document. Opens on the business date in both pickers with the list loaded; the
// list is loaded again only by "Consultar". Writes nothing.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class BtnGeneral;
class DAO_MovInv;
class FlexGridReport;
class QDateEdit;
class QLabel;

class frmRemisiones : public QWidget {
    Q_OBJECT
public:
    static frmRemisiones* instance();
    explicit frmRemisiones(QWidget* parent = nullptr);
    ~frmRemisiones() override;

    QLabel* lblFechaInicial = nullptr;
    QLabel* lblFechaFinal = nullptr;
    QDateEdit* dtpFechaInicial = nullptr;
    QDateEdit* dtpFechaFinal = nullptr;
    FlexGridReport* fgrRemisiones = nullptr;
    BtnGeneral* cmdConsultar = nullptr;
    BtnGeneral* cmdNuevo = nullptr;
    BtnGeneral* cmSalir = nullptr;

    // One document as the list hands it to the viewer.
    struct Documento {
        bool esRemision = true;
        QString numeroRemision;
        QString DocumentoTercero;
        QString SyA;
        QString fechaRemision;
    };
    // The document viewer lives with the purchase screens, above this one: the program
    // fills these. abrirDocumento shows one document modally; nuevoDocumento the viewer
    // without one. While empty the screen says "Opción no disponible".
    inline static std::function<void(const Documento&)> abrirDocumento;
    inline static std::function<void()> nuevoDocumento;

    void CargarLista();
    // The document of the current row; nothing on an empty list or the title row.
    void AbrirDocumentoActual();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::unique_ptr<DAO_MovInv> m_movInv;
};
