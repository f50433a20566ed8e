#pragma once
// A standing answerer of message boxes for the screen tests: every box shown is recorded
// (text, title and icon) and answered with the next queued button text, or its first button.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class Cajas {
public:
    Cajas()
    {
        QObject::connect(&m_reloj, &QTimer::timeout, [this] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja || !caja->isVisible() || caja->property("respondida").toBool()) return;
            caja->setProperty("respondida", true);
            textos << caja->text();
            titulos << caja->windowTitle();
            iconos << caja->icon();
            const QString boton = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            const QList<QAbstractButton*> botones = caja->buttons();
            for (QAbstractButton* b : botones)
                if (boton.isEmpty() || b->text() == boton) {
                    b->click();
                    return;
                }
            botones.first()->click();
        });
        m_reloj.start(5);
    }
    void limpiar()
    {
        textos.clear();
        titulos.clear();
        iconos.clear();
        respuestas.clear();
    }
    QStringList textos;
    QStringList titulos;
    QList<QMessageBox::Icon> iconos;
    QStringList respuestas;  // button texts, in order ("Sí", "No"); the first button when empty

private:
    QTimer m_reloj;
};
