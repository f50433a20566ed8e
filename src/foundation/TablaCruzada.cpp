#include "foundation/TablaCruzada.h"

#include "platform/vb/VB.h"

#include <QHash>
#include <algorithm>

namespace TablaCruzada {

ado::Recordset Pivotar(ado::Recordset datos, const QList<Columna>& filas, const QString& columnaPivote,
                       const QString& columnaValor, const QStringList& valoresPivote,
                       const std::function<QString(const QString&)>& encabezado)
{
    QList<QVariantList> claves;             // row keys in order of appearance
    QHash<QString, int> indiceFila;         // key text -> index in claves
    QList<QHash<QString, QVariant>> celdas; // per row: pivot value -> cell
    QStringList encontrados;

    while (!datos.Eof()) {
        QVariantList clave;
        QString texto;
        for (const Columna& c : filas) {
            const QVariant v = datos.Fields(c.origen).Value();
            clave << v;
            texto += (v.isNull() ? QStringLiteral("\x01") : vb::CStr(v)) + QChar(0x1F);
        }
        int fila = indiceFila.value(texto, -1);
        if (fila < 0) {
            fila = int(claves.size());
            indiceFila.insert(texto, fila);
            claves << clave;
            celdas << QHash<QString, QVariant>();
        }
        const QVariant pivote = datos.Fields(columnaPivote).Value();
        const QString valorPivote = pivote.isNull() ? QString() : vb::CStr(pivote);
        if (!valoresPivote.contains(valorPivote) && !encontrados.contains(valorPivote))
            encontrados << valorPivote;
        const QVariant valor = datos.Fields(columnaValor).Value();
        celdas[fila].insert(valorPivote, valor.isNull() ? QVariant() : QVariant(vb::CStr(valor)));
        datos.MoveNext();
    }
    std::sort(encontrados.begin(), encontrados.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const QStringList columnas = valoresPivote + encontrados;

    ado::Recordset rs;
    for (const Columna& c : filas)
        rs.AppendField(c.encabezado, ado::adVarWChar, 255);
    for (const QString& v : columnas)
        rs.AppendField(encabezado ? encabezado(v) : v, ado::adVarWChar, 255);
    rs.Open();
    for (int f = 0; f < claves.size(); ++f) {
        rs.AddNew();
        for (int i = 0; i < filas.size(); ++i)
            rs.Fields(i).setValue(claves[f][i]);
        for (int j = 0; j < columnas.size(); ++j) {
            const QVariant celda = celdas[f].value(columnas[j]);
            if (!celda.isNull() && celda.isValid())
                rs.Fields(int(filas.size()) + j).setValue(celda);
        }
        rs.Update();
    }
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    return rs;
}

}  // namespace TablaCruzada
