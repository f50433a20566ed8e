#pragma once
// FrmEntregaDCaja ("Inventario de Valores en Efectivo"): the cashier counts the till
// denomination by denomination and registers the count as a cash hand-over.
//
// Counting: the ten denominations stand as pictures; the picture button covers the
// selected one (mouse over a picture, or the arrow keys in the hidden key box). A click
// on the picture button (or Enter) opens the quantity box; a second click (or Enter)
// registers the quantity as a line of the count grid, largest denomination first, a
// denomination counted again replacing its line. The quantity is a whole number written
// in digits: one with a "," or a "." ("12.5", "1,5", "1.000") registers nothing, a message
// says why, and it stays in the box for the cashier to correct; an empty box counts 0.
//
// Registering ("Registrar"): the first registration of the business date is the opening
// count, confirmed by the cashier alone (with "Actualizar Saldo Entrega" it becomes the
// day's opening cash); the screen closes and the program goes on. Every later one needs
// the key of another user of level "MAESTRO" or "CAJERO", typed in the masked key box;
// the program then ends so that the next user signs in. "Registro Final" registers with
// the cashier as approver, without question or key, and ends the program.
//
// The records are written in one transaction by DAO_EntrEfectivo.Registrar, which also
// checks that the business date is still the one read when the registration started;
// the partial close prints after the commit, from the figures the records hold, for a
// user with "Consultar Entrega Efectivo". A refused or failed registration is shown and
// leaves the count on screen, with nothing written.
//
// "Lista Parciales" and "Historial" show only for the right "Consultar Saldo Caja".
// Opened modally from the cash-register screen. Single instance; holds no SQL.

#include <QDialog>
#include <QString>

class BtnGeneral;
class DAO_EntrEfectivo;
class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmEntregaDCaja : public QDialog {
    Q_OBJECT
public:
    static FrmEntregaDCaja* instance();
    explicit FrmEntregaDCaja(QWidget* parent = nullptr);
    ~FrmEntregaDCaja() override;

    // The denomination of a picture index (0 outside 0 to 9).
    static qint32 Denominacion(int indice);
    // The index an arrow key (Qt::Key_Right, ...) selects from `indice`.
    static int Navegar(int indice, int tecla);

    QFrame* Frame1 = nullptr;
    QLabel* Image1[10] = {};
    QPushButton* Command1 = nullptr;  // the picture button
    QLineEdit* Txt = nullptr;         // the key box, out of sight
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;  // the quantity
    FlexGrid* MSFlexGrid1 = nullptr;
    QLabel* lblTotalRegistrado = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtObservaciones = nullptr;
    QLabel* Label3 = nullptr;
    BtnGeneral* cmdCerrar = nullptr;
    BtnGeneral* cmdParcial = nullptr;
    BtnGeneral* cmdRegistrar = nullptr;
    BtnGeneral* cmdHistorialEntregas = nullptr;
    BtnGeneral* cmdRegistroFinal = nullptr;

    int seleccion() const { return m_seleccion; }
    double totalContado() const { return m_total; }

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void InicializarConteo();
    void RefrescarConteo();
    void ResaltarDenominacion();
    void CubrirImagen(int indice);
    void AbrirCantidad(bool marcar);
    void RegistrarDenominacion();
    void cmdRegistrar_Click();
    void cmdRegistroFinal_Click();
    void cmdParcial_Click();
    // Writes the hand-over and prints the partial close; false when nothing was written.
    bool GrabarEntrega(const QString& aprueba, const QDate& fecha, bool apertura);
    void Terminar(const QString& aprobador);
    DAO_EntrEfectivo& entregas();

    double m_total = 0;
    int m_seleccion = 0;
    bool m_ingresando = false;  // the quantity box is open for a click
    DAO_EntrEfectivo* m_entregas = nullptr;
};
