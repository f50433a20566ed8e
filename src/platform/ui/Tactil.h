#pragma once
// Sizes for a station without mouse or keyboard: every control a finger hits (a button, a
// key, a tab, a list row) is at least 40 x 40 px on the stations' screens.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QString>
#include <QTabWidget>

namespace ui {

inline constexpr int kLadoTactil = 40;  // px

// The tabs of a tab widget, finger-sized.
inline void PestanasTactiles(QTabWidget* pestanas)
{
    pestanas->setStyleSheet(pestanas->styleSheet() +
                            QStringLiteral("QTabBar::tab { min-height: %1px; min-width: %1px; }").arg(kLadoTactil));
}

// A drop-down box and the rows of its list, finger-sized. The list gets a plain item
// delegate: the style's menu-like rows of a fixed box ignore the row height.
inline void ListaTactil(QComboBox* lista)
{
    lista->setMinimumHeight(kLadoTactil);
    lista->setItemDelegate(new QStyledItemDelegate(lista));
    lista->view()->setStyleSheet(QStringLiteral("QAbstractItemView::item { min-height: %1px; }").arg(kLadoTactil));
}

// A window's size as designed, narrowed to the screen it opens on (a frame around it
// still fits).
inline QSize TamanoEnPantalla(QSize disenado)
{
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        disenado = disenado.boundedTo(QSize(r.width() - 16, r.height() - 40));
    }
    return disenado;
}

}  // namespace ui
