/*
 * Makes the shared layout base run along the horizontal axis.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

bool HorizontalLayoutGroup::IsVertical() const { return false; }

}  // namespace engine
