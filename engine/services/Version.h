#pragma once

#include <string_view>

namespace engine {

// The game's version as "major.minor.patch", fixed at build time.
std::string_view ApplicationVersion();

}  // namespace engine
