#pragma once

#include "engine/core/Template.h"
#include "puzzle/content/StickmanColor.h"

namespace Veltrasko {

// The template of a stickman of one colour: a Stickman with its AnimationController, a
// capsule collider on the pick layer, its body mesh and, inactive, the crown
// that target stickmen wear.
class StickmanTemplate {
public:
    static engine::Template Make(StickmanColor color);
};

}  // namespace Veltrasko
