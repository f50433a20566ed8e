#pragma once
// dlgProveedor ("Proveedor"): adds, changes or deletes one supplier of the register of
// third parties, with its tax data: regime, "Gran Contribuyente", "Autorretenedor", the
// Ret. Fuente rate (typed in percent, kept as a fraction) and the ICA rate (per
// thousand). Set idCliente (0 for a new supplier) and show it modally.

#include "foundation/TipoTercero.h"

#include <QDialog>

class BtnGeneral;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class TextSearch;
class TextValidador;

class dlgProveedor : public QDialog {
    Q_OBJECT
public:
    static dlgProveedor* instance();
    explicit dlgProveedor(QWidget* parent = nullptr);

    qint32 idCliente = 0;

    int exec() override;
    void Form_Load();
    void cmdAceptar_Click();
    void cmdEliminar_Click();
    void txtsNombre_SelectOption(const QStringList& fila);
    // The record being edited (what "Aceptar" saves and "Eliminar" deletes).
    const TipoTercero& Registro() const { return m_tercero; }

    TextSearch* txtsNombre = nullptr;
    TextSearch* txtsDocumento = nullptr;
    QLineEdit* TextTelefono1 = nullptr;
    QLineEdit* TextTelefono2 = nullptr;
    QLineEdit* TextDireccion = nullptr;
    QLineEdit* TextMail = nullptr;
    QLineEdit* TextNRepresentante = nullptr;
    QComboBox* cboPersona = nullptr;
    QComboBox* cboRegimen = nullptr;
    QCheckBox* chkGranContribiyente = nullptr;
    QCheckBox* chkAutorretenedor = nullptr;
    QLineEdit* TextCiudad = nullptr;
    QGroupBox* frmImpuestos = nullptr;
    TextValidador* txtRteFteP = nullptr;
    TextValidador* txtIcaP = nullptr;
    BtnGeneral* cmdAceptar = nullptr;
    BtnGeneral* CommandButton = nullptr;
    BtnGeneral* cmdEliminar = nullptr;

private:
    void Mostrar(const TipoTercero& t);
    TipoTercero m_tercero;
};
