/*
 * Checks whether a customer's account can pay a given amount and hands the customer back to the
 * caller. Each opening resets the look-up, Enter in the document box loads the customer and the
 * balance, and accepting compares that balance with the amount. Every way of closing passes
 * through done(), which wipes the result unless the acceptance flag was set. The caller sets
 * ValorVenta beforehand and reads the public fields afterwards.
 */
#include "frmPrePago.h"

#include "Montos.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmPrePago* frmPrePago::instance()
{
    return ui::InstanciaGlobal<frmPrePago>();
}

frmPrePago::frmPrePago()
{
    setWindowTitle(QStringLiteral("Cliente satelite"));
    setModal(true);
    resize(520, 340);
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    txtIdCliente = new TextValidador(this);
    txtIdCliente->setTipo(0);
    txtIdCliente->setCaption(QStringLiteral("Númeero de documento"));
    txtIdCliente->setMinimumSize(240, 34);
    dtpFechaPago = new QDateEdit(this);
    dtpFechaPago->setCalendarPopup(true);
    dtpFechaPago->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    lblNombreCliente = new QLabel(this);
    lblSaldoValor = new QLabel(this);
    lblValor = new QLabel(this);
    lblDiferencia = new QLabel(this);
    // Row counter of the grid: it advances with the widget in column 1, so a label in column 0
    // must be added before its partner.
    int f = 0;
    g->addWidget(new QLabel(QStringLiteral("Número de Identificación"), this), f, 0);
    g->addWidget(txtIdCliente, f++, 1);
    g->addWidget(lblNombreCliente, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha de Pago"), this), f, 0);
    g->addWidget(dtpFechaPago, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("Saldo"), this), f, 0);
    g->addWidget(lblSaldoValor, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor a pagar"), this), f, 0);
    g->addWidget(lblValor, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("Diferencia"), this), f, 0);
    g->addWidget(lblDiferencia, f++, 1);
    principal->addLayout(g);
    auto* botones = new QHBoxLayout;
    cmdAceptar = new BtnGeneral(2, QStringLiteral("Aceptar"), this);
    cmdCerrar = new BtnGeneral(3, QStringLiteral("Cerrar"), this);
    for (BtnGeneral* b : {cmdAceptar, cmdCerrar}) {
        b->setMinimumSize(140, 50);
        botones->addWidget(b);
    }
    principal->addLayout(botones);

    connect(txtIdCliente, &TextValidador::KeyPress, this, [this](qint16& tecla) {
        if (tecla == 13) {
            // The key arrives by reference; it is set to 0 so that Enter is not passed on as a
            // character.
            tecla = 0;
            Buscar();
        }
    });
    connect(cmdAceptar, &BtnGeneral::Click, this, &frmPrePago::Aceptar);
    connect(cmdCerrar, &BtnGeneral::Click, this, &QDialog::reject);
}

// Leaves ValorVenta alone, because the caller has already set it when exec() gets here.
void frmPrePago::Cargar()
{
    if (QWidget* principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    // Only a look-up of this opening can hand a customer back.
    m_saldo = 0;
    m_tercero = TipoTercero();
    m_aceptado = false;
    // The working date takes precedence over the computer's calendar, which serves only when no
    // valid working date is set.
    dtpFechaPago->setDate(gFechaTrabajo.isValid() ? gFechaTrabajo : QDate::currentDate());
}

int frmPrePago::exec()
{
    Cargar();
    return QDialog::exec();
}

// Fills m_tercero and m_saldo, the two values Aceptar relies on. An idTercero of 0 means no
// customer was found.
void frmPrePago::Buscar()
{
    m_tercero = m_terceros.getTerceroPorDocumento(txtIdCliente->Text());
    if (m_tercero.idTercero == 0) {
        ui::MsgBox(QStringLiteral("Cliente no encontrado"), ui::vbExclamation, gNombreEstablecimiento);
        txtIdCliente->setFocus();
        return;
    }
    lblNombreCliente->setText(m_tercero.Nombre);
    const double deuda = m_cxpg.getSaldoTercero(m_tercero.idTercero);
    // With credit on, a limit of 100.000 and a debt of 30.000 leave 70.000. With it off, only
    // money owed to the customer counts: a debt of -30.000 gives 30.000, and a debt of 30.000
    // gives -30.000.
    m_saldo = gCupoCrediticioClientes ? m_tercero.Cupo - deuda : -deuda;
    const double diferencia = m_saldo - ValorVenta;
    lblSaldoValor->setText(vb::FormatCurrency(m_saldo));
    lblValor->setText(vb::FormatCurrency(ValorVenta));
    lblDiferencia->setText(vb::FormatCurrency(diferencia));
    // Compared in whole minor units, so rounding noise in the doubles cannot tip the result. The
    // colour is only a hint; Aceptar makes its own comparison.
    const bool positiva = Montos::Unidades(m_saldo) > Montos::Unidades(ValorVenta);
    lblDiferencia->setStyleSheet(positiva ? QStringLiteral("color: #000000") : QStringLiteral("color: #ff0000"));
}

void frmPrePago::Aceptar()
{
    // A balance that covers the amount exactly pays it.
    if (Montos::Unidades(m_saldo) >= Montos::Unidades(ValorVenta)) {
        idCliente = m_tercero.idTercero;
        fechaPago = dtpFechaPago->date().toString(QStringLiteral("dd/MM/yyyy"));
    } else {
        // A balance that falls short still closes the dialog; -1 tells the caller that there is no
        // payment.
        idCliente = -1;
    }
    // Must be set before accept(), which calls done(); otherwise done() would erase the customer
    // just chosen.
    m_aceptado = true;
    accept();
}

// Common exit of accept(), reject() and the window's close box, which makes it the one place to
// clear the results. The base call comes last so that the fields are final before exec() returns.
void frmPrePago::done(int r)
{
    // Closed without "Aceptar" (the button or the window's close box): no payment.
    if (!m_aceptado) {
        ValorVenta = 0;
        fechaPago.clear();
        idCliente = -1;
    }
    QDialog::done(r);
}
