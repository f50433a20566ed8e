/*
 * Sends each message through one replaceable handler, shared by the whole process, and hands back
 * that handler's answer.
 */
#include "AvisosReporte.h"

#include <QApplication>

#include "platform/ui/MsgBox.h"

namespace AvisosReporte {

namespace {

int porDefecto(const QString& texto, int botones, const QString& titulo)
{
    // Without a QApplication no widget can be shown, so the text is logged and OK is the answer.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return ui::MsgBox(texto, botones, titulo);
    qWarning("%s", qUtf8Printable(texto));
    return ui::vbOK;
}

Manejador& actual()
{
    static Manejador m = porDefecto;
    return m;
}

}  // namespace

int Mostrar(const QString& texto, int botones, const QString& titulo)
{
    return actual()(texto, botones, titulo);
}

Manejador EstablecerManejador(Manejador manejador)
{
    Manejador anterior = actual();
    actual() = manejador ? std::move(manejador) : Manejador(porDefecto);
    return anterior;
}

}  // namespace AvisosReporte
