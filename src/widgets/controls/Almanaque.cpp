#include "Almanaque.h"

#include "SelvikButton.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Tactil.h"
#include "platform/vb/VB.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPolygonF>
#include <QShowEvent>

namespace {

constexpr quint32 kBlanco = ui::RGB(255, 255, 255);
constexpr quint32 kResaltado = 0x8000000Du;  // text of an ordinary day: the highlight colour
constexpr quint32 kRojo = ui::RGB(255, 0, 0);
constexpr quint32 kVerde = ui::RGB(0, 128, 0);
constexpr quint32 kVerdeClaro = ui::RGB(128, 255, 128);
constexpr quint32 kGrisEncabezado = ui::RGB(64, 64, 64);
constexpr quint32 kFondoCalendario = ui::RGB(228, 235, 244);
constexpr quint32 kContorno = ui::RGB(127, 147, 173);

constexpr int kPrimerAnio = 1899;
constexpr int kUltimoAnio = 2101;

// A marked day as a date. The lists hand them as "yyyy/MM/dd", read here field by field;
// any other text goes through the general reading of dates, as before.
bool LeerDiaMarcado(const QString& texto, QDate& fecha)
{
    const auto digito = [&](int i) { return texto.at(i) >= u'0' && texto.at(i) <= u'9'; };
    if (texto.size() == 10 && texto.at(4) == u'/' && texto.at(7) == u'/' && texto.at(0) != u'0' && digito(0) &&
        digito(1) && digito(2) && digito(3) && digito(5) && digito(6) && digito(8) && digito(9)) {
        const QDate d(QStringView(texto).left(4).toInt(), QStringView(texto).mid(5, 2).toInt(),
                      QStringView(texto).mid(8, 2).toInt());
        if (d.isValid()) {
            fecha = d;
            return true;
        }
    }
    if (!vb::IsDate(texto))
        return false;
    fecha = vb::DateValue(texto);
    return true;
}

// The control is laid out for a finger: every day, arrow and the year's drop-down button
// is kLado px square (the design's 25 x 17 px days grow to it); the parts keep the
// design's order: month name, month arrows, year arrows and year box on top, the weekdays,
// the six weeks of days, the date chosen at the foot. Sizes in px.
constexpr int kLado = ui::kLadoTactil;
constexpr int kPasoX = kLado + 4;  // from one day to the next in a week
constexpr int kPasoY = kLado + 2;  // from one week to the next
constexpr int kDiasX = 16;         // the first column of days
constexpr int kDiasY = 126;        // the first week
constexpr int kAncho = 336;
constexpr int kAlto = 416;

// A small filled triangle pointing up or down, on a transparent ground.
QPixmap Triangulo(int lado, bool haciaArriba, const QColor& color)
{
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const double m = lado * 0.12;
    const double alto = (lado - 2 * m) * 0.62;
    const double arriba = (lado - alto) / 2;
    QPolygonF t;
    if (haciaArriba)
        t << QPointF(lado / 2.0, arriba) << QPointF(lado - m, arriba + alto) << QPointF(m, arriba + alto);
    else
        t << QPointF(m, arriba) << QPointF(lado - m, arriba) << QPointF(lado / 2.0, arriba + alto);
    p.drawPolygon(t);
    return pm;
}

void ColorTexto(QLabel* etiqueta, quint32 color)
{
    QPalette paleta = etiqueta->palette();
    paleta.setColor(QPalette::WindowText, ui::ColorVB(color));
    etiqueta->setPalette(paleta);
}

}  // namespace

Almanaque::Almanaque(QWidget* parent) : QWidget(parent)
{
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8);
    setFont(letra);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setStyleHint(QFont::SansSerif);
    verdana.setPointSizeF(7.5);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(10);
    titulo.setBold(true);
    QFont encabezado(QStringLiteral("Arial"));
    encabezado.setPointSizeF(8);
    encabezado.setBold(true);

    PicCalendario = Boton(this, "PicCalendario", QRect(0, 0, kAncho, kAlto), kFondoCalendario, true);
    shapeContorno = Figura(this, "shapeContorno", QRect(0, 0, kAncho, kAlto),
                           QStringLiteral("border: 1px solid #7f93ad; border-radius: 4px;"));

    // The month's name (on two lines when long) beside its arrows, then the year's.
    MonthYearLabel = Etiqueta("MonthYearLabel", QString(), titulo, QRect(8, 8, 110, 2 * kLado + 4));
    MonthYearLabel->setWordWrap(true);
    MonthUp = Boton(this, "MonthUp", QRect(122, 8, kLado, kLado), 0x8000000Fu, false);
    MonthDn = Boton(this, "MonthDn", QRect(122, 12 + kLado, kLado, kLado), 0x8000000Fu, false);
    Label1[0] = Etiqueta("Label1_0", QStringLiteral("Mes"), verdana, QRect(164, 8, 32, kLado), Qt::AlignCenter);
    lblMes = Etiqueta("lblMes", QStringLiteral("1"), verdana, QRect(164, 12 + kLado, 32, kLado), Qt::AlignCenter);
    YearUp = Boton(this, "YearUp", QRect(198, 8, kLado, kLado), 0x8000000Fu, false);
    YearDn = Boton(this, "YearDn", QRect(198, 12 + kLado, kLado, kLado), 0x8000000Fu, false);
    Label1[1] = Etiqueta("Label1_1", QStringLiteral("Año"), verdana, QRect(244, 8, 84, kLado));
    const QPixmap arriba = Triangulo(14, true, QColor(48, 64, 88));
    const QPixmap abajo = Triangulo(14, false, QColor(48, 64, 88));
    for (SelvikButton* b : {MonthUp, MonthDn, YearUp, YearDn}) {
        b->setPictureSize(2);
        b->setPicture(b == MonthUp || b == YearUp ? arriba : abajo);
    }

    // The year box and its drop-down list.
    PicContenedor = Boton(this, "PicContenedor", QRect(244, 10 + kLado, 84, kLado + 2), kBlanco, true);
    Shape1 = Figura(PicContenedor, "Shape1", QRect(0, 0, 84, kLado + 2), QStringLiteral("border: 1px solid #7f93ad;"));
    lblYear = new QLabel(PicContenedor);
    lblYear->setObjectName(QStringLiteral("lblYear"));
    lblYear->setFont(verdana);
    lblYear->setMouseTracking(true);
    lblYear->installEventFilter(this);
    PicBoton = Boton(PicContenedor, "PicBoton", QRect(0, 1, kLado, kLado), kBlanco, false);
    PicBoton->setFocusPolicy(Qt::NoFocus);  // opening the list must not take its focus away
    Image1[0] = Triangulo(14, false, QColor(70, 80, 96));
    Image1[1] = Triangulo(14, false, QColor(0, 120, 215));
    Image1[2] = Triangulo(14, false, QColor(0, 70, 140));
    PicBoton->setPictureSize(2);
    PicBoton->setPicture(Image1[0]);
    lstYear = new QListWidget(this);
    lstYear->setObjectName(QStringLiteral("lstYear"));
    lstYear->setFont(verdana);
    lstYear->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstYear->hide();
    lstYear->installEventFilter(this);
    connect(lstYear, &QListWidget::itemClicked, this, [this] { lstYear_Click(); });

    // The month grid.
    const QRect dias(8, kDiasY - 30, kAncho - 16, 30 + 5 * kPasoY + kLado + 4);
    PicDias = Boton(this, "PicDias", dias, kBlanco, true);
    Shape2 = Figura(this, "Shape2", dias, QStringLiteral("border: 1px solid #b8c4d4;"));
    static const char* const kDias[] = {"Dom", "Lun", "Mar", "Mie", "Jue", "Vie", "Sab"};
    for (int c = 0; c < 7; ++c)
        lblDias[c] = Etiqueta(qPrintable(QStringLiteral("lblDias_%1").arg(c)), QString::fromLatin1(kDias[c]),
                              encabezado, QRect(kDiasX + kPasoX * c, kDiasY - 26, kLado, 20), Qt::AlignCenter);
    Line1 = Figura(this, "Line1", QRect(kDiasX, kDiasY - 4, 6 * kPasoX + kLado, 1), QStringLiteral("background: #8a9bb2;"));
    Line2 = Figura(this, "Line2", QRect(kDiasX, dias.bottom() + 4, 6 * kPasoX + kLado, 1),
                   QStringLiteral("background: #8a9bb2;"));
    for (int k = 0; k < 42; ++k) {
        dateLabel[k] = Boton(this, qPrintable(QStringLiteral("dateLabel_%1").arg(k)),
                             QRect(kDiasX + kPasoX * (k % 7), kDiasY + kPasoY * (k / 7), kLado, kLado), kBlanco, false);
        connect(dateLabel[k], &SelvikButton::Click, this, [this, k] { dateLabel_Click(k); });
    }
    Label8 = Etiqueta("Label8", QStringLiteral("Fecha Seleccionada : "), verdana, QRect(kDiasX, dias.bottom() + 8, 150, 20));
    lblFechaSeleccionada = Etiqueta("lblFechaSeleccionada", QString(), verdana, QRect(170, dias.bottom() + 8, 150, 20));

    connect(MonthUp, &SelvikButton::Click, this, &Almanaque::MonthUp_Click);
    connect(MonthDn, &SelvikButton::Click, this, &Almanaque::MonthDn_Click);
    connect(YearUp, &SelvikButton::Click, this, &Almanaque::YearUp_Click);
    connect(YearDn, &SelvikButton::Click, this, &Almanaque::YearDn_Click);
    connect(PicBoton, &SelvikButton::MouseDown, this, [this] { PicBoton_MouseDown(); });
    connect(PicBoton, &SelvikButton::MouseMove, this, [this] { PicBoton_MouseMove(); });
    connect(PicBoton, &SelvikButton::MouseUp, this, [this] { PicBoton_MouseUp(); });
    connect(PicCalendario, &SelvikButton::MouseDown, this, [this] { PicCalendario_MouseDown(); });
    connect(PicCalendario, &SelvikButton::MouseMove, this, [this] { PicCalendario_MouseMove(); });

    // The control keeps its size whatever its container asks.
    setFixedSize(kAncho, kAlto);

    // A new instance: today, nothing tinted.
    m_defaultValue = vb::Date();
    m_value = m_defaultValue;
    m_markedDates = QStringList{QString()};
    RefreshCalendar();
}

SelvikButton* Almanaque::Boton(QWidget* padre, const char* nombre, const QRect& lugar, quint32 fondo,
                               bool sinCambioAlPasar)
{
    auto* b = new SelvikButton(padre);
    b->setObjectName(QLatin1String(nombre));
    // The design values of the instance (loaded, so enabled and with no hover picture).
    ui::PropertyBag diseno{{QStringLiteral("Enabled"), true},
                           {QStringLiteral("Caption"), QString()},
                           {QStringLiteral("BackColor"), fondo}};
    if (sinCambioAlPasar) {
        // Panels keep their colour under the pointer, and their frame the outline's colour.
        diseno.WriteProperty(QStringLiteral("XPColor_Hover"), fondo);
        diseno.WriteProperty(QStringLiteral("XPColor_Pressed"), fondo);
        diseno.WriteProperty(QStringLiteral("ForeColor"), kContorno);
    }
    b->ReadProperties(diseno);
    b->setGeometry(lugar);
    return b;
}

QLabel* Almanaque::Etiqueta(const char* nombre, const QString& texto, const QFont& letra, const QRect& lugar,
                            Qt::Alignment alineacion)
{
    auto* e = new QLabel(texto, this);
    e->setObjectName(QLatin1String(nombre));
    e->setFont(letra);
    e->setAlignment(alineacion);
    e->setGeometry(lugar);
    // Captions let the pointer through to the panel under them.
    e->setAttribute(Qt::WA_TransparentForMouseEvents);
    return e;
}

QFrame* Almanaque::Figura(QWidget* padre, const char* nombre, const QRect& lugar, const QString& estilo)
{
    auto* f = new QFrame(padre);
    f->setObjectName(QLatin1String(nombre));
    f->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(QLatin1String(nombre), estilo));
    f->setGeometry(lugar);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

// ---- Interface ---------------------------------------------------------------------

void Almanaque::setValue(const QDate& valor)
{
    if (!valor.isValid())
        vb::Raise(vb::ErrTypeMismatch, QStringLiteral("Almanaque.Value"));
    m_value = valor;
    emit PropertyChanged(QStringLiteral("Value"));
    RefreshCalendar();
    MarkValueDay();
}

void Almanaque::ListSelect(const QStringList& List)
{
    m_markedDates = List.isEmpty() ? QStringList{QString()} : List;
    RefreshCalendar();
}

void Almanaque::ReadProperties(const ui::PropertyBag& bolsa)
{
    const QVariant v = bolsa.ReadProperty(QStringLiteral("Value"), m_value);
    m_value = vb::IsDate(v) ? vb::DateValue(v) : m_value;
}

void Almanaque::WriteProperties(ui::PropertyBag& bolsa) const
{
    bolsa.WriteProperty(QStringLiteral("Value"), m_value, m_defaultValue);
}

int Almanaque::DiasDelMes(int mes, int anio)
{
    switch (mes) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return (anio % 4 == 0 && (anio % 100 != 0 || anio % 400 == 0)) ? 29 : 28;
    default: return 31;
    }
}

QString Almanaque::TextoDia(int dia)
{
    return dia < 10 ? QStringLiteral("  ") + QString::number(dia) : QString::number(dia);
}

void Almanaque::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (evento->spontaneous())
        return;
    RefreshCalendar();
    // A host that wants the tint again calls ListSelect after showing.
    m_markedDates = QStringList{QString()};
}

// ---- Refresh and marks ---------------------------------------------------------------

void Almanaque::RefreshCalendar()
{
    m_loading = true;
    // The years never change: the list is made once and then only its choice moves.
    if (lstYear->count() != kUltimoAnio - kPrimerAnio + 1) {
        lstYear->clear();
        for (int i = 0; i <= kUltimoAnio - kPrimerAnio; ++i) {
            auto* item = new QListWidgetItem(QString::number(kPrimerAnio + i), lstYear);
            item->setData(Qt::UserRole, kPrimerAnio + i);
        }
    }
    m_shownMonth = m_value;
    lblMes->setText(QString::number(m_shownMonth.month()));
    SeleccionarAnio(m_shownMonth.year());
    m_loading = false;
    MonthYearLabel->setText(vb::MonthName(m_shownMonth.month()) + QLatin1Char(' ') +
                            QString::number(m_shownMonth.year()));
    FillDays();
    PicDias->setBackColor(kBlanco);
    // A colour is set only when it changes: each setting paints the day's face again, and
    // most days keep theirs from one month (or one load) to the next.
    for (SelvikButton* b : dateLabel) {
        if (b->BackColor() != kBlanco)
            b->setBackColor(kBlanco);
        b->setXPDefaultColors(true);
        if (b->ForeColor() != kResaltado)
            b->setForeColor(kResaltado);
    }
    for (QLabel* e : lblDias)
        ColorTexto(e, kGrisEncabezado);
    MarkToday();
    MarkValueDay();
    LayoutYearBox();
    MarkListedDates();
}

void Almanaque::FillDays()
{
    const int anio = m_shownMonth.year();
    const int mes = m_shownMonth.month();
    const int dias = DiasDelMes(mes, anio);
    const QDate primero = vb::DateSerial(anio, mes, 1);
    m_firstWeekday = vb::Weekday(primero, vb::vbSunday);
    for (int k = 0; k <= m_firstWeekday - 2; ++k)
        dateLabel[k]->hide();
    int dia = 1;
    for (int k = m_firstWeekday - 1; k <= 41; ++k, ++dia) {
        if (dia <= dias) {
            const QString texto = TextoDia(dia);
            if (dateLabel[k]->Caption() != texto)
                dateLabel[k]->setCaption(texto);
            dateLabel[k]->show();
        } else {
            dateLabel[k]->hide();  // keeps its old caption
        }
    }
}

void Almanaque::MarkToday()
{
    const QDate hoy = vb::Date();
    if (m_shownMonth.month() == hoy.month() && m_shownMonth.year() == hoy.year()) {
        const int k = m_firstWeekday + hoy.day() - 2;
        if (k >= 0 && k <= 41)
            dateLabel[k]->setForeColor(kVerde);
    }
}

void Almanaque::MarkValueDay()
{
    const QString dia = QString::number(m_value.day());
    const quint32 color = m_value == vb::Date() ? kVerde : kRojo;
    for (SelvikButton* b : dateLabel)
        if (vb::Trim(b->Caption()) == dia)
            b->setForeColor(color);
}

void Almanaque::MarkSelectedText(const QString& texto)
{
    for (SelvikButton* b : dateLabel) {
        if (b->isHidden())
            continue;
        b->setForeColor(b->Caption() == texto ? kRojo : kResaltado);
    }
    MarkToday();
}

void Almanaque::MarkListedDates()
{
    if (m_markedDates.isEmpty() || m_markedDates.first().isEmpty())
        return;
    // The entries read as dates once; an entry that is not a date tints nothing.
    QList<QDate> fechas;
    fechas.reserve(m_markedDates.size());
    for (const QString& texto : std::as_const(m_markedDates))
        if (QDate f; LeerDiaMarcado(texto, f))
            fechas.append(f);
    const int mes = m_value.month();
    const int anio = m_value.year();
    for (SelvikButton* b : dateLabel) {
        if (!vb::IsNumeric(b->Caption()))
            continue;
        b->setBackColor(kBlanco);
        const int dia = vb::CInt(b->Caption());
        for (const QDate& f : std::as_const(fechas)) {
            if (f.month() == mes && f.year() == anio && f.day() == dia) {
                b->setBackColor(kVerdeClaro);
                break;
            }
        }
    }
}

void Almanaque::LayoutYearBox()
{
    // The drop-down button at the box's right end, the year left of it, the list of years
    // under the box (four finger-sized rows in view).
    PicContenedor->resize(PicContenedor->width(), kLado + 2);
    const int ancho = PicContenedor->width();
    Shape1->setGeometry(0, 0, ancho, Shape1->height());
    PicBoton->move(ancho - PicBoton->width() - 1, 1);
    lblYear->setGeometry(6, 1, PicBoton->x() - 6, kLado);
    const QRect caja = PicContenedor->geometry();
    lstYear->setGeometry(caja.left(), caja.bottom() + 2, caja.width(), 4 * kLado + 4);
}

// ---- Navigation ----------------------------------------------------------------------

int Almanaque::AnioSeleccionado() const
{
    if (const QListWidgetItem* item = lstYear->currentItem())
        return item->text().toInt();
    return lblYear->text().toInt();
}

void Almanaque::SeleccionarAnio(int anio)
{
    const QList<QListWidgetItem*> encontrados = lstYear->findItems(QString::number(anio), Qt::MatchExactly);
    if (encontrados.isEmpty()) {
        // A year outside the list: the box shows it and the list has no choice.
        lstYear->setCurrentRow(-1);
        lblYear->setText(QString::number(anio));
        ShowMonthFromLabels();
        return;
    }
    lstYear->setCurrentItem(encontrados.first());
    lstYear_Click();
}

void Almanaque::lstYear_Click()
{
    lstYear->hide();
    if (const QListWidgetItem* item = lstYear->currentItem())
        lblYear->setText(item->text());
    ShowMonthFromLabels();
}

void Almanaque::ShowMonthFromLabels()
{
    if (m_loading)
        return;
    QString mesTexto = lblMes->text();
    if (mesTexto.size() < 2)
        mesTexto.prepend(QLatin1Char('0'));
    const int anio = AnioSeleccionado();
    m_shownMonth = vb::DateSerial(anio, mesTexto.toInt(), 1);
    MonthYearLabel->setText(vb::MonthName(m_shownMonth.month()) + QLatin1Char(' ') + QString::number(anio));
    m_value = m_shownMonth;
    FillDays();
    // The red mark follows the day last clicked, in whatever month is shown.
    MarkSelectedText(m_selectedText);
    MarkListedDates();
}

void Almanaque::dateLabel_Click(int Index)
{
    m_selectedText = dateLabel[Index]->Caption();
    MarkSelectedText(m_selectedText);
    MarkToday();
    m_value = vb::DateSerial(lblYear->text().toInt(), lblMes->text().toInt(), vb::CInt(m_selectedText));
    lblFechaSeleccionada->setText(vb::Format(m_value, QStringLiteral("Short Date")));
    emit ChangeValue(m_value);
}

void Almanaque::MonthDn_Click()
{
    const int mes = lblMes->text().toInt();
    if (mes > 1) {
        lblMes->setText(QString::number(mes - 1));
    } else if (AnioSeleccionado() != kPrimerAnio) {
        lblMes->setText(QStringLiteral("12"));
        SeleccionarAnio(AnioSeleccionado() - 1);
    }
    ShowMonthFromLabels();
    MarkToday();
    emit ChangeMonth();
}

void Almanaque::MonthUp_Click()
{
    const int mes = lblMes->text().toInt();
    if (mes < 12) {
        lblMes->setText(QString::number(mes + 1));
    } else if (AnioSeleccionado() != kUltimoAnio) {
        lblMes->setText(QStringLiteral("1"));
        SeleccionarAnio(AnioSeleccionado() + 1);
    }
    ShowMonthFromLabels();
    emit ChangeMonth();
}

void Almanaque::YearDn_Click()
{
    if (AnioSeleccionado() != kPrimerAnio)
        SeleccionarAnio(AnioSeleccionado() - 1);
    MarkListedDates();
    emit ChangeYear();
}

void Almanaque::YearUp_Click()
{
    if (AnioSeleccionado() != kUltimoAnio)
        SeleccionarAnio(AnioSeleccionado() + 1);
    MarkListedDates();
    emit ChangeYear();
}

// ---- The drop-down button ------------------------------------------------------------

void Almanaque::PicBoton_MouseDown()
{
    PicBoton->setPicture(Image1[2]);
    lstYear->setVisible(lstYear->isHidden());
    lstYear->raise();
    if (!lstYear->isHidden()) {
        if (QListWidgetItem* item = lstYear->currentItem())
            lstYear->scrollToItem(item, QAbstractItemView::PositionAtCenter);
        lstYear->setFocus();
    }
}

void Almanaque::PicBoton_MouseMove()
{
    if (m_hoverArmed) {
        PicBoton->setPicture(Image1[1]);
        m_hoverArmed = false;
        m_hoverShown = true;
    }
}

void Almanaque::PicBoton_MouseUp()
{
    PicBoton->setPicture(Image1[1]);
}

void Almanaque::PicCalendario_MouseDown()
{
    lstYear->hide();
}

void Almanaque::PicCalendario_MouseMove()
{
    PicBoton->setPicture(Image1[0]);
    m_hoverArmed = true;
}

bool Almanaque::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == lblYear && evento->type() == QEvent::MouseMove) {
        if (m_hoverShown) {
            PicBoton->setPicture(Image1[0]);
            m_hoverShown = false;
            m_hoverArmed = true;
        }
        return true;  // the year box under it does not take the move as a hover
    }
    if (objeto == lstYear) {
        if (evento->type() == QEvent::FocusOut) {
            lstYear->hide();
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                lstYear_Click();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                lstYear->hide();
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
