#pragma once
// What the accounting tests share: journal rows and the opening rows of the journal as
// "yyyy-MM-dd codigo saldo" texts, and a row set read whole as lists of cell texts.

#include "TestDb.h"
#include "foundation/Variables.h"
#include "platform/ado/Recordset.h"

#include <QDate>
#include <QStringList>

namespace fixtura_contable {

inline void Linea(TestDb& db, const QDate& fecha, const QString& codigo, double debito, double credito)
{
    db.exec(QStringLiteral("INSERT INTO KONTA (NumeroComp, TipoComp, Fecha, Codigo, Nombre, Tercero, Debito, Credito, "
                           "Concepto, \"Or\") VALUES ('Aut', 'Diario', ?, ?, 'linea', '', ?, ?, 'Venta Diaria', '1')"),
            {fecha, codigo, debito, credito});
}

inline void Apertura(TestDb& db, const QDate& fecha, const QString& codigo, double saldo)
{
    db.exec(QStringLiteral("INSERT INTO KONTA (Id, Fecha, Codigo, Nombre, \"centro de costo\", Concepto) "
                           "VALUES (99, ?, ?, 'Saldo Inicial', ?, 'Saldo al cierre ***')"),
            {fecha, codigo, saldo});
}

// Every opening row, by date and account.
inline QStringList Aperturas()
{
    QStringList filas;
    ado::Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Fecha, Codigo, \"centro de costo\" AS Saldo FROM KONTA "
                       "WHERE Concepto = 'Saldo al cierre ***' ORDER BY Fecha, Codigo"));
    for (; !rs.Eof(); rs.MoveNext())
        filas << rs.Value(QStringLiteral("Fecha")).toString() + QLatin1Char(' ') +
                     rs.Value(QStringLiteral("Codigo")).toString() + QLatin1Char(' ') +
                     QString::number(rs.Value(QStringLiteral("Saldo")).toDouble());
    return filas;
}

// The rows of a row set, each as its cell texts (a number without decimals, NULL as "").
inline QList<QStringList> Filas(ado::Recordset rs)
{
    QList<QStringList> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList celdas;
        for (int c = 0; c < rs.FieldCount(); ++c) {
            const QVariant v = rs.Fields(c).Value();
            celdas << (v.isNull() ? QString()
                       : (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                          v.typeId() == QMetaType::Int)
                           ? QString::number(v.toDouble())
                           : v.toString());
        }
        filas << celdas;
    }
    return filas;
}

}  // namespace fixtura_contable
