/*
 * Hands out the version text that the POPLINE_VERSION macro supplies at compile time.
 */
#include "engine/services/Version.h"

namespace engine {

std::string_view ApplicationVersion() { return POPLINE_VERSION; }

}  // namespace engine
