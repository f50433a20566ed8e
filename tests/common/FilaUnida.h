#pragma once
// A row read back as one text, its values joined by '|': what a check would write as
// "a || '|' || b", but each value is read typed by its column and written the way the
// file engine writes it inside a text (a whole real as "40000.0", a date as 2026-03-05),
// so that one expectation holds on both engines (the server's "||" writes 40000). As
// with "||", a row holding a NULL gives no text at all.

#include "TestDb.h"
#include "foundation/Variables.h"
#include "platform/ado/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>

inline QString TextoComoArchivo(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QString s = QString::number(v.toDouble(), 'g', 15);
        if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('n'))) {
            const qsizetype e = s.indexOf(QLatin1Char('e'));
            s.insert(e < 0 ? s.size() : e, QStringLiteral(".0"));
        }
        return s;
    }
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return v.toString();
    }
}

// The current row of rs joined ("" when a value is NULL).
inline QString UnirFila(const ado::Recordset& rs)
{
    QStringList partes;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const QVariant v = rs.Fields(i).Value();
        if (v.isNull()) return QString();
        partes << TextoComoArchivo(v);
    }
    return partes.join(QLatin1Char('|'));
}

// The first row of the query joined ("" when there is none).
inline QString FilaUnida(const QString& sql, const QVariantList& valores = {})
{
    ado::Recordset rs = Conexion().Consultar(sql, valores);
    return rs.Eof() ? QString() : UnirFila(rs);
}

// Every row of the query, each joined.
inline QStringList FilasUnidas(const QString& sql, const QVariantList& valores = {})
{
    QStringList r;
    for (ado::Recordset rs = Conexion().Consultar(sql, valores); !rs.Eof(); rs.MoveNext())
        r << UnirFila(rs);
    return r;
}
