// DAO_Inventar: the kardex (stock card) of one supply in a report grid.

#include "DAO_Inventar.h"

#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "DAO_MovInv.h"
#include "platform/grid/FlexGrid.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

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

// The numbers a cell holds, as the card reads them back from the cell's text: the text
// the load writes for a value, read as a number under the regional settings. The same
// texts come again and again (costs, zeros, balances): each is read once.
class Lector {
public:
    // The text of v (CStr) read back; none when that text is no number.
    std::optional<double> deNumero(double v)
    {
        // A whole amount's text is its digits: it reads back as itself.
        if (v == std::trunc(v) && std::fabs(v) < 1e15) return v == 0 ? 0.0 : v;
        return deTexto(vb::CStr(v));
    }
    // A loaded value: its cell holds its text (none for Null).
    std::optional<double> deValor(const QVariant& v)
    {
        if (v.isNull() || !v.isValid()) return std::nullopt;
        switch (v.typeId()) {
            case QMetaType::Double:
                return deNumero(*static_cast<const double*>(v.constData()));
            case QMetaType::Int:
                return double(*static_cast<const int*>(v.constData()));
            case QMetaType::LongLong: {
                const qint64 n = *static_cast<const qint64*>(v.constData());
                if (n > -kEnteroExacto && n < kEnteroExacto) return double(n);
                break;
            }
            case QMetaType::QString:
                return deTexto(*static_cast<const QString*>(v.constData()));
            default:
                break;
        }
        return deTexto(vb::CStr(v));
    }
    std::optional<double> deTexto(const QString& t)
    {
        auto it = m_textos.constFind(t);
        if (it == m_textos.cend())
            it = m_textos.insert(t, vb::IsNumeric(t) ? std::optional<double>(vb::CDbl(t)) : std::nullopt);
        return *it;
    }

private:
    static constexpr qint64 kEnteroExacto = qint64(1) << 53;  // whole numbers a double holds exactly
    QHash<QString, std::optional<double>> m_textos;
};

// What the card's steps read of a loaded row: its concept and the numbers of its cells.
struct Movimiento {
    enum Tipo : quint8 { Conteo, Compra, Diferencia, Otro } tipo = Otro;
    std::optional<double> ingreso, vIngreso, egreso, vEgreso, saldo, vSaldo, costo, registro;
};

Movimiento::Tipo tipoDe(const QVariant& concepto)
{
    const QString texto = concepto.isNull() || !concepto.isValid() ? QString()
                          : concepto.typeId() == QMetaType::QString
                              ? *static_cast<const QString*>(concepto.constData())
                              : vb::CStr(concepto);
    if (texto == QLatin1String("Registro Inventario")) return Movimiento::Conteo;
    if (texto == QLatin1String("Compras y Gastos")) return Movimiento::Compra;
    if (texto == QLatin1String("Sobrante") || texto == QLatin1String("Faltante")) return Movimiento::Diferencia;
    return Movimiento::Otro;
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

    // The rows are read for the card's steps before the load closes the row set: the
    // load writes each value's text, and the steps read those texts back as numbers.
    Lector lector;
    std::vector<Movimiento> movimientos;
    movimientos.reserve(size_t(std::max(rs.RecordCount(), 0)));
    if (rs.RecordCount() > 0) {
        while (!rs.Eof()) {
            const QVariant* v = rs.ValoresFilaActual();
            Movimiento m;
            m.tipo = tipoDe(v[cConcepto]);
            m.ingreso = lector.deValor(v[cIngreso]);
            m.vIngreso = lector.deValor(v[cVIngreso]);
            m.egreso = lector.deValor(v[cEgreso]);
            m.vEgreso = lector.deValor(v[cVEgreso]);
            m.saldo = lector.deValor(v[cSaldo]);
            m.vSaldo = lector.deValor(v[cVSaldo]);
            m.costo = lector.deValor(v[cCosto]);
            m.registro = lector.deValor(v[cRegistro]);
            movimientos.push_back(m);
            rs.MoveNext();
        }
        rs.MoveFirst();
    }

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
    // A formatted text and whether it still reads as a number (else it is aligned left),
    // worked out once per number.
    struct Formateado {
        QString texto;
        bool numero = false;
    };
    QHash<double, Formateado> monedas, absolutos, cantidades;
    auto formato = [](QHash<double, Formateado>& memo, double v, auto&& formatear) -> const Formateado& {
        auto it = memo.constFind(v);
        if (it == memo.cend()) {
            const QString f = formatear();
            it = memo.insert(v, Formateado{f, vb::IsNumeric(f)});
        }
        return *it;
    };

    // A row's cells as the steps leave them: a number (what the cell's text reads back as)
    // or a text that is no number; each cell that changed is written to both grids once at
    // the end. A cell given a text that is no number at any step is aligned left, as it
    // would be had each step been written to the grid.
    struct Celda {
        std::optional<double> numero;
        QString texto;
        bool cambiada = false;
        bool izquierda = false;
    };
    std::array<Celda, 14> fila;
    const QString guion = QStringLiteral("-");
    double saldo = 0;
    double costo = 0;
    const int filas = grid.rows();
    // Most balances differ from row to row: the memos are sized once, not grown as they fill.
    for (auto* memo : {&monedas, &absolutos, &cantidades}) memo->reserve(filas);
    // The grid holds the loaded rows unless a load run meanwhile (the load yields to the
    // events) took its place: those rows are not the card's.
    const bool propias = size_t(filas) == movimientos.size() + 1;
    int ultimaAuxiliar = -1;
    for (int r = 1; propias && r < filas; ++r) {
        // The rows come straight from the load: the auxiliary row holding the same key
        // stands at the same place.
        const int rAux = r < auxiliar->Rows() && auxiliar->TextMatrix(r, 0) == consulta->TextMatrix(r, 0) ? r : -1;
        const Movimiento& m = movimientos[size_t(r - 1)];
        for (Celda& celda : fila) celda = Celda{};
        fila[cVIngreso].numero = m.vIngreso;
        fila[cVEgreso].numero = m.vEgreso;
        fila[cSaldo].numero = m.saldo;
        fila[cVSaldo].numero = m.vSaldo;
        fila[cCosto].numero = m.costo;
        auto ponerTexto = [&](int c, const QString& t) {
            Celda& celda = fila[size_t(c)];
            celda.numero.reset();
            celda.texto = t;
            celda.cambiada = true;
            celda.izquierda = true;
        };
        // A number is written as its text (CStr), which is what the cell then reads back.
        auto ponerNumero = [&](int c, double v) {
            Celda& celda = fila[size_t(c)];
            celda.numero = lector.deNumero(v);
            if (!celda.numero) ponerTexto(c, vb::CStr(v));
            celda.cambiada = true;
        };
        auto num = [](const std::optional<double>& v) { return v.value_or(0); };
        switch (m.tipo) {
            case Movimiento::Conteo:
                saldo = num(m.registro);
                break;
            case Movimiento::Compra: {
                const double ingreso = num(m.ingreso);
                saldo += ingreso + num(m.egreso);
                ponerNumero(cSaldo, saldo);
                costo = num(m.vIngreso) / (ingreso == 0 ? 1 : ingreso);
                break;
            }
            case Movimiento::Diferencia:
                for (int c : {cEgreso, cIngreso, cSaldo, cVSaldo}) ponerTexto(c, guion);
                ponerNumero(cVSaldo, num(m.registro) * costo);
                costo = num(m.costo);
                break;
            case Movimiento::Otro:
                saldo += num(m.ingreso) + num(m.egreso);
                ponerNumero(cSaldo, saldo);
                ponerNumero(cVSaldo, saldo * costo);
                costo = num(m.costo);
                break;
        }

        auto formatear = [&](int c, QHash<double, Formateado>& memo, auto&& como) {
            Celda& celda = fila[size_t(c)];
            if (!celda.numero) return;
            const double v = *celda.numero;
            const Formateado& f = formato(memo, v, [&] { return como(v); });
            celda.texto = f.texto;
            celda.cambiada = true;
            if (!f.numero) celda.izquierda = true;
        };
        const QString moneda = QStringLiteral("Currency");
        for (int c : {cVEgreso, cVIngreso})
            formatear(c, absolutos, [&](double v) { return vb::Format(std::abs(v), moneda); });
        formatear(cSaldo, cantidades, [](double v) {
            return vb::Format(v, std::abs(v) < 1 ? QStringLiteral("0.00000") : QStringLiteral("0.00"));
        });
        for (int c : {cVSaldo, cCosto}) formatear(c, monedas, [&](double v) { return vb::Format(v, moneda); });
        for (int c = 0; c < 14; ++c) {
            const Celda& celda = fila[size_t(c)];
            if (!celda.cambiada) continue;
            consulta->setTextMatrix(r, c + 1, celda.texto);
            if (rAux >= 0) auxiliar->setTextMatrix(rAux, c + 1, celda.texto);
            if (celda.izquierda) consulta->setAlineacionCelda(r, c + 1, flexAlignLeftCenter);
        }

        if (m.tipo == Movimiento::Conteo) grid.PintarFila(r, kBlanco);
        if (m.tipo == Movimiento::Diferencia) grid.PintarFila(r, kRojoClaro);
        // The balance cells stand out in white on every row.
        for (int c : {cSaldo + 1, cVSaldo + 1}) {
            consulta->setColorFondoCelda(r, c, kBlanco);
            if (rAux >= 0 && c < auxiliar->Cols()) auxiliar->setColorFondoCelda(rAux, c, kBlanco);
        }
        ultimaAuxiliar = rAux;
    }
    // The current cells end where painting each row's balance cells in turn leaves them:
    // on the last row's balance value.
    if (propias && filas > 1) {
        grid.setRow(filas - 1);
        consulta->setCol(cVSaldo + 1);
        if (ultimaAuxiliar >= 0 && cVSaldo + 1 < auxiliar->Cols()) {
            auxiliar->setRow(ultimaAuxiliar);
            auxiliar->setCol(cVSaldo + 1);
        }
    }
}
