#include "DialogAsistIndividual.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include "foundation/Utilidades.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/controls/BtnGeneral.h"
#include "data/session/DAO_Program.h"
#include "data/session/Sesion.h"

namespace {

const QString kLeyenda = QStringLiteral("Los dias en verde son los  programados para :");

// The month is drawn larger than its design so that a finger hits a day: places in the
// frame grow by kEscala (the design's 300-twip pitch becomes 660, 44 px) and a day is
// kLadoDia square (40 px). The design's places are still what IzquierdaDia/ArribaDia give.
constexpr double kEscala = 2.2;
constexpr int kLadoDia = 600;  // twips
constexpr int kAnchoMarco = 6072, kAltoMarco = 5940;  // the design's 2760 x 2700, grown
constexpr int kCorrimiento = kAnchoMarco - 2760;     // what lies right of the frame moves by this

int Escalar(double twips)
{
    return int(twips * kEscala + 0.5);
}

QColor color(quint32 rgb)
{
    return QColor::fromRgb(rgb);
}

}  // namespace

DialogAsistIndividual* DialogAsistIndividual::instance()
{
    return ui::InstanciaGlobal<DialogAsistIndividual>();
}

DialogAsistIndividual::DialogAsistIndividual(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DialogAsistIndividual"));
    setWindowTitle(QStringLiteral("Asistencia Individual"));
    resize(ui::SizeTw(9300 + kCorrimiento, 7400));

    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(ui::RectTw(120, 120, kAnchoMarco, kAltoMarco));
    QFont flechas(QStringLiteral("Wingdings"));
    flechas.setPointSize(16);
    Label1 = new QLabel(QStringLiteral("<"), Frame1);
    Label3 = new QLabel(QStringLiteral(">"), Frame1);
    Label1->setFont(flechas);
    Label3->setFont(flechas);
    Label1->setAlignment(Qt::AlignCenter);
    Label3->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(ui::RectTw(Escalar(60), Escalar(180), Escalar(300), Escalar(300)));
    Label3->setGeometry(ui::RectTw(Escalar(2460) - Escalar(300), Escalar(180), Escalar(300), Escalar(300)));
    // The weekday initials are spaced by blanks for the design's pitch of five letters to a
    // day: in a fixed-pitch face with each letter a fifth of the grown pitch they stand
    // over their days.
    Label2 = new QLabel(QStringLiteral("      L   M    M    J    V     S    D   "), Frame1);
    QFont iniciales(QStringLiteral("Courier New"));
    iniciales.setStyleHint(QFont::Monospace);
    iniciales.setFixedPitch(true);
    iniciales.setPointSize(10);
    iniciales.setBold(true);
    const double letra = ui::Px(Escalar(300)) / 5.0;
    iniciales.setLetterSpacing(QFont::AbsoluteSpacing, letra - QFontMetricsF(iniciales).horizontalAdvance(QLatin1Char('M')));
    Label2->setFont(iniciales);
    Label2->setGeometry(ui::RectTw(0, Escalar(300), kAnchoMarco, Escalar(240)));
    for (int d = 0; d < 32; ++d) {
        MatCal[d] = new QLabel(QString::number(d), Frame1);
        MatCal[d]->setObjectName(QStringLiteral("MatCal%1").arg(d));
        MatCal[d]->resize(ui::SizeTw(kLadoDia, kLadoDia));
        MatCal[d]->setAlignment(Qt::AlignCenter);
        MatCal[d]->hide();
        MatCal[d]->installEventFilter(this);
    }
    Label1->installEventFilter(this);
    Label3->installEventFilter(this);

    Label4 = new QLabel(kLeyenda, this);
    Label4->setGeometry(ui::RectTw(3000 + kCorrimiento, 120, 6000, 300));
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(ui::RectTw(3000 + kCorrimiento, 480, 6000, 2340));
    lblNombre = new QLabel(this);
    // The month's summary stands under the day's list, beside the grown month.
    MSFlexGrid3 = new FlexGrid(this);
    MSFlexGrid3->setObjectName(QStringLiteral("MSFlexGrid3"));
    MSFlexGrid3->setGeometry(ui::RectTw(3000 + kCorrimiento, 3700, 4000, 3500));
    MSFlexGrid3->setFontName(QStringLiteral("Arial"));
    MSFlexGrid3->setFontSize(7);
    // The way out a finger takes, in the lower right corner: as closing the window.
    cmdSalir = new BtnGeneral(3, QString(), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->move(ui::PointTw(9300 + kCorrimiento - 120 - 1575, 7400 - 120 - 855));
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);
}

void DialogAsistIndividual::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    MostrarMes(QDate::currentDate());
}

void DialogAsistIndividual::closeEvent(QCloseEvent* evento)
{
    m_cargado = false;
    evento->accept();
}

void DialogAsistIndividual::MostrarMes(const QDate& fecha)
{
    m_fecha = fecha;
    ArmarCalendario();
}

bool DialogAsistIndividual::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::MouseButtonRelease) return QWidget::eventFilter(objeto, evento);
    if (objeto == Label1) {
        MostrarMes(m_fecha.addDays(-m_fecha.day()));
        return true;
    }
    if (objeto == Label3) {
        MostrarMes(QDate(m_fecha.year(), m_fecha.month(), 1).addMonths(1));
        return true;
    }
    for (int d = 1; d < 32; ++d)
        if (objeto == MatCal[d]) {
            MarcarDiasProgramados(QDate(m_fecha.year(), m_fecha.month(), d));
            return true;
        }
    return QWidget::eventFilter(objeto, evento);
}

quint32 DialogAsistIndividual::FondoDia(int d) const
{
    return MatCal[d]->palette().color(QPalette::Window).rgb() & 0xFFFFFF;
}

quint32 DialogAsistIndividual::TextoDia(int d) const
{
    return MatCal[d]->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
}

QString DialogAsistIndividual::NombresFecha() const
{
    return Utilidades::ListaMeses().value(m_fecha.month() - 1);
}

void DialogAsistIndividual::ArmarCalendario()
{
    const QPalette base = QApplication::palette();
    for (QLabel* l : MatCal) {
        l->hide();
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, base.color(QPalette::ButtonText));
        p.setColor(QPalette::Window, base.color(QPalette::Button));
        l->setPalette(p);
    }
    std::fill(std::begin(m_izquierda), std::end(m_izquierda), 0);
    std::fill(std::begin(m_arriba), std::end(m_arriba), 0);
    const int dias = m_fecha.daysInMonth();
    Frame1->setTitle(NombresFecha() + QStringLiteral("   ") + QString::number(m_fecha.year()));

    const QDate primero(m_fecha.year(), m_fecha.month(), 1);
    const int w = primero.dayOfWeek() % 7 + 1;  // Sunday 1 .. Saturday 7
    int izquierda = w == 1 ? 2100 : (w - 1) * 300;
    int arriba = 600;
    const QDate hoy = QDate::currentDate();
    for (int d = 1; d <= dias; ++d) {
        QLabel* l = MatCal[d];
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        // Today is marked only in its own month.
        if (QDate(m_fecha.year(), m_fecha.month(), d) == hoy) p.setColor(QPalette::Window, color(kVerdeHoy));
        l->setText(QString::number(d));
        m_izquierda[d] = izquierda;
        m_arriba[d] = arriba;
        l->move(ui::PointTw(Escalar(izquierda), Escalar(arriba)));
        l->show();
        if (izquierda == 2100) {
            p.setColor(QPalette::Window, color(kGris));
            izquierda = 0;
            arriba += 300;
        }
        l->setPalette(p);
        izquierda += 300;
    }
    MarcarDiasProgramados(m_fecha);

    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
}

void DialogAsistIndividual::MarcarDiasProgramados(const QDate& dia)
{
    const QColor textoNormal = QApplication::palette().color(QPalette::ButtonText);
    for (QLabel* l : MatCal) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, textoNormal);
        l->setPalette(p);
    }
    DAO_Program asistencia;
    Recordset mes = asistencia.getAsistenciaMes(gUsuario.Nombre(), dia);
    for (; !mes.Eof(); mes.MoveNext()) {
        const QVariant f = mes.Fields(QStringLiteral("Fecha")).Value();
        if (!vb::IsDate(f)) continue;
        const int d = vb::CDate(f).date().day();
        QPalette p = MatCal[d]->palette();
        p.setColor(QPalette::WindowText, color(kVerde));
        MatCal[d]->setPalette(p);
    }
    mes.Close();

    QString fecha = vb::Format(dia, QStringLiteral("dd/mm/yyyy"));
    Recordset programados = asistencia.ListaProgramados(fecha);
    if (programados && !programados.Eof()) {
        modTabla::CargarTablaRecordset(programados, MSFlexGrid1);
        MSFlexGrid1->setColWidth(0, 2000);
        MSFlexGrid1->setColWidth(1, 1500);
    } else {
        // A day without staff shows an empty list, not the previous day's.
        modTabla::LimpiarTabla(MSFlexGrid1);
    }
    Label4->setText(kLeyenda + QStringLiteral("  ") + gUsuario.Nombre());
    CargarResumenMes();
}

void DialogAsistIndividual::CargarResumenMes()
{
    MSFlexGrid3->setCols(4);
    lblNombre->setText(QStringLiteral("Asistencia ") + gUsuario.Nombre() + QStringLiteral("\r\n") + NombresFecha());
    lblNombre->setGeometry(MSFlexGrid3->x(), MSFlexGrid3->y() - ui::Px(700), MSFlexGrid3->width(), ui::Px(600));
    MSFlexGrid3->Clear();
    MSFlexGrid3->setRows(1);
    const int anchos[4] = {1000, 800, 800, 800};
    const QStringList titulos{QStringLiteral("Fecha"), QStringLiteral("Entrada"), QStringLiteral("Salida"),
                              QStringLiteral("Tiempo")};
    for (int c = 0; c < 4; ++c) {
        MSFlexGrid3->setColWidth(c, anchos[c]);
        MSFlexGrid3->setTextMatrix(0, c, titulos[c]);
    }
    // The month of the calendar, in its own year.
    Recordset rs = DAO_Program().getAsistenciaMes(gUsuario.Nombre(), m_fecha);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant f = rs.Fields(QStringLiteral("Fecha")).Value();
        const QString entrada = vb::Trim(rs.Fields(QStringLiteral("Entrada")).Value().toString());
        const QString salida = vb::Trim(rs.Fields(QStringLiteral("Salida")).Value().toString());
        MSFlexGrid3->AddItem((vb::IsDate(f) ? vb::Format(f, QStringLiteral("dd/mm/yyyy")) : f.toString())
                             + QLatin1Char('\t') + entrada + QLatin1Char('\t') + salida + QLatin1Char('\t')
                             + DAO_Program::TiempoTrabajado(entrada, salida));
    }
    rs.Close();
}
