/*
 * Lists credit sales between two dates, shows the bill of the row clicked and settles it.
 * Consultar loads the list through DAO_CxPg, a click runs SeleccionarFila, and the payment buttons
 * run Pagar. The grid's current row is the state they share: Celda reads it by column title, so
 * the titles used here must match those the query returns. The payment buttons appear only after a
 * bill with lines has been shown, and each reload of the list hides them again, so a payment
 * normally follows a fresh selection.
 */
#include "frmCreditos.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "data/audit/DAO_Correcciones.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/purchasing/DAO_CxPg.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

QString Linea(const QStringList& celdas)
{
    return celdas.join(QLatin1Char('\t'));
}

// The display format is the same day/month/year pattern Consultar uses for the query's dates. The
// parent given owns the box and deletes it.
QDateEdit* Fecha(QWidget* padre, const char* nombre)
{
    auto* d = new QDateEdit(padre);
    d->setObjectName(QLatin1String(nombre));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

}  // namespace

frmCreditos* frmCreditos::instance()
{
    return ui::InstanciaGlobal<frmCreditos>();
}

frmCreditos::frmCreditos(QWidget* parent) : QWidget(parent, Qt::Window), m_cxpg(std::make_unique<DAO_CxPg>())
{
    setObjectName(QStringLiteral("frmCreditos"));
    setWindowTitle(QStringLiteral("CONSULTA Y PAGO DE VENTAS A CREDITO"));
    resize(ui::SizeTw(14400, 9000));

    lblFechas[0] = new QLabel(QStringLiteral("Fecha Inicial"), this);
    lblFechas[0]->setGeometry(ui::RectTw(120, 180, 1400, 300));
    dtpFechaInicial = Fecha(this, "dtpFechaInicial");
    dtpFechaInicial->setGeometry(ui::RectTw(1560, 120, 1800, 420));
    lblFechas[1] = new QLabel(QStringLiteral("Fecha Final"), this);
    lblFechas[1]->setGeometry(ui::RectTw(3600, 180, 1400, 300));
    dtpFechaFinal = Fecha(this, "dtpFechaFinal");
    dtpFechaFinal->setGeometry(ui::RectTw(5000, 120, 1800, 420));
    ButtonReporte = new BtnGeneral(4, QStringLiteral("Consultar"), this);
    ButtonReporte->setObjectName(QStringLiteral("ButtonReporte"));
    ButtonReporte->move(ui::PointTw(7200, 0));
    fgrCreditos = new FlexGridReport(this);
    fgrCreditos->setObjectName(QStringLiteral("fgrCreditos"));
    fgrCreditos->setGeometry(ui::RectTw(120, 960, 8400, 7200));
    lblConcepto = new QLabel(QStringLiteral("Detalle Factura Credito"), this);
    lblConcepto->setObjectName(QStringLiteral("lblConcepto"));
    lblConcepto->setGeometry(ui::RectTw(8700, 960, 5500, 300));
    msgDetalleFactura = new FlexGrid(this);
    msgDetalleFactura->setObjectName(QStringLiteral("msgDetalleFactura"));
    msgDetalleFactura->setGeometry(ui::RectTw(8700, 1320, 5500, 5400));
    msgDetalleFactura->setCols(3);
    cmdPagoEfectivo = new QPushButton(QStringLiteral("Pagar en Efectivo"), this);
    cmdPagoEfectivo->setObjectName(QStringLiteral("cmdPagoEfectivo"));
    cmdPagoEfectivo->setGeometry(ui::RectTw(8700, 6900, 2600, 700));
    cmdPagoTarjeta = new QPushButton(QStringLiteral("Pagar en Tarjeta"), this);
    cmdPagoTarjeta->setObjectName(QStringLiteral("cmdPagoTarjeta"));
    cmdPagoTarjeta->setGeometry(ui::RectTw(11500, 6900, 2600, 700));
    // Hidden until SeleccionarFila has a bill to show.
    cmdPagoEfectivo->hide();
    cmdPagoTarjeta->hide();
    cmdCerrar = new BtnGeneral(3, QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->move(ui::PointTw(12600, 7900));

    connect(ButtonReporte, &BtnGeneral::Click, this, &frmCreditos::Consultar);
    connect(fgrCreditos, &FlexGridReport::Click, this, &frmCreditos::SeleccionarFila);
    // The text passed here is more than a label: Pagar compares it with "Efectivo" to choose the
    // question and the receipt, and hands it to setCerrarRegistro. Both spellings must stay in
    // step with those uses.
    connect(cmdPagoEfectivo, &QPushButton::clicked, this, [this] { Pagar(QStringLiteral("Efectivo")); });
    connect(cmdPagoTarjeta, &QPushButton::clicked, this, [this] { Pagar(QStringLiteral("Tarjeta")); });
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
}

// Defined here and not in the header because m_cxpg is a unique_ptr to a class the header only
// declares; deleting it needs the full DAO_CxPg type included above.
frmCreditos::~frmCreditos() = default;

// The dates are set on the first show only, so a range the user picked survives hiding and showing
// the window again. No query runs here; the list waits for "Consultar".
void frmCreditos::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    const QDate hoy = Utilidades::FechaTrabajoValor();
    dtpFechaInicial->setDate(hoy);
    dtpFechaFinal->setDate(hoy);
}

// Reads from the current row whatever it is. Callers must first check that the row is not the
// header and that the list has data.
QString frmCreditos::Celda(const QString& columna) const
{
    return fgrCreditos->TextMatrix(fgrCreditos->row(), columna);
}

void frmCreditos::Consultar()
{
    fgrCreditos->Limpiar();
    fgrCreditos->setRows(0);
    QString desde = dtpFechaInicial->date().toString(QStringLiteral("dd/MM/yyyy"));
    QString hasta = dtpFechaFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    ado::Recordset rs = m_cxpg->getCreditos(desde, hasta);
    fgrCreditos->CargarTabla(rs);
    // Width 0 hides the ID column but keeps its value in the grid, where Pagar reads it to know
    // which account to close. Removing the column would leave Pagar without its key.
    fgrCreditos->setColWidth(QStringLiteral("ID"), 0);
    fgrCreditos->setColWidth(QStringLiteral("NOMBRE"), 3000);
    fgrCreditos->setColWidth(QStringLiteral("FACTURA N°"), 1000);
    fgrCreditos->setColWidth(QStringLiteral("DEUDA"), 800);
    fgrCreditos->setColWidth(QStringLiteral("CONCEPTO"), 2000);
    // The reload leaves no bill chosen from the new list, so payment is withdrawn until a row is
    // selected.
    cmdPagoEfectivo->hide();
    cmdPagoTarjeta->hide();
}

void frmCreditos::SeleccionarFila()
{
    // Nothing loaded yet, or a click on the header: nothing to show.
    if (fgrCreditos->ContadorFilas() < 2 || fgrCreditos->row() < 1) return;
    const QString concepto = Celda(QStringLiteral("CONCEPTO"));
    bool ok = false;
    // Parsed in 64 bits and checked before it is narrowed: 3000000000 is above the 2147483647 a
    // qint32 can hold and is refused instead of turning into another invoice number. Empty or
    // non-numeric text fails through ok. Either way the function returns before the detail is
    // touched.
    const qint64 numero = Celda(QStringLiteral("FACTURA N°")).trimmed().toLongLong(&ok);
    if (!ok || numero < 0 || numero > std::numeric_limits<qint32>::max()) return;
    qint32 n = qint32(numero);
    lblConcepto->setText(concepto);

    const QDate fecha = Utilidades::FechaValor(Celda(QStringLiteral("FECHA")));
    TipoFactura f;
    QString mesa;
    // The order of the tests matters: a courtesy is looked up in the audit log whatever its date.
    // For the rest the date decides. With business date 10/03, a credit of 09/03 is read from the
    // ledger and one of 10/03 from the order store.
    if (vb::Like(concepto, QStringLiteral("*Cortesia*")))
        f = DAO_Correcciones().getCorreccionesFactura(n, false);
    else if (fecha != Utilidades::FechaTrabajoValor())
        f = Dao_ConGen().getFactura(n, mesa, Utilidades::FechaSQL(fecha));
    else
        f = DAO_Comandas().getDatosFactura(n, mesa, 0);
    // The table inside the bill wins. Otherwise mesa keeps what the lookup left in it, which for a
    // courtesy is empty, since that call is not given mesa.
    if (!f.idmesa.isEmpty()) mesa = f.idmesa;

    msgDetalleFactura->Clear();
    msgDetalleFactura->setRows(0);
    msgDetalleFactura->setCols(3);
    // Bill lines are read from index 1, so fewer than two entries means there is nothing to list.
    // The detail stays empty and the buttons are hidden, so a bill that was not found cannot be
    // paid from here.
    if (f.lineas.size() < 2) {
        cmdPagoEfectivo->hide();
        cmdPagoTarjeta->hide();
        return;
    }
    msgDetalleFactura->AddItem(Linea({QStringLiteral("Mesa:"), mesa}));
    msgDetalleFactura->AddItem(Linea({QStringLiteral("Hora:"), f.hora}));
    msgDetalleFactura->AddItem(QString());
    msgDetalleFactura->AddItem(Linea({QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Valor")}));
    for (int i = 1; i < f.lineas.size(); ++i)
        msgDetalleFactura->AddItem(Linea({f.lineas[i].NombreProducto, vb::CStr(f.lineas[i].cantidad),
                                          Utilidades::FormatoMoneda(f.lineas[i].valor)}));
    msgDetalleFactura->AddItem(QString());
    // The empty middle cell keeps each amount under "Valor". With valorCuenta 50000 and propina
    // 5000 the lines read 50000, 5000 and 55000; without a tip a single "Total Cuenta" of 50000 is
    // written.
    if (f.propina > 0) {
        msgDetalleFactura->AddItem(Linea({QStringLiteral("Sub Total"), QString(), Utilidades::FormatoMoneda(f.valorCuenta)}));
        msgDetalleFactura->AddItem(Linea({QStringLiteral("Propina"), QString(), Utilidades::FormatoMoneda(f.propina)}));
        msgDetalleFactura->AddItem(
            Linea({QStringLiteral("Total Cuenta"), QString(), Utilidades::FormatoMoneda(f.valorCuenta + f.propina)}));
    } else {
        msgDetalleFactura->AddItem(Linea({QStringLiteral("Total Cuenta"), QString(), Utilidades::FormatoMoneda(f.valorCuenta)}));
    }
    msgDetalleFactura->setColWidth(0, 2500);
    cmdPagoEfectivo->show();
    cmdPagoTarjeta->show();
}

// Asks for confirmation, closes the account through DAO_CxPg, reports the result and reloads the
// list, whether the account was closed now or had been closed already.
void frmCreditos::Pagar(const QString& especie)
{
    if (fgrCreditos->ContadorFilas() < 2 || fgrCreditos->row() < 1) return;
    const QString pregunta = especie == QLatin1String("Efectivo")
                                 ? QStringLiteral("Esta seguro que esea cerrar esta cuenta en efectivo")
                                 : QStringLiteral("Esta seguro que esea cerrar esta cuenta en Tarjeta");
    if (ui::MsgBox(pregunta, ui::vbYesNo, gNombreEstablecimiento) != ui::vbYes) return;
    // Copied from the row before the settlement, so the messages and the receipt do not depend on
    // the grid, which Consultar empties at the end.
    const qint32 id = vb::CLng(Celda(QStringLiteral("ID")));
    const QString factura = Celda(QStringLiteral("FACTURA N°"));
    const QString fecha = Utilidades::FechaValor(Celda(QStringLiteral("FECHA"))).toString(QStringLiteral("dd/MM/yyyy"));
    const QString nombre = Celda(QStringLiteral("NOMBRE"));
    // False means the account was no longer pending. The list on screen is then out of date, so it
    // is loaded again and no receipt is printed.
    if (!m_cxpg->setCerrarRegistro(id, especie)) {
        ui::MsgBox(QStringLiteral("La factura ") + factura.trimmed() +
                       QStringLiteral(" ya no esta pendiente: otra estacion la cerro. No se registro ningun pago."),
                   ui::vbExclamation, gNombreEstablecimiento);
        Consultar();
        return;
    }
    ui::MsgBox(QStringLiteral("Factura ") + factura + QStringLiteral(" correctamente legalizada"), ui::vbInformation,
               gNombreEstablecimiento);
    if (especie == QLatin1String("Efectivo") && gImprimirNotificacionesCreditos)
        imprimir().ReciboVentaCredito(factura.trimmed(), fecha, nombre);
    // Runs last, after the receipt, so the list shows the state left by the settlement.
    Consultar();
}
