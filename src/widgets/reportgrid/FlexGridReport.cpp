#include "FlexGridReport.h"

#include "widgets/controls/TecladoEnPantalla.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QStyleOptionProgressBar>
#include <QTime>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "widgets/controls/RecursosControles.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/MedidaTexto.h"
#include "foundation/PatronLike.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/Printer.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "platform/workbook/Escritorio.h"
#include "AvanceCarga.h"
#include "AvisosReporte.h"
#include "modExcel.h"

namespace {

// Design sizes, in twips.
constexpr int kAltoBanda = 615;
constexpr int kAltoCabecera = 600;
// The band's buttons are finger-sized (40 px).
constexpr int kLadoBoton = 600;
constexpr int kAnchoLupa = 360;
constexpr int kAnchoBuscar = 3135;
constexpr int kAnchoEtiqueta = 1815;
constexpr int kAltoEtiqueta = 255;
constexpr int kAltoBarra = 495;

const QString kVisto = QStringLiteral("(v)");
const QString kTextoCeldaVisto = QStringLiteral("\r\n\r\n(v)");

// Whether `b` is the very value `a` is, so that its text (CStr) is the same: numbers bit
// for bit, dates and whole numbers by value; any other kind is not compared.
// `tipo` is the kind of `b`.
bool mismoValor(const QVariant& a, const QVariant& b, int tipo)
{
    if (a.typeId() != tipo) return false;
    switch (tipo) {
    case QMetaType::Double: {
        const double x = *static_cast<const double*>(a.constData()), y = *static_cast<const double*>(b.constData());
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case QMetaType::Int: return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(a.constData()) == *static_cast<const qlonglong*>(b.constData());
    case QMetaType::QDate:
        return *static_cast<const QDate*>(a.constData()) == *static_cast<const QDate*>(b.constData());
    default: return false;
    }
}

// What the fill works out for each cell: its width in the measuring font and whether it
// reads as a number (a text that is not one is aligned left). A list repeats itself: a
// cell like the one above it in its column (same kind, and the same text or, for texts,
// the same digits-made-'0' form) takes its answer at once; other texts are looked up by
// that form (a text and its digits made '0' measure the same, see MedidorAnchos, and read
// as a number alike when they hold no exponent or radix mark and are too short to
// overflow), each such form worked out once.
class MedidasCeldas {
public:
    explicit MedidasCeldas(int columnas)
        : m_ultimas(size_t(std::max(columnas, 0))), m_porForma(MedidaTexto::MedidorAnchos::DigitosIntercambiables())
    {
    }
    // `texto` is vb::CStr(valor) of a value that is not Null; `tipo` is the value's kind.
    void Medir(int columna, const QVariant& valor, int tipo, const QString& texto, double& ancho, bool& numero)
    {
        Ultima& u = m_ultimas[size_t(columna)];
        if (u.hay && u.tipo == tipo) {
            const Parecido p = parecido(u.texto, texto);
            if (p == Parecido::Igual) {
                ancho = u.ancho;
                numero = u.numero;
                return;
            }
            if (p == Parecido::MismaForma) {
                ancho = u.ancho;
                if (tipo == QMetaType::QString)
                    numero = u.numeroPorForma ? u.numero : vb::IsNumeric(valor);
                else
                    numero = siempreNumero(tipo) ? u.numero : vb::IsNumeric(valor);
                u.texto = texto;
                u.numero = numero;
                return;
            }
        }
        bool porForma = false;
        if (tipo == QMetaType::QString)
            medirTexto(valor, texto, ancho, numero, porForma);
        else {
            ancho = m_medidor.Ancho(texto);
            numero = vb::IsNumeric(valor);
        }
        u.hay = true;
        u.tipo = tipo;
        u.texto = texto;
        u.ancho = ancho;
        u.numero = numero;
        u.numeroPorForma = porForma;
    }
    MedidaTexto::MedidorAnchos& medidor() { return m_medidor; }
    // A whole number measured without its text: with interchangeable digits its width is
    // that of its digits-made-'0' form, one for every number of as many digits and the
    // same sign, and it reads as a number. False when it cannot be so measured.
    bool MedirEntero(const QVariant& valor, int tipo, double& ancho)
    {
        if (!m_porForma) return false;
        qint64 n;
        if (tipo == QMetaType::Int)
            n = *static_cast<const int*>(valor.constData());
        else if (tipo == QMetaType::LongLong)
            n = *static_cast<const qlonglong*>(valor.constData());
        else
            return false;
        const bool negativo = n < 0;
        quint64 resto = negativo ? quint64(0) - quint64(n) : quint64(n);
        int digitos = 1;
        while (resto >= 10) {
            resto /= 10;
            ++digitos;
        }
        double& medida = m_anchosEnteros[size_t(negativo)][size_t(digitos)];
        if (medida < 0) {
            QString forma(digitos, QLatin1Char('0'));
            if (negativo) forma.prepend(QLatin1Char('-'));
            medida = m_medidor.Ancho(forma);
        }
        ancho = medida;
        return true;
    }

private:
    struct Ultima {
        QString texto;
        int tipo = 0;
        double ancho = 0;
        bool numero = false;
        bool numeroPorForma = false;  // every text of this form reads as a number alike
        bool hay = false;
    };
    struct Medida {
        double ancho = 0;
        qint8 numero = -1;  // -1: read each time (the form does not tell)
    };
    static bool esDigito(char16_t c) { return c >= u'0' && c <= u'9'; }
    // The kinds of value that read as a number whatever they hold.
    static bool siempreNumero(int tipo)
    {
        return tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Double ||
               tipo == QMetaType::Bool;
    }
    enum class Parecido { Distinto, MismaForma, Igual };
    // Whether two texts are the same, or have the same digits-made-'0' form (when texts are
    // measured by it), in one pass and without making the form.
    Parecido parecido(const QString& a, const QString& b) const
    {
        if (a.isSharedWith(b)) return Parecido::Igual;  // a repeated value read once
        const qsizetype n = a.size();
        if (b.size() != n) return Parecido::Distinto;
        const char16_t* p = reinterpret_cast<const char16_t*>(a.constData());
        const char16_t* q = reinterpret_cast<const char16_t*>(b.constData());
        bool igual = true;
        for (qsizetype k = 0; k < n; ++k) {
            if (p[k] == q[k]) continue;
            if (!m_porForma || !esDigito(p[k]) || !esDigito(q[k])) return Parecido::Distinto;
            igual = false;
        }
        return igual ? Parecido::Igual : Parecido::MismaForma;
    }
    // Whether every text of the form of `texto` reads as a number as `texto` does: one
    // digit can make an exponent overflow or an octal number invalid, and enough digits
    // can make a number overflow. A text that starts with a letter is no number, whatever
    // its digits (a name, an address with its numbers).
    static bool numeroPorForma(const QString& texto)
    {
        const qsizetype n = texto.size();
        const QChar* p = texto.constData();
        if (n > 0 && p[0].isLetter()) return true;
        if (n >= 300) return false;
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t c = p[k].unicode();
            if (c == u'e' || c == u'E' || c == u'd' || c == u'D' || c == u'&') return false;
        }
        return true;
    }
    void medirTexto(const QVariant& valor, const QString& texto, double& ancho, bool& numero, bool& porForma)
    {
        // Without interchangeable digits the form is the text itself.
        const QString& clave = MedidaTexto::MedidorAnchos::Forma(texto, m_clave);
        porForma = !m_porForma || numeroPorForma(texto);
        const auto it = m_medidas.constFind(clave);
        if (it != m_medidas.cend()) {
            ancho = it->ancho;
            numero = it->numero >= 0 ? it->numero != 0 : vb::IsNumeric(valor);
            return;
        }
        ancho = m_medidor.Ancho(texto);
        numero = vb::IsNumeric(valor);
        m_medidas.insert(clave, Medida{ancho, qint8(porForma ? (numero ? 1 : 0) : -1)});
    }

    std::vector<Ultima> m_ultimas;
    // Widths of whole numbers by sign and count of digits (-1: not measured yet).
    std::array<std::array<double, 21>, 2> m_anchosEnteros = [] {
        std::array<std::array<double, 21>, 2> a{};
        for (auto& fila : a) fila.fill(-1);
        return a;
    }();
    QHash<QString, Medida> m_medidas;
    QString m_clave;
    MedidaTexto::MedidorAnchos m_medidor;
    bool m_porForma;  // texts are measured by their digits-made-'0' form
};

// The text a load gives a cell that is not Null: a text is its own text (what CStr answers for
// it, without the conversion); a value like one of the last two made in its column takes that
// text, shared (a column often repeats the value above it, or alternates between two, as a
// card's ins and outs do). The text is read where it is kept, not copied.
class TextosColumnas {
public:
    explicit TextosColumnas(int campos) : m_recientes(size_t(campos)) {}
    // `tipo` is the kind of `v`.
    const QString& Texto(int columna, const QVariant& v, int tipo)
    {
        if (tipo == QMetaType::QString) return *static_cast<const QString*>(v.constData());
        std::array<Hecho, 2>& r = m_recientes[size_t(columna)];
        if (mismoValor(r[0].valor, v, tipo)) return r[0].texto;
        // The one before becomes the last: two values taking turns are each made once.
        std::swap(r[0], r[1]);
        if (!mismoValor(r[0].valor, v, tipo)) r[0] = Hecho{v, vb::CStr(v)};
        return r[0].texto;
    }

private:
    struct Hecho {
        QVariant valor;
        QString texto;
    };
    std::vector<std::array<Hecho, 2>> m_recientes;  // per column: the last value made first
};

// The values a load read, kept with the grid: a row whose values all have a text that cannot
// fail is written deferred and takes its texts from here when first read, as the load would
// have written them (the row's key, then each value's text; Null and empty values empty; a
// value like the one made just before it in its column shares that text). Both grids read
// the same rows: the texts made for one are kept until the other takes them, so that the
// two share them as when the load wrote them.
class ValoresCargados final : public FlexGrid::FuenteTextos {
public:
    ValoresCargados(std::shared_ptr<const void> retenidos, int campos, int filas)
        : m_retenidos(std::move(retenidos)), m_campos(campos), m_textos(campos)
    {
        m_filas.reserve(size_t(std::max(filas, 0)));
    }
    // Kinds whose text (CStr) cannot fail; `tipos` are the values' kinds.
    static bool TextosSeguros(const int* tipos, int campos)
    {
        for (int j = 0; j < campos; ++j) {
            switch (tipos[j]) {
            case QMetaType::UnknownType:
            case QMetaType::QString:
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Double:
            case QMetaType::Bool:
            case QMetaType::QDate:
            case QMetaType::QDateTime: break;
            default: return false;
            }
        }
        return true;
    }
    // The load's row `indice` + 1 (its key) is at `valores`, kept by the row set's values.
    void Agregar(const QVariant* valores) { m_filas.push_back(valores); }
    QList<QString> TextosFila(int indice) const override
    {
        if (size_t(indice) < m_hechas.size() && !m_hechas[size_t(indice)].isEmpty())
            return std::exchange(m_hechas[size_t(indice)], QList<QString>());
        const QVariant* valores = m_filas[size_t(indice)];
        QList<QString> textos;
        textos.reserve(m_campos + 1);
        textos.append(QString::number(indice + 1));
        for (int j = 0; j < m_campos; ++j) {
            const QVariant& v = valores[j];
            if (v.isNull() || !v.isValid())
                textos.emplaceBack();
            else
                textos.append(m_textos.Texto(j, v, v.typeId()));
        }
        // Rows may still be coming in (a row read while the load yields).
        if (m_hechas.size() < m_filas.size()) m_hechas.resize(m_filas.size());
        m_hechas[size_t(indice)] = textos;
        return textos;
    }

private:
    std::shared_ptr<const void> m_retenidos;
    int m_campos;
    std::vector<const QVariant*> m_filas;
    mutable std::vector<QList<QString>> m_hechas;  // made for one grid, not yet taken by the other
    mutable TextosColumnas m_textos;
};

// A statement whose failure is skipped, as the layout and the editors do.
template <typename F>
void sinFallar(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

QPixmap dibujarCopia()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(31, 111, 197), 2));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(4, 3, 17, 21), 2, 2);
    g.drawRoundedRect(QRectF(11, 9, 17, 21), 2, 2);
    g.setPen(QPen(QColor(127, 160, 200), 1.5));
    for (int y = 15; y <= 25; y += 5) g.drawLine(QPointF(14, y), QPointF(25, y));
    return p;
}

// The fill bar's look: a flat bar (a framed white groove, one solid block for the part
// done and the percentage centred over it). The bar repaints itself at once whenever its
// percentage changes, as a fill runs; drawn in plain rectangles, a repaint costs a few
// solid fills, where the default look's rounded, striped bar is drawn through the painting
// threads at every step. A style sheet over the bar draws it piece by piece (groove,
// block, text), so each piece is drawn here on its own.
class EstiloBarraPlana : public QProxyStyle {
public:
    void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* p,
                     const QWidget* w = nullptr) const override
    {
        const auto* barra = qstyleoption_cast<const QStyleOptionProgressBar*>(opcion);
        if (!barra) {
            QProxyStyle::drawControl(elemento, opcion, p, w);
            return;
        }
        switch (elemento) {
        case CE_ProgressBar:
            surco(*barra, p);
            bloque(*barra, p);
            texto(*barra, p, w);
            return;
        case CE_ProgressBarGroove: surco(*barra, p); return;
        case CE_ProgressBarContents: bloque(*barra, p); return;
        case CE_ProgressBarLabel: texto(*barra, p, w); return;
        default: QProxyStyle::drawControl(elemento, opcion, p, w); return;
        }
    }

    // The three pieces take the whole bar.
    QRect subElementRect(SubElement elemento, const QStyleOption* opcion, const QWidget* w) const override
    {
        switch (elemento) {
        case SE_ProgressBarGroove:
        case SE_ProgressBarContents:
        case SE_ProgressBarLabel: return opcion->rect;
        default: return QProxyStyle::subElementRect(elemento, opcion, w);
        }
    }

private:
    static QRect dentro(const QStyleOptionProgressBar& b) { return b.rect.adjusted(1, 1, -1, -1); }

    // The part done: from the left (the right when inverted) of a horizontal bar, from the
    // bottom (the top when inverted) of a vertical one. Empty while the bar has no range.
    static QRect hecho(const QStyleOptionProgressBar& b)
    {
        const QRect d = dentro(b);
        const qint64 pasos = qint64(b.maximum) - b.minimum;
        if (pasos <= 0 || d.isEmpty()) return {};
        const qint64 hechos = std::clamp<qint64>(qint64(b.progress) - b.minimum, 0, pasos);
        const bool vertical = !(b.state & QStyle::State_Horizontal);
        const int lleno = int(hechos * (vertical ? d.height() : d.width()) / pasos);
        if (lleno <= 0) return {};
        QRect r = d;
        if (!vertical) {
            if (b.invertedAppearance) r.setLeft(d.right() - lleno + 1);
            else r.setWidth(lleno);
        } else {
            if (b.invertedAppearance) r.setHeight(lleno);
            else r.setTop(d.bottom() - lleno + 1);
        }
        return r;
    }

    static void surco(const QStyleOptionProgressBar& b, QPainter* p)
    {
        if (b.rect.isEmpty()) return;
        p->fillRect(b.rect, b.palette.color(QPalette::Mid));
        if (!dentro(b).isEmpty()) p->fillRect(dentro(b), b.palette.color(QPalette::Base));
    }

    static void bloque(const QStyleOptionProgressBar& b, QPainter* p)
    {
        const QRect r = hecho(b);
        if (!r.isEmpty()) p->fillRect(r, b.palette.color(QPalette::Highlight));
    }

    // The text in the highlighted colour over the block, in the text colour beside it.
    static void texto(const QStyleOptionProgressBar& b, QPainter* p, const QWidget* w)
    {
        const QRect d = dentro(b);
        if (!b.textVisible || b.text.isEmpty() || d.isEmpty() || !(b.state & QStyle::State_Horizontal)) return;
        // Centred, as the default look draws it whatever the bar's alignment.
        const int alineacion = Qt::AlignCenter | Qt::TextSingleLine;
        const QRect r = hecho(b);
        p->save();
        if (w) p->setFont(w->font());
        if (!r.isEmpty()) {
            p->setClipRect(r);
            p->setPen(b.palette.color(QPalette::HighlightedText));
            p->drawText(d, alineacion, b.text);
        }
        if (r.width() < d.width()) {
            QRect resto = d;
            if (r.isEmpty()) {
            } else if (b.invertedAppearance) {
                resto.setRight(r.left() - 1);
            } else {
                resto.setLeft(r.right() + 1);
            }
            p->setClipRect(resto);
            p->setPen(b.palette.color(QPalette::Text));
            p->drawText(d, alineacion, b.text);
        }
        p->restore();
    }
};

// One look shared by every report grid's bar, made with the first of them.
QStyle* estiloBarraPlana()
{
    static QPointer<QStyle> estilo;
    if (!estilo) {
        estilo = new EstiloBarraPlana;
        estilo->setParent(qApp);
    }
    return estilo;
}

}  // namespace

// ====================================================================== creation

FlexGridReport::FlexGridReport(QWidget* parent) : QWidget(parent)
{
    IniciarRecursosControles();
    setAutoFillBackground(true);

    TablaConsulta = new FlexGrid(this);
    TablaConsulta->setObjectName(QStringLiteral("TablaConsulta"));
    TablaAuxiliar = new FlexGrid(this);
    TablaAuxiliar->setObjectName(QStringLiteral("TablaAuxiliar"));
    for (FlexGrid* g : {TablaConsulta, TablaAuxiliar}) {
        g->setRowHeightMin(500);
        g->setBackColorBkg(ui::RGB(255, 255, 255));
    }
    TablaAuxiliar->setVisible(false);

    Header = new QFrame(this);
    Header->setObjectName(QStringLiteral("Header"));
    Header->setFrameShape(QFrame::NoFrame);
    Header->setAutoFillBackground(true);
    Header->setStyleSheet(QStringLiteral("QFrame#Header { background: white; }"));
    LabelFiltro = new QLabel(QStringLiteral("Filtro de Busqueda"), Header);
    LabelFiltro->setObjectName(QStringLiteral("LabelFiltro"));
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(8.25);
        LabelFiltro->setFont(f);
        QPalette pal = LabelFiltro->palette();
        pal.setColor(QPalette::WindowText, ui::ColorDeSistema(16));
        pal.setColor(QPalette::Window, Qt::white);
        LabelFiltro->setPalette(pal);
    }
    TextBuscar = new QLineEdit(QStringLiteral("Buscar"), Header);
    TextBuscar->setObjectName(QStringLiteral("TextBuscar"));
    TextBuscar->installEventFilter(this);
    imgLupa = new QLabel(Header);
    imgLupa->setObjectName(QStringLiteral("imgLupa"));
    imgLupa->setPixmap(QPixmap(QStringLiteral(":/controles/consulta.png")));
    imgLupa->setScaledContents(true);
    imgLupa->setCursor(Qt::PointingHandCursor);
    imgLupa->installEventFilter(this);

    StatusBar = new QFrame(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFrameShape(QFrame::NoFrame);
    StatusBar->setStyleSheet(QStringLiteral("QFrame#StatusBar { background: white; }"));
    auto boton = [this](const QString& nombre, const QString& ayuda, const QIcon& icono, int izquierda) {
        auto* b = new QToolButton(StatusBar);
        b->setObjectName(nombre);
        b->setToolTip(ayuda);
        b->setIcon(icono);
        b->setIconSize(QSize(ui::Px(kLadoBoton) - 8, ui::Px(kLadoBoton) - 8));
        b->setAutoRaise(false);
        b->setStyleSheet(
            QStringLiteral("QToolButton { background: rgb(128, 255, 255); border: 1px solid gray; }"));
        b->setGeometry(ui::Px(izquierda), 0, ui::Px(kLadoBoton), ui::Px(kLadoBoton));
        return b;
    };
    cmdExcel = boton(QStringLiteral("cmdExcel"), QStringLiteral("Enviar a Excel"),
                     QIcon(QStringLiteral(":/controles/excel.png")), 0);
    cmdPrint = boton(QStringLiteral("cmdPrint"), QStringLiteral("Imprimir"),
                     QIcon(QStringLiteral(":/controles/imprimir.png")), kLadoBoton);
    cmdCopy = boton(QStringLiteral("cmdCopy"), QStringLiteral("Copiar"), QIcon(dibujarCopia()), 2 * kLadoBoton);
    BarraProgreso = new QProgressBar(StatusBar);
    BarraProgreso->setObjectName(QStringLiteral("BarraProgreso"));
    BarraProgreso->setStyle(estiloBarraPlana());
    BarraProgreso->setRange(0, 100);
    BarraProgreso->setVisible(false);
    AvanceCarga::Opaca(BarraProgreso);

    txtPivote = new TextValidador(this);
    txtPivote->setObjectName(QStringLiteral("txtPivote"));
    txtPivote->setText(QString());
    txtPivote->setCaption(QString());
    txtPivote->setTipo(0);
    ui::CajaTactil(txtPivote);  // typed in by a finger over a cell
    txtPivote->setVisible(false);
    Combo = new QComboBox(this);
    Combo->setObjectName(QStringLiteral("Combo"));
    Combo->setEditable(true);
    Combo->resize(ui::Px(1815), ui::Px(315));
    Combo->setVisible(false);
    Combo->installEventFilter(this);
    TecladoEnPantalla::EnterAlElegir(Combo);  // an item picked by touch is written into the cell
    if (Combo->lineEdit()) Combo->lineEdit()->installEventFilter(this);
    ImgOk = new QLabel(this);
    ImgOk->setObjectName(QStringLiteral("ImgOk"));
    ImgOk->setPixmap(ImagenVisto());
    ImgOk->setVisible(false);

    connect(cmdExcel, &QToolButton::clicked, this, [this] {
        QString ruta;
        ExportarExcel(ruta);
    });
    connect(cmdPrint, &QToolButton::clicked, this, &FlexGridReport::cmdPrint_Click);
    connect(cmdCopy, &QToolButton::clicked, this, [this] { CopiarFlexGrid(TablaConsulta); });
    connect(TablaConsulta, &FlexGrid::Click, this, &FlexGridReport::TablaConsulta_Click);
    connect(TablaConsulta, &FlexGrid::DblClick, this, &FlexGridReport::TablaConsulta_DblClick);
    connect(TablaConsulta, &FlexGrid::Scroll, this, &FlexGridReport::TablaConsulta_Scroll);
    connect(txtPivote, &TextValidador::KeyPress, this, &FlexGridReport::txtPivote_KeyPress,
            Qt::DirectConnection);

    // The mouse wheel scrolls the query grid for the control's whole life.
    m_mw = std::make_unique<clsMW>();
    m_mw->InitMouseWheel(TablaConsulta);

    resize(400, 300);
    // As a screen creates it with nothing stored: sort direction 0 (the first sort is
    // ascending), no filter column, filter switch off.
    m_ordenSort = 0;
    m_columnaFiltro.clear();
    m_filtro = false;
    UbicarControles();
}

void FlexGridReport::InitProperties()
{
    m_ordenSort = 1;
    m_columnaFiltro.clear();
    m_filtro = false;
    UbicarControles();
}

FlexGridReport::~FlexGridReport()
{
    m_barraExterna = nullptr;
}

void FlexGridReport::ReadProperties(const ui::PropertyBag& bolsa)
{
    m_filtro = bolsa.ReadProperty(QStringLiteral("Filtro"), false).toBool();
    m_ordenSort = 0;
    UbicarControles();
}

void FlexGridReport::WriteProperties(ui::PropertyBag& bolsa) const
{
    bolsa.WriteProperty(QStringLiteral("Filtro"), m_filtro, false);
}

QPixmap FlexGridReport::ImagenVisto()
{
    QPixmap p(35, 35);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath visto;
    visto.moveTo(6, 18);
    visto.lineTo(14, 27);
    visto.lineTo(29, 8);
    g.setPen(QPen(QColor(0, 160, 60), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPath(visto);
    return p;
}

QString FlexGridReport::NombreExportacionPorDefecto()
{
    return QStringLiteral("Reporte TebrinPOS ") + QTime::currentTime().toString(QStringLiteral("HHmmss"));
}

// ====================================================================== layout

void FlexGridReport::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    UbicarControles();
}

void FlexGridReport::UbicarControles()
{
    const int W = ui::Tw(width());
    const int H = ui::Tw(height());
    // Sizes never go below zero, however small the control is made.
    auto px = [](int twips) { return ui::Px(std::max(twips, 0)); };
    sinFallar([&] { StatusBar->setGeometry(0, px(H - kAltoBanda), px(W), px(kAltoBanda)); });
    sinFallar([&] {
        const int izquierda = ui::Tw(cmdExcel->width()) + ui::Tw(cmdPrint->width());
        BarraProgreso->setGeometry(px(izquierda), 0, px(W - izquierda), px(kAltoBarra));
        BarraProgreso->setValue(BarraProgreso->maximum() / 2);
    });
    const int altoCabecera = m_filtro ? kAltoCabecera : 0;
    sinFallar([&] {
        Header->setGeometry(0, 0, px(W), px(altoCabecera));
        Header->setVisible(m_filtro);
        if (m_filtro) {
            imgLupa->setGeometry(px(W - kAnchoLupa), px(120), px(kAnchoLupa), px(kAnchoLupa));
            // The search box is typed in by a finger: the header's whole height.
            TextBuscar->setGeometry(px(W - kAnchoBuscar - kAnchoLupa - 100), 0, px(kAnchoBuscar), px(altoCabecera));
            LabelFiltro->setGeometry(px(W - kAnchoEtiqueta - kAnchoLupa - kAnchoBuscar - 300), px(180),
                                     px(kAnchoEtiqueta), px(kAltoEtiqueta));
        }
    });
    for (FlexGrid* g : {TablaConsulta, TablaAuxiliar})
        sinFallar([&] { g->setGeometry(0, px(altoCabecera), px(W), px(H - kAltoBanda - altoCabecera)); });
    StatusBar->raise();
}

// ====================================================================== properties

void FlexGridReport::setTipoTextPivote(qint32 tipo)
{
    m_tipoPivote = tipo;
    txtPivote->setTipo(tipo);
}

void FlexGridReport::setFiltro(bool si)
{
    m_filtro = si;
    UbicarControles();
}

QString FlexGridReport::Text() const
{
    return TablaConsulta->Text();
}

void FlexGridReport::setText(const QString& texto)
{
    TablaConsulta->setText(texto);
}

qint32 FlexGridReport::ProgressBarMinValue() const
{
    return BarraProgreso->minimum();
}

void FlexGridReport::setProgressBarMinValue(qint32 valor)
{
    BarraProgreso->setMinimum(valor);
}

qint32 FlexGridReport::ProgressBarMaxValue() const
{
    return BarraProgreso->maximum();
}

void FlexGridReport::setProgressBarMaxValue(qint32 valor)
{
    BarraProgreso->setMaximum(valor);
}

qint32 FlexGridReport::ProgressBarValue() const
{
    return BarraProgreso->value();
}

void FlexGridReport::setProgressBarValue(qint32 valor)
{
    BarraProgreso->setValue(
        std::clamp(std::max(valor, 0), BarraProgreso->minimum(), BarraProgreso->maximum()));
}

bool FlexGridReport::ProgressBarVisible() const
{
    return BarraProgreso->isVisibleTo(const_cast<FlexGridReport*>(this));
}

void FlexGridReport::setProgressBarVisible(bool si)
{
    BarraProgreso->setVisible(si);
}

void FlexGridReport::setBackColor(quint32 color)
{
    TablaConsulta->setBackColor(color);
    TablaAuxiliar->setBackColor(color);
}

void FlexGridReport::setFixedCols(int n)
{
    if (n < TablaConsulta->Cols() && TablaConsulta->Rows() > 2) {
        TablaConsulta->setFixedCols(n);
        TablaAuxiliar->setFixedCols(n);
    }
}

// ====================================================================== row keys

int FlexGridReport::filaAuxiliarConClave(const QString& clave)
{
    if (clave.isEmpty()) return -1;
    auto vigente = [&](int fila) {
        return fila > 0 && fila < TablaAuxiliar->Rows() && TablaAuxiliar->Cols() > 0 &&
               TablaAuxiliar->TextMatrix(fila, 0) == clave;
    };
    const auto it = m_indiceClaves.constFind(clave);
    if (it != m_indiceClaves.cend() && vigente(*it)) return *it;
    // A load gives row n the key n: while the rows are where the load put them, the row
    // is found without reading every row's key.
    bool numero = false;
    if (const int enSuSitio = clave.toInt(&numero); numero && vigente(enSuSitio)) return enSuSitio;
    // Rows moved since the index was made (sort, removal, a new load): make it again.
    m_indiceClaves.clear();
    if (TablaAuxiliar->Cols() < 1) return -1;
    for (int r = TablaAuxiliar->Rows() - 1; r >= 1; --r)
        m_indiceClaves.insert(TablaAuxiliar->TextMatrix(r, 0), r);
    const int fila = m_indiceClaves.value(clave, -1);
    return vigente(fila) ? fila : -1;
}

int FlexGridReport::filaAuxiliarDe(int filaConsulta)
{
    if (filaConsulta == 0) return 0;
    if (filaConsulta < 0 || filaConsulta >= TablaConsulta->Rows() || TablaConsulta->Cols() < 1) return -1;
    return filaAuxiliarConClave(TablaConsulta->TextMatrix(filaConsulta, 0));
}

// ====================================================================== columns

int FlexGridReport::BuscarColumna(const QString& nombre, FlexGrid* grid) const
{
    QString n = nombre;
    return modTabla::BuscarColumnaTabla(n, grid);
}

int FlexGridReport::columnaPublica(const QVariant& Columna, FlexGrid* grid) const
{
    if (vb::IsNumeric(Columna)) return vb::CLng(Columna) + 1;
    return BuscarColumna(Columna.toString(), grid);
}

bool FlexGridReport::filaNumerica(const QVariant& fila)
{
    if (vb::IsNumeric(fila)) return true;
    AvisosReporte::Mostrar(QStringLiteral("Error en dato de fila numero ") + fila.toString(), ui::vbCritical);
    return false;
}

// ====================================================================== cells

QString FlexGridReport::TextMatrix(const QVariant& fila, const QVariant& Columna)
{
    if (!filaNumerica(fila)) return {};
    const int r = vb::CLng(fila);
    if (vb::IsNumeric(Columna)) return TablaConsulta->TextMatrix(r, vb::CLng(Columna) + 1);
    const int c = BuscarColumna(Columna.toString(), TablaConsulta);
    return c > 0 ? TablaConsulta->TextMatrix(r, c) : QString();
}

QVariant FlexGridReport::valor(const QVariant& fila, const QVariant& Columna)
{
    if (!filaNumerica(fila)) return QString();
    return TablaConsulta->TextMatrix(vb::CLng(fila), columnaPublica(Columna, TablaConsulta));
}

void FlexGridReport::setTextMatrix(const QVariant& fila, const QVariant& Columna, const QString& valor)
{
    if (!filaNumerica(fila)) return;
    const int r = vb::CLng(fila);
    if (r < 0 || r >= TablaConsulta->Rows()) return;
    sinFallar([&] {
        const int c = columnaPublica(Columna, TablaConsulta);
        const int rAux = filaAuxiliarDe(r);
        TablaConsulta->setTextMatrix(r, c, valor);
        // A row without its row in the auxiliary grid (a grid filled by hand) changes
        // only what the user sees; the header row is never taken for a lost key.
        if (rAux >= 0) TablaAuxiliar->setTextMatrix(rAux, c, valor);
        if (c == 0) olvidarClaves();
        if (!vb::IsNumeric(valor)) {
            TablaConsulta->setRow(r);
            TablaConsulta->setCol(c);
            TablaConsulta->setCellAlignment(flexAlignLeftCenter);
        }
    });
}

void FlexGridReport::ValorSConsulta(int fila, const QVariant& Columna, const QVariant& valor)
{
    TablaConsulta->setTextMatrix(fila, columnaPublica(Columna, TablaConsulta), vb::CStr(valor));
}

void FlexGridReport::ValorSAuxiliar(int fila, const QVariant& Columna, const QVariant& valor)
{
    const int c = columnaPublica(Columna, TablaConsulta);
    TablaAuxiliar->setTextMatrix(fila, c, vb::CStr(valor));
    if (c == 0) olvidarClaves();
}

void FlexGridReport::ValorS(int fila, const QVariant& Columna, const QVariant& valor)
{
    const int c = columnaPublica(Columna, TablaConsulta);
    const int rAux = filaAuxiliarDe(fila);
    TablaConsulta->setTextMatrix(fila, c, vb::CStr(valor));
    if (rAux >= 0) TablaAuxiliar->setTextMatrix(rAux, c, vb::CStr(valor));
    if (c == 0) olvidarClaves();
}

QVariant FlexGridReport::ValorAuxiliar(int fila, const QVariant& Columna)
{
    return TablaAuxiliar->TextMatrix(fila, columnaPublica(Columna, TablaAuxiliar));
}

int FlexGridReport::ContadorFilas() const
{
    return TablaConsulta->Rows();
}

int FlexGridReport::ContadorColumnas() const
{
    return TablaConsulta->Cols();
}

int FlexGridReport::MouseRow() const
{
    return TablaConsulta->MouseRow();
}

int FlexGridReport::MouseCol() const
{
    return TablaConsulta->MouseCol();
}

void FlexGridReport::setSort(int orden)
{
    TablaAuxiliar->setSort(orden);
    TablaConsulta->setSort(orden);
}

int FlexGridReport::row() const
{
    return TablaConsulta->Row();
}

void FlexGridReport::setRow(int fila)
{
    TablaConsulta->setRow(fila);
    TablaAuxiliar->setRow(fila);
    m_filaActual = fila;
}

int FlexGridReport::rows() const
{
    return TablaConsulta->Rows();
}

void FlexGridReport::setRows(int n)
{
    TablaConsulta->setRows(n);
    TablaAuxiliar->setRows(n);
    olvidarClaves();
}

int FlexGridReport::RowsAux() const
{
    return TablaAuxiliar->Rows();
}

void FlexGridReport::connectNotify(const QMetaMethod& senal)
{
    QWidget::connectNotify(senal);
    if (senal == QMetaMethod::fromSignal(&FlexGridReport::Click) ||
        senal == QMetaMethod::fromSignal(&FlexGridReport::DblClick))
        TablaConsulta->setRowHeightMin(std::max(TablaConsulta->RowHeightMin(), ui::Tw(ui::kLadoTactil)));
}

void FlexGridReport::setRowHeightMin(int twips)
{
    TablaConsulta->setRowHeightMin(twips);
}

int FlexGridReport::RowHeight(int fila) const
{
    return TablaConsulta->RowHeight(fila);
}

void FlexGridReport::setRowHeight(int fila, int twips)
{
    TablaConsulta->setRowHeight(fila, twips);
}

QString FlexGridReport::Col() const
{
    return QString::number(TablaConsulta->Col() - 1);
}

void FlexGridReport::setCol(const QVariant& Columna)
{
    if (vb::IsNumeric(Columna)) {
        const int c = vb::CLng(vb::CDbl(Columna) + 1);
        TablaConsulta->setCol(c);
        TablaAuxiliar->setCol(c);
        return;
    }
    const int c = BuscarColumna(Columna.toString(), TablaConsulta);
    TablaConsulta->setCol(c);
    TablaAuxiliar->setCol(c);
}

int FlexGridReport::Cols() const
{
    return TablaConsulta->Cols() - 1;
}

void FlexGridReport::setCols(int n)
{
    if (n < 0 || n >= 32767) vb::Raise(vb::ErrOverflow);
    TablaConsulta->setCols(n + 1);
    TablaAuxiliar->setCols(n + 1);
}

void FlexGridReport::setMergeRow(int fila, bool si)
{
    TablaConsulta->setMergeRow(fila, si);
}

double FlexGridReport::FontSize() const
{
    return TablaConsulta->FontSize();
}

void FlexGridReport::setFontSize(double puntos)
{
    TablaConsulta->setFontSize(puntos);
}

void FlexGridReport::setCellFontSize(int puntos)
{
    TablaConsulta->setCellFontSize(puntos);
}

bool FlexGridReport::CellFontBold() const
{
    return TablaConsulta->CellFontBold();
}

void FlexGridReport::setCellFontBold(bool si)
{
    TablaConsulta->setCellFontBold(si);
}

void FlexGridReport::setCellForeColor(quint32 color)
{
    TablaConsulta->setCellForeColor(color);
}

void FlexGridReport::setCellAlignment(int alineacion)
{
    TablaConsulta->setCellAlignment(alineacion);
}

int FlexGridReport::ColWidth(const QVariant& Columna) const
{
    return TablaConsulta->ColWidth(columnaPublica(Columna, TablaConsulta));
}

void FlexGridReport::setColWidth(const QVariant& Columna, int ancho)
{
    sinFallar([&] {
        if (vb::IsNumeric(Columna)) {
            const int c = vb::CLng(Columna) + 1;
            TablaConsulta->setColWidth(c, std::abs(ancho));
            TablaAuxiliar->setColWidth(c, std::abs(ancho));
            return;
        }
        const int c = BuscarColumna(Columna.toString(), TablaConsulta);
        if (c > 0) TablaConsulta->setColWidth(c, ancho);
        TablaAuxiliar->setColWidth(BuscarColumna(Columna.toString(), TablaAuxiliar), ancho);
    });
}

quint32 FlexGridReport::CellBackColor() const
{
    return TablaConsulta->CellBackColor();
}

void FlexGridReport::setCellBackColor(quint32 color)
{
    TablaConsulta->setCellBackColor(color);
    const int rAux = filaAuxiliarDe(TablaConsulta->Row());
    const int c = TablaConsulta->Col();
    if (rAux >= 0 && c < TablaAuxiliar->Cols()) {
        TablaAuxiliar->setRow(rAux);
        TablaAuxiliar->setCol(c);
        TablaAuxiliar->setCellBackColor(color);
    }
}

int FlexGridReport::Width() const
{
    return ui::Tw(width());
}

void FlexGridReport::setRedraw(bool si)
{
    TablaConsulta->setRedraw(si);
}

void FlexGridReport::ComboAddItem(const QString& texto)
{
    Combo->addItem(texto);
}

void FlexGridReport::ComboClear()
{
    Combo->clear();
}

// ====================================================================== loading

void FlexGridReport::ponerVisto(FlexGrid* grid, int fila, int col)
{
    grid->setTextMatrix(fila, col, kTextoCeldaVisto);
    grid->setImagenCelda(fila, col, ImgOk->pixmap(Qt::ReturnByValue));
}

int FlexGridReport::AnchoColumna(double anchoTexto)
{
    return vb::CLng(anchoTexto + 240);
}

int FlexGridReport::AnchoColumna(const QString& texto)
{
    return AnchoColumna(MedidaTexto::AnchoTexto(texto));
}

const QString& FlexGridReport::textoClaveCarga(int n)
{
    while (int(m_textosClave.size()) < n) m_textosClave.push_back(QString::number(m_textosClave.size() + 1));
    return m_textosClave[size_t(n - 1)];
}

void FlexGridReport::Limpiar()
{
    ++m_carga;
    modTabla::LimpiarTabla(TablaAuxiliar);
    modTabla::LimpiarTabla(TablaConsulta);
    olvidarClaves();
}

void FlexGridReport::CargarTabla(ado::Recordset& rs)
{
    TablaConsulta->setRedraw(false);
    // Repainting comes back on whatever happens in the fill.
    struct Repintar {
        FlexGrid* g;
        ~Repintar() { g->setRedraw(true); }
    } repintar{TablaConsulta};
    Limpiar();
    if (!RstADO::RstFinDatos(rs)) LlenarTablas(rs);
}

void FlexGridReport::CargarTablaSql(const QString& sql, const SqlParams& Parametros)
{
    if (Parametros.size() < 2) vb::Raise(vb::ErrSubscript);
    const SqlParams dos{Parametros[0], Parametros[1]};
    TablaConsulta->setRedraw(false);
    struct Repintar {
        FlexGrid* g;
        ~Repintar() { g->setRedraw(true); }
    } repintar{TablaConsulta};
    m_rstSet = ado::Recordset();
    Conexion().QueryProgres(sql, m_rstSet, dos);
    Limpiar();
    if (!RstADO::RstFinDatos(m_rstSet)) LlenarTablas(m_rstSet);
}

void FlexGridReport::CargarTablaAuxiliar(ado::Recordset& rs)
{
    modTabla::CargarTablaRecordset(rs, TablaAuxiliar);
    olvidarClaves();
}

void FlexGridReport::LlenarTablas(ado::Recordset& rs)
{
    const quint64 carga = m_carga;
    FlexGrid* aux = TablaAuxiliar;
    const int campos = rs.FieldCount();

    // The bar is hidden and the auxiliary grid repainted however the fill ends.
    struct AlTerminar {
        FlexGridReport* c;
        ~AlTerminar()
        {
            c->TablaAuxiliar->setRedraw(true);
            c->BarraProgreso->setVisible(false);
        }
    } alTerminar{this};

    aux->setRedraw(false);
    aux->setSelectionMode(flexSelectionByRow);
    aux->setRows(2);
    aux->setFixedRows(1);
    aux->setFixedCols(0);
    aux->setRows(1);
    aux->setCols(campos + 1);

    std::vector<double> anchos(size_t(campos + 1), 0.0);
    TextosColumnas textosColumnas(campos);
    MedidasCeldas medidas(campos);
    MedidaTexto::MedidorAnchos& medidor = medidas.medidor();
    // The cells written with the tick text, in row order: they become the tick picture in
    // the query grid (noted as they are written, not looked for among all the cells).
    std::vector<std::pair<int, int>> vistos;
    for (int i = 0; i < campos; ++i) {
        const QString nombre = rs.Fields(i).Name();
        aux->setTextMatrix(0, i + 1, nombre);
        if (nombre == kVisto) vistos.emplace_back(0, i + 1);
        anchos[size_t(i + 1)] = medidor.Ancho(nombre);
    }

    AvanceCarga avance(BarraProgreso, rs.RecordCount());
    // The rows are made at once (the row set knows its size) and the cells told to the
    // views once: a row or a cell at a time costs the views a layout pass each.
    aux->setRows(std::max(rs.RecordCount(), 0) + 1);
    int contador = 1;
    FlexGrid::Lote loteAux(aux);
    // The row set's values stay with the rows written deferred.
    const auto cargados = std::make_shared<ValoresCargados>(rs.RetenerValores(), campos, rs.RecordCount());
    // Each row is written whole: its texts (the row key first) and its text cells aligned
    // left. The current cell, which ends on the last cell so aligned, is moved there before
    // anything else can run (the yield, the end, an error), so the row of cell events is
    // not sent for every cell.
    QList<QString> textosFila;
    std::vector<qint8> alineacionesFila(size_t(campos + 1));
    std::vector<int> tiposFila(static_cast<size_t>(campos));
    int ultimaFila = -1, ultimaCol = -1;
    auto ubicarCeldaActual = [&] {
        if (ultimaFila < 0) return;
        aux->setRow(ultimaFila);
        aux->setCol(ultimaCol);
        ultimaFila = -1;
    };
    try {
        while (!rs.Eof()) {
            if (contador >= aux->Rows()) aux->setRows(contador + 1);
            const QVariant* valores = rs.ValoresFilaActual();
            cargados->Agregar(valores);  // the load's row `contador` - 1
            // Each value's kind is read once: every step below asks for it.
            for (int j = 0; j < campos; ++j) tiposFila[size_t(j)] = valores[j].typeId();
            const bool diferida = ValoresCargados::TextosSeguros(tiposFila.data(), campos);
            if (!diferida) {
                textosFila.reserve(campos + 1);
                textosFila.append(textoClaveCarga(contador));
            }
            std::fill(alineacionesFila.begin(), alineacionesFila.end(), qint8(-1));
            for (int j = 0; j < campos; ++j) {
                const QVariant& v = valores[j];
                const int tipo = tiposFila[size_t(j)];
                if (tipo == QMetaType::UnknownType || v.isNull()) {
                    if (!diferida) textosFila.emplaceBack();
                    continue;
                }
                double ancho = 0;
                bool numero = false;
                // A deferred row's whole numbers are measured without their texts.
                if (diferida && medidas.MedirEntero(v, tipo, ancho)) {
                    anchos[size_t(j + 1)] = std::max(anchos[size_t(j + 1)], ancho);
                    continue;
                }
                const QString& texto = textosColumnas.Texto(j, v, tipo);
                if (!diferida) textosFila.append(texto);
                if (texto == kVisto) vistos.emplace_back(contador, j + 1);
                medidas.Medir(j, v, tipo, texto, ancho, numero);
                if (!numero) {
                    alineacionesFila[size_t(j + 1)] = flexAlignLeftCenter;
                    ultimaFila = contador;
                    ultimaCol = j + 1;
                }
                anchos[size_t(j + 1)] = std::max(anchos[size_t(j + 1)], ancho);
            }
            if (diferida) {
                aux->EscribirFilaDiferida(contador, cargados, contador - 1, alineacionesFila);
            } else {
                aux->EscribirFila(contador, std::move(textosFila), alineacionesFila);
                textosFila = QList<QString>();
            }
            rs.MoveNext();
            ++contador;
            if (contador % 100 == 0) {
                ubicarCeldaActual();
                avance.Poner(std::min(contador, BarraProgreso->maximum()));
                vb::DoEvents();
                // Something run meanwhile loaded or cleared the grid again: that load stands.
                if (m_carga != carga) {
                    RstADO::RstCerrar(rs);
                    return;
                }
            }
        }
    } catch (...) {
        // The cells of the row read before the fault stay in the grid, without the row's key.
        if (!textosFila.isEmpty()) {
            textosFila.first() = QString();
            aux->EscribirFila(contador, std::move(textosFila), alineacionesFila);
        }
        ubicarCeldaActual();
        throw;
    }
    ubicarCeldaActual();
    if (aux->Rows() > contador) aux->setRows(contador);  // rows read before the fill are not there
    aux->setRedraw(true);
    avance.Terminar();
    RstADO::RstCerrar(rs);
    olvidarClaves();

    FlexGrid* q = TablaConsulta;
    // The query grid starts anew from its title row, made as a new row would be: dropping
    // that row too would take the fixed row away and back, and the view laid over it would
    // be set up anew each time.
    q->setRows(1);
    q->Clear();
    q->setRowData(0, 0);
    q->setMergeRow(0, false);
    q->setRowHeight(0, -1);
    q->setCols(aux->Cols());
    q->setRows(aux->Rows());
    FlexGrid::Lote loteConsulta(q);
    // Each row's texts are taken whole; a tick text then becomes the tick picture.
    for (int r = 0; r < aux->Rows(); ++r) q->CopiarTextosFila(r, *aux, r);
    for (const auto& [r, c] : vistos) {
        if (r >= q->Rows()) break;
        q->setRow(r);
        q->setCol(c);
        ponerVisto(q, r, c);
    }
    q->setColWidth(0, 0);
    for (int k = 1; k < q->Cols(); ++k) q->setColWidth(k, AnchoColumna(anchos[size_t(k)]));
    AplicarFormato(q);
}

void FlexGridReport::EstrecharColumnas()
{
    FlexGrid* q = TablaConsulta;
    if (q->Rows() < 1) return;
    const QFontMetrics datos(q->font());
    QFont negrita = q->font();
    negrita.setBold(true);
    const QFontMetrics titulos(negrita);
    constexpr int kMargen = 12;  // px: the cell's margins and its grid line
    for (int c = 1; c < q->Cols(); ++c) {
        if (q->columnWidth(c) <= 0) continue;
        int ancho = 0;
        for (const QString& palabra : q->TextMatrix(0, c).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            ancho = std::max(ancho, titulos.horizontalAdvance(palabra));
        for (int r = 1; r < q->Rows(); ++r) ancho = std::max(ancho, datos.horizontalAdvance(q->TextMatrix(r, c)));
        if (ancho + kMargen >= q->columnWidth(c)) continue;
        q->setColWidth(c, ui::Tw(ancho + kMargen));
        if (c < TablaAuxiliar->Cols()) TablaAuxiliar->setColWidth(c, ui::Tw(ancho + kMargen));
    }
}

void FlexGridReport::AddItem(const QString& texto)
{
    AddItems(QStringList{texto});
}

void FlexGridReport::AddItems(const QStringList& textos)
{
    QList<QStringList> filas;
    filas.reserve(textos.size());
    for (const QString& texto : textos) filas.append(texto.split(QLatin1Char('\t')));
    AgregarFilas(filas);
}

void FlexGridReport::AgregarFilas(const QList<QStringList>& celdas)
{
    if (celdas.isEmpty()) return;
    // New keys, unused by any row: rows removed or moved keep theirs, so the count of rows
    // alone could repeat one. The next free key is worked out from the rows once and then
    // carried from one addition to the next (a list filled row by row stays linear); any
    // other change of the keys forgets it.
    qint64 clave = TablaAuxiliar->Rows();
    if (m_siguienteClave >= 0) {
        clave = std::max(clave, m_siguienteClave);
    } else if (TablaAuxiliar->Cols() > 0) {
        for (int r = 1; r < TablaAuxiliar->Rows(); ++r) {
            bool ok = false;
            const qint64 k = TablaAuxiliar->TextMatrix(r, 0).toLongLong(&ok);
            if (ok) clave = std::max(clave, k + 1);
        }
    }
    const qint64 primeraClave = clave;
    QList<QStringList> filas;
    filas.reserve(celdas.size());
    for (const QStringList& c : celdas) {
        QStringList fila;
        fila.reserve(c.size() + 1);
        fila << QString::number(clave++);
        fila << c;
        filas << std::move(fila);
    }
    TablaConsulta->setRedraw(false);
    const int primera = TablaConsulta->Rows();
    const int primeraAux = TablaAuxiliar->Rows();
    TablaConsulta->AgregarFilasCeldas(filas);
    TablaAuxiliar->AgregarFilasCeldas(filas);
    // Text cells are aligned left; the current cell ends on the last one so aligned.
    int ultimaFila = -1, ultimaCol = -1;
    {
        FlexGrid::Lote lote(TablaConsulta);
        for (int r = primera; r < TablaConsulta->Rows(); ++r)
            for (int c = 1; c < TablaConsulta->Cols(); ++c)
                if (!vb::IsNumeric(TablaConsulta->TextMatrix(r, c))) {
                    TablaConsulta->setAlineacionCelda(r, c, flexAlignLeftCenter);
                    ultimaFila = r;
                    ultimaCol = c;
                }
    }
    if (ultimaFila >= 0) {
        TablaConsulta->setRow(ultimaFila);
        TablaConsulta->setCol(ultimaCol);
    }
    // The rows already indexed keep their places: the new rows join the index.
    if (!m_indiceClaves.isEmpty())
        for (int i = 0; i < filas.size(); ++i)
            m_indiceClaves.insert(QString::number(primeraClave + i), primeraAux + i);
    m_siguienteClave = clave;
    if (TablaConsulta->Cols() > 0) TablaConsulta->setColWidth(0, 0);
    TablaConsulta->setRedraw(true);
}

void FlexGridReport::PintarFilaTabla(FlexGrid* grid, quint32 Color, int fila, int desdeColumna)
{
    const int r = fila == -1 ? grid->Rows() - 1 : fila;
    grid->setRow(r);
    sinFallar([&] {
        // The views hear of the row once, not cell by cell.
        QAbstractItemModel* modelo = grid->model();
        const int desde = std::max(desdeColumna, 0);
        const bool callado = modelo->blockSignals(true);
        try {
            for (int c = desde; c < grid->Cols(); ++c) grid->setColorFondoCelda(r, c, Color);
        } catch (...) {
            modelo->blockSignals(callado);
            throw;
        }
        modelo->blockSignals(callado);
        if (desde < grid->Cols()) emit modelo->dataChanged(modelo->index(r, desde), modelo->index(r, grid->Cols() - 1));
        // The current cell ends on the row's last cell, as when each cell is painted in turn.
        if (desdeColumna < grid->Cols()) grid->setCol(grid->Cols() - 1);
    });
}

void FlexGridReport::PintarFila(int fila, quint32 Color)
{
    const int filaConsulta = fila == -1 ? TablaConsulta->Rows() - 1 : fila;
    PintarFilaTabla(TablaConsulta, Color, filaConsulta, 0);
    const int rAux = filaAuxiliarDe(filaConsulta);
    if (rAux >= 0) PintarFilaTabla(TablaAuxiliar, Color, rAux, 0);
}

void FlexGridReport::AplicarFormato(FlexGrid* grid)
{
    if (grid->Rows() < 2) return;
    grid->setAllowUserResizing(flexResizeColumns);
    grid->setFixedCols(0);
    grid->setFixedRows(1);
    grid->setBackColorFixed(ui::RGB(255, 255, 255));
    grid->setRowHeight(0, 800);
    grid->setGridColor(ui::RGB(190, 190, 190));
    grid->setSelectionMode(flexSelectionByRow);
    grid->setFontSize(8);
    grid->setWordWrap(true);
    grid->Refresh();
    grid->setRow(0);
    for (int c = 0; c < grid->Cols(); ++c) {
        grid->setCol(c);
        grid->setCellAlignment(flexAlignCenterCenter);
        grid->setCellFontBold(true);
    }
    grid->setFontName(QStringLiteral("Arial"));
}

void FlexGridReport::FormatoTabla()
{
    AplicarFormato(TablaConsulta);
    AplicarFormato(TablaAuxiliar);
}

void FlexGridReport::tablasVisibles(bool si)
{
    TablaConsulta->setVisible(si);
}

// ====================================================================== clicks

void FlexGridReport::TablaConsulta_Click()
{
    const int filaRaton = TablaConsulta->MouseRow();
    const int colRaton = TablaConsulta->MouseCol();
    if (filaRaton > 0) {
        QVariantList textos;
        for (int i = 0; i + 1 < TablaConsulta->Cols(); ++i) {
            QString t;
            sinFallar([&] { t = TablaConsulta->TextMatrix(TablaConsulta->Row(), i + 1); });
            textos.append(t);
        }
        m_listArray = textos;
        m_filaActual = TablaConsulta->Row();
        m_columnaActual = colRaton;
        if (TablaConsulta->Rows() < 2) {
            AddItem(QString());
            FormatoTabla();
            return;
        }
        emit Click();
    } else if (filaRaton == 0 && m_filtro && colRaton >= 0) {
        m_columnaFiltro = TablaConsulta->TextMatrix(0, colRaton);
        TextBuscar->setFocus(Qt::MouseFocusReason);
        LabelFiltro->setText(QStringLiteral("Filtro ") + m_columnaFiltro);
    }
}

void FlexGridReport::TablaConsulta_DblClick()
{
    if (TablaConsulta->MouseRow() != 0) {
        emit DblClick();
        return;
    }
    const int c = TablaConsulta->MouseCol();
    if (c < 0 || c >= TablaConsulta->Cols()) return;
    TablaConsulta->setCol(c);
    if (c < TablaAuxiliar->Cols()) TablaAuxiliar->setCol(c);
    const int orden = m_ordenSort == 1 ? flexSortGenericDescending : flexSortGenericAscending;
    m_ordenSort = m_ordenSort == 1 ? 2 : 1;
    TablaAuxiliar->setSort(orden);
    TablaConsulta->setSort(orden);
}

void FlexGridReport::TablaConsulta_Scroll()
{
    txtPivote->setVisible(false);
    emit Scroll();
}

// ====================================================================== editors

void FlexGridReport::UbicarControlCelda(FlexGrid* grid, QWidget* editor, int fila, int columna)
{
    if (columna != -1) sinFallar([&] { grid->setCol(columna); });
    if (fila != -1) sinFallar([&] { grid->setRow(fila); });
    sinFallar([&] {
        editor->move(grid->x() + ui::Px(grid->CellLeft()), grid->y() + ui::Px(grid->CellTop()));
        editor->resize(ui::Px(grid->CellWidth()), editor->height());
    });
    sinFallar([&] {
        editor->setVisible(true);
        editor->raise();
        editor->setFocus(Qt::OtherFocusReason);
    });
}

void FlexGridReport::UbicarTextBox(const QVariant& Columna)
{
    if (TablaConsulta->Cols() < 2) return;
    if (Columna.isValid() && vb::IsNumeric(Columna)) {
        const double n = vb::CDbl(Columna);
        if (n > -1) m_columnaActual = vb::CInt(n + 1);
    } else if (!Columna.toString().isEmpty()) {
        m_columnaActual = BuscarColumna(Columna.toString(), TablaConsulta);
    }
    if (m_columnaActual > 0) {
        sinFallar([&] { txtPivote->setText(TablaConsulta->TextMatrix(m_filaActual, m_columnaActual)); });
        UbicarControlCelda(TablaConsulta, txtPivote, m_filaActual, m_columnaActual);
    }
}

void FlexGridReport::UbicarComboboxTabla(const QString& Columna)
{
    if (TablaConsulta->Cols() <= 1) return;
    if (vb::IsNumeric(Columna)) {
        const double n = vb::CDbl(Columna);
        if (n > -1) m_columnaActual = vb::CLng(n + 1);
    } else if (!Columna.isEmpty()) {
        m_columnaActual = BuscarColumna(Columna, TablaConsulta);
    }
    if (m_columnaActual > 0) {
        sinFallar([&] {
            Combo->setEditText(TablaConsulta->TextMatrix(m_filaActual, m_columnaActual));
            if (Combo->lineEdit()) Combo->lineEdit()->selectAll();
        });
        UbicarControlCelda(TablaConsulta, Combo, m_filaActual, m_columnaActual);
    }
}

void FlexGridReport::txtPivote_KeyPress(qint16& KeyAscii)
{
    if (KeyAscii == 13) {
        setTextMatrix(m_filaActual, m_columnaActual - 1, txtPivote->Text());
        txtPivote->setText(QString());
        txtPivote->setVisible(false);
    }
    emit TextPivoteKeyPress(KeyAscii);
}

void FlexGridReport::Combo_KeyPress(qint16& KeyAscii)
{
    if (KeyAscii == 13) {
        const QString texto = Combo->currentText();
        sinFallar([&] {
            const int rAux = filaAuxiliarDe(m_filaActual);
            TablaConsulta->setTextMatrix(m_filaActual, m_columnaActual, texto);
            if (rAux >= 0) TablaAuxiliar->setTextMatrix(rAux, m_columnaActual, texto);
        });
        Combo->setEditText(QString());
        Combo->setVisible(false);
    }
    emit ComboKeyPress(KeyAscii);
}

bool FlexGridReport::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TextBuscar) {
        if (evento->type() == QEvent::FocusIn)
            TextBuscar->clear();
        else if (evento->type() == QEvent::KeyRelease) {
            const auto* e = static_cast<QKeyEvent*>(evento);
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) TextBuscar_KeyUp(13);
        }
    } else if (objeto == imgLupa) {
        if (evento->type() == QEvent::MouseButtonRelease) TextBuscar_KeyUp(13);
    } else if (objeto == Combo || (Combo && objeto == Combo->lineEdit())) {
        if (evento->type() == QEvent::KeyPress) {
            const auto* e = static_cast<QKeyEvent*>(evento);
            qint16 tecla = 0;
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                tecla = 13;
            else if (e->key() == Qt::Key_Escape)
                tecla = 27;
            else if (e->key() == Qt::Key_Backspace)
                tecla = 8;
            else if (!e->text().isEmpty())
                tecla = qint16(e->text().at(0).unicode());
            if (tecla != 0) {
                Combo_KeyPress(tecla);
                if (tecla == 0 || tecla == 13) return true;  // cancelled by the screen, or already taken
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// A print that cannot happen says why instead of doing nothing: a screen that prints none
// of its grids, or a station with no printer.
void FlexGridReport::cmdPrint_Click()
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&FlexGridReport::Imprimir))) {
        AvisosReporte::Mostrar(QStringLiteral("Esta lista no se imprime: use \"Enviar a Excel\" o \"Copiar\""),
                               ui::vbInformation);
        return;
    }
    if (Printer::Indice() < 0) {
        AvisosReporte::Mostrar(QStringLiteral("No se pudo imprimir: no hay impresora disponible"), ui::vbExclamation);
        return;
    }
    emit Imprimir();
}

// ====================================================================== search

void FlexGridReport::TextBuscar_KeyUp(int KeyCode)
{
    if (KeyCode != 13 || m_columnaFiltro.isEmpty()) return;
    // The column chosen by its header: looked up by that text, even when it reads as
    // a number (a header "2017" is a column, not the column number 2017).
    const int c = BuscarColumna(m_columnaFiltro, TablaConsulta);
    filtrarColumna(TextBuscar->text(), c, m_columnaFiltro);
}

void FlexGridReport::Filtrar(const QString& Clave, const QString& Columna)
{
    int c = -1;
    if (vb::IsNumeric(Columna)) {
        const double n = vb::CDbl(Columna);
        if (n >= -32768 && n <= 32767) c = vb::CInt(n);
    } else {
        c = BuscarColumna(Columna, TablaConsulta);
        if (c == 0) c = -1;  // the row key column has no name of its own
    }
    filtrarColumna(Clave, c, Columna);
}

void FlexGridReport::filtrarColumna(const QString& Clave, int columna, const QString& nombre)
{
    if (columna < 0 || columna >= TablaConsulta->Cols() || columna >= TablaAuxiliar->Cols()) {
        AvisosReporte::Mostrar(
            QStringLiteral("No se puede filtrar: la columna \"%1\" no existe en la tabla.").arg(nombre),
            ui::vbExclamation);
        return;
    }
    QString buscado = vb::UCase(Clave);
    buscado.replace(QLatin1Char(' '), QLatin1Char('*'));
    if (!PatronLike::EsValido(buscado)) {
        AvisosReporte::Mostrar(
            QStringLiteral("El texto de búsqueda \"%1\" no es válido: revise los corchetes [ ].").arg(Clave),
            ui::vbExclamation);
        return;
    }

    FlexGrid* q = TablaConsulta;
    FlexGrid* aux = TablaAuxiliar;
    q->setRows(1);
    q->setVisible(false);
    sinFallar([&] {
        for (int c = 0; c < aux->Cols() && c < q->Cols(); ++c) q->setTextMatrix(0, c, aux->TextMatrix(0, c));
    });
    for (int r = 1; r < aux->Rows(); ++r) {
        sinFallar([&] {
            if (!PatronLike::Contiene(aux->TextMatrix(r, columna), buscado)) return;
            const int nueva = q->Rows();
            q->setRows(nueva + 1);
            q->setRedraw(false);
            for (int c = 0; c < aux->Cols() && c < q->Cols(); ++c) {
                const QString texto = aux->TextMatrix(r, c);
                if (texto == kVisto)
                    ponerVisto(q, nueva, c);
                else
                    q->setTextMatrix(nueva, c, texto);
                aux->setRow(r);
                aux->setCol(c);
                const quint32 fondo = aux->CellBackColor();
                if (fondo != 0) {
                    q->setRow(nueva);
                    q->setCol(c);
                    q->setCellBackColor(fondo);
                }
            }
            q->setRedraw(true);
        });
    }
    sinFallar([&] { AplicarFormato(q); });
    q->setVisible(true);
}

// ====================================================================== colours, columns, rows

void FlexGridReport::ColorearFilaColumna(FlexGrid* Tabla, quint32 Color, int& fila, int& Columna,
                                         int& desdeFila, int& desdeColumna)
{
    if (fila == -1) fila = Tabla->Rows() - 1;
    if (Columna == -1) Columna = Tabla->Cols() - 1;
    Tabla->setRow(fila);
    for (int c = desdeFila; c <= Columna; ++c) {
        Tabla->setCol(c);
        Tabla->setCellBackColor(Color);
    }
    Tabla->setCol(Columna);
    for (int r = desdeColumna; r <= fila; ++r) {
        Tabla->setRow(r);
        Tabla->setCellBackColor(Color);
    }
}

void FlexGridReport::ColorearCelda(quint32 Color, const QVariant& fila, const QVariant& Columna)
{
    const int c =
        vb::IsNumeric(Columna) ? vb::CLng(Columna) : BuscarColumna(Columna.toString(), TablaAuxiliar);
    const int r = vb::CLng(fila);
    const int rAux = filaAuxiliarDe(r);
    TablaConsulta->setRow(r);
    TablaConsulta->setCol(c);
    TablaConsulta->setCellBackColor(Color);
    if (rAux >= 0 && c < TablaAuxiliar->Cols()) {
        TablaAuxiliar->setRow(rAux);
        TablaAuxiliar->setCol(c);
        TablaAuxiliar->setCellBackColor(Color);
    }
}

void FlexGridReport::EliminaColumna(const QVariant& Columna)
{
    int c = -1;
    if (vb::IsNumeric(Columna)) {
        const double n = vb::CDbl(Columna);
        if (n >= -32768 && n <= 32767) c = vb::CInt(n);
    } else {
        c = BuscarColumna(Columna.toString(), TablaConsulta);
    }
    // A column that is not there hides nothing (the grid would take -1 for all of them).
    if (c < 0 || c >= TablaConsulta->Cols()) return;
    TablaConsulta->setColWidth(c, 0);
    if (c < TablaAuxiliar->Cols()) TablaAuxiliar->setColWidth(c, 0);
}

namespace {
// Removes a data row with everything in it; the last data row too.
void quitarFila(FlexGrid* grid, int fila)
{
    if (fila < 1 || fila >= grid->Rows()) return;
    if (fila == grid->Rows() - 1)
        grid->setRows(grid->Rows() - 1);
    else
        grid->RemoveItem(fila);
    grid->Refresh();
}
}  // namespace

void FlexGridReport::EliminarFila(const QVariant&)
{
    const int fila = TablaConsulta->Row();
    if (fila < 1 || fila >= TablaConsulta->Rows()) return;
    const int rAux = filaAuxiliarDe(fila);
    quitarFila(TablaConsulta, fila);
    if (rAux > 0) quitarFila(TablaAuxiliar, rAux);
    olvidarClaves();
    txtPivote->setVisible(false);
}

// ====================================================================== copy, print, export

void FlexGridReport::CopiarFlexGrid(FlexGrid* grid)
{
    if (grid->Rows() == 0) {
        AvisosReporte::Mostrar(QStringLiteral(" No hay datos en el FlexGrid para copiar"), ui::vbExclamation,
                               ui::TituloAplicacion());
        return;
    }
    QString texto;
    for (int r = 0; r < grid->Rows(); ++r) {
        for (int c = 0; c < grid->Cols(); ++c) {
            sinFallar([&] {
                QString celda = grid->TextMatrix(r, c);
                if (vb::IsNumeric(celda)) celda = vb::CStr(vb::CDbl(celda));
                celda.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                texto += celda;
            });
            texto += QLatin1Char('\t');
        }
        texto += QStringLiteral("\r\n");
    }
    QClipboard* portapapeles = QGuiApplication::clipboard();
    portapapeles->clear();
    portapapeles->setText(texto);
    AvisosReporte::Mostrar(QStringLiteral("Las filas del Flexgrid se copiaron al portapapeles "),
                           ui::vbInformation, ui::TituloAplicacion());
}

void FlexGridReport::ExportarExcel(QString& URL)
{
    emit Exportar(NombreArchivo);
    const QString porDefecto = NombreExportacionPorDefecto();
    if (NombreArchivo.isEmpty()) NombreArchivo = NombreExportacionPorDefecto();
    // The workbook goes to a folder of this program's account only: no other account can
    // read it or take its name first.
    if (URL.isEmpty())
        URL = Utilidades::CarpetaPrivada() + QLatin1Char('/') + porDefecto + QStringLiteral(".xlsx");
    BarraProgreso->setValue(0);
    BarraProgreso->setVisible(true);
    struct AlTerminar {
        QProgressBar* b;
        ~AlTerminar()
        {
            b->setValue(0);
            b->setVisible(false);
        }
    } alTerminar{BarraProgreso};
    if (modExcel::ExportarTablaExcel(URL, *TablaConsulta, NombreArchivo, false, BarraProgreso)) {
        QFile::setPermissions(URL, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        AvisosReporte::Mostrar(QStringLiteral("Datos totalmente exportados"), ui::vbInformation,
                               QStringLiteral("Proceso completo"));
        Utilidades::AbrirArchivo(URL);
    }
}

QProgressBar* FlexGridReport::ProgressBar() const
{
    return BarraProgreso;
}

void FlexGridReport::setProgressBar(QProgressBar* barra)
{
    m_barraExterna = barra;
    emit PropertyChanged(QStringLiteral("progressBar"));
}

void FlexGridReport::Titulo1(int fila)
{
    TablaConsulta->setRow(fila);
    for (int c = 1; c < TablaConsulta->Cols(); ++c) {
        TablaConsulta->setCol(c);
        TablaConsulta->setCellFontBold(true);
        TablaConsulta->setCellFontSize(12);
    }
}

void FlexGridReport::Titulo2(int fila)
{
    TablaConsulta->setRow(fila);
    for (int c = 1; c < TablaConsulta->Cols(); ++c) {
        TablaConsulta->setCol(c);
        TablaConsulta->setCellFontBold(true);
        TablaConsulta->setCellFontSize(10);
    }
}
