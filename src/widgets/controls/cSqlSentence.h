#pragma once
// A query given in parts to the search box: the select list, the FROM text, a WHERE
// condition with "?" where each typed word goes, and an ORDER BY text (with its own
// ORDER BY words). groupBy is kept but not used by the search box.

#include <QString>

class cSqlSentence {
public:
    QString mSelect() const { return m_select; }
    void setMSelect(const QString& sSelect) { m_select = sSelect; }
    QString From() const { return m_from; }
    void setFrom(const QString& sFrom) { m_from = sFrom; }
    QString Where() const { return m_where; }
    void setWhere(const QString& sWhere) { m_where = sWhere; }
    QString orderBy() const { return m_orderBy; }
    void setOrderBy(const QString& sorderBy) { m_orderBy = sorderBy; }
    QString groupBy() const { return m_groupBy; }
    void setGroupBy(const QString& sgroupBy) { m_groupBy = sgroupBy; }

private:
    QString m_select;
    QString m_from;
    QString m_where;
    QString m_orderBy;
    QString m_groupBy;
};
