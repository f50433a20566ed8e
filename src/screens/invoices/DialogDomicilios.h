#pragma once
// "Registro de Clientes con Domicilios": the customer of a delivery order, found by phone
// or name among the third parties (with what that customer ordered before), brought back
// from the customer picker, or registered. "Aceptar" writes the customer (the one picked
// or brought back in this showing; otherwise the third party of that exact name, or a new
// one) with its customer role in one transaction and closes the dialog accepted; the
// order screen then takes idCliente and the three boxes' texts.

#include "data/parties/DAO_Terceros.h"
#include "data/reservations/DAO_Clientes.h"

#include <QDialog>

class BtnGeneral;
class FlexGridReport;
class QPushButton;
class TextSearch;
class TextValidador;

class DialogDomicilios : public QDialog {
    Q_OBJECT
public:
    static DialogDomicilios* instance();
    DialogDomicilios();
    int exec() override;

    qint32 idCliente = 0;

    TextSearch* txtTelefono = nullptr;
    TextSearch* txtNombre = nullptr;
    TextValidador* txtDireccion = nullptr;
    QPushButton* ImageSelectCliente = nullptr;
    FlexGridReport* fgrPreferencias = nullptr;
    BtnGeneral* CommandCargarRegistro = nullptr;

    void Activar();
    void ElegirPorTelefono(const QStringList& fila);
    void ElegirPorNombre(const QStringList& fila);
    void CargarPreferencias();
    void AgregarCliente();
    void Aceptar();

private:
    void Elegir(const QStringList& fila, TextSearch* otra);
    void NombreCambio();
    DAO_Terceros m_terceros;
    DAO_Clientes m_clientes;
    TipoTercero m_tercero;
};
