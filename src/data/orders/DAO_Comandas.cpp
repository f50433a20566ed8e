// The control row of the order store: business date, opening cash, ticket counter,
// invoice numbering and server numbers.

#include "DAO_Comandas.h"

#include "data/audit/DAO_Correcciones.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/FechaTrabajo.h"
#include "foundation/LineasComanda.h"
#include "foundation/Variables.h"
#include "platform/vb/VB.h"

namespace {

// The control row lives in COMANDAS among the order lines, so each statement must either ask for
// it or exclude it. Its columns mean something else there: Cantidad is the ticket counter, Valor
// the opening cash, IdFactura the next invoice number, IdProducto the first one, and
// IdComandServer the next server number.
const QString kControl = QStringLiteral("NombreProducto = 'Registro de Control'");

// A column of the control row; Empty when the row is missing.
QVariant ValorControl(const QString& columna)
{
    // The column name is put into the text because a name cannot be bound as a value, so callers
    // must pass fixed names and never input.
    Recordset rs =
        Conexion().Consultar(QStringLiteral("SELECT %1 FROM COMANDAS WHERE %2").arg(columna, kControl));
    if (rs.Eof()) return QVariant();
    return rs.Fields(0).Value();
}

// How many times a table without number asks for one before giving up: a control row
// without a positive number never yields one.
constexpr int kIntentosIdFactura = 3;

}  // namespace

qint16 DAO_Comandas::consecutivo()
{
    clsConnAdmin& c = Conexion();
    // A count beyond the 16-bit range raises inside the step, which then leaves the
    // counter as it was.
    return EnTransaccion(c, [&] {
        // The update comes before the read so that this station holds the row by the time it
        // reads, and two stations cannot get the same number. A counter of 41 is stored as 42 and
        // 42 is returned.
        c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET Cantidad = Cantidad + 1 WHERE ") + kControl);
        Recordset rs = c.Consultar(QStringLiteral("SELECT Cantidad FROM COMANDAS WHERE ") + kControl);
        return vb::CInt(rs.Fields(0).Value());  // no control row: no current row
    });
}

double DAO_Comandas::saldoInicial()
{
    // A failure is shown to the user and answered with 0, so the caller cannot tell it from an
    // opening cash of 0. A missing control row also gives 0, but without a message.
    try {
        const QVariant v = ValorControl(QStringLiteral("Valor"));
        return v.isValid() ? vb::CDbl(v) : 0.0;
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), 48, QStringLiteral("Error Saldo Inicial"));
        return 0;
    }
}

QString DAO_Comandas::fechaTrabajo()
{
    const QVariant fecha = ValorControl(QStringLiteral("Fecha"));
    // An empty text means that there is no control row; callers must expect it before using the
    // result as a date.
    if (!fecha.isValid()) return QString();
    // The date goes through its regional text, as every reader of the business date does.
    return Utilidades::FechaSQL(vb::Format(fecha, QStringLiteral("dd/mm/yyyy")));
}

qint32 DAO_Comandas::getIdFacturaActual()
{
    // Only looks at the next invoice number and reserves nothing, so another station may take it
    // meanwhile; TomarIdFactura is the one that takes it. A missing row or a value that is not a
    // number gives 1.
    const QVariant v = ValorControl(QStringLiteral("IdFactura"));
    return v.isValid() && vb::IsNumeric(v) ? vb::CLng(v) : 1;
}

void DAO_Comandas::CambiarSaldoInicial(double saldo)
{
    // Without a control row the update touches nothing and raises nothing.
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Valor = ? WHERE ") + kControl, {saldo});
}

std::array<qint32, 2> DAO_Comandas::LimiteFacturas()
{
    Recordset rs =
        Conexion().Consultar(QStringLiteral("SELECT IdFactura, IdProducto FROM COMANDAS WHERE ") + kControl);
    // The pair is the next invoice number and the first one. Here a missing row or a value that is
    // not a number reads as 0, where getIdFacturaActual answers 1.
    if (rs.Eof()) return {0, 0};
    auto numero = [](const QVariant& v) { return vb::IsNumeric(v) ? vb::CLng(v) : 0; };
    return {numero(rs.Fields(0).Value()), numero(rs.Fields(1).Value())};
}

void DAO_Comandas::MarcarFactura(const QString& idFactura)
{
    // The text is converted before the statement runs, so one that is not a number raises and
    // marks nothing.
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Detalle1 = 'Imprimir' WHERE IdFactura = ?"),
                        {vb::CLng(idFactura)});
}

double DAO_Comandas::getFacturaInicial()
{
    const QVariant v = ValorControl(QStringLiteral("IdProducto"));
    return v.isValid() && vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
}

double DAO_Comandas::getFacturaUltima()
{
    clsConnAdmin& c = Conexion();
    double resultado = 0;
    // MAX over no lines still returns one row, holding Null, so the numeric test below is what
    // detects a day without lines, not Eof.
    Recordset rs = c.Consultar(QStringLiteral(
        "SELECT MAX(IdFactura) AS id FROM COMANDAS WHERE NombreProducto <> 'Registro de Control'"));
    const QVariant maximo = rs.Eof() ? QVariant() : rs.Fields(0).Value();
    if (vb::IsNumeric(maximo)) {
        resultado = vb::CDbl(maximo);
    } else {
        const QVariant siguiente = ValorControl(QStringLiteral("IdFactura"));
        // The control row holds the next number, so the last one used is one less: 121 gives 120.
        resultado = siguiente.isValid() && vb::IsNumeric(siguiente) ? vb::CDbl(siguiente) - 1 : 1;
    }
    // A result of 0 means that no invoice has been numbered yet, for example when the next number
    // is 1, and the first invoice number of the control row is answered instead.
    if (resultado == 0) resultado = getFacturaInicial();
    return resultado;
}

void DAO_Comandas::ReiniciarConsecutivo()
{
    // consecutivo adds before it reads, so the first ticket after this gets 2.
    Conexion().Ejecutar(QStringLiteral("UPDATE COMANDAS SET Cantidad = 1 WHERE ") + kControl);
}

qint32 DAO_Comandas::TomarIdFactura()
{
    try {
        clsConnAdmin& c = Conexion();
        // Reading and advancing share one transaction, so a number is handed out once. With 120 in
        // the control row, 120 is returned and 121 is stored.
        return EnTransaccion(c, [&] {
            Recordset rs = c.Consultar(QStringLiteral("SELECT IdFactura FROM COMANDAS WHERE ") + kControl);
            const qint32 n = vb::CLng(rs.Fields(0).Value());  // no row, Null, text: raise
            // A number of 0 or less is returned as it is and the counter stays put; the caller
            // must treat anything below 1 as no number. The sum is done in 64 bits because adding
            // 1 to the largest 32-bit value would overflow.
            if (n > 0)
                c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET IdFactura = ? WHERE ") + kControl,
                           {qint64(n) + 1});
            return n;
        });
    } catch (const vb::Error& e) {
        // What the control row holds (no row, Null, a text) is this member's own fault; a
        // failure of the database itself (a lost server) goes on to the caller as it came.
        if (e.Number() == vb::ErrDatabase || e.Number() == vb::ErrClosedObject) throw;
        // Falls below 1 like an unusable stored number, so IdFacturaCuenta handles both cases with
        // the same test.
        return -1;
    }
}

qint32 DAO_Comandas::IdFacturaCuenta(const QString& idMesa, bool modificacion)
{
    clsConnAdmin& c = Conexion();
    // Takes the number from any one pending line of the table, as the lines of one account share
    // it. 0 stands for both no pending line and a line without a number.
    auto numeroDeLaMesa = [&]() -> qint32 {
        Recordset rs = c.Consultar(QStringLiteral("SELECT IdFactura AS id FROM COMANDAS "
                                                  "WHERE IdMesa = ? AND Estado = 'Pendiente' LIMIT 1"),
                                   {idMesa});
        if (rs.Eof()) return 0;
        const QVariant v = rs.Fields(0).Value();
        return vb::IsNumeric(v) ? vb::CLng(v) : 0;
    };
    // Without modificacion this is a plain look-up that may answer 0; nothing is taken or audited.
    if (!modificacion) return numeroDeLaMesa();

    // Reading the table's number, taking a new one and writing its audit row stand or
    // fall together, and no other station numbers in between.
    return EnTransaccion(c, [&]() -> qint32 {
        // The number is taken but not written to the table's lines here. The caller must store it
        // on them, or the next call finds none and takes another.
        qint32 numero = numeroDeLaMesa();
        if (numero != 0) return numero;
        for (int intento = 0; intento < kIntentosIdFactura && numero < 1; ++intento)
            numero = TomarIdFactura();
        // Raising here ends the transaction, so no audit row remains for a number that was never
        // assigned.
        if (numero < 1)
            throw vb::Error(vb::ErrInvalidCall,
                            QStringLiteral("No se pudo asignar un número de factura a la mesa %1: "
                                           "revise el consecutivo de facturas en el registro de control.")
                                .arg(idMesa),
                            QStringLiteral("IdFacturaCuenta"));
        DAO_Correcciones().registrar(QStringLiteral("Asignacion idFactura a la mesa  ") + idMesa,
                                     QStringLiteral("Asignacion idFactura"), QStringLiteral("Comandas"), 1,
                                     QString::number(numero), idMesa);
        return numero;
    });
}

qint32 DAO_Comandas::SetIdComandServer(qint32 idFactura)
{
    clsConnAdmin& c = Conexion();
    return EnTransaccion(c, [&]() -> qint32 {
        Recordset rs =
            c.Consultar(QStringLiteral("SELECT IdComandServer FROM COMANDAS WHERE IdFactura = ? AND "
                                       "NombreProducto <> 'Registro de Control' LIMIT 1"),
                        {idFactura});
        // An invoice without lines gives 0 and uses up no server number.
        if (rs.Eof()) return 0;
        const QVariant actual = rs.Fields(0).Value();
        const qint32 s = vb::IsNumeric(actual) ? vb::CLng(actual) : 0;
        // An invoice keeps the number it already has, so a repeated call changes nothing.
        // Otherwise, with 57 in the control row, its lines get 57 and the control row goes to 58.
        if (s != 0) return s;
        const QVariant control = ValorControl(QStringLiteral("IdComandServer"));
        const qint32 nuevo = control.isValid() && vb::IsNumeric(control) ? vb::CLng(control) : 1;
        c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET IdComandServer = ? WHERE ") + kControl,
                   {qint64(nuevo) + 1});
        // The control row must be excluded: its IdFactura is the next invoice number and could
        // equal this one, and the update would then overwrite the counter just advanced.
        c.Ejecutar(QStringLiteral("UPDATE COMANDAS SET IdComandServer = ? WHERE IdFactura = ? AND ") +
                       QStringLiteral("NombreProducto <> 'Registro de Control'"),
                   {nuevo, idFactura});
        return nuevo;
    });
}

qint32 DAO_Comandas::getIdComandServer(qint32 idFactura)
{
    clsConnAdmin& c = Conexion();
    Recordset rs = c.Consultar(QStringLiteral("SELECT IdComandServer FROM COMANDAS WHERE IdFactura = ? AND "
                                              "NombreProducto <> 'Registro de Control' LIMIT 1"),
                               {idFactura});
    if (!rs.Eof()) {
        const QVariant v = rs.Fields(0).Value();
        // A stored 0 means not numbered yet and falls through to the control row. Nothing is
        // reserved on that path, so two invoices asked about in turn can get the same answer.
        if (!(vb::IsNumeric(v) && vb::CLng(v) == 0)) return vb::IsNumeric(v) ? vb::CLng(v) : 1;
    }
    // Not numbered yet: the number SetIdComandServer would hand out now.
    const QVariant control = ValorControl(QStringLiteral("IdComandServer"));
    return control.isValid() && vb::IsNumeric(control) ? vb::CLng(control) : 1;
}

void DAO_Comandas::InicializarTabla()
{
    // The control row is kept, so the business date, the opening cash and the counters survive the
    // emptying of the table.
    LineasComanda::Borrar(Conexion(), QStringLiteral("NombreProducto <> 'Registro de Control'"));
}

void DAO_Comandas::setFechaSistema(const QDate&) {}

QDate DAO_Comandas::FechaNegocio()
{
    return FechaTrabajo::Leer();
}

// ---- Moving lines and tables ----

namespace {

// Queues the order lines the statement selects, each as a data row for the server.
void EncolarLineas(clsConnAdmin& cn, const QString& sql, const QVariantList& valores)
{
    // Callers run this inside their transaction and after their updates, so the queued rows show
    // the new state and disappear with it if the move is undone.
    Recordset rs = cn.Consultar(sql, valores);
    DAO_Comunicaciones outbox;
    while (!rs.Eof()) {
        outbox.setComunicacion(rs, DAO_Comunicaciones::TablaComandas, QStringLiteral("A"),
                               DAO_Comunicaciones::kServidor);
        rs.MoveNext();
    }
}

}  // namespace

void DAO_Comandas::TrasladarProducto(qint32 idComanda, const QString& mesa, double cantidad)
{
    clsConnAdmin& cn = Conexion();
    EnTransaccion(cn, [&] {
        // The target's invoice number, read without taking a new one: 0 when the target has no
        // numbered pending line, and the moved line then carries 0.
        const qint32 n = IdFacturaCuenta(mesa, false);
        Recordset rs = cn.Consultar(QStringLiteral("SELECT * FROM COMANDAS WHERE IdComanda = ?"), {idComanda});
        // A line that no longer exists ends the move quietly, with no audit row and nothing
        // queued.
        if (rs.Eof()) return;
        const QString origen = RstADO::Texto(rs, QStringLiteral("IdMesa"));
        const QString nombre = RstADO::Texto(rs, QStringLiteral("NombreProducto"));
        const QString concepto = QStringLiteral("Traslado producto de la mesa ") + origen +
                                 QStringLiteral(" a la mesa ") + mesa;
        const double c = RstADO::Numero(rs, QStringLiteral("Cantidad"));
        // Quantities may carry decimals (weights): equal within a millionth.
        const bool todaLaLinea = cantidad <= 0 || std::abs(cantidad + c) < 1e-6;
        // Asking for 4 of 3 units raises. Past this check c is below 0, so the divisions by c that
        // follow cannot meet a zero.
        if (!todaLaLinea && cantidad > -c)
            throw vb::Error(vb::ErrInvalidCall,
                            QStringLiteral("La cantidad trasladada de ") + nombre + QStringLiteral(" no es consistente"));

        QList<qint64> movidas{idComanda};
        if (todaLaLinea) {
            // The line keeps its IdComanda, so the side items that refer to it move along without
            // being touched.
            cn.Ejecutar(QStringLiteral("UPDATE COMANDAS SET IdFactura = ?, IdMesa = ? WHERE IdComanda = ?"),
                        {n, mesa, idComanda});
        } else {
            const double q = cantidad;
            // Amounts are positive and c is negative, so the minus sign makes the unit values
            // positive: 30000 for c = -3 gives 10000 a unit.
            const double uB = -RstADO::Numero(rs, QStringLiteral("BImp")) / c;
            const double uI = -RstADO::Numero(rs, QStringLiteral("ImpVr")) / c;
            const double uV = -RstADO::Numero(rs, QStringLiteral("Valor")) / c;
            const QString impx = RstADO::Texto(rs, QStringLiteral("Impx"));
            // The new line keeps the source's kitchen mark: units already on a kitchen
            // ticket are not printed a second time at the target; units whose ticket is
            // owed stay owed.
            const QVariant imprM = rs.Fields(QStringLiteral("ImprM")).Value();
            const QString imprCoc = RstADO::Texto(rs, QStringLiteral("ImprCoc"));
            // The owed mark and any mark starting with R both count as owed. The new line gets the
            // plain owed mark or a blank, not a copy of the source's mark.
            const bool debida = imprCoc.compare(kComandaDebida, Qt::CaseInsensitive) == 0 ||
                                imprCoc.startsWith(QLatin1Char('R'), Qt::CaseInsensitive);
            // The new line takes over the source's IdProducto and Hora, so it keeps the minute of
            // its original entry and does not pass for a fresh order in the tests of age.
            movidas << cn.Insertar(
                QStringLiteral("INSERT INTO COMANDAS (CodigoAB, NombreProducto, Mesero, Nick, Negocio, IdProducto, "
                               "Hora, Detalle, Impx, Tercero, IdMesa, Cantidad, Fecha, Estado, Concepto, Ok, "
                               "DespCoc, Desp, Tdc, Tdm, Tin, Valor, BImp, ImpVr, ImprCoc, ImprM, IdFactura) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Pendiente', 'Ventas', '0', "
                               "'Y', 'X', 0, 0, 'O', ?, ?, ?, ?, ?, ?)"),
                {rs.Fields(QStringLiteral("CodigoAB")).Value(), nombre, rs.Fields(QStringLiteral("Mesero")).Value(),
                 rs.Fields(QStringLiteral("Nick")).Value(), rs.Fields(QStringLiteral("Negocio")).Value(),
                 rs.Fields(QStringLiteral("IdProducto")).Value(), rs.Fields(QStringLiteral("Hora")).Value(),
                 rs.Fields(QStringLiteral("Detalle")).Value(), impx, rs.Fields(QStringLiteral("Tercero")).Value(),
                 mesa, -q, FechaNegocio(), vb::Round(uV * q), vb::Round(uB * q), vb::Round(uI * q),
                 debida ? kComandaDebida : QStringLiteral(" "), imprM.isNull() ? QVariant(QStringLiteral("X")) : imprM, n});
            // Moving 1 out of c = -3 leaves -2, worth 20000 at 10000 a unit. The tax is whatever
            // the rounded base leaves of the value, so base and tax always add up to it.
            const double resto = c + q;
            const double valor = -resto * uV;
            const double base = Utilidades::RedondearValor(-resto * uB, false);
            cn.Ejecutar(QStringLiteral("UPDATE COMANDAS SET Cantidad = ?, Valor = ?, BImp = ?, ImpVr = ? "
                                       "WHERE IdComanda = ?"),
                        {resto, valor, base, valor - base, idComanda});
        }
        DAO_Correcciones().registrar(nombre, concepto, QStringLiteral("Comandas"), 1, QString::number(n), mesa);
        // Builds one question mark for each id. A split changes two lines, the reduced source and
        // the new one, and the server must receive both.
        QStringList marcas;
        QVariantList ids;
        for (qint64 id : movidas) {
            marcas << QStringLiteral("?");
            ids << id;
        }
        EncolarLineas(cn,
                      QStringLiteral("SELECT * FROM COMANDAS WHERE IdComanda IN (%1) ORDER BY IdComanda")
                          .arg(marcas.join(QLatin1Char(','))),
                      ids);
    });
}

void DAO_Comandas::TransladarMesa(const QString& mesaOrigen, const QString& mesaDestino)
{
    // A move onto itself, ignoring case, would change nothing but still write audit rows and queue
    // the lines.
    if (mesaOrigen.compare(mesaDestino, Qt::CaseInsensitive) == 0) return;
    clsConnAdmin& cn = Conexion();
    EnTransaccion(cn, [&] {
        // The target's number wins, so lines joining an open account take its invoice; a free
        // target takes over the origin's. With 90 at the target and 85 at the origin the moved
        // lines get 90. Both must be read before the update, which leaves the origin without
        // pending lines.
        qint32 n = IdFacturaCuenta(mesaDestino, false);
        if (n == 0) n = IdFacturaCuenta(mesaOrigen, false);
        cn.Ejecutar(QStringLiteral("UPDATE COMANDAS SET IdMesa = ?, IdFactura = ? WHERE IdMesa = ? AND Estado = 'Pendiente'"),
                    {mesaDestino, n, mesaOrigen});
        const QString nombre = QStringLiteral("Traslado ") + mesaOrigen + QStringLiteral(" a ") + mesaDestino;
        const QString concepto = QStringLiteral("Traslado Completo de la mesa ") + mesaOrigen +
                                 QStringLiteral(" a la mesa ") + mesaDestino;
        DAO_Correcciones auditoria;
        // The same event is recorded twice, once under each table, so the history of either one
        // shows the move.
        auditoria.registrar(nombre, concepto, QStringLiteral("Comandas"), 1, QString::number(n), mesaOrigen);
        auditoria.registrar(nombre, concepto, QStringLiteral("Comandas"), 1, QString::number(n), mesaDestino);
        // Read after the update, so it returns the lines that arrived together with those already
        // pending at the target, and all of them are queued.
        Recordset rs = cn.Consultar(
            QStringLiteral("SELECT * FROM COMANDAS WHERE IdMesa = ? AND Estado = 'Pendiente' ORDER BY IdComanda"),
            {mesaDestino});
        DAO_Comunicaciones().setComunicacionDestinos(rs, DAO_Comunicaciones::TablaComandas, QStringLiteral("A"),
                                                     DAO_Comunicaciones::kServidor);
    });
}
