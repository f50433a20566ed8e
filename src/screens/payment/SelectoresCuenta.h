#pragma once
// The order screen's billing pickers, each a modal dialog that hands one choice back
// through public members (set anew at every showing):
//   dlgMediosPago "Medios de Pago": NombreMedioPago, the means pressed ("" when closed);
//   dlgListaPrecio "Lista de precio": listaPrecio, the list pressed (0 base prices);
//     accepted only on a list pressed: "Cancelar", Escape and the window's close reject it;
//   dlgDescuento "Descuento": descuentoPorcentaje (5..50) or descuentoValor (typed),
//     both 0 when closed.

#include <QDialog>
#include <QVariant>

class BotonCancelar;
class BtnGeneral;
class MatrizBotones;
class TextValidador;

class dlgMediosPago : public QDialog {
    Q_OBJECT
public:
    static dlgMediosPago* instance();
    dlgMediosPago();
    int exec() override;
    void CrearBotonesMediosPago();
    QString NombreMedioPago;
    MatrizBotones* BtnMedioPago = nullptr;
};

class dlgListaPrecio : public QDialog {
    Q_OBJECT
public:
    static dlgListaPrecio* instance();
    dlgListaPrecio();
    int exec() override;
    void Cargar();
    QVariant listaPrecio = 0;
    MatrizBotones* mtzListaPrecios = nullptr;
    BotonCancelar* cmdCancelar = nullptr;
};

class dlgDescuento : public QDialog {
    Q_OBJECT
public:
    static dlgDescuento* instance();
    dlgDescuento();
    int exec() override;
    void Cargar();
    // Enter in the value box or "Aceptar": the typed value (0 when not a number).
    void AceptarValor();
    qint32 descuentoPorcentaje = 0;
    double descuentoValor = 0;
    MatrizBotones* mtzDescuentos = nullptr;
    TextValidador* TextValidador1 = nullptr;
    BtnGeneral* BtnGeneral1 = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
