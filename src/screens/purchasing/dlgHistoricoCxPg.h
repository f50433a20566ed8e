#pragma once
// dlgHistoricoCxPg ("Historico cuentas cerradas"): the settled ledger rows of one third
// party dated within two dates (both included), in a report grid that can be exported.
// The third party is the last one picked in the search box; typing without picking does
// not change it.

#include <QWidget>
#include <memory>

class BtnGeneral;
class DAO_CxPg;
class FlexGridReport;
class QDateEdit;
class QLabel;
class TextSearch;

class dlgHistoricoCxPg : public QWidget {
    Q_OBJECT
public:
    static dlgHistoricoCxPg* instance();
    explicit dlgHistoricoCxPg(QWidget* parent = nullptr);
    ~dlgHistoricoCxPg() override;

    TextSearch* txtNombreTercero = nullptr;
    QDateEdit* dtpFechaInicial = nullptr;
    QDateEdit* dtpFechaFinal = nullptr;
    QLabel* lblGeneral[3] = {};
    BtnGeneral* cmdConsultar = nullptr;
    BtnGeneral* cmdCerrar = nullptr;
    FlexGridReport* fgrHistorico = nullptr;

    qint32 idTercero = 0;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Buscar();

    std::unique_ptr<DAO_CxPg> m_cxpg;
    bool m_cargado = false;
};
