#pragma once
// The number of the vb::Error a call raises, 0 when it raises none.

#include "platform/vb/VB.h"

#include <utility>

template <typename F>
int errorOf(F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}
