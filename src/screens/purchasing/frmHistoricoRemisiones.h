#pragma once
// frmHistoricoRemisiones ("Historico de Remisiones"): the remission and receipt documents
// dated between two dates, one row per document, in a report grid that can be exported.
// Opens on the business date in both pickers with an empty grid; "Buscar" fills it.
// Writes nothing; "Salir" closes it.

#include <QWidget>
#include <memory>

class BtnGeneral;
class DAO_MovInv;
class FlexGridReport;
class QDateEdit;
class QLabel;

class frmHistoricoRemisiones : public QWidget {
    Q_OBJECT
public:
    static frmHistoricoRemisiones* instance();
    explicit frmHistoricoRemisiones(QWidget* parent = nullptr);
    ~frmHistoricoRemisiones() override;

    QLabel* lblFechaInicial = nullptr;
    QLabel* lblFechaFinal = nullptr;
    QDateEdit* dtpFechaInicial = nullptr;
    QDateEdit* dtpFechaFinal = nullptr;
    BtnGeneral* cmdConsultar = nullptr;
    BtnGeneral* cmdSalir = nullptr;  // closes the window
    FlexGridReport* fgrConsulta = nullptr;

    void Buscar();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::unique_ptr<DAO_MovInv> m_movInv;
};
