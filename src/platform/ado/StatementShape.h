#pragma once
// What a statement's text says about its markers, for binding date values by the type of
// the column each marker stands for. Read once per prepared statement; a marker whose
// column is not plain to see has none (its value then binds by its own type).
//
// A marker stands for a column when it is
//   - a value of INSERT INTO t (c1, c2, ...) VALUES (?, ?, ...), by position;
//   - compared with or assigned to a column: `c = ?`, `t.c >= ?`, `? < c`, `SET c = ?`;
//   - a bound of `c BETWEEN ? AND ?`.
// Internal to the row-set layer.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace ado {

struct StatementShape {
    // Tables named after FROM, JOIN, INTO and UPDATE, in order of appearance.
    QStringList tables;
    // Alias (lower case) -> table.
    QHash<QString, QString> aliases;
    struct Target {
        QString qualifier;  // as written before the column ("" when none)
        QString column;     // "" when the marker stands for no column
    };
    // Per parameter number (index 0 unused), numbered as the engine numbers them: "?" the
    // next after the largest so far, "?NNN" its number, a name its first appearance.
    std::vector<Target> markers;
};

StatementShape shapeOf(const QString& sql);

}  // namespace ado
