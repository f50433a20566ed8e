#include "controls/TecladoEnPantalla.h"

#include "controls/ClaveTactil.h"
#include "controls/TextSearch.h"
#include "controls/TextValidador.h"
#include "controls/xcKeypad.h"
#include "foundation/DialogTeclado.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace TecladoEnPantalla {

QString Escribir(bool oculto, const QString& inicial)
{
    DialogTeclado* teclado = DialogTeclado::instance();
    teclado->TxtTeclado->setEchoMode(oculto ? QLineEdit::Password : QLineEdit::Normal);
    // "ENTER" and "Borrar" hide the keyboard; Escape and the window's close reject it.
    bool cancelado = false;
    const QMetaObject::Connection c = QObject::connect(teclado, &QDialog::rejected, teclado, [&] { cancelado = true; });
    teclado->AbrirCon(inicial);
    QObject::disconnect(c);
    const QString texto = cancelado ? QString() : teclado->TxtTeclado->text();
    teclado->TxtTeclado->clear();
    teclado->TxtTeclado->setEchoMode(QLineEdit::Normal);
    return texto;
}

QString EscribirNumero(const QString& pregunta)
{
    ClaveTactil teclado(pregunta, nullptr, false);
    return teclado.exec() == QDialog::Accepted ? teclado.txtClave->text() : QString();
}

namespace {

constexpr char kConTeclas[] = "tecladoEnPantalla";
constexpr char kEnterAlAceptar[] = "enterAlAceptar";

class Toque : public QObject {
public:
    Toque(QWidget* caja, QObject* padre, std::function<Teclas()> clase, std::function<void(const QString&)> escribir)
        : QObject(padre), m_caja(caja), m_clase(std::move(clase)), m_escribir(std::move(escribir))
    {
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
            !m_pendiente && Escribible()) {
            // After the release has been delivered: the keys wait in an event loop. A second
            // touch before they are closed opens no second keys.
            m_pendiente = true;
            QTimer::singleShot(0, this, [this] {
                QPointer<Toque> yo(this);  // the box's window may close while the keys wait
                Abrir();
                if (yo)
                    m_pendiente = false;
            });
        }
        return false;
    }

private:
    bool Escribible() const
    {
        if (!m_caja || !m_caja->isEnabled() || m_caja->window()->property(kTeclasPropias).toBool())
            return false;
        if (auto* l = qobject_cast<QLineEdit*>(m_caja.data()))
            return !l->isReadOnly();
        if (auto* t = qobject_cast<QPlainTextEdit*>(m_caja.data()))
            return !t->isReadOnly();
        return false;
    }

    void Abrir()
    {
        if (!Escribible())
            return;
        auto* linea = qobject_cast<QLineEdit*>(m_caja.data());
        QString texto;
        QPointer<Toque> yo(this);
        if (m_clase() == Teclas::Numero)
            texto = EscribirNumero(m_caja->accessibleName().isEmpty() && linea ? linea->placeholderText()
                                                                             : m_caja->accessibleName());
        else if (auto* area = qobject_cast<QPlainTextEdit*>(m_caja.data()))
            texto = Escribir(false, area->toPlainText());  // an area's text is edited, not typed anew
        else
            texto = Escribir(linea && linea->echoMode() != QLineEdit::Normal);
        if (!yo || !m_caja || texto.isEmpty())
            return;
        if (m_escribir)
            m_escribir(texto);
        else if ((linea = qobject_cast<QLineEdit*>(m_caja.data())))
            linea->setText(texto);
        else if (auto* area = qobject_cast<QPlainTextEdit*>(m_caja.data()))
            area->setPlainText(texto);
        if (!yo || !m_caja)
            return;
        m_caja->setFocus(Qt::OtherFocusReason);
        if (m_caja->property(kEnterAlAceptar).toBool()) {
            QKeyEvent baja(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(m_caja, &baja);
            if (!yo || !m_caja)
                return;
            QKeyEvent sube(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(m_caja, &sube);
        }
    }

    QPointer<QWidget> m_caja;
    std::function<Teclas()> m_clase;
    std::function<void(const QString&)> m_escribir;
    bool m_pendiente = false;
};

void Instalar(QWidget* caja, QWidget* toque, std::function<Teclas()> clase,
              std::function<void(const QString&)> escribir = {})
{
    if (!caja)
        return;
    QWidget* w = toque ? toque : caja;
    if (w->property(kConTeclas).toBool())
        return;
    w->setProperty(kConTeclas, true);
    w->installEventFilter(new Toque(caja, w, std::move(clase), std::move(escribir)));
}

// Whether a box of `ventana` lies inside a control that carries or needs no keys of its own.
bool SinTeclasPropias(const QWidget* caja, const QWidget* ventana)
{
    for (const QWidget* p = caja->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QDateTimeEdit*>(p) ||
            qobject_cast<const TextValidador*>(p) || qobject_cast<const TextSearch*>(p))
            return true;
    return false;
}

}  // namespace

void Adjuntar(QLineEdit* caja, QWidget* toque)
{
    Instalar(caja, toque, [] { return Teclas::Texto; });
}

void AdjuntarNumerico(QLineEdit* caja, QWidget* toque)
{
    Instalar(caja, toque, [] { return Teclas::Numero; });
}

void Adjuntar(QLineEdit* caja, QWidget* toque, std::function<Teclas()> clase,
              std::function<void(const QString&)> escribir)
{
    Instalar(caja, toque, std::move(clase), std::move(escribir));
}

void AdjuntarCajas(QWidget* ventana)
{
    for (QLineEdit* caja : ventana->findChildren<QLineEdit*>()) {
        if (caja->window() != ventana || SinTeclasPropias(caja, ventana))
            continue;
        if (qobject_cast<QAbstractSpinBox*>(caja->parentWidget()))
            AdjuntarNumerico(caja);
        else
            Adjuntar(caja);
    }
    for (QPlainTextEdit* area : ventana->findChildren<QPlainTextEdit*>())
        if (area->window() == ventana)
            Instalar(area, area->viewport(), [] { return Teclas::Texto; });
}

void EnterAlAceptar(QLineEdit* caja)
{
    caja->setProperty(kEnterAlAceptar, true);
}

namespace {

class AlMostrar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Show || !objeto->isWidgetType())
            return false;
        auto* ventana = static_cast<QWidget*>(objeto);
        if (!ventana->isWindow() || qobject_cast<DialogTeclado*>(ventana) ||
            ventana->property(kTeclasPropias).toBool())
            return false;
        // A window with a numeric keypad of its own types with it.
        for (const xcKeypad* k : ventana->findChildren<xcKeypad*>())
            if (k->window() == ventana)
                return false;
        AdjuntarCajas(ventana);
        return false;
    }
};

}  // namespace

void InstalarEnPrograma()
{
    static QPointer<AlMostrar> filtro;
    if (!qApp)
        return;
    if (!filtro)
        filtro = new AlMostrar(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace TecladoEnPantalla
