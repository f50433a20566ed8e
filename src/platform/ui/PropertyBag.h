#pragma once
// The design-time settings of a user control, as its container stores them: named values
// (names compared without case) read with a default and written with an optional default
// (a value equal to its default is not stored). Controls offer ReadProperties(bag) and
// WriteProperties(bag); a screen built in code hands its design values to ReadProperties.

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

namespace ui {

class PropertyBag {
public:
    PropertyBag() = default;
    PropertyBag(std::initializer_list<std::pair<QString, QVariant>> valores)
    {
        for (const auto& [nombre, valor] : valores)
            m_valores.insert(nombre.toLower(), valor);
    }

    QVariant ReadProperty(const QString& nombre, const QVariant& porDefecto = {}) const
    {
        return m_valores.value(nombre.toLower(), porDefecto);
    }
    void WriteProperty(const QString& nombre, const QVariant& valor, const QVariant& porDefecto = {})
    {
        if (porDefecto.isValid() && valor == porDefecto)
            m_valores.remove(nombre.toLower());
        else
            m_valores.insert(nombre.toLower(), valor);
    }
    bool Contains(const QString& nombre) const { return m_valores.contains(nombre.toLower()); }
    const QVariantMap& Valores() const { return m_valores; }

private:
    QVariantMap m_valores;
};

}  // namespace ui
