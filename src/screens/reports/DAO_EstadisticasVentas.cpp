#include "DAO_EstadisticasVentas.h"

#include "foundation/TablaCruzada.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

#include <QDate>
#include <QHash>

#include <cmath>
#include <vector>

namespace {

QVariantList LimitesMes(int mes, int anio)
{
    const QDate desde(anio, mes, 1);
    return {desde, desde.addMonths(1)};
}

double Numero(const QVariant& v)
{
    return v.isNull() ? 0 : vb::CDbl(v);
}

// A money cell: Format(valor, "###,###,###"), that is grouped by thousands without
// decimals, and Null for 0 (an empty cell). A whole amount, nearly every amount, is the
// same text as FormatNumber without decimals, which skips the pattern's parsing; any
// other value goes through Format and its rounding.
QVariant Dinero(double valor)
{
    if (valor == std::trunc(valor) && std::fabs(valor) < 1e15)
        return valor == 0 ? QVariant() : QVariant(vb::FormatNumber(valor, 0));
    const QString texto = vb::Format(valor, QStringLiteral("###,###,###"));
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

QDate Fecha(const QVariant& v)
{
    // Dates come from the engine as dates; any other form goes through CDate.
    return v.typeId() == QMetaType::QDate && !v.isNull() ? v.toDate() : vb::CDate(v).date();
}

// "01".."31".
QString Dia(int d)
{
    const QChar digitos[2] = {QChar(u'0' + d / 10), QChar(u'0' + d % 10)};
    return QString(digitos, 2);
}

// The month's rows of the payment-means report. LIKE is the connection's Unicode-aware
// function, a call for every row of the month; the range before it, compared as the column
// compares (without case), holds every text the pattern matches (no character outside
// ASCII folds to a letter of "valor recibido"), so the rows outside it skip the call.
const QString kFiltroMedios = QStringLiteral(
    "FROM RVENT WHERE Fecha >= ? AND Fecha < ? AND ((Concepto >= 'Valor recibido' AND Concepto < 'Valor recibidp' "
    "AND Concepto LIKE 'Valor recibido%') OR Concepto = 'Ocupacion' OR Concepto = 'Descuentos en Ventas Diario' "
    "OR Concepto = 'Venta Diaria') ");

}  // namespace

ado::Recordset DAO_EstadisticasVentas::MediosPagoMes(int mes, int anio)
{
    const QVariantList limites = LimitesMes(mes, anio);
    // The day's figures, then the day's sums per payment means ("XX" for the rest).
    ado::Recordset dias = Conexion().Consultar(
        QStringLiteral("SELECT Fecha, SUM(CASE WHEN Concepto = 'Venta Diaria' THEN ABS(Valor) ELSE 0 END), "
                       "SUM(CASE WHEN Concepto = 'Valor recibido ventas' THEN ABS(Valor) ELSE 0 END), "
                       "SUM(CASE WHEN Concepto = 'Ocupacion' THEN Cantidad ELSE 0 END), "
                       "SUM(CASE WHEN Concepto = 'Valor recibido propinas' THEN ABS(Valor) ELSE 0 END), "
                       "SUM(CASE WHEN Concepto = 'Descuentos en Ventas Diario' THEN ABS(Valor) ELSE 0 END) ") +
            kFiltroMedios + QStringLiteral("GROUP BY Fecha"),
        limites);
    QHash<QDate, QVariantList> porDia;
    for (; !dias.Eof(); dias.MoveNext()) {
        porDia.insert(Fecha(dias.Fields(0).Value()),
                      {Dinero(Numero(dias.Fields(1).Value())), Dinero(Numero(dias.Fields(2).Value())),
                       vb::CStr(Numero(dias.Fields(3).Value())), Dinero(Numero(dias.Fields(4).Value())),
                       Dinero(Numero(dias.Fields(5).Value()))});
    }
    ado::Recordset medios = Conexion().Consultar(
        QStringLiteral("SELECT Fecha, CASE WHEN Concepto = 'Valor recibido ventas' THEN 'Ventas ' || "
                       "COALESCE(NombreProducto, '') ELSE 'XX' END AS Medio, SUM(ABS(Valor)) ") +
            kFiltroMedios + QStringLiteral("GROUP BY Fecha, 2 ORDER BY Fecha, 2"),
        limites);

    static const QStringList columnas = {QStringLiteral("Dia"),      QStringLiteral("Total Venta Bruta"),
                                         QStringLiteral("Total Venta Neta"), QStringLiteral("OCUPACION"),
                                         QStringLiteral("Propinas"), QStringLiteral("Descuentos")};
    ado::Recordset fuente;
    for (const QString& c : columnas)
        fuente.AppendField(c, ado::adVarWChar, 255);
    fuente.AppendField(QStringLiteral("Medio"), ado::adVarWChar, 255);
    fuente.AppendField(QStringLiteral("Valor"), ado::adVarWChar, 255);
    fuente.Open();
    for (; !medios.Eof(); medios.MoveNext()) {
        const QDate fecha = Fecha(medios.Fields(0).Value());
        const QVariantList dia = porDia.value(fecha);
        fuente.AddNew();
        fuente.Fields(0).setValue(Dia(fecha.day()));
        for (int i = 0; i < dia.size(); ++i)
            fuente.Fields(1 + i).setValue(dia[i]);
        fuente.Fields(6).setValue(medios.Fields(1).Value());
        fuente.Fields(7).setValue(Dinero(Numero(medios.Fields(2).Value())));
        fuente.Update();
    }
    if (fuente.RecordCount() > 0)
        fuente.MoveFirst();
    QList<TablaCruzada::Columna> filas;
    for (const QString& c : columnas)
        filas << TablaCruzada::Columna{c, c};
    return TablaCruzada::Pivotar(fuente, filas, QStringLiteral("Medio"), QStringLiteral("Valor"));
}

ado::Recordset DAO_EstadisticasVentas::VentasProductosMes(const QString& concepto, const QStringList& grupos,
                                                          int mes, int anio)
{
    QList<TablaCruzada::Entrada> entradas;
    if (!grupos.isEmpty()) {
        QVariantList valores = {concepto};
        valores << LimitesMes(mes, anio);
        QStringList condicion;
        for (const QString& g : grupos) {
            condicion << QStringLiteral("substr(Codigo, 1, 3) = ?");
            valores << g;
        }
        ado::Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT NombreProducto, Fecha, SUM(ABS(Valor)) FROM RVENT WHERE Concepto = ? "
                           "AND Fecha >= ? AND Fecha < ? AND (") +
                condicion.join(QStringLiteral(" OR ")) +
                QStringLiteral(") GROUP BY NombreProducto, Fecha ORDER BY NombreProducto, Fecha"),
            valores);
        struct Linea {
            QString nombre;
            int dia;
            double valor;
        };
        std::vector<Linea> lineas;
        QHash<QString, double> totales;
        const ado::Field nombre = rs.Fields(0), fecha = rs.Fields(1), suma = rs.Fields(2);
        lineas.reserve(size_t(rs.RecordCount()));
        for (; !rs.Eof(); rs.MoveNext()) {
            lineas.push_back({nombre.Value().toString(), Fecha(fecha.Value()).day(), Numero(suma.Value())});
            totales[lineas.back().nombre] += lineas.back().valor;
        }
        // Each product's row (its name and its total's text) is made once; its days, which
        // the order gives one after another, share it.
        QHash<QString, QVariantList> filas;
        for (auto it = totales.cbegin(); it != totales.cend(); ++it)
            filas.insert(it.key(), {it.key(), Dinero(it.value())});
        QString dias[32];
        for (int d = 1; d <= 31; ++d)
            dias[d] = Dia(d);
        entradas.reserve(qsizetype(lineas.size()));
        const QVariantList* fila = nullptr;
        for (size_t i = 0; i < lineas.size(); ++i) {
            const Linea& l = lineas[i];
            if (!fila || l.nombre != lineas[i - 1].nombre)
                fila = &*filas.constFind(l.nombre);
            entradas.append({*fila, dias[l.dia], Dinero(l.valor)});
        }
    }
    return TablaCruzada::PivotarEntradas(entradas, {QStringLiteral("NombreProducto"), QStringLiteral("Total Ventas")});
}
