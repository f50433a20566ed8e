#pragma once
// "Credito Clientes": picks a third party (search by document or by name) or registers a
// new one as a customer, corrects its telephone and address, and, with "Fecha Pago Credito
// Ventas" on, takes the date the credit is to be paid. Shown modally; the caller then reads
// idTercero (0 when cancelled), NombreCliente and fechaPago. A name is required.

#include "data/parties/DAO_Terceros.h"

#include <QDialog>

class BtnGeneral;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class TextSearch;

class dlgClienteCredito : public QDialog {
    Q_OBJECT
public:
    static dlgClienteCredito* instance();
    dlgClienteCredito();
    int exec() override;

    qint32 idTercero = 0;
    QString NombreCliente;
    QString fechaPago;

    TextSearch* TextDocumento = nullptr;
    TextSearch* TextNombre = nullptr;
    QLineEdit* TextTelefono = nullptr;
    QLineEdit* TextDireccion = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* ComboMedioPago = nullptr;
    QDateEdit* dtpFechaPago = nullptr;
    QLabel* lblFechaPago = nullptr;
    BtnGeneral* OKButton = nullptr;
    BtnGeneral* CancelButton = nullptr;

    void Cargar();
    void Elegir(const QStringList& fila);
    void Aceptar();

private:
    DAO_Terceros m_terceros;
    TipoTercero m_tercero;
};
