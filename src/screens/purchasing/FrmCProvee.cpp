/*
 * Shows one third party's ledger rows in a grid, adds them up into m_total and settles or prints
 * them. MostrarTercero sets idTercero, the limit date and the name, then CargarCuentaTercero
 * queries the rows, colours the grid by the sign of the total and puts the buttons back to their
 * starting state. Paying takes two steps: Pagar swaps the buttons for the means of payment and
 * Command6, and PagarCuenta sends idTercero, the means and the date to the DAO and closes the
 * window. Printing and settling work from idTercero and the date box, not from the grid, so the
 * statement has to be loaded for that same id.
 */
#include "FrmCProvee.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/purchasing/DAO_CxPg.h"
#include "CalculosCxPg.h"
#include "data/session/Sesion.h"

namespace {
// The cell of each row that prints its voucher when clicked.
constexpr int kColumnaImpresora = 7;
}  // namespace

FrmCProvee* FrmCProvee::instance()
{
    return ui::InstanciaGlobal<FrmCProvee>();
}

FrmCProvee::FrmCProvee(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmCProvee"));
    setWindowTitle(QStringLiteral("Terceros"));
    resize(ui::SizeTw(9600, 8400));
    FrameDatosClientes = new QWidget(this);
    FrameDatosClientes->setObjectName(QStringLiteral("FrameDatosClientes"));
    FrameDatosClientes->setGeometry(ui::RectTw(0, 0, 9600, 8400));
    LabelCFecha = new QLabel(QStringLiteral("Fecha Limite"), FrameDatosClientes);
    LabelCFecha->setGeometry(ui::RectTw(120, 270, 1400, 300));
    DTPickerFecha = new QDateEdit(FrameDatosClientes);
    DTPickerFecha->setObjectName(QStringLiteral("DTPickerFecha"));
    DTPickerFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPickerFecha->setCalendarPopup(true);
    // The date and its button a finger high; the grid under them gives up the room.
    DTPickerFecha->setGeometry(ui::RectTw(1560, 120, 1800, 600));
    CommandFiltarFecha = new QPushButton(QStringLiteral("Filtrar Fecha"), FrameDatosClientes);
    CommandFiltarFecha->setObjectName(QStringLiteral("CommandFiltarFecha"));
    CommandFiltarFecha->setGeometry(ui::RectTw(3500, 120, 1800, 600));
    lblTotal = new QLabel(FrameDatosClientes);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setGeometry(ui::RectTw(5500, 120, 3900, 600));
    msgDetalleCuenta = new FlexGrid(FrameDatosClientes);
    msgDetalleCuenta->setObjectName(QStringLiteral("msgDetalleCuenta"));
    msgDetalleCuenta->setGeometry(ui::RectTw(120, 780, 9300, 5480));
    msgDetalleCuenta->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a row's printer is touched
    // Read before a statement has coloured the grid; taken later, it could be the green or red of
    // a statement instead of the neutral colour.
    m_fondoNeutro = msgDetalleCuenta->BackColor();

    Frame3 = new QGroupBox(FrameDatosClientes);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(ui::RectTw(120, 6400, 3600, 700));
    MatOp1[0] = new QRadioButton(QStringLiteral("Efectivo"), Frame3);
    MatOp1[0]->setGeometry(ui::RectTw(120, 200, 1600, 400));
    MatOp1[0]->setChecked(true);
    MatOp1[1] = new QRadioButton(QStringLiteral("Tarjeta"), Frame3);
    MatOp1[1]->setGeometry(ui::RectTw(1800, 200, 1600, 400));
    Frame3->hide();
    Command6 = new QPushButton(QStringLiteral("Confirmar este pago en Efectivo"), FrameDatosClientes);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setGeometry(ui::RectTw(3900, 6500, 3600, 600));
    Command6->hide();

    cmdReiniciar = new BtnGeneral(FrameDatosClientes);
    cmdReiniciar->setObjectName(QStringLiteral("cmdReiniciar"));
    cmdReiniciar->setCaption(QStringLiteral("Salir"));
    cmdReiniciar->move(ui::PointTw(7900, 7300));
    cmdImprimir = new BtnGeneral(FrameDatosClientes);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdImprimir->setCaption(QStringLiteral("Imprimir"));
    cmdImprimir->move(ui::PointTw(6200, 7300));
    cmdPagar = new BtnGeneral(FrameDatosClientes);
    cmdPagar->setObjectName(QStringLiteral("cmdPagar"));
    cmdPagar->setCaption(QStringLiteral("Pagar"));
    cmdPagar->move(ui::PointTw(4500, 7300));

    // Reloads the same third party with the date now in the box. The load also hides the payment
    // controls and shows the three buttons again, so filtering in the middle of a payment takes
    // the screen back to the step before Pagar.
    connect(CommandFiltarFecha, &QPushButton::clicked, this, [this] { CargarCuentaTercero(idTercero, m_nombre); });
    connect(cmdReiniciar, &BtnGeneral::Click, this, &QWidget::close);
    connect(cmdImprimir, &BtnGeneral::Click, this, [this] {
        imprimir().CuentaTercero(idTercero, m_nombre, DTPickerFecha->date().toString(QStringLiteral("dd/MM/yyyy")));
    });
    connect(cmdPagar, &BtnGeneral::Click, this, &FrmCProvee::Pagar);
    // clicked is emitted for the user's clicks and not for setChecked, so the reset to cash in
    // CargarCuentaTercero does not run ElegirMedio. That is why the load sets the caption of
    // Command6 itself.
    for (QRadioButton* b : MatOp1) connect(b, &QRadioButton::clicked, this, &FrmCProvee::ElegirMedio);
    connect(Command6, &QPushButton::clicked, this, &FrmCProvee::PagarCuenta);
    connect(msgDetalleCuenta, &FlexGrid::Click, this, &FrmCProvee::ClicDetalle);
}

// Defined here and not in the header, where DAO_CxPg is only declared: unique_ptr needs the
// complete class to delete it.
FrmCProvee::~FrmCProvee() = default;

// The date has to be set before the load, because CargarCuentaTercero reads its limit from
// DTPickerFecha. The name is kept in m_nombre for the filter button and the printed statement,
// which use it without asking the register again.
void FrmCProvee::MostrarTercero(qint32 id)
{
    idTercero = id;
    setWindowIcon(QApplication::windowIcon());
    DTPickerFecha->setDate(Utilidades::FechaTrabajoValor());
    m_nombre = DAO_Terceros().CargarTercero(idTercero).Nombre;
    CargarCuentaTercero(idTercero, m_nombre);
    show();
    raise();
    activateWindow();
}

// The id is used for the query but not stored. Payment and printing take idTercero, so a caller
// must pass the id already held there, as MostrarTercero and the filter button do.
void FrmCProvee::CargarCuentaTercero(qint32 id, const QString& nombre)
{
    if (!m_cxpg) m_cxpg = std::make_unique<DAO_CxPg>();
    Frame3->hide();
    Command6->hide();
    // Each statement starts its payment in cash, whatever the previous one chose.
    MatOp1[0]->setChecked(true);
    Command6->setText(QStringLiteral("Confirmar este pago en Efectivo"));
    // Cleared first because the query may give no recordset, and then nothing else here would
    // remove the rows of the previous statement.
    modTabla::LimpiarTabla(msgDetalleCuenta);
    ado::Recordset rs = m_cxpg->CuentaTercero(id, DTPickerFecha->date().toString(QStringLiteral("dd/MM/yyyy")));
    if (!rs.isNothing()) modTabla::CargarTablaRecordset(rs, msgDetalleCuenta);
    m_total = 0;
    // Set after the load, so that the grid has columns 0 to 7 whatever the query returned, or when
    // it returned nothing; the printer picture needs column 7.
    msgDetalleCuenta->setCols(8);
    // Width 0 hides columns 0 and 1. Column 0 must stay in the grid all the same, since
    // ClicDetalle reads the voucher number from it.
    const int anchos[] = {0, 0, 1000, 2000, 1500, 1800, 700, 600};
    for (int c = 0; c < 8; ++c) msgDetalleCuenta->setColWidth(c, anchos[c]);
    const QIcon impresora(BtnGeneral::ImagenDeTipo(5));
    // Row 0 is the heading. Column 4 holds the amount, and text that is not a number counts as 0:
    // cells "1500", "" and "-500" give a total of 1000. The sum takes the value before the cell is
    // rewritten with its formatted text, so the formatting does not alter the total.
    for (int i = 1; i < msgDetalleCuenta->Rows(); ++i) {
        const QString texto = msgDetalleCuenta->TextMatrix(i, 4);
        const double valor = vb::IsNumeric(texto) ? vb::CDbl(texto) : 0;
        m_total += valor;
        msgDetalleCuenta->setTextMatrix(i, 4, vb::FormatNumber(valor));
        // The small printer picture: a touch on it prints the row's voucher.
        msgDetalleCuenta->setIconoCelda(i, kColumnaImpresora, impresora);
    }
    setWindowTitle(QStringLiteral("Poveedor --> ") + nombre);
    // Pagar asks the same function whether to offer the means of payment, so the colour, the label
    // and that choice agree on what counts as zero.
    switch (CalculosCxPg::Signo(m_total)) {
    case 1:
        msgDetalleCuenta->setBackColor(CalculosCxPg::kVerdeClaro);
        lblTotal->setText(QStringLiteral("Por Cobrar ") + vb::FormatCurrency(m_total));
        break;
    case -1:
        msgDetalleCuenta->setBackColor(CalculosCxPg::kRojo);
        lblTotal->setText(QStringLiteral("Por Pagar ") + vb::FormatCurrency(m_total));
        break;
    default:
        // Nothing owed either way (no pending row at all, as a rule): no colour of the
        // previous statement stays behind.
        msgDetalleCuenta->setBackColor(m_fondoNeutro);
        lblTotal->setText(vb::FormatCurrency(0));
        break;
    }
    // Undoes the hiding done by Pagar, which would otherwise last into the next statement shown in
    // this window.
    cmdImprimir->setEnabled(true);
    cmdImprimir->show();
    cmdReiniciar->show();
    cmdPagar->show();
    // The right alone decides, rows or none: confirming a statement with nothing pending
    // reaches the settlement, which refuses it as any failed settlement is refused.
    const bool puede = gUsuario.FuncionActiva(QStringLiteral("Registrar Cuentas por Pagar"));
    cmdReiniciar->setEnabled(puede);
    cmdPagar->setEnabled(puede);
    Command6->setEnabled(puede);
}

// First step of a payment; nothing is written yet. With a total of zero, for example rows of 500
// and -500, the means stay hidden and PagarCuenta takes the cash option that the load left
// checked.
void FrmCProvee::Pagar()
{
    cmdReiniciar->hide();
    cmdImprimir->hide();
    cmdPagar->hide();
    if (CalculosCxPg::Signo(m_total) != 0) Frame3->show();
    Command6->show();
    Command6->setFocus();
}

void FrmCProvee::ElegirMedio()
{
    Command6->setText(MatOp1[0]->isChecked() ? QStringLiteral("Confirmar este pago en Efectivo")
                                              : QStringLiteral("Confirmar este pago en Tarjeta"));
    Command6->setFocus();
}

// Second step of a payment. The window closes whether the settlement worked or not; the next
// MostrarTercero queries the rows again, so the grid left behind is not reused.
void FrmCProvee::PagarCuenta()
{
    if (!m_cxpg) m_cxpg = std::make_unique<DAO_CxPg>();
    const QString limite = Utilidades::FechaSQL(DTPickerFecha->date());
    // The caption of the chosen button is itself the value handed to the settlement, so rewording
    // "Efectivo" or "Tarjeta" on the screen would change the data sent.
    const QString especie = MatOp1[0]->isChecked() ? MatOp1[0]->text() : MatOp1[1]->text();
    if (m_cxpg->cerrarCuenta(idTercero, especie, limite))
        ui::MsgBox(QStringLiteral("Proceso completo"), ui::vbInformation, gNombreEstablecimiento);
    else
        ui::MsgBox(QStringLiteral("Error en el Proceso"), ui::vbCritical, gNombreEstablecimiento);
    Command6->hide();
    Frame3->hide();
    close();
}

void FrmCProvee::ImprimirListaCuentas()
{
    imprimir().listaCxPg();
}

void FrmCProvee::ClicDetalle()
{
    const int fila = msgDetalleCuenta->Row();
    // Clicks outside the printer column, on the heading or with no valid row are ignored. With
    // Rows() at 4, rows 1 to 3 are accepted.
    if (msgDetalleCuenta->MouseCol() != kColumnaImpresora || fila < 1 || fila >= msgDetalleCuenta->Rows()) return;
    if (ui::MsgBox(QStringLiteral("Esta seguro que desea imprimir el comprobante de este registro"), ui::vbYesNo,
                   gNombreEstablecimiento) != ui::vbYes)
        return;
    // The number comes from hidden column 0 of the clicked row.
    imprimir().ReciboCxPg(qint32(vb::CLng(msgDetalleCuenta->TextMatrix(fila, 0))), QString());
}
