/*
 * Counts the cash in the till by denomination and records it as a hand-over. A picture is picked
 * by pointer or arrow keys, its count is typed, and RegistrarDenominacion puts it in the grid,
 * which holds the lines until they are saved, and in m_total, which must match their sum.
 * m_seleccion ties the steps together: it names the picture under Command1 and the denomination
 * the typed count belongs to. The two registration buttons send grid and total through
 * GrabarEntrega; the day's first hand-over then only closes the dialog, while later ones end the
 * program through Terminar.
 */
#include "FrmEntregaDCaja.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtDebug>
#include <algorithm>

#include "CierreDiario.h"
#include "FrmCaja.h"
#include "FrmHistorialEntregas.h"
#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ClaveTactil.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/Module2.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/ledger/DAO_EntrEfectivo.h"
#include "data/orders/DAO_Comandas.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"

namespace {

// Grouping shared by the pictures, the grid and the messages. RegistrarDenominacion reads grid
// cells written in this form back as numbers, so a change here must keep them readable by
// vb::CLng.
const QString kFormato = QStringLiteral("###,###,###");

// A denomination's picture: its face value on the colour of its kind.
QPixmap Imagen(qint32 valor, bool ancha)
{
    QPixmap p(ui::Px(ancha ? 2200 : 1500), ui::Px(1200));
    // The limit agrees with the wide pictures of the constructor: index 5 (1000) is the last note
    // and the last wide one, index 6 (500) the first coin.
    const bool billete = valor >= 1000;
    p.fill(billete ? QColor(0xd8, 0xe8, 0xc8) : QColor(0xe8, 0xd8, 0xa8));
    QPainter pintor(&p);
    pintor.setPen(QPen(QColor(0x40, 0x50, 0x30), 2));
    pintor.drawRect(p.rect().adjusted(1, 1, -2, -2));
    QFont f = pintor.font();
    f.setBold(true);
    f.setPointSize(ancha ? 16 : 13);
    pintor.setFont(f);
    pintor.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("$ ") + vb::Format(valor, kFormato));
    return p;
}

}  // namespace

FrmEntregaDCaja* FrmEntregaDCaja::instance()
{
    return ui::InstanciaGlobal<FrmEntregaDCaja>();
}

// The order of this table is the order of the pictures, so an index means the same thing in
// Image1, m_seleccion and Navegar. An index outside 0 to 9 gives 0 instead of reading past the
// table. Adding a denomination also means changing the loops over ten pictures, the layout and the
// wrap-around in Navegar.
qint32 FrmEntregaDCaja::Denominacion(int indice)
{
    static const qint32 valores[10] = {50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50};
    return indice >= 0 && indice < 10 ? valores[indice] : 0;
}

// Moves over three columns: rows 0-2, 3-5 and 6-8, with 9 as an extra picture at the end of the
// last row. Left and Right run through all ten and wrap, 9 to 0 and back. Down from 5 gives 8 and
// from 8 gives 2; Up from 2 gives 8. Picture 9 is entered only by Right from 8 or Left from 0, and
// leaves to 3 with Down and to 6 with Up. Other keys keep the index, and a valid index always
// gives a valid one.
int FrmEntregaDCaja::Navegar(int i, int tecla)
{
    switch (tecla) {
        case Qt::Key_Right:
            return i + 1 > 9 ? 0 : i + 1;
        case Qt::Key_Left:
            return i == 0 ? 9 : i - 1;
        case Qt::Key_Down:
            return i <= 5 ? i + 3 : i - 6;
        case Qt::Key_Up:
            return i <= 2 ? i + 6 : i - 3;
        default:
            return i;
    }
}

FrmEntregaDCaja::FrmEntregaDCaja(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEntregaDCaja"));
    setWindowTitle(QStringLiteral("Inventario de Valores en Efectivo"));
    resize(ui::SizeTw(12600, 8400));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(ui::RectTw(120, 120, 7400, 4500));
    for (int i = 0; i < 10; ++i) {
        const bool ancha = i < 6;
        Image1[i] = new QLabel(Frame1);
        Image1[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        Image1[i]->setPixmap(Imagen(Denominacion(i), ancha));
        // Without tracking, Qt reports moves only while a button is held, and eventFilter selects
        // on plain movement.
        Image1[i]->setMouseTracking(true);
        Image1[i]->installEventFilter(this);
        // Six wide pictures in two rows of three, then four narrow ones in a third row. Index 4
        // falls at x = 100 + 1 * 2400 = 2500, y = 100 + 1 * 1400 = 1500; index 8 at x = 100 + 2 *
        // 1800 = 3700, y = 2900.
        if (i < 6)
            Image1[i]->setGeometry(ui::RectTw(100 + (i % 3) * 2400, 100 + (i / 3) * 1400, 2200, 1200));
        else
            Image1[i]->setGeometry(ui::RectTw(100 + (i - 6) * 1800, 2900, 1500, 1200));
    }
    Command1 = new QPushButton(Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Clicking the picture button must not take the focus from Txt or Text1, whose key presses
    // drive the screen.
    Command1->setFocusPolicy(Qt::NoFocus);
    Txt = new QLineEdit(QStringLiteral("Text2"), Frame1);
    Txt->setObjectName(QStringLiteral("Txt"));
    // Txt only catches keys while a picture is being chosen. It is moved off the frame instead of
    // hidden because a hidden widget cannot hold the keyboard focus.
    Txt->setGeometry(-ui::Px(3000), -ui::Px(3000), ui::Px(600), ui::Px(300));  // out of sight
    Txt->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("Cantidad"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->resize(ui::Px(1100), ui::kLadoTactil);  // beside the box, centred on its height
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->resize(ui::Px(1500), ui::kLadoTactil);  // finger-high, as the screen's buttons
    Text1->installEventFilter(this);
    // The count of a note or coin, on the whole-number keypad as the other counts; its
    // "Enter" is the box's Return, which registers the count.
    Text1->setAccessibleName(QStringLiteral("Cantidad"));
    TecladoEnPantalla::AdjuntarNumerico(Text1, nullptr, false);

    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->move(ui::PointTw(7800, 120));
    MSFlexGrid1->resize(ui::SizeTw(3700, 315));
    lblTotalRegistrado = new QLabel(QStringLiteral("$ "), this);
    lblTotalRegistrado->setObjectName(QStringLiteral("lblTotalRegistrado"));
    lblTotalRegistrado->setGeometry(ui::RectTw(7800, 4200, 3700, 420));
    QFont grande = lblTotalRegistrado->font();
    grande.setBold(true);
    grande.setPointSize(14);
    lblTotalRegistrado->setFont(grande);
    Label4 = new QLabel(QStringLiteral("Comentarios"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(ui::RectTw(120, 4750, 1500, 360));
    txtObservaciones = new QLineEdit(this);
    txtObservaciones->setObjectName(QStringLiteral("txtObservaciones"));
    txtObservaciones->setGeometry(ui::RectTw(1700, 4700, 9800, 450));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(ui::RectTw(120, 5300, 7000, 360));

    auto boton = [this](const char* nombre, qint32 tipo, const QString& texto, int x) {
        auto* b = new BtnGeneral(tipo, texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->move(ui::PointTw(x, 6000));
        return b;
    };
    // Pictures by what each does: the two registrations save the count, "Lista Parciales"
    // prints the day's partial lists, "Historial" looks the hand-overs up.
    cmdRegistrar = boton("cmdRegistrar", 1, QStringLiteral("Registrar"), 120);
    cmdRegistroFinal = boton("cmdRegistroFinal", 1, QStringLiteral("Registro Final"), 2600);
    cmdParcial = boton("cmdParcial", 5, QStringLiteral("Lista Parciales"), 5080);
    cmdHistorialEntregas = boton("cmdHistorialEntregas", 4, QStringLiteral("Historial"), 7560);
    cmdCerrar = boton("cmdCerrar", 3, QStringLiteral("Cerrar"), 10040);
    // Hidden until showEvent has checked the user's right, which it does again on each opening.
    cmdParcial->hide();
    cmdHistorialEntregas->hide();

    // The same button serves two steps: the first click opens the count box, the second registers
    // what was typed. m_ingresando tells them apart.
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (!m_ingresando) {
            AbrirCantidad(true);
            return;
        }
        // An empty box counts as zero pieces, here and on Return in eventFilter, so it is not
        // refused as a malformed number.
        if (Text1->text().trimmed().isEmpty()) Text1->setText(QStringLiteral("0"));
        RegistrarDenominacion();
    });
    connect(cmdRegistrar, &BtnGeneral::Click, this, [this] { cmdRegistrar_Click(); });
    connect(cmdRegistroFinal, &BtnGeneral::Click, this, [this] { cmdRegistroFinal_Click(); });
    connect(cmdParcial, &BtnGeneral::Click, this, [this] { cmdParcial_Click(); });
    connect(cmdHistorialEntregas, &BtnGeneral::Click, this, [] { FrmHistorialEntregas::instance()->exec(); });
    connect(cmdCerrar, &BtnGeneral::Click, this, &QDialog::close);
}

FrmEntregaDCaja::~FrmEntregaDCaja()
{
    // The DAO has no Qt parent, so it is freed here; it is null if nothing asked for it, and
    // deleting null does nothing.
    delete m_entregas;
}

// Created on first use, so opening the screen just to look does not build it, and then kept for
// the life of the dialog.
DAO_EntrEfectivo& FrmEntregaDCaja::entregas()
{
    if (!m_entregas) m_entregas = new DAO_EntrEfectivo();
    return *m_entregas;
}

void FrmEntregaDCaja::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, for instance on restoring a minimized
    // window. Starting over on those would wipe a count in progress.
    if (evento->spontaneous()) return;
    setWindowIcon(QApplication::windowIcon());
    InicializarConteo();
    const bool saldo = gUsuario.FuncionActiva(QStringLiteral("Consultar Saldo Caja"));
    cmdHistorialEntregas->setVisible(saldo);
    cmdParcial->setVisible(saldo);
}

// Starts an empty count: total at zero and the grid cut back to its header row, which drops the
// lines of an earlier opening. The last invoice number is only informative, so a failure to read
// it leaves the label without a number and goes to the log, and the count can still be made.
void FrmEntregaDCaja::InicializarConteo()
{
    lblTotalRegistrado->clear();
    m_total = 0;
    try {
        Label3->setText(QStringLiteral("Ultima Factura Emitida Nº ") +
                        QString::number(qint64(DAO_Comandas().getFacturaUltima())));
    } catch (const vb::Error& e) {
        Label3->setText(QStringLiteral("Ultima Factura Emitida Nº "));
        qWarning().noquote() << e.Description();
    }
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(3);
    // The header is an ordinary row 0, not a fixed one, which is why every loop over the counted
    // lines starts at row 1.
    MSFlexGrid1->setFixedRows(0);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("Denominacion"));
    MSFlexGrid1->setTextMatrix(0, 1, QStringLiteral("Cantidad"));
    MSFlexGrid1->setTextMatrix(0, 2, QStringLiteral("    Valor"));
    MSFlexGrid1->setColWidth(0, 1200);
    MSFlexGrid1->setColWidth(1, 800);
    MSFlexGrid1->setColWidth(2, 1500);
    RefrescarConteo();
    MSFlexGrid1->resize(MSFlexGrid1->width(), ui::Px(240 * MSFlexGrid1->Rows()));
}

// Returns from the count box to the pictures and selects the first one again. It overwrites
// m_seleccion, so RegistrarDenominacion must have finished using the selection before calling it.
void FrmEntregaDCaja::RefrescarConteo()
{
    Text1->clear();
    // Shown before the highlight is placed, so that the raise in CubrirImagen leaves the button on
    // top.
    for (QLabel* i : Image1) i->show();
    Text1->hide();
    Label1->hide();
    lblTotalRegistrado->setText(QStringLiteral("$ ") + vb::Format(m_total, kFormato));
    Label4->show();
    m_seleccion = 0;
    ResaltarDenominacion();
}

// Lays Command1 over the chosen picture, with the same image as its icon and 200 twips larger each
// way, so the selection looks enlarged and can be clicked. The picture's geometry stays valid
// while it is hidden.
void FrmEntregaDCaja::CubrirImagen(int indice)
{
    const QRect r = Image1[indice]->geometry();
    Command1->setGeometry(r.x(), r.y(), r.width() + ui::Px(200), r.height() + ui::Px(200));
    Command1->setIcon(QIcon(Image1[indice]->pixmap()));
    Command1->setIconSize(r.size());
    Command1->show();
    Command1->raise();
}

void FrmEntregaDCaja::ResaltarDenominacion()
{
    Command1->setEnabled(true);
    if (m_seleccion == 10) m_seleccion = 0;
    CubrirImagen(m_seleccion);
    MSFlexGrid1->setEnabled(false);
    txtObservaciones->show();
}

// Swaps the pictures for the chosen one, moved to the corner, with the label and box in a line to
// its right. Hiding the pictures also freezes m_seleccion, since eventFilter selects only visible
// ones. With marcar true the next click on Command1 registers the count; the keyboard path passes
// false and registers with Return.
void FrmEntregaDCaja::AbrirCantidad(bool marcar)
{
    for (QLabel* i : Image1) i->hide();
    Command1->move(0, 0);
    Label1->show();
    Text1->show();
    // The button over a picture is 1200 + 200 = 1400 twips high, so the row starts about 560 twips
    // down.
    const int arriba = int(Command1->height() / 2.5);
    Label1->move(Command1->width() + ui::Px(200), arriba);
    Text1->move(Label1->width() + Command1->width() + ui::Px(200), arriba);
    Text1->setFocus();
    m_ingresando = marcar;
}

bool FrmEntregaDCaja::eventFilter(QObject* objeto, QEvent* evento)
{
    // Pointing at a picture selects it.
    for (int i = 0; i < 10; ++i) {
        if (objeto == Image1[i] && (evento->type() == QEvent::Enter || evento->type() == QEvent::MouseMove) &&
            Image1[i]->isVisible()) {
            MSFlexGrid1->setEnabled(true);
            Command1->setEnabled(true);
            m_seleccion = i;
            CubrirImagen(i);
            // Focus goes to the key catcher so the arrows continue from the picture just pointed
            // at.
            Txt->setFocus();
            return false;
        }
    }
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (objeto == Txt) {
        MSFlexGrid1->setEnabled(true);
        Module2::MoverCursorA(cmdRegistrar, QString(), 0, 0);
        switch (tecla->key()) {
            case Qt::Key_Right:
            case Qt::Key_Left:
            case Qt::Key_Down:
            case Qt::Key_Up:
                m_seleccion = Navegar(m_seleccion, tecla->key());
                ResaltarDenominacion();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                AbrirCantidad(false);
                return true;
            default:
                // Every other key is swallowed here, so Escape, for one, does not reach the dialog
                // and close it during the selection.
                return true;
        }
    }
    if (objeto == Text1) {
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (Text1->text().trimmed().isEmpty()) Text1->setText(QStringLiteral("0"));
            RegistrarDenominacion();
            // Return is consumed so that it does not go on to the dialog, where Qt may press a
            // default button with it.
            return true;
        }
        // Backspace and keys that produce no text, such as the arrows, are left to the box for
        // editing.
        if (tecla->key() == Qt::Key_Backspace || tecla->text().isEmpty()) return false;
        // Digits, and a "," or a "." as typed: the box shows what the cashier typed, and a
        // count holding a separator is refused with its reason when it is registered.
        // Letters and other keys never reach the box.
        const QString t = tecla->text();
        const bool cifra = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
        if (!cifra && t != QLatin1String(",") && t != QLatin1String(".")) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Takes the count in Text1 for the selected denomination, replaces or adds its line, adjusts
// m_total, sorts the lines and goes back to the pictures. Both the click and the Return path end
// here. A zero is accepted: over an existing line it takes that amount out of the total but keeps
// the line.
void FrmEntregaDCaja::RegistrarDenominacion()
{
    // A count is a whole number of pieces: any other text (a "," or a "." the key filter
    // let through, "12.5", "1,5", "1.000") registers nothing and stays in the box for the
    // cashier to correct.
    // Nine digits at most, more than any till holds.
    const qint64 n = Utilidades::EnteroEnCifras(Text1->text(), 9);
    if (n < 0) {
        ui::MsgBox(QStringLiteral("La cantidad debe ser un numero entero, escrito solo con cifras (sin comas ni "
                                  "puntos)"),
                   ui::vbExclamation, gNombreEstablecimiento);
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    const QString cantidad = QString::number(n);
    const qint32 d = Denominacion(m_seleccion);
    // Amounts are computed as double because they outgrow 32 bits: 50000 * 42950 is already
    // 2,147,500,000. With nine digits at most, the largest product is about 5 * 10^13, which a
    // double still holds exactly.
    const double q = double(n);
    MSFlexGrid1->setCol(0);
    int fila = -1;
    // Compared as numbers because the cells change form: a new line enters with plain digits and
    // is rewritten with grouping by the sort below.
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (vb::IsNumeric(MSFlexGrid1->TextMatrix(r, 0)) && vb::CLng(MSFlexGrid1->TextMatrix(r, 0)) == d)
            fila = r;
    if (fila > 0) {
        ui::MsgBox(
            QStringLiteral("Este registro reemplazara el existente!\r\nsiempre mantenga ordenado el dinero"),
            ui::vbOKOnly, gNombreEstablecimiento);
        const QString antes = MSFlexGrid1->TextMatrix(fila, 1);
        // The old amount leaves the total before its cell is overwritten. With 3 notes of 50000
        // corrected to 2, the total drops by 150000 here and gains 100000 below.
        m_total -= (vb::IsNumeric(antes) ? vb::CDbl(antes) : 0) * d;
        MSFlexGrid1->setTextMatrix(fila, 1, cantidad);
        MSFlexGrid1->setTextMatrix(fila, 2, vb::Format(d * q, kFormato));
    } else {
        MSFlexGrid1->AddItem(QString::number(d) + QLatin1Char('\t') + cantidad + QLatin1Char('\t') +
                             vb::Format(d * q, kFormato));
    }
    m_total += d * q;

    // Largest denomination first, the header staying on top.
    struct Linea {
        qint32 d;
        QString cantidad, valor;
    };
    // The lines are copied out before any row is rewritten, since sorting in place would overwrite
    // rows not yet read. Rows are then refilled from row 1 in the new order.
    QList<Linea> lineas;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        lineas << Linea{vb::CLng(MSFlexGrid1->TextMatrix(r, 0)), MSFlexGrid1->TextMatrix(r, 1),
                        MSFlexGrid1->TextMatrix(r, 2)};
    std::stable_sort(lineas.begin(), lineas.end(), [](const Linea& a, const Linea& b) { return a.d > b.d; });
    for (int i = 0; i < lineas.size(); ++i) {
        MSFlexGrid1->setTextMatrix(i + 1, 0, vb::Format(lineas[i].d, kFormato));
        MSFlexGrid1->setTextMatrix(i + 1, 1, lineas[i].cantidad);
        MSFlexGrid1->setTextMatrix(i + 1, 2, lineas[i].valor);
    }

    // Left true, the next click on a picture would register the box just cleared as a zero count
    // instead of opening it.
    m_ingresando = false;
    RefrescarConteo();
    // Ten denominations and the header make 11 rows at most: 11 * 315 = 3465 twips from a top of
    // 120 ends at 3585, above the total label at 4200.
    if (MSFlexGrid1->Rows() <= 12)
        MSFlexGrid1->resize(MSFlexGrid1->width(), ui::Px(315 * MSFlexGrid1->Rows()));
    cmdRegistrar->setEnabled(true);
    // Text1 has just been hidden, so the focus returns to Txt and the arrows work for the next
    // denomination.
    Txt->setFocus();
}

// Builds the hand-over from the grid and the total, records it and, if the user has the right,
// prints its ticket. False means recording failed and the error was shown; callers must then
// neither close nor end the program. True covers a failed print as well, so a retry for a missing
// ticket would record the hand-over twice.
bool FrmEntregaDCaja::GrabarEntrega(const QString& aprueba, const QDate& fecha, bool apertura)
{
    EntregaCaja e;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        e.lineas << LineaConteo{MSFlexGrid1->TextMatrix(r, 0), MSFlexGrid1->TextMatrix(r, 1),
                                MSFlexGrid1->TextMatrix(r, 2)};
    e.total = m_total;
    e.aprueba = aprueba;
    e.observaciones = txtObservaciones->text();
    e.fecha = fecha;
    e.apertura = apertura;
    // Needs both the opening hand-over and the setting; later hand-overs never ask for the balance
    // to be fixed.
    e.fijarSaldo = apertura && gActualizarSaldoEntrega;
    CifrasCierreParcial cifras;
    try {
        cifras = entregas().Registrar(e);
    } catch (const vb::Error& err) {
        ui::MsgBox(err.Description(), ui::vbExclamation);
        return false;
    }
    if (gUsuario.FuncionActiva(QStringLiteral("Consultar Entrega Efectivo"))) {
        try {
            imprimir().CierreParcial(cifras, m_total);
        } catch (const vb::Error& err) {
            // The hand-over stands; only its ticket is missing.
            ui::MsgBox(QStringLiteral("No se pudo imprimir el cierre parcial: ") + err.Description(),
                       ui::vbExclamation);
        }
    }
    return true;
}

// No hand-over yet on the working day makes this one the opening: the user confirms the amount, no
// approver is stored and the program stays open. Any later one needs the key of a different user
// with MAESTRO or CAJERO access, and ends the program once recorded. Each check that fails returns
// before anything is written, so the count stays on screen for another try.
void FrmEntregaDCaja::cmdRegistrar_Click()
{
    QDate fecha;
    bool apertura = false;
    try {
        fecha = FechaTrabajo::Leer();
        apertura = entregas().historialEntregas(gFechaTrabajoTexto).Eof();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbExclamation);
        return;
    }
    if (apertura) {
        if (ui::MsgBox(QStringLiteral("Esta Seguro que desea aprobar el valor de $") +
                           vb::Format(m_total, kFormato) + QStringLiteral(" en caja"),
                       ui::vbOKCancel, QStringLiteral("Aprobacion")) != ui::vbOK)
            return;
        if (GrabarEntrega(QString(), fecha, true)) close();
        return;
    }
    // The approver's key on the masked key box with the large keypad (no keyboard needed).
    const QString clave = ClaveTactil::Pedir(QStringLiteral(" Ingrese el Password "), this);
    // Short keys, the empty one included, stop here without a database lookup; four characters are
    // enough to pass.
    if (clave.size() < 4) {
        ui::MsgBox(QStringLiteral("La clave debe ser un valor mayor a 4 digitos"));
        return;
    }
    TipoUsuario aprobador;
    try {
        aprobador = Dao_Pw().getUsuarioIdClave(clave);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbExclamation);
        return;
    }
    // An empty name is how a key that matches no user shows itself.
    if (aprobador.Nombre.isEmpty()) {
        ui::MsgBox(QStringLiteral("clave de acceso no valida"));
        return;
    }
    if (aprobador.Nombre == gUsuario.Nombre()) {
        ui::MsgBox(
            QStringLiteral("Usuario no valido para la operacion \n\rDebe aprobar un usuario distinto"));
        return;
    }
    if (aprobador.acceso != QLatin1String("MAESTRO") && aprobador.acceso != QLatin1String("CAJERO")) {
        ui::MsgBox(QStringLiteral("Usuario no Valido para la aprobacion"));
        return;
    }
    if (!GrabarEntrega(aprobador.Nombre, fecha, false)) return;
    Terminar(aprobador.Nombre);
}

// Records the count under the current user's own name, without asking for another user's key. It
// always passes apertura as false, even if the day has no hand-over yet, so the balance is not
// fixed from here.
void FrmEntregaDCaja::cmdRegistroFinal_Click()
{
    QDate fecha;
    try {
        fecha = FechaTrabajo::Leer();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbExclamation);
        return;
    }
    if (!GrabarEntrega(gUsuario.Nombre(), fecha, false)) return;
    Terminar(gUsuario.Nombre());
}

// Shows the amount and the approver, then ends the program so that the approver can log in. Call
// it only after GrabarEntrega has returned true, since the message states the amount as
// registered. Without a hook, exit only tells the event loop to finish, so control still returns
// to the caller, which must do nothing more.
void FrmEntregaDCaja::Terminar(const QString& aprobador)
{
    ui::MsgBox(QStringLiteral("Registrados $") + vb::Format(m_total, kFormato) +
               QStringLiteral("\n\r Aprobado por ") + aprobador +
               QStringLiteral("\n\r El sistema se cerrara para que ") + aprobador +
               QStringLiteral("  inicie sesion"));
    // The program ends at once, as after the daily close.
    if (FrmCaja::terminarPrograma)
        FrmCaja::terminarPrograma();
    else
        QCoreApplication::exit(0);
}

// Runs each report whose setting is on, in a fixed order, through the service slots of
// CierreDiario. A slot with no function does not stop the others; it is remembered in falta and
// reported once at the end. A database error ends the run at that report, and the later ones are
// not tried.
void FrmEntregaDCaja::cmdParcial_Click()
{
    auto& s = CierreDiario::servicios();
    bool falta = false;
    auto correr = [&falta](const auto& slot, auto&&... args) {
        if (slot)
            slot(args...);
        else
            falta = true;
    };
    try {
        if (gImprimirCuadreCaja) correr(s.imprimirCuadreCaja);
        if (gImprimirRelacionFacturas) correr(s.relacionFacturas, gAgrupacionReporteFacturasMesa);
        if (gImprimirVentasLinea) correr(s.ventaDiaria);
        // The setting is a variant that may hold no value; checking isValid first makes that count
        // as off and spares the conversion.
        if (gImprimirVentaAcompanamientos.isValid() && vb::CBool(gImprimirVentaAcompanamientos))
            correr(s.ventaDiariaConAcompanamientos);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.Description(), ui::vbExclamation);
        return;
    }
    if (falta) ModuleMsg::MsgAlerta(QStringLiteral("Opción no disponible"));
}
