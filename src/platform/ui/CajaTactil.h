#pragma once
// A box a finger types in (a touch opens the program's keys) is finger-high on the
// stations' screens, as every other control a finger hits (Tactil.h).

#include <QLineEdit>
#include <algorithm>
#include <initializer_list>

#include "Tactil.h"

namespace ui {

// In a layout the box takes that room; placed by hand it grows down (what lay under it is
// moved by as much). A control made of boxes (a search or validating box) grows with the
// box the user types in.
inline void CajaTactil(QWidget* caja)
{
    caja->setMinimumHeight(std::max(caja->minimumHeight(), kLadoTactil));
    for (QLineEdit* parte : caja->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (!parte->isReadOnly())
            parte->setMinimumHeight(std::max(parte->minimumHeight(), kLadoTactil));
}

inline void CajasTactiles(std::initializer_list<QWidget*> cajas)
{
    for (QWidget* c : cajas)
        CajaTactil(c);
}

}  // namespace ui
