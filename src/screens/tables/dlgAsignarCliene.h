#pragma once
// dlgAsignarCliene ("Asignacion de Cliente"): finds a customer by document or name, or
// registers a new one, and shows what the customer has consumed, how often they came
// and how much they were billed. OK saves the customer (with the customer role) and
// hands back its id and name; Cancel hands back nothing. Document and name are
// required: the dialog stays open with a message while either is empty.

#include "foundation/TipoTercero.h"

#include <QDialog>

class BtnGeneral;
class FlexGridReport;
class QDateEdit;
class QLineEdit;
class TextSearch;

class dlgAsignarCliene : public QDialog {
    Q_OBJECT
public:
    static dlgAsignarCliene* instance();
    explicit dlgAsignarCliene(QWidget* parent = nullptr);

    // ---- out ----
    qint32 idTercero = 0;
    QString NombreCliente;
    int Cerrado = 0;  // 1 after OK, 2 after Cancel

    TipoTercero ClienteDialogo;

    int exec() override;
    void OKButton_Click();
    void CancelButton_Click();
    void cmdLimpiarLista_Click();
    void Seleccionar(const QStringList& fila);
    void MostrarCliente();

    TextSearch* txtDocumento = nullptr;
    TextSearch* txtNombre = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtTelefono = nullptr;
    QLineEdit* txtMovil = nullptr;
    QLineEdit* txtProfesion = nullptr;
    QDateEdit* dtpFechaNacimiento = nullptr;
    FlexGridReport* fgrPreferencias = nullptr;
    QLineEdit* txtVisitas = nullptr;
    QLineEdit* txtTotalFacturado = nullptr;
    BtnGeneral* OKButton = nullptr;
    BtnGeneral* CancelButton = nullptr;
    BtnGeneral* cmdLimpiarLista = nullptr;

private:
    void Form_Load();
};
