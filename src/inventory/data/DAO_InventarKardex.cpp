// DAO_Inventar: the kardex (stock card) of one supply in a report grid.

#include "inventory/data/DAO_Inventar.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "inventory/data/DAO_MovInv.h"
#include "platform/grid/FlexGrid.h"
#include "platform/vb/VB.h"
#include "reportgrid/FlexGridReport.h"

#include <QHash>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Grid columns, public numbers (the query's order).
enum Col : int {
    cParte = 0,
    cFecha,
    cDetalle,
    cIngreso,
    cVIngreso,
    cEgreso,
    cVEgreso,
    cSaldo,
    cVSaldo,
    cCosto,
    cRegistro,
    cConcepto,
    cId,
    cCantidad
};

constexpr quint32 kVerdeClaro = 0xC0FFC0;  // RGB(192, 255, 192)
constexpr quint32 kBlanco = 0xFFFFFF;
constexpr quint32 kRojoClaro = 0x8080FF;  // RGB(255, 128, 128)

QString texto(double v)
{
    return vb::CStr(v);
}

}  // namespace

void DAO_Inventar::getKardex(const TipoInsumo& insumo, FlexGridReport& grid, const QString& fecha, bool compacto)
{
    QString desde = fecha;
    // A code that is no whole number is no supply's: the card comes out empty.
    const qint32 codigoNumero = vb::IsNumeric(insumo.Codigo) ? vb::CLng(insumo.Codigo) : -1;
    const QDate inicio = DAO_MovInv().getUltimosConteosRs(codigoNumero, desde).UInvF;
    const QString codigo = QString::number(codigoNumero);

    static const QString conteos = QStringLiteral(
        "SELECT %1 AS identificador, Fecha AS FECHA, Concepto AS DETALLE, 0 AS ingreso, 0 AS vingreso, 0 AS egreso, "
        "0 AS vegreso, 0 AS saldo, COALESCE(Costo, 0) AS vsaldo, 0 AS costo, COALESCE(Cantidad, 0) AS registro, "
        "Concepto AS CONCEPTO, ID AS id, COALESCE(Cantidad, 0) AS PI FROM movinv WHERE %2 AND Codigo = ? AND %3 ");
    // UNION ALL: every movement is its own line.
    const QString sql =
        conteos.arg(QStringLiteral("4"), QStringLiteral("Fecha > ?"), QStringLiteral("Concepto IN ('Sobrante', 'Faltante')")) +
        QStringLiteral("UNION ALL ") +
        conteos.arg(QStringLiteral("3"), QStringLiteral("Fecha > ?"), QStringLiteral("Concepto = 'Registro Inventario'")) +
        QStringLiteral("UNION ALL "
                       "SELECT 2, Fecha, Detalle, CASE WHEN Cantidad > 0 THEN Cantidad ELSE 0 END, 0, "
                       "CASE WHEN Cantidad < 0 THEN Cantidad ELSE 0 END, 0, 0, 0, COALESCE(Costo, 0), 0, Concepto, ID, "
                       "COALESCE(Cantidad, 0) FROM movinv WHERE Fecha > ? AND Codigo = ? "
                       "AND Concepto NOT IN ('Registro Inventario', 'Sobrante', 'Faltante') "
                       "UNION ALL ") +
        conteos.arg(QStringLiteral("1"), QStringLiteral("Fecha = ?"), QStringLiteral("Concepto = 'Registro Inventario'")) +
        QStringLiteral("ORDER BY FECHA, identificador, id");
    Recordset rs = Conexion().Consultar(sql, {inicio, codigo, inicio, codigo, inicio, codigo, inicio, codigo});

    grid.CargarTabla(rs);
    grid.setRedraw(false);
    struct Repintar {
        FlexGridReport& g;
        ~Repintar() { g.setRedraw(true); }
    } repintar{grid};
    grid.setBackColor(kVerdeClaro);
    grid.setCols(14);
    grid.setRowHeight(0, 650);
    const QString crlf = QStringLiteral("\r\n");
    const QList<QPair<int, QString>> titulos{
        {cParte, QStringLiteral("10000")},
        {cFecha, QStringLiteral(" Fecha")},
        {cDetalle, QStringLiteral("Detalle")},
        {cIngreso, QStringLiteral("Ingresos") + crlf + QStringLiteral("Cantidad")},
        {cVIngreso, QStringLiteral("Ingresos") + crlf + QStringLiteral("Valor")},
        {cEgreso, QStringLiteral("Egresos") + crlf + QStringLiteral("Cantidad")},
        {cVEgreso, QStringLiteral("Egresos") + crlf + QStringLiteral("Valor")},
        {cSaldo, QStringLiteral("Saldo") + crlf + QStringLiteral("Cantidad")},
        {cVSaldo, QStringLiteral("Saldo") + crlf + QStringLiteral("Valor")},
        {cCosto, QStringLiteral("Costo")},
        {cRegistro, QStringLiteral("Registro Manual")},
        {cConcepto, QStringLiteral("CONCEPTO")},
        {cId, QStringLiteral("id")},
        {cCantidad, QStringLiteral("Cantidad")},
    };
    for (const auto& [col, titulo] : titulos) grid.setTextMatrix(0, col, titulo);
    static const int compactas[14] = {2, 900, 3000, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 1000};
    static const int completas[14] = {2, 1000, 3000, 1100, 0, 1000, 0, 1000, 0, 1500, 1000, -1, 0, 0};
    for (int c = 0; c < 14; ++c) {
        const int ancho = compacto ? compactas[c] : completas[c];
        if (ancho >= 0) grid.setColWidth(c, ancho);
    }
    grid.setCol(0);

    FlexGrid* consulta = grid.TablaConsulta;
    FlexGrid* auxiliar = grid.TablaAuxiliar;
    // The card's cells are written in one batch per grid: the views hear of them once.
    const FlexGrid::Lote loteConsulta(consulta);
    const FlexGrid::Lote loteAuxiliar(auxiliar);
    // The same texts come again and again (costs, zeros, balances): each is read as a
    // number once.
    QHash<QString, std::optional<double>> numeros;
    auto numeroDe = [&numeros](const QString& t) -> std::optional<double> {
        auto it = numeros.constFind(t);
        if (it == numeros.cend())
            it = numeros.insert(t, vb::IsNumeric(t) ? std::optional<double>(vb::CDbl(t)) : std::nullopt);
        return *it;
    };
    // A formatted text and whether it still reads as a number (else it is aligned left).
    struct Formateado {
        QString texto;
        bool numero = false;
    };
    QHash<QString, Formateado> monedas, absolutos, cantidades;
    auto formato = [](QHash<QString, Formateado>& memo, const QString& t, auto&& formatear) -> const Formateado& {
        auto it = memo.constFind(t);
        if (it == memo.cend()) {
            const QString f = formatear();
            it = memo.insert(t, Formateado{f, vb::IsNumeric(f)});
        }
        return *it;
    };

    // A row's cells as written so far: each written to both grids once at the end. A cell
    // that was given a text that is no number at any step is aligned left, as it would be
    // had each step been written to the grid.
    struct Celda {
        QString texto;
        bool cambiada = false;
        bool izquierda = false;
    };
    std::array<Celda, 14> fila;
    static constexpr int leidas[] = {cIngreso, cVIngreso, cEgreso, cVEgreso, cSaldo, cVSaldo, cCosto, cRegistro, cConcepto};
    double saldo = 0;
    double costo = 0;
    const int filas = grid.rows();
    int ultimaAuxiliar = -1;
    for (int r = 1; r < filas; ++r) {
        // The rows come straight from the load: the auxiliary row holding the same key
        // stands at the same place.
        const int rAux = r < auxiliar->Rows() && auxiliar->TextMatrix(r, 0) == consulta->TextMatrix(r, 0) ? r : -1;
        // Public column c is the grid's column c + 1 (the row key stands first).
        for (Celda& celda : fila) celda = Celda{};
        for (int c : leidas) fila[size_t(c)].texto = consulta->TextMatrix(r, c + 1);
        auto num = [&](int c) { return numeroDe(fila[size_t(c)].texto).value_or(0); };
        auto poner = [&](int c, const QString& t, bool numero) {
            Celda& celda = fila[size_t(c)];
            celda.texto = t;
            celda.cambiada = true;
            if (!numero) celda.izquierda = true;
        };
        auto ponerNumero = [&](int c, double v) {
            const QString t = texto(v);
            poner(c, t, numeroDe(t).has_value());
        };
        const QString& concepto = fila[cConcepto].texto;
        const bool conteo = concepto == QLatin1String("Registro Inventario");
        const bool diferencia = concepto == QLatin1String("Sobrante") || concepto == QLatin1String("Faltante");
        if (conteo) {
            saldo = num(cRegistro);
        } else if (concepto == QLatin1String("Compras y Gastos")) {
            const double ingreso = num(cIngreso);
            saldo += ingreso + num(cEgreso);
            ponerNumero(cSaldo, saldo);
            costo = num(cVIngreso) / (ingreso == 0 ? 1 : ingreso);
        } else if (diferencia) {
            const QString guion = QStringLiteral("-");
            for (int c : {cEgreso, cIngreso, cSaldo, cVSaldo}) poner(c, guion, false);
            ponerNumero(cVSaldo, num(cRegistro) * costo);
            costo = num(cCosto);
        } else {
            saldo += num(cIngreso) + num(cEgreso);
            ponerNumero(cSaldo, saldo);
            ponerNumero(cVSaldo, saldo * costo);
            costo = num(cCosto);
        }

        for (int c : {cVEgreso, cVIngreso}) {
            const QString t = fila[size_t(c)].texto;
            if (const auto v = numeroDe(t)) {
                const Formateado& f =
                    formato(absolutos, t, [&] { return vb::Format(std::abs(*v), QStringLiteral("Currency")); });
                poner(c, f.texto, f.numero);
            }
        }
        {
            const QString s = fila[cSaldo].texto;
            if (const auto v = numeroDe(s)) {
                const Formateado& f = formato(cantidades, s, [&] {
                    return vb::Format(*v, std::abs(*v) < 1 ? QStringLiteral("0.00000") : QStringLiteral("0.00"));
                });
                poner(cSaldo, f.texto, f.numero);
            }
        }
        for (int c : {cVSaldo, cCosto}) {
            const QString t = fila[size_t(c)].texto;
            if (const auto v = numeroDe(t)) {
                const Formateado& f = formato(monedas, t, [&] { return vb::Format(*v, QStringLiteral("Currency")); });
                poner(c, f.texto, f.numero);
            }
        }
        for (int c = 0; c < 14; ++c) {
            const Celda& celda = fila[size_t(c)];
            if (!celda.cambiada) continue;
            consulta->setTextMatrix(r, c + 1, celda.texto);
            if (rAux >= 0) auxiliar->setTextMatrix(rAux, c + 1, celda.texto);
            if (celda.izquierda) consulta->setAlineacionCelda(r, c + 1, flexAlignLeftCenter);
        }

        if (conteo) grid.PintarFila(r, kBlanco);
        if (diferencia) grid.PintarFila(r, kRojoClaro);
        // The balance cells stand out in white on every row.
        for (int c : {cSaldo + 1, cVSaldo + 1}) {
            consulta->setColorFondoCelda(r, c, kBlanco);
            if (rAux >= 0 && c < auxiliar->Cols()) auxiliar->setColorFondoCelda(rAux, c, kBlanco);
        }
        ultimaAuxiliar = rAux;
    }
    // The current cells end where painting each row's balance cells in turn leaves them:
    // on the last row's balance value.
    if (filas > 1) {
        grid.setRow(filas - 1);
        consulta->setCol(cVSaldo + 1);
        if (ultimaAuxiliar >= 0 && cVSaldo + 1 < auxiliar->Cols()) {
            auxiliar->setRow(ultimaAuxiliar);
            auxiliar->setCol(cVSaldo + 1);
        }
    }
}
