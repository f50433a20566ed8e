/*
 * Takes a cash transfer from the cashier and hands it to TrasladoEfectivo for writing. Ticking one
 * of the two boxes brings up the frame with the amount and the detail; the save button then checks
 * the amount, the kind and the detail, in that order, and the first failure shows a message and
 * keeps the window open. After the checks the transfer is written, the voucher printed if the
 * setting asks for it, and the window closed.
 */
#include "frmEntregaEfectivo.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "data/orders/PagoCuenta.h"
#include "TrasladoEfectivo.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Variables.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/session/Sesion.h"

frmEntregaEfectivo* frmEntregaEfectivo::instance()
{
    return ui::InstanciaGlobal<frmEntregaEfectivo>();
}

frmEntregaEfectivo::frmEntregaEfectivo(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmEntregaEfectivo"));
    setWindowTitle(QStringLiteral("Traslado Efectivo"));
    resize(ui::SizeTw(5400, 4800));  // "Salir" below the frame the choice shows
    CheckEntregar = new QCheckBox(QStringLiteral("Entregar Efectivo"), this);
    CheckEntregar->setObjectName(QStringLiteral("CheckEntregar"));
    CheckEntregar->setGeometry(ui::RectTw(240, 240, 2400, 600));
    CheckRecibir = new QCheckBox(QStringLiteral("Recibir Efectivo"), this);
    CheckRecibir->setObjectName(QStringLiteral("CheckRecibir"));
    CheckRecibir->setGeometry(ui::RectTw(2760, 240, 2400, 600));
    FrameDatosTraslado = new QGroupBox(QStringLiteral("Cargar Valor a Tarjeta "), this);
    FrameDatosTraslado->setObjectName(QStringLiteral("FrameDatosTraslado"));
    FrameDatosTraslado->resize(ui::SizeTw(4900, 3000));
    txtValorTraslado = new TextValidador(FrameDatosTraslado);
    txtValorTraslado->setObjectName(QStringLiteral("txtValorTraslado"));
    txtValorTraslado->setTipo(1);
    txtValorTraslado->setCaption(QStringLiteral("<Valor>"));
    txtValorTraslado->setGeometry(ui::RectTw(120, 360, 4600, 500));
    txtDetalleTraslado = new TextValidador(FrameDatosTraslado);
    txtDetalleTraslado->setObjectName(QStringLiteral("txtDetalleTraslado"));
    txtDetalleTraslado->setTipo(0);
    txtDetalleTraslado->setCaption(QStringLiteral("<Detalle>"));
    txtDetalleTraslado->setGeometry(ui::RectTw(120, 1000, 4600, 500));
    CommandGrabarEntrega = new QPushButton(QStringLiteral("Grabar Traslado"), FrameDatosTraslado);
    CommandGrabarEntrega->setObjectName(QStringLiteral("CommandGrabarEntrega"));
    CommandGrabarEntrega->setGeometry(ui::RectTw(2600, 1800, 2100, 700));
    // Stays hidden until Marcar shows it, so no amount can be typed before a kind has been
    // clicked.
    FrameDatosTraslado->hide();
    // The way out a finger takes, in the lower right corner: as closing the window.
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    // The left edge is 5400 - 120 - 1800 = 3480, which leaves 120 twips to the right of the
    // button; its bottom at 3960 + 700 = 4660 fits in the height of 4800.
    cmdSalir->setGeometry(ui::RectTw(5400 - 120 - 1800, 3960, 1800, 700));
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);

    // The amount box shows whole pesos: a decimal comma typed there would be dropped and
    // the digits after it read as more pesos (1000,5 as 10.005). Without decimals the comma
    // is refused as the payment box refuses it, and the amount keeps the pesos typed.
    connect(txtValorTraslado, &TextValidador::KeyPress, this, [](qint16& tecla) {
        if (gFacturacionDecimales || tecla != ',')
            return;
        // The key arrives by reference, and 0 cancels it before the box takes it. With
        // gFacturacionDecimales on, the comma passes untouched.
        tecla = 0;
        ui::MsgBox(PagoCuenta::MensajeLectura(PagoCuenta::Lectura::Decimales), ui::vbExclamation,
                   QStringLiteral("Error en Registro"));
    });
    // The signal is clicked, which setChecked does not emit, so clearing the other box from Marcar
    // does not set off that box's own handler.
    connect(CheckEntregar, &QCheckBox::clicked, this, [this] { Marcar(CheckEntregar, CheckRecibir); });
    connect(CheckRecibir, &QCheckBox::clicked, this, [this] { Marcar(CheckRecibir, CheckEntregar); });
    connect(CommandGrabarEntrega, &QPushButton::clicked, this, [this] { CommandGrabarEntrega_Click(); });
}

void frmEntregaEfectivo::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    setWindowIcon(QApplication::windowIcon());
}

// Ticking one kind clears the other; the frame stands below the box clicked.
void frmEntregaEfectivo::Marcar(QCheckBox* pulsada, QCheckBox* otra)
{
    if (pulsada->isChecked()) otra->setChecked(false);
    FrameDatosTraslado->show();
    // Both boxes end at 240 + 600 = 840, so the frame, 3000 high, ends at 3840 and leaves 120
    // twips free above "Salir" at 3960.
    FrameDatosTraslado->move(pulsada->x(), pulsada->y() + pulsada->height());
    txtValorTraslado->TextPrincipal->setFocus();
}

void frmEntregaEfectivo::CommandGrabarEntrega_Click()
{
    const QString valorTexto = txtValorTraslado->Text();
    // Must come before CDbl, which raises an error on text that is not a number; this handler has
    // no catch around that conversion.
    if (!vb::IsNumeric(valorTexto)) {
        ui::MsgBox(QStringLiteral("Debe un valor para el traslado"), ui::vbExclamation,
                   QStringLiteral("Error en Registro"));
        txtValorTraslado->TextPrincipal->setFocus();
        return;
    }
    // Equal states mean that neither or both are ticked. Clicks can bring about the first case, by
    // unticking the chosen box while the frame stays on screen; Marcar prevents the second.
    if (CheckEntregar->isChecked() == CheckRecibir->isChecked()) {
        ui::MsgBox(QStringLiteral("Debe elegir un tipo de traslado, Entrgar o Recibir Efectivo"),
                   ui::vbExclamation, QStringLiteral("Error en Registro"));
        return;
    }
    // Trimming serves the test alone: a detail of blanks is refused, while one with blanks around
    // its words goes on as typed.
    if (txtDetalleTraslado->Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe escribir un detalle"), ui::vbExclamation,
                   QStringLiteral("Error en registro"));
        txtDetalleTraslado->TextPrincipal->setFocus();
        return;
    }
    // Exactly one box is ticked by now, so "Entregar" unticked means "Recibir". The amount is
    // passed on as typed, and the direction travels in the concept.
    const QString concepto =
        CheckEntregar->isChecked() ? QStringLiteral("ENTREGAR EFECTIVO") : QStringLiteral("RECIBIR EFECTIVO");
    const QString detalle = txtDetalleTraslado->TextPrincipal->text();
    const double valor = vb::CDbl(valorTexto);

    // The ledger row, its outbox row and the e-mail request stand or fall together.
    const bool grabado = TrasladoEfectivo::Registrar(concepto, valor, valorTexto, detalle);
    if (grabado) {
        ui::MsgBox(QStringLiteral("Traslado registrado correctamente"), ui::vbInformation,
                   QStringLiteral("Registro de Traslados"));
        if (gImprimirNotificacionesEgresos) {
            // The transfer is already committed, so a printing error is caught here and becomes an
            // alert; it must not look like a failed save, which would lead the cashier to register
            // the transfer twice.
            try {
                imprimir().traslados(concepto, detalle, valor);
            } catch (const vb::Error& e) {
                ModuleMsg::MsgAlerta(QStringLiteral("No se pudo imprimir el comprobante: ") +
                                     e.Description());
            }
        }
    } else {
        ModuleMsg::MsgAlerta(QStringLiteral("Error en el registro, vuelva a registrarlo"), QString());
    }
    close();
}
