#include "TextSearch.h"

#include "TecladoEnPantalla.h"

#include "foundation/MedidaTexto.h"
#include "foundation/PatronLike.h"
#include "foundation/RstADO.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

namespace {

constexpr int kAnchoImagen = 240;  // twips
constexpr int kIntervaloBusqueda = 400;  // ms

// Marks the list's current-row changes the control makes itself, so that only the
// user's own moves repaint the selection.
struct EnCodigo {
    int& n;
    explicit EnCodigo(int& contador) : n(contador) { ++n; }
    ~EnCodigo() { --n; }
};

}  // namespace

TextSearch::TextSearch(QWidget* parent) : QWidget(parent), m_sentencia(std::make_shared<cSqlSentence>())
{
    // Its grids are its own: clearing the grids of a screen leaves them alone.
    setProperty(modTabla::PropiedadControlCompuesto, true);

    TextBuscar = new ui::CajaTexto(this);
    TextBuscar->setObjectName(QStringLiteral("TextBuscar"));
    TextBuscar->KeyDown = [this](int& KeyCode, int Shift) { AlBajarTecla(KeyCode, Shift); };
    TextBuscar->KeyPress = [this](int& KeyAscii) { TextBuscar_KeyPress(KeyAscii); };
    TextBuscar->installEventFilter(this);
    connect(TextBuscar, &QLineEdit::textChanged, this, [this] { AlCambiarTexto(); });
    // A touch opens the on-screen keyboard; the words it accepts are searched at once.
    TecladoEnPantalla::Adjuntar(TextBuscar, nullptr, [] { return TecladoEnPantalla::Teclas::Texto; },
                                [this](const QString& texto) {
                                    m_ajustePendiente = false;
                                    TextBuscar->setText(vb::UCase(texto));
                                    trmFirtro->stop();
                                    Buscar(TextBuscar->text());
                                });

    TextCaption = new QLineEdit(this);
    TextCaption->setObjectName(QStringLiteral("TextCaption"));
    TextCaption->setReadOnly(true);
    TextCaption->setFrame(false);
    TextCaption->setFocusPolicy(Qt::NoFocus);
    // A touch on the placeholder lands in the box under it.
    TextCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    TextCaption->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #8a8f96; }"));

    Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->resize(ui::Px(kAnchoImagen), ui::Px(kAnchoImagen));
    Imagen->setAttribute(Qt::WA_TransparentForMouseEvents);  // empty: a touch there is the box's

    for (FlexGrid** g : {&Tabla1, &Tabla2}) {
        auto* t = new FlexGrid(this);
        t->setRows(0);
        t->setFixedCols(0);
        t->setCols(1);
        t->setScrollBars(flexScrollBarNone);
        t->hide();
        *g = t;
    }
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    m_lista = Tabla1;
    // Its rows are picked by a finger.
    Tabla1->setRowHeightMin(ui::Tw(ui::kLadoTactil));
    Tabla2->setObjectName(QStringLiteral("Tabla2"));
    Tabla1->installEventFilter(this);
    connect(Tabla1, &FlexGrid::Click, this, [this] {
        if (Tabla1->Rows() > 0)
            Seleccionar();
    });
    connect(Tabla1, &FlexGrid::KeyUp, this, [this](int& KeyCode, int Shift) { AlSoltarTeclaLista(KeyCode, Shift); });
    connect(Tabla1, &FlexGrid::RowColChange, this, [this] { AlCambiarFilaLista(); });

    trmFirtro = new QTimer(this);
    trmFirtro->setInterval(kIntervaloBusqueda);
    connect(trmFirtro, &QTimer::timeout, this, [this] {
        if (!TextBuscar->text().isEmpty())
            Buscar(TextBuscar->text());
        trmFirtro->stop();
    });

    resize(ui::Px(2500), TextBuscar->sizeHint().height());
    AcomodarControles();
}

TextSearch::~TextSearch()
{
    // A list left shown in the window goes with the box.
    if (m_lista && m_lista->parentWidget() != this)
        delete m_lista.data();
}

QSize TextSearch::sizeHint() const
{
    const int alto = TextBuscar->height() > 0 ? TextBuscar->height() : TextBuscar->sizeHint().height();
    return {ui::Px(2500), alto};
}

QSize TextSearch::minimumSizeHint() const
{
    return {Imagen->width() + ui::Px(600), sizeHint().height()};
}

// =================================================================================
// Properties
// =================================================================================
bool TextSearch::Enabled() const
{
    return TextBuscar->isEnabled();
}

void TextSearch::setEnabled(bool valor)
{
    TextBuscar->setEnabled(valor);
}

void TextSearch::setResaltarIgualQue(qint16 columna, const QString& patron, quint32 color)
{
    const Regla regla{patron, columna, color};
    if (m_reglasIniciales) {
        m_reglasResaltado[0] = regla;
        m_reglasIniciales = false;
    } else {
        m_reglasResaltado.append(regla);
    }
}

void TextSearch::setColumnaFiltro(qint16 columna)
{
    if (m_columnasFiltroIniciales) {
        m_columnasFiltro[0] = qint16(columna + 1);
        m_columnasFiltroIniciales = false;
    } else {
        m_columnasFiltro.append(qint16(columna + 1));
    }
}

void TextSearch::setColWidth(qint16 columna, qint32 ancho)
{
    m_anchosColumna.append(Ancho{qint16(columna + 1), ancho});
}

QString TextSearch::Caption() const
{
    return TextCaption->text();
}

void TextSearch::setCaption(const QString& caption)
{
    m_caption = caption;
    TextCaption->setText(caption);
}

QString TextSearch::Text() const
{
    return TextBuscar->text();
}

void TextSearch::setText(const QString& texto)
{
    m_texto = texto;
    TextBuscar->setText(texto);
}

int TextSearch::NumeroResultados() const
{
    return Tabla1->Rows();
}

void TextSearch::setNumeroResultados(qint16 n)
{
    m_numeroResultados = n;
}

QStringList TextSearch::valor(int fila)
{
    QStringList res;
    const int campos = std::max(0, Tabla1->Cols() - 1);
    if (fila == -1)
        fila = Tabla1->Row();
    for (int k = 0; k < campos; ++k) {
        QString texto;
        try {
            texto = Tabla1->TextMatrix(fila, k + 1);
        } catch (const std::exception&) {
        }
        res.append(texto);
    }
    m_valor = res;
    return res;
}

void TextSearch::setSelLength(double valor)
{
    const int inicio = TextBuscar->hasSelectedText() ? TextBuscar->selectionStart() : TextBuscar->cursorPosition();
    TextBuscar->setSelection(inicio, vb::CLng(valor));
}

void TextSearch::ReadProperties(const ui::PropertyBag& bolsa)
{
    setCaption(bolsa.ReadProperty(QStringLiteral("Caption"), m_caption).toString());
    setText(bolsa.ReadProperty(QStringLiteral("Text"), QString()).toString());
}

void TextSearch::WriteProperties(ui::PropertyBag& bolsa) const
{
    bolsa.WriteProperty(QStringLiteral("Text"), m_texto, QStringLiteral("AutoCompletador"));
    bolsa.WriteProperty(QStringLiteral("Caption"), m_caption);
}

// =================================================================================
// Loading
// =================================================================================
void TextSearch::CargarConsulta(const QString& consulta)
{
    m_consulta = consulta;
}

void TextSearch::CargarSqlSentence(std::shared_ptr<cSqlSentence> mSqls)
{
    m_sentencia = std::move(mSqls);
}

void TextSearch::CargarRecordSet(ado::Recordset rs)
{
    EnCodigo guarda(m_enCodigo);
    Tabla1->setRows(0);
    Tabla2->setRows(0);
    if (RstADO::RstFinDatos(rs))
        return;  // a row set without rows is left open, both grids empty
    LlenarTabla(rs, Tabla1);
    rs.MoveFirst();
    LlenarTabla(rs, Tabla2);
    rs.MoveFirst();
    rs.Close();
}

void TextSearch::LlenarTabla(ado::Recordset& rs, FlexGrid* tabla)
{
    tabla->setRows(0);
    if (rs.Eof())
        return;
    tabla->setRedraw(false);
    const int campos = rs.FieldCount();
    tabla->setRows(0);
    tabla->setCols(campos + 1);
    QVector<double> anchos(campos, 0.0);
    while (!rs.Eof()) {
        const int fila = tabla->Rows();
        tabla->setRows(fila + 1);
        for (int i = 0; i < campos; ++i) {
            const QVariant v = rs.Fields(i).Value();
            if (vb::IsNull(v) || !v.isValid())
                continue;
            const QString texto = vb::CStr(v);
            tabla->setTextMatrix(fila, i + 1, texto);
            anchos[i] = std::max(anchos[i], MedidaTexto::AnchoTexto(texto));
        }
        rs.MoveNext();
    }
    int total = 0;
    for (int c = 1; c < tabla->Cols(); ++c) {
        int ancho = vb::CLng(anchos[c - 1] + 240);
        for (const Ancho& a : std::as_const(m_anchosColumna).mid(1))
            if (a.columna == c)
                ancho = std::abs(a.ancho);  // the last setting wins
        tabla->setColWidth(c, ancho);
        total += ancho + 240;
    }
    tabla->setColWidth(0, 0);
    tabla->resize(ui::Px(total), tabla->height());
    tabla->setRedraw(true);
}

void TextSearch::CargarArray(const QStringList& lista)
{
    EnCodigo guarda(m_enCodigo);
    for (FlexGrid* t : {Tabla1, Tabla2}) {
        t->setRows(0);
        t->setCols(2);
    }
    if (lista.isEmpty() || lista.first().isEmpty())
        return;
    for (FlexGrid* t : {Tabla1, Tabla2}) {
        // One data column: a tab ends the text that is kept.
        for (const QString& elemento : lista)
            t->AddItem(QStringLiteral("\t") + elemento);
        t->setColWidth(0, 0);
        t->setColWidth(1, ui::Tw(t->width()));
        t->resize(TextBuscar->width(), t->height());
    }
}

void TextSearch::Limpiar()
{
    EnCodigo guarda(m_enCodigo);
    modTabla::LimpiarTabla(Tabla1);
    modTabla::LimpiarTabla(Tabla2);
}

bool TextSearch::Pertenece(qint16 columna)
{
    if (columna < 0 || columna >= Tabla2->Cols())
        return false;
    const QString texto = TextBuscar->text();
    for (int r = 0; r < Tabla2->Rows(); ++r)
        if (Tabla2->TextMatrix(r, columna) == texto)
            return true;
    return false;
}

// =================================================================================
// The search
// =================================================================================
void TextSearch::Buscar(const QString& texto)
{
    EnCodigo guarda(m_enCodigo);
    try {
        if (m_sentencia && !m_sentencia->mSelect().isEmpty()) {
            // One clause per typed word; each word reaches the statement as a parameter
            // (every "?" of the condition takes it).
            const QStringList palabras = texto.split(QLatin1Char(' '));
            const QString donde = m_sentencia->Where();
            const int marcas = int(donde.count(QLatin1Char('?')));
            QString clausulas;
            QVariantList parametros;
            for (int i = 0; i < palabras.size(); ++i) {
                const QString valor = QStringLiteral("%") + vb::Trim(palabras[i]) + QStringLiteral("%");
                clausulas += (i == 0 ? QStringLiteral(" (") : QStringLiteral(" AND (")) + donde + QStringLiteral(") ");
                for (int k = 0; k < marcas; ++k)
                    parametros.append(valor);
            }
            const QString sql = QStringLiteral("SELECT ") + m_sentencia->mSelect() + QStringLiteral(" FROM ")
                + m_sentencia->From() + QStringLiteral(" WHERE ") + clausulas + m_sentencia->orderBy();
            CargarRecordSet(Conexion().Consultar(sql, parametros));
        } else if (!m_consulta.isEmpty()) {
            // The typed text is bound exactly as typed ("A::B" included).
            CargarRecordSet(Conexion().Consultar(m_consulta, {PatronLike::ParametroBusqueda(texto)}));
            AplicarResaltados();
        }
    } catch (const std::exception& e) {
        // The screen keeps working with the list it had.
        qWarning().noquote() << QStringLiteral("TextSearch: la búsqueda falló:") << QString::fromUtf8(e.what());
        return;
    }

    if (!m_consulta.isEmpty()) {
        Tabla1->setRows(0);
        int copiadas = 0;
        for (int j = 0; j < Tabla2->Rows(); ++j) {
            CopiarFila(j);
            if (++copiadas >= m_numeroResultados)
                break;
        }
    } else {
        for (const Ancho& a : std::as_const(m_anchosColumna).mid(1))
            if (a.columna < Tabla1->Cols())
                Tabla1->setColWidth(a.columna, a.ancho);
        Tabla1->setRows(0);
        if (m_numeroResultados > 0 && Tabla2->Cols() > 1) {
            int copiadas = 0;
            for (int j = 0; j < Tabla2->Rows(); ++j) {
                QString coincidencia;
                for (qint16 c : std::as_const(m_columnasFiltro)) {
                    const int columna = (c == -1 || c >= Tabla2->Cols()) ? 1 : c;
                    coincidencia += Tabla2->TextMatrix(j, columna);
                }
                if (!PatronLike::Contiene(coincidencia, texto))
                    continue;
                CopiarFila(j);
                if (++copiadas >= m_numeroResultados - 1)
                    break;
            }
        }
    }
    Dimensionar();
}

// Appends store row j to the list: its number, its texts and back colours. The texts stand
// at the left of their cells, in the middle of the finger-high row.
void TextSearch::CopiarFila(int j)
{
    if (Tabla1->Cols() != Tabla2->Cols())
        Tabla1->setCols(Tabla2->Cols());
    const int fila = Tabla1->Rows();
    Tabla1->setRows(fila + 1);
    Tabla1->setTextMatrix(fila, 0, QString::number(j));
    Tabla1->setRow(fila);
    Tabla2->setRow(j);
    for (int c = 1; c < Tabla2->Cols(); ++c) {
        Tabla1->setTextMatrix(fila, c, Tabla2->TextMatrix(j, c));
        Tabla2->setCol(c);
        Tabla1->setCol(c);
        Tabla1->setCellBackColor(Tabla2->CellBackColor());
        Tabla1->setCellAlignment(flexAlignLeftCenter);
    }
}

int TextSearch::AltoCaja() const
{
    return ui::Tw(TextBuscar->height());
}

void TextSearch::FijarAltoTw(int twips)
{
    resize(width(), ui::Px(twips));
}

void TextSearch::Dimensionar()
{
    if (Tabla1->Cols() == 0)
        return;
    AplicarResaltados();
    int total = 0;
    for (int c = 1; c < Tabla1->Cols(); ++c)
        total += Tabla1->ColWidth(c);
    const int filas = Tabla1->Rows();
    if (filas >= 1) {
        const int altoFila = Tabla1->RowHeight(0);
        const int borde = 2 * Tabla1->frameWidth();
        m_tamanoLista = QSize(total > 0 ? ui::Px(total) + borde : Tabla1->width(), ui::Px(altoFila * filas) + borde);
        if (window() != this) {
            UbicarListaEnVentana();
        } else {
            Tabla1->show();
            Tabla1->resize(Tabla1->width(), m_tamanoLista.height());
            if (total > 0) {
                const int anchoCaja = ui::Tw(TextBuscar->width());
                const int ancho = total > kAnchoImagen + anchoCaja ? total : anchoCaja;
                resize(ui::Px(ancho), ui::Px(AltoCaja() + altoFila * filas) + borde);
                Tabla1->resize(m_tamanoLista.width(), Tabla1->height());
            }
        }
    } else {
        if (Tabla1->parentWidget() != this) {
            Tabla1->hide();
            DevolverLista();
        }
        FijarAltoTw(AltoCaja());
    }
    m_listaMostrada = true;
}

void TextSearch::AplicarResaltados()
{
    // A first rule without a colour (or a system colour) switches every rule off.
    if (qint32(m_reglasResaltado.first().color) <= 0)
        return;
    for (int i = 0; i < Tabla1->Rows(); ++i) {
        for (const Regla& regla : std::as_const(m_reglasResaltado)) {
            if (regla.columna < 0 || regla.columna + 1 >= Tabla1->Cols())
                continue;
            const QString celda = Tabla1->TextMatrix(i, regla.columna + 1);
            bool coincide = false;
            if (vb::IsNumeric(celda)) {
                try {
                    coincide = vb::IsNumeric(regla.patron) && vb::CLng(celda) == vb::CLng(regla.patron);
                } catch (const vb::Error&) {
                    coincide = false;  // beyond the whole-number range
                }
            } else {
                coincide = vb::UCase(celda) == vb::UCase(regla.patron);
            }
            if (coincide)
                PintarFila(i, regla.color);
        }
    }
}

void TextSearch::PintarFila(int fila, quint32 color)
{
    EnCodigo guarda(m_enCodigo);
    Tabla1->setRow(fila);
    // The store row the list row shows (in query mode the same number).
    int almacen = fila;
    const QString numero = Tabla1->Cols() > 0 ? Tabla1->TextMatrix(fila, 0) : QString();
    if (vb::IsNumeric(numero) && vb::CLng(numero) >= 0 && vb::CLng(numero) < Tabla2->Rows())
        almacen = vb::CLng(numero);
    const bool conAlmacen = almacen < Tabla2->Rows();
    if (conAlmacen)
        Tabla2->setRow(almacen);
    for (int i = 0; i < Tabla1->Cols(); ++i) {
        Tabla1->setCol(i);
        Tabla1->setCellBackColor(color);
        quint32 tinta = 0;
        if (conAlmacen && i < Tabla2->Cols()) {
            Tabla2->setCol(i);
            Tabla2->setCellBackColor(color);
            tinta = Tabla2->CellForeColor();
        }
        Tabla1->setCellForeColor(tinta);
    }
}

void TextSearch::ResaltarSeleccion()
{
    if (!m_listaMostrada || Tabla1->Rows() == 0 || m_resaltando)
        return;
    m_resaltando = true;
    EnCodigo guarda(m_enCodigo);
    const int actual = Tabla1->Row();
    Tabla1->setRedraw(false);
    for (int i = 0; i < Tabla1->Rows(); ++i) {
        quint32 color = 0;
        const QString numero = Tabla1->TextMatrix(i, 0);
        if (vb::IsNumeric(numero) && vb::CLng(numero) >= 0 && vb::CLng(numero) < Tabla2->Rows()
            && Tabla2->Cols() > 0) {
            Tabla2->setRow(vb::CLng(numero));
            Tabla2->setCol(0);
            color = Tabla2->CellBackColor();
        }
        PintarFila(i, color);
    }
    Tabla1->setRow(actual);
    for (int c = 1; c < Tabla1->Cols(); ++c) {
        Tabla1->setCol(c);
        Tabla1->setCellBackColor(ui::ColorSistema + 13);  // the desktop's highlight
        Tabla1->setCellForeColor(ui::RGB(255, 255, 255));
    }
    Tabla1->setRedraw(true);
    m_resaltando = false;
}

void TextSearch::Seleccionar()
{
    const QStringList fila = valor(Tabla1->Row());
    emit SelectOption(fila);
    OcultarLista();
    trmFirtro->stop();
    // The area the list took is given back to the screen.
    FijarAltoTw(AltoCaja());
}

void TextSearch::OcultarLista()
{
    Tabla1->hide();
    m_listaMostrada = false;
    DevolverLista();
}

// The list lies in the window, over its other controls: under the box, or above it when
// the room under it is short and there is more above. It is moved in from the window's
// right edge, and cut to the room it has (it then scrolls).
void TextSearch::UbicarListaEnVentana()
{
    QWidget* ventana = window();
    if (Tabla1->parentWidget() != ventana) {
        Tabla1->setParent(ventana);
        m_ventanaLista = ventana;
        ventana->installEventFilter(this);
    }
    const QPoint caja = TextBuscar->mapTo(ventana, QPoint(0, 0));
    const int debajo = caja.y() + TextBuscar->height();
    const int abajo = std::max(0, ventana->height() - debajo);
    const int arriba = std::max(0, caja.y());
    int alto = m_tamanoLista.height();
    int y = debajo;
    if (alto > abajo && arriba > abajo) {
        alto = std::min(alto, arriba);
        y = caja.y() - alto;
    } else {
        alto = std::min(alto, abajo);
    }
    // A list cut in height scrolls; its scroll bar comes beside its columns.
    const bool desplaza = alto < m_tamanoLista.height();
    const int barra = desplaza ? Tabla1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Tabla1) : 0;
    const int ancho = std::min(m_tamanoLista.width() + barra, ventana->width());
    Tabla1->setScrollBars(desplaza ? flexScrollBarVertical : flexScrollBarNone);
    Tabla1->setGeometry(std::clamp(caja.x(), 0, ventana->width() - ancho), y, ancho, alto);
    Tabla1->raise();
    Tabla1->setVisible(isVisible());
}

// The hidden list back into the control.
void TextSearch::DevolverLista()
{
    if (Tabla1->parentWidget() == this)
        return;
    if (m_ventanaLista)
        m_ventanaLista->removeEventFilter(this);
    m_ventanaLista = nullptr;
    Tabla1->setParent(this);
    Tabla1->setScrollBars(flexScrollBarNone);
    Tabla1->move(0, TextBuscar->height());
}

// =================================================================================
// Events
// =================================================================================
void TextSearch::AlCambiarTexto()
{
    const QString texto = TextBuscar->text();
    TextCaption->setVisible(texto.isEmpty());
    m_texto = texto;
    QString copia = texto;
    emit Change(copia);
}

void TextSearch::TextBuscar_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) {
        if (KeyAscii > 0)
            KeyAscii = vb::UCase(QString(QChar(KeyAscii))).at(0).unicode();
        m_ajustePendiente = false;
        TextCaption->setVisible(false);
        if (TextBuscar->text().isEmpty()) {
            TextCaption->setVisible(true);
            OcultarLista();
        } else if (!trmFirtro->isActive()) {
            trmFirtro->start();
        }
    }
    emit KeyPress(KeyAscii);
}

void TextSearch::AlBajarTecla(int& KeyCode, int)
{
    if (KeyCode == ui::vbKeyReturn) {
        Buscar(TextBuscar->text());
        if (Tabla1->Rows() == 1) {
            {
                EnCodigo guarda(m_enCodigo);
                Tabla1->setRow(0);
            }
            Seleccionar();
        }
    } else if (KeyCode == ui::vbKeyDown) {
        if (m_listaMostrada && Tabla1->Rows() >= 1) {
            trmFirtro->stop();
            Tabla1->setFocus(Qt::OtherFocusReason);
            {
                EnCodigo guarda(m_enCodigo);
                Tabla1->setRow(0);
                Tabla1->setRowSel(0);
            }
            // The highlight follows the row made current here, as it follows the user's.
            ResaltarSeleccion();
        }
    }
}

void TextSearch::AlSoltarTeclaLista(int& KeyCode, int)
{
    if (KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown)
        return;  // the list moves its current row itself
    if (KeyCode == ui::vbKeyReturn) {
        if (Tabla1->Rows() > 0)
            Seleccionar();
        return;
    }
    // Letters and digits typed while the list has the focus go on into the search text.
    if (TextBuscar->isVisible() && KeyCode >= 32 && KeyCode < 0xFFFF) {
        TextBuscar->setFocus(Qt::OtherFocusReason);
        const QChar caracter(KeyCode);
        QKeyEvent tecla(QEvent::KeyPress, ui::TeclaQtDe(KeyCode), Qt::NoModifier, QString(caracter));
        QCoreApplication::sendEvent(TextBuscar, &tecla);
    }
}

void TextSearch::AlCambiarFilaLista()
{
    if (m_enCodigo == 0 && Tabla1->EnAccionDelUsuario())
        ResaltarSeleccion();
}

bool TextSearch::eventFilter(QObject* objeto, QEvent* evento)
{
    // Escape while the list shows closes the list, not the screen the box is on.
    if ((objeto == TextBuscar || objeto == Tabla1) && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape && m_listaMostrada && Tabla1->isVisible()) {
        trmFirtro->stop();
        OcultarLista();
        FijarAltoTw(AltoCaja());
        if (objeto == Tabla1)
            TextBuscar->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (objeto == TextBuscar) {
        if (evento->type() == QEvent::FocusIn) {
            const int inicio = TextBuscar->cursorPosition();
            TextBuscar->setSelection(inicio, TextBuscar->text().length() - inicio);
        } else if (evento->type() == QEvent::FocusOut) {
            if (Tabla1->Rows() == 0)
                FijarAltoTw(AltoCaja());
        } else if (evento->type() == QEvent::Resize &&
                   static_cast<QResizeEvent*>(evento)->oldSize().height() != TextBuscar->height() &&
                   (!m_listaMostrada || Tabla1->Rows() == 0)) {
            AcomodarControles();  // a box grown to a finger's height: the control and its placeholder with it
        }
    } else if (objeto == Tabla1 && evento->type() == QEvent::FocusIn) {
        ResaltarSeleccion();
    } else if (objeto == m_ventanaLista && evento->type() == QEvent::Resize && Tabla1->isVisible()) {
        UbicarListaEnVentana();
    }
    return QWidget::eventFilter(objeto, evento);
}

void TextSearch::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_ventanaLista && Tabla1->isVisible())
        UbicarListaEnVentana();
    // Once a key was typed the layout no longer follows the control's size, but the box
    // never reaches beyond a control a screen narrowed.
    const bool sobresale = TextBuscar->width() > std::abs(width() - Imagen->width());
    if ((m_ajustePendiente || sobresale) && (!m_listaMostrada || Tabla1->Rows() == 0))
        AcomodarControles();
    // The image area stays at the right end, also of a control sized to its list.
    Imagen->move(width() - Imagen->width(), 0);
}

void TextSearch::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (m_ventanaLista && Tabla1->isVisible())
        UbicarListaEnVentana();
}

void TextSearch::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // A box hidden (its page, its panel) takes its list along.
    if (m_ventanaLista)
        OcultarLista();
}

void TextSearch::AcomodarControles()
{
    const int anchoImagen = Imagen->width();
    const int altoCaja = TextBuscar->height() > 0 ? TextBuscar->height() : TextBuscar->sizeHint().height();
    TextBuscar->setGeometry(0, 0, std::abs(width() - anchoImagen), altoCaja);
    Imagen->move(width() - anchoImagen, 0);
    TextCaption->setGeometry(ui::Px(60), ui::Px(30), TextBuscar->width() - ui::Px(70),
                             std::max(0, altoCaja - ui::Px(60)));
    TextCaption->raise();
    for (FlexGrid* t : {Tabla1, Tabla2})
        if (t->parentWidget() == this)  // not the list while it lies in the window
            t->setGeometry(0, altoCaja, TextBuscar->width(), std::max(t->height(), 1));
    if (height() != altoCaja)
        resize(width(), altoCaja);
}
