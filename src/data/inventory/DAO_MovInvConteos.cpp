// DAO_MovInv: physical counts and their differences, and the read-only movement queries.

#include "DAO_MovInv.h"

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/Dialecto.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "DAO_Inventar.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "data/session/Sesion.h"

#include <QTime>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Records physical stock counts in movinv, derives the shortage and surplus rows from them, and
// answers the read-only movement queries. RegistrarConteo clears the count day through
// EliminarConteoDia, inserts the count, updates the supply's last-count fields and lets
// insertarDiferencia write the gap against the expected balance. RecalcularDiferencias rebuilds
// those gaps between successive counts with the same helper. Rows inserted or deleted here also
// pass through encolarFila. The text in Concepto tells counts, differences and stock movements
// apart, so the queries depend on the predicates defined below.
const QString kRegistro = QStringLiteral("Registro Inventario");
const QString kFaltante = QStringLiteral("Faltante");
const QString kSobrante = QStringLiteral("Sobrante");
// Every concept that moves stock: counts and their differences do not.
const QString kMovimiento = QStringLiteral("Concepto NOT IN ('Registro Inventario', 'Sobrante', 'Faltante')");
// Must stay a single predicate that begins with the column name: queries splice it after "NOT "
// and after the alias "M.", which gives "M.Concepto IN (...)". A second condition joined with AND
// or OR would escape both prefixes.
const QString kDiferencia = QStringLiteral("Concepto IN ('Faltante', 'Sobrante')");

// Blank text and text that is no date both give nullopt, and so does a vb::Error raised by the
// conversion, so callers have one case to test.
std::optional<QDate> fechaDe(const QString& texto)
{
    if (texto.trimmed().isEmpty() || !vb::IsDate(texto)) return std::nullopt;
    try {
        return Utilidades::FechaValor(texto);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

// A date for binding: NULL for a text that is no date, so that nothing matches.
QVariant fechaOValorNulo(const QString& texto)
{
    const auto f = fechaDe(texto);
    return f ? QVariant(*f) : QVariant(QMetaType(QMetaType::QDate));
}

QString textoCorto(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Counts are dated the day before the business date: a count taken during day D tells
// the stock at the close of D - 1.
QDate diaConteo()
{
    return Utilidades::FechaTrabajoValor().addDays(-1);
}

QDate primeroDeEnero()
{
    return QDate(QDate::currentDate().year(), 1, 1);
}

// Reads the row back by ID and queues its contents, so the row must exist at the time of the call:
// after the INSERT for "A", before the DELETE for "E". A missing row queues nothing.
void encolarFila(const QVariant& id, const QString& funcion)
{
    Recordset fila = Conexion().Consultar(QStringLiteral("SELECT * FROM movinv WHERE ID = ?"), {id});
    if (!fila.Eof())
        DAO_Comunicaciones().setComunicacion(fila, DAO_Comunicaciones::TablaMovInvHoy, funcion,
                                             DAO_Comunicaciones::kServidor);
}

// Inserts one difference row and queues it "A"; nothing for a difference of 0 (the
// comparison is exact). `diferencia` is the expected less the counted quantity.
void insertarDiferencia(const TipoInsumo& insumo, double diferencia, const QDate& fecha, const QVariant& unidad)
{
    if (diferencia == 0) return;
    // The quantity is stored without sign and Concepto carries the direction. Expected 10 and
    // counted 8 gives 2, a Faltante of 2; expected 10 and counted 13 gives -3, a Sobrante of 3. A
    // null unit is stored as 'Unidad'.
    const qint64 id = Conexion().Insertar(
        QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Detalle, Usuario, Hora, Control, "
                       "Unidad) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, 'Unidad'))"),
        {insumo.Codigo, insumo.Nombre, diferencia > 0 ? kFaltante : kSobrante, fecha, std::abs(diferencia),
         QStringLiteral("Diferencias Inventario ") + textoCorto(diaConteo()), gUsuario.Nombre(), Utilidades::Ahora(),
         QString::number(insumo.Inventario), unidad});
    encolarFila(id, QStringLiteral("A"));
}

// SUM over no rows still returns one row, holding NULL; that is not numeric and reads as 0 here.
double numeroNulo0(const Recordset& rs, int campo)
{
    const QVariant v = rs.Fields(campo).Value();
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0;
}

// Needs the columns Codigo, Nombre and NUM, and reads from the current row to the end, which
// leaves the recordset exhausted.
QList<TipoInsumo> listaInsumos(Recordset& rs)
{
    QList<TipoInsumo> lista;
    // Clamped because a negative record count is no valid size to reserve.
    lista.reserve(std::max(rs.RecordCount(), 0));
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoInsumo i;
        i.Codigo = RstADO::Texto(rs, QStringLiteral("Codigo"));
        i.Nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
        i.cantidad = RstADO::Numero(rs, QStringLiteral("NUM"));
        lista.append(std::move(i));
    }
    // The result is never empty: no rows give one default TipoInsumo, so callers must test the
    // content of the first element, not the size of the list.
    if (lista.isEmpty()) lista << TipoInsumo{};
    return lista;
}

// Element 0 is a blank placeholder and the data starts at index 1: three rows give a list of four,
// no rows a list of one.
QList<TipoMovimiento> listaDiferencias(Recordset& rs, bool conAntecedente)
{
    QList<TipoMovimiento> lista{TipoMovimiento{}};
    for (; !rs.Eof(); rs.MoveNext()) {
        TipoMovimiento m;
        m.Id = RstADO::Entero(rs, QStringLiteral("numero"));
        m.Nombre = RstADO::Texto(rs, QStringLiteral("nomb"));
        m.Concepto = RstADO::Texto(rs, QStringLiteral("concepto"));
        const QVariant f = rs.Fields(QStringLiteral("fecht")).Value();
        // A stored value that cannot be read as a date is passed on as its own text instead of
        // being dropped.
        m.Fecha = vb::IsDate(f) ? textoCorto(Utilidades::FechaValor(f)) : RstADO::Texto(rs, QStringLiteral("fecht"));
        m.Cantidad = RstADO::Numero(rs, QStringLiteral("cant"));
        // The pending query does not select this column, so it may be read only when the caller
        // says it is there.
        if (conAntecedente) m.Antecedente = RstADO::Texto(rs, QStringLiteral("antecedente"));
        lista << m;
    }
    return lista;
}

// The first and the next-month first day of a month of a year, for a half-open range.
QPair<QDate, QDate> mesDe(int mes, int anio)
{
    // The month is clamped so that the date is always built from a valid month. Month 2 of 2024
    // gives 1 February to 1 March, the end excluded; month 13 gives 1 December twice, and no date
    // is both on or after and before the same day.
    const QDate inicio(anio, std::clamp(mes, 1, 12), 1);
    if (mes < 1 || mes > 12) return {inicio, inicio};  // an impossible month finds nothing
    return {inicio, inicio.addMonths(1)};
}

int anioNegocio()
{
    return Utilidades::FechaTrabajoValor().year();
}

// Used by the queries that report a database error to the user and then return a neutral result
// instead of letting the error through.
void avisar(const vb::Error& e, const QString& titulo)
{
    Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, titulo);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Physical counts and differences
// ---------------------------------------------------------------------------------

bool DAO_MovInv::RegistrarConteo(const QString& codigo, double cantidad, bool)
{
    // NaN needs its own test because NaN < 0 is false. Zero is a valid count.
    if (cantidad < 0 || std::isnan(cantidad))
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("La cantidad contada no puede ser negativa."),
                        QStringLiteral("DAO_MovInv.RegistrarConteo"));
    DAO_Inventar inventar;
    // Checked before the transaction, so an unknown code is refused before EliminarConteoDia
    // removes anything. An empty Codigo in the result means the supply was not found.
    if (codigo.trimmed().isEmpty() || inventar.getInsumo(codigo, false).Codigo.isEmpty())
        throw vb::Error(vb::ErrInvalidCall,
                        QStringLiteral("No existe el insumo con código %1: el conteo no se registra.").arg(codigo),
                        QStringLiteral("DAO_MovInv.RegistrarConteo"));
    clsConnAdmin& c = Conexion();
    const QDate dia = diaConteo();
    // The removal of the earlier count, the new row, the last-count fields and the difference
    // belong together, so they share one transaction. EliminarConteoDia opens its own
    // EnTransaccion inside this one.
    EnTransaccion(c, [&] {
        // Goes first so that a second count on the same day replaces the first one and its
        // difference. It also rewrites the supply's last inventory, which is why the supply is
        // loaded again afterwards.
        EliminarConteoDia(codigo);
        TipoInsumo insumo = inventar.getInsumo(codigo, false);
        // Must be read before UInvC is overwritten below: without a balance row the method falls
        // back to the stored UInvC, which would then equal the new count and hide any difference.
        const double saldo = getSaldoInsumoUltimoCierre(codigo);
        // Taken once so that the time within Detalle and the Hora column agree.
        const QString hora = Utilidades::Ahora();
        const qint64 id = c.Insertar(
            QStringLiteral("INSERT INTO movinv (Codigo, Nombre, Concepto, Fecha, Cantidad, Detalle, Usuario, Hora, "
                           "Control, Unidad) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, 'Unidad'))"),
            {insumo.Codigo, insumo.Nombre, kRegistro, dia, cantidad,
             QStringLiteral("Realizado ") + textoCorto(Utilidades::FechaTrabajoValor()) + QStringLiteral(" a las  ") +
                 hora,
             gUsuario.Nombre(), hora, QString::number(insumo.Inventario),
             insumo.medida.isEmpty() ? QVariant() : QVariant(insumo.medida)});
        encolarFila(id, QStringLiteral("A"));
        insumo.UInvC = cantidad;
        insumo.UInvF = dia;
        inventar.setModificarInsumo(insumo, false);
        insertarDiferencia(insumo, saldo - cantidad, dia,
                           insumo.medida.isEmpty() ? QVariant() : QVariant(insumo.medida));
    });
    return true;
}

// Undoes the supply's count on the count day: deletes the newest count row and the newest
// difference row, then resets the last inventory from the counts that remain.
void DAO_MovInv::EliminarConteoDia(const QString& codigo)
{
    clsConnAdmin& c = Conexion();
    const QDate dia = diaConteo();
    EnTransaccion(c, [&] {
        // Each pass removes at most one row, the one with the highest ID for that day.
        for (const QString& concepto : {QStringLiteral("Concepto = 'Registro Inventario'"), kDiferencia}) {
            Recordset rs = c.Consultar(
                QStringLiteral("SELECT ID FROM movinv WHERE %1 AND Codigo = ? AND Fecha = ? ORDER BY ID DESC LIMIT 1")
                    .arg(concepto),
                {codigo, dia});
            // Either row may be missing; a count that matched the balance, for instance, left no
            // difference.
            if (rs.Eof()) continue;
            const QVariant id = rs.Fields(0).Value();
            // Queued before the DELETE, because encolarFila reads the row by its ID.
            encolarFila(id, QStringLiteral("E"));
            c.Ejecutar(QStringLiteral("DELETE FROM movinv WHERE ID = ?"), {id});
        }
        // Runs after the deletions so that it finds the previous count. With none left, the supply
        // goes back to 0 on 1 January.
        TipoInsumo ultimo = getUltimoConteo(codigo);
        // getUltimoConteo fills only the quantity and the date, so the code is added before the
        // result is stored.
        ultimo.Codigo = codigo;
        DAO_Inventar().setUltimoInventario(ultimo);
    });
}

// The latest date wins, and the highest ID among counts of the same date. A supply without counts
// gives 0 dated 1 January.
TipoInsumo DAO_MovInv::getUltimoConteo(const QString& codigo)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Fecha, Cantidad FROM movinv WHERE Concepto = ? "
                                                       "AND Codigo = ? ORDER BY Fecha DESC, ID DESC LIMIT 1"),
                                        {kRegistro, codigo});
    TipoInsumo r;
    if (rs.Eof()) {
        r.UInvC = 0;
        r.UInvF = primeroDeEnero();
    } else {
        r.UInvC = RstADO::Numero(rs, QStringLiteral("Cantidad"));
        r.UInvF = Utilidades::FechaValor(rs.Fields(QStringLiteral("Fecha")).Value());
    }
    return r;
}

// Returns the older of the last two counts dated up to `fecha`, or the only one. `fecha` is also
// an output: a valid date is rewritten in SQL form, while any other text stays as it is and sets
// no upper limit. Without counts the result is 0, dated twelve months before the business date.
TipoInsumo DAO_MovInv::getUltimosConteosRs(qint32 codigo, QString& fecha)
{
    const QString texto = QString::number(codigo);
    const auto f = fechaDe(fecha);
    Recordset rs;
    if (f) {
        fecha = Utilidades::FechaSQL(*f);
        rs = Conexion().Consultar(QStringLiteral("SELECT Codigo, Nombre, Fecha, Cantidad FROM movinv WHERE Concepto = ? "
                                                 "AND Codigo = ? AND Fecha <= ? ORDER BY Fecha DESC, ID DESC LIMIT 2"),
                                  {kRegistro, texto, *f});
    } else {
        rs = Conexion().Consultar(QStringLiteral("SELECT Codigo, Nombre, Fecha, Cantidad FROM movinv WHERE Concepto = ? "
                                                 "AND Codigo = ? ORDER BY Fecha DESC, ID DESC LIMIT 2"),
                                  {kRegistro, texto});
    }
    TipoInsumo r;
    if (rs.Eof()) {
        r.Codigo = texto;
        r.cantidad = 0;
        r.UInvF = Utilidades::FechaTrabajoValor().addMonths(-12);
        return r;
    }
    // Rows come newest first, so the last one is the earlier count. With counts on 1, 8 and 15
    // March and a limit of 10 March, the rows are 8 and 1 March, and 1 March is returned.
    rs.MoveLast();
    r.Codigo = RstADO::Texto(rs, QStringLiteral("Codigo"));
    r.Nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
    r.cantidad = RstADO::Numero(rs, QStringLiteral("Cantidad"));
    r.UInvF = Utilidades::FechaValor(rs.Fields(QStringLiteral("Fecha")).Value());
    return r;
}

// Takes the balance from the closing query and, when that has no row for the code, the last
// counted quantity kept on the supply.
double DAO_MovInv::getSaldoInsumoUltimoCierre(const QString& codigo)
{
    Recordset rs = Conexion().Consultar(Dialecto::SaldoInsumosUltimoCierre(), {codigo});
    if (!rs.Eof()) return RstADO::Numero(rs, QStringLiteral("Saldo"));
    return DAO_Inventar().getInsumo(codigo, false).UInvC;
}

Recordset DAO_MovInv::getAllSaldoInsumoUltimoCierreRs()
{
    return Conexion().Consultar(Dialecto::SaldoInsumosUltimoCierre(), {QString()});
}

// MAX over an empty table gives a NULL row rather than no row, so the value is tested as well as
// Eof. The fallback is 1 January.
QString DAO_MovInv::getFechaUltimoRegistroSaldo()
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT MAX(UInvF) AS fech FROM INSUMOS"));
    const QVariant v = rs.Eof() ? QVariant() : rs.Fields(0).Value();
    if (v.isNull() || !vb::IsDate(v)) return textoCorto(primeroDeEnero());
    return textoCorto(Utilidades::FechaValor(v));
}

void DAO_MovInv::RecalcularDiferencias(const TipoInsumo& insumo)
{
    // A code that is no whole number is no supply's: nothing to rebuild.
    if (!vb::IsNumeric(insumo.Codigo)) return;
    clsConnAdmin& c = Conexion();
    // The code goes through a number and back to text, so "007" searches as "7"; Codigo is
    // compared as text in the queries below.
    const qint32 numero = vb::CLng(insumo.Codigo);
    EnTransaccion(c, [&] {
        // Kept in a variable because getUltimosConteosRs rewrites its argument. The window opens
        // at the earlier of the last two counts up to 90 days before the business date, so it
        // normally reaches further back than 90 days.
        QString corte = textoCorto(Utilidades::FechaTrabajoValor().addDays(-90));
        const QDate inicio = getUltimosConteosRs(numero, corte).UInvF;
        const QString codigo = QString::number(numero);
        Recordset conteos = c.Consultar(QStringLiteral("SELECT Cantidad, Fecha FROM movinv WHERE Fecha >= ? AND Codigo = ? "
                                                       "AND Concepto = ? ORDER BY Fecha, ID"),
                                        {inicio, codigo, kRegistro});
        QList<QPair<double, QDate>> lista;
        for (; !conteos.Eof(); conteos.MoveNext())
            lista.append({RstADO::Numero(conteos, QStringLiteral("Cantidad")),
                          Utilidades::FechaValor(conteos.Fields(QStringLiteral("Fecha")).Value())});
        // A single count has nothing to be compared with: its differences stand.
        if (lista.size() < 2) return;

        // Strictly after the first date: a difference dated on that day compares with a count
        // before the window and could not be rebuilt from this list.
        Recordset viejas = c.Consultar(
            QStringLiteral("SELECT ID FROM movinv WHERE Fecha > ? AND Codigo = ? AND %1 ORDER BY ID").arg(kDiferencia),
            {inicio, codigo});
        for (; !viejas.Eof(); viejas.MoveNext()) {
            const QVariant id = viejas.Fields(0).Value();
            encolarFila(id, QStringLiteral("E"));
            c.Ejecutar(QStringLiteral("DELETE FROM movinv WHERE ID = ?"), {id});
        }
        TipoInsumo fila = insumo;
        fila.Codigo = codigo;
        // Compares each count with the next one, so n counts give at most n - 1 differences, each
        // dated on the later count.
        for (int k = 0; k + 1 < lista.size(); ++k) {
            const auto& [c1, f1] = lista[k];
            const auto& [c2, f2] = lista[k + 1];
            // Movements of the first date are left out because that count already reflects the
            // close of its day; those of the second date are included for the same reason.
            Recordset suma = c.Consultar(QStringLiteral("SELECT SUM(Cantidad) FROM movinv WHERE Fecha > ? AND Fecha <= ? "
                                                        "AND %1 AND Codigo = ?")
                                             .arg(kMovimiento),
                                         {f1, f2, codigo});
            // Expected less counted: a count of 50, movements adding up to -12 and a next count of
            // 35 give 50 - 12 - 35 = 3, a Faltante of 3.
            insertarDiferencia(fila, c1 + numeroNulo0(suma, 0) - c2, f2, QVariant());
        }
    });
}

// ---------------------------------------------------------------------------------
// Movement queries
// ---------------------------------------------------------------------------------

Recordset DAO_MovInv::historialMovimiento(const QString& desde, const QString& hasta)
{
    try {
        // Both ends are inclusive. Only the differences are left out, so count rows do appear. A
        // text that is no date binds NULL and the history comes back without rows.
        return Conexion().Consultar(
            QStringLiteral("SELECT Codigo, Nombre, Concepto, Cantidad, Unidad, Detalle, Usuario, Fecha FROM movinv "
                           "WHERE Fecha >= ? AND Fecha <= ? AND NOT %1 ORDER BY ID")
                .arg(kDiferencia),
            {fechaOValorNulo(desde), fechaOValorNulo(hasta)});
    } catch (const vb::Error& e) {
        avisar(e, QStringLiteral("Error movinv Historial Movimiento"));
        return Recordset();
    }
}

// Adds up the quantities from `fecha` on, that day included, matching by name rather than code. An
// invalid date gives 0, and so does a database error, after a message.
double DAO_MovInv::movimiento_desde(const QString& nombre, const QString& fecha)
{
    try {
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT SUM(Cantidad) AS numero FROM movinv WHERE Fecha >= ? AND NOT %1 AND Nombre = ?")
                .arg(kDiferencia),
            {fechaOValorNulo(fecha), nombre});
        return numeroNulo0(rs, 0);
    } catch (const vb::Error& e) {
        avisar(e, QStringLiteral("Error movinv movimiento desde"));
        return 0;
    }
}

// Here the start day is excluded and the end day included, unlike movimiento_desde. From 31
// January to 28 February covers 1 to 28 February, so consecutive ranges share no day.
double DAO_MovInv::MovimientoDesdeHasta(const QString& nombre, const QString& desde, const QString& hasta)
{
    try {
        Recordset rs = Conexion().Consultar(QStringLiteral("SELECT SUM(Cantidad) AS numero FROM movinv WHERE Fecha > ? "
                                                           "AND Fecha <= ? AND NOT %1 AND Nombre = ?")
                                                .arg(kDiferencia),
                                            {fechaOValorNulo(desde), fechaOValorNulo(hasta), nombre});
        return numeroNulo0(rs, 0);
    } catch (const vb::Error& e) {
        avisar(e, QStringLiteral("Error movinv movimiento desde hasta"));
        return 0;
    }
}

// Gives the days of the month that have rows, ascending, once each and without a leading zero. A
// month without rows gives one empty string; only a failed query gives an empty list.
QStringList DAO_MovInv::FechasMovimiento(qint16 mes, qint16 anio)
{
    try {
        const auto [inicio, fin] = mesDe(mes, anio);
        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT CAST(strftime('%d', Fecha) AS INTEGER) AS dia FROM movinv WHERE Fecha >= ? "
                           "AND Fecha < ? AND NOT %1 GROUP BY CAST(strftime('%d', Fecha) AS INTEGER) ORDER BY dia")
                .arg(kDiferencia),
            {inicio, fin});
        QStringList dias;
        for (; !rs.Eof(); rs.MoveNext()) dias << QString::number(RstADO::Entero(rs, QStringLiteral("dia")));
        if (dias.isEmpty()) dias << QString();
        return dias;
    } catch (const vb::Error& e) {
        avisar(e, QStringLiteral("Error movinv Fechas Movimiento"));
        return {};
    }
}

// The date is the last count date that DAO_Inventar reports for the group, not the current day.
// Group 0 applies no group condition, and the second parameter is ignored. The inner join drops
// differences whose name is not in INSUMOS.
Recordset DAO_MovInv::InconsistenciasHoy(qint16 grupo, const QString&)
{
    const QDate dia = Utilidades::FechaValor(DAO_Inventar().getFechaUltimoRegistroSaldo(grupo));
    if (grupo != 0)
        return Conexion().Consultar(
            QStringLiteral("SELECT M.Nombre AS NOMBRE, M.Cantidad AS CANTIDAD, M.Concepto AS CONCEPTO, I.medida AS MEDIDA "
                           "FROM movinv AS M INNER JOIN INSUMOS AS I ON I.Nombre = M.Nombre "
                           "WHERE M.%1 AND M.Fecha = ? AND I.Inventario = ? ORDER BY M.Concepto, M.Nombre")
                .arg(kDiferencia),
            {dia, grupo});
    return Conexion().Consultar(
        QStringLiteral("SELECT M.Nombre AS NOMBRE, M.Cantidad AS CANTIDAD, M.Concepto AS CONCEPTO, I.medida AS MEDIDA "
                       "FROM movinv AS M INNER JOIN INSUMOS AS I ON I.Nombre = M.Nombre "
                       "WHERE M.%1 AND M.Fecha = ? ORDER BY M.Concepto, M.Nombre")
            .arg(kDiferencia),
        {dia});
}

Recordset DAO_MovInv::InconsistenciasMes(qint16 filtro, qint16 mes)
{
    // Only the business year: the same month of an earlier year is another inventory.
    const auto [inicio, fin] = mesDe(mes, anioNegocio());
    // Here the join is with INVENTAR, again by name, and `filtro` has no value meaning all: 0 is
    // matched like any other.
    return Conexion().Consultar(
        QStringLiteral("SELECT M.Nombre AS NOMBRE, M.Cantidad AS CANTIDAD, I.CantidadMedida AS CANTIDADMEDIDA, "
                       "M.Concepto AS CONCEPTO, M.Fecha AS FECHA FROM movinv AS M INNER JOIN INVENTAR AS I "
                       "ON I.Nombre = M.Nombre WHERE M.%1 AND M.Fecha >= ? AND M.Fecha < ? AND I.Filtro = ? "
                       "ORDER BY M.Fecha, M.Concepto")
            .arg(kDiferencia),
        {inicio, fin, filtro});
}

// Totals the business date's stock movements per supply; the parameter is ignored. The single arg
// call fills both %1 places, so the two halves of the union share the same condition.
QList<TipoInsumo> DAO_MovInv::getConsumoDiaRs(const QVariant&)
{
    const QDate hoy = Utilidades::FechaTrabajoValor();
    // UNION ALL: the open day's rows and those a partial close moved are different rows.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Codigo, Nombre, SUM(Cantidad) AS NUM FROM ("
                       "SELECT Codigo, Nombre, Cantidad FROM movinvhoy WHERE %1 AND Fecha = ? "
                       "UNION ALL SELECT Codigo, Nombre, Cantidad FROM movinv WHERE %1 AND Fecha = ?) AS M "
                       "GROUP BY Codigo, Nombre")
            .arg(kMovimiento),
        {hoy, hoy});
    return listaInsumos(rs);
}

// Adds up each supply's movements after its own last count and before the business date, both days
// excluded. A supply never counted takes 2001-01-01 as its start. An error gives the same blank
// list as no rows, without a message.
QList<TipoInsumo> DAO_MovInv::getMovimientoDesdeUltimoConteoRs(qint16 grupo)
{
    try {
        const QString sql = QStringLiteral(
            "SELECT I.Codigo AS Codigo, I.Nombre AS Nombre, SUM(M.Cantidad) AS NUM "
            "FROM movinv AS M INNER JOIN INSUMOS AS I ON M.Codigo = I.Codigo "
            "WHERE COALESCE(I.UInvF, '2001-01-01') < M.Fecha AND M.Fecha < ? %1 GROUP BY I.Codigo, I.Nombre");
        Recordset rs = grupo != 0
                           ? Conexion().Consultar(sql.arg(QStringLiteral("AND I.Inventario = ?")),
                                                  {Utilidades::FechaTrabajoValor(), grupo})
                           : Conexion().Consultar(sql.arg(QString()), {Utilidades::FechaTrabajoValor()});
        return listaInsumos(rs);
    } catch (const vb::Error&) {
        return {TipoInsumo{}};
    }
}

namespace {
// %1 takes extra columns and %2 extra conditions. The Filtro placeholder comes before %2, so
// `filtro` must be bound first and the dates after it.
const QString kDiferenciasItems = QStringLiteral(
    "SELECT M.ID AS numero, I.Nombre AS nomb, M.Concepto AS concepto, M.Cantidad AS cant, M.Fecha AS fecht%1 "
    "FROM movinv AS M INNER JOIN INVENTAR AS I ON M.Nombre = I.Nombre "
    "WHERE M.Concepto IN ('Faltante', 'Sobrante') AND I.Filtro = ? %2 ORDER BY M.Fecha DESC, M.ID DESC");
}

// The month is taken within the business year, and an impossible month leaves just the placeholder
// element.
QList<TipoMovimiento> DAO_MovInv::getFaltantesSobrantesMesRs(qint16 filtro, qint16 mes)
{
    const auto [inicio, fin] = mesDe(mes, anioNegocio());
    Recordset rs = Conexion().Consultar(
        kDiferenciasItems.arg(QStringLiteral(", M.Antecedente AS antecedente"), QStringLiteral("AND M.Fecha >= ? AND M.Fecha < ?")),
        {filtro, inicio, fin});
    return listaDiferencias(rs, true);
}

QList<TipoMovimiento> DAO_MovInv::getFaltantesSobrantesDiaRs(qint16 filtro, QString& fecha)
{
    // Taken from the caller's text before the next line replaces `fecha` with its SQL form, which
    // the caller gets back.
    const QVariant dia = fechaOValorNulo(fecha);
    fecha = Utilidades::FechaSQL(fecha);
    Recordset rs = Conexion().Consultar(
        kDiferenciasItems.arg(QStringLiteral(", M.Antecedente AS antecedente"), QStringLiteral("AND M.Fecha = ?")),
        {filtro, dia});
    return listaDiferencias(rs, true);
}

// Pending means that Antecedente is still NULL. The column is therefore not selected, and
// listaDiferencias is told not to read it.
QList<TipoMovimiento> DAO_MovInv::getFaltantesSobrantesPendientesRs(qint16 filtro, qint16 mes)
{
    const auto [inicio, fin] = mesDe(mes, anioNegocio());
    Recordset rs = Conexion().Consultar(
        kDiferenciasItems.arg(QString(), QStringLiteral("AND M.Antecedente IS NULL AND M.Fecha >= ? AND M.Fecha < ?")),
        {filtro, inicio, fin});
    return listaDiferencias(rs, false);
}
