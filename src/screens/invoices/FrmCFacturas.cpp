/*
 * Browses invoices one at a time and offers printing, customer assignment and reversal for the one
 * on view. Cargar reads the first and last invoice numbers and the set of numbers with rows, then
 * opens on the last. The buttons and the search box choose a number and pass it to Mover, which
 * stores it in m_facturaActual and has MostrarFactura read the invoice into m_datos and redraw
 * everything. The actions work on that number and that data, so they redraw after a change; a
 * reversal also reloads the set of numbers.
 */
#include "FrmCFacturas.h"

#include "data/audit/DAO_Correcciones.h"
#include "ConsultaFacturas.h"
#include "DialogClienteFactura.h"
#include "Montos.h"
#include "ReversionFactura.h"
#include "data/orders/ImpresionPago.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>
#include <limits>

namespace {

// Sets column widths from the left. Widths beyond the grid's last column are dropped, and columns
// beyond the list keep the width they have.
void Anchos(FlexGrid* g, std::initializer_list<int> anchos)
{
    int c = 0;
    for (int a : anchos)
        if (c < g->Cols())
            g->setColWidth(c++, a);
}

void Vaciar(FlexGrid* g, int columnas)
{
    // The fixed rows and columns go first, so the row count can fall to 0 with no heading left
    // behind.
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setRows(0);
    g->setCols(columnas);
}

QString Plano(double v)
{
    // Up to 15 significant digits without padding zeros: 1234 gives "1234" and 2.50 gives "2.5".
    return QString::number(v, 'g', 15);
}

QString ConDecimales(double v)
{
    // The global setting chooses between two decimals and none: 1500 is formatted with two
    // decimals when it is on and as a whole number when it is off.
    return vb::FormatNumber(v, gFacturacionDecimales ? 2 : 0);
}

}  // namespace

FrmCFacturas* FrmCFacturas::instance()
{
    return ui::InstanciaGlobal<FrmCFacturas>();
}

FrmCFacturas::FrmCFacturas()
{
    setWindowTitle(QStringLiteral("Consulta Facturas"));
    setModal(true);
    resize(900, 680);
    auto* principal = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setAlignment(Qt::AlignCenter);
    QFont grande = Label1->font();
    grande.setPointSize(14);
    grande.setBold(true);
    Label1->setFont(grande);
    principal->addWidget(Label1);
    Label8 = new QLabel(this);
    principal->addWidget(Label8);

    auto* navegacion = new QHBoxLayout;
    Label10 = new QLabel(QStringLiteral("Buscar"), this);
    Text3 = new QLineEdit(this);
    Text3->setMaximumWidth(140);
    ui::CajaTactil(Text3);
    Command1 = new QPushButton(QStringLiteral("<<"), this);
    Command2 = new QPushButton(QStringLiteral("<"), this);
    Command3 = new QPushButton(QStringLiteral(">"), this);
    Command4 = new QPushButton(QStringLiteral(">>"), this);
    navegacion->addWidget(Label10);
    navegacion->addWidget(Text3);
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) {
        b->setMinimumSize(60, 44);
        navegacion->addWidget(b);
    }
    navegacion->addStretch();
    principal->addLayout(navegacion);

    auto* cabecera = new QGridLayout;
    Label2 = new QLabel(QStringLiteral("Factura"), this);
    lblFactura = new QLabel(this);
    lblFecha = new QLabel(this);
    lblNMesa = new QLabel(this);
    LbLTipoMesa = new QLabel(this);
    lblNohayRegistro = new QLabel(this);
    lblBalanceInconsistente = new QLabel(QStringLiteral("Balance Inconsistente"), this);
    lblBalanceInconsistente->setStyleSheet(QStringLiteral("color: #ff0000; font-weight: bold"));
    lblBalanceInconsistente->hide();
    lblNohayRegistro->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    cabecera->addWidget(Label2, 0, 0);
    cabecera->addWidget(lblFactura, 0, 1);
    cabecera->addWidget(lblFecha, 0, 2);
    cabecera->addWidget(lblNMesa, 0, 3);
    cabecera->addWidget(LbLTipoMesa, 1, 1);
    cabecera->addWidget(lblNohayRegistro, 1, 2);
    cabecera->addWidget(lblBalanceInconsistente, 1, 3);
    principal->addLayout(cabecera);

    auto* cuerpo = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    msgProductosCuenta = new FlexGrid(this);
    msgImpuestos = new FlexGrid(this);
    LblCambio = new QLabel(this);
    izquierda->addWidget(msgProductosCuenta);
    izquierda->addWidget(msgImpuestos);
    izquierda->addWidget(LblCambio);
    izquierda->addStretch();
    cuerpo->addLayout(izquierda, 3);
    auto* derecha = new QVBoxLayout;
    msgDatosAdicionales = new FlexGrid(this);
    msgDatosAdicionales->setMinimumHeight(160);
    derecha->addWidget(msgDatosAdicionales);
    frmDatosCliente = new QGroupBox(QStringLiteral("Datos Cliente"), this);
    auto* dc = new QGridLayout(frmDatosCliente);
    dc->addWidget(new QLabel(QStringLiteral("Nombre"), frmDatosCliente), 0, 0);
    lblNombreCliente = new QLabel(frmDatosCliente);
    dc->addWidget(lblNombreCliente, 0, 1);
    dc->addWidget(new QLabel(QStringLiteral("Identificacion"), frmDatosCliente), 1, 0);
    lblIdentificacionCliente = new QLabel(frmDatosCliente);
    dc->addWidget(lblIdentificacionCliente, 1, 1);
    bntGuardar = new QPushButton(QStringLiteral("Asignar Cliente"), frmDatosCliente);
    bntGuardar->setMinimumHeight(40);
    dc->addWidget(bntGuardar, 2, 0, 1, 2);
    derecha->addWidget(frmDatosCliente);
    Lbl6 = new QLabel(this);
    derecha->addWidget(Lbl6);
    cmdImprimir = new BtnGeneral(4, QStringLiteral("Factura"), this);
    cmdImprimirRecibo = new BtnGeneral(4, QStringLiteral("Recibo"), this);
    cmdReversarPago = new QPushButton(QStringLiteral("Reversar Pago"), this);
    cmdGastoPersonal = new QPushButton(QStringLiteral("Gasto Personal"), this);
    for (QWidget* b : {static_cast<QWidget*>(cmdImprimir), static_cast<QWidget*>(cmdImprimirRecibo),
                       static_cast<QWidget*>(cmdReversarPago), static_cast<QWidget*>(cmdGastoPersonal)}) {
        b->setMinimumSize(160, 46);
        derecha->addWidget(b);
    }
    derecha->addStretch();
    cuerpo->addLayout(derecha, 2);
    principal->addLayout(cuerpo, 1);

    connect(Command1, &QPushButton::clicked, this, [this] {
        if (m_numeros.isEmpty()) {
            m_facturaActual = qint64(m_primera);
            return;
        }
        // The run may begin below m_primera: if that is 100 and 98, 99 and 100 have rows, this
        // goes to 98. If 100 has none, it goes to 101.
        Mover(ConsultaFacturas::PrimeraDelTramo(qint32(m_primera), m_numeros));
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        const qint64 n = m_facturaActual - 1;
        // Wraps at the start of the range: with invoices 100 to 120, going back from 100 gives 99,
        // which is below the first, so 120 is shown.
        Mover(n < m_primera ? qint64(m_ultima) : n);
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        const qint64 n = m_facturaActual + 1;
        // Wraps the other way: from 120 the next would be 121, so the screen returns to 100.
        Mover(n > m_ultima ? qint64(m_primera) : n);
    });
    connect(Command4, &QPushButton::clicked, this, [this] { Mover(qint64(m_ultima)); });
    // The signal also fires when the code itself changes the text, which is why BuscarNumero
    // checks m_ajustando.
    connect(Text3, &QLineEdit::textChanged, this, [this] { BuscarNumero(); });
    connect(bntGuardar, &QPushButton::clicked, this, &FrmCFacturas::AsignarCliente);
    connect(cmdImprimir, &BtnGeneral::Click, this, &FrmCFacturas::ImprimirFactura);
    connect(cmdImprimirRecibo, &BtnGeneral::Click, this, [this] {
        // The printing routine is a hook that may be unset; the button then does nothing.
        if (ImpresionPago::recibo)
            ImpresionPago::recibo(qint32(m_facturaActual), QString(), QString(), QString());
    });
    connect(cmdReversarPago, &QPushButton::clicked, this, &FrmCFacturas::ReversarPago);
    connect(cmdGastoPersonal, &QPushButton::clicked, this, &FrmCFacturas::GastoPersonal);
}

void FrmCFacturas::showEvent(QShowEvent* evento)
{
    // Read at each showing and not once in the constructor, so the heading follows the current
    // name.
    Label1->setText(gNombreEstablecimiento);
    QDialog::showEvent(evento);
}

void FrmCFacturas::Cargar()
{
    if (QWidget* principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    Vaciar(msgProductosCuenta, 8);
    DAO_Comandas comandas;
    m_ultima = comandas.getFacturaUltima();
    m_primera = comandas.getFacturaInicial();
    Label8->setText(QStringLiteral("Desde ") + Plano(m_primera) + QStringLiteral(" Hasta ") + Plano(m_ultima));
    RecargarNumeros();
    // While the flag is set, BuscarNumero ignores the change raised by clearing the box, so the
    // only move on opening is the one below.
    m_ajustando = true;
    Text3->clear();
    m_ajustando = false;
    Mover(qint64(m_ultima));
}

int FrmCFacturas::exec()
{
    Cargar();
    return QDialog::exec();
}

void FrmCFacturas::RecargarNumeros()
{
    // "<<" works on this copy in memory, so it has to be read again after a reversal changes which
    // invoices have rows.
    m_numeros = ConsultaFacturas::NumerosConFilas();
}

void FrmCFacturas::Mover(qint64 numero)
{
    // No range check happens here: the callers wrap or limit the number, and MostrarFactura copes
    // with one that has no rows.
    m_facturaActual = numero;
    MostrarFactura();
}

void FrmCFacturas::BuscarNumero()
{
    if (m_ajustando)
        return;
    const QString texto = Text3->text();
    double valor = 0;
    bool numerico = false;
    // Empty or non-numeric text leaves the invoice on view as it is.
    valor = texto.trimmed().toDouble(&numerico);
    if (!numerico)
        return;
    // Leading zeros go one at a time: "007" becomes "07" and then "7". Each setText runs this
    // method again, so the outer call returns and only the last one moves. A single "0" is kept.
    if (texto.startsWith(QLatin1Char('0')) && texto.trimmed().size() > 1) {
        Text3->setText(texto.mid(1));  // raises the change again with the shorter text
        Text3->setCursorPosition(int(Text3->text().size()));
        return;
    }
    // The search follows each keystroke. With a range of 100 to 120, typing 115 shows 120 for "1"
    // and for "11", then 115. A number above the last is not wrapped and simply finds no records;
    // the cap at 1e15 keeps very large input within what qint64 can hold.
    Mover(valor < m_primera ? qint64(m_ultima) : qint64(std::min(valor, 1e15)));
}

void FrmCFacturas::MostrarFactura()
{
    // A number beyond the invoice numbers' range has no rows.
    const bool enRango = m_facturaActual >= std::numeric_limits<qint32>::min() &&
                         m_facturaActual <= std::numeric_limits<qint32>::max();
    qint32 n = enRango ? qint32(m_facturaActual) : 0;
    QString t;
    if (enRango) {
        m_datos = DAO_Comandas().getDatosFactura(n, t, 0, false);
    } else {
        m_datos = TipoFactura();
        // Position 0 of lineas never holds a real line, so this single blank entry leads to the
        // "No hay Registro" branch below.
        m_datos.lineas = {TipoComanda()};
    }
    const TipoFactura& f = m_datos;
    lblFecha->setText(f.fecha);
    // Outside the range nothing was read, so the number asked for is shown in place of the
    // record's.
    lblFactura->setText(enRango ? QString::number(f.idFactura) : QString::number(m_facturaActual));
    lblNMesa->setText(enRango ? Utilidades::EtiquetaNombreMesa(f.idmesa) : QString());
    LbLTipoMesa->setText(f.detalleCredito);
    // The same widgets serve each invoice, so what the previous one left is cleared before the
    // early return below can be taken.
    LblCambio->clear();
    Lbl6->clear();
    lblNohayRegistro->clear();
    lblBalanceInconsistente->hide();
    Vaciar(msgProductosCuenta, msgProductosCuenta->Cols());
    Vaciar(msgImpuestos, 2);
    Vaciar(msgDatosAdicionales, 4);

    // Entry 0 is a placeholder and real lines start at 1, so a size of 1 means no rows.
    if (f.lineas.size() <= 1) {
        lblNohayRegistro->setText(QStringLiteral("No hay Registro"));
        lblNohayRegistro->show();
        // Nothing to act on: neither a customer nor a void.
        frmDatosCliente->hide();
        cmdReversarPago->hide();
        cmdGastoPersonal->hide();
        // Printing stays available when the record names a table even though it has no lines.
        cmdImprimir->setVisible(!f.idmesa.isEmpty());
        cmdImprimirRecibo->setVisible(!f.idmesa.isEmpty());
        return;
    }
    // Kept for the balance check further down, which records the table along with the invoice
    // number.
    m_mesa = f.idmesa;
    msgProductosCuenta->setCols(10);
    for (int i = 1; i < f.lineas.size(); ++i) {
        const TipoComanda& l = f.lineas[i];
        // The sign is turned for display: a stored quantity of -2 shows as 2. The cells are joined
        // by tabs and must follow the column order used for the widths.
        msgProductosCuenta->AddItem(QStringList{l.NombreProducto, Plano(-l.cantidad), Utilidades::FormatoMoneda(l.valor),
                                                l.Hora, l.Mesero, l.ImpX, Plano(l.ImpVr), QString(), QString(), QString()}
                                        .join(QLatin1Char('\t')));
    }
    // The two zeros hide the tax name and tax value, which stay in the grid's cells.
    Anchos(msgProductosCuenta, {2500, 800, 1000, 800, 1500, 0, 0});

    if (f.valorDescuento > 0)
        msgImpuestos->AddItem(QStringLiteral("Descuento en Ventas\t") + Utilidades::FormatoMoneda(f.valorDescuento));
    // As with the payments below, a first entry with a blank name stands for an empty list.
    if (!f.impuestos.isEmpty() && !f.impuestos.first().Impuesto.isEmpty()) {
        for (const TipoImpuesto& i : f.impuestos) {
            msgImpuestos->AddItem(QStringLiteral("Base Impuesto ") + i.Impuesto + QLatin1Char('\t') +
                                  Utilidades::FormatoMoneda(i.Base));
            // A bill's tax line carries its tax amount in Total.
            msgImpuestos->AddItem(QStringLiteral("Impuesto ") + i.Impuesto + QLatin1Char('\t') +
                                  Utilidades::FormatoMoneda(i.Total));
        }
    }
    // The parentheses mark an amount that is taken off: a withholding of 500 appears as (500).
    if (f.valorRetencion > 0)
        msgImpuestos->AddItem(QStringLiteral("Rte. Fuente\t(") + Utilidades::FormatoMoneda(f.valorRetencion) +
                              QLatin1Char(')'));
    // Added for each invoice that has lines, so the grid is never empty when its height is worked
    // out.
    msgImpuestos->AddItem(QStringLiteral("Valor a Pagar\t") + Utilidades::FormatoMoneda(f.porPagar));
    Anchos(msgImpuestos, {2000, 1500});

    if (!f.pagos.isEmpty() && !f.pagos.first().nom.isEmpty()) {
        for (const TipoPagoFactura& p : f.pagos)
            msgDatosAdicionales->AddItem(p.NombreProducto + QLatin1Char('\t') + Utilidades::FormatoMoneda(p.val) +
                                         QLatin1Char('\t') + p.nom);
    }
    // Cash received is listed only when change was given back, after a blank row that sets it
    // apart from the payments.
    if (f.cambio > 0) {
        msgDatosAdicionales->AddItem(QString());
        msgDatosAdicionales->AddItem(QStringLiteral("Recibido en Efectivo \t") + ConDecimales(f.efectivo));
        msgDatosAdicionales->AddItem(QStringLiteral("Cambio en Efectivo \t") + ConDecimales(f.cambio));
    }
    Anchos(msgDatosAdicionales, {1800, 800, 2200, 0});

    // Balance check, in minor units.
    if (f.pagada && Montos::Unidades(f.porPagar) != Montos::Unidades(f.pagado)) {
        // Comparing units and not doubles keeps tiny rounding differences from being reported.
        // Only paid invoices are checked, since an open account has yet to be settled.
        lblBalanceInconsistente->show();
        // This is part of drawing, so showing the same inconsistent invoice again calls registrar
        // again.
        DAO_Correcciones().registrar(QStringLiteral("Balance Inconsistente Factura No ") + QString::number(f.idFactura),
                                     QStringLiteral("Balance Inconsistente Factura "), QStringLiteral("Comandas"), 1,
                                     QString::number(f.idFactura), m_mesa);
    }

    const int filas = msgProductosCuenta->Rows();
    // The grid grows with its rows and then scrolls: 1 row gives 2 * 400 = 800, 6 rows give 7 *
    // 400 = 2800, and from 7 rows on the height stays at 2800 with a scroll bar.
    if (filas < 7) {
        msgProductosCuenta->setScrollBars(flexScrollBarNone);
        msgProductosCuenta->setFixedHeight(ui::Px((filas + 1) * 400));
    } else {
        msgProductosCuenta->setScrollBars(flexScrollBarVertical);
        msgProductosCuenta->setFixedHeight(ui::Px(2800));
    }
    const int alto = msgImpuestos->Rows() > 0 ? msgImpuestos->RowHeight(0) : 240;
    // One spare row and a margin of 100 are added: 3 rows of 240 give 4 * 240 + 100 = 1060.
    msgImpuestos->setFixedHeight(ui::Px((msgImpuestos->Rows() + 1) * alto + 100));
    msgImpuestos->show();

    if (f.pagada) {
        lblNohayRegistro->hide();
        // Each action shows only on a paid invoice and only if the signed-in user has that
        // function active.
        cmdReversarPago->setVisible(gUsuario.FuncionActiva(QStringLiteral("Reversar Facturas")));
        cmdGastoPersonal->setVisible(gUsuario.FuncionActiva(QStringLiteral("Registrar Cortesias")));
        msgDatosAdicionales->AddItem(QStringLiteral("Permanencia \t") + QString::number(f.minutosServicio));
        msgDatosAdicionales->AddItem(QStringLiteral("Numero de Personas  \t") + QString::number(f.personas));
        frmDatosCliente->show();
        // Both a name and a number are needed; otherwise fixed texts replace the details of the
        // customer shown before.
        if (!f.cliente.Nombre.isEmpty() && f.cliente.idTercero > 0) {
            lblNombreCliente->setText(f.cliente.Nombre);
            lblIdentificacionCliente->setText(f.cliente.IdDocumento);
        } else {
            lblNombreCliente->setText(QStringLiteral("Nombre del cliente"));
            lblIdentificacionCliente->setText(QStringLiteral("Identificación Cliente"));
        }
    } else {
        // The label that reports missing records also serves to mark an account not yet paid.
        lblNohayRegistro->setText(QStringLiteral("Cuenta Abierta"));
        lblNohayRegistro->show();
        frmDatosCliente->hide();
        // An open account has no payment to void.
        cmdReversarPago->hide();
        cmdGastoPersonal->hide();
    }
    cmdImprimir->setVisible(!f.idmesa.isEmpty());
    cmdImprimirRecibo->setVisible(!f.idmesa.isEmpty());
}

void FrmCFacturas::ImprimirFactura()
{
    if (ImpresionPago::factura)
        ImpresionPago::factura(qint32(m_facturaActual), QString(), QString(), QString(), QString(), QString());
    // Runs whether or not a printing hook is set.
    DAO_Comandas().SetIdComandServer(qint32(m_facturaActual));
}

void FrmCFacturas::AsignarCliente()
{
    DialogClienteFactura* d = DialogClienteFactura::instance();
    d->exec();
    const qint32 id = d->idTercero;
    // Number 0 means the customer dialog was left without accepting, so the invoice keeps the
    // customer it has.
    if (id <= 0)
        return;
    const qint32 cambiadas = DAO_Comandas().setClienteFactura(id, qint32(m_facturaActual), QString());
    // The call returns how many rows it changed; none means the customer was not assigned, even
    // though no error was raised.
    if (cambiadas < 1) {
        ui::MsgBox(QStringLiteral("Hubo un error en el registro de cliente"), ui::vbCritical, gNombreEstablecimiento);
        return;
    }
    ui::MsgBox(QStringLiteral("Registro de cliente correcto"), ui::vbInformation, gNombreEstablecimiento);
    // Reads the invoice again, which also refreshes the customer in m_datos that ReversarPago
    // passes on.
    MostrarFactura();
}

void FrmCFacturas::ReversarPago()
{
    // An empty table label, as for a number out of range, means there is no invoice to act on.
    if (lblNMesa->text().isEmpty())
        return;
    const qint32 factura = qint32(m_facturaActual);
    // The invoice's own table, read now: an order opened there since the screen loaded
    // would be mixed with the reopened lines.
    const QString activa = ReversionFactura::MesaActiva(factura);
    if (!activa.isEmpty()) {
        ModuleMsg::MsgAlerta(QStringLiteral("Existe una mesa activa ") + activa + QStringLiteral("  Tenga Cuidado !"),
                             gNombreEstablecimiento);
        return;
    }
    const bool si = ui::MsgBox(QStringLiteral("Seguro de Reversar este Pago? "), ui::vbYesNo,
                               QStringLiteral("    Reversar una Factura Cancelada   ")) == ui::vbYes;
    // Either setting makes a reason compulsory; an empty answer ends the reversal before anything
    // is written.
    const bool justificar = gJustificacionReversiones || gEmailReversionFacturas;
    QString razon;
    if (justificar) {
        razon = ui::InputBox(QStringLiteral("Razon para reversar la cuenta"), gNombreEstablecimiento);
        if (razon.isEmpty()) {
            ui::MsgBox(QStringLiteral("Debe escribir una justificacion para reversar la factura"));
            return;
        }
    }
    if (!si) {
        MostrarFactura();
        RecargarNumeros();
        return;
    }
    qint32 filas = 0;
    try {
        // The customer is the one read when the invoice was last drawn. The count returned tells a
        // real reversal from one that found no rows left.
        filas = ReversionFactura::Reversar(factura, m_datos.cliente.idTercero, justificar, razon);
    } catch (const vb::Error& e) {
        ModuleMsg::MsgAlerta(QStringLiteral("No se pudo reversar la factura: ") + e.Description());
        // Shows what the database holds after the failed attempt; the number stays the same, so
        // the user can try again.
        MostrarFactura();
        return;
    }
    if (filas == 0) {
        // Its rows went meanwhile (voided at another station): nothing was reversed, so
        // nothing is reprinted as reversed.
        ModuleMsg::MsgAlerta(QStringLiteral("La factura ") + QString::number(factura) +
                             QStringLiteral(" ya no tiene registros; no se reverso nada"));
        MostrarFactura();
        // Another station changed the rows, so the set read on opening no longer holds for "<<".
        RecargarNumeros();
        return;
    }
    // The reprint follows the commit.
    if (ImpresionPago::factura)
        ImpresionPago::factura(factura, QString(), QString(), QStringLiteral("Factura Reversada "),
                               razon + QStringLiteral("\r\nhora anulación") +
                                   QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                               QString());
    // The set is refreshed before moving, so that "<<" already works with the numbers left after
    // the reversal. The screen then goes to the number just before: after reversing 115 it shows
    // 114.
    RecargarNumeros();
    Mover(m_facturaActual - 1);
}

void FrmCFacturas::GastoPersonal()
{
    const bool si = ui::MsgBox(QStringLiteral("Seguro de reversar el Pago de esta Factura? "), ui::vbYesNo,
                               QStringLiteral("    Anulando una Factura Cancelada ")) == ui::vbYes;
    if (si) {
        // The error is caught here so that a failure ends in a message and the redraw below still
        // takes place.
        try {
            ReversionFactura::GastoPersonal(qint32(m_facturaActual));
        } catch (const vb::Error& e) {
            ModuleMsg::MsgAlerta(QStringLiteral("No se pudo anular la factura: ") + e.Description());
        }
    }
    // Redraws whatever the answer or the outcome, so the screen matches the stored state.
    MostrarFactura();
}
