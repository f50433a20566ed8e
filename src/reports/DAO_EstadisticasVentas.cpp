/*
 * Builds two monthly cross tables from RVENT. Both methods work in the same stages: SQL sums per
 * day, an in-memory recordset of text cells, and TablaCruzada::Pivotar, which spreads the payment
 * means or the days into columns. Amounts are summed as absolute values and formatted before the
 * pivot, so the cells it receives are texts or Null. No error is caught here; a vb::Error reaches
 * the caller.
 */
#include "reports/DAO_EstadisticasVentas.h"

#include "foundation/TablaCruzada.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

#include <QDate>
#include <QHash>

namespace {

// Gives the first day of the month and of the next one, meant for >= and <, so month length never
// matters: 12 and 2023 give 2023-12-01 and 2024-01-01. The month must be 1 to 12, or QDate is
// invalid.
QVariantList LimitesMes(int mes, int anio)
{
    const QDate desde(anio, mes, 1);
    return {desde, desde.addMonths(1)};
}

double Numero(const QVariant& v)
{
    return v.isNull() ? 0 : vb::CDbl(v);
}

// A money cell: grouped by thousands, no decimals, Null for 0 (an empty cell).
QVariant Dinero(double valor)
{
    // The # mark forces no digit, so 0 is formatted as an empty text.
    const QString texto = vb::Format(valor, QStringLiteral("###,###,###"));
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// The day of the month padded to two digits, so that as text "02" sorts before "10".
QString Dia(const QVariant& fecha)
{
    return QStringLiteral("%1").arg(vb::CDate(fecha).date().day(), 2, 10, QLatin1Char('0'));
}

// Both queries of MediosPagoMes use this filter, so they cover the same days. It expects the two
// month limits as its values and ends in a space so that GROUP BY can follow.
const QString kFiltroMedios = QStringLiteral(
    "FROM RVENT WHERE Fecha >= ? AND Fecha < ? AND (Concepto LIKE 'Valor recibido%' OR Concepto = 'Ocupacion' "
    "OR Concepto = 'Descuentos en Ventas Diario' OR Concepto = 'Venta Diaria') ");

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
        // The cells are stored in the order of the report columns after "Dia". Occupation skips
        // Dinero because it is a count, so a 0 is shown as 0 and not as an empty cell.
        porDia.insert(vb::CDate(dias.Fields(0).Value()).date(),
                      {Dinero(Numero(dias.Fields(1).Value())), Dinero(Numero(dias.Fields(2).Value())),
                       vb::CStr(Numero(dias.Fields(3).Value())), Dinero(Numero(dias.Fields(4).Value())),
                       Dinero(Numero(dias.Fields(5).Value()))});
    }
    // COALESCE is needed because joining a text with Null gives Null in SQL. The 2 in GROUP BY and
    // ORDER BY is the Medio label. A day with a sale of 30000, received as 'Efectivo', and 2000 of
    // tips gives "Ventas Efectivo" 30000 and "XX" 32000; the "XX" row also keeps a day without
    // received sales in the table.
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
        const QDate fecha = vb::CDate(medios.Fields(0).Value()).date();
        const QVariantList dia = porDia.value(fecha);
        fuente.AddNew();
        fuente.Fields(0).setValue(Dia(fecha));
        // The day's five cells fill fields 1 to 5, and are repeated on every payment row of that
        // day so that the pivot can bring those rows together.
        for (int i = 0; i < dia.size(); ++i)
            fuente.Fields(1 + i).setValue(dia[i]);
        fuente.Fields(6).setValue(medios.Fields(1).Value());
        fuente.Fields(7).setValue(Dinero(Numero(medios.Fields(2).Value())));
        fuente.Update();
    }
    // Adding rows leaves the cursor on the last one, so it goes back to the start for the pivot.
    // The count is checked because moving in an empty recordset is an error in ADO.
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
    struct Linea {
        QString nombre;
        QString dia;
        double valor;
    };
    // Rows are held here first because each output row carries its product's month total, known
    // only once all have been read. A product with 3000 on day 02 and 5000 on day 10 shows 8000 on
    // both rows.
    QList<Linea> lineas;
    QHash<QString, double> totales;
    // Without groups the condition would end in an empty "AND ()", which is not valid SQL. The
    // query is skipped and the pivot gets a source with columns but no rows.
    if (!grupos.isEmpty()) {
        QVariantList valores = {concepto};
        valores << LimitesMes(mes, anio);
        QStringList condicion;
        for (const QString& g : grupos) {
            // One ? per group, with its value added in the same step to keep marks and values in
            // line: concept, two dates, then the groups. Two groups therefore make five values.
            condicion << QStringLiteral("substr(Codigo, 1, 3) = ?");
            valores << g;
        }
        ado::Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT NombreProducto, Fecha, SUM(ABS(Valor)) FROM RVENT WHERE Concepto = ? "
                           "AND Fecha >= ? AND Fecha < ? AND (") +
                condicion.join(QStringLiteral(" OR ")) +
                QStringLiteral(") GROUP BY NombreProducto, Fecha ORDER BY NombreProducto, Fecha"),
            valores);
        for (; !rs.Eof(); rs.MoveNext()) {
            const Linea l{rs.Fields(0).Value().toString(), Dia(rs.Fields(1).Value()), Numero(rs.Fields(2).Value())};
            lineas << l;
            totales[l.nombre] += l.valor;
        }
    }
    ado::Recordset fuente;
    for (const char* c : {"NombreProducto", "Total Ventas", "Dia", "Valor"})
        fuente.AppendField(QString::fromLatin1(c), ado::adVarWChar, 255);
    fuente.Open();
    for (const Linea& l : lineas) {
        fuente.AddNew();
        fuente.Fields(0).setValue(l.nombre);
        fuente.Fields(1).setValue(Dinero(totales.value(l.nombre)));
        fuente.Fields(2).setValue(l.dia);
        fuente.Fields(3).setValue(Dinero(l.valor));
        fuente.Update();
    }
    if (fuente.RecordCount() > 0)
        fuente.MoveFirst();
    return TablaCruzada::Pivotar(fuente,
                                 {{QStringLiteral("NombreProducto"), QStringLiteral("NombreProducto")},
                                  {QStringLiteral("Total Ventas"), QStringLiteral("Total Ventas")}},
                                 QStringLiteral("Dia"), QStringLiteral("Valor"));
}
