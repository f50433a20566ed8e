#include "controls/TecladoEnPantalla.h"

#include "foundation/DialogTeclado.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace TecladoEnPantalla {

QString Escribir(bool oculto)
{
    DialogTeclado* teclado = DialogTeclado::instance();
    teclado->TxtTeclado->setEchoMode(oculto ? QLineEdit::Password : QLineEdit::Normal);
    // "ENTER" and "Borrar" hide the keyboard; Escape and the window's close reject it.
    bool cancelado = false;
    const QMetaObject::Connection c = QObject::connect(teclado, &QDialog::rejected, teclado, [&] { cancelado = true; });
    teclado->exec();
    QObject::disconnect(c);
    const QString texto = cancelado ? QString() : teclado->TxtTeclado->text();
    teclado->TxtTeclado->clear();
    teclado->TxtTeclado->setEchoMode(QLineEdit::Normal);
    return texto;
}

namespace {

class Toque : public QObject {
public:
    Toque(QLineEdit* caja, QObject* padre) : QObject(padre), m_caja(caja) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && m_caja && m_caja->isEnabled() && !m_caja->isReadOnly()) {
            // After the release has been delivered: the keyboard waits in an event loop.
            QTimer::singleShot(0, this, [this] {
                if (!m_caja)
                    return;
                const QString texto = Escribir(m_caja->echoMode() != QLineEdit::Normal);
                if (m_caja && !texto.isEmpty()) {
                    m_caja->setText(texto);
                    m_caja->setFocus();
                }
            });
        }
        return false;
    }

private:
    QPointer<QLineEdit> m_caja;
};

}  // namespace

void Adjuntar(QLineEdit* caja, QWidget* toque)
{
    QWidget* w = toque ? toque : caja;
    w->installEventFilter(new Toque(caja, w));
}

}  // namespace TecladoEnPantalla
