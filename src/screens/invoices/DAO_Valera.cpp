/*
 * Writes voucher uses to VALERAS and reads them back as a complete run of numbers, used or not.
 * Both directions take the date from FechaTrabajo, so a listing covers the current business date
 * alone.
 */
#include "DAO_Valera.h"

#include "foundation/FechaTrabajo.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/VB.h"

#include <QHash>
#include <QTime>

void DAO_Valera::registrar(qint32 valera)
{
    try {
        EnTransaccion(Conexion(), [&] {
            Conexion().Ejecutar(QStringLiteral("INSERT INTO VALERAS (Valera, Hora, Fecha) VALUES (?, ?, ?)"),
                                {valera, QTime::currentTime().toString(QStringLiteral("HH:mm")), FechaTrabajo::Leer()});
        });
    } catch (const vb::Error& e) {
        Utilidades::MostrarMensajePlataforma(e.Description(), ui::vbExclamation, gNombreEstablecimiento);
    }
}

QList<QStringList> DAO_Valera::ListaValeras(qint32 primera, qint32 ultima)
{
    // Without this check a reversed range would reach the reserve below with a zero or negative
    // size.
    if (ultima < primera)
        throw vb::Error(vb::ErrSubscript, QStringLiteral("El rango de valeras no es válido"));
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Valera, Hora FROM VALERAS WHERE Valera >= ? AND "
                                                       "Valera <= ? AND Fecha = ? ORDER BY Id"),
                                        {primera, ultima, FechaTrabajo::Leer()});
    // The first row found for a number gives its time.
    QHash<qint32, QString> horas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 v = vb::CLng(rs.Value(QStringLiteral("Valera")));
        if (!horas.contains(v))
            horas.insert(v, rs.Value(QStringLiteral("Hora")).toString());
    }
    QList<QStringList> lista;
    lista.reserve(ultima - primera + 1);
    // Walking the range, not the rows, gives unused numbers a line too. For 5 to 7 with only 6
    // used at 12:30: {5, 0, ""}, {6, 1, "12:30"}, {7, 0, ""}.
    for (qint32 n = primera; n <= ultima; ++n) {
        const auto it = horas.constFind(n);
        lista.append({QString::number(n), it == horas.constEnd() ? QStringLiteral("0") : QStringLiteral("1"),
                      it == horas.constEnd() ? QString() : it.value()});
    }
    return lista;
}
