/*
 * Turns one date's PROGRAM rows into a list of people with a proposed attendance mark, and writes
 * such a list back as that date's confirmation. Cargar derives each mark through MarcaPropuesta,
 * which relies on HorasTrabajadas; Confirmar stores the marks and notes exactly as the caller
 * hands them in, without working them out again. No state is kept between calls, so the list
 * carries everything from loading to confirming.
 */
#include "AsistenciaCaja.h"

#include <QTime>

#include "foundation/Variables.h"
#include "platform/vb/VB.h"
#include "foundation/clsConnAdmin.h"
#include "data/session/DAO_Program.h"

namespace {

// The hour of a time text, or -1 when it is not a time.
int Hora(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* formato : {"H:mm:ss", "HH:mm:ss", "H:mm", "HH:mm"}) {
        const QTime hora = QTime::fromString(t, QLatin1String(formato));
        if (hora.isValid()) return hora.hour();
    }
    return -1;
}

// Null becomes empty text, so a null Confirmacion has length 0 and leaves the proposal in force.
QString Texto(const ado::Recordset& rs, const char* campo)
{
    const QVariant v = rs.Value(QLatin1String(campo));
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

namespace AsistenciaCaja {

int HorasTrabajadas(const QString& entrada, const QString& salida)
{
    // Minutes are dropped before subtracting: 8:59 to 16:01 gives 16 - 8 = 8.
    const int desde = Hora(entrada);
    int hasta = Hora(salida);
    if (desde < 0 || hasta < 0) return 0;
    if (hasta < 5) hasta += 24;
    return hasta - desde;
}

QString MarcaPropuesta(const QString& entrada, const QString& salida, const QString& lugar, int accesos,
                       const QString& confirmacion)
{
    if (confirmacion.length() == 2) return confirmacion;
    const bool asistio =
        HorasTrabajadas(entrada, salida) >= 8 && lugar != QLatin1String("XX") && accesos >= 2;
    return asistio ? QStringLiteral("Si") : QStringLiteral("No");
}

QList<FilaAsistencia> Cargar(const QDate& fecha)
{
    QList<FilaAsistencia> filas;
    ado::Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Nombre, Entrada, Salida, Accesos, Lugar, Confirmacion, Detalle FROM PROGRAM "
                       "WHERE Fecha = ? AND Nombre <> ? ORDER BY rowid"),
        {fecha, DAO_Program::kMetaAsignada});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant accesos = rs.Value(QStringLiteral("Accesos"));
        // The values follow the field order of FilaAsistencia (marca, nombre, notas); all three
        // are QString, so a swap would still compile.
        filas.append({MarcaPropuesta(Texto(rs, "Entrada"), Texto(rs, "Salida"), Texto(rs, "Lugar"),
                                     accesos.isNull() ? 0 : accesos.toInt(), Texto(rs, "Confirmacion")),
                      Texto(rs, "Nombre"), Texto(rs, "Detalle")});
    }
    return filas;
}

int SinConfirmar(const QList<FilaAsistencia>& filas)
{
    int cuenta = 0;
    for (const FilaAsistencia& f : filas)
        if (f.marca == QLatin1String("No") && f.notas.length() < 5) ++cuenta;
    return cuenta;
}

int Confirmar(const QList<FilaAsistencia>& filas, const QDate& fecha, const QString& usuario,
              const QString& hora)
{
    // A station without a business date (its control row could not be read at start-up)
    // writes no day: the next day's row would go in without a date.
    if (!fecha.isValid())
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("No hay fecha de trabajo: la asistencia no se confirmó."),
                        QStringLiteral("AsistenciaCaja"));
    EnTransaccion(Conexion(), [&] {
        for (const FilaAsistencia& f : filas) {
            const QString notas = QStringLiteral("x") + f.notas;
            // The cut drops the right end: "x", the fixed text and an eight-character hour take 1
            // + 17 + 8 = 26, so notes of up to 4 characters keep the hour whole.
            const QString propias =
                (notas + QStringLiteral(" ") + QStringLiteral(" Confirmo a las ") + hora).left(30);
            // Rows are matched by date and name, so if a name is listed twice, its last entry
            // stands.
            Conexion().Ejecutar(
                QStringLiteral("UPDATE PROGRAM SET Detalle = CASE WHEN Nombre = ? THEN ? ELSE ? END, "
                               "Confirmacion = ?, Dia = 'Cerrado' "
                               "WHERE Fecha = ? AND Nombre = ? AND Nombre <> ?"),
                {usuario, propias, notas, f.marca, fecha, f.nombre, DAO_Program::kMetaAsignada});
        }
        const QDate siguiente = fecha.addDays(1);
        // The check keeps a repeated confirmation from adding a second opening row. Its Lugar 'XX'
        // makes MarcaPropuesta answer "No" while it stays so.
        if (Conexion()
                .Consultar(QStringLiteral("SELECT 1 FROM PROGRAM WHERE Fecha = ? LIMIT 1"), {siguiente})
                .Eof())
            Conexion().Ejecutar(
                QStringLiteral(
                    "INSERT INTO PROGRAM (Fecha, Nombre, Dia, Lugar) VALUES (?, ?, 'Abierto', 'XX')"),
                {siguiente, usuario});
    });
    // Counts the notes as passed in, without the "x" or the confirmation text.
    return SinConfirmar(filas);
}

}  // namespace AsistenciaCaja
