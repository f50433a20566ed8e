/*
 * Takes a third party from search to a booked credit or debit, revealing the controls one choice
 * at a time. Picking a name loads the account, the attendance and the settled payments. The
 * direction then opens the means of payment, which opens the value, the concept and the save
 * button. CargarDetalleCuenta leaves the balance in the global gValorTemporal, and Grabar compares
 * the new movement with it before GrabarMovimiento writes through the ledger object.
 * LimpiarPantalla puts the search back at the start. One grid serves both the payments and the
 * note concepts, so m_conceptos records which of the two a click would hit.
 */
#include "FrmRCxP.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

#include "data/ledger/MovimientoCaja.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_CxPg.h"
#include "CalculosCxPg.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/DAO_Program.h"
#include "data/session/clsAsistencia.h"
#include "data/session/Sesion.h"

namespace {

// Lines of the credit button, put on at the first showing in place of the short text given in the
// constructor. showEvent measures them afterwards, so a longer line widens the button instead of
// being cut.
const QString kCaptionCredito = QStringLiteral(
    "- Honorarios a empleados \r\n- Horas Extra a empleados \r\n- Abonos a ventas credito \r\n- Reconocimientos a empleados");
const QString kCaptionDebito =
    QStringLiteral("- Prestamos a empleados \r\n- Abonos a compras a credito\r\n- Multas a empleados ");

// One row of the concept list: the name that goes into the concept text and the account code that
// goes with the note. The code is kept as text for the grid and becomes a number when the row is
// clicked.
struct Concepto {
    const char* nombre;
    const char* codigo;
};
// Honorarios, Festivos and Comisiones share the code 511095001, so a code alone does not tell
// which concept was picked. The name written into TextConcepto does.
const Concepto kConceptosCredito[] = {{"Honorarios", "511095001"},
                                      {"Propinas", "237095001"},
                                      {"Reconocimiento Extraordinario", "510595001"},
                                      {"Festivos", "511095001"},
                                      {"Comisiones", "511095001"}};
const Concepto kConceptosDebito[] = {{"Multa", "429505001"}, {"Consumo Restaurante", "429506001"}};

// Neutral background of the account grid, given back by LimpiarPantalla after CargarDetalleCuenta
// has painted it red or green for a balance.
const quint32 kColorBoton = ui::ColorSistema | 15;

// Clears a radio button of an exclusive group.
void Desmarcar(QRadioButton* b)
{
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted around setChecked(false) and restored afterwards. Without this the last choice would
    // stay marked when the screen starts over.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}

// Radio buttons are exclusive among those with the same parent, so the frame passed as padre
// decides the group. The two directions and the three means of payment sit in different frames and
// can each hold a choice at the same time. The parent also owns the button.
QRadioButton* Opcion(QWidget* padre, const QString& texto, const QString& nombre, const QRect& r)
{
    auto* b = new QRadioButton(texto, padre);
    b->setObjectName(nombre);
    b->setGeometry(r);
    return b;
}

}  // namespace

FrmRCxP* FrmRCxP::instance()
{
    return ui::InstanciaGlobal<FrmRCxP>();
}

// Builds the controls with this window or one of its frames as parent, so Qt deletes them with it.
// The frames for direction, means and value start hidden, as does the save button, and the
// handlers connected at the end show them as the user advances. Positions are in twips, and
// showEvent later adjusts those that depend on the font.
FrmRCxP::FrmRCxP(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmRCxP"));
    setWindowTitle(QStringLiteral("Control de Terceros"));
    resize(ui::SizeTw(14400, 9600));

    LabelCNombreTercero = new QLabel(QStringLiteral("Escriba aqui el NombreTercero"), this);
    LabelCNombreTercero->setObjectName(QStringLiteral("LabelCNombreTercero"));
    LabelCNombreTercero->setGeometry(ui::RectTw(120, 60, 4500, 300));
    // The colour legend of the search list, on the top row beside the hint; the tabs start
    // under it.
    frmLeyenda = new QWidget(this);
    frmLeyenda->setObjectName(QStringLiteral("frmLeyenda"));
    auto* leyenda = new QHBoxLayout(frmLeyenda);
    leyenda->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* texto;
        quint32 color;
    } colores[] = {{"Cliente", ui::RGB(192, 192, 255)}, {"Proveedor Interno", ui::RGB(255, 128, 128)},
                   {"Proveedor Externo", ui::RGB(255, 255, 255)}};
    for (const auto& c : colores) {
        auto* muestra = new QLabel(frmLeyenda);
        muestra->setAutoFillBackground(true);
        QPalette p = muestra->palette();
        p.setColor(QPalette::Window, ui::ColorVB(c.color));
        muestra->setPalette(p);
        muestra->setFrameShape(QFrame::Box);
        muestra->setFixedSize(ui::SizeTw(240, 240));
        leyenda->addWidget(muestra);
        leyenda->addWidget(new QLabel(QString::fromUtf8(c.texto), frmLeyenda));
        leyenda->addSpacing(ui::Px(120));
    }
    frmLeyenda->move(ui::PointTw(4800, 60));
    frmLeyenda->resize(frmLeyenda->sizeHint());
    txtNombreTercero = new TextSearch(this);
    txtNombreTercero->setObjectName(QStringLiteral("txtNombreTercero"));
    txtNombreTercero->setGeometry(ui::RectTw(120, 380, 6400, 3600));
    ui::CajaTactil(txtNombreTercero);

    frmSigno = new QGroupBox(this);
    frmSigno->setObjectName(QStringLiteral("frmSigno"));
    frmSigno->setGeometry(ui::RectTw(120, 1000, 6400, 1500));
    MatOp[0] = Opcion(frmSigno, QStringLiteral("CREDTO"), QStringLiteral("MatOp0"), ui::RectTw(120, 120, 3000, 1300));
    MatOp[1] = Opcion(frmSigno, QStringLiteral("DEBITO"), QStringLiteral("MatOp1"), ui::RectTw(3240, 120, 3000, 1300));
    frmSigno->hide();

    FrameOpcionesCredito = new QGroupBox(this);
    FrameOpcionesCredito->setObjectName(QStringLiteral("FrameOpcionesCredito"));
    FrameOpcionesCredito->setGeometry(ui::RectTw(120, 2600, 6400, 600));
    MatOp1[0] = Opcion(FrameOpcionesCredito, QStringLiteral("Efectivo"), QStringLiteral("MatOp1_0"), ui::RectTw(120, 120, 1800, 400));
    MatOp1[1] = Opcion(FrameOpcionesCredito, QStringLiteral("Tarjeta"), QStringLiteral("MatOp1_1"), ui::RectTw(2040, 120, 1800, 400));
    MatOp1[2] = Opcion(FrameOpcionesCredito, QStringLiteral("Nota"), QStringLiteral("MatOp1_2"), ui::RectTw(3960, 120, 2300, 400));
    FrameOpcionesCredito->hide();

    frmValores = new QGroupBox(this);
    frmValores->setObjectName(QStringLiteral("frmValores"));
    frmValores->setGeometry(ui::RectTw(120, 3300, 6400, 1500));
    Label4 = new QLabel(QStringLiteral("Concepto"), frmValores);
    Label4->setGeometry(ui::RectTw(120, 270, 1200, 300));
    TextConcepto = new QLineEdit(frmValores);
    TextConcepto->setObjectName(QStringLiteral("TextConcepto"));
    TextConcepto->setGeometry(ui::RectTw(1400, 120, 4800, 600));
    Label2 = new QLabel(QStringLiteral("Valor  $"), frmValores);
    Label2->setGeometry(ui::RectTw(120, 930, 1200, 300));
    TextValor = new TextValidador(frmValores);
    TextValor->setObjectName(QStringLiteral("TextValor"));
    TextValor->setTipo(1);
    TextValor->setCaption(QStringLiteral("Valor"));
    TextValor->setGeometry(ui::RectTw(1400, 780, 3000, 600));
    ui::CajasTactiles({TextConcepto, TextValor});
    frmValores->hide();

    FramePagos = new QGroupBox(QStringLiteral("Ultimos Pagos"), this);
    FramePagos->setObjectName(QStringLiteral("FramePagos"));
    FramePagos->setGeometry(ui::RectTw(120, 4900, 6400, 3700));
    msgListaPagos = new FlexGrid(FramePagos);
    msgListaPagos->setObjectName(QStringLiteral("msgListaPagos"));
    msgListaPagos->setGeometry(ui::RectTw(120, 300, 6160, 3280));
    msgListaPagos->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // a concept is picked with a finger

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(ui::RectTw(6700, 420, 7500, 8200));
    // Created without a parent because addTab hands the grid to the tab widget, which then owns
    // it. The same goes for the attendance grid.
    msgDetalleCuenta = new FlexGridReport;
    msgDetalleCuenta->setObjectName(QStringLiteral("msgDetalleCuenta"));
    SSTab1->addTab(msgDetalleCuenta, QStringLiteral("Cuenta Tercero"));
    fgrAsistencia = new FlexGridReport;
    fgrAsistencia->setObjectName(QStringLiteral("fgrAsistencia"));
    SSTab1->addTab(fgrAsistencia, QStringLiteral("Control de Asistencia"));

    // Each button carries the picture of what it does (a button of no kind would carry the
    // delete one).
    cmdGrabar = new BtnGeneral(1, QStringLiteral("Grabar"), this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdGrabar->move(ui::PointTw(10800, 8700));
    cmdGrabar->hide();
    cmdSalir = new BtnGeneral(3, QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->move(ui::PointTw(12600, 8700));

    connect(txtNombreTercero, &TextSearch::SelectOption, this, &FrmRCxP::ElegirTercero);
    for (int i = 0; i < 2; ++i) connect(MatOp[i], &QRadioButton::clicked, this, [this, i] { ElegirSentido(i); });
    for (int i = 0; i < 3; ++i) connect(MatOp1[i], &QRadioButton::clicked, this, [this, i] { ElegirMedio(i); });
    connect(msgListaPagos, &FlexGrid::Click, this, &FrmRCxP::ElegirConcepto);
    // Any change of the value brings the direction frame into view. LimpiarPantalla therefore
    // empties the value before it hides that frame.
    connect(TextValor, &TextValidador::Change, this, [this] {
        TextConcepto->show();
        frmSigno->show();
    });
    connect(cmdGrabar, &BtnGeneral::Click, this, &FrmRCxP::Grabar);
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);
    // The file name is set when the export is asked for, so it carries the third party in the
    // search box at that moment.
    connect(msgDetalleCuenta, &FlexGridReport::Exportar, this, [this](QString&) {
        msgDetalleCuenta->NombreArchivo = QStringLiteral("Estado de Cuenta ") + txtNombreTercero->Text();
    });
}

// Defined here and not in the header, where DAO_CxPg is only declared: the unique_ptr needs the
// complete type to delete it.
FrmRCxP::~FrmRCxP() = default;

// The search setup, the captions and the reset of the account code happen at the first showing
// only. The layout and LimpiarPantalla run at every showing. The captions must be set before the
// widths are measured, since sizeHint depends on them.
void FrmRCxP::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!m_cargado) {
        m_cargado = true;
        setWindowIcon(QApplication::windowIcon());
        CalculosCxPg::ConfigurarBusquedaTerceros(txtNombreTercero);
        MatOp[1]->setText(kCaptionDebito);
        MatOp[0]->setText(kCaptionCredito);
        codigoCuenta = 0;
    }
    // The two kinds of movement side by side, each as wide as its caption in the font of
    // the day (its lines read whole), the frame around them as wide as they need.
    int derecha = MatOp[0]->x();
    // QRect::right() is x + width - 1, hence the + 1 before the gap. With captions that fit in
    // 3000 twips the second button starts at 120 + 3000 + 120 = 3240, where the constructor put
    // it. The frame then needs 3240 + 3000 + 120 = 6360 and keeps its minimum of 6400.
    for (QRadioButton* opcion : MatOp) {
        opcion->setGeometry(derecha, opcion->y(), qMax(ui::Px(3000), opcion->sizeHint().width()), opcion->height());
        derecha = opcion->geometry().right() + 1 + ui::Px(120);
    }
    frmSigno->resize(qMax(ui::Px(6400), derecha), frmSigno->height());
    // The legend as wide and high as its texts in the font of the day; the tabs under it,
    // and beside the frame of the kinds of movement (they keep their right edge).
    frmLeyenda->resize(frmLeyenda->sizeHint());
    QRect pestanas = SSTab1->geometry();
    // setTop and setLeft move one edge and leave the opposite one, so the tabs shrink instead of
    // sliding out of the window. With the frame at its minimum width the left edge is 120 + 6400 +
    // 180 = 6700, the constructor's value.
    pestanas.setTop(qMax(ui::Px(420), frmLeyenda->geometry().bottom() + ui::Px(60)));
    pestanas.setLeft(qMax(ui::Px(6700), frmSigno->geometry().right() + 1 + ui::Px(180)));
    SSTab1->setGeometry(pestanas);
    LimpiarPantalla();
}

bool FrmRCxP::event(QEvent* evento)
{
    // Coming back from another window of the program starts over (the showing itself has).
    const bool vuelta = m_activacion.Vuelta(evento);
    // Vuelta is asked before the base class handles the event and the reset runs after it, so the
    // focus that LimpiarPantalla gives to the search box is not set ahead of that handling.
    const bool r = QWidget::event(evento);
    if (vuelta) LimpiarPantalla();
    return r;
}

// Reads the direction from the button itself. With neither button marked it answers false, and the
// movement is treated as a debit.
bool FrmRCxP::Credito() const
{
    return MatOp[0]->isChecked();
}

// Returns to the empty search: unlocks the box that ElegirTercero locked, drops the direction,
// empties the account and attendance grids down to one row and sets the remembered balance to
// zero. idTercero, the account code and the kind of movement are not touched.
void FrmRCxP::LimpiarPantalla()
{
    txtNombreTercero->setText(QString());
    TextConcepto->clear();
    txtNombreTercero->setEnabled(true);
    // Hidden on its own account, apart from its frame, so showing the frame is not enough to bring
    // it back. ElegirTercero has to call show on it again.
    TextValor->hide();
    TextValor->setText(QString());
    Desmarcar(MatOp[0]);
    Desmarcar(MatOp[1]);
    frmSigno->hide();
    fgrAsistencia->setRows(1);
    msgDetalleCuenta->Limpiar();
    msgDetalleCuenta->setRows(1);
    msgDetalleCuenta->setBackColor(kColorBoton);
    gValorTemporal = 0;
    FrameOpcionesCredito->hide();
    txtNombreTercero->TextBuscar->setFocus();  // the box typed in, not its frame
}

// Handles the row picked in the search, with the id in column 0 and the name in column 2. Both
// must be stored before the loads: the account and payments are looked up by idTercero, the
// attendance by the text in the box. The user's own id stops here, before anything is loaded.
// Otherwise the search is locked, so the name stays matched to the loaded data until the next
// reset.
void FrmRCxP::ElegirTercero(const QStringList& fila)
{
    txtNombreTercero->setText(fila.value(2));
    idTercero = qint32(vb::CLng(fila.value(0)));
    if (idTercero == gUsuario.id()) {
        ui::MsgBox(QStringLiteral("No se puede anotar una cuenta a si mismo"), ui::vbInformation, gNombreEstablecimiento);
        return;
    }
    CargarDetalleCuenta();
    txtNombreTercero->setEnabled(false);
    TextValor->show();
    CargarAsistenciaTercero();
    CargarUltimosPagos();
    frmSigno->show();
}

// Lists the pending rows, adds up column 4 and closes with a balance line. Rows of 1000 and -1500
// give -500, so the line reads "Valor a Pagar es" on a red grid; a positive sum reads "Valor a
// Cobrar  es" on green. GrabarMovimiento calls it again after writing, so the list and
// gValorTemporal follow the new movement.
void FrmRCxP::CargarDetalleCuenta()
{
    // The ledger object is made at first use. Each method that needs it repeats the check, because
    // these methods are public and may be the first one called.
    if (!m_cxpg) m_cxpg = std::make_unique<DAO_CxPg>();
    msgDetalleCuenta->Limpiar();
    msgDetalleCuenta->setRows(1);
    double saldo = 0;
    ado::Recordset rs = m_cxpg->CuentaTercero(idTercero, QString());
    if (!rs.isNothing()) msgDetalleCuenta->CargarTabla(rs);
    msgDetalleCuenta->setCols(5);
    // Zero width hides the first two columns while their cells stay in the grid.
    const int anchos[] = {0, 0, 1000, 2700, 1500};
    for (int c = 0; c < 5; ++c) msgDetalleCuenta->setColWidth(c, anchos[c]);
    for (int i = 1; i < msgDetalleCuenta->rows(); ++i) {
        const QString texto = msgDetalleCuenta->TextMatrix(i, 4);
        // Text that is not a number, an empty cell included, counts as 0 and is shown as a
        // formatted 0. The amount is read before the cell is rewritten with its formatted text.
        const double valor = vb::IsNumeric(texto) ? vb::CDbl(texto) : 0;
        saldo += valor;
        msgDetalleCuenta->setTextMatrix(i, 4, vb::FormatNumber(valor));
    }
    QString etiqueta;
    switch (CalculosCxPg::Signo(saldo)) {
    case -1:
        etiqueta = QStringLiteral("Valor a Pagar es ");
        msgDetalleCuenta->setBackColor(CalculosCxPg::kRojo);
        break;
    case 1:
        etiqueta = QStringLiteral("Valor a Cobrar  es ");
        msgDetalleCuenta->setBackColor(CalculosCxPg::kVerde);
        break;
    default: break;
    }
    // Added after the sum, so the balance line is never counted as one of the rows.
    msgDetalleCuenta->AddItem(QStringList{QString(), QString(), QStringLiteral("--"), etiqueta, vb::FormatCurrency(saldo)}
                                  .join(QLatin1Char('\t')));
    msgDetalleCuenta->FormatoTabla();
    // Grabar reads this global to find out whether the movement would settle the account, so it
    // must hold the balance of the third party on screen.
    gValorTemporal = saldo;
}

// Fills the shared grid with the settled rows, grouped by AgruparPagos, for the third party in
// idTercero. No dates are given to the query here, while the history window passes a range.
void FrmRCxP::CargarUltimosPagos()
{
    if (!m_cxpg) m_cxpg = std::make_unique<DAO_CxPg>();
    // Cleared so that a click on a payment is not taken as the choice of a concept.
    m_conceptos = false;
    msgListaPagos->Clear();
    msgListaPagos->setCols(4);
    msgListaPagos->setFillStyle(flexFillSingle);
    msgListaPagos->setRows(1);
    msgListaPagos->setColWidth(0, 600);
    msgListaPagos->setColWidth(1, 2500);
    const QStringList titulos{QStringLiteral("Fecha"), QStringLiteral("Concepto"), QStringLiteral("Valor"),
                              QStringLiteral("Fecha Pago")};
    for (int c = 0; c < 4; ++c) msgListaPagos->setTextMatrix(0, c, titulos[c]);

    ado::Recordset rs = m_cxpg->getCuentaCerradaTerceroRs(idTercero, QString(), QString());
    QList<CalculosCxPg::FilaCerrada> filas;
    while (!rs.isNothing() && !rs.Eof()) {
        // A null date becomes an invalid QDate instead of going through FechaValor, so
        // AgruparPagos receives it as a missing date.
        const QVariant f = rs.Value(QStringLiteral("fecha"));
        const QVariant p = rs.Value(QStringLiteral("fechapago"));
        filas << CalculosCxPg::FilaCerrada{f.isNull() ? QDate() : Utilidades::FechaValor(f),
                                           rs.Value(QStringLiteral("concepto")).toString(),
                                           rs.Value(QStringLiteral("VALORES")).toString(),
                                           p.isNull() ? QDate() : Utilidades::FechaValor(p)};
        rs.MoveNext();
    }
    for (const CalculosCxPg::LineaPago& l : CalculosCxPg::AgruparPagos(filas, gFechaTrabajoTexto)) {
        msgListaPagos->AddItem(l.celdas.join(QLatin1Char('\t')));
        // Total lines keep the grid's own background; the colour goes only to the payment rows,
        // cell by cell across the four columns.
        if (l.total) continue;
        const int r = msgListaPagos->Rows() - 1;
        for (int c = 0; c < 4; ++c) msgListaPagos->setColorFondoCelda(r, c, l.color);
    }
    msgListaPagos->show();
}

// Lists the attendance found under the name in the search box, which ElegirTercero must have
// written already. Each record gives one row with the stay worked out from entry and exit, and a
// running number in the last column.
void FrmRCxP::CargarAsistenciaTercero()
{
    fgrAsistencia->setCol(0);
    fgrAsistencia->Limpiar();
    // With no rows left, the header added next becomes row 0 and the records start at row 1.
    fgrAsistencia->setRows(0);
    fgrAsistencia->setCols(6);
    fgrAsistencia->AddItem(QStringLiteral("Fecha\tEntrada\tSalida\tPerma\r\nnencia\tAcce\r\nsos\tNº"));
    QList<clsAsistencia> registros = DAO_Program().getAsistenciaIndividual(txtNombreTercero->Text());
    // Listed by date, whatever order the records came in.
    std::stable_sort(registros.begin(), registros.end(),
                     [](const clsAsistencia& a, const clsAsistencia& b) { return a.Fecha() < b.Fecha(); });
    int i = 0;
    for (const clsAsistencia& a : registros) {
        ++i;
        const QString fecha = a.Fecha().isValid() ? a.Fecha().toString(QStringLiteral("dd/MM/yyyy")) : QString();
        fgrAsistencia->AddItem(QStringList{fecha, a.Entrada(), a.Salida(), CalculosCxPg::Permanencia(a.Entrada(), a.Salida()),
                                           QString::number(a.Accesos()), QString::number(i)}
                                   .join(QLatin1Char('\t')));
        const int fila = fgrAsistencia->rows() - 1;
        // setCellAlignment acts on the current cell, so row and column are chosen first: the stay
        // goes to the right and the accesses to the centre.
        fgrAsistencia->setRow(fila);
        fgrAsistencia->setCol(3);
        fgrAsistencia->setCellAlignment(flexAlignRightCenter);
        fgrAsistencia->setCol(4);
        fgrAsistencia->setCellAlignment(flexAlignCenterCenter);
        if (a.dia() == QLatin1String("Domingo"))
            for (int c = 1; c <= 4; ++c) fgrAsistencia->ColorearCelda(CalculosCxPg::kAmarillo, fila, c + 1);
    }
    fgrAsistencia->FormatoTabla();
    const int anchos[] = {1000, 800, 800, 900, 800, 300};
    for (int c = 0; c < 6; ++c) fgrAsistencia->setColWidth(c, anchos[c]);
    fgrAsistencia->setCol(0);
}

// Choosing a direction clears the means of payment, so one picked for the other direction does not
// carry over. The caption given to the third button is more than a label: CargarConceptosNota
// compares it with "Nota Debito" to choose its list, so both texts must change together.
void FrmRCxP::ElegirSentido(int indice)
{
    FrameOpcionesCredito->show();
    for (QRadioButton* b : MatOp1) Desmarcar(b);
    if (indice == 0) {
        MatOp1[2]->setText(QStringLiteral("Nota Credito"));
        especieMovimiento = QStringLiteral("NC");
    } else {
        MatOp1[2]->setText(QStringLiteral("Nota Debito"));
        especieMovimiento = QStringLiteral("ND");
    }
    TextConcepto->show();
}

// Only the note (index 2) replaces the payments with the concept list. Any of the three opens the
// value and the save button.
void FrmRCxP::ElegirMedio(int indice)
{
    if (indice == 2) CargarConceptosNota();
    frmValores->show();
    TextValor->setFocus();
    cmdGrabar->show();
}

void FrmRCxP::CargarConceptosNota()
{
    msgListaPagos->Clear();
    msgListaPagos->setRows(1);
    msgListaPagos->setCols(2);
    msgListaPagos->setRows(1);
    msgListaPagos->setTextMatrix(0, 0, QStringLiteral("Concepto"));
    msgListaPagos->setTextMatrix(0, 1, QStringLiteral(" Codigo "));
    msgListaPagos->setFillStyle(flexFillSingle);
    // The 1000 twips taken off leave room for the code column of 750 and a margin of 250. At the
    // constructor's width of 6160 the name column gets about 5160.
    msgListaPagos->setColWidth(0, ui::Tw(msgListaPagos->width()) - 1000);
    msgListaPagos->setColWidth(1, 750);
    const bool debito = MatOp1[2]->text() == QLatin1String("Nota Debito");
    if (debito)
        for (const Concepto& c : kConceptosDebito)
            msgListaPagos->AddItem(QString::fromUtf8(c.nombre) + QLatin1Char('\t') + QString::fromUtf8(c.codigo));
    else
        for (const Concepto& c : kConceptosCredito)
            msgListaPagos->AddItem(QString::fromUtf8(c.nombre) + QLatin1Char('\t') + QString::fromUtf8(c.codigo));
    msgListaPagos->setFixedCols(0);
    msgListaPagos->setFixedRows(1);
    // Set once the concepts are in place; from here on a click on a row is a choice.
    m_conceptos = true;
}

void FrmRCxP::ElegirConcepto()
{
    // The payments list is only to be read: a click there picks nothing.
    if (!m_conceptos || msgListaPagos->Rows() <= 1 || msgListaPagos->Row() < 1) return;
    const int r = msgListaPagos->Row();
    // The name goes in front of what is already written: picking "Multa" over "abril" gives "Multa
    // abril". A second pick adds its name in front of the first, while the account code is
    // replaced.
    TextConcepto->setText(msgListaPagos->TextMatrix(r, 0) + QStringLiteral("  ") + TextConcepto->text());
    codigoCuenta = vb::Val(msgListaPagos->TextMatrix(r, 1));
    TextValor->setFocus();
}

// Gives valorMovimiento the sign it has in the balance: a credit lowers it, a debit raises it.
// Each call flips the sign of a credit, so it must run once per amount read from the box.
void FrmRCxP::AplicarSentido()
{
    if (Credito()) {
        valorMovimiento = -valorMovimiento;
        especieMovimiento = QStringLiteral("NC");
    } else {
        especieMovimiento = QStringLiteral("ND");
    }
}

// Checks the entry, asks for confirmation if the account would end at zero, writes and closes. The
// number check comes first because CDbl needs text it can convert. A failed check returns with the
// window open and the typed data in place.
void FrmRCxP::Grabar()
{
    if (!vb::IsNumeric(TextValor->Text())) {
        ui::MsgBox(QStringLiteral("Debe escribir un valor valido"), ui::vbInformation);
        return;
    }
    // Counts characters, blanks included: "Pago" passes with 4, "Dia" does not.
    if (TextConcepto->text().size() < 4) {
        ui::MsgBox(QStringLiteral("Debe escribir un concepto valido"), ui::vbInformation);
        return;
    }
    if (txtNombreTercero->Text() == gUsuario.Nombre()) {
        ui::MsgBox(QStringLiteral("No puede hacer registros a su misma cuenta"), ui::vbOKOnly, gNombreEstablecimiento);
        return;
    }
    valorMovimiento = vb::CDbl(TextValor->Text());
    // The amount is typed without a sign, as the direction button supplies it; zero and negative
    // values are refused.
    if (CalculosCxPg::Signo(valorMovimiento) <= 0) {
        ui::MsgBox(QStringLiteral("Debe Agregar un valor de registro"), ui::vbExclamation, gNombreEstablecimiento);
        TextValor->setFocus();
        return;
    }
    AplicarSentido();
    // The account reaches zero when balance and signed movement cancel out. With a balance of 500,
    // a credit of 500 becomes -500, and its negation equals the balance, so the question appears;
    // a credit of 300 is written straight away. UnidadesMenores converts both sides, so the raw
    // doubles are not compared. Answering No writes nothing, and the window closes all the same.
    if (MovimientoCaja::UnidadesMenores(-valorMovimiento) != MovimientoCaja::UnidadesMenores(gValorTemporal)) {
        GrabarMovimiento();
    } else if (ui::MsgBox(QStringLiteral("       El Saldo de este tercero sera CERO despues de esta accion       \r\n"
                                         "       Oprima Si  y conservara  todos los registros  historicos? \r\n"
                                         "De lo contrario realice esta operacion por consulta de Terceros Gracias "),
                          ui::vbYesNo, QStringLiteral("Interrogante")) == ui::vbYes) {
        GrabarMovimiento();
    }
    close();
}

// Writes the movement as a credit or a debit according to the marked button. Cash and card replace
// the kind with their caption, "Efectivo" or "Tarjeta"; a note keeps the "NC" or "ND" set with the
// direction.
void FrmRCxP::GrabarMovimiento()
{
    if (!m_cxpg) m_cxpg = std::make_unique<DAO_CxPg>();
    if (MatOp1[0]->isChecked())
        especieMovimiento = MatOp1[0]->text();
    else if (MatOp1[1]->isChecked())
        especieMovimiento = MatOp1[1]->text();
    // Read again from the box because AplicarSentido has made a credit negative. Both ledger calls
    // take the amount as typed, and the method called says which way it goes.
    valorMovimiento = vb::CDbl(TextValor->Text());
    // Still 0 if no concept has been picked since the first showing. The double holds nine-digit
    // codes such as 511095001 exactly, so the conversion loses nothing.
    const qint64 codigo = qint64(codigoCuenta);
    if (Credito())
        m_cxpg->RegistrarCredito(idTercero, gUsuario.Nombre(), valorMovimiento, TextConcepto->text(), especieMovimiento,
                                 QString(), codigo, QString());
    else
        m_cxpg->RegistrarDebito(idTercero, gUsuario.Nombre(), valorMovimiento, TextConcepto->text(), especieMovimiento,
                                QString(), codigo, QString());
    CargarDetalleCuenta();
}
