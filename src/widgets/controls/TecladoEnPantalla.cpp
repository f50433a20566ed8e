#include "TecladoEnPantalla.h"

#include "CalendarioTactil.h"
#include "ClaveTactil.h"
#include "TextSearch.h"
#include "TextValidador.h"
#include "xcKeypad.h"
#include "foundation/DialogTeclado.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Teclas.h"

#include <QAbstractItemView>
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
#include <QRegularExpression>
#include <QTimer>
#include <optional>

namespace TecladoEnPantalla {

namespace {

// The keyboard's text when it was left by its "ENTER" (empty when nothing was typed);
// nothing when it was left otherwise.
std::optional<QString> Aceptado(bool oculto, const QString& inicial)
{
    DialogTeclado* teclado = DialogTeclado::instance();
    teclado->TxtTeclado->setEchoMode(oculto ? QLineEdit::Password : QLineEdit::Normal);
    // "ENTER" hides the keyboard with its text; "Borrar", Escape and the window's close
    // leave nothing accepted.
    bool cancelado = false;
    const QMetaObject::Connection c = QObject::connect(teclado, &QDialog::rejected, teclado, [&] { cancelado = true; });
    const QMetaObject::Connection b =
        QObject::connect(teclado, &DialogTeclado::Borrado, teclado, [&] { cancelado = true; });
    teclado->AbrirCon(inicial);
    QObject::disconnect(c);
    QObject::disconnect(b);
    std::optional<QString> texto;
    if (!cancelado)
        texto = teclado->TxtTeclado->text();
    teclado->TxtTeclado->clear();
    teclado->TxtTeclado->setEchoMode(QLineEdit::Normal);
    return texto;
}

std::optional<QString> NumeroAceptado(const QString& pregunta, bool decimales = true)
{
    ClaveTactil teclado(pregunta, nullptr, false);
    if (!decimales)
        teclado.SinDecimales();
    if (teclado.exec() != QDialog::Accepted)
        return std::nullopt;
    return teclado.txtClave->text();
}

}  // namespace

void EscribirEnCaja(QLineEdit* caja, const QString& texto)
{
    QPointer<QLineEdit> c(caja);
    // Typed over the box's text selected whole, as a keyboard user replaces it: the first
    // key the box takes replaces that text, with no change through an empty box on the way.
    // The box reacts to every key as to a typed one (a whole amount grouped again after each
    // digit, a handler that reads the text typed so far); a box that takes none of the keys
    // keeps its text.
    caja->selectAll();
    for (const QChar ch : texto) {
        QKeyEvent tecla(QEvent::KeyPress, ui::TeclaQtDe(ch.unicode()), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(caja, &tecla);
        if (!c)
            return;  // a filter's message closed the box's window
    }
}

QString Escribir(bool oculto, const QString& inicial)
{
    return Aceptado(oculto, inicial).value_or(QString());
}

QString EscribirNumero(const QString& pregunta)
{
    return NumeroAceptado(pregunta).value_or(QString());
}

namespace {

constexpr char kConTeclas[] = "tecladoEnPantalla";

// A Return pressed and released on the box, where a keyboard's would land: a box inside a
// number field or a drop-down list types for it, so the field gets the key.
void EnviarReturn(QWidget* caja)
{
    QPointer<QWidget> destino = DestinoDeTeclas(caja);
    QKeyEvent baja(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(destino, &baja);
    if (!destino)
        return;
    QKeyEvent sube(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(destino, &sube);
}

class Toque : public QObject {
public:
    Toque(QWidget* caja, QObject* padre, std::function<Teclas()> clase, std::function<void(const QString&)> escribir)
        : QObject(padre), m_caja(caja), m_clase(std::move(clase)), m_escribir(std::move(escribir))
    {
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            Tocar();
        return false;
    }

    // After the touch has been delivered: the keys wait in an event loop. A second touch
    // before they are closed opens no second keys.
    void Tocar()
    {
        if (m_pendiente || !Escribible())
            return;
        m_pendiente = true;
        QTimer::singleShot(0, this, [this] {
            QPointer<Toque> yo(this);  // the box's window may close while the keys wait
            Abrir();
            if (yo)
                m_pendiente = false;
        });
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
        auto* area = qobject_cast<QPlainTextEdit*>(m_caja.data());
        std::optional<QString> texto;
        QPointer<Toque> yo(this);
        const Teclas clase = m_clase();
        if (clase == Teclas::Numero || clase == Teclas::Entero)
            texto = NumeroAceptado(m_caja->accessibleName().isEmpty() && linea ? linea->placeholderText()
                                                                              : m_caja->accessibleName(),
                                   clase == Teclas::Numero);
        else if (area)
            texto = Aceptado(false, area->toPlainText());  // an area's text is edited, not typed anew
        else
            texto = Aceptado(linea && linea->echoMode() != QLineEdit::Normal, {});
        if (!yo || !m_caja || !texto)
            return;
        // What was typed replaces the box's text; nothing typed leaves it as it is. A box of
        // a number field or a list takes it whole: the field reads it.
        if (!texto->isEmpty()) {
            if (m_escribir)
                m_escribir(*texto);
            else if ((linea = qobject_cast<QLineEdit*>(m_caja.data())) && DestinoDeTeclas(linea) == linea)
                EscribirEnCaja(linea, *texto);
            else if (linea)
                linea->setText(*texto);
            else if ((area = qobject_cast<QPlainTextEdit*>(m_caja.data())))
                area->setPlainText(*texto);
        }
        if (!yo || !m_caja)
            return;
        m_caja->setFocus(Qt::OtherFocusReason);
        // The keys' Enter is the box's Return: whatever a Return typed on a keyboard does
        // there (a number looked up, a cell confirmed, the window's default button) follows.
        // An area takes a Return as a new line, which its keys' Enter is not.
        if (!area)
            EnviarReturn(m_caja);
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
    caja->setProperty(kConTeclas, true);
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

void AdjuntarNumerico(QLineEdit* caja, QWidget* toque, bool decimales)
{
    Instalar(caja, toque, [decimales] { return decimales ? Teclas::Numero : Teclas::Entero; });
}

void Adjuntar(QLineEdit* caja, QWidget* toque, std::function<Teclas()> clase,
              std::function<void(const QString&)> escribir)
{
    Instalar(caja, toque, std::move(clase), std::move(escribir));
}

namespace {

// A time written on the keyboard: "13:30", "9:05", "9:5", or the digits alone ("1330",
// "930"). An invalid time when it reads as none.
QTime LeerHora(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* forma : {"H:mm", "H:m"}) {
        const QTime h = QTime::fromString(t, QLatin1String(forma));
        if (h.isValid())
            return h;
    }
    static const QRegularExpression soloCifras(QStringLiteral("^\\d{3,4}$"));
    if (soloCifras.match(t).hasMatch())
        return QTime(t.left(t.size() - 2).toInt(), t.right(2).toInt());
    return QTime();
}

// A touch on a date or time field: the finger-sized calendar picks a date, the keyboard
// writes a time. The field's own small arrows and pop-up take no touch (a keyboard's keys
// go on working).
class ToqueFecha : public QObject {
public:
    ToqueFecha(QDateTimeEdit* campo) : QObject(campo), m_campo(campo) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        const bool izquierdo = (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
                                e->type() == QEvent::MouseButtonDblClick) &&
                               static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
        if (!izquierdo || !m_campo->isEnabled() || m_campo->isReadOnly() ||
            m_campo->window()->property(kTeclasPropias).toBool())
            return false;
        if (e->type() == QEvent::MouseButtonRelease && !m_pendiente) {
            m_pendiente = true;
            QTimer::singleShot(0, this, [this] {
                QPointer<ToqueFecha> yo(this);
                Abrir();
                if (yo)
                    m_pendiente = false;
            });
        }
        return true;
    }

private:
    void Abrir()
    {
        QPointer<QDateTimeEdit> campo(m_campo);
        if (m_campo->displayedSections() & QDateTimeEdit::DateSections_Mask) {
            const QDate dia =
                CalendarioTactil::Elegir(m_campo->date(), m_campo->window(), m_campo->minimumDate(), m_campo->maximumDate());
            if (campo && dia.isValid())
                campo->setDate(dia);
            return;
        }
        const std::optional<QString> texto = Aceptado(false, {});
        if (!campo || !texto)
            return;
        if (!texto->isEmpty()) {
            const QTime hora = LeerHora(*texto);
            if (!hora.isValid()) {
                ui::MsgBox(QStringLiteral("La hora \"%1\" no es valida: escribala como 13:30").arg(*texto),
                           ui::vbExclamation);
                return;
            }
            campo->setTime(hora);
        }
        if (!campo)
            return;
        // As a typed box: the keys' Enter is the field's Return.
        campo->setFocus(Qt::OtherFocusReason);
        EnviarReturn(campo);
    }

    QDateTimeEdit* m_campo;
    bool m_pendiente = false;
};

// A touch on the text of a drop-down list one may type into opens its list: on a station
// without keyboard its items are picked, not typed.
class ToqueLista : public QObject {
public:
    ToqueLista(QComboBox* lista) : QObject(lista), m_lista(lista) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
            m_lista->isEnabled() && m_lista->count() > 0 && !m_lista->window()->property(kTeclasPropias).toBool())
            QTimer::singleShot(0, m_lista, [l = m_lista] {
                if (l->isVisible())
                    l->showPopup();
            });
        return false;
    }

private:
    QComboBox* m_lista;
};

bool Marcar(QWidget* w)
{
    if (w->property(kConTeclas).toBool())
        return false;
    w->setProperty(kConTeclas, true);
    return true;
}

}  // namespace

void AdjuntarFecha(QDateTimeEdit* campo)
{
    if (!Marcar(campo))
        return;
    auto* toque = new ToqueFecha(campo);
    campo->installEventFilter(toque);
    if (auto* caja = campo->findChild<QLineEdit*>())
        caja->installEventFilter(toque);
}

void AdjuntarCajas(QWidget* ventana)
{
    for (QDateTimeEdit* campo : ventana->findChildren<QDateTimeEdit*>())
        if (campo->window() == ventana)
            AdjuntarFecha(campo);
    for (QComboBox* lista : ventana->findChildren<QComboBox*>())
        if (lista->window() == ventana && lista->lineEdit() && !SinTeclasPropias(lista, ventana) && Marcar(lista))
            lista->lineEdit()->installEventFilter(new ToqueLista(lista));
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

namespace {

// A release on an item of the open list picks it; once the list has closed with it, the
// list box gets its Return.
class Eleccion : public QObject {
public:
    Eleccion(QComboBox* lista) : QObject(lista), m_lista(lista) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        const QModelIndex i = m_lista->view()->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (!i.isValid() || !(i.flags() & Qt::ItemIsEnabled) || !(i.flags() & Qt::ItemIsSelectable))
            return false;
        QTimer::singleShot(0, m_lista, [lista = m_lista, fila = i.row()] {
            if (!lista->view()->isVisible() && lista->currentIndex() == fila)
                EnviarReturn(lista);
        });
        return false;
    }

private:
    QComboBox* m_lista;
};

}  // namespace

void EnterAlElegir(QComboBox* lista)
{
    lista->view()->viewport()->installEventFilter(new Eleccion(lista));
}

QWidget* DestinoDeTeclas(QWidget* caja)
{
    QWidget* p = caja->parentWidget();
    if (p && (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)))
        return p;
    return caja;
}

bool TieneTeclas(const QWidget* caja)
{
    return caja->property(kConTeclas).toBool();
}

namespace {

// A touch on a grid that brings a cell's editor up under the finger (a box the screen
// moves over the cell it edits) is a touch on that box: its keys open at once, not at a
// second touch. The press reached the grid, so the box was not under the finger before.
void EditorBajoElDedo(QWidget* vista, QPoint global)
{
    QTimer::singleShot(0, vista, [vista = QPointer<QWidget>(vista), global] {
        if (!vista || !vista->isVisible())
            return;
        QWidget* ventana = vista->window();
        QWidget* caja = ventana->childAt(ventana->mapFromGlobal(global));
        if (!caja || caja == vista || !caja->isVisible())
            return;
        for (QObject* o : caja->children())
            if (auto* t = dynamic_cast<Toque*>(o)) {
                t->Tocar();
                return;
            }
    });
}

class AlMostrar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if ((tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease) && objeto->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objeto);
            auto* raton = static_cast<QMouseEvent*>(evento);
            if (raton->button() == Qt::LeftButton && qobject_cast<QAbstractItemView*>(w->parentWidget()) &&
                w == static_cast<QAbstractItemView*>(w->parentWidget())->viewport()) {
                if (tipo == QEvent::MouseButtonPress)
                    m_vista = w;
                else if (m_vista == w)
                    EditorBajoElDedo(w, raton->globalPosition().toPoint());
            }
            return false;
        }
        if (tipo != QEvent::Show || !objeto->isWidgetType())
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

private:
    QPointer<QWidget> m_vista;  // the grid the last press landed on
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
