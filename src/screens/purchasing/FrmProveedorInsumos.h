#pragma once
// FrmProveedorInsumos ("Relación Proveedor Insumos"): a lighter look at the closed days'
// purchases. Its supply box offers the supplies that are not products (highlighted) and at
// most 7 products; a picked supply lists its purchase lines between the two dates
// ("Buscar" under the supply), a picked supplier every row booked to it between the same
// dates ("Buscar" under the supplier). Both ends of the range are included; the open
// day's purchases appear after the daily close. No menu opens it.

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
class TextSearch;

class FrmProveedorInsumos : public QWidget {
    Q_OBJECT
public:
    static FrmProveedorInsumos* instance();
    explicit FrmProveedorInsumos(QWidget* parent = nullptr);
    ~FrmProveedorInsumos() override;

    TextSearch* txtInsumo = nullptr;
    TextSearch* txtProveedor = nullptr;
    QDateEdit* dtpFechaInicial = nullptr;
    QDateEdit* dtpFechaFinal = nullptr;
    BtnGeneral* cmdBuscarInusmo = nullptr;
    BtnGeneral* cmdBuscarProveedor = nullptr;
    FlexGridReport* fgrListaInsumos = nullptr;
    FlexGridReport* fgrListaProveedor = nullptr;

    const TipoInsumo& insumo() const { return m_insumo; }
    const TipoTercero& proveedor() const { return m_proveedor; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void ElegirInsumo(const QStringList& fila);
    void ElegirProveedor(const QStringList& fila);
    void BuscarInsumo();
    void BuscarProveedor();

    std::unique_ptr<DAO_Inventar> m_inventar;
    std::unique_ptr<DAO_Terceros> m_terceros;
    std::unique_ptr<Dao_ConGen> m_congen;
    TipoInsumo m_insumo;
    TipoTercero m_proveedor;
    bool m_cargado = false;
};
