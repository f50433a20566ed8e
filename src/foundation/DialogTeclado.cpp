#include "DialogTeclado.h"

#include "platform/ui/FormularioUnico.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>

namespace {

// A key of the keyboard: a label that answers a touch and never takes the focus.
class Tecla : public QLabel {
public:
    Tecla(const QString& texto, QWidget* padre, std::function<void()> alPulsar)
        : QLabel(texto, padre), m_alPulsar(std::move(alPulsar))
    {
        setAlignment(Qt::AlignCenter);
        setFocusPolicy(Qt::NoFocus);
        setMinimumSize(66, 58);
        setCursor(Qt::PointingHandCursor);
        setProperty("pulsada", false);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            Marcar(true);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        Marcar(false);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_alPulsar)
            m_alPulsar();
    }

private:
    void Marcar(bool pulsada)
    {
        setProperty("pulsada", pulsada);
        style()->unpolish(this);
        style()->polish(this);
    }
    std::function<void()> m_alPulsar;
};

}  // namespace

DialogTeclado* DialogTeclado::instance()
{
    return ui::InstanciaGlobal<DialogTeclado>();
}

DialogTeclado::DialogTeclado()
{
    setObjectName(QStringLiteral("DialogTeclado"));
    setWindowTitle(QStringLiteral("Teclado"));
    setModal(true);
    setStyleSheet(QStringLiteral(
        "DialogTeclado { background: #e9edf1; }"
        "QLabel[tecla=\"true\"] { background: #ffffff; border: 1px solid #8a97a5; border-radius: 6px;"
        "  color: #1b2430; }"
        "QLabel[tecla=\"true\"][pulsada=\"true\"] { background: #b9d3f0; }"
        "QLabel[accion=\"true\"] { background: #d6dde5; }"
        "QLabel[accion=\"true\"][pulsada=\"true\"] { background: #b9d3f0; }"
        "QLabel[encendida=\"true\"] { background: #8fb8e8; }"
        "QLineEdit { background: #ffffff; border: 2px solid #8a97a5; border-radius: 6px; padding: 4px 8px; }"));

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(14, 14, 14, 14);
    principal->setSpacing(12);

    TxtTeclado = new QLineEdit(this);
    TxtTeclado->setObjectName(QStringLiteral("TxtTeclado"));
    TxtTeclado->setFont(QFont(QStringLiteral("Arial"), 18));
    TxtTeclado->setMinimumHeight(52);
    principal->addWidget(TxtTeclado);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* rejilla = new QGridLayout(Picture1);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setSpacing(6);
    principal->addWidget(Picture1);

    QFont letraTecla(QStringLiteral("Arial"), 16, QFont::Bold);
    QFont letraAccion(QStringLiteral("Arial"), 11, QFont::Bold);
    auto poner = [&](int indice, const QString& texto, int fila, int columna, int ancho = 1) {
        auto* t = new Tecla(texto, Picture1, [this, indice] { Label1_Click(indice); });
        t->setObjectName(QStringLiteral("Label1_%1").arg(indice));
        t->setProperty("tecla", true);
        const bool accion = texto.size() > 1;
        t->setProperty("accion", accion);
        t->setFont(accion ? letraAccion : letraTecla);
        rejilla->addWidget(t, fila, columna, 1, ancho);
        Label1.insert(indice, t);
    };
    // Letters: "B" to "Z" are keys 1 to 25, "A" is 42, "Ñ" 28.
    auto letra = [&](QChar c, int fila, int columna) {
        const int indice = c == QLatin1Char('A') ? 42 : c.unicode() - 'A';
        poner(indice, QString(c), fila, columna);
    };
    // Digits "1" to "9" are keys 31 to 39, "0" is 40.
    for (int d = 1; d <= 9; ++d)
        poner(30 + d, QString::number(d), 0, d - 1);
    poner(40, QStringLiteral("0"), 0, 9);
    poner(43, QStringLiteral("Retro"), 0, 10, 2);
    const QString fila1 = QStringLiteral("QWERTYUIOP");
    for (int i = 0; i < fila1.size(); ++i)
        letra(fila1[i], 1, i);
    poner(44, QStringLiteral("Borrar"), 1, 10, 2);
    const QString fila2 = QStringLiteral("ASDFGHJKL");
    for (int i = 0; i < fila2.size(); ++i)
        letra(fila2[i], 2, i);
    poner(28, QStringLiteral("Ñ"), 2, 9);
    poner(27, QStringLiteral("ENTER"), 2, 10, 2);
    const QString fila3 = QStringLiteral("ZXCVBNM");
    for (int i = 0; i < fila3.size(); ++i)
        letra(fila3[i], 3, i);
    poner(30, QStringLiteral(","), 3, 7);
    // Keys 29 and 41 both type ".": one key on screen; 41 stays in the array for its
    // callers but is not shown.
    poner(29, QStringLiteral("."), 3, 8);
    poner(41, QStringLiteral("."), 3, 9);
    rejilla->removeWidget(Label1.value(41));
    Label1.value(41)->hide();
    poner(kGuion, QStringLiteral("-"), 3, 9);
    poner(kSubrayado, QStringLiteral("_"), 3, 10);
    poner(kBarra, QStringLiteral("/"), 3, 11);
    poner(kMayus, QStringLiteral("Mayús"), 4, 0, 2);
    poner(kArroba, QStringLiteral("@"), 4, 2);
    poner(26, QStringLiteral("ESPACIO"), 4, 3, 6);
    poner(kNumeral, QStringLiteral("#"), 4, 9);
    poner(kDosPuntos, QStringLiteral(":"), 4, 10);
}

DialogTeclado::~DialogTeclado() = default;

void DialogTeclado::Teclear(int teclaQt, const QString& texto)
{
    // The keys type into the control that has the focus: the text box, since labels
    // take none.
    QWidget* destino = QApplication::focusWidget();
    if (!destino || destino->window() != this)
        destino = TxtTeclado;
    QKeyEvent pulsa(QEvent::KeyPress, teclaQt, Qt::NoModifier, texto);
    QApplication::sendEvent(destino, &pulsa);
    QKeyEvent suelta(QEvent::KeyRelease, teclaQt, Qt::NoModifier, texto);
    QApplication::sendEvent(destino, &suelta);
}

void DialogTeclado::Label1_Click(int Index)
{
    switch (Index) {
    case 26:  // ESPACIO
        Teclear(Qt::Key_Space, QStringLiteral(" "));
        break;
    case 27:  // ENTER
        Teclear(Qt::Key_Return, QStringLiteral("\r"));
        hide();
        break;
    case 43: {  // Retro: drops the last letter (and the blanks after it)
        const QString limpio = vb::Trim(TxtTeclado->text());
        if (!limpio.isEmpty())
            TxtTeclado->setText(vb::Left(TxtTeclado->text(), vb::Len(limpio) - 1));
        break;
    }
    case kMayus:
        PonerMinusculas(!m_minusculas);
        break;
    case 44:  // Borrar: nothing typed; the keyboard goes away with an empty text
        TxtTeclado->clear();
        Teclear(Qt::Key_Return, QStringLiteral("\r"));
        emit Borrado();
        Picture1->hide();
        hide();
        break;
    default: {
        QLabel* tecla = Label1.value(Index);
        if (!tecla)
            return;
        const QString texto = tecla->text();
        const QChar c = texto.at(0);
        const int teclaQt = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : c.unicode();
        Teclear(teclaQt, texto);
        break;
    }
    }
}

void DialogTeclado::PonerMinusculas(bool minusculas)
{
    m_minusculas = minusculas;
    for (auto i = Label1.cbegin(); i != Label1.cend(); ++i) {
        const bool esLetra = (i.key() >= 1 && i.key() <= 25) || i.key() == 28 || i.key() == 42;
        if (esLetra)
            i.value()->setText(minusculas ? i.value()->text().toLower() : i.value()->text().toUpper());
    }
    // The key is lit while the letters are capitals, as a caps lock lamp.
    QLabel* mayus = Label1.value(kMayus);
    mayus->setProperty("encendida", !minusculas);
    mayus->style()->unpolish(mayus);
    mayus->style()->polish(mayus);
}

int DialogTeclado::AbrirCon(const QString& texto)
{
    m_textoInicial = texto;
    const int resultado = exec();
    m_textoInicial.clear();
    return resultado;
}

void DialogTeclado::setVisible(bool visible)
{
    // The keys come back before the window is shown, however it is shown ("Borrar" hid them
    // with it): the window is placed on the screen at the size it shows with, not at that of
    // an empty frame.
    if (visible)
        Picture1->show();
    QDialog::setVisible(visible);
}

void DialogTeclado::showEvent(QShowEvent* evento)
{
    PonerMinusculas(false);
    TxtTeclado->setText(m_textoInicial);
    TxtTeclado->setFocus();
    QDialog::showEvent(evento);
    // A dialog shown gives its box the focus as if by Tab, which selects the whole text: a
    // text opened to be edited would go with the first key.
    QTimer::singleShot(0, TxtTeclado, [caja = TxtTeclado] { caja->deselect(); });
    // The keyboard is one window shown again and again: without a window manager a window
    // shown again keeps its old place in the stack, under the dialog that asked for it.
    raise();
    activateWindow();
}

void DialogTeclado::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::ActivationChange && isVisible() && isActiveWindow())
        TxtTeclado->setText(m_textoInicial);
    QDialog::changeEvent(evento);
}
