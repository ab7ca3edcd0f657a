/*
 * Fixes the inherited linear layout's direction to horizontal, holding no state.
 */
#include "engine/ui/RowLayout.h"

namespace engine {

bool RowLayout::IsVertical() const { return false; }

}  // namespace engine
