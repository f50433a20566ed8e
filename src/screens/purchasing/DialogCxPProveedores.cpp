#include "DialogCxPProveedores.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/ledger/Dao_ConGen.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/FacturaExcel.h"
#include "data/purchasing/DAO_CxPg.h"
#include "CalculosCxPg.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

QGroupBox* Marco(QWidget* padre, const QString& titulo, const char* nombre, const QRect& r)
{
    auto* g = new QGroupBox(titulo, padre);
    g->setObjectName(QLatin1String(nombre));
    g->setGeometry(r);
    return g;
}

BtnGeneral* Boton(QWidget* padre, qint32 tipo, const QString& caption, const char* nombre, const QPoint& p)
{
    auto* b = new BtnGeneral(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setTipo(tipo);
    if (!caption.isEmpty()) b->setCaption(caption);
    b->move(p);
    return b;
}

}  // namespace

DialogCxPProveedores* DialogCxPProveedores::instance()
{
    return ui::InstanciaGlobal<DialogCxPProveedores>();
}

DialogCxPProveedores::DialogCxPProveedores(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogCxPProveedores"));
    setWindowTitle(QStringLiteral("CUENTAS PENDIENTES A PROVEEDORES"));
    resize(ui::SizeTw(15000, 9600));
    FrameProveedores = Marco(this, QStringLiteral("Lista de Proveedores"), "FrameProveedores", ui::RectTw(120, 60, 3600, 7400));
    msgCuentasProveedores = new FlexGrid(FrameProveedores);
    msgCuentasProveedores->setObjectName(QStringLiteral("msgCuentasProveedores"));
    msgCuentasProveedores->setGeometry(ui::RectTw(60, 300, 3480, 7000));
    msgCuentasProveedores->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // rows a finger picks
    // The invoice list is wide enough for its number, what is owed and its date side by side
    // (narrowed to their texts when loaded) beside its scroll bar; the detail takes the rest.
    FrameFacturas = Marco(this, QStringLiteral("Relacion de Facturas"), "FrameFacturas", ui::RectTw(3840, 60, 4800, 7400));
    TablaFacturas = new FlexGridReport(FrameFacturas);
    TablaFacturas->setObjectName(QStringLiteral("TablaFacturas"));
    TablaFacturas->setGeometry(ui::RectTw(60, 300, 4680, 7000));
    FrameCuenta = Marco(this, QStringLiteral("Detalle de Factura"), "FrameCuenta", ui::RectTw(8760, 60, 6120, 5400));
    TablaDetalleFactura = new FlexGridReport(FrameCuenta);
    TablaDetalleFactura->setObjectName(QStringLiteral("TablaDetalleFactura"));
    TablaDetalleFactura->setGeometry(ui::RectTw(60, 300, 6000, 5000));
    LabelNota = new QLabel(this);
    LabelNota->setObjectName(QStringLiteral("LabelNota"));
    LabelNota->setGeometry(ui::RectTw(120, 7600, 3600, 300));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::RectTw(3840, 7600, 3600, 300));

    cmdRefrescar = Boton(this, 6, QStringLiteral("Refrescar"), "cmdRefrescar", ui::PointTw(7560, 8400));
    cmdImprimir = Boton(this, 5, QString(), "cmdImprimir", ui::PointTw(9300, 8400));
    cmdPagar = Boton(this, 4, QStringLiteral("Pagar"), "cmdPagar", ui::PointTw(11040, 8400));
    cmdCerrar = Boton(this, 3, QString(), "cmdCerrar", ui::PointTw(13200, 8400));

    frmPago = Marco(this, QStringLiteral("Pago"), "frmPago", ui::RectTw(8760, 5600, 6120, 2600));
    lbl = new QLabel(QStringLiteral("Abono"), frmPago);
    lbl->setGeometry(ui::RectTw(120, 420, 1000, 300));
    txtAbono = new TextValidador(frmPago);
    txtAbono->setObjectName(QStringLiteral("txtAbono"));
    txtAbono->setCaption(QStringLiteral("Abono"));
    txtAbono->setTipo(1);
    txtAbono->setGeometry(ui::RectTw(1200, 300, 3000, 600));
    // Under the amount the two means side by side, each a finger high; the confirmation below them.
    const int fila = ui::Tw(ui::kLadoTactil);
    frmMedioPago = Marco(frmPago, QString(), "frmMedioPago", ui::RectTw(120, 960, 5880, fila + 120));
    MatOp1[0] = new QRadioButton(QStringLiteral("Efectivo"), frmMedioPago);
    MatOp1[0]->setObjectName(QStringLiteral("MatOp1_0"));
    MatOp1[0]->setGeometry(ui::RectTw(120, 60, 2400, fila));
    MatOp1[0]->setChecked(true);
    MatOp1[1] = new QRadioButton(QStringLiteral("Tarjeta"), frmMedioPago);
    MatOp1[1]->setObjectName(QStringLiteral("MatOp1_1"));
    MatOp1[1]->setGeometry(ui::RectTw(2940, 60, 2400, fila));
    cmdCerrarCuenta = new QPushButton(QStringLiteral("Confirmar este pago en Efectivo"), frmPago);
    cmdCerrarCuenta->setObjectName(QStringLiteral("cmdCerrarCuenta"));
    cmdCerrarCuenta->setGeometry(ui::RectTw(120, 960 + fila + 120 + 80, 5880, 700));
    frmPago->hide();

    connect(cmdRefrescar, &BtnGeneral::Click, this, &DialogCxPProveedores::CargarProveedores);
    connect(cmdImprimir, &BtnGeneral::Click, this, &DialogCxPProveedores::Imprimir);
    connect(cmdPagar, &BtnGeneral::Click, this, &DialogCxPProveedores::Pagar);
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
    for (QRadioButton* b : MatOp1) connect(b, &QRadioButton::clicked, this, &DialogCxPProveedores::ElegirMedio);
    connect(cmdCerrarCuenta, &QPushButton::clicked, this, &DialogCxPProveedores::RegistrarAbono);
    connect(msgCuentasProveedores, &FlexGrid::Click, this, &DialogCxPProveedores::ElegirProveedor);
    connect(TablaFacturas, &FlexGridReport::Click, this, &DialogCxPProveedores::ElegirFactura);
}

DialogCxPProveedores::~DialogCxPProveedores() = default;

void DialogCxPProveedores::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    ReiniciarPantalla();
}

// Closing unloads the screen: the next opening starts from the supplier list again, with no
// invoice chosen and no payment half typed.
void DialogCxPProveedores::closeEvent(QCloseEvent* evento)
{
    m_cargado = false;
    m_factura.clear();
    txtAbono->setText(QString());
    QWidget::closeEvent(evento);
}

void DialogCxPProveedores::CargarListaProveedores()
{
    if (!m_cxpg) m_cxpg = std::make_unique<DAO_CxPg>();
    ado::Recordset rs = m_cxpg->CuentasProveedores();
    modTabla::LimpiarTabla(msgCuentasProveedores);
    if (!rs.isNothing()) modTabla::CargarTablaRecordset(rs, msgCuentasProveedores);
    modTabla::FormatoTabla(msgCuentasProveedores, 8);
    if (msgCuentasProveedores->Cols() >= 3) {
        msgCuentasProveedores->setColWidth(0, 0);
        msgCuentasProveedores->setColWidth(1, 2000);
        msgCuentasProveedores->setColWidth(2, 1200);
    }
}

void DialogCxPProveedores::CargarProveedores()
{
    CargarListaProveedores();
    TablaDetalleFactura->Limpiar();
}

void DialogCxPProveedores::ReiniciarPantalla()
{
    modTabla::LimpiarTabla(msgCuentasProveedores);
    TablaFacturas->Limpiar();
    TablaDetalleFactura->Limpiar();
    CargarListaProveedores();
    frmPago->hide();
    cmdRefrescar->show();
    cmdImprimir->show();
    cmdPagar->show();
}

void DialogCxPProveedores::ElegirProveedor()
{
    msgCuentasProveedores->setCol(0);
    const int fila = msgCuentasProveedores->Row();
    if (fila < 1 || fila >= msgCuentasProveedores->Rows()) return;
    const QString id = msgCuentasProveedores->TextMatrix(fila, 0);
    m_proveedor = DAO_Terceros().CargarTercero(qint32(vb::CLng(id)));
    MostrarFacturas();
    LabelNota->setText(QStringLiteral("Proveedor ") + id);
}

void DialogCxPProveedores::MostrarFacturas()
{
    if (!m_cxpg) m_cxpg = std::make_unique<DAO_CxPg>();
    ado::Recordset rs = m_cxpg->FacturasCuentasProveedores(m_proveedor.idTercero);
    TablaFacturas->Limpiar();
    if (!rs.isNothing()) TablaFacturas->CargarTabla(rs);
    TablaFacturas->EstrecharColumnas();
}

void DialogCxPProveedores::ElegirFactura()
{
    if (TablaFacturas->TextMatrix(0, 0).isEmpty()) return;
    const int fila = TablaFacturas->row();
    if (fila < 1 || fila >= TablaFacturas->rows()) return;
    m_factura = TablaFacturas->TextMatrix(fila, 0);
    MostrarDetalle();
}

void DialogCxPProveedores::MostrarDetalle()
{
    if (m_factura.isEmpty()) return;
    if (!m_congen) m_congen = std::make_unique<Dao_ConGen>();
    m_congen->CuentaProveedor(m_factura, m_proveedor.idTercero, *TablaDetalleFactura);
}

void DialogCxPProveedores::Pagar()
{
    // Nothing chosen (or the chosen invoice was paid off): nothing to pay.
    if (m_factura.isEmpty()) {
        ModuleMsg::MsgAlerta(QStringLiteral("Seleccione una factura pendiente"));
        return;
    }
    cmdRefrescar->hide();
    cmdImprimir->hide();
    cmdPagar->hide();
    frmPago->show();
    txtAbono->setFocus();
}

void DialogCxPProveedores::Imprimir()
{
    if (m_factura.isEmpty()) {
        ModuleMsg::MsgAlerta(QStringLiteral("Seleccione una factura pendiente"));
        return;
    }
    // The chosen invoice as the purchase workbook, sent to the printer.
    const QString ruta = modExcel::FacturaCompraExcel(m_factura, m_proveedor.idTercero, false, true);
    if (ruta.isEmpty() || !Utilidades::ImprimirArchivo(ruta, this))
        Utilidades::MostrarMensajePlataforma(QStringLiteral("No se pudo imprimir la factura"), ui::vbExclamation,
                                             gNombreEstablecimiento);
}

void DialogCxPProveedores::ElegirMedio()
{
    cmdCerrarCuenta->setText(MatOp1[0]->isChecked() ? QStringLiteral("Confirmar este pago en Efectivo")
                                                     : QStringLiteral("Confirmar este pago en Tarjeta"));
    cmdCerrarCuenta->setFocus();
}

void DialogCxPProveedores::RegistrarAbono()
{
    if (!m_cxpg) m_cxpg = std::make_unique<DAO_CxPg>();
    m_especie = MatOp1[0]->isChecked() ? MatOp1[0]->text() : MatOp1[1]->text();
    const QString texto = txtAbono->Text();
    // A payment of 0 is no payment: refused before the ledger, as a text that is not an
    // amount is.
    if (vb::IsNumeric(texto) && CalculosCxPg::Signo(vb::CDbl(texto)) > 0) {
        if (m_cxpg->abonarCuentaProveedor(m_factura, m_especie, m_proveedor, vb::CDbl(texto)))
            ui::MsgBox(QStringLiteral("Proceso completo"), ui::vbInformation, gNombreEstablecimiento);
        else
            ui::MsgBox(QStringLiteral("Error en el Proceso"), ui::vbCritical, gNombreEstablecimiento);
    } else {
        ModuleMsg::MsgAlerta(QStringLiteral("Debe escribir un valor valido"));
        txtAbono->setFocus();
    }
    frmPago->hide();
    ReiniciarPantalla();
    CargarProveedores();
    // What stays chosen is shown again; an invoice paid off is chosen no more.
    if (m_proveedor.idTercero != 0) {
        MostrarFacturas();
        bool pendiente = false;
        for (int i = 1; i < TablaFacturas->rows(); ++i)
            if (TablaFacturas->TextMatrix(i, 0) == m_factura) pendiente = true;
        if (!pendiente) m_factura.clear();
        MostrarDetalle();
    }
}
