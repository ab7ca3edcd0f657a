/*
 * Tells the shared layout base class to work along the vertical axis.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

bool VerticalLayoutGroup::IsVertical() const { return true; }

}  // namespace engine
