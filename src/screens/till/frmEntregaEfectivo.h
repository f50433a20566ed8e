#pragma once
// frmEntregaEfectivo ("Traslado Efectivo"): records cash taken out of the till ("Entregar
// Efectivo", stored negative) or put into it ("Recibir Efectivo", stored positive) with
// an amount and a detail, as one row of the day's till ledger. The ledger row, its outbox
// row and, with "Email Entrega de Caja", the e-mail request are written in one
// transaction; the voucher ("Imprimir Notificaciones Egresos") prints after the commit.
// The detail is stored cut to 50 characters but travels whole in the e-mail and on the
// voucher. A save that passes the three checks closes the window, written or not.
// Modeless, single instance; holds no SQL.

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPushButton;
class TextValidador;

class frmEntregaEfectivo : public QWidget {
    Q_OBJECT
public:
    static frmEntregaEfectivo* instance();
    explicit frmEntregaEfectivo(QWidget* parent = nullptr);

    QCheckBox* CheckEntregar = nullptr;
    QCheckBox* CheckRecibir = nullptr;
    QGroupBox* FrameDatosTraslado = nullptr;
    TextValidador* txtValorTraslado = nullptr;
    TextValidador* txtDetalleTraslado = nullptr;
    QPushButton* CommandGrabarEntrega = nullptr;
    QPushButton* cmdSalir = nullptr;  // closes the window, writing nothing

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Marcar(QCheckBox* pulsada, QCheckBox* otra);
    void CommandGrabarEntrega_Click();
};
