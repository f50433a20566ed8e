#pragma once
// "Devoluciones": a customer gives back a quantity of a product sold on an invoice. The
// return is recorded as a stock movement and a numbered return voucher (RegistroDevolucion);
// no money moves and the invoice is not changed. Opened modally from the order screen; it
// closes itself after every registration attempt that passes the checks.

#include "foundation/TipoProducto.h"

#include <QDialog>

class BtnGeneral;
class TextSearch;
class TextValidador;

class dlgDevoluciones : public QDialog {
    Q_OBJECT
public:
    static dlgDevoluciones* instance();
    dlgDevoluciones();
    int exec() override;

    TextSearch* txtNombreProducto = nullptr;
    TextValidador* txtCantidad = nullptr;
    TextValidador* txtValor = nullptr;
    TextValidador* txtIdFactura = nullptr;
    BtnGeneral* cmdAceptar = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    void Cargar();
    void ElegirProducto(const QStringList& fila);
    void CalcularValor();   // Enter in the quantity box
    void ValidarValor();    // the value box loses the focus
    void Aceptar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TipoProducto m_producto;  // the product picked last (price 0 until one is picked)
};
