#pragma once
// frmAdProductoMercado ("REGISTRO DE PRODUCTO"): registers a retail product in one step:
// a name, a top-level class picked with one click, an optional barcode and a price. The
// product is created not for sale in the menu (area and category "NN"), with its supply.
// No menu offers it.

#include "foundation/TipoProducto.h"
#include "foundation/TipoInsumo.h"

#include <QList>
#include <QString>
#include <QWidget>

class BtnGeneral;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLineEdit;
class TextValidador;

class frmAdProductoMercado : public QWidget {
    Q_OBJECT
public:
    static frmAdProductoMercado* instance();
    explicit frmAdProductoMercado(QWidget* parent = nullptr);

    QLineEdit* txtNombreProducto = nullptr;
    QFrame* frmCodigo = nullptr;
    QList<QCheckBox*> chkCodigoAB;
    TextValidador* txtCodigoBarras = nullptr;
    TextValidador* txtPrecio = nullptr;
    BtnGeneral* cmdGrabar = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    QString ClaseElegida;
    QList<TipoPuab> ClasesNivel2;
    TipoProducto ProductoNuevo;

    void RefrescarRegistro();
    void ElegirClase(int i);
    void Grabar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QGridLayout* m_rejilla = nullptr;
};
