/*
 * Connects the foundation to the signed-in user and routes the session's message boxes through one
 * replaceable handler.
 */
#include "session/Sesion.h"

#include <QApplication>
#include <QtDebug>

#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"

namespace {

void cajaPredeterminada(const QString& texto, int botones, const QString& titulo)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::platformName() != QLatin1String("offscreen")) {
        ui::MsgBox(texto, botones, titulo);
        return;
    }
    qWarning().noquote() << titulo << ":" << texto;
}

Sesion::ManejadorCaja& manejadorCaja()
{
    static Sesion::ManejadorCaja manejador = cajaPredeterminada;
    return manejador;
}

}  // namespace

namespace Sesion {

void InstalarSesion()
{
    // The nick is read at each call, so later changes of gUsuario are seen without installing
    // again.
    gUsuarioNick = [] { return gUsuario.nick(); };
}

void MostrarCaja(const QString& texto, int botones, const QString& titulo)
{
    manejadorCaja()(texto, botones, titulo);
}

ManejadorCaja EstablecerManejadorCaja(ManejadorCaja manejador)
{
    ManejadorCaja anterior = manejadorCaja();
    // An empty handler is never stored, so MostrarCaja can call the slot unchecked; an empty
    // std::function throws when called.
    manejadorCaja() = manejador ? std::move(manejador) : ManejadorCaja(cajaPredeterminada);
    return anterior;
}

}  // namespace Sesion
