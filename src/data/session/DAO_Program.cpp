/*
 * Keeps the attendance register and the sales goals that share its table. setIngreso finds the
 * date a sign-in belongs to, adds or updates the person's row and queues it through encolar in the
 * same transaction. The readers give a person's month, a date's staff or a range of dates, with
 * worked time computed either in SQL (getAllRs) or from two texts (TiempoTrabajado). getMeta and
 * setMetas pick a day's goal row by the same rule, so what one stores the other reads.
 */
#include "DAO_Program.h"

#include <QTime>

#include "foundation/DAO_Comunicaciones.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"
#include "Sesion.h"

namespace {

// Minutes since midnight of "HH:mm" or "HH:mm:ss"; -1 when it is not such a time.
int minutosDelDia(const QString& hora)
{
    // The form with seconds is tried first, then the one without. Seconds are dropped: "08:15:40"
    // gives 8 * 60 + 15 = 495.
    const QString h = vb::Trim(hora);
    QTime t = QTime::fromString(h, QStringLiteral("H:mm:ss"));
    if (!t.isValid()) t = QTime::fromString(h, QStringLiteral("H:mm"));
    return t.isValid() ? t.hour() * 60 + t.minute() : -1;
}

// Reads the row back from the table, so it must run after the write, and inside the same
// transaction, for the queued copy to match what is stored.
void encolar(const QString& nombre, const QDate& fecha)
{
    Recordset fila = Conexion().Consultar(
        QStringLiteral("SELECT * FROM PROGRAM WHERE Nombre = ? AND Fecha = ?"), {nombre, fecha});
    DAO_Comunicaciones().setComunicacion(fila, DAO_Comunicaciones::TablaProgram, QStringLiteral("A"),
                                         DAO_Comunicaciones::kServidor);
    fila.Close();
}

}  // namespace

QString DAO_Program::TextoBienvenida(const QString& nombre)
{
    const QString salto = QStringLiteral("\r\n");
    return QStringLiteral("    Hoy sera una jornada muy productiva ") + salto +
           QStringLiteral("  Contagiare a todos con mi buena energia ") + salto +
           QStringLiteral("Mi alegria y entusiasmo solo generaran Calidad ") + salto + salto +
           QStringLiteral("      ") + nombre;
}

// The date is settled first, then one of three cases applies: no row yet, a row with an entry, or
// a row still without one. Only the second is a repeated sign-in, and it gets no welcome.
void DAO_Program::setIngreso()
{
    const QString nombre = gUsuario.Nombre();
    if (nombre.isEmpty()) return;  // nobody is signed in
    const QDate hoy = Utilidades::FechaTrabajoValor();
    const QString ahora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    bool bienvenida = false;

    EnTransaccion(Conexion(), [&] {
        // A business date without rows, or one whose attendance is closed, is over:
        // sign-ins belong to the next day.
        QDate fecha = hoy;
        Recordset dia = Conexion().Consultar(
            QStringLiteral(
                "SELECT COUNT(*) AS Filas, SUM(CASE WHEN Dia = 'Cerrado' THEN 1 ELSE 0 END) AS Cerradas "
                "FROM PROGRAM WHERE Fecha = ?"),
            {hoy});
        const qint64 filas = dia.Fields(QStringLiteral("Filas")).Value().toLongLong();
        // With no rows SUM gives NULL, which toLongLong turns into 0; the count of rows is
        // therefore tested on its own below.
        const qint64 cerradas = dia.Fields(QStringLiteral("Cerradas")).Value().toLongLong();
        dia.Close();
        // Eight rows with none closed keep today's date; a single closed one among the eight is
        // enough to move the sign-in to tomorrow.
        if (filas == 0 || cerradas > 0) fecha = hoy.addDays(1);

        Recordset rs = Conexion().Consultar(
            QStringLiteral("SELECT Entrada, Accesos FROM PROGRAM WHERE Nombre = ? AND Fecha = ?"),
            {nombre, fecha});
        if (rs.Eof()) {
            rs.Close();
            Conexion().Ejecutar(
                QStringLiteral("INSERT INTO PROGRAM (Fecha, Nombre, Lugar, Funcion, Entrada, Dia, Accesos) "
                               "VALUES (?, ?, ?, '', ?, 'Abierto', 1)"),
                {fecha, nombre, gNombreEstablecimiento, ahora});
            bienvenida = true;
        } else if (!vb::Trim(RstADO::Texto(rs, QStringLiteral("Entrada"))).isEmpty()) {
            // A row with an entry and no count has had one sign-in at least.
            const QVariant cuenta = rs.Fields(QStringLiteral("Accesos")).Value();
            // An entry with a null count is taken as 1, so this sign-in stores 2.
            const qint32 accesos = vb::IsNumeric(cuenta) ? vb::CLng(cuenta) : 1;
            rs.Close();
            // The entry stays as it was and the exit takes the current time, so after several
            // sign-ins Salida holds the latest one.
            Conexion().Ejecutar(QStringLiteral("UPDATE PROGRAM SET Salida = ?, Accesos = ?, Dia = 'Abierto' "
                                               "WHERE Nombre = ? AND Fecha = ?"),
                                {ahora, accesos + 1, nombre, fecha});
        } else {
            rs.Close();
            // The row exists but nobody has signed in on it: only the entry, the count and the
            // state change, and columns such as Lugar and Funcion keep their values.
            Conexion().Ejecutar(QStringLiteral("UPDATE PROGRAM SET Entrada = ?, Accesos = 1, Dia = 'Abierto' "
                                               "WHERE Nombre = ? AND Fecha = ?"),
                                {ahora, nombre, fecha});
            bienvenida = true;
        }
        // Reached by all three cases with the date actually written, which may be tomorrow's.
        encolar(nombre, fecha);
    });

    // Shown once the day's row is stored, so that no station waits on the box.
    if (bienvenida)
        Utilidades::MostrarMensajePlataforma(TextoBienvenida(nombre), ui::vbOKOnly,
                                             QStringLiteral("Bienvenida!"));
}

// The inner join drops confirmed rows whose name has no user in PW.
Recordset DAO_Program::listaConfirmados()
{
    try {
        return Conexion().Consultar(
            QStringLiteral(
                "SELECT w.idTercero, w.nombre AS usuario, w.acceso AS cargo FROM Program p "
                "INNER JOIN Pw w ON w.nombre = p.nombre WHERE p.Fecha = ? AND p.Confirmacion = 'Si'"),
            {Utilidades::FechaTrabajoValor()});
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                             QStringLiteral("Error Program Lista Confirmados"));
        return Recordset();
    }
}

Recordset DAO_Program::ListaProgramados(QString& fecha)
{
    try {
        // Keeps the text as received, because the next line overwrites the argument and both the
        // check and the query still need the original.
        const QVariant valor = fecha;
        fecha = Utilidades::FechaSQL(valor);
        // Raised inside the try, so a bad date ends in the same message box and empty recordset as
        // a database error. The argument has been rewritten by then.
        if (!vb::IsDate(valor))
            throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Fecha no válida: ") + valor.toString());
        return Conexion().Consultar(QStringLiteral("SELECT Nombre, Funcion FROM Program WHERE fecha = ?"),
                                    {Utilidades::FechaValor(valor)});
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation,
                                             QStringLiteral("Error Program Lista "));
        return Recordset();
    }
}

QList<clsAsistencia> DAO_Program::getAsistenciaIndividual(const QString& nombre)
{
    const QDate hoy = Utilidades::FechaTrabajoValor();
    // The month is a half-open range: for 15 December it runs from 1 December up to, but not
    // including, 1 January. No month length is needed.
    const QDate desde(hoy.year(), hoy.month(), 1);
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT * FROM program WHERE Nombre = ? AND Fecha >= ? AND Fecha < ? "
                       "ORDER BY Fecha"),
        {vb::Trim(nombre), desde, desde.addMonths(1)});
    QList<clsAsistencia> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        clsAsistencia a;
        a.setNombre(RstADO::Texto(rs, QStringLiteral("Nombre")));
        const QVariant fecha = rs.Fields(QStringLiteral("Fecha")).Value();
        if (!fecha.isNull() && vb::IsDate(fecha)) a.setFecha(vb::CDate(fecha).date());
        a.setEntrada(RstADO::Texto(rs, QStringLiteral("Entrada")));
        a.setSalida(RstADO::Texto(rs, QStringLiteral("Salida")));
        const QVariant accesos = rs.Fields(QStringLiteral("Accesos")).Value();
        // A missing count reads as 0 here, whereas setIngreso takes it as 1 when the row has an
        // entry.
        a.setAccesos(vb::IsNumeric(accesos) ? vb::CLng(accesos) : 0);
        // A row without a readable date passes an empty value, which gives an empty weekday name.
        a.setDia(NombreDiaSemana(a.Fecha().isValid() ? QVariant(a.Fecha()) : QVariant()));
        lista.append(a);
    }
    rs.Close();
    return lista;
}

Recordset DAO_Program::getAllRs(const QString& desde, const QString& hasta)
{
    // Minutes worked, counted into the next day when the exit is earlier than the entry.
    const QString minutos = QStringLiteral(
        "((CAST(substr(SALIDA, 1, 2) AS INTEGER) * 60 + CAST(substr(SALIDA, 4, 2) AS INTEGER)) "
        "- (CAST(substr(ENTRADA, 1, 2) AS INTEGER) * 60 + CAST(substr(ENTRADA, 4, 2) AS INTEGER)) + 1440) % "
        "1440");
    // Worked example: 22:50 is 1370 and 02:10 is 130, so 130 - 1370 + 1440 = 200 minutes, that is
    // 200 / 60 = 3 hours and 200 % 60 = 20, shown as "03:20". The fixed positions of substr need
    // two-digit hours in the stored text.
    const QString horas = QStringLiteral("((") + minutos + QStringLiteral(") / 60)");
    const QString resto = QStringLiteral("((") + minutos + QStringLiteral(") % 60)");
    // arg fills both places of %1 with the whole expression. It is applied to this template alone,
    // before joining the pieces, so the % operators of the SQL around it are not read as markers.
    const QString dosDigitos = QStringLiteral("CASE WHEN %1 < 10 THEN '0' ELSE '' END || %1");
    // An entry or exit shorter than "HH:mm", null included, gives an empty time worked rather than
    // a figure computed from half a pair.
    return Conexion().Consultar(
        QStringLiteral(
            "SELECT FECHA, NOMBRE, ENTRADA AS [HORA ENTRADA (HH:mm:ss)], SALIDA AS [HORA SALIDA (HH:mm:ss)], "
            "CASE WHEN length(trim(ifnull(ENTRADA, ''))) < 5 OR length(trim(ifnull(SALIDA, ''))) < 5 "
            "THEN '' ELSE ") +
            dosDigitos.arg(horas) + QStringLiteral(" || ':' || ") + dosDigitos.arg(resto) +
            QStringLiteral(" END AS [HORAS TRABAJADAS (HH:mm)] "
                           "FROM PROGRAM WHERE FECHA >= ? AND FECHA <= ? ORDER BY FECHA, NOMBRE"),
        {Utilidades::FechaValor(desde), Utilidades::FechaValor(hasta)});
}

QString DAO_Program::NombreDiaSemana(const QVariant& fecha)
{
    if (fecha.isNull() || !fecha.isValid() || !vb::IsDate(fecha)) return QString();
    static const char* const nombres[] = {"Domingo", "Lunes",   "Martes", "Miercoles",
                                          "Jueves",  "Viernes", "Sabado"};
    // Counted from Sunday as 1, so Wednesday is 4 and takes nombres[3], "Miercoles".
    const int d = vb::Weekday(fecha, vb::vbSunday);
    return d >= 1 && d <= 7 ? QString::fromLatin1(nombres[d - 1]) : QString();
}

QString DAO_Program::TiempoTrabajado(const QString& entrada, const QString& salida)
{
    const int desde = minutosDelDia(entrada);
    const int hasta = minutosDelDia(salida);
    if (desde < 0 || hasta < 0) return QStringLiteral("---");
    // Adding 1440 before the remainder keeps the result from going negative past midnight. 08:00
    // to 16:05 gives 485, shown as "8:05"; equal times give "0:00", so a full 24 hours cannot be
    // told from none.
    const int minutos = (hasta - desde + 1440) % 1440;
    return QString::number(minutos / 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

Recordset DAO_Program::getAsistenciaMes(const QString& nombre, const QDate& dia)
{
    const QDate desde(dia.year(), dia.month(), 1);
    return Conexion().Consultar(QStringLiteral("SELECT Fecha, Entrada, Salida, Funcion FROM PROGRAM "
                                               "WHERE Nombre = ? AND Fecha >= ? AND Fecha < ? ORDER BY Fecha"),
                                {vb::Trim(nombre), desde, desde.addMonths(1)});
}

QVariant DAO_Program::getMeta(const QDate& dia)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Comision FROM PROGRAM WHERE Fecha = ? AND Nombre = ? ORDER BY rowid LIMIT 1"),
        {dia, kMetaAsignada});
    const QVariant valor = rs.Eof() ? QVariant() : rs.Fields(0).Value();
    rs.Close();
    // A day without a goal row returns a null of type double, so callers can test isNull for it
    // just as for a row whose Comision is null.
    return valor.isValid() ? valor : QVariant(QMetaType::fromType<double>());
}

void DAO_Program::setMetas(const QList<QPair<QDate, double>>& metas)
{
    EnTransaccion(Conexion(), [&] {
        for (const auto& [dia, meta] : metas) {
            // The lookup runs again for each pair, so a day repeated in the list finds the row its
            // first pair added, and the last amount stays.
            Recordset rs = Conexion().Consultar(
                QStringLiteral("SELECT rowid FROM PROGRAM WHERE Fecha = ? AND Nombre = ? ORDER BY rowid LIMIT 1"),
                {dia, kMetaAsignada});
            const QVariant fila = rs.Eof() ? QVariant() : rs.Fields(0).Value();
            rs.Close();
            // Updating by rowid touches one row even if the day has several goal rows; the others
            // keep their amounts.
            if (fila.isValid() && !fila.isNull())
                Conexion().Ejecutar(QStringLiteral("UPDATE PROGRAM SET Comision = ? WHERE rowid = ?"), {meta, fila});
            else
                Conexion().Insertar(QStringLiteral("INSERT INTO PROGRAM (Fecha, Nombre, Comision) VALUES (?, ?, ?)"),
                                    {dia, kMetaAsignada, meta});
        }
    });
}
