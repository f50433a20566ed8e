#pragma once
// DialogEgresos ("Registro de Egresos"): the expense items (rows of INVENTAR), each filed
// under a sub-account of the chart of accounts. A name that is not yet an item is
// registered; an existing one has its type and account changed. Nothing is deleted and
// nothing is written before "Grabar", which needs a type and a sub-account chosen for
// the item at hand.

#include <QDialog>

class BtnGeneral;
class FlexGrid;
class QComboBox;
class QFrame;
class QLabel;
class TextSearch;

class DialogEgresos : public QDialog {
    Q_OBJECT
public:
    static DialogEgresos* instance();
    explicit DialogEgresos(QWidget* parent = nullptr);

    void Reiniciar();
    void AceptarNombre();
    void ComboTipoGasto_Click();
    void listaCodigoContable_Click();
    void ButtonGrabar_Click();

    // The code stored for an account: a sub-account of 6 digits or fewer gains "001".
    static QString CodigoAuxiliar(const QString& cuenta);

    QString modo;    // "Inventario", "Modificando", "o" after a save
    QString cuenta;  // the class digit of the type, then the sub-account picked

    TextSearch* txtNombre = nullptr;
    BtnGeneral* ButtonAceptar = nullptr;
    BtnGeneral* ButtonGrabar = nullptr;
    BtnGeneral* ButtonSalir = nullptr;
    QLabel* LabelCinsumoSelec = nullptr;
    QFrame* Frame = nullptr;
    QComboBox* ComboTipoGasto = nullptr;
    QLabel* LabelCTipo = nullptr;
    QLabel* LabelTip2 = nullptr;
    FlexGrid* listaCodigoContable = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    bool m_subcuenta = false;  // a sub-account was picked for the item at hand
    bool m_cargado = false;
};
