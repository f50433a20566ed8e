#include "TablaCruzada.h"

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
    else if (v.typeId() == QMetaType::QString)
        clave += *static_cast<const QString*>(v.constData());
    else
        clave += vb::CStr(v);
    clave += QChar(0x1F);
}

// A cell's value as the crosstab holds it: its text, or invalid for none.
QVariant TextoCelda(const QVariant& valor)
{
    if (valor.isNull())
        return QVariant();
    if (valor.typeId() == QMetaType::QString)
        return valor;
    return QVariant(vb::CStr(valor));
}

}  // namespace

ado::Recordset PivotarEntradas(const QList<Entrada>& entradas, const QStringList& encabezadosFila,
                               const QStringList& valoresPivote,
                               const std::function<QString(const QString&)>& encabezado)
{
    // One pass over the entries: each row key and each pivot value gets a number the first
    // time it is seen; a row's cells are kept by the number of their pivot value.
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

    QString texto;
    const QVariantList* anterior = nullptr;  // the key of the entry before, and its row
    int fila = -1;
    for (const Entrada& e : entradas) {
        const bool mismaFila = anterior && anterior->constData() == e.fila.constData() &&
                               anterior->size() == e.fila.size();
        if (!mismaFila) {
            texto.clear();
            for (const QVariant& v : e.fila)
                AgregarAClave(texto, v);
            auto itFila = indiceFila.constFind(texto);
            if (itFila == indiceFila.constEnd()) {
                fila = int(claves.size());
                indiceFila.insert(texto, fila);
                claves.push_back(e.fila);
                celdas.emplace_back();
            } else {
                fila = *itFila;
            }
        }
        anterior = &e.fila;
        auto itPivote = indicePivote.constFind(e.pivote);
        int numero;
        if (itPivote == indicePivote.constEnd()) {
            numero = int(pivotes.size());
            indicePivote.insert(e.pivote, numero);
            pivotes << e.pivote;
        } else {
            numero = *itPivote;
        }
        std::vector<QVariant>& fc = celdas[size_t(fila)];
        if (fc.size() <= size_t(numero))
            fc.resize(size_t(numero) + 1);
        fc[size_t(numero)] = TextoCelda(e.valor);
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
    for (const QString& c : encabezadosFila)
        rs.AppendField(c, ado::adVarWChar, 255);
    for (int numero : orden)
        rs.AppendField(encabezado ? encabezado(pivotes[numero]) : pivotes[numero], ado::adVarWChar, 255);
    rs.Open();
    // Field handles made once; each writes the row being added.
    std::vector<ado::Field> campos;
    campos.reserve(size_t(rs.FieldCount()));
    for (int i = 0; i < rs.FieldCount(); ++i)
        campos.push_back(rs.Fields(i));
    const int nFilas = int(encabezadosFila.size());
    for (size_t f = 0; f < claves.size(); ++f) {
        rs.AddNew();
        for (int i = 0; i < nFilas; ++i)
            campos[size_t(i)].setValue(claves[f][i]);
        const std::vector<QVariant>& fc = celdas[f];
        for (int j = 0; j < int(orden.size()); ++j) {
            const size_t numero = size_t(orden[size_t(j)]);
            if (numero < fc.size() && fc[numero].isValid() && !fc[numero].isNull())
                campos[size_t(nFilas + j)].setValue(fc[numero]);
        }
        rs.Update();
    }
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    return rs;
}

ado::Recordset Pivotar(ado::Recordset datos, const QList<Columna>& filas, const QString& columnaPivote,
                       const QString& columnaValor, const QStringList& valoresPivote,
                       const std::function<QString(const QString&)>& encabezado)
{
    QList<Entrada> entradas;
    if (!datos.Eof()) {
        // Fields are looked up by name once; each handle reads the current row.
        QList<ado::Field> campos;
        for (const Columna& c : filas)
            campos << datos.Fields(c.origen);
        const ado::Field campoPivote = datos.Fields(columnaPivote);
        const ado::Field campoValor = datos.Fields(columnaValor);
        entradas.reserve(datos.RecordCount());
        for (; !datos.Eof(); datos.MoveNext()) {
            Entrada e;
            e.fila.reserve(campos.size());
            for (const ado::Field& f : std::as_const(campos))
                e.fila << f.Value();
            const QVariant pivote = campoPivote.Value();
            if (!pivote.isNull())
                e.pivote = vb::CStr(pivote);
            e.valor = campoValor.Value();
            entradas << std::move(e);
        }
    }
    QStringList encabezados;
    for (const Columna& c : filas)
        encabezados << c.encabezado;
    return PivotarEntradas(entradas, encabezados, valoresPivote, encabezado);
}

}  // namespace TablaCruzada
