#pragma once
// dlgRegistroCliente ("Registro Cliente"): adds, changes or deletes one third party as a
// customer. Set idCliente (0 for a new customer) and show it modally. Saving keeps the
// other roles of the third party and switches the customer role on; a third party that
// other records still refer to is not deleted.

#include <QDialog>

#include "foundation/TipoTercero.h"

class BtnGeneral;
class QLineEdit;
class TextSearch;
class TextValidador;

class dlgRegistroCliente : public QDialog {
    Q_OBJECT
public:
    static dlgRegistroCliente* instance();
    explicit dlgRegistroCliente(QWidget* parent = nullptr);

    qint32 idCliente = 0;

    int exec() override;
    void Form_Load();
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdSalir_Click();

    TextSearch* TextNombre = nullptr;
    TextSearch* TextDocumento = nullptr;
    QLineEdit* TextTelefono1 = nullptr;
    QLineEdit* TextTelefono2 = nullptr;
    QLineEdit* TextDireccion = nullptr;
    QLineEdit* TextMail = nullptr;
    TextValidador* txtCupo = nullptr;
    BtnGeneral* cmdGrabar = nullptr;
    BtnGeneral* cmdEliminar = nullptr;
    BtnGeneral* cmdSalir = nullptr;

private:
    TipoTercero m_tercero;
};
