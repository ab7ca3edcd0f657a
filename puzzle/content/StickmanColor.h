#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltrasko {

// The colours a stickman can have; the enumerator's name is the colour's text key in content.
enum class StickmanColor : int32_t { Red = 0, Green, Blue, Purple, Pink, Yellow, Orange, White };

// ---- Names and parsing (exact, case-sensitive; a value without a name reads as "") ----------
std::string_view StickmanColorName(StickmanColor color);
std::optional<StickmanColor> ParseStickmanColor(std::string_view name);

}  // namespace Veltrasko
