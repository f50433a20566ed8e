#pragma once
// FrmVerInvt ("Consulta de Inventario"): the stock of one count group. "Ver saldos" lists
// every supply's balance of the open day (the count of the day before, else the last
// close's balance, plus the day's sales, purchases, movements and open production), or,
// with another date in the picker, the balance at the close of that date rebuilt from the
// movement history ("Saldo al cierre " + date). "Agotados" lists the supplies at or below
// zero, "Lista mercado" those at or below their minimum stock with the purchase suggested
// up to the maximum. The grid's print button prints the balances shown (nothing for a
// view without balances). The buttons stay off while a view is built. Writes nothing.

#include <QWidget>

class BtnGeneral;
class FlexGridReport;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;

class FrmVerInvt : public QWidget {
    Q_OBJECT
public:
    static FrmVerInvt* instance();
    explicit FrmVerInvt(QWidget* parent = nullptr);

    QLabel* LabelCTipo = nullptr;
    QComboBox* ComboTipo = nullptr;
    QLabel* Label1 = nullptr;
    QDateEdit* dtpFecha = nullptr;
    BtnGeneral* ButtonFiltro = nullptr;
    BtnGeneral* ButtonAgotados = nullptr;
    BtnGeneral* ButtonMercado = nullptr;
    BtnGeneral* btnCerrar = nullptr;
    FlexGridReport* FlexGridReport1 = nullptr;
    QProgressBar* pgrCarga = nullptr;

    // The group number of the selected entry; 0 when none is selected.
    qint16 NumeroGrupo() const;
    void VerSaldos();
    void VerAgotados();
    void VerMercado();
    void Imprimir();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    enum class Vista { Saldos, Agotados, Mercado };
    void Abrir();
    void VistaDia(Vista vista);
    void VistaCierre(const QString& fecha);
    void Ocupado(bool si);
    QString FechaElegida() const;

    bool m_ocupado = false;
};
