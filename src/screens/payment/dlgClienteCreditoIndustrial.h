#pragma once
// "Credito Cliente": creates or edits the bill's customer with document, name, telephone,
// address and tax regime (withholding and ICA rates for the common regime). Name and
// document are required. Shown modally; the caller reads idCliente (0 when closed), Nombre,
// valorRteFteP (a percentage) and valorICAP (per thousand).

#include "data/parties/DAO_Terceros.h"

#include <QDialog>

class BtnGeneral;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class TextSearch;
class TextValidador;

class dlgClienteCreditoIndustrial : public QDialog {
    Q_OBJECT
public:
    static dlgClienteCreditoIndustrial* instance();
    dlgClienteCreditoIndustrial();
    int exec() override;

    qint32 idCliente = 0;
    QString Nombre;
    double valorRteFteP = 0;
    double valorICAP = 0;

    TextSearch* txtDocumento = nullptr;
    TextSearch* txtNombre = nullptr;
    QLineEdit* TextTelefono = nullptr;
    QLineEdit* TextDireccion = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* chkComun = nullptr;
    QGroupBox* frmImpuestos = nullptr;
    TextValidador* txtRteFteP = nullptr;
    TextValidador* txtIcaP = nullptr;
    BtnGeneral* cmdAceptar = nullptr;
    BtnGeneral* cmdCerrar = nullptr;

    void Cargar();
    void Elegir(const QStringList& fila);
    void Aceptar();

private:
    DAO_Terceros m_terceros;
    TipoTercero m_tercero;
};
