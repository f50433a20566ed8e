#pragma once
// An ordered collection whose items are found by a name compared without regard to
// letter case, as the rights of a profile are kept: items stay in the order they were
// added; asking for a name that is not there raises "invalid procedure call" (5), and
// adding a name twice raises "key already associated" (457), like the program's
// collections always did.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/vb/VB.h"

template <typename T>
class ColeccionNombres {
public:
    static constexpr int ErrClaveRepetida = 457;

    void Add(const T& item, const QString& clave)
    {
        const QString k = normalizar(clave);
        if (m_indice.contains(k))
            throw vb::Error(ErrClaveRepetida,
                            QStringLiteral("Esta clave ya está asociada con un elemento de esta colección"));
        m_indice.insert(k, m_items.size());
        m_items.append(item);
        m_claves.append(clave);
    }

    bool Contiene(const QString& clave) const { return m_indice.contains(normalizar(clave)); }

    const T& Item(const QString& clave) const { return m_items.at(indiceDe(clave)); }
    T& Item(const QString& clave) { return m_items[indiceDe(clave)]; }

    // Items by position, from 0, in the order they were added.
    const T& at(int i) const { return m_items.at(i); }
    QString claveEn(int i) const { return m_claves.at(i); }

    int Count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    QStringList Claves() const { return m_claves; }

    void Clear()
    {
        m_items.clear();
        m_claves.clear();
        m_indice.clear();
    }

    typename QList<T>::const_iterator begin() const { return m_items.cbegin(); }
    typename QList<T>::const_iterator end() const { return m_items.cend(); }

private:
    static QString normalizar(const QString& clave) { return clave.toCaseFolded(); }

    int indiceDe(const QString& clave) const
    {
        const auto it = m_indice.constFind(normalizar(clave));
        if (it == m_indice.constEnd())
            throw vb::Error(vb::ErrInvalidCall,
                            QStringLiteral("Argumento o llamada a procedimiento no válida"));
        return it.value();
    }

    QList<T> m_items;
    QStringList m_claves;
    QHash<QString, int> m_indice;
};
