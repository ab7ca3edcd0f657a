#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "puzzle/content/StickmanColor.h"

namespace Veltrasko {

// How each stickman colour looks: its paint, and the symbol on its body that
// tells colours apart without seeing them.
struct StickmanPalette {
    static engine::Color ColorOf(StickmanColor color);
    // "circle", "square", "triangle", "diamond", "heart", "star", "bar", "cross".
    static std::string_view SymbolOf(StickmanColor color);
    // The colour a symbol is drawn in on a body of `body`: dark on light bodies, white on the rest.
    static engine::Color MarkOn(const engine::Color& body);
};

}  // namespace Veltrasko
