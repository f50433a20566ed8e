#pragma once
// What every table of the program's database holds, read through the program's own
// connection on either engine: for each table its number of rows and a digest of its rows
// in a fixed order. Equal before and after a piece of work means the work wrote nothing;
// TablasCambiadas names the tables it wrote.

#include <QCryptographicHash>
#include <QMap>
#include <QStringList>

#include "foundation/clsConnAdmin.h"

inline QMap<QString, QString> HuellaDatos()
{
    QStringList tablas;
    for (ado::Recordset rs =
             Conexion().Consultar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
         !rs.Eof(); rs.MoveNext())
        tablas << rs.Fields(0).Value().toString();
    QMap<QString, QString> huella;
    for (const QString& t : std::as_const(tablas)) {
        QStringList filas;
        for (ado::Recordset rs = Conexion().Consultar(
                 QStringLiteral("SELECT * FROM \"%1\"").arg(QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
             !rs.Eof(); rs.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.FieldCount(); ++i)
                campos << (rs.Fields(i).Value().isNull() ? QStringLiteral("<nulo>") : rs.Fields(i).Value().toString());
            filas << campos.join(QLatin1Char('\x1f'));
        }
        filas.sort();  // the engines return rows in an order of their own
        QCryptographicHash resumen(QCryptographicHash::Sha1);
        for (const QString& f : std::as_const(filas)) {
            resumen.addData(f.toUtf8());
            resumen.addData(QByteArrayView("\x1e", 1));
        }
        huella.insert(t, QString::number(filas.size()) + QStringLiteral(" filas ") +
                             QString::fromLatin1(resumen.result().toHex()));
    }
    return huella;
}

// The tables whose rows differ between two fingerprints, with their row counts.
inline QStringList TablasCambiadas(const QMap<QString, QString>& antes, const QMap<QString, QString>& despues)
{
    QStringList cambiadas;
    QStringList tablas = antes.keys() + despues.keys();
    tablas.removeDuplicates();
    tablas.sort();
    for (const QString& t : std::as_const(tablas))
        if (antes.value(t) != despues.value(t))
            cambiadas << QStringLiteral("%1 (%2 -> %3)")
                             .arg(t, antes.value(t, QStringLiteral("sin tabla")).section(QLatin1Char(' '), 0, 1),
                                  despues.value(t, QStringLiteral("sin tabla")).section(QLatin1Char(' '), 0, 1));
    return cambiadas;
}
