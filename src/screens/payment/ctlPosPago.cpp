#include "ctlPosPago.h"

#include "documents/printing/AvisoImpresion.h"
#include "dlgClienteCredito.h"
#include "dlgCortesiaNombres.h"

#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/MatrizBotones.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/xcKeypad.h"
#include "foundation/TipoMedioPago.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/vb/VB.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const qint64 kBilletes[10] = {50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50};

QTableWidget* Rejilla(QWidget* padre, int columnas)
{
    auto* t = new QTableWidget(0, columnas, padre);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    return t;
}

void Celda(QTableWidget* t, int fila, int columna, const QString& texto)
{
    t->setItem(fila, columna, new QTableWidgetItem(texto));
}

// A box showing an amount as money ("20.000,00", as it is left) back in the form it is
// typed in ("20.000"), so that further digits go on the whole part; any other text as it is.
QString Editable(const QString& texto)
{
    qint64 v = 0;
    if (PagoCuenta::LeerMonto(texto, v) != PagoCuenta::Lectura::Valor || PagoCuenta::Texto(v) != texto)
        return texto;
    const qint64 escala = gFacturacionDecimales ? 100 : 1;
    QString crudo = QString::number(v / escala);
    QString fraccion = QString::number(v % escala).rightJustified(2, QLatin1Char('0'));
    while (fraccion.endsWith(QLatin1Char('0')))
        fraccion.chop(1);
    if (escala > 1 && !fraccion.isEmpty())
        crudo += QLatin1Char(',') + fraccion;
    return PagoCuenta::Tecleado(crudo);
}

}  // namespace

ctlPosPago::ctlPosPago(QWidget* parent) : QWidget(parent)
{
    // The panel lies over the order screen's pads: it paints its whole face.
    setAutoFillBackground(true);
    auto* principal = new QGridLayout(this);

    auto* configuracion = new QGroupBox(QStringLiteral("Configuracion Pago"), this);
    auto* lc = new QVBoxLayout(configuracion);
    FlexPago = Rejilla(configuracion, 3);
    txtPivotePropina = new QLineEdit(FlexPago->viewport());
    txtPivotePropina->setPlaceholderText(QStringLiteral("Valor"));
    txtPivotePropina->hide();
    lc->addWidget(FlexPago);
    principal->addWidget(configuracion, 0, 0);

    mzMediosPago = new MatrizBotones(this);
    mzMediosPago->setMinimumHeight(90);
    principal->addWidget(mzMediosPago, 1, 0, 1, 2);

    auto* recibido = new QGroupBox(QStringLiteral("Valor Recibido"), this);
    auto* lr = new QVBoxLayout(recibido);
    TxtPago = new QLineEdit(recibido);
    TxtPago->setAlignment(Qt::AlignRight);
    lr->addWidget(TxtPago);
    xcKeypadPago = xcKeypad::Tactil(recibido);
    lr->addWidget(xcKeypadPago);
    principal->addWidget(recibido, 2, 0);

    frmBilletes = new QGroupBox(this);
    auto* lb = new QGridLayout(frmBilletes);
    for (int i = 0; i < 10; ++i) {
        Image1[i] = new QPushButton(QStringLiteral("$ ") + PagoCuenta::Texto(PagoCuenta::Unidades(double(kBilletes[i]))),
                                    frmBilletes);
        Image1[i]->setMinimumHeight(40);
        lb->addWidget(Image1[i], i / 2, i % 2);
        connect(Image1[i], &QPushButton::clicked, this, [this, i] {
            // The note is booked at once; its value stays in the box to be seen, not to be
            // booked again by an Enter.
            TxtPago->setText(QString::number(kBilletes[i]));
            m_billeteEnCaja = true;
            AgregarPago();
        });
    }
    frmBilletes->hide();
    principal->addWidget(frmBilletes, 2, 1);

    auto* estados = new QGroupBox(this);
    auto* le = new QVBoxLayout(estados);
    LblMpago = new QLabel(QStringLiteral("Medio de Pago"), estados);
    LblPagoFracion = new QLabel(QStringLiteral("Total Pagado"), estados);
    LblXPagar = new QLabel(QStringLiteral("Por Pagar"), estados);
    cmdPagoTotal = new QPushButton(QStringLiteral("Pago Total"), estados);
    cmdPagoParcial = new QPushButton(estados);
    for (QPushButton* b : {cmdPagoTotal, cmdPagoParcial})
        b->setMinimumHeight(60);
    for (QWidget* w : std::initializer_list<QWidget*>{LblMpago, LblPagoFracion, LblXPagar, cmdPagoTotal, cmdPagoParcial})
        le->addWidget(w);
    principal->addWidget(estados, 0, 1);

    FrmMultipago = new QGroupBox(QStringLiteral("Multipago"), this);
    auto* lm = new QVBoxLayout(FrmMultipago);
    FlexMultipago = Rejilla(FrmMultipago, 3);
    lm->addWidget(FlexMultipago);
    FrmMultipago->hide();
    principal->addWidget(FrmMultipago, 3, 0);

    frmLocalizador = new QGroupBox(QStringLiteral("Localizador"), this);
    auto* ll = new QVBoxLayout(frmLocalizador);
    txtLocalizador = new QLineEdit(QStringLiteral("00"), frmLocalizador);
    ll->addWidget(txtLocalizador);
    frmLocalizador->hide();
    ui::CajasTactiles({TxtPago, txtLocalizador});
    principal->addWidget(frmLocalizador, 3, 1);

    connect(mzMediosPago, &MatrizBotones::Click, this, &ctlPosPago::ElegirMedio);
    connect(cmdPagoTotal, &QPushButton::clicked, this, &ctlPosPago::PagoTotal);
    connect(cmdPagoParcial, &QPushButton::clicked, this, &ctlPosPago::PagoSinPropina);
    connect(FlexPago, &QTableWidget::cellClicked, this, [this](int fila, int) { EditarPropina(fila); });
    // A tip is picked with a finger.
    FlexPago->verticalHeader()->setMinimumSectionSize(ui::kLadoTactil);
    FlexPago->verticalHeader()->setDefaultSectionSize(ui::kLadoTactil);
    // The amount is built as it is typed, by keyboard or keypad alike: digits grouped by
    // thousands, "," starting the decimals; the box shows it as money once it is left.
    connect(TxtPago, &QLineEdit::textEdited, this, [this](const QString& texto) {
        m_billeteEnCaja = false;
        TxtPago->setText(PagoCuenta::Tecleado(texto));
        TxtPago->end(false);
    });
    connect(TxtPago, &QLineEdit::editingFinished, this, [this] {
        qint64 v = 0;
        if (PagoCuenta::LeerMonto(TxtPago->text(), v) == PagoCuenta::Lectura::Valor)
            TxtPago->setText(PagoCuenta::Texto(v));
    });
    // The keypad types into the tip cell while it is open (a touch station has no other
    // keys for it), else into the amount received.
    connect(xcKeypadPago, &xcKeypad::KeyPress, this, [this](const QVariant& tecla) {
        const QString t = tecla.toString();
        QLineEdit* caja = txtPivotePropina->isVisible() ? txtPivotePropina : TxtPago;
        if (caja->hasSelectedText() && caja->selectedText() == caja->text())
            caja->clear();
        const bool digito = t.size() == 1 && (t[0].isDigit() || t == QLatin1String(","));
        if ((digito || t == QLatin1String("Clear")) && caja == TxtPago)
            m_billeteEnCaja = false;
        if (digito)
            caja->setText(PagoCuenta::Tecleado(Editable(caja->text()) + t));
        else if (t == QLatin1String("Clear"))
            caja->clear();
        else if (caja == txtPivotePropina)
            AplicarPropina();
        else
            IntroPago();
    });
    // The keypad's keys take no focus: the amount box is not left while they are pressed.
    for (QWidget* tecla : xcKeypadPago->findChildren<QWidget*>())
        tecla->setFocusPolicy(Qt::NoFocus);
    TxtPago->installEventFilter(this);
    txtPivotePropina->installEventFilter(this);
}

// ---------------------------------------------------------------- loading

void ctlPosPago::cargaMediosPago()
{
    QCoreApplication::processEvents();
    const int n = int(gMediosPago.size());
    if (n == 0) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("No hay medios de pago configurados: revise los Medios de Pago en la configuración"),
                                             ui::vbExclamation, gNombreEstablecimiento);
        mzMediosPago->setNumeroElementos(0);
        return;
    }
    mzMediosPago->setFilas(n < 6 ? 1 : 3);
    // Every row of means a finger can hit.
    mzMediosPago->setMinimumHeight(qMax(90, mzMediosPago->Filas() * ui::kLadoTactil));
    mzMediosPago->setNumeroElementos(qint16(n));
    mzMediosPago->setSeparador(0);
    mzMediosPago->setEscalaImagen(0.7);
    mzMediosPago->Distribuir(false);
    for (int i = 0; i < n; ++i) {
        mzMediosPago->setCaption(i, gMediosPago[i].Descripcion);
        if (!gMediosPago[i].Imagen.isNull())
            mzMediosPago->setPicture(i, gMediosPago[i].Imagen);
    }
}

void ctlPosPago::CargaCuenta(const QString& Mesa, qint32 idTercero, qint32 idRecomendadoCuenta, double valorDescuento,
                             double porcentajeDescuento, const PedidoMesa& pedidoOrigen,
                             const AcompanamientosPedido& adicionalesOrigen, double valorCuentaOrigen,
                             double valorPropinaOrigen)
{
    cargaMediosPago();
    cmdPagoTotal->setEnabled(true);
    cmdPagoParcial->setEnabled(true);
    cmdPagoParcial->setVisible(true);
    m_cuenta.valorDescuento = valorDescuento;
    m_cuenta.porcentajeDescuento = porcentajeDescuento;
    m_fechaPago.clear();
    m_autorizaPropina.clear();
    m_idFactura = 0;
    const bool mostrador = Mesa == QLatin1String("MOSTRADOR");
    // Only a counter sale takes the locator number.
    frmLocalizador->setVisible(gFacturacionLocalizador && mostrador);
    txtLocalizador->setText(QStringLiteral("00"));
    if (Mesa.isEmpty())
        return;
    m_cuenta.idMesa = Mesa;
    m_cuenta.idTercero = idTercero;
    m_cuenta.idRecomendado = idRecomendadoCuenta;
    m_cuenta.cuentaTercero = 0;
    m_cuenta.cortesia = false;
    m_cuenta.localizador = false;
    TipoFactura factura;
    if (mostrador || gCuantasListasPrecio > 0 || gComandaSoloMostrador) {
        m_cuenta.pedido = pedidoOrigen;
        m_cuenta.acompanamientos = adicionalesOrigen;
    } else {
        m_cuenta.pedido.clear();
        m_cuenta.acompanamientos.clear();
        qint32 n = 0;
        QString t = Mesa;
        factura = DAO_Comandas().getDatosFactura(n, t, 0);
    }
    m_pago.Cargar(factura, valorCuentaOrigen, valorPropinaOrigen);
    frmBilletes->hide();
    MostrarMultipago();
    MostrarCuenta();
    // A new bill starts with no means: the previous bill's is not this one's to go back
    // to when the first means' picker is closed without a choice.
    m_medio.clear();
    m_indiceMedio = -1;
    if (!gMediosPago.isEmpty())
        ElegirMedio(0);
    TxtPago->clear();
    m_billeteEnCaja = false;
}

void ctlPosPago::MostrarCuenta()
{
    FlexPago->setRowCount(0);
    if (m_pago.valorCuenta() <= 0)
        return;
    const bool modo4 = gModoFuncionamiento == 4;
    QList<QPair<QString, qint64>> filas{{QStringLiteral("Valor Factura "), m_pago.valorCuenta()}};
    if (!modo4)
        filas.append({QStringLiteral("Valor Propina"), m_pago.propina()});
    filas.append({QStringLiteral("Total a Pagar "), m_pago.totalAPagar()});
    FlexPago->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        Celda(FlexPago, i, 0, filas[i].first);
        Celda(FlexPago, i, 1, PagoCuenta::Texto(filas[i].second));
        Celda(FlexPago, i, 2, i > 0 && !modo4 ? QStringLiteral("✎") : QString());
    }
    FlexPago->setEnabled(!modo4);
    FlexPago->resizeColumnsToContents();
    txtPivotePropina->hide();
}

void ctlPosPago::MostrarMultipago()
{
    const auto& filas = m_pago.filas();
    FlexMultipago->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        Celda(FlexMultipago, i, 0, filas[i].medio);
        Celda(FlexMultipago, i, 1, PagoCuenta::Texto(filas[i].monto));
        Celda(FlexMultipago, i, 2, QString::number(filas[i].indice));
    }
}

// ---------------------------------------------------------------- means and amounts

void ctlPosPago::ElegirMedio(int indice)
{
    if (indice < 0 || indice >= gMediosPago.size())
        return;
    const QString medioAnterior = m_medio;
    const int indiceAnterior = m_indiceMedio;
    m_medio = gMediosPago[indice].Descripcion;
    m_indiceMedio = indice;
    const QString usuario = gMediosPago[indice].Usuario.trimmed();
    if (!usuario.isEmpty()) {
        PagoCuentaTercero(usuario);
    } else if (m_medio == QLatin1String("Cortesia")) {
        if (!Cortesia())
            VolverAlMedio(medioAnterior, indiceAnterior);
    } else if (m_medio == QLatin1String("Cupo Credito")) {
        if (!PagoPrePago())
            VolverAlMedio(medioAnterior, indiceAnterior);
    } else {
        if (m_medio != QLatin1String("Ninguno"))
            MostrarEstadoPago();
        else
            cmdPagoTotal->hide();
        frmBilletes->setVisible(m_medio == QLatin1String("Efectivo"));
    }
}

// The picker of a courtesy or a prepaid payment was closed without a choice: nothing was
// booked, and the means chosen before it is the chosen one again (none when there was
// none), so that the balance and the amounts entered are booked under it, as the captions
// say. The matrix shows no means as chosen: the one it showed is the closed picker's, and
// a Return there would open that picker again unseen.
void ctlPosPago::VolverAlMedio(const QString& medio, int indice)
{
    m_medio = medio;
    m_indiceMedio = indice;
    if (mzMediosPago->PivoteALaVista())
        mzMediosPago->Overlay()->hide();
    if (m_medio != QLatin1String("Ninguno"))
        MostrarEstadoPago();
    frmBilletes->setVisible(m_medio == QLatin1String("Efectivo"));
}

// The panel's refusal of an amount or a balance while no means is chosen.
void ctlPosPago::AvisoSinMedio()
{
    Utilidades::MostrarMensajePlataforma(QStringLiteral("Antes Escoja un Medio de Pago "), ui::vbOKOnly,
                                         gNombreEstablecimiento);
}

void ctlPosPago::AgregarPago()
{
    if (m_indiceMedio < 0 || TxtPago->text().trimmed().isEmpty()) {
        TxtPago->clear();
        AvisoSinMedio();
        return;
    }
    qint64 monto = 0;
    const PagoCuenta::Lectura lectura = PagoCuenta::LeerMonto(TxtPago->text(), monto);
    if (lectura != PagoCuenta::Lectura::Valor) {
        TxtPago->clear();
        Utilidades::MostrarMensajePlataforma(PagoCuenta::MensajeLectura(lectura), ui::vbExclamation,
                                             gNombreEstablecimiento);
        return;
    }
    m_pago.AgregarPago(m_medio, m_indiceMedio, monto);
    MostrarMultipago();
    if (m_pago.totalAPagar() > m_pago.pagado())
        MostrarEstadoPago();
    else
        ConfirmarPago();
}

// Enter in the amount box, from the keyboard (Return or the keypad's Enter) or the panel's
// keypad alike: the amount is added and the box emptied, so that the next means chosen
// starts from nothing typed. The value a banknote left in the box is already booked: with
// nothing typed since, Enter books nothing.
void ctlPosPago::IntroPago()
{
    if (!m_billeteEnCaja && !TxtPago->text().trimmed().isEmpty())
        AgregarPago();
    m_billeteEnCaja = false;
    TxtPago->clear();
}

void ctlPosPago::MostrarEstadoPago()
{
    const qint64 saldo = m_pago.totalAPagar() - m_pago.pagado();
    cmdPagoTotal->setText(QStringLiteral("Grabar el Saldo\r\n") + m_medio + QLatin1Char(' ') + PagoCuenta::Texto(saldo));
    if (m_pago.propina() > 0) {
        const qint64 sinPropina = m_pago.totalAPagar() - m_pago.propina() - m_pago.pagado();
        cmdPagoParcial->setText(sinPropina > 0 ? QStringLiteral("Grabar el Saldo\r\n") + m_medio + QLatin1Char(' ') +
                                                     PagoCuenta::Texto(sinPropina) + QStringLiteral("\r\nSin propina")
                                               : QStringLiteral("Grabar el Saldo\r\n") + m_medio +
                                                     QStringLiteral(" \r\nSin propina"));
        cmdPagoParcial->setVisible(true);
    } else {
        cmdPagoParcial->setVisible(false);
    }
    LblXPagar->setText(QStringLiteral("Por pagar ") + PagoCuenta::Texto(saldo));
    // With no means chosen the label asks for one, as it reads before any bill.
    LblMpago->setText(m_indiceMedio < 0 ? QStringLiteral("Medio de Pago") : QStringLiteral("Pagando en ") + m_medio);
    LblPagoFracion->setText(QStringLiteral("Total Pagado ") + PagoCuenta::Texto(m_pago.pagado()));
    if (isVisible())
        TxtPago->setFocus();
    frmBilletes->setVisible(m_medio == QLatin1String("Efectivo"));
}

// ---------------------------------------------------------------- tip

void ctlPosPago::EditarPropina(int fila)
{
    if (fila < 1 || fila > 2 || gModoFuncionamiento == 4)
        return;
    if (!gUsuario.FuncionActiva(QStringLiteral("Modificar Propina")) && !ClaveCambioPropina())
        return;
    m_filaEditada = fila;
    const QRect r = FlexPago->visualItemRect(FlexPago->item(fila, 1));
    txtPivotePropina->setGeometry(r);
    txtPivotePropina->setText(PagoCuenta::Texto(fila == 1 ? m_pago.propina() : m_pago.totalAPagar()));
    txtPivotePropina->show();
    txtPivotePropina->setFocus();
    txtPivotePropina->selectAll();  // the first key replaces the amount shown
}

void ctlPosPago::AplicarPropina()
{
    qint64 v = 0;
    const PagoCuenta::Lectura lectura = PagoCuenta::LeerMonto(txtPivotePropina->text(), v);
    if (lectura != PagoCuenta::Lectura::Valor)
        Utilidades::MostrarMensajePlataforma(PagoCuenta::MensajeLectura(lectura), ui::vbExclamation,
                                             gNombreEstablecimiento);
    else if (m_filaEditada == 1)
        m_pago.CambiarPropina(v);
    else if (!m_pago.CambiarTotal(v))
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Error en la información ingresada"), ui::vbExclamation,
                                             gNombreEstablecimiento);
    double propina = PagoCuenta::Valor(m_pago.propina());
    MostrarCuenta();
    emit CambioPropina(propina);
    MostrarEstadoPago();
    txtPivotePropina->hide();
    m_filaEditada = -1;
}

bool ctlPosPago::ClaveCambioPropina()
{
    QString clave;
    if (pedirClave) {
        clave = pedirClave();
    } else {
        // On the program's own keypad: a touch station has no keyboard.
        clave = ClaveTactil::Pedir(
            QStringLiteral(" Ingrese el Clave de autorización para cambiar el valor de la propina"), this);
    }
    const clsUsuario u = Dao_Pw().getUsuarioClave(clave);
    if (clave.isEmpty() || u.Nombre().isEmpty()) {
        ModuleMsg::MsgAlerta(QStringLiteral("Usuario no valido"));
        return false;
    }
    // The authoriser's own rights decide, not the signed-in user's.
    if (!u.FuncionActiva(QStringLiteral("Modificar Propina"))) {
        ModuleMsg::MsgAlerta(QStringLiteral("El usuario no tiene no puede autorizar el cambio de propina"));
        return false;
    }
    m_autorizaPropina = u.Nombre();
    return true;
}

bool ctlPosPago::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TxtPago && evento->type() == QEvent::FocusIn) {
        // Back in the box: the amount shown as money becomes the typed form again.
        const QString editable = Editable(TxtPago->text());
        if (editable != TxtPago->text())
            TxtPago->setText(editable);
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (objeto == TxtPago) {
            if (enter) {
                IntroPago();
                return true;
            }
            if (k->key() == Qt::Key_K) {
                mzMediosPago->setFocus();
                return true;
            }
        } else if (objeto == txtPivotePropina && enter) {
            AplicarPropina();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- settlement roads

bool ctlPosPago::LocalizadorValido()
{
    m_cuenta.localizador = false;
    if (!(gFacturacionLocalizador && m_cuenta.idMesa == QLatin1String("MOSTRADOR")))
        return true;
    bool ok = false;
    txtLocalizador->text().trimmed().toLongLong(&ok);
    if (!ok) {
        ModuleMsg::MsgAlerta(QStringLiteral("Escriba un numero de localizador valido"));
        txtLocalizador->setFocus();
        return false;
    }
    m_cuenta.idMesa = txtLocalizador->text().trimmed();
    m_cuenta.localizador = true;
    return true;
}

void ctlPosPago::PagoTotal()
{
    if (m_indiceMedio < 0) {
        AvisoSinMedio();
        return;
    }
    if (!LocalizadorValido())
        return;
    cmdPagoTotal->setEnabled(false);
    cmdPagoParcial->setEnabled(false);
    m_pago.PagoTotal(m_medio, m_indiceMedio);
    MostrarMultipago();
    ConfirmarPago();
}

void ctlPosPago::PagoSinPropina()
{
    if (m_indiceMedio < 0) {
        AvisoSinMedio();
        return;
    }
    if (!LocalizadorValido())
        return;
    cmdPagoTotal->setEnabled(false);
    cmdPagoParcial->setEnabled(false);
    m_pago.PagoSinPropina(m_medio, m_indiceMedio);
    double cero = 0;
    emit CambioPropina(cero);
    MostrarMultipago();
    MostrarCuenta();
    ConfirmarPago();
}

void ctlPosPago::ConfirmarPago()
{
    switch (m_pago.Confirmar()) {
    case PagoCuenta::Confirmacion::Registrar:
        RegistrarPago();
        return;
    case PagoCuenta::Confirmacion::PreguntarCambio:
        if (ModuleMsg::MsgPregunta(QStringLiteral("Usted esta recibiendo en Total $ ") + PagoCuenta::Texto(m_pago.pagado()) +
                                       QStringLiteral("\r\nDe un valor de    $ ") + PagoCuenta::Texto(m_pago.totalAPagar()) +
                                       QStringLiteral("\r\nY debe dar un Cambio de $ ") + PagoCuenta::Texto(m_pago.cambio()),
                                   QStringLiteral("Confirmacion de Pago"))) {
            TxtPago->clear();
            RegistrarPago();
        } else {
            Terminar(false);
        }
        return;
    case PagoCuenta::Confirmacion::NoPermiteCambio:
    case PagoCuenta::Confirmacion::Falta:
        ModuleMsg::MsgAlerta(QStringLiteral("Este Medio de pago no Permite Cambio "));
        Terminar(false);
        return;
    }
}

void ctlPosPago::RegistrarPago()
{
    m_cuenta.autorizaPropina = m_autorizaPropina;
    m_cuenta.fechaPago = gFechaPagoCreditoVentas ? m_fechaPago : QString();
    m_idFactura = m_pago.Registrar(m_cuenta);
    if (m_idFactura < 1)
        return;
    // The bill is paid from here on: a printer that refuses its documents is told, the
    // payment ends as paid all the same.
    const auto fallo =
        m_pago.Imprimir(m_idFactura, m_cuenta.idMesa, m_medio, m_cuenta.fechaPago, &AvisoImpresion::PreguntarCopia);
    TxtPago->clear();
    Terminar(true);
    if (fallo)
        AvisoImpresion::Mostrar(m_idFactura, *fallo);
}

void ctlPosPago::PagoCuentaTercero(const QString& usuario)
{
    qint32 id = 0;
    QString fecha;
    if (usuario.section(QLatin1Char(','), 0, 0).trimmed() == QLatin1String("CLIENTE")) {
        if (elegirClienteCredito) {
            id = elegirClienteCredito(fecha);
        } else {
            dlgClienteCredito* d = dlgClienteCredito::instance();
            d->exec();
            id = d->idTercero;
            fecha = d->fechaPago;
        }
    } else if (elegirEmpleado) {
        id = elegirEmpleado(usuario);
    } else {
        ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible"));
    }
    if (id == 0) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Registro no realizado"), ui::vbExclamation,
                                             QStringLiteral("Registro de Factura"));
        Terminar(false);
        return;
    }
    FrmMultipago->show();
    m_fechaPago = gFechaPagoCreditoVentas ? fecha : QString();
    // The customer charged is the bill's customer: its lines, its invoice and the
    // customer's consumption name them.
    m_cuenta.idTercero = id;
    m_cuenta.cuentaTercero = id;
    m_cuenta.cortesia = m_medio == QLatin1String("Cortesia");
    PagoTotal();
    m_cuenta.idTercero = 0;
    m_cuenta.cuentaTercero = 0;
    m_cuenta.cortesia = false;
}

bool ctlPosPago::PagoPrePago()
{
    if (!elegirPrePago) {
        ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible"));
        return false;
    }
    QString fecha;
    const qint32 id = elegirPrePago(PagoCuenta::Valor(m_pago.totalAPagar()), fecha);
    if (id < 1) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Registro no realizado"), ui::vbCritical,
                                             gNombreEstablecimiento);
        return false;
    }
    m_fechaPago = gFechaPagoCreditoVentas ? fecha : QString();
    // The receivable is written with the settlement, in its transaction.
    m_cuenta.cuentaTercero = id;
    m_cuenta.prepago = true;
    PagoTotal();
    m_cuenta.cuentaTercero = 0;
    m_cuenta.prepago = false;
    return true;
}

bool ctlPosPago::Cortesia()
{
    QString concepto;
    if (elegirCortesia) {
        concepto = elegirCortesia();
    } else {
        dlgCortesiaNombres::instance()->exec();
        concepto = dlgCortesiaNombres::instance()->Cortesia;
    }
    if (concepto.trimmed().isEmpty())
        return false;  // closed without a choice: nothing is given away
    std::optional<PagoCuenta::ImpresionFallida> fallo;
    const qint32 numero = m_pago.Cortesia(m_cuenta, concepto, &fallo);
    Terminar(true);
    if (fallo)
        AvisoImpresion::Mostrar(numero, *fallo);
    return true;
}

void ctlPosPago::Terminar(bool valor)
{
    emit Finalizar(valor);
}
