#pragma once
// frmComprasProveedor ("Compras por proveedor"): over the closed days' movement ledger,
// from whom and at what price one supply was bought between two dates ("Por insumo"), and
// every row booked to one supplier between two dates ("Por Proveedor"). Both ranges
// include their end dates. The open day's purchases appear after the daily close.

#include <QWidget>
#include <memory>

#include "foundation/TipoInsumo.h"
#include "foundation/TipoTercero.h"

class BtnGeneral;
class DAO_Inventar;
class DAO_Terceros;
class Dao_ConGen;
class FlexGridReport;
class QDateEdit;
class QTabWidget;
class TextSearch;

class frmComprasProveedor : public QWidget {
    Q_OBJECT
public:
    static frmComprasProveedor* instance();
    explicit frmComprasProveedor(QWidget* parent = nullptr);
    ~frmComprasProveedor() override;

    QTabWidget* SSTab = nullptr;
    TextSearch* txtInsumo = nullptr;
    QDateEdit* dtpFechaInicial = nullptr;
    QDateEdit* dtpFechaFinal = nullptr;
    BtnGeneral* cmdConsultarInsumo = nullptr;
    FlexGridReport* fgrInsumo = nullptr;
    TextSearch* txtProvedor = nullptr;
    QDateEdit* dtpFechaInicialProveedor = nullptr;
    QDateEdit* dtpFechaFinalProveedor = nullptr;
    BtnGeneral* cmdConsultarProvedor = nullptr;
    FlexGridReport* fgrProveedor = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    const TipoInsumo& insumo() const { return m_insumo; }
    const TipoTercero& proveedor() const { return m_proveedor; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void ConsultarInsumo();
    void ConsultarProveedor();

    std::unique_ptr<DAO_Inventar> m_inventar;
    std::unique_ptr<DAO_Terceros> m_terceros;
    std::unique_ptr<Dao_ConGen> m_congen;
    TipoInsumo m_insumo;
    TipoTercero m_proveedor;
    bool m_cargado = false;
};
