#pragma once
// While it lives, answers every modal box the code under test opens and keeps what each
// said: standard message boxes (first button), the program's own message box (its default
// button), input boxes and keypad key boxes (the next prepared answer, or cancel when none
// is left) and any modal dialog given an action by class name (the action then answers it
// instead).

#include "widgets/controls/ClaveTactil.h"
#include "foundation/dglMsgBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>

class CajasModales : public QObject {
public:
    CajasModales()
    {
        m_reloj.setInterval(5);
        connect(&m_reloj, &QTimer::timeout, this, &CajasModales::revisar);
        m_reloj.start();
    }

    QStringList textos;      // message texts, in order
    QStringList titulos;     // their window titles
    QStringList respuestas;  // answers for input boxes, used from the front
    QStringList preguntas;   // the input boxes' prompts
    // Optional: what to do with another modal dialog (by class name).
    QHash<QString, std::function<void(QWidget*)>> acciones;

    void limpiar()
    {
        textos.clear();
        titulos.clear();
        preguntas.clear();
    }

private:
    // Each box is answered from a call of its own, so that the answer may open (and wait
    // for) further boxes while this timer keeps watching.
    void revisar()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_enCurso.contains(modal))
            return;
        m_enCurso.insert(modal);
        QPointer<QWidget> guardado(modal);
        QTimer::singleShot(0, this, [this, guardado, modal] {
            if (guardado && guardado->isVisible())
                responder(guardado);
            m_enCurso.remove(modal);
        });
    }

    void responder(QWidget* modal)
    {
        // An action given for the class wins over the standard answer.
        const auto accion = acciones.constFind(QString::fromLatin1(modal->metaObject()->className()));
        if (accion != acciones.constEnd()) {
            accion.value()(modal);
            return;
        }
        if (auto* caja = qobject_cast<QMessageBox*>(modal)) {
            textos << caja->text();
            titulos << caja->windowTitle();
            const auto botones = caja->buttons();
            if (!botones.isEmpty())
                botones.first()->click();
            else
                caja->done(0);
            return;
        }
        if (auto* caja = qobject_cast<dglMsgBox*>(modal)) {
            textos << caja->lblText->text();
            titulos << caja->windowTitle();
            if (caja->cmdAceptar && caja->cmdAceptar->isVisible())
                caja->cmdAceptar->click();
            else if (caja->OKButton && caja->OKButton->isVisible())
                caja->OKButton->click();
            else
                caja->done(0);
            return;
        }
        if (auto* caja = qobject_cast<ClaveTactil*>(modal)) {
            preguntas << caja->lblPregunta->text();
            if (respuestas.isEmpty()) {
                caja->reject();
            } else {
                caja->txtClave->setText(respuestas.takeFirst());
                caja->accept();
            }
            return;
        }
        if (auto* caja = qobject_cast<QInputDialog*>(modal)) {
            preguntas << caja->labelText();
            if (respuestas.isEmpty()) {
                caja->reject();
            } else {
                caja->setTextValue(respuestas.takeFirst());
                caja->accept();
            }
            return;
        }
    }

    QTimer m_reloj;
    QSet<QWidget*> m_enCurso;
};
