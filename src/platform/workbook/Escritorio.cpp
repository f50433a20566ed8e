#include "platform/workbook/Escritorio.h"

#include <QDesktopServices>
#include <QUrl>

namespace Escritorio {

namespace {

void abrirConElEscritorio(const QString& ruta)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

Abridor& abridorActual()
{
    static Abridor a = abrirConElEscritorio;
    return a;
}

}  // namespace

void AbrirArchivo(const QString& ruta)
{
    if (ruta.isEmpty()) return;
    abridorActual()(ruta);
}

Abridor EstablecerAbridor(Abridor abridor)
{
    Abridor anterior = abridorActual();
    abridorActual() = abridor ? std::move(abridor) : Abridor(abrirConElEscritorio);
    return anterior;
}

}  // namespace Escritorio
