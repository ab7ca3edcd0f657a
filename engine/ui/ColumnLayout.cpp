/*
 * Selects the vertical direction for the shared linear layout base.
 */
#include "engine/ui/ColumnLayout.h"

namespace engine {

bool ColumnLayout::IsVertical() const { return true; }

}  // namespace engine
