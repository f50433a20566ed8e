#include "foundation/TablaCruzada.h"

#include "platform/vb/VB.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace TablaCruzada {

namespace {

// The text a key value is compared by; Null differs from every text.
void AgregarAClave(QString& clave, const QVariant& v)
{
    if (v.isNull())
        clave += QChar(0x01);
    else
        clave += vb::CStr(v);
    clave += QChar(0x1F);
}

}  // namespace

ado::Recordset Pivotar(ado::Recordset datos, const QList<Columna>& filas, const QString& columnaPivote,
                       const QString& columnaValor, const QStringList& valoresPivote,
                       const std::function<QString(const QString&)>& encabezado)
{
    // One pass over the rows: each row key and each pivot value gets a number the first time
    // it is seen; a row's cells are kept by the number of their pivot value.
    std::vector<QVariantList> claves;           // row keys in order of appearance
    std::vector<std::vector<QVariant>> celdas;  // per row: pivot number -> cell (invalid: none)
    QHash<QString, int> indiceFila;             // key text -> row number
    QHash<QString, int> indicePivote;           // pivot value -> pivot number
    QStringList pivotes;                        // pivot values by number: the listed ones first
    for (const QString& v : valoresPivote)
        if (!indicePivote.contains(v)) {
            indicePivote.insert(v, int(pivotes.size()));
            pivotes << v;
        }
    const int listados = int(pivotes.size());

    if (!datos.Eof()) {
        // Fields are looked up by name once; each handle reads the current row.
        QList<ado::Field> campos;
        for (const Columna& c : filas)
            campos << datos.Fields(c.origen);
        const ado::Field campoPivote = datos.Fields(columnaPivote);
        const ado::Field campoValor = datos.Fields(columnaValor);
        QVariantList clave;
        QString texto;
        for (; !datos.Eof(); datos.MoveNext()) {
            clave.clear();
            texto.clear();
            for (const ado::Field& f : std::as_const(campos)) {
                clave << f.Value();
                AgregarAClave(texto, clave.constLast());
            }
            auto itFila = indiceFila.constFind(texto);
            int fila;
            if (itFila == indiceFila.constEnd()) {
                fila = int(claves.size());
                indiceFila.insert(texto, fila);
                claves.push_back(clave);
                celdas.emplace_back();
            } else {
                fila = *itFila;
            }
            const QVariant pivote = campoPivote.Value();
            const QString valorPivote = pivote.isNull() ? QString() : vb::CStr(pivote);
            auto itPivote = indicePivote.constFind(valorPivote);
            int numero;
            if (itPivote == indicePivote.constEnd()) {
                numero = int(pivotes.size());
                indicePivote.insert(valorPivote, numero);
                pivotes << valorPivote;
            } else {
                numero = *itPivote;
            }
            std::vector<QVariant>& fc = celdas[size_t(fila)];
            if (fc.size() <= size_t(numero))
                fc.resize(size_t(numero) + 1);
            const QVariant valor = campoValor.Value();
            fc[size_t(numero)] = valor.isNull() ? QVariant() : QVariant(vb::CStr(valor));
        }
    }

    // Result columns: the listed pivot values as listed, then the found ones sorted without case.
    std::vector<int> orden;
    orden.reserve(size_t(valoresPivote.size() + pivotes.size() - listados));
    for (const QString& v : valoresPivote)
        orden.push_back(indicePivote.value(v));
    for (int i = listados; i < int(pivotes.size()); ++i)
        orden.push_back(i);
    std::stable_sort(orden.begin() + valoresPivote.size(), orden.end(), [&](int a, int b) {
        return pivotes[a].compare(pivotes[b], Qt::CaseInsensitive) < 0;
    });

    ado::Recordset rs;
    for (const Columna& c : filas)
        rs.AppendField(c.encabezado, ado::adVarWChar, 255);
    for (int numero : orden)
        rs.AppendField(encabezado ? encabezado(pivotes[numero]) : pivotes[numero], ado::adVarWChar, 255);
    rs.Open();
    const int nFilas = int(filas.size());
    for (size_t f = 0; f < claves.size(); ++f) {
        rs.AddNew();
        for (int i = 0; i < nFilas; ++i)
            rs.Fields(i).setValue(claves[f][i]);
        const std::vector<QVariant>& fc = celdas[f];
        for (int j = 0; j < int(orden.size()); ++j) {
            const size_t numero = size_t(orden[size_t(j)]);
            if (numero < fc.size() && fc[numero].isValid() && !fc[numero].isNull())
                rs.Fields(nFilas + j).setValue(fc[numero]);
        }
        rs.Update();
    }
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    return rs;
}

}  // namespace TablaCruzada
