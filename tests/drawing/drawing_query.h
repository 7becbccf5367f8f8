// Finding entities of a built drawing in tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drawing/drawing.h"

namespace vornak::testing {

inline std::vector<const TEnt*> Select(const TDrawing& d, const std::function<bool(const TEnt&)>& pred) {
    std::vector<const TEnt*> out;
    for (const TEnt& e : d.Entities())
        if (pred(e)) out.push_back(&e);
    return out;
}

// The first text entity with exactly this text (markup included), or null.
inline const TEnt* FindText(const TDrawing& d, const std::string& text) {
    const auto found = Select(d, [&](const TEnt& e) { return e.Kind == ekText && e.Text == text; });
    return found.empty() ? nullptr : found.front();
}

}  // namespace vornak::testing
