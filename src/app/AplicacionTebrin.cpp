#include "AplicacionTebrin.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QEvent>
#include <QtDebug>

namespace {

bool g_mostrando = false;

void Informar(const QString& error, QObject* receptor, QEvent* evento)
{
    const QString donde = receptor ? QString::fromLatin1(receptor->metaObject()->className()) +
                                         (receptor->objectName().isEmpty() ? QString()
                                                                           : QLatin1Char(' ') + receptor->objectName())
                                   : QStringLiteral("?");
    qCritical().noquote() << QStringLiteral("Error no controlado en %1 (evento %2): %3")
                                 .arg(donde)
                                 .arg(evento ? int(evento->type()) : -1)
                                 .arg(error);
    if (g_mostrando)
        return;
    g_mostrando = true;
    try {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("No se pudo completar la operación:\r\n") + error,
                                             ui::vbCritical, gNombreEstablecimiento);
    } catch (...) {
        // the message itself failed: the log keeps the error
    }
    g_mostrando = false;
}

}  // namespace

bool AplicacionTebrin::notify(QObject* receptor, QEvent* evento)
{
    return EntregaProtegida([&] { return QApplication::notify(receptor, evento); }, receptor, evento);
}

bool AplicacionTebrin::EntregaProtegida(const std::function<bool()>& entregar, QObject* receptor, QEvent* evento)
{
    try {
        return entregar();
    } catch (const vb::Error& e) {
        Informar(QStringLiteral("Error %1 (%2)").arg(e.Number()).arg(e.Description()), receptor, evento);
    } catch (const std::exception& e) {
        Informar(QString::fromUtf8(e.what()), receptor, evento);
    } catch (...) {
        Informar(QStringLiteral("error desconocido"), receptor, evento);
    }
    return false;
}
