/*
 * Keeps a table from captions to opener functions, filled through Registrar and run by caption
 * through Abrir.
 */
#include "DespachoOpciones.h"

#include <QHash>

namespace DespachoOpciones {

namespace {
QHash<QString, Abridor>& tabla()
{
    // Built at the first call, so openers can be registered even while other globals are still
    // being initialised.
    static QHash<QString, Abridor> t;
    return t;
}
}  // namespace

void Registrar(const QString& caption, Abridor abridor)
{
    if (abridor)
        tabla().insert(caption, std::move(abridor));
    else
        tabla().remove(caption);
}

bool Registrada(const QString& caption)
{
    return tabla().contains(caption);
}

bool Abrir(const QString& caption)
{
    const auto it = tabla().constFind(caption);
    if (it == tabla().constEnd())
        return false;
    // A copy: the opener may wire or unwire captions while it runs.
    const Abridor abridor = it.value();
    abridor();
    return true;
}

QStringList Registradas()
{
    return tabla().keys();
}

void Limpiar()
{
    tabla().clear();
    // These slots live outside the table, so clearing it does not reach them.
    cantidadProductosRegistrados = nullptr;
    totalVentasDia = nullptr;
    detalleReservasHoy = nullptr;
}

}  // namespace DespachoOpciones
