#pragma once
// dlgSoporte ("Mensaje de soporte"): the user writes a question or comment for technical
// support, with an optional name and telephone; "Enviar" queues it in the outbox as a
// support e-mail for the server (DAO_Comunicaciones::setEMailSoporte: service 4, table
// 20), which the synchroniser sends on. The texts are stored as typed.
//
// An empty message is refused ("Debes escribir un mensaje") and nothing is queued; the
// name and telephone stay. After a message was queued the boxes are emptied, the user is
// told "Tu mensaje ha sido enviado" and the dialog closes (and goes: the next opening
// starts anew). When the database refuses the row the user is told and keeps what was
// typed. Single global instance, shown modeless.

#include <QList>
#include <QWidget>
#include <memory>

class DAO_Comunicaciones;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class dlgSoporte : public QWidget {
    Q_OBJECT
public:
    static dlgSoporte* instance();
    explicit dlgSoporte(QWidget* parent = nullptr);
    ~dlgSoporte() override;

    QList<QLabel*> lblExplicacion;  // 0 message, 1 name, 2 telephone, 3 explanation
    QPlainTextEdit* txtMensajeSoporte = nullptr;
    QLineEdit* txtNombre = nullptr;
    QLineEdit* txtTelefono = nullptr;
    QPushButton* cmdEnviar = nullptr;
    QPushButton* cmdSalir = nullptr;  // closes the window, queueing nothing

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    void cmdEnviar_Click();

    std::unique_ptr<DAO_Comunicaciones> m_comunicaciones;
    bool m_cargado = false;
};
