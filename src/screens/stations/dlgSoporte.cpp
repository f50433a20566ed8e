/*
 * Collects a support message with two optional details and hands it to DAO_Comunicaciones,
 * reporting the result in message boxes. The constructor builds the form and connects the buttons;
 * cmdEnviar_Click does the rest in a fixed order: check the message, create the data object if
 * needed, store, and only then empty the boxes and close. Both early returns, for an empty message
 * and for a vb::Error, leave the window open with its contents.
 */
#include "dlgSoporte.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Utilidades.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

dlgSoporte* dlgSoporte::instance()
{
    return ui::InstanciaGlobal<dlgSoporte>();
}

dlgSoporte::dlgSoporte(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("dlgSoporte"));
    setWindowTitle(QStringLiteral("Mensaje de soporte"));
    setAttribute(Qt::WA_DeleteOnClose);  // closing unloads it: the next opening starts empty
    resize(ui::SizeTw(7200, 6600));

    // The position in this list is the index into lblExplicacion, which the layout below uses:
    // entry 3, the explanation, goes on top, then 0 above the message box, 1 above the name and 2
    // above the telephone. Reordering the texts puts them over the wrong boxes.
    const QStringList textos = {
        QStringLiteral("* Duda o comentario (Obligatorio)"),
        QStringLiteral("Tu nombre (opcional)"),
        QStringLiteral("Telefono de contacto (opcional)"),
        QStringLiteral("Este mensaje sera enviado por correo electrónico y contestado via telefonica por nuestros "
                       "tecnicos"),
    };
    for (const QString& t : textos) {
        auto* l = new QLabel(t, this);
        l->setWordWrap(true);
        lblExplicacion << l;
    }
    txtMensajeSoporte = new QPlainTextEdit(this);
    txtMensajeSoporte->setObjectName(QStringLiteral("txtMensajeSoporte"));
    txtMensajeSoporte->setTabChangesFocus(true);
    txtNombre = new QLineEdit(this);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtTelefono = new QLineEdit(this);
    txtTelefono->setObjectName(QStringLiteral("txtTelefono"));
    ui::CajasTactiles({txtNombre, txtTelefono});
    cmdEnviar = new QPushButton(QStringLiteral("Enviar"), this);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    cmdEnviar->setMinimumSize(ui::SizeTw(1800, 700));
    // The way out a finger takes, left of "Enviar": as closing the window.
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setMinimumSize(ui::SizeTw(1800, 700));
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);

    auto* capas = new QVBoxLayout(this);
    capas->addWidget(lblExplicacion[3]);
    capas->addWidget(lblExplicacion[0]);
    capas->addWidget(txtMensajeSoporte, 1);
    capas->addWidget(lblExplicacion[1]);
    capas->addWidget(txtNombre);
    capas->addWidget(lblExplicacion[2]);
    capas->addWidget(txtTelefono);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdSalir);
    botones->addWidget(cmdEnviar);
    capas->addLayout(botones);

    connect(cmdEnviar, &QPushButton::clicked, this, &dlgSoporte::cmdEnviar_Click);
}

// Defined here, where DAO_Comunicaciones is a complete type: the header only declares it forward,
// and the unique_ptr needs the full class to delete it.
dlgSoporte::~dlgSoporte() = default;

void dlgSoporte::showEvent(QShowEvent* evento)
{
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QWidget::showEvent(evento);
}

void dlgSoporte::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
}

void dlgSoporte::cmdEnviar_Click()
{
    const QString mensaje = txtMensajeSoporte->toPlainText();
    // Only a message with no characters at all is refused; one made of spaces or line ends passes
    // this test.
    if (mensaje.isEmpty()) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Debes escribir un mensaje"), ui::vbExclamation);
        txtMensajeSoporte->setFocus();
        return;
    }
    // Created at the first accepted message and kept, so a second try after a failure uses the
    // same object.
    if (!m_comunicaciones)
        m_comunicaciones = std::make_unique<DAO_Comunicaciones>();
    try {
        m_comunicaciones->setEMailSoporte(txtNombre->text(), mensaje, txtTelefono->text());
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("No se pudo enviar el mensaje.\n") + e.Description(),
                                             ui::vbCritical);
        return;
    }
    txtMensajeSoporte->clear();
    txtNombre->clear();
    txtTelefono->clear();
    Utilidades::MostrarMensajePlataforma(QStringLiteral("Tu mensaje ha sido enviado"), ui::vbInformation);
    close();
}
