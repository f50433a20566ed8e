#include "TextValidador.h"

#include "TecladoEnPantalla.h"

#include "platform/ui/CajaTexto.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

TextValidador::TextValidador(QWidget* parent) : QWidget(parent)
{
    TextPrincipal = new ui::CajaTexto(this);
    TextPrincipal->setObjectName(QStringLiteral("TextPrincipal"));
    TextCaption = new QLineEdit(QStringLiteral("Mensaje"), this);
    TextCaption->setObjectName(QStringLiteral("TextCaption"));
    TextCaption->setReadOnly(true);
    TextCaption->setFrame(false);
    TextCaption->setFocusPolicy(Qt::NoFocus);
    // A touch on the placeholder lands in the box under it.
    TextCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    TextCaption->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #8a8f96; }"));

    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(12);
    letra.setBold(false);
    setFont(letra);
    TextPrincipal->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #ffffff; border: 1px solid #8a97a5; border-radius: 4px; padding: 0 6px; }"
        "QLineEdit:focus { border: 2px solid #1f6fc5; }"
        "QLineEdit:disabled { background: #eef0f2; color: #8a8f96; }"));
    setFocusProxy(TextPrincipal);
    setFocusPolicy(Qt::StrongFocus);

    TextPrincipal->KeyPress = [this](int& KeyAscii) { AlPulsar(KeyAscii); };
    connect(TextPrincipal, &QLineEdit::textChanged, this, [this] { AlCambiar(); });
    TextPrincipal->installEventFilter(this);
    // A touch opens the on-screen keys: the keypad on a number box, the keyboard otherwise.
    TecladoEnPantalla::Adjuntar(TextPrincipal, nullptr, [this] {
        if (!TecladoNumerico())
            return TecladoEnPantalla::Teclas::Texto;
        return TecladoEntero() ? TecladoEnPantalla::Teclas::Entero : TecladoEnPantalla::Teclas::Numero;
    });

    resize(sizeHint());
    AcomodarControles();
    // A box on a screen always starts from its (here empty) design settings.
    ReadProperties(ui::PropertyBag());
}

QSize TextValidador::sizeHint() const
{
    return ui::SizeTw(4935, 495);
}

void TextValidador::resizeEvent(QResizeEvent* evento)
{
    AcomodarControles();
    QWidget::resizeEvent(evento);
}

void TextValidador::AcomodarControles()
{
    TextPrincipal->setGeometry(0, 0, width(), height());
    const int izquierda = ui::Px(60) + 4;  // past the box's own inner padding
    const int arriba = ui::Px(30);
    TextCaption->setGeometry(izquierda, arriba, width() - 2 * izquierda, height() - 2 * arriba);
    TextCaption->raise();
}

void TextValidador::setCaption(const QString& caption)
{
    m_caption = caption;
    TextPrincipal->setAccessibleName(caption);  // also the prompt of the on-screen keypad
    TextCaption->setText(caption);
}

bool TextValidador::TecladoNumerico() const
{
    return m_tecladoNumerico || m_tipo == 1 || m_tipo == 3 || m_tipo == 4;
}

QString TextValidador::Text() const
{
    return vb::Trim(m_texto);
}

void TextValidador::setText(const QString& texto)
{
    m_texto = texto;
    PonerTexto(texto);
}

void TextValidador::PonerTexto(const QString& texto)
{
    // The box's own setText leaves the caret at the end, where the focus would select
    // nothing and a key typed would add to the number the program put there. What the
    // user is typing in the box (keys since it got the focus) stays as typed.
    const bool enfocada = TextPrincipal->hasFocus();
    m_reescrito = false;
    m_seleccionPendiente = false;
    TextPrincipal->setText(texto);
    if (enfocada && m_tecleado)
        return;
    if (m_reescrito) {
        // A kind-1 or kind-4 box grouped the number and left the caret at the end, as its
        // rewrite does; it is still the program's number, and gives way to the first key.
        if (enfocada)
            TextPrincipal->selectAll();
        else
            m_seleccionPendiente = true;
        return;
    }
    TextPrincipal->setCursorPosition(0);
    // Already focused (a cell's editor placed and focused before it takes the cell's text):
    // no focus comes to select it.
    if (enfocada)
        TextPrincipal->selectAll();
}

bool TextValidador::Enabled() const
{
    return TextPrincipal->isEnabled();
}

void TextValidador::setEnabled(bool valor)
{
    TextPrincipal->setEnabled(valor);
}

void TextValidador::ReadProperties(const ui::PropertyBag& bolsa)
{
    m_texto = bolsa.ReadProperty(QStringLiteral("Text"), m_texto).toString();
    m_caption = bolsa.ReadProperty(QStringLiteral("Caption"), m_caption).toString();
    m_tipo = bolsa.ReadProperty(QStringLiteral("Tipo"), m_tipo).toInt();
    if (m_tipo == 5)
        ui::EstablecerCaracterClave(TextPrincipal, QLatin1Char('X'));
    TextCaption->setText(m_caption);
    const QString texto = m_texto;
    PonerTexto(texto);
    if (texto.isEmpty())  // setting an empty box to "" is no change: the placeholder shows
        TextCaption->setVisible(true);
}

void TextValidador::WriteProperties(ui::PropertyBag& bolsa) const
{
    bolsa.WriteProperty(QStringLiteral("Text"), m_texto);
    bolsa.WriteProperty(QStringLiteral("Caption"), m_caption);
    bolsa.WriteProperty(QStringLiteral("Tipo"), m_tipo);
}

// ---- tests on the text ----

bool TextValidador::EsParNumerico(const QString& texto)
{
    const QStringList partes = vb::Split(texto + QLatin1Char(' '), QStringLiteral("-"));
    return partes.size() == 2 && vb::IsNumeric(partes[0]) && vb::IsNumeric(partes[1]);
}

bool TextValidador::EsDocumentoValido(const QString& texto)
{
    const QString conBlanco = texto + QLatin1Char(' ');
    const int guiones = int(conBlanco.count(QLatin1Char('-')));
    if (guiones == 0)
        return vb::IsNumeric(conBlanco);
    if (guiones == 1)
        return EsParNumerico(texto);
    return false;
}

// ---- events of the box ----

void TextValidador::AlCambiar()
{
    const QString texto = TextPrincipal->text();
    if (!texto.isEmpty()) {
        TextCaption->setVisible(false);
        if (vb::IsNumeric(texto) && (m_tipo == 1 || m_tipo == 4)) {
            const double valor = vb::CDbl(texto);
            const QString nuevo = m_tipo == 1 ? vb::FormatNumber(valor, 0) : vb::FormatCurrency(valor);
            if (nuevo != texto) {
                // A change of its own: it runs this handler again for the new text.
                TextPrincipal->setText(nuevo);
                TextPrincipal->setCursorPosition(int(nuevo.size()));
                m_reescrito = true;
            }
        }
    } else {
        TextCaption->setVisible(true);
    }
    m_texto = TextPrincipal->text();
    emit Change();
}

void TextValidador::AlPulsar(int& KeyAscii)
{
    m_tecleado = true;
    m_seleccionPendiente = false;
    switch (m_tipo) {
    case 1:
    case 3:
    case 4: FiltrarNumero(KeyAscii); break;
    case 2: FiltrarDocumento(KeyAscii); break;
    default: break;
    }
    qint16 tecla = qint16(KeyAscii);
    emit KeyPress(tecla);
    KeyAscii = tecla;
}

void TextValidador::FiltrarNumero(int& KeyAscii)
{
    // While the text is a pair of numbers (set by the program), every key passes.
    if (EsParNumerico(TextPrincipal->text()))
        return;
    if (KeyAscii == '.')
        KeyAscii = ',';
    const bool digito = KeyAscii >= '0' && KeyAscii <= '9';
    if (!digito && KeyAscii != 8 && KeyAscii != ',' && KeyAscii != 13)
        KeyAscii = 0;
}

void TextValidador::FiltrarDocumento(int& KeyAscii)
{
    if (KeyAscii == 13 || KeyAscii == 8)
        return;
    const bool digito = KeyAscii >= '0' && KeyAscii <= '9';
    if (!digito && KeyAscii != '-') {
        KeyAscii = 0;
        return;
    }
    // The text as it would read with the key at its end.
    const QString candidato = TextPrincipal->text() + QChar(KeyAscii);
    if (vb::IsNumeric(candidato))
        return;
    const QStringList partes = vb::Split(candidato, QStringLiteral("-"));
    if (partes.size() == 2 && vb::IsNumeric(partes[0]) && vb::IsNumeric(partes[1]))
        return;
    KeyAscii = 0;
}

bool TextValidador::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TextPrincipal) {
        if (evento->type() == QEvent::FocusIn) {
            m_tecleado = false;
            // The whole text is selected when the caret is at the start, or when it is the
            // program's number that the box rewrote (caret at the end); a touch that put the
            // caret elsewhere meanwhile keeps it there.
            const int desde = TextPrincipal->cursorPosition();
            const int largo = int(TextPrincipal->text().size());
            const int inicio = m_seleccionPendiente ? 0 : desde;
            m_seleccionPendiente = false;
            QTimer::singleShot(0, TextPrincipal, [caja = TextPrincipal, desde, inicio, largo] {
                if (caja->hasFocus() && !caja->hasSelectedText() && caja->cursorPosition() == desde && largo > inicio)
                    caja->setSelection(inicio, largo - inicio);
            });
        } else if (evento->type() == QEvent::FocusOut) {
            const auto razon = static_cast<QFocusEvent*>(evento)->reason();
            // Switching to another window or opening a menu is not leaving the box.
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                AlSalir();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TextValidador::AlSalir()
{
    if (m_tipo != 2 || m_avisando)
        return;
    if (TextPrincipal->text().isEmpty() || EsDocumentoValido(TextPrincipal->text()))
        return;
    // The warning opens once the focus has settled where the user went; then the focus
    // comes back to the box, which keeps its text.
    m_avisando = true;
    QPointer<TextValidador> yo(this);
    QTimer::singleShot(0, this, [yo] {
        if (!yo)
            return;
        ui::MsgBox(QStringLiteral("El número no es un valor valido"), ui::vbOKOnly | ui::vbExclamation);
        if (!yo)
            return;
        yo->m_avisando = false;
        yo->TextPrincipal->setFocus(Qt::OtherFocusReason);
    });
}
