#include "puzzle/content/StickmanColor.h"

#include <array>
#include <cstddef>

namespace Veltrasko {

namespace {

constexpr std::array<std::string_view, 8> kStickmanColorNames{"Red",  "Green",  "Blue",   "Purple",
                                                              "Pink", "Yellow", "Orange", "White"};

}  // namespace

std::string_view StickmanColorName(StickmanColor color) {
    const auto index = static_cast<long long>(color);
    if (index < 0 || index >= static_cast<long long>(kStickmanColorNames.size())) return {};
    return kStickmanColorNames[static_cast<std::size_t>(index)];
}

std::optional<StickmanColor> ParseStickmanColor(std::string_view name) {
    for (std::size_t i = 0; i < kStickmanColorNames.size(); ++i) {
        if (kStickmanColorNames[i] == name) return static_cast<StickmanColor>(i);
    }
    return std::nullopt;
}

}  // namespace Veltrasko
