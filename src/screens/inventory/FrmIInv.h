#pragma once
// FrmIInv ("Inventario"): the physical count of one count group. "Ver Registro" lists the
// group's supplies with the date and quantity of their last count; the editor txtPivote
// stands over the count cell of the current row (digits and the decimal comma only).
// Enter or Down with a quantity stores it in the row, dates it the business date minus
// one day and moves on; Down with an empty editor and Up skip rows whose parent code ends
// in "0000". Saving records every typed quantity as a count (each count on its own,
// whole), and, with "Registro Completo Inventario", a supply neither counted now nor
// already counted for the day as 0; then the balances are queued for the server and the
// count sheet may be printed. The buttons stay off while the save runs.
//
// "Lista inventario" opens the assignment view: every supply against every count group;
// a click under a group moves the supply into it, under "NINGUNO" out of every group,
// stored at once.

#include <QWidget>

class BtnGeneral;
class FlexGrid;
class QComboBox;
class QLabel;
class QProgressBar;
namespace ui {
class CajaTexto;
}

class FrmIInv : public QWidget {
    Q_OBJECT
public:
    static FrmIInv* instance();
    explicit FrmIInv(QWidget* parent = nullptr);

    QComboBox* cmbCategorias = nullptr;
    QLabel* LabelCategoria = nullptr;
    BtnGeneral* ButtonFiltro = nullptr;
    FlexGrid* mshTablaRegistro = nullptr;
    ui::CajaTexto* txtPivote = nullptr;
    BtnGeneral* ButtonGrabar = nullptr;
    BtnGeneral* ButtonImprimir = nullptr;
    BtnGeneral* ButtonCerrar = nullptr;
    QProgressBar* pgrProcesoGuardado = nullptr;
    BtnGeneral* ButtonConfiguracion = nullptr;
    FlexGrid* mshTablaAsignacionLista = nullptr;
    QLabel* lblConfiguracion = nullptr;

    // The number of the chosen group; 0 while none is chosen.
    qint16 NumeroGrupo() const;
    void VerRegistro();
    void Grabar();
    void ImprimirRegistro();
    void AbrirAsignacion();
    // A click in the assignment grid on the cell (fila, columna).
    void Asignar(int fila, int columna);
    // Places the editor over the count cell of the current row.
    void UbicarEditor();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Abrir();
    void CargarGrupo(qint16 grupo);
    void TeclaEditor(int& KeyCode, int Shift);
    void Repintar(int fila);
    void SoltarRaton();
    void ClickAsignacion();
    int Columna(const QString& titulo) const;
    void Ocupado(bool si);

    int m_orden = 1;
};
