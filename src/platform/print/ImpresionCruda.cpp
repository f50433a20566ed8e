#include "platform/print/ImpresionCruda.h"

#include "platform/vb/VB.h"

#include <QPrinterInfo>
#include <QProcess>

namespace ImpresionCruda {

namespace {

struct Captura {
    bool activa = false;
    QStringList impresoras;
    QString predeterminada;
    QList<Trabajo> trabajos;
};

Captura& captura()
{
    static Captura c;
    return c;
}

[[noreturn]] void errorImpresora()
{
    throw vb::Error(482, QStringLiteral("Printer error"));
}

}  // namespace

QStringList Impresoras()
{
    if (captura().activa)
        return captura().impresoras;
    return QPrinterInfo::availablePrinterNames();
}

QString ImpresoraPredeterminada()
{
    if (captura().activa)
        return captura().predeterminada;
    return QPrinterInfo::defaultPrinterName();
}

QString Resolver(const QString& nombre)
{
    if (!nombre.isEmpty() && Impresoras().contains(nombre))
        return nombre;
    return ImpresoraPredeterminada();
}

void EnviarCrudo(const QString& impresora, const QByteArray& datos)
{
    if (impresora.isEmpty() || !Impresoras().contains(impresora))
        errorImpresora();
    if (captura().activa) {
        captura().trabajos.append({impresora, datos, {}});
        return;
    }
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), impresora, QStringLiteral("-o"), QStringLiteral("raw")});
    if (!lp.waitForStarted(5000))
        errorImpresora();
    lp.write(datos);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(15000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        errorImpresora();
}

bool ImprimirArchivo(const QString& ruta)
{
    if (captura().activa) {
        captura().trabajos.append({QString(), {}, ruta});
        return true;
    }
    // "--" ends the options: a file name that begins with "-" is still a file name.
    return QProcess::startDetached(QStringLiteral("lp"), {QStringLiteral("--"), ruta});
}

void IniciarCaptura(const QStringList& impresoras, const QString& predeterminada)
{
    Captura& c = captura();
    c.activa = true;
    c.impresoras = impresoras;
    c.predeterminada = predeterminada;
    c.trabajos.clear();
}

void TerminarCaptura()
{
    captura() = Captura();
}

bool EnCaptura()
{
    return captura().activa;
}

QList<Trabajo> Capturados()
{
    return captura().trabajos;
}

}  // namespace ImpresionCruda
