#pragma once
// A box a finger types in (a touch opens the program's keys) is finger-high on the
// stations' screens, as every other control a finger hits (Tactil.h).

#include <QLineEdit>
#include <QList>
#include <QMap>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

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

// Boxes a screen placed by hand in one parent, made finger-high where they stand. The boxes
// ending on one line are a row: the row grows down by what its shortest box lacks, and
// what lies under it moves down by as much, so that nothing is covered: every other child
// of the parent whose top is below the row's old bottom; one that starts beside the row,
// where a grown box would now cover it, moves down to just under that box. Returns how far
// the rows pushed what lay under the lowest of them (px), for the screen to grow the
// parent by as much.
inline int CajasTactilesEnSitio(std::initializer_list<QWidget*> cajas)
{
    if (cajas.size() == 0)
        return 0;
    QWidget* padre = (*cajas.begin())->parentWidget();
    struct Fila {
        int arriba;  // the highest top of its boxes
        int crece;
        QList<QRect> cajas;  // grown, where they stand before the rows above move them
    };
    QMap<int, Fila> filas;  // by old bottom
    for (QWidget* c : cajas) {
        const QRect r = c->geometry();
        const int crece = kLadoTactil - r.height();
        if (crece <= 0)
            continue;
        auto it = filas.find(r.bottom());
        if (it == filas.end())
            it = filas.insert(r.bottom(), Fila{r.top(), 0, {}});
        it->arriba = std::min(it->arriba, r.top());
        it->crece = std::max(it->crece, crece);
        it->cajas << r.adjusted(0, 0, 0, crece);
    }
    QList<QWidget*> crecidas;
    for (QWidget* c : cajas)
        if (c->height() < kLadoTactil)
            crecidas << c;
    // Each child's move is worked out from where every child stood before any moved.
    std::vector<std::pair<QWidget*, int>> bajadas;
    for (QWidget* w : padre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow())
            continue;
        const QRect r = w->geometry();
        int baja = 0;
        for (auto it = filas.cbegin(); it != filas.cend(); ++it) {
            if (crecidas.contains(w) && r.bottom() == it.key())
                continue;  // its own row
            if (r.top() > it.key()) {
                baja += it->crece;
            } else if (r.top() > it->arriba) {
                int bajo = 0;  // down to the bottom of a grown box it would lie under
                for (const QRect& caja : it->cajas)
                    if (caja.intersects(r))
                        bajo = std::max(bajo, caja.bottom() + 1 - r.top());
                baja += bajo;
            }
        }
        bajadas.emplace_back(w, baja);
    }
    for (const auto& [w, baja] : bajadas)
        if (baja)
            w->move(w->x(), w->y() + baja);
    CajasTactiles(cajas);
    int total = 0;
    for (const Fila& f : filas)
        total += f.crece;
    return total;
}

}  // namespace ui
