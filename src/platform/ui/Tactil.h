#pragma once
// Sizes for a station without mouse or keyboard: every control a finger hits (a button, a
// key, a tab, a list row) is at least 40 x 40 px on the stations' screens.

#include <QAbstractItemView>
#include <QComboBox>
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

// A drop-down box and the rows of its list, finger-sized.
inline void ListaTactil(QComboBox* lista)
{
    lista->setMinimumHeight(kLadoTactil);
    lista->view()->setStyleSheet(QStringLiteral("QAbstractItemView::item { min-height: %1px; }").arg(kLadoTactil));
}

}  // namespace ui
