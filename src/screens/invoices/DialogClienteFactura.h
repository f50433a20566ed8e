#pragma once
// "Seleccion y Registro de Terceros": finds a third party by document or name, or registers
// a new one, lets the user pick or add one of its branches, and hands the result back in
// public members. "Aceptar" writes the third party (new or changed) with its customer role
// in one transaction; "Salir" and the window's close box write nothing and hand back no
// third party (idTercero 0).

#include "data/parties/DAO_Terceros.h"

#include <QDialog>

class BtnGeneral;
class ControlPanelXP;
class FlexGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TextSearch;

class DialogClienteFactura : public QDialog {
    Q_OBJECT
public:
    static DialogClienteFactura* instance();
    DialogClienteFactura();
    int exec() override;

    qint32 idTercero = 0;
    qint32 Cerrado = 0;  // 1 after "Aceptar", 2 after "Salir" (or the close box)
    QString NombreCliente;
    QString Telefono;
    QString Direccion;
    QString CodSucursal;

    TextSearch* TextDocumento = nullptr;
    TextSearch* TextNombre = nullptr;
    QLineEdit* TextDireccion = nullptr;
    QLineEdit* TextCiudad = nullptr;
    QLineEdit* TextTelefono = nullptr;
    QGroupBox* frmSucursales = nullptr;
    FlexGrid* ListaSucursales = nullptr;
    QPushButton* BtnAdSucursal = nullptr;
    ControlPanelXP* PanelSucursales = nullptr;
    QLineEdit* TextNombreSucursal = nullptr;
    QLineEdit* TextDirSucursal = nullptr;
    TextSearch* TextUbicacion = nullptr;
    QLineEdit* TextTelSucursal = nullptr;
    QPushButton* BtnGrabarSucursal = nullptr;
    BtnGeneral* OKButton = nullptr;
    BtnGeneral* CancelButton = nullptr;

    void Cargar();
    void Elegir(const QStringList& fila);
    void MostrarTercero();
    void ElegirSucursal();
    void AgregarSucursal();
    void GrabarSucursal();
    void Aceptar();
    void Salir();
    const TipoTercero& tercero() const { return m_tercero; }

protected:
    void reject() override;

private:
    DAO_Terceros m_terceros;
    TipoTercero m_tercero;
    QString m_municipio;
};
